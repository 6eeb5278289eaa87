#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "launcher/settings/windows_1252.h"

namespace {

constexpr UINT kWesternCodePage = 1252;

// The portable decoder stands in for the system's where none is there to ask.
TEST(DecodeWindows1252, SameAsTheSystemsCodePage1252) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::wstring expected(all.size(), L'\0');
    const int units = MultiByteToWideChar(kWesternCodePage, 0, all.data(), static_cast<int>(all.size()),
                                          expected.data(), static_cast<int>(expected.size()));
    ASSERT_EQ(units, 256);
    EXPECT_EQ(DecodeWindows1252(all), expected);
}

}  // namespace
