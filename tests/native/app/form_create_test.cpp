// The window's set-up from loader.ini when it is created.
#include "tests/native/app/launcher_fixture.h"

namespace {

using dbl::FrameOf;

TEST_F(LauncherTest, WithoutLoaderIniTheWindowGetsTheDefaultsInOrder) {
    CreateOnly();
    // Starts at the creation of the form and is compared as a whole, so an extra, missing or
    // swapped call fails the test.
    const auto lines = p.Log.From(L"Form.OnCreate");
    // Width and height are set one after the other, and each fires its own resize. The browser
    // therefore first follows to 980x712, with the old height, and then to 980x640. The border
    // style comes after the size, and the navigation comes last.
    EXPECT_EQ(lines, (std::vector<std::wstring>{
        L"Form.OnCreate",
        L"App.SetOnMessage",
        L"Sys.ModuleFileName",
        L"Sys.LoadIconResource(1)",
        L"App.SetIcon(icon1)",
        L"Sys.LoadIconResource(1)",
        L"Form.SetIcon(icon1)",
        L"Form.SetClientWidth(980)",
        L"Form.OnResize(980x712)",
        L"WebBrowser.SetHeight(712)",
        L"WebBrowser.SetWidth(980)",
        L"Form.SetClientHeight(640)",
        L"Form.OnResize(980x640)",
        L"WebBrowser.SetHeight(640)",
        L"WebBrowser.SetWidth(980)",
        L"Form.SetBorderStyle(2)",
        L"WebBrowser.Navigate(C:\\Courses\\Intro\\player.html)",
    }));
    EXPECT_EQ(p.Form().WindowState(), platform::TWindowState::wsNormal);
    EXPECT_EQ(p.Form().BorderIcons(),
              platform::biSystemMenu | platform::biMinimize | platform::biMaximize);
}

TEST_F(LauncherTest, EachWindowStyleGivesItsFrameAndClientArea) {
    struct Case {
        int style;
        TFormBorderStyle border;
        bool locked;
    };
    // Styles 0 to 5 have their own entries, and 3 is the sizeable frame with its size locked. 6
    // and -1 lie outside the range and fall back to the plain sizeable frame.
    const Case cases[] = {
        {0, TFormBorderStyle::bsNone, false},        {1, TFormBorderStyle::bsSingle, false},
        {2, TFormBorderStyle::bsSizeable, false},    {3, TFormBorderStyle::bsSizeable, true},
        {4, TFormBorderStyle::bsToolWindow, false},  {5, TFormBorderStyle::bsSizeToolWin, false},
        {6, TFormBorderStyle::bsSizeable, false},    {-1, TFormBorderStyle::bsSizeable, false},
    };
    // The client size from the ini file is applied while the form still has this frame, so it sets
    // the outer size for every style: 800 + 16 = 816 wide and 600 + 39 = 639 high.
    const auto sizeable = FrameOf(TFormBorderStyle::bsSizeable);
    for (const auto& c : cases) {
        dbl::DoublePlatform q;
        q.Sys.Files[L"C:\\Courses\\Intro\\loader.ini"] =
            "[Project]\nClientWidth=800\nClientHeight=600\nWindowStyle=" + std::to_string(c.style) + "\n";
        auto form = std::make_unique<TMainForm>(q.View);
        q.App.CreateForm(std::move(form));
        auto& w = q.Form();
        SCOPED_TRACE(c.style);
        EXPECT_EQ(w.BorderStyle(), c.border);
        // The outer size is what the sizeable frame gave; the new frame keeps it.
        EXPECT_EQ(w.Width(), 800 + sizeable.Width);
        EXPECT_EQ(w.Height(), 600 + sizeable.Height);
        // A change of frame keeps the outer size, so the client area grows or shrinks by the
        // difference between the two frames. For a sizeable style the difference is zero and the
        // client area stays at 800.
        EXPECT_EQ(w.ClientWidth(), 800 + sizeable.Width - FrameOf(c.border).Width);
        EXPECT_EQ(w.ClientHeight(), 600 + sizeable.Height - FrameOf(c.border).Height);
        EXPECT_EQ(q.Browser().Width(), w.ClientWidth());
        EXPECT_EQ(q.Browser().Height(), w.ClientHeight());
        if (c.locked) {
            EXPECT_EQ(w.BorderIcons(), platform::biSystemMenu);
            // Locking means that minimum and maximum both equal the outer size, not the client
            // size. The limits can therefore only be taken once the client size and the border are
            // set.
            EXPECT_EQ(w.MaxWidth, w.Width());
            EXPECT_EQ(w.MinWidth, w.Width());
            EXPECT_EQ(w.MaxHeight, w.Height());
            EXPECT_EQ(w.MinHeight, w.Height());
            EXPECT_TRUE(InOrder(q.Log.Lines(),
                                {L"Form.SetBorderStyle(2)", L"Form.SetBorderIcons(1)",
                                 L"Form.SetMaxWidth(816)", L"Form.SetMinWidth(816)",
                                 L"Form.SetMaxHeight(639)", L"Form.SetMinHeight(639)"}));
            w.UserResize(1000, 900);  // dragging the frame changes nothing
            EXPECT_EQ(w.ClientWidth(), 800);
            EXPECT_EQ(w.ClientHeight(), 600);
        } else {
            // A maximum of 0 means no limit, so the styles that are not locked must leave it
            // untouched.
            EXPECT_EQ(w.MaxWidth, 0);
            EXPECT_FALSE(q.Log.Contains(L"Form.SetBorderIcons(1)"));
        }
    }
}

TEST_F(LauncherTest, StateOneIsRecordedLastAndAppliedAtTheFirstShow) {
    WriteIni("[Project]\nState=1\nWindowStyle=3\n");
    CreateOnly();
    // State 1 in the ini file becomes window state 2, maximized. It is the last line of the log,
    // so it follows the navigation, and the form is still hidden at that point.
    EXPECT_EQ(p.Log.Lines().back(), L"Form.SetWindowState(2)");
    EXPECT_FALSE(p.Form().Visible());
}

TEST_F(LauncherTest, TheStartPageIsResolvedAgainstTheExeFolder) {
    WriteIni("[Project]\nPage=start.html\n");
    CreateOnly();
    EXPECT_TRUE(p.Log.Contains(L"WebBrowser.Navigate(C:\\Courses\\Intro\\start.html)"));
}

TEST_F(LauncherTest, AnIconFileIsSharedByWindowAndApplicationAndOutlivesTheSetUp) {
    WriteIni("[Project]\nIcon=D:\\art\\course.ico\n");
    p.Sys.Files[L"D:\\art\\course.ico"] = "icon bytes";
    CreateOnly();
    ASSERT_TRUE(p.Form().CurrentIcon);
    // Compares the handles and not the names, so loading the same file twice would fail here.
    EXPECT_EQ(p.Form().CurrentIcon, p.App.CurrentIcon) << "one handle for both";
    EXPECT_EQ(p.Log.Count(L"Sys.LoadIconFile(D:\\art\\course.ico, 16x16)"), 1);
    EXPECT_EQ(p.LiveIcons, 1) << "the built-in icons were let go, the file icon lives on";
    p.App.DestroyForms();
    // One release brings the count to zero: form and application share the ownership, and the
    // handle goes only when the last of them lets go.
    EXPECT_EQ(p.LiveIcons, 0);
    EXPECT_EQ(p.Log.Count(L"Icon.Release(D:\\art\\course.ico)"), 1);
}

TEST_F(LauncherTest, IconSettingThatIsNoIconOrNoFileGivesTheRightIcon) {
    struct Case {
        const char* ini;
        bool fileExists;
        const wchar_t* expected;  // nullptr: empty, the system's generic icon
    };
    // A file that exists but holds no icon gives an empty icon, without a fall back to the
    // built-in one. A missing file or an empty setting does fall back to it.
    const Case cases[] = {
        {"[Project]\nIcon=C:\\x\\bad.ico\n", true, nullptr},
        {"[Project]\nIcon=C:\\x\\missing.ico\n", false, L"icon1"},
        {"[Project]\nIcon=\n", false, L"icon1"},
    };
    for (const auto& c : cases) {
        dbl::DoublePlatform q;
        q.Sys.Files[L"C:\\Courses\\Intro\\loader.ini"] = c.ini;
        if (c.fileExists) q.Sys.Files[L"C:\\x\\bad.ico"] = "not an icon";
        q.Sys.BadIconFiles.insert(L"C:\\x\\bad.ico");
        q.App.CreateForm(std::make_unique<TMainForm>(q.View));
        SCOPED_TRACE(c.ini);
        if (c.expected == nullptr) {
            EXPECT_FALSE(q.Form().CurrentIcon);
            EXPECT_FALSE(q.App.CurrentIcon);
        } else {
            ASSERT_TRUE(q.Form().CurrentIcon);
            // The cast relies on every icon of this platform being a DoubleIcon. The name tells
            // the built-in icon from one loaded from a file.
            EXPECT_EQ(static_cast<const dbl::DoubleIcon&>(*q.Form().CurrentIcon).Name(), c.expected);
            EXPECT_EQ(static_cast<const dbl::DoubleIcon&>(*q.App.CurrentIcon).Name(), c.expected);
        }
    }
}

TEST_F(LauncherTest, ARefusedNavigationIsShownOnceAndTheRestOfTheSetUpIsSkipped) {
    // The two settings lie on either side of the navigation. The width is applied before it and
    // holds, while the state would follow it and is therefore never set.
    WriteIni("[Project]\nState=1\nClientWidth=800\n");
    p.Browser().Pages[L"C:\\Courses\\Intro\\player.html"].Refuse = true;
    CreateOnly();
    ASSERT_EQ(p.ErrorBoxes.size(), 1u);
    EXPECT_EQ(p.ErrorBoxes[0], L"EOleSysError: Unspecified error");
    EXPECT_EQ(p.Form().WindowState(), platform::TWindowState::wsNormal);
    EXPECT_EQ(p.Form().ClientWidth(), 800);
    EXPECT_TRUE(p.Log.Contains(L"App.SetOnMessage"));
}

}  // namespace
