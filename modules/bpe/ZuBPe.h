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

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boost::json {
class object;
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

    // ---- Print (ZuBPe.Impressao.cpp) -------------------------------------------------------------
    // The DABPE of the current ticket, written as a PDF (a server has no preview or printer).
    void Imprimir();
    void DoOnResposta(const TZuBPe_Resposta& AResposta);
    // The resolved address of the configured host when it answers one ICMP echo within 500 ms, else
    // the configured fallback; the argument is not used.
    std::string VerificaERetornaIPAtivo(const std::string& sHost);

    static std::string DescricaoTipoDesconto(std::int32_t codigo);
    static std::string DescricaoFormaPagamento(std::int32_t codigo);

    // The error of a reply's "erro" value (text of the JSON value).
    static TAPIErro LerErro(const std::string& erroJson);

private:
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
