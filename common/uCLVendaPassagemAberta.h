/*
 * Carries one sale as flat data: each private F field has a property of the same name without the
 * F, and the transfer macro hands the fields to the marshaller. Nothing here calculates or checks
 * a value, so the totals agree with their parts only if the code that fills them keeps it so. A
 * new field needs three matching entries: the property, the storage and its name in the macro's
 * list.
 */
#pragma once
// Transfer class of the unit uCLVendaPassagemAberta: an open-date ticket sale as the point of sale
// types it, which the sales module completes (stops, direction, operating company, RMD type, the
// round trip in the same sale, fare, discounts, taxes and totals) and hands back.
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <string>

// A new object holds empty texts, zero numbers and false flags, so an amount or id of 0 cannot be
// told from one that was never set.
class TVendaPassagemAberta_v3 {
public:
    // The trip as typed; the resource check moves the ends and the direction is recomputed.
    JSON_PROPERTY(std::string, Linha_Codigo)
    JSON_PROPERTY(std::string, Sentido)
    JSON_PROPERTY(std::string, Origem_Codigo)
    JSON_PROPERTY(std::string, Destino_Codigo)
    JSON_PROPERTY(std::string, Embarque_Codigo)
    JSON_PROPERTY(std::string, Desembarque_Codigo)
    JSON_PROPERTY(std::string, Categoria_Codigo)
    JSON_PROPERTY(std::string, Agencia_Codigo)
    JSON_PROPERTY(std::string, Funcionario_CodigoSAT)
    JSON_PROPERTY(rtl::TDateTime, DataHoraViagem)
    JSON_PROPERTY(rtl::TDateTime, DataVenda)
    JSON_PROPERTY(rtl::TDateTime, DataSaida)
    JSON_PROPERTY(rtl::TDateTime, HoraSaida)
    JSON_PROPERTY(std::int32_t, Venda_Id)
    JSON_PROPERTY(std::int32_t, Usuario_Id)
    JSON_PROPERTY(std::int32_t, Bilhete_Numero)
    // The return leg of an outward ticket of the same sale.
    JSON_PROPERTY(bool, VendaCasada)
    JSON_PROPERTY(std::int32_t, Passagem_Id_Ida_VendaCasada)
    // Completed from the line and the employee.
    JSON_PROPERTY(std::string, EmpresaViajou_Codigo)
    JSON_PROPERTY(std::string, EmpresaViajou_NomeUsual)
    JSON_PROPERTY(std::string, NumeroRmd)
    JSON_PROPERTY(std::string, TipoRmd_Descricao)
    // True: the fare, discounts, taxes and totals stay as sent.
    JSON_PROPERTY(bool, TemExcesso)
    JSON_PROPERTY(double, TarifaTela)
    JSON_PROPERTY(double, DescontoRecurso)
    JSON_PROPERTY(double, DescontoEfetivo)
    JSON_PROPERTY(double, DescontoAutorizado)
    JSON_PROPERTY(double, DescontoLimite)
    JSON_PROPERTY(double, Seguro)
    JSON_PROPERTY(double, Pedagio)
    JSON_PROPERTY(double, Balsa)
    JSON_PROPERTY(double, TaxaEmbarque)
    JSON_PROPERTY(double, ICMS)
    JSON_PROPERTY(double, Outros)
    JSON_PROPERTY(double, TarifaLiquida)
    JSON_PROPERTY(double, Total)
    JSON_PROPERTY(std::int32_t, Desconto_Id)
    JSON_PROPERTY(rtl::Currency, TarifaReal)
    JSON_PROPERTY(rtl::Currency, TarifaPromocional)
    JSON_PROPERTY(rtl::Currency, DescontoValor)
    JSON_PROPERTY(rtl::Currency, DescontoPercentagem)
    JSON_PROPERTY(rtl::Currency, DescontoBeneficio)
    JSON_PROPERTY(std::string, TarifaTipo)
    JSON_PROPERTY(std::string, DescontoMsgPassagem)
    JSON_PROPERTY(rtl::Currency, ValorTotalPago)

private:
    // The codes are texts, so leading zeros count: "007" and "7" are different codes.
    std::string FLinha_Codigo;
    std::string FSentido;
    std::string FOrigem_Codigo;
    std::string FDestino_Codigo;
    std::string FEmbarque_Codigo;
    std::string FDesembarque_Codigo;
    std::string FCategoria_Codigo;
    std::string FAgencia_Codigo;
    std::string FFuncionario_CodigoSAT;
    // The braces value-initialise the date-times; without them a plain numeric type would start
    // with an indeterminate value.
    rtl::TDateTime FDataHoraViagem{};
    rtl::TDateTime FDataVenda{};
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    std::int32_t FVenda_Id{};
    std::int32_t FUsuario_Id{};
    std::int32_t FBilhete_Numero{};
    // The flag and the outward ticket's id are stored separately and nothing here ties them
    // together; code that changes one must see to the other.
    bool FVendaCasada{};
    std::int32_t FPassagem_Id_Ida_VendaCasada{};
    std::string FEmpresaViajou_Codigo;
    std::string FEmpresaViajou_NomeUsual;
    std::string FNumeroRmd;
    std::string FTipoRmd_Descricao;
    bool FTemExcesso{};
    // Binary floating point: 0.1 + 0.2 gives 0.30000000000000004, so sums of these amounts need
    // rounding before they are compared for equality.
    double FTarifaTela{};
    double FDescontoRecurso{};
    double FDescontoEfetivo{};
    double FDescontoAutorizado{};
    double FDescontoLimite{};
    double FSeguro{};
    double FPedagio{};
    double FBalsa{};
    double FTaxaEmbarque{};
    double FICMS{};
    double FOutros{};
    double FTarifaLiquida{};
    double FTotal{};
    std::int32_t FDesconto_Id{};
    // Unlike the double amounts above, these use the currency type; arithmetic across the two
    // groups converts between them, so the place where rounding happens matters.
    rtl::Currency FTarifaReal{};
    rtl::Currency FTarifaPromocional{};
    rtl::Currency FDescontoValor{};
    rtl::Currency FDescontoPercentagem{};
    rtl::Currency FDescontoBeneficio{};
    std::string FTarifaTipo;
    std::string FDescontoMsgPassagem;
    rtl::Currency FValorTotalPago{};

    // The fields stand in the last list because they are private. All 45 are named here, which
    // leaves room for seven more before the limit of 52 described members a class.
    JSON_TRANSFER_CLASS(TVendaPassagemAberta_v3, "uCLVendaPassagemAberta", (),
        (),
        (),
        (FLinha_Codigo, FSentido, FOrigem_Codigo, FDestino_Codigo, FEmbarque_Codigo, FDesembarque_Codigo,
         FCategoria_Codigo, FAgencia_Codigo, FFuncionario_CodigoSAT, FDataHoraViagem, FDataVenda, FDataSaida,
         FHoraSaida, FVenda_Id, FUsuario_Id, FBilhete_Numero, FVendaCasada, FPassagem_Id_Ida_VendaCasada,
         FEmpresaViajou_Codigo, FEmpresaViajou_NomeUsual, FNumeroRmd, FTipoRmd_Descricao, FTemExcesso,
         FTarifaTela, FDescontoRecurso, FDescontoEfetivo, FDescontoAutorizado, FDescontoLimite, FSeguro, FPedagio,
         FBalsa, FTaxaEmbarque, FICMS, FOutros, FTarifaLiquida, FTotal, FDesconto_Id, FTarifaReal,
         FTarifaPromocional, FDescontoValor, FDescontoPercentagem, FDescontoBeneficio, FTarifaTipo,
         FDescontoMsgPassagem, FValorTotalPago))
};
