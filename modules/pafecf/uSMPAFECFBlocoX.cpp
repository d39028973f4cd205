// TSMPAFECF: the BlocoX queue — the pending files of a printer, one pending file, marking a file
// sent, and the day's ticket values that a file totals. Tables: ZGV.BlocoX, ECFItem,
// ECFItemReducaoZ, VendaItemECF, MyOrb.MSGPA50, Seccionamento, Localidade, UF.
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"

#include <string>

namespace {

// A receipt that is NULL counts as "not Não gerado"; the row is then pending only while Enviado = 0.
const std::string kPendentesDaImpressora =
    std::string(pafecf::kSqlSelecaoBlocoX) + " WHERE BlocoX.ECFItem_Id = :ECFItem_Id AND BlocoX.Enviado = 0 ORDER BY BlocoX.Id";
const std::string kPendente = std::string(pafecf::kSqlSelecaoBlocoX) + pafecf::kSqlCondicaoPendente;

db::TParamValues ParamsPendente(std::int32_t id)
{
    return {{"Id", id}, {"NaoGerado", std::string(pafecf::kPrefixoNaoGerado) + "%"}};
}

} // namespace

rtl::Variant TSMPAFECF::BlocoX(const std::string& pNumeroSerieECF, std::int32_t iPDV)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    return pafecf::Pacote(c, kPendentesDaImpressora, {{"ECFItem_Id", pafecf::ImpressoraId(c, pNumeroSerieECF, iPDV)}});
}

rtl::Variant TSMPAFECF::BlocoXLocal(const std::string& /*pNumeroSerieECF*/, std::int32_t /*iPDV*/,
                                    std::int32_t pBlocoX_Id)
{
    pafecf::TUsoConexaoLocal local;
    return pafecf::Pacote(local.Conexao(), kPendente, ParamsPendente(pBlocoX_Id));
}

bool TSMPAFECF::BlocoXEnviado(std::int32_t pId, const std::string& pRecibo)
{
    KorvaneServidor->ExecuteSQL(pafecf::kSqlMarcarEnviado, KorvaneServidor->ConexaoMysqlGravacao(),
                                {{"Id", pId}, {"Recibo", pRecibo}});
    return true;
}

bool TSMPAFECF::BlocoXEnviadoLocal(std::int32_t pId, const std::string& pRecibo)
{
    pafecf::TUsoConexaoLocal local;
    KorvaneServidor->ExecuteSQL(pafecf::kSqlMarcarEnviado, local.Conexao(), {{"Id", pId}, {"Recibo", pRecibo}});
    return true;
}

rtl::Variant TSMPAFECF::BlocoXItens(std::int32_t pECFItem_Id, rtl::TDateTime pDataEmissao)
{
    return pafecf::Pacote(KorvaneServidor->ConexaoMysqlGravacao(), pafecf::kSqlItensBlocoX,
                          {{"ECFItem_Id", pECFItem_Id}, {"Data", pafecf::Dia(pDataEmissao)}});
}

rtl::Variant TSMPAFECF::BlocoXItensLocal(std::int32_t pECFItem_Id, rtl::TDateTime pDataEmissao)
{
    pafecf::TUsoConexaoLocal local;
    return pafecf::Pacote(local.Conexao(), pafecf::kSqlItensBlocoX,
                          {{"ECFItem_Id", pECFItem_Id}, {"Data", pafecf::Dia(pDataEmissao)}});
}
