// TSMAlp against the database: the refund of an ALP (amounts returned through the card operator, the
// fee, the counterpart refusal, a second refund, many sessions at once), the later refund through the
// phone-sale routine, the refund after a cancelled card transaction, the contestation, the card
// transactions with their masked numbers and anti-fraud statuses, and the card receipts. Fixture ids
// 9990000-9990999; agency 9990001 "9991" has an active card-operator terminal (9990002; 9990001 is
// inactive).
#include "tests/db/alp/AlpFixture.h"
#include "common/uTipo/Comum.h"
#include "modules/vendas/VendasParaAlp.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace alptest;
using korvane::test::AoMesmoTempo;

const std::string kLimpar =
    LimparAlp(9990000, 9990999, {"9991"}) +
    " DELETE FROM ALPDevolucao WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM ALPContestada WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM ALPContraPartida WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM AlpTransacao WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM AlpTransacaoWeb WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM AlpAcertoTEF WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM AlpRecebimento WHERE ALP_Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM AcertoTEF WHERE Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 9990000 AND 9990999;"
    " DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '99901';";

// ALP (its plans) and what the test shows with it:
//   9990001 cash 10.00 + PIX 5.00, reservation ticket 9990001     9990002 credit 20.00 only
//   9990003 cash 1.00                                                9990004 cash 10.00, a counterpart
//   9990005 debit 7.50, no itinerary nor reservation                9990006 reserved tickets 9990006 "N", 9990007 "C"
//   9990007 reserved ticket 9990008 (cancelled card transaction)    9990008 card transactions
//   9990009 phone sale, settlement code 0 and receipt "REC-9"      9990010 card receipts
const std::string kMundo =
    korvane::test::Cenario().Agencia(9990001, "9991", "ALP Devolve").Sql() +
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9990001, 9990001, 0), (9990002, 9990001, 1);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Seccionamento_Id_AgenciaEmitente) VALUES"
    "  (9990001, 1, 'Agência', 1, 9990001), (9990002, 2, 'Agência', 1, 9990001), (9990003, 3, 'Agência', 1, 9990001),"
    "  (9990004, 4, 'Agência', 1, 9990001), (9990005, 5, 'Agência', 1, 9990001), (9990006, 6, 'Agência', 1, 9990001),"
    "  (9990007, 7, 'Televenda', 1, 9990001), (9990008, 8, 'Televenda', 1, 9990001),"
    "  (9990009, 9, 'Televenda', 1, 9990001), (9990010, 9990010, 'Televenda', 1, 9990001);"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (9990001, 10, 10), (9990002, 39, 5), (9990003, 14, 20),"
    "  (9990004, 10, 1), (9990005, 10, 10), (9990006, 15, 7.5);"
    " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (9990001, 9990001), (9990001, 9990002),"
    "  (9990002, 9990003), (9990003, 9990004), (9990004, 9990005), (9990005, 9990006);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade) VALUES (9990001, 9990001, 1), (9990006, 9990006, 2),"
    "  (9990007, 9990007, 1);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh) VALUES"
    "  (9990001, '99901', 'BPE', '1', '0009990001', 'N'), (9990006, '99901', 'BPE', '1', '0009990006', 'N'),"
    "  (9990007, '99901', 'BPE', '1', '0009990007', 'C'), (9990008, '99901', 'BPE', '1', '0009990008', 'N');"
    " INSERT INTO ALPPassagemReserva (MSGPA50_Id, ALPPassagem_Id) VALUES (9990001, 9990001), (9990006, 9990006),"
    "  (9990007, 9990006), (9990008, 9990007);"
    " INSERT INTO ALPContraPartida (ALP_Id) VALUES (9990004);"
    " INSERT INTO AcertoTEF (Id, Valor, Codigo, ALP_Id, Comprovante1Via, Comprovante2Via) VALUES"
    "  (9990001, 30, 0, 9990009, NULL, NULL), (9990010, 40, NULL, 9990010, 'CLIENTE TEF', 'LOJA TEF');"
    " INSERT INTO AlpAcertoTEF (ALP_Id, AcertoTEF_Id) VALUES (9990009, 9990001);"
    " INSERT INTO AlpRecebimento (ALP_Id, CodigoRecebimento) VALUES (9990009, 'REC-9');"
    " INSERT INTO AlpTransacaoWeb (ALP_Id, Cupom, CupomEstabelecimento) VALUES (9990010, 'CLIENTE WEB', 'LOJA WEB')";

std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 9990011;
    s->Usuario_Login = "devolve";
    s->Usuario_Nome = "Quem Devolve";
    s->Funcionario_Id = 9990012;
    s->Funcionario_CodigoSAT = "SAT99";
    s->Seccionamento_Id = 9990001;
    s->Seccionamento_Codigo = "9991";
    s->Seccionamento_Nome = "ALP Devolve";
    return s;
}

class AlpDevolucao : public AlpDbTeste {
protected:
    AlpDevolucao() : AlpDbTeste(kLimpar, kMundo) { InstalarVendasParaAlp(); }

    bool Devolver(TSMAlp& m, std::int32_t id, bool taxa)
    {
        const rtl::TDateTime d = rtl::EncodeDateTime(2026, 3, 5, 14, 7, 9, 0);
        return m.InserirAlpDevolucao(Sessao(), id, "1", "Desistiu", d, d, taxa);
    }
    static std::string Q(const std::string& sql, std::int32_t id) { return ScalarRaw(sql + std::to_string(id)); }
    // Count and values of the card operator's refund postings of the ALP.
    static std::string Postagens(std::int32_t id)
    {
        return Q("SELECT CONCAT(COUNT(*), '|', IFNULL(GROUP_CONCAT(CONCAT(SeccionamentoCartaoZuCard_Id, ':', Valor)), ''))"
                 " FROM VendaTransacaoCartao WHERE Tipo = 'Devolução' AND ALP_Id = ",
                 id);
    }
    static std::string Devolucoes(std::int32_t id) { return Q("SELECT COUNT(*) FROM ALPDevolucao WHERE ALP_Id = ", id); }
    static std::string Situacao(std::int32_t passagem) { return Q("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = ", passagem); }
};

// The amount through the card operator: cash + debit + PIX, less 2.00 with the fee, nothing at 0 or
// below; the plan sums are the ALP's own, also without reservations.
TEST_F(AlpDevolucao, RefundReturnsCashDebitAndPixLessTheFee)
{
    struct Caso {
        std::int32_t alp;
        bool taxa;
        std::string postagens;
    };
    const std::array<Caso, 4> casos = {{{9990001, true, "1|9990002:13.0000"},
                                        {9990002, true, "0|"},
                                        {9990003, true, "0|"},
                                        {9990005, false, "1|9990002:7.5000"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alp);
        EXPECT_TRUE(Devolver(alp, c.alp, c.taxa));
        EXPECT_EQ(Postagens(c.alp), c.postagens);
        EXPECT_EQ(Devolucoes(c.alp), "1");
    }
    EXPECT_EQ(Q("SELECT CONCAT_WS('|', Usuario_Id, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente, DataOperacao,"
                " DataRegistro, HoraRegistro, CobrarValorDespesa, Obs, Situacao) FROM ALPDevolucao WHERE ALP_Id = ",
                9990001),
              "9990011|9990012|9990001|2026-03-05|2026-03-05|14:07:09|1|Desistiu|1");
    EXPECT_EQ(Situacao(9990001), "C");
    // The posting names its refund.
    EXPECT_EQ(Q("SELECT COUNT(*) FROM VendaTransacaoCartao T JOIN ALPDevolucao D ON D.Id = T.DevolucaoPassagem_Id"
                " WHERE T.ALP_Id = ",
                9990001),
              "1");
}

// A second refund answers False and writes nothing; a counterpart refuses and leaves the tickets.
TEST_F(AlpDevolucao, SecondRefundIsFalseAndACounterpartRefuses)
{
    EXPECT_TRUE(Devolver(alp, 9990001, true));
    EXPECT_FALSE(Devolver(alp, 9990001, true));
    EXPECT_EQ(Devolucoes(9990001), "1");
    EXPECT_EQ(Postagens(9990001), "1|9990002:13.0000");

    EXPECT_EQ(Mensagem([&] { Devolver(alp, 9990004, true); }),
              "Erro ao devolver ALP: Não é possivel efetuar a devolução desta ALP.\rA contra paritda ja foi emitida.");
    EXPECT_EQ(Devolucoes(9990004), "0");
    EXPECT_EQ(Postagens(9990004), "0|");
    EXPECT_EQ(Mensagem([&] { Devolver(alp, 9990999, true); }), "Erro ao devolver ALP: ALP não encontrada.");
}

// Eight sessions refund one ALP at once: one True, one row, one posting.
TEST_F(AlpDevolucao, EightSessionsRefundOneAlpOnce)
{
    std::array<int, 8> resultados{};
    const auto respostas = AoMesmoTempo<TSMAlp>(8, "alpdev", [&](TSMAlp& m, int i) {
        resultados[static_cast<std::size_t>(i)] = Devolver(m, 9990001, true) ? 1 : 0;
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    EXPECT_EQ(std::count(resultados.begin(), resultados.end(), 1), 1);
    EXPECT_EQ(Devolucoes(9990001), "1");
    EXPECT_EQ(Postagens(9990001), "1|9990002:13.0000");
}

// The later refund: the check first, then the routine with the receipt code (a settlement code of 0
// falls back to the payment receipt's).
TEST_F(AlpDevolucao, LaterRefundGoesThroughTheRoutineByReceiptCode)
{
    const rtl::TDateTime d = rtl::EncodeDateTime(2026, 3, 6, 9, 30, 0, 0);
    EXPECT_EQ(Mensagem([&] { alp.DevolucaoPosterior(9990004, 9990011, 9990012, 9990001, "Tarde", d); }),
              "Não é possivel efetuar a devolução desta ALP.\rA contra paritda ja foi emitida.");
    EXPECT_EQ(Mensagem([&] { alp.DevolucaoPosterior(9990009, 9990011, 9990012, 9990001, "Tarde", d); }), "(sem erro)");
    EXPECT_EQ(Q("SELECT CONCAT_WS('|', Usuario_Id, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaEmitente, DataOperacao,"
                " DataRegistro, HoraRegistro, Obs) FROM ALPDevolucao WHERE ALP_Id = ",
                9990009),
              "9990011|9990012|9990001|2026-03-06|2026-03-06|09:30:00|Tarde");
    // Again: the ALP keeps its one refund.
    EXPECT_EQ(Mensagem([&] { alp.DevolucaoPosterior(9990009, 9990011, 9990012, 9990001, "Tarde", d); }), "(sem erro)");
    EXPECT_EQ(Devolucoes(9990009), "1");
    // A receipt code of two ALPs names neither; the routine refuses an unknown code, and a counterpart
    // written after the caller's check.
    ExecRaw("INSERT INTO AlpRecebimento (ALP_Id, CodigoRecebimento) VALUES (9990002, 'DUP'), (9990003, 'DUP'),"
            " (9990004, 'REC-4')");
    EXPECT_EQ(Mensagem([&] { alp.DevolucaoPosterior(9990002, 9990011, 9990012, 9990001, "Tarde", d); }),
              "Código de recebimento de mais de uma ALP.");
    const auto rotina = [](const std::string& codigo) {
        return Mensagem([&] {
            KorvaneServidor->ExecuteSQL("CALL Proc_AlpTelevenda_Devolucao(:Codigo, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL)",
                                        KorvaneServidor->ConexaoMysqlGravacao(), {{"Codigo", codigo}});
        });
    };
    EXPECT_EQ(rotina("REC-5"), "ALP do recebimento não encontrada.");
    EXPECT_EQ(rotina("REC-4"), "Não é possivel efetuar a devolução desta ALP.\rA contra paritda ja foi emitida.");
    EXPECT_EQ(Devolucoes(9990002), "0");
    EXPECT_EQ(Devolucoes(9990004), "0");
    // A ticket issued from the ALP still in force refuses first.
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, ALPPassagemItinerario_Id, MSGPA50_Id) VALUES (9990001, 9990001, 9990001)");
    EXPECT_EQ(Mensagem([&] { alp.ValidarAntesDevolucao(9990001); }),
              "Para efetuar a devolução é necessário que\rnão exista passagens vinculadas a esta ALP.");
}

// After a cancelled card transaction: the refund row, the reserved tickets "D" with their history
// note; a second one rolls back whole and raises with the prefix.
TEST_F(AlpDevolucao, CardCancellationRefundMarksTicketsAndReportsAFailure)
{
    EXPECT_EQ(Mensagem([&] { alp.DevolucaoALPPorCancelamentoTEF(9990007, 0, 9990011, 9990012, 9990001, "COMPROVANTE", "Estorno"); }),
              "(sem erro)");
    EXPECT_EQ(Q("SELECT CONCAT_WS('|', IFNULL(AcertoTEF_Id, 'NULL'), Obs, ComprovanteTEF, DataRegistro = CURRENT_DATE)"
                " FROM ALPDevolucao WHERE ALP_Id = ",
                9990007),
              "NULL|Estorno|COMPROVANTE|1");
    EXPECT_EQ(Situacao(9990008), "D");
    const std::string nota = ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cCodigo = '99901' AND cBilhet = '0009990008'");
    EXPECT_EQ(nota.rfind("Operação.....: Cancelamento de transação TEF ( ALP ) \r\nData e hora..: ", 0), 0u) << nota;
    EXPECT_NE(nota.find(" ( Servidor ) \r\n"), std::string::npos);

    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'N' WHERE Id = 9990008");
    const std::string erro =
        Mensagem([&] { alp.DevolucaoALPPorCancelamentoTEF(9990007, 0, 9990011, 9990012, 9990001, "OUTRO", "De novo"); });
    EXPECT_EQ(erro.rfind("Erro ao devolver ALP: ", 0), 0u) << erro;
    EXPECT_EQ(Devolucoes(9990007), "1");
    EXPECT_EQ(Situacao(9990008), "N");
}

// The contestation cancels the open reservations with their note, marks the ALP and writes its rows;
// an ALP whose reservations are all cancelled is still contested.
TEST_F(AlpDevolucao, ContestationCancelsOpenReservationsAndMarksTheAlp)
{
    EXPECT_TRUE(alp.ALPContestarCompra(true, 9990006, "Não reconhece", Sessao()));
    EXPECT_EQ(Situacao(9990006), "C");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '99901' AND cBilhet = '0009990006'"
                        " AND mOp LIKE 'Operação.....: Cancelamento de reserva (Contestação de ALP);%'"),
              "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cCodigo = '99901' AND cBilhet = '0009990007'"), "0");
    EXPECT_EQ(Q("SELECT Contestada FROM ALP WHERE Id = ", 9990006), "1");
    EXPECT_EQ(Q("SELECT CONCAT_WS('|', Usuario_Id, Motivo, DataHoraRegistro IS NOT NULL) FROM ALPContestada WHERE ALP_Id = ",
                9990006),
              "9990011|Não reconhece|1");
    EXPECT_EQ(Q("SELECT CONCAT_WS('|', Operacao, Atributo, Valor, Tipo, Usuario) FROM Historico.Historico"
                " WHERE Entidade = 'ALP' AND Chave = ",
                9990006),
              "Alteração|Contestada|SIM|1|9990011");

    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 9990001");
    EXPECT_TRUE(alp.ALPContestarCompra(false, 9990001, "Outra", Sessao()));
    EXPECT_EQ(Q("SELECT Contestada FROM ALP WHERE Id = ", 9990001), "1");
    EXPECT_EQ(Q("SELECT COUNT(*) FROM ALPContestada WHERE ALP_Id = ", 9990001), "1");

    EXPECT_EQ(Mensagem([&] { alp.ALPContestarCompra(true, 9990999, "x", Sessao()); }),
              "Erro ao contestar ALP ALP não encontrada.");
}

// Card numbers are stored masked; the anti-fraud check finds the accepted statuses, among them the
// form in which the payment module's analysis stores an approval.
TEST_F(AlpDevolucao, CardTransactionsAreMaskedAndAcceptedStatusesFound)
{
    EXPECT_FALSE(alp.ConsultarAnaliseAntiFraude(9990008));
    const std::int32_t id = alp.InserirAlpTransacao(9990008, "NVO", "Novo", "4111 1111 1111 1111");
    EXPECT_GT(id, 0);
    EXPECT_EQ(Q("SELECT CONCAT_WS('|', CartaoNumero, ClearSaleStatus, ClearSaleMensagem, DataRegistro = CURRENT_DATE)"
                " FROM AlpTransacao WHERE Id = ",
                id),
              "411111******1111|NVO|Novo|1");
    EXPECT_FALSE(alp.ConsultarAnaliseAntiFraude(9990008));

    struct Caso {
        const char* status;
        bool aceito;
    };
    for (const Caso& c : {Caso{"APA", true}, Caso{"PAV", true}, Caso{"ERR", true}, Caso{"APQ", true}, Caso{"APROVADO", true},
                          Caso{"aprovado", true}, Caso{"RPM", false}, Caso{"APR", false}}) {
        SCOPED_TRACE(c.status);
        alp.AtualizarStatusTransacao(9990008, id, c.status, "Analisada");
        EXPECT_EQ(alp.ConsultarAnaliseAntiFraude(9990008), c.aceito);
    }
    // Another ALP's transaction id is not touched.
    alp.AtualizarStatusTransacao(9990001, id, "APA", "Outra");
    EXPECT_EQ(Q("SELECT ClearSaleStatus FROM AlpTransacao WHERE Id = ", id), "APR");
}

// Receipts: card settlements first, then web payments; a missing first copy raises.
TEST_F(AlpDevolucao, ReceiptsReprintCardThenWebCopies)
{
    EXPECT_EQ(alp.ReimprimirComprovanteTEF(9990010, "Cliente"), "CLIENTE TEF\r\n\r\nCLIENTE WEB\r\n\r\n");
    EXPECT_EQ(alp.ReimprimirComprovanteTEF(9990010, "Estabelecimento"), "LOJA TEF\r\n\r\nLOJA WEB\r\n\r\n");
    EXPECT_EQ(alp.ReimprimirComprovanteTEF(9990010, "Outra"), "");
    EXPECT_EQ(Mensagem([&] { alp.ReimprimirComprovanteTEF(9990009, "Cliente"); }), "Comprovante TEF não encontrado.");
    EXPECT_EQ(Mensagem([&] { alp.VerificarRecebimentoTEF(9990010); }), "Problemas no retorno do sistema TEF.");
    EXPECT_EQ(Mensagem([&] { alp.VerificarRecebimentoTEF(9990009); }), "(sem erro)");

    data::TClientDataSet cds;
    cds.SetData(alp.CarregarPagamentoTEF(9990010).AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(Campos(cds), V({"Numero", "Id", "TipoALP", "AcertoTEF_Id", "NSU", "DataRegistro", "CodigoAutorizacao",
                               "NumeroCartao", "Descricao", "TipoCartao", "Valor", "AlpPassagemEmitida"}));
    EXPECT_EQ(cds.FieldByName("TipoCartao").AsString(), "Débito");
    EXPECT_EQ(cds.FieldByName("Valor").AsCurrency(), rtl::Currency(40));
    cds.SetData(alp.CarregarPagamentoTEF_Televenda(9990010).AsBytes());
    EXPECT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 9990010);
}

} // namespace
