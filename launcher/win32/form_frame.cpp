/*
 * Maps a border style and a set of title-bar icons to window style bits. The switch picks the
 * border and whether minimise and maximise are allowed at all; the icons are then added on top.
 */
#include "launcher/win32/form_frame.h"

namespace win32 {

FrameStyles FrameStylesFor(TFormBorderStyle style, platform::TBorderIcons icons) {
    FrameStyles f{0, 0};
    bool buttonsAllowed = false;  // minimise and maximise
    switch (style) {
        case TFormBorderStyle::bsNone:
            f.Style = WS_POPUP;
            buttonsAllowed = true;
            break;
        case TFormBorderStyle::bsSingle:
            f.Style = WS_CAPTION | WS_BORDER;
            buttonsAllowed = true;
            break;
        case TFormBorderStyle::bsDialog:
            f.Style = WS_POPUP | WS_CAPTION;
            f.ExStyle = WS_EX_DLGMODALFRAME;
            break;
        case TFormBorderStyle::bsToolWindow:
            f.Style = WS_CAPTION | WS_BORDER;
            f.ExStyle = WS_EX_TOOLWINDOW;
            break;
        case TFormBorderStyle::bsSizeToolWin:
            f.Style = WS_CAPTION | WS_THICKFRAME;
            f.ExStyle = WS_EX_TOOLWINDOW;
            break;
        case TFormBorderStyle::bsSizeable:
        // A value outside the listed styles is treated as a sizeable window.
        default:
            f.Style = WS_CAPTION | WS_THICKFRAME;
            buttonsAllowed = true;
            break;
    }
    // Without the system menu no other icon counts, since the buttons depend on WS_SYSMENU.
    if (icons & platform::biSystemMenu) {
        f.Style |= WS_SYSMENU;
        if (buttonsAllowed && (icons & platform::biMinimize)) f.Style |= WS_MINIMIZEBOX;
        if (buttonsAllowed && (icons & platform::biMaximize)) f.Style |= WS_MAXIMIZEBOX;
        // The system shows the help button only on a title bar without those two.
        const bool hasButtons = (f.Style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0;
        // A dialog asking for minimise and help gets help, because its minimise was refused above;
        // a bsSingle window asking for the same gets only minimise.
        if ((icons & platform::biHelp) && !hasButtons) f.ExStyle |= WS_EX_CONTEXTHELP;
    }
    return f;
}

}  // namespace win32
