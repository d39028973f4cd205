// The wallet look-ups and writes shared by the wallet and the sale modules.
#include "modules/carteira/CarteiraDigitalConsulta.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

#include <memory>

namespace carteira {

namespace {

const char* const kCarteira =
    "SELECT CD.Id,"
    " (SELECT S.Situacao FROM CarteiraDigitalSituacao S WHERE S.CarteiraDigital_Id = CD.Id"
    "   ORDER BY S.Id DESC LIMIT 1) AS Situacao"
    " FROM CarteiraDigital CD WHERE CD.Pessoa_Id = :Pessoa_Id ORDER BY CD.Id LIMIT 1";

const char* const kInserirCarteira = "INSERT INTO CarteiraDigital (Pessoa_Id) VALUES (:Pessoa_Id)";

const char* const kInserirSituacao =
    "INSERT INTO CarteiraDigitalSituacao (CarteiraDigital_Id, Usuario_Id, Situacao, Observacao)"
    " VALUES (:CarteiraDigital_Id, :Usuario_Id, :Situacao, :Observacao)";

} // namespace

CarteiraDaPessoa BuscarCarteira(std::int32_t Pessoa_Id, bool gravacao)
{
    std::unique_ptr<db::Query> q =
        gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kCarteira);
    q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
    q->Open();
    CarteiraDaPessoa c;
    if (q->IsEmpty()) return c;
    c.Id = q->FieldByName("Id").AsInteger();
    c.Situacao = q->FieldByName("Situacao").AsString();
    return c;
}

std::int32_t InserirCarteira(std::int32_t Pessoa_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kInserirCarteira);
    q->ParamByName("Pessoa_Id").SetAsInteger(Pessoa_Id);
    q->ExecSQL();
    return KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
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
