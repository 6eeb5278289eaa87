#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/settings/exe_path.h"
#include "launcher/settings/form_border_style.h"
#include "launcher/settings/ini_integer.h"
#include "launcher/settings/ini_text.h"
#include "launcher/settings/settings_file_access.h"
#include "launcher/settings/start_page.h"
#include "launcher/settings/start_state.h"
#include "launcher/settings/window_frame.h"

// The six settings of loader.ini, each named after its key.
struct LauncherSettings {
    int32_t State;
    std::wstring Page;
    std::wstring Icon;
    int32_t ClientWidth;
    int32_t ClientHeight;
    int32_t WindowStyle;
};

inline constexpr wchar_t kSettingsFileName[] = L"loader.ini";
inline constexpr wchar_t kSettingsSection[] = L"Project";
inline constexpr wchar_t kDefaultPageName[] = L"player.html";

inline constexpr wchar_t kStateKey[] = L"State";
inline constexpr wchar_t kPageKey[] = L"Page";
inline constexpr wchar_t kIconKey[] = L"Icon";
inline constexpr wchar_t kClientWidthKey[] = L"ClientWidth";
inline constexpr wchar_t kClientHeightKey[] = L"ClientHeight";
inline constexpr wchar_t kWindowStyleKey[] = L"WindowStyle";

inline constexpr int32_t kDefaultState = 0;
inline constexpr wchar_t kDefaultIcon[] = L"";
inline constexpr int32_t kDefaultClientWidth = 980;
inline constexpr int32_t kDefaultClientHeight = 640;
inline constexpr int32_t kDefaultWindowStyle = 2;

// A text value is read into a buffer of 2048 UTF-16 units, the last one for the NUL.
inline constexpr std::size_t kMaxSettingTextLength = 2047;

// The settings a folder without loader.ini runs on.
LauncherSettings DefaultLauncherSettings(const std::wstring& ExeFolder);

// The settings in the bytes of a loader.ini; text that is neither UTF-16 nor valid
// UTF-8 is decoded by `decodeAnsi`. Any bytes give values or defaults.
LauncherSettings ParseLauncherSettings(std::string_view fileBytes, const std::wstring& ExeFolder,
                                       const AnsiDecoder& decodeAnsi);

// The same, taking text that is not UTF-8 as Windows-1252.
LauncherSettings ParseLauncherSettings(std::string_view fileBytes, const std::wstring& ExeFolder);

// The settings in ExeFolder's loader.ini: defaults without the file, for a folder of
// that name and when the file cannot be read. Never fails.
LauncherSettings ReadLauncherSettings(const std::wstring& ExeFolder, const SettingsFileAccess& files);

// The first 2047 UTF-16 units of a value; where wchar_t is wider, a character that
// would not fit whole is left out.
std::wstring CutToSettingLength(std::wstring text);
