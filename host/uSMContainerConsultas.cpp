// TKorvaneServidor: the shared business look-ups that modules call in their own session.
#include "host/uSMContainer.h"
#include "platform/db/Query.h"

// Runs small parameterised queries that turn a code or an id into a description, an id, a local
// time or a promotional sale record. Each look-up binds its values by name and reads at most the
// first row. A missing row gives an empty or zero value in the single-value look-ups, not an
// exception, so callers must test for it. The time look-up by code goes through the id look-up
// first.
std::string TKorvaneServidor::TipoBilhete_Descricao(const std::string& pTipoBilh)
{
    auto q = CriarADQueryGravacao("SELECT Descricao FROM TipoBilhete WHERE Codigo = :Codigo");
    db::AssignParams(q->Params(), {{"Codigo", pTipoBilh}});
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("Descricao").AsString();
}

std::int32_t TKorvaneServidor::Seccionamento_Id(const std::string& pCodigo)
{
    auto q = CriarADQueryGravacao("SELECT Id FROM Seccionamento WHERE Codigo = :Codigo");
    db::AssignParams(q->Params(), {{"Codigo", pCodigo}});
    q->Open();
    // 0 stands for an unknown code.
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

rtl::TDateTime TKorvaneServidor::DataHoraSeccionamento(std::int32_t Agencia)
{
    auto q = CriarADQueryGravacao("SELECT Func_HoraLocalSecc(:Agencia, CURRENT_TIMESTAMP)");
    db::AssignParams(q->Params(), {{"Agencia", Agencia}});
    // Inside a reference-read scope, the agency's time when the call first asks.
    q->SetLeituraDeReferencia(true);
    q->Open();
    // The selected expression has no alias, so it is read by position. A SELECT without FROM
    // yields one row even for an unknown agency, whose result then depends on the database
    // function.
    return q->IsEmpty() ? rtl::TDateTime() : q->Fields(0).AsDateTime();
}

rtl::TDateTime TKorvaneServidor::DataHoraSeccionamento(const std::string& AgenciaCodigo)
{
    // An unknown code becomes id 0, and the time query still runs with Agencia = 0.
    return DataHoraSeccionamento(Seccionamento_Id(AgenciaCodigo));
}

namespace {

// Each IF gives 1 or 0, and a NULL column counts as 0: DescontoTipo is 1 for 'Valor' and 0 for
// anything else. An unconfirmed sale, or one without a matching TipoBilhete, yields no row.
constexpr const char* kSqlVendaBilheteAcaoPromocional =
    "SELECT TipoBilhete.Id AS TipoBilhete_Id, TipoBilhete.Codigo AS TipoBilhete_Codigo,"
    "       TipoBilhete.Descricao AS TipoBilhete_Descricao, VendaBilhete.Id AS VendaBilhete_Id,"
    "       IF(VendaBilhete.DescontoTipo = 'Valor', 1, 0) AS DescontoTipo, VendaBilhete.DescontoValor,"
    "       IF(VendaBilhete.ImprimirBilhete, 1, 0) AS ImprimirBilhete,"
    "       IF(VendaBilhete.ImprimirBilheteMensagem, 1, 0) AS ImprimirMensagem,"
    "       IF(VendaBilhete.IncluirTaxaEmbarque, 1, 0) AS IncluirTaxaEmbarque,"
    "       IF(VendaBilhete.IncluirSeguro, 1, 0) AS IncluirSeguro,"
    "       IF(VendaBilhete.IncluirPedagio, 1, 0) AS IncluirPedagio,"
    "       IF(VendaBilhete.IncluirOutros, 1, 0) AS IncluirOutros,"
    "       IF(VendaBilhete.PermitirAplicarDesconto, 1, 0) AS PermitirAplicarDesconto,"
    "       IF(VendaBilhete.PermitirDescontoFaixaEtaria, 1, 0) AS PermitirDescontoFaixaEtaria,"
    "       VendaBilhete.ValidarIdadeMinima, VendaBilhete.ValidarIdadeMaxima, VendaBilhete.BilheteMensagem"
    "  FROM VendaBilhete"
    "  JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE VendaBilhete.Confirmado AND VendaBilhete.Id = :Id";

} // namespace

rtl::Variant TKorvaneServidor::VendaBilheteAcaoPromocional(std::int32_t pId)
{
    return ResultOleVariant(kSqlVendaBilheteAcaoPromocional, {{"Id", pId}});
}
