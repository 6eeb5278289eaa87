// Every completed navigation mirrors the top-level document's title.
#include "tests/native/app/launcher_fixture.h"

namespace {

constexpr const wchar_t* kStart = L"C:\\Courses\\Intro\\player.html";

TEST_F(LauncherTest, TheTitleBecomesCaptionAndApplicationTitle) {
    const std::wstring titles[] = {L"Safety Basics", L"", L"Sécurité — 安全"};
    for (const auto& title : titles) {
        SCOPED_TRACE(title);
        // Each title gets its own platform, so a caption left by the previous round can't make an
        // empty title pass or fail.
        dbl::DoublePlatform q;
        q.Browser().Pages[kStart].Title = title;
        auto form = std::make_unique<TMainForm>(q.View);
        TMainForm& f = *form;
        q.App.CreateForm(std::move(form));
        // CreateForm has already run OnCreate, but the completion is merely queued. The flag turns
        // true once ProcessMessages has dispatched it.
        EXPECT_FALSE(f.NavigateComplete());
        q.App.ProcessMessages();
        EXPECT_EQ(q.Form().Caption(), title);
        EXPECT_EQ(q.App.Title(), title) << "no substitute for an empty title";
        EXPECT_TRUE(f.NavigateComplete());
    }
}

TEST_F(LauncherTest, FramesKeepThePagesTitleAndTheCaptionIsWrittenOnce) {
    p.Browser().Pages[kStart].Title = L"Course";
    p.Browser().Pages[kStart].ExtraFrames = 3;
    CreateOnly();
    p.App.ProcessMessages();
    // One completion for the page plus three for its frames makes four. They all read the title of
    // the same CurrentUrl, and setting an equal caption isn't counted as a write.
    EXPECT_EQ(p.Log.Count(L"Event.NavigateComplete2"), 4);
    EXPECT_EQ(p.Form().Caption(), L"Course");
    EXPECT_EQ(p.Form().CaptionWrites, 1);
    EXPECT_EQ(p.App.TitleWrites, 1);
}

TEST_F(LauncherTest, TheApplicationTitleIsTheCaptionAsTheWindowReportsIt) {
    p.Browser().Pages[kStart].Title = L"Course";
    CreateOnly();
    p.App.ProcessMessages();
    // The title has to be read before anything is written, and the window's caption is set before
    // the application title that is taken from it.
    EXPECT_TRUE(InOrder(p.Log.Lines(), {L"WebBrowser.DocumentTitle", L"Form.SetCaption(Course)",
                                        L"App.SetTitle(Course)"}));
}

TEST_F(LauncherTest, ADocumentThatCannotGiveATitleIsShownAndChangesNothing) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*setUp)(dbl::PageBehaviour&);
        const wchar_t* box;
    };
    const Case cases[] = {
        {[](dbl::PageBehaviour& b) { b.NoTitleMember = true; },
         L"EOleError: Method 'Title' not supported by automation object"},
        {[](dbl::PageBehaviour& b) { b.NoDocument = true; },
         L"EOleError: The browser control has no document"},
        {[](dbl::PageBehaviour& b) { b.NullTitle = true; },
         L"EVariantTypeCastError: Could not convert variant of type (Null) into type (OleStr)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        dbl::DoublePlatform q;
        c.setUp(q.Browser().Pages[kStart]);
        auto form = std::make_unique<TMainForm>(q.View);
        TMainForm& f = *form;
        q.App.CreateForm(std::move(form));
        // A marker unlike both the starting title and an empty one, so any write by the failing
        // handler would show.
        q.App.SetTitle(L"Before");
        // The handler's exception is caught where the event is raised and recorded as an error
        // box, so this call returns normally.
        q.App.ProcessMessages();
        ASSERT_EQ(q.ErrorBoxes.size(), 1u);
        EXPECT_EQ(q.ErrorBoxes[0], c.box);
        EXPECT_EQ(q.Form().Caption(), L"");
        EXPECT_EQ(q.App.Title(), L"Before");
        EXPECT_FALSE(f.NavigateComplete());
    }
}

}  // namespace
