#!/usr/bin/env bash
# Installs what is missing, builds and starts Orv-Lohn.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target OrvLohn
build_dir="${ORV_BUILD_DIR:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. To start Orv-Lohn without a display, run:"
  echo "  QT_QPA_PLATFORM=offscreen bash scripts/run.sh"
  echo "or with a virtual display: xvfb-run bash scripts/run.sh"
  exit 1
fi
exec "$build_dir/OrvLohn" "$@"
