/*
 * Holds the data records for substituting a ticket, cancelling a sale and refunding a passenger,
 * in a form that can be transferred as JSON. The records only carry values: a caller fills the
 * fields, and the JSON_TRANSFER_CLASS line that closes each class names the fields that take part.
 * Two styles occur: public fields named in the first field list of that macro, and private F
 * fields behind JSON_PROPERTY named in its last list. The three substitution requests share no
 * base class, so a field common to them is declared and listed three times. Nested tickets and
 * cash-back data sit behind shared_ptr and can be empty.
 */
#pragma once
// Substitution, cancellation and refund of sales.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Passagem.h"

// Data of a ticket being substituted.
class TDadosPassagemSubstituicao {
public:
    // Being user-provided, this constructor also runs for an object written with empty braces. The
    // {} initialisers below cover whichever members it does not initialise itself, so no number or
    // flag starts with an indeterminate value.
    TDadosPassagemSubstituicao();

    std::int32_t Passagem_Id{};
    // These seven flags, down to SubstituicaoPorTrocaDeEmpresa, are independent. The class does
    // not exclude any combination, so code that needs just one of them to be set has to check that
    // itself.
    bool eVoucher{};
    bool eRemarcacao{};
    bool eConexao{};
    bool eMelhorIdade{};
    bool eSubstituicao{};
    bool SubstituicaoDeVoucherOuBPe{};
    bool SubstituicaoPorTrocaDeEmpresa{};
    std::string ChaveDeAcesso;
    std::string Protocolo;
    std::string CodigoLinha;
    std::string Sentido;
    std::string Categoria;
    std::string Origem;
    std::string Destino;
    std::string Embarque;
    std::string Desembarque;
    std::string PassNome;
    std::string PassDoc;
    std::int32_t PassId{};
    // The document type is a number, while the document itself, in PassDoc, is text. The two have
    // to be changed together, or the number no longer describes the text.
    std::int32_t PassTipoDoc{};
    std::string PassCPF;
    std::string PassTelefone;
    std::string PassCelular;
    std::string PassEmail;
    rtl::TDateTime PassDataNascimento{};
    // Four dates follow that are easy to confuse: two that combine day and time by their names,
    // then DataViagem and DataSaida. Nothing here derives one from another, so setting
    // DataHoraSaida leaves DataSaida as it was.
    rtl::TDateTime DataHoraSaida{};
    rtl::TDateTime DataHoraEmbarque{};
    rtl::TDateTime DataViagem{};
    rtl::TDateTime DataSaida{};
    rtl::Currency TotalPago{};
    rtl::Currency DiferencaValor{};
    // The two Tem flags belong to the two amounts below them. They let a reader tell an amount
    // that is absent from one that is present but zero; setting an amount does not raise its flag.
    bool TemIntermediacaoValor{};
    bool TemTaxaServicoValor{};
    rtl::Currency IntermediacaoValor{};
    rtl::Currency TaxaServicoValor{};
    bool eParcial{};
    // Copying this pointer shares the ticket instead of cloning it, so a change made through one
    // holder is seen by the others. It can be empty, so test it before use; the same goes for the
    // complement and for Cashback.
    std::shared_ptr<TMSGPA50> PassagemSubstituida;
    std::shared_ptr<TMSGPA50Complemento> PassagemSubstituidaComplemento;
    std::string PassagemSubstituidaFormaPagamento;
    std::string Contrato_EmpresaCodigo;
    // An int32 although the name reads like a flag, so it can hold values other than 0 and 1.
    std::int32_t TrocaTitularAutorizacao_Existe{};
    std::string TrocaTitularAutorizacao_Usuario;
    std::shared_ptr<TCashBack> Cashback;

    // The 44 names repeat the fields above in declaration order. A new field has to be added here
    // as well, and one list holds at most 52 names, which leaves room for eight more.
    JSON_TRANSFER_CLASS(TDadosPassagemSubstituicao, "uTipo", (),
        (Passagem_Id, eVoucher, eRemarcacao, eConexao, eMelhorIdade, eSubstituicao, SubstituicaoDeVoucherOuBPe,
         SubstituicaoPorTrocaDeEmpresa, ChaveDeAcesso, Protocolo, CodigoLinha, Sentido, Categoria, Origem,
         Destino, Embarque, Desembarque, PassNome, PassDoc, PassId, PassTipoDoc, PassCPF, PassTelefone,
         PassCelular, PassEmail, PassDataNascimento, DataHoraSaida, DataHoraEmbarque, DataViagem, DataSaida,
         TotalPago, DiferencaValor, TemIntermediacaoValor, TemTaxaServicoValor, IntermediacaoValor,
         TaxaServicoValor, eParcial, PassagemSubstituida, PassagemSubstituidaComplemento,
         PassagemSubstituidaFormaPagamento, Contrato_EmpresaCodigo, TrocaTitularAutorizacao_Existe,
         TrocaTitularAutorizacao_Usuario, Cashback),
        (),
        ())
};

// Substitution request of a sale (first of a family of three).
class TVendaSubstituicao {
public:
    // This class and the V2 and V3 requests are unrelated types to the compiler: one cannot be
    // passed where another is expected, and copying between them goes field by field. The 29
    // fields here recur in both later classes with the same names and types.
    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t PassagemVinculo_Id{};
    std::int32_t SubstituicaoIsencao_Id{};
    // PassagemVinculo_Principal and PassagemVinculo_Vinculada are numbers, but the similar
    // PassagemVinculo_PrincipalBPe between them is a bool. An integer assigned to the wrong one
    // converts silently to true or false.
    std::int32_t PassagemVinculo_Principal{};
    bool PassagemVinculo_PrincipalBPe{};
    std::int32_t PassagemVinculo_Vinculada{};
    rtl::Currency ValorDiferenca{};
    rtl::Currency ValorRemarcacao{};
    rtl::Currency ValorRestituirViaFatura{};
    rtl::Currency ValorRestituirViaAgencia{};
    rtl::Currency ValorRecebido{};
    bool Ressarcimento{};
    bool TrocaDeEmpresa{};
    bool eRemarcacao{};
    std::int32_t SessaoSeccionamento_Id{};
    std::string SessaoSeccionamento_Codigo;
    std::string SessaoSeccionamento_Nome;
    std::int32_t SessaoFuncionario_Id{};
    std::string SessaoFuncionario_CodigoSAT;
    std::string SessaoFuncionario_NomeUsual;
    std::int32_t SessaoUsuario_Id{};
    std::int32_t Contrato_Id{};
    rtl::Currency ValorRequisitada{};
    bool eIsento{};
    rtl::TDateTime PassagemDataVendaOriginal{};
    std::int32_t VendaPessoa_Id{};
    bool RestituirCarteiraDigital{};
    rtl::Currency ValorSeguroViagem{};

    JSON_TRANSFER_CLASS(TVendaSubstituicao, "uTipo", (),
        (Venda_Id, ALP_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, PassagemVinculo_Principal,
         PassagemVinculo_PrincipalBPe, PassagemVinculo_Vinculada, ValorDiferenca, ValorRemarcacao,
         ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido, Ressarcimento, TrocaDeEmpresa,
         eRemarcacao, SessaoSeccionamento_Id, SessaoSeccionamento_Codigo, SessaoSeccionamento_Nome,
         SessaoFuncionario_Id, SessaoFuncionario_CodigoSAT, SessaoFuncionario_NomeUsual, SessaoUsuario_Id,
         Contrato_Id, ValorRequisitada, eIsento, PassagemDataVendaOriginal, VendaPessoa_Id,
         RestituirCarteiraDigital, ValorSeguroViagem),
        (),
        ())
};

// Substitution request of a sale with the cash-back rule.
class TVendaSubstituicaoV2 {
public:
    // Runs for every default-constructed request, which the first generation leaves to the
    // implicit constructor.
    TVendaSubstituicaoV2();

    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t PassagemVinculo_Id{};
    std::int32_t SubstituicaoIsencao_Id{};
    std::int32_t PassagemVinculo_Principal{};
    bool PassagemVinculo_PrincipalBPe{};
    std::int32_t PassagemVinculo_Vinculada{};
    rtl::Currency ValorDiferenca{};
    rtl::Currency ValorRemarcacao{};
    rtl::Currency ValorRestituirViaFatura{};
    rtl::Currency ValorRestituirViaAgencia{};
    rtl::Currency ValorRecebido{};
    bool Ressarcimento{};
    bool TrocaDeEmpresa{};
    bool eRemarcacao{};
    std::int32_t SessaoSeccionamento_Id{};
    std::string SessaoSeccionamento_Codigo;
    std::string SessaoSeccionamento_Nome;
    std::int32_t SessaoFuncionario_Id{};
    std::string SessaoFuncionario_CodigoSAT;
    std::string SessaoFuncionario_NomeUsual;
    std::int32_t SessaoUsuario_Id{};
    std::int32_t Contrato_Id{};
    rtl::Currency ValorRequisitada{};
    bool eIsento{};
    rtl::TDateTime PassagemDataVendaOriginal{};
    std::int32_t VendaPessoa_Id{};
    bool RestituirCarteiraDigital{};
    rtl::Currency ValorSeguroViagem{};
    // The one field added to those of TVendaSubstituicao, making 30. It is a pointer, so a request
    // without cash-back data can leave it empty.
    std::shared_ptr<TCashBack> Cashback;

    JSON_TRANSFER_CLASS(TVendaSubstituicaoV2, "uTipo", (),
        (Venda_Id, ALP_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, PassagemVinculo_Principal,
         PassagemVinculo_PrincipalBPe, PassagemVinculo_Vinculada, ValorDiferenca, ValorRemarcacao,
         ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido, Ressarcimento, TrocaDeEmpresa,
         eRemarcacao, SessaoSeccionamento_Id, SessaoSeccionamento_Codigo, SessaoSeccionamento_Nome,
         SessaoFuncionario_Id, SessaoFuncionario_CodigoSAT, SessaoFuncionario_NomeUsual, SessaoUsuario_Id,
         Contrato_Id, ValorRequisitada, eIsento, PassagemDataVendaOriginal, VendaPessoa_Id,
         RestituirCarteiraDigital, ValorSeguroViagem, Cashback),
        (),
        ())
};

// Substitution request of a sale with the cash-back rule and the amount returned as cash-back.
class TVendaSubstituicaoV3 {
public:
    // Unlike the first request class, this one cannot be filled by aggregate initialisation,
    // because it declares a constructor.
    TVendaSubstituicaoV3();

    std::int32_t Venda_Id{};
    std::int32_t ALP_Id{};
    std::int32_t PassagemVinculo_Id{};
    std::int32_t SubstituicaoIsencao_Id{};
    std::int32_t PassagemVinculo_Principal{};
    bool PassagemVinculo_PrincipalBPe{};
    std::int32_t PassagemVinculo_Vinculada{};
    rtl::Currency ValorDiferenca{};
    rtl::Currency ValorRemarcacao{};
    rtl::Currency ValorRestituirViaFatura{};
    rtl::Currency ValorRestituirViaAgencia{};
    rtl::Currency ValorRecebido{};
    bool Ressarcimento{};
    bool TrocaDeEmpresa{};
    bool eRemarcacao{};
    std::int32_t SessaoSeccionamento_Id{};
    std::string SessaoSeccionamento_Codigo;
    std::string SessaoSeccionamento_Nome;
    std::int32_t SessaoFuncionario_Id{};
    std::string SessaoFuncionario_CodigoSAT;
    std::string SessaoFuncionario_NomeUsual;
    std::int32_t SessaoUsuario_Id{};
    std::int32_t Contrato_Id{};
    rtl::Currency ValorRequisitada{};
    bool eIsento{};
    rtl::TDateTime PassagemDataVendaOriginal{};
    std::int32_t VendaPessoa_Id{};
    bool RestituirCarteiraDigital{};
    rtl::Currency ValorSeguroViagem{};
    // The one field that V2 lacks, making 31. It is an amount of its own beside the other
    // ValorRestituirVia fields; nothing here adds them up or checks them against a total.
    rtl::Currency ValorRestituirViaCashback{};
    std::shared_ptr<TCashBack> Cashback;

    JSON_TRANSFER_CLASS(TVendaSubstituicaoV3, "uTipo", (),
        (Venda_Id, ALP_Id, PassagemVinculo_Id, SubstituicaoIsencao_Id, PassagemVinculo_Principal,
         PassagemVinculo_PrincipalBPe, PassagemVinculo_Vinculada, ValorDiferenca, ValorRemarcacao,
         ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorRecebido, Ressarcimento, TrocaDeEmpresa,
         eRemarcacao, SessaoSeccionamento_Id, SessaoSeccionamento_Codigo, SessaoSeccionamento_Nome,
         SessaoFuncionario_Id, SessaoFuncionario_CodigoSAT, SessaoFuncionario_NomeUsual, SessaoUsuario_Id,
         Contrato_Id, ValorRequisitada, eIsento, PassagemDataVendaOriginal, VendaPessoa_Id,
         RestituirCarteiraDigital, ValorSeguroViagem, ValorRestituirViaCashback, Cashback),
        (),
        ())
};

// Cancellation of a sale.
class TVendaCancelamento {
public:
    // Each property pairs with the private field of the same type whose name is F plus the
    // property name, so Venda_Id stands for FVenda_Id. Renaming one side means renaming the other
    // and the entry in the transfer list.
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, Usuario_Id)
    JSON_PROPERTY(rtl::TDateTime, DataOperacao)
    JSON_PROPERTY(rtl::TDateTime, HoraOperacao)
    JSON_PROPERTY(std::string, Obs)

private:
    std::int32_t FId{};
    std::int32_t FVenda_Id{};
    std::int32_t FUsuario_Id{};
    // Day and time of the operation are two separate values; a caller that needs one moment has to
    // combine them.
    rtl::TDateTime FDataOperacao{};
    rtl::TDateTime FHoraOperacao{};
    std::string FObs;

    JSON_TRANSFER_CLASS(TVendaCancelamento, "uTipo", (),
        (),
        (),
        (FId, FVenda_Id, FUsuario_Id, FDataOperacao, FHoraOperacao, FObs))
};

// Refund request and refund filter.
class TDevolucaoPassagemV2 {
public:
    std::int32_t AgenciaEmitente_Id{};
    std::int32_t AgenteEmitente_Id{};
    std::int32_t DevolucaoPassagemTipo_Id{};
    std::int32_t PessoaCliente_Id{};
    std::string PessoaCliente_nome;
    std::string PessoaCliente_doc;
    bool DevolverTaxaEmbarque{};
    bool CobrarMulta{};
    std::string Observacao;
    std::string Situacao;
    std::int32_t Numero{};
    // Confirmado and Automatica are text, unlike the bool fields around them, so an empty string
    // is a third state beside any yes and no values.
    std::string Confirmado;
    std::string Automatica;
    // The bounds of the registration period are text rather than TDateTime, so they compare as
    // strings until a reader parses them. Empty is the starting value of both.
    std::string DataRegistro_Inicial;
    std::string DataRegistro_Final;
    bool RestituirCarteiraDigital{};

    JSON_TRANSFER_CLASS(TDevolucaoPassagemV2, "uTipo", (),
        (AgenciaEmitente_Id, AgenteEmitente_Id, DevolucaoPassagemTipo_Id, PessoaCliente_Id, PessoaCliente_nome,
         PessoaCliente_doc, DevolverTaxaEmbarque, CobrarMulta, Observacao, Situacao, Numero, Confirmado,
         Automatica, DataRegistro_Inicial, DataRegistro_Final, RestituirCarteiraDigital),
        (),
        ())
};

// Bank or PIX account for a refund.
class TContaReembolso {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::int32_t, VendaPagamentoReembolso_Id)
    JSON_PROPERTY(std::int32_t, Pessoa_Id)
    JSON_PROPERTY(std::int32_t, TipoReembolso)
    JSON_PROPERTY(std::int32_t, TipoChave)
    JSON_PROPERTY(std::string, ChavePix)
    JSON_PROPERTY(std::string, Banco)
    JSON_PROPERTY(std::string, Agencia)
    JSON_PROPERTY(std::string, Conta)
    JSON_PROPERTY(std::int32_t, TipoConta)

private:
    std::int32_t FId{};
    std::int32_t FVendaPagamentoReembolso_Id{};
    std::int32_t FPessoa_Id{};
    // The numeric fields TipoReembolso, TipoChave and TipoConta are plain int32 values that start
    // at 0. The class does not tie them to the text fields: it accepts a ChavePix together with
    // Banco, Agencia and Conta, or none of them.
    std::int32_t FTipoReembolso{};
    std::int32_t FTipoChave{};
    std::string FChavePix;
    std::string FBanco;
    std::string FAgencia;
    std::string FConta;
    std::int32_t FTipoConta{};

    JSON_TRANSFER_CLASS(TContaReembolso, "uTipo", (),
        (),
        (),
        (FId, FVendaPagamentoReembolso_Id, FPessoa_Id, FTipoReembolso, FTipoChave, FChavePix, FBanco, FAgencia,
         FConta, FTipoConta))
};
