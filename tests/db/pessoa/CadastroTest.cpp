// Person records: insert-or-update of persons, natural and legal persons and addresses, the person
// that an instance inserted last, and what a database error does in each branch.
#include "common/uTipo/Pessoa.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/pessoa/PessoaFixture.h"

#include <barrier>
#include <thread>
#include <vector>

using namespace korvane::test;
using namespace pessoatest;

namespace {

std::int32_t NovaPessoa(TSMPessoa& p, const std::string& nome, const std::string& tel2 = "")
{
    std::int32_t id = 0;
    EXPECT_TRUE(p.InserirAtualizarPessoa(id, nome, "Usual", "11 1111", tel2, "11 9999", "a@b.c", "", "Fisica", 0, 0, 0,
                                         1, 0, 0));
    return id;
}

// A text longer than any column of these tables: the database refuses it.
const std::string kLongo(300, 'x');

std::shared_ptr<TPessoaPassageiro> Passageiro(std::int32_t id, const std::string& bairro, const std::string& numero = "")
{
    auto p = std::make_shared<TPessoaPassageiro>();
    p->Id = id;
    p->Endereco = std::make_shared<TPessoaEndereco>();
    p->Endereco->Bairro = bairro;
    p->Endereco->Numero = numero;
    p->Endereco->Localidade_Id = 3;
    return p;
}

} // namespace

TEST_F(PessoaDb, ARegistrationAttachesItsSatellitesToThePersonJustInserted)
{
    const std::int32_t id = NovaPessoa(pessoa, "João Souza", "11 2222");
    ASSERT_GT(id, 200);
    EXPECT_EQ(pessoa.UltimaPessoa_Id(), id);
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaFisica("João", "987.654.321-00", "", rtl::EncodeDate(1990, 5, 1), "", 0));
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaJuridica(0, "11.111.111/0001-11", "ISENTO"));
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaEndereco(0, "", 0, 0, 0, 0, 0, 3, 0, 0, 0, "", "Rua A", "", "", "Residencial"));
    const std::string p = std::to_string(id);
    // The id-0 branches write the arguments unchanged: empty texts stay empty.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CPF, RG, DataNascimento, Sexo) FROM PessoaFisica WHERE Pessoa_Id = " + p),
              "987.654.321-00||1990-05-01|");
    EXPECT_EQ(ScalarRaw("SELECT InscricaoEstadual FROM PessoaJuridica WHERE Pessoa_Id = " + p), "ISENTO");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Logradouro, Complemento, Numero, IFNULL(LocalidadeCEP_Id, 'NULL'))"
                        " FROM PessoaEndereco WHERE Pessoa_Id = " + p),
              "Residencial|Rua A||0|NULL");

    // An update writes every column, empty texts included, and leaves no person just inserted.
    std::int32_t mesmo = id;
    EXPECT_TRUE(pessoa.InserirAtualizarPessoa(mesmo, "João Souza Filho", "", "", "", "", "", "", "Fisica", 1, 1, 1, 1, 1, 9));
    EXPECT_EQ(mesmo, id);
    EXPECT_EQ(pessoa.UltimaPessoa_Id(), 0);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Nome, Telefone2, eEmpresa, eUsuario) FROM Pessoa WHERE Id = " + p),
              "João Souza Filho||1|1");
}

TEST_F(PessoaDb, ASatelliteForPersonZeroWithoutAPersonInsertedWritesNothing)
{
    // No person inserted by this instance yet: every branch that would write for person 0 refuses.
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaFisica("X", "111.111.111-11", "", rtl::TDateTime(0), "", 0));
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaJuridica(0, "22.222.222/0001-22", ""));
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaEndereco(0, "", 0, 0, 0, 0, 0, 1, 0, 0, 0, "", "", "", "", "Residencial"));
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaFisicaDlg("X", "55566677788", "RG"));
    EXPECT_FALSE(pessoa.InserirPessoaSituacao(7, 0, "", "Normal", rtl::Date(), rtl::Now(), ""));
    // An update leaves no person just inserted either.
    std::int32_t id = 200;
    ASSERT_TRUE(pessoa.InserirAtualizarPessoa(id, "Maria", "", "", "", "", "", "", "Fisica", 0, 0, 0, 1, 0, 0));
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaFisica("X", "111.111.111-11", "", rtl::TDateTime(0), "", 0));
    for (const char* tabela : {"PessoaFisica", "PessoaJuridica", "PessoaEndereco", "PessoaSituacao"})
        EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE Pessoa_Id = 0"), "0") << tabela;
}

TEST_F(PessoaDb, SatelliteInsertsForAGivenPersonWriteNullsAndDefaults)
{
    // Natural person: the placeholder birth date and an empty CPF become NULL, an empty sex "Não informado".
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaFisica("X", "", "", rtl::EncodeDate(1988, 12, 31), "", 100));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(CPF, 'NULL'), IFNULL(RG, 'NULL'), IFNULL(DataNascimento, 'NULL'), Sexo)"
                        " FROM PessoaFisica WHERE Pessoa_Id = 100"),
              "NULL|NULL|NULL|Não informado");
    // An existing natural person keeps its CPF.
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaFisica("X", "000.000.000-00", "RJ-2", rtl::EncodeDate(1970, 1, 2), "F", 200));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CPF, RG, DataNascimento, Sexo) FROM PessoaFisica WHERE Pessoa_Id = 200"),
              "123.456.789-09|RJ-2|1970-01-02|F");

    // Address inserted for a given person: zeros and empty texts are NULL; the same values on the
    // existing address are stored as 0 and empty texts.
    const std::string sql = "SELECT CONCAT_WS('|', IFNULL(Numero, 'NULL'), IFNULL(Complemento, 'NULL'),"
                            " IFNULL(CaixaPostal, 'NULL'), IFNULL(LocalidadeBairro_Id, 'NULL'), Localidade_Id)"
                            " FROM PessoaEndereco WHERE Pessoa_Id = 200 AND Tipo = 'Comercial'";
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaEndereco(200, "", 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "", "", "", "Comercial"));
    EXPECT_EQ(ScalarRaw(sql), "NULL|NULL|NULL|NULL|0");
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaEndereco(200, "", 0, 0, 0, 0, 5, 1, 0, 0, 0, "", "", "", "", "Comercial"));
    EXPECT_EQ(ScalarRaw(sql), "0||0|5|1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaEndereco WHERE Pessoa_Id = 200"), "1");

    // Legal person: a second call changes only the state registration.
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaJuridica(100, "99.999.999/0001-99", "123"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CNPJ, InscricaoEstadual) FROM PessoaJuridica WHERE Pessoa_Id = 100"),
              "12.345.678/0001-90|123");
}

TEST_F(PessoaDb, TheDialogFormFindsAndInsertsTheMaskedCpf)
{
    const std::int32_t id = NovaPessoa(pessoa, "Carla");
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaFisicaDlg("Carla", "55566677788", "RG-1"));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Pessoa_Id, CPF, RG) FROM PessoaFisica WHERE Pessoa_Id = " + std::to_string(id)),
              std::to_string(id) + "|555.666.777-88|RG-1");
    // The same digits find the stored row and update it; a masked CPF stored before is found as well.
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaFisicaDlg("Carla", "55566677788", "RG-2"));
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaFisicaDlg("Maria", "12345678909", "SP-9"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaFisica"), "2");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(RG ORDER BY Pessoa_Id) FROM PessoaFisica"), "SP-9,RG-2");
}

TEST_F(PessoaDb, TheNewAddressFormMergesWithTheStoredAddress)
{
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaEndereco_New(Passageiro(0, "Centro"), "Residencial"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaEndereco"), "0");

    EXPECT_TRUE(pessoa.InserirAtualizarPessoaEndereco_New(Passageiro(200, "Centro", "12"), "Residencial"));
    const std::string sql = "SELECT CONCAT_WS('|', IFNULL(Numero, 'NULL'), IFNULL(Bairro, 'NULL'), IFNULL(CEP, 'NULL'),"
                            " Localidade_Id) FROM PessoaEndereco WHERE Pessoa_Id = 200";
    EXPECT_EQ(ScalarRaw(sql), "12|Centro||3");
    // An empty new district keeps the stored one; an empty value with nothing stored becomes NULL.
    auto outro = Passageiro(200, "", "");
    outro->Endereco->Localidade_Id = 1;
    EXPECT_TRUE(pessoa.InserirAtualizarPessoaEndereco_New(outro, "Residencial"));
    EXPECT_EQ(ScalarRaw(sql), "12|Centro|NULL|1");
}

// What a database error of the writing statement does, per method and branch: raised with the
// database's message, or False with nothing raised. The over-long text forces the error.
TEST_F(PessoaDb, EachBranchReportsADatabaseErrorInItsOwnWay)
{
    ExecRaw("INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id) VALUES (200, 'Residencial', 1)");
    struct Caso {
        const char* ramo;
        std::function<bool()> chamada;
        bool levanta; // raises the database's message (else returns False)
    };
    std::int32_t existente = 200, nova = 0;
    const Caso casos[] = {
        {"pessoa: atualizar", [&] { return pessoa.InserirAtualizarPessoa(existente, kLongo, "", "", "", "", "", "", "", 0, 0, 0, 0, 0, 0); }, true},
        {"pessoa: inserir", [&] { return pessoa.InserirAtualizarPessoa(nova, kLongo, "", "", "", "", "", "", "", 0, 0, 0, 0, 0, 0); }, false},
        {"endereço: atualizar", [&] { return pessoa.InserirAtualizarPessoaEndereco(200, "", 0, 0, 0, 0, 0, 1, 0, 0, 0, kLongo, "", "", "", "Residencial"); }, false},
        {"endereço: inserir", [&] { return pessoa.InserirAtualizarPessoaEndereco(100, "", 0, 0, 0, 0, 0, 1, 0, 0, 0, kLongo, "", "", "", "Residencial"); }, true},
        {"endereço novo: atualizar", [&] { auto p = Passageiro(200, kLongo); return pessoa.InserirAtualizarPessoaEndereco_New(p, "Residencial"); }, false},
        {"endereço novo: inserir", [&] { auto p = Passageiro(100, kLongo); return pessoa.InserirAtualizarPessoaEndereco_New(p, "Residencial"); }, true},
        {"física: atualizar", [&] { return pessoa.InserirAtualizarPessoaFisica("", "", kLongo, rtl::TDateTime(0), "", 200); }, false},
        {"física: inserir", [&] { return pessoa.InserirAtualizarPessoaFisica("", "", kLongo, rtl::TDateTime(0), "", 100); }, false},
        {"física diálogo: atualizar", [&] { return pessoa.InserirAtualizarPessoaFisicaDlg("", "12345678909", kLongo); }, false},
        {"jurídica: atualizar", [&] { return pessoa.InserirAtualizarPessoaJuridica(100, "", kLongo); }, false},
        {"jurídica: inserir", [&] { return pessoa.InserirAtualizarPessoaJuridica(200, "", kLongo); }, false},
    };
    for (const Caso& c : casos) {
        bool resultado = true;
        const std::string msg = Mensagem([&] { resultado = c.chamada(); });
        if (c.levanta) {
            EXPECT_NE(msg.find("Data too long"), std::string::npos) << c.ramo << ": " << msg;
        } else {
            EXPECT_EQ(msg, "(sem erro)") << c.ramo;
            EXPECT_FALSE(resultado) << c.ramo;
        }
    }
    EXPECT_EQ(nova, 0);
    EXPECT_EQ(pessoa.UltimaPessoa_Id(), 0);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Pessoa"), "2");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaEndereco"), "1");
    EXPECT_EQ(ScalarRaw("SELECT RG FROM PessoaFisica WHERE Pessoa_Id = 200"), "MG-1");

    // A birth date no database holds fails the writing statement like any database error.
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaFisica("", "", "", rtl::TDateTime(-9.2e18), "", 100));
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaFisica("", "", "", rtl::TDateTime(3e6), "", 200));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaFisica WHERE Pessoa_Id = 100"), "0");

    // With a person inserted, the insert for that person (id 0) answers False too; a number that is
    // not an integer fails the new address form before its insert.
    NovaPessoa(pessoa, "Davi");
    EXPECT_FALSE(pessoa.InserirAtualizarPessoaEndereco(0, "", 0, 0, 0, 0, 0, 1, 0, 0, 0, kLongo, "", "", "", "Residencial"));
    EXPECT_NE(Mensagem([&] { pessoa.InserirAtualizarPessoaEndereco_New(Passageiro(100, "Centro", "12A"), "Residencial"); }),
              "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaEndereco"), "1");
}

// Two sessions register a person each at the same time: each natural-person row lands on its own
// session's new person, never on the other's.
TEST_F(PessoaDb, ConcurrentRegistrationsEachAttachToTheirOwnPerson)
{
    constexpr int kRodadas = 25;
    std::barrier largada(2);
    auto cadastrar = [&](const std::string& rg) {
        SessaoDeTeste s;
        TSMPessoa p;
        for (int i = 0; i < kRodadas; ++i) {
            largada.arrive_and_wait();
            std::int32_t id = 0;
            p.InserirAtualizarPessoa(id, "Pessoa " + rg, "", "", "", "", "", "", "Fisica", 0, 0, 0, 1, 0, 0);
            p.InserirAtualizarPessoaFisica("", "", rg + std::to_string(id), rtl::TDateTime(0), "", 0);
        }
    };
    std::thread a(cadastrar, "A"), b(cadastrar, "B");
    a.join();
    b.join();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaFisica WHERE Pessoa_Id > 200"), std::to_string(2 * kRodadas));
    // Every row names its own person: the RG carries the id that the insert returned to its session.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaFisica JOIN Pessoa ON Pessoa.Id = PessoaFisica.Pessoa_Id"
                        " WHERE PessoaFisica.Pessoa_Id > 200"
                        " AND PessoaFisica.RG = CONCAT(SUBSTRING(Pessoa.Nome, 8), PessoaFisica.Pessoa_Id)"),
              std::to_string(2 * kRodadas));
}
