#pragma once
// A local HTTPS server that stands in for a fiscal web service: FakeHttp over TLS with a server
// certificate of the test CA, and (unless told otherwise) a client certificate of that CA required in
// the handshake. Each recorded request carries its HTTP version and the subject of the client's
// certificate; an answer can be late or cut in the middle of its body.
#include "tests/fakes/FakeHttp.h"

#include <string>

namespace fakes {

using PedidoHttps = PedidoHttp;

// A web-service answer: SOAP content by default.
struct RespostaHttps : RespostaHttp {
    RespostaHttps() { ContentType = "application/soap+xml; charset=utf-8"; }
};

class FakeHttpsCliente : public FakeHttp {
public:
    struct Opcoes {
        std::string CertificadoPem; // the server's certificate chain
        std::string ChavePem;
        std::string CaClientes;     // the CA that client certificates must chain to
        bool ExigirCertificadoCliente = true;
    };

    explicit FakeHttpsCliente(const Opcoes& opcoes)
        : FakeHttp(TlsHttp{opcoes.CertificadoPem, opcoes.ChavePem,
                           opcoes.ExigirCertificadoCliente ? opcoes.CaClientes : std::string()}) {}
};

} // namespace fakes
