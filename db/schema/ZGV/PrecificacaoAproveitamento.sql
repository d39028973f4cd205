-- The pricing schema's table PrecificacaoAproveitamento, read unqualified from the main schema.
CREATE OR REPLACE VIEW PrecificacaoAproveitamento AS SELECT * FROM Precificacao.PrecificacaoAproveitamento;
