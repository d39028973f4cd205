-- The supervisor of the un-marking demo (681_Desmarcacao.sql) logs in at Tietê's terminal TIETE-G01 /
-- HD-TIETE-01 with the demo password Tiete2026 (the same scramble as caixa.tiete's, 210_Login.sql), which
-- does not expire; her profile "Supervisor" may un-mark late tickets, caixa.tiete's may not.
UPDATE Usuarios SET Senha = 'CmXb0owYeicq', NaoExpirarSenha = 1
 WHERE Login = 'demo.supervisor' AND Senha IS NULL;
