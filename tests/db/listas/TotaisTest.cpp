// The single figures of the agent's settlement and the check of the printed ticket forms, on the
// test database.
#include "tests/db/listas/ListasFixture.h"

using namespace listastest;

namespace {

// Product 90001 of company "901", printed model "BPR" and series "1"; forms 123..129 at agency 90001:
// 123 used by Ana and sold on the 10th, 124 used but sold on the 5th, 125 cancelled and written off on
// the 10th, 126 the same but in transit, 127 written off and the write-off reversed, 128 used by Beto,
// 129 cancelled under an unconfirmed write-off.
const char* const kFormularios =
    "DELETE FROM Produto WHERE Id BETWEEN 90000 AND 90999 OR Codigo = 'BIL901'; DELETE FROM ProdutoImpresso WHERE Produto_id BETWEEN 90000 AND 90999;"
    " DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM ModeloImpresso WHERE Id BETWEEN 90000 AND 90999; DELETE FROM SerieImpresso WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM BaixaEstoque WHERE Id BETWEEN 90000 AND 90999; DELETE FROM BaixaEstoqueItem WHERE BaixaEstoque_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id BETWEEN 90000 AND 90999;"
    " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa) VALUES (90001, 'BIL901', 'Bilhete rodoviário', 90011);"
    " INSERT INTO ModeloImpresso (Id, Codigo, Descricao) VALUES (90001, 'BPR', 'Rodoviário');"
    " INSERT INTO SerieImpresso (Id, Codigo, Descricao) VALUES (90001, '1', 'Um');"
    " INSERT INTO ProdutoImpresso (Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (90001, 'Passagem', 90001, 90001);"
    " INSERT INTO ProdutoIndividual (Produto_Id, Numero, Seccionamento_Id, Pessoa_Id_Funcionario, Utilizado, Cancelado,"
    "  EmTransito) VALUES (90001, 123, 90001, 90001, 1, 0, 0), (90001, 124, 90001, 90001, 1, 0, 0),"
    "  (90001, 125, 90001, 90001, 0, 1, 0), (90001, 126, 90001, 90001, 0, 1, 1), (90001, 127, 90001, 90001, 0, 1, 0),"
    "  (90001, 128, 90001, 90002, 1, 0, 0), (90001, 129, 90001, 90001, 0, 1, 0);"
    " INSERT INTO BaixaEstoque (Id, DataBaixa, Confirmada, Motivo) VALUES (90001, '2026-03-10', 1, 'Cancelamento'),"
    "  (90002, '2026-03-10', 1, 'Cancelamento'), (90003, '2026-03-10', 0, 'Cancelamento');"
    " INSERT INTO BaixaEstoqueItem (BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal) VALUES"
    "  (90001, 90001, 125, 126), (90002, 90001, 127, 127), (90003, 90001, 129, 129);"
    " INSERT INTO EstornoBaixaEstoque (BaixaEstoque_Id) VALUES (90002)";

const char* const kBilhetesVendidos =
    "DELETE FROM MSGPA50 WHERE Id BETWEEN 90000 AND 90999;"
    " INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, Venda) VALUES"
    "  (90123, '901', '901', '       BPR', '    1', '0000000123', 'N', '2026-03-10 18:30:00'),"
    "  (90124, '901', '901', '       BPR', '    1', '0000000124', 'N', '2026-03-05'),"
    "  (90128, '901', '901', '       BPR', '    1', '0000000128', 'N', '2026-03-11')";

// Sales of agency 90001 on the 10th: 90101 by Ana (wallet 25.00 of company "901", cash 50.00, online
// card 40.00 and cash 10.00), 90102 of the online channel, 90103 cancelled, 90104 without a seller,
// 90105 unconfirmed, 90106 a collector sale by Ana.
const char* const kVendas =
    "DELETE FROM Venda WHERE Id BETWEEN 90000 AND 90999; DELETE FROM VendaCancelamento WHERE Venda_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM ZuPassagem.Pagamento WHERE Venda_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM ZuPassagem.VendaItemGateway WHERE VendaId BETWEEN 90000 AND 90999;"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Sistema, Pessoa_Id_Vendedor, DataRegistro) VALUES"
    "  (90101, 90001, 'Venda', 1, 'ZGV', 90001, '2026-03-10'), (90102, 90001, 'Venda', 1, 'zupassagem', 90001, '2026-03-10'),"
    "  (90103, 90001, 'Venda', 1, 'ZGV', 90001, '2026-03-10'), (90104, 90001, 'Venda', 1, NULL, NULL, '2026-03-10'),"
    "  (90105, 90001, 'Venda', 0, 'ZGV', 90001, '2026-03-10'), (90106, 90001, 'Cobrador', 1, 'ZGV', 90001, '2026-03-10');"
    " INSERT INTO VendaCancelamento (Venda_Id) VALUES (90103);"
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES"
    "  (90101, 'Carteira digital', 25.00, 90011), (90101, 'Dinheiro', 50.00, 90011), (90102, 'Carteira digital', 7.00, 90011),"
    "  (90103, 'Carteira digital', 9.00, 90011), (90104, 'Carteira digital', 3.00, NULL), (90105, 'Carteira digital', 1.00, 90011);"
    " INSERT INTO ZuPassagem.Pagamento (Venda_Id, Tipo, Valor) VALUES (90101, 'credit_card', 40.00), (90101, 'money', 10.00),"
    "  (90104, 'pix', 5.00)";

// Substitute tickets: 90201 of sale 90101 and 90203 of the collector sale 90106 are linked tickets of
// substitutions; 90204 is issued (link 10), not substituted; 90206 is a courtesy ticket.
const char* const kSubstitutos =
    "DELETE FROM MSGPA50 WHERE Id BETWEEN 90200 AND 90299; DELETE FROM PassagemVinculo WHERE Id BETWEEN 90000 AND 90999;"
    " INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, Venda, Operador, CodAgExt) VALUES"
    "  (90201, '901', '901', 'BPe', '1', '0000090201', 'N', '2026-03-10 09:00:00', 'A901', '9001'),"
    "  (90202, '901', '901', 'BPe', '1', '0000090202', 'S', '2026-03-01 09:00:00', 'A901', '9001'),"
    "  (90203, '901', '901', 'BPe', '1', '0000090203', 'N', '2026-03-11 21:00:00', 'A901', '9001'),"
    "  (90204, '901', '901', 'BPe', '1', '0000090204', 'N', '2026-03-10 10:00:00', 'A901', '9001'),"
    "  (90206, '901', '901', 'CORTESIA', '1', '0000090206', 'N', '2026-03-10 10:00:00', 'A901', '9001');"
    " INSERT INTO PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
    "  (90201, 90202, 90201, 3), (90202, 90202, 90203, 3), (90203, 90202, 90204, 10), (90204, 90202, 90206, 3)";

const char* const kItensSubstitutos =
    "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (90101, 90201), (90106, 90203), (90101, 90204), (90101, 90206)";

} // namespace

TEST_F(ListasDb, MovimentoDeOcorrenciaComSinalEFiltrosLiterais)
{
    ExecRaw(kOcorrencias);
    struct Caso {
        const char* nome;
        const char* agencia;
        const char* agente;
        const char* empresa;
        int inicio, fim;
        double valor;
    } casos[] = {
        {"agency and period", "9001", "", "", 10, 11, -14.50},
        {"period's first day", "9001", "", "", 9, 11, -19.50},
        {"a code of blanks filters on blanks", "9001", "  ", "", 9, 11, -5.00},
        {"agent", "9001", "A902", "", 9, 11, -30.00},
        {"company", "9001", "", "902", 9, 11, -30.00},
        {"a blank company code names no company", "9001", "", " ", 9, 11, 0},
        {"the agency is required", "", "", "", 9, 11, 0},
        {"other agency", "9002", "", "", 10, 11, -20.00},
        {"reversed period", "9001", "", "", 11, 9, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(agencia.ValorMovimentoOcorrencia(c.agencia, c.agente, c.empresa, Dia(c.inicio), Dia(c.fim)),
                  rtl::Currency(c.valor));
    }
    TabelaFora fora("OcorrenciaMovimento");
    const std::string m = Mensagem([&] { agencia.ValorMovimentoOcorrencia("9001", "", "", Dia(9), Dia(11)); });
    EXPECT_EQ(m.rfind("Erro ao buscar Valor do Movimento de Ocorrência: ", 0), 0u) << m;
}

TEST_F(ListasDb, BilhetesComOAgenteUsadosOuBaixadosNoPeriodo)
{
    ExecRaw(kFormularios);
    ExecRaw(kBilhetesVendidos, "MyOrb");
    const std::string f123 = "BIL901|Bilhete rodoviário|901|BPR|1|123";
    const std::string f125 = "BIL901|Bilhete rodoviário|901|BPR|1|125";
    const std::string f128 = "BIL901|Bilhete rodoviário|901|BPR|1|128";
    struct Caso {
        const char* nome;
        const char* agente;
        const char* empresa;
        int inicio, fim;
        V linhas;
    } casos[] = {
        {"used and sold, or written off", "A901", "", 10, 11, {f123, f125}},
        {"a ticket sold late on the last day", "A901", "", 9, 10, {f123, f125}},
        {"company", "A901", "901", 10, 11, {f123, f125}},
        {"a blank company code is every company", "A901", "  ", 10, 11, {f123, f125}},
        {"other company", "A901", "902", 10, 11, {}},
        {"other agent", "A902", "", 10, 11, {f128}},
        {"sold outside the period", "A902", "", 10, 10, {}},
        {"no such employee", "ZZZ", "", 1, 31, {}},
        {"reversed period", "A901", "", 11, 10, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const rtl::Variant pacote = agencia.VerificarBilhetesComAgente("9001", c.agente, c.empresa, Dia(c.inicio), Dia(c.fim));
        EXPECT_EQ(Ordenadas(Linhas(pacote)), c.linhas);
        EXPECT_EQ(Nomes(pacote), (V{"Produto_Codigo", "Produto_Descricao", "Empresa_Codigo", "Modelo_Codigo",
                                    "Serie_Codigo", "Produto_Numero"}));
    }
    TabelaFora fora("BaixaEstoqueItem");
    EXPECT_EQ(Mensagem([&] { agencia.VerificarBilhetesComAgente("9001", "A901", "", Dia(10), Dia(11)); })
                  .rfind("Erro ao verificar bilhetes \"informatizados\" com o agente: Erro ao transportar ResultOleVariant: ", 0),
              0u);
}

TEST_F(ListasDb, CarteiraDigitalECartaoDoCanalOnline)
{
    ExecRaw(kVendas);
    struct Caso {
        const char* nome;
        const char* agente;
        const char* empresa;
        int inicio, fim;
        double carteira, zuMais;
    } casos[] = {
        {"every agent: a sale without seller counts in the wallet", "", "", 10, 10, 28.00, 40.00},
        {"agent", "A901", "", 10, 10, 25.00, 40.00},
        {"company of the payment", "", "901", 10, 10, 25.00, 40.00},
        {"other company", "", "902", 10, 10, 0, 40.00},
        {"other agent", "A902", "", 10, 10, 0, 0},
        {"reversed period", "", "", 10, 9, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(agencia.ValorVendaEmCreditoDigitalAgente("9001", c.agente, c.empresa, Dia(c.inicio), Dia(c.fim)),
                  rtl::Currency(c.carteira));
        EXPECT_EQ(agencia.ValorVendaEmCartaoZuMaisAgente("9001", c.agente, c.empresa, Dia(c.inicio), Dia(c.fim)),
                  rtl::Currency(c.zuMais));
    }
    TabelaFora fora("VendaPagamento");
    const std::string m = Mensagem([&] { agencia.ValorVendaEmCreditoDigitalAgente("9001", "", "", Dia(10), Dia(10)); });
    EXPECT_EQ(m.rfind("Erro ao buscar valores de venda em crédito digital agente: ", 0), 0u) << m;
}

TEST_F(ListasDb, PassagensSubstituidasContadasPelasCondicoesDaLista)
{
    ExecRaw(kVendas);
    ExecRaw(kSubstitutos, "MyOrb");
    ExecRaw(kItensSubstitutos);
    struct Caso {
        const char* nome;
        const char* agencia;
        const char* agente;
        int inicio, fim;
        bool cobrador;
        int quantidade;
    } casos[] = {
        {"substitutes of the period", "9001", "", 10, 11, false, 2},
        {"the agency is optional", "", "  ", 10, 11, false, 2},
        {"collector sales only", "9001", "", 10, 11, true, 1},
        {"a ticket sold late on the last day", "", "", 11, 11, false, 1},
        {"other agent", "", "A902", 10, 11, false, 0},
        {"other agency", "9002", "", 10, 11, false, 0},
        {"reversed period", "", "", 11, 10, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(agencia.QuantidadePassagemSubstituidaAgente(c.agencia, c.agente, "", Dia(c.inicio), Dia(c.fim),
                                                              c.cobrador),
                  c.quantidade);
    }
}

TEST_F(ListasDb, ExpiracaoDaReservaDaAgencia)
{
    ExecRaw("UPDATE Seccionamento SET ExpiraReserva = 30 WHERE Id = 90001;"
            " UPDATE Seccionamento SET ExpiraReserva = -5 WHERE Id = 90002");
    EXPECT_EQ(agencia.SeccionamentoExpiraReserva("9001"), 30);
    EXPECT_EQ(agencia.SeccionamentoExpiraReserva("9002"), 0);
    EXPECT_EQ(agencia.SeccionamentoExpiraReserva("9999"), 0);
}

namespace {

// Cash besides kVendas: sale 90107 (Beto) with a cash plan of 50.00 and a debit plan of 40.00 of
// company "902", voucher 90101 (Ana) with a cash plan of 30.00 of company "901", and an online cash
// payment of 8.00 of sale 90108, which went through a payment gateway.
const char* const kDinheiroLegado =
    "DELETE FROM PlanoAcerto WHERE Id BETWEEN 90000 AND 90999; DELETE FROM VendaPlanoAcerto WHERE Venda_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM ALPPlanoAcerto WHERE ALP_Id BETWEEN 90000 AND 90999; DELETE FROM ALP WHERE Id BETWEEN 90000 AND 90999;"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Sistema, Pessoa_Id_Vendedor, DataRegistro) VALUES"
    "  (90107, 90001, 'Venda', 1, 'ZGV', 90002, '2026-03-10'), (90108, 90001, 'Venda', 1, 'ZGV', 90001, '2026-03-10');"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, PessoaEmpresa_Id) VALUES (90101, 10, 50.00, 90012),"
    "  (90102, 15, 40.00, 90012), (90103, 10, 30.00, 90011);"
    " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (90107, 90101), (90107, 90102);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, DataRegistro, Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente)"
    "  VALUES (90101, 5101, 'Agência', 1, '2026-03-10', 90001, 90001);"
    " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (90101, 90103);"
    " INSERT INTO ZuPassagem.Pagamento (Venda_Id, Tipo, Valor) VALUES (90108, 'money', 8.00);"
    " INSERT INTO ZuPassagem.VendaItemGateway (VendaId) VALUES (90108)";

// Cash paid back at agency 90001 on the 10th: refund 90101 by Ana (30.00 of a "901" ticket), SCD
// write-off by Beto's user of refund 90102 (30.00 of a "902" ticket), refund 90103 paid into the
// wallet, a substitution of 12.00 of Ana's sale 90109 with two tickets, and tickets cancelled by Beto's
// user: 90405 (48.00 with its fees) of a sale paid in cash, 90406 of a sale paid by credit card.
const char* const kDevolucoesMyOrb =
    "DELETE FROM MSGPA50 WHERE Id BETWEEN 90400 AND 90499; DELETE FROM MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 90400 AND 90499;"
    " INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa) VALUES"
    "  (90401, '901', '901', 'BPe', '1', '0000090401', 'D', 30, 0, 0, 0, 0),"
    "  (90402, '902', '902', 'BPe', '1', '0000090402', 'D', 30, 0, 0, 0, 0),"
    "  (90403, '901', '901', 'BPe', '1', '0000090403', 'N', 20, 0, 0, 0, 0),"
    "  (90404, '901', '901', 'BPe', '1', '0000090404', 'N', 20, 0, 0, 0, 0),"
    "  (90405, '902', '902', 'BPe', '1', '0000090405', 'C', 40, 5, 0, 0, 0),"
    "  (90406, '902', '902', 'BPe', '1', '0000090406', 'C', 70, 0, 0, 0, 0);"
    " INSERT INTO MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (90405, 1, 2), (90406, 0, 0)";

const char* const kDevolucoes =
    "DELETE FROM DevolucaoPassagem WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM DevolucaoPassagemItem WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM DevolucaoPassagemBaixaScd WHERE DevolucaoPassagemItem_Id BETWEEN 90000 AND 90999;"
    " DELETE FROM CarteiraDigitalItem WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM VendaSubstituicao WHERE Id BETWEEN 90000 AND 90999;"
    " DELETE FROM PassagemCancelamento WHERE MSGPA50_Id BETWEEN 90400 AND 90499;"
    " DELETE FROM Usuarios WHERE IdUser BETWEEN 90000 AND 90999;"
    " INSERT INTO Usuarios (IdUser, Login, Nome, Pessoa_Id_Funcionario) VALUES (90002, 'beto.reis', 'Beto Reis', 90002);"
    " INSERT INTO DevolucaoPassagem (Id, Situacao, Confirmada, DataOperacao, Seccionamento_Id_AgenciaEmitente,"
    "  Pessoa_Id_AgenteEmitente) VALUES (90101, 'Confirmada', 1, '2026-03-10', 90001, 90001),"
    "  (90102, 'SCD', 1, '2026-03-02', 90002, 90001), (90103, 'Confirmada', 1, '2026-03-10', 90001, 90001);"
    " INSERT INTO DevolucaoPassagemItem (Id, DevolucaoPassagem_Id, MSGPA50_Id, ValorDinheiro) VALUES"
    "  (90101, 90101, 90401, 30.00), (90102, 90102, 90402, 30.00), (90103, 90103, 90401, 99.00);"
    " INSERT INTO DevolucaoPassagemBaixaScd (DevolucaoPassagemItem_Id, Seccionamento_Id, Usuario_Id, DataBaixa) VALUES"
    "  (90102, 90001, 90002, '2026-03-10');"
    " INSERT INTO CarteiraDigitalItem (Id, CarteiraDigital_Id, Referencia_Id, Tipo, Valor, Utilizado) VALUES"
    "  (90103, 90001, 90103, 'Devolução', 99.00, 'Não');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Vendedor, DataRegistro, DataOperacao) VALUES"
    "  (90109, 90001, 'Substituição', 1, 90001, '2026-03-10', '2026-03-10'),"
    "  (90110, 90001, 'Venda', 1, 90001, '2026-03-01', '2026-03-01'), (90111, 90001, 'Venda', 1, 90001, '2026-03-01', '2026-03-01');"
    " INSERT INTO VendaSubstituicao (Id, Venda_Id, PassagemVinculo_Id, TipoEmissao, ValorRestituirViaAgencia) VALUES"
    "  (90101, 90109, 1, 'Agente', 12.00), (90102, 90109, 2, 'Agente fila BPe', 40.00);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (90109, 90403), (90109, 90404), (90110, 90405), (90111, 90406);"
    " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (90110, 'Dinheiro', 48.00), (90111, 'Cartão de crédito', 70.00);"
    " INSERT INTO PassagemCancelamento (MSGPA50_Id, Usuario_Id, Agencia_Id, DataHoraRegistro) VALUES"
    "  (90405, 90002, 90001, '2026-03-10 17:00:00'), (90406, 90002, 90001, '2026-03-10 18:00:00')";

struct CasoValor {
    const char* nome;
    const char* agente;
    const char* empresa;
    int inicio, fim;
    double valor;
};

} // namespace

TEST_F(ListasDb, DinheiroDoAgenteNasQuatroFontes)
{
    ExecRaw(kVendas);
    ExecRaw(kDinheiroLegado);
    const CasoValor casos[] = {
        {"cash payment, cash plan, online cash without gateway and voucher cash plan", "", "", 10, 10, 140.00},
        {"blank codes are no filter", " ", " ", 10, 10, 140.00},
        {"agent", "A901", "", 10, 10, 90.00},
        {"other agent", "A902", "", 10, 10, 50.00},
        {"company of payment and plans; the online channel has none", "", "901", 10, 10, 90.00},
        {"other company", "", "902", 10, 10, 60.00},
        {"reversed period", "", "", 10, 9, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(agencia.ValorVendaEmDinheiroAgente("9001", c.agente, c.empresa, Dia(c.inicio), Dia(c.fim)),
                  rtl::Currency(c.valor));
    }
    TabelaFora fora("PlanoAcerto");
    const std::string m = Mensagem([&] { agencia.ValorVendaEmDinheiroAgente("9001", "", "", Dia(10), Dia(10)); });
    EXPECT_EQ(m.rfind("Erro ao buscar valores de venda em dinheiro agente: ", 0), 0u) << m;
}

TEST_F(ListasDb, DinheiroDevolvidoSubstituicaoContadaUmaVez)
{
    ExecRaw(kDevolucoesMyOrb, "MyOrb");
    ExecRaw("DELETE FROM Venda WHERE Id BETWEEN 90000 AND 90999; DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 90000 AND 90999;"
            " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 90000 AND 90999");
    ExecRaw(kDevolucoes);
    const CasoValor casos[] = {
        {"refund, SCD write-off, substitution once, cancellation paid in cash", "", "", 10, 10, 120.00},
        {"agent of the refund and of the substitution's sale", "A901", "", 10, 10, 42.00},
        {"employee of the write-off's and of the cancellation's user", "A902", "", 10, 10, 78.00},
        {"company of the tickets", "", "901", 10, 10, 42.00},
        {"other company", "", "902", 10, 10, 78.00},
        {"a code of blanks filters on blanks", "  ", "", 10, 10, 0},
        {"reversed period", "", "", 10, 9, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(agencia.ValorDevolucaoSubstituicaoAgente("9001", c.agente, c.empresa, Dia(c.inicio), Dia(c.fim)),
                  rtl::Currency(c.valor));
    }
}
