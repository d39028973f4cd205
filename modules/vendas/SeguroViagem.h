#pragma once
// What the travel-insurance methods of TSMVendas share: the request settings of the three outside
// calls (the sales API's insurance token and QR-code link, the insurer's passenger registration), the
// sales API GET with its failure lines, the raw-traffic log of the registration, the operation
// identifier (version-7 UUID) and the HTTP client notices that the module's event handlers log.
#include "common/uRest.h"

#include <array>
#include <cstdint>
#include <string>

namespace db {
class Connection;
class EMySQLNativeException;
}

namespace seguro {

// Whether the insurance ticket has a policy (a cancelled one included), on the connection given.
bool TemApolice(std::int32_t Passagem_Id, db::Connection* conexao);
// A duplicate of the named unique key of the policy table.
bool Duplicado(const db::EMySQLNativeException& e, const char* chave);

// Log files, relative to the application folder.
inline const char* const kLogQRCode = "log/QRCode.txt";
inline const char* const kLogTrafego = "logs/vaiseguro_http.txt";

// Shared request settings: 60 s to connect and 60 s of silence at most (shortened in tests), TLS 1.2
// or later, JSON bodies as UTF-8.
TOpcoesRequisicaoRest Opcoes();
void DefinirTempos(long conexaoMs, long leituraMs);

// The sales API base: APIv4URLHomologacao when BPeTipoAmbiente is 2, else APIv4URL; a blank one
// raises the QR-code parameter message of its environment.
std::string BaseApiVendas();

// GET of the sales API base + caminho with the access key as the Authorization value, the query
// parameters in order. The text of the member `membro` of the JSON reply; "" when the reply is no
// object or lacks the member. A failed GET is not raised: its line goes to log/QRCode.txt and the
// result is "". The access key never reaches a log.
std::string ConsultarApiVendas(const std::string& caminho, const TArrayParamRequest& query, const std::string& membro);

// The line that a failed sales API request leaves in log/QRCode.txt.
std::string LinhaFalhaHttp(int status, const std::string& texto);   // "HTTP Error: %d %s"
std::string LinhaFalhaRequisicao(const ERequisicaoRest& e);          // time-out, socket or other

// The raw exchange of one request, as it passed the connection, with the Authorization value left
// out, appended to logs/vaiseguro_http.txt under the file's lock.
void LogTrafego(const std::string& metodo, const std::string& url, const TArrayParamRequest& cabecalhos,
                const std::string& contentType, const std::string& corpo, const net::TRESTResponse* resposta,
                const std::string& falha);

// RFC 9562 version-7 UUID in lower case 8-4-4-4-12: the millisecond count in the first 48 bits over
// the random bytes, version 7 and variant 10.
std::string GerarUUIDv7();
std::string GerarUUIDv7(std::uint64_t milissegundos, const std::array<std::uint8_t, 16>& aleatorio);

// A text value of a JSON member as the reply readers take it: a string as is, a number or boolean as
// its JSON text, null or missing as "".
std::string TextoMembro(const std::string& json, const std::string& membro);

// The notices an HTTP client of the module reports to its event handlers.
enum class TIdStatus { hsResolving, hsConnecting, hsConnected, hsDisconnecting, hsDisconnected, hsStatusText,
                       ftpTransfer, ftpReady, ftpAborted };
enum class TWorkMode { wmRead, wmWrite };

// What the handlers read of the client that reports: the parts of its request and its reply's status.
struct TClienteHttp {
    std::string RequestURL;
    std::string RequestMethod;
    std::string RequestDestination;
    std::string RequestHost;
    std::string RequestFrom;
    std::string ResponseText;
};

} // namespace seguro
