#pragma once
// The call centre's telephone API: one operation, a form POST to <base>/crmlistcallsclient answered
// with {"arrayreturn": [...]} in JSON. The fake records every request and answers from what the test
// set: the calls of the extension (their "tag" holds what the caller typed), an HTTP error, a late
// answer or any answer of the test's own.
#include "tests/fakes/FakeHttp.h"

#include <map>
#include <string>
#include <vector>

namespace fakes {

class FakeCallCentre {
public:
    FakeCallCentre();

    // "http://127.0.0.1:<port>/api": the base the client passes in.
    std::string Base() const;
    int Porta() const { return http_.Porta(); }

    // Answers {"arrayreturn": [{"tag": t}, ...]}, one call per tag (an empty tag is a call without one).
    void Chamadas(const std::vector<std::string>& tags);
    // Answers exactly this.
    void Responder(RespostaHttp resposta);

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }
    // The form fields of a request, decoded.
    static std::map<std::string, std::string> Campos(const PedidoHttp& pedido);

private:
    FakeHttp http_;
};

} // namespace fakes
