-- The service-invoice (NFSe) request of a ticket of a sale, with the customer it is made out to; the
-- invoice itself (NFSe_Id) once it is issued. Removed with its sale while the sale is open.
CREATE TABLE VendaPassagemNFSe (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Venda_Id INT NOT NULL,
  MSGPA50_Id INT NOT NULL,
  NFSe_Id INT NULL,
  TipoNota VARCHAR(20) NULL,
  TipoPessoa VARCHAR(1) NULL,
  CPF_CNPJ VARCHAR(20) NULL,
  Nome VARCHAR(100) NULL,
  Email VARCHAR(100) NULL,
  Telefone VARCHAR(20) NULL,
  Logradouro VARCHAR(100) NULL,
  Numero VARCHAR(20) NULL,
  Complemento VARCHAR(60) NULL,
  UF VARCHAR(2) NULL,
  Localidade VARCHAR(60) NULL,
  Bairro VARCHAR(60) NULL,
  CEP VARCHAR(10) NULL,
  KEY IX_VendaPassagemNFSe_Venda (Venda_Id),
  KEY IX_VendaPassagemNFSe_Passagem (MSGPA50_Id)
) ENGINE=InnoDB;
