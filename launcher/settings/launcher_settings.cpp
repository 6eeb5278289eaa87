/*
 * Turns the bytes of the settings file into a LauncherSettings in which each field has a value.
 * The defaults are filled in first, the text is decoded and searched once for all six keys, and an
 * answer then replaces its default if it is present and, for a number, if it converts.
 * ReadLauncherSettings puts the file access in front of this and falls back to the same defaults.
 */
#include "launcher/settings/launcher_settings.h"

#include <array>
#include <new>
#include <optional>
#include <vector>

#include "launcher/settings/ini_reader.h"
#include "launcher/settings/windows_1252.h"

namespace {

constexpr wchar_t kLastBmpUnit = 0xFFFF;

// Read in this order, each with its own default.
enum KeyIndex { kState, kPage, kIcon, kClientWidth, kClientHeight, kWindowStyle, kKeyCount };
// Must keep the order of KeyIndex, because the values come back in this order and are picked by
// those indexes.
constexpr std::array<std::wstring_view, kKeyCount> kKeys = {
    kStateKey, kPageKey, kIconKey, kClientWidthKey, kClientHeightKey, kWindowStyleKey};

std::wstring TextOr(std::optional<std::wstring>& value, const std::wstring& fallback) {
    // A key present with empty text counts as given, so `Page=` yields an empty page and not the
    // default. The text is moved out, so each value can be taken once.
    return value ? CutToSettingLength(std::move(*value)) : fallback;
}

// A missing key reads as empty text, which does not convert either.
int32_t IntegerOr(const std::optional<std::wstring>& value, int32_t fallback) {
    int32_t result = fallback;
    // The returned flag is not needed: a failed conversion leaves `result` at the fallback, so
    // `ClientWidth=wide` gives 980. The cut comes first, so only the kept part has to convert.
    if (value) TryParseIniInteger(CutToSettingLength(*value), result);
    return result;
}

}  // namespace

std::wstring CutToSettingLength(std::wstring text) {
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        if (text.size() > kMaxSettingTextLength) text.resize(kMaxSettingTextLength);
    } else {
        std::size_t units = 0;
        std::size_t kept = 0;
        for (; kept < text.size(); ++kept) {
            // Counts what the character would take in UTF-16. After 2046 one-unit characters, a
            // two-unit one brings the count to 2048, over 2047, and the loop stops with 2046 kept.
            units += static_cast<char32_t>(text[kept]) > kLastBmpUnit ? std::size_t{2} : std::size_t{1};
            if (units > kMaxSettingTextLength) break;
        }
        text.resize(kept);
    }
    return text;
}

LauncherSettings DefaultLauncherSettings(const std::wstring& ExeFolder) {
    // The names are joined as they stand, so ExeFolder must bring its own trailing separator.
    return LauncherSettings{kDefaultState,        ExeFolder + kDefaultPageName, kDefaultIcon,
                            kDefaultClientWidth, kDefaultClientHeight,         kDefaultWindowStyle};
}

LauncherSettings ParseLauncherSettings(std::string_view fileBytes, const std::wstring& ExeFolder,
                                       const AnsiDecoder& decodeAnsi) {
    LauncherSettings settings = DefaultLauncherSettings(ExeFolder);
    if (fileBytes.empty()) return settings;

    const std::wstring text = DecodeIniText(fileBytes, decodeAnsi);
    std::vector<std::optional<std::wstring>> values = ReadIniValues(text, kSettingsSection, kKeys);
    // Each field still holds its default here and serves as its own fallback.
    settings.State = IntegerOr(values[kState], settings.State);
    settings.Page = TextOr(values[kPage], settings.Page);
    settings.Icon = TextOr(values[kIcon], settings.Icon);
    settings.ClientWidth = IntegerOr(values[kClientWidth], settings.ClientWidth);
    settings.ClientHeight = IntegerOr(values[kClientHeight], settings.ClientHeight);
    settings.WindowStyle = IntegerOr(values[kWindowStyle], settings.WindowStyle);
    return settings;
}

LauncherSettings ParseLauncherSettings(std::string_view fileBytes, const std::wstring& ExeFolder) {
    return ParseLauncherSettings(fileBytes, ExeFolder, DecodeWindows1252);
}

LauncherSettings ReadLauncherSettings(const std::wstring& ExeFolder, const SettingsFileAccess& files) {
    const std::wstring path = ExeFolder + kSettingsFileName;
    // Reading, decoding and parsing all sit inside the try, since each may need memory in
    // proportion to the file.
    try {
        if (!files.FileExists(path)) return DefaultLauncherSettings(ExeFolder);
        const std::optional<std::string> bytes = files.ReadFileBytes(path);
        if (!bytes) return DefaultLauncherSettings(ExeFolder);
        return ParseLauncherSettings(
            *bytes, ExeFolder, [&files](std::string_view ansi) { return files.DecodeAnsi(ansi); });
    } catch (const std::bad_alloc&) {
        // A file too big to hold reads like one that cannot be read.
        return DefaultLauncherSettings(ExeFolder);
    }
}
