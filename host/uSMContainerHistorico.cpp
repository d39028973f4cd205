// TKorvaneServidor: the ticket history notes and the items of an agency's cash movement.
#include "common/ZuDialogs.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace {

constexpr const char* kSqlMovimentoFinanceiroItem =
    "INSERT INTO MovimentoFinanceiroItem(MovimentoFinanceiro_Id, DocumentoFinanceiro_Id,"
    "  DocumentoFinanceiro_Documento_Id, ValorEntrada, ValorSaida)"
    " VALUES (:MovimentoFinanceiro_Id, :DocumentoFinanceiro_Id, :DocumentoFinanceiro_Documento_Id,"
    "  :ValorEntrada, :ValorSaida)";

// A currency amount, NULL when zero.
void Valor(db::TParam& p, rtl::Currency v)
{
    p.DataType = data::ftCurrency;
    if (v == rtl::Currency())
        p.Clear();
    else
        p.SetAsCurrency(v);
}

} // namespace

void TKorvaneServidor::GravarHistoricoPassagem(std::int32_t Passagem_Id, const std::string& Texto,
                                               db::Connection* pConexao)
{
    if (Passagem_Id == 0) return;
    host::AcrescentarHistoricoPassagem(*pConexao, Passagem_Id, Texto);
}

bool TKorvaneServidor::GravarMovimentoFinanceiro(std::int32_t iMovimentoFinanceiro_Id,
                                                 std::int32_t iDocumentoFinanceiro_Id,
                                                 std::int32_t iDocumentoFinanceiro_Documento_Id,
                                                 rtl::Currency vValorEntrada, rtl::Currency vValorSaida)
{
    auto q = CriarADQueryGravacao();
    q->SetSQL(kSqlMovimentoFinanceiroItem);
    q->ParamByName("MovimentoFinanceiro_Id").SetAsInteger(iMovimentoFinanceiro_Id);
    q->ParamByName("DocumentoFinanceiro_Id").SetAsInteger(iDocumentoFinanceiro_Id);
    q->ParamByName("DocumentoFinanceiro_Documento_Id").SetAsInteger(iDocumentoFinanceiro_Documento_Id);
    Valor(q->ParamByName("ValorEntrada"), vValorEntrada);
    Valor(q->ParamByName("ValorSaida"), vValorSaida);
    try {
        q->ExecSQL();
    } catch (const rtl::EDatabaseError& e) {
        GerarErro(std::string("Não foi possível gravar na tabela MovimentoFinanceiroItem: ") + e.what());
    }
    return true;
}
