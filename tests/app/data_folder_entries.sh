#!/usr/bin/env bash
# The entries the game keeps in its data folder (the log, its older half, the preferences, the save
# folder and the lock file), each as a link out of the folder, a pipe, a folder and a plain file:
# the game starts within a bounded time, writes nothing outside the folder and says what it moved
# aside.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=0
outside="$out/outside"
mkdir -p "$outside/folder"
printf 'outside\n' > "$outside/file"
snapshot() { (cd "$outside" && find . -printf '%p %y %s %T@\n' | sort && cat file); }
before="$(snapshot)"

# "moved" when the game moves the entry aside and says so, "kept" when it uses it as it is (a link
# or a pipe at the log's older half is simply replaced when the log moves there).
expected() {
  case "$1:$2" in
    data:folder) echo kept ;;
    data:*) echo moved ;;
    velor.log.1:folder) echo moved ;;
    velor.log.1:* | *:file) echo kept ;;
    *) echo moved ;;
  esac
}

failed=0
for entry in velor.log velor.log.1 prefs.txt data velor.lock; do
  for kind in link pipe folder file; do
    name="$entry as a $kind"
    dir="$out/$entry-$kind"
    path="$dir/$entry"
    mkdir -p "$dir"
    # A damaged save makes the game log at once, so that the log is opened.
    if [ "$entry" != data ]; then
      mkdir -p "$dir/data"
      printf 'damaged' > "$dir/data/data.tavudata"
    fi
    # A full log: the first line moves it to its older half.
    if [ "$entry" = velor.log.1 ]; then head -c 262144 /dev/zero | tr '\0' 'o' > "$dir/velor.log"; fi
    case "$kind" in
      link) if [ "$entry" = data ]; then ln -s "$outside/folder" "$path"; else ln -s "$outside/file" "$path"; fi ;;
      pipe) mkfifo "$path" ;;
      folder) mkdir -p "$path" && { [ "$entry" = data ] || mkdir "$path/inside"; } ;;
      file) printf 'plain\n' > "$path" ;;
    esac
    log="$out/$entry-$kind.log"
    set +e
    timeout 60 "$game" --headless --skip-tutorials --mute --frames 5 --data-dir "$dir" > "$log" 2>&1
    rc=$?
    set -e
    if [ "$rc" -eq 124 ]; then
      cat "$log"; echo "data_folder_entries: $name: the game did not start within 60 s"; failed=1; continue
    fi
    if [ "$rc" -ne 0 ] || ! grep -q '^velor: headless, 5 frames' "$log"; then
      cat "$log"; echo "data_folder_entries: $name: the game failed ($rc)"; failed=1; continue
    fi
    said=kept
    if grep -qF "moved aside as '$path.stray'" "$log" || grep -qF "moved aside as $path.stray" "$log"; then said=moved; fi
    if [ "$said" != "$(expected "$entry" "$kind")" ]; then
      cat "$log"; echo "data_folder_entries: $name: $said, not $(expected "$entry" "$kind")"; failed=1
    fi
    # What the game uses there afterwards is its own: a folder for the saves, plain files else.
    if [ "$entry" = data ]; then
      { [ -d "$path" ] && [ ! -L "$path" ] && [ -f "$path/data.tavudata" ]; } ||
        { echo "data_folder_entries: $name: no save folder of its own"; failed=1; }
    elif [ -e "$path" ] || [ -L "$path" ]; then
      { [ -f "$path" ] && [ ! -L "$path" ]; } || { echo "data_folder_entries: $name: still not a plain file"; failed=1; }
    fi
    [ "$(snapshot)" = "$before" ] || { echo "data_folder_entries: $name: something outside the folder changed"; failed=1; }
  done
done
[ "$failed" = 0 ] && echo "data_folder_entries: ok"
exit "$failed"
