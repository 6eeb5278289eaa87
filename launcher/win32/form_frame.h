#pragma once

#include <windows.h>

#include "launcher/platform/form.h"

namespace win32 {

// The window styles of a border style with its title-bar buttons.
struct FrameStyles {
    DWORD Style;
    DWORD ExStyle;
};

// The style bits the frame decides; the others (visibility, state, clipping) are the
// window's own and are kept when the frame changes.
constexpr DWORD kFrameStyleMask =
    WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kFrameExStyleMask = WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME | WS_EX_CONTEXTHELP |
                                    WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;

FrameStyles FrameStylesFor(TFormBorderStyle style, platform::TBorderIcons icons);

}  // namespace win32
