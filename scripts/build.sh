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
# The help figures: made anew when the database beside the program is missing or older than its
# table, the writer's sources or the help texts (a window changed elsewhere keeps its old picture
# until then: `rm build/LohnBilder.mdb` before the build makes all anew).
bilder="$build_dir/LohnBilder.mdb"
bilder_alt() {
  [ ! -f "$bilder" ] && return 0
  local q
  for q in help/Abbildungen.tsv help/werkzeug/LohnBilder.cpp help/Abbildungsquellen.cpp help/texte/*.txt; do
    [ "$q" -nt "$bilder" ] && return 0
  done
  return 1
}
if [ -x "$build_dir/orv_lohnbilder" ] && bilder_alt; then
  einstellungen="$(mktemp -d)"
  HOME="$einstellungen" XDG_CONFIG_HOME="$einstellungen" XDG_DATA_HOME="$einstellungen" QT_QPA_PLATFORM=offscreen \
    "$build_dir/orv_lohnbilder" help/Abbildungen.tsv "$bilder" || echo "Die Bilder-Datenbank wurde nicht erstellt." >&2
  rm -rf "$einstellungen"
fi
