#!/usr/bin/env bash
# The system calls of one save, in order: the temporary file created, written and synced, the
# backup linked and moved into place, the temporary renamed over the save, then the folder synced;
# nothing touches the save's own name before the new data is on disk. Skips (exit 77) where strace
# is missing or cannot trace (ptrace not permitted).
set -euo pipefail
tests="$1"
if ! command -v strace >/dev/null; then
  echo "save_write_order: skipped: strace is not installed (scripts/setup.sh test)"
  exit 77
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if ! strace -f -o /dev/null true 2> "$out/probe.txt"; then
  echo "save_write_order: skipped: strace cannot trace here: $(head -1 "$out/probe.txt")"
  exit 77
fi
# LeakSanitizer cannot run under a tracer.
export ASAN_OPTIONS=detect_leaks=0
folder="$out/save"
mkdir "$folder"
# A first save, so that the traced one keeps the previous save as its backup.
"$tests" --save-once "$folder"
trace="$out/trace.txt"
strace -f -y -qq -o "$trace" \
  -e trace=open,openat,creat,write,fsync,fdatasync,close,link,linkat,rename,renameat,renameat2,unlink,unlinkat,stat,lstat,newfstatat,statx \
  "$tests" --save-once "$folder"

quote() { printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'; }
dir=$(quote "$folder")
save="$dir/data\.tavudata"
tmp="$save\.tmp-[0-9]+-[0-9]+"
bak="$save\.bak\.tmp-[0-9]+-[0-9]+"
# The first (or with "last" the last) line number whose call matches, after line $2.
at() {
  RE="$1" FROM="$2" LAST="${3:-}" awk 'NR > ENVIRON["FROM"] + 0 && $0 ~ ENVIRON["RE"] { n = NR; if (ENVIRON["LAST"] == "") { print n; exit } }
    END { if (ENVIRON["LAST"] != "" && n) print n }' "$trace"
}

created=$(at "open(at)?\\(.*\"$tmp\", O_WRONLY\\|O_CREAT\\|O_EXCL" 0)
written=$(at "write\\([0-9]+<$tmp>" "${created:-0}")
lastWritten=$(at "write\\([0-9]+<$tmp>" "${created:-0}" last)
synced=$(at "f(data)?sync\\([0-9]+<$tmp>\\) = 0" "${lastWritten:-0}")
closed=$(at "close\\([0-9]+<$tmp>\\) = 0" "${synced:-0}")
linked=$(at "link(at)?\\(.*\"$save\", .*\"$bak\"" "${closed:-0}")
backedUp=$(at "rename[a-z0-9]*\\(.*\"$bak\", .*\"$save\\.bak\"" "${linked:-0}")
replaced=$(at "rename[a-z0-9]*\\(.*\"$tmp\", .*\"$save\"[,)]" "${backedUp:-0}")
folderSynced=$(at "fsync\\([0-9]+<$dir>\\) = 0" "${replaced:-0}")
touched=$(at "[\"<]$save[\">]" 0)

failed=0
for step in created written synced closed linked backedUp replaced folderSynced; do
  if [ -z "${!step}" ]; then echo "save_write_order: no '$step' in its place"; failed=1; fi
done
if [ -n "$touched" ] && [ -n "$synced" ] && [ "$touched" -le "$synced" ]; then
  echo "save_write_order: line $touched names the save before its data is synced:"
  sed -n "${touched}p" "$trace"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  grep -E "$dir" "$trace" || true
  exit 1
fi
echo "save_write_order: created $created, written $written-$lastWritten, synced $synced, closed $closed," \
  "backup linked $linked and moved $backedUp, save replaced $replaced, folder synced $folderSynced"
