/*
 * Hosts the system's browser control in a real form and checks its window, its size, event
 * delivery and property reads, and then the failure for a class id that is not registered. The
 * fixture builds an application whose main form creates the control, and the tests reach it
 * through the form. Events are watched from two sides: the log in the fixture's state shows what
 * reached our handler, while listeners on the connection point show what the control raised. The
 * outcome of a navigation arrives during message processing, so a test calls Navigate first and
 * pumps messages afterwards.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <memory>
#include <utility>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/win32_form.h"
#include "launcher/win32/win32_web_browser.h"
#include "tests/windows/win32/test_form_class.h"

namespace {

using win32test::RecordingApplication;
using win32test::TestFormClass;

// Limit given to PumpUntil for the navigation to end. Running out of it fails the test, because
// the result is asserted.
constexpr DWORD kEventWaitMs = 5000;

// A listener on the control's event interface: which events it raises. Given a next
// listener it stands in that one's place, hands each event on and keeps its answers.
class EventRecorder : public IDispatch {
public:
    // Without a next listener the object only records and answers S_OK itself.
    explicit EventRecorder(win32::ComPtr<IDispatch> next = {}) : next_(std::move(next)) {}
    std::vector<DISPID> Seen;
    // Stays empty without a next listener. The id is stored before the call and the answer after
    // it, so answer i belongs to event i as long as events do not nest.
    std::vector<HRESULT> Answers;
    // Advise asks a listener for the interface the point calls, so the event interface's own id
    // has to be accepted. The IDispatch pointer serves for it, since a dispinterface is called
    // through Invoke alone.
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts, because the recorder is a local of the test and no reference owns it. It has
    // to be unadvised before it leaves scope.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override {
        Seen.push_back(id);
        if (!next_) return S_OK;
        // The argument block goes on untouched, so whatever the next listener writes through it
        // still gets back to the control.
        Answers.push_back(next_->Invoke(id, iid, lcid, flags, params, result, exception, argError));
        return Answers.back();
    }
    bool Saw(DISPID id) const { return std::find(Seen.begin(), Seen.end(), id) != Seen.end(); }

private:
    win32::ComPtr<IDispatch> next_;
};

// A listener together with the cookie that Unadvise needs. The reference held here keeps the
// listener alive once the point has let go of it. An empty Listener means that there was none, or
// more than one.
struct Connection {
    win32::ComPtr<IUnknown> Listener;
    DWORD Cookie = 0;
};

// The one listener advised on the point before the test adds its own: our sink.
Connection OnlyConnection(IConnectionPoint& point) {
    Connection only;
    win32::ComPtr<IEnumConnections> connections;
    // A point can report "no connections" by its return code instead of an empty list; both end in
    // an empty result.
    if (point.EnumConnections(connections.Put()) != S_OK || !connections) return only;
    CONNECTDATA data{};
    ULONG count = 0;
    while (connections->Next(1, &data, nullptr) == S_OK) {
        // Next hands out a counted reference that the caller has to release. Wrapping it at once
        // covers the listeners after the first as well.
        win32::ComPtr<IUnknown> listener(data.pUnk);
        if (++count == 1) only = Connection{std::move(listener), data.dwCookie};
    }
    // With two listeners nothing tells which one is ours, so the first is not returned as a guess.
    if (count != 1) return {};
    return only;
}

// The system's own browser control, hosted in the form as the launcher hosts it.
class BrowserHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.Description = TestFormClass::MainWindowDescription(600, 400);
        r = std::make_unique<RecordingApplication>();
        r->App.CreateForm(std::make_unique<TestFormClass>(state));
        form = r->App.MainForm();
        browser = form->Browser();
    }
    // The application goes before the state its form class logs into. The two raw pointers below
    // are invalid from here on.
    void TearDown() override { r.reset(); }

    TestFormClass::State state;
    std::unique_ptr<RecordingApplication> r;
    // Both are borrowed from the application and live only as long as r holds it.
    win32::Win32Form* form = nullptr;
    win32::Win32WebBrowser* browser = nullptr;
};

TEST_F(BrowserHostTest, ControlIsActiveInPlaceInsideTheForm) {
    ASSERT_NE(nullptr, browser);
    const HWND control = static_cast<HWND>(browser->Handle());
    ASSERT_NE(nullptr, control);
    EXPECT_TRUE(IsWindow(control));
    EXPECT_EQ(form->Handle(), GetParent(control)) << "a child of the form's window";
    EXPECT_TRUE(browser->EventsAdvised());
    EXPECT_EQ(0, browser->Left());
    EXPECT_EQ(0, browser->Top());
    EXPECT_EQ(600, browser->Width());
    EXPECT_EQ(400, browser->Height());
    EXPECT_EQ(state.Browser, browser) << "bound to the form class";
}

// The two setters run one after the other, so each must keep the other side: 600x400 becomes
// 600x300, then 500x300. GetWindowRect answers in screen coordinates, hence the differences.
TEST_F(BrowserHostTest, ResizingTheControlResizesItsWindow) {
    const HWND control = static_cast<HWND>(browser->Handle());
    browser->SetHeight(300);
    browser->SetWidth(500);
    RECT rect{};
    GetWindowRect(control, &rect);
    EXPECT_EQ(500, rect.right - rect.left);
    EXPECT_EQ(300, rect.bottom - rect.top);
    EXPECT_EQ(500, browser->Width());
    EXPECT_EQ(300, browser->Height());
}

TEST_F(BrowserHostTest, NavigateReturnsAndTheEventsArriveThroughTheLoop) {
    auto container = win32::ComPtr<IDispatch>::Borrow(browser->Dispatch())
                         .Query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ASSERT_TRUE(container);
    win32::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID_DWebBrowserEvents2, point.Put()));

    // Our sink's connection goes through a tap that hands every event on to it with the
    // control's own arguments, so that our sink's answer is seen where no handler runs.
    const Connection ours = OnlyConnection(*point.Get());
    ASSERT_TRUE(ours.Listener) << "our sink is the one listener on the control's events";
    EventRecorder tap(ours.Listener.Query<IDispatch>(IID_IDispatch));
    // Our sink leaves the point before the tap joins it. Otherwise it would get each event twice,
    // once directly and once through the tap.
    ASSERT_EQ(S_OK, point->Unadvise(ours.Cookie));
    DWORD tapCookie = 0;
    ASSERT_EQ(S_OK, point->Advise(&tap, &tapCookie));

    EventRecorder recorder;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, point->Advise(&recorder, &cookie));

    ASSERT_NO_THROW(browser->Navigate(L"about:blank"));
    // Without an HTML engine Wine's control ends every navigation in NavigateError and
    // raises no NavigateComplete2; with one, the completion comes. Either arrives from
    // within message processing, to both listeners alike.
    const bool ended = win32test::PumpUntil(
        [&] { return recorder.Saw(DISPID_NAVIGATECOMPLETE2) || recorder.Saw(DISPID_NAVIGATEERROR); },
        kEventWaitMs);
    // Both listeners are locals, so they come off the point before an assertion below can leave
    // the function and destroy them.
    point->Unadvise(cookie);
    point->Unadvise(tapCookie);
    const bool completed = recorder.Saw(DISPID_NAVIGATECOMPLETE2);
    std::printf("[ info ] about:blank ended in %s; events seen:", completed ? "NavigateComplete2" : "NavigateError");
    for (DISPID id : recorder.Seen) std::printf(" %ld", static_cast<long>(id));
    std::printf("\n");
    ASSERT_TRUE(ended);
    // The tap has a next listener, so each event must have its answer; equal lengths also make the
    // index below valid for both lists.
    ASSERT_EQ(tap.Seen.size(), tap.Answers.size());
    EXPECT_TRUE(tap.Saw(DISPID_NAVIGATECOMPLETE2) || tap.Saw(DISPID_NAVIGATEERROR));
    for (size_t i = 0; i < tap.Seen.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "event " << tap.Seen[i]);
        EXPECT_EQ(S_OK, tap.Answers[i]) << "our sink takes what the control raises";
    }
    // The log entry comes from our handler, so it shows the whole way from the control through the
    // sink.
    const bool delivered = std::find(state.Log.begin(), state.Log.end(), L"NavigateComplete2") != state.Log.end();
    if (completed) {
        EXPECT_TRUE(delivered) << "the completion the control raised reached our handler";
    } else {
        EXPECT_FALSE(delivered) << "no completion the control did not raise";
    }
}

TEST_F(BrowserHostTest, PropertiesReadThroughTheControlsDispatch) {
    browser->Navigate(L"about:blank");
    // VARIANT_TRUE is -1, so a plain 1 would fail here just as any other number would.
    EXPECT_NO_THROW({
        const int16_t busy = browser->Busy();
        std::printf("[ info ] Busy right after Navigate: %d\n", busy);
        EXPECT_TRUE(busy == VARIANT_FALSE || busy == VARIANT_TRUE) << "a VARIANT_BOOL, got " << busy;
    });
    auto application = browser->Application();
    ASSERT_TRUE(application) << "the control gives its Application object";
    // Printed for information only; the test accepts either answer.
    auto inPlace = application->QueryInPlaceActiveObject();
    std::printf("[ info ] Application answers for IOleInPlaceActiveObject: %s\n", inPlace ? "yes" : "no");
    // The condition is never true, so this simply pumps messages for the whole period and gives
    // the navigation time to get on.
    win32test::PumpUntil([] { return false; }, 500);
    // A title and an exception are both accepted, since it depends on the installed control
    // whether there is a document to read.
    try {
        const std::wstring title = browser->DocumentTitle();
        std::printf("[ info ] DocumentTitle: \"%ls\"\n", title.c_str());
    } catch (const platform::Exception& e) {
        std::printf("[ info ] DocumentTitle raised %s: %ls\n", e.ClassName(), e.Message().c_str());
        EXPECT_FALSE(e.Message().empty());
        // Without a document to read it fails as an automation error, never as another kind.
        EXPECT_TRUE(dynamic_cast<const platform::EOleSysError*>(&e) || dynamic_cast<const platform::EOleError*>(&e) ||
                    dynamic_cast<const platform::EVariantTypeCastError*>(&e))
            << e.ClassName();
    }
}

TEST_F(BrowserHostTest, NoSuchControlClassFailsTheBuildWithTheSystemsText) {
    const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    platform::WebBrowserEvents events;
    try {
        // The parent window is a real one, which leaves the class id as the reason for the
        // failure. The system's code has to come through unchanged.
        win32::Win32WebBrowser other(static_cast<HWND>(form->Handle()), RECT{0, 0, 10, 10}, events, nullptr,
                                     unknown);
        ADD_FAILURE();
    } catch (const platform::EOleSysError& e) {
        EXPECT_EQ(REGDB_E_CLASSNOTREG, e.ErrorCode());
        EXPECT_FALSE(e.Message().empty());
    }
}

}  // namespace
