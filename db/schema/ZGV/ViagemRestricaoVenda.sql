-- Sale restrictions of a trip. A NULL stop is any stop, a NULL seat any seat. TipoVenda: the sale
-- channel it applies to ("Agência", "Internet", "Ambos"); TipoTrecho: the kind of journey ("Direto",
-- "Conexão", "Ambos"). BloquearAproveitamento 1 refuses the sale; 0 only advises with Mensagem.
CREATE TABLE ViagemRestricaoVenda (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Viagem_Id INT NOT NULL,
  Seccionamento_Id_Embarque INT NULL,
  Seccionamento_Id_Desembarque INT NULL,
  Poltrona INT NULL,
  TipoVenda VARCHAR(20) NOT NULL DEFAULT 'Ambos',
  TipoTrecho VARCHAR(20) NOT NULL DEFAULT 'Ambos',
  BloquearAproveitamento TINYINT(1) NOT NULL DEFAULT 1,
  Mensagem VARCHAR(200) NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_ViagemRestricaoVenda_Viagem (Viagem_Id)
) ENGINE=InnoDB;
