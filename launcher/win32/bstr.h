#pragma once

#include <oleauto.h>

#include <string>
#include <utility>

namespace win32 {

// Owns a BSTR: freed with SysFreeString when it goes.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::wstring& text)
        : s_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    // Takes over a BSTR the caller owns.
    explicit Bstr(BSTR owned) noexcept : s_(owned) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(s_); }

    BSTR Get() const noexcept { return s_; }
    BSTR Detach() noexcept { return std::exchange(s_, nullptr); }

    // The text of a BSTR, embedded nulls kept; an empty BSTR is empty text.
    static std::wstring Text(BSTR s) { return s ? std::wstring(s, SysStringLen(s)) : std::wstring(); }

private:
    BSTR s_ = nullptr;
};

}  // namespace win32
