#pragma once
// TSMMonitor: the module the monitoring program calls (it connects with the station name
// "Monitor-DataSnap" and is admitted without a client record). It tells whether the server lives, how
// long it has run, which databases it uses, how many session connections are open, which clients are
// connected with which versions, and whether the calling session's two connections answer.
//
// Conventions: the module has no fields and keeps nothing between calls. Process-wide state is read
// under its own guard and copied out before anything slower happens: the client list is copied under
// the client lock and the agency names are looked up after the lock is released, so a connecting
// client never waits on the database. The database descriptions carry no password.
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TConexaoBanco;
class TDadosVersaoDatasnap;

class TSMMonitor : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMMonitor";

    TSMMonitor();
    ~TSMMonitor() override;

    // True: the server answers.
    bool Ativo();
    // Time since the service object was created: "1 dia(s), 2 hora(s) e 5 minuto(s)".
    std::string RetornaTempoAtivo();
    // Server, schema, port and user of the INI's write (read) settings; never the password.
    std::shared_ptr<TConexaoBanco> RetornaBancoGravacao();
    std::shared_ptr<TConexaoBanco> RetornaBancoLeitura();
    // The server's own version as dotted text and the newest published point-of-sale release
    // (table Versao, read connection; "" when there is none).
    std::shared_ptr<TDadosVersaoDatasnap> RetornaDadosVersao();
    // Entries of the write (read) session-connection map.
    std::int32_t RetornaQtConexaoGravacao();
    std::int32_t RetornaQtConexaoLeitura();
    // Packet of the connected clients (Estacao, Versao, SeccionamentoCodigo, SeccionamentoNome, IP,
    // Sessao, VersaoSO, Terminal_Id), the agency name from table Seccionamento on the read connection.
    rtl::Variant RetornaUsuariosConectados();
    // Packet of the connected versions (Qtd, Versao), one row per version text in the order first seen.
    rtl::Variant RetornaVersoesConectadas();
    // True when "DO 0;" runs on the calling session's write connection and then on its read
    // connection; false on any error.
    bool TesteBancoDados();
};

// The up-time text between two moments: whole days, then the hours and minutes of the rest, without
// leading zeros.
std::string TextoTempoAtivo(rtl::TDateTime inicio, rtl::TDateTime agora);

// Registers the server class DSCMonitor (module TSMMonitor) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMMonitor(rpc::TDSServer& server);
