// TSMPessoa: the maker's sales API (version 4): a CPF checked against the federal tax registry, and
// whether a customer takes part in the loyalty programme; and the local table of CPFs the registry
// already answered for.
//
// Every call of the API joins the operation path to the base address with one "/", sends the fixed
// token of APIv4Authorization unchanged as the Authorization header and waits up to 60 s. The token,
// the addresses (the loyalty query holds the customer's document) and the document never reach a log.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uRest.h"
#include "common/uTipo/Pessoa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pessoa/ServicosExternos.h"
#include "modules/pessoa/uSMPessoa.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <exception>
#include <system_error>

namespace {

// Asks the maker's API two questions about a person and reads one local table. Both API calls take
// their header from the same helper, send a GET and read the JSON reply through the same small
// readers, but they treat failure differently. The CPF check lets configuration, network and
// parsing errors reach its caller, while the loyalty query, once it has a document to ask about,
// turns them into the answer 2 and a log line. The local look-up makes no API call, so it tells
// only whether a row is already stored.
constexpr bool R = false;
constexpr bool W = true;

const char* const kLogFidelidade = "log/Fidelidade.txt";

// A member of a reply read as text: strings as they are, numbers and booleans in JSON notation, null
// and a missing key as the empty text.
std::string TextoJson(const boost::json::object& o, const char* chave)
{
    const boost::json::value* v = o.if_contains(chave);
    if (!v || v->is_null()) return {};
    if (v->is_string()) return std::string(v->as_string());
    // A JSON true becomes the text "true" and the number 15 becomes "15", so callers compare and
    // convert text whether or not the API quotes the value. A nested object or array would come
    // back as its JSON text.
    return boost::json::serialize(*v);
}

// "yyyy-mm-dd" at the start of the text.
rtl::TDateTime DataJson(const std::string& texto)
{
    rtl::TDateTime d;
    // The length is tested first because the tests after it index positions 4 and 7. A part that
    // is not a number becomes 0, which is no valid month or day. "2024-05-17T10:30:00" gives 17
    // May 2024 with the time ignored, and "2024-02-30" raises the error.
    if (texto.size() < 10 || texto[4] != '-' || texto[7] != '-' ||
        !rtl::TryEncodeDate(rtl::StrToIntDef(texto.substr(0, 4), 0), rtl::StrToIntDef(texto.substr(5, 2), 0),
                            rtl::StrToIntDef(texto.substr(8, 2), 0), d))
        GerarErro("'" + texto.substr(0, 10) + "' is not a valid date");
    return d;
}

boost::json::object ObjetoJson(const std::string& conteudo)
{
    // With an error code, parse reports malformed text instead of throwing, so bad JSON and valid
    // JSON that is not an object, such as an array, end in the same message.
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(conteudo, ec);
    if (ec || !v.is_object()) GerarErro("Resposta da API não é um objeto JSON.");
    return std::move(v.as_object());
}

TArrayParamRequest CabecalhoAutorizacao()
{
    TArrayParamRequest params;
    AdicionarParametroRequisicao(params, "Authorization", Parametro().AsString("APIv4Authorization"), false,
                                 rpHTTPHEADER);
    return params;
}

} // namespace

// Answers True only when the registry's situation code is among the accepted ones. False comes
// with sMsgErro filled for a refused situation or a 422 that carries a message; for other
// unexpected statuses sMsgErro keeps the caller's text. DadosPessoa is filled before the situation
// is judged, so its data can be read after a refusal too.
bool TSMPessoa::ValidarCPFReceitaFededal(const std::string& sCPF, std::shared_ptr<TPessoaReceitaFederal>& DadosPessoa,
                                         std::string& sMsgErro)
{
    TPessoaReceitaFederal& dados = ParametroInformado(DadosPessoa, "DadosPessoa");
    // Code and Description are written through this pointer further down, so it must exist before
    // the reply is read.
    if (!dados.Situation) dados.Situation = std::make_shared<TPessoaReceitaFederalSituation>();
    const std::string sucesso = Parametro().AsString("TipoSituacaoCadastralRFSucesso");
    // Only the value 2 selects the homologation address; any other value uses the production one.
    const bool homologacao = Parametro().AsInteger("BPeTipoAmbiente") == 2;
    const std::string base = rtl::Trim(Parametro().AsString(homologacao ? "APIv4URLHomologacao" : "APIv4URL"));
    if (base.empty())
        GerarErro(homologacao ? "Parâmetro não configurado para geração do QRCode Homologação: APIv4URLHomologacao"
                              : "Parâmetro não configurado para geração do QRCode Produção: APIv4URL");

    // The CPF fills one path segment, percent-encoded: whatever it holds stays inside that segment.
    TArrayParamRequest params = CabecalhoAutorizacao();
    AdicionarParametroRequisicao(params, "cpf", sCPF, true, rpURLSEGMENT);
    std::unique_ptr<net::TRESTResponse> r =
        ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET,
                               pessoa::JuntarEndereco(base, "person/zgv/validate_cpf/{cpf}"), params, "",
                               pessoa::OpcoesServicoExterno());

    if (r->StatusCode == 404) GerarErro(r->StatusText);
    if (r->StatusCode == 422) {
        const std::string msg = TextoJson(ObjetoJson(r->Content), "message");
        // This one message is raised as an error, whereas any other 422 text goes back through
        // sMsgErro with False.
        if (msg == "CPF informado é inválido") GerarErro("CPF informado é inválido");
        if (!msg.empty()) sMsgErro = msg;
        return false;
    }
    // Statuses 200 to 204 go on to be parsed, so an empty body within that range ends in
    // ObjetoJson's error.
    if (r->StatusCode < 200 || r->StatusCode > 204) return false;

    const boost::json::object o = ObjetoJson(r->Content);
    const std::string personId = TextoJson(o, "person_id");
    // A missing or null id is stored as 0; text that is not an integer raises the conversion
    // error.
    dados.PersonId = personId.empty() ? 0 : rtl::StrToInt(personId);
    dados.Name = TextoJson(o, "name");
    // The all-zero date counts as no birth date. Only the first ten characters are compared, so a
    // time after them makes no difference, and BirthDate then keeps the value it had.
    if (const std::string nasc = TextoJson(o, "birthDate"); !nasc.empty() && nasc.substr(0, 10) != "0000-00-00")
        dados.BirthDate = DataJson(nasc);
    dados.Ni = TextoJson(o, "ni");
    if (const std::string consulta = TextoJson(o, "consultationDate"); !consulta.empty())
        dados.ConsultationDate = DataJson(consulta);
    if (const std::string obito = TextoJson(o, "deceased"); !obito.empty()) dados.Deceased = DataJson(obito);
    // Both keys must be present, but a null value passes this test and reads as empty text; an
    // empty code is refused further down.
    const boost::json::value* situacao = o.if_contains("situation");
    if (!situacao || !situacao->is_object() || !situacao->as_object().contains("code") ||
        !situacao->as_object().contains("description"))
        GerarErro("Resposta da API sem a situação cadastral.");
    dados.Situation->Code = TextoJson(situacao->as_object(), "code");
    dados.Situation->Description = TextoJson(situacao->as_object(), "description");

    const std::string codigo = rtl::Trim(dados.Situation->Code);
    // The code is searched for inside the configured text, ignoring case, so one parameter can
    // hold several codes: with "AB;CD" the code "cd" is accepted. The empty code is excluded first
    // because find locates an empty string at position 0.
    if (!codigo.empty() && rtl::UpperCase(sucesso).find(rtl::UpperCase(codigo)) != std::string::npos) return true;
    sMsgErro = "Code: " + dados.Situation->Code + " - Descrição: " + dados.Situation->Description;
    return false;
}

// Answers 1 when the API says the customer is active, 0 when it does not or when there is no
// person or document to ask about, and 2 when the question could not be answered. Callers must
// therefore not treat every non-zero value as yes.
std::int32_t TSMPessoa::FidelidadeHabilitada(std::int32_t pPessoa_Id)
{
    // IFNULL falls back to the passport only when CPF is NULL; an empty CPF is still taken as the
    // document.
    auto q = Abrir(R, "SELECT IFNULL(CPF, Passaporte) AS Documento FROM PessoaFisica WHERE Pessoa_Id = :Id LIMIT 1",
                   {{"Id", pPessoa_Id}});
    if (q->IsEmpty()) return 0;
    const std::string digitos = ApenasNumeros(rtl::Trim(q->FieldByName("Documento").AsString()));
    if (digitos.empty()) return 0;

    std::string falha;
    // The try starts after the look-up, so a database error there reaches the caller, while a
    // missing address, a failed request or an unreadable reply ends as 2.
    try {
        const std::string base = rtl::Trim(Parametro().AsString("APIv4URL"));
        if (base.empty()) GerarErro("Parâmetro não configurado: APIv4URL");
        TArrayParamRequest params = CabecalhoAutorizacao();
        AdicionarParametroRequisicao(params, "Content-Type", "application/json; charset=utf-8", false, rpHTTPHEADER);
        AdicionarParametroRequisicao(params, "document_number", digitos, true, rpGETorPOST);
        std::unique_ptr<net::TRESTResponse> r =
            ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, pessoa::JuntarEndereco(base, "person/zgv/fidelity"),
                                   params, "", pessoa::OpcoesServicoExterno());
        if (r->StatusCode >= 300) {
            falha = rtl::Format("HTTP Error: %d %s", {r->StatusCode, r->StatusText});
        } else {
            const boost::json::object o = ObjetoJson(r->Content);
            // A reply without "active" reads as empty text and counts as 0.
            return TextoJson(o, "active") == "true" ? 1 : 0;
        }
    } catch (const ERequisicaoRest& e) {
        if (e.Falha == net::TRESTFalha::TempoConexao || e.Falha == net::TRESTFalha::TempoLeitura)
            falha = "Timeout trying to connect";
        else if (e.Falha == net::TRESTFalha::Socket)
            falha = rtl::Format("Socket Error: %d %s",
                                {e.Codigo, std::error_code(e.Codigo, std::system_category()).message()});
        else
            falha = "Error: [ERequisicaoRest] " + pessoa::DescreverFalha(e);
    } catch (const std::exception& e) {
        falha = rtl::Format("Error: [%s] %s", {std::string(rtl::ExceptionClassName(e)), std::string(e.what())});
    }
    // Reached only after a failure, since a usable reply has already returned from inside the try.
    KorvaneServidor->LogTXT(falha, kLogFidelidade);
    return 2;
}

bool TSMPessoa::ConsultarPessoaReceitaFederal(const std::string& sCPF, std::int32_t& iPessoa_Id)
{
    // Cleared before the query, so an answer of False leaves 0 in iPessoa_Id and not an id from an
    // earlier call.
    iPessoa_Id = 0;
    // The CPF is only trimmed, not reformatted, so it must come in the same notation as the stored
    // one.
    auto q = Abrir(W, "SELECT Pessoa_Id FROM PessoaReceitaFederal WHERE Pessoa_CPF = :CPF LIMIT 1",
                   {{"CPF", rtl::Trim(sCPF)}});
    if (q->IsEmpty()) return false;
    iPessoa_Id = q->FieldByName("Pessoa_Id").AsInteger();
    return true;
}
