// TSMVendas: the passenger data of a ticket, read for the change of passenger, with the refusal of a
// ticket sold through an internet voucher. Tables: MyOrb.MSGPA50, MyOrb.MSGPA50Complemento,
// ALPPassagemReserva, ALPPassagemEmitida, ALPPassagem, ALP.
#include "common/ZuDialogs.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// The ticket of the identity (company code and number as given, model and series padded), whether it
// belongs to an internet voucher, and its complement's passenger columns (NULL without one).
const char* const kSqlPassageiro =
    "SELECT P.Id, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, P.TipoBilh, C.Passageiro_Id, C.PassageiroDataNascimento,"
    " (EXISTS (SELECT 1 FROM ALPPassagemReserva R JOIN ALPPassagem AP ON AP.Id = R.ALPPassagem_Id"
    "           JOIN ALP A ON A.Id = AP.ALP_Id WHERE R.MSGPA50_Id = P.Id AND A.Tipo = 'INTERNET')"
    "  OR EXISTS (SELECT 1 FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "           JOIN ALP A ON A.Id = AP.ALP_Id WHERE E.MSGPA50_Id = P.Id AND A.Tipo = 'INTERNET')) AS Web"
    " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Codigo = :Codigo AND P.Modelo = LPAD(:Modelo, 10, ' ') AND P.Serie = LPAD(:Serie, 5, ' ')"
    "   AND P.Bilhete = :Bilhete LIMIT 1";

// Common read for both passenger methods. It hands back a query standing on a row or leaves
// through an error, which is why the callers read the fields without checking for an empty result.
std::unique_ptr<db::Query> LerPassageiro(const std::string& Codigo, const std::string& Modelo,
                                         const std::string& Serie, const std::string& Bilhete,
                                         bool VerificarPassagemWEB)
{
    auto q = KorvaneServidor->GetDataSet(kSqlPassageiro, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Codigo", Codigo}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}});
    // This test has to come first, because the next one reads a column of the row. Both rely on
    // GerarErro not returning.
    if (q->IsEmpty()) GerarErro("Dados do passageiro não encontrado...");
    // Web is 1 when either a reserved or an issued voucher ticket points to this one. The refusal
    // applies only if the caller asks for it.
    if (VerificarPassagemWEB && q->FieldByName("Web").AsInteger() != 0)
        GerarErro("Não é possível alterar os dados do passageiro\rpois se trata de uma passagem web.");
    return q;
}

} // namespace

// The object is both input and output: its four identity fields select the ticket, and the rest is
// filled afterwards. If the read raises, nothing in it has been changed yet.
void TSMVendas::CarregarDadosPassageiro(std::shared_ptr<TMSGPA50>& pMSGP50, bool VerificarPassagemWEB)
{
    TMSGPA50& p = ParametroInformado(pMSGP50, "pMSGP50");
    auto q = LerPassageiro(p.Codigo, p.Modelo, p.Serie, p.Bilhete, VerificarPassagemWEB);
    p.Id = q->FieldByName("Id").AsInteger();
    p.NomePass = q->FieldByName("NomePass").AsString();
    p.NumDoc = q->FieldByName("NumDoc").AsString();
    p.OrgExp = q->FieldByName("OrgExp").AsString();
    p.Fone = q->FieldByName("Fone").AsString();
    p.TipoBilh = q->FieldByName("TipoBilh").AsString();
}

// Same path as above for the other record type, which also takes the complement's columns. OrgExp
// lands in Passageiro_TipoDoc here.
void TSMVendas::CarregarDadosPassageiroPassagem(std::shared_ptr<TDadosPassageiro>& pDados, bool VerificarPassagemWEB)
{
    TDadosPassageiro& d = ParametroInformado(pDados, "pDados");
    auto q = LerPassageiro(d.Codigo, d.Modelo, d.Serie, d.Bilhete, VerificarPassagemWEB);
    d.Id = q->FieldByName("Id").AsInteger();
    // NULL occurs when the ticket has no complement or the complement names no passenger; both
    // become 0.
    d.Passageiro_Id = q->FieldByName("Passageiro_Id").IsNull() ? 0 : q->FieldByName("Passageiro_Id").AsInteger();
    d.Passageiro_Nome = q->FieldByName("NomePass").AsString();
    d.Passageiro_Documento = q->FieldByName("NumDoc").AsString();
    d.Passageiro_TipoDoc = q->FieldByName("OrgExp").AsString();
    d.Passageiro_Telefone = q->FieldByName("Fone").AsString();
    const auto& nascimento = q->FieldByName("PassageiroDataNascimento");
    // The whole part of the value is the day and the fraction is the time, so 32874.75 becomes
    // 32874. A missing birth date becomes the default TDateTime.
    d.Passageiro_DataNascimento =
        nascimento.IsNull() ? rtl::TDateTime{} : rtl::TDateTime(std::trunc(nascimento.AsDateTime().Value));
    d.TipoBilh = q->FieldByName("TipoBilh").AsString();
}
