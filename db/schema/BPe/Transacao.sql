-- Stand-in for the BPe service's transactions: the protocol the tax authority gave a key.
CREATE TABLE Transacao (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Protocolo VARCHAR(20) NULL,
  ChaveAcesso_Id INT NOT NULL,
  KEY IX_BPeTransacao_Protocolo (Protocolo),
  KEY IX_BPeTransacao_ChaveAcesso (ChaveAcesso_Id)
) ENGINE=InnoDB;
