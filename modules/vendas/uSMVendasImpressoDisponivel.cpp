// TSMVendas: the computerised ticket forms an agent may print the next ticket on, as the stored
// procedure Proc_EstoqueInformatizadoDisponivel1 lists them.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"

#include <string>

rtl::Variant TSMVendas::VerificarImpressoDisponivel(const std::string& Seccionamento, const std::string& Funcionario,
                                                    const std::string& Terminal, const std::string& Empresa, const std::string& SubTipo)
{
    const std::int32_t terminal = BuscaTerminal_Id(Seccionamento, Terminal);
    return KorvaneServidor->ResultOleVariantMaster(
        "CALL Proc_EstoqueInformatizadoDisponivel1(:Seccionamento, :Funcionario, :Empresa, :SubTipo, :Terminal)",
        {{"Seccionamento", Seccionamento}, {"Funcionario", Funcionario}, {"Empresa", Empresa}, {"SubTipo", SubTipo},
         {"Terminal", std::to_string(terminal)}});
}
