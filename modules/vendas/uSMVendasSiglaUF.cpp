// TSMVendas: the state of an agency, as the ticket writers ask it for the ICMS base of a complement.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"

#include <string>

std::string TSMVendas::SiglaUFSeccionamento(const std::string& Seccionamento_Codigo)
{
    return vendas::Consultar<std::string>(KorvaneServidor->ConexaoMysqlLeitura(),
                                          "SELECT UF.Sigla FROM Seccionamento"
                                          " JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
                                          " JOIN UF ON UF.Id = Localidade.UF_Id"
                                          " WHERE Seccionamento.Codigo = :Codigo LIMIT 1",
                                          {{"Codigo", Seccionamento_Codigo}}, "Sigla");
}
