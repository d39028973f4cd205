// TSMRemessaEstoque: an agent's pick list of forms for a remittance and the collector remittance note,
// the same statements as TSMRemessaEstoqueOO's (RemessaSeparacao.h), on the read connection.
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaSeparacao.h"
#include "modules/remessa/uSMRemessaEstoque.h"

using namespace remessa;

rtl::Variant TSMRemessaEstoque::CarregarItensAutomaticoAgenteAgencia(std::int32_t pTodos, const std::string& pAgencia_Codigo,
                                                                     const std::string& pAgenteOrigem_Codigo,
                                                                     rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    Separacao s;
    s.PorAgente = true;
    s.SemFiltroProduto = true;
    db::TParamValues p{{"Seccionamento_Codigo", pAgencia_Codigo}, {"Funcionario_Codigo", pAgenteOrigem_Codigo}};
    if (pTodos == 1 || pTodos == 2) {
        s.Todos = pTodos == 2;
    } else {
        s.Lista = Separacao::Lista::Periodo;
        for (auto& v : PeriodoSeparacao(pDataInicial, pDataFinal)) p.push_back(v);
    }
    return KorvaneServidor->ResultOleVariant(SqlSeparacao(s), p);
}

rtl::Variant TSMRemessaEstoque::ImprimirRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id)
{
    return KorvaneServidor->ResultOleVariant(SqlNotaCobrador(), {{"Id", RemessaEstoqueCob_Id}});
}
