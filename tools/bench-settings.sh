#!/usr/bin/env bash
# Prints how long the settings reader takes to parse a 1 MB (and a 50 MB) loader.ini.
# Builds the benchmark in the native build (configured if missing; LAUNCHER_BENCH_BUILD
# picks another folder). A figure to watch, not a test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
build="${LAUNCHER_BENCH_BUILD:-build/native}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset native -B "$build" >/dev/null
fi
cmake --build "$build" --target settings_bench >/dev/null
"$build/tests/native/settings/settings_bench"
