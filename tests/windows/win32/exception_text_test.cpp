/*
 * Pins down the wording of errors and of the default title: the full stop put after a message, the
 * class name and text taken from a caught exception, the box for an unhandled one, and the texts
 * for COM failures. The tests work from tables or throw and catch on the spot, without creating a
 * window. Two rules meet here: system texts come without their trailing stop, and WithFullStop
 * adds one where the last character calls for it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/exception_text.h"
#include "launcher/win32/ole_error.h"
#include "launcher/win32/win32_application.h"
#include "launcher/win32/win32_system.h"

namespace {

using win32::WithFullStop;

// What counts is the last character against '.', which is 0x2E: 'd' (0x64) lies above it and gets
// a stop, '!' (0x21) and ')' (0x29) lie below and get none. '/' is 0x2F, the closest case above.
// An empty text has no last character and stays empty.
TEST(ExceptionText, FullStopOnlyAfterACharacterThatSortsAfterIt) {
    const struct {
        const wchar_t* message;
        const wchar_t* shown;
    } cases[] = {
        {L"Access denied", L"Access denied."},
        {L"Done.", L"Done."},
        {L"Really!", L"Really!"},             // '!' sorts before '.'
        {L"(code 5)", L"(code 5)"},           // ')' too
        {L"Failed to set data for 'x'", L"Failed to set data for 'x'"},  // the quote too
        {L"version 1", L"version 1."},        // digits sort after it
        {L"path/", L"path/."},                // '/' is the next character
        {L"\u00e9t\u00e9", L"\u00e9t\u00e9."},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.shown, WithFullStop(c.message)) << c.message;
}

TEST(ExceptionText, DescribesPlatformStandardAndUnknownExceptions) {
    auto describe = [](auto&& thrower) {
        try {
            thrower();
        } catch (...) {
            // Has to be called inside the handler; outside it current_exception gives null.
            return win32::DescribeException(std::current_exception());
        }
        // Reached only when nothing was thrown; the empty texts then fail the expectations.
        return win32::ExceptionText{};
    };
    auto oleError = describe([] { throw platform::EOleError(L"Method 'Title' not supported by automation object"); });
    EXPECT_EQ(L"EOleError", oleError.ClassName);
    EXPECT_EQ(L"Method 'Title' not supported by automation object", oleError.Message);

    auto standard = describe([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(L"boom", standard.Message);

    // An int carries no text, so only some non-empty message is required.
    auto unknown = describe([] { throw 42; });
    EXPECT_FALSE(unknown.Message.empty());
}

TEST(ExceptionText, UnhandledExceptionBoxNamesClassModuleAndMessage) {
    std::exception_ptr error;
    try {
        throw platform::ERegistryException(L"Failed to set data for 'launcher.exe'");
    } catch (...) {
        error = std::current_exception();
    }
    EXPECT_EQ(L"Exception ERegistryException in module launcher.exe.\nFailed to set data for 'launcher.exe'",
              win32::Win32System::UnhandledExceptionText(error, L"launcher.exe"));
}

TEST(ExceptionText, OleErrorsCarryTheSystemsTextWithoutTrailingStop) {
    const std::wstring text = win32::OleErrorMessage(E_NOINTERFACE);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(L'.', text.back());
    EXPECT_NE(L'\n', text.back());
    try {
        win32::OleCheck(E_NOINTERFACE);
        ADD_FAILURE();
    } catch (const platform::EOleSysError& e) {
        EXPECT_EQ(text, e.Message());
        EXPECT_EQ(E_NOINTERFACE, e.ErrorCode());
        EXPECT_STREQ("EOleSysError", e.ClassName());
    }
    // S_FALSE is 1, a success code, so the check must go by failure and not by "differs from
    // S_OK".
    EXPECT_NO_THROW(win32::OleCheck(S_FALSE));
    // A code the system has no text for.
    EXPECT_EQ(L"OLE error 8004ABCD", win32::OleErrorMessage(static_cast<HRESULT>(0x8004ABCD)));
}

TEST(ExceptionText, FilledExcepInfoBecomesEOleException) {
    // DISP_E_EXCEPTION says that the details are in this structure, so its description and scode
    // must win over the general code.
    EXCEPINFO info{};
    info.bstrDescription = SysAllocString(L"The page refused");
    info.bstrSource = SysAllocString(L"control");
    info.scode = E_FAIL;
    try {
        win32::OleCheckInvoke(DISP_E_EXCEPTION, info);
        ADD_FAILURE();
    } catch (const platform::EOleException& e) {
        EXPECT_EQ(L"The page refused", e.Message());
        EXPECT_EQ(E_FAIL, e.ErrorCode());
        EXPECT_STREQ("EOleException", e.ClassName());
    }
    // The pointer is cleared, so that the string cannot be freed a second time.
    EXPECT_EQ(nullptr, info.bstrDescription);
}

// The name starts after the last backslash or after a drive's colon and ends at the first stop, so
// "my.course.v2.exe" gives "my". Without a stop all of it counts: "KuRS" keeps its K and becomes
// "Kurs".
TEST(ExceptionText, DefaultTitleIsTheFileNameUpToItsFirstStopLoweredAfterTheFirstCharacter) {
    const struct {
        const wchar_t* exe;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Courses\\Safety\\launcher.exe", L"launcher"},
        {L"C:\\Courses\\LAUNCHER.EXE", L"Launcher"},
        {L"C:\\x\\my.course.v2.exe", L"my"},
        {L"D:course", L"course"},
        {L"C:\\x\\\u00c9COLE.exe", L"\u00c9cole"},
        {L"C:\\x\\KuRS", L"Kurs"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.title, win32::Win32Application::DefaultTitle(c.exe)) << c.exe;
}

}  // namespace
