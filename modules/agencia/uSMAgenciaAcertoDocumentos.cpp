// TSMAgencia: the agent settlement lists of documents other than card payments: vouchers and their
// cash, discounts, parcels, occurrence movements and one settlement plan. The voucher, discount and
// parcel lists take a company code and filter nothing by it.
#include "modules/agencia/AcertoAgente.h"
#include "modules/agencia/uSMAgencia.h"

namespace {

// The same helper exists in the card lists' source; the unnamed namespace keeps each copy private
// to its own file, so the two do not clash at link time. A change to the filter's members affects
// both.
AcertoAgente::Filtro Filtro(const std::string& agencia, const std::string& agente, const std::string& empresa,
                            rtl::TDateTime inicio, rtl::TDateTime fim)
{
    return {agencia, agente, empresa, inicio, fim};
}

// Vouchers of type "Agência" emitted at the agency in the period, with their destination agency, plan
// totals, ticket totals and refund.
const AcertoAgente::Lista kAlp{
    "SELECT A.Id AS Id,"
    " IFNULL((SELECT MIN(VTC.Id) FROM VendaTransacaoCartao VTC WHERE VTC.ALP_Id = A.Id AND VTC.Tipo = 'Venda'), 0)"
    "  AS VendaTransacaoCartao_Id,"
    " A.Numero AS Numero,"
    " IFNULL((SELECT SUM(PA.Valor) FROM ALPPlanoAcerto PAL JOIN PlanoAcerto PA ON PA.Id = PAL.PlanoAcerto_Id"
    "   WHERE PAL.ALP_Id = A.Id AND PA.PlanoPagto_Id = 14), 0) AS TotalCartao,"
    " IFNULL((SELECT SUM(PA.Valor) FROM ALPPlanoAcerto PAL JOIN PlanoAcerto PA ON PA.Id = PAL.PlanoAcerto_Id"
    "   WHERE PAL.ALP_Id = A.Id AND PA.PlanoPagto_Id IN (10, 15)), 0) AS TotalDinheiro,"
    " IFNULL((SELECT GROUP_CONCAT(PA.PlanoPagto_Id ORDER BY PAL.Id SEPARATOR ',') FROM ALPPlanoAcerto PAL"
    "   JOIN PlanoAcerto PA ON PA.Id = PAL.PlanoAcerto_Id WHERE PAL.ALP_Id = A.Id), '0') AS FormaDePagamento,"
    " IFNULL(A.ValorDespesa, 0) AS ValorTaxa,"
    " IFNULL((SELECT SUM(P.Quantidade * (IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.TaxaEmbarque, 0)"
    "     + IFNULL((SELECT SUM(AD.Valor) FROM ALPPassagemAdicional AD WHERE AD.ALPPassagem_Id = P.Id), 0)"
    "     - IFNULL((SELECT SUM(DS.Valor) FROM ALPPassagemDesconto DS WHERE DS.ALPPassagem_Id = P.Id"
    "         AND DS.TipoTarifa = 'Líquida'), 0)))"
    "   FROM ALPPassagem P WHERE P.ALP_Id = A.Id), 0) AS TotalPass,"
    " IFNULL((SELECT SUM(P.Quantidade * DS.Valor) FROM ALPPassagem P"
    "   JOIN ALPPassagemDesconto DS ON DS.ALPPassagem_Id = P.Id AND DS.TipoTarifa = 'Cheia' WHERE P.ALP_Id = A.Id), 0)"
    "  AS ValorDesconto,"
    " IFNULL(A.ValorDinheiro, 0) AS Dinheiro,"
    " SD.Codigo AS AgDestino, SD.Nome AS Destino,"
    " CASE WHEN AD.ALP_Id IS NULL THEN 'N' ELSE 'D' END AS Situacao,"
    " AD.DataOperacao AS Cancel, A.DataOperacao AS Emissao,"
    " CASE WHEN A.Tipo = 'Internet' THEN 'W' WHEN A.Tipo IN ('Televenda', 'Agência', 'Requisitada') THEN 'R' END"
    "  AS CodigoVenda"
    " FROM ALP A"
    " JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaEmitente"
    " JOIN Seccionamento SD ON SD.Id = A.Seccionamento_Id_AgenciaDestino"
    " LEFT JOIN ALPDevolucao AD ON AD.Id = (SELECT MIN(X.Id) FROM ALPDevolucao X WHERE X.ALP_Id = A.Id)"
    "{seagente: JOIN PessoaFuncionario PF ON PF.Pessoa_Id = A.Pessoa_Id_AgenteEmitente}"
    " WHERE S.Codigo = :Agencia_Codigo AND A.Tipo = 'Agência' AND A.Confirmada = 1"
    " AND A.DataOperacao BETWEEN :DataInicio AND :DataFim{agente:PF.CodigoSAT}"
    " ORDER BY A.Informatizada, A.Numero",
    "Erro ao listar ALP do agente: "};

// The cash of the counter-entries of "Agência" vouchers made at the agency in the period, refunded
// vouchers left out; one row, 0 when nothing matches.
const AcertoAgente::Lista kAlpDinheiro{
    "SELECT IFNULL(SUM(A.ValorDinheiro), 0) AS ValorTotalDinheiro"
    " FROM ALPContraPartida CP"
    " JOIN ALP A ON A.Id = CP.ALP_Id"
    " JOIN Seccionamento S ON S.Id = CP.Seccionamento_Id_AgenciaEmitente"
    "{seagente: JOIN PessoaFuncionario PF ON PF.Pessoa_Id = A.Pessoa_Id_AgenteEmitente}"
    " WHERE S.Codigo = :Agencia_Codigo AND CP.DataOperacao BETWEEN :DataInicio AND :DataFim"
    " AND A.Confirmada = 1 AND A.Tipo = 'Agência'"
    " AND NOT EXISTS (SELECT 1 FROM ALPDevolucao AD WHERE AD.ALP_Id = A.Id){agente:PF.CodigoSAT}",
    "Erro ao listar ALP em dinheiro: "};

// Discounts granted on normal legacy tickets, one row per discount type.
const AcertoAgente::Lista kDesconto{
    "SELECT DI.Tipo AS TipoDesconto, SUM(DI.ValorDesconto) AS Desconto, MIN(D.DataGravacao) AS DataGravacao,"
    " MIN(CONCAT(D.Agencia, ' - ', IFNULL(S.Nome, ''))) AS Agencia,"
    " MIN(CONCAT(D.UsuarioSAT, ' - ', IFNULL(PV.NomeUsual, ''))) AS Funcionario"
    " FROM MyOrb.Desconto D"
    " JOIN MyOrb.DescontoItem DI ON DI.Desconto_Id = D.Id"
    " JOIN MyOrb.MSGPA50 M ON M.Codigo = DI.Empresa AND TRIM(M.Serie) = DI.Serie AND TRIM(M.Modelo) = DI.Modelo"
    "  AND M.Bilhete = DI.Bilhete"
    " JOIN Seccionamento S ON S.Codigo = D.Agencia"
    " LEFT JOIN PessoaFuncionario PF ON PF.Id = (SELECT MIN(X.Id) FROM PessoaFuncionario X WHERE X.CodigoSAT = D.UsuarioSAT)"
    " LEFT JOIN Pessoa PV ON PV.Id = PF.Pessoa_Id"
    " WHERE S.Codigo = :Agencia_Codigo AND D.DataGravacao BETWEEN :DataInicio AND :DataFim AND M.SitBilh = 'N'"
    "{agente:PF.CodigoSAT}"
    " GROUP BY DI.Tipo",
    "Erro ao listar descontos do agente: "};

// Confirmed parcels emitted at the agency in the period that have an expedition leg.
const AcertoAgente::Lista kEncomenda{
    "SELECT E.Id AS Id, E.DataRegistro AS DataRegistro, E.HoraRegistro AS HoraRegistro,"
    " (SELECT CONCAT(SO.Codigo, ' - ', SO.Nome) FROM EncomendaExpedicao X JOIN Seccionamento SO"
    "   ON SO.Id = X.Seccionamento_Id_Inicial WHERE X.Encomenda_Id = E.Id ORDER BY X.Id LIMIT 1) AS SeccOrigem,"
    " (SELECT CONCAT(SF.Codigo, ' - ', SF.Nome) FROM EncomendaExpedicao X JOIN Seccionamento SF"
    "   ON SF.Id = X.Seccionamento_Id_Final WHERE X.Encomenda_Id = E.Id ORDER BY X.Id DESC LIMIT 1) AS SeccDestino,"
    " E.ValorTarifa AS ValorPostagem,"
    " CASE WHEN EXISTS (SELECT 1 FROM EncomendaDevolucao ED WHERE ED.Encomenda_Id = E.Id) THEN 1 ELSE 0 END"
    "  AS EstaDevolvida"
    " FROM Encomenda E"
    " JOIN Seccionamento S ON S.Id = E.Seccionamento_Id_AgenciaEmitente"
    "{seagente: JOIN PessoaFuncionario PF ON PF.Pessoa_Id = E.Pessoa_Id_AgenteEmitente}"
    " WHERE S.Codigo = :Agencia_Codigo AND E.Confirmada = 1 AND E.DataRegistro BETWEEN :DataInicio AND :DataFim"
    " AND EXISTS (SELECT 1 FROM EncomendaExpedicao X WHERE X.Encomenda_Id = E.Id){agente:PF.CodigoSAT}"
    " ORDER BY E.Id",
    "Erro ao listar encomendas do agente: "};

// SELECT * makes the packet follow the table: a column added to PlanoAcerto shows up in the result
// without a change here. The list has no period, agency or agent condition and no error text.
const AcertoAgente::Lista kPlanoAcerto{"SELECT * FROM PlanoAcerto WHERE Id = :pPlanoAcerto_Id"};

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

// A ticket with quantity 2, fare 100, insurance 5, boarding fee 3, extras 10 and a 'Líquida'
// discount of 8 adds 2 * (100 + 5 + 3 + 10 - 8) = 220 to TotalPass. 'Cheia' discounts are not
// subtracted there; they are reported in ValorDesconto, also times the quantity.
rtl::Variant TSMAgencia::ListarALPAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                         const std::string& /*Empresa_Codigo*/, rtl::TDateTime DataInicio,
                                         rtl::TDateTime DataFim)
{
    // A voucher with a plan of kind 14 for 80 and then one of kind 10 for 20 gives TotalCartao 80,
    // TotalDinheiro 20 and FormaDePagamento "14,10". Other kinds appear in that text but in
    // neither total, and a voucher without plans gives "0". Only the refund with the lowest Id is
    // joined, so several refunds do not repeat the voucher.
    return AcertoAgente::Listar(kAlp, Filtro(Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim));
}

// Agency and date are those of the counter-entry, while the agent is the one who emitted the
// voucher. The single row comes from SUM without GROUP BY; over no rows SUM is NULL, which IFNULL
// turns into 0. Adding a GROUP BY would return no row in that case.
rtl::Variant TSMAgencia::ListarALPDinheiro(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                           const std::string& /*Empresa_Codigo*/, rtl::TDateTime DataInicio,
                                           rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kAlpDinheiro, Filtro(Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim));
}

// Date and employee are the smallest of each group, so with several employees under one discount
// type only one is named. The employee is looked up by the lowest Id for the code: joining on the
// code directly would double a discount of 30 to 60 if two employee rows shared it.
rtl::Variant TSMAgencia::ListarDescontoAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                              const std::string& /*Empresa_Codigo*/, rtl::TDateTime DataInicio,
                                              rtl::TDateTime DataFim)
{
    return AcertoAgente::Listar(kDesconto, Filtro(Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim));
}

// Origin is the start of the leg with the lowest Id and destination the end of the one with the
// highest: legs A to B and B to C show A and C. LIMIT 1 is required, as a subquery used as a
// column may return only one row.
rtl::Variant TSMAgencia::ListarEncomendaAgente(const std::string& Agencia_Codigo, const std::string& Agente_Codigo,
                                               const std::string& /*Empresa_Codigo*/, rtl::TDateTime DataInicio,
                                               rtl::TDateTime DataFim)
{
    // In this list, as in the voucher ones, the alias PF exists only through the {seagente: }
    // join, and the {agente: } condition reads it. The two marks must therefore be kept or dropped
    // together.
    return AcertoAgente::Listar(kEncomenda, Filtro(Agencia_Codigo, Agente_Codigo, "", DataInicio, DataFim));
}

// Looks the plan up by its id alone, so the filter is left empty and the id travels as an extra
// parameter. Its name must equal the one in the kPlanoAcerto statement. An unknown id matches no
// row.
rtl::Variant TSMAgencia::ListarPlanosDeAcerto(std::int32_t pPlanoAcerto_Id)
{
    return AcertoAgente::Listar(kPlanoAcerto, {}, {{"pPlanoAcerto_Id", pPlanoAcerto_Id}});
}
