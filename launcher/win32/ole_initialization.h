#pragma once

#include <ole2.h>

namespace win32 {

// OLE for this thread while the object lives (undone only if it succeeded).
class OleInitialization {
public:
    OleInitialization() noexcept : succeeded_(SUCCEEDED(OleInitialize(nullptr))) {}
    OleInitialization(const OleInitialization&) = delete;
    OleInitialization& operator=(const OleInitialization&) = delete;
    ~OleInitialization() { Uninitialize(); }
    // Undoes it now, for a process that ends without unwinding.
    void Uninitialize() noexcept {
        if (succeeded_) OleUninitialize();
        succeeded_ = false;
    }

private:
    bool succeeded_;
};

// COM for this thread (a further initialisation of the apartment OLE made).
class ComInitialization {
public:
    ComInitialization() noexcept : succeeded_(SUCCEEDED(CoInitialize(nullptr))) {}
    ComInitialization(const ComInitialization&) = delete;
    ComInitialization& operator=(const ComInitialization&) = delete;
    ~ComInitialization() {
        if (succeeded_) CoUninitialize();
    }

private:
    bool succeeded_;
};

}  // namespace win32
