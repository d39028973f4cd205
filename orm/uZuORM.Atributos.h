#pragma once
// The attributes that describe an entity class and its properties, and the column flags. Each
// attribute keeps its constructor arguments and nothing else; the data-access object (TGenericDao)
// builds its statements from them.
#include "platform/data/FieldTypes.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace orm {

// The value types a column may declare: the ten that TGenericDao writes.
using data::TFieldType;
using data::ftString;
using data::ftWideString;
using data::ftInteger;
using data::ftBoolean;
using data::ftFloat;
using data::ftCurrency;
using data::ftDate;
using data::ftTime;
using data::ftDateTime;
using data::ftObject;

// Column flags, member n in bit n. Only ffKey, ffReadOnly and ffHistory change what TGenericDao does.
enum TFlag : std::uint8_t { ffKey, ffInsert, ffModify, ffReadOnly, ffHide, ffRequired, ffCalc, ffHistory };

class TFlags {
public:
    constexpr TFlags() = default;
    constexpr TFlags(std::initializer_list<TFlag> flags)
    {
        for (TFlag f : flags)
            bits_ = static_cast<std::uint8_t>(bits_ | (1u << f));
    }
    constexpr bool Contains(TFlag f) const { return (bits_ >> f) & 1u; }
    constexpr std::uint8_t Bits() const { return bits_; }
    constexpr bool operator==(const TFlags&) const = default;

private:
    std::uint8_t bits_ = 0;
};

// The table an entity class maps, in SQL form, optionally qualified by its schema.
class TableName {
public:
    explicit TableName(std::string name) : FName(std::move(name)) {}
    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

// The key column the class declares (informative: the key is the property flagged ffKey).
class KeyField {
public:
    explicit KeyField(std::string name) : FName(std::move(name)) {}
    const std::string& Name() const { return FName; }

private:
    std::string FName;
};

// A stored or looked-up column: its flags, value type, column name (also the SELECT alias), the SQL
// expression the SELECT reads it from (empty: the entity table's column of that name), and a caption
// and width for a display.
class FieldDefs {
public:
    FieldDefs(TFlags flags, TFieldType tipo, std::string name, std::string origin, std::string displayLabel,
              std::int32_t displayWidth)
        : FFlags(flags), FTipo(tipo), FName(std::move(name)), FOrigin(std::move(origin)),
          FDisplayLabel(std::move(displayLabel)), FDisplayWidth(displayWidth)
    {
    }
    TFlags Flags() const { return FFlags; }
    TFieldType Tipo() const { return FTipo; }
    const std::string& Name() const { return FName; }
    const std::string& Origin() const { return FOrigin; }
    const std::string& DisplayLabel() const { return FDisplayLabel; }
    std::int32_t DisplayWidth() const { return FDisplayWidth; }

private:
    TFlags FFlags;
    TFieldType FTipo;
    std::string FName;
    std::string FOrigin;
    std::string FDisplayLabel;
    std::int32_t FDisplayWidth;
};

// Join clauses added to the entity's SELECT, on the property whose foreign key they follow.
class Join {
public:
    explicit Join(std::string sql) : FSQL(std::move(sql)) {}
    const std::string& SQL() const { return FSQL; }

private:
    std::string FSQL;
};

// On a child list or child entity: the child table's column that refers back to the parent
// (informative: loading and saving children is the calling module's work).
class Lista {
public:
    explicit Lista(std::string nome) : FNome(std::move(nome)) {}
    const std::string& Nome() const { return FNome; }

private:
    std::string FNome;
};

} // namespace orm
