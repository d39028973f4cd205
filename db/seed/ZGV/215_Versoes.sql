-- Demo rows of the point of sale's versions and the main module's other services:
--   releases of the point of sale: general 1.0.0.20 (KorvanePDV_1.0.0.20.zip), a critical general
--   1.0.0.18, an unpublished 1.0.0.30 that is never offered, and an agency release 1.0.0.15 for
--   0003 (Rodoviária de Campinas), which decides alone there;
--   terminals CAIXA-V-0002 (disk HD-61001) at 0002 and CAIXA-V-0003 (disk HD-61002) at 0003:
--   TSMPrincipal.VersaoDisponivelPdv_v2('1.0.0.10', 'CAIXA-V-0002', 'HD-61001', false) offers
--   KorvanePDV_1.0.0.20.zip, the same at CAIXA-V-0003 offers KorvanePDV_0003_1.0.0.15.zip, and a
--   client 1.0.0.16 there is offered nothing although the general release is newer;
--   the download model (NovoModeloDownloadUpdate "S"), the survey form's address and the customised
--   icon (none stored).
INSERT INTO Versao (Id, Descricao, ArquivoZip, Publicada, Ativo, Sistema_Id, TipoAtualizacao, Critica) VALUES
  (61001, '1.0.0.20', 'KorvanePDV_1.0.0.20.zip', 1, 1, 2, 'Todos', 0),
  (61002, '1.0.0.18', 'KorvanePDV_1.0.0.18.zip', 1, 1, 2, 'Todos', 1),
  (61003, '1.0.0.15', 'KorvanePDV_0003_1.0.0.15.zip', 1, 1, 2, 'Seccionamento', 0),
  (61004, '1.0.0.30', 'KorvanePDV_1.0.0.30.zip', 0, 1, 2, 'Todos', 0);
INSERT INTO VersaoSeccionamento (Id, Versao_Id, Seccionamento_Id) VALUES (61001, 61003, 3);
INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao, Terminal, NumeroHD, DataHoraAtualizacao) VALUES
  (61001, 2, 'Caixa de versões 0002', 'CAIXA-V-0002', 'HD-61001', NOW()),
  (61002, 3, 'Caixa de versões 0003', 'CAIXA-V-0003', 'HD-61002', NOW());
INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('NovoModeloDownloadUpdate', 'S'),
  ('PesquisaSatisfacao', 'https://pesquisa.korvane.example.invalid/formulario'),
  ('IconeKorvane', '');
