// The free-pass registry: the provider's packet and its update rules, confirmation, cancellation of a
// period, companions, pass tickets and their numbering.
#include "platform/data/DataPacket.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/pessoa/PessoaFixture.h"
#include "tests/support/PacoteDelta.h"

#include <barrier>
#include <thread>

using namespace korvane::test;
using namespace pessoatest;
using data::TClientDataSet;
using korvane::test::Delta;

namespace {

// Pass 10 of beneficiary 200 by institution 100: number 123, confirmed, with a companion required; a
// period in 2026 (link 11), a cancelled one in March 2027 (link 12) and one from 2028 without end
// (link 13); state SP; stop 0004.
const char* const kPasse = R"SQL(
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Obs, Confirmado,
  ObrigatorioAcompanhante) VALUES (10, '2026-01-01', '123', 'Deficiente', 100, 200, 'cadeira de rodas', 1, 1);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2026-01-01', '2026-12-31'), (2, '2027-03-01', '2027-03-31'),
  (3, '2028-01-01', NULL);
INSERT INTO PessoaPasseVigencia (Id, PessoaPasse_Id, Vigencia_Id) VALUES (11, 10, 1), (12, 10, 2), (13, 10, 3);
INSERT INTO VigenciaCancel (Vigencia_Id, Usuario_Id, DataCancel, HoraCancel, Obs) VALUES (2, 7, '2027-01-05', '10:00:00', 'erro');
INSERT INTO PessoaPasseUF (PessoaPasse_Id, UF_Id) VALUES (10, 1);
INSERT INTO PessoaPasseSeccionamento (PessoaPasse_Id, Seccionamento_Id) VALUES (10, 4);
INSERT INTO PessoaPasseCategoria (PessoaPasse_Id, TipoVeiculo_Id) VALUES (10, 1);
INSERT INTO PessoaPasseAcompanhante (PessoaPasse_Id, Nome, Documento) VALUES (10, 'João', '111');
INSERT INTO PessoaPasseSituacao (PessoaPasse_Id, Situacao, DataOperacao, HoraOperacao, Usuario_Id) VALUES (10, 'Normal', '2026-01-01', '09:00:00', 7);
INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (10, 5001);
)SQL";

// Adds pass 10 to the shared rows and offers two ways to send changes: a fetched client dataset
// that the test edits, or a packet put together row by row. The second way reaches states that an
// edited dataset would not easily produce, such as placeholder ids.
class Passe : public PessoaDb {
protected:
    void SetUp() override
    {
        // The base rows come first because pass 10 refers to persons 100 and 200, user 7 and stop
        // 4.
        PessoaDb::SetUp();
        ExecRaw(kPasse);
    }

    // The provider's packet of one pass in a client dataset, as the point of sale holds it.
    void Buscar(TClientDataSet& cds, std::int32_t id)
    {
        // The query may still be open from an earlier fetch. It is closed so that the next fetch
        // runs again with the new id and sees the current rows.
        pessoa.QPessoaPasse.Close();
        pessoa.QPessoaPasse.ParamByName("Id").SetValue(id);
        cds.SetData(pessoa.dspPessoaPasse.GetRecords());
        // Makes the fetched rows the starting point, so cds.Delta() later holds only the test's
        // own edits.
        cds.MergeChangeLog();
    }

    // A maximum of -1 sets no limit on errors, so they are reported in the result instead of
    // cutting the run short.
    db::TApplyResult Aplicar(TClientDataSet& cds) { return pessoa.dspPessoaPasse.ApplyUpdates(cds.Delta(), -1); }

    // The fields of the provider's packet, read from a fetch.
    Delta NovoDelta()
    {
        // The fetch is wanted for the field layout, master and nested lists alike. The rows to
        // apply are added later with Mestre and Detalhe.
        pessoa.QPessoaPasse.ParamByName("Id").SetValue(10);
        return Delta(data::packet::ReadBinary(pessoa.dspPessoaPasse.GetRecords()));
    }
    std::string Aplicar(const Delta& d)
    {
        // Only the first error's message is returned, and "" means that everything was applied.
        // Tests that need the count or the applied delta call ApplyUpdates themselves.
        db::TApplyResult r = pessoa.dspPessoaPasse.ApplyUpdates(d.Pacote(), -1);
        return r.Errors.empty() ? std::string() : r.Errors[0].Message;
    }

    // A new period of pass 10 (the row's own link id when given), applied; the error, "" when none.
    std::string NovaVigencia(const rtl::Variant& inicio, const rtl::Variant& fim, const rtl::Variant& id = rtl::Null)
    {
        Delta d = NovoDelta();
        // The unchanged master row is there only to carry the nested row; nothing is written for
        // the pass itself.
        d.Mestre(data::packet::rsUnmodified, {{"PessoaPasse_Id", 10}});
        d.Detalhe("QPessoaPasseVigencia", data::packet::rsInserted,
                  {{"Id", id}, {"PessoaPasse_Id", 10}, {"DataInicial", inicio}, {"DataFinal", fim}, {"ObsInicial", "nova"}});
        return Aplicar(d);
    }

    // A new pass of institution 100 for beneficiary 200, with a period from today.
    Delta NovoPasse(const std::string& numero)
    {
        // Returns the packet without applying it, so a test can add further nested rows or change
        // only the number. The period has no end and its row does not name the pass, which has no
        // id yet.
        Delta d = NovoDelta();
        d.Mestre(data::packet::rsInserted, {{"DataEmissao", rtl::Date()},
                                            {"Numero", numero},
                                            {"Tipo", "Normal"},
                                            {"Instituicao_Id", 100},
                                            {"Beneficiario_Id", 200},
                                            {"Confirmado", false},
                                            {"ObrigatorioAcompanhante", false},
                                            {"PasseLivreDigital", false}});
        d.Detalhe("QPessoaPasseVigencia", data::packet::rsInserted, {{"DataInicial", rtl::Date()}, {"ObsInicial", "início"}});
        return d;
    }
};

rtl::TDateTime D(int a, int m, int d) { return rtl::EncodeDate(a, m, d); }

} // namespace

// Checks the layout of the packet first, then the values that the query derives, then each nested
// list.
TEST_F(Passe, TheProviderServesThePassWithItsSixNestedLists)
{
    TClientDataSet cds;
    Buscar(cds, 10);
    ASSERT_EQ(cds.RecordCount(), 1);
    const char* const mestre[] = {"PessoaPasse_Id", "DataEmissao", "Numero", "Tipo", "Instituicao_Id", "Instituicao_Nome",
                                  "Instituicao_NomeUsual", "Beneficiario_Id", "Beneficiario_CPF", "Beneficiario_Nome",
                                  "Beneficiario_NomeUsual", "Observacao", "Confirmado", "NecessidadeDeAuxilioNoEmbarque",
                                  "TipoDeAuxilioNoEmbarque", "ObrigatorioAcompanhante", "PasseLivreDigital", "Situacao",
                                  "pId", "QPessoaPasseUF", "QPessoaPasseSeccionamento", "QPessoaPasseVigencia",
                                  "QPessoaPasseSituacao", "QPessoaPasseAcompanhante", "QPessoaPasseCategoria"};
    // Checked before the loop, which would otherwise ask for fields that do not exist. The 25 are
    // 18 pass columns, pId and six nested lists, and the loop holds them to this order.
    ASSERT_EQ(cds.FieldCount(), 25);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(cds.Fields(i).FieldName(), mestre[i]);
    EXPECT_EQ(cds.FieldByName("Tipo").DataType(), data::ftFixedChar);
    EXPECT_EQ(cds.FieldByName("Tipo").Size(), 19);
    EXPECT_EQ(cds.FieldByName("Instituicao_Id").DataType(), data::ftLongWord);
    EXPECT_EQ(cds.FieldByName("Confirmado").DataType(), data::ftBoolean);
    EXPECT_EQ(cds.FieldByName("pId").DataType(), data::ftLargeint);
    // pId is 0 in every fetch shown here; a value appears in it only in the applied delta of a new
    // pass.
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);
    EXPECT_EQ(cds.FieldByName("Tipo").AsString(), "Deficiente");
    EXPECT_EQ(cds.FieldByName("Beneficiario_CPF").AsString(), "123.456.789-09");
    EXPECT_EQ(cds.FieldByName("Instituicao_NomeUsual").AsString(), "ADV");
    EXPECT_EQ(cds.FieldByName("Observacao").AsString(), "cadeira de rodas");
    EXPECT_EQ(cds.FieldByName("Situacao").AsString(), "Normal");

    EXPECT_EQ(cds.NestedDataSet("QPessoaPasseUF").FieldByName("UF_Sigla").AsString(), "SP");
    TClientDataSet& secc = cds.NestedDataSet("QPessoaPasseSeccionamento");
    EXPECT_EQ(secc.FieldByName("Seccionamento_Codigo").AsString(), "0004");
    // This is the state of the stop itself, RJ, and not one of the pass's permitted states, which
    // is SP.
    EXPECT_EQ(secc.FieldByName("Seccionamento_UFSigla").AsString(), "RJ");
    TClientDataSet& vig = cds.NestedDataSet("QPessoaPasseVigencia");
    // The cancelled period is served with the others, marked by its cancellation data.
    ASSERT_EQ(vig.RecordCount(), 3);
    vig.Next(); // ordered by start: the cancelled period of 2027 is the second
    EXPECT_EQ(vig.FieldByName("Vigencia_Id").AsInteger(), 2);
    // Name and remark come from the cancellation row: user 7 cancelled the period with the remark
    // 'erro'.
    EXPECT_EQ(vig.FieldByName("Nome").AsString(), "Ana Operadora");
    EXPECT_EQ(vig.FieldByName("Obs").AsString(), "erro");
    EXPECT_EQ(cds.NestedDataSet("QPessoaPasseSituacao").FieldByName("Usuario").AsString(), "Ana Operadora");
    EXPECT_EQ(cds.NestedDataSet("QPessoaPasseAcompanhante").FieldByName("Nome").AsString(), "João");
    EXPECT_EQ(cds.NestedDataSet("QPessoaPasseCategoria").FieldByName("CategoriaSAT").AsString(), "02");

    // A beneficiary without a natural-person row is not served.
    ExecRaw("DELETE FROM PessoaFisica WHERE Pessoa_Id = 200");
    // The pass row still exists, so the empty result comes from the missing PessoaFisica row of
    // its beneficiary.
    Buscar(cds, 10);
    EXPECT_EQ(cds.RecordCount(), 0);
}

// A new period against the pass's others: bounds included, open ends, cancelled periods ignored,
// the row's own link excluded.
TEST_F(Passe, ANewPeriodIsRefusedWhenItOverlapsAnotherOfThePass)
{
    const std::string sobrepoe = "A vigência informada inclui datas que já estão em outra vigência.";
    // NULL as a bound means that the period is open on that side. The same value stands for a
    // missing link id in the third column.
    const rtl::Variant aberta = rtl::Null;
    // Two periods overlap when each begins no later than the other ends, with an open start before
    // every date and an open end after every date. Starting on 2026-12-31 meets the 2026 period on
    // its last day and is refused. Starting on 2027-12-31 without an end reaches the period that
    // opens on 2028-01-01 and is refused as well.
    struct Caso {
        const char* nome;
        rtl::Variant inicio, fim, id;
        bool recusa;
    } casos[] = {
        {"before the 2026 period", D(2025, 6, 1), D(2025, 12, 31), aberta, false},
        {"starts on its last day", D(2026, 12, 31), D(2027, 1, 10), aberta, true},
        {"ends on its first day", D(2025, 1, 1), D(2026, 1, 1), aberta, true},
        {"inside it", D(2026, 3, 1), D(2026, 3, 2), aberta, true},
        {"around it", D(2025, 1, 1), D(2027, 1, 1), aberta, true},
        {"inside the cancelled period", D(2027, 3, 5), D(2027, 3, 6), aberta, false},
        {"open start, ends before", aberta, D(2025, 12, 31), aberta, false},
        {"open start, ends on its first day", aberta, D(2026, 1, 1), aberta, true},
        {"open end, starts before the open-ended period", D(2027, 12, 31), aberta, aberta, true},
        {"inside the open-ended period", D(2030, 1, 1), D(2030, 1, 2), aberta, true},
        {"no start and no end", aberta, aberta, aberta, true},
        {"its own link excluded", D(2026, 2, 1), D(2026, 2, 2), 11, false},
    };
    for (const Caso& c : casos) {
        // An accepted case stores its period, which would overlap with later cases. The fixture's
        // periods are 1 to 3, so everything above 3 is removed again, the links before the
        // periods.
        EXPECT_EQ(NovaVigencia(c.inicio, c.fim, c.id), c.recusa ? sobrepoe : "") << c.nome;
        // Each case against the fixture's periods alone.
        ExecRaw("DELETE FROM PessoaPasseVigencia WHERE Vigencia_Id > 3; DELETE FROM Vigencia WHERE Id > 3");
    }
    // A refused period leaves nothing behind.
    EXPECT_EQ(NovaVigencia(D(2026, 5, 1), D(2026, 5, 2)), sobrepoe);
    // Three are the fixture's own, so the refused period did not stay behind as a row without a
    // link.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Vigencia"), "3");
}

// Sends a new pass with nested rows that cannot know its id, then follows that id through the
// tables and back into the applied delta.
TEST_F(Passe, APassAndItsPeriodInOneDeltaGetTheNewIdsBack)
{
    // The details name the pass by a placeholder until the pass has its id.
    Delta d = NovoPasse("777");
    // The -1 is only a placeholder and must be replaced by the new id; the state row is looked up
    // by the real id below. The period row from NovoPasse carries no pass id at all and has to be
    // linked just the same.
    d.Detalhe("QPessoaPasseUF", data::packet::rsInserted, {{"PessoaPasse_Id", -1}, {"UF_Id", 2}});
    db::TApplyResult r = pessoa.dspPessoaPasse.ApplyUpdates(d.Pacote(), -1);
    // The message is evaluated only when the check fails, so Errors[0] is not touched while the
    // list is empty.
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;

    const std::string id = ScalarRaw("SELECT Id FROM PessoaPasse WHERE Numero = '777'");
    // The id is pasted into the queries below, and an empty one would make them invalid SQL.
    ASSERT_NE(id, "");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado)"
                        " FROM PessoaPasse WHERE Id = " + id),
              "Normal|100|200|0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Vigencia.ObsInicial, Vigencia.DataInicial = CURRENT_DATE,"
                        " IFNULL(Vigencia.DataFinal, 'NULL')) FROM PessoaPasseVigencia"
                        " JOIN Vigencia ON Vigencia.Id = PessoaPasseVigencia.Vigencia_Id WHERE PessoaPasse_Id = " + id),
              "início|1|NULL");
    EXPECT_EQ(ScalarRaw("SELECT UF_Id FROM PessoaPasseUF WHERE PessoaPasse_Id = " + id), "2");

    // The applied delta carries the new pass id in pId and the new period id in Vigencia_Id.
    const data::packet::DataPacket& a = r.Delta;
    // The position is found by name, and -1 stays when the field is missing; the check after the
    // loop stops the test before it is used as an index.
    int pId = -1;
    for (std::size_t i = 0; i < a.Fields.size(); ++i)
        if (a.Fields[i].Name == "pId") pId = static_cast<int>(i);
    ASSERT_GE(pId, 0);
    ASSERT_EQ(a.Rows.size(), 1u);
    EXPECT_EQ(a.Rows[0].Values[pId].AsString(), id);
    // at() throws when the row has fewer nested lists, where [] would read past the end.
    const data::packet::PacketRows& periodos = a.Rows[0].Details.at(2); // QPessoaPasseVigencia, the third list
    ASSERT_EQ(periodos.size(), 1u);
    // The value at position 2 of a nested period row is its Vigencia_Id, which is compared with
    // the id that the link row holds in the database.
    EXPECT_EQ(periodos[0].Values[2].AsString(),
              ScalarRaw("SELECT Vigencia_Id FROM PessoaPasseVigencia WHERE PessoaPasse_Id = " + id));

    // Fetched again, the pass has pId 0.
    TClientDataSet cds;
    Buscar(cds, std::stoi(id));
    EXPECT_EQ(cds.FieldByName("pId").AsLargeInt(), 0);
}

TEST_F(Passe, APassNumberIsReusedOnlyOnceTheEarlierPassIsOutOfForce)
{
    const std::string emUso = "Já existe um passe com o mesmo número para esta instituição.";
    // Period 1 now ends today. The last day still counts as in force, so number 123 is taken.
    ExecRaw("UPDATE Vigencia SET DataInicial = CURRENT_DATE - INTERVAL 30 DAY, DataFinal = CURRENT_DATE WHERE Id = 1");
    EXPECT_EQ(Aplicar(NovoPasse("123")), emUso);
    // The refused pass left nothing: neither the pass nor its period.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPasse"), "1");
    // The rejected packet also held a period, and the count shows that it went away together with
    // the pass.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Vigencia"), "3");
    EXPECT_EQ(Aplicar(NovoPasse("124")), ""); // another number of the institution

    // With the end moved to yesterday the same number is accepted.
    ExecRaw("UPDATE Vigencia SET DataFinal = CURRENT_DATE - INTERVAL 1 DAY WHERE Id = 1");
    EXPECT_EQ(Aplicar(NovoPasse("123")), "");
    // The earlier pass keeps its number, so two rows share it from now on.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPasse WHERE Numero = '123'"), "2");
}

TEST_F(Passe, DeletingAPassRemovesItsDetailsButKeepsItsTickets)
{
    // Pass 20 with a state of its own is the control: deleting by anything wider than pass 10
    // would remove its row too.
    ExecRaw("INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario)"
            " VALUES (20, '2026-01-01', 'Normal', 100, 200);"
            "INSERT INTO PessoaPasseUF (PessoaPasse_Id, UF_Id) VALUES (20, 2)");
    TClientDataSet cds;
    Buscar(cds, 10);
    // Only the pass is deleted in the dataset; its nested rows in the database have to go with it.
    cds.Delete();
    db::TApplyResult r = Aplicar(cds);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;
    // The pass table is filtered by Id and its satellites by PessoaPasse_Id.
    for (const char* tabela : {"PessoaPasse", "PessoaPasseUF", "PessoaPasseSeccionamento", "PessoaPasseCategoria",
                               "PessoaPasseAcompanhante", "PessoaPasseSituacao", "PessoaPasseVigencia"})
        EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE " +
                            (std::string(tabela) == "PessoaPasse" ? "Id" : "PessoaPasse_Id") + " = 10"),
                  "0")
            << tabela;
    // All three periods belonged to pass 10, so the table ends empty. The cancelled one goes too,
    // along with its row in VigenciaCancel.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Vigencia"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VigenciaCancel"), "0");
    // The link to ticket 5001 stays, although the pass it names no longer exists.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPassePassagem WHERE PessoaPasse_Id = 10"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPasseUF WHERE PessoaPasse_Id = 20"), "1"); // another pass's
}

TEST_F(Passe, ChangesToAPeriodAndToThePassAreWrittenBack)
{
    TClientDataSet cds;
    Buscar(cds, 10);
    cds.Edit();
    cds.FieldByName("Observacao").SetAsString("muletas");
    cds.FieldByName("Situacao").SetAsString("Bloqueado"); // shown, never written
    cds.Post();
    db::TApplyResult r = Aplicar(cds);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;
    EXPECT_EQ(ScalarRaw("SELECT Obs FROM PessoaPasse WHERE Id = 10"), "muletas");
    // Situacao is a displayed column, so editing it must not add a row to the situation history.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPasseSituacao WHERE Situacao = 'Bloqueado'"), "0");

    // The periods' changes: the 2026 period modified (its end and the remark on it), the open-ended
    // one deleted, under the unchanged pass.
    Delta d = NovoDelta();
    d.Mestre(data::packet::rsUnmodified, {{"PessoaPasse_Id", 10}});
    // A change travels as two rows in this order: the original with the keys and the old values,
    // then the modified row with only the fields that changed.
    d.Detalhe("QPessoaPasseVigencia", data::packet::rsOriginal,
              {{"Id", 11}, {"PessoaPasse_Id", 10}, {"Vigencia_Id", 1}, {"DataInicial", D(2026, 1, 1)}, {"DataFinal", D(2026, 12, 31)}});
    d.Detalhe("QPessoaPasseVigencia", data::packet::rsModified, {{"DataFinal", D(2026, 6, 30)}, {"ObsFinal", "encerrada"}});
    // The row carries both its link id 13 and its period id 3, and both records have to go, as the
    // two lists below show.
    d.Detalhe("QPessoaPasseVigencia", data::packet::rsDeleted, {{"Id", 13}, {"PessoaPasse_Id", 10}, {"Vigencia_Id", 3}});
    r = pessoa.dspPessoaPasse.ApplyUpdates(d.Pacote(), -1);
    ASSERT_EQ(r.ErrorCount, 0) << r.Errors[0].Message;
    // The start date was not part of the modified row and keeps its value.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', DataInicial, DataFinal, ObsFinal) FROM Vigencia WHERE Id = 1"),
              "2026-01-01|2026-06-30|encerrada");
    // Period 2 is not mentioned in the packet and therefore stays, although it is cancelled.
    EXPECT_EQ(ColumnRaw("SELECT Id FROM Vigencia ORDER BY Id"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(ColumnRaw("SELECT Id FROM PessoaPasseVigencia ORDER BY Id"), (std::vector<std::string>{"11", "12"}));
}

TEST_F(Passe, ConfirmingNeedsPeriodsAndStatesUnlessThePassIsDigital)
{
    // Pass 20 is an ordinary one and pass 30 a digital one, and neither has a period or a state.
    // Period 9 is already cancelled before it is linked to a pass.
    ExecRaw("INSERT INTO PessoaPasse (Id, DataEmissao, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, PasseLivreDigital)"
            " VALUES (20, '2026-01-01', 'Normal', 100, 200, 0), (30, '2026-01-01', 'Normal', 100, 200, 1);"
            "INSERT INTO Vigencia (Id, DataInicial) VALUES (9, '2020-01-01');"
            "INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (9)");
    // The period is checked before the states: both are missing here, and the message names the
    // period.
    EXPECT_EQ(Mensagem([&] { pessoa.ConfirmarPessoaPasse(20); }), "Falta informar a vigência do passe.");
    ExecRaw("INSERT INTO PessoaPasseVigencia (PessoaPasse_Id, Vigencia_Id) VALUES (20, 9)"); // a cancelled period counts
    EXPECT_EQ(Mensagem([&] { pessoa.ConfirmarPessoaPasse(20); }), "Falta informar as UFs permitidas para o respectivo passe.");
    ExecRaw("INSERT INTO PessoaPasseUF (PessoaPasse_Id, UF_Id) VALUES (20, 1)");
    pessoa.ConfirmarPessoaPasse(20);
    pessoa.ConfirmarPessoaPasse(30); // digital: nothing required
    EXPECT_EQ(ColumnRaw("SELECT Confirmado FROM PessoaPasse WHERE Id IN (20, 30)"), (std::vector<std::string>{"1", "1"}));
    // There is no pass 99. It fails at the first check for want of periods, so the message is the
    // same as for a pass without any.
    EXPECT_EQ(Mensagem([&] { pessoa.ConfirmarPessoaPasse(99); }), "Falta informar a vigência do passe.");
    // Going back to pending asks for no conditions and leaves the periods and states alone.
    pessoa.VoltarPendentePessoaPasse(20);
    EXPECT_EQ(ScalarRaw("SELECT Confirmado FROM PessoaPasse WHERE Id = 20"), "0");
}

TEST_F(Passe, APeriodIsCancelledOnce)
{
    pessoa.CancelarVigencia(1, 8, "fim do tratamento");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Obs, DataCancel = CURRENT_DATE) FROM VigenciaCancel WHERE Vigencia_Id = 1"),
              "8|fim do tratamento|1");
    // The second attempt comes from another user and is refused before it can change the first
    // cancellation.
    EXPECT_EQ(Mensagem([&] { pessoa.CancelarVigencia(1, 7, "de novo"); }), "Este registro já foi cancelado.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VigenciaCancel WHERE Vigencia_Id = 1"), "1");
    // Nothing is left open on the connection: a later write commits by itself.
    pessoa.VoltarPendentePessoaPasse(10);
    // Pass 10 starts out confirmed, so the 0 shows that the write made after the refused
    // cancellation took effect.
    EXPECT_EQ(ScalarRaw("SELECT Confirmado FROM PessoaPasse WHERE Id = 10"), "0");
}

// Two sessions cancel the same period at once: one cancellation row; the other session is told the
// period is already cancelled, whether it saw the row or met the unique key.
TEST_F(Passe, TwoCancellationsOfOnePeriodAtOnceLeaveOneRow)
{
    // A single round could pass by luck of timing, so the race is repeated with a new period each
    // time, ids 100 to 114.
    constexpr int kRodadas = 15;
    // The fixture's own cancellation is removed so that the final count equals the number of
    // rounds.
    ExecRaw("DELETE FROM VigenciaCancel");
    for (int i = 0; i < kRodadas; ++i) ExecRaw("INSERT INTO Vigencia (Id) VALUES (" + std::to_string(100 + i) + ")");
    // Both threads wait here in each round, so the two calls for one period start as close
    // together as possible.
    std::barrier largada(2);
    // Each thread appends only to its own list, so no lock is needed; the lists are read after
    // both threads have been joined.
    std::vector<std::string> respostas[2];
    auto cancelar = [&](int lado) {
        // Each thread opens its own session and module, as two operators would; a shared one would
        // not produce two competing transactions.
        SessaoDeTeste s;
        TSMPessoa p;
        for (int i = 0; i < kRodadas; ++i) {
            largada.arrive_and_wait();
            respostas[lado].push_back(Mensagem([&] { p.CancelarVigencia(100 + i, 7 + lado, "ao mesmo tempo"); }));
        }
    };
    std::thread a(cancelar, 0), b(cancelar, 1);
    a.join();
    b.join();
    for (int i = 0; i < kRodadas; ++i) {
        std::vector<std::string> par{respostas[0][i], respostas[1][i]};
        // Either thread may win a round. Sorting puts "(sem erro)" first, so the pair compares the
        // same in both cases.
        std::sort(par.begin(), par.end());
        EXPECT_EQ(par, (std::vector<std::string>{"(sem erro)", "Este registro já foi cancelado."})) << i;
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VigenciaCancel"), std::to_string(kRodadas));
}

TEST_F(Passe, ListsOfPassesCompanionsAndPeriods)
{
    // A companion with the same name and document is skipped without an error. The next call
    // differs only in the document and counts as another companion.
    pessoa.InserePessoaPasseAcompanhante(10, "João", "111"); // already there
    pessoa.InserePessoaPasseAcompanhante(10, "João", "222");
    auto acompanhantes = Abrir(pessoa.CarregarListaPessoaPasseAcompanhante(10));
    EXPECT_EQ(acompanhantes->RecordCount(), 2);
    EXPECT_EQ(acompanhantes->FieldCount(), 4);
    // A name of 300 characters makes the insert fail, and the error has to arrive with this
    // prefix.
    EXPECT_NE(Mensagem([&] { pessoa.InserePessoaPasseAcompanhante(10, std::string(300, 'x'), "1"); })
                  .find("Problemas ao inserir pessoa passe acompanhante: "),
              std::string::npos);

    auto passes = Abrir(pessoa.CarregarListaPessoaPasse(200));
    ASSERT_EQ(passes->RecordCount(), 1);
    EXPECT_EQ(passes->FieldCount(), 18); // the provider's master columns without pId
    EXPECT_EQ(passes->Fields(17).FieldName(), "Situacao");
    // Person 100 issued the pass but does not benefit from it, so the list for that id is empty.
    EXPECT_EQ(Abrir(pessoa.CarregarListaPessoaPasse(100))->RecordCount(), 0);

    auto dados = Abrir(pessoa.DadosPessoaPasse(10));
    // The result has one row per period, so the data of the pass and of its beneficiary repeat
    // three times.
    EXPECT_EQ(dados->RecordCount(), 3); // every period, the cancelled one too
    EXPECT_EQ(dados->FieldByName("CPF").AsString(), "123.456.789-09");
    EXPECT_EQ(Abrir(pessoa.DadosPessoaPasse(99))->RecordCount(), 0);
}

// Ticket 5001 is linked to pass 10 by the fixture. Ticket 5002 belongs to no pass and is found
// only through its link to 5001. Ticket 5003 belongs to the pass as well but leaves at 09:00
// instead of 08:00, so it is another trip and stays out.
TEST_F(Passe, PassTicketsOnTheSameTripAndLegWithTheirLinkedTickets)
{
    ExecRaw(R"SQL(
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Categ, CodOrig, CodDes, CodEmb, Desemb, Poltrona, SitBilh, TipoBilh, NomePass) VALUES
  (5001, '00001', '00001', '     PASSE', '  S/N', '0001230001', '2027-01-10', '2027-01-10', '1001', '1', '08:00', '08:00',
   '02', '0002', '0004', '0002', '0004', '03', 'N', '06', 'MARIA'),
  (5002, '00001', '00001', '     PASSE', '  S/N', '0001230002', '2027-01-10', '2027-01-10', '1001', '1', '08:00', '08:00',
   '02', '0002', '0004', '0002', '0004', '04', 'N', '05', 'JOÃO'),
  (5003, '00001', '00001', '     PASSE', '  S/N', '0001230003', '2027-01-10', '2027-01-10', '1001', '1', '09:00', '09:00',
   '02', '0002', '0004', '0002', '0004', '05', 'N', '06', 'MARIA');
INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (5001, 5002, 10);
INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (10, 5003);
)SQL");
    auto lista = Abrir(pessoa.CarregarListaPessoaPassePassagem(200, 5001));
    ASSERT_EQ(lista->RecordCount(), 2); // the pass's ticket itself, then its companion's
    EXPECT_EQ(lista->FieldByName("Id").AsInteger(), 5001);
    EXPECT_EQ(lista->FieldByName("Poltrona").AsString(), "03");
    lista->Next();
    EXPECT_EQ(lista->FieldByName("Bilhete").AsString(), "0001230002");
    EXPECT_EQ(lista->FieldByName("NomePass").AsString(), "JOÃO");

    // While a confirmed pass requires a companion, the given ticket has to exist, as its trip is
    // what the others are compared with.
    EXPECT_EQ(Mensagem([&] { pessoa.CarregarListaPessoaPassePassagem(200, 9999); }), "Passageem não encontrada para validação.");
    // Without a confirmed pass that requires a companion the list is empty, and the ticket is not read.
    ExecRaw("UPDATE PessoaPasse SET ObrigatorioAcompanhante = 0");
    // The same unknown ticket that raised the error above gives an empty list now.
    auto vazia = Abrir(pessoa.CarregarListaPessoaPassePassagem(200, 9999));
    EXPECT_EQ(vazia->RecordCount(), 0);
    // The empty list still has its nine columns, so a caller can refer to the fields without
    // checking for rows.
    EXPECT_EQ(vazia->FieldCount(), 9);
}

TEST_F(Passe, TheNextPassTicketNumber)
{
    // The first two rows set the highest sequence to 41. The rows of another company (77) and of
    // another model (88) would lead to 0078 or 0089 if those filters were missing. The last two
    // rows hold sequence 9999 for the refusal and for the wildcard case.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete) VALUES"
            " ('00001', '     PASSE', '  S/N', '5432100041'), ('00001', '     PASSE', '  S/N', '5432100009'),"
            " ('00002', '     PASSE', '  S/N', '5432100077'), ('00001', '       BPE', '  S/N', '5432100088'),"
            " ('00001', '     PASSE', '  S/N', '0012399999'),"
            " ('00001', '     PASSE', '  S/N', '0000419999')");
    // The number is cut to its first ten characters, filled with zeros on the left, and its last
    // six become the prefix of a four-digit sequence. "9876543210" gives 543210, the highest
    // sequence there is 0041, and the result is 5432100042. "123" gives 000123 and starts at 0001.
    // "4_" gives the prefix 00004_, which as an open LIKE pattern would also match 0000419999 and
    // find no number left.
    struct Caso {
        const char* empresa;
        const char* numero;
        const char* esperado;
    } casos[] = {
        {"00001", "9876543210", "5432100042"}, // the highest of its prefix, company, model and series
        {"00003", "9876543210", "5432100001"}, // no ticket yet
        {"00001", "123", "0001230001"},
        {"00001", "98765432109999", "5432100042"}, // a longer number is cut to its first 10
        {"00001", "4_", "00004_0001"},             // a wildcard of LIKE matches itself only
    };
    for (const Caso& c : casos) EXPECT_EQ(pessoa.GerarNumeroPasse(c.empresa, c.numero), c.esperado) << c.numero;
    // Past sequence 9999 there is no number left: refused, never a number already issued.
    const std::string recusa = Mensagem([&] { pessoa.GerarNumeroPasse("00001", "1239"); });
    // "1239" gives the prefix 001239, where 0012399999 is already issued. A fifth digit would
    // break the fixed length and starting over would repeat a number, so the error names the
    // limit.
    EXPECT_NE(recusa.find("9999"), std::string::npos) << recusa;
}

// The session's write connection may change while the module lives (an HTTP session hands its
// connection back between calls): the provider calls serve on the session's current connection.
TEST_F(Passe, TheProvidersFollowTheSessionsCurrentConnection)
{
    // Closes the session's write connection after the module was created, so the fetch below works
    // only if the provider takes the connection that the session has at that moment.
    ServicoDeTeste().ConexaoMysqlGravacaoClose();
    TClientDataSet cds;
    Buscar(cds, 10);
    EXPECT_EQ(cds.RecordCount(), 1);
    // A change packet made on the fetch, applied after the connection changed.
    Delta d = NovoDelta();
    d.Mestre(data::packet::rsUnmodified, {{"PessoaPasse_Id", 10}});
    // These two days lie within the cancelled period of March 2027, so the overlap rule lets them
    // through and only the connection is under test.
    d.Detalhe("QPessoaPasseVigencia", data::packet::rsInserted,
              {{"PessoaPasse_Id", 10}, {"DataInicial", D(2027, 3, 10)}, {"DataFinal", D(2027, 3, 11)}});
    // Closed a second time between building the packet and applying it, since the fetch has
    // already put the query on the newer connection.
    ServicoDeTeste().ConexaoMysqlGravacaoClose();
    rpc::Out<std::int32_t> erros;
    rtl::Variant dono;
    // Goes through the entry point that remote clients use, which picks the provider by its name.
    // Errors come back as a count in erros and as a packet that is NULL when there are none.
    const rtl::Variant falhas = pessoa.AS_ApplyUpdates("dspPessoaPasse", rtl::Variant(data::packet::WriteBinary(d.Pacote())),
                                                       -1, erros, dono);
    EXPECT_EQ(erros.Value, 0);
    EXPECT_TRUE(falhas.IsNull());
    // The query must end up on the session's current connection and not on the closed one it used
    // before.
    EXPECT_EQ(pessoa.QPessoaPasse.GetConnection(), ServicoDeTeste().ConexaoMysqlGravacao());
    // Three links come from the fixture and the fourth is the new period, so the change was in
    // fact stored.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPasseVigencia WHERE PessoaPasse_Id = 10"), "4");
}
