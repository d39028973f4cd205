-- The numbers behind the codes of generated personal coupons (Func_CalcularCupomDesconto): a sequence
-- hands each caller its own number at once, whatever the transactions around it do.
CREATE SEQUENCE IF NOT EXISTS CupomDescontoSequencia START WITH 1 INCREMENT BY 1 NOCACHE;
