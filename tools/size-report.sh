#!/usr/bin/env bash
# Prints launcher.exe's stripped size and DLL imports, next to a trivial C++ program
# (exceptions and std::wstring) built with the same compiler and flags.
# Usage: tools/size-report.sh [build-dir]   (default build/mingw-i686; configured if
# missing, built first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/mingw-i686}"
exe="$build/launcher/win32/launcher.exe"
bash "$root/tools/bootstrap.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" --preset mingw-i686 -B "$build" >/dev/null
fi
cmake --build "$build" --target launcher >/dev/null

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
cxx="$(cache CMAKE_CXX_COMPILER)"
strip_tool="$(dirname "$cxx")/$(basename "$cxx" | sed 's/g++\(-posix\)\{0,1\}$/strip/')"
objdump_tool="$(dirname "$cxx")/$(basename "$cxx" | sed 's/g++\(-posix\)\{0,1\}$/objdump/')"
build_type="$(cache CMAKE_BUILD_TYPE)"
type_flags="$(cache "CMAKE_CXX_FLAGS_$(echo "$build_type" | tr a-z A-Z)")"
link_flags="$(cache CMAKE_EXE_LINKER_FLAGS)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/trivial.cpp" <<'CPP'
#include <windows.h>
#include <stdexcept>
#include <string>
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR cmd, int) {
    try {
        std::wstring text(cmd);
        if (text.empty()) throw std::runtime_error("empty");
        return static_cast<int>(text.size());
    } catch (const std::exception&) {
        return 1;
    }
}
CPP
# shellcheck disable=SC2086
"$cxx" -std=c++20 $type_flags "$work/trivial.cpp" -o "$work/trivial.exe" \
    -mwindows -municode $link_flags -s

stripped_size() { cp "$1" "$work/s.exe"; "$strip_tool" "$work/s.exe"; stat -c %s "$work/s.exe"; }
launcher_size="$(stripped_size "$exe")"
trivial_size="$(stripped_size "$work/trivial.exe")"

echo "launcher.exe (stripped): $launcher_size bytes ($((launcher_size / 1024)) KB)"
echo "trivial program:         $trivial_size bytes ($((trivial_size / 1024)) KB)"
awk -v a="$launcher_size" -v b="$trivial_size" 'BEGIN { printf "ratio:                   %.2f (goal: at most 1.50, and under 330 KB)\n", a / b }'
echo "DLL imports of launcher.exe:"
"$objdump_tool" -p "$exe" | sed -n 's/^\s*DLL Name: /  /p'
