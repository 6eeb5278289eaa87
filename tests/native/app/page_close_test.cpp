// The page closes its own window: cancel the control's closing and end through the loop.
#include "tests/native/app/launcher_fixture.h"

namespace {

TEST_F(LauncherTest, ThePageClosingCancelsAndEndsWithoutTheBlankPage) {
    // Zero and -1 are the two automation booleans, and the outcome must be the same for both.
    for (int16_t isChild : {int16_t{0}, int16_t{-1}}) {
        SCOPED_TRACE(testing::Message() << "IsChildWindow " << isChild);
        dbl::DoublePlatform q;
        int16_t cancel = 0;
        // Posted before the launcher starts, so it stands ahead of whatever startup queues. The
        // result is written through the pointer at dispatch, so the variable must outlive the run.
        q.PostWindowClosing(isChild, &cancel);
        EXPECT_EQ(LauncherMain(q.View), 0);
        EXPECT_EQ(cancel, -1) << "all 16 bits set";
        EXPECT_FALSE(q.Log.Contains(L"Form.Hide"));
        EXPECT_FALSE(q.Log.Contains(L"WebBrowser.Navigate(about:blank)"));
        EXPECT_FALSE(q.Log.Contains(L"Form.CloseQuery"));
        EXPECT_TRUE(q.Form().Visible()) << "still shown when the value was deleted";
        EXPECT_TRUE(InOrder(q.Log.Lines(), {L"App.Terminate", L"App.TakeQuit", L"App.Run returns",
                                            L"Registry.DeleteValue(launcher.exe)"}));
        EXPECT_FALSE(q.Registries.Value(kKey, L"launcher.exe"));
    }
}

TEST_F(LauncherTest, SeveralPageClosesEndTheLauncherOnce) {
    int16_t first = 0, second = 0;
    p.PostWindowClosing(0, &first);
    // Each Terminate adds its quit at the back of the queue, so this second request is handled
    // before the first quit is taken. Run then stops and leaves the second quit unread.
    p.PostWindowClosing(0, &second);
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    EXPECT_EQ(p.Log.Count(L"App.Run returns"), 1);
    EXPECT_EQ(p.Log.Count(L"Registry.DeleteValue(launcher.exe)"), 1);
}

TEST_F(LauncherTest, APageCloseDuringTheCloseWaitDoesNotCutTheWaitShort) {
    // Neither page reports a completion, so no completion event can end the wait early.
    p.Browser().Pages[L"C:\\Courses\\Intro\\player.html"].Completes = false;
    p.Browser().Pages[L"about:blank"].Completes = false;
    // The close must be queued first. Its wait then pumps the queue and meets the page's request,
    // followed by the quit that request posts.
    p.PostCloseToMainForm();
    p.PostWindowClosing(0, nullptr);  // handled inside the wait
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(InOrder(p.Log.Lines(), {L"WebBrowser.Navigate(about:blank)", L"Event.WindowClosing(0)",
                                        L"App.TakeQuit", L"Form.CloseQuery -> true",
                                        L"App.Run returns"}));
    // The double's clock gains one per reading, so the limit is reached by repeated polling and
    // not by real time.
    EXPECT_GE(p.Sys.Ticks, kCloseWaitLimitMs) << "the quit taken inside did not end the wait";
    EXPECT_EQ(p.Log.Count(L"Registry.DeleteValue(launcher.exe)"), 1);
}

TEST_F(LauncherTest, AUserCloseAfterThePagesRequestStillRunsTheWholeSequence) {
    p.PostWindowClosing(0, nullptr);
    // Already queued when the page's request posts its quit, so the user's close is dispatched
    // before the loop can end.
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(InOrder(p.Log.Lines(), {L"App.Terminate", L"Form.Hide",
                                        L"WebBrowser.Navigate(about:blank)", L"App.TakeQuit",
                                        L"Form.CloseQuery -> true", L"App.Run returns"}));
    EXPECT_EQ(p.Log.Count(L"App.Run returns"), 1);
}

TEST_F(LauncherTest, ACompletionAfterThePagesRequestStillUpdatesTheTitle) {
    p.Browser().Pages[L"C:\\Courses\\Intro\\player.html"].Title = L"Goodbye";
    // A null pointer means the test doesn't want the Cancel value.
    p.PostWindowClosing(0, nullptr);
    EXPECT_EQ(RunLauncher(), 0);  // the start page's completion is queued after the request
    EXPECT_EQ(p.Form().Caption(), L"Goodbye");
}

}  // namespace
