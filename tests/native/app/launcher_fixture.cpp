/*
 * Provides the log check of the app tests: a single forward pass that looks for each expected line
 * after the previous match and reports the first one missing together with the whole log.
 */
#include "tests/native/app/launcher_fixture.h"

#include <sstream>

::testing::AssertionResult InOrder(const std::vector<std::wstring>& lines,
                                   const std::vector<std::wstring>& expected) {
    size_t at = 0;
    for (const auto& want : expected) {
        while (at < lines.size() && lines[at] != want) ++at;
        if (at == lines.size()) {
            std::wostringstream seen;
            for (const auto& l : lines) seen << L"\n  " << l;
            const std::wstring text = L"missing (in order): " + want + L"\nlog:" + seen.str();
            std::string narrow;
            for (wchar_t c : text) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
            return ::testing::AssertionFailure() << narrow;
        }
        // Moves past the match, so a line expected twice must occur twice.
        ++at;
    }
    return ::testing::AssertionSuccess();
}
