// TSMDesconto: authorised discounts, the value the back office grants in advance for the ticket sold
// on one numbered printed form.
#include "common/ZuDesconto.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Desconto.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

namespace {

// The printed form by its four codes: company, model, series and number.
const std::string kJoinImpresso =
    " JOIN ProdutoIndividual ON ProdutoIndividual.Id = DescontoAutorizado.ProdutoIndividual_Id"
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id";

// Both statements of the module end with this condition, so a cancelled authorisation counts as
// not found everywhere. These strings are built in order of definition, so this one and
// kJoinImpresso must stay above kAutorizado, which joins them.
const std::string kWhereImpresso =
    " WHERE DescontoAutorizado.DataCancelamento IS NULL AND PessoaEmpresa.Codigo = :Empresa"
    " AND ModeloImpresso.Codigo = :Modelo AND SerieImpresso.Codigo = :Serie AND ProdutoIndividual.Numero = :Bilhete";

// The agency and the four stops are inner joins (an authorisation without them is not found); the
// trip, its schedule and line are outer joins.
const std::string kAutorizado =
    "SELECT DescontoAutorizado.Confirmado, Solicitante.Codigo AS Agencia, DescontoAutorizado.DataCancelamento,"
    " DescontoAutorizado.ValorDescontoAutorizado, Origem.Codigo AS Origem, Destino.Codigo AS Destino,"
    " Embarque.Codigo AS Embarque, Desembarque.Codigo AS Desembarque, Linha.Codigo AS Linha, Viagem.DataSaida,"
    " Viagem.HoraSaida"
    " FROM DescontoAutorizado" +
    kJoinImpresso +
    " JOIN Seccionamento Solicitante ON Solicitante.Id = DescontoAutorizado.Seccionamento_Id_Solicitante"
    " JOIN Seccionamento Origem ON Origem.Id = DescontoAutorizado.Seccionamento_Id_Origem"
    " JOIN Seccionamento Destino ON Destino.Id = DescontoAutorizado.Seccionamento_Id_Destino"
    " JOIN Seccionamento Embarque ON Embarque.Id = DescontoAutorizado.Seccionamento_Id_Embarque"
    " JOIN Seccionamento Desembarque ON Desembarque.Id = DescontoAutorizado.Seccionamento_Id_Desembarque"
    " LEFT JOIN Viagem ON Viagem.Id = DescontoAutorizado.Viagem_Id"
    " LEFT JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " LEFT JOIN Linha ON Linha.Id = Horario.Linha_Id" +
    kWhereImpresso;

// The ticket an authorisation is checked against.
struct Passagem {
    // Both callers fill this struct by position. The six codes share one type, so a changed order
    // would still compile and compare the wrong fields.
    std::string Agencia, Linha, Origem, Destino, Embarque, Desembarque;
    rtl::TDateTime DataSaida, HoraSaida;
};

// Answers the open query on its first row, owned by the caller. The form number is a Variant so
// that it is bound in the type the caller holds, such as the text DescontoAutorizado receives.
std::unique_ptr<db::Query> AbrirAutorizado(const std::string& empresa, const std::string& modelo,
                                           const std::string& serie, const rtl::Variant& bilhete)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kAutorizado);
    db::AssignParams(q->Params(), {{"Empresa", empresa}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", bilhete}});
    q->Open();
    return q;
}

// The refusals in their order, each compare exact and case-sensitive; answers the value in cents.
// No row is no authorisation: 0 without a message.
rtl::Currency Verificar(db::Query& q, const Passagem& p, bool confirmadoInteiro)
{
    if (q.IsEmpty()) return rtl::Currency();
    // The flag decides how the column is read: as a number, where 0 alone means unconfirmed, or as
    // a boolean. BuscarAutorizadoTarifa is the caller that asks for the number.
    const bool confirmado = confirmadoInteiro ? q.FieldByName("Confirmado").AsInteger() != 0
                                              : q.FieldByName("Confirmado").AsBoolean();
    if (!confirmado) GerarErro("O desconto autorizado não foi confirmado.");
    const char* const recusa = "Passagem com desconto autorizado para %s %s.";
    // The message shows the authorised value, not the ticket's, so the seller sees what the form
    // was granted for. GerarErroFmt must not return, since the checks after it take this one as
    // passed.
    auto comparar = [&](const char* campo, const std::string& valor, const char* rotulo) {
        const std::string autorizado = q.FieldByName(campo).AsString();
        if (autorizado != valor) GerarErroFmt(recusa, {rotulo, autorizado});
    };
    comparar("Agencia", p.Agencia, "a agência");
    // The trip is an outer join, so an authorisation without one has no departure hour. Line, date
    // and hour are then skipped, and the value holds for any departure that matches the agency and
    // the four stops.
    if (!q.FieldByName("HoraSaida").IsNull()) {
        comparar("Linha", p.Linha, "a linha");
        const rtl::TDateTime data = q.FieldByName("DataSaida").AsDateTime();
        const rtl::TDateTime hora = q.FieldByName("HoraSaida").AsDateTime();
        // Comparing the formatted day ignores a time of day that either value may carry.
        if (rtl::FormatDateTime("dd/mm/yyyy", data) != rtl::FormatDateTime("dd/mm/yyyy", p.DataSaida))
            GerarErroFmt(recusa, {"saída em", rtl::FormatDateTime("dd/mm/yyyy", data)});
        // The compare goes down to the second while the message shows minutes: 08:30:00 against
        // 08:30:15 is refused, and the text says 08:30.
        if (rtl::FormatDateTime("hh:nn:ss", hora) != rtl::FormatDateTime("hh:nn:ss", p.HoraSaida))
            GerarErroFmt(recusa, {"saída às", rtl::FormatDateTime("hh:nn", hora)});
    }
    // The stops are checked with or without a trip. All four must match, so a passenger boarding
    // elsewhere on the same origin and destination is refused.
    comparar("Origem", p.Origem, "origem em");
    comparar("Destino", p.Destino, "destino em");
    comparar("Embarque", p.Embarque, "embarque em");
    comparar("Desembarque", p.Desembarque, "desembarque em");
    // Rounding happens once, after every check has passed: 12.344 becomes 12.34.
    return rtl::Currency(Arredondar(q.FieldByName("ValorDescontoAutorizado").AsCurrency().ToExtended(), 2));
}

void BuscarAutorizadoDe(TDescontoBusca& d, bool confirmadoInteiro)
{
    // Cleared before the lookup, so a refusal raised in Verificar leaves 0 in the request and not
    // the value of an earlier search.
    d.Autorizado = rtl::Currency();
    // A request without a form goes on with a default one, so the lookup still runs and there is
    // no null to follow.
    const TZuDescontoBilhete b = d.Bilhete ? *d.Bilhete : TZuDescontoBilhete();
    auto q = AbrirAutorizado(rtl::Trim(b.Empresa()), rtl::Trim(b.Modelo()), rtl::Trim(b.Serie()), b.Numero());
    // The values are listed in the field order of Passagem.
    d.Autorizado = Verificar(*q,
                             {d.Agencia_Codigo, d.Linha_Codigo, d.Origem_Codigo, d.Destino_Codigo, d.Embarque_Codigo,
                              d.Desembarque_Codigo, d.DataSaida, d.HoraSaida},
                             confirmadoInteiro);
}

} // namespace

void TSMDesconto::BuscarAutorizado(std::shared_ptr<TDescontoBusca>& DescBusca)
{
    // A call without a request does nothing and raises no error.
    if (DescBusca) BuscarAutorizadoDe(*DescBusca, false);
}

void TSMDesconto::BuscarAutorizadoTarifa(std::shared_ptr<TDescontoBusca>& DescBusca)
{
    // Differs from BuscarAutorizado in reading the confirmation as a number; the refusals and
    // their order are the same.
    if (DescBusca) BuscarAutorizadoDe(*DescBusca, true);
}

double TSMDesconto::DescontoAutorizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                       const std::string& Bilhete, const std::string& Agencia_Codigo,
                                       const std::string& Linha_Codigo, const std::string& Origem,
                                       const std::string& Destino, const std::string& Embarque,
                                       const std::string& Desembarque, rtl::TDateTime DataSaida,
                                       rtl::TDateTime HoraSaida)
{
    // The same lookup and refusals as BuscarAutorizado, with the ticket given as separate
    // arguments and the value returned instead of stored in a request. Company, model and series
    // are trimmed, the form number is bound as it came.
    auto q = AbrirAutorizado(rtl::Trim(Empresa), rtl::Trim(Modelo), rtl::Trim(Serie), Bilhete);
    return Verificar(*q, {Agencia_Codigo, Linha_Codigo, Origem, Destino, Embarque, Desembarque, DataSaida, HoraSaida},
                     false)
        .ToDouble();
}

double TSMDesconto::CarregarDescontoAutorizado(const std::string& pEmpresa, const std::string& pModelo,
                                               const std::string& pSerie, std::int32_t pNumero)
{
    // The agency and stop joins are left out, so an authorisation lacking one of them is found
    // here although the checked lookup misses it. An unconfirmed one gives its value too, while a
    // cancelled one still gives 0 through kWhereImpresso. The codes are bound untrimmed.
    auto q = KorvaneServidor->CriarADQueryGravacao();
    q->SetSQL("SELECT DescontoAutorizado.ValorDescontoAutorizado FROM DescontoAutorizado" + kJoinImpresso +
              kWhereImpresso);
    db::AssignParams(q->Params(), {{"Empresa", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Bilhete", pNumero}});
    q->Open();
    return q->IsEmpty() ? 0.0 : q->FieldByName("ValorDescontoAutorizado").AsFloat();
}
