#!/usr/bin/env bash
# The shop on World_1 (seeded) on an empty data folder: the mark, the Package tab by price, the
# daily limit of Gold30000, a store purchase to the mailbox, a cancelled one, the FreeDiamond advert
# and its cool-down, a duplicate store answer delivered once. Every line of the data folder's
# store.log is one JSON object; it holds each purchase with its answer and the finished ones;
# nothing reaches standard error. A wrong check fails with what it found.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" shop "$1"
data="$out/data"

run_script 300 World_1 1200 "$here/shop.script" --seed 4
expect_ok 'expect-shop-mark lit' 'expect-shop-mark clear' 'expect-resource Gold 150000' 'expect-dialog CANNOT_PURCHASE_DAILY_LIMITED' \
  'expect-mail 4' 'expect-product StarterPackage 0' 'expect-resource Diamond 70' 'expect-dialog-has 1.5' 'expect-resource Diamond 170' 'expect-mail 5'
[ "$(grep -c '^velor: buy-product Gold30000 answered true$' "$out/stdout.txt")" -eq 5 ] || { cat "$out/stdout.txt"; fail "not five Gold30000 bought"; }
grep -qx 'velor: buy-product Gold30000 answered false' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "the sixth Gold30000 was not refused"; }
grep -qx 'velor: buy-product StarterPackage answered true' "$out/stdout.txt" || { cat "$out/stdout.txt"; fail "StarterPackage was not bought"; }
[ "$(grep -c '^velor: buy-product Diamond100 answered' "$out/stdout.txt")" -eq 2 ] || { cat "$out/stdout.txt"; fail "not one answer per Diamond100"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote to standard error"; }

log="$data/store.log"
[ -s "$log" ] || fail "no store.log"
# Each line read back as JSON: event, product, transaction, result.
events="$(python3 -c '
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    e = json.loads(line)
    assert e["time"].endswith(" UTC"), line
    print(e["event"], e.get("product", "-"), e.get("transaction", "-"), e.get("result", "-"))
' "$log")" || { cat "$log"; fail "a line of store.log is not JSON with its time"; }
grep -qx 'set-up-answer - - ready' <<< "$events" || { echo "$events"; fail "the store was not set up"; }
grep -qx 'answer StarterPackage local-1 bought' <<< "$events" || { echo "$events"; fail "StarterPackage's answer is not logged"; }
grep -qx 'finish - local-1 -' <<< "$events" || { echo "$events"; fail "StarterPackage was not finished"; }
grep -qx 'answer Diamond100 local-2 cancelled' <<< "$events" || { echo "$events"; fail "the cancelled answer is not logged"; }
[ "$(grep -c '^answer Diamond100 local-3 bought$' <<< "$events")" -eq 2 ] || { echo "$events"; fail "the duplicate answer is not logged twice"; }
[ "$(grep -c '^finish - local-3 -$' <<< "$events")" -eq 1 ] || { echo "$events"; fail "the duplicate was not finished once"; }

expect_refused 200 World_1 200 $'wait 5\nexpect-tab Gold Gold30000\nquit\n' \
  "velor: script line 2: the tab Gold lists FreeGold Gold30000 Gold63000 Gold100000 Gold145000 Gold198000, not Gold30000" "a wrong tab"
echo "shop: the mark, the tabs, the daily limit, the store purchases (bought, cancelled, duplicate) and the advert with its cool-down as expected; store.log reads back as JSON; a wrong check failed"
