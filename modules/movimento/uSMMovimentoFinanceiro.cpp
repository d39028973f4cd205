// TSMMovimentoFinanceiro: opening, items, the open-movement look-ups, the document check and closing.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/movimento/uSMMovimentoFinanceiro.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"

#include <exception>
#include <string>

namespace {

// The opening time is not among the columns, so the table itself has to supply the
// DataHoraAbertura that kAbertoAte later compares.
const char* const kInserir =
    "INSERT INTO MovimentoFinanceiro (Seccionamento_Id, Usuario_Id, Observacao)"
    " VALUES (:Seccionamento_Id, :Usuario_Id, :Observacao)";

// The row taken for update: a close waits for the items whose writers hold it share-locked.
const char* const kTravar = "SELECT DataHoraFechamento FROM MovimentoFinanceiro WHERE Id = :Id FOR UPDATE";

// The IS NULL condition repeats the check made under the lock, so this statement by itself can
// never replace an existing closing time.
const char* const kFechar =
    "UPDATE MovimentoFinanceiro SET DataHoraFechamento = CURRENT_TIMESTAMP"
    " WHERE Id = :Id AND DataHoraFechamento IS NULL";

// DATE() drops the time of opening, so a movement opened at any hour of the given day still
// counts. If several are open, the highest Id wins.
const char* const kAbertoAte =
    "SELECT * FROM MovimentoFinanceiro"
    " WHERE Usuario_Id = :Usuario_Id AND Seccionamento_Id = :Seccionamento_Id AND DataHoraFechamento IS NULL"
    "   AND DATE(DataHoraAbertura) <= :DataAbertura"
    " ORDER BY Id DESC LIMIT 1";

// Gives one row per matching item, so a movement holding the document in two items appears twice.
// Closed movements are included, since the closing time is not tested.
const char* const kDocumento =
    "SELECT MF.* FROM MovimentoFinanceiroItem MFI"
    " JOIN MovimentoFinanceiro MF ON MF.Id = MFI.MovimentoFinanceiro_Id"
    " WHERE MFI.DocumentoFinanceiro_Id = :DocumentoFinanceiro_Id"
    "   AND MFI.DocumentoFinanceiro_Documento_Id = :DocumentoFinanceiro_Documento_Id";

} // namespace

TSMMovimentoFinanceiro::TSMMovimentoFinanceiro() = default;

TSMMovimentoFinanceiro::~TSMMovimentoFinanceiro() = default;

// Answers true once the insert has run and does not hand back the new Id; a failure leaves as an
// exception. MovimentoFinanceiroEmAberto is the look-up for the open movement of an agency and
// user.
bool TSMMovimentoFinanceiro::InserirMovimentoFinanceiro(std::shared_ptr<TMovimentoFinanceiroAbertura>& MovimentoFinanceiro)
{
    const TMovimentoFinanceiroAbertura& m = ParametroInformado(MovimentoFinanceiro, "MovimentoFinanceiro");
    auto q = KorvaneServidor->CriarADQueryGravacao(kInserir);
    q->ParamByName("Seccionamento_Id").SetAsInteger(m.Seccionamento_Id);
    q->ParamByName("Usuario_Id").SetAsInteger(m.Usuario_Id);
    db::TParam& observacao = q->ParamByName("Observacao");
    // The type is set explicitly because a NULL carries no value from which it could be derived.
    observacao.DataType = data::ftString;
    // An empty note is stored as NULL, not as an empty text.
    if (m.Observacao.empty())
        observacao.Clear();
    else
        observacao.SetAsString(m.Observacao);
    q->ExecSQL();
    return true;
}

// Passes everything on to the service object and returns its answer; this method adds no check and
// opens no transaction of its own.
bool TSMMovimentoFinanceiro::GravarMovimentoFinanceiroItem(std::int32_t iMovimentoFinanceiro_Id,
                                                           std::int32_t iDocumentoFinanceiro_Id,
                                                           std::int32_t iDocumentoFinanceiro_Documento_Id,
                                                           rtl::Currency vValorEntrada, rtl::Currency vValorSaida)
{
    return KorvaneServidor->GravarMovimentoFinanceiro(iMovimentoFinanceiro_Id, iDocumentoFinanceiro_Id,
                                                      iDocumentoFinanceiro_Documento_Id, vValorEntrada, vValorSaida);
}

// Locks the row, refuses a movement that is already closed, writes the closing time and commits.
// An Id with no row is not an error: nothing is updated and the answer is still true.
bool TSMMovimentoFinanceiro::FecharMovimentoFinanceiro(std::int32_t iMovimentoFinanceiro_Id)
{
    try {
        // Has to be opened before the locking SELECT: the row lock lasts until the transaction
        // ends, so the check and the update see the same state. Two closes of one movement at once
        // therefore run one after the other, and the second finds the closing time already set.
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        auto t = KorvaneServidor->CriarADQueryGravacao(kTravar);
        t->ParamByName("Id").SetAsInteger(iMovimentoFinanceiro_Id);
        t->Open();
        // A closed movement keeps its closing time, so that a counted cash keeps balancing.
        if (!t->IsEmpty() && !t->Fields(0).IsNull())
            GerarErro("o movimento financeiro " + std::to_string(iMovimentoFinanceiro_Id) + " já está fechado.");
        // Reached with a row only while its closing time is NULL; an empty result skips the
        // update.
        if (!t->IsEmpty()) {
            auto q = KorvaneServidor->CriarADQueryGravacao(kFechar);
            q->ParamByName("Id").SetAsInteger(iMovimentoFinanceiro_Id);
            q->ExecSQL();
        }
        // Comes after the update and is not reached when an error is raised above.
        nivel.Confirmar();
    } catch (const std::exception& e) {
        // The try block also encloses the already-closed check, so an exception raised there
        // passes through here and gains this prefix.
        GerarErro(std::string("Erro ao fechar movimento financeiro: ") + e.what());
    }
    return true;
}

std::int32_t TSMMovimentoFinanceiro::MovimentoFinanceiroEmAberto(std::int32_t iSeccionamento_Id, std::int32_t iUsuario_Id)
{
    return KorvaneServidor->MovimentoFinanceiroEmAberto_Id(iSeccionamento_Id, iUsuario_Id);
}

// Finds the user's newest open movement at the agency that was opened on or before the day of
// dData. With dData on 10 March at 08:00, one opened on 10 March at 18:00 is found and one opened
// on 11 March is not. The packet holds at most one row.
rtl::Variant TSMMovimentoFinanceiro::VerificarMovimentoFinanceiroAberto(std::int32_t iUsuario_Id,
                                                                        std::int32_t iSeccionamento_Id,
                                                                        rtl::TDateTime dData)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kAbertoAte);
    q->ParamByName("Usuario_Id").SetAsInteger(iUsuario_Id);
    q->ParamByName("Seccionamento_Id").SetAsInteger(iSeccionamento_Id);
    // The time is cut off here to match the DATE() in the query, so both sides compare whole days.
    q->ParamByName("DataAbertura").SetAsDate(rtl::DateOf(dData));
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

// Makes no judgement itself: it returns the movements that already hold the document, and the
// caller decides what a row means. Both ids must match, because the document is identified by the
// pair.
rtl::Variant TSMMovimentoFinanceiro::ValidarItemMovimentoFinanceiro(std::int32_t iDocumentoFinanceiro_Id,
                                                                    std::int32_t iDocumentoFinanceiro_Documento_Id)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kDocumento);
    q->ParamByName("DocumentoFinanceiro_Id").SetAsInteger(iDocumentoFinanceiro_Id);
    q->ParamByName("DocumentoFinanceiro_Documento_Id").SetAsInteger(iDocumentoFinanceiro_Documento_Id);
    q->Open();
    return KorvaneServidor->ResultOleVariantQuery(*q);
}
