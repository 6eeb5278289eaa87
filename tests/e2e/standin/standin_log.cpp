/*
 * Writes timestamped lines to the file named by an environment variable and formats Windows values
 * for those lines. Log opens the file on first use and then reuses the handle, and without a
 * usable file each call returns before formatting anything. The Describe functions only build
 * strings, so they work whether or not logging is on.
 */
#include "standin_log.h"

#include <cstdarg>
#include <cstdio>

namespace standin {
namespace {

constexpr wchar_t kLogVariable[] = L"STANDIN_LOG";
constexpr DWORD kMaxPath = 32768;
constexpr int kMaxLine = 4096;

HANDLE OpenLog() {
    // The static runs this once per process, so changing the variable after the first Log call has
    // no effect, and a failed open is not retried.
    static HANDLE file = [] {
        std::wstring path(kMaxPath, L'\0');
        DWORD length = GetEnvironmentVariableW(kLogVariable, path.data(), kMaxPath);
        // Zero means the variable is unset or empty. A length at or above the buffer size means
        // the path did not fit and the buffer holds nothing usable.
        if (length == 0 || length >= kMaxPath) return INVALID_HANDLE_VALUE;
        path.resize(length);
        // With append access alone, each write lands at the current end of the file, so several
        // processes can share one log.
        return CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    }();
    return file;
}

DWORD StartTick() {
    static const DWORD start = GetTickCount();
    return start;
}

}  // namespace

void Log(const char* format, ...) {
    HANDLE file = OpenLog();
    if (file == INVALID_HANDLE_VALUE) return;
    char line[kMaxLine];
    int used = std::snprintf(line, sizeof line, "%6lu ", static_cast<unsigned long>(GetTickCount() - StartTick()));
    va_list args;
    va_start(args, format);
    int body = std::vsnprintf(line + used, sizeof line - used - 1, format, args);
    va_end(args);
    if (body < 0) body = 0;
    used += body;
    // vsnprintf returns the length it wanted, not what it stored, so a long message can push used
    // past the buffer. The cap of 4094 leaves room for the newline, which then replaces the
    // terminator of the cut text.
    if (used > kMaxLine - 2) used = kMaxLine - 2;
    line[used++] = '\n';
    DWORD written = 0;
    // The line goes out in a single write, newline included, so that lines from different threads
    // do not mix.
    WriteFile(file, line, static_cast<DWORD>(used), &written, nullptr);
}

// Edges first, then width and height: 10,20,110,70 becomes "10,20,110,70(100x50)".
std::string DescribeRect(const RECT& rect) {
    char text[96];
    std::snprintf(text, sizeof text, "%ld,%ld,%ld,%ld(%ldx%ld)", rect.left, rect.top, rect.right, rect.bottom,
                  rect.right - rect.left, rect.bottom - rect.top);
    return text;
}

static std::string TypeName(VARTYPE type) {
    switch (type & VT_TYPEMASK) {
    case VT_EMPTY: return "VT_EMPTY";
    case VT_NULL: return "VT_NULL";
    case VT_I2: return "VT_I2";
    case VT_I4: return "VT_I4";
    case VT_BSTR: return "VT_BSTR";
    case VT_DISPATCH: return "VT_DISPATCH";
    case VT_ERROR: return "VT_ERROR";
    case VT_BOOL: return "VT_BOOL";
    case VT_VARIANT: return "VT_VARIANT";
    case VT_UNKNOWN: return "VT_UNKNOWN";
    case VT_UI1: return "VT_UI1";
    default: {
        char text[16];
        std::snprintf(text, sizeof text, "VT_0x%x", type & VT_TYPEMASK);
        return text;
    }
    }
}

// "VT_NULL", "VT_BYREF|VT_VARIANT->VT_NULL", "VT_ERROR(0x80020004)", "none" for no pointer.
std::string DescribeVariant(const VARIANT* value) {
    if (!value) return "none";
    std::string out;
    VARTYPE type = value->vt;
    if (type & VT_ARRAY) out += "VT_ARRAY|";
    if (type & VT_BYREF) {
        out += "VT_BYREF|" + TypeName(type);
        // Only a reference to another VARIANT is followed, and a null one ends as "->none".
        if ((type & VT_TYPEMASK) == VT_VARIANT) out += "->" + DescribeVariant(value->pvarVal);
        return out;
    }
    out += TypeName(type);
    // Compares the full type, not the masked one, because an array of errors holds no scode to
    // print.
    if (type == VT_ERROR) {
        char text[24];
        std::snprintf(text, sizeof text, "(0x%08lx)", static_cast<unsigned long>(value->scode));
        out += text;
    }
    return out;
}

std::string DescribeMessage(UINT message) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", message);
    return text;
}

}  // namespace standin
