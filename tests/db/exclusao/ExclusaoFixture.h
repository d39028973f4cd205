/*
 * Resets a reserved id range of the database, plants whole sales in it and counts what a deletion
 * leaves of them. ReiniciarMundo has to run before Venda, because Venda only adds tickets and
 * dependent rows to a sale whose own row is part of kMundo. Nothing is kept in memory between
 * calls: Venda derives ticket ids from its base, and Resto recomputes them from the same base to
 * find the rows. A table newly written for a sale therefore belongs in three places: the writer,
 * kLimpar so that rows do not survive into the next test, and Resto so that leftovers are counted.
 */
#pragma once
// The sale deletion's small world: agencies 9470001 "9471" and 9470002 "9472", company 09470 (person
// 9470050) with the printed form "PF" series "A" in stock (numbers 9470100..9470399, used); open sales
// 9470001 and 9470002 and the confirmed sale 9470003 at 9471. A Venda builds one sale as the point of
// sale leaves it: a printed-form ticket with its computerised voucher and a BPe ticket, each with the
// side rows written for it, and the sale's own rows.
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exclusaotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Every row the world and its sales may hold, by the ids of the range.
inline const std::string kLimpar =
    "DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9470000 AND 9479999 OR MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9470000 AND 9479999 OR MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaItemTerceiro WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaPassagemNFSe WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaSubstituicao WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaSubstituicaoRequisitada WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaRemarcacao WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaTransacaoAntiFraude WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM VendaParcelamentoExcecaoItem WHERE Venda_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM ProdutoImpressora WHERE SeccionamentoPDV_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM TransacaoFidelidadeItens WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM TransacaoFidelidade WHERE Referencia_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM Venda WHERE Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.MSGPA50MemoriaCalculo WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.MSGPA50EmbarqueAlternativo WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 9470000 AND 9479999"
    "  OR Passagem_Id_Principal BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '09470';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '09470';"
    " DELETE FROM MyOrb.Desconto WHERE Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM ClasseTarifariaPassagem WHERE Passagem_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM PessoaPassePassagem WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM CupomDescontoItem WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM PassagemVendaCasada WHERE Passagem_Id_Ida BETWEEN 9470000 AND 9479999;"
    " DELETE FROM MSGPA50Componente WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM PassagemTemp WHERE A50Codigo = '09470';"
    " DELETE FROM ExcessoBagagem WHERE Passagem_Id_Bilhete BETWEEN 9470000 AND 9479999;"
    " DELETE FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM ALPPassagemReserva WHERE MSGPA50_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id = 9470001; DELETE FROM ProdutoImpresso WHERE Id = 9470001;"
    " DELETE FROM Produto WHERE Id = 9470001; DELETE FROM ModeloImpresso WHERE Id = 9470001;"
    " DELETE FROM SerieImpresso WHERE Id = 9470001;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9470000 AND 9479999 OR Codigo IN ('9471', '9472');"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9470000 AND 9479999;"
    " DELETE FROM Parametro WHERE Nome IN ('BPeTipoAmbiente', 'ApiBPeHostProducao', 'ApiBPeHostHomologacao',"
    "  'TipoBilheteNaoPontuaFidelidade');";

// The cleanup comes first in the same text because all ids below are fixed, so a second run would
// otherwise meet its own rows. The stock numbers come from the sequence table: 9470099 + 1 gives
// 9470100 and 9470099 + 300 gives 9470399. They are numbered like the ticket ids, so bases
// 9470100, 9470200 and 9470300 give printed-form tickets that exist in stock, and they start as
// used (1) so that a test can see a deletion return one to 0.
inline const std::string kMundo =
    kLimpar +
    korvane::test::Cenario()
        .Agencia(9470001, "9471", "Agência da Exclusão")
        .Agencia(9470002, "9472", "Destino da Exclusão")
        .Empresa(9470050, "Viação da Exclusão", "09470")
        .Sql() +
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9470001, 'PF');"
    " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9470001, 'A');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9470001, 'PF9470', 'Passagem PF', 9470050, 'Impresso');"
    " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES (9470001, 9470001, 9470001, 9470001);"
    " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Utilizado) SELECT 9470001, 9470099 + seq, 9470001, 1 FROM seq_1_to_300;"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('BPeTipoAmbiente', '2'), ('ApiBPeHostProducao', 'http://127.0.0.1:9/'),"
    "  ('ApiBPeHostHomologacao', 'http://127.0.0.1:9/'), ('TipoBilheteNaoPontuaFidelidade', '');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Confirmada) VALUES (9470001, 9470001, 0), (9470002, 9470001, 0), (9470003, 9470001, 1)";

// Removes whatever sales a test has built and restores the parameters too, so
// ApiBPeHostHomologacao loses the address of the fake service. A test that calls this again in a
// loop has to repeat that UPDATE, and then Venda, in each round.
inline void ReiniciarMundo() { ExecRaw(kMundo); }

// Gives a ticket number the ten-digit form used in the Bilhete columns: 9470101 has seven digits,
// gets three zeros in front and becomes "0009470101". Writers and counting queries both go through
// it, so that they name the same ticket.
inline std::string Numero10(int n)
{
    const std::string s = std::to_string(n);
    // The subtraction is unsigned and must not go below zero. A non-negative int has at most ten
    // digits (2147483647), so the count of zeros stays between 0 and 9.
    return std::string(10 - s.size(), '0') + s;
}

// One ticket record of company 09470 on the trip 9471 -> 9472 with its complement.
struct Passagem {
    // Tests fill this struct by position, as in {9470150, "PF", "A", "01", "9471", "S"}, so
    // reordering the fields or inserting one in the middle silently shifts values between columns
    // of the same type. The id has to lie in 9470000..9479999 for kLimpar to remove the ticket.
    int id;
    const char* modelo = "PF"; // the short model; "VOUCHER", "BPE", "ECF..."
    // Given without padding; SqlPassagem pads it to five characters, so "A" is stored as four
    // blanks and the letter. A test that updates Serie directly writes the blanks itself.
    const char* serie = "A";
    // Stored in TipoBilh. The test class passes the same "01" by default when it asks for an item
    // to be deleted.
    const char* tipo = "01";
    // Stored in CodAgExt. One test overwrites that column with '9999' and expects the deletion to
    // skip the BPe service and keep the ticket record.
    const char* agExt = "9471";
    // Stored in SitBilh. Principals of a link are created as "E" or "S", so that a test can see
    // the deletion of the linked ticket bring them back to "N".
    const char* situacao = "N";
    int numero = 0; // 0: the id
};

// Only returns the text, so callers can join several tickets and their links into one ExecRaw
// call. Both statements end in a semicolon, which lets further SQL follow directly.
inline std::string SqlPassagem(const Passagem& p)
{
    const std::string id = std::to_string(p.id);
    // Model and series are padded on the left to ten and five characters, while the number is
    // padded with zeros. The trip, dates and amounts are the same for each ticket, so tickets
    // differ only by the fields of Passagem.
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodLin, Linha, Venda, Viagem,"
           " CodOrig, CodDes, CodEmb, Desemb, Poltrona, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, SitBilh, TipoBilh, CodAgExt)"
           " VALUES (" + id + ", '09470', '09470', LPAD('" + p.modelo + "', 10, ' '), LPAD('" + p.serie + "', 5, ' '), '" +
           Numero10(p.numero ? p.numero : p.id) + "', 'L947', 'L947', '2027-01-05', '2027-01-10', '9471', '9472', '9471',"
           " '9472', '12', 40, 1.50, 2.25, 0.75, 0, '" + p.situacao + "', '" + p.tipo + "', '" + p.agExt + "');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (" + id + ");";
}

// The side rows a sale writes for a ticket (number n, identity of the printed form when the model is
// "PF"), the record's satellites and a history note.
inline std::string SqlLadoDaPassagem(const Passagem& p, int desconto_Id)
{
    const std::string id = std::to_string(p.id);
    // Has to follow the same rule as SqlPassagem, number or else id, because several side tables
    // know the ticket only by company, model, series and number and not by its id.
    const std::string n = Numero10(p.numero ? p.numero : p.id);
    // The caller chooses the discount id, and each ticket needs its own. Venda passes the ticket
    // id, which keeps it inside the range that kLimpar deletes and the base+1..base+3 span that
    // Resto counts.
    const std::string d = std::to_string(desconto_Id);
    // The padding differs by table: DescontoItem takes model and series as given, PassagemTemp and
    // MSATA63 take them padded like the ticket record. Two DescontoItem lines are written per
    // ticket, 'Guichê' and 'Cupom', so a test can delete one and still find the other. The ticket
    // record itself is not inserted here; SqlPassagem does that.
    return "INSERT INTO MyOrb.Desconto (Id, Agencia) VALUES (" + d + ", '9471');"
           " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES (" +
           d + ", '09470', '" + p.modelo + "', '" + p.serie + "', '" + n + "', 'Guichê', 4.00), (" + d + ", '09470', '" +
           p.modelo + "', '" + p.serie + "', '" + n + "', 'Cupom', 1.00);"
           " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id) VALUES (1, " + id + ");"
           " INSERT INTO MSGPA50Componente (MSGPA50_Id, Tipo, Valor) VALUES (" + id + ", 'Desconto à vista', 2.00);"
           " INSERT INTO PassagemTemp (A50Codigo, A50cModelo, A50cSerie, A50cBilhete) VALUES ('09470', LPAD('" + p.modelo +
           "', 10, ' '), LPAD('" + p.serie + "', 5, ' '), '" + n + "');"
           " INSERT INTO ExcessoBagagem (Passagem_Id_Excesso, Passagem_Id_Bilhete) VALUES (" + id + ", 9479999);"
           " INSERT INTO MyOrb.MSGPA50MemoriaCalculo (MSGPA50_Id, Precificacao_Id, TarifaPraticada, TarifaPrecificada)"
           "  VALUES (" + id + ", 1, 40, 42);"
           " INSERT INTO CortesiaAutorizacaoPassagem (CortesiaAutorizacao_Id, MSGPA50_Id) VALUES (1, " + id + ");"
           " INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, MOP) VALUES ('09470', LPAD('" + p.modelo +
           "', 10, ' '), LPAD('" + p.serie + "', 5, ' '), '" + n + "', 'Venda');"
           " INSERT INTO MyOrb.MSGPA50PedagioIntegrado (MSGPA50_Id, Valor) VALUES (" + id + ", 3.50);"
           " INSERT INTO MyOrb.DescontoLiquido (MSGPA50_Id, ValorDesconto) VALUES (" + id + ", 1.25);"
           " INSERT INTO ClasseTarifariaPassagem (Passagem_Id, ClasseTarifaria_Id) VALUES (" + id + ", 1);"
           " INSERT INTO PassagemLinhaPrefixo (Passagem_Id, Linha_Id, Prefixo) VALUES (" + id + ", 1, 'P-947');"
           " INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (1, " + id + ");";
}

// A sale as the point of sale leaves it open: the printed-form ticket base+1 (item in VendaItem) with
// its computerised voucher base+2 (link 10, item in VendaItemBPe), the BPe ticket base+3 with an
// access key and no outcome yet (VendaItemBPe id base+3), the combined sale of the two tickets, and
// the sale's own rows (payment, settlement plan, invoice request, substitution with its link to the
// ticket base+8 it is replacing, ...).
inline void Venda(int venda, int base)
{
    const std::string v = std::to_string(venda);
    // The defaults make it "PF" series "A", and its number equals its id, so base 9470100 gives
    // form 9470101, which is in stock.
    const Passagem impresso{base + 1};
    // Starts as "E" because the printed-form ticket was issued from it. It gets no side rows,
    // unlike the other two tickets.
    const Passagem voucher{base + 2, "VOUCHER", "7", "01", "9471", "E"};
    const Passagem bpe{base + 3, "BPE", "1"};
    // The same numbers serve as ticket ids and as ids of the sale items, so a test can pass
    // 9470103 both as ticket number and as item.
    const std::string b1 = std::to_string(base + 1), b2 = std::to_string(base + 2), b3 = std::to_string(base + 3);
    // All rows go in one batch whose order matters at one point: LAST_INSERT_ID() must pick up the
    // link of type 8, so the VendaSubstituicao insert has to stay right behind that
    // PassagemVinculo insert. The ticket base+8 is named by the link only and has no record of its
    // own. Bases of sales that exist together must not overlap; the tests keep them 100 apart.
    ExecRaw(SqlPassagem(impresso) + SqlPassagem(voucher) + SqlPassagem(bpe) + SqlLadoDaPassagem(impresso, base + 1) +
            SqlLadoDaPassagem(bpe, base + 3) +
            " INSERT INTO VendaItem (Id, Venda_Id, MSGPA50_Id) VALUES (" + b1 + ", " + v + ", " + b1 + ");"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id) VALUES (" + b2 + ", " + v + ", " + b2 + ");"
            " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, ChaveAcesso) VALUES (" + b3 + ", " + v + ", " + b3 +
            ", '35270109470000000000630010000000011000000019');"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" + b2 + ", " + b1 + ", 10);"
            " INSERT INTO PassagemVendaCasada (Passagem_Id_Ida, Passagem_Id_Volta) VALUES (" + b1 + ", " + b3 + ");"
            " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (" + v + ", 'Dinheiro', 80.00);"
            " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (" + v + ", 1);"
            " INSERT INTO VendaPassagemNFSe (Venda_Id, MSGPA50_Id, Nome) VALUES (" + v + ", " + b3 + ", 'Cliente');"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" + std::to_string(base + 8) + ", " + b3 + ", 8);"
            " INSERT INTO VendaSubstituicao (Venda_Id, PassagemVinculo_Id) VALUES (" + v + ", LAST_INSERT_ID());"
            " INSERT INTO VendaSubstituicaoRequisitada (Venda_Id) VALUES (" + v + ");"
            " INSERT INTO VendaRemarcacao (Venda_Id, Msgpa50_Id) VALUES (" + v + ", " + b3 + ");"
            " INSERT INTO VendaTransacaoAntiFraude (Venda_Id) VALUES (" + v + ");"
            " INSERT INTO VendaParcelamentoExcecaoItem (VendaParcelamentoExcecao_Id, Venda_Id) VALUES (1, " + v + ");");
}

// How many rows of each table name the sale or the tickets base+1..base+3 (a line "table=n" per table
// with rows), as the whole of what the sale left.
inline V Resto(int venda, int base)
{
    const std::string v = std::to_string(venda);
    // Covers just the three tickets Venda creates. One that a test adds itself, such as 9470104,
    // shows up only in the tables that are also searched by sale.
    const std::string t = "BETWEEN " + std::to_string(base + 1) + " AND " + std::to_string(base + 3);
    // This compares text, and it agrees with numeric order only because both bounds and the stored
    // numbers are ten digits with leading zeros.
    const std::string n = "BETWEEN '" + Numero10(base + 1) + "' AND '" + Numero10(base + 3) + "'";
    // The list has 29 tables, and a freshly built sale has rows in each, which a test asserts;
    // adding a table here changes that number. Untouched, a sale gives for example MSGPA50=3,
    // VendaItemBPe=2, PassagemVinculo=2 (types 10 and 8) and DescontoItem=4. Only counts are
    // taken, so a changed value in a surviving row does not show and needs a check of its own.
    const std::vector<std::pair<const char*, std::string>> consultas = {
        {"Venda", "SELECT COUNT(*) FROM Venda WHERE Id = " + v},
        {"VendaItem", "SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = " + v + " OR MSGPA50_Id " + t},
        {"VendaItemBPe", "SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = " + v + " OR MSGPA50_Id " + t},
        {"VendaPagamento", "SELECT COUNT(*) FROM VendaPagamento WHERE Venda_Id = " + v},
        {"VendaPlanoAcerto", "SELECT COUNT(*) FROM VendaPlanoAcerto WHERE Venda_Id = " + v},
        {"VendaPassagemNFSe", "SELECT COUNT(*) FROM VendaPassagemNFSe WHERE Venda_Id = " + v},
        {"VendaSubstituicao", "SELECT COUNT(*) FROM VendaSubstituicao WHERE Venda_Id = " + v},
        {"VendaSubstituicaoRequisitada", "SELECT COUNT(*) FROM VendaSubstituicaoRequisitada WHERE Venda_Id = " + v},
        {"VendaRemarcacao", "SELECT COUNT(*) FROM VendaRemarcacao WHERE Venda_Id = " + v},
        {"VendaTransacaoAntiFraude", "SELECT COUNT(*) FROM VendaTransacaoAntiFraude WHERE Venda_Id = " + v},
        {"VendaParcelamentoExcecaoItem", "SELECT COUNT(*) FROM VendaParcelamentoExcecaoItem WHERE Venda_Id = " + v},
        {"MSGPA50", "SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id " + t},
        {"MSGPA50Complemento", "SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id " + t},
        {"MSGPA50PedagioIntegrado", "SELECT COUNT(*) FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id " + t},
        {"DescontoLiquido", "SELECT COUNT(*) FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id " + t},
        {"ClasseTarifariaPassagem", "SELECT COUNT(*) FROM ClasseTarifariaPassagem WHERE Passagem_Id " + t},
        {"PassagemLinhaPrefixo", "SELECT COUNT(*) FROM PassagemLinhaPrefixo WHERE Passagem_Id " + t},
        {"PessoaPassePassagem", "SELECT COUNT(*) FROM PessoaPassePassagem WHERE MSGPA50_Id " + t},
        {"PassagemVinculo", "SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada " + t +
                                " OR Passagem_Id_Principal " + t},
        {"DescontoItem", "SELECT COUNT(*) FROM MyOrb.DescontoItem WHERE Empresa = '09470' AND Bilhete " + n},
        {"Desconto", "SELECT COUNT(*) FROM MyOrb.Desconto WHERE Id " + t},
        {"CupomDescontoItem", "SELECT COUNT(*) FROM CupomDescontoItem WHERE MSGPA50_Id " + t},
        {"PassagemVendaCasada", "SELECT COUNT(*) FROM PassagemVendaCasada WHERE Passagem_Id_Ida " + t +
                                    " OR Passagem_Id_Volta " + t},
        {"MSGPA50Componente", "SELECT COUNT(*) FROM MSGPA50Componente WHERE MSGPA50_Id " + t},
        {"PassagemTemp", "SELECT COUNT(*) FROM PassagemTemp WHERE A50Codigo = '09470' AND A50cBilhete " + n},
        {"ExcessoBagagem", "SELECT COUNT(*) FROM ExcessoBagagem WHERE Passagem_Id_Excesso " + t},
        {"MSGPA50MemoriaCalculo", "SELECT COUNT(*) FROM MyOrb.MSGPA50MemoriaCalculo WHERE MSGPA50_Id " + t},
        {"CortesiaAutorizacaoPassagem", "SELECT COUNT(*) FROM CortesiaAutorizacaoPassagem WHERE MSGPA50_Id " + t},
        {"MSATA63", "SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '09470' AND CBILHET " + n},
    };
    V resto;
    for (const auto& [tabela, sql] : consultas) {
        const std::string quantos = ScalarRaw(sql);
        // Empty tables are left out, so a sale removed without trace gives an empty list and a
        // failed comparison names just the tables concerned. The lines keep the order of the
        // queries, which lets tests compare a result taken before with one taken after.
        if (quantos != "0") resto.push_back(std::string(tabela) + "=" + quantos);
    }
    return resto;
}

// The printed form's used flag in stock.
inline std::string Utilizado(int numero)
{
    // Numero is compared here as a plain number, not in the ten-digit form. The answer is text,
    // "1" for used and "0" once the form is back in stock.
    return ScalarRaw("SELECT Utilizado FROM ProdutoIndividual WHERE Produto_Id = 9470001 AND Numero = " +
                     std::to_string(numero));
}

} // namespace exclusaotest
