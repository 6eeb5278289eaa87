#pragma once

#include <functional>
#include <string>
#include <string_view>

// Turns the bytes of a text in the ANSI code page into UTF-16 text.
using AnsiDecoder = std::function<std::wstring(std::string_view)>;

// The text of an initialization file, by its first bytes: UTF-16 (little- or
// big-endian) after its byte-order mark, UTF-8 after its mark (a broken sequence
// becomes U+FFFD), UTF-8 without a mark when all of it is valid UTF-8, and the
// ANSI code page otherwise.
std::wstring DecodeIniText(std::string_view bytes, const AnsiDecoder& decodeAnsi);
