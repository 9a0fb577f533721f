#!/usr/bin/env bash
# Installs what the program needs, builds it and runs it. Without a display it runs on a
# virtual one with Mesa's software renderer, and ends by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j "${KORVELLE_JOBS:-$(nproc)}" --target korvelle
if [ -n "${DISPLAY:-}" ]; then
  build/show/korvelle
else
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/show/korvelle
fi
