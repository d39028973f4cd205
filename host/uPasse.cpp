/*
 * Supplies SQL fragments for reading passes and testing their validity periods, and runs one check
 * of its own against the database. The column list and the table list are two halves of one SELECT
 * and share the aliases Instituicao and Beneficiario. The two period conditions are built as text
 * around a common test for cancellation, and the caller's statement must have Vigencia in scope.
 * The stop check goes through the global KorvaneServidor, which must exist by then, and reports
 * refusal only by raising.
 */
#include "host/uPasse.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

namespace host {

// Situacao comes from the situation row with the highest Id and is NULL for a pass that has none.
// The text has neither SELECT nor a trailing comma, so a caller can put its own columns around it.
const char* const kColunasPasse =
    "PessoaPasse.Id AS PessoaPasse_Id, PessoaPasse.DataEmissao, PessoaPasse.Numero, PessoaPasse.Tipo,"
    " PessoaPasse.Pessoa_Id_Instituicao AS Instituicao_Id,"
    " Instituicao.Nome AS Instituicao_Nome, Instituicao.NomeUsual AS Instituicao_NomeUsual,"
    " PessoaPasse.Pessoa_Id_Beneficiario AS Beneficiario_Id, PessoaFisica.CPF AS Beneficiario_CPF,"
    " Beneficiario.Nome AS Beneficiario_Nome, Beneficiario.NomeUsual AS Beneficiario_NomeUsual,"
    " PessoaPasse.Obs AS Observacao, PessoaPasse.Confirmado, PessoaPasse.NecessidadeDeAuxilioNoEmbarque,"
    " PessoaPasse.TipoDeAuxilioNoEmbarque, PessoaPasse.ObrigatorioAcompanhante, PessoaPasse.PasseLivreDigital,"
    " (SELECT PessoaPasseSituacao.Situacao FROM PessoaPasseSituacao"
    "   WHERE PessoaPasseSituacao.PessoaPasse_Id = PessoaPasse.Id"
    "   ORDER BY PessoaPasseSituacao.Id DESC LIMIT 1) AS Situacao";

// The leading blank lets this follow the column list directly.
const char* const kOrigemPasse =
    " FROM PessoaPasse"
    " JOIN Pessoa AS Instituicao ON Instituicao.Id = PessoaPasse.Pessoa_Id_Instituicao"
    " JOIN Pessoa AS Beneficiario ON Beneficiario.Id = PessoaPasse.Pessoa_Id_Beneficiario"
    " JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = PessoaPasse.Pessoa_Id_Beneficiario";

namespace {

// Correlated with the caller's Vigencia row: a single VigenciaCancel row is enough to rule the
// period out.
const std::string kNaoCancelada =
    "NOT EXISTS(SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)";

} // namespace

std::string CondicaoSobreposicao(const std::string& inicio, const std::string& fim)
{
    // Open ends become extreme dates because BETWEEN with a NULL bound would not yield true.
    const std::string i0 = "COALESCE(Vigencia.DataInicial, DATE '0001-01-01')";
    const std::string f0 = "COALESCE(Vigencia.DataFinal, DATE '9999-12-31')";
    // DATE drops a time of day, so a new period starting at 15:00 on the stored last day still
    // overlaps.
    const std::string i1 = "COALESCE(DATE(" + inicio + "), DATE '0001-01-01')";
    const std::string f1 = "COALESCE(DATE(" + fim + "), DATE '9999-12-31')";
    // All four tests are needed: for a stored 10 to 20 March and a new 1 to 31 March, neither new
    // bound lies inside the stored period, and only the last two tests catch it. Each argument
    // appears three times in the text.
    return "(" + kNaoCancelada + " AND (" + i1 + " BETWEEN " + i0 + " AND " + f0 + " OR " + f1 + " BETWEEN " + i0 +
           " AND " + f0 + " OR " + i0 + " BETWEEN " + i1 + " AND " + f1 + " OR " + f0 + " BETWEEN " + i1 + " AND " +
           f1 + "))";
}

std::string CondicaoVigente()
{
    return "(" + kNaoCancelada +
           " AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= CURRENT_DATE)"
           " AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= CURRENT_DATE))";
}

void VerificarTrechosPasse(std::int32_t PessoaPasse_Id, const std::string& Codigo, const std::string& Tipo)
{
    // The state's abbreviation feeds both state tests in the statement below.
    const std::string uf = KorvaneServidor->UF_Seccionamento(Codigo);
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL("SELECT PessoaPasse.PasseLivreDigital,"
              " EXISTS(SELECT 1 FROM PessoaPasseUF JOIN UF ON UF.Id = PessoaPasseUF.UF_Id"
              "   WHERE PessoaPasseUF.PessoaPasse_Id = PessoaPasse.Id AND UF.Sigla = :UF) AS ContemUF,"
              " EXISTS(SELECT 1 FROM PessoaPasseSeccionamento"
              "   JOIN Seccionamento ON Seccionamento.Id = PessoaPasseSeccionamento.Seccionamento_Id"
              "   WHERE PessoaPasseSeccionamento.PessoaPasse_Id = PessoaPasse.Id"
              "   AND Seccionamento.Codigo = :Codigo) AS ContemSeccionamento,"
              " EXISTS(SELECT 1 FROM PessoaPasseSeccionamento"
              "   JOIN Seccionamento ON Seccionamento.Id = PessoaPasseSeccionamento.Seccionamento_Id"
              "   JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
              "   JOIN UF ON UF.Id = Localidade.UF_Id"
              "   WHERE PessoaPasseSeccionamento.PessoaPasse_Id = PessoaPasse.Id AND UF.Sigla = :UF) AS ContemSeccionamentoUF"
              " FROM PessoaPasse WHERE PessoaPasse.Id = :PessoaPasse_Id");
    db::AssignParams(q->Params(), {{"UF", uf}, {"Codigo", Codigo}, {"PessoaPasse_Id", PessoaPasse_Id}});
    q->Open();
    if (!q->IsEmpty()) {
        // A digital pass ends the check before any list is looked at.
        if (q->FieldByName("PasseLivreDigital").AsBoolean()) return;
        // Once the pass lists a stop of the state, only its listed stops of that state are allowed.
        const bool permitido = q->FieldByName("ContemSeccionamentoUF").AsInteger() != 0
                                   ? q->FieldByName("ContemSeccionamento").AsInteger() != 0
                                   : q->FieldByName("ContemUF").AsInteger() != 0;
        // Example: a pass listing state SP and one stop there accepts that stop but refuses
        // another in SP, although ContemUF is true. An unknown pass skips this block and is
        // refused below.
        if (permitido) return;
    }
    // The two texts differ only in Portuguese gender: "Origem" is feminine, and any other Tipo
    // gets the masculine form.
    if (rtl::SameText(Tipo, "Origem")) GerarErroFmt("A %s \"%s\" não é permitida para este passe.", {Tipo, Codigo});
    GerarErroFmt("O %s \"%s\" não é permitido para este passe.", {Tipo, Codigo});
}

} // namespace host
