/*
 * Feeds the settings parser inputs of a megabyte and more, built in memory and shaped to strain
 * line scanning, long values, section handling or decoding. The assertions look only at the
 * resulting fields; no time limit is set, so quadratic behaviour would show as a long run and not
 * as a failure. Where the wanted key comes last, finding it proves that the scan got through
 * everything before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "launcher/settings/launcher_settings.h"

// Whatever the bytes, the reader gives values or defaults. Large inputs, so they run
// natively only; tools/bench-settings.sh prints how the time goes with the size.
namespace {

constexpr wchar_t kExeFolder[] = L"C:\\Courses\\Intro\\";
constexpr std::size_t kMegabyte = 1024 * 1024;

TEST(BadInput, FiftyMegabytesOfLinesWithTheKeyLast) {
    const std::string_view head = "[Project]\r\n";
    const std::string_view line = "Junk=0123456789abcdefghijklmnopqrstuvwxyz\r\n";
    const std::string_view tail = "ClientWidth=1234";
    // Rounds down to 1,219,274 lines of 43 bytes. The size is known up front, so the file is
    // allocated once and the copies fill it exactly.
    const std::size_t lines = 50 * kMegabyte / line.size();
    std::string file(head.size() + lines * line.size() + tail.size(), '\0');
    char* out = std::copy(head.begin(), head.end(), file.data());
    // memcpy returns its destination, so adding the line size gives the next write position.
    for (std::size_t i = 0; i < lines; ++i) out = static_cast<char*>(std::memcpy(out, line.data(), line.size())) + line.size();
    std::copy(tail.begin(), tail.end(), out);
    EXPECT_EQ(ParseLauncherSettings(file, kExeFolder).ClientWidth, 1234);
}

TEST(BadInput, OneTenMegabyteLine) {
    const std::string file = "[Project]\r\nState=1\r\nPage=" + std::string(10 * kMegabyte, 'p');
    const LauncherSettings settings = ParseLauncherSettings(file, kExeFolder);
    EXPECT_EQ(settings.State, 1);
    EXPECT_EQ(settings.Page, std::wstring(2047, L'p'));
}

TEST(BadInput, TenMegabyteLinesOfBracketsAndSeparators) {
    for (const char c : {'[', '=', ']', ';', ' ', '"'}) {
        SCOPED_TRACE(c);
        // State follows the long line, so the junk must neither end the Project section nor
        // swallow the next line.
        const std::string file = "[Project]\r\n" + std::string(10 * kMegabyte, c) + "\r\nState=1\r\n";
        EXPECT_EQ(ParseLauncherSettings(file, kExeFolder).State, 1);  // none of them opens a section
    }
}

TEST(BadInput, ManyShortSectionsAndKeys) {
    std::string file;
    for (int i = 0; i < 200000; ++i) file += "[P]\r\n[\r\n=\r\n";
    file += "[Project]\r\nState=1\r\n";
    EXPECT_EQ(ParseLauncherSettings(file, kExeFolder).State, 1);
}

TEST(BadInput, NulsAndLoneCarriageReturns) {
    EXPECT_EQ(ParseLauncherSettings(std::string(kMegabyte, '\0'), kExeFolder).Page,
              L"C:\\Courses\\Intro\\player.html");
    const std::string crs = std::string(kMegabyte, '\r') + "[Project]\rState=1\r";
    EXPECT_EQ(ParseLauncherSettings(crs, kExeFolder).State, 1);
    // The extra byte makes the count after the mark odd, which leaves the UTF-16 decoder half a
    // unit at the end.
    const std::string utf16Nuls = "\xFF\xFE" + std::string(kMegabyte + 1, '\0');
    EXPECT_EQ(ParseLauncherSettings(utf16Nuls, kExeFolder).State, 0);
}

TEST(BadInput, RandomBytesInEveryEncoding) {
    // A fixed seed, so that a failure can be repeated.
    std::mt19937_64 random(20261221);
    for (const std::string mark : {"", "\xFF\xFE", "\xFE\xFF", "\xEF\xBB\xBF"}) {
        SCOPED_TRACE(testing::PrintToString(mark));
        std::string file(mark.size() + kMegabyte, '\0');
        std::copy(mark.begin(), mark.end(), file.begin());
        // The body is a multiple of eight bytes whatever the length of the mark, so the loop fills
        // it to the end.
        for (std::size_t i = mark.size(); i + sizeof(uint64_t) <= file.size(); i += sizeof(uint64_t)) {
            const uint64_t bits = random();
            std::memcpy(file.data() + i, &bits, sizeof bits);
        }
        const LauncherSettings settings = ParseLauncherSettings(file, kExeFolder);
        // Random bytes may happen to form any text, so only the length limit can be asserted.
        EXPECT_LE(settings.Page.size(), kMaxSettingTextLength);
        EXPECT_LE(settings.Icon.size(), kMaxSettingTextLength);
    }
}

}  // namespace
