// Discount coupons on a fixed database clock (the session's timestamp): the checks of the fourth
// generation in their order and what each older generation does differently, hour windows, validity
// to the last second of its day, gender and Women's Day coupons, a ticket's coupon, and twenty sales
// that verify and record one coupon at once.
#include "common/ZuDescontoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/desconto/ReciboDescontoFixture.h"
#include "tests/support/Cenario.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;

namespace {

// Coupons valid in 2027 (agencies 2 "0002", 3 "0003" and 4 "0004", none with a time zone):
//   100 OK: 10 %, cap 20, total, over discounts, open-date, reserved to person 700, limit 10 in force.
//   101 CANCELADO (cancelled), 102 EMISSOR2 (not for agencies), 103 VENCIDO (ended 2027-02-28),
//   104 HOJE (ends 2027-03-01), 105 FECHADO (no open-date sale), 106 CHEIO (10 of 10 uses),
//   107 NOVE (9 of 10), 108 SEMLIMITE (10 of 10, limit not in force), 109 AGENCIAS (0002 and 0003 only),
//   110 UNICO (one use per person; ticket 101's passenger 901 used it), 111 JANELA 08:00-18:00,
//   112 NOITE 22:00-02:00, 113 IGUAL 10:00-10:00, 114 USADO (one use), 115 MULHER (Women's Day, 2 uses),
//   116 NAOCONF (not confirmed).
//   Gender coupons (Tipo 2, "F"): 120 8 % travel 2027-03-01..03-10; 121 9 % with only DataViagemInicial,
//   for person 700, not over discounts; 122 a used-up one.
const std::string kCupons = R"SQL(
DELETE FROM Seccionamento; DELETE FROM CupomDesconto; DELETE FROM CupomDescontoItem; DELETE FROM CupomDescontoAgencia;
DELETE FROM CupomDescontoCancelado; DELETE FROM Parametro; DELETE FROM Usuarios;
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Tietê")
      .Agencia(3, "0003", "Campinas")
      .Agencia(4, "0004", "Rio")
      .Sql() + R"SQL(
INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (70, 'demo', 'Operadora');
INSERT INTO Parametro (Nome, Valor) VALUES ('CupomDescontoDiaMulher', 'MULHER');
INSERT INTO CupomDesconto (Id, Cupom, Confirmado, Emissor, Tipo, Percentagem, DescontoMaximoPermitido, TipoDesconto,
  DataVigenciaInicial, DataVigenciaFinal, QuantidadeMaxima, QuantidadeMaximaLimite, Seccionamento_Id, Usuario_Id,
  DataHoraRegistro) VALUES
  (100, 'OK', 1, 1, 1, 10, 20, 1, '2027-01-01', '2027-12-31', 10, 1, 2, 70, '2027-01-01 09:00:00'),
  (101, 'CANCELADO', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (102, 'EMISSOR2', 1, 2, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (103, 'VENCIDO', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-02-28', 0, 0, 2, 70, NULL),
  (104, 'HOJE', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-03-01', 0, 0, 2, 70, NULL),
  (105, 'FECHADO', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (106, 'CHEIO', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 10, 1, 2, 70, NULL),
  (107, 'NOVE', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 10, 1, 2, 70, NULL),
  (108, 'SEMLIMITE', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 10, 0, 2, 70, NULL),
  (109, 'AGENCIAS', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (110, 'UNICO', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (111, 'JANELA', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (112, 'NOITE', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (113, 'IGUAL', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (114, 'USADO', 1, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (115, 'MULHER', 1, 1, 1, 20, 40, 1, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL),
  (116, 'NAOCONF', 0, 1, 1, 5, 5, 2, '2027-01-01', '2027-12-31', 0, 0, 2, 70, NULL);
UPDATE CupomDesconto SET DescontoTotal = 1, AplicarSobreDescontos = 1, VendaEmAberto = 1, Pessoa_Id = 700 WHERE Id = 100;
UPDATE CupomDesconto SET VendaEmAberto = 1 WHERE Id <> 105;
UPDATE CupomDesconto SET SomenteUnicaCompra = 1 WHERE Id = 110;
UPDATE CupomDesconto SET HoraVigenciaInicial = '08:00:00', HoraVigenciaFinal = '18:00:00' WHERE Id = 111;
UPDATE CupomDesconto SET HoraVigenciaInicial = '22:00:00', HoraVigenciaFinal = '02:00:00' WHERE Id = 112;
UPDATE CupomDesconto SET HoraVigenciaInicial = '10:00:00', HoraVigenciaFinal = '10:00:00' WHERE Id = 113;
INSERT INTO CupomDescontoCancelado (CupomDesconto_Id) VALUES (101);
INSERT INTO CupomDescontoAgencia (CupomDesconto_Id, Seccionamento_Id, QuantidadeMaxima) VALUES (109, 2, 0), (109, 3, 0);
INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) SELECT 106, seq FROM seq_102_to_111;
INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) SELECT 107, seq FROM seq_102_to_110;
INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) SELECT 108, seq FROM seq_102_to_111;
INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (110, 101), (114, 102), (115, 103), (115, 104);
INSERT INTO CupomDesconto (Id, Cupom, Confirmado, Emissor, Tipo, GeneroCupom, Percentagem, DescontoMaximoPermitido,
  TipoDesconto, AplicarSobreDescontos, DataVigenciaInicial, DataVigenciaFinal, DataViagemInicial, DataViagemFinal,
  QuantidadeMaxima, QuantidadeMaximaLimite, Pessoa_Id) VALUES
  (120, 'F8', 1, 1, 2, 'F', 8, 25, 1, 1, '2027-01-01', '2027-12-31', '2027-03-01', '2027-03-10', 0, 0, NULL),
  (121, 'F9', 1, 1, 2, 'F', 9, 25, 2, 0, '2027-01-01', '2027-12-31', '2027-03-01', NULL, 0, 0, 700),
  (122, 'F7', 1, 1, 2, 'F', 7, 25, 1, 1, '2027-01-01', '2027-12-31', NULL, NULL, 1, 1, NULL);
INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (122, 105);
)SQL";

// %g drops trailing zeros, so 10.0 becomes "10", the form the expected strings in the tables use.
// Thirty-two bytes hold any double written this way.
std::string Texto(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Gives each test reloaded tickets and coupons, a session, a discount module and a stopped
// database clock. Tests may change or delete rows, and their results do not depend on the day they
// run.
class Cupom : public ::testing::Test {
protected:
    void SetUp() override
    {
        // CarregarRecibo goes first because it brings coupons of its own, such as the LIMITE3 and
        // DUPLO that DescontoPassagemTest uses. kCupons then deletes the coupon tables and inserts
        // the set these tests name.
        CarregarRecibo();
        ExecRaw(kCupons);
        // Noon on 2027-03-01 is within HOJE's last valid day and just after VENCIDO ended. It also
        // lies inside JANELA's hours and outside NOITE's.
        Relogio("2027-03-01 12:00:00");
    }
    // The stopped clock is a variable of the connection and would outlast the test if the
    // connection were used again. Members are destroyed after TearDown, so the session is still
    // there.
    void TearDown() override { Relogio(""); }

    // The database clock of the session's write connection (empty: the real one again).
    static void Relogio(const std::string& momento)
    {
        auto q = KorvaneServidor->CriarADQueryGravacao();
        // UNIX_TIMESTAMP reads the text in the connection's time zone and NOW() answers in the
        // same zone, so the hour set is the hour read back. Time then stands still until the next
        // call.
        q->SetSQL(momento.empty() ? "SET timestamp = DEFAULT" : "SET timestamp = UNIX_TIMESTAMP(:Momento)");
        if (!momento.empty()) db::AssignParams(q->Params(), {{"Momento", momento}});
        q->ExecSQL();
    }

    // A generation's answer: "percentage|cap|total|person|type|validate|over" or its refusal.
    std::string Verificar(int geracao, const std::string& cupom, const std::string& agencia = "0002",
                          std::int32_t pessoa = 900, bool aberto = false)
    {
        rpc::Out<double> maximo;
        rpc::Out<bool> total, validar, sobre;
        rpc::Out<std::int32_t> passageiro, tipo;
        // The two older generations have no parameter for this value, so their last field stays 0:
        // coupon OK ends in "1" for generations 4 and 3 and in "0" for 2 and 1.
        sobre = false;
        double r = 0;
        const std::string erro = ErrorMessage([&] {
            switch (geracao) {
            case 4:
                // This is the one generation that receives the buyer. UNICO can therefore be
                // accepted for person 900 and refused for 901 here, while the third generation
                // asks for the passenger's data in both cases.
                r = desconto.VerificarCupomDescontoV4(cupom, agencia, pessoa, maximo, aberto, total, passageiro, tipo,
                                                      validar, sobre);
                break;
            case 3:
                r = desconto.VerificarCupomDescontoV3(cupom, agencia, maximo, aberto, total, passageiro, tipo, validar, sobre);
                break;
            case 2:
                r = desconto.VerificarCupomDescontoV2(cupom, agencia, maximo, aberto, total, passageiro, tipo, validar);
                break;
            default:
                r = desconto.VerificarCupomDesconto(cupom, maximo, aberto, total, passageiro, tipo, validar);
            }
        });
        if (erro != "(no error)") return erro;
        // NOVE gives "5|5|0|0|2|0|0": 5 %, cap 5, not total, no person, type 2 and both flags off.
        // The person is the one the coupon is reserved to, not the buyer passed in: OK answers 700
        // to buyer 900 and does not refuse.
        return Texto(r) + "|" + Texto(*maximo) + "|" + std::to_string(*total) + "|" + std::to_string(*passageiro) + "|" +
               std::to_string(*tipo) + "|" + std::to_string(*validar) + "|" + std::to_string(*sobre);
    }

    // Loads a returned packet into a dataset and collects one column in row order, so a comparison
    // covers the order too. A null or empty packet gives an empty vector, so a search that finds
    // nothing is expected as {}.
    static std::vector<std::string> Coluna(const rtl::Variant& pacote, const std::string& campo)
    {
        std::vector<std::string> out;
        if (pacote.IsNull() || pacote.IsEmpty()) return out;
        data::TClientDataSet cds;
        cds.SetData(pacote.AsBytes());
        for (cds.First(); !cds.Eof(); cds.Next()) out.push_back(cds.FieldByName(campo).AsString());
        return out;
    }

    // Declared before desconto so that the session is there when the module is built and outlasts
    // it; members are destroyed in reverse order.
    SessaoDeTeste sessao;
    TSMDesconto desconto;
};

const std::string kNaoEncontrado = "Não foi encontrado nenhum cupom de desconto\rCupom informado: ";

// Runs each sale through all four generations. The checks record no use: NOVE stands at 9 of 10,
// is accepted by generation 4 and then again by generation 3, which would otherwise count 10 and
// refuse.
TEST_F(Cupom, VerificacaoPorGeracao)
{
    const struct {
        const char* nome;
        const char* cupom;
        const char* agencia;
        std::int32_t pessoa;
        bool aberto;
        std::string v4, v3, v2, v1;
    } casos[] = {
        {"accepted, with its conditions", "OK", "0002", 900, true, "10|20|1|700|1|1|1", "10|20|1|700|1|1|1",
         "10|20|1|700|1|1|0", "10|20|1|700|1|1|0"},
        {"not confirmed", "NAOCONF", "0002", 900, false, kNaoEncontrado + "NAOCONF", kNaoEncontrado + "NAOCONF",
         kNaoEncontrado + "NAOCONF", kNaoEncontrado + "NAOCONF"},
        {"cancelled", "CANCELADO", "0002", 900, false, kNaoEncontrado + "CANCELADO", kNaoEncontrado + "CANCELADO",
         kNaoEncontrado + "CANCELADO", "Cupom de desconto está cancelado\rCupom informado: CANCELADO"},
        {"not for agencies (the first generation does not ask)", "EMISSOR2", "0002", 900, false,
         "Cupom de desconto não permitido para uso em agências.\rCupom informado: EMISSOR2",
         "Cupom de desconto não permitido para uso em agências.\rCupom informado: EMISSOR2",
         "Cupom de desconto não permitido para uso em agências.\rCupom informado: EMISSOR2", "5|5|0|0|2|0|0"},
        {"expired", "VENCIDO", "0002", 900, false,
         "Cupom de desconto não permitido ou expirado!\r\nData de validade 01/01/2027 até 28/02/2027\rCupom informado: VENCIDO",
         "Cupom de desconto não permitido ou expirado!\r\nData de validade 01/01/2027 até 28/02/2027\rCupom informado: VENCIDO",
         "Cupom de desconto não permitido ou expirado!\r\nData de validade 01/01/2027 até 28/02/2027\rCupom informado: VENCIDO",
         "Cupom de desconto não permitido ou expirado!\r\nData de validade 01/01/2027 até 28/02/2027\rCupom informado: VENCIDO"},
        {"no open-date sale", "FECHADO", "0002", 900, true,
         "Cupom de desconto não habilitado para venda em aberto!\rCupom informado: FECHADO",
         "Cupom de desconto não habilitado para venda em aberto!\rCupom informado: FECHADO",
         "Cupom de desconto não habilitado para venda em aberto!\rCupom informado: FECHADO",
         "Cupom de desconto não habilitado para venda em aberto!\rCupom informado: FECHADO"},
        {"10 of 10 uses; the older two refuse any used coupon", "CHEIO", "0002", 900, false,
         "Quantidade máxima de cupons já emitido: Emitidos 10 Quantidade máxima 10",
         "Quantidade máxima de cupons já emitido: Emitidos 10 Quantidade máxima 10",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: CHEIO",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: CHEIO"},
        {"9 of 10 uses", "NOVE", "0002", 900, false, "5|5|0|0|2|0|0", "5|5|0|0|2|0|0",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: NOVE",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: NOVE"},
        {"limit not in force: only the third generation counts", "SEMLIMITE", "0002", 900, false, "5|5|0|0|2|0|0",
         "Quantidade máxima de cupons já emitido: Emitidos 10 Quantidade máxima 10",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: SEMLIMITE",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: SEMLIMITE"},
        {"agencies 0002 and 0003, sold at 0004", "AGENCIAS", "0004", 900, false, kNaoEncontrado + "AGENCIAS",
         kNaoEncontrado + "AGENCIAS", "5|5|0|0|2|0|0", "5|5|0|0|2|0|0"},
        {"agencies 0002 and 0003, sold at 0003", "AGENCIAS", "0003", 900, false, "5|5|0|0|2|0|0", "5|5|0|0|2|0|0",
         "5|5|0|0|2|0|0", "5|5|0|0|2|0|0"},
        {"single use, a new person", "UNICO", "0002", 900, false, "5|5|0|0|2|0|0",
         "Favor informar os dados do passageiro para validar o cupom único!",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: UNICO",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: UNICO"},
        {"single use, the person of ticket 101's passenger", "UNICO", "0002", 901, false,
         "Cupom já emitido para o cliente/passageiro.", "Favor informar os dados do passageiro para validar o cupom único!",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: UNICO",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: UNICO"},
        {"single use, no buyer", "UNICO", "0002", 0, false, "Favor informar os dados do passageiro para validar o cupom único!",
         "Favor informar os dados do passageiro para validar o cupom único!",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: UNICO",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: UNICO"},
        {"used once", "USADO", "0002", 900, false, "5|5|0|0|2|0|0", "5|5|0|0|2|0|0",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: USADO",
         "Cupom de desconto já vinculado a uma passagem\rCupom informado: USADO"},
        {"Women's Day: used twice, still for everyone", "MULHER", "0002", 900, false, "20|40|0|0|1|0|0",
         "20|40|0|0|1|0|0", "20|40|0|0|1|0|0", "20|40|0|0|1|0|0"},
        {"unknown code", "NADA", "0002", 900, false, kNaoEncontrado + "NADA", kNaoEncontrado + "NADA",
         kNaoEncontrado + "NADA", kNaoEncontrado + "NADA"},
    };
    for (const auto& c : casos) {
        // Here a reached maximum refuses just where the limit is in force: CHEIO stops at 10 of
        // 10, and SEMLIMITE passes with the same ten uses. With person 0 there is nobody to
        // compare with UNICO's earlier buyers, so the passenger's data are asked for.
        EXPECT_EQ(Verificar(4, c.cupom, c.agencia, c.pessoa, c.aberto), c.v4) << c.nome;
        // Verificar drops the person for this generation. SEMLIMITE is refused although its limit
        // is off, but USADO passes with one use and a maximum of 0, so 0 means no limit.
        EXPECT_EQ(Verificar(3, c.cupom, c.agencia, c.pessoa, c.aberto), c.v3) << c.nome;
        // One recorded use is enough for a refusal here, even for NOVE with a use still free.
        // MULHER, the coupon named in the CupomDescontoDiaMulher parameter, passes with two. The
        // agency goes in, yet AGENCIAS passes at 0004.
        EXPECT_EQ(Verificar(2, c.cupom, c.agencia, c.pessoa, c.aberto), c.v2) << c.nome;
        // CANCELADO gets a message of its own here, where the newer three say that no coupon was
        // found. No agency is passed in, so the coupon's agency list cannot be applied.
        EXPECT_EQ(Verificar(1, c.cupom, c.agencia, c.pessoa, c.aberto), c.v1) << c.nome;
    }
}

TEST_F(Cupom, JanelaDeHorasEValidade)
{
    // Both ends belong to the window: JANELA is accepted at 08:00:00 and at 18:00:00. NOITE ends
    // earlier than it starts, so it runs over midnight: 23:00 and 01:00 are in, 03:00 and 21:59
    // are out. IGUAL, with equal ends, is open at both hours tried. HOJE's final date counts as a
    // whole day.
    const struct {
        const char* cupom;
        const char* momento;
        bool aceito;
    } casos[] = {
        {"JANELA", "2027-03-01 08:00:00", true},  {"JANELA", "2027-03-01 18:00:00", true},
        {"JANELA", "2027-03-01 18:01:00", false}, {"JANELA", "2027-03-01 07:59:59", false},
        {"NOITE", "2027-03-01 23:00:00", true},   {"NOITE", "2027-03-02 01:00:00", true},
        {"NOITE", "2027-03-02 03:00:00", false},  {"NOITE", "2027-03-01 21:59:00", false},
        {"IGUAL", "2027-03-01 03:00:00", true},   {"IGUAL", "2027-03-01 22:00:00", true},
        {"HOJE", "2027-03-01 23:59:59", true},    {"HOJE", "2027-03-02 00:00:00", false},
    };
    for (const auto& c : casos) {
        Relogio(c.momento);
        // The first generation is left out because it would accept JANELA outside its hours; the
        // check after the loop covers it.
        for (int g : {4, 3, 2}) {
            const std::string r = Verificar(g, c.cupom);
            // rfind at position 0 looks just at the start of the text. The coupons in this table
            // all give 5 %, so an acceptance starts with "5|", while refusals start with words.
            EXPECT_EQ(r.rfind("5|", 0) == 0, c.aceito) << c.cupom << " at " << c.momento << " V" << g << ": " << r;
        }
    }
    Relogio("2027-03-01 18:01:00");
    EXPECT_EQ(Verificar(1, "JANELA").substr(0, 2), "5|") << "the first generation has no hour window";
}

// The second version's last argument set to true keeps just the coupons that may go over other
// discounts. From the first DELETE on, the steps build on each other.
TEST_F(Cupom, CuponsPorGenero)
{
    const auto dia = [](int d) { return rtl::EncodeDate(2027, 3, d); };
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGeneroV2("F", dia(5), 2, true), "Cupom"), std::vector<std::string>{"F8"});
    // With false both F8 and F9 qualify and the later F9 wins; F7 is later still, but its single
    // use is taken. F9 is reserved to person 700 and comes back all the same, so this version does
    // not filter by person.
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGeneroV2("F", dia(5), 2, false), "Cupom"), std::vector<std::string>{"F9"})
        << "the newest of those not over discounts or over them";
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGeneroV2("F", dia(20), 2, true), "Cupom"), std::vector<std::string>{})
        << "F8 outside its travel period, F7 used up, F9 not over discounts";
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGeneroV2("F", dia(20), 2, false), "Cupom"), std::vector<std::string>{"F9"})
        << "only DataViagemInicial set: no travel limit";
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGeneroV2("M", dia(5), 2, true), "Cupom"), std::vector<std::string>{});
    const rtl::Variant f8 = desconto.BuscarCupomPorGeneroV2("F", dia(5), 2, true);
    // The row stores TipoDesconto 1 and the packet carries 0, so this field must not be compared
    // with the raw column.
    EXPECT_EQ(Coluna(f8, "TipoDesconto"), std::vector<std::string>{"0"});
    EXPECT_EQ(Coluna(f8, "ValidaViagem"), std::vector<std::string>{"1"});
    EXPECT_EQ(Coluna(f8, "CuponsEmitidos"), std::vector<std::string>{"0"});
    // Agency 2 has no time zone, so the hour is the database clock's own, which also shows that
    // the search sees the clock set in SetUp.
    EXPECT_EQ(Coluna(f8, "HoraAgencia"), std::vector<std::string>{"12:00:00"});

    // The first generation: no person, but neither type, over-discount nor quantity filters.
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGenero("F", dia(20), 2), "Cupom"), std::vector<std::string>{"F7"});
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGenero("F", dia(5), 2), "Cupom"), std::vector<std::string>{"F7"})
        << "the newest wins";
    // F7 has the highest Id and would keep winning, so it has to go before the rule about the
    // person can show.
    ExecRaw("DELETE FROM CupomDesconto WHERE Id = 122");
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGenero("F", dia(5), 2), "Cupom"), std::vector<std::string>{"F8"})
        << "F9 is reserved to a person";
    ExecRaw("UPDATE CupomDesconto SET Pessoa_Id = 0 WHERE Id = 121");
    EXPECT_EQ(Coluna(desconto.BuscarCupomPorGenero("F", dia(5), 2), "Cupom"), std::vector<std::string>{"F9"})
        << "a person 0 counts as none";
}

TEST_F(Cupom, DiaDaMulherECupomDaPassagem)
{
    EXPECT_EQ(Coluna(desconto.BuscarCupomDiaDaMulher(), "DescontoPercentual"), std::vector<std::string>{"20"});
    // MULHER has two uses and the value is still 1, so it is not the number of uses.
    EXPECT_EQ(Coluna(desconto.BuscarCupomDiaDaMulher(), "PassagemVinculo"), std::vector<std::string>{"1"});
    // Parametro holds just the row that kCupons inserted, so no WHERE is needed. A parameter
    // naming an unknown coupon gives a null packet, while a missing parameter raises an error;
    // callers have to expect both.
    ExecRaw("UPDATE Parametro SET Valor = 'SUMIU'");
    EXPECT_TRUE(desconto.BuscarCupomDiaDaMulher().IsNull());
    ExecRaw("DELETE FROM Parametro");
    EXPECT_EQ(ErrorMessage([&] { desconto.BuscarCupomDiaDaMulher(); }), "Cupom não encontrado");

    // Blanks around model, series and number do not hinder the search. Ticket 102 lies in the
    // ranges of CHEIO, NOVE and SEMLIMITE and has USADO's one use; UNICO went to 101 and MULHER to
    // 103 and 104.
    const rtl::Variant p = desconto.CupomDescontoPassagem("00001", " MP", "A ", " 102");
    EXPECT_EQ(Coluna(p, "Cupom"), (std::vector<std::string>{"CHEIO", "NOVE", "SEMLIMITE", "USADO"}));
    const rtl::Variant ok = [&] {
        ExecRaw("INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (100, 130)");
        return desconto.CupomDescontoPassagem("00001", "MP", "A", "130");
    }();
    // The use inserted above names neither agency nor user. Both texts match the coupon's own row,
    // Seccionamento_Id 2 and Usuario_Id 70, shown as code and name.
    EXPECT_EQ(Coluna(ok, "Agencia"), std::vector<std::string>{"0002 - Tietê"});
    EXPECT_EQ(Coluna(ok, "Usuario"), std::vector<std::string>{"70 - Operadora"});
    EXPECT_EQ(Coluna(ok, "Id"), std::vector<std::string>{"100"});
}

// Twenty sales at once, each on its own session: the coupon verified with the fourth generation, then
// the ticket's receipt with the coupon's use written in the session's transaction.
TEST_F(Cupom, VinteVendasSimultaneas)
{
    // The cases all use coupon 100 under the code TRES. In the second, the maximum of 3 from the
    // first still applies, but the agency's 2 is reached earlier. The third turns the quantity
    // limit off, so that the one-use rule alone can refuse.
    const struct {
        const char* cupom;
        const char* preparo;
        int limite;
        const char* mensagem;
    } casos[] = {
        {"TRES", "UPDATE CupomDesconto SET QuantidadeMaxima = 3, QuantidadeMaximaLimite = 1 WHERE Id = 100", 3,
         "Quantidade máxima de cupons já emitido: Emitidos 3 Quantidade máxima 3"},
        {"TRES",
         "UPDATE CupomDesconto SET QuantidadeMaximaLimite = 1 WHERE Id = 100;"
         " INSERT INTO CupomDescontoAgencia (CupomDesconto_Id, Seccionamento_Id, QuantidadeMaxima) VALUES (100, 2, 2)",
         2, "Quantidade máxima de cupons por agência já emitido: Emitidos 2 Quantidade máxima 2"},
        {"TRES", "UPDATE CupomDesconto SET SomenteUnicaCompra = 1, QuantidadeMaximaLimite = 0 WHERE Id = 100", 1,
         "Cupom já emitido para o cliente/passageiro."},
    };
    for (const auto& c : casos) {
        // Clears the uses and agency limits of the previous case and frees the coupon from person
        // 700. SomenteUnicaCompra is not reset, so a case added after the third keeps one use per
        // person unless its preparo changes that.
        ExecRaw("UPDATE CupomDesconto SET Cupom = 'TRES', Pessoa_Id = NULL WHERE Id = 100; "
                "DELETE FROM CupomDescontoAgencia WHERE CupomDesconto_Id = 100; "
                "DELETE FROM CupomDescontoItem WHERE CupomDesconto_Id = 100; " + std::string(c.preparo));
        // With person 901 on each ticket, the twenty sales of the third case count as one
        // person's. The receipts are in MyOrb and need a statement of their own.
        ExecRaw("DELETE FROM Desconto; DELETE FROM DescontoItem; UPDATE MSGPA50Complemento SET Pessoa_Id = 901", "MyOrb");
        std::atomic<int> confirmadas{0};
        // Sized before the threads start: each writes just its own element, so no lock is needed.
        std::vector<std::string> recusas(20);
        std::vector<std::thread> vendas;
        for (int i = 0; i < 20; ++i) {
            // The index is copied because it changes while threads run. The references stay valid
            // because the join comes before the case ends.
            vendas.emplace_back([&, i] {
                SessaoDeTeste s("venda" + std::to_string(i));
                // The clock belongs to a connection, so the one set in SetUp does not reach this
                // session. On the real date the coupon might not be valid.
                Relogio("2027-03-01 12:00:00");
                TSMDesconto d;
                rpc::Out<double> maximo;
                rpc::Out<bool> total, validar, sobre;
                rpc::Out<std::int32_t> passageiro, tipo;
                db::Connection* con = KorvaneServidor->ConexaoMysqlGravacao();
                try {
                    // Runs before the transaction and reserves nothing, so more threads than the
                    // limit may pass here before the first commits. The limit is held by the new
                    // count inside Gravar.
                    d.VerificarCupomDescontoV4(c.cupom, "0002", 901, maximo, false, total, passageiro, tipo, validar, sobre);
                    // Receipt and coupon use share this transaction, so a failure leaves neither.
                    // The two row counts after the join must therefore agree.
                    con->StartTransaction();
                    TZuDescontoPassagem w;
                    w.SetConnection(con);
                    w.Empresa = "00001";
                    w.Modelo = "MP";
                    w.Serie = "A";
                    // Tickets 101 to 120, one per sale, so each item is new; changing an existing
                    // item would record no coupon use.
                    w.Bilhete = std::to_string(101 + i);
                    w.Gravar("Efetivo", rtl::Currency(1), c.cupom);
                    con->Commit();
                    ++confirmadas;
                } catch (const std::exception& e) {
                    recusas[i] = e.what();
                    // A refusal at the check comes before StartTransaction, with nothing to undo.
                    // After one from Gravar, the rollback releases the coupon's lock for the sales
                    // still waiting.
                    if (con->InTransaction()) con->Rollback();
                }
            });
        }
        for (auto& t : vendas) t.join();
        // Exactly the limit, not at most: in the first case three sales go through and seventeen
        // are refused, so refusing too many fails as well.
        EXPECT_EQ(confirmadas.load(), c.limite) << c.mensagem;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem WHERE CupomDesconto_Id = 100"), std::to_string(c.limite));
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DescontoItem", "MyOrb"), std::to_string(c.limite));
        for (const auto& r : recusas) {
            if (r.empty()) continue;
            // Refused either at the check (after others committed) or under the lock at the write.
            const bool conhecida = r == c.mensagem || r == std::string("Error Message: ") + c.mensagem;
            // The writer puts "Error Message: " before the text and the check does not. Another
            // message, such as a lock timeout, fails the test.
            EXPECT_TRUE(conhecida) << r;
        }
    }
}

} // namespace
