#!/usr/bin/env bash
# Runs the libFuzzer targets for SECONDS each (default 60) from the fuzz build
# (cmake --preset fuzz; LAUNCHER_FUZZ_BUILD picks another folder), seeded from the
# ini corpus. Prints one summary line; exits non-zero on any finding.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${LAUNCHER_FUZZ_BUILD:-$root/build/fuzz}"
fuzzer="$build/tests/fuzz/settings_fuzz"
# Large inputs are the native tests' part; short ones keep the runs many.
max_len=16384

if [ ! -x "$fuzzer" ]; then
  echo "fuzz: FAILED, $fuzzer not built (cmake --preset fuzz && cmake --build --preset fuzz)"
  exit 1
fi

work="$build/fuzz-run"
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/settings_fuzz.log"

"$fuzzer" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/" "$work/corpus" "$root/tests/corpus/ini" >"$log" 2>&1
status=$?

runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)"
coverage="$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+')"
if [ "$status" -ne 0 ] || grep -qE 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:' "$log"; then
  finding="$(ls -t "$work/artifacts" 2>/dev/null | head -1)"
  echo "fuzz: FAILED settings_fuzz after ${runs:-?} runs (exit $status), input $work/artifacts/${finding:-?}, log $log"
  exit 1
fi
echo "fuzz: settings_fuzz ok, ${seconds} s, ${runs:-?} runs, coverage ${coverage:-?}, no findings"
