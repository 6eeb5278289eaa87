/*
 * Runs ReadLauncherSettings against an in-memory file system and checks the settings that come
 * back and, in most tests, the calls made to get them. Each test builds its own FakeFiles, because
 * the call log grows for the life of the object. The expected path is FileExists first, then
 * ReadFileBytes, with DecodeAnsi used for bytes that are not UTF-8. Where nothing can be read,
 * ExpectDefaults holds the values that must come back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "launcher/settings/launcher_settings.h"

namespace {

constexpr wchar_t kExeFolder[] = L"C:\\Courses\\Intro\\";
constexpr wchar_t kSettingsPath[] = L"C:\\Courses\\Intro\\loader.ini";

// A file system of a few paths, recording what the reader asks.
class FakeFiles : public SettingsFileAccess {
public:
    std::map<std::wstring, std::optional<std::string>> files;  // nothing: cannot be read
    std::set<std::wstring> folders;
    bool throwOnRead = false;
    // Mutable because the interface's methods are const and still have to log.
    mutable std::vector<std::wstring> calls;

    // An entry that holds nothing still counts as existing, which sets up a file that is there but
    // unreadable. A path also listed in folders is denied.
    bool FileExists(const std::wstring& path) const override {
        calls.push_back(L"FileExists " + path);
        return files.count(path) != 0 && folders.count(path) == 0;
    }
    std::optional<std::string> ReadFileBytes(const std::wstring& path) const override {
        calls.push_back(L"ReadFileBytes " + path);
        if (throwOnRead) throw std::bad_alloc();
        const auto found = files.find(path);
        return found == files.end() ? std::nullopt : found->second;
    }
    std::wstring DecodeAnsi(std::string_view bytes) const override {
        calls.push_back(L"DecodeAnsi");
        // A code page of its own, so the test sees that this decoder was used.
        std::wstring text;
        for (const char c : bytes) text.push_back(c == '\xE9' ? L'\u0419' : static_cast<wchar_t>(c));
        return text;
    }
};

void ExpectDefaults(const LauncherSettings& s) {
    EXPECT_EQ(s.State, 0);
    EXPECT_EQ(s.Page, L"C:\\Courses\\Intro\\player.html");
    EXPECT_EQ(s.Icon, L"");
    EXPECT_EQ(s.ClientWidth, 980);
    EXPECT_EQ(s.ClientHeight, 640);
    EXPECT_EQ(s.WindowStyle, 2);
}

TEST(ReadLauncherSettings, NoFileGivesTheDefaults) {
    FakeFiles fs;
    ExpectDefaults(ReadLauncherSettings(kExeFolder, fs));
    EXPECT_EQ(fs.calls, std::vector<std::wstring>{std::wstring(L"FileExists ") + kSettingsPath});
}

TEST(ReadLauncherSettings, FolderOfThatNameGivesTheDefaults) {
    FakeFiles fs;
    // State=1 would show in the result if the reader took this path for a file, as the default is
    // 0.
    fs.files[kSettingsPath] = "[Project]\r\nState=1\r\n";
    fs.folders.insert(kSettingsPath);
    ExpectDefaults(ReadLauncherSettings(kExeFolder, fs));
    EXPECT_EQ(fs.calls, std::vector<std::wstring>{std::wstring(L"FileExists ") + kSettingsPath});
}

TEST(ReadLauncherSettings, FileThatCannotBeReadGivesTheDefaults) {
    FakeFiles fs;
    fs.files[kSettingsPath] = std::nullopt;
    ExpectDefaults(ReadLauncherSettings(kExeFolder, fs));
    const std::vector<std::wstring> expected = {std::wstring(L"FileExists ") + kSettingsPath,
                                                std::wstring(L"ReadFileBytes ") + kSettingsPath};
    EXPECT_EQ(fs.calls, expected);
}

TEST(ReadLauncherSettings, FileTooBigToHoldGivesTheDefaults) {
    FakeFiles fs;
    fs.files[kSettingsPath] = "[Project]\r\nState=1\r\n";
    // The reader has to turn the exception into defaults itself; nothing in the test catches it.
    fs.throwOnRead = true;
    ExpectDefaults(ReadLauncherSettings(kExeFolder, fs));
}

TEST(ReadLauncherSettings, ReadsTheFileBesideTheExecutable) {
    FakeFiles fs;
    // A decoy one folder down: State staying 0 shows that it was not read.
    fs.files[L"C:\\Courses\\Intro\\player\\loader.ini"] = "[Project]\r\nState=1\r\n";
    fs.files[kSettingsPath] = "[Project]\r\nPage=start.html\r\nClientHeight=700\r\n";
    const LauncherSettings s = ReadLauncherSettings(kExeFolder, fs);
    EXPECT_EQ(s.State, 0);
    EXPECT_EQ(s.Page, L"start.html");
    EXPECT_EQ(s.ClientHeight, 700);
    EXPECT_EQ(std::count(fs.calls.begin(), fs.calls.end(), L"DecodeAnsi"), 0);
}

TEST(ReadLauncherSettings, TextThatIsNotUtf8GoesThroughTheAnsiCodePage) {
    FakeFiles fs;
    // E9 opens a three-byte UTF-8 sequence, but the full stop after it is no continuation byte, so
    // the text is not UTF-8. The fake turns E9 into U+0419, where code page 1252 would give
    // U+00E9.
    fs.files[kSettingsPath] = "[Project]\r\nIcon=\xE9.ico\r\n";
    EXPECT_EQ(ReadLauncherSettings(kExeFolder, fs).Icon, L"\u0419.ico");
    EXPECT_EQ(fs.calls.back(), L"DecodeAnsi");
}

}  // namespace
