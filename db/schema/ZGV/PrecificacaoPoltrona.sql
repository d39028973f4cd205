-- The pricing schema's table PrecificacaoPoltrona, read unqualified from the main schema.
CREATE OR REPLACE VIEW PrecificacaoPoltrona AS SELECT * FROM Precificacao.PrecificacaoPoltrona;
