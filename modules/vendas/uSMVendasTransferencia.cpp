// TSMVendas: transfer and re-marking of sold tickets to another trip. The point of sale has marked the
// new seat (a MyOrb.MSGPA90 lock named by Semaforo_Id); the methods take a packet of tickets and move
// all of them, or none, in one transaction on the session's write connection: per row the trip check,
// the ticket (locked), the seat check, the refusals, the new trip data with a from/to history note,
// the seat lock deleted, and the linked ticket taken along to the same trip and seat.
//
// The ticket keeps every column but its trip data, seat, confirming agent and (the requested ticket
// only) passenger: the write names exactly those columns, so that nothing the loader does not carry
// is lost. Two moves onto one seat take turns under a named lock per trip seat, held until the
// transaction ends, so the second one's seat check sees the first one's ticket.
// Tables: MyOrb.MSGPA50, MyOrb.MSGPA90, MyOrb.PassagemVinculo, the ticket history.
#include "common/ZuClientDataSet.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuVerificaPoltrona.h"
#include "common/uCLPassagem.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Tarifa.h"
#include "host/uEventoBPe.h"
#include "host/uHistoricoPassagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/TravaNomeada.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// The requested ticket, locked before it is read: a concurrent move or cancellation of it waits.
const char* const kSqlTravarPassagem =
    "SELECT Id FROM MyOrb.MSGPA50"
    " WHERE (Codigo = :Empresa OR Empresa = :Empresa) AND Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND Serie = LPAD(:Serie, 5, ' ') AND Bilhete = LPAD(:Bilhete, 10, '0') FOR UPDATE";
// The linked ticket's identity, locked likewise.
const char* const kSqlIdentidadeVinculada =
    "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSqlSeguroViagem =
    "SELECT 1 FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Id AND Tipo = 11 LIMIT 1";
const char* const kSqlLiberarSemaforo = "DELETE FROM MyOrb.MSGPA90 WHERE Id = :Id";

// The columns a move changes; the passenger's only on the requested ticket.
#define KORVANE_SQL_VIAGEM                                                                                   \
    "UPDATE MyOrb.MSGPA50 SET Empresa = :Empresa, CodLin = :Linha, Linha = :Linha, Sentido = :Sentido,"      \
    " Categ = :Categ, Saida = :Saida, HorInic = :HorInic, Viagem = :Viagem, HorPart = :HorPart,"              \
    " CodOrig = :CodOrig, CodDes = :CodDes, CodEmb = :CodEmb, Desemb = :Desemb, Poltrona = :Poltrona,"        \
    " OperConf = :OperConf"
const char* const kSqlMoverComPassageiro =
    KORVANE_SQL_VIAGEM ", NomePass = :NomePass, NumDoc = :NumDoc, OrgExp = :OrgExp, Fone = :Fone WHERE Id = :Id";
const char* const kSqlMoverSemPassageiro = KORVANE_SQL_VIAGEM " WHERE Id = :Id";
#undef KORVANE_SQL_VIAGEM

const char* const kNaoEncontrada =
    "Passagem não encontrada ou indisponível no sistema.\rEmpresa: %s\rModelo: %s\rSérie: %s\rBilhete: %s";

enum class TOperacao { Transferencia, Remarcacao };

// One request row as the packet gives it; a missing field raises the dataset's error.
struct TPedido {
    std::string Bilhete_Empresa, Bilhete_Modelo, Bilhete_Serie;
    std::int32_t Bilhete_Numero = 0;
    std::string Empresa_Codigo, Linha_Codigo, Sentido, Categoria_Codigo;
    rtl::TDateTime DataHoraSaida{}, DataHoraViagem{};
    std::string Origem_Codigo, Destino_Codigo, Embarque_Codigo, Desembarque_Codigo;
    std::int32_t Poltrona = 0, Semaforo_Id = 0;
    std::string Passageiro_Nome, Passageiro_Identidade, Passageiro_OrgaoExpedidor, Passageiro_Telefone;

    std::string SentidoCodigo() const { return rtl::SameText(Sentido, "Ida") ? "1" : "2"; }
    std::string PoltronaTexto() const
    {
        std::string s = std::to_string(Poltrona);
        return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
    }
    std::string NumeroPadrao() const
    {
        std::string s = std::to_string(Bilhete_Numero);
        return s.size() < 10 ? std::string(10 - s.size(), '0') + s : s;
    }
};

TPedido LerPedido(const data::TDataSet& l)
{
    const auto t = [&](const char* n) { return l.FieldByName(n).AsString(); };
    const auto i = [&](const char* n) { return l.FieldByName(n).IsNull() ? 0 : l.FieldByName(n).AsInteger(); };
    const auto d = [&](const char* n) {
        return l.FieldByName(n).IsNull() ? rtl::TDateTime{} : l.FieldByName(n).AsDateTime();
    };
    TPedido p;
    p.Bilhete_Empresa = t("Bilhete_Empresa");
    p.Bilhete_Modelo = t("Bilhete_Modelo");
    p.Bilhete_Serie = t("Bilhete_Serie");
    p.Bilhete_Numero = i("Bilhete_Numero");
    p.Empresa_Codigo = t("Empresa_Codigo");
    p.Linha_Codigo = t("Linha_Codigo");
    p.Sentido = t("Sentido");
    p.Categoria_Codigo = t("Categoria_Codigo");
    p.DataHoraSaida = d("DataHoraSaida");
    p.DataHoraViagem = d("DataHoraViagem");
    p.Origem_Codigo = t("Origem_Codigo");
    p.Destino_Codigo = t("Destino_Codigo");
    p.Embarque_Codigo = t("Embarque_Codigo");
    p.Desembarque_Codigo = t("Desembarque_Codigo");
    p.Poltrona = i("Poltrona");
    p.Semaforo_Id = i("Semaforo_Id");
    p.Passageiro_Nome = t("Passageiro_Nome");
    p.Passageiro_Identidade = t("Passageiro_Identidade");
    p.Passageiro_OrgaoExpedidor = t("Passageiro_OrgaoExpedidor");
    p.Passageiro_Telefone = t("Passageiro_Telefone");
    return p;
}

// The trip of the ticket before the move, for the history note.
struct TViagemAnterior {
    std::string Linha, Sentido, Poltrona, Data, Hora, Embarque, Destino;
};

TViagemAnterior ViagemAnterior(const TMSGPA50& m)
{
    return {m.CodLin, m.Sentido == "1" ? "Ida" : "Volta", m.Poltrona, rtl::DateToStr(m.Saida),
            rtl::TimeToStr(m.HorInic), m.CodEmb, m.CodDes};
}

std::string TextoDePara(TSMVendas& vendas, const TViagemAnterior& de, const TPedido& para)
{
    TSMPrincipal& principal = vendas.SMPrincipal();
    const std::string quebra = "\r\n";
    const std::string espaco = "     ";
    return "  DE" + quebra +                                                                                  //
           "Linha........: " + de.Linha + " - " + principal.Linha_Descricao(de.Linha) + quebra +              //
           "Sentido......: " + de.Sentido + espaco + "Poltrona.....: " + de.Poltrona + quebra +               //
           "Saída em.....: " + de.Data + " às " + de.Hora + quebra +                                          //
           "Embarque.....: " + de.Embarque + quebra +                                                         //
           "Desembarque..: " + de.Destino + quebra +                                                          //
           "  PARA" + quebra +                                                                                //
           "Linha........: " + para.Linha_Codigo + " - " + principal.Linha_Descricao(para.Linha_Codigo) +    //
           quebra +                                                                                           //
           "Sentido......: " + para.Sentido + espaco + "Poltrona.....: " + para.PoltronaTexto() + quebra +    //
           "Saída em.....: " + rtl::DateToStr(para.DataHoraSaida) + " às " +                                  //
           rtl::FormatDateTime("hh:nn", para.DataHoraSaida) + quebra +                                        //
           "Embarque.....: " + para.Embarque_Codigo + quebra +                                                //
           "Desembarque..: " + para.Desembarque_Codigo;
}

std::string Formatar(std::string texto, const std::vector<std::string>& valores)
{
    std::size_t de = 0;
    for (const std::string& v : valores) {
        const std::size_t p = texto.find("%s", de);
        if (p == std::string::npos) break;
        texto.replace(p, 2, v);
        de = p + v.size();
    }
    return texto;
}

std::string ComNumero(std::string texto, std::int32_t numero)
{
    if (const auto p = texto.find("%d"); p != std::string::npos) texto.replace(p, 2, std::to_string(numero));
    return texto;
}

// One call's state: the module, its session and connection, the arguments, the seat locks held.
struct TMovimentacao {
    TSMVendas& Vendas;
    const std::shared_ptr<TSessao>& Sessao;
    db::Connection* Conexao;
    TOperacao Operacao;
    bool MarcarTarifaMaior;
    bool TipoBilheteParcial;
    rtl::TDateTime DataViagem;
    rtl::TDateTime DataVenda;
    std::string Autorizacao;
    std::vector<std::unique_ptr<db::TravaNomeada>> Travas;
};

// Moves of one trip seat take turns until the transaction ends (the locks are released after it).
void TravarPoltrona(TMovimentacao& e, const TPedido& p)
{
    const std::string nome = "korvane.poltrona/" + p.Linha_Codigo + "/" +
                             rtl::FormatDateTime("yyyymmddhhnn", p.DataHoraSaida) + "/" + p.SentidoCodigo() + "/" +
                             std::to_string(p.Poltrona);
    auto trava = std::make_unique<db::TravaNomeada>(e.Conexao, nome, 20);
    if (!trava->Obtida())
        GerarErro("Poltrona " + std::to_string(p.Poltrona) + " em marcação por outro vendedor; tente novamente.");
    e.Travas.push_back(std::move(trava));
}

void VerificarHorario(TMovimentacao& e, const TPedido& p, bool bloqueadoPermitido)
{
    const std::string msg = e.Vendas.SMHorario().VerificarHorario(
        p.Linha_Codigo, p.Origem_Codigo, p.Destino_Codigo, p.Embarque_Codigo, p.Desembarque_Codigo, p.Sentido,
        p.Categoria_Codigo, "hvDataSaida", p.DataHoraSaida, rtl::Now(), p.Poltrona, bloqueadoPermitido, 0);
    if (!msg.empty()) GerarErro(msg);
}

std::unique_ptr<TMSGPA50> CarregarTravada(TMovimentacao& e, const std::string& empresa, const std::string& modelo,
                                          const std::string& serie, const std::string& bilhete,
                                          const std::vector<std::string>& naoEncontrada)
{
    vendas::Existe(e.Conexao, kSqlTravarPassagem,
                   {{"Empresa", empresa}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", bilhete}});
    auto m = e.Vendas.CarregarPassagemConfirmacao(empresa, modelo, serie, bilhete, e.Conexao);
    if (m->Id == 0) GerarErro(Formatar(kNaoEncontrada, naoEncontrada));
    return m;
}

void VerificarPoltrona(TMovimentacao& e, const TPedido& p, const TMSGPA50& m)
{
    TravarPoltrona(e, p);
    TZuVerificaPoltrona v;
    v.Connection = e.Conexao;
    v.Agencia = e.Sessao->Seccionamento_Codigo;
    v.Agente = e.Sessao->Funcionario_CodigoSAT;
    v.PodeSobreporReserva = false;
    v.Linha = p.Linha_Codigo;
    v.DataSaida = rtl::DateOf(p.DataHoraSaida);
    v.HoraSaida = rtl::TimeOf(p.DataHoraSaida);
    v.Sentido = p.Sentido;
    v.Embarque = p.Embarque_Codigo;
    v.Desembarque = p.Desembarque_Codigo;
    v.Poltrona = p.Poltrona;
    v.Passagem_Id = m.Id;
    v.Semaforo_Id = p.Semaforo_Id;
    v.Verificar();
}

bool NaLista(const std::string& v, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (v == x) return true;
    return false;
}

// The exact items of the comma-separated setting ModeloPassagemCortesia hold the model.
bool ModeloDeCortesia(const std::string& modelo)
{
    const std::string itens = Parametro().AsString("ModeloPassagemCortesia") + ",";
    for (std::size_t de = 0, ate; (ate = itens.find(',', de)) != std::string::npos; de = ate + 1)
        if (itens.compare(de, ate - de, modelo) == 0) return true;
    return false;
}

// Whether the move is held to the fare floor (the first exemption that holds ends the tests; the
// courtesy setting is read only when reached).
bool PisoTarifarioAplica(TMovimentacao& e, const TPedido& p, const TMSGPA50& m)
{
    if (e.MarcarTarifaMaior) return false;
    const rtl::Currency zero{};
    const std::string modelo = rtl::Trim(m.Modelo);
    // A NULL fare reads 0 here, as the loader gives it.
    if ((m.TipoBilh == "10" || m.TipoBilh == "11") && m.Tarifa == zero) return false;
    if (NaLista(m.TipoBilh, {"02", "05", "06", "08", "09", "13", "14"})) return false;
    if (rtl::SameText(modelo, "CONEXAO")) return false;
    if (ModeloDeCortesia(modelo)) return false;
    if (!e.Vendas.VerificarTrechoEstadual(p.Embarque_Codigo, p.Desembarque_Codigo)) return true;
    // On a leg within the state the floor holds only for a move to a higher category.
    const std::string& nova = p.Categoria_Codigo;
    return (NaLista(m.Categ, {"01", "02", "05", "06"}) && (nova == "07" || nova == "03")) ||
           (m.Categ == "07" && nova == "03");
}

rtl::Currency R(rtl::Currency v) { return ArredondarCentavosMetadeLongeDoZero(v); }

// The floor from the fare base (fare less the line resource's discount) and the discounts found: the
// effective one by value or by percentage, then half (elderly half fare), the authorised amount or
// the limit percentage; every rounding to the cent with ties away from zero.
rtl::Currency PisoTarifarioTransferencia(rtl::Currency base, rtl::Currency efetivoValor, rtl::Currency efetivoPercentual,
                                         bool meiaTarifa, rtl::Currency autorizado, rtl::Currency limitePercentual)
{
    const rtl::Currency zero{};
    const rtl::Currency comEfetivo =
        efetivoValor > zero ? base - R(efetivoValor) : base - R(base * efetivoPercentual / 100);
    if (meiaTarifa) return R(comEfetivo / 2);
    if (autorizado > zero) return comEfetivo - autorizado;
    return comEfetivo - R(comEfetivo * limitePercentual / 100);
}

// The lowest fare the ticket may be moved at: the new leg's fare less its discounts in force.
void VerificarPisoTarifario(TMovimentacao& e, const TPedido& p, const TMSGPA50& m)
{
    const rtl::TDateTime referencia =
        e.DataViagem != rtl::TDateTime{} && e.Vendas.VendaPorDataViagemVigencia(e.DataViagem) ? e.DataViagem
                                                                                             : e.DataVenda;
    const std::int32_t tipoVeiculo = e.Vendas.SMEvento().TipoVeiculo_Id(p.Categoria_Codigo);
    auto pedido = std::make_shared<TTarifaClass>();
    pedido->FLinha = p.Linha_Codigo;
    pedido->FOrigem = p.Origem_Codigo;
    pedido->FDestino = p.Destino_Codigo;
    pedido->FEmbarque = p.Embarque_Codigo;
    pedido->FDesembarque = p.Desembarque_Codigo;
    pedido->FCategoria = p.Categoria_Codigo;
    pedido->FTipoVeiculo = tipoVeiculo;
    pedido->FDataOperacao = referencia;
    pedido->FBuscarLinhaEstadual = true;
    rpc::Out<std::shared_ptr<TTarifaClass>> resposta;
    const bool achou = e.Vendas.SMTarifa().BuscarTarifa(pedido, resposta);
    const std::shared_ptr<TTarifaClass> tarifa = *resposta ? *resposta : pedido;
    if (!achou) GerarErro(tarifa->FMsgErro);
    const rtl::Currency base = tarifa->FTarifa - tarifa->FDescontoRecurso;

    auto busca = std::make_shared<TDescontoBusca>();
    busca->Tipos = "dtEfetivo,dtLimite";
    busca->DataViagem = e.DataViagem;
    busca->DataVenda = referencia;
    busca->Linha_Codigo = p.Linha_Codigo;
    busca->DataSaida = p.DataHoraSaida;
    busca->HoraSaida = p.DataHoraSaida;
    busca->Horario_Sentido = p.Sentido;
    busca->Origem_Codigo = p.Origem_Codigo;
    busca->Destino_Codigo = p.Destino_Codigo;
    busca->Embarque_Codigo = p.Embarque_Codigo;
    busca->Desembarque_Codigo = p.Desembarque_Codigo;
    busca->Agencia_Codigo = m.CodAgExt;
    busca->Funcionario_Id = e.Sessao->Funcionario_Id;
    busca->TipoVeiculo_Id = tipoVeiculo;
    busca->Poltrona = p.Poltrona;
    busca->Tarifa = base;
    busca->Bilhete = std::make_shared<TZuDescontoBilhete>();
    busca->Bilhete->SetEmpresa(p.Bilhete_Empresa);
    busca->Bilhete->SetModelo(p.Bilhete_Modelo);
    busca->Bilhete->SetSerie(p.Bilhete_Serie);
    busca->Bilhete->SetNumero(p.Bilhete_Numero);
    e.Vendas.SMDesconto().Buscar(busca);

    const rtl::Currency zero{};
    const rtl::Currency piso = PisoTarifarioTransferencia(
        base, busca->Efetivo ? busca->Efetivo->ValorTarifa() : zero, busca->Efetivo ? busca->Efetivo->Percentagem() : zero,
        e.TipoBilheteParcial, busca->Autorizado, busca->Limite ? busca->Limite->Percentagem() : zero);
    const rtl::Currency pago = m.Tarifa - e.Vendas.TotalDescontoAplicadoPassagem(p.Bilhete_Empresa, p.Bilhete_Modelo,
                                                                                 p.Bilhete_Serie, p.NumeroPadrao());
    if (piso > pago)
        GerarErro(ComNumero("A tarifa da passagem %d está menor que o mínimo permitido para este horário.",
                            p.Bilhete_Numero));
}

// The new trip data on the record and in the table; the passenger's only when comPassageiro.
void Mover(TMovimentacao& e, const TPedido& p, TMSGPA50& m, bool comPassageiro, THistoricoPassagem& nota)
{
    m.Empresa = p.Empresa_Codigo;
    m.CodLin = p.Linha_Codigo;
    m.Linha = p.Linha_Codigo;
    m.Sentido = p.SentidoCodigo();
    m.Categ = p.Categoria_Codigo;
    m.Saida = rtl::DateOf(p.DataHoraSaida);
    m.HorInic = rtl::TimeOf(p.DataHoraSaida);
    m.Viagem = rtl::DateOf(p.DataHoraViagem);
    m.HorPart = rtl::TimeOf(p.DataHoraViagem);
    m.CodOrig = p.Origem_Codigo;
    m.CodDes = p.Destino_Codigo;
    m.CodEmb = p.Embarque_Codigo;
    m.Desemb = p.Desembarque_Codigo;
    m.Poltrona = p.PoltronaTexto();
    m.OpConfir = e.Sessao->Funcionario_CodigoSAT;
    // An open-date seat keeps no seat and no line, as the ticket writer does.
    if (m.Poltrona == "00") {
        m.Poltrona.clear();
        m.Linha.clear();
    }
    const auto texto = [](const std::string& v) { return v.empty() ? rtl::Variant() : rtl::Variant(v); };
    db::TParamValues valores = {
        {"Id", m.Id},
        {"Empresa", m.Empresa},
        {"Linha", texto(m.CodLin)},
        {"Sentido", m.Sentido},
        {"Categ", m.Categ},
        {"Saida", rtl::FormatDateTime("yyyy-mm-dd", m.Saida)},
        {"HorInic", rtl::FormatDateTime("hh:nn:ss", m.HorInic)},
        {"Viagem", rtl::FormatDateTime("yyyy-mm-dd", m.Viagem)},
        {"HorPart", rtl::FormatDateTime("hh:nn:ss", m.HorPart)},
        {"CodOrig", m.CodOrig},
        {"CodDes", m.CodDes},
        {"CodEmb", m.CodEmb},
        {"Desemb", m.Desemb},
        {"Poltrona", texto(m.Poltrona)},
        {"OperConf", m.OpConfir},
    };
    if (comPassageiro) {
        m.NomePass = p.Passageiro_Nome;
        m.NumDoc = p.Passageiro_Identidade;
        m.OrgExp = p.Passageiro_OrgaoExpedidor;
        m.Fone = p.Passageiro_Telefone;
        valores.push_back({"NomePass", m.NomePass});
        valores.push_back({"NumDoc", m.NumDoc});
        valores.push_back({"OrgExp", m.OrgExp});
        valores.push_back({"Fone", m.Fone});
    }
    vendas::Executar(e.Conexao, comPassageiro ? kSqlMoverComPassageiro : kSqlMoverSemPassageiro, valores);
    nota.Passagem_Id = m.Id;
    RegistrarHistoricoPassagem(e.Conexao, nota);
}

void LiberarSemaforo(TMovimentacao& e, const TPedido& p)
{
    vendas::Executar(e.Conexao, kSqlLiberarSemaforo, {{"Id", p.Semaforo_Id}});
}

// The linked ticket goes to the same trip and seat with the same note; it keeps its passenger.
void MoverVinculada(TMovimentacao& e, const TPedido& p, const TMSGPA50& m, THistoricoPassagem& nota)
{
    if (m.PassagemVinculada_Id <= 0) return;
    db::Query q;
    q.SetConnection(e.Conexao);
    q.SetSQL(kSqlIdentidadeVinculada);
    q.ParamByName("Id").SetAsInteger(m.PassagemVinculada_Id);
    q.Open();
    if (q.IsEmpty()) return;
    const std::string codigo = q.FieldByName("Codigo").AsString();
    const std::string modelo = q.FieldByName("Modelo").AsString();
    const std::string serie = q.FieldByName("Serie").AsString();
    const std::string bilhete = q.FieldByName("Bilhete").AsString();
    auto vinculada = CarregarTravada(e, codigo, modelo, serie, bilhete, {codigo, modelo, serie, bilhete});
    Mover(e, p, *vinculada, false, nota);
}

THistoricoPassagem Nota(const TMovimentacao& e, const std::string& texto)
{
    const TSessao& s = *e.Sessao;
    return THistoricoPassagem(0, e.Operacao == TOperacao::Transferencia ? "Transferência" : "Remarcação de passagem",
                              s.Seccionamento_Codigo, s.Seccionamento_Nome, s.Funcionario_CodigoSAT, s.Usuario_Login,
                              s.Funcionario_NomeUsual, e.Autorizacao, texto);
}

std::vector<std::string> Identidade(const TPedido& p)
{
    return {p.Bilhete_Empresa, p.Bilhete_Modelo, p.Bilhete_Serie, std::to_string(p.Bilhete_Numero)};
}

void Transferir(TMovimentacao& e, const TPedido& p)
{
    VerificarHorario(e, p, false);
    auto m = CarregarTravada(e, p.Bilhete_Empresa, p.Bilhete_Modelo, p.Bilhete_Serie, p.NumeroPadrao(), Identidade(p));
    VerificarPoltrona(e, p, *m);
    if (vendas::Existe(e.Conexao, kSqlSeguroViagem, {{"Id", m->Id}}))
        GerarErro("Não é possível transferir a passagem!\r\nExiste um seguro viagem configurado para a passagem, use "
                  "a devolução ou substituição de passagem.");
    const TViagemAnterior anterior = ViagemAnterior(*m);
    if (PisoTarifarioAplica(e, p, *m)) VerificarPisoTarifario(e, p, *m);
    THistoricoPassagem nota = Nota(e, TextoDePara(e.Vendas, anterior, p));
    Mover(e, p, *m, true, nota);
    LiberarSemaforo(e, p);
    if (rtl::SameText(rtl::LeftStr(rtl::Trim(m->Modelo), 3), "BPE"))
        host::EnviarEventoAlterarPoltronaBPe(e.Sessao, m->Id, p.Poltrona);
    MoverVinculada(e, p, *m, nota);
}

void Remarcar(TMovimentacao& e, const TPedido& p)
{
    VerificarHorario(e, p, true);
    auto m = CarregarTravada(e, p.Empresa_Codigo, p.Bilhete_Modelo, p.Bilhete_Serie, p.NumeroPadrao(), Identidade(p));
    // The seat check of the transfer: the lock the call names may be stale or another seat's. An
    // open-date move holds no seat.
    if (p.Poltrona > 0) VerificarPoltrona(e, p, *m);
    const TViagemAnterior anterior = ViagemAnterior(*m);
    LiberarSemaforo(e, p);
    if (m->TipoBilh == "13")
        GerarErro(ComNumero("A passagem %d não pode ser confirmada porque é de excesso de bagagem.", p.Bilhete_Numero));
    THistoricoPassagem nota = Nota(e, TextoDePara(e.Vendas, anterior, p));
    Mover(e, p, *m, true, nota);
    MoverVinculada(e, p, *m, nota);
}

// The packet's rows in order in one transaction; any failure rolls them all back and is raised as
// prefixo + the message, a blank and the error's class (the stack goes to the debug log only).
void Movimentar(TMovimentacao& e, const rtl::Variant& Passagem, const std::string& prefixo)
{
    rtl::ExceptionTraceScope rastro;
    bool emTransacao = false;
    try {
        if (!e.Sessao) GerarErro("Sessão não informada.");
        TZuClientDataSet pacote;
        if (!Passagem.IsNull() && !Passagem.IsEmpty()) pacote.SetData(Passagem.AsBytes());
        // Read committed: each locked ticket is read as its last holder committed it.
        e.Conexao->StartTransaction(true);
        emTransacao = true;
        if (pacote.Active())
            for (pacote.First(); !pacote.Eof(); pacote.Next()) {
                const TPedido p = LerPedido(pacote);
                if (e.Operacao == TOperacao::Transferencia)
                    Transferir(e, p);
                else
                    Remarcar(e, p);
            }
        e.Conexao->Commit();
    } catch (const std::exception& x) {
        if (emTransacao) e.Conexao->Rollback();
        const std::string texto = prefixo + x.what() + " " + rtl::ExceptionClassName(x);
        std::string pilha;
        if (const auto* nosso = dynamic_cast<const rtl::Exception*>(&x)) pilha = nosso->StackTrace().ToString();
        KorvaneServidor->InserirLog(texto + (pilha.empty() ? "" : " ") + pilha);
        e.Travas.clear();
        throw rtl::Exception(texto);
    }
    e.Travas.clear();
}

}  // namespace

void TSMVendas::ConfirmarOperacaoTransferirPassagem(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& Sessao,
                                                    bool actMarcarPassagemTarifaMaior, bool TipoBilheteParcial,
                                                    rtl::TDateTime DataViagem, rtl::TDateTime DataVenda,
                                                    const std::string& Autorizacao)
{
    TMovimentacao e{*this,       Sessao,   KorvaneServidor->ConexaoMysqlGravacao(), TOperacao::Transferencia,
                    actMarcarPassagemTarifaMaior, TipoBilheteParcial, DataViagem, DataVenda, Autorizacao, {}};
    Movimentar(e, Passagem, "3488 ConfirmarOperacaoTransferirPassagem - ");
}

void TSMVendas::ConfirmarOperacaoRemarcarPassagem(const rtl::Variant& Passagem, const std::shared_ptr<TSessao>& Sessao,
                                                  bool /*actMarcarPassagemTarifaMaior*/,
                                                  bool /*TipoBilheteIdosoParcial*/, rtl::TDateTime /*DataViagem*/,
                                                  rtl::TDateTime /*DataVenda*/, const std::string& Autorizacao)
{
    TMovimentacao e{*this, Sessao, KorvaneServidor->ConexaoMysqlGravacao(), TOperacao::Remarcacao, false, false,
                    rtl::TDateTime{}, rtl::TDateTime{}, Autorizacao, {}};
    Movimentar(e, Passagem, "");
}
