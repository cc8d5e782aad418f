#!/usr/bin/env bash
# The README's benchmark and reliability commands, each run briefly as written (shorter
# durations only), so that none of them can break unnoticed. Needs build/release and
# build/asan, which scripts/test has built by then.
set -euo pipefail
cd "$(dirname "$0")/.."
run() {
  echo "--- $*"
  "$@" || { echo "FAIL: '$*' exited with $?" >&2; exit 1; }
}
run scripts/bench-frame --repetitions 1
run build/release/bench/walkerhunt_bench --benchmark_min_time=0.01
run build/release/bench/walkerhunt_bench --benchmark_filter=Seek --benchmark_min_time=0.01
run build/release/bench/walkerhunt_bench --benchmark_filter=Clip --benchmark_min_time=0.01
run scripts/bench-pacing --seconds 2 --speeds 1
run scripts/bench-window --seconds 2
run scripts/bench-clip --clips 1
run scripts/bench-terminal --seconds 2 --speeds 1
run scripts/bench-sixel --stride 200
run build/release/bench/walkerhunt_bench_pixels --benchmark_filter=protocol:2 --benchmark_min_time=0.01
run scripts/bench-web 2
run scripts/bench-trace --repetitions 1
run scripts/soak --frames 20000 --seed 1
run scripts/check-floats --stride 1001
echo "readme_commands: all ran"
