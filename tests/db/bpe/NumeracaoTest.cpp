// TSMBPe's numbering, ticket identity and additional information against the database: the next
// number of a workstation's series, a ticket's series and number in their stored forms, the identity
// trimmed and untrimmed, the issuing company with a blank company as NULL, the sale item by padded
// model, series and number of any company, and one additional-information row per ticket also when
// many sessions write it at once.
#include "modules/bpe/uSMBPe.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "platform/rpc/Out.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

// The BPe module's parameters and three tickets: 54101 and 54102 of two companies with the same
// model, series and number (a sale item each, 54102's first), 54103 another number without one.
const char* const kMundo =
    "DELETE FROM bpecontroleserie; DELETE FROM bpecontroleserienumero; DELETE FROM bpehistorico; DELETE FROM BPeComplemento;"
    " DELETE FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 54101 AND 54199;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 54101 AND 54199;"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete) VALUES"
    "  (54101, '00054', '00054', '       BPE', '   12', '0000000345'),"
    "  (54102, '00055', '00055', '       BPE', '   12', '0000000345'),"
    "  (54103, '00054', ' ', '   VOUCHER', '    3', '0000000009');"
    " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (54102, 1, 54102), (54103, 1, 54101)";

class BPeNumeracao : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(kParametrosBPe);
        ExecRaw(kMundo);
    }
    korvane::test::SessaoDeTeste sessao_;
};

TEST_F(BPeNumeracao, NextNumberOfTheWorkstationsSeries)
{
    ExecRaw("INSERT INTO bpecontroleserie (MAC, CNPJ) VALUES ('AA-01', '11111111000100'),"
            "  ('AA-02', '11111111000100'), ('AA-03', '11111111000100');"
            " INSERT INTO bpehistorico (CNPJ, Serie, Numero) VALUES ('11111111000100', '7', 41),"
            "  ('11111111000100', '7', 44), ('11111111000100', '8', 0), ('22222222000100', '9', 90),"
            "  ('22222222000100', '7', 900)");
    // The insert trigger numbers the series 1, 2, 3: put the ones the cases need.
    ExecRaw("UPDATE bpecontroleserie SET Serie = CASE MAC WHEN 'AA-01' THEN '7' WHEN 'AA-02' THEN '9' ELSE NULL END");
    struct Caso {
        const char *mac, *cnpj, *serie;
        int numero;
    } casos[] = {
        {"AA-01", "11111111000100", "", 45},   // the highest of its series + 1, other CNPJs not counted
        {"AA-01", "11111111000100", "9", 45},  // the Serie argument is not used
        {"AA-02", "11111111000100", "9", 1},   // a series without history of this CNPJ
        {"AA-03", "11111111000100", "", 0},    // a workstation whose series is NULL has none
        {"AA-09", "11111111000100", "7", 0},   // no workstation
        {"AA-01", "22222222000100", "7", 0},   // the workstation under another CNPJ
    };
    TSMBPe bpe;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.mac) + " " + k.cnpj + " " + k.serie);
        EXPECT_EQ(bpe.BPe_GerarNumero(k.mac, k.cnpj, k.serie), k.numero);
    }
}

TEST_F(BPeNumeracao, SeriesAndNumberInTheirStoredForms)
{
    TSMBPe bpe;
    EXPECT_TRUE(bpe.BPe_AtualizarSerieNumeroBilheteBPe(54101, 12, 345 + 1));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT('[', Serie, '|', Bilhete, ']') FROM MyOrb.MSGPA50 WHERE Id = 54101", "MyOrb"),
              "[  012|0000000346]");
    EXPECT_TRUE(bpe.BPe_AtualizarSerieNumeroBilheteBPe(54103, 7, 1234567890));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT('[', Serie, '|', Bilhete, ']') FROM MyOrb.MSGPA50 WHERE Id = 54103", "MyOrb"),
              "[  007|1234567890]");
    // A ticket without a record: nothing updated, still True.
    EXPECT_TRUE(bpe.BPe_AtualizarSerieNumeroBilheteBPe(54199, 1, 1));
    // No number: refused, the identity left as it was (never "0000000000").
    for (int numero : {0, -3}) {
        EXPECT_NE(Mensagem([&] { bpe.BPe_AtualizarSerieNumeroBilheteBPe(54101, 12, numero); }), "(sem erro)");
    }
    EXPECT_EQ(ScalarRaw("SELECT Bilhete FROM MyOrb.MSGPA50 WHERE Id = 54101", "MyOrb"), "0000000346");
}

TEST_F(BPeNumeracao, IdentityTrimmedAndAsStored)
{
    TSMBPe bpe;
    struct Caso {
        int id;
        const char* carregada; // BPe_CarregarSerieBilheteBPe
        bool existe;
        const char* dados;     // BPe_DadosPassagem
    } casos[] = {
        {54101, "[00054|BPE|12|0000000345]", true, "[00054|       BPE|   12|0000000345]"},
        {54103, "[00054|VOUCHER|3|0000000009]", true, "[00054|   VOUCHER|    3|0000000009]"},
        {54199, "[|||]", false, "[|||]"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        rpc::Out<std::string> e, m, s, b;
        e = "x";
        m = "x";
        bpe.BPe_CarregarSerieBilheteBPe(k.id, e, m, s, b);
        EXPECT_EQ("[" + *e + "|" + *m + "|" + *s + "|" + *b + "]", k.carregada);
        rpc::Out<std::string> ae, am, as, ab;
        ae = "x";
        EXPECT_EQ(bpe.BPe_DadosPassagem(k.id, ae, am, as, ab), k.existe);
        EXPECT_EQ("[" + *ae + "|" + *am + "|" + *as + "|" + *ab + "]", k.dados);
    }
}

// A stand-in for the database's Func_EmpresaBpe that shows what it received: -1 for a NULL, else the
// length of the company code and the agency code joined.
TEST_F(BPeNumeracao, IssuingCompanyWithABlankCompanyAsNull)
{
    ExecRaw("DROP FUNCTION IF EXISTS Func_EmpresaBpe;"
            " CREATE FUNCTION Func_EmpresaBpe(pEmpresa_Codigo VARCHAR(10), pSeccionamento_Codigo VARCHAR(10)) RETURNS INT"
            " RETURN CASE WHEN pEmpresa_Codigo IS NULL THEN -1 WHEN pEmpresa_Codigo = 'NADA' THEN NULL"
            "  ELSE CAST(CONCAT(LENGTH(pEmpresa_Codigo), pSeccionamento_Codigo) AS SIGNED) END");
    TSMBPe bpe;
    struct Caso {
        const char* empresa;
        int resultado;
    } casos[] = {{"", -1}, {"   ", -1}, {" 53", 3 * 100 + 12}, {"00053", 5 * 100 + 12}, {"NADA", 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string("[") + k.empresa + "]");
        EXPECT_EQ(bpe.BPe_ConsEmpresaEmitente(k.empresa, "12"), k.resultado);
    }
    korvane::test::RecarregarRotina("Func_EmpresaBpe");
}

TEST_F(BPeNumeracao, SaleItemByPaddedIdentityOfAnyCompany)
{
    TSMBPe bpe;
    struct Caso {
        const char *modelo, *serie;
        int bilhete, id;
    } casos[] = {
        {"BPE", "12", 345, 54102},         // two companies' tickets: the first sale item
        {"       BPE", "   12", 345, 54102}, // already padded
        {"BPE", "12", 346, 0},
        {"VOUCHER", "3", 9, 0},            // a ticket without a sale item
        {"BPE", "1", 345, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.modelo) + "/" + k.serie + "/" + std::to_string(k.bilhete));
        EXPECT_EQ(bpe.BPe_ConsultarVendaItem(k.modelo, k.serie, k.bilhete), k.id);
    }
}

TEST_F(BPeNumeracao, AdditionalInformationOneRowPerTicket)
{
    TSMBPe bpe;
    EXPECT_FALSE(bpe.BPe_ExisteInformacaoComplementar(54101));
    bpe.BPe_GravaInformacaoAdicional(54101, "fisco 1", "contribuinte 1");
    bpe.BPe_GravaInformacaoAdicional(54101, "fisco 2", "linha\r\nduas");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(InformacoesAdicionaisFisco, '|', InformacoesAdicionaisContribuinte)"
                        " FROM BPeComplemento WHERE Passagem_Id = 54101"),
              V{"fisco 2|linha\r\nduas"});
    EXPECT_TRUE(bpe.BPe_ExisteInformacaoComplementar(54101));
    EXPECT_FALSE(bpe.BPe_ExisteInformacaoComplementar(54102));
    // A failure carries the database's message behind the fixed text.
    const std::string longo(70000, 'x');
    EXPECT_EQ(Mensagem([&] { bpe.BPe_GravaInformacaoAdicional(54102, longo, ""); }).rfind(
                  "Erro ao gravar informações complementares do BP-e: ", 0),
              0u);
}

TEST_F(BPeNumeracao, AdditionalInformationOfSixteenSessionsAtOnce)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(16, "bpe-info", [](TSMBPe& bpe, int i) {
        bpe.BPe_GravaInformacaoAdicional(54101, "fisco " + std::to_string(i), "contribuinte");
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeComplemento WHERE Passagem_Id = 54101"), "1");
}

} // namespace
