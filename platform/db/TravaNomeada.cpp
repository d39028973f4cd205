#include "platform/db/TravaNomeada.h"

#include "platform/db/Query.h"

#include <exception>
#include <utility>

namespace db {

TravaNomeada::TravaNomeada(Connection* conexao, std::string nome, int esperaSegundos)
    : conexao_(conexao), nome_(std::move(nome))
{
    Query q;
    q.SetConnection(conexao_);
    q.SetSQL("SELECT GET_LOCK(LEFT(CONCAT(:Nome, '@', IFNULL(DATABASE(), '')), 64), :Espera)");
    q.ParamByName("Nome").SetAsString(nome_);
    q.ParamByName("Espera").SetAsInteger(esperaSegundos);
    q.Open();
    // NULL: an error of the lock itself; 0: the wait ran out.
    const data::TField& r = q.Fields(0);
    obtida_ = !r.IsNull() && r.AsInteger() == 1;
}

TravaNomeada::~TravaNomeada()
{
    if (!obtida_) return;
    try {
        Query q;
        q.SetConnection(conexao_);
        q.SetSQL("SELECT RELEASE_LOCK(LEFT(CONCAT(:Nome, '@', IFNULL(DATABASE(), '')), 64))");
        q.ParamByName("Nome").SetAsString(nome_);
        q.Open();
    } catch (const std::exception&) {
        // A connection that went away took the lock with it.
    }
}

} // namespace db
