// The server classes DSPrecificacao and DSPrecificacaoVedidirir and their published methods, with
// their parameter names (the wire contract with the point of sale); the folder registers both with
// its one registration function. The rule checks of the outside service, the senior-sale check, the
// percentages and the error logs are not published: the fare engines call them in process.
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"

void RegistrarSMPrecificacao(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMPrecificacao>(server)
        .Method("BuscarTarifaDescontoV1", &TSMPrecificacao::BuscarTarifaDescontoV1,
                {"TarifaV1", "bPrecificacaoVedidirir"})
        .Method("BuscarTarifaDesconto", &TSMPrecificacao::BuscarTarifaDesconto, {"TarifaV2"})
        .Method("BuscarRegraPrecificacao", &TSMPrecificacao::BuscarRegraPrecificacao, {"vConsPrecificacao"})
        .Method("ConsPrecificacaoPoltronaTipo", &TSMPrecificacao::ConsPrecificacaoPoltronaTipo,
                {"iViagem_Id", "iSeccionamento_Id_Embarque", "iPoltrona"})
        .Method("PrecificacaoPoltronaTipo", &TSMPrecificacao::PrecificacaoPoltronaTipo,
                {"iViagem_Id", "iSeccionamento_Id_Embarque"})
        .Method("VerificaSeExistePrecificacao", &TSMPrecificacao::VerificaSeExistePrecificacao, {"vConsPrecificacao"})
        .Method("GravarMemoriaDeCalculo", &TSMPrecificacao::GravarMemoriaDeCalculo,
                {"iPassagem_Id", "iPrecificacao_Id", "dTarifaPraticada", "dTarifaPrecificada", "sTexto"});

    host::CreateServerClass<TSMPrecificacaoVedidIrir>(server)
        .Method("BuscarRegraPrecificacaoVedidIrir", &TSMPrecificacaoVedidIrir::BuscarRegraPrecificacaoVedidIrir,
                {"ConsPrecificacao"});
}
