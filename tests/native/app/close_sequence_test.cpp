// Closing: hide, blank page, wait for a completion, then let the close go on.
#include "tests/native/app/launcher_fixture.h"

namespace {

constexpr const wchar_t* kBlank = L"about:blank";
constexpr const wchar_t* kStart = L"C:\\Courses\\Intro\\player.html";

TEST_F(LauncherTest, AUserCloseHidesNavigatesBlankWaitsAndEnds) {
    // A title that is not empty makes the last check count: the caption can only end up empty if
    // the completion of the blank page replaced it.
    p.Browser().Pages[L"C:\\Courses\\Intro\\player.html"].Title = L"Course";
    p.PostNavigateComplete();
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(InOrder(p.Log.Lines(), {
        L"Form.Close", L"Form.CloseQuery", L"Form.Hide", L"WebBrowser.Navigate(about:blank)",
        L"Event.NavigateComplete2", L"Form.CloseQuery -> true", L"App.Terminate", L"App.TakeQuit",
        L"App.Run returns", L"Registry.DeleteValue(launcher.exe)"}));
    EXPECT_FALSE(p.Form().Visible());
    EXPECT_FALSE(p.App.Visible) << "no task bar button either";
    EXPECT_EQ(p.Form().Caption(), L"") << "the blank page's title";
}

TEST_F(LauncherTest, TheCloseFromTheTaskBarButtonTakesTheSameRoad) {
    p.PostCloseToApplication();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(InOrder(p.Log.Lines(), {L"Form.Hide", L"WebBrowser.Navigate(about:blank)",
                                        L"Form.CloseQuery -> true", L"App.Terminate"}));
    EXPECT_FALSE(EmulationValue());
}

TEST_F(LauncherTest, ACompletionBeforeNavigateReturnsAllowsTheCloseAtOnce) {
    // The completion arrives while Navigate is still running. The handler therefore has to clear
    // its flag before it navigates; clearing it afterwards would lose this completion and wait for
    // another.
    p.Browser().Pages[kBlank].CompletesBeforeReturn = true;
    CreateOnly();
    // Drains the completion of the start page first, so that it cannot be taken for the one of the
    // blank page. An unchanged call count afterwards proves that no wait loop ran.
    p.App.ProcessMessages();
    const int before = p.App.ProcessMessagesCalls;
    bool CanClose = false;
    // Straight to the handler, as the close query calls it.
    p.Form().Events.OnCloseQuery(CanClose);
    EXPECT_TRUE(CanClose);
    EXPECT_EQ(p.App.ProcessMessagesCalls, before);
}

TEST_F(LauncherTest, ALateFrameOfTheOldPageEndsTheWaitAsWell) {
    p.Browser().Pages[kBlank].Completes = false;
    CreateOnly();
    // Drops the completion that the start page queued when the window was created. The one posted
    // below is then the only one that can end the wait.
    p.App.Queue.clear();
    p.PostCloseToMainForm();
    p.PostNavigateComplete();  // a frame of the page being left, after the flag was cleared
    p.App.Run();
    EXPECT_TRUE(p.Log.Contains(L"Form.CloseQuery -> true"));
    EXPECT_TRUE(p.Log.Contains(L"App.TakeQuit"));
    EXPECT_LT(p.Sys.Ticks, kCloseWaitLimitMs) << "ended by the completion, not the bound";
}

TEST_F(LauncherTest, ACompletionThatNeverComesEndsTheWaitAtItsBound) {
    // With both pages silent no completion can arrive, and only the tick limit is left to end the
    // wait. The check below allows 10 ticks beyond it.
    p.Browser().Pages[kStart].Completes = false;
    p.Browser().Pages[kBlank].Completes = false;
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(p.Log.Contains(L"Form.CloseQuery -> true"));
    EXPECT_FALSE(EmulationValue());
    EXPECT_GT(p.App.ProcessMessagesCalls, 1);
    EXPECT_LE(p.Sys.Ticks, kCloseWaitLimitMs + 10);
}

TEST_F(LauncherTest, CompletionsWhoseTitleFailsDoNotEndTheWait) {
    p.Browser().Pages[kStart].Completes = false;
    // The completion event does arrive, but reading the title fails and is shown as an error. The
    // tick count proves that such a completion does not count as the awaited one.
    p.Browser().Pages[kBlank].NoTitleMember = true;
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(p.ErrorBoxes.size(), 1u);
    EXPECT_GE(p.Sys.Ticks, kCloseWaitLimitMs) << "only the bound ended it";
    EXPECT_FALSE(EmulationValue());
}

TEST_F(LauncherTest, ABlankPageThatIsRefusedKeepsTheWindowAndShowsTheError) {
    // Navigate itself fails here, after the form was hidden. The close is abandoned: no
    // App.Terminate, and the window is made visible again.
    p.Browser().Pages[kBlank].Refuse = true;
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);  // the loop went idle: nothing ended it
    EXPECT_EQ(p.ErrorBoxes, (std::vector<std::wstring>{L"EOleSysError: Unspecified error"}));
    EXPECT_FALSE(p.Log.Contains(L"App.Terminate"));
    EXPECT_TRUE(p.Form().Visible()) << "shown again, not stranded hidden";
}

TEST_F(LauncherTest, ASecondCloseDuringTheWaitEndsTheLauncherOnce) {
    p.PostCloseToMainForm();
    // The second close is handled while the first still waits, so both queries answer true and
    // both terminate. The loop nevertheless returns once and the value is deleted once.
    p.PostCloseToMainForm();
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(p.Log.Count(L"Form.CloseQuery -> true"), 2);
    EXPECT_EQ(p.Log.Count(L"App.Terminate"), 2);
    EXPECT_EQ(p.Log.Count(L"Registry.DeleteValue(launcher.exe)"), 1);
    EXPECT_EQ(p.Log.Count(L"App.Run returns"), 1);
}

TEST_F(LauncherTest, LogOffAnswersYesWithTheBlankPageRequestedAndAsksNothingMore) {
    // Starts as the opposite of the expected answer, so a query that never sets it fails the test.
    bool answer = false;
    p.PostQueryEndSession(&answer);
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_TRUE(answer);
    EXPECT_FALSE(p.Form().Visible());
    EXPECT_TRUE(InOrder(p.Log.Lines(), {L"Form.CloseQuery", L"Form.Hide",
                                        L"WebBrowser.Navigate(about:blank)",
                                        L"Event.NavigateComplete2", L"Form.CloseQuery -> true"}));
    // Ending the session asks the close query only. The form is not closed and the application is
    // not terminated by this path.
    EXPECT_FALSE(p.Log.Contains(L"Form.Close"));
    EXPECT_FALSE(p.Log.Contains(L"App.Terminate"));
}

TEST_F(LauncherTest, LogOffWithARefusedBlankPageAnswersNo) {
    p.Browser().Pages[kBlank].Refuse = true;
    // Starts as true so that the expected no has to come from the query itself.
    bool answer = true;
    p.PostQueryEndSession(&answer);
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_FALSE(answer);
    EXPECT_EQ(p.ErrorBoxes.size(), 1u);
}

}  // namespace
