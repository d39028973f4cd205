// The sales module's ticket-series call, BPe issuer test, legacy ticket look-up and rule by date, on
// a test session: company 77001 has a BPe issuer everywhere, 77053 has none but an inactive one.
#include "common/uTipo/Passagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using korvane::test::Cenario;
using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using korvane::test::SessaoDeTeste;

namespace {

rtl::Currency Centavos(long long c) { return rtl::Currency::FromRaw(c * 100); }

class Servicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ExecRaw(R"SQL(
DELETE FROM BPeNumeracao; DELETE FROM BPeEmpresaEmitente;
DELETE FROM PessoaEmpresa WHERE Id BETWEEN 77000 AND 77999 OR Codigo IN ('77001', '77053');
DELETE FROM Seccionamento WHERE Id BETWEEN 77000 AND 77999 OR Codigo IN ('7702', '7703');
DELETE FROM Pessoa WHERE Id BETWEEN 77000 AND 77999; DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 77000 AND 77999;
DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento; DELETE FROM MyOrb.DescontoItem;
DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM Vigencia; DELETE FROM VigenciaCancel;
)SQL" + Cenario().Agencia(77002, "7702", "Tietê").Agencia(77003, "7703", "Campinas").Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, Telefone1, Telefone3, eMailWeb) VALUES (77001, 'Viação Um', NULL, NULL, NULL),
  (77053, 'Turismo', NULL, NULL, NULL), (77010, 'Comprador', '1130000000', '11910000000', 'comprador@x.br'),
  (77011, 'Passageira', '1130000001', '11910000001', 'passageira@x.br');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (77010, '111.111.111-11'), (77011, '222.222.222-22');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (77001, '77001', 77001), (77053, '77053', 77053);
INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo) VALUES
  (77001, NULL, 77001, 1), (77053, 77002, 77053, 0);
INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES
  ('77001', '7702', 'BPE7702SP', '1', 999), ('77001', '7702', 'VOUCHER', '3', 41);
)SQL");
    }

    SessaoDeTeste sessao;
    TSMVendas vendas; // created inside the session, as the server creates it
};

std::string Texto(const TBPe_Bilhete& b) { return b.Codigo + "/" + b.Modelo + "/" + b.Serie + "/" + b.Bilhete; }

} // namespace

// ---- Series and issuer --------------------------------------------------------------------------------

TEST_F(Servicos, TheSeriesCallTakesTheHostsNumberingModelBPEWithAgencyAndState)
{
    EXPECT_EQ(Texto(*vendas.BPe_CalcularSerieBilheteUF("7702", "77001", "BPE", "SP")), "77001/BPE7702SP/    1/0000001000");
    EXPECT_EQ(Texto(*vendas.BPe_CalcularSerieBilheteUF("7702", "77001", "BPE", "SP")), "77001/BPE7702SP/    1/0000001001");
    EXPECT_EQ(Texto(*vendas.BPe_CalcularSerieBilheteUF("7702", "77001", "VOUCHER", "SP")), "77001/VOUCHER/    3/0000000042");
    // No numbering for the state, the agency or the model: four empty fields, no counter moved.
    EXPECT_EQ(Texto(*vendas.BPe_CalcularSerieBilheteUF("7702", "77001", "BPE", "MG")), "///");
    EXPECT_EQ(Texto(*vendas.BPe_CalcularSerieBilheteUF("7703", "77001", "VOUCHER", "SP")), "///");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(UltimoBilhete ORDER BY Id) FROM BPeNumeracao"), "1001,42");
}

// Confirmations are not serialised: sessions asking one agency and company at once get distinct,
// gapless numbers.
TEST_F(Servicos, ManySessionsAtOnceGetDistinctNumbers)
{
    constexpr int kSessoes = 8, kChamadas = 5;
    std::vector<std::vector<std::string>> numeros(kSessoes);
    std::vector<std::string> erros(kSessoes);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < kSessoes; ++i)
        sessoes.emplace_back([&, i] {
            SessaoDeTeste propria("fast-" + std::to_string(i));
            TSMVendas modulo;
            erros[i] = ErrorMessage([&] {
                for (int n = 0; n < kChamadas; ++n)
                    numeros[i].push_back(modulo.BPe_CalcularSerieBilheteUF("7702", "77001", "BPE", "SP")->Bilhete);
            });
        });
    for (std::thread& t : sessoes) t.join();
    std::set<int> todos;
    for (int i = 0; i < kSessoes; ++i) {
        EXPECT_EQ(erros[i], "(no error)");
        for (const std::string& b : numeros[i]) todos.insert(std::stoi(b));
    }
    ASSERT_EQ(todos.size(), static_cast<std::size_t>(kSessoes * kChamadas));
    EXPECT_EQ(*todos.begin(), 1000);
    EXPECT_EQ(*todos.rbegin(), 999 + kSessoes * kChamadas);
}

TEST_F(Servicos, TheIssuerTestRefusesEmptyCodesAndAsksTheIssuerFunction)
{
    struct Caso {
        const char* empresa;
        const char* parada;
        const char* esperado; // "1", "0" or the refusal
    } casos[] = {
        {"77001", "7702", "1"}, // the company's row for every agency
        {"77001", "7703", "1"},
        {"77053", "7702", "0"}, // its only row is inactive
        {"77009", "7702", "0"}, // not registered
        {"", "7702", "Empresa não informada!"},
        {"", "", "Empresa não informada!"},
        {"77001", "", "Seccionamento não informado!"},
    };
    for (const Caso& c : casos) {
        std::string r;
        const std::string erro = ErrorMessage([&] { r = vendas.VerificarEmpresaEmitenteBPe(c.empresa, c.parada) ? "1" : "0"; });
        EXPECT_EQ(erro == "(no error)" ? r : erro, c.esperado) << c.empresa << "/" << c.parada;
    }
    // An agency row wins over the general one.
    ExecRaw("INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo)"
            " VALUES (77053, 77003, 77001, 1)");
    EXPECT_TRUE(vendas.VerificarEmpresaEmitenteBPe("77053", "7703"));
    EXPECT_FALSE(vendas.VerificarEmpresaEmitenteBPe("77053", "7702"));
}

// ---- Legacy ticket look-up --------------------------------------------------------------------------

namespace {

class Passagem : public Servicos {
protected:
    void SetUp() override
    {
        Servicos::SetUp();
        // 77001: the passenger (77011) is not the customer (77010); 77002: the customer travels; 77003:
        // no complement; 77004: the same number under another company. Discount rows carry the trimmed
        // model and series, as their writer stores them (a padded one belongs to no ticket).
        ExecRaw(R"SQL(
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, Viagem, HorPart, Poltrona, TipoBilh, NomePass,
  Fone, NumDoc, OrgExp, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, DataCaixa, MotViag) VALUES
 (77001, '77001', ' BPE7702SP', '    1', '0000001000', '2027-03-05 10:11:12', '2027-03-09', '08:30:00', '12', '00',
  'MARIA', '1130000009', '12345678', 'RG', '7702', '7703', 45.5, 1.23, 4.56, 2.1, 0.05, '2027-03-06', 3),
 (77002, '77001', ' BPE7702SP', '    1', '0000001001', '2027-03-05 10:15:00', '2027-03-09', '08:30:00', '13', '00',
  'JOSE', NULL, '98765432', 'cnh', '7702', '7703', 33.33, 0, 0, 0, 0, NULL, NULL),
 (77003, '77001', ' BPE7702SP', '    1', '0000001002', '2027-03-05 10:20:00', '2027-03-09', '08:30:00', '14', '00',
  'ANA', NULL, NULL, NULL, '7702', '7703', 10, 0, 0, 0, 0, NULL, NULL),
 (77004, '77053', ' BPE7702SP', '    1', '0000001000', '2027-03-05 11:00:00', '2027-03-10', '09:00:00', '01', '00',
  'OUTRA', NULL, NULL, NULL, '7702', '7703', 99, 0, 0, 0, 0, NULL, NULL);
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, Passageiro_Id) VALUES (77001, 77010, 77011),
  (77002, 77010, NULL), (77004, 77011, NULL);
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
 (77001, '77001', 'BPE7702SP', '1', '0000001000', 'Recurso', 2.5),
 (77001, '77001', 'BPE7702SP', '1', '0000001000', 'Efetivo', 1.25),
 (77001, '77001', 'BPE7702SP', '1', '0000001000', 'Autorizado', 0.01),
 (77001, '77001', 'BPE7702SP', '1', '0000001000', 'Limite', 3.33),
 (77001, '77001', 'BPE7702SP', '1', '0000001000', 'Cupom', 7),
 (77002, '77053', 'BPE7702SP', '1', '0000001000', 'Recurso', 50),
 (77003, '77001', 'BPE7702SP', '1', '0000001009', 'Efetivo', 0.99),
 (77004, '77001', ' BPE7702SP', '    1', '0000001001', 'Recurso', 8);
)SQL");
    }

    // The packet's rows as "field=value" lines, in the packet's field order.
    static std::vector<std::string> Linhas(data::TDataSet& ds)
    {
        std::vector<std::string> out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            std::string linha;
            for (int i = 0; i < ds.FieldCount(); ++i)
                linha += (i ? "|" : "") + ds.Fields(i).FieldName() + "=" + ds.Fields(i).AsString();
            out.push_back(linha);
        }
        return out;
    }
    std::vector<std::string> PeloPacote(const std::string& e, const std::string& m, const std::string& s,
                                        const std::string& b)
    {
        data::TClientDataSet cds;
        cds.SetData(vendas.VerificarPassagem(e, m, s, b).AsBytes());
        return Linhas(cds);
    }
    std::vector<std::string> EmProcesso(const std::string& e, const std::string& m, const std::string& s,
                                        const std::string& b)
    {
        std::unique_ptr<db::Query> q = vendas.VerificarPassagemDataSet(e, m, s, b);
        return Linhas(*q);
    }
};

} // namespace

TEST_F(Passagem, TheTicketComesWithItsCustomerAndItsFourDiscountSums)
{
    data::TClientDataSet cds;
    cds.SetData(vendas.VerificarPassagem("77001", " BPE7702SP", "    1", "0000001000").AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    std::vector<std::string> nomes;
    for (int i = 0; i < cds.FieldCount(); ++i) nomes.push_back(cds.Fields(i).FieldName());
    EXPECT_EQ(nomes, (std::vector<std::string>{"Venda", "Poltrona", "TipoBilh", "NomePass", "Fone", "Celular", "Email",
                                               "CPF", "NumDoc", "OrgExp", "CodEmb", "Desemb", "Tarifa", "DescontoRecurso",
                                               "DescontoEfetivo", "DescontoAutorizado", "DescontoLimite", "Seguro",
                                               "TaxaEmb", "Pedagio", "Balsa", "DataCaixa", "MotViag", "Viagem",
                                               "HorPart"}));
    // The customer's contacts (the complement's Pessoa_Id), not the passenger's; the ticket's own phone.
    EXPECT_EQ(cds.FieldByName("Celular").AsString(), "11910000000");
    EXPECT_EQ(cds.FieldByName("Email").AsString(), "comprador@x.br");
    EXPECT_EQ(cds.FieldByName("CPF").AsString(), "111.111.111-11");
    EXPECT_EQ(cds.FieldByName("Fone").AsString(), "1130000009");
    // Money to the cent; another type ("Cupom") and another ticket's discounts stay out.
    const struct {
        const char* campo;
        long long centavos;
    } valores[] = {{"Tarifa", 4550},         {"DescontoRecurso", 250}, {"DescontoEfetivo", 125},
                   {"DescontoAutorizado", 1}, {"DescontoLimite", 333}, {"Seguro", 123},
                   {"TaxaEmb", 456},          {"Pedagio", 210},        {"Balsa", 5}};
    for (const auto& v : valores) EXPECT_EQ(cds.FieldByName(v.campo).AsCurrency(), Centavos(v.centavos)) << v.campo;
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", cds.FieldByName("Venda").AsDateTime()), "2027-03-05 10:11:12");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", cds.FieldByName("Viagem").AsDateTime()), "2027-03-09");
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", cds.FieldByName("HorPart").AsDateTime()), "08:30");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", cds.FieldByName("DataCaixa").AsDateTime()), "2027-03-06");
    EXPECT_EQ(cds.FieldByName("MotViag").AsInteger(), 3);
    EXPECT_EQ(cds.FieldByName("Poltrona").AsString(), "12");
    EXPECT_EQ(cds.FieldByName("OrgExp").AsString(), "RG");
}

TEST_F(Passagem, ThePacketAndTheInProcessFormGiveTheSameRows)
{
    struct Caso {
        const char* bilhete;
        const char* empresa;
        const char* contem; // a piece of the one row, "" for no row
    } casos[] = {
        {"0000001000", "77001", "NomePass=MARIA"},
        {"0000001001", "77001", "Celular=11910000000|Email=comprador@x.br|CPF=111.111.111-11"}, // the customer travels
        {"0000001002", "77001", "Celular=|Email=|CPF=|"}, // no complement: no customer
        {"0000001002", "77001", "|MotViag=0|"},           // no trip reason reads 0
        {"0000001000", "77053", "NomePass=OUTRA"},
        {"0000001003", "77001", ""},
        {"1000", "77001", ""}, // the identity goes as given: padding is the caller's
    };
    for (const Caso& c : casos) {
        const std::vector<std::string> pacote = PeloPacote(c.empresa, " BPE7702SP", "    1", c.bilhete);
        EXPECT_EQ(pacote, EmProcesso(c.empresa, " BPE7702SP", "    1", c.bilhete)) << c.bilhete;
        if (*c.contem == 0) {
            EXPECT_TRUE(pacote.empty()) << c.bilhete;
        } else {
            ASSERT_EQ(pacote.size(), 1u) << c.bilhete;
            EXPECT_NE(pacote[0].find(c.contem), std::string::npos) << pacote[0];
        }
    }
}

// A ticket without discount rows of a type sums NULL for it, not 0 (the seat confirmation reads NULL
// as no discount); a discount filed under another company or as a padded model stays out. A number not
// yet used gives an empty packet that still has the 25 fields.
TEST_F(Passagem, DiscountSumsOverNoRowsAreNullAndAnUnusedNumberHasTheFields)
{
    data::TClientDataSet cds;
    cds.SetData(vendas.VerificarPassagem("77001", " BPE7702SP", "    1", "0000001001").AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    for (const char* campo : {"DescontoRecurso", "DescontoEfetivo", "DescontoAutorizado", "DescontoLimite"})
        EXPECT_TRUE(cds.FieldByName(campo).IsNull()) << campo;
    std::unique_ptr<db::Query> q = vendas.VerificarPassagemDataSet("77001", " BPE7702SP", "    1", "0000001001");
    EXPECT_TRUE(q->FieldByName("DescontoRecurso").IsNull());

    cds.SetData(vendas.VerificarPassagem("77001", " BPE7702SP", "    1", "0000009999").AsBytes());
    EXPECT_EQ(cds.RecordCount(), 0);
    EXPECT_EQ(cds.FieldCount(), 25);
    EXPECT_EQ(cds.Fields(13).FieldName(), "DescontoRecurso");
    EXPECT_EQ(cds.Fields(24).FieldName(), "HorPart");
}

// The in-process form reads the write connection: a ticket this session has written and not yet
// committed is already there.
TEST_F(Passagem, TheInProcessFormSeesTheSessionsUncommittedTicket)
{
    db::Connection* w = KorvaneServidor->ConexaoMysqlGravacao();
    w->StartTransaction();
    {
        db::Query q;
        q.SetConnection(w);
        q.ExecSQL("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Poltrona) VALUES (77009, '77001',"
                  " ' BPE7702SP', '    1', '0000001099', '07')");
    }
    EXPECT_EQ(EmProcesso("77001", " BPE7702SP", "    1", "0000001099").size(), 1u);
    EXPECT_EQ(PeloPacote("77001", " BPE7702SP", "    1", "0000001099").size(), 1u);
    w->Rollback();
}

TEST_F(Passagem, TheIdentityIsBoundNeverPartOfTheStatement)
{
    for (const char* bilhete : {"0000001000' OR '1'='1", "%", "0000001000'; DELETE FROM MyOrb.MSGPA50; --"})
        EXPECT_TRUE(PeloPacote("77001", " BPE7702SP", "    1", bilhete).empty()) << bilhete;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "4");
}

// ---- Rule by date -----------------------------------------------------------------------------------

// The sales and schedule modules (and the fare module) answer with one rule: a validity of a rule of type 2, not
// cancelled, covering the day (the time of day does not count).
TEST_F(Servicos, TheRuleByDateIsTheOneTheScheduleAndFareModulesAsk)
{
    ExecRaw(R"SQL(
INSERT INTO RegrasPorData (Id, Tipo) VALUES (77001, 2), (77002, 1);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (77001, '2027-06-01', '2027-06-30'),
  (77002, '2027-07-01', '2027-07-31'), (77003, '2027-08-01', '2027-08-31');
INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (77001, 77001), (77001, 77002), (77002, 77003);
INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (77002);
)SQL");
    ExecRaw(korvane::test::kParametrosHorarios);
    TSMHorarios horarios;
    const struct {
        rtl::TDateTime dia;
        bool esperado;
    } casos[] = {
        {rtl::EncodeDate(2027, 6, 1), true},
        {rtl::EncodeDateTime(2027, 6, 30, 23, 59, 0, 0), true}, // the last day, late
        {rtl::EncodeDate(2027, 5, 31), false},
        {rtl::EncodeDate(2027, 7, 15), false}, // a cancelled validity
        {rtl::EncodeDate(2027, 8, 15), false}, // a rule of another type
    };
    for (const auto& c : casos) {
        const std::string dia = rtl::FormatDateTime("yyyy-mm-dd hh:nn", c.dia);
        EXPECT_EQ(vendas.VendaPorDataViagemVigencia(c.dia), c.esperado) << dia;
        EXPECT_EQ(horarios.VendaPorDataViagemVigencia(c.dia), c.esperado) << dia;
    }
}
