/*
 * Checks Win32System against real windows, the running test program and icon files. It covers
 * which messages are taken as belonging to a dialog, which path is given for the program, and that
 * an icon that cannot be loaded comes back empty instead of raising an error.
 */
#include "launcher/settings/exe_path.h"
#include <windows.h>

#include <gtest/gtest.h>

#include "launcher/win32/win32_system.h"

namespace {

using win32::Win32System;

// A parent window with one edit control, standing for the browser's window and its page.
struct DialogLike {
    DialogLike() {
        // STATIC and EDIT are system classes, so nothing has to be registered. WS_EX_CONTROLPARENT
        // lets dialog navigation enter the window's children.
        parent = CreateWindowExW(WS_EX_CONTROLPARENT, L"STATIC", L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        child = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 100, 20, parent,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
        other = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    }
    ~DialogLike() {
        DestroyWindow(other);
        // Destroying the parent destroys the edit control with it, so child needs no call of its
        // own.
        DestroyWindow(parent);
    }
    HWND parent, child, other;
};

// The message is only built, never posted; the fields not set here stay zero.
platform::TMsg KeyDown(HWND target, WPARAM key) {
    platform::TMsg msg{};
    msg.hwnd = target;
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
}

TEST(System, DialogMessageTakesOnlyMessagesOfTheDialogAndItsDescendants) {
    DialogLike d;
    Win32System system;
    const struct {
        HWND target;
        bool processed;
    } cases[] = {
        {d.child, true},
        {d.parent, true},
        {d.other, false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        // A letter is not a navigation key such as Tab, so the result depends on the target window
        // and not on the key.
        platform::TMsg msg = KeyDown(c.target, 'A');
        EXPECT_EQ(c.processed, system.ProcessDialogMessage(d.parent, msg)) << c.target;
    }
}

TEST(System, ModuleFileNameIsTheExecutablesFullPath) {
    Win32System system;
    const std::wstring path = system.ModuleFileName();
    // Must stop the test on failure, because size() - 4 would wrap around for a shorter path.
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(L".exe", path.substr(path.size() - 4));
    EXPECT_EQ(L"win32_layer_tests.exe", ExeFileNameOf(path));
}

TEST(System, IconsThatDoNotLoadAreEmpty) {
    Win32System system;
    EXPECT_FALSE(system.LoadIconResource(1)) << "this test program has no icon resource";
    EXPECT_FALSE(system.LoadIconFile(L"Z:\\no\\such\\file.ico", 16, 16));
    const platform::Icon file = system.LoadIconFile(LAUNCHER_TEST_ICON_FILE, 16, 16);
    ASSERT_TRUE(file);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(file->Handle()), &info));
    BITMAP bitmap{};
    // A black-and-white icon has no colour bitmap. Its mask holds two images one above the other,
    // which doubles the height but leaves the width comparable.
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    EXPECT_EQ(16, bitmap.bmWidth);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

}  // namespace
