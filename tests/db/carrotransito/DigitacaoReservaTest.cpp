// A vehicle's passage recorded at a stop ends the hold of the trip's past voucher reservations that
// board there: the seat lock gives their seat again.
#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include "common/ZuVerificaPoltrona.h"
#include "host/uSMContainer.h"
#include "platform/rtl/DateTime.h"

using carrotest::CarroTransitoDb;
using carrotest::Mensagem;
using carrotest::Ontem;
using carrotest::Registro;
using korvane::test::ExecRaw;

TEST_F(CarroTransitoDb, RecordingThePassageAtBoardingReleasesAPastVoucherReservation)
{
    // Reservation 900 of trip 10 (yesterday 08:00) on seat 5 from B (0002) to D, tied to a voucher.
    ExecRaw("DELETE FROM ALPPassagemReserva; DELETE FROM MyOrb.MSGPA90;"
            " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Sentido, Saida, HorInic,"
            " Viagem, HorPart, CodEmb, Desemb, Poltrona, TipoBilh, SitBilh) VALUES (900, '00001', '00001', '   RESERVA',"
            " '    1', '0000000900', '1001', '1', CURRENT_DATE - INTERVAL 1 DAY, '08:00', CURRENT_DATE - INTERVAL 1 DAY,"
            " '09:00', '0002', '0004', '05', '04', 'N');"
            " INSERT INTO ALPPassagemReserva (MSGPA50_Id, NumAlp, Cancelada) VALUES (900, '123', 0)");
    TZuVerificaPoltrona verifica;
    verifica.Connection = KorvaneServidor->ConexaoMysqlGravacao();
    verifica.Agencia = "0002";
    verifica.Agente = "300";
    verifica.Linha = "1001";
    verifica.DataSaida = rtl::DateOf(Ontem(8, 0));
    verifica.HoraSaida = rtl::TimeOf(Ontem(8, 0));
    verifica.Sentido = "1";
    verifica.Embarque = "0002";
    verifica.Desembarque = "0004";
    verifica.Poltrona = 5;

    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "Poltrona 5 reservada neste trecho.");
    carro.GravarDigitacao(Registro(101, "0001"), "", "", "", "", 7); // another stop: it still holds
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "Poltrona 5 reservada neste trecho.");
    carro.GravarDigitacao(Registro(102, "0002"), "", "", "", "", 7);
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "(sem erro)");
    ExecRaw("DELETE FROM ALPPassagemReserva");
}
