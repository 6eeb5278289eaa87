/*
 * Follows the settings from file bytes to the finished struct: decoding, lookup of the keys under
 * Project, the length cut, integer conversion, and defaults for what is absent or does not
 * convert. Several tests compare the whole struct, so a value landing in the wrong field is caught
 * too. Others carry on into the functions that use a field, such as the choice of start page or
 * window frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <string>

#include "launcher/settings/launcher_settings.h"

namespace {

using namespace std::string_literals;

// Ends in a backslash; the expected default page is this text directly followed by player.html.
constexpr wchar_t kExeFolder[] = L"C:\\Courses\\Intro\\";

// Compares field by field, so that a failure shows which setting differs.
void ExpectSettings(const LauncherSettings& actual, const LauncherSettings& expected) {
    EXPECT_EQ(actual.State, expected.State);
    EXPECT_EQ(actual.Page, expected.Page);
    EXPECT_EQ(actual.Icon, expected.Icon);
    EXPECT_EQ(actual.ClientWidth, expected.ClientWidth);
    EXPECT_EQ(actual.ClientHeight, expected.ClientHeight);
    EXPECT_EQ(actual.WindowStyle, expected.WindowStyle);
}

TEST(ParseLauncherSettings, EmptyFileGivesTheDefaults) {
    ExpectSettings(ParseLauncherSettings("", kExeFolder),
                   {0, L"C:\\Courses\\Intro\\player.html", L"", 980, 640, 2});
}

TEST(ParseLauncherSettings, AllSixKeysInAnyOrder) {
    // The keys stand in another order than the fields, so matching them by position would fail.
    const char file[] =
        "[Project]\r\nWindowStyle=3\r\nClientHeight=768\r\nIcon=app.ico\r\n"
        "ClientWidth=1024\r\nPage=start.html\r\nState=1\r\n";
    ExpectSettings(ParseLauncherSettings(file, kExeFolder), {1, L"start.html", L"app.ico", 1024, 768, 3});
}

TEST(ParseLauncherSettings, LowerCaseReadsLikeTheTable) {
    const char file[] =
        "[project]\nstate=1\npage=start.html\nicon=app.ico\nclientwidth=1024\n"
        "clientheight=768\nwindowstyle=3\n";
    ExpectSettings(ParseLauncherSettings(file, kExeFolder), {1, L"start.html", L"app.ico", 1024, 768, 3});
}

TEST(ParseLauncherSettings, MissingKeysKeepTheirDefaults) {
    ExpectSettings(ParseLauncherSettings("[Project]\r\nClientWidth=800\r\n", kExeFolder),
                   {0, L"C:\\Courses\\Intro\\player.html", L"", 800, 640, 2});
    // State and Page under another section count as absent.
    ExpectSettings(ParseLauncherSettings("[Other]\r\nState=1\r\nPage=x.html\r\n", kExeFolder),
                   DefaultLauncherSettings(kExeFolder));
}

TEST(ParseLauncherSettings, EmptyTextIsNoDefault) {
    // A key that is present but empty overrides the default: Page stays empty, and resolving it
    // gives the bare folder.
    const LauncherSettings settings = ParseLauncherSettings("[Project]\r\nPage=\r\nIcon=\r\n", kExeFolder);
    EXPECT_EQ(settings.Page, L"");
    EXPECT_EQ(ResolveStartPage(settings.Page, kExeFolder), kExeFolder);
}

TEST(ParseLauncherSettings, IntegersThatDoNotConvertGiveTheirDefaults) {
    // Four ways to fail: no text, letters after the digits, a blank after the sign, and no digits
    // at all.
    const char file[] =
        "[Project]\r\nState=\r\nClientWidth=820px\r\nClientHeight=- 640\r\nWindowStyle=two\r\n";
    ExpectSettings(ParseLauncherSettings(file, kExeFolder), DefaultLauncherSettings(kExeFolder));
}

TEST(ParseLauncherSettings, IntegersConvertAfterTheReadersTrimmingAndQuotes) {
    // For ClientWidth the reader trims the outer blank and strips the quotes, and the converter
    // accepts the space left before 820. $280 is hex for 640.
    const char file[] =
        "[Project]\r\nState=0x1\r\nClientWidth= \" 820\"\r\nClientHeight='$280'\r\nWindowStyle=-1\r\n";
    const LauncherSettings settings = ParseLauncherSettings(file, kExeFolder);
    ExpectSettings(settings, {1, L"C:\\Courses\\Intro\\player.html", L"", 820, 640, -1});
    EXPECT_TRUE(StartsMaximized(settings.State));
    // Parsing keeps the -1 as read; it becomes a sizeable frame only when the frame is chosen.
    EXPECT_EQ(FrameForWindowStyle(settings.WindowStyle).BorderStyle, TFormBorderStyle::bsSizeable);
}

TEST(ParseLauncherSettings, TextIsCutAt2047Units) {
    std::wstring page;
    // A running alphabet instead of one repeated letter, so that keeping the wrong end of the text
    // would be noticed.
    for (int i = 0; i < 3000; ++i) page.push_back(static_cast<wchar_t>(L'a' + i % 26));
    const std::string file = "[Project]\r\nPage=" + std::string(page.begin(), page.end()) +
                             "\r\nIcon=\"" + std::string(3000, 'i') + "\"\r\n";
    const LauncherSettings settings = ParseLauncherSettings(file, kExeFolder);
    EXPECT_EQ(settings.Page, page.substr(0, 2047));
    // The quotes go first, as the system strips them before it fills the buffer.
    EXPECT_EQ(settings.Icon, std::wstring(2047, L'i'));
}

TEST(ParseLauncherSettings, IntegerTextIsCutBeforeItConverts) {
    // 3000 zeros and a one: the cut leaves only zeros.
    const std::string file = "[Project]\r\nClientWidth=" + std::string(3000, '0') + "1\r\n";
    // 2047 zeros convert to 0. The uncut text would give 1, and a failed conversion the default
    // 980.
    EXPECT_EQ(ParseLauncherSettings(file, kExeFolder).ClientWidth, 0);
}

TEST(CutToSettingLength, AtTheLimitInUtf16Units) {
    EXPECT_EQ(CutToSettingLength(std::wstring(2047, L'x')), std::wstring(2047, L'x'));
    EXPECT_EQ(CutToSettingLength(std::wstring(2048, L'x')), std::wstring(2047, L'x'));
    // A character outside the basic plane takes two units.
    const std::wstring emoji = L"\U0001F600";
    // 2045 units and a pair make exactly 2047 where wchar_t has 16 bits, so the emoji stays and
    // only the b goes.
    EXPECT_EQ(CutToSettingLength(std::wstring(2045, L'a') + emoji + L"b"), std::wstring(2045, L'a') + emoji);
    // 2046 units and a pair make 2048, so the limit falls between the halves of the pair, and the
    // result depends on the width of wchar_t.
    const std::wstring straddling = CutToSettingLength(std::wstring(2046, L'a') + emoji);
#if WCHAR_MAX > 0xFFFF
    EXPECT_EQ(straddling, std::wstring(2046, L'a'));  // half a character cannot be held
#else
    EXPECT_EQ(straddling, std::wstring(2046, L'a') + emoji.substr(0, 1));  // as the system's buffer
#endif
}

TEST(ParseLauncherSettings, EncodingsOfTheFile) {
    // The s suffix keeps the zero bytes; as a plain C string the file would end after its first
    // bracket.
    const std::string utf16 = "\xFF\xFE[\0P\0r\0o\0j\0e\0c\0t\0]\0\n\0P\0a\0g\0e\0=\0\xE9\0"s;
    EXPECT_EQ(ParseLauncherSettings(utf16, kExeFolder).Page, L"\u00e9");
    EXPECT_EQ(ParseLauncherSettings("\xEF\xBB\xBF[Project]\nPage=\xC3\xA9", kExeFolder).Page, L"\u00e9");
    EXPECT_EQ(ParseLauncherSettings("[Project]\nPage=\xC3\xA9", kExeFolder).Page, L"\u00e9");
    // Not UTF-8: Windows-1252 unless a decoder is given.
    EXPECT_EQ(ParseLauncherSettings("[Project]\nPage=\x80\xE9", kExeFolder).Page, L"\u20ac\u00e9");
    // The decoder's result replaces the text of the whole file, so it has to supply the section
    // header for Page to be found.
    const LauncherSettings decoded = ParseLauncherSettings(
        "[Project]\nPage=\x80\xE9", kExeFolder, [](std::string_view) { return std::wstring(L"[Project]\nPage=ansi"); });
    EXPECT_EQ(decoded.Page, L"ansi");
}

}  // namespace
