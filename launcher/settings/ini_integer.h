#pragma once

#include <cstdint>
#include <string_view>

// An initialization-file integer: leading blanks (code 32 only), at most one sign,
// then decimal digits or hexadecimal ones after $, x, X, 0x or 0X, and nothing after.
// Hexadecimal takes at most 32 bits as two's complement. On failure `value` is left
// as it was.
bool TryParseIniInteger(std::wstring_view text, int32_t& value);
