// The fiscal printer of an agency, company and point of sale.
#include "host/uImpressoraFiscal.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace host {

namespace {

// The first printer of the agency, company and point of sale (by ECFItem.Id).
const char* const kSqlSerieECF =
    "SELECT ECFItem.Serial, ECFItem.Porta, ECFItem.Sequencial, ECFItem.NumeroBilhete, ECFItem.Serie"
    " FROM ECFItem"
    " JOIN ECF ON ECF.Id = ECFItem.ECF_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    " WHERE Seccionamento.Codigo = :Seccionamento_Codigo AND PessoaEmpresa.Codigo = :Empresa AND ECFItem.PDV = :PDV"
    " ORDER BY ECFItem.Id LIMIT 1";

} // namespace

// The result is never null, because a missing printer raises before the object is made, and the
// caller owns it.
std::unique_ptr<TECF> SerieECF(db::Connection* conexao, const std::string& pSeccionamento_Codigo,
                               const std::string& pEmpresa, std::int32_t pPDV)
{
    // The padded code is both the search value and the Empresa_Codigo handed back, so "7" is
    // looked up and returned as "00007".
    const std::string empresa = StrZero(pEmpresa, 5);
    db::Query q;
    q.SetConnection(conexao);
    q.SetSQL(kSqlSerieECF);
    db::AssignParams(q.Params(),
                     {{"Seccionamento_Codigo", pSeccionamento_Codigo}, {"Empresa", empresa}, {"PDV", pPDV}});
    q.Open();
    // This must come before the field reads, which need a row to read from.
    if (q.IsEmpty()) GerarErroFmt("Impressora não cadastrada ou indisponível ECF no caixa %d", {pPDV});
    auto ecf = std::make_unique<TECF>();
    ecf->Empresa_Codigo = empresa;
    ecf->Serial = q.FieldByName("Serial").AsString();
    ecf->PortaSerial = q.FieldByName("Porta").AsString();
    const auto& sequencial = q.FieldByName("Sequencial");
    // The agency code goes in exactly as passed, without the padding the company gets: agency
    // "0123" with Sequencial 7 gives "ECF01237", and with a NULL Sequencial just "ECF0123".
    ecf->ModeloBilhete = "ECF" + pSeccionamento_Codigo + (sequencial.IsNull() ? "" : rtl::IntToStr(sequencial.AsInteger()));
    // A NULL number reads as 0, so the caller cannot tell a unit without a stored number from one
    // that stores 0.
    ecf->NumeroBilhete = q.FieldByName("NumeroBilhete").IsNull() ? 0 : q.FieldByName("NumeroBilhete").AsInteger();
    ecf->SerieBilhete = q.FieldByName("Serie").AsString();
    return ecf;
}

} // namespace host
