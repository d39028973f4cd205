// TSMVendaBilhete: the sale calendar of the ticket types' configurations and the offer built on it.
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/vendabilhete/uSMVendaBilhete.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"

#include <string>

namespace {

// The calendar on :DataVenda at :Seccionamento_Id, as expressions rather than a derived table (MariaDB
// loses a derived table's columns inside correlated subqueries when a prepared statement runs again).
// UF_Id_Poder:
// the agency's state, NULL when the agency or its locality has none (then only national holidays
// count). eFeriado: a holiday of that day, national (no state) or of that state.
const std::string kSqlUFPoder =
    "(SELECT Localidade.UF_Id FROM Seccionamento JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " WHERE Seccionamento.Id = :Seccionamento_Id)";

const std::string kSqlEFeriado =
    "EXISTS (SELECT 1 FROM Feriado"
    " WHERE ((Feriado.Tipo = 'Móvel' AND Feriado.DataMovel = DATE(:DataVenda))"
    "    OR (Feriado.Tipo = 'Fixo' AND Feriado.Dia = DAY(:DataVenda) AND Feriado.Mes = MONTH(:DataVenda)))"
    "   AND (Feriado.UF_Id IS NULL OR Feriado.UF_Id = " + kSqlUFPoder + "))";

// FrequenciaOk: one of the configuration's running patterns has a validity in force on the day (a NULL
// end is open; one with a VigenciaCancel row does not count), and the day's weekday flag is set or the
// day is a holiday the pattern includes, and the day is not a holiday the pattern excludes.
const std::string kSqlFrequenciaOk =
    " IF(EXISTS (SELECT 1 FROM VendaBilheteFrequencia"
    "   JOIN Frequencia ON Frequencia.Id = VendaBilheteFrequencia.Frequencia_Id"
    "   JOIN FrequenciaVigencia ON FrequenciaVigencia.Frequencia_Id = Frequencia.Id"
    "   JOIN Vigencia ON Vigencia.Id = FrequenciaVigencia.Vigencia_Id"
    "  WHERE VendaBilheteFrequencia.VendaBilhete_Id = VendaBilhete.Id"
    "    AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= DATE(:DataVenda))"
    "    AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= DATE(:DataVenda))"
    "    AND NOT EXISTS (SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)"
    "    AND (ELT(DAYOFWEEK(:DataVenda), Frequencia.Domingo, Frequencia.Segunda, Frequencia.Terca, Frequencia.Quarta,"
    "           Frequencia.Quinta, Frequencia.Sexta, Frequencia.Sabado) = 1"
    "         OR (Frequencia.Feriado = 'Incluir' AND " + kSqlEFeriado + "))"
    "    AND NOT (Frequencia.Feriado = 'Excluir' AND " + kSqlEFeriado + ")), 1, 0) AS FrequenciaOk";

// The columns of the day every offer carries, and the configurations with their types; the caller
// adds its WHERE and keeps the rows whose FrequenciaOk is 1.
const std::string kSqlDia = " " + kSqlUFPoder + " AS UF_Id_Poder, IF(" + kSqlEFeriado + ", 1, 0) AS eFeriado,";

const std::string kSqlCalendario =
    " FROM VendaBilhete JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id";

const std::string kSomenteVendaveis = " HAVING FrequenciaOk = 1";

const std::string kSqlListar =
    "SELECT TipoBilhete.Id, TipoBilhete.Codigo, TipoBilhete.Descricao, TipoBilhete.Classificacao," + kSqlDia +
    kSqlFrequenciaOk + kSqlCalendario +
    " WHERE VendaBilhete.Confirmado = 1 AND VendaBilhete.MenuVendaTipo = 'Menu como item individual'" +
    kSomenteVendaveis + " ORDER BY TipoBilhete.Codigo, VendaBilhete.Id";

// The flags as 1 or 0 (a NULL flag reads as 0).
const std::string kSqlExiste =
    "SELECT VendaBilhete.Id, VendaBilhete.TipoBilhete_Id, TipoBilhete.Codigo AS TipoBilhete_Codigo,"
    " TipoBilhete.Descricao AS TipoBilhete_Descricao, VendaBilhete.DescontoTipo, VendaBilhete.DescontoValor,"
    " IF(VendaBilhete.ImprimirBilhete = 1, 1, 0) AS ImprimirBilhete,"
    " IF(VendaBilhete.ImprimirBilheteMensagem = 1, 1, 0) AS ImprimirBilheteMensagem,"
    " IF(VendaBilhete.IncluirTaxaEmbarque = 1, 1, 0) AS IncluirTaxaEmbarque,"
    " IF(VendaBilhete.IncluirSeguro = 1, 1, 0) AS IncluirSeguro,"
    " IF(VendaBilhete.IncluirPedagio = 1, 1, 0) AS IncluirPedagio,"
    " IF(VendaBilhete.IncluirOutros = 1, 1, 0) AS IncluirOutros,"
    " IF(VendaBilhete.MenuVendaTipo = 'Menu como Ação Promocional', 1, 0) AS HabilitarNoMenuAcaoPromocional,"
    " IF(VendaBilhete.PermitirAplicarDesconto = 1, 1, 0) AS PermitirAplicarDesconto,"
    " IF(VendaBilhete.PermitirDescontoFaixaEtaria = 1, 1, 0) AS PermitirDescontoFaixaEtaria,"
    " VendaBilhete.ValidarIdadeMinima, VendaBilhete.ValidarIdadeMaxima, VendaBilhete.BilheteMensagem," + kSqlDia +
    kSqlFrequenciaOk + kSqlCalendario +
    " WHERE VendaBilhete.Confirmado = 1 AND TipoBilhete.Codigo = :TipoBilhete_Codigo" + kSomenteVendaveis;

const char* const kSqlFaixaEtaria =
    "SELECT Faixa.Percentagem FROM VendaBilheteDescontoFaixaEtaria Faixa"
    " JOIN VendaBilhete ON VendaBilhete.Id = Faixa.VendaBilhete_Id"
    " WHERE Faixa.VendaBilhete_Id = :VendaBilhete_Id AND VendaBilhete.Confirmado = 1"
    "   AND Faixa.IdadeInicial <= :Idade AND Faixa.IdadeFinal >= :Idade"
    " ORDER BY Faixa.Id LIMIT 1";

bool Um(db::Query& q, const char* campo) { return q.FieldByName(campo).AsInteger() == 1; }

// The percentage of the configuration's first band that holds the age; false, 0, when none.
bool FaixaEtaria(std::int32_t VendaBilhete_Id, std::int32_t Idade, rtl::Currency& Percentagem)
{
    auto q = KorvaneServidor->GetDataSet(kSqlFaixaEtaria, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"VendaBilhete_Id", VendaBilhete_Id}, {"Idade", Idade}});
    Percentagem = q->IsEmpty() ? rtl::Currency() : q->FieldByName("Percentagem").AsCurrency();
    return !q->IsEmpty();
}

} // namespace

rtl::Variant TSMVendaBilhete::ListarTiposDeBilhetesParaVendaPDV(std::int32_t Seccionamento_Id, rtl::TDateTime DataVenda)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlListar,
                                                  {{"DataVenda", DataVenda}, {"Seccionamento_Id", Seccionamento_Id}});
}

bool TSMVendaBilhete::ExisteVendaBilhete(const std::string& TipoBilhete_Codigo, std::int32_t Seccionamento_Id,
                                         rtl::TDateTime DataVenda, std::int32_t Idade,
                                         std::shared_ptr<TVendaBilhete>& VendaBilhete)
{
    auto q = KorvaneServidor->GetDataSet(kSqlExiste, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"DataVenda", DataVenda},
                                          {"Seccionamento_Id", Seccionamento_Id},
                                          {"TipoBilhete_Codigo", TipoBilhete_Codigo}});
    if (q->IsEmpty()) return false;
    // When several configurations may be sold, the first row the database returns.
    if (!VendaBilhete) VendaBilhete = std::make_shared<TVendaBilhete>();
    TVendaBilhete& v = *VendaBilhete;
    v.SetVendaBilhete_Id(q->FieldByName("Id").AsInteger());
    v.SetTipoBilhete_Id(q->FieldByName("TipoBilhete_Id").AsInteger());
    v.SetCodigo(q->FieldByName("TipoBilhete_Codigo").AsString());
    v.SetDescricao(q->FieldByName("TipoBilhete_Descricao").AsString());
    v.SetDescontoTipo(q->FieldByName("DescontoTipo").AsString());
    v.SetDescontoValor(q->FieldByName("DescontoValor").AsCurrency());
    v.SetImprimirBilhete(Um(*q, "ImprimirBilhete"));
    v.SetImprimirBilheteMensagem(Um(*q, "ImprimirBilheteMensagem"));
    v.SetIncluirTaxaEmbarque(Um(*q, "IncluirTaxaEmbarque"));
    v.SetIncluirSeguro(Um(*q, "IncluirSeguro"));
    v.SetIncluirPedagio(Um(*q, "IncluirPedagio"));
    v.SetIncluirOutros(Um(*q, "IncluirOutros"));
    v.SetHabilitarNoMenuAcaoPromocional(Um(*q, "HabilitarNoMenuAcaoPromocional"));
    v.SetPermitirAplicarDesconto(Um(*q, "PermitirAplicarDesconto"));
    v.SetPermitirDescontoFaixaEtaria(Um(*q, "PermitirDescontoFaixaEtaria"));
    v.SetValidarIdadeMinima(q->FieldByName("ValidarIdadeMinima").AsInteger());
    v.SetValidarIdadeMaxima(q->FieldByName("ValidarIdadeMaxima").AsInteger());
    v.SetBilheteMensagem(q->FieldByName("BilheteMensagem").AsString());
    v.SetUF_Id_Poder(q->FieldByName("UF_Id_Poder").AsInteger());
    v.SeteFeridado(Um(*q, "eFeriado"));
    v.SetFrequenciaOk(Um(*q, "FrequenciaOk"));
    // The age limits are handed over, not enforced: Idade only chooses the band.
    if (v.PermitirDescontoFaixaEtaria()) {
        rtl::Currency percentagem;
        if (FaixaEtaria(v.VendaBilhete_Id(), Idade, percentagem)) v.SetDescontoValor(percentagem);
    }
    return true;
}

bool TSMVendaBilhete::ConsultarDescontoFaixaEtaria(std::int32_t VendaBilhete_Id, std::int32_t Idade,
                                                   rpc::Out<rtl::Currency>& Percentagem)
{
    rtl::Currency percentagem;
    const bool achou = FaixaEtaria(VendaBilhete_Id, Idade, percentagem);
    Percentagem = percentagem;
    return achou;
}
