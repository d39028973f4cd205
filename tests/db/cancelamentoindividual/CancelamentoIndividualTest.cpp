// The narrow single-ticket cancellations, called on a session's sales module against the test
// database: the ticket identity each one reads, the children and their records (last child only), the
// printed form of the ticket's own company, the vouchers a ticket was issued from, the ECF channel
// status, the reservation and insurance-voucher removals, and a failure leaving nothing.
//
//   9890501 ticket of company "00989" (number 501 on form), children 9890502, 9890503 (link 2), issued
//     from voucher 9890504 (link 10); BPe sale item 9890501 "confirmed" online.
//   9890511 reservation with an issued e-ticket (access key), 9890512 one without sale item, 9890513
//     one with company code NULL.
//   9890521 ECF ticket with ECF item 9890521 "confirmed" online; BPe item 9890521 (another ticket's,
//     9890522) is confirmed too and must stay.
//   9890531 insurance voucher ("27") of open sale 9890531; 9890532 voucher of confirmed sale 9890532;
//     9890533 a plain ticket.
// Forms: products 9890501 (company "00989") and 9890502 (company "00988") both with model "VIAGEM" and
// series "1", each with form number 9890501.
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uHistoricoPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

// Runs at the head of every Mundo(), so rows or a trigger left by an earlier test or an
// interrupted run can't leak into the next one. Nearly everything is found by the id range 9890500
// to 9890999; history notes (MSATA63) carry no ticket id and go by company code instead. A new row
// outside that range needs its own DELETE here, or the next insert may meet it again.
const char* const kLimpar =
    "DROP TRIGGER IF EXISTS Falha989;"
    " DELETE FROM MyOrb.MSATA63 WHERE cCodigo IN ('00989', '00988');"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9890500 AND 9890999"
    "  OR Passagem_Id_Vinculada BETWEEN 9890500 AND 9890999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM VendaItemBPe WHERE Id BETWEEN 9890500 AND 9890999 OR MSGPA50_Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM VendaItemECF WHERE Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM ProdutoImpresso WHERE Produto_id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM Produto WHERE Id BETWEEN 9890500 AND 9890999;"
    " DELETE FROM ModeloImpresso WHERE Id = 9890501; DELETE FROM SerieImpresso WHERE Id = 9890501;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9890500 AND 9890999 OR Codigo IN ('9895', '9896');"
    " DELETE FROM PessoaEmpresa WHERE Id IN (9890508, 9890509); DELETE FROM Pessoa WHERE Id IN (9890508, 9890509);"
    " DELETE FROM Parametro WHERE Nome = 'HabilitarCatracaEletronicaEmitente';";

// One parenthesised MSGPA50 row, its values in the column order of the INSERT in Mundo(); the two
// must change together. Model, series and number are stored padded, so id 9890501 gets the number
// "0009890501" and the series "    1". Tests can therefore name a ticket by its id and by its
// number with the same digits.
std::string Bilhete(int id, const std::string& codigo, const std::string& modelo, const std::string& tipo = "01")
{
    // `codigo` goes in without added quotes: callers pass "'00989'" with its own quotes, or a bare
    // NULL for the ticket that has no company code. The boarding agency is 9895, the session's
    // own, and CodAgExt is 9896, which shows up later as the origin agency in the ECF note.
    return "(" + std::to_string(id) + ", " + codigo + ", '00989', '" + PadL(modelo, 10, U' ') + "', '    1', '" +
           IntZero(id, 10) + "', '2030-05-10', '2030-05-10', '9890', '1', '08:00:00', '08:00:00', '9895', '9896', '" +
           tipo + "', 'N')";
}

// The whole script, cleanup first, so a test may run it again halfway through and start from the
// same rows. Every ticket begins in situation 'N'.
std::string Mundo()
{
    std::string sql = kLimpar;
    // Column order here is the contract of Bilhete(). The model decides which calls can find a
    // ticket: VIAGEM for the printed ones, BPE for reservations, ECF and VOUCHER for the rest.
    sql += " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido,"
           " HorInic, HorPart, CodEmb, CodAgExt, TipoBilh, SitBilh) VALUES " +
           Bilhete(9890501, "'00989'", "VIAGEM") + "," + Bilhete(9890502, "'00989'", "VIAGEM") + "," +
           Bilhete(9890503, "'00989'", "VIAGEM") + "," + Bilhete(9890504, "'00989'", "VOUCHER") + "," +
           Bilhete(9890511, "'00989'", "BPE") + "," + Bilhete(9890512, "'00989'", "BPE") + "," +
           Bilhete(9890513, "NULL", "BPE") + "," + Bilhete(9890521, "'00989'", "ECF") + "," +
           Bilhete(9890522, "'00989'", "BPE") + "," + Bilhete(9890531, "'00989'", "VOUCHER", "27") + "," +
           Bilhete(9890532, "'00989'", "VOUCHER", "27") + "," + Bilhete(9890533, "'00989'", "VIAGEM") + ";";
    // Child 9890502 hangs from two tickets, 9890501 and the ECF ticket 9890521, so cancelling
    // either one reaches it. Among the BPe items only 9890511 has an access key, 44 digits long.
    // Items 9890521 exist in both the BPe and the ECF table, so their status rows differ by
    // VendaItem_Tipo alone. The status rows are dated a day back, which makes any row written by a
    // call newer than them.
    sql += " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
           "  (9890501, 9890502, 2), (9890501, 9890503, 2), (9890504, 9890501, 10), (9890501, 9890531, 11),"
           "  (9890521, 9890502, 2);"
           " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso) VALUES"
           "  (9890501, 9890501, 9890501, NULL), (9890511, 9890511, 9890511, '" + std::string(44, '3') + "'),"
           "  (9890521, 9890522, 9890522, NULL), (9890531, 9890531, 9890531, NULL), (9890532, 9890532, 9890532, NULL);"
           " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (9890521, 9890521, 9890521);"
           " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (9890531, 9890501, 0), (9890532, 9890501, 1);"
           " INSERT INTO ZuPassagem.VendaItemStatus (VendaItem_Tipo, VendaItem_Id, Status, DataHoraCriacao) VALUES"
           "  ('VendaItemBPe', 9890501, 'confirmed', NOW() - INTERVAL 1 DAY),"
           "  ('VendaItemECF', 9890521, 'confirmed', NOW() - INTERVAL 1 DAY),"
           "  ('VendaItemBPe', 9890521, 'confirmed', NOW() - INTERVAL 1 DAY);"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (9890531), (9890532);"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, Seguradora) VALUES (9890531, 9890531, 'Capemisa');"
           " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9890501, 'VIAGEM');"
           " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9890501, '1');"
           " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES"
           "  (9890501, 'P9890501', 'Bilhete 00989', 9890509), (9890502, 'P9890502', 'Bilhete 00988', 9890508);"
           " INSERT INTO ProdutoImpresso (Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES"
           "  (9890502, 9890501, 9890501), (9890501, 9890501, 9890501);"
           " INSERT INTO ProdutoIndividual (Produto_Id, Numero) VALUES (9890501, 9890501), (9890502, 9890501);"
           " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N');";
    // The scenario supplies the agencies and companies the rows above refer to. Their codes and
    // names must agree with Sessao() and kRodape, since the expected notes print them.
    return sql + korvane::test::Cenario()
                     .Agencia(9890501, "9895", "Agência Individual")
                     .Agencia(9890502, "9896", "Agência Emissora")
                     .Empresa(9890509, "Viação 989", "00989")
                     .Empresa(9890508, "Viação 988", "00988")
                     .Sql();
}

// A fresh session for each call. The agency and employee fields are the ones printed at the foot
// of each history note, so changing a value here means changing kRodape and the ECF note as well.
std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9890501;
    s->Seccionamento_Id = 9890501;
    s->Seccionamento_Codigo = "9895";
    s->Seccionamento_Nome = "Agência Individual";
    s->Funcionario_CodigoSAT = "S989";
    s->Funcionario_NomeUsual = "Dora";
    return s;
}

// Id and situation run together, as in "9890501C,9890502N", for the ids from `de` to `ate`
// inclusive. A deleted ticket is simply missing from the list, which keeps it distinct from a
// cancelled one.
std::string Situacoes(int de, int ate)
{
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id BETWEEN " +
                     std::to_string(de) + " AND " + std::to_string(ate));
}

// Cancellation records as "ticket|reason", ordered by ticket. CONCAT_WS skips NULLs, so a record
// without a reason would read as the bare id.
V Registros()
{
    return ColumnRaw("SELECT CONCAT_WS('|', MSGPA50_Id, Obs) FROM PassagemCancelamento"
                     " WHERE MSGPA50_Id BETWEEN 9890500 AND 9890999 ORDER BY MSGPA50_Id");
}

// Notes are tied to a ticket by code, model, series and number together, hence the join through
// MSGPA50. SQL equality doesn't match NULL, so ticket 9890513, with no code, would show no notes
// here even if some were written.
V Notas(int id)
{
    V notas = ColumnRaw("SELECT H.mOp FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON H.cCodigo = P.Codigo"
                        " AND H.cMod = P.Modelo AND H.cSerie = P.Serie AND H.cBilhet = P.Bilhete WHERE P.Id = " +
                        std::to_string(id) + " ORDER BY H.Id");
    // The server's date and time change with each run, so "10/05/2030 08:00:00 ( Servidor ) "
    // becomes "DH ( Servidor ) ". The trailing space belongs to the pattern and is put back,
    // because the expected texts contain it before the line break.
    static const std::regex dataHora("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]+ \\( Servidor \\) ");
    for (std::string& n : notas) n = std::regex_replace(n, dataHora, "DH ( Servidor ) ");
    return notas;
}

// Cancelled flag of each form as "product:flag", for example "9890501:1,9890502:0" when just the
// first company's form was cancelled.
std::string Formularios()
{
    return ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Produto_Id, ':', Cancelado) ORDER BY Produto_Id) FROM ProdutoIndividual"
                     " WHERE Produto_Id BETWEEN 9890500 AND 9890999");
}

// A one-line fingerprint of the world for before-and-after comparison: situations, then the number
// of notes, records and status rows, then the form flags. Notes, records and statuses are counted,
// not read, so a text rewritten in place would not change the result; use Notas() or Registros()
// for that.
std::string Estado()
{
    return ScalarRaw("SELECT CONCAT_WS(' / ', (SELECT GROUP_CONCAT(CONCAT(Id, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                     "  WHERE Id BETWEEN 9890500 AND 9890999),"
                     " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '00989'),"
                     " (SELECT COUNT(*) FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 9890500 AND 9890999),"
                     " (SELECT COUNT(*) FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id BETWEEN 9890500 AND 9890999),"
                     " (SELECT GROUP_CONCAT(Cancelado) FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9890500 AND 9890999))");
}

// Starts exactly where the masked date of Notas() ends, so expected texts are written as "DH" +
// kRodape. The ECF note can't use it, because it has an origin line between the agency and the
// user.
const std::string kRodape = " ( Servidor ) \r\nSeccionamento: 9895 - Agência Individual\r\nUsuário......: S989 - Dora\r\n";

// Each test gets a newly built world and its own sales module.
class CancelamentoIndividual : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(Mundo()); }
    // Rows are left for the next Mundo() to clear, but the trigger goes at once: left in place, it
    // would refuse cancellation records for ticket 9890503 in whatever runs afterwards.
    void TearDown() override { ExecRaw("DROP TRIGGER IF EXISTS Falha989"); }

    // Declared before `vendas`, so it is constructed first and destroyed last.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

// A table of calls that differ in how the company code is written. Model, series and number are
// passed short in every case although they are stored padded, so a ticket found proves that the
// method pads those itself. The code is what separates them: "989" finds nothing in the three
// VIAGEM calls, while the reservation call finds its ticket with it.
TEST_F(CancelamentoIndividual, EachMethodReadsTheIdentityItsOwnWay)
{
    using Chamada = std::function<void(TSMVendas&, const std::string&, const std::string&)>;
    struct Caso {
        const char* nome;
        Chamada chamar;
        std::string empresa;
        std::string bilhete;
        // Both halves matter: a refused call must also leave the ticket at 'N', and an accepted
        // one must reach 'C'.
        std::string esperado; // the message, and the situation of the ticket afterwards
    };
    const Chamada individual = [](TSMVendas& v, const std::string& e, const std::string& b) {
        v.CancelarPassagemIndividual(e, "VIAGEM", "1", b, Sessao(), "m");
    };
    const Chamada v2 = [](TSMVendas& v, const std::string& e, const std::string& b) {
        v.CancelarPassagemIndividual_V2(e, "VIAGEM", "1", b, Sessao(), "m", 1, rtl::Currency(1));
    };
    const Chamada ecf = [](TSMVendas& v, const std::string& e, const std::string& b) {
        v.CancelarPassagemECFEmAberto(e, "VIAGEM", "1", b, Sessao(), "m");
    };
    // This method takes no session or reason and answers with a bool, so its success is checked
    // inside the lambda as well as through the situation.
    const Chamada reserva = [](TSMVendas& v, const std::string& e, const std::string& b) {
        EXPECT_TRUE(v.CancelarPassagemReservaBPe(e, "BPE", "1", b));
    };
    const std::string naoEncontrada = "Erro ao cancelar passagemPassagem não encontrada no sistema.";
    const std::vector<Caso> casos = {
        {"first generation, code as stored", individual, "00989", "9890501", "(sem erro) C"},
        {"first generation, short code", individual, "989", "9890501", naoEncontrada + " N"},
        {"second generation, code as stored", v2, "00989", "9890501", "(sem erro) C"},
        {"second generation, short code", v2, "989", "9890501", naoEncontrada + " N"},
        {"ECF open ticket, code as stored", ecf, "00989", "9890501", "(sem erro) C"},
        {"ECF open ticket, short code", ecf, "989", "9890501", naoEncontrada + " N"},
        {"reservation, short code padded", reserva, "989", "9890512", "(sem erro) C"},
        {"reservation, NULL code matches", reserva, "00989", "9890513", "(sem erro) C"},
    };
    for (const Caso& c : casos) {
        // Several cases cancel the same ticket 9890501; without a rebuild the later "not found"
        // rows would read 'C' from an earlier case instead of 'N'.
        ExecRaw(Mundo());
        const std::string msg = Mensagem([&] { c.chamar(vendas, c.empresa, c.bilhete); });
        // `c.bilhete` serves as the row id too, since each ticket's number is its id without the
        // leading zeros. The message is captured beforehand, so the situation read is the one
        // after the call.
        EXPECT_EQ(msg + " " + ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = " + c.bilhete), c.esperado)
            << c.nome;
    }
}

TEST_F(CancelamentoIndividual, FirstGenerationCancelsChildrenRecordsTheLastAndOnlyItsCompanysForm)
{
    EXPECT_EQ(Mensagem([&] { vendas.CancelarPassagemIndividual("00989", "VIAGEM", "1", "9890501", Sessao(), "desistiu"); }),
              "(sem erro)");
    // Voucher 9890504 stays 'N' here, although the ticket was issued from it; the second
    // generation cancels it.
    EXPECT_EQ(Situacoes(9890501, 9890504), "9890501C,9890502C,9890503C,9890504N");
    // 9890502 is cancelled and gets its note, as the loop below shows, yet it has no record.
    EXPECT_EQ(Registros(), (V{"9890501|desistiu", "9890503|desistiu"}));
    const V nota{"Operação.....: Cancelamento de passagem\r\nData e hora..: DH" + kRodape};
    for (int id : {9890501, 9890502, 9890503}) EXPECT_EQ(Notas(id), nota) << id;
    // The form of company 00989 only; 00988's form with the same model, series and number stays.
    EXPECT_EQ(Formularios(), "9890501:1,9890502:0");
    // No channel status in this generation.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id = 9890501"), "1");
}

TEST_F(CancelamentoIndividual, SecondGenerationCancelsTheVoucherItCameFromAndTheChannelStatus)
{
    // The same ticket as in the first-generation test, so the differences in the results below
    // come from the method: the voucher, the note's wording and the channel status.
    vendas.CancelarPassagemIndividual_V2("00989", "VIAGEM", "1", "9890501", Sessao(), "troca", 7, rtl::Currency(3));
    EXPECT_EQ(Situacoes(9890501, 9890504), "9890501C,9890502C,9890503C,9890504C");
    EXPECT_EQ(Registros(), (V{"9890501|troca", "9890503|troca"}));
    EXPECT_EQ(Notas(9890501), V{"Operação.....: Cancelamento de passagem individual \r\nData e hora..: DH" + kRodape});
    // The voucher's note ends with the id of the ticket whose cancellation caused it, which lets
    // its history be traced back.
    EXPECT_EQ(Notas(9890504), V{"Operação.....: Cancelamento de passagem vínculo individual \r\nData e hora..: DH" +
                                kRodape + "Passagem Id  : 9890501\r\n"});
    // The status table works as a log: "canceled" is added after "confirmed", which stays.
    EXPECT_EQ(ColumnRaw("SELECT Status FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Tipo = 'VendaItemBPe'"
                        " AND VendaItem_Id = 9890501 ORDER BY Id"),
              (V{"confirmed", "canceled"}));
    EXPECT_EQ(Formularios(), "9890501:1,9890502:0");

    // Cancelled again: another history line, the record overwritten, no second "canceled" row.
    vendas.CancelarPassagemIndividual_V2("00989", "VIAGEM", "1", "9890501", Sessao(), "de novo", 7, rtl::Currency(3));
    EXPECT_EQ(Notas(9890501).size(), 2u);
    EXPECT_EQ(Registros(), (V{"9890501|de novo", "9890503|de novo"}));
    // Two rows are the seeded "confirmed" and the single "canceled" of the first call.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ZuPassagem.VendaItemStatus WHERE VendaItem_Id = 9890501"), "2");
}

TEST_F(CancelamentoIndividual, AFailureInsideLeavesNothingButTheFirstGenerationsRecordsComeAfterTheCommit)
{
    // The refusal hits 9890503, the last child, whose record comes after the main ticket's. By
    // then there is work to undo, so an unchanged state really shows a rollback.
    ExecRaw("CREATE TRIGGER Falha989 BEFORE INSERT ON PassagemCancelamento FOR EACH ROW"
            " BEGIN IF NEW.MSGPA50_Id = 9890503 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'registro recusado';"
            " END IF; END");
    const std::string antes = Estado();
    // 2 stands for the _V2 call and 3 for the ECF open-ticket call. The world isn't rebuilt
    // between them: each must restore the state `antes`, so the second starts from the same rows
    // as the first.
    for (int geracao : {2, 3}) {
        const std::string msg = Mensagem([&] {
            if (geracao == 2)
                vendas.CancelarPassagemIndividual_V2("00989", "VIAGEM", "1", "9890501", Sessao(), "x", 0, {});
            else
                vendas.CancelarPassagemECFEmAberto("00989", "VIAGEM", "1", "9890501", Sessao(), "x");
        });
        EXPECT_NE(msg.find("Erro ao cancelar passagem"), std::string::npos) << geracao;
        EXPECT_NE(msg.find("registro recusado"), std::string::npos) << geracao;
        EXPECT_EQ(Estado(), antes) << geracao;
    }
    // The first generation commits first: the records' failure reaches the caller without the prefix.
    const std::string msg =
        Mensagem([&] { vendas.CancelarPassagemIndividual("00989", "VIAGEM", "1", "9890501", Sessao(), "x"); });
    EXPECT_EQ(msg.find("Erro ao cancelar passagem"), std::string::npos) << msg;
    EXPECT_NE(msg.find("registro recusado"), std::string::npos) << msg;
    // The cancellations were already committed, so they survive the failed record.
    EXPECT_EQ(Situacoes(9890501, 9890503), "9890501C,9890502C,9890503C");
    // The main ticket's record was written before the child's was refused, and it stays too: the
    // records are not undone together.
    EXPECT_EQ(Registros(), V{"9890501|x"});
}

// Item number 9890521 exists in both item tables, so a status written by number without the right
// type would land on another ticket's sale.
TEST_F(CancelamentoIndividual, ECFCancellationMarksTheECFItemOnlineNotABPeItemWithItsNumber)
{
    EXPECT_TRUE(vendas.CancelamentoECFTaluro(1, 9890521, rtl::Currency(5), Sessao()));
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
                        " WHERE Id IN (9890502, 9890521)"),
              "9890502C,9890521C");
    // Ordered by id, the new row comes last and has the ECF type; the BPe item still has just its
    // "confirmed" row.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(VendaItem_Tipo, ':', Status) FROM ZuPassagem.VendaItemStatus"
                        " WHERE VendaItem_Id = 9890521 ORDER BY Id"),
              (V{"VendaItemECF:confirmed", "VendaItemBPe:confirmed", "VendaItemECF:canceled"}));
    EXPECT_EQ(Notas(9890521),
              V{"Operação.....: Cancelamento de ECF ( Vínculo )\r\nData e hora..: DH ( Servidor ) \r\n"
                "Seccionamento: 9895 - Agência Individual\r\nSec. Origem..: 9896 - Agência Emissora\r\n"
                "Usuário......: S989 - Dora\r\n"});
    // Unlike the individual cancellations, this one writes a history note but no cancellation
    // record.
    EXPECT_TRUE(Registros().empty());
    // No ticket 9890599 exists in the world, so the lookup fails and the error carries this
    // method's own prefix.
    EXPECT_EQ(Mensagem([&] { vendas.CancelamentoECFTaluro(1, 9890599, {}, Sessao()); }),
              "Erro ao cancelar ECF fiscal: Passagem não encontrada no sistema.");
}

TEST_F(CancelamentoIndividual, AReservationWithAnIssuedETicketStays)
{
    // The refusal is a plain false, not an exception. Ticket 9890512, which has no sale item, goes
    // through the same method successfully in the table above.
    EXPECT_FALSE(vendas.CancelarPassagemReservaBPe("00989", "BPE", "1", "9890511"));
    EXPECT_EQ(Situacoes(9890511, 9890511), "9890511N");
}

TEST_F(CancelamentoIndividual, ReservationCancelledWithTheCallersNote)
{
    // The caller supplies the note's operation and text; the test then looks for that text in the
    // stored note.
    auto h = std::make_shared<THistoricoPassagem>();
    h->Passagem_Id = 9890512;
    h->Operacao = "Cancelamento de reserva";
    h->Texto = "pelo voucher";
    vendas.CancelarReserva(9890512, h);
    EXPECT_EQ(Situacoes(9890512, 9890512), "9890512C");
    // ASSERT rather than EXPECT: with no note, the index [0] below would read past an empty
    // vector.
    ASSERT_EQ(Notas(9890512).size(), 1u);
    EXPECT_NE(Notas(9890512)[0].find("pelo voucher"), std::string::npos);
}

TEST_F(CancelamentoIndividual, OnlyAnInsuranceVoucherOfAnOpenSaleIsRemoved)
{
    const std::string prefixo = "Problemas ao cancelar seguro viagem: ";
    const std::string antes = Estado();
    // Here the identity is passed exactly as stored, with model, series and number already padded,
    // unlike the short forms used in the other tests.
    EXPECT_EQ(Mensagem([&] { vendas.CancelarSeguroViagemPDV("00989", PadL("VOUCHER", 10, U' '), "    1", "0009890599"); }),
              prefixo + "Passagem não encontrada");
    // 9890533 exists but is of type "01", not "27", so it gets past the lookup and is refused for
    // its type.
    EXPECT_EQ(Mensagem([&] { vendas.CancelarSeguroViagemPDV("00989", PadL("VIAGEM", 10, U' '), "    1", "0009890533"); }),
              prefixo + "A passagem informada não é um seguro viagem.");
    EXPECT_EQ(Mensagem([&] { vendas.CancelarSeguroViagemPDV("00989", PadL("VOUCHER", 10, U' '), "    1", "0009890532"); }),
              prefixo + "Não é possível cancelar uma venda já confirmada!");
    // One comparison covers all three refusals.
    EXPECT_EQ(Estado(), antes);

    EXPECT_TRUE(vendas.CancelarSeguroViagemPDV("00989", PadL("VOUCHER", 10, U' '), "    1", "0009890531"));
    // The voucher is deleted, not marked 'C'. Each of the five tables held one row for it
    // beforehand, including the link from ticket 9890501, so five zeros mean that nothing of it is
    // left in them.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS(',',"
                        " (SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9890531),"
                        " (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9890531),"
                        " (SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = 9890531),"
                        " (SELECT COUNT(*) FROM SeguroViagemPassagem WHERE Passagem_Id = 9890531),"
                        " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 9890531))"),
              "0,0,0,0,0");
}
