#pragma once
// The ticket-operations module on a test session, on the demo sale's world (tomorrow's 08:00 trip
// 111 of line 1001, 0002 to 0005, seat 5 sold). Rows of these tests use ids from 9_910_000; the
// reservations Executar writes carry the model "RSV" of company 00001.
#include "common/uCLPassagem.h"
#include "modules/passagem/uSMPassagem.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VendaDemo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace passagemtest {

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

// Removes what the tests of this folder write.
inline const char* const kLimparPassagem = R"SQL(
DELETE FROM MyOrb.MSGPA50 WHERE Id >= 9910000 OR TRIM(Modelo) = 'RSV';
DELETE FROM MyOrb.MSGPA90 WHERE Id >= 9910000; DELETE FROM MyOrb.MSATA63;
DELETE FROM MyOrb.Desconto WHERE Id IN (SELECT Desconto_Id FROM MyOrb.DescontoItem WHERE TRIM(Modelo) = 'RSV'); DELETE FROM MyOrb.DescontoItem WHERE TRIM(Modelo) = 'RSV';
DELETE FROM MyOrb.PassagemVinculo WHERE Id >= 9910000; DELETE FROM EmbarqueItem WHERE Id >= 9910000;
DELETE FROM Embarque WHERE Id >= 9910000; DELETE FROM AutorizacaoSubstituicao; DELETE FROM SubstituicaoIsencao WHERE Id >= 9910000;
DELETE FROM VendaTrechoItem WHERE Id >= 9910000; DELETE FROM PassagemTemp WHERE Id >= 9910000;
DELETE FROM MyOrb.MSGPA50Complemento WHERE Id >= 9910000; DELETE FROM ALPPassagemEmitida WHERE Id >= 9910000;
DELETE FROM ALPPassagem WHERE Id >= 9910000; DELETE FROM ALP WHERE Id >= 9910000;
DELETE FROM ALPPassagemReserva WHERE Id >= 9910000;
)SQL";

class PassagemDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() { korvane::test::CarregarVendaDemo(); }
    void SetUp() override { ExecRaw(kLimparPassagem); }

    korvane::test::SessaoDeTeste sessao;
    TSMPassagem modulo;
};

// Tomorrow at hh:mm.
rtl::TDateTime Amanha(int hora, int minuto = 0);

// A seat lock of trip 111 (0002 to 0005) for seat `poltrona`, taken now.
void Travar(int id, int poltrona);

// One priced seat of trip 111 as the point of sale sends it.
struct Assento {
    int Poltrona = 0;
    int Semaforo_Id = 0;
    int Numero = 0; // the new ticket's number (model "RSV", series "1")
    std::string Embarque = "0002";
    std::string Desembarque = "0005";
    std::string Passageiro = "MARINA ALVES";
    std::string RG;
    rtl::Currency Recurso{};
};

// The packet of the seats, on the point of sale's field list (with the travel-reason id).
rtl::Variant Pacote(const std::vector<Assento>& assentos);

// The working record as the point of sale fills it: agency 0002, employee SAT601, type "04".
std::shared_ptr<TPassagem> Registro(int operacao = 0, bool sobrepor = false);

// A column of one ticket row, "NULL" for NULL.
std::string Coluna(const std::string& coluna, const std::string& condicao);

} // namespace passagemtest
