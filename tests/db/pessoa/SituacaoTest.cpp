// Situation histories of persons and free passes.
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/pessoa/PessoaFixture.h"

using namespace korvane::test;
using namespace pessoatest;

TEST_F(PessoaDb, APersonsSituationIsWrittenForTheGivenOrTheLastInsertedPerson)
{
    // One moment is passed twice, as the date and as the time, and is read back split into
    // DataSituacao and HoraSituacao.
    const rtl::TDateTime quando = rtl::EncodeDateTime(2026, 3, 4, 10, 20, 30, 0);
    EXPECT_TRUE(pessoa.InserirPessoaSituacao(7, 200, "ignorado", "Normal", quando, quando, "Cadastro simplificado"));
    std::int32_t id = 0;
    ASSERT_TRUE(pessoa.InserirAtualizarPessoa(id, "Novo", "", "", "", "", "", "", "Fisica", 0, 0, 0, 1, 0, 0));
    // Person 0 stands for the person inserted last, so the insert above has to come first; its id
    // is what the second row must carry.
    EXPECT_TRUE(pessoa.InserirPessoaSituacao(8, 0, "", "Idoso", quando, quando, ""));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs)"
                        " FROM PessoaSituacao ORDER BY Id"),
              (std::vector<std::string>{"7|200|Normal|2026-03-04|10:20:30|Cadastro simplificado",
                                        "8|" + std::to_string(id) + "|Idoso|2026-03-04|10:20:30|"}));
    // A person id the database refuses (the column is unsigned): False, nothing written, nothing raised.
    EXPECT_FALSE(pessoa.InserirPessoaSituacao(7, -5, "", "Normal", quando, quando, ""));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaSituacao"), "2");
}

TEST_F(PessoaDb, TheHistoryIsFoundByCpfOrCnpjBareOrMasked)
{
    // Row 3 is Maria's newest but names operator 99, who is not registered. Leaving it out makes
    // row 2 the first of her list. Row 4 belongs to person 100 and is found by the CNPJ.
    ExecRaw("INSERT INTO PessoaSituacao (Id, Usuario_Id, Pessoa_Id, Situacao, DataSituacao, HoraSituacao, Obs) VALUES"
            " (1, 7, 200, 'Normal', '2026-01-02', '08:00:00', 'primeira'),"
            " (2, 8, 200, 'Idoso', '2026-02-03', '09:30:00', 'segunda'),"
            " (3, 99, 200, 'Normal', '2026-02-04', '09:30:00', 'operador desconhecido'),"
            " (4, 7, 100, 'Normal', '2026-02-05', '10:00:00', 'instituição')");
    for (const char* doc : {"123.456.789-09", "12345678909", " 123 456 789 09 "}) {
        auto cds = Abrir(pessoa.ConsultaPessoaSituacao(doc));
        ASSERT_EQ(cds->RecordCount(), 2) << doc; // the row of an unknown operator is left out
        ASSERT_EQ(cds->FieldCount(), 4);
        EXPECT_EQ(cds->Fields(0).FieldName(), "Usuario");
        EXPECT_EQ(cds->Fields(3).FieldName(), "Operacao");
        EXPECT_EQ(cds->FieldByName("Usuario").AsString(), "Bruno Operador"); // newest first
        EXPECT_EQ(cds->FieldByName("Operacao").AsString(), "segunda");
        EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", cds->FieldByName("DataOperacao").AsDateTime()), "2026-02-03");
        EXPECT_EQ(rtl::FormatDateTime("hh:nn", cds->FieldByName("HoraOperacao").AsDateTime()), "09:30");
    }
    for (const char* doc : {"12.345.678/0001-90", "12345678000190"}) {
        auto cds = Abrir(pessoa.ConsultaPessoaSituacao(doc));
        ASSERT_EQ(cds->RecordCount(), 1) << doc;
        EXPECT_EQ(cds->FieldByName("Operacao").AsString(), "instituição");
    }
    // An unknown document and an empty one both give an open, empty result, not an error.
    EXPECT_EQ(Abrir(pessoa.ConsultaPessoaSituacao("000.000.000-00"))->RecordCount(), 0);
    EXPECT_EQ(Abrir(pessoa.ConsultaPessoaSituacao(""))->RecordCount(), 0);
}

TEST_F(PessoaDb, APassSituationIsRefusedWhenItIsAlreadyCurrent)
{
    // A pass without any situation counts as having the empty one.
    EXPECT_EQ(Mensagem([&] { pessoa.IncluirSituacao(50, 7, "", ""); }), "Esta situação já está ativa.");
    pessoa.IncluirSituacao(50, 7, "Normal", "criado");
    // Compared without regard to case, so "NORMAL" repeats the current "Normal" even when another
    // user sends it.
    EXPECT_EQ(Mensagem([&] { pessoa.IncluirSituacao(50, 8, "NORMAL", ""); }), "Esta situação já está ativa.");
    pessoa.IncluirSituacao(50, 8, "Bloqueado", "");
    // Only the current situation blocks a repeat: after "Bloqueado" the pass may become normal
    // again. The text is stored as given, in lower case.
    pessoa.IncluirSituacao(50, 7, "normal", "de volta");
    // The date is compared inside the query and gives 1 for today, so the expected rows need no
    // fixed date. The two refused calls left no row.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Situacao, Usuario_Id, Obs, DataOperacao = CURRENT_DATE)"
                        " FROM PessoaPasseSituacao ORDER BY Id"),
              (std::vector<std::string>{"Normal|7|criado|1", "Bloqueado|8||1", "normal|7|de volta|1"}));
    // The answer follows the latest situation: True for "normal", even in lower case, and False
    // after "Cancelado". Pass 51 has no situation, and that raises an error instead of answering
    // False.
    EXPECT_TRUE(pessoa.SituacaoPessoaPasse(50));
    pessoa.IncluirSituacao(50, 7, "Cancelado", "");
    EXPECT_FALSE(pessoa.SituacaoPessoaPasse(50));
    EXPECT_EQ(Mensagem([&] { pessoa.SituacaoPessoaPasse(51); }), "Nenhum registro encontrado.");
}
