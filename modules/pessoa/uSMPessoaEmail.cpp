// TSMPessoa: a customer's choices of e-mail kinds, the privacy-log line of every choice that changes,
// and the promotions consent reported to the marketing platform (a token, the list of segmentations,
// then one conversion event per segmentation).
//
// The platform's addresses and token never reach a log: the token address carries the platform's
// credentials. A failure is logged with the person's id, not the e-mail address.
#include "common/ZuDialogs.h"
#include "common/uCLPessoa.h"
#include "common/uRest.h"
#include "common/uTipo/Pessoa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/ServicosExternos.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <exception>

namespace {

// First argument of Abrir in this file: R goes with the lone preference check, W with the reads
// that belong to a save, among them the person's address read while the save's transaction is
// open.
constexpr bool R = false;
constexpr bool W = true;

// Index i means the same kind of e-mail here, in kFrases and in the novas and antigas arrays of
// the save, so a new kind or another order has to be made in all four. The names serve as columns,
// as statement parameters and as the list of kinds VerificaPreferenciaEmail accepts.
const char* const kColunas[] = {"EmailTransacional", "EmailNovidades", "EmailCarrinhoAbandonado", "EmailNPS"};
const char* const kFrases[] = {
    " o envio de e-mails transacionais.",
    " o envio de e-mails promocionais, newsletters e novidades.",
    " o envio de e-mails de abandono de carrinho.",
    " o envio de e-mails de pesquisa NPS.",
};
// Index of EmailNovidades in the arrays above. A change at this index, and at no other, is
// reported to the marketing platform.
constexpr int kNovidades = 1;

// A reply's JSON object; anything else fails the exchange.
boost::json::object Objeto(const net::TRESTResponse& r, const char* etapa)
{
    // Any status from 200 to 299 passes, so a 204 gets by here and then fails below, as an empty
    // body is not JSON. The message is built from the step's name and the status, not from the
    // address called.
    if (r.StatusCode < 200 || r.StatusCode > 299)
        GerarErro(std::string(etapa) + ": HTTP Error: " + std::to_string(r.StatusCode) + " " + r.StatusText);
    // This overload reports malformed JSON through ec instead of throwing, so broken syntax and a
    // valid non-object such as [] end in the same message.
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(r.Content, ec);
    if (ec || !v.is_object()) GerarErro(std::string(etapa) + ": resposta não é um objeto JSON");
    return std::move(v.as_object());
}

// The conversion event of one segmentation: keys in this order, compact.
std::string Evento(const std::string& segmentacao, const std::string& email, bool disponivel)
{
    // Boost.JSON objects keep insertion order, so the order of these assignments is the order of
    // the keys in the text: event_type, event_family, payload, and inside the payload
    // conversion_identifier, email, available_for_mailing.
    boost::json::object payload;
    payload["conversion_identifier"] = segmentacao;
    payload["email"] = email;
    payload["available_for_mailing"] = disponivel;
    boost::json::object evento;
    evento["event_type"] = "CONVERSION";
    evento["event_family"] = "CDP";
    evento["payload"] = std::move(payload);
    return boost::json::serialize(evento);
}

} // namespace

rtl::Variant TSMPessoa::CarregarPessoaEmailPreferencia(std::int32_t iPessoa_Id)
{
    // NULL <> 0 is not true in MySQL, so a NULL choice comes out as 0 and any non-zero one as 1. A
    // person who never saved a choice yields no row rather than a row of zeros.
    return KorvaneServidor->ResultOleVariant(
        "SELECT Id, Pessoa_Id, IF(EmailTransacional <> 0, 1, 0) AS EmailTransacional,"
        " IF(EmailNovidades <> 0, 1, 0) AS EmailNovidades,"
        " IF(EmailCarrinhoAbandonado <> 0, 1, 0) AS EmailCarrinhoAbandonado, IF(EmailNPS <> 0, 1, 0) AS EmailNPS"
        " FROM PessoaEmailPreferencia WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id DESC LIMIT 1",
        {{"Pessoa_Id", iPessoa_Id}});
}

// The kind is matched without regard to case, and a match returns from inside the loop, so at most
// one query runs per call.
bool TSMPessoa::VerificaPreferenciaEmail(std::int32_t pPessoa_Id, const std::string& pTipoEmail)
{
    // Only the four column names reach the statement; anything else answers false without a query.
    for (const char* coluna : kColunas) {
        if (!rtl::SameText(pTipoEmail, coluna)) continue;
        // A parameter can stand for a value but not for a column, so the name is joined into the
        // text. What goes in is the constant from kColunas, not the argument: "emailnps" asks for
        // EmailNPS.
        auto q = Abrir(R,
                       std::string("SELECT ") + coluna +
                           " AS Escolha FROM PessoaEmailPreferencia WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1",
                       {{"Pessoa_Id", pPessoa_Id}});
        // A person with no row gets false, the same answer as a stored 0.
        return !q->IsEmpty() && q->FieldByName("Escolha").AsInteger() != 0;
    }
    return false;
}

// Writes the four choices, compares them with the stored ones, reports a changed promotions choice
// to the platform and gathers all changes into one log entry. The arguments are checked before the
// transaction starts, so a refusal there has nothing to roll back.
void TSMPessoa::InserirAlterarPessoaEmailPreferencia(const std::shared_ptr<TPessoaEmailPreferencia>& Dados,
                                                     const std::shared_ptr<TSessao>& Sessao)
{
    TPessoaEmailPreferencia& d = ParametroInformado(Dados, "Dados");
    ParametroInformado(Sessao, "Sessao");
    const bool novas[] = {d.EmailTransacional, d.EmailNovidades, d.EmailCarrinhoAbandonado, d.EmailNPS};
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // The choices, the platform's consent and the privacy-log line stand or fall together: a consent
    // changed without its log line, under an error answer, is never left behind.
    c->StartTransaction();
    try {
        // Without a stored row the old choices count as all off. A first save of {1, 0, 0, 1}
        // therefore logs two activations, and a first save with everything off inserts the row but
        // logs nothing and calls no platform.
        bool antigas[] = {false, false, false, false};
        auto q = Abrir(W,
                       "SELECT Id, EmailTransacional, EmailNovidades, EmailCarrinhoAbandonado, EmailNPS"
                       " FROM PessoaEmailPreferencia WHERE Pessoa_Id = :Pessoa_Id ORDER BY Id LIMIT 1",
                       {{"Pessoa_Id", d.Pessoa_Id}});
        db::TParamValues valores;
        for (int i = 0; i < 4; ++i) valores.emplace_back(kColunas[i], novas[i] ? 1 : 0);
        if (!q->IsEmpty()) {
            // The old values come from the query opened before the UPDATE. Read afterwards they
            // would equal the new ones and no change would ever be found.
            for (int i = 0; i < 4; ++i) antigas[i] = q->FieldByName(kColunas[i]).AsInteger() != 0;
            // The stored Id replaces whatever the caller's object held, so the UPDATE hits the row
            // just read. The caller sees this Id in its object afterwards.
            d.Id = q->FieldByName("Id").AsInteger();
            valores.emplace_back("Id", d.Id);
            Executar("UPDATE PessoaEmailPreferencia SET EmailTransacional = :EmailTransacional,"
                     " EmailNovidades = :EmailNovidades, EmailCarrinhoAbandonado = :EmailCarrinhoAbandonado,"
                     " EmailNPS = :EmailNPS WHERE Id = :Id",
                     valores);
        } else {
            valores.emplace_back("Pessoa_Id", d.Pessoa_Id);
            Executar("INSERT INTO PessoaEmailPreferencia (Pessoa_Id, EmailTransacional, EmailNovidades,"
                     " EmailCarrinhoAbandonado, EmailNPS) VALUES (:Pessoa_Id, :EmailTransacional, :EmailNovidades,"
                     " :EmailCarrinhoAbandonado, :EmailNPS)",
                     valores);
        }
        std::string texto;
        for (int i = 0; i < 4; ++i) {
            // Example: stored {1, 1, 0, 0} and new {1, 0, 0, 1} skip indexes 0 and 2, report false
            // to the platform for index 1, and give a text of two lines, a "Desativou" for the
            // promotions and an "Ativou" for the NPS survey.
            if (novas[i] == antigas[i]) continue;
            // The && keeps the platform out of it unless the promotions choice changed. A false
            // answer was already logged with its cause by the callee; the error raised here leads
            // to the rollback.
            if (i == kNovidades && !AtualizarPreferenciaEmailRDStation(d.Pessoa_Id, novas[i]))
                GerarErro("Erro ao atualizar preferências de envio de e-mails promocionais, newsletters e novidades.");
            texto += std::string(novas[i] ? "Ativou" : "Desativou") + kFrases[i] + "\r\n";
        }
        if (!texto.empty()) LogSistemaLGPD(d.Pessoa_Id, "ZGV XE", "LGPD - Atualização de cadastro", texto, Sessao);
        c->Commit();
    } catch (const std::exception& e) {
        c->Rollback();
        GerarErro(std::string("Erro ao inserir/atualizar dados pessoa email preferencia. ") + e.what());
    }
}

// Answers true when every event was accepted or there was nothing to report, and false after
// logging a failure of the exchange. The caller needs that false to undo its own writes.
bool TSMPessoa::AtualizarPreferenciaEmailRDStation(std::int32_t Pessoa_Id, bool Disponivel)
{
    auto q = Abrir(W, "SELECT eMailWeb FROM Pessoa WHERE Id = :Id", {{"Id", Pessoa_Id}});
    // A missing person, like a blank or invalid address below, leaves nothing to report and counts
    // as success. Answering false would make the caller throw away the customer's choices.
    if (q->IsEmpty()) return true;
    const std::string email = q->FieldByName("eMailWeb").AsString();
    if (rtl::Trim(email).empty() || !ValidarEmail(email)) return true;

    // Declared outside the try so that the handlers can tell which segmentation was being sent. It
    // is still empty when the token or the list request failed.
    std::string segmentacao;
    try {
        const std::string urlToken = Parametro().AsString("TokenRDStationURL");
        const std::string urlSegmentacoes = Parametro().AsString("SegmentationsRDSationURL");
        const std::string urlEventos = Parametro().AsString("EventsRDStationURL");
        const TOpcoesRequisicaoRest opcoes = pessoa::OpcoesServicoExterno();

        TArrayParamRequest params;
        AdicionarParametroRequisicao(params, "Content-Type", "application/json; charset=utf-8", false, rpHTTPHEADER);
        const boost::json::object token =
            Objeto(*ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, urlToken, params, "", opcoes), "token");
        const boost::json::value* acesso = token.if_contains("access_token");
        if (!acesso || !acesso->is_string()) GerarErro("token: resposta sem access_token");

        // From here on the one extra header is the token's (the POST's content type goes with its body).
        TArrayParamRequest autorizado;
        AdicionarParametroRequisicao(autorizado, "Authorization", "Bearer " + std::string(acesso->as_string()), false,
                                     rpHTTPHEADER);
        params = autorizado;
        AdicionarParametroRequisicao(params, "Content-Type", "application/json; charset=utf-8", false, rpHTTPHEADER);
        const boost::json::object lista = Objeto(
            *ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, urlSegmentacoes, params, "", opcoes), "segmentations");
        const boost::json::value* itens = lista.if_contains("segmentations");
        if (!itens || !itens->is_array()) GerarErro("segmentations: resposta sem segmentations");

        // Events go out one at a time and the first failure ends the loop, so the segmentations
        // after it get none. An empty list sends nothing and still returns true.
        for (const boost::json::value& item : itens->as_array()) {
            const boost::json::value* nome = item.is_object() ? item.as_object().if_contains("name") : nullptr;
            if (!nome || !nome->is_string()) GerarErro("segmentations: item sem name");
            segmentacao = std::string(nome->as_string());
            // Only the status of this reply counts. Objeto is not used here because it would
            // refuse a successful answer with no JSON body.
            auto r = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmPOST, urlEventos, autorizado,
                                            Evento(segmentacao, email, Disponivel), opcoes);
            if (r->StatusCode < 200 || r->StatusCode > 299)
                GerarErro("events: HTTP Error: " + std::to_string(r->StatusCode) + " " + r->StatusText);
        }
        return true;
    } catch (const ERequisicaoRest& e) {
        KorvaneServidor->LogServidor("Erro ao atualizar preferência de email na RDStation (" + std::to_string(Pessoa_Id) +
                                     "," + segmentacao + "): " + pessoa::DescreverFalha(e));
    } catch (const std::exception& e) {
        KorvaneServidor->LogServidor("Erro ao atualizar preferência de email na RDStation (" + std::to_string(Pessoa_Id) +
                                     "," + segmentacao + "): " + e.what());
    }
    return false;
}
