-- The older reservation numbers of an operator at a company (model "RESERVA", series "99999"): the
-- last number handed out. A counter starts from the operator's largest stored reservation number + 1,
-- or from the user id followed by "01"; every number taken advances it, stored or not.
CREATE TABLE ReservaNumeracao (
  Empresa VARCHAR(5) NOT NULL,
  Operador VARCHAR(10) NOT NULL,
  UltimoBilhete BIGINT NOT NULL,
  PRIMARY KEY (Empresa, Operador)
) ENGINE=InnoDB;
