#pragma once

#include <objbase.h>

namespace win32 {

// The reference count of a COM object of ours that lives on the heap and deletes
// itself at its last Release. Single-threaded: it lives in one apartment.
class ComRefCount {
public:
    ULONG AddRef() noexcept { return ++count_; }
    // True when the last reference went.
    bool Release(ULONG& remaining) noexcept {
        remaining = --count_;
        return remaining == 0;
    }

private:
    ULONG count_ = 1;
};

}  // namespace win32
