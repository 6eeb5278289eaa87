#pragma once

#include <exception>
#include <string>

namespace win32 {

struct ExceptionText {
    std::wstring ClassName;
    std::wstring Message;  // as the exception carries it
};

// What an error box says of an exception: its class and its message.
ExceptionText DescribeException(std::exception_ptr error);

// The message as the error boxes show it: a full stop is added when the last
// character sorts after it (so "...done!" or "...(0x80004005)" get none).
std::wstring WithFullStop(std::wstring message);

// Text in the ANSI code page, as narrow messages of the run-time library are.
std::wstring WidenAnsi(const char* text);

}  // namespace win32
