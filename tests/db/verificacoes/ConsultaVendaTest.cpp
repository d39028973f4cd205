// The sale, agency and line look-ups of the sales module on the rows of ConsultaVendaDados.h: each
// look-up as a table of cases, the open-sale list with its exclusions, the instalment exception, the
// API key by the session's agency and the line and prefix of a leg.
#include "common/uClassDetalhePassagem.h"
#include "host/uConexaoDataSnap.h"
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"
#include "tests/db/verificacoes/ConsultaVendaDados.h"
#include "platform/db/Connection.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using korvane::test::SessaoDeTeste;
using V = std::vector<std::string>;

namespace {

// Google Test builds a new fixture for each test and SetUp then deletes and reinserts the rows, so
// a test may update, delete or add rows freely without undoing it. A change to the shared rows can
// shift the expected values of several tests at once, since these are literal ids, dates and
// counts from that script.
class ConsultaVenda : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(verificacoestest::kDadosConsulta); }
    static V Linhas(const rtl::Variant& pacote) { return korvane::test::LinhasDoPacote(pacote.AsBytes()); }

    // Each case: a call's answer as text, against the expected one (or the error's message).
    struct Caso {
        const char* nome;
        std::function<std::string()> chamada;
        // For a case that should fail, this holds the error message instead of the answer. The
        // comparison is by content, because the other side is a std::string.
        const char* esperado;
    };
    // Runs the cases in the order written, on the same rows. If the call throws, r stays empty and
    // the message is compared instead, so a table can mix answers and refusals: the number "12a"
    // expects its conversion error in the same column as the ids. EXPECT rather than ASSERT lets
    // the remaining cases run after a mismatch, and the case name tells which one failed.
    static void Conferir(std::initializer_list<Caso> casos)
    {
        for (const Caso& c : casos) {
            std::string r;
            const std::string erro = ErrorMessage([&] { r = c.chamada(); });
            EXPECT_EQ(erro == "(no error)" ? r : erro, c.esperado) << c.nome;
        }
    }
    static std::string B(bool b) { return b ? "true" : "false"; }

    // Declared before the module, so the session exists when the module is constructed and is
    // destroyed after it.
    SessaoDeTeste sessao;
    TSMVendas vendas;
};

// A client record of the test session, as the connect event of a point of sale leaves it.
class ClienteDaSessao {
public:
    // The record is filled in before the lock is taken, so other users of the client list see it
    // only when complete. The list shares ownership of it, which keeps the raw pointer kept here
    // valid as long as the entry is listed.
    ClienteDaSessao(const std::string& sessao, const std::string& agencia, int terminal)
    {
        auto c = std::make_shared<TConexaoDataSnap>();
        c->Sessao = sessao;
        c->TerminalId = terminal;
        c->SeccionamentoCodigo = agencia;
        std::lock_guard lock(KorvaneServidor->LockClientes());
        KorvaneServidor->FListaUsuario.push_back(c);
        cliente_ = c.get();
    }
    // Removes the entry by address, not by session name, so another record with the same session
    // or agency would stay. The removal takes the same lock as the insertion.
    ~ClienteDaSessao()
    {
        std::lock_guard lock(KorvaneServidor->LockClientes());
        auto& l = KorvaneServidor->FListaUsuario;
        std::erase_if(l, [this](const auto& c) { return c.get() == cliente_; });
    }

private:
    // Serves only as the identity to look for on removal; it is not dereferenced and owns nothing.
    const TConexaoDataSnap* cliente_;
};

} // namespace

// The argument order differs between the calls: Venda_Id takes company, series, model and number,
// while the other ticket look-ups take company, model, series and number. The number "123" reaches
// the stored 0000000123, which is ticket 96001, an item of sale 96002. An unknown sale counts as
// pending and as not confirmed, so a pending answer does not prove that the sale exists.
TEST_F(ConsultaVenda, TheStateAndSaleOfASaleOrTicket)
{
    Conferir({
        {"the ticket's sale, series before model", [&] { return std::to_string(vendas.Venda_Id("00001", "1", "BPE", "123")); }, "96002"},
        {"model and series swapped find nothing", [&] { return std::to_string(vendas.Venda_Id("00001", "BPE", "1", "123")); }, "0"},
        {"padded parts and a padded number", [&] { return std::to_string(vendas.Venda_Id("00001", "    3", "   VOUCHER", "0000000045")); }, "96005"},
        {"a fiscal-printer item", [&] { return std::to_string(vendas.Venda_Id("00001", "2", "ECF", "7")); }, "96001"},
        {"a number that is none", [&] { return std::to_string(vendas.Venda_Id("00001", "1", "BPE", "12a")); }, "'12a' is not a valid integer value"},
        {"confirmed", [&] { return B(vendas.VendaConfirmada(96005)); }, "true"},
        {"open: not confirmed", [&] { return B(vendas.VendaConfirmada(96002)); }, "false"},
        {"unknown: not confirmed", [&] { return B(vendas.VendaConfirmada(99999)); }, "false"},
        {"unknown: pending", [&] { return B(vendas.VendaPendente(99999)); }, "true"},
        {"confirmed: not pending", [&] { return B(vendas.VendaPendente(96005)); }, "false"},
        {"ticket of an open sale, short identity", [&] { return B(vendas.VendaPendentePassagem("1", "BPE", "1", "123")); }, "true"},
        {"ticket of a confirmed sale", [&] { return B(vendas.VendaPendentePassagem("1", "VOUCHER", "3", "45")); }, "false"},
        {"ticket without a sale", [&] { return B(vendas.VendaPendentePassagem("1", "BPE", "1", "999")); }, "true"},
        {"user of the open sale", [&] { return vendas.VendaPendentePassagemUsuario("1", "BPE", "1", "123"); }, "Operador Um"},
        {"no user for a confirmed sale", [&] { return vendas.VendaPendentePassagemUsuario("1", "VOUCHER", "3", "45"); }, ""},
        {"a cancelled BPe ticket", [&] { return B(vendas.ValidarVendaPassagemCancelada(96005)); }, "true"},
        {"no cancelled ticket", [&] { return B(vendas.ValidarVendaPassagemCancelada(96002)); }, "false"},
        {"type's name", [&] { return vendas.RetornaTipoVenda(96009); }, "Requisitada"},
        {"no type", [&] { return vendas.RetornaTipoVenda(99999); }, ""},
        {"BPe or fiscal-printer item of an open sale", [&] { return B(vendas.VerificarVendaItemTransferencia("00001", "BPE", "1", "123")); }, "true"},
        {"fiscal-printer item", [&] { return B(vendas.VerificarVendaItemTransferencia("00001", "ECF", "2", "7")); }, "true"},
        {"item of a confirmed sale", [&] { return B(vendas.VerificarVendaItemTransferencia("00001", "VOUCHER", "3", "45")); }, "false"},
        {"printed-form item by its stock keys", [&] { return B(vendas.VerificarVendaItemTransferencia("00001", "MOD1", "S1", "555")); }, "true"},
        {"another printed-form number", [&] { return B(vendas.VerificarVendaItemTransferencia("00001", "MOD1", "S1", "556")); }, "false"},
    });
    // The sale becoming confirmed changes the answers at once (the write connection).
    ExecRaw("UPDATE Venda SET Confirmada = 1 WHERE Id = 96002");
    // Both calls answered true in the table above, with sale 96002 still open, so the update is
    // the only cause of the change.
    EXPECT_FALSE(vendas.VendaPendentePassagem("1", "BPE", "1", "123"));
    EXPECT_FALSE(vendas.VerificarVendaItemTransferencia("00001", "BPE", "1", "123"));
}

// Here type 1 finds rows stored as 'Venda' and type 2 the one stored as 'Requisitada'. For type 1
// the newest row of all is 96008 at 12:30, but it belongs to another seller, so 96007 at 12:00 is
// the answer. Finding no sale gives 0, while an unknown type number is an error.
TEST_F(ConsultaVenda, TheNewestOpenSaleWinsAndACancelledOneIsNeverReused)
{
    Conferir({
        // Any channel's sale counts here (the lists alone ask for "ZGV").
        {"the newest open sale", [&] { return std::to_string(vendas.VerificarVendaEmAberto(1, "9601", 96100, 96200)); }, "96007"},
        {"another type", [&] { return std::to_string(vendas.VerificarVendaEmAberto(2, "9601", 96100, 96200)); }, "96009"},
        {"another agency", [&] { return std::to_string(vendas.VerificarVendaEmAberto(1, "9602", 96100, 96200)); }, "0"},
        {"another user", [&] { return std::to_string(vendas.VerificarVendaEmAberto(1, "9601", 96100, 96201)); }, "0"},
        {"unknown type number", [&] { return std::to_string(vendas.VerificarVendaEmAberto(9, "9601", 96100, 96200)); }, "Tipo de venda desconhecido: 9"},
    });
    // Without it, the newer of the two left wins over the older, and the cancelled one (newer still)
    // is passed over.
    ExecRaw("DELETE FROM Venda WHERE Id = 96007");
    EXPECT_EQ(vendas.VerificarVendaEmAberto(1, "9601", 96100, 96200), 96002);
    // Only the cancellation row goes; the sale itself is untouched. Sale 96003, registered at
    // 10:00, then counts as open again and beats 96002 of 09:30.
    ExecRaw("DELETE FROM VendaCancelamento WHERE Venda_Id = 96003");
    EXPECT_EQ(vendas.VerificarVendaEmAberto(1, "9601", 96100, 96200), 96003);
}

// Newest first; left out: cancelled (96003), paid by link (96004), confirmed (96005), another type
// (96006), another channel (96007), another seller (96008).
TEST_F(ConsultaVenda, TheAgentsOpenSalesLeaveOutLinkPaidAndCancelledOnes)
{
    // The last three columns count printed-form, fiscal-printer and BPe items: 96002 has 1, 0 and
    // 2. The four tourism tickets of 96001 are in none of them. A sale without a customer shows
    // the final consumer with a zeroed CPF, and a company customer shows its CNPJ. The cash
    // payment on 96002 does not remove it from the list, so having a payment is not enough to be
    // left out.
    EXPECT_EQ(Linhas(vendas.VerificarVenda(96001, 96100, 96200)),
              (V{"96009|Requisitada|02/12/2026|08:15:00|Construtora Norte Ltda|12.345.678/0001-90|0|0|0",
                 "96002|Venda|01/12/2026|09:30:00|Ana Cliente|123.456.789-09|1|0|2",
                 "96001|Venda|01/12/2026|09:00:00|CONSUMIDOR FINAL|000.000.000-00|0|1|0"}));
    EXPECT_TRUE(Linhas(vendas.VerificarVenda(96001, 96100, 96201)).empty());
    // A payment by link of any case leaves the sale out as well.
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (96001, 'PAGAMENTO POR LINK', 5)");
    // Sale 96001 drops out, leaving 96009 and 96002 of the three listed before.
    EXPECT_EQ(Linhas(vendas.VerificarVenda(96001, 96100, 96200)).size(), 2u);
}

TEST_F(ConsultaVenda, ConfirmedSalesListTheirBPeTicketsAndTourismRoundTripsAreCompared)
{
    rpc::Out<rtl::Variant> passagens;
    EXPECT_TRUE(vendas.ExisteVendaConfirmada(96005, passagens));
    // The ticket is listed although its situation is cancelled ('C'), so the packet is not limited
    // to valid tickets.
    EXPECT_EQ(Linhas(*passagens), (V{"00001|   VOUCHER|    3|0000000045"}));
    rpc::Out<rtl::Variant> nada;
    EXPECT_FALSE(vendas.ExisteVendaConfirmada(96002, nada));
    EXPECT_TRUE(nada->IsEmptyOrNull());

    // The answer compares the number of tickets in each direction. Sale 96001 has two from 9601 to
    // 9603 and two back, giving 1; sale 96002 has two out and one back, giving 0. Sale 96005 has
    // no tourism tickets and yields no row at all, which a caller must tell apart from a 0.
    EXPECT_EQ(Linhas(vendas.VerificarAtendimentoViagemDeTurismoIdaEVolta(96001)), (V{"1"}));
    EXPECT_EQ(Linhas(vendas.VerificarAtendimentoViagemDeTurismoIdaEVolta(96002)), (V{"0"}));
    EXPECT_TRUE(Linhas(vendas.VerificarAtendimentoViagemDeTurismoIdaEVolta(96005)).empty());
}

TEST_F(ConsultaVenda, TheInstalmentExceptionIsTheFirstActiveUnexpiredOneWithRoom)
{
    rpc::Out<std::int32_t> excecao;
    // Refers to the value inside the output parameter, so each later check reads what the latest
    // call stored there.
    const std::int32_t& id = *excecao;
    // The result is the maximum number of instalments and the output parameter is the exception's
    // id. 96004 allows two sales and has one, so it still has room; 96003 also allows two but
    // already has two.
    EXPECT_EQ(vendas.VerificaVendaParcelamentoExcecao(96001, excecao), 10);
    EXPECT_EQ(id, 96004); // expires today: still in force
    // One more sale under it fills it: no exception is left.
    ExecRaw("INSERT INTO VendaParcelamentoExcecaoItem (VendaParcelamentoExcecao_Id, Venda_Id) VALUES (96004, 96009)");
    // The exception now holds two of two sales. The id must go back to 0 as well, since the same
    // output variable still held 96004 from the first call.
    EXPECT_EQ(vendas.VerificaVendaParcelamentoExcecao(96001, excecao), 0);
    EXPECT_EQ(id, 0);
    // Agency 96002 has no exception rows, and the answer is the same as for an agency whose
    // exceptions are all used up.
    EXPECT_EQ(vendas.VerificaVendaParcelamentoExcecao(96002, excecao), 0);
    EXPECT_EQ(id, 0);
}

// Most look-ups answer an unknown key with 0, false or empty text instead of an error. Agency
// codes match whole, so "96" finds nothing although several codes begin with it. Trip 96011 has
// three connection legs: 96001 is passed over because its discount flag is 0, and 96002 comes
// before 96003.
TEST_F(ConsultaVenda, AgencyAndLineLookUps)
{
    TSMPrincipal principal;
    Conferir({
        {"agency id", [&] { return std::to_string(vendas.SeccionamentoId("9601")); }, "96001"},
        {"unknown agency id", [&] { return std::to_string(vendas.SeccionamentoId("96")); }, "0"},
        {"agency name", [&] { return vendas.SeccionamentoNome("9602"); }, "Ariquemes"},
        {"agency state", [&] { return vendas.SiglaUFSeccionamento("9603"); }, "SP"},
        {"agency without a town", [&] { return vendas.SiglaUFSeccionamento("9605"); }, ""},
        {"both in RO", [&] { return B(vendas.VerificarTrechoEstadual("9601", "9602")); }, "true"},
        {"one in SP", [&] { return B(vendas.VerificarTrechoEstadual("9601", "9603")); }, "false"},
        {"road station", [&] { return B(vendas.VerificarRodoviario(96001)); }, "true"},
        {"not a road station", [&] { return B(vendas.VerificarRodoviario(96002)); }, "false"},
        {"unknown agency", [&] { return B(vendas.VerificarRodoviario(0)); }, "false"},
        {"line company", [&] { return vendas.VerificarEmpresaLinha("9601"); }, "00001"},
        {"line's previous company", [&] { return vendas.VerificarEmpresaAnteriorLinha("9601"); }, "00002"},
        {"no previous company", [&] { return vendas.VerificarEmpresaAnteriorLinha("9602"); }, ""},
        {"first connection leg with the discount", [&] { return std::to_string(vendas.Viagem_IdHorarioConexao(96011)); }, "96002"},
        {"a trip without connection", [&] { return std::to_string(vendas.Viagem_IdHorarioConexao(96012)); }, "0"},
        {"no line resource", [&] { return B(vendas.VerificarRecurso("9601", "9601", "9603")); }, "false"},
    });
    // The line type is the main module's one rule.
    const struct {
        const char* origem;
        const char* destino;
        const char* tipo;
    } tipos[] = {{"9601", "9601", "2"}, {"9601", "9602", "2"}, {"9601", "9603", "3"},
                 {"9601", "9604", "4"}, {"9601", "9605", ""},  {"9699", "9601", ""}};
    // Two agencies in the same state give "2", different states of one country "3" and different
    // countries "4". An agency without a town, or one that does not exist, gives empty text. The
    // second check calls the main module with the same pair, so the two modules cannot drift apart
    // unnoticed.
    for (const auto& t : tipos) {
        EXPECT_EQ(vendas.CalcTipLin(t.origem, t.destino), t.tipo) << t.origem << " x " << t.destino;
        EXPECT_EQ(vendas.CalcTipLin(t.origem, t.destino), principal.CalcTipLin(t.origem, t.destino));
    }
    EXPECT_EQ(Linhas(vendas.ConsultarUFReducaoBaseCalculoICMS("SP")), (V{"60|Base de cálculo reduzida"}));
    // RO exists with both columns NULL, which read as 0 and empty text in one row; the unknown
    // state below returns no row.
    EXPECT_EQ(Linhas(vendas.ConsultarUFReducaoBaseCalculoICMS("RO")), (V{"0|"}));
    EXPECT_TRUE(Linhas(vendas.ConsultarUFReducaoBaseCalculoICMS("XX")).empty());
}

TEST_F(ConsultaVenda, TheApiKeyIsToldOnlyToASessionOfThatAgency)
{
    // No terminal (a REST session, a call outside a point of sale): nobody's key.
    EXPECT_EQ(vendas.SeccionamentoApiKey("9601"), "");
    {
        // The record lives only within its block, so the next block starts without it and each
        // answer depends on a single record. Session, agency and terminal are all filled in here;
        // the blocks below change one part at a time.
        ClienteDaSessao pdv(sessao.Nome(), "9601", 5);
        EXPECT_EQ(vendas.SeccionamentoApiKey("9601"), "chave-9601");
        EXPECT_EQ(vendas.SeccionamentoApiKey("9603"), ""); // another agency's key
        EXPECT_EQ(vendas.SeccionamentoApiKey("9699"), "");
        EXPECT_EQ(vendas.SeccionamentoApiKey(""), "");
    }
    {
        ClienteDaSessao semChave(sessao.Nome(), "9602", 6);
        EXPECT_EQ(vendas.SeccionamentoApiKey("9602"), ""); // NULL reads empty
    }
    {
        // Agency and terminal are the ones that obtained the key above; only the session name
        // differs, and that alone withholds it.
        ClienteDaSessao outraSessao("outra-sessao", "9601", 5);
        EXPECT_EQ(vendas.SeccionamentoApiKey("9601"), "");
    }
}

TEST_F(ConsultaVenda, TheLegsLineAndPrefixFollowThePassengerTypeOfTheDescription)
{
    const struct {
        const char* descricao;
        const char* categoria;
        const char* esperado;
    } casos[] = {
        {"Jovem parcial", "06", "96002|ANTT-2"},  // "JOVEM PARCIAL"
        {"IDOSO", "06", "96003|"},                // "IDOSO GRATUITO": Idoso
        {"Idoso gratuito", "06", "96003|"},
        {"Estudante", "06", "96001|PFX-1"},       // no word holds it: Normal
        {"", "06", "96001|PFX-1"},
        {"Normal", "06", "96001|PFX-1"},
        {"Normal", "99", "96002|ANTT-2"},         // a row for the category
    };
    for (const auto& c : casos)
        EXPECT_EQ(Linhas(vendas.ConsultarPrefixoLinhaTrecho(96011, 96001, 96003, c.categoria, c.descricao)),
                  (V{c.esperado}))
            << c.descricao;
    // An unknown trip gives no row, since there is no line to fall back on.
    EXPECT_TRUE(Linhas(vendas.ConsultarPrefixoLinhaTrecho(99999, 96001, 96003, "06", "Normal")).empty());
}

// Sessions placing their sales under the agency's exception at once, each in its transaction (the
// check, then the item, then the commit): the exception's last place goes to exactly one of them.
TEST_F(ConsultaVenda, ManySessionsAtOnceNeverOverfillAnException)
{
    // Leaves 96004 as the only exception, with one of its two places taken, so exactly one place
    // is open to the twelve sessions.
    ExecRaw("DELETE FROM VendaParcelamentoExcecao WHERE Id <> 96004");
    constexpr int kSessoes = 12;
    // The initial -1 is neither an id nor the 0 of a refusal, so a session that stops before
    // storing its result upsets the counts below. Each session writes only its own element, so the
    // vector needs no lock.
    std::vector<std::int32_t> obtidas(kSessoes, -1);
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(kSessoes, "excecao-", [&](TSMVendas& m, int i) {
        db::Connection* w = KorvaneServidor->ConexaoMysqlGravacao();
        // The transaction opens before the check and closes after the insertion. With the check
        // outside it, several sessions could count one used place before any of them had stored
        // its item, and all would take the last one.
        w->StartTransaction();
        rpc::Out<std::int32_t> excecao;
        m.VerificaVendaParcelamentoExcecao(96001, excecao);
        obtidas[static_cast<std::size_t>(i)] = *excecao;
        // Every session uses a different sale id, so the distinct count below would reveal a
        // second winner. These ids lie outside the range the setup script deletes by, but it
        // empties this item table completely.
        if (*excecao != 0) m.IncluirVendaParcelamentoExcecaoItem(*excecao, 97000 + i);
        w->Commit();
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(std::count(obtidas.begin(), obtidas.end(), 96004), 1);
    EXPECT_EQ(std::count(obtidas.begin(), obtidas.end(), 0), kSessoes - 1);
    // The two are the sale already stored under the exception, 96005, and the winner's.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT Venda_Id) FROM VendaParcelamentoExcecaoItem"
                        " WHERE VendaParcelamentoExcecao_Id = 96004"),
              "2");
}
