// Ticket look-ups, packets and updates of the sales module on the test database: the search packet and
// the tickets it must not find, the type names by fare, the vehicle leaving within the hour, the cash
// discount, the passenger update in its own transaction, and the extras update whose failure now
// reaches the caller.
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/consultapassagem/PassagemDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using korvane::test::Abrir;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;

namespace {

// Each TEST_F runs on a new fixture object, so no test inherits a session or module state from
// another. What the tests do share is the database itself, which is why the seed runs again in
// SetUp. Rows changed by a test are not put back by hand, but changes to the schema (a trigger, a
// renamed table) are undone inside the test that makes them.
class ConsultaPassagem : public ::testing::Test {
protected:
    // Runs after the members are built and before the test body, so the tests can count on the
    // seeded ids 47001 to 47051 even though they overwrite and delete some of those rows.
    void SetUp() override { ExecRaw(consultapassagem::kDados); }

    // Declared before the module on purpose: members are built in this order and destroyed in
    // reverse, so the session exists for the whole life of vendas. Keep the order when adding
    // members.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(ConsultaPassagem, TheSearchPacketOfANormalTicketWithItsComputedColumns)
{
    auto cds = Abrir(vendas.BuscarPassagem("00047", "BPE", "1", "47001"));
    // An ASSERT, not an EXPECT: without a row the field reads below would have nothing to read, so
    // the test stops here.
    ASSERT_EQ(cds->RecordCount(), 1);
    // Captures cds by reference, so after cds is assigned again further down the lambda would read
    // the new packet, not the first one.
    auto v = [&](const char* campo) { return cds->FieldByName(campo).AsString(); };
    EXPECT_EQ(v("Id"), "47001");
    EXPECT_EQ(v("Agencia"), "4701 - Origem Sul");
    EXPECT_EQ(v("Linha_Descricao"), "4700 - Origem Sul x Destino Norte");
    EXPECT_EQ(v("Categoria"), "Q1 - Convencional Q");
    EXPECT_EQ(v("Destino"), "4702 - Destino Norte");
    EXPECT_EQ(v("HoraSaida"), "08:30");
    EXPECT_EQ(v("HoraViagem"), "08:45");
    EXPECT_EQ(v("Passageiro_Id"), "47010");
    EXPECT_EQ(v("Passageiro_OrgaoExpedidor"), "PASSAPORTE");
    EXPECT_EQ(v("CupomDesconto_Passagem_Id"), "47001");
    EXPECT_EQ(v("TipoBilhete"), "Normal Q");
    // 100 + 2.50 + 4 + 3 (toll, not the ferry) + 1.25 + 0.75
    EXPECT_EQ(cds->FieldByName("TotalPassagem").AsCurrency(), rtl::Currency(111.5));
    EXPECT_EQ(cds->FieldByName("Adicional").AsCurrency(), rtl::Currency(4.5));
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn", cds->FieldByName("DataHoraEmissaoLimite").AsDateTime()),
              "01/12/2026 10:35");
    EXPECT_EQ(v("EmbarqueRealizado"), "1");
    EXPECT_EQ(v("JaRemarcada"), "0");
    EXPECT_EQ(v("UFEmbarque_Id"), "47001");
    EXPECT_EQ(v("UFDesembarque_Id"), "47002");
    EXPECT_EQ(v("ALP_Id"), "47001");
    EXPECT_EQ(v("Venda_Id"), "47001");
    EXPECT_EQ(v("VendaPorTrocaDePontos"), "1");
    EXPECT_EQ(v("VendaTrecho_Id"), "4709");
    // The sale has two items of which one is active. The counts differ on purpose: if the active
    // filter were lost, both columns would read 2.
    EXPECT_EQ(v("QtdItensVenda"), "2");
    EXPECT_EQ(v("QtdItensVendaAtivo"), "1");
    EXPECT_EQ(cds->FieldByName("CashbackValor").AsCurrency(), rtl::Currency(5));

    // Without a complement row, the limit counts from the sale date at its sale time.
    ExecRaw("DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 47001;"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, DataHoraGravacao) VALUES (47001, NULL)");
    // The complement row was put back with a NULL recording time, not just deleted, because a
    // ticket with no complement row is not found by this search at all. The limit then falls from
    // 10:35 to 10:30, which shows that the recording time is preferred when it is there.
    cds = Abrir(vendas.BuscarPassagem("00047", "BPE", "1", "47001"));
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn", cds->FieldByName("DataHoraEmissaoLimite").AsDateTime()),
              "01/12/2026 10:30");
}

TEST_F(ConsultaPassagem, TheSearchFindsNeitherACancelledTicketNorOneWithoutComplementOrState)
{
    // 47002 is the cancelled ticket and 47999 has no row at all. All four give an empty packet and
    // no exception, so a caller must check the record count; the streamed number tells which
    // ticket failed.
    for (const char* bilhete : {"47002", "47003", "47004", "47999"})
        EXPECT_EQ(Abrir(vendas.BuscarPassagem("00047", "BPE", "1", bilhete))->RecordCount(), 0) << bilhete;
    // The confirmation look-up reads a ticket in any situation.
    EXPECT_EQ(Abrir(vendas.BuscarPassagemConfirmacao("00047", "BPE", "1", "47002"))->RecordCount(), 1);
    // Without the setting the search fails under its prefix.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'TempoCancelarPassagem'");
    // Uses the ticket that the search does find with the setting in place, so the missing setting
    // is the one cause of the failure. The whole text is compared, prefix included.
    EXPECT_EQ(Mensagem([&] { vendas.BuscarPassagem("00047", "BPE", "1", "47001"); }),
              "Erro ao buscar passagem: Parametro não configurado: TempoCancelarPassagem");
}

TEST_F(ConsultaPassagem, TicketTypeNamesDependOnTheFare)
{
    // Pairs that share a code show how the fare picks the name: "10" is "Jovem" at 0 and "Jovem
    // parcial" at 12.50. Code "18" has a name just with a fare above zero, and the unknown code
    // "99" has none.
    struct Caso {
        const char* tipo;
        const char* tarifa;
        const char* nome;
    } casos[] = {{"01", "0", "Normal"},          {"09", "5", "Passe auditor"}, {"10", "0", "Jovem"},
                 {"10", "12.50", "Jovem parcial"}, {"11", "0", "Idoso gratuito"}, {"11", "1", "Idoso parcial"},
                 {"15", "9", "Internet"},        {"18", "0", ""},               {"18", "3", "Estudante parcial"},
                 {"99", "3", ""}};
    for (const Caso& c : casos) {
        // The type is quoted, which keeps its leading zero ("01"), while the fare goes in as a
        // bare number. Each case sets both columns of the same ticket, so the cases do not depend
        // on their order.
        ExecRaw(std::string("UPDATE MyOrb.MSGPA50 SET TipoBilh = '") + c.tipo + "', Tarifa = " + c.tarifa +
                " WHERE Id = 47030");
        EXPECT_EQ(vendas.VerificarTipoDeBilhete("00047", "BPE", "1", "47030"), c.nome) << c.tipo << " " << c.tarifa;
        // The elderly question looks at the code and not at the fare: "11" answers true both at 0
        // and at 1.
        EXPECT_EQ(vendas.TipoBilheteIdoso("00047", "BPE", "1", "47030"), std::string(c.tipo) == "11");
    }
    // A ticket that does not exist gets the same empty name as an unknown type, so the answer
    // alone cannot tell the two apart.
    EXPECT_EQ(vendas.VerificarTipoDeBilhete("00047", "BPE", "1", "47999"), "");
    // The ticket number must convert to an integer. The conversion error arrives as it is, without
    // a prefix like the one the search puts before its messages.
    EXPECT_EQ(Mensagem([&] { vendas.VerificarTipoDeBilhete("00047", "BPE", "1", "47A"); }),
              "'47A' is not a valid integer value");
    // Code "06" depends on the fare: with 5 it has a fare class, with the default Currency it has
    // none. Code "17" has none even with a fare of 5. The methods are static and read no ticket.
    EXPECT_FALSE(TSMVendas::TipoBilheteSemClasseTarifaria("06", rtl::Currency(5)));
    EXPECT_TRUE(TSMVendas::TipoBilheteSemClasseTarifaria("06", rtl::Currency()));
    EXPECT_TRUE(TSMVendas::TipoBilheteSemClasseTarifaria("17", rtl::Currency(5)));
}

TEST_F(ConsultaPassagem, AVehicleLeavingWithinTheHourIsInTransit)
{
    // Minutes from now to the departure; a negative value is a vehicle that has already left and
    // still counts as in transit. 50 and 70 stand ten minutes either side of the hour, so the time
    // the test itself takes does not tip a case over.
    struct Caso {
        int minutos;
        bool emTransito;
    } casos[] = {{50, true}, {70, false}, {-30, true}};
    for (const Caso& c : casos) {
        // Day and time live in separate columns, so both are cut from the same sum: at 23:30, 50
        // minutes ahead is 00:20 of the next day, and the date has to move too. NOW() is fixed
        // within one statement, and taking it from the database keeps the test machine's clock out
        // of it.
        ExecRaw("UPDATE CarroTransito SET DataSaida = DATE(NOW() + INTERVAL " + std::to_string(c.minutos) +
                " MINUTE), HoraSaida = TIME(NOW() + INTERVAL " + std::to_string(c.minutos) +
                " MINUTE) WHERE ViagemItem_Id = 47001");
        EXPECT_EQ(vendas.ValidarPassagemCarroEmTransito(47020), c.emTransito) << c.minutos;
    }
    // A ticket of another stop (no vehicle typed in there) is not.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET CodEmb = '4702' WHERE Id = 47020");
    // The last case left the vehicle 30 minutes gone, which answered true, so this false comes
    // from the changed stop alone.
    EXPECT_FALSE(vendas.ValidarPassagemCarroEmTransito(47020));
    // The ticket still leads to trip item 47001, the one whose vehicle row was updated above;
    // changing the stop did not cut that link.
    EXPECT_EQ(vendas.CarregarHorarioId(47020), 47001);
}

TEST_F(ConsultaPassagem, TheCashDiscountTakesTenPercentOfTheFareToTheCent)
{
    // The second argument is a percentage, not an amount. 10 % of 12.34 is 1.234, cut to a
    // discount of 1.23, and 12.34 - 1.23 leaves 11.11.
    vendas.ReduzirTarifaPassagem(47030, rtl::Currency(10));
    EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50 WHERE Id = 47030"), "11.1100");
    // CONCAT_WS skips NULL values, so a column left unwritten would shorten the text and fail the
    // comparison. The same trick serves the other joined checks.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', DescontoValor, TarifaPromocional, ValorTotalPago, DescontoPercentagem)"
                        " FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 47030"),
              "1.2300|11.1100|11.1100|10.0000");
    // The discount is also kept as a component of the ticket, with the amount in Valor and the
    // percentage in Referencia.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Valor, Referencia) FROM MSGPA50Componente WHERE MSGPA50_Id = 47030"),
              "Desconto à vista|1.2300|10.0000");
    // A half cent goes away from zero: 5 % of 12.30 is 0.615.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = 12.30 WHERE Id = 47030");
    // The discount is rounded, not the remaining fare: 0.615 becomes 0.62 and 12.30 - 0.62 is
    // 11.68, whereas rounding 11.685 upwards would give 11.69. The base is the fare as it stands
    // on the ticket, here the value just set.
    vendas.ReduzirTarifaPassagem(47030, rtl::Currency(5));
    EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50 WHERE Id = 47030"), "11.6800");
}

TEST_F(ConsultaPassagem, ThePassengerUpdateWritesItsNoteAndTheBirthDateOnlyWhenGiven)
{
    auto dados = std::make_shared<TDadosPassageiro>();
    // The birth date is left unset for the first call, and the update takes that as not given.
    dados->Id = 47030;
    dados->Passageiro_Nome = "Bruno Lima";
    dados->Passageiro_Documento = "998877";
    dados->Passageiro_TipoDoc = "RG";
    dados->Passageiro_Telefone = "5552";
    auto nota = std::make_shared<THistoricoPassagem>();
    // The note carries its own ticket id, apart from dados->Id. That lets the end of the test make
    // the note fail while the passenger data still points at a real ticket.
    nota->Passagem_Id = 47030;
    nota->Operacao = "Alteração de passageiro";
    vendas.AlterarDadosPassageiroPassagem(dados, nota);
    // The document type "RG" ends up in the OrgExp column.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NomePass, NumDoc, OrgExp, Fone) FROM MyOrb.MSGPA50 WHERE Id = 47030"),
              "Bruno Lima|998877|RG|5552");
    // The history table knows the ticket by its number padded with zeros to ten digits, so 47030
    // is looked up as 0000047030.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cBilhet = '0000047030'"), "1");
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(PassageiroDataNascimento, 'NULL') FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id = 47030"),
              "NULL");

    // The fraction of a TDateTime is the time of day, so + 0.5 means noon. The column must hold
    // the date alone, whatever time comes with it.
    dados->Passageiro_DataNascimento = rtl::TDateTime(rtl::EncodeDate(1990, 5, 17).Value + 0.5);
    vendas.AlterarDadosPassageiroPassagem(dados, nota);
    EXPECT_EQ(ScalarRaw("SELECT PassageiroDataNascimento FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 47030"),
              "1990-05-17");

    // A note on a ticket that does not exist undoes the passenger fields as well.
    dados->Passageiro_Nome = "Outro Nome";
    nota->Passagem_Id = 47999;
    // dados still points at ticket 47030, whose fields could be written; just the note has no
    // ticket. The name read afterwards is the old one, so both writes stand or fall together.
    EXPECT_EQ(Mensagem([&] { vendas.AlterarDadosPassageiroPassagem(dados, nota); }),
              "Erro ao atualizar dados do passageiro: Passagem não encontrada no sistema: 47999");
    EXPECT_EQ(ScalarRaw("SELECT NomePass FROM MyOrb.MSGPA50 WHERE Id = 47030"), "Bruno Lima");
}

// The extras update used to answer true whatever happened; its failure now reaches the caller.
TEST_F(ConsultaPassagem, AFailedExtrasUpdateIsNotAnsweredAsDone)
{
    // The good case first: true comes back and all four extras of the ticket are zero.
    EXPECT_TRUE(vendas.NaoCobrarAdicionais(47001));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Seguro, TaxaEmb, Balsa, Pedagio) FROM MyOrb.MSGPA50 WHERE Id = 47001"),
              "0.0000|0.0000|0.0000|0.0000");
    // The trigger makes the database refuse an update of this one ticket, which forces a real
    // failure inside the module. The table name is unqualified, so the statement has to run in the
    // MyOrb schema, given as the second argument.
    ExecRaw("CREATE TRIGGER Trg_Teste_NaoCobrar BEFORE UPDATE ON MSGPA50 FOR EACH ROW"
            " BEGIN IF NEW.Id = 47030 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'bilhete travado'; END IF; END",
            "MyOrb");
    // The message is kept and checked later, because the trigger must be dropped first; left in
    // place, it would refuse updates of ticket 47030 in the tests that follow.
    const std::string msg = Mensagem([&] { vendas.NaoCobrarAdicionais(47030); });
    ExecRaw("DROP TRIGGER Trg_Teste_NaoCobrar", "MyOrb");
    EXPECT_NE(msg.find("bilhete travado"), std::string::npos) << msg;
    // The boarding fee keeps its value, so the refused update left no zero behind.
    EXPECT_EQ(ScalarRaw("SELECT TaxaEmb FROM MyOrb.MSGPA50 WHERE Id = 47030"), "4.0000");
}

TEST_F(ConsultaPassagem, SingleValuesAndTheirEmptyAnswers)
{
    ExecRaw("INSERT INTO CCEPassagem (Passagem_Id, Numero) VALUES (47001, 321);"
            " INSERT INTO MSGPA50Componente (MSGPA50_Id, Tipo, Valor) VALUES (47001, 'Pedágio', 3)");
    EXPECT_EQ(vendas.RetornaNumeroCCE(47001), 321);
    // No DAV was recorded for this ticket, and 0 stands for none; the same goes for the empty seat
    // of a missing ticket below.
    EXPECT_EQ(vendas.RetornaNumeroDAV(47001), 0);
    EXPECT_EQ(vendas.Poltrona(47001), "12");
    EXPECT_EQ(vendas.Poltrona(47999), "");
    // The company is given as "47" here and as "00047" elsewhere; both forms reach the ticket.
    EXPECT_EQ(vendas.ValorTarifaPassagem("47", "BPE", "1", "47030"), rtl::Currency(12.34));
    EXPECT_TRUE(vendas.VerificaSeExistePassagemComponente(47001, "Pedágio"));
    EXPECT_FALSE(vendas.VerificaSeExistePassagemComponente(47001, "Balsa"));
    EXPECT_TRUE(vendas.ValidarPassagemComCupomDesconto(47001));
    EXPECT_FALSE(vendas.ValidarPassagemComCupomDesconto(47030));
}

// The confirmation loader used to log a failed read and answer Id 0, which its callers take for a new
// ticket (and insert the existing one again); the failure is now raised.
TEST_F(ConsultaPassagem, TheConfirmationLoaderReadsTheTicketOrRaisesItsFailure)
{
    // The complement gets another passenger (47011) than the person on the ticket (47010), so a
    // loader that mixed up the two ids would be caught below.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET ExcBag = 7, MotViag = 3, OperConf = 'OPC' WHERE Id = 47001;"
            " UPDATE MyOrb.MSGPA50Complemento SET Passageiro_Id = 47011 WHERE MSGPA50_Id = 47001");
    auto m = vendas.CarregarPassagemConfirmacao("00048", "BPE", "1", "47001", nullptr); // by the line company
    EXPECT_EQ(m->Id, 47001);
    EXPECT_EQ(m->Bilhete, "0000047001");
    EXPECT_EQ(m->Tarifa, rtl::Currency(100));
    // The column holds 7, yet the loaded object keeps the default amount: this loader does not
    // carry the excess baggage over.
    EXPECT_EQ(m->ExcBag, rtl::Currency());
    EXPECT_EQ(m->MotViag, 3);
    EXPECT_EQ(m->OpConfir, "OPC");
    EXPECT_EQ(m->IntermediacaoValor, rtl::Currency(1.25));
    EXPECT_EQ(m->Pessoa_Id, 47010);
    EXPECT_EQ(m->Passageiro_Id, 47011);
    EXPECT_EQ(rtl::FormatDateTime("hh:nn", m->HorInic), "08:30");
    EXPECT_EQ(vendas.CarregarPassagemConfirmacao("00047", "BPE", "1", "47050", nullptr)->PassagemVinculada_Id, 47051);
    // A ticket that is not there is no error: the caller gets an object, not a null pointer, with
    // Id 0. That is why a failed read must not end in the same answer.
    EXPECT_EQ(vendas.CarregarPassagemConfirmacao("00047", "BPE", "1", "47999", nullptr)->Id, 0);

    // Renaming the table makes the loader's query fail for real. It must get its name back before
    // the checks, since the seed and the other tests need it.
    ExecRaw("RENAME TABLE MSGPA50Complemento TO MSGPA50Complemento_Fora", "MyOrb");
    const std::string msg = Mensagem([&] { vendas.CarregarPassagemConfirmacao("00047", "BPE", "1", "47001", nullptr); });
    ExecRaw("RENAME TABLE MSGPA50Complemento_Fora TO MSGPA50Complemento", "MyOrb");
    EXPECT_NE(msg.find("doesn't exist"), std::string::npos) << msg;
}

TEST_F(ConsultaPassagem, TheOtherTicketPacketsReadTheirTicket)
{
    // Two discount items on one ticket, a baggage tag without a boarding user, and an
    // excess-baggage ticket (47030) tied to ticket 47001.
    ExecRaw("INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
            " (4701, '00047', 'BPE', '1', '0000047001', 'Recurso', 2.5), (4702, '00047', 'BPE', '1', '0000047001', 'Efetivo', 1);"
            " INSERT INTO EmbarqueItemBagagem (EmbarqueItem_Id, Empresa, Modelo, Serie, Numero, EmbarqueUsuario_Id)"
            "  SELECT Id, '00047', 'ETQ', '1', 77, NULL FROM EmbarqueItem WHERE MSGPA50_Id = 47001;"
            " DELETE FROM ExcessoBagagem WHERE Passagem_Id_Excesso = 47030;"
            " INSERT INTO ExcessoBagagem (Passagem_Id_Excesso, Passagem_Id_Bilhete) VALUES (47030, 47001)");

    // Keys may come padded: blanks before the model and the series, zeros before the number. The
    // company is again that of the line, 00048, not the issuer 00047.
    auto reserva = Abrir(vendas.VerificarReservaVendaPassagem("00048", "       BPE", "    1", "0000047001"));
    ASSERT_EQ(reserva->RecordCount(), 1);
    // Both discount items are added up, 2.5 + 1, and still give one row; its discount id is that
    // of the "Recurso" item.
    EXPECT_EQ(reserva->FieldByName("Descontos").AsCurrency(), rtl::Currency(3.5));
    EXPECT_EQ(reserva->FieldByName("Desconto_Id").AsInteger(), 4701);
    EXPECT_EQ(reserva->FieldByName("OrgExp").AsString(), "PASSAPORTE");
    EXPECT_EQ(reserva->FieldByName("IntermediacaoValor").AsCurrency(), rtl::Currency(1.25));
    EXPECT_EQ(vendas.TotalDescontoAplicadoPassagem("00047", "BPE", "1", "0000047001"), rtl::Currency(3.5));

    auto porId = Abrir(vendas.BuscarPassagemConfirmacaoPorID("47002"));
    ASSERT_EQ(porId->RecordCount(), 1);
    EXPECT_EQ(porId->FieldByName("SitBilh").AsString(), "C");
    // This packet has no column for the linked ticket at all. FindField answers null for an absent
    // field, so the check can be made without an exception.
    EXPECT_EQ(porId->FindField("PassagemVinculada_Id"), nullptr);

    auto dados = Abrir(vendas.BuscarDadosDaPassagem("00048", "       BPE", "    1", "0000047001"));
    ASSERT_EQ(dados->RecordCount(), 1);
    // Line and agency come in another form than in the search packet: the two ends joined by "=",
    // and the agency name without its code.
    EXPECT_EQ(dados->FieldByName("Linha_Descricao").AsString(), "Origem Sul=Destino Norte");
    EXPECT_EQ(dados->FieldByName("Agencia_Nome").AsString(), "Origem Sul");
    EXPECT_EQ(dados->FieldByName("Passageiro_OrgExp").AsString(), "PASSAPORTE");

    auto res = Abrir(vendas.BuscarReserva("00047", "BPE", "1", "47002"));
    ASSERT_EQ(res->RecordCount(), 1);
    // The reservation packet spells out the situation that the look-up by id gives as "C".
    EXPECT_EQ(res->FieldByName("Situacao").AsString(), "Cancelada");
    EXPECT_EQ(res->FieldByName("Sentido").AsString(), "Ida");
    EXPECT_EQ(res->FieldByName("Agencia").AsString(), "4701 - Origem Sul");

    // The excess-baggage ticket shows the tags of the ticket it belongs to.
    auto bagagem = Abrir(vendas.CarregarListaBagagensPorPassagem(47030));
    ASSERT_EQ(bagagem->RecordCount(), 1);
    EXPECT_EQ(bagagem->FieldByName("Numero").AsString(), "77");
    // The tag was stored without a user and must still be listed, so the user may not be a
    // condition for the row to appear.
    EXPECT_TRUE(bagagem->FieldByName("EmbarqueUsuario").IsNull());

    auto pagamentos = Abrir(vendas.FormasDePagamentoVenda(47001));
    ASSERT_EQ(pagamentos->RecordCount(), 3);
    // The row order is part of the check: the digital wallet comes last, and the first payment,
    // which is not one, has a NULL wallet type and not an empty text.
    pagamentos->Last();
    EXPECT_EQ(pagamentos->FieldByName("FormaDePagamento").AsString(), "Carteira digital");
    EXPECT_EQ(pagamentos->FieldByName("CarteiraDigital_Tipo").AsString(), "Crédito");
    EXPECT_EQ(pagamentos->FieldByName("Agencia").AsString(), "4701");
    pagamentos->First();
    EXPECT_TRUE(pagamentos->FieldByName("CarteiraDigital_Tipo").IsNull());

    auto rotina = Abrir(vendas.PassagemFormaDePagamento(47040, 0));
    ASSERT_EQ(rotina->RecordCount(), 3);
    // An opened packet stands on its first row, so this moves to the second payment, the one in
    // three instalments.
    rotina->Next();
    EXPECT_EQ(rotina->FieldByName("PlanoPagto_Id").AsInteger(), 14);
    EXPECT_EQ(rotina->FieldByName("QtdParcela").AsInteger(), 3);

    vendas.FinalizarVenda(47040);
    // 0.75 of a day is 18:00. The moment is split over two columns: Venda gets the day at midnight
    // and Hora the time.
    vendas.AtualizarDataHora(47030, rtl::TDateTime(rtl::EncodeDate(2026, 12, 2).Value + 0.75));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(DATE_FORMAT(Venda, '%Y-%m-%d %H:%i'), '|', Hora) FROM MyOrb.MSGPA50 WHERE Id = 47030"),
              "2026-12-02 00:00|18:00:00");
}
