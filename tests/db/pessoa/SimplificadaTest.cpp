// The simplified registration: which path a form takes, what it writes to the person tables, and the
// score items, situation and privacy-log text it leaves, checked exactly, for both generations.
#include "common/uTipo/Pessoa.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/pessoa/RegistroClienteFixture.h"

#include <functional>

using namespace korvane::test;
using namespace pessoatest;

namespace {

// Score items of every header of the person, in order, as "Campo/Acao/Preenchido".
std::string Itens(std::int32_t pessoa)
{
    // GROUP_CONCAT gives NULL when no row matches, so IFNULL turns a person without items into "",
    // which the cases expect when nothing was scored. Ordering by item Id makes the order of
    // insertion part of the check, and an item written twice would show up twice.
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('/', i.Campo, i.Acao, i.Preenchido) ORDER BY i.Id SEPARATOR ' '), '')"
                     " FROM CadastroClientePontuacaoItem i JOIN CadastroClientePontuacao c ON c.Id = i.CadastroClientePontuacao_Id"
                     " WHERE c.Cliente_Id = " + std::to_string(pessoa));
}
std::string Cabecalhos(std::int32_t pessoa)
{
    // One "agent/agency/event" group per header, so a second header for the same person would
    // lengthen the text and fail the comparison. For a form of NovoJoao the agent is the form's
    // Usuario_Id 7, not the session's 8.
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('/', Agente_Id, Agencia_Id, Evento) ORDER BY Id SEPARATOR ' '), '')"
                     " FROM CadastroClientePontuacao WHERE Cliente_Id = " + std::to_string(pessoa));
}
// Privacy-log rows as "Operacao|Texto", separated by " ## ".
std::string Log(std::int32_t pessoa)
{
    // User, Seccionamento and system come before the operation and text. The first two are taken
    // from the TSessao, hence "8|4" in the expected values.
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', Usuario_Id, Seccionamento_Id, Sistema, Operacao, Texto)"
                     " ORDER BY Id SEPARATOR ' ## '), '') FROM LogSistemaLGPD WHERE Pessoa_Id = " + std::to_string(pessoa));
}
std::string Situacoes(std::int32_t pessoa)
{
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', Usuario_Id, Situacao, Obs) ORDER BY Id SEPARATOR ' '), '')"
                     " FROM PessoaSituacao WHERE Pessoa_Id = " + std::to_string(pessoa));
}
std::string Maria()
{
    // Profissao_Id is NULL in the fixture. Without the IFNULL, CONCAT_WS would drop it together
    // with its separator, and the civil state would move into its place.
    return ScalarRaw("SELECT CONCAT_WS('|', p.Nome, p.NomeUsual, p.Telefone1, p.Telefone3, p.eMailWeb, f.CPF, f.RG, f.Sexo,"
                     " f.DataNascimento, IFNULL(f.Profissao_Id, '∅'), f.EstadoCivil)"
                     " FROM Pessoa p JOIN PessoaFisica f ON f.Pessoa_Id = p.Id WHERE p.Id = 200");
}
// The state before a call. It differs from kMariaAtualizada only in the usual name, "Maria"
// against "Maria da Silva", and that difference tells whether the update ran at all.
const std::string kMariaGuardada =
    "Maria da Silva|Maria|11 1111-1111|11 99999-0000|maria@exemplo.com.br|123.456.789-09|MG-1|Feminino|1980-05-10|∅|Casada";
// After an update that ran: the usual name follows the name, the e-mail stays.
const std::string kMariaAtualizada =
    "Maria da Silva|Maria da Silva|11 1111-1111|11 99999-0000|maria@exemplo.com.br|123.456.789-09|MG-1|Feminino|1980-05-10|∅|Casada";

// Builds a new object per call, because the registration writes back into the form. Celular, RG
// and the sex are left unset and are the fields the expected items list with Preenchido 0.
std::shared_ptr<TPessoaPassageiro> NovoJoao()
{
    auto p = std::make_shared<TPessoaPassageiro>();
    p->Nome = "João Pereira";
    p->Telefone = "21 2222-2222";
    p->Email = "joao@exemplo.com.br";
    p->CPF_CNPJ = "987.654.321-00";
    p->DataNascimento = rtl::EncodeDate(1990, 1, 2);
    p->Endereco = std::make_shared<TPessoaEndereco>();
    p->Endereco->Localidade_Id = 2;
    p->Endereco->Logradouro = "Rua do Porto";
    p->Usuario_Id = 7;
    p->Agencia_Id = 2;
    return p;
}

std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 8;
    s->Seccionamento_Id = 4;
    return s;
}

// One form with the exact text each query must return after it; an empty string means no row at
// all. formulario is a function so that the form is built after the tables are reset, and depois
// gets the form as the call left it.
struct Caso {
    const char* nome;
    std::function<std::shared_ptr<TPessoaPassageiro>()> formulario;
    std::string itens, cabecalhos, log, situacoes;
    std::function<void(const TPessoaPassageiro&)> depois;
};

} // namespace

TEST_F(RegistroClienteDb, TheFormsWriteTheirItemsLogAndSituationOnce)
{
    const std::vector<Caso> casos = {
        {"new CPF, no registration kind",
         [] { return NovoJoao(); },
         "CPF/Inserir/1 Sexo/Inserir/0 DataNascimento/Inserir/1 Nome/Inserir/1 Telefone/Inserir/1 Celular/Inserir/0"
         " Email/Inserir/1 Documento/Inserir/0 Localidade_id/Inserir/1",
         "7/2/Cadastro", "8|4|ZGV XE|LGPD - Novo cadastro|Novo cadastro em nome de: João Pereira\r\n",
         "7|Normal|Cadastro simplificado",
         [](const TPessoaPassageiro& p) {
             EXPECT_EQ(p.TipoCadastro, "Cadastro");
             const std::string id = std::to_string(p.Id);
             // The sex comes from the first name's most counted pair, which counts one more.
             EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', p.Nome, p.NomeUsual, p.Telefone1, IFNULL(p.Telefone3, '∅'),"
                                 " p.eMailWeb, p.eCliente, f.CPF, IFNULL(f.RG, '∅'), f.Sexo, f.DataNascimento)"
                                 " FROM Pessoa p JOIN PessoaFisica f ON f.Pessoa_Id = p.Id WHERE p.Id = " + id),
                       "João Pereira|João Pereira|21 2222-2222|∅|joao@exemplo.com.br|1|987.654.321-00|∅|Masculino|1990-01-02");
             EXPECT_EQ(ScalarRaw("SELECT Cadastros FROM PessoaNomeGenero WHERE Nome = 'João' AND Genero = 'Masculino'"), "4");
             EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Localidade_Id, Logradouro) FROM PessoaEndereco WHERE Pessoa_Id = " + id),
                       "Residencial|2|Rua do Porto");
         }},
        {"known CPF sent with id 0, phone changed",
         [] {
             // With no id the customer has to be found by CPF. Only the phone differs from what is
             // stored, so one item, one header and one log line are left, and no situation.
             auto p = FormularioMaria();
             p->Id = 0;
             p->Telefone = "11 3333-3333";
             return p;
         },
         "Telefone/Alterar/1", "7/2/Alteração",
         "8|4|ZGV XE|LGPD - Atualização de cadastro|Alterou o Telefone de: 11 1111-1111 para: 11 3333-3333\r\n", "",
         [](const TPessoaPassageiro& p) {
             // The id found through the CPF is written back to the form; the queries after the
             // call depend on it.
             EXPECT_EQ(p.Id, 200);
             EXPECT_EQ(ScalarRaw("SELECT Telefone1 FROM Pessoa WHERE Id = 200"), "11 3333-3333");
         }},
        {"\"Cadastro\" of a person already registered",
         [] {
             // The kind on the form decides the score: nine fields are scored as insertions and a
             // situation is added, although the person exists. The stored customer is not touched,
             // so "Maria Outra" never reaches the row and the log stays empty.
             auto p = FormularioMaria();
             p->TipoCadastro = "Cadastro";
             p->Nome = "Maria Outra";
             return p;
         },
         "CPF/Inserir/1 Sexo/Inserir/1 DataNascimento/Inserir/1 Nome/Inserir/1 Telefone/Inserir/1 Celular/Inserir/1"
         " Email/Inserir/1 Documento/Inserir/1 Localidade_id/Inserir/1",
         "7/2/Cadastro", "", "7|Normal|Cadastro simplificado",
         [](const TPessoaPassageiro&) { EXPECT_EQ(Maria(), kMariaGuardada); }},
        {"\"Alteração\" without a difference",
         [] { return FormularioMaria(); }, "", "", "", "",
         [](const TPessoaPassageiro&) { EXPECT_EQ(Maria(), kMariaGuardada); }},
        {"\"Alteração\" removing the e-mail",
         [] {
             // An emptied field is scored as Remover with Preenchido 0, without a privacy-log
             // line. Comparing with kMariaAtualizada shows that the update ran even though the
             // e-mail survived it.
             auto p = FormularioMaria();
             p->Email.clear();
             return p;
         },
         "Email/Remover/0", "7/2/Alteração", "", "",
         // The e-mail itself stays: this method never writes it on an update.
         [](const TPessoaPassageiro&) { EXPECT_EQ(Maria(), kMariaAtualizada); }},
        {"\"Alteração\" of the e-mail",
         [] {
             auto p = FormularioMaria();
             p->Email = "outra@exemplo.com.br";
             return p;
         },
         "Email/Alterar/1", "7/2/Alteração", "", "",
         [](const TPessoaPassageiro&) { EXPECT_EQ(Maria(), kMariaAtualizada); }},
        {"\"Alteração\" removing the sex",
         [] {
             auto p = FormularioMaria();
             p->Genero.clear();
             return p;
         },
         "Sexo/Remover/0", "7/2/Alteração", "", "",
         // "Não informado" is written, then the first name's sex replaces it.
         [](const TPessoaPassageiro&) {
             EXPECT_EQ(Maria(), kMariaAtualizada);
             EXPECT_EQ(ScalarRaw("SELECT Cadastros FROM PessoaNomeGenero WHERE Nome = 'Maria'"), "6");
         }},
        {"\"Alteração\" of birth date, profession, civil state and street",
         [] {
             // Four fields change but only the birth date gets a score item; the log reports the
             // four in a fixed order. The stored NULL profession is logged as 0, hence "de: 0
             // para: 3", and dates are written day first.
             auto p = FormularioMaria();
             p->DataNascimento = rtl::EncodeDate(1980, 5, 11);
             p->Profissao_Id = 3;
             p->EstadoCivil = "Viúva";
             p->Endereco->Logradouro = "Rua Nova";
             return p;
         },
         "DataNascimento/Alterar/1", "7/2/Alteração",
         "8|4|ZGV XE|LGPD - Atualização de cadastro|"
         "Alterou o Data de Nascimento de: 10/05/1980 para: 11/05/1980\r\n"
         "Alterou o Profissão de: 0 para: 3\r\n"
         "Alterou o Estado Civil de: Casada para: Viúva\r\n"
         "Alterou o Logradouro de: Rua Augusta para: Rua Nova\r\n",
         "",
         [](const TPessoaPassageiro&) {
             EXPECT_EQ(Maria(), "Maria da Silva|Maria da Silva|11 1111-1111|11 99999-0000|maria@exemplo.com.br|"
                                "123.456.789-09|MG-1|Feminino|1980-05-11|3|Viúva");
             EXPECT_EQ(ScalarRaw("SELECT Logradouro FROM PessoaEndereco WHERE Pessoa_Id = 200"), "Rua Nova");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // SetUp runs once per test, not once per case, so the loop has to restore the tables
        // itself. The registration rows sit on top of the shared ones and go in second. Without
        // this the phone changed by the second case would still be there when later cases compare
        // Maria's row.
        ReiniciarTabelas();
        ReiniciarRegistroCliente();
        std::shared_ptr<TPessoaPassageiro> form = c.formulario();
        // A value the call must clear. Without it the final check for 0 could also pass if the
        // record were never touched.
        form->Pontuacao.CPF = 9;
        pessoa.InserirAtualizarPessoaSimplificadaV2(form, Sessao());
        ASSERT_GT(form->Id, 0);
        EXPECT_EQ(Itens(form->Id), c.itens);
        EXPECT_EQ(Cabecalhos(form->Id), c.cabecalhos);
        EXPECT_EQ(Log(form->Id), c.log);
        EXPECT_EQ(Situacoes(form->Id), c.situacoes);
        EXPECT_EQ(form->Pontuacao.CPF, 0) << "the score record goes back empty";
        if (c.depois) c.depois(*form);
    }
}

TEST_F(RegistroClienteDb, AFailedBenefitUndoesTheWholeRegistration)
{
    const std::string antes = ScalarRaw("SELECT COUNT(*) FROM Pessoa");
    for (const char* beneficio : {"Idoso", "Jovem"}) {
        SCOPED_TRACE(beneficio);
        auto form = NovoJoao();
        form->TipoBeneficiario = beneficio;
        // A value longer than its column: the registration's statement fails and answers False.
        form->Idoso = std::make_shared<TPessoaIdoso>();
        form->Idoso->Tipo = std::string(80, 'x');
        form->Jovem = std::make_shared<TPessoaJovem>();
        form->Jovem->NISNumero = std::string(80, '9');
        EXPECT_EQ(Mensagem([&] { pessoa.InserirAtualizarPessoaSimplificadaV2(form, Sessao()); }),
                  "Não foi possivel inserir os dados");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Pessoa"), antes);
        // Each text is pasted after FROM, which lets the first one carry its own WHERE: Maria's
        // row is in PessoaFisica from the start, so only João's CPF can be expected to be absent.
        for (const char* t : {"PessoaFisica WHERE CPF = '987.654.321-00'", "PessoaSituacao", "CadastroClientePontuacao",
                              "LogSistemaLGPD", "PessoaIdoso", "PessoaJovem", "PessoaIdosoSituacao", "PessoaJovemSituacao"})
            EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
    }
    // A senior registration that succeeds starts pending, inside the same registration.
    auto form = NovoJoao();
    // Uses the same CPF as the two failed forms, which counts as a new registration only because
    // they left nothing behind.
    form->TipoBeneficiario = "Idoso";
    form->Idoso = std::make_shared<TPessoaIdoso>();
    form->Idoso->NumeroBeneficio = "B-1";
    pessoa.InserirAtualizarPessoaSimplificadaV2(form, Sessao());
    EXPECT_EQ(Situacoes(form->Id), "7|Idoso|Cadastro simplificado");
    // The form's NumeroBeneficio is kept in the column NumeroDocumento. The join also requires the
    // situation to point at the new PessoaIdoso row, and its user is the form's 7.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', i.NumeroDocumento, s.Situacao, s.Usuario_Id) FROM PessoaIdoso i"
                        " JOIN PessoaIdosoSituacao s ON s.PessoaIdoso_Id = i.Id WHERE i.Pessoa_Id = " + std::to_string(form->Id)),
              "B-1|Pendente|7");
}

TEST_F(RegistroClienteDb, FormsThatNameNoPersonOrAnUnknownKindAreRefusedBeforeWriting)
{
    // Person 0 would otherwise get the situation of the person this session inserted last.
    std::int32_t ultimo = 0;
    ASSERT_TRUE(pessoa.InserirAtualizarPessoa(ultimo, "Outra", "", "", "", "", "", "", "Fisica", 0, 0, 0, 1, 0, 0));
    auto semDocumento = NovoJoao();
    semDocumento->CPF_CNPJ.clear();
    // This kind leaves the person's row alone when the customer is already registered, so without
    // a document an id of 0 could reach the situation step.
    semDocumento->TipoCadastro = "Cadastro";
    EXPECT_EQ(Mensagem([&] { pessoa.InserirAtualizarPessoaSimplificadaV2(semDocumento, Sessao()); }),
              "Informe o CPF ou CNPJ do cliente.");
    auto tipo = NovoJoao();
    tipo->Tipo = "Estrangeira";
    EXPECT_EQ(Mensagem([&] { pessoa.InserirAtualizarPessoaSimplificadaV2(tipo, Sessao()); }),
              "Tipo de pessoa inválido: Estrangeira");
    for (const char* t : {"PessoaSituacao", "CadastroClientePontuacao", "LogSistemaLGPD"})
        EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Pessoa"), "3");
}

TEST_F(RegistroClienteDb, ALegalPersonsCorrectionChangesItsResidentialAddressOnly)
{
    auto p = std::make_shared<TPessoaPassageiro>();
    p->Id = 100;
    p->Tipo = "Juridica";
    p->Nome = "Associação dos Deficientes";
    p->CPF_CNPJ = "12.345.678/0001-90";
    p->RG_IE = "123.456";
    p->TipoCadastro = "Alteração";
    p->Localidade_Id = 1;
    p->Endereco = std::make_shared<TPessoaEndereco>();
    p->Endereco->Localidade_Id = 1;
    // The only value that differs from what is stored, as the single log line shows; another
    // logged difference in the form would add a line of its own.
    p->Endereco->CEP = "02999-000";
    p->Endereco->Logradouro = "Rua da Sede";
    p->Endereco->Bairro = "Sé";
    p->Endereco->Numero = "1";
    pessoa.InserirAtualizarPessoaSimplificadaV2(p, Sessao());
    EXPECT_EQ(Log(100), "8|4|ZGV XE|LGPD - Atualização de cadastro|Alterou o CEP de: 02000-000 para: 02999-000\r\n");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('|', Tipo, CEP, Logradouro) ORDER BY Id SEPARATOR ' ')"
                        " FROM PessoaEndereco WHERE Pessoa_Id = 100"),
              "Residencial|02999-000|Rua da Sede Comercial|03000-000|Rua da Loja");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', CNPJ, InscricaoEstadual) FROM PessoaJuridica WHERE Pessoa_Id = 100"),
              "12.345.678/0001-90|123.456");
}

TEST_F(RegistroClienteDb, TheEarlierGenerationKeepsNoPrivacyLogAndItsOwnItemOrder)
{
    auto p = NovoJoao();
    p->Nome = "Zeca Tatu"; // a first name without a registered sex
    // Takes no session, so it is given no session user or Seccionamento to log. Its items put Sexo
    // and DataNascimento after Documento, where V2 has them right after CPF.
    pessoa.InserirAtualizarPessoaSimplificada(p);
    EXPECT_EQ(Itens(p->Id), "CPF/Inserir/1 Nome/Inserir/1 Telefone/Inserir/1 Celular/Inserir/0 Email/Inserir/1"
                            " Documento/Inserir/0 Sexo/Inserir/0 DataNascimento/Inserir/1 Localidade_id/Inserir/1");
    EXPECT_EQ(Log(p->Id), "");
    // CONCAT with a NULL gives NULL, so the brackets prove that Sexo is an empty string and not
    // NULL.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT('[', Sexo, ']') FROM PessoaFisica WHERE Pessoa_Id = " + std::to_string(p->Id)), "[]");

    // The tables are not reset between the two forms; the queries filter by person, so the first
    // form's rows do not mix in.
    auto maria = FormularioMaria();
    maria->Celular = "11 98888-0000";
    pessoa.InserirAtualizarPessoaSimplificada(maria);
    EXPECT_EQ(Itens(200), "Celular/Alterar/1");
    EXPECT_EQ(Log(200), "");
    EXPECT_EQ(ScalarRaw("SELECT Telefone3 FROM Pessoa WHERE Id = 200"), "11 98888-0000");
}
