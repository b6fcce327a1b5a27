#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once plainly (with the desktop
# smoke tests, offscreen) and once under AddressSanitizer and UndefinedBehaviorSanitizer (headless).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" --output-on-failure -j"$jobs"

# The benchmarks print their figures and ratios; they measure, they do not pass or fail the run.
QT_QPA_PLATFORM=offscreen "$root/build/backends/desktop/desktop_bench" --runs 5 2>/dev/null || true
"$root/build/bench/chat_bench" --benchmark_min_time=0.2 || true
"$root/build/bench/localization_bench" --benchmark_min_time=0.2 || true

cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DMORV_SANITIZE=ON -DMORV_DESKTOP=OFF
cmake --build "$root/build-sanitize" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j"$jobs"
