// The vehicle, crew and next stop around a stop, and the checks against the neighbouring stops (in
// standard time: B's clock is an hour behind A's) and the timetable.
#include "tests/db/carrotransito/CarroTransitoFixture.h"

#include "platform/rpc/Out.h"

using carrotest::CarroTransitoDb;
using carrotest::Mensagem;
using carrotest::Ontem;
using korvane::test::ExecRaw;

TEST_F(CarroTransitoDb, ShowsTheVehicleAndCrewOfTheLegsAroundTheStop)
{
    rpc::Out<std::string> codigo, placa;
    carro.CarregarVeiculoChegada(10, 60, codigo, placa); // the vehicle changes at B
    EXPECT_EQ(codigo.Value + " " + placa.Value, "V1 AAA1A11");
    carro.CarregarVeiculoSaida(10, 60, codigo, placa);
    EXPECT_EQ(codigo.Value + " " + placa.Value, "V2 BBB2B22");
    carro.CarregarVeiculoChegada(10, 0, codigo, placa);
    EXPECT_EQ(codigo.Value + placa.Value, "");

    EXPECT_EQ(carro.CarregarCobradorChegada(10, 60), "300 - Cida");
    EXPECT_EQ(carro.CarregarCobradorSaida(10, 0), "300 - Cida");
    EXPECT_EQ(carro.CarregarCobradorChegada(10, 0), "");

    rpc::Out<std::string> cpf;
    EXPECT_EQ(carro.CarregarMotoristaChegada(10, 60), "200 - João");
    EXPECT_EQ(carro.CarregarMotoristaSaida(10, 60, cpf), "210 - Rui");
    EXPECT_EQ(cpf.Value, "529.982.247-25");
    // A second driver from A to D: both drive into C, in the order of their legs.
    ExecRaw("INSERT INTO ViagemMotorista (ViagemItem_Id_Origem, ViagemItem_Id_Destino, Pessoa_Id_Motorista) VALUES (101, 104, 20)");
    EXPECT_EQ(carro.CarregarMotoristaChegada(10, 120), "200 - João, 210 - Rui");
    EXPECT_EQ(carro.CarregarMotoristaSaida(10, 180, cpf), "");
    EXPECT_EQ(cpf.Value, "");

    EXPECT_EQ(carro.CarregarProximaParada(10, 60), "C");
    EXPECT_EQ(carro.CarregarProximaParada(10, 180), "");
}

TEST_F(CarroTransitoDb, AnEarlierStopThatMustTypeAndHasNotBlocksTheArrival)
{
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (101)");
    auto verificar = [&](std::int32_t tempo) {
        return Mensagem([&] { carro.VerificarSeccAnterior(false, false, 10, tempo, {}, {}, "", "", ""); });
    };
    EXPECT_EQ(verificar(60), "(sem erro)");
    EXPECT_EQ(verificar(180), "O seccionamento \"B\" ainda não digitou."); // C need not type
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (102)");
    EXPECT_EQ(verificar(180), "(sem erro)");
}

TEST_F(CarroTransitoDb, ChecksTheCrewOfTheLegBeforeAndAfterTheStop)
{
    struct Caso {
        bool anterior;
        std::int32_t tempo;
        const char *veiculo, *motorista, *mensagem;
    } casos[] = {
        {true, 0, "", "", "(sem erro)"}, // the first stop has no leg before it
        {true, 60, "", "x", "Não existe veículo escalado para o trecho anterior."},
        {true, 60, "V1", "", "Não existe motorista escalado para o trecho anterior."},
        {true, 60, "V1", "x", "(sem erro)"},
        {false, 180, "", "", "(sem erro)"}, // the last stop has no leg after it
        {false, 60, "", "", "Não existe veículo escalado para o trecho posterior."},
        {false, 60, "V2", "", "Não existe motorista escalado para o trecho posterior."},
    };
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (101)");
    for (const Caso& c : casos) {
        const std::string m = Mensagem([&] {
            if (c.anterior)
                carro.VerificarSeccAnterior(false, true, 10, c.tempo, {}, {}, "", c.veiculo, c.motorista);
            else
                carro.VerificarSeccPosterior(10, c.tempo, {}, {}, "", c.veiculo, c.motorista);
        });
        EXPECT_EQ(m, c.mensagem) << c.anterior << " " << c.tempo << " " << c.veiculo;
    }
}

TEST_F(CarroTransitoDb, ComparesWithTheNeighboursRecordedMomentsInStandardTime)
{
    // A left at 08:00 (standard); C arrived at 10:00 (standard). B's clock reads an hour less.
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id, DataSaida, HoraSaida, DataChegada, HoraChegada) VALUES"
            " (101, CURRENT_DATE - INTERVAL 1 DAY, '08:00', '0000-00-00', '00:00'),"
            " (103, '0000-00-00', '00:00', CURRENT_DATE - INTERVAL 1 DAY, '10:00')");
    auto chegada = [&](int h, int m) {
        const rtl::TDateTime t = Ontem(h, m);
        return Mensagem([&] { carro.VerificarSeccAnterior(true, false, 10, 60, rtl::DateOf(t), rtl::TimeOf(t), "0002", "", ""); });
    };
    auto saida = [&](int h, int m) {
        const rtl::TDateTime t = Ontem(h, m);
        return Mensagem([&] { carro.VerificarSeccPosterior(10, 60, rtl::DateOf(t), rtl::TimeOf(t), "0002", "V2", "x"); });
    };
    const std::string cedo = "Data e hora de chegada igual ou anterior à data e hora de saída do seccionamento anterior.";
    const std::string tarde = "Data e hora de saída igual ou posterior à data e hora de chegada ao seccionamento posterior.";
    EXPECT_EQ(chegada(7, 0), cedo); // 08:00 standard: equal
    EXPECT_EQ(chegada(7, 1), "(sem erro)");
    EXPECT_EQ(saida(9, 0), tarde);  // 10:00 standard: equal
    EXPECT_EQ(saida(8, 59), "(sem erro)");
    // A neighbour's record without that moment, or no record, leaves nothing to compare with.
    ExecRaw("UPDATE CarroTransito SET DataSaida = '0000-00-00', HoraSaida = '00:00' WHERE ViagemItem_Id = 101");
    EXPECT_EQ(chegada(0, 0), "(sem erro)");
    ExecRaw("DELETE FROM CarroTransito");
    EXPECT_EQ(saida(23, 0), "(sem erro)");
}

TEST_F(CarroTransitoDb, ALateDepartureOnThePredictedDayNeedsAReason)
{
    // At B: arrival 09:00 standard, 10 minutes stopped, so the local departure is 08:10.
    const std::string atraso = "Carro em trânsito com hora de saída atrasada.\rPor favor informe o motivo do atraso.";
    struct Caso {
        int hora, minuto, dias;
        const char *motivo, *mensagem;
    } casos[] = {
        {8, 11, -1, "", nullptr}, {8, 11, -1, "Pneu furado", "(sem erro)"},
        {8, 10, -1, "", "(sem erro)"}, {9, 0, 0, "", "(sem erro)"}, // another day is not checked
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Mensagem([&] { carro.VerificarAdicional(10, "0002", Ontem(c.hora, c.minuto, c.dias), c.motivo); }),
                  c.mensagem ? std::string(c.mensagem) : atraso)
            << c.hora << ":" << c.minuto << " " << c.motivo;
    EXPECT_EQ(Mensagem([&] { carro.VerificarAdicional(10, "0099", Ontem(23, 0), ""); }), "(sem erro)");
}
