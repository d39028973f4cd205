#pragma once
// TStringList: the runtime's list of texts, with name=value lines, delimited text and sorting.
// Comparisons follow the list's CaseSensitive flag (false by default) with locale-aware case
// rules: "ação" and "AÇÃO" are the same name unless the list is case-sensitive.
#include <string>
#include <string_view>
#include <vector>

namespace rtl {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
public:
    TStringList() = default;

    // Settings; changing CaseSensitive re-sorts a sorted list.
    char NameValueSeparator = '=';
    char Delimiter = ',';
    char QuoteChar = '"';
    bool StrictDelimiter = false;
    TDuplicates Duplicates = dupIgnore; // applies to sorted lists only
    std::string LineBreak = "\r\n";     // the Windows runtime's line break, used by Text

    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value); // true sorts the list and keeps it sorted
    void Sort();

    int Count() const { return static_cast<int>(items_.size()); }
    // Index out of range raises EStringListError "List index out of bounds (%d)".
    const std::string& operator[](int index) const { return Get(index); }
    const std::string& Get(int index) const;
    void Put(int index, const std::string& s); // EStringListError on a sorted list

    // Add gives the index of the new line; on a sorted list it inserts in order and applies
    // Duplicates (dupIgnore gives the index of the line already there, dupError raises EStringListError).
    int Add(const std::string& s);
    void Insert(int index, const std::string& s); // EStringListError on a sorted list
    void Delete(int index);
    void Clear() { items_.clear(); }

    int IndexOf(std::string_view s) const;
    // Binary search of a sorted list: true when found; index is the place of s or where it belongs.
    bool Find(std::string_view s, int& index) const;

    // name=value lines. Names(i) is "" for a line without the separator.
    int IndexOfName(std::string_view name) const;
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    std::string Values(std::string_view name) const;
    void SetValues(const std::string& name, const std::string& value); // "" removes the line

    // The lines, each followed by LineBreak. Setting splits at CR LF, CR or LF.
    std::string Text() const;
    void SetText(std::string_view text);

    // Items joined by Delimiter, quoted with QuoteChar where needed. Parsing: an unquoted item ends at
    // the delimiter or, unless StrictDelimiter, at a blank (so blanks also separate items); a quoted
    // item may hold delimiters and blanks, with a doubled quote for the quote itself.
    std::string DelimitedText() const;
    void SetDelimitedText(std::string_view text);
    // DelimitedText with ',' and '"', not strict.
    std::string CommaText() const;
    void SetCommaText(std::string_view text);

    std::vector<std::string>::const_iterator begin() const { return items_.begin(); }
    std::vector<std::string>::const_iterator end() const { return items_.end(); }

    // Compares two texts as this list does (<0, 0, >0).
    int CompareStrings(std::string_view a, std::string_view b) const;

private:
    void CheckIndex(int index) const;
    static std::string DelimitedTextOf(const std::vector<std::string>& items, char delimiter, char quote, bool strict);
    static std::vector<std::string> ParseDelimited(std::string_view text, char delimiter, char quote, bool strict);
    void AddParsed(std::vector<std::string> items);

    std::vector<std::string> items_;
    bool caseSensitive_ = false;
    bool sorted_ = false;
};

} // namespace rtl
