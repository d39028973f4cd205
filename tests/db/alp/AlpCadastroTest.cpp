// The ALP record through dspAlp against the database: the fetch with its nested details, a nested
// insert with the new ids in pId, a modify row that carries only its changed fields, the itinerary
// rules ("Limite" and "Recurso" discounts, boarding and alighting agencies), the refusal to delete an
// ALP that holds reservations and the deletes once it holds none, many sessions inserting at once, and
// the derived amounts. ALP 9410001 ("Agência",
// not senior) has itinerary 9410011 (2 seats of 100.00 + 5.00 toll, 10.00 "Efetivo" discount) with a
// reservation of ticket 9410021.
#include "tests/db/alp/AlpFixture.h"
#include "modules/alp/AlpValores.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/PacoteDelta.h"

#include <string>

namespace {

using namespace alptest;
using korvane::test::Delta;

const std::string kMundo =
    korvane::test::Cenario().Agencia(9410001, "R941", "Cadastro Origem").Agencia(9410002, "R942", "Cadastro Destino").Sql() +
    " INSERT INTO Pessoa (Id, Nome, Tipo) VALUES (9410001, 'Agente Cadastro', 'Fisica');"
    " INSERT INTO ALP (Id, Tipo, Informatizada, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,"
    "  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, DataValidade,"
    "  ValorDespesa, ValorDinheiro, ValorDesconto)"
    "  VALUES (9410001, 'Agência', 1, 0, '2027-01-05', '2027-01-05', '10:00:00', 0, 9410001, 9410002, 9410001,"
    "  '2027-02-05', 3, 20, 1);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id,"
    "  Tarifa, Seguro, TaxaEmbarque) VALUES (9410011, 9410001, 2, 9410001, 9410002, 0, 100, 0, 0);"
    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (9410011, 4, 5);"
    " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (9410011, 'Efetivo', 'Cheia', 10);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, CodOrig, CodDes)"
    "  VALUES (9410021, '00001', '   RESERVA', '    1', '0009410021', 'N', 'R941', 'R942');"
    " INSERT INTO ALPPassagemReserva (ALPPassagem_Id, MSGPA50_Id) VALUES (9410011, 9410021)";

class AlpCadastro : public AlpDbTeste {
protected:
    AlpCadastro()
        : AlpDbTeste(LimparAlp(9410000, 9410999, {"R941", "R942"}) + " DELETE FROM Pessoa WHERE Id = 9410001;", kMundo)
    {
    }

    data::packet::DataPacket Buscar(std::int32_t id)
    {
        alp.ADQALP.Close();
        alp.ADQALP.ParamByName("ID").SetValue(id);
        return data::packet::ReadBinary(alp.dspAlp.GetRecords());
    }
    db::TApplyResult Aplicar(const data::packet::DataPacket& delta)
    {
        db::TApplyResult r = alp.dspAlp.ApplyUpdates(delta, 0);
        EXPECT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
        return r;
    }
};

std::size_t Indice(const std::vector<data::packet::PacketField>& campos, const std::string& nome)
{
    std::size_t i = 0;
    while (i < campos.size() && campos[i].Name != nome) ++i;
    EXPECT_LT(i, campos.size()) << nome;
    return i;
}

// The nested list `lista` of a level: its fields and its place among the level's nested lists.
std::pair<const std::vector<data::packet::PacketField>*, std::size_t> Aninhada(const std::vector<data::packet::PacketField>& campos,
                                                                               const std::string& lista)
{
    std::size_t k = 0;
    for (const auto& f : campos) {
        if (f.DataType != data::ftDataSet) continue;
        if (f.Name == lista) return {&f.Fields, k};
        ++k;
    }
    ADD_FAILURE() << "no nested list " << lista;
    return {&campos, 0};
}

// A row of ADQReserva under the last itinerary row of the last ALP row of the delta.
void Reserva(data::packet::DataPacket& p, std::uint8_t status, const Delta::Valores& valores)
{
    const auto [itinerarios, k] = Aninhada(p.Fields, "ADQItinerario");
    const auto [reservas, j] = Aninhada(*itinerarios, "ADQReserva");
    data::packet::PacketRow& itinerario = p.Rows.back().Details[k].back();
    itinerario.Details.resize(1);
    data::packet::PacketRow r;
    r.Status = status;
    r.Values.assign(reservas->size(), rtl::Null);
    for (const auto& [nome, valor] : valores) r.Values[Indice(*reservas, nome)] = valor;
    itinerario.Details[j].push_back(r);
    if (itinerario.Status == data::packet::rsUnmodified) itinerario.Status |= data::packet::rsDetailUpdates;
}

TEST_F(AlpCadastro, FetchGivesTheAlpWithItsItinerariesAndReservationsNested)
{
    data::TClientDataSet cds;
    alp.ADQALP.Close();
    alp.ADQALP.ParamByName("ID").SetValue(9410001);
    cds.SetData(alp.dspAlp.GetRecords());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente_Codigo").AsString(), "R941");
    EXPECT_EQ(cds.FieldByName("AgenteEmitente_Nome").AsString(), "Agente Cadastro");
    EXPECT_EQ(cds.FieldByName("DataHoraRegistro").AsString(), "05/01/2027 10:00:00");
    EXPECT_EQ(cds.FieldByName("EstornoSite").AsString(), "NÃO");
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);
    // (100 + 5 - 10) x 2 = 190; total 20 + 190 + 3 - 1.
    EXPECT_EQ(cds.FieldByName("TotalPassagens").AsString(), "190");
    EXPECT_EQ(cds.FieldByName("Total").AsString(), "212");
    EXPECT_EQ(cds.FieldByName("QtdItinerario").AsInteger(), 1);
    data::TClientDataSet& itinerarios = cds.NestedDataSet("ADQItinerario");
    ASSERT_EQ(itinerarios.RecordCount(), 1);
    EXPECT_EQ(itinerarios.FieldByName("DescontoEfetivo").AsString(), "10");
    EXPECT_EQ(itinerarios.FieldByName("Adicional").AsString(), "5");
    EXPECT_EQ(itinerarios.FieldByName("Total").AsString(), "190");
    data::TClientDataSet& reservas = itinerarios.NestedDataSet("ADQReserva");
    ASSERT_EQ(reservas.RecordCount(), 1);
    EXPECT_EQ(reservas.FieldByName("Modelo").AsString(), "RESERVA");
    EXPECT_EQ(reservas.FieldByName("Origem").AsString(), "R941 - Cadastro Origem");
    EXPECT_EQ(reservas.FieldByName("Situacao").AsString(), "Normal");
}

// Limite follows the posted value and stays one row; Recurso is added on a changed DescontoRecurso only,
// never when a modify row leaves it unchanged (NOT-CHANGED) while another field changes.
TEST_F(AlpCadastro, LimiteStaysOneRowAndRecursoIsAddedOnlyWhenPosted)
{
    auto editar = [&](const Delta::Valores& original, const Delta::Valores& mudancas) {
        Delta d(Buscar(9410001));
        d.Mestre(data::packet::rsUnmodified, {{"Id", 9410001}});
        d.Detalhe("ADQItinerario", data::packet::rsOriginal, original);
        d.Detalhe("ADQItinerario", data::packet::rsModified, mudancas);
        const db::TApplyResult r = alp.dspAlp.ApplyUpdates(d.Pacote(), 0);
        EXPECT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    };
    auto descontos = [] {
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Tipo, ':', TipoTarifa, ':', Valor + 0e0) ORDER BY Id) FROM ALPPassagemDesconto"
                         " WHERE ALPPassagem_Id = 9410011");
    };
    editar({{"Id", 9410011}, {"DescontoLimite", 0.0}, {"DescontoRecurso", 0.0}},
           {{"DescontoLimite", 7.5}, {"DescontoLimite_Tipo", "Líquida"}, {"DescontoRecurso", 4.0}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Limite:Líquida:7.5,Recurso:Cheia:4");
    // The quantity alone: neither Limite dropped nor Recurso added.
    editar({{"Id", 9410011}, {"Quantidade", 2}, {"DescontoLimite", 7.5}, {"DescontoLimite_Tipo", "Líquida"}, {"DescontoRecurso", 4.0}},
           {{"Quantidade", 3}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Limite:Líquida:7.5,Recurso:Cheia:4");
    EXPECT_EQ(ScalarRaw("SELECT Quantidade FROM ALPPassagem WHERE Id = 9410011"), "3");
    // A new Limite value updates the one row; 0 removes it.
    editar({{"Id", 9410011}, {"DescontoLimite", 7.5}, {"DescontoLimite_Tipo", "Líquida"}}, {{"DescontoLimite", 2.0}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Limite:Líquida:2,Recurso:Cheia:4");
    editar({{"Id", 9410011}, {"DescontoLimite", 2.0}}, {{"DescontoLimite", 0.0}});
    EXPECT_EQ(descontos(), "Efetivo:Cheia:10,Recurso:Cheia:4");
}

// An ALP that holds a reservation is not deleted; its itinerary is, with its satellites.
TEST_F(AlpCadastro, DeletesAreRefusedWhileReservationsRemainAndAnItineraryTakesItsSatellites)
{
    {
        Delta d(Buscar(9410001));
        d.Mestre(data::packet::rsDeleted, {{"Id", 9410001}});
        const db::TApplyResult r = alp.dspAlp.ApplyUpdates(d.Pacote(), 0);
        ASSERT_EQ(r.ErrorCount, 1);
        EXPECT_EQ(r.Errors[0].Message, "É necessário desmarcar a(s) reserva(s) desta alp antes de exclui-la");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALP WHERE Id = 9410001"), "1");
    }
    Delta d(Buscar(9410001));
    d.Mestre(data::packet::rsUnmodified, {{"Id", 9410001}});
    d.Detalhe("ADQItinerario", data::packet::rsDeleted, {{"Id", 9410011}});
    const db::TApplyResult r = alp.dspAlp.ApplyUpdates(d.Pacote(), 0);
    ASSERT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    EXPECT_EQ(ScalarRaw("SELECT (SELECT COUNT(*) FROM ALPPassagem WHERE Id = 9410011) + (SELECT COUNT(*) FROM ALPPassagemReserva"
                        " WHERE ALPPassagem_Id = 9410011) + (SELECT COUNT(*) FROM ALPPassagemDesconto WHERE ALPPassagem_Id = 9410011)"
                        " + (SELECT COUNT(*) FROM ALPPassagemAdicional WHERE ALPPassagem_Id = 9410011)"),
              "0");
}

// One apply inserts an ALP, its itinerary and the itinerary's reservation: each detail goes to the row
// its master got, pId brings each new id back, and the itinerary's rules run on the posted values.
TEST_F(AlpCadastro, ANestedInsertGivesEachRowItsMastersIdAndPId)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, CodOrig, CodDes)"
            " VALUES (9410022, '00001', '   RESERVA', '    1', '0009410022', 'N', 'R941', 'R942')");
    Delta d(Buscar(9410001));
    d.Mestre(data::packet::rsInserted,
             {{"Tipo", "Agência"}, {"Informatizada", 1}, {"Idoso", 0}, {"DataOperacao", rtl::EncodeDate(2027, 1, 10)},
              {"Confirmada", 0}, {"AgenciaEmitente_Id", 9410001}, {"AgenciaDestino_Id", 9410002}, {"AgenteEmitente_Id", 9410001},
              {"DataValidade", rtl::EncodeDate(2027, 2, 10)}, {"ValorDespesa", 2.0}, {"ValorDinheiro", 0.0}, {"Obs", "nova"}});
    d.Detalhe("ADQItinerario", data::packet::rsInserted,
              {{"Quantidade", 2}, {"Seccionamento_Id_Origem", 9410001}, {"Seccionamento_Id_Destino", 9410002}, {"Viagem_Id", 0},
               {"Tarifa", 80.0}, {"Seguro", 1.0}, {"TaxaEmbarque", 0.0}, {"DescontoLimite", 5.0}, {"DescontoLimite_Tipo", "Cheia"},
               {"DescontoRecurso", 3.0}, {"Seccionamento_Id_Embarque", 9410002}, {"Seccionamento_Id_Desembarque", 9410001}});
    data::packet::DataPacket pacote = d.Pacote();
    Reserva(pacote, data::packet::rsInserted, {{"MSGPA50_Id", 9410022}});
    const db::TApplyResult r = Aplicar(pacote);

    const std::string novo = ScalarRaw("SELECT Id FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9410001 AND Obs = 'nova'");
    const std::string itinerario = ScalarRaw("SELECT Id FROM ALPPassagem WHERE ALP_Id = " + novo);
    const std::string reserva = ScalarRaw("SELECT Id FROM ALPPassagemReserva WHERE MSGPA50_Id = 9410022");
    EXPECT_EQ(ScalarRaw("SELECT ALPPassagem_Id FROM ALPPassagemReserva WHERE Id = " + reserva), itinerario);
    ASSERT_EQ(r.Delta.Rows.size(), 1u);
    const auto& mestre = r.Delta.Rows[0];
    EXPECT_EQ(mestre.Values[Indice(r.Delta.Fields, "pId")].AsString(), novo);
    const auto [itinerarios, k] = Aninhada(r.Delta.Fields, "ADQItinerario");
    const auto& linhaItinerario = mestre.Details[k].at(0);
    EXPECT_EQ(linhaItinerario.Values[Indice(*itinerarios, "pId")].AsString(), itinerario);
    const auto [reservas, j] = Aninhada(*itinerarios, "ADQReserva");
    EXPECT_EQ(linhaItinerario.Details.at(j).at(0).Values[Indice(*reservas, "pId")].AsString(), reserva);

    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) FROM AlpPassagemRecurso"
                        " WHERE AlpPassagem_Id = " + itinerario),
              "9410002|9410001");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Tipo, ':', TipoTarifa, ':', Valor + 0e0) ORDER BY Id) FROM ALPPassagemDesconto"
                        " WHERE ALPPassagem_Id = " + itinerario),
              "Limite:Cheia:5,Recurso:Cheia:3");
    // Fetched again: (80 + 1 - 5 - 3) x 2 = 146, the fee on top.
    data::TClientDataSet cds;
    alp.ADQALP.Close();
    alp.ADQALP.ParamByName("ID").SetValue(std::stoi(novo));
    cds.SetData(alp.dspAlp.GetRecords());
    EXPECT_EQ(cds.FieldByName("TotalPassagens").AsCurrency(), rtl::Currency(146));
    EXPECT_EQ(cds.FieldByName("Total").AsCurrency(), rtl::Currency(148));
    EXPECT_EQ(cds.NestedDataSet("ADQItinerario").NestedDataSet("ADQReserva").RecordCount(), 1);
}

// A modify row writes the fields it carries, under their table's names, and nothing else: a column
// another clerk changed since the fetch keeps that change; derived columns are never written.
TEST_F(AlpCadastro, AModifyWritesOnlyTheFieldsItCarries)
{
    Delta d(Buscar(9410001));
    ExecRaw("UPDATE ALP SET ValorDinheiro = 99 WHERE Id = 9410001");
    d.Mestre(data::packet::rsOriginal, {{"Id", 9410001}, {"Obs", rtl::Null}, {"AgenciaDestino_Id", 9410002}});
    d.Mestre(data::packet::rsModified, {{"Obs", "editada"}, {"AgenciaDestino_Id", 9410001}, {"AgenciaDestino_Nome", "Outro Nome"}});
    Aplicar(d.Pacote());
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Obs, Seccionamento_Id_AgenciaDestino, ValorDinheiro + 0e0, ValorDespesa + 0e0,"
                        " DataValidade, HoraRegistro) FROM ALP WHERE Id = 9410001"),
              "editada|9410001|99|3|2027-02-05|10:00:00");
    EXPECT_EQ(ScalarRaw("SELECT Nome FROM Seccionamento WHERE Id = 9410002"), "Cadastro Destino");
}

// Once its reservation is unmarked (a reservation delete in a delta), the ALP is deleted with its
// itinerary and the itinerary's satellites.
TEST_F(AlpCadastro, AnAlpWithoutReservationsIsDeleted)
{
    Delta d(Buscar(9410001));
    d.Mestre(data::packet::rsUnmodified, {{"Id", 9410001}});
    d.Detalhe("ADQItinerario", data::packet::rsUnmodified, {{"Id", 9410011}});
    data::packet::DataPacket pacote = d.Pacote();
    const std::string reserva = ScalarRaw("SELECT Id FROM ALPPassagemReserva WHERE MSGPA50_Id = 9410021");
    Reserva(pacote, data::packet::rsDeleted, {{"Id", std::stoi(reserva)}});
    Aplicar(pacote);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALPPassagemReserva WHERE ALPPassagem_Id = 9410011"), "0");

    Delta apagar(Buscar(9410001));
    apagar.Mestre(data::packet::rsDeleted, {{"Id", 9410001}});
    apagar.Detalhe("ADQItinerario", data::packet::rsDeleted, {{"Id", 9410011}});
    Aplicar(apagar.Pacote());
    EXPECT_EQ(ScalarRaw("SELECT (SELECT COUNT(*) FROM ALP WHERE Id = 9410001) + (SELECT COUNT(*) FROM ALPPassagem WHERE Id = 9410011)"
                        " + (SELECT COUNT(*) FROM ALPPassagemDesconto WHERE ALPPassagem_Id = 9410011)"
                        " + (SELECT COUNT(*) FROM ALPPassagemAdicional WHERE ALPPassagem_Id = 9410011)"),
              "0");
}

// Sixteen clerks save new ALPs at once, each with three itineraries whose rules write their "Limite"
// and "Recurso" discounts: none waits for another into a deadlock, and every ALP has its rows.
TEST_F(AlpCadastro, SixteenSessionsInsertAlpsAtOnce)
{
    Delta d(Buscar(9410001));
    d.Mestre(data::packet::rsInserted,
             {{"Tipo", "Agência"}, {"Informatizada", 1}, {"Idoso", 0}, {"DataOperacao", rtl::EncodeDate(2027, 1, 10)},
              {"Confirmada", 0}, {"AgenciaEmitente_Id", 9410001}, {"AgenciaDestino_Id", 9410002}, {"AgenteEmitente_Id", 9410001},
              {"DataValidade", rtl::EncodeDate(2027, 2, 10)}, {"ValorDespesa", 0.0}, {"ValorDinheiro", 0.0}, {"Obs", "simultanea"}});
    for (int i = 0; i < 3; ++i)
        d.Detalhe("ADQItinerario", data::packet::rsInserted,
                  {{"Quantidade", 1}, {"Seccionamento_Id_Origem", 9410001}, {"Seccionamento_Id_Destino", 9410002}, {"Viagem_Id", 0},
                   {"Tarifa", 50.0}, {"DescontoLimite", 3.0}, {"DescontoLimite_Tipo", "Cheia"}, {"DescontoRecurso", 2.0},
                   {"Seccionamento_Id_Embarque", 9410001}, {"Seccionamento_Id_Desembarque", 9410002}});
    const data::packet::DataPacket pacote = d.Pacote();
    const auto respostas = korvane::test::AoMesmoTempo<TSMAlp>(16, "alpcadastro", [&](TSMAlp& m, int) {
        for (int k = 0; k < 4; ++k) {
            m.ADQALP.Close();
            m.ADQALP.ParamByName("ID").SetValue(9410001);
            m.dspAlp.GetRecords();
            const db::TApplyResult r = m.dspAlp.ApplyUpdates(pacote, 0);
            if (r.ErrorCount != 0) throw rtl::Exception(r.Errors.empty() ? "erro" : r.Errors[0].Message);
        }
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(DISTINCT A.Id), COUNT(DISTINCT P.Id), COUNT(D.Id), COUNT(DISTINCT R.AlpPassagem_Id))"
                        " FROM ALP A JOIN ALPPassagem P ON P.ALP_Id = A.Id LEFT JOIN ALPPassagemDesconto D ON D.ALPPassagem_Id = P.Id"
                        " LEFT JOIN AlpPassagemRecurso R ON R.AlpPassagem_Id = P.Id WHERE A.Obs = 'simultanea'"
                        " AND A.Seccionamento_Id_AgenciaEmitente = 9410001"),
              "64|192|384|192");
}

// Sixteen clerks each give their own itinerary, which has no discount yet, a "Limite" at once: none
// waits for another into a deadlock. Then eight clerks post one itinerary's "Limite" at once: it stays
// one row.
TEST_F(AlpCadastro, SixteenSessionsGiveTheirItinerariesALimiteAtOnce)
{
    std::string sql;
    for (int i = 0; i < 16; ++i) {
        const std::string alpId = std::to_string(9410100 + i), itinerario = std::to_string(9410200 + i);
        sql += "INSERT INTO ALP (Id, Tipo, Informatizada, Idoso, DataOperacao, Confirmada, Seccionamento_Id_AgenciaEmitente,"
               " Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, DataValidade, ValorDespesa, ValorDinheiro, ValorDesconto)"
               " VALUES (" + alpId + ", 'Agência', 1, 0, '2027-01-05', 0, 9410001, 9410002, 9410001, '2027-02-05', 0, 0, 0);"
               " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id,"
               " Tarifa, Seguro, TaxaEmbarque) VALUES (" + itinerario + ", " + alpId + ", 1, 9410001, 9410002, 0, 50, 0, 0);";
    }
    ExecRaw(sql);
    auto limite = [&](int alpId, int itinerario, double valor) {
        Delta d(Buscar(alpId));
        d.Mestre(data::packet::rsUnmodified, {{"Id", alpId}});
        d.Detalhe("ADQItinerario", data::packet::rsOriginal, {{"Id", itinerario}, {"DescontoLimite", 0.0}});
        d.Detalhe("ADQItinerario", data::packet::rsModified, {{"DescontoLimite", valor}, {"DescontoLimite_Tipo", "Cheia"}});
        return d.Pacote();
    };
    std::vector<data::packet::DataPacket> pacotes;
    for (int i = 0; i < 16; ++i) pacotes.push_back(limite(9410100 + i, 9410200 + i, 3.0));
    const data::packet::DataPacket mesmo = limite(9410100, 9410200, 4.0);
    auto aplicar = [](TSMAlp& m, const data::packet::DataPacket& p) {
        const db::TApplyResult r = m.dspAlp.ApplyUpdates(p, 0);
        if (r.ErrorCount != 0) throw rtl::Exception(r.Errors.empty() ? "erro" : r.Errors[0].Message);
    };
    EXPECT_EQ(korvane::test::AoMesmoTempo<TSMAlp>(16, "alplimite", [&](TSMAlp& m, int i) { aplicar(m, pacotes[i]); }),
              V(16, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), COUNT(DISTINCT ALPPassagem_Id)) FROM ALPPassagemDesconto"
                        " WHERE ALPPassagem_Id BETWEEN 9410200 AND 9410215 AND Tipo = 'Limite'"),
              "16|16");
    EXPECT_EQ(korvane::test::AoMesmoTempo<TSMAlp>(8, "alplimite1", [&](TSMAlp& m, int) { aplicar(m, mesmo); }),
              V(8, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Valor + 0e0) FROM ALPPassagemDesconto WHERE ALPPassagem_Id = 9410200 AND Tipo = 'Limite'"),
              "4");
}

// The derived amounts as the fetch computes them: the senior total sums its discounts and charges and
// is rounded to the cent (halves away from zero), the other total is not; an ALP without itineraries
// totals its cash, fee and discount alone.
TEST_F(AlpCadastro, DerivedAmounts)
{
    struct Caso {
        int alp;
        int idoso;
        const char* itinerario; // Tarifa, Quantidade; "" for none
        std::int64_t totalPassagens, total, totalItinerario; // in 1/10000
    };
    // Each itinerary: its Tarifa and Quantidade, discounts 0.50 "Efetivo" and 0.25 "Recurso", charge 0.3333.
    const std::vector<Caso> casos = {
        {9410002, 1, "10.3333, 3", 297500, 297500 + 220000, 297498},  // (10.3333 - 0.75 + 0.3333) x 3 = 29.7498
        {9410003, 0, "10.3333, 3", 297498, 297498 + 220000, 297498},
        {9410004, 1, "10.0467, 1", 96300, 96300 + 220000, 96300},     // 9.6300 exactly
        {9410005, 1, "10.0417, 1", 96300, 96300 + 220000, 96250},     // 9.6250: a half, away from zero
        {9410006, 0, "", 0, 220000, 0},
    };
    for (const Caso& c : casos) {
        const std::string id = std::to_string(c.alp);
        ExecRaw("INSERT INTO ALP (Id, Tipo, Informatizada, Idoso, DataOperacao, Confirmada, Seccionamento_Id_AgenciaEmitente,"
                " Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, DataValidade, ValorDespesa, ValorDinheiro, ValorDesconto)"
                " VALUES (" + id + ", 'Agência', 1, " + std::to_string(c.idoso) + ", '2027-01-05', 0, 9410001, 9410002, 9410001,"
                " '2027-02-05', 3, 20, 1)");
        if (*c.itinerario)
            ExecRaw("INSERT INTO ALPPassagem (Id, ALP_Id, Tarifa, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
                    " VALUES (" + id + ", " + id + ", " + c.itinerario + ", 9410001, 9410002);"
                    " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (" + id + ", 'Efetivo', 'Cheia', 0.5),"
                    " (" + id + ", 'Recurso', 'Cheia', 0.25);"
                    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (" + id + ", 3, 0.3333)");
        data::TClientDataSet cds;
        alp.ADQALP.Close();
        alp.ADQALP.ParamByName("ID").SetValue(c.alp);
        cds.SetData(alp.dspAlp.GetRecords());
        SCOPED_TRACE(c.alp);
        ASSERT_EQ(cds.RecordCount(), 1);
        EXPECT_EQ(cds.FieldByName("TotalPassagens").AsCurrency().Raw(), c.totalPassagens);
        EXPECT_EQ(cds.FieldByName("Total").AsCurrency().Raw(), c.total);
        data::TClientDataSet& itinerarios = cds.NestedDataSet("ADQItinerario");
        EXPECT_EQ(cds.FieldByName("QtdItinerario").AsInteger(), *c.itinerario ? 1 : 0);
        if (*c.itinerario) EXPECT_EQ(itinerarios.FieldByName("Total").AsCurrency().Raw(), c.totalItinerario);
    }
}

// The route of the other ticketing system needs both ends served by it; the pending quantity counts
// the issued tickets in force.
TEST_F(AlpCadastro, OtherSystemsRouteAndPendingQuantity)
{
    auto valores = [] {
        return ScalarRaw("SELECT CONCAT_WS('|', " + alp::SqlRotaOutroSistema("p") + ", " + alp::SqlQtdPendente("p") +
                         ") FROM ALPPassagem p WHERE p.Id = 9410011");
    };
    EXPECT_EQ(valores(), "0|2");
    ExecRaw("INSERT INTO SeccionamentoViarota (Seccionamento_Id, ConsultarViarota) VALUES (9410001, 1), (9410002, 0);"
            " INSERT INTO MyOrb.MSGPA50 (Id, SitBilh) VALUES (9410031, 'N'), (9410032, 'C');"
            " INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9410011, 9410031), (9410011, 9410032)");
    EXPECT_EQ(valores(), "0|1");
    ExecRaw("UPDATE SeccionamentoViarota SET ConsultarViarota = 1 WHERE Seccionamento_Id = 9410002");
    EXPECT_EQ(valores(), "1|1");
}

} // namespace
