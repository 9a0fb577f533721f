#!/usr/bin/env bash
# demo_smoke.sh PROGRAM_FOLDER WORK_FOLDER: plays the demo show on the current display for
# a few seconds, then checks that the program ended with status 0 after logging its start,
# the end of the frame loop and its clean exit, and, when the show was still on screen at
# the screenshot, that the screenshot is not one flat colour.
set -euo pipefail
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
root="$(cd "$(dirname "$0")/../.." && pwd)"
program=$1
work=$2
mkdir -p "$work"
folder="$work/demo"
shot="$work/show.png"
rm -f "$shot"
bash "$root/scripts/assemble_demo.sh" "$program" "$folder"
# The renderer draws on the program's own thread: no worker threads left for the leak
# checker to stop at exit (see tests/support/gl_fixture.h).
LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=${LP_NUM_THREADS:-0} bash "$root/scripts/run_show.sh" "$folder" "${KORVELLE_DEMO_SECONDS:-8}" "$shot"
log=$(cat "$folder/Logs/"*)
echo "$log"
for line in "Rev Num: " "Loaded Mem: " "Ended Play Loop" " - Exited Cleanly"; do
  grep -qF -- "$line" <<<"$log" || { echo "FAIL: the log has no \"$line\""; exit 1; }
done
if [ -f "$shot" ]; then
  colours=$(identify -format '%k' "$shot")
  echo "the screenshot has $colours colours"
  [ "$colours" -gt 1 ] || { echo "FAIL: the screenshot is one flat colour"; exit 1; }
fi
echo "demo smoke: passed"
