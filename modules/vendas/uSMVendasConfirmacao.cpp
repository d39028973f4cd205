// TSMVendas: the seat confirmation of the point of sale and the pass-count rule that every
// confirmation shares. The steps are the engine's (ConfirmacaoMarcacao.h).
#include "common/ZuDialogs.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/vendas/ConfirmacaoLeituras.h"
#include "modules/vendas/ConfirmacaoMarcacao.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json.hpp>

namespace {

// Tickets with a seat of a pass of kind "Normal" on a departure day.
const char* const kSqlPassagensDoPasse =
    "SELECT COUNT(*) AS Qtd FROM PessoaPassePassagem"
    " JOIN PessoaPasse ON PessoaPassePassagem.PessoaPasse_Id = PessoaPasse.Id"
    " JOIN MyOrb.MSGPA50 ON MSGPA50.Id = PessoaPassePassagem.MSGPA50_Id"
    " WHERE PessoaPassePassagem.PessoaPasse_Id = :PessoaPasse_Id AND MSGPA50.Saida = :DataSaida"
    " AND MSGPA50.SitBilh IN ('N', 'E') AND MSGPA50.Viagem IS NOT NULL AND MSGPA50.Poltrona > 0"
    " AND PessoaPasse.Tipo = 'Normal'";

} // namespace

bool TSMVendas::ConfirmarMarcacaoPoltronaPDV(boost::json::value& FJSONHorarioConfirmar, rtl::Variant& FcdsPassagem,
                                             rpc::Out<std::string>& fMsg)
{
    return confirmacao::Executar(confirmacao::GeracaoPDV, fMsg, [&] {
        auto pedido = confirmacao::PedidoDoJSON<THorarioConfirmarFastPrecificacao>(FJSONHorarioConfirmar);
        confirmacao::TPedidoConfirmacao normal = confirmacao::Normalizar(*pedido);
        confirmacao::AnteciparLeituras(normal);
        confirmacao::TConfirmacaoMarcacao motor(*this, confirmacao::GeracaoPDV, normal);
        FcdsPassagem = motor.ConfirmarUmaPoltrona(FcdsPassagem);
    });
}

void TSMVendas::VerificarQuantidadePasseLivre(std::int32_t PessoaPasse_Id, rtl::TDateTime Saida)
{
    db::Query q;
    q.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
    q.SetSQL(kSqlPassagensDoPasse);
    db::AssignParams(q.Params(), {{"PessoaPasse_Id", PessoaPasse_Id}, {"DataSaida", rtl::DateOf(Saida)}});
    q.Open();
    const std::int32_t qtd = q.FieldByName("Qtd").AsInteger();
    // The text says "duas vezes" whatever the setting holds.
    if (qtd >= TParametro(KorvaneServidor->ConexaoMysqlGravacao()).AsInteger("QtdMaxPasseLivreNormal"))
        GerarErro("O passe já esta marcado duas vezes para este dia.");
}
