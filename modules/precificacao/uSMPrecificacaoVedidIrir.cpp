/*
 * Turns a pricing request into one HTTP GET and copies the prices of the JSON reply back into the
 * same request. One table links the category names of the reply to the setters, and it also drives
 * the optional log at the end. Transport failures and HTTP error statuses are logged before the
 * error is raised, while a malformed reply raises the same message without a log line. Prices are
 * stored while the reply is walked, so an error halfway leaves the earlier ones set. The two
 * time-outs are shared by the whole process and read anew for each call.
 */
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"

#include "common/ZuDialogs.h"
#include "common/uRest.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/precificacao/PrecificacaoLog.h"
#include "modules/precificacao/PrecificacaoPedido.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json.hpp>

#include <atomic>

namespace {

const char* const kFalha = "RD: Falha ao carregar tarifa.";
const char* const kLogChamada = "log/PrecificacaoVedidIrir.txt";

// Atomic because DefinirTempos is static and may run while other sessions, on other threads, read
// the values.
std::atomic<long> gConexaoMs{60000};
std::atomic<long> gLeituraMs{60000};

// A category name of the reply, its field of the request and its label in the error log.
struct Categoria {
    // Compared with the reply byte for byte, case and accents included. JSON text is UTF-8, so the
    // accented literals must be compiled as UTF-8 to match.
    const char* nome;
    // Used only by the log; gravar is the one that stores the price.
    const rtl::Currency& (TConsPrecificacaoV2::*ler)() const;
    void (TConsPrecificacaoV2::*gravar)(rtl::Currency);
    // Names the field in the error raised for a negative price, while rotulo goes to the log; the
    // two differ for the seat spaces, as in PrecoEspacoConfort and PrecoCategoriaConfort.
    const char* campo;
    const char* rotulo;
};

// Both the reply loop and the log walk this table, so a new category needs only a new row.
const Categoria kCategorias[] = {
    {"Convencional", &TConsPrecificacaoV2::PrecoCategoriaConvencional,
     &TConsPrecificacaoV2::SetPrecoCategoriaConvencional, "PrecoCategoriaConvencional", "PrecoCategoriaConvencional: "},
    {"Executivo", &TConsPrecificacaoV2::PrecoCategoriaExecutivo,
     &TConsPrecificacaoV2::SetPrecoCategoriaExecutivo, "PrecoCategoriaExecutivo", "PrecoCategoriaExecutivo: "},
    {"Leito", &TConsPrecificacaoV2::PrecoCategoriaLeito,
     &TConsPrecificacaoV2::SetPrecoCategoriaLeito, "PrecoCategoriaLeito", "PrecoCategoriaLeito: "},
    {"Leito Conjugado", &TConsPrecificacaoV2::PrecoCategoriaLeitoConjugado,
     &TConsPrecificacaoV2::SetPrecoCategoriaLeitoConjugado, "PrecoCategoriaLeitoConjugado",
     "PrecoCategoriaLeitoConjugado: "},
    {"Espaço Mulher", &TConsPrecificacaoV2::PrecoEspacoMulher,
     &TConsPrecificacaoV2::SetPrecoEspacoMulher, "PrecoEspacoMulher", "PrecoCategoriaEspacoMulher: "},
    {"Espaço Confort", &TConsPrecificacaoV2::PrecoEspacoConfort,
     &TConsPrecificacaoV2::SetPrecoEspacoConfort, "PrecoEspacoConfort", "PrecoCategoriaConfort: "},
    {"Espaço Panorâmico", &TConsPrecificacaoV2::PrecoEspacoPanoramico,
     &TConsPrecificacaoV2::SetPrecoEspacoPanoramico, "PrecoEspacoPanoramico", "PrecoCategoriaPanoramico: "},
    {"Econômico", &TConsPrecificacaoV2::PrecoEspacoEconomico,
     &TConsPrecificacaoV2::SetPrecoEspacoEconomico, "PrecoEspacoEconomico", "PrecoCategoriaEconomico: "},
};

// "yyyy-mm-dd'T'HH:NN:SS'Z'": the local date and time with a literal Z, never converted to UTC.
std::string DataHoraServico(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy\"-\"mm\"-\"dd\"T\"hh\":\"nn\":\"ss\"Z\"", d); }

// Two decimals, a point, no thousands separator, whatever the process format.
std::string PrecoServico(rtl::Currency v)
{
    // A copy, so the separators change for this call alone and the process format stays as it is.
    // 1234.5 becomes 1234.50, as the pattern asks for no grouping.
    rtl::TFormatSettings fs = rtl::FormatSettings();
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    return rtl::FormatFloat("0.00", v.ToExtended(), fs);
}

std::string LinhaDaFalha(const ERequisicaoRest& e)
{
    switch (e.Falha) {
    case net::TRESTFalha::TempoConexao: return "Timeout trying to connect";
    case net::TRESTFalha::Socket: return rtl::Format("Socket Error: %d %s", {e.Codigo, e.Causa});
    default: return rtl::Format("Error: [%s] %s", {std::string(net::NomeFalha(e.Falha)), e.Causa});
    }
}

// The text of a member's value: a string as it is, anything else as the JSON text writes it (a
// number in plain decimal notation with a point).
std::string Texto(const boost::json::value& v)
{
    // Serializing a string would wrap it in quotes, which StrToFloat cannot read as a number.
    if (v.is_string()) return std::string(v.as_string());
    return json::Serialize(v);
}

} // namespace

TSMPrecificacaoVedidIrir::TSMPrecificacaoVedidIrir() = default;

TSMPrecificacaoVedidIrir::~TSMPrecificacaoVedidIrir() = default;

// Takes effect for calls that start afterwards; a call already under way has copied its time-outs
// into its own options.
void TSMPrecificacaoVedidIrir::DefinirTempos(long conexaoMs, long leituraMs)
{
    gConexaoMs = conexaoMs;
    gLeituraMs = leituraMs;
}

std::string TSMPrecificacaoVedidIrir::LinhaCodigo(std::int32_t Linha_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao("SELECT Codigo FROM Linha WHERE Id = :Id");
    q->ParamByName("Id").SetAsInteger(Linha_Id);
    q->Open();
    // An unknown line is no error: the request then goes out with an empty line parameter.
    return q->IsEmpty() ? std::string() : q->FieldByName("Codigo").AsString();
}

void TSMPrecificacaoVedidIrir::GravarLogErro(const std::string& sTexto)
{
    precificacao::GravarLinhaDeErro(precificacao::kLogErroVedidIrir, sTexto);
}

// Overwrites only the prices whose category the reply names; the others keep the values they came
// with. An empty array therefore succeeds and changes nothing, and when a category appears twice
// the later price stays.
void TSMPrecificacaoVedidIrir::BuscarRegraPrecificacaoVedidIrir(std::shared_ptr<TConsPrecificacaoV2>& ConsPrecificacao)
{
    TConsPrecificacaoV2& c = precificacao::PedidoInformado(ConsPrecificacao, "ConsPrecificacao");
    const std::int32_t habilitaLog = Parametro().AsInteger("HabilitaLogErrorFormatacao");
    // The path is joined as it stands, so the setting has to end with its own slash.
    const std::string url = Parametro().AsString("PrecificacaoVedidIrirURL") + "suggested_price/";

    // Dates and the price hold only characters a query allows; the codes are encoded.
    TArrayParamRequest params;
    AdicionarParametroRequisicao(params, "travelAt", DataHoraServico(c.ViagemData()), false, rpGETorPOST);
    AdicionarParametroRequisicao(params, "saleAt", DataHoraServico(c.VendaData()), false, rpGETorPOST);
    // The service's origin and destination are the boarding and alighting codes, not Origem_Codigo
    // and Destino_Codigo.
    AdicionarParametroRequisicao(params, "origin", c.Embarque_Codigo(), true, rpGETorPOST);
    AdicionarParametroRequisicao(params, "destination", c.Desembarque_Codigo(), true, rpGETorPOST);
    AdicionarParametroRequisicao(params, "occupation", "5", false, rpGETorPOST);
    AdicionarParametroRequisicao(params, "line", LinhaCodigo(c.Linha_Id()), true, rpGETorPOST);
    AdicionarParametroRequisicao(params, "baseTicketPrice", PrecoServico(c.TarifaBase()), false, rpGETorPOST);
    AdicionarParametroRequisicao(params, "Content-Type", "application/json; charset=utf-8", false, rpHTTPHEADER);

    TOpcoesRequisicaoRest opcoes;
    opcoes.TimeoutMs = 0; // no limit on the whole exchange: the two time-outs below bound it
    opcoes.ConnectTimeoutMs = gConexaoMs;
    opcoes.ReadTimeoutMs = gLeituraMs;
    opcoes.SomenteTls12 = true;

    // Declared outside the try because it is read after it. The code below relies on GerarErro not
    // returning, since resposta is still null after a failed call.
    std::unique_ptr<net::TRESTResponse> resposta;
    try {
        resposta = ExecutarRequisicaoRest(net::TRESTRequestMethod::rmGET, url, params, "", opcoes);
    } catch (const ERequisicaoRest& e) {
        KorvaneServidor->LogTXT(LinhaDaFalha(e), kLogChamada);
        GerarErro(kFalha);
    }
    if (resposta->StatusCode >= 400) {
        KorvaneServidor->LogTXT(rtl::Format("HTTP Error: %d %s", {resposta->StatusCode, resposta->StatusText}),
                                kLogChamada);
        GerarErro(kFalha);
    }

    boost::system::error_code ec;
    // The error_code form reports bad JSON without throwing, so it ends in the same message as a
    // reply that is not an array.
    const boost::json::value corpo = boost::json::parse(resposta->Content, ec);
    if (ec || !corpo.is_array()) GerarErro(kFalha);
    for (const boost::json::value& item : corpo.as_array()) {
        // Members are read by position: the category name, then its price as text.
        if (!item.is_object() || item.as_object().size() < 2) GerarErro(kFalha);
        // Boost.JSON keeps members in the order of the text, which reading by position needs. The
        // member names are not checked: the first value is the category and the second its price.
        auto membro = item.as_object().begin();
        const boost::json::value& nome = membro->value();
        const boost::json::value& preco = (++membro)->value();
        // A name that is not text is skipped without an error, and so is a text name that matches
        // no row of the table.
        if (!nome.is_string()) continue;
        for (const Categoria& cat : kCategorias) {
            if (nome.as_string() != cat.nome) continue;
            const rtl::Currency valor(rtl::StrToFloat(Texto(preco))); // the server's format: decimal comma
            // Zero is accepted. A negative price ends the whole call, with the prices of earlier
            // items already stored.
            if (valor < rtl::Currency())
                GerarErro(std::string("RD: Falha ao carregar tarifa, ") + cat.campo + " menor que zero.");
            (c.*cat.gravar)(valor);
        }
    }

    // Logs all eight fields as they now stand in the request, including those the reply did not
    // mention.
    if (habilitaLog == 1)
        for (const Categoria& cat : kCategorias)
            GravarLogErro(cat.rotulo + rtl::FormatFloat("#,##0.00%", (c.*cat.ler)().ToExtended()));
}
