// The request bodies and text forms of the payment-link and anti-fraud services (see LinkAntiFraude.h).
#include "modules/pagamento/LinkAntiFraude.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {

// Builds the JSON bodies and request options for the payment-link and anti-fraud services and
// reads the link service's reply back into typed values. Bodies are concatenated by hand, with
// outside text going through Txt and amounts through a formatter that writes a point as decimal
// separator. A reply goes through LerRetornoLink, which checks each field and turns its dates into
// local time, and PreencherLink then copies part of the result into a dataset. The time-out and
// the CA file are shared by the whole process: DefinirServicosExternos sets them, and the options
// functions read them each time they build a set of options.
std::atomic<long> gTempoMs{60000};
std::mutex gCaMutex;
// Read and written only with gCaMutex held, because a std::string, unlike the atomic time-out,
// cannot be read while another thread assigns it.
std::string gCaFile;

// Returns a copy made under the lock, so the caller's text stays valid if the path is replaced
// afterwards.
std::string CaFile()
{
    std::lock_guard<std::mutex> trava(gCaMutex);
    return gCaFile;
}

// A JSON string: every outside text is escaped, so no value can change the shape of a body.
std::string Txt(const std::string& s) { return boost::json::serialize(boost::json::string(s)); }

std::string Data(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd", d); }

std::string Endereco(const TAnaliseAntiFraude& d)
{
    return "{\"logradouro\":" + Txt(d.Logradouro()) + ",\"complemento\":\"\",\"numero\":" +
           Txt(std::to_string(d.Numero())) + ",\"bairro\":" + Txt(d.Bairro()) + ",\"cidade\":" + Txt(d.Cidade()) +
           ",\"uf\":" + Txt(d.UF_Sigla()) + ",\"cep\":" + Txt(d.CEP()) + ",\"pais\":" + Txt(pagamento::TituloPais(d.Pais())) + "}";
}

// Reads exactly n digits from pos. The length test comes before any indexing, so callers may pass
// a position beyond the end. On a non-digit valor is left holding the digits read so far, so it
// counts only when the result is true.
bool Digitos(const std::string& s, std::size_t pos, std::size_t n, int& valor)
{
    if (pos + n > s.size()) return false;
    valor = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        valor = valor * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

// Affects options built from here on; a TOpcoesRequisicaoRest already built keeps the values it
// was given.
void TSMPagamento::DefinirServicosExternos(long tempoMs, const std::string& caFile)
{
    gTempoMs = tempoMs;
    std::lock_guard<std::mutex> trava(gCaMutex);
    gCaFile = caFile;
}

namespace pagamento {

// Number of instalments offered: how many times the minimum instalment fits in the amount, capped
// at maxima. 250.00 with a minimum of 60 gives 4, which a maxima of 3 lowers to 3.
std::int32_t ParcelasLink(rtl::Currency valor, std::int32_t minima, std::int32_t maxima)
{
    // Tested by hand because an integer division by zero is undefined in C++ and would not raise
    // an exception by itself.
    if (minima == 0) throw rtl::EZeroDivide("Division by zero");
    // The whole part of the quotient, exact on the stored ten-thousandths.
    std::int64_t n = valor.Raw() / (static_cast<std::int64_t>(minima) * rtl::Currency::Scale);
    if (maxima < n) n = maxima;
    // An amount below the minimum instalment is still payable at once: 30.00 with a minimum of 50
    // gives 0, raised to 1.
    if (n == 0) n = 1;
    return static_cast<std::int32_t>(n);
}

std::string CorpoLinkPagamento(const PedidoLinkPagamento& p)
{
    const std::int32_t n = ParcelasLink(p.ValorTotal, p.ParcelaMinima, p.ParcelaMaxima);
    std::string parcelas;
    // This list starts at 0, unlike the one of ParcelamentoAlp: for n = 3 it reads "0, 1, 2, 3".
    for (std::int32_t i = 0; i <= n; ++i) parcelas += (i == 0 ? "" : ", ") + std::to_string(i);

    // Works on a copy of the settings, so the separators change for this body alone. JSON accepts
    // only a point before the decimals, whatever the process's locale uses.
    rtl::TFormatSettings ponto = rtl::FormatSettings();
    ponto.DecimalSeparator = '.';
    ponto.ThousandSeparator = ',';
    std::string corpo = "{\"geral\":{\"token_validade\":" + Txt(p.TempoExpiracao + "m") +
                        ",\"tipo_alp\":\"agência\",\"parcelamento\":[" + parcelas + "]}" +
                        ",\"pessoa\":{\"id\":" + std::to_string(p.Pessoa_Id) + "}" +
                        ",\"cartao\":{\"valor\":" + rtl::FormatCurr("###0.00", p.ValorTotal, ponto) + ",\"parcelas\":1}";
    // The object is still open here; the closing brace is added on return, so optional sections
    // must be appended before it.
    if (p.eSubstituicao)
        corpo += ",\"substituicao\":{\"id_substituida\":" + std::to_string(p.Passagem_Id) +
                 ",\"tem_multa\":" + (p.temMulta ? "true" : "false") + "}";
    return corpo + "}";
}

// Gives the list as a complete JSON array starting at 1; ParcelasLink supplies the upper end, so
// 250.00 with a minimum of 60 and a maximum of 3 yields "[1, 2, 3]".
std::string ParcelamentoAlp(rtl::Currency valor, std::int32_t minima, std::int32_t maxima)
{
    const std::int32_t n = ParcelasLink(valor, minima, maxima);
    std::string parcelas = "[";
    for (std::int32_t i = 1; i <= n; ++i) parcelas += (i == 1 ? "" : ", ") + std::to_string(i);
    return parcelas + "]";
}

std::string CorpoLinkPagamentoAlp(rtl::Currency valor, std::int32_t Pessoa_Id, const std::string& tempoExpiracao,
                                  std::int32_t minima, std::int32_t maxima, const std::string& tipoAlp)
{
    rtl::TFormatSettings ponto = rtl::FormatSettings();
    ponto.DecimalSeparator = '.';
    ponto.ThousandSeparator = ',';
    return "{\"geral\":{\"token_validade\":" + Txt(tempoExpiracao + "m") + ",\"tipo_alp\":" + Txt(tipoAlp) +
           ",\"parcelamento\":" + ParcelamentoAlp(valor, minima, maxima) + "}" + ",\"pessoa\":{\"id\":" +
           std::to_string(Pessoa_Id) + "}" + ",\"cartao\":{\"valor\":" + rtl::FormatCurr("###0.00", valor, ponto) +
           ",\"parcelas\":1}}";
}

// Splits the text supplied by ler at its first bar into header name and value; later bars stay in
// the value, so "A|b|c" gives "A" and "b|c". A missing bar leaves both parts empty and fails the
// same test as an empty part.
CabecalhoLink LerCabecalhoLink(const std::function<std::string()>& ler)
{
    CabecalhoLink c;
    try {
        const std::string token = ler();
        const std::size_t barra = token.find('|');
        if (barra != std::string::npos) {
            c.Nome = token.substr(0, barra);
            c.Valor = token.substr(barra + 1);
        }
        if (c.Nome.empty() || c.Valor.empty()) GerarErro("Parametro TokenLinkPagamentoKorvanePDV não informado!");
    } catch (const std::exception& e) {
        // Exceptions thrown by ler also arrive here, so the caller sees one kind of message with
        // the cause after it.
        GerarErro(std::string("Falha ao carregar parametro!\r") + e.what());
    }
    return c;
}

// Accepts date and time to the second, then an optional fraction and an optional zone; without a
// zone the time is taken as UTC. "2024-03-10T12:00:00.5-03:00" is 15:00:00 UTC, then expressed in
// the machine's zone with 500 ms. Text of another shape gives nullopt.
std::optional<rtl::TDateTime> DataHoraIsoParaLocal(const std::string& t)
{
    int ano = 0, mes = 0, dia = 0, hora = 0, min = 0, seg = 0;
    // The size test must precede the indexed separators: it guarantees that positions up to 18
    // exist.
    if (!Digitos(t, 0, 4, ano) || t.size() < 19 || t[4] != '-' || !Digitos(t, 5, 2, mes) || t[7] != '-' ||
        !Digitos(t, 8, 2, dia) || (t[10] != 'T' && t[10] != 't' && t[10] != ' ') || !Digitos(t, 11, 2, hora) ||
        t[13] != ':' || !Digitos(t, 14, 2, min) || t[16] != ':' || !Digitos(t, 17, 2, seg))
        return std::nullopt;
    std::size_t i = 19;
    int ms = 0;
    if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
        ++i;
        int casas = 0;
        // Digits beyond the third are consumed but dropped, so ".123456" gives 123; the loop below
        // scales short fractions, so ".5" gives 500.
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++casas)
            if (casas < 3) ms = ms * 10 + (t[i] - '0');
        if (casas == 0) return std::nullopt;
        for (; casas < 3; ++casas) ms *= 10;
    }
    long deslocamento = 0; // seconds east of UTC
    if (i < t.size()) {
        if (t[i] == 'Z' || t[i] == 'z') {
            ++i;
        } else if (t[i] == '+' || t[i] == '-') {
            const int sinal = t[i] == '-' ? -1 : 1;
            int h = 0, m = 0;
            if (!Digitos(t, i + 1, 2, h)) return std::nullopt;
            std::size_t j = i + 3;
            // The colon is optional and so are the minutes: "-03:00", "-0300" and "-03" all give
            // -10800 seconds.
            if (j < t.size() && t[j] == ':') ++j;
            if (j < t.size()) {
                if (!Digitos(t, j, 2, m)) return std::nullopt;
                j += 2;
            }
            deslocamento = sinal * (h * 3600L + m * 60L);
            i = j;
        }
    }
    // Anything left after the zone rejects the whole text.
    if (i != t.size()) return std::nullopt;
    rtl::TDateTime conferida;
    // Only the success of this call matters. timegm would silently carry 30 February over into
    // March, so impossible dates have to be stopped before it.
    if (!rtl::TryEncodeDateTime(ano, mes, dia, hora, min, seg, 0, conferida)) return std::nullopt;

    std::tm utc{};
    utc.tm_year = ano - 1900;
    utc.tm_mon = mes - 1;
    utc.tm_mday = dia;
    utc.tm_hour = hora;
    utc.tm_min = min;
    utc.tm_sec = seg;
    // The offset is east of UTC and is subtracted: for -03:00, subtracting -10800 moves the
    // instant three hours later.
    const std::time_t instante = timegm(&utc) - deslocamento;
    std::tm local{};
    if (!localtime_r(&instante, &local)) return std::nullopt;
    // time_t holds whole seconds, so the milliseconds bypass the conversion and are put back here.
    return rtl::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, ms);
}

std::string NumeroCurto(rtl::Currency valor)
{
    const std::int64_t raw = valor.Raw();
    // The magnitude as unsigned, so that the smallest value has one too.
    const std::uint64_t abs = raw < 0 ? 0 - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    // The sign is written separately because a whole part of zero would lose it: -0.5 has to give
    // "-0.5".
    std::string texto = (raw < 0 ? "-" : "") + std::to_string(abs / rtl::Currency::Scale);
    std::uint64_t fracao = abs % rtl::Currency::Scale;
    if (fracao != 0) {
        char casas[8];
        // Padding to four digits keeps the leading zeros of the fraction: 10.05 leaves 500,
        // written "0500" and trimmed to "05".
        std::snprintf(casas, sizeof casas, "%04llu", static_cast<unsigned long long>(fracao));
        std::string f(casas);
        while (!f.empty() && f.back() == '0') f.pop_back();
        texto += "." + f;
    }
    return texto;
}

// Capitalises the letter after each space and lowers the rest, so "ESTADOS UNIDOS" becomes
// "Estados Unidos". Only ASCII letters change; the bytes of accented ones pass through as they
// are.
std::string TituloPais(const std::string& pais)
{
    std::string r = pais;
    for (std::size_t i = 0; i < r.size(); ++i) {
        const bool inicio = i == 0 || r[i - 1] == ' ';
        if (inicio && r[i] >= 'a' && r[i] <= 'z') r[i] = static_cast<char>(r[i] - 'a' + 'A');
        else if (!inicio && r[i] >= 'A' && r[i] <= 'Z') r[i] = static_cast<char>(r[i] - 'A' + 'a');
    }
    return r;
}

std::string CartaoAnalise(const std::string& numero)
{
    std::string r = numero;
    // Keeps the first six and last four characters, so a sixteen-digit number gets six asterisks.
    // The bound adds to i instead of subtracting from size(), which is unsigned and would wrap on
    // short text.
    for (std::size_t i = 6; i + 4 < r.size(); ++i) r[i] = '*';
    return r;
}

std::string EmailAnalise(const TAnaliseAntiFraude& dados, const std::string& dominio)
{
    if (!dados.eMail().empty()) return dados.eMail();
    return ApenasNumeros(dados.CPF()) + "@" + dominio;
}

std::string CorpoAnaliseAntiFraude(const TAnaliseAntiFraude& d, const std::string& email,
                                   const std::vector<ViagemAnalise>& viagens, rtl::TDateTime hoje)
{
    // Name and address are serialised once, since the customer, billing, delivery and address
    // sections repeat them.
    const std::string nome = Txt(d.Nome());
    const std::string endereco = Endereco(d);
    std::string corpo = "{\"valor_total\":" + NumeroCurto(d.Valor()) + ",\"tipo_da_moeda\":\"BRL\",\"parcelas\":" +
                        std::to_string(d.Parcelas());
    corpo += ",\"cliente\":{\"id\":" + Txt(std::to_string(d.Cliente_Id())) + ",\"nome\":" + nome +
             ",\"cpf\":" + Txt(d.CPF()) + ",\"documento\":" + Txt(d.Documento()) +
             ",\"data_de_nascimento\":" + Txt(Data(d.DataNascimento())) + ",\"telefone1\":" + Txt(d.Telefone()) +
             ",\"telefone2\":" + Txt(d.Celular()) + ",\"email\":" + Txt(email) + ",\"data_cadastro\":" +
             Txt(Data(hoje)) + "}";
    corpo += ",\"fatura\":{\"nome\":" + nome + ",\"endereco_1\":" + endereco + "}";
    corpo += ",\"entrega\":{\"nome\":" + nome + ",\"endereco_1\":" + endereco + "}";
    // Of the card number only what the service needs: the security code is not sent.
    corpo += ",\"pagamentos\":[{\"tipo\":\"crédito\",\"primeiros_6\":" + Txt(rtl::Copy(d.NumeroCartao(), 1, 6)) +
             ",\"ultimos_4\":" + Txt(rtl::Copy(d.NumeroCartao(), 13, 4)) + ",\"data_de_expiracao\":" +
             Txt(d.DataVencimento()) + ",\"status\":\"aprovado\"}]";
    corpo += ",\"endereco\":" + endereco;
    corpo += ",\"viagens\":[";
    for (std::size_t i = 0; i < viagens.size(); ++i) {
        const ViagemAnalise& v = viagens[i];
        // The local trip time written with "Z", as the service expects it.
        const std::string data = Data(v.Viagem) + "T" + rtl::FormatDateTime("hh:nn:ss", v.HorPart) + "Z";
        corpo += std::string(i == 0 ? "" : ",") + "{\"origem\":" + Txt(v.Origem) + ",\"destino\":" + Txt(v.Destino) +
                 ",\"valor\":" + NumeroCurto(v.Valor) + ",\"data\":" + Txt(data) + ",\"passageiro\":{\"nome\":" +
                 Txt(v.NomePass) + ",\"documento\":" + Txt(v.NumDoc) + ",\"tipo_documento\":" + Txt(v.OrgExp) + "}}";
    }
    corpo += "]";
    corpo += ",\"vendedor\":{\"id\":" + Txt("ZGVTLV" + std::to_string(d.Venda_Id())) +
             ",\"nome\":\"ZGVTLV - ZGV\",\"data_de_criacao\":" + Txt(Data(hoje)) + "}";
    return corpo + "}";
}

TOpcoesRequisicaoRest OpcoesLinkPagamento()
{
    TOpcoesRequisicaoRest o;
    o.TimeoutMs = gTempoMs;
    o.CaFile = CaFile();
    return o;
}

TOpcoesRequisicaoRest OpcoesAntiFraude()
{
    TOpcoesRequisicaoRest o;
    o.TimeoutMs = 0; // the two time-outs below bound the exchange
    o.ConnectTimeoutMs = gTempoMs;
    o.ReadTimeoutMs = gTempoMs;
    o.MinimoTls12 = true;
    o.ContentTypeCorpo = "application/json; charset=utf-8";
    o.CaFile = CaFile();
    return o;
}

// Compares the whole text after upper-casing it, so "Aprovado" matches; any other text, the empty
// one included, gives false.
bool StatusAntiFraudeAceito(const std::string& status)
{
    const std::string s = rtl::AnsiUpperCase(status);
    return s == "APA" || s == "PAV" || s == "ERR" || s == "APQ" || s == "APROVADO";
}

namespace {

// An absent field and one that is not a string raise the same error; prefixo opens the message so
// that the caller can tell which operation failed.
std::string CampoRetorno(const boost::json::object& retorno, const char* nome, const std::string& prefixo)
{
    const boost::json::value* v = retorno.if_contains(nome);
    if (!v || !v->is_string()) GerarErro(prefixo + "Resposta do serviço sem o campo " + nome + ".");
    return std::string(v->as_string());
}

rtl::TDateTime DataRetorno(const boost::json::object& retorno, const char* nome, const std::string& prefixo)
{
    const std::optional<rtl::TDateTime> d = DataHoraIsoParaLocal(CampoRetorno(retorno, nome, prefixo));
    if (!d) GerarErro(prefixo + "Resposta do serviço com data inválida no campo " + nome + ".");
    return *d;
}

} // namespace

// Has three outcomes: nullopt when "retorno" is absent, null or an empty string; an error when the
// content is malformed or a field is missing or wrong; otherwise a link with all five fields
// filled.
std::optional<RetornoLink> LerRetornoLink(const std::string& conteudo, const std::string& prefixo)
{
    boost::system::error_code ec;
    // With an error code passed in, a syntax error is reported through ec instead of an exception,
    // so the message below can carry the prefix.
    const boost::json::value json = boost::json::parse(conteudo, ec);
    if (ec || !json.is_object()) GerarErro(prefixo + "Resposta do serviço não é um objeto JSON.");
    const boost::json::value* retorno = json.as_object().if_contains("retorno");
    if (!retorno || retorno->is_null() || (retorno->is_string() && retorno->as_string().empty())) return std::nullopt;
    if (!retorno->is_object()) GerarErro(prefixo + "Resposta do serviço com retorno inválido.");
    const boost::json::object& r = retorno->as_object();
    RetornoLink link;
    link.LinkCurto = CampoRetorno(r, "link_pagamento_curto", prefixo);
    link.Link = CampoRetorno(r, "link_pagamento", prefixo);
    link.Criacao = DataRetorno(r, "criado_em", prefixo);
    link.Expiracao = DataRetorno(r, "expira_em", prefixo);
    link.CodigoEstabelecimento = CampoRetorno(r, "codigo_estabelecimento", prefixo);
    return link;
}

// The text sizes here must match the cuts in PreencherLink: 14, 30 and 50. Change both together.
void CamposFinaisLink(data::TClientDataSet& cds)
{
    auto& d = cds.FieldDefs();
    d.Add("ClienteId", data::ftInteger);
    d.Add("ClienteCelular", data::ftString, 14);
    d.Add("ClienteEmail", data::ftString, 30);
    d.Add("DataHoraCriacao", data::ftDateTime);
    d.Add("DataHoraExpiracao", data::ftDateTime);
    d.Add("CodigoEstabelecimento", data::ftString, 50);
}

void PreencherLink(data::TClientDataSet& cds, const RetornoLink& retorno, std::int32_t Pessoa_Id,
                   const std::string& telefone, const std::string& email)
{
    cds.FieldByName("ClienteId").SetAsInteger(Pessoa_Id);
    cds.FieldByName("ClienteCelular").SetAsString(rtl::Copy(telefone, 1, 14));
    cds.FieldByName("ClienteEmail").SetAsString(rtl::Copy(email, 1, 30));
    cds.FieldByName("DataHoraCriacao").SetAsDateTime(retorno.Criacao);
    cds.FieldByName("DataHoraExpiracao").SetAsDateTime(retorno.Expiracao);
    cds.FieldByName("CodigoEstabelecimento").SetAsString(rtl::Copy(retorno.CodigoEstabelecimento, 1, 50));
}

// Starts from the anti-fraud options, so it inherits separate connect and read time-outs and the
// TLS 1.2 minimum, which OpcoesLinkPagamento does not set.
TOpcoesRequisicaoRest OpcoesLinkPagamentoAlp()
{
    TOpcoesRequisicaoRest o = OpcoesAntiFraude();
    o.ContentTypeCorpo = "application/json; charset=UTF-8";
    return o;
}

} // namespace pagamento
