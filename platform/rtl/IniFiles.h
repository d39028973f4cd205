#pragma once
// INI files read and written one key at a time, as the Windows profile routines do: every read goes
// to the file, so an edit made by another program takes effect at the next read; section and key
// names are compared without regard to case; a write changes only the line of its key (or adds it)
// and keeps the rest of the file as it stands. A write replaces the file atomically (a temporary
// file in the same folder, renamed over the old one), and the writes of one process to one file are
// serialised, so threads may share a file freely.
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rtl {

RTL_EXCEPTION_CLASS(EIniFileException, Exception);

class TIniFile {
public:
    explicit TIniFile(std::string fileName);

    const std::string& FileName() const { return fileName_; }

    // A missing file, section or key gives the default. Blanks around the value are dropped, and so
    // is one pair of matching quotes around it.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& defValue) const;
    // The value as an integer (decimal or hex: $1F, 0x1F); the default when it is not one.
    std::int32_t ReadInteger(const std::string& section, const std::string& ident, std::int32_t defValue) const;
    // The integer read with the default 0 or 1; any value other than 0 is true.
    bool ReadBool(const std::string& section, const std::string& ident, bool defValue) const;
    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& ident) const;
    std::vector<std::string> ReadSection(const std::string& section) const; // key names, in file order

    // Writes raise EIniFileException when the file cannot be written.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
    void WriteBool(const std::string& section, const std::string& ident, bool value); // "1" or "0"
    void DeleteKey(const std::string& section, const std::string& ident);

private:
    std::string fileName_;
};

} // namespace rtl
