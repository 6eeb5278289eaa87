#pragma once

#include <objbase.h>

namespace win32 {

// The system's web-browser control and its outgoing events.
// {8856F961-340A-11D0-A96B-00C04FD705A2}
inline constexpr CLSID kWebBrowserClassId = {
    0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};
// DWebBrowserEvents2 {34A715A0-6587-11D0-924A-0020AFC7AC4D}
inline constexpr IID kWebBrowserEvents2Id = {
    0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

// Dispatch IDs of the control's members and events that the launcher uses.
inline constexpr DISPID kDispIdNavigate = 104;
inline constexpr DISPID kDispIdApplication = 200;
inline constexpr DISPID kDispIdDocument = 203;
inline constexpr DISPID kDispIdBusy = 212;
inline constexpr DISPID kDispIdNavigateComplete2 = 252;
inline constexpr DISPID kDispIdWindowClosing = 263;

}  // namespace win32
