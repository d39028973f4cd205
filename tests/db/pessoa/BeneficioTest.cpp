// Senior, youth and student registrations: the first situation of a new registration, updates that add
// none, the situation history, the minimum age of a senior, and the score weights.
#include "common/uTipo/Pessoa.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/pessoa/RegistroClienteFixture.h"

using namespace korvane::test;
using namespace pessoatest;

TEST_F(RegistroClienteDb, ANewSeniorOrYouthRegistrationStartsPendingAndAnUpdateAddsNoSituation)
{
    const rtl::TDateTime vence = rtl::EncodeDate(2030, 1, 31);
    // Person 200 has no senior registration yet, so this call inserts one. The blank situation
    // becomes "Pendente", recorded under user 7.
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaIdosoV2(200, 7, 1500.5, "", "B-1", "RG", "SSP", "INSS", 1, vence, "Renda", "  "));
    // The second call finds the row and overwrites it: the income goes from 1500.5 to 900 and the
    // zero date is stored as NULL. Its "Aprovado" is ignored, because only a new registration
    // writes a first situation.
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaIdosoV2(200, 8, 900, "", "B-2", "RG", "SSP", "INSS", 0, rtl::TDateTime(0), "Renda", "Aprovado"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Renda, NumeroDocumento, EmiteGratuito, IFNULL(Vencimento, '∅'))"
                        " FROM PessoaIdoso WHERE Pessoa_Id = 200"),
              "900|B-2|0|∅");
    // There is no WHERE, so an extra situation row for any person would lengthen the list and fail
    // the comparison.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Usuario_Id, Situacao)) FROM PessoaIdosoSituacao"), "7|Pendente");

    // A situation given with a new registration is used as it is; "Pendente" only replaces a blank
    // one.
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaJovemV2(200, 8, "NIS-1", rtl::EncodeDate(2026, 1, 2), vence, "Aprovado"));
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaJovemV2(200, 8, "NIS-2", rtl::EncodeDate(2026, 2, 3), vence, ""));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NISNumero, DataEmissao, DataVencto) FROM PessoaJovem WHERE Pessoa_Id = 200"),
              "NIS-2|2026-02-03|2030-01-31");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Usuario_Id, Situacao)) FROM PessoaJovemSituacao"), "8|Aprovado");

    // Person 0 is the one this instance inserted last; with none, nothing is written.
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaIdosoV2(0, 7, 0, "", "B", "", "", "", 0, vence, "", ""));
    // Id 0 asks for an insert, and the call writes the new id back. The same pessoa object must
    // make the next call, since it is the one that remembers this person.
    std::int32_t nova = 0;
    ASSERT_TRUE(pessoa.InserirAtualizarPessoa(nova, "Nova", "", "", "", "", "", "", "Fisica", 0, 0, 0, 1, 0, 0));
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaIdosoV2(0, 7, 0, "", "B-3", "", "", "", 0, vence, "", ""));
    // A due date was passed, yet NULL is expected in the column.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NumeroDocumento, IFNULL(Vencimento, '∅')) FROM PessoaIdoso WHERE Pessoa_Id = " +
                        std::to_string(nova)),
              "B-3|∅");
}

TEST_F(RegistroClienteDb, TheSituationHistoryRefusesARepeatAndAMissingRegistration)
{
    // The history needs the registration first: without a PessoaIdoso row the call raises instead
    // of writing a situation on its own.
    EXPECT_EQ(Mensagem([&] { pessoa.GravarPessoaIdosoSituacao(200, 7, "Aprovado", ""); }), "Cadastro não localizado!");
    ASSERT_TRUE(pessoa.InserirAtualizarPessoaIdosoV2(200, 7, 0, "", "B", "", "", "", 0, rtl::TDateTime(0), "", ""));
    // The comparison with the current situation ignores case: "pendente" repeats the "Pendente"
    // that the registration wrote.
    EXPECT_EQ(Mensagem([&] { pessoa.GravarPessoaIdosoSituacao(200, 8, "pendente", ""); }), "Esta situação já está ativa.");
    pessoa.GravarPessoaIdosoSituacao(200, 8, "Aprovado", "documentos conferidos");
    // Two rows are left, the first situation and the approval, as the refused repeat wrote none.
    // The dataset opens on the newest, with the user's name in place of the id.
    auto historico = Abrir(pessoa.CarregarPessoaIdosoSituacao(200));
    ASSERT_EQ(historico->RecordCount(), 2);
    EXPECT_EQ(historico->FieldByName("Situacao").AsString(), "Aprovado");
    EXPECT_EQ(historico->FieldByName("Usuario").AsString(), "Bruno Operador");
    EXPECT_EQ(historico->FieldByName("Obs").AsString(), "documentos conferidos");

    ASSERT_TRUE(pessoa.InserirAtualizarPessoaJovemV2(200, 7, "NIS", rtl::TDateTime(0), rtl::TDateTime(0), ""));
    EXPECT_EQ(Mensagem([&] { pessoa.GravarPessoaJovemSituacao(200, 8, "PENDENTE", ""); }), "Esta situação já está ativa.");
    // Still only the row written by the registration, so the refusal happened before any insert.
    EXPECT_EQ(Abrir(pessoa.CarregarPessoaJovemSituacao(200))->RecordCount(), 1);
}

TEST_F(RegistroClienteDb, TheSeniorAgeEqualToTheParameterPasses)
{
    // Women aged 59 and 60, men aged 59 and 60, and a person of unknown sex aged 20.
    const rtl::TDateTime hoje = rtl::Date();
    // Each birthday falls today, so a person is exactly that many years old and the limit is
    // tested at its edge.
    auto nascido = [&](int anos) { return rtl::FormatDateTime("yyyy-mm-dd", rtl::IncYear(hoje, -anos)); };
    ExecRaw("INSERT INTO Pessoa (Id, Nome) VALUES (301, 'A'), (302, 'B'), (303, 'C'), (304, 'D'), (305, 'E');"
            "INSERT INTO PessoaFisica (Pessoa_Id, CPF, Sexo, DataNascimento) VALUES"
            " (301, '111.111.111-01', 'Feminino', '" + nascido(59) + "'), (302, '111.111.111-02', 'Feminino', '" + nascido(60) +
            "'), (303, '111.111.111-03', 'Masculino', '" + nascido(59) + "'), (304, '111.111.111-04', 'Masculino', '" +
            nascido(60) + "'), (305, '111.111.111-05', 'Não informado', '" + nascido(20) + "')");
    // Raising only the men's limit to 61 tells the two parameters apart: at 60 a woman passes and
    // a man is refused.
    ExecRaw("UPDATE Parametro SET Valor = '61' WHERE Nome = 'IdadeIdoso'");
    // The CPFs come with and without the mask, and both find the person. No age is demanded of a
    // person whose sex is unknown, here aged 20, nor of a CPF that is not registered.
    const struct {
        const char* cpf;
        const char* mensagem;
    } casos[] = {
        {"11111111101", "A idade minima para se cadastrar uma idosa é de 60 anos"},
        {"111.111.111-02", "(sem erro)"},
        {"11111111103", "A idade minima para se cadastrar um idoso é de 61 anos"},
        {"11111111104", "A idade minima para se cadastrar um idoso é de 61 anos"},
        {"11111111105", "(sem erro)"},
        {"99999999999", "(sem erro)"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Mensagem([&] { pessoa.ValidarIdadeIdoso(c.cpf); }), c.mensagem) << c.cpf;
    // A missing limit is an error and not a pass: this woman is 60 and was accepted a moment ago.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'IdadeIdosa'");
    EXPECT_EQ(Mensagem([&] { pessoa.ValidarIdadeIdoso("11111111102"); }), "Parametro não configurado: IdadeIdosa");
}

TEST_F(RegistroClienteDb, WeightsAreReadByExactNameAndTheOthersKeepTheirValue)
{
    auto peso = std::make_shared<TCadastroClientePontuacaoPeso>();
    // Set beforehand to show that a field without a matching row keeps its value, first with
    // nothing loaded and then with only "email" in the table.
    peso->Email = 7;
    pessoa.CarregarPesoCampos(peso);
    EXPECT_EQ(peso->Email, 7);
    // 'CPF' appears twice and the later row wins, 25 over 20. 'email' differs from the field's
    // name in case, so its 99 is not used.
    ExecRaw("INSERT INTO CadastroClientePontuacaoPeso (Campo, Peso) VALUES ('CPF', 20), ('Nome', 10), ('email', 99),"
            " ('CPF', 25), ('Cidade', 5)");
    pessoa.CarregarPesoCampos(peso);
    EXPECT_EQ(peso->CPF, 25);
    EXPECT_EQ(peso->Nome, 10);
    EXPECT_EQ(peso->Cidade, 5);
    EXPECT_EQ(peso->Email, 7);
    EXPECT_EQ(peso->Sexo, 0);
}

namespace {

// The student dialog's packet: one record with the fields its writer reads.
rtl::Variant PacoteEstudante(std::int32_t id, const std::string& nomeUsual, const std::string& cep)
{
    data::TClientDataSet d;
    // The columns are grouped by type: texts, integers, then dates. Those that get no value below,
    // such as DataNascimento, stay null in the packet, and the birth date is expected as NULL in
    // the database.
    for (const char* f : {"Nome", "NomeUsual", "Telefone", "Tipo", "CIENumero", "CPF_CNPJ", "RG_IE", "Sexo", "Complemento",
                          "Logradouro", "Bairro", "CEP"})
        d.FieldDefs().Add(f, data::ftString, 100);
    for (const char* f : {"Id", "Usuario_Id", "EntidadeEstudantil_Id", "Localidade_Id", "Numero", "CaixaPostal"})
        d.FieldDefs().Add(f, data::ftInteger);
    for (const char* f : {"DataEmissao", "DataVencimento", "DataNascimento"}) d.FieldDefs().Add(f, data::ftDate);
    d.CreateDataSet();
    d.Append();
    auto s = [&](const char* f, const std::string& v) { d.FieldByName(f).SetAsString(v); };
    d.FieldByName("Id").SetAsInteger(id);
    s("Nome", "Bruna Estudante");
    s("NomeUsual", nomeUsual);
    s("Tipo", "Fisica");
    s("CIENumero", "CIE-9");
    s("CPF_CNPJ", "444.555.666-77");
    // Blanks only, expected as NULL in PessoaFisica; in the same way, the Localidade_Id of 0 below
    // becomes NULL in the address.
    s("RG_IE", "  ");
    s("Sexo", "Feminino");
    s("Logradouro", "Rua da Escola");
    s("CEP", cep);
    d.FieldByName("Usuario_Id").SetAsInteger(7);
    d.FieldByName("EntidadeEstudantil_Id").SetAsInteger(5);
    d.FieldByName("Localidade_Id").SetAsInteger(0);
    d.FieldByName("Numero").SetAsInteger(12);
    d.FieldByName("DataEmissao").SetAsDateTime(rtl::EncodeDate(2026, 2, 1));
    d.FieldByName("DataVencimento").SetAsDateTime(rtl::EncodeDate(2027, 2, 1));
    // The appended record must be posted before Data() is read, or the packet would lack it.
    d.Post();
    return rtl::Variant(d.Data());
}

} // namespace

TEST_F(RegistroClienteDb, TheStudentDialogRegistersEverythingOrNothing)
{
    // The packet names entity 5, and the dialog's query later shows its short name "UE".
    ExecRaw("INSERT INTO EntidadeEstudantil (Id, Nome, NomeUsual) VALUES (5, 'União dos Estudantes', 'UE')");
    // A packet id without a person: a new person, whose id every other row takes.
    EXPECT_TRUE(pessoa.InserirAtualizarDadosEstudante(PacoteEstudante(999, "", "01000-000")));
    const std::string id = ScalarRaw("SELECT Id FROM Pessoa WHERE Nome = 'Bruna Estudante'");
    // The packet's 999 is only a key to look up; the new person gets an id from the database. The
    // test stops here if they match, because the queries below rely on the new id.
    ASSERT_NE(id, "999");
    // An empty usual name is filled with the full name.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', NomeUsual, eCliente) FROM Pessoa WHERE Id = " + id), "Bruna Estudante|0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CPF, IFNULL(RG, '∅'), IFNULL(DataNascimento, '∅')) FROM PessoaFisica WHERE Pessoa_Id = " + id),
              "444.555.666-77|∅|∅");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, IFNULL(Localidade_Id, '∅'), Numero, Logradouro) FROM PessoaEndereco"
                        " WHERE Pessoa_Id = " + id),
              "Residencial|∅|12|Rua da Escola");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Situacao, Obs) FROM PessoaSituacao WHERE Pessoa_Id = " + id),
              "Normal|Cadastro simplificado");

    // Reads back what was just written, looked up by the masked CPF and the address type, and
    // joins the person, student, entity and address data in one record.
    auto dlg = Abrir(pessoa.CarregarDadosEstudanteDlg("444.555.666-77", "Residencial"));
    ASSERT_EQ(dlg->RecordCount(), 1);
    EXPECT_EQ(dlg->FieldByName("CIENumero").AsString(), "CIE-9");
    EXPECT_EQ(dlg->FieldByName("EntidadeEstudantil_NomeUsual").AsString(), "UE");
    EXPECT_EQ(dlg->FieldByName("Logradouro").AsString(), "Rua da Escola");

    // A failing address statement (a postal code longer than its column) leaves nothing of the call.
    const std::string antes = ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM PessoaSituacao), CIENumero) FROM PessoaEstudante");
    // This time the id exists, so the call takes the update path. Forty digits do not fit the
    // postal code and make the address fail.
    EXPECT_NE(Mensagem([&] { pessoa.InserirAtualizarDadosEstudante(PacoteEstudante(std::stoi(id), "B", std::string(40, '9'))); }),
              "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM PessoaSituacao), CIENumero) FROM PessoaEstudante"), antes);
    // The decisive check: the failed call carried the usual name "B", so finding the old name
    // shows that the person's update did not survive either.
    EXPECT_EQ(ScalarRaw("SELECT NomeUsual FROM Pessoa WHERE Id = " + id), "Bruna Estudante");
}
