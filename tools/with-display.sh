#!/usr/bin/env bash
# Runs a command with its own Xvfb display and openbox window manager, both ended
# (by pid) when the command ends. Reuses an existing DISPLAY if LAUNCHER_USE_DISPLAY=1.
set -euo pipefail
if [ "${LAUNCHER_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi

fail() { echo "with-display: $*" >&2; exit 1; }
work="$(mktemp -d /tmp/with-display.XXXXXX)"
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts connections,
# so runs started side by side never share one.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  grep -q '^[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
number="$(head -n 1 "$work/display")"
if [ -z "$number" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  cat "$work/xvfb.log" >&2
  fail "Xvfb did not start"
fi
export DISPLAY=":$number"
xwininfo -root >/dev/null 2>&1 || fail "Xvfb on $DISPLAY does not answer"

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
# The window manager is in charge once it has set its check window on the root.
for _ in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start on $DISPLAY"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox not ready on $DISPLAY after 5 s"

set +e
"$@"
rc=$?
exit $rc
