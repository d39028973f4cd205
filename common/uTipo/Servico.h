#pragma once
// Classes the service itself returns or queues: database connections, versions, connected clients,
// validity periods, RMD kinds and e-mails.
// One family of the unit uTipo (common/uTipo.h includes them all).
#include "common/uTipo/Comum.h"
#include "platform/rtl/StringBuilder.h"

// Database connection description returned by the monitor module.
class TConexaoBanco {
public:
    std::string Endereco;
    std::string Banco;
    std::int32_t Porta{};
    std::string Usuario;

    JSON_TRANSFER_CLASS(TConexaoBanco, "uTipo", (),
        (Endereco, Banco, Porta, Usuario),
        (),
        ())
};

// Server and client versions returned by the monitor module.
class TDadosVersaoDatasnap {
public:
    std::string VersaoServidor;
    std::string VersaoCliente;

    JSON_TRANSFER_CLASS(TDadosVersaoDatasnap, "uTipo", (),
        (VersaoServidor, VersaoCliente),
        (),
        ())
};

// A validity period.
class TVigencia {
public:
    std::int32_t Id{};
    rtl::TDateTime DataInicial{};
    rtl::TDateTime HoraInicial{};
    std::string ObsInicial;
    rtl::TDateTime DataFinal{};
    rtl::TDateTime HoraFinal{};
    std::string ObsFinal;

    JSON_TRANSFER_CLASS(TVigencia, "uTipo", (),
        (Id, DataInicial, HoraInicial, ObsInicial, DataFinal, HoraFinal, ObsFinal),
        (),
        ())
};

// A kind of RMD, code and description.
class TTipoRmd {
public:
    std::string Codigo;
    std::string Descricao;

    JSON_TRANSFER_CLASS(TTipoRmd, "uTipo", (),
        (Codigo, Descricao),
        (),
        ())
};

// An e-mail to queue in the outbox table; the caller appends the body to Mensagem, a text builder
// (in JSON the runtime's TStringBuilder object).
class TEnviarEmail {
public:
    std::string Remetente;
    std::string Destinatario;
    std::string Assunto;
    rtl::TStringBuilder Mensagem; // the body, built up line by line

    JSON_TRANSFER_CLASS(TEnviarEmail, "uTipo", (),
        (Remetente, Destinatario, Assunto, Mensagem),
        (),
        ())
};

// A connected point-of-sale client as the service lists it.
class TConexaoDataSnap {
public:
    JSON_PROPERTY(std::int32_t, TerminalId)
    JSON_PROPERTY(std::string, Sessao)
    JSON_PROPERTY(std::string, IP)
    JSON_PROPERTY(std::string, Estacao)
    JSON_PROPERTY(std::string, Versao)
    JSON_PROPERTY(std::string, SeccionamentoCodigo)
    JSON_PROPERTY(std::string, VersaoSO)

private:
    std::int32_t FTerminalId{};
    std::string FSessao;
    std::string FIP;
    std::string FEstacao;
    std::string FVersao;
    std::string FSeccionamentoCodigo;
    std::string FVersaoSO;

    JSON_TRANSFER_CLASS(TConexaoDataSnap, "uTipo", (),
        (),
        (),
        (FTerminalId, FSessao, FIP, FEstacao, FVersao, FSeccionamentoCodigo, FVersaoSO))
};
