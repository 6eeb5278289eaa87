#!/usr/bin/env bash
# Builds launcher.exe and runs it on the sample course, in a scratch copy of it, under
# Wine. With a DISPLAY it opens there and runs until you close it; without one it runs
# on a private Xvfb display, saves a screenshot, closes the window and reports.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/bootstrap.sh
cmake --preset mingw-i686 >/dev/null
cmake --build --preset mingw-i686 --target launcher

course="$(mktemp -d /tmp/sample-course.XXXXXX)"
cp -r examples/sample-course/. "$course/"
cp build/mingw-i686/launcher/win32/launcher.exe "$course/"
echo "course folder: $course"

source tools/wine-env.sh
wine_prefix_ready

if [ -n "${DISPLAY:-}" ]; then
  cd "$course"
  set +e
  wine launcher.exe
  echo "launcher.exe exited with code $?"
  exit 0
fi

export LAUNCHER_SAMPLE_COURSE="$course"
exec bash tools/with-display.sh bash -c '
  cd "$LAUNCHER_SAMPLE_COURSE"
  wine launcher.exe & pid=$!
  for _ in $(seq 1 100); do
    win=$(xdotool search --name "^.*$" 2>/dev/null | while read -r w; do
            xprop -id "$w" WM_CLASS 2>/dev/null | grep -qi launcher.exe && echo "$w"; done | head -1)
    [ -n "$win" ] && break
    sleep 0.2
  done
  sleep 3
  shot="$LAUNCHER_SAMPLE_COURSE/screenshot.png"
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot"
  if [ -n "${win:-}" ]; then
    echo "window: $(xwininfo -id "$win" | grep -E "Width|Height" | tr -s " " | tr "\n" " ")"
    xdotool key --window "$win" alt+F4 || true
  fi
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  if kill -0 $pid 2>/dev/null; then kill $pid; echo "launcher did not end; stopped"; exit 1; fi
  wait $pid; echo "launcher.exe exited with code $?"
'
