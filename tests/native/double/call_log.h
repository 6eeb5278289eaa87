#pragma once

#include <string>
#include <vector>

// The platform calls a test double saw, in order, one line each.
class CallLog {
public:
    void Add(std::wstring line) { lines_.push_back(std::move(line)); }
    const std::vector<std::wstring>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // The lines from the first that starts with `prefix` on (all of them if none does).
    std::vector<std::wstring> From(const std::wstring& prefix) const;
    bool Contains(const std::wstring& line) const;
    int Count(const std::wstring& line) const;

private:
    std::vector<std::wstring> lines_;
};
