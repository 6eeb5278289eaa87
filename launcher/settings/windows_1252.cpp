/*
 * Converts bytes to wide characters one for one, taking 80 to 9F from a table and widening the
 * rest as they are. No input fails.
 */
#include "launcher/settings/windows_1252.h"

#include <cstdint>

namespace {

constexpr unsigned char kFirstSpecialByte = 0x80;
constexpr unsigned char kLastSpecialByte = 0x9F;

// 80 to 9F; all other bytes are the code point of the same number.
constexpr char16_t kSpecialBytes[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::wstring DecodeWindows1252(std::string_view bytes) {
    // Sized once up front, since each byte gives exactly one character; NUL bytes are kept too.
    std::wstring text(bytes.size(), L'\0');
    wchar_t* out = text.data();
    // Read as unsigned: where char is signed, bytes from 80 up would be negative and miss the
    // range test below.
    const unsigned char* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = in + bytes.size();
    for (; in != end; ++in, ++out) {
        const unsigned char b = *in;
        *out = (b >= kFirstSpecialByte && b <= kLastSpecialByte)
                   ? static_cast<wchar_t>(kSpecialBytes[b - kFirstSpecialByte])
                   : static_cast<wchar_t>(b);
    }
    return text;
}
