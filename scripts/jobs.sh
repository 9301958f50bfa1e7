#!/usr/bin/env bash
# Sourced by the build scripts. jobs_for_memory MB prints how many jobs that each take up to MB
# megabytes fit in the memory available now: at least 1, at most one per core, and 1 when the
# available memory cannot be read.
jobs_for_memory() {
  local per_job_mb=$1 cores available_kb jobs
  cores=$(nproc 2>/dev/null || echo 1)
  available_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  if [ -z "$available_kb" ]; then
    echo "jobs: available memory unknown, one job at a time" >&2
    echo 1
    return
  fi
  jobs=$(( available_kb / (per_job_mb * 1024) ))
  [ "$jobs" -gt "$cores" ] && jobs=$cores
  [ "$jobs" -lt 1 ] && jobs=1
  echo "jobs: $jobs (of $cores cores; $(( available_kb / 1024 )) MB available, up to $per_job_mb MB a job)" >&2
  echo "$jobs"
}
