/*
 * Holds values only: apart from two lookups that turn a stored code into text, nothing here
 * computes, validates or keeps one field in step with another. Larger structs embed smaller ones
 * by value, so copying a ticket or a payment copies its passenger or card too. Integers, doubles
 * and flags start at 0 or false and texts start empty, so an unfilled field looks like one filled
 * with that value. TZuBPE builds the contingency QR address from the identification and ticket
 * fields, which must be filled first.
 */
#pragma once
// The object model of one BPe as the client holds it: identification, issuer, buyer, agency, ticket,
// trip, amounts, tax, payments, legs, events and the reply of the last exchange. Every property is a
// plain field; owned objects are members, lists own their items.
#include "modules/bpe/ZuBPe.Classe.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TTipoICMS_BPe { tpICMS, tpICMS00, tpICMS20, tpICMS45, tpICMS90, tpICMSOutraUF, tpICMSUFFim };

struct TZuBPe_Venda {
    std::int32_t Venda_Id = 0;
    std::int32_t VendaItemBPe_Id = 0;
};

struct TZuBPe_Proxy {
    bool Ativo = false;
    std::string Host;
    std::int32_t Porta = 0;
    std::string Login;
    std::string Senha;
};

struct TZuBPe_Substituicao {
    bool eSubstituicao = false;
    std::int32_t TipoSubstituicao = 0;
    std::string ChaveBilheteSubstituicao;
    std::string Protocolo;
};

struct TZuBPe_Endereco : TZuBPeBase {
    std::string Logradouro;
    // An integer, so a house number with letters does not fit here; 0 is also the unset value.
    std::int32_t Numero = 0;
    std::string Complemento, Bairro, CodigoMunicipio, NomeMunicipio, CEP, UF, Telefone, Email;
};

struct TZuBPe_Emitente : TZuBPeBase {
    std::string CNPJ, InscricaoEstadual, RazaoSocial, NomeFantasia, InscricaoMunicipal;
    std::int32_t CNAE = 0;
    std::int32_t CRT = 0;
    TZuBPe_Endereco Endereco;
    std::string TAR;
};

struct TZuBPe_Identificacao {
    std::int32_t CodigoUF = 0;
    std::int32_t TipoAmbiente = 0;
    std::string Modelo, Serie;
    std::int32_t Numero = 0;
    // Kept as text because its 44 digits exceed a 64-bit integer. AssinarChaveQRCode signs exactly
    // this text and puts the same text in the address, so both must stay identical.
    std::string ChaveAcesso;
    std::int32_t CodigoVerificador = 0;
    std::int32_t ModalidadeTransporte = 0;
    rtl::TDateTime DataHoraEmissao;
    std::int32_t TipoEmissao = 0; // 1 normal, 2 contingency
    std::string VersaoAplicativo;
    std::int32_t TipoBPe = 0;
    std::int32_t PresencaComprador = 0;
    // UFInicioViagem picks the QR base address when URLQRCode is empty; it is compared in upper
    // case, so "ms" works like "MS". A filled URLQRCode takes precedence over the state.
    std::string UFInicioViagem, CodigoInicioViagem, UFFimViagem, CodigoFimViagem;
    rtl::TDateTime DataHoraEntradaContingencia;
    std::string JustificativaContingencia;
    std::int32_t ViaImpressao = 0;
    std::string URLConsulta, URLQRCode;
};

// Copying this into a plain TZuBPe_Endereco drops the country code and name.
struct TZuBPe_CompradorEndereco : TZuBPe_Endereco {
    std::int32_t CodigoPais = 0;
    std::string NomePais;
};

struct TZuBPe_Comprador {
    std::string Nome, CNPJ, CPF, IdEstrangeiro, IE;
    TZuBPe_CompradorEndereco Endereco;
};

struct TZuBPe_Passageiro {
    std::string Nome, CPF;
    std::int32_t TipoDocumento = 0;
    std::string NumeroDocumento;
    rtl::TDateTime DataNascimento;
    std::string Telefone, Email;
};

struct TZuBPe_Agencia {
    bool OK = false;
    std::string RazaoSocial, CNPJ;
    TZuBPe_Endereco Endereco;
    bool UtilizarDados = false;
};

struct TZuBPe_Viagem {
    std::string CodigoLinha, DescricaoLinha, CodigoLinhaPassagem, DescricaoLinhaPassagem, TipoViagem;
    std::int32_t TipoServicoCategoria = 0;
    std::string TipoServicoDescricao;
    std::int32_t Acomodacao = 0;
    std::int32_t TipoTrecho = 0;
    rtl::TDateTime DataHoraViagem, DataHoraConexao;
    std::string PrefixoLinha, PrefixoLinhaSGP, Poltrona, Plataforma;
    std::int32_t SujeitoAtraso = 0;
    std::string Sentido; // "Ida" or "Volta"
    bool MonitriipDIS30 = false;
};

struct TZuBPe_ValorComponente {
    std::string Tipo;
    double Valor = 0;
    std::string Descricao;
};

struct TZuBPe_Valor {
    // These are binary doubles while the two fields below are Currency; round to the cent before
    // comparing across them.
    double Total = 0, Desconto = 0, Pago = 0, Troco = 0;
    rtl::Currency TarifaOriginal, Intermediacao;
    std::int32_t TipoDesconto = 0;
    std::string CodigoDesconto, Msg, TipoMsg, DescricaoDesconto;
    // Nothing ties the sum of these items to Total; whoever fills one must fill the other.
    std::vector<TZuBPe_ValorComponente> Componentes;
};

struct TZuBPe_TaxaEmbarqueVirtual {
    std::string Empresa_Nome;
    rtl::TDateTime DataHoraImpressao;
    std::string Origem_Nome, Destino_Nome;
    rtl::TDateTime DataHoraEmbarque;
    std::string Numero, Tarifa_Descricao;
    rtl::Currency Valor;
};

struct TZuBPe_TaxaVirtual {
    std::string QRCode_TaxaVirtual, QRCode_TaxaDescricao, QRCode_Erro;
};

struct TZuBPe_Passagem {
    std::string OrigemCodigo, OrigemDescricao, OrigemUF, OrigemCodigoInstalacaoANTT, OrigemCodigoIBGE;
    std::string DestinoCodigo, DestinoDescricao, DestinoUF, DestinoCodigoInstalacaoANTT, DestinoCodigoIBGE;
    rtl::TDateTime DataHoraEmbarque, DataHoraVenda;
    TZuBPe_Passageiro Passageiro;
    // BilheteCodigo also names the contingency certificate: "0012" leads to CERTIFICADO_0012.crt,
    // so leading zeros count. An empty code or one with a non-digit raises an exception there.
    std::string BilheteCodigo, BilheteModelo, BilheteSerie, BilheteNumero;
    std::string FormaPagamento;
    std::int32_t SequencialEmbarque = 0;
    std::string TipoBilhete, AgenteEmissao;
    std::int32_t PassagemId = 0;
    std::string Tipo, TipoBilh, VendaBilheteMensagem, InformacaoSAC, NumeroCCE, NumeroDAV;
    bool ImprimirTituloExcessoBagagem = false;
    std::string MensagemProcon, MensagemIntransferivel, MensagemRemarcacao, MensagemDireitosDeveres, MensagemEmbarque;
};

// One struct serves all the tax kinds; TZuBPe_ICMS::Tipo tells which kind the figures belong to.
struct TZuBPe_TipoICMS {
    double ValorBaseDeCalculo = 0, Valor = 0, ValorOutrosTributos = 0, PercentualOutrosTributos = 0, Aliquota = 0,
           PercentualReducaoBaseCalculo = 0, AliquotaInterEstaduaEnvolvidas = 0, ValorFundoCombatePobreza = 0,
           ValorPartilhaUFFim = 0, ValorPartilhaUFInicio = 0;
    // Whole numbers, unlike the doubles above: 2.5 assigned here is kept as 2.
    std::int32_t PercentualFundoCombatePobreza = 0, PercentualPartilha = 0, Credito = 0;
};

struct TZuBPe_ICMS {
    // Set separately from CST, so changing one does not update the other.
    TTipoICMS_BPe Tipo = TTipoICMS_BPe::tpICMS;
    TZuBPe_TipoICMS ICMS;
    std::string CST;
    // "ICMS", "ICMS00", "ICMS20", "ICMS45", "ICMS90", "ICMSOutraUF" or "ICMSUFFim".
    std::string TipoDescricao() const;
};

struct TZuBPe_PagamentoCartao {
    std::int32_t TipoIntegracao = 0;
    double Valor = 0;
    std::string CNPJ;          // the card operator
    // 0 means unset; kSqlRateioPagamento gives 1 to 6 for the brands it knows and 99 for the rest,
    // never 0.
    std::int32_t Bandeira = 0; // the card brand
    std::string Autorizacao;
};

struct TZuBPe_Pagamento {
    std::string Forma; // payment form code
    double Valor = 0;
    TZuBPe_PagamentoCartao Cartao;
};

struct TZuBPe_Trecho {
    std::string Poltrona, Origen, Destino, CodigoEmpresa, Modelo, Serie, NumeroBilhete;
};

struct TZuBPe_SeguroViagem {
    std::string Mensagem, QRCode;
};

// TZuBPe_NaoEmbarcou is an alias of this same type, so a field added here appears in both and a
// function cannot be overloaded on the two.
struct TZuBPe_Cancelado {
    std::string ChaveAcesso, Justificativa, Protocolo;
};
using TZuBPe_NaoEmbarcou = TZuBPe_Cancelado;

struct TZuBPe_TrocarPoltrona {
    std::string ChaveAcesso, Justificativa, Protocolo;
    // An integer here, but text in TZuBPe_Viagem and TZuBPe_Trecho, so moving a seat between them
    // needs a conversion.
    std::int32_t Poltrona = 0;
};

struct TZuBPe_InformacoesAdicionais {
    std::string Fisco, Contribuinte;
};

struct TZuBPe_Resposta : TZuBPeBase {
    std::string Status;
    std::int32_t TipoAmbiente = 0;
    std::string VersaoAplicacao;
    std::int32_t CodigoStatus = 0;
    std::string Motivo;
    // Source of UF(): left at 0, it yields an empty text.
    std::int32_t CodigoUF = 0;
    std::string Protocolo, ChaveAcesso;
    rtl::TDateTime DataHoraRetorno, DataHoraRecebimento;
    std::string Observacao, URLQRCode;
    // Numeric, while the identification keeps its series as text: "001" there corresponds to 1
    // here, so compare them as numbers.
    std::int64_t Serie = 0, Numero = 0;
    bool Emitido = false, Contingencia = false;
    std::string URLConsulta;
    // The state of CodigoUF as "name/abbreviation" ("Mato Grosso do Sul/MS"); empty for another code.
    std::string UF() const;
};
