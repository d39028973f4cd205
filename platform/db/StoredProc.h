#pragma once
// A stored routine call: CALL name(?, ...) for a procedure (its result sets through the dataset, its
// OUT and INOUT values back into Params), SELECT name(?, ...) for a function (the value in the
// ptResult parameter). Params come from the routine's metadata (information_schema.PARAMETERS) when
// the caller adds none.
#include "platform/db/Query.h"

#include <string>

namespace db {

class StoredProc : public QueryBase {
public:
    const std::string& StoredProcName() const { return name_; }
    void SetStoredProcName(const std::string& name); // "Proc" or "Schema.Proc"; closes and unprepares

    // Reads the routine's parameters unless the caller has added some; raises
    // "Stored procedure 'X' not found" when the routine does not exist.
    void Prepare();
    bool Prepared() const { return prepared_; }
    void ExecProc();

    const char* ClassName() const override { return "TFDStoredProc"; }

protected:
    void Execute(bool open) override;

private:
    std::string name_;
    bool prepared_ = false;
    bool isFunction_ = false;
};

} // namespace db
