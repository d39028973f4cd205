/*
 * Rebuilds a fixed set of rows before each test and loads entities from them through the SELECT
 * that TGenericDao builds for the entity type. SetUp runs the script from Mundo() first and then
 * opens the connection that the loaders share. Carregar binds one id, walks the result and fills
 * one entity per row; PorChave goes through Carregar and reduces the result to one entity or
 * nullptr. The tests repeat literals of the script, so a changed row or sum here has to be
 * followed through their expected values.
 */
#pragma once
// A small world for the entity classes: three agencies and a fourth stop on one line's route, persons
// (a natural and a legal person, an employee), a user, a printed-form product, a trip; and a refund,
// remittances, a write-off, vouchers and parcels over it, each with rows that an inner join drops and
// rows that a left join keeps. Ids 97001 and up; 99999 is a row that does not exist.
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Query.h"
#include "tests/support/DbConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace entidadestest {

// Tables that are emptied completely, without a WHERE, so the script belongs on a database whose
// rows in them may be lost. Tables shared with other data are not listed; they are cleaned by id
// range in the script. A table that gets new rows in the script needs one or the other.
// EncomendaPagamento shows why: its rows are inserted without an id, and if they were left over
// from an earlier run, parcel 97001 could load four payment rows instead of two.
inline const char* const kTabelas[] = {
    "DevolucaoPassagem", "DevolucaoPassagemItem", "DevolucaoPassagemCancel", "DevolucaoPassagemSaldo",
    "DevolucaoPassagemTipo", "RemessaEstoque", "RemessaEstoqueItem", "RemessaEstoqueCob", "RemessaEstoqueCobItem",
    "RemessaEstoqueCobViagem", "EstornoRemessaEstoque", "EstornoRemessaEstoqueCob", "BaixaEstoque", "BaixaEstoqueItem",
    "EstornoBaixaEstoque", "ALP", "ALPDevolucao", "Encomenda", "EncomendaPagamento", "EncomendaExpedicao",
    "EncomendaTransferencia", "EncomendaDevolucao"};

// Returns the whole script as one string of statements separated by semicolons: first the deletes,
// then the inserts. It touches no database itself; whoever runs it must accept several statements
// in one text. Because the deletes cover what the inserts create, it can be run again over its own
// result.
inline std::string Mundo()
{
    std::string sql;
    // Adds one statement per table, such as "DELETE FROM Encomenda;", in the order of the array.
    // The semicolon is needed because the next statement follows directly.
    for (const char* t : kTabelas)
        sql += std::string("DELETE FROM ") + t + ";";
    // The raw string ends at its closing SQL delimiter, so quotes and parentheses in the
    // statements need no escaping. In LIKE '97__' an underscore matches exactly one character, so
    // the first agency delete also removes rows with other ids whose code is 9700 to 9799.
    // Tickets, lines and distances are matched by agency code, and a second agency with code 9701
    // could double their rows. Discount rows have no id in the range and are found by the ticket
    // number's prefix, '00000970'.
    sql += R"SQL(
DELETE FROM Historico.Historico WHERE Chave >= 97000 OR Entidade IN ('DevolucaoPassagem', 'RemessaEstoque',
  'RemessaEstoqueItem', 'RemessaEstoqueCob', 'RemessaEstoqueCobItem', 'RemessaEstoqueCobViagem', 'BaixaEstoque',
  'BaixaEstoqueItem', 'Alp', 'Encomenda');
DELETE FROM Seccionamento WHERE Id BETWEEN 97000 AND 97999 OR Codigo LIKE '97__';
DELETE FROM Pessoa WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 97000 AND 97999;
DELETE FROM PessoaJuridica WHERE Pessoa_Id BETWEEN 97000 AND 97999;
DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 97000 AND 97999;
DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 97000 AND 97999;
DELETE FROM Usuarios WHERE IdUser BETWEEN 97000 AND 97999;
DELETE FROM Produto WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM ProdutoImpresso WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM ModeloImpresso WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM SerieImpresso WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM Linha WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM Horario WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM Viagem WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM ItinerarioLinhaRota WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM ComplementoRota WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM LinhaKmTempo WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 97000 AND 97999;
DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 97000 AND 97999;
DELETE FROM MyOrb.DescontoItem WHERE Bilhete LIKE '00000970%';

INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (97001, '9701', 'Agência Um'), (97002, '9702', 'Agência Dois'),
  (97003, '9703', 'Agência Três'), (97004, '9704', 'Parada Quatro');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone2, Telefone3, Tipo) VALUES
  (97001, 'Cliente Física', 'Física', NULL, '2222-0001', '3333-0001', 'Fisica'),
  (97002, 'Cliente Jurídica', 'Jurídica', '1111-0002', '2222-0002', NULL, 'Juridica'),
  (97003, 'Agente Um', 'Agente', '1111-0003', NULL, NULL, 'Fisica'),
  (97010, 'Empresa Dona', 'Dona', NULL, NULL, NULL, 'Juridica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (97001, '11122233344'), (97003, '55566677788');
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (97002, '11.222.333/0001-81');
INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo, CodigoSAT) VALUES (97003, 'A97003', 'S97003');
INSERT INTO PessoaEmpresa (Codigo, Pessoa_Id) VALUES ('97010', 97010);
INSERT INTO Usuarios (IdUser, Login, Nome) VALUES (97001, 'u97001', 'Usuária Teste');

INSERT INTO Linha (Id, Codigo, Pessoa_Id) VALUES (97001, '9701', 97010);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido) VALUES (97001, 97001, '07:45:00', 'Ida');
INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida) VALUES (97001, 97001, '2026-12-30', '07:45:00'),
  (97002, 99999, '2026-12-30', '08:00:00'), (97003, 97001, '2026-12-31', '07:45:00');
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (97001, 97001);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (97001, 97001), (97002, 97002), (97003, 97003), (97004, 97004);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (97001, 97001, 97001, 'Ida', 0), (97002, 97001, 97002, 'Ida', 120), (97003, 97001, 97003, 'Ida', 300),
  (97011, 97001, 97003, 'Volta', 0), (97012, 97001, 97002, 'Volta', 180), (97013, 97001, 97001, 'Volta', 300),
  (97014, 97001, 97004, 'Volta', 320.5);

-- Refunds: 97001 with two items (the second one's ticket has a boarding code no agency has), a reversal
-- and a balance payment; 97002 of a legal person, without agency, with a balance payment but no
-- protocol; 97003 with nothing. A balance payment of a refund that does not exist.
INSERT INTO DevolucaoPassagemTipo (Id, Descricao) VALUES (97001, 'Desistência');
INSERT INTO DevolucaoPassagem (Id, Numero, DataOperacao, DataRegistro, HoraRegistro, Situacao, Confirmada,
  ValorRestituirViaFatura, ValorRestituirViaAgencia, ValorMulta, Seccionamento_Id_AgenciaEmitente,
  Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, DevolverTaxaEmb, CobrarMulta, CobrarComissao, DevolucaoPassagemTipo_Id,
  Obs, DataCaixa, Usuario_Id, Protocolo) VALUES
  (97001, 501, '2026-12-20', '2026-12-21', '10:15:30', 'Devolvida', 7, 1.5, 364.3456, 13.94, 97001, 97003, 97001, 0,
   5, 1, 97001, 'Desistiu', '2026-12-21', 97001, 'PRT-1'),
  (97002, 502, '2026-12-20', '2026-12-20', '09:00:00', NULL, 0, 0, 0, NULL, NULL, NULL, 97002, 1, 0, 0, NULL,
   NULL, NULL, NULL, NULL),
  (97003, 503, NULL, NULL, NULL, NULL, 0, 0, 0, 0, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL);
INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, Comissao, DiferencaTrecho, Credito,
  eForaDoPrazo, ValorDinheiro, ValorCredito) VALUES
  (97001, 97001, 97001, 9.5, 1.25, 3, 0, 100.5, 0), (97002, 97001, 97002, 0, 0, 0, 9, 0, 80);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodEmb, Desemb, CodAgExt, TipoBilh, Tarifa, Seguro,
  TaxaEmb, Pedagio, Balsa) VALUES
  (97001, '00001', '   BPE', '   1', '0000097001', '9701', '9702', '9703', '01', 100.5, 2.1, 6.5, 4.8, 0),
  (97002, '00001', '   BPE', '   1', '0000097002', '0000', '9702', '9703', '01', 80, 0, 0, 0, 0);
INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (97001, 1.25, 3.5);
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
  (1, '00001', 'BPE', '1', '0000097001', 'Cupom', 3), (1, '00001', 'BPE', '1', '0000097001', 'Fidelidade', 2.25);
INSERT INTO DevolucaoPassagemCancel (Id, DevolucaoPassagem_Id, DataRegistro, HoraRegistro, Usuario_Id, Obs) VALUES
  (97001, 97001, '2026-12-22', '11:00:00', 97001, 'Voltou a viajar');
INSERT INTO DevolucaoPassagemSaldo (Id, DevolucaoPassagem_Id, DataRegistro, HoraRegistro, Seccionamento_Id_Devolveu,
  Usuario_Id_Devolveu, DataCaixa, DataDevolucao, Valor) VALUES
  (97001, 97001, '2026-12-22', '10:30:00', 97002, 97001, '2026-12-22', '2026-12-23', 50),
  (97002, 97002, '2026-12-22', '10:40:00', NULL, NULL, NULL, NULL, 10),
  (97003, 99999, '2026-12-22', '10:50:00', 97002, NULL, NULL, NULL, 20);

-- Printed forms: product 97001 with its printed-form rows, product 97002 without them.
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (97001, 'M1');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (97001, 'S1');
INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (97001, 'P97001', 'Bilhete em papel', 97010),
  (97002, 'P97002', 'Sem impresso', 97010);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (97001, 97001, 'BP', 97001, 97001);
-- Remittances: 97001 received and reversed; 97002 to an agency that does not exist.
INSERT INTO RemessaEstoque (Id, Lote, DataRemessa, HoraRemessa, Confirmada, DataRecebimento, HoraRecebimento,
  Usuario_Id_Recebimento, Seccionamento_Id_Origem, Seccionamento_Id_Destino) VALUES
  (97001, 'L1', '2026-12-20', '08:00:00', 9, '2026-12-21', '16:00:00', 97001, 97001, 97002),
  (97002, 'L2', '2026-12-20', '08:00:00', 0, NULL, NULL, NULL, 97001, 99999);
INSERT INTO EstornoRemessaEstoque (Id, RemessaEstoque_Id, DataEstorno, HoraEstorno, Obs, Usuario_Id) VALUES
  (97001, 97001, '2026-12-22', '09:10:00', 'Lote errado', 97001);
INSERT INTO RemessaEstoqueItem (Id, RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (97001, 97001, 97001, 1, 500), (97002, 97001, 97002, 501, 600);
-- Remittances to a collector: 97001 to an employee, 97002 to a person who is none; trips 97001 and one
-- whose schedule does not exist.
INSERT INTO RemessaEstoqueCob (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa,
  HoraRemessa, Confirmada) VALUES (97001, 97001, 97002, 97003, '2026-12-20', '07:30:00', 1),
  (97002, 97001, 97002, 97001, '2026-12-20', '07:30:00', 0);
INSERT INTO EstornoRemessaEstoqueCob (Id, RemessaEstoqueCob_Id, DataEstorno, HoraEstorno, Obs, Usuario_Id) VALUES
  (97001, 97002, '2026-12-21', '12:00:00', 'Cobrador faltou', 97001);
INSERT INTO RemessaEstoqueCobItem (Id, RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (97001, 97001, 97001, 601, 700), (97002, 97001, 97002, 701, 800);
INSERT INTO RemessaEstoqueCobViagem (Id, RemessaEstoqueCob_Id, Viagem_Id) VALUES (97001, 97001, 97001), (97002, 97001, 97002);
-- Write-offs: 97001 reversed, 97002 at an agency that does not exist.
INSERT INTO BaixaEstoque (Id, DataBaixa, HoraBaixa, Confirmada, Motivo, Obs, Seccionamento_Id) VALUES
  (97001, '2026-12-20', '09:00:00', 3, 'Extravio', 'Molhou', 97001),
  (97002, '2026-12-20', '09:00:00', 0, 'Extravio', 'Perdido', 99999);
INSERT INTO EstornoBaixaEstoque (Id, BaixaEstoque_Id, Usuario_Id, DataEstorno, HoraEstorno, Obs) VALUES
  (97001, 97001, 97001, '2026-12-21', '09:30:00', 'Encontrado');
INSERT INTO BaixaEstoqueItem (Id, BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES
  (97001, 97001, 97001, 801, 810), (97002, 97001, 97002, 811, 820);

-- Vouchers: 97001 never refunded and without passenger; 97002 refunded, for a registered passenger;
-- 97003 of an agency that does not exist.
INSERT INTO ALP (Id, Tipo, Informatizada, Numero, Idoso, DataOperacao, DataRegistro, HoraRegistro, Confirmada,
  Seccionamento_Id_AgenciaEmitente, Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente,
  Pessoa_Id_Destino, Pessoa_Nome_Destino, DataValidade, DataCaixa, ValorDespesa, ValorDinheiro, Obs) VALUES
  (97001, 'Aberta', 1, 701, 0, '2026-12-20', '2026-12-20', '12:00:00', 1, 97001, 97002, 97003, 97001, NULL,
   'Ana Digitada', '2027-12-20', '2026-12-20', 0, 189.9, 'Sem devolução'),
  (97002, 'Fechada', 0, 702, 1, '2026-12-20', '2026-12-20', '12:30:00', 1, 97001, 97002, 97003, 97002, 97001,
   NULL, '2027-12-20', NULL, 10, 90, NULL),
  (97003, 'Aberta', 0, 703, 0, '2026-12-20', '2026-12-20', '13:00:00', 0, 99999, 97002, 97003, 97001, NULL,
   NULL, NULL, NULL, 0, 0, NULL);
INSERT INTO ALPDevolucao (Id, ALP_Id, DataOperacao) VALUES (97001, 97002, '2026-12-22');

-- Parcels: 97001 paid in two rows, with two legs (the second moved to trip 97003) and a return; 97002
-- without payment, its leg with a transfer row that names no trip, its return by an agent that does not
-- exist.
INSERT INTO Encomenda (Id, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,
  Pessoa_Id_Destinatario, Pessoa_Docto_Destinatario, Pessoa_Nome_Destinatario, Pessoa_Telefone_Destinatario,
  DataRegistro, HoraRegistro, Cortesia, ValorDeclarado, ValorTarifa, Confirmada, DataCaixa, Obs, Objeto, CaixaTipo) VALUES
  (97001, 97001, 97003, 97001, NULL, '998877', 'Paulo', '3131-0000', '2026-12-20', '13:00:00', 4, 300, 45.6, 1,
   '2026-12-20', 'Frágil', 'Livros', 2),
  (97002, 97001, 97003, 97002, 97001, NULL, NULL, NULL, '2026-12-21', '14:00:00', 0, 0, 12, 0, NULL, NULL, NULL, NULL);
INSERT INTO EncomendaPagamento (Encomenda_Id, Tipo, Valor) VALUES (97001, 'Dinheiro', 20), (97001, 'Pix', 25.6);
INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES
  (97001, 97001, 97001, 97001, 97002), (97002, 97001, 97001, 97002, 97003), (97003, 97002, 97001, 97003, 97001);
INSERT INTO EncomendaTransferencia (EncomendaExpedicao_Id, Viagem_ID) VALUES (97002, 97003), (97003, NULL);
INSERT INTO EncomendaDevolucao (Id, Encomenda_Id, Pessoa_Id_AgenteEmitente, DataRegistro, HoraRegistro, CodigoDevolucao,
  ComprovanteTEF, Motivo, DataCaixa) VALUES
  (97001, 97001, 97003, '2026-12-22', '15:00:00', 'DEV1', 'TEF1', 'Desistiu', '2026-12-22'),
  (97002, 97002, 99999, '2026-12-22', '15:30:00', 'DEV2', NULL, 'Avariada', NULL);
)SQL";
    // The rows rely on id 99999 being absent. The range deletes stop at 97999, so an agency,
    // person or schedule with that id would survive them and turn the dropped rows into loaded
    // ones. Flags stored as 3, 4, 5, 7 or 9 are there to show that entities return 1 for them;
    // writing 1 instead would make those checks pass without testing the conversion. NULL and zero
    // are likewise different cases: ValorMulta of refund 97002 is NULL, that of 97003 is 0.
    return sql;
}

// Base for the entity tests. GoogleTest creates a new object of the derived class for each test,
// so the connection isn't carried from one test to the next, while the rows stay in the database
// until the next SetUp replaces them. The members are protected because the test bodies are
// compiled as derived classes.
class EntidadesDb : public ::testing::Test {
protected:
    // A derived fixture that overrides this has to call it first; otherwise the rows are those of
    // an earlier run and conn is still null when Carregar passes it to the query.
    void SetUp() override
    {
        // The script runs before conn is opened and doesn't use it, so the test's own connection
        // starts out with the rows already replaced.
        korvane::test::ExecRaw(Mundo());
        conn = korvane::test::OpenTestConnection();
    }

    // Every row of the entity's SELECT with the condition (one ":Id" parameter), one entity per row.
    template <class T> std::vector<std::shared_ptr<T>> Carregar(orm::TCondicao condicao, std::int32_t id)
    {
        // A new query per call, so no parameter or open result is carried over from an earlier
        // load. It is local and is destroyed at return, before the fixture's connection.
        db::Query q;
        // The query gets a plain pointer; conn remains the owner and has to outlive the query.
        q.SetConnection(conn.get());
        // The condition is written with the table names of the entity's SELECT, sometimes with the
        // schema as in "MyOrb.MSGPA50.Id = :Id", because a bare Id would be ambiguous among joined
        // tables.
        q.SetSQL(orm::TGenericDao::MontarSelect<T>(condicao));
        // The parameter is looked up by name in the SQL set just above, so the order matters and
        // the condition must contain ":Id" spelled this way.
        q.ParamByName("Id").SetAsInteger(id);
        q.Open();
        std::vector<std::shared_ptr<T>> v;
        // An empty result is at Eof straight away, so the body is skipped and the vector comes
        // back empty; a test for a dropped row relies on this.
        for (; !q.Eof(); q.Next()) {
            // A new object for each row: the vector holds shared pointers, and one reused entity
            // would leave them all showing the last row.
            auto e = std::make_shared<T>();
            // Copies the query's current row into the entity, so it has to come before Next()
            // moves on.
            orm::TGenericDao::SetarDados(*e, q);
            v.push_back(e);
        }
        return v;
    }
    // The one row of the entity by key, or nullptr when the SELECT returns none.
    template <class T> std::shared_ptr<T> PorChave(orm::TCondicao condicao, std::int32_t id)
    {
        // Goes through the same loader as the lists, so a join that wrongly multiplies rows is
        // seen here and not hidden by reading just the first row.
        auto v = Carregar<T>(condicao, id);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be
        // used in a function that returns one. With two rows the test is marked as failed but
        // still receives the first entity.
        EXPECT_LE(v.size(), 1u);
        // Null means the SELECT gave no row, whether the key is missing or an inner join dropped
        // it; the tests use it for the second case. The shared pointer keeps the entity alive
        // after the local vector is gone.
        return v.empty() ? nullptr : v.front();
    }

    // Null until SetUp has run, and closed with the fixture object at the end of the test.
    std::unique_ptr<db::Connection> conn;
};

} // namespace entidadestest
