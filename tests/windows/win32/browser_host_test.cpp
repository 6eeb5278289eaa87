#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <memory>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/win32_form.h"
#include "launcher/win32/win32_web_browser.h"
#include "tests/windows/win32/test_form_class.h"

namespace {

using win32test::RecordingApplication;
using win32test::TestFormClass;

constexpr DWORD kEventWaitMs = 5000;

// A second listener on the control's event interface: which events it raises.
class EventRecorder : public IDispatch {
public:
    std::vector<DISPID> Seen;
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, DIID_DWebBrowserEvents2)) {
            *object = this;
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        Seen.push_back(id);
        return S_OK;
    }
    bool Saw(DISPID id) const { return std::find(Seen.begin(), Seen.end(), id) != Seen.end(); }
};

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
    void TearDown() override { r.reset(); }

    TestFormClass::State state;
    std::unique_ptr<RecordingApplication> r;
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
    point->Unadvise(cookie);
    const bool completed = recorder.Saw(DISPID_NAVIGATECOMPLETE2);
    std::printf("[ info ] about:blank ended in %s; events seen:", completed ? "NavigateComplete2" : "NavigateError");
    for (DISPID id : recorder.Seen) std::printf(" %ld", static_cast<long>(id));
    std::printf("\n");
    ASSERT_TRUE(ended);
    const bool delivered = std::find(state.Log.begin(), state.Log.end(), L"NavigateComplete2") != state.Log.end();
    EXPECT_EQ(completed, delivered) << "our sink hears what the control raises";
}

TEST_F(BrowserHostTest, PropertiesReadThroughTheControlsDispatch) {
    browser->Navigate(L"about:blank");
    EXPECT_NO_THROW({
        const int16_t busy = browser->Busy();
        std::printf("[ info ] Busy right after Navigate: %d\n", busy);
    });
    auto application = browser->Application();
    ASSERT_TRUE(application) << "the control gives its Application object";
    auto inPlace = application->QueryInPlaceActiveObject();
    std::printf("[ info ] Application answers for IOleInPlaceActiveObject: %s\n", inPlace ? "yes" : "no");
    win32test::PumpUntil([] { return false; }, 500);
    try {
        const std::wstring title = browser->DocumentTitle();
        std::printf("[ info ] DocumentTitle: \"%ls\"\n", title.c_str());
    } catch (const platform::Exception& e) {
        std::printf("[ info ] DocumentTitle raised %s: %ls\n", e.ClassName(), e.Message().c_str());
        EXPECT_FALSE(e.Message().empty());
    }
}

TEST_F(BrowserHostTest, NoSuchControlClassFailsTheBuildWithTheSystemsText) {
    const CLSID unknown = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    platform::WebBrowserEvents events;
    try {
        win32::Win32WebBrowser other(static_cast<HWND>(form->Handle()), RECT{0, 0, 10, 10}, events, nullptr,
                                     unknown);
        ADD_FAILURE();
    } catch (const platform::EOleSysError& e) {
        EXPECT_EQ(REGDB_E_CLASSNOTREG, e.ErrorCode());
        EXPECT_FALSE(e.Message().empty());
    }
}

}  // namespace
