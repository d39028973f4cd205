#pragma once
// The rows the customer look-ups, saved passengers, e-mail preferences and the sales API work on, on
// top of the module's shared fixture: a natural person with every field filled (300), a legal person
// (400), a natural person with a passport and no CPF (500) and the shared person 200 without phones.
#include "tests/db/pessoa/PessoaFixture.h"

#include <string>
#include <vector>

namespace pessoatest {

void ReiniciarTabelasPassageiro();

// Sets one row of Parametro.
void DefinirParametro(const std::string& nome, const std::string& valor);

// Every file below the test home, as (relative path, content).
std::vector<std::pair<std::string, std::string>> ArquivosDeLog();
void ApagarLogs();
// A file of the test home, "" when it does not exist.
std::string LerArquivo(const std::string& relativo);

class PassageiroDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelasPassageiro(); }

    korvane::test::SessaoDeTeste sessao;
    TSMPessoa pessoa;
};

} // namespace pessoatest
