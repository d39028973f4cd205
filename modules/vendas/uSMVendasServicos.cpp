// TSMVendas: the ticket-series call, the BPe issuer test, the legacy ticket look-up and the rule by
// date of a sale, as the seat confirmations ask them.
#include "common/ZuDialogs.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/tarifa/VendaPorData.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

namespace {

// The ticket of an identity as stored, with its customer (the complement's Pessoa_Id: mobile phone
// and e-mail of Pessoa, CPF of PessoaFisica; all optional) and the ticket's discounts summed by type.
// The discount rows carry the trimmed model and series; a type without rows sums NULL, not 0.
const char* const kSqlVerificarPassagem =
    "SELECT P.Venda, P.Poltrona, P.TipoBilh, P.NomePass, P.Fone, Pes.Telefone3 AS Celular, Pes.eMailWeb AS Email,"
    " F.CPF,"
    " P.NumDoc, P.OrgExp, P.CodEmb, P.Desemb, P.Tarifa,"
    " SUM(CASE WHEN D.Tipo = 'Recurso' THEN D.ValorDesconto END) AS DescontoRecurso,"
    " SUM(CASE WHEN D.Tipo = 'Efetivo' THEN D.ValorDesconto END) AS DescontoEfetivo,"
    " SUM(CASE WHEN D.Tipo = 'Autorizado' THEN D.ValorDesconto END) AS DescontoAutorizado,"
    " SUM(CASE WHEN D.Tipo = 'Limite' THEN D.ValorDesconto END) AS DescontoLimite,"
    " P.Seguro, P.TaxaEmb, P.Pedagio, P.Balsa, P.DataCaixa, IFNULL(P.MotViag, 0) AS MotViag, P.Viagem, P.HorPart"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Pessoa Pes ON Pes.Id = C.Pessoa_Id"
    " LEFT JOIN PessoaFisica F ON F.Pessoa_Id = Pes.Id"
    " LEFT JOIN MyOrb.DescontoItem D ON D.Empresa = P.Codigo AND D.Modelo = TRIM(P.Modelo)"
    "   AND D.Serie = TRIM(P.Serie) AND D.Bilhete = P.Bilhete"
    " WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " GROUP BY P.Id"
    " ORDER BY P.Id";

db::TParamValues Identidade(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                            const std::string& Bilhete)
{
    return {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Bilhete", Bilhete}};
}

} // namespace

std::unique_ptr<TBPe_Bilhete> TSMVendas::BPe_CalcularSerieBilheteUF(const std::string& Agencia,
                                                                    const std::string& Empresa,
                                                                    const std::string& Modelo, const std::string& UF)
{
    return KorvaneServidor->BPe_CalcularSerieBilheteUF(Agencia, Empresa, Modelo, UF);
}

bool TSMVendas::VerificarEmpresaEmitenteBPe(const std::string& Empresa_Codigo,
                                            const std::string& Seccionamento_Codigo)
{
    if (Empresa_Codigo.empty()) GerarErro("Empresa não informada!");
    if (Seccionamento_Codigo.empty()) GerarErro("Seccionamento não informado!");
    return KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(Empresa_Codigo, Seccionamento_Codigo);
}

rtl::Variant TSMVendas::VerificarPassagem(const std::string& Empresa, const std::string& Modelo,
                                          const std::string& Serie, const std::string& Bilhete)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlVerificarPassagem,
                                                   Identidade(Empresa, Modelo, Serie, Bilhete));
}

std::unique_ptr<db::Query> TSMVendas::VerificarPassagemDataSet(const std::string& Empresa, const std::string& Modelo,
                                                               const std::string& Serie, const std::string& Bilhete)
{
    // The write connection, as the packet: a number just written by this session is seen.
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao();
    q->SetSQL(kSqlVerificarPassagem);
    db::AssignParams(q->Params(), Identidade(Empresa, Modelo, Serie, Bilhete));
    q->Open();
    return q;
}

bool TSMVendas::VendaPorDataViagemVigencia(rtl::TDateTime DataViagem)
{
    return tarifa::VendaPorDataViagemVigencia(DataViagem);
}
