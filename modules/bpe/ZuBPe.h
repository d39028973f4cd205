#pragma once
// TZuBPE: the client of the maker's BPe service. It holds the object model of one BPe
// (ZuBPe.Adicionais.h), the switches of an exchange, the reply of the last exchange (Resposta) and the
// local files the exchanges write under the home folder ("logbpe/", "logbpe_contingencia/",
// "xml bpe/", "certificados/").
//
// The owner fills the model, sets the switches, calls one operation and reads its result and
// Resposta. An instance is used by one thread at a time; instances share nothing but the files' folders
// (their names never collide: a file name taken already gets a suffix).
//
// Transport: the REST client of platform/net with the outside-service options (TLS 1.2 or later, the
// peer always verified), a read time-out of 90 s, the proxy when Proxy.Ativo. A time-out abandons the
// operation with rtl::EAbort and no event; any other transport failure ends the operation false with
// OnErro and a transport text in Resposta.Motivo. The service token travels in the Authorization
// header only: no log line or error text carries it, nor the proxy password.
#include "modules/bpe/ZuBPe.Adicionais.h"
#include "modules/bpe/ZuBPe.Conversao.h"
#include "platform/report/Bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boost::json {
class object;
}
namespace data {
class TClientDataSet;
}
namespace report {
class TPDFExport;
}

// Where an error of a reply points ("erro.detalhes...") and its message in JSON form.
struct TAPIErro {
    std::string Identificacao;
    std::string Mensagem;
};

enum class TZuURLs { ApiService, IpFixo };

using TZuBPeErro = std::function<void(std::int32_t ACodigo, const std::string& AErro)>;
using TZuBPeResposta = std::function<void(const TZuBPe_Resposta& AResposta)>;

class TZuBPE {
public:
    TZuBPE();
    ~TZuBPE();
    TZuBPE(const TZuBPE&) = delete;
    TZuBPE& operator=(const TZuBPE&) = delete;

    // ---- Published properties ------------------------------------------------------------------
    std::int32_t MetodoSSL = 0; // kept for the owner; nothing reads it
    bool VisualizarImpressao = true;
    bool Log = false; // event requests and status queries go to the JSON log
    TZuBPe_Substituicao Substituicao;
    std::string ArquivoDABPe;
    std::string URL; // base address; every path is appended to it
    std::string Host = "emitir";
    std::string HostNaoEmbarcou = "nao-embarcou";
    std::string HostAlterarPoltrona = "alterar-poltrona";
    std::string HostCancelar = "cancelar";
    std::string HostSubstituicao = "Substituicao"; // kept; no operation uses it
    std::string HostCertificados = "certificados";
    bool SalvarXML = false;
    bool SalvarJSON = false;
    TZuBPe_Proxy Proxy;
    TZuBPe_Venda DadosVenda;
    std::int32_t Id = 0;
    std::string IdBPe;
    std::string Versao;
    bool EstruturaDemoJSON = false;
    std::string JSONString; // the last request body built or sent
    std::string JSONResult; // the last reply text received
    std::string NomeImpressora;
    bool ImprimeIntermediacaoCupomEmbarque = false;
    bool ImprimeReciboCompra = false;
    TZuBPeResposta OnResposta;
    TZuBPeErro OnErro;

    // Setting ApiService or IpFixo sets URL to the configured public or fixed-address base; reading
    // gives ApiService exactly when URL is the public base.
    TZuURLs URLS() const;
    void SetURLS(TZuURLs valor);
    // tpHomologacao unless Identificacao.TipoAmbiente is 1; writing sets it to 1 or 2.
    TBPeEmissao TipoEmissao() const;
    void SetTipoEmissao(TBPeEmissao valor);

    // ---- Public properties ---------------------------------------------------------------------
    TZuBPe_Identificacao Identificacao;
    TZuBPe_Emitente Emitente;
    TZuBPe_Comprador Comprador;
    TZuBPe_Agencia Agencia;
    TZuBPe_Passagem Passagem, PassagemSubstituida;
    TZuBPe_Viagem Viagem;
    TZuBPe_Valor Valor;
    TZuBPe_ICMS Impostos;
    std::vector<TZuBPe_Pagamento> Pagamento;
    std::vector<TZuBPe_Trecho> ListaTrecho;
    TZuBPe_InformacoesAdicionais InformacoesAdicionais;
    TZuBPe_NaoEmbarcou NaoEmbarcou;
    TZuBPe_Cancelado Cancelado;
    TZuBPe_TrocarPoltrona TrocarPoltrona;
    TZuBPe_Resposta Resposta;
    TZuBPe_TaxaVirtual TaxaVirtual;
    TZuBPe_TaxaEmbarqueVirtual TaxaEmbarqueVirtual;
    TZuBPe_SeguroViagem SeguroViagem;
    std::int32_t Usuario_Id = 0; // "x-log-id" and "pessoa_id"
    std::int32_t TimeZone = 0;   // minutes, negative west of Greenwich; 0: the machine's offset
    bool ReducaoICMSRO = false;
    std::string ReducaoICMSInformacaoAdicional, VOUCHERMsgQRCodeEmbarqueRO, URLQRCodeVoucher, URLQRCodeGuiaPassageiro;
    std::int32_t TipoBilheteAcompanhante = 0;
    bool ImprimiuSegundaVia = false;
    bool eJSONIntermediacao = false;

    std::string TipoAmbienteResposta() const; // "Produção" when Resposta.TipoAmbiente is 1
    std::string IDXML() const { return Resposta.ChaveAcesso; }
    std::string ChaveDeAcesso() const { return {}; }
    void SetLogHttp(bool) {}

    // ---- Transport settings (the INI's and the tests') ------------------------------------------
    void SetToken(const std::string& token) { FToken = token; }
    void SetTempoLeituraMs(long ms) { FTempoLeituraMs = ms; }
    void SetCaFile(const std::string& arquivo) { FCaFile = arquivo; }
    const std::string& UserAgent() const { return FUserAgent; }

    // ---- Operations ----------------------------------------------------------------------------
    void LimparDadosClasse();
    void MontarJSON(bool ADemo);
    void ConstruirJSON();
    bool Executar();
    std::string ExecutarESalvarJSON();
    bool ExecutarCancelamento();
    bool ExecutarNaoEmbarcou();
    bool ExecutarTrocarDePoltrona();
    bool ExecutarNFse(std::int32_t iPassagem_Id);
    bool ConsultarStatus(const std::string& pChaveAcesso);
    void ConsultarCertificado();
    void TratarResposta(const boost::json::object* JSONObject);
    void GerarXML(bool Assinar);
    void SaveToFile(const std::string& AXmlFileName, bool AAssinar);
    bool LerXml(const std::string& AArquivo);
    const std::string& XmlGerado() const { return FXml; }
    void DoOnErro(std::int32_t ACodigo, const std::string& AErro);

    // ---- Print (ZuBPe.Impressao*.cpp) ------------------------------------------------------------
    // Templates come from PastaAplicacao() + "Report/". A server has no preview or printer: where a
    // document would be shown or printed, it is written as a PDF under its report name into
    // PastaAplicacao() + "Impressao/" (created when missing).
    //
    // The DABPE of the current ticket ("Report/DABPE.fr3"); every error reaches the caller (a missing
    // template: OnErro "Favor verificar se o arquivo existe: <path>", then rtl::EAbort).
    void Imprimir();
    // The purchase receipt ("Report/RECIBO_COMPRA.fr3") or the boarding coupon
    // ("Report/DABPE_CUPOM_CUSTOMIZADO.fr3" when present, else "Report/DABPE_CUPOM.fr3"). With a filter
    // the document is exported through it. Never raises: an error becomes a warning in the debug log
    // and ImprimiuSegundaVia stays false.
    void ImprimirSegundaVia(bool pImprimeReciboCompra, report::TPDFExport* PDFExport);
    // The A4 coupon or voucher ("Report/DABPE_A4.fr3"; the customised coupon when present) exported
    // through the filter. Never raises: an error becomes a warning in the debug log.
    void GerarImpressaoVoucherBPe(report::TPDFExport* PDFExport);
    // The signed QR address of a contingency ticket: base + "?chBPe=" + key + "&tpAmb=" + environment +
    // "&sign=" + the Base64 RSA-SHA1 signature of the key (unencoded). The base is URLQRCode, else the
    // configured portal of the trip's starting state (RS, RO, PR; MS), else empty.
    std::string AssinarChaveQRCode();
    // The company's key file "certificados/CERTIFICADO_<code>.crt", its lines each ended by CR LF. The
    // code is Passagem.BilheteCodigo and must be digits only.
    void ObterChavePrivada(std::string& Chave);
    std::string ArquivoCertificadoContingencia() const;

    // The layouts of the one-record data set "DABPE": the DABPE (I), the coupon or receipt (S), the
    // voucher print (V).
    enum class TLayoutDABPE { DABPE, SegundaVia, Voucher };
    // Defines the fields of the layout (in its order) and opens the empty data set.
    static void CriarDadosDABPE(data::TClientDataSet& ds, TLayoutDABPE layout);
    // Appends and posts the one record of the layout (contingency fields from Identificacao).
    void PreencherDadosDABPE(data::TClientDataSet& ds, TLayoutDABPE layout);
    // Defines, opens and fills "VendaTrechoItem": one record per entry of ListaTrecho.
    void PreencherTrechos(data::TClientDataSet& ds) const;
    // The main QR text of the layout: the boarding-app link on the coupon; the voucher address or the
    // reply's otherwise; signed in contingency (the DABPE keeps the reply's for status 107 and 108).
    std::string TextoQRCodePrincipal(TLayoutDABPE layout);
    // Model "VOUCHER" without surrounding blanks, any case.
    bool BilheteVoucher() const;
    // ImprimeIntermediacaoCupomEmbarque and a model other than exactly "VOUCHER".
    bool RegraIntermediacao() const;
    // One blank after every fourth character.
    static std::string FormatarChaveAcesso(const std::string& chave);
    static std::int32_t DigitoVerificadorEAN13(const std::string& digitos12);
    // "0053" + the boarding sequence in 8 digits + the EAN-13 check digit.
    std::string CodigoBarra() const;
    std::string LinkAppEmbarque() const;
    // The Monitriip code: 138 characters with MonitriipDIS30, else 118.
    std::string CodigoMonitriip() const;
    static std::string RemoverSeparadores(const std::string& texto);
    // Texts of the voucher print: memVoucher, mmDadosBPe, the lines of mmFormaPagamento and
    // mmValorPagamento, mmMensagemTaxaEmbarque.
    std::string TextoVoucher() const;
    std::string TextoDadosBPe() const;
    std::vector<std::string> LinhasFormaPagamento() const;
    std::vector<std::string> LinhasValorPagamento() const;
    std::string TextoTaxaEmbarque() const;
    void DoOnResposta(const TZuBPe_Resposta& AResposta);
    // The resolved address of the configured host when it answers one ICMP echo within 500 ms, else
    // the configured fallback; the argument is not used.
    std::string VerificaERetornaIPAtivo(const std::string& sHost);

    static std::string DescricaoTipoDesconto(std::int32_t codigo);
    static std::string DescricaoFormaPagamento(std::int32_t codigo);

    // The error of a reply's "erro" value (text of the JSON value).
    static TAPIErro LerErro(const std::string& erroJson);

private:
    // Print: the QR picture of a text from its UTF-8 or its ISO-8859-1 bytes (level L, byte mode, quiet
    // zone of 2 modules, one pixel per module).
    static report::TBitmap GerarImagemQRCodeUTF8(const std::string& texto);
    static report::TBitmap GerarImagemQRCodeISO88591(const std::string& texto);

    struct Troca;
    // Builders of the request sections.
    std::string JSONIdentificacao() const;
    std::string JSONEmitente() const;
    std::string JSONComprador() const;
    std::string JSONAgencia() const;
    std::string JSONPassagem() const;
    std::string JSONViagem() const;
    std::string JSONSubstituicao() const;
    std::string JSONValor() const;
    std::string JSONImpostos() const;
    std::string JSONPagamento();
    std::string JSONInformacoesAdicionais() const;
    std::string DataHora(rtl::TDateTime d) const;

    Troca Trocar(int metodo, const std::string& caminho, const std::string& corpo, bool comLogId);
    void LerResposta(const std::string& texto);
    // Sends the event body in JSONString: false with OnErro on a transport failure or an HTTP error.
    bool EnviarEvento(const std::string& entradaLog, const std::string& caminho);
    void SalvarLogJSON(const std::string& texto);
    void SalvarLogContingencia(const std::string& texto);

    std::string FToken;
    long FTempoLeituraMs = 90000;
    std::string FCaFile;
    std::string FUserAgent;
    std::string FXml;
};
