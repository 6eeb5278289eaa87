/*
 * Declares one COM object that answers for the browser's automation, embedding, in-place
 * activation, event source and initialisation, with a single reference count behind all its
 * interfaces. A host normally sets a client site, calls InitNew, connects to the events, activates
 * the object with DoVerb and then navigates. Navigation state (page_, navigation_, loading_,
 * busyHeld_) is driven by OnStep and OnTimer from the event window, while window_ and inPlaceSite_
 * follow activation. The members have no lock, so calls are expected on the thread that created
 * the object.
 */
#pragma once

#include <string>

#include <windows.h>
#include <exdisp.h>
#include <ocidl.h>
#include <oleidl.h>

#include "event_connection_point.h"
#include "page_behaviour.h"
#include "tests/e2e/common/com_owners.h"

namespace standin {

// The signature holds the name and the parameter list; its commas sit inside parentheses, so the
// macro sees one argument. Such a method leaves its out parameters untouched, and a caller must
// check the result before reading them.
#define STANDIN_NOT_IMPLEMENTED(signature) \
    HRESULT STDMETHODCALLTYPE signature override { return E_NOTIMPL; }

// The stand-in for the system's browser control: the OLE object, its in-place
// window, its automation interface and its event source, each doing what the real
// control does for the calls a host makes, and no more.
class BrowserStandin final : public IWebBrowser2,
                             public IOleObject,
                             public IOleInPlaceObject,
                             public IOleInPlaceActiveObject,
                             public IConnectionPointContainer,
                             public IPersistStreamInit {
public:
    // The new object already holds one reference, which belongs to whoever created it and must be
    // given up with Release.
    BrowserStandin();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    // One count serves all the interfaces, so a reference taken through one pointer may be
    // released through another.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    STANDIN_NOT_IMPLEMENTED(GetTypeInfo(UINT, LCID, ITypeInfo**))
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    // Handles Busy, Document and Application as property reads and Navigate as a method. Another
    // id, or a known id with the wrong kind of flag, gives DISP_E_MEMBERNOTFOUND.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override;

    // IWebBrowser: what a host uses, then the rest
    HRESULT STDMETHODCALLTYPE Navigate(BSTR url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                                       VARIANT* headers) override;
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** out) override;
    // On success the pointer may be null; otherwise it carries a reference that the caller must
    // release.
    HRESULT STDMETHODCALLTYPE get_Document(IDispatch** out) override;
    HRESULT STDMETHODCALLTYPE get_Busy(VARIANT_BOOL* out) override;
    // These must be present because the interface is abstract and the class could not be created
    // without them. A host that depends on one of them gets E_NOTIMPL.
    STANDIN_NOT_IMPLEMENTED(GoBack())
    STANDIN_NOT_IMPLEMENTED(GoForward())
    STANDIN_NOT_IMPLEMENTED(GoHome())
    STANDIN_NOT_IMPLEMENTED(GoSearch())
    STANDIN_NOT_IMPLEMENTED(Refresh())
    STANDIN_NOT_IMPLEMENTED(Refresh2(VARIANT*))
    STANDIN_NOT_IMPLEMENTED(Stop())
    STANDIN_NOT_IMPLEMENTED(get_Parent(IDispatch**))
    STANDIN_NOT_IMPLEMENTED(get_Container(IDispatch**))
    STANDIN_NOT_IMPLEMENTED(get_TopLevelContainer(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(get_Type(BSTR*))
    STANDIN_NOT_IMPLEMENTED(get_Left(LONG*))
    STANDIN_NOT_IMPLEMENTED(put_Left(LONG))
    STANDIN_NOT_IMPLEMENTED(get_Top(LONG*))
    STANDIN_NOT_IMPLEMENTED(put_Top(LONG))
    STANDIN_NOT_IMPLEMENTED(get_Width(LONG*))
    STANDIN_NOT_IMPLEMENTED(put_Width(LONG))
    STANDIN_NOT_IMPLEMENTED(get_Height(LONG*))
    STANDIN_NOT_IMPLEMENTED(put_Height(LONG))
    STANDIN_NOT_IMPLEMENTED(get_LocationName(BSTR*))
    STANDIN_NOT_IMPLEMENTED(get_LocationURL(BSTR*))
    // IWebBrowserApp
    STANDIN_NOT_IMPLEMENTED(Quit())
    STANDIN_NOT_IMPLEMENTED(ClientToWindow(int*, int*))
    STANDIN_NOT_IMPLEMENTED(PutProperty(BSTR, VARIANT))
    STANDIN_NOT_IMPLEMENTED(GetProperty(BSTR, VARIANT*))
    STANDIN_NOT_IMPLEMENTED(get_Name(BSTR*))
    STANDIN_NOT_IMPLEMENTED(get_HWND(SHANDLE_PTR*))
    STANDIN_NOT_IMPLEMENTED(get_FullName(BSTR*))
    STANDIN_NOT_IMPLEMENTED(get_Path(BSTR*))
    STANDIN_NOT_IMPLEMENTED(get_Visible(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_Visible(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_StatusBar(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_StatusBar(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_StatusText(BSTR*))
    STANDIN_NOT_IMPLEMENTED(put_StatusText(BSTR))
    STANDIN_NOT_IMPLEMENTED(get_ToolBar(int*))
    STANDIN_NOT_IMPLEMENTED(put_ToolBar(int))
    STANDIN_NOT_IMPLEMENTED(get_MenuBar(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_MenuBar(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_FullScreen(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_FullScreen(VARIANT_BOOL))
    // IWebBrowser2
    HRESULT STDMETHODCALLTYPE Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData,
                                        VARIANT* headers) override;
    // The ready state is among the calls not offered, so a host has to follow progress through
    // Busy or NavigateComplete2.
    STANDIN_NOT_IMPLEMENTED(QueryStatusWB(OLECMDID, OLECMDF*))
    STANDIN_NOT_IMPLEMENTED(ExecWB(OLECMDID, OLECMDEXECOPT, VARIANT*, VARIANT*))
    STANDIN_NOT_IMPLEMENTED(ShowBrowserBar(VARIANT*, VARIANT*, VARIANT*))
    STANDIN_NOT_IMPLEMENTED(get_ReadyState(READYSTATE*))
    STANDIN_NOT_IMPLEMENTED(get_Offline(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_Offline(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_Silent(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_Silent(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_RegisterAsBrowser(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_RegisterAsBrowser(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_RegisterAsDropTarget(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_RegisterAsDropTarget(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_TheaterMode(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_TheaterMode(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_AddressBar(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_AddressBar(VARIANT_BOOL))
    STANDIN_NOT_IMPLEMENTED(get_Resizable(VARIANT_BOOL*))
    STANDIN_NOT_IMPLEMENTED(put_Resizable(VARIANT_BOOL))

    // IOleObject
    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override;
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** out) override;
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR object) override;
    // Ends activation and drops the event sinks, but does not free the object; that still takes
    // the last Release.
    HRESULT STDMETHODCALLTYPE Close(DWORD saveOption) override;
    STANDIN_NOT_IMPLEMENTED(SetMoniker(DWORD, IMoniker*))
    STANDIN_NOT_IMPLEMENTED(GetMoniker(DWORD, DWORD, IMoniker**))
    STANDIN_NOT_IMPLEMENTED(InitFromData(IDataObject*, BOOL, DWORD))
    STANDIN_NOT_IMPLEMENTED(GetClipboardData(DWORD, IDataObject**))
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG message, IOleClientSite* site, LONG index, HWND parent,
                                     LPCRECT position) override;
    STANDIN_NOT_IMPLEMENTED(EnumVerbs(IEnumOLEVERB**))
    STANDIN_NOT_IMPLEMENTED(Update())
    STANDIN_NOT_IMPLEMENTED(IsUpToDate())
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* out) override;
    STANDIN_NOT_IMPLEMENTED(GetUserType(DWORD, LPOLESTR*))
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) override;
    // Gives back the last size passed to SetExtent, or zero by zero before that. The in-place
    // window is sized by SetObjectRects, not by this value.
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) override;
    STANDIN_NOT_IMPLEMENTED(Advise(IAdviseSink*, DWORD*))
    STANDIN_NOT_IMPLEMENTED(Unadvise(DWORD))
    STANDIN_NOT_IMPLEMENTED(EnumAdvise(IEnumSTATDATA**))
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) override;
    STANDIN_NOT_IMPLEMENTED(SetColorScheme(LOGPALETTE*))

    // IOleWindow, shared by the two in-place interfaces
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* out) override;
    STANDIN_NOT_IMPLEMENTED(ContextSensitiveHelp(BOOL))
    // IOleInPlaceObject
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override;
    // Only logs the call: the window, its focus and the in-place state stay as they are.
    HRESULT STDMETHODCALLTYPE UIDeactivate() override;
    // Moves the window to the position given; the clip rectangle is only logged. Without a window
    // the call still succeeds.
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STANDIN_NOT_IMPLEMENTED(ReactivateAndUndo())
    // IOleInPlaceActiveObject
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG message) override;
    STANDIN_NOT_IMPLEMENTED(OnFrameWindowActivate(BOOL))
    STANDIN_NOT_IMPLEMENTED(OnDocWindowActivate(BOOL))
    STANDIN_NOT_IMPLEMENTED(ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL))
    STANDIN_NOT_IMPLEMENTED(EnableModeless(BOOL))

    // IConnectionPointContainer
    STANDIN_NOT_IMPLEMENTED(EnumConnectionPoints(IEnumConnectionPoints**))
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

    // IPersistStreamInit: a container starts the control with InitNew
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID* out) override;
    // S_FALSE says that nothing needs saving, so a container has no reason to call Save.
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_FALSE; }
    STANDIN_NOT_IMPLEMENTED(Load(LPSTREAM))
    STANDIN_NOT_IMPLEMENTED(Save(LPSTREAM, BOOL))
    STANDIN_NOT_IMPLEMENTED(GetSizeMax(ULARGE_INTEGER*))
    HRESULT STDMETHODCALLTYPE InitNew() override;

    // From the stand-in's own windows.
    void OnStep(UINT navigation, UINT step);
    // Takes one of the event window's timer ids and stops that timer before acting on it.
    void OnTimer(UINT_PTR timer);
    // Must be called while handling WM_PAINT for the given window, since it uses BeginPaint.
    void Paint(HWND window);

private:
    // Private, so the object can be neither placed on the stack nor deleted from outside; Release
    // is what destroys it.
    ~BrowserStandin();

    // The common path of the three ways to navigate; via is only used to name the way in the log.
    // The four variants may be null and serve the log too, without affecting the navigation.
    HRESULT StartNavigation(const std::wstring& url, const char* via, VARIANT* flags, VARIANT* target,
                            VARIANT* postData, VARIANT* headers);
    // Needs a site that offers IOleInPlaceSite. On failure window_ stays null, so a later attempt
    // starts afresh.
    HRESULT ActivateInPlace(IOleClientSite* site, bool uiActivate);
    // Step 0 reports the page and a higher step one of its frames. The handler may start another
    // navigation, so the caller must compare the navigation number again afterwards.
    void FireNavigateComplete(UINT step);
    void FireWindowClosing();
    bool IsBusy() const;

    // Starts at one for the creator and is changed with interlocked operations.
    LONG refs_ = 1;
    // Embedded in this object and given a reference to it on construction, so it cannot outlive
    // it.
    EventConnectionPoint events_;
    testcom::ComPtr<IOleClientSite> clientSite_;
    // Set only while in-place active, and the one that is told when activation ends, even if
    // clientSite_ has changed since.
    testcom::ComPtr<IOleInPlaceSite> inPlaceSite_;
    HWND window_ = nullptr;       // the in-place window, a child of the site's window
    HWND eventWindow_ = nullptr;  // message-only: posts and timers that drive events
    SIZEL extent_ = {};
    PageBehaviour page_;          // the page shown (or being loaded)
    // Replaced at step 0 of a navigation, and set to null for a page without a document.
    testcom::ComPtr<IDispatch> document_;
    UINT navigation_ = 0;         // numbers navigations, so stale posts are dropped
    // True from an accepted navigation until its last step.
    bool loading_ = false;
    // Keeps Busy true for the page's busyMs, even when loading has already finished.
    bool busyHeld_ = false;
    // Counts NavigateComplete2 events since the last accepted navigation, for the log.
    int completions_ = 0;
};

#undef STANDIN_NOT_IMPLEMENTED

}  // namespace standin
