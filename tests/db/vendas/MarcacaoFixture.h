#pragma once
// The seat-marking checks on a test session, on the small trip of MarcacaoDados.h: each test starts
// from its rows alone.
#include "modules/vendas/uSMVendas.h"
#include "tests/db/vendas/MarcacaoDados.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace marcacaotest {

class MarcacaoDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas; // created inside the session, as the server creates it
};

// The message that the call raises, "(sem erro)" when it raises none.
std::string Mensagem(const std::function<void()>& chamada);

} // namespace marcacaotest
