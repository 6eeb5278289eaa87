/*
 * Turns failed HRESULTs into exceptions with readable text. OleCheck serves plain calls;
 * OleCheckInvoke serves automation calls, where the callee may describe its own failure, and falls
 * back on the system's wording when that description is empty.
 */
#include "launcher/win32/ole_error.h"

#include <cstdint>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/bstr.h"

namespace win32 {

namespace {

constexpr DWORD kNoLanguage = 0;
constexpr int kHexDigits = 8;
constexpr int kBitsPerHexDigit = 4;
constexpr uint32_t kHexDigitMask = 0xF;
constexpr wchar_t kHexDigitChars[] = L"0123456789ABCDEF";

// Eight upper-case hexadecimal digits (the printf family would bring in a whole
// formatter for this one use).
std::wstring HexCode(uint32_t value) {
    // Filled from the right, four bits at a time: 0x1F puts F in the last place, 1 before it, and
    // leaves "0000001F".
    std::wstring digits(kHexDigits, L'0');
    for (int i = kHexDigits - 1; i >= 0; --i, value >>= kBitsPerHexDigit) {
        digits[static_cast<size_t>(i)] = kHexDigitChars[value & kHexDigitMask];
    }
    return digits;
}

bool IsTrimmed(wchar_t c) { return c <= L' ' || c == L'.'; }

}  // namespace

std::wstring OleErrorMessage(HRESULT hr) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, hence the LocalFree below. Inserts are ignored because a
    // text may hold placeholders such as %1 and no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(hr), kNoLanguage, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length != 0 && buffer) text.assign(buffer, length);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && IsTrimmed(text.back())) text.pop_back();
    // Reached also when the text was nothing but spaces, control characters and full stops, as all
    // of these are trimmed.
    if (text.empty()) text = L"OLE error " + HexCode(static_cast<uint32_t>(hr));
    return text;
}

void OleCheck(HRESULT hr) {
    if (FAILED(hr)) throw platform::EOleSysError(OleErrorMessage(hr), hr);
}

void OleCheckInvoke(HRESULT hr, EXCEPINFO& exception) {
    if (hr == DISP_E_EXCEPTION) {
        // A callee may put off filling in the strings, so this must run before they are read.
        if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
        // Owned from here, so they are freed on every way out.
        const Bstr source(exception.bstrSource);
        const Bstr description(exception.bstrDescription);
        const Bstr helpFile(exception.bstrHelpFile);
        // Cleared so that the caller's structure no longer points at strings freed here.
        exception.bstrSource = exception.bstrDescription = exception.bstrHelpFile = nullptr;
        const std::wstring message = Bstr::Text(description.Get());
        // The callee gives its code in either scode or wCode; a zero scode means wCode holds it.
        const HRESULT code = exception.scode != 0 ? exception.scode : static_cast<HRESULT>(exception.wCode);
        if (!message.empty()) throw platform::EOleException(message, code);
        throw platform::EOleException(OleErrorMessage(code), code);
    }
    OleCheck(hr);
}

}  // namespace win32
