#pragma once

#include <windows.h>

#include "launcher/platform/icon.h"

namespace win32 {

// An icon handle. A loaded icon file is destroyed when the last holder lets go; a
// resource icon from LoadIconW is shared by the system and never destroyed.
class IconImage : public platform::IconImage {
public:
    enum class Ownership { Owned, Shared };
    IconImage(HICON icon, Ownership ownership) noexcept : icon_(icon), ownership_(ownership) {}
    IconImage(const IconImage&) = delete;
    IconImage& operator=(const IconImage&) = delete;
    ~IconImage() override {
        if (ownership_ == Ownership::Owned && icon_) DestroyIcon(icon_);
    }

    void* Handle() const override { return icon_; }

private:
    HICON icon_;
    Ownership ownership_;
};

// The handle an icon stands for; null for the empty icon.
inline HICON IconHandle(const platform::Icon& icon) {
    return icon ? static_cast<HICON>(icon->Handle()) : nullptr;
}

}  // namespace win32
