/*
 * Checks how an executable path splits into folder and file name: the cut falls after the last
 * separator, which stays with the folder, and a path without one is all file name.
 */
#include <gtest/gtest.h>

#include <string>

#include "launcher/settings/launcher_settings.h"

namespace {

struct ExePathCase {
    std::wstring path;
    std::wstring folder;
    std::wstring fileName;
};

TEST(ExePath, CutAfterLastBackslashOrColon) {
    const ExePathCase cases[] = {
        {L"C:\\Courses\\Intro\\run.exe", L"C:\\Courses\\Intro\\", L"run.exe"},
        {L"C:run.exe", L"C:", L"run.exe"},
        {L"\\\\server\\share\\run.exe", L"\\\\server\\share\\", L"run.exe"},
        // Forward slashes are no separators to the system's path cutting.
        {L"C:\\Courses/Intro/run.exe", L"C:\\", L"Courses/Intro/run.exe"},
        {L"\\\\?\\C:\\a\\b.exe", L"\\\\?\\C:\\a\\", L"b.exe"},
        {L"C:\\Courses\\", L"C:\\Courses\\", L""},
        {L"run.exe", L"", L"run.exe"},
        {L"", L"", L""},
    };
    for (const ExePathCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        EXPECT_EQ(ExeFolderOf(c.path), c.folder);
        EXPECT_EQ(ExeFileNameOf(c.path), c.fileName);
        // The parts must join to the input again, so no character is lost or doubled at the cut.
        EXPECT_EQ(ExeFolderOf(c.path) + ExeFileNameOf(c.path), c.path);
    }
}

}  // namespace
