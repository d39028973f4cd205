// TSMVendas: the checks the point of sale asks before it marks a seat for a ticket of a special kind,
// in two generations. Both only read: no transaction, no write, no seat lock (the lock is the seat
// map's); each check runs one short query on a query of its own, the settings on the session's own
// connection.
//
// Hard refusals raise and reach the client unchanged; soft verdicts leave their text in fMsg, a later
// verdict of the quota road replacing an earlier one; the result is true when fMsg is empty or
// "MelhorIdade".
//
// Beyond the verdicts of the first design, two mends: the out-of-deadline test of the quota road
// applies to military markings only (a child marking has no deadline), and a free-pass marking that
// names no other kind still has its stops checked against the pass.
#include "common/ZuDialogs.h"
#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Horario.h"
#include "host/uParametro.h"
#include "host/uPasse.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- Texts -----------------------------------------------------------------------------------------

const char* const kMelhorIdade = "MelhorIdade";
const char* const kJovemParcial = "TipoBilheteJovemParcial";
const char* const kEstudanteParcial = "PodeMarcarEstudanteParcial";
const char* const kPermissaoForaPrazo = "actMarcarPassagemMilitarForaPrazo";

const char* const kEsgotadas = "Já foram marcadas todas poltronas especiais disponíveis para este horário.";      // M1
const char* const kCompartilhadas = "Já foram marcadas todas poltronas \"compartilhadas\" para este horário.";   // M2
const char* const kSemPoltronasEspeciais = "Não existem poltronas especiais disponíveis para este horário.";     // M3
const char* const kNenhumaEspecial = "Não existe poltrona especial para marcação disponível";
const char* const kCategoriaNaoPermitida = "Categoria não permitida para este tipo de operação ";
const char* const kEstadoNaoLiberado = "Estado não liberado para este tipo de atendimento!";
const char* const kEstudanteFederal = "Não é permitido marcar estudante parcial ( 50% ) em trecho federal!";

// M4
std::string UFNaoPermitida(const std::string& uf)
{
    return rtl::Format("%s não é uma UF permitida para este tipo de operação.", {uf});
}

// M5, with the deadline as date and time in the process-wide format.
std::string ForaDoPrazo(rtl::TDateTime limite)
{
    return "Passagem gratuita!\r\rO atendimento a este tipo de passagem não está mais disponível.\r"
           "*** A disponibilidade para este horário era até " +
           rtl::DateTimeToStr(limite) + ".";
}

// M6, with the allowed delay in whole hours.
std::string AtrasoExcedido(std::int32_t minutos)
{
    return "O Prazo para marcação de passagem com atraso\r\npassou do limite máximo de " + rtl::IntToStr(minutos / 60) +
           " horas";
}

// ---- Text tests ------------------------------------------------------------------------------------

// Occurs as a substring, case-sensitive; an empty text occurs nowhere.
bool Contem(const std::string& texto, const std::string& parte) { return rtl::Pos(parte, texto) > 0; }

// Equals one item of the comma list (items trimmed), case-sensitive.
bool NaLista(const std::string& item, const std::string& lista)
{
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        std::size_t fim = lista.find(',', inicio);
        if (fim == std::string::npos) fim = lista.size();
        if (rtl::Trim(std::string_view(lista).substr(inicio, fim - inicio)) == item) return true;
        inicio = fim + 1;
    }
    return false;
}

std::string CodigoSentido(const std::string& sentido) { return rtl::SameText(sentido, "Ida") ? "1" : "2"; }

// ---- Queries ---------------------------------------------------------------------------------------

const char* const kSqlUFSeccionamento =
    "SELECT UF.Sigla FROM Seccionamento"
    " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " JOIN UF ON UF.Id = Localidade.UF_Id"
    " WHERE Seccionamento.Codigo = :Codigo LIMIT 1";

// The marking window of a sale rule.
const char* const kSqlRegraVenda =
    "SELECT ConfPasTempoMaxAtraso, ConfPasTempoMinAntecipado FROM VendaBilhete WHERE Id = :Id";

// The seats a sale rule offers on a trip: its newest row.
const char* const kSqlQuantidadeRegra =
    "SELECT Quantidade FROM ViagemPoltronaEspecial WHERE VendaBilhete_Id = :VendaBilhete_Id AND Viagem_Id = :Viagem_Id"
    " ORDER BY Id DESC LIMIT 1";

const char* const kSqlHorarioMelhorIdade =
    "SELECT Horario.Id FROM Horario JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " WHERE Linha.Codigo = :Linha_Codigo AND Horario.HoraSaida = :Horario AND Horario.VendaMelhorIdade = 1 LIMIT 1";

// The ticket type of a promotional action's sale rule; the first generation takes confirmed rules only.
const char* const kSqlTipoAcaoPromocional =
    "SELECT TipoBilhete.Codigo FROM VendaBilhete JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE VendaBilhete.Id = :VendaBilhete_Id";
const char* const kSomenteConfirmada = " AND VendaBilhete.Confirmado";

// The seated valid tickets of that type on the departure. A ticket counts once however many sale rules
// its type has.
const char* const kSqlQuantidadeAcaoPromocional =
    "SELECT Passagem.TipoBilh AS AcaoPromocional_Tipo, COUNT(DISTINCT Passagem.Id) AS AcaoPromocional_Qtd"
    " FROM MyOrb.MSGPA50 Passagem"
    " JOIN TipoBilhete ON TipoBilhete.Codigo = Passagem.TipoBilh"
    " JOIN VendaBilhete ON VendaBilhete.TipoBilhete_Id = TipoBilhete.Id";
const char* const kSqlQuantidadeAcaoPromocionalFiltro =
    " WHERE Passagem.CodLin = :CodLin AND Passagem.Sentido = :Sentido AND Passagem.Saida = :Saida"
    " AND Passagem.HorInic = :HorInic AND Passagem.SitBilh = 'N' AND Passagem.Viagem IS NOT NULL"
    " AND Passagem.Poltrona > 0 AND Passagem.TipoBilh = :TipoBilh"
    " GROUP BY Passagem.TipoBilh";

std::unique_ptr<db::Query> Abrir(db::Connection* conexao, const std::string& sql, const db::TParamValues& valores)
{
    return KorvaneServidor->GetDataSet(sql, conexao, valores);
}

db::Connection* Gravacao() { return KorvaneServidor->ConexaoMysqlGravacao(); }
db::Connection* Leitura() { return KorvaneServidor->ConexaoMysqlLeitura(); }

// ---- What both generations share -----------------------------------------------------------------

// One marking: the request (either generation: both carry the same schedule, stop, seat and session
// fields) and the modules it asks, created on first use.
template <class Pedido>
class Marcacao {
public:
    Marcacao(TSMVendas& vendas, Pedido& pedido) : vendas_(vendas), p_(pedido), h_(*pedido.DadosHorario) {}

    TSMEvento& Evento()
    {
        if (!evento_) evento_ = std::make_unique<TSMEvento>();
        return *evento_;
    }

    // The state of a stop (read connection); empty when it has none.
    std::string UF(const std::string& codigo)
    {
        auto q = Abrir(Leitura(), kSqlUFSeccionamento, {{"Codigo", codigo}});
        return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
    }

    rtl::TDateTime AgoraEm(const std::string& codigo) { return Evento().Seccionamento_DataHora(codigo); }
    const std::string& Agencia() const { return p_.Sessao->Seccionamento_Codigo; }

    // The allowed delay after the trip has passed at the passenger's boarding stop.
    bool AtrasoPassou(std::int32_t minutos)
    {
        return rtl::IncMinute(h_.DataHoraViagem, minutos) < AgoraEm(p_.Embarque_Codigo);
    }

    // The line's resource for the leg, when it has one, moves the ends of the request.
    void VerificarRecurso()
    {
        TZuHorarioVerifica verifica;
        verifica.Connection = Gravacao();
        verifica.VerificarRecurso_NEW(p_.Origem_Codigo, p_.Destino_Codigo, p_.Embarque_Codigo, p_.Desembarque_Codigo,
                                      h_.Linha_Codigo, h_.Sentido);
    }

    // A special seat of kind `tipo` is still free against quantity `qtd`.
    bool Especial(const char* tipo, std::int32_t qtd)
    {
        return vendas_.VerificarPoltronaEspecial(h_.Linha_Codigo, CodigoSentido(h_.Sentido), tipo, p_.Embarque_Codigo,
                                                 p_.Desembarque_Codigo, h_.DataHoraSaida, h_.DataHoraSaida, qtd);
    }

    // Asked of the user logged in on this session, not of the user the request names.
    bool PodeMarcarForaDoPrazo()
    {
        return vendas_.VerificarPermissao(kPermissaoForaPrazo, host::UsuarioLogado());
    }

    // Raises when the free pass does not cover the boarding or the alighting stop.
    void VerificarTrechosPasse()
    {
        host::VerificarTrechosPasse(p_.DadosPasseLivre->Id, p_.Embarque_Codigo, "Embarque");
        host::VerificarTrechosPasse(p_.DadosPasseLivre->Id, p_.Desembarque_Codigo, "Desembarque");
    }

    // While designated seats of the kind are free and the marking does not take all of them, the seat
    // must be one of them.
    void VerificarPoltronaIdentificada(std::int32_t qtdIdentDisp, const std::string& lista)
    {
        const std::string poltrona = StrZero(rtl::IntToStr(p_.PoltronaSelecionada), 2);
        if (qtdIdentDisp > 0 && qtdIdentDisp != p_.QuantidadePoltronaMarcadaNova && !Contem(lista, poltrona))
            GerarErroFmt("A poltrona %d não está disponível para esta operação.\r"
                         "Marque primeiramente todas as poltronas obrigatórias.",
                         {p_.PoltronaSelecionada});
    }

    // The promotional action's own seats, when it has more of them than the marking takes and some are
    // still free.
    void VerificarPoltronaIdentificadaPromocional(const std::string& tipoBilhete)
    {
        const std::string lista = KorvaneServidor->ListaPoltronaEspecial_AcaoPromocional(
            h_.Viagem_Id, Agencia(), tipoBilhete, h_.DataHoraViagem, false);
        const std::int32_t qtd =
            lista.size() < 2 ? 0 : static_cast<std::int32_t>(std::count(lista.begin(), lista.end(), ',')) + 1;
        if (qtd > p_.QuantidadePoltronaMarcadaNova && p_.QuantidadePoltronaAcaoPromoIdentDisp >= 1) {
            const std::string linhas = KorvaneServidor->ListaPoltronaEspecial_AcaoPromocional(
                h_.Viagem_Id, Agencia(), tipoBilhete, h_.DataHoraViagem, true);
            if (!Contem(linhas, StrZero(rtl::IntToStr(p_.PoltronaSelecionada), 2)))
                GerarErroFmt("A poltrona %d não está disponível para esta operação.", {p_.PoltronaSelecionada});
        }
    }

    // The promotional tickets already sold on the departure: raises M1 when the marking would pass the
    // quota (the first generation: beyond it; the second: reaching it). Answers the ticket type.
    std::string VerificarQuantidadeAcaoPromocional(std::int32_t quota, bool todasAsRegras)
    {
        auto tipo = Abrir(Gravacao(), std::string(kSqlTipoAcaoPromocional) + (todasAsRegras ? "" : kSomenteConfirmada),
                          {{"VendaBilhete_Id", p_.VendaBilhete_Id}});
        const std::string codigo = tipo->IsEmpty() ? std::string() : tipo->Fields(0).AsString();
        auto q = Abrir(Gravacao(),
                       std::string(kSqlQuantidadeAcaoPromocional) + (todasAsRegras ? "" : kSomenteConfirmada) +
                           kSqlQuantidadeAcaoPromocionalFiltro,
                       {{"CodLin", h_.Linha_Codigo},
                        {"Sentido", h_.Sentido == "Ida" ? "1" : "2"},
                        {"Saida", rtl::FormatDateTime("yyyy-mm-dd", h_.DataHoraSaida)},
                        {"HorInic", rtl::FormatDateTime("hh:nn:ss", h_.DataHoraSaida)},
                        {"TipoBilh", codigo}});
        for (q->First(); !q->Eof(); q->Next()) {
            const std::int32_t total = q->FieldByName("AcaoPromocional_Qtd").AsInteger() + p_.QuantidadePoltronaMarcadaNova;
            if (todasAsRegras ? total >= quota : total > quota) GerarErro(kEsgotadas);
        }
        return codigo;
    }

    // The military quota and advance of the selling agency's state; AM also marks the shared seats.
    void CotaMilitar(std::int32_t& qtd, std::int32_t& antecedencia, bool& am)
    {
        const std::string uf = Evento().Seccionamento_UF(Agencia());
        qtd = 0;
        antecedencia = 0;
        if (uf == "RO") {
            qtd = parametros_.AsInteger("QtdPoltronaEspecialMilitar_RO");
            antecedencia = parametros_.AsInteger("MinAntConfPasMilitar_RO");
        } else if (uf == "AM") {
            am = true;
            qtd = parametros_.AsInteger("QtdPoltronaEspecialMilitar_AM");
            antecedencia = parametros_.AsInteger("MinAntConfPasMilitar_AM");
        }
    }

    // M5 unless the user may mark after the deadline.
    void PrazoMilitar(std::string& msg, std::int32_t antecedencia)
    {
        const rtl::TDateTime limite = rtl::IncMinute(h_.DataHoraViagem, -antecedencia);
        if (!PodeMarcarForaDoPrazo() && AgoraEm(Agencia()) > limite) msg = ForaDoPrazo(limite);
    }

    // The partial senior rule of a leg inside Rondônia: not before the set advance of the trip's start.
    void AntecedenciaIdosoParcialRondonia(std::string& msg)
    {
        if (!Evento().VerificaTrechoEstadual(p_.Embarque_Codigo, p_.Desembarque_Codigo) ||
            !rtl::SameText(Evento().SeccionamentoUF(p_.Embarque_Codigo), "RO"))
            return;
        const rtl::TDateTime inicio =
            rtl::IncMinute(h_.DataHoraInicial, -parametros_.AsInteger("MinAntConfPasIdosoParcialEmRondonia"));
        if (AgoraEm(p_.Embarque_Codigo) < inicio)
            msg = "Esta passagem só poderá ser confirmada 1 horas antes do início do embarque.\r\r"
                  "Marcação liberada a partir de " +
                  rtl::DateTimeToStr(inicio) + ".";
    }

    // M3 when the trip has no seat of the kind: the method then ends at once.
    static bool SemCota(std::string& msg, std::int32_t quota)
    {
        if (quota > 0) return false;
        msg = kSemPoltronasEspeciais;
        return true;
    }

    void PasseDeficiente(std::string& msg, std::int32_t quota)
    {
        if (!Especial("Deficiente", quota)) msg = kEsgotadas;
        VerificarPoltronaIdentificada(p_.QuantidadePoltronaDeficienteIdentDisp, p_.PoltronaEspecialDeficienteIdent);
        VerificarTrechosPasse();
    }

    // False when the method ends at once (no promotional seat).
    bool AcaoPromocional(std::string& msg, std::int32_t quota, bool todasAsRegras)
    {
        if (SemCota(msg, quota)) return false;
        VerificarPoltronaIdentificadaPromocional(VerificarQuantidadeAcaoPromocional(quota, todasAsRegras));
        return true;
    }

    // The quota of a kind times the simultaneous-operation multiplier; 0 without a multiplier.
    static std::int32_t Multiplicada(std::int32_t quota, std::int32_t multiplicador)
    {
        return multiplicador > 0 ? quota * multiplicador : 0;
    }

    std::int32_t CotaAcaoPromocional()
    {
        return KorvaneServidor->QtdPoltronaEspecial_AcaoPromocional(h_.Viagem_Id, Agencia(), p_.VendaBilhete_Id,
                                                                     h_.DataHoraViagem);
    }

    TSMVendas& vendas_;
    Pedido& p_;
    TDadosConsultaHorario_V2& h_;
    // The settings, read on the session's write connection: a marking reads several, and sessions
    // marking at once would otherwise queue behind the shared local connection's lock.
    TParametro parametros_{Gravacao()};

private:
    std::unique_ptr<TSMEvento> evento_;
};

// The request read from its JSON value, its nested objects present (an absent one reads as empty).
template <class Pedido>
std::shared_ptr<Pedido> LerPedido(const boost::json::value& valor)
{
    auto p = TZuBaseObject::JSONParaObjeto<Pedido>(valor);
    if (!p) GerarErroParametroNaoInformado("FHorarioMarcarPoltrona");
    if (!p->DadosHorario) p->DadosHorario = std::make_shared<TDadosConsultaHorario_V2>();
    if (!p->DadosPasseLivre) p->DadosPasseLivre = std::make_shared<TPasseLivre>();
    if (!p->Sessao) p->Sessao = std::make_shared<TSessao>();
    return p;
}

bool Aceita(const std::string& msg) { return msg.empty() || msg == kMelhorIdade; }

// ---- HorarioMarcarPoltronaFast ------------------------------------------------------------------------

class MarcacaoFast : public Marcacao<THorarioMarcarPoltronaFast> {
public:
    MarcacaoFast(TSMVendas& vendas, THorarioMarcarPoltronaFast& pedido)
        : Marcacao(vendas, pedido), t_(*pedido.TiposDeBilhetes)
    {
    }

    bool Executar(std::string& msg)
    {
        VerificarBloqueioInternacional();
        if ((t_.EstudanteParcial || t_.Estudante) && !parametros_.AsBoolean("HabilitarAtendimentoDeEstudante"))
            GerarErro("Atendimento de \"Estudante\" não autorizado!");
        if (t_.EstudanteParcial || t_.Crianca || t_.PasseDeficienteParcial) RegrasDeEstado();
        VerificarRecurso();
        if (t_.Militar && p_.TipoBilheteVendaBilhete_Id > 0) {
            RegraDeVenda();
            return true;
        }
        return CaminhoDasCotas(msg);
    }

private:
    void VerificarBloqueioInternacional()
    {
        const std::string linhas = parametros_.AsString("BloqueioInternacionalPorLinha");
        if (Contem(linhas, h_.Linha_Codigo) && Contem(linhas, h_.Sentido) &&
            parametros_.AsBoolean("BloqueioInternacionalPorAgencia", Agencia()))
            GerarErro("Agência com restrição para venda nesta linha e sentido!");
    }

    // Partial disabled passes, partial students and children: a leg inside the agency's state, a state
    // that serves the kind, and seats for it.
    void RegrasDeEstado()
    {
        const std::string ufOrigem = UF(p_.Origem_Codigo);
        const std::string ufDestino = UF(p_.Destino_Codigo);
        const std::string ufAgencia = UF(Agencia());
        if (ufOrigem != ufAgencia) GerarErro(UFNaoPermitida(ufOrigem));
        if (ufDestino != ufAgencia) GerarErro(UFNaoPermitida(ufDestino));
        am_ = rtl::SameText(Evento().SeccionamentoUF(p_.Embarque_Codigo), "AM");
        if (t_.PasseDeficienteParcial) {
            if (!NaLista(ufAgencia, parametros_.AsString("UFPermissaoAtendimentoDeficienteParcial")))
                GerarErro(kEstadoNaoLiberado);
            if (ufOrigem != ufDestino) GerarErro("Não é permitido marcar passe parcial ( 50% ) em trecho federal!");
            if (h_.PoltronaEspecialDeficiente == 0)
                GerarErro("Atendimento passe parcial não disponível!\r"
                          "Não existem poltronas especiais (Passe deficiente) disponíveis para essa viagem.");
        } else if (t_.Estudante) {
            if (!NaLista(ufAgencia, parametros_.AsString("UFPermissaoAtendimentoEstudanteParcial")))
                GerarErro(kEstadoNaoLiberado);
            if (ufOrigem != ufDestino) GerarErro(kEstudanteFederal);
            if (h_.PoltronaEspecialJovem == 0)
                GerarErro("Atendimento estudante parcial não disponível!\r"
                          "Não existem poltronas especiais (Jovem) disponíveis para essa viagem.");
        } else if (t_.Crianca) {
            if (!NaLista(ufAgencia, parametros_.AsString("UFPermissaoAtendimentoCrianca10Anos")))
                GerarErro(kEstadoNaoLiberado);
            if (ufOrigem != ufDestino) GerarErro(kEstudanteFederal);
            const std::string categoria = rtl::UpperCase(h_.Categoria);
            if (categoria != "01" && categoria != "02" && categoria != "06") GerarErro(kCategoriaNaoPermitida);
            am_ = true;
        }
    }

    // A military ticket sold under a sale rule: every refusal raises.
    void RegraDeVenda()
    {
        std::int32_t atraso = 0;
        std::int32_t antecedencia = 0;
        auto regra = Abrir(Gravacao(), kSqlRegraVenda, {{"Id", p_.TipoBilheteVendaBilhete_Id}});
        if (!regra->IsEmpty()) {
            atraso = regra->FieldByName("ConfPasTempoMaxAtraso").AsInteger();
            antecedencia = regra->FieldByName("ConfPasTempoMinAntecipado").AsInteger();
        }
        if (AtrasoPassou(atraso)) GerarErro(AtrasoExcedido(atraso));

        auto oferta = Abrir(Gravacao(), kSqlQuantidadeRegra,
                            {{"VendaBilhete_Id", p_.TipoBilheteVendaBilhete_Id}, {"Viagem_Id", h_.Viagem_Id}});
        const std::int32_t ofertada = oferta->IsEmpty() ? 0 : oferta->Fields(0).AsInteger();
        if (p_.QuantidadePoltronaMarcadaNova > ofertada) GerarErro("Não existem poltronas disponíveis para este tipo de venda!");
        if (!vendas_.VerificaPoltronaEspecialPorTipoBilhete(h_.Linha_Codigo, h_.Sentido, p_.TipoBilheteCodigo,
                                                            p_.Embarque_Codigo, p_.Desembarque_Codigo, h_.DataHoraSaida,
                                                            h_.DataHoraSaida, ofertada))
            GerarErro(kEsgotadas);

        std::vector<std::string> categorias;
        for (std::size_t inicio = 0; !p_.TipoBilheteCategorias.empty() && inicio <= p_.TipoBilheteCategorias.size();) {
            std::size_t fim = p_.TipoBilheteCategorias.find(',', inicio);
            if (fim == std::string::npos) fim = p_.TipoBilheteCategorias.size();
            categorias.push_back(p_.TipoBilheteCategorias.substr(inicio, fim - inicio));
            inicio = fim + 1;
        }
        if (!categorias.empty() && std::none_of(categorias.begin(), categorias.end(), [&](const std::string& c) {
                return rtl::SameText(c, h_.Categoria);
            }))
            GerarErro(kCategoriaNaoPermitida);

        if (!p_.TipoBilheteUF.empty()) {
            const std::string ufAgencia = UF(Agencia());
            if (ufAgencia != p_.TipoBilheteUF) GerarErro(UFNaoPermitida(ufAgencia));
            if (!NaLista(ufAgencia, parametros_.AsString("UFPermissaoAtendimentoMilitar"))) GerarErro(kEstadoNaoLiberado);
        }

        if (!rtl::SameText(p_.TipoBilheteTipoTrecho, "Ambos")) {
            const std::string ufOrigem = UF(p_.Origem_Codigo);
            const std::string ufDestino = UF(p_.Destino_Codigo);
            const std::string ufAgencia = UF(Agencia());
            if (rtl::SameText(p_.TipoBilheteTipoTrecho, "Estadual")) {
                if (ufOrigem != ufDestino) GerarErro("Tipo de trecho federal não permitido para essa operação.");
                if (ufOrigem != ufAgencia) GerarErro(UFNaoPermitida(ufOrigem));
                if (ufDestino != ufAgencia) GerarErro(UFNaoPermitida(ufDestino));
            } else if (rtl::SameText(p_.TipoBilheteTipoTrecho, "Federal")) {
                if (ufOrigem == ufDestino) GerarErro("Tipo de trecho estadual não permitido para essa operação.");
            }
        }

        const rtl::TDateTime limite = rtl::IncMinute(h_.DataHoraViagem, -antecedencia);
        if (!PodeMarcarForaDoPrazo() && AgoraEm(Agencia()) > limite) GerarErro(ForaDoPrazo(limite));
    }

    bool CaminhoDasCotas(std::string& msg)
    {
        const std::int32_t maxAtraso = parametros_.AsInteger("MaxAtrasoConfirmarPassagem");
        if (AtrasoPassou(maxAtraso)) msg = AtrasoExcedido(maxAtraso);

        const std::int32_t mult = p_.MultiplicadorBeneficioOperacaoSimultanea;
        const std::int32_t idoso = Multiplicada(h_.PoltronaEspecialIdoso, mult);
        const std::int32_t idosoParcial = Multiplicada(h_.PoltronaEspecialIdosoParcial, mult);
        const std::int32_t jovem = Multiplicada(h_.PoltronaEspecialJovem, mult);
        const std::int32_t deficiente = Multiplicada(h_.PoltronaEspecialDeficiente, mult);
        // The promotional quota is looked up only where it decides something.
        std::optional<std::int32_t> cotaPromocional;
        auto promocional = [&] {
            if (!cotaPromocional) cotaPromocional = Multiplicada(CotaAcaoPromocional(), mult);
            return *cotaPromocional;
        };
        const std::int32_t nova = p_.QuantidadePoltronaMarcadaNova;

        if (t_.IdosoParcial) {
            if (nova > idosoParcial) msg = "Não existe poltrona disponível para venda de idoso parcial";
            if (!Especial("Idoso parcial", idosoParcial)) msg = kEsgotadas;
            if (Contem(parametros_.AsString("CategoriaNaoMarcaIdosoParcial"), h_.Categoria))
                msg = rtl::Format("Categoria %s não permitida para venda idoso parcial.", {h_.Categoria});
            if (msg.empty()) AntecedenciaIdosoParcialRondonia(msg);
        } else if (p_.MelhorIdade) {
            if (!Contem(parametros_.AsString("CategoriaVendaMelhorIdade"), h_.Categoria)) {
                msg = std::string(kCategoriaNaoPermitida) + " \"Melhor Idade\"";
            } else if (vendas_.VerificarHorarioMelhorIdade(h_.Linha_Codigo, p_.Sessao->Seccionamento_Id,
                                                           rtl::TimeOf(h_.DataHoraSaida), h_.DataHoraInicial, msg)) {
                msg = kMelhorIdade;
            } else {
                msg += "Não existe poltrona disponível para venda melhor idade";
            }
        }
        if (!Aceita(msg)) return false;

        const bool especial = (t_.IdosoParcial && msg != kMelhorIdade) || t_.IdosoGratuito || t_.JovemParcial ||
                              t_.Jovem || t_.PasseDeficiente || t_.Crianca || t_.EstudanteParcial || t_.Estudante ||
                              t_.PasseDeficienteParcial || t_.Militar || t_.AcaoPromocional;
        if (!especial) {
            // A free-pass marking of no other kind still has its stops checked.
            if (t_.PasseLivre) VerificarTrechosPasse();
            return Aceita(msg);
        }
        if (idoso <= 0 && idosoParcial <= 0 && jovem <= 0 && deficiente <= 0 && !t_.Militar && promocional() <= 0) {
            msg = kNenhumaEspecial;
            return false;
        }

        if (t_.Militar || t_.Crianca) {
            std::int32_t qtd = 0;
            std::int32_t antecedencia = 0;
            CotaMilitar(qtd, antecedencia, am_);
            if (nova > qtd) msg = "Não existe poltrona disponível para venda de militar";
            if (t_.Crianca && !Especial("Criança até 10 anos", 0)) msg = kCompartilhadas;
            if (t_.Militar) {
                if (am_) {
                    if (!Especial("Militar AM", qtd)) msg = kCompartilhadas;
                } else if (!Especial("Militar", qtd)) {
                    msg = kEsgotadas;
                }
                // A child marking has no deadline: the test is the military one's.
                PrazoMilitar(msg, antecedencia);
            }
        } else if (t_.IdosoGratuito) {
            if (SemCota(msg, idoso)) return false;
            if (nova > idoso) msg = kEsgotadas;
            if (!Especial("Idoso", idoso)) msg = kEsgotadas;
            VerificarPoltronaIdentificada(p_.QuantidadePoltronaIdosoIdentDisp, p_.PoltronaEspecialIdosoIdent);
        } else if (t_.PasseDeficiente) {
            PasseDeficiente(msg, deficiente);
        } else if (t_.PasseLivre) {
            VerificarTrechosPasse();
        } else if (t_.AcaoPromocional) {
            if (!AcaoPromocional(msg, promocional(), false)) return false;
        } else if (t_.Jovem || t_.Estudante || t_.JovemParcial) {
            if (!Jovens(msg, jovem, nova)) return false;
            VerificarPoltronaIdentificada(p_.QuantidadePoltronaJovemIdentDisp, p_.PoltronaEspecialJovemIdent);
        }
        return Aceita(msg);
    }

    // Youth, partial youth and students; false when the method ends at once.
    bool Jovens(std::string& msg, std::int32_t jovem, std::int32_t nova)
    {
        if (SemCota(msg, jovem)) return false;
        const std::int32_t maxParcial = (t_.JovemParcial || (t_.Estudante && !t_.Jovem && !am_))
                                            ? parametros_.AsInteger("MaxPasJovemParcial")
                                            : 0;
        if (t_.JovemParcial) {
            if (nova > 2) {
                msg = kEsgotadas;
                return false;
            }
            msg = Especial("Jovem e Estudante parcial", maxParcial) ? kJovemParcial : kEsgotadas;
        }
        if (t_.Jovem) {
            if (nova > jovem) {
                msg = kEsgotadas;
                return false;
            }
            if (!Especial("Jovem", jovem)) msg = kEsgotadas;
        } else if (t_.Estudante && !t_.JovemParcial) {
            if (nova > jovem) {
                msg = kEsgotadas;
                return false;
            }
            if (am_)
                msg = Especial("Estudante parcial AM", 0) ? kEstudanteParcial : kCompartilhadas;
            else
                msg = Especial("Jovem e Estudante parcial", maxParcial) ? kEstudanteParcial : kEsgotadas;
        }
        return true;
    }

    TTipoBilhete& t_;
    bool am_ = false; // the shared seats of Amazonas apply
};

// ---- HorarioMarcarPoltrona_V2 -------------------------------------------------------------------------

class MarcacaoV2 : public Marcacao<THorarioMarcarPoltrona_V2> {
public:
    using Marcacao::Marcacao;

    bool Executar(std::string& msg)
    {
        const std::int32_t maxAtraso = parametros_.AsInteger("MaxAtrasoConfirmarPassagem");
        if (AtrasoPassou(maxAtraso)) msg = AtrasoExcedido(maxAtraso);
        VerificarRecurso();

        const std::int32_t idoso = h_.PoltronaEspecialIdoso;
        const std::int32_t jovem = h_.PoltronaEspecialJovem;
        const std::int32_t deficiente = h_.PoltronaEspecialDeficiente;
        std::optional<std::int32_t> cotaPromocional;
        auto promocional = [&] {
            if (!cotaPromocional) cotaPromocional = CotaAcaoPromocional();
            return *cotaPromocional;
        };

        if (p_.MelhorIdade) {
            // On false the routine's own text (or none) stands.
            if (vendas_.VerificarHorarioMelhorIdade(h_.Linha_Codigo, p_.Sessao->Seccionamento_Id,
                                                    rtl::TimeOf(h_.DataHoraSaida), h_.DataHoraInicial, msg))
                msg = kMelhorIdade;
        }
        if (p_.IdosoParcial) {
            if (Contem(parametros_.AsString("CategoriaNaoMarcaIdosoParcial"), h_.Categoria))
                msg = "Não é possível confirmar passagem idoso em carro executivo";
            if (msg.empty() && !p_.eConexao) AntecedenciaIdosoParcialRondonia(msg);
        }

        if (idoso <= 0 && jovem <= 0 && deficiente <= 0 && !p_.Militar && promocional() <= 0) {
            if (p_.IdosoGratuito || p_.Jovem || p_.PasseDeficiente || p_.AcaoPromocional) msg = kSemPoltronasEspeciais;
            // A free-pass marking still has its stops checked.
            if (p_.PasseLivre && !p_.IdosoGratuito && !p_.PasseDeficiente) VerificarTrechosPasse();
            return Aceita(msg);
        }

        if (p_.Militar) {
            std::int32_t qtd = 0;
            std::int32_t antecedencia = 0;
            bool am = false;
            CotaMilitar(qtd, antecedencia, am);
            if (!Especial("Militar", qtd)) msg = kEsgotadas;
            PrazoMilitar(msg, antecedencia);
        } else if (p_.IdosoGratuito) {
            if (SemCota(msg, idoso)) return false;
            if (!Especial("Idoso", idoso)) msg = kEsgotadas;
            VerificarPoltronaIdentificada(p_.QuantidadePoltronaIdosoIdentDisp, p_.PoltronaEspecialIdosoIdent);
        } else if (p_.PasseDeficiente) {
            PasseDeficiente(msg, deficiente);
        } else if (p_.PasseLivre) {
            VerificarTrechosPasse();
        } else if (p_.AcaoPromocional) {
            if (!AcaoPromocional(msg, promocional(), true)) return false;
        } else if (p_.Jovem || p_.EstudanteParcial) {
            if (SemCota(msg, jovem)) return false;
            if (p_.Jovem) {
                if (p_.TipoBilheteJovemParcial)
                    msg = kJovemParcial;
                else if (!Especial("Jovem", jovem))
                    msg = Especial("Jovem e Estudante parcial", parametros_.AsInteger("MaxPasJovemParcial"))
                              ? kJovemParcial
                              : kEsgotadas;
            } else {
                msg = Especial("Jovem e Estudante parcial", parametros_.AsInteger("MaxPasJovemParcial"))
                          ? kEstudanteParcial
                          : kEsgotadas;
            }
            VerificarPoltronaIdentificada(p_.QuantidadePoltronaJovemIdentDisp, p_.PoltronaEspecialJovemIdent);
        }
        return Aceita(msg);
    }
};

} // namespace

bool TSMVendas::HorarioMarcarPoltronaFast(boost::json::value& FHorarioMarcarPoltrona, rpc::Out<std::string>& fMsg)
{
    fMsg = std::string();
    auto pedido = LerPedido<THorarioMarcarPoltronaFast>(FHorarioMarcarPoltrona);
    if (!pedido->TiposDeBilhetes) pedido->TiposDeBilhetes = std::make_shared<TTipoBilhete>();
    std::string msg;
    const bool aceita = MarcacaoFast(*this, *pedido).Executar(msg);
    fMsg = msg;
    return aceita;
}

bool TSMVendas::HorarioMarcarPoltrona_V2(boost::json::value& FHorarioMarcarPoltrona, rpc::Out<std::string>& fMsg)
{
    fMsg = std::string();
    auto pedido = LerPedido<THorarioMarcarPoltrona_V2>(FHorarioMarcarPoltrona);
    std::string msg;
    const bool aceita = MarcacaoV2(*this, *pedido).Executar(msg);
    fMsg = msg;
    return aceita;
}

bool TSMVendas::VerificarHorarioMelhorIdade(const std::string& Linha_Codigo, std::int32_t Seccionamento_Id,
                                            rtl::TDateTime Horario, rtl::TDateTime DataViagem, std::string& Msg)
{
    Msg.clear();
    auto q = Abrir(Gravacao(), kSqlHorarioMelhorIdade,
                   {{"Linha_Codigo", Linha_Codigo}, {"Horario", rtl::FormatDateTime("hh:nn:ss", Horario)}});
    if (q->IsEmpty()) return false;
    const bool vigente = TSMEvento().VerificaRegraPorDataVigente(Seccionamento_Id, 6, rtl::DateOf(DataViagem));
    if (!vigente) Msg = "Regras de vigência para o \"Melhor idade\" não vigente!";
    return vigente;
}
