/*
 * Maps the WindowStyle number to a border and a lock flag in one switch, without any state. Styles
 * 2 and 3 share the bsSizeable border, so only the flag tells them apart.
 */
#include "launcher/settings/window_frame.h"

namespace {

constexpr int32_t kStyleNone = 0;
constexpr int32_t kStyleSingle = 1;
constexpr int32_t kStyleSizeable = 2;
constexpr int32_t kStyleSizeLocked = 3;
constexpr int32_t kStyleToolWindow = 4;
constexpr int32_t kStyleSizeToolWin = 5;

}  // namespace

WindowFrame FrameForWindowStyle(int32_t WindowStyle) {
    switch (WindowStyle) {
        case kStyleNone: return {TFormBorderStyle::bsNone, false};
        case kStyleSingle: return {TFormBorderStyle::bsSingle, false};
        case kStyleSizeLocked: return {TFormBorderStyle::bsSizeable, true};
        case kStyleToolWindow: return {TFormBorderStyle::bsToolWindow, false};
        case kStyleSizeToolWin: return {TFormBorderStyle::bsSizeToolWin, false};
        // Falls into the default, so -1 or 6 gives the same frame as 2.
        case kStyleSizeable:
        default: return {TFormBorderStyle::bsSizeable, false};
    }
}
