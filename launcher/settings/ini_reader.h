#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading values from the text of an initialization file, line by line, with the
// system's profile reader's rules:
// - lines end at CR or LF; blanks (tab, LF, VT, FF, CR, Ctrl-Z, space) around a line,
//   a name or a value do not count;
// - a line whose first character is ';' is a comment ('#' is not);
// - '[' ... last ']' opens a section (anything after the ']' is ignored); a '[' line
//   without ']' is an ordinary line;
// - name=value splits at the first '='; a line without '=' is a key without a value,
//   which reads as missing but still hides a later key of that name;
// - a name or a value ends at a NUL character;
// - a value wrapped in a matching pair of " or ' loses the pair;
// - names are compared without regard to ASCII case; the first section of a name and
//   the first key of a name in it count, later ones are never read;
// - keys before the first section belong to no section;
// - the section and key names asked for are trimmed and cut at a NUL the same way.
// Values come whole; the caller cuts them to its buffer.

// The value of each key in the section; nothing where the key (or the section) is
// missing or has no '='.
std::vector<std::optional<std::wstring>> ReadIniValues(std::wstring_view text,
                                                       std::wstring_view section,
                                                       std::span<const std::wstring_view> keys);

std::optional<std::wstring> ReadIniValue(std::wstring_view text, std::wstring_view section,
                                         std::wstring_view key);
