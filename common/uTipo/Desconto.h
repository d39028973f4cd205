#pragma once
// Discounts, coupons, cash-back and loyalty rules.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/ZuDesconto.h"
#include "common/uTipo/Comum.h"

// A loyalty rule.
struct TFidelidade {
    std::int32_t Id{};
    std::string Descricao;
    std::string Tipo;
    rtl::Currency Valor{};
    bool VendaEmAberto{};
    bool VendaAntecipada{};
};
BOOST_DESCRIBE_STRUCT(TFidelidade, (),
    (Id, Descricao, Tipo, Valor, VendaEmAberto, VendaAntecipada))

// Request and result of a discount search.
class TDescontoBusca {
public:
    TDescontoBusca();

    std::string Tipos;
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    std::string Linha_Codigo;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string Horario_Sentido;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Agencia_Codigo;
    std::int32_t TipoVeiculo_Id{};
    std::int32_t Funcionario_Id{};
    std::int32_t Viagem_Id{};
    std::int32_t Poltrona{};
    rtl::Currency Tarifa{};
    std::shared_ptr<TZuDescontoBilhete> Bilhete;
    std::shared_ptr<TZuDescontoRegra> Efetivo;
    std::shared_ptr<TZuDescontoRegra> Limite;
    rtl::Currency Autorizado{};
    std::int32_t TipoVeiculo{};
    bool VendaCasada{};
    std::string TipoAproveitamento;
    bool ExclusivoConexao{};

    JSON_TRANSFER_CLASS(TDescontoBusca, "uTipo", (),
        (Tipos, DataVenda, DataViagem, Linha_Codigo, DataSaida, HoraSaida, Horario_Sentido, Origem_Codigo,
         Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Agencia_Codigo, TipoVeiculo_Id, Funcionario_Id,
         Viagem_Id, Poltrona, Tarifa, Bilhete, Efetivo, Limite, Autorizado, TipoVeiculo, VendaCasada,
         TipoAproveitamento, ExclusivoConexao),
        (),
        ())
};

// Effective discount of a fare.
class TDesctoEfetivo {
public:
    std::string TipoTarifa;
    rtl::Currency Percentagem{};
    rtl::Currency ValorTarifa{};
    rtl::Currency ValorLiquido{};
    rtl::Currency ValorCheio{};

    JSON_TRANSFER_CLASS(TDesctoEfetivo, "uTipo", (),
        (TipoTarifa, Percentagem, ValorTarifa, ValorLiquido, ValorCheio),
        (),
        ())
};

// Fare with progressive discount applied (first of a family of two).
class TDesctoProgressivo {
public:
    TDesctoProgressivo();

    rtl::Currency Tarifa{};
    rtl::Currency DescRecurso{};
    rtl::Currency DescEfetivo{};
    std::shared_ptr<TDesctoEfetivo> DesctoEfetivo;

    JSON_TRANSFER_CLASS(TDesctoProgressivo, "uTipo", (),
        (Tarifa, DescRecurso, DescEfetivo, DesctoEfetivo),
        (),
        ())
};

// Fare with progressive discount applied, with the real and promotional fares.
class TDesctoProgressivo_v2 {
public:
    TDesctoProgressivo_v2();

    rtl::Currency Tarifa{};
    rtl::Currency DescRecurso{};
    rtl::Currency DescEfetivo{};
    std::shared_ptr<TDesctoEfetivo> DesctoEfetivo;
    rtl::Currency TarifaReal{};
    rtl::Currency TarifaPromocional{};
    rtl::Currency DesctoEfetivoValor{};

    JSON_TRANSFER_CLASS(TDesctoProgressivo_v2, "uTipo", (),
        (Tarifa, DescRecurso, DescEfetivo, DesctoEfetivo, TarifaReal, TarifaPromocional, DesctoEfetivoValor),
        (),
        ())
};

// Discount coupon and its use.
class TCupomDesconto {
public:
    std::int32_t Id{};
    std::int32_t Emissor{};
    std::string Agencia_Emitente;
    std::int32_t Seccionamento_Id{};
    std::int32_t Pessoa_Id{};
    std::int32_t Usuario_Id{};
    std::string Agente_Emitente;
    std::int32_t Tipo{};
    std::int32_t Passagem_Id{};
    std::string Passageiro_CPF;
    std::string Passageiro_Nome;
    std::string CupomDesconto;
    std::int32_t Percentagem{};
    rtl::Currency DescontoMaximoPermitido{};
    std::string Observacao;
    rtl::TDateTime DataVigenciaInicial{};
    rtl::TDateTime DataVigenciaFinal{};
    rtl::TDateTime DataHoraRegistro{};
    bool SomenteUnicaCompra{};
    bool Confirmado{};

    JSON_TRANSFER_CLASS(TCupomDesconto, "uTipo", (),
        (Id, Emissor, Agencia_Emitente, Seccionamento_Id, Pessoa_Id, Usuario_Id, Agente_Emitente, Tipo,
         Passagem_Id, Passageiro_CPF, Passageiro_Nome, CupomDesconto, Percentagem, DescontoMaximoPermitido,
         Observacao, DataVigenciaInicial, DataVigenciaFinal, DataHoraRegistro, SomenteUnicaCompra, Confirmado),
        (),
        ())
};

// Cash-back rule found for a sale.
class TCashBack {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Descricao)
    JSON_PROPERTY(std::string, Emissor)
    JSON_PROPERTY(std::string, Tipo)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(rtl::Currency, Percentagem)
    JSON_PROPERTY(bool, AplicarSobreDescontos)
    JSON_PROPERTY(std::int32_t, Precedencia)

private:
    std::int32_t FId{};
    std::string FDescricao;
    std::string FEmissor;
    std::string FTipo;
    rtl::Currency FValor{};
    rtl::Currency FPercentagem{};
    bool FAplicarSobreDescontos{};
    std::int32_t FPrecedencia{};

    JSON_TRANSFER_CLASS(TCashBack, "uTipo", (),
        (),
        (),
        (FId, FDescricao, FEmissor, FTipo, FValor, FPercentagem, FAplicarSobreDescontos, FPrecedencia))
};

// Query of the cash-back rules of a leg (the class name lacks the second c).
class TConsCashBak {
public:
    rtl::TDateTime DataVenda{};
    rtl::TDateTime DataViagem{};
    std::string Linha_Codigo;
    rtl::TDateTime DataSaida{};
    rtl::TDateTime HoraSaida{};
    std::string Horario_Sentido;
    std::string Origem_Codigo;
    std::string Destino_Codigo;
    std::string Embarque_Codigo;
    std::string Desembarque_Codigo;
    std::string Agencia_Codigo;
    std::int32_t TipoVeiculo_Id{};
    std::string Categoria_Codigo;

    JSON_TRANSFER_CLASS(TConsCashBak, "uTipo", (),
        (DataVenda, DataViagem, Linha_Codigo, DataSaida, HoraSaida, Horario_Sentido, Origem_Codigo,
         Destino_Codigo, Embarque_Codigo, Desembarque_Codigo, Agencia_Codigo, TipoVeiculo_Id, Categoria_Codigo),
        (),
        ())
};

// Cash-back credit to record in a digital wallet.
class TGerarCashback {
public:
    std::int32_t CarteiraDigital_Id{};
    std::int32_t Usuario_Id{};
    std::int32_t Seccionamento_Id{};
    std::int32_t VendaPagamento_Id{};
    std::int32_t Cashback_Id{};
    std::int32_t Passagem_Id{};
    std::int32_t Referencia_Id{};
    std::string Tipo;
    rtl::Currency Valor{};
    std::string Utilizado;
    rtl::TDateTime DataOperacao{};
    rtl::TDateTime DataValidade{};
    rtl::Currency Percentual{};
    bool Ativo{};
    std::string Observacao;

    JSON_TRANSFER_CLASS(TGerarCashback, "uTipo", (),
        (CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, VendaPagamento_Id, Cashback_Id, Passagem_Id,
         Referencia_Id, Tipo, Valor, Utilizado, DataOperacao, DataValidade, Percentual, Ativo, Observacao),
        (),
        ())
};
