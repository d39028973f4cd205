-- Demo rows of the seat-marking checks for special seats (TSMVendas.HorarioMarcarPoltronaFast and
-- HorarioMarcarPoltrona_V2), on the network of 040_Rede.sql.
--
-- Ids and codes for other seed files and tests (range 68000-68999):
--   Horario 68000: line 1001 "Ida" 10:30, double deck (type 1, category 06), map 1 (46 seats), reference
--     agency 0002, every day (HorarioFrequencia 68000); it sells senior seats (VendaMelhorIdade 1)
--     under the date rule RegrasPorData 68000 (type 6, every region) over Vigencia 68000.
--     HorarioItem 68001..68008 and HorarioItemDetalhe 68001..68008: the stops of schedule 1, in order.
--   Viagem 68000: its trip tomorrow at 10:30; ViagemItem 68001..68008; vehicle V1001 from the first stop
--     (ViagemVeiculo 68001).
--   Special seats of trip 68000 (and of schedule 68000, same ids): "Idoso" 2 on seats 3 and 4
--     (quota 68000), "Jovem" 2 on seats 5 and 6 (68001), "Deficiente" 2 on seats 7 and 8 (68002);
--     seat-number rows 68000..68005.
--   Settings of the checks (student service off; agencies in AM and RO sell military and shared
--     seats): see the Parametro rows below.
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas, VendaMelhorIdade) VALUES
  (68000, 1, '10:30:00', 'Ida', 'Normal', 1, 1, 2, 1, 0, 1);
INSERT INTO HorarioFrequencia (Id, Horario_Id, Frequencia_Id) VALUES (68000, 68000, 1);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT 68000 + Id - 10, 68000, ComplementoRota_Id, TempoTotal FROM HorarioItem WHERE Horario_Id = 1;
INSERT INTO HorarioItemDetalhe (Id, HorarioItem_Id, Vigencia_Id) SELECT Id, Id, 400 FROM HorarioItem WHERE Horario_Id = 68000;

INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado) VALUES
  (68000, 68000, CURRENT_DATE + INTERVAL 1 DAY, '10:30:00', 'Normal', 1, 1, 1);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT Id, 68000, ComplementoRota_Id, TempoTotal, 1 FROM HorarioItem WHERE Horario_Id = 68000;
INSERT INTO ViagemVeiculo (Id, ViagemItem_Id, Veiculo_Id) VALUES (68001, 68001, 1);

INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES
  (68000, 68000, 'Idoso', 2, NULL), (68001, 68000, 'Jovem', 2, NULL), (68002, 68000, 'Deficiente', 2, NULL);
INSERT INTO ViagemPoltronaEspecialNumero (Id, ViagemPoltronaEspecial_Id, Poltrona, Plataforma) VALUES
  (68000, 68000, 3, 'Ambos'), (68001, 68000, 4, 'Ambos'), (68002, 68001, 5, 'Ambos'), (68003, 68001, 6, 'Ambos'),
  (68004, 68002, 7, 'Ambos'), (68005, 68002, 8, 'Ambos');
INSERT INTO HorarioPoltronaEspecial (Id, Horario_Id, Tipo, Quantidade, VendaBilhete_Id) VALUES
  (68000, 68000, 'Idoso', 2, NULL), (68001, 68000, 'Jovem', 2, NULL), (68002, 68000, 'Deficiente', 2, NULL);
INSERT INTO HorarioPoltronaEspecialNumero (Id, HorarioPoltronaEspecial_Id, Poltrona, Plataforma)
  SELECT Id, ViagemPoltronaEspecial_Id, Poltrona, Plataforma FROM ViagemPoltronaEspecialNumero
   WHERE ViagemPoltronaEspecial_Id BETWEEN 68000 AND 68002;

INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (68000, '2026-01-01', NULL);
INSERT INTO RegrasPorData (Id, Descricao, Tipo, TipoBloqueio) VALUES (68000, 'Melhor idade no horário das 10:30', 6, 3);
INSERT INTO RegrasPorDataVigencia (Id, RegrasPorData_Id, Vigencia_Id) VALUES (68000, 68000, 68000);

INSERT IGNORE INTO Parametro (Nome, Valor) VALUES
  ('BloqueioInternacionalPorLinha', ''),
  ('BloqueioInternacionalPorAgencia', 'N'),
  ('HabilitarAtendimentoDeEstudante', 'N'),
  ('UFPermissaoAtendimentoDeficienteParcial', 'SP,MG'),
  ('UFPermissaoAtendimentoEstudanteParcial', 'SP,MG'),
  ('UFPermissaoAtendimentoCrianca10Anos', 'AM'),
  ('UFPermissaoAtendimentoMilitar', 'AM,RO'),
  ('MaxAtrasoConfirmarPassagem', '120'),
  ('CategoriaNaoMarcaIdosoParcial', '04'),
  ('MinAntConfPasIdosoParcialEmRondonia', '60'),
  ('CategoriaVendaMelhorIdade', '01,02,06'),
  ('QtdPoltronaEspecialMilitar_RO', '2'),
  ('QtdPoltronaEspecialMilitar_AM', '2'),
  ('MinAntConfPasMilitar_RO', '180'),
  ('MinAntConfPasMilitar_AM', '180'),
  ('MaxPasJovemParcial', '2');
