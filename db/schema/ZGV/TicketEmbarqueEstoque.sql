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
-- Numero: the printed sequence number of a stocked terminal boarding ticket (the sale print shows it
-- and hands out the free ones from the lowest up); NULL for stock that carries none.
ALTER TABLE TicketEmbarqueEstoque
  ADD COLUMN IF NOT EXISTS Numero INT NULL,
  ADD INDEX IF NOT EXISTS IX_TicketEmbarqueEstoque_Livre (TicketEmbarque_Id, Passagem_Id, Numero);
