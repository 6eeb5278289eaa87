#pragma once

#include <string>

#include <windows.h>
#include <oaidl.h>

#include "tests/e2e/common/utf8.h"

namespace standin {

// One line per call or event, appended to the file named by STANDIN_LOG and written
// through at once, so a harness reading it mid-run or after a kill sees every line.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using e2e::Utf8;
std::string DescribeRect(const RECT& rect);
std::string DescribeVariant(const VARIANT* value);
std::string DescribeMessage(UINT message);

}  // namespace standin
