/*
 * Checks how members of an automation object are read and turned into text, with FakeDispatch
 * recording what it was asked. GetMemberByName looks a name up and then invokes the id it gets,
 * while GetProperty starts from a known id. The tests tell the failures apart by exception type,
 * as an unknown name, a failed lookup and a failed invoke are reported differently.
 */
#include <gtest/gtest.h>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/automation.h"
#include "launcher/win32/bstr.h"
#include "launcher/win32/browser_ids.h"
#include "tests/windows/win32/fake_dispatch.h"

namespace {

using win32::Variant;
using win32test::FakeDispatch;

constexpr DISPID kTitleId = 7;

TEST(Automation, TitleIsReadByNameAsMethodOrPropertyWithNeutralLocale) {
    FakeDispatch document;
    VARIANT title;
    title.vt = VT_BSTR;
    title.bstrVal = SysAllocString(L"Course \u2014 Lesson 1");
    document.AddMember(L"Title", kTitleId, title);
    // The test's own string is freed before the read, so the value below cannot depend on it.
    VariantClear(&title);

    Variant value;
    win32::GetMemberByName(&document, L"Title", value);
    EXPECT_EQ(L"Course \u2014 Lesson 1", win32::VariantToText(value));
    // The two steps use different locales: the thread's for the name lookup, the neutral one for
    // the call.
    EXPECT_EQ(GetThreadLocale(), document.LastLookupLocale);
    EXPECT_EQ(LOCALE_NEUTRAL, document.LastInvokeLocale);
    EXPECT_EQ(DISPATCH_METHOD | DISPATCH_PROPERTYGET, document.LastInvokeFlags);
    // Only the reference held from the start may remain; a higher count would mean that the read
    // leaked one.
    EXPECT_EQ(1u, document.Refs);
}

TEST(Automation, MissingMemberRaisesEOleErrorWithItsName) {
    FakeDispatch document;
    Variant value;
    try {
        win32::GetMemberByName(&document, L"Title", value);
        ADD_FAILURE();
    } catch (const platform::EOleError& e) {
        EXPECT_EQ(L"Method 'Title' not supported by automation object", e.Message());
    }
}

TEST(Automation, FailedLookupRaisesEOleSysError) {
    FakeDispatch document;
    // A lookup that fails for a reason other than an unknown name must keep its own error code,
    // not turn into the message about an unsupported method.
    document.LookupResult = E_ACCESSDENIED;
    Variant value;
    try {
        win32::GetMemberByName(&document, L"Title", value);
        ADD_FAILURE();
    } catch (const platform::EOleSysError& e) {
        EXPECT_EQ(E_ACCESSDENIED, e.ErrorCode());
        EXPECT_FALSE(e.Message().empty());
    }
}

TEST(Automation, ValuesBecomeText) {
    Variant text;
    text.Get()->vt = VT_BSTR;
    // The explicit length puts a NUL inside the string, so the conversion has to go by the BSTR's
    // stored length; stopping at the NUL would give just "a".
    text.Get()->bstrVal = SysAllocStringLen(L"a\0b", 3);
    EXPECT_EQ(std::wstring(L"a\0b", 3), win32::VariantToText(text));

    Variant empty;
    EXPECT_EQ(L"", win32::VariantToText(empty));

    Variant number;
    number.Get()->vt = VT_I4;
    number.Get()->lVal = 42;
    EXPECT_EQ(L"42", win32::VariantToText(number));

    // Null is not the same as empty: an empty variant becomes an empty string, a null one has no
    // text and raises.
    Variant null;
    null.SetNull();
    EXPECT_THROW(win32::VariantToText(null), platform::EVariantTypeCastError);
}

TEST(Automation, PropertyGetOfUnknownMemberRaises) {
    FakeDispatch object;
    Variant value;
    try {
        win32::GetProperty(&object, win32::kDispIdBusy, value);
        ADD_FAILURE();
    } catch (const platform::EOleSysError& e) {
        EXPECT_EQ(DISP_E_MEMBERNOTFOUND, e.ErrorCode());
    }
}

}  // namespace
