// TSMImpressos against the database: the look-ups of a sold ticket (ids by either company, numbers,
// history with its refund block, the ticket search and its filters) and the second copy.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Pessoa.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/rpc/Out.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include "common/ZuUtils.h"
#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <string>
#include <vector>

namespace {

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Tickets 9600001.. of issuing company 09601 (Codigo) and numbering company 09602 (Empresa).
const char* const kApagar =
    "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO IN ('09601', '09602');"
    " DELETE FROM MyOrb.DevolvePassagemItem WHERE DevolvePassagem_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM MyOrb.DevolvePassagem WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 9600000 AND 9600099;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM MyOrb.DescontoAgencia WHERE Empresa = '09601';"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '09601'; DELETE FROM MyOrb.Desconto WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM MyOrb.DescontoLiquido WHERE MSGPA50_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM CupomDescontoItem WHERE MSGPA50_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM CupomDesconto WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM AcertoTEF WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM VendaPagamento WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM BandeiraTEF WHERE Id BETWEEN 9600000 AND 9600099; DELETE FROM RedeTEF WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM PassagemTemp WHERE Requisicao_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM Requisicao WHERE Id BETWEEN 9600000 AND 9600099; DELETE FROM Contrato WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM ProdutoIndividual WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM ProdutoImpresso WHERE Id BETWEEN 9600000 AND 9600099; DELETE FROM Produto WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 9600000 AND 9600099; DELETE FROM SerieImpresso WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM BaixaEstoqueItem WHERE BaixaEstoque_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM BaixaEstoque WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM Venda WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9600000 AND 9600099;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9600000 AND 9600099;";

// Starts with the clean-up text, so rows left by an interrupted run cannot collide with the fixed
// ids. Ids stay within 9600000 to 9600099 and the companies are 09601 and 09602, because those are
// what the DELETE statements match; a row outside them would survive the suite. Ticket 100 has
// different issuing and numbering companies, while ticket 101 has 09601 as both. The adjacent
// literals form one script, so each statement needs its own closing semicolon.
const std::string kMundo = std::string(kApagar) +
    " INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9600001, 'Q961', 'Agência Documentos'),"
    "  (9600002, 'Q962', 'Destino Documentos');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Viagem, HorPart, SitBilh,"
    "  Sentido, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, ExcBag, CodAgExt, CodOrig, CodDes, NomePass, TipoBilh) VALUES"
    "  (9600001, '09601', '09602', '       DOC', '    1', '0000000100', '2026-03-01 10:00:00', '10:00:00', NULL,"
    "   '08:30:00', 'D', '1', 50, 1.5, 3, 2, 0, 0, 'Q961', 'Q961', 'Q962', 'Maria da Silva', '01'),"
    "  (9600002, '09601', '09601', '       DOC', '    1', '0000000101', '2026-03-01 10:00:00', '10:00:00', '2026-03-10',"
    "   '08:30:00', 'N', '2', 40, 0, 3, 0, 0, 0, 'Q961', 'Q961', 'Q962', 'João Pereira', '01'),"
    // Numbers of model SEQ in the order written: 10, 50, 30 (the newest), 20.
    "  (9600010, '09601', '09601', '       SEQ', '    1', '0000000010', NULL, NULL, NULL, NULL, 'N', '1', 0, 0, 0, 0, 0, 0,"
    "   NULL, NULL, NULL, 'A', '01'),"
    "  (9600011, '09601', '09601', '       SEQ', '    1', '0000000050', NULL, NULL, NULL, NULL, 'N', '1', 0, 0, 0, 0, 0, 0,"
    "   NULL, NULL, NULL, 'B', '01'),"
    "  (9600012, '09601', '09601', '       SEQ', '    1', '0000000030', NULL, NULL, NULL, NULL, 'N', '1', 0, 0, 0, 0, 0, 0,"
    "   NULL, NULL, NULL, 'C', '01');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor, Pessoa_Id) VALUES"
    "  (9600001, 4, 1, 9600001), (9600002, NULL, NULL, 9600002);"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9600001, 'Maria da Silva', 'Maria'), (9600002, 'João Pereira', 'João');"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9600001, '111.111.111-11'), (9600002, '222.222.222-22');"
    // Three history notes of ticket 100, written out of order ("100" after "02").
    " INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, MOP) VALUES"
    "  ('09601', '       DOC', '    1', '0000000100', '100', '  Terceira  '),"
    "  ('09601', '       DOC', '    1', '0000000100', '01', 'Primeira\r\nlinha dois'),"
    "  ('09601', '       DOC', '    1', '0000000100', '02', 'Segunda');"
    " INSERT INTO MyOrb.DevolvePassagem (Id, NumeroGuia, DataDevolucao, Passageiro, Endereco, Bairro, Localidade, UF, RG,"
    "  OrgaoEmissor, Telefone, Operador_Codigo, Operador_Nome, Agencia_Codigo, Agencia_Nome, Confirmada) VALUES"
    "  (9600001, 'G-77', '2026-03-05', 'Maria da Silva', 'Rua das Flores, 10', 'Centro', 'Lages', 'SC', '1234567', 'SSP',"
    "   '4999', '77', 'Operadora', 'Q961', 'Agência Documentos', 1),"
    "  (9600002, 'G-00', '2026-03-04', 'Não confirmada', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0);"
    " INSERT INTO MyOrb.DevolvePassagemItem (DevolvePassagem_Id, Empresa, Modelo, Serie, Bilhete) VALUES"
    "  (9600002, '09601', 'DOC', '1', '0000000100'), (9600001, '09601', 'DOC', '1', '0000000100');"
    // Ticket 101 belongs to sale 9600001 (as a BPe) and to sale 9600002 (as a printed form, below),
    // neither confirmed.
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9600001, 9600001, 'Venda', 0);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9600001, 9600002);"
    // The discounts of ticket 100: at the agency's till, its coupon (net fare) and a ticket discount.
    " INSERT INTO MyOrb.DescontoAgencia (Empresa, Modelo, Serie, Bilhete, TipoDesconto, NumeroRecibo, Desconto, Agencia,"
    "  Usuario, CodAutorizou, NomeAutorizou, DataGravou, HoraGravou) VALUES"
    "  ('09601', 'DOC', '1', '0000000100', 1, 5, 7.5, 'Q961', '77', '12', 'Gerente', '2026-03-01', '10:05:00');"
    " INSERT INTO CupomDesconto (Id, Cupom, TipoDesconto, DataVigenciaInicial, DataVigenciaFinal, Seccionamento_Id)"
    "  VALUES (9600001, 'CUP96', 1, '2026-01-01', '2026-12-31', 9600001);"
    " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id, DataHoraRegistro) VALUES (9600001, 9600001, '2026-03-01 10:01:00');"
    " INSERT INTO MyOrb.DescontoLiquido (MSGPA50_Id, ValorDesconto) VALUES (9600001, 2.25);"
    " INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, DataGravacao, HoraGravacao) VALUES"
    "  (9600001, 'Q961', '77', '2026-03-01', '10:02:00');"
    " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
    "  (9600001, '09601', 'DOC', '1', '0000000100', 'Recurso', 3);"
    // Sale 9600001's card settlement and card payment; ticket 101's fiscal-printer data.
    " INSERT INTO BandeiraTEF (Id, Descricao) VALUES (9600001, 'VISA'); INSERT INTO RedeTEF (Id, Descricao) VALUES (9600001, 'REDE');"
    " INSERT INTO AcertoTEF (Id, BandeiraTEF_Id, RedeTEF_Id, NSU, CodigoAutorizacao, Valor, QtdParcela, Venda_Id,"
    "  DataRegistro, HoraRegistro) VALUES (9600001, 9600001, 9600001, '998877', 'AUT1', 1234.5, 2, 9600001, '2026-03-01', '10:03:00');"
    " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9600002, 9600001, 'Cartão', 50);"
    " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operadora, AutorizacaoCodigo, ComprovanteNSU, EstabelecimentoCodigo,"
    "  QtdParcela, DataHoraRegistro) VALUES (9600002, 'Cielo', 'A1', 'N1', 'E1', 1, '2026-03-01 10:04:00');"
    " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id, COO, CCF, NumeroECF, DataImpressao) VALUES"
    "  (9600001, 9600002, 77, 8, 'X1', '2026-03-01');"
    // A requisition of a requisitioned-ticket contract with two tickets, one cancelled.
    " INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato) VALUES (9600001, 1, 'Passagem Requisitada'), (9600002, 1, 'Fatura');"
    " INSERT INTO Requisicao (Id, Contrato_Id) VALUES (9600001, 9600001), (9600002, 9600002);"
    " INSERT INTO PassagemTemp (Contrato_Id, Requisicao_Id, A50Codigo, A50cModelo, A50cSerie, A50cBilhete, A50cCodOrig,"
    "  A50cCodDes, A50nTarifa, Seguro, Adicionais, TaxaEmbarque, ValorDesconto, ValorAcrescimo, Situacao) VALUES"
    "  (9600001, 9600001, '09601', '  DOC', '1', '0000000500', 'Q961', 'Q962', 100, 2, NULL, 5, 10, 1, 'Normal'),"
    "  (9600001, 9600001, '09601', '  DOC', '1', '0000000501', 'Q961', 'Q962', 100, 0, 0, 0, 0, 0, 'Cancelada');"
    // The form DOC / 1 of company 09601: ticket 101 is the printed-form item of sale 9600002, and
    // form 100 was written off (cancelled) twice, the newer reversed.
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9600003, 'Viação Documentos', 'Documentos');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9600003, '09601', 9600003);"
    " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9600001, 'DOC'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9600001, '1');"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9600001, 'DOC09601', 'Bilhete', 9600003, 'Impresso');"
    " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES (9600001, 9600001, 9600001, 9600001);"
    " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (9600001, 9600001, 101);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9600002, 9600001, 'Venda', 0);"
    " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (9600002, 9600002, 9600001);"
    " INSERT INTO BaixaEstoque (Id, DataBaixa, HoraBaixa, Confirmada, Motivo, Seccionamento_Id, Obs) VALUES"
    "  (9600001, '2026-03-02', '09:00:00', 1, 'Cancelamento', 9600001, 'Rasurado'),"
    "  (9600002, '2026-03-03', '09:00:00', 1, 'Cancelamento', 9600001, 'Estornada');"
    " INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES"
    "  (9600001, 9600001, 90, 110), (9600002, 9600001, 100, 100);"
    " INSERT INTO EstornoBaixaEstoque (BaixaEstoque_Id) VALUES (9600002);"
    // Ticket 101 substituted ticket 100.
    " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (9600001, 9600002, 3);";

// The rows are loaded once and shared by the suite, while the module object is new for each test.
// What a test writes is therefore seen by the tests after it. The history test expects ticket 101
// to have no notes and must run before TheSecondCopies, which writes one; GoogleTest's default
// declaration order provides that.
class DocumentosPassagemDb : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one, so a test that changes a
    // shared row has to put it back if a later test reads it.
    static void SetUpTestSuite() { ExecRaw(kMundo); }
    // Also removes what the tests themselves add: history notes go by company code, and ticket
    // links by the linked ticket's id.
    static void TearDownTestSuite() { ExecRaw(kApagar); }
    // Turns a returned packet into one string per record with the fields joined by "|", so a whole
    // answer, its row order included, is compared in a single expectation. A packet without
    // records gives an empty vector.
    static V Linhas(const rtl::Variant& pacote) { return korvane::test::LinhasDoPacote(pacote.AsBytes()); }
    // Members are constructed in declaration order and destroyed in reverse, so the session exists
    // before impressos is built and is still there when impressos is destroyed.
    korvane::test::SessaoDeTeste sessao;
    TSMImpressos impressos;
};

// Three notes give five lines (trimmed, ordered by their number, 65 "-" between); a situation
// "devolvida" in lower case adds the confirmed refund's block, labels padded with "." to 15.
TEST_F(DocumentosPassagemDb, TheHistoryWithItsRefundBlock)
{
    const std::string traco(65, '-');
    // The line break inside the first note stays within one record, so this is five entries and
    // not six. The third note is stored with two spaces on either side and comes back without
    // them.
    const V notas = {"Primeira\r\nlinha dois", traco, "Segunda", traco, "Terceira"};
    EXPECT_EQ(Linhas(impressos.BuscarHistorico("09601", "DOC", "1", "100", "Normal")), notas);

    // The block is appended to the same five entries, so this also checks that asking for the
    // refund leaves the notes unchanged.
    V comDevolucao = notas;
    // An empty string in this list stands for a separator line. The stored values come back in
    // upper case, accented letters included ("Agência" becomes "AGÊNCIA"), and town and state are
    // joined as "LAGES/SC". Ticket 100 also has the unconfirmed refund 9600002 with guide G-00,
    // which must not be the one shown.
    for (const char* l : {"", "DEVOLUÇÃO", "Id.............: 9600001", "Nº da guia.....: G-77",
                          "Data devolução.: 05/03/2026", "Passageiro.....: MARIA DA SILVA",
                          "Endereço.......: RUA DAS FLORES, 10", "Bairro.........: CENTRO", "Localidade.....: LAGES/SC",
                          "RG.............: 1234567 SSP", "Telefone.......: 4999", "Operador.......: 77 - OPERADORA",
                          "Agência........: Q961 - AGÊNCIA DOCUMENTOS"})
        comDevolucao.push_back(*l ? l : traco);
    EXPECT_EQ(Linhas(impressos.BuscarHistorico("09601", "DOC", "1", "100", "devolvida")), comDevolucao);
    // No refund of another ticket, and no note: the block alone, without a separator.
    EXPECT_EQ(Linhas(impressos.BuscarHistorico("09601", "DOC", "1", "101", "DEVOLVIDA")), V{});
}

// BuscarPassagemId matches the numbering company, IdPassagem and its kin the issuing one; both pad a
// short company code with zeros.
TEST_F(DocumentosPassagemDb, TheIdLookUpsOnTheTwoCompanies)
{
    // Ticket 100 has Empresa 09602, so "9602" finds it once padded. The short model, series and
    // number match too, although they are stored with leading spaces or zeros, "100" as
    // "0000000100".
    EXPECT_EQ(impressos.BuscarPassagemId("9602", "DOC", "1", "100"), 9600001);
    // 09601 is only the issuing company of ticket 100, so this look-up finds nothing, and nothing
    // found is id 0 rather than an error.
    EXPECT_EQ(impressos.BuscarPassagemId("9601", "DOC", "1", "100"), 0);
    EXPECT_EQ(impressos.IdPassagem("9601", "DOC", "1", "100"), 9600001);
    EXPECT_EQ(impressos.IdPassagem("9602", "DOC", "1", "100"), 0);
    // This gives the stored one-letter code, unlike the second copy, which carries the word
    // "Devolvida" for the same ticket. An unknown ticket gives an empty string.
    EXPECT_EQ(impressos.SituacaoBilhete("9601", "DOC", "1", "100"), "D");
    EXPECT_EQ(impressos.SituacaoBilhete("9602", "DOC", "1", "100"), "");

    // One output variable serves all three calls. Ticket 100 has no Viagem and sets it to true;
    // ticket 101 travels on 2026-03-10, so the second call has to write false over that value.
    rpc::Out<bool> emAberto;
    EXPECT_EQ(impressos.BuscarPassagemId_Codigo("9601", "DOC", "1", "100", emAberto), 9600001);
    EXPECT_TRUE(*emAberto); // no travel date
    EXPECT_EQ(impressos.BuscarPassagemId_Codigo("9601", "DOC", "1", "101", emAberto), 9600002);
    EXPECT_FALSE(*emAberto);
    // A missing ticket gives id 0 together with false, the same flag as a dated ticket, so a
    // caller has to look at the id before relying on the flag.
    EXPECT_EQ(impressos.BuscarPassagemId_Codigo("9601", "DOC", "1", "999", emAberto), 0);
    EXPECT_FALSE(*emAberto);
}

// The newest ticket of the model carries 30 though 50 was written before it: the highest at or above
// 30 is 50; a model without tickets gives 0.
TEST_F(DocumentosPassagemDb, TheRemoteTicketNumber)
{
    // Newest goes by the order written: 9600012, the last of the three, carries 30. Of the numbers
    // 10, 50 and 30, only 30 and 50 are at or above it, and 50 is the larger.
    EXPECT_EQ(impressos.NumeroBilhetePassagemRemoto("09601", "SEQ", "1"), 50);
    EXPECT_EQ(impressos.NumeroBilhetePassagemRemoto("09601", "NADA", "1"), 0);
    // The look-up by id reads that one ticket, so it gives 30 where the look-up by model gives 50.
    // The stored "0000000030" comes back as a number, without its zeros, and an unknown id gives
    // 0.
    EXPECT_EQ(impressos.NumeroBilhetePassagem(9600012), 30);
    EXPECT_EQ(impressos.NumeroBilhetePassagem(9600099), 0);
}

// Every filter is a bound value: a quote in a name is only a name that no ticket has. Without a
// filter nothing is listed; the CPF list takes each value on its own.
TEST_F(DocumentosPassagemDb, TheTicketSearch)
{
    // The same filter object is used through the first half of the test, so a field that has been
    // set keeps narrowing the later searches until it is cleared.
    auto filtro = std::make_shared<TConsultaPassagem>();
    EXPECT_EQ(Mensagem([&] { impressos.ConsultarPassagem(filtro); }),
              "Informe ao menos um filtro para a consulta de passagens.");

    // Reduces each row to "Id Situacao CPF", for example "9600001 Devolvida 111.111.111-11", so
    // one comparison covers which tickets were found, their order, and the joins behind the status
    // word and the CPF.
    auto ids = [&](const std::shared_ptr<TConsultaPassagem>& f) {
        data::TClientDataSet cds;
        // The data set is local to the lambda, so each search is read on its own and no row of an
        // earlier answer can remain.
        cds.SetData(impressos.ConsultarPassagem(f).AsBytes());
        V r;
        for (cds.First(); !cds.Eof(); cds.Next())
            r.push_back(cds.FieldByName("Id").AsString() + " " + cds.FieldByName("Situacao").AsString() + " " +
                        cds.FieldByName("Passageiro_CPF").AsString());
        return r;
    };
    // The text sits in the middle of "Maria da Silva", so a match on the beginning of the name
    // alone would miss it.
    filtro->Passageiro_NomeContendo = "da Sil";
    EXPECT_EQ(ids(filtro), V({"9600001 Devolvida 111.111.111-11"}));
    // Filters are combined, so leaving "da Sil" in place would drop João Pereira from the next
    // search.
    filtro->Passageiro_NomeContendo.clear();
    // The list names João's CPF first, yet the rows are expected with the lower ticket id first.
    // The space after the comma must not become part of the second value, or Maria's ticket would
    // be missed.
    filtro->Passageiro_CPF = "222.222.222-22, 111.111.111-11";
    EXPECT_EQ(ids(filtro), V({"9600001 Devolvida 111.111.111-11", "9600002 Normal 222.222.222-22"}));
    // The CPF list is still set and matches both tickets; model and number then narrow the result
    // to ticket 101. The number is given here in its full ten digits, as stored.
    filtro->Modelo_Codigo = "DOC";
    filtro->Bilhete = "0000000101";
    EXPECT_EQ(ids(filtro), V({"9600002 Normal 222.222.222-22"}));

    // A new filter object, so that the CPF, model and number set above do not take part in the
    // next two searches.
    auto injecao = std::make_shared<TConsultaPassagem>();
    injecao->Passageiro_NomeComecado = "x' OR '1'='1";
    // A search that matches no ticket is refused with a message and does not return an empty
    // packet, so callers have to handle it as an error.
    EXPECT_EQ(Mensagem([&] { impressos.ConsultarPassagem(injecao); }), "Nenhum registro encontrado.");
    // Cleared so that the date is the only filter left and the next message can come from nothing
    // else.
    injecao->Passageiro_NomeComecado.clear();
    // A text that is not a date is refused with its own message, which repeats the value given,
    // and is not reported as a search without results.
    injecao->DataVendaInicial = "amanhã";
    EXPECT_EQ(Mensagem([&] { impressos.ConsultarPassagem(injecao); }),
              "Data inválida na consulta de passagens: amanhã");
}

// By identity the copy carries the substituted ticket and the complement's fees (in Total too); by
// id neither. A history note is written only when a reason is given.
TEST_F(DocumentosPassagemDb, TheSecondCopies)
{
    // A lambda and not a stored value, so each call counts the notes again. It covers ticket 101
    // only and returns the count as text, hence the std::stoi in the comparisons below.
    auto notas = [] { return ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '09601' AND CBILHET = '0000000101'"); };
    // These four values are the ones expected back in the history note: agency code and name on
    // its Seccionamento line, user code and name on its Usuário line.
    auto s = std::make_shared<TSessao>();
    s->Seccionamento_Codigo = "Q961";
    s->Seccionamento_Nome = "Agência Documentos";
    s->Funcionario_CodigoSAT = "77";
    s->Funcionario_NomeUsual = "Operadora";

    auto ident = impressos.ImprimirSegundaViaBilhete("09601", "DOC", "1", "100", s, "");
    // p is only a reference, so ident has to stay alive for as long as p is read.
    const TMSGPA50& p = *ident->DadosPassagem();
    EXPECT_EQ(p.Id, 9600001);
    EXPECT_EQ(p.Codigo, "09601");
    EXPECT_EQ(p.Bilhete, "0000000100");
    // The copy is filled for printing: the stored status D becomes "Devolvida", direction 1
    // becomes "Ida", and the origin code is joined with the agency's name.
    EXPECT_EQ(p.SitBilh, "Devolvida");
    EXPECT_EQ(p.Sentido, "Ida");
    EXPECT_EQ(p.CodOrig, "Q961 - Agência Documentos");
    EXPECT_EQ(p.IntermediacaoValor.ToDouble(), 4);
    EXPECT_EQ(p.TaxaServicoValor.ToDouble(), 1);
    // Fare 50, insurance 1.5, boarding fee 3 and toll 2 make 56.5; the complement's 4 and 1 bring
    // the total to 61.5. The ferry and baggage amounts of this ticket are 0.
    EXPECT_DOUBLE_EQ(ident->Total(), 50 + 1.5 + 3 + 2 + 4 + 1);
    // Ticket 100 replaced no other. The substituted ticket is then a blank record and not a null
    // pointer, so an empty number is the sign that there is none.
    EXPECT_EQ(ident->DadosPassagemSubstituida()->Bilhete, "");

    // The count is taken just before the copy with a reason, so the difference of one checked
    // below belongs to that call.
    const std::string antes = notas();
    // The link row has ticket 100 as principal and 101 as linked, so the copy of 101 is the one
    // that carries a substituted ticket.
    auto copia = impressos.ImprimirSegundaViaBilhete("09601", "DOC", "1", "101", s, "Rasurada");
    ASSERT_TRUE(copia->DadosPassagemSubstituida());
    EXPECT_EQ(copia->DadosPassagemSubstituida()->Bilhete, "0000000100");
    // The substituted ticket's fare already includes its boarding fee and insurance: 50 + 3 + 1.5
    // = 54.5. Its toll of 2 is not part of it.
    EXPECT_EQ(copia->DadosPassagemSubstituida()->Tarifa.ToDouble(), 50 + 3 + 1.5);
    EXPECT_EQ(std::stoi(notas()), std::stoi(antes) + 1);
    // The highest Id picks the note just written, whatever other notes the ticket may have.
    const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '09601' AND CBILHET = '0000000101'"
                                       " ORDER BY Id DESC LIMIT 1");
    // rfind with position 0 matches only at the start of the text, so this is a prefix test. It
    // stops before the date and time, which change from run to run; the next check resumes right
    // after them.
    EXPECT_EQ(nota.rfind("Operação.....: Impressão 2ª Via - Bilhete de embarque\r\nData e hora..: ", 0), 0u) << nota;
    EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: Q961 - Agência Documentos\r\nUsuário......: 77 - Operadora\r\n"
                        "Motivo.......: Rasurada"),
              std::string::npos)
        << nota;

    // The same ticket 100 by its id: the complement's fees read 0, and the total is 56.5, which is
    // 61.5 less the 4 and 1 of the copy by identity.
    auto porId = impressos.ImprimirSegundaViaBilhetePorID(9600001, s, "");
    EXPECT_EQ(porId->DadosPassagem()->Codigo, "09601");
    EXPECT_EQ(porId->DadosPassagem()->IntermediacaoValor.ToDouble(), 0);
    EXPECT_DOUBLE_EQ(porId->Total(), 50 + 1.5 + 3 + 2);
    EXPECT_EQ(porId->DadosPassagemSubstituida()->Bilhete, "");
    // A ticket that does not exist: an empty copy and no note.
    auto nenhuma = impressos.ImprimirSegundaViaBilhetePorID(9600098, s, "Motivo");
    // The returned copy and its ticket record can still be read; a caller recognises the missing
    // ticket by Id 0 and the empty company code.
    EXPECT_EQ(nenhuma->DadosPassagem()->Id, 0);
    EXPECT_EQ(nenhuma->DadosPassagem()->Codigo, "");
    EXPECT_EQ(impressos.ImprimirSegundaViaBilhete("09601", "DOC", "1", "999", s, "Motivo")->DadosPassagem()->Codigo, "");
    EXPECT_EQ(std::stoi(notas()), std::stoi(antes) + 1);
}

// A second copy of a ticket whose sale is not confirmed (or that has no sale) is logged in the home
// folder's ImpressaoSegundaVia.log with a four-digit year; a confirmed sale writes nothing.
TEST_F(DocumentosPassagemDb, TheUnconfirmedSaleLog)
{
    const std::filesystem::path pasta = std::filesystem::temp_directory_path() / "w3s-documentos-log";
    // A log left by an earlier run would come first in the file and upset the checks below, which
    // read from its first character.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    SetPastaAplicacao(pasta.string());
    // Reads the whole file again on every call. Binary mode keeps the "\r\n" endings as written,
    // and a file that does not exist reads as an empty string.
    auto log = [&] {
        std::ifstream f(pasta / "ImpressaoSegundaVia.log", std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    };
    // Ticket 101 has sales, the newest unconfirmed, while ticket 100 has no sale item at all; both
    // count as not confirmed. The codes 77 and 78 tell the two log lines apart.
    EXPECT_TRUE(impressos.VendaNaoConfirmada("09601", "DOC", "1", "101", "77"));
    EXPECT_TRUE(impressos.VendaNaoConfirmada("09601", "DOC", "1", "100", "78"));
    // Kept for its length as well: it marks where the lines of the concurrent part begin.
    const std::string linhas = log();
    const std::string ano = ScalarRaw("SELECT YEAR(CURRENT_DATE)");
    // The label takes the first 13 characters and day and month the next five, as in "Data e hora:
    // 01/03/2026 ". The slash before the year is thus at position 18, and the six characters from
    // there hold the slash, the four-digit year and a space.
    EXPECT_EQ(linhas.substr(0, 13), "Data e hora: ");
    EXPECT_EQ(linhas.substr(18, 6), "/" + ano + " ") << linhas;
    EXPECT_NE(linhas.find(" - Código: 77 : Dados do bilhete: 09601 / DOC / 1 / 101\r\n"), std::string::npos) << linhas;
    EXPECT_NE(linhas.find(" - Código: 78 : Dados do bilhete: 09601 / DOC / 1 / 100\r\n"), std::string::npos) << linhas;

    // Sixteen sessions at once each append whole lines, none lost or interleaved.
    const V respostas = korvane::test::AoMesmoTempo<TSMImpressos>(16, "segunda-via-", [](TSMImpressos& m, int i) {
        // Each session writes five lines under codes of its own, from S0-0 to S15-4, so every line
        // can be looked for by itself afterwards.
        for (int k = 0; k < 5; ++k)
            m.VendaNaoConfirmada("09601", "DOC", "1", "101", "S" + std::to_string(i) + "-" + std::to_string(k));
    });
    EXPECT_EQ(respostas, V(16, "(sem erro)"));
    const std::string todas = log();
    // Skips the two lines written before the sessions started. This holds because the log is only
    // appended to, so the earlier text is still its beginning.
    std::istringstream leitor(todas.substr(linhas.size()));
    int contadas = 0;
    // std::getline removes the "\n" but leaves the "\r", which is why the expected text ends with
    // it. A line broken by another session would fail this search, and two lines run together
    // would lower the count.
    for (std::string l; std::getline(leitor, l); ++contadas)
        EXPECT_NE(l.find(" : Dados do bilhete: 09601 / DOC / 1 / 101\r"), std::string::npos) << l;
    // Sixteen sessions of five lines each.
    EXPECT_EQ(contadas, 80);
    // The " : " after the code closes it, so one code cannot be taken for the beginning of
    // another.
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 5; ++k)
            EXPECT_NE(todas.find(" - Código: S" + std::to_string(i) + "-" + std::to_string(k) + " : "), std::string::npos);
    const std::string antes = log();

    // Sale 9600001 of the same ticket stays unconfirmed, so the false expected next shows that the
    // newest sale decides and not just any of them.
    ExecRaw("UPDATE Venda SET Confirmada = 1 WHERE Id = 9600002"); // the ticket's newest sale
    EXPECT_FALSE(impressos.VendaNaoConfirmada("09601", "DOC", "1", "101", "79"));
    EXPECT_EQ(log(), antes);
    // The sale is a shared row of the suite, so it goes back to the unconfirmed state in which it
    // was loaded.
    ExecRaw("UPDATE Venda SET Confirmada = 0 WHERE Id = 9600002");
    // The folder is set through a free function and not on the module object, so it would
    // otherwise outlast this test and point to a directory removed on the next line.
    SetPastaAplicacao("");
    std::filesystem::remove_all(pasta);
}

// The sale's printed-form packet keeps the print packet's order without its left-out fields, the older
// issuing-company fields standing where the sixteen newer ones stood; a requisition of another
// contract type answers nothing; the detail routine finds the ticket by its short identity.
TEST_F(DocumentosPassagemDb, TheOtherLookUps)
{
    // No ticket matches this id, but the packet still defines all its fields, so its layout can be
    // checked without data.
    data::TClientDataSet cds;
    cds.SetData(impressos.BuscarPassagemDetalhadaVenda(9600099).AsBytes());
    // Of the print packet's 176 fields, 21 are left out and 16 are replaced by 14 older ones,
    // which gives 153.
    EXPECT_EQ(cds.FieldCount(), 176 - 21 - 16 + 14);
    // FindField answers null for a field that is absent, which is what is wanted here; FieldByName
    // is kept for the fields that must exist.
    EXPECT_EQ(cds.FindField("IntermediacaoValor"), nullptr);
    EXPECT_EQ(cds.FindField("EmpresaEmitente_CNPJ"), nullptr);
    // The position of the first older field serves as the base. The block runs from tar to tar +
    // 13, fourteen fields, and checking the neighbour on each side shows that it stands in the
    // right place with nothing added or missing.
    const int tar = cds.FieldByName("Empresa_TAR").Index();
    EXPECT_EQ(cds.Fields(tar - 1).FieldName(), "Viagem_HoraSaida");
    EXPECT_EQ(cds.Fields(tar + 13).FieldName(), "EmpresaEmitenteUF_UF");
    EXPECT_EQ(cds.Fields(tar + 14).FieldName(), "ChaveAcesso");
    EXPECT_EQ(cds.FieldByName("EmpresaEmitente_Nome").Size(), 70);

    EXPECT_TRUE(impressos.BuscarItensRequisicao(9600099).IsEmptyOrNull());

    data::TClientDataSet detalhe;
    detalhe.SetData(impressos.BuscarPassagemDetalhada("9601", "DOC", "1", "101").AsBytes());
    // Two sales refer to ticket 101, and the answer must still be one row. It is an ASSERT because
    // the field checks below need a current record.
    ASSERT_EQ(detalhe.RecordCount(), 1);
    EXPECT_EQ(detalhe.FieldByName("Id").AsInteger(), 9600002);
    EXPECT_EQ(detalhe.FieldByName("Origem_Nome").AsString(), "Agência Documentos");
    EXPECT_EQ(detalhe.FieldByName("Venda_Id").AsInteger(), 9600002); // the newest of its two sales
}

// The three sources of the discounts, a sale's card settlements both ways, the fiscal data, a
// requisition's tickets and the write-off block of a cancelled ticket's history.
TEST_F(DocumentosPassagemDb, DiscountsSettlementsRequisitionAndWriteOff)
{
    // The rows come in a fixed order: the agency's discount, the coupon's net-fare discount, then
    // the ticket discount. Empty fields keep their place between the bars, and amounts use a
    // decimal comma. The last row's id is read from the table, because the loaded data gives
    // DescontoItem no fixed Id.
    EXPECT_EQ(Linhas(impressos.BuscarDesconto("09601", "DOC", "1", "100")),
              V({"0|1|1|5||7,5||Q961 - Agência Documentos|77 - |12 - Gerente|01/03/2026|10:05:00",
                 "0|1|Líquida|9600001|CUP96|2,25||Q961 - Agência Documentos| - ||01/03/2026|10:01:00",
                 "1|1|Recurso|" + ScalarRaw("SELECT Id FROM MyOrb.DescontoItem WHERE Empresa = '09601'") +
                     "|CUP96|3||Q961 - Agência Documentos|77 - ||01/03/2026|10:02:00"}));

    // With true the number is that of a card settlement, here AcertoTEF 9600001. The amount is
    // written with a thousands point and two decimals, so 1234.5 becomes 1.234,50.
    EXPECT_EQ(impressos.DadosAcertoTEF(9600001, true),
              "Acerto n.º 9600001\r\n----------\r\nData da operação: 01/03/2026 10:03:00\r\n"
              "Tipo de operação: VISA - REDE\r\nAutorização.....: AUT1\r\nNSU.............: 998877\r\n"
              "Parcelas........: 2\r\nValor...........: 1.234,50\r\n----------\r\n");
    // The item was loaded without an Id, so the number the text should show has to be read back.
    const std::string item = ScalarRaw("SELECT Id FROM VendaPagamentoItem WHERE VendaPagamento_Id = 9600002");
    // With false the number is that of a payment, but the text shows the id of the payment's item.
    // Compared with the settlement above, the operation type is the operator alone and there is an
    // extra line for the establishment.
    EXPECT_EQ(impressos.DadosAcertoTEF(9600002, false),
              "Acerto n.º " + item + "\r\n----------\r\nData da operação: 01/03/2026 10:04:00\r\n"
              "Tipo de operação: Cielo\r\nAutorização.....: A1\r\nNSU.............: N1\r\nEstabelecimento.: E1\r\n"
              "Parcelas........: 1\r\nValor...........: 50,00\r\n----------\r\n");
    // Not a payment: the settlement's sale, read as payments.
    EXPECT_EQ(impressos.DadosAcertoTEF(9600001, false).rfind("Acerto n.º " + item + "\r\n", 0), 0u);

    // The fields are COO, CCF, print date and printer number, taken from the ticket's VendaItemECF
    // row.
    EXPECT_EQ(Linhas(impressos.BuscarPassagemDetalhadaECF("09601", "DOC", "1", "101")), V({"77|8|01/03/2026|X1"}));

    const V itens = Linhas(impressos.BuscarItensRequisicao(9600001));
    // Stops the test here if the count differs, since the checks below index both entries.
    ASSERT_EQ(itens.size(), 2u);
    // The first total is fare, insurance, extras and boarding fee: 100 + 2 + 0 + 5 = 107, with the
    // null Adicionais counted as 0. Less the discount of 10 and plus the surcharge of 1, the final
    // amount is 98.
    EXPECT_EQ(itens[0], "1|Passagem Requisitada|0000000500 - Agência Documentos X Destino Documentos - DOC / 1|100|2|0|5|107,0000|10|1|98,0000|Normal");
    // Takes the text from the last bar on, which is the status. The cancelled ticket is still
    // listed, with its status in parentheses.
    EXPECT_EQ(itens[1].substr(itens[1].rfind('|')), "|(Cancelada)");
    // Requisition 9600002 does exist; its contract is of type "Fatura", and that alone makes the
    // answer empty.
    EXPECT_TRUE(impressos.BuscarItensRequisicao(9600002).IsEmptyOrNull());

    V historico = Linhas(impressos.BuscarHistorico("09601", "DOC", "1", "100", "Cancelada"));
    // Drops the five entries of the notes and the separator after them, leaving only the block
    // under test.
    historico.erase(historico.begin(), historico.begin() + 6);
    // Write-off 9600001 covers forms 90 to 110 and so includes 100. The newer 9600002 covers
    // exactly 100 but was reversed, so its "Estornada" must not appear. The user is blank because
    // the loaded write-off names none.
    EXPECT_EQ(historico, V({"CANCELAMENTO", "Id.............: 9600001", "Data...........: 02/03/2026",
                            "Hora...........: 09:00:00", "Seccionamento..: Q961 - AGÊNCIA DOCUMENTOS",
                            "Usuário........: ", "Observação.....: RASURADO"}));
}

// The sale's printed-form ticket, and a re-marking of the ticket or of the voucher it came from.
TEST_F(DocumentosPassagemDb, TheSalesPrintedTicketAndReMarking)
{
    // 9600002 is the id of both the sale and its ticket in the loaded data, so the argument and
    // the Id expected below are the same number.
    data::TClientDataSet cds;
    cds.SetData(impressos.BuscarPassagemDetalhadaVenda(9600002).AsBytes());
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 9600002);
    EXPECT_EQ(cds.FieldByName("Sentido").AsString(), "Volta");
    EXPECT_EQ(cds.FieldByName("Embarque").AsString(), "-");
    // The fare stands alone here: the ticket's boarding fee of 3 is not added to it.
    EXPECT_EQ(cds.FieldByName("Tarifa").AsFloat(), 40);
    EXPECT_EQ(cds.FieldByName("Adicional").AsFloat(), 0);
    EXPECT_EQ(cds.FieldByName("Passageiro_Nome").AsString(), "João Pereira");
    EXPECT_TRUE(cds.FieldByName("EmpresaEmitente_Nome").IsNull());

    // Both new links have ticket 9600001 as principal, one of type 9 to 9600010 and one of type 10
    // to 9600011. They stay until the suite's clean-up, which finds them by the linked id.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET TipoBilh = '25' WHERE Id = 9600010;"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            "  (9600001, 9600010, 9), (9600001, 9600011, 10)");
    EXPECT_TRUE(impressos.PassagemJaRemarcada(9600001));
    EXPECT_TRUE(impressos.PassagemJaRemarcada(9600011)); // through the voucher it came from
    // Ticket 9600012 appears in no link row, neither as principal nor as linked, so there is no
    // re-marking to find by either route.
    EXPECT_FALSE(impressos.PassagemJaRemarcada(9600012));
}

} // namespace
