/*
 * Builds the SQL text on which the ALP seat tests run; nothing is executed here. A test hands its
 * cleanup, starting from Limpar(), and its world, starting from kRede, to its fixture, then
 * appends ALPs and reserved tickets made by the two functions at the end. kRede has to come before
 * the ALPs, which refer to its agencies by id. Reserved tickets refer to the network only by
 * codes, dates and times, so those values must agree by hand. Tests that need a sale add kVenda
 * and kLimparVenda themselves.
 */
#pragma once
// The world of the ALP seat tests (ids 9620000-9629999, agency codes 9621-9624, line 96201): line
// 96201 of company 9620001 (code "96209") runs 9621 (state X6) to 9622 (state Y6) over 100 km,
// and 9623 (state X6) at km 40; its schedule 9620001 leaves 08:00 "Ida" and trip 9620001 runs
// ten days from today. Fares: 9621 x 9622 33.33, 9621 x 9623 100.00; insurance 2.50 over any distance
// of the line; boarding fee 4.00 at 9621; additional fare "Conveniência" 3.00 on 9621 x 9622; toll
// 6.40 at km 50 (inside 9621 x 9622 and 9621 x 9624). 9624 (state X6) lies at km 70: fare 100.00 from
// 9621 with the additional fares "BALSA" 3.00 and "PEDÁGIO" 6.40. Categories "01" and "03" are vehicle
// types 9620001 and 9620003.
//
// Reserved tickets (model "   RESERVA", seat 12, sold at 9621, passenger Rita Reserva) come from
// Reserva(); ALPs from Alp().
#include "tests/db/alp/AlpFixture.h"
#include "tests/support/Cenario.h"

#include <string>

namespace alpreserva {

using namespace alptest;
using korvane::test::DiasDeHoje;

// Rows come after those they refer to, from states down to fares. The ids of ComplementoRota do
// not follow those of the agencies: 9620002 is agency 9620003 (code 9623, km 40) and 9620003 is
// agency 9620002 (code 9622, km 100). The toll at km 50 therefore lies outside 9621 x 9623, which
// ends at km 40. On 9621 x 9624 the amount 6.40 occurs twice, as the additional fare "PEDÁGIO" and
// as that toll, so a change to one leaves the other in place.
inline const std::string kRede =
    "INSERT INTO UF (Id, Nome, Sigla) VALUES (9620001, 'Estado ALP Um', 'X6'), (9620002, 'Estado ALP Dois', 'Y6');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9620001, 'Origem ALP', 9620001), (9620002, 'Destino ALP', 9620002);" +
    korvane::test::Cenario()
        .Agencia(9620001, "9621", "ALP Origem").Com("Localidade_Id", 9620001)
        .Agencia(9620002, "9622", "ALP Destino").Com("Localidade_Id", 9620002)
        .Agencia(9620003, "9623", "ALP Meio").Com("Localidade_Id", 9620001)
        .Agencia(9620004, "9624", "ALP Balsa").Com("Localidade_Id", 9620001)
        .Empresa(9620001, "Viação ALP", "96209")
        .Linha(9620001, "96201")
        .Horario(9620001, "08:00:00", "Ida")
        .Viagem(9620001, DiasDeHoje{10})
        .Sql() +
    " INSERT INTO Parametro (Nome, Valor) VALUES ('PedagioAdicionalIntegrado', '0'), ('MelhorIdadeDescontoPercentual', '50'),"
    "  ('HabilitaLogErrorFormatacao', '0');"
    " INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (9620001, 'ALP Convencional', '01'),"
    "  (9620003, 'ALP Leito', '03');"
    " INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (9620001, 9620001);"
    " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (9620001, 9620001), (9620002, 9620003), (9620003, 9620002),"
    "  (9620004, 9620004);"
    " INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES"
    "  (9620001, 9620001, 'Ida', 0), (9620001, 9620002, 'Ida', 40), (9620001, 9620003, 'Ida', 100),"
    "  (9620001, 9620004, 'Ida', 70);"
    " INSERT INTO Tarifa (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)"
    "  VALUES (9620001, 9620001, 9620001, 9620002, NULL, NULL, 33.33), (9620002, 9620001, 9620001, 9620003, NULL, NULL, 100.00),"
    "  (9620003, 9620001, 9620001, 9620004, NULL, NULL, 100.00);"
    " INSERT INTO TarifaSeguro (Id, Linha_Id, KmInicial, KmFinal, Valor, Vigencia_Id) VALUES (9620001, 9620001, 0, 9999, 2.50, NULL);"
    " INSERT INTO TaxaEmbarque (Id, Seccionamento_id, Valor, Vigencia_Id) VALUES (9620001, 9620001, 4.00, NULL);"
    " INSERT INTO TarifaAdicional (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Descricao, Valor)"
    "  VALUES (9620001, 9620001, 9620001, 9620002, NULL, 'Conveniência', 3.00),"
    "  (9620002, 9620001, 9620001, 9620004, NULL, 'BALSA', 3.00), (9620003, 9620001, 9620001, 9620004, NULL, 'PEDÁGIO', 6.40);"
    " INSERT INTO Pedagio (Id, Linha_Id, KmPercurso, Valor, Sentido, TipoVeiculo_Id, Vigencia_Id)"
    "  VALUES (9620001, 9620001, 50, 6.40, NULL, NULL, NULL);";

// Rows that point to others go first, such as LinhaKmTempo before the route tables and Localidade
// before UF. AlpRequisicao is found through ALPPassagem, so this text must run while the
// itineraries still exist. The Parametro rows are deleted by name, whatever their origin, because
// kRede inserts them without an id of the range.
inline const std::string kLimparRede =
    "DELETE FROM Pedagio WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM TarifaAdicional WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM TaxaEmbarque WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM TarifaSeguro WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Tarifa WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM TipoVeiculo WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM LinhaKmTempo WHERE ItinerarioLinhaRota_Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM ComplementoRota WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM ItinerarioLinhaRota WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Viagem WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM Horario WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Linha WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM UF WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM AlpRequisicao WHERE AlpPassagem_Id IN (SELECT Id FROM ALPPassagem WHERE ALP_Id BETWEEN 9620000 AND 9629999);"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Parametro WHERE Nome IN ('PedagioAdicionalIntegrado', 'MelhorIdadeDescontoPercentual',"
    "  'HabilitaLogErrorFormatacao');";

// The conversions' rows: sale 9620501 at 9622 by seller "S962" (Pessoa 9620601), and what the
// conversions write (tickets of company 96209 on forms, their satellites, sale items, receipts).
inline const std::string kLimparVenda =
    "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '96209');"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '96209');"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '96209');"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM MyOrb.Desconto WHERE Id IN (SELECT Desconto_Id FROM MyOrb.DescontoItem WHERE Empresa IN ('96209', '00962'));"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa IN ('96209', '00962'); DELETE FROM MyOrb.Desconto WHERE Id = 9620801;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '96209';"
    " DELETE FROM Venda WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM PessoaFuncionario WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM Contrato WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM Requisicao WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM Produto WHERE Id BETWEEN 9620000 AND 9629999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9620000 AND 9629999; DELETE FROM SerieImpresso WHERE Id BETWEEN 9620000 AND 9629999;";

// Needs kRede first, for agency 9620002. The seller's employee row and the sale are removed by
// kLimparVenda but the Pessoa row by kLimparRede, so the sale cleanup belongs before Limpar().
inline const std::string kVenda =
    " INSERT INTO Pessoa (Id, Nome) VALUES (9620601, 'Vera Vendedora');"
    " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (9620601, 9620601, 'S962');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Pessoa_Id_Vendedor, DataOperacao) VALUES (9620501, 9620002, 'Venda', 9620601,"
    "  CURRENT_DATE);";

// The network part precedes LimparAlp() because its AlpRequisicao delete looks up the ALP's
// itineraries. The sale rows are not covered.
inline std::string Limpar() { return kLimparRede + LimparAlp(9620000, 9629999, {"9621", "9622", "9623", "9624"}); }

// An ALP of the world.
inline std::string Alp(int id, const std::string& tipo, bool idoso = false)
{
    // The ALP is confirmed, issued at 9621 for 9622 and valid for 30 days from today, with its id
    // as its number. Customer, collector and itineraries are left to the caller, who can append an
    // UPDATE since the text ends its statement. The kind goes between quotes unescaped, so it must
    // hold no apostrophe.
    return "INSERT INTO ALP (Id, Numero, Tipo, Idoso, Confirmada, Seccionamento_Id_AgenciaEmitente,"
           " Seccionamento_Id_AgenciaDestino, DataOperacao, DataValidade) VALUES (" +
           std::to_string(id) + ", " + std::to_string(id) + ", '" + tipo + "', " + (idoso ? "1" : "0") +
           ", 1, 9620001, 9620002, CURRENT_DATE, CURRENT_DATE + INTERVAL 30 DAY);";
}

// A reserved ticket of trip 9620001 on the leg origem x destino, category categ.
inline std::string Reserva(int id, const std::string& destino = "9622", const std::string& categ = "01",
                           const std::string& poltrona = "12")
{
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, CodLin, Linha, Sentido,"
           " HorInic, HorPart, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa,"
           " CodAgExt, SitBilh, NomePass, NumDoc, OrgExp, Fone) VALUES (" +
           std::to_string(id) + ", '96209', '96209', '   RESERVA', '    9', '" + std::string(10 - std::to_string(id).size(), '0') +
           std::to_string(id) + "', NOW(), CURRENT_DATE + INTERVAL 10 DAY, CURRENT_DATE + INTERVAL 10 DAY, '96201', '96201', '1',"
           " '08:00:00', '08:00:00', '" + categ + "', '" + poltrona + "', '9621', '" + destino + "', '9621', '" + destino +
           "', 0, 0, 0, 0, 0, '9621', 'N', 'Rita Reserva', '11122233344', 'SSP', '(11) 96200-0000');";
}

} // namespace alpreserva
