#!/usr/bin/env bash
# The checked-in world scenery atlases are exactly what tools/gen_map_atlas.py draws.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v python3 >/dev/null; then
  echo "map_atlas_generated: python3 not found, skipped"
  exit 0
fi
python3 tools/gen_map_atlas.py --check
echo "map_atlas_generated: ok"
