/*
 * Reads, writes and deletes registry values under one current key. OpenKey sets that key, the
 * value methods work on it, and CloseKey lets it go. Writes of both kinds pass through SetData,
 * which throws on failure, whereas opening, deleting and reading report failure in their result.
 */
#include "launcher/win32/win32_registry.h"

#include <cstring>

#include "launcher/platform/exceptions.h"

namespace win32 {

namespace {

constexpr wchar_t kPathDelimiter = L'\\';
constexpr DWORD kDwordSize = sizeof(DWORD);

// ReadValue and WriteValue hand type numbers to and from the system unconverted, so the platform
// constants must equal the system's.
static_assert(platform::kRegDword == REG_DWORD && platform::kRegSz == REG_SZ);

}  // namespace

bool Win32Registry::OpenKey(const std::wstring& Key, bool CanCreate) {
    // A leading backslash starts from the hive; otherwise the path continues from
    // the key that is open, if any.
    const bool absolute = !Key.empty() && Key.front() == kPathDelimiter;
    const std::wstring path = absolute ? Key.substr(1) : Key;
    const HKEY base = (absolute || !current_) ? rootKey_ : current_.Get();

    HKEY opened = nullptr;
    LSTATUS status;
    // Creating also opens a key that already exists.
    if (CanCreate) {
        status = RegCreateKeyExW(base, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_,
                                 nullptr, &opened, nullptr);
    } else {
        status = RegOpenKeyExW(base, path.c_str(), 0, access_, &opened);
    }
    if (status != ERROR_SUCCESS) return false;
    // Replaced only after success, so a failed open leaves the previous key current.
    current_ = RegistryKey(opened);
    return true;
}

void Win32Registry::SetData(const std::wstring& name, DWORD type, const BYTE* data, DWORD size) {
    if (RegSetValueExW(current_.Get(), name.c_str(), 0, type, data, size) != ERROR_SUCCESS) {
        throw platform::ERegistryException(L"Failed to set data for '" + name + L"'");
    }
}

void Win32Registry::WriteInteger(const std::wstring& Name, int32_t Value) {
    // The bit pattern is kept: -1 is stored as 0xFFFFFFFF.
    DWORD data = static_cast<DWORD>(Value);
    BYTE bytes[kDwordSize];
    std::memcpy(bytes, &data, kDwordSize);
    SetData(Name, REG_DWORD, bytes, kDwordSize);
}

bool Win32Registry::DeleteValue(const std::wstring& Name) {
    // False also when there is no such value.
    return RegDeleteValueW(current_.Get(), Name.c_str()) == ERROR_SUCCESS;
}

void Win32Registry::CloseKey() { current_.Close(); }

std::optional<platform::RegistryValue> Win32Registry::ReadValue(const std::wstring& Name) {
    if (!current_) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer this call only reports the size. If the value has grown by the second call,
    // that one fails and the result is empty.
    if (RegQueryValueExW(current_.Get(), Name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    platform::RegistryValue value;
    value.Type = type;
    value.Data.resize(size);
    if (RegQueryValueExW(current_.Get(), Name.c_str(), nullptr, &type, value.Data.data(), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    value.Type = type;
    // The second call sets size to the bytes really delivered, which may be fewer than were
    // reserved.
    value.Data.resize(size);
    return value;
}

void Win32Registry::WriteValue(const std::wstring& Name, const platform::RegistryValue& Value) {
    // The bytes go out as they are, so string data must already include its terminator.
    SetData(Name, Value.Type, Value.Data.data(), static_cast<DWORD>(Value.Data.size()));
}

std::unique_ptr<platform::Registry> Win32RegistryFactory::CreateRegistry() {
    return std::make_unique<Win32Registry>();
}

}  // namespace win32
