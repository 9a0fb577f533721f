#!/usr/bin/env bash
# capture_launcher.sh FOLDER SCREENSHOT: on the display there is, opens the launcher of the
# program in FOLDER, saves a screenshot of its window, presses Escape (which must leave
# the window open) and ends the program. Fails when the window does not appear or Escape
# closed it.
set -uo pipefail
folder=$1
shot=$2
"$folder/korvelle" &
pid=$!
window=""
for _ in $(seq 1 20); do
  window=$(xdotool search --name "Korvelle Lantern Edition" 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.5
done
if [ -z "$window" ]; then
  echo "capture_launcher: the launcher window did not appear" >&2
  kill "$pid" 2>/dev/null
  exit 1
fi
sleep 1
import -window "$window" "$shot"
xdotool mousemove --window "$window" 50 50 key Escape
sleep 1
status=0
if ! kill -0 "$pid" 2>/dev/null; then
  echo "capture_launcher: Escape closed the launcher" >&2
  status=1
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
