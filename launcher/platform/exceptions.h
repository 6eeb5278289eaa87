#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace platform {

// Failures that travel to the standard error box carry the system's exact text
// (UTF-16) and the class name the box shows.
class Exception : public std::exception {
public:
    explicit Exception(std::wstring message, const char* className = "Exception")
        : message_(std::move(message)), className_(className) {}
    const std::wstring& Message() const noexcept { return message_; }
    const char* ClassName() const noexcept { return className_; }
    const char* what() const noexcept override { return className_; }

private:
    std::wstring message_;
    const char* className_;
};

// "Failed to set data for '%s'" and the registry accessor's other failures.
class ERegistryException : public Exception {
public:
    explicit ERegistryException(std::wstring message)
        : Exception(std::move(message), "ERegistryException") {}
};

// A COM call that failed; the message is the system's text for the HRESULT.
class EOleSysError : public Exception {
public:
    EOleSysError(std::wstring message, int32_t errorCode, const char* className = "EOleSysError")
        : Exception(std::move(message), className), errorCode_(errorCode) {}
    int32_t ErrorCode() const noexcept { return errorCode_; }

private:
    int32_t errorCode_;
};

// A COM call that failed with an exception description of the callee's own.
class EOleException : public EOleSysError {
public:
    EOleException(std::wstring message, int32_t errorCode)
        : EOleSysError(std::move(message), errorCode, "EOleException") {}
};

// Late binding found no member of that name:
// "Method '%s' not supported by automation object".
class EOleError : public Exception {
public:
    explicit EOleError(std::wstring message) : Exception(std::move(message), "EOleError") {}
};

// An automation value without the asked-for form (a null title, for one).
class EVariantTypeCastError : public Exception {
public:
    explicit EVariantTypeCastError(std::wstring message)
        : Exception(std::move(message), "EVariantTypeCastError") {}
};

}  // namespace platform
