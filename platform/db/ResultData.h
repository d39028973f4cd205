#pragma once
// Rows of one fetched result set, kept compact: one 16-byte cell per value (numbers, dates and
// currency in place; texts and bytes as a slice of one shared buffer) and converted only when a field
// reads them. Internal to the data-access layer.
#include "platform/data/DataSet.h"
#include "platform/db/TypeMapping.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace db::detail {

struct Cell {
    union {
        std::int64_t i;       // Integer, Boolean, Money (raw), text offset
        double d;             // Float, DateTime
    };
    std::uint32_t len;        // text length
    std::uint8_t null;
};

struct Column {
    MappedColumn mapped;
};

// The columns of a result. A prepared statement keeps its result's columns from one execution to the
// next while the result's shape stays the same, so every result of it shares one list.
using Columns = std::vector<Column>;

struct ResultData {
    std::shared_ptr<const Columns> layout;
    std::vector<Cell> cells;  // rows * columns
    std::string text;         // the bytes of every text and binary value
    int rows = 0;

    const Columns& columns() const
    {
        static const Columns kNone;
        return layout ? *layout : kNone;
    }

    data::ValueRef Value(int row, int col) const
    {
        const Columns& cols = *layout;
        const Cell& c = cells[static_cast<std::size_t>(row) * cols.size() + static_cast<std::size_t>(col)];
        if (c.null)
            return data::ValueRef::Null();
        switch (cols[static_cast<std::size_t>(col)].mapped.storage) {
        case Storage::Boolean: return data::ValueRef::Boolean(c.i != 0);
        case Storage::Integer: return data::ValueRef::Integer(c.i);
        case Storage::Float: return data::ValueRef::Float(c.d);
        case Storage::Money: return data::ValueRef::Money(rtl::Currency::FromRaw(c.i));
        case Storage::DateTime: return data::ValueRef::Date(rtl::TDateTime(c.d));
        case Storage::Text: return data::ValueRef::Text(std::string_view(text.data() + c.i, c.len));
        case Storage::Bytes: return data::ValueRef::Bytes(std::string_view(text.data() + c.i, c.len));
        }
        return data::ValueRef::Null();
    }
};

// What one execution hands back.
struct Execution {
    std::vector<std::unique_ptr<ResultData>> results;
    std::vector<rtl::Variant> outParams; // OUT/INOUT values of a CALL, in placeholder order
    bool hasOutParams = false;
    std::int64_t rowsAffected = 0;
    std::uint64_t lastInsertId = 0; // the key an INSERT generated (LAST_INSERT_ID()), else 0
};

} // namespace db::detail
