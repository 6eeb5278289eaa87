#include "launcher/win32/win32_file_access.h"

#include <windows.h>

#include <limits>
#include <new>
#include <stdexcept>

namespace {

// Owns a file handle from CreateFileW.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (IsOpen()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kReadChunk = 64 * 1024;

// Opens the file a link points to (or the file itself) for reading its attributes;
// FILE_FLAG_BACKUP_SEMANTICS lets it open folders too.
bool IsFileBehindLink(const std::wstring& path) {
    const FileHandle target(CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target.IsOpen()) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(target.Get(), &info)) return false;
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

bool Win32FileAccess::FileExists(const std::wstring& path) const {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // The attributes are the link's own; what counts is what it points to.
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return IsFileBehindLink(path);
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::optional<std::string> Win32FileAccess::ReadFileBytes(const std::wstring& path) const {
    const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return std::nullopt;
    try {
        std::string bytes;
        LARGE_INTEGER size{};
        if (GetFileSizeEx(file.Get(), &size) && size.QuadPart > 0 &&
            static_cast<unsigned long long>(size.QuadPart) < bytes.max_size()) {
            bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        }
        // Read to the end rather than to the size: the file may change meanwhile.
        for (;;) {
            const std::size_t had = bytes.size();
            bytes.resize(had + kReadChunk);
            DWORD read = 0;
            if (!ReadFile(file.Get(), bytes.data() + had, kReadChunk, &read, nullptr)) return std::nullopt;
            bytes.resize(had + read);
            if (read == 0) return bytes;
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;  // too big to hold: as if it could not be read
    } catch (const std::length_error&) {
        return std::nullopt;
    }
}

std::wstring Win32FileAccess::DecodeAnsi(std::string_view bytes) const {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::wstring();
    }
    const int byteCount = static_cast<int>(bytes.size());
    const int units = MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, nullptr, 0);
    if (units <= 0) return std::wstring();
    std::wstring text(static_cast<std::size_t>(units), L'\0');
    const int written = MultiByteToWideChar(CP_ACP, 0, bytes.data(), byteCount, text.data(), units);
    text.resize(written > 0 ? static_cast<std::size_t>(written) : 0);
    return text;
}
