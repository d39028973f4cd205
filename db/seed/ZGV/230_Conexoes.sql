-- The demo connection Campinas (0003) x Rio de Janeiro (0004) through Tietê (0002) on the coming days,
-- its two legs' lines, schedules, trips and fares, the journey discount, and the PIX, loyalty and
-- cash-back rules at 0002.
--
-- Ids and codes for other seed files and tests:
--   Linha 64001 "6401" Campinas x São Paulo (0003 -> 0002, 95 km, 90 min); Linha 64002 "6402" São
--     Paulo x Rio de Janeiro (0002 -> 0004, 430 km, 360 min).
--   Horario 64001: 6401 Ida 13:00 on the mixed map 3 (executivo 02 and leito 04), selling both fares;
--     Horario 64002: 6402 Ida 16:00 on the double deck (type 1, map 1, two floors).
--   Viagem 64100 + 10 * d + 1 (schedule 64001) and + 2 (schedule 64002) for day d = 0..6 from the
--     load day; ViagemItem 64300 + 2 * (Viagem_Id - 64100) + n.
--   HorarioConexao 64001 + d: 0003 x 0004 on day d, legs HorarioConexaoTrecho 64001 + 2 * d (trip
--     64101 + 10 * d, issuing the connection discount) and 64002 + 2 * d (trip 64102 + 10 * d).
--     Tomorrow's connection: 64002. There is no connection 0003 x 0006.
--   Fares (Vigencia 800): 6401 0003 x 0002 40.00 executivo, 58.00 leito; 6402 0002 x 0004 130.00
--     double deck; boarding fee 5.25 at 0002 (080_Tarifas.sql).
--   DescontoRegra 64001: 10 % on the journey 0003 x 0004, for connections only.
--   FormaPagamento 64001 "PIX" (5 % at 0002), 64002 "Dinheiro", 64003 "Cartão" of "Korvane PDV" sales.
--   Fidelidade 64001: 10 % on line 6402 at 0002; Cashback 64001: 3 % on line 6402 at 0002.
--   ClasseTarifaria 64001 "Classe Rio" (light 10 %, standard 20 %, premium 30 %) on line 6402.
--
-- Try it (after scripts/run): tomorrow's connection as cashier 60001 at 0002. Over REST the answer is
-- the first output, the totals packet (TarifaConexao); over TCP the legs packet comes too.
--   curl -s -u pdvweb:demo-senha --data-binary '{"_parameters":["64002","0003","0004","0003","0004",
--     {"type":"uTipo.TSessao","id":1,"fields":{"Usuario_Id":60001,"Seccionamento_Id":2,
--     "Seccionamento_Codigo":"0002"}},null]}'
--     'http://127.0.0.1:1514/datasnap/rest/TSMHorarios/%22CarregarHorariosConexao_V2%22/'
--   The legs without prices: .../TSMHorarios/CarregarListaHorariosConexao/64002/0003/0004/0003/0004;
--   0003 x 0006 (.../CarregarListaHorariosConexao/64002/0003/0006/0003/0006) answers empty.
INSERT IGNORE INTO Parametro (Id, Nome, Valor) VALUES (64001, 'HabilitaCashback', 'S'),
  (64002, 'HabilitarProgramaFidelidade', 'S'), (64003, 'HabilitaPrecificacaoConexao', 'S'),
  (64004, 'HabilitarBuscaTarifaConsultaDeHorario', 'S'), (64005, 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'),
  (64006, 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');

INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id, PoderConcedente_Id)
  VALUES (64001, '6401', 'Campinas x São Paulo', 'Rodoviário', 1, 3, 2, 1),
         (64002, '6402', 'São Paulo x Rio de Janeiro', 'Rodoviário', 1, 2, 4, 1);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id, Descricao) VALUES (64001, 64001, 'Via Anhanguera'),
  (64002, 64002, 'Via Dutra');
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (64001, 3), (64002, 2), (64003, 2), (64004, 4);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso) VALUES
  (64001, 64001, 64001, 'Ida', 0, 0), (64002, 64001, 64002, 'Ida', 95, 90),
  (64003, 64001, 64001, 'Volta', 95, 90), (64004, 64001, 64002, 'Volta', 0, 0),
  (64005, 64002, 64003, 'Ida', 0, 0), (64006, 64002, 64004, 'Ida', 430, 360),
  (64007, 64002, 64003, 'Volta', 430, 360), (64008, 64002, 64004, 'Volta', 0, 0);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Seccionamento_Id_Referencia,
  Confirmado, VendaMultiplasTarifas) VALUES
  (64001, 64001, '13:00:00', 'Ida', 'Normal', 2, 3, 3, 1, 1),
  (64002, 64002, '16:00:00', 'Ida', 'Normal', 1, 1, 2, 1, 0);
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal) VALUES
  (64011, 64001, 64001, 0), (64012, 64001, 64002, 90), (64021, 64002, 64003, 0), (64022, 64002, 64004, 360);
INSERT INTO HorarioItemDetalhe (Id, HorarioItem_Id, Vigencia_Id) VALUES
  (64011, 64011, 400), (64012, 64012, 400), (64021, 64021, 400), (64022, 64022, 400);
INSERT INTO HorarioFrequencia (Id, Horario_Id, Frequencia_Id) VALUES (64001, 64001, 1), (64002, 64002, 1);
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id, Confirmado)
  SELECT 64100 + 10 * d.seq + h.Id - 64000, h.Id, CURRENT_DATE + INTERVAL d.seq DAY, h.HoraSaida, 'Normal',
         h.TipoVeiculo_Id, h.MapaPoltrona_Id, 1
    FROM Horario h JOIN seq_0_to_6 d WHERE h.Id IN (64001, 64002);
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)
  SELECT 64300 + 2 * (v.Id - 64100) + IF(i.TempoTotal = 0, 0, 1), v.Id, i.ComplementoRota_Id, i.TempoTotal, 1
    FROM Viagem v JOIN HorarioItem i ON i.Horario_Id = v.Horario_Id WHERE v.Id BETWEEN 64100 AND 64199;

INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem)
  SELECT 64001 + seq, 'Campinas x Rio de Janeiro via Tietê', 3, 4, CURRENT_DATE + INTERVAL seq DAY FROM seq_0_to_6;
INSERT INTO HorarioConexaoTrecho (Id, HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,
  Seccionamento_Id_Final, EmitirDescto)
  SELECT 64001 + 2 * seq, 64001 + seq, 1, 64001, 64101 + 10 * seq, 3, 2, 1 FROM seq_0_to_6
  UNION ALL
  SELECT 64002 + 2 * seq, 64001 + seq, 2, 64002, 64102 + 10 * seq, 2, 4, 0 FROM seq_0_to_6;

INSERT INTO Tarifa (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor) VALUES
  (64001, 64001, 3, 2, 2, 800, 40.00), (64002, 64001, 3, 2, 4, 800, 58.00), (64003, 64002, 2, 4, 1, 800, 130.00);

INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, MsgPassagem, MsgVigencia, Canal, ExclusivoConexao)
  VALUES (64001, 'Efetivo', 'Conexão Campinas x Rio', 10, 'Cheia', 'Desconto de 10% na conexão', 'Vigência aberta', 'Todos', 1);
INSERT INTO DescontoRegraTrecho (Id, DescontoRegra_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque)
  VALUES (64001, 64001, 3, 4);

INSERT INTO FormaPagamento (Id, Forma, Sistema, Operacao) VALUES
  (64001, 'PIX', 'Korvane PDV', 'Venda'), (64002, 'Dinheiro', 'Korvane PDV', 'Venda'), (64003, 'Cartão', 'Korvane PDV', 'Venda');
INSERT INTO FormaPagamentoDesconto (Id, FormaPagamento_Id, Seccionamento_Id, DataInicial, Percentual) VALUES
  (64001, 64001, 2, '2026-01-01', 5);
INSERT INTO Fidelidade (Id, Descricao, Tipo, Valor, DataInicial, Linha_Id, Seccionamento_Id) VALUES
  (64001, 'Fidelidade Rio', 'Percentual', 10, '2026-01-01', 64002, 2);
INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, AplicarSobreDescontos, Precedencia, VendaEmAberto, Linha_Id,
  Seccionamento_Id, DataVendaInicial) VALUES (64001, 'Cashback Rio', 'Agência', 'Percentual', 3, 0, 1, 1, 64002, 2, '2026-01-01');
INSERT INTO ClasseTarifaria (Id, Descricao, Confirmado, DataVigenciaInicial, DataVigenciaFinal, TipoTrecho, PercentualLight,
  PercentualStandard, PercentualPremium) VALUES (64001, 'Classe Rio', 1, '2026-01-01', '2099-12-31', 'Ambos', 10, 20, 30);
INSERT INTO ClasseTarifariaLinha (Id, ClasseTarifaria_Id, Linha_Id) VALUES (64001, 64001, 64002);
