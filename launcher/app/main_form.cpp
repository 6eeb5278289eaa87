#include <exception>

#include "launcher/app/close_wait.h"
#include "launcher/app/key_filter.h"
#include "launcher/app/main_unit.h"
#include "launcher/settings/launcher_settings.h"

TMainForm* MainForm = nullptr;

namespace {

constexpr int kMainIconResource = 1;
constexpr int kFileIconSize = 16;
constexpr wchar_t kBlankPage[] = L"about:blank";
// OLE's true: every bit set.
constexpr int16_t kOleTrue = -1;

}  // namespace

void TMainForm::FormCreate() {
    // First, so the hook is in place whatever fails below.
    platform_.App.SetOnMessage(
        [this](platform::TMsg& Msg, bool& Handled) { ApplicationMessage(Msg, Handled); });

    const std::wstring ExeFolder = ExeFolderOf(platform_.Sys.ModuleFileName());
    const LauncherSettings settings = ReadLauncherSettings(ExeFolder, platform_.Sys);

    platform_.App.SetIcon(platform_.Sys.LoadIconResource(kMainIconResource));
    window_->SetIcon(platform_.Sys.LoadIconResource(kMainIconResource));
    if (!settings.Icon.empty() && platform_.Sys.FileExists(settings.Icon)) {
        // One handle for both; a file that is no icon leaves both empty.
        const platform::Icon fileIcon =
            platform_.Sys.LoadIconFile(settings.Icon, kFileIconSize, kFileIconSize);
        platform_.App.SetIcon(fileIcon);
        window_->SetIcon(fileIcon);
    }

    // The client size is set while the frame is still the sizeable one; the border
    // style below keeps the outer size.
    window_->SetClientWidth(settings.ClientWidth);
    window_->SetClientHeight(settings.ClientHeight);

    const WindowFrame frame = FrameForWindowStyle(settings.WindowStyle);
    if (!frame.SizeLocked) {
        window_->SetBorderStyle(frame.BorderStyle);
    } else {
        window_->SetBorderStyle(TFormBorderStyle::bsSizeable);
        window_->SetBorderIcons(window_->BorderIcons() &
                                ~(platform::biMinimize | platform::biMaximize | platform::biHelp));
        window_->SetMaxWidth(window_->Width());
        window_->SetMinWidth(window_->Width());
        window_->SetMaxHeight(window_->Height());
        window_->SetMinHeight(window_->Height());
    }

    WebBrowser->Navigate(ResolveStartPage(settings.Page, ExeFolder));

    if (StartsMaximized(settings.State)) {
        window_->SetWindowState(platform::TWindowState::wsMaximized);
    }
}

void TMainForm::FormCloseQuery(bool& CanClose) {
    // Off the screen before the page is touched; the flag cleared before the request,
    // so a completion reported while it is made still counts.
    window_->Hide();
    FNavigateComplete = false;
    try {
        WebBrowser->Navigate(kBlankPage);
        WaitForNavigation(platform_, FNavigateComplete);
    } catch (...) {
        // The close does not happen; do not leave the learner with a hidden window.
        window_->Show();
        throw;
    }
    CanClose = true;
}

void TMainForm::FormResize() {
    WebBrowser->SetHeight(window_->ClientHeight());
    WebBrowser->SetWidth(window_->ClientWidth());
}

void TMainForm::WebBrowserWindowClosing(int16_t /*IsChildWindow*/, int16_t& Cancel) {
    // The page closes the launcher: keep the control alive and end through the loop.
    Cancel = kOleTrue;
    platform_.App.Terminate();
}

void TMainForm::WebBrowserNavigateComplete2() {
    // Always the top-level document's title, whichever frame completed.
    const std::wstring title = WebBrowser->DocumentTitle();
    window_->SetCaption(title);
    platform_.App.SetTitle(window_->Caption());
    FNavigateComplete = true;
}

void TMainForm::FormDestroy() {
    FOleInPlaceActiveObject.reset();
}

void TMainForm::ApplicationMessage(platform::TMsg& Msg, bool& Handled) {
    Handled = platform_.Sys.ProcessDialogMessage(WebBrowser->Handle(), Msg);
    if (!Handled) return;  // another window's message: the loop's ordinary handling

    if (WebBrowser->Busy() != 0) return;

    if (!FOleInPlaceActiveObject) {
        // The control may not have one yet; the next message tries again.
        if (const auto application = WebBrowser->Application()) {
            if (auto inPlace = application->QueryInPlaceActiveObject()) {
                FOleInPlaceActiveObject = std::move(inPlace);
            }
        }
    }
    if (!FOleInPlaceActiveObject) return;

    if (IsKeyHeldBack(Msg.message, Msg.wParam)) return;
    FOleInPlaceActiveObject->TranslateAcceleratorMessage(Msg);
}
