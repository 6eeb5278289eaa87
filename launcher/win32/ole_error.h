#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

namespace win32 {

// The system's text for an HRESULT, without the trailing line break and full stop;
// "OLE error XXXXXXXX" when the system has none.
std::wstring OleErrorMessage(HRESULT hr);

// Raises EOleSysError for a failed HRESULT.
void OleCheck(HRESULT hr);

// Raises EOleException when the callee described its failure in EXCEPINFO
// (DISP_E_EXCEPTION), else EOleSysError. The EXCEPINFO's strings are freed.
void OleCheckInvoke(HRESULT hr, EXCEPINFO& exception);

}  // namespace win32
