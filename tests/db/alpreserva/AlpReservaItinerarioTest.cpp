// TSMAlp::GravarReservaItinerario against the database: a reserved ticket becomes a priced itinerary
// of an ALP, with its satellites; refusals leave nothing; many sessions recording one seat write one
// itinerary.
#include "common/uTipo/Horario.h"
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace alpreserva;

class AlpReservaItinerario : public AlpDbTeste {
protected:
    AlpReservaItinerario()
        : AlpDbTeste(Limpar(), kRede + Alp(9620001, "Agência") + Alp(9620002, "Agência", true) +
                                   Alp(9620003, "Requisitada") + Reserva(9620101) + Reserva(9620102, "9623") +
                                   Reserva(9620103, "9622", "01", "")) {}

    static std::shared_ptr<TContrato> Contrato(int id = 0)
    {
        auto c = std::make_shared<TContrato>();
        c->Id = id;
        return c;
    }
    std::string Gravar(int alp_Id, int reserva, std::shared_ptr<TContrato> contrato = Contrato())
    {
        return Mensagem([&] { alp.GravarReservaItinerario(alp_Id, reserva, 0, "9621", contrato, 0, "", ""); });
    }
    // "Tarifa|Seguro|TaxaEmbarque|Quantidade|Origem|Destino|Viagem" of the ALP's itineraries.
    static V Itinerarios(int alp_Id)
    {
        return ColumnRaw("SELECT CONCAT_WS('|', Tarifa, Seguro, TaxaEmbarque, Quantidade, Seccionamento_Id_Origem,"
                         " Seccionamento_Id_Destino, Viagem_Id) FROM ALPPassagem WHERE ALP_Id = " +
                         std::to_string(alp_Id) + " ORDER BY Id");
    }
    static std::string Escalar(const std::string& sql) { return ScalarRaw(sql); }
    // Every row the method may write, counted, for the reservation's ALPs.
    static std::string Escritos()
    {
        const std::string dos = " WHERE ALPPassagem_Id IN (SELECT Id FROM ALPPassagem WHERE ALP_Id BETWEEN 9620000 AND 9629999)";
        return ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM ALPPassagem WHERE ALP_Id BETWEEN 9620000 AND 9629999),"
                         " (SELECT COUNT(*) FROM AlpPassagemRecurso" + dos + "), (SELECT COUNT(*) FROM ALPPassagemReserva" + dos +
                         "), (SELECT COUNT(*) FROM AlpPassagemPassageiro" + dos + "), (SELECT COUNT(*) FROM AlpRequisitadaPassageiro" +
                         dos + "), (SELECT COUNT(*) FROM ALPPassagemAdicional" + dos + "), (SELECT COUNT(*) FROM AlpRequisicao" + dos +
                         "), (SELECT SUM(Tarifa) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9620000 AND 9629999))");
    }
};

// The fare of the itinerary, first rule that applies; money exact to the cent (the half fare to four
// decimals). The contract's percentages apply to the leg's real fare.
TEST_F(AlpReservaItinerario, TheItineraryFareFollowsTheFirstRuleThatApplies)
{
    struct Caso {
        const char* nome;
        int alp, reserva;
        int contratoId;
        double valor, acrescimo, desconto;
        std::string esperado; // Tarifa|Seguro|TaxaEmbarque
    };
    const std::vector<Caso> casos = {
        {"real fare", 9620001, 9620101, 0, 0, 0, 0, "33.3300|2.5000|4.0000"},
        // The boarding fee follows the contract value whichever rule gave the fare.
        {"elderly: half the real fare, whatever the contract", 9620002, 9620101, 9, 150, 10, 0, "16.6650|2.5000|0.0000"},
        {"elderly without contract", 9620002, 9620101, 0, 0, 0, 0, "16.6650|2.5000|4.0000"},
        {"contract value less insurance, charges and toll; no boarding fee", 9620001, 9620101, 9, 150, 0, 0,
         "138.1000|2.5000|0.0000"},
        {"contract +10 % on 100.00", 9620001, 9620102, 9, 0, 10, 0, "110.0000|2.5000|4.0000"},
        {"contract -7.5 % on 33.33", 9620001, 9620101, 9, 0, 0, 7.5, "30.8300|2.5000|4.0000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Limpar() + kRede + Alp(9620001, "Agência") + Alp(9620002, "Agência", true) + Reserva(9620101) +
                Reserva(9620102, "9623"));
        auto contrato = Contrato(c.contratoId);
        contrato->Itinerario_Valor = rtl::Currency(c.valor);
        contrato->PercAcrescimo = rtl::Currency(c.acrescimo);
        contrato->PercDesconto = rtl::Currency(c.desconto);
        ASSERT_EQ(Gravar(c.alp, c.reserva, contrato), "(sem erro)");
        const V itinerarios = Itinerarios(c.alp);
        ASSERT_EQ(itinerarios.size(), 1u);
        EXPECT_EQ(itinerarios[0].substr(0, itinerarios[0].find("|1|")), c.esperado);
    }
}

// An agency ALP: the itinerary on the ticket's leg and trip, its stops, the link, the passenger with
// its birth date, the additional fares; the ticket's fare untouched, no requisition link.
TEST_F(AlpReservaItinerario, AnAgencyAlpWritesTheItineraryAndItsSatellites)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, PassageiroDataNascimento) VALUES (9620101, '1950-06-01')");
    ASSERT_EQ(Gravar(9620001, 9620101), "(sem erro)");
    EXPECT_EQ(Itinerarios(9620001), (V{"33.3300|2.5000|4.0000|1|9620001|9620002|9620001"}));
    const std::string it = Escalar("SELECT Id FROM ALPPassagem WHERE ALP_Id = 9620001");
    EXPECT_EQ(Escalar("SELECT CONCAT_WS('|', Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) FROM AlpPassagemRecurso"
                      " WHERE AlpPassagem_Id = " + it),
              "9620001|9620002");
    EXPECT_EQ(Escalar("SELECT CONCAT_WS('|', MSGPA50_Id, Cancelada) FROM ALPPassagemReserva WHERE ALPPassagem_Id = " + it),
              "9620101|0");
    EXPECT_EQ(Escalar("SELECT CONCAT_WS('|', Nome, CPF, OrgExp, NumDoc, DataNascimento) FROM AlpPassagemPassageiro"
                      " WHERE AlpPassagem_Id = " + it),
              "Rita Reserva|11122233344|SSP|11122233344|1950-06-01");
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id = " + it), "0");
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM AlpRequisicao WHERE AlpPassagem_Id = " + it), "0");
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM ALPPassagemDesconto WHERE ALPPassagem_Id = " + it), "0"); // no resource
    // The additional fares the engine listed (the toll is not one of them).
    EXPECT_EQ(Escalar("SELECT GROUP_CONCAT(CONCAT_WS('|', TipoAdicionalTarifa_Id, Valor)) FROM ALPPassagemAdicional"
                      " WHERE ALPPassagem_Id = " + it),
              "9620001|3.0000");
    EXPECT_EQ(Escalar("SELECT CONCAT_WS('|', Tarifa, TaxaEmb, Seguro) FROM MyOrb.MSGPA50 WHERE Id = 9620101"),
              "0.0000|0.0000|0.0000");

    // A leg without additional fares or toll writes none; a passenger without birth date gets NULL.
    ASSERT_EQ(Gravar(9620001, 9620102), "(sem erro)");
    const std::string it2 = Escalar("SELECT MAX(Id) FROM ALPPassagem WHERE ALP_Id = 9620001");
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM ALPPassagemAdicional WHERE ALPPassagem_Id = " + it2), "0");
    EXPECT_EQ(Escalar("SELECT IFNULL(DataNascimento, 'NULL') FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = " + it2), "NULL");
}

// A requisition ALP with a contract: the ticket takes the itinerary's fare, boarding fee and
// insurance; the passenger goes to AlpRequisitadaPassageiro; the requisition link is written.
TEST_F(AlpReservaItinerario, ARequisitionAlpWritesItsFareIntoTheTicket)
{
    auto contrato = Contrato(9620001);
    contrato->Requisicao_Id = 9620011;
    contrato->Itinerario_Id = 9620021;
    contrato->PercDesconto = rtl::Currency(10);
    ASSERT_EQ(Gravar(9620003, 9620102, contrato), "(sem erro)");
    const std::string it = Escalar("SELECT Id FROM ALPPassagem WHERE ALP_Id = 9620003");
    EXPECT_EQ(Escalar("SELECT CONCAT_WS('|', Tarifa, TaxaEmb, Seguro) FROM MyOrb.MSGPA50 WHERE Id = 9620102"),
              "90.0000|4.0000|2.5000");
    EXPECT_EQ(Escalar("SELECT CONCAT_WS('|', Requisicao_Id, RequisitadaItinerario_Id) FROM AlpRequisicao WHERE AlpPassagem_Id = " + it),
              "9620011|9620021");
    EXPECT_EQ(Escalar("SELECT Nome FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id = " + it), "Rita Reserva");
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = " + it), "0");
}

// Refusals roll everything back: a ticket that does not exist (its empty seat is no number), a seat
// that is no number, a leg without fare, a ticket already linked (a retried call).
TEST_F(AlpReservaItinerario, RefusalsLeaveNothingWritten)
{
    const std::string nada = Escritos();
    EXPECT_EQ(Gravar(9620001, 9629999), "'' is not a valid integer value");
    EXPECT_EQ(Gravar(9620001, 9620103), "'' is not a valid integer value");
    ExecRaw("UPDATE MyOrb.MSGPA50 SET CodDes = '9699', Desemb = '9699' WHERE Id = 9620102");
    EXPECT_EQ(Gravar(9620001, 9620102).rfind("Erro ao buscar tarifa precificação: ", 0), 0u);
    EXPECT_EQ(Escritos(), nada);

    ASSERT_EQ(Gravar(9620003, 9620101), "(sem erro)");
    const std::string uma = Escritos();
    EXPECT_EQ(Gravar(9620003, 9620101), "Esta reserva já está vinculada a um itinerário de ALP.");
    EXPECT_EQ(Gravar(9620001, 9620101), "Esta reserva já está vinculada a um itinerário de ALP.");
    EXPECT_EQ(Escritos(), uma);
    // A cancelled link no longer holds the ticket.
    ExecRaw("UPDATE ALPPassagemReserva SET Cancelada = 1 WHERE MSGPA50_Id = 9620101");
    EXPECT_EQ(Gravar(9620001, 9620101), "(sem erro)");
}

// Eight sessions recording one reserved ticket at once: one itinerary, the others refused.
TEST_F(AlpReservaItinerario, EightSessionsRecordingOneSeatWriteOneItinerary)
{
    const std::vector<std::string> respostas = korvane::test::AoMesmoTempo<TSMAlp>(8, "alpreserva", [](TSMAlp& m, int) {
        auto contrato = std::make_shared<TContrato>();
        m.GravarReservaItinerario(9620001, 9620101, 0, "9621", contrato, 0, "", "");
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "Esta reserva já está vinculada a um itinerário de ALP."), 7);
    EXPECT_EQ(Itinerarios(9620001).size(), 1u);
    EXPECT_EQ(Escalar("SELECT COUNT(*) FROM ALPPassagemReserva WHERE MSGPA50_Id = 9620101"), "1");
}

} // namespace
