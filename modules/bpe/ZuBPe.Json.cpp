// TZuBPE: the emission request, built section by section in a fixed key order. Numbers are written
// locale-free (shortest form, up to 15 significant digits, "." as the decimal point); the process's
// format settings are never touched. Date-times carry the UTC offset of TimeZone, or of the machine's
// zone on that date-time when TimeZone is 0.
#include "modules/bpe/ZuBPe.h"

#include "modules/bpe/ZuBPe.TextoJson.h"

#include "common/ZuUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zubpe {

std::string CadeiaJson(const std::string& s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
    }
    return out + "\"";
}

std::string NumeroDeTexto(const std::string& texto)
{
    const std::string t = rtl::Trim(texto);
    if (t.empty()) return "0";
    if (SomenteNumeros(t)) {
        const auto p = t.find_first_not_of('0');
        return p == std::string::npos ? "0" : t.substr(p);
    }
    double d = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), d);
    if (r.ec == std::errc() && r.ptr == t.data() + t.size() && t.front() != '.' && t.front() != '+') return t;
    return CadeiaJson(t);
}

} // namespace zubpe

namespace {

using zubpe::NumeroDeTexto;

std::string Escapar(const std::string& s) { return zubpe::CadeiaJson(s); }

std::string Numero(double v)
{
    if (!std::isfinite(v)) return "0";
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

std::string Inteiro(std::int64_t v) { return std::to_string(v); }

// An object's members in the order they are added.
class Objeto {
public:
    Objeto& Add(const std::string& chave, const std::string& valorJson)
    {
        texto_ += (texto_.empty() ? "" : ",") + Escapar(chave) + ":" + valorJson;
        return *this;
    }
    Objeto& Str(const std::string& chave, const std::string& v) { return Add(chave, Escapar(v)); }
    Objeto& Num(const std::string& chave, double v) { return Add(chave, Numero(v)); }
    Objeto& Int(const std::string& chave, std::int64_t v) { return Add(chave, Inteiro(v)); }
    std::string Json() const { return "{" + texto_ + "}"; }

private:
    std::string texto_;
};

std::string Dobrado(const std::string& s) { return RemoverAcentos(s); }

std::string DoisDigitos(std::int32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string DigitosOu123(const std::string& s)
{
    const std::string d = rtl::Trim(ApenasNumeros(s));
    return d.empty() ? "123" : d;
}

double Arredondar4(double v) { return std::round(v * 10000.0) / 10000.0; }

rtl::Currency Moeda(double v) { return rtl::Currency(v); }

// The machine's offset from UTC, in minutes, for a local date-time.
int OffsetDaMaquina(rtl::TDateTime d)
{
    int ano, mes, dia, hora, min, seg, ms;
    rtl::DecodeDateTime(d, ano, mes, dia, hora, min, seg, ms);
    std::tm t{};
    t.tm_year = ano - 1900;
    t.tm_mon = mes - 1;
    t.tm_mday = dia;
    t.tm_hour = hora;
    t.tm_min = min;
    t.tm_sec = seg;
    t.tm_isdst = -1;
    if (std::mktime(&t) == static_cast<std::time_t>(-1)) return 0;
    return static_cast<int>(t.tm_gmtoff / 60);
}

} // namespace

std::string TZuBPE::DataHora(rtl::TDateTime d) const
{
    int ano, mes, dia, hora, min, seg, ms;
    rtl::DecodeDateTime(d, ano, mes, dia, hora, min, seg, ms);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", ano, mes, dia, hora, min, seg);
    std::string out = buf;
    const int offset = TimeZone != 0 ? TimeZone : OffsetDaMaquina(d);
    if (offset != 0) {
        const int a = std::abs(offset);
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset > 0 ? '+' : '-', a / 60, a % 60);
        out += buf;
    }
    return out;
}

std::string TZuBPE::JSONIdentificacao() const
{
    const TZuBPe_Identificacao& i = Identificacao;
    Objeto o;
    o.Int("codigo_uf", i.CodigoUF);
    const bool contingencia = i.TipoEmissao == 2;
    if (contingencia) {
        o.Add("serie", NumeroDeTexto(i.Serie));
        o.Int("numero", i.Numero);
    } else {
        o.Str("chave_acesso", i.ChaveAcesso);
    }
    o.Int("tipo_bpe", i.TipoBPe)
        .Int("tipo_ambiente", i.TipoAmbiente)
        .Str("data_hora_emissao", DataHora(i.DataHoraEmissao))
        .Int("tipo_emissao", i.TipoEmissao)
        .Int("presenca_comprador", i.PresencaComprador)
        .Str("uf_inicio_viagem", i.UFInicioViagem)
        .Str("codigo_inicio_viagem", i.CodigoInicioViagem)
        .Str("uf_fim_viagem", i.UFFimViagem)
        .Str("codigo_fim_viagem", i.CodigoFimViagem);
    if (contingencia) {
        o.Str("data_hora_entrada_contigencia", DataHora(i.DataHoraEntradaContingencia))
            .Str("justificativa_contigencia", i.JustificativaContingencia);
    }
    return o.Json();
}

std::string TZuBPE::JSONEmitente() const
{
    const TZuBPe_Emitente& e = Emitente;
    Objeto o;
    o.Int("cnae", e.CNAE)
        .Str("cnpj", e.CNPJ)
        .Str("inscricao_estadual", e.InscricaoEstadual)
        .Str("nome_ou_razao_social", Dobrado(e.RazaoSocial))
        .Str("nome_fantasia", Dobrado(e.NomeFantasia));
    if (!e.InscricaoMunicipal.empty()) o.Str("inscricao_municipal", e.InscricaoMunicipal);
    o.Int("codigo_regime_tributario", e.CRT).Str("termo_de_autorizacao_de_servico_regular", e.TAR);
    Objeto end;
    end.Str("codigo_municipio", e.Endereco.CodigoMunicipio)
        .Str("nome_municipio", Dobrado(e.Endereco.NomeMunicipio))
        .Str("uf", e.Endereco.UF)
        .Str("bairro", Dobrado(e.Endereco.Bairro))
        .Str("logradouro", Dobrado(e.Endereco.Logradouro))
        .Int("numero", e.Endereco.Numero)
        .Str("cep", e.Endereco.CEP);
    o.Add("endereco", end.Json());
    return o.Json();
}

std::string TZuBPE::JSONComprador() const
{
    const TZuBPe_Comprador& c = Comprador;
    Objeto o;
    o.Str("nome_ou_razao_social", RemoverSimbolos(c.Nome));
    if (!c.CNPJ.empty()) o.Str("cnpj", c.CNPJ);
    if (!c.CPF.empty()) o.Str("cpf", c.CPF);
    if (!c.IdEstrangeiro.empty()) o.Str("identificacao_estrangeiro", c.IdEstrangeiro);
    if (!c.IE.empty()) o.Str("inscricao_estadual", c.IE);
    const TZuBPe_CompradorEndereco& e = c.Endereco;
    Objeto end;
    if (!e.Logradouro.empty()) end.Str("logradouro", Dobrado(e.Logradouro));
    if (e.Numero != 0) end.Int("numero", e.Numero);
    if (!e.Bairro.empty()) end.Str("bairro", Dobrado(e.Bairro));
    if (!e.CodigoMunicipio.empty()) end.Add("codigo_municipio", NumeroDeTexto(e.CodigoMunicipio));
    if (!e.NomeMunicipio.empty()) end.Str("nome_municipio", Dobrado(e.NomeMunicipio));
    if (!e.CEP.empty()) end.Str("cep", e.CEP);
    if (!e.UF.empty()) end.Str("uf", e.UF);
    if (e.CodigoPais != 0) end.Int("codigo_pais", e.CodigoPais);
    if (!e.NomePais.empty()) end.Str("nome_pais", Dobrado(e.NomePais));
    if (!e.Telefone.empty()) end.Str("telefone", e.Telefone);
    end.Str("email", e.Email);
    o.Add("endereco", end.Json());
    return o.Json();
}

std::string TZuBPE::JSONAgencia() const
{
    const TZuBPe_Agencia& a = Agencia;
    Objeto o;
    o.Str("nome_ou_razao_social", Dobrado(a.RazaoSocial)).Str("cnpj", a.CNPJ);
    Objeto end;
    end.Str("logradouro", Dobrado(a.Endereco.Logradouro))
        .Int("numero", a.Endereco.Numero)
        .Str("codigo_municipio", a.Endereco.CodigoMunicipio)
        .Str("bairro", Dobrado(a.Endereco.Bairro))
        .Str("nome_municipio", Dobrado(a.Endereco.NomeMunicipio))
        .Str("uf", a.Endereco.UF);
    o.Add("endereco", end.Json());
    return o.Json();
}

std::string TZuBPE::JSONPassagem() const
{
    const TZuBPe_Passagem& p = Passagem;
    const rtl::TDateTime embarque =
        Identificacao.DataHoraEmissao.Value > p.DataHoraEmbarque.Value ? Identificacao.DataHoraEmissao : p.DataHoraEmbarque;
    Objeto o;
    o.Str("codigo_origem", p.OrigemCodigo)
        .Str("descricao_origem", Dobrado(p.OrigemDescricao))
        .Str("codigo_destino", p.DestinoCodigo)
        .Str("descricao_destino", Dobrado(p.DestinoDescricao))
        .Str("data_hora_embarque", DataHora(embarque));
    Objeto pass;
    const std::string cpf = rtl::Trim(p.Passageiro.CPF);
    if (!cpf.empty()) pass.Str("cpf", cpf);
    const std::string documento = rtl::Trim(ApenasNumeros(p.Passageiro.NumeroDocumento));
    pass.Str("nome", rtl::Trim(Dobrado(p.Passageiro.Nome)))
        .Int("tipo_documento", p.Passageiro.TipoDocumento)
        .Str("numero_documento", documento.size() < 3 ? "123" : documento);
    o.Add("passageiro", pass.Json());
    return o.Json();
}

std::string TZuBPE::JSONViagem() const
{
    const TZuBPe_Viagem& v = Viagem;
    std::string percurso = v.CodigoLinha;
    if (Passagem.OrigemUF == "MS") percurso = v.Sentido == "Ida" ? "1" : v.Sentido == "Volta" ? "2" : v.Sentido;
    Objeto o;
    o.Str("codigo_percurso", percurso)
        .Str("descricao_percurso", Dobrado(v.DescricaoLinha))
        .Str("tipo", v.TipoViagem)
        .Str("data_hora", DataHora(Passagem.DataHoraEmbarque))
        .Int("tipo_servico", v.TipoServicoCategoria)
        .Int("tipo_trecho", v.TipoTrecho)
        .Int("acomodacao", v.Acomodacao);
    if (!v.PrefixoLinha.empty()) o.Str("prefixo_linha", v.PrefixoLinha);
    if (!v.Poltrona.empty()) o.Str("poltrona", std::to_string(rtl::StrToInt(v.Poltrona)));
    return o.Json();
}

std::string TZuBPE::JSONSubstituicao() const
{
    Objeto o;
    o.Str("chave", Substituicao.ChaveBilheteSubstituicao).Int("tipo_substituicao", Substituicao.TipoSubstituicao);
    return o.Json();
}

std::string TZuBPE::JSONValor() const
{
    const TZuBPe_Valor& v = Valor;
    const bool intermediacao = eJSONIntermediacao && v.Intermediacao != rtl::Currency();
    const rtl::Currency inter = v.Intermediacao;
    auto menos = [&](double x) { return intermediacao ? (Moeda(x) - inter).ToDouble() : x; };
    Objeto o;
    o.Num("total", menos(v.Total)).Num("desconto", v.Desconto);
    if (v.TipoDesconto != 0) {
        o.Str("tipo_desconto", DoisDigitos(v.TipoDesconto))
            .Str("codigo_desconto", v.CodigoDesconto)
            .Str("descricao_desconto", DescricaoTipoDesconto(v.TipoDesconto));
    }
    o.Num("pago", menos(v.Pago)).Num("troco", v.Troco);
    std::string componentes;
    for (const TZuBPe_ValorComponente& c : v.Componentes) {
        double valor = Arredondar4(c.Valor);
        if (intermediacao && IgualTexto(c.Descricao, "Tarifa")) valor = (Moeda(valor) - inter).ToDouble();
        Objeto item;
        item.Str("tipo", c.Tipo).Str("descricao", c.Descricao).Num("valor", valor);
        componentes += (componentes.empty() ? "" : ",") + item.Json();
    }
    o.Add("componentes", "[" + componentes + "]");
    return o.Json();
}

std::string TZuBPE::JSONImpostos() const
{
    Objeto tipo;
    if (Impostos.CST != "40") {
        tipo.Str("cst", Impostos.CST);
        if (Impostos.CST == "20") tipo.Num("percentual_reducao_base_de_calculo", Impostos.ICMS.PercentualReducaoBaseCalculo);
        tipo.Num("base_de_calculo", Impostos.ICMS.ValorBaseDeCalculo)
            .Num("aliquota", Impostos.ICMS.Aliquota)
            .Num("valor", Impostos.ICMS.Valor);
    } else {
        tipo.Str("cst", "40");
    }
    Objeto icms, o;
    icms.Add("tipo", tipo.Json());
    o.Add("icms", icms.Json());
    return o.Json();
}

std::string TZuBPE::JSONPagamento()
{
    const bool comIntermediacao = eJSONIntermediacao || Valor.Intermediacao != rtl::Currency();
    rtl::Currency resto = Valor.Intermediacao;
    std::string out;
    for (TZuBPe_Pagamento& p : Pagamento) {
        if (p.Cartao.Bandeira > 6) p.Cartao.Bandeira = 99;
        const std::string autorizacao = DigitosOu123(p.Cartao.Autorizacao);
        double valor = p.Valor, valorCartao = p.Cartao.Valor;
        if (comIntermediacao && !(resto >= Moeda(p.Valor))) {
            valor = (Moeda(p.Valor) - resto).ToDouble();
            valorCartao = (Moeda(p.Cartao.Valor) - resto).ToDouble();
            resto = rtl::Currency();
        }
        Objeto o;
        o.Str("forma", p.Forma).Num("valor", valor);
        if (p.Forma == "03" || p.Forma == "04") {
            Objeto cartao;
            cartao.Int("tipo_integracao", p.Cartao.TipoIntegracao).Num("valor", valorCartao);
            if (Identificacao.TipoEmissao != 2) cartao.Str("cnpj", p.Cartao.CNPJ);
            cartao.Str("bandeira", DoisDigitos(p.Cartao.Bandeira)).Str("numero_autorizacao", autorizacao);
            o.Add("cartao", cartao.Json());
        }
        out += (out.empty() ? "" : ",") + o.Json();
    }
    return "[" + out + "]";
}

namespace {

std::string TratarTextoAdicional(const std::string& texto)
{
    std::string t = RemoverSimbolos(rtl::Trim(texto));
    t = RemoverSimbolos(RemoverAcentos(t));
    if (!rtl::Trim(t).empty()) {
        std::string out;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
                out += "\\n";
                ++i;
            } else {
                out.push_back(t[i]);
            }
        }
        t = out;
    }
    return t;
}

} // namespace

std::string TZuBPE::JSONInformacoesAdicionais() const
{
    const std::string fisco = TratarTextoAdicional(InformacoesAdicionais.Fisco);
    const std::string contribuinte = TratarTextoAdicional(InformacoesAdicionais.Contribuinte);
    if (fisco.empty() && contribuinte.empty()) return {};
    Objeto o;
    o.Str("fisco", fisco).Str("contribuinte", contribuinte);
    return o.Json();
}

void TZuBPE::ConstruirJSON()
{
    Objeto info;
    info.Add("identificacao", JSONIdentificacao()).Add("emitente", JSONEmitente());
    if (!Comprador.Nome.empty()) info.Add("comprador", JSONComprador());
    if (Agencia.OK && Agencia.UtilizarDados) info.Add("agencia", JSONAgencia());
    info.Add("passagem", JSONPassagem()).Add("viagem", JSONViagem());
    if (Substituicao.eSubstituicao) info.Add("informacoes_substituicao", JSONSubstituicao());
    info.Add("valor", JSONValor()).Add("impostos", JSONImpostos()).Add("pagamento", JSONPagamento());
    const std::string adicionais = JSONInformacoesAdicionais();
    if (!adicionais.empty()) info.Add("informacoes_adicionais", adicionais);
    Objeto o;
    o.Int("id", DadosVenda.VendaItemBPe_Id).Int("pessoa_id", Usuario_Id).Add("informacoes", info.Json());
    JSONString = o.Json();
}

void TZuBPE::MontarJSON(bool ADemo)
{
    if (!ADemo) return;
    Identificacao.CodigoUF = 41;
    Identificacao.TipoBPe = 0;
    Identificacao.TipoEmissao = 1;
    Identificacao.PresencaComprador = 1;
    Identificacao.DataHoraEmissao = rtl::Now();
    Identificacao.UFInicioViagem = "PR";
    Identificacao.CodigoInicioViagem = "4106902";
    Identificacao.UFFimViagem = "PR";
    Identificacao.CodigoFimViagem = "4113700";
    Emitente.CNAE = 4922101;
    Emitente.CNPJ = "00000000000191";
    Emitente.InscricaoEstadual = "1234567890";
    Emitente.RazaoSocial = "Empresa de Demonstracao Ltda";
    Emitente.NomeFantasia = "Demonstracao";
    Emitente.CRT = 3;
    Emitente.TAR = "123456";
    Emitente.Endereco.CodigoMunicipio = "4106902";
    Emitente.Endereco.NomeMunicipio = "Curitiba";
    Emitente.Endereco.UF = "PR";
    Emitente.Endereco.Bairro = "Centro";
    Emitente.Endereco.Logradouro = "Rua de Demonstracao";
    Emitente.Endereco.Numero = 100;
    Emitente.Endereco.CEP = "80000000";
    Passagem.OrigemCodigo = "1";
    Passagem.OrigemDescricao = "Curitiba";
    Passagem.DestinoCodigo = "2";
    Passagem.DestinoDescricao = "Londrina";
    Passagem.DataHoraEmbarque = rtl::Now();
    Passagem.Passageiro.Nome = "Passageiro de Demonstracao";
    Passagem.Passageiro.TipoDocumento = 1;
    Passagem.Passageiro.NumeroDocumento = "123456789";
    Viagem.CodigoLinha = "1";
    Viagem.DescricaoLinha = "Curitiba - Londrina";
    Viagem.TipoViagem = "00";
    Viagem.TipoServicoCategoria = 1;
    Viagem.TipoTrecho = 1;
    Viagem.Acomodacao = 1;
    Viagem.Poltrona = "1";
    Valor.Total = 100;
    Valor.Pago = 100;
    Valor.Componentes = {{"01", 95, "TARIFA"}, {"02", 5, "TAXA EMBARQUE"}};
    Impostos.Tipo = TTipoICMS_BPe::tpICMS00;
    Impostos.CST = "00";
    Impostos.ICMS.ValorBaseDeCalculo = 100;
    Impostos.ICMS.Aliquota = 12;
    Impostos.ICMS.Valor = 12;
    Pagamento = {TZuBPe_Pagamento{"01", 100, {}}};
}

std::string TZuBPE::ExecutarESalvarJSON()
{
    Identificacao.TipoEmissao = 1;
    eJSONIntermediacao = true;
    try {
        ConstruirJSON();
    } catch (...) {
        eJSONIntermediacao = false;
        throw;
    }
    eJSONIntermediacao = false;
    if (SalvarJSON) SalvarLogJSON(JSONString);
    return JSONString;
}
