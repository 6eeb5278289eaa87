#pragma once

#include <string>
#include <string_view>

// The executable's folder: the path cut after its last backslash or colon, so it
// keeps that character. Empty when the path has neither.
std::wstring ExeFolderOf(std::wstring_view exePath);

// What follows that character; the whole path when it has neither.
std::wstring ExeFileNameOf(std::wstring_view exePath);
