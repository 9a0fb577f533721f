#!/usr/bin/env bash
# Installs what the program needs, builds it, assembles a show folder in build/demo (the
# program, its Data folder, a Sets folder so the show starts at once, a Logs folder and
# settings for a 1024 x 768 window) and runs the show there. Without a display it runs on
# a virtual one with Mesa's software renderer. It ends by itself and prints the log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build > /dev/null
cmake --build build -j "${KORVELLE_JOBS:-$(nproc)}" --target korvelle

demo=build/demo
rm -rf "$demo"
mkdir -p "$demo/Sets" "$demo/Logs"
cp build/show/korvelle "$demo/"
cp -r build/show/Data "$demo/"
printf '4\r\n0\r\n1024\r\n768\r\n60\r\n' > "$demo/Settings.txt"

if [ -n "${DISPLAY:-}" ]; then
  "$demo/korvelle"
else
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" "$demo/korvelle"
fi
echo "== the log, $(ls "$demo/Logs")"
cat "$demo/Logs/"*
