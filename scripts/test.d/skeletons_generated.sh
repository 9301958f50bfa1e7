#!/usr/bin/env bash
# The checked-in skeletons are exactly what tools/gen_skeletons.py writes.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v python3 >/dev/null; then
  echo "skeletons_generated: python3 not found, skipped"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/gen_skeletons.py "$out"
if ! diff -r "$out" assets/skeletons >/dev/null; then
  echo "skeletons_generated: assets/skeletons differs from tools/gen_skeletons.py; run it and commit its output" >&2
  diff -r "$out" assets/skeletons | head -20 >&2
  exit 1
fi
echo "skeletons_generated: ok"
