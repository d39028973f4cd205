#pragma once
// A local stand-in for the outside pricing service: GET suggested_price/ answered with a JSON array of
// category prices, an error status, a body that is not what the service sends, or silence. It records
// every request with its query parameters in the order they came and its headers.
#include "tests/fakes/FakeHttp.h"

#include <string>
#include <utility>
#include <vector>

namespace fakes {

class FakePrecificacao {
public:
    using Parametros = std::vector<std::pair<std::string, std::string>>; // decoded, in order

    FakePrecificacao();

    // The base address the setting PrecificacaoVedidIrirURL holds (ends with "/").
    std::string UrlBase() const;

    // Answers [{"categoria": name, "preco": text}, ...] (the prices as texts, as the service sends them).
    void ResponderPrecos(const Parametros& precos);
    // Answers the body as it is, with the status.
    void ResponderCorpo(const std::string& corpo, int status = 200);
    // Holds every answer back for so long (the client gives up first).
    void Silenciar(int ms);
    // Answers given from now on wait so long first (0: at once).
    void Atrasar(int ms) { atrasoMs_ = ms; }

    struct Pedido {
        std::string Metodo;
        std::string Caminho;
        Parametros Query;
        CabecalhosHttp Cabecalhos;
        std::string Valor(const std::string& nome) const; // the first query value of that name
    };
    std::vector<Pedido> Pedidos() const;

private:
    FakeHttp http_;
    int atrasoMs_ = 0;
};

} // namespace fakes
