// The sale-state corrections and the sale numbering of internet tickets: the refusals, the audit rows
// (and with the audit row refused, no change), the sales module's own back-to-pending, the ticket list
// file beside the executable, and many sessions numbering one ticket at once.
#include "tests/db/manutencao/vendas_Mundo.h"

#include "common/ZuUtils.h"
#include "host/uUsuarioSessao.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/support/AoMesmoTempo.h"

#include <filesystem>
#include <fstream>

using namespace manutencaovendas;

namespace {

const std::string kCartaoConfirmar = "Esta venda já foi vinculada á \"TALURO\" ZuCar não é possível confirmar a venda!";
const std::string kCartaoVoltar = "Esta venda já foi vinculada á \"TALURO\" ZuCar não é possível voltar pendente!";

std::string Confirmada(int venda) { return ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = " + N(venda)); }

// The list file in the application folder, removed with the object.
class ArquivoLista {
public:
    explicit ArquivoLista(const std::string& texto) : caminho_(PastaAplicacao() + "lista_passagens.txt")
    {
        std::ofstream(caminho_, std::ios::binary) << texto;
    }
    ~ArquivoLista() { std::filesystem::remove(caminho_); }

private:
    std::string caminho_;
};

// The sales of the world's tickets, "ticket:agency:seller:user:date:time:confirmed:system", by ticket.
V VendasDosBilhetes()
{
    return ColumnRaw("SELECT CONCAT_WS(':', I.MSGPA50_Id, V.Seccionamento_Id, V.Pessoa_Id_Vendedor, V.Usuarios_Id,"
                     " V.DataOperacao, V.DataRegistro, V.HoraRegistro, V.Confirmada, V.Sistema, V.Tipo)"
                     " FROM VendaItemBPe I JOIN Venda V ON V.Id = I.Venda_Id WHERE I.MSGPA50_Id" + kFaixa +
                     " ORDER BY V.Id");
}

} // namespace

// Confirming and setting back: the state each starts from, the card refusal before it (even for a
// pending sale), a sale that does not exist, and the audit row of each change.
TEST_F(ManutencaoVendasDb, PendingStateCorrections)
{
    struct Caso {
        bool confirmar;
        int venda;
        std::string erro;
    };
    const Caso casos[] = {
        {true, kPendente, kSemErro},
        {true, kPendente, "Venda não encontrada ou já confirmada!"}, // now confirmed
        {true, 9949999, "Venda não encontrada ou já confirmada!"},
        {true, kPendenteComCartao, kCartaoConfirmar},
        {false, kConfirmada, kSemErro},
        {false, kConfirmada, "Venda pendente ou não disponível!"},
        {false, 9949999, "Venda pendente ou não disponível!"},
        {false, kPendenteComCartao, kCartaoVoltar},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(N(k.venda) + (k.confirmar ? " confirmar" : " voltar"));
        EXPECT_EQ(Mensagem([&] {
                      EXPECT_TRUE(k.confirmar ? suporte.ConfirmarVendaPendente(k.venda, kSuporte)
                                              : suporte.VoltarVendaPendente(k.venda, kSuporte));
                  }),
                  k.erro);
    }
    EXPECT_EQ(Confirmada(kPendente), "1");
    EXPECT_EQ(Confirmada(kConfirmada), "0");
    EXPECT_EQ(Confirmada(kPendenteComCartao), "0");
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Confirmar venda pendente|Confirmar venda pendente N° 9940001|0|9940001",
                              "ZGV XE|Manutenção suporte|Voltar venda pendente|Voltar venda pendente N° 9940002|0|9940001"}));
}

// The gate: another user's id, a user without the grant, no login; and a refused audit row leaves the
// sale as it was.
TEST_F(ManutencaoVendasDb, RefusalsLeaveTheSaleAsItWas)
{
    EXPECT_EQ(Mensagem([&] { suporte.ConfirmarVendaPendente(kPendente, kSemGrant); }), kSemPermissao);
    {
        korvane::test::SessaoLogada outro(kSemGrant);
        EXPECT_EQ(Mensagem([&] { suporte.ConfirmarVendaPendente(kPendente, kSemGrant); }), kSemPermissao);
        EXPECT_EQ(Mensagem([&] { suporte.GerarNumeroEConfirmarALP(9940001, "T994"); }), kSemPermissao);
    }
    {
        korvane::test::SessaoLogada ninguem(0);
        EXPECT_EQ(Mensagem([&] { suporte.CarregarUFsHabilitadas(); }), kSemPermissao);
    }
    FalharAuditoria();
    EXPECT_EQ(Mensagem([&] { suporte.ConfirmarVendaPendente(kPendente, kSuporte); }), "auditoria recusada");
    EXPECT_EQ(Mensagem([&] { suporte.GerarNumeroDeVendaPorPassagem(9940101, kSuporte); }),
              "Erro ao gerar número de venda: auditoria recusada");
    EXPECT_EQ(Confirmada(kPendente), "0");
    EXPECT_TRUE(VendasDosBilhetes().empty());
    EXPECT_TRUE(Auditoria().empty());
}

// The sales module's back-to-pending checks nothing (a sale with card postings goes back too), asks
// no grant, and writes its row with the session's user; a sale that does not exist leaves none.
TEST_F(ManutencaoVendasDb, SalesModuleSetsBackWithoutChecks)
{
    ExecRaw("UPDATE Venda SET Confirmada = 1 WHERE Id = 9940003");
    korvane::test::SessaoLogada vendedor(kSemGrant);
    TSMVendas vendas;
    vendas.VoltarVendaPendente(kPendenteComCartao);
    vendas.VoltarVendaPendente(9949999);
    EXPECT_EQ(Confirmada(kPendenteComCartao), "0");
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Vendas|Voltar venda pendente|Voltar venda pendente N° 9940003|0|9940002"}));

    FalharAuditoria();
    EXPECT_EQ(Mensagem([&] { vendas.VoltarVendaPendente(kConfirmada); }), "auditoria recusada");
    EXPECT_EQ(Confirmada(kConfirmada), "1");
}

// One internet ticket numbered: its sale (the agency of its issuing code, the configured seller and
// user, its sale date and time), its item and its row; again: false, nothing written; a ticket of
// another type is refused; without the settings the sale carries the seller 8161 and user 7237.
TEST_F(ManutencaoVendasDb, SaleNumberOfAnInternetTicket)
{
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('VendaInternetPessoa_Id_Vendedor', '9940501'),"
            " ('VendaInternetUsuarios_Id', '9940502')");
    EXPECT_TRUE(suporte.GerarNumeroDeVendaPorPassagem(9940101, kSuporte));
    EXPECT_FALSE(suporte.GerarNumeroDeVendaPorPassagem(9940101, kSuporte));
    EXPECT_EQ(Mensagem([&] { suporte.GerarNumeroDeVendaPorPassagem(9940106, kSuporte); }),
              "Recurso disponível apenas para passagens do tipo \"INTERNET\"");
    EXPECT_EQ(VendasDosBilhetes(), (V{"9940101:9940001:9940501:9940502:2027-03-01:2027-03-01:10:30:00:1:ZGV:Venda"}));
    const std::string venda = ScalarRaw("SELECT Venda_Id FROM VendaItemBPe WHERE MSGPA50_Id = 9940101");
    EXPECT_EQ(Auditoria(), (V{"ZGV XE|Manutenção suporte|Gerando Nº de venda|Venda Id " + venda +
                              " Id da passagem: 9940101|0|9940001"}));

    ExecRaw("DELETE FROM Parametro WHERE Nome IN ('VendaInternetPessoa_Id_Vendedor', 'VendaInternetUsuarios_Id')");
    EXPECT_TRUE(suporte.GerarNumeroDeVendaPorPassagem(9940102, kSuporte));
    EXPECT_EQ(VendasDosBilhetes().back(), "9940102:9940001:8161:7237:2027-03-01:2027-03-01:10:30:00:1:ZGV:Venda");
}

// The list file replaces the argument: "12,13" and "14" on the next line are handled in that order; a
// ticket with a sale is passed over; an item that is not a number stops the run, the tickets before it
// keeping their sales; a list of tickets that all have sales answers false.
TEST_F(ManutencaoVendasDb, TicketListFileBesideTheExecutable)
{
    {
        ArquivoLista lista("9940103,9940101\r\n9940102\n");
        EXPECT_TRUE(suporte.GerarNumeroDeVendaPorPassagem(9940104, kSuporte));
        const V vendas = VendasDosBilhetes();
        ASSERT_EQ(vendas.size(), 3u);
        EXPECT_EQ(vendas[0].substr(0, 7), "9940103");
        EXPECT_EQ(vendas[1].substr(0, 7), "9940101");
        EXPECT_EQ(vendas[2].substr(0, 7), "9940102");
        EXPECT_FALSE(suporte.GerarNumeroDeVendaPorPassagem(9940104, kSuporte));
    }
    {
        ArquivoLista lista(" 9940104 ,9a9,9940105");
        EXPECT_EQ(Mensagem([&] { suporte.GerarNumeroDeVendaPorPassagem(0, kSuporte); }), "'9a9' is not a valid integer value");
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id IN (9940104, 9940105)"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = 9940104"), "1");
}

// Many sessions numbering one ticket make one sale; the others answer false.
TEST_F(ManutencaoVendasDb, ManySessionsNumberingOneTicketMakeOneSale)
{
    constexpr int n = 8;
    std::atomic<int> verdadeiros{0};
    const auto respostas = korvane::test::AoMesmoTempo<TSMManutencaoSuporte>(
        n, "manutencao-vendas-numero-", [&](TSMManutencaoSuporte& m, int) {
            korvane::test::SessaoLogada logado(kSuporte);
            if (m.GerarNumeroDeVendaPorPassagem(9940105, kSuporte)) ++verdadeiros;
        });
    for (const std::string& r : respostas) EXPECT_EQ(r, kSemErro);
    EXPECT_EQ(verdadeiros.load(), 1);
    EXPECT_EQ(VendasDosBilhetes().size(), 1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda WHERE Seccionamento_Id = 9940001"), "4");
    EXPECT_EQ(Auditoria().size(), 1u);
}
