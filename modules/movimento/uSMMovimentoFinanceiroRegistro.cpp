// The server class DSMovimentoFinanceiro and the published methods of TSMMovimentoFinanceiro, with
// their parameter names (the wire contract with the point of sale).
#include "common/uTipo.h"
#include "host/ServerClasses.h"
#include "modules/movimento/uSMMovimentoFinanceiro.h"

// Publishes the eight methods of TSMMovimentoFinanceiro on the server it is given, each under a
// text name with a list of parameter names. The names are literals, so renaming a C++ method or
// parameter leaves the wire name unchanged, while editing a literal here breaks the callers that
// use it. Each list has to follow the order of the C++ parameters: MovimentoFinanceiroEmAberto
// lists the agency before the operator, VerificarMovimentoFinanceiroAberto the other way round,
// and since both are integers the compiler would not notice a swap.
void RegistrarSMMovimentoFinanceiro(rpc::TDSServer& server)
{
    host::CreateServerClass<TSMMovimentoFinanceiro>(server)
        .Method("InserirMovimentoFinanceiro", &TSMMovimentoFinanceiro::InserirMovimentoFinanceiro,
                {"MovimentoFinanceiro"})
        .Method("GravarMovimentoFinanceiroItem", &TSMMovimentoFinanceiro::GravarMovimentoFinanceiroItem,
                {"iMovimentoFinanceiro_Id", "iDocumentoFinanceiro_Id", "iDocumentoFinanceiro_Documento_Id",
                 "vValorEntrada", "vValorSaida"})
        .Method("FecharMovimentoFinanceiro", &TSMMovimentoFinanceiro::FecharMovimentoFinanceiro,
                {"iMovimentoFinanceiro_Id"})
        .Method("MovimentoFinanceiroEmAberto", &TSMMovimentoFinanceiro::MovimentoFinanceiroEmAberto,
                {"iSeccionamento_Id", "iUsuario_Id"})
        .Method("VerificarMovimentoFinanceiroAberto", &TSMMovimentoFinanceiro::VerificarMovimentoFinanceiroAberto,
                {"iUsuario_Id", "iSeccionamento_Id", "dData"})
        .Method("ValidarItemMovimentoFinanceiro", &TSMMovimentoFinanceiro::ValidarItemMovimentoFinanceiro,
                {"iDocumentoFinanceiro_Id", "iDocumentoFinanceiro_Documento_Id"})
        .Method("ListarItensMovimentoFinanceiro", &TSMMovimentoFinanceiro::ListarItensMovimentoFinanceiro,
                {"iMovimentoFinanceiro_Id", "iDocumentoFinanceiro_Id"})
        .Method("ListarMovimentoFinanceiro", &TSMMovimentoFinanceiro::ListarMovimentoFinanceiro,
                {"iSeccionamento_Id", "iUsuario_Id"});
}
