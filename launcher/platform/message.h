#pragma once

#include <cstdint>
#include <functional>

#include "launcher/platform/window_handle.h"

namespace platform {

// A queued message, laid out as the system's MSG record so that the Windows layer
// hands the very record it took from the queue to the hook and back.
struct TMsg {
    WindowHandle hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
    uint32_t time;
    int32_t ptX;
    int32_t ptY;
};

// Application.OnMessage: Handled comes in false; true keeps the message from being
// translated and dispatched.
using TMessageEvent = std::function<void(TMsg& Msg, bool& Handled)>;

}  // namespace platform
