/*
 * Builds the SQL text that seeds and clears the database for the check-in print tests; nothing
 * here runs a statement. The seed text starts with the cleanup text, so a run begins from the same
 * rows even after an earlier one stopped halfway. Ticket rows come from small builders that return
 * one VALUES tuple each, to be joined by commas behind the shared column list. The constants are
 * built from one another at start-up, so each must stay below those it uses. Ids, agency codes and
 * ticket numbers are repeated as literals across the statements and in the tests, so change them
 * together.
 */
#pragma once
// The check-in sales the print-data tests read (ids 10050000-10099999), as the check-in leaves them:
//   - states XK (ICMS 12 %) and XJ (7 %); agencies 5051 origin (XJ), 5052 destination (XK), 5053
//     boarding (XK), 5054 alighting (XJ) and the terminal 0209 (XK); line L505 from 5051 to 5052;
//     company 00505; the setting OutrosTributos 3,5; ALP 10050001 with itinerary 10050001, from
//     which every ticket below was issued;
//   - sale 10050100 (seller Rui, user "rui.ck", client Ana with CPF): fiscal-printer ticket ECF/1
//     500 (fare 100, insurance 1, fee 2, toll 0.50, a resource discount 5) and, on the computerised
//     form CKI/1, the tickets 33 (fare 33.33), 34 (a free child, "08") and 35 (a phone sale "12" of
//     fare 100 with a net-fare complement), and the
//     form 36 whose ticket does not exist; the form template 10050001 prints the tax texts and the
//     payment type;
//   - sale 10050200: electronic tickets 201 (type "03", fare 110, discounts 10, boarding at 0209)
//     and 202 (a courtesy "17" without fare), and a form item the electronic print leaves out;
//   - sales 10050301 .. 10050308: one electronic ticket each boarding at 0209, for the prints at
//     once; the stock of numbered boarding tickets 7, 3, 5 (and one without a number).
#include <string>

namespace checkinimpressaotest {

// Most rows are found by the reserved id range, so a new seed row must stay inside it or it
// outlives the test. DescontoItem is cleared by company code, because its seed rows set no id.
// Seccionamento is also cleared by code, which removes a row holding one of these codes under
// another id. Parametro goes by name: the first name is seeded below, while the second is inserted
// by single tests and must not leak into the next one. The text ends with a semicolon, so another
// statement can follow directly.
inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '00505';"
    " DELETE FROM Venda WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ALPPassagem WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ALP WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 10050000 AND 10099999"
    "  OR Codigo IN ('5051', '5052', '5053', '5054', '0209');"
    " DELETE FROM Localidade WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM UF WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Linha WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Produto WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM SerieImpresso WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Formulario WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM FormularioCampo WHERE Formulario_Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM ProdutoFormulario WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM TicketEmbarque WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM TicketEmbarqueEstoque WHERE Id BETWEEN 10050000 AND 10099999;"
    " DELETE FROM Parametro WHERE Nome IN ('OutrosTributos', 'HabilitarCodigoBarraCatracaCuritiba');";

// A converted ticket of company 00505 on line L505 from 5051 to 5052, boarding at 5053 (or
// `embarque`) and alighting at 5054: id, model and series (padded), number, fare, type.
inline std::string Bilhete(int id, const std::string& modelo, const std::string& serie, const std::string& numero,
                           const std::string& tarifa, const std::string& tipo, const std::string& embarque = "5053")
{
    // The values match kColunasBilhete by position alone, so a column added or moved there needs
    // the same change here. `tarifa` goes in unquoted and must be a number with a decimal point,
    // such as "33.33"; the other text parameters are quoted but not escaped. After the fare come
    // insurance 1, fee 2, ferry 0 and toll 0.5, the same for each ticket: a fare of 100 therefore
    // settles at 103.50, the figure the print test expects. Passenger name and document are
    // derived from the id, so ticket 10050133 carries RG10050133 and a mixed-up row shows.
    return "(" + std::to_string(id) + ", '00505', '00505', '" + modelo + "', '" + serie + "', '" + numero +
           "', '2027-05-02 09:30:00', NULL, '2027-05-10', '08:00:00', '2027-05-10', '08:40:00', 'L505', 'L505', '1',"
           " '01', '12', '5051', '5052', '" + embarque + "', '5054', " + tarifa + ", 1, 2, 0, 0.5, '5053', '0771', '" +
           tipo + "', 'N', 'Passageiro " + std::to_string(id) + "', 'RG" + std::to_string(id) + "', 'SSP', '31999990000')";
}

// The text stops after VALUES, so the caller adds one or more Bilhete tuples, separated by commas,
// and the closing semicolon. The leading space lets it follow another statement. Columns left out
// of this list take whatever default the table gives them.
inline const std::string kColunasBilhete =
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, DataCaixa, Saida, HorInic, Viagem,"
    " HorPart, CodLin, Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa,"
    " Pedagio, CodAgExt, Operador, TipoBilh, SitBilh, NomePass, NumDoc, OrgExp, Fone) VALUES ";

// Wraps Bilhete with the fixed model and series of an electronic ticket. Here the boarding agency
// has no default, so each caller must choose it.
inline std::string Bpe(int id, const std::string& tarifa, const std::string& tipo, const std::string& embarque)
{
    // The number is the last four digits of the id: 10050201 gives "201", padded below to
    // "0000000201", the number the discount row in kDados refers to. Two ids that differ by a
    // multiple of 10000 would get the same ticket number.
    const std::string n = std::to_string(id % 10000);
    // At most four digits are left for a positive id, so the padding length cannot fall below
    // zero. Model, series and number are filled to 10, 5 and 10 characters, the widths the other
    // seeded tickets use too.
    return Bilhete(id, "       BPE", "  505", std::string(10 - n.size(), '0') + n, tarifa, tipo, embarque);
}

// Returns three INSERT statements that give each concurrent print a sale and a ticket of its own,
// so that the sessions compete only for the numbered boarding tickets.
inline std::string Concorrentes()
{
    std::string vendas, bilhetes, itens;
    // Sale and ticket advance together: i = 1 gives sale 10050301 with ticket 10050311, and i = 8
    // gives 10050308 with 10050318. The concurrent test relies on this distance of ten when it
    // looks up the number taken by each ticket. The comma goes before each tuple except the first,
    // which keeps the lists valid.
    for (int i = 1; i <= 8; ++i) {
        const std::string venda = std::to_string(10050300 + i), bilhete = std::to_string(10050310 + i);
        vendas += std::string(i > 1 ? "," : "") + "(" + venda + ", 10050003, 1)";
        // Boarding at 0209 matters: that is the agency of the only TicketEmbarque row in kDados,
        // the one the numbered stock belongs to.
        bilhetes += std::string(i > 1 ? "," : "") + Bpe(10050310 + i, "20", "01", "0209");
        itens += std::string(i > 1 ? "," : "") + "(" + venda + ", " + bilhete + ")";
    }
    // Each list is closed with its own semicolon, since neither the lists nor kColunasBilhete
    // bring one. The leading space and the final semicolon let the result stand after other
    // statements.
    return " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES " + vendas + ";" + kColunasBilhete + bilhetes +
           "; INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES " + itens + ";";
}

// The UPDATE must follow the ticket INSERT, because Bilhete gives even the free child and the
// courtesy insurance, fee and toll. Item 10050136 points to a ticket that is never inserted, and
// item 10050233 puts form ticket 10050133 into the electronic sale, where the print must leave it
// out. Ticket 10050202 has no ALPPassagemEmitida row, and the test expects a null ALP_Id for it.
// Discount rows hold model and series without padding, unlike the tickets. The stock numbers 7, 3,
// 5 are out of id order, so taking the first row instead of the lowest number would show.
inline const std::string kDados = kLimpar +
    "INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (10050001, 'Estado Check-in', 'XK', 12),"
    "  (10050002, 'Estado Vizinho', 'XJ', 7);"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (10050001, 'Cidade K', 10050001), (10050002, 'Cidade J', 10050002);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (10050001, '5051', 'Origem CK', 10050002),"
    "  (10050002, '5052', 'Destino CK', 10050001), (10050003, '5053', 'Embarque CK', 10050001),"
    "  (10050004, '5054', 'Desembarque CK', 10050002), (10050009, '0209', 'Terminal CK', 10050001);"
    " INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id)"
    "  VALUES (10050001, 'L505', 10050001, 10050001, 10050002);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '3,5');"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (10050001, 'Viação Check-in', 'Check-in'),"
    "  (10050002, 'Rui Vendedor', 'Rui'), (10050003, 'Ana Cliente', 'Ana');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (10050003, '52998224725');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (10050001, '00505', 10050001);"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (10050002, 'R77', '0771');"
    " INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (10050002, 'rui.ck', 'Rui');"
    " INSERT INTO ALP (Id, Tipo, Idoso) VALUES (10050001, 'Internet', 0);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
    "  VALUES (10050001, 10050001, 4, 10050001, 10050002);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada, Pessoa_Id_Vendedor, Usuarios_Id, Pessoa_Id_Cliente,"
    "  DataRegistro, HoraRegistro) VALUES (10050100, 10050003, 1, 10050002, 10050002, 10050003, '2027-05-02', '09:31:00'),"
    "  (10050200, 10050003, 1, 10050002, 10050002, NULL, '2027-05-02', '09:32:00');" +
    kColunasBilhete + Bilhete(10050101, "       ECF", "    1", "0000000500", "100", "01") + "," +
    Bilhete(10050133, "       CKI", "    1", "0000000033", "33.33", "01") + "," +
    Bilhete(10050134, "       CKI", "    1", "0000000034", "0", "08") + "," +
    Bilhete(10050135, "       CKI", "    1", "0000000035", "100", "12") + "," + Bpe(10050201, "110", "03", "0209") +
    "," + Bpe(10050202, "0", "17", "5053") + ";" +
    " UPDATE MyOrb.MSGPA50 SET Seguro = 0, TaxaEmb = 0, Pedagio = 0 WHERE Id IN (10050134, 10050202);"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaReal, TarifaPromocional, TarifaTipo, DescontoMsgPassagem)"
    "  VALUES (10050135, 120, 100, 'LÍQUIDA', 'PROMO CK');"
    " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (0, '00505', 'ECF', '1', '0000000500', 'Recurso', 5), (0, '00505', 'BPE', '505', '0000000201', 'Efetivo', 10);"
    " INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (10050001, 10050101), (10050001, 10050133),"
    "  (10050001, 10050134), (10050001, 10050135), (10050001, 10050201);"
    " INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id) VALUES (10050101, 10050100, 10050101);"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (10050001, 'CKI');"
    " INSERT INTO SerieImpresso (Id, Codigo) VALUES (10050001, '1');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo)"
    "  VALUES (10050001, 'CKI505', 'Bilhete informatizado', 10050001, 'Impresso');"
    " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
    "  VALUES (10050001, 10050001, 10050001, 10050001, 1);"
    " INSERT INTO Formulario (Id, Descricao, Altura, Largura, LPP) VALUES (10050001, 'Check-in', 600, 800, '66');"
    " INSERT INTO FormularioCampo (Id, Formulario_Id, Nome, Superior, Esquerda) VALUES"
    "  (10050001, 10050001, 'ICMSPerc', 10, 0), (10050002, 10050001, 'ICMSValor', 10, 20),"
    "  (10050003, 10050001, 'OutrosValor', 10, 40), (10050004, 10050001, 'TipoPagamento', 20, 0);"
    " INSERT INTO ProdutoFormulario (Id, Produto_Id, Formulario_Id, NumeroInicial, NumeroFinal)"
    "  VALUES (10050001, 10050001, 10050001, 1, 500);"
    " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (10050133, 10050001, 33), (10050134, 10050001, 34),"
    "  (10050135, 10050001, 35), (10050136, 10050001, 36);"
    " INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES"
    "  (10050133, 10050100, 10050133, 10050133), (10050134, 10050100, 10050134, 10050134),"
    "  (10050135, 10050100, 10050135, 10050135), (10050136, 10050100, 10050136, 10050136),"
    "  (10050233, 10050200, 10050133, 10050133);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (10050200, 10050201), (10050200, 10050202);"
    " INSERT INTO TicketEmbarque (Id, TipoImpressao, Seccionamento_Id_Embarque, Confirmado)"
    "  VALUES (10050009, 0, 10050009, 1);"
    " INSERT INTO TicketEmbarqueEstoque (Id, TicketEmbarque_Id, Ticket, Passagem_Id, Numero) VALUES"
    "  (10050001, 10050009, 'SEM-NUMERO', NULL, NULL), (10050002, 10050009, 'T7', NULL, 7),"
    "  (10050003, 10050009, 'T3', NULL, 3), (10050004, 10050009, 'T5', NULL, 5);" +
    Concorrentes();

} // namespace checkinimpressaotest
