// The outside BPe agent's queue against the database: one voucher row per ticket with the first body
// kept and its string values folded into valid JSON, one event row per key and event, the test and
// the deletion by ticket; and the same rows when many sessions queue at once.
#include "modules/bpe/uSMBPe.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;
namespace bj = boost::json;

namespace {

class BPeAgente : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(kParametrosBPe);
        ExecRaw("DELETE FROM BPeAgenteEmissaoVoucher; DELETE FROM BPeAgenteEvento");
    }
    static std::string Corpo(int passagem)
    {
        return ScalarRaw("SELECT JSON FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id = " + std::to_string(passagem));
    }
    korvane::test::SessaoDeTeste sessao_;
};

// The folding of a body: accents and the symbols of RemoverAcentos in the string values only; escapes
// decoded first, so a quote, a backslash and a line break stay valid JSON; numbers and keys untouched;
// a text that is not JSON folded whole.
TEST(BPeAgenteCorpo, StringValuesFoldedIntoValidJson)
{
    struct Caso {
        const char *entrada, *saida;
    } casos[] = {
        {R"({"nome":"Conceição","valor":10.50})", R"({"nome":"Conceicao","valor":10.50})"},
        {R"({"obs":"linha 1\r\nlinha 2"})", R"({"obs":"linha 1\r\nlinha 2"})"},
        {R"({"obs":"diz \"oi\" a/b c\\d"})", R"({"obs":"diz \"oi\" a b c d"})"},
        {R"({"a": [ "São", 1e2, true, null, {"ção?": "Ñ|°"} ] })", R"({"a": [ "Sao", 1e2, true, null, {"ção?": "N  "} ] })"},
        {R"({"u":"\u00e7\u00e3"})", R"({"u":"ca"})"},
        {R"({"x":"ª"})", R"({"x":"ª"})"},
        {"ação/\\ sem json", "acao   sem json"},
        {R"({"aberto":"ção)", R"({"aberto":"cao)"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        const std::string saida = TSMBPe::RemoverAcentosJSON(k.entrada);
        EXPECT_EQ(saida, k.saida);
        bj::error_code e1, e2;
        bj::parse(k.entrada, e1);
        bj::parse(saida, e2);
        EXPECT_EQ(!e1, !e2) << "a JSON body stays JSON";
    }
}

TEST(BPeAgenteCorpo, NoBoardingBody)
{
    EXPECT_EQ(TSMBPe::CorpoEventoNaoEmbarque("35270112345678000190630010000003451000003456", "135270000012345"),
              R"({"chave_acesso":"35270112345678000190630010000003451000003456",)"
              R"("justificativa":"Passageiro nao compareceu ao embarque.","protocolo":135270000012345})");
    // Texts that are not plain digits cannot change the body's shape.
    const bj::value v = bj::parse(TSMBPe::CorpoEventoNaoEmbarque("a\"b", "1,\"x\":2"));
    EXPECT_EQ(v.at("chave_acesso").as_string(), "a\"b");
    EXPECT_EQ(v.at("protocolo").as_string(), "1,\"x\":2");
    EXPECT_EQ(v.as_object().size(), 3u);
}

TEST_F(BPeAgente, OneVoucherRowPerTicketFirstBodyKept)
{
    TSMBPe bpe;
    EXPECT_TRUE(bpe.GravarBPeAgenteVoucher(54201, R"({"nome":"Açaí","obs":"a\nb"})"));
    EXPECT_TRUE(bpe.GravarBPeAgenteVoucher(54201, R"({"nome":"outro"})"));
    EXPECT_TRUE(bpe.GravarBPeAgenteVoucher(54202, "texto/solto"));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, ' ', JSON) FROM BPeAgenteEmissaoVoucher ORDER BY MSGPA50_Id"),
              (V{R"(54201 {"nome":"Acai","obs":"a\nb"})", "54202 texto solto"}));
    // A failure carries the database's message behind the fixed text, and writes nothing.
    ExecRaw("CREATE TRIGGER Trg_TesteAgenteFalha BEFORE INSERT ON BPeAgenteEmissaoVoucher FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'");
    const std::string m = Mensagem([&] { bpe.GravarBPeAgenteVoucher(54203, "{}"); });
    ExecRaw("DROP TRIGGER Trg_TesteAgenteFalha");
    EXPECT_EQ(m.rfind("Erro ao gravar voucher no agente: ", 0), 0u) << m;
    EXPECT_NE(m.find("falha de teste"), std::string::npos) << m;
    EXPECT_EQ(Corpo(54203), "");
}

TEST_F(BPeAgente, EventsOncePerKeyAndEventDeletedByTicket)
{
    TSMBPe bpe;
    EXPECT_FALSE(bpe.ExisteBPeAgenteEventoNaoEmbarque(54201));
    const std::string corpo = TSMBPe::CorpoEventoNaoEmbarque("CHAVE1", "123");
    bpe.GravarBPeAgenteEvento(54201, "Não embarque", "CHAVE1", corpo);
    bpe.GravarBPeAgenteEvento(54201, "Não embarque", "CHAVE1", "segundo");   // same key and event: no row
    bpe.GravarBPeAgenteEvento(54201, "Outro", "CHAVE1", "{}");              // another event of the key
    bpe.GravarBPeAgenteEvento(54202, "Não embarque", "CHAVE2", "{}");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(MSGPA50_Id, ' ', Evento, ' ', JSON, ' ', DataHoraRegistro IS NOT NULL)"
                        " FROM BPeAgenteEvento ORDER BY Id"),
              (V{"54201 Não embarque " + corpo + " 1", "54201 Outro {} 1", "54202 Não embarque {} 1"}));
    EXPECT_TRUE(bpe.ExisteBPeAgenteEventoNaoEmbarque(54201));
    bpe.ExcluirBPeAgenteEventoNaoEmbarque(54201); // every event of the ticket
    EXPECT_FALSE(bpe.ExisteBPeAgenteEventoNaoEmbarque(54201));
    EXPECT_TRUE(bpe.ExisteBPeAgenteEventoNaoEmbarque(54202));
}

TEST_F(BPeAgente, SixteenSessionsOnOneVoucherOrEventWriteOneRow)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(16, "bpe-agente", [](TSMBPe& bpe, int i) {
        if (!bpe.GravarBPeAgenteVoucher(54201, "{\"n\":" + std::to_string(i) + "}")) throw std::runtime_error("False");
        bpe.GravarBPeAgenteEvento(54201, "Não embarque", "CHAVE1", std::to_string(i));
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id = 54201"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEvento WHERE ChaveAcesso = 'CHAVE1'"), "1");
}

} // namespace
