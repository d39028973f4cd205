// The BPe cancellation events a refund sends after its commit, against a local stand-in of the BPe
// service: the linked excess-baggage ticket gets its own event, and the loop ends at its first failure
// (logged) with the refund kept and its id returned.
#include "tests/db/devolucaoconf/ConfirmacaoFixture.h"

#include "modules/bpe/uSMBPe.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/fakes/FakeBPeEventos.h"

#include <boost/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace devconf;

namespace {

const char* const kLimparBPe =
    "DELETE FROM BPe.Evento WHERE ChaveAcesso_Id BETWEEN 9570001 AND 9570040;"
    " DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id BETWEEN 9570001 AND 9570040;"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id BETWEEN 9570001 AND 9570040;"
    " DELETE FROM BPe.ChaveAcesso WHERE Id BETWEEN 9570001 AND 9570040";

// A 44-digit access key and a protocol of the ticket's own.
std::string Chave(int id) { return "41270112345678000190630010000" + std::to_string(id) + "10000000"; }
std::string Protocolo(int id) { return "1412700" + std::to_string(id) + "01"; }

// Every line of the service logs of the test home that has the text.
std::vector<std::string> LinhasDoLog(const std::string& texto)
{
    std::vector<std::string> achadas;
    std::error_code ec;
    const std::filesystem::path pasta = korvane::test::HomeDeTeste() + "Log";
    for (auto it = std::filesystem::recursive_directory_iterator(pasta, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::ifstream f(it->path());
        for (std::string linha; std::getline(f, linha);)
            if (linha.find(texto) != std::string::npos) achadas.push_back(linha);
    }
    return achadas;
}

class EventosDevolucao : public ConfirmacaoDb {
protected:
    void SetUp() override
    {
        ConfirmacaoDb::SetUp();
        ExecRaw(kLimparBPe);
        // Past the cut-off date: a ticket boarded within the last 24 h is cancelled, an older one refused.
        bpeeventos::Parametros(servico_.UrlBase(), "01/01/2020");
    }
    void TearDown() override
    {
        ExecRaw(kLimparBPe);
        bpeeventos::LimparParametros();
        ConfirmacaoDb::TearDown();
    }

    // The fixture ticket authorised at the service, boarded `horas` hours ago.
    static void Autorizado(int id, int horas)
    {
        const std::string i = std::to_string(id);
        ExecRaw("INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES (" + i + ", 9570001, " + i +
                ", '" + Protocolo(id) + "', '" + Chave(id) + "');"
                " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (" + i + ", 2, '" + Chave(id) + "');"
                " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES ('" + Protocolo(id) + "', " + i + ");"
                " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES (" + i +
                ", UTC_TIMESTAMP() - INTERVAL " + std::to_string(horas) + " HOUR, NULL)");
    }

    // The access keys of the cancellations the service received, in order.
    V Cancelados() const
    {
        V chaves;
        for (const auto& p : servico_.Pedidos())
            if (p.Caminho() == "/bpe.v2/cancelar")
                chaves.push_back(std::string(boost::json::parse(p.Corpo).at("chave_acesso").as_string()));
        return chaves;
    }

    std::int32_t V4(const std::vector<Linha>& linhas)
    {
        return devolucao.ConfirmarDevolucaoPassagemV4(Pacote(linhas), rtl::Variant(), Sessao(), Pedido(), nullptr);
    }

    fakes::FakeBPeEventos servico_;
};

} // namespace

// BPe ticket 9570001 with its excess-baggage ticket 9570003 (BPe, "08", link 5 both ways): each gets its
// cancellation, the main ticket first; an ECF ticket of the same refund gets none.
TEST_F(EventosDevolucao, TheLinkedExcessBaggageTicketGetsItsOwnCancellation)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '08' WHERE Id = 9570003;"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            "  (9570001, 9570003, 5), (9570003, 9570001, 5)");
    Autorizado(9570001, 1);
    Autorizado(9570003, 1);
    Autorizado(9570002, 1); // an ECF ticket: no event even with a sale item

    const std::int32_t id = V4({{.Passagem_Id = 9570001, .DevolverViaAgencia = 60}, {.Passagem_Id = 9570002, .DevolverViaAgencia = 40}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (9570001, 9570002, 9570003)"), "D,D,D");
    EXPECT_EQ(Cancelados(), (V{Chave(9570001), Chave(9570003)}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(ChaveAcesso_Id, '|', TipoEvento) FROM BPe.Evento WHERE ChaveAcesso_Id BETWEEN 9570001 AND 9570040"
                        " ORDER BY Id"),
              (V{"9570001|CANCELAMENTO", "9570003|CANCELAMENTO"}));
}

// The first BPe ticket boarded 25 h ago is refused before anything is sent: the loop stops there, so
// the second ticket, which could be cancelled, gets no event; the refund is committed, its id returned,
// the failure logged with the refund's id and written to the ticket's history.
TEST_F(EventosDevolucao, TheLoopStopsAtItsFirstFailureAndTheRefundStays)
{
    Autorizado(9570001, 25);
    Autorizado(9570007, 1);

    const std::int32_t id = V4({{.Passagem_Id = 9570001, .DevolverViaAgencia = 60}, {.Passagem_Id = 9570007, .DevolverViaAgencia = 40}});
    ASSERT_GT(id, 0);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Confirmada, '|', (SELECT COUNT(*) FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id = " +
                        std::to_string(id) + ")) FROM DevolucaoPassagem WHERE Id = " + std::to_string(id)),
              "1|2");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (9570001, 9570007)"), "D,D");
    EXPECT_EQ(servico_.Pedidos().size(), 0u);
    EXPECT_EQ(LinhasDoLog("ConfirmarDevolucaoPassagemV4: evento de cancelamento BPe da devolução " + std::to_string(id) +
                          " não enviado: Erro ao realizar cancelamento: Evento de não embarque não enviado. Data e hora "
                          "ultrapassou o limite permitido.").size(),
              1u);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00957' AND CBILHET = '0009570001'"
                        " AND MOP LIKE 'Operação.....: Erro ao executar cancelamento BP-E%'"),
              "1");

    // The second ticket was cancellable: sent on its own, it is.
    TSMBPe bpe;
    std::string protocolo, chave;
    bpe.BPe_EnviarEventoDeCancelamento(9570007, protocolo, chave);
    EXPECT_EQ(Cancelados(), V{Chave(9570007)});
    EXPECT_EQ(protocolo, fakes::FakeBPeEventos::Protocolo());
}
