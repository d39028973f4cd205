-- Cash-back rules. A NULL line, agency or vehicle type matches any; the rule must be valid on the
-- sale day and the travel day. Emissor: the channels that grant it ("Agência", "Internet",
-- "Agência, internet e aplicativo"); Tipo: "Percentual" or "Valor". The lowest Precedencia wins.
CREATE TABLE Cashback (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Descricao VARCHAR(100) NOT NULL,
  Emissor VARCHAR(40) NOT NULL,
  Tipo VARCHAR(20) NOT NULL,
  Valor DECIMAL(18,4) NOT NULL DEFAULT 0,
  AplicarSobreDescontos TINYINT(1) NOT NULL DEFAULT 0,
  Precedencia INT NOT NULL DEFAULT 0,
  VendaEmAberto TINYINT(1) NOT NULL DEFAULT 0,
  Linha_Id INT NULL,
  Seccionamento_Id INT NULL,
  TipoVeiculo_Id INT NULL,
  DataVendaInicial DATE NULL,
  DataVendaFinal DATE NULL,
  DataViagemInicial DATE NULL,
  DataViagemFinal DATE NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1
) ENGINE=InnoDB;
