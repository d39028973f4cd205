// TSMAlp attendance against the database: the search, the load, the earlier match, the ticket fit, the
// issued and status checks and the reservation look-ups. On the seat world (AlpReservaFixture.h) with
// customer 9620901 (CPF 111.222.333-44) and ALPs for destination 9622.
#include "tests/db/alpreserva/AlpReservaFixture.h"

#include <string>
#include <vector>

namespace {

using namespace alpreserva;

const std::string kClientes =
    " INSERT INTO Pessoa (Id, Nome, Telefone1) VALUES (9620901, 'Clara Cliente', '(11) 1111-1111'), (9620902, 'Coletor Cadastrado', NULL);"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9620901, '111.222.333-44'), (9620902, '555.666.777-88');";
// The customers' CPFs are cleared whoever left them (other worlds use the same demo numbers), so that
// the CPF search finds only these.
const std::string kLimparClientes = "DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9620000 AND 9629999"
                                    "  OR CPF IN ('111.222.333-44', '555.666.777-88');"
                                    " DELETE FROM ALPContraPartida WHERE ALP_Id BETWEEN 9620000 AND 9629999;"
                                    " DELETE FROM ALPDevolucao WHERE ALP_Id BETWEEN 9620000 AND 9629999;";

// An ALP ready for attendance of kind tipo, customer 9620901, collector typed as `coletor`.
std::string AlpAtendivel(int id, const std::string& tipo, const std::string& coletor, const std::string& extra = "")
{
    return Alp(id, tipo) + "UPDATE ALP SET Pessoa_Id_Cliente = 9620901, Pessoa_Nome_Destino = '" + coletor + "'" + extra +
           " WHERE Id = " + std::to_string(id) + ";";
}

class AlpAtendimentoBusca : public AlpDbTeste {
protected:
    AlpAtendimentoBusca()
        : AlpDbTeste(kLimparClientes + Limpar(),
                     kRede + kClientes + AlpAtendivel(9620021, "Agência", "Bruno Viajante") +
                         AlpAtendivel(9620022, "Agência", "Bia 100%") +
                         AlpAtendivel(9620023, "Internet", "Ivo Internet", ", Seccionamento_Id_AgenciaDestino = 9620003") +
                         AlpAtendivel(9620024, "Internet", "Ines Internet") +
                         AlpAtendivel(9620025, "Agência", "Vence Hoje", ", DataValidade = CURRENT_DATE") +
                         AlpAtendivel(9620026, "Agência", "Venceu Ontem", ", DataValidade = CURRENT_DATE - INTERVAL 1 DAY") +
                         AlpAtendivel(9620027, "Agência", "Contestada", ", Contestada = 1") +
                         AlpAtendivel(9620028, "Agência", "", ", Pessoa_Id_Destino = 9620902") +
                         // Internet 9620023 holds a reservation; 9620024 none.
                         Reserva(9620121) +
                         " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino,"
                         "  Viagem_Id, Tarifa, TaxaEmbarque) VALUES (9620221, 9620023, 2, 9620001, 9620002, 9620001, 33.33, 4),"
                         "  (9620222, 9620024, 1, 9620001, 9620002, 9620001, 10, 0);"
                         " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
                         "  VALUES (9620221, 9620001, 9620002), (9620222, 9620001, 9620002);"
                         " INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (9620221, 9620221, 9620121);"
                         " INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, Nome) VALUES (9620221, 'Paula Passageira');") {}

    // The Ids of the search's rows ("null" for the null answer).
    std::string Buscar(const std::string& tipo, const std::string& destino = "", const std::string& responsavel = "",
                       const std::string& passageiro = "", const std::string& cliente = "")
    {
        const rtl::Variant v = alp.BuscarAtendimento("", "", "", destino, cliente, passageiro, responsavel, tipo, "", "");
        if (v.IsNull()) return "null";
        auto cds = korvane::test::Abrir(v);
        std::string ids;
        for (cds->First(); !cds->Eof(); cds->Next())
            ids += (ids.empty() ? "" : ",") + cds->FieldByName("Id").AsString();
        return ids;
    }
};

// The filters: validity (today still counts), contestation, destination (ignored for "Internet"),
// an "Internet" ALP only with a reservation, the collector's name prefix (typed, else registered; a %
// is a character), the passenger of an "Internet" ALP, the customer's CPF.
TEST_F(AlpAtendimentoBusca, TheSearchFilters)
{
    EXPECT_EQ(Buscar("Agência"), "9620021,9620022,9620025,9620028");
    EXPECT_EQ(Buscar("Agência", "9622"), "9620021,9620022,9620025,9620028");
    EXPECT_EQ(Buscar("Agência", "9623"), "null");
    EXPECT_EQ(Buscar("Internet"), "9620023");
    EXPECT_EQ(Buscar("Internet", "9622"), "9620023"); // its destination is 9623
    EXPECT_EQ(Buscar("Agência", "", "Bru"), "9620021");
    EXPECT_EQ(Buscar("Agência", "", "Bia 100%"), "9620022");
    EXPECT_EQ(Buscar("Agência", "", "B%"), "null");
    EXPECT_EQ(Buscar("Agência", "", "Coletor"), "9620028");
    EXPECT_EQ(Buscar("Internet", "", "", "Paula"), "9620023");
    EXPECT_EQ(Buscar("Internet", "", "", "Pedro"), "null");
    EXPECT_EQ(Buscar("Agência", "", "", "", "11122233344"), "9620021,9620022,9620025,9620028");
    EXPECT_EQ(Buscar("Agência", "", "", "", "99988877766"), "null");
    // A counterpart or a refund takes the ALP out.
    ExecRaw("INSERT INTO ALPContraPartida (ALP_Id) VALUES (9620021); INSERT INTO ALPDevolucao (ALP_Id) VALUES (9620022)");
    EXPECT_EQ(Buscar("Agência"), "9620025,9620028");

    auto cds = korvane::test::Abrir(alp.BuscarAtendimento("9620023", "", "", "", "", "", "", "Internet", "", ""));
    EXPECT_EQ(Campos(*cds), (V{"Tipo", "Id", "Numero", "Emissao", "Cliente", "Passageiro", "AgenciaEmitente", "Contrato_Id"}));
    EXPECT_EQ(cds->FieldByName("Cliente").AsString(), "Clara Cliente");
    EXPECT_EQ(cds->FieldByName("Passageiro").AsString(), "Ivo Internet");
    EXPECT_EQ(cds->FieldByName("AgenciaEmitente").AsString(), "9621-ALP Origem");
}

// The load: the itinerary with its amounts and pending seats, the open reservation, the ALP's row; null
// with SomentePassagens.
TEST_F(AlpAtendimentoBusca, TheLoadOfAnAlp)
{
    ExecRaw("INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (9620221, 3, 1.10),"
            " (9620221, 4, 2.25); INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor)"
            " VALUES (9620221, 'Efetivo', 'Cheia', 5.005)");
    rpc::Out<rtl::Variant> passagem, reserva;
    const rtl::Variant v = alp.CarregarAtendimentoAlp(9620023, 0, false, passagem, reserva);
    auto p = korvane::test::Abrir(*passagem);
    ASSERT_EQ(p->RecordCount(), 1);
    EXPECT_EQ(p->FieldByName("Origem").AsString(), "9621 - ALP Origem");
    EXPECT_EQ(p->FieldByName("Balsa").AsString(), "1,1");
    EXPECT_EQ(p->FieldByName("Pedagio").AsString(), "2,25");
    // (33.33 - 5.005 + 0 + 3.35 + 4) x 2 = 71.35
    EXPECT_EQ(p->FieldByName("total").AsString(), "71,35");
    EXPECT_EQ(p->FieldByName("ReservaQtd").AsInteger(), 1);
    EXPECT_EQ(p->FieldByName("QtdPendente").AsInteger(), 2);
    auto r = korvane::test::Abrir(*reserva);
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->FieldByName("MSGPA50_Id").AsInteger(), 9620121);
    EXPECT_EQ(r->FieldByName("Sentido").AsString(), "Ida");
    auto a = korvane::test::Abrir(v);
    ASSERT_EQ(a->RecordCount(), 1);
    EXPECT_EQ(a->FieldByName("Cliente_Documento").AsString(), "111.222.333-44");
    EXPECT_EQ(a->FieldByName("Idoso").AsString(), "Não");
    EXPECT_EQ(a->FieldByName("Reserva").AsInteger(), 1);
    EXPECT_TRUE(alp.CarregarAtendimentoAlp(9620023, 0, true, passagem, reserva).IsNull());
}

// The earlier match and the fit want all four codes of a pending itinerary; an ALP without pending
// itinerary, or of another kind, passes the fit.
TEST_F(AlpAtendimentoBusca, TheEarlierMatchAndTheFit)
{
    ExecRaw(Reserva(9620122, "9623") + "UPDATE MyOrb.MSGPA50 SET Modelo = '   BILHETE' WHERE Id = 9620122;");
    std::int32_t itinerario = 0, passagem = 0;
    rpc::Out<rtl::TDateTime> venda;
    rpc::Out<std::string> situacao;
    EXPECT_EQ(Mensagem([&] { alp.BuscarPassagem(9620023, "96209", "RESERVA", "9", "9620121", itinerario, passagem, venda, situacao); }),
              "(sem erro)");
    EXPECT_EQ(std::to_string(itinerario) + "|" + std::to_string(passagem), "9620221|9620121");
    const std::string naoConfere = "Passagem não confere com os dados desta ALP.";
    EXPECT_EQ(Mensagem([&] { alp.BuscarPassagem(9620023, "96209", "BILHETE", "9", "9620122", itinerario, passagem, venda, situacao); }),
              naoConfere);
    EXPECT_EQ(Mensagem([&] { alp.BuscarPassagem(9620023, "96209", "BILHETE", "9", "1", itinerario, passagem, venda, situacao); }),
              "Bilhete não encontrado. Verifique a digitação.");
    // One code in common (origin and boarding) is not a fit.
    const std::string naoFit = "Itinerário não confere com intinerário pendente.";
    EXPECT_EQ(Mensagem([&] { alp.ValidarPassagemItinerario(9620023, "96209", "BILHETE", "9", "9620122"); }), naoFit);
    EXPECT_EQ(Mensagem([&] { alp.ValidarPassagemItinerario(9620023, "96209", "RESERVA", "9", "9620121"); }), "(sem erro)");
    ExecRaw("UPDATE ALP SET Tipo = 'Televenda' WHERE Id = 9620023");
    EXPECT_EQ(Mensagem([&] { alp.ValidarPassagemItinerario(9620023, "96209", "BILHETE", "9", "9620122"); }), "(sem erro)");
}

// Issued: two itineraries of 2 seats with 2 tickets in force pass, with 4 they fail. Status: refund
// first, then confirmation (edit) or contestation (attendance). Look-ups by the ticket key.
TEST_F(AlpAtendimentoBusca, IssuedStatusAndLookUps)
{
    ExecRaw("UPDATE ALPPassagem SET ALP_Id = 9620023, Quantidade = 2 WHERE Id = 9620222;" + Reserva(9620131) + Reserva(9620132) +
            Reserva(9620133) + Reserva(9620134) +
            " INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9620221, 9620131), (9620222, 9620132);");
    EXPECT_EQ(Mensagem([&] { alp.VerificarItinerarioPendente(9620023); }), "(sem erro)");
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9620221, 9620133), (9620222, 9620134)");
    EXPECT_EQ(Mensagem([&] { alp.VerificarItinerarioPendente(9620023); }), "As passagens desta ALP já foram emitidas.");

    EXPECT_EQ(Mensagem([&] { alp.VerificaStatusAlp(9620021); }), "Esta Alp já foi confirmada, não é possível ser alterada.");
    EXPECT_EQ(Mensagem([&] { alp.ValidarStatusALP(9620021); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { alp.ValidarStatusALP(9620027); }), "Esta Alp já foi contestada, não é possível ser atendida.");
    ExecRaw("INSERT INTO ALPDevolucao (ALP_Id) VALUES (9620027); UPDATE ALP SET Confirmada = 0 WHERE Id = 9620028");
    EXPECT_EQ(Mensagem([&] { alp.VerificaStatusAlp(9620027); }), "Esta Alp já foi devolvida, não é possível ser alterada.");
    EXPECT_EQ(Mensagem([&] { alp.ValidarStatusALP(9620027); }), "Esta Alp já foi devolvida, não é possível ser atendida.");
    EXPECT_EQ(Mensagem([&] { alp.VerificaStatusAlp(9620028); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { alp.VerificaStatusAlp(9629998); }), "(sem erro)");

    EXPECT_EQ(alp.CarregarALP_Id("96209", "RESERVA", "9", "9620121"), 9620023);
    EXPECT_EQ(alp.VerificarReservaAlpTelevendaWeb("96209", "RESERVA", "9", "9620121"), 1);
    EXPECT_EQ(alp.CarregarALP_Id("96209", "RESERVA", "9", "9620131"), 0);
    EXPECT_EQ(alp.VerificarReservaAlpTelevendaWeb("96209", "RESERVA", "9", "9620131"), 0);
}

} // namespace
