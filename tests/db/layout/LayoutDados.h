/*
 * Puts a fixed set of rows into the test database and takes it out again, so that tests of ticket
 * layouts start from known data. Criar calls Limpar and then inserts everything with explicit ids;
 * Limpar can also be called alone to leave nothing behind. The two functions share no C++ state:
 * what links them is the id range 9490001 to 9490099, which all inserted rows must stay within.
 * The constants give tests the key of the product and terminal. Two runs against one database at
 * the same time would delete each other's rows.
 */
#pragma once
// The print-layout fixture (ids 9490001 on): the computerised product 94901 / "LAY" / "9" with two
// templates, numbers 100-200 and 201-900, its two printers at terminal 9490001, and tickets 100, 200
// (the template's ends), 300 (a complement and a net discount) and 301 (a free senior ticket with a
// complement); template 3 (901-950) serves ticket 901 of a pass holder (pass 9490001); template 4
// (951-999) the tickets 951 to 956 of kinds 05, 06, 11, 15, 18 and 22. Template 1 is stored out of print order, with a field not printed and a name that is
// no ticket column; the passenger's name holds "_" and "@".
#include "tests/support/TestEnv.h"

#include <string>

namespace layouttest {

// Equals PessoaEmpresa.Codigo and the Empresa column of the tickets. The SQL below spells these
// values out again as literals, so changing a constant alone makes it point at rows that do not
// exist.
inline const std::string kEmpresa = "94901";
// The bare code, as in ModeloImpresso. The tickets in MyOrb.MSGPA50 hold it right-aligned to ten
// characters, seven spaces and then LAY, so an exact comparison with that column needs the padded
// form.
inline const std::string kModelo = "LAY";
// Bare as in SerieImpresso; the ticket rows hold it right-aligned to five characters, four spaces
// and then 9.
inline const std::string kSerie = "9";
// The Id of the Seccionamentopdv row, which both ProdutoImpressora rows name in
// SeccionamentoPDV_Id. It is a row id, not the agency code, which is 9491.
inline constexpr int kTerminal = 9490001;

// Deletes by id range and not by code, so it does no harm when the rows are absent, and a row with
// the same code but an id outside the range stays.
inline void Limpar()
{
    // Most tables are matched on their own Id. FormularioCampo is matched on its template, so a
    // field goes with its template whatever its own id is. The complement and discount rows are
    // inserted without an Id, so the ticket's id in MSGPA50_Id is the way to find them. A table
    // newly filled in Criar needs its own DELETE here.
    korvane::test::ExecRaw(
        "DELETE FROM FormularioCampo WHERE Formulario_Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM Formulario WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM ProdutoFormulario WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM ProdutoImpressora WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM Produto WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM SerieImpresso WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM Pessoa WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM PessoaPasse WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM Seccionamentopdv WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM Seccionamento WHERE Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id BETWEEN 9490001 AND 9490099;"
        " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9490001 AND 9490099;");
}

// Leaves the database in the same state however often it is called, since the old rows go first.
// Call it before reading any layout or ticket named by the constants.
inline void Criar()
{
    // Has to come before the inserts: the ids are fixed, so rows left by an earlier or interrupted
    // run would collide with the new ones.
    Limpar();
    // The template follows from the ticket number: 200 is the last of 100-200, while 300 and 301
    // fall in 201-900. Read by id, template 1 starts with Poltrona (Superior 30); by Superior and
    // then Esquerda it starts with Linha_Codigo (10, 5), then NomePassageiro (10, 50). Ticket 300
    // has a real fare of 100 and a discount of 10, which gives its Tarifa of 90. In the generated
    // tickets n = 1 yields id 9490051, number 0000000951 and kind 05, and n = 6 yields 9490056,
    // 0000000956 and 22. No column set here links the pass to ticket 901.
    korvane::test::ExecRaw(
        "INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9490001, 'Viação Layout', 'Layout');"
        " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9490001, '94901', 9490001);"
        " INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9490001, '9491', 'Agência do layout');"
        " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (9490001, 9490001, 'Caixa layout');"
        " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9490001, 'LAY');"
        " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9490001, '9');"
        " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo)"
        "  VALUES (9490001, 'LAY949', 'Bilhete informatizado', 9490001, 'Impresso');"
        " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
        "  VALUES (9490001, 9490001, 9490001, 9490001, 1);"
        // The higher id first: the layout object and the flat string take the lowest.
        " INSERT INTO ProdutoImpressora (Id, SeccionamentoPDV_Id, Produto_Id, Impressora)"
        "  VALUES (9490002, 9490001, 9490001, 'IMPRESSORA-B'), (9490001, 9490001, 9490001, 'IMPRESSORA-A');"
        " INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP)"
        "  VALUES (9490001, 'Bilhete', 600, 800, '66'), (9490002, 'Bilhete novo', 500, 700, '44'),"
        "  (9490003, 'Passe', 400, 300, '33'), (9490004, 'Tipos', 400, 300, '33');"
        " INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal)"
        "  VALUES (9490001, 9490001, 9490001, 100, 200), (9490002, 9490001, 9490002, 201, 900),"
        "  (9490003, 9490001, 9490003, 901, 950), (9490004, 9490001, 9490004, 951, 999);"
        " INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda, FonteTamanho, FonteNegrito,"
        "   FonteItalico, FonteSublinhado, Imprimir, Prefixo, Sufixo, FormatarValor) VALUES"
        "  (9490001, 9490001, 'Poltrona', 30, 10, 8, 0, 0, 0, 1, 'Poltrona: ', NULL, 0),"
        "  (9490002, 9490001, 'NomePassageiro', 10, 50, 10, 1, 0, 1, 1, NULL, NULL, 0),"
        "  (9490003, 9490001, 'ValorTarifa', 20, 5, 8, 0, 1, 0, 1, 'R$ ', ' *', 1),"
        "  (9490004, 9490001, 'Linha_Codigo', 10, 5, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490005, 9490001, 'CampoDesconhecido', 40, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490006, 9490001, 'DataViagem', 20, 50, 8, 0, 0, 0, 0, NULL, NULL, 0),"
        "  (9490007, 9490001, 'ICMS', 50, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490008, 9490001, 'ICMSPerc', 50, 40, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490009, 9490001, 'ICMSValor', 50, 60, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490010, 9490001, 'TipoPagamento', 60, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490011, 9490001, 'TipoPagamento1', 60, 40, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490012, 9490001, 'Tipo', 70, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490013, 9490001, 'DescricaoSAT', 70, 40, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        // Template 2: the promotional value before and after the fare; the line's description (empty:
        // the fixture's line has no row).
        "  (9490021, 9490002, 'ValorPromocional', 10, 0, 8, 0, 0, 0, 1, NULL, NULL, 1),"
        "  (9490022, 9490002, 'ValorTarifa', 20, 0, 8, 0, 0, 0, 1, NULL, NULL, 1),"
        "  (9490023, 9490002, 'ValorPromocional', 30, 0, 8, 0, 0, 0, 1, NULL, NULL, 1),"
        "  (9490024, 9490002, 'Linha_Descricao', 40, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        // Template 3, for a pass holder's ticket.
        "  (9490031, 9490003, 'Tipo', 10, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490032, 9490003, 'Passe', 10, 30, 8, 0, 0, 0, 1, 'Passe ', NULL, 0),"
        "  (9490033, 9490003, 'ValorTarifa', 20, 0, 8, 0, 0, 0, 1, NULL, NULL, 1),"
        // Template 4, for the texts of the ticket kinds.
        "  (9490041, 9490004, 'Tipo', 10, 0, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490042, 9490004, 'VendaProibida', 10, 40, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490043, 9490004, 'BilheteDeEmbarque', 10, 80, 8, 0, 0, 0, 1, NULL, NULL, 0),"
        "  (9490044, 9490004, 'TipoPagamento', 10, 120, 8, 0, 0, 0, 1, NULL, NULL, 0);"
        " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, TipLin, TipoBilh, Tipo,"
        "   Sentido, Poltrona, NomePass, NumDoc, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, Venda, Viagem, Saida,"
        "   HorInic, HorPart, SitBilh) VALUES"
        "  (9490001, '94901', '94901', '       LAY', '    9', '0000000200', 'L949', '3', '01', '1', '1', '07',"
        "   'ANA_MARIA@X', '123', 123.45, 1.50, 4.00, 0, 0, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02',"
        "   '08:00:00', '08:00:00', 'N'),"
        "  (9490002, '94901', '94901', '       LAY', '    9', '0000000100', 'L949', '3', '01', '1', '1', '08',"
        "   'BRUNO', '456', 50, 0, 0, 0, 0, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02', '08:00:00', '08:00:00', 'N'),"
        "  (9490003, '94901', '94901', '       LAY', '    9', '0000000300', 'L949', '3', '01', '1', '1', '09',"
        "   'CARLA', '789', 90, 0, 0, 0, 0, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02', '08:00:00', '08:00:00', 'N'),"
        "  (9490004, '94901', '94901', '       LAY', '    9', '0000000301', 'L949', '3', '11', '1', '1', '10',"
        "   'DIRCE', '321', 0, 0, 0, 0, 0, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02', '08:00:00', '08:00:00', 'N'),"
        "  (9490005, '94901', '94901', '       LAY', '    9', '0000000901', 'L949', '2', '11', '1', '1', '11',"
        "   'EDSON', '654', 0, 0, 0, 0, 0, '2027-03-01 10:00:00', '2027-03-02', '2027-03-02', '08:00:00', '08:00:00', 'N');"
        // Tickets 951 to 956 for template 4, one per kind.
        " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, TipLin, TipoBilh, Tipo,"
        "   Sentido, Poltrona, NomePass, Tarifa, SitBilh)"
        " SELECT 9490050 + n, '94901', '94901', '       LAY', '    9', LPAD(950 + n, 10, '0'), 'L949', '3', k, '1', '1',"
        "   '20', 'TIPO', 0, 'N'"
        "   FROM (SELECT 1 n, '05' k UNION ALL SELECT 2, '06' UNION ALL SELECT 3, '11' UNION ALL SELECT 4, '15'"
        "         UNION ALL SELECT 5, '18' UNION ALL SELECT 6, '22') t;"
        " INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario)"
        "  VALUES (9490001, '2027-01-01', 'PL-77', 'Idoso', 0, 0);"
        " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal) VALUES (9490003, 100), (9490004, 50);"
        " INSERT INTO MyOrb.DescontoLiquido (MSGPA50_Id, ValorDesconto) VALUES (9490003, 10);");
}

} // namespace layouttest
