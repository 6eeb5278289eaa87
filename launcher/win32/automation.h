#pragma once

#include <oaidl.h>

#include <string>

#include "launcher/win32/variant.h"

namespace win32 {

// A property read through IDispatch, no arguments; a refusal raises.
void GetProperty(IDispatch* object, DISPID member, Variant& result);

// A member read late-bound by name (GetIDsOfNames under the thread's locale, then
// Invoke as method or property get, locale 0). A missing member raises EOleError
// "Method '%s' not supported by automation object".
void GetMemberByName(IDispatch* object, const std::wstring& name, Variant& result);

// Invoke with the given arguments (last first, as IDispatch takes them), no result.
void InvokeMethod(IDispatch* object, DISPID member, VARIANTARG* args, UINT argCount);

// An automation value as text: text unchanged, empty gives empty, null raises
// EVariantTypeCastError, others take the system's text form.
std::wstring VariantToText(const Variant& value);

}  // namespace win32
