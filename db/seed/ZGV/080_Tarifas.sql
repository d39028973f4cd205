-- Fares of the demo line 1001 (040_Rede.sql) and their components.
--
-- Ids and codes for other seed files and tests:
--   Vigencia 800 open from 2026-01-01: the period of every fare row below.
--   Tarifa: every pair of stops of line 1001, 8.00 + 0.19 per km (convencional, any vehicle type),
--     and typed rows for double deck (type 1) x 1.45, executivo (2) x 1.25 and leito (4) x 1.90,
--     each rounded to cents. 0002 x 0005 (585 km): 119.15 convencional, 172.77 double deck,
--     148.94 executivo, 226.39 leito; its reference fare is 125.00 for every type.
--   TaxaEmbarque: 5.25 boarding at 0002 (row 1), 4.85 at 0005 (row 3).
--   TarifaSeguro: up to 100 km 1.20, up to 300 km 2.40, beyond 3.60.
--   Pedagio 1: km 200 of line 1001, between 0041 (SP) and 0042 (MG), 3.50 a passenger: the
--     interstate legs pay it.
--   TarifaAdicional 1: "Taxa de conveniência" 1.50 on 0002 x 0005; 2: "Acesso ao terminal" 0.80
--     on every leg of line 1001 for double deck (type 1).
--   LinhaRecurso 2: line 1001 sells 0043 x 0005 as one run, 10 % off its inner legs ("Líquida").
--   VendaBilhete 1 (promotional action, ticket type 28): 10 % off, covers the boarding fee.
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (800, '2026-01-01', NULL);

INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)
  SELECT 1, a.Seccionamento_Id, b.Seccionamento_Id, NULL, 800, ROUND(8 + 0.19 * (kb.KmPercurso - ka.KmPercurso), 2)
    FROM LinhaKmTempo ka
    JOIN LinhaKmTempo kb ON kb.ItinerarioLinhaRota_Id = ka.ItinerarioLinhaRota_Id AND kb.Sentido = 'Ida'
                        AND kb.KmPercurso > ka.KmPercurso
    JOIN ComplementoRota a ON a.Id = ka.ComplementoRota_Id
    JOIN ComplementoRota b ON b.Id = kb.ComplementoRota_Id
   WHERE ka.ItinerarioLinhaRota_Id = 1 AND ka.Sentido = 'Ida';
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)
  SELECT T.Linha_Id, T.Seccionamento_Id_Origem, T.Seccionamento_Id_Destino, F.Tipo, 800, ROUND(T.Valor * F.Fator, 2)
    FROM Tarifa T
    JOIN (SELECT 1 AS Tipo, 1.45 AS Fator UNION ALL SELECT 2, 1.25 UNION ALL SELECT 4, 1.90) F
   WHERE T.TipoVeiculo_Id IS NULL AND T.Linha_Id = 1;
UPDATE Tarifa SET ValorReferencial = 125.00
 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2 AND Seccionamento_Id_Destino = 5;

UPDATE TaxaEmbarque SET Valor = 5.25 WHERE Id = 1;
UPDATE TaxaEmbarque SET Valor = 4.85 WHERE Id = 3;

INSERT INTO TarifaSeguro (Id, Linha_Id, KmInicial, KmFinal, Vigencia_Id, Valor) VALUES
  (1, NULL, 0, 100, 800, 1.20), (2, NULL, 100.01, 300, 800, 2.40), (3, NULL, 300.01, 99999, 800, 3.60);

INSERT INTO Pedagio (Id, Linha_Id, Descricao, KmPercurso, Sentido, TipoVeiculo_Id, Vigencia_Id, Valor) VALUES
  (1, 1, 'Praça da divisa SP/MG', 200, NULL, NULL, 800, 3.50);

INSERT INTO TarifaAdicional (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Descricao, Valor) VALUES
  (1, 1, 2, 5, NULL, 800, 'Taxa de conveniência', 1.50),
  (2, 1, NULL, NULL, 1, 800, 'Acesso ao terminal', 0.80);

INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DescontoPercentual, TipoTarifa) VALUES
  (2, 1, 43, 5, 10, 'Líquida');

UPDATE VendaBilhete SET DescontoTipo = 'Percentual', DescontoValor = 10, ImprimirBilhete = 1, ImprimirBilheteMensagem = 1,
  IncluirTaxaEmbarque = 1, PermitirAplicarDesconto = 1, BilheteMensagem = 'Ação promocional de aniversário'
 WHERE Id = 1;
