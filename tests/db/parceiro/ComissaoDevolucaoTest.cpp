// A refunded ticket in the commission runs: once its commission is recorded, the next run lists it as
// a deduction of that commission, once; a ticket refunded before its sale was recorded counts as a
// sale first and is deducted by the run after. The refund is a real confirmation of the refund module.
#include "tests/db/parceiro/ParceiroFixture.h"

#include "common/uTipo/Substituicao.h"
#include "modules/devolucao/PacoteDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/CampoPacote.h"

using namespace parceirotest;

namespace {

const V kCampos = {"TipoOperacao", "DataOperacao", "Seccionamento_Id", "Passagem_Id", "Comissao_Id", "DeduzirIcms",
                   "ValorTarifa", "ValorAdicionais", "ValorTaxas", "ValorIcms", "ValorBaseCalculo", "ValorComissao"};

const std::string kLimparDevolucoes =
    "DELETE FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id IN"
    "  (SELECT Id FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 89501);"
    " DELETE FROM DevolucaoPassagemItem WHERE MSGPA50_Id BETWEEN 89500 AND 89599;"
    " DELETE FROM DevolucaoPassagem WHERE Seccionamento_Id_AgenciaEmitente = 89501;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO IN ('89501', '89502');"
    " DELETE FROM Parametro WHERE Nome IN ('PrazoBaixaSCD', 'HabilitarCatracaEletronicaEmitente',"
    "  'TipoSituacaoDevolucaoDinheiro', 'HabilitaDevolucaoContaReembolso')";

class ComissaoDevolucao : public ParceiroDb {
protected:
    void SetUp() override
    {
        ParceiroDb::SetUp();
        ExecRaw(kLimparDevolucoes + ";"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30'), ('HabilitarCatracaEletronicaEmitente', '0'),"
                "  ('TipoSituacaoDevolucaoDinheiro', 'Devolução'), ('HabilitaDevolucaoContaReembolso', '0')");
    }
    void TearDown() override { ExecRaw(kLimparDevolucoes); }

    // The refund of the ticket at agency 89501, as the point of sale confirms it.
    void Devolver(int passagem)
    {
        data::TClientDataSet cds;
        data::DefinirCampos(cds.FieldDefs(), devolucao::kCamposPacoteDevolucao);
        cds.CreateDataSet();
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(passagem);
        cds.FieldByName("Passagem_Empresa").SetAsString("89501");
        cds.FieldByName("Passagem_Modelo").SetAsString("BPE");
        cds.FieldByName("TipoBilhete_Codigo").SetAsString("NO");
        cds.FieldByName("DataVenda").SetAsDateTime(Dia(2));
        cds.FieldByName("DevolverViaAgencia").SetAsCurrency(R(50));
        cds.Post();
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = 89501;
        s->Seccionamento_Codigo = "P951";
        s->Seccionamento_Nome = "Z Parceira Norte";
        auto pedido = std::make_shared<TDevolucaoPassagemV2>();
        pedido->AgenciaEmitente_Id = 89501;
        pedido->AgenteEmitente_Id = 89501;
        pedido->DevolucaoPassagemTipo_Id = 1;
        pedido->Situacao = "Devolução";
        TSMDevolucao devolucao;
        ASSERT_GT(devolucao.ConfirmarDevolucaoPassagemV4(rtl::Variant(cds.Data()), rtl::Variant(), s, pedido, nullptr), 0);
        ASSERT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(passagem)), "D");
    }

    bool Registrar(const rtl::Variant& pacote)
    {
        rpc::Out<std::string> msg;
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = 89777;
        const bool ok = agencia.RegistrarComissaoMovimento(pacote, s, msg);
        EXPECT_EQ(*msg, "");
        return ok;
    }

    V Movimentos(const std::string& onde)
    {
        return Linhas("SELECT CONCAT(Tipo, '|', Passagem_Id, '|', Seccionamento_Id, '|', ValorBaseCalculo, '|', ValorComissao,"
                      " '|', DataMovimento) FROM ComissaoMovimento WHERE " + onde + " ORDER BY Id");
    }
};

} // namespace

TEST_F(ComissaoDevolucao, ARefundAfterTheRecordedCommissionIsDeductedByTheNextRunOnce)
{
    ASSERT_TRUE(Registrar(agencia.ProcessarComissaoMovimento(0, Dia(2))));
    Devolver(89501);

    // The next day's run: the refunded ticket giving its 8.80 back (10 % of 88.00, the
    // fare of 100.00 less 12 % ICMS), dated that day, at the agency and rule of the sale; then the day's
    // own sale.
    const rtl::Variant pacote = agencia.ProcessarComissaoMovimento(0, Dia(3));
    EXPECT_EQ(Campos(pacote, kCampos), (V{"Devolução|03/03/2026|89501|89501|89501|Sim|-100|-5|-5|-12|-88|-8.8",
                                          "Venda|03/03/2026|89501|89507|89501|Sim|20|0|0|2.4|17.6|1.76"}));
    // Another agency's run and a run of a period before the sale's day do not list it.
    EXPECT_EQ(Campos(agencia.ProcessarComissaoMovimento(89502, Dia(3)), {"Passagem_Id"}), V{});
    EXPECT_EQ(Campos(agencia.ProcessarComissaoMovimento(0, Dia(1)), {"Passagem_Id"}), V{});

    ASSERT_TRUE(Registrar(pacote));
    EXPECT_EQ(Movimentos("Passagem_Id = 89501"),
              (V{"Venda|89501|89501|88|8.8|2026-03-02", "Devolução|89501|89501|-88|-8.8|2026-03-03"}));
    EXPECT_EQ(ScalarRaw("SELECT SUM(ValorComissao) FROM ComissaoMovimento WHERE Passagem_Id = 89501"), "0.0000");
    // Deducted once: no later run lists it again, and the other tickets' movements are as recorded.
    EXPECT_EQ(Campos(agencia.ProcessarComissaoMovimento(0, Dia(4)), {"Passagem_Id"}), V{});
    EXPECT_EQ(Movimentos("Passagem_Id <> 89501"), (V{"Venda|89504|89502|44|3.5|2026-03-02", "Venda|89502|89501|35|2.63|2026-03-02",
                                                     "Venda|89507|89501|17.6|1.76|2026-03-03"}));
}

TEST_F(ComissaoDevolucao, ATicketRefundedBeforeItsSaleWasRecordedIsDeductedByTheRunAfter)
{
    Devolver(89502);
    // Still a sale in its day's run (its commission was never recorded)...
    const rtl::Variant dia2 = agencia.ProcessarComissaoMovimento(89501, Dia(2));
    EXPECT_EQ(Campos(dia2, {"TipoOperacao", "Passagem_Id", "ValorComissao"}), (V{"Venda|89501|8.8", "Venda|89502|2.63"}));
    ASSERT_TRUE(Registrar(dia2));
    // ...and deducted by the next run of its agency: 7.5 % of the whole 35.00, no ICMS.
    EXPECT_EQ(Campos(agencia.ProcessarComissaoMovimento(89501, Dia(3)),
                     {"TipoOperacao", "Passagem_Id", "DeduzirIcms", "ValorIcms", "ValorBaseCalculo", "ValorComissao"}),
              (V{"Venda|89507|Sim|2.4|17.6|1.76", "Devolução|89502|Não|0|-35|-2.63"}));
}
