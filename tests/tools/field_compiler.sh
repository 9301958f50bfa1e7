#!/usr/bin/env bash
# The field compiler bakes and checks templates: a playable one compiles with its routes, one with
# an unreachable platform or with hand-written routes fails with file, line and reason.
set -euo pipefail
compiler="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export ASAN_OPTIONS=detect_leaks=0
head='size 20 8
world Rirozu
in-portal -9 -2.8
out-portal 9 -2.8
floor Floor -3.3 1'
printf 'field Good\n%s\nplatform Step 1 0 4\nplatform Up 2 2 4\n' "$head" > "$out/Good.field"
printf 'field High\n%s\nplatform High 2 0 4\n' "$head" > "$out/High.field"
printf 'field Routed\n%s\nroute Floor Floor Floor\n' "$head" > "$out/Routed.field"

"$compiler" --out "$out/FieldTemplates" "$out/Good.field" > "$out/log" 2>&1 || { cat "$out/log"; echo "a playable template was refused"; exit 1; }
grep -q '^route Floor Up Floor Step Up$' "$out/FieldTemplates" || { echo "the route to Up was not baked"; exit 1; }
grep -q '^moves Up Floor Step$' "$out/FieldTemplates" || { echo "the moves of Up were not baked"; exit 1; }

expect_refused() {
  local file="$1" message="$2"
  if "$compiler" --out "$out/Bad" "$out/$file" > "$out/log" 2>&1; then echo "$file was compiled"; exit 1; fi
  grep -qF "$out/$file:$message" "$out/log" || { cat "$out/log"; echo "$file: expected '$message'"; exit 1; }
  [ ! -e "$out/Bad" ] || { echo "$file: a resource was written"; exit 1; }
}
expect_refused High.field "7: platform High cannot be reached from the in-portal's platform Floor"
printf 'field Town\n%s\nnpc Juno -5 -2.8\n' "$head" > "$out/Town.field"
expect_refused Town.field "1: NPC Obue is placed in no field"
expect_refused Routed.field "1: routes are baked by the compiler; remove the 'moves' and 'route' lines"
echo "field compiler: baked and refused as expected"
