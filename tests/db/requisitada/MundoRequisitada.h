/*
 * Provides two multi-statement SQL scripts: one deletes the rows of this fixed data set, the other
 * inserts them again. The Requisitada fixture runs the deletion before and after the insertion for
 * each test, so rows left by an aborted run don't mix with the new ones. Deletion goes by id range
 * or, where the inserts give no Id, by the parent's key. AlpRequisicao is cleared too, although
 * nothing here fills it: ValidarAlpRequisicao writes its rows during the tests. UF and TipoVeiculo
 * are cleared by exact ids, so a row added there needs its id in the deletion script as well.
 */
#pragma once
// A small contract world for the requisitioned-sale methods (ids 9_540_101…9_540_199).

namespace requisitada {

// Contract 9540101 ("Passagem Requisitada", 1000,00, +5 % on the ticket, 10 % off the invoice) with
// states WA and WB; itineraries 9540101 (95411→95412, 10 tickets, quota 4), 9540102 (95412→95411,
// 3 tickets, quota 2, one voucher ticket: used up) and 9540103 (partial). Requisition 9540101 with
// voucher 9540101 (number 777: lines 100,00 + 2 × 50,00), the refunded voucher 9540102 (5 tickets)
// and voucher 9540103 without lines; requisition 9540102 without voucher (2 × 30,00 + 15,00).
// Pending tickets this month: 80,00 on itinerary 9540101 and quota 9540101, 20,00 without itinerary,
// and a cancelled one. Contract 9540102: a customer contract with nothing; 9540103 expired;
// 9540104 not approved. Agencies 95413 (third party, contract in 2020), 95414 (tourism, no contract),
// 95415 (own).
inline const char* const kLimpar =
    "DELETE FROM Contrato WHERE Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM UF WHERE Id IN (9540101, 9540102); DELETE FROM PassagemRequisitadaUF WHERE Contrato_Id = 9540101;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9540101 AND 9540199; DELETE FROM TipoVeiculo WHERE Id = 9540101;"
    " DELETE FROM SeccionamentoContrato WHERE Seccionamento_Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM PassagemRequisitadaItinerario WHERE Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM PassagemRequisitadaPassageiro WHERE Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM Requisicao WHERE Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM RequisicaoItem WHERE Requisicao_Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM Alp WHERE Id BETWEEN 9540101 AND 9540199; DELETE FROM AlpPassagem WHERE Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM AlpDevolucao WHERE ALP_Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM AlpRequisicao WHERE Requisicao_Id BETWEEN 9540101 AND 9540199;"
    " DELETE FROM PassagemTemp WHERE Contrato_Id BETWEEN 9540101 AND 9540199";

inline const char* const kMundo =
    "INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, StatusContrato, ValidoAte, TipoAcrescimo, Acrescimo,"
    "  TipoDesconto, Desconto, Complemento, TotalContrato, AssumeRegraDescto) VALUES"
    "  (9540101, 1, 'Passagem Requisitada', 'Aprovado', NULL, 'Passagem', 5, 'Fatura', 10, 'Orgao W', 1000, 1),"
    "  (9540102, 1, 'Cliente com desconto', 'Aprovado', CURDATE(), NULL, NULL, 'Passagem', 7, NULL, 0, 0),"
    "  (9540103, 1, 'Passagem Requisitada', 'Aprovado', CURDATE() - INTERVAL 1 DAY, NULL, NULL, NULL, NULL, NULL, 0, 0),"
    "  (9540104, 1, 'Passagem Requisitada', 'Pendente', NULL, NULL, NULL, NULL, NULL, NULL, 0, 0);"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (9540101, 'Estado A', 'WA'), (9540102, 'Estado B', 'WB');"
    " INSERT INTO PassagemRequisitadaUF (Contrato_Id, UF_Id) VALUES (9540101, 9540102), (9540101, 9540101);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Tipo) VALUES (9540101, '95411', 'Origem R', 'Agência'),"
    "  (9540102, '95412', 'Destino R', 'Agência'), (9540103, '95413', 'Terceira R', 'Agência Terceirizada'),"
    "  (9540104, '95414', 'Turismo R', 'Agência de Turismo'), (9540105, '95415', 'Propria R', 'Agência');"
    " INSERT INTO SeccionamentoContrato (Seccionamento_Id, Situacao, DataInicial, DataFinal) VALUES"
    "  (9540103, 'Ativo', '2020-01-01', '2020-12-31');"
    " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (9540101, 'Conv R', 'R1');"
    " INSERT INTO PassagemRequisitadaItinerario (Id, Contrato_Id, Seccionamento_id_Origem, Seccionamento_id_Destino,"
    "  TipoVeiculo_Id, Quantidade, Valor, Parcial) VALUES"
    "  (9540101, 9540101, 9540101, 9540102, 9540101, 10, 55.5, 0), (9540102, 9540101, 9540102, 9540101, 9540101, 3, NULL, 0),"
    "  (9540103, 9540101, 9540101, 9540102, 9540101, 1, NULL, 1);"
    " INSERT INTO PassagemRequisitadaPassageiro (Id, PassagemRequisitadaItinerario_Id, Quantidade) VALUES"
    "  (9540101, 9540101, 4), (9540102, 9540102, 2);"
    " INSERT INTO Requisicao (Id, Contrato_Id, Confirmada) VALUES (9540101, 9540101, 1), (9540102, 9540101, 1);"
    " INSERT INTO RequisicaoItem (Requisicao_Id, Valor, Quantidade) VALUES (9540102, 30, 2), (9540102, 15, 1);"
    " INSERT INTO Alp (Id, Numero, Tipo, Confirmada, Informatizada, ValorDespesa, ValorDinheiro, Requisicao_Id) VALUES"
    "  (9540101, 777, 'Requisitada', 1, 1, 0, 0, 9540101), (9540102, 778, 'Normal', 1, 1, 0, 0, 9540101),"
    "  (9540103, NULL, 'Requisitada', 1, 1, 0, 0, 9540101);"
    " INSERT INTO AlpPassagem (Id, ALP_Id, Quantidade, Tarifa, Seguro, TaxaEmbarque, Seccionamento_Id_Origem,"
    "  Seccionamento_Id_Destino) VALUES (9540101, 9540101, 1, 100, 5, 3, 9540102, 9540101),"
    "  (9540102, 9540101, 2, 50, 0, 0, 9540101, 9540102), (9540103, 9540102, 5, 40, 0, 0, 9540101, 9540102);"
    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, Valor) VALUES (9540101, 2);"
    " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Valor) VALUES (9540101, 10);"
    " INSERT INTO AlpDevolucao (ALP_Id) VALUES (9540102);"
    " INSERT INTO PassagemTemp (Contrato_Id, Requisicao_Id, PassagemRequisitadaItinerario_Id,"
    "  PassagemRequisitadaPassageiro_Id, A50nTarifa, Situacao, DataVenda) VALUES"
    "  (9540101, 9540101, 9540101, 9540101, 80, 'Normal', NOW()), (9540101, 9540101, 9540101, 9540101, 999, 'Cancelada', NOW()),"
    "  (9540101, 9540102, NULL, NULL, 20, 'Normal', NOW())";

} // namespace requisitada
