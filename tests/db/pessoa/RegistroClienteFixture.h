#pragma once
// Rows for the customer-registration tests, on top of the people module's shared fixture: the known
// customer 200 (Maria) with phones, e-mail, birth date and residential address, the legal person 100
// with a residential and a business address, first names with their sex, and the senior ages.
#include "tests/db/pessoa/PessoaFixture.h"

#include <memory>
#include <string>
#include <vector>

class TPessoaPassageiro;

namespace pessoatest {

void ReiniciarRegistroCliente();

class RegistroClienteDb : public PessoaDb {
protected:
    void SetUp() override
    {
        PessoaDb::SetUp();
        ReiniciarRegistroCliente();
    }
};

// The form that matches what is stored for customer 200 ("Alteração" of it changes nothing).
std::shared_ptr<TPessoaPassageiro> FormularioMaria();

// Every row of a table, each as its columns joined by "|" (NULL as "∅"), in key order.
std::vector<std::string> Linhas(const std::string& tabela, const std::string& onde = "1 = 1");

} // namespace pessoatest
