// The last free form of a stock sold by several sellers at once: one ticket on it, the form marked once.
// The ticket identity's unique key is what keeps a second ticket out.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "tests/db/confirmacaofast/ConfirmacaoFastDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace fastconf;

namespace {

// Form EST / 1 of company 00001: number 8 used, number 9 the last free one, both at agency 0002.
const char* const kFormulario = R"SQL(
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9480001, 'EST');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (9480001, '1');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque)
  VALUES (9480001, 'EST00001', 'Bilhete de estoque', 1, 'Impresso', 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, SubTipo, ModeloImpresso_id, SerieImpresso_id)
  VALUES (9480001, 9480001, 'Passagem', 'Normal', 9480001, 9480001);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado) VALUES
  (9480008, 9480001, 8, 2, 1), (9480009, 9480001, 9, 2, 0);
)SQL";

const char* const kApagar =
    "DELETE FROM ModeloImpresso WHERE Id = 9480001; DELETE FROM SerieImpresso WHERE Id = 9480001;"
    " DELETE FROM Produto WHERE Id = 9480001; DELETE FROM ProdutoImpresso WHERE Id = 9480001;"
    " DELETE FROM ProdutoIndividual WHERE Id IN (9480008, 9480009);";

void Confirmar(TSMVendas& vendas, const rtl::Variant& pacote)
{
    rpc::Out<std::string> msg;
    rpc::Out<std::int32_t> pVenda;
    rpc::Out<std::int32_t> pPassagem;
    if (!vendas.ConfirmarPassagemFast(pacote, Sessao(), 77, msg, pVenda, pPassagem, false)) throw rtl::Exception(*msg);
}

void ExecutarNa(db::Connection* c, const std::string& sql)
{
    db::Query q;
    q.SetConnection(c);
    q.ExecSQL(sql);
}

class UltimoImpresso : public FixtureFast {
protected:
    void SetUp() override
    {
        FixtureFast::SetUp();
        ExecRaw(std::string(kApagar) + kFormulario);
    }
    // The tickets, voucher copies, sale items and locks of these sales on the fixture's trip go too.
    void TearDown() override
    {
        const std::string daViagem = " IN (SELECT Id FROM MyOrb.MSGPA50 WHERE CodLin = '1001' AND Saida = '2027-03-01')";
        ExecRaw(std::string(kApagar) + "DELETE FROM VendaItem WHERE MSGPA50_Id" + daViagem + ";"
                " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal" + daViagem + ";"
                " DELETE FROM MyOrb.MSGPA50 WHERE CodLin = '1001' AND Saida = '2027-03-01';"
                " DELETE FROM MyOrb.MSGPA90 WHERE Id BETWEEN 41 AND 43;");
    }
};

// What the stock and the sale hold: the seats of the tickets on form 9, the five flags of forms 8 and
// 9, the sale items, the seat locks left.
std::string Estado()
{
    return ScalarRaw(
        "SELECT CONCAT_WS(' | ',"
        " (SELECT GROUP_CONCAT(Poltrona) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'EST' AND Bilhete = '0000000009'),"
        " (SELECT GROUP_CONCAT(CONCAT(Numero, ':', Utilizado, Cancelado, Destruido, EmTransito, Extraviado) ORDER BY Numero)"
        "    FROM ProdutoIndividual WHERE Id IN (9480008, 9480009)),"
        " (SELECT COUNT(*) FROM VendaItem), (SELECT COUNT(*) FROM MyOrb.MSGPA90))");
}

const int kPoltronas[] = {3, 4, 5};

// Each seller's packet: form EST / 1 / 9 on a seat and lock of its own, a passenger of its own.
std::vector<rtl::Variant> Pacotes()
{
    ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA90; DELETE FROM VendaItem;"
            " UPDATE ProdutoIndividual SET Utilizado = 0 WHERE Id = 9480009");
    std::vector<rtl::Variant> pacotes;
    for (int i = 0; i < 3; ++i) {
        passetest::Semaforo(41 + i, kPoltronas[i]);
        pacotes.push_back(Pacote({Assento({{"Bilhete_Modelo", "EST"}, {"Bilhete_Serie", "1"}, {"Bilhete_Numero", 9},
                                           {"Poltrona", kPoltronas[i]}, {"Semaforo_Id", 41 + i},
                                           {"Passageiro_Nome", "Passageiro " + std::to_string(i)}})}));
    }
    return pacotes;
}

std::string Juntas(const std::vector<std::string>& respostas)
{
    std::string s;
    for (const auto& r : respostas) s += r + "\n";
    return s;
}

} // namespace

// The ticket record, the seat lock's release and the marking as the confirmation writes them, in one
// transaction per seller: the identity's unique key lets one seller commit; the others fail on it and
// roll back, their locks kept and the form marked once.
TEST_F(UltimoImpresso, ThreeSellersWritingTheLastFormCommitOnce)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        Pacotes();
        const auto respostas = AoMesmoTempo<TSMVendas>(3, "registro", [&](TSMVendas& v, int i) {
            db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
            TMSGPA50 m;
            m.Codigo = m.Empresa = "00001";
            m.Modelo = "       EST";
            m.Serie = "    1";
            m.Bilhete = "0000000009";
            m.CodLin = m.Linha = "1001";
            m.Poltrona = "0" + std::to_string(kPoltronas[i]);
            m.SitBilh = "N";
            THistoricoPassagem historico;
            historico.Operacao = "Venda";
            std::int32_t id = 0;
            c->StartTransaction();
            try {
                v.GravarMSGP50(m, historico, id, c);
                ExecutarNa(c, "DELETE FROM MyOrb.MSGPA90 WHERE Id = " + std::to_string(41 + i));
                v.MarcarImpressoComoUtilizado("00001", "EST", "1", 9, c);
                c->Commit();
            } catch (...) {
                c->Rollback();
                throw;
            }
        });
        ASSERT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1) << Juntas(respostas);
        const auto vencedor = std::find(respostas.begin(), respostas.end(), "(sem erro)") - respostas.begin();
        // A loser hears the identity key's refusal; with three inserts of one key waiting at once, InnoDB
        // may instead pick one of the waiting two as a deadlock victim. Either way it rolls back whole.
        for (const auto& r : respostas)
            if (r != "(sem erro)")
                EXPECT_TRUE(r.find("Passagem já gravada: empresa 00001, modelo EST, série 1, bilhete 0000000009") !=
                                std::string::npos ||
                            r.find("Deadlock found") != std::string::npos)
                    << r;
        EXPECT_EQ(Estado(), "0" + std::to_string(kPoltronas[vencedor]) + " | 8:10000,9:10000 | 0 | 2");
    }
}

// Through the fast confirmation: whatever the interleaving, one ticket record on the form, one sale
// item, the form marked once.
TEST_F(UltimoImpresso, ThreeConfirmationsOfTheLastFormLeaveOneTicketOnIt)
{
    const auto pacotes = Pacotes();
    const auto respostas = AoMesmoTempo<TSMVendas>(
        3, "ultimo", [&](TSMVendas& v, int i) { Confirmar(v, pacotes[static_cast<std::size_t>(i)]); });
    EXPECT_GE(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1) << Juntas(respostas);
    const std::string estado = Estado();
    EXPECT_EQ(estado.substr(2), " | 8:10000,9:10000 | 1 | " + estado.substr(estado.size() - 1)) << estado;
}

// The sellers who lose the last form hear a refusal and leave the winner's ticket as it is: the record
// they find committed holds another seat, so it is not theirs to refresh.
TEST_F(UltimoImpresso, TheSellersWhoLoseTheLastFormAreRefused)
{
    const auto pacotes = Pacotes();
    const auto respostas = AoMesmoTempo<TSMVendas>(
        3, "ultimo", [&](TSMVendas& v, int i) { Confirmar(v, pacotes[static_cast<std::size_t>(i)]); });
    ASSERT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1) << Juntas(respostas);
    const auto vencedor = std::find(respostas.begin(), respostas.end(), "(sem erro)") - respostas.begin();
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Poltrona, ' ', NomePass) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'EST'"),
              "0" + std::to_string(kPoltronas[vencedor]) + " Passageiro " + std::to_string(vencedor));
    EXPECT_EQ(Estado(), "0" + std::to_string(kPoltronas[vencedor]) + " | 8:10000,9:10000 | 1 | 2");
}
