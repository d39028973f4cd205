/*
 * Works on UTF-8 text held as plain bytes: a character position counted from 1 becomes a byte
 * offset by walking the text, the piece is cut by bytes, and a byte result is turned back by
 * counting characters. No function keeps state. Case folding comes in two families, one changing
 * only ASCII bytes and one decoding each character and mapping it through the fixed ranges below,
 * which do not depend on the process locale. Those ranges keep the number of bytes a character
 * takes, and the case-insensitive comparisons and replacement rely on that. Encoding conversions
 * also pass through code points.
 */
#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Utf8.h"
#include "platform/rtl/detail/CaseMap.h"

#include <algorithm>
#include <array>

namespace rtl {

// ---- case mapping of code points ----

namespace detail {

// Maps by range: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic; other code points come back
// unchanged. A result must take as many UTF-8 bytes as its input, because AnsiSameText compares
// sizes and StringReplace reuses offsets. A letter whose capital has another length can't be added
// here alone.
std::uint32_t UpperCodePoint(std::uint32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 32 : c;
    if (c < 0x100) {
        // U+00F7 is the division sign, sitting among the small letters.
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            return c - 0x20;
        return c == 0xFF ? 0x178 : c;
    }
    if (c < 0x180) {
        // In these runs capitals are even and the small letter follows, so an odd value steps
        // back: U+0101 gives U+0100. The gaps between the runs hold characters that do not pair
        // this way, such as the dotless i, U+0131.
        if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return c & 1u ? c - 1 : c;
        // Here the parity is reversed and capitals are odd: U+013A gives U+0139.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return c & 1u ? c : c - 1;
        return c;
    }
    // Final sigma U+03C2 shares its capital with U+03C3, so upper-casing and then lower-casing
    // turns it into U+03C3. This test must come before the next one, whose wider range overlaps it
    // and would return these letters unchanged.
    if (c >= 0x3B1 && c <= 0x3CB)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c >= 0x3AC && c <= 0x3CE) {
        switch (c) {
        case 0x3AC: return 0x386;
        case 0x3AD: return 0x388;
        case 0x3AE: return 0x389;
        case 0x3AF: return 0x38A;
        case 0x3CC: return 0x38C;
        case 0x3CD: return 0x38E;
        case 0x3CE: return 0x38F;
        default: return c;
        }
    }
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

// Mirrors the ranges of UpperCodePoint, so a change to one needs the matching change in the other.
std::uint32_t LowerCodePoint(std::uint32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    if (c < 0x100)
        return c >= 0xC0 && c <= 0xDE && c != 0xD7 ? c + 0x20 : c;
    if (c < 0x180) {
        if (c == 0x178)
            return 0xFF;
        if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return c & 1u ? c : c + 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return c & 1u ? c + 1 : c;
        return c;
    }
    // U+03A2 is unassigned; adding 0x20 would turn it into the final sigma.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x386 && c <= 0x38F) {
        switch (c) {
        case 0x386: return 0x3AC;
        case 0x388: return 0x3AD;
        case 0x389: return 0x3AE;
        case 0x38A: return 0x3AF;
        case 0x38C: return 0x3CC;
        case 0x38E: return 0x3CD;
        case 0x38F: return 0x3CE;
        default: return c;
        }
    }
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

// Strips the accent from Latin-1 letters and keeps their case: U+00E3 has index 35 and gives 'a'.
// Letters with a 0 entry, such as U+00C6 and U+00D8, return themselves.
std::uint32_t BaseLetter(std::uint32_t c)
{
    if (c < 0xC0)
        return c;
    if (c <= 0xFF) {
        // Indexed from U+00C0; 0 keeps the character.
        static constexpr char kBase[64] = {
            'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',
            0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 'Y', 0,   0,
            'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',
            0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y'};
        char b = kBase[c - 0xC0];
        return b ? static_cast<std::uint32_t>(b) : c;
    }
    return c == 0x178 ? 'Y' : c;
}

} // namespace detail

namespace {

// Applies map to each well-formed character and encodes the result again; ASCII skips the
// decoding. The reserve is enough as long as map keeps the encoded length, as both mappings passed
// in here do.
template <class Map>
std::string MapCase(std::string_view s, Map map)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(map(b)));
            ++i;
            continue;
        }
        std::uint32_t cp;
        std::size_t next = NextCodePoint(s, i, cp);
        // A non-ASCII character takes at least two bytes, so a one-byte step means a malformed
        // byte. AppendCodePoint would write a stray 0xE9 as two bytes and shift the offsets after
        // it.
        if (next == i + 1) {
            out.push_back(s[i]); // a stray byte stays as it is
        } else {
            AppendCodePoint(out, map(cp));
        }
        i = next;
    }
    return out;
}

// Bytes of multi-byte characters are 0x80 or above, outside the tested range, so these two can run
// over UTF-8 byte by byte.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The cast matters where char is signed: bytes from 0x80 up would be negative, count as blank, and
// trimming would cut into accented characters.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

// ---- positions and pieces ----

int Length(std::string_view s) { return static_cast<int>(CharCount(s)); }

// Copy("ação", 2, 2) starts at byte 1 and takes the four bytes of "çã". An index below 1 is moved
// to 1 without shortening count, and a count past the end gives the rest, since ByteOffset stops
// at the size.
std::string Copy(std::string_view s, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0)
        return {};
    std::size_t from = ByteOffset(s, static_cast<std::size_t>(index - 1));
    if (from >= s.size())
        return {};
    std::string_view rest = s.substr(from);
    return std::string(rest.substr(0, ByteOffset(rest, static_cast<std::size_t>(count))));
}

std::string LeftStr(std::string_view s, int count) { return Copy(s, 1, count); }

std::string RightStr(std::string_view s, int count)
{
    if (count <= 0)
        return {};
    int len = Length(s);
    // With this case gone the start passed to Copy is at least 2: a length of 4 and a count of 2
    // start at 3.
    if (count >= len)
        return std::string(s);
    return Copy(s, len - count + 1, count);
}

std::string MidStr(std::string_view s, int index, int count) { return Copy(s, index, count); }

// Searches by bytes, then counts the characters before the match. In "ação" the "o" is at byte 5,
// after 3 characters, so the result is 4. The count runs from the start of s: offset moves the
// search, not the numbering.
int Pos(std::string_view sub, std::string_view s, int offset)
{
    if (sub.empty() || offset < 1)
        return 0;
    std::size_t from = ByteOffset(s, static_cast<std::size_t>(offset - 1));
    if (from >= s.size())
        return 0;
    std::size_t at = s.find(sub, from);
    if (at == std::string_view::npos)
        return 0;
    return static_cast<int>(CharCount(s.substr(0, at))) + 1;
}

// Unlike in Copy, an index below 1 changes nothing here instead of being moved to 1.
std::string Delete(std::string_view s, int index, int count)
{
    if (index < 1 || count <= 0)
        return std::string(s);
    std::size_t from = ByteOffset(s, static_cast<std::size_t>(index - 1));
    if (from >= s.size())
        return std::string(s);
    // ByteOffset is given the tail, so its result is relative and from is added. Delete("ação", 2,
    // 2) has from 1 and to 5, which leaves "ao".
    std::size_t to = from + ByteOffset(s.substr(from), static_cast<std::size_t>(count));
    std::string out(s.substr(0, from));
    out.append(s.substr(to));
    return out;
}

std::string Insert(std::string_view sub, std::string_view s, int index)
{
    if (index < 1)
        index = 1;
    // An index past the end gives the size of s, so sub is appended.
    std::size_t at = ByteOffset(s, static_cast<std::size_t>(index - 1));
    std::string out(s.substr(0, at));
    out.append(sub);
    out.append(s.substr(at));
    return out;
}

std::string StringOfChar(std::string_view ch, int count)
{
    std::string out;
    if (count <= 0)
        return out;
    out.reserve(ch.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out.append(ch);
    return out;
}

std::string StringOfChar(char ch, int count) { return count <= 0 ? std::string() : std::string(static_cast<std::size_t>(count), ch); }

// A stray byte 0xE9 and the character U+00E9 give the same entry, so FromCodePoints can't restore
// the stray byte: it writes the two-byte character.
std::vector<std::uint32_t> CodePoints(std::string_view s)
{
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        i = NextCodePoint(s, i, cp);
        out.push_back(cp);
    }
    return out;
}

// Surrogates and values above U+10FFFF are written as U+FFFD by AppendCodePoint.
std::string FromCodePoints(const std::vector<std::uint32_t>& cps)
{
    std::string out;
    out.reserve(cps.size());
    for (std::uint32_t cp : cps)
        AppendCodePoint(out, cp);
    return out;
}

// ---- trimming and case ----

std::string Trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    // Stopping at b keeps an all-blank text from moving e below it, so e - b ends at 0 instead of
    // wrapping around.
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(b, e - b));
}

std::string TrimLeft(std::string_view s)
{
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    std::size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string UpperCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiUpper(c);
    return out;
}

std::string LowerCase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = AsciiLower(c);
    return out;
}

std::string AnsiUpperCase(std::string_view s) { return MapCase(s, detail::UpperCodePoint); }
std::string AnsiLowerCase(std::string_view s) { return MapCase(s, detail::LowerCodePoint); }

// ---- comparison ----

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
            return false;
    return true;
}

bool AnsiSameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false; // case mapping keeps the UTF-8 length
    // Both sides go to upper case, so the two small sigmas compare equal.
    return AnsiUpperCase(a) == AnsiUpperCase(b);
}

// Orders by unsigned byte after ASCII folding, so accented characters come after ASCII ones and
// their case still counts. When one text is a prefix of the other the shorter comes first: "ab"
// against "ABCD" gives -2.
int CompareText(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(AsciiUpper(a[i]));
        int cb = static_cast<unsigned char>(AsciiUpper(b[i]));
        if (ca != cb)
            return ca - cb;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// For well-formed UTF-8 this byte order is also the order of the code points, not that of a
// dictionary.
int CompareStr(std::string_view a, std::string_view b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(a[i]);
        int cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca - cb;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

bool ContainsText(std::string_view text, std::string_view sub)
{
    // An empty sub is found at 0 and so counts as contained, while Pos reports it as absent.
    return AnsiUpperCase(text).find(AnsiUpperCase(sub)) != std::string::npos;
}

bool StartsText(std::string_view sub, std::string_view text)
{
    // Taking as many bytes of text as sub has is enough because case mapping keeps the byte
    // length.
    return sub.size() <= text.size() && AnsiSameText(sub, text.substr(0, sub.size()));
}

bool EndsText(std::string_view sub, std::string_view text)
{
    // The size test must come first: without it the unsigned subtraction would wrap around and
    // substr would throw std::out_of_range.
    return sub.size() <= text.size() && AnsiSameText(sub, text.substr(text.size() - sub.size()));
}

// substr stops at the end of text, so a text shorter than sub simply compares unequal.
bool StartsStr(std::string_view sub, std::string_view text) { return text.substr(0, sub.size()) == sub; }

bool EndsStr(std::string_view sub, std::string_view text)
{
    return sub.size() <= text.size() && text.substr(text.size() - sub.size()) == sub;
}

// ---- quoting ----

std::string QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

std::string AnsiQuotedStr(std::string_view s, char quote)
{
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back(quote);
    for (char c : s) {
        out.push_back(c);
        if (c == quote)
            out.push_back(quote);
    }
    out.push_back(quote);
    return out;
}

// pos stays where it was when no quote opens there, which tells a missing quoted text from an
// empty one. For 'a''b',c at 0 the result is a'b and pos becomes 6, the comma.
std::string AnsiExtractQuotedStr(std::string_view s, std::size_t& pos, char quote)
{
    std::string out;
    if (pos >= s.size() || s[pos] != quote)
        return out;
    std::size_t i = pos + 1;
    while (i < s.size()) {
        if (s[i] == quote) {
            // Tested before closing, because two quotes in a row are content. A quote closes only
            // when something else, or the end, follows it.
            if (i + 1 < s.size() && s[i + 1] == quote) {
                out.push_back(quote);
                i += 2;
                continue;
            }
            ++i; // the closing quote
            pos = i;
            return out;
        }
        out.push_back(s[i++]);
    }
    pos = s.size();
    return out;
}

// The text between the quotes, with doubled quotes made single; the text unchanged when it is
// not a quoted text (no opening quote, or an opening quote without its closing one).
std::string DequotedStr(std::string_view s, char quote)
{
    std::size_t pos = 0;
    std::string out = AnsiExtractQuotedStr(s, pos, quote);
    if ((out.empty() || pos >= s.size()) && !s.empty() && (s.front() != quote || s.back() != quote))
        return std::string(s);
    return out;
}

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags)
{
    if (oldPattern.empty())
        return std::string(s);
    // Case mapping keeps every character's UTF-8 length, so offsets found in the upper-cased copy
    // are offsets in the original text.
    std::string upperText, upperPattern;
    // hay and needle are views, so the upper-cased copies are declared outside the if to outlive
    // it. The search runs in hay but the pieces are cut from s, which keeps the original case.
    std::string_view hay = s, needle = oldPattern;
    if (flags & rfIgnoreCase) {
        upperText = AnsiUpperCase(s);
        upperPattern = AnsiUpperCase(oldPattern);
        hay = upperText;
        needle = upperPattern;
    }
    std::string out;
    out.reserve(s.size());
    std::size_t from = 0;
    while (true) {
        std::size_t at = hay.find(needle, from);
        if (at == std::string_view::npos)
            break;
        out.append(s.substr(from, at - from));
        out.append(newPattern);
        // The search resumes behind the match in the source, so newPattern is not searched again
        // and replacing "a" by "aa" ends. The early return for an empty pattern is what makes from
        // advance each time.
        from = at + needle.size();
        if (!(flags & rfReplaceAll))
            break;
    }
    out.append(s.substr(from));
    return out;
}

// ---- encodings ----

namespace {

// Code points of the bytes 0x80..0x9F of Windows-1252; the five bytes the code page leaves
// undefined map to the C1 control of the same value, as Windows converts them.
constexpr std::array<std::uint16_t, 32> kWin1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points that equal their byte are copied. For the others the position in the table gives the
// byte: U+20AC at 0 becomes 0x80, U+2122 at 25 becomes 0x99.
char ToWin1252(std::uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kWin1252High.size(); ++i)
        if (kWin1252High[i] == cp)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

// Writes one byte per character, so the output is never longer than the input. A stray byte from
// 0xA0 up decodes to its own value and comes out unchanged.
std::string Utf8ToWin1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::uint32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        i = NextCodePoint(utf8, i, cp);
        out.push_back(ToWin1252(cp));
    }
    return out;
}

// Has no failure case, since each byte has a code point. From 0xA0 up the byte is the code point,
// so 0xE9 becomes the two bytes C3 A9. The reserve is only an estimate; the string grows if
// needed.
std::string Win1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out.push_back(c);
        else if (b < 0xA0)
            AppendCodePoint(out, kWin1252High[b - 0x80]);
        else
            AppendCodePoint(out, b);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    std::uint32_t cp;
    for (std::size_t i = 0; i < utf8.size();) {
        i = NextCodePoint(utf8, i, cp);
        // Splits the 20 bits left after the subtraction into two surrogates. U+1F600 leaves
        // 0xF600: the upper ten bits give 0xD83D, the lower ten 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        std::uint32_t u = utf16[i];
        // Joins a high surrogate with the low one after it and consumes both: 0xD83D and 0xDE00
        // give 0x10000 + 0xF400 + 0x200 = 0x1F600. The length test keeps a high surrogate at the
        // end from reading past the text.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (utf16[i + 1] - 0xDC00u);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = 0xFFFD; // an unpaired surrogate
        }
        AppendCodePoint(out, u);
    }
    return out;
}

bool IsValidUtf8(std::string_view s)
{
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        std::size_t next = NextCodePoint(s, i, cp);
        // ASCII was skipped above, so a one-byte step can only mean a malformed sequence. Overlong
        // forms, encoded surrogates and values above U+10FFFF are rejected this way too.
        if (next == i + 1)
            return false;
        i = next;
    }
    return true;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace rtl
