#pragma once

#include <cstdint>

#include "launcher/platform/platform.h"

// How long closing waits for the blank page before it goes on regardless: a page
// or control that never reports a completion must not keep a hidden launcher alive.
inline constexpr uint64_t kCloseWaitLimitMs = 5000;

// Handles messages until `navigateComplete` is set (tested before every pass) or the
// limit has passed. Never sleeps: the queue is polled so the wait ends at the first
// test after the completion was handled.
void WaitForNavigation(platform::Platform& p, const bool& navigateComplete);
