#pragma once
// TSMEvento: the look-up module that answers the point of sale's field events (an operator types a
// code and the client looks it up, validates it and gets the row, one value or a yes/no answer), and
// the small checks and values that the sales flow needs. Other modules and the service create it in
// process in the same session and call its methods directly.
//
// Conventions of every method:
//   - each call makes its own query on the calling session's read or write connection and frees it;
//   - every value from the caller is bound as a statement parameter, never pasted into the text;
//   - a scalar read that finds no row gives the method's no-row value (empty text, 0, false) or raises
//     its message; a packet look-up that finds none gives an empty packet, a validating one (a
//     method named …SetText with a message) raises the message;
//   - messages are raised through the framework's error routines and reach the client unchanged;
//   - a `Filtro` is read as a structured restriction (EventoFiltro.h), never run as text.
//
// The methods are grouped by family, one source file each: agencies (uSMEventoSeccionamento.cpp),
// localities and states (uSMEventoLocalidade.cpp), parameters (uSMEventoParametro.cpp). The
// families of lines, trips, vehicles, payments and taxes, of people and passes, and the e-mail outbox
// slot in beside them, each in its own file. The server class and its published methods are
// registered in uSMEventoRegistro.cpp.
#include "platform/db/Params.h"
#include "platform/rpc/Session.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>

namespace data {
class TDataSet;
}
namespace db {
class Query;
}

class TSMEvento : public rpc::TDSServerModule {
public:
    TSMEvento();
    ~TSMEvento() override;

    // Closes the module's own queries and client datasets (it owns none between calls).
    void DSServerModuleDestroy();

    // ---- Agencies ----------------------------------------------------------------------------
    std::int32_t Seccionamento_Id(const std::string& Codigo);
    std::string Seccionamento_Tipo(const std::string& Codigo);
    std::int32_t Seccionamento_BloqueioReservaPoltrona(const std::string& Codigo);
    std::string Seccionamento_UF(const std::string& Codigo);
    std::string SeccionamentoUF(const std::string& Codigo);
    std::int32_t Seccionamento_TimeZone(const std::string& Codigo);
    rtl::TDateTime Seccionamento_DataHora(const std::string& Codigo);
    std::int32_t Seccionamento_Fuso(const std::string& Codigo);
    rtl::Variant SeccionamentoSetText(const std::string& Text, const std::string& Filtro);
    bool SeccionamentoBloqueadoVendaGratuidade(const std::string& sCodigo);
    bool AgenciaBloqueadaVendaDinheiro(std::int32_t iSeccionamento_Id);
    bool AgenciaAtendeZuCARD(const std::string& sSeccionamento_Codigo);
    bool VerificarIntermediacaoAtiva(const std::string& Seccionamento_Codigo);
    std::string VerificarIntermediacaoTipoTrecho(const std::string& Seccionamento_Codigo);
    bool VerificarSeEmiteTaxaEmbarque(std::int32_t pSeccionamento_Id);
    std::int32_t VerificarSeccionamentoRegiao(std::int32_t Seccionamento_Id);
    std::string PessaEmpresaSeccionamentoEmitente(const std::string& sSeccionamento_Codigo);

    // ---- Localities, states and countries ------------------------------------------------------
    rtl::Variant LocalidadeSetText(const std::string& Text);
    rtl::Variant LocalidadeBairroSetText(const std::string& Text);
    rtl::Variant LocalidadeLogradouroSetText(const std::string& Text);
    rtl::Variant UFSetText(const std::string& Text, const std::string& Filtro);
    rtl::Variant UFPaisSetText(std::int32_t Pais_Id);
    rtl::Variant UF_ContingenciaManual();
    // Fills fields of the caller's client dataset from a state abbreviation (in process only: a
    // client dataset does not travel).
    void UFFiltroSetText(data::TDataSet& cds, const std::string& CampoId, const std::string& CampoSigla,
                         const std::string& CampoNome, const std::string& CampoPais, const std::string& Sigla,
                         const std::string& Filtro, const std::string& MsgNaoCad);

    // ---- Parameters and the agency restriction ---------------------------------------------------
    // The value of a Parametro row for an agency, as stored; in process, for the other modules.
    std::string Parametro(const std::string& Nome, const std::string& Seccionamento_Codigo);
    // The same for a client: parameters that hold credentials (host/uParametrosReservados.h) are
    // refused and never returned.
    std::string ParametroCliente(const std::string& Nome, const std::string& Seccionamento_Codigo);
    std::string FiltroSetor(const std::string& CampoSeccionamento_Id);

private:
    // A query on the calling session's read (false) or write (true) connection, opened with the text.
    std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
    // Parametro, and for a client (cliente) the refusal of a reserved parameter.
    std::string LerParametro(const std::string& Nome, const std::string& Seccionamento_Codigo, bool cliente);
};

// Registers the server class DSCEvento (module TSMEvento) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMEvento(rpc::TDSServer& server);
