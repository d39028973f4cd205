#pragma once
// A local stand-in for the state tax authority's BlocoX web service, over HTTPS with a required
// client certificate of the test CA. It records each request, says what is wrong with one (path and
// query, SOAPAction, client certificate, envelope, the zipped file inside), and answers from a
// script: success, a refusal, a late answer, a reply without the result element, the "ns2:" prefix,
// HTTP 500 with a SOAP fault.
#include "tests/fakes/FakeHttpsCliente.h"

#include <mutex>
#include <string>
#include <vector>

namespace fakes {

class FakeBlocoX {
public:
    enum class Roteiro { Sucesso, Recusa, Demora, SemResultado, PrefixoNs2, FalhaSoap };

    // What a successful or refused TransmitirArquivo answers.
    static constexpr const char* kReciboSucesso = "REC-0001-2026";
    static constexpr const char* kReciboRecusa = "REC-0002-2026";
    static constexpr const char* kNameSpace = "http://blocox.teste.invalid/wsDfeSiv/";

    explicit FakeBlocoX(const FakeHttpsCliente::Opcoes& opcoes);

    // "https://localhost:<port>": the host of both environments in the tests.
    std::string Host() const;
    void Responder(Roteiro roteiro, int atrasoMs = 0);
    std::vector<PedidoHttps> Pedidos() const { return http_.Pedidos(); }
    void Limpar() { http_.Limpar(); }

    // What is wrong with a request for the operation (empty when nothing): the path of its service
    // and "op=" query, the SOAPAction (namespace + operation), a client certificate, the envelope's
    // shape with the body element in that namespace. tempuri: the ASP.NET default namespace.
    static std::vector<std::string> Conferir(const PedidoHttps& pedido, const std::string& operacao, bool recepcao,
                                             bool tempuri, bool comConsulta = true);
    // The content of the body element of an envelope ("" when it has none).
    static std::string ConteudoDoCorpo(const std::string& envelope, const std::string& operacao);
    // The one entry of a base64-coded zip: its name and bytes; false with the reason in erro.
    static bool AbrirZipBase64(const std::string& base64, std::string& nome, std::string& conteudo,
                               std::string& erro);
    // True when the embedded X509 certificate of a signed text chains to the CA file.
    static bool CertificadoDaAssinaturaConfere(const std::string& xmlAssinado, const std::string& caPem,
                                               std::string& erro);

private:
    FakeHttpsCliente http_;
};

} // namespace fakes
