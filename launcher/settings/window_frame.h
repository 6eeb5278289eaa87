#pragma once

#include <cstdint>

#include "launcher/settings/form_border_style.h"

// The frame chosen by WindowStyle. SizeLocked: no minimise, maximise or help button,
// and the outer size held at the one that gives the configured client area.
struct WindowFrame {
    TFormBorderStyle BorderStyle;
    bool SizeLocked;
};

// 0 none, 1 single, 2 sizeable, 3 sizeable and locked, 4 tool window, 5 sizeable tool
// window; any other value counts as 2.
WindowFrame FrameForWindowStyle(int32_t WindowStyle);
