#!/usr/bin/env bash
# The seeded hours of docs/balance.md against the balance report's prediction: for each world one
# field and start level, each class plays an hour of auto-hunt headless (velor --auto --level --job)
# with seeds 3, 4 and 5, beside `balance_report --hour`. The means of the three hours go to
# docs/balance/hours.tsv (which BalanceContentTest holds against the report) and a Markdown table of
# both comes out on standard output.
#   scripts/balance_hours.sh [BUILD_DIR]   (default build/release; velor and balance_report built there)
set -euo pipefail
build="${1:-build/release}"
game="$build/velor"
report="$build/balance_report"
[ -x "$game" ] && [ -x "$report" ] || { echo "balance_hours: build velor and balance_report in $build first" >&2; exit 2; }
runs=(
  "Field1_8 12"
  "Field2_5 30"
  "Field3_4 60"
  "Field1_3 13"
  "Field2_1 45"
  "Field3_1 120"
  "Field4_1 160"
  "Field5_1 199"
)
seeds=(3 4 5)
jobs=(Warrior Archer Wizard)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for run in "${runs[@]}"; do
  read -r field level <<< "$run"
  for job in "${jobs[@]}"; do
    for seed in "${seeds[@]}"; do echo "$field $level $job $seed"; done
  done
done | xargs -P "${BALANCE_JOBS:-$(nproc)}" -L 1 bash -c '
  "'"$game"'" --headless --skip-tutorials --mute --field "$0" --auto --seed "$3" --frames 216000 --level "$1" --job "$2" \
    --data-dir "'"$work"'/data-$0-$2-$3" > "'"$work"'/run-$0-$2-$3.txt" 2> /dev/null || true
  rm -rf "'"$work"'/data-$0-$2-$3"'
tsv=docs/balance/hours.tsv
printf 'field\tlevel\tclass\tkills\tlevels\tdeaths\n' > "$tsv"
echo "| field | level | class | kills predicted | kills played | played / predicted | levels predicted | levels played | deaths predicted | deaths played | HP potions drunk | HP potions left |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
for run in "${runs[@]}"; do
  read -r field level <<< "$run"
  for job in "${jobs[@]}"; do
    kills=() levels=() deaths=() drunk=() left=()
    for seed in "${seeds[@]}"; do
      out="$work/run-$field-$job-$seed.txt"
      played="$(sed -n 's/^velor: auto: \([0-9]*\) kills, \(-\?[0-9.]*\) levels gained, .*, \([0-9]*\) deaths\?$/\1 \2 \3/p' "$out")"
      potions="$(sed -n 's/^velor: auto: \([0-9.]*\) HP and [0-9.]* mana potions drunk, \([0-9]*\) and [0-9]* left$/\1 \2/p' "$out")"
      [ -n "$played" ] && [ -n "$potions" ] || { echo "balance_hours: $field $level $job seed $seed gave no result" >&2; exit 1; }
      read -r k l d <<< "$played"
      read -r p r <<< "$potions"
      kills+=("$k") levels+=("$l") deaths+=("$d") drunk+=("$p") left+=("$r")
    done
    predicted="$("$report" --hour "$job" "$level" "$field" 2> /dev/null | grep '^balance_report: hour' || true)"
    [ -n "$predicted" ] || { echo "balance_hours: no prediction for $field $level $job" >&2; exit 1; }
    read -r pkills plevels <<< "$(sed -n 's/.*: \([0-9.]*\) kills, \([0-9.]*\) levels.*/\1 \2/p' <<< "$predicted")"
    pdeaths="$(sed -n 's/.* levels, \([0-9.]*\) deaths.*/\1/p' <<< "$predicted")"
    mean() { awk '{ s = 0; for (i = 1; i <= NF; i++) s += $i; printf "%.2f", s / NF }' <<< "$*"; }
    k="$(mean "${kills[@]}")"; l="$(mean "${levels[@]}")"; d="$(mean "${deaths[@]}")"
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$field" "$level" "$job" "$k" "$l" "$d" >> "$tsv"
    ratio="$(awk -v a="$k" -v b="$pkills" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')"
    echo "| $field | $level | $job | $pkills | $(printf '%.0f' "$k") (${kills[*]}) | $ratio | $plevels | $l | $pdeaths | ${deaths[*]} | ${drunk[*]} | ${left[*]} |"
  done
done
