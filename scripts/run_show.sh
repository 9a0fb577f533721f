#!/usr/bin/env bash
# Runs the program of a show folder on the display there is: run_show.sh FOLDER [SECONDS SCREENSHOT]
# Without SECONDS it runs until the user ends it. With SECONDS it lets the show run that
# long, saves a screenshot of the whole screen to SCREENSHOT, presses Escape and waits for
# the program to end; a program still running 30 s later is killed and counts as a
# failure. The exit status is the program's. Needs DISPLAY; demo.sh and launcher.sh start
# a virtual display when there is none.
set -uo pipefail
folder=$1
seconds=${2:-}
shot=${3:-}
if [ -z "$seconds" ]; then
  exec "$folder/korvelle"
fi
"$folder/korvelle" &
pid=$!
for _ in $(seq 1 "$seconds"); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$pid" 2>/dev/null; then
  import -window root "$shot" || echo "run_show: no screenshot" >&2
  # The show's window has the keyboard when the pointer is over it; put it there.
  xdotool mousemove 640 360 key Escape || true
else
  echo "run_show: the program ended before the screenshot" >&2
fi
for _ in $(seq 1 30); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "run_show: the program did not end after Escape" >&2
  kill "$pid"
  wait "$pid"
  exit 1
fi
wait "$pid"
