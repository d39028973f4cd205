#pragma once
// The ticket conditions of an agent's cash-up, shared by the ticket list and the count of substituted
// tickets. The fragment is a run of "AND ..." tests on the legacy ticket aliased `Passagem`
// (MyOrb.MSGPA50); it binds no value, so it can follow any WHERE clause. Left out are:
//   - courtesy tickets and reservations (model "RESERVA" or series "99999");
//   - electronic tickets of a three-character series ("BPE..." models) that have no collector record;
//   - tickets issued (links 3 or 10) from an exchanged or cancelled VOUCHER, unless VOUCHERs themselves;
//   - type "24" tickets whose principal was refunded by a refund still requested;
//   - tickets issued by a substitution of the BPe queue ("Agente fila BPe").

#include <string>

namespace agencia {

inline constexpr const char* kCondicoesPassagemAgente =
    " AND TRIM(Passagem.Modelo) <> 'CORTESIA'"
    " AND TRIM(Passagem.Modelo) <> 'RESERVA' AND TRIM(Passagem.Serie) <> '99999'"
    " AND (NOT (TRIM(Passagem.Modelo) LIKE 'BPE%' AND CHAR_LENGTH(TRIM(Passagem.Serie)) = 3)"
    "      OR EXISTS (SELECT 1 FROM Embarcado.Passagem AS Coletor WHERE Coletor.MSGPA50_Id = Passagem.Id))"
    " AND (TRIM(Passagem.Modelo) = 'VOUCHER'"
    "      OR NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoVoucher"
    "                       JOIN MyOrb.MSGPA50 AS Voucher ON Voucher.Id = VinculoVoucher.Passagem_Id_Principal"
    "                      WHERE VinculoVoucher.Passagem_Id_Vinculada = Passagem.Id"
    "                        AND VinculoVoucher.Tipo IN (3, 10)"
    "                        AND TRIM(Voucher.Modelo) = 'VOUCHER' AND Voucher.SitBilh IN ('E', 'C')))"
    " AND (IFNULL(Passagem.TipoBilh, '') <> '24'"
    "      OR NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoDevolvida"
    "                       JOIN MyOrb.MSGPA50 AS Devolvida ON Devolvida.Id = VinculoDevolvida.Passagem_Id_Principal"
    "                      WHERE VinculoDevolvida.Passagem_Id_Vinculada = Passagem.Id"
    "                        AND Devolvida.SitBilh = 'D'"
    "                        AND EXISTS (SELECT 1 FROM DevolucaoPassagemItem AS PedidoItem"
    "                                      JOIN DevolucaoPassagem AS Pedido ON Pedido.Id = PedidoItem.DevolucaoPassagem_Id"
    "                                     WHERE PedidoItem.MSGPA50_Id = Devolvida.Id"
    "                                       AND Pedido.Situacao = 'Solicitação')))"
    " AND NOT EXISTS (SELECT 1 FROM MyOrb.PassagemVinculo AS VinculoFila"
    "                   JOIN VendaSubstituicao AS SubstituicaoFila ON SubstituicaoFila.PassagemVinculo_Id = VinculoFila.Id"
    "                  WHERE VinculoFila.Passagem_Id_Vinculada = Passagem.Id"
    "                    AND SubstituicaoFila.TipoEmissao = 'Agente fila BPe')";

// The full value of the legacy ticket aliased p with its complement aliased c (may be missing): fare,
// intermediation, service fee, insurance, ferry, toll and boarding fee less its discount items, every
// missing value counting 0. Without the service fee it is the collector value.
std::string ValorCheio(const std::string& p, const std::string& c, bool comTaxaServico = true);

// The sale of the ticket aliased p: from its printed-form item, else its BPe item, else its
// fiscal-printer item (NULL when none).
std::string VendaDaPassagem(const std::string& p);

// " AND <coluna> in the period": its date from :DataInicio to :DataFim (bound as dates by the
// settlement builder), both ends included, in a form the column's index can serve.
std::string Periodo(const std::string& coluna);

// The agent test on a person (the seller, the emitting agent, a user's employee): the person's
// employee has the code :Agente_Codigo. Meant for the builder's {seagente:...} marker.
std::string AgentePessoa(const std::string& pessoa);

} // namespace agencia
