// TSMAlp against the database: passengers, discounts, the reservation passenger, the check-in sheets and
// their confirmation; TSMAlpOO's load and save. Fixture: ALP 9430001 ("Agência", itinerary 9430011),
// 9430002 ("Requisitada", 9430012) and 9430003 ("Televenda", confirmed, itineraries 9430013 and
// 9430014), agencies 9430001 "9431" and 9430002 "9432", agent 9430005, reserved tickets 9430021-9430023.
#include "tests/db/alp/AlpFixture.h"
#include "modules/alp/uSMAlpOO.h"
#include "orm/tbAlp.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/alp/PacotePassageiros.h"
#include "tests/support/AoMesmoTempo.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace alptest;

const std::string kLimpar = LimparAlp(9430000, 9430999, {"9431", "9432"}) +
                            " DELETE FROM Venda WHERE Id BETWEEN 9430000 AND 9430999;"
                            " DELETE FROM Pessoa WHERE Id BETWEEN 9430000 AND 9430999;";

const std::string kMundo =
    korvane::test::Cenario().Agencia(9430001, "9431", "Itens Origem").Agencia(9430002, "9432", "Itens Destino").Sql() +
    " INSERT INTO Pessoa (Id, Codigo, Nome) VALUES (9430005, '9430005', 'Agente dos Itens');"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino,"
    "  Pessoa_Id_AgenteEmitente, DataOperacao, DataValidade, Obs) VALUES"
    "  (9430001, 0, 'Agência', 0, 9430001, 9430002, 9430005, '2027-02-01', '2027-08-01', 'antes'),"
    "  (9430002, 0, 'Requisitada', 0, 9430001, 9430002, 9430005, '2027-02-01', '2027-08-01', NULL),"
    "  (9430003, 943, 'Televenda', 1, 9430001, 9430002, 9430005, '2027-02-01', '2027-08-01', NULL);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino) VALUES"
    "  (9430011, 9430001, 2, 9430001, 9430002), (9430012, 9430002, 1, 9430001, 9430002),"
    "  (9430013, 9430003, 1, 9430001, 9430002), (9430014, 9430003, 1, 9430002, 9430001);"
    // Tickets reserved on the phone-sale ALP (9430021, 9430022 on two itineraries; 9430023 cancelled
    // reservation) and one on the agency ALP (9430024).
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, SitBilh, CodOrig, CodDes, CodEmb, Desemb, Viagem, HorPart, Poltrona, NomePass)"
    "  VALUES (9430021, '09431', 'N', '9431', '9432', '9431', '9432', '2027-03-10', '08:30:00', '11', 'Ana Fone'),"
    "  (9430022, '09431', 'N', '9432', '9431', '9432', '9431', '2027-03-10', '17:00:00', '12', 'Bia Fone'),"
    "  (9430023, '09431', 'N', '9431', '9432', '9431', '9432', '2027-03-10', '08:30:00', '13', 'Cid Fone'),"
    "  (9430024, '09431', 'N', '9431', '9432', '9431', '9432', '2027-03-10', '08:30:00', '14', 'Dan Balcao');"
    " INSERT INTO ALPPassagemReserva (MSGPA50_Id, ALPPassagem_Id, Cancelada) VALUES"
    "  (9430021, 9430013, 0), (9430022, 9430014, 0), (9430023, 9430013, 1), (9430024, 9430011, 0)";

class AlpItensDb : public AlpDbTeste {
protected:
    AlpItensDb() : AlpDbTeste(kLimpar, kMundo) {}
};

using alptest::Passageiro;

// "yyyy-mm-dd hh:nn" as a date-time.
rtl::TDateTime Data(const std::string& s)
{
    return rtl::EncodeDateTime(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)),
                               std::stoi(s.substr(11, 2)), std::stoi(s.substr(14, 2)), 0, 0);
}

rtl::Variant PacotePassageiros(const std::vector<Passageiro>& linhas) { return rtl::Variant(alptest::PacotePassageiros(linhas)); }

// "Nome|CPF|DataNascimento" of the itinerary's passengers in the table, by id.
V Passageiros(const std::string& tabela, int itinerario)
{
    return ColumnRaw("SELECT CONCAT_WS('|', Nome, IFNULL(CPF, 'NULL'), IFNULL(DataNascimento, 'NULL')) FROM " + tabela +
                     " WHERE AlpPassagem_Id = " + std::to_string(itinerario) + " ORDER BY Id");
}

// One transaction per packet in either kind's table: a blank Id inserts (date part only, no date
// NULL), a filled one updates that passenger, one left out of the packet stays; a row that fails
// (a passenger without a name) leaves every row of its packet unwritten and raises.
TEST_F(AlpItensDb, PassengersAreInsertedAndUpdatedInOneTransaction)
{
    struct Caso {
        const char* tipo;
        const char* tabela;
        int itinerario;
    };
    for (const Caso& c : {Caso{"Agência", "AlpPassagemPassageiro", 9430011},
                          Caso{"Requisitada", "AlpRequisitadaPassageiro", 9430012}}) {
        SCOPED_TRACE(c.tipo);
        const std::string it = std::to_string(c.itinerario);
        ExecRaw(std::string("INSERT INTO ") + c.tabela + " (AlpPassagem_Id, CPF, Nome, DataNascimento) VALUES (" + it +
                ", '111', 'Antigo Um', '1970-01-01'), (" + it + ", '222', 'Antigo Dois', NULL)");
        const int primeiro =
            std::stoi(ScalarRaw(std::string("SELECT MIN(Id) FROM ") + c.tabela + " WHERE AlpPassagem_Id = " + it));

        alp.InserirPassageirosAlp(PacotePassageiros({{std::nullopt, "Novo Sem Data", "333", std::nullopt},
                                                     {primeiro, "Um Corrigido", "999", Data("1985-06-07 15:45")}}),
                                  c.itinerario, c.tipo);
        EXPECT_EQ(Passageiros(c.tabela, c.itinerario),
                  (V{"Um Corrigido|999|1985-06-07", "Antigo Dois|222|NULL", "Novo Sem Data|333|NULL"}));

        // What CarregarPassageirosAlp gives back is what the point of sale sends again.
        auto lidos = korvane::test::Abrir(alp.CarregarPassageirosAlp(c.itinerario, c.tipo));
        V nomes;
        for (lidos->First(); !lidos->Eof(); lidos->Next())
            nomes.push_back(lidos->FieldByName("Id").AsString() + " " + lidos->FieldByName("Nome").AsString());
        EXPECT_EQ(nomes.size(), 3u);
        EXPECT_EQ(nomes[0], std::to_string(primeiro) + " Um Corrigido");

        const std::string erro = Mensagem([&] {
            alp.InserirPassageirosAlp(PacotePassageiros({{std::nullopt, "Nao Fica", "444", std::nullopt},
                                                         {primeiro, "Nao Muda", "555", std::nullopt},
                                                         {std::nullopt, "", "666", std::nullopt}}),
                                      c.itinerario, c.tipo);
        });
        EXPECT_NE(erro, "(sem erro)");
        EXPECT_NE(erro.find("Nome"), std::string::npos) << erro; // the database's message
        EXPECT_EQ(Passageiros(c.tabela, c.itinerario),
                  (V{"Um Corrigido|999|1985-06-07", "Antigo Dois|222|NULL", "Novo Sem Data|333|NULL"}));
    }
    // An empty packet writes nothing and is no error.
    EXPECT_EQ(Mensagem([&] { alp.InserirPassageirosAlp(PacotePassageiros({}), 9430011, "Agência"); }), "(sem erro)");
}

// "Cheia" is kept; any other text, exact case or not, is stored as "Líquida".
TEST_F(AlpItensDb, DiscountsStoreFullOrNetFare)
{
    struct Caso {
        const char* dado;
        const char* gravado;
    };
    for (const Caso& c : {Caso{"Cheia", "Cheia"}, Caso{"Líquida", "Líquida"}, Caso{"cheia", "Líquida"},
                          Caso{"", "Líquida"}, Caso{"Promocional", "Líquida"}}) {
        SCOPED_TRACE(c.dado);
        alp.DeletarDescontos(9430011);
        alp.InserirDescontos(9430011, "Idoso", c.dado, rtl::Currency(12.34L));
        EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Tipo, TipoTarifa, Valor) FROM ALPPassagemDesconto"
                            " WHERE ALPPassagem_Id = 9430011"),
                  (V{std::string("Idoso|") + c.gravado + "|12.3400"}));
    }
    auto lidos = korvane::test::Abrir(alp.VerificaItinerarioDesconto(9430011));
    ASSERT_EQ(lidos->RecordCount(), 1);
    EXPECT_EQ(lidos->FieldByName("Tipo").AsString(), "Idoso");
    EXPECT_EQ(lidos->FieldByName("Valor").AsCurrency(), rtl::Currency(12.34L));
}

// Only a reservation in force of a "Televenda" itinerary without passengers gets one; the date 0 is
// NULL; a second call, an "Agência" reservation, a cancelled one or an unknown ticket write nothing.
TEST_F(AlpItensDb, AReservationPassengerIsAddedOnlyForPhoneSales)
{
    const rtl::TDateTime nascimento = Data("1991-09-08 10:20");
    alp.VerificarIncluirPassageirosAlpReserva(9430021, "Ana Fone", "12345678901", "RG9", "SSP", nascimento);
    alp.VerificarIncluirPassageirosAlpReserva(9430021, "Outro Nome", "000", "", "", nascimento);
    alp.VerificarIncluirPassageirosAlpReserva(9430022, "Bia Fone", "98765432100", "", "", rtl::TDateTime());
    alp.VerificarIncluirPassageirosAlpReserva(9430023, "Cid Fone", "1", "", "", nascimento); // cancelled
    alp.VerificarIncluirPassageirosAlpReserva(9430024, "Dan Balcao", "2", "", "", nascimento); // "Agência"
    alp.VerificarIncluirPassageirosAlpReserva(9430999, "Ninguem", "3", "", "", nascimento);
    EXPECT_EQ(Passageiros("AlpPassagemPassageiro", 9430013), (V{"Ana Fone|12345678901|1991-09-08"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NumDoc, OrgExp) FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = 9430013"),
              "RG9|SSP");
    EXPECT_EQ(Passageiros("AlpPassagemPassageiro", 9430014), (V{"Bia Fone|98765432100|NULL"}));
    EXPECT_EQ(Passageiros("AlpPassagemPassageiro", 9430011), V{});
}

// Sixteen sessions adding the passenger of one reservation at once: one row.
TEST_F(AlpItensDb, ConcurrentReservationPassengersInsertOnce)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMAlp>(16, "itens", [](TSMAlp& m, int i) {
        m.VerificarIncluirPassageirosAlpReserva(9430021, "Sessao " + std::to_string(i), "1", "", "", rtl::TDateTime());
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AlpPassagemPassageiro WHERE AlpPassagem_Id = 9430013"), "1");
}

// Status 1 on one check-in row of each itinerary (a row tied only through ALPPassagemItinerario_Id
// counts), the sale confirmed, and False although rows changed; the ALP's sheet shows its
// reservations in force with their check-in.
TEST_F(AlpItensDb, CheckInConfirmationAndSheets)
{
    ExecRaw("INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (9430031, 9430001, 0);"
            " INSERT INTO AlpPassagemCheckin (ALPPassagem_Id, ALPPassagemItinerario_Id, DataHoraCheckIn) VALUES"
            "  (9430013, 0, '2027-03-10 08:00:00'), (9430013, 0, '2027-03-10 08:05:00'),"
            "  (NULL, 9430014, '2027-03-10 16:30:00')");

    auto folha = [&] {
        auto cds = korvane::test::Abrir(alp.CarregarDadosALPCheckIn(9430003));
        V linhas;
        for (cds->First(); !cds->Eof(); cds->Next())
            linhas.push_back(cds->FieldByName("MSGPA50_Id").AsString() + " " + cds->FieldByName("CheckIn").AsString() + " " +
                             cds->FieldByName("StatusCheckIn").AsString());
        return linhas;
    };
    EXPECT_EQ(folha(), (V{"9430021 SIM 0", "9430022 SIM 0"}));

    EXPECT_FALSE(alp.AlterarStatusCheckIn(9430003, 9430031));
    EXPECT_EQ(ColumnRaw("SELECT Status FROM AlpPassagemCheckin WHERE ALPPassagem_Id = 9430013"
                        " OR ALPPassagemItinerario_Id = 9430014 ORDER BY Id"),
              (V{"1", "0", "1"}));
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9430031"), "1");
    EXPECT_EQ(folha(), (V{"9430021 SIM 1", "9430022 SIM 1"}));
    EXPECT_TRUE(alp.VerificarCheckinALPPassagem(9430014));

    // An ALP without check-in rows: False too, nothing to mark.
    EXPECT_FALSE(alp.AlterarStatusCheckIn(9430001, 9430031));
    EXPECT_FALSE(alp.VerificarCheckinALPPassagem(9430011));
}

// The day's sheet at the boarding agency: only the confirmed phone-sale ALP's reservations in force;
// the time filters unless it is 0 or the alert is on; the alert keeps the tickets without check-in.
TEST_F(AlpItensDb, TheDaysWebCheckInSheet)
{
    ExecRaw("INSERT INTO AlpPassagemCheckin (ALPPassagem_Id, DataHoraCheckIn) VALUES (9430014, '2027-03-10 16:30:00')");
    const rtl::TDateTime dia = Data("2027-03-10 13:14");
    const rtl::TDateTime semHora = Data("2027-03-10 00:00");
    const rtl::TDateTime oitoEMeia = rtl::EncodeTime(8, 30, 0, 0);
    const rtl::TDateTime cinco = rtl::EncodeTime(17, 0, 0, 0);
    auto bilhetes = [](const rtl::Variant& pacote) {
        auto cds = korvane::test::Abrir(pacote);
        V ids;
        for (cds->First(); !cds->Eof(); cds->Next()) ids.push_back(cds->FieldByName("MSGPA50_Id").AsString());
        return ids;
    };
    EXPECT_EQ(bilhetes(alp.CarregarDadosWEBCheckIn(dia, semHora, "9431")), V{"9430021"});
    EXPECT_EQ(bilhetes(alp.CarregarDadosWEBCheckIn(dia, oitoEMeia, "9431")), V{"9430021"});
    EXPECT_EQ(bilhetes(alp.CarregarDadosWEBCheckIn(dia, cinco, "9431")), V{});
    EXPECT_EQ(bilhetes(alp.CarregarDadosWEBCheckIn_v2(dia, cinco, "9432", false)), V{"9430022"});
    // With the alert the time is not applied, and 9430022's itinerary already has its check-in.
    EXPECT_EQ(bilhetes(alp.CarregarDadosWEBCheckIn_v2(dia, cinco, "9432", true)), V{});
    EXPECT_EQ(bilhetes(alp.CarregarDadosWEBCheckIn_v2(dia, cinco, "9431", true)), V{"9430021"});
}

// Without requisition passengers the itinerary answers with its ordinary passengers in four columns.
TEST_F(AlpItensDb, RequisitionedItineraryFallsBackToOrdinaryPassengers)
{
    ExecRaw("INSERT INTO AlpPassagemPassageiro (AlpPassagem_Id, CPF, Nome, OrgExp, NumDoc) VALUES"
            " (9430012, '777', 'Eva Comum', 'SSP', 'RG7')");
    auto cds = korvane::test::Abrir(alp.CarregarPassageirosRequisitadaItinerario(9430012));
    EXPECT_EQ(Campos(*cds), (V{"Nome", "CPF", "OrgExp", "NumDoc"}));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Nome").AsString(), "Eva Comum");
}

// An ALP never refunded, without client or passenger, loads with its display values and saves back as
// an update of the same row; an entity without key inserts a new ALP and gets its key; an unknown id
// loads empty.
TEST_F(AlpItensDb, TheEntityLoadsAndSavesAnUnrefundedAlp)
{
    TSMAlpOO oo;
    auto carregada = oo.CarregarAlp(9430001);
    ASSERT_EQ(carregada->Id(), 9430001);
    EXPECT_EQ(carregada->Tipo(), "Agência");
    EXPECT_EQ(carregada->AgenciaEmitente_Codigo(), "9431");
    EXPECT_EQ(carregada->AgenciaDestino_Nome(), "Itens Destino");
    EXPECT_EQ(carregada->AgenteEmitente_Nome(), "Agente dos Itens");
    EXPECT_EQ(carregada->Pessoa_Nome_Cliente(), "");
    EXPECT_EQ(carregada->Obs(), "antes");

    carregada->SetObs("depois");
    oo.Execute(carregada);
    EXPECT_EQ(carregada->Id(), 9430001);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9430001"), "3");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Obs, Tipo, DataValidade) FROM ALP WHERE Id = 9430001"),
              "depois|Agência|2027-08-01");
    // What the row left empty stays empty: no client or passenger 0, no date of 1899, no registration
    // time of midnight.
    auto vazios = [] {
        return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(DataRegistro, 'NULL'), IFNULL(HoraRegistro, 'NULL'),"
                         " IFNULL(DataCaixa, 'NULL'), IFNULL(Pessoa_Id_Cliente, 'NULL'), IFNULL(Pessoa_Id_Destino, 'NULL'))"
                         " FROM ALP WHERE Id = 9430001");
    };
    EXPECT_EQ(vazios(), "NULL|NULL|NULL|NULL|NULL");
    // A time given after the load is written; a stored midnight loads and saves as midnight.
    carregada->SetHoraRegistro(rtl::EncodeTime(14, 5, 0, 0));
    oo.Execute(carregada);
    EXPECT_EQ(vazios(), "NULL|14:05:00|NULL|NULL|NULL");
    ExecRaw("UPDATE ALP SET HoraRegistro = '00:00:00' WHERE Id = 9430001");
    auto meiaNoite = oo.CarregarAlp(9430001);
    oo.Execute(meiaNoite);
    EXPECT_EQ(vazios(), "NULL|00:00:00|NULL|NULL|NULL");

    auto nova = oo.CarregarAlp(9430001);
    nova->SetId(0);
    nova->SetObs("copia");
    oo.Execute(nova);
    EXPECT_GT(nova->Id(), 0);
    EXPECT_NE(nova->Id(), 9430001);
    EXPECT_EQ(ScalarRaw("SELECT Obs FROM ALP WHERE Id = " + std::to_string(nova->Id())), "copia");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9430001"), "4");

    EXPECT_EQ(oo.CarregarAlp(9430999)->Id(), 0);
}

} // namespace
