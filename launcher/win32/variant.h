#pragma once

#include <oleauto.h>

namespace win32 {

// Owns an automation value: cleared with VariantClear when it goes.
class Variant {
public:
    Variant() noexcept { VariantInit(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&v_); }

    // Makes it the null value (VT_NULL).
    void SetNull() noexcept {
        VariantClear(&v_);
        v_.vt = VT_NULL;
    }

    VARIANT* Get() noexcept { return &v_; }
    const VARIANT* Get() const noexcept { return &v_; }
    VARTYPE Type() const noexcept { return v_.vt; }
    // The out-parameter of a call that fills a value; clears the old one.
    VARIANT* Put() noexcept {
        VariantClear(&v_);
        return &v_;
    }

private:
    VARIANT v_;
};

}  // namespace win32
