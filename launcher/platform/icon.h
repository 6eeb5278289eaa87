#pragma once

#include <memory>

namespace platform {

// An icon handle with its owner. The last holder releases it, so the window and the
// application can share one file icon and it is released exactly once.
class IconImage {
public:
    virtual ~IconImage() = default;
    virtual void* Handle() const = 0;
};

// Empty means "no icon": the window falls back to the system's generic icon.
using Icon = std::shared_ptr<const IconImage>;

}  // namespace platform
