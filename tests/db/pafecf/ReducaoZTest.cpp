// Recording a Reducao Z: the counters as stored, the BlocoX row of each generation, a repeat and a
// concurrent repeat writing nothing, a failed queue row taking the Reducao Z back with it, and the
// P2 mark.
#include "tests/db/pafecf/PAFECFTeste.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/FalhaDeTeste.h"

#include "host/uSMContainer.h"

#include <algorithm>

namespace {

using namespace pafecfteste;

// Adds nothing to ComFixture but a suite name of its own. Every test starts with the clean-up and
// inserts of Preparar, so printer 9780041 has no Reducao Z and no BlocoX row until the test
// records one.
class ReducaoZ : public ComFixture {};

// Both arguments go into the SQL as they are, and the count comes back as text, which is why
// callers compare it with "0" or "1".
std::string Contar(const std::string& tabela, const std::string& impressora)
{
    return Sql("SELECT COUNT(*) FROM " + tabela + " WHERE ECFItem_Id = " + impressora);
}

TEST_F(ReducaoZ, RecordsTheCountersAndQueuesTheFile)
{
    rpc::Out<std::string> msg;
    ASSERT_TRUE(modulo.InserirReducaoZ_New(Dados(), msg));
    EXPECT_EQ(*msg, TSMPAFECF::kMsgAguardandoEnvio);
    // The gross sales and the partial totalizer are cut to whole numbers, not rounded: 1234.99 is
    // stored as 1234, and 5000000000.75 as 5000000000, which is beyond 32 bits. ValorAcumulado
    // keeps its fraction. DataMovimento takes its time from HoraEmissao, giving 2026-12-10
    // 00:05:30.
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', DataEmissao, HoraEmissao, CRZ, COO, CRO, DataMovimento, VendaBrutaDiaria,"
                  " TotalizadorParcial, ParametrosECF_ISSQN, ValorAcumulado, RegistroP2) FROM ECFItemReducaoZ"
                  " WHERE ECFItem_Id = 9780041"),
              "2026-12-11|00:05:30|0042|001234|002|2026-12-10 00:05:30|1234|5000000000|3|98765.5|1");
    // The first column is 1 only when the queue row points at this very Reducao Z. CONCAT_WS skips
    // NULLs, so ReciboFisco is turned into a word to keep it visible.
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', BlocoX.ECFItemReducaoZ_Id = ECFItemReducaoZ.Id, VersaoER, CertificadoCaminho,"
                  " CONCAT('[', CertificadoSenha, ']'), CertificadoNumeroSerie, Estabelecimento_IE, Estabelecimento_CNPJ,"
                  " Estabelecimento_Nome, PAFECF_Versao, PAFECF_NumeroCredenciamento, PAFECF_NomeComercial,"
                  " PAFECF_NomeEmpresaDesenvolvedor, PAFECF_CNPJDesenvolvedor, BlocoX.DataEmissao, Enviado,"
                  " IFNULL(ReciboFisco, 'NULL')) FROM ZGV.BlocoX JOIN ECFItemReducaoZ"
                  " ON ECFItemReducaoZ.ECFItem_Id = BlocoX.ECFItem_Id WHERE BlocoX.ECFItem_Id = 9780041"),
              "1|02.05|C:\\tarnelo.pfx|[]|4F2A9C|0960012345|12345678000195|VIAÇÃO SÃO PAULO LTDA|3.0|CRED978|ZGV|"
              "VIAÇÃO SÃO PAULO LTDA|12345678000195|2026-12-11|0|NULL");

    // The same Reducao Z again: true, no message, nothing written.
    rpc::Out<std::string> repetida;
    // Seeded with text so that a repeat that left the output untouched would fail the comparison.
    repetida = std::string("x");
    ASSERT_TRUE(modulo.InserirReducaoZ_New(Dados(), repetida));
    EXPECT_EQ(*repetida, "");
    // The other entry point must recognise the repeat too, although the row was recorded through
    // InserirReducaoZ_New.
    EXPECT_TRUE(modulo.InserirReducaoZ(Dados()));
    EXPECT_EQ(Contar("ECFItemReducaoZ", "9780041"), "1");
    EXPECT_EQ(Contar("ZGV.BlocoX", "9780041"), "1");
}

TEST_F(ReducaoZ, OlderGenerationAndUnknownPrinter)
{
    // The older generation's versions and the head office's establishment; an unknown serial (or a
    // known serial at another point of sale) is recorded under printer 0.
    auto d = Dados("BX978000001", 7, "0100");
    // A negative value shows the direction of the cut: -15.99 becomes -15, towards zero, where
    // rounding down would give -16.
    d->SetVendaBrutaDiaria(-15.99);
    ASSERT_TRUE(modulo.InserirReducaoZ(d));
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', Z.VendaBrutaDiaria, B.VersaoER, B.PAFECF_Versao, B.Estabelecimento_IE,"
                  " B.Estabelecimento_CNPJ, B.PAFECF_CNPJDesenvolvedor) FROM ECFItemReducaoZ Z JOIN ZGV.BlocoX B"
                  " ON B.ECFItemReducaoZ_Id = Z.Id WHERE Z.ECFItem_Id = 0 AND Z.CRZ = '0100'"),
              "-15|02.06|3.1|0960099999|98765432000198|98765432000198");
}

TEST_F(ReducaoZ, AFailedQueueRowTakesTheReducaoZBack)
{
    FalhaDeTeste falha("ZGV.BlocoX", Operacao::Insert);
    falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
    rpc::Out<std::string> msg;
    // The queue's error must reach the caller with its own text, not be turned into a false
    // result.
    EXPECT_EQ(Mensagem([&] { modulo.InserirReducaoZ_New(Dados(), msg); }), falha.Texto());
    EXPECT_EQ(Contar("ECFItemReducaoZ", "9780041"), "0");
    // Disarmed, the same call records both rows.
    falha.Desarmar();
    ASSERT_TRUE(modulo.InserirReducaoZ_New(Dados(), msg));
    EXPECT_EQ(*msg, TSMPAFECF::kMsgAguardandoEnvio);
    EXPECT_EQ(Contar("ECFItemReducaoZ", "9780041"), "1");
    EXPECT_EQ(Contar("ZGV.BlocoX", "9780041"), "1");
}

TEST_F(ReducaoZ, EightSessionsRecordingOneReducaoZWriteOneRowEach)
{
    // Sized before the sessions start: each one writes only its own element, so no lock is needed.
    std::vector<std::string> mensagens(8);
    const auto respostas = AoMesmoTempo<TSMPAFECF>(8, "pafecf_gravacao", [&](TSMPAFECF& m, int i) {
        rpc::Out<std::string> msg;
        // A false answer is thrown so that it shows among the answers as something other than
        // "(sem erro)".
        if (!m.InserirReducaoZ_New(Dados(), msg)) throw std::runtime_error("false");
        mensagens[static_cast<std::size_t>(i)] = *msg;
    });
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 8);
    // One session records and the other seven are answered as repeats, 1 + 7 = 8; none may fail
    // for having lost the race.
    EXPECT_EQ(std::count(mensagens.begin(), mensagens.end(), TSMPAFECF::kMsgAguardandoEnvio), 1);
    EXPECT_EQ(std::count(mensagens.begin(), mensagens.end(), ""), 7);
    EXPECT_EQ(Contar("ECFItemReducaoZ", "9780041"), "1");
    EXPECT_EQ(Contar("ZGV.BlocoX", "9780041"), "1");
}

TEST_F(ReducaoZ, TheP2MarkFindsTheRowByTheClientsOwnGrossSales)
{
    rpc::Out<std::string> msg;
    ASSERT_TRUE(modulo.InserirReducaoZ_New(Dados(), msg));
    // Recording already sets the mark to 1, so it is cleared first; otherwise the last case would
    // prove nothing.
    ExecRaw("UPDATE ECFItemReducaoZ SET RegistroP2 = 0 WHERE ECFItem_Id = 9780041");
    struct Caso {
        const char* nome;
        const char* crz;
        double venda;
        const char* marcado;
    } casos[] = {
        {"another CRZ", "0041", 1234.99, "0"},
        {"other gross sales", "0042", 1235.0, "0"},
        {"the day's own values", "0042", 1234.99, "1"},
    };
    // The cases share one row, so the matching one must stay last: once set, the mark would break
    // the cases that expect "0". The sent 1234.99 has to match the stored 1234, while 1235.0 does
    // not.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto d = Dados("BX978000001", 9, c.crz); // found by the serial alone
        d->SetVendaBrutaDiaria(c.venda);
        // True is expected even when no row matches, so only the column read below tells whether
        // the mark was made.
        EXPECT_TRUE(modulo.AtualizarReducaoZ(d));
        EXPECT_EQ(Sql("SELECT RegistroP2 FROM ECFItemReducaoZ WHERE ECFItem_Id = 9780041"), c.marcado);
    }
}

} // namespace
