// Any bytes as a loader.ini, and as the text of an integer value: no crash, no
// undefined behaviour, and the results keep their bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/settings/ini_reader.h"
#include "launcher/settings/launcher_settings.h"

namespace {

const std::wstring kExeFolder = L"C:\\Courses\\Intro\\";

void Check(bool condition) {
    if (!condition) std::abort();
}

void FuzzSettings(std::string_view bytes) {
    const LauncherSettings settings = ParseLauncherSettings(bytes, kExeFolder);
    Check(settings.Page.size() <= kMaxSettingTextLength || settings.Page == kExeFolder + kDefaultPageName);
    Check(settings.Icon.size() <= kMaxSettingTextLength);
    // Every decision taken from the values is defined for every value.
    (void)FrameForWindowStyle(settings.WindowStyle);
    (void)ResolveStartPage(settings.Page, kExeFolder);
}

// Each byte as one character, so the signs, prefixes and digits turn up often.
void FuzzInteger(std::string_view bytes) {
    const std::wstring text(bytes.begin(), bytes.end());
    int32_t value = 0;
    if (!TryParseIniInteger(text, value)) return;
    // What converted comes back the same from its decimal form.
    int32_t again = ~value;
    Check(TryParseIniInteger(std::to_wstring(value), again));
    Check(again == value);
}

// The first line names the section and the key to look for in the rest.
void FuzzLookup(std::string_view bytes) {
    const std::size_t lineEnd = bytes.find('\n');
    if (lineEnd == std::string_view::npos) return;
    const std::string_view names = bytes.substr(0, lineEnd);
    const std::size_t split = names.find('=');
    if (split == std::string_view::npos) return;
    const std::wstring section(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(split));
    const std::wstring key(names.begin() + static_cast<std::ptrdiff_t>(split) + 1, names.end());
    const std::string_view rest = bytes.substr(lineEnd + 1);
    const std::wstring text = DecodeIniText(rest, [](std::string_view ansi) { return std::wstring(ansi.begin(), ansi.end()); });
    const auto value = ReadIniValue(text, section, key);
    if (value) Check(value->size() <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzSettings(bytes);
    FuzzInteger(bytes);
    FuzzLookup(bytes);
    return 0;
}
