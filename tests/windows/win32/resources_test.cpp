/*
 * Checks the resources built into launcher.exe: its icon, its manifest and its version block. The
 * first two are read through LauncherImage, which maps the file for as long as a test needs it,
 * while the version is read from the file by name. The expected version comes from the same macros
 * for manifest and version block, so the two cannot drift apart unnoticed.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "launcher/win32/win32_system.h"
#include "launcher_version.h"

// The build names the launcher.exe to check; without it these checks would not run at all.
#ifndef LAUNCHER_EXE_FILE
#error "LAUNCHER_EXE_FILE must name the built launcher.exe"
#endif

namespace {

// launcher.exe, loaded as data to read its resources.
struct LauncherImage {
    // Loading as a data file runs none of the program's code and loads none of its imports, but
    // the handle still works for finding resources. It is null on failure, so tests check it
    // first.
    LauncherImage() : module(LoadLibraryExW(LAUNCHER_EXE_FILE, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~LauncherImage() {
        if (module) FreeLibrary(module);
    }
    HMODULE module;
};

TEST(Resources, IconGroupOneLoadsAtTheStandardSize) {
    LauncherImage image;
    ASSERT_NE(nullptr, image.module);
    win32::Win32System system(image.module);
    const platform::Icon icon = system.LoadIconResource(1);
    ASSERT_TRUE(icon);
    ICONINFO info{};
    // GetIconInfo makes new copies of both bitmaps, which the caller must delete; the icon itself
    // stays with its owner.
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon->Handle()), &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), bitmap.bmWidth);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(Resources, ManifestAsksForCommonControlsSixAndTheInvokersLevel) {
    LauncherImage image;
    ASSERT_NE(nullptr, image.module);
    const HRSRC found = FindResourceW(image.module, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    ASSERT_NE(nullptr, found);
    const char* text = static_cast<const char*>(LockResource(LoadResource(image.module, found)));
    // Resource text has no terminating zero, so the length must come from SizeofResource. The copy
    // is made while the image is still mapped.
    const std::string manifest(text, SizeofResource(image.module, found));
    EXPECT_NE(std::string::npos, manifest.find("Microsoft.Windows.Common-Controls"));
    EXPECT_NE(std::string::npos, manifest.find("version=\"6.0.0.0\""));
    EXPECT_NE(std::string::npos, manifest.find("level=\"asInvoker\""));
    // Including the attribute that follows ties the match to an element where the version stands
    // directly before processorArchitecture.
    EXPECT_NE(std::string::npos, manifest.find("version=\"" LAUNCHER_VERSION_TEXT "\" processorArchitecture"))
        << "the launcher's own identity carries the project's version";
}

TEST(Resources, FileAndProductVersionAreTheProjectsVersion) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(LAUNCHER_EXE_FILE, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> data(size);
    ASSERT_TRUE(GetFileVersionInfoW(LAUNCHER_EXE_FILE, 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // fixed points into data, so the buffer must live as long as it is used.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const DWORD high = MAKELONG(LAUNCHER_VERSION_MINOR, LAUNCHER_VERSION_MAJOR);
    const DWORD low = MAKELONG(LAUNCHER_VERSION_TWEAK, LAUNCHER_VERSION_PATCH);
    EXPECT_EQ(high, fixed->dwFileVersionMS);
    EXPECT_EQ(low, fixed->dwFileVersionLS);
    EXPECT_EQ(high, fixed->dwProductVersionMS);
    EXPECT_EQ(low, fixed->dwProductVersionLS);
}

}  // namespace
