#pragma once
// Pieces of SQL that the refund checks share, over the legacy ticket row aliased P. String literals,
// so that they join the statements' texts at compile time.

// A seat is empty when it is blank or the open ticket's "00".
#define ZU_DEV_POLTRONA_VAZIA "(NULLIF(TRIM(P.Poltrona), '') IS NULL OR TRIM(P.Poltrona) = '00')"

// The sum of the ticket's discount items (0 when none).
#define ZU_DEV_DESCONTOS                                                                                     \
    "IFNULL((SELECT SUM(D.ValorDesconto) FROM MyOrb.DescontoItem D WHERE D.Empresa = P.Codigo"              \
    " AND D.Modelo = TRIM(P.Modelo) AND D.Serie = TRIM(P.Serie) AND D.Bilhete = P.Bilhete), 0)"

// Invoiced: the ticket (by its stored identity) belongs to a requisition on an invoice whose
// receivable is active and not yet received.
#define ZU_DEV_FATURADA                                                                                      \
    "EXISTS (SELECT 1 FROM PassagemTemp PT JOIN RequisicaoFatura RF ON RF.Requisicao_Id = PT.Requisicao_Id" \
    " JOIN FaturaReceber FR ON FR.Fatura_Id = RF.Fatura_Id AND FR.Ativo = 1 AND FR.Recebido = 0"            \
    " WHERE PT.A50Codigo = P.Codigo AND PT.A50cModelo = P.Modelo AND PT.A50cSerie = P.Serie"                \
    " AND PT.A50cBilhete = P.Bilhete)"

// The printed form of the ticket: the stock record (PI) of the company's form product of the
// ticket's model and series with the ticket's number. Joins from Produto PR.
#define ZU_DEV_JUNCAO_FORMULARIO                                                                             \
    " JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"                                                   \
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id AND MI.Codigo = TRIM(P.Modelo)"               \
    " JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id AND SI.Codigo = TRIM(P.Serie)"                  \
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa AND LPAD(PE.Codigo, 5, '0') = P.Codigo"

// Statements that both refund confirmations (the generations' frame and the stored refund's) write.
namespace devolucao::sql {
// The ticket is refunded.
inline constexpr const char* kMarcarDevolvida = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'D' WHERE Id = :Id";
// A requisition ticket's amount credited back to its contract's invoice.
inline constexpr const char* kFaturaCredito =
    "INSERT INTO RequisitadaFaturaCredito (MSGPA50_Id, Contrato_Id, Valor) VALUES (:Id, :Contrato_Id, :Valor)";
} // namespace devolucao::sql
