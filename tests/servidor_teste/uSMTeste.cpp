/*
 * Answers remote calls with values a test can predict, or with a snapshot of what the service
 * object holds about its clients and sessions. RegistrarSMTeste publishes the methods on the
 * server under the class DSTeste, and calls then reach a TSMTeste instance. The methods here keep
 * nothing in the module; the state they read or change belongs to the global KorvaneServidor.
 */
#include "tests/servidor_teste/uSMTeste.h"

#include "common/ZuDialogs.h"
#include "host/uConexaoDataSnap.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/CallContext.h"
#include "platform/rpc/ServerClass.h"

#include <boost/json/array.hpp>

std::string TSMTeste::Eco(const std::string& Texto) { return Texto; }

std::string TSMTeste::Falhar(const std::string& Mensagem) { GerarErro(Mensagem); }

// Covers the three ways a value comes back: with Entrada "a" and Contador 4, the caller gets
// Contador 5, Saida "a!" and the result "ok:a".
std::string TSMTeste::Parametros(const std::string& Entrada, std::int32_t& Contador, rpc::Out<std::string>& Saida)
{
    ++Contador;
    Saida = Entrada + "!";
    return "ok:" + Entrada;
}

// The lists are gathered one after another, not under one common lock, so clients connecting
// meanwhile can show up in one list and not in another.
boost::json::object TSMTeste::Estado()
{
    namespace bj = boost::json;
    bj::object o;
    o["Sessao"] = rpc::CurrentSessionName();
    bj::array clientes;
    for (const TConexaoDataSnap& c : KorvaneServidor->ListaUsuarioCopia()) {
        clientes.push_back(bj::object{{"Estacao", c.Estacao},
                                      {"Sessao", c.Sessao},
                                      {"TerminalId", c.TerminalId},
                                      {"IP", c.IP},
                                      {"Versao", c.Versao},
                                      {"SeccionamentoCodigo", c.SeccionamentoCodigo},
                                      {"VersaoSO", c.VersaoSO}});
    }
    o["Clientes"] = std::move(clientes);
    bj::array conexoes;
    for (const std::string& t : KorvaneServidor->ConnectionsListTextos()) conexoes.push_back(bj::string(t));
    o["Conexoes"] = std::move(conexoes);
    bj::array sessoes;
    for (const std::string& s : KorvaneServidor->SessionIdListCopia()) sessoes.push_back(bj::string(s));
    o["Sessoes"] = std::move(sessoes);
    {
        // The counter is read directly from the field, hence the lock; the block releases it
        // before EnderecoServidor is called.
        std::lock_guard lock(KorvaneServidor->LockClientes());
        o["QtdAcesso"] = KorvaneServidor->FQtdAcesso;
    }
    o["Servidor"] = KorvaneServidor->EnderecoServidor();
    return o;
}

bool TSMTeste::RegistrarSessao(std::int32_t Seccionamento_Id, std::int32_t Usuario_Id, std::int32_t Terminal_Id)
{
    // The field definitions must be in place before CreateDataSet, and the row must be posted
    // before Data() is taken as the packet.
    data::TClientDataSet usuario;
    usuario.FieldDefs().Add("Seccionamento_Id", data::ftInteger);
    usuario.FieldDefs().Add("Usuario_Id", data::ftInteger);
    usuario.CreateDataSet();
    usuario.Append();
    usuario.FieldByName("Seccionamento_Id").SetAsInteger(Seccionamento_Id);
    usuario.FieldByName("Usuario_Id").SetAsInteger(Usuario_Id);
    usuario.Post();
    return KorvaneServidor->RegistrarSessaoDatasnap(rtl::Variant(usuario.Data()), Terminal_Id);
}

// The names in braces go with the C++ parameters by position, so a changed signature needs its
// list changed in step. They are also the names that Registro reports.
void RegistrarSMTeste(rpc::TDSServer& server)
{
    rpc::TDSServerClass::Create<TSMTeste>(server, "DSTeste", "TSMTeste")
        .Method("Eco", &TSMTeste::Eco, {"Texto"})
        .Method("Falhar", &TSMTeste::Falhar, {"Mensagem"})
        .Method("Parametros", &TSMTeste::Parametros, {"Entrada", "Contador", "Saida"})
        .Method("Estado", &TSMTeste::Estado, {})
        .Method("RegistrarSessao", &TSMTeste::RegistrarSessao, {"Seccionamento_Id", "Usuario_Id", "Terminal_Id"})
        .Method("Texto", &TSMTeste::Texto, {"Tamanho"})
        .Method("Dormir", &TSMTeste::Dormir, {"Milissegundos"})
        .Method("EventoEmProcesso", &TSMTeste::EventoEmProcesso, {"Seccionamento_Id"})
        .Method("Registro", &TSMTeste::Registro, {});
}
