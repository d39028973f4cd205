-- Outside services of the online channel (payment, insurance ...), by type and category.
CREATE TABLE Gateway (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Type VARCHAR(40) NOT NULL,
  Category VARCHAR(40) NOT NULL,
  Descricao VARCHAR(100) NULL,
  KEY IX_Gateway_Tipo (Type, Category)
) ENGINE=InnoDB;
