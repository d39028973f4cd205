#pragma once
// TDFeHttpOpenSSL (unit ZuBlocoX.DFeHttpOpenSSL): one HTTP/1.1 exchange over libcurl with OpenSSL as its
// TLS layer, on a handle of its own per exchange. The request goes out as composed here: the content
// type, the user agent "Synapse OpenSSL Zu/1.0", the SOAPAction header with the action in double
// quotes (none for an empty action), the caller's headers, a Host header without the port. The
// facade's TimeOut bounds each step, not the exchange: the connection phase, then every wait to
// send or receive. Redirects are not followed.
//
// The company's key and certificate reach the TLS context as OpenSSL objects already parsed: no file,
// no password to libcurl. The server is always verified, peer and host name, against the system's
// store or the facade's ArquivoCA.
#include "fiscal/ZuBlocoX.DFeSSL.h"

#include <mutex>
#include <string>

namespace fiscal {

class TDFeHttpOpenSSL : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpOpenSSL(TDFeSSL& ADFeSSL);
    ~TDFeHttpOpenSSL() override;

    const char* ClassName() const override { return "TDFeHttpOpenSSL"; }

    void ConfigurarConexao() override;
    std::string LastErrorDesc() override;
    void Execute() override;
    // Fails the exchange in progress at once (from any thread): its socket is shut down.
    void Abortar() override;

private:
    struct Conexao;
    std::string FLastErrorMsg;
    std::string FErroSocket; // libcurl's description of the last failure
    std::mutex FMutexSocket;
    int FSocket = -1;        // the exchange's socket while it is open
    bool FAbortado = false;
    Conexao* FConexao = nullptr;

    friend struct AcessoSocket;
};

} // namespace fiscal
