-- The stocked boarding tickets of a batch. Passagem_Id: the ticket (MyOrb.MSGPA50.Id) that used it,
-- NULL while free; a ticket uses one stocked ticket at most.
CREATE TABLE TicketEmbarqueEstoque (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TicketEmbarque_Id INT NOT NULL,
  Ticket VARCHAR(255) NOT NULL,
  Passagem_Id INT NULL,
  KEY IX_TicketEmbarqueEstoque_Lote (TicketEmbarque_Id),
  UNIQUE KEY UK_TicketEmbarqueEstoque_Passagem (Passagem_Id)
) ENGINE=InnoDB;
