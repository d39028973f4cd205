// The virtual boarding fee of a refund's tickets: cancelled for every ticket of a company that issues
// it at the ticket's agency (the refunded tickets and their linked excess-baggage ticket), and for no
// ticket of a company that does not, in one refund that names both.
#include "tests/db/devolucaoconf/ConfirmacaoFixture.h"

using namespace devconf;

namespace {

const char* const kLimparTaxa =
    "DELETE FROM Embarque_Eletronico.embarque WHERE id_passagem BETWEEN 9570001 AND 9570040;"
    " DELETE FROM SeccionamentoCatracaEletronica WHERE Id = 9700001;"
    " DELETE FROM PessoaEmpresa WHERE Id = 9700001 OR Codigo IN ('00957', '00958')";

class TaxaVirtual : public ConfirmacaoDb {
protected:
    void SetUp() override
    {
        ConfirmacaoDb::SetUp();
        // Company "00957" issues the fee as an electronic ticket at agency "9571"; "00958" does not.
        ExecRaw(std::string(kLimparTaxa) +
                "; INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9700001, '00957', 9570009);"
                " INSERT INTO SeccionamentoCatracaEletronica (Id, Seccionamento_Id, PessoaEmpresa_Id, Ativo)"
                "  VALUES (9700001, 9570001, 9700001, 1)");
    }
    void TearDown() override
    {
        ExecRaw(kLimparTaxa);
        ConfirmacaoDb::TearDown();
    }
};

} // namespace

TEST_F(TaxaVirtual, EveryTicketOfACompanyIssuingTheFeeHasItCancelledOnce)
{
    // 9570002 and its excess-baggage ticket 9570003 are of "00957"; 9570004 is of "00958". Each has an
    // issued fee ("Normal").
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '08' WHERE Id = 9570003;"
            " UPDATE MyOrb.MSGPA50 SET Empresa = '00958' WHERE Id = 9570004;"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9570002, 9570003, 5);"
            " INSERT INTO Embarque_Eletronico.embarque (id_bilhete, id_taxa, id_passagem, status) VALUES"
            "  (9700002, 1, 9570002, 'Normal'), (9700003, 1, 9570003, 'Normal'), (9700004, 1, 9570004, 'Normal')");
    const std::int32_t id = devolucao.ConfirmarDevolucaoPassagemV4(
        Pacote({{.Passagem_Id = 9570002, .DevolverViaAgencia = 40}, {.Passagem_Id = 9570004, .DevolverViaAgencia = 40}}),
        rtl::Variant(), Sessao(), Pedido(), nullptr);
    ASSERT_GT(id, 0);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(id_passagem, '|', status) FROM Embarque_Eletronico.embarque"
                        " WHERE id_passagem BETWEEN 9570001 AND 9570040 ORDER BY id_passagem, id"),
              (V{"9570002|Normal", "9570002|Cancelado", "9570003|Normal", "9570003|Cancelado", "9570004|Normal"}));
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (9570002, 9570003, 9570004)"),
              "D,D,D");
}
