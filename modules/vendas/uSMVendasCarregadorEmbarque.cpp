// TSMVendas: the boarding and baggage records of a ticket. Tables: Embarque, EmbarqueItem,
// EmbarqueItemBagagem, MyOrb.MSGPA50, MyOrb.PassagemVinculo, Seccionamento, Usuarios.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"

#include <string>

namespace {

// The boarding session of a boarding item I: its agency and the users who opened and closed it.
#define ZU_SESSAO_EMBARQUE                                                                                \
    " CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia, CONCAT(UA.IdUser, ' - ', UA.Nome) AS UsuarioAbertura,"  \
    " E.DataHoraAbertura, CONCAT(UF.IdUser, ' - ', UF.Nome) AS UsuarioFechamento, E.DataHoraFechamento"
// Expects the boarding item under the alias I. The session is required, while its agency and users
// are optional. CONCAT yields NULL as soon as one part is NULL, so a session without a closing
// user shows NULL in UsuarioFechamento instead of a lone " - ".
#define ZU_SESSAO_EMBARQUE_JOIN                                                                           \
    " JOIN Embarque E ON E.Id = I.Embarque_Id"                                                          \
    " LEFT JOIN Seccionamento S ON S.Id = E.Agencia_Id"                                                 \
    " LEFT JOIN Usuarios UA ON UA.IdUser = E.UsuarioAbertura_Id"                                        \
    " LEFT JOIN Usuarios UF ON UF.IdUser = E.UsuarioFechamento_Id"

// The search uses the identity of the baggage tag, compared without any padding. The Empresa,
// Modelo, Serie and Bilhete returned are those of the passenger's ticket, reached through the
// boarding item.
const char* const kSqlBagagem =
    "SELECT" ZU_SESSAO_EMBARQUE ", P.Empresa, P.Modelo, P.Serie, P.Bilhete"
    " FROM EmbarqueItemBagagem B JOIN EmbarqueItem I ON I.Id = B.EmbarqueItem_Id" ZU_SESSAO_EMBARQUE_JOIN
    " JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id"
    " WHERE B.Empresa = :Empresa AND B.Modelo = :Modelo AND B.Serie = :Serie AND B.Numero = :Numero"
    " ORDER BY B.Id";

const char* const kSqlEmbarques =
    "SELECT I.DataHoraEmbarque," ZU_SESSAO_EMBARQUE
    " FROM EmbarqueItem I" ZU_SESSAO_EMBARQUE_JOIN
    " WHERE I.MSGPA50_Id = :Passagem_Id ORDER BY I.Id";

// Climbs a single link, whatever its type. If several principals exist, the oldest link wins.
const char* const kSqlPrincipal =
    "SELECT Passagem_Id_Principal FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Passagem_Id"
    " ORDER BY Id LIMIT 1";

} // namespace

rtl::Variant TSMVendas::CarregarDadosBagagem(const std::string& sEmpresa_Codigo, const std::string& sModelo,
                                             const std::string& sSerie, const std::string& sNumero)
{
    return KorvaneServidor->ResultOleVariantMaster(
        kSqlBagagem, {{"Empresa", sEmpresa_Codigo}, {"Modelo", sModelo}, {"Serie", sSerie}, {"Numero", sNumero}});
}

// The same statement serves for the test and for the result, so the two cannot disagree on what
// counts as a boarding. If ticket 501 has none and is linked to principal 400, the rows returned
// are those of 400.
rtl::Variant TSMVendas::CarregarEmbarquePorPassagem(std::int32_t iPassagem_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::int32_t passagem = iPassagem_Id;
    // A linked ticket without boarding records of its own shows those of its principal ticket.
    if (!vendas::Existe(c, kSqlEmbarques, {{"Passagem_Id", passagem}})) {
        const auto principal = vendas::Consultar<std::int32_t>(c, kSqlPrincipal, {{"Passagem_Id", iPassagem_Id}},
                                                               "Passagem_Id_Principal");
        // Zero means that no principal was found. The ticket then keeps its own number and the
        // result simply has no rows.
        if (principal != 0) passagem = principal;
    }
    return KorvaneServidor->ResultOleVariantMaster(kSqlEmbarques, {{"Passagem_Id", passagem}});
}
