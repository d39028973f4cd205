/*
 * Describes how money is received and settled: payments of a sale, card, cheque and terminal data,
 * the input of the anti-fraud analysis, cash sessions and partner closings. The classes store and
 * transport values; totals, percentages and links between records are not computed or checked by
 * them. Records refer to one another mainly by integer ids, while a payment and a settlement hold
 * their card detail through a shared pointer. Amounts are rtl::Currency in some classes and double
 * in others, so moving a value between them may involve a conversion.
 */
#pragma once
// Payments and settlements: sale payments, card (TEF), cheque and POS settlements, anti-fraud
// analysis, agency cash sessions, partner closings and the branded-card configuration.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uBaseObject.h"
#include "common/uTipo/Comum.h"

// The branded-card configuration of an agency.
struct TSeccionamentoCartaoZucard {
    // With no constructor and only public members this is an aggregate, so positional brace
    // initialisation depends on the order of the fields; add new ones at the end.
    std::int32_t Id{};
    std::int32_t Seccionamento_Id{};
    std::int32_t Pessoa_Id{};
    std::string CartaoNumero;
    std::string CartaoCarteira;
    std::string CartaoSenha;
    bool Ativo{};
};
// This one is described to Boost.Describe directly, outside the struct, with the empty group
// standing for no base classes. The macro has to stay in the namespace of the struct, and a member
// left out of the list is invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(TSeccionamentoCartaoZucard, (),
    (Id, Seccionamento_Id, Pessoa_Id, CartaoNumero, CartaoCarteira, CartaoSenha, Ativo))

// One payment of a sale (first of a family of two), with its card or transaction detail in
// VendaPagamentoItem.
class TVendaPagamento : public TZuBaseObject {
public:
    // The in-class initialisers below apply before the constructor body runs, unless the
    // constructor initialises a member itself.
    TVendaPagamento();

    std::int32_t Id{};
    std::int32_t Venda_Id{};
    // Tipo is text and TipoPagamento further down is a typed value; nothing here keeps the two in
    // step, so set both where both are read.
    std::string Tipo;
    std::int32_t Agencia_Id{};
    std::string Agencia_Codigo;
    std::int32_t Usuario_Id{};
    std::string Funcionario_Codigo;
    // The empty braces matter: without them a plain enum or number would be indeterminate in a
    // freshly built object.
    TTipoPagamento TipoPagamento{};
    rtl::Currency Valor{};
    rtl::TDateTime DataHoraRegistro{};
    // A shared_ptr that was not filled is null, so test it before use. Copying the pointer does
    // not copy the detail: two payments holding the same pointer see each other's changes. The
    // detail points back by id and not by pointer, so there is no ownership cycle.
    std::shared_ptr<TVendaPagamentoItem> VendaPagamentoItem;
    std::int32_t CarteiraDigital_Id{};
    std::int32_t CarteiraDigitalItem_Id{};
    rtl::Currency CarteiraDigital_ValorRecebido{};

    // The third argument names the base class TZuBaseObject, so only the members this class adds
    // are listed after it.
    JSON_TRANSFER_CLASS(TVendaPagamento, "uTipo", (TZuBaseObject),
        (Id, Venda_Id, Tipo, Agencia_Id, Agencia_Codigo, Usuario_Id, Funcionario_Codigo, TipoPagamento, Valor,
         DataHoraRegistro, VendaPagamentoItem, CarteiraDigital_Id, CarteiraDigitalItem_Id,
         CarteiraDigital_ValorRecebido),
        (),
        ())
};

// One payment of a sale, with the company and passenger it belongs to.
class TVendaPagamentoEmpresa : public TZuBaseObject {
public:
    // Repeats the fields of TVendaPagamento instead of deriving from it, so neither type converts
    // to the other and a field added there has to be added here by hand.
    TVendaPagamentoEmpresa();

    std::int32_t Id{};
    std::int32_t Venda_Id{};
    std::string Tipo;
    std::int32_t Agencia_Id{};
    std::string Agencia_Codigo;
    std::int32_t Usuario_Id{};
    std::string Funcionario_Codigo;
    TTipoPagamento TipoPagamento{};
    rtl::Currency Valor{};
    rtl::TDateTime DataHoraRegistro{};
    // The detail type is the same as in TVendaPagamento, and so are the null and sharing rules.
    std::shared_ptr<TVendaPagamentoItem> VendaPagamentoItem;
    std::int32_t CarteiraDigital_Id{};
    std::int32_t CarteiraDigitalItem_Id{};
    rtl::Currency CarteiraDigital_ValorRecebido{};
    // Company and passenger are the two fields that TVendaPagamento lacks; both are 0 until
    // filled.
    std::int32_t Empresa_Id{};
    std::int32_t Passageiro_Id{};

    JSON_TRANSFER_CLASS(TVendaPagamentoEmpresa, "uTipo", (TZuBaseObject),
        (Id, Venda_Id, Tipo, Agencia_Id, Agencia_Codigo, Usuario_Id, Funcionario_Codigo, TipoPagamento, Valor,
         DataHoraRegistro, VendaPagamentoItem, CarteiraDigital_Id, CarteiraDigitalItem_Id,
         CarteiraDigital_ValorRecebido, Empresa_Id, Passageiro_Id),
        (),
        ())
};

// Card or transaction detail of a payment.
class TVendaPagamentoItem {
public:
    std::int32_t Id{};
    std::int32_t PessoaCartao_Id{};
    // Carries the link back to the payment as an id. It is not updated when the item is placed in
    // a payment's VendaPagamentoItem, so code that needs it has to set it.
    std::int32_t VendaPagamento_Id{};
    std::string Operacao;
    TTipoPagamentoOperacao TipoOperacao{};
    std::string Operadora;
    // Starts at 0, not 1, so code that divides an amount by the number of instalments must handle
    // 0 first.
    std::int32_t QtdParcela{};
    std::string AutorizacaoCodigo;
    std::string EstabelecimentoCodigo;
    std::string Comprovante1Via;
    std::string Comprovante2Via;
    std::string ComprovanteNSU;
    std::string CartaoNumero;
    std::string CartaoBandeira;
    // Registration and transaction have their own timestamps, and setting one does not fill the
    // other.
    rtl::TDateTime DataHoraRegistro{};
    rtl::TDateTime DataHoraTransacao{};
    // A cancellation uses the same record type as a payment and differs by this flag, which is
    // false by default.
    bool eCancelamento{};
    std::string Gateway;

    JSON_TRANSFER_CLASS(TVendaPagamentoItem, "uTipo", (),
        (Id, PessoaCartao_Id, VendaPagamento_Id, Operacao, TipoOperacao, Operadora, QtdParcela,
         AutorizacaoCodigo, EstabelecimentoCodigo, Comprovante1Via, Comprovante2Via, ComprovanteNSU,
         CartaoNumero, CartaoBandeira, DataHoraRegistro, DataHoraTransacao, eCancelamento, Gateway),
        (),
        ())
};

// A payment removed from a sale, with the reason.
class TVendaPagamentoExcluida {
public:
    std::int32_t Id{};
    std::int32_t Venda_Id{};
    std::int32_t Usuario_Id{};
    std::int32_t Agencia_Id{};
    // Refers to the removed payment and to its detail by two separate ids and repeats the amount,
    // so the record can be read without loading the payment.
    std::int32_t VendaPagamento_Id{};
    std::int32_t VendaPagamentoItem_Id{};
    rtl::Currency Valor{};
    std::string Motivo;

    JSON_TRANSFER_CLASS(TVendaPagamentoExcluida, "uTipo", (),
        (Id, Venda_Id, Usuario_Id, Agencia_Id, VendaPagamento_Id, VendaPagamentoItem_Id, Valor, Motivo),
        (),
        ())
};

// How the point of sale splits the amount of a sale over the payment kinds.
class TFormaPagamentoPDV {
public:
    std::int32_t Pessoa_Id{};
    std::int32_t Venda_Id{};
    // The total and the amount paid are plain fields, not sums. Setting ValorDinheiro to 60 and
    // ValorDebito to 40 leaves TotalPago at 0 until the caller writes 100 there.
    rtl::Currency ValorTotal{};
    rtl::Currency TotalPago{};
    rtl::Currency ValorDinheiro{};
    rtl::Currency ValorDebito{};
    rtl::Currency ValorPIX{};
    rtl::Currency ValorCredito{};
    rtl::Currency ValorDigital{};
    rtl::Currency ValorLink{};
    rtl::Currency ValorCheque{};
    rtl::Currency ValorPOS{};
    // Discount and surcharge exist both as an amount and as a percentage, and neither is derived
    // from the other: with ValorTotal 200 and DescontoPercentual 10, ValorDesconto stays 0 until
    // someone stores 20.
    rtl::Currency ValorDesconto{};
    rtl::Currency ValorAcrescimo{};
    rtl::Currency DescontoPercentual{};
    rtl::Currency AcrescimoPercentual{};
    std::string DescontoMsg;
    std::string Operacao;
    std::string Empresa;
    bool Televenda{};
    bool MultiEmpresa{};
    // The flags are independent of each other; the class does not stop eVenda and eGratuidade from
    // both being true or both false.
    bool eVenda{};
    bool eGratuidade{};
    std::int32_t Passagem_Id{};
    bool TemMulta{};

    JSON_TRANSFER_CLASS(TFormaPagamentoPDV, "uTipo", (),
        (Pessoa_Id, Venda_Id, ValorTotal, TotalPago, ValorDinheiro, ValorDebito, ValorPIX, ValorCredito,
         ValorDigital, ValorLink, ValorCheque, ValorPOS, ValorDesconto, ValorAcrescimo, DescontoPercentual,
         AcrescimoPercentual, DescontoMsg, Operacao, Empresa, Televenda, MultiEmpresa, eVenda, eGratuidade,
         Passagem_Id, TemMulta),
        (),
        ())
};

// Settlement of a sale, ALP voucher or parcel payment, with the card settlement data in TEF.
class TAcerto : public TZuBaseObject {
public:
    TAcerto();

    // The settled record is named by one of several ids, each 0 by default. The class does not
    // enforce that just one is filled, nor that the choice fits TipoAcerto.
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t Encomenda_Id{};
    std::int32_t PlanoPagto_Id{};
    TTipoAcertoTEF TipoAcerto{};
    TTipoModulo TipoModulo{};
    // Null unless card data was attached, so check it before use. It accepts TAcertoTEF only:
    // TAcertoTEFNew is a separate type and cannot be assigned here. TAcertoTEF is defined further
    // down, which a shared_ptr member allows, but code that dereferences it needs the full
    // definition.
    std::shared_ptr<TAcertoTEF> TEF;
    std::string Agencia;
    std::string Agente;
    std::string NomeCliente;
    std::string NumeroAutorizacaoPOS;
    std::string NumeroCheque;
    // Amount due and amount paid are double, while TVendaPagamento uses rtl::Currency; round to
    // cents before comparing the two.
    double Valor{};
    double ValorPago{};

    JSON_TRANSFER_CLASS(TAcerto, "uTipo", (TZuBaseObject),
        (Venda_Id, ALP_Id, Encomenda_Id, PlanoPagto_Id, TipoAcerto, TipoModulo, TEF, Agencia, Agente,
         NomeCliente, NumeroAutorizacaoPOS, NumeroCheque, Valor, ValorPago),
        (),
        ())
};

// Card (TEF) settlement data (first of a family of two).
class TAcertoTEF {
public:
    std::string Rede;
    std::string Bandeira;
    std::string Modalidade;
    std::string Comprovante1Via;
    std::string Comprovante2Via;
    // NSUComprovante and NSU are separate text fields, and filling one leaves the other empty.
    std::string NSUComprovante;
    std::string NSU;
    std::string CodigoEstabelecimento;
    std::string CodigoAutorizacao;
    std::string CodigoAutenticacao;
    std::string NumeroCartao;
    std::int32_t QtdParcela{};
    // These ids, the amount and the agency also exist in TAcerto. Nothing copies them between the
    // two objects, so whoever attaches this one has to fill both sides alike.
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t Encomenda_Id{};
    double Valor{};
    std::string Agencia;

    JSON_TRANSFER_CLASS(TAcertoTEF, "uTipo", (),
        (Rede, Bandeira, Modalidade, Comprovante1Via, Comprovante2Via, NSUComprovante, NSU,
         CodigoEstabelecimento, CodigoAutorizacao, CodigoAutenticacao, NumeroCartao, QtdParcela, Venda_Id,
         ALP_Id, Encomenda_Id, Valor, Agencia),
        (),
        ())
};

// Card (TEF) settlement data, with description, hash, establishment and the cancellation, reprint and debit
// switches.
class TAcertoTEFNew {
public:
    // The first 17 fields match TAcertoTEF in name, type and order, but the types are unrelated in
    // C++, so converting means copying field by field. A change to the common part belongs in both
    // classes.
    std::string Rede;
    std::string Bandeira;
    std::string Modalidade;
    std::string Comprovante1Via;
    std::string Comprovante2Via;
    std::string NSUComprovante;
    std::string NSU;
    std::string CodigoEstabelecimento;
    std::string CodigoAutorizacao;
    std::string CodigoAutenticacao;
    std::string NumeroCartao;
    std::int32_t QtdParcela{};
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t Encomenda_Id{};
    double Valor{};
    std::string Agencia;
    std::string Descricao;
    std::string CodigoHASH;
    // Separate from CodigoEstabelecimento above; both are text and neither is filled from the
    // other.
    std::string Estabelecimento;
    // Three independent switches, all false by default, which allow eight combinations; the class
    // rules out none of them.
    bool eCancelamento{};
    bool eReimpressao{};
    bool eDebito{};

    JSON_TRANSFER_CLASS(TAcertoTEFNew, "uTipo", (),
        (Rede, Bandeira, Modalidade, Comprovante1Via, Comprovante2Via, NSUComprovante, NSU,
         CodigoEstabelecimento, CodigoAutorizacao, CodigoAutenticacao, NumeroCartao, QtdParcela, Venda_Id,
         ALP_Id, Encomenda_Id, Valor, Agencia, Descricao, CodigoHASH, Estabelecimento, eCancelamento,
         eReimpressao, eDebito),
        (),
        ())
};

// A card payment taken on a separate card terminal (POS).
class TCartaoPOS {
public:
    std::int32_t Id{};
    std::int32_t PlanoAcerto_Id{};
    std::int32_t Venda_Id{};
    std::int32_t Empresa_Id{};
    // Network and brand are integer ids here, whereas TAcertoTEF holds them as text, so moving
    // data between the two takes a look-up and not a plain assignment.
    std::int32_t RedeTEF_Id{};
    std::int32_t BandeiraTEF_Id{};
    rtl::TDateTime DataHora{};
    rtl::Currency Valor{};
    std::string NumeroDocumento;
    std::string NumeroAutorizacao;
    // A plain integer and not an enum, so the compiler accepts any number; the default is 0.
    std::int32_t Tipo{};

    JSON_TRANSFER_CLASS(TCartaoPOS, "uTipo", (),
        (Id, PlanoAcerto_Id, Venda_Id, Empresa_Id, RedeTEF_Id, BandeiraTEF_Id, DataHora, Valor, NumeroDocumento,
         NumeroAutorizacao, Tipo),
        (),
        ())
};

// A cheque payment.
class TCheque {
public:
    std::int32_t Id{};
    // The cheque names its settlement plan and its sale by id and has no amount field, so an
    // amount must come from elsewhere.
    std::int32_t PlanoAcerto_Id{};
    std::int32_t Venda_Id{};
    std::int32_t Empresa_Id{};
    std::int32_t Pessoa_Id{};
    std::int32_t Banco_Id{};
    rtl::TDateTime DataHoraRegistro{};
    // Separate from the registration time: a cheque without a later date keeps the default value
    // here, not a copy of DataHoraRegistro.
    rtl::TDateTime DataHoraPreDatado{};
    std::string Agencia;
    std::string Conta;
    std::string NumeroCheque;
    std::string Observacao;

    JSON_TRANSFER_CLASS(TCheque, "uTipo", (),
        (Id, PlanoAcerto_Id, Venda_Id, Empresa_Id, Pessoa_Id, Banco_Id, DataHoraRegistro, DataHoraPreDatado,
         Agencia, Conta, NumeroCheque, Observacao),
        (),
        ())
};

// Anti-fraud analysis request of a card payment.
class TAnaliseAntiFraude {
public:
    // The properties are the public side of the private fields below, paired by the F prefix.
    // Nothing is validated on this level, so missing client data shows up as an empty string or 0.
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, ALP_Id)
    JSON_PROPERTY(std::int32_t, Transacao_Id)
    JSON_PROPERTY(std::int32_t, Autorizadora_Codigo)
    JSON_PROPERTY(std::string, DataVencimento)
    JSON_PROPERTY(std::string, CVV)
    JSON_PROPERTY(std::string, NumeroCartao)
    JSON_PROPERTY(std::int32_t, Cliente_Id)
    JSON_PROPERTY(std::string, Nome)
    JSON_PROPERTY(rtl::TDateTime, DataNascimento)
    JSON_PROPERTY(std::string, CPF)
    JSON_PROPERTY(std::string, Documento)
    JSON_PROPERTY(std::string, Telefone)
    JSON_PROPERTY(std::string, Celular)
    JSON_PROPERTY(std::string, eMail)
    JSON_PROPERTY(std::string, CEP)
    JSON_PROPERTY(std::string, UF_Sigla)
    JSON_PROPERTY(std::string, Bairro)
    JSON_PROPERTY(std::string, Cidade)
    JSON_PROPERTY(std::string, Logradouro)
    JSON_PROPERTY(std::int32_t, Numero)
    JSON_PROPERTY(std::string, Pais)
    JSON_PROPERTY(std::int32_t, TimeZone)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(std::int32_t, Parcelas)

private:
    std::int32_t FVenda_Id{};
    std::int32_t FALP_Id{};
    std::int32_t FTransacao_Id{};
    std::int32_t FAutorizadora_Codigo{};
    // Kept as text, unlike the birth date below, which is a TDateTime; the class fixes no format
    // for it.
    std::string FDataVencimento;
    std::string FCVV;
    std::string FNumeroCartao;
    std::int32_t FCliente_Id{};
    std::string FNome;
    rtl::TDateTime FDataNascimento{};
    // Document, telephone and postal codes are text so that leading zeros survive: "00123" stays
    // as written, where an integer would give 123.
    std::string FCPF;
    std::string FDocumento;
    std::string FTelefone;
    std::string FCelular;
    // The F prefix is put before the name with its case unchanged, so eMail gives FeMail; C++
    // names are case-sensitive and the list below must match.
    std::string FeMail;
    std::string FCEP;
    std::string FUF_Sigla;
    std::string FBairro;
    std::string FCidade;
    std::string FLogradouro;
    std::int32_t FNumero{};
    std::string FPais;
    std::int32_t FTimeZone{};
    // Held as rtl::Currency, while TAcerto and TAcertoTEF use double for the same kind of value.
    rtl::Currency FValor{};
    std::int32_t FParcelas{};

    // The private group lists the F names; the two empty groups before it are the public and
    // protected members.
    JSON_TRANSFER_CLASS(TAnaliseAntiFraude, "uTipo", (),
        (),
        (),
        (FVenda_Id, FALP_Id, FTransacao_Id, FAutorizadora_Codigo, FDataVencimento, FCVV, FNumeroCartao,
         FCliente_Id, FNome, FDataNascimento, FCPF, FDocumento, FTelefone, FCelular, FeMail, FCEP, FUF_Sigla,
         FBairro, FCidade, FLogradouro, FNumero, FPais, FTimeZone, FValor, FParcelas))
};

// Opening of an agency cash session.
class TMovimentoFinanceiroAbertura {
public:
    std::int32_t Id{};
    rtl::TDateTime DataHoraAbertura{};
    // There is no separate open or closed flag, so a session not yet closed can be recognised in
    // this record only by a closing time still at its default.
    rtl::TDateTime DataHoraFechamento{};
    rtl::TDateTime DataHoraAlteracao{};
    std::int32_t Usuario_Id{};
    std::int32_t Seccionamento_Id{};
    std::string Observacao;

    JSON_TRANSFER_CLASS(TMovimentoFinanceiroAbertura, "uTipo", (),
        (Id, DataHoraAbertura, DataHoraFechamento, DataHoraAlteracao, Usuario_Id, Seccionamento_Id, Observacao),
        (),
        ())
};

// Filter of a cash statement.
class TExtratoMovimentoFinanceiroDinheiro {
public:
    std::string Agencia_Codigo;
    // One date and not a period; the branded-card filter below takes a start, an end and a period
    // type instead.
    rtl::TDateTime DataVenda{};

    JSON_TRANSFER_CLASS(TExtratoMovimentoFinanceiroDinheiro, "uTipo", (),
        (Agencia_Codigo, DataVenda),
        (),
        ())
};

// Filter of the cash statement of the branded card.
class TExtratoTransacaoZucardDinheiro {
public:
    std::string Agencia_Codigo;
    rtl::TDateTime DataInicial{};
    rtl::TDateTime DataFinal{};
    // The integer stands beside the two dates and is not derived from them; it is 0 when not set.
    std::int32_t TipoDePeriodo{};

    JSON_TRANSFER_CLASS(TExtratoTransacaoZucardDinheiro, "uTipo", (),
        (Agencia_Codigo, DataInicial, DataFinal, TipoDePeriodo),
        (),
        ())
};

// Closing of a partner agency for a period.
class TFechamentoParceiro {
public:
    std::int32_t Id{};
    std::string Empresa_Codigo;
    std::int32_t Seccionamento_Id{};
    std::string TipoDocumento;
    std::string CodigoReceita;
    // The period is stored as given: the class does not check that the start comes before the end.
    rtl::TDateTime DataFechamentoInicial{};
    rtl::TDateTime DataFechamentoFinal{};
    rtl::TDateTime DataEmissao{};
    rtl::TDateTime DataVencimento{};
    // The four amounts are independent. The class does not calculate ValorDoBoleto from cash,
    // commission and occurrence, so a change to one of them leaves the others as they were.
    rtl::Currency ValorEmDinheiro{};
    rtl::Currency ValorEmComissao{};
    rtl::Currency ValorDoBoleto{};
    rtl::Currency ValorOcorrencia{};

    JSON_TRANSFER_CLASS(TFechamentoParceiro, "uTipo", (),
        (Id, Empresa_Codigo, Seccionamento_Id, TipoDocumento, CodigoReceita, DataFechamentoInicial,
         DataFechamentoFinal, DataEmissao, DataVencimento, ValorEmDinheiro, ValorEmComissao, ValorDoBoleto,
         ValorOcorrencia),
        (),
        ())
};

// One item of a partner closing.
class TFechamentoParceiroItem {
public:
    std::int32_t Id{};
    // Links the item to its closing, which has no list of items itself: the items of the closing
    // with Id 7 are those with 7 here. An item left at 0 matches only a closing whose Id is still
    // the default.
    std::int32_t FechamentoParceiro_Id{};
    rtl::TDateTime DataFechamento{};
    rtl::Currency ValorEmDinheiro{};
    rtl::Currency ValorEmComissao{};
    // A stored balance, not a calculated one: changing the cash or commission amount leaves it as
    // it was. The closing has no field of this name.
    rtl::Currency ValorSaldo{};
    rtl::Currency ValorOcorrencia{};

    JSON_TRANSFER_CLASS(TFechamentoParceiroItem, "uTipo", (),
        (Id, FechamentoParceiro_Id, DataFechamento, ValorEmDinheiro, ValorEmComissao, ValorSaldo,
         ValorOcorrencia),
        (),
        ())
};
