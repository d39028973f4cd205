/*
 * Runs a call and gives back its raised message, or "(sem erro)" when it raised none.
 */
#include "tests/db/vendas/MarcacaoFixture.h"

#include "tests/support/ErrorMessage.h"

namespace marcacaotest {

std::string Mensagem(const std::function<void()>& chamada)
{
    const std::string m = korvane::test::ErrorMessage(chamada);
    return m == "(no error)" ? "(sem erro)" : m;
}

} // namespace marcacaotest
