#include "launcher/settings/ini_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

using Byte = unsigned char;

constexpr Byte kUtf16LeMark[] = {0xFF, 0xFE};
constexpr Byte kUtf16BeMark[] = {0xFE, 0xFF};
constexpr Byte kUtf8Mark[] = {0xEF, 0xBB, 0xBF};

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLastBmpCodePoint = 0xFFFF;
constexpr char32_t kSupplementaryBase = 0x10000;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr int kSurrogateBits = 10;
constexpr char32_t kSurrogatePayloadMask = 0x3FF;
constexpr int kBitsPerByte = 8;
constexpr std::size_t kUtf16UnitBytes = 2;

// UTF-8 by its table of well-formed sequences: the lead byte fixes the length and the
// range of the second byte (which shuts out overlong forms, surrogates and code points
// past U+10FFFF); every later byte is a plain continuation byte.
constexpr Byte kAsciiLimit = 0x80;
constexpr Byte kContinuationLow = 0x80;
constexpr Byte kContinuationHigh = 0xBF;
constexpr Byte kContinuationPayloadMask = 0x3F;
constexpr int kContinuationPayloadBits = 6;
constexpr Byte kTwoByteLeadFirst = 0xC2, kTwoByteLeadLast = 0xDF, kTwoByteLeadMask = 0x1F;
constexpr Byte kThreeByteLeadFirst = 0xE0, kThreeByteLeadLast = 0xEF, kThreeByteLeadMask = 0x0F;
constexpr Byte kFourByteLeadFirst = 0xF0, kFourByteLeadLast = 0xF4, kFourByteLeadMask = 0x07;
constexpr Byte kLeadE0SecondLow = 0xA0;   // below: overlong
constexpr Byte kLeadEDSecondHigh = 0x9F;  // above: surrogates
constexpr Byte kLeadF0SecondLow = 0x90;   // below: overlong
constexpr Byte kLeadF4SecondHigh = 0x8F;  // above: past U+10FFFF
constexpr Byte kLeadE0 = 0xE0, kLeadED = 0xED, kLeadF0 = 0xF0, kLeadF4 = 0xF4;

struct Utf8Step {
    char32_t codePoint;
    std::size_t length;  // bytes taken; for a broken sequence, its longest valid start
    bool valid;
};

Utf8Step NextUtf8(const Byte* p, const Byte* end) {
    const Byte lead = *p;
    if (lead < kAsciiLimit) return {lead, 1, true};

    std::size_t length = 0;
    char32_t codePoint = 0;
    Byte low = kContinuationLow;
    Byte high = kContinuationHigh;
    if (lead >= kTwoByteLeadFirst && lead <= kTwoByteLeadLast) {
        length = 2;
        codePoint = lead & kTwoByteLeadMask;
    } else if (lead >= kThreeByteLeadFirst && lead <= kThreeByteLeadLast) {
        length = 3;
        codePoint = lead & kThreeByteLeadMask;
        if (lead == kLeadE0) low = kLeadE0SecondLow;
        if (lead == kLeadED) high = kLeadEDSecondHigh;
    } else if (lead >= kFourByteLeadFirst && lead <= kFourByteLeadLast) {
        length = 4;
        codePoint = lead & kFourByteLeadMask;
        if (lead == kLeadF0) low = kLeadF0SecondLow;
        if (lead == kLeadF4) high = kLeadF4SecondHigh;
    } else {
        return {kReplacementCharacter, 1, false};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (p + i == end || p[i] < low || p[i] > high) return {kReplacementCharacter, i, false};
        codePoint = (codePoint << kContinuationPayloadBits) | (p[i] & kContinuationPayloadMask);
        low = kContinuationLow;
        high = kContinuationHigh;
    }
    return {codePoint, length, true};
}

// Appends one code point in the platform's wide form: UTF-16 where wchar_t has 16 bits.
wchar_t* PutCodePoint(wchar_t* out, char32_t codePoint) {
    if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
        if (codePoint > kLastBmpCodePoint) {
            const char32_t offset = codePoint - kSupplementaryBase;
            *out++ = static_cast<wchar_t>(kHighSurrogateFirst + (offset >> kSurrogateBits));
            *out++ = static_cast<wchar_t>(kLowSurrogateFirst + (offset & kSurrogatePayloadMask));
            return out;
        }
    }
    *out++ = static_cast<wchar_t>(codePoint);
    return out;
}

enum class BrokenUtf8 { Replace, Refuse };

// Never longer than the bytes: one unit per byte at most. Nothing when a broken
// sequence is refused.
std::optional<std::wstring> DecodeUtf8(const Byte* p, const Byte* end, BrokenUtf8 broken) {
    std::wstring text(static_cast<std::size_t>(end - p), L'\0');
    wchar_t* const first = text.data();
    wchar_t* out = first;
    while (p != end) {
        if (*p < kAsciiLimit) {
            *out++ = static_cast<wchar_t>(*p++);
            continue;
        }
        const Utf8Step step = NextUtf8(p, end);
        if (!step.valid && broken == BrokenUtf8::Refuse) return std::nullopt;
        out = PutCodePoint(out, step.codePoint);
        p += step.length;
    }
    text.resize(static_cast<std::size_t>(out - first));
    return text;
}

// A lone last byte counts as a unit whose other byte is zero.
std::wstring DecodeUtf16(const Byte* begin, const Byte* end, bool bigEndian) {
    const std::size_t byteCount = static_cast<std::size_t>(end - begin);
    const std::size_t units = (byteCount + kUtf16UnitBytes - 1) / kUtf16UnitBytes;
    std::wstring text(units, L'\0');
    wchar_t* const first = text.data();
    wchar_t* out = first;
    char32_t pendingHigh = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const std::size_t at = i * kUtf16UnitBytes;
        const char32_t b0 = begin[at];
        const char32_t b1 = (at + 1 < byteCount) ? begin[at + 1] : 0;
        const char32_t unit = bigEndian ? (b0 << kBitsPerByte | b1) : (b1 << kBitsPerByte | b0);
        if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
            *out++ = static_cast<wchar_t>(unit);
        } else {
            // Pairs become one code point; a lone surrogate stays as it stands.
            const bool isHigh = unit >= kHighSurrogateFirst && unit < kLowSurrogateFirst;
            const bool isLow = unit >= kLowSurrogateFirst && unit <= kSurrogateLast;
            if (pendingHigh != 0 && isLow) {
                out[-1] = static_cast<wchar_t>(
                    kSupplementaryBase + ((pendingHigh - kHighSurrogateFirst) << kSurrogateBits) +
                    (unit - kLowSurrogateFirst));
                pendingHigh = 0;
                continue;
            }
            *out++ = static_cast<wchar_t>(unit);
            pendingHigh = isHigh ? unit : 0;
        }
    }
    text.resize(static_cast<std::size_t>(out - first));
    return text;
}

template <std::size_t N>
bool StartsWith(std::string_view bytes, const Byte (&mark)[N]) {
    if (bytes.size() < N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<Byte>(bytes[i]) != mark[i]) return false;
    }
    return true;
}

}  // namespace

std::wstring DecodeIniText(std::string_view bytes, const AnsiDecoder& decodeAnsi) {
    const Byte* const begin = reinterpret_cast<const Byte*>(bytes.data());
    const Byte* const end = begin + bytes.size();
    if (StartsWith(bytes, kUtf16LeMark)) return DecodeUtf16(begin + sizeof kUtf16LeMark, end, false);
    if (StartsWith(bytes, kUtf16BeMark)) return DecodeUtf16(begin + sizeof kUtf16BeMark, end, true);
    if (StartsWith(bytes, kUtf8Mark)) return *DecodeUtf8(begin + sizeof kUtf8Mark, end, BrokenUtf8::Replace);
    // The system's reader takes a file without a mark as ANSI; we take valid UTF-8 as
    // UTF-8, which is what editors save today. Plain ASCII reads the same either way.
    if (std::optional<std::wstring> text = DecodeUtf8(begin, end, BrokenUtf8::Refuse)) return std::move(*text);
    return decodeAnsi(bytes);
}
