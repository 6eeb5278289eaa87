/*
 * Tries Win32FileAccess on real files in a temporary folder, first method by method and then
 * through ReadLauncherSettings. The fixture is built anew for each test, so files made by one are
 * not seen by another. Paths that cannot be read must come back as nothing, which is kept apart
 * from an empty file's empty string.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "launcher/settings/launcher_settings.h"
#include "launcher/win32/win32_file_access.h"
#include "temp_folder.h"

namespace {

using namespace std::string_literals;

constexpr UINT kWesternCodePage = 1252;

class Win32FileAccessTest : public testing::Test {
protected:
    TempFolder temp{L"settings-files"};
    Win32FileAccess files;
};

TEST_F(Win32FileAccessTest, FileExistsForFilesOnly) {
    const std::wstring file = temp.MakeFile(L"loader.ini", "[Project]\r\n");
    const std::wstring folder = temp.MakeFolder(L"sub");
    // The last character lies beyond U+FFFF and takes two UTF-16 units, and the name as a whole
    // fits no single-byte code page, so the path has to stay wide all the way.
    const std::wstring unicode = temp.MakeFile(L"Kurs \u00e9 \u65e5\u672c \U0001F600.ini", "");
    EXPECT_TRUE(files.FileExists(file));
    EXPECT_TRUE(files.FileExists(unicode));
    EXPECT_FALSE(files.FileExists(folder));
    EXPECT_FALSE(files.FileExists(folder + L"\\"));
    EXPECT_FALSE(files.FileExists(temp.Path() + L"missing.ini"));
    EXPECT_FALSE(files.FileExists(temp.Path() + L"missing\\loader.ini"));
    EXPECT_FALSE(files.FileExists(L""));
}

TEST_F(Win32FileAccessTest, ReadsEveryByte) {
    // The s suffix keeps the embedded NULs; a plain literal would end at the first one.
    std::string bytes = "\xFF\xFE[\0P\0]\0\r\n"s;
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(files.ReadFileBytes(temp.MakeFile(L"binary.ini", bytes)), bytes);
    EXPECT_EQ(files.ReadFileBytes(temp.MakeFile(L"empty.ini", "")), std::string());

    // Beyond one read's chunk.
    std::string large(300 * 1024 + 7, 'x');
    // Every 4096th byte carries its block number, 0 to 75, and none of these equals 'x' (120). A
    // block lost, repeated or swapped between reads therefore changes the result.
    for (std::size_t i = 0; i < large.size(); i += 4096) large[i] = static_cast<char>(i / 4096);
    EXPECT_EQ(files.ReadFileBytes(temp.MakeFile(L"large.ini", large)), large);
}

TEST_F(Win32FileAccessTest, NothingForWhatCannotBeRead) {
    EXPECT_EQ(files.ReadFileBytes(temp.Path() + L"missing.ini"), std::nullopt);
    EXPECT_EQ(files.ReadFileBytes(temp.MakeFolder(L"folder.ini")), std::nullopt);

    // Held open by someone who shares nothing.
    const std::wstring locked = temp.MakeFile(L"locked.ini", "[Project]\r\nState=1\r\n");
    // Share mode 0 makes other opens fail until the handle is closed. It also has to be closed
    // before the fixture goes, or the file could not be deleted.
    const HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(files.ReadFileBytes(locked), std::nullopt);
    CloseHandle(holder);
}

TEST_F(Win32FileAccessTest, DecodesTheAnsiCodePage) {
    EXPECT_EQ(files.DecodeAnsi(""), L"");
    EXPECT_EQ(files.DecodeAnsi("[Project]\r\nState=1\0x"s), L"[Project]\r\nState=1\0x"s);
    // The expected text holds only where the system's ANSI code page is 1252. There 80 is the euro
    // sign, and the unassigned 81 passes through as U+0081.
    if (GetACP() == kWesternCodePage) {
        EXPECT_EQ(files.DecodeAnsi("\x80\xE9\x81"), L"\u20ac\u00e9\u0081");
    }
}

TEST_F(Win32FileAccessTest, ReadLauncherSettingsFromARealFolder) {
    const std::wstring ExeFolder = temp.MakeFolder(L"Kurs \u00e9 \u65e5\u672c") + L"\\";
    // One file covers several rules: a UTF-8 mark, section and key in lower case, a page in UTF-8
    // (E6 97 A5 is U+65E5) and a hexadecimal number with $. ClientWidth is left out and must keep
    // its default.
    temp.MakeFile(L"Kurs \u00e9 \u65e5\u672c\\loader.ini",
                  "\xEF\xBB\xBF[project]\r\nstate=1\r\nPage=\xE6\x97\xA5.html\r\nWindowStyle=$5\r\n");
    const LauncherSettings settings = ReadLauncherSettings(ExeFolder, files);
    EXPECT_EQ(settings.State, 1);
    EXPECT_EQ(settings.Page, L"\u65e5.html");
    EXPECT_EQ(settings.WindowStyle, 5);
    EXPECT_EQ(settings.ClientWidth, kDefaultClientWidth);
}

TEST_F(Win32FileAccessTest, LoaderIniAsAFolderGivesTheDefaults) {
    const std::wstring ExeFolder = temp.MakeFolder(L"course") + L"\\";
    temp.MakeFolder(L"course\\loader.ini");
    const LauncherSettings settings = ReadLauncherSettings(ExeFolder, files);
    EXPECT_EQ(settings.Page, ExeFolder + kDefaultPageName);
    EXPECT_EQ(settings.State, kDefaultState);
}

}  // namespace
