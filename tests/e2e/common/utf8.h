#pragma once

#include <string>

#include <windows.h>

namespace e2e {

// UTF-8 for logs and output lines; an empty or missing text gives "".
inline std::string Utf8(const wchar_t* text) {
    if (!text) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<size_t>(size) - 1);
    return out;
}

inline std::string Utf8(const std::wstring& text) { return Utf8(text.c_str()); }

}  // namespace e2e
