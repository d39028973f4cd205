// The write-off module in korvane-servidor as the point of sale calls it over TCP and a web client over
// REST, on the write-off tests' world: the entity's JSON with its items, and the cancellation
// confirmation's five out packets decoded field by field (name, type and size, then the row).
#include "common/uBaseObject.h"
#include "orm/tbBaixaEstoque.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "tests/db/baixaestoque/BaixaEstoqueDados.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Pdv;
using e2e::TcpClient;
using namespace std::chrono_literals;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

class BaixaPdv : public ::testing::Test {
protected:
    // One server process serves the whole suite, while the write-off world is laid again before
    // each test.
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    void SetUp() override { ExecRaw(baixatest::Mundo()); }
    static void TearDownTestSuite()
    {
        // The server is stopped before the rows are deleted, so it is no longer working on them
        // when kApagar runs.
        delete servidor_;
        servidor_ = nullptr;
        ExecRaw(baixatest::kApagar);
    }
    static std::map<std::string, std::string> Web() { return {{"Authorization", e2e::Basic("web", "Senha")}}; }

    // "name:type:size" of every field, then every row ("|" between values); "(null)" for a Null packet.
    static std::vector<std::string> Pacote(const bj::value& bytes)
    {
        // A Null packet and a packet without rows are different answers: the first gives "(null)",
        // the second gives the header line alone. That is why a size of 1 means an empty dataset
        // in the checks below.
        if (bytes.is_null()) return {"(null)"};
        data::TClientDataSet cds;
        cds.SetData(rpc::BytesFromJson(bytes));
        std::vector<std::string> out;
        std::string campos;
        for (int i = 0; i < cds.FieldCount(); ++i)
            campos += (i ? " " : "") + cds.Fields(i).FieldName() + ":" + data::FieldTypeName(cds.Fields(i).DataType()) + ":" +
                      std::to_string(cds.Fields(i).Size());
        out.push_back(campos);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            std::string l;
            // Values are joined as text, so an empty one shows as nothing between two bars, as in
            // "9650008||80" for the fourth packet.
            for (int i = 0; i < cds.FieldCount(); ++i) l += (i ? "|" : "") + cds.Fields(i).AsString();
            out.push_back(l);
        }
        return out;
    }
    static inline e2e::Servidor* servidor_ = nullptr;
};

// A write-off of 1-50 saved over TCP, read as the entity's JSON over REST, and confirmed as a
// cancellation over TCP: with one blocking ticket for each look-up the five packets come before the
// answer false; with the blockers gone it is confirmed, and a second confirmation hears the guard.
TEST_F(BaixaPdv, CancellationOverTcpWithItsFivePackets)
{
    // Execute calls need the session that Connect opens, hence the ASSERT: without it each later
    // check would fail for the wrong reason.
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    auto nova = std::make_shared<TCLBaixaEstoque>();
    nova->SetSeccionamento_Id(9650001);
    nova->SetObs("Talão molhado");
    nova->SetUsuarioHistorico(9650001);
    auto item = std::make_shared<TCLBaixaEstoqueItem>();
    item->SetProduto_Id(9650001);
    item->SetNumeroInicial(1);
    item->SetNumeroFinal(50);
    nova->Itens()->Add(item);
    // The entity sent has no id yet. The saved one comes back as the first value of the result,
    // and its FId is used for the rest of the test.
    bj::value r = pdv.Execute("TSMBaixaEstoqueOO.Execute", {TZuBaseObject::ObjetoParaJSON(nova)});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const int id = r.at("result").at(0).at("fields").at("FId").to_number<int>();
    ASSERT_GT(id, 0);

    auto rest = e2e::HttpExchange(servidor_->HttpPort, "GET", "/datasnap/rest/TSMBaixaEstoqueOO/CarregarDados/" + std::to_string(id), Web(),
                                  "", 20s);
    ASSERT_EQ(rest.Status, 200) << rest.Body;
    // This parsed JSON is also the argument of every confirmation below. It is never refreshed, so
    // it still says FConfirmada 0 after the write-off has been confirmed.
    const bj::value j = bj::parse(rest.Body);
    EXPECT_EQ(j.at("type"), "tbBaixaEstoque.TCLBaixaEstoque");
    const auto& f = j.at("fields");
    EXPECT_EQ(f.at("FId").to_number<int>(), id);
    EXPECT_EQ(f.at("FSeccionamento_Codigo"), "9651");
    EXPECT_EQ(f.at("FSeccionamento_Nome"), "Baixas 965");
    EXPECT_EQ(f.at("FConfirmada").to_number<int>(), 0);
    EXPECT_EQ(f.at("FObs"), "Talão molhado");
    const auto& itens = f.at("FItens").at("fields").at("FItems").as_array();
    ASSERT_GE(itens.size(), 1u); // the list's capacity; the items come first
    if (itens.size() > 1) EXPECT_TRUE(itens[1].is_null());
    EXPECT_EQ(itens[0].at("type"), "tbBaixaEstoque.Item.TCLBaixaEstoqueItem");
    const auto& i0 = itens[0].at("fields");
    EXPECT_EQ(i0.at("FBaixaEstoque_Id").to_number<int>(), id);
    EXPECT_EQ(i0.at("FProduto_Codigo"), "BXA965");
    EXPECT_EQ(i0.at("FEmpresa_Codigo"), "96500");
    EXPECT_EQ(i0.at("FModeloImpresso_Codigo"), "BXA");
    EXPECT_EQ(i0.at("FProdutoImpresso_Tipo"), "Passagem");
    EXPECT_EQ(i0.at("FNumeroFinal").to_number<int>(), 50);

    // One blocker per look-up: 5 a requisition in a cash closing, 6 a closed till discount, 7 a seat
    // past its cancelling time, 8 re-marked, 9 refunded.
    auto bilhete = [](int n, const std::string& tipo, const std::string& extra) {
        // Ten digits and the closing NUL fill the buffer exactly: 5 becomes "0000000005". The row
        // id is 9650000 + n, which is how ticket 8 is reached as 9650008 by the blockers. Modelo
        // and Serie are stored padded on the left to ten and five characters, yet the packets show
        // them as "BXA" and "1". The extra text supplies Venda, Hora, Tarifa, Poltrona, CodEmb and
        // DataCaixa, in that order.
        char b[11];
        std::snprintf(b, sizeof b, "%010d", n);
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, TipoBilh, SitBilh, Venda, Hora, Tarifa, Poltrona, CodEmb,"
                " DataCaixa) VALUES (" + std::to_string(9650000 + n) + ", '96500', '       BXA', '    1', '" + b + "', '" + tipo +
                "', 'N', " + extra + ")");
    };
    bilhete(5, "02", "NOW(), '10:00:00', 80, NULL, NULL, '2027-01-09'");
    bilhete(6, "01", "NOW(), '10:00:00', 80, NULL, NULL, NULL");
    // Only this ticket has a seat and a boarding code. Its sale on 2020-01-01 at 10:00 comes back
    // in the third packet with the limit 10:30.
    bilhete(7, "01", "'2020-01-01', '10:00:00', 80, '12', '9652', NULL");
    bilhete(8, "01", "NOW(), '10:00:00', 80, NULL, NULL, NULL");
    bilhete(9, "01", "NOW(), '10:00:00', 80, NULL, NULL, NULL");
    // Each blocker points to its ticket in another way: the discount by company, model, series and
    // number, the re-marking by ticket id, the refund through an item of a confirmed header.
    // Ticket 6 has no DataCaixa of its own, so the 08/01/2027 expected in the second packet can
    // only be the discount's date.
    const std::string bloqueios =
        "INSERT INTO MyOrb.DescontoAgencia (Id, Empresa, Modelo, Serie, Bilhete, DataCaixa) VALUES (9650001, '96500', 'BXA', '1',"
        " '0000000006', '2027-01-08');"
        " INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id) VALUES (9650001, 1, 9650008);"
        " INSERT INTO DevolucaoPassagem (Id, Confirmada) VALUES (9650001, 1);"
        " INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9650001, 9650009)";
    ExecRaw(bloqueios);

    // The last argument is the permission for requisitions, false here so that ticket 5 blocks
    // too.
    r = pdv.Execute("TSMBaixaEstoqueOO.ConfirmarBaixaEstoqueCancelamento", {j, false, false});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array a = r.at("result").as_array();
    // The result is positional, with the five packets at 0 to 4 and the method's answer at 5. The
    // size is asserted first because the indexing below relies on it.
    ASSERT_EQ(a.size(), 6u);
    // These five fields are common to the packets, but they do not always lead: the third packet
    // puts the seat, boarding code and limit before them. Produto_Numero also changes type, being
    // ftString in some packets and ftLargeint in others, so each header is compared in full where
    // it is checked.
    const std::string identidade =
        "Produto_Codigo:ftString:6 Produto_Descricao:ftString:45 Empresa_Codigo:ftString:5 Modelo_Codigo:ftString:10"
        " Serie_Codigo:ftString:5";
    EXPECT_EQ(Pacote(a[0]), (std::vector<std::string>{identidade + " Produto_Numero:ftString:10 DataCaixa:ftDateTime:0"
                                                                   " TipoBilh:ftString:2",
                                                      "BXA965|Bilhete de baixa|96500|BXA|1|5|09/01/2027|02"}));
    EXPECT_EQ(Pacote(a[1]), (std::vector<std::string>{identidade + " Produto_Numero:ftLargeint:0 DataCaixa:ftDateTime:0",
                                                      "BXA965|Bilhete de baixa|96500|BXA|1|6|08/01/2027"}));
    const std::vector<std::string> marcada = Pacote(a[2]);
    ASSERT_EQ(marcada.size(), 2u);
    EXPECT_EQ(marcada[0], "Poltrona:ftString:3 CodEmb:ftString:10 DataHoraEmissaoLimite:ftDateTime:0 " + identidade +
                              " Produto_Numero:ftString:10");
    EXPECT_EQ(marcada[1], "12|9652|01/01/2020 10:30:00|BXA965|Bilhete de baixa|96500|BXA|1|7");
    const std::vector<std::string> outras = Pacote(a[3]);
    ASSERT_EQ(outras.size(), 2u);
    // Only the row is compared for this packet. After the ticket number come its id 9650008, the
    // fare 80 and the type 01, with empty values between them.
    EXPECT_EQ(outras[1], "BXA965|Bilhete de baixa|96500|BXA|1|8|9650008||80|01||1");
    EXPECT_EQ(Pacote(a[4]), (std::vector<std::string>{identidade + " Produto_Numero:ftLargeint:0", "BXA965|Bilhete de baixa|96500|BXA|1|9"}));
    EXPECT_EQ(a[5], bj::value(false));
    // Only the five tickets inserted above are there, so the refused confirmation wrote none of
    // the 50 numbers.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '96500'"), "5");

    // The requisition passes with the permission; the others still block.
    r = pdv.Execute("TSMBaixaEstoqueOO.ConfirmarBaixaEstoqueCancelamento", {j, false, true});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    // With the permission the first packet is still sent, but holds its header and no rows. The
    // answer stays false because of tickets 6 to 9.
    EXPECT_EQ(Pacote(r.at("result").at(0)).size(), 1u);
    EXPECT_EQ(r.at("result").as_array().back(), bj::value(false));

    // Ticket 5 is left as it is, since the permission already lets it pass. Ticket 7 is released
    // by clearing its seat, and ticket 9 by removing the refund's item while the header stays.
    ExecRaw("DELETE FROM MyOrb.DescontoAgencia WHERE Id = 9650001; DELETE FROM VendaRemarcacao WHERE Id = 9650001;"
            " DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = 9650001; UPDATE MyOrb.MSGPA50 SET Poltrona = NULL"
            " WHERE Id = 9650007");
    r = pdv.Execute("TSMBaixaEstoqueOO.ConfirmarBaixaEstoqueCancelamento", {j, false, true});
    ASSERT_TRUE(r.as_object().contains("result")) << bj::serialize(r);
    const bj::array ok = r.at("result").as_array();
    EXPECT_EQ(Pacote(ok[0]).size(), 1u);
    // On success the last four packets are Null, whereas the first is an empty dataset, so a
    // caller has to accept both forms of "nothing blocks".
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(ok[k].is_null()) << k;
    EXPECT_EQ(ok[5], bj::value(true));
    // The item runs from 1 to 50, so 50 - 1 + 1 = 50 cancelled tickets are expected.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '96500' AND SitBilh = 'C'"), "50");
    // The JSON sent still carries FConfirmada 0, so this refusal has to come from the stored
    // state. The whole answer is compared: an error object takes the place of the result, with no
    // packets.
    r = pdv.Execute("TSMBaixaEstoqueOO.ConfirmarBaixaEstoqueCancelamento", {j, false, true});
    EXPECT_EQ(bj::serialize(r), R"({"error":"Esta baixa de estoque já foi confirmada."})");
}

} // namespace
