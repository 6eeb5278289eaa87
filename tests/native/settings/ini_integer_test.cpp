/*
 * Runs a table of texts through TryParseIniInteger and checks both its result and its output
 * parameter. Leading spaces, one sign and a hex prefix are accepted in that order before the
 * digits; a stray character after them fails the whole conversion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "launcher/settings/launcher_settings.h"

namespace {

// Preset before each call. No row converts to 980, so finding it afterwards shows that the output
// was left alone.
constexpr int32_t kUntouched = 980;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct IntegerCase {
    std::wstring text;
    std::optional<int32_t> value;  // nothing: the conversion fails
};

TEST(TryParseIniInteger, Conversions) {
    // Hex digits fill a 32-bit pattern, so $FFFFFFFF is -1, and a minus sign then wraps:
    // -$FFFFFFFF is 1 and -$80000000 stays kMin. Decimals are held to the signed range instead:
    // 2147483648 fails while -2147483648 passes. The hex limit is eight significant digits, which
    // $100000000 exceeds.
    const IntegerCase cases[] = {
        {L"820", 820},
        {L"+820", 820},
        {L"0820", 820},
        {L"   820", 820},
        {L"0000000000000000000000820", 820},
        {L"0", 0},
        {L"-0", 0},
        {L"   -820", -820},
        {L"$334", 820},
        {L"x334", 820},
        {L"X334", 820},
        {L"0x334", 820},
        {L"0X334", 820},
        {L"$fFfF", 0xFFFF},
        {L"0x0", 0},
        {L"-$10", -16},
        {L"-0x10", -16},
        {L"-x10", -16},
        {L"+$10", 16},
        {L"$FFFFFFFF", -1},
        {L"$7FFFFFFF", kMax},
        {L"$80000000", kMin},
        {L"-$80000000", kMin},
        {L"-$FFFFFFFF", 1},
        {L"$000000001", 1},  // leading zeros are no significant digits
        {L"$0000000000FFFFFFFF", -1},
        {L"$100000000", std::nullopt},
        {L"2147483647", kMax},
        {L"2147483648", std::nullopt},
        {L"-2147483648", kMin},
        {L"-2147483649", std::nullopt},
        {L"99999999999999999999999", std::nullopt},
        {L"", std::nullopt},
        {L"   ", std::nullopt},
        {L"+", std::nullopt},
        {L"-", std::nullopt},
        {L"$", std::nullopt},
        {L"0x", std::nullopt},
        {L"-$", std::nullopt},
        {L"820px", std::nullopt},
        {L"8.2", std::nullopt},
        {L"1e3", std::nullopt},
        {L"8 20", std::nullopt},
        {L"- 820", std::nullopt},
        {L"820 ", std::nullopt},
        {L"\t820", std::nullopt},
        {L"\x00A0" L"820", std::nullopt},
        {L"+-820", std::nullopt},
        {L"--820", std::nullopt},
        {L"$-10", std::nullopt},
        {L"0x-10", std::nullopt},
        {L"$$10", std::nullopt},
        {L"00x10", std::nullopt},
        {L"0xx10", std::nullopt},
        {L"$g", std::nullopt},
        {L"#10", std::nullopt},
        {L"\x0668" L"20", std::nullopt},  // other scripts' digits are no digits
        {L"\xFF18" L"20", std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        int32_t value = kUntouched;
        const bool converted = TryParseIniInteger(c.text, value);
        EXPECT_EQ(converted, c.value.has_value());
        // A failed conversion must leave the caller's value in place, which lets a caller preset
        // its default.
        EXPECT_EQ(value, c.value.value_or(kUntouched));
    }
}

}  // namespace
