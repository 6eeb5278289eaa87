#pragma once

#include <cstdint>

// Backspace and the arrow keys stay with the page's own handling: handing their
// key-down and key-up to the browser's accelerators as well would act on them twice
// (Backspace would also go back a page).
bool IsKeyHeldBack(uint32_t message, uintptr_t wParam);
