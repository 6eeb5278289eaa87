#pragma once

#include <oaidl.h>

namespace e2e {

// Dispatch IDs of the IWebBrowser2 members that are called by number. The system
// headers name the events' IDs (exdispid.h) but not these.
inline constexpr DISPID kNavigateId = 104;
inline constexpr DISPID kApplicationId = 200;
inline constexpr DISPID kDocumentId = 203;
inline constexpr DISPID kBusyId = 212;

}  // namespace e2e
