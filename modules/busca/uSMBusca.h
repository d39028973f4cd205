#pragma once
// TSMBusca: the latest change-history entry of a natural person found by CPF, and the query provider
// DSPBusca, whose SQL text the client sends as the owner data of its fetch. Only the point of sale
// calls it.
//
// The provider runs what a client wrote, so it runs it fenced (uSMBuscaProvider.cpp):
//   - the text passes busca::VerificarConsultaLivre (ConsultaLivre.h): one SELECT, no INTO, no locking
//     clause, no executable comment; anything else is refused before a connection is opened;
//   - it runs on a connection of its own, opened for the request under the database account of the INI
//     settings UsuarioBusca/SenhaBusca (granted SELECT only, without the users' passwords and the
//     parameter table: scripts/db), never under the server's read or write account; the connection is
//     counted under MaxConexoesBanco and closed as soon as the rows are fetched;
//   - the session is read only with a statement time cap (TempoLimiteBusca seconds), and the statement
//     runs in one transaction that is committed when the rows are in.
// A refusal, a database error (a denied table or column, the cap reached) fails the fetch with its
// message unchanged.
//
// Families, one source file each: the provider (uSMBuscaProvider.cpp) and the person history
// (uSMBuscaHistorico.cpp). The server class and its published methods are in uSMBuscaRegistro.cpp.
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/Variant.h"

#include <memory>
#include <string>
#include <string_view>

namespace db {
class Connection;
}
namespace rpc {
class TDSServer;
}

class TSMBusca : public rpc::TDSServerModule {
public:
    static constexpr std::string_view ClassName = "TSMBusca";

    TSMBusca();
    ~TSMBusca() override;

    // Create event: registers DSPBusca on QBusca. QBusca gets its connection per request.
    void DSServerModuleCreate();
    // Destroy event: closes the module's query and the provider's connection.
    void DSServerModuleDestroy();

    // The provider and its query; DSPBuscaBeforeGetRecords is its before-get-records event.
    db::Query QBusca;
    db::TDataSetProvider DSPBusca;
    // Checks the text in OwnerData, opens it on the provider's own connection and leaves QBusca open
    // with its rows for the provider to pack.
    void DSPBuscaBeforeGetRecords(rtl::Variant& OwnerData);

    // ---- Person history ---------------------------------------------------------------------------
    // The later of the latest "Pessoa" and the latest "PessoaFisica" history entries of the natural
    // person with that CPF (a tie gives the "Pessoa" entry): Usuario (the user's name), DataOperacao,
    // HoraOperacao, Operacao. An empty packet when the person or its history does not exist.
    rtl::Variant ConsultarHistoricoPessoa(const std::string& CPF_CNPJ);

protected:
    // Every provider call starts with no statement left on QBusca and no connection open.
    void BeforeProviderCall(db::TDataSetProvider& provider) override;

private:
    void AbrirConexaoBusca();
    void FecharConexaoBusca();

    std::unique_ptr<db::Connection> FConexaoBusca;
    bool FReservada = false; // FConexaoBusca counted under the connection cap
};

// Registers the server class DSCBusca (module TSMBusca) and its published methods.
void RegistrarSMBusca(rpc::TDSServer& server);
