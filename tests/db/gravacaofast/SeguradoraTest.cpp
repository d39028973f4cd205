// The insurance step against the outside insurer (local fakes of the insurer and of the sales API),
// inside the confirmation's transaction: a registration that succeeds, an error answer whose text
// reaches the caller, a lowered time-out, and the log of a registration that the rollback of the
// call cannot undo at the insurer.
#include "modules/vendas/ConfirmacaoFast.h"
#include "platform/db/Connection.h"
#include "tests/db/gravacaofast/GravacaoFastFixture.h"
#include "tests/db/seguro/SeguroFixture.h"
#include "tests/fakes/FakeApiVendas.h"
#include "tests/fakes/FakeSeguradora.h"
#include "platform/rtl/FormatSettings.h"

using fakes::FakeSeguradora;

namespace {

// The world of the insurance tests, with ticket 88001's voucher 88002 typed as an insurance voucher:
// the confirmation of 88001 finds it and draws no number (the agency has no voucher numbering).
class SeguroFast : public segurotest::SeguroDb {
protected:
    static void TearDownTestSuite() { TSMVendas::DefinirTemposSeguro(60000, 60000); }

    void SetUp() override
    {
        SeguroDb::SetUp();
        segurotest::ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '27' WHERE Id = 88002");
        TSMVendas::DefinirTemposSeguro(1000, 400);
        segurotest::DefinirParametro("APIv4URL", api.UrlBase(true));
        segurotest::DefinirParametro("URLHeroSegurosProducao", seguradora.UrlBase());
        sessaoAgencia.Seccionamento_Codigo = "8801";
        linha = &pacote.Linha({{"SeguroViagem", 4.35}, {"Pessoa_Id", 88001}, {"Empresa_Codigo", "88001"}});
        conexao = KorvaneServidor->ConexaoMysqlGravacao();
        conexao->StartTransaction();
    }
    void TearDown() override
    {
        if (conexao->InTransaction()) conexao->Rollback();
    }

    // The insurance step of ticket 88001 on the VaiSeguro road; the message it raised, "(sem erro)" for none.
    std::string Segurar()
    {
        return segurotest::Mensagem([&] { vendas::fast::GravarSeguroViagemFast(estado, *linha, 88001); });
    }

    fakes::FakeApiVendas api;
    FakeSeguradora seguradora;
    TSessao sessaoAgencia = gravacaofast::SessaoAgencia();
    db::Connection* conexao = nullptr;
    std::int32_t pPassagem_Id = 0;
    vendas::fast::TEstadoFast estado{vendas, KorvaneServidor->ConexaoMysqlGravacao(), sessaoAgencia, 88001,
                                     rtl::TDateTime{}, pPassagem_Id, 0, {}, 0, 0, 0, 2};
    gravacaofast::Pacote pacote;
    const data::TDataSet* linha = nullptr;
};

} // namespace

TEST_F(SeguroFast, RegistrationSucceedsAndARolledBackCallLogsIt)
{
    EXPECT_EQ(Segurar(), "(sem erro)");
    ASSERT_EQ(seguradora.Pedidos().size(), 1u);
    ASSERT_EQ(estado.SegurosRegistrados.size(), 1u);
    EXPECT_EQ(estado.SegurosRegistrados[0].Voucher_Id, 88002);
    EXPECT_EQ(estado.SegurosRegistrados[0].Operacao, "op-88");

    // A later row fails: the call rolls back, the policy goes, the insurer keeps the registration.
    conexao->Rollback();
    vendas::fast::AnotarSegurosDesfeitos(estado);
    EXPECT_TRUE(segurotest::Apolices().empty());
    const std::string log = segurotest::LerArquivo("LogSeguroViagem/" + rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt");
    EXPECT_NE(log.find("Seguro registrado na seguradora e desfeito pela venda: passagem 88001, voucher 88002, operação op-88"),
              std::string::npos)
        << log;
}

TEST_F(SeguroFast, RetriedConfirmationRegistersOnce)
{
    EXPECT_EQ(Segurar(), "(sem erro)");
    conexao->Commit();
    conexao->StartTransaction();
    vendas::fast::TEstadoFast outra{vendas, conexao, sessaoAgencia, 88001, rtl::TDateTime{}, pPassagem_Id};
    outra.FornecedorSeguroViagem = 2;
    vendas::fast::GravarSeguroViagemFast(outra, *linha, 88001);
    conexao->Commit();
    EXPECT_EQ(seguradora.Pedidos().size(), 1u);
    EXPECT_TRUE(outra.SegurosRegistrados.empty());
    EXPECT_EQ(segurotest::Apolices().size(), 1u);
}

TEST_F(SeguroFast, InsurerErrorAndTimeOutReachTheCallerBehindThePrefix)
{
    seguradora.DefinirModo(FakeSeguradora::Modo::Recusa);
    EXPECT_EQ(Segurar(), "Erro! \r\r🚫 **ERRO DE VALIDAÇÃO:**\r\n  - **Passageiro 1 - CPF:** CPF inválido\r\n");
    seguradora.DefinirModo(FakeSeguradora::Modo::Silencio);
    seguradora.Silenciar(1500);
    const std::string tempo = Segurar();
    EXPECT_EQ(tempo.rfind("Erro! \r\rRequest Error ", 0), 0u) << tempo;
    EXPECT_TRUE(estado.SegurosRegistrados.empty());
    conexao->Commit();
    EXPECT_TRUE(segurotest::Apolices().empty());
}
