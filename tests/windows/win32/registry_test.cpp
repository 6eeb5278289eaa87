/*
 * Checks Win32Registry against the real registry, below a key of its own for each test. The object
 * works on one current key: OpenKey sets it, reads and writes go to it, and CloseKey leaves none.
 * A read that finds nothing gives an empty optional, while a failed write raises
 * ERegistryException. Some results are also checked directly through the Windows API, so that an
 * error made alike in writing and reading would still show.
 */
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <string>

#include "launcher/platform/exceptions.h"
#include "launcher/win32/registry_key.h"
#include "launcher/win32/win32_registry.h"

namespace {

using win32::RegistryKey;
using win32::Win32Registry;

constexpr wchar_t kTestRoot[] = L"Software\\CourseLauncherTests";
constexpr DWORD kEmulationValue = 9999;

// A fresh key under the current user for each test, removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
    // The process id keeps parallel runs apart and the counter keeps tests apart: the second test
    // of process 1234 gets "1234_2". The deletion clears what an earlier process with the same id
    // may have left. The key itself is not created here, and tests rely on it being absent.
    void SetUp() override {
        static int counter = 0;
        base_ = std::wstring(kTestRoot) + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                std::to_wstring(++counter);
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str()); }

    bool KeyExists(const std::wstring& path) {
        HKEY key = nullptr;
        // Any failure counts as absent, including a key that exists but denies reading.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }

    std::wstring base_;
};

TEST_F(RegistryTest, CreatesMissingParentsWritesReadsAndDeletes) {
    const std::wstring path = base_ + L"\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION";
    ASSERT_FALSE(KeyExists(base_));
    {
        // The inner scope ends this object before the checks, so the values read later come from
        // the registry and not from its state.
        Win32Registry reg;
        ASSERT_TRUE(reg.OpenKey(path, true));
        reg.WriteInteger(L"launcher.exe", kEmulationValue);
        reg.CloseKey();
    }
    ASSERT_TRUE(KeyExists(path));

    // What the system itself reads back: a DWORD of 4 bytes.
    DWORD type = 0, data = 0, size = sizeof(data);
    // RRF_RT_ANY lets any type through, so that a wrong type fails the comparison below with its
    // value shown. The size goes in as the buffer's size and comes back as the bytes stored.
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, path.c_str(), L"launcher.exe", RRF_RT_ANY, &type,
                                          &data, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(sizeof(DWORD), size);
    EXPECT_EQ(kEmulationValue, data);

    Win32Registry reg;
    ASSERT_TRUE(reg.OpenKey(path, false));
    const auto value = reg.ReadValue(L"launcher.exe");
    ASSERT_TRUE(value.has_value());
    // 9999 is 0x270F, stored with the lowest byte first: 0F 27 00 00.
    EXPECT_EQ((platform::RegistryValue{REG_DWORD, {0x0F, 0x27, 0x00, 0x00}}), *value);
    EXPECT_TRUE(reg.DeleteValue(L"launcher.exe"));
    EXPECT_FALSE(reg.DeleteValue(L"launcher.exe"));
    EXPECT_FALSE(reg.ReadValue(L"launcher.exe").has_value());
    reg.CloseKey();
    EXPECT_TRUE(KeyExists(path)) << "the key itself stays";
}

TEST_F(RegistryTest, OpenWithoutCreateFindsNothingAndCreatesNothing) {
    Win32Registry reg;
    EXPECT_FALSE(reg.OpenKey(base_ + L"\\Missing", false));
    // The parent is checked, not just the missing key, because creating a path would also create
    // its parents.
    EXPECT_FALSE(KeyExists(base_));
    EXPECT_FALSE(reg.ReadValue(L"x").has_value());
}

TEST_F(RegistryTest, RelativePathContinuesFromOpenKeyAndBackslashStartsAtHive) {
    Win32Registry reg;
    ASSERT_TRUE(reg.OpenKey(base_, true));
    ASSERT_TRUE(reg.OpenKey(L"Child", true));
    reg.WriteInteger(L"v", 1);
    EXPECT_TRUE(KeyExists(base_ + L"\\Child"));
    // Child is the current key here, so without the leading backslash the path would be looked up
    // below Child and not be found. The value exists only in Child, so its absence proves the
    // move.
    ASSERT_TRUE(reg.OpenKey(L"\\" + base_, false));
    EXPECT_FALSE(reg.ReadValue(L"v").has_value()) << "back at the parent";
}

TEST_F(RegistryTest, CloseKeyLeavesNoCurrentKey) {
    Win32Registry reg;
    ASSERT_TRUE(reg.OpenKey(base_, true));
    reg.WriteInteger(L"v", 1);
    reg.CloseKey();
    EXPECT_EQ(nullptr, reg.CurrentKey());
    EXPECT_FALSE(reg.ReadValue(L"v").has_value());
}

TEST_F(RegistryTest, WriteValueAndReadValueKeepTypeAndBytes) {
    // The cases include zero bytes inside the data, which must not cut it short, and an empty
    // binary value, which must come back as present with no bytes rather than as missing.
    const platform::RegistryValue cases[] = {
        {REG_DWORD, {0x01, 0x02, 0x03, 0x04}},
        {REG_SZ, {'a', 0, 'b', 0, 0, 0}},
        {REG_BINARY, {0x00, 0xFF, 0x00}},
        {REG_BINARY, {}},
        {REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    Win32Registry reg;
    ASSERT_TRUE(reg.OpenKey(base_, true));
    int i = 0;
    for (const auto& c : cases) {
        const std::wstring name = L"value" + std::to_wstring(i++);
        SCOPED_TRACE(testing::Message() << name);
        reg.WriteValue(name, c);
        const auto back = reg.ReadValue(name);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(c, *back);
    }
}

TEST_F(RegistryTest, WriteIntegerFailureRaisesWithTheValuesName) {
    // A temporary object creates the key first, since the read-only one below opens it without
    // creating.
    ASSERT_TRUE(Win32Registry().OpenKey(base_, true));
    // Opened for reading only, and no key at all: both refuse the write.
    Win32Registry readOnly(HKEY_CURRENT_USER, KEY_READ);
    ASSERT_TRUE(readOnly.OpenKey(base_, false));
    Win32Registry noKey;
    for (Win32Registry* reg : {&readOnly, &noKey}) {
        SCOPED_TRACE(reg == &readOnly ? "opened for reading" : "no key");
        try {
            reg->WriteInteger(L"launcher.exe", kEmulationValue);
            ADD_FAILURE() << "no exception";
        } catch (const platform::ERegistryException& e) {
            EXPECT_EQ(L"Failed to set data for 'launcher.exe'", e.Message());
            EXPECT_STREQ("ERegistryException", e.ClassName());
        }
    }
    EXPECT_THROW(readOnly.WriteValue(L"x", {REG_BINARY, {1}}), platform::ERegistryException);
}

// Sets the key's DACL from an SDDL string; true when the system took it.
bool SetKeyDacl(const std::wstring& path, const wchar_t* sddl) {
    HKEY key = nullptr;
    // Asks for no more than these two rights, which Windows grants a key's owner whatever the DACL
    // says. That is how a second call can undo a DACL that denies writing.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC | READ_CONTROL, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegistryKey owned(key);
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &sd, nullptr)) return false;
    // The status is kept so that the descriptor, which the conversion allocated, is freed on
    // success and failure alike.
    const LSTATUS status = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd);
    LocalFree(sd);
    return status == ERROR_SUCCESS;
}

// The key gets a protected DACL with one entry, read access for everyone. Protection keeps out
// inherited entries that could still allow writing.
TEST_F(RegistryTest, KeyReadableButNotWritableGivesNoValueAndNoError) {
    const std::wstring path = base_ + L"\\ReadOnly";
    ASSERT_TRUE(Win32Registry().OpenKey(path, true));
    // Everyone may read; nobody may write.
    ASSERT_TRUE(SetKeyDacl(path, L"D:P(A;;KR;;;WD)"));

    HKEY probe = nullptr;
    // Asks the system itself whether the DACL has any effect. Only an access-denied status counts
    // as enforced, and only then are the refusals below expected.
    const LSTATUS allAccess = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_ALL_ACCESS, &probe);
    if (allAccess == ERROR_SUCCESS) RegCloseKey(probe);
    const bool enforced = allAccess == ERROR_ACCESS_DENIED;

    Win32Registry reg;
    if (enforced) {
        EXPECT_FALSE(reg.OpenKey(path, true));
        EXPECT_FALSE(reg.OpenKey(path, false));
        EXPECT_EQ(nullptr, reg.CurrentKey());
    }
    Win32Registry reader(HKEY_CURRENT_USER, KEY_READ);
    EXPECT_TRUE(reader.OpenKey(path, false)) << "still readable";

    // The owner may always change the DACL back, so the key can be removed.
    SetKeyDacl(path, L"D:P(A;;KA;;;WD)");
    // Skipping comes last, so that the read check and the restored DACL, which TearDown needs to
    // delete the key, are not passed over.
    if (!enforced) GTEST_SKIP() << "this system does not enforce registry key ACLs (status " << allAccess << ")";
}

}  // namespace
