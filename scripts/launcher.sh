#!/usr/bin/env bash
# Builds the program and opens its launcher window: the program in a folder without a
# "Sets" folder (build/launcher, with "Settings.txt" for a 1280 x 720 window and a
# "Pictures" folder of the demo's pictures to choose with Browse). On a desktop the window
# stays until it is closed. Without a display it opens on a virtual one, saves a
# screenshot of the window to build/launcher/launcher.png, checks that Escape leaves the
# window open and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build_show.sh

folder=build/launcher
bash scripts/assemble_demo.sh build/show "$folder"
rm -rf "$folder/Sets" "$folder/Tools.set" "$folder/Menus"
if [ -n "${DISPLAY:-}" ]; then
  "$folder/korvelle"
else
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" \
    bash scripts/capture_launcher.sh "$folder" "$folder/launcher.png"
  echo "== the screenshot: $folder/launcher.png"
fi
