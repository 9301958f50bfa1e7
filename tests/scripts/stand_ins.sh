#!/usr/bin/env bash
# The stand-in check on small files: the form passes and is listed with its declaration; "stand in
# for now", a "Stand-in:" that names nothing filling it, and the other spellings fail, each named by
# its line.
set -u
script=$1
fixtures=$2
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# file, the check's exit status, the lines it must name (file:line), separated by blanks.
while IFS='|' read -r file status lines; do
  output=$(bash "$script" --check "$fixtures/$file" 2>&1)
  rc=$?
  [ "$rc" = "$status" ] || fail "$file: the check exits $rc, not $status: $output"
  for line in $lines; do
    printf '%s\n' "$output" | grep -qF "$fixtures/$line: " || fail "$file: the check does not name $line: $output"
  done
  named=$(printf '%s\n' "$output" | awk -v at="$fixtures/$file:" 'index($0, at) == 1' | wc -l)
  [ "$named" = "$(echo $lines | wc -w)" ] || fail "$file: the check names $named lines, not $(echo $lines | wc -w): $output"
done <<'CASES'
good.h|0|
stand_in_for_now.h|1|stand_in_for_now.h:3
no_filler.h|1|no_filler.h:3 no_filler.h:5
other_forms.h|1|other_forms.h:3 other_forms.h:5 other_forms.h:7 other_forms.h:9
CASES

# The list holds each good stand-in once, with its declaration, and nothing of the other files.
list=$(bash "$script" "$fixtures" 2>/dev/null)
for expected in \
  "$fixtures/good.h:6 (refreshPosts): Stand-in: does nothing yet (comes with the mailbox)." \
  "$fixtures/good.h:8 (receiveAll): Stand-in: takes nothing and answers false, the posts standing where they are (comes with the mailbox)." \
  "$fixtures/good.h:11 (int count): Stand-in: always 0 (the posts come with the mailbox)." \
  "$fixtures/good.h:4 (Mailbox)"; do
  printf '%s\n' "$list" | grep -qxF "  $expected" || fail "the list lacks '$expected': $list"
done
printf '%s\n' "$list" | grep -q 'no_filler\|other_forms\|stand_in_for_now' && fail "the list holds a stand-in not in the form: $list"
printf '%s\n' "$list" | grep -qx '3 stand-ins' || fail "the list does not count 3 stand-ins: $list"

[ "$failures" = 0 ] && echo "stand-in check: every case passed"
exit $((failures > 0))
