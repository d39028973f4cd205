/*
 * Supplies the cleanup and seed SQL for the counterpart tests, as two strings that the test class
 * hands to its base class. The seeded ALPs differ from one another in one condition at a time, so
 * a test can tell which one decided the outcome. Expected amounts and texts in the tests are
 * derived from these literals, so a change here has to be carried over there.
 */
#pragma once
// The counterpart and payment-link tests' world, ids 9980000-9980999: agency 9980001 "9981" (an active
// and an inactive card-operator terminal) and 9980002 "9982" (none); user 9980001, employee "F77"
// Carla of agency "9981"; customer 9980001. ALPs:
//   9980001 "Agência", confirmed, cash 30.00 and fee 2.00, destination 9981: its one itinerary issued
//           (ticket 9980001 "N"), reserved ticket 9980002 still linked;
//   9980002 like it, but its itinerary of 2 has one ticket: pending;
//   9980003 confirmed, no cash; 9980004 cash 10.00 at 9982 (no terminal); 9980005 not confirmed.
#include "tests/db/alp/AlpFixture.h"

#include <string>

namespace contrapartida {

using namespace alptest;

// ALPContraPartida rows are written by the code under test, so they are found by their ALP and not
// by an id chosen here. Manual counterparts are found by the form's id, which a test must
// therefore take from the reserved range. The ticket history is cleared by company code 99801, the
// one the seeded tickets carry.
inline const std::string kLimpar =
    LimparAlp(9980000, 9980999, {"9981", "9982"}) +
    " DELETE FROM ALPContraPartida WHERE ALP_Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM AlpContraPartidaManual WHERE ProdutoIndividual_Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM AlpPagamentoLink WHERE Alp_Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM SeccionamentoCartaoZucard WHERE Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 9980000 AND 9980999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9980000 AND 9980999;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '99801';"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9980000 AND 9980999;";

// Cash 30 less fee 2 gives the refund of 28 the tests expect, and a ticket of 50 plus 5 gives the
// receipt's 55. Itinerary 9980002 asks for 2 tickets and has one, while those of ALPs 9980003 to
// 9980005 ask for 0 and so leave nothing pending. Itineraries share the id of their ALP. Reserved
// ticket 9980002 is linked to two itineraries, so a release that went by ticket instead of by
// itinerary would be noticed.
inline const std::string kMundo =
    korvane::test::Cenario().Agencia(9980001, "9981", "Centro CP").Agencia(9980002, "9982", "Norte CP").Sql() +
    " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (9980001, 9980001, 1), (9980002, 9980001, 0);"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMailWeb) VALUES"
    "  (9980001, 'Carla Mendes', 'Carla', NULL, NULL, NULL),"
    "  (9980002, 'Bruno Lima', 'Bruno', '(31) 3333-4444', '(31) 99999-0000', 'bruno@exemplo.test');"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (9980001, 'F77');"
    " INSERT INTO Usuarios (IdUser, Login, Seccionamento_Id, Pessoa_Id_Funcionario) VALUES (9980001, 'carla', 9980001, 9980001);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, ValorDinheiro, ValorDespesa, Seccionamento_Id_AgenciaDestino,"
    "  Seccionamento_Id_AgenciaEmitente, Pessoa_Id_Cliente) VALUES"
    "  (9980001, 501, 'Agência', 1, 30, 2, 9980001, 9980001, 9980002), (9980002, 502, 'Agência', 1, 30, 2, 9980001, 9980001, 9980002),"
    "  (9980003, 503, 'Agência', 1, 0, 0, 9980001, 9980001, 9980002), (9980004, 504, 'Agência', 1, 10, 0, 9980002, 9980001, 9980002),"
    "  (9980005, 505, 'Agência', 0, 10, 0, 9980001, 9980001, 9980002);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, TaxaEmbarque, Seguro, Seccionamento_Id_Origem,"
    "  Seccionamento_Id_Destino) VALUES (9980001, 9980001, 1, 50, 5, 0, 9980001, 9980002),"
    "  (9980002, 9980002, 2, 50, 5, 0, 9980001, 9980002), (9980003, 9980003, 0, 0, 0, 0, 9980001, 9980002),"
    "  (9980004, 9980004, 0, 0, 0, 0, 9980001, 9980002), (9980005, 9980005, 0, 0, 0, 0, 9980001, 9980002);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, TipoBilh, Tarifa, TaxaEmb, Seguro,"
    "  Pedagio, Balsa, CodOrig, CodDes, Agencia) VALUES"
    "  (9980001, '99801', '99801', 'ALPCP     ', '1    ', '0009980001', 'N', '03', 50, 5, 0, 0, 0, '9981', '9982', '9981'),"
    "  (9980002, '99801', '99801', 'ALPCP     ', '1    ', '0009980002', 'S', '03', 50, 5, 0, 0, 0, '9981', '9982', '9981'),"
    "  (9980003, '99801', '99801', 'ALPCP     ', '1    ', '0009980003', 'N', '03', 50, 5, 0, 0, 0, '9981', '9982', '9981');"
    " INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9980001, 9980001), (9980002, 9980003);"
    " INSERT INTO ALPPassagemReserva (ALPPassagem_Id, MSGPA50_Id) VALUES (9980001, 9980002), (9980002, 9980002)";

} // namespace contrapartida
