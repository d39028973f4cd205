// The modules of the server. Each module folder (modules/<matter>/) gives one registration
// function for its server class (see host/ServerClasses.h); add it here, with its header, and the
// service object registers it when it creates its server. A server class whose module is not in
// this list is not served.
#include "app/Programa.h"
#include "modules/agencia/uSMAgencia.h"
#include "modules/alp/uSMAlp.h"
#include "modules/atualizacao/uSMAtualizacao.h"
#include "modules/baixaestoque/uSMBaixaEstoqueOO.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/busca/uSMBusca.h"
#include "modules/carrotransito/uSMCarroTransito.h"
#include "modules/carteira/uSMCarteiraDigital.h"
#include "modules/cashback/uSMCashBack.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/manutencao/uSMManutencaoSuporte.h"
#include "modules/monitor/uSMMonitor.h"
#include "modules/movimento/uSMMovimentoFinanceiro.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "modules/nfse/uSMNFSe.h"
#include "modules/pafbpe/uSMPAFBPe.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/passagem/uSMPassagem.h"
#include "modules/pessoa/uSMPessoa.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/reports/uSMReportsGenerator.h"
#include "modules/remessa/uSMRemessaEstoque.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/usuario/uSMUsuario.h"
#include "modules/vendabilhete/uSMVendaBilhete.h"
#include "modules/vendas/uSMVendas.h"

std::vector<host::TModuleRegistration> ModulosDoServidor()
{
    return {
        &RegistrarSMAgencia,
        &RegistrarSMAlp, // DSCAlp and DSCAlpOO
        &RegistrarSMAtualizacao,
        &RegistrarSMBaixaEstoqueOO,
        &RegistrarSMBPe,
        &RegistrarSMBusca,
        &RegistrarSMCarroTransito,
        &RegistrarSMCarteiraDigital,
        &RegistrarSMCashBack,
        &RegistrarSMDesconto,
        &RegistrarSMDevolucao,
        &RegistrarSMEmbarqueVirtual,
        &RegistrarSMEncomendas,
        &RegistrarSMEvento,
        &RegistrarSMHorarios,
        &RegistrarSMImpressos,
        &RegistrarSMManutencaoSuporte,
        &RegistrarSMMonitor,
        &RegistrarSMMovimentoFinanceiro,
        &RegistrarSMPAFECF,
        &RegistrarSMNFSe,
        &RegistrarSMPAFBPe,
        &RegistrarSMPagamento,
        &RegistrarSMPassagem,
        &RegistrarSMPessoa,
        &RegistrarSMPrecificacao,
        &RegistrarSMPrincipal,
        &RegistrarSMReportsGenerator,
        &RegistrarSMRemessaEstoque, // DSCRemessaEstoque and DSRemessaEstoqueOO
        &RegistrarSMTarifa,
        &RegistrarSMUsuario,
        &RegistrarSMVendas,
        &RegistrarSMVendaBilhete,
    };
}
