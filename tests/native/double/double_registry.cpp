/*
 * Simulates the registry in memory for tests: the handles made by one factory share its maps, so
 * what one handle writes is seen by the next and by the test itself. Calls on a handle are logged
 * before their outcome is decided, so failed attempts show in the log too. OpenKey selects the
 * path that the value calls then work on, and CloseKey deselects it. The factory must outlive its
 * handles, which hold a reference to it.
 */
#include "tests/native/double/double_registry.h"

#include <cstring>

#include "launcher/platform/exceptions.h"

namespace {

class DoubleRegistry : public platform::Registry {
public:
    explicit DoubleRegistry(DoubleRegistryFactory& hive) : hive_(hive) {
        hive_.Log().Add(L"Registry.Create");
    }
    ~DoubleRegistry() override {
        // A key still selected at destruction gets its own log entry ahead of Registry.Free, so a
        // test can tell an explicit close from a missing one.
        if (!current_.empty()) hive_.Log().Add(L"Registry.CloseKey(at free)");
        hive_.Log().Add(L"Registry.Free");
    }

    bool OpenKey(const std::wstring& Key, bool CanCreate) override {
        hive_.Log().Add(L"Registry.OpenKey(" + Key + (CanCreate ? L", create)" : L", open)"));
        const bool exists = hive_.Keys.count(Key) != 0;
        // Tested before creation, so a listed key is refused even with CanCreate, and nothing is
        // added to Keys. A refused open leaves current_ as it was.
        if (hive_.ReadOnlyKeys.count(Key)) return false;
        if (!exists) {
            if (!CanCreate || hive_.CreateFails) return false;
            // Every missing parent comes with it.
            for (size_t pos = Key.find(L'\\'); pos != std::wstring::npos;
                 pos = Key.find(L'\\', pos + 1)) {
                // For Software\A\B the loop inserts Software, then Software\A; the full path
                // follows after it.
                hive_.Keys.insert(Key.substr(0, pos));
            }
            hive_.Keys.insert(Key);
        }
        current_ = Key;
        return true;
    }

    void WriteInteger(const std::wstring& Name, int32_t Value) override {
        hive_.Log().Add(L"Registry.WriteInteger(" + Name + L", " + std::to_wstring(Value) + L")");
        if (hive_.WriteFails || current_.empty()) {
            throw platform::ERegistryException(L"Failed to set data for '" + Name + L"'");
        }
        hive_.Values[current_][Name] = DoubleRegistryFactory::Dword(Value);
    }

    bool DeleteValue(const std::wstring& Name) override {
        hive_.Log().Add(L"Registry.DeleteValue(" + Name + L")");
        return hive_.Values[current_].erase(Name) != 0;
    }

    void CloseKey() override {
        hive_.Log().Add(L"Registry.CloseKey");
        current_.clear();
    }

    std::optional<platform::RegistryValue> ReadValue(const std::wstring& Name) override {
        hive_.Log().Add(L"Registry.ReadValue(" + Name + L")");
        return hive_.Value(current_, Name);
    }

    void WriteValue(const std::wstring& Name, const platform::RegistryValue& Value) override {
        hive_.Log().Add(L"Registry.WriteValue(" + Name + L")");
        if (hive_.WriteFails) {
            throw platform::ERegistryException(L"Failed to set data for '" + Name + L"'");
        }
        hive_.Values[current_][Name] = Value;
    }

private:
    DoubleRegistryFactory& hive_;
    std::wstring current_;
};

}  // namespace

std::unique_ptr<platform::Registry> DoubleRegistryFactory::CreateRegistry() {
    return std::make_unique<DoubleRegistry>(*this);
}

std::optional<platform::RegistryValue> DoubleRegistryFactory::Value(
    const std::wstring& key, const std::wstring& name) const {
    // find rather than operator[], so that a lookup adds no empty key to the map.
    const auto k = Values.find(key);
    if (k == Values.end()) return std::nullopt;
    const auto v = k->second.find(name);
    if (v == k->second.end()) return std::nullopt;
    return v->second;
}

platform::RegistryValue DoubleRegistryFactory::Dword(int32_t value) {
    platform::RegistryValue v;
    v.Type = platform::kRegDword;
    v.Data.resize(sizeof value);
    // Bytes are stored in host order: on a little-endian machine 820 becomes 34 03 00 00.
    std::memcpy(v.Data.data(), &value, sizeof value);
    return v;
}
