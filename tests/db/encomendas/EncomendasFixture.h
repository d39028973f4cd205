#pragma once
// The parcel tests' world on a session (EncomendasMundo.h) with three trips: v1 from A to B over 100 km,
// v2 from B to C and v3 from C to B, 50 km each.
#include "tests/db/encomendas/EncomendasMundo.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

namespace encomendastest {

class EncomendasComTrechos : public ::testing::Test {
protected:
    static constexpr int A = 98001, B = 98002, C = 98003;
    static void SetUpTestSuite() { korvane::test::ServicoDeTeste(); }
    void SetUp() override
    {
        Mundo();
        v1 = Trecho(1, A, B, "100");
        v2 = Trecho(2, B, C, "50");
        v3 = Trecho(3, C, B, "50");
    }
    static void TearDownTestSuite() { Limpar(); }

    korvane::test::SessaoDeTeste sessao;
    int v1 = 0, v2 = 0, v3 = 0;
};

} // namespace encomendastest
