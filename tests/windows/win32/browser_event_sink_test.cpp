/*
 * Checks the object that receives the browser control's events and hands them to the handlers in
 * WebBrowserEvents. The tests call Invoke directly with an event's id and arguments, as the
 * control would, then look at what the handler saw, what was written back and what was reported.
 * In these tests Invoke answers S_OK whether a handler runs, throws, is unbound or has been
 * detached.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "launcher/win32/browser_event_sink.h"
#include "launcher/win32/browser_ids.h"
#include "launcher/win32/com_ptr.h"

namespace {

using win32::BrowserEventSink;
using win32::ComPtr;

// Members are destroyed in reverse order, so this reference to the sink goes before the events and
// the list it reports to. The callback captures this, so the object must stay where it was built.
struct Sink {
    platform::WebBrowserEvents events;
    std::vector<std::exception_ptr> reported;
    ComPtr<BrowserEventSink> sink{
        new BrowserEventSink(events, [this](std::exception_ptr e) { reported.push_back(e); })};

    HRESULT Invoke(DISPID id, VARIANTARG* args, UINT count) {
        DISPPARAMS params{args, nullptr, count, 0};
        return sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }
};

// WindowClosing's arguments as the control passes them: last first.
struct WindowClosingArgs {
    // The second argument points at this field, so a copy of the struct would still write to the
    // original's cancel.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANTARG args[2];
    explicit WindowClosingArgs(VARIANT_BOOL isChild) {
        VariantInit(&args[0]);
        VariantInit(&args[1]);
        // Index 1 is the first parameter, IsChildWindow, and index 0 the last, Cancel, which goes
        // by reference so that the handler's answer can come back.
        args[1].vt = VT_BOOL;
        args[1].boolVal = isChild;
        args[0].vt = VT_BYREF | VT_BOOL;
        args[0].pboolVal = &cancel;
    }
};

TEST(EventSink, WindowClosingPassesIsChildWindowAndWritesCancelBack) {
    for (VARIANT_BOOL isChild : {VARIANT_TRUE, VARIANT_FALSE}) {
        SCOPED_TRACE(testing::Message() << "IsChildWindow " << isChild);
        Sink s;
        int16_t seenIsChild = 0;
        s.events.OnWindowClosing = [&](int16_t IsChildWindow, int16_t& Cancel) {
            seenIsChild = IsChildWindow;
            Cancel = static_cast<int16_t>(VARIANT_TRUE);
        };
        WindowClosingArgs a(isChild);
        EXPECT_EQ(S_OK, s.Invoke(DISPID_WINDOWCLOSING, a.args, 2));
        // VARIANT_TRUE is -1, so a value turned into 1 on the way to the handler would fail here.
        EXPECT_EQ(isChild, seenIsChild);
        EXPECT_EQ(VARIANT_TRUE, a.cancel) << "all bits set";
    }
}

TEST(EventSink, NavigateComplete2ReachesItsHandler) {
    Sink s;
    int calls = 0;
    s.events.OnNavigateComplete2 = [&] { ++calls; };
    VARIANTARG args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    EXPECT_EQ(S_OK, s.Invoke(DISPID_NAVIGATECOMPLETE2, args, 2));
    // No arguments are given, so this also shows that an event without a handler does not need
    // them.
    EXPECT_EQ(S_OK, s.Invoke(DISPID_WINDOWCLOSING, nullptr, 0)) << "unbound: nothing happens";
    EXPECT_EQ(1, calls);
}

TEST(EventSink, HandlerExceptionIsReportedAndTheControlHearsSuccess) {
    Sink s;
    s.events.OnNavigateComplete2 = [] { throw std::runtime_error("no title"); };
    s.events.OnWindowClosing = [](int16_t, int16_t& Cancel) {
        // Cancel is set before the throw, so the handler fails with its answer already given; the
        // test asks only for S_OK and the report.
        Cancel = static_cast<int16_t>(VARIANT_TRUE);
        throw std::runtime_error("late");
    };
    EXPECT_EQ(S_OK, s.Invoke(DISPID_NAVIGATECOMPLETE2, nullptr, 0));
    WindowClosingArgs a(VARIANT_FALSE);
    EXPECT_EQ(S_OK, s.Invoke(DISPID_WINDOWCLOSING, a.args, 2));
    EXPECT_EQ(2u, s.reported.size());
}

TEST(EventSink, DetachedSinkRunsNoHandler) {
    Sink s;
    int calls = 0;
    s.events.OnNavigateComplete2 = [&] { ++calls; };
    // The handler stays bound, so only Detach can be what keeps it from running. The sink itself
    // lives on and still answers calls.
    s.sink->Detach();
    EXPECT_EQ(S_OK, s.Invoke(DISPID_NAVIGATECOMPLETE2, nullptr, 0));
    EXPECT_EQ(0, calls);
}

TEST(EventSink, AnswersForTheEventInterface) {
    Sink s;
    // The event interface is a dispinterface, so a query for its id is answered with an IDispatch
    // pointer.
    ComPtr<IDispatch> events = s.sink.Query<IDispatch>(DIID_DWebBrowserEvents2);
    EXPECT_TRUE(events);
    // An interface the sink does not implement must be refused.
    EXPECT_FALSE(s.sink.Query<IUnknown>(IID_IOleObject));
}

}  // namespace
