#pragma once
// Transfer classes of the unit uCLPassagem: a ticket record with its stops, agencies, operators and
// passenger, the parameters of a ticket confirmation and the identity of a seat for a lock check.
// Its passenger class is uCLPassagem::TPassageiro, apart from the larger TPassageiro of uTipo.
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Passagem.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

class TSeccionamentoClass;
class TRMD;
namespace uCLPassagem {
class TPassageiro;
}
class TFuncionarioClass;

enum TConfirmarTipo { ctConfirmacao, ctVenda };
BOOST_DESCRIBE_ENUM(TConfirmarTipo, ctConfirmacao, ctVenda)

// A ticket record with its stops, agencies, operators and passenger, as the post-sale operations pass it.
class TPassagem {
public:
    TPassagem();

    bool PodeSobreporReserva{};

    JSON_PROPERTY(std::int32_t, Operacao)
    JSON_PROPERTY(std::int32_t, Passagem_Id)
    JSON_PROPERTY(std::string, Codigo)
    JSON_PROPERTY(std::string, Modelo)
    JSON_PROPERTY(std::string, Serie)
    JSON_PROPERTY(std::string, Numero)
    JSON_PROPERTY(std::string, Tipo)
    JSON_PROPERTY(std::string, Situacao)
    JSON_PROPERTY(std::string, Poltrona)
    JSON_PROPERTY(rtl::Currency, Tarifa)
    JSON_PROPERTY(rtl::Currency, Seguro)
    JSON_PROPERTY(rtl::Currency, Pedagio)
    JSON_PROPERTY(rtl::Currency, TaxaEmbarque)
    JSON_PROPERTY(rtl::Currency, Balsa)
    JSON_PROPERTY(rtl::Currency, ExcessoBagagem)
    JSON_PROPERTY(rtl::Currency, Desconto)
    JSON_PROPERTY(rtl::Currency, Acrescimo)
    JSON_PROPERTY(std::shared_ptr<TSeccionamentoClass>, Origem)
    JSON_PROPERTY(std::shared_ptr<TSeccionamentoClass>, Destino)
    JSON_PROPERTY(std::shared_ptr<TSeccionamentoClass>, Embarque)
    JSON_PROPERTY(std::shared_ptr<TSeccionamentoClass>, Desembarque)
    JSON_PROPERTY(rtl::TDateTime, Venda_Data)
    JSON_PROPERTY(rtl::TDateTime, Venda_Hora)
    JSON_PROPERTY(std::string, Venda_Linha)
    JSON_PROPERTY(rtl::TDateTime, Venda_DataDigitacao)
    JSON_PROPERTY(rtl::TDateTime, Venda_DataCaixa)
    JSON_PROPERTY(rtl::TDateTime, Viagem_DataSaida)
    JSON_PROPERTY(rtl::TDateTime, Viagem_HoraSaida)
    JSON_PROPERTY(rtl::TDateTime, Viagem_DataPartida)
    JSON_PROPERTY(rtl::TDateTime, Viagem_HoraPartida)
    // "1" when the stored direction is "Ida" (case ignored), else "2".
    std::string Viagem_Sentido() const;
    void SetViagem_Sentido(std::string value) { FViagem_Sentido = std::move(value); }
    JSON_PROPERTY(std::string, Viagem_Linha)
    JSON_PROPERTY(std::string, Viagem_LinhaTipo)
    JSON_PROPERTY(std::string, Viagem_Empresa)
    JSON_PROPERTY(std::string, Viagem_Categoria)
    JSON_PROPERTY(std::string, Viagem_Motivo)
    JSON_PROPERTY(std::string, Requisicao)
    JSON_PROPERTY(std::shared_ptr<TRMD>, RMD)
    JSON_PROPERTY(std::shared_ptr<uCLPassagem::TPassageiro>, Passageiro)
    JSON_PROPERTY(std::shared_ptr<TSeccionamentoClass>, Agencia_Emitiu)
    JSON_PROPERTY(std::shared_ptr<TSeccionamentoClass>, Agencia_Marcou)
    JSON_PROPERTY(std::shared_ptr<TFuncionarioClass>, Operador_Emitiu)
    JSON_PROPERTY(std::shared_ptr<TFuncionarioClass>, Operador_Confirmou)
    JSON_PROPERTY(std::shared_ptr<TFuncionarioClass>, Operador_Digitou)
    JSON_PROPERTY(std::shared_ptr<TFuncionarioClass>, Operador_Reservou)
    JSON_PROPERTY(std::string, ALP_Numero)
    JSON_PROPERTY(std::string, Classificacao)
    // "00" when the stored text is empty or blank, else the stored text.
    std::string TipoSI() const;
    void SetTipoSI(std::string value) { FTipoSI = std::move(value); }

private:
    std::int32_t FOperacao{};
    std::int32_t FPassagem_Id{};
    std::string FCodigo;
    std::string FModelo;
    std::string FSerie;
    std::string FNumero;
    std::string FTipo;
    std::string FSituacao;
    std::string FPoltrona;
    rtl::Currency FTarifa{};
    rtl::Currency FSeguro{};
    rtl::Currency FPedagio{};
    rtl::Currency FTaxaEmbarque{};
    rtl::Currency FBalsa{};
    rtl::Currency FExcessoBagagem{};
    rtl::Currency FDesconto{};
    rtl::Currency FAcrescimo{};
    std::shared_ptr<TSeccionamentoClass> FOrigem;
    std::shared_ptr<TSeccionamentoClass> FDestino;
    std::shared_ptr<TSeccionamentoClass> FEmbarque;
    std::shared_ptr<TSeccionamentoClass> FDesembarque;
    rtl::TDateTime FVenda_Data{};
    rtl::TDateTime FVenda_Hora{};
    std::string FVenda_Linha;
    rtl::TDateTime FVenda_DataDigitacao{};
    rtl::TDateTime FVenda_DataCaixa{};
    rtl::TDateTime FViagem_DataSaida{};
    rtl::TDateTime FViagem_HoraSaida{};
    rtl::TDateTime FViagem_DataPartida{};
    rtl::TDateTime FViagem_HoraPartida{};
    std::string FViagem_Sentido;
    std::string FViagem_Linha;
    std::string FViagem_LinhaTipo;
    std::string FViagem_Empresa;
    std::string FViagem_Categoria;
    std::string FViagem_Motivo;
    std::string FRequisicao;
    std::shared_ptr<TRMD> FRMD;
    std::shared_ptr<uCLPassagem::TPassageiro> FPassageiro;
    std::shared_ptr<TSeccionamentoClass> FAgencia_Emitiu;
    std::shared_ptr<TSeccionamentoClass> FAgencia_Marcou;
    std::shared_ptr<TFuncionarioClass> FOperador_Emitiu;
    std::shared_ptr<TFuncionarioClass> FOperador_Confirmou;
    std::shared_ptr<TFuncionarioClass> FOperador_Digitou;
    std::shared_ptr<TFuncionarioClass> FOperador_Reservou;
    std::string FALP_Numero;
    std::string FClassificacao;
    std::string FTipoSI;

    JSON_TRANSFER_CLASS(TPassagem, "uCLPassagem", (),
        (PodeSobreporReserva),
        (),
        (FOperacao, FPassagem_Id, FCodigo, FModelo, FSerie, FNumero, FTipo, FSituacao, FPoltrona, FTarifa,
         FSeguro, FPedagio, FTaxaEmbarque, FBalsa, FExcessoBagagem, FDesconto, FAcrescimo, FOrigem, FDestino,
         FEmbarque, FDesembarque, FVenda_Data, FVenda_Hora, FVenda_Linha, FVenda_DataDigitacao,
         FVenda_DataCaixa, FViagem_DataSaida, FViagem_HoraSaida, FViagem_DataPartida, FViagem_HoraPartida,
         FViagem_Sentido, FViagem_Linha, FViagem_LinhaTipo, FViagem_Empresa, FViagem_Categoria, FViagem_Motivo,
         FRequisicao, FRMD, FPassageiro, FAgencia_Emitiu, FAgencia_Marcou, FOperador_Emitiu,
         FOperador_Confirmou, FOperador_Digitou, FOperador_Reservou, FALP_Numero, FClassificacao, FTipoSI))
};

// Parameters of a ticket confirmation of the sales modules.
class TConfirmacaoParam {
public:
    TConfirmacaoParam();

    rtl::Variant Passagem;
    std::string Agencia_Codigo;
    std::string Agente_CodigoSAT;
    std::string TipoRMD_Codigo;
    std::string NumeroRMD;
    std::string TipoLinha;
    bool MarcarTarifaMaior{};
    bool TipoBilheteJovem{};
    bool TipoBilheteMilitar{};
    bool TipoBilheteIdosoParcial{};
    bool TipoBilheteIdoso{};
    bool TipoBilheteCortesia{};
    bool TipoBilheteGratuito{};
    bool TipoBilheteMelhorIdade{};
    bool TipoBilheteEstudanteParcial{};
    bool TipoBilheteAcaoPromocional{};
    bool TipoVoucherConfigurado{};
    std::int32_t AcaoPromocional_VendaBilhete_Id{};
    bool PodeSobreporReserva{};
    rtl::TDateTime DataViagem{};
    rtl::TDateTime DataVenda{};
    std::int32_t Funcionario_Id{};
    std::int32_t Venda_Id{};
    std::int32_t Usuario_Id{};
    std::int32_t Motivo_Codigo{};
    std::shared_ptr<TImpressoPersistent> Impresso;
    std::shared_ptr<TImpressoPersistent> ImpressoClone;
    bool VinculoECF_Aberto{};
    TConfirmarTipo TipoConfirmacao{};
    TTipoAtendimento TipoAtendimento{};
    std::shared_ptr<TSessao> Sessao;
    bool PassagemVinculada_Gravar{};
    bool PodeMarcarHorarioBloqueado{};
    std::string TrocaTitularidade_Usuario;

    JSON_TRANSFER_CLASS(TConfirmacaoParam, "uCLPassagem", (),
        (Passagem, Agencia_Codigo, Agente_CodigoSAT, TipoRMD_Codigo, NumeroRMD, TipoLinha, MarcarTarifaMaior,
         TipoBilheteJovem, TipoBilheteMilitar, TipoBilheteIdosoParcial, TipoBilheteIdoso, TipoBilheteCortesia,
         TipoBilheteGratuito, TipoBilheteMelhorIdade, TipoBilheteEstudanteParcial, TipoBilheteAcaoPromocional,
         TipoVoucherConfigurado, AcaoPromocional_VendaBilhete_Id, PodeSobreporReserva, DataViagem, DataVenda,
         Funcionario_Id, Venda_Id, Usuario_Id, Motivo_Codigo, Impresso, ImpressoClone, VinculoECF_Aberto,
         TipoConfirmacao, TipoAtendimento, Sessao, PassagemVinculada_Gravar, PodeMarcarHorarioBloqueado,
         TrocaTitularidade_Usuario),
        (),
        ())
};

// Identity of a seat for a seat-lock check.
class TPoltrona {
public:
    std::string FAgencia;
    std::string FAgente;
    std::string FLinha;
    rtl::TDateTime FDataSaida{};
    rtl::TDateTime FHoraSaida{};
    std::string FSentido;
    std::string FEmbarque;
    std::string FDesembarque;
    std::int32_t FPoltrona{};
    bool FPodeSobreporReserva{};
    std::int32_t FPassagem_Id{};

    JSON_TRANSFER_CLASS(TPoltrona, "uCLPassagem", (),
        (FAgencia, FAgente, FLinha, FDataSaida, FHoraSaida, FSentido, FEmbarque, FDesembarque, FPoltrona,
         FPodeSobreporReserva, FPassagem_Id),
        (),
        ())
};

// Agency code and name inside TPassagem.
class TSeccionamentoClass {
public:
    JSON_PROPERTY(std::string, Codigo)
    JSON_PROPERTY(std::string, Nome)

private:
    std::string FCodigo;
    std::string FNome;

    JSON_TRANSFER_CLASS(TSeccionamentoClass, "uCLPassagem", (),
        (),
        (),
        (FCodigo, FNome))
};

// Employee inside TPassagem.
class TFuncionarioClass {
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Codigo)
    JSON_PROPERTY(std::string, CodigoSAT)
    JSON_PROPERTY(std::string, Nome)
    JSON_PROPERTY(std::string, NomeUsual)
    JSON_PROPERTY(std::string, TipoRMD)

private:
    std::int32_t FId{};
    std::string FCodigo;
    std::string FCodigoSAT;
    std::string FNome;
    std::string FNomeUsual;
    std::string FTipoRMD;

    JSON_TRANSFER_CLASS(TFuncionarioClass, "uCLPassagem", (),
        (),
        (),
        (FId, FCodigo, FCodigoSAT, FNome, FNomeUsual, FTipoRMD))
};

// RMD form identity inside TPassagem.
class TRMD {
public:
    JSON_PROPERTY(std::string, Tipo)
    JSON_PROPERTY(std::string, Modelo)
    JSON_PROPERTY(std::string, Serie)
    JSON_PROPERTY(std::string, Numero)

private:
    std::string FTipo;
    std::string FModelo;
    std::string FSerie;
    std::string FNumero;

    JSON_TRANSFER_CLASS(TRMD, "uCLPassagem", (),
        (),
        (),
        (FTipo, FModelo, FSerie, FNumero))
};

namespace uCLPassagem {

// Passenger inside TPassagem (uTipo has a larger class of this name).
class TPassageiro {
public:
    JSON_PROPERTY(std::string, Nome)
    JSON_PROPERTY(std::string, NumDoc)
    JSON_PROPERTY(std::string, OrgExp)
    JSON_PROPERTY(std::string, Telefone)

private:
    std::string FNome;
    std::string FNumDoc;
    std::string FOrgExp;
    std::string FTelefone;

    JSON_TRANSFER_CLASS(TPassageiro, "uCLPassagem", (),
        (),
        (),
        (FNome, FNumDoc, FOrgExp, FTelefone))
};

} // namespace uCLPassagem
