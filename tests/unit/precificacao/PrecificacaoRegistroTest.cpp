// The wire contract of the two pricing modules: every published method with its parameters
// (direction, name, type) and result, against a golden list. A method added, dropped or renamed by
// mistake fails here.
#include "host/ServerClasses.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/Session.h"
#include "tests/support/ContratoDeClasse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Publicados(rpc::TDSServer& servidor, const std::string& modulo, const std::string& classe)
{
    rpc::TDSServerClass* c = servidor.FindServerClass(modulo);
    if (!c) return {"(não registrado)"};
    EXPECT_EQ(c->Name(), classe);
    return korvane::test::ContratoDaClasse(*c);
}

TEST(PrecificacaoRegistro, PublishedMethodsOfBothClassesMatchTheGoldenLists)
{
    rpc::TDSSessionManager sessoes;
    rpc::TDSServer servidor{sessoes};
    RegistrarSMPrecificacao(servidor);

    const std::vector<std::string> precificacao = {
        "BuscarRegraPrecificacao(var vConsPrecificacao: object): void",
        "BuscarTarifaDesconto(var TarifaV2: object): bool",
        "BuscarTarifaDescontoV1(var TarifaV1: object, bPrecificacaoVedidirir: bool): bool",
        "ConsPrecificacaoPoltronaTipo(iViagem_Id: int32, iSeccionamento_Id_Embarque: int32, iPoltrona: int32): string",
        "GravarMemoriaDeCalculo(iPassagem_Id: int32, iPrecificacao_Id: int32, dTarifaPraticada: currency, "
        "dTarifaPrecificada: currency, sTexto: string): bool",
        "PrecificacaoPoltronaTipo(iViagem_Id: int32, iSeccionamento_Id_Embarque: int32): variant",
        "VerificaSeExistePrecificacao(vConsPrecificacao: object): bool",
    };
    EXPECT_EQ(Publicados(servidor, "TSMPrecificacao", "DSPrecificacao"), precificacao);
    const std::vector<std::string> vedidirir = {
        "BuscarRegraPrecificacaoVedidIrir(var ConsPrecificacao: object): void",
    };
    EXPECT_EQ(Publicados(servidor, "TSMPrecificacaoVedidIrir", "DSPrecificacaoVedidirir"), vedidirir);
}

} // namespace
