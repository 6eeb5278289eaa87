/*
 * Turns a URL into the settings for one navigation. ReadPageBehaviour maps the URL to a file path,
 * loads the file and hands its text to ParsePage, which overwrites the defaults with the page's
 * title and directive values. A page that cannot be read keeps the defaults, with found left false
 * and a fixed title. The blank page counts as found without any file access.
 */
#include "page_behaviour.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "standin_log.h"

namespace standin {
namespace {

// Matched exactly, including case and the single space, unlike the title tag.
constexpr char kDirective[] = "<!-- standin:";
constexpr char kCommentEnd[] = "-->";
constexpr DWORD kMaxPageBytes = 4 * 1024 * 1024;
constexpr wchar_t kFileScheme[] = L"file:";
constexpr wchar_t kMissingTitle[] = L"standin: no such page";

std::string Lower(std::string text) {
    // Taking unsigned char matters because tolower is undefined for negative values, which UTF-8
    // bytes above 0x7F would be as plain char. The change is byte for byte, so offsets in the
    // result also fit the original.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::wstring FromUtf8(const std::string& text) {
    if (text.empty()) return {};
    // The first call measures and the second fills. The length is passed explicitly, so no
    // terminator is counted, and empty text returns earlier because the API rejects a zero length.
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

Completion ParseCompletion(const std::string& value) {
    if (value == "early") return Completion::Early;
    if (value == "never") return Completion::Never;
    return Completion::Posted;
}

HRESULT ParseHresult(const std::string& value) {
    // Base 0 accepts both hex such as 0x80004005 and decimal. Parsing as unsigned keeps failure
    // codes, which have the top bit set, from being clamped to the signed maximum. Text that is
    // not a number gives 0, which is S_OK.
    return static_cast<HRESULT>(std::strtoul(value.c_str(), nullptr, 0));
}

// Keys arrive in lower case but values are compared as written, so "close-child=Yes" means no.
// Numbers that do not parse become 0, and a document value other than none or untitled selects
// Titled. An unknown key is logged and skipped.
void ApplyDirective(const std::string& key, const std::string& value, PageBehaviour& behaviour) {
    if (key == "frames") behaviour.frames = std::atoi(value.c_str());
    else if (key == "busy-ms") behaviour.busyMs = std::atoi(value.c_str());
    else if (key == "close-after-ms") behaviour.closeAfterMs = std::atoi(value.c_str());
    else if (key == "close-child") behaviour.closeIsChild = value == "yes";
    else if (key == "refuse") behaviour.refuse = ParseHresult(value);
    else if (key == "document") behaviour.document = value == "none" ? DocumentKind::None
                                                   : value == "untitled" ? DocumentKind::Untitled
                                                                         : DocumentKind::Titled;
    else if (key == "complete") behaviour.completion = ParseCompletion(value);
    else if (key == "leave-refuse") behaviour.leaveRefuse = ParseHresult(value);
    else if (key == "leave-complete") behaviour.leaveCompletion = ParseCompletion(value);
    else Log("PageDirectiveUnknown key=%s", key.c_str());
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
    // Sharing write access lets a page be read while another program still has it open for
    // writing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(file, nullptr);
    bool ok = size != INVALID_FILE_SIZE && size <= kMaxPageBytes;
    if (ok) {
        bytes.resize(size);
        DWORD read = 0;
        // An empty file is a valid page and needs no read. A short read counts as failure, so a
        // partly loaded page is not parsed.
        ok = size == 0 || (ReadFile(file, bytes.data(), size, &read, nullptr) && read == size);
    }
    CloseHandle(file);
    return ok;
}

}  // namespace

void ParsePage(const std::string& text, PageBehaviour& behaviour) {
    const std::string lower = Lower(text);
    size_t open = lower.find("<title");
    if (open != std::string::npos) {
        size_t start = lower.find('>', open);
        size_t end = start == std::string::npos ? start : lower.find("</title", start);
        // Positions come from the lowered copy but the text is cut from the original, which keeps
        // its case. For "<title> Home </TITLE>", start is 6 and end is 13, so six characters from
        // 7 are taken and trimmed to "Home". If either tag is missing, the title stays as it was.
        if (end != std::string::npos) behaviour.title = FromUtf8(Trim(text.substr(start + 1, end - start - 1)));
    }
    size_t directive = text.find(kDirective);
    if (directive == std::string::npos) return;
    // sizeof includes the terminating null, hence the minus one.
    size_t from = directive + sizeof kDirective - 1;
    size_t end = text.find(kCommentEnd, from);
    // Without a closing mark, the rest of the file is read as directive words.
    std::string body = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    size_t at = 0;
    while (at < body.size()) {
        size_t wordStart = body.find_first_not_of(" \t\r\n", at);
        if (wordStart == std::string::npos) break;
        size_t wordEnd = body.find_first_of(" \t\r\n", wordStart);
        std::string word = body.substr(wordStart, wordEnd == std::string::npos ? std::string::npos : wordEnd - wordStart);
        size_t equals = word.find('=');
        // "frames=2" splits at 6 into "frames" and "2". A word without an equals sign becomes a
        // key with an empty value. Words apply from left to right, so a repeated key takes its
        // last value.
        ApplyDirective(Lower(word.substr(0, equals)), equals == std::string::npos ? "" : word.substr(equals + 1),
                       behaviour);
        at = wordEnd == std::string::npos ? body.size() : wordEnd;
    }
}

std::wstring PagePath(const std::wstring& url) {
    if (_wcsicmp(url.c_str(), kBlankPage) == 0) return {};
    std::wstring path = url;
    if (_wcsnicmp(path.c_str(), kFileScheme, wcslen(kFileScheme)) == 0) {
        path.erase(0, wcslen(kFileScheme));
        size_t slashes = path.find_first_not_of(L"/\\");
        // file:///C:/x and file://C:/x name a drive path; file://server/share a UNC path.
        bool drive = slashes != std::wstring::npos && slashes + 1 < path.size() && path[slashes + 1] == L':';
        // After the scheme is cut, "///C:/x" has its first other character at 3 and a colon at 4,
        // so three slashes go and "C:/x" remains. "//server/share" has it at 2, so nothing goes
        // and the two leading slashes of a UNC path survive. If only slashes follow the scheme,
        // the whole path is erased.
        path.erase(0, drive ? slashes : (slashes >= 2 ? slashes - 2 : 0));
        std::wstring decoded;
        for (size_t i = 0; i < path.size(); ++i) {
            // Both digits must lie inside the string and be valid hex, or the percent sign is
            // copied as it stands. "%20" gives 2 * 16 + 0 = 32, a space.
            if (path[i] == L'%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 && HexDigit(path[i + 2]) >= 0) {
                decoded += static_cast<wchar_t>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
                i += 2;
            } else {
                decoded += path[i];
            }
        }
        path = decoded;
        std::replace(path.begin(), path.end(), L'/', L'\\');
    } else if (path.find(L"://") != std::wstring::npos) {
        // Another scheme yields an empty path, which ReadPageBehaviour treats as a page not found.
        // A plain path without a scheme falls through unchanged, with no percent decoding.
        return {};
    }
    return path;
}

PageBehaviour ReadPageBehaviour(const std::wstring& url) {
    PageBehaviour behaviour;
    behaviour.url = url;
    if (_wcsicmp(url.c_str(), kBlankPage) == 0) {
        behaviour.found = true;
        return behaviour;
    }
    std::wstring path = PagePath(url);
    std::string bytes;
    if (!path.empty() && ReadFileBytes(path, bytes)) {
        behaviour.found = true;
        ParsePage(bytes, behaviour);
    } else {
        behaviour.title = kMissingTitle;
    }
    Log("PageRead url=%s path=%s found=%s title=\"%s\" frames=%d busy-ms=%d close-after-ms=%d close-child=%s "
        "refuse=0x%08lx document=%s complete=%s",
        Utf8(url).c_str(), Utf8(path).c_str(), behaviour.found ? "yes" : "no", Utf8(behaviour.title).c_str(),
        behaviour.frames, behaviour.busyMs, behaviour.closeAfterMs, behaviour.closeIsChild ? "yes" : "no",
        static_cast<unsigned long>(behaviour.refuse),
        behaviour.document == DocumentKind::None ? "none"
        : behaviour.document == DocumentKind::Untitled ? "untitled" : "titled",
        behaviour.completion == Completion::Early ? "early"
        : behaviour.completion == Completion::Never ? "never" : "posted");
    return behaviour;
}

}  // namespace standin
