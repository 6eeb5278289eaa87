/*
 * Checks how the bytes of a file become wide text. A leading mark selects UTF-16 in either byte
 * order or UTF-8; without one, bytes that form valid UTF-8 are read as such, and other input goes
 * to the decoder the caller passes in. A separate test checks the Windows-1252 decoder at chosen
 * byte values.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "launcher/settings/ini_text.h"
#include "launcher/settings/windows_1252.h"

namespace {

using namespace std::string_literals;

// No row decodes to this text by itself, so seeing it means that the callback's return value was
// passed on unchanged.
constexpr wchar_t kAnsiMarker[] = L"<ansi>";

struct EncodingCase {
    const char* what;
    // Some literals are split after a hex escape, because the escape would otherwise take
    // following hex digits such as A as its own.
    std::string bytes;
    std::wstring text;
    bool ansi;  // handed to the ANSI decoder
};

std::wstring LoneUnit(wchar_t unit) { return std::wstring(1, unit); }

TEST(DecodeIniText, ByMarkAndValidity) {
    // A mark decides what happens to broken UTF-8: C0 AF gives two U+FFFD after a UTF-8 mark, but
    // without one it sends the whole file to the callback. In the UTF-16LE row, 3D D8 00 DE is the
    // pair D83D DE00, which stands for U+1F600.
    const EncodingCase cases[] = {
        {"empty", "", L"", false},
        {"ASCII", "[Project]\r\nState=1", L"[Project]\r\nState=1", false},
        {"UTF-16LE with mark", "\xFF\xFE" "A\0=\0\xE9\0\x3D\xD8\x00\xDE"s, L"A=\u00e9\U0001F600", false},
        {"UTF-16BE with mark", "\xFE\xFF" "\0A\0=\x65\xE5"s, L"A=\u65e5", false},
        {"UTF-16 lone last byte", "\xFF\xFE" "A\0B"s, L"AB", false},
        {"UTF-16 lone surrogate stays", "\xFF\xFE" "\x00\xD8x\0"s, LoneUnit(0xD800) + L"x", false},
        {"UTF-16 mark alone", "\xFF\xFE", L"", false},
        {"UTF-8 with mark", "\xEF\xBB\xBF" "caf\xC3\xA9 \xF0\x9F\x98\x80", L"caf\u00e9 \U0001F600", false},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", L"", false},
        {"UTF-8 with mark, broken byte", "\xEF\xBB\xBF" "caf\xE9.", L"caf\uFFFD.", false},
        {"UTF-8 with mark, cut sequence at the end", "\xEF\xBB\xBF" "a\xF0\x9F\x98", L"a\uFFFD", false},
        {"UTF-8 with mark, overlong", "\xEF\xBB\xBF" "\xC0\xAF", L"\uFFFD\uFFFD", false},
        // One U+FFFD per maximal broken part, as Unicode advises (Wine's reader puts two).
        {"UTF-8 with mark, surrogate", "\xEF\xBB\xBF" "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD", false},
        {"UTF-8 with mark, past U+10FFFF", "\xEF\xBB\xBF" "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD", false},
        {"valid UTF-8 without mark", "Page=caf\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF", L"Page=caf\u00e9\u20ac\U0010FFFF", false},
        {"NULs are valid UTF-8", "A\0B"s, L"A\0B"s, false},
        {"a Latin-1 byte is ANSI", "Page=caf\xE9", kAnsiMarker, true},
        {"overlong without mark is ANSI", "\xC0\xAF", kAnsiMarker, true},
        {"surrogate without mark is ANSI", "\xED\xA0\x80", kAnsiMarker, true},
        {"cut sequence without mark is ANSI", "a\xE2\x82", kAnsiMarker, true},
        {"UTF-16 without mark is what it is", "[\0P\0]\0"s, L"[\0P\0]\0"s, false},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string seen;
        bool ansiCalled = false;
        const std::wstring text = DecodeIniText(c.bytes, [&](std::string_view bytes) {
            ansiCalled = true;
            // Copied, so that the check below does not depend on how long the view stays valid.
            seen = bytes;
            return std::wstring(kAnsiMarker);
        });
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(ansiCalled, c.ansi);
        if (c.ansi) {
            EXPECT_EQ(seen, c.bytes);  // the whole file, mark and all
        }
    }
}

TEST(DecodeWindows1252, TheSpecialRowAndTheRest) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::wstring text = DecodeWindows1252(all);
    // One unit for each byte, so the index below is the byte value itself.
    ASSERT_EQ(text.size(), all.size());
    EXPECT_EQ(text[0x00], L'\0');
    EXPECT_EQ(text[0x41], L'A');
    // Bytes 80 to 9F have a table of their own; outside it the byte value is the code point, as
    // with E9.
    EXPECT_EQ(text[0x80], L'\u20ac');
    EXPECT_EQ(text[0x81], L'\u0081');  // unassigned bytes stay control characters
    EXPECT_EQ(text[0x85], L'\u2026');
    EXPECT_EQ(text[0x8D], L'\u008d');
    EXPECT_EQ(text[0x8F], L'\u008f');
    EXPECT_EQ(text[0x90], L'\u0090');
    EXPECT_EQ(text[0x92], L'\u2019');
    EXPECT_EQ(text[0x9D], L'\u009d');
    EXPECT_EQ(text[0x9F], L'\u0178');
    EXPECT_EQ(text[0xA0], L'\u00a0');
    EXPECT_EQ(text[0xE9], L'\u00e9');
    EXPECT_EQ(text[0xFF], L'\u00ff');
}

}  // namespace
