// TSMUsuario: profiles, moving a user to another profile or agency, and the clone of one user's
// permissions and profile onto another.
#include "host/uSMContainer.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/usuario/uSMUsuario.h"
#include "platform/db/Connection.h"

#include <string>

namespace {

// Manages access profiles, which are rows of the same Usuarios table as the users: a user's Perfil
// column holds the IdUser of the profile row. The small methods read or update one user, found by
// login or by Id, through Abrir and Executar. Both published clone methods lead into Clonar, which
// replaces the destination's permissions in one transaction and reports failure as false. The
// other methods let database exceptions reach the caller. The constant below separates the lines
// of log messages.
const char* const kCR = "\r";

// Usuarios is read in three roles: the user, his present profile and the profile he is about to
// get. The left join and the subselect keep the user's row even if either profile is missing, with
// a NULL name in its place.
const char* const kSqlNomesDaTroca =
    "SELECT Usuarios.Nome, Anterior.Nome AS PerfilAnterior,"
    " (SELECT Atual.Nome FROM Usuarios Atual WHERE Atual.IdUser = :Perfil_Id LIMIT 1) AS PerfilAtual"
    " FROM Usuarios LEFT JOIN Usuarios Anterior ON Anterior.IdUser = Usuarios.Perfil"
    " WHERE Usuarios.Login = :Login LIMIT 1";

} // namespace

// Writes only the name and type; the remaining columns take the table's defaults. The answer is
// true whenever it returns, because a failed insert leaves as an exception. The permission listing
// treats a row as a profile when its Tipo is 'P'.
bool TSMUsuario::InserirPerfil(const std::string& Perfil, const std::string& Tipo)
{
    Executar("INSERT INTO Usuarios (Nome, Tipo) VALUES (:Nome, :Tipo) ", {{"Nome", Perfil}, {"Tipo", Tipo}});
    return true;
}

void TSMUsuario::AtualizarPerfil(const std::string& pLogin, std::int32_t pPerfil_Id, std::int32_t Usuario_Id)
{
    // The names must be read before the UPDATE below, since PerfilAnterior is found through the
    // Perfil value that the UPDATE overwrites. An unknown login gives three empty names instead of
    // an error.
    auto nomes = Abrir(W, kSqlNomesDaTroca, {{"Login", pLogin}, {"Perfil_Id", pPerfil_Id}});
    const std::string nome = nomes->IsEmpty() ? std::string() : nomes->FieldByName("Nome").AsString();
    const std::string anterior = nomes->IsEmpty() ? std::string() : nomes->FieldByName("PerfilAnterior").AsString();
    const std::string atual = nomes->IsEmpty() ? std::string() : nomes->FieldByName("PerfilAtual").AsString();
    Executar("UPDATE Usuarios SET Perfil = :Perfil_Id WHERE Login = :Login", {{"Perfil_Id", pPerfil_Id}, {"Login", pLogin}});
    KorvaneServidor->LogBanco("Korvane PDV", "Alteração de perfil",
                              "Alterou perfil do usuário: " + nome + kCR + "Perfil anterior: " + anterior + kCR +
                                  "Perfil atual: " + atual,
                              "", 1, Usuario_Id);
}

// Translates the agency code to its Id through the principal module, created in process for this
// one call, because Usuarios stores the Id and not the code.
void TSMUsuario::AtualizarSeccionamento(const std::string& Login, const std::string& Seccionamento_Codigo)
{
    TSMPrincipal principal;
    const std::int32_t id = principal.Secc_Id(Seccionamento_Codigo);
    Executar("UPDATE Usuarios SET Seccionamento_Id = :Seccionamento_Id WHERE Login = :Login",
             {{"Seccionamento_Id", id}, {"Login", Login}});
}

// Gives the name of any Usuarios row, profile or user, as Tipo isn't checked. An unknown Id
// answers an empty string.
std::string TSMUsuario::PerfilSetText(std::int32_t pId)
{
    auto q = Abrir(R, "SELECT Nome FROM Usuarios WHERE IdUser = :IdUser LIMIT 1", {{"IdUser", pId}});
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

// Returns the Id of the user's profile as text, not its name: a user with Perfil 12 answers "12".
// Passing that number to PerfilSetText gives the name.
std::string TSMUsuario::PerfilUsuarioSetText(std::int32_t pId)
{
    auto q = Abrir(R, "SELECT Perfil FROM Usuarios WHERE IdUser = :IdUser LIMIT 1", {{"IdUser", pId}});
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}

// Clones without history rows or database log, so no acting user is needed and the 0 goes unused.
bool TSMUsuario::ClonarPerfilUsuario(std::int32_t pIdOrigem, std::int32_t pPerfilOrigem, std::int32_t pIdDestino,
                                     std::int32_t pPerfilDestino)
{
    return Clonar(pIdOrigem, pPerfilOrigem, pIdDestino, pPerfilDestino, false, 0);
}

// Makes the same clone but records each copied permission, the profile change and the clone itself
// under pUsuario_Id.
bool TSMUsuario::ClonarPerfilUsuario_v2(std::int32_t pIdOrigem, std::int32_t pPerfilOrigem, std::int32_t pIdDestino,
                                        std::int32_t pPerfilDestino, std::int32_t pUsuario_Id)
{
    return Clonar(pIdOrigem, pPerfilOrigem, pIdDestino, pPerfilDestino, true, pUsuario_Id);
}

// One transaction: the destination's rows are replaced by copies of the origin's (a copy grants only
// where the origin's row grants with Bloqueio 0; any other value, NULL included, becomes a block), and
// the destination takes the origin's profile. A user cloned onto himself keeps everything as it is.
// The write connection is closed afterwards, unless the clone ran inside a caller's transaction.
bool TSMUsuario::Clonar(std::int32_t pIdOrigem, std::int32_t pPerfilOrigem, std::int32_t pIdDestino,
                        std::int32_t pPerfilDestino, bool historico, std::int32_t pUsuario_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Must be read before StartTransaction, after which the connection would report a transaction
    // in either case. It decides at the end whether the connection may be closed.
    const bool transacaoDoChamador = c->InTransaction();
    bool ok = true;
    if (pIdOrigem != pIdDestino) {
        c->StartTransaction();
        try {
            // Read on the write connection, so the rows are seen within the same transaction. The
            // order by Id is kept in the copies, which matters because the permission listing lets
            // a user's first row for an action decide.
            auto origem = Abrir(W,
                                "SELECT ObjName, Modulo, Bloqueio FROM Permissoes WHERE IdUser = :IdUser ORDER BY Id",
                                {{"IdUser", pIdOrigem}});
            // Removes the destination's rows of every module, so permissions that only the
            // destination had are gone after the clone.
            Executar("DELETE FROM Permissoes WHERE IdUser = :IdUser", {{"IdUser", pIdDestino}});
            for (origem->First(); !origem->Eof(); origem->Next()) {
                const data::TField& b = origem->FieldByName("Bloqueio");
                // Bloqueio 0 stays 0, while 1, 2 and NULL all become 1. NULL is tested first so
                // that it can't pass for a zero and grant the permission.
                const int bloqueio = !b.IsNull() && b.AsInteger() == 0 ? 0 : 1;
                const std::string objName = origem->FieldByName("ObjName").AsString();
                Executar("INSERT INTO Permissoes (IdUser, ObjName, Modulo, Bloqueio)"
                         " VALUES (:IdUser, :ObjName, :Modulo, :Bloqueio)",
                         {{"IdUser", pIdDestino},
                          {"ObjName", objName},
                          {"Modulo", origem->FieldByName("Modulo").AsString()},
                          {"Bloqueio", bloqueio}});
                if (historico)
                    GravarHistoricoPermissao(pUsuario_Id, "Permissoes", "ObjName", pIdDestino,
                                             bloqueio == 0 ? "Inclusão" : "Exclusão", 0, objName);
            }
            // Compares the two profiles the caller sent; the stored one isn't read. With origin 8
            // and destination 5 the user is moved to 8, and with 8 and 8 the UPDATE is skipped
            // even if the row holds another profile.
            const bool trocaPerfil = pPerfilDestino != pPerfilOrigem;
            if (trocaPerfil) {
                Executar("UPDATE Usuarios SET Perfil = :Perfil WHERE IdUser = :IdUser",
                         {{"Perfil", pPerfilOrigem}, {"IdUser", pIdDestino}});
                if (historico)
                    GravarHistoricoPermissao(pUsuario_Id, "Usuarios", "Perfil", pIdDestino, "Alteração", 0,
                                             std::to_string(pPerfilOrigem));
            }
            if (historico) {
                // The log calls stand inside the try and before the commit, so an exception from
                // one of them rolls the clone back too.
                KorvaneServidor->LogBanco("ZGV XE", "Clone de usuário",
                                          std::string("Clonou usuário.") + kCR + "Usuário de Origem: " +
                                              std::to_string(pIdOrigem) + kCR + "Usuário de Destino: " +
                                              std::to_string(pIdDestino),
                                          "", 11, pUsuario_Id);
                // From the destination's view its own profile is the previous one and the origin's
                // is the new one, hence the crossed order.
                if (trocaPerfil)
                    KorvaneServidor->LogBanco("ZGV XE", "Alteração de perfil",
                                              std::string("Alterou perfil de usuário.") + kCR + "Perfil anterior: " +
                                                  std::to_string(pPerfilDestino) + kCR + "Perfil atual: " +
                                                  std::to_string(pPerfilOrigem),
                                              "", 11, pUsuario_Id);
            }
            c->Commit();
        } catch (const std::exception& e) {
            // Undoing comes before logging, so trouble in the log call can't leave a half-made
            // clone pending. The reason goes to the log only; the caller just gets false.
            c->Rollback();
            KorvaneServidor->InserirLog("ClonarPerfilUsuario: " + std::string(e.what()));
            ok = false;
        }
    }
    // Reached after success, after failure and when origin and destination are the same user. The
    // origin query was freed with its block, so it no longer uses the connection. A caller's own
    // transaction still needs the connection, which is then left open.
    if (!transacaoDoChamador) KorvaneServidor->ConexaoMysqlGravacaoClose();
    return ok;
}
