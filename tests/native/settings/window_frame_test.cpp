/*
 * Checks how two numbers from the settings become window properties: the style picks a border and
 * whether the size is locked, and the state decides whether the window starts maximized. Both are
 * tables that include values outside the known range, up to the limits of int32_t, because a
 * settings file can hold any number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "launcher/settings/launcher_settings.h"

namespace {

struct FrameCase {
    int32_t windowStyle;
    TFormBorderStyle borderStyle;
    bool sizeLocked;
};

TEST(FrameForWindowStyle, StylesZeroToFiveAndTheRestAsTwo) {
    using enum TFormBorderStyle;
    // Styles 2 and 3 share a border and differ only in the lock, so both fields have to be
    // compared. Numbers below 0 or above 5 give the same frame as 2.
    const FrameCase cases[] = {
        {0, bsNone, false},
        {1, bsSingle, false},
        {2, bsSizeable, false},
        {3, bsSizeable, true},
        {4, bsToolWindow, false},
        {5, bsSizeToolWin, false},
        {-1, bsSizeable, false},
        {6, bsSizeable, false},
        {100, bsSizeable, false},
        {std::numeric_limits<int32_t>::min(), bsSizeable, false},
        {std::numeric_limits<int32_t>::max(), bsSizeable, false},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.windowStyle);
        const WindowFrame frame = FrameForWindowStyle(c.windowStyle);
        EXPECT_EQ(frame.BorderStyle, c.borderStyle);
        EXPECT_EQ(frame.SizeLocked, c.sizeLocked);
    }
}

struct StateCase {
    int32_t state;
    bool maximized;
};

TEST(StartsMaximized, OnlyStateOne) {
    // Equality with 1 is what counts, not being nonzero: 2 and -1 both give false.
    const StateCase cases[] = {
        {1, true},  {0, false}, {2, false}, {-1, false},
        {std::numeric_limits<int32_t>::min(), false}, {std::numeric_limits<int32_t>::max(), false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(StartsMaximized(c.state), c.maximized);
    }
}

}  // namespace
