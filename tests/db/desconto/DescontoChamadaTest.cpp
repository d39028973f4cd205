// What the rule searches send to Proc_ConsDesconto1 and what they take from its answer, against a
// stand-in of the routine that records each call and answers the rows a test puts in its table.
#include "tests/db/desconto/DescontoTeste.h"

#include "common/uTipo/Tarifa.h"
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace descontotest;
using korvane::test::ExecRaw;

namespace {

// Replaces Proc_ConsDesconto1 with a recording procedure, so that the exact arguments of
// BuscarRegra and BuscarRegraTarifa and their handling of each answer can be checked without any
// rules. A call leaves one '|'-joined text in Chamada, with NULL spelled out to keep the
// positions, and returns the Resposta rows whose Tipo matches the requested type; a row of type
// 'Falha' makes it raise an error whatever the type. A test puts its rows in with Responder,
// searches with a leg from Trecho, then reads Chamadas and the rule objects of that leg. SetUp
// must empty both tables between cases.
const char* const kEco = R"SQL(
DROP DATABASE IF EXISTS DescontoEco; CREATE DATABASE DescontoEco;
CREATE TABLE DescontoEco.Chamada (Id INT AUTO_INCREMENT PRIMARY KEY, Texto VARCHAR(600));
CREATE TABLE DescontoEco.Resposta (Tipo VARCHAR(20), Desconto_Id INT, Desconto_Descricao VARCHAR(100),
  Desconto_Percentagem DECIMAL(18,4), Desconto_TipoTarifa VARCHAR(20), Desconto_MsgPassagem VARCHAR(100),
  Desconto_MsgVigencia VARCHAR(100), Desconto_ValorLiquido DECIMAL(18,4), Desconto_ValorCheio DECIMAL(18,4),
  Desconto_ValorTarifa DECIMAL(18,4));
DROP PROCEDURE IF EXISTS Proc_ConsDesconto1;
CREATE PROCEDURE Proc_ConsDesconto1(pDesconto_Tipo VARCHAR(20), pDataVenda DATE, pDataViagem DATE,
  pLinha_Codigo VARCHAR(10), pDataSaida DATE, pHoraSaida TIME, pHorario_Sentido VARCHAR(5),
  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pEmbarque_Codigo VARCHAR(10),
  pDesembarque_Codigo VARCHAR(10), pAgencia_Codigo VARCHAR(10), pTipoVeiculo_Id INT, pFuncionario_Id INT,
  pPoltrona INT, pTarifa DECIMAL(18,4), pExclusivoWEB INT, pExclusivoConexao TINYINT, pVendaCasada TINYINT,
  pTipoAproveitamento VARCHAR(10))
BEGIN
  INSERT INTO DescontoEco.Chamada (Texto) VALUES (CONCAT_WS('|', IFNULL(pDesconto_Tipo, 'NULL'),
    IFNULL(pDataVenda, 'NULL'), IFNULL(pDataViagem, 'NULL'), IFNULL(pLinha_Codigo, 'NULL'),
    IFNULL(pDataSaida, 'NULL'), IFNULL(pHoraSaida, 'NULL'), IFNULL(pHorario_Sentido, 'NULL'),
    IFNULL(pOrigem_Codigo, 'NULL'), IFNULL(pDestino_Codigo, 'NULL'), IFNULL(pEmbarque_Codigo, 'NULL'),
    IFNULL(pDesembarque_Codigo, 'NULL'), IFNULL(pAgencia_Codigo, 'NULL'), IFNULL(pTipoVeiculo_Id, 'NULL'),
    IFNULL(pFuncionario_Id, 'NULL'), IFNULL(pPoltrona, 'NULL'), IFNULL(pTarifa, 'NULL'),
    IFNULL(pExclusivoWEB, 'NULL'), IFNULL(pExclusivoConexao, 'NULL'), IFNULL(pVendaCasada, 'NULL'),
    IFNULL(pTipoAproveitamento, 'NULL')));
  IF EXISTS (SELECT 1 FROM DescontoEco.Resposta WHERE Tipo = 'Falha') THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'regra indisponível';
  END IF;
  SELECT Desconto_Id, Desconto_Descricao, Desconto_Percentagem, Desconto_TipoTarifa, Desconto_MsgPassagem,
         Desconto_MsgVigencia, Desconto_ValorLiquido, Desconto_ValorCheio, Desconto_ValorTarifa
    FROM DescontoEco.Resposta WHERE Tipo = pDesconto_Tipo;
END;
)SQL";

// A date-time that holds no number, unlike 0, which is a valid moment. The cases below tell the
// two apart.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class DescontoChamada : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kEco); }
    // The routine is reloaded before the database is dropped, because the recording definition
    // writes to tables in DescontoEco.
    static void TearDownTestSuite()
    {
        RecarregarRotina("Proc_ConsDesconto1");
        ExecRaw("DROP DATABASE IF EXISTS DescontoEco");
    }
    // Also called by hand inside loops, where the checks compare the whole list of calls and an
    // older one would break them.
    void SetUp() override { ExecRaw("DELETE FROM DescontoEco.Chamada; DELETE FROM DescontoEco.Resposta;"); }

    // The INSERT names no columns, so the values must keep the order of the Resposta table. The
    // texts go in unescaped and cannot contain a quote. The three amounts differ (1.5, 2.5, 3.5),
    // so a mix-up between the net, full and fare values shows.
    static void Responder(const std::string& tipo, int id, const std::string& descricao, const std::string& pct)
    {
        ExecRaw("INSERT INTO DescontoEco.Resposta VALUES ('" + tipo + "', " + std::to_string(id) + ", '" + descricao +
                "', " + pct + ", 'Líquida', 'msg', 'vig', 1.5, 2.5, 3.5)");
    }

    // A leg of line 1001 on 2027-03-01 with every value set.
    static std::shared_ptr<TDescontoBusca> Trecho()
    {
        auto b = NovaBusca();
        // The sale has a time of 09:15, but the procedure's parameter is a DATE, so only
        // 2027-02-20 appears in the recorded call.
        b->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 2, 20) + rtl::EncodeTime(9, 15, 0, 0));
        b->DataViagem = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(8, 0, 0, 0));
        b->Linha_Codigo = "1001";
        b->DataSaida = rtl::EncodeDate(2027, 3, 1);
        b->HoraSaida = rtl::EncodeTime(8, 0, 0, 0);
        b->Horario_Sentido = "Ida";
        // The four stop codes all differ, so two arguments sent in the wrong order change the
        // recorded text.
        b->Origem_Codigo = "0002";
        b->Destino_Codigo = "0005";
        b->Embarque_Codigo = "0003";
        b->Desembarque_Codigo = "0042";
        b->Agencia_Codigo = "0002";
        b->TipoVeiculo_Id = 2;
        b->Funcionario_Id = 7;
        b->Poltrona = 12;
        b->Tarifa = rtl::Currency(119.15);
        b->ExclusivoConexao = true;
        b->TipoAproveitamento = "mlAprovOtimo";
        return b;
    }

    // Built before desconto and destroyed after it, by the order of declaration.
    korvane::test::SessaoDeTeste sessao;
    TSMDesconto desconto;
    // Left empty throughout and passed as the second argument of the rule searches.
    std::shared_ptr<TZuDescontoRegra> nenhum;
};

// The dates, seat, fare and occupancy level each search sends: the two searches differ in their NULL
// rules for the dates, the departure and the direction.
TEST_F(DescontoChamada, ValoresEnviadosPelasDuasBuscas)
{
    // The part no case changes, from the origin to the employee: four stops, the agency 0002, the
    // vehicle type 2 and the employee 7. The bars at both ends join it to the varying parts before
    // and after.
    const std::string resto = "|0002|0005|0003|0042|0002|2|7|";
    // BuscarRegra treats departure date, time and direction as one group: an empty direction, a
    // zero date or a NaN time turns all three into NULL, while 00:00 is a real departure.
    // BuscarRegraTarifa judges each alone and takes 00:00 as no time, so midnight goes out as
    // 00:00:00 from the first and as NULL from the second.
    const struct {
        const char* caso;
        void (*ajustar)(TDescontoBusca&);
        const char* regra;  // BuscarRegra: the fields from the sale date to the direction, then the rest
        const char* tarifa; // BuscarRegraTarifa
        const char* fim;    // seat to occupancy level, the same for both
    } casos[] = {
        {"all set", [](TDescontoBusca&) {}, "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida",
         "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida", "12|119.1500|0|1|0|Ótimo"},
        {"departure at 00:00", [](TDescontoBusca& b) { b.HoraSaida = rtl::TDateTime(0); },
         "2027-02-20|2027-03-01|1001|2027-03-01|00:00:00|Ida", "2027-02-20|2027-03-01|1001|2027-03-01|NULL|Ida",
         "12|119.1500|0|1|0|Ótimo"},
        {"empty direction", [](TDescontoBusca& b) { b.Horario_Sentido.clear(); },
         "2027-02-20|2027-03-01|1001|NULL|NULL|NULL", "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|NULL",
         "12|119.1500|0|1|0|Ótimo"},
        {"departure date zero", [](TDescontoBusca& b) { b.DataSaida = rtl::TDateTime(0); },
         "2027-02-20|2027-03-01|1001|NULL|NULL|NULL", "2027-02-20|2027-03-01|1001|NULL|08:00:00|Ida",
         "12|119.1500|0|1|0|Ótimo"},
        {"departure time NaN", [](TDescontoBusca& b) { b.HoraSaida = rtl::TDateTime(kNaN); },
         "2027-02-20|2027-03-01|1001|NULL|NULL|NULL", "2027-02-20|2027-03-01|1001|2027-03-01|NULL|Ida",
         "12|119.1500|0|1|0|Ótimo"},
        {"sale date zero, travel date NaN",
         [](TDescontoBusca& b) {
             // Day 0 of a TDateTime is 1899-12-30. BuscarRegra sends that date for the sale,
             // whereas BuscarRegraTarifa sends NULL.
             b.DataVenda = rtl::TDateTime(0);
             b.DataViagem = rtl::TDateTime(kNaN);
         },
         "1899-12-30|NULL|1001|2027-03-01|08:00:00|Ida", "NULL|NULL|1001|2027-03-01|08:00:00|Ida",
         "12|119.1500|0|1|0|Ótimo"},
        {"sale date NaN, travel date zero",
         [](TDescontoBusca& b) {
             // Unlike the zero sale date, a NaN one is NULL in both searches. A travel date of
             // zero is NULL in both as well, so only the sale date has the 1899 case.
             b.DataVenda = rtl::TDateTime(kNaN);
             b.DataViagem = rtl::TDateTime(0);
         },
         "NULL|NULL|1001|2027-03-01|08:00:00|Ida", "NULL|NULL|1001|2027-03-01|08:00:00|Ida",
         "12|119.1500|0|1|0|Ótimo"},
        {"seat 0, fare 0, connection off, sold together, level in capitals",
         [](TDescontoBusca& b) {
             // Seat 0 and fare 0 mean "none" and go out as NULL, but the two flags are sent as 0
             // and 1. The level is recognised whatever its capitals: MLAPROVBOM gives Bom.
             b.Poltrona = 0;
             b.Tarifa = rtl::Currency();
             b.ExclusivoConexao = false;
             b.VendaCasada = true;
             b.TipoAproveitamento = "MLAPROVBOM";
         },
         "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida", "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida",
         "NULL|NULL|0|0|1|Bom"},
        {"negative seat, free seat situation",
         [](TDescontoBusca& b) {
             // A seat below zero counts as none, like seat 0. mlLivre is not an occupancy level
             // and goes out as an empty text rather than NULL, which is why the expected end stops
             // at the bar.
             b.Poltrona = -3;
             b.TipoAproveitamento = "mlLivre";
         },
         "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida", "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida",
         "NULL|119.1500|0|1|0|"},
        {"middle and lowest levels",
         [](TDescontoBusca& b) { b.TipoAproveitamento = "mlaprovmedio"; },
         "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida", "2027-02-20|2027-03-01|1001|2027-03-01|08:00:00|Ida",
         "12|119.1500|0|1|0|Médio"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        SetUp();
        auto b = Trecho();
        c.ajustar(*b);
        // The two searches ask for different types, so the first field of each recorded text shows
        // which of them sent it.
        desconto.BuscarRegra("Efetivo", nenhum, b);
        desconto.BuscarRegraTarifa("Limite", nenhum, b);
        EXPECT_EQ(Chamadas(), Textos({std::string("Efetivo|") + c.regra + resto + c.fim,
                                      std::string("Limite|") + c.tarifa + resto + c.fim}));
    }
    auto b = Trecho();
    b->TipoAproveitamento = "mlAprovMinimo";
    SetUp();
    desconto.BuscarRegra("Efetivo", nenhum, b);
    // The level is the last argument, so the text after the final bar is enough here.
    EXPECT_EQ(Chamadas().at(0).substr(Chamadas().at(0).rfind('|') + 1), "Mínimo");
}

// Which searches each Tipos text runs, which rule it fills and what it answers.
TEST_F(DescontoChamada, Tipos)
{
    Responder("Efetivo", 1, "Efetivo 10", "10");
    Responder("Limite", 2, "Limite 30", "30");
    // Tipos is compared as a whole and not split into names: the reverse order, other capitals or
    // a space after the comma start no search at all and give false.
    const struct {
        const char* tipos;
        Textos chamadas;
        int efetivo, limite; // the ids found
        bool resultado;
    } casos[] = {
        {"dtEfetivo", {"Efetivo"}, 1, 0, true},
        {"dtLimite", {"Limite"}, 0, 2, true},
        {"dtEfetivo,dtLimite", {"Efetivo", "Limite"}, 1, 2, true},
        {"dtLimite,dtEfetivo", {}, 0, 0, false},
        {"DTEFETIVO", {}, 0, 0, false},
        {"dtEfetivo, dtLimite", {}, 0, 0, false},
        {"", {}, 0, 0, false},
        {"dtAutorizado", {}, 0, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipos);
        // Only the calls are emptied. SetUp would also delete the two answers, which all the cases
        // share.
        ExecRaw("DELETE FROM DescontoEco.Chamada");
        auto pedido = std::make_shared<TTarifaDesconto>();
        pedido->DescontoBusca = Trecho();
        // What a previous search left is cleared first.
        pedido->DescontoBusca->Efetivo->SetId(99);
        // With the 99 above and the 4 below, these leftovers must go even when the Tipos text
        // starts no search, as the empty and unknown texts show.
        pedido->DescontoBusca->Limite->SetPercentagem(rtl::Currency(50));
        pedido->DescontoBusca->Autorizado = rtl::Currency(4);
        pedido->DescontoBusca->Tipos = c.tipos;
        EXPECT_EQ(desconto.BuscarDescontoTarifa(pedido), c.resultado);
        Textos tipos;
        // Keeps the part before the first bar, the type each call asked for, so the order of the
        // searches is checked too.
        for (const std::string& t : Chamadas()) tipos.push_back(t.substr(0, t.find('|')));
        EXPECT_EQ(tipos, c.chamadas);
        const TDescontoBusca& b = *pedido->DescontoBusca;
        EXPECT_EQ(b.Efetivo->Id(), c.efetivo);
        EXPECT_EQ(b.Limite->Id(), c.limite);
        EXPECT_EQ(b.Autorizado, rtl::Currency());
        // Cheia is the basis of a cleared rule; the rows from Responder carry Líquida, so a value
        // left from the search would show.
        if (c.limite == 0) EXPECT_EQ(b.Limite->TipoTarifa(), "Cheia");
    }
}

// The rule is still copied, as its id 2 shows; only the answer depends on the percentage. A caller
// that reads Limite after a false answer may therefore find a rule with 0 %.
TEST_F(DescontoChamada, LimiteSoComPercentagemAcimaDeZeroDaVerdadeiro)
{
    Responder("Limite", 2, "Limite zero", "0");
    auto pedido = std::make_shared<TTarifaDesconto>();
    pedido->DescontoBusca = Trecho();
    pedido->DescontoBusca->Tipos = "dtLimite";
    EXPECT_FALSE(desconto.BuscarDescontoTarifa(pedido));
    EXPECT_EQ(pedido->DescontoBusca->Limite->Id(), 2);
}

// The row is copied field by field; BuscarRegra skips a row with no id and a blank description and
// targets Efetivo only for "Efetivo" exactly, BuscarRegraTarifa copies whatever row comes first.
TEST_F(DescontoChamada, CopiaDaPrimeiraLinha)
{
    Responder("Efetivo", 5, "Efetivo", "12.5");
    auto b = Trecho();
    desconto.BuscarRegra("Efetivo", nenhum, b);
    const TZuDescontoRegra& e = *b->Efetivo;
    EXPECT_EQ(e.Id(), 5);
    EXPECT_EQ(e.Descricao(), "Efetivo");
    EXPECT_EQ(e.Percentagem(), rtl::Currency(12.5));
    EXPECT_EQ(e.TipoTarifa(), "Líquida");
    EXPECT_EQ(e.MsgPassagem(), "msg");
    EXPECT_EQ(e.MsgVigencia(), "vig");
    EXPECT_EQ(e.ValorLiquido(), rtl::Currency(1.5));
    EXPECT_EQ(e.ValorCheio(), rtl::Currency(2.5));
    EXPECT_EQ(e.ValorTarifa(), rtl::Currency(3.5));
    // An Efetivo search leaves the other rule as it was.
    EXPECT_EQ(b->Limite->Id(), 0);

    // The earlier row has to go: where the server compares text without regard to capitals, the
    // search for "efetivo" would match "Efetivo" as well and could take that row first.
    ExecRaw("DELETE FROM DescontoEco.Resposta");
    Responder("efetivo", 6, "minúsculas", "1");
    Responder("Qualquer", 7, "outro", "1");
    // The target is chosen with capitals in mind, so "efetivo" fills Limite, and so does any other
    // type, such as "Qualquer" below. Efetivo keeps its id 5 through both.
    desconto.BuscarRegra("efetivo", nenhum, b);
    EXPECT_EQ(b->Limite->Id(), 6);
    desconto.BuscarRegra("Qualquer", nenhum, b);
    EXPECT_EQ(b->Limite->Id(), 7);
    EXPECT_EQ(b->Efetivo->Id(), 5);

    // BuscarRegra skips a row only when the id is not above zero and the description is blank: 0
    // with "sem id" is copied, while -1 with an empty text is not. Where the row is skipped, the 5
    // set beforehand remains.
    const struct {
        int id;
        const char* descricao;
        int regra, tarifa; // the Efetivo id after BuscarRegra, after BuscarRegraTarifa
    } linhas[] = {{0, "  ", 5, 0}, {0, "", 5, 0}, {0, "sem id", 0, 0}, {-1, "", 5, -1}};
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.descricao);
        ExecRaw("DELETE FROM DescontoEco.Resposta");
        Responder("Efetivo", l.id, l.descricao, "3");
        auto r = Trecho();
        r->Efetivo->SetId(5);
        desconto.BuscarRegra("Efetivo", nenhum, r);
        EXPECT_EQ(r->Efetivo->Id(), l.regra);
        // Sets the marker again, since the first search may have replaced it and the second must
        // be judged by itself.
        r->Efetivo->SetId(5);
        desconto.BuscarRegraTarifa("Efetivo", nenhum, r);
        EXPECT_EQ(r->Efetivo->Id(), l.tarifa);
        // Checked after the second search, which copies the row in all four cases.
        EXPECT_EQ(r->Efetivo->Percentagem(), rtl::Currency(3));
    }
}

// BuscarRegra lets the failure through; the fare search logs it and answers false.
TEST_F(DescontoChamada, Falhas)
{
    // Only Tipo is filled, as the procedure looks for this row before it selects an answer, so the
    // failure hits any type asked for.
    ExecRaw("INSERT INTO DescontoEco.Resposta (Tipo) VALUES ('Falha')");
    auto b = Trecho();
    // The same failing call ends in three ways: an exception here, a quiet return from
    // BuscarRegraTarifa and false from BuscarDescontoTarifa. Code that calls the last two cannot
    // tell a failure from a search that found nothing.
    EXPECT_THROW(desconto.BuscarRegra("Efetivo", nenhum, b), std::exception);
    EXPECT_NO_THROW(desconto.BuscarRegraTarifa("Efetivo", nenhum, b));
    auto pedido = std::make_shared<TTarifaDesconto>();
    pedido->DescontoBusca = Trecho();
    pedido->DescontoBusca->Tipos = "dtEfetivo,dtLimite";
    EXPECT_FALSE(desconto.BuscarDescontoTarifa(pedido));
    // A request without its search object answers false too.
    pedido->DescontoBusca.reset();
    EXPECT_FALSE(desconto.BuscarDescontoTarifa(pedido));
    // An empty request also gives false, whereas BuscarDescontoTarifa_v2 refuses one with an
    // exception, as the next test shows.
    std::shared_ptr<TTarifaDesconto> semPedido;
    EXPECT_FALSE(desconto.BuscarDescontoTarifa(semPedido));
}

// A call that comes without its object (null on the wire) is refused by name.
TEST_F(DescontoChamada, ObjetoAusenteRecusado)
{
    // Named variables, one for each parameter type, let the calls in the table pass an empty
    // pointer of the right type.
    std::shared_ptr<TDescontoBusca> semBusca;
    std::shared_ptr<TDesctoProgressivo> semV1;
    std::shared_ptr<TDesctoProgressivo_v2> semV2;
    std::shared_ptr<TTarifaDesconto_v2> semPedido;
    // The calls are std::function and not plain function pointers because the lambdas capture the
    // fixture and these local pointers.
    const struct {
        const char* metodo;
        std::function<void()> chamada;
        const char* mensagem;
    } casos[] = {
        {"BuscarRegra", [&] { desconto.BuscarRegra("Efetivo", nenhum, semBusca); }, "DescBusca"},
        {"Buscar", [&] { desconto.Buscar(semBusca); }, "DescBusca"},
        {"TarifaPrecificacao", [&] { desconto.TarifaPrecificacao(semBusca); }, "DescBusca"},
        {"BuscarDescontoTarifa_v2", [&] { desconto.BuscarDescontoTarifa_v2(semPedido); }, "DescBusca"},
        {"CalcularDesconto", [&] { desconto.CalcularDesconto(semV1); }, "Desconto"},
        {"CalcularDesconto_v2", [&] { desconto.CalcularDesconto_v2(semV2); }, "Desconto"},
        {"ListaDescontoPorPoltrona", [&] { desconto.ListaDescontoPorPoltrona(semBusca); }, "pDesconto"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        // Stays in place if the call returns normally, so a missing refusal fails the comparison
        // with a readable text.
        std::string mensagem = "(sem erro)";
        try {
            c.chamada();
        } catch (const std::exception& e) {
            mensagem = e.what();
        }
        // The name after the colon is that of the parameter: BuscarDescontoTarifa_v2 reports
        // "DescBusca" even though it is the request that is empty.
        EXPECT_EQ(mensagem, std::string("Parâmetro não informado: ") + c.mensagem);
    }
    // The rule search of the fare only logs.
    EXPECT_NO_THROW(desconto.BuscarRegraTarifa("Efetivo", nenhum, semBusca));
}

} // namespace
