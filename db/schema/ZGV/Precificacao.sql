-- The pricing schema's table Precificacao, read unqualified from the main schema.
CREATE OR REPLACE VIEW Precificacao AS SELECT * FROM Precificacao.Precificacao;
