#pragma once
// The fiscal printer (ECF) of an agency, company and point of sale: the printed-forms module publishes
// it and the sale confirmation asks it in process, so the look-up lives here once.
#include <cstdint>
#include <memory>
#include <string>

class TECF;
namespace db {
class Connection;
}

namespace host {

// The fiscal printer's counters on the fiscal sale item of ticket :Passagem_Id.
inline const char* const kSqlContadoresECF =
    "UPDATE VendaItemECF SET NumeroECF = :NumeroECF, CRZ = :CRZ, CRO = :CRO, CBP = :CBP, MFAdicional = :MFAdicional,"
    " NumeroOrdemUsuarioECF = :NumeroOrdemUsuario, ECFItem_Id = :ECFItem_Id, GRG = :GRG, GNF = :GNF, CCF = :CCF,"
    " COO = :COO, Totalizador = :Totalizador, Aliquota = :Aliquota, NF = :NF"
    " WHERE MSGPA50_Id = :Passagem_Id";

// The last ticket number printed by the printer unit of that serial, company code and point of sale.
inline const char* const kSqlNumeroECFItem =
    "UPDATE ECFItem JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    " SET ECFItem.NumeroBilhete = :NumeroBilhete"
    " WHERE ECFItem.Serial = :Serial AND PessoaEmpresa.Codigo = :Empresa AND ECFItem.PDV = :PDV";

// The first ECFItem of the agency of that code (through its ECF), of the company whose code is
// pEmpresa left-padded with "0" to 5, and of that point of sale, read on the connection given:
// Empresa_Codigo (the padded code), Serial, PortaSerial, ModeloBilhete ("ECF" + agency code + the
// sequence without leading zeros), NumeroBilhete and SerieBilhete; PDV is left 0. None raises
// "Impressora não cadastrada ou indisponível ECF no caixa %d" with the point of sale.
std::unique_ptr<TECF> SerieECF(db::Connection* conexao, const std::string& pSeccionamento_Codigo,
                               const std::string& pEmpresa, std::int32_t pPDV);

} // namespace host
