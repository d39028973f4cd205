// The login generations, their refusals, the session packets and the permission checks, called on a
// session against the demo rows of the login.
#include "common/ZuCrypt.h"
#include "tests/db/login/LoginFixture.h"
#include "tests/support/ErrorMessage.h"

#include <functional>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

enum class Geracao { New, New2, New3, Terminal };

const char* Nome(Geracao g)
{
    switch (g) {
    case Geracao::New: return "VerificaLoginNew";
    case Geracao::New2: return "VerificaLoginNew2";
    case Geracao::New3: return "VerificaLoginNew3";
    case Geracao::Terminal: return "VerificaLoginTerminalSeccionamento";
    }
    return "";
}

struct Resposta {
    bool ok = false;
    std::string msg;
};

class Login : public LoginTeste {
protected:
    Resposta Entrar(Geracao g, const std::string& login, const std::string& senha,
                    const std::string& terminal = "TIETE-G01", const std::string& hd = "HD-TIETE-01")
    {
        rpc::Out<std::string> msg;
        rtl::Variant pacote;
        bool ok = false;
        switch (g) {
        case Geracao::New: ok = principal.VerificaLoginNew(login, senha, msg); break;
        case Geracao::New2: ok = principal.VerificaLoginNew2(login, senha, msg, pacote); break;
        case Geracao::New3: ok = principal.VerificaLoginNew3(login, senha, "3.1.0.0", msg, pacote); break;
        case Geracao::Terminal:
            ok = principal.VerificaLoginTerminalSeccionamento(login, senha, "3.1.0.0", terminal, hd, msg, pacote);
            break;
        }
        return {ok, *msg};
    }
};

const std::string kCRLF = "\r\n";

// Every refusal of the login on its demo user, in every generation that gives it.
TEST_F(Login, RefusalsOfEveryGeneration)
{
    const std::string contrato = "Não existe contrato vigente em " + HojeBanco() + " para o seccionamento 6001.";
    const std::string inativo =
        "Usuário caixa.inativo não está ativo no sistema." + kCRLF + kCRLF + "Favor entrar em contato com o suporte técnico!";
    struct Caso {
        std::vector<Geracao> geracoes;
        const char* login;
        const char* senha;
        std::string msg;
        const char* terminal = "TIETE-G01";
        const char* hd = "HD-TIETE-01";
    };
    const std::vector<Geracao> todas{Geracao::New, Geracao::New2, Geracao::New3, Geracao::Terminal};
    const Caso casos[] = {
        {todas, "caixa.tiete", "Tiete2026", ""},
        {todas, "ninguem", "x", "Usuário não cadastrado ou indisponível: ninguem"},
        {{Geracao::New2}, "caixa.tiete", "errada", "Usuário não cadastrado ou indisponível: caixa.tiete"},
        {{Geracao::New, Geracao::New3, Geracao::Terminal}, "caixa.tiete", "errada", "Usuário ou senha estão incorretos"},
        {todas, "caixa.inativo", "Inativo2026", inativo},
        {todas, "caixa.vence", "Vence2026", "Sua senha vence em 3 dias.\rDeseja alterá-la agora?"},
        {todas, "caixa.afastado", "Ferias2026", "Usuário sem acesso ao sistema por motivo de: Férias"},
        {todas, "caixa.novorio", "NovoRio2026", contrato, "NOVORIO-G01", "HD-RIO-01"},
        {todas, "caixa.bh", "BH2026", "Seccionamento 0005 bloqueado.\r\nFavor entrar em contato com o Comercial.",
         "BH-G01", "HD-BH-01"},
        {{Geracao::Terminal}, "caixa.tiete", "Tiete2026",
         "Atenção: Terminal não configurado para o seccionamento." + kCRLF + kCRLF + "Terminal.: OUTRO-PC" + kCRLF +
             "Número série.: HD-X",
         "OUTRO-PC", "HD-X"},
        {{Geracao::Terminal}, "caixa.campinas", "Campinas2026", "", "CAMPINAS-G01", "HD-CAMP-01"},
        {{Geracao::Terminal}, "caixa.campinas", "Campinas2026",
         "Este terminal não está habilitado para uso, entre em contato com suporte técnico." + kCRLF + "(60003)",
         "CAMPINAS-G02", "HD-CAMP-02"},
    };
    for (const Caso& c : casos)
        for (Geracao g : c.geracoes) {
            const Resposta r = Entrar(g, c.login, c.senha, c.terminal, c.hd);
            EXPECT_EQ(r.msg, c.msg) << Nome(g) << " " << c.login;
            EXPECT_EQ(r.ok, c.msg.empty()) << Nome(g) << " " << c.login;
        }

    // A user without an agency, in the terminal-bound generation.
    ExecRaw("INSERT INTO Usuarios (IdUser, Login, Senha, Nome, Ativo, NaoExpirarSenha) VALUES (60050, 'sem.agencia', " +
            QuotedRaw(EncriptarSenha("Sem2026")) + ", 'Sem Agência', 1, 1)");
    // With the terminal switch on, no terminal is configured for it either, and that later text replaces it.
    Resposta r = Entrar(Geracao::Terminal, "sem.agencia", "Sem2026");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.msg.rfind("Atenção: Terminal não configurado para o seccionamento.", 0), 0u) << r.msg;
    ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitarLoginPorTerminal'");
    r = Entrar(Geracao::Terminal, "sem.agencia", "Sem2026");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.msg, "Atenção: Seccionamento não cadastrado para o usuário do sistema: sem.agencia");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Seccionamentopdv WHERE Seccionamento_Id = 0"), "0");
}

// The expiry warning by the days left (today's password change moved back), and the passwords that
// count as long expired.
TEST_F(Login, PasswordExpiryByDaysLeft)
{
    struct Caso {
        const char* alteracao; // the newest change of caixa.tiete (TempoVencSenha is 30 days)
        std::string msg;
    };
    const Caso casos[] = {
        {"INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao) VALUES"
         " (60001, 60001, CURRENT_DATE - INTERVAL 23 DAY)", ""},
        {"INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao) VALUES"
         " (60001, 60001, CURRENT_DATE - INTERVAL 24 DAY)", "Sua senha vence em 5 dias.\rDeseja alterá-la agora?"},
        {"INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao) VALUES"
         " (60001, 60001, CURRENT_DATE - INTERVAL 28 DAY)", "Sua senha vence amanhã.\rDeseja alterá-la agora?"},
        {"INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao) VALUES"
         " (60001, 60001, CURRENT_DATE - INTERVAL 29 DAY)", "Sua senha vence hoje.\rDeseja alterá-la agora?"},
        {"INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao) VALUES"
         " (60001, 60001, CURRENT_DATE - INTERVAL 33 DAY)", "Sua senha vence em -3 dias.\rDeseja alterá-la agora?"},
    };
    for (const Caso& c : casos) {
        ExecRaw(std::string("DELETE FROM AlteracaoSenha WHERE Usuario_Id = 60001;") + c.alteracao);
        for (Geracao g : {Geracao::New3, Geracao::Terminal}) {
            const Resposta r = Entrar(g, "caixa.tiete", "Tiete2026");
            EXPECT_EQ(r.msg, c.msg) << Nome(g) << " " << c.alteracao;
            EXPECT_EQ(r.ok, c.msg.empty()) << Nome(g);
        }
    }

    // Set by an administrator (a newer change by another user), or never changed: day zero.
    const std::string longe = "Sua senha vence em -";
    ExecRaw("INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao, HoraAlteracao) VALUES"
            " (60001, 60100, CURRENT_DATE, '23:59:59')");
    Resposta r = Entrar(Geracao::New3, "caixa.tiete", "Tiete2026");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.msg.rfind(longe, 0), 0u) << r.msg;
    EXPECT_GT(r.msg.size(), longe.size() + 5) << "a count of tens of thousands of days: " << r.msg;
    ExecRaw("DELETE FROM AlteracaoSenha WHERE Usuario_Id = 60001");
    r = Entrar(Geracao::New, "caixa.tiete", "Tiete2026");
    EXPECT_EQ(r.msg.rfind(longe, 0), 0u) << r.msg;

    // An outsourced agency's users get the extra days of TempoVencSenhaTerceiros (15).
    ExecRaw("DELETE FROM SeccionamentoContrato; UPDATE Usuarios SET NaoExpirarSenha = 0 WHERE IdUser = 60005;"
            "INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao) VALUES"
            " (60005, 60005, CURRENT_DATE - INTERVAL 40 DAY)");
    r = Entrar(Geracao::New3, "caixa.novorio", "NovoRio2026");
    EXPECT_EQ(r.msg, "Sua senha vence em 4 dias.\rDeseja alterá-la agora?");
}

// The last access: the generations without a terminal record it as soon as the user is found active
// with an expiring password, even when a later check refuses; the terminal-bound one only on success;
// a password that never expires records nothing in the former.
TEST_F(Login, LastAccessRules)
{
    auto ultimo = [](int id) { return ScalarRaw("SELECT COALESCE(DataUltimoAcesso = CURRENT_DATE, 0) FROM Usuarios WHERE IdUser = " + std::to_string(id)); };
    EXPECT_FALSE(Entrar(Geracao::New3, "caixa.vence", "Vence2026").ok);
    EXPECT_EQ(ultimo(60002), "1");

    ExecRaw("UPDATE Usuarios SET DataUltimoAcesso = NULL");
    EXPECT_FALSE(Entrar(Geracao::Terminal, "caixa.vence", "Vence2026").ok);
    EXPECT_EQ(ultimo(60002), "0");
    EXPECT_TRUE(Entrar(Geracao::Terminal, "caixa.tiete", "Tiete2026").ok);
    EXPECT_EQ(ultimo(60001), "1");

    ExecRaw("UPDATE Usuarios SET DataUltimoAcesso = NULL, NaoExpirarSenha = 1 WHERE IdUser = 60002");
    EXPECT_TRUE(Entrar(Geracao::New2, "caixa.vence", "Vence2026").ok);
    EXPECT_EQ(ultimo(60002), "0");
}

// Agency contract and situation: the newest situation decides, and blocking replaces the contract
// message.
TEST_F(Login, AgencyContractAndSituation)
{
    struct Caso {
        const char* login;
        const char* senha;
        const char* mudanca;
        std::string msg;
    };
    const std::string bloqueio6001 = "Seccionamento 6001 bloqueado.\r\nFavor entrar em contato com o Comercial.";
    const std::string bloqueio2 = "Seccionamento 0002 bloqueado.\r\nFavor entrar em contato com o Comercial.";
    const std::string contrato6001 = "Não existe contrato vigente em " + HojeBanco() + " para o seccionamento 6001.";
    const Caso casos[] = {
        {"caixa.novorio", "NovoRio2026", "DELETE FROM SeccionamentoContrato", ""},
        {"caixa.novorio", "NovoRio2026",
         "UPDATE Parametro SET Valor = '5' WHERE Nome = 'PrazoLimiteEmDiasParaAcessoTerceiroVencido';"
         "UPDATE SeccionamentoContrato SET DataFinal = CURRENT_DATE + INTERVAL 4 DAY",
         contrato6001},
        {"caixa.novorio", "NovoRio2026",
         "UPDATE Parametro SET Valor = '5' WHERE Nome = 'PrazoLimiteEmDiasParaAcessoTerceiroVencido';"
         "UPDATE SeccionamentoContrato SET DataFinal = CURRENT_DATE + INTERVAL 5 DAY",
         ""},
        {"caixa.novorio", "NovoRio2026", "UPDATE SeccionamentoContrato SET Situacao = 'Suspenso', DataFinal = '2099-12-31'",
         contrato6001},
        {"caixa.novorio", "NovoRio2026",
         "INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao) VALUES (60090, 60001, 'Bloqueada')", bloqueio6001},
        {"caixa.tiete", "Tiete2026", "DELETE FROM SeccionamentoSituacao WHERE Seccionamento_Id = 2", bloqueio2},
        {"caixa.tiete", "Tiete2026",
         "INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao) VALUES (59990, 2, 'Bloqueada')", ""},
        {"caixa.bh", "BH2026", "INSERT INTO SeccionamentoSituacao (Id, Seccionamento_Id, Situacao) VALUES (60091, 5, 'Liberada')",
         ""},
    };
    for (const Caso& c : casos) {
        SetUp();
        ExecRaw(c.mudanca);
        const Resposta r = Entrar(Geracao::New3, c.login, c.senha);
        EXPECT_EQ(r.msg, c.msg) << c.mudanca;
        EXPECT_EQ(r.ok, c.msg.empty()) << c.mudanca;
    }
}

// The employee check: only an active leave row counts, and then an inactive employee is refused for
// that reason.
TEST_F(Login, EmployeeLeave)
{
    struct Caso {
        const char* mudanca;
        std::string msg;
    };
    const Caso casos[] = {
        {"UPDATE PessoaFuncionarioAfastamento SET DataInicial = CURRENT_DATE + INTERVAL 1 DAY", ""},
        {"UPDATE PessoaFuncionarioAfastamento SET Ativo = 0", ""},
        {"UPDATE PessoaFuncionario SET Ativo = 0 WHERE Id = 60004;"
         "UPDATE PessoaFuncionarioAfastamento SET DataFinal = CURRENT_DATE - INTERVAL 1 DAY",
         "Usuário sem acesso ao sistema por motivo de: Cadastro inativo."},
        {"UPDATE PessoaFuncionario SET Ativo = 0 WHERE Id = 60004; DELETE FROM PessoaFuncionarioAfastamento", ""},
    };
    for (const Caso& c : casos) {
        SetUp();
        ExecRaw(c.mudanca);
        const Resposta r = Entrar(Geracao::New, "caixa.afastado", "Ferias2026");
        EXPECT_EQ(r.msg, c.msg) << c.mudanca;
        EXPECT_EQ(r.ok, c.msg.empty()) << c.mudanca;
    }
}

// The stored passwords of the demo rows are the scramble of the texts in the seed's comment; a
// password matches its scramble byte for byte, a login in any case.
TEST_F(Login, StoredPasswordsAndExactComparison)
{
    const std::pair<const char*, const char*> demo[] = {
        {"caixa.tiete", "Tiete2026"}, {"caixa.vence", "Vence2026"}, {"caixa.inativo", "Inativo2026"},
        {"caixa.afastado", "Ferias2026"}, {"caixa.novorio", "NovoRio2026"}, {"caixa.bh", "BH2026"},
        {"caixa.campinas", "Campinas2026"}};
    for (const auto& [login, senha] : demo) {
        const std::string guardada = ScalarRaw(std::string("SELECT Senha FROM Usuarios WHERE Login = '") + login + "'");
        EXPECT_NE(guardada, senha);
        EXPECT_EQ(DecriptarSenha(guardada), senha) << login;
    }

    EXPECT_TRUE(principal.VerificaLogin("caixa.tiete", "Tiete2026"));
    EXPECT_TRUE(principal.VerificaLogin("CAIXA.Tiete", "Tiete2026"));
    EXPECT_FALSE(principal.VerificaLogin("caixa.tiete", "tiete2026"));
    EXPECT_FALSE(principal.VerificaLogin("caixa.inativo", "Inativo2026")); // an inactive user is no login

    // The stored text with one letter's case changed equals it under the collation, yet is another
    // scramble (another password): it no longer matches.
    std::string guardada = ScalarRaw("SELECT Senha FROM Usuarios WHERE IdUser = 60001");
    for (char& ch : guardada)
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 32);
            break;
        }
    ExecRaw("UPDATE Usuarios SET Senha = " + QuotedRaw(guardada) + " WHERE IdUser = 60001");
    EXPECT_FALSE(principal.VerificaLogin("caixa.tiete", "Tiete2026"));
    EXPECT_EQ(Entrar(Geracao::New3, "caixa.tiete", "Tiete2026").msg, "Usuário ou senha estão incorretos");
}

// Permission with a login: the profile grants, the user's block withdraws, an own row grants alone;
// a wrong password and an inactive user get the same refusal.
TEST_F(Login, PermissionWithLoginAndAuthoriser)
{
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (60002, 'SISPDV', 'actExtra', 0),"
            " (60100, 'OUTRO', 'actOutroModulo', 0)");
    struct Caso {
        const char* login;
        const char* senha;
        const char* permissao;
        const char* erro; // nullptr: granted
    };
    const char* const semPermissao = "Usuário sem permissão para esta operação!";
    const char* const naoCadastrado = "Usuário não cadastrado ou senha inválida.";
    const Caso casos[] = {
        {"caixa.tiete", "Tiete2026", "actVenderPassagem", nullptr},
        {"caixa.vence", "Vence2026", "actCancelarPassagem", nullptr},
        {"caixa.tiete", "Tiete2026", "actCancelarPassagem", semPermissao},
        {"caixa.vence", "Vence2026", "actExtra", nullptr},
        {"caixa.tiete", "Tiete2026", "actExtra", semPermissao},
        {"caixa.tiete", "Tiete2026", "actOutroModulo", semPermissao},
        {"caixa.tiete", "errada", "actVenderPassagem", naoCadastrado},
        {"caixa.inativo", "Inativo2026", "actVenderPassagem", naoCadastrado},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ErrorMessage([&] { EXPECT_TRUE(principal.VerificaLoginPermissao(c.login, c.senha, c.permissao)); }),
                  c.erro ? c.erro : "(no error)")
            << c.login << " " << c.permissao;

    rpc::Out<std::string> autorizador;
    EXPECT_TRUE(principal.VerificaLoginDadosAutorizacao("caixa.tiete", autorizador));
    EXPECT_EQ(*autorizador, "SAT601 - TEREZA TIETÊ DA SILVA");
    EXPECT_EQ(ErrorMessage([&] { principal.VerificaLoginDadosAutorizacao("ninguem", autorizador); }),
              "Usuário não cadastrado!");

    // Who holds the cancellation: the profile only (the user's row is a block).
    auto cds = AbrirPacote(principal.ConsultarPermissoes("actCancelarPassagem"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("X").AsString(), " ");
    EXPECT_EQ(cds->FieldByName("IdUser").AsInteger(), 60100);
    EXPECT_EQ(cds->FieldByName("Tipo").AsString(), "Perfil");
    EXPECT_EQ(cds->FieldByName("ObJName").AsString(), "actCancelarPassagem");
    EXPECT_EQ(cds->FieldByName("Nome").AsString(), "Perfil Caixa");
    // Profiles first, then users, each by name; an inactive user's row is left out.
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (60006, 'SISPDV', 'actVenderPassagem', 0),"
            " (60004, 'SISPDV', 'actVenderPassagem', 0), (60003, 'SISPDV', 'actVenderPassagem', 0)");
    std::vector<std::string> quem;
    cds = AbrirPacote(principal.ConsultarPermissoes("actVenderPassagem"));
    for (cds->First(); !cds->Eof(); cds->Next())
        quem.push_back(cds->FieldByName("Tipo").AsString() + ":" + cds->FieldByName("Nome").AsString());
    EXPECT_EQ(quem, (std::vector<std::string>{"Perfil:Perfil Caixa", "Usuário:Bruno Horizonte",
                                              "Usuário:Fernando Férias Rocha"}));
    cds = AbrirPacote(principal.ConsultarPermissoes("actExtra"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Tipo").AsString(), "Usuário");
    EXPECT_EQ(cds->FieldByName("Agencia").AsString(), "0002 - Rodoviária do Tietê");
}

// The session packets: every column of the user's, the terminal form, and the employee form.
TEST_F(Login, SessionPackets)
{
    auto cds = AbrirPacote(principal.ConfiguraSessao("caixa.tiete"));
    ASSERT_EQ(cds->RecordCount(), 1);
    ConferirColunas(*cds, SessaoCaixaTiete());

    cds = AbrirPacote(principal.ConfigurarSessaoTerminal("caixa.tiete", "TIETE-G01"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Terminal_Id").AsInteger(), 60001);
    EXPECT_EQ(cds->FieldByName("Terminal_Descricao").AsString(), "TIETE-G01");
    EXPECT_EQ(cds->FieldByName("Teminal_NumeroHD").AsString(), "HD-TIETE-01");
    EXPECT_EQ(AbrirPacote(principal.ConfigurarSessaoTerminal("caixa.tiete", "CAMPINAS-G01"))->RecordCount(), 0);

    cds = AbrirPacote(principal.ConfigurarSessaoFuncionario("SAT601"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Usuario_Login").AsString(), "caixa.tiete");
    EXPECT_EQ(cds->FindField("Funcionario_Ramal"), nullptr);

    // A user without an agency has no packet.
    ExecRaw("UPDATE Usuarios SET Seccionamento_Id = NULL WHERE IdUser = 60001");
    EXPECT_EQ(AbrirPacote(principal.ConfiguraSessao("caixa.tiete"))->RecordCount(), 0);
}

// The terminal-bound login without the terminal switch admits any terminal, creates its row (number
// 0) and records the session control row; the packet carries the terminal.
TEST_F(Login, TerminalLoginCreatesItsRow)
{
    ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitarLoginPorTerminal'");
    rpc::Out<std::string> msg;
    rtl::Variant pacote;
    ASSERT_TRUE(principal.VerificaLoginTerminalSeccionamento("caixa.tiete", "Tiete2026", "3.2.0.0", "NOVO-PC", "HD-NOVO",
                                                             msg, pacote))
        << *msg;
    const std::string id = ScalarRaw("SELECT Id FROM Seccionamentopdv WHERE Terminal = 'NOVO-PC'");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Seccionamento_Id, '/', Pdv, '/', NumeroHD, '/', Versao) FROM Seccionamentopdv"
                        " WHERE Id = " + id),
              "2/0/HD-NOVO/3.2.0.0");
    auto cds = AbrirPacote(pacote);
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("Terminal_Id").AsString(), id);
    EXPECT_EQ(cds->FieldByName("Teminal_NumeroHD").AsString(), "HD-NOVO");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Seccionamento_Id, '/', SeccionamentoPdv_Id, '/', Usuario_Id, '/', Situacao)"
                        " FROM ControleSessaoDatasnap WHERE Sessao = " + QuotedRaw(sessao.Nome())),
              "2/" + id + "/60001/Ativa");

    // A refused login leaves its terminal row behind too.
    ASSERT_FALSE(principal.VerificaLoginTerminalSeccionamento("caixa.vence", "Vence2026", "3.2.0.0", "OUTRO-PC", "HD-2",
                                                              msg, pacote));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Seccionamentopdv WHERE Terminal = 'OUTRO-PC'"), "1");

    // A terminal row that cannot be written ends the call with the database's message.
    EXPECT_EQ(ErrorMessage([&] {
                  principal.VerificaLoginTerminalSeccionamento("caixa.tiete", "Tiete2026", std::string(40, '9'),
                                                               "TERCEIRO-PC", "HD-3", msg, pacote);
              }).rfind("Error ao inserir seccionamento pdv: ", 0),
              0u);
}

} // namespace
