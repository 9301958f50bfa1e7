#!/usr/bin/env bash
# A script that is no plain file or is too large is refused with one line naming it, before
# anything is written (a pipe is never waited on, a device never read); an unknown command is
# echoed with its control bytes escaped.
set -euo pipefail
game="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
mkfifo "$out/pipe.script"
mkdir "$out/folder.script"
truncate -s 17M "$out/huge.script"
ln -s "$out/missing.script" "$out/dangling.script"
# Each case: the script, the one line wanted on standard error.
while IFS='|' read -r script line; do
  set +e
  timeout 60 "$game" --headless --skip-tutorials --mute --frames 5 --script "$script" --data-dir "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt"
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || { cat "$out/stderr.txt"; echo "script_file_refusals: $script: exit $rc, not 2"; exit 1; }
  [ "$(wc -l < "$out/stderr.txt")" -eq 1 ] && grep -qxF "$line" "$out/stderr.txt" || {
    cat "$out/stderr.txt"; echo "script_file_refusals: $script did not say only '$line'"; exit 1; }
  [ ! -e "$out/data" ] || { echo "script_file_refusals: $script: the refused start made the data folder"; exit 1; }
done <<CASES
/dev/zero|velor: cannot read the script: '/dev/zero' is not a plain file
$out/pipe.script|velor: cannot read the script: '$out/pipe.script' is not a plain file
$out/folder.script|velor: cannot read the script: '$out/folder.script' is not a plain file
$out/huge.script|velor: the script $out/huge.script is larger than 16 MiB
$out/dangling.script|velor: cannot read the script: cannot open '$out/dangling.script': No such file or directory
CASES

printf 'wait 1\n\033[31mboom\007\n' > "$out/unknown.script"
set +e
timeout 120 "$game" --headless --skip-tutorials --mute --frames 5 --script "$out/unknown.script" --data-dir "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt"
rc=$?
set -e
[ "$rc" -eq 2 ] || { cat "$out/stderr.txt"; echo "script_file_refusals: the unknown command: exit $rc, not 2"; exit 1; }
grep -qxF "velor: $out/unknown.script: line 2: unknown command '\\x1b[31mboom\\x07'" "$out/stderr.txt" || {
  cat -v "$out/stderr.txt"; echo "script_file_refusals: the unknown command was not echoed escaped"; exit 1; }
if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$out/stderr.txt"; then
  cat -v "$out/stderr.txt"; echo "script_file_refusals: a control byte reached standard error"; exit 1
fi
echo "script_file_refusals: a device, a pipe, a folder, a huge file and a dangling link refused in one line each; the unknown command escaped"
