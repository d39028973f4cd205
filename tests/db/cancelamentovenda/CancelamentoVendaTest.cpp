// The sale cancellation flows: which tickets go, the records and history they leave, the sale's
// cancellation row, refusals that leave nothing written, the events after the commit, the on-board
// sale's card refund, and the point of sale's abandoned sale and removed item.
#include "tests/db/cancelamentovenda/CancelamentoVendaMundo.h"

#include "common/uTipo/Substituicao.h"
#include "common/ZuUtils.h"
#include "platform/rtl/FormatSettings.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace cancelamentovenda;

namespace {

const std::string kSemErro = "(sem erro)";

std::string LogDoDia()
{
    std::ifstream f(PastaAplicacao() + "CancelamentoItem/" + rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class CancelamentoVenda : public CancelamentoVendaDb {
protected:
    std::string CancelarVenda(int venda, const std::vector<LinhaPassagem>& passagens,
                              const std::vector<std::array<int, 3>>& pagamentos = {{1, 0, 0}})
    {
        return Mensagem([&] {
            vendas.CancelarVenda(venda, kUsuario, PacotePassagens(passagens), PacotePagamentos(pagamentos), "desistiu");
        });
    }
    std::string CancelarPDV(int venda, const std::string& obs = "cliente saiu")
    {
        auto d = std::make_shared<TVendaCancelamento>();
        d->SetVenda_Id(venda);
        d->SetUsuario_Id(kUsuario);
        d->SetDataOperacao(rtl::TDateTime(rtl::EncodeDate(2027, 3, 10) + rtl::EncodeTime(8, 0, 0, 0)));
        d->SetHoraOperacao(rtl::TDateTime(rtl::EncodeDate(2000, 1, 1) + rtl::EncodeTime(14, 35, 12, 0)));
        d->SetObs(obs);
        return Mensagem([&] { vendas.CancelarVendaPDV(d); });
    }
    std::string CancelarItem(const std::string& modelo, const std::string& serie, int numero,
                             const std::string& empresa = "99001", const std::string& tipo = "01")
    {
        return Mensagem([&] { vendas.CancelarItemPDV(empresa, modelo, serie, tipo, N(numero), 0); });
    }
};

} // namespace

// Through the card terminal: fiscal-printer and e-ticket items, each with its child-seat ticket, the
// voucher it was issued from and its latest insurance voucher (whose policy is cancelled). The event
// goes after the commit only for an e-ticket with key and protocol, and its failure changes nothing.
TEST_F(CancelamentoVenda, CardTerminalCancelsEveryGroupAndItsLinkedTickets)
{
    for (bool falhar : {false, true}) {
        SCOPED_TRACE(falhar);
        ExecRaw(Mundo() + Venda(9900001, 1) + Bilhete{9900101, "ECF"}.Sql() + Bilhete{9900102}.Sql() +
                Bilhete{9900103}.Sql() + Bilhete{9900104}.Sql() + Bilhete{9900105, "VOUCHER"}.Sql() +
                Bilhete{9900106, "VOUCHER", "1", "27"}.Sql() + Bilhete{9900107, "VOUCHER", "1", "27"}.Sql() +
                Bilhete{9900150}.Sql() +
                " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9900001, 9900101);" +
                ItemBPe(9900001, 9900102, "K9900102", "P9900102") + ItemBPe(9900001, 9900103, "K9900103", "") +
                Vinculo(9900102, 9900104, 2) + Vinculo(9900102, 9900199, 2) + Vinculo(9900105, 9900102, 10) +
                Vinculo(9900102, 9900106, 11) + Vinculo(9900102, 9900107, 11) +
                " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, Seguradora) VALUES (9900107, 9900107, 'S');");
        GravarEventos(falhar);
        EXPECT_EQ(Mensagem([&] { vendas.CancelamentoPassagensViaTEF(9900001, Sessao()); }), kSemErro);
        EXPECT_EQ(Situacao("9900101,9900102,9900103,9900104,9900105,9900106,9900107,9900150"),
                  "9900101:C,9900102:C,9900103:C,9900104:C,9900105:C,9900106:N,9900107:C,9900150:N");
        EXPECT_EQ(EventosEnviados(), std::vector<int>{9900102});
        const V registros = Registros();
        ASSERT_EQ(registros.size(), 6u);
        EXPECT_EQ(registros[0], "9900101|9900901|9900001|Cancelamento de passagem TEF");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9900107"),
                  "1");
        const V filho = Historico(9900104);
        ASSERT_EQ(filho.size(), 1u);
        EXPECT_TRUE(filho[0].starts_with("Operação.....: Cancelamento de passagem vinculada via TEF\r\nData e hora..: "));
        EXPECT_TRUE(filho[0].ends_with("Seccionamento: 9901 - Cancela Venda\r\nUsuário......: S990 - Agente\r\n"
                                       "Passagem Id  : 9900102\r\n"))
            << filho[0];
        EXPECT_TRUE(Historico(9900102).at(0).starts_with("Operação.....: Cancelamento de passagem TEF\r\n"));
    }
}

// Refusals leave nothing written and send no event: empty packets (before any transaction), an ECF
// ticket still valid in the database whatever the packet says, a ticket of another sale or none.
TEST_F(CancelamentoVenda, SaleCancellationRefusalsLeaveNothing)
{
    const std::string prefixo = "Erro ao cancelar venda \"";
    const struct {
        const char* nome;
        std::vector<LinhaPassagem> passagens;
        std::vector<std::array<int, 3>> pagamentos;
        std::string esperado;
    } casos[] = {
        {"no ticket", {}, {{1, 0, 0}}, "Erro ao cancelar venda \"Passagens não encontrada\""},
        {"no payment", {{9900102, "BPE"}}, {}, "Erro ao cancelar venda \"Pagamentos não encontrado\""},
        {"ECF still valid, packet says C", {{9900102, "BPE"}, {9900101, "ECF", "C"}}, {{1, 0, 0}},
         prefixo + "Passagem \"ECF\" cancele primeiro o processo na ECF\""},
        {"a ticket of another sale", {{9900102, "BPE"}, {9900103, "BPE"}}, {{1, 0, 0}},
         prefixo + "Passagem 9900103 não pertence à venda 9900001\""},
        {"no such ticket", {{9900199, "BPE"}}, {{1, 0, 0}}, prefixo + "Passagem 9900199 não pertence à venda 9900001\""},
    };
    ExecRaw(Venda(9900001, 1) + Venda(9900002, 1) + Bilhete{9900101, "ECF"}.Sql() + Bilhete{9900102}.Sql() +
            Bilhete{9900103}.Sql() + " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9900001, 9900101);" +
            ItemBPe(9900001, 9900102) + ItemBPe(9900002, 9900103));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CancelarVenda(9900001, c.passagens, c.pagamentos), c.esperado);
        EXPECT_EQ(Situacao("9900101,9900102,9900103"), "9900101:N,9900102:N,9900103:N");
        EXPECT_TRUE(VendasCanceladas().empty());
        EXPECT_TRUE(Registros().empty());
        EXPECT_TRUE(EventosEnviados().empty());
    }
}

// A sale cancelled from its lists: one cancellation row, every ticket "C" with its history and a
// record at the user's agency, the printed form cancelled in stock, card slips (38) and cheques (28)
// cancelled, the e-ticket's event after the commit (its failure ignored); a second call is refused.
TEST_F(CancelamentoVenda, SaleCancellationWritesOneRowAndCancelsTicketsAndPayments)
{
    ExecRaw(Venda(9900001, 1) + Bilhete{9900101, "ECF", "1", "01", "C"}.Sql() + Bilhete{9900102}.Sql() +
            Bilhete{9900103, "IMP", "A"}.Sql() +
            " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (9900001, 9900101);" + ItemBPe(9900001, 9900102) +
            " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (9900001, 9900103);"
            " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (9900001, 'P9900001', 'Bilhete', 9900009);"
            " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9900001, 'IMP');"
            " INSERT INTO SerieImpresso (Id, Codigo) VALUES (9900001, 'A');"
            " INSERT INTO ProdutoImpresso (Id, Produto_id, ModeloImpresso_id, SerieImpresso_id, Informatizado)"
            "  VALUES (9900001, 9900001, 9900001, 9900001, 1);"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (9900001, 9900001, 9900103), (9900002, 9900001, 9900104);");
    GravarEventos(true);
    EXPECT_EQ(CancelarVenda(9900001, {{9900101, "ecf"}, {9900102, "bpe"}, {9900103, "INFORMATIZADO"}},
                            {{38, 9900501, 0}, {28, 0, 9900601}, {1, 9900502, 9900602}}),
              kSemErro);
    const V canceladas = VendasCanceladas();
    ASSERT_EQ(canceladas.size(), 1u);
    EXPECT_TRUE(canceladas[0].starts_with("9900001|9900901|")) << canceladas[0];
    EXPECT_TRUE(canceladas[0].ends_with("|desistiu"));
    EXPECT_EQ(Situacao("9900101,9900102,9900103"), "9900101:C,9900102:C,9900103:C");
    EXPECT_EQ(Registros(), (V{"9900101|9900901|9900001|desistiu", "9900102|9900901|9900001|desistiu",
                              "9900103|9900901|9900001|desistiu"}));
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Cancelado ORDER BY Id) FROM ProdutoIndividual WHERE Id IN (9900001, 9900002)"),
              "1,0");
    EXPECT_EQ(ColumnRaw("SELECT CartaoPOS_Id FROM CartaoPOSCancelado WHERE CartaoPOS_Id" + kFaixa), V{"9900501"});
    EXPECT_EQ(ColumnRaw("SELECT Cheque_Id FROM ChequeCancelado WHERE Cheque_Id" + kFaixa), V{"9900601"});
    EXPECT_EQ(EventosEnviados(), std::vector<int>{9900102});
    const V nota = Historico(9900102);
    ASSERT_EQ(nota.size(), 1u);
    EXPECT_TRUE(nota[0].starts_with("Operação.....: Cancelamento de venda\r\nData e hora..: "));
    EXPECT_TRUE(nota[0].ends_with(" ( Servidor ) \r\nVenda........:9900001")) << nota[0];

    EXPECT_EQ(CancelarVenda(9900001, {{9900102, "BPE"}}), "Erro ao cancelar venda \"Venda 9900001 já cancelada\"");
    EXPECT_EQ(VendasCanceladas().size(), 1u);
    ExecRaw("DELETE FROM ProdutoIndividual WHERE Id IN (9900001, 9900002); DELETE FROM ProdutoImpresso WHERE Id = 9900001;"
            " DELETE FROM ModeloImpresso WHERE Id = 9900001; DELETE FROM SerieImpresso WHERE Id = 9900001;"
            " DELETE FROM Produto WHERE Id = 9900001");
}

// An on-board sale with two vouchers of one BPe sale that took 50.00 in cash: both vouchers "C", the
// card payment cancelled, 50.00 once back to the issuing agency's card; a ticket that is not a voucher
// stays, so a second call finds it and does nothing more.
TEST_F(CancelamentoVenda, OnBoardSaleReturnsTheSaleCashOnce)
{
    ExecRaw(Venda(9900001, 1) + Bilhete{9900101, "voucher"}.Sql() + Bilhete{9900102, "VOUCHER"}.Sql() +
            Bilhete{9900103}.Sql() + ItemBPe(9900001, 9900101) + ItemBPe(9900001, 9900102) +
            " INSERT INTO Embarcado.Passagem (MSGPA50_Id, Venda_Id) VALUES (9900101, 9900050), (9900102, 9900050),"
            "  (9900103, 9900050);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (9900001, 9900001, 'Dinheiro', 30),"
            "  (9900002, 9900001, 'Dinheiro', 20), (9900003, 9900001, 'Cartão', 15);"
            " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo, Token) VALUES (9900001, 9900001, 1, 'tk')");
    EXPECT_EQ(Mensagem([&] { vendas.CancelarVendaEmbarcada(9900050, Sessao()); }), kSemErro);
    EXPECT_EQ(Situacao("9900101,9900102,9900103"), "9900101:C,9900102:C,9900103:N");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', Venda_Id, '|', Valor) FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa),
              V{"Devolução|9900001|50.0000"});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(VendaPagamento_Id, '|', Situacao) FROM VendaPagamentoSituacao"
                        " WHERE VendaPagamento_Id" + kFaixa),
              V{"9900003|Cancelado"});
    EXPECT_EQ(Registros(), (V{"9900101|9900901|9900001|Cancelamento de passagem (Venda embarcada)",
                              "9900102|9900901|9900001|Cancelamento de passagem (Venda embarcada)"}));
    EXPECT_TRUE(Historico(9900101).at(0).starts_with(
        "Operação........: Cancelamento de passagem (Venda embarcada)\r\nData e hora.....: "));
    EXPECT_EQ(Mensagem([&] { vendas.CancelarVendaEmbarcada(9900050, Sessao()); }), kSemErro);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id" + kFaixa), "1");
    EXPECT_EQ(Situacao("9900103"), "9900103:N");
    EXPECT_EQ(Mensagem([&] { vendas.CancelarVendaEmbarcada(9900051, Sessao()); }),
              "Erro ao cancelar as passagens da venda: Nenhum registro disponível para esta operação.");
}

// An unfinished sale abandoned: its e-ticket items "C" (the insurance voucher's policy cancelled, line
// prefixes removed), one cancellation row with the request's date and time, the sale closed. The sale's
// own flag refuses a confirmed one, with or without e-ticket items, leaving nothing.
TEST_F(CancelamentoVenda, AbandonedSaleIsClosedAndAConfirmedOneRefused)
{
    ExecRaw(Venda(9900001, 0) + Venda(9900002, 0) + Venda(9900003, 1) + Venda(9900004, 1) + Bilhete{9900101}.Sql() +
            Bilhete{9900102, "VOUCHER", "1", "27"}.Sql() + Bilhete{9900103}.Sql() + ItemBPe(9900001, 9900101) +
            ItemBPe(9900001, 9900102) + ItemBPe(9900003, 9900103) +
            " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, Seguradora) VALUES (9900102, 9900102, 'S');"
            " INSERT INTO PassagemLinhaPrefixo (Passagem_Id, Linha_Id, Prefixo) VALUES (9900101, 1, 'X');");
    EXPECT_EQ(CancelarPDV(9900001), kSemErro);
    EXPECT_EQ(Situacao("9900101,9900102"), "9900101:C,9900102:C");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id = 9900102"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PassagemLinhaPrefixo WHERE Passagem_Id = 9900101"), "0");
    EXPECT_EQ(VendasCanceladas(), V{"9900001|9900901|2027-03-10|14:35:12|cliente saiu"});
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9900001"), "1");
    const V nota = Historico(9900101);
    ASSERT_EQ(nota.size(), 1u);
    EXPECT_TRUE(nota[0].ends_with(" ( Servidor ) \r\nUsuário......: Clara Vendas\r\nMotivo.......: cliente saiu\r\n"))
        << nota[0];

    // Without e-ticket items: the row and the flag all the same.
    EXPECT_EQ(CancelarPDV(9900002), kSemErro);
    EXPECT_EQ(VendasCanceladas().size(), 2u);

    for (int venda : {9900003, 9900004}) {
        SCOPED_TRACE(venda);
        EXPECT_EQ(CancelarPDV(venda), "Erro ao cancelar venda PDV: Não é possível cancelar uma venda já confirmada!");
    }
    EXPECT_EQ(Situacao("9900103"), "9900103:N");
    EXPECT_EQ(VendasCanceladas().size(), 2u);
    const std::string log = LogDoDia();
    EXPECT_NE(log.find(" - Venda cancelamento gerada com sucesso: "), std::string::npos);
    EXPECT_NE(log.find(" - Erro ao cancelar venda PDV: Não é possível cancelar uma venda já confirmada!"), std::string::npos);
}

// One item removed from an unfinished sale: the ticket goes with its sale items, complement and links;
// "9999" is not deleted; a voucher with an e-ticket issued from it, a BPe of series of three and a
// ticket of a confirmed sale are refused, leaving it. (The key's status against the BPe service:
// CancelamentoVendaCasosTest.cpp.)
TEST_F(CancelamentoVenda, RemovedItemAndItsRefusals)
{
    ExecRaw(Venda(9900001, 0) + Venda(9900002, 1) + Bilhete{9900101}.Sql() + ItemBPe(9900001, 9900101, "INVALIDA") +
            Vinculo(9900100, 9900101, 2) + Bilhete{9900102, "BPE", "1", "01", "N", "9999"}.Sql() +
            ItemBPe(9900001, 9900102, "VALIDA") + Bilhete{9900103, "VOUCHER"}.Sql() + Bilhete{9900104}.Sql() +
            Vinculo(9900103, 9900104, 10) +
            Bilhete{9900106, "BPE", "001"}.Sql() + Bilhete{9900107}.Sql() + ItemBPe(9900002, 9900107));

    EXPECT_EQ(CancelarItem("BPE", "1", 9900101), kSemErro);
    EXPECT_EQ(Situacao("9900101"), "");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = 9900101"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9900101"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 9900101"), "0");

    EXPECT_EQ(CancelarItem("BPE", "1", 9900102, ""), kSemErro);
    EXPECT_EQ(Situacao("9900102"), "9900102:N");

    const struct {
        const char* nome;
        std::string modelo, serie;
        int numero;
        std::string esperado;
    } recusas[] = {
        {"voucher with its BPe", "VOUCHER", "1", 9900103,
         "Já existe um BP-e emitido para este voucher: 99001 /        BPE /     1 / 0009900104"},
        {"BPe series", "BPE", "001", 9900106, "A Passagem informada é um BP-e e não pode ser cancelada!"},
        {"confirmed sale", "BPE", "1", 9900107, "Não é possível cancelar uma venda já confirmada!"},
        {"unknown", "BPE", "1", 9900199, "Passagem não encontrada: 99001/BPE/1/9900199"},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.nome);
        const std::string m = CancelarItem(r.modelo, r.serie, r.numero);
        EXPECT_EQ(m.substr(0, 23 + r.esperado.size()), "CancelarItensPDV - " + r.esperado + " Exc") << m;
    }
    EXPECT_EQ(Situacao("9900103,9900106,9900107"), "9900103:N,9900106:N,9900107:N");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id = 9900107"), "1");
    EXPECT_NE(LogDoDia().find(" - ---- FINALIZADO Cancelamento de itens PDV -----"), std::string::npos);
}
