// The support gate, the audit row and the ticket corrections of TSMManutencaoSuporte, on a session
// against the database.
#include "modules/manutencao/uSMManutencaoSuporte.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/manutencao/ManutencaoMundo.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/SessaoLogada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace manutencaotest;
using korvane::test::Mensagem;

namespace {

// Fixture of the support tests: gtest builds a new one for each test, so each starts with its own
// session, its own module object and a freshly written world. Calls go through Como or Suporte,
// which log a user in and turn a raised error into text, so a test compares messages and then
// reads the database directly.
class Manutencao : public ::testing::Test {
protected:
    // Mundo() begins with the deletes of kLimpar, so the seed also works over rows left by an
    // earlier test or a broken-off run. That is why TearDown removes no rows.
    void SetUp() override { ExecRaw(Mundo()); }
    // The trigger refuses every insert into LogSistema, for other tests too, so it must not
    // outlive the test that creates it. IF EXISTS covers the tests that never made it.
    void TearDown() override { ExecRaw("DROP TRIGGER IF EXISTS TR_LogSistema_FalhaTeste"); }

    // The message the call raised, logged in as `usuario` (0: no login).
    std::string Como(int usuario, const std::function<void()>& chamada)
    {
        // The login must stand before `chamada` runs and last until its message is taken, hence a
        // local object that lives to the end of this function.
        korvane::test::SessaoLogada logada(usuario);
        return Mensagem(chamada);
    }
    std::string Suporte(const std::function<void()>& chamada) { return Como(kSuporte, chamada); }

    // The rows of a packet whose Id (first field) is one of the tests' tickets.
    static V Nossas(const rtl::Variant& pacote)
    {
        // The queries may also return rows the tests did not write, so counts are only meaningful
        // after this filter. It needs packets whose first field is the ticket Id.
        V linhas = korvane::test::LinhasDoPacote(pacote.AsBytes()), nossas;
        std::copy_if(linhas.begin(), linhas.end(), std::back_inserter(nossas),
                     [](const std::string& l) { return l.rfind("993", 0) == 0; });
        return nossas;
    }

    // Members are built in the order of declaration and destroyed in reverse, so the session
    // exists before the module and outlives it. Keep this order.
    korvane::test::SessaoDeTeste sessao;
    TSMManutencaoSuporte m;
};

// What Mensagem answers when the call raised nothing. Comparing with it makes a failed expectation
// show the message that was raised instead.
const std::string kOk = "(sem erro)";

} // namespace

// Who may correct: the grant by profile or by the user's own row, in the module "ManutencaoSuporte";
// everything else is refused before anything is read or written.
TEST_F(Manutencao, TheGateAdmitsTheLoggedInHolderOfTheGrantOnly)
{
    // `logado` is the user of the session, `informado` the id passed as argument. They are
    // separate so that a case can make them disagree.
    struct Caso {
        const char* nome;
        int logado;
        int informado;
        bool admitido;
    };
    // Bloqueio decides in the user's own row first: 1 for kBloqueado defeats the 0 of profile
    // 9930100, while NULL for kGrantProprio counts as a grant. The last two cases pair kSuporte
    // with kSemGrant both ways round: holding the grant on one side only, login or argument, is
    // not enough.
    const std::vector<Caso> casos = {
        {"grant of the profile", kSuporte, kSuporte, true},
        {"grant of the user's own row (Bloqueio NULL)", kGrantProprio, kGrantProprio, true},
        {"another action of the module, the grant under SISPDV", kSemGrant, kSemGrant, false},
        {"the user blocks the profile's grant", kBloqueado, kBloqueado, false},
        {"user without profile", kSemPerfil, kSemPerfil, false},
        {"no login", 0, kSuporte, false},
        {"an id that is another user's", kSemGrant, kSuporte, false},
        {"the holder naming another user", kSuporte, kSemGrant, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An admitted case leaves "C" and an audit row behind. Without this reset the first
        // refused case, the third, would find both and fail.
        ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = 9930002;"
                " DELETE FROM LogSistema WHERE Usuario_Id BETWEEN 9930000 AND 9939999");
        EXPECT_EQ(Como(c.logado, [&] { m.AlterarSitBilhete(c.informado, 9930002, "C"); }),
                  c.admitido ? kOk : kSemPermissao);
        // The message alone would not prove a refusal, so the column and the number of audit rows
        // are checked as well.
        EXPECT_EQ(Coluna(9930002, "SitBilh"), c.admitido ? "C" : "N");
        EXPECT_EQ(Auditoria().size(), c.admitido ? 1u : 0u);
    }
    // A read without a user argument asks the gate too, and answers nothing.
    rpc::Out<std::string> nome, documento, orgao, situacao;
    EXPECT_EQ(Como(0, [&] { m.CarregarDadosPassagem("00993", "VIAGEM", "1", "9930001", nome, documento, orgao, situacao); }),
              kSemPermissao);
    EXPECT_EQ(*nome, "");
    EXPECT_EQ(Como(kSemGrant, [&] { m.ConsultarBilhetesDuplicados("00993", "VIAGEM", "1", "9930001"); }), kSemPermissao);
    // 9930006 is a ticket that may become a voucher when support asks, so its unchanged model here
    // comes from the gate and not from the state of the ticket.
    EXPECT_EQ(Como(kSemPerfil, [&] { m.AlterarBPe_Para_Voucher(9930006); }), kSemPermissao);
    EXPECT_EQ(Coluna(9930006, "TRIM(Modelo)"), "BPE");
}

// Every correction, each with its audit row (label, detail, the logged-in user, "ZGV XE",
// "Manutenção suporte", 0, today), and the change it makes.
TEST_F(Manutencao, EachCorrectionWritesItsAuditRow)
{
    // A day that differs from the seeded 2030-05-01, 05-02 and 05-03, so that each date correction
    // shows as a change.
    const rtl::TDateTime dia = rtl::EncodeDate(2030, 6, 7);
    // The details carry the date in the session's format; building the expected text with the same
    // function keeps the test independent of that format.
    const std::string d = rtl::DateToStr(dia);
    // The end that all these audit rows share, in the order of Auditoria(): user, Sistema,
    // Operacao, Atualizado, and a final 1 for "DataOperacao is today".
    const std::string cauda = "|9930001|ZGV XE|Manutenção suporte|0|1";
    // One correction with its expected trace. `efeito` is run after the accepted call and both
    // before and after the refused one, so it must only read.
    struct Caso {
        const char* label;
        std::function<void()> chamada;
        std::string detalhe;
        std::string efeito; // SQL whose answer shows the change
        std::string depois;
    };
    // Labels and details are compared character by character, spacing included. Each case starts
    // from a new world, so several can use ticket 9930002. The substitution date is passed with
    // the time 15:30, yet column and detail show the day alone. The flags of the printed form are
    // read in argument order: true, true, false, true, false gives "11010".
    const std::vector<Caso> casos = {
        {"Alterar situação do bilhete", [&] { m.AlterarSitBilhete(kSuporte, 9930002, "C"); },
         "Id 9930002 Tipo de situação anterior: N alterado para: C",
         "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9930002", "C"},
        {"Alterar tipo do bilhete", [&] { m.AlterarTipoBilhete(kSuporte, 9930002, "15"); },
         "Id 9930002 Tipo de bilhete anterior: 01 alterado para: 15",
         "SELECT TipoBilh FROM MyOrb.MSGPA50 WHERE Id = 9930002", "15"},
        {"Alteração situação VOUCHER", [&] { m.AlterarSituacaoBilhete("00993", "VIAGEM", "1", "9930002", "E", kSuporte); },
         "VOUCHER Empresa: 00993 Modelo: VIAGEM Serie: 1Bilhete: 9930002 Situação: E",
         "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9930002", "E"},
        {"Alteração de data caixa",
         [&] { m.AlterarDataCaixaPassagem("00993", "VIAGEM", "1", "9930002", dia, false, kSuporte); },
         "Data Caixa: " + d + " Codigo : 00993 Modelo: VIAGEM Serie: 1",
         "SELECT DataCaixa FROM MyOrb.MSGPA50 WHERE Id = 9930002", "2030-06-07"},
        {"Alterando data caixa remarcaão",
         [&] { m.AlterarDataCaixaRemarcacao(9930001, "00993", "VIAGEM", "1", "9930001", dia, false, kSuporte); },
         "Data caixa " + d + " Empresa: 00993 Modelo: VIAGEM Série: 1 Bilhete: 9930001",
         "SELECT DataCaixa FROM VendaRemarcacao WHERE Id = 9930001", "2030-06-07"},
        {"Alteração data caixa venda substituição",
         [&] { m.AlterarDataCaixaVendaSubstituicao(9930001, rtl::TDateTime(dia + rtl::EncodeTime(15, 30, 0, 0)), kSuporte); },
         "Data caixa Venda Substituição Id: 9930001 Data caixa: " + d,
         "SELECT DataCaixa FROM VendaSubstituicao WHERE Id = 9930001", "2030-06-07"},
        {"Voltando poltrona marcada", [&] { m.VoltarPoltronaMarcada("00993", "VIAGEM", "1", "9930002", kSuporte); },
         "Voltar poltrona marcada Empresa: 00993 Modelo: VIAGEM Série: 1 Bilhete: 9930002",
         "SELECT IFNULL(Poltrona, '-') FROM MyOrb.MSGPA50 WHERE Id = 9930002", "-"},
        {"Alteração dados do impresso informatizado",
         [&] { m.AlterarDadosProdutoIndividual("00993", "VIAGEM", "1", "9930007", true, true, false, true, false, kSuporte); },
         "Alterando status Modelo: VIAGEM Serie: 1",
         "SELECT CONCAT(Utilizado, Cancelado, Destruido, Extraviado, EmTransito) FROM ProdutoIndividual"
         " WHERE Produto_Id = 9930001 AND Numero = 9930007", "11010"},
        {"Vínculo de passagem substituição",
         [&] {
             // The first ticket becomes the principal and the second the linked one. Only 9930001
             // has a sale, so the Venda_Id in the detail is that of the linked ticket. A link made
             // by hand gets type 10, unlike the seeded substitution of type 3.
             m.VincularPassagemSubstituicao("00993", "VIAGEM", "1", "9930007", "00993", "VIAGEM", "1", "9930001",
                                            rtl::Currency::FromRaw(125000), false, kSuporte);
         },
         "Passagem Id principal: 9930007Passagem Id Vinculada: 9930001Venda_Id: 9930001Valor: " +
             rtl::CurrToStr(rtl::Currency::FromRaw(125000)),
         "SELECT GROUP_CONCAT(Tipo) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9930007"
         " AND Passagem_Id_Vinculada = 9930001", "10"},
        // Changes that carry a row of their own labels.
        {"Alteração dados do passageiro",
         [&] { m.AlterarDadosPassageiro("00993", "VIAGEM", "1", "9930002", "Ana Corrigida", "99.999", "RG", kSuporte); },
         "Empresa: 00993 Modelo: VIAGEM Série: 1 Bilhete: 9930002 Nome: Ana Corrigida Documento: 99.999 Tipo: RG",
         "SELECT CONCAT_WS('/', NomePass, NumDoc, OrgExp) FROM MyOrb.MSGPA50 WHERE Id = 9930002",
         "Ana Corrigida/99.999/RG"},
        {"Alteração BPe para VOUCHER", [&] { m.AlterarBPe_Para_Voucher(9930006); }, "Id 9930006 Modelo: VOUCHER",
         "SELECT Modelo FROM MyOrb.MSGPA50 WHERE Id = 9930006", "   VOUCHER"},
        {"Cancelamento passagem internet", [&] { m.AtualizarPassagemWebCancelar(9930002); }, "Id 9930002 Situação: C",
         "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9930002", "C"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.label);
        // Drops the trigger and all changes of the case before; otherwise the "N" expected as the
        // former situation, for example, could already be another letter.
        ExecRaw(Mundo());
        EXPECT_EQ(Suporte(c.chamada), kOk);
        EXPECT_EQ(ScalarRaw(c.efeito), c.depois);
        // The whole list is compared, so a second row would fail as much as a wrong one. First
        // case: "Alterar situação do bilhete|Id 9930002 Tipo de situação anterior: N alterado
        // para: C|9930001|ZGV XE|Manutenção suporte|0|1".
        EXPECT_EQ(Auditoria(), V{std::string(c.label) + "|" + c.detalhe + cauda});

        // With the audit row refused, neither the change nor the row stays.
        ExecRaw(Mundo() + " CREATE TRIGGER TR_LogSistema_FalhaTeste BEFORE INSERT ON LogSistema FOR EACH ROW"
                          " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'auditoria recusada'");
        // Read instead of written in the table, because the seeded value differs from case to
        // case.
        const std::string antes = ScalarRaw(c.efeito);
        // Searched within the message, so that text around the trigger's own does not matter. The
        // error has to reach the caller and not be swallowed.
        EXPECT_NE(Suporte(c.chamada).find("auditoria recusada"), std::string::npos);
        // Change and audit row stand or fall together: a correction that kept its change after the
        // refused insert would fail here.
        EXPECT_EQ(ScalarRaw(c.efeito), antes);
        EXPECT_TRUE(Auditoria().empty());
        ExecRaw("DROP TRIGGER TR_LogSistema_FalhaTeste");
    }
}

// A ticket issued at an agency with an active ZuCard terminal keeps its situation and type, and no
// card refund is written; an inactive terminal binds nothing.
TEST_F(Manutencao, AZuCardTicketIsRefusedWithoutRowOrRefund)
{
    // 9930003 was issued at agency "9932", whose Seccionamento row has Id 9930002, and terminal
    // 9930001 is active for that Id. In the terminal rows 9930002 means the agency, not the ticket
    // of the same number.
    EXPECT_EQ(Suporte([&] { m.AlterarSitBilhete(kSuporte, 9930003, "C"); }), kZuCard);
    EXPECT_EQ(Suporte([&] { m.AlterarTipoBilhete(kSuporte, 9930003, "15"); }), kZuCard);
    EXPECT_EQ(Suporte([&] { m.AlterarSituacaoBilhete("00993", "VIAGEM", "1", "9930003", "D", kSuporte); }), kZuCard);
    // Situation "N" and type "01" in one text: both columns must still hold their seeded values.
    EXPECT_EQ(Coluna(9930003, "CONCAT(SitBilh, TipoBilh)"), "N01");
    EXPECT_TRUE(Auditoria().empty());

    // Agency 9931's terminal is inactive: its sold ticket turns "D" and the card rows stay as they were.
    const std::string pagamentos = Pagamentos();
    // This ticket was partly paid by card, so it is one where a refund could be expected. Its
    // agency has only terminal 9930002, with Ativo 0.
    EXPECT_EQ(Suporte([&] { m.AlterarSituacaoBilhete("00993", "VIAGEM", "1", "9930001", "D", kSuporte); }), kOk);
    EXPECT_EQ(Coluna(9930001, "SitBilh"), "D");
    // Pagamentos() lists the card operator's rows as well, so an added refund row would lengthen
    // the text.
    EXPECT_EQ(Pagamentos(), pagamentos);
}

// The corrections leave what a sale was paid with as it was: the balanced sale stays balanced.
TEST_F(Manutencao, CorrectionsLeaveTheSalePaymentsAlone)
{
    // The later check proves nothing unless the seed itself balances: a fare of 50 against 30 in
    // cash and 20 by card.
    ASSERT_TRUE(VendaEquilibrada());
    const std::string pagamentos = Pagamentos();
    const rtl::TDateTime dia = rtl::EncodeDate(2030, 6, 7);
    EXPECT_EQ(Suporte([&] {
                  m.AlterarDadosPassageiro("00993", "VIAGEM", "1", "9930001", "Ana", "1", "RG", kSuporte);
                  m.AlterarTipoBilhete(kSuporte, 9930001, "15");
                  m.VoltarPoltronaMarcada("00993", "VIAGEM", "1", "9930001", kSuporte);
                  m.AlterarDataCaixaPassagem("00993", "VIAGEM", "1", "9930001", dia, false, kSuporte);
                  m.AlterarDataCaixaRemarcacao(9930001, "00993", "VIAGEM", "1", "9930001", dia, true, kSuporte);
                  m.AlterarDataCaixaVendaSubstituicao(9930001, dia, kSuporte);
                  m.AlterarDadosProdutoIndividual("00993", "VIAGEM", "1", "9930001", false, true, false, false,
                                                  false, kSuporte);
                  // 9930001 already has a link to 9930009, but a link is refused only for the same
                  // pair in the same direction, so this one to 9930002 is accepted.
                  m.VincularPassagemSubstituicao("00993", "VIAGEM", "1", "9930001", "00993", "VIAGEM", "1",
                                                 "9930002", rtl::Currency(), false, kSuporte);
                  // Must stay last: it changes the model to VOUCHER, and the calls above find the
                  // ticket by the model "VIAGEM".
                  m.AlterarBPe_Para_Voucher(9930001);
              }),
              kOk);
    EXPECT_TRUE(VendaEquilibrada());
    EXPECT_EQ(Pagamentos(), pagamentos);
    // One row for each of the nine calls; a correction added to the block raises this number.
    EXPECT_EQ(Auditoria().size(), 9u);
}

TEST_F(Manutencao, ModelSituationAndDatesAtTheirEdges)
{
    // To a voucher: not series "000", not an issued e-ticket, not a missing ticket; a key alone is no issue.
    struct Voucher {
        // `alterada` is the expected answer of the call, `modelo` the trimmed model afterwards,
        // empty where no ticket has the id.
        int id;
        bool alterada;
        const char* modelo;
    };
    for (const Voucher& v : std::vector<Voucher>{{9930004, false, "BPE"}, {9930005, false, "BPE"},
                                                 {9930006, true, "VOUCHER"}, {9939999, false, ""}}) {
        SCOPED_TRACE(v.id);
        // Starts as the opposite of what is expected, so a call that never assigns it cannot pass.
        // For 9930006 it starts false and must become true.
        bool r = !v.alterada;
        // A ticket that cannot become a voucher is answered with false, not with an error, so all
        // four calls give kOk.
        EXPECT_EQ(Suporte([&] { r = m.AlterarBPe_Para_Voucher(v.id); }), kOk);
        EXPECT_EQ(r, v.alterada);
        EXPECT_EQ(Coluna(v.id, "TRIM(Modelo)"), v.modelo);
    }
    // Only 9930006 was changed; the three answered with false left no audit row.
    EXPECT_EQ(Auditoria().size(), 1u);

    // A situation change of an id that names no ticket changes nothing and is still recorded.
    ExecRaw(Mundo());
    EXPECT_EQ(Suporte([&] { m.AlterarSitBilhete(kSuporte, 9939999, "C"); }), kOk);
    // With no ticket there is no former situation, which leaves two spaces between "anterior:" and
    // "alterado".
    EXPECT_EQ(Auditoria(), V{"Alterar situação do bilhete|Id 9939999 Tipo de situação anterior:  alterado para: C"
                             "|9930001|ZGV XE|Manutenção suporte|0|1"});

    // The re-marking date with id 0 is the ticket's; NULL when asked, whatever the date; date 0 of a
    // substitution writes NULL and shows the date 0.
    const rtl::TDateTime dia = rtl::EncodeDate(2030, 6, 7);
    EXPECT_EQ(Suporte([&] {
                  m.AlterarDataCaixaRemarcacao(0, "00993", "VIAGEM", "1", "9930001", dia, false, kSuporte);
                  m.AlterarDataCaixaPassagem("00993", "VIAGEM", "1", "9930002", dia, true, kSuporte);
                  m.AlterarDataCaixaVendaSubstituicao(9930001, rtl::TDateTime(), kSuporte);
              }),
              kOk);
    EXPECT_EQ(Coluna(9930001, "DataCaixa"), "2030-06-07");
    // With id 0 the date went to the ticket's own row, so the re-marking keeps its seeded day even
    // though it belongs to the same ticket.
    EXPECT_EQ(ScalarRaw("SELECT DataCaixa FROM VendaRemarcacao WHERE Id = 9930001"), "2030-05-02");
    EXPECT_EQ(Coluna(9930002, "DataCaixa"), "-");
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(DataCaixa, '-') FROM VendaSubstituicao WHERE Id = 9930001"), "-");
    // Auditoria() sorts by Id, so the last element belongs to the last of the three calls.
    EXPECT_EQ(Auditoria().back(), "Alteração data caixa venda substituição|Data caixa Venda Substituição Id: 9930001"
                                  " Data caixa: " + rtl::DateToStr(rtl::TDateTime()) +
                                      "|9930001|ZGV XE|Manutenção suporte|0|1");
}

TEST_F(Manutencao, LookUpsAnswerTheTicketOrNothing)
{
    // The look-ups pass the gate too, so they run under the support login.
    Suporte([&] {
        rpc::Out<std::string> nome, documento, orgao, situacao;
        m.CarregarDadosPassagem("00993", "VIAGEM", "1", "9930001", nome, documento, orgao, situacao);
        EXPECT_EQ(*nome + "|" + *documento + "|" + *orgao + "|" + *situacao, "Ana Suporte|12.345|SSP|N");
        rpc::Out<std::string> nada;
        m.CarregarDadosPassagem("00993", "VIAGEM", "1", "9939999", nada, documento, orgao, situacao);
        EXPECT_EQ(*nada, "");

        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", m.CarregarDadosPassagemDataCaixa("00993", "VIAGEM", "1", "9930001")),
                  "2030-05-01");
        // A missing ticket gives the date 0 and no error; callers must test for 0.
        EXPECT_EQ(m.CarregarDadosPassagemDataCaixa("00993", "VIAGEM", "1", "9939999").Value, 0);
        // With an id the ticket key is not needed and may be empty; with id 0, as in the next
        // call, the ticket key finds the re-marking.
        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", m.CarregarDadosRemarcacaoDataCaixa(9930001, "", "", "", "")),
                  "2030-05-02");
        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", m.CarregarDadosRemarcacaoDataCaixa(0, "00993", "VIAGEM", "1", "9930001")),
                  "2030-05-02");
        EXPECT_EQ(m.CarregarDadosRemarcacaoDataCaixa(0, "00993", "VIAGEM", "1", "9930002").Value, 0);

        rpc::Out<std::int32_t> substituicao;
        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", m.CarregarDadosPassagemVinculo("00993", "VIAGEM", "1", "9930001", substituicao)),
                  "2030-05-03");
        EXPECT_EQ(*substituicao, 9930001);
        // 9930009 is only the linked side of the substitution, and the search starts from the
        // principal. The output still holds 9930001 from the call before, so the 0 below shows
        // that it is reset.
        EXPECT_EQ(m.CarregarDadosPassagemVinculo("00993", "VIAGEM", "1", "9930009", substituicao).Value, 0);
        EXPECT_EQ(*substituicao, 0);

        rpc::Out<bool> u, c, d, e, t;
        m.CarregarDadosImpresso("00993", "VIAGEM", "1", "9930001", u, c, d, e, t);
        EXPECT_TRUE(*u);
        EXPECT_FALSE(*c);
        rpc::Out<bool> u2;
        // A fresh output, so the true read for company 00993 cannot be mistaken for this answer.
        m.CarregarDadosImpresso("00994", "VIAGEM", "1", "9930001", u2, c, d, e, t); // another company's form
        EXPECT_FALSE(*u2);
        // Number 9930002 has no row in ProdutoIndividual: the answer is false and, as the count at
        // the end shows, nothing is recorded.
        EXPECT_FALSE(m.AlterarDadosProdutoIndividual("00993", "VIAGEM", "1", "9930002", true, true, true, true, true,
                                                     kSuporte));

        const V complemento = korvane::test::LinhasDoPacote(
            m.CarregarDadosPassagemComplemento("00993", "VIAGEM", "1", "9930001").AsBytes());
        ASSERT_EQ(complemento.size(), 1u);
        // The model comes back as stored, padded on the left to 10 characters: four spaces and
        // "VIAGEM".
        EXPECT_EQ(complemento[0].rfind("9930001|00993|00993|    VIAGEM|", 0), 0u) << complemento[0];
    });
    // The number of a printed form is converted to an integer, so a letter in it raises an error
    // instead of answering "not found".
    EXPECT_EQ(Suporte([&] {
                  rpc::Out<bool> u, c, d, e, t;
                  m.CarregarDadosImpresso("00993", "VIAGEM", "1", "12A", u, c, d, e, t);
              }),
              "'12A' is not a valid integer value");
    EXPECT_EQ(Auditoria().size(), 0u);
}

TEST_F(Manutencao, DuplicatesAndSubstitutionLinks)
{
    Suporte([&] {
        // The ticket and its duplicate, with link, sale and first payment form; no duplicate: itself.
        const V duplicados = Nossas(m.ConsultarBilhetesDuplicados("00993", "VIAGEM", "1", "9930001"));
        // The rows are indexed below, so the size must hold first. A failed ASSERT leaves only
        // this lambda; the checks after Suporte still run.
        ASSERT_EQ(duplicados.size(), 2u);
        // The sale has two payments, and the row shows the first, "Dinheiro". The duplicate below
        // has no sale, so it shows 0 and no payment; its other seat, 11, does not keep it from
        // matching.
        EXPECT_NE(duplicados[0].find("|Ana Suporte|N|01|10|0|0|9930001|Dinheiro"), std::string::npos) << duplicados[0];
        EXPECT_NE(duplicados[1].find("|Ana Suporte|N|01|11|0|0|0|"), std::string::npos) << duplicados[1];
        // Ticket 9930010 has a NULL name, which equals nothing in SQL, yet the ticket itself must
        // still be answered.
        EXPECT_EQ(Nossas(m.ConsultarBilhetesDuplicados("00993", "VIAGEM", "1", "9930010")).size(), 1u);

        // The substitution link 9930001 -> 9930009 from either side.
        V vinculadas = Nossas(m.CarregarPassagemVinculada("00993", "VIAGEM", "1", "9930001", true));
        ASSERT_EQ(vinculadas.size(), 1u);
        EXPECT_EQ(vinculadas[0].rfind("9930009|", 0), 0u);
        V principais = Nossas(m.CarregarPassagemVinculada("00993", "VIAGEM", "1", "9930009", false));
        ASSERT_EQ(principais.size(), 1u);
        EXPECT_EQ(principais[0].rfind("9930001|", 0), 0u);
        EXPECT_TRUE(Nossas(m.CarregarPassagemVinculada("00993", "VIAGEM", "1", "9930009", true)).empty());
    });
    // Unlike the look-ups that answer empty or 0, this query raises an error for a ticket that
    // does not exist.
    EXPECT_EQ(Suporte([&] { m.ConsultarBilhetesDuplicados("00993", "VIAGEM", "1", "9939999"); }),
              "Passagem informada não encontrada");

    // The hand-made link: refused over an existing substitution link, made in the other direction.
    const auto vincular = [&](const char* antiga, const char* nova) {
        return Suporte([&] {
            m.VincularPassagemSubstituicao("00993", "VIAGEM", "1", antiga, "00993", "VIAGEM", "1", nova, rtl::Currency(),
                                           true, kSuporte);
        });
    };
    EXPECT_EQ(vincular("9930001", "9930009"), "Já existe um vinculo de passagem! Exclua e tente novamente!");
    EXPECT_EQ(vincular("9939999", "9930009"), "Não foi possível encontrar a passagem \"Antiga\"");
    EXPECT_EQ(vincular("9930001", "9939999"), "Não foi possível encontrar a passagem \"Nova\"");
    EXPECT_TRUE(Auditoria().empty());
    // The reverse of the pair just refused: the check looks at direction, so 9930009 may become
    // principal of 9930001.
    EXPECT_EQ(vincular("9930009", "9930001"), kOk);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Passagem_Id_Principal, '>', Passagem_Id_Vinculada, ':', Tipo)"
                        " FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9930000 AND 9939999 ORDER BY Id"),
              (V{"9930001>9930009:3", "9930009>9930001:10"}));
}

TEST_F(Manutencao, EightSessionsLinkingOnePairMakeOneLink)
{
    // The pair 9930007 and 9930008 starts without a link, so all eight sessions compete to make
    // the first one.
    const auto respostas = korvane::test::AoMesmoTempo<TSMManutencaoSuporte>(
        8, "manutencao", [](TSMManutencaoSuporte& modulo, int) {
            // Each session logs in for itself, inside its own task.
            korvane::test::SessaoLogada logada(kSuporte);
            // A plain false would otherwise count as success, so it is turned into an error with a
            // text of its own.
            if (!modulo.VincularPassagemSubstituicao("00993", "VIAGEM", "1", "9930007", "00993", "VIAGEM", "1", "9930008",
                                                     rtl::Currency(), false, kSuporte))
                throw std::runtime_error("false");
        });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), kOk), 1);
    // One success and seven refusals account for all eight answers, so no session may end with
    // another error, such as a deadlock.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(),
                         std::string("Já existe um vinculo de passagem! Exclua e tente novamente!")),
              7);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9930007"), "1");
    // The seven refused sessions must leave no audit row either.
    EXPECT_EQ(Auditoria().size(), 1u);
}

TEST_F(Manutencao, InternetTicketsToCancel)
{
    // Sold in November 2019 up to the 28th, for trips from the 29th on, issued at 9990 to 9998.
    ExecRaw(Bilhete(9930020, "VIAGEM", "1", "'Web Cancelar'", "9995") + Bilhete(9930021, "RESERVA", "1", "'Web Reserva'", "9995") +
            Bilhete(9930022, "VIAGEM", "1", "'Web Tarde'", "9995") + Bilhete(9930023, "VIAGEM", "1", "'Web Outra'", "9931") +
            Bilhete(9930024, "VIAGEM", "1", "'Web Antes'", "9998") +
            " UPDATE MyOrb.MSGPA50 SET TipoBilh = '15', Venda = '2019-11-10 09:00:00', Viagem = '2019-11-30',"
            "  HorPart = '10:00:00' WHERE Id BETWEEN 9930020 AND 9930024;"
            " UPDATE MyOrb.MSGPA50 SET Venda = '2019-11-29 09:00:00' WHERE Id = 9930022;"
            " UPDATE MyOrb.MSGPA50 SET Viagem = '2019-11-29', HorPart = '07:00:00' WHERE Id = 9930024;"
            " INSERT INTO ALPPassagemEmitida (ALPPassagemItinerario_Id, MSGPA50_Id, ALPPassagem_Id) VALUES (9930020, 9930020, 9930020);");
    // 9930020 and 9930024 qualify. 9930021 falls out by its model RESERVA, 9930022 by its sale on
    // the 29th, 9930023 by its agency 9931.
    Suporte([&] {
        V web = korvane::test::LinhasDoPacote(m.CarregarPassagensWebCancelar().AsBytes()), nossas;
        // Here the Id is the second field, after a leading 0, so Nossas() does not fit; the seven
        // characters from position 2 are the Id.
        for (const std::string& l : web)
            if (l.rfind("0|993", 0) == 0) nossas.push_back(l.substr(2, 7));
        // The order counts: 9930024 travels on the 29th at 07:00, before 9930020 on the 30th at
        // 10:00, although its Id is higher.
        EXPECT_EQ(nossas, (V{"9930024", "9930020"}));
        const V emitidas = Nossas(m.CarregarPassagensWebEmitidasBPE());
        ASSERT_EQ(emitidas.size(), 2u);
        // 9930020 is the ticket given a row in ALPPassagemEmitida above.
        EXPECT_EQ(emitidas[1].rfind("9930020|", 0), 0u);
    });
    // kLimpar does not touch ALPPassagemEmitida, so this test has to remove its own row.
    ExecRaw("DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id = 9930020");
}
