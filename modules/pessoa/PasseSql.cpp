/*
 * Supplies pieces of SQL text that callers assemble into queries on passes and their validity
 * periods. The column list and the joins belong together, as the columns use the aliases the joins
 * define. Both conditions name the table Vigencia, which kOrigemPasse does not join, so the
 * enclosing query has to bring it in.
 */
#include "modules/pessoa/PasseSql.h"

namespace pessoa {

// Situacao is that of the row with the highest Id, or NULL when the pass has none.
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

// These are inner joins: a pass whose beneficiary has no PessoaFisica row drops out of the result.
const char* const kOrigemPasse =
    " FROM PessoaPasse"
    " JOIN Pessoa AS Instituicao ON Instituicao.Id = PessoaPasse.Pessoa_Id_Instituicao"
    " JOIN Pessoa AS Beneficiario ON Beneficiario.Id = PessoaPasse.Pessoa_Id_Beneficiario"
    " JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = PessoaPasse.Pessoa_Id_Beneficiario";

namespace {

const std::string kNaoCancelada =
    "NOT EXISTS(SELECT 1 FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = Vigencia.Id)";

} // namespace

// Both arguments are SQL expressions, such as parameter names, pasted as they are into the text
// three times each.
std::string CondicaoSobreposicao(const std::string& inicio, const std::string& fim)
{
    // A NULL bound means open-ended; without the substitutes, BETWEEN would yield NULL.
    const std::string i0 = "COALESCE(Vigencia.DataInicial, DATE '0001-01-01')";
    const std::string f0 = "COALESCE(Vigencia.DataFinal, DATE '9999-12-31')";
    const std::string i1 = "COALESCE(DATE(" + inicio + "), DATE '0001-01-01')";
    const std::string f1 = "COALESCE(DATE(" + fim + "), DATE '9999-12-31')";
    // Both ends count: 10 to 20 overlaps 20 to 25. For 5 to 25 around 10 to 20 the first two tests
    // fail, and the third matches because 10 lies within 5 to 25.
    return "(" + kNaoCancelada + " AND (" + i1 + " BETWEEN " + i0 + " AND " + f0 + " OR " + f1 + " BETWEEN " + i0 +
           " AND " + f0 + " OR " + i0 + " BETWEEN " + i1 + " AND " + f1 + " OR " + f0 + " BETWEEN " + i1 + " AND " +
           f1 + "))";
}

std::string CondicaoVigente()
{
    // A period that starts or ends today is in force.
    return "(" + kNaoCancelada +
           " AND (Vigencia.DataInicial IS NULL OR Vigencia.DataInicial <= CURRENT_DATE)"
           " AND (Vigencia.DataFinal IS NULL OR Vigencia.DataFinal >= CURRENT_DATE))";
}

} // namespace pessoa
