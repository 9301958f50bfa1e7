#!/usr/bin/env bash
# Rewarded adverts on World_1 (seeded): a Rebirth advert watched to its end answers Success and
# sends its event, a skipped one answers Fail with its dialog, a warp by advert without one ready
# shows the notice and moves nothing; the outside pages open at their settings' addresses. The
# data folder's analytics file then holds the event, the offer wall's connection and, once, the
# line an earlier run left pending; the advert file holds each show; nothing reaches standard
# error. A second start writes the earlier line no second time; a wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" adverts "$1"
data="$out/data"
# Field1_1 reached once, so that the world map may warp there.
mkdir -p "$data"
timeout 200 "$game" --headless --skip-tutorials --mute --seed 2 --field Field1_1 --frames 60 --data-dir "$data" > "$out/first.txt" 2>&1 ||
  { cat "$out/first.txt"; fail "the run on Field1_1 failed"; }
# A line an earlier run could not write.
printf '%s\n' '{"kind":"event","category":"Gold","action":"LeftByAnEarlierRun","label":"","value":0,"time":"2026-05-31 23:59:00.0000000 UTC"}' > "$data/analytics.pending.jsonl"

run_script 300 World_1 800 "$here/adverts.script" --seed 2
expect_ok 'wait-until 120 expect-advert-answer Success' 'expect-analytics Rebirth' 'expect-advert-answer Fail' 'expect-field World_1' \
  'expect-page https://community.velor.invalid/' 'expect-page https://forum.velor.invalid/draw-chances'
grep -qx 'velor: advert Rebirth answered Success' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the watched advert was not answered"; }
[ "$(grep -c '^velor: advert .* answered' "$out/stdout.txt")" -eq 2 ] || { cat "$out/stdout.txt"; fail "not one answer per advert"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }

analytics="$data/analytics.jsonl"
# Every line one JSON object with its UTC time; the event, the offer wall and the earlier line.
awk '!/^\{"[a-z_]+":.*\}$/ || !/"time":"[0-9-]+ [0-9:.]+ UTC"/ { bad = 1 } END { exit bad }' "$analytics" ||
  { cat "$analytics"; fail "a line of the analytics file is not a JSON object with its time"; }
grep -q '"action":"Rebirth".*"category":"Ads".*"kind":"event".*"label":""' "$analytics" ||
  { cat "$analytics"; fail "the analytics file lacks the Rebirth event"; }
grep -q '"connected":true,"data_version":"1".*"kind":"offerwall"' "$analytics" ||
  { cat "$analytics"; fail "the analytics file lacks the offer wall's connection"; }
[ "$(grep -c '"LeftByAnEarlierRun"' "$analytics")" -eq 1 ] || { cat "$analytics"; fail "the earlier run's line is not there once"; }
[ ! -e "$data/analytics.pending.jsonl" ] || fail "the pending lines were written and still wait"
adverts="$(sed -n 's/.*"placement":"\([a-z]*\)","result":"\([a-z-]*\)".*/\1 \2/p' "$data/adverts.jsonl")"
[ "$adverts" = $'rebirth finished\nrebirth skipped' ] || { cat "$data/adverts.jsonl"; fail "the advert file does not hold the two shows"; }

# A second start on the folder: the earlier line stays once.
timeout 200 "$game" --headless --skip-tutorials --mute --seed 2 --field World_1 --frames 30 --data-dir "$data" > "$out/again.txt" 2>&1 ||
  { cat "$out/again.txt"; fail "the second start failed"; }
[ "$(grep -c '"LeftByAnEarlierRun"' "$analytics")" -eq 1 ] || { cat "$analytics"; fail "the earlier run's line was written again"; }

expect_refused 200 World_1 200 $'wait 5\nshow-advert Rebirth\nexpect-advert-answer Success\nquit\n' \
  "velor: script line 3: expected the advert's answer Success, found none" "an answer before the advert ended"
echo "adverts: the watched Rebirth advert answered Success with its event, the skipped one Fail with its dialog, the warp without an advert stayed; the pages, the analytics and advert files as expected; a wrong check failed"
