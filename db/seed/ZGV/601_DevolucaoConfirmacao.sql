-- The refund confirmation of the demo (TSMDevolucao.ConfirmarDevolucaoPassagemV4) refunds the tickets of
-- 600_DevolucaoElegibilidade.sql; it needs one setting of its own: an SCD refund's voucher may be paid 30
-- days after the refund (PrazoBaixaSCD, read by every confirmation). A parameter another seed file
-- already holds keeps that file's value.
INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoBaixaSCD', '30')
ON DUPLICATE KEY UPDATE Nome = Nome;
