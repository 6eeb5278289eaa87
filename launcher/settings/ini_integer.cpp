/*
 * Converts text to a signed 32-bit integer, decimal or hexadecimal. TryParseIniInteger drops
 * leading spaces and one sign, SkipHexPrefix decides the base, and one of two digit parsers must
 * then accept everything that is left, so a trailing space fails. Outputs are written only on
 * success; a failed parse leaves the caller's value as it was.
 */
#include "launcher/settings/ini_integer.h"

#include <limits>

namespace {

constexpr int kHexRadix = 16;
constexpr int kDecimalRadix = 10;
constexpr int kMaxHexDigits = 8;  // 32 bits
constexpr int kHexLetterBase = 10;
constexpr uint64_t kMaxDecimalMagnitude = uint64_t{1} << 31;  // |INT32_MIN|

int HexDigitValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + kHexLetterBase;
    if (c >= L'A' && c <= L'F') return c - L'A' + kHexLetterBase;
    return -1;
}

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Leaves `rest` after the prefix and returns true when a hexadecimal prefix stands there.
bool SkipHexPrefix(std::wstring_view& rest) {
    // A bare x is enough: x1F, $1F and 0x1F all give 31.
    if (!rest.empty() && (rest[0] == L'$' || rest[0] == L'x' || rest[0] == L'X')) {
        rest.remove_prefix(1);
        return true;
    }
    if (rest.size() >= 2 && rest[0] == L'0' && (rest[1] == L'x' || rest[1] == L'X')) {
        rest.remove_prefix(2);
        return true;
    }
    return false;
}

bool TryParseHex(std::wstring_view digits, uint32_t& bits) {
    if (digits.empty()) return false;
    uint32_t result = 0;
    int significant = 0;
    for (const wchar_t c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return false;
        if (result == 0 && digit == 0) continue;  // leading zeros do not count
        // Tested before the multiply, so result never needs more than 32 bits.
        if (++significant > kMaxHexDigits) return false;
        result = result * kHexRadix + static_cast<uint32_t>(digit);
    }
    bits = result;
    return true;
}

bool TryParseDecimal(std::wstring_view digits, uint64_t& magnitude) {
    if (digits.empty()) return false;
    uint64_t result = 0;
    for (const wchar_t c : digits) {
        if (!IsDecimalDigit(c)) return false;
        result = result * kDecimalRadix + static_cast<uint64_t>(c - L'0');
        // Tested after every digit, so result cannot overflow 64 bits however long the text is.
        if (result > kMaxDecimalMagnitude) return false;
    }
    magnitude = result;
    return true;
}

}  // namespace

bool TryParseIniInteger(std::wstring_view text, int32_t& value) {
    std::wstring_view rest = text;
    while (!rest.empty() && rest[0] == L' ') rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest[0] == L'+' || rest[0] == L'-')) {
        negative = rest[0] == L'-';
        rest.remove_prefix(1);
    }

    // Hexadecimal digits are taken as a bit pattern: $FFFFFFFF gives -1.
    if (SkipHexPrefix(rest)) {
        uint32_t bits = 0;
        if (!TryParseHex(rest, bits)) return false;
        // Two's complement, and a minus wraps around: -$80000000 stays INT32_MIN.
        value = static_cast<int32_t>(negative ? 0u - bits : bits);
        return true;
    }

    uint64_t magnitude = 0;
    if (!TryParseDecimal(rest, magnitude)) return false;
    if (negative) {
        // Negated as unsigned because 2147483648 has no positive int32_t; it becomes 0x80000000,
        // which is INT32_MIN.
        value = static_cast<int32_t>(0u - static_cast<uint32_t>(magnitude));
        return true;
    }
    // The shared limit lets 2147483648 through, which fits only with a minus.
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    value = static_cast<int32_t>(magnitude);
    return true;
}
