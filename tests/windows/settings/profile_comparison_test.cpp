#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "launcher/settings/ini_reader.h"
#include "launcher/settings/launcher_settings.h"
#include "launcher/win32/win32_file_access.h"
#include "temp_folder.h"

// Our reader against the system's own, GetPrivateProfileStringW, on every file of the
// corpus: every section the system lists, every key it holds there, the six settings
// keys, each also in upper case.
//
// Where we differ on purpose (kDeliberateDifferences below):
// - A file without a byte-order mark that is valid UTF-8 is read as UTF-8; the system
//   reads every file without a mark in the ANSI code page. Pure ASCII reads the same.
// - Not in the corpus: a file with a UTF-8 mark and broken sequences; we put one
//   U+FFFD per maximal broken part (Unicode's advice), the system may count fewer.
namespace {

constexpr DWORD kLargeBuffer = 1 << 20;
constexpr DWORD kSettingsBuffer = kMaxSettingTextLength + 1;
constexpr wchar_t kMissing[] = L"\x01<missing>\x01";
constexpr wchar_t kLinuxRootDrive[] = L"Z:";  // how a Windows program under Wine sees /

const wchar_t* const kSixKeys[] = {kStateKey, kPageKey, kIconKey, kClientWidthKey, kClientHeightKey, kWindowStyleKey};

struct Difference {
    std::wstring file;
    std::wstring section;
    std::wstring key;
    std::wstring ours;
};

const Difference kDeliberateDifferences[] = {
    {L"utf8_no_bom.ini", L"Project", L"Page", L"caf\u00e9.html"},
};

std::wstring Widen(const char* narrow) {
    std::wstring wide;
    for (const char* p = narrow; *p; ++p) wide.push_back(*p == '/' ? L'\\' : static_cast<wchar_t>(*p));
    return wide;
}

std::wstring CorpusFolder() { return kLinuxRootDrive + Widen(SETTINGS_CORPUS_DIR) + L"\\"; }

std::vector<std::wstring> CorpusFiles() {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((CorpusFolder() + L"*.ini").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// A list of NUL-terminated strings that ends with an empty one.
std::vector<std::wstring> SplitList(const std::vector<wchar_t>& buffer, DWORD length) {
    std::vector<std::wstring> items;
    for (DWORD i = 0; i < length && buffer[i] != L'\0';) {
        const std::wstring item(&buffer[i]);
        items.push_back(item);
        i += static_cast<DWORD>(item.size()) + 1;
    }
    return items;
}

std::vector<std::wstring> SystemSections(const std::wstring& path) {
    std::vector<wchar_t> buffer(kLargeBuffer);
    const DWORD length = GetPrivateProfileSectionNamesW(buffer.data(), kLargeBuffer, path.c_str());
    return SplitList(buffer, length);
}

// The names in the section's key=value lines (and in its lines without '=').
std::vector<std::wstring> SystemKeys(const std::wstring& path, const std::wstring& section) {
    std::vector<wchar_t> buffer(kLargeBuffer);
    const DWORD length = GetPrivateProfileSectionW(section.c_str(), buffer.data(), kLargeBuffer, path.c_str());
    std::vector<std::wstring> keys;
    for (const std::wstring& line : SplitList(buffer, length)) keys.push_back(line.substr(0, line.find(L'=')));
    return keys;
}

std::optional<std::wstring> SystemValue(const std::wstring& path, const std::wstring& section,
                                        const std::wstring& key) {
    std::vector<wchar_t> buffer(kLargeBuffer);
    const DWORD length =
        GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissing, buffer.data(), kLargeBuffer, path.c_str());
    const std::wstring value(buffer.data(), length);
    if (value == kMissing) return std::nullopt;
    return value;
}

std::wstring AsciiUpper(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - (L'a' - L'A'));
    }
    return text;
}

std::wstring Show(const std::wstring& text) {
    constexpr std::size_t kShown = 60;
    std::wstring shown = text.substr(0, kShown);
    if (text.size() > kShown) shown += L"... (" + std::to_wstring(text.size()) + L")";
    return shown;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow;
    for (const wchar_t c : Show(text)) narrow.push_back(c >= 32 && c < 127 ? static_cast<char>(c) : '?');
    return narrow;
}

const Difference* DeliberateDifference(const std::wstring& file, const std::wstring& section,
                                       const std::wstring& key) {
    for (const Difference& d : kDeliberateDifferences) {
        if (d.file == file && AsciiUpper(d.section) == AsciiUpper(section) && AsciiUpper(d.key) == AsciiUpper(key)) {
            return &d;
        }
    }
    return nullptr;
}

TEST(ProfileComparison, CorpusIsThere) { EXPECT_GE(CorpusFiles().size(), 30u) << Narrow(CorpusFolder()); }

TEST(ProfileComparison, EveryKeyAsTheSystemReadsIt) {
    const Win32FileAccess files;
    int compared = 0;
    for (const std::wstring& name : CorpusFiles()) {
        SCOPED_TRACE(Narrow(name));
        const std::wstring path = CorpusFolder() + name;
        const std::optional<std::string> bytes = files.ReadFileBytes(path);
        ASSERT_TRUE(bytes);
        const std::wstring text =
            DecodeIniText(*bytes, [&files](std::string_view ansi) { return files.DecodeAnsi(ansi); });

        std::vector<std::wstring> sections = SystemSections(path);
        sections.push_back(kSettingsSection);
        std::set<std::pair<std::wstring, std::wstring>> asked;
        for (const std::wstring& section : sections) {
            std::vector<std::wstring> keys = SystemKeys(path, section);
            keys.insert(keys.end(), std::begin(kSixKeys), std::end(kSixKeys));
            for (const std::wstring& key : keys) {
                for (const std::wstring& spelled : {key, AsciiUpper(key)}) {
                    for (const std::wstring& inSection : {section, AsciiUpper(section)}) {
                        if (!asked.insert({inSection, spelled}).second) continue;
                        SCOPED_TRACE("[" + Narrow(inSection) + "] " + Narrow(spelled));
                        const std::optional<std::wstring> ours = ReadIniValue(text, inSection, spelled);
                        const std::optional<std::wstring> system = SystemValue(path, inSection, spelled);
                        if (const Difference* d = DeliberateDifference(name, inSection, spelled)) {
                            EXPECT_EQ(ours, d->ours);
                            EXPECT_NE(ours, system);
                        } else {
                            EXPECT_EQ(ours, system) << "ours " << Narrow(ours.value_or(L"<missing>"))
                                                    << ", system's " << Narrow(system.value_or(L"<missing>"));
                        }
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 500);
}

// The whole way, file access included, against TIniFile's reads: GetPrivateProfileStringW
// with the setting's default and a 2048-unit buffer, integers converted from the text.
TEST(ProfileComparison, LauncherSettingsAsTheSystemReadsThem) {
    const Win32FileAccess files;
    TempFolder temp(L"settings-corpus");
    for (const std::wstring& name : CorpusFiles()) {
        SCOPED_TRACE(Narrow(name));
        const std::wstring corpusPath = CorpusFolder() + name;
        // A folder of its own for each file: the system caches a file by name and time.
        const std::wstring ExeFolder = temp.MakeFolder(name) + L"\\";
        temp.MakeFile(name + L"\\" + kSettingsFileName, *files.ReadFileBytes(corpusPath));

        auto text = [&](const wchar_t* key, const std::wstring& fallback) {
            wchar_t buffer[kSettingsBuffer] = {};
            const DWORD length = GetPrivateProfileStringW(kSettingsSection, key, fallback.c_str(), buffer,
                                                          kSettingsBuffer, corpusPath.c_str());
            return std::wstring(buffer, length);
        };
        auto integer = [&](const wchar_t* key, int32_t fallback) {
            int32_t value = fallback;
            TryParseIniInteger(text(key, L""), value);
            return value;
        };
        const LauncherSettings ours = ReadLauncherSettings(ExeFolder, files);
        EXPECT_EQ(ours.State, integer(kStateKey, kDefaultState));
        EXPECT_EQ(ours.Icon, text(kIconKey, kDefaultIcon));
        EXPECT_EQ(ours.ClientWidth, integer(kClientWidthKey, kDefaultClientWidth));
        EXPECT_EQ(ours.ClientHeight, integer(kClientHeightKey, kDefaultClientHeight));
        EXPECT_EQ(ours.WindowStyle, integer(kWindowStyleKey, kDefaultWindowStyle));
        if (!DeliberateDifference(name, kSettingsSection, kPageKey)) {
            EXPECT_EQ(ours.Page, text(kPageKey, ExeFolder + kDefaultPageName));
        }
    }
}

}  // namespace
