-- Ticket numbers of company 00001 at agency 0002 (São Paulo, SP):
--   - the four counters: BPe model "BPE0002SP" series 1 (BPeNumeracao 79001, 281_ConfirmacaoPoltrona.sql,
--     which the seat confirmations take), "VOUCHER" series 2 (BPeNumeracao 44001), "TURISMO" series 3
--     (44002) and "RESERVA" series 9 (44003), each with no number handed out yet: two calls of
--     TSMVendas.BPe_CalcularSerieBilheteUF('0002', '00001', 'VOUCHER', 'SP') answer 0000000001 and
--     0000000002;
--   - the agency sells as a voucher a trip more than 120 minutes away from its local time
--     (TempoEmissaoVoucher);
--   - the fiscal-printer ticket "ECF"/"1"/0000440001 without a seat (MyOrb.MSGPA50 44001,
--     db/seed/MyOrb/440_Numeracao.sql): an open ticket for TSMVendas.BilheteECFEmAberto.
INSERT INTO BPeNumeracao (Id, Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES
  (44001, '00001', '0002', 'VOUCHER', '2', 0), (44002, '00001', '0002', 'TURISMO', '3', 0),
  (44003, '00001', '0002', 'RESERVA', '9', 0);
UPDATE Seccionamento SET TempoEmissaoVoucher = 120 WHERE Codigo = '0002';
