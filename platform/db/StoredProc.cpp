#include "platform/db/StoredProc.h"

#include "platform/db/TypeMapping.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace db {

namespace {

std::string QuoteIdentifier(const std::string& id)
{
    std::string out = "`";
    for (char c : id) {
        if (c == '`')
            out += '`';
        out += c;
    }
    return out + "`";
}

void SplitName(const std::string& full, std::string& schema, std::string& name)
{
    auto dot = full.find('.');
    if (dot == std::string::npos) {
        schema.clear();
        name = full;
    } else {
        schema = full.substr(0, dot);
        name = full.substr(dot + 1);
    }
}

} // namespace

void StoredProc::SetStoredProcName(const std::string& name)
{
    Close();
    if (name != name_) {
        prepared_ = false;
        isFunction_ = false;
    }
    name_ = name;
}

void StoredProc::Prepare()
{
    if (prepared_)
        return;
    db::Connection& c = CheckConnection();
    if (name_.empty())
        throw rtl::EDatabaseError("Stored procedure name is not defined");
    std::string schema, name;
    SplitName(name_, schema, name);

    Query q;
    q.SetConnection(&c);
    q.SetSQL("SELECT ROUTINE_TYPE FROM information_schema.ROUTINES "
             "WHERE ROUTINE_SCHEMA = COALESCE(:Esquema, DATABASE()) AND ROUTINE_NAME = :Nome");
    auto bindName = [&] {
        q.ParamByName("Esquema").SetAsString(schema);
        if (schema.empty())
            q.ParamByName("Esquema").Clear();
        q.ParamByName("Nome").SetAsString(name);
    };
    bindName();
    q.Open();
    if (q.IsEmpty())
        throw rtl::EDatabaseError("Stored procedure '" + name_ + "' not found");
    isFunction_ = rtl::SameText(q.Fields(0).AsString(), "FUNCTION");
    q.Close();

    if (params_.Count() == 0) {
        q.SetSQL("SELECT PARAMETER_MODE, PARAMETER_NAME, DATA_TYPE, DTD_IDENTIFIER, NUMERIC_PRECISION, "
                 "NUMERIC_SCALE, CHARACTER_MAXIMUM_LENGTH, ORDINAL_POSITION FROM information_schema.PARAMETERS "
                 "WHERE SPECIFIC_SCHEMA = COALESCE(:Esquema, DATABASE()) AND SPECIFIC_NAME = :Nome "
                 "AND ROUTINE_TYPE = :Tipo ORDER BY ORDINAL_POSITION");
        bindName();
        q.ParamByName("Tipo").SetAsString(isFunction_ ? "FUNCTION" : "PROCEDURE");
        const bool wide = c.Settings.CharacterSetNamed;
        for (q.Open(); !q.Eof(); q.Next()) {
            const bool result = q.FieldByName("ORDINAL_POSITION").AsInteger() == 0;
            std::string mode = rtl::UpperCase(q.FieldByName("PARAMETER_MODE").AsString());
            TParamType type = result ? ptResult : mode == "OUT" ? ptOutput : mode == "INOUT" ? ptInputOutput : ptInput;
            std::string pname = result ? "Result" : q.FieldByName("PARAMETER_NAME").AsString();
            data::TFieldDef def = MapDeclaredType(
                pname, q.FieldByName("DATA_TYPE").AsString(), q.FieldByName("DTD_IDENTIFIER").AsString(),
                q.FieldByName("NUMERIC_PRECISION").AsInteger(), q.FieldByName("NUMERIC_SCALE").AsInteger(),
                q.FieldByName("CHARACTER_MAXIMUM_LENGTH").AsLargeInt(), wide);
            TParam& p = params_.Add(pname, def.DataType, type);
            p.Size = def.Size;
            p.Precision = def.Precision;
            if (def.DataType == data::ftBCD || def.DataType == data::ftFMTBcd)
                p.NumericScale = def.Size;
        }
    }
    prepared_ = true;
}

void StoredProc::Execute(bool open)
{
    if (!prepared_)
        Prepare();
    std::string schema, name;
    SplitName(name_, schema, name);
    std::string target = (schema.empty() ? "" : QuoteIdentifier(schema) + ".") + QuoteIdentifier(name);

    std::vector<const TParam*> binds;
    TParam* result = nullptr;
    std::string marks;
    for (int i = 0; i < params_.Count(); ++i) {
        TParam& p = params_[i];
        if (p.ParamType == ptResult) {
            result = &p;
            continue;
        }
        // An OUT parameter that the caller left unassigned goes as NULL.
        if (p.ParamType == ptOutput && p.Value().IsEmpty())
            p.Clear();
        marks += marks.empty() ? "?" : ", ?";
        binds.push_back(&p);
    }
    std::vector<rtl::Variant> outs;
    if (isFunction_) {
        Run("SELECT " + target + "(" + marks + ")", binds, true);
        if (result) {
            result->SetValue(FirstValue());
        }
        if (!open)
            InternalClose();
        return;
    }
    Run("CALL " + target + "(" + marks + ")", binds, open, &outs);
    // The OUT values come back in the order of the OUT and INOUT parameters.
    std::size_t k = 0;
    for (const TParam* b : binds) {
        if (b->ParamType != ptOutput && b->ParamType != ptInputOutput)
            continue;
        if (k < outs.size())
            const_cast<TParam*>(b)->SetValue(outs[k]);
        ++k;
    }
}

void StoredProc::ExecProc()
{
    Close();
    Execute(false);
}

} // namespace db
