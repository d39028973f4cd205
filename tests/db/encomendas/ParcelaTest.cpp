// The parcel writer and loaders, legs, returns and tracking through the module on a session.
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/db/encomendas/EncomendasMundo.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"

#include <boost/json/array.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace korvane::test;
using namespace encomendastest;

namespace {

// Drives the parcel module against the test database and compares what it stores and loads with
// rows read or written straight by SQL. The world of agencies, people and tariff bands is rebuilt
// before each test, so a test finds no parcels but its own. Nova builds a parcel in memory, the
// module writes it, and Linha reads the row back as one text, while legs run on trips made by
// Trecho. The last test calls the module eight times at once on one stored parcel.
class EncomendasParcela : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ServicoDeTeste(); }
    // Mundo starts with Limpar, which empties the parcel tables whole and not by id range; the
    // tests rely on this when they use MAX(Id) without a filter.
    void SetUp() override { Mundo(); }
    static void TearDownTestSuite() { Limpar(); }
    SessaoDeTeste sessao;
};

std::shared_ptr<TEncomenda> Nova()
{
    auto e = std::make_shared<TEncomenda>();
    // Both fields get the full date and time, so a writer that failed to split them would show it:
    // the row must hold 2027-01-09 in one column and 10:30:00 in the other.
    e->DataRegistro = rtl::EncodeDateTime(2027, 1, 9, 10, 30, 0, 0);
    e->HoraRegistro = e->DataRegistro;
    e->AgenciaEmitente->_Id = 98001;
    e->AgenteEmitente->Id = 98003;
    e->Remetente->Id = 98001;
    e->ValorDeclarado = 250.5;
    e->ValorTarifa = 11.4145;
    e->ObjetoStr = "Caixa";
    return e;
}

// CONCAT_WS skips NULL arguments, which would shift the later values to the left, so nullable
// columns go through IFNULL and show as the word NULL. The brackets round FormaPagamento make an
// empty text visible as []; a NULL there would make the CONCAT NULL and drop the item.
std::string Linha(int id)
{
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Pessoa_Id_Destinatario, 'NULL'), IFNULL(Pessoa_Docto_Destinatario, 'NULL'),"
                     " IFNULL(Pessoa_Nome_Destinatario, 'NULL'), IFNULL(Pessoa_Telefone_Destinatario, 'NULL'), DataRegistro,"
                     " HoraRegistro, IFNULL(DataCaixa, 'NULL'), IFNULL(EncomendaDescontoAutorizado_Id, 'NULL'), Cortesia,"
                     " Confirmada, ValorDeclarado, ValorTarifa, CONCAT('[', FormaPagamento, ']'), Objeto)"
                     " FROM Encomenda WHERE Id = " + std::to_string(id));
}

TEST_F(EncomendasParcela, WriterStoresAddresseeKindsCashDateAndPaymentForm)
{
    TSMEncomendas m;
    const struct {
        const char* nome;
        bool registrado, json;
        double dataCaixa;
        std::string esperado;
    } casos[] = {
        {"unregistered addressee, no cash date, object writer", false, false, 0,
         "NULL|123|Ana|9999|2027-01-09|10:30:00|NULL|NULL|0|0|250.5|11.4145|[]|Caixa"},
        {"registered addressee, cash date, object writer", true, false, rtl::EncodeDate(2027, 1, 11).Value,
         "98004|NULL|NULL|NULL|2027-01-09|10:30:00|2027-01-11|NULL|0|0|250.5|11.4145|[]|Caixa"},
        {"new parcel through JSON without payment form", false, true, 0,
         "NULL|123|Ana|9999|2027-01-09|10:30:00|NULL|NULL|0|0|250.5|11.4145|[Dinheiro]|Caixa"},
    };
    for (const auto& c : casos) {
        // A fresh parcel for each case, because the object writer puts the new id into the object
        // and a second write of the same one would be an update.
        auto e = Nova();
        // The texts are set in every case, also beside a registered addressee; there the expected
        // row has NULL in all three, so the id wins over the texts.
        e->Destinatario_Docto = "123";
        e->Destinatario_Nome = "Ana";
        e->Destinatario_Telefone = "9999";
        if (c.registrado) e->Destinatario->Id = 98004;
        // A zero date stands for no cash date and must reach the row as NULL, not as a day.
        e->DataCaixa = rtl::TDateTime(c.dataCaixa);
        int id = 0;
        // The JSON road works on a serialized copy, so the new id comes back through the out
        // parameter and not in e->Id. It also gives a new parcel without a payment form the form
        // Dinheiro, where the object writer leaves it empty.
        if (c.json) {
            rpc::Out<std::int32_t> novo;
            m.InserirEncomenda(TZuBaseObject::ObjetoParaJSON(e), novo);
            id = novo.Value;
        } else {
            m.InserirAtualizarEncomenda(e);
            id = e->Id;
        }
        ASSERT_NE(id, 0) << c.nome;
        EXPECT_EQ(Linha(id), c.esperado) << c.nome;
    }
    // An update keeps the id and writes the payment form as given (empty stays empty, also by JSON).
    auto e = Nova();
    m.InserirAtualizarEncomenda(e);
    e->Confirmada = true;
    e->Cortesia = true;
    e->DescontoAutorizado_Id = 0;
    rpc::Out<std::int32_t> mesmo;
    m.InserirEncomenda(TZuBaseObject::ObjetoParaJSON(e), mesmo);
    EXPECT_EQ(mesmo.Value, e->Id);
    // Its addressee texts were empty and are stored so.
    EXPECT_EQ(Linha(e->Id), "NULL||||2027-01-09|10:30:00|NULL|NULL|1|1|250.5|11.4145|[]|Caixa");
}

TEST_F(EncomendasParcela, LoaderRoundTripWithLegsAndReturn)
{
    TSMEncomendas m;
    auto e = Nova();
    e->Destinatario->Id = 98004;
    m.InserirAtualizarEncomenda(e);
    // The legs add up to 100 + 50 = 150 km; the first band above that is 200, hence the 15.00
    // expected of the loader further down.
    const int v1 = Trecho(1, 98001, 98002, "100"), v2 = Trecho(2, 98002, 98003, "50");
    for (auto [v, de, ate] : {std::tuple{v1, "9801", "9802"}, std::tuple{v2, "9802", "9803"}}) {
        auto x = std::make_shared<TExpedicao>();
        x->Encomenda_Id = e->Id;
        x->Viagem_Id = v;
        x->Seccionamento_Inicial->_Codigo = de;
        x->Seccionamento_Final->_Codigo = ate;
        EXPECT_GT(m.InserirExpedicao(TZuBaseObject::ObjetoParaJSON(x)), 0);
    }
    auto back = m.CarregarEncomenda(e->Id);
    EXPECT_EQ(back->Id, e->Id);
    EXPECT_EQ(back->DataRegistro.Value, rtl::EncodeDate(2027, 1, 9).Value);
    EXPECT_EQ(back->HoraRegistro.Value, rtl::EncodeTime(10, 30, 0, 0).Value);
    EXPECT_EQ(back->AgenciaEmitente->_Codigo, "9801");
    EXPECT_EQ(back->AgenciaEmitente->_Descricao, "Agência A");
    EXPECT_EQ(back->AgenteEmitente->Codigo, "A98003");
    EXPECT_EQ(back->AgenteEmitente->NomeUsual, "Três");
    EXPECT_EQ(back->Remetente->Fisica->CPF, "11122233344");
    EXPECT_EQ(back->Remetente->Telefone1, "1111-0001");
    EXPECT_EQ(back->Destinatario->Nome, "Destinatária Quatro");
    EXPECT_EQ(back->Destinatario->Fisica->CPF, "55566677788");
    EXPECT_EQ(back->ValorDeclarado, 250.5);
    EXPECT_EQ(back->ValorTarifa, 15.00); // computed afresh from 150 km, not the stored 11.4145
    EXPECT_EQ(back->DataDevolucao.Value, 0);

    auto legs = m.CarregarExpedicao(e->Id).as_array();
    ASSERT_EQ(legs.size(), 2u);
    const auto& f0 = legs[0].at("fields");
    EXPECT_EQ(f0.at("Viagem_Id").to_number<int>(), v1);
    EXPECT_EQ(f0.at("Seccionamento_Inicial").at("fields").at("_Codigo"), "9801");
    EXPECT_EQ(f0.at("KmTrecho").to_number<double>(), 100);
    EXPECT_EQ(f0.at("DataSaida").to_number<double>(), rtl::EncodeDate(2027, 1, 10).Value);
    // The hour is the schedule's 07:45, not the 07:50 that Trecho puts on the trip, while the date
    // above comes from the trip.
    EXPECT_EQ(f0.at("HoraSaida").to_number<double>(), rtl::EncodeTime(7, 45, 0, 0).Value);
    EXPECT_EQ(legs[1].at("fields").at("Seccionamento_Final").at("fields").at("_Descricao"), "Agência C");
    EXPECT_TRUE(m.CarregarExpedicao(98999).as_array().empty());

    // The return: recorded once, loaded with the parcel, and on the receipt with the dates swapped.
    EXPECT_TRUE(m.VerificarDevolucao(e->Id));
    auto d = std::make_shared<TEncomendaDevolucao>();
    d->Encomenda_Id = e->Id;
    d->AgenteEmitente->Id = 98003;
    d->DataRegistro = rtl::EncodeDate(2027, 1, 12);
    d->HoraRegistro = rtl::EncodeTime(16, 0, 0, 0);
    d->Motivo = "Recusada";
    EXPECT_TRUE(m.DevolucaoEncomenda(d));
    back = m.CarregarEncomenda(e->Id);
    EXPECT_EQ(back->DataDevolucao.Value, rtl::EncodeDate(2027, 1, 12).Value);
    EXPECT_EQ(back->Devolucao->DataDevolucao.Value, rtl::EncodeDate(2027, 1, 12).Value);
    EXPECT_EQ(back->Devolucao->DataRegistro.Value, rtl::EncodeDate(2027, 1, 9).Value);
    EXPECT_EQ(back->Devolucao->AgenteEmitente->CodigoSAT, "S98003");
    EXPECT_EQ(back->Devolucao->Motivo, "Recusada");
    auto recibo = m.ImprimirDevolucao(e->Id);
    EXPECT_EQ(recibo->DataRegistro.Value, rtl::EncodeDate(2027, 1, 12).Value);
    EXPECT_EQ(recibo->DataDevolucao.Value, rtl::EncodeDate(2027, 1, 9).Value);
    // The receipt carries the agent's full name in NomeUsual, where the loader gives the usual
    // name Três.
    EXPECT_EQ(recibo->AgenteEmitente->NomeUsual, "Agente Três");
    EXPECT_EQ(m.ImprimirDevolucao(98999)->Id, 0);

    // An unknown parcel: a new parcel's defaults, priced as no legs (0 km, the first band).
    auto nada = m.CarregarEncomenda(98999);
    EXPECT_EQ(nada->Id, 0);
    EXPECT_EQ(nada->ValorTarifa, 12.25);
}

// A "Saída" movement or a pick-up closes the return; an "Entrada" does not.
TEST_F(EncomendasParcela, ReturnCheckAndTracking)
{
    TSMEncomendas m;
    auto e = Nova();
    e->Destinatario_Nome = "Ana";
    m.InserirAtualizarEncomenda(e);
    const std::string id = std::to_string(e->Id);
    int n = 0;
    // The legs run in a circle, A to B, B to C and C to A, so the itinerary in the tracking rows
    // starts and ends at Agência A.
    for (auto [de, ate] : {std::pair{98001, 98002}, std::pair{98002, 98003}, std::pair{98003, 98001}}) {
        const int v = Trecho(++n, de, ate, "10");
        ExecRaw("INSERT INTO EncomendaExpedicao (Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial, Seccionamento_Id_Final)"
                " VALUES (" + id + ", " + std::to_string(v) + ", " + std::to_string(de) + ", " + std::to_string(ate) + ")");
    }
    ExecRaw("INSERT INTO EncomendaMovimento (Encomenda_Id, Seccionamento_id, Tipo) VALUES (" + id + ", 98002, 'Entrada')");
    EXPECT_TRUE(m.VerificarDevolucao(e->Id));
    ExecRaw("INSERT INTO EncomendaMovimento (Encomenda_Id, Seccionamento_id, Tipo) VALUES (" + id + ", 98001, 'Saída')");
    EXPECT_FALSE(m.VerificarDevolucao(e->Id));
    // The exit is removed first so that the pick-up alone has to close the return.
    ExecRaw("DELETE FROM EncomendaMovimento WHERE Tipo = 'Saída';"
            "INSERT INTO EncomendaRetirada (Encomenda_Id, Usuario_Id, DataRegistro, HoraRegistro) VALUES (" + id +
            ", 98001, '2027-01-13', '09:00:00')");
    EXPECT_FALSE(m.VerificarDevolucao(e->Id));

    // Zero, empty texts and a zero date leave a filter out: here the parcel id alone selects, and
    // the later calls pass id 0 and select by the others.
    auto cds = Abrir(m.RastrearEncomenda(e->Id, 0, "", "", rtl::TDateTime()));
    ASSERT_EQ(cds->RecordCount(), 3); // one row per leg
    EXPECT_EQ(cds->FieldByName("Itinerario").AsString(), "Agência A X Agência A");
    EXPECT_EQ(cds->FieldByName("Remetente").AsString(), "Remetente Um");
    EXPECT_EQ(cds->FieldByName("Destinatario").AsString(), "Ana");
    EXPECT_EQ(cds->FieldByName("Saida").AsInteger(), 0);
    EXPECT_EQ(cds->FieldByName("Entrada").AsInteger(), 1);
    EXPECT_EQ(cds->FieldByName("Retirada").AsInteger(), 1);
    EXPECT_EQ(cds->FieldByName("Devolvida").AsInteger(), 0);
    EXPECT_EQ(cds->FieldByName("Confirmada").AsString(), "NÃO");
    // The agent shown is the user who recorded the pick-up, not the issuing agent 98003.
    EXPECT_EQ(cds->FieldByName("Agente").AsString(), "Usuária Entrega");
    EXPECT_EQ(cds->FieldByName("DataEntrega").AsDateTime().Value, rtl::EncodeDate(2027, 1, 13).Value);
    // The agency filters narrow it to the legs they name.
    EXPECT_EQ(Abrir(m.RastrearEncomenda(0, 98001, "9802", "", rtl::TDateTime()))->RecordCount(), 1);
    EXPECT_EQ(Abrir(m.RastrearEncomenda(0, 0, "", "9801", rtl::EncodeDate(2027, 1, 9)))->RecordCount(), 1);
    // Agency B starts one leg and ends another, yet 98002 in this position finds nothing, so the
    // second argument does not select legs by their agency.
    EXPECT_EQ(Abrir(m.RastrearEncomenda(0, 98002, "", "", rtl::TDateTime()))->RecordCount(), 0);

    // Cash date and leg deletion answer true; the cash date is today's.
    EXPECT_TRUE(m.AlterarDataCaixa(e->Id));
    EXPECT_EQ(ScalarRaw("SELECT DataCaixa = CURRENT_DATE FROM Encomenda WHERE Id = " + id), "1");
    EXPECT_TRUE(m.ExcluirExpedicao(std::stoi(ScalarRaw("SELECT MAX(Id) FROM EncomendaExpedicao"))));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM EncomendaExpedicao WHERE Encomenda_Id = " + id), "2");
    EXPECT_FALSE(m.InserirExpedicaoDataSet(rtl::Variant()));
}

// Eight returns of one parcel at once: every true answer has its row and no error leaves one.
TEST_F(EncomendasParcela, ManyReturnsAtOnceEachAnswerMatchesItsRow)
{
    auto e = Nova();
    {
        TSMEncomendas m;
        m.InserirAtualizarEncomenda(e);
    }
    // A false answer is thrown so that it reaches the list as the text false, which the loop below
    // does not accept; it cannot pass for a success.
    auto respostas = AoMesmoTempo<TSMEncomendas>(8, "devolve", [&](TSMEncomendas& m, int i) {
        if (!m.DevolverEncomenda("Motivo " + std::to_string(i), e)) throw std::runtime_error("false");
    });
    const auto ok = std::count(respostas.begin(), respostas.end(), "(sem erro)");
    // How many returns succeed is left open; what must agree is the count, so three answers
    // without error require exactly three rows.
    EXPECT_EQ(std::to_string(ok), ScalarRaw("SELECT COUNT(*) FROM EncomendaDevolucao WHERE Encomenda_Id = " + std::to_string(e->Id)));
    for (const auto& r : respostas)
        EXPECT_TRUE(r == "(sem erro)" || r == "Erro ao devolver Encomenda.") << r;
}

} // namespace
