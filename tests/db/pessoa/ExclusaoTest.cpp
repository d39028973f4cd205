// Erasure of a customer's registration: nothing personal stays in the person's rows, the rows other
// records point to stay, and a failure leaves everything as it was.
#include "tests/db/pessoa/RegistroClienteFixture.h"

using namespace korvane::test;
using namespace pessoatest;

namespace {

// Customer 300 with every personal column filled and a row in every table that depends on it; the
// institution 100 also issued a pass to 200, and 300 issued one to 200 (it stays: 300 is its issuer).
// Carla's natural-person row is number 9300; Maria's (person 200) is number 300 and has a dependent of
// her own, which stays.
void ClienteCompleto()
{
    // The updates and inserts run in this order on purpose: Maria's natural-person row moves to
    // number 300 before Carla's is inserted as 9300. The number 300 then means Carla in Pessoa and
    // Maria in PessoaFisica, so a delete that uses the person's id where PessoaFisica_Id is meant
    // takes 'Sobrinho' and leaves 'Neto'. Passes 41 and 42 name 300 as beneficiary, 43 names her
    // as institution.
    ExecRaw(R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone2, Telefone3, eMailWeb, HomePage, Tipo, eCliente, eMail,
  SenhaWEB, Codigo, Logo, AtivoWeb, IgnorarAntiFraude)
  VALUES (300, 'Carla Mendes', 'Carla', '11 1', '11 2', '11 3', 'carla@web', 'carla.site', 'Fisica', 1, 'carla@mail',
  'hash', 'C300', 'png', 1, 1);
UPDATE PessoaFisica SET Id = 300 WHERE Pessoa_Id = 200;
INSERT INTO PessoaFisica (Id, Pessoa_Id, CPF, RG, DataNascimento, Sexo, Profissao_Id, RamoAtividade_Id, EstadoCivil,
  Tratamento, EmissaoRG, LocalTrabalho, CarteiraTrabalho, Serie, TituloEleitoral, Zona, Secao, NomePai, NomeMae,
  Passaporte, CarteiraNacionalHabilitacao, Brasileiro)
  VALUES (9300, 300, '321.654.987-00', 'RG300', '1950-02-03', 'Feminino', 4, 5, 'Solteira', 'Sra', '1970-01-01', 'Banco',
  'CT1', 'S1', 'T1', 'Z1', 'S2', 'Pai', 'Mãe', 'P1', 'CNH1', 1);
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ, InscricaoEstadual) VALUES (300, '33.333.333/0001-33', 'IE3');
INSERT INTO PessoaEndereco (Id, Pessoa_Id, Tipo, Localidade_Id, LocalidadeCEP_Id, UnidadeOperacionalCEP_Id,
  GrandeUsuarioCEP_Id, CaixaPostalComunitaria_Id, LocalidadeLogradouro_Id, LocalidadeBairro_Id, Numero, Complemento,
  CaixaPostal, Logradouro, Bairro, CEP)
  VALUES (3001, 300, 'Residencial', 1, 1, 2, 3, 4, 5, 6, 77, 'ap 1', 88, 'Rua C', 'Bairro C', '04000-000'),
         (3002, 300, 'Comercial', 2, 1, 2, 3, 4, 5, 6, 78, 'sala', 89, 'Rua D', 'Bairro D', '05000-000');
INSERT INTO PessoaEmailPreferencia (Pessoa_Id, EmailNovidades) VALUES (300, 1);
INSERT INTO PessoaIdoso (Id, Pessoa_Id, NumeroDocumento) VALUES (31, 300, 'B300');
INSERT INTO PessoaIdosoSituacao (PessoaIdoso_Id, Usuario_Id, Situacao) VALUES (31, 7, 'Pendente'), (31, 7, 'Aprovado');
INSERT INTO PessoaJovem (Id, Pessoa_Id, NISNumero) VALUES (32, 300, 'NIS300');
INSERT INTO PessoaJovemSituacao (PessoaJovem_Id, Usuario_Id, Situacao) VALUES (32, 7, 'Pendente');
INSERT INTO PessoaEstudante (Pessoa_Id, CIENumero) VALUES (300, 'CIE300');
INSERT INTO PessoaPassageiro (Pessoa_Id, Nome, CPF) VALUES (300, 'Filho da Carla', '111.222.333-44');
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario)
  VALUES (41, '2026-01-01', 'P41', 'Normal', 100, 300), (42, '2026-01-01', 'P42', 'Deficiente', 100, 300),
         (43, '2026-01-01', 'P43', 'Normal', 300, 200);
INSERT INTO PessoaPasseSituacao (PessoaPasse_Id, Situacao) VALUES (41, 'Pendente'), (42, 'Pendente'), (43, 'Pendente');
INSERT INTO PessoaPasseUF (PessoaPasse_Id, UF_Id) VALUES (41, 1), (42, 1), (43, 1);
INSERT INTO PessoaPasseAcompanhante (PessoaPasse_Id, Nome, Documento) VALUES (41, 'Acomp', 'D1'), (43, 'Acomp', 'D3');
INSERT INTO PessoaPasseCategoria (PessoaPasse_Id, TipoVeiculo_Id) VALUES (41, 1), (42, 2);
INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (41, 9001), (42, 9002);
INSERT INTO PessoaPasseSeccionamento (PessoaPasse_Id, Seccionamento_Id) VALUES (41, 2), (42, 4);
INSERT INTO PessoaPasseVigencia (PessoaPasse_Id, Vigencia_Id) VALUES (41, 1), (42, 2);
INSERT INTO PessoaCartao (Pessoa_Id, NumeroMascarado, NomeTitular) VALUES (300, '4111********1111', 'CARLA M');
INSERT INTO PessoaDependente (PessoaFisica_Id, Nome, Documento) VALUES (9300, 'Neto', 'D9'), (300, 'Sobrinho', 'D8');
INSERT INTO PessoaContato (Pessoa_Id, Nome, Telefone) VALUES (300, 'Vizinha', '11 5');
INSERT INTO PessoaFuncionario (Id, Pessoa_Id, Codigo, CodigoSAT) VALUES (51, 300, 'F300', 'SAT300');
INSERT INTO PessoaFuncionarioAuditoriaLGPD (PessoaFuncionario_Id, Usuario_Id, Texto) VALUES (51, 7, 'viu o CPF 321.654.987-00');
INSERT INTO PessoaFuncionarioAfastamento (PessoaFuncionario_Id, Motivo) VALUES (51, 'Férias');
INSERT INTO PessoaReceitaFederal (Pessoa_CPF, Pessoa_Id, Nome) VALUES ('321.654.987-00', 300, 'CARLA MENDES'),
  ('32165498700', NULL, 'CARLA MENDES'), ('123.456.789-09', 200, 'MARIA');
INSERT INTO LogSistemaLGPD (Pessoa_Id, Usuario_Id, Seccionamento_Id, Sistema, Operacao, Texto)
  VALUES (300, 7, 2, 'ZGV XE', 'LGPD - Novo cadastro', 'Novo cadastro em nome de: Carla Mendes');
INSERT INTO CadastroClientePontuacao (Id, Agente_Id, Agencia_Id, Cliente_Id, Evento) VALUES (61, 7, 2, 300, 'Cadastro');
INSERT INTO PessoaSituacao (Usuario_Id, Pessoa_Id, Situacao, Obs) VALUES (7, 300, 'Normal', 'Cadastro simplificado');
INSERT INTO Venda (Id, Seccionamento_Id, Pessoa_Id_Cliente) VALUES (71, 2, 300);
INSERT INTO CarteiraDigital (Id, Pessoa_Id) VALUES (81, 300);
INSERT INTO ContaReembolso (Id, TipoReembolso, TipoChave, ChavePix) VALUES (82, 'PIX', 'E-mail', 'carla@web');
INSERT INTO PessoaContaReembolso (Pessoa_Id, ContaReembolso_Id) VALUES (300, 82);
)SQL");
}

// Every table the erasure reads or writes.
const char* const kTabelas[] = {
    "Pessoa", "PessoaFisica", "PessoaJuridica", "PessoaEndereco", "PessoaEmailPreferencia", "PessoaIdoso",
    "PessoaIdosoSituacao", "PessoaJovem", "PessoaJovemSituacao", "PessoaEstudante", "PessoaPassageiro", "PessoaPasse",
    "PessoaPasseSituacao", "PessoaPasseUF", "PessoaPasseAcompanhante", "PessoaPasseCategoria", "PessoaPassePassagem",
    "PessoaPasseSeccionamento", "PessoaPasseVigencia", "PessoaCartao", "PessoaDependente", "PessoaContato",
    "PessoaFuncionario", "PessoaFuncionarioAuditoriaLGPD", "PessoaFuncionarioAfastamento", "PessoaReceitaFederal",
    "LogSistemaLGPD", "CadastroClientePontuacao", "PessoaSituacao", "Venda", "CarteiraDigital", "ContaReembolso",
    "PessoaContaReembolso"};

// Takes a snapshot of the tables in kTabelas, one list of row texts per table in the array's
// order, so two snapshots compare with a plain ==. A table that the erasure touches has to be
// added to kTabelas, or the rollback test does not see a change in it.
std::vector<std::vector<std::string>> Retrato()
{
    std::vector<std::vector<std::string>> r;
    for (const char* t : kTabelas) r.push_back(Linhas(t));
    return r;
}

// The argument is the text after FROM: a table name, with its own WHERE when only some rows count.
// The count comes back as text, so it is compared with "0" and not with 0.
std::string Conta(const std::string& sql) { return ScalarRaw("SELECT COUNT(*) FROM " + sql); }

} // namespace

// Erases Carla and then checks three groups in turn: rows that stay but are blanked, rows that
// have to be gone, and rows that have to keep their values. The last checks cover the trace of the
// erasure itself and the other customer.
TEST_F(RegistroClienteDb, AnErasedCustomerKeepsABlankRowAndWhatOtherRecordsPointTo)
{
    ClienteCompleto();
    // The look-up gets the CPF as bare digits while the row holds '321.654.987-00'. Finding 300
    // here gives meaning to the 0 expected from the same call at the end.
    EXPECT_EQ(pessoa.Pessoa_Id("32165498700"), 300);
    // Operator 8 appears nowhere in the customer's own rows, which use 7, so the situation row
    // written by the erasure can be told from the one stored before.
    EXPECT_TRUE(pessoa.ExcluirCadastroPessoa(300, 8));

    // The comparison takes the whole row, so a personal column that keeps its value breaks it. The
    // row itself has to survive because sales and other records point to its id. The last two
    // columns end as 0 and not as NULL.
    EXPECT_EQ(Linhas("Pessoa", "Id = 300"),
              std::vector<std::string>{"300|∅|∅|∅|∅|∅|∅|∅|Fisica|∅|∅|∅|1|∅|∅|∅|∅|∅|∅|0|0"});
    // Only the row's number 9300 and its link to person 300 survive.
    EXPECT_EQ(Linhas("PessoaFisica", "Pessoa_Id = 300"),
              std::vector<std::string>{"9300|300|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅"});
    // Addresses keep their kind and town only.
    EXPECT_EQ(Linhas("PessoaEndereco", "Pessoa_Id = 300"),
              (std::vector<std::string>{"3001|300|Residencial|1|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅",
                                        "3002|300|Comercial|2|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅|∅"}));
    // Each entry is an argument for Conta. Rows of second-level tables are looked up by their
    // parents' old ids (31, 32, 41, 42), since the parents are gone and a join would hide orphans.
    // The two PessoaFuncionario child tables are counted whole. PessoaReceitaFederal is searched
    // by name because one of Carla's two rows there has no Pessoa_Id and holds the CPF without
    // punctuation.
    for (const char* t : {"PessoaEmailPreferencia WHERE Pessoa_Id = 300", "PessoaIdoso WHERE Pessoa_Id = 300",
                          "PessoaIdosoSituacao WHERE PessoaIdoso_Id = 31", "PessoaJovem WHERE Pessoa_Id = 300",
                          "PessoaJovemSituacao WHERE PessoaJovem_Id = 32", "PessoaEstudante WHERE Pessoa_Id = 300",
                          "PessoaPassageiro WHERE Pessoa_Id = 300", "PessoaPasse WHERE Pessoa_Id_Beneficiario = 300",
                          "PessoaPasseSituacao WHERE PessoaPasse_Id IN (41, 42)", "PessoaPasseUF WHERE PessoaPasse_Id IN (41, 42)",
                          "PessoaPasseAcompanhante WHERE PessoaPasse_Id IN (41, 42)",
                          "PessoaPasseCategoria WHERE PessoaPasse_Id IN (41, 42)",
                          "PessoaPassePassagem WHERE PessoaPasse_Id IN (41, 42)",
                          "PessoaPasseSeccionamento WHERE PessoaPasse_Id IN (41, 42)",
                          "PessoaPasseVigencia WHERE PessoaPasse_Id IN (41, 42)", "PessoaCartao WHERE Pessoa_Id = 300",
                          "PessoaDependente WHERE PessoaFisica_Id = 9300", "PessoaJuridica WHERE Pessoa_Id = 300",
                          "PessoaContato WHERE Pessoa_Id = 300", "PessoaFuncionarioAuditoriaLGPD",
                          "PessoaFuncionarioAfastamento", "PessoaReceitaFederal WHERE Nome LIKE 'CARLA%'"})
        EXPECT_EQ(Conta(t), "0") << t;

    // What stays: the pass 300 issued with its satellites, another customer's rows, the employee row,
    // the score header, the privacy log without its text, the sale, the wallet and the refund account.
    EXPECT_EQ(Conta("PessoaPasse WHERE Id = 43"), "1");
    // Deleting by issuer instead of by beneficiary would take this companion along with pass 43.
    EXPECT_EQ(Conta("PessoaPasseAcompanhante WHERE PessoaPasse_Id = 43"), "1");
    EXPECT_EQ(Conta("PessoaReceitaFederal WHERE Pessoa_Id = 200"), "1");
    // This dependent hangs on natural-person row 300, which is Maria's. It disappears if the
    // erasure uses person id 300 in place of row number 9300.
    EXPECT_EQ(Conta("PessoaDependente WHERE PessoaFisica_Id = 300 AND Nome = 'Sobrinho'"), "1");
    // The employee row keeps both of its codes, although its audit and absence rows are deleted.
    EXPECT_EQ(Linhas("PessoaFuncionario"), std::vector<std::string>{"51|300|F300|SAT300|1|∅|∅"});
    // CONCAT_WS leaves NULL arguments out, so Texto goes through IFNULL; without it a blanked text
    // would not show in the result at all.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Seccionamento_Id, Sistema, Operacao, IFNULL(Texto, '∅'))"
                        " FROM LogSistemaLGPD WHERE Pessoa_Id = 300"),
              "7|2|ZGV XE|LGPD - Novo cadastro|∅");
    EXPECT_EQ(Conta("CadastroClientePontuacao WHERE Cliente_Id = 300"), "1");
    // The inner join yields a row only while the sale's customer still exists in Pessoa, so this
    // fails if the person is deleted instead of blanked.
    EXPECT_EQ(ScalarRaw("SELECT Pessoa.Id FROM Venda JOIN Pessoa ON Pessoa.Id = Venda.Pessoa_Id_Cliente WHERE Venda.Id = 71"), "300");
    // Follows wallet 81 through person 300 to account 82, which shows in one result that both
    // links hold and that the account's key is unchanged.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', c.Pessoa_Id, r.ChavePix) FROM CarteiraDigital c"
                        " JOIN PessoaContaReembolso pr ON pr.Pessoa_Id = c.Pessoa_Id JOIN ContaReembolso r ON r.Id = pr.ContaReembolso_Id"),
              "300|carla@web");

    // The row stored with the registration is still in the table, so the newest one is taken by
    // descending Id. The comparison with CURRENT_DATE yields 1 when the row carries today's date.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Situacao, Obs, Sistema, DataSituacao = CURRENT_DATE)"
                        " FROM PessoaSituacao WHERE Pessoa_Id = 300 ORDER BY Id DESC LIMIT 1"),
              "8|Excluído|Registro excluído pelo cadastro simplificado|ZGV|1");
    // With the CPF blanked the look-up no longer finds the person and answers 0, so the same CPF
    // is free for a new registration's look-up.
    EXPECT_EQ(pessoa.Pessoa_Id("32165498700"), 0);
    // Another customer is untouched.
    EXPECT_EQ(Conta("PessoaFisica WHERE Pessoa_Id = 200 AND CPF = '123.456.789-09'"), "1");
}

// Makes one delete fail inside the erasure and compares snapshots from before and after. The
// trigger fires per row, so it depends on ClienteCompleto having stored an absence for employee
// 51.
TEST_F(RegistroClienteDb, AFailedErasureLeavesEverythingAsBefore)
{
    ClienteCompleto();
    // Taken after the customer is filled in and before the failing call, so any difference later
    // comes from the erasure.
    const auto antes = Retrato();
    // A late statement fails: the leaves of an employee refuse to be deleted.
    ExecRaw("CREATE TRIGGER RecusarExclusaoAfastamento BEFORE DELETE ON PessoaFuncionarioAfastamento FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'afastamento protegido'");
    // Mensagem turns the exception into its text, so the test goes on to drop the trigger.
    const std::string m = Mensagem([&] { pessoa.ExcluirCadastroPessoa(300, 8); });
    // A trigger belongs to the table and outlives the connection. Left in place, it would make
    // later deletes from this table fail in other tests.
    ExecRaw("DROP TRIGGER RecusarExclusaoAfastamento");
    // rfind with start position 0 can match only at the beginning, so the result 0 means that the
    // message starts with this prefix.
    EXPECT_EQ(m.rfind("Erro ao excluir cadastro da pessoa: ", 0), 0u) << m;
    // The database's own text has to follow the prefix, so the cause of the failure is not lost.
    EXPECT_NE(m.find("afastamento protegido"), std::string::npos) << m;
    // PessoaSituacao is among the tables compared, so this also shows that no 'Excluído' row
    // remains from the failed attempt.
    EXPECT_EQ(Retrato(), antes);
}

TEST_F(RegistroClienteDb, AnIdWithoutAPersonIsRefused)
{
    // The refusal carries the same prefix as a database failure; only the text after it tells the
    // two apart.
    EXPECT_EQ(Mensagem([&] { pessoa.ExcluirCadastroPessoa(999, 8); }),
              "Erro ao excluir cadastro da pessoa: Cadastro não localizado!");
    // This test stores no customer first, so the whole table is counted: a refused id must not
    // leave a situation row.
    EXPECT_EQ(Conta("PessoaSituacao"), "0");
}
