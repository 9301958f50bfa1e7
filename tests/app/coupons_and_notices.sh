#!/usr/bin/env bash
# Coupons and notices (--online) on World_1 against the local backend seeded by velor_admin and a
# chronyd of the test's own on loopback: WELCOME (1,000 gold) redeemed into one post saved at once
# and refused the second time, the owner coupon "D#Gold,100#Diamond,5" into two posts with the
# owner's title, each used once at the backend; a notice of two passes scrolls them and goes, an
# ended one never shows. Skips (77) when chronyd cannot start.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" coupons_and_notices "$1"
admin="$2"

. "$here/time_server.sh"
start_time_server coupons_and_notices

# The operator's record without a suggested update, with one open and one ended notice.
cat > "$out/info.json" <<'JSON'
{"is_android_maintenance":false,"android_min_version":"1.0","android_target_version":"1.0",
 "notice":[{"body":"Double gold this weekend","notice_date":"2000/01/01 00:00-2099/12/31 23:59","noticeArriveCount":2},
           {"body":"The old event has ended","notice_date":"2000/01/01 00:00-2001/01/01 00:00","noticeArriveCount":1}]}
JSON
"$admin" --data-dir "$out/data" game-info set "$out/info.json" > /dev/null || fail "velor_admin game-info set failed"
"$admin" --data-dir "$out/data" coupon add WELCOME --grant Gold --count 1000 || fail "velor_admin coupon add (WELCOME) failed"
"$admin" --data-dir "$out/data" coupon add OWNER --grant 'D#Gold,100#Diamond,5' || fail "velor_admin coupon add (OWNER) failed"
# The admin tool refuses what the game could not read.
! "$admin" --data-dir "$out/data" coupon add BROKEN --grant 'D#Gold,100#' 2> /dev/null || fail "velor_admin took a grant the game cannot read"

set +e
timeout 300 "$game" --headless --skip-tutorials --mute --seed 4 --field World_1 --online --time-server "127.0.0.1:$time_port" --frames 12000 \
  --script "$here/coupons_and_notices.script" --data-dir "$out/data" > "$out/stdout.txt" 2> "$out/stderr.txt"
rc=$?
set -e
[ "$rc" -eq 0 ] || { cat "$out/stdout.txt" "$out/stderr.txt"; fail "the script ended with $rc"; }
[ ! -s "$out/stderr.txt" ] || { cat "$out/stderr.txt"; fail "the run wrote on standard error"; }
expect_ok 'wait-until 60 expect-notice Double gold this weekend' 'expect-saved-mail 1' 'expect-mail-title 1 Coupon reward' 'expect-coupon-answer false' \
  'expect-mail-title 3 Supporter coupon reward' 'expect-notice none' 'expect-notice-passes 2'

"$admin" --data-dir "$out/data" coupon list > "$out/coupons.txt"
[ "$(awk -F '\t' '$1 == "WELCOME" { print $6 }' "$out/coupons.txt")" = 1 ] || { cat "$out/coupons.txt"; fail "WELCOME was not used once"; }
[ "$(awk -F '\t' '$1 == "OWNER" { print $6 }' "$out/coupons.txt")" = 1 ] || { cat "$out/coupons.txt"; fail "OWNER was not used once"; }
echo "coupons_and_notices: ok"
