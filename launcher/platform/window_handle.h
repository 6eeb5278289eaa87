#pragma once

namespace platform {

// A window of the system (an HWND on Windows); opaque to the launcher's logic.
using WindowHandle = void*;

}  // namespace platform
