/*
 * Checks by a table when ResolveStartPage puts the executable's folder in front of a page. In the
 * table, a page with a colon or a backslash anywhere comes back unchanged, and the others get the
 * folder as a plain prefix.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/settings/launcher_settings.h"

namespace {

constexpr wchar_t kExeFolder[] = L"C:\\Courses\\Intro\\";

struct StartPageCase {
    std::wstring page;
    std::wstring startPage;
};

TEST(ResolveStartPage, BareNamesLieInTheExeFolder) {
    // A forward slash does not count as a path of its own: even //server/share gets the prefix,
    // and slashes are not converted. An empty page gives the bare folder.
    const StartPageCase cases[] = {
        {L"start.html", L"C:\\Courses\\Intro\\start.html"},
        {L"sub/start.html", L"C:\\Courses\\Intro\\sub/start.html"},
        {L"sub\\start.html", L"sub\\start.html"},
        {L"D:\\Other\\start.html", L"D:\\Other\\start.html"},
        {L"D:start.html", L"D:start.html"},
        {L"\\\\server\\share\\start.html", L"\\\\server\\share\\start.html"},
        {L"about:blank", L"about:blank"},
        {L"http://example.com/course/index.html", L"http://example.com/course/index.html"},
        {L"//server/share/start.html", L"C:\\Courses\\Intro\\//server/share/start.html"},
        {L"", L"C:\\Courses\\Intro\\"},
        // The default page already starts with the folder.
        {L"C:\\Courses\\Intro\\player.html", L"C:\\Courses\\Intro\\player.html"},
        // Text is used as it stands: no trimming, no case change.
        {L" Start.HTML ", L"C:\\Courses\\Intro\\ Start.HTML "},
    };
    for (const StartPageCase& c : cases) {
        // The cases share one assertion line, so the trace names the page that failed.
        SCOPED_TRACE(testing::PrintToString(c.page));
        EXPECT_EQ(ResolveStartPage(c.page, kExeFolder), c.startPage);
    }
}

}  // namespace
