// The card-operator posting routines that the payment writers share: each reader's choice of the
// agency's credential, the posting with its NULLs, and the cash sale posting written once.
#include "tests/db/tef/TefFixture.h"

#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "platform/db/NivelTransacao.h"

using namespace teftest;

namespace {

using LancamentoZuCard = TefDb;

// Exercises the zucard functions directly against the fixture's credentials, without going through
// the payment writers. The credential that BuscarCartaoZucardAgencia fills in is passed on to
// LancarVendaDinheiro, and Lancamentos() reads the resulting rows back as text. The cash sale
// postings run inside a db::NivelTransacao on the write connection, and they last only if that
// level is confirmed. This first test pins which credential id each Escolha value yields.
TEST_F(LancamentoZuCard, EachReaderChoosesItsOwnCredential)
{
    using zucard::Escolha;
    struct Caso {
        int agencia;
        Escolha escolha;
        int credencial;
    };
    // Agency 81001 has 81001 to 81003, 81005 and 81006, of which 81002, 81003 and 81005 are
    // active. MaisNova takes the highest id even though 81006 is inactive, while MaisNovaAtiva
    // steps back to 81005. PrimeiraAtiva skips inactive 81001, and asking for a token also skips
    // 81002. Agency 81002 has just the inactive 81004, so Primeira finds it and the active choices
    // give 0, the same answer as for an agency without credentials.
    const std::vector<Caso> casos = {
        {81001, Escolha::MaisNova, 81006},      {81001, Escolha::MaisNovaAtiva, 81005},
        {81001, Escolha::PrimeiraAtiva, 81002}, {81001, Escolha::PrimeiraAtivaComToken, 81003},
        {81001, Escolha::Primeira, 81001},      {81002, Escolha::Primeira, 81004},
        {81002, Escolha::MaisNovaAtiva, 0},     {81002, Escolha::PrimeiraAtivaComToken, 0},
        {99999, Escolha::MaisNova, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.agencia) + " " + std::to_string(static_cast<int>(c.escolha)));
        EXPECT_EQ(zucard::Credencial(c.agencia, c.escolha), c.credencial);
    }
}

// The lookup by code lands on the same row as MaisNovaAtiva. A miss is a false result that leaves
// the output's id at 0, whereas an empty code is an error, so callers must handle both.
TEST_F(LancamentoZuCard, TheAgencyCodeGivesItsNewestActiveCredentialWithoutItsSecrets)
{
    TSeccionamentoCartaoZucard cartao;
    ASSERT_TRUE(zucard::BuscarCartaoZucardAgencia("8101", cartao));
    EXPECT_EQ(cartao.Id, 81005);
    EXPECT_EQ(cartao.Seccionamento_Id, 81001);
    EXPECT_TRUE(cartao.Ativo);
    EXPECT_EQ(cartao.CartaoSenha, "");

    TSeccionamentoCartaoZucard nenhum;
    // Agency 8102 does have a credential, but an inactive one counts as none here.
    EXPECT_FALSE(zucard::BuscarCartaoZucardAgencia("8102", nenhum));
    EXPECT_EQ(nenhum.Id, 0);
    EXPECT_EQ(Mensagem([&] { zucard::BuscarCartaoZucardAgencia("", nenhum); }),
              "Verificação ZuCard sem dados da agência.");
}

// Fills two postings in complementary ways, so that every nullable column is seen both filled and
// NULL across the two rows.
TEST_F(LancamentoZuCard, APostingWritesZeroIdsAndEmptyTextsAsNull)
{
    zucard::Lancamento l;
    l.Tipo = "Devolução";
    l.SeccionamentoCartaoZuCard_Id = 81003;
    l.Venda_Id = 81001;
    l.DevolucaoPassagem_Id = 81077;
    // The sign is the caller's: the posting stores -12.34 as given, whatever its type says.
    l.Valor = rtl::Currency(-12.34L);
    l.DataHoraRegistro = rtl::Now();
    const int id = zucard::Lancar(l);
    // Type, credential, sale, refund and registration time are left at their defaults, and all
    // five come back as "-". Lancar does not fill in the current time by itself.
    zucard::Lancamento vazio;
    vazio.Valor = rtl::Currency(0.01L);
    vazio.ALP_Id = 81099;
    vazio.Observacao = "Lançamento automático";
    const int id2 = zucard::Lancar(vazio);
    EXPECT_GT(id2, id);
    EXPECT_EQ(Lancamentos(), (V{"Devolução|81003|81001|-|81077|-12.3400|-|data",
                                "-|-|-|81099|-|0.0100|Lançamento automático|-"}));
}

// A posting is repeated when sale, amount and credential all match an earlier one. The second call
// for 50 on sale 81001 therefore returns false and writes nothing, while 30.50 on that sale, or 50
// on sale 81002, is a posting of its own.
TEST_F(LancamentoZuCard, TheCashSalePostingIsWrittenOncePerAmountAndCredential)
{
    TSeccionamentoCartaoZucard cartao;
    ASSERT_TRUE(zucard::BuscarCartaoZucardAgencia("8101", cartao));
    {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        EXPECT_TRUE(zucard::LancarVendaDinheiro(81001, rtl::Currency(50), cartao));
        EXPECT_FALSE(zucard::LancarVendaDinheiro(81001, rtl::Currency(50), cartao));
        EXPECT_TRUE(zucard::LancarVendaDinheiro(81001, rtl::Currency(30.5L), cartao));
        EXPECT_TRUE(zucard::LancarVendaDinheiro(81002, rtl::Currency(50), cartao));
        // Without this confirmation the postings would be rolled back when the level leaves its
        // scope, and the reads below would find an empty table.
        nivel.Confirmar();
    }
    EXPECT_EQ(Lancamentos(), (V{"Venda|81005|81001|-|-|50.0000|-|data", "Venda|81005|81001|-|-|30.5000|-|data",
                                "Venda|81005|81002|-|-|50.0000|-|data"}));
    // With 0 as the third argument the search still finds the 30.50 posted on sale 81001. The
    // credential does narrow it: 81003 has no posting, so the next check is false.
    EXPECT_TRUE(zucard::ExisteLancamento("Venda", 81005, 0, rtl::Currency(30.5L)));
    EXPECT_FALSE(zucard::ExisteLancamento("Venda", 81003, 0, rtl::Currency(50)));
    // 50 + 30.50 = 80.50; the 50 of sale 81002 stays out. Naming a credential restricts the sum
    // further, and a sum over no rows is zero, not an error.
    EXPECT_EQ(zucard::SomaLancamentos("Venda", 81001), rtl::Currency(80.5L));
    EXPECT_EQ(zucard::SomaLancamentos("Venda", 81001, 81003), rtl::Currency());
    EXPECT_EQ(zucard::SomaLancamentos("Devolução", 81001), rtl::Currency());
}

// LancarVendaDinheiro does not commit on its own. The level here ends without Confirmar, so its
// destructor undoes the posting together with whatever else the caller did.
TEST_F(LancamentoZuCard, PostingsInTheCallersTransactionGoWithItsRollback)
{
    TSeccionamentoCartaoZucard cartao;
    ASSERT_TRUE(zucard::BuscarCartaoZucardAgencia("8101", cartao));
    {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        zucard::LancarVendaDinheiro(81001, rtl::Currency(50), cartao);
    }
    EXPECT_EQ(Lancamentos(), V{});
}

} // namespace
