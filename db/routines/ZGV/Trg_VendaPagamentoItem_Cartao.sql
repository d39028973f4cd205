-- A full card number (13 to 19 digits, spaces and hyphens aside) never stays in VendaPagamentoItem:
-- only its first six and last four digits are kept, the rest replaced by "*". Numbers the terminal
-- already masked pass unchanged.
DROP TRIGGER IF EXISTS Trg_VendaPagamentoItem_CartaoInsert;
DROP TRIGGER IF EXISTS Trg_VendaPagamentoItem_CartaoUpdate;
DELIMITER $$
CREATE TRIGGER Trg_VendaPagamentoItem_CartaoInsert BEFORE INSERT ON VendaPagamentoItem FOR EACH ROW
BEGIN
  SET NEW.CartaoNumero = Func_MascararCartao(NEW.CartaoNumero);
END$$
CREATE TRIGGER Trg_VendaPagamentoItem_CartaoUpdate BEFORE UPDATE ON VendaPagamentoItem FOR EACH ROW
BEGIN
  SET NEW.CartaoNumero = Func_MascararCartao(NEW.CartaoNumero);
END$$
DELIMITER ;
