// TSMAlp: a seat reserved at the point of sale (a legacy ticket in situation "N") becomes a priced
// itinerary of an ALP. Tables: ALP, ALPPassagem, AlpRequisicao, AlpPassagemRecurso, ALPPassagemDesconto,
// ALPPassagemAdicional, ALPPassagemReserva, AlpRequisitadaPassageiro, AlpPassagemPassageiro,
// MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, Viagem, Horario, Linha, Seccionamento.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/tarifa/VendaPorData.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <memory>
#include <string>

namespace {

using alp::Abrir;
using alp::Executar;

// Turns one reserved ticket into one itinerary row of an ALP, with the rows that hang from it. The
// ticket is locked and checked for a link in force, its trip data goes to the fare engine, and
// TarifaItinerario picks the fare from the engine's answer and the contract. The itinerary is
// inserted first, because its new id keys the requisition, boarding, discount, additional, link
// and passenger rows. All of these writes share one transaction level, confirmed at the very end.
const char* const kSqlAlp = "SELECT Tipo, Idoso, IdosoMelhorIdade FROM ALP WHERE Id = :Alp_Id";

// The reserved ticket's row, locked: two sessions recording one seat take turns, and the second sees
// the first one's reservation link.
const char* const kSqlTravarReserva = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// A link in force (not cancelled) of the ticket to an itinerary.
const char* const kSqlReservaVinculada =
    "SELECT Id FROM ALPPassagemReserva WHERE MSGPA50_Id = :Id AND Cancelada = 0 LIMIT 1";

// The reserved ticket with its passenger's birth date, its trip (line, day, departure time and the
// schedule's direction) and the agency that sold it.
const char* const kSqlReserva =
    "SELECT M.*, C.PassageiroDataNascimento AS DataNascimento,"
    "  (SELECT V.Id FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
    "    WHERE L.Codigo = M.CodLin AND V.DataSaida = M.Saida AND V.HoraSaida = M.HorInic"
    "      AND H.Sentido = IF(M.Sentido = '1', 'IDA', 'VOLTA') ORDER BY V.Id LIMIT 1) AS Viagem_Id,"
    "  (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = M.CodAgExt ORDER BY S.Id LIMIT 1) AS Seccionamento_Id"
    " FROM MyOrb.MSGPA50 M LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
    " WHERE M.Id = :Id ORDER BY C.Id LIMIT 1";

// Eight independent subqueries without a FROM, so exactly one row comes back even when no code is
// known. An unknown stop shows as NULL in its own columns and leaves the other stops readable.
const char* const kSqlParadas =
    "SELECT (SELECT Id FROM Seccionamento WHERE Codigo = :Origem LIMIT 1) AS Origem_Id,"
    "       (SELECT Nome FROM Seccionamento WHERE Codigo = :Origem LIMIT 1) AS Origem_Nome,"
    "       (SELECT Id FROM Seccionamento WHERE Codigo = :Destino LIMIT 1) AS Destino_Id,"
    "       (SELECT Nome FROM Seccionamento WHERE Codigo = :Destino LIMIT 1) AS Destino_Nome,"
    "       (SELECT Id FROM Seccionamento WHERE Codigo = :Embarque LIMIT 1) AS Embarque_Id,"
    "       (SELECT Nome FROM Seccionamento WHERE Codigo = :Embarque LIMIT 1) AS Embarque_Nome,"
    "       (SELECT Id FROM Seccionamento WHERE Codigo = :Desembarque LIMIT 1) AS Desembarque_Id,"
    "       (SELECT Nome FROM Seccionamento WHERE Codigo = :Desembarque LIMIT 1) AS Desembarque_Nome";

// Where several lines share a code, the lowest id is taken, so repeated calls agree.
const char* const kSqlLinhaId = "SELECT Id FROM Linha WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";
// HoraSaida is compared with a bare time of day, so the caller strips the date from HorInic before
// binding it.
const char* const kSqlHorarioId =
    "SELECT Id FROM Horario WHERE Linha_Id = :Linha_Id AND Sentido = :Sentido AND HoraSaida = :HoraSaida"
    " ORDER BY Id LIMIT 1";

// Run for requisitioned ALPs, whose ticket then carries the same amounts as its itinerary.
const char* const kSqlTarifaNaReserva =
    "UPDATE MyOrb.MSGPA50 SET Tarifa = :Tarifa, TaxaEmb = :TaxaEmb, Seguro = :Seguro WHERE Id = :Id";
// Quantidade is fixed at 1 because one reserved ticket holds one seat. The stops and the trip may
// be NULL.
const char* const kSqlInserirItinerario =
    "INSERT INTO ALPPassagem (ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id,"
    " Tarifa, Seguro, TaxaEmbarque) VALUES (:Alp_Id, 1, :Origem, :Destino, :Viagem_Id, :Tarifa, :Seguro, :TaxaEmbarque)";
const char* const kSqlInserirRequisicao =
    "INSERT INTO AlpRequisicao (AlpPassagem_Id, Requisicao_Id, RequisitadaItinerario_Id)"
    " VALUES (:AlpPassagem_Id, :Requisicao_Id, :Itinerario_Id)";
const char* const kSqlInserirRecurso =
    "INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
    " VALUES (:AlpPassagem_Id, :Embarque, :Desembarque)";
// Tipo 'Recurso' keeps this discount apart from the 'Efetivo' one that the conversion to a sold
// ticket reads from the same table.
const char* const kSqlInserirDescontoRecurso =
    "INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor)"
    " VALUES (:AlpPassagem_Id, 'Recurso', 'Cheia', :Valor)";
// Cancelada is left to the column's default, while the duplicate check looks for links where it is
// 0.
const char* const kSqlInserirVinculo =
    "INSERT INTO ALPPassagemReserva (ALPPassagem_Id, MSGPA50_Id) VALUES (:AlpPassagem_Id, :Reserva_Id)";
// Takes the same parameter names as the insert below, so one value list serves both tables.
const char* const kSqlInserirPassageiroRequisitada =
    "INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, Nome, CPF, OrgExp, NumDoc, DataNascimento)"
    " VALUES (:AlpPassagem_Id, :Nome, :CPF, :OrgExp, :NumDoc, :DataNascimento)";
const char* const kSqlInserirPassageiro =
    "INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, Nome, CPF, OrgExp, NumDoc, DataNascimento)"
    " VALUES (:AlpPassagem_Id, :Nome, :CPF, :OrgExp, :NumDoc, :DataNascimento)";

// A nullable id column: NULL stays NULL (no such agency or trip), never 0.
rtl::Variant IdOuNulo(const db::Query& q, const char* campo)
{
    return q.FieldByName(campo).IsNull() ? rtl::Null : rtl::Variant(q.FieldByName(campo).AsInteger());
}

// base × percentual / 100, to the cent (a half away from zero).
rtl::Currency Percentual(rtl::Currency base, rtl::Currency percentual)
{
    // The product is rounded once, at the end: 33.33 at 15 percent gives 4.9995, which becomes
    // 5.00.
    return rtl::Currency(Arredondar(base.ToExtended() * percentual.ToExtended() / 100, 2));
}

// The itinerary's fare: the first rule that applies.
rtl::Currency TarifaItinerario(bool Idoso, const TContrato& Contrato, const std::string& Categ, rtl::Currency TarifaReal,
                               rtl::Currency TarifaGravar, rtl::Currency Seguro, rtl::Currency Adicional,
                               rtl::Currency Pedagio)
{
    // The elderly fare wins over any contract value or percentage. Half the real fare keeps four
    // decimals: 45.55 gives 22.775, not 22.78.
    if (Idoso) return rtl::Currency(Arredondar(TarifaReal.ToExtended() / 2, 4));
    // The contract value is the whole price, so the parts stored or charged separately come off
    // it. With a value of 100.00, insurance 3.00, additional 5.00 and toll 2.00, the fare is 90.00
    // and the sum is 100.00 again.
    if (Contrato.Itinerario_Valor > rtl::Currency()) return Contrato.Itinerario_Valor - Seguro - Adicional - Pedagio;
    // The contract's percentages apply to the leg's real fare.
    if (Contrato.PercAcrescimo > rtl::Currency()) return TarifaReal + Percentual(TarifaReal, Contrato.PercAcrescimo);
    // Reached only without an increase, so a contract with both percentages applies the increase
    // alone. A real fare of 80.00 with a 10 percent discount gives 72.00.
    if (Contrato.PercDesconto > rtl::Currency()) return TarifaReal - Percentual(TarifaReal, Contrato.PercDesconto);
    // Category "03" takes the engine's TarifaGravar; when that is zero the real fare below is
    // used.
    if (TarifaGravar != rtl::Currency() && Categ == "03") return TarifaGravar;
    return TarifaReal;
}

} // namespace

// The contract object is read even for an ALP without requisition: an Id of zero or less skips the
// requisition row, and zero values and percentages leave the engine's fare in place.
void TSMAlp::GravarReservaItinerario(std::int32_t Alp_Id, std::int32_t Reserva_Id, std::int32_t /*Funcionario_Id*/,
                                     const std::string& /*Seccionamento_Codigo*/, const std::shared_ptr<TContrato>& FContrato,
                                     std::int32_t /*ConexaoViagem_Id*/, const std::string& /*ConexaoEmbarque*/,
                                     const std::string& /*ConexaoDesembarque*/)
{
    const TContrato& contrato = ParametroInformado(FContrato, "FContrato");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();

    // Read before the transaction level opens and without a lock; nothing but the flags below
    // comes from it.
    auto alpRow = Abrir(c, kSqlAlp, {{"Alp_Id", Alp_Id}});
    // An unknown ALP, or NULL flags: not elderly; NULL Tipo: not a requisition.
    const bool idoso = !alpRow->IsEmpty() && alpRow->FieldByName("Idoso").AsInteger() == 1;
    const bool melhorIdade = !alpRow->IsEmpty() && alpRow->FieldByName("IdosoMelhorIdade").AsInteger() == 1;
    // Decides two things further down: whether the price is written back to the ticket, and which
    // table receives the passenger.
    const bool requisitada = !alpRow->IsEmpty() && alpRow->FieldByName("Tipo").AsString() == "Requisitada";

    try {
        db::NivelTransacao transacao(c);
        // The lock has to come before the link check, or two sessions could both find no link. The
        // result is not looked at, so an unknown id passes here and stops at the seat conversion.
        Abrir(c, kSqlTravarReserva, {{"Id", Reserva_Id}});
        if (!Abrir(c, kSqlReservaVinculada, {{"Id", Reserva_Id}})->IsEmpty())
            GerarErro("Esta reserva já está vinculada a um itinerário de ALP.");

        auto r = Abrir(c, kSqlReserva, {{"Id", Reserva_Id}});
        // A missing ticket reads as empty columns: its empty seat fails the conversion below.
        auto texto = [&](const char* campo) { return r->IsEmpty() ? std::string() : r->FieldByName(campo).AsString(); };
        // A missing ticket or a NULL column gives the zero date, which later lines recognise by
        // Value == 0.
        auto data = [&](const char* campo) {
            return r->IsEmpty() || r->FieldByName(campo).IsNull() ? rtl::TDateTime() : r->FieldByName(campo).AsDateTime();
        };
        const std::string codOrig = texto("CodOrig"), codDes = texto("CodDes"), codEmb = texto("CodEmb"),
                          desemb = texto("Desemb"), categ = texto("Categ"), codLin = texto("CodLin");
        // Anything other than "1", an empty text included, counts as the return direction, as in
        // the IF of kSqlReserva.
        const bool ida = texto("Sentido") == "1";
        const rtl::TDateTime horInic = data("HorInic");
        const rtl::TDateTime viagem = data("Viagem");

        auto paradas = Abrir(c, kSqlParadas,
                             {{"Origem", codOrig}, {"Destino", codDes}, {"Embarque", codEmb}, {"Desembarque", desemb}});

        // The same object carries the request in and the result out: insurance, tax, toll and
        // additionals are read from it after the call.
        auto t = std::make_shared<TTarifaV1>();
        t->SetBuscarLinhaEstadual(true);
        t->SetOrigem_Codigo(codOrig);
        t->SetDestino_Codigo(codDes);
        t->SetEmbarque_Codigo(codEmb);
        t->SetDesembarque_Codigo(desemb);
        t->SetCategoria_Codigo(categ);
        t->SetLinha_Codigo(codLin);
        auto linha = Abrir(c, kSqlLinhaId, {{"Codigo", codLin}});
        // The engine's ids are plain integers, so "not found" is 0 here and not NULL.
        t->SetLinha_Id(linha->IsEmpty() ? 0 : linha->FieldByName("Id").AsInteger());
        auto horario = Abrir(c, kSqlHorarioId,
                             {{"Linha_Id", t->Linha_Id()}, {"Sentido", ida ? "Ida" : "Volta"},
                              {"HoraSaida", rtl::Variant(rtl::TimeOf(horInic))}});
        t->SetHorario_Id(horario->IsEmpty() ? 0 : horario->FieldByName("Id").AsInteger());
        const std::int32_t agencia = r->IsEmpty() || r->FieldByName("Seccionamento_Id").IsNull()
                                         ? 0
                                         : r->FieldByName("Seccionamento_Id").AsInteger();
        // Zero stands for no trip while pricing, and is turned back into NULL when the itinerary
        // is inserted.
        const std::int32_t viagemId =
            r->IsEmpty() || r->FieldByName("Viagem_Id").IsNull() ? 0 : r->FieldByName("Viagem_Id").AsInteger();
        t->SetAgencia_Id(agencia);
        t->SetViagem_Id(viagemId);
        t->SeteCalcularBeneficios(true);
        t->SetHorario_Sentido(ida ? "Ida" : "Volta");
        t->SetDataSaida(rtl::DateOf(data("Saida")));
        t->SetHoraSaida(rtl::TimeOf(horInic));
        const rtl::TDateTime diaViagem = rtl::DateOf(viagem);
        // The trip's day is the operation date when the sale-by-date rule is in force for it;
        // otherwise it is today's date on the agency's clock.
        t->SetDataOperacao(diaViagem.Value != 0 && tarifa::VendaPorDataViagemVigencia(diaViagem)
                               ? diaViagem
                               : rtl::DateOf(KorvaneServidor->DataHoraSeccionamento(agencia)));
        // Throws on a seat that is not a number, and it does so before the first insert.
        t->SetPoltrona(rtl::StrToInt(texto("Poltrona")));
        t->SeteIdosoParcial(idoso);
        t->SeteMelhorIdade(melhorIdade);
        t->SetDataVenda(data("Venda"));
        // Dates count in days, so adding a time adds a fraction: 08:30 adds about 0.354. The time
        // here is HorPart, whereas HoraSaida above takes HorInic.
        t->SetDataViagem(rtl::TDateTime(diaViagem.Value + rtl::TimeOf(data("HorPart")).Value));

        TSMPrecificacao precificacao;
        // Has to precede every read of a price from t. A refusal comes back as false, with the
        // reason in MsgErro.
        if (!precificacao.BuscarTarifaDescontoV1(t, true))
            GerarErro("Erro ao buscar tarifa precificação: " + t->MsgErro());
        const TTarifaCalculadaV1& calc = *t->TarifaCalculada();

        const rtl::Currency tarifa = TarifaItinerario(idoso, contrato, categ, calc.TarifaReal(), calc.TarifaGravar(),
                                                      t->Seguro(), t->Adicional(), t->Pedagio());
        const rtl::Currency seguro = t->Seguro();
        // A fixed contract value already covers the boarding tax, so storing a tax beside it would
        // push the total above the contract.
        const rtl::Currency taxaEmbarque =
            contrato.Itinerario_Valor > rtl::Currency() ? rtl::Currency() : t->TaxaEmbarque();

        // The conversion to a sold ticket prices a reservation again when its fare is zero; a
        // non-zero fare written here is what it will use instead.
        if (requisitada)
            Executar(c, kSqlTarifaNaReserva,
                     {{"Tarifa", tarifa}, {"TaxaEmb", taxaEmbarque}, {"Seguro", seguro}, {"Id", Reserva_Id}});

        Executar(c, kSqlInserirItinerario,
                 {{"Alp_Id", Alp_Id},
                  {"Origem", IdOuNulo(*paradas, "Origem_Id")},
                  {"Destino", IdOuNulo(*paradas, "Destino_Id")},
                  {"Viagem_Id", viagemId == 0 ? rtl::Null : rtl::Variant(viagemId)},
                  {"Tarifa", tarifa},
                  {"Seguro", seguro},
                  {"TaxaEmbarque", taxaEmbarque}});
        // Must follow the itinerary insert directly: a later insert on this connection would
        // replace the last id.
        const std::int32_t itinerario = KorvaneServidor->GetLastInsertId(c);

        if (contrato.Id > 0)
            Executar(c, kSqlInserirRequisicao,
                     {{"AlpPassagem_Id", itinerario},
                      {"Requisicao_Id", contrato.Requisicao_Id},
                      {"Itinerario_Id", contrato.Itinerario_Id}});
        // Written for every itinerary, with NULL for a stop whose code is unknown.
        Executar(c, kSqlInserirRecurso,
                 {{"AlpPassagem_Id", itinerario},
                  {"Embarque", IdOuNulo(*paradas, "Embarque_Id")},
                  {"Desembarque", IdOuNulo(*paradas, "Desembarque_Id")}});
        if (t->DescontoRecurso() > rtl::Currency())
            Executar(c, kSqlInserirDescontoRecurso, {{"AlpPassagem_Id", itinerario}, {"Valor", t->DescontoRecurso()}});
        // The totals decide whether the list is walked at all; then each non-null item gets its
        // own row, whatever its value.
        if ((t->Adicional() > rtl::Currency() || t->Pedagio() > rtl::Currency()) && t->AdicionalLista())
            for (const auto& item : *t->AdicionalLista())
                if (item) InserirAdicionais(itinerario, item->FId, item->FValor);
        // From here on another call for this ticket is refused by the link check.
        Executar(c, kSqlInserirVinculo, {{"AlpPassagem_Id", itinerario}, {"Reserva_Id", Reserva_Id}});

        // An unknown birth date is the zero date here and is stored as NULL.
        const rtl::TDateTime nascimento = rtl::DateOf(data("DataNascimento"));
        Executar(c, requisitada ? kSqlInserirPassageiroRequisitada : kSqlInserirPassageiro,
                 {{"AlpPassagem_Id", itinerario},
                  {"Nome", texto("NomePass")},
                  {"CPF", texto("NumDoc")},
                  {"OrgExp", texto("OrgExp")},
                  {"NumDoc", texto("NumDoc")},
                  {"DataNascimento", nascimento.Value == 0 ? rtl::Null : rtl::Variant(nascimento)}});
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // The transaction object belongs to the try block, so it is already destroyed,
        // unconfirmed, when the message is raised again.
        GerarErro(e.what());
    }
}
