-- A combined round-trip sale: the outbound ticket and the return ticket (MyOrb.MSGPA50.Id; 0 when the
-- return ticket was not found). No foreign keys: tickets are deleted in either order.
CREATE TABLE PassagemVendaCasada (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Passagem_Id_Ida INT NOT NULL,
  Passagem_Id_Volta INT NOT NULL DEFAULT 0,
  KEY IX_PassagemVendaCasada_Ida (Passagem_Id_Ida),
  KEY IX_PassagemVendaCasada_Volta (Passagem_Id_Volta)
) ENGINE=InnoDB;
