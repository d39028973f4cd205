// The pass and special-seat checks: stops of a pass, special seats and pass tickets of a trip or day,
// open free tickets of a person, the end of a pass's current period.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/pessoa/PessoaFixture.h"

using namespace korvane::test;
using namespace pessoatest;

namespace {

// Pass 10 "Deficiente" (confirmed): state SP with no stop listed, state RJ with only stop 0004. Pass
// 20 "Normal" without states; pass 30 digital. Tomorrow's 08:00 departure of line 1001 outbound.
const char* const kPasses = R"SQL(
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado,
  PasseLivreDigital) VALUES (10, '2026-01-01', '1', 'Deficiente', 100, 200, 1, 0), (20, '2026-01-01', '2', 'Normal', 100, 200, 1, 0),
  (30, '2026-01-01', '3', 'Normal', 100, 200, 0, 1);
INSERT INTO PessoaPasseUF (PessoaPasse_Id, UF_Id) VALUES (10, 1), (10, 2);
INSERT INTO PessoaPasseSeccionamento (PessoaPasse_Id, Seccionamento_Id) VALUES (10, 4);
)SQL";

class Verificacao : public PessoaDb {
protected:
    void SetUp() override
    {
        PessoaDb::SetUp();
        ExecRaw(kPasses);
    }
    // A legacy ticket on tomorrow's 08:00 departure of line 1001, outbound; `colunas` and `valores`
    // change or add columns.
    static void Bilhete(int id, const std::string& colunas = "", const std::string& valores = "")
    {
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, CodLin, Sentido, Saida, HorInic, Viagem, HorPart, Tarifa, SitBilh, Poltrona,"
                " TipoBilh, CodOrig, CodDes" + colunas + ") VALUES (" + std::to_string(id) +
                ", '1001', '1', CURRENT_DATE + INTERVAL 1 DAY, '08:00:00', CURRENT_DATE + INTERVAL 1 DAY, '08:00:00',"
                " 0, 'N', LPAD(" + std::to_string(id % 100) + ", 2, '0'), '11', '0002', '0004'" + valores + ")");
    }
    static rtl::TDateTime Partida() { return rtl::TDateTime(rtl::IncDay(rtl::Date()) + rtl::EncodeTime(8, 0, 0, 0)); }
};

} // namespace

TEST_F(Verificacao, StopsAllowedByAPass)
{
    struct Caso {
        std::int32_t passe;
        const char* codigo;
        const char* tipo;
        const char* recusa; // "" when allowed
    } casos[] = {
        {10, "0002", "Embarque", ""},    // its state is listed, with no stop of it
        {10, "0004", "Desembarque", ""}, // a listed stop
        {10, "0005", "Desembarque", "O Desembarque \"0005\" não é permitido para este passe."}, // RJ lists only 0004
        {10, "0006", "Destino", "O Destino \"0006\" não é permitido para este passe."},         // PR is not listed
        {10, "0006", "Origem", "A Origem \"0006\" não é permitida para este passe."},
        {10, "0006", "origem", "A origem \"0006\" não é permitida para este passe."},
        {30, "9999", "Embarque", ""}, // a digital pass, whatever the code
        {20, "0002", "Embarque", "O Embarque \"0002\" não é permitido para este passe."},
        {99, "0002", "Embarque", "O Embarque \"0002\" não é permitido para este passe."}, // no such pass
        {10, "9999", "Embarque", "O Embarque \"9999\" não é permitido para este passe."}, // no such stop
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Mensagem([&] { pessoa.VerificarTrechosPasse(c.passe, c.codigo, c.tipo); }),
                  *c.recusa ? c.recusa : "(sem erro)")
            << c.passe << " " << c.codigo;
}

TEST_F(Verificacao, SpecialSeatsTakenOnATrip)
{
    Bilhete(1);                                    // senior
    Bilhete(2);                                    // senior
    Bilhete(3);                                    // disabled pass
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '06' WHERE Id = 3");
    Bilhete(4);
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '10' WHERE Id = 4"); // youth
    // None of these counts: a fare, cancelled, open date (no seat, or "00"), another time, another
    // direction, no travel date.
    for (int id : {5, 6, 7, 8, 9, 10, 11}) Bilhete(id);
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id = 5; UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 6;"
            "UPDATE MyOrb.MSGPA50 SET Poltrona = NULL WHERE Id = 7; UPDATE MyOrb.MSGPA50 SET Poltrona = '00' WHERE Id = 8;"
            "UPDATE MyOrb.MSGPA50 SET HorInic = '09:00:00' WHERE Id = 9; UPDATE MyOrb.MSGPA50 SET Sentido = '2' WHERE Id = 10;"
            "UPDATE MyOrb.MSGPA50 SET Viagem = NULL WHERE Id = 11");
    rpc::Out<std::int32_t> idoso, deficiente, jovem;
    pessoa.VerificarLimitePoltronaEspecial("1001", "1", Partida(), idoso, deficiente, jovem);
    EXPECT_EQ(idoso.Value, 2);
    EXPECT_EQ(deficiente.Value, 1);
    EXPECT_EQ(jovem.Value, 1);
    pessoa.VerificarLimitePoltronaEspecial("1001", "1", rtl::TDateTime(Partida() + rtl::EncodeTime(1, 0, 0, 0)), idoso, deficiente, jovem);
    EXPECT_EQ(idoso.Value, 1); // ticket 9 alone
    EXPECT_EQ(deficiente.Value, 0);
    EXPECT_EQ(jovem.Value, 0);
}

TEST_F(Verificacao, TicketsOfAPassOnATripAndOnADay)
{
    // Pass 20 ("Normal"): two seated tickets tomorrow at 08:00 and one at 09:00, one cancelled.
    for (int id : {21, 22, 23, 24}) {
        Bilhete(id);
        ExecRaw("INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (20, " + std::to_string(id) + ")");
    }
    ExecRaw("UPDATE MyOrb.MSGPA50 SET HorInic = '09:00:00' WHERE Id = 23; UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = 24");
    EXPECT_EQ(pessoa.VerificarLimitePoltronaPasse(20, "1001", "1", Partida()), 2);
    EXPECT_EQ(pessoa.VerificarLimitePoltronaPasse(20, "1001", "2", Partida()), 0);
    // Three on the day against QtdMaxPasseLivreNormal 2: refused, with the text that says two.
    EXPECT_EQ(Mensagem([&] { pessoa.VerificarLimitePoltronaPasse_v2(20, Partida()); }),
              "O passe já esta marcado duas vezes para este dia.");
    ExecRaw("UPDATE Parametro SET Valor = '4' WHERE Nome = 'QtdMaxPasseLivreNormal'");
    EXPECT_EQ(pessoa.VerificarLimitePoltronaPasse_v2(20, Partida()), 3);
    EXPECT_EQ(pessoa.VerificarLimitePoltronaPasse_v2(20, rtl::IncDay(Partida())), 0);
    // A pass of another kind is never held to the daily limit.
    ExecRaw("UPDATE PessoaPassePassagem SET PessoaPasse_Id = 10; UPDATE Parametro SET Valor = '1' WHERE Nome = 'QtdMaxPasseLivreNormal'");
    EXPECT_EQ(pessoa.VerificarLimitePoltronaPasse_v2(10, Partida()), 0);
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'QtdMaxPasseLivreNormal'");
    EXPECT_EQ(Mensagem([&] { pessoa.VerificarLimitePoltronaPasse_v2(10, Partida()); }),
              "Parametro não configurado: QtdMaxPasseLivreNormal");
}

TEST_F(Verificacao, OpenFreeTicketsOfAPerson)
{
    const std::string total = "Não é permitido marcar mais de 4 passagens e não ter viagens concluídas.\r\n";
    const std::string itinerario = "Já existe uma ou mais passagem(ns) marcada(s) para o itinerário desejado!\r\n";
    auto bilheteDe = [](int id, const char* origem, const char* destino) {
        Bilhete(id);
        ExecRaw("UPDATE MyOrb.MSGPA50 SET CodOrig = '" + std::string(origem) + "', CodDes = '" + destino +
                "' WHERE Id = " + std::to_string(id) +
                "; INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (" + std::to_string(id) + ", 200)");
    };
    rpc::Out<std::string> msg;
    bilheteDe(41, "0002", "0004");
    auto lista = Abrir(pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0002", "0004", msg));
    EXPECT_EQ(msg.Value, itinerario); // one on the itinerary is the limit without a row of limits
    ASSERT_EQ(lista->RecordCount(), 1);
    const char* const colunas[] = {"Pessoa_Id", "Pessoa_Nome", "Pessoa_CPF", "Codigo", "Modelo", "Serie", "Bilhete", "Viagem",
                                   "Saida", "HorInic", "HorPart", "CodOrig", "CodDes", "Origem", "Destino", "TipoBilhete",
                                   "SituacaoBilhete"};
    ASSERT_EQ(lista->FieldCount(), 17);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(lista->Fields(i).FieldName(), colunas[i]);
    EXPECT_EQ(lista->FieldByName("Origem").AsString(), "0002 - Rodoviária do Tietê");
    EXPECT_EQ(lista->FieldByName("Pessoa_CPF").AsString(), "123.456.789-09");
    pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0002", "0005", msg);
    EXPECT_EQ(msg.Value, "");
    pessoa.ValidarPessoaQuantidadeDeViagens(200, "10", "0002", "0004", msg); // another ticket type
    EXPECT_EQ(msg.Value, "");

    // Four open tickets reach the total; a boarded one, a paid one or a past one does not count.
    bilheteDe(42, "0004", "0002");
    bilheteDe(43, "0005", "0006");
    bilheteDe(44, "0006", "0005");
    ExecRaw("INSERT INTO EmbarqueItem (Embarque_Id, MSGPA50_Id) VALUES (1, 44)");
    bilheteDe(45, "0006", "0005");
    bilheteDe(46, "0006", "0005");
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = 50 WHERE Id = 45; UPDATE MyOrb.MSGPA50 SET Viagem = CURRENT_DATE - INTERVAL 1 DAY WHERE Id = 46");
    lista = Abrir(pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0006", "0002", msg));
    EXPECT_EQ(lista->RecordCount(), 3);
    EXPECT_EQ(msg.Value, "");
    ExecRaw("DELETE FROM EmbarqueItem");
    lista = Abrir(pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0006", "0002", msg));
    EXPECT_EQ(lista->RecordCount(), 4);
    EXPECT_EQ(msg.Value, total);
    EXPECT_EQ(lista->FieldByName("CodOrig").AsString(), "0002"); // ordered by origin
    pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0002", "0004", msg);
    EXPECT_EQ(msg.Value, total + itinerario);

    // The type's own limits; the text still says 4.
    ExecRaw("INSERT INTO TipoBilheteQtdMarcacao (TipoBilhete_Id, QtdItinerario, QtdTotal) VALUES (11, 2, 10)");
    pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0002", "0004", msg);
    EXPECT_EQ(msg.Value, "");
    ExecRaw("UPDATE TipoBilheteQtdMarcacao SET QtdTotal = 3");
    pessoa.ValidarPessoaQuantidadeDeViagens(200, "11", "0002", "0004", msg);
    EXPECT_EQ(msg.Value, total);
}

TEST_F(Verificacao, EndOfThePassesCurrentPeriod)
{
    ExecRaw("INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES"
            " (1, CURRENT_DATE - INTERVAL 10 DAY, CURRENT_DATE - INTERVAL 1 DAY), (2, CURRENT_DATE, CURRENT_DATE + INTERVAL 30 DAY),"
            " (3, NULL, NULL);"
            "INSERT INTO PessoaPasseVigencia (PessoaPasse_Id, Vigencia_Id) VALUES (10, 1), (10, 2), (20, 3), (30, 2)");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", pessoa.VerificarPasseVigenciaFinal(10)),
              rtl::FormatDateTime("yyyy-mm-dd", rtl::IncDay(rtl::Date(), 30)));
    EXPECT_EQ(pessoa.VerificarPasseVigenciaFinal(20).Value, 0); // current, without an end
    EXPECT_EQ(pessoa.VerificarPasseVigenciaFinal(30).Value, 0); // pending
    ExecRaw("INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (2)");
    EXPECT_EQ(pessoa.VerificarPasseVigenciaFinal(10).Value, 0); // its current period was cancelled
}
