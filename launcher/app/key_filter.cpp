/*
 * Picks out key messages by number and key code; the arrows are one range, 37 to 40, so 39 is held
 * back.
 */
#include "launcher/app/key_filter.h"

namespace {

constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uintptr_t VK_BACK = 8;
constexpr uintptr_t VK_LEFT = 37;
constexpr uintptr_t VK_DOWN = 40;

}  // namespace

bool IsKeyHeldBack(uint32_t message, uintptr_t wParam) {
    if (message != WM_KEYDOWN && message != WM_KEYUP) return false;
    return wParam == VK_BACK || (wParam >= VK_LEFT && wParam <= VK_DOWN);
}
