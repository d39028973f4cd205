#pragma once
// The people module on a test session, and the small fixture its tests share: two states with a
// town each, four stops, two operators, an institution and a beneficiary. Each test starts from these
// rows alone (the tables of the module are emptied first).
#include "modules/pessoa/uSMPessoa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace pessoatest {

// Empties the module's tables and writes the shared rows.
void ReiniciarTabelas();

class PessoaDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMPessoa pessoa; // created inside the session, as the server creates it
};

using korvane::test::Mensagem;
using korvane::test::Abrir;

} // namespace pessoatest
