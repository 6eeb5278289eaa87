// Keyboard and other input of the page's windows reaches the browser's accelerators.
#include "tests/native/app/launcher_fixture.h"

namespace {

using namespace dbl;

// Shared set-up for the tests that post one key at a time and ask the log whether it went on to
// TranslateAccelerator. Forwarded drives one pass, and the two counters add up over all passes of
// a test.
class ApplicationMessageTest : public LauncherTest {
protected:
    void SetUp() override {
        // No completion of the start page in the queue: each test posts its own input.
        p.Browser().Pages[L"C:\\Courses\\Intro\\player.html"].Completes = false;
        // The window exists but App.Run is not entered, so Forwarded alone decides when messages
        // are processed. The log is cleared afterwards to keep the lines of the set-up out of the
        // tests.
        CreateOnly();
        p.Log.Clear();
    }
    // Each pass clears the log; what the automation objects did is kept across passes.
    bool Forwarded(uint32_t message, uintptr_t wParam) {
        p.Log.Clear();
        p.PostKey(message, wParam);
        p.App.ProcessMessages();
        // These counts are read before the next pass clears the log. They are the only record of
        // the automation objects that spans several passes.
        applicationsQueried += p.Log.Count(L"WebBrowser.Application");
        applicationsReleased += p.Log.Count(L"Application.Release");
        // Message and wParam must both match, and exactly one such line must exist, so a key
        // forwarded twice counts as a failure too.
        return p.Log.Count(L"InPlaceActiveObject.TranslateAccelerator(" + dbl::Hex(message) + L", " +
                           dbl::Hex(wParam) + L")") == 1;
    }

    int applicationsQueried = 0;
    int applicationsReleased = 0;
};

TEST_F(ApplicationMessageTest, OnlyBackspaceAndArrowKeyDownAndUpAreHeldBack) {
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        bool forwarded;
    };
    // Held back are 8 (backspace) and 37 to 40 (the arrows), for key down and key up only. The
    // neighbours 36 and 41 go through, and so do the same codes under WM_SYSKEYDOWN, WM_CHAR and
    // the message numbers next to them.
    const Case cases[] = {
        {WM_KEYDOWN, 8, false},     {WM_KEYDOWN, 37, false},   {WM_KEYDOWN, 38, false},
        {WM_KEYDOWN, 39, false},    {WM_KEYDOWN, 40, false},   {WM_KEYUP, 8, false},
        {WM_KEYUP, 37, false},      {WM_KEYUP, 40, false},     {WM_KEYDOWN, 9, true},
        {WM_KEYDOWN, 13, true},     {WM_KEYDOWN, 27, true},    {WM_KEYDOWN, 36, true},
        {WM_KEYDOWN, 41, true},     {WM_KEYDOWN, 46, true},
        {WM_KEYDOWN, 0x0125, true},  // low byte 37, left arrow: the whole wParam is compared, not a byte of it
        {WM_KEYDOWN, 'A', true},    {WM_KEYUP, 33, true},      {WM_SYSKEYDOWN, 37, true},
        {WM_SYSKEYDOWN + 1, 8, true}, {WM_CHAR, 8, true},      {WM_CHAR + 1, 8, true},
        {WM_MOUSEMOVE, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "message " << c.message << " wParam " << c.wParam);
        EXPECT_EQ(Forwarded(c.message, c.wParam), c.forwarded);
        // Consumed by the dialog handling either way: dispatched once, there.
        EXPECT_EQ(p.Log.Count(L"Page.Dispatch(" + dbl::Hex(c.message) + L", " + dbl::Hex(c.wParam) + L")"), 1);
    }
}

TEST_F(ApplicationMessageTest, OtherWindowsMessagesAreLeftToTheLoop) {
    bool dispatched = false;
    // Neither message belongs to a window of the page: one goes to the form, one to no window. The
    // browser must not even be asked whether it is busy.
    p.Post(kFormWindow, WM_KEYDOWN, 'A', [&] { dispatched = true; });
    p.Post(nullptr, WM_MOUSEMOVE, 0, [] {});
    p.App.ProcessMessages();
    EXPECT_TRUE(dispatched);
    EXPECT_FALSE(p.Log.Contains(L"WebBrowser.Busy"));
    EXPECT_FALSE(p.Log.Contains(L"WebBrowser.Application"));
}

TEST_F(ApplicationMessageTest, WhileBusyNothingIsForwardedNorLookedUp) {
    p.Browser().BusyValue = 1;  // any nonzero value, not only -1
    EXPECT_FALSE(Forwarded(WM_KEYDOWN, 'A'));
    EXPECT_FALSE(p.Log.Contains(L"WebBrowser.Application"));
    p.Browser().BusyValue = 0;
    EXPECT_TRUE(Forwarded(WM_KEYDOWN, 'A'));
}

TEST_F(ApplicationMessageTest, TheInPlaceObjectIsTriedUntilFoundThenHeld) {
    // The first two queries yield no in-place object, so A and B are lost. C makes the third query
    // and succeeds, and D uses the held object, which leaves three queries in total.
    p.Browser().QueriesBeforeInPlaceObject = 2;
    EXPECT_FALSE(Forwarded(WM_KEYDOWN, 'A'));
    EXPECT_FALSE(Forwarded(WM_KEYDOWN, 'B'));
    EXPECT_TRUE(Forwarded(WM_KEYDOWN, 'C'));
    EXPECT_TRUE(Forwarded(WM_KEYDOWN, 'D'));
    EXPECT_FALSE(p.Log.Contains(L"WebBrowser.Application")) << "not asked again once held";
    EXPECT_EQ(applicationsQueried, 3);
    EXPECT_EQ(applicationsReleased, applicationsQueried) << "every automation object obtained is released again";
}

TEST_F(ApplicationMessageTest, AnEmptyApplicationObjectMeansNoForwarding) {
    p.Browser().ApplicationEmpty = true;
    EXPECT_FALSE(Forwarded(WM_KEYDOWN, 'A'));
    p.Browser().ApplicationEmpty = false;
    EXPECT_TRUE(Forwarded(WM_KEYDOWN, 'A'));
}

TEST_F(ApplicationMessageTest, AQueriedApplicationObjectIsReleasedEveryTime) {
    // A gets an application object without an in-place object and B gets one with it. Both must be
    // released, hence 2.
    p.Browser().QueriesBeforeInPlaceObject = 1;
    Forwarded(WM_KEYDOWN, 'A');
    Forwarded(WM_KEYDOWN, 'B');
    EXPECT_EQ(applicationsReleased, 2) << "the one without an in-place object and the one with";
}

TEST_F(ApplicationMessageTest, AFailedBusyReadIsShownAndTheMessageIsNotDispatchedAgain) {
    p.Browser().BusyThrows = true;
    p.PostKey(WM_KEYDOWN, 'A');
    // Run is used here instead of ProcessMessages because the loop is what turns the exception
    // into an error box.
    p.App.Run();  // the loop shows it and goes on to idle
    ASSERT_EQ(p.ErrorBoxes.size(), 1u);
    EXPECT_EQ(p.ErrorBoxes[0], L"EOleSysError: Catastrophic failure");
    EXPECT_EQ(p.Log.Count(L"Page.Dispatch(" + dbl::Hex(WM_KEYDOWN) + L", " + dbl::Hex('A') + L")"), 1);
}

}  // namespace
