// TSMPAFECF: the transmission of one queued Reducao Z to the state tax authority through the BlocoX
// component: the file built from the queue row and the day's tickets, signed with the company's
// certificate "tarnelo.pfx" of the home folder, saved under "Redução Z", sent, and the receipt stored.
//
// One transmission per row: the caller holds a named lock of the database server for the row (on
// its own session's write connection, so it excludes other sessions and other server instances)
// from the second read of the row to the storing of the receipt; a caller that finds the row's lock
// taken answers the pending text and sends nothing. A reply counts as accepted only when it carries
// a receipt that is not "Não gerado…" and, when BlocoXSituacoesAceitas lists codes, one of those
// processing codes; anything else leaves the row pending. The certificate's password
// (SenhaCertificadoTarnelo) goes only to the component: it is never logged nor written.
//
// The component's HTTPS client is libcurl over the system's OpenSSL, so no library folder of the
// process is switched for the call.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "fiscal/ZuBlocoX.DFeWebService.h"
#include "fiscal/ZuBlocoX.WebServices.h"
#include "fiscal/ZuBlocoX.h"
#include "host/uConfigLocal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/db/Query.h"
#include "platform/db/TravaNomeada.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kCRLF = "\r\n";
const char* const kPastaReducaoZ = "Redução Z";
const char* const kPastaRecibos = "Recibos dos Arquivos com Informações da Redução Z do PAF-ECF";

// The partial totalizer of a fare by the state of the ticket's boarding stop.
struct TotalizadorUF {
    std::string_view UF, Identificacao;
};
constexpr std::array<TotalizadorUF, 14> kTotalizadoresUF = {{
    {"AC", "13T1700"}, {"AM", "14T1700"}, {"DF", "08T1700"}, {"ES", "10T1200"}, {"GO", "07T1700"},
    {"MG", "09T1200"}, {"MS", "05T1700"}, {"MT", "06T1200"}, {"PR", "03T1200"}, {"RO", "12T1750"},
    {"RR", "15T1700"}, {"RS", "01T1200"}, {"SC", "02T1200"}, {"SP", "04T1200"},
}};

std::string CodigoTotalizadorUF(const std::string& uf)
{
    for (const TotalizadorUF& t : kTotalizadoresUF)
        if (t.UF == uf) return std::string(t.Identificacao);
    // Filing the fare under another state's totalizer would misstate the day: refused.
    GerarErro("UF sem totalizador parcial na Redução Z: " + uf);
}

// The queue row as the file needs it.
struct Pendente {
    std::int32_t BlocoX_Id = 0, ECFItem_Id = 0;
    rtl::TDateTime DataEmissao, DataMovimento;
    std::string PAFECF_Versao, PAFECF_NumeroCredenciamento, PAFECF_NomeComercial, PAFECF_NomeEmpresaDesenvolvedor,
        PAFECF_CNPJDesenvolvedor;
    std::string Serial, TipoECF, MarcaECF, ModeloECF, VersaoSB, NumeroOrdemUsuarioECF;
    std::string CRZ, COO, CRO;
    std::int64_t VendaBrutaDiaria = 0, TotalizadorParcial = 0;
};

struct Item {
    std::string Sigla;
    double Tarifa = 0, Seguro = 0, TaxaEmb = 0, Pedagio = 0;
};

std::string Texto(const data::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }
std::int64_t Inteiro64(const data::TField& f) { return f.IsNull() ? 0 : f.AsLargeInt(); }

// The row when it is pending, read on the shared local connection.
bool LerPendente(std::int32_t id, Pendente& p)
{
    pafecf::TUsoConexaoLocal local;
    auto q = pafecf::Abrir(local.Conexao(), std::string(pafecf::kSqlSelecaoBlocoX) + pafecf::kSqlCondicaoPendente,
                           {{"Id", id}, {"NaoGerado", std::string(pafecf::kPrefixoNaoGerado) + "%"}});
    if (q->IsEmpty()) return false;
    p.BlocoX_Id = q->FieldByName("BlocoX_Id").AsInteger();
    p.ECFItem_Id = q->FieldByName("ECFItem_Id").AsInteger();
    p.DataEmissao = q->FieldByName("DataEmissao").AsDateTime();
    p.DataMovimento = q->FieldByName("DataMovimento").AsDateTime();
    p.PAFECF_Versao = Texto(q->FieldByName("PAFECF_Versao"));
    p.PAFECF_NumeroCredenciamento = Texto(q->FieldByName("PAFECF_NumeroCredenciamento"));
    p.PAFECF_NomeComercial = Texto(q->FieldByName("PAFECF_NomeComercial"));
    p.PAFECF_NomeEmpresaDesenvolvedor = Texto(q->FieldByName("PAFECF_NomeEmpresaDesenvolvedor"));
    p.PAFECF_CNPJDesenvolvedor = Texto(q->FieldByName("PAFECF_CNPJDesenvolvedor"));
    p.Serial = Texto(q->FieldByName("Serial"));
    p.TipoECF = Texto(q->FieldByName("TipoECF"));
    p.MarcaECF = Texto(q->FieldByName("MarcaECF"));
    p.ModeloECF = Texto(q->FieldByName("ModeloECF"));
    p.VersaoSB = Texto(q->FieldByName("VersaoSB"));
    p.NumeroOrdemUsuarioECF = Texto(q->FieldByName("NumeroOrdemUsuarioECF"));
    p.CRZ = Texto(q->FieldByName("CRZ"));
    p.COO = Texto(q->FieldByName("COO"));
    p.CRO = Texto(q->FieldByName("CRO"));
    p.VendaBrutaDiaria = Inteiro64(q->FieldByName("VendaBrutaDiaria"));
    p.TotalizadorParcial = Inteiro64(q->FieldByName("TotalizadorParcial"));
    return true;
}

std::vector<Item> LerItens(std::int32_t ecfItem, rtl::TDateTime dia)
{
    pafecf::TUsoConexaoLocal local;
    auto q = pafecf::Abrir(local.Conexao(), pafecf::kSqlItensBlocoX, {{"ECFItem_Id", ecfItem}, {"Data", pafecf::Dia(dia)}});
    std::vector<Item> itens;
    for (q->First(); !q->Eof(); q->Next())
        itens.push_back({Texto(q->FieldByName("Sigla")), q->FieldByName("Tarifa").AsFloat(),
                         q->FieldByName("Seguro").AsFloat(), q->FieldByName("TaxaEmb").AsFloat(),
                         q->FieldByName("Pedagio").AsFloat()});
    return itens;
}

// A counter kept as text, as a whole number (0 when it holds none).
std::int64_t Numero(const std::string& texto)
{
    std::int64_t v = 0;
    bool algum = false;
    for (char ch : texto) {
        if (ch < '0' || ch > '9') break;
        if (v > (INT64_MAX - 9) / 10) GerarErro("Contador inválido na Redução Z: " + texto);
        v = v * 10 + (ch - '0');
        algum = true;
    }
    if (!algum && !texto.empty()) GerarErro("Contador inválido na Redução Z: " + texto);
    return v;
}

std::int32_t Contador32(const std::string& texto)
{
    const std::int64_t v = Numero(texto);
    if (v > INT32_MAX) GerarErro("Contador inválido na Redução Z: " + texto);
    return static_cast<std::int32_t>(v);
}

// The COO as the file carries it: its text zero-padded to nine digits, of which only the first nine count.
std::int32_t COONoveDigitos(const std::string& coo)
{
    std::string nove = coo.size() >= 9 ? coo.substr(0, 9) : std::string(9 - coo.size(), '0') + coo;
    return static_cast<std::int32_t>(Numero(nove));
}

void Produto(fiscal::TZuBlocoX_Totalizador& t, const char* codigo, const char* descricao, double valor)
{
    fiscal::TZuBlocoX_Produto& p = t.Produtos().Add();
    p.Codigo().CodigoGTIN = "0";
    p.Codigo().CodigoCEST = "0";
    p.Codigo().CodigoNCMSH = "0";
    p.Codigo().Tipo = fiscal::tpcProprio;
    p.Codigo().CodigoProprio = codigo;
    p.Descricao = descricao;
    p.Quantidade = 1;
    p.Unidade = "UN";
    p.ValorUnitario = valor;
    p.ValorTotalLiquido = valor;
    p.ValorDesconto = p.ValorAcrescimo = p.ValorCancelamento = 0;
}

// "Redução Z/reducaoz_<ddmmyyyy_hhnnss>.xml" in the home folder; a second file of the same second
// takes the row's id before ".xml" (and a count after it, should that be taken too).
std::string NomeDoArquivo(std::int32_t id)
{
    const fs::path pasta = fs::path(PastaAplicacao()) / kPastaReducaoZ;
    fs::create_directories(pasta);
    const std::string base = "reducaoz_" + rtl::FormatDateTime("ddmmyyyy_hhnnss", rtl::Now());
    fs::path arquivo = pasta / (base + ".xml");
    for (int n = 1; fs::exists(arquivo); ++n)
        arquivo = pasta / (base + "_" + std::to_string(id) + (n > 1 ? "_" + std::to_string(n) : "") + ".xml");
    return arquivo.string();
}

bool Aceito(const fiscal::TTransmitirArquivoBlocoX& t, const std::vector<std::int32_t>& aceitas)
{
    if (t.Recibo.empty() || t.Recibo.rfind(pafecf::kPrefixoNaoGerado, 0) == 0) return false;
    return aceitas.empty() || std::find(aceitas.begin(), aceitas.end(), t.SituacaoProcCod) != aceitas.end();
}

} // namespace

std::string TSMPAFECF::MsgPendentes(int n)
{
    return "HÁ " + std::to_string(n) +
           " ARQUIVO(S) COM INFORMAÇÕES DA REDUÇÃO Z DO PAF-ECF PENDENTES DE TRANSMISSÃO AO FISCO." + kCRLF +
           "O CONTRIBUINTE PODE TRANSMITIR OS ARQUIVOS PELO MENU FISCAL POR MEIO DO COMANDO 'TRANSMITIR ARQUIVOS COM "
           "INFORMAÇÕES DA REDUÇÃO Z DO PAF-ECF'";
}

std::string TSMPAFECF::GerarEEnviarAoFiscoReducaoZ_BlocoX(const std::string& /*ANumeroSerieECF*/,
                                                          std::int32_t /*APDV*/)
{
    return kMsgAguardandoEnvio;
}

std::string TSMPAFECF::GerarEEnviarAoFiscoReducaoZ_BlocoXLocal(const std::string& /*ANumeroSerieECF*/,
                                                               std::int32_t /*APDV*/, std::int32_t AId)
{
    Pendente p;
    if (!LerPendente(AId, p)) return "";
    db::TravaNomeada trava(KorvaneServidor->ConexaoMysqlGravacao(), "korvane.blocox." + std::to_string(AId), 0);
    if (!trava.Obtida()) return MsgPendentes(1); // another caller is sending it
    // Read again under the lock: the other caller may have sent it in between.
    if (!LerPendente(AId, p)) return "";

    fiscal::TZuBlocoX blocox;
    auto& conf = blocox.Configuracoes();
    conf.Geral().SetSSLLib(fiscal::libOpenSSL);
    conf.Geral().SetSSLCryptLib(fiscal::cryOpenSSL);
    conf.Geral().SetSSLHttpLib(fiscal::httpOpenSSL);
    conf.Geral().SetSSLXmlSignLib(fiscal::xsXmlSec);
    conf.WebServices().SetAmbiente(ConfigLocal().BlocoXHomologacao() ? fiscal::taHomologacao : fiscal::taProducao);
    const std::string pfx = PastaAplicacao() + "tarnelo.pfx";
    blocox.SSL()->SetArquivoPFX(pfx);
    blocox.SSL()->SetSenha(Parametro().AsString("SenhaCertificadoTarnelo"));
    blocox.SSL()->SetSSLCryptLib(fiscal::cryOpenSSL);
    blocox.SSL()->SetSSLXmlSignLib(fiscal::xsXmlSec);
    blocox.SSL()->ArquivoCA = ConfigLocal().BlocoXArquivoCA();
    conf.VersaoER = fiscal::erv0205;
    conf.Certificados().SetArquivoPFX(pfx);
    conf.Certificados().SetSenha(Parametro().AsString("SenhaCertificadoTarnelo"));
    blocox.Estabelecimento().Ie = Parametro().AsString("BlocoXEstabelecimentoIE");

    blocox.PafECF().Versao = p.PAFECF_Versao;
    blocox.PafECF().NumeroCredenciamento = p.PAFECF_NumeroCredenciamento;
    blocox.PafECF().NomeComercial = p.PAFECF_NomeComercial;
    blocox.PafECF().NomeEmpresarialDesenvolvedor = p.PAFECF_NomeEmpresaDesenvolvedor;
    blocox.PafECF().CnpjDesenvolvedor = p.PAFECF_CNPJDesenvolvedor;

    blocox.ECF().NumeroCredenciamento = p.PAFECF_NumeroCredenciamento;
    blocox.ECF().NumeroFabricacao = p.Serial;
    blocox.ECF().Tipo = p.TipoECF;
    blocox.ECF().Marca = p.MarcaECF;
    blocox.ECF().Modelo = p.ModeloECF;
    blocox.ECF().Versao = p.VersaoSB;
    blocox.ECF().Caixa = p.NumeroOrdemUsuarioECF;

    fiscal::TZuBlocoX_ReducaoZ& z = blocox.ReducoesZ();
    z.DataReferencia = p.DataEmissao;
    z.DataHoraEmissaoReducaoZ = p.DataMovimento;
    z.CRZ = Contador32(p.CRZ);
    z.COO = COONoveDigitos(p.COO);
    z.CRO = Contador32(p.CRO);
    z.VendaBrutaDiaria = p.VendaBrutaDiaria;
    z.GT = p.TotalizadorParcial;
    z.TotalizadoresParciais().Clear();

    const std::vector<Item> itens = LerItens(p.ECFItem_Id, p.DataMovimento);
    for (const Item& i : itens) {
        if (i.Tarifa <= 0 || i.Sigla.empty()) continue;
        fiscal::TZuBlocoX_Totalizador& t = z.TotalizadoresParciais().Add();
        t.Identificacao = CodigoTotalizadorUF(i.Sigla);
        t.Valor = i.Tarifa;
        Produto(t, "123", "TARIFA", i.Tarifa);
    }
    // The exempt totalizer carries the sum of its products, as each state totalizer carries its own.
    fiscal::TZuBlocoX_Totalizador& isento = z.TotalizadoresParciais().Add();
    isento.Identificacao = "I1";
    isento.Valor = 0;
    const auto isentar = [&isento](const char* codigo, const char* descricao, double valor) {
        if (valor <= 0) return;
        Produto(isento, codigo, descricao, valor);
        isento.Valor += valor;
    };
    for (const Item& i : itens) {
        isentar("124", "TAXA EMB.", i.TaxaEmb);
        isentar("125", "Seguro", i.Seguro);
        isentar("126", "PEDÁGIO", i.Pedagio);
    }

    z.SaveToFile(NomeDoArquivo(p.BlocoX_Id), true);

    conf.Geral().Salvar = true;
    conf.Arquivos().SetPathSalvar(PastaAplicacao() + kPastaRecibos);
    conf.WebServices().Salvar = true;

    fiscal::TTransmitirArquivoBlocoX& transmitir = blocox.WebServices().TransmitirArquivoBlocoX();
    transmitir.SetXML(z.XMLAssinado());
    const bool respondeu = transmitir.Executar();
    if (respondeu && Aceito(transmitir, ConfigLocal().BlocoXSituacoesAceitas())) {
        BlocoXEnviadoLocal(p.BlocoX_Id, transmitir.Recibo);
        return kMsgTransmitido;
    }
    std::string resposta = MsgPendentes(1);
    if (respondeu) {
        // A reply that refused the file: the authority's words for the operator and the fiscal log.
        const std::string retorno = std::to_string(transmitir.SituacaoProcCod) + " - " + transmitir.SituacaoProcStr +
                                    " - " + transmitir.Mensagem;
        resposta += kCRLF + std::string("Retorno do fisco: ") + retorno;
        fiscal::GravarLogReducaoZ("Redução Z " + std::to_string(p.BlocoX_Id) + " não aceita pelo fisco (recibo \"" +
                                  transmitir.Recibo + "\"): " + retorno);
    }
    return resposta;
}

void TSMPAFECF::ZuBlocoXTransmitError(std::int32_t HttpError, std::int32_t InternalError, const std::string& URL,
                                      const std::string& DadosEnviados, const std::string& SoapAction,
                                      bool& /*Retentar*/, bool& /*Tratado*/)
{
    const std::string arquivo =
        PastaAplicacao() + "LogErroDeTransmissao_" + rtl::FormatDateTime("hhnnsszzz", rtl::Now()) + ".txt";
    std::ofstream out(arquivo, std::ios::binary | std::ios::trunc);
    out << "Http erro: " << HttpError << " Erro interno: " << InternalError << kCRLF << URL << " - " << DadosEnviados
        << " - " << SoapAction << kCRLF;
}
