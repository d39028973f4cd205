#pragma once
// A small fare network for the leg fare look-up. Line 1001 outbound: 0002 Tietê (SP) km 0, 0003
// Campinas (SP) 95, 0042 Pouso Alegre (MG) 230, 0005 Belo Horizonte (MG) 585, 0007 Fronteira (a town
// without state) 600. Line 1002 is the intra-state line of MG attached to 1001.
//   Periods: 1 from 2027-01-01, 2 from 2027-06-01, 3 from 2027-01-01 but cancelled.
//   Fares of 1001: 0002 x 0005 100.00 (reference 110.00; 104.00 from period 2; 1.00 in the cancelled
//     period), 120.00 for type 2 (category 02); 0002 x 0003 32.00 and 0003 x 0002 30.00; 0042 x 0005
//     80.00; 0007 x 0005 50.00 (stored the other way round). Fare of 1002: 0042 x 0005 70.00.
//   Tolls of 1001: km 200 5.00 both ways, km 100 1.00 on the way back; ferry km 590 2.00.
//   Boarding fees: 0002 5.25; 0042 3.00 from period 2.
//   Insurance: up to 100 km 1.20 (0.90 on line 1001), up to 300 km 2.40, beyond 3.60.
//   Additional fares of 1001: 1 0002 x 0005 "Conveniência" 1.50; 2 every leg of type 2
//     "Terminal" 0.80; 3 0042 x 0005 "Embarque MG" 2.00. None on 1002.
//   Resources of 1001: 0042 x 0005 10 % ("Líquida"); 0002 x 0007 without discount.
#include "tests/support/Cenario.h"

namespace korvane::test {

inline const std::string kRedeTarifa = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota;
DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo; DELETE FROM Vigencia;
DELETE FROM VigenciaCancel; DELETE FROM Tarifa; DELETE FROM TarifaAdicional; DELETE FROM TarifaSeguro; DELETE FROM Pedagio;
DELETE FROM Balsa; DELETE FROM TaxaEmbarque; DELETE FROM LinhaRecurso; DELETE FROM EstaduaisLinha;
DELETE FROM VendaBilhete; DELETE FROM TipoBilhete;
INSERT INTO UF (Id, Nome, Sigla) VALUES (1, 'São Paulo', 'SP'), (3, 'Minas Gerais', 'MG');
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (4, 'Pouso Alegre', 3),
  (5, 'Belo Horizonte', 3), (9, 'Fronteira', NULL);
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Tietê").Com("Localidade_Id", 1)
      .Agencia(3, "0003", "Campinas").Com("Localidade_Id", 2)
      .Agencia(42, "0042", "Pouso Alegre").Com("Localidade_Id", 4)
      .Agencia(5, "0005", "Belo Horizonte").Com("Localidade_Id", 5)
      .Agencia(7, "0007", "Fronteira").Com("Localidade_Id", 9)
      .Linha(1, "1001", 1)
      .Linha(2, "1002", 1)
      .Sql() + R"SQL(
INSERT INTO EstaduaisLinha (Linha_Id, Linha_Id_Estadual) VALUES (1, 2);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 2), (2, 3), (3, 42), (4, 5), (5, 7);
INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 'Ida', 0), (1, 2, 'Ida', 95), (1, 3, 'Ida', 230), (1, 4, 'Ida', 585), (1, 5, 'Ida', 600);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06'), (2, 'Executivo', '02');
INSERT INTO Vigencia (Id, DataInicial) VALUES (1, '2027-01-01'), (2, '2027-06-01'), (3, '2027-01-01');
INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (3);
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor, ValorReferencial) VALUES
  (1, 2, 5, NULL, 1, 100.00, 110.00), (1, 2, 5, 2, 1, 120.00, NULL), (1, 2, 5, NULL, 2, 104.00, NULL),
  (1, 2, 5, NULL, 3, 1.00, NULL), (1, 2, 3, NULL, 1, 32.00, NULL), (1, 3, 2, NULL, 1, 30.00, NULL),
  (1, 42, 5, NULL, 1, 80.00, NULL), (1, 5, 7, NULL, NULL, 50.00, NULL), (2, 42, 5, NULL, 1, 70.00, NULL);
INSERT INTO Pedagio (Linha_Id, KmPercurso, Sentido, Vigencia_Id, Valor) VALUES (1, 200, NULL, 1, 5.00), (1, 100, 'Volta', NULL, 1.00);
INSERT INTO Balsa (Linha_Id, KmPercurso, Valor) VALUES (1, 590, 2.00);
INSERT INTO TaxaEmbarque (Seccionamento_id, Valor, Vigencia_Id) VALUES (2, 5.25, NULL), (42, 3.00, 2);
INSERT INTO TarifaSeguro (Linha_Id, KmInicial, KmFinal, Valor) VALUES (NULL, 0, 100, 1.20), (NULL, 100.01, 300, 2.40),
  (NULL, 300.01, 99999, 3.60), (1, 0, 100, 0.90);
INSERT INTO TarifaAdicional (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Descricao, Valor) VALUES
  (1, 1, 2, 5, NULL, 'Conveniência', 1.50), (2, 1, NULL, NULL, 2, 'Terminal', 0.80), (3, 1, 42, 5, NULL, 'Embarque MG', 2.00);
INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DescontoPercentual, TipoTarifa) VALUES
  (1, 1, 42, 5, 10, 'Líquida'), (2, 1, 2, 7, 0, NULL);
)SQL";

// Leaves LinhaRecurso empty with its counter back at 1, as other suites number their rows from it.
inline const char* const kRedeTarifaFim = "DELETE FROM LinhaRecurso; ALTER TABLE LinhaRecurso AUTO_INCREMENT = 1;";

} // namespace korvane::test
