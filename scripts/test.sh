#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests headless.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# What the source tree holds beside its commit before the run (a developer's own changes).
quellbaum() { git status --porcelain --untracked-files=all 2>/dev/null | sort || true; }
vorher="$(quellbaum)"
build_dir="${ORV_BUILD_DIR:-build}"
# Warnings fail this build, so the program stays warning-free.
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S . -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="${ORV_BUILD_TYPE:-Release}" -DORV_WERROR=ON >/dev/null
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
# Neither the build nor a test may leave a file in the source tree (only the ignored build
# directories): whatever appeared during the run is named and fails it.
neu="$(comm -13 <(printf '%s\n' "$vorher") <(quellbaum) | sed '/^$/d')"
if [ -n "$neu" ]; then
  echo "Build und Tests haben den Quellbaum verändert:" >&2
  echo "$neu" >&2
  exit 1
fi
