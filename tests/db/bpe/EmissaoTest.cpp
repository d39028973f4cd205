// Whether a ticket becomes a BPe, against the database: model and series, ticket type, open date, the
// ticket's own company, the company rule by origin agency and state ("SC" only for 00053), the state
// line between two agencies of one state, and the refusal of a ticket that does not exist.
#include "common/uTipo/Comum.h"
#include "modules/bpe/uSMBPe.h"
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using korvane::test::ExecRaw;
using korvane::test::Mensagem;

namespace {

// States "XA" and "SC"; agencies 5451 and 5452 in XA, 5453 in SC; line "5451" of company 00054 (person
// 54501) with the state line "5459" whose itinerary runs 5452 -> 5451. A stand-in Func_EmpresaBpe
// issues for 00054 at 5451 and for 00053 anywhere, and records the line-free call it received.
const char* const kMundo =
    "DELETE FROM UF WHERE Id IN (54501, 54502); DELETE FROM Localidade WHERE Id IN (54501, 54502);"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 54501 AND 54503; DELETE FROM Linha WHERE Id IN (54501, 54509);"
    " DELETE FROM Pessoa WHERE Id = 54501; DELETE FROM PessoaEmpresa WHERE Id = 54501;"
    " DELETE FROM EstaduaisLinha WHERE Linha_Id = 54501; DELETE FROM ItinerarioLinha WHERE Linha_Id = 54509;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo IN ('00053', '00054');"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (54501, 'Estado A', 'XA'), (54502, 'Santa Catarina', 'sc');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (54501, 'A', 54501), (54502, 'B', 54502);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (54501, '5451', 'A1', 54501),"
    "  (54502, '5452', 'A2', 54501), (54503, '5453', 'S1', 54502);"
    " INSERT INTO Pessoa (Id, Nome) VALUES (54501, 'Empresa 54');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (54501, '00054', 54501);"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (54501, '5451', 54501), (54509, '5459', 54501);"
    " INSERT INTO EstaduaisLinha (Linha_Id, Linha_Id_Estadual) VALUES (54501, 54509);"
    " INSERT INTO ItinerarioLinha (Linha_Id, SeccionamentoInicial_Id, SeccionamentoFinal_Id) VALUES (54509, 54502, 54501);"
    " DROP FUNCTION IF EXISTS Func_EmpresaBpe;"
    " CREATE FUNCTION Func_EmpresaBpe(pEmpresa_Codigo VARCHAR(10), pSeccionamento_Codigo VARCHAR(10)) RETURNS INT"
    "  RETURN CASE WHEN pEmpresa_Codigo = '00053' THEN 53"
    "   WHEN pEmpresa_Codigo = '00054' AND pSeccionamento_Codigo = '5451' THEN 54 ELSE NULL END";

class BPeEmissao : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(kParametrosBPe);
        ExecRaw(kMundo);
    }
    void TearDown() override { korvane::test::RecarregarRotina("Func_EmpresaBpe"); }
    korvane::test::SessaoDeTeste sessao_;
};

TEST_F(BPeEmissao, WhetherATicketBecomesABPe)
{
    struct Caso {
        const char* nome;
        const char *codigo, *empresa, *modelo, *serie, *tipo, *origem, *destino, *viagem;
        int bilhete;
        bool resultado;
    } casos[] = {
        {"a voucher of an issuing company with a trip", "00054", "00054", "   VOUCHER", "    1", "01", "5451", "5452", "'2027-01-10'", 1, true},
        {"the same without a trip (open date)", "00054", "00054", "   VOUCHER", "    1", "01", "5451", "5452", "NULL", 2, false},
        {"a voucher with an empty company", "00054", "     ", "   VOUCHER", "    1", "01", "5451", "5452", "'2027-01-10'", 3, false},
        {"a BPE model with a series of 4", "00054", "00054", "  BPE5451X", " 1234", "01", "5451", "5452", "'2027-01-10'", 4, true},
        {"a BPE model with a series of 3", "00054", "00054", "  BPE5451X", "  123", "01", "5451", "5452", "'2027-01-10'", 5, false},
        {"another model", "00054", "00054", "       ECF", " 1234", "01", "5451", "5452", "'2027-01-10'", 6, false},
        {"type 13", "00054", "00054", "   VOUCHER", "    1", "13", "5451", "5452", "'2027-01-10'", 7, false},
        {"type 27", "00054", "00054", "   VOUCHER", "    1", "27", "5451", "5452", "'2027-01-10'", 8, false},
        {"not issuing at that origin", "00054", "00054", "   VOUCHER", "    1", "01", "5452", "5451", "'2027-01-10'", 9, false},
        {"boarding in SC, company 00054", "00054", "00054", "   VOUCHER", "    1", "01", "5453", "5451", "'2027-01-10'", 10, false},
        {"boarding in SC, company 00053", "00053", "00053", "   VOUCHER", "    1", "01", "5453", "5451", "'2027-01-10'", 11, true},
    };
    std::string linhas;
    for (const Caso& k : casos)
        linhas += std::string(linhas.empty() ? "" : ",") + "('" + k.codigo + "', '" + k.empresa + "', '" + k.modelo +
                  "', '" + k.serie + "', LPAD(" + std::to_string(k.bilhete) + ", 10, '0'), '" + k.tipo + "', '" +
                  k.origem + "', '" + k.destino + "', '5451', " + k.viagem + ")";
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, TipoBilh, CodOrig, CodDes, CodLin,"
            " Viagem) VALUES " + linhas);
    TSMBPe bpe;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The short identity, padded by the query.
        const std::string modelo = std::string(k.modelo).substr(std::string(k.modelo).find_first_not_of(' '));
        const std::string serie = std::string(k.serie).substr(std::string(k.serie).find_first_not_of(' '));
        EXPECT_EQ(bpe.VerificaEmissaoBPePassagem(std::string(k.codigo).substr(3), modelo, serie, std::to_string(k.bilhete)),
                  k.resultado);
    }
    EXPECT_EQ(Mensagem([&] { bpe.VerificaEmissaoBPePassagem("54", "VOUCHER", "1", "999"); }),
              "Não foi possível validar emissão do BP-e, passagem não encontrada!");
}

// The print check: the sales module's issue rule for the session's agency first, then the company
// rule ("SC" only for 00053, checking the origin and boarding agencies).
TEST_F(BPeEmissao, WhetherATicketIsIssuedWhenPrinted)
{
    ExecRaw("DELETE FROM BPeRegraEmissao; DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 54501 AND 54599;"
            " INSERT INTO BPeRegraEmissao (Seccionamento_Id, TipoBilhete_Codigo, Emite) VALUES (54501, NULL, 1), (54501, '17', 0);"
            " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, TipoBilh, CodOrig, CodDes, CodLin, Tarifa) VALUES"
            "  (54501, '00054', '00054', '01', '5451', '5452', '5451', 10), (54502, '00054', '00054', '17', '5451', '5452', '5451', 10),"
            "  (54503, '00054', '00054', '01', '5453', '5451', '5451', 10), (54504, '00053', '00053', '01', '5453', '5451', '5451', NULL),"
            "  (54505, '00054', '00054', '01', '5452', '5451', '5451', 10)");
    auto sessao = std::make_shared<TSessao>();
    sessao->Seccionamento_Id = 54501;
    TSMBPe bpe;
    struct Caso {
        int id;
        bool resultado;
    } casos[] = {{54501, true}, {54502, false}, {54503, false}, {54504, true}, {54505, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(bpe.VerificaEmissaoBPeImpressao(sessao, k.id), k.resultado);
    }
    sessao->Seccionamento_Id = 54509; // an agency without a rule
    EXPECT_FALSE(bpe.VerificaEmissaoBPeImpressao(sessao, 54501));
    EXPECT_EQ(Mensagem([&] { bpe.VerificaEmissaoBPeImpressao(sessao, 54599); }),
              "Não foi possível validar emissão do BP-e na impressão, passagem não encontrada!");
}

// The company rule: a blank company is the line's; two agencies of one state take the state line.
TEST_F(BPeEmissao, CompanyRule)
{
    TSMBPe bpe;
    EXPECT_TRUE(bpe.EmpresaEmiteBPe("  ", "5451", "XA", "5451", "5451"));  // the line's company 00054
    EXPECT_FALSE(bpe.EmpresaEmiteBPe("  ", "9999", "XA", "5451", "5451")); // no company for the line
    EXPECT_TRUE(bpe.EmpresaEmiteBPe("00054", "", "XA", "5452", "5451"));   // the boarding agency, after the origin
    EXPECT_FALSE(bpe.EmpresaEmiteBPe("00054", "", "Sc", "5451", "5451"));  // SC without case
}

} // namespace
