/*
 * Keeps a list of lines that may be held in sorted order, with CompareStrings as the one
 * comparison behind sorting, searching and name lookup. On a sorted list Add finds the place by
 * binary search, while Put and Insert refuse, so that a caller cannot break the order Find relies
 * on. The text, delimited and comma setters parse into a separate vector first and then replace
 * the content through AddParsed.
 */
#include "platform/rtl/Classes.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/detail/CaseMap.h"
#include "platform/rtl/Utf8.h"

#include <algorithm>

namespace rtl {

namespace {

[[noreturn]] void SortedListError() { throw EStringListError("Operation not allowed on sorted list"); }

// Control characters count as blanks too. The cast matters: bytes of 0x80 and above, as in UTF-8
// letters, would be negative in a signed char and pass for blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// One level of the collation: compares the texts character by character through `key`.
template <class Key>
int CompareLevel(std::string_view a, std::string_view b, Key key)
{
    std::size_t i = 0, j = 0;
    std::uint32_t ca, cb;
    while (i < a.size() && j < b.size()) {
        i = NextCodePoint(a, i, ca);
        j = NextCodePoint(b, j, cb);
        std::uint32_t ka = key(ca), kb = key(cb);
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    // One text is the beginning of the other: the shorter one comes first, "ab" before "abc".
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace

// A collation in the manner of the user locale's: letters first without their accents and case,
// then accents, then (case-sensitive lists only) case, a lower-case letter before its capital.
int TStringList::CompareStrings(std::string_view a, std::string_view b) const
{
    // A level runs over the whole text before the next one counts, so a different letter at the
    // end of a word outweighs an accent at its start.
    int r = CompareLevel(a, b, [](std::uint32_t c) { return detail::BaseLetter(detail::UpperCodePoint(c)); });
    if (r == 0)
        r = CompareLevel(a, b, [](std::uint32_t c) { return detail::UpperCodePoint(c); });
    // The key is 0 for a letter that has a capital and 1 for a character that is its own capital,
    // which puts "a" before "A".
    if (r == 0 && caseSensitive_)
        r = CompareLevel(a, b, [](std::uint32_t c) { return detail::UpperCodePoint(c) == c ? 1u : 0u; });
    return r;
}

void TStringList::SetCaseSensitive(bool value)
{
    if (value == caseSensitive_)
        return;
    caseSensitive_ = value;
    // The flag changes what counts as equal and in which order, so the lines must be in the new
    // order before the next binary search.
    if (sorted_)
        Sort();
}

void TStringList::SetSorted(bool value)
{
    if (value && !sorted_)
        Sort();
    sorted_ = value;
}

void TStringList::Sort()
{
    // The stable sort keeps lines that compare equal, such as "a" and "A" in a case-insensitive
    // list, in the order they had.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const std::string& x, const std::string& y) { return CompareStrings(x, y) < 0; });
}

void TStringList::CheckIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::Get(int index) const
{
    CheckIndex(index);
    return items_[static_cast<std::size_t>(index)];
}

void TStringList::Put(int index, const std::string& s)
{
    if (sorted_)
        SortedListError();
    CheckIndex(index);
    items_[static_cast<std::size_t>(index)] = s;
}

int TStringList::Add(const std::string& s)
{
    if (!sorted_) {
        items_.push_back(s);
        return Count() - 1;
    }
    int index;
    // Find sets index even when it returns false; it is then the place where the new line belongs.
    if (Find(s, index)) {
        if (Duplicates == dupIgnore)
            return index;
        if (Duplicates == dupError)
            throw EStringListError("String list does not allow duplicates");
    }
    // Reached for a new text, or for an equal one under dupAccept; index is then the first equal
    // line, so the duplicate goes in front of the others.
    items_.insert(items_.begin() + index, s);
    return index;
}

void TStringList::Insert(int index, const std::string& s)
{
    if (sorted_)
        SortedListError();
    // Unlike CheckIndex, this admits index == Count(), which appends.
    if (index < 0 || index > Count())
        throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.insert(items_.begin() + index, s);
}

void TStringList::Delete(int index)
{
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

bool TStringList::Find(std::string_view s, int& index) const
{
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareStrings(items_[static_cast<std::size_t>(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Where duplicates are not accepted one match is enough, and lo = mid with hi =
                // mid - 1 ends the loop. Under dupAccept the search goes on to the left: for "b"
                // in a, b, b, c it meets index 1, looks at 0 and ends with index 1.
                if (Duplicates != dupAccept)
                    lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::IndexOf(std::string_view s) const
{
    if (sorted_) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (CompareStrings(items_[i], s) == 0)
            return static_cast<int>(i);
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const
{
    // The scan is linear even on a sorted list, whose order is that of whole lines and not of
    // names. The first matching line wins.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        std::string_view line = items_[i];
        std::size_t sep = line.find(NameValueSeparator);
        if (sep != std::string_view::npos && CompareStrings(line.substr(0, sep), name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

std::string TStringList::Names(int index) const
{
    const std::string& line = Get(index);
    std::size_t sep = line.find(NameValueSeparator);
    return sep == std::string::npos ? std::string() : line.substr(0, sep);
}

std::string TStringList::ValueFromIndex(int index) const
{
    // A negative index, such as IndexOfName's -1, gives an empty text here, while Names raises for
    // it. An index past the end still raises, through Get.
    if (index < 0)
        return {};
    const std::string& line = Get(index);
    std::size_t sep = line.find(NameValueSeparator);
    // Only the first separator splits the line: "a=b=c" has the value "b=c".
    return sep == std::string::npos ? std::string() : line.substr(sep + 1);
}

std::string TStringList::Values(std::string_view name) const
{
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValues(const std::string& name, const std::string& value)
{
    int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    std::string line = name + NameValueSeparator + value;
    if (i < 0) {
        Add(line);
    } else if (sorted_) {
        // A sorted list keeps its order: the line is taken out and added again.
        Delete(i);
        Add(line);
    } else {
        // An unsorted list keeps the line at its position.
        items_[static_cast<std::size_t>(i)] = std::move(line);
    }
}

std::string TStringList::Text() const
{
    std::string out;
    for (const std::string& s : items_) {
        out += s;
        out += LineBreak;
    }
    return out;
}

void TStringList::SetText(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one break, not two; otherwise an empty line would appear after each line of
            // Windows text.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // A break at the very end adds no empty line: "a\r\n" gives one line, "a\n\nb" gives three.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    AddParsed(std::move(lines));
}

std::string TStringList::DelimitedTextOf(const std::vector<std::string>& items, char delimiter, char quote,
                                         bool strict)
{
    // A single empty item is written as two quote characters, since an empty text would read back
    // as no items at all.
    if (items.size() == 1 && items[0].empty())
        return std::string(2, quote);
    std::string out;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string& s = items[k];
        bool needsQuotes = std::any_of(s.begin(), s.end(), [&](char c) {
            return c == quote || c == delimiter || (!strict && c != '\0' && IsBlank(c));
        });
        if (k > 0)
            out.push_back(delimiter);
        out += needsQuotes ? AnsiQuotedStr(s, quote) : s;
    }
    return out;
}

std::vector<std::string> TStringList::ParseDelimited(std::string_view text, char delimiter, char quote, bool strict)
{
    std::vector<std::string> items;
    text = text.substr(0, text.find('\0')); // the text ends at a NUL, as the runtime reads it
    const std::size_t n = text.size();
    std::size_t p = 0;
    auto skipBlanks = [&] {
        if (!strict)
            while (p < n && IsBlank(text[p]))
                ++p;
    };
    skipBlanks();
    while (p < n) {
        if (text[p] == quote) {
            items.push_back(AnsiExtractQuotedStr(text, p, quote));
        } else {
            std::size_t start = p;
            while (p < n && text[p] != delimiter && (strict || !IsBlank(text[p])))
                ++p;
            // The item may be empty: ",a" gives an empty item and then "a".
            items.emplace_back(text.substr(start, p - start));
        }
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            if (p + 1 == n)
                items.emplace_back(); // a delimiter at the very end closes an empty last item
            ++p;
            skipBlanks();
        }
    }
    return items;
}

void TStringList::AddParsed(std::vector<std::string> items)
{
    // The items are already copies, so clearing is harmless even when the parsed text was a view
    // of one of this list's own lines.
    items_.clear();
    if (!sorted_) {
        items_ = std::move(items);
        return;
    }
    // Going through Add applies the order and Duplicates. Under dupError a repeated item raises
    // midway, with the old content gone and the earlier items in place.
    for (std::string& s : items)
        Add(s);
}

std::string TStringList::DelimitedText() const { return DelimitedTextOf(items_, Delimiter, QuoteChar, StrictDelimiter); }

void TStringList::SetDelimitedText(std::string_view text)
{
    AddParsed(ParseDelimited(text, Delimiter, QuoteChar, StrictDelimiter));
}

std::string TStringList::CommaText() const { return DelimitedTextOf(items_, ',', '"', false); }

void TStringList::SetCommaText(std::string_view text) { AddParsed(ParseDelimited(text, ',', '"', false)); }

} // namespace rtl
