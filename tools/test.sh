#!/usr/bin/env bash
# Builds and runs every test tier: native unit tests, the Windows-side tests under
# Wine, the end-to-end scenarios under Wine and Xvfb, and a bounded fuzz run.
# Installs what it needs first. Exits non-zero on any failure.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash tools/bootstrap.sh

# One throwaway Wine prefix for this whole run.
run_dir="$(mktemp -d /tmp/launcher-test.XXXXXX)"
export WINEPREFIX="$run_dir/wineprefix"
source tools/wine-env.sh
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$run_dir"
}
trap cleanup EXIT

status=0
step() { echo; echo "=== $* ==="; }

# Fastest tier first, so a failure shows early; a tier that fails does not stop the next.
step "native: build and tests"
{ cmake --preset native >/dev/null &&
  cmake --build --preset native &&
  ctest --preset native -j "$(nproc)"; } || status=1

step "windows: build, then the Windows-side and end-to-end tests under Wine"
{ cmake --preset mingw-i686 >/dev/null &&
  cmake --build --preset mingw-i686 &&
  wine_prefix_ready &&
  echo "prefix ready: $WINEPREFIX" &&
  bash tools/with-display.sh ctest --preset mingw-i686; } || status=1

step "fuzz: build and a bounded run"
{ cmake --preset fuzz >/dev/null &&
  cmake --build --preset fuzz &&
  bash tools/fuzz.sh "${LAUNCHER_FUZZ_SECONDS:-60}"; } || status=1

exit $status
