// The SCD vouchers on a test session: the three packets and who appears in them, the reprint on an
// authorisation, the write-off with its refusals, its agency date and its cash-back reversal, and
// the races of two payouts and of two reprints at once.
#include "tests/db/devolucaoscd/ScdDados.h"

#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

// Joins the returned flag and the out message, so that one comparison checks both and a right
// refusal with the wrong text still fails. The defaulted equality is also what std::count needs in
// the race tests.
struct Resposta {
    bool ok = false;
    std::string msg;
    bool operator==(const Resposta&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when it prints a failed comparison, so it
// must stay in the same namespace as Resposta.
std::ostream& operator<<(std::ostream& os, const Resposta& r) { return os << (r.ok ? "true" : "false") << " " << r.msg; }

// These texts are compared whole, so a change of wording in the server must be repeated here. The
// unforeseen errors, whose tail varies, are checked by their prefix instead.
const std::string kBaixado = "Este documento SCD já foi baixado.";
const std::string kImpresso = "Este documento SCD já foi impresso.";
const std::string kNaoDisponivel = "Documento SCD não encontrado ou não disponível para baixa.";
const std::string kValorAcima = "O valor da baixa é maior que o valor do documento SCD.";
const Resposta kBaixaOk{true, "SCD baixado com sucesso."};
const Resposta kReimpressoOk{true, "SCD reimpresso com sucesso."};

// One column of every row of a packet, as text.
V Coluna(const rtl::Variant& pacote, const char* campo)
{
    // The packet is unpacked into a dataset of its own, so reading it moves no cursor that the
    // caller holds. A packet without rows gives an empty vector, which the tests write as V{}.
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V out;
    for (cds.First(); !cds.Eof(); cds.Next()) out.push_back(cds.FieldByName(campo).AsString());
    return out;
}

// Every write the write-off and the reprint may make for the fixture, as one text.
std::string Rastro()
{
    // Comparing this text before and after a call shows whether anything was written. Straight
    // after kMundo it reads 0|0|1|0|0: no write-off, no history, one wallet item, none reversed,
    // no authorisation used. A cash-back reversal moves the third and fourth numbers.
    return ScalarRaw(
        "SELECT CONCAT_WS('|',"
        " (SELECT COUNT(*) FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id BETWEEN 9670001 AND 9670099),"
        " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00967'),"
        " (SELECT COUNT(*) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9670001),"
        " (SELECT SUM(Estornado) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9670001),"
        " (SELECT COUNT(*) FROM SCDAutorizacao WHERE Passagem_Id BETWEEN 9670001 AND 9670099 AND Usuario_Id_Impressao IS NOT NULL))");
}

// GoogleTest builds a new fixture object for each test, so every test starts from a fresh kMundo
// and may delete or update rows freely. The session member is declared before the module, so it is
// constructed first and destroyed last.
class ScdDb : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(devscd::kMundo); }
    void TearDown() override
    {
        // Runs even when the test has failed. A trigger left behind would refuse the history rows
        // of company 00967 in later tests; IF EXISTS is needed because just one test creates it.
        ExecRaw("DROP TRIGGER IF EXISTS ScdTesteFalha", "MyOrb");
        ExecRaw(devscd::kLimpar);
    }

    // Static and given the module as an argument, so that the race tests can call it on a module
    // of each thread. The default session stays at agency 9674 whatever agencia is passed, which
    // lets a test set the two apart.
    static Resposta Baixar(TSMDevolucao& d, int item, int agencia, int passagem, double valor,
                           const std::shared_ptr<TSessao>& sessao = devscd::Sessao())
    {
        rpc::Out<std::string> msg;
        const bool ok = d.ConfirmarBaixaSCD(item, agencia, passagem, rtl::Currency(valor), sessao, msg);
        return {ok, msg.Value};
    }
    static Resposta Reimprimir(TSMDevolucao& d, int passagem)
    {
        rpc::Out<std::string> msg;
        const bool ok = d.ConfirmarAutorizacaoImpressaoSCD(passagem, devscd::Sessao(), msg);
        return {ok, msg.Value};
    }

    korvane::test::SessaoDeTeste sessao;
    TSMDevolucao devolucao;
};

} // namespace

TEST_F(ScdDb, TheItemPacketListsTheSCDItemsOfARefundOrOfATicketFieldByField)
{
    const rtl::Variant pacote = devolucao.ConsultarDevolucaoItemSCD(9670001, 0);
    data::TClientDataSet cds;
    cds.SetData(pacote.AsBytes());
    V campos;
    for (int i = 0; i < cds.FieldCount(); ++i) campos.push_back(cds.Fields(i).FieldName());
    // The comparison goes by position, so it fixes the order of the columns as well as their
    // names.
    EXPECT_EQ(campos, (V{"Devolucao_Id", "DevolucaoNumero", "DataOperacao", "DataLiberarPagamento", "Passagem_Id",
                         "Identificador", "Codigo", "Modelo", "Serie", "Bilhete", "PassageiroNome", "PassageiroDocumento",
                         "EmbarqueCodigo", "EmbarqueNome", "DesembarqueCodigo", "DesembarqueNome", "DataViagem",
                         "HoraViagem", "Poltrona", "Valor", "AgenciaSCDCodigo", "AgenciaSCDNome", "AgenciaEmitenteCodigo",
                         "AgenciaEmitenteNome", "Agenciadora_Id", "AgenciadoraNome", "Emitente_Id", "EmitenteRazaoSocial",
                         "EmitenteCNPJ", "EmitenteIE", "EmitenteLogradouro", "EmitenteNumero", "EmitenteBairro",
                         "EmitenteMunicipio", "EmitenteUF", "BilheteiroNome", "Automatica"}));
    // The item with no cash amount is not an SCD item.
    ASSERT_EQ(cds.RecordCount(), 2);
    V linha;
    for (int i = 0; i < cds.FieldCount(); ++i) linha.push_back(cds.Fields(i).AsString());
    // Modelo and Serie are stored with leading blanks and must arrive trimmed. The address must be
    // the residential one in Vila SCD, not the commercial 'Rua Errada' in Leste.
    EXPECT_EQ(linha, (V{"9670001", "96701", "10/11/2026", "10/12/2026", "9670001", "SCD967A", "00967", "BPE", "1",
                        "0009670001", "PASSAGEIRO 1", "RG-1", "9672", "SCD Norte", "9673", "SCD Sul", "20/11/2026",
                        "08:15:00", "01", "40", "9671", "SCD Centro", "9671", "SCD Centro", "9670009",
                        "Viação SCD Ltda", "9670009", "Viação SCD Ltda", "12.345.678/0001-90", "123456",
                        "Avenida das Vans", "150", "Centro", "Vila SCD", "Y1", "Bruno Bilheteiro", "0"}));
    EXPECT_EQ(Coluna(pacote, "Identificador"), (V{"SCD967A", "SCD967B"}));

    // By ticket the refund id is not looked at; the automatic refund is told by its remark.
    EXPECT_EQ(Coluna(devolucao.ConsultarDevolucaoItemSCD(0, 9670003), "Identificador"), (V{"SCD967B"}));
    // Ticket 9670008 belongs to refund 9670006, not to the 9670001 passed with it, yet it is
    // found. That refund is stored with Automatica 0, so the 1 cannot come from the column.
    EXPECT_EQ(Coluna(devolucao.ConsultarDevolucaoItemSCD(9670001, 9670008), "Automatica"), (V{"1"}));

    // Without the company's address the item stays, its address empty; without its legal-person row
    // (or another joined row) it goes.
    ExecRaw("DELETE FROM PessoaEndereco WHERE Pessoa_Id = 9670009 AND Tipo = 'Residencial'");
    EXPECT_EQ(Coluna(devolucao.ConsultarDevolucaoItemSCD(0, 9670001), "EmitenteMunicipio"), (V{""}));
    EXPECT_EQ(Coluna(devolucao.ImpressaoReciboSCD(9670001), "EmitenteLogradouro"), (V{""}));
    // No stop has code 9999, so ticket 9670003 loses its boarding join and drops out while 9670001
    // of the same refund stays. The changes in this test pile up: the address is already gone by
    // now.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET CodEmb = '9999' WHERE Id = 9670003");
    EXPECT_EQ(Coluna(devolucao.ConsultarDevolucaoItemSCD(9670001, 0), "Passagem_Id"), (V{"9670001"}));
    ExecRaw("DELETE FROM PessoaJuridica WHERE Pessoa_Id = 9670009");
    EXPECT_EQ(Coluna(devolucao.ConsultarDevolucaoItemSCD(9670001, 0), "Passagem_Id"), V{});
    EXPECT_EQ(Coluna(devolucao.ImpressaoReciboSCD(9670001), "Valor"), V{});
}

TEST_F(ScdDb, OnlySCDItemsAppearInTheThreePackets)
{
    // "scd" in another case is not "SCD".
    ExecRaw("UPDATE DevolucaoPassagem SET Situacao = 'scd' WHERE Id = 9670006");
    // One row names the same voucher by refund, ticket, item and identifier, since each query is
    // asked by a different key and all of them must agree on whether it appears.
    struct Caso {
        const char* nome;
        int devolucao, passagem, item;
        const char* identificador;
        bool aparece;
    };
    const Caso casos[] = {
        {"SCD item", 9670001, 9670001, 9670001, "SCD967A", true},
        {"cash amount 0", 9670001, 9670002, 9670002, "", false},
        {"to the digital wallet", 9670002, 9670004, 9670004, "SCD967C", false},
        {"not confirmed", 9670003, 9670005, 9670005, "SCD967D", false},
        {"another situation", 9670004, 9670006, 9670006, "SCD967E", false},
        {"situation in another case", 9670006, 9670008, 9670008, "SCD967G", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string id = std::to_string(c.passagem);
        const V um = c.aparece ? V{id} : V{};
        const V daDevolucao = Coluna(devolucao.ConsultarDevolucaoItemSCD(c.devolucao, 0), "Passagem_Id");
        // Counted rather than compared whole, because refund 9670001 lists two vouchers: the "cash
        // amount 0" case must not find 9670002 there, though 9670001 and 9670003 are rightly
        // present.
        EXPECT_EQ(std::count(daDevolucao.begin(), daDevolucao.end(), id), c.aparece ? 1 : 0);
        EXPECT_EQ(Coluna(devolucao.ConsultarDevolucaoItemSCD(0, c.passagem), "Passagem_Id"), um);
        EXPECT_EQ(Coluna(devolucao.VerificarSCD(c.identificador), "Passagem_Id"), um);
        // The ticket number is the id padded to ten digits, so 9670001 becomes "0009670001".
        EXPECT_EQ(Coluna(devolucao.ImpressaoReciboSCD(c.item), "Bilhete"), c.aparece ? V{"000" + id} : V{});
    }
}

TEST_F(ScdDb, VerificarSCDBindsTheIdentifierAndTellsAWrittenOffVoucher)
{
    // Quotes and SQL words in the identifier must be matched as plain characters. If they became
    // part of the statement, the OR conditions would return rows and the lone quote would break
    // the syntax.
    for (const char* hostil : {"SCD967A' OR '1'='1", "' OR 1=1 -- ", "SCD967A'", ""}) {
        SCOPED_TRACE(hostil);
        EXPECT_EQ(Coluna(devolucao.VerificarSCD(hostil), "Identificador"), V{});
    }
    const rtl::Variant antes = devolucao.VerificarSCD("SCD967A");
    EXPECT_EQ(Coluna(antes, "DevolucaoPassagemItem_Id"), (V{"9670001"}));
    EXPECT_EQ(Coluna(antes, "Embarque"), (V{"9672 - SCD Norte"}));
    EXPECT_EQ(Coluna(antes, "AgenteEmitenteSCD"), (V{"9671 - SCD Centro"}));
    EXPECT_EQ(Coluna(antes, "SCDBaixado"), (V{"0"}));
    // An assertion that stops the test, because the flag read next means nothing unless this
    // payout went through.
    ASSERT_EQ(Baixar(devolucao, 9670001, 9670004, 9670001, 40), kBaixaOk);
    // A paid voucher is still returned, with the flag set, so the caller can tell it from an
    // unknown identifier.
    EXPECT_EQ(Coluna(devolucao.VerificarSCD("SCD967A"), "SCDBaixado"), (V{"1"}));
}

TEST_F(ScdDb, TheWriteOffRecordsThePayoutOnceAndRefusesWhatItMustNot)
{
    struct Caso {
        const char* nome;
        int item;
        double valor;
        std::string msg;
    };
    // Agency and ticket are the same in every case; only the item and the amount vary. The last
    // case fixes the limit to the cent: 15.01 against a voucher of 15.00.
    const Caso recusas[] = {
        {"cash amount 0", 9670002, 0, kNaoDisponivel},
        {"to the digital wallet", 9670004, 30, kNaoDisponivel},
        {"refund not confirmed", 9670005, 30, kNaoDisponivel},
        {"another situation", 9670006, 30, kNaoDisponivel},
        {"refund reversed", 9670007, 30, kNaoDisponivel},
        {"no such item", 9670099, 30, kNaoDisponivel},
        {"a cent above the voucher", 9670008, 15.01, kValorAcima},
    };
    const std::string vazio = Rastro();
    for (const Caso& c : recusas) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Baixar(devolucao, c.item, 9670004, 9670001, c.valor), (Resposta{false, c.msg}));
        // Checked after every refusal, so a case that wrote something before refusing is caught
        // under its own name.
        EXPECT_EQ(Rastro(), vazio);
    }
    rpc::Out<std::string> msg;
    // With a null session the call must answer false with a message, not let an exception out.
    // Only the prefix is checked, as the rest depends on the error raised.
    EXPECT_FALSE(devolucao.ConfirmarBaixaSCD(9670001, 9670004, 9670001, rtl::Currency(40), nullptr, msg));
    EXPECT_EQ(msg.Value.rfind("Erro ao baixar SCD: ", 0), 0u) << msg.Value;
    EXPECT_EQ(Rastro(), vazio);

    // The payout of the whole amount, at the agency's local date (UTC+14 here, UTC-12 below).
    EXPECT_EQ(Baixar(devolucao, 9670001, 9670004, 9670001, 40), kBaixaOk);
    // The date is compared inside SQL because it depends on the clock: at 11:00 UTC on the 5th it
    // is already the 6th at UTC+14, and still the 4th at UTC-12.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Seccionamento_Id, Usuario_Id, Valor,"
                        " DataBaixa = DATE(UTC_TIMESTAMP() + INTERVAL 14 HOUR)) FROM DevolucaoPassagemBaixaScd"
                        " WHERE DevolucaoPassagemItem_Id = 9670001"),
              "9670004|9670001|40.0000|1");
    const std::string historico =
        ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '00967' AND CBILHET = '0009670001'");
    // The text is checked in two pieces, around the date and time, which change on each run.
    EXPECT_EQ(historico.rfind("Operação.....: SCD Baixado\r\nSeccionamento: 9674 - SCD Leste\r\nData e hora..: ", 0), 0u)
        << historico;
    EXPECT_NE(historico.find(" ( Servidor ) \r\nUsuário......: S967 - Bruno\r\n"), std::string::npos) << historico;

    // A second payout of the same item: refused, nothing written.
    const std::string depois = Rastro();
    // The second attempt names another agency, so the refusal hangs on the item alone and not on
    // the pair of item and agency.
    EXPECT_EQ(Baixar(devolucao, 9670001, 9670005, 9670001, 40), (Resposta{false, kBaixado}));
    EXPECT_EQ(Rastro(), depois);

    // Less than the voucher is the point of sale's choice; the release date is not checked here.
    ExecRaw("UPDATE DevolucaoPassagem SET DataLiberarPagamento = CURDATE() + INTERVAL 1 MONTH WHERE Id = 9670006");
    // The session is still at 9674 while the payout names 9675, and the date expected below is
    // that of UTC-12: the agency argument decides it, not the session.
    EXPECT_EQ(Baixar(devolucao, 9670008, 9670005, 9670008, 10), kBaixaOk);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Valor, DataBaixa = DATE(UTC_TIMESTAMP() - INTERVAL 12 HOUR))"
                        " FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id = 9670008"),
              "10.0000|1");
}

TEST_F(ScdDb, TheWriteOffOfAnItemWithCashbackGivesTheCashbackBackInTheSameCall)
{
    EXPECT_EQ(Baixar(devolucao, 9670003, 9670004, 9670003, 25), kBaixaOk);
    // The spent wallet item is not reopened: it is marked reversed, and a new unused item of the
    // same 12.00 appears beside it. Ordering by Id puts the fixture's row first, so the new row
    // must have the higher id.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Valor, Utilizado, Estornado, IFNULL(Observacao, ''))"
                        " FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9670001 ORDER BY Id"),
              (V{"12.0000|Pagamento|1|Cashback da venda", "12.0000|Não|0|Cashback restituído"}));
    // The cash-back row of kMundo sets neither of these columns, so a match can only be a link
    // made by the write-off, from refund 9670001 to the wallet item it gave back.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', DevolucaoPassagem_Id, CarteiraDigitalItem_Id_Restituido)"
                        " FROM CarteiraDigitalItemCashback WHERE DevolucaoPassagem_Id IS NOT NULL"
                        " AND CarteiraDigitalItem_Id_Restituido = 9670001"),
              "9670001|9670001");
    // The item without cash-back of the same refund reverses nothing more.
    EXPECT_EQ(Baixar(devolucao, 9670001, 9670004, 9670001, 40), kBaixaOk);
    // Still the original and its replacement: a reversal keyed on the refund instead of the item
    // would have added a third.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9670001"), "2");
}

TEST_F(ScdDb, AFailureAfterTheWriteOffRowLeavesNothing)
{
    // Makes the history insert fail inside the call. Item 9670003 is used because its cash-back
    // would also change the wallet numbers of Rastro, so a leftover of either kind would show.
    ExecRaw("CREATE TRIGGER ScdTesteFalha BEFORE INSERT ON MSATA63 FOR EACH ROW"
            " BEGIN IF NEW.CCODIGO = '00967' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'histórico recusado'; END IF; END",
            "MyOrb");
    const std::string antes = Rastro();
    const Resposta r = Baixar(devolucao, 9670003, 9670004, 9670003, 25);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.msg.rfind("Erro ao baixar SCD: ", 0), 0u) << r.msg;
    EXPECT_NE(r.msg.find("histórico recusado"), std::string::npos) << r.msg;
    EXPECT_EQ(Rastro(), antes);

    // The trigger is still in place, so the reprint fails on its history row as well.
    rpc::Out<std::string> msg;
    ExecRaw("INSERT INTO SCDAutorizacao (Passagem_Id) VALUES (9670003)");
    EXPECT_FALSE(devolucao.ConfirmarAutorizacaoImpressaoSCD(9670003, devscd::Sessao(), msg));
    EXPECT_EQ(msg.Value.rfind("Erro ao reimprimir SCD: ", 0), 0u) << msg.Value;
    // The authorisation must still be open, or a failed reprint would have used it up.
    EXPECT_TRUE(devolucao.VerificarAutorizacaoImpressaoSCD(9670003));
}

TEST_F(ScdDb, AReprintUsesOneOpenAuthorisation)
{
    // kMundo inserts no authorisation, so the first reprint has nothing to use.
    EXPECT_FALSE(devolucao.VerificarAutorizacaoImpressaoSCD(9670001));
    EXPECT_EQ(Reimprimir(devolucao, 9670001), (Resposta{false, kImpresso}));

    ExecRaw("INSERT INTO SCDAutorizacao (Id, Passagem_Id) VALUES (9670001, 9670001), (9670002, 9670001);"
            " INSERT INTO SCDAutorizacao (Id, Passagem_Id, Usuario_Id_Impressao, DataHoraImpressao)"
            "  VALUES (9670003, 9670002, 7, NOW())");
    EXPECT_FALSE(devolucao.VerificarAutorizacaoImpressaoSCD(9670002)); // used already
    EXPECT_TRUE(devolucao.VerificarAutorizacaoImpressaoSCD(9670001));
    EXPECT_EQ(Reimprimir(devolucao, 9670001), kReimpressoOk);
    // Of two open authorisations the lower id is used and the other stays untouched. A dash stands
    // for null, and the 1 says the print time lies within a minute of now.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Id, IFNULL(Usuario_Id_Impressao, '-'),"
                        " IFNULL(ABS(TIMESTAMPDIFF(SECOND, DataHoraImpressao, NOW())) < 60, '-'))"
                        " FROM SCDAutorizacao WHERE Passagem_Id = 9670001 ORDER BY Id"),
              (V{"9670001|9670001|1", "9670002|-|-"}));
    EXPECT_TRUE(devolucao.VerificarAutorizacaoImpressaoSCD(9670001));
    const std::string historico =
        ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '00967' AND CBILHET = '0009670001'");
    EXPECT_EQ(historico.rfind("Operação.....: SCD Reimpressão\r\nSeccionamento: 9674 - SCD Leste\r\n", 0), 0u) << historico;

    // Uses up the second authorisation, so the next attempt is refused. The final count of 2 is
    // one history row per successful reprint and none for the refusals.
    EXPECT_EQ(Reimprimir(devolucao, 9670001), kReimpressoOk);
    EXPECT_FALSE(devolucao.VerificarAutorizacaoImpressaoSCD(9670001));
    EXPECT_EQ(Reimprimir(devolucao, 9670001), (Resposta{false, kImpresso}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00967'"), "2");
}

TEST_F(ScdDb, TwoPayoutsOfOneItemAtOnceRecordOneWriteOffAndOneReversal)
{
    // Two calls may happen not to overlap, so the race is run five times, each on a freshly seeded
    // world.
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        ExecRaw(devscd::kMundo);
        std::vector<Resposta> respostas(2);
        // The vector has its size before the threads start and each writes only its own element,
        // so no lock is needed. The calls name different agencies, 9670004 and 9670005, for the
        // same item.
        korvane::test::AoMesmoTempo<TSMDevolucao>(2, "devscd", [&](TSMDevolucao& d, int i) {
            respostas[static_cast<std::size_t>(i)] = Baixar(d, 9670003, 9670004 + i, 9670003, 25);
        });
        // Either call may win, so the answers are counted, not matched by index. The loser must
        // get the ordinary refusal, not a database error.
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), kBaixaOk), 1) << respostas[0] << " / " << respostas[1];
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), Resposta{false, kBaixado}), 1)
            << respostas[0] << " / " << respostas[1];
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id = 9670003"), "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem WHERE CarteiraDigital_Id = 9670001"
                            " AND Observacao = 'Cashback restituído'"),
                  "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00967'"), "1");
    }
}

TEST_F(ScdDb, TwoReprintsOnOneOpenAuthorisationReprintOnce)
{
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        // kMundo has no final semicolon, hence the one that opens the appended insert. With a
        // single authorisation, two successes would mean it was used twice.
        ExecRaw(devscd::kMundo + "; INSERT INTO SCDAutorizacao (Passagem_Id) VALUES (9670001)");
        std::vector<Resposta> respostas(2);
        korvane::test::AoMesmoTempo<TSMDevolucao>(2, "devscd", [&](TSMDevolucao& d, int i) {
            respostas[static_cast<std::size_t>(i)] = Reimprimir(d, 9670001);
        });
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), kReimpressoOk), 1) << respostas[0] << " / " << respostas[1];
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), Resposta{false, kImpresso}), 1)
            << respostas[0] << " / " << respostas[1];
        // The history is counted too, since both calls could write a row even if only one reported
        // success.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00967'"), "1");
    }
}
