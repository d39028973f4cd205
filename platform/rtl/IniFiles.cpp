/*
 * Reads and edits INI files directly on disk, keeping no parsed copy between calls. A read loads
 * the whole file, splits it into lines, finds the section header and then the key below it, and
 * falls back to the caller's default when either is absent. A write does the same under a per-file
 * lock, changes only the affected lines, joins them again and swaps the result in by rename. Lines
 * that are not edited, including comments and line endings, therefore survive byte for byte. The
 * state shared between objects is the lock registry and the counter for temporary names.
 */
#include "platform/rtl/IniFiles.h"

#include "platform/rtl/FormatSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string_view>
#include <unordered_map>

namespace rtl {

namespace {

// Split takes this UTF-8 mark off and Join puts it back; left in place, it would hide a section
// header on the first line.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The unsigned cast keeps bytes from 0x80 up, as in UTF-8 accented letters, from comparing as
// negative and being trimmed. Tabs and other control characters count as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view TrimView(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only, so "É" and "é" in UTF-8 remain different names.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

// One line of the file, with its line ending kept apart so that a rewrite leaves it as it was.
struct Line {
    std::string text;
    std::string eol;
};

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    // Both views point into the text given to ParseLine and must not outlive it.
    std::string_view name; // section name or key name
    std::string_view value;
};

Parsed ParseLine(std::string_view text)
{
    Parsed p;
    std::string_view t = TrimView(text);
    if (t.empty() || t.front() == ';') return p;
    if (t.front() == '[') {
        t.remove_prefix(1);
        // A header without its bracket still counts: "[Main" names the section Main. Text after
        // the bracket is ignored.
        auto close = t.find(']');
        p.kind = Kind::Section;
        p.name = TrimView(close == std::string_view::npos ? t : t.substr(0, close));
        return p;
    }
    // The first '=' splits the line, so "path=a=b" has the value "a=b". A ';' after the value is
    // part of it, as comments are recognised only at the start of a line.
    auto eq = t.find('=');
    if (eq == std::string_view::npos) return p;
    p.kind = Kind::Key;
    p.name = TrimView(t.substr(0, eq));
    p.value = TrimView(t.substr(eq + 1));
    return p;
}

struct Document {
    std::string bom;
    std::vector<Line> lines;
    // Ending for added lines: the first one found in the file, or "\n" when there is none.
    std::string eol = "\n";
};

// Join(Split(x)) gives back x exactly. A last line without a newline has an empty eol, and a
// trailing newline creates no extra line.
Document Split(const std::string& content)
{
    Document doc;
    std::string_view s = content;
    if (s.substr(0, kBom.size()) == kBom) {
        doc.bom = std::string(kBom);
        s.remove_prefix(kBom.size());
    }
    bool eolSeen = false;
    while (!s.empty()) {
        auto nl = s.find('\n');
        Line line;
        if (nl == std::string_view::npos) {
            line.text = std::string(s);
            s = {};
        } else {
            std::string_view body = s.substr(0, nl);
            if (!body.empty() && body.back() == '\r') {
                body.remove_suffix(1);
                line.eol = "\r\n";
            } else {
                line.eol = "\n";
            }
            if (!eolSeen) {
                doc.eol = line.eol;
                eolSeen = true;
            }
            line.text = std::string(body);
            s.remove_prefix(nl + 1);
        }
        doc.lines.push_back(std::move(line));
    }
    return doc;
}

// The whole file, or "" when it cannot be read (a missing file reads as empty).
std::string ReadAll(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Index of the first line of the section's header, or -1.
long FindSection(const Document& doc, std::string_view section)
{
    // When a section name occurs twice, the first one is used and keys under the second are not
    // found.
    for (std::size_t i = 0; i < doc.lines.size(); ++i) {
        Parsed p = ParseLine(doc.lines[i].text);
        if (p.kind == Kind::Section && SameName(p.name, section)) return static_cast<long>(i);
    }
    return -1;
}

// Finds the key's line inside the section that starts at `header`; returns -1 when absent. `end`
// receives the index after the last non-blank line of the section (where a new key goes).
long FindKey(const Document& doc, long header, std::string_view ident, std::size_t* end = nullptr)
{
    std::size_t last = static_cast<std::size_t>(header) + 1;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < doc.lines.size(); ++i) {
        Parsed p = ParseLine(doc.lines[i].text);
        if (p.kind == Kind::Section) break;
        // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, last ends
        // as 2, so a new key goes before the blank line. For an empty section it is the line after
        // the header.
        if (!TrimView(doc.lines[i].text).empty()) last = i + 1;
        if (p.kind == Kind::Key && SameName(p.name, ident)) return static_cast<long>(i);
    }
    if (end) *end = last;
    return -1;
}

// Strips one matching pair, which lets a quoted value keep outer blanks that trimming would
// remove. A single quote character on its own stays.
std::string Unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Serialises the writes of this process to one file.
std::mutex& WriteLock(const std::string& fileName)
{
    static std::mutex registryLock;
    static std::unordered_map<std::string, std::unique_ptr<std::mutex>> locks;
    std::error_code ec;
    // The normalised absolute path makes "a.ini" and "./a.ini" share one mutex.
    std::string key = std::filesystem::absolute(fileName, ec).lexically_normal().string();
    if (ec) key = fileName;
    std::lock_guard<std::mutex> guard(registryLock);
    auto& slot = locks[key];
    if (!slot) slot = std::make_unique<std::mutex>();
    // Entries are not removed from the map, so the reference stays valid after registryLock is
    // released.
    return *slot;
}

[[noreturn]] void WriteError(const std::string& fileName, int err)
{
    throw EIniFileException("Unable to write to " + fileName + ": " + std::strerror(err));
}

// Writes the new content beside the file and renames it over the old one, keeping the old mode.
void ReplaceFile(const std::string& fileName, const std::string& content)
{
    static std::atomic<unsigned> counter{0};
    // The process id separates processes and the counter separates calls within one. O_EXCL below
    // makes a name clash fail instead of overwriting the other file.
    std::string tmp = fileName + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    mode_t mode = 0666;
    struct stat st {};
    bool existed = ::stat(fileName.c_str(), &st) == 0;
    if (existed) mode = st.st_mode & 07777;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) WriteError(fileName, errno);
    if (existed) (void)::fchmod(fd, mode); // the umask must not narrow an existing file's mode
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // A write may take only part of the data, so the loop advances by n; an interrupted call
        // is simply repeated.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close and unlink may overwrite errno.
            int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            WriteError(fileName, err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        WriteError(fileName, err);
    }
    // The temporary file is in the same directory, so the rename is atomic and readers, which take
    // no lock, see either the old content or the new. It comes after fsync so that the name does
    // not move to data not yet flushed.
    if (::rename(tmp.c_str(), fileName.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        WriteError(fileName, err);
    }
}

std::string Join(const Document& doc)
{
    std::string out = doc.bom;
    for (const auto& l : doc.lines) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

// A line break would split one entry into several lines. Keys are checked further because "a=b"
// would read back as key "a", and a leading '[' or ';' would turn the line into a header or a
// comment.
void CheckName(const std::string& fileName, const std::string& what, bool isKey)
{
    bool bad = what.find_first_of("\r\n") != std::string::npos;
    if (isKey) {
        std::string_view t = TrimView(what);
        bad = bad || t.empty() || what.find('=') != std::string::npos || t.front() == '[' || t.front() == ';';
    }
    if (bad) throw EIniFileException("Unable to write to " + fileName + ": invalid name or value");
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

// A key that is present with an empty value returns "", not the default.
std::string TIniFile::ReadString(const std::string& section, const std::string& ident,
                                 const std::string& defValue) const
{
    Document doc = Split(ReadAll(fileName_));
    long header = FindSection(doc, section);
    if (header < 0) return defValue;
    long at = FindKey(doc, header, ident);
    if (at < 0) return defValue;
    return Unquote(ParseLine(doc.lines[static_cast<std::size_t>(at)].text).value);
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                   std::int32_t defValue) const
{
    // The empty fallback does not parse as an integer, so a missing key, malformed text and an
    // out-of-range number all give defValue. Hex such as "$1F" is accepted.
    std::string s = ReadString(section, ident, "");
    std::int32_t v = 0;
    return TryStrToInt(s, v) ? v : defValue;
}

// Any non-zero integer is true. The words "True" and "False" are not integers and give the
// default.
bool TIniFile::ReadBool(const std::string& section, const std::string& ident, bool defValue) const
{
    return ReadInteger(section, ident, defValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const std::string& section) const
{
    return FindSection(Split(ReadAll(fileName_)), section) >= 0;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& ident) const
{
    Document doc = Split(ReadAll(fileName_));
    long header = FindSection(doc, section);
    return header >= 0 && FindKey(doc, header, ident) >= 0;
}

// Names come in file order with the file's spelling, and duplicates are kept. An absent section
// gives an empty list.
std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    std::vector<std::string> keys;
    Document doc = Split(ReadAll(fileName_));
    long header = FindSection(doc, section);
    if (header < 0) return keys;
    for (std::size_t i = static_cast<std::size_t>(header) + 1; i < doc.lines.size(); ++i) {
        Parsed p = ParseLine(doc.lines[i].text);
        if (p.kind == Kind::Section) break;
        if (p.kind == Kind::Key) keys.emplace_back(p.name);
    }
    return keys;
}

void TIniFile::WriteString(const std::string& section, const std::string& ident, const std::string& value)
{
    // Checked before locking and reading, so invalid input leaves the file untouched.
    CheckName(fileName_, section, false);
    CheckName(fileName_, ident, true);
    CheckName(fileName_, value, false);
    // Held from the read to the rename; otherwise two threads could start from the same content
    // and one change would be lost.
    std::lock_guard<std::mutex> guard(WriteLock(fileName_));
    Document doc = Split(ReadAll(fileName_));
    long header = FindSection(doc, section);
    if (header < 0) {
        // Without this, the new header would be glued to an unterminated last line and not be
        // recognised.
        if (!doc.lines.empty() && doc.lines.back().eol.empty()) doc.lines.back().eol = doc.eol;
        doc.lines.push_back({"[" + section + "]", doc.eol});
        doc.lines.push_back({ident + "=" + value, doc.eol});
    } else {
        std::size_t end = 0;
        long at = FindKey(doc, header, ident, &end);
        if (at >= 0) {
            Line& line = doc.lines[static_cast<std::size_t>(at)];
            // Keeps the key's spelling from the file but drops indentation, blanks around '=' and
            // old quotes. The new string is complete before the assignment, so the view into
            // line.text is still valid when read.
            line.text = std::string(ParseLine(line.text).name) + "=" + value;
            if (line.eol.empty()) line.eol = doc.eol;
        } else {
            // end is at least header + 1, so end - 1 is a valid line, the header itself when the
            // section is empty.
            if (doc.lines[end - 1].eol.empty()) doc.lines[end - 1].eol = doc.eol;
            doc.lines.insert(doc.lines.begin() + static_cast<long>(end), Line{ident + "=" + value, doc.eol});
        }
    }
    ReplaceFile(fileName_, Join(doc));
}

void TIniFile::WriteInteger(const std::string& section, const std::string& ident, std::int32_t value)
{
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

// Removes the first match only, so a later duplicate in the section becomes the value that reads
// find. The header stays even when no key is left, and the file is not rewritten when the key is
// absent.
void TIniFile::DeleteKey(const std::string& section, const std::string& ident)
{
    std::lock_guard<std::mutex> guard(WriteLock(fileName_));
    Document doc = Split(ReadAll(fileName_));
    long header = FindSection(doc, section);
    if (header < 0) return;
    long at = FindKey(doc, header, ident);
    if (at < 0) return;
    doc.lines.erase(doc.lines.begin() + at);
    ReplaceFile(fileName_, Join(doc));
}

} // namespace rtl
