#pragma once
// The loaders' packets of a fixed layout: the fields (name, type, width) are the client's contract,
// so they are declared here field by field rather than taken from the statement's column types, and
// each record takes, field by field, the statement's column of the same name when there is one.
#include "common/ZuCopiaCampos.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vendas {

struct CampoCarga {
    const char* Nome;
    data::TFieldType Tipo;
    int Tamanho; // characters of a text field; 0 for the other types
};

inline CampoCarga CampoTexto(const char* nome, int tamanho) { return {nome, data::ftString, tamanho}; }
inline CampoCarga CampoInteiro(const char* nome) { return {nome, data::ftInteger, 0}; }
inline CampoCarga CampoMoeda(const char* nome) { return {nome, data::ftCurrency, 0}; }
inline CampoCarga CampoNumero(const char* nome) { return {nome, data::ftFloat, 0}; }
inline CampoCarga CampoDataHora(const char* nome) { return {nome, data::ftDateTime, 0}; }
inline CampoCarga CampoData(const char* nome) { return {nome, data::ftDate, 0}; }
inline CampoCarga CampoHora(const char* nome) { return {nome, data::ftTime, 0}; }
inline CampoCarga CampoLogico(const char* nome) { return {nome, data::ftBoolean, 0}; }
inline CampoCarga CampoMemo(const char* nome) { return {nome, data::ftMemo, 0}; }

inline void DefinirCampos(data::TClientDataSet& cds, std::span<const CampoCarga> campos)
{
    for (const CampoCarga& c : campos) cds.FieldDefs().Add(c.Nome, c.Tipo, c.Tamanho);
    cds.CreateDataSet();
}

// The pairs (packet field, statement column) of the fields that the statement fills.
inline std::vector<std::pair<data::TField*, const data::TField*>> Correspondencias(data::TClientDataSet& cds,
                                                                                   const db::Query& q)
{
    std::vector<std::pair<data::TField*, const data::TField*>> pares;
    for (int i = 0; i < cds.FieldCount(); ++i)
        if (const data::TField* coluna = q.FindField(cds.Fields(i).FieldName())) pares.emplace_back(&cds.Fields(i), coluna);
    return pares;
}

// One record per row of the opened query; `completar(cds, q)` fills what the statement does not
// before each record is posted.
template <class Completar>
void CopiarLinhas(data::TClientDataSet& cds, db::Query& q, Completar completar)
{
    const auto pares = Correspondencias(cds, q);
    for (q.First(); !q.Eof(); q.Next()) {
        cds.Append();
        for (const auto& [campo, coluna] : pares) GravarCampo(*campo, *coluna);
        completar(cds, q);
        cds.Post();
    }
    cds.First();
}

inline void CopiarLinhas(data::TClientDataSet& cds, db::Query& q)
{
    CopiarLinhas(cds, q, [](data::TClientDataSet&, db::Query&) {});
}

} // namespace vendas
