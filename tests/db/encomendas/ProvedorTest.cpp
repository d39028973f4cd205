// The parcel provider dtspEncomenda (a parcel with its legs nested) and the legs as a data packet
// (CarregarExpedicaoDataSet read by a client dataset, edited and sent back to InserirExpedicaoDataSet).
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/encomendas/EncomendasFixture.h"
#include "tests/support/PacoteDelta.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace korvane::test;
using namespace encomendastest;
using data::TClientDataSet;

namespace {

// Checks the two ways a client gets a parcel's legs and sends them back changed: nested in the
// parcel through the provider, and as a flat packet of legs alone. Parcela stores the starting
// rows by direct SQL, so a fetch is tested apart from the module's writers. For the provider,
// Delta builds a change packet on the fields of a fetched one, and the result is checked in the
// tables and, for new rows, in the returned delta. For the flat packet, a client dataset is
// edited, sent whole and read again into a fresh one.
class EncomendasProvedor : public EncomendasComTrechos {
protected:
    // A stored parcel of sender 98001 with a leg per trip given (start and end agency of each).
    int Parcela(std::initializer_list<std::tuple<int, int, int>> pernas)
    {
        ExecRaw("INSERT INTO Encomenda (Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,"
                " Pessoa_Nome_Destinatario, DataRegistro, HoraRegistro, FormaPagamento)"
                " VALUES (98001, 98003, 98001, 'Ana', '2027-01-09', '10:00:00', 'Dinheiro')");
        const std::string id = ScalarRaw("SELECT MAX(Id) FROM Encomenda");
        for (auto [viagem, de, ate] : pernas)
            ExecRaw("INSERT INTO EncomendaExpedicao (Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final)"
                    " VALUES (" + id + ", " + std::to_string(viagem) + ", " + std::to_string(de) + ", " + std::to_string(ate) + ")");
        return std::stoi(id);
    }
    void Buscar(TClientDataSet& cds, int id)
    {
        m.QEncomenda.Close();
        m.QEncomenda.ParamByName("ID").SetValue(id);
        cds.SetData(m.dtspEncomenda.GetRecords());
    }
    // Turns a field name into its position, which is also the index into a row's Values. The field
    // list is passed on its own so that nested fields can be searched as well. A missing name
    // records a failure without stopping the test: the answer is 0, and later checks then read the
    // first column.
    static int Campo(const data::packet::DataPacket& p, const std::vector<data::packet::PacketField>& campos, const char* nome)
    {
        for (std::size_t i = 0; i < campos.size(); ++i)
            if (campos[i].Name == nome) return static_cast<int>(i);
        ADD_FAILURE() << "no field " << nome << " among " << p.Fields.size();
        return 0;
    }

    TSMEncomendas m;
};

TEST_F(EncomendasProvedor, FetchGivesTheParcelWithItsLegsNested)
{
    const int id = Parcela({{v1, A, B}, {v2, B, C}});
    // The newest leg, B to C, gets the transfer, so Transferido must be SIM for it and NÃO for the
    // first leg.
    ExecRaw("INSERT INTO EncomendaTransferencia (EncomendaExpedicao_Id, Viagem_ID) SELECT MAX(Id), 98001 FROM EncomendaExpedicao");
    TClientDataSet cds;
    Buscar(cds, id);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Encomenda_Id").AsInteger(), id);
    EXPECT_EQ(cds.FieldByName("Encomenda_Id").DataType(), data::ftAutoInc);
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente_Id").AsInteger(), A);
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente_Nome").AsString(), "Agência A");
    EXPECT_EQ(cds.FieldByName("AgenteEmitente_Codigo").AsString(), "A98003");
    EXPECT_EQ(cds.FieldByName("Remetente_Docto").AsString(), "11122233344");
    EXPECT_TRUE(cds.FieldByName("Devolucao").IsNull());
    EXPECT_EQ(cds.FieldByName("pId").DataType(), data::ftLargeint);
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);

    TClientDataSet& pernas = cds.NestedDataSet("QExpedicao");
    ASSERT_EQ(pernas.RecordCount(), 2);
    EXPECT_EQ(pernas.FieldByName("EncomendaExpedicao_Id").DataType(), data::ftAutoInc);
    // The rows are compared in the order the legs were recorded. The line codes follow from
    // Trecho, which joins E98 and the line's number: trip 1 is on line E981.
    const struct {
        int viagem;
        const char *de, *ate, *linha;
        double km;
        const char* transferido;
    } esperadas[] = {{v1, "9801", "9802", "E981", 100, "NÃO"}, {v2, "9802", "9803", "E982", 50, "SIM"}};
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.viagem);
        EXPECT_EQ(pernas.FieldByName("Encomenda_Id").AsInteger(), id);
        EXPECT_EQ(pernas.FieldByName("Viagem_Id").AsInteger(), e.viagem);
        EXPECT_EQ(pernas.FieldByName("SeccionamentoInicial_Codigo").AsString(), e.de);
        EXPECT_EQ(pernas.FieldByName("SeccionamentoFinal_Codigo").AsString(), e.ate);
        EXPECT_EQ(pernas.FieldByName("Linha_Codigo").AsString(), e.linha);
        EXPECT_EQ(pernas.FieldByName("KmTrecho").AsFloat(), e.km);
        EXPECT_EQ(pernas.FieldByName("Transferido").AsString(), e.transferido);
        pernas.Next();
    }
}

// A new parcel with two new legs in one change packet: the legs belong to the parcel's new id, the
// parcel's id comes back in pId and each leg's in EncomendaExpedicao_Id; looked-up names are not written.
TEST_F(EncomendasProvedor, ANewParcelAndItsLegsGetTheirNewIdsBack)
{
    // No stored parcel has ID 0, so the fetch yields the field layout without a parcel row, and
    // the change packet starts from that.
    m.QEncomenda.ParamByName("ID").SetValue(0);
    Delta d(data::packet::ReadBinary(m.dtspEncomenda.GetRecords()));
    // The parcel and its legs share the placeholder -1 as Encomenda_Id until the database gives
    // the real one. The agency name is sent with a false value on purpose: it belongs to another
    // table, and a later check makes sure Agência A kept its name.
    d.Mestre(data::packet::rsInserted, {{"Encomenda_Id", -1},
                                        {"DataRegistro", rtl::EncodeDate(2027, 1, 9)},
                                        {"HoraRegistro", rtl::EncodeTime(11, 15, 0, 0)},
                                        {"AgenciaEmitente_Id", A},
                                        {"AgenciaEmitente_Nome", "não gravado"},
                                        {"Pessoa_Id_AgenteEmitente", 98003},
                                        {"Pessoa_Id_Remetente", 98001},
                                        {"Pessoa_Nome_Destinatario", "Bia"},
                                        {"FormaPagamento", "Pix"},
                                        {"ValorTarifa", 11.4145},
                                        {"pId", 0LL}});
    // Both legs carry the same -1 as their own key, so it cannot tell them apart; the new keys are
    // checked by position. Transferido reflects the transfer rows and is no column of the leg to
    // be written.
    for (auto [viagem, de, ate] : {std::tuple{v1, A, B}, std::tuple{v2, B, C}})
        d.Detalhe("QExpedicao", data::packet::rsInserted,
                  {{"EncomendaExpedicao_Id", -1}, {"Encomenda_Id", -1}, {"Viagem_Id", viagem},
                   {"Seccionamento_Id_Inicial", de}, {"Seccionamento_Id_Final", ate}, {"Transferido", "SIM"}});
    db::TApplyResult r = m.dtspEncomenda.ApplyUpdates(d.Pacote(), -1);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;

    const std::string id = ScalarRaw("SELECT MAX(Id) FROM Encomenda");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Seccionamento_Id_AgenciaEmitente, Pessoa_Nome_Destinatario, DataRegistro,"
                        " HoraRegistro, FormaPagamento, ValorTarifa) FROM Encomenda WHERE Id = " + id),
              "98001|Bia|2027-01-09|11:15:00|Pix|11.4145");
    EXPECT_EQ(ScalarRaw("SELECT Nome FROM Seccionamento WHERE Id = 98001"), "Agência A");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Viagem_Id, ':', Seccionamento_Id_Inicial, '-', Seccionamento_Id_Final)"
                        " ORDER BY Id) FROM EncomendaExpedicao WHERE Encomenda_Id = " + id),
              std::to_string(v1) + ":98001-98002," + std::to_string(v2) + ":98002-98003");

    const data::packet::DataPacket& a = r.Delta;
    ASSERT_EQ(a.Rows.size(), 1u);
    EXPECT_EQ(a.Rows[0].Values[Campo(a, a.Fields, "pId")].AsString(), id);
    EXPECT_EQ(a.Rows[0].Values[Campo(a, a.Fields, "Encomenda_Id")].AsString(), id);
    // The leg fields hang below the parcel's QExpedicao field, and the leg rows below the parcel's
    // row, so both levels have to be followed to reach a leg's key.
    const auto& camposPernas = a.Fields[Campo(a, a.Fields, "QExpedicao")].Fields;
    const int chave = Campo(a, camposPernas, "EncomendaExpedicao_Id");
    const data::packet::PacketRows& pernas = a.Rows[0].Details.at(0);
    ASSERT_EQ(pernas.size(), 2u);
    EXPECT_EQ(pernas[0].Values[chave].AsString() + "," + pernas[1].Values[chave].AsString(),
              ScalarRaw("SELECT GROUP_CONCAT(Id ORDER BY Id) FROM EncomendaExpedicao WHERE Encomenda_Id = " + id));

    // Fetched again, the parcel has pId 0 and its two legs.
    TClientDataSet cds;
    Buscar(cds, std::stoi(id));
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);
    EXPECT_EQ(cds.NestedDataSet("QExpedicao").RecordCount(), 2);
}

// A change packet of a stored parcel: a remark, one leg moved to another trip, one leg deleted, one
// added.
TEST_F(EncomendasProvedor, EditsOfAStoredParcelAndItsLegs)
{
    const int id = Parcela({{v1, A, B}, {v2, B, C}});
    // The lower id is the first leg, A to B. The delete below addresses the second as perna1 + 1,
    // so this test relies on the two inserts having got consecutive ids.
    const int perna1 = std::stoi(ScalarRaw("SELECT MIN(Id) FROM EncomendaExpedicao WHERE Encomenda_Id = " + std::to_string(id)));
    m.QEncomenda.ParamByName("ID").SetValue(id);
    Delta d(data::packet::ReadBinary(m.dtspEncomenda.GetRecords()));
    // A change is sent as a pair: the original row with the key, then the modified row with just
    // the fields that change. The leg below follows the same pattern, and its original also
    // carries the old trip.
    d.Mestre(data::packet::rsOriginal, {{"Encomenda_Id", id}});
    d.Mestre(data::packet::rsModified, {{"Obs", "Frágil"}});
    d.Detalhe("QExpedicao", data::packet::rsOriginal, {{"EncomendaExpedicao_Id", perna1}, {"Viagem_Id", v1}});
    d.Detalhe("QExpedicao", data::packet::rsModified, {{"Viagem_Id", v3}});
    d.Detalhe("QExpedicao", data::packet::rsDeleted, {{"EncomendaExpedicao_Id", perna1 + 1}});
    // The new leg belongs to a stored parcel, so it carries the real id instead of a placeholder
    // and leaves its own key out.
    d.Detalhe("QExpedicao", data::packet::rsInserted,
              {{"Encomenda_Id", id}, {"Viagem_Id", v2}, {"Seccionamento_Id_Inicial", B}, {"Seccionamento_Id_Final", C}});
    db::TApplyResult r = m.dtspEncomenda.ApplyUpdates(d.Pacote(), -1);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;

    const std::string sid = std::to_string(id);
    EXPECT_EQ(ScalarRaw("SELECT Obs FROM Encomenda WHERE Id = " + sid), "Frágil");
    // Ids are shown relative to the first leg: 0 is the moved leg with its agencies unchanged, 1
    // is gone because it was deleted, and 2 is the added one. This counts on ids that rise by one.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id - " + std::to_string(perna1) +
                        ", ':', Viagem_Id, ':', Seccionamento_Id_Inicial, '-', Seccionamento_Id_Final)"
                        " ORDER BY Id) FROM EncomendaExpedicao WHERE Encomenda_Id = " + sid),
              "0:" + std::to_string(v3) + ":98001-98002,2:" + std::to_string(v2) + ":98002-98003");
}

// The legs' packet as the point of sale holds it: a leg moved to another trip and agencies (by code),
// a leg added; read back in recorded order.
TEST_F(EncomendasProvedor, TheLegsPacketEditedAndSentBack)
{
    const int id = Parcela({{v1, A, B}});
    TClientDataSet cds;
    cds.SetData(m.CarregarExpedicaoDataSet(id).AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    cds.Edit();
    // Only the trip and the agency codes are changed. The line code, the agency names and the
    // kilometres still hold the old leg's values in this dataset, so the read-back shows that they
    // are looked up again and not taken from the packet: 50 km on v2, not the former 100.
    cds.FieldByName("Viagem_Id").SetAsInteger(v2);
    cds.FieldByName("Seccionamento_Inicial_Codigo").SetAsString("9802");
    cds.FieldByName("Seccionamento_Final_Codigo").SetAsString("9803");
    cds.Post();
    cds.Append();
    // The flat packet has no parcel row above it, so an added leg must name its parcel itself.
    cds.FieldByName("Encomenda_Id").SetAsInteger(id);
    cds.FieldByName("Viagem_Id").SetAsInteger(v3);
    cds.FieldByName("Seccionamento_Inicial_Codigo").SetAsString("9803");
    cds.FieldByName("Seccionamento_Final_Codigo").SetAsString("9802");
    cds.Post();
    // Data() carries the rows themselves, the edited and the added one, and not a list of changes
    // such as the provider takes.
    EXPECT_TRUE(m.InserirExpedicaoDataSet(rtl::Variant(cds.Data())));

    TClientDataSet volta;
    volta.SetData(m.CarregarExpedicaoDataSet(id).AsBytes());
    ASSERT_EQ(volta.RecordCount(), 2);
    const struct {
        int viagem;
        const char *de, *ate, *nomeAte, *linha;
        double km;
    } esperadas[] = {{v2, "9802", "9803", "Agência C", "E982", 50}, {v3, "9803", "9802", "Agência B", "E983", 50}};
    for (const auto& e : esperadas) {
        SCOPED_TRACE(e.viagem);
        EXPECT_EQ(volta.FieldByName("Encomenda_Id").AsInteger(), id);
        EXPECT_EQ(volta.FieldByName("Viagem_Id").AsInteger(), e.viagem);
        EXPECT_EQ(volta.FieldByName("Seccionamento_Inicial_Codigo").AsString(), e.de);
        EXPECT_EQ(volta.FieldByName("Seccionamento_Final_Codigo").AsString(), e.ate);
        EXPECT_EQ(volta.FieldByName("Seccionamento_Final_Nome").AsString(), e.nomeAte);
        EXPECT_EQ(volta.FieldByName("Linha_Codigo").AsString(), e.linha);
        EXPECT_EQ(volta.FieldByName("KmTrecho").AsFloat(), e.km);
        volta.Next();
    }

    // A packet without rows changes nothing and answers false.
    cds.EmptyDataSet();
    EXPECT_FALSE(m.InserirExpedicaoDataSet(rtl::Variant(cds.Data())));
}

} // namespace
