#pragma once
// TSMTeste: a server-method module of the test build of the server only. Its methods exercise the
// remote-method road (results, var and out parameters, errors) and show, from inside the process,
// what the service object keeps of its clients and sessions. Its provider dspPedido serves the test
// tables TesteProvPedido and TesteProvItem (made by the tests that use them) through the provider
// calls of every server module (uSMTesteProvedor.cpp).
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rpc/Session.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <string>

namespace rpc {
class TDSServer;
}

class TSMTeste : public rpc::TDSServerModule {
public:
    TSMTeste();
    std::string Eco(const std::string& Texto);
    // Raises an error with the message given.
    std::string Falhar(const std::string& Mensagem);
    // Counts Contador up, answers Saida = Entrada + "!" and "ok:" + Entrada.
    std::string Parametros(const std::string& Entrada, std::int32_t& Contador, rpc::Out<std::string>& Saida);
    // The calling session, the client records, ConnectionsList, SessionIdList, FQtdAcesso and this
    // instance's address.
    boost::json::object Estado();
    // RegistrarSessaoDatasnap of the calling session with a one-row user packet.
    bool RegistrarSessao(std::int32_t Seccionamento_Id, std::int32_t Usuario_Id, std::int32_t Terminal_Id);
    // A text of Tamanho letters (at most 16 MB).
    std::string Texto(std::int32_t Tamanho);
    // Sleeps Milissegundos (at most a minute) and answers it.
    std::int32_t Dormir(std::int32_t Milissegundos);
    // Flips the agency's cash-sale block in an uncommitted transaction on the session's write
    // connection, asks a TSMEvento created here in process whether the agency is blocked, and rolls
    // back: the flipped flag when the module ran on this session's connection.
    bool EventoEmProcesso(std::int32_t Seccionamento_Id);
    // The running server's registry: [{"ServerClass","ModuleClass","Methods":[{"Name",
    // "Params":[{"Name","Direction","Type"[,"ClassName"]}],"Result":{"Type"[,"ClassName"]}}]}]
    // (uSMTesteRegistro.cpp).
    boost::json::array Registro();

protected:
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    // Orders above :TotalMinimo with their items nested as QItens; an order of the client
    // "Recusado" is refused by the update rule ("Cliente recusado.").
    db::Query QPedido, QItens;
    db::TDataSetProvider dspPedido;
};

// Registers the server class DSTeste (module class TSMTeste).
void RegistrarSMTeste(rpc::TDSServer& server);
