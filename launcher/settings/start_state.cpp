/*
 * Turns the State number into a yes or no by one equality test.
 */
#include "launcher/settings/start_state.h"

namespace {

constexpr int32_t kStateMaximized = 1;

}  // namespace

bool StartsMaximized(int32_t State) { return State == kStateMaximized; }
