// Sends the log-off messages as Windows does to a program: WM_QUERYENDSESSION to each
// top-level window of the thread that owns the named window (hidden ones included),
// then WM_ENDSESSION to each with the outcome. Prints every answer.
// Usage: end_session.exe --title TEXT
#include <cstdio>
#include <string>
#include <vector>

#include <windows.h>

namespace {

constexpr UINT kTimeoutMs = 60000;
constexpr int kExitUsage = 2;
constexpr int kExitNoWindow = 3;

BOOL CALLBACK Collect(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

void Describe(HWND window, char* text, size_t size) {
    wchar_t name[128] = {};
    wchar_t className[128] = {};
    GetWindowTextW(window, name, 128);
    GetClassNameW(window, className, 128);
    char nameUtf8[384] = {};
    char classUtf8[384] = {};
    WideCharToMultiByte(CP_UTF8, 0, name, -1, nameUtf8, sizeof nameUtf8, nullptr, nullptr);
    WideCharToMultiByte(CP_UTF8, 0, className, -1, classUtf8, sizeof classUtf8, nullptr, nullptr);
    std::snprintf(text, size, "class=\"%s\" title=\"%s\" visible=%s", classUtf8, nameUtf8,
                  IsWindowVisible(window) ? "yes" : "no");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 || std::wstring(argv[1]) != L"--title") {
        std::fputs("usage: end_session --title T\n", stderr);
        return kExitUsage;
    }
    HWND named = FindWindowW(nullptr, argv[2]);
    if (!named) {
        std::puts("end_session: no such window");
        return kExitNoWindow;
    }
    std::vector<HWND> windows;
    EnumThreadWindows(GetWindowThreadProcessId(named, nullptr), Collect, reinterpret_cast<LPARAM>(&windows));
    bool agreed = true;
    for (HWND window : windows) {
        DWORD_PTR answer = 0;
        char text[512];
        Describe(window, text, sizeof text);
        LRESULT sent = SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, kTimeoutMs, &answer);
        std::printf("WM_QUERYENDSESSION %s sent=%s answer=%lu\n", text, sent ? "yes" : "no",
                    static_cast<unsigned long>(answer));
        std::fflush(stdout);
        agreed = agreed && sent && answer != 0;
    }
    // The session ends only when every window agreed.
    WPARAM ending = agreed ? TRUE : FALSE;
    for (HWND window : windows) {
        if (!IsWindow(window)) continue;
        DWORD_PTR ignored = 0;
        LRESULT sent = SendMessageTimeoutW(window, WM_ENDSESSION, ending, 0, SMTO_NORMAL, kTimeoutMs, &ignored);
        std::printf("WM_ENDSESSION wParam=%u sent=%s\n", static_cast<unsigned>(ending), sent ? "yes" : "no");
        std::fflush(stdout);
    }
    return 0;
}
