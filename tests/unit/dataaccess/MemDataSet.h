#pragma once
// A dataset whose rows are variants in memory, for tests of the dataset base and the field routines.
#include "platform/data/DataSet.h"

#include <vector>

namespace korvane::test {

// Rows as variants, the way a client dataset keeps them.
class MemDataSet : public data::TDataSet {
public:
    std::vector<std::vector<rtl::Variant>> rows;

protected:
    data::ValueRef GetFieldData(int record, int field) const override
    {
        return data::ValueRef::Of(rows[static_cast<std::size_t>(record)][static_cast<std::size_t>(field)]);
    }
    int GetRecordCount() const override { return static_cast<int>(rows.size()); }
    void InternalOpen() override {}
    void InternalClose() override {}
    void InternalPost(bool inserting, int record, std::vector<rtl::Variant>& buffer) override
    {
        if (inserting)
            rows.insert(rows.begin() + record, buffer);
        else
            rows[static_cast<std::size_t>(record)] = buffer;
    }
    void InternalDelete(int record) override { rows.erase(rows.begin() + record); }
};

} // namespace korvane::test
