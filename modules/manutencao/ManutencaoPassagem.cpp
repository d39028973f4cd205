// The ticket identity of the support corrections.
#include "modules/manutencao/ManutencaoPassagem.h"

#include "host/uSMContainer.h"
#include "platform/db/Query.h"

namespace manutencao {

namespace {

// Resolves a ticket's four identity values to its row id, through one shared condition in a plain
// and a locking form.
const char* const kSqlPassagemId = "SELECT P.Id FROM MyOrb.MSGPA50 P WHERE " KORVANE_IDENTIDADE_P;
const char* const kSqlPassagemIdTravada = "SELECT P.Id FROM MyOrb.MSGPA50 P WHERE " KORVANE_IDENTIDADE_P " FOR UPDATE";

} // namespace

db::TParamValues Identidade(const std::string& pEmpresa, const std::string& pModelo, const std::string& pSerie,
                            const std::string& pBilhete)
{
    // Values go in unpadded because the condition pads them: Bilhete "123" is compared as
    // "0000000123".
    return {{"Empresa", pEmpresa}, {"Modelo", pModelo}, {"Serie", pSerie}, {"Bilhete", pBilhete}};
}

std::int32_t PassagemId(db::Connection* conexao, const std::string& pEmpresa, const std::string& pModelo,
                        const std::string& pSerie, const std::string& pBilhete, bool paraAlterar)
{
    // The FOR UPDATE lock lasts until the transaction on conexao ends, so a caller about to change
    // the row passes the connection its transaction is open on.
    auto q = KorvaneServidor->GetDataSet(paraAlterar ? kSqlPassagemIdTravada : kSqlPassagemId, conexao,
                                         Identidade(pEmpresa, pModelo, pSerie, pBilhete));
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

} // namespace manutencao
