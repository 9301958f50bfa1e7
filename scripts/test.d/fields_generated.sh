#!/usr/bin/env bash
# The checked-in hunting fields are exactly what tools/gen_fields.py writes.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v python3 >/dev/null; then
  echo "fields_generated: python3 not found, skipped"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 tools/gen_fields.py "$out"
mkdir "$out/checked-in"
cp assets/fields/Field*.field "$out/checked-in/"
mkdir "$out/generated"
mv "$out"/Field*.field "$out/generated/"
if ! diff -r "$out/generated" "$out/checked-in" >/dev/null; then
  echo "fields_generated: assets/fields differs from tools/gen_fields.py; run it and commit its output" >&2
  diff -r "$out/generated" "$out/checked-in" | head -20 >&2
  exit 1
fi
echo "fields_generated: ok ($(ls "$out/generated" | wc -l) fields)"
