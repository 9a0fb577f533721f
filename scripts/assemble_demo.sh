#!/usr/bin/env bash
# Assembles a show folder: assemble_demo.sh PROGRAM_FOLDER OUT_FOLDER
# PROGRAM_FOLDER holds the built program and its Data folder (build/show). OUT_FOLDER gets
# the program, Data, "Settings.txt" (a 1280 x 720 window), the demo's set files
# (scripts/demo/), "Tools.set", a "Menus" folder, "Pictures" and "Logs". The pictures
# are drawn by make_demo_pictures.py once and kept beside OUT_FOLDER for later runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program=$1
out=$2
pictures="$(dirname "$out")/demo-pictures"
if [ ! -f "$pictures/.done" ] || [ "$here/make_demo_pictures.py" -nt "$pictures/.done" ]; then
  rm -rf "$pictures"
  python3 "$here/make_demo_pictures.py" "$pictures"
  touch "$pictures/.done"
fi
rm -rf "$out"
mkdir -p "$out/Sets" "$out/Logs"
cp "$program/korvelle" "$out/"
cp -r "$program/Data" "$out/"
cp -r "$pictures/Pictures" "$pictures/Menus" "$out/"
cp "$here/demo/Tools.set" "$out/"
cp "$here/demo/Sets/"*.set "$out/Sets/"
# Texture quality 4, no touch screen, a 1280 x 720 window at 60 Hz, 256 MiB of video
# memory, every picture loaded at the start, 1000 sprites, 256 MiB of memory.
printf '4\r\n0\r\n1280\r\n720\r\n60\r\n256\r\n0\r\n1000\r\n256\r\n' > "$out/Settings.txt"
