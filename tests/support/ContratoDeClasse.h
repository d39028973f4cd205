#pragma once
// The wire contract of a server class without the data provider's calls (AS_…), which every server
// class carries from the platform: for golden lists that name only the class's own methods.
#include "tests/support/ContratoPublicado.h"

#include <string>
#include <vector>

namespace korvane::test {

inline std::vector<std::string> ContratoDaClasse(const rpc::TDSServerClass& classe)
{
    std::vector<std::string> out;
    for (const rpc::TDSMethod* m : classe.Methods())
        if (m->Name().rfind("AS_", 0) != 0) out.push_back(Assinatura(*m));
    return out;
}

} // namespace korvane::test
