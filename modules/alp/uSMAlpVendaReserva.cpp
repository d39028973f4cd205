// TSMAlp: the open reservations of an ALP issued onto the form chosen at the agency as sold tickets of a
// sale, both generations on one frame (AlpVendaItemReserva_V2 and the older AlpVendaItemReserva, whose
// pricing is in uSMAlpVendaReservaAntiga.cpp). Tables: ALP, ALPPassagem, AlpPassagemRecurso, ALPPassagemDesconto,
// ALPPassagemReserva, Requisicao, Contrato, PessoaEmpresa, Venda, PessoaFuncionario, VendaItem and the
// form tables, MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.MSGPA50PedagioIntegrado, MyOrb.Desconto,
// MyOrb.DescontoItem, MyOrb.PassagemVinculo; the sales writers through host/uVendasParaAlp.h.
//
// Locks: the ALP row first (FOR UPDATE), then the pending quantity and the open reservations are read
// under it, so two conversions of one ALP take turns and the second finds the reservations converted
// ("S") and writes nothing; conversions of different ALPs lock different rows.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Tarifa.h"
#include "host/uImpressoEstoque.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uVendasParaAlp.h"
#include "modules/alp/AlpAssentosSql.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/AlpVendaReserva.h"
#include "modules/alp/uSMAlp.h"
#include "modules/evento/uSMEvento.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/tarifa/VendaPorData.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <exception>
#include <memory>
#include <string>

namespace {

using alp::Abrir;
using alp::Executar;

// Converts a reserved ticket by cloning it under the identity of the chosen form and then
// correcting the clone: fare, seat, agency, type, discount receipt, sale item and complement. Both
// entry methods hand over to ConverterReservas with a generation, and that value selects the
// pricing and the statements used. A reservation that already has a fare keeps it, while one with
// a zero fare goes through the engine first. The reserved ticket is retired last, by moving the
// ALP's link to the clone, pairing the two and marking the old one "S".
const char* const kSqlTravarAlp = "SELECT Tipo, Idoso FROM ALP WHERE Id = :Alp_Id FOR UPDATE";

// The open reservations (ticket in situation "N", link not cancelled, not a ticket issued from a
// reservation) of the ALP, or the one given.
const char* const kSqlReservas =
    "SELECT IFNULL((SELECT D.Valor FROM ALPPassagemDesconto D WHERE D.ALPPassagem_Id = AP.Id AND D.Tipo = 'Efetivo'"
    "                AND D.TipoTarifa = 'Cheia' ORDER BY D.Id LIMIT 1), 0) AS ALPPassagemDesconto_Valor,"
    "       R.MSGPA50_Id, R.Id AS AlpPassagemReserva_Id, AP.Viagem_Id AS Viagem_ID,"
    "       (SELECT PE.Codigo FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
    "         JOIN PessoaEmpresa PE ON PE.Pessoa_Id = L.Pessoa_Id WHERE V.Id = AP.Viagem_Id ORDER BY PE.Id LIMIT 1)"
    "         AS Empresa_Codigo,"
    "       M.Codigo, M.Modelo, M.Serie, M.Bilhete, M.Operador, M.NomePass, M.Fone, M.CodLin, M.Linha, M.CodOrig,"
    "       M.CodDes, M.CodEmb, M.Desemb, M.Categ, M.Venda, M.Viagem, M.Saida, M.HorInic, M.Poltrona, M.Tarifa,"
    "       M.Seguro, M.TaxaEmb, M.Pedagio, M.Balsa, M.CodAgExt, M.Sentido AS Sentido50,"
    "       IF(M.Sentido = '1', 'Ida', 'Volta') AS Sentido, TIMESTAMP(M.Viagem, M.HorPart) AS DataHoraReserva,"
    "       (SELECT UF.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id JOIN UF ON UF.Id = L.UF_Id"
    "         WHERE S.Codigo = M.CodOrig ORDER BY S.Id LIMIT 1) AS UF_Origem,"
    "       (SELECT UF.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id JOIN UF ON UF.Id = L.UF_Id"
    "         WHERE S.Codigo = M.CodDes ORDER BY S.Id LIMIT 1) AS UF_Destino,"
    "       Func_HoraLocalSecc(RC.Seccionamento_Id_Embarque, CURRENT_TIMESTAMP) AS DataHoraSecc,"
    "       (Func_ExisteDigitacaoCarro(AP.Viagem_Id, RC.Seccionamento_Id_Embarque) AND Func_RetornarReservaAlp(M.Id))"
    "         AS CarroEmTransito"
    " FROM ALPPassagem AP"
    " JOIN ALPPassagemReserva R ON R.ALPPassagem_Id = AP.Id AND R.Cancelada = 0"
    " JOIN MyOrb.MSGPA50 M ON M.Id = R.MSGPA50_Id AND M.SitBilh = 'N'"
    " LEFT JOIN AlpPassagemRecurso RC ON RC.AlpPassagem_Id = AP.Id"
    " WHERE AP.ALP_Id = :Alp_Id AND (:Reserva_Id <= 0 OR R.Id = :Reserva_Id)"
    // A converted reservation points at the ticket issued from it, which is in force ("N") too: that
    // ticket (the linked end of a type-7 pair) is no reservation.
    "   AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo PV WHERE PV.Passagem_Id_Vinculada = M.Id AND PV.Tipo = 7)"
    " ORDER BY R.Id";

// Inner joins all the way, so an ALP without a requisition gives no row. The code found serves as
// the issuing code of a voucher.
const char* const kSqlEmpresaRequisicao =
    "SELECT PE.Codigo FROM ALP A JOIN Requisicao R ON R.Id = A.Requisicao_Id JOIN Contrato C ON C.Id = R.Contrato_Id"
    " JOIN Pessoa P ON P.Id = C.Pessoa_Id_Empresa JOIN PessoaEmpresa PE ON PE.Pessoa_Id = P.Id"
    " WHERE A.Id = :Alp_Id ORDER BY PE.Id LIMIT 1";

// Header of a discount receipt; its new id must be read before the item is inserted.
const char* const kSqlInserirRecibo =
    "INSERT INTO MyOrb.Desconto (UsuarioSAT, Agencia, DataGravacao, HoraGravacao, Nome)"
    " VALUES (:UsuarioSAT, :Agencia, :Data, :Hora, 'ALP/TELEVENDA')";
// The item names its ticket by company, model, series and number, not by id. That is why a receipt
// has to be moved when a ticket changes form.
const char* const kSqlInserirReciboItem =
    "INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
    " VALUES (:Desconto_Id, :Empresa, :Modelo, :Serie, :Bilhete, 'Efetivo', :Valor)";

// Addresses the clone by id and overwrites what it inherited from the reservation. DataCaixa is
// cleared because the sale is a new one, and a NULL Poltrona gives the seat up.
const char* const kSqlAtualizarPassagem =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, Tarifa = :Tarifa, Pedagio = :Pedagio, Seguro = :Seguro,"
    " TaxaEmb = :TaxaEmb, Balsa = :Balsa, TipLin = :TipLin, CodAgExt = :CodAgExt, Operador = :Operador,"
    " TipoBilh = :TipoBilh, Venda = :Venda, DataCaixa = NULL, Poltrona = :Poltrona"
    " WHERE Id = :Id";
// The new ticket by its identity, found before it is updated: the update then locks its row alone (an
// update through the identity index would also lock the gap beside it, where another conversion's new
// ticket goes: two conversions of different ALPs would deadlock).
const char* const kSqlNovaPassagem =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1";
// The older generation: no issuing code written (the copy keeps the reserved ticket's), Tipo "8" for
// a configured voucher, else NULL.
const char* const kSqlAtualizarPassagemAntiga =
    "UPDATE MyOrb.MSGPA50 SET Tipo = :Tipo, Tarifa = :Tarifa, Pedagio = :Pedagio, Seguro = :Seguro,"
    " TaxaEmb = :TaxaEmb, Balsa = :Balsa, TipLin = :TipLin, CodAgExt = :CodAgExt, Operador = :Operador,"
    " TipoBilh = :TipoBilh, Venda = :Venda, DataCaixa = NULL, Poltrona = :Poltrona"
    " WHERE Id = :Id";
// The older generation's new ticket: by its issuing code and the form's values as given, padded.
const char* const kSqlNovaPassagemAntiga =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = LPAD(:Codigo, 5, '0') AND Modelo = LPAD(:Modelo, 10, ' ')"
    " AND Serie = LPAD(:Serie, 5, ' ') AND Bilhete = LPAD(:Bilhete, 10, '0') ORDER BY Id LIMIT 1";
// The copy records the integrated toll it folded into its fare; a fare-less requisition ticket keeps its
// zero fare, which carries none.
const char* const kSqlApagarPedagioIntegrado = "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id = :Id";

// A plain read: the reserved ticket's receipt moves only under the ALP's lock, and a locking read of a
// missing receipt would lock the gap where other conversions write theirs.
const char* const kSqlReciboReserva =
    "SELECT Id, Desconto_Id FROM MyOrb.DescontoItem"
    " WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";
// Gives the receipt item the new form's identity and leaves its amount as it was.
const char* const kSqlMoverReciboItem =
    "UPDATE MyOrb.DescontoItem SET Empresa = :Empresa, Modelo = :Modelo, Serie = :Serie, Bilhete = :Bilhete WHERE Id = :Id";
// The header follows its item: the receipt passes to the user and agency making the sale.
const char* const kSqlMoverRecibo = "UPDATE MyOrb.Desconto SET UsuarioSAT = :UsuarioSAT, Agencia = :Agencia WHERE Id = :Id";

// TarifaTipo tells a filled complement from a row that is still to be priced.
const char* const kSqlComplemento =
    "SELECT Id, TarifaTipo FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1";
// Copies the row under the new ticket's id and leaves the reserved ticket's own complement in
// place.
const char* const kSqlCopiarComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional,"
    " DescontoValor, DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio, ValorTotalPago, ICMSValor,"
    " ICMSPercentagem, OutrosTributosValor, OutrosTributosPercentagem, Pessoa_Id, IDAmigo, Desconto_Id,"
    " IntermediacaoValor, IntermediacaoPercentagem)"
    " SELECT :Novo, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor, DescontoPercentagem,"
    " DescontoMsgPassagem, DescontoBeneficio, ValorTotalPago, ICMSValor, ICMSPercentagem, OutrosTributosValor,"
    " OutrosTributosPercentagem, Pessoa_Id, IDAmigo, Desconto_Id, IntermediacaoValor, IntermediacaoPercentagem"
    " FROM MyOrb.MSGPA50Complemento WHERE Id = :Id";
// Unlike the copy, this moves the row: MSGPA50_Id changes to the new ticket, so the reserved one
// no longer owns a complement.
const char* const kSqlAtualizarComplemento =
    "UPDATE MyOrb.MSGPA50Complemento SET MSGPA50_Id = :Novo, Viagem_Id = :Viagem_Id, TarifaTipo = 'Líquida',"
    " TarifaReal = :TarifaReal, TarifaPromocional = :TarifaPromocional, DescontoValor = :DescontoValor,"
    " DescontoPercentagem = :DescontoPercentagem, DescontoMsgPassagem = :DescontoMsgPassagem,"
    " ValorTotalPago = :ValorTotalPago, ICMSPercentagem = :ICMSPercentagem, ICMSValor = :ICMSValor,"
    " OutrosTributosPercentagem = :OutrosTributosPercentagem, OutrosTributosValor = :OutrosTributosValor WHERE Id = :Id";
// Same columns and parameter names as the update above, except the row's Id, so one value list
// fits both.
const char* const kSqlInserirComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional,"
    " DescontoValor, DescontoPercentagem, DescontoMsgPassagem, ValorTotalPago, ICMSPercentagem, ICMSValor,"
    " OutrosTributosPercentagem, OutrosTributosValor) VALUES (:Novo, :Viagem_Id, 'Líquida', :TarifaReal,"
    " :TarifaPromocional, :DescontoValor, :DescontoPercentagem, :DescontoMsgPassagem, :ValorTotalPago,"
    " :ICMSPercentagem, :ICMSValor, :OutrosTributosPercentagem, :OutrosTributosValor)";

// The older generation's complement: the fare and discount columns only.
const char* const kSqlInserirComplementoAntigo =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor,"
    " DescontoPercentagem, DescontoMsgPassagem) VALUES (:Novo, 'Líquida', :TarifaReal, :TarifaPromocional, :DescontoValor,"
    " :DescontoPercentagem, :DescontoMsgPassagem)";
// Also sets Viagem_Id, which the older insert above does not, so the caller adds that value just
// for this statement.
const char* const kSqlAtualizarComplementoAntigo =
    "UPDATE MyOrb.MSGPA50Complemento SET MSGPA50_Id = :Novo, Viagem_Id = :Viagem_Id, TarifaTipo = 'Líquida',"
    " TarifaReal = :TarifaReal, TarifaPromocional = :TarifaPromocional, DescontoValor = :DescontoValor,"
    " DescontoPercentagem = :DescontoPercentagem, DescontoMsgPassagem = :DescontoMsgPassagem WHERE Id = :Id";

// The link row is kept and repointed, so the itinerary leads to the sold ticket.
const char* const kSqlApontarReserva = "UPDATE ALPPassagemReserva SET MSGPA50_Id = :Novo WHERE Id = :Id";
// The direction matters: kSqlReservas excludes the ticket on the Vinculada side, so swapping the
// two ids would let the sold ticket be read as a reservation.
const char* const kSqlVincular =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (:Reservada, :Novo, 7)";
// "S" takes the old ticket out of the "N" filter of kSqlReservas.
const char* const kSqlSubstituida = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'S' WHERE Id = :Id";

// Answers both a missing form and a form whose company is empty.
const char* const kMsgEmpresaEmBranco =
    "Erro ao tentar converter reserva em passagem \"Empresa em branco\"! Tente novamente!";
// Raised when no reservation id is given and more than one is open, since the single form cannot
// serve them all.
const char* const kMsgVariasReservas =
    "Esta ALP tem mais de uma reserva em aberto: informe a reserva a converter.";

// NULL becomes the zero date, which callers test through Value.
rtl::TDateTime Data(const db::Query& q, const char* campo)
{
    return q.FieldByName(campo).IsNull() ? rtl::TDateTime() : q.FieldByName(campo).AsDateTime();
}

using alp::Centavos;

// The ticket type of the ALP's kind, a requisitioned ALP's "02" included; empty for a kind without one.
std::string TipoBilhete(bool idoso, const std::string& tipo)
{
    // The shared rule answers first; "02" fills in just for a requisitioned ALP that the rule
    // leaves without a type. Any other empty answer is refused by the caller.
    const std::string t = alp::TipoBilheteAlp(idoso, tipo);
    return !t.empty() || tipo != "Requisitada" ? t : "02";
}

// A fare-less reservation priced by the fare engine (latest generation).
alp::TPrecoReserva PrecificarReserva(const db::Query& r)
{
    // Builds the engine's request from the reservation row alone and returns the amounts together
    // with the engine object, which the caller needs later to store the calculation.
    auto t = std::make_shared<TTarifaV1>();
    t->SetLinha_Codigo(r.FieldByName("Linha").AsString());
    // The trip's day if the sale-by-date rule covers it, else the day the reservation was made.
    t->SetDataOperacao(alp::DataOperacaoReserva(Data(r, "Viagem"), rtl::DateOf(Data(r, "Venda"))));
    t->SetOrigem_Codigo(r.FieldByName("CodOrig").AsString());
    t->SetDestino_Codigo(r.FieldByName("CodDes").AsString());
    t->SetEmbarque_Codigo(r.FieldByName("CodEmb").AsString());
    t->SetDesembarque_Codigo(r.FieldByName("Desemb").AsString());
    t->SetCategoria_Codigo(r.FieldByName("Categ").AsString());
    t->SetBuscarLinhaEstadual(true);
    // Asks for the additional items, from which ferry and toll are separated below.
    t->SetBuscarTarifaAdicional(true);
    t->SetDataViagem(rtl::DateOf(Data(r, "Viagem")));
    t->SetHorario_Sentido(r.FieldByName("Sentido").AsString());
    t->SetDataSaida(rtl::DateOf(Data(r, "Saida")));
    t->SetHoraSaida(Data(r, "HorInic"));
    // The seat is mandatory on this path: an empty text fails the conversion and with it the whole
    // operation.
    t->SetPoltrona(rtl::StrToInt(r.FieldByName("Poltrona").AsString()));
    t->SeteCalcularBeneficios(true);
    // Has the engine keep its calculation record, which ConverterReservas saves under the new
    // ticket's id.
    t->SeteMemoriaDeCalculo(true);

    TSMPrecificacao precificacao;
    // The prices below exist only after this call has succeeded.
    if (!precificacao.BuscarTarifaDescontoV1(t, true)) GerarErro(t->MsgErro());
    const TTarifaCalculadaV1& calc = *t->TarifaCalculada();
    alp::TPrecoReserva p;
    p.Motor = t;
    p.Tarifa = calc.TarifaReal();
    // Both discounts are passed through Centavos before they go to the receipt; the fare is taken
    // as the engine gives it.
    p.Recurso = Centavos(calc.DescontoRecurso());
    p.Efetivo = Centavos(calc.DescontoEfetivo());
    p.Seguro = t->Seguro();
    p.TaxaEmbarque = t->TaxaEmbarque();
    // Splits the single additional total into the two columns the ticket has for it.
    alp::SomarAdicionais(t->Adicional(), t->AdicionalLista().get(), p.Balsa, p.Pedagio);
    return p;
}

} // namespace

rtl::TDateTime alp::DataOperacaoReserva(rtl::TDateTime Viagem, rtl::TDateTime Senao)
{
    // The zero date is tested first, so the rule is not asked about a trip without a day and the
    // fallback is returned.
    const rtl::TDateTime dia = rtl::DateOf(Viagem);
    return dia.Value != 0 && tarifa::VendaPorDataViagemVigencia(dia) ? dia : Senao;
}

void alp::SomarAdicionais(rtl::Currency Adicional, const json::TObjectList<TTarifaAdicional>* Lista, rtl::Currency& Balsa,
                          rtl::Currency& Pedagio)
{
    // A total that is not positive, or a missing list, leaves both sums as they were. The sums are
    // added to and not reset, so the caller supplies the starting values.
    if (!(Adicional > rtl::Currency()) || !Lista) return;
    for (const auto& item : *Lista) {
        if (!item) continue;
        // The ferry must match the whole description, in any case; a toll is known by its exact
        // upper-case beginning. BALSA 3.00, PEDÁGIO A 2.50 and PEDÁGIO B 1.20 add 3.00 to Balsa
        // and 3.70 to Pedagio, and other descriptions add to neither.
        if (rtl::SameText(item->FDescricao, "BALSA")) Balsa = Balsa + item->FValor;
        else if (item->FDescricao.rfind("PEDÁGIO", 0) == 0) Pedagio = Pedagio + item->FValor;
    }
}

// Prices a reservation that has no filled complement, from values the caller has already read. It
// returns the engine object so that the caller can take both the result and the stop codes from
// it.
std::shared_ptr<TTarifaV1> alp::PrecificarComplemento(const TPedidoComplemento& p)
{
    // Declared outside the try block so that it can be returned after it.
    std::shared_ptr<TTarifaV1> t;
    try {
        t = std::make_shared<TTarifaV1>();
        t->SetLinha_Codigo(p.Linha_Codigo);
        t->SetDataViagem(p.DataViagem);
        t->SetDataVenda(p.DataVenda);
        // The operation date is the sale date here, without the trip-day rule that
        // PrecificarReserva applies.
        t->SetDataOperacao(p.DataVenda);
        t->SetDataSaida(p.DataSaida);
        t->SetHoraSaida(p.HoraSaida);
        t->SetCategoria_Codigo(p.Categoria_Codigo);
        t->SetBuscarLinhaEstadual(true);
        // Additional items are not requested: the complement stores fares and discounts, and its
        // total uses the ferry and toll already on the ticket.
        t->SetBuscarTarifaAdicional(false);
        t->SeteIdosoParcial(false);
        t->SeteMelhorIdade(false);
        t->SeteVendaCasada(false);
        t->SeteConexao(false);
        t->SeteMostrarMsgErro(true);
        t->SeteCalcularBeneficios(true);
        t->SeteMemoriaDeCalculo(true);
        t->SetOrigem_Codigo(p.Origem_Codigo);
        t->SetDestino_Codigo(p.Destino_Codigo);
        t->SetEmbarque_Codigo(p.Embarque_Codigo);
        t->SetDesembarque_Codigo(p.Desembarque_Codigo);
        // An authorisation object already on the request is kept and filled in; a new one is made
        // if there is none. It carries the ticket's form identity, under which an authorised
        // discount is known.
        auto autorizado = t->DescontoAutorizado() ? t->DescontoAutorizado() : std::make_shared<TTarifaDescontoAutorizado>();
        autorizado->Empresa_Codigo = p.Empresa_Codigo;
        autorizado->Modelo_Codigo = p.Modelo_Codigo;
        autorizado->Serie_Codigo = p.Serie_Codigo;
        autorizado->Bilhete_Codigo = p.Bilhete_Codigo;
        t->SetDescontoAutorizado(autorizado);
        t->SetHorario_Sentido(p.Horario_Sentido);
        t->SetAgencia_Codigo(p.Agencia_Codigo);
        t->SetTipoAproveitamento("mlAprovMedio");
        // Touches the session only if the request has one; the employee is cleared in it.
        if (t->Sessao()) t->Sessao()->Funcionario_Id = 0;
        // An empty seat is left unset here, whereas PrecificarReserva fails on it.
        if (!p.Poltrona.empty()) t->SetPoltrona(rtl::StrToInt(p.Poltrona));
        TSMPrecificacao precificacao;
        // The refusal is raised inside the try block, so it passes through the handler below like
        // any other failure.
        if (!precificacao.BuscarTarifaDescontoV1(t, true)) GerarErro("Erro ao consultar tarifa desconto: " + t->MsgErro());
    } catch (const std::exception& e) {
        GerarErro(e.what());
    }
    // Reached after a successful calculation, so callers read the result without testing the
    // pointer.
    return t;
}

// Works out the two tax pairs, rate and amount, for the fare that is recorded.
alp::TTributosComplemento alp::TributosComplemento(TSMEvento& Evento, const std::string& Origem,
                                                   const std::string& Destino, rtl::Currency TarifaGravar)
{
    const double icms = Evento.ICMSUFEquivalencia_Seccionamento(Origem, Destino);
    // The state tax is charged on a base that may be lower than the fare, while the other taxes
    // below use the fare itself.
    const rtl::Currency base = Evento.ValorReducaoBaseDeCalculoUF(Origem, Destino, TarifaGravar);
    TSMTarifa smTarifa;
    TTributosComplemento v;
    v.ICMSPercentagem = rtl::Currency(icms);
    // A reduced base of 80.00 at 12 percent gives 9.60, rounded to the cent.
    v.ICMSValor = rtl::Currency(Arredondar(base.ToExtended() / 100 * icms, 2));
    v.OutrosPercentagem = rtl::Currency(smTarifa.OutrosTributos("OutrosTributos"));
    // Taken on the unreduced fare: 100.00 at 3.65 percent gives 3.65, whatever the reduction
    // above.
    v.OutrosValor = rtl::Currency(Arredondar(TarifaGravar.ToExtended() / 100 * v.OutrosPercentagem.ToExtended(), 2));
    return v;
}

void TSMAlp::AlpVendaItemReserva_V2(std::int32_t Alp_Id, std::int32_t AlpPassagemReserva_Id, std::int32_t Venda_Id,
                                    const std::string& Seccionamento_Codigo, const std::string& Funcionario_CodigoSAT,
                                    const std::string& Terminal_Nome, const std::shared_ptr<TImpressoPersistent>& pImpresso,
                                    bool /*TipoVoucherConfigurado*/)
{
    // The voucher flag is passed as false because ConverterReservas reads it only for the older
    // generation.
    ConverterReservas(TGeracaoReserva::V2, Alp_Id, AlpPassagemReserva_Id, Venda_Id, Seccionamento_Codigo,
                      Funcionario_CodigoSAT, Terminal_Nome, pImpresso, false);
}

void TSMAlp::AlpVendaItemReserva(std::int32_t Alp_Id, std::int32_t AlpPassagemReserva_Id, std::int32_t Venda_Id,
                                 const std::string& Seccionamento_Codigo, const std::string& Funcionario_CodigoSAT,
                                 const std::string& Terminal_Nome, const std::shared_ptr<TImpressoPersistent>& pImpresso,
                                 bool TipoVoucherConfigurado)
{
    // Here the voucher flag goes through, since it decides the Tipo written on the ticket.
    ConverterReservas(TGeracaoReserva::Antiga, Alp_Id, AlpPassagemReserva_Id, Venda_Id, Seccionamento_Codigo,
                      Funcionario_CodigoSAT, Terminal_Nome, pImpresso, TipoVoucherConfigurado);
}

// The frame of both generations; the older one (Antiga) differs where `v2` is tested: the form's
// company instead of the line's, its own pricing and complement, no integrated toll, no audit and no
// intermediation, and the ticket's Tipo from TipoVoucherConfigurado.
void TSMAlp::ConverterReservas(TGeracaoReserva Geracao, std::int32_t Alp_Id, std::int32_t AlpPassagemReserva_Id,
                               std::int32_t Venda_Id, const std::string& Seccionamento_Codigo,
                               const std::string& Funcionario_CodigoSAT, const std::string& Terminal_Nome,
                               const std::shared_ptr<TImpressoPersistent>& pImpresso, bool TipoVoucherConfigurado)
{
    // The single switch between generations; each later difference tests this value.
    const bool v2 = Geracao == TGeracaoReserva::V2;
    // A call without a form is refused as one without company.
    if (!pImpresso || pImpresso->Empresa_Codigo.empty()) {
        // Logged before the transaction opens, so the entry does not depend on how a transaction
        // ends.
        KorvaneServidor->InserirLog("AlpVendaItemReserva pImpresso.Empresa_Codigo em branco / null");
        GerarErro(kMsgEmpresaEmBranco);
    }
    const TImpressoPersistent& impresso = *pImpresso;
    const std::string modelo = impresso.Modelo_Codigo, serie = impresso.Serie_Codigo;
    const std::string numero = std::to_string(impresso.Bilhete_Numero);
    // The trimmed forms are for receipts and comparisons, the padded ones built in the loop for
    // finding the ticket, and the values as given for the cloning and sale calls.
    const std::string modeloCurto = rtl::Trim(modelo), serieCurta = rtl::Trim(serie);
    // This looks at the model exactly as given, while the next line trims it and ignores case. A
    // padded or lower-case VOUCHER is therefore a voucher but not electronic, and the sale item
    // step accepts either flag.
    const bool eletronico = modelo.substr(0, 3) == "BPE" || modelo == "VOUCHER";
    const bool voucher = rtl::SameText(modeloCurto, "VOUCHER");
    // Number 4521 becomes "0000004521", the width used for the ticket and its receipt.
    const std::string bilhete10 = PadL(numero, 10, U'0');

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao transacao(c);
        auto alpRow = Abrir(c, kSqlTravarAlp, {{"Alp_Id", Alp_Id}});
        // The older generation has no integrated toll and does not read its parameter.
        const bool pedagioIntegrado = v2 && TParametro(c).AsBoolean("PedagioAdicionalIntegrado");

        // Counts what the ALP still needs within this sale. It must be read after the lock above,
        // or a conversion running beside this one could go unnoticed.
        auto pendentes = Abrir(c, alp::SqlPendentesDaVenda().c_str(), {{"Alp_Id", Alp_Id}, {"Venda_Id", Venda_Id}});
        KorvaneServidor->InserirLog("Venda: " + std::to_string(Venda_Id) + " ALP: " + std::to_string(Alp_Id));
        KorvaneServidor->InserirLog("Quantidade pendente: " +
                                    (pendentes->IsEmpty() ? std::string("0") : pendentes->FieldByName("QtdPendente").AsString()));
        // Nothing pending, or an unknown ALP, is a normal end and not an error: the level is
        // confirmed and no ticket is touched.
        if (pendentes->IsEmpty() || pendentes->FieldByName("QtdPendente").AsInteger() <= 0 || alpRow->IsEmpty()) {
            transacao.Confirmar();
            return;
        }

        const std::string tipo = alpRow->FieldByName("Tipo").AsString();
        const bool idoso = alpRow->FieldByName("Idoso").AsInteger() == 1; // NULL: not elderly
        // A reservation id of zero or less selects all open reservations of the ALP; a positive
        // one narrows the query to that link.
        auto r = Abrir(c, kSqlReservas, {{"Alp_Id", Alp_Id}, {"Reserva_Id", AlpPassagemReserva_Id}});
        // A repeated call for a reservation already converted ends here quietly.
        if (r->IsEmpty()) {
            transacao.Confirmar();
            return;
        }
        // Refusals before any write: one form identity holds one ticket, and the update needs a type.
        if (AlpPassagemReserva_Id <= 0 && r->RecordCount() > 1) GerarErro(kMsgVariasReservas);
        // Worked out before the loop because it depends on the ALP alone and is the same for each
        // row.
        const std::string tipoBilhete = TipoBilhete(idoso, tipo);
        if (tipoBilhete.empty()) GerarErro(alp::SemTipoBilhete(tipo));

        std::unique_ptr<host::TVendasParaAlp> vendas = host::CriarVendasParaAlp();
        TSMTarifa smTarifa;
        // Without a reservation id there is exactly one row by now, since none returned early and
        // several were refused.
        for (r->First(); !r->Eof(); r->Next()) {
            // The company of the new ticket: the line's, or in the older generation the form's.
            const std::string empresaNova = v2 ? r->FieldByName("Empresa_Codigo").AsString() : impresso.Empresa_Codigo;
            // Padding follows the stored identity: company "7" becomes "00007", while model and
            // series are filled with blanks on the left.
            const std::string empresa5 = PadL(rtl::Trim(empresaNova), 5, U'0');
            const std::string modelo10 = PadL(modeloCurto, 10, U' '), serie5 = PadL(serieCurta, 5, U' ');
            // Electronic models skip this entry; it traces which agency, user and terminal used a
            // printed form.
            if (!eletronico)
                KorvaneServidor->InserirLog("ALP -> " + std::to_string(Alp_Id) +
                                            " Verificando Impresso agente Emissão ALP/Televenda/Web: " + Seccionamento_Codigo +
                                            " SAT " + Funcionario_CodigoSAT + " Terminal: " + Terminal_Nome +
                                            " Empresa: " + impresso.Empresa_Codigo);
            const rtl::Currency tarifaReservada = r->FieldByName("Tarifa").AsCurrency();
            // A zero fare is the sign of an unpriced reservation, and it steers pricing, receipts,
            // calculation record and toll below.
            const bool semTarifa = tarifaReservada == rtl::Currency();
            // Stays empty for a reservation with a fare, so its engine pointer is null and the
            // code below tests it.
            alp::TPrecoReserva preco;
            if (semTarifa) preco = v2 ? PrecificarReserva(*r) : alp::PrecificarReservaAntiga(*r, idoso);

            // A sale that is not found gives an empty agency and operator, not an error.
            auto venda = Abrir(c, alp::kSqlVendaDaConversao, {{"Venda_Id", Venda_Id}});
            const std::string agenciaVenda = venda->IsEmpty() ? std::string() : venda->FieldByName("Agencia").AsString();
            const std::string operadorVenda = venda->IsEmpty() ? std::string() : venda->FieldByName("Operador").AsString();

            // Old identity first, then the new one, each with series before model. All of them are
            // strings, so a swapped pair would still compile.
            vendas->ClonarPassagem(r->FieldByName("Codigo").AsString(), r->FieldByName("Serie").AsString(),
                                   r->FieldByName("Modelo").AsString(), r->FieldByName("Bilhete").AsString(), empresaNova,
                                   serie, modelo, numero, c);
            std::string empresaRequisicao;
            // Looked up for the latest generation only, as the older one writes no issuing code.
            if (v2) {
                auto requisicao = Abrir(c, kSqlEmpresaRequisicao, {{"Alp_Id", Alp_Id}});
                if (!requisicao->IsEmpty()) empresaRequisicao = requisicao->FieldByName("Codigo").AsString();
            }

            KorvaneServidor->InserirLog("Convertendo ALP/Televenda/WEB: " + empresaNova + " Modelo: " + modelo +
                                        " Serie: " + serie + " Numero: " + numero);
            const rtl::Currency descontoAlp = r->FieldByName("ALPPassagemDesconto_Valor").AsCurrency();
            // Gives the itinerary's effective discount a receipt of its own. A zero fare is left
            // out because its discounts come from the engine and are recorded by DescontoPassagem
            // further down; elderly tickets get no receipt here.
            if (!idoso && !semTarifa && descontoAlp != rtl::Currency()) {
                const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(Seccionamento_Codigo);
                Executar(c, kSqlInserirRecibo,
                         {{"UsuarioSAT", Funcionario_CodigoSAT},
                          {"Agencia", Seccionamento_Codigo},
                          {"Data", rtl::Variant(rtl::DateOf(agora))},
                          {"Hora", rtl::Variant(rtl::TimeOf(agora))}});
                // Read before the item is inserted, as that insert would change the last id.
                const std::int32_t recibo = KorvaneServidor->GetLastInsertId(c);
                Executar(c, kSqlInserirReciboItem,
                         {{"Desconto_Id", recibo}, {"Empresa", empresaNova}, {"Modelo", modeloCurto}, {"Serie", serieCurta},
                          {"Bilhete", bilhete10}, {"Valor", descontoAlp}});
            }

            // The fare of the new ticket.
            const std::string ufOrigem = r->FieldByName("UF_Origem").AsString(), ufDestino = r->FieldByName("UF_Destino").AsString();
            // The toll is folded into the fare only between different states. Two unknown states
            // compare as equal, so the toll then stays separate.
            const bool integradoAplica = pedagioIntegrado && !rtl::SameText(ufOrigem, ufDestino);
            // Starts from the reserved amounts. A zero-fare requisition matches none of the
            // branches below and so keeps them, its zero fare included.
            rtl::Currency tarifa = tarifaReservada, pedagio = r->FieldByName("Pedagio").AsCurrency(),
                          seguro = r->FieldByName("Seguro").AsCurrency(), taxa = r->FieldByName("TaxaEmb").AsCurrency(),
                          balsa = r->FieldByName("Balsa").AsCurrency();
            rtl::Currency pedagioIntegradoValor;
            if (!semTarifa) {
                if (integradoAplica) {
                    // The toll already on the ticket is preferred; the lookup by line, category,
                    // stops and direction runs only when it is zero.
                    pedagioIntegradoValor =
                        pedagio != rtl::Currency()
                            ? pedagio
                            : smTarifa.Func_ConsPedagio(r->FieldByName("CodLin").AsString(), r->FieldByName("Categ").AsString(),
                                                        r->FieldByName("CodOrig").AsString(), r->FieldByName("CodDes").AsString(),
                                                        r->FieldByName("Sentido50").AsString(), rtl::Now());
                    // A fare of 100.00 with a toll of 7.50 becomes 107.50 with a separate toll of
                    // zero.
                    tarifa = tarifa + pedagioIntegradoValor;
                    // Cleared because the complement adds fare and toll together and would
                    // otherwise count it twice.
                    pedagio = rtl::Currency();
                }
            } else if (idoso) {
                // An elderly ticket takes the engine's fare and nothing else.
                tarifa = preco.Tarifa;
                pedagio = seguro = taxa = balsa = rtl::Currency();
            } else if (tipo != "Requisitada") {
                // Other kinds take all five amounts from the engine, so that none is left over
                // from the reservation.
                tarifa = preco.Tarifa;
                pedagio = preco.Pedagio;
                seguro = preco.Seguro;
                taxa = preco.TaxaEmbarque;
                balsa = preco.Balsa;
            }

            const rtl::TDateTime localAgencia = KorvaneServidor->DataHoraSeccionamento(Seccionamento_Codigo);
            // The seat is kept while the agency's clock is less than two hours past this moment,
            // and for any later trip. For 14:00, a sale at 15:59:59 is 7199 seconds after and
            // keeps it; at 16:00:00 it is 7200 and the seat becomes NULL. An unknown moment reads
            // as the zero date, far in the past, so the seat is dropped.
            const rtl::TDateTime reserva = Data(*r, "DataHoraReserva");
            // In whole seconds: a day fraction of two hours is not exact in floating point.
            const bool manterPoltrona = std::llround((localAgencia.Value - reserva.Value) * 86400.0) < 2 * 3600;
            // The issuing code the latest generation writes; the older one writes none.
            std::string codigo;
            if (v2 && voucher)
                codigo = !empresaRequisicao.empty() ? empresaRequisicao : KorvaneServidor->Empresa_CodigoVoucher(Seccionamento_Codigo);
            else if (v2)
                codigo = empresaNova;
            // The older generation finds the copy by its issuing code (the form's company) and the form's
            // values as given, padded: a form whose values do not match the copy is not found.
            auto nova = v2 ? Abrir(c, kSqlNovaPassagem,
                                   {{"Empresa", empresa5}, {"Modelo", modelo10}, {"Serie", serie5}, {"Bilhete", bilhete10}})
                           : Abrir(c, kSqlNovaPassagemAntiga,
                                   {{"Codigo", impresso.Empresa_Codigo}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", numero}});
            // The clone must be there, since everything below is keyed by its id; stopping here
            // leaves the level unconfirmed.
            if (nova->IsEmpty()) GerarErro("Não foi possível encontrar a passagem!");
            const std::int32_t novaId = nova->FieldByName("Id").AsInteger();
            // Values common to both generations. Agency and type come from this call, the operator
            // from the sale, and Venda is set to the present moment.
            db::TParamValues atualizar{
                {"Tarifa", tarifa},
                {"Pedagio", pedagio},
                {"Seguro", seguro},
                {"TaxaEmb", taxa},
                {"Balsa", balsa},
                {"TipLin", vendas->CalcTipLin(r->FieldByName("CodOrig").AsString(), r->FieldByName("CodDes").AsString())},
                {"CodAgExt", Seccionamento_Codigo},
                {"Operador", operadorVenda},
                {"TipoBilh", tipoBilhete},
                {"Venda", rtl::Variant(rtl::Now())},
                {"Poltrona", manterPoltrona ? rtl::Variant(r->FieldByName("Poltrona").AsString()) : rtl::Null},
                {"Id", novaId}};
            // Each statement has one placeholder the other lacks, so just the matching value is
            // added.
            if (v2) atualizar.push_back({"Codigo", codigo});
            else atualizar.push_back({"Tipo", TipoVoucherConfigurado ? rtl::Variant(std::string("8")) : rtl::Null});
            // Must follow the clone, which would otherwise leave the reserved ticket's fare,
            // agency and operator on the sold one.
            Executar(c, v2 ? kSqlAtualizarPassagem : kSqlAtualizarPassagemAntiga, atualizar);

            const std::shared_ptr<TTarifaV1>& motor = preco.Motor;
            // Saves how the price was reached, if this call did the pricing and the engine used a
            // pricing rule with a non-empty record. A reservation with its own fare has no engine
            // object and is skipped.
            if (semTarifa && motor && motor->ePrecificacao() && motor->Precificacao_Id() != 0 && !motor->MemoriaDeCalculo().empty()) {
                TSMPrecificacao precificacao;
                precificacao.GravarMemoriaDeCalculo(novaId, motor->Precificacao_Id(), motor->TarifaPraticada(),
                                                    motor->TarifaPrecificada(), motor->MemoriaDeCalculo());
            }
            // Keeps the integrated toll record in step with the fare just written: recorded when a
            // toll was folded in, removed for the older generation and for a requisition without
            // fare. In the remaining cases the record is left as the clone made it.
            if (!semTarifa && integradoAplica && pedagioIntegradoValor != rtl::Currency())
                vendas->GravarMSGPA50PedagioIntegrado(novaId, pedagioIntegradoValor, c);
            else if (!v2 || (semTarifa && !idoso && tipo == "Requisitada"))
                // The copy may have folded an integrated toll into its fare; this ticket's fare carries none.
                Executar(c, kSqlApagarPedagioIntegrado, {{"Id", novaId}});

            // Searched under the reserved ticket's identity, where Codigo plays the part of the
            // company and model and series are trimmed as receipts store them.
            auto recibo = Abrir(c, kSqlReciboReserva,
                                {{"Empresa", r->FieldByName("Codigo").AsString()},
                                 {"Modelo", rtl::Trim(r->FieldByName("Modelo").AsString())},
                                 {"Serie", rtl::Trim(r->FieldByName("Serie").AsString())},
                                 {"Bilhete", r->FieldByName("Bilhete").AsString()}});
            if (!recibo->IsEmpty()) {
                // Without this the receipt would go on naming the reserved ticket, which is about
                // to be retired.
                Executar(c, kSqlMoverReciboItem,
                         {{"Empresa", empresaNova}, {"Modelo", modeloCurto}, {"Serie", serieCurta}, {"Bilhete", bilhete10},
                          {"Id", recibo->FieldByName("Id").AsInteger()}});
                Executar(c, kSqlMoverRecibo,
                         {{"UsuarioSAT", Funcionario_CodigoSAT}, {"Agencia", Seccionamento_Codigo},
                          {"Id", recibo->FieldByName("Desconto_Id").AsInteger()}});
            }
            // The counterpart of the receipt written above for reservations with a fare: here the
            // discounts are those the engine has just calculated. It takes the padded identity and
            // the sale's agency and operator, not those of this call.
            if (semTarifa)
                vendas->DescontoPassagem(empresaNova, modelo10, serie5, bilhete10, agenciaVenda, operadorVenda,
                                         r->FieldByName("NomePass").AsString(), r->FieldByName("Fone").AsString(),
                                         SMEvento().Seccionamento_DataHora(agenciaVenda), true,
                                         preco.Recurso.ToDouble(), preco.Efetivo.ToDouble());

            // The model picks the writer. Fiscal printer and paper forms are recorded by their
            // identity, electronic tickets and vouchers by the ticket's id.
            if (rtl::SameText(modelo.substr(0, 3), "ECF"))
                vendas->GravarVendaItemECF(Venda_Id, empresaNova, modelo, serie, bilhete10);
            else if (voucher || eletronico)
                vendas->BPe_GravarVendaItem(Venda_Id, novaId, c);
            else {
                vendas->GravarVendaItem(Venda_Id, empresaNova, modelo, serie, bilhete10);
                std::string erro;
                // A paper form must leave the stock along with the sale. If it cannot be marked as
                // used, the conversion stops and the reason is added to the message.
                if (!estoque::MarcarImpressoUtilizado(empresaNova, modelo, serie, impresso.Bilhete_Numero, c, true, &erro))
                    GerarErro("Erro ao marcar impresso como utilizado: " + erro);
            }

            // Takes the final amounts, after any toll was folded into the fare, so the stored
            // total agrees with the ticket.
            ComplementoReserva(Geracao, *r, novaId, tarifa, taxa, pedagio, balsa, seguro);

            // The steps from here retire the reservation and belong together. They come after the
            // complement so that everything needed from the reserved ticket has been used.
            const std::int32_t reservada = r->FieldByName("MSGPA50_Id").AsInteger();
            Executar(c, kSqlApontarReserva, {{"Novo", novaId}, {"Id", r->FieldByName("AlpPassagemReserva_Id").AsInteger()}});
            // Without this pair the new ticket, in force and linked to the ALP, would be offered
            // as an open reservation on the next call.
            Executar(c, kSqlVincular, {{"Reservada", reservada}, {"Novo", novaId}});
            Executar(c, kSqlSubstituida, {{"Id", reservada}});

            // Applies to agency sales in the latest generation, and only where the agency has
            // intermediation active.
            if (v2 && tipo == "Agência" && SMEvento().VerificarIntermediacaoAtiva(Seccionamento_Codigo)) {
                const std::string trecho = SMEvento().VerificarIntermediacaoTipoTrecho(Seccionamento_Codigo);
                const bool mesmaUF = KorvaneServidor->UF_Seccionamento(r->FieldByName("CodOrig").AsString()) ==
                                     KorvaneServidor->UF_Seccionamento(r->FieldByName("CodDes").AsString());
                // "FEDERAL" needs stops in different states and "ESTADUAL" needs the same state.
                // Any other setting applies to every route.
                const bool aplica = rtl::SameText(trecho, "FEDERAL") ? !mesmaUF : rtl::SameText(trecho, "ESTADUAL") ? mesmaUF : true;
                if (aplica) {
                    // The percentage belongs to the pair of voucher company and agency, not to the
                    // company of the line.
                    const std::string empresaVoucher = KorvaneServidor->Empresa_CodigoVoucher(Seccionamento_Codigo);
                    const rtl::Currency percentual =
                        KorvaneServidor->EmpresaSeccionamentoPercentualIntermediacao(empresaVoucher, Seccionamento_Codigo);
                    if (percentual != rtl::Currency()) {
                        // Based on the fare as reserved, before any integrated toll was added. At
                        // 10 percent a fare of 150.00 gives 15.00, and 135.00 remains as the net
                        // fare.
                        const rtl::Currency valor =
                            rtl::Currency(Arredondar(percentual.ToExtended() / 100 * tarifaReservada.ToExtended(), 2));
                        const rtl::Currency liquida = Centavos(tarifaReservada - valor);
                        // A false answer undoes more than the intermediation: the error leaves the
                        // loop and the whole conversion stays unconfirmed.
                        if (!KorvaneServidor->AtualizarIntermediacaoPassagem(novaId, liquida, valor, percentual))
                            GerarErro("Erro ao emitir intermediação...");
                    }
                }
            }
        }
        // One confirmation for the whole loop, so ticket, receipt, sale item and link stand or
        // fall together.
        transacao.Confirmar();
    } catch (const std::exception& e) {
        // Every failure inside the block, refusals included, reaches the user with this heading in
        // front of its own message.
        GerarErro(std::string("Erro ao converter reserva em passagem atendimento\r\n") + e.what());
    }
}

// Gives the new ticket its complement in one of three ways: a copy of a filled one, an existing
// unfilled row taken over and priced, or a new row. Tarifa and the other amounts are those already
// written on the ticket, while r still describes the reservation.
void TSMAlp::ComplementoReserva(TGeracaoReserva Geracao, const db::Query& r, std::int32_t Novo_Id, rtl::Currency Tarifa,
                                rtl::Currency TaxaEmb, rtl::Currency Pedagio, rtl::Currency Balsa, rtl::Currency Seguro)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto complemento = Abrir(c, kSqlComplemento, {{"Id", r.FieldByName("MSGPA50_Id").AsInteger()}});
    // A row with an empty TarifaTipo does not count as filled, and falls through to be priced.
    if (!complemento->IsEmpty() && !complemento->FieldByName("TarifaTipo").AsString().empty()) {
        // Nothing is recalculated on this path: the copy keeps the values stored with the
        // reservation.
        Executar(c, kSqlCopiarComplemento, {{"Novo", Novo_Id}, {"Id", complemento->FieldByName("Id").AsInteger()}});
        return;
    }
    if (Geracao == TGeracaoReserva::Antiga) {
        // The older generation: the fare and discount columns only, no totals or taxes.
        const alp::TComplementoAntigo v = alp::PrecificarComplementoAntigo(r);
        db::TParamValues valores{
            {"Novo", Novo_Id},
            {"TarifaReal", v.TarifaReal},
            {"TarifaPromocional", v.TarifaPromocional},
            {"DescontoValor", v.DescontoValor},
            {"DescontoPercentagem", v.DescontoPercentagem},
            {"DescontoMsgPassagem", v.DescontoMsgPassagem.empty() ? rtl::Null : rtl::Variant(v.DescontoMsgPassagem)}};
        // A row that exists but is unfilled is updated, so the ticket does not end up beside a
        // second one.
        if (complemento->IsEmpty()) {
            Executar(c, kSqlInserirComplementoAntigo, valores);
        } else {
            // Added only on this branch, because the older insert has no such placeholders.
            valores.push_back(
                {"Viagem_Id", r.FieldByName("Viagem_ID").IsNull() ? rtl::Null : rtl::Variant(r.FieldByName("Viagem_ID").AsInteger())});
            valores.push_back({"Id", complemento->FieldByName("Id").AsInteger()});
            Executar(c, kSqlAtualizarComplementoAntigo, valores);
        }
        // Ends the older generation's path; totals and taxes below belong to the latest one.
        return;
    }
    // Filled from the reservation and not from the new ticket, so the price follows the trip as it
    // was reserved.
    alp::TPedidoComplemento pedido;
    pedido.Linha_Codigo = r.FieldByName("Linha").AsString();
    pedido.DataViagem = Data(r, "Viagem");
    pedido.DataVenda = Data(r, "Venda");
    // Date and time are split into clean parts: the date loses its hour and the hour loses its
    // date.
    pedido.DataSaida = rtl::DateOf(Data(r, "Saida"));
    pedido.HoraSaida = rtl::TimeOf(Data(r, "HorInic"));
    pedido.Categoria_Codigo = r.FieldByName("Categ").AsString();
    pedido.Origem_Codigo = r.FieldByName("CodOrig").AsString();
    pedido.Destino_Codigo = r.FieldByName("CodDes").AsString();
    pedido.Embarque_Codigo = r.FieldByName("CodEmb").AsString();
    pedido.Desembarque_Codigo = r.FieldByName("Desemb").AsString();
    // The reserved ticket's form, not the new one, is sent as the authorised discount's identity,
    // with Codigo as the company.
    pedido.Empresa_Codigo = r.FieldByName("Codigo").AsString();
    pedido.Modelo_Codigo = r.FieldByName("Modelo").AsString();
    pedido.Serie_Codigo = r.FieldByName("Serie").AsString();
    pedido.Bilhete_Codigo = r.FieldByName("Bilhete").AsString();
    pedido.Horario_Sentido = r.FieldByName("Sentido").AsString();
    // The agency that made the reservation, which may differ from the one now selling.
    pedido.Agencia_Codigo = r.FieldByName("CodAgExt").AsString();
    pedido.Poltrona = r.FieldByName("Poltrona").AsString();
    // A failed calculation throws out of here and ends the conversion.
    const std::shared_ptr<TTarifaV1> t = alp::PrecificarComplemento(pedido);
    const TTarifaCalculadaV1& calc = *t->TarifaCalculada();
    // The taxes use the stop codes as they stand on the engine object after pricing, and the fare
    // that is recorded.
    const alp::TTributosComplemento tributos =
        alp::TributosComplemento(SMEvento(), t->Origem_Codigo(), t->Destino_Codigo(), calc.TarifaGravar());
    // Fares and discounts come from the engine, but ValorTotalPago is summed from the ticket's own
    // amounts: 107.50 of fare, 3.00 of tax and 2.00 of insurance give 112.50. Tickets with a kept
    // fare therefore show what was paid, even if the engine now answers differently.
    db::TParamValues valores{
        {"Novo", Novo_Id},
        {"Viagem_Id", r.FieldByName("Viagem_ID").IsNull() ? rtl::Null : rtl::Variant(r.FieldByName("Viagem_ID").AsInteger())},
        {"TarifaReal", calc.TarifaReal()},
        {"TarifaPromocional", calc.TarifaGravar()},
        {"DescontoValor", calc.DescontoValor()},
        {"DescontoPercentagem", calc.DescontoPercentual()},
        {"DescontoMsgPassagem", calc.DescontoMsgPassagem().empty() ? rtl::Null : rtl::Variant(calc.DescontoMsgPassagem())},
        {"ValorTotalPago", Tarifa + TaxaEmb + Pedagio + Balsa + Seguro},
        {"ICMSPercentagem", tributos.ICMSPercentagem},
        {"ICMSValor", tributos.ICMSValor},
        {"OutrosTributosPercentagem", tributos.OutrosPercentagem},
        {"OutrosTributosValor", tributos.OutrosValor}};
    // The existing row is moved to the new ticket and filled in; the Id is added just for that
    // statement.
    if (!complemento->IsEmpty()) {
        valores.push_back({"Id", complemento->FieldByName("Id").AsInteger()});
        Executar(c, kSqlAtualizarComplemento, valores);
    } else {
        Executar(c, kSqlInserirComplemento, valores);
    }
}
