#pragma once
// Text routines of the runtime over UTF-8 texts. Positions and lengths count characters (Unicode
// code points), numbered from 1 as the runtime does, not bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

int Length(std::string_view s);                      // characters
std::string Copy(std::string_view s, int index, int count); // 1-based; out of range -> ""/rest
std::string LeftStr(std::string_view s, int count);
std::string RightStr(std::string_view s, int count);
std::string MidStr(std::string_view s, int index, int count);
int Pos(std::string_view sub, std::string_view s, int offset = 1); // 1-based, 0 when absent or sub empty
std::string Delete(std::string_view s, int index, int count);
std::string Insert(std::string_view sub, std::string_view s, int index);
std::string StringOfChar(std::string_view ch, int count); // ch is one character (may be multi-byte)
std::string StringOfChar(char ch, int count);
std::vector<std::uint32_t> CodePoints(std::string_view s); // invalid UTF-8 bytes map to themselves
std::string FromCodePoints(const std::vector<std::uint32_t>& cps);

std::string Trim(std::string_view s);      // removes characters <= #32 at both ends
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string UpperCase(std::string_view s); // a-z only
std::string LowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s); // locale-aware (ação -> AÇÃO)
std::string AnsiLowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);     // ASCII-only case folding
bool AnsiSameText(std::string_view a, std::string_view b); // locale-aware
int CompareText(std::string_view a, std::string_view b);
int CompareStr(std::string_view a, std::string_view b);
bool ContainsText(std::string_view text, std::string_view sub);
bool StartsText(std::string_view sub, std::string_view text);
bool EndsText(std::string_view sub, std::string_view text);
bool StartsStr(std::string_view sub, std::string_view text);
bool EndsStr(std::string_view sub, std::string_view text);
std::string QuotedStr(std::string_view s); // O'Brien -> 'O''Brien'
std::string AnsiQuotedStr(std::string_view s, char quote);
std::string DequotedStr(std::string_view s, char quote);
// The quoted text that starts at byte offset pos (a doubled quote stands for one quote); "" when
// s[pos] is not the quote. pos moves past the closing quote, or to the end when there is none.
std::string AnsiExtractQuotedStr(std::string_view s, std::size_t& pos, char quote);

enum ReplaceFlags : unsigned { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags);

// Encodings. Windows-1252 is the single-byte code page of the Windows clients; a character it cannot
// hold becomes '?'. UTF-16 is little-endian without a byte-order mark.
std::string Utf8ToWin1252(std::string_view utf8);
std::string Win1252ToUtf8(std::string_view bytes);
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
bool IsValidUtf8(std::string_view s);

int HexDigitValue(char c); // 0-15 for 0-9, a-f, A-F; -1 otherwise

} // namespace rtl
