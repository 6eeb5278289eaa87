#pragma once

#include <windows.h>

#include <cstddef>

#include "launcher/platform/message.h"

namespace win32 {

// TMsg is laid out as MSG, so the record taken from the queue is handed to the hook
// and back to the system as it is.
static_assert(sizeof(platform::TMsg) == sizeof(MSG));
static_assert(offsetof(platform::TMsg, message) == offsetof(MSG, message));
static_assert(offsetof(platform::TMsg, wParam) == offsetof(MSG, wParam));
static_assert(offsetof(platform::TMsg, lParam) == offsetof(MSG, lParam));
static_assert(offsetof(platform::TMsg, time) == offsetof(MSG, time));
static_assert(offsetof(platform::TMsg, ptX) == offsetof(MSG, pt));

inline MSG* AsMsg(platform::TMsg& msg) noexcept { return reinterpret_cast<MSG*>(&msg); }

}  // namespace win32
