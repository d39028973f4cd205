// Closed, processed boardings that still show non-boarded passengers: the windows of both methods,
// which tickets count, the thresholds by boarding type and the local departure at the agency.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/agencia/AgenciaFixture.h"

#include <vector>

using namespace korvane::test;
using namespace agenciatest;

namespace {

// Boardings of trip 1000 (closing time, agency, type, processed flag, situations in order):
//   1 at 0002 closed 20 minutes ago; 2 closed 5 minutes ago; 3 closed two days ago; 4 with a
//   "Concluído" before its processing; 5 not flagged as processed; 6 pending again after its
//   processing; 7 at 0008 (Manaus) closed 30 minutes ago; 8 an app boarding at 0003, 20 minutes ago.
const char* const kEmbarques = R"SQL(
UPDATE Localidade SET FusoHorario = -60 WHERE Id = 6;
INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, Tipo, DataHoraAbertura, DataHoraFechamento,
  ProcessadoNaoEmbarque) VALUES
  (1, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 20 MINUTE, 1),
  (2, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 5 MINUTE, 1),
  (3, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 DAY, NOW() - INTERVAL 2 DAY, 1),
  (4, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 20 MINUTE, 1),
  (5, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 20 MINUTE, 0),
  (6, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 20 MINUTE, 1),
  (7, 8, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 30 MINUTE, 1),
  (8, 3, 1000, 81, 'App', NOW() - INTERVAL 3 HOUR, NOW() - INTERVAL 20 MINUTE, 1),
  (9, 2, 1000, 81, 'Agência', NOW() - INTERVAL 3 HOUR, NULL, 1);
INSERT INTO EmbarqueSituacao (Embarque_Id, Usuario_Id, Situacao) VALUES
  (1, 81, 'Processado não embarque'), (2, 81, 'Processado não embarque'), (3, 81, 'Processado não embarque'),
  (4, 81, 'Concluído'), (4, 81, 'Processado não embarque'), (5, 81, 'Processado não embarque'),
  (6, 81, 'Processado não embarque'), (6, 81, 'Pendente'), (7, 81, 'Processado não embarque'),
  (8, 81, 'Processado não embarque'), (9, 81, 'Processado não embarque');
INSERT INTO Parametro (Nome, Valor) VALUES ('QtdEmbarquesPendentesZGV', '1'), ('QtdEmbarquesPendentesAPP', '3'),
  ('MinutosParaProcessarNaoEmbarque', '10'), ('ListaExcecaoNaoEmbarque', '08;13');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (1, 2, 'Venda'), (2, 2, 'Venda'), (3, 2, 'Cobrador');
INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (1, 1), (2, 1), (3, 7);
INSERT INTO EmbarqueItem (Embarque_Id, MSGPA50_Id) VALUES (1, 5), (8, 9);
INSERT INTO MyOrb.MSGPA50EmbarqueAlternativo (MSGPA50_Id, Seccionamento_Id) VALUES (6, 3);
INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9, 8, 3);
)SQL";

class NaoEmbarque : public AgenciaDb {
protected:
    void SetUp() override
    {
        AgenciaDb::SetUp();
        ExecRaw(kEmbarques);
        // At 0002, released seats: 1 (two BPe sale items) and 2 count; 3 keeps its seat, 4 is of an
        // excepted type, 5 boarded in boarding 1, 6 has an alternative boarding point, 7 was sold by
        // a collector, 8's principal ticket (9) boarded, 10 is cancelled.
        for (int id : {1, 2, 4, 5, 6, 7, 8, 10}) Bilhete(id, "0002", "");
        Bilhete(3, "0002", "03");
        ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '08' WHERE Id = 4; UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 10");
        Bilhete(9, "0003", "09");
        Bilhete(20, "0008", "");
        Bilhete(30, "0003", "");
        Bilhete(31, "0003", "");
    }
    // Listed boardings as "id:count".
    static std::vector<std::string> Listados(const rtl::Variant& pacote)
    {
        auto cds = Abrir(pacote);
        std::vector<std::string> v;
        for (cds->First(); !cds->Eof(); cds->Next())
            v.push_back(cds->FieldByName("Embarque_Id").AsString() + ":" + cds->FieldByName("QtdNaoEmbarque").AsString());
        return v;
    }
};

using V = std::vector<std::string>;

} // namespace

TEST_F(NaoEmbarque, WindowsOfBothMethods)
{
    EXPECT_EQ(Listados(agencia.VerificarNaoEmbarques()), (V{"7:1", "1:2"}));
    // The recent boardings closed up to 30 minutes ago: shortly after midnight some of them closed
    // yesterday, so the window of the recent ones spans yesterday and today.
    const rtl::TDateTime hoje = rtl::Date();
    EXPECT_EQ(Listados(agencia.VerificarNaoEmbarquesFiltro(rtl::IncDay(hoje, -1), hoje)), (V{"7:1", "1:2", "2:3"}));
    EXPECT_EQ(Listados(agencia.VerificarNaoEmbarquesFiltro(rtl::IncDay(hoje, -3), hoje)), (V{"3:3", "7:1", "1:2", "2:3"}));
    EXPECT_EQ(Listados(agencia.VerificarNaoEmbarquesFiltro(hoje, rtl::IncDay(hoje, -3))), V{});
}

TEST_F(NaoEmbarque, ThresholdsByBoardingType)
{
    struct Caso {
        const char* zgv;
        const char* app;
        V listados;
    } casos[] = {
        {"2", "3", {"1:2"}},
        {"3", "3", {}},
        {"3", "2", {"8:2"}},
        {"0", "0", {"7:1", "1:2", "8:2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("ZGV ") + c.zgv + ", APP " + c.app);
        ExecRaw(std::string("UPDATE Parametro SET Valor = '") + c.zgv + "' WHERE Nome = 'QtdEmbarquesPendentesZGV';"
                " UPDATE Parametro SET Valor = '" + c.app + "' WHERE Nome = 'QtdEmbarquesPendentesAPP'");
        EXPECT_EQ(Listados(agencia.VerificarNaoEmbarques()), c.listados);
    }
    // Without its parameter row the check fails with the reader's message.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'QtdEmbarquesPendentesAPP'");
    EXPECT_EQ(Mensagem([&] { agencia.VerificarNaoEmbarques(); }), "Parametro não configurado: QtdEmbarquesPendentesAPP");
}

TEST_F(NaoEmbarque, TheRowOfABoarding)
{
    auto cds = Abrir(agencia.VerificarNaoEmbarques());
    cds->First();
    ASSERT_EQ(cds->FieldByName("Embarque_Id").AsInteger(), 7);
    EXPECT_EQ(cds->FieldByName("AgenciaEmbarque_Codigo").AsString(), "0008");
    EXPECT_EQ(cds->FieldByName("AgenciaEmbarque_Nome").AsString(), "Rodoviária de Manaus");
    // 10:00 at the reference stop 0002 (which waits 10 minutes), 240 minutes to Manaus, an hour behind.
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", cds->FieldByName("HoraEmbarqueViagem").AsDateTime()),
              rtl::FormatDateTime("yyyy-mm-dd", rtl::Date()) + " 12:50");
    EXPECT_EQ(cds->FieldByName("Linha_Codigo").AsString(), "2001");
    EXPECT_EQ(cds->FieldByName("Linha_Descricao").AsString(), "Rodoviária do Tietê x Rodoviária de Manaus");
    EXPECT_EQ(cds->FieldByName("Viagem_Sentido").AsString(), "Ida");
    EXPECT_EQ(cds->FieldByName("Viagem_Id").AsInteger(), 1000);
    EXPECT_EQ(cds->FieldByName("Tipo").AsString(), "Agência");
    EXPECT_EQ(cds->FieldByName("Usuario").AsString(), "8002 - Tiago Agente");
    EXPECT_EQ(cds->FieldByName("Viagem_Data").AsDateTime(), rtl::Date());
}

TEST_F(NaoEmbarque, UnknownStopTimesReadAsZeroEachOnItsOwn)
{
    // The company's database may hold a stop without running time; ours declares the column NOT
    // NULL, so this test lets it take NULL while it runs.
    struct TempoTotalAnulavel {
        TempoTotalAnulavel() { ExecRaw("ALTER TABLE ViagemItem MODIFY TempoTotal INT NULL DEFAULT 0"); }
        ~TempoTotalAnulavel()
        {
            ExecRaw("UPDATE ViagemItem SET TempoTotal = 0 WHERE TempoTotal IS NULL;"
                    " ALTER TABLE ViagemItem MODIFY TempoTotal INT NOT NULL DEFAULT 0");
        }
    } anulavel;
    struct Caso {
        const char* nome;
        const char* mudanca;
    } casos[] = {
        // The reference stop 0002 still waits its 10 minutes: 10:00 - 0 - 10 + 240, an hour behind.
        {"reference running time", "UPDATE ViagemItem SET TempoTotal = NULL WHERE Id = 10001"},
        {"boarding stop waiting time", "UPDATE ViagemItem SET TempoParada = NULL WHERE Id = 10003"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("UPDATE ViagemItem SET TempoTotal = 0, TempoParada = 10 WHERE Id = 10001;"
                " UPDATE ViagemItem SET TempoParada = 0 WHERE Id = 10003");
        ExecRaw(c.mudanca);
        auto cds = Abrir(agencia.VerificarNaoEmbarques());
        cds->First();
        ASSERT_EQ(cds->FieldByName("Embarque_Id").AsInteger(), 7);
        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", cds->FieldByName("HoraEmbarqueViagem").AsDateTime()),
                  rtl::FormatDateTime("yyyy-mm-dd", rtl::Date()) + " 12:50");
    }
}
