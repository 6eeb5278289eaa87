/*
 * Tests a flag held by reference, since handlers run by ProcessMessages can change it meanwhile.
 */
#include "launcher/app/close_wait.h"

void WaitForNavigation(platform::Platform& p, const bool& navigateComplete) {
    const uint64_t start = p.Sys.TickCount();
    while (!navigateComplete) {
        if (p.Sys.TickCount() - start >= kCloseWaitLimitMs) return;
        p.App.ProcessMessages();
    }
}
