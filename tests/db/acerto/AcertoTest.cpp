// Legacy settlement records: the card record of a confirmed terminal transaction, the settlement array
// of a sale, voucher or parcel, and the checks the point of sale runs before it treats one as paid.
#include "tests/db/acerto/AcertoFixture.h"
#include "tests/support/LinhasDoPacote.h"

#include <latch>
#include <thread>

using namespace acertotest;
using korvane::test::LinhasDoPacote;

namespace {
using Acerto = AcertoDb;

struct CasoCartao {
    const char* nome;
    std::function<void(TAcertoTEFNew&)> ajuste;
    const char* cartao;    // sale|NSU|card|instalments|type|kind
    const char* codigos;   // network|brand|group|subgroup
    const char* linha;     // plan|value|paid|company
};

} // namespace

TEST_F(Acerto, CardRecordOfAConfirmedTransaction)
{
    const CasoCartao casos[] = {
        {"credit, 16 digits, known codes", [](TAcertoTEFNew&) {}, "85001|NSU1|4111 22** **** ****|3|Venda|1", "2|2|3|2",
         "14|50.0000|50.0000|-"},
        {"debit, 3 characters, no instalments", [](TAcertoTEFNew& t) { t.eDebito = true; t.NumeroCartao = "123"; t.QtdParcela = 0; },
         "85001|NSU1|123 ** **** ****|1|Venda|0", "2|2|3|2", "15|50.0000|50.0000|-"},
        {"unknown codes become id 1",
         [](TAcertoTEFNew& t) { t.Rede = "999"; t.Bandeira = "x"; t.Modalidade = "0203"; },
         "85001|NSU1|4111 22** **** ****|3|Venda|1", "1|1|3|4", "14|50.0000|50.0000|-"},
        {"short modality", [](TAcertoTEFNew& t) { t.Modalidade = "7"; t.eCancelamento = true; },
         "85001|NSU1|4111 22** **** ****|3|Cancelamento|1", "2|2|1|1", "14|50.0000|50.0000|-"},
        {"reprint, no sale", [](TAcertoTEFNew& t) { t.eReimpressao = true; t.Venda_Id = 0; },
         "-|NSU1|4111 22** **** ****|3|Reimpressao|1", "2|2|3|2", "14|50.0000|50.0000|-"},
    };
    for (const CasoCartao& c : casos) {
        ReiniciarMundo();
        auto t = Transacao();
        c.ajuste(*t);
        EXPECT_TRUE(vendas.GravarAcertoTEFAposConfirmarTransacao(t, 85002, "")) << c.nome;
        EXPECT_EQ(Cartoes(), V{c.cartao}) << c.nome;
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(RedeTEF_Id, '|', BandeiraTEF_Id, '|', GrupoTEF_Id, '|', SubGrupoTEF_Id) FROM AcertoTEF"),
                  c.codigos)
            << c.nome;
        EXPECT_EQ(Linhas(), V{c.linha}) << c.nome;
        // The line belongs to the sale given as argument, not to the transaction's.
        EXPECT_EQ(ColumnRaw("SELECT CONCAT(V.Venda_Id, '|', T.AcertoTEF_Id = A.Id) FROM VendaPlanoAcerto V"
                            " JOIN PlanoAcertoTEF T ON T.PlanoAcerto_Id = V.PlanoAcerto_Id JOIN AcertoTEF A"),
                  V{"85002|1"})
            << c.nome;
    }
    // Receipts, dates and the other columns as sent.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Comprovante1Via, '|', Comprovante2Via, '|', NSUComprovante, '|', CodigoEstabelecimento, '|',"
                        " Estabelecimento, '|', CodigoAutorizacao, '|', CodigoAutenticacao, '|', Agencia, '|', CodigoHASH, '|',"
                        " Descricao, '|', Valor, '|', DataRegistro = CURRENT_DATE, '|', HoraRegistro IS NOT NULL, '|',"
                        " IFNULL(DataCaixa, '-'), '|', IFNULL(Codigo, '-')) FROM AcertoTEF"),
              "via do cliente|via da loja|NSU1|EST1|EST1|AUT1|AUTH1|8501|H1|REDE|50.0000|1|1|-|-");
}

TEST_F(Acerto, ARepeatedTransactionReusesItsRecordButAddsALine)
{
    ExecRaw("INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (85001, '85001', 1)");
    auto t = Transacao();
    EXPECT_TRUE(vendas.GravarAcertoTEFAposConfirmarTransacao(t, 85001, "85001"));
    EXPECT_TRUE(vendas.GravarAcertoTEFAposConfirmarTransacao(t, 85001, "nenhuma"));
    auto outra = Transacao("NSU1", 50.01); // another value is another transaction
    EXPECT_TRUE(vendas.GravarAcertoTEFAposConfirmarTransacao(outra, 85001, ""));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AcertoTEF"), "2");
    // An unknown company code is stored as 0, no code as NULL.
    EXPECT_EQ(Linhas(), (V{"14|50.0000|50.0000|85001", "14|50.0000|50.0000|0", "14|50.0100|50.0100|-"}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(V.Venda_Id, ':', T.AcertoTEF_Id) FROM VendaPlanoAcerto V"
                        " JOIN PlanoAcertoTEF T ON T.PlanoAcerto_Id = V.PlanoAcerto_Id ORDER BY V.Id"),
              (V{"85001:" + ScalarRaw("SELECT MIN(Id) FROM AcertoTEF"), "85001:" + ScalarRaw("SELECT MIN(Id) FROM AcertoTEF"),
                 "85001:" + ScalarRaw("SELECT MAX(Id) FROM AcertoTEF")}));
}

TEST_F(Acerto, TheNewGenerationWritesOnlyTheRecordAndPixHasNoCard)
{
    struct Caso {
        const char* descricao;
        const char* cartao;
        const char* pix;
    };
    for (const Caso c : {Caso{"REDE", "85001|NSU1|4111 22** **** ****|3|Venda|1", "0"},
                         Caso{"cardse", "85001|NSU1|-|3|Venda|0", "1"},
                         Caso{"Carteira Digital", "85001|NSU1|-|3|Venda|0", "1"}}) {
        ReiniciarMundo();
        auto t = Transacao();
        t->Descricao = c.descricao;
        vendas.GravarAcertoTEFAposConfirmarTransacaoNew(t);
        EXPECT_EQ(Cartoes(), V{c.cartao}) << c.descricao;
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AcertoTEFPIX P JOIN AcertoTEF T ON T.Id = P.AcertoTEF_Id"
                            " WHERE P.CodigoAutorizacao = 'AUT1' AND P.NSUComprovante = 'NSU1'"),
                  c.pix)
            << c.descricao;
        EXPECT_EQ(Linhas(), V{}) << c.descricao;
    }
}

TEST_F(Acerto, TheSettlementArrayWritesEveryKindWithItsLinks)
{
    ExecRaw("INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (85001, '85001', 1);"
            " INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (85001, 85001, 1)");
    auto cheque = Elemento(acCheque, mdVenda, 11, 30);
    cheque->NumeroCheque = "000123";
    auto pos = Elemento(acPOS, mdAlp, 20, 40, 0, 85001);
    pos->NumeroAutorizacaoPOS = "POS77";
    auto pago = Elemento(acDinheiro, mdVenda, 10, 10.10);
    pago->ValorPago = 20;
    auto cartao = Elemento(acCartao, mdTelevenda, 14, 25.5, 0, 85002);
    cartao->TEF->QtdParcela = 0;
    auto encomenda = Elemento(acDinheiro, mdEncomenda, 10, 7);
    encomenda->Encomenda_Id = 85003;
    const auto lista = Lista({pago, cheque, pos, cartao, encomenda, Elemento(acPIX, mdMenu, 39, 5, 0)});

    rpc::Out<std::int32_t> resultado;
    EXPECT_TRUE(vendas.AcertoTEF_PorEmpresa("85001", lista, resultado));
    EXPECT_EQ(*resultado, 1000);
    EXPECT_EQ(Linhas(), (V{"10|10.1000|20.0000|85001", "11|30.0000|30.0000|85001", "20|40.0000|40.0000|85001",
                           "14|25.5000|25.5000|85001", "10|7.0000|7.0000|85001", "39|5.0000|5.0000|85001"}));
    const std::string primeira = ScalarRaw("SELECT MIN(Id) FROM PlanoAcerto");
    auto linha = [&](int n) { return std::to_string(std::stoi(primeira) + n); };
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Venda_Id, ':', PlanoAcerto_Id) FROM VendaPlanoAcerto ORDER BY Id"),
              (V{"85001:" + linha(0), "85001:" + linha(1)}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(ALP_Id, ':', PlanoAcerto_Id) FROM ALPPlanoAcerto ORDER BY Id"),
              (V{"85001:" + linha(2), "85002:" + linha(3)}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Encomenda_Id, ':', PlanoAcerto_Id) FROM EncomendaPlanoAcerto"), V{"85003:" + linha(4)});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(C.NumeroCheque, '|', C.Valor, '|', V.Venda_Id, ':', V.PlanoAcerto_Id) FROM Cheque C"
                        " JOIN VendaCheque V ON V.Cheque_Id = C.Id"),
              V{"000123|30.0000|85001:" + linha(1)});
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(P.NumeroAutorizacao, '|', P.Valor, '|', A.ALP_Id, ':', A.PlanoAcerto_Id) FROM CartaoPOS P"
                        " JOIN ALPCartaoPOS A ON A.CartaoPOS_Id = P.Id"),
              V{"POS77|40.0000|85001:" + linha(2)});
    // Card and PIX lines: records without sale or voucher, the card number masked, receipts as sent.
    EXPECT_EQ(Cartoes(), (V{"-|NSU9|5555 66** **** ****|1|-|0", "-|NSU9|5555 66** **** ****|1|-|0"}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(RedeTEF_Id, '|', BandeiraTEF_Id, '|', GrupoTEF_Id, '|', SubGrupoTEF_Id, '|', Comprovante1Via)"
                        " FROM AcertoTEF ORDER BY Id LIMIT 1"),
              V{"3|3|3|4|cliente 4111222233334444"});
    EXPECT_EQ(ColumnRaw("SELECT PlanoAcerto_Id FROM PlanoAcertoTEF ORDER BY Id"), (V{linha(3), linha(5)}));
    // Cash: the sale's posting for the sale, a posting of no sale for the parcel.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Tipo, '|', SeccionamentoCartaoZuCard_Id, '|', IFNULL(Venda_Id, '-'), '|', Valor)"
                        " FROM VendaTransacaoCartao ORDER BY Id"),
              (V{"Venda|85001|85001|10.1000", "Venda|85001|-|7.0000"}));

    // Again: the cash postings exist already; the parcel's matches any sale's posting of its value.
    EXPECT_TRUE(vendas.AcertoTEF_PorEmpresa("", Lista({pago, encomenda}), resultado));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao"), "2");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PlanoAcerto WHERE PessoaEmpresa_Id IS NULL"), "2");
}

TEST_F(Acerto, AFailingElementUndoesTheWholeArray)
{
    struct Caso {
        const char* nome;
        std::vector<std::shared_ptr<TAcerto>> lista;
        const char* mensagem;
    };
    auto semAgencia = Elemento(acDinheiro, mdAlp, 10, 15, 0, 85001);
    semAgencia->Agencia = "";
    const Caso casos[] = {
        {"a zero value last", {Elemento(acDinheiro, mdVenda, 10, 10), Elemento(acCartao, mdVenda, 14, 20), Elemento(acPOS, mdVenda, 20, 0)},
         "Erro ao finalizar acerto: Acerto TEF sem valor"},
        {"cash of a voucher without agency code", {Elemento(acCheque, mdAlp, 11, 5, 0, 85001), semAgencia},
         "Erro ao finalizar acerto: Verificação ZuCard sem dados da agência."},
    };
    for (const Caso& c : casos) {
        rpc::Out<std::int32_t> resultado;
        resultado = 7;
        EXPECT_EQ(Mensagem([&] { vendas.AcertoTEF_PorEmpresa("", Lista(c.lista), resultado); }), c.mensagem) << c.nome;
        EXPECT_EQ(*resultado, 0) << c.nome;
        for (const char* tabela : {"PlanoAcerto", "VendaPlanoAcerto", "ALPPlanoAcerto", "AcertoTEF", "PlanoAcertoTEF", "Cheque",
                                   "ALPCheque", "CartaoPOS", "VendaTransacaoCartao"})
            EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + tabela), "0") << c.nome << " " << tabela;
    }
    rpc::Out<std::int32_t> resultado;
    EXPECT_FALSE(vendas.AcertoTEF(Lista({Elemento(acDinheiro, mdVenda, 10, 10)}), resultado));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PlanoAcerto"), "0");
}

TEST_F(Acerto, ACardElementReusesTheDaysRecordOfItsSaleByNSU)
{
    auto t = Transacao("NSU9", 25.5);
    EXPECT_TRUE(vendas.GravarAcertoTEFAposConfirmarTransacao(t, 85001, ""));
    rpc::Out<std::int32_t> resultado;
    // Same sale and NSU: reused. Another sale, or the array's own records: new ones each.
    EXPECT_TRUE(vendas.AcertoTEF_PorEmpresa("", Lista({Elemento(acCartao, mdVenda, 14, 25.5), Elemento(acCartao, mdVenda, 14, 25.5, 85002),
                                                       Elemento(acCartao, mdVenda, 14, 25.5, 85002)}),
                                            resultado));
    EXPECT_EQ(Cartoes(), (V{"85001|NSU9|4111 22** **** ****|3|Venda|1", "-|NSU9|5555 66** **** ****|1|-|0",
                            "-|NSU9|5555 66** **** ****|1|-|0"}));
    const std::string primeiro = ScalarRaw("SELECT MIN(Id) FROM AcertoTEF");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PlanoAcertoTEF WHERE AcertoTEF_Id = " + primeiro), "2");
}

TEST_F(Acerto, APaidSaleAddsUpAtCents)
{
    ExecRaw("INSERT INTO PlanoAcerto (Id, PlanoPagto_Id, Valor) VALUES (85001, 10, 10.10), (85002, 14, 20.20);"
            " INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (85001, 85001), (85001, 85002);"
            " INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (85001, 'Dinheiro', 99), (85002, 'Dinheiro', 0.1),"
            "  (85002, 'PIX', 0.2), (85010, 'PIX', 5)");
    struct Caso {
        int venda, agencia;
        double valor;
        bool pago;
    };
    const Caso casos[] = {
        {85001, 85001, 10.10 + 20.20, true}, // the double sum is 30.299999...
        {85001, 85001, 30.30, true},         {85001, 85001, 30.31, false}, {85001, 85001, 99, false},
        {85002, 85001, 0.1 + 0.2, true},     {85003, 85001, 0, true},      {85003, 85001, 0.01, false},
        {85010, 85001, 5, false},            {85010, 85002, 5, true},      {99999, 85001, 0, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vendas.VendaConfirmadaPlanoAcerto(c.venda, c.agencia, c.valor), c.pago) << c.venda << " " << c.valor;
}

TEST_F(Acerto, PaymentAndVoucherChecksAnswerTheirRows)
{
    ExecRaw("INSERT INTO Pessoa (Id, NomeUsual) VALUES (85001, 'Viação Teste');"
            " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (85001, '85001', 85001);"
            " INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor, PessoaEmpresa_Id, DataHoraRegistro) VALUES"
            "  (85001, 85001, 'Cartão de crédito', 40, 85001, '2026-03-04 10:20:30'), (85002, 85001, 'Dinheiro', 5, NULL, '2026-03-04 10:21:00');"
            " INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, QtdParcela, AutorizacaoCodigo, ComprovanteNSU,"
            "  Comprovante1Via, Comprovante2Via) VALUES (85001, 'Crédito', 2, 'A1', 'N1', 'c1', 'c2');"
            " INSERT INTO ALP (Id, Seccionamento_Id_AgenciaEmitente, DataRegistro, HoraRegistro) VALUES"
            "  (85001, 85001, '2026-03-05', '09:00:00'), (85002, 85001, '2026-03-06', '11:00:00'), (85003, 85001, NULL, NULL);"
            " INSERT INTO PlanoAcerto (Id, PlanoPagto_Id, Valor, PessoaEmpresa_Id) VALUES (85001, 10, 12.5, 85001), (85002, 14, 30, 85001);"
            " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (85001, 85001), (85002, 85002);"
            " INSERT INTO AcertoTEF (Id, ALP_Id, NSU, DataRegistro, HoraRegistro, QtdParcela, CodigoAutorizacao, Valor, TipoCartao,"
            "  Comprovante1Via, Comprovante2Via) VALUES"
            "  (85001, 85002, 'X1', '2026-03-06', '11:05:00', 2, 'B1', 15, 1, 'v1', 'v2'),"
            "  (85002, 85002, 'X1', '2026-03-06', '11:06:00', 2, 'B1', 15, 1, 'v1', 'v2'),"
            "  (85003, 85002, 'X2', '2026-03-06', '11:07:00', 1, 'B2', 15, 0, 'w1', 'w2')");
    rpc::Out<rtl::Variant> dados;
    EXPECT_TRUE(vendas.VendaConfirmadaPlanoAcertoNEW(85001, 85001, 0, dados));
    EXPECT_EQ(LinhasDoPacote(dados->AsBytes()),
              (V{"Cartão de crédito|85001 - Viação Teste|85001|40|04/03/2026 10:20:30|04/03/2026 10:20:30|N1|c1|c2|2|A1|Crédito",
                 "Dinheiro|||5|04/03/2026 10:21:00|04/03/2026 10:21:00||||||"}));
    EXPECT_FALSE(vendas.VendaConfirmadaPlanoAcertoNEW(85001, 85002, 0, dados));
    EXPECT_TRUE(dados->IsEmptyOrNull());
    EXPECT_FALSE(vendas.VendaConfirmadaPlanoAcertoNEW(85002, 85001, 0, dados));

    // Voucher 85002: its card records, one per NSU; voucher 85001: its plan lines; 85003: nothing.
    EXPECT_TRUE(vendas.ALPTelevendaConfirmadaPlanoAcerto(85002, 85001, 0, dados));
    EXPECT_EQ(LinhasDoPacote(dados->AsBytes()),
              (V{"85001|06/03/2026|11:05:00|X1|v1|v2|2|B1|15|1", "85001|06/03/2026|11:07:00|X2|w1|w2|1|B2|15|0"}));
    EXPECT_TRUE(vendas.ALPTelevendaConfirmadaPlanoAcerto(85001, 85001, 0, dados));
    EXPECT_EQ(LinhasDoPacote(dados->AsBytes()), V{"85001|05/03/2026|09:00:00||||1||12,5|0"});
    EXPECT_FALSE(vendas.ALPTelevendaConfirmadaPlanoAcerto(85003, 85001, 0, dados));
    EXPECT_FALSE(vendas.ALPTelevendaConfirmadaPlanoAcerto(85001, 85002, 0, dados));
}

TEST_F(Acerto, ManySessionsSettleAtOnceEachArrayWholeOrNothing)
{
    ExecRaw("INSERT INTO SeccionamentoCartaoZucard (Id, Seccionamento_Id, Ativo) VALUES (85001, 85001, 1);"
            " INSERT INTO Venda (Id, Seccionamento_Id) SELECT 85100 + seq, 85001 FROM seq_1_to_12");
    constexpr int kSessoes = 12;
    V respostas(kSessoes);
    std::latch largada(kSessoes);
    std::vector<std::thread> sessoes;
    for (int i = 0; i < kSessoes; ++i)
        sessoes.emplace_back([&, i] {
            korvane::test::SessaoDeTeste propria("acerto" + std::to_string(i));
            TSMVendas modulo;
            const int venda = 85101 + i;
            largada.arrive_and_wait();
            std::string r;
            for (int rodada = 0; rodada < 4; ++rodada) {
                auto cartao = Elemento(acCartao, mdVenda, 14, 33.33, venda);
                cartao->TEF->NSU = "S" + std::to_string(i) + "-" + std::to_string(rodada);
                // Every other array fails on its last element and must leave nothing behind.
                const double ultimo = rodada % 2 ? 0 : 0.01;
                rpc::Out<std::int32_t> resultado;
                r += Mensagem([&] {
                    modulo.AcertoTEF_PorEmpresa("", Lista({Elemento(acDinheiro, mdVenda, 10, 10.10, venda), cartao,
                                                           Elemento(acPIX, mdVenda, 39, ultimo, venda)}),
                                                resultado);
                }) + ";";
            }
            respostas[i] = r;
        });
    for (auto& t : sessoes) t.join();
    EXPECT_EQ(respostas, V(kSessoes, "(sem erro);Erro ao finalizar acerto: Acerto TEF sem valor;(sem erro);"
                                     "Erro ao finalizar acerto: Acerto TEF sem valor;"));
    // Two arrays of 43.44 per sale, to the cent; one cash posting per sale.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(COUNT(*), '|', SUM(PA.Valor)) FROM VendaPlanoAcerto V JOIN PlanoAcerto PA"
                        " ON PA.Id = V.PlanoAcerto_Id WHERE V.Venda_Id BETWEEN 85101 AND 85112 GROUP BY V.Venda_Id"),
              V(kSessoes, "6|86.8800"));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaTransacaoCartao WHERE Venda_Id BETWEEN 85101 AND 85112"), "12");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM AcertoTEF"), "48"); // a card and a PIX record per array kept
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM PlanoAcerto"), "72");
}
