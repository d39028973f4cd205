// TSMVendas's deletions while a sale is open, against the database and a local stand-in of the BPe
// service: a point of sale taking each ticket out and then the sale, the BPe status answers, "9999",
// the refusals of a confirmed sale and of another ticket's item, the principals of a ticket's links,
// the emitted test of every BPe item, the discount line, and deletion racing the sale's confirmation.
#include "tests/db/exclusao/ExclusaoFixture.h"

#include "common/uTipo/ImpressoraFiscal.h"
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSituacaoBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Server.h"
#include "platform/rtl/DateTime.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/support/AoMesmoTempo.h"

#include <memory>
#include <string>

using namespace exclusaotest;
using korvane::test::Mensagem;

namespace {

const char* const kChave = "35270109470000000000630010000000011000000019";

class Exclusao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The BPe module hands its status query over when it is registered, as at the server's start.
        servidor_ = new rpc::TDSServer;
        RegistrarSMBPe(*servidor_);
        fake_ = new fakes::FakeBPe;
    }
    static void TearDownTestSuite()
    {
        delete fake_;
        delete servidor_;
        ExecRaw(kLimpar);
    }
    void SetUp() override
    {
        ReiniciarMundo();
        ExecRaw("UPDATE Parametro SET Valor = '" + fake_->UrlBase() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
        fake_->Responder(fakes::RespostaBPe::Status101);
        fake_->Limpar();
    }

    std::string ExcluirItem(const std::string& modelo, const std::string& serie, int numero, int item = 0,
                            const std::string& tipo = "01")
    {
        return Mensagem([&] { vendas.ExcluirItem("09470", modelo, serie, tipo, std::to_string(numero), item); });
    }
    // ExcluirVenda_v2: "true" or "false: <pMsg>", or the message it raised.
    std::string ExcluirVendaV2(int venda)
    {
        std::string r;
        const std::string m = Mensagem([&] {
            rpc::Out<std::string> msg;
            msg = "antes";
            r = vendas.ExcluirVenda_v2(venda, msg) ? "true" + *msg : "false: " + *msg;
        });
        return m == "(sem erro)" ? r : m;
    }

    static inline rpc::TDSServer* servidor_ = nullptr;
    static inline fakes::FakeBPe* fake_ = nullptr;
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

// The point of sale takes the printed-form ticket out (its item found in the open sale), then the BPe
// ticket (its item given; the service says its key is not in force), then the sale: nothing of the sale
// is left, the form is back in stock as not used, and another sale on the trip is untouched.
TEST_F(Exclusao, PointOfSaleRemovesEachItemThenTheSale)
{
    Venda(9470001, 9470100);
    Venda(9470002, 9470200);
    const V outra = Resto(9470002, 9470200);
    ASSERT_EQ(outra.size(), 29u) << "the other sale has a row in every table";
    // The printed-form ticket: the sale's lowest ticket linked by type 10 (from its computerised voucher).
    EXPECT_EQ(ScalarRaw("SELECT Func_Passagem_Id(9470001)"), "9470101");

    EXPECT_EQ(ExcluirItem("PF", "A", 9470101), "(sem erro)");
    EXPECT_EQ(Utilizado(9470101), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id IN (9470101, 9470102)"), "0")
        << "the ticket and its computerised voucher";
    EXPECT_EQ(ExcluirItem("BPE", "1", 9470103, 9470103), "(sem erro)");
    ASSERT_EQ(fake_->Pedidos().size(), 1u);
    EXPECT_EQ(fake_->Pedidos()[0].Caminho(), std::string("/bpe.v2/consultar/situacao/") + kChave);
    EXPECT_EQ(ExcluirVendaV2(9470001), "true");

    // Only the electronic ticket's history note stays: its identity is the BPe's, never sold again.
    EXPECT_EQ(Resto(9470001, 9470100), V{"MSATA63=1"});
    EXPECT_EQ(ScalarRaw("SELECT CBILHET FROM MyOrb.MSATA63 WHERE CCODIGO = '09470' AND CBILHET BETWEEN '0009470101' AND '0009470103'"),
              "0009470103");
    EXPECT_EQ(Resto(9470002, 9470200), outra);
    EXPECT_EQ(Utilizado(9470201), "1");
    EXPECT_EQ(ScalarRaw("SELECT Func_Passagem_Id(9470001)"), "0");
}

// The service's answer on the BPe ticket's key: in force (100, 102) refuses with the key; any other
// status lets the ticket go; an error answer, a closed port or a time-out refuse as unanswered. A
// refusal leaves the sale whole. "9999" is not asked at all.
TEST_F(Exclusao, TheBPeServiceStatusDecides)
{
    host::DefinirTempoConsultaSituacaoBPe(500);
    const struct {
        const char* nome;
        fakes::RespostaBPe resposta;
        int silencio;
        std::string esperado;
    } casos[] = {
        {"100", fakes::RespostaBPe::Status100, 0,
         std::string("A Passagem a ser excluída já existe uma emissão de BP-e\r\nChave de acesso: ") + kChave},
        {"102", fakes::RespostaBPe::Status102, 0,
         std::string("A Passagem a ser excluída já existe uma emissão de BP-e\r\nChave de acesso: ") + kChave},
        {"500", fakes::RespostaBPe::Erro500, 0, "Não foi possível consultar a situação do BP-e"},
        {"time-out", fakes::RespostaBPe::Status101, 2000,
         "Não foi possível consultar a situação do BP-e da passagem a ser excluída: tempo de resposta esgotado"},
        {"101", fakes::RespostaBPe::Status101, 0, "(sem erro)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        ExecRaw("UPDATE Parametro SET Valor = '" + fake_->UrlBase() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
        Venda(9470001, 9470100);
        fake_->Responder(c.resposta);
        fake_->Silenciar(c.silencio);
        const std::string m = ExcluirItem("BPE", "1", 9470103);
        EXPECT_EQ(m.substr(0, c.esperado.size()), c.esperado) << m;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Id = 9470103"), c.silencio || c.esperado != "(sem erro)" ? "1" : "0");
    }
    fake_->Silenciar(0);
    host::DefinirTempoConsultaSituacaoBPe(90000);

    // A closed port is no answer either.
    ReiniciarMundo();
    Venda(9470001, 9470100);
    ExecRaw("UPDATE Parametro SET Valor = '" + fakes::FakeBPe::UrlPortaFechada() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
    const V inteira = Resto(9470001, 9470100);
    EXPECT_NE(ExcluirItem("BPE", "1", 9470103).find("Não foi possível consultar a situação do BP-e"), std::string::npos);
    EXPECT_EQ(Resto(9470001, 9470100), inteira);

    // "9999": the key is not asked, the item and side rows go, the record and its satellites stay.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET CodAgExt = '9999', Serie = '  123' WHERE Id = 9470103;"
            " INSERT INTO ALPPassagemEmitida (ALPPassagemItinerario_Id, MSGPA50_Id) VALUES (1, 9470103)");
    fake_->Limpar();
    EXPECT_EQ(ExcluirItem("BPE", "123", 9470103), "(sem erro)") << "nor is a BPe series refused";
    EXPECT_TRUE(fake_->Pedidos().empty());
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9470103), '|',"
                        " (SELECT COUNT(*) FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id = 9470103), '|',"
                        " (SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = 9470103), '|',"
                        " (SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id = 9470103))"),
              "1|1|0|0");
}

// The stand-in that writes as the service does (the demo's) answers a key from what it recorded: an
// authorised key is in force, a key it never authorised is not known (217) and the ticket may go.
TEST_F(Exclusao, TheRecordingStandInAnswersFromItsRecords)
{
    fakes::FakeBPe servico;
    servico.GravarNoBanco(fakes::BancoBPe::DoAmbiente());
    ExecRaw("UPDATE Parametro SET Valor = '" + servico.UrlBase() + "' WHERE Nome = 'ApiBPeHostHomologacao'");
    Venda(9470001, 9470100);
    Venda(9470002, 9470200);
    ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = '35270109470000000000630010000000021000000029', Protocolo = '135270000000002'"
            " WHERE Id = 9470203");
    EXPECT_EQ(ExcluirItem("BPE", "1", 9470203),
              "A Passagem a ser excluída já existe uma emissão de BP-e\r\nChave de acesso: 35270109470000000000630010000000021000000029");
    EXPECT_EQ(ExcluirItem("BPE", "1", 9470103), "(sem erro)");
    EXPECT_EQ(servico.Pedidos().size(), 2u);
}

// Refusals: a confirmed sale in the three deletions, each in its shape; another ticket's item; a BPe
// series; a missing ticket; a ticket issued from a pre-paid voucher (refused inside the transaction).
// Each leaves the sale whole.
TEST_F(Exclusao, RefusalsLeaveTheSaleWhole)
{
    Venda(9470003, 9470300);
    const V confirmada = Resto(9470003, 9470300);
    const std::string vc = "Não é possível excluir uma venda já confirmada!";
    EXPECT_EQ(ExcluirItem("PF", "A", 9470301).rfind("ExcluirItem - " + vc + " ", 0), 0u);
    EXPECT_EQ(ExcluirItem("PF", "A", 9470301, 9470301).rfind("ExcluirItem - " + vc + " ", 0), 0u);
    EXPECT_EQ(Mensagem([&] { vendas.ExcluirVenda(9470003); }), "Erro ao excluir venda: " + vc);
    EXPECT_EQ(ExcluirVendaV2(9470003), "false: " + vc);
    EXPECT_EQ(Resto(9470003, 9470300), confirmada);

    Venda(9470001, 9470100);
    const V aberta = Resto(9470001, 9470100);
    EXPECT_EQ(ExcluirItem("PF", "A", 9470101, 9470301).rfind("ExcluirItem - O item de venda 9470301 não é desta passagem.", 0), 0u);
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Serie = '  012' WHERE Id = 9470103");
    EXPECT_EQ(ExcluirItem("BPE", "012", 9470103), "A Passagem informada é um BP-e e não pode ser excluida!");
    EXPECT_EQ(ExcluirItem("PF", "A", 9470199), "Passagem não encontrada para excluir o item!");
    ExecRaw("INSERT INTO ALPPassagemEmitida (ALPPassagemItinerario_Id, MSGPA50_Id) VALUES (1, 9470101)");
    EXPECT_EQ(ExcluirItem("PF", "A", 9470101).rfind("ExcluirItem - Não é possível excluir uma passagem com ALP/WEB/TELEVENDA emitida! ", 0), 0u);
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Serie = '    1' WHERE Id = 9470103");
    EXPECT_EQ(Resto(9470001, 9470100), aberta);
    EXPECT_EQ(Utilizado(9470101), "1");
}

// The principal of the removed ticket's newest link: another sale's ticket that a printed-form ticket
// substituted (link 3) comes back to "N" and stays; the voucher a BPe was issued for (link 10) too; a
// pre-paid reservation (link 7) points back at its principal.
TEST_F(Exclusao, PrincipalsOfTheLinks)
{
    Venda(9470001, 9470100);
    ExecRaw(SqlPassagem({9470150, "PF", "A", "01", "9471", "S"}) + SqlPassagem({9470151, "VOUCHER", "7", "01", "9471", "E"}) +
            SqlPassagem({9470152, "PF", "A", "01", "9471", "E"}) +
            " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (9470002, 9470150);"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            "  (9470150, 9470101, 3), (9470150, 9470160, 11), (9470151, 9470103, 10), (9470152, 9470103, 7);"
            " INSERT INTO ALPPassagemReserva (MSGPA50_Id) VALUES (9470103)");
    // The printed-form ticket's newest link 3/10 is the substitution (its voucher's link is older).
    EXPECT_EQ(ExcluirItem("PF", "A", 9470101), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(SitBilh, '|', (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9470150))"
                        " FROM MyOrb.MSGPA50 WHERE Id = 9470150"),
              "N|0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem WHERE MSGPA50_Id = 9470150"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = 9470102"), "1")
        << "the voucher of the older link is not this ticket's newest principal";

    // The BPe ticket: its reservation goes back to the pre-paid principal (link 7 gone, "N"); the newest
    // of its links 3/10/8/11 (the voucher it was issued for) is in force again.
    ExecRaw("DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 9470103 AND Tipo = 8");
    EXPECT_EQ(ExcluirItem("BPE", "1", 9470103), "(sem erro)");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, '|', SitBilh) FROM MyOrb.MSGPA50 WHERE Id IN (9470151, 9470152) ORDER BY Id"),
              (V{"9470151|N", "9470152|N"}));
    EXPECT_EQ(ScalarRaw("SELECT MSGPA50_Id FROM ALPPassagemReserva WHERE MSGPA50_Id BETWEEN 9470100 AND 9470199"), "9470152");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 9470103"), "0");
}

// A fiscal-printer ticket found in the open sale takes its computerised voucher with it (the voucher is
// an item of the same sale); a voucher that is another sale's item stays, in force again.
TEST_F(Exclusao, AFiscalTicketTakesOnlyItsOwnSalesVoucher)
{
    for (const bool mesmaVenda : {true, false}) {
        SCOPED_TRACE(mesmaVenda ? "this sale's voucher" : "another sale's voucher");
        ReiniciarMundo();
        ExecRaw(SqlPassagem({9470121, "ECF1", "1"}) + SqlPassagem({9470122, "VOUCHER", "7", "01", "9471", "E"}) +
                " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (9470121, 9470001, 9470121);"
                " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9470122, " +
                (mesmaVenda ? "9470001" : "9470002") + ", 9470122);"
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9470122, 9470121, 10)");
        EXPECT_EQ(ExcluirItem("ECF1", "1", 9470121), "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemECF WHERE Id = 9470121"), "0");
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(Id, '|', SitBilh) FROM MyOrb.MSGPA50 WHERE Id IN (9470121, 9470122)"),
                  mesmaVenda ? V{} : V{"9470122|N"});
        EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM VendaItemBPe WHERE Id = 9470122), '|',"
                            " (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9470122), '|',"
                            " (SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9470122))"),
                  mesmaVenda ? "0|0|0" : "1|1|0");
    }
}

// ExcluirVenda_v2 tests every BPe item of the sale: an emitted second item refuses with the message of
// its kind (protocol, or contingency), nothing deleted; a key without outcome does not count.
TEST_F(Exclusao, EveryBPeItemOfTheSaleIsTested)
{
    const std::string emitido = "false: O BP-e referênte a este bilhete já foi emitido, consulte os detalhes da passagem e realize a impressão.";
    const std::string contingencia =
        "false: O BP-e referênte a este bilhete foi emitido em contingência, consulte os detalhes da passagem e realize a impressão.";
    const struct {
        const char* nome;
        const char* outcome;
        std::string esperado;
    } casos[] = {
        {"protocol", "Protocolo = '135270000000001'", emitido},
        {"contingency", "DataHoraContingencia = '2027-01-05 10:00:00'", contingencia},
        {"key only", "Processado = 1", "true"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        Venda(9470001, 9470100);
        ExecRaw(SqlPassagem({9470104, "BPE", "1"}) +
                " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso) VALUES (9470001, 9470104, '" + kChave + "');"
                " UPDATE VendaItemBPe SET " + c.outcome + " WHERE MSGPA50_Id = 9470104");
        EXPECT_EQ(ExcluirVendaV2(9470001), c.esperado);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Id = 9470001"), c.esperado == "true" ? "0" : "1");
    }
    ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id = 9470104");
    // ExcluirVenda: the sale's rows go, its tickets stay.
    Venda(9470002, 9470200);
    EXPECT_EQ(Mensagem([&] { EXPECT_TRUE(vendas.ExcluirVenda(9470002)); }), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9470002"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9470201 AND 9470203"), "3")
        << "the tickets stay";
}

// A discount line: refused once in a cash closing and when missing (the method's prefix on both);
// otherwise deleted with the history note. The instalment exception's use and the printer assignment.
TEST_F(Exclusao, DiscountLineInstalmentUseAndPrinter)
{
    Venda(9470001, 9470100);
    const std::string linha =
        ScalarRaw("SELECT Id FROM MyOrb.DescontoItem WHERE Empresa = '09470' AND Bilhete = '0009470101' AND Tipo = 'Cupom'");
    auto historico = std::make_shared<THistoricoPassagem>(9470101, "Exclusão de desconto", "9471", "Agência da Exclusão",
                                                          "9470", "caixa", "Caixa", "", "Desconto removido");
    ExecRaw("UPDATE MyOrb.DescontoItem SET DataCaixa = '2027-01-05' WHERE Id = " + linha);
    EXPECT_EQ(Mensagem([&] { vendas.ExcluirDescontoItem(std::stoi(linha), historico); }),
              "Erro ao excluir desconto item: Este registro já está vinculado ao caixa.");
    EXPECT_EQ(Mensagem([&] { vendas.ExcluirDescontoItem(9479999, historico); }),
              "Erro ao excluir desconto item: Nenhum registro encontrado.");
    ExecRaw("UPDATE MyOrb.DescontoItem SET DataCaixa = NULL WHERE Id = " + linha);
    const std::string notas = "SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '09470' AND CBILHET = '0009470101'";
    EXPECT_EQ(ScalarRaw(notas), "1");
    EXPECT_EQ(Mensagem([&] { vendas.ExcluirDescontoItem(std::stoi(linha), historico); }), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Empresa = '09470' AND Bilhete = '0009470101'"), "1");
    EXPECT_EQ(ScalarRaw(notas), "2");

    const std::string uso = ScalarRaw("SELECT Id FROM VendaParcelamentoExcecaoItem WHERE Venda_Id = 9470001");
    EXPECT_TRUE(vendas.ExcluirVendaParcelamentoExcecaoItem(std::stoi(uso)));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaParcelamentoExcecaoItem WHERE Venda_Id = 9470001"), "0");
    ExecRaw("INSERT INTO ProdutoImpressora (SeccionamentoPDV_Id, Produto_Id, Impressora) VALUES"
            " (9470001, 9470001, 'a'), (9470001, 9470001, 'b'), (9470001, 9470002, 'c'), (9470002, 9470001, 'd')");
    vendas.ExcluirProdutoImpressora(9470001, 9470001);
    EXPECT_EQ(ColumnRaw("SELECT Impressora FROM ProdutoImpressora WHERE SeccionamentoPDV_Id BETWEEN 9470000 AND 9479999"
                        " ORDER BY Impressora"),
              (V{"c", "d"}));
}

// Deleting and confirming one sale at once, each in a session of its own, over many rounds: the end
// is a whole confirmed sale (the deletion refused) or no sale at all, never a part of either.
TEST_F(Exclusao, DeletionAndConfirmationOfOneSaleAtOnce)
{
    auto sessao = std::make_shared<TSessao>();
    sessao->Usuario_Id = 9470090;
    sessao->Seccionamento_Id = 9470001;
    sessao->Seccionamento_Codigo = "9471";
    sessao->Seccionamento_Nome = "Agência da Exclusão";
    int confirmadas = 0, excluidas = 0;
    for (int rodada = 0; rodada < 12; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarMundo();
        // Two BPe tickets without a key: the confirmation's packet rows name them.
        ExecRaw(SqlPassagem({9470111, "BPE", "1"}) + SqlPassagem({9470112, "BPE", "1"}) +
                " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (9470111, 9470001, 9470111), (9470112, 9470001, 9470112);"
                " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (9470001, 'Dinheiro', 80.00)");
        data::TClientDataSet cds;
        cds.FieldDefs().Add("Bilhete_Empresa", data::ftString, 5);
        cds.FieldDefs().Add("Bilhete_Modelo", data::ftString, 10);
        cds.FieldDefs().Add("Bilhete_Serie", data::ftString, 5);
        cds.FieldDefs().Add("Bilhete_Numero", data::ftString, 10);
        cds.FieldDefs().Add("VendaItem_Id", data::ftInteger, 0);
        cds.FieldDefs().Add("Seccionamento_Origem", data::ftString, 4);
        cds.CreateDataSet();
        for (int id : {9470111, 9470112}) {
            cds.Append();
            cds.FieldByName("Bilhete_Empresa").SetAsString("09470");
            cds.FieldByName("Bilhete_Modelo").SetAsString("BPE");
            cds.FieldByName("Bilhete_Serie").SetAsString("1");
            cds.FieldByName("Bilhete_Numero").SetAsString(std::to_string(id));
            cds.FieldByName("VendaItem_Id").SetAsInteger(id);
            cds.FieldByName("Seccionamento_Origem").SetAsString("9471");
            cds.Post();
        }
        const rtl::Variant pacote(cds.Data());
        const bool pelaAgencia = rodada % 2 == 1; // the header-only confirmation every other round
        const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(2, "exclusao", [&](TSMVendas& v, int i) {
            if (i == 0) {
                rpc::Out<std::string> msg;
                v.ExcluirVenda_v2(9470001, msg);
                if (!msg->empty()) GerarErro(*msg);
            } else if (pelaAgencia) {
                v.ConfirmarVendaSeccionamento(9470001, 9470001);
            } else {
                rpc::Out<double> desconto;
                rpc::Out<std::int32_t> id;
                auto ecf = std::make_shared<TZuDadosECF>();
                v.ConfirmarValidarVenda(pacote, 9470001, "Linha da Exclusão", sessao, 0, desconto, id, ecf);
            }
        });
        const std::string venda = ScalarRaw("SELECT IFNULL(MAX(Confirmada), 'nenhuma') FROM Venda WHERE Id = 9470001");
        const std::string itens = ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9470001), '|',"
                                            " (SELECT COUNT(*) FROM VendaPagamento WHERE Venda_Id = 9470001))");
        if (venda == "1") {
            EXPECT_EQ(respostas[1], "(sem erro)");
            ++confirmadas;
            EXPECT_EQ(itens, "2|1");
            EXPECT_EQ(respostas[0], "Não é possível excluir uma venda já confirmada!");
        } else {
            ++excluidas;
            EXPECT_EQ(venda, "nenhuma");
            EXPECT_EQ(itens, "0|0");
            EXPECT_EQ(respostas[0], "(sem erro)");
            // The header-only confirmation of a removed sale changes nothing; the full one refuses it.
            EXPECT_EQ(respostas[1], pelaAgencia ? "(sem erro)" : "Venda não encontrada: 9470001");
        }
    }
    EXPECT_EQ(confirmadas + excluidas, 12);
}

} // namespace
