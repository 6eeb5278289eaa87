/*
 * Turns a caught exception into wide text for an error box: its class name and message, with a
 * closing full stop added on request.
 */
#include "launcher/win32/exception_text.h"

#include <windows.h>

#include "launcher/platform/exceptions.h"

namespace win32 {

namespace {

constexpr wchar_t kFullStop = L'.';
constexpr wchar_t kGenericClassName[] = L"Exception";
constexpr wchar_t kUnknownMessage[] = L"Unknown exception";

}  // namespace

std::wstring WidenAnsi(const char* text) {
    if (!text || !*text) return {};
    // With -1 the count includes the terminating null, so "abc" gives 4 and is cut back to 3
    // below; 0 means failure and ends as empty text.
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
}

ExceptionText DescribeException(std::exception_ptr error) {
    try {
        // A null pointer throws nothing and falls through to the unknown message, as does any type
        // only the last handler catches.
        if (error) std::rethrow_exception(error);
    } catch (const platform::Exception& e) {
        return {WidenAnsi(e.ClassName()), e.Message()};
    } catch (const std::exception& e) {
        return {kGenericClassName, WidenAnsi(e.what())};
    } catch (...) {
    }
    return {kGenericClassName, kUnknownMessage};
}

std::wstring WithFullStop(std::wstring message) {
    if (!message.empty() && message.back() > kFullStop) message += kFullStop;
    return message;
}

}  // namespace win32
