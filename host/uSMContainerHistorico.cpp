// TKorvaneServidor: the ticket history notes and the items of an agency's cash movement.
#include "common/ZuDialogs.h"
#include "host/uHistoricoPassagem.h"
#include "host/uSMContainer.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace {

constexpr const char* kSqlMovimentoFinanceiroItem =
    "INSERT INTO MovimentoFinanceiroItem(MovimentoFinanceiro_Id, DocumentoFinanceiro_Id,"
    "  DocumentoFinanceiro_Documento_Id, ValorEntrada, ValorSaida)"
    " VALUES (:MovimentoFinanceiro_Id, :DocumentoFinanceiro_Id, :DocumentoFinanceiro_Documento_Id,"
    "  :ValorEntrada, :ValorSaida)";

// The movement's row, share-locked to the end of the caller's transaction (or of the writer's own): a
// close waits for the items in flight, and an item written after a close sees it closed.
constexpr const char* kSqlMovimentoTravado =
    "SELECT DataHoraFechamento FROM MovimentoFinanceiro WHERE Id = :Id LOCK IN SHARE MODE";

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
    const std::string prefixo = "Não foi possível gravar na tabela MovimentoFinanceiroItem: ";
    std::string recusa;
    try {
        // A transaction of its own when the caller has none, a savepoint inside the caller's.
        db::NivelTransacao nivel(ConexaoMysqlGravacao());
        auto m = CriarADQueryGravacao(kSqlMovimentoTravado);
        m->ParamByName("Id").SetAsInteger(iMovimentoFinanceiro_Id);
        m->Open();
        if (m->IsEmpty())
            recusa = "o movimento financeiro " + std::to_string(iMovimentoFinanceiro_Id) + " não existe.";
        else if (!m->Fields(0).IsNull())
            recusa = "o movimento financeiro " + std::to_string(iMovimentoFinanceiro_Id) + " já está fechado.";
        else {
            auto q = CriarADQueryGravacao(kSqlMovimentoFinanceiroItem);
            q->ParamByName("MovimentoFinanceiro_Id").SetAsInteger(iMovimentoFinanceiro_Id);
            q->ParamByName("DocumentoFinanceiro_Id").SetAsInteger(iDocumentoFinanceiro_Id);
            db::TParam& documento = q->ParamByName("DocumentoFinanceiro_Documento_Id");
            documento.DataType = data::ftInteger;
            if (iDocumentoFinanceiro_Documento_Id == 0)
                documento.Clear();
            else
                documento.SetAsInteger(iDocumentoFinanceiro_Documento_Id);
            Valor(q->ParamByName("ValorEntrada"), vValorEntrada);
            Valor(q->ParamByName("ValorSaida"), vValorSaida);
            q->ExecSQL();
            nivel.Confirmar();
        }
    } catch (const rtl::EDatabaseError& e) {
        GerarErro(prefixo + e.what());
    }
    if (!recusa.empty()) GerarErro(prefixo + recusa);
    return true;
}
