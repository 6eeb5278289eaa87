#include "launcher/settings/start_page.h"

namespace {

// A forward slash is no folder separator here: sub/start.html is still joined.
constexpr wchar_t kFolderOrDriveMarks[] = L"\\:";

}  // namespace

std::wstring ResolveStartPage(const std::wstring& Page, const std::wstring& ExeFolder) {
    if (Page.find_first_of(kFolderOrDriveMarks) != std::wstring::npos) return Page;
    return ExeFolder + Page;
}
