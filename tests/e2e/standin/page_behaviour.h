#pragma once

#include <string>

#include <windows.h>

namespace standin {

enum class Completion { Posted, Early, Never };
enum class DocumentKind { Titled, None, Untitled };

// What the stand-in does for one navigation, read from the page it is sent to.
// A page asks for it in one comment anywhere in the file, e.g.
//   <!-- standin: frames=2 busy-ms=300 close-after-ms=200 close-child=yes -->
// Keys: frames=N, busy-ms=N, close-after-ms=N, close-child=yes|no, refuse=HRESULT,
// document=none|untitled, complete=early|never, and for the navigation that leaves
// the page: leave-refuse=HRESULT, leave-complete=early|never.
struct PageBehaviour {
    std::wstring url;
    bool found = false;
    std::wstring title;
    int frames = 0;
    int busyMs = 0;
    int closeAfterMs = -1;  // negative: the page never closes itself
    bool closeIsChild = false;
    HRESULT refuse = S_OK;
    DocumentKind document = DocumentKind::Titled;
    Completion completion = Completion::Posted;
    HRESULT leaveRefuse = S_OK;
    Completion leaveCompletion = Completion::Posted;
};

inline constexpr wchar_t kBlankPage[] = L"about:blank";

PageBehaviour ReadPageBehaviour(const std::wstring& url);

// The file a URL or path names; empty for about:blank and non-file URLs.
std::wstring PagePath(const std::wstring& url);

// Takes the title and the directive comment from page text (UTF-8).
void ParsePage(const std::string& text, PageBehaviour& behaviour);

}  // namespace standin
