-- The e-mail outbox: the server only inserts rows (sender, recipient, subject, body); a mailing
-- program outside the server reads them, sends them and records the outcome. TipoMensagem "html"
-- marks an HTML body; the default "text" a plain-text one. No uniqueness: the same message twice is
-- two messages.
CREATE TABLE EnviarEmail (
  Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Remetente VARCHAR(150) NULL,
  Destinatario VARCHAR(500) NULL,
  Assunto VARCHAR(250) NULL,
  TipoMensagem VARCHAR(10) NOT NULL DEFAULT 'text',
  Mensagem LONGTEXT NULL,
  DataHoraInclusao DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  Enviado TINYINT(1) NOT NULL DEFAULT 0,
  Tentativas INT NOT NULL DEFAULT 0,
  DataHoraEnvio DATETIME NULL,
  UltimoErro VARCHAR(500) NULL,
  KEY IX_EnviarEmail_Pendentes (Enviado, Id)
) ENGINE=InnoDB;
