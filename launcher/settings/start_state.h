#pragma once

#include <cstdint>

// Only State 1 starts the window maximised; every other value starts it normal.
bool StartsMaximized(int32_t State);
