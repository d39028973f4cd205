#pragma once
// The user-administration module on a test session, on a small company: profiles 10 "Caixa" and 20
// "Supervisor"; users 101 "ana" and 102 "bia" of profile 10, 103 "caio" of profile 20, and the
// administrator 900 "admin" (profile 20). Each test starts from these rows alone: the module's tables
// are emptied first, and no permission row exists.
#include "modules/usuario/uSMUsuario.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace usuariotest {

inline void ReiniciarTabelas()
{
    korvane::test::ExecRaw(
        "DELETE FROM Permissoes; DELETE FROM Usuarios; DELETE FROM AlteracaoSenha; DELETE FROM LogSistema;"
        " DELETE FROM Historico.Historico;"
        " INSERT INTO Usuarios (IdUser, Login, Nome, Perfil, Tipo, Ativo) VALUES"
        " (10, NULL, 'Caixa', NULL, 'P', 1), (20, NULL, 'Supervisor', NULL, 'P', 1),"
        " (101, 'ana', 'Ana', 10, 'U', 1), (102, 'bia', 'Bia', 10, 'U', 1), (103, 'caio', 'Caio', 20, 'U', 1),"
        " (900, 'admin', 'Administrador', 20, 'U', 1)");
}

// Permission rows as "IdUser Modulo ObjName Bloqueio" (NULL as "-"), in a stable order.
inline std::vector<std::string> Permissoes(const std::string& onde = "1 = 1")
{
    return korvane::test::ColumnRaw(
        "SELECT CONCAT_WS(' ', IdUser, Modulo, ObjName, COALESCE(Bloqueio, '-')) FROM Permissoes WHERE " + onde +
        " ORDER BY IdUser, Modulo, ObjName, Bloqueio");
}

// History rows as "Usuario Entidade Atributo Chave Operacao Tipo Valor", in the order written.
inline std::vector<std::string> Historico()
{
    return korvane::test::ColumnRaw("SELECT CONCAT_WS(' ', Usuario, Entidade, Atributo, Chave, Operacao, Tipo, Valor)"
                                    " FROM Historico.Historico ORDER BY Id",
                                    "Historico");
}

// A trigger that makes every insert into `tabela` of `schema` fail while it exists.
class Falha {
public:
    explicit Falha(const std::string& tabela, std::string schema = "ZGV") : schema_(std::move(schema))
    {
        korvane::test::ExecRaw("DROP TRIGGER IF EXISTS TrgTesteFalha", schema_);
        korvane::test::ExecRaw("CREATE TRIGGER TrgTesteFalha BEFORE INSERT ON " + tabela +
                                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'",
                               schema_);
    }
    ~Falha() { korvane::test::ExecRaw("DROP TRIGGER IF EXISTS TrgTesteFalha", schema_); }
    Falha(const Falha&) = delete;
    Falha& operator=(const Falha&) = delete;

private:
    std::string schema_;
};

class UsuarioDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMUsuario usuario; // created inside the session, as the server creates it
};

using korvane::test::Mensagem;
using korvane::test::Abrir;

// Every row of a packet as the texts of its fields (or of the fields named) joined by " ".
inline std::vector<std::string> Linhas(const rtl::Variant& pacote, const std::vector<std::string>& campos = {})
{
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        std::string l;
        if (campos.empty())
            for (int i = 0; i < cds->FieldCount(); ++i) l += (i ? " " : "") + cds->Fields(i).AsString();
        for (std::size_t i = 0; i < campos.size(); ++i) l += (i ? " " : "") + cds->FieldByName(campos[i]).AsString();
        out.push_back(l);
    }
    return out;
}

} // namespace usuariotest
