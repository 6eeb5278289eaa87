#pragma once

#include <string>

#include <windows.h>
#include <oaidl.h>

namespace standin {

// One line per call or event, appended to the file named by STANDIN_LOG and written
// through at once, so a harness reading it mid-run or after a kill sees every line.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Utf8(const wchar_t* text);
std::string Utf8(const std::wstring& text);
std::string DescribeRect(const RECT& rect);
std::string DescribeVariant(const VARIANT* value);
std::string DescribeMessage(UINT message);

}  // namespace standin
