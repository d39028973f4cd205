-- The line under which a leg of a trip is sold when the trip's line runs it in a shared operation:
-- for the trip's line (Linha_Id) and the leg's ends, optionally only for one vehicle category
-- (Categoria_Codigo, the SAT code) or passenger type (Passagem_Tipo: "Normal", "Idoso", "Idoso
-- parcial", "Jovem", "Jovem parcial", "Deficiente"); NULL in either matches any. Linha_Id_Trecho is
-- the line that applies; its prefix is that line's PrefixoLinha.
CREATE TABLE LinhaPrefixoTrecho (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Linha_Id INT NOT NULL,
  Seccionamento_Id_Origem INT NOT NULL,
  Seccionamento_Id_Destino INT NOT NULL,
  Categoria_Codigo VARCHAR(10) NULL,
  Passagem_Tipo VARCHAR(20) NULL,
  Linha_Id_Trecho INT NOT NULL,
  Ativo TINYINT(1) NOT NULL DEFAULT 1,
  KEY IX_LinhaPrefixoTrecho_Trecho (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino)
) ENGINE=InnoDB;
