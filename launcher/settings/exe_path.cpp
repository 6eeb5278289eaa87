#include "launcher/settings/exe_path.h"

namespace {

constexpr wchar_t kPathDelimiters[] = L"\\:";

std::wstring_view::size_type FolderLength(std::wstring_view exePath) {
    const auto last = exePath.find_last_of(kPathDelimiters);
    return last == std::wstring_view::npos ? 0 : last + 1;
}

}  // namespace

std::wstring ExeFolderOf(std::wstring_view exePath) {
    return std::wstring(exePath.substr(0, FolderLength(exePath)));
}

std::wstring ExeFileNameOf(std::wstring_view exePath) {
    return std::wstring(exePath.substr(FolderLength(exePath)));
}
