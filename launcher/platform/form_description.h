#pragma once

#include <string>

namespace platform {

enum class TPosition { poDesigned, poScreenCenter };

// What a form's stored description holds that the toolkit applies when it builds
// the window and its one browser control. What is not stored takes the defaults:
// empty caption, hidden, sizeable frame, system menu with minimise and maximise,
// normal state, no size limits, no icon.
struct FormDescription {
    std::wstring Name;
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool HorzScrollBarVisible = true;
    bool VertScrollBarVisible = true;
    TPosition Position = TPosition::poDesigned;
    bool ActiveControlIsBrowser = false;

    std::wstring BrowserName;
    int BrowserLeft = 0;
    int BrowserTop = 0;
    int BrowserWidth = 0;
    int BrowserHeight = 0;
};

}  // namespace platform
