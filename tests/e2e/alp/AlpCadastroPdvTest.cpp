// The ALP record through its provider dspAlp as a point of sale uses it: the nested packet fetched over
// TCP and decoded field by field, change packets with nested itinerary and reservation rows applied over
// TCP and REST and read back from the database. Fixture ids 9436000-9436999: ALP 9436001 ("Agência",
// pending) from agency "001" (Id 3, of the e2e reset) to agency R962 (Id 9436002), agent 9436005,
// customer 9436006; itinerary 9436011 (2 seats: fare 100.00, insurance 2.00, boarding fee 3.00, toll
// 5.00, "Efetivo" discount 10.00) holding the reservation of ticket 9436021 (in force) and of ticket
// 9436022 (cancelled); ticket 9436023 is free for a new reservation.
#include "tests/e2e/alp/ServidorAlp.h"
#include "tests/support/Cenario.h"

#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
namespace pk = data::packet;
using V = std::vector<std::string>;

namespace {

// Parenthesised so it can follow IN directly. It finds itineraries by their ALP and not by an id
// range, so it also covers one that a test inserts, whose Id is not known beforehand.
const char* const kItinerarios = "(SELECT Id FROM ALPPassagem WHERE ALP_Id = 9436001)";

// Builds the cleanup SQL without running it. SetUp puts it ahead of its inserts and TearDown runs
// it alone, so it has to work both on an empty world and on a full one.
std::string Limpar()
{
    // A std::string copy, because a literal and a const char* cannot be joined with +.
    const std::string its = kItinerarios;
    // The rows hanging from an itinerary go first: the subquery reads ALPPassagem, so once that
    // table is emptied it would select nothing and the discounts, extras, boarding rows and
    // reservations would stay behind. Reservations are also matched by ticket range, which catches
    // a fixture ticket linked to some other itinerary. Of the agencies only 9436002 is removed,
    // since agency 3 belongs to the e2e reset.
    return "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id IN " + its + ";"
           " DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id IN " + its + ";"
           " DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id IN " + its + ";"
           " DELETE FROM ALPPassagemReserva WHERE ALPPassagem_Id IN " + its + " OR MSGPA50_Id BETWEEN 9436000 AND 9436999;"
           " DELETE FROM ALPPassagem WHERE ALP_Id = 9436001; DELETE FROM ALP WHERE Id BETWEEN 9436000 AND 9436999;"
           " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9436000 AND 9436999;"
           " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9436000 AND 9436999;"
           " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9436000 AND 9436999;"
           " DELETE FROM Pessoa WHERE Id BETWEEN 9436000 AND 9436999; DELETE FROM Seccionamento WHERE Id = 9436002;";
}

// Rebuilds the same ALP before each test, so a test may change it freely. The static helpers wrap
// the two provider calls made over TCP and the reading of stored discounts; the REST calls are
// written out in the tests.
class AlpCadastroPdv : public alpe2e::ServidorAlp {
protected:
    void SetUp() override
    {
        // Cleaning first lets the fixed ids be inserted again even if an earlier run stopped
        // before its TearDown. Telefone3 is the one phone column filled, so the customer's phone
        // expected later has to come from it. Both 9436021 and the cancelled 9436022 are linked to
        // the itinerary, which gives the fetch something to leave out, while 9436023 travels the
        // opposite way and has no link yet.
        ExecRaw(Limpar() + korvane::test::Cenario().Agencia(9436002, "R962", "Cadastro Pdv Destino").Sql() +
                " INSERT INTO Pessoa (Id, Nome, Tipo, Telefone3) VALUES (9436005, 'Agente Pdv', 'Fisica', NULL),"
                "  (9436006, 'Cliente Pdv', 'Fisica', '(19) 3333-0006');"
                " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (9436005, '9436');"
                " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9436006, '943.600.006-00');"
                " INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,"
                "  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,"
                "  Pessoa_Nome_Destino, DataValidade, ValorDespesa, ValorDinheiro, ValorDesconto, Obs)"
                "  VALUES (9436001, 'Agência', 1, 0, 0, '2027-03-01', '2027-03-01', '09:15:00', 0, 3, 9436002, 9436005, 9436006,"
                "  'Rui Coletor', '2027-05-30', 3, 20, 1, 'pdv');"
                " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id,"
                "  Tarifa, Seguro, TaxaEmbarque) VALUES (9436011, 9436001, 2, 3, 9436002, 0, 100, 2, 3);"
                " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)"
                "  VALUES (9436011, 3, 9436002);"
                " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (9436011, 4, 5);"
                " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (9436011, 'Efetivo', 'Cheia', 10);"
                " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh, Sentido, CodOrig, CodDes, CodEmb, Desemb,"
                "  Saida) VALUES (9436021, '00001', 'RESERVA', '    9', '0009436021', 'N', '1', '001', 'R962', '001', 'R962',"
                "  '2027-03-20'), (9436022, '00001', 'RESERVA', '    9', '0009436022', 'C', '1', '001', 'R962', '001', 'R962',"
                "  '2027-03-20'), (9436023, '00001', 'RESERVA', '    9', '0009436023', 'N', '2', 'R962', '001', 'R962', '001',"
                "  '2027-03-27');"
                " INSERT INTO ALPPassagemReserva (ALPPassagem_Id, MSGPA50_Id) VALUES (9436011, 9436021), (9436011, 9436022)");
    }
    // Also removes what a test added through the provider, as the new itinerary is found by its
    // ALP.
    void TearDown() override { ExecRaw(Limpar()); }

    // The provider's fetch of one ALP over TCP: its answer ([RecsOut, Params, OwnerData, packet]).
    static bj::array Buscar(e2e::TcpClient& pdv, int id)
    {
        // The provider's parameters travel as a list of name and value pairs, here the single pair
        // ID and id.
        const bj::value r = pdv.Execute("TSMAlp.AS_GetRecords", {"dspAlp", -1, 1, "", bj::array{bj::array{"ID", id}}, nullptr});
        // ASSERT macros need a function returning void, so the failure is recorded with
        // ADD_FAILURE and an empty array comes back. Callers must therefore assert the size of 4
        // before they index the answer.
        if (!r.as_object().contains("result")) {
            ADD_FAILURE() << bj::serialize(r);
            return {};
        }
        return r.at("result").as_array();
    }
    // Encodes the delta as a binary packet and then as JSON, and returns the raw answer. A refused
    // row still arrives under "result", so the caller has to check the error count as well as the
    // absence of an error.
    static bj::value Aplicar(e2e::TcpClient& pdv, const pk::DataPacket& delta)
    {
        return pdv.Execute("TSMAlp.AS_ApplyUpdates", {"dspAlp", rpc::BytesToJson(pk::WriteBinary(delta)), -1, nullptr});
    }
    static std::string Descontos(const std::string& itinerario)
    {
        // Gives one "Tipo:TipoTarifa:Valor" entry per discount row, in Id order, so a duplicated
        // or missing row changes the text. Adding 0e0 turns the value into a double, which drops
        // trailing zeros: 10.0000 would read as 10 and 2.5000 as 2.5.
        return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Tipo, ':', TipoTarifa, ':', Valor + 0e0) ORDER BY Id) FROM ALPPassagemDesconto"
                         " WHERE ALPPassagem_Id = " + itinerario);
    }
};

// The ALP row, its itinerary and the itinerary's reservations in force, field by field; the other nested
// lists empty. Over REST the fetch answers its first output, the number of records.
TEST_F(AlpCadastroPdv, TheNestedPacketOverTcpAndItsRecordCountOverRest)
{
    auto pdv = Pdv();
    const bj::value nomes = pdv->Execute("TSMAlp.AS_GetProviderNames", {});
    EXPECT_NE(bj::serialize(nomes).find("\"dspAlp\""), std::string::npos) << bj::serialize(nomes);

    const bj::array r = Buscar(*pdv, 9436001);
    ASSERT_EQ(r.size(), 4u);
    // Counts the ALP row alone; nested itineraries and reservations do not add to it.
    EXPECT_EQ(r[0], 1);
    data::TClientDataSet alp;
    alp.SetData(rpc::BytesFromJson(r[3]));
    ASSERT_EQ(alp.RecordCount(), 1);
    EXPECT_EQ(alp.FieldByName("Id").AsInteger(), 9436001);
    EXPECT_EQ(alp.FieldByName("Tipo").AsString(), "Agência");
    EXPECT_EQ(alp.FieldByName("Numero").AsInteger(), 0);
    EXPECT_FALSE(alp.FieldByName("Confirmada").AsBoolean());
    EXPECT_FALSE(alp.FieldByName("Idoso").AsBoolean());
    EXPECT_EQ(alp.FieldByName("AgenciaEmitente_Id").AsInteger(), 3);
    EXPECT_EQ(alp.FieldByName("AgenciaEmitente_Codigo").AsString(), "001");
    EXPECT_EQ(alp.FieldByName("AgenciaEmitente_Nome").AsString(), "Agência Centro");
    EXPECT_EQ(alp.FieldByName("AgenciaDestino_Id").AsInteger(), 9436002);
    EXPECT_EQ(alp.FieldByName("AgenciaDestino_Codigo").AsString(), "R962");
    EXPECT_EQ(alp.FieldByName("AgenteEmitente_Id").AsInteger(), 9436005);
    EXPECT_EQ(alp.FieldByName("AgenteEmitente_Codigo").AsString(), "9436");
    EXPECT_EQ(alp.FieldByName("AgenteEmitente_Nome").AsString(), "Agente Pdv");
    EXPECT_EQ(alp.FieldByName("Pessoa_Id_Cliente").AsInteger(), 9436006);
    EXPECT_EQ(alp.FieldByName("Pessoa_CPFCNPJ_Cliente").AsString(), "943.600.006-00");
    EXPECT_EQ(alp.FieldByName("Pessoa_Nome_Cliente").AsString(), "Cliente Pdv");
    EXPECT_EQ(alp.FieldByName("Pessoa_Telefone_Cliente").AsString(), "(19) 3333-0006");
    // The fixture gives the collector only as a name on the ALP, so the person's Id is null while
    // the name still comes through.
    EXPECT_TRUE(alp.FieldByName("PessoaPassageiro_Id").IsNull());
    EXPECT_EQ(alp.FieldByName("PessoaPassageiro_NomeAlp").AsString(), "Rui Coletor");
    EXPECT_EQ(alp.FieldByName("DataOperacao").AsDateTime().Value, rtl::EncodeDate(2027, 3, 1).Value);
    EXPECT_EQ(alp.FieldByName("DataValidade").AsDateTime().Value, rtl::EncodeDate(2027, 5, 30).Value);
    // Stored as a separate date and time, DataRegistro and HoraRegistro, and delivered as one
    // day-first text.
    EXPECT_EQ(alp.FieldByName("DataHoraRegistro").AsString(), "01/03/2027 09:15:00");
    EXPECT_EQ(alp.FieldByName("ValorDinheiro").AsString(), "20");
    EXPECT_EQ(alp.FieldByName("ValorDespesa").AsString(), "3");
    EXPECT_EQ(alp.FieldByName("ValorDesconto").AsString(), "1");
    EXPECT_EQ(alp.FieldByName("Obs").AsString(), "pdv");
    EXPECT_EQ(alp.FieldByName("EstornoSite").AsString(), "NÃO");
    EXPECT_TRUE(alp.FieldByName("Checkin").IsNull());
    EXPECT_EQ(alp.FieldByName("pId").AsLargeInt(), 0);
    // (100 + 2 + 3 + 5 - 10) x 2 = 200; the ALP 20 + 200 + 3 - 1.
    EXPECT_EQ(alp.FieldByName("TotalPassagens").AsString(), "200");
    EXPECT_EQ(alp.FieldByName("Total").AsString(), "222");
    EXPECT_EQ(alp.FieldByName("QtdItinerario").AsInteger(), 1);
    // A list without rows still has to be readable by name; the streamed name tells which one
    // failed.
    for (const char* vazia : {"ADQAlpManual", "ADQContraPartida", "ADQValidade", "ADQDevolucao", "ADQPassagem", "ADQContestada"})
        EXPECT_EQ(alp.NestedDataSet(vazia).RecordCount(), 0) << vazia;

    // Bound by reference, not copied: the nested set belongs to alp and must not be used after it.
    data::TClientDataSet& it = alp.NestedDataSet("ADQItinerario");
    ASSERT_EQ(it.RecordCount(), 1);
    EXPECT_EQ(it.FieldByName("Id").AsInteger(), 9436011);
    EXPECT_EQ(it.FieldByName("Alp_Id").AsInteger(), 9436001);
    EXPECT_EQ(it.FieldByName("Quantidade").AsInteger(), 2);
    EXPECT_EQ(it.FieldByName("Origem_codigo").AsString(), "001");
    EXPECT_EQ(it.FieldByName("Destino_Nome").AsString(), "Cadastro Pdv Destino");
    // Boarding and alighting come from the itinerary's AlpPassagemRecurso row; origin and
    // destination are columns of ALPPassagem itself.
    EXPECT_EQ(it.FieldByName("Seccionamento_Id_Embarque").AsInteger(), 3);
    EXPECT_EQ(it.FieldByName("Desembarque_Codigo").AsString(), "R962");
    EXPECT_EQ(it.FieldByName("Tarifa").AsString(), "100");
    EXPECT_EQ(it.FieldByName("Seguro").AsString(), "2");
    EXPECT_EQ(it.FieldByName("TaxaEmbarque").AsString(), "3");
    // Discount rows are turned into one field per Tipo. The fixture has only an "Efetivo" row, so
    // the other two kinds read 0 and not null.
    EXPECT_EQ(it.FieldByName("DescontoEfetivo").AsString(), "10");
    EXPECT_EQ(it.FieldByName("DescontoLimite").AsString(), "0");
    EXPECT_EQ(it.FieldByName("DescontoRecurso").AsString(), "0");
    EXPECT_EQ(it.FieldByName("PessoaCredito").AsInteger(), 0);
    EXPECT_EQ(it.FieldByName("Adicional").AsString(), "5");
    EXPECT_EQ(it.FieldByName("Total").AsString(), "200");

    // Only the reservation in force: the cancelled ticket's is left out.
    data::TClientDataSet& reservas = it.NestedDataSet("ADQReserva");
    ASSERT_EQ(reservas.RecordCount(), 1);
    EXPECT_EQ(reservas.FieldByName("AlpPassagem_Id").AsInteger(), 9436011);
    EXPECT_EQ(reservas.FieldByName("MSGPA50_Id").AsInteger(), 9436021);
    EXPECT_EQ(reservas.FieldByName("Codigo").AsString(), "00001");
    EXPECT_EQ(reservas.FieldByName("Modelo").AsString(), "RESERVA");
    // The ticket stores the series padded with blanks, and the packet delivers it trimmed.
    EXPECT_EQ(reservas.FieldByName("Serie").AsString(), "9");
    EXPECT_EQ(reservas.FieldByName("Bilhete").AsString(), "0009436021");
    // The ticket's code '1' is shown as "Ida"; the later test reads ticket 9436023, stored with
    // '2', as "Volta".
    EXPECT_EQ(reservas.FieldByName("Sentido").AsString(), "Ida");
    EXPECT_EQ(reservas.FieldByName("Origem").AsString(), "001 - Agência Centro");
    EXPECT_EQ(reservas.FieldByName("Desembarque").AsString(), "R962 - Cadastro Pdv Destino");
    EXPECT_EQ(reservas.FieldByName("Situacao").AsString(), "Normal");

    // An id that does not exist is no error: the status stays 200 and the body is 0.
    for (const auto& [id, registros] : {std::pair{9436001, "1"}, std::pair{9436999, "0"}}) {
        auto rest = Post("TSMAlp", "AS_GetRecords", {"dspAlp", -1, 1, "", bj::array{bj::array{"ID", id}}, nullptr});
        EXPECT_EQ(rest.Status, 200) << rest.Body;
        EXPECT_EQ(rest.Body, registros) << id;
    }
}

// One change packet over TCP modifies the itinerary (seats and fare only: its discounts stay as they
// are) and inserts a second one with its boarding row, "Limite" and "Recurso" discounts and a nested
// reservation, which belongs to the new itinerary. A quantity change of the new itinerary sent over
// REST then neither drops its "Limite" nor adds "Recurso" again.
TEST_F(AlpCadastroPdv, ItinerariesInsertedWithAReservationAndModifiedOverTcpAndRest)
{
    auto pdv = Pdv();
    const bj::array lido = Buscar(*pdv, 9436001);
    ASSERT_EQ(lido.size(), 4u);
    // The deltas are built on the field definitions the server itself sent. pacote must stay alive
    // through the whole test, because itCampos refers into it and the REST delta is built from it
    // too.
    const pk::DataPacket pacote = pk::ReadBinary(rpc::BytesFromJson(lido[3]));
    using alpe2e::delta::Aninhar;
    using alpe2e::delta::Linha;
    const auto& itCampos = alpe2e::delta::Lista(pacote.Fields, "ADQItinerario");

    pk::DataPacket d = alpe2e::delta::Vazio(pacote);
    // The master row has no change of its own. It carries the key and serves as the holder of the
    // nested itinerary rows.
    pk::PacketRow alp = Linha(d.Fields, pk::rsUnmodified, {{"Id", 9436001}});
    // A modification travels as two consecutive rows, the original values and then the changed
    // ones, so these two calls must keep their order. The original row includes the discounts as
    // they stand, 10, 0 and 0.
    Aninhar(alp, d.Fields, "ADQItinerario",
            Linha(itCampos, pk::rsOriginal,
                  {{"Id", 9436011}, {"Alp_Id", 9436001}, {"Quantidade", 2}, {"Tarifa", 100.0}, {"DescontoEfetivo", 10.0},
                   {"DescontoLimite", 0.0}, {"DescontoRecurso", 0.0}, {"Seccionamento_Id_Embarque", 3},
                   {"Seccionamento_Id_Desembarque", 9436002}}));
    // Holds only the fields that change. Leaving the discounts out means unchanged, not zero.
    Aninhar(alp, d.Fields, "ADQItinerario", Linha(itCampos, pk::rsModified, {{"Quantidade", 3}, {"Tarifa", 110.0}}));
    // No Id is sent, as the database gives it. The "Recurso" discount comes without a fare type
    // and is expected below to be stored as "Cheia".
    pk::PacketRow novo = Linha(itCampos, pk::rsInserted,
                               {{"Alp_Id", 9436001}, {"Quantidade", 1}, {"Seccionamento_Id_Origem", 9436002},
                                {"Seccionamento_Id_Destino", 3}, {"Viagem_Id", 0}, {"Tarifa", 50.0}, {"Seguro", 0.0},
                                {"TaxaEmbarque", 0.0}, {"Seccionamento_Id_Embarque", 9436002}, {"Seccionamento_Id_Desembarque", 3},
                                {"DescontoLimite", 4.0}, {"DescontoLimite_Tipo", "Cheia"}, {"DescontoRecurso", 2.5}});
    // Names only the ticket, since the new itinerary has no Id to refer to yet; the nesting alone
    // says where the reservation belongs. It has to be added before novo is moved into alp.
    Aninhar(novo, itCampos, "ADQReserva",
            Linha(alpe2e::delta::Lista(itCampos, "ADQReserva"), pk::rsInserted, {{"MSGPA50_Id", 9436023}}));
    Aninhar(alp, d.Fields, "ADQItinerario", std::move(novo));
    d.Rows.push_back(std::move(alp));

    bj::value r = Aplicar(*pdv, d);
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& res = r.at("result").as_array();
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[0], 0) << bj::serialize(r); // ErrorCount
    // No error packet when no row was refused.
    EXPECT_TRUE(res[2].is_null()) << bj::serialize(res[2]);

    // The generated Id is found by exclusion, being the only itinerary of this ALP besides the
    // fixture's.
    const std::string novoId = ScalarRaw("SELECT Id FROM ALPPassagem WHERE ALP_Id = 9436001 AND Id <> 9436011");
    // Stops here if nothing was inserted, because the Id is pasted into the queries below and
    // std::stoi throws on empty text.
    ASSERT_FALSE(novoId.empty());
    // Ordering by Id expects the new itinerary second, so its generated Id must be greater than
    // 9436011.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Tarifa + 0e0)"
                        " FROM ALPPassagem WHERE ALP_Id = 9436001 ORDER BY Id"),
              (V{"3|3|9436002|110", "1|9436002|3|50"}));
    EXPECT_EQ(Descontos("9436011"), "Efetivo:Cheia:10");
    EXPECT_EQ(Descontos(novoId), "Limite:Cheia:4,Recurso:Cheia:2.5");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Seccionamento_Id_Embarque, '>', Seccionamento_Id_Desembarque) FROM AlpPassagemRecurso"
                        " WHERE AlpPassagem_Id = " + novoId),
              "9436002>3");
    // The link of cancelled ticket 9436022 survives although the fetched packet never showed it:
    // applying a delta must not remove rows the client could not see.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(ALPPassagem_Id, ':', MSGPA50_Id) FROM ALPPassagemReserva"
                        " WHERE ALPPassagem_Id IN " + std::string(kItinerarios) + " ORDER BY MSGPA50_Id"),
              (V{"9436011:9436021", "9436011:9436022", novoId + ":9436023"}));

    // Read back through the provider: (110 + 2 + 3 + 5 - 10) x 3 + (50 - 4 - 2.5) x 1 = 373.5.
    const bj::array relido = Buscar(*pdv, 9436001);
    ASSERT_EQ(relido.size(), 4u);
    data::TClientDataSet cds;
    cds.SetData(rpc::BytesFromJson(relido[3]));
    // 330 from the first itinerary plus 43.5 from the new one. Both fractions are exact in binary,
    // so comparing doubles for equality holds.
    EXPECT_EQ(cds.FieldByName("TotalPassagens").AsFloat(), 373.5);
    EXPECT_EQ(cds.FieldByName("QtdItinerario").AsInteger(), 2);
    data::TClientDataSet& it = cds.NestedDataSet("ADQItinerario");
    ASSERT_EQ(it.RecordCount(), 2);
    // Moves to the new itinerary, the one with the higher Id. The nested reservations read below
    // are those of the current row, so this has to come first.
    it.Last();
    EXPECT_EQ(it.FieldByName("Id").AsString(), novoId);
    EXPECT_EQ(it.FieldByName("Embarque_Codigo").AsString(), "R962");
    EXPECT_EQ(it.FieldByName("DescontoLimite_Tipo").AsString(), "Cheia");
    EXPECT_EQ(it.FieldByName("Total").AsFloat(), 43.5);
    ASSERT_EQ(it.NestedDataSet("ADQReserva").RecordCount(), 1);
    EXPECT_EQ(it.NestedDataSet("ADQReserva").FieldByName("Sentido").AsString(), "Volta");

    // The new itinerary's seats changed over REST, its discount fields not sent as changed.
    pk::DataPacket q = alpe2e::delta::Vazio(pacote);
    pk::PacketRow mestre = Linha(q.Fields, pk::rsUnmodified, {{"Id", 9436001}});
    // The original row repeats the discounts now stored, 4 and 2.5, so the server can see that the
    // modified row leaves them alone.
    Aninhar(mestre, q.Fields, "ADQItinerario",
            Linha(itCampos, pk::rsOriginal,
                  {{"Id", std::stoi(novoId)}, {"Alp_Id", 9436001}, {"Quantidade", 1}, {"DescontoLimite", 4.0},
                   {"DescontoLimite_Tipo", "Cheia"}, {"DescontoRecurso", 2.5}, {"Seccionamento_Id_Embarque", 9436002},
                   {"Seccionamento_Id_Desembarque", 3}}));
    Aninhar(mestre, q.Fields, "ADQItinerario", Linha(itCampos, pk::rsModified, {{"Quantidade", 2}}));
    q.Rows.push_back(std::move(mestre));
    // REST returns the first output alone, so the body is the bare error count and no error packet
    // can be inspected here.
    auto rest = Post("TSMAlp", "AS_ApplyUpdates", {"dspAlp", rpc::BytesToJson(pk::WriteBinary(q)), -1, nullptr});
    EXPECT_EQ(rest.Status, 200) << rest.Body;
    EXPECT_EQ(rest.Body, "0"); // ErrorCount
    EXPECT_EQ(ScalarRaw("SELECT Quantidade FROM ALPPassagem WHERE Id = " + novoId), "2");
    // A "Recurso" row added again would show as a third entry, and a dropped "Limite" would leave
    // only one.
    EXPECT_EQ(Descontos(novoId), "Limite:Cheia:4,Recurso:Cheia:2.5");
}

// Deleting an ALP that still holds a reservation is refused for that row and reported to the point of
// sale in the error packet; nothing is deleted.
TEST_F(AlpCadastroPdv, AnAlpHoldingReservationsIsNotDeletedOverTcp)
{
    auto pdv = Pdv();
    const bj::array lido = Buscar(*pdv, 9436001);
    ASSERT_EQ(lido.size(), 4u);
    pk::DataPacket d = alpe2e::delta::Vazio(pk::ReadBinary(rpc::BytesFromJson(lido[3])));
    // The key is enough to ask for the deletion. The fixture's itinerary still holds its
    // reservations, which is what makes the provider refuse.
    d.Rows.push_back(alpe2e::delta::Linha(d.Fields, pk::rsDeleted, {{"Id", 9436001}}));

    const bj::value r = Aplicar(*pdv, d);
    // The refusal concerns a row and not the call, so the answer is a "result" with an error count
    // of 1.
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array& res = r.at("result").as_array();
    ASSERT_EQ(res.size(), 3u);
    EXPECT_EQ(res[0], 1);
    data::TClientDataSet erros;
    // The error packet opens as an ordinary dataset, whose row pairs the message with the key of
    // the refused record.
    erros.SetData(rpc::BytesFromJson(res[2]));
    ASSERT_GE(erros.RecordCount(), 1);
    EXPECT_EQ(erros.FieldByName("ERROR_MESSAGE").AsString(), "É necessário desmarcar a(s) reserva(s) desta alp antes de exclui-la");
    EXPECT_EQ(erros.FieldByName("Id").AsInteger(), 9436001);
    // One ALP plus one itinerary gives 2; losing either would lower the sum.
    EXPECT_EQ(ScalarRaw("SELECT (SELECT COUNT(*) FROM ALP WHERE Id = 9436001) + (SELECT COUNT(*) FROM ALPPassagem WHERE ALP_Id = 9436001)"),
              "2");
}

} // namespace
