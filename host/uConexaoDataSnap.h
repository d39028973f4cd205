#pragma once
// TConexaoDataSnap: one admitted point-of-sale client, as the connect event records it in the
// service's client list (TKorvaneServidor::FListaUsuario). It is a transfer class: the monitor
// hands the list out as JSON, keyed by these field names.
#include "platform/json/Transfer.h"

#include <cstdint>
#include <string>

class TConexaoDataSnap {
public:
    std::string Estacao;             // connection property DSEstacao: the client's station name
    std::string Sessao;              // the DataSnap session's name
    std::int32_t TerminalId{};       // connection property DSAuthenticationUser as a number
    std::string IP;                  // connection property DSIp
    std::string Versao;              // connection property DSVersao: the client program's version
    std::string SeccionamentoCodigo; // agency code of the terminal ("0" without a terminal)
    std::string VersaoSO;            // connection property DSVersaoSO: the client's operating system

    JSON_TRANSFER_CLASS(TConexaoDataSnap, "uConexaoDataSnap", (),
        (Estacao, Sessao, TerminalId, IP, Versao, SeccionamentoCodigo, VersaoSO),
        (),
        ())
};
