// TSMUsuario: password changes and their history, and the comparisons of a password with the stored
// ones. Passwords are stored in the reversible scramble that the login compares (EncriptarSenha),
// compared byte for byte, and never sent back to a client.
#include "common/ZuCrypt.h"
#include "host/uSMContainer.h"
#include "modules/usuario/uSMUsuario.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

bool TSMUsuario::AtualizarSenhaUsuario(const std::string& Senha, const std::string& Login, std::int32_t IdUser)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        auto sha = Abrir(W, "SELECT SHA2(:Senha, 512) AS SenhaSHA512", {{"Senha", Senha}});
        const std::string senhaSHA512 = sha->Fields(0).IsNull() ? std::string() : sha->Fields(0).AsString();
        const std::string guardada = EncriptarSenha(Senha);
        const std::int64_t linhas =
            Executar("UPDATE Usuarios SET Senha = :Senha, SenhaSHA512 = :SenhaSHA512, Login = :Login WHERE IdUser = :IdUser",
                     {{"Senha", guardada}, {"SenhaSHA512", senhaSHA512}, {"Login", Login}, {"IdUser", IdUser}});
        if (linhas > 0) {
            const rtl::TDateTime agora = rtl::Now();
            const db::TParamValues v{{"Usuario_Id", IdUser},
                                     {"Senha", guardada},
                                     {"DataAlteracao", rtl::FormatDateTime("yyyy-mm-dd", agora)},
                                     {"HoraAlteracao", rtl::FormatDateTime("hh:nn:ss", agora)}};
            Executar("INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao, HoraAlteracao, Senha)"
                     " VALUES (:Usuario_Id, :Usuario_Id, :DataAlteracao, :HoraAlteracao, :Senha)",
                     v);
        }
        c->Commit();
        return true;
    } catch (const std::exception& e) {
        c->Rollback();
        KorvaneServidor->InserirLog("AtualizarSenhaUsuario: " + std::string(e.what()));
        return false;
    }
}

void TSMUsuario::LogAlteracaoSenha(std::int32_t Usuario_Id, std::int32_t Usuario_Id_Alterador)
{
    Executar("INSERT INTO AlteracaoSenha (Usuario_Id, Usuario_Id_Alterador, DataAlteracao, HoraAlteracao)"
             " VALUES (:Usuario_Id, :Usuario_Id_Alterador, CURRENT_DATE, CURRENT_TIME)",
             {{"Usuario_Id", Usuario_Id}, {"Usuario_Id_Alterador", Usuario_Id_Alterador}});
}

bool TSMUsuario::SenhaUsuario(std::int32_t IdUser, const std::string& Senha)
{
    return !Abrir(R, "SELECT 1 FROM Usuarios WHERE IdUser = :IdUser AND BINARY Usuarios.Senha = :Senha LIMIT 1",
                  {{"IdUser", IdUser}, {"Senha", EncriptarSenha(Senha)}})
                ->IsEmpty();
}

// The password before the latest change: the second newest history row (none for fewer than two).
bool TSMUsuario::SenhaAnterior(std::int32_t IdUser, const std::string& Senha)
{
    return !Abrir(R,
                  "SELECT 1 FROM (SELECT Senha FROM AlteracaoSenha WHERE Usuario_Id = :IdUser"
                  "   ORDER BY Id DESC LIMIT 1 OFFSET 1) Anterior"
                  " WHERE BINARY Anterior.Senha = :Senha",
                  {{"IdUser", IdUser}, {"Senha", EncriptarSenha(Senha)}})
                ->IsEmpty();
}
