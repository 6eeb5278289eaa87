#pragma once

#include <string>
#include <string_view>

// Windows-1252 (Western European ANSI), as the system converts it: the five
// unassigned bytes 81, 8D, 8F, 90 and 9D map to the control characters of the same
// number. Used where no system is there to ask for the ANSI code page.
std::wstring DecodeWindows1252(std::string_view bytes);
