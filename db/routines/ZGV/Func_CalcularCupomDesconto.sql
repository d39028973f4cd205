-- A new personal coupon code: ten characters, the next number of CupomDescontoSequencia in base 36
-- (six places: what makes two codes differ, also between sessions at the same moment) followed by four
-- random base-36 characters (so that a code does not tell the next one). A code that a coupon keyed in
-- by hand already holds is passed over.
DROP FUNCTION IF EXISTS Func_CalcularCupomDesconto;
DELIMITER $$
CREATE FUNCTION Func_CalcularCupomDesconto() RETURNS VARCHAR(30)
NOT DETERMINISTIC
MODIFIES SQL DATA
BEGIN
  DECLARE vCupom VARCHAR(30);
  REPEAT
    SET vCupom = CONCAT(LPAD(CONV(NEXTVAL(CupomDescontoSequencia), 10, 36), 6, '0'),
                        LPAD(CONV(FLOOR(RAND() * 1679616), 10, 36), 4, '0'));
  UNTIL NOT EXISTS (SELECT 1 FROM CupomDesconto WHERE Cupom = vCupom) END REPEAT;
  RETURN vCupom;
END$$
DELIMITER ;
