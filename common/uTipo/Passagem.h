#pragma once
// Tickets and electronic tickets: the legacy ticket rows, the ticket types for sale, ticket searches,
// electronic-ticket and service-invoice data, passengers and second copies.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"
#include "common/uTipo/Pessoa.h"

// Up to eleven company codes, each with a count.
struct TPassagemEmpresaQtd {
    std::array<std::string, 11> Empresa{};
    std::array<std::int32_t, 11> Qtd{};
};
BOOST_DESCRIBE_STRUCT(TPassagemEmpresaQtd, (),
    (Empresa, Qtd))

// Ticket type offered for sale and its rules (messages, age limits, what the fare includes, discount
// allowed).
class TVendaBilhete {
public:
    JSON_PROPERTY(std::int32_t, VendaBilhete_Id)
    JSON_PROPERTY(std::string, DescontoTipo)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(bool, ImprimirBilhete)
    JSON_PROPERTY(bool, ImprimirBilheteMensagem)
    JSON_PROPERTY(bool, IncluirTaxaEmbarque)
    JSON_PROPERTY(bool, IncluirSeguro)
    JSON_PROPERTY(bool, IncluirPedagio)
    JSON_PROPERTY(bool, IncluirOutros)
    JSON_PROPERTY(std::int32_t, ValidarIdadeMinima)
    JSON_PROPERTY(std::int32_t, ValidarIdadeMaxima)
    JSON_PROPERTY(bool, HabilitarNoMenuAcaoPromocional)
    JSON_PROPERTY(std::string, BilheteMensagem)
    JSON_PROPERTY(bool, PermitirAplicarDesconto)
    JSON_PROPERTY(bool, PermitirDescontoFaixaEtaria)
    JSON_PROPERTY(std::int32_t, TipoBilhete_Id)
    JSON_PROPERTY(std::string, Codigo)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(std::int32_t, UF_Id_Poder)
    JSON_PROPERTY_FIELD(bool, eFeridado, FeFeriado)
    JSON_PROPERTY(bool, FrequenciaOk)

private:
    std::int32_t FVendaBilhete_Id{};
    std::string FDescontoTipo;
    rtl::Currency FDescontoValor{};
    bool FImprimirBilhete{};
    bool FImprimirBilheteMensagem{};
    bool FIncluirTaxaEmbarque{};
    bool FIncluirSeguro{};
    bool FIncluirPedagio{};
    bool FIncluirOutros{};
    std::int32_t FValidarIdadeMinima{};
    std::int32_t FValidarIdadeMaxima{};
    bool FHabilitarNoMenuAcaoPromocional{};
    std::string FBilheteMensagem;
    bool FPermitirAplicarDesconto{};
    bool FPermitirDescontoFaixaEtaria{};
    std::int32_t FTipoBilhete_Id{};
    std::string FCodigo;
    std::string FDescricao;
    std::int32_t FUF_Id_Poder{};
    bool FeFeriado{};
    bool FFrequenciaOk{};

    JSON_TRANSFER_CLASS(TVendaBilhete, "uTipo", (),
        (),
        (),
        (FVendaBilhete_Id, FDescontoTipo, FDescontoValor, FImprimirBilhete, FImprimirBilheteMensagem,
         FIncluirTaxaEmbarque, FIncluirSeguro, FIncluirPedagio, FIncluirOutros, FValidarIdadeMinima,
         FValidarIdadeMaxima, FHabilitarNoMenuAcaoPromocional, FBilheteMensagem, FPermitirAplicarDesconto,
         FPermitirDescontoFaixaEtaria, FTipoBilhete_Id, FCodigo, FDescricao, FUF_Id_Poder, FeFeriado,
         FFrequenciaOk))
};

// Filter of a ticket search.
class TConsultaPassagem {
public:
    std::string Empresa_Codigo;
    std::string Modelo_Codigo;
    std::string Serie_Codigo;
    std::string Bilhete;
    std::string Agencia_Codigo;
    std::string PoltronaInicial;
    std::string PoltronaFinal;
    std::string Linha_Codigo;
    std::string Linha_Tipo;
    std::string EmpresaViajou_Codigo;
    std::string HoraSaida;
    std::string Sentido;
    std::string Viagem_Sentido;
    std::string PoderConcedente_Id;
    std::string TipoVeiculo_Id;
    std::string DataVendaInicial;
    std::string DataVendaFinal;
    std::string DataSaidaInicial;
    std::string DataSaidaFinal;
    std::string DataViagemInicial;
    std::string DataViagemFinal;
    std::string Passageiro_NomeComecado;
    std::string Passageiro_NomeContendo;
    std::string FFiltro;
    std::string Passageiro_CPF;

    JSON_TRANSFER_CLASS(TConsultaPassagem, "uTipo", (),
        (Empresa_Codigo, Modelo_Codigo, Serie_Codigo, Bilhete, Agencia_Codigo, PoltronaInicial, PoltronaFinal,
         Linha_Codigo, Linha_Tipo, EmpresaViajou_Codigo, HoraSaida, Sentido, Viagem_Sentido, PoderConcedente_Id,
         TipoVeiculo_Id, DataVendaInicial, DataVendaFinal, DataSaidaInicial, DataSaidaFinal, DataViagemInicial,
         DataViagemFinal, Passageiro_NomeComecado, Passageiro_NomeContendo, FFiltro, Passageiro_CPF),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of TMSGPA50 (a described list holds at most 52 names).
struct TMSGPA50_1 {
    std::int32_t Id{};
    std::string Codigo;
    std::string Modelo;
    std::string Empresa;
    std::string Serie;
    std::string Bilhete;
    std::string CodLin;
    std::string Linha;
    std::string Agencia;
    rtl::TDateTime Saida{};
    rtl::TDateTime HorInic{};
    rtl::TDateTime Viagem{};
    rtl::TDateTime HorPart{};
    std::string Sentido;
    std::string Categ;
    std::string Poltrona;
    std::string CodOrig;
    std::string CodDes;
    std::string CodEmb;
    std::string Desemb;
    std::string CodAgExt;
    std::string CodOAg;
    std::string NomePass;
    std::string NumDoc;
    std::string Tipo;
    rtl::Currency Desconto{};
    std::string NumReq;
    std::string OExpReq;
    std::string CidOri;
    rtl::Currency Acres{};
    std::string OrgExp;
    std::string Fone;
    rtl::TDateTime Venda{};
    rtl::TDateTime Hora{};
    std::string TipVenda;
    std::string TipoBilh;
    std::string SitBilh;
    rtl::Currency Tarifa{};
    rtl::Currency Seguro{};
    rtl::Currency SeguroViagem{};
    rtl::Currency TaxaEmb{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    rtl::Currency ExcBag{};
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoPercentagem{};
    rtl::Currency DescontoAVistaValor{};
    rtl::Currency DescontoAVistaPercentual{};
};
BOOST_DESCRIBE_STRUCT(TMSGPA50_1, (),
    (Id, Codigo, Modelo, Empresa, Serie, Bilhete, CodLin, Linha, Agencia, Saida, HorInic, Viagem, HorPart,
     Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, CodOAg, NomePass, NumDoc, Tipo,
     Desconto, NumReq, OExpReq, CidOri, Acres, OrgExp, Fone, Venda, Hora, TipVenda, TipoBilh, SitBilh, Tarifa,
     Seguro, SeguroViagem, TaxaEmb, Pedagio, Balsa, ExcBag, TarifaReal, TarifaPromocional, DescontoValor,
     DescontoPercentagem, DescontoAVistaValor, DescontoAVistaPercentual))

} // namespace transfer_fields

namespace transfer_fields {

// Fields 51 to 100 of TMSGPA50 (a described list holds at most 52 names).
struct TMSGPA50_2 {
    std::int32_t Viagem_Id{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency IntermediacaoPercentagem{};
    rtl::Currency TaxaServicoValor{};
    rtl::Currency TaxaServicoPercentagem{};
    std::string TarifaTipo;
    rtl::Currency ValorTotalPago{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};
    std::string Seccionamento_UF_ICMS;
    rtl::Currency ICMSValor{};
    rtl::Currency ICMSPercentagem{};
    rtl::Currency OutrosTributosValor{};
    std::string IDAmigo;
    std::int32_t Pessoa_Id{};
    std::int32_t Desconto_Id{};
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoAutorizado{};
    rtl::Currency DescontoCupomDesconto{};
    rtl::Currency DescontoLimite{};
    rtl::Currency DescontoEfetivo{};
    rtl::TDateTime DataDigit{};
    std::string CupomDesconto;
    std::string Operador;
    std::string OpConfir;
    std::string OpDigit;
    std::string OpResv;
    rtl::TDateTime DataConfir{};
    rtl::TDateTime HoraConfir{};
    std::string ModRMD;
    std::string SerieRMD;
    std::string NumRMD;
    std::string Classe;
    std::string TipLin;
    std::string TipoSI;
    std::string CatViag;
    std::int32_t MotViag{};
    std::string FormasDePagamento;
    double ICMS{};
    double Outros{};
    double PercICMS{};
    double PercOutros{};
    rtl::TDateTime DataHoraEmissaoLimite{};
    std::int32_t JaRemarcada{};
    std::int32_t UFEmbarque_Id{};
    std::int32_t UFDesembarque_Id{};
    std::string Contrato_BilheteEmpresa;
    std::string Contrato_BilheteModelo;
};
BOOST_DESCRIBE_STRUCT(TMSGPA50_2, (),
    (Viagem_Id, IntermediacaoValor, IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem,
     TarifaTipo, ValorTotalPago, DescontoMsgPassagem, DescontoBeneficio, Seccionamento_UF_ICMS, ICMSValor,
     ICMSPercentagem, OutrosTributosValor, IDAmigo, Pessoa_Id, Desconto_Id, Origem_Codigo, Destino_Codigo,
     DescontoRecurso, DescontoAutorizado, DescontoCupomDesconto, DescontoLimite, DescontoEfetivo, DataDigit,
     CupomDesconto, Operador, OpConfir, OpDigit, OpResv, DataConfir, HoraConfir, ModRMD, SerieRMD, NumRMD,
     Classe, TipLin, TipoSI, CatViag, MotViag, FormasDePagamento, ICMS, Outros, PercICMS, PercOutros,
     DataHoraEmissaoLimite, JaRemarcada, UFEmbarque_Id, UFDesembarque_Id, Contrato_BilheteEmpresa,
     Contrato_BilheteModelo))

} // namespace transfer_fields

// A ticket row of the legacy ticket table MyOrb.MSGPA50: fare parts, discounts, taxes and the operators who
// sold, confirmed, typed and reserved it.
class TMSGPA50 : public transfer_fields::TMSGPA50_1, public transfer_fields::TMSGPA50_2 {
public:
    std::string Contrato_BilheteSerie;
    std::string Contrato_BilheteNumero;
    std::int32_t Venda_Id{};
    std::int32_t PassagemVinculada_Id{};
    std::string TipoDescricao;
    std::int32_t Informatizado{};
    std::int32_t PDV{};
    std::string TrocaTitularidade_Usuario;
    std::int32_t Passageiro_Id{};

    JSON_TRANSFER_CLASS(TMSGPA50, "uTipo", (transfer_fields::TMSGPA50_1, transfer_fields::TMSGPA50_2),
        (Contrato_BilheteSerie, Contrato_BilheteNumero, Venda_Id, PassagemVinculada_Id, TipoDescricao,
         Informatizado, PDV, TrocaTitularidade_Usuario, Passageiro_Id),
        (),
        ())
};

namespace transfer_fields {

// Fields 1 to 50 of TMSGPA50_v2 (a described list holds at most 52 names).
struct TMSGPA50_v2_1 {
    std::int32_t Id{};
    std::string Codigo;
    std::string Modelo;
    std::string Empresa;
    std::string Serie;
    std::string Bilhete;
    std::string CodLin;
    std::string Linha;
    std::string Agencia;
    rtl::TDateTime Saida{};
    rtl::TDateTime HorInic{};
    rtl::TDateTime Viagem{};
    rtl::TDateTime HorPart{};
    std::string Sentido;
    std::string Categ;
    std::string Poltrona;
    std::string CodOrig;
    std::string CodDes;
    std::string CodEmb;
    std::string Desemb;
    std::string CodAgExt;
    std::string CodOAg;
    std::string NomePass;
    std::string NumDoc;
    std::string Tipo;
    rtl::Currency Desconto{};
    std::string NumReq;
    std::string OExpReq;
    std::string CidOri;
    rtl::Currency Acres{};
    std::string OrgExp;
    std::string Fone;
    rtl::TDateTime Venda{};
    rtl::TDateTime Hora{};
    std::string TipVenda;
    std::string TipoBilh;
    std::string SitBilh;
    rtl::Currency Tarifa{};
    rtl::Currency Seguro{};
    rtl::Currency TaxaEmb{};
    rtl::Currency Pedagio{};
    rtl::Currency Balsa{};
    rtl::Currency ExcBag{};
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoPercentagem{};
    std::int32_t Viagem_Id{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency IntermedicacoPercentagem{};
};
BOOST_DESCRIBE_STRUCT(TMSGPA50_v2_1, (),
    (Id, Codigo, Modelo, Empresa, Serie, Bilhete, CodLin, Linha, Agencia, Saida, HorInic, Viagem, HorPart,
     Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, CodOAg, NomePass, NumDoc, Tipo,
     Desconto, NumReq, OExpReq, CidOri, Acres, OrgExp, Fone, Venda, Hora, TipVenda, TipoBilh, SitBilh, Tarifa,
     Seguro, TaxaEmb, Pedagio, Balsa, ExcBag, TarifaReal, TarifaPromocional, DescontoValor, DescontoPercentagem,
     Viagem_Id, IntermediacaoValor, IntermedicacoPercentagem))

} // namespace transfer_fields

// Ticket row of the legacy ticket table, second generation (its intermediation percentage travels as
// IntermedicacoPercentagem).
class TMSGPA50_v2 : public transfer_fields::TMSGPA50_v2_1 {
public:
    rtl::Currency TaxaServicoValor{};
    rtl::Currency TaxaServicoPercentagem{};
    std::string TarifaTipo;
    rtl::Currency ValorTotalPago{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};
    std::string Seccionamento_UF_ICMS;
    rtl::Currency ICMSValor{};
    rtl::Currency OutrosTributosValor{};
    std::string IDAmigo;
    std::int32_t Pessoa_Id{};
    std::int32_t Desconto_Id{};
    rtl::Currency DescontoRecurso{};
    rtl::Currency DescontoAutorizado{};
    rtl::Currency DescontoCupomDesconto{};
    rtl::Currency DescontoLimite{};
    rtl::Currency DescontoEfetivo{};
    rtl::TDateTime DataDigit{};
    std::string CupomDesconto;
    rtl::Currency CupomDescontoPercentual{};
    std::string Operador;
    std::string OpConfir;
    std::string OpDigit;
    std::string OpResv;
    rtl::TDateTime DataConfir{};
    rtl::TDateTime HoraConfir{};
    std::string ModRMD;
    std::string SerieRMD;
    std::string NumRMD;
    std::string Classe;
    std::string TipLin;
    std::string TipoSI;
    std::string CatViag;
    std::int32_t MotViag{};
    std::string FormasDePagamento;
    double ICMS{};
    double Outros{};
    double PercICMS{};
    double PercOutros{};
    rtl::TDateTime DataHoraEmissaoLimite{};
    std::int32_t JaRemarcada{};
    std::int32_t UFEmbarque_Id{};
    std::int32_t UFDesembarque_Id{};
    std::string Contrato_BilheteEmpresa;
    std::string Contrato_BilheteModelo;
    std::string Contrato_BilheteSerie;
    std::string Contrato_BilheteNumero;
    std::int32_t Venda_Id{};
    std::int32_t PassagemVinculada_Id{};
    std::string TipoDescricao;
    std::int32_t Informatizado{};
    std::int32_t PDV{};

    JSON_TRANSFER_CLASS(TMSGPA50_v2, "uTipo", (transfer_fields::TMSGPA50_v2_1),
        (TaxaServicoValor, TaxaServicoPercentagem, TarifaTipo, ValorTotalPago, DescontoMsgPassagem,
         DescontoBeneficio, Seccionamento_UF_ICMS, ICMSValor, OutrosTributosValor, IDAmigo, Pessoa_Id,
         Desconto_Id, DescontoRecurso, DescontoAutorizado, DescontoCupomDesconto, DescontoLimite,
         DescontoEfetivo, DataDigit, CupomDesconto, CupomDescontoPercentual, Operador, OpConfir, OpDigit,
         OpResv, DataConfir, HoraConfir, ModRMD, SerieRMD, NumRMD, Classe, TipLin, TipoSI, CatViag, MotViag,
         FormasDePagamento, ICMS, Outros, PercICMS, PercOutros, DataHoraEmissaoLimite, JaRemarcada,
         UFEmbarque_Id, UFDesembarque_Id, Contrato_BilheteEmpresa, Contrato_BilheteModelo,
         Contrato_BilheteSerie, Contrato_BilheteNumero, Venda_Id, PassagemVinculada_Id, TipoDescricao,
         Informatizado, PDV),
        (),
        ())
};

// The complement row of a ticket (MyOrb.MSGPA50Complemento).
class TMSGPA50Complemento {
public:
    std::int32_t MSGPA50_Id{};
    std::int32_t Viagem_Id{};
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency IntermediacaoPercentagem{};
    rtl::Currency TaxaServicoValor{};
    rtl::Currency TaxaServicoPercentagem{};
    std::string TarifaTipo;
    rtl::Currency ValorTotalPago{};
    rtl::Currency DescontoValor{};
    rtl::Currency DescontoPercentagem{};
    std::string DescontoMsgPassagem;
    rtl::Currency DescontoBeneficio{};
    std::string Seccionamento_UF_ICMS;
    rtl::Currency ICMSValor{};
    rtl::Currency ICMSPercentagem{};
    rtl::Currency OutrosTributosValor{};
    std::string IDAmigo;
    std::int32_t Pessoa_Id{};
    std::int32_t Desconto_Id{};
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::int32_t Passageiro_Id{};
    rtl::TDateTime PassageiroDataNascimento{};

    JSON_TRANSFER_CLASS(TMSGPA50Complemento, "uTipo", (),
        (MSGPA50_Id, Viagem_Id, TarifaReal, TarifaPromocional, IntermediacaoValor, IntermediacaoPercentagem,
         TaxaServicoValor, TaxaServicoPercentagem, TarifaTipo, ValorTotalPago, DescontoValor,
         DescontoPercentagem, DescontoMsgPassagem, DescontoBeneficio, Seccionamento_UF_ICMS, ICMSValor,
         ICMSPercentagem, OutrosTributosValor, IDAmigo, Pessoa_Id, Desconto_Id, Origem_Codigo, Destino_Codigo,
         Passageiro_Id, PassageiroDataNascimento),
        (),
        ())
};

// Identity of an electronic bus ticket (BPe) number.
class TBPe_Bilhete {
public:
    std::string Codigo;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;

    JSON_TRANSFER_CLASS(TBPe_Bilhete, "uTipo", (),
        (Codigo, Modelo, Serie, Bilhete),
        (),
        ())
};

// Access-key data of an electronic ticket.
class TDadosChaveAcesso {
public:
    JSON_PROPERTY(std::string, BilheteEmpresa)
    JSON_PROPERTY(std::string, EmpresaNomeUsual)
    JSON_PROPERTY(std::string, BilheteModelo)
    JSON_PROPERTY(std::string, BilheteSerie)
    JSON_PROPERTY(std::string, BilheteNumero)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::int32_t, Poltrona)
    JSON_PROPERTY(std::string, ChaveAcesso)

private:
    std::string FBilheteEmpresa;
    std::string FEmpresaNomeUsual;
    std::string FBilheteModelo;
    std::string FBilheteSerie;
    std::string FBilheteNumero;
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::int32_t FPoltrona{};
    std::string FChaveAcesso;

    JSON_TRANSFER_CLASS(TDadosChaveAcesso, "uTipo", (),
        (),
        (),
        (FBilheteEmpresa, FEmpresaNomeUsual, FBilheteModelo, FBilheteSerie, FBilheteNumero, FOrigem_Codigo,
         FDestino_Codigo, FPoltrona, FChaveAcesso))
};

// Authorisation data of an electronic ticket.
class TDadosBPe {
public:
    bool eContingencia{};
    std::int32_t BPe_Id{};
    std::int32_t EventoTipo{};
    std::string RejeicaoCodigo;
    std::string RejeicaoMotivo;
    std::string MsgFisco;
    std::string MsgRetorno;
    std::string CodigoRetorno;
    std::string ChaveAcesso;
    std::string Protocolo;
    rtl::TDateTime DataHoraAutorizacao{};
    rtl::TDateTime DataHoraContingencia{};

    JSON_TRANSFER_CLASS(TDadosBPe, "uTipo", (),
        (eContingencia, BPe_Id, EventoTipo, RejeicaoCodigo, RejeicaoMotivo, MsgFisco, MsgRetorno, CodigoRetorno,
         ChaveAcesso, Protocolo, DataHoraAutorizacao, DataHoraContingencia),
        (),
        ())
};

// Request to issue, print, reprint or retransmit the electronic ticket of a ticket row, with the print
// switches and the answer in DadosBPe.
class TEmissaoBPe {
public:
    TEmissaoBPe();

    std::int32_t Passagem_Id{};
    std::string Passagem_Codigo;
    std::string Passagem_Empresa;
    std::string Passagem_Modelo;
    std::string Passagem_Serie;
    std::string Passagem_Bilhete;
    bool eImpressao{};
    bool eReImpressao{};
    bool eRetransmissao{};
    std::shared_ptr<TDadosBPe> DadosBPe;
    bool ImprimeSeguroViagem{};
    bool Log{};
    std::int32_t Usuario_Id{};
    bool SalvarXML{};
    bool SalvarJSON{};
    std::int32_t MetodoSSL{};
    std::string VOUCHERMsgQRCodeEmbarqueRO;
    std::string URLQRCodeVoucher;
    std::string NomeImpressora;
    std::int32_t TipoAmbiente{};
    std::string URL;
    bool ImprimeReciboDeCompra{};
    bool ImprimeIntermediacaoCupomEmbarque{};
    bool ImprimePrimeiraVia{};
    bool ImprimeSegundaVia{};
    std::string ArquivoDABPe;

    JSON_TRANSFER_CLASS(TEmissaoBPe, "uTipo", (),
        (Passagem_Id, Passagem_Codigo, Passagem_Empresa, Passagem_Modelo, Passagem_Serie, Passagem_Bilhete,
         eImpressao, eReImpressao, eRetransmissao, DadosBPe, ImprimeSeguroViagem, Log, Usuario_Id, SalvarXML,
         SalvarJSON, MetodoSSL, VOUCHERMsgQRCodeEmbarqueRO, URLQRCodeVoucher, NomeImpressora, TipoAmbiente, URL,
         ImprimeReciboDeCompra, ImprimeIntermediacaoCupomEmbarque, ImprimePrimeiraVia, ImprimeSegundaVia,
         ArquivoDABPe),
        (),
        ())
};

// Service-invoice (NFSe) data of a ticket and its customer.
class TNFSeDados {
public:
    std::int32_t VendaPassagemNFSe_Id{};
    std::int32_t NFSe_Id{};
    std::string Link_PDF;
    std::string XML;
    std::string Motivo;
    std::string Situacao;
    rtl::TDateTime DataRegistro{};
    rtl::TDateTime DataCompetencia{};
    std::int32_t MSGPA50_Id{};
    std::int32_t Venda_Id{};
    std::string TipoPessoa;
    std::string CPF_CNPJ;
    std::string Nome;
    std::string Telefone;
    std::string Email;
    std::string Logradouro;
    std::string Complemento;
    std::string Numero;
    std::string UF;
    std::string Localidade;
    std::string Bairro;
    std::string CEP;
    bool eSomenteVisualizacao{};
    bool eRetransmissao{};
    bool eSubstituicao{};

    JSON_TRANSFER_CLASS(TNFSeDados, "uTipo", (),
        (VendaPassagemNFSe_Id, NFSe_Id, Link_PDF, XML, Motivo, Situacao, DataRegistro, DataCompetencia,
         MSGPA50_Id, Venda_Id, TipoPessoa, CPF_CNPJ, Nome, Telefone, Email, Logradouro, Complemento, Numero, UF,
         Localidade, Bairro, CEP, eSomenteVisualizacao, eRetransmissao, eSubstituicao),
        (),
        ())
};

// Passenger data of a ticket.
class TDadosPassageiro {
public:
    std::int32_t Id{};
    std::string Codigo;
    std::string Modelo;
    std::string Serie;
    std::string Bilhete;
    std::string TipoBilh;
    std::int32_t Passageiro_Id{};
    std::string Passageiro_CPF;
    std::string Passageiro_Nome;
    std::string Passageiro_Documento;
    std::string Passageiro_TipoDoc;
    std::string Passageiro_Email;
    std::string Passageiro_Telefone;
    rtl::TDateTime Passageiro_DataNascimento{};

    JSON_TRANSFER_CLASS(TDadosPassageiro, "uTipo", (),
        (Id, Codigo, Modelo, Serie, Bilhete, TipoBilh, Passageiro_Id, Passageiro_CPF, Passageiro_Nome,
         Passageiro_Documento, Passageiro_TipoDoc, Passageiro_Email, Passageiro_Telefone,
         Passageiro_DataNascimento),
        (),
        ())
};

// Passenger of a sale (uCLPassagem has a smaller class of this name).
class TPassageiro {
public:
    std::int32_t Id{};
    std::int32_t Pessoa_Id{};
    std::string Nome;
    std::string DocumentoTipo;
    std::string DocumentoNumero;
    std::string CPF;
    std::string Telefone;
    std::string Sexo;
    std::string GrauRelacionamento;
    bool Brasileiro{};
    rtl::TDateTime DataNascimento{};

    JSON_TRANSFER_CLASS(TPassageiro, "uTipo", (),
        (Id, Pessoa_Id, Nome, DocumentoTipo, DocumentoNumero, CPF, Telefone, Sexo, GrauRelacionamento,
         Brasileiro, DataNascimento),
        (),
        ())
};

// Data of a second copy of a ticket.
class TSegundaViaBilhete {
public:
    TSegundaViaBilhete();

    JSON_PROPERTY(double, Total)
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, ALP_Id)
    JSON_PROPERTY(std::string, Prefixo)
    JSON_PROPERTY(std::string, FormasDePagamento)
    JSON_PROPERTY(std::shared_ptr<TPessoaEmpresa>, PessoaEmpresa)
    JSON_PROPERTY(std::shared_ptr<TMSGPA50>, DadosPassagem)
    JSON_PROPERTY(std::shared_ptr<TMSGPA50>, DadosPassagemSubstituida)

private:
    double FTotal{};
    std::int32_t FVenda_Id{};
    std::int32_t FALP_Id{};
    std::string FPrefixo;
    std::string FFormasDePagamento;
    std::shared_ptr<TPessoaEmpresa> FPessoaEmpresa;
    std::shared_ptr<TMSGPA50> FDadosPassagem;
    std::shared_ptr<TMSGPA50> FDadosPassagemSubstituida;

    JSON_TRANSFER_CLASS(TSegundaViaBilhete, "uTipo", (),
        (),
        (),
        (FTotal, FVenda_Id, FALP_Id, FPrefixo, FFormasDePagamento, FPessoaEmpresa, FDadosPassagem,
         FDadosPassagemSubstituida))
};
