// Look-ups around a customer (by document, by employee, the fields typed at the sale, the sex of a
// first name), the one-column updates, and the payment and anti-fraud look-ups.
#include "tests/db/pessoa/PassageiroFixture.h"

#include <gtest/gtest.h>

using namespace pessoatest;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

// The empty subclass only gives these tests a suite of their own. Customers 200, 300, 400 and 500
// are used without being inserted here, so the fixture's seed data must keep them.
class Consulta : public PassageiroDb {};

TEST_F(Consulta, PessoaIdMasksBareDigitsAndTellsCpfFromCnpjByLength)
{
    struct Caso {
        const char* documento;
        std::int32_t id;
    };
    // The answer 0 means not found, so a wrong length, an unknown document and an empty text all
    // look alike to a caller.
    for (const Caso& c : {
             Caso{"52998224725", 300},        // 11 digits take the CPF mask
             Caso{"529.982.247-25", 300},     // already masked: 14 characters are a CPF
             Caso{"11222333000181", 400},     // 14 digits take the CNPJ mask and are looked up as a CNPJ
             Caso{"11.222.333/0001-81", 400}, // masked CNPJ
             Caso{"5299822472", 0},           // 10 digits: used as they are, not found
             Caso{"529982247250", 0},         // 12 digits: likewise
             Caso{"529.982.247-2X", 0},       // 14 characters, a CPF that nobody has
             Caso{"", 0},
         })
        EXPECT_EQ(pessoa.Pessoa_Id(c.documento), c.id) << c.documento;
}

TEST_F(Consulta, FuncionarioIdByCodeSat)
{
    // Codigo and CodigoSAT hold different values on purpose, and the row's own Id is 1, so the
    // expected 300 can only be Pessoa_Id found through CodigoSAT.
    ExecRaw("INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES (1, 300, '77', '000123')");
    EXPECT_EQ(pessoa.Funcionario_Id("000123"), 300);
    EXPECT_EQ(pessoa.Funcionario_Id("77"), 0);
}

TEST_F(Consulta, InformarClienteGivesTheDocumentOrTheRg)
{
    struct Caso {
        std::int32_t id;
        const char *nome, *telefone, *documento;
    };
    // Customer 400 has no phone here, although CPF_CNPJ_SetText and
    // CarregarDadosClienteLinkPagamento give 1140041234 for the same customer: InformarCliente
    // does not fall back to another phone.
    for (const Caso& c : {Caso{300, "Joana Pereira", "1133334444", "529.982.247-25"},
                          Caso{400, "Transportes Alfa Ltda", "", "11.222.333/0001-81"},
                          Caso{500, "Carlos Souza", "2122223333", "RJ-998877"}, // no CPF: the RG
                          Caso{999, "", "", ""}}) {
        rpc::Out<std::string> nome, telefone, documento;
        // A stale value goes in first, so that case 999 proves an unknown customer clears nome
        // instead of leaving it as it was.
        nome = std::string("velho");
        pessoa.InformarCliente(c.id, nome, telefone, documento);
        EXPECT_EQ(*nome, c.nome) << c.id;
        EXPECT_EQ(*telefone, c.telefone) << c.id;
        EXPECT_EQ(*documento, c.documento) << c.id;
    }
}

TEST_F(Consulta, NegativeRecordsBlockOnlyWhenTheNewestConfirmedHasNoCancellation)
{
    // 300: newest confirmed record cancelled, an older confirmed one not: not blocked.
    // 400: only an unconfirmed record: not blocked. 200: a confirmed record: blocked.
    ExecRaw(R"SQL(
INSERT INTO Negativacao (Id, Pessoa_Id, Confirmada, DataOperacao, HoraOperacao) VALUES
  (1, 300, 1, '2026-01-10', '08:00:00'), (2, 300, 1, '2026-03-01', '09:30:00'),
  (3, 400, 0, '2026-05-01', '10:00:00'),
  (4, 200, 1, '2026-02-01', '10:00:00'), (5, 200, 1, '2026-02-01', '09:00:00');
INSERT INTO NegativacaoCancel (Id, Negativacao_Id) VALUES (1, 2), (2, 5);
)SQL");
    // The whole text is compared, bare \r included. CPF_CNPJ_SetText words the same block
    // differently, so one constant cannot serve both.
    const std::string bloqueioVenda =
        "Cliente Maria da Silva \r está com pendências com a empresa, verifique no departamento de conferencia.";
    // Mensagem gives the error text of the call, or "(sem erro)" when it ends normally. For 300,
    // row 2 of March is the newest and row 1 of NegativacaoCancel cancels it, so the open row 1 of
    // January no longer counts.
    EXPECT_EQ(Mensagem([&] { pessoa.VerificarNegativacaoCliente(300); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { pessoa.VerificarNegativacaoCliente(400); }), "(sem erro)");
    EXPECT_EQ(Mensagem([&] { pessoa.VerificarNegativacaoCliente(999); }), "(sem erro)");
    // Rows 4 and 5 share a date, so the hour decides: 10:00 beats 09:00 and row 4 has no
    // cancellation. Ordering by date and Id would pick the cancelled row 5 and let the customer
    // through.
    EXPECT_EQ(Mensagem([&] { pessoa.VerificarNegativacaoCliente(200); }), bloqueioVenda);

    // Typing the document: the check only when asked for, with its own wording.
    EXPECT_EQ(Mensagem([&] { pessoa.CPF_CNPJ_SetText("123.456.789-09", true); }),
              "O cliente Maria da Silva \r está com pendências com a empresa, verifique na conferência.");
    // This is the customer blocked just above. With false the row is returned as usual, so a
    // caller that passes false gets no warning of the block.
    auto maria = Abrir(pessoa.CPF_CNPJ_SetText("123.456.789-09", false));
    EXPECT_EQ(maria->FieldByName("Id").AsInteger(), 200);
    auto joana = Abrir(pessoa.CPF_CNPJ_SetText("529.982.247-25", true));
    ASSERT_EQ(joana->RecordCount(), 1);
    EXPECT_EQ(joana->FieldByName("Telefone").AsString(), "1133334444");
    EXPECT_EQ(joana->FieldByName("Email").AsString(), "joana@exemplo.com.br");
    EXPECT_EQ(joana->FieldByName("EmailWeb").AsString(), "joana@exemplo.com.br");
    // Anything but 14 characters is a CNPJ; the first filled phone counts.
    auto alfa = Abrir(pessoa.CPF_CNPJ_SetText("11.222.333/0001-81", true));
    EXPECT_EQ(alfa->FieldByName("Telefone").AsString(), "1140041234");
    // No masking here: bare digits find nobody.
    EXPECT_EQ(Abrir(pessoa.CPF_CNPJ_SetText("52998224725", true))->RecordCount(), 0);
}

TEST_F(Consulta, ResidentialAddressIsCompleteOnlyWithTownPostcodeStreetAndDistrict)
{
    // mudanca is the SET part of an UPDATE on address 3001, and falta is the expected answer.
    // VerificaEnderecoResidencial returns true when the address is incomplete, so true is the bad
    // outcome.
    struct Caso {
        const char* mudanca;
        bool falta;
    };
    for (const Caso& c : {Caso{"", false}, Caso{"Bairro = ''", true}, Caso{"Bairro = NULL", true},
                          Caso{"CEP = ''", true}, Caso{"Logradouro = NULL", true}, Caso{"Localidade_Id = NULL", true},
                          Caso{"Tipo = 'Comercial'", true}}) {
        // Each case needs a fresh row. Without the reset the blanks would pile up, and every case
        // after the first change would give true whatever its own change did.
        ReiniciarTabelasPassageiro();
        // The empty case skips the UPDATE, which would be invalid SQL without a SET part, and
        // shows that the seeded address is complete.
        if (*c.mudanca) ExecRaw(std::string("UPDATE PessoaEndereco SET ") + c.mudanca + " WHERE Id = 3001");
        EXPECT_EQ(pessoa.VerificaEnderecoResidencial(300), c.falta) << c.mudanca;
    }
    // Customer 400 counts as incomplete with the seeded data alone; the loop's last change touched
    // only address 3001.
    EXPECT_TRUE(pessoa.VerificaEnderecoResidencial(400));
}

TEST_F(Consulta, SexByFirstNameTakesTheMostRegisteredPairAndCountsIt)
{
    // One name is registered with both values, 40 against 2, so the look-up has to choose by
    // Cadastros and not by mere presence.
    ExecRaw("INSERT INTO PessoaNomeGenero (Nome, Genero, Cadastros) VALUES"
            " ('Joana', 'Feminino', 40), ('Joana', 'Masculino', 2), ('Carlos', 'Masculino', 9)");
    EXPECT_EQ(pessoa.CarregarGenero("Joana"), "Feminino");
    EXPECT_EQ(pessoa.CarregarGenero("Joana Pereira"), ""); // the whole text is compared
    EXPECT_EQ(pessoa.CarregarGenero("Zacarias"), "");

    // Both values are cleared first, so whatever is read afterwards was written by InserirGenero.
    ExecRaw("UPDATE PessoaFisica SET Sexo = NULL WHERE Pessoa_Id IN (300, 200)");
    // Unlike CarregarGenero, which compares the text it is given, this starts from the customer's
    // full name and matches on the first name. It stores the winning value and raises that pair
    // from 40 to 41, while the other stays at 2.
    pessoa.InserirGenero(300);
    EXPECT_EQ(ScalarRaw("SELECT Sexo FROM PessoaFisica WHERE Pessoa_Id = 300"), "Feminino");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Cadastros ORDER BY Genero) FROM PessoaNomeGenero WHERE Nome = 'Joana'"),
              "41,2");
    pessoa.InserirGenero(200); // "Maria" is not registered: nothing changes
    EXPECT_EQ(ScalarRaw("SELECT IFNULL(Sexo, 'NULL') FROM PessoaFisica WHERE Pessoa_Id = 200"), "NULL");
    // The seed adds up to 40 + 2 + 9 = 51, and customer 300 added one. A total of 53 would mean
    // the unregistered name had been counted too.
    EXPECT_EQ(ScalarRaw("SELECT SUM(Cadastros) FROM PessoaNomeGenero"), "52");
}

TEST_F(Consulta, OneColumnUpdates)
{
    ExecRaw("UPDATE Pessoa SET eMailWeb = '' WHERE Id = 400; UPDATE Pessoa SET eMailWeb = NULL WHERE Id = 500");
    pessoa.AtualizarPessoaEmail(500, "carlos@exemplo.com.br");
    pessoa.AtualizarPessoaEmail(400, "novo@alfa.com.br");  // empty, not NULL: kept
    pessoa.AtualizarPessoaEmail(300, "outro@exemplo.com"); // filled: kept
    // CONCAT gives NULL for a NULL address and GROUP_CONCAT skips it, so a customer still at NULL
    // would vanish from the list. The "400=" therefore proves that an empty string was kept.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Id, '=', eMailWeb) ORDER BY Id) FROM Pessoa WHERE Id >= 300"),
              "300=joana@exemplo.com.br,400=,500=carlos@exemplo.com.br");

    // The new number lands in Telefone3, the column that the next query reads.
    pessoa.AtualizarPessoaTelefone(300, "11988887777");
    EXPECT_EQ(ScalarRaw("SELECT Telefone3 FROM Pessoa WHERE Id = 300"), "11988887777");
    // The customer comes first and the sale second. Both are plain integers, so swapped arguments
    // would still compile.
    pessoa.AtualizarClienteVenda(300, 9001);
    EXPECT_EQ(ScalarRaw("SELECT Pessoa_Id_Cliente FROM Venda WHERE Id = 9001"), "300");
}

TEST_F(Consulta, NumDocSetTextJoinsTheBenefitsAndTheLatestSituations)
{
    // The two situation tables with a pair of rows hold an older and a newer state; the higher Id
    // must win, giving Normal and Confirmado. No partial-student row is inserted, so that the
    // defaults show.
    ExecRaw(R"SQL(
INSERT INTO PessoaSituacao (Id, Pessoa_Id, Situacao) VALUES (1, 300, 'Pendente'), (2, 300, 'Normal');
INSERT INTO PessoaIdoso (Id, Pessoa_Id, Renda, Vencimento, Tipo, EmiteGratuito) VALUES (1, 300, 1500.5, '2030-01-31', 'Gratuito', 1);
INSERT INTO PessoaIdosoSituacao (Id, PessoaIdoso_Id, Situacao) VALUES (1, 1, 'Pendente'), (2, 1, 'Confirmado');
INSERT INTO PessoaJovem (Id, Pessoa_Id, NISNumero, DataVencto) VALUES (1, 300, '123', '2020-01-01');
INSERT INTO PessoaJovemSituacao (Id, PessoaJovem_Id, Situacao) VALUES (1, 1, 'Pendente');
INSERT INTO PessoaPassageiro (Pessoa_Id, Nome) VALUES (300, 'Ana'), (300, 'Rui');
)SQL");
    auto ds = Abrir(pessoa.NumDocSetText("529.982.247-25"));
    // Two rows each in PessoaSituacao, PessoaIdosoSituacao and PessoaPassageiro would make 2 x 2 x
    // 2 = 8 rows in a plain join. The query must reduce each to one value, the passengers to the
    // count 2.
    ASSERT_EQ(ds->RecordCount(), 1);
    // Flags come back as the texts SIM and NÃO, and a benefit without a row gives NÃO rather than
    // an empty field. The 2020 expiry makes Jovem_Vencido SIM, yet Jovem_EmiteGratuito is SIM as
    // well.
    const std::pair<const char*, const char*> esperados[] = {
        {"Id", "300"}, {"Nome", "Joana Pereira"}, {"Celular", "11999990000"}, {"Localidade_Descricao", "São Paulo"},
        {"Situacao", "Normal"}, {"TipoIdoso", "Gratuito"}, {"EmiteGratuito", "SIM"}, {"QtdDependente", "2"},
        {"Jovem_EmiteGratuito", "SIM"}, {"Jovem_Vencido", "SIM"}, {"EstudanteParcial_Emite", "NÃO"},
        {"EstudanteParcial_Vencido", "NÃO"}, {"SituacaoIdoso", "Confirmado"}, {"SituacaoJovem", "Pendente"}};
    for (const auto& [campo, valor] : esperados) EXPECT_EQ(ds->FieldByName(campo).AsString(), valor) << campo;
    EXPECT_EQ(Abrir(pessoa.NumDocSetText("52998224725"))->RecordCount(), 0); // no masking
}

TEST_F(Consulta, PaymentLinkDataTakeTheFirstFilledPhoneAndTheCnpjOfACompany)
{
    struct Caso {
        std::int32_t id;
        const char *nome, *documento, *telefone, *email;
    };
    for (const Caso& c : {Caso{300, "Joana Pereira", "529.982.247-25", "1133334444", "joana@exemplo.com.br"},
                          Caso{400, "Transportes Alfa Ltda", "11.222.333/0001-81", "1140041234", "contato@alfa.com.br"},
                          Caso{999, "", "", "", ""}}) {
        // Declared inside the loop, so no value of an earlier customer can carry over into case
        // 999, where all four must be empty.
        rpc::Out<std::string> nome, documento, telefone, email;
        pessoa.CarregarDadosClienteLinkPagamento(c.id, nome, documento, telefone, email);
        EXPECT_EQ(*nome, c.nome);
        EXPECT_EQ(*documento, c.documento);
        EXPECT_EQ(*telefone, c.telefone);
        EXPECT_EQ(*email, c.email);
    }
}

TEST_F(Consulta, AntiFraudRowAndWhiteList)
{
    // This flag alone puts a customer on the white list. An unknown customer counts as not listed.
    ExecRaw("UPDATE Pessoa SET IgnorarAntifraude = 1 WHERE Id = 400");
    EXPECT_TRUE(pessoa.VerificarClienteListaBranca(400));
    EXPECT_FALSE(pessoa.VerificarClienteListaBranca(300));
    EXPECT_FALSE(pessoa.VerificarClienteListaBranca(999));

    auto ds = Abrir(pessoa.CarregarPessoaAntiFraude(300));
    ASSERT_EQ(ds->RecordCount(), 1);
    std::vector<std::string> nomes;
    // The names are collected by position because the test fixes the column order too: adding or
    // moving a column in the query makes it fail.
    for (int i = 0; i < ds->FieldCount(); ++i) nomes.push_back(ds->Fields(i).FieldName());
    const std::vector<std::string> ordem = {"Id", "Tipo", "NomeTitular", "Telefone", "Celular", "DataNascimento",
                                            "CPF", "RG", "Localidade_Id", "Localidade_Nome", "UF_Sigla", "Pais",
                                            "Bairro", "Logradouro", "Numero", "CEP", "Tipo_1", "Email"};
    EXPECT_EQ(nomes, ordem);
    // Two columns are called Tipo in the result. The first is the customer's and keeps the name,
    // the second is the address's and is read as Tipo_1.
    EXPECT_EQ(ds->FieldByName("Tipo").AsString(), "Fisica");
    EXPECT_EQ(ds->FieldByName("Tipo_1").AsString(), "Residencial");
    EXPECT_EQ(ds->FieldByName("UF_Sigla").AsString(), "SP");
    EXPECT_EQ(ds->FieldByName("Pais").AsString(), "Brasil");
    EXPECT_EQ(Abrir(pessoa.CarregarPessoaAntiFraude(999))->RecordCount(), 0);
}

} // namespace
