/*
 * Answers questions about recorded call lines by searching from the oldest one, without changing
 * the log. Contains and Count compare whole lines, while From compares a prefix.
 */
#include "tests/native/double/call_log.h"

#include <algorithm>

std::vector<std::wstring> CallLog::From(const std::wstring& prefix) const {
    auto it = std::find_if(lines_.begin(), lines_.end(),
                           [&](const std::wstring& l) { return l.rfind(prefix, 0) == 0; });
    if (it == lines_.end()) it = lines_.begin();
    return {it, lines_.end()};
}

bool CallLog::Contains(const std::wstring& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

int CallLog::Count(const std::wstring& line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}
