// The seat lock: what each generation of the marking sends, the refusals, the check before a sale,
// the lock's life cycle, sellers racing for one seat on separate connections, and the seat map and
// the lock agreeing on which tickets hold a seat.
#include "common/ZuMapaLugarMyOrb.h"
#include "common/ZuMarcacaoPoltrona.h"
#include "common/ZuVerificaPoltrona.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;

namespace {

rtl::TDateTime Amanha() { return rtl::IncDay(rtl::Date(), 1); }

// A seller of agency 9101 on trip 1 of line T01.
template <class T>
void Preencher(T& m, db::Connection* c, const std::string& agente, int poltrona, const std::string& embarque = "9001",
               const std::string& desembarque = "9005")
{
    m.Connection = c;
    m.Agencia = "9101";
    m.Agente = agente;
    m.Linha = "T01";
    m.DataSaida = Amanha();
    m.HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
    m.Sentido = "1";
    m.Embarque = embarque;
    m.Desembarque = desembarque;
    m.Poltrona = poltrona;
}

std::string Mensagem(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string Travas(int poltrona)
{
    return ScalarRaw("SELECT COUNT(*) FROM MSGPA90 WHERE Poltrona = " + std::to_string(poltrona), "MyOrb");
}

class Marcacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mapalugar_teste::CarregarRede(); }
    void SetUp() override
    {
        ExecRaw("DELETE FROM MSGPA90", "MyOrb");
        conexao = OpenTestConnection();
    }
    std::unique_ptr<db::Connection> conexao;
};

TEST_F(Marcacao, CadaGeracaoGravaSeusArgumentos)
{
    const auto colunas = [](int id) {
        return ScalarRaw("SELECT CONCAT_WS('|', Agencia, Agente, CodLin, Saida = CURRENT_DATE + INTERVAL 1 DAY, HorInic,"
                         " Sentido, CodOrig, CodDes, CodEmb, Desemb, IFNULL(TipoVeiculo_Id, 'NULL'), Poltrona,"
                         " SobreporReserva, IFNULL(Passagem_Id, 'NULL'), Viagem - INTERVAL 1 DAY = CURRENT_DATE, HorPart,"
                         " Sistema, dGrav = CURRENT_DATE) FROM MSGPA90 WHERE Id = " + std::to_string(id),
                         "MyOrb");
    };
    // A travel date and time carrying the other part: only their own part is sent.
    const rtl::TDateTime dataViagem(Amanha().Value + 0.75);
    const rtl::TDateTime horaViagem(rtl::EncodeDate(2001, 2, 3).Value + rtl::EncodeTime(10, 30, 0, 0).Value);

    TZuMarcacaoPoltrona v1;
    Preencher(v1, conexao.get(), "ana", 10, "9002", "9004");
    v1.Marcar();
    EXPECT_GT(v1.Semaforo_Id(), 0);
    EXPECT_EQ(colunas(v1.Semaforo_Id()), "9101|ana|T01|1|08:00:00|1|9002|9004|9002|9004|NULL|10|0|NULL|1|08:00:00|ZGV|1");

    TZuMarcacaoPoltrona_V2 v2;
    Preencher(v2, conexao.get(), "bia", 5, "9002", "9004"); // a reservation, which this seller may take
    v2.PodeSobreporReserva = true;
    v2.DataViagem = dataViagem;
    v2.HoraViagem = horaViagem;
    v2.Marcar();
    EXPECT_EQ(colunas(v2.Semaforo_Id()), "9101|bia|T01|1|08:00:00|1|9002|9004|9002|9004|NULL|5|1|NULL|1|10:30:00|ZGV|1");

    TZuMarcacaoPoltrona_V3 v3;
    Preencher(v3, conexao.get(), "cid", 18, "9002", "9004"); // sold on ticket 1018, which is being rebooked
    v3.Passagem_Id = 1018;
    v3.Origem = "9001";
    v3.Destino = "9005";
    v3.TipoVeiculo_Id = 2;
    v3.VendaCasada = true;
    v3.DataViagem = dataViagem;
    v3.HoraViagem = horaViagem;
    v3.Marcar();
    EXPECT_EQ(colunas(v3.Semaforo_Id()), "9101|cid|T01|1|08:00:00|1|9001|9005|9002|9004|2|18|0|1018|1|10:30:00|ZGV|1");

    // The vehicle type goes as it is, 0 too; only the ticket id has a NULL for 0.
    v3.TipoVeiculo_Id = 0;
    v3.Passagem_Id = 0;
    v3.Poltrona = 16;
    v3.Marcar();
    EXPECT_EQ(colunas(v3.Semaforo_Id()), "9101|cid|T01|1|08:00:00|1|9001|9005|9002|9004|0|16|0|NULL|1|10:30:00|ZGV|1");
}

TEST_F(Marcacao, RecusaEhOTextoDaRotinaEGuardaOSemaforo)
{
    TZuMarcacaoPoltrona_V2 m;
    Preencher(m, conexao.get(), "ana", 19);
    m.DataViagem = Amanha();
    m.Marcar();
    const int semaforo = m.Semaforo_Id();
    struct {
        int poltrona;
        const char *embarque, *desembarque, *mensagem;
    } casos[] = {
        {1, "9002", "9004", "Poltrona 1 já vendida neste trecho."},
        {18, "9002", "9004", "Poltrona 18 já vendida neste trecho."}, // without its ticket being rebooked
        {5, "9001", "9005", "Poltrona 5 reservada neste trecho."},
        {19, "9004", "9005", "Poltrona 19 em marcação por outro vendedor neste trecho."},
        {15, "9002", "9099", "Seccionamento 9099 não pertence à linha T01."},
        {15, "9004", "9002", "Trecho inválido: 9004 a 9002."},
        {0, "9001", "9005", "Poltrona inválida: 0."},
    };
    for (const auto& c : casos) {
        m.Poltrona = c.poltrona;
        m.Embarque = c.embarque;
        m.Desembarque = c.desembarque;
        EXPECT_EQ(Mensagem([&] { m.Marcar(); }), c.mensagem);
        EXPECT_EQ(m.Semaforo_Id(), semaforo);
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSGPA90", "MyOrb"), "1");
    // Sold and reserved seats are free where their tickets are not.
    for (const auto& [poltrona, emb, des] : {std::tuple{1, "9003", "9005"}, std::tuple{5, "9004", "9005"}}) {
        m.Poltrona = poltrona;
        m.Embarque = emb;
        m.Desembarque = des;
        EXPECT_EQ(Mensagem([&] { m.Marcar(); }), "");
    }
}

TEST_F(Marcacao, CicloDeVidaDaTrava)
{
    TZuMarcacaoPoltrona ana;
    Preencher(ana, conexao.get(), "ana", 10);
    ana.Marcar();

    TZuVerificaPoltrona verifica;
    Preencher(verifica, conexao.get(), "ana", 10);
    verifica.Semaforo_Id = ana.Semaforo_Id();
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), ""); // one's own lock lets the sale through
    verifica.Agente = "bia";
    verifica.Semaforo_Id = 0;
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "Poltrona 10 em marcação por outro vendedor neste trecho.");
    verifica.Poltrona = 1;
    verifica.Embarque = "9002";
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "Poltrona 1 já vendida neste trecho.");
    verifica.Poltrona = 10;
    verifica.Embarque = "9001";

    // Unmarking drops only that agency's and agent's lock on that leg.
    TZuMarcacaoPoltrona bia;
    Preencher(bia, conexao.get(), "bia", 10);
    bia.Desmarcar();
    EXPECT_EQ(Travas(10), "1");
    ana.Desembarque = "9004";
    ana.Desmarcar();
    EXPECT_EQ(Travas(10), "1");
    ana.Desembarque = "9005";
    ana.Desmarcar();
    EXPECT_EQ(Travas(10), "0");

    // The sale's deletion of the row by its id frees the seat.
    ana.Marcar();
    EXPECT_NE(Mensagem([&] { bia.Marcar(); }), "");
    ExecRaw("DELETE FROM MSGPA90 WHERE Id = " + std::to_string(ana.Semaforo_Id()), "MyOrb");
    bia.Marcar();

    // An aged lock lets go; one whose write time is refreshed holds.
    ExecRaw("UPDATE MSGPA90 SET dGrav = CURRENT_DATE - INTERVAL 1 DAY", "MyOrb");
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "");
    ana.Marcar();
    ExecRaw("UPDATE MSGPA90 SET dGrav = CURRENT_DATE - INTERVAL 1 DAY, cHoraGr = CURRENT_TIME", "MyOrb");
    ExecRaw("UPDATE MSGPA90 SET dGrav = CURRENT_DATE, cHoraGr = CURRENT_TIME, Sistema = 'ZGV' WHERE Id = " +
                std::to_string(ana.Semaforo_Id()),
            "MyOrb");
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "Poltrona 10 em marcação por outro vendedor neste trecho.");
    ExecRaw("UPDATE Parametro SET Valor = '0' WHERE Nome = 'TempoMarcacaoPoltrona'");
    ExecRaw("UPDATE MSGPA90 SET cHoraGr = CURRENT_TIME - INTERVAL 1 MINUTE", "MyOrb");
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "");
    ExecRaw("UPDATE Parametro SET Valor = '15' WHERE Nome = 'TempoMarcacaoPoltrona'");

    // A mark rolled back with the caller's transaction leaves the seat free: the routine commits nothing.
    ExecRaw("DELETE FROM MSGPA90", "MyOrb");
    conexao->StartTransaction();
    ana.Marcar();
    EXPECT_GT(ana.Semaforo_Id(), 0);
    conexao->Rollback();
    EXPECT_EQ(Travas(10), "0");
    EXPECT_EQ(Mensagem([&] { verifica.Verificar(); }), "");
}

// Runs one call per connection, all released at once; the answers are the refusal texts ("" for a lock).
std::vector<std::string> Juntos(int n, const std::function<std::string(int, db::Connection&)>& chamada)
{
    std::vector<std::unique_ptr<db::Connection>> conexoes;
    for (int i = 0; i < n; ++i) conexoes.push_back(OpenTestConnection());
    std::vector<std::string> respostas(n);
    std::latch largada(n);
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([&, i] {
            largada.arrive_and_wait();
            try {
                respostas[i] = chamada(i, *conexoes[i]);
            } catch (const std::exception& e) {
                respostas[i] = std::string("erro: ") + e.what();
            }
        });
    for (auto& t : threads) t.join();
    return respostas;
}

int Vencedores(const std::vector<std::string>& respostas, const std::string& recusa)
{
    int vencedores = 0;
    for (const auto& r : respostas) {
        if (r.empty())
            ++vencedores;
        else
            EXPECT_EQ(r, recusa);
    }
    return vencedores;
}

TEST_F(Marcacao, VendedoresSimultaneosDeUmaPoltronaFazemUmaTrava)
{
    for (const bool transacao : {false, true}) {
        SCOPED_TRACE(transacao ? "each seller in a transaction" : "each statement committed");
        ExecRaw("DELETE FROM MSGPA90", "MyOrb");
        std::atomic<int> semaforo{0};
        const auto respostas = Juntos(24, [&](int i, db::Connection& c) {
            TZuMarcacaoPoltrona_V3 m;
            Preencher(m, &c, "agente" + std::to_string(i), 15);
            m.Origem = "9001";
            m.Destino = "9005";
            if (transacao) c.StartTransaction();
            const std::string r = Mensagem([&] { m.Marcar(); });
            if (transacao) c.Commit();
            if (r.empty()) semaforo = m.Semaforo_Id();
            return r;
        });
        EXPECT_EQ(Vencedores(respostas, "Poltrona 15 em marcação por outro vendedor neste trecho."), 1);
        EXPECT_EQ(Travas(15), "1");
        EXPECT_EQ(ScalarRaw("SELECT Id FROM MSGPA90", "MyOrb"), std::to_string(semaforo.load()));
    }
}

TEST_F(Marcacao, TrechosSobrepostosTemUmVencedorETrechosQueSeTocamTodos)
{
    // Half of the sellers ask 9001-9003, half 9002-9004: one wins.
    auto respostas = Juntos(16, [](int i, db::Connection& c) {
        TZuMarcacaoPoltrona m;
        Preencher(m, &c, "a" + std::to_string(i), 16, i % 2 ? "9001" : "9002", i % 2 ? "9003" : "9004");
        return Mensagem([&] { m.Marcar(); });
    });
    EXPECT_EQ(Vencedores(respostas, "Poltrona 16 em marcação por outro vendedor neste trecho."), 1);

    // Pairs of legs that only touch at 9003, on six seats, some sellers inside a transaction: all win.
    respostas = Juntos(12, [](int i, db::Connection& c) {
        TZuMarcacaoPoltrona m;
        Preencher(m, &c, "b" + std::to_string(i), 21 + i / 2, i % 2 ? "9001" : "9003", i % 2 ? "9003" : "9005");
        if (i % 3 == 0) c.StartTransaction();
        const std::string r = Mensagem([&] { m.Marcar(); });
        if (i % 3 == 0) c.Commit();
        return r;
    });
    EXPECT_EQ(Vencedores(respostas, ""), 12);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MSGPA90 WHERE Poltrona BETWEEN 21 AND 26", "MyOrb"), "12");
}

TEST_F(Marcacao, SegundoVendedorEsperaATransacaoDoPrimeiro)
{
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "the first commits" : "the first rolls back");
        ExecRaw("DELETE FROM MSGPA90", "MyOrb");
        TZuMarcacaoPoltrona primeiro;
        Preencher(primeiro, conexao.get(), "ana", 17);
        conexao->StartTransaction();
        primeiro.Marcar();

        std::atomic<bool> terminou{false};
        std::string resposta;
        auto outra = OpenTestConnection();
        std::thread segundo([&] {
            TZuMarcacaoPoltrona m;
            Preencher(m, outra.get(), "bia", 17, "9002", "9003");
            resposta = Mensagem([&] { m.Marcar(); });
            terminou = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(terminou.load()); // it waits for the first seller's transaction
        if (confirma)
            conexao->Commit();
        else
            conexao->Rollback();
        segundo.join();
        EXPECT_EQ(resposta, confirma ? "Poltrona 17 em marcação por outro vendedor neste trecho." : "");
        EXPECT_EQ(Travas(17), "1");
    }
}

// ---- Which tickets hold a seat: the seat map and the lock ask the same ----------------------------

// One ticket at a time on seat 17 of trip 1 (agency 9102, 9002-9004; the seat is otherwise free for
// 9101), looked at through the seat map of agency 9101 and through a mark on the same leg.
class QuemOcupa : public Marcacao {
protected:
    static void SetUpTestSuite()
    {
        HomeDeTeste();
        Marcacao::SetUpTestSuite();
    }
    void TearDown() override { ExecRaw(kLimpar); }

    static constexpr const char* kLimpar =
        "DELETE FROM MyOrb.MSGPA50 WHERE Id = 1717; DELETE FROM MyOrb.MSGPA90;"
        " DELETE FROM ALPPassagemReserva WHERE MSGPA50_Id = 1717; DELETE FROM CarroTransito";

    // modelo: a SQL literal; dia: the travel date's offset from today.
    static void Passagem(const std::string& modelo, int dia)
    {
        ExecRaw(kLimpar);
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido,"
                " HorInic, HorPart, Poltrona, CodEmb, Desemb, CodAgExt, TipoBilh, Tipo, Tarifa, NomePass, SitBilh)"
                " VALUES (1717, '00001', '00001', " + modelo + ", '    1', '0000001717', CURRENT_DATE + INTERVAL 1 DAY,"
                " CURRENT_DATE + INTERVAL " + std::to_string(dia) + " DAY, 'T01', '1', '08:00', '08:00', '17', '9002',"
                " '9004', '9102', '01', '1', 50, 'PASSAGEIRO 1717', 'N')");
    }

    TZuMapaLugarPoltronaSituacao NoMapa()
    {
        TZuMapaLugarMyOrb mapa;
        mapa.Connection = conexao.get();
        mapa.Agencia = "9101";
        mapa.DataViagem = Amanha();
        mapa.Embarque = "9002";
        mapa.Desembarque = "9004";
        mapa.SetViagem_Id(1);
        mapa.Executar();
        const TZuMapaLugarMapaPoltronaItem* p = mapa.MapaPoltrona->ItemLista->Buscar(17);
        EXPECT_NE(p, nullptr);
        return p ? p->Situacao : mlLivre;
    }

    // The refusal of a mark on the leg, "" when a lock is given (and then dropped).
    std::string NaTrava()
    {
        TZuMarcacaoPoltrona_V2 m;
        Preencher(m, conexao.get(), "ana", 17, "9002", "9004");
        m.DataViagem = Amanha();
        const std::string r = Mensagem([&] { m.Marcar(); });
        ExecRaw("DELETE FROM MSGPA90", "MyOrb");
        return r;
    }
};

constexpr const char* kVendida = "Poltrona 17 já vendida neste trecho.";
constexpr const char* kReservada = "Poltrona 17 reservada neste trecho.";

TEST_F(QuemOcupa, TudoQueNaoEhReservaEhVenda)
{
    struct {
        const char* modelo;
        int dia;
        TZuMapaLugarPoltronaSituacao mapa;
        const char* trava;
    } casos[] = {
        {"NULL", 1, mlVendida, kVendida},
        {"NULL", -1, mlVendida, kVendida}, // its travel time past: a sale still holds the seat
        {"''", 1, mlVendida, kVendida},
        {"''", -1, mlVendida, kVendida},
        {"'       BPE'", -1, mlVendida, kVendida},
        {"'   RESERVA'", 1, mlResNaoDisp, kReservada},
        {"' RESERVA '", 1, mlResNaoDisp, kReservada},
        {"'   reserva'", 1, mlResNaoDisp, kReservada},
        {"'   RESERVA'", -1, mlLivre, ""}, // an expired reservation holds nothing
        {"' RESERVA '", -1, mlLivre, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + (c.dia > 0 ? " ahead" : " past"));
        Passagem(c.modelo, c.dia);
        EXPECT_EQ(NoMapa(), c.mapa);
        EXPECT_EQ(NaTrava(), c.trava);
    }
}

TEST_F(QuemOcupa, UmaReservaSeguraAPoltronaNoMapaENaTravaPelaMesmaRegra)
{
    // ViagemItem 11 is trip 1 at 9001, 12 at 9002 (the reservation's boarding stop).
    struct {
        const char* caso;
        int dia;
        const char* vinculos;    // cancellation flags of its voucher ties, "" none
        const char* registrado;  // the items with a vehicle recorded
        TZuMapaLugarPoltronaSituacao mapa;
    } casos[] = {
        {"ahead", 1, "", "", mlResNaoDisp},
        {"ahead, vehicle recorded at boarding", 1, "", "12", mlResNaoDisp},
        {"ahead, voucher tie", 1, "0", "", mlALPReserva},
        {"ahead, only tie cancelled", 1, "1", "", mlLivre},
        {"ahead, one of two ties cancelled", 1, "10", "", mlALPReserva},
        {"past", -1, "", "", mlLivre},
        {"past, voucher tie", -1, "0", "", mlALPReserva},
        {"past, voucher tie, vehicle recorded at boarding", -1, "0", "12", mlLivre},
        {"past, voucher tie, vehicle recorded at an earlier stop", -1, "0", "11", mlALPReserva},
        {"past, only tie cancelled", -1, "1", "", mlLivre},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Passagem("'   RESERVA'", c.dia);
        for (const char* v = c.vinculos; *v; ++v)
            ExecRaw(std::string("INSERT INTO ALPPassagemReserva (MSGPA50_Id, NumAlp, Cancelada) VALUES (1717, '88', ") +
                    *v + ")");
        if (*c.registrado) ExecRaw(std::string("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (") + c.registrado + ")");
        EXPECT_EQ(NoMapa(), c.mapa);
        EXPECT_EQ(NaTrava(), c.mapa == mlLivre ? "" : kReservada);
    }
}

TEST_F(QuemOcupa, SessoesSimultaneasNaoTravamUmaPoltronaVendidaSemModelo)
{
    Passagem("NULL", 1);
    const auto respostas = Juntos(32, [](int i, db::Connection& c) {
        TZuMarcacaoPoltrona_V3 m;
        Preencher(m, &c, "agente" + std::to_string(i), 17, "9002", "9004");
        m.Origem = "9001";
        m.Destino = "9005";
        if (i % 2) c.StartTransaction();
        const std::string r = Mensagem([&] { m.Marcar(); });
        if (i % 2) c.Commit();
        return r;
    });
    EXPECT_EQ(Vencedores(respostas, kVendida), 0);
    EXPECT_EQ(Travas(17), "0");
}

} // namespace
