#!/usr/bin/env bash
# Lists the stand-ins of the game's code, grouped by folder, each with its file and line:
#   Stand-in: <what it does now> (comes with <what fills it>).
# A stand-in's comment may run on over the comment lines after it, up to its closing ").".
#
#   bash scripts/stand_ins.sh [PATH...]          the list (PATH: files or folders; by default the
#                                                game's code: src engine platform app tools bench)
#   bash scripts/stand_ins.sh --check [PATH...]  fails, naming each, on a comment that names a
#                                                stand-in in another form (another spelling or case,
#                                                "Stand-ins:", a verb "stand in") or whose "Stand-in:"
#                                                ends without "(comes with ...)." naming what fills it
# Names in code (StandInWindow, StandInCallLog) are not comments and are not read.
set -euo pipefail

mode=list
if [ "${1:-}" = --check ]; then
  mode=check
  shift
fi
if [ $# -eq 0 ]; then
  cd "$(dirname "$0")/.."
  set -- src engine platform app tools bench
fi

files=$(find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.py' \
          -o -name '*.sh' -o -name '*.cmake' -o -name CMakeLists.txt \) 2>/dev/null | LC_ALL=C sort)
if [ -z "$files" ]; then
  echo "stand_ins.sh: no source files under $*" >&2
  exit 2
fi

# Prints one line per finding: "good<TAB>folder<TAB>file:line: text" or "bad<TAB>file:line: reason: text".
scan() {
  # shellcheck disable=SC2086
  awk '
    function quotesBefore(s, n,    i, c) {
      c = 0
      for (i = 1; i < n; i++) if (substr(s, i, 1) == "\"") c++
      return c
    }
    # The comment text of a line ("" when none); onlyComment tells whether nothing else is on it,
    # codePart holds what comes before it.
    function commentOf(s,    p, rest, at) {
      onlyComment = 0
      codePart = s
      if (FILENAME ~ /\.(h|hpp|cpp|cc)$/) {
        rest = s; at = 0
        while ((p = index(rest, "//")) > 0) {
          at += p
          if (quotesBefore(s, at) % 2 == 0) {
            onlyComment = (substr(s, 1, at - 1) ~ /^[ \t]*$/)
            codePart = substr(s, 1, at - 1)
            return substr(s, at + 2)
          }
          rest = substr(rest, p + 2); at += 1
        }
        return ""
      }
      rest = s; at = 0
      while ((p = index(rest, "#")) > 0) {
        at += p
        if ((at == 1 || substr(s, at - 1, 1) ~ /[ \t]/) && quotesBefore(s, at) % 2 == 0) {
          onlyComment = (substr(s, 1, at - 1) ~ /^[ \t]*$/)
          codePart = substr(s, 1, at - 1)
          return substr(s, at + 1)
        }
        rest = substr(rest, p + 1)
      }
      return ""
    }
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    function isWordChar(c) { return c ~ /[A-Za-z0-9_]/ }
    function bad(where, reason, text) { print "bad\t" where ": " reason ": " trim(text) }
    # Ends the stand-in being read: it is whole when it closes with "(... comes with X)." or
    # "(... come with X).", and says before that what it does now.
    function finish(    shut, body, open, inner, now, i) {
      if (!reading) return
      reading = 0
      shut = index(entry, ").")
      if (shut == 0) { bad(entryAt, "no \"(comes with ...).\" names what fills it", entry); return }
      body = substr(entry, 1, shut + 1)
      open = 0
      for (i = shut; i > 0; i--) if (substr(body, i, 1) == "(") { open = i; break }
      inner = open ? substr(body, open + 1, shut - open - 1) : ""
      now = trim(substr(body, 10, (open ? open : shut) - 10))
      if (open == 0 || inner !~ /(^|[^A-Za-z])comes? with [A-Za-z]/) {
        bad(entryAt, "no \"(comes with ...).\" names what fills it", body); return
      }
      if (now == "") { bad(entryAt, "nothing says what it does now", body); return }
      waiting[++waitingCount] = entryFolder "\t" entryAt "\t" body
    }
    # The name a code line declares: "class X", the function before its "(", else the line itself.
    function declared(s,    p) {
      s = trim(s)
      if (match(s, /^(class|struct) [A-Za-z_][A-Za-z0-9_]*/)) return substr(s, RSTART, RLENGTH)
      if ((p = index(s, "(")) > 0) {
        s = substr(s, 1, p - 1)
        if (match(s, /[A-Za-z_~][A-Za-z0-9_:<>~]*$/)) return substr(s, RSTART, RLENGTH)
      }
      sub(/[ \t]*[=;{].*$/, "", s)
      return length(s) > 48 ? substr(s, 1, 45) "..." : s
    }
    # Prints the stand-ins waiting for the declaration they stand above (or on).
    function flush(name,    i, part) {
      for (i = 1; i <= waitingCount; i++) {
        split(waiting[i], part, "\t")
        print "good\t" part[1] "\t" part[2] (name == "" ? "" : " (" name ")") ": " part[3]
      }
      waitingCount = 0
    }
    FNR == 1 { finish(); flush("") }
    {
      text = commentOf($0)
      if (reading && (!onlyComment || text == "")) finish()
      code = codePart
      if (!onlyComment && trim(code) != "" && waitingCount) flush(declared(code))
      if (text == "") next
      if (reading) {
        entry = entry " " trim(text)
        if (index(entry, ").")) finish()
      }
      lower = tolower(text); offset = 0
      while (match(lower, /stand[-_ ]?ins?/)) {
        p = offset + RSTART; len = RLENGTH
        before = p > 1 ? substr(text, p - 1, 1) : ""
        after = substr(text, p + len, 1)
        lower = substr(lower, RSTART + RLENGTH); offset = p + len - 1
        if (isWordChar(before) || isWordChar(after)) continue
        if (substr(text, p, len) == "Stand-in" && after == ":" && substr(text, p + len + 1, 1) ~ /^([ \t]|)$/) {
          finish()
          reading = 1
          entry = trim(substr(text, p))
          entryAt = FILENAME ":" FNR
          entryFolder = FILENAME; sub(/\/[^\/]*$/, "/", entryFolder)
          if (entryFolder == FILENAME) entryFolder = "./"
          if (index(entry, ").")) finish()
          if (!onlyComment && trim(code) != "") flush(declared(code))
        } else {
          bad(FILENAME ":" FNR, "not written \"Stand-in: <what it does now> (comes with <what fills it>).\"", text)
        }
      }
    }
    END { finish(); flush("") }
  ' $files
}

findings=$(scan)
if [ "$mode" = check ]; then
  problems=$(printf '%s\n' "$findings" | awk -F'\t' '$1 == "bad" { print $2 }' | sort -t: -k1,1 -k2,2n)
  count=$(printf '%s\n' "$findings" | awk -F'\t' '$1 == "good"' | wc -l)
  if [ -n "$problems" ]; then
    printf '%s\n' "$problems"
    echo "stand_ins.sh: $(printf '%s\n' "$problems" | wc -l) comment(s) name a stand-in in another form;" \
         "write it \"Stand-in: <what it does now> (comes with <what fills it>).\"" >&2
    exit 1
  fi
  echo "stand_ins.sh: all $count stand-ins are in the form"
  exit 0
fi

printf '%s\n' "$findings" | awk -F'\t' '$1 == "good" { print $2 "\t" $3 }' | sort -s -t "$(printf '\t')" -k1,1 |
  awk -F'\t' '
    $1 != folder { if (NR > 1) print ""; folder = $1; print folder }
    { print "  " $2; n++ }
    END { print ""; print n + 0 " stand-ins" }
  '
# The windows that are stand-ins by their base class: they open and close with no contents yet.
windows=$(grep -n -E '^class [A-Za-z0-9_]+ : public StandInWindow<' $files 2>/dev/null | sed -E 's/^([^:]+:[0-9]+):class ([A-Za-z0-9_]+).*/  \1 (\2)/' || true)
if [ -n "$windows" ]; then
  echo
  echo "Windows without their contents yet (StandInWindow<T>, src/ui/hud/stand_in_window.h):"
  printf '%s\n' "$windows"
  echo "$(printf '%s\n' "$windows" | wc -l) stand-in windows"
fi
others=$(printf '%s\n' "$findings" | awk -F'\t' '$1 == "bad"' | wc -l)
if [ "$others" -gt 0 ]; then
  echo "stand_ins.sh: $others comment(s) name a stand-in in another form and are left out (see --check)" >&2
fi
