// The discounted fare (Proc_ConsTarifaDesconto_DS), the per-seat discounts of a trip
// (Proc_ConsDescontoPoltrona), the fare basis of a line's resource discount and the receipt items of
// a ticket.
#include "common/ZuUtils.h"
#include "common/uTipo/Desconto.h"
#include "host/uSMContainer.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <memory>

namespace {

using namespace desconto_sql;

// The active resource rows of a line recorded for the leg, as (origin, destination, boarding,
// alighting) or the reverse (destination, origin, alighting, boarding); a row without its own boarding
// or alighting stop is boarded at its origin and left at its destination. The first row's fare basis
// decides.
const char* const kLinhaRecurso =
    "SELECT LR.TipoTarifa FROM LinhaRecurso LR"
    "  JOIN Linha L ON L.Id = LR.Linha_Id"
    "  JOIN Seccionamento O ON O.Id = LR.Seccionamento_Id_Origem"
    "  JOIN Seccionamento D ON D.Id = LR.Seccionamento_Id_Destino"
    "  JOIN Seccionamento E ON E.Id = IFNULL(LR.Seccionamento_Id_Embarque, LR.Seccionamento_Id_Origem)"
    "  JOIN Seccionamento S ON S.Id = IFNULL(LR.Seccionamento_Id_Desembarque, LR.Seccionamento_Id_Destino)"
    " WHERE L.Codigo = :Linha AND LR.Ativo = 1"
    "   AND ((O.Codigo = :Origem AND D.Codigo = :Destino AND E.Codigo = :Embarque AND S.Codigo = :Desembarque)"
    "     OR (O.Codigo = :Destino AND D.Codigo = :Origem AND E.Codigo = :Desembarque AND S.Codigo = :Embarque))"
    " ORDER BY LR.Id LIMIT 1";

// The four ticket fields together select the items, and a ticket may have several. SELECT * passes
// each column of the table on to the caller, so a change to the table changes the result.
const char* const kDescontoItem =
    "SELECT * FROM MyOrb.DescontoItem"
    " WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete";

// Local to this file through the unnamed namespace; a change here does not reach the helper of the
// same name beside the rule searches.
void Texto(db::Query& q, const char* nome, const std::string& v)
{
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.SetAsString(v);
}

// Binds the discount inputs and opens the call; the caller reads the row.
std::unique_ptr<db::Query> AbrirTarifaDesconto(rtl::Currency tarifa, rtl::Currency recurso, const TDesctoEfetivo& d)
{
    // Each call gets its own query object, and ownership passes to the caller together with the
    // open result. The caller must test IsEmpty before reading a field.
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kConsTarifaDesconto);
    q->ParamByName("Tarifa_Real").SetAsCurrency(tarifa);
    q->ParamByName("Tarifa_DesctoRecurso").SetAsCurrency(recurso);
    Texto(*q, "Descto_TipoTarifa", d.TipoTarifa);
    q->ParamByName("Descto_Percentagem").SetAsCurrency(d.Percentagem);
    q->ParamByName("Descto_ValorTarifa").SetAsCurrency(d.ValorTarifa);
    q->ParamByName("Descto_ValorLiquido").SetAsCurrency(d.ValorLiquido);
    q->ParamByName("Descto_ValorCheio").SetAsCurrency(d.ValorCheio);
    // A computation from its arguments alone.
    q->SetLeituraDeReferencia(true);
    q->Open();
    return q;
}

// A missing discount is replaced by a default one, so the call can be bound without null tests.
// The new object stays in the request.
const TDesctoEfetivo& Efetivo(std::shared_ptr<TDesctoEfetivo>& d)
{
    if (!d) d = std::make_shared<TDesctoEfetivo>();
    return *d;
}

} // namespace

void TSMDesconto::CalcularDesconto(std::shared_ptr<TDesctoProgressivo>& Desconto)
{
    TDesctoProgressivo& d = Exigir(Desconto, "Desconto");
    // Tarifa is both input and output. If one call turns 100 into 90, a second call on the same
    // object starts from 90, so the caller must restore the full fare before calculating again.
    std::unique_ptr<db::Query> q = AbrirTarifaDesconto(d.Tarifa, d.DescRecurso, Efetivo(d.DesctoEfetivo));
    // Without a row the request keeps its fare and discount unchanged, and no error is raised.
    if (q->IsEmpty()) return;
    d.Tarifa = q->FieldByName("Tarifa").AsCurrency();
    d.DescEfetivo = q->FieldByName("DesctoEfetivoRecibo").AsCurrency();
}

// Binds the same inputs as CalcularDesconto and also overwrites Tarifa, but returns three more
// amounts from the row. A caller can therefore read TarifaReal next to the new fare.
void TSMDesconto::CalcularDesconto_v2(std::shared_ptr<TDesctoProgressivo_v2>& Desconto)
{
    TDesctoProgressivo_v2& d = Exigir(Desconto, "Desconto");
    std::unique_ptr<db::Query> q = AbrirTarifaDesconto(d.Tarifa, d.DescRecurso, Efetivo(d.DesctoEfetivo));
    if (q->IsEmpty()) return;
    d.Tarifa = q->FieldByName("Tarifa").AsCurrency();
    d.DescEfetivo = q->FieldByName("DesctoEfetivoRecibo").AsCurrency();
    d.TarifaReal = q->FieldByName("TarifaReal").AsCurrency();
    d.TarifaPromocional = q->FieldByName("TarifaPromocional").AsCurrency();
    d.DesctoEfetivoValor = q->FieldByName("DesctoEfetivoValor").AsCurrency();
}

// The routine leaves its rows in a temporary table of the connection, read back on the same one.
rtl::Variant TSMDesconto::ListaDescontoPorPoltrona(std::shared_ptr<TDescontoBusca>& pDesconto)
{
    const TDescontoBusca& b = Exigir(pDesconto, "pDesconto");
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kConsDescontoPoltrona);
    Texto(*q, "Desconto_Tipo", "Efetivo");
    // Dates and times are bound directly, without the NULL rules of the rule searches, so the
    // request should carry real values for sale, trip and departure.
    q->ParamByName("DataVenda").SetAsDate(rtl::DateOf(b.DataVenda));
    q->ParamByName("DataViagem").SetAsDate(rtl::DateOf(b.DataViagem));
    Texto(*q, "Linha_Codigo", b.Linha_Codigo);
    q->ParamByName("DataSaida").SetAsDate(rtl::DateOf(b.DataSaida));
    q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(b.HoraSaida));
    Texto(*q, "Horario_Sentido", b.Horario_Sentido);
    Texto(*q, "Origem_Codigo", b.Origem_Codigo);
    Texto(*q, "Destino_Codigo", b.Destino_Codigo);
    Texto(*q, "Embarque_Codigo", b.Embarque_Codigo);
    Texto(*q, "Desembarque_Codigo", b.Desembarque_Codigo);
    Texto(*q, "Agencia_Codigo", b.Agencia_Codigo);
    q->ParamByName("TipoVeiculo_Id").SetAsInteger(b.TipoVeiculo_Id);
    q->ParamByName("Funcionario_Id").SetAsInteger(b.Funcionario_Id);
    // Run with ExecSQL because the rows are fetched by the second statement, not by this call.
    q->ExecSQL();
    q->Close();
    // The parameters of the routine are dropped before the new text is set, so none is carried
    // into the read. Reusing the same query object keeps both statements on one connection.
    q->Params().Clear();
    q->SetSQL(kLerDescontoPoltrona);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Tells whether the line's resource discount has the fare basis asked for: net when eLiquida is
// true, full when it is false. The leg is found in either direction, so swapping origin with
// destination and boarding with alighting selects the same row.
bool TSMDesconto::LinhaDescontoRecurso(const std::string& pLinha, const std::string& pOrigem, const std::string& pDestino,
                                       const std::string& pEmbarque, const std::string& pDesembarque, bool eLiquida)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(kLinhaRecurso);
    Texto(*q, "Linha", pLinha);
    Texto(*q, "Origem", pOrigem);
    Texto(*q, "Destino", pDestino);
    Texto(*q, "Embarque", pEmbarque);
    Texto(*q, "Desembarque", pDesembarque);
    q->Open();
    // No active row for the leg gives false for both values of eLiquida, so false does not prove
    // that the other basis applies.
    if (q->IsEmpty()) return false;
    const std::string tipo = q->Fields(0).AsString();
    // A row with "Líquida" gives true for eLiquida = true and false otherwise; "Cheia" does the
    // reverse. Any other text gives false both ways.
    return eLiquida ? IgualTexto(tipo, "Líquida") : IgualTexto(tipo, "Cheia");
}

rtl::Variant TSMDesconto::VerificarCarregarDesconto(const std::string& Empresa, const std::string& Modelo,
                                                    const std::string& Serie, const std::string& Bilhete)
{
    // Modelo and Serie lose surrounding blanks before the comparison, so " 63 " is searched as
    // "63". Empresa and Bilhete are used exactly as received, so the caller must send them in
    // their stored form.
    return KorvaneServidor->ResultOleVariant(
        kDescontoItem, {{"Empresa", Empresa}, {"Modelo", rtl::Trim(Modelo)}, {"Serie", rtl::Trim(Serie)}, {"Bilhete", Bilhete}});
}
