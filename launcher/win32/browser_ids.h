#pragma once

// The system's web-browser control: CLSID_WebBrowser and DIID_DWebBrowserEvents2
// (defined in the uuid library), and the DISPID_ names of its events.
#include <exdisp.h>
#include <exdispid.h>

namespace win32 {

// Dispatch IDs of the IWebBrowser2 members the launcher calls; the system headers
// name only the events' IDs, not these.
inline constexpr DISPID kDispIdNavigate = 104;
inline constexpr DISPID kDispIdApplication = 200;
inline constexpr DISPID kDispIdDocument = 203;
inline constexpr DISPID kDispIdBusy = 212;

}  // namespace win32
