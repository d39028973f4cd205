// The wallet look-ups and writes shared by the wallet and the sale modules.
#include "modules/carteira/CarteiraDigitalConsulta.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

#include <memory>
#include <string>

namespace carteira {

namespace {

// The person's wallet with its current state; a locking read also locks the state's subquery, which
// the lock of the outer SELECT does not reach.
std::string TextoCarteira(bool travar)
{
    const char* const trava = travar ? " FOR UPDATE" : "";
    return std::string("SELECT CD.Id,"
                       " (SELECT S.Situacao FROM CarteiraDigitalSituacao S WHERE S.CarteiraDigital_Id = CD.Id"
                       "   ORDER BY S.Id DESC LIMIT 1") +
           trava + ") AS Situacao FROM CarteiraDigital CD WHERE CD.Pessoa_Id = :Pessoa_Id ORDER BY CD.Id LIMIT 1" + trava;
}

// LAST_INSERT_ID() is set to 0 first, so that it tells a wallet made by the insert (its id) from one
// that existed (0: the statement inserted nothing). The duplicate-key branch takes the existing row
// with an exclusive lock at once; a shared lock, upgraded afterwards, would let two sessions wait
// for each other.
const char* const kZerarUltimoId = "SELECT LAST_INSERT_ID(0)";
const char* const kInserirCarteira =
    "INSERT INTO CarteiraDigital (Pessoa_Id) VALUES (:Pessoa_Id) ON DUPLICATE KEY UPDATE Pessoa_Id = Pessoa_Id";

const char* const kInserirSituacao =
    "INSERT INTO CarteiraDigitalSituacao (CarteiraDigital_Id, Usuario_Id, Situacao, Observacao)"
    " VALUES (:CarteiraDigital_Id, :Usuario_Id, :Situacao, :Observacao)";

// The wallet and its state from an opened query (Id 0 without a row).
CarteiraDaPessoa Ler(db::Query& q)
{
    CarteiraDaPessoa c;
    if (q.IsEmpty()) return c;
    c.Id = q.FieldByName("Id").AsInteger();
    c.Situacao = q.FieldByName("Situacao").AsString();
    return c;
}

} // namespace

CarteiraDaPessoa BuscarCarteira(std::int32_t Pessoa_Id)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(TextoCarteira(false));
    q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
    q->Open();
    return Ler(*q);
}

CarteiraDaPessoa CriarOuTravarCarteira(std::int32_t Pessoa_Id)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    KorvaneServidor->CriarADQueryGravacao(kZerarUltimoId)->Open();
    {
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirCarteira);
        q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
        q->ExecSQL();
    }
    CarteiraDaPessoa c;
    c.Id = KorvaneServidor->GetLastInsertId(conexao);
    if (c.Id != 0) {
        c.Criada = true;
        return c;
    }
    auto q = KorvaneServidor->CriarADQueryGravacao(TextoCarteira(true));
    q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
    q->Open();
    return Ler(*q);
}

void InserirSituacaoNormal(std::int32_t CarteiraDigital_Id, std::int32_t Usuario_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kInserirSituacao);
    q->ParamByName("CarteiraDigital_Id").SetAsInteger(CarteiraDigital_Id);
    q->ParamByName("Usuario_Id").SetAsInteger(Usuario_Id);
    q->ParamByName("Situacao").SetAsString(kSituacaoNormal);
    q->ParamByName("Observacao").SetAsString(kObservacaoAutomatica);
    q->ExecSQL();
}

} // namespace carteira
