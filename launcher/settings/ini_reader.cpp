/*
 * Answers a set of keys in a single pass over the text. ReadIniValues cuts the text into lines,
 * tracks whether it is inside the wanted section and compares each name there with the keys still
 * open; ReadIniValue is the same pass with one key. Lines, names and values stay pointers into the
 * caller's text, and characters are copied only when a value is stored.
 */
#include "launcher/settings/ini_reader.h"

#include <cstddef>
#include <utility>

namespace {

constexpr wchar_t kTab = L'\t';
constexpr wchar_t kLineFeed = L'\n';
constexpr wchar_t kVerticalTab = L'\v';
constexpr wchar_t kFormFeed = L'\f';
constexpr wchar_t kCarriageReturn = L'\r';
constexpr wchar_t kCtrlZ = L'\x1A';  // DOS end-of-file mark, left in some old files
constexpr wchar_t kSpace = L' ';
constexpr wchar_t kNul = L'\0';
constexpr wchar_t kCommentMark = L';';
constexpr wchar_t kSectionOpen = L'[';
constexpr wchar_t kSectionClose = L']';
constexpr wchar_t kNameValueSeparator = L'=';
constexpr wchar_t kDoubleQuote = L'"';
constexpr wchar_t kSingleQuote = L'\'';
constexpr wchar_t kAsciiCaseOffset = L'a' - L'A';

// NUL is not a blank, so trimming stops at one; TrimmedText cuts there afterwards.
bool IsBlank(wchar_t c) {
    return c == kSpace || c == kTab || c == kLineFeed || c == kVerticalTab || c == kFormFeed ||
           c == kCarriageReturn || c == kCtrlZ;
}

bool IsLineEnd(wchar_t c) { return c == kCarriageReturn || c == kLineFeed; }

// Letters outside A to Z pass unchanged, so accented capitals and small letters stay different
// names.
wchar_t FoldAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + kAsciiCaseOffset) : c;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

// A half-open run of characters.
struct Run {
    const wchar_t* first;
    const wchar_t* last;
};

// The second loop tests against the already moved start, so a run of nothing but blanks ends empty
// and no character before it is read.
Run Trim(Run r) {
    while (r.first != r.last && IsBlank(*r.first)) ++r.first;
    while (r.last != r.first && IsBlank(r.last[-1])) --r.last;
    return r;
}

// Blanks go first, then everything from a NUL on: a name or value is a C string to
// the system.
std::wstring_view TrimmedText(Run r) {
    // The order shows in the result: `ab`, space, NUL, space loses its last space, then is cut at
    // the NUL, and the space before the NUL stays.
    r = Trim(r);
    const wchar_t* p = r.first;
    while (p != r.last && *p != kNul) ++p;
    return {r.first, static_cast<std::size_t>(p - r.first)};
}

std::wstring Unquoted(std::wstring_view value) {
    // The length test keeps a lone quote mark from counting as both ends. One pair goes and
    // nothing is trimmed after it, so blanks inside the quotes survive and `""` gives empty text.
    if (value.size() >= 2 && (value.front() == kDoubleQuote || value.front() == kSingleQuote) &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::wstring(value);
}

const wchar_t* Find(const wchar_t* first, const wchar_t* last, wchar_t c) {
    while (first != last && *first != c) ++first;
    return first;
}

// Returns `last` when nothing is found, as Find does, so callers test for a miss by comparing with
// the end of the run.
const wchar_t* FindLast(const wchar_t* first, const wchar_t* last, wchar_t c) {
    for (const wchar_t* p = last; p != first; --p) {
        if (p[-1] == c) return p - 1;
    }
    return last;
}

}  // namespace

std::vector<std::optional<std::wstring>> ReadIniValues(std::wstring_view text,
                                                       std::wstring_view section,
                                                       std::span<const std::wstring_view> keys) {
    // The names asked for are trimmed like the names in the file.
    const std::wstring_view wantedSection = TrimmedText({section.data(), section.data() + section.size()});
    std::vector<std::wstring_view> wantedKeys;
    wantedKeys.reserve(keys.size());
    for (const std::wstring_view key : keys) wantedKeys.push_back(TrimmedText({key.data(), key.data() + key.size()}));

    std::vector<std::optional<std::wstring>> values(keys.size());
    // Kept apart from `values` because a key line without '=' settles its key while the value
    // stays empty.
    std::vector<bool> settled(keys.size(), false);
    std::size_t unsettled = keys.size();

    bool inSection = false;
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    // Stops as soon as each key has met its first line; with no keys at all, nothing is read.
    while (p != end && unsettled != 0) {
        const wchar_t* lineEnd = p;
        while (lineEnd != end && !IsLineEnd(*lineEnd)) ++lineEnd;
        const Run line = Trim({p, lineEnd});
        // Steps over one line-end character. CR LF therefore yields an extra empty line, which is
        // skipped below.
        p = lineEnd == end ? end : lineEnd + 1;

        if (line.first == line.last || *line.first == kCommentMark) continue;

        if (*line.first == kSectionOpen) {
            // Searching from the end lets a name hold a bracket: `[a]b] x` opens section `a]b`.
            const wchar_t* close = FindLast(line.first + 1, line.last, kSectionClose);
            if (close != line.last) {
                // The first section of the name is the only one read.
                if (inSection) break;
                inSection = SameName(TrimmedText({line.first + 1, close}), wantedSection);
                continue;
            }
        }
        if (!inSection) continue;

        // Without '=' this is the end of the line, so the whole line becomes the name.
        const wchar_t* separator = Find(line.first, line.last, kNameValueSeparator);
        const std::wstring_view name = TrimmedText({line.first, separator});
        // The loop goes on after a match, so a key asked for twice gets its value in both places.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (settled[i] || !SameName(name, wantedKeys[i])) continue;
            settled[i] = true;
            --unsettled;
            // `name=` stores empty text, which is not the same as a missing value.
            if (separator != line.last) values[i] = Unquoted(TrimmedText({separator + 1, line.last}));
        }
    }
    return values;
}

std::optional<std::wstring> ReadIniValue(std::wstring_view text, std::wstring_view section,
                                         std::wstring_view key) {
    return std::move(ReadIniValues(text, section, std::span<const std::wstring_view>(&key, 1))[0]);
}
