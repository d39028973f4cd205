#pragma once
// A passenger packet as the point of sale sends it to TSMAlp.InserirPassageirosAlp: Id, CPF, Nome,
// OrgExp, NumDoc, DataNascimento (the ALP tests of the database and of the served server).
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace alptest {

struct Passageiro {
    std::optional<int> id; // empty: a new passenger (Id travels blank)
    std::string nome;      // "": NULL
    std::string cpf;
    std::optional<rtl::TDateTime> nascimento; // empty: no date
};

inline rtl::TBytes PacotePassageiros(const std::vector<Passageiro>& linhas)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Id", data::ftInteger);
    cds.FieldDefs().Add("CPF", data::ftString, 14);
    cds.FieldDefs().Add("Nome", data::ftString, 100);
    cds.FieldDefs().Add("OrgExp", data::ftString, 15);
    cds.FieldDefs().Add("NumDoc", data::ftString, 15);
    cds.FieldDefs().Add("DataNascimento", data::ftDate);
    cds.CreateDataSet();
    for (const Passageiro& p : linhas) {
        cds.Append();
        if (p.id) cds.FieldByName("Id").SetAsInteger(*p.id);
        cds.FieldByName("CPF").SetAsString(p.cpf);
        if (!p.nome.empty()) cds.FieldByName("Nome").SetAsString(p.nome);
        cds.FieldByName("OrgExp").SetAsString("SSP");
        if (p.nascimento) cds.FieldByName("DataNascimento").SetAsDateTime(*p.nascimento);
        cds.Post();
    }
    return cds.Data();
}

} // namespace alptest
