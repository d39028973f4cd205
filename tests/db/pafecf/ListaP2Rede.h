#pragma once
// The P2 product list's network: the small fare network of the fare tests (tests/db/tarifa/RedeTarifa.h)
// with its fares in force today and line 1001 of company "00001" on the itineraries 0002 x 0003 (fare
// 10.00, insurance 0.50, boarding fee 2.00, no toll nor additional fare; the destination's name makes
// the descriptions 49 and 52 characters long) and 0002 x 0007 (no fare). SP's rate is 12, MG's 18.
#include "tests/db/tarifa/RedeTarifa.h"

#include <string>
#include <vector>

namespace listap2 {

inline const std::string kRede = korvane::test::kRedeTarifa + R"SQL(
UPDATE Seccionamento SET Nome = 'Campinas Terminal Rodoviário Ramos' WHERE Id = 3;
DELETE FROM ItinerarioLinha; DELETE FROM Pessoa WHERE Id = 1; INSERT INTO Pessoa (Id, Nome) VALUES (1, 'Viação Korvane');
DELETE FROM Horario WHERE Linha_Id = 1; DELETE FROM PessoaEmpresa WHERE Pessoa_Id = 1;
INSERT INTO PessoaEmpresa (Codigo, Pessoa_Id) VALUES ('00001', 1);
INSERT INTO ItinerarioLinha (Linha_Id, SeccionamentoInicial_Id, SeccionamentoFinal_Id, Position) VALUES
  (1, 2, 3, 1), (1, 2, 7, 2);
UPDATE Tarifa SET Valor = 10.00 WHERE Linha_Id = 1 AND Seccionamento_Id_Origem = 2 AND Seccionamento_Id_Destino = 3;
UPDATE TarifaSeguro SET Valor = 0.50 WHERE Linha_Id = 1;
UPDATE TaxaEmbarque SET Valor = 2.00 WHERE Seccionamento_id = 2;
UPDATE UF SET ICMSSaida = 12 WHERE Sigla = 'SP';
UPDATE UF SET ICMSSaida = 18 WHERE Sigla = 'MG';
UPDATE Vigencia SET DataInicial = '2020-01-01' WHERE Id = 1;
UPDATE Vigencia SET DataInicial = '2099-01-01' WHERE Id = 2;
DELETE FROM Parametro WHERE Nome = 'PedagioAdicionalIntegrado';
INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', 'N');
)SQL";

// The list's rows (every field, "|"-joined) at the state's rate, with the fare of 0002 x 0003.
inline std::vector<std::string> Lista(const std::string& aliquota, const std::string& tarifa = "10,00")
{
    const std::string comum = "1001|0002|0003|";
    const std::string fim = "|UN|";
    return {comum + "123|Tietê - Campinas Terminal Rodoviário Ramos Tarifa" + fim + tarifa + "|T|P|T|" + aliquota + "|",
            comum + "125|Tietê - Campinas Terminal Rodoviário Ramos Seguro" + fim + "0,50|T|P|T|" + aliquota + "|",
            comum + "124|Tietê - Campinas Terminal Rodoviário Ramos Taxa em" + fim + "2,00|T|P|T|" + aliquota + "|"};
}

} // namespace listap2
