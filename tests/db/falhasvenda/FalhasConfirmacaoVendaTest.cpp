// The sale confirmation fails at any step that writes and leaves nothing: a requisitioned PIX sale
// with a fiscal-printer ticket and a loyalty passenger (the confirmation's world of
// tests/db/confirmacaovenda/, sale 87001 at agency 8701), and an ALP sale, each step forced to fail
// by a trigger armed on the session's write connection. After each failure: the raised message with
// the step's text, every table the call touches as it was, the contract as the caller gave it; the
// same call disarmed succeeds. The entry points that only mark a header (or a POS record) pass the
// failure on in their own words.
#include "tests/db/confirmacaovenda/ConfirmacaoVendaFixture.h"
#include "tests/db/falhasvenda/Foto.h"
#include "tests/support/FalhaDeTeste.h"

#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace confirmacaovendatest;
using korvane::test::FalhaDeTeste;
using korvane::test::Operacao;

namespace {

// Every table the sale confirmation writes or reads to decide a write.
const std::vector<std::string> kTabelas = {
    "MyOrb.MSGPA50",   "MyOrb.MSATA63",       "MyOrb.MSGPA50EmbarqueAlternativo", "Requisicao", "PassagemTemp",
    "VendaItemECF",    "ECFItem",             "Venda",                            "BPeNumeracao",
    "TransacaoFidelidade", "TransacaoFidelidadeItens", "ALPPassagemEmitida",      "VendaItemBPe", "CartaoPOS"};

// The printer SER8701 of the world at counters COO 100, CCF 50, GRG 7 and GNF 20.
std::shared_ptr<TZuDadosECF> DadosECF()
{
    auto d = std::make_shared<TZuDadosECF>();
    d->SetNumeroFabricacaoECF("SER8701");
    d->SetCOO("100"), d->SetCCF("50"), d->SetGRG("7"), d->SetGNF("20");
    return d;
}

// Which sale a case confirms: the requisitioned one (ConfirmarVendaRequisitada) or the ALP one
// (ConfirmarVendaAtendimento).
enum class Venda { Requisitada, Alp };

struct Passo {
    const char* nome;
    Venda venda;
    const char* tabela;
    Operacao operacao;
    const char* quando;
    const char* texto;         // the step's own text before the database's message
    bool semMensagem = false;  // the step reports in its own words only
};

// In the order a call runs them.
const Passo kPassos[] = {
    {"requisition header", Venda::Requisitada, "Requisicao", Operacao::Insert, "", ""},
    {"pending-ticket row", Venda::Requisitada, "PassagemTemp", Operacao::Insert, "", ""},
    {"ticket rewrite", Venda::Requisitada, "MyOrb.MSGPA50", Operacao::Update, "NEW.Codigo <=> OLD.Codigo",
     "Erro na classe: EMySQLNativeException\r\nErro: "},
    {"history note", Venda::Requisitada, "MyOrb.MSATA63", Operacao::Insert, "NEW.CCODIGO = '08701'", ""},
    {"alternative boarding", Venda::Requisitada, "MyOrb.MSGPA50EmbarqueAlternativo", Operacao::Insert, "",
     "Erro ao gravar Embarque Auxiliar", true},
    {"fiscal counters", Venda::Requisitada, "VendaItemECF", Operacao::Update, "", ""},
    {"printer's last number", Venda::Requisitada, "ECFItem", Operacao::Update, "", ""},
    {"sale header", Venda::Requisitada, "Venda", Operacao::Update, "", ""},
    {"PIX renumbering", Venda::Requisitada, "MyOrb.MSGPA50", Operacao::Update, "NOT (NEW.Codigo <=> OLD.Codigo)", ""},
    {"PIX history copy", Venda::Requisitada, "MyOrb.MSATA63", Operacao::Insert, "NEW.CCODIGO = '08799'", ""},
    {"loyalty transaction", Venda::Requisitada, "TransacaoFidelidade", Operacao::Insert, "",
     "Erro ao gravar dados da transação do Fidelidade", true},
    {"loyalty items", Venda::Requisitada, "TransacaoFidelidadeItens", Operacao::Insert, "",
     "Erro ao gravar dados da transação do Fidelidade", true},
    // The ALP link only logs its failure; the ALP's itineraries then still wait for the ticket.
    {"ALP link", Venda::Alp, "ALPPassagemEmitida", Operacao::Insert, "", "Existem itinerários pendentes nesta ALP.",
     true},
    {"ALP pending-ticket row", Venda::Alp, "PassagemTemp", Operacao::Insert, "", ""},
};

class FalhasConfirmacaoVenda : public ConfirmacaoVendaDb {
protected:
    // The world's deletions (it writes its rows after them): nothing of these tests stays.
    static void TearDownTestSuite() { ExecRaw(kMundo.substr(0, kMundo.find("INSERT"))); }

    // The requisitioned PIX sale 87001: ticket 87101 a requisitioned BPe (itinerary 87201, contract
    // discount 5, alternative boarding 8702) and 87102 a fiscal-printer ticket, both of the loyalty
    // passenger 87060. The packet of its rows.
    rtl::Variant PrepararRequisitada()
    {
        ReiniciarMundo();
        Bilhete requisitada{87101, 87001, "45", "02"};
        Bilhete ecf{87102, 87001, "30", "01", "N", "ECF87011", true};
        requisitada.pessoa = ecf.pessoa = 87060;
        Bilhetes({requisitada, ecf});
        ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (87001, 'PIX', 78)");
        return Pacote({{requisitada, 87201, rtl::Currency(5), {}, "8702"}, {ecf}});
    }

    // The ALP sale 87001: two tickets for the two seats of ALP 87001's itinerary.
    rtl::Variant PrepararAlp()
    {
        ReiniciarMundo();
        const std::vector<Bilhete> b = {{87101, 87001, "40", "03"}, {87102, 87001, "40", "03"}};
        Bilhetes(b);
        return Pacote({{b[0]}, {b[1]}});
    }

    std::string ConfirmarRequisitada(const rtl::Variant& pacote, const std::shared_ptr<TContrato>& contrato)
    {
        double total = 0;
        auto ecf = DadosECF();
        return Mensagem([&] { vendas.ConfirmarVendaRequisitada(pacote, 87001, "Linha", Sessao(), 0, contrato, total, ecf); });
    }

    std::string ConfirmarAlp(const rtl::Variant& pacote)
    {
        rpc::Out<double> desconto;
        return Mensagem([&] { vendas.ConfirmarVendaAtendimento(pacote, 87001, "Linha", Sessao(), 87001, desconto); });
    }
};

std::shared_ptr<TContrato> Contrato()
{
    auto c = std::make_shared<TContrato>();
    c->Id = 87001;
    c->NumeroManual = "REQ-FALHA";
    c->Qtd_PassagemEmitir = 2;
    return c;
}

} // namespace

TEST_F(FalhasConfirmacaoVenda, ASaleConfirmationThatFailsAtAnyStepLeavesNothing)
{
    db::Connection* escrita = KorvaneServidor->ConexaoMysqlGravacao();
    for (const Passo& p : kPassos) {
        SCOPED_TRACE(p.nome);
        const bool alp = p.venda == Venda::Alp;
        const rtl::Variant pacote = alp ? PrepararAlp() : PrepararRequisitada();
        // One contract object for both calls, as a caller that retries holds it.
        const auto contrato = Contrato();
        const auto confirmar = [&] { return alp ? ConfirmarAlp(pacote) : ConfirmarRequisitada(pacote, contrato); };
        const std::string antes = falhasvenda::Foto(kTabelas);
        FalhaDeTeste falha(p.tabela, p.operacao, p.quando);
        falha.Armar(escrita);
        const std::string erro = confirmar();
        EXPECT_EQ(erro.find(p.semMensagem ? std::string(p.texto) : p.texto + falha.Texto()), 0u) << erro;
        EXPECT_EQ(falhasvenda::Foto(kTabelas), antes);
        EXPECT_EQ(vendas.FContrato, nullptr);
        EXPECT_EQ(contrato->Requisicao_Id, 0) << "a requisition the rollback removed";
        falha.Desarmar();
        const std::string tabelaAntes = falhasvenda::Foto({p.tabela});
        EXPECT_EQ(confirmar(), "(sem erro)");
        EXPECT_NE(falhasvenda::Foto({p.tabela}), tabelaAntes) << "the step wrote nothing once disarmed";
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 87001"), "1");
        if (!alp) {
            // The pending row names the requisition the successful call wrote.
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemTemp T JOIN Requisicao R ON R.Id = T.Requisicao_Id"
                                " WHERE T.A50cBilhete = '0000087101' AND R.Contrato_Id = 87001"),
                      "1");
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM TransacaoFidelidade WHERE Referencia_Id = 87001"), "1");
            EXPECT_EQ(ScalarRaw("SELECT Codigo FROM MyOrb.MSGPA50 WHERE Id = 87101"), "08799");
            EXPECT_EQ(ScalarRaw("SELECT COO FROM VendaItemECF WHERE MSGPA50_Id = 87102"), "103");
        } else {
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALPPassagemEmitida WHERE MSGPA50_Id IN (87101, 87102)"), "2");
        }
    }
}

namespace {

// An entry point that marks a header or completes a POS record on its own, the table it writes and the
// text its failure carries before the database's message.
struct Marcacao {
    const char* nome;
    const char* tabela;
    const char* texto;
    std::function<void(TSMVendas&)> chamar;
    const char* conferir; // what the successful call leaves
    const char* esperado;
};

} // namespace

TEST_F(FalhasConfirmacaoVenda, TheHeaderAndPosEntryPointsPassTheFailureOnAndChangeNothing)
{
    const Marcacao casos[] = {
        {"ConfirmarVendaSeccionamento", "Venda", "Erro ao atualizar venda: ",
         [](TSMVendas& v) { v.ConfirmarVendaSeccionamento(87001, 87001); },
         "SELECT CONCAT(Confirmada, '|', DataRegistro IS NOT NULL) FROM Venda WHERE Id = 87001", "1|1"},
        {"ConfirmarVenda_Id", "Venda", "", [](TSMVendas& v) { v.ConfirmarVenda_Id(87001); },
         "SELECT CONCAT(Confirmada, '|', DataRegistro IS NULL) FROM Venda WHERE Id = 87001", "1|1"},
        {"ConfirmarPOSPendente", "CartaoPOS", "",
         [](TSMVendas& v) {
             auto d = std::make_shared<TCartaoPOS>();
             d->Id = 87001;
             d->Tipo = 2;
             d->NumeroDocumento = "DOC-87";
             EXPECT_TRUE(v.ConfirmarPOSPendente(d));
         },
         "SELECT CONCAT(Tipo, '|', NumeroDocumento) FROM CartaoPOS WHERE Id = 87001", "2|DOC-87"},
    };
    db::Connection* escrita = KorvaneServidor->ConexaoMysqlGravacao();
    for (const Marcacao& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        ExecRaw("INSERT INTO CartaoPOS (Id, Valor, Tipo) VALUES (87001, 78, 1)");
        const std::string antes = falhasvenda::Foto(kTabelas);
        FalhaDeTeste falha(c.tabela, Operacao::Update);
        falha.Armar(escrita);
        EXPECT_EQ(Mensagem([&] { c.chamar(vendas); }), c.texto + falha.Texto());
        EXPECT_EQ(falhasvenda::Foto(kTabelas), antes);
        falha.Desarmar();
        EXPECT_EQ(Mensagem([&] { c.chamar(vendas); }), "(sem erro)");
        EXPECT_EQ(ScalarRaw(c.conferir), c.esperado);
    }
}
