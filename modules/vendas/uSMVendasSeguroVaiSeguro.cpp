// TSMVendas: travel-insurance policies registered with the outside insurer's API. The passenger and
// the trip go out as JSON (TMainData) with a bearer token that the sales API gives for each
// registration; the insurer's operation, ticket and document link are stored once it answers
// success. The access key of the sales API and the token never reach a log, an answer or an error.
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "common/uCLPassanger.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/vendas/SeguroViagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <filesystem>
#include <string>

namespace {

// The ticket and the person in one row (the person joined without condition on the ticket): the
// local departure and arrival dates at the ticket's origin and destination, the contacts, the
// document and the residential address.
const char* const kPassagemPessoa =
    "SELECT DATE_FORMAT(Func_HorarioChegadaLocal(P.Saida, V.Horario_Id, O.Id), '%Y-%m-%d') AS Partida,"
    "  DATE_FORMAT(Func_HorarioChegadaLocal(P.Saida, V.Horario_Id, D.Id), '%Y-%m-%d') AS Chegada,"
    "  PE.Nome, PE.eMail, PE.eMailWeb, COALESCE(PE.Telefone1, PE.Telefone2, PE.Telefone3) AS Telefone,"
    "  F.CPF, F.Sexo, DATE_FORMAT(F.DataNascimento, '%Y-%m-%d') AS DataNascimento,"
    "  E.Logradouro, IFNULL(E.Numero, 0) AS Numero, E.CEP, E.Complemento, E.Bairro, L.Nome AS Cidade, U.Sigla AS UF"
    " FROM MyOrb.MSGPA50 P"
    " JOIN Pessoa PE ON PE.Id = :Pessoa_Id"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Viagem V ON V.Id = C.Viagem_Id"
    " LEFT JOIN Seccionamento O ON O.Codigo = P.CodOrig"
    " LEFT JOIN Seccionamento D ON D.Codigo = P.CodDes"
    " LEFT JOIN PessoaFisica F ON F.Pessoa_Id = PE.Id"
    " LEFT JOIN PessoaEndereco E ON E.Pessoa_Id = PE.Id AND E.Tipo = 'Residencial'"
    " LEFT JOIN Localidade L ON L.Id = E.Localidade_Id"
    " LEFT JOIN UF U ON U.Id = L.UF_Id"
    " WHERE P.Id = :Passagem_Id"
    " LIMIT 1";

// Registrations of one ticket run one after the other: each holds the ticket's row until its
// transaction ends, so the next one finds the policy the previous one stored.
const char* const kTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Passagem_Id FOR UPDATE";

// The ticket's policy row, claimed before anything goes out and completed with the insurer's answer.
// The claim meets the unique key on the ticket, which sees every committed policy (a plain read in
// the caller's transaction may see an older state): a duplicate is the policy of an earlier call.
const char* const kReservarApolice =
    "INSERT INTO SeguroViagemPassagem (Passagem_Id, CanalVenda, Seguradora, ValorReferencia)"
    " VALUES (:Passagem_Id, 'Guiche', 'Vai Seguros', :ValorReferencia)";

const char* const kCompletarApolice =
    "UPDATE SeguroViagemPassagem SET Operacao = :Operacao, Bilhete = :Bilhete, LinkPDF = :LinkPDF"
    " WHERE Passagem_Id = :Passagem_Id";

const char* const kCabecalhoErro = "🚫 **ERRO DE VALIDAÇÃO:**";
const char* const kErroDesconhecido = "Ocorreu um erro desconhecido na validação dos dados.";
const char* const kPrefixoPassageiro = "passengers.0.";

std::string ParametroObrigatorio(const char* nome)
{
    const std::string valor = Parametro().AsString(nome);
    if (rtl::Trim(valor).empty())
        GerarErro(std::string("Parâmetro \"") + nome + "\" não configurado corretamente.");
    return valor;
}

bool Preenchido(const db::Query& q, const char* campo)
{
    return !q.FieldByName(campo).IsNull() && !rtl::Trim(q.FieldByName(campo).AsString()).empty();
}

std::string Genero(const std::string& sexo)
{
    if (sexo.rfind("Masc", 0) == 0) return "M";
    if (sexo.rfind("Fem", 0) == 0) return "F";
    return "NULL";
}

// The default address: the text members of a JSON object (a missing one reads as empty).
TAddress EnderecoPadrao(const std::string& texto)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(texto, ec);
    if (ec || !v.is_object())
        GerarErro("Parâmetro \"EnderecoPadraoHeroSeguros\" não é um objeto JSON válido.");
    const std::string json = boost::json::serialize(v);
    TAddress a;
    a.SetCep(seguro::TextoMembro(json, "cep"));
    a.SetAddress(seguro::TextoMembro(json, "address"));
    a.SetNumber(seguro::TextoMembro(json, "number"));
    a.SetComplement(seguro::TextoMembro(json, "complement"));
    a.SetNeighborhood(seguro::TextoMembro(json, "neighborhood"));
    a.SetCity(seguro::TextoMembro(json, "city"));
    a.SetState(seguro::TextoMembro(json, "state"));
    return a;
}

struct RetornoSeguradora {
    std::string Operacao, Pdf, Bilhete;
};

// Operation, pdf and ticket of the first element of the reply's "data" array; a reply without a
// non-empty array is refused, so that no policy is stored without the insurer's identifiers.
RetornoSeguradora LerRetornoSeguradora(const std::string& resposta)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(resposta, ec);
    const boost::json::value* dados = !ec && v.is_object() ? v.as_object().if_contains("data") : nullptr;
    if (!dados || !dados->is_array() || dados->as_array().empty() || !dados->as_array()[0].is_object())
        GerarErro("Erro: O array \"data\" está vazio ou ausente na resposta.");
    const std::string primeiro = boost::json::serialize(dados->as_array()[0]);
    return {seguro::TextoMembro(primeiro, "operation"), seguro::TextoMembro(primeiro, "pdf"),
            seguro::TextoMembro(primeiro, "ticket")};
}

} // namespace

void TSMVendas::DefinirTemposSeguro(long conexaoMs, long leituraMs) { seguro::DefinirTempos(conexaoMs, leituraMs); }

std::string TSMVendas::Insurance_Auth_Token()
{
    return seguro::ConsultarApiVendas("sales/zgv/insurance_auth_token", {}, "access_token");
}

bool TSMVendas::GravarSeguroViagemVaiSeguro(std::int32_t iPassagem_Id, std::int32_t iPessoa_Id,
                                            rtl::Currency cValorSeguro, db::Connection* pConexao)
{
    // A ticket with a policy is registered once: a repeated call would register and bill the
    // passenger with the insurer again. The look answers a repeated call at once; the ticket's lock
    // and the claim settle calls that meet. Both live in a level of the caller's transaction (or a
    // transaction of its own) that is undone on any failure, so a failed registration leaves no row
    // behind and the next call registers afresh.
    if (seguro::TemApolice(iPassagem_Id, pConexao)) return true;
    db::NivelTransacao nivel(pConexao);
    KorvaneServidor->GetDataSet(kTravarPassagem, pConexao, {{"Passagem_Id", iPassagem_Id}});
    try {
        KorvaneServidor->ExecuteSQL(kReservarApolice, pConexao,
                                    {{"Passagem_Id", iPassagem_Id}, {"ValorReferencia", cValorSeguro}});
    } catch (const db::EMySQLNativeException& e) {
        if (seguro::Duplicado(e, "UK_SeguroViagemPassagem_Passagem")) return true; // the policy exists
        throw;
    }

    const bool logHttp = Parametro().AsBoolean("HabilitaLogHeroSeguros");

    auto q = KorvaneServidor->GetDataSet(kPassagemPessoa, pConexao,
                                         {{"Passagem_Id", iPassagem_Id}, {"Pessoa_Id", iPessoa_Id}});
    if (q->IsEmpty()) GerarErro("Não foi possível encontrar a passagem!");

    const std::string emailPadrao = ParametroObrigatorio("EmailPadraoHeroSeguros");
    const std::string telefonePadrao = ParametroObrigatorio("TelefonePadraoHeroSeguros");

    TMainData dados;
    dados.SetBilled(true);
    dados.SetDateFormat("Y-m-d");
    dados.SetOperation(seguro::GerarUUIDv7());
    dados.SetPlan_id(rtl::StrToInt(KorvaneServidor->VaiSeguroInsurenceGatewayParam("plan_id")));
    dados.SetAdditional_id(0);
    dados.SetDestinyGroup(KorvaneServidor->VaiSeguroInsurenceGatewayParam("id"));
    dados.SetDeparture(q->FieldByName("Partida").AsString());
    dados.SetArrival(q->FieldByName("Chegada").AsString());

    const TAddress padrao = EnderecoPadrao(ParametroObrigatorio("EnderecoPadraoHeroSeguros"));
    TAddress& endereco = *dados.Address();
    const auto campo = [&](const char* coluna, const std::string& outro) {
        return Preenchido(*q, coluna) ? q->FieldByName(coluna).AsString() : outro;
    };
    endereco.SetCep(campo("CEP", padrao.Cep()));
    endereco.SetAddress(campo("Logradouro", padrao.Address()));
    endereco.SetCity(campo("Cidade", padrao.City()));
    endereco.SetComplement(campo("Complemento", padrao.Complement()));
    endereco.SetNeighborhood(campo("Bairro", padrao.Neighborhood()));
    endereco.SetState(campo("UF", padrao.State()));
    const std::int32_t numero = q->FieldByName("Numero").AsInteger();
    endereco.SetNumber(numero != 0 ? std::to_string(numero) : padrao.Number());

    auto passageiro = std::make_shared<TPassenger>();
    const std::string cpf = q->FieldByName("CPF").AsString();
    passageiro->SetName(q->FieldByName("Nome").AsString());
    passageiro->SetCpf(cpf);
    passageiro->SetBirthday(q->FieldByName("DataNascimento").AsString());
    passageiro->SetGender(Genero(q->FieldByName("Sexo").AsString()));
    const std::string email = Preenchido(*q, "eMail") ? q->FieldByName("eMail").AsString()
                                                      : q->FieldByName("eMailWeb").AsString();
    passageiro->SetEmail(rtl::Trim(email).empty() ? emailPadrao : email);
    const std::string telefone = q->FieldByName("Telefone").AsString();
    passageiro->SetPhone(rtl::Trim(telefone).empty() ? telefonePadrao : telefone);
    passageiro->SetCpf_has(1);
    passageiro->SetDoc_number(cpf);
    passageiro->SetCivil(6);
    dados.Passengers()->Add(passageiro);

    const std::string corpo = dados.ToJSONString();

    const std::string token = Insurance_Auth_Token();
    if (token.empty()) GerarErro("Não foi possível carregar o Insurance Auth Token!");
    TArrayParamRequest cabecalhos;
    AdicionarParametroRequisicao(cabecalhos, "Authorization", "Bearer " + token, false, rpHTTPHEADER);

    const bool homologacao = Parametro().AsInteger("BPeTipoAmbiente") == 2;
    const char* nomeBase = homologacao ? "URLHeroSegurosHomologacao" : "URLHeroSegurosProducao";
    const std::string base = Parametro().AsString(nomeBase);
    if (rtl::Trim(base).empty())
        GerarErro(std::string("Parâmetro não configurado URL de acesso a API Hero Seguros: ") + nomeBase);
    const std::string url = base + "api/setPassengers";

    if (logHttp) {
        LogHTTP("REQUEST URL", url);
        LogHTTP("REQUEST PAYLOAD", corpo);
    }
    const TOpcoesRequisicaoRest opcoes = seguro::Opcoes();
    std::unique_ptr<net::TRESTResponse> resposta;
    try {
        resposta = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmPOST, url, cabecalhos, corpo, opcoes);
    } catch (const ERequisicaoRest& e) {
        if (logHttp) seguro::LogTrafego("POST", url, cabecalhos, opcoes.ContentTypeCorpo, corpo, nullptr, e.what());
        throw;
    }
    if (logHttp) {
        seguro::LogTrafego("POST", url, cabecalhos, opcoes.ContentTypeCorpo, corpo, resposta.get(), "");
        LogHTTP("RESPONSE", resposta->Content);
    }
    if (resposta->StatusCode < 200 || resposta->StatusCode >= 300) {
        LogHTTP("ERROR STATUS", std::to_string(resposta->StatusCode) + " " + resposta->StatusText);
        LogHTTP("ERROR RESPONSE BODY", resposta->Content);
        GerarErro(ProcessarJsonErro(resposta->Content));
    }

    const RetornoSeguradora retorno = LerRetornoSeguradora(resposta->Content);
    KorvaneServidor->ExecuteSQL(kCompletarApolice, pConexao,
                                {{"Passagem_Id", iPassagem_Id}, {"Operacao", retorno.Operacao},
                                 {"Bilhete", retorno.Bilhete}, {"LinkPDF", retorno.Pdf}});
    nivel.Confirmar();
    return true;
}

std::string TSMVendas::ProcessarJsonErro(const std::string& JsonErroString)
{
    boost::system::error_code ec;
    const boost::json::value v = boost::json::parse(JsonErroString, ec);
    if (ec || !v.is_object()) return kErroDesconhecido;
    const boost::json::object& raiz = v.as_object();
    const boost::json::value* erros = raiz.if_contains("erros");
    if (!erros)
        if (const boost::json::value* dados = raiz.if_contains("data"); dados && dados->is_object())
            erros = dados->as_object().if_contains("erros");
    if (!erros || !erros->is_object()) return kErroDesconhecido;

    std::string linhas;
    for (const auto& membro : erros->as_object()) {
        if (!membro.value().is_array()) return kErroDesconhecido;
        const std::string rotulo = ObterNomeAmigavelCampo(std::string(membro.key()));
        for (const boost::json::value& texto : membro.value().as_array()) {
            if (!texto.is_string()) return kErroDesconhecido;
            linhas += "  - **" + rotulo + ":** " + std::string(texto.as_string()) + "\r\n";
        }
    }
    if (linhas.empty()) return kErroDesconhecido;
    return std::string(kCabecalhoErro) + "\r\n" + linhas;
}

std::string TSMVendas::ObterNomeAmigavelCampo(const std::string& ChaveTecnica)
{
    if (ChaveTecnica.rfind(kPrefixoPassageiro, 0) == 0) {
        const std::string campo = rtl::StringReplace(ChaveTecnica, kPrefixoPassageiro, "", rtl::rfReplaceAll | rtl::rfIgnoreCase);
        std::string rotulo = ChaveTecnica;
        if (campo == "doc_number") rotulo = "Número do Documento";
        else if (campo == "cpf") rotulo = "CPF";
        else if (campo == "name") rotulo = "Nome";
        else if (campo == "birthday") rotulo = "Data de Nascimento";
        return "Passageiro 1 - " + rotulo;
    }
    if (ChaveTecnica == "departure") return "Data de Partida";
    if (ChaveTecnica == "arrival") return "Data de Chegada";
    if (ChaveTecnica == "address.cep") return "CEP";
    return ChaveTecnica;
}

void TSMVendas::LogHTTP(const std::string& ATag, const std::string& AContent)
{
    try {
        const rtl::TDateTime agora = zulog::Now();
        const std::string pasta = PastaAplicacao() + "heroseguros/";
        std::filesystem::create_directories(pasta);
        zulog::Append(pasta + "http_" + rtl::FormatDateTime("yyyy_mm_dd", agora) + ".txt",
                      std::string(52, '=') + "\n" + rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", agora) + "\n[" +
                          ATag + "]\n" + AContent + "\n\n");
    } catch (...) {
        // The insurer log never breaks the registration.
    }
}
