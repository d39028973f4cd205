// The wire contract of TSMDesconto: every published method with its parameters (direction, name, type)
// and result, against a golden list. A method added, dropped or renamed by mistake fails here.
#include "host/ServerClasses.h"
#include "modules/desconto/uSMDesconto.h"
#include "platform/rpc/Server.h"
#include "platform/rpc/Session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Renders a method as one line of text, such as "AS_GetProviderNames(): variant", so that a
// difference in name, parameter order, direction or type shows up as a plain text difference.
std::string Assinatura(const rpc::TDSMethod& m)
{
    std::string s = m.Name() + "(";
    for (std::size_t i = 0; i < m.Params().size(); ++i) {
        const auto& p = m.Params()[i];
        if (i) s += ", ";
        // Input parameters get no prefix, so "out" and "var" mark exactly those that carry a value
        // back to the caller.
        if (p.Direction == rpc::TDSParamDirection::Out) s += "out ";
        if (p.Direction == rpc::TDSParamDirection::InOut) s += "var ";
        s += p.Name + ": " + rpc::ParamKindName(p.Type.Kind);
    }
    // A method without a result prints "void", so gaining or losing a result changes the line as
    // well.
    return s + "): " + rpc::ParamKindName(m.ResultType().Kind);
}

TEST(DescontoRegistro, PublishedMethodsMatchTheGoldenList)
{
    // Declared ahead of the server, which is built on it, so that it is destroyed after the
    // server.
    rpc::TDSSessionManager sessoes;
    rpc::TDSServer servidor{sessoes};
    RegistrarSMDesconto(servidor);
    // The lookup uses the module's class name, while the entry found calls itself DSCDesconto;
    // both names are pinned here.
    rpc::TDSServerClass* classe = servidor.FindServerClass("TSMDesconto");
    // Fatal on purpose, since the pointer is dereferenced right after.
    ASSERT_NE(classe, nullptr);
    EXPECT_EQ(classe->Name(), "DSCDesconto");

    std::vector<std::string> publicados;
    for (const rpc::TDSMethod* m : classe->Methods()) publicados.push_back(Assinatura(*m));
    // Sorting makes the order of registration irrelevant. The order of parameters still counts,
    // being part of each line.
    std::sort(publicados.begin(), publicados.end());
    // A change to the published interface must be repeated here by hand, down to parameter names
    // and letter case. The numbered variants stand side by side, each with its own parameters:
    // VerificarCupomDescontoV3 ends with one more output than V2, and V4 adds iPessoa_Id as its
    // third parameter. Replacing a variant in place would therefore fail the test, while a new one
    // needs a line of its own.
    std::vector<std::string> esperados = {
        // The provider calls every server module publishes.
        "AS_ApplyUpdates(ProviderName: string, Delta: variant, MaxErrors: int32, out ErrorCount: int32, var OwnerData: variant): variant",
        "AS_DataRequest(ProviderName: string, Data: variant): variant",
        "AS_Execute(ProviderName: string, CommandText: string, var Params: variant, var OwnerData: variant): void",
        "AS_GetParams(ProviderName: string, var OwnerData: variant): variant",
        "AS_GetProviderNames(): variant",
        "AS_GetRecords(ProviderName: string, Count: int32, out RecsOut: int32, Options: int32, CommandText: string, var Params: variant, var OwnerData: variant): variant",
        "AS_RowRequest(ProviderName: string, Row: variant, RequestType: int32, var OwnerData: variant): variant",
        "Buscar(var DescBusca: object): bool",
        "BuscarDescontoTarifa(var DescBusca: object): bool",
        "BuscarDescontoTarifa_v2(var DescBusca: object): bool",
        "BuscarRegra(Tipo: string, var Desconto: object, var DescBusca: object): void",
        "BuscarRegraPrecificacao(var Desconto: object, var DescBusca: object): void",
        "CalcularDesconto(var Desconto: object): void",
        "CalcularDesconto_v2(var Desconto: object): void",
        "LinhaDescontoRecurso(pLinha: string, pOrigem: string, pDestino: string, pEmbarque: string, pDesembarque: string, eLiquida: bool): bool",
        "ListaDescontoPorPoltrona(var pDesconto: object): variant",
        "TarifaPrecificacao(var DescBusca: object): currency",
        "VerificarCarregarDesconto(Empresa: string, Modelo: string, Serie: string, Bilhete: string): variant",
        // Authorised discounts and coupons.
        "BuscarAutorizado(var DescBusca: object): void",
        "BuscarCupomDiaDaMulher(): variant",
        "BuscarCupomPorGenero(sGenero: string, pDataViagem: datetime, pSeccionamento_Id: int32): variant",
        "BuscarCupomPorGeneroV2(sGenero: string, pDataViagem: datetime, pSeccionamento_Id: int32, eAplicarSobreDesconto: bool): variant",
        "CarregarDescontoAutorizado(pEmpresa: string, pModelo: string, pSerie: string, pNumero: int32): double",
        "CupomDescontoPassagem(sEmpresa: string, sModelo: string, sSerie: string, sBilhete: string): variant",
        "DescontoAutorizado(Empresa: string, Modelo: string, Serie: string, Bilhete: string, Agencia_Codigo: string, Linha_Codigo: string, Origem: string, Destino: string, Embarque: string, Desembarque: string, DataSaida: datetime, HoraSaida: datetime): double",
        "VerificarCupomDesconto(pCupom: string, out pDescontoMaximoPermitido: double, eVendaEmAberto: bool, out eDescontoTotal: bool, out iPassageiro_Id: int32, out iTipoDesconto: int32, out eValidarPassageiro: bool): double",
        "VerificarCupomDescontoV2(pCupom: string, pSeccionamento_Codigo: string, out pDescontoMaximoPermitido: double, eVendaEmAberto: bool, out eDescontoTotal: bool, out iPassageiro_Id: int32, out iTipoDesconto: int32, out eValidarPassageiro: bool): double",
        "VerificarCupomDescontoV3(pCupom: string, pSeccionamento_Codigo: string, out pDescontoMaximoPermitido: double, eVendaEmAberto: bool, out eDescontoTotal: bool, out iPassageiro_Id: int32, out iTipoDesconto: int32, out eValidarPassageiro: bool, out eAplicarSobreDesconto: bool): double",
        "VerificarCupomDescontoV4(pCupom: string, pSeccionamento_Codigo: string, iPessoa_Id: int32, out pDescontoMaximoPermitido: double, eVendaEmAberto: bool, out eDescontoTotal: bool, out iPassageiro_Id: int32, out iTipoDesconto: int32, out eValidarPassageiro: bool, out eAplicarSobreDesconto: bool): double",
    };
    // The list is written in groups for reading, so it needs the same sort as the published one
    // before the two can be compared.
    std::sort(esperados.begin(), esperados.end());
    // Compares both lists whole, so a method published twice fails just like a missing or an extra
    // one.
    EXPECT_EQ(publicados, esperados);
}

} // namespace
