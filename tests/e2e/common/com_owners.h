#pragma once

#include <utility>

#include <objbase.h>
#include <oleauto.h>

// Owners for the stand-in control and its host, kept apart from the launcher's code so
// the tests do not lean on what they test.
namespace testcom {

// Holds one reference to an interface and releases it when it goes.
template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    // Adopts a reference already counted for us (e.g. a fresh `new` object).
    explicit ComPtr(T* adopted) noexcept : p_(adopted) {}
    ComPtr(ComPtr&& from) noexcept : p_(std::exchange(from.p_, nullptr)) {}
    ComPtr& operator=(ComPtr&& from) noexcept {
        T* taken = std::exchange(from.p_, nullptr);
        Reset();
        p_ = taken;
        return *this;
    }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr() { Reset(); }

    // Takes a reference of its own on a pointer someone else keeps.
    static ComPtr Borrow(T* kept) noexcept {
        if (kept) kept->AddRef();
        return ComPtr(kept);
    }

    T* Get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }

    // For a call that returns a reference through an out-parameter.
    T** Put() noexcept {
        Reset();
        return &p_;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

    void Reset() noexcept {
        if (T* held = std::exchange(p_, nullptr)) held->Release();
    }

private:
    T* p_ = nullptr;
};

// A BSTR made from text, freed when it goes.
class Bstr {
public:
    explicit Bstr(const wchar_t* text) : s_(SysAllocString(text)) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(s_); }

    BSTR Get() const noexcept { return s_; }

private:
    BSTR s_;
};

// A VARIANT that starts empty and is cleared when it goes, whatever was put in it.
class Variant {
public:
    Variant() noexcept { VariantInit(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&v_); }

    VARIANT* Get() noexcept { return &v_; }

private:
    VARIANT v_;
};

}  // namespace testcom
