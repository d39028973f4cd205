#pragma once
// A local stand-in for the maker's BPe service: every path under "/bpe.v2/" answered with one of the
// answer kinds the client must handle (authorised, refused in a 200, a 400 with a nested "erro", an
// empty 400, a 500, contingency, silence, a body that is not JSON, a JSON array, status 100/101/102,
// certificates and their key files), recording path, headers and body of each request.
//
// Given a database (GravarNoBanco), the emission and the events also write what the real service
// writes: an authorised ticket gets a key of its own, the protocol and the time in its VendaItemBPe
// (the request's "id") and the rows of BPe.ChaveAcesso, BPe.BPe and BPe.Transacao; a contingency
// answer the key and DataHoraContingencia; a refusal nothing; an event answer a BPe.Evento row of the
// request's key; a status query of a key answers 100 once the key is authorised, else 217 (not known).
// Without a database the answers are the fixed ones above.
#include "tests/fakes/FakeHttp.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

enum class RespostaBPe {
    Autorizada,        // 200, "emitido" true, status 100, a 44-digit key and a protocol
    RecusadaEm200,     // 200, "emitido" and "contingencia" false, status 539 and its motive
    Erro400Aninhado,   // 400, "erro" nested down to passagem.passageiro.numero_documento
    Erro400Vazio,      // 400 with an empty body
    Erro500,           // 500 with a body that is not JSON
    Contingencia,      // 200, "contingencia" true, a key without protocol
    NaoJson,           // 200, an HTML text
    ArrayJson,         // 200, a JSON array
    Status100,         // 200, "codigo_status" 100
    Status101,         // 200, "codigo_status" 101
    Status102,         // 200, "codigo_status" 102
    InteiroInvalido,   // 200, "codigo_status" "abc"
    EventoRegistrado,  // 200, a protocol
    ChaveInvalida,     // 200, "emitido" true with a key that is not 44 digits
    AutorizadaSemResposta, // issues as Autorizada (written to the database), then holds the answer back 60 s
};

// Where the fake writes as the service does (the tests' MariaDB).
struct BancoBPe {
    std::string Host = "127.0.0.1";
    int Porta = 3306;
    std::string Usuario, Senha;
    std::string Socket; // used instead of host and port when set
    int TipoAmbiente = 2;

    // The tests' database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD, _SOCKET); defined with the
    // test support (FakeBPeAmbiente.cpp), not in the fake's own library.
    static BancoBPe DoAmbiente();
};

class FakeBPe {
public:
    explicit FakeBPe(int porta = 0); // on 127.0.0.1, that port (0: a free one)

    // The base address (ends with "/bpe.v2/").
    std::string UrlBase() const;
    // A base address on a port where nothing listens.
    static std::string UrlPortaFechada();
    static const char* ChaveAutorizada(); // the 44-digit key of the authorised answer
    static const char* Protocolo();       // the protocol of the authorised answer and of events

    void Responder(RespostaBPe resposta);
    void ResponderCorpo(const std::string& corpo, int status = 200);
    // Holds every answer back so long.
    void Silenciar(int ms);
    // The certificate list (GET certificados) and each key file (GET certificados/<id>/private_key/download).
    struct Certificado {
        std::string Id;      // the "id" value as JSON text (a number, or a string for a hostile one)
        std::string Empresa; // the company code as sent
        std::string Chave;   // the key file's text
    };
    void Certificados(const std::vector<Certificado>& lista);
    // From now on the emission and the events write as the service does.
    void GravarNoBanco(const BancoBPe& banco);
    // The key an authorised (tipoEmissao 1) or contingency (2) emission of that sale item gets:
    // 44 digits, the emission type the 35th.
    static std::string ChaveDoItem(int vendaItemId, int tipoEmissao);

    // Told of every request with its answer, one at a time (before a delayed answer waits).
    void AoAtender(std::function<void(const PedidoHttp&, const RespostaHttp&)> observador);

    std::vector<PedidoHttp> Pedidos() const { return http_.Pedidos(); }
    void Limpar() { http_.Limpar(); }

private:
    RespostaHttp Atender(const PedidoHttp& pedido);
    RespostaHttp AtenderComBanco(const PedidoHttp& pedido);

    mutable std::mutex mutex_;
    RespostaBPe modo_ = RespostaBPe::Autorizada;
    bool comBanco_ = false;
    BancoBPe banco_;
    RespostaHttp resposta_;
    std::vector<Certificado> certificados_;
    std::function<void(const PedidoHttp&, const RespostaHttp&)> aoAtender_;
    FakeHttp http_; // last: its threads stop before the script above goes
};

} // namespace fakes
