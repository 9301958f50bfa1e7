# A chronyd of the test's own on loopback as the time server of the online runs. Source it after
# script_check.sh; start_time_server NAME sets time_port, or skips the test (77) when chronyd cannot
# start; chronyd ends with the test (trap, or timeout after five minutes), the output folder too.

# A free UDP port on 127.0.0.1, and whether a time server answers there.
free_port() { python3 -c 'import socket; s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
answers() {
  python3 - "$1" <<'PY'
import socket, sys
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.settimeout(0.2)
try:
    s.sendto(b"\x1b" + b"\0" * 47, ("127.0.0.1", int(sys.argv[1])))
    sys.exit(0 if len(s.recv(512)) >= 48 else 1)
except OSError:
    sys.exit(1)
PY
}

start_time_server() {
  local name="$1" chronyd=/usr/sbin/chronyd ready=no
  [ -x "$chronyd" ] || { echo "$name: no chronyd: skipped"; exit 77; }
  time_port="$(free_port)"
  cat > "$out/chrony.conf" <<CONF
port $time_port
bindaddress 127.0.0.1
allow 127.0.0.1
local stratum 10
cmdport 0
pidfile $out/chronyd.pid
driftfile $out/chrony.drift
CONF
  local user=()
  [ "$(id -u)" -eq 0 ] && user=(-u root)
  # Never touching the system clock (-x).
  timeout 300 "$chronyd" -x -d -f "$out/chrony.conf" "${user[@]}" > "$out/chronyd.log" 2>&1 &
  chronyd_pid=$!
  trap 'kill "$chronyd_pid" 2> /dev/null || true; wait "$chronyd_pid" 2> /dev/null || true; rm -rf "$out"' EXIT
  for _ in $(seq 100); do
    if answers "$time_port"; then ready=yes; break; fi
    kill -0 "$chronyd_pid" 2> /dev/null || break
    sleep 0.1
  done
  [ "$ready" = yes ] || { cat "$out/chronyd.log"; echo "$name: chronyd did not start: skipped"; exit 77; }
}
