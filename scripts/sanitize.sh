#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-san/ (or
# $ORV_SAN_BUILD_DIR) and runs all tests headless; the first finding stops its test and fails it.
# About three times slower than the plain suite, so it is run by hand and not by .ci/run.
# Arguments go to ctest, e.g. `bash scripts/sanitize.sh -R OrvVariablenListe`; ORV_SAN_TARGETS
# names the targets to build instead of all (with those the tests need to prepare their data), e.g.
# `ORV_SAN_TARGETS="tests_platform tests_nachbar" bash scripts/sanitize.sh -R 'tests_(platform|nachbar)'`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build_dir="${ORV_SAN_BUILD_DIR:-build-san}"
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
# Configured every time, so that a build directory made without the option gets it; the
# benchmarks are left out, they measure nothing useful when instrumented.
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DORV_SANITIZE=ON -DORV_BENCH=OFF >/dev/null
targets=()
if [ -n "${ORV_SAN_TARGETS:-}" ]; then
  # The test data every test executable needs is made by these two fixtures of ctest.
  read -r -a targets <<<"$ORV_SAN_TARGETS orv_testvorlagen orv_abgleichsjahr"
  targets=(--target "${targets[@]}")
fi
ORV_BUILD_DIR="$build_dir" bash scripts/build.sh "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
# Leaks are not looked for: Qt keeps much of its global state until the process ends.
export ASAN_OPTIONS="suppressions=$PWD/scripts/asan.supp:halt_on_error=1:detect_leaks=0:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "${ORV_JOBS:-$(nproc)}" --timeout 300 "$@"
