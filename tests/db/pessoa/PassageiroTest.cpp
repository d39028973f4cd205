// The passengers of a sale: the buyer's data updated from the sale with its list of changes, saved
// passengers, dependents, refund accounts and the registration from a passenger object.
#include "common/uTipo/Passagem.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/pessoa/PassageiroFixture.h"

#include <gtest/gtest.h>

using namespace pessoatest;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// Supplies the three things the save tests share: a packet equal to what is stored for customer
// 300, a session to save under, and the list of recorded changes as one text.
class Passageiro : public PassageiroDb {
protected:
    // The passenger packet of the sale for customer 300, filled with what is stored (an "unchanged" form).
    static rtl::Variant Pacote(const std::function<void(data::TClientDataSet&)>& mudar = {})
    {
        data::TClientDataSet cds;
        cds.FieldDefs().Add("Pessoa_Id", data::ftInteger);
        for (const char* campo : {"Passageiro_Nome", "Passageiro_Telefone", "Passageiro_Celular", "Passageiro_Email",
                                  "Passageiro_RG", "Passageiro_Genero"})
            cds.FieldDefs().Add(campo, data::ftString, 100);
        cds.FieldDefs().Add("Passageiro_DataNascimento", data::ftDateTime);
        cds.FieldDefs().Add("Passageiro_Localidade_Id", data::ftInteger);
        cds.CreateDataSet();
        cds.Append();
        cds.FieldByName("Pessoa_Id").SetAsInteger(300);
        cds.FieldByName("Passageiro_Nome").SetAsString("Joana Pereira");
        cds.FieldByName("Passageiro_Telefone").SetAsString("1133334444");
        cds.FieldByName("Passageiro_Celular").SetAsString("11999990000");
        cds.FieldByName("Passageiro_Email").SetAsString("joana@exemplo.com.br");
        cds.FieldByName("Passageiro_RG").SetAsString("12.345.678-9");
        cds.FieldByName("Passageiro_Genero").SetAsString("Feminino");
        cds.FieldByName("Passageiro_DataNascimento").SetAsDateTime(rtl::EncodeDate(1980, 5, 17));
        cds.FieldByName("Passageiro_Localidade_Id").SetAsInteger(1);
        // Runs while the appended record is still being edited, so a case overwrites single fields
        // of the unchanged form before Post stores them.
        if (mudar) mudar(cds);
        cds.Post();
        return rtl::Variant(cds.Data());
    }

    std::shared_ptr<TSessao> Sessao()
    {
        // User 7 and agency 2 come back in the score header as "7/2/300/Alteração".
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = 7;
        s->Seccionamento_Id = 2;
        return s;
    }

    // Gives each recorded change as field/action/filled in the order of insertion, such as
    // "Nome/Alterar/1 Telefone/Remover/0". GROUP_CONCAT over no rows is NULL, which becomes ""
    // here, so an unchanged form compares with an empty text.
    static std::string Itens()
    {
        return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT(Campo, '/', Acao, '/', Preenchido) ORDER BY Id SEPARATOR ' '), '')"
                         " FROM CadastroClientePontuacaoItem");
    }
};

// Each case starts from the stored customer, saves a packet and checks the change list, the
// person's row, the score header and the packet. The action follows from both sides: nothing
// stored and a value sent is Inserir, a stored value sent empty is Remover, two different values
// are Alterar. The last figure is 1 when the sent value is filled.
TEST_F(Passageiro, SavingFromTheSaleListsEachChangedFieldOnce)
{
    struct Caso {
        const char* nome;
        const char* antes; // SQL run on the stored state first, or nullptr
        std::function<void(data::TClientDataSet&)> mudar;
        const char* itens;
        const char* pessoaDepois; // Nome|Telefone1|Telefone3|eMailWeb
    };
    const char* const kGuardada = "Joana Pereira|1133334444|11999990000|joana@exemplo.com.br";
    const Caso casos[] = {
        {"unchanged", nullptr, {}, "", kGuardada},
        {"phone filled", "UPDATE Pessoa SET Telefone1 = NULL WHERE Id = 300", {}, "Telefone/Inserir/1", kGuardada},
        {"e-mail cleared", nullptr, [](auto& c) { c.FieldByName("Passageiro_Email").SetAsString(""); }, "Email/Remover/0",
         "Joana Pereira|1133334444|11999990000|NULL"},
        {"name changed, empty phone", nullptr, [](auto& c) {
             c.FieldByName("Passageiro_Nome").SetAsString("Joana P. Lima");
             // A cleared phone is listed as removed and stored as NULL. An empty name is listed as
             // removed too, as the next case shows, but the stored name stays.
             c.FieldByName("Passageiro_Telefone").SetAsString("");
         },
         "Nome/Alterar/1 Telefone/Remover/0", "Joana P. Lima|NULL|11999990000|joana@exemplo.com.br"},
        {"empty name keeps the stored one", nullptr, [](auto& c) { c.FieldByName("Passageiro_Nome").SetAsString(""); },
         "Nome/Remover/0", kGuardada},
        // Compared as the texts the fields show: the same day with a time of day is another value.
        {"birth date with a time of day", nullptr, [](auto& c) {
             // Only the time differs from the stored 1980-05-17. The expected person text has no
             // birth date in it, so it equals the unchanged one.
             c.FieldByName("Passageiro_DataNascimento").SetAsDateTime(rtl::EncodeDateTime(1980, 5, 17, 10, 30, 0, 0));
         },
         "DataNascimento/Alterar/1", kGuardada},
        // No stored town and town 0 are both empty: nothing changed.
        {"no town either side", "DELETE FROM PessoaEndereco WHERE Id = 3001",
         [](auto& c) { c.FieldByName("Passageiro_Localidade_Id").SetAsInteger(0); }, "", kGuardada},
        {"birth date and town", nullptr, [](auto& c) {
             // This case has to stay last: the checks after the loop read the birth date and the
             // town that it leaves in the database.
             c.FieldByName("Passageiro_DataNascimento").SetAsDateTime(rtl::EncodeDate(1981, 5, 17));
             c.FieldByName("Passageiro_Localidade_Id").SetAsInteger(2);
         },
         "DataNascimento/Alterar/1 Localidade_Id/Alterar/1", "Joana Pereira|1133334444|11999990000|joana@exemplo.com.br"},
    };
    for (const Caso& c : casos) {
        // SetUp runs once per test and not per case. Without this reset a case would be compared
        // with the values saved by the one before.
        ReiniciarTabelasPassageiro();
        if (c.antes) ExecRaw(c.antes);
        rtl::Variant pacote = Pacote(c.mudar);
        // The packet is passed as a variable that the call could change, so a copy is kept for the
        // byte comparison at the end of the case.
        const rtl::Variant antes = pacote;
        pessoa.GravarDadosPassageiro_New(pacote, Sessao());
        EXPECT_EQ(Itens(), c.itens) << c.nome;
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Nome, IFNULL(Telefone1, 'NULL'), IFNULL(Telefone3, 'NULL'),"
                            " IFNULL(eMailWeb, 'NULL')) FROM Pessoa WHERE Id = 300"),
                  c.pessoaDepois)
            << c.nome;
        // One score header exactly when something changed, for the session's operator and agency.
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('/', Agente_Id, Agencia_Id, Cliente_Id, Evento)), '')"
                            " FROM CadastroClientePontuacao"),
                  *c.itens ? "7/2/300/Alteração" : "")
            << c.nome;
        EXPECT_EQ(pacote.AsBytes(), antes.AsBytes()) << c.nome;
    }
    // Only the birth date was sent with a new value in the last case; the gender went along
    // unchanged and must read the same.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(DataNascimento, '/', Sexo) FROM PessoaFisica WHERE Pessoa_Id = 300"),
              "1981-05-17/Feminino");
    // The new town goes into the existing address row 3001.
    EXPECT_EQ(ScalarRaw("SELECT Localidade_Id FROM PessoaEndereco WHERE Id = 3001"), "2");
}

// The insert of a change item is made to fail, and the person, the document and the score header
// must all read as before the call. This holds only if the whole save is one transaction.
TEST_F(Passageiro, AFailureUndoesEveryStatementOfTheSave)
{
    // A trigger left by an interrupted run would make CREATE fail, so it is dropped first when it
    // exists.
    ExecRaw("DROP TRIGGER IF EXISTS FalhaItemPontuacao;"
            " CREATE TRIGGER FalhaItemPontuacao BEFORE INSERT ON CadastroClientePontuacaoItem FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha forcada'");
    // One change belongs to Pessoa and the other to PessoaFisica, so the undo is checked on both
    // tables.
    rtl::Variant pacote = Pacote([](auto& c) {
        c.FieldByName("Passageiro_Nome").SetAsString("Outro Nome");
        c.FieldByName("Passageiro_RG").SetAsString("");
    });
    const std::string erro = Mensagem([&] { pessoa.GravarDadosPassageiro_New(pacote, Sessao()); });
    // Dropped before the checks, as later tests insert into this table.
    ExecRaw("DROP TRIGGER FalhaItemPontuacao");
    EXPECT_NE(erro.find("falha forcada"), std::string::npos) << erro;
    EXPECT_EQ(ScalarRaw("SELECT Nome FROM Pessoa WHERE Id = 300"), "Joana Pereira");
    EXPECT_EQ(ScalarRaw("SELECT RG FROM PessoaFisica WHERE Pessoa_Id = 300"), "12.345.678-9");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CadastroClientePontuacao"), "0");
}

// This save takes no session and writes no score. The empty name leaves "Joana Pereira" in place
// and the new mobile number is stored, while the empty RG does replace the stored one.
TEST_F(Passageiro, OlderSaveWritesRgAlwaysAndKeepsStoredValuesForEmptyFields)
{
    rtl::Variant pacote = Pacote([](auto& c) {
        c.FieldByName("Passageiro_Nome").SetAsString("");
        c.FieldByName("Passageiro_Celular").SetAsString("11900001111");
        c.FieldByName("Passageiro_RG").SetAsString("");
    });
    pessoa.GravarDadosPassageiro(pacote);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Nome, Telefone1, Telefone3) FROM Pessoa WHERE Id = 300"),
              "Joana Pereira|1133334444|11900001111");
    // The brackets tell an empty text from NULL: an empty RG gives "[]", whereas CONCAT with a
    // NULL argument gives NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT('[', RG, ']') FROM PessoaFisica WHERE Pessoa_Id = 300"), "[]");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CadastroClientePontuacao"), "0");
}

// Saves two passengers for customer 300 and then tries variants that share a CPF, a name or both,
// under the same and under another customer.
TEST_F(Passageiro, SavedPassengersRefuseDuplicatesOfTheSameCustomer)
{
    // Id 0 asks for a new row, any other id for a change of that row. The phone of two blanks is
    // there to show that blank text is stored as NULL.
    auto passageiro = [](std::int32_t id, std::int32_t dono, const char* nome, const char* cpf) {
        auto p = std::make_shared<TPassageiro>();
        p->Id = id;
        p->Pessoa_Id = dono;
        p->Nome = nome;
        p->CPF = cpf;
        p->DocumentoTipo = "RG";
        p->DocumentoNumero = "55.444.333-2";
        p->Telefone = "  ";
        p->Sexo = "Masculino";
        p->GrauRelacionamento = "Filho";
        p->Brasileiro = true;
        p->DataNascimento = rtl::EncodeDate(2010, 2, 3);
        return p;
    };
    pessoa.InsereAlteraPassageiro(passageiro(0, 300, "Pedro Pereira", "111.444.777-35"));
    pessoa.InsereAlteraPassageiro(passageiro(0, 300, "Lia Pereira", ""));
    // The database chooses the id, so it is read back for the update case and the deletion below.
    const std::string pedro = ScalarRaw("SELECT Id FROM PessoaPassageiro WHERE Nome = 'Pedro Pereira'");
    // IFNULL makes the missing CPF and phone visible, since CONCAT_WS would drop them and shift
    // the remaining values to the left.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(CPF, 'NULL'), IFNULL(Telefone, 'NULL'), Brasileiro, DataNascimento)"
                        " FROM PessoaPassageiro WHERE Nome = 'Lia Pereira'"),
              "NULL|NULL|1|2010-02-03 00:00:00");

    struct Caso {
        std::int32_t id, dono;
        const char *nome, *cpf, *mensagem;
    };
    const std::int32_t idPedro = std::stoi(pedro);
    // The first case shares only the CPF and the second only the name, so each rule is seen alone.
    // In the third both CPFs are empty and the name is what gets refused: a missing CPF is no
    // duplicate of another missing one.
    for (const Caso& c : {Caso{0, 300, "Outro", "111.444.777-35", "Já existe um cadastro com este CPF!"},
                          Caso{0, 300, "Pedro Pereira", "222.333.444-05", "Já existe um cadastro com este nome!"},
                          Caso{0, 300, "Lia Pereira", "", "Já existe um cadastro com este nome!"},
                          Caso{idPedro, 300, "Pedro Pereira", "111.444.777-35", "(sem erro)"}, // its own row
                          Caso{0, 200, "Pedro Pereira", "111.444.777-35", "(sem erro)"}})  // another customer
        EXPECT_EQ(Mensagem([&] { pessoa.InsereAlteraPassageiro(passageiro(c.id, c.dono, c.nome, c.cpf)); }), c.mensagem)
            << c.nome << " " << c.cpf;
    // Pedro and Lia of customer 300 and Pedro of customer 200. The three refusals and the update
    // of Pedro's own row add nothing.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaPassageiro"), "3");

    auto lista = Abrir(pessoa.ConsultaPassageiro(300));
    // Customer 200's Pedro must not appear in this list.
    ASSERT_EQ(lista->RecordCount(), 2);
    // The flag is stored as 1 and served as a word.
    EXPECT_EQ(lista->FieldByName("Brasileiro").AsString(), "Sim");
    pessoa.ExcluirPassageiro(idPedro);
    pessoa.ExcluirPassageiro(987654); // no such row: no error
    EXPECT_EQ(Abrir(pessoa.ConsultaPassageiro(300))->RecordCount(), 1);
}

// Asks by the holder's CPF, first with no saved passenger and then with one, to show which values
// of a passenger's row are the holder's and which are its own.
TEST_F(Passageiro, DependentsListTheHolderThenTheSavedPassengers)
{
    auto so = Abrir(pessoa.PessoaDependente("529.982.247-25"));
    ASSERT_EQ(so->RecordCount(), 1);
    EXPECT_EQ(so->FieldByName("Tipo").AsString(), "Titular");
    // 0 marks the holder's own row, as no saved passenger stands behind it.
    EXPECT_EQ(so->FieldByName("Passageiro_Id").AsInteger(), 0);
    EXPECT_EQ(so->FieldByName("Localidade_Descricao").AsString(), "São Paulo");

    ExecRaw("INSERT INTO PessoaPassageiro (Id, Pessoa_Id, Nome, GrauRelacionamento, DocumentoNumero, Telefone, Sexo)"
            " VALUES (71, 300, 'Pedro Pereira', 'Filho', '55.444.333-2', '1130001000', 'Masculino')");
    auto todos = Abrir(pessoa.PessoaDependente("529.982.247-25"));
    ASSERT_EQ(todos->RecordCount(), 2);
    // The holder comes first, so the saved passenger is the last row.
    todos->Last();
    // Id is the holder's person id in both rows; Passageiro_Id is what identifies the saved
    // passenger.
    EXPECT_EQ(todos->FieldByName("Id").AsInteger(), 300);
    EXPECT_EQ(todos->FieldByName("Tipo").AsString(), "Filho");
    // The passenger's DocumentoNumero is served in the RG column.
    EXPECT_EQ(todos->FieldByName("RG").AsString(), "55.444.333-2");
    EXPECT_EQ(todos->FieldByName("Celular").AsString(), "11999990000"); // the holder's
    EXPECT_EQ(todos->FieldByName("Passageiro_Id").AsInteger(), 71);
    // A CPF that nobody has gives no rows at all, not even one for a holder.
    EXPECT_EQ(Abrir(pessoa.PessoaDependente("000.000.000-00"))->RecordCount(), 0);

    auto dados = Abrir(pessoa.DadosPassageiro(300));
    EXPECT_EQ(dados->FieldByName("CPF").AsString(), "529.982.247-25");
    EXPECT_EQ(Abrir(pessoa.DadosPassageiro(400))->RecordCount(), 0); // no natural-person row
}

TEST_F(Passageiro, DependentsProviderSendsOnlyTheRowsOfTheNaturalPersonAsked)
{
    ExecRaw("INSERT INTO PessoaDependente (Id, PessoaFisica_Id, Nome) VALUES (1, 300, 'Ana'), (2, 300, 'Rui'), (3, 200, 'Zé')");
    // The owner may arrive as text or as a number. "300" finds Ana and Rui and 200 finds Zé, while
    // "1 OR 1=1" must count as a value that matches no one; taken as SQL it would return all three
    // rows.
    for (const auto& [dono, esperados] :
         {std::pair<rtl::Variant, int>{rtl::Variant("300"), 2}, {rtl::Variant(200), 1}, {rtl::Variant("1 OR 1=1"), 0}}) {
        rtl::Variant owner = dono;
        data::TClientDataSet cds;
        cds.SetData(pessoa.dspDependente.GetRecords(owner));
        EXPECT_EQ(cds.RecordCount(), esperados) << owner.AsString();
    }
}

TEST_F(Passageiro, RefundAccountsAreCodedByKind)
{
    ExecRaw(R"SQL(
INSERT INTO ContaReembolso (Id, TipoReembolso, TipoChave, ChavePix) VALUES (11, 'PIX', 'E-Mail', 'joana@exemplo.com.br'),
  (12, 'PIX', 'Aleatória', '7d9f-22');
INSERT INTO ContaReembolso (Id, TipoReembolso, Banco, Agencia, Conta, TipoConta) VALUES
  (13, 'Conta bancária', '001', '1234', '99887-6', 'Conta corrente'), (14, 'Conta bancária', '237', '1', '2', 'Outra');
INSERT INTO PessoaContaReembolso (Pessoa_Id, ContaReembolso_Id) VALUES (300, 11), (300, 12), (300, 13), (300, 14), (400, 14);
)SQL");
    // Account 14 is linked to persons 300 and 400, and must appear once here, under Joana's name.
    auto ds = Abrir(pessoa.CarregarContaReembolso(300));
    std::vector<std::string> linhas;
    for (ds->First(); !ds->Eof(); ds->Next())
        linhas.push_back(ds->FieldByName("ContaReembolso_Id").AsString() + " " + ds->FieldByName("TipoReembolso").AsString() +
                         " " + ds->FieldByName("TipoChave").AsString() + " " + ds->FieldByName("TipoConta").AsString() +
                         " " + ds->FieldByName("Pessoa_NomeUsual").AsString());
    // The columns are account id, refund kind, key kind, account kind and usual name. PIX is coded
    // 0 and a bank account 1; the key kinds here are 4 for e-mail and 3 for a random key, and
    // 'Conta corrente' is 1. A column that does not apply and the unlisted account kind 'Outra'
    // both read 0.
    EXPECT_EQ(linhas, (std::vector<std::string>{"11 0 4 0 Joana", "12 0 3 0 Joana", "13 1 0 1 Joana", "14 1 0 0 Joana"}));
}

// Registers a new person, uses the same object to update person 300, and then makes a second
// registration fail. The object keeps its values between the steps, and the later expectations
// rely on that.
TEST_F(Passageiro, RegistrationFromAPassengerObjectIsAllOrNothing)
{
    auto p = std::make_shared<TPessoaPassageiro>();
    p->Nome = "Rita Alves";
    p->NomeUsual = "Rita";
    p->Telefone = "1134445555";
    p->Email = "rita@exemplo.com.br";
    p->Tipo = "Fisica";
    p->eCliente = 1;
    p->CPF_CNPJ = "111.444.777-35";
    p->RG_IE = "RG-1";
    p->Usuario_Id = 7;
    p->Situacao = "Normal";
    // No Id has been set, so this takes the insert path, which writes Pessoa, PessoaFisica and a
    // first PessoaSituacao row.
    pessoa.InserirPessoaPassageiro(p);
    const std::string id = ScalarRaw("SELECT Id FROM Pessoa WHERE Nome = 'Rita Alves'");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CPF, RG) FROM PessoaFisica WHERE Pessoa_Id = " + id), "111.444.777-35|RG-1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Situacao, Obs, DataSituacao = CURRENT_DATE) FROM PessoaSituacao"
                        " WHERE Pessoa_Id = " + id),
              "7|Normal|Cadastro simplificado|1");

    // The update path writes Pessoa only.
    p->Id = 300;
    p->Nome = "Joana Lima";
    pessoa.InserirPessoaPassageiro(p);
    // The usual name and the phone come from Rita's values still in the object. The e-mail stays
    // Joana's although the object carries Rita's: the update does not write it.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Nome, NomeUsual, Telefone1, eMailWeb) FROM Pessoa WHERE Id = 300"),
              "Joana Lima|Rita|1134445555|joana@exemplo.com.br");
    EXPECT_EQ(ScalarRaw("SELECT CPF FROM PessoaFisica WHERE Pessoa_Id = 300"), "529.982.247-25");
    // An update adds no situation row; only a registration does.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaSituacao WHERE Pessoa_Id = 300"), "0");

    // A failing situation insert leaves no person behind.
    ExecRaw("DROP TRIGGER IF EXISTS FalhaSituacao;"
            " CREATE TRIGGER FalhaSituacao BEFORE INSERT ON PessoaSituacao FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'situacao recusada'");
    // Id 0 switches the object back from the update path to the insert path.
    p->Id = 0;
    p->Nome = "Sem Registro";
    const std::string erro = Mensagem([&] { pessoa.InserirPessoaPassageiro(p); });
    ExecRaw("DROP TRIGGER FalhaSituacao");
    EXPECT_NE(erro.find("situacao recusada"), std::string::npos) << erro;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Pessoa WHERE Nome = 'Sem Registro'"), "0");
    // The one row with this RG is Rita's from the first registration, so the failed one left no
    // PessoaFisica row.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaFisica WHERE RG = 'RG-1'"), "1");
}

} // namespace
