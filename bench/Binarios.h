#pragma once
// Other builds' servers beside this build's in one run: `--binary 'LABEL PATH'` (repeatable) names a
// korvane-servidor of another tree (an older commit's, say) that a benchmark starts too and measures
// as a side of its own, so that before and after come from the same run on the same load.
// KORVANE_SERVIDOR_ANTIGO=PATH is still read, as one more binary labelled "older". Needs
// KORVANE_SERVIDOR_PATH (the benchmarks' own build of the server).
#include "tests/support/PdvClientes.h"

#include <cstdlib>
#include <memory>
#include <cstring>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

struct Binario {
    std::string rotulo;
    std::string caminho;
};

// "LABEL PATH": a label without '=' and one path.
inline Binario LerBinario(const std::string& texto)
{
    std::stringstream ss(texto);
    Binario b;
    std::string resto;
    ss >> b.rotulo >> b.caminho >> resto;
    if (b.rotulo.empty() || b.caminho.empty() || !resto.empty() || b.rotulo.find('=') != std::string::npos)
        throw std::invalid_argument("--binary needs a label and a path: " + texto);
    return b;
}

// The --binary arguments of a command line and KORVANE_SERVIDOR_ANTIGO; every other argument is
// left in `outros` for the benchmark's own options.
inline std::vector<Binario> LerBinarios(int argc, char** argv, std::vector<std::string>* outros = nullptr)
{
    std::vector<Binario> r;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--binary") == 0) {
            if (i + 1 >= argc) throw std::invalid_argument("--binary needs a label and a path");
            r.push_back(LerBinario(argv[++i]));
        } else if (std::strncmp(argv[i], "--binary=", 9) == 0) {
            r.push_back(LerBinario(argv[i] + 9));
        } else if (outros) {
            outros->push_back(argv[i]);
        }
    }
    if (const char* antigo = std::getenv("KORVANE_SERVIDOR_ANTIGO"); antigo && *antigo)
        r.push_back({"older", antigo});
    return r;
}

// A started korvane-servidor of the run under its label.
struct ServidorDoBench {
    std::string rotulo;
    std::unique_ptr<e2e::Servidor> servidor;
};

// This build's server (labelled `proprio`), then one of each binary.
inline std::vector<ServidorDoBench> IniciarServidores(const std::string& proprio, const std::vector<Binario>& binarios)
{
    std::vector<ServidorDoBench> r;
    r.push_back({proprio, std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH)});
    for (const auto& b : binarios) r.push_back({b.rotulo, std::make_unique<e2e::Servidor>(b.caminho)});
    return r;
}

} // namespace bench
