#!/usr/bin/env bash
# Installs what the program needs, builds it, assembles the demo show in build/demo (the
# program, its Data folder, "Settings.txt" for a 1280 x 720 window, set files, "Tools.set",
# menus and pictures drawn by scripts/make_demo_pictures.py) and plays it on the direct
# path. On a desktop it runs until Escape. Without a display it runs on a virtual one with
# Mesa's software renderer for about 20 seconds, saves a screenshot to build/demo/show.png,
# presses Escape itself and prints the log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build_show.sh

demo=build/demo
bash scripts/assemble_demo.sh build/show "$demo"
if [ -n "${DISPLAY:-}" ]; then
  bash scripts/run_show.sh "$demo"
else
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    bash scripts/run_show.sh "$demo" "${KORVELLE_DEMO_SECONDS:-20}" "$demo/show.png"
  if [ -f "$demo/show.png" ]; then echo "== the screenshot: $demo/show.png"; fi
fi
echo "== the log, $(ls "$demo/Logs")"
cat "$demo/Logs/"*
