// The discount receipt writer on a ticket of the small fixture: the five cases of an item, the shared
// header, the stored forms of the ticket's identity, an item a cash closing has taken in, and the
// coupon use that a new item records with its limits counted again under the coupon's lock.
#include "common/ZuDescontoPassagem.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/desconto/ReciboDescontoFixture.h"
#include "tests/support/DbConnection.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace korvane::test;
using rtl::Currency;

namespace {

// A value written in ten-thousandths as text ("7.1234").
Currency Valor(const char* texto) { return Currency::FromRaw(std::llround(std::stold(texto) * 10000)); }

// Each test starts from reloaded rows and opens a connection of its own, which its writers use
// unless they are given another.
class DescontoPassagem : public ::testing::Test {
protected:
    void SetUp() override
    {
        CarregarRecibo();
        conexao = OpenTestConnection();
    }

    // Model and series carry blanks, so the tests can tell the stored forms from the given ones.
    // The writer gets a plain pointer to the connection, which must stay open as long as the
    // writer is used.
    std::unique_ptr<TZuDescontoPassagem> Escritor(const std::string& bilhete, db::Connection* c = nullptr)
    {
        auto w = std::make_unique<TZuDescontoPassagem>();
        w->SetConnection(c ? c : conexao.get());
        w->Empresa = "00001";
        w->Modelo = " MP ";
        w->Serie = "A ";
        w->Bilhete = bilhete;
        w->Agencia = "0002";
        w->UsuarioSAT = "demo";
        w->Nome = "MARIA";
        w->Telefone = "(11) 5555-0000";
        w->DataHoraGravacao = rtl::EncodeDateTime(2027, 3, 1, 14, 35, 20, 0);
        return w;
    }

    // The ticket's receipt as text: how many headers, then each item "Tipo=value|header".
    static std::string Recibo()
    {
        std::string s = ScalarRaw("SELECT COUNT(*) FROM Desconto", "MyOrb") + " |";
        // Sorting by Tipo keeps the text stable whatever the order of the writes, and the header's
        // id after each value shows whether two items share one header.
        for (const auto& linha : ColumnRaw("SELECT CONCAT(Tipo, '=', ValorDesconto, '@', Desconto_Id) FROM DescontoItem"
                                           " ORDER BY Tipo",
                                           "MyOrb"))
            s += " " + linha;
        return s;
    }

    std::unique_ptr<db::Connection> conexao;
};

TEST_F(DescontoPassagem, CasosDeUmItem)
{
    auto w = Escritor("101");
    w->Gravar("Recurso", Valor("10.00"), "");
    // The id is generated by the database, so it is read after the first write and built into the
    // expected texts.
    const std::string h = ScalarRaw("SELECT MAX(Id) FROM Desconto", "MyOrb");
    // The steps run in order on one ticket, each from the state the last one left. Recurso goes
    // from 10 to 7.1234, Efetivo comes with 5 and goes with 0, and -1 then removes Recurso and the
    // header, leaving "0 |".
    const struct {
        const char* nome;
        const char* tipo;
        const char* valor;
        std::string esperado;
    } passos[] = {
        {"a second type joins the ticket's header", "Efetivo", "5.00",
         "1 | Efetivo=5.0000@" + h + " Recurso=10.0000@" + h},
        {"the same value again changes nothing", "Recurso", "10.00", "1 | Efetivo=5.0000@" + h + " Recurso=10.0000@" + h},
        {"a new value changes only that item, to the ten-thousandth", "Recurso", "7.1234",
         "1 | Efetivo=5.0000@" + h + " Recurso=7.1234@" + h},
        {"zero for a type the ticket lacks does nothing", "Limite", "0", "1 | Efetivo=5.0000@" + h + " Recurso=7.1234@" + h},
        {"zero removes the item; the header stays for the other", "Efetivo", "0", "1 | Recurso=7.1234@" + h},
        {"a negative value removes too, and the last item takes the header", "Recurso", "-1", "0 |"},
    };
    for (const auto& p : passos) {
        w->Gravar(p.tipo, Valor(p.valor), "");
        EXPECT_EQ(Recibo(), p.esperado) << p.nome;
    }
}

TEST_F(DescontoPassagem, CabecalhoEIdentidadeGravados)
{
    auto w = Escritor("123");
    w->ReciboManual = true;
    w->Gravar("Autorizado", Valor("12.3456"), "");
    // CONCAT_WS skips NULL arguments, so IFNULL keeps an unset DataCaixa visible. The brackets
    // would show leftover blanks: " MP " is stored as MP, and 123 is padded to ten digits.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Empresa, CONCAT('[', Modelo, ']'), CONCAT('[', Serie, ']'), Bilhete, ValorDesconto,"
                        " IFNULL(DataCaixa, 'NULL')) FROM DescontoItem",
                        "MyOrb"),
              "00001|[MP]|[A]|0000000123|12.3456|NULL");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Agencia, UsuarioSAT, Nome, Telefone, DataGravacao, HoraGravacao, ReciboManual)"
                        " FROM Desconto",
                        "MyOrb"),
              "0002|demo|MARIA|(11) 5555-0000|2027-03-01|14:35:20|1");

    auto s = Escritor("124");
    // Escritor sets Agencia and UsuarioSAT, yet this method stores NULL for both and still writes
    // Nome. The query goes by ticket because the header of 123 is in the table too.
    s->GravarSemAgencia("Recurso", Valor("1.00"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Agencia, 'NULL'), IFNULL(UsuarioSAT, 'NULL'), Nome, ReciboManual)"
                        " FROM Desconto JOIN DescontoItem ON DescontoItem.Desconto_Id = Desconto.Id"
                        " WHERE Bilhete = '0000000124'",
                        "MyOrb"),
              "NULL|NULL|MARIA|0");
}

TEST_F(DescontoPassagem, ItemNoCaixaNaoMuda)
{
    auto w = Escritor("105");
    w->Gravar("Efetivo", Valor("5.00"), "");
    // A date in DataCaixa marks the item as taken in by a closing; until then it is NULL.
    ExecRaw("UPDATE DescontoItem SET DataCaixa = '2027-03-02'", "MyOrb");
    // The message quotes the fields as the writer received them, with the blanks and the unpadded
    // number, unlike the stored row.
    const std::string mensagem =
        "Error Message: O desconto Efetivo desta passagem já está vinculado ao caixa.\rEmpresa: 00001, modelo:  MP , "
        "série: A , bilhete: 105.";
    for (const char* valor : {"6.00", "0"}) {
        EXPECT_EQ(ErrorMessage([&] { w->Gravar("Efetivo", Valor(valor), ""); }), mensagem) << valor;
        EXPECT_EQ(ErrorMessage([&] { w->GravarSemAgencia("Efetivo", Valor(valor)); }), mensagem) << valor;
        // Fifteen characters end right after "5.0", which leaves out the generated header id.
        EXPECT_EQ(Recibo().substr(0, 15), "1 | Efetivo=5.0") << valor;
    }
    // An unchanged value writes nothing, so it passes even on an item already in the cash closing.
    EXPECT_EQ(ErrorMessage([&] { w->Gravar("Efetivo", Valor("5.00"), ""); }), "(no error)");
}

TEST_F(DescontoPassagem, UsoDoCupomComOItemNovo)
{
    auto w = Escritor("110");
    w->Gravar("Efetivo", Valor("3.00"), "DUPLO");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(CupomDesconto_Id, '/', MSGPA50_Id, '/', DataHoraRegistro IS NOT NULL)"
                        " FROM CupomDescontoItem"),
              "5/110/1")
        << "the newer of two coupons sharing a code";
    w->Gravar("Efetivo", Valor("4.00"), "DUPLO");
    // Removing the item does not give the coupon use back, so it still counts towards the coupon's
    // limits.
    w->Gravar("Efetivo", Valor("0"), "DUPLO");
    w->GravarSemAgencia("Recurso", Valor("2.00"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem"), "1") << "changes and removals leave the use alone";

    EXPECT_EQ(ErrorMessage([&] { Escritor("111")->Gravar("Efetivo", Valor("3.00"), "NENHUM"); }),
              "Error Message: Não foi encontrado nenhum cupom de desconto\rCupom informado: NENHUM");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DescontoItem WHERE Bilhete = '0000000111'", "MyOrb"), "0");
}

// Each limit counted again under the lock: the use beyond it is refused and leaves nothing behind,
// whether the caller holds a transaction (it rolls back) or the writer takes its own.
TEST_F(DescontoPassagem, LimitesDoCupomNaGravacao)
{
    // AGENCIA2 accepts four tickets, 101 and 102 at 0002 and 121 and 122 at 0003, and 103 would be
    // the third at 0002. Escritor puts "0002" in Agencia for each of them, so the agency counted
    // is the ticket's and not that field.
    const struct {
        const char* nome;
        const char* cupom;
        std::vector<const char*> aceitos;
        const char* recusado;
        const char* mensagem;
    } casos[] = {
        {"three uses of the coupon", "LIMITE3", {"101", "121", "102"}, "103",
         "Quantidade máxima de cupons já emitido: Emitidos 3 Quantidade máxima 3"},
        {"two uses at 0002; 0003 has no limit", "AGENCIA2", {"101", "121", "102", "122"}, "103",
         "Quantidade máxima de cupons por agência já emitido: Emitidos 2 Quantidade máxima 2"},
        {"one use per person (101 and 103 share person 901)", "UNICO", {"101", "102", "131"}, "103",
         "Cupom já emitido para o cliente/passageiro."},
    };
    for (bool transacao : {false, true}) {
        for (const auto& c : casos) {
            CarregarRecibo();
            // Written before the caller's transaction starts, so the rollback further down undoes
            // just the refused attempt and these uses remain to be counted.
            for (const char* b : c.aceitos) Escritor(b)->Gravar("Efetivo", Valor("1.00"), c.cupom);
            if (transacao) conexao->StartTransaction();
            EXPECT_EQ(ErrorMessage([&] { Escritor(c.recusado)->Gravar("Efetivo", Valor("1.00"), c.cupom); }),
                      std::string("Error Message: ") + c.mensagem)
                << c.nome;
            // After a refusal the writer ends a transaction it started itself but leaves the
            // caller's open, so the caller must roll back.
            EXPECT_EQ(conexao->InTransaction(), transacao) << c.nome;
            if (transacao) conexao->Rollback();
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem"), std::to_string(c.aceitos.size())) << c.nome;
            EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM DescontoItem WHERE Bilhete = '0000000") + c.recusado + "'",
                                "MyOrb"),
                      "0")
                << c.nome;
        }
    }
}

// Twenty sales at once, each in its own session's transaction: the lock lets exactly the limit through.
TEST_F(DescontoPassagem, VendasSimultaneasNaoPassamDoLimite)
{
    const struct {
        const char* cupom;
        int base; // tickets base..base+19 (0002 for 101..120)
        int limite;
        const char* mensagem;
        // Use "" for no preparation, not null: the loop reads the first character to decide.
        const char* preparo;
    } casos[] = {
        {"LIMITE3", 101, 3, "Quantidade máxima de cupons já emitido: Emitidos 3 Quantidade máxima 3", ""},
        {"AGENCIA2", 101, 2, "Quantidade máxima de cupons por agência já emitido: Emitidos 2 Quantidade máxima 2", ""},
        {"UNICO", 101, 1, "Cupom já emitido para o cliente/passageiro.", "UPDATE MSGPA50Complemento SET Pessoa_Id = 901"},
    };
    for (const auto& c : casos) {
        CarregarRecibo();
        // Puts all tickets on person 901, so the twenty sales compete for UNICO's single use per
        // person.
        if (*c.preparo) ExecRaw(c.preparo, "MyOrb");
        std::atomic<int> confirmadas{0};
        std::vector<std::string> recusas(20);
        std::vector<std::thread> vendas;
        for (int i = 0; i < 20; ++i) {
            vendas.emplace_back([&, i] {
                // A transaction belongs to its connection, so each sale needs its own. It is
                // declared before the writer and therefore destroyed after it.
                auto con = OpenTestConnection();
                auto w = Escritor(std::to_string(c.base + i), con.get());
                con->StartTransaction();
                try {
                    // No check comes first, unlike the sales in DescontoCupomTest, so the count
                    // under the lock is all that holds the limit.
                    w->Gravar("Efetivo", Valor("1.00"), c.cupom);
                    con->Commit();
                    ++confirmadas;
                } catch (const std::exception& e) {
                    recusas[i] = e.what();
                    // Needs no InTransaction test: the transaction was opened before the try, and
                    // a refusing writer leaves it open.
                    con->Rollback();
                }
            });
        }
        for (auto& t : vendas) t.join();
        EXPECT_EQ(confirmadas.load(), c.limite) << c.cupom;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem"), std::to_string(c.limite)) << c.cupom;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DescontoItem", "MyOrb"), std::to_string(c.limite)) << c.cupom;
        for (const auto& r : recusas)
            if (!r.empty()) {
                // The number in the message must equal the limit, so a refused sale has to have
                // seen the earlier uses already committed. A deadlock or timeout text fails here.
                EXPECT_EQ(r, std::string("Error Message: ") + c.mensagem) << c.cupom;
            }
    }
}

} // namespace
