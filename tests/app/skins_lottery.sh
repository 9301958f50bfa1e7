#!/usr/bin/env bash
# Skin cards and mixing on World_1: ten normal cards give ten skins, four C skins mix into one and a
# single C skin is refused, with the copies held after each step as the draws say; then the same
# cards and mix on the saved account and on a copy of it taken before them give the same skins,
# though each run has a seed of its own (the streams are the save's); a seeded run on an old folder
# whose streams never drew draws as on a new folder; a wrong count check fails.
set -euo pipefail
. "$(dirname "$0")/script_check.sh" skins_lottery "$1"
run_script 240 World_1 200 "$here/skins_lottery.script" --seed 7
log="$out/stdout.txt"
[ "$(grep -c '^velor: drew [A-Za-z]* [A-Za-z]* [A-Z]*$' "$log")" -eq 10 ] || { cat "$log"; fail "ten cards did not draw ten skins"; }
drawn() { grep -c "^velor: drew .* $1\$" "$log" || true; }
c=$(drawn C); b=$(drawn B); a=$(drawn A)
new_folder_draws="$(grep '^velor: drew' "$log")"
[ $((c + b + a)) -eq 10 ] || { cat "$log"; fail "a normal card drew a skin above A"; }
mixed="$(sed -n 's/^velor: mixed into [A-Za-z]* [A-Za-z]* \([A-Z]*\)$/\1/p' "$log")"
[ "$(printf '%s\n' "$mixed" | grep -c .)" -eq 1 ] || { cat "$log"; fail "four C skins did not mix into one"; }
after_c=$((c - 4)); after_b=$b
case "$mixed" in C) after_c=$((after_c + 1)) ;; B) after_b=$((after_b + 1)) ;; *) cat "$log"; fail "four C skins mixed into $mixed" ;; esac
mapfile -t held < <(grep '^velor: skins held:' "$log")
[ "${#held[@]}" -eq 3 ] || { cat "$log"; fail "not three reports of the skins held"; }
[ "${held[0]}" = "velor: skins held: C $c, B $b, A $a, S 0, R 0" ] || { cat "$log"; fail "after the cards: ${held[0]}"; }
[ "${held[1]}" = "velor: skins held: C $after_c, B $after_b, A $a, S 0, R 0" ] || { cat "$log"; fail "after the mix: ${held[1]}"; }
grep -qx 'velor: mixed nothing' "$log" || { cat "$log"; fail "the mix of one C skin was not refused"; }
[ "${held[2]}" = "${held[1]}" ] || { cat "$log"; fail "the refused mix changed the skins held: ${held[2]}"; }
expect_ok 'StaticCanvas/@Canvas (UI Dialog)1/Dialog/Description'

# The account as saved, before another round of cards and a mix.
cp -a "$out/data" "$out/copy"
printf 'wait 30\ndraw-skins 10 normal\nmix-skins C 4\nquit\n' > "$out/again.script"
round() {
  timeout 240 "$game" --headless --skip-tutorials --mute --seed "$2" --field World_1 --frames 200 --script "$out/again.script" --data-dir "$1" \
    > "$out/round.txt" 2>&1 || { cat "$out/round.txt"; fail "the round on $1 failed"; }
  grep -E '^velor: (drew|mixed)' "$out/round.txt" || true
}
first="$(round "$out/data" 8)"
again="$(round "$out/copy" 9)"
[ "$(printf '%s\n' "$first" | grep -c '^velor: drew')" -eq 10 ] && printf '%s\n' "$first" | grep -q '^velor: mixed into' ||
  { printf '%s\n' "$first"; fail "the second round did not draw ten skins and mix four"; }
[ "$first" = "$again" ] || { printf 'saved account:\n%s\ncopy:\n%s\n' "$first" "$again"; fail "the copy of the save drew other skins"; }

# A seeded run draws the same on an old folder, made by an unseeded run that drew nothing, as on a
# new one: what the start-up drew on either does not reach the streams play starts.
timeout 240 "$game" --headless --skip-tutorials --mute --field World_1 --frames 60 --data-dir "$out/old" > "$out/old.txt" 2>&1 ||
  { cat "$out/old.txt"; fail "the unseeded run that makes the old folder failed"; }
printf 'wait 30\ndraw-skins 10 normal\nquit\n' > "$out/draw.script"
timeout 240 "$game" --headless --skip-tutorials --mute --seed 7 --field World_1 --frames 200 --script "$out/draw.script" --data-dir "$out/old" \
  > "$out/old.txt" 2>&1 || { cat "$out/old.txt"; fail "the draw on the old folder failed"; }
old_folder_draws="$(grep '^velor: drew' "$out/old.txt" || true)"
[ "$new_folder_draws" = "$old_folder_draws" ] ||
  { printf 'new folder:\n%s\nold folder:\n%s\n' "$new_folder_draws" "$old_folder_draws"; fail "the old folder drew other skins"; }

rm -rf "$out/data"
expect_refused 240 World_1 200 $'wait 30\nexpect-skins C 1\nquit\n' 'velor: script line 2: the character holds 0 copies of grade C, not 1' \
  "a wrong skin count"
echo "skins_lottery: ten cards drew C $c, B $b, A $a; four C mixed into $mixed and one C alone was refused; the saved account and its copy drew the same skins, an old folder the same as a new one"
