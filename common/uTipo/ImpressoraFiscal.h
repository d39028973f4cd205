/*
 * Holds the identification of a fiscal printer, its report items and the counters a client sends,
 * as pure data without calculations. TECF exposes its fields directly, while the two larger
 * classes keep theirs private and offer them through JSON_PROPERTY lines. In those two a value
 * thus appears in three places that have to agree: the property, the F-prefixed field behind it
 * and the private group of JSON_TRANSFER_CLASS. Documents and counters are mostly kept as text and
 * amounts as double.
 */
#pragma once
// Fiscal printers (ECF) and their counters.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"

// Fiscal printer (ECF) of a cashier.
class TECF {
public:
    std::string Empresa_Codigo;
    std::string Serial;
    std::string PortaSerial;
    std::string ModeloBilhete;
    // The ticket number is an integer, so leading zeros are lost: "000123" read into it becomes
    // 123. The series and the model next to it are text and keep their exact spelling.
    std::int32_t NumeroBilhete{};
    std::string SerieBilhete;
    std::int32_t PDV{};

    JSON_TRANSFER_CLASS(TECF, "uTipo", (),
        (Empresa_Codigo, Serial, PortaSerial, ModeloBilhete, NumeroBilhete, SerieBilhete, PDV),
        (),
        ())
};

// One general-report item of a fiscal printer.
class TECFItem_RG {
public:
    // JSON_PROPERTY takes a type and a public name; its field is that name with F in front, so
    // DataRegistro belongs to FDataRegistro. JSON_PROPERTY_FIELD is for pairs that break this
    // pattern and names the field as a third argument.
    JSON_PROPERTY(rtl::TDateTime, DataRegistro)
    JSON_PROPERTY(rtl::TDateTime, HoraRegistro)
    JSON_PROPERTY(std::string, COO)
    JSON_PROPERTY(std::string, CCF)
    JSON_PROPERTY(std::string, TipoDocumento)
    JSON_PROPERTY(double, Valor)
    JSON_PROPERTY(double, Totalizador)
    JSON_PROPERTY(std::string, GRG)
    JSON_PROPERTY(std::string, CRO)
    JSON_PROPERTY(std::string, CDC)
    JSON_PROPERTY(std::string, GNF)
    JSON_PROPERTY(std::string, CRZ)
    JSON_PROPERTY(std::string, Agencia)
    JSON_PROPERTY(std::string, COOCancelado)
    JSON_PROPERTY(std::string, CCFCancelado)
    JSON_PROPERTY(std::string, NumeroFabricacaoECF)
    JSON_PROPERTY_FIELD(bool, TemVinculo, FVinculo)
    JSON_PROPERTY(std::string, COOVinculo)
    JSON_PROPERTY(std::string, CCFVinculo)

private:
    rtl::TDateTime FDataRegistro{};
    // Date and time of the record are two separate TDateTime values; the class does not merge them
    // or keep them in step.
    rtl::TDateTime FHoraRegistro{};
    // Counters held as text keep leading zeros, and an unfilled one is an empty string, not "0".
    // Text also compares character by character, so "10" sorts before "9" unless both are padded
    // or converted to numbers first.
    std::string FCOO;
    std::string FCCF;
    std::string FTipoDocumento;
    // Both amounts are binary floating point, in which 0.1 + 0.2 does not equal 0.3 exactly; round
    // or use a tolerance when comparing totals.
    double FValor{};
    double FTotalizador{};
    std::string FGRG;
    std::string FCRO;
    std::string FCDC;
    std::string FGNF;
    std::string FCRZ;
    std::string FAgencia;
    std::string FCOOCancelado;
    std::string FCCFCancelado;
    std::string FNumeroFabricacaoECF;
    // Reached through the property TemVinculo, whose name differs from the field; renaming this
    // field means changing the third argument of that property and the list below.
    bool FVinculo{};
    std::string FCOOVinculo;
    std::string FCCFVinculo;

    // The fields are private, so they go into the last group, under their F names and not their
    // property names.
    JSON_TRANSFER_CLASS(TECFItem_RG, "uTipo", (),
        (),
        (),
        (FDataRegistro, FHoraRegistro, FCOO, FCCF, FTipoDocumento, FValor, FTotalizador, FGRG, FCRO, FCDC, FGNF,
         FCRZ, FAgencia, FCOOCancelado, FCCFCancelado, FNumeroFabricacaoECF, FVinculo, FCOOVinculo, FCCFVinculo))
};

// Fiscal printer counters sent by the client.
class TZuDadosECF {
public:
    JSON_PROPERTY(std::int32_t, ECFReducaoZ_Id)
    JSON_PROPERTY(rtl::TDateTime, DataEmissao)
    JSON_PROPERTY(rtl::TDateTime, HoraEmissao)
    JSON_PROPERTY(rtl::TDateTime, DataMovimento)
    JSON_PROPERTY(double, VendaBrutaDiaria)
    JSON_PROPERTY(double, TotalizadorParcial)
    JSON_PROPERTY(double, ValorAcumulado)
    JSON_PROPERTY(std::int32_t, ParametrosECF_ISSQN)
    JSON_PROPERTY_FIELD(std::string, NumeroFabricacaoECF, FNumeroFabricacao)
    JSON_PROPERTY(std::string, CBP)
    JSON_PROPERTY(std::string, CRZ)
    JSON_PROPERTY(std::string, COO)
    JSON_PROPERTY(std::string, COOVinculado)
    JSON_PROPERTY(std::string, CCF)
    JSON_PROPERTY(std::string, COOCancelado)
    JSON_PROPERTY(std::string, CCFCancelado)
    JSON_PROPERTY(std::string, CRO)
    JSON_PROPERTY_FIELD(std::string, MFDAdicional, FMFAdicional)
    JSON_PROPERTY(std::string, Aliquota)
    JSON_PROPERTY(std::string, NumeroOrdemUsuario)
    JSON_PROPERTY(std::string, GRG)
    JSON_PROPERTY(std::string, GNF)
    JSON_PROPERTY(double, ValorCancelado)
    JSON_PROPERTY(bool, VendaCartao)
    JSON_PROPERTY(std::int32_t, NF)
    JSON_PROPERTY(bool, ModoEmRede)
    JSON_PROPERTY(std::int32_t, PDV)
    JSON_PROPERTY(std::int32_t, Passagem_Id)

private:
    std::int32_t FECFReducaoZ_Id{};
    // Issue date, issue time and movement date are independent values: setting one leaves the
    // other two at their defaults.
    rtl::TDateTime FDataEmissao{};
    rtl::TDateTime FHoraEmissao{};
    rtl::TDateTime FDataMovimento{};
    double FVendaBrutaDiaria{};
    double FTotalizadorParcial{};
    double FValorAcumulado{};
    std::int32_t FParametrosECF_ISSQN{};
    // Its property is called NumeroFabricacaoECF, one of two exceptions to the F-plus-name pattern
    // in this class.
    std::string FNumeroFabricacao;
    std::string FCBP;
    std::string FCRZ;
    std::string FCOO;
    std::string FCOOVinculado;
    std::string FCCF;
    std::string FCOOCancelado;
    std::string FCCFCancelado;
    std::string FCRO;
    // The second exception: the property MFDAdicional, with a D, stores its value in this field,
    // spelled without it.
    std::string FMFAdicional;
    std::string FAliquota;
    std::string FNumeroOrdemUsuario;
    std::string FGRG;
    std::string FGNF;
    double FValorCancelado{};
    bool FVendaCartao{};
    std::int32_t FNF{};
    bool FModoEmRede{};
    std::int32_t FPDV{};
    std::int32_t FPassagem_Id{};

    // The entry order follows the field declarations, which makes it easy to check that none of
    // them was left out.
    JSON_TRANSFER_CLASS(TZuDadosECF, "uTipo", (),
        (),
        (),
        (FECFReducaoZ_Id, FDataEmissao, FHoraEmissao, FDataMovimento, FVendaBrutaDiaria, FTotalizadorParcial,
         FValorAcumulado, FParametrosECF_ISSQN, FNumeroFabricacao, FCBP, FCRZ, FCOO, FCOOVinculado, FCCF,
         FCOOCancelado, FCCFCancelado, FCRO, FMFAdicional, FAliquota, FNumeroOrdemUsuario, FGRG, FGNF,
         FValorCancelado, FVendaCartao, FNF, FModoEmRede, FPDV, FPassagem_Id))
};
