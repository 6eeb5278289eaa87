/*
 * Gives a test a real folder to write into and takes it away at the end of the scope. MakeFolder
 * and MakeFile record each full path in order, and the destructor walks that record backwards, so
 * contents go before the folder that holds them. A parent folder has to be made first, since
 * neither call creates missing levels.
 */
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// A fresh folder under the temp path, removed with everything made through it.
class TempFolder {
public:
    explicit TempFolder(std::wstring_view name) {
        // Tells apart folders of the same name made by one process within one tick.
        static int made = 0;
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        path_ = std::wstring(temp) + std::wstring(name) + L"-" + std::to_wstring(GetCurrentProcessId()) +
                L"-" + std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++made) + L"\\";
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
            // The record does not say which paths are folders; DeleteFileW fails on a folder, and
            // then RemoveDirectoryW gets its turn.
            if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
        }
        RemoveDirectoryW(path_.c_str());
    }
    // A copy would delete the same paths when it went out of scope.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // With its final backslash.
    const std::wstring& Path() const { return path_; }

    std::wstring MakeFolder(std::wstring_view relative) {
        const std::wstring full = path_ + std::wstring(relative);
        CreateDirectoryW(full.c_str(), nullptr);
        made_.push_back(full);
        return full;
    }

    std::wstring MakeFile(std::wstring_view relative, std::string_view bytes) {
        const std::wstring full = path_ + std::wstring(relative);
        const HANDLE file = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            // The file was opened without sharing, so it must be closed before the code under test
            // can open it.
            CloseHandle(file);
        }
        made_.push_back(full);
        return full;
    }

private:
    std::wstring path_;
    std::vector<std::wstring> made_;
};
