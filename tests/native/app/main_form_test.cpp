// The control always covers the client area; FormDestroy lets go of the in-place object.
#include "tests/native/app/launcher_fixture.h"

namespace {

TEST_F(LauncherTest, WithDefaultSettingsTheControlHasTheClientAreaBeforeTheFirstShow) {
    CreateOnly();
    const auto& b = p.Browser();
    EXPECT_EQ(b.Left(), 0);
    EXPECT_EQ(b.Top(), 0);
    EXPECT_EQ(b.Width(), 980);
    EXPECT_EQ(b.Height(), 640);
    EXPECT_FALSE(p.Form().Visible());
    EXPECT_EQ(p.Form().Caption(), L"");
}

TEST_F(LauncherTest, ResizeSetsHeightThenWidthFromWhatTheWindowReports) {
    CreateOnly();
    p.Log.Clear();
    // The arguments are outer sizes. The sizeable frame takes 16 and 39 off them, so 700x500
    // leaves a client area of 684x461.
    p.Form().UserResize(700, 500);
    // The whole log is compared, so a swapped order or an extra platform call fails the test too.
    EXPECT_EQ(p.Log.Lines(), (std::vector<std::wstring>{
        L"Form.OnResize(684x461)", L"WebBrowser.SetHeight(461)", L"WebBrowser.SetWidth(684)"}));
    EXPECT_EQ(p.Browser().Width(), p.Form().ClientWidth());
    EXPECT_EQ(p.Browser().Height(), p.Form().ClientHeight());
}

TEST_F(LauncherTest, MaximisedAtFirstShowTheControlFollows) {
    WriteIni("[Project]\nState=1\n");
    CreateOnly();
    // FirstShow applies the maximised size here. The control can follow because that change raises
    // OnResize.
    p.App.Run();  // nothing queued: shows, idles, returns
    EXPECT_EQ(p.Form().WindowState(), platform::TWindowState::wsMaximized);
    EXPECT_EQ(p.Browser().Width(), p.Form().ClientWidth());
    EXPECT_EQ(p.Browser().Height(), p.Form().ClientHeight());
}

TEST_F(LauncherTest, FormDestroyReleasesTheInPlaceObjectOnceWhileTheControlExists) {
    CreateOnly();
    p.PostKey(dbl::WM_KEYDOWN, 'A');
    p.App.ProcessMessages();
    // Zero after the key shows that nothing was let go while handling it, so the later release
    // belongs to the destroy step.
    EXPECT_EQ(p.InPlaceObjectsReleased, 0);
    p.Log.Clear();
    // OnDestroy runs before the control's destruction is logged, which is why the release must
    // appear between the two lines.
    p.App.DestroyForms();
    EXPECT_EQ(p.InPlaceObjectsReleased, 1);
    EXPECT_TRUE(InOrder(p.Log.Lines(),
                        {L"Form.Destroy", L"InPlaceActiveObject.Release", L"WebBrowser.Destroyed"}));
}

TEST_F(LauncherTest, FormDestroyWithNothingHeldChangesNothing) {
    TMainForm& form = CreateOnly();
    EXPECT_FALSE(form.HoldsInPlaceActiveObject());
    form.FormDestroy();
    // The second call checks that releasing nothing can be repeated.
    form.FormDestroy();
    EXPECT_EQ(p.InPlaceObjectsReleased, 0);
}

}  // namespace
