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
  # The launcher'"'"'s main window: the largest one of its class (its application window has no size).
  win=""
  for _ in $(seq 1 100); do
    best=0
    for w in $(xdotool search --class launcher.exe 2>/dev/null); do
      size=$(xwininfo -id "$w" 2>/dev/null | awk "/Width:/{w=\$2} /Height:/{h=\$2} END{print w*h}")
      if [ "${size:-0}" -gt "$best" ]; then best=$size; win=$w; fi
    done
    [ "$best" -gt 100 ] && break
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
  if kill -0 $pid 2>/dev/null; then
    # The wineserver, and whatever else still runs in this prefix, goes too.
    kill $pid; wineserver -k; echo "launcher did not end; stopped"; exit 1
  fi
  wait $pid; code=$?; wineserver -w; echo "launcher.exe exited with code $code"
'
