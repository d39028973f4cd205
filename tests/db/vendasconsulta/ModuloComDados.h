#pragma once
// The sales module on a test session over the shared rows of ConsultaDados.h, loaded afresh for
// every test, and the rows of a packet as "|"-joined texts.
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/Variant.h"
#include "tests/db/vendasconsulta/ConsultaDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace consultatest {

using V = std::vector<std::string>;

class ModuloComDados : public ::testing::Test {
protected:
    void SetUp() override { korvane::test::ExecRaw(kDados); }
    static V Linhas(const rtl::Variant& pacote) { return korvane::test::LinhasDoPacote(pacote.AsBytes()); }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace consultatest
