#!/usr/bin/env bash
# The save format against a real BinaryFormatter (Mono's), both ways:
#  - every golden save, and the large account the game writes, read into C# mirrors of the save
#    records and written again by Mono is byte-identical;
#  - a full account Mono writes (the same bytes on every run) is read by the game and written
#    again byte-identically.
# The mirrors are generated from the game's record reflection on every run (save_mirror), so they
# follow every change to a record. Installs mono-runtime and mono-mcs when they are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."

need=()
command -v mono >/dev/null || need+=(mono-runtime)
command -v mcs >/dev/null || need+=(mono-mcs)
if [ ${#need[@]} -gt 0 ]; then
  echo "binaryformatter_peer: installing ${need[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

build=${VELOR_BUILD_DIR:-build/debug}
if [ ! -x "$build/save_mirror" ]; then
  cmake --build "$build" --target save_mirror
fi
tool="$build/save_mirror"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
peer=tests/peers/binaryformatter

"$tool" mirrors "$work/Mirrors.cs"
# The assembly's name and version are the game library's (GameRecords, Version=1.0.0.0).
mcs -nologo -warnaserror+ -out:"$work/GameRecords.exe" "$peer/Peer.cs" "$work/Mirrors.cs"

failed=0
same() {  # what, expected, actual
  if cmp -s "$2" "$3"; then
    echo "binaryformatter_peer: $1: byte-identical ($(stat -c %s "$2") bytes)"
  else
    echo "binaryformatter_peer: $1 differs: $(cmp "$2" "$3" 2>&1 | head -1); sizes $(stat -c %s "$2") and $(stat -c %s "$3")" >&2
    failed=1
  fi
}

for golden in tests/fixtures/saves/*.b64; do
  name=$(basename "$golden" .b64)
  base64 -d "$golden" > "$work/$name.bin"
  mono "$work/GameRecords.exe" roundtrip "$work/$name.bin" "$work/$name.mono.bin"
  same "$name through Mono" "$work/$name.bin" "$work/$name.mono.bin"
done

# The large account (every list of every record filled) the game writes, through Mono and back.
"$tool" large "$work/large.bin"
mono "$work/GameRecords.exe" roundtrip "$work/large.bin" "$work/large.mono.bin"
same "the large account through Mono" "$work/large.bin" "$work/large.mono.bin"

mono "$work/GameRecords.exe" generate "$work/generated.bin"
mono "$work/GameRecords.exe" generate "$work/generated.again.bin"
same "Mono's full account on a second run" "$work/generated.bin" "$work/generated.again.bin"
"$tool" reencode "$work/generated.bin" "$work/generated.game.bin"
same "Mono's full account through the game" "$work/generated.bin" "$work/generated.game.bin"

if [ "$failed" -ne 0 ]; then
  if [ -n "${VELOR_PEER_KEEP:-}" ]; then
    mkdir -p "$VELOR_PEER_KEEP" && cp "$work"/* "$VELOR_PEER_KEEP"/
    echo "binaryformatter_peer: streams kept in $VELOR_PEER_KEEP" >&2
  fi
  exit 1
fi
echo "binaryformatter_peer: ok"
