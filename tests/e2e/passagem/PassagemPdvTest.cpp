// The ticket-operations module served by korvane-servidor on the demo sale's world, called as a point
// of sale calls it over TCP and as a web client over REST: two priced seats of tomorrow's trip 111
// written as reservations, the boarding check of a voucher whose BPe was issued, and a trip summary
// packet decoded field by field.
#include "common/uCLPassagem.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VendaDemo.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// rtl::Date() has no time of day, so Amanha(8) is 08:00 tomorrow on this process's clock. The SQL
// of the tests counts from CURRENT_DATE instead, so process and database must agree on the day.
rtl::TDateTime Amanha(int hora) { return rtl::IncHour(rtl::IncDay(rtl::Date(), 1), hora); }

// Priced seats of trip 111 on the point of sale's packet layout (with the travel-reason id).
bj::array Pacote(const std::vector<std::pair<int, int>>& assentos) // seat, ticket number
{
    // The extra column has to be in the layout before the packet is built: the loop below sets
    // MotivoViagem_Id by name and needs the field to exist.
    korvane::test::OpcoesPacotePassagem opcoes;
    opcoes.Mais = {{"MotivoViagem_Id", data::ftInteger}};
    data::TClientDataSet cds;
    // Loading the packet gives the data set its columns, and the rows are appended on top of that
    // layout.
    cds.SetData(korvane::test::PacotePassagemBytes(opcoes));
    for (auto [poltrona, numero] : assentos) {
        cds.Append();
        // The Variant pairs let one loop write integers, texts, dates and money. rtl::Currency()
        // is a zero amount, and the empty phone text is what the first test later finds stored as
        // NULL.
        for (auto [nome, valor] : std::vector<std::pair<const char*, rtl::Variant>>{
                 {"Poltrona", poltrona}, {"Semaforo_Id", 0}, {"Viagem_Id", 111}, {"Linha_Codigo", "1001"},
                 {"Linha_Descricao", "São Paulo x Belo Horizonte"}, {"Sentido", "Ida"}, {"Origem_Codigo", "0002"},
                 {"Destino_Codigo", "0005"}, {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"},
                 {"Categoria_Codigo", "06"}, {"DataHoraSaida", Amanha(8)}, {"DataHoraViagem", Amanha(8)},
                 {"Empresa_Codigo", "00001"}, {"MotivoViagem_Id", 2}, {"Bilhete_Empresa", "00001"},
                 {"Bilhete_Modelo", "RSV"}, {"Bilhete_Serie", "1"}, {"Bilhete_Numero", numero},
                 {"TarifaGravar", rtl::Currency(172.77)}, {"Seguro", rtl::Currency()}, {"TaxaEmbarque", rtl::Currency(5.25)},
                 {"Adicional", rtl::Currency()}, {"Passageiro_Nome", "MARINA ALVES"}, {"Passageiro_CPF", ""},
                 {"Passageiro_RG", "4401234-5"}, {"Passageiro_Telefone", ""}, {"DescontoRecurso", rtl::Currency()},
                 {"DescontoEfetivo", rtl::Currency()}, {"DescontoAutorizado", rtl::Currency()},
                 {"DescontoLimite", rtl::Currency()}})
            cds.FieldByName(nome).SetValue(valor);
        // Closes the row of this seat before the next pass appends another.
        cds.Post();
    }
    return korvane::test::PacoteJson(cds.Data());
}

// The ticket record that goes along with the seats as the second argument of Executar. Its type
// "04" comes back in the TipoBilh column of the written rows, and the same type keeps them out of
// the trip summary of the second test.
bj::value Registro()
{
    auto p = std::make_shared<TPassagem>();
    p->SetTipo("04");
    p->Agencia_Emitiu()->SetCodigo("0002");
    p->Agencia_Emitiu()->SetNome("Rodoviária do Tietê");
    p->Agencia_Marcou()->SetCodigo("0002");
    p->Operador_Emitiu()->SetCodigoSAT("SAT601");
    p->Operador_Emitiu()->SetNomeUsual("Tereza");
    return json::Marshal(p);
}

// One server process and one database state serve the whole suite, so rows written by one test are
// still there for the next. Queries have to allow for that, as the summary count does by leaving
// type "04" out.
class PassagemPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The demo world goes in first, then the clean-up and the terminal row, and the server
        // starts last, so it finds the data in place.
        korvane::test::CarregarVendaDemo();
        // Ids from 9910000 up are the ones the second test inserts itself, and clearing them lets
        // the suite run again on the same database. Old 'RSV' tickets must go too: the first test
        // counts them without any id limit and expects exactly two. Row 7 is removed before it is
        // inserted for the same reason.
        ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id >= 9910000 OR TRIM(Modelo) = 'RSV'; DELETE FROM MyOrb.MSATA63;"
                " DELETE FROM MyOrb.PassagemVinculo WHERE Id >= 9910000; DELETE FROM EmbarqueItem WHERE Id >= 9910000;"
                " DELETE FROM Embarque WHERE Id >= 9910000;"
                " DELETE FROM Seccionamentopdv WHERE Id = 7;"
                " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1')");
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        // Deleting a null pointer does nothing, so this also holds when the set-up stopped before
        // the server was created.
        delete servidor_;
        servidor_ = nullptr;
    }
    // Posts the arguments, in call order, as the "_parameters" array and returns the parsed body.
    // The %22 around the method name are encoded double quotes. The HTTP status is compared with 0
    // alone, so an error answer reaches the caller as JSON, which is how the refused seat is
    // checked.
    static bj::value Rest(const std::string& metodo, bj::array entradas)
    {
        bj::object corpo;
        corpo["_parameters"] = std::move(entradas);
        auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPassagem/%22" + metodo + "%22/",
                                   {{"Authorization", Basic("pdvweb", "demo-senha")}}, bj::serialize(corpo), 30s);
        // A status of 0 means that no reply came. EXPECT does not stop the function, so the parse
        // below still runs, and it throws on a body that is not JSON.
        EXPECT_NE(r.Status, 0) << "no answer";
        return bj::parse(r.Body);
    }
    // Inline, so the class needs no separate definition of the pointer outside it.
    static inline e2e::Servidor* servidor_ = nullptr;
};

TEST_F(PassagemPdv, WritesTheSeatsOverTcpAndRefusesThemAgainOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    // The calls below run on this connection, so a reply without a session ends the test here.
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Seats first, record second. Ticket numbers 991501 and 991502 go with seats 21 and 22.
    const bj::value r = pdv.Execute("TSMPassagem.Executar", {Pacote({{21, 991501}, {22, 991502}}), Registro()});
    ASSERT_FALSE(r.as_object().contains("error")) << bj::serialize(r);
    // Each entry reads seat, ticket, type, phone, travel reason. For seat 21, number 991501 is
    // stored padded to ten digits as 0000991501, "04" comes from Registro, the empty phone has
    // become NULL, and 2 is the packet's MotivoViagem_Id.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Poltrona, ':', Bilhete, ':', TipoBilh, ':', IFNULL(Fone, 'NULL'), ':',"
                        " MotViag) ORDER BY Poltrona) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'RSV'"),
              "21:0000991501:04:NULL:2,22:0000991502:04:NULL:2");
    // The same seats again: refused as sold, nothing more written.
    const bj::value again = Rest("Executar", {Pacote({{21, 991503}}), Registro()});
    // The second attempt carries a new ticket number, 991503, so the refusal rests on the seat and
    // not on a repeated number.
    EXPECT_EQ(bj::serialize(again), R"({"error":"Poltrona 21 já vendida neste trecho."})");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'RSV'"), "2");
}

TEST_F(PassagemPdv, BoardingOutsAndASummaryPacketOverBothTransports)
{
    // Two tickets for the same seat and departure: the voucher 9910301 with status 'S' and the BPe
    // 9910302 with status 'N'. The status decides which of them the summary further down counts.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Poltrona, Saida, CodLin, Sentido,"
            " HorInic, Viagem, CodEmb, Desemb, TipoBilh, SitBilh) VALUES"
            " (9910301, '00001', '00001', 'VOUCHER', '1', '0000000301', '07', CURRENT_DATE + INTERVAL 1 DAY, '1001', '1',"
            "  '08:00', CURRENT_DATE + INTERVAL 1 DAY, '0002', '0003', '01', 'S'),"
            " (9910302, '00001', '00001', 'BPE', '3', '0000000302', '07', CURRENT_DATE + INTERVAL 1 DAY, '1001', '1',"
            "  '08:00', CURRENT_DATE + INTERVAL 1 DAY, '0002', '0003', '01', 'N')");
    // The voucher is the principal and the BPe the linked ticket. This row is what ties the two
    // together for the boarding check.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9910301, 9910301, 9910302, 10)");
    ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (9910301, 2, 111)");
    // The boarding is recorded on the voucher, while the call below asks about the BPe 9910302.
    // The boarding lines of the message therefore depend on the link above.
    ExecRaw("INSERT INTO EmbarqueItem (Id, Embarque_Id, MSGPA50_Id, DataHoraEmbarque) VALUES"
            " (9910301, 9910301, 9910301, '2026-03-04 07:45:00')");
    // The date is formatted by the runtime's own DateTimeToStr rather than written out, so the
    // expected text follows the format settings in force.
    const std::string msg = "BP-e já emitido para este VOUCHER\r\nBP-e 00001 / BPE / 3 / 0000000302\r\n\r\n"
                            "Embarque já realizado!\r\nAgência: 0002 - Rodoviária do Tietê\r\nData e hora do embarque: " +
                            rtl::DateTimeToStr(rtl::EncodeDateTime(2026, 3, 4, 7, 45, 0, 0));

    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The five outs in their order, then the result.
    const bj::value tcp = pdv.Execute("TSMPassagem.EmbarqueRealizado", {9910302});
    ASSERT_TRUE(tcp.as_object().contains("result")) << bj::serialize(tcp);
    const bj::array& t = tcp.at("result").as_array();
    // Five outs and the result make six values. The assertion must come before the indexing, which
    // reaches up to t[5].
    ASSERT_EQ(t.size(), 6u) << bj::serialize(tcp);
    EXPECT_EQ(t[0].as_string(), msg);
    EXPECT_EQ(t[1].as_string(), "00001");
    EXPECT_EQ(t[2].as_string(), "BPE");
    EXPECT_EQ(t[3].as_string(), "3");
    EXPECT_EQ(t[4].as_string(), "0000000302");
    EXPECT_EQ(t[5], true);
    const bj::value rest = Rest("EmbarqueRealizado", {9910302});
    // REST answers with the first value alone: the message.
    EXPECT_EQ(rest, bj::value(msg));

    // The leg summary of tomorrow 08:00 on the tickets boarding at 0002: the demo's sold tickets and the
    // BPe board there (the retired voucher and the reservations, type "04", do not count); the BPe alights at 0003.
    const std::string dia = rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 1));
    // The third argument is a filter written as a condition on a ticket column. This one is
    // accepted, whereas the last call of the test shows one that is turned down.
    const bj::value resumo = pdv.Execute("TSMPassagem.ResumoPassagensTrecho",
                                         {"1001", "Ida", "Passagem.CodEmb = '0002'", "08:00", dia + " 00:00:00", dia + " 00:00:00"});
    // The packet is long, so a failure prints no more than the first 300 characters.
    ASSERT_TRUE(resumo.as_object().contains("result")) << bj::serialize(resumo).substr(0, 300);
    korvane::test::PacoteAberto p(resumo.at("result").as_array()[0]);
    // Rows 0 and 1 are read next, so the row count is asserted before moving to them.
    ASSERT_EQ(p.Linhas(), 8);
    p.Linha(0);
    EXPECT_EQ(p["Secc_Codigo"].AsString(), "0002");
    EXPECT_EQ(p["Secc_Nome"].AsString(), "Rodoviária do Tietê");
    // The number depends on the demo's tickets, so it is counted in the database and compared as
    // text. SitBilh = 'N' leaves out the voucher inserted above, and TipoBilh <> '04' leaves out
    // the seats that the other test may have written.
    EXPECT_EQ(p["QtdEmbarque"].AsString(), ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE CodLin = '1001' AND"
                                                     " Saida = CURRENT_DATE + INTERVAL 1 DAY AND SitBilh = 'N' AND CodEmb = '0002'"
                                                     " AND Viagem IS NOT NULL AND HorInic = '08:00' AND TipoBilh <> '04'"));
    EXPECT_EQ(p["Viagem_id"].AsInteger(), 111);
    EXPECT_EQ(p["Tempo"].AsInteger(), 0);
    EXPECT_EQ(p["Sentido"].AsString(), "Ida");
    p.Linha(1);
    EXPECT_EQ(p["Secc_Codigo"].AsString(), "0003");
    EXPECT_EQ(p["QtdDesembarque"].AsInteger(), 1);
    // Tempo is 0 on the first row, at 0002, and 90 on this one, at 0003.
    EXPECT_EQ(p["Tempo"].AsInteger(), 90);
    // The refusal quotes the filter exactly as sent, so a change in how the text is trimmed or
    // rewritten would show here.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPassagem.ResumoPassagensTipo",
                                        {"1001", "Ida", "Passagem.Id > 0 OR 1 = 1", "", dia + " 00:00:00", dia + " 00:00:00"})),
              R"({"error":"Filtro não aceito: Passagem.Id > 0 OR 1 = 1"})");
}

} // namespace
