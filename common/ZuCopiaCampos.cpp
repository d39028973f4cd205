// Column-to-field copies of the fixed-layout packets (ZuCopiaCampos.h).
#include "common/ZuCopiaCampos.h"

#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <string>

void GravarCampo(data::TField& campo, const data::TField& coluna)
{
    if (coluna.IsNull()) return;
    const data::TFieldType t = campo.DataType();
    if (data::IsStringType(t)) {
        std::string texto = coluna.AsString();
        if (campo.Size() > 0 && rtl::Length(texto) > campo.Size()) texto = rtl::LeftStr(texto, campo.Size());
        campo.SetAsString(texto);
    } else if (data::IsMemoType(t)) {
        campo.SetAsString(coluna.AsString());
    } else if (data::IsStringType(coluna.DataType()) && coluna.AsString().empty()) {
        return;
    } else if (t == data::ftBoolean) {
        campo.SetAsBoolean(coluna.AsInteger() != 0);
    } else if (t == data::ftCurrency) {
        campo.SetAsCurrency(coluna.AsCurrency());
    } else if (t == data::ftFloat) {
        campo.SetAsFloat(coluna.AsFloat());
    } else if (t == data::ftInteger) {
        campo.SetAsInteger(coluna.AsInteger());
    } else {
        campo.SetAsDateTime(coluna.AsDateTime());
    }
}

void CopiarCampo(data::TField& campo, const data::TField& coluna)
{
    if (coluna.IsNull()) return;
    switch (campo.DataType()) {
    case data::ftBoolean: campo.SetAsBoolean(coluna.AsInteger() == 1); return;
    case data::ftFloat: campo.SetAsFloat(coluna.AsCurrency().ToDouble()); return;
    case data::ftTime: {
        const double v = coluna.AsDateTime().Value;
        campo.SetAsDateTime(rtl::TDateTime(v - std::floor(v)));
        return;
    }
    default: GravarCampo(campo, coluna);
    }
}

void CopiarCampos(data::TClientDataSet& destino, const db::Query& origem, std::span<const TCopiaCampo> copias)
{
    for (const TCopiaCampo& c : copias)
        if (const data::TField* coluna = origem.FindField(c.Coluna ? c.Coluna : c.Campo))
            CopiarCampo(destino.FieldByName(c.Campo), *coluna);
}
