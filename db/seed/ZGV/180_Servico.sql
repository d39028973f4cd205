-- Demo rows of the service's shared look-ups:
--   electronic turnstile of company 00001 at agency 0002 (TSMPrincipal.VerificarEmissaoTaxaVirtual
--   00001/0002/0002 answers true; the boarding agency counts, HabilitarCatracaEletronicaEmitente "N");
--   intermediation: 2.5 % at agency 0004, 4 % for company 00001;
--   the ticket types and the voucher-company links are the network's (TipoBilhete 11 "Idoso",
--   SeccionamentoAgenciadora of 0002);
--   BPe issuing: company 00001 issues its own BPe everywhere; BPe numbering of 00001 at 0002, model
--   BPE0002 series 1 (CALL Proc_CalcularSerieBilhete_DS('0002', '00001', 'BPE0002') twice gives
--   consecutive numbers);
--   a loyalty rule for every line and agency in 2026-2027; the insurance gateway with its URL setting.
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES ('HabilitarCatracaEletronicaEmitente', 'N');
INSERT INTO SeccionamentoCatracaEletronica (Id, Seccionamento_Id, PessoaEmpresa_Id, Ativo) VALUES
  (54001, 2, 1, 1), (54002, 3, 1, 0);
UPDATE Seccionamento SET IntermediacaoPercentagem = 2.5 WHERE Id = 4;
UPDATE PessoaEmpresa SET PercentualIntermediacao = 4 WHERE Id = 1;
INSERT INTO BPeEmpresaEmitente (Id, PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente, Ativo) VALUES
  (54001, 1, NULL, 1, 1);
INSERT INTO BPeNumeracao (Id, Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES
  (54001, '00001', '0002', 'BPE0002', '1', 0);
INSERT INTO Fidelidade (Id, Descricao, Tipo, Valor, VendaEmAberto, VendaAntecipada, DataInicial, DataFinal) VALUES
  (54001, 'Korvane Pontos', 'Pontos', 1, 0, 0, '2026-01-01', '2027-12-31');
INSERT INTO ZuPassagem.Gateway (Id, Type, Category, Descricao) VALUES (54001, 'VaiSeguro', 'insurance', 'Seguro viagem');
INSERT INTO ZuPassagem.Gateway_Param (Id, Gateway_Id, Index_Key, Index_Value) VALUES
  (54001, 54001, 'url', 'https://seguro.example.invalid/api');
