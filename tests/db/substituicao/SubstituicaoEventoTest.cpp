// The old ticket's BPe event through the BPe module, as the server registers it, against a local
// stand-in of the BPe service: the no-boarding event for a typed substitution on the same company, the
// cancellation otherwise, nothing for a ticket that is not an e-ticket, and a refused event that
// leaves the substitution committed.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

#include "modules/bpe/uSMBPe.h"
#include "platform/rpc/Server.h"
#include "tests/db/bpe/BilhetesEventos.h"
#include "tests/fakes/FakeBPeEventos.h"


namespace {

const char* const kChave = "41270112345678000190630010000974020110000000";
const char* const kProtocolo = "141270097402010";

const std::string kLimparBPe =
    "DELETE FROM BPeAgenteEvento WHERE MSGPA50_Id" + kFaixa + "; DELETE FROM PassagemEvento WHERE MSGPA50_Id" + kFaixa + ";"
    " DELETE FROM BPe.Evento WHERE ChaveAcesso_Id" + kFaixa + "; DELETE FROM BPe.Transacao WHERE ChaveAcesso_Id" + kFaixa + ";"
    " DELETE FROM BPe.BPe WHERE ChaveAcesso_Id" + kFaixa + "; DELETE FROM BPe.ChaveAcesso WHERE Id" + kFaixa;

class SubstituicaoEvento : public SubstituicaoDb {
protected:
    void SetUp() override
    {
        SubstituicaoDb::SetUp();
        // The BPe module decides on the real clock: so does the substitution here.
        Relogio(false);
        // As at the server's start: the BPe module hands its sender over when it is registered.
        RegistrarSMBPe(servidor_);
        ExecRaw(kLimparBPe);
        bpeeventos::Parametros(servico_.UrlBase(), "01/01/2020");
        Autorizada();
    }
    void TearDown() override
    {
        ExecRaw(kLimparBPe);
        bpeeventos::LimparParametros();
        SubstituicaoDb::TearDown();
    }

    // The old ticket authorised at the service, boarded an hour ago.
    static void Autorizada()
    {
        ExecRaw(std::string("DELETE FROM VendaItemBPe WHERE MSGPA50_Id = 9740201;"
                            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, ChaveAcesso) VALUES"
                            "  (9740201, 9740001, 9740201, '") + kProtocolo + "', '" + kChave + "');"
                " INSERT INTO BPe.ChaveAcesso (Id, TipoAmbiente, Chave) VALUES (9740201, 2, '" + kChave + "');"
                " INSERT INTO BPe.Transacao (Protocolo, ChaveAcesso_Id) VALUES ('" + kProtocolo + "', 9740201);"
                " INSERT INTO BPe.BPe (ChaveAcesso_Id, DataHoraEmbarque, FusoHorario) VALUES"
                "  (9740201, UTC_TIMESTAMP() - INTERVAL 1 HOUR, NULL)");
    }
    // The old ticket's departure `minutos` from now at its boarding agency; the new one a day later.
    static void Partida(int minutos)
    {
        const std::string partida =
            ScalarRaw("SELECT Func_HoraLocalSecc(9740001, NOW()) + INTERVAL " + N(minutos) + " MINUTE");
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + partida + "'), HorPart = TIME('" + partida + "') WHERE Id = 9740201;"
                " UPDATE MyOrb.MSGPA50 SET Viagem = DATE('" + partida + "') + INTERVAL 1 DAY, HorPart = TIME('" + partida +
                "') WHERE Id = 9740202");
    }

    fakes::FakeBPeEventos servico_;
    rpc::TDSServer servidor_;
};

} // namespace

TEST_F(SubstituicaoEvento, TheServiceGetsTheEventOfTheSubstitutionsKind)
{
    struct Caso {
        const char* nome;
        int partida;      // minutes from now
        std::string ajuste;
        int naoEmbarque, cancelamento;
    };
    const Caso casos[] = {
        {"typed, same company", -60, "", 1, 0},
        {"typed, the new ticket of another company", -60, "UPDATE MyOrb.MSGPA50 SET Empresa = '97402' WHERE Id = 9740202", 0, 1},
        {"before the limit", 24 * 60, "", 0, 1},
        {"not an e-ticket", -60, "UPDATE MyOrb.MSGPA50 SET Modelo = '       ECF' WHERE Id = 9740201", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + ";" + kLimparBPe);
        Autorizada();
        Partida(c.partida);
        if (!c.ajuste.empty()) ExecRaw(c.ajuste);
        servico_.Limpar();
        EXPECT_TRUE(V5(Pedido()).Resultado);
        EXPECT_EQ(servico_.Quantos("nao-embarcou"), c.naoEmbarque);
        EXPECT_EQ(servico_.Quantos("cancelar"), c.cancelamento);
        EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9740201"), "D");
    }
}

TEST_F(SubstituicaoEvento, ARefusedEventLeavesTheSubstitutionCommitted)
{
    Partida(-60);
    servico_.Recusar("nao-embarcou", "Rejeição: BP-e cancelado");
    EXPECT_TRUE(V4(Pedido()).Resultado);
    EXPECT_EQ(servico_.Quantos("nao-embarcou"), 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740201 AND Tipo = 3"), "1");
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9740002"), "1");
}
