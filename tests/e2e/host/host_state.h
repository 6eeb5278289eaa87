#pragma once

#include <string>

#include <windows.h>
#include <exdisp.h>

namespace host {

// What the command line asks of one run, and what the run has seen so far.
struct HostState {
    // options
    std::wstring url;
    std::wstring thenUrl;        // navigated to after the first completion
    bool viaInvoke = false;      // Navigate, Busy and Document through IDispatch::Invoke
    bool cancelClosing = true;   // the value stored into WindowClosing's Cancel
    int runMs = 3000;
    UINT postKey = 0;            // a virtual key posted to the control's window after the first completion
    bool pollBusy = false;       // read Busy every few milliseconds and say when it changes
    // what happened
    IWebBrowser2* browser = nullptr;
    bool insideNavigate = false;
    int completions = 0;
    int closings = 0;
};

// The browser's calls, vtable or late-bound as chosen; each says what it did.
HRESULT NavigateTo(HostState& state, const std::wstring& url);
void ReadTitle(HostState& state);
bool ReadBusy(HostState& state);

}  // namespace host
