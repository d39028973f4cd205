#pragma once
// The enumerations of the unit uTipo, the session data (TSessao) that requests of every family
// carry, and the forward declarations of nested classes defined further on.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "platform/json/Transfer.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TPasseLivre;
class TImpressoPersistent;
class TTipoBilhete;
class TTarifaDescontoAutorizado;
class TDescontoBusca;
class TDesctoProgressivo;
class TDesctoProgressivo_v2;
class TVendaPagamentoItem;
class TAcertoTEF;
class TPessoaEndereco;
class TPessoaJovem;
class TPessoaIdoso;
class TPessoaEstudante;
class TPessoaReceitaFederalSituation;

enum TTipoTarifa { tpNormal, tpParcial };
BOOST_DESCRIBE_ENUM(TTipoTarifa, tpNormal, tpParcial)

enum TTipoGratuidade {
    tgJovem,
    tgIdoso,
    tgPasseLivre,
    tgPasseAuditor,
    tgPasseDeficiente,
    tgCrianca,
    tgMilitar,
    tgCortesia
};
BOOST_DESCRIBE_ENUM(TTipoGratuidade,
    tgJovem, tgIdoso, tgPasseLivre, tgPasseAuditor, tgPasseDeficiente, tgCrianca, tgMilitar, tgCortesia)

enum TTipoConfirmarTipo { tpConfirmacao, tpVenda };
BOOST_DESCRIBE_ENUM(TTipoConfirmarTipo, tpConfirmacao, tpVenda)

enum TTipoAtendimento {
    ctNormal,
    ctRequisitada,
    ctIdosoGratuito,
    ctIdosoParcial,
    ctClienteDesconto,
    ctPasseLivre,
    ctPasseAuditor,
    ctPasseDeficiente,
    ctPasseCrianca,
    ctIdoso,
    ctAlp,
    ctTelevenda,
    ctWeb,
    ctSubistituicao,
    ctExcesso,
    ctContingencia,
    ctJovem,
    ctMilitar,
    ctCortesia,
    ctEstudanteParcial,
    ctViagemDeTurismo,
    ctAcaoPromocional,
    ctRemessa,
    ctPasseDeficienteParcial
};
BOOST_DESCRIBE_ENUM(TTipoAtendimento,
    ctNormal, ctRequisitada, ctIdosoGratuito, ctIdosoParcial, ctClienteDesconto, ctPasseLivre, ctPasseAuditor,
    ctPasseDeficiente, ctPasseCrianca, ctIdoso, ctAlp, ctTelevenda, ctWeb, ctSubistituicao, ctExcesso,
    ctContingencia, ctJovem, ctMilitar, ctCortesia, ctEstudanteParcial, ctViagemDeTurismo, ctAcaoPromocional,
    ctRemessa, ctPasseDeficienteParcial)

enum TTipoPagamento { tpDinheiro, tpDebito, tpCredito, tpPIX, tpCarteiraDigital, tpCheque, tpPOS };
BOOST_DESCRIBE_ENUM(TTipoPagamento, tpDinheiro, tpDebito, tpCredito, tpPIX, tpCarteiraDigital, tpCheque, tpPOS)

enum TTipoPagamentoOperacao { tpOpCredito, tpOpDebito };
BOOST_DESCRIBE_ENUM(TTipoPagamentoOperacao, tpOpCredito, tpOpDebito)

enum TTipoModulo { mdEncomenda, mdVenda, mdAlp, mdMenu, mdTelevenda, mdRequisitada, mdCancelamento };
BOOST_DESCRIBE_ENUM(TTipoModulo, mdEncomenda, mdVenda, mdAlp, mdMenu, mdTelevenda, mdRequisitada, mdCancelamento)

enum TTipoAcertoTEF { acDinheiro, acCartao, acCheque, acTodos, acPOS, acPIX };
BOOST_DESCRIBE_ENUM(TTipoAcertoTEF, acDinheiro, acCartao, acCheque, acTodos, acPOS, acPIX)

// The session data that the point of sale sends inside many requests, as the login returned it.
class TSessao {
public:
    std::int32_t Usuario_Id{};
    std::string Usuario_Login;
    std::string Usuario_Nome;
    std::string Usuario_Email;
    std::int32_t Seccionamento_Id{};
    std::string Seccionamento_Codigo;
    std::string Seccionamento_Nome;
    std::string Seccionamento_UF;
    std::int32_t Seccionamento_eRodoviaria{};
    std::int32_t Perfil_Id{};
    std::string Perfil_Nome;
    std::int32_t Funcionario_Id{};
    std::string Funcionario_Codigo;
    std::string Funcionario_CodigoSAT;
    std::string Funcionario_Nome;
    std::string Funcionario_NomeUsual;
    std::string Funcionario_TipoRMD;
    std::int32_t Terminal_Id{};
    std::string Terminal_Nome;
    std::string Terminal_MAC;
    bool PodeSobrepor{};

    JSON_TRANSFER_CLASS(TSessao, "uTipo", (),
        (Usuario_Id, Usuario_Login, Usuario_Nome, Usuario_Email, Seccionamento_Id, Seccionamento_Codigo,
         Seccionamento_Nome, Seccionamento_UF, Seccionamento_eRodoviaria, Perfil_Id, Perfil_Nome,
         Funcionario_Id, Funcionario_Codigo, Funcionario_CodigoSAT, Funcionario_Nome, Funcionario_NomeUsual,
         Funcionario_TipoRMD, Terminal_Id, Terminal_Nome, Terminal_MAC, PodeSobrepor),
        (),
        ())
};
