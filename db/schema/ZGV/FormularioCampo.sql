-- One field of a print template: the ticket value it prints (Nome), its top and left position, its
-- font, the fixed texts before and after the value, whether it is printed at all and whether its value
-- is a money amount to be formatted.
CREATE TABLE FormularioCampo (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Formulario_Id INT NOT NULL,
  Nome VARCHAR(60) NOT NULL,
  Superior INT NOT NULL DEFAULT 0,
  Esquerda INT NOT NULL DEFAULT 0,
  FonteTamanho INT NOT NULL DEFAULT 8,
  FonteNegrito TINYINT(1) NOT NULL DEFAULT 0,
  FonteItalico TINYINT(1) NOT NULL DEFAULT 0,
  FonteSublinhado TINYINT(1) NOT NULL DEFAULT 0,
  Imprimir TINYINT(1) NOT NULL DEFAULT 1,
  Prefixo VARCHAR(100) NULL,
  Sufixo VARCHAR(100) NULL,
  FormatarValor TINYINT(1) NOT NULL DEFAULT 0,
  KEY IX_FormularioCampo_Formulario (Formulario_Id, Superior, Esquerda)
) ENGINE=InnoDB;
