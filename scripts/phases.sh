#!/usr/bin/env bash
# Sourced by scripts/test.sh. `phase NAME COMMAND...` runs COMMAND under a heading and prints how
# long it took; when the script exits, every phase's duration and the total are printed again,
# the failed phase marked, with the compiler cache's hits where CCACHE_STATSLOG names this run's log.
phase_names=()
phase_seconds=()
phase_failed=
phase_run_start=$SECONDS

phase() {
  local name=$1 start rc=0
  shift
  echo "== $name"
  start=$SECONDS
  "$@" || rc=$?
  phase_names+=("$name")
  phase_seconds+=($((SECONDS - start)))
  if [ "$rc" -ne 0 ]; then
    phase_failed=$name
    echo "== $name: failed after $((SECONDS - start)) s"
    return "$rc"
  fi
  echo "== $name: $((SECONDS - start)) s"
}

phase_summary() {
  local i mark
  [ ${#phase_names[@]} -gt 0 ] || return 0
  echo "== Durations"
  for i in "${!phase_names[@]}"; do
    mark=
    [ "${phase_names[$i]}" = "$phase_failed" ] && mark="  (failed)"
    printf '%6d s  %s%s\n' "${phase_seconds[$i]}" "${phase_names[$i]}" "$mark"
  done
  printf '%6d s  total (%d min)\n' $((SECONDS - phase_run_start)) $(((SECONDS - phase_run_start + 30) / 60))
  if [ -n "${CCACHE_STATSLOG:-}" ] && [ -f "$CCACHE_STATSLOG" ]; then
    echo "== Compiler cache"
    ccache --show-log-stats | grep -E '^ *(Hits|Misses):' || true
  fi
}
trap phase_summary EXIT
