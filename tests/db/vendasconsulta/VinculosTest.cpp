// Ticket links of the sales module on the test database: the edge list with its display names, the
// closure of connected tickets over a cycle and excess baggage, the substitution chain walk, the
// in-process checks, the type-8 writer and the combined-sale link with its history notes.
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "tests/db/vendasconsulta/ModuloComDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using consultatest::V;

namespace {

class Vinculos : public consultatest::ModuloComDados {};

std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Seccionamento_Codigo = "4101";
    s->Seccionamento_Nome = "Agência Centro";
    s->Funcionario_CodigoSAT = "S41010";
    s->Funcionario_NomeUsual = "Carla";
    return s;
}

} // namespace

TEST_F(Vinculos, EdgeListNamesEachLinkAndAddsTheExcessBaggage)
{
    // Type 9 takes the principal's description, else the linked one's, when it speaks of a fine; the
    // in-process link (8) and the link to a ticket of unknown type are left out; a type beyond 12 has
    // no name; the excess-baggage pair comes last.
    EXPECT_EQ(Linhas(vendas.VinculosTiposPassagem(41001)),
              (V{"41101|41002|41001|Outras receitas (multa de remarcação)|",
                 "41102|41003|41001|Substituição|Transferência",
                 "41103|41001|41004|Seguro viagem|",
                 "41106|41001|41004|Outras receitas|",
                 "41107|41001|41007|Outras receitas (multa de remarcação)|",
                 "41108|41001|41009||",
                 "41201|41001|41006|Excesso de bagagem|"}));
    // From the excess-baggage ticket's side, the pair names the ticket as principal.
    EXPECT_EQ(Linhas(vendas.VinculosTiposPassagem(41304)),
              (V{"41202|41302|41304|Excesso de bagagem|", "41203|41305|41304|Excesso de bagagem|"}));
    EXPECT_TRUE(Linhas(vendas.VinculosTiposPassagem(41308)).empty());
}

TEST_F(Vinculos, ClosureFollowsEveryLinkAndPairAndEndsOnACycle)
{
    // 41301 -> 41302 -> 41303 -> 41301 is a cycle; 41304 is the excess baggage of 41302 and of 41305;
    // 41306 (unknown ticket type) is walked through but not listed; 41307 hangs on it.
    const V cluster{"0|41301|00041|       BPE|    1|0000041301|Passagem Normal|01/11/2026 08:30:00|Normal",
                    "0|41302|00041|       BPE|    1|0000041302|Seguro Viagem|02/11/2026 08:30:00|Devolvida",
                    "0|41303|00041|       BPE|    1|0000041303|Passagem Normal|03/11/2026 08:30:00|Normal",
                    "0|41304|00041|       BPE|    1|0000041304|Passagem Normal|04/11/2026 08:30:00|Cancelada",
                    "0|41305|00041|       BPE|    1|0000041305|Passagem Normal|05/11/2026 08:30:00|Normal",
                    "0|41307|00041|       BPE|    1|0000041307|Passagem Normal|07/11/2026 08:30:00|Normal"};
    for (int inicio : {41301, 41303, 41304, 41307}) {
        SCOPED_TRACE(inicio);
        EXPECT_EQ(Linhas(vendas.VinculosPassagem(inicio)), cluster);
    }
    // Membership is on whole ids: 413401 is not taken for 41340; a ticket without links lists itself.
    V par = Linhas(vendas.VinculosPassagem(41340));
    ASSERT_EQ(par.size(), 2u);
    EXPECT_EQ(par[0].substr(0, 8), "0|41340|");
    EXPECT_EQ(par[1].substr(0, 9), "0|413401|");
    EXPECT_EQ(Linhas(vendas.VinculosPassagem(41308)),
              (V{"0|41308|00041|       BPE|    1|0000041308|Passagem Normal|08/11/2026 08:30:00|Normal"}));
    // Situations other than the four named come as they are; an unknown ticket lists nothing.
    EXPECT_EQ(Linhas(vendas.VinculosPassagem(41800)).back(),
              "0|41801|00041|       BPE|    1|0000041801|Seguro Viagem|06/11/2026 08:30:00|X");
    EXPECT_TRUE(Linhas(vendas.VinculosPassagem(41999)).empty());
}

TEST_F(Vinculos, ChainWalkStopsAtTheFirstPrincipalNotRefundedWithinThreeLinks)
{
    struct Caso {
        int passagem;
        bool esperado;
    };
    // 41401 <- 41402 (D) <- 41403 (N); 41421 <- two refunded <- 41424 (N); 41411 <- three refunded <- 41415;
    // 41001's principals are a type-9 link and a substitution whose principal 41003 is normal.
    for (const Caso& c : {Caso{41401, true}, Caso{41421, true}, Caso{41411, false}, Caso{41402, true}, Caso{41308, false},
                          Caso{41007, false}, Caso{41001, true}, Caso{41999, false}}) {
        SCOPED_TRACE(c.passagem);
        EXPECT_EQ(vendas.VerificaSeExistePassagemVinculo(c.passagem), c.esperado);
    }
}

TEST_F(Vinculos, InProcessWhileTypeEightIsTheOnlyLink)
{
    EXPECT_TRUE(vendas.VerificaVinculoProcessando("00042", "       BPE", "    1", "0000041501"));
    EXPECT_FALSE(vendas.VerificaVinculoProcessando("00042", "       BPE", "    1", "0000041502"));
    EXPECT_FALSE(vendas.VerificaVinculoProcessando("00042", "       BPE", "    1", "0000041503"));
    // The first form compares the line's company as stored: the issuing company or short parts miss.
    EXPECT_EQ(Mensagem([&] { vendas.VerificaVinculoProcessando("00041", "       BPE", "    1", "0000041501"); }),
              "Passagem não encontrada");
    EXPECT_EQ(Mensagem([&] { vendas.VerificaVinculoProcessando("00042", "BPE", "1", "41501"); }),
              "Passagem não encontrada");
    // The second finds the issuing company's ticket from trimmed short parts.
    EXPECT_TRUE(vendas.VerificaVinculoProcessando_v2(" 41", " BPE ", "1 ", "41501"));
    EXPECT_FALSE(vendas.VerificaVinculoProcessando_v2("00041", "BPE", "1", "0000041502"));
    EXPECT_EQ(Mensagem([&] { vendas.VerificaVinculoProcessando_v2("41", "BPE", "2", "41501"); }), "Passagem não encontrada");

    EXPECT_TRUE(vendas.PassagemVinculoSubstituicaoNova(41501));
    EXPECT_TRUE(vendas.PassagemVinculoSubstituicaoNova(41001));  // linked by 41105, whatever its other links
    EXPECT_FALSE(vendas.PassagemVinculoSubstituicaoNova(41007)); // linked by type 9 only
    EXPECT_TRUE(vendas.ValidaSituacaoPassagemSubstituida(41001));
    EXPECT_FALSE(vendas.ValidaSituacaoPassagemSubstituida(41002));
    EXPECT_FALSE(vendas.ValidaSituacaoPassagemSubstituida(41999));
}

TEST_F(Vinculos, SubstitutionInProcessIsLinkedOnceAndBelongsToTheCallersTransaction)
{
    const std::string contar =
        "SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 41308 AND Passagem_Id_Vinculada = 41503"
        " AND Tipo = 8";
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    EXPECT_TRUE(vendas.VincularPassagemSubstituicao(41308, 41503));
    conexao->Rollback();
    EXPECT_EQ(ScalarRaw(contar, "MyOrb"), "0");

    EXPECT_TRUE(vendas.VincularPassagemSubstituicao(41308, 41503));
    EXPECT_TRUE(vendas.VincularPassagemSubstituicao(41308, 41503));
    EXPECT_EQ(ScalarRaw(contar, "MyOrb"), "1");
    EXPECT_TRUE(vendas.VerificaVinculoProcessando("00042", "       BPE", "    1", "0000041503"));
}

// Sessions linking one pair at once, in a transaction of theirs or in none: the first holds the
// principal ticket, the others wait for it and then find its link.
TEST_F(Vinculos, SessionsLinkingOnePairAtOnceLeaveOneLink)
{
    for (bool transacao : {true, false}) {
        SCOPED_TRACE(transacao ? "caller's transaction" : "no transaction");
        ExecRaw("DELETE FROM PassagemVinculo WHERE Passagem_Id_Principal = 41308", "MyOrb");
        const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "vinculo", [&](TSMVendas& modulo, int) {
            db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
            if (!transacao) {
                modulo.VincularPassagemSubstituicao(41308, 41503);
                return;
            }
            conexao->StartTransaction();
            try {
                modulo.VincularPassagemSubstituicao(41308, 41503);
                conexao->Commit();
            } catch (...) {
                conexao->Rollback();
                throw;
            }
        });
        EXPECT_EQ(respostas, V(8, "(sem erro)"));
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemVinculo WHERE Passagem_Id_Principal = 41308 AND Tipo = 8", "MyOrb"),
                  "1");
    }
}

TEST_F(Vinculos, CombinedSaleIsRecordedWithANoteOnEachTicket)
{
    auto notas = [](int passagem) {
        return ColumnRaw("SELECT CONCAT(cOrdem, '|', MOP) FROM MSATA63 WHERE CCODIGO = '00041' AND CBILHET = LPAD(" +
                             std::to_string(passagem) + ", 10, '0') ORDER BY Id",
                         "MyOrb");
    };
    vendas.VincularVendaCasada(41601, "00041", "BPE", "1", "0000041602", Sessao());
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Passagem_Id_Ida, '|', Passagem_Id_Volta) FROM PassagemVendaCasada"
                        " WHERE Passagem_Id_Ida = 41601"),
              V{"41601|41602"});
    for (int passagem : {41601, 41602}) {
        SCOPED_TRACE(passagem);
        const V n = notas(passagem);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_EQ(n[0].substr(0, 3), "01|");
        EXPECT_NE(n[0].find("Passagem venda casada ( volta em aberto )"), std::string::npos) << n[0];
        EXPECT_NE(n[0].find("Id Ida.......: 41601\r\nId Volta.....: 41602"), std::string::npos) << n[0];
        EXPECT_NE(n[0].find("4101"), std::string::npos) << n[0];
        EXPECT_NE(n[0].find("S41010"), std::string::npos) << n[0];
    }
    EXPECT_TRUE(vendas.VerificarVendaCasada(41601));
    EXPECT_TRUE(vendas.VerificarVendaCasada(41602));
    EXPECT_FALSE(vendas.VerificarVendaCasada(41001));

    // A return ticket not found is stored as 0 and only the outbound ticket gets a note.
    vendas.VincularVendaCasada(41001, "00041", "BPE", "1", "41602", Sessao());
    EXPECT_EQ(ScalarRaw("SELECT Passagem_Id_Volta FROM PassagemVendaCasada WHERE Passagem_Id_Ida = 41001"), "0");
    EXPECT_EQ(notas(41001).size(), 1u);
    EXPECT_EQ(notas(41602).size(), 1u);

    // An unknown outbound ticket refuses the note; the caller's rollback leaves no row.
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    EXPECT_EQ(Mensagem([&] { vendas.VincularVendaCasada(41999, "00041", "BPE", "1", "0000041602", Sessao()); }),
              "Passagem não encontrada no sistema: 41999");
    conexao->Rollback();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemVendaCasada WHERE Passagem_Id_Ida = 41999"), "0");
    EXPECT_EQ(notas(41602).size(), 1u);
    EXPECT_EQ(Mensagem([&] { vendas.VincularVendaCasada(41601, "00041", "BPE", "1", "0000041602", nullptr); }),
              "Parâmetro não informado: pSessao");
}
