// TSMAgencia: the agent settlement lists of documents other than card payments: occurrence
// movements.
#include "modules/agencia/AcertoAgente.h"
#include "modules/agencia/uSMAgencia.h"

namespace {

AcertoAgente::Filtro Filtro(const std::string& agencia, const std::string& agente, const std::string& empresa,
                            rtl::TDateTime inicio, rtl::TDateTime fim)
{
    return {agencia, agente, empresa, inicio, fim};
}

// Confirmed movements of the kind group in the period; the agency filter is optional here. The value
// is shown without its sign.
const AcertoAgente::Lista kOcorrencia{
    "SELECT TRIM(PE.Codigo) AS Empresa, OM.DataMovimento AS Data, ABS(OM.Valor) AS Valor, OT.Descricao AS Descricao,"
    " CONCAT(TRIM(PF.CodigoSAT), ' - ', P.Nome) AS Agente"
    " FROM OcorrenciaMovimento OM"
    " JOIN OcorrenciaTipo OT ON OT.Id = OM.OcorrenciaTipo_Id"
    " LEFT JOIN Seccionamento S ON S.Id = OM.Seccionamento_Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Pessoa_Id = OM.Empresa_Id"
    " LEFT JOIN PessoaFuncionario PF ON PF.Pessoa_Id = OM.Pessoa_Id"
    " LEFT JOIN Pessoa P ON P.Id = OM.Pessoa_Id"
    " WHERE OM.Confirmado = 1 AND OM.DataMovimento BETWEEN :DataInicio AND :DataFim AND OT.Tipo = :Tipo"
    "{agencia:S.Codigo}{empresa:PE.Codigo}{agente:PF.CodigoSAT}"
    " ORDER BY OM.DataMovimento, PE.Codigo",
    "Erro ao listar Ocorrência do agente: "};

} // namespace

rtl::Variant TSMAgencia::ListarOcorrenciaAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                                const std::string& Empresa_Codigo, rtl::TDateTime DataInicio,
                                                rtl::TDateTime DataFim, const std::string& Tipo)
{
    return AcertoAgente::Listar(kOcorrencia, Filtro(Agencia_Codigo, Agente_Codigo, Empresa_Codigo, DataInicio, DataFim),
                                {{"Tipo", Tipo}});
}
