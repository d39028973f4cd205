// TSMBPe: the events of an authorised BPe (cancellation, no-boarding, seat change), the status of an
// access key at the service and whether a sale item carries an event.
//
// Each event method first looks at the service's own events for the ticket's protocol, so that an
// event is sent at most once. Two sessions sending events for one ticket at once would both look
// before either had sent: the methods hold a named lock of the ticket for the look and the send, and
// read the service's tables on a connection that sees every committed row.
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uParametro.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "modules/bpe/uSMBPeTrava.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <initializer_list>
#include <mutex>
#include <string>

using bpe::sql::Abrir;

namespace {

// The ticket's BPe outcome and its boarding stop; the newest sale item when a ticket has several.
const char* const kSqlVendaItem =
    "SELECT V.Protocolo, V.ChaveAcesso, V.DataHoraContingencia, P.Id AS Passagem_Id, P.CodOrig"
    " FROM VendaItemBPe V LEFT JOIN MyOrb.MSGPA50 P ON P.Id = V.MSGPA50_Id"
    " WHERE V.MSGPA50_Id = :Passagem_Id ORDER BY V.Id DESC LIMIT 1";
// The boarding state's time zone (minutes): the state of the stop of the ticket's origin code.
const char* const kSqlFusoOrigem =
    "SELECT U.TimeZone FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id JOIN UF U ON U.Id = L.UF_Id"
    " WHERE S.Codigo = :Codigo LIMIT 1";
// The service's transactions of the protocol, each with the newest event of its key (NULL: none).
const char* const kSqlEventos =
    "SELECT E.TipoEvento FROM BPe.Transacao T"
    " LEFT JOIN BPe.Evento E ON E.Id = (SELECT MAX(X.Id) FROM BPe.Evento X WHERE X.ChaveAcesso_Id = T.ChaveAcesso_Id)"
    " WHERE T.Protocolo = :Protocolo";
// The database's time and the boarding time of the key, moved into the database's global zone (a
// NULL zone is UTC). No row: the service has no BPe for the key.
const char* const kSqlEmbarqueCancelamento =
    "SELECT CURRENT_TIMESTAMP AS Agora,"
    " CONVERT_TZ(B.DataHoraEmbarque, IFNULL(B.FusoHorario, '+00:00'), @@global.time_zone) AS Embarque"
    " FROM BPe.BPe B WHERE B.ChaveAcesso_Id = BPe.ChaveAcessoBuscar(:TipoAmbiente, :ChaveAcesso) LIMIT 1";
// Whether the bus has not left: the boarding time in UTC later than the database's time read as
// Brasília time. A boarding time that cannot be converted counts as departed.
const char* const kSqlAntesDaPartida =
    "SELECT IFNULL(CONVERT_TZ(B.DataHoraEmbarque, IFNULL(B.FusoHorario, '+00:00'), '+00:00')"
    "  > CONVERT_TZ(CURRENT_TIMESTAMP, '-03:00', '+00:00'), 0) AS AntesDaPartida"
    " FROM BPe.BPe B WHERE B.ChaveAcesso_Id = BPe.ChaveAcessoBuscar(:TipoAmbiente, :ChaveAcesso) LIMIT 1";
const char* const kSqlTemEvento =
    "SELECT 1 FROM VendaItemBPe WHERE ChaveAcesso = :ChaveAcesso AND TipoEvento = :TipoEvento LIMIT 1";

const char* const kJustificativaCancelamento = "Passageiro desistiu da compra.";
const char* const kJustificativaNaoEmbarque = "Passageiro nao compareceu ao embarque.";
const char* const kCRLF = "\r\n";

// The named lock of a ticket's events, held for the scope.
class TravaEventosPassagem : public bpe::TravaPassagem {
public:
    explicit TravaEventosPassagem(std::int32_t Passagem_Id)
        : TravaPassagem("eventos", Passagem_Id,
                        "Outro evento BP-e da passagem " + std::to_string(Passagem_Id) +
                            " está em andamento. Tente novamente.")
    {
    }
};

struct VendaItem {
    bool Existe = false;      // the ticket has a VendaItemBPe row
    bool TemPassagem = false; // and its ticket record exists
    bool ProtocoloNulo = true, Contingencia = false;
    std::string Protocolo, ChaveAcesso, CodOrig;
};

VendaItem LerVendaItem(std::int32_t Passagem_Id)
{
    VendaItem v;
    auto q = Abrir(kSqlVendaItem, {{"Passagem_Id", Passagem_Id}});
    if (q->IsEmpty()) return v;
    v.Existe = true;
    v.TemPassagem = !q->FieldByName("Passagem_Id").IsNull();
    v.ProtocoloNulo = q->FieldByName("Protocolo").IsNull();
    v.Contingencia = !q->FieldByName("DataHoraContingencia").IsNull();
    v.Protocolo = q->FieldByName("Protocolo").AsString();
    v.ChaveAcesso = q->FieldByName("ChaveAcesso").AsString();
    v.CodOrig = q->FieldByName("CodOrig").AsString();
    return v;
}

// Whether any transaction of the protocol has one of the events as its newest (case ignored). Inside
// a caller's transaction the session's connection reads an older snapshot and would miss an event
// another session has just sent: the look then goes over the service's shared local connection.
bool TemEvento(const std::string& Protocolo, std::initializer_list<const char*> eventos)
{
    auto procurar = [&](db::Query& q) {
        for (q.First(); !q.Eof(); q.Next()) {
            if (q.Fields(0).IsNull()) continue; // a transaction without events
            for (const char* e : eventos)
                if (IgualTexto(rtl::Trim(q.Fields(0).AsString()), e)) return true;
        }
        return false;
    };
    if (!KorvaneServidor->ConexaoMysqlGravacao()->InTransaction()) {
        auto q = Abrir(kSqlEventos, {{"Protocolo", Protocolo}});
        return procurar(*q);
    }
    std::lock_guard<std::recursive_mutex> trava(KorvaneServidor->LockConexaoLocal());
    db::Connection* local = KorvaneServidor->ConexaoMysqlGravacaoLocal();
    if (!local) throw rtl::Exception("Não foi possível consultar os eventos do BP-e: conexão local indisponível.");
    auto q = KorvaneServidor->GetDataSet(kSqlEventos, local, {{"Protocolo", Protocolo}});
    return procurar(*q);
}

std::int32_t FusoOrigem(const std::string& CodOrig)
{
    auto q = Abrir(kSqlFusoOrigem, {{"Codigo", CodOrig}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger(); // no state: the machine's offset
}

std::string Agora() { return rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()); }

void Historico(std::int32_t Passagem_Id, const std::string& Texto)
{
    KorvaneServidor->GravarHistoricoPassagem(Passagem_Id, Texto, KorvaneServidor->ConexaoMysqlGravacao());
}

std::string CamposObrigatorios(const char* evento, const std::string& Protocolo, const std::string& ChaveAcesso)
{
    return std::string("Erro ao enviar evento de ") + evento + "\r\n\r\nCampos obrigatórios: \r\nProtocolo: " +
           Protocolo + kCRLF + "Chave de acesso: " + ChaveAcesso;
}

} // namespace

void TSMBPe::PrepararEvento(std::string& Protocolo, std::string& ChaveAcesso, const std::string& ProtocoloVenda,
                            const std::string& ChaveVenda, const std::string* CodOrig)
{
    TZuBPE& c = *FZuBPE;
    const std::int32_t ambiente = Parametro().AsInteger("BPeTipoAmbiente");
    c.LimparDadosClasse();
    c.Identificacao.TipoAmbiente = ambiente; // the clearing zeroes it
    Protocolo = ProtocoloVenda;
    ChaveAcesso = ChaveVenda;
    if (CodOrig) c.TimeZone = FusoOrigem(*CodOrig);
    c.URL = ambiente == 1 ? Parametro().AsString("ApiBPeHostProducao") : Parametro().AsString("ApiBPeHostHomologacao");
}

void TSMBPe::BPe_EnviarEventoDeCancelamento(std::int32_t Passagem_Id, std::string& Protocolo, std::string& ChaveAcesso)
{
    const rtl::TDateTime agora = DataHoraBanco();
    try {
        TravaEventosPassagem trava(Passagem_Id);
        const VendaItem v = LerVendaItem(Passagem_Id);
        if (!v.Existe || !v.TemPassagem) {
            KorvaneServidor->InserirLog("BPe_EnviarEventoDeCancelamento ( BP-e não encontrado = " +
                                        std::to_string(Passagem_Id) + " ) ou é um Voucher");
            return;
        }
        // Never authorised (NULL or blank protocol) or issued in contingency: nothing to cancel.
        if (v.ProtocoloNulo || rtl::Trim(v.Protocolo).empty() || v.Contingencia) return;
        if (TemEvento(v.Protocolo, {"CANCELAMENTO", "NAO_EMBARQUE"})) return;

        const std::int32_t ambiente = Parametro().AsInteger("BPeTipoAmbiente");
        FZuBPE->Identificacao.TipoAmbiente = ambiente;
        auto e = Abrir(kSqlEmbarqueCancelamento, {{"TipoAmbiente", ambiente}, {"ChaveAcesso", v.ChaveAcesso}});
        // No BPe of the key at the service, or a boarding time that cannot be read: boarding 0.
        if (e->IsEmpty() || e->FieldByName("Embarque").IsNull()) return;
        const rtl::TDateTime embarque = e->FieldByName("Embarque").AsDateTime();
        const rtl::TDateTime agoraBanco = e->FieldByName("Agora").AsDateTime();
        if (static_cast<double>(embarque) == 0) return;

        // The cut-off date; the zero date keeps the cancellation to 900 seconds after boarding.
        const rtl::TDateTime corte = Parametro().AsDate("DataEmbarqueParaCancelamentoBPe");
        if (static_cast<double>(corte) == 0 && agoraBanco > rtl::IncSecond(embarque, 900)) return;

        TZuBPe_Cancelado& cancelado = FZuBPE->Cancelado;
        PrepararEvento(cancelado.Protocolo, cancelado.ChaveAcesso, v.Protocolo, v.ChaveAcesso, &v.CodOrig);
        cancelado.Justificativa = kJustificativaCancelamento;
        if (cancelado.Protocolo.empty() || cancelado.ChaveAcesso.empty()) {
            KorvaneServidor->LogBPeText(CamposObrigatorios("cancelamento", cancelado.Protocolo, cancelado.ChaveAcesso));
            return;
        }

        if (rtl::Now() >= corte) {
            if (agora > embarque && (static_cast<double>(agora) - static_cast<double>(embarque)) * 24 > 24.0) {
                Historico(Passagem_Id, "Operação.....: Evento de não embarque BP-e\r\nData e hora..: " + Agora() +
                                           " ( Servidor ) " + kCRLF +
                                           "Descrição....: Evento de não embarque não autorizado. " + kCRLF +
                                           "               Data/hora do evento ultrapassou as 24horas " + kCRLF +
                                           "               da data/hora do embarque. " + kCRLF);
                throw rtl::Exception("Evento de não embarque não enviado. Data e hora ultrapassou o limite permitido.");
            }
        } else if (embarque > corte) {
            return;
        }

        if (!FZuBPE->ExecutarCancelamento()) {
            // Refused or not answered: the passenger did not board, so the no-boarding event goes instead.
            try {
                EnviarNaoEmbarque(Passagem_Id, true);
            } catch (const std::exception&) {
                throw rtl::Exception("Evento de cancelamento e evento de não embarque não realizado! " +
                                     FZuBPE->Resposta.Motivo);
            }
        }
        Protocolo = FZuBPE->Resposta.Protocolo;
        ChaveAcesso = FZuBPE->Resposta.ChaveAcesso;
        const std::string enviado =
            "Evento de cancelamento enviado Protocolo: " + v.Protocolo + " ChaveAcesso: " + v.ChaveAcesso;
        KorvaneServidor->LogBPeText(enviado);
        KorvaneServidor->LogBPeText(enviado);
    } catch (const std::exception& e) {
        const std::string mensagem = e.what();
        KorvaneServidor->InserirLog("BPe_EnviarEventoDeCancelamento ( GravarLogBPe )");
        KorvaneServidor->LogBPeText("Erro ao enviar evento de cancelamento: " + mensagem);
        KorvaneServidor->LogBPeText("Erro ao enviar evento de cancelamento: " + mensagem);
        Historico(Passagem_Id, "Operação.....: Erro ao executar cancelamento BP-E\r\nData e hora..: " + Agora() +
                                   " ( Servidor ) " + kCRLF + "Erro.........: " + mensagem);
        throw rtl::Exception("Erro ao realizar cancelamento: " + mensagem);
    }
}

void TSMBPe::BPe_EnviarEventoDeNaoEmbarque(std::int32_t Passagem_Id)
{
    TravaEventosPassagem trava(Passagem_Id);
    EnviarNaoEmbarque(Passagem_Id, true);
}

void TSMBPe::BPe_EnviarEventoDeNaoEmbarqueApi(std::int32_t Passagem_Id)
{
    TravaEventosPassagem trava(Passagem_Id);
    EnviarNaoEmbarque(Passagem_Id, false);
}

void TSMBPe::EnviarNaoEmbarque(std::int32_t Passagem_Id, bool PelaPartida)
{
    const VendaItem v = LerVendaItem(Passagem_Id);
    if (!v.Existe) {
        KorvaneServidor->InserirLog("BPe_EnviarEventoDeNaoEmbarque ( Passagem não encontrada = " +
                                    std::to_string(Passagem_Id) + " ) em VendaItemBPe");
        return;
    }
    if (PelaPartida && TemEvento(v.Protocolo, {"NAO_EMBARQUE"})) return;

    TZuBPe_NaoEmbarcou& evento = FZuBPE->NaoEmbarcou;
    PrepararEvento(evento.Protocolo, evento.ChaveAcesso, v.Protocolo, v.ChaveAcesso, &v.CodOrig);
    evento.Justificativa = kJustificativaNaoEmbarque;
    // Checked before anything is queued: a body without protocol or key is no event for the agent.
    if (evento.Protocolo.empty() || evento.ChaveAcesso.empty()) {
        KorvaneServidor->LogBPeText(CamposObrigatorios("não embarque", evento.Protocolo, evento.ChaveAcesso));
        return;
    }

    bool naFila = false;
    if (PelaPartida) {
        auto q = Abrir(kSqlAntesDaPartida,
                       {{"TipoAmbiente", FZuBPE->Identificacao.TipoAmbiente}, {"ChaveAcesso", v.ChaveAcesso}});
        if (!q->IsEmpty() && q->Fields(0).AsInteger() == 1) {
            // The bus has not left: the outside agent sends it once the departure is past.
            GravarBPeAgenteEvento(Passagem_Id, "Não embarque", v.ChaveAcesso,
                                  CorpoEventoNaoEmbarque(v.ChaveAcesso, v.Protocolo));
            naFila = true;
        }
    }
    if (!naFila && !FZuBPE->ExecutarNaoEmbarcou())
        throw rtl::Exception("Não foi possível realizar o \"não embarque\" " + FZuBPE->Resposta.Motivo);

    Historico(Passagem_Id, "Operação.....: Embarque não realizado BP-e\r\nData e hora..: " + Agora() +
                               " ( Servidor ) " + kCRLF + "Protocolo....: " + v.Protocolo + kCRLF +
                               "Chave acesso.: " + v.ChaveAcesso);
    KorvaneServidor->LogBPeText("Evento de não embarque - Protocolo: " + v.Protocolo + " Chave de acesso: " +
                                v.ChaveAcesso);
}

void TSMBPe::BPe_EnviarEventoAlterarPoltrona(const std::shared_ptr<TSessao>& Sessao, std::int32_t Passagem_Id,
                                             std::int32_t Poltrona)
{
    TravaEventosPassagem trava(Passagem_Id);
    const VendaItem v = LerVendaItem(Passagem_Id);
    if (!v.Existe) {
        KorvaneServidor->InserirLog("BPe_EnviarEventoAlterarPoltrona ( Passagem não encontrada = " +
                                    std::to_string(Passagem_Id) + " ) em VendaItemBPe");
        return;
    }
    // A cancelled ticket may still change seat; one that did not board may not.
    if (TemEvento(v.Protocolo, {"NAO_EMBARQUE"})) return;

    TZuBPe_TrocarPoltrona& evento = FZuBPE->TrocarPoltrona;
    PrepararEvento(evento.Protocolo, evento.ChaveAcesso, v.Protocolo, v.ChaveAcesso, nullptr);
    evento.Poltrona = Poltrona;
    if (evento.Protocolo.empty() || evento.ChaveAcesso.empty()) {
        KorvaneServidor->LogBPeText(CamposObrigatorios("alterar poltrona", evento.Protocolo, evento.ChaveAcesso));
        return;
    }
    if (!FZuBPE->ExecutarTrocarDePoltrona())
        throw rtl::Exception("Não foi possível realizar o \"alterar poltrona\" " + FZuBPE->Resposta.Motivo);

    // The passenger is on another seat: a queued no-boarding event no longer holds.
    ExcluirBPeAgenteEventoNaoEmbarque(Passagem_Id);
    Historico(Passagem_Id, "Operação.....: Alteração de poltrona BP-e\r\nData e hora..: " + Agora() +
                               " ( Servidor ) " + kCRLF + "Protocolo....: " + v.Protocolo + kCRLF +
                               "Chave acesso.: " + v.ChaveAcesso + kCRLF + "Poltrona.....: " + std::to_string(Poltrona));
    const std::string enviado =
        "Evento de alterar poltrona - Protocolo: " + v.Protocolo + " Chave de acesso: " + v.ChaveAcesso;
    KorvaneServidor->LogBPeText(enviado);
    KorvaneServidor->LogBPeText(enviado);
    GravarPassagemEvento(Sessao ? *Sessao : TSessao{}, Passagem_Id, "1");
}

bool TSMBPe::BPe_Status(const std::string& pChaveAcesso)
{
    KorvaneServidor->LogBPeText("Consultando chave de acesso: " + pChaveAcesso);
    // The key becomes part of the service's path: only digits go; anything else is no key the
    // service knows, and gets that answer.
    if (!SomenteNumeros(pChaveAcesso)) return false;
    return FZuBPE->ConsultarStatus(pChaveAcesso);
}

bool TSMBPe::BPe_TemEventoAssociado(const std::string& pChaveAcesso, std::int32_t pTipoEvento)
{
    // A sale item without an event (NULL) has none of the types.
    return !Abrir(kSqlTemEvento, {{"ChaveAcesso", pChaveAcesso}, {"TipoEvento", pTipoEvento}})->IsEmpty();
}
