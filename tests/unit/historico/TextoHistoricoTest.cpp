// The text of a structured ticket-history note and the form of its order number.
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace {

class TextoHistorico : public ::testing::Test {
protected:
    // gtest finds this by its exact name and calls it once, before the first test of the fixture,
    // so the texts are built after the server's formats are in place.
    static void SetUpTestSuite() { TKorvaneServidor::AplicarFormatosDaCriacao(); }
};

TEST_F(TextoHistorico, ServerDateTimeLeavesAMidnightTimeOut)
{
    const THistoricoPassagem h(1, "Venda", "0002", "Tietê", "123", "ana", "Ana Lima", "", "fim");
    // A date alone stands for midnight of that day, which is why the first text ends its date line
    // without a time. Adding EncodeTime below keeps the day and brings in 14:30:05.
    const rtl::TDateTime dia = rtl::EncodeDate(2027, 3, 5);
    EXPECT_EQ(host::TextoHistoricoPassagem(h, dia),
              "Operação.....: Venda\r\nSeccionamento: 0002 - Tietê\r\nUsuário......: 123 - Ana Lima\r\n"
              "Data e hora..: 05/03/2027 ( Servidor ) \r\nfim");
    EXPECT_EQ(host::TextoHistoricoPassagem(h, rtl::TDateTime(dia + rtl::EncodeTime(14, 30, 5, 0))),
              "Operação.....: Venda\r\nSeccionamento: 0002 - Tietê\r\nUsuário......: 123 - Ana Lima\r\n"
              "Data e hora..: 05/03/2027 14:30:05 ( Servidor ) \r\nfim");
}

TEST_F(TextoHistorico, OrderNumbersKeepTwoDigitsAndWidenPast99)
{
    // 99 is the last number that fits two digits and 100 the first that must widen.
    const std::pair<int, const char*> casos[] = {{1, "01"}, {10, "10"}, {99, "99"}, {100, "100"}, {1234, "1234"}};
    for (const auto& [n, texto] : casos) EXPECT_EQ(host::OrdemHistoricoPassagem(n), texto) << n;
}

} // namespace
