#!/usr/bin/env bash
# Configures and builds into build/ (or $ORV_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${ORV_BUILD_DIR:-build}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${ORV_BUILD_TYPE:-Release}"
fi
cmake --build "$build_dir" --parallel "${ORV_JOBS:-$(nproc)}" "$@"
