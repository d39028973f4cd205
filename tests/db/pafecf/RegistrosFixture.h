/*
 * Loads a fixed set of sales, tickets and printer records into the database and compares the
 * module's answers with expected rows written as text. Before each test ComRegistros::SetUp brings
 * up the test service and calls Preparar, which runs kLimpar and then kDados. A test then hands
 * Conferir a table of Caso entries; each call runs on the fixture's one module, and Linhas turns
 * the packet into sorted strings to compare. Nothing is removed after a test: its rows stay until
 * the next Preparar. The totals expected by the tests are derived from kDados, so changing a value
 * there changes answers in several tests.
 */
#pragma once
// The fixture of the fiscal register and fiscal menu tests (ids 9_840_000…): agency "98401" in PR
// with two printers, a few days of coupon sales in February 2024 and one in March, their settlements,
// Reducao Z and general-report items, and one line with one trip.
//
//   sale     day    printer  COO   ticket (board → alight)  Tarifa Seguro TaxaEmb Pedagio Balsa  notes
//   9840301  02-10  …001     1001  T1 98401 PR → 98402 SC   100    2      4       1.5     3      cash
//                            1002  T2 98401 PR → 98403 PR    50    0      0       0       0
//   9840302  02-11  …001     1003  T3 98401 PR → 98402 SC    80    0      3       0       0      cash 40 + card 43
//   9840303  02-10  …001     1004  T4 98401 PR → 98403 PR    70                                   cancelled, CCF 504 cancelled
//   9840304  02-11  …002     2001  T5 98402 SC → 98401 PR     0    5                              card
//   9840305  02-10  …001     1006  T6 98401 PR → 98403 PR    40                                   invoice 000123
//   9840306  02-29  …001     1007  T7 98401 PR → 98403 PR    10
//   9840307  03-01  …001     1008  T8 98401 PR → 98403 PR    20
//   9840308  02-10  a confirmed manual sale ("Confirmação") of two items, settled by card 30
// Every sale is of agency 98401; every ticket's CPF buyer is 11122233344 (T1, T2, T7, T8) or
// 55566677788 (T3, T6) or 99900011122 (T4); T5's document is an RG. Line 98490's outbound 08:00 trip of the 10th is
// an "Extra" (an unconfirmed "Cancelada" comes first, a "Normal" after).
#include "modules/pafecf/uSMPAFECF.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace registrosteste {

// Rows that refer to others go before the rows they refer to, for example Viagem before Horario
// and Horario before Linha. The link tables VendaItem, VendaPlanoAcerto and VendaCancelamento are
// cleared by Venda_Id because kDados gives their rows no Id. A new row needs an id between 9840000
// and 9849999, or it survives the clean-up and is inserted again by the next test. States,
// agencies and the line are also deleted by their code, whatever their id, so a row left by
// another suite with the same Sigla or Codigo cannot stand beside these.
inline const char* const kLimpar =
    "DELETE FROM ECFItem_RG WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM ECFItemDescricao WHERE ID BETWEEN 9840000 AND 9849999;"
    "DELETE FROM ECFItemReducaoZ WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM PlanoAcerto WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Planopagto WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM VendaItemECF WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Venda WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Viagem WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Horario WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM TipoVeiculo WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Linha WHERE Id BETWEEN 9840000 AND 9849999 OR Codigo = '98490';"
    "DELETE FROM ECFItem WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM ECF WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Pessoa WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM Seccionamento WHERE Id BETWEEN 9840000 AND 9849999 OR Codigo IN ('98401', '98402', '98403');"
    "DELETE FROM Localidade WHERE Id BETWEEN 9840000 AND 9849999;"
    "DELETE FROM UF WHERE Id BETWEEN 9840000 AND 9849999 OR Sigla IN ('PR', 'SC', 'BA');";

// Settlement 9840071 is 157.50, that is T1 at 107.50 (100 + 2 + 4 + 1.50, without the 3 of Balsa)
// plus T2 at 50; it is the only one whose ValorPago differs from Valor, so reading the wrong
// column shows up as 160. T2 has no company and T5 has "00009", unlike the other tickets. Manual
// sale 9840308 reaches T1 and T2 through VendaItem, the other sales reach theirs through
// VendaItemECF. The Reducao Z days of movement carry 23:55, so a search by day must cover the
// whole day. ECFItemDescricao is inserted as 02 then 01, which exposes an answer left in insertion
// order.
inline const char* const kDados =
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida, Pais_Id) VALUES (9840001, 'Paraná', 'PR', 12, 1),"
    " (9840002, 'Santa Catarina', 'SC', 17, 1), (9840003, 'Bahia', 'BA', 18, 1);"
    "INSERT INTO Localidade (Id, Nome, UF_Id, CodigoIBGE) VALUES (9840011, 'CURITIBA', 9840001, '4106902'),"
    " (9840012, 'JOINVILLE', 9840002, '4209102'), (9840013, 'PONTA GROSSA', 9840001, '4119905');"
    "INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES"
    " (9840021, '98401', 'RODOVIÁRIA CURITIBA', 9840011), (9840022, '98402', 'RODOVIÁRIA JOINVILLE', 9840012),"
    " (9840023, '98403', 'RODOVIÁRIA PONTA GROSSA', 9840013);"
    "INSERT INTO Pessoa (Id, Nome) VALUES (9840051, 'Viação Teste Paraná');"
    "INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9840051, '7', 9840051);"
    "INSERT INTO ECF (Id, Seccionamento_Id, Descricao) VALUES (9840031, 9840021, 'Caixas Curitiba');"
    "INSERT INTO ECFItem (Id, ECF_Id, Serial, PDV, Pessoa_Id, Serie, Sequencial, Porta, NumeroBilhete, TipoECF,"
    " MarcaECF, ModeloECF, NumeroOrdemUsuarioECF, MFAdicional, ICMS) VALUES"
    " (9840041, 9840031, 'RG984000001', 1, 9840051, 'E', 3, 'COM1', 10, 'ECF-IF', 'BEMATECH', 'MP-4200', 1, 'A', 12),"
    " (9840042, 9840031, 'RG984000002', 2, 9840051, 'E', 4, 'COM2', 20, 'ECF-IF', 'EPSON', 'TM-T81', 2, 'B', 17);"
    "INSERT INTO Planopagto (Id, Descricao) VALUES (9840061, 'Dinheiro'), (9840062, 'Cartão de crédito');"
    "INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago) VALUES (9840071, 9840061, 157.50, 160),"
    " (9840072, 9840061, 40, 40), (9840073, 9840062, 43, 43), (9840074, 9840061, 70, 70), (9840075, 9840062, 5, 5),"
    " (9840076, 9840061, 40, 40), (9840077, 9840061, 10, 10), (9840078, 9840061, 20, 20),"
    " (9840079, 9840062, 30, 30);"
    "INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, DataRegistro) VALUES"
    " (9840301, 9840021, 'Venda', 1, '2024-02-10'), (9840302, 9840021, 'Venda', 1, '2024-02-11'),"
    " (9840303, 9840021, 'Venda', 1, '2024-02-10'), (9840304, 9840021, 'Venda', 1, '2024-02-11'),"
    " (9840305, 9840021, 'Venda', 1, '2024-02-10'), (9840306, 9840021, 'Venda', 1, '2024-02-29'),"
    " (9840307, 9840021, 'Venda', 1, '2024-03-01'), (9840308, 9840021, 'Confirmação', 1, '2024-02-10');"
    "INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (9840308, 9840101), (9840308, 9840102);"
    "INSERT INTO VendaCancelamento (Venda_Id) VALUES (9840303);"
    "INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (9840301, 9840071), (9840302, 9840072),"
    " (9840302, 9840073), (9840303, 9840074), (9840304, 9840075), (9840305, 9840076), (9840306, 9840077),"
    " (9840307, 9840078), (9840308, 9840079);"
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, Saida, CodLin, Sentido, HorInic, Categ,"
    " Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, CodAgExt, SitBilh,"
    " NomePass, NumDoc, OrgExp) VALUES"
    " (9840101, '00007', 'ECF', 'E', '000101', '2024-02-10 09:00', '2024-02-10', '98490', '1', '08:00', '01', '01',"
    "  '98401', '98402', '98401', '98402', 100, 2, 4, 1.5, 3, '98401', 'N', 'ANA', '11122233344', 'CPF'),"
    " (9840102, NULL, 'ECF', 'E', '000102', '2024-02-10 09:05', '2024-02-10', '98490', '1', '08:00', '01', '02',"
    "  '98401', '98403', '98401', '98403', 50, 0, 0, 0, 0, '98401', 'N', 'BRUNO', '11122233344', 'CPF'),"
    " (9840103, '00007', 'ECF', 'E', '000103', '2024-02-11 10:00', '2024-02-11', '98490', '1', '08:00', '02', '03',"
    "  '98401', '98402', '98401', '98402', 80, 0, 3, 0, 0, '98401', 'N', 'CARLA', '55566677788', 'CPF'),"
    " (9840104, '00007', 'ECF', 'E', '000104', '2024-02-10 11:00', '2024-02-10', '98490', '1', '08:00', '01', '04',"
    "  '98401', '98403', '98401', '98403', 70, 0, 0, 0, 0, '98401', 'C', 'DAVI', '99900011122', 'CPF'),"
    " (9840105, '00009', 'ECF', 'E', '000105', '2024-02-11 12:00', '2024-02-11', '98490', '2', '18:00', '01', '05',"
    "  '98402', '98401', '98402', '98401', 0, 5, 0, 0, 0, '98401', 'N', 'ELIS', '12345', 'RG'),"
    " (9840106, '00007', 'ECF', 'E', '000106', '2024-02-10 13:00', '2024-02-10', '98490', '1', '08:00', '01', '06',"
    "  '98401', '98403', '98401', '98403', 40, 0, 0, 0, 0, '98401', 'N', 'FABIO', '55566677788', 'CPF'),"
    " (9840107, '00007', 'ECF', 'E', '000107', '2024-02-29 14:00', '2024-02-29', '98490', '1', '08:00', '01', '07',"
    "  '98401', '98403', '98401', '98403', 10, 0, 0, 0, 0, '98401', 'N', 'GIL', '11122233344', 'CPF'),"
    " (9840108, '00007', 'ECF', 'E', '000108', '2024-03-01 15:00', '2024-03-01', '98490', '1', '08:00', '01', '08',"
    "  '98401', '98403', '98401', '98403', 20, 0, 0, 0, 0, '98401', 'N', 'HUGO', '11122233344', 'CPF');"
    "INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, ECFItem_Id, NumeroECF, CRZ, COO, CCF, CRO, MFAdicional,"
    " Aliquota, NumeroOrdemUsuarioECF, GRG, GNF, DataImpressao, HoraImpressao, CCFCancelado, NF) VALUES"
    " (9840201, 9840301, 9840101, 9840041, 'RG984000001', 42, 1001, 501, 1, 'A', '12', 1, 7, 8, '2024-02-10', '09:00', NULL, NULL),"
    " (9840202, 9840301, 9840102, 9840041, 'RG984000001', 42, 1002, 502, 1, 'A', '12', 1, 7, 8, '2024-02-10', '09:05', NULL, NULL),"
    " (9840203, 9840302, 9840103, 9840041, 'RG984000001', 43, 1003, 503, 1, 'A', '12', 1, 7, 8, '2024-02-11', '10:00', NULL, NULL),"
    " (9840204, 9840303, 9840104, 9840041, 'RG984000001', 42, 1004, 504, 1, 'A', '12', 1, 7, 8, '2024-02-10', '11:00', 504, NULL),"
    " (9840205, 9840304, 9840105, 9840042, 'RG984000002', 7, 2001, 601, 1, 'B', '12', 2, 9, 9, '2024-02-11', '12:00', NULL, NULL),"
    " (9840206, 9840305, 9840106, 9840041, 'RG984000001', 42, 1006, 506, 1, 'A', '12', 1, 7, 8, '2024-02-10', '13:00', NULL, '000123'),"
    " (9840207, 9840306, 9840107, 9840041, 'RG984000001', 60, 1007, 507, 1, 'A', '12', 1, 7, 8, '2024-02-29', '14:00', NULL, NULL),"
    " (9840208, 9840307, 9840108, 9840041, 'RG984000001', 61, 1008, 508, 1, 'A', '12', 1, 7, 8, '2024-03-01', '15:00', NULL, NULL);"
    "INSERT INTO ECFItemReducaoZ (Id, ECFItem_Id, DataEmissao, HoraEmissao, CRZ, COO, CRO, DataMovimento,"
    " VendaBrutaDiaria, TotalizadorParcial, RegistroP2) VALUES"
    " (9840501, 9840041, '2024-02-11', '00:05', '0042', '001010', '001', '2024-02-10 23:55', 25750, 9000, 1),"
    " (9840502, 9840041, '2024-02-12', '00:05', '0043', '001011', '001', '2024-02-11 23:55', 8300, 9083, 0);"
    "INSERT INTO ECFItem_RG (Id, ECFItem_Id, DataRegistro, HoraRegistro, COO, TipoDoc, Valor, Totalizador, Agencia,"
    " CRZ) VALUES (9840601, 9840041, '2024-02-10', '10:00', '001011', 'CN', 10.5, 0, '98401', '0042'),"
    " (9840602, 9840041, '2024-02-10', '11:00', '001012', 'CN', 4.5, 0, '98401', '0042'),"
    " (9840603, 9840041, '2024-02-10', '12:00', '001013', 'RG', 100, 0, '98401', '0042'),"
    " (9840604, 9840042, '2024-02-10', '12:00', '002013', 'CN', 7, 0, '98402', '0007');"
    "INSERT INTO ECFItemDescricao (ID, Codigo, Descricao) VALUES (9840702, '02', 'Excesso de bagagem'),"
    " (9840701, '01', 'Passagem');"
    "INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id) VALUES"
    " (9840801, '98490', 9840051, 9840021, 9840022);"
    "INSERT INTO TipoVeiculo (Id, Descricao_Empresa) VALUES (9840821, 'Convencional');"
    "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (9840811, 9840801, '08:00', 'Ida');"
    "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, Confirmado) VALUES"
    " (9840830, 9840811, '2024-02-10', '08:00', 'Cancelada', 9840821, 0),"
    " (9840831, 9840811, '2024-02-10', '08:00', 'Extra', 9840821, 1),"
    " (9840832, 9840811, '2024-02-10', '08:00', 'Normal', 9840821, 1);";

// Both strings go out in a single call, clean-up first, so it can be repeated over its own
// leftovers. Each statement needs its closing semicolon: without the last one of kLimpar, its
// final DELETE would run into the first INSERT.
inline void Preparar() { korvane::test::ExecRaw(std::string(kLimpar) + kDados, "ZGV"); }

// The named fields of the packet's rows joined by "|" ("-" for NULL), rows sorted.
inline std::vector<std::string> Linhas(const rtl::Variant& pacote, const std::vector<std::string>& campos)
{
    // Sorting makes the comparison independent of the order the module answers in, so these tests
    // cannot prove an ORDER BY. Repeated rows still count, since the lists are compared element by
    // element.
    return korvane::test::LinhasOrdenadas(pacote.AsBytes(), campos);
}

// The dates are midnight values without a time. Used as the end of a range they stand for the
// whole day: a search up to kDia11 is expected to find the ticket sold at 10:00 on the 11th.
inline const rtl::TDateTime kDia10 = rtl::EncodeDate(2024, 2, 10);
inline const rtl::TDateTime kDia11 = rtl::EncodeDate(2024, 2, 11);
// No sale or day of movement falls on the 12th; only the emission of Reducao Z 9840502 does, which
// makes it a day to expect nothing on.
inline const rtl::TDateTime kDia12 = rtl::EncodeDate(2024, 2, 12);
// The leap day is the last of its month. A February report that stopped at the 28th would lose T7
// and give buyer 11122233344 a total of 157.5 instead of 167.5, while T8, one day later, belongs
// to March.
inline const rtl::TDateTime kDia29 = rtl::EncodeDate(2024, 2, 29);

// One call of a table of cases: the rows it must answer, on the named fields.
struct Caso {
    // Printed when the rows differ, to tell which entry of the table failed.
    const char* nome;
    // Takes the module as an argument, so a table can be written with lambdas that capture
    // nothing.
    std::function<rtl::Variant(TSMPAFECF&)> chamada;
    // The order given here is the order of the values inside each expected row, whatever the
    // packet's own column order.
    std::vector<std::string> campos;
    // Must be written in text order, because the answer is sorted before the comparison. An empty
    // list means that the call must answer no rows.
    std::vector<std::string> linhas;
};

// A test on the fixture, with a session and its module.
class ComRegistros : public ::testing::Test {
protected:
    // Runs before every test, so a test may change or delete fixture rows without affecting the
    // next one.
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        Preparar();
    }
    // A mismatch is recorded and the remaining cases still run, but an exception from a call ends
    // the table there. Calls that are meant to fail are therefore checked outside it.
    void Conferir(const std::vector<Caso>& casos)
    {
        // All the cases use the same module, one after another, so whatever state a call leaves in
        // it is there for the next.
        for (const Caso& c : casos) EXPECT_EQ(Linhas(c.chamada(modulo), c.campos), c.linhas) << c.nome;
    }
    // Declared before the module because members are built in this order and destroyed in reverse:
    // the session exists for the module's whole life.
    korvane::test::SessaoDeTeste sessao;
    // Built with the fixture object, before SetUp has loaded any rows, so its construction cannot
    // count on the fixture's data. Each test gets a new one.
    TSMPAFECF modulo;
};

} // namespace registrosteste
