#!/usr/bin/env bash
# The seeded hours of docs/balance.md against the balance report's prediction: for each world one
# field and start level, each class plays an hour of auto-hunt headless (velor --auto --level --job)
# beside `balance_report --hour`, and a Markdown table of both comes out on standard output.
#   scripts/balance_hours.sh [BUILD_DIR]   (default build/release; velor and balance_report built there)
set -euo pipefail
build="${1:-build/release}"
game="$build/velor"
report="$build/balance_report"
[ -x "$game" ] && [ -x "$report" ] || { echo "balance_hours: build velor and balance_report in $build first" >&2; exit 2; }
runs=(
  "Field1_3 13"
  "Field2_1 45"
  "Field3_1 120"
  "Field4_1 160"
  "Field5_1 199"
)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in "${runs[@]}"; do
  read -r field level <<< "$run"
  for job in Warrior Archer Wizard; do
    (
      "$game" --headless --skip-tutorials --mute --field "$field" --auto --seed 3 --frames 216000 --level "$level" --job "$job" \
        --data-dir "$work/data-$field-$job" > "$work/run-$field-$job.txt" 2> /dev/null
      "$report" --hour "$job" "$level" "$field" > "$work/report-$field-$job.txt" 2> /dev/null
    ) &
  done
done
wait
echo "| field | level | class | kills predicted | kills played | played / predicted | levels predicted | levels played | deaths |"
echo "|---|---|---|---|---|---|---|---|---|"
for run in "${runs[@]}"; do
  read -r field level <<< "$run"
  for job in Warrior Archer Wizard; do
    played="$(grep '^velor: auto: [0-9]* kills' "$work/run-$field-$job.txt" || true)"
    predicted="$(grep '^balance_report: hour' "$work/report-$field-$job.txt" || true)"
    [ -n "$played" ] && [ -n "$predicted" ] || { echo "balance_hours: $field $level $job gave no result" >&2; exit 1; }
    kills="$(sed -n 's/^velor: auto: \([0-9]*\) kills, \(-\?[0-9.]*\) levels gained, .*, \([0-9]*\) deaths\?$/\1 \2 \3/p' <<< "$played")"
    read -r k l d <<< "$kills"
    pk="$(sed -n 's/.*: \([0-9.]*\) kills, \([0-9.]*\) levels.*/\1 \2/p' <<< "$predicted")"
    read -r pkills plevels <<< "$pk"
    ratio="$(awk -v a="$k" -v b="$pkills" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
    echo "| $field | $level | $job | $pkills | $k | $ratio | $plevels | $l | $d |"
  done
done
