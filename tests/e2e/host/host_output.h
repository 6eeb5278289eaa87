#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include <windows.h>

#include "tests/e2e/common/utf8.h"

namespace host {

// One line on stdout per thing the host sees, flushed at once.
inline void Say(const char* format, ...) {
    std::fputs("host ", stdout);
    va_list args;
    va_start(args, format);
    std::vfprintf(stdout, format, args);
    va_end(args);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

using e2e::Utf8;

}  // namespace host
