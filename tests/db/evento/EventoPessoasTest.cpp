// The look-up module's people, employees, users, contract customers and satisfaction survey, called
// in process on a session as the other modules call them.
#include "common/uTipo/Servico.h"
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/evento/EventoTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace korvane::test;

namespace {

// Ana (natural person, CPF stored masked, a town with two postal codes, a profession and senior
// data), a company with its CNPJ, two employees (one inactive), a young person, users and a profile,
// the re-marking exemption held in four ways, two contracts and survey answers.
const char* const kDados = R"SQL(
DELETE FROM Pais; DELETE FROM PaisRegiao; DELETE FROM UF; DELETE FROM Localidade; DELETE FROM LocalidadeCEP;
DELETE FROM LocalidadeBairro; DELETE FROM LocalidadeLogradouro;
DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaJuridica; DELETE FROM PessoaIdoso; DELETE FROM PessoaJovem;
DELETE FROM PessoaEndereco; DELETE FROM Profissao; DELETE FROM PessoaFuncionario; DELETE FROM MyOrb.MSATA18;
DELETE FROM Usuarios; DELETE FROM Permissoes; DELETE FROM Contrato; DELETE FROM PesquisaSatisfacao;
DELETE FROM Parametro WHERE Nome = 'PesquisaSatisfacaoDias';
INSERT INTO Pais VALUES (1, 'Brasil'); INSERT INTO PaisRegiao VALUES (1, 1, 'Brasil');
INSERT INTO UF (Id, Nome, Sigla, Pais_Id, PaisRegiao_Id) VALUES (1, 'Minas Gerais', 'MG', 1, 1);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'Belo Horizonte', 1), (2, 'Contagem', 1);
INSERT INTO LocalidadeCEP VALUES (1, '30000-000', 1), (2, '31000-000', 1), (3, '32000-000', 2);
INSERT INTO LocalidadeBairro VALUES (1, 1, 1);
INSERT INTO LocalidadeLogradouro VALUES (1, '30130-000', NULL, 1, 1, 1, NULL);
INSERT INTO Profissao VALUES (1, 'Professora');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb, Tipo, eFuncionario) VALUES
  (1, 'Ana Souza', 'Ana', NULL, '(31) 99999-0000', 'ana@example.com', 'Fisica', 0),
  (2, 'Transportes Beta Ltda', 'Beta', '(31) 3333-0000', NULL, NULL, 'Juridica', 0),
  (3, 'Carlos Lima', 'Carlão', NULL, NULL, NULL, 'Fisica', 1),
  (4, 'Davi Rocha', 'Davi', NULL, NULL, NULL, 'Fisica', 1),
  (5, 'Eva Jovem', 'Eva', '(31) 3222-1111', NULL, NULL, 'Fisica', 0),
  (6, 'Fábio Sem Login', 'Fábio', NULL, NULL, NULL, 'Fisica', 1),
  (7, 'Gil Perfil', 'Gil', NULL, NULL, NULL, 'Fisica', 1),
  (8, 'Hugo Sem Flag', 'Hugo', NULL, NULL, NULL, 'Fisica', 0);
INSERT INTO PessoaFisica (Id, Pessoa_Id, CPF, RG, DataNascimento, Sexo, Profissao_Id, EstadoCivil) VALUES
  (11, 1, '111.444.777-35', 'MG-11', '1990-05-10', 'Feminino', 1, 'Solteira'),
  (13, 3, '987.654.321-00', 'MG-33', NULL, 'Masculino', NULL, NULL),
  (15, 5, '529.982.247-25', 'MG-55', '2006-02-01', 'Feminino', NULL, NULL);
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (2, '12.345.678/0001-95', '062.307.904/0081');
INSERT INTO PessoaIdoso (Pessoa_Id, Renda, NumeroDocumento, Tipo) VALUES (1, 1500.5, 'DOC-1', 'Carteira');
INSERT INTO PessoaJovem (Pessoa_Id, NISNumero, DataEmissao, DataVencto) VALUES (5, '12345678901', '2024-01-10', '2026-01-10');
INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, LocalidadeLogradouro_Id, LocalidadeBairro_Id, Numero,
  Logradouro, Bairro, CEP) VALUES
  (1, 'Residencial', 1, 1, 1, 100, 'Avenida Afonso Pena', 'Centro', '30130-001'),
  (1, 'Comercial', 2, NULL, NULL, 5, 'Rua Industrial', 'Cidade Industrial', '32000-010'),
  (5, 'Residencial', 2, NULL, NULL, 7, 'Rua das Flores', 'Eldorado', '32000-020');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT, Ativo, TipoRMD) VALUES
  (3, 'M01', '000123', 1, '0002'), (4, 'M02', '000456', 0, NULL), (8, 'M08', '000888', 1, NULL);
INSERT INTO MyOrb.MSATA18 VALUES ('0002', 'Motorista'), ('0009', 'Cobrador');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Pessoa_Id_Funcionario, Tipo) VALUES
  (10, NULL, 'Caixa', NULL, NULL, 'P'),
  (11, 'carlos', 'Carlos Operador', 10, 3, 'U'),
  (12, 'davi', 'Davi Operador', 10, 4, 'U'),
  (13, NULL, 'Fábio', NULL, 6, 'U'),
  (14, 'gil', 'Gil Operador', 10, 7, 'U');
INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES
  (11, 'SISPDV', 'actPermitirAutorizarIsencaoRemarcacao', 0),
  (12, 'SISPDV', 'actPermitirAutorizarIsencaoRemarcacao', 1),
  (13, 'SISPDV', 'actPermitirAutorizarIsencaoRemarcacao', 0),
  (10, 'SISPDV', 'actPermitirAutorizarIsencaoRemarcacao', 0),
  (14, 'OUTRO', 'actPermitirAutorizarIsencaoRemarcacao', 0);
INSERT INTO Contrato (Pessoa_Id_Cliente, TipoContrato, StatusContrato) VALUES
  (2, 'Passagem Requisitada', 'Aprovado'), (1, 'Cliente com desconto', 'Pendente'), (1, 'Passagem Requisitada', 'Aprovado');
INSERT INTO PesquisaSatisfacao (Id, Usuario_Id, DataHoraRegistro) VALUES
  (1, 11, NOW() - INTERVAL 30 DAY), (2, 11, NOW() - INTERVAL 10 DAY), (3, 12, NOW() - INTERVAL 30 DAY),
  (4, 12, NOW() - INTERVAL 1 DAY);
INSERT INTO Parametro (Nome, Valor) VALUES ('PesquisaSatisfacaoDias', '7');
)SQL";

using EventoPessoas = EventoComDados<kDados>;

// What a look-up answers, as one text: "Id=<value of the first column>" of each row (empty packet:
// "vazio"), the text a scalar look-up returns, or the message it raised.
std::string Resposta(const std::function<rtl::Variant()>& chamada)
{
    // The call runs inside the try so that an answer and a refusal both come back as plain text,
    // which lets one table column hold the expected outcome of either kind.
    try {
        const rtl::Variant v = chamada();
        // A scalar text goes back untouched, even when it is empty: Funcionario_NomeUsual("", "")
        // gives "", whereas a packet without rows gives "vazio". The array test comes first
        // because a packet has to reach Abrir below.
        if (!v.IsArray() && v.VarType() == rtl::TVarType::varString) return v.AsString();
        auto cds = Abrir(v);
        std::string out;
        // The column name is part of the text, so the expected values also pin which key a look-up
        // puts first: "Id=11" is Ana's PessoaFisica row, "Pessoa_Id=1" is Ana as a person.
        // Repeated rows are kept, so a join that doubles a person shows as "Pessoa_Id=1
        // Pessoa_Id=1".
        for (cds->First(); !cds->Eof(); cds->Next()) out += (out.empty() ? "" : " ") + cds->Fields(0).FieldName() + "=" + cds->Fields(0).AsString();
        // A row adds at least the "=" sign, so an empty text here can only mean that there were no
        // rows.
        return out.empty() ? "vazio" : out;
    } catch (const std::exception& e) {
        // The message is returned without any marking, so a refusal equals a scalar look-up that
        // returned the same words. An exception raised while Abrir opens the packet ends here as
        // well.
        return e.what();
    }
}

// The same person is asked for with and without the mask, because the look-ups differ in whether
// they reshape the argument before comparing it. Giving them one common normalisation would change
// several of the answers below.
TEST_F(EventoPessoas, EachLookUpComparesTheDocumentAsItsOwnMaskSays)
{
    // The lambdas do not run while the table is built, but one by one in the loop at the end.
    // Look-ups that return a string are wrapped in a Variant, so that they share the signature and
    // take the scalar branch of Resposta.
    struct Caso {
        const char* chamada;
        std::function<rtl::Variant()> f;
        const char* esperado;
    };
    // Two rows show precedence. Given both "M02" and "000123", which belong to different
    // employees, Funcionario_NomeUsual answers "Davi", the owner of M02, so its first argument
    // wins. PessoaSetText with Beta's CNPJ and Id 5 answers person 5. The plain CNPJ row also
    // shows that an address is not required: Beta has none and still gives one row.
    const Caso casos[] = {
        // Eleven digits are masked before the CPF is compared; other texts go as they are.
        {"PessoaCPFSetText digits", [&] { return evento.PessoaCPFSetText("11144477735"); }, "Id=11"},
        {"PessoaCPFSetText masked", [&] { return evento.PessoaCPFSetText("111.444.777-35"); }, "Id=11"},
        {"PessoaCPFSetText ten digits", [&] { return evento.PessoaCPFSetText("1114447773"); },
         "Pessoa não cadastrada ou indisponível: 1114447773"},
        // The mask only picks the column: the argument itself is compared.
        {"PessoaCPF_CNPJSetTex masked CPF", [&] { return evento.PessoaCPF_CNPJSetTex("111.444.777-35", true); },
         "Pessoa_Id=1"},
        {"PessoaCPF_CNPJSetTex CPF digits", [&] { return evento.PessoaCPF_CNPJSetTex("11144477735", false); },
         "Cliente não cadastrado ou indisponível: 11144477735"},
        {"PessoaCPF_CNPJSetTex masked CNPJ", [&] { return evento.PessoaCPF_CNPJSetTex("12.345.678/0001-95", false); },
         "Pessoa_Id=2"},
        {"PessoaCPF_CNPJSetTex CNPJ digits", [&] { return evento.PessoaCPF_CNPJSetTex("12345678000195", false); },
         "Cliente não cadastrado ou indisponível: 12345678000195"},
        // PessoaSetText compares the stored form; the town's two postal codes give two rows.
        {"PessoaSetText CPF", [&] { return evento.PessoaSetText("111.444.777-35", "Residencial", 0); },
         "Pessoa_Id=1 Pessoa_Id=1"},
        {"PessoaSetText CPF digits", [&] { return evento.PessoaSetText("11144477735", "Residencial", 0); },
         "Cliente não cadastrado ou indisponível: 11144477735"},
        {"PessoaSetText CNPJ", [&] { return evento.PessoaSetText("12.345.678/0001-95", "Comercial", 0); }, "Pessoa_Id=2"},
        {"PessoaSetText Id wins", [&] { return evento.PessoaSetText("12.345.678/0001-95", "Comercial", 5); },
         "Pessoa_Id=5"},
        {"PessoaJovemSetText CPF", [&] { return evento.PessoaJovemSetText("529.982.247-25", "Residencial", 0); },
         "Pessoa_Id=5"},
        // Codes of the employee register: FuncionarioSatSetText pads to six, Funcionario_NomeUsual not.
        {"FuncionarioSatSetText 123", [&] { return evento.FuncionarioSatSetText(" 123 ", ""); }, "Id=3"},
        {"Funcionario_NomeUsual 123", [&] { return rtl::Variant(evento.Funcionario_NomeUsual("", "123")); },
         "Funcionário não cadastrado ou indisponível: 123"},
        {"Funcionario_NomeUsual 000123", [&] { return rtl::Variant(evento.Funcionario_NomeUsual("", "000123")); },
         "Carlão"},
        {"Funcionario_NomeUsual both", [&] { return rtl::Variant(evento.Funcionario_NomeUsual("M02", "000123")); },
         "Davi"},
        {"Funcionario_NomeUsual none", [&] { return rtl::Variant(evento.Funcionario_NomeUsual("", "")); }, ""},
        {"TipoRmdSetText 2", [&] { return rtl::Variant(evento.TipoRmdSetText(" 2")); }, "Motorista"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the label names the row that failed, so
    // one run reports every differing look-up.
    for (const Caso& c : casos) EXPECT_EQ(Resposta(c.f), c.esperado) << c.chamada;
}

// The refusal texts are compared whole, including the key at the end, so a change in wording or in
// how the key is printed fails here.
TEST_F(EventoPessoas, EveryRefusalNamesTheKeyItLookedUp)
{
    // "antes" is a marker for the check after the loop. The other strings are there because the
    // contract look-ups take five output parameters.
    std::string nome = "antes", nomeUsual, doc, rg, tel;
    struct Caso {
        const char* chamada;
        std::function<rtl::Variant()> f;
        const char* mensagem;
    };
    // The key in the message is not always the one compared. PessoaSetText("x", "Residencial",
    // 999) searches by Id but names "x", and FuncionarioSatSetText pads its code but names "77" as
    // typed, while TipoRmdSetText names the padded "0007". In the last row, person 1 does have an
    // approved contract, but of type 'Passagem Requisitada'; the 'Cliente com desconto' one is
    // 'Pendente', so ContratoClientePessoa refuses.
    const Caso casos[] = {
        {"PessoaIDSetTex", [&] { return evento.PessoaIDSetTex(999); }, "Cliente não cadastrado ou indisponível: 999"},
        {"PessoaCPF_CNPJSetTex", [&] { return evento.PessoaCPF_CNPJSetTex("000.000.000-00", false); },
         "Cliente não cadastrado ou indisponível: 000.000.000-00"},
        {"PessoaSetText by Id", [&] { return evento.PessoaSetText("x", "Residencial", 999); },
         "Cliente não cadastrado ou indisponível: x"},
        // Id 0 and a kind the look-up cannot choose a person by.
        {"PessoaSetText other kind", [&] { return evento.PessoaSetText("111.444.777-35", "Cobrança", 0); },
         "Cliente não cadastrado ou indisponível: 111.444.777-35"},
        {"PessoaJovemSetText company", [&] { return evento.PessoaJovemSetText("12.345.678/0001-95", "Comercial", 0); },
         "Cliente não cadastrado ou indisponível: 12.345.678/0001-95"},
        {"PessoaCPFSetText", [&] { return evento.PessoaCPFSetText("00000000000"); },
         "Pessoa não cadastrada ou indisponível: 00000000000"},
        {"PessoaFisicaNomeCPF", [&] { return evento.PessoaFisicaNomeCPF(2); }, "Pessoa não cadastrada ou indisponível: 2"},
        {"PessoaFuncionarioCodigoSetTex", [&] { return evento.PessoaFuncionarioCodigoSetTex("M08"); },
         "Funcionário não cadastrado ou indisponível: M08"}, // an employee row without the employee flag
        {"MotoristaSetText inactive", [&] { return evento.MotoristaSetText("M02"); },
         "Funcionário não cadastrado ou indisponível: M02"},
        {"FuncionarioSatSetText", [&] { return evento.FuncionarioSatSetText("77", ""); },
         "Funcionário não cadastrado ou indisponível: 77"},
        {"Funcionario_NomeUsual", [&] { return rtl::Variant(evento.Funcionario_NomeUsual("Z1", "")); },
         "Funcionário não cadastrado ou indisponível: Z1"},
        {"TipoRmdSetText", [&] { return rtl::Variant(evento.TipoRmdSetText(" 7 ")); },
         "Tipo de RMD não cadastrado ou indisponível: 0007"},
        {"UsuarioLoginSetText", [&] { return evento.UsuarioLoginSetText("ninguem"); },
         "Usuário não cadastrado ou indisponível: ninguem"},
        {"UsuarioNome", [&] { return rtl::Variant(evento.UsuarioNome("ninguem")); },
         "Usuário não cadastrado ou indisponível: ninguem"},
        {"ContratoRequisitadaPessoa", [&] { return rtl::Variant(evento.ContratoRequisitadaPessoa(5, nome, nomeUsual, doc, rg, tel)); },
         "Cliente de contrato não cadastrado ou indisponível: 5"},
        {"ContratoClientePessoa pending", [&] { return rtl::Variant(evento.ContratoClientePessoa(1, nome, nomeUsual, doc, rg, tel)); },
         "Cliente de contrato não cadastrado ou indisponível: 1"},
    };
    // A look-up that found something would answer "column=value" pairs, and one that quietly found
    // nothing would answer "vazio". Neither equals a message, so each row requires a raised
    // refusal.
    for (const Caso& c : casos) EXPECT_EQ(Resposta(c.f), c.mensagem) << c.chamada;
    // This has to follow the loop, since the lambdas write through references when they are
    // called. Both contract refusals share this variable, so one check covers the two.
    EXPECT_EQ(nome, "antes"); // a refusal leaves the var parameters alone
}

// The packets are read column by column here, because the tables above see no more than the first
// column of each row.
TEST_F(EventoPessoas, PersonPacketsByIdAndDocument)
{
    // The CPF of a natural person, the CNPJ and state registration of a company.
    auto fisica = Abrir(evento.PessoaIDSetTex(1));
    EXPECT_EQ(fisica->FieldByName("CPF_CNPJ").AsString(), "111.444.777-35");
    // RG_IE holds a different datum for each kind of person: the RG from PessoaFisica for Ana, the
    // InscricaoEstadual from PessoaJuridica for the company below.
    EXPECT_EQ(fisica->FieldByName("RG_IE").AsString(), "MG-11");
    EXPECT_EQ(fisica->FieldByName("Tipo").AsString(), "Fisica");
    auto empresa = Abrir(evento.PessoaCPF_CNPJSetTex("12.345.678/0001-95", false));
    EXPECT_EQ(empresa->FieldByName("NomeUsual").AsString(), "Beta");
    EXPECT_EQ(empresa->FieldByName("CPF_CNPJ").AsString(), "12.345.678/0001-95");
    EXPECT_EQ(empresa->FieldByName("RG_IE").AsString(), "062.307.904/0081");
    // A company has no PessoaFisica row, so the birth date stays NULL, and the missing row does
    // not drop the company from the result.
    EXPECT_TRUE(empresa->FieldByName("DataNascimento").IsNull());
    EXPECT_EQ(empresa->FieldByName("Telefone").AsString(), "(31) 3333-0000");

    EXPECT_EQ(Coluna(evento.PessoaCPFSetText("11144477735"), "Nome"), std::vector<std::string>{"Ana Souza"});
    // The natural-person row's Id, not the person's: person 1 is row 11.
    EXPECT_EQ(Resposta([&] { return evento.PessoaFisicaNomeCPF(1); }), "Pessoa não cadastrada ou indisponível: 1");
    // Row 11 belongs to person 1, so Ana is found by 11 although 1 was refused just above. Callers
    // that hold a Pessoa_Id cannot pass it to this look-up.
    auto nomeCpf = Abrir(evento.PessoaFisicaNomeCPF(11));
    EXPECT_EQ(nomeCpf->FieldByName("CPF").AsString(), "111.444.777-35");
    EXPECT_EQ(nomeCpf->FieldByName("Nome").AsString(), "Ana Souza");

    // ClienteSetText: the structured restriction is added, anything else refused.
    EXPECT_EQ(Coluna(evento.ClienteSetText("1", "Pessoa.Tipo = 'Fisica'"), "NomeUsual"), std::vector<std::string>{"Ana"});
    // Person 2 exists but is 'Juridica', so the restriction leaves no row. ClienteSetText answers
    // that with an empty packet, not with a "não cadastrado" message as PessoaIDSetTex does.
    EXPECT_EQ(Resposta([&] { return evento.ClienteSetText("2", "Pessoa.Tipo = 'Fisica'"); }), "vazio");
    // A restriction that is not accepted raises and quotes the text as passed, so a caller can
    // tell it from an accepted one that matches nobody.
    EXPECT_EQ(Resposta([&] { return evento.ClienteSetText("1", "1=1) OR (1=1"); }), "Filtro não aceito: 1=1) OR (1=1");
}

TEST_F(EventoPessoas, PersonWithResidentialAddressAndYoungPersonData)
{
    // With an Id given, the document and the kind may both be blank: the Id alone chooses the
    // person, and the address that comes back is still the residential one.
    auto cds = Abrir(evento.PessoaSetText("", "", 1));
    // ASSERT stops the test here, because the field checks below read the current row and mean
    // nothing on an empty packet.
    ASSERT_EQ(cds->RecordCount(), 2); // Belo Horizonte has two postal codes
    // The vectors are compared in order, so the order of the two postal-code rows is part of what
    // is checked, not just their number.
    EXPECT_EQ(Coluna(evento.PessoaSetText("", "", 1), "Localidade_CEP"), (std::vector<std::string>{"30000-000", "31000-000"}));
    EXPECT_EQ(cds->FieldByName("profissao").AsString(), "Professora");
    // Celular is filled from Telefone3, and Email on the next line from eMailWeb; Ana has no
    // Telefone1.
    EXPECT_EQ(cds->FieldByName("Celular").AsString(), "(31) 99999-0000");
    EXPECT_EQ(cds->FieldByName("Email").AsString(), "ana@example.com");
    EXPECT_EQ(cds->FieldByName("TipoIdoso").AsString(), "Carteira");
    EXPECT_EQ(cds->FieldByName("NumeroDocumento").AsString(), "DOC-1");
    EXPECT_EQ(cds->FieldByName("Logradouro").AsString(), "Avenida Afonso Pena"); // the residential address
    // The street's own code from LocalidadeLogradouro, not the 30130-001 stored with the address.
    // Together with Localidade_CEP, the packet so carries postal codes from different tables, and
    // they need not agree.
    EXPECT_EQ(cds->FieldByName("Logradouro_CEP").AsString(), "30130-000");
    EXPECT_EQ(cds->FieldByName("Localidade_Descricao").AsString(), "Belo Horizonte");
    EXPECT_EQ(cds->FieldByName("UF_Sigla").AsString(), "MG");
    // The country is reached through the town: Localidade 1 belongs to UF 1, which belongs to Pais
    // 1.
    EXPECT_EQ(cds->FieldByName("Pais").AsString(), "Brasil");
    // The column is present for a natural person too; it is NULL because Ana has no PessoaJuridica
    // row.
    EXPECT_TRUE(cds->FieldByName("CNPJ").IsNull());

    // The young person's address is the one of the kind asked for.
    auto jovem = Abrir(evento.PessoaJovemSetText("", "Residencial", 5));
    // Eva lives in Contagem, which has a single postal code, so the doubling seen for Ana does not
    // occur.
    ASSERT_EQ(jovem->RecordCount(), 1);
    EXPECT_EQ(jovem->FieldByName("NISNumero").AsString(), "12345678901");
    // The town's code from LocalidadeCEP, although Eva's address itself stores 32000-020.
    EXPECT_EQ(jovem->FieldByName("Localidade_CEP").AsString(), "32000-000");
    EXPECT_EQ(jovem->FieldByName("Logradouro").AsString(), "Rua das Flores");
    // FindField is used because the absence of the column is the point: this packet has no state
    // abbreviation, unlike the one from PessoaSetText.
    EXPECT_EQ(jovem->FindField("UF_Sigla"), nullptr);
    // Ana has no PessoaJovem row, yet she is found by her Id, with NISNumero left NULL. The
    // look-up therefore does not prove that someone is registered as a young person.
    auto comercial = Abrir(evento.PessoaJovemSetText("", "Comercial", 1));
    EXPECT_EQ(comercial->FieldByName("Logradouro").AsString(), "Rua Industrial");
    EXPECT_TRUE(comercial->FieldByName("NISNumero").IsNull());
}

TEST_F(EventoPessoas, EmployeesDriversAndRmdTypes)
{
    // M02 is inactive and is still found here, while MotoristaSetText refuses the same code.
    // Whether inactive employees count depends on the look-up.
    EXPECT_EQ(Coluna(evento.PessoaFuncionarioCodigoSetTex("M02"), "Nome"), std::vector<std::string>{"Davi Rocha"});
    EXPECT_EQ(Coluna(evento.MotoristaSetText("M01"), "Nome"), std::vector<std::string>{"Carlos Lima"});
    EXPECT_EQ(Coluna(evento.FuncionarioSetText("M01", ""), "CPF"), std::vector<std::string>{"987.654.321-00"});
    // An unknown code gives an empty packet, not a refusal, so a caller of FuncionarioSetText has
    // to test for rows itself.
    EXPECT_EQ(Resposta([&] { return evento.FuncionarioSetText("M99", ""); }), "vazio");
    // M01 exists, but Carlos has a CPF, so the extra condition in the second argument removes him.
    EXPECT_EQ(Resposta([&] { return evento.FuncionarioSetText("M01", "PessoaFisica.CPF IS NULL"); }), "vazio");

    // A new object each time, filled from the employee's RMD type or left empty.
    auto antigo = std::make_shared<TTipoRmd>();
    antigo->Codigo = "velho";
    // The second pointer keeps the old object alive after rmd is replaced. Without it the new
    // object could be given the freed address, and the comparison of pointers below would prove
    // nothing.
    std::shared_ptr<TTipoRmd> rmd = antigo;
    // The path is by SAT code: "000123" is Carlos, his TipoRMD is "0002", and MSATA18 describes
    // that as "Motorista".
    evento.BuscarTipoRmd(rmd, "000123");
    ASSERT_TRUE(rmd);
    EXPECT_NE(rmd, antigo);
    EXPECT_EQ(rmd->Codigo, "0002");
    EXPECT_EQ(rmd->Descricao, "Motorista");
    evento.BuscarTipoRmd(rmd, "000456"); // an employee without an RMD type
    ASSERT_TRUE(rmd);
    // The same pointer held "0002" and "Motorista" from the call before, so the empty fields show
    // that nothing is carried over from the previous employee.
    EXPECT_EQ(rmd->Codigo, "");
    EXPECT_EQ(rmd->Descricao, "");
}

TEST_F(EventoPessoas, UsersAndTheReMarkingExemption)
{
    auto usuario = Abrir(evento.UsuarioLoginSetText("carlos"));
    EXPECT_EQ(usuario->FieldByName("IdUser").AsInteger(), 11);
    // A profile is itself a row of Usuarios: Carlos's user has Perfil 10, and row 10 is named
    // "Caixa".
    EXPECT_EQ(usuario->FieldByName("Perfil_Nome").AsString(), "Caixa");
    // The look-up goes by login and returns the user's own Nome, "Davi Operador", not the
    // employee's "Davi Rocha".
    EXPECT_EQ(evento.UsuarioNome("davi"), "Davi Operador");
    // An empty login is answered with an empty text, whereas an unknown one such as "ninguem"
    // raises.
    EXPECT_EQ(evento.UsuarioNome(""), "");

    // Only a grant row held by the employee's own user with a login counts.
    struct Caso {
        std::int32_t pessoa;
        const char* como;
        const char* esperado;
    };
    // Person 3 leads to user 11, whose SISPDV row has Bloqueio 0, and passes. Person 4 leads to
    // user 12, with the same row but Bloqueio 1. User 13 has the grant but a NULL login. User 14
    // has a row under 'OUTRO' only, and the grant of its profile, user 10, is not inherited.
    const Caso casos[] = {
        {3, "own grant", "Carlos Lima"},
        {4, "own block row", "Pessoa não cadastrada ou indisponível: 4"},
        {6, "own grant, user without login", "Pessoa não cadastrada ou indisponível: 6"},
        {7, "profile grant, own row of another module", "Pessoa não cadastrada ou indisponível: 7"},
    };
    for (const Caso& c : casos) {
        // Declared inside the loop so that a name written for one person cannot make the next case
        // look granted.
        std::string nome;
        // Three outcomes stay distinct: the name written by a granting call, the refusal message,
        // and "false" for a call that returns false without raising. No case expects "false", so
        // that third outcome would fail the test.
        const std::string r = Resposta([&] {
            return evento.VerificarPermissaoIsentarRemarcacao(c.pessoa, nome) ? rtl::Variant(nome) : rtl::Variant("false");
        });
        EXPECT_EQ(r, c.esperado) << c.como;
    }
}

TEST_F(EventoPessoas, ContractCustomers)
{
    // Both calls below write into the same strings, so the second set of checks also shows that
    // the company's values are replaced.
    std::string nome, nomeUsual, doc, rg, tel;
    EXPECT_TRUE(evento.ContratoRequisitadaPessoa(2, nome, nomeUsual, doc, rg, tel));
    EXPECT_EQ(nome, "Transportes Beta Ltda");
    EXPECT_EQ(nomeUsual, "Beta");
    EXPECT_EQ(doc, "12.345.678/0001-95");
    // Empty although Beta has a state registration: this look-up does not put it in the RG
    // parameter, unlike the RG_IE column of the person packets.
    EXPECT_EQ(rg, "");
    EXPECT_EQ(tel, "(31) 3333-0000");
    // Ana also has a pending contract of another type; it does not get in the way of her approved
    // 'Passagem Requisitada' one.
    EXPECT_TRUE(evento.ContratoRequisitadaPessoa(1, nome, nomeUsual, doc, rg, tel));
    EXPECT_EQ(doc, "111.444.777-35");
    EXPECT_EQ(rg, "MG-11");
    EXPECT_EQ(tel, "(31) 99999-0000"); // no first telephone: the mobile
}

// The interval comes from the parameter PesquisaSatisfacaoDias, 7 in the test data, and the
// answers are dated relative to NOW(), so the outcome does not depend on the day the test runs.
TEST_F(EventoPessoas, SatisfactionSurveyIsDueDaysAfterTheNewestAnswer)
{
    EXPECT_TRUE(evento.VerificaPesquisaSatisfacao(11));  // newest answer 10 days ago, 7 days
    // User 12 answered 30 days and 1 day ago. A check that looked for any answer older than 7 days
    // would call the survey due; the newest one decides.
    EXPECT_FALSE(evento.VerificaPesquisaSatisfacao(12)); // newest answer yesterday, though an older one is due
    EXPECT_TRUE(evento.VerificaPesquisaSatisfacao(99));  // never answered
    // User 99 was due under 7 days and has no answers at all, so the parameter is the one thing
    // that differs in the next check. The value 0 means no survey, not one that is due at once,
    // and it must take effect on the same evento object that has already worked with 7.
    ExecRaw("UPDATE Parametro SET Valor = '0' WHERE Nome = 'PesquisaSatisfacaoDias'");
    EXPECT_FALSE(evento.VerificaPesquisaSatisfacao(99)); // switched off
    // Puts back the value the test data sets, so that whatever reads the parameter afterwards does
    // not find the survey switched off. A failed EXPECT above does not skip this step.
    ExecRaw("UPDATE Parametro SET Valor = '7' WHERE Nome = 'PesquisaSatisfacaoDias'");
}

} // namespace
