// A client may send no request object at all (null): the methods that read one refuse it by name
// before anything else.
#include "common/uTipo/Tarifa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "tests/support/ErrorMessage.h"

#include <gtest/gtest.h>

namespace {

using korvane::test::ErrorMessage;

TEST(PedidoNulo, MethodsThatReadTheRequestRefuseANullOne)
{
    TSMPrecificacao precificacao;
    TSMPrecificacaoVedidIrir vedidirir;
    std::shared_ptr<TConsPrecificacaoV2> nulo;
    EXPECT_EQ(ErrorMessage([&] { precificacao.BuscarRegraPrecificacao(nulo); }),
              "Parâmetro não informado: vConsPrecificacao");
    EXPECT_EQ(ErrorMessage([&] { precificacao.VerificaSeExistePrecificacao(nulo); }),
              "Parâmetro não informado: vConsPrecificacao");
    EXPECT_EQ(ErrorMessage([&] { vedidirir.BuscarRegraPrecificacaoVedidIrir(nulo); }),
              "Parâmetro não informado: ConsPrecificacao");
}

} // namespace
