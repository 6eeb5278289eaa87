#pragma once

#include <string>

// The start page to hand to the browser: a bare name (neither backslash nor colon)
// lies in ExeFolder; a path with a folder, a drive or a URL passes unchanged.
std::wstring ResolveStartPage(const std::wstring& Page, const std::wstring& ExeFolder);
