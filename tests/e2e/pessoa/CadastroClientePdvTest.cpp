// The simplified registration and the erasure served by korvane-servidor on the demo customers of
// db/seed/ZGV/190_*, with the form sent in the platform's object form over TCP and over REST, and the
// form that comes back checked.
#include "platform/rtl/DateTime.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using e2e::Basic;
using e2e::Pdv;
using e2e::Servidor;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

// The customers are seeded once for both tests. One changes customer 56001 and adds a new one, the
// other erases 56005, so neither needs the other to have run first.
class CadastroClientePdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        // Customers are found by their CPF, so a person left from an earlier run would turn the
        // new registration into a change of an old one. User 70, inserted at the end, is the one
        // the forms, the session and the log checks refer to.
        ExecRaw("DELETE FROM Usuarios; DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaJuridica;"
                "DELETE FROM PessoaEndereco; DELETE FROM PessoaSituacao; DELETE FROM PessoaNomeGenero;"
                "DELETE FROM CadastroClientePontuacao; DELETE FROM CadastroClientePontuacaoItem;"
                "DELETE FROM CadastroClientePontuacaoPeso; DELETE FROM LogSistemaLGPD; DELETE FROM PessoaIdoso;"
                "DELETE FROM PessoaIdosoSituacao; DELETE FROM PessoaJovem; DELETE FROM PessoaJovemSituacao;"
                "DELETE FROM EntidadeEstudantil; DELETE FROM PessoaEstudante; DELETE FROM PessoaEmailPreferencia;"
                "DELETE FROM PessoaPassageiro; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseSituacao;"
                "DELETE FROM PessoaPasseUF; DELETE FROM PessoaPasseAcompanhante; DELETE FROM PessoaPasseCategoria;"
                "DELETE FROM PessoaPasseSeccionamento; DELETE FROM PessoaCartao; DELETE FROM PessoaDependente;"
                "DELETE FROM PessoaContato; DELETE FROM PessoaFuncionario; DELETE FROM PessoaFuncionarioAuditoriaLGPD;"
                "DELETE FROM PessoaFuncionarioAfastamento; DELETE FROM PessoaReceitaFederal; DELETE FROM Venda;"
                "DELETE FROM CarteiraDigital; DELETE FROM ContaReembolso; DELETE FROM PessoaContaReembolso;"
                "INSERT INTO Usuarios (IdUser, Login, Nome, Ativo, Tipo) VALUES (70, 'demo.pessoas', 'Operadora Demonstração', 1, 'U');"
                "INSERT INTO Pessoa (Id, Nome, Tipo) VALUES (701, 'Instituto Caminhos Livres', 'Juridica')");
        // Has to follow the deletions above, which would otherwise empty the demo customers again.
        ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/190_CadastroCliente.sql")));
        servidor_ = new Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    // Returns the raw reply instead of parsed JSON, so a test can check the status or search the
    // body for an error text. The inputs go out as "_parameters", and the method name stands
    // between encoded double quotes.
    static e2e::RawHttpReply Post(const std::string& metodo, const bj::array& inputs)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMPessoa/%22" + metodo + "%22/",
                                 {{"Authorization", Basic("web", "Senha")}}, bj::serialize(bj::object{{"_parameters", inputs}}),
                                 10s);
    }

    static Servidor* servidor_;
};

// Definition of the static member declared in the class, null until the suite's set-up runs.
Servidor* CadastroClientePdv::servidor_ = nullptr;

// A customer form in the platform's object form.
bj::value Formulario(int id, const std::string& nome, const std::string& cpf, const std::string& telefone,
                     const std::string& tipoCadastro)
{
    // The lower-case "id" numbers the object within the message, while the field "Id" is the
    // customer, with 0 for one not yet known. The address is a nested object with its own number,
    // 2. The birth date goes as a plain number, the double behind the date type.
    return bj::value{{"type", "uTipo.TPessoaPassageiro"},
                     {"id", 1},
                     {"fields",
                      {{"Id", id},
                       {"Nome", nome},
                       {"Telefone", telefone},
                       {"Celular", "(19) 99876-5432"},
                       {"Email", "cliente@example.com"},
                       {"Tipo", "Fisica"},
                       {"CPF_CNPJ", cpf},
                       {"RG_IE", ""},
                       {"Genero", ""},
                       {"DataNascimento", static_cast<double>(rtl::EncodeDate(1988, 7, 21))},
                       {"EstadoCivil", ""},
                       {"Profissao_Id", 0},
                       {"Localidade_Id", 2},
                       {"Endereco",
                        {{"type", "uTipo.TPessoaEndereco"},
                         {"id", 2},
                         {"fields", {{"Logradouro", "Avenida Andrade Neves"}, {"Bairro", "Centro"}, {"CEP", "13013-160"},
                                     {"Numero", "455"}, {"Complemento", ""}, {"Localidade_Id", 2}}}}},
                       {"TipoBeneficiario", ""},
                       {"Usuario_Id", 70},
                       {"Agencia_Id", 2},
                       {"TipoCadastro", tipoCadastro}}}};
}

bj::value Sessao()
{
    // Number 3, because the form sent in the same call already uses 1 and 2. User 70 and agency 2
    // are what the log entries begin with, as "70|2".
    return bj::value{{"type", "uTipo.TSessao"}, {"id", 3}, {"fields", {{"Usuario_Id", 70}, {"Seccionamento_Id", 2}}}};
}

// The form that came back, from a TCP result or a REST answer.
const bj::object& Devolvido(const bj::value& resposta)
{
    // TCP answers {"result":[form]} and REST the form itself, whose top-level keys are type, id
    // and fields, so the presence of "result" tells the two apart. The function returns a
    // reference into `resposta`: the caller must keep that value alive, in a named variable and
    // not a temporary.
    const bj::value& v = resposta.is_object() && resposta.as_object().contains("result") ? resposta.at("result").at(0)
                                                                                         : resposta;
    return v.at("fields").as_object();
}

std::string Log(const std::string& pessoa)
{
    // Entries come in the order they were written, joined by ' ## '. GROUP_CONCAT over no rows
    // gives NULL, which IFNULL turns into an empty text for a person without entries.
    return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', Usuario_Id, Seccionamento_Id, Operacao, Texto) ORDER BY Id"
                     " SEPARATOR ' ## '), '') FROM LogSistemaLGPD WHERE Pessoa_Id = " + pessoa);
}

} // namespace

TEST_F(CadastroClientePdv, ANewCustomerOverTcpThenAPhoneCorrectionOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Id 0 and a CPF that no customer has yet make this a new registration. TipoCadastro is sent
    // empty for the server to fill in.
    bj::value t = pdv.Execute("TSMPessoa.InserirAtualizarPessoaSimplificadaV2",
                              {Formulario(0, "Ana Beatriz Rocha", "862.371.540-06", "(19) 3000-0001", ""), Sessao()});
    ASSERT_TRUE(t.as_object().contains("result")) << bj::serialize(t);
    const bj::object& novo = Devolvido(t);
    // The id is given by the server, so the queries below are built from the returned form and not
    // from a constant.
    const std::int64_t id = novo.at("Id").to_number<std::int64_t>();
    EXPECT_GT(id, 0);
    // Sent empty and returned as "Cadastro": the form that comes back says which of the two
    // operations took place.
    EXPECT_EQ(novo.at("TipoCadastro").as_string(), "Cadastro");
    EXPECT_EQ(novo.at("Nome").as_string(), "Ana Beatriz Rocha");
    const std::string p = std::to_string(id);
    // Genero was empty in the form, yet Sexo is stored as Feminino, so the server fills it in. The
    // birth date sent as a number is read back as 1988-07-21.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', f.CPF, f.Sexo, f.DataNascimento) FROM PessoaFisica f WHERE f.Pessoa_Id = " + p),
              "862.371.540-06|Feminino|1988-07-21");
    // User and agency from the session, then the operation and its text. The text ends with a line
    // break, which belongs to the expected value.
    EXPECT_EQ(Log(p), "70|2|LGPD - Novo cadastro|Novo cadastro em nome de: Ana Beatriz Rocha\r\n");
    // A new registration records nine scoring items, against the single item of the phone
    // correction at the end of this test.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CadastroClientePontuacaoItem i JOIN CadastroClientePontuacao c"
                        " ON c.Id = i.CadastroClientePontuacao_Id WHERE c.Cliente_Id = " + p),
              "9");

    // The demo customer corrects her phone from a web client; her id comes from the CPF.
    bj::value helena = Formulario(0, "Helena Duarte", "560.010.010-81", "(19) 3222-9999", "Alteração");
    // A reference into the form, so the assignments below change what is sent.
    bj::object& campos = helena.at("fields").as_object();
    // These fields are given so that the phone is the one difference reported: the log and the
    // scoring below expect a change of Telefone and nothing else.
    campos["RG_IE"] = "23.456.789-0";
    campos["Genero"] = "Feminino";
    campos["EstadoCivil"] = "Solteira";
    campos["Email"] = "helena.duarte@example.com";
    auto r = Post("InserirAtualizarPessoaSimplificadaV2", {helena, Sessao()});
    ASSERT_EQ(r.Status, 200) << r.Body;
    // Kept in a variable because Devolvido returns a reference into it.
    const bj::value resposta = bj::parse(r.Body);
    const bj::object& corrigido = Devolvido(resposta);
    // The form was sent with Id 0 and comes back with the id of the existing customer.
    EXPECT_EQ(corrigido.at("Id").to_number<std::int64_t>(), 56001);
    EXPECT_EQ(corrigido.at("TipoCadastro").as_string(), "Alteração");
    EXPECT_EQ(ScalarRaw("SELECT Telefone1 FROM Pessoa WHERE Id = 56001"), "(19) 3222-9999");
    // Two entries, the registration first and then the correction, which names the field with its
    // old and new value.
    EXPECT_EQ(Log("56001"), "70|2|LGPD - Novo cadastro|Novo cadastro em nome de: Helena Duarte\r\n ## "
                            "70|2|LGPD - Atualização de cadastro|Alterou o Telefone de: (19) 3222-1010 para: (19) 3222-9999\r\n");
    // Limited to the 'Alteração' event, which leaves out items scored for other events. The one
    // item reads field, action, filled.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT_WS('/', i.Campo, i.Acao, i.Preenchido)) FROM CadastroClientePontuacaoItem i"
                        " JOIN CadastroClientePontuacao c ON c.Id = i.CadastroClientePontuacao_Id"
                        " WHERE c.Cliente_Id = 56001 AND c.Evento = 'Alteração'"),
              "Telefone/Alterar/1");
}

TEST_F(CadastroClientePdv, TheDemoCustomerIsErasedAndTheSeniorAgeChecked)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // The CPF is passed as digits without punctuation. The id is looked up before the erasure, so
    // that the 0 further down is known to be its effect.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.Pessoa_Id", {"71460238001"})), R"({"result":[56005]})");
    // The customer's id and the user who asks for the erasure.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.ExcluirCadastroPessoa", {56005, 70})), R"({"result":[true]})");
    // The CPF no longer leads to anyone, and 0 is the answer for not found.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.Pessoa_Id", {"71460238001"})), R"({"result":[0]})");
    // The Pessoa row stays, with name and e-mail set to NULL. The ∅ mark is needed because
    // CONCAT_WS skips NULL values, so they could not be told from missing parts.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Nome, '∅'), IFNULL(eMailWeb, '∅')) FROM Pessoa WHERE Id = 56005"), "∅|∅");
    // Erasing the person keeps the business records: the sale still points to 56005, and the
    // digital wallet row is still there.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Pessoa_Id_Cliente, (SELECT COUNT(*) FROM CarteiraDigital WHERE Pessoa_Id = 56005))"
                        " FROM Venda WHERE Id = 56005"),
              "56005|1");
    // His daughter, a dependent of his natural-person row, is gone with him.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PessoaDependente WHERE Id = 56005"), "0");
    // An id without a customer, sent over REST, must give an error and not a silent success.
    auto r = Post("ExcluirCadastroPessoa", {99999, 70});
    EXPECT_NE(r.Body.find("Erro ao excluir cadastro da pessoa: Cadastro não localizado!"), std::string::npos) << r.Body;

    // The method refuses through an error message, searched for inside the reply so that its
    // wrapping does not matter.
    const bj::value recusa = pdv.Execute("TSMPessoa.ValidarIdadeIdoso", {"16899535009"});
    EXPECT_NE(bj::serialize(recusa).find("A idade minima para se cadastrar uma idosa é de 60 anos"), std::string::npos)
        << bj::serialize(recusa);
    // A valid age gives an empty result list: the method returns no value, and success shows in
    // the absence of an error.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMPessoa.ValidarIdadeIdoso", {"39053344705"})), R"({"result":[]})");
}
