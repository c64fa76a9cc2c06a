#!/usr/bin/env bash
# Whole-process start-up of the garagem program: `garagem run` of a script that only loads "Cidade"
# (no sound, on a preferences file and kept plans that a first run has left), through the menu as a
# player starts and straight from `--scene Cidade`, against `garagem --help` (the program's own
# loading and nothing else); then the run through the menu on an empty store, and with no plans kept
# (the first start after installing or changing the content).
# Prints hyperfine's wall-clock figures and perf's CPU time when perf is there, and the load average,
# which such short runs depend on.
#   bench/startup.sh [PATH/TO/garagem] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
garagem=${1:-$here/build/release/garagem}
runs=${2:-50}
command -v hyperfine >/dev/null || { echo "hyperfine is missing (Debian package hyperfine; ./setup.sh)"; exit 1; }
[ -x "$garagem" ] || { echo "no program at $garagem (build the release preset first)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
printf 'scene Cidade\n' >"$work/cidade.garagem"
printf 'frames 1\n' >"$work/frame.garagem"
db=$work/prefs.db
run="$garagem run --prefs $db --audio off $work/cidade.garagem"
direct="$garagem run --scene Cidade --prefs $db --audio off $work/frame.garagem"

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
$run >/dev/null
hyperfine -N --warmup 5 --runs "$runs" -n help "$garagem --help" -n cidade "$run" -n "cidade, --scene" "$direct"
hyperfine -N --warmup 2 --runs "$runs" --prepare "rm -f $db $db-wal $db-shm" -n "cidade, empty store" "$run"
hyperfine -N --warmup 2 --runs "$runs" --prepare "rm -rf $XDG_CACHE_HOME" -n "cidade, nothing kept" "$run"
if command -v perf >/dev/null && perf stat -x, true 2>/dev/null; then
  $run >/dev/null
  for name in help cidade direct; do
    case $name in help) cmd="$garagem --help" ;; cidade) cmd=$run ;; direct) cmd=$direct ;; esac
    ms=$(perf stat -x, -e task-clock -r "$runs" $cmd 2>&1 >/dev/null | awk -F, '/task-clock/ {print $1}')
    echo "$name: ${ms} ms of CPU (mean of $runs)"
  done
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
