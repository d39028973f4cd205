// TSMVendas: seat reservations. A reservation is a legacy ticket record of type "04" in situation "N"
// that holds a seat of a trip for a passenger; a later sale or reservation of the same seat retires it
// ("S", linked to the new record by type 6). ConfirmarReserva runs every step in one transaction on
// the session's write connection; GravarReserva and SubstituirReserva work inside the caller's.
//
// Two sessions reserving one seat at once: the first statement of the reservation's transaction locks
// the departure's schedule (and trip) rows, so the second waits until the first commits and then
// sees its reservation (which it retires, as a second reservation of a seat does) before it writes
// its own. A plain read before that lock would fix the transaction's snapshot too early.
#include "common/ZuDescontoPassagem.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Tarifa.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/vendas/GravacaoPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

using namespace vendas::gravacao;

namespace {

// The direction as schedules spell it: "1" outbound, anything else return.
std::string SentidoHorario(const std::string& sentido) { return sentido == "1" ? "Ida" : "Volta"; }

// The departure's schedule and trip rows, locked for the reservation's transaction.
const char* const kSqlTravarPartida =
    "SELECT H.Id FROM Linha L JOIN Horario H ON H.Linha_Id = L.Id"
    " LEFT JOIN Viagem V ON V.Horario_Id = H.Id AND V.DataSaida = :Saida AND V.HoraSaida = :HorInic"
    " WHERE L.Codigo = :CodLin AND H.Sentido = :HorarioSentido AND H.HoraSaida = :HorInic FOR UPDATE";

// The reservations in force of the detail's seat (a type "04", or a "01" of the reservation numbering
// RESERVA/99999), locked; their travel date-time decides their validity.
const char* const kSqlReservasDaPoltrona =
    "SELECT P.Id, P.Viagem, P.HorPart FROM MyOrb.MSGPA50 P"
    " WHERE P.SitBilh = 'N'"
    "   AND (P.TipoBilh = '04' OR (P.TipoBilh = '01' AND TRIM(P.Modelo) = 'RESERVA' AND TRIM(P.Serie) = '99999'))"
    "   AND P.CodLin = :CodLin AND P.Saida = :Saida AND P.HorInic = :HorInic AND P.Sentido = :Sentido"
    "   AND P.CodEmb = :CodEmb AND P.Desemb = :Desemb AND P.Poltrona = LPAD(:Poltrona, 2, '0')"
    " ORDER BY P.Id FOR UPDATE";
// The same rows found by a plain read, each then locked by id and taken only while still in force.
const char* const kSqlReservasDaPoltronaLidas =
    "SELECT P.Id FROM MyOrb.MSGPA50 P"
    " WHERE P.SitBilh = 'N'"
    "   AND (P.TipoBilh = '04' OR (P.TipoBilh = '01' AND TRIM(P.Modelo) = 'RESERVA' AND TRIM(P.Serie) = '99999'))"
    "   AND P.CodLin = :CodLin AND P.Saida = :Saida AND P.HorInic = :HorInic AND P.Sentido = :Sentido"
    "   AND P.CodEmb = :CodEmb AND P.Desemb = :Desemb AND P.Poltrona = LPAD(:Poltrona, 2, '0')"
    " ORDER BY P.Id";
const char* const kSqlReservaTravada =
    "SELECT P.Id, P.Viagem, P.HorPart FROM MyOrb.MSGPA50 P WHERE P.Id = :Id AND P.SitBilh = 'N' FOR UPDATE";

// Whether a reservation of the departure still holds: its trip exists, and its travel date-time has
// not passed at the boarding agency, or it belongs to a pre-paid voucher (a tie not cancelled) whose
// vehicle has not been typed in at the boarding agency. A reservation without a travel date or time
// has passed; no trip, no row: not valid.
const char* const kSqlReservaValida =
    "SELECT IFNULL(:ViagemHora >= Func_HoraLocalSecc(E.Id, NOW()), 0)"
    "    OR (EXISTS (SELECT 1 FROM ALPPassagemReserva A WHERE A.MSGPA50_Id = :Id AND A.Cancelada = 0)"
    "        AND IFNULL(Func_ExisteDigitacaoCarro(V.Id, E.Id), 0) = 0) AS Valida"
    " FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
    " LEFT JOIN Seccionamento E ON E.Codigo = :CodEmb"
    " WHERE L.Codigo = :CodLin AND H.Sentido = :HorarioSentido AND V.DataSaida = :Saida AND V.HoraSaida = :HorInic"
    " ORDER BY V.Id LIMIT 1";

const char* const kSqlSubstituida = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'S' WHERE Id = :Id";
const char* const kSqlIdDaIdentidade =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete";
const char* const kSqlVinculoSubstituicao =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (:Reserva, :Nova, 6)";

const char* const kSqlInserirReserva =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Saida, HorInic, Viagem, HorPart,"
    " Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag,"
    " Desconto, CodAgExt, Operador, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone, Venda, Hora, NumAlp, Tipo)"
    " VALUES (:Codigo, :Codigo, :Modelo, :Serie, :Bilhete, :CodLin, :CodLin, :Saida, :HorInic, :Viagem, :HorPart,"
    " :Sentido, :Categ, :Poltrona, :CodOrig, :CodDes, :CodEmb, :Desemb, :Tarifa, :Seguro, :TaxaEmb, :Balsa, :Pedagio,"
    " 0, 0, :CodAgExt, :Operador, '04', 'N', :NomePass, :NumDoc, :OrgExp, :Fone, :Venda, :Hora, :NumAlp, :Tipo)";
const char* const kSqlComplementoReserva =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, Passageiro_Id, PassageiroDataNascimento)"
    " VALUES (:Id, :Pessoa_Id, :Passageiro_Id, :PassageiroDataNascimento)";

const char* const kSqlLinhaId = "SELECT Id FROM Linha WHERE Codigo = :Codigo";
const char* const kSqlHorarioId =
    "SELECT Id FROM Horario WHERE Linha_Id = :Linha_Id AND Sentido = :Sentido AND HoraSaida = :HoraSaida ORDER BY Id";
const char* const kSqlViagemId =
    "SELECT Id FROM Viagem WHERE Horario_Id = :Horario_Id AND DataSaida = :DataSaida AND HoraSaida = :HoraSaida"
    " ORDER BY Id";

std::unique_ptr<db::Query> Preparar(db::Connection* c, const char* sql)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    return q;
}

// The departure's parameters of a statement, bound by their column types.
void Partida(db::Query& q, const TDetalhePassagem& d)
{
    q.ParamByName("CodLin").SetAsString(d.CodLin);
    q.ParamByName("Saida").SetAsDate(rtl::DateOf(d.Saida));
    q.ParamByName("HorInic").SetAsTime(rtl::TimeOf(d.HorInic));
}

// Half of a priced fare at the currency's four decimals, ties to even.
rtl::Currency Metade(rtl::Currency v)
{
    const std::int64_t r = v.Raw();
    std::int64_t h = r / 2;
    if (r % 2 != 0 && h % 2 != 0) h += r > 0 ? 1 : -1;
    return rtl::Currency::FromRaw(h);
}

// Whether the locked reservation row (Id, Viagem, HorPart) is still valid.
bool ReservaValida(const TDetalhePassagem& d, db::Connection* c, const db::Query& q)
{
    auto v = Preparar(c, kSqlReservaValida);
    Partida(*v, d);
    v->ParamByName("HorarioSentido").SetAsString(SentidoHorario(d.Sentido));
    v->ParamByName("CodEmb").SetAsString(d.CodEmb);
    v->ParamByName("Id").SetAsInteger(q.FieldByName("Id").AsInteger());
    db::TParam& hora = v->ParamByName("ViagemHora");
    if (q.FieldByName("Viagem").IsNull() || q.FieldByName("HorPart").IsNull()) {
        hora.DataType = data::ftDateTime;
        hora.Clear();
    } else {
        hora.SetAsDateTime(rtl::TDateTime(rtl::DateOf(q.FieldByName("Viagem").AsDateTime()).Value +
                                          rtl::TimeOf(q.FieldByName("HorPart").AsDateTime()).Value));
    }
    v->Open();
    return !v->IsEmpty() && v->FieldByName("Valida").AsInteger() == 1;
}

// The still-valid reservations of the detail's seat, their rows locked; the order is the ids'.
// `viagemTravada`: the caller's transaction holds the departure's trip row since before its first read.
std::vector<std::int32_t> ReservasValidas(const TDetalhePassagem& d, db::Connection* c, bool viagemTravada = false)
{
    auto q = Preparar(c, viagemTravada ? kSqlReservasDaPoltronaLidas : kSqlReservasDaPoltrona);
    Partida(*q, d);
    q->ParamByName("Sentido").SetAsString(d.Sentido);
    q->ParamByName("CodEmb").SetAsString(d.CodEmb);
    q->ParamByName("Desemb").SetAsString(d.Desemb);
    q->ParamByName("Poltrona").SetAsString(d.Poltrona);
    q->Open();
    std::vector<std::int32_t> validas;
    if (viagemTravada) {
        std::vector<std::int32_t> lidas;
        for (; !q->Eof(); q->Next()) lidas.push_back(q->FieldByName("Id").AsInteger());
        for (std::int32_t id : lidas) {
            auto t = Preparar(c, kSqlReservaTravada);
            t->ParamByName("Id").SetAsInteger(id);
            t->Open();
            if (!t->IsEmpty() && ReservaValida(d, c, *t)) validas.push_back(id);
        }
        return validas;
    }
    for (; !q->Eof(); q->Next()) {
        if (ReservaValida(d, c, *q)) validas.push_back(q->FieldByName("Id").AsInteger());
    }
    return validas;
}

// Runs one reservation's part of the substitution; any failure names the reservation.
template <class F> void NaReserva(std::int32_t reserva, F&& passo)
{
    try {
        passo();
    } catch (const std::exception&) {
        GerarErro("não foi possível substituir a reserva anterior. Id: " + std::to_string(reserva));
    }
}

void RetirarReservas(const std::vector<std::int32_t>& reservas, db::Connection* c)
{
    for (std::int32_t r : reservas) NaReserva(r, [&] { vendas::Executar(c, kSqlSubstituida, {{"Id", r}}); });
}

// The link of each retired reservation to the record that takes its seat, and its history note.
void VincularReservas(const std::vector<std::int32_t>& reservas, const TDetalhePassagem& d,
                      std::int32_t nova_Id, db::Connection* c, rtl::TDateTime agora)
{
    const std::string nota = "Operação.....: Substituição de reserva\r\nData e hora..: " + rtl::DateTimeToStr(agora) +
                             " ( Servidor ) \r\nSeccionamento: " + d.CodAgExt + "\r\nUsuário......: " + d.Operador +
                             "\r\nEmpresa......: " + rtl::Trim(d.Codigo) + "\r\nModelo.......: " + rtl::Trim(d.Modelo) +
                             "\r\nSérie........: " + rtl::Trim(d.Serie) + "\r\nBilhete......: " + StrZero(d.Bilhete, 10);
    for (std::int32_t r : reservas)
        NaReserva(r, [&] {
            vendas::Executar(c, kSqlVinculoSubstituicao, {{"Reserva", r}, {"Nova", nova_Id}});
            KorvaneServidor->GravarHistoricoPassagem(r, nota, c);
        });
}

} // namespace

namespace {

// `agora` reads the database clock, only when there is a reservation to retire.
template <class Agora>
void Substituir(const TDetalhePassagem& Reserva, db::Connection* c, bool viagemTravada, Agora&& agora)
{
    const std::vector<std::int32_t> reservas = ReservasValidas(Reserva, c, viagemTravada);
    if (reservas.empty()) return;
    RetirarReservas(reservas, c);
    const std::int32_t nova = vendas::Consultar<std::int32_t>(c, kSqlIdDaIdentidade,
                                                              {{"Codigo", Reserva.Codigo},
                                                               {"Modelo", Reserva.Modelo},
                                                               {"Serie", Reserva.Serie},
                                                               {"Bilhete", Reserva.Bilhete}},
                                                              "Id");
    VincularReservas(reservas, Reserva, nova, c, agora());
}

} // namespace

void TSMVendas::SubstituirReserva(const TDetalhePassagem& Reserva, db::Connection* Conexao)
{
    Substituir(Reserva, vendas::ConexaoDoChamador(Conexao), false, [this] { return DataHoraBanco(); });
}

void TSMVendas::SubstituirReservaDaViagemTravada(const TDetalhePassagem& Reserva, db::Connection* Conexao)
{
    Substituir(Reserva, vendas::ConexaoDoChamador(Conexao), true, [this] { return DataHoraBanco(); });
}

void TSMVendas::ConfirmarReserva(std::shared_ptr<TDetalhePassagem>& Reserva)
{
    try {
        if (!Reserva) GerarErro("Reserva não informada.");
        TDetalhePassagem& d = *Reserva;
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao transacao(c);
        {
            auto trava = Preparar(c, kSqlTravarPartida);
            Partida(*trava, d);
            trava->ParamByName("HorarioSentido").SetAsString(SentidoHorario(d.Sentido));
            trava->Open();
        }
        VerificarHorarioPassagem(d, c, 0);
        // The older reservations leave the seat before it is checked; their links wait for the new
        // record, which does not exist yet.
        const std::vector<std::int32_t> reservas = ReservasValidas(d, c);
        RetirarReservas(reservas, c);
        CalcularSerieBilheteReserva(d, *c);
        VerificarPoltronaPassagem(d, c);
        GravarReserva(d, c);
        VincularReservas(reservas, d, d.MSGPA50_Id, c, DataHoraBanco());
        LiberarSemaforoPoltrona(d, c);
        transacao.Confirmar();
    } catch (const rtl::Exception& e) {
        throw rtl::Exception("5219 ConfirmarReserva - " + e.Message() + " " + e.ClassName() + e.StackTrace().ToString());
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("5219 ConfirmarReserva - ") + e.what() + " " + rtl::ExceptionClassName(e));
    }
}

namespace {

// Prices an ALP tele-sale reservation through the fare engine (the outside pricing service allowed)
// and writes its discount receipt on the caller's connection.
void PrecificarReservaAlp(TSMVendas& vendas, TDetalhePassagem& d, db::Connection* c)
{
    const std::string horarioSentido = SentidoHorario(d.Sentido);
    const auto LinhaIdReserva = [&](const std::string& codigo) {
        return vendas::Consultar<std::int32_t>(c, kSqlLinhaId, {{"Codigo", codigo}}, "Id");
    };
    const auto HorarioIdReserva = [&](std::int32_t linha, rtl::TDateTime hora) {
        auto q = Preparar(c, kSqlHorarioId);
        q->ParamByName("Linha_Id").SetAsInteger(linha);
        q->ParamByName("Sentido").SetAsString(horarioSentido);
        q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(hora));
        q->Open();
        return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
    };
    const auto ViagemIdReserva = [&](std::int32_t horario, rtl::TDateTime hora, rtl::TDateTime data) {
        auto q = Preparar(c, kSqlViagemId);
        q->ParamByName("Horario_Id").SetAsInteger(horario);
        q->ParamByName("DataSaida").SetAsDate(rtl::DateOf(data));
        q->ParamByName("HoraSaida").SetAsTime(rtl::TimeOf(hora));
        q->Open();
        return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
    };

    auto t = std::make_shared<TTarifaV1>();
    t->SetOrigem_Codigo(d.CodOrig);
    t->SetDestino_Codigo(d.CodDes);
    t->SetEmbarque_Codigo(d.CodEmb);
    t->SetDesembarque_Codigo(d.Desemb);
    t->SetCategoria_Codigo(d.Categ);
    t->SetLinha_Codigo(d.CodLin);
    t->SetLinha_Id(LinhaIdReserva(d.CodLin));
    t->SetHorario_Id(HorarioIdReserva(t->Linha_Id(), d.HorInic));
    t->SetAgencia_Id(vendas.SeccionamentoId(d.Agencia));
    t->SetViagem_Id(ViagemIdReserva(t->Horario_Id(), d.HorInic, d.Saida));
    t->SetBuscarLinhaEstadual(true);
    t->SeteCalcularBeneficios(true);
    t->SetHorario_Sentido(horarioSentido);
    if (d.TipoHorarioConexao) {
        t->SetConexao_Origem(d.ConexaoOrigem);
        t->SetConexao_Destino(d.ConexaoDestino);
        t->SetConexao_Embarque(d.ConexaoEmbarque);
        t->SetConexao_Desembarque(d.ConexaoDesembarque);
    }
    t->SetDataSaida(rtl::DateOf(d.Saida));
    t->SetHoraSaida(rtl::TimeOf(d.HorInic));
    t->SetDataOperacao(rtl::Date());
    const rtl::TDateTime diaViagem = rtl::DateOf(d.Viagem);
    if (diaViagem.Value != 0 && vendas.VendaPorDataViagemVigencia(diaViagem)) t->SetDataOperacao(diaViagem);
    t->SetPoltrona(rtl::StrToInt(d.Poltrona));
    t->SeteIdosoParcial(d.MarcacaoIdosoParcial);
    t->SeteMelhorIdade(d.MelhorIdade);
    t->SetDataVenda(d.Venda);
    t->SetDataViagem(d.Viagem);

    TSMPrecificacao precificacao;
    if (!precificacao.BuscarTarifaDescontoV1(t, true)) GerarErro("Erro ao buscar tarifa precificação: " + t->MsgErro());
    // An outside service that fails or stays silent leaves the leg without a fare, and the engine still
    // answers true: price it again without the service (as the seat confirmations do), rather than
    // reserve at 0.
    if (!(t->TarifaCalculada()->TarifaReal() > rtl::Currency())) {
        t->SetePrecificacaoVedidIrir(false);
        t->SetePrecificacao(false);
        if (!precificacao.BuscarTarifaDescontoV1(t, false))
            GerarErro("Erro ao buscar tarifa precificação: " + t->MsgErro());
    }

    const TTarifaCalculadaV1& calc = *t->TarifaCalculada();
    d.Tarifa = calc.TarifaReal();
    d.Seguro = t->Seguro();
    d.TaxaEmbarque = t->TaxaEmbarque();
    d.Adicional = t->Adicional();
    d.Pedagio = t->Pedagio();
    d.Balsa = t->Balsa();
    d.DescontoLiquido = calc.DescontoEfetivo();
    d.DescontoRecurso = calc.DescontoRecurso();
    d.DescontoLimite = calc.DescontoLimite();

    TZuDescontoPassagem recibo;
    recibo.SetConnection(c);
    recibo.Empresa = d.Empresa;
    recibo.Modelo = d.Modelo;
    recibo.Serie = rtl::Trim(d.Serie);
    recibo.Bilhete = d.Bilhete;
    recibo.Agencia = d.Agencia;
    recibo.UsuarioSAT = d.Operador;
    recibo.Nome = d.NomePass;
    recibo.Telefone = d.Fone;
    recibo.DataHoraGravacao = vendas.SMEvento().Seccionamento_DataHora(d.Agencia);
    recibo.ReciboManual = true;
    recibo.GravarSemAgencia("Recurso", calc.DescontoRecurso());
    if (calc.TarifaTipo() != "Líquida") recibo.GravarSemAgencia("Efetivo", calc.DescontoEfetivo());
    recibo.GravarSemAgencia("Autorizado", calc.DescontoAutorizado());
    recibo.GravarSemAgencia("Limite", calc.DescontoLimite());
}

} // namespace

void TSMVendas::GravarReserva(TDetalhePassagem& Reserva, db::Connection* Conexao)
{
    db::Connection* c = vendas::ConexaoDoChamador(Conexao);
    TDetalhePassagem& d = Reserva;
    rtl::Currency tarifa = d.Tarifa;
    if (d.AlpTelevenda) {
        PrecificarReservaAlp(*this, d, c);
        tarifa = d.MarcacaoIdosoParcial ? Metade(d.Tarifa) : d.Tarifa;
    }
    auto q = Preparar(c, kSqlInserirReserva);
    Texto(*q, "Codigo", d.Codigo, false);
    Texto(*q, "Modelo", d.Modelo, false);
    Texto(*q, "Serie", d.Serie, false);
    Texto(*q, "Bilhete", d.Bilhete, false);
    Texto(*q, "CodLin", d.CodLin, false);
    Data(*q, "Saida", d.Saida);
    Hora(*q, "HorInic", d.HorInic, true);
    Data(*q, "Viagem", d.Viagem);
    Hora(*q, "HorPart", d.HorPart, true);
    for (auto [coluna, valor] : {std::pair<const char*, const std::string*>{"Sentido", &d.Sentido},
                                 {"Categ", &d.Categ},
                                 {"Poltrona", &d.Poltrona},
                                 {"CodOrig", &d.CodOrig},
                                 {"CodDes", &d.CodDes},
                                 {"CodEmb", &d.CodEmb},
                                 {"Desemb", &d.Desemb},
                                 {"CodAgExt", &d.CodAgExt},
                                 {"Operador", &d.Operador},
                                 {"NomePass", &d.NomePass},
                                 {"NumDoc", &d.NumDoc},
                                 {"OrgExp", &d.OrgExp},
                                 {"Fone", &d.Fone}})
        Texto(*q, coluna, *valor, false);
    q->ParamByName("Tarifa").SetAsCurrency(tarifa);
    q->ParamByName("Seguro").SetAsCurrency(d.Seguro);
    q->ParamByName("TaxaEmb").SetAsCurrency(d.TaxaEmbarque);
    q->ParamByName("Balsa").SetAsCurrency(d.Balsa);
    q->ParamByName("Pedagio").SetAsCurrency(d.Pedagio);
    DataHora(*q, "Venda", d.Venda, true);
    Hora(*q, "Hora", d.Hora, true);
    if (d.NumAlp >= 1)
        Texto(*q, "NumAlp", std::to_string(d.NumAlp), false);
    else
        Nulo(*q, "NumAlp", data::ftString);
    Texto(*q, "Tipo", d.MelhorIdade ? "5" : d.TipoHorarioConexao ? "9" : "", true);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Não foi possível salvar a reserva: ") + e.what() + " Class: " +
                                    rtl::ExceptionClassName(e) + " Unit: uSMVendas");
        GerarErro(std::string("não foi possível salvar a reserva:") + e.what());
    }
    d.MSGPA50_Id = KorvaneServidor->GetLastInsertId(c);
    if (d.MSGPA50_Id == 0) return;
    auto comp = Preparar(c, kSqlComplementoReserva);
    comp->ParamByName("Id").SetAsInteger(d.MSGPA50_Id);
    comp->ParamByName("Pessoa_Id").SetAsInteger(d.Pessoa_Id);
    Inteiro(*comp, "Passageiro_Id", d.Passageiro_Id, true);
    Data(*comp, "PassageiroDataNascimento", d.PassageiroDataNascimento);
    comp->ExecSQL();
}
