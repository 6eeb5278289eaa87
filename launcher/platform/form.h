#pragma once

#include <string>

#include "launcher/platform/icon.h"
#include "launcher/settings/form_border_style.h"

namespace platform {

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// Title-bar buttons, as a set.
enum TBorderIcon : unsigned { biSystemMenu = 1u, biMinimize = 2u, biMaximize = 4u, biHelp = 8u };
using TBorderIcons = unsigned;

// A top-level window of the toolkit. Sizes are in pixels; the outer size includes
// the frame. Every change acts at once on the system window, hidden or not.
class Form {
public:
    virtual ~Form() = default;

    virtual int ClientWidth() const = 0;
    virtual void SetClientWidth(int value) = 0;  // outer width changes by the difference
    virtual int ClientHeight() const = 0;
    virtual void SetClientHeight(int value) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // A changed frame keeps the window's position and outer size.
    virtual void SetBorderStyle(TFormBorderStyle value) = 0;
    virtual TBorderIcons BorderIcons() const = 0;
    virtual void SetBorderIcons(TBorderIcons value) = 0;

    // Limits on the outer size; 0 means none.
    virtual void SetMaxWidth(int value) = 0;
    virtual void SetMinWidth(int value) = 0;
    virtual void SetMaxHeight(int value) = 0;
    virtual void SetMinHeight(int value) = 0;

    // While the window is hidden the state is only recorded; it applies at first show.
    virtual void SetWindowState(TWindowState value) = 0;

    // The window's text is written only when it differs.
    virtual std::wstring Caption() const = 0;
    virtual void SetCaption(const std::wstring& value) = 0;

    virtual void SetIcon(Icon icon) = 0;

    // Shows the window again after Hide (the application's window with it).
    virtual void Show() = 0;
    // Hiding the last visible form hides the application's window too.
    virtual void Hide() = 0;
};

}  // namespace platform
