// The split of a refunded ticket over its sale's payments (RatearReembolsoPagamentos), against the
// payments Proc_ConsDevolucaoPagamento lists.
#include "tests/db/devolucaorateio/RateioFixture.h"

#include "common/ZuDialogs.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <map>
#include <random>

using namespace rateiotest;

namespace {

constexpr int kVenda = 9580001;
constexpr int kPassagem = 9580201;
constexpr int kDevolucao = 9580301;
constexpr int kItem = 9580401;

struct PagamentoCaso {
    int id; // less 9580100
    const char* tipo;
    const char* valor;
};

struct CasoRateio {
    const char* nome;
    const char* situacao;
    std::vector<PagamentoCaso> pagamentos;
    const char* agencia;
    const char* fatura;
    const char* cashback;
    V esperado;
};

class Rateio : public RateioDb {
protected:
    void Pagamentos(const std::vector<PagamentoCaso>& ps, int venda = kVenda)
    {
        for (const auto& p : ps) Pagamento(9580100 + p.id, venda, p.tipo, p.valor);
    }
};

// Payments are walked newest first (highest id); each takes what its kind may take, never more than it
// has available.
TEST_F(Rateio, SplitsByModeAndKind)
{
    const std::vector<CasoRateio> casos = {
        {"agency 60 over PIX 30, cash 40, card 50", "Devolução",
         {{1, "Cartão de crédito", "50"}, {2, "Dinheiro", "40"}, {3, "Pix", "30"}}, "60", "0", "0", {"3:30.00", "2:30.00"}},
        {"invoice 50 over the same", "Devolução",
         {{1, "Cartão de crédito", "50"}, {2, "Dinheiro", "40"}, {3, "Pix", "30"}}, "0", "50", "0", {"1:50.00"}},
        {"request: invoice 70 over card 50 (newest) and cash 40", "Solicitação",
         {{1, "Dinheiro", "40"}, {2, "Cartão de crédito", "50"}}, "0", "70", "0", {"2:50.00", "1:20.00"}},
        {"cash-back 20 over 15 available", "Devolução", {{1, "Cashback", "15"}}, "0", "0", "20", {"1:15.00"}},
        {"a payment equal to the remainder takes it all", "Devolução", {{1, "Pix", "10"}, {2, "Dinheiro", "40"}}, "40",
         "0", "0", {"2:40.00"}},
        {"cash 30 and card 50 for 30 and 50", "Devolução", {{1, "Dinheiro", "30"}, {2, "Cartão de crédito", "50"}}, "30",
         "50", "0", {"2:50.00", "1:30.00"}},
        {"kinds compare without case", "Devolução", {{1, "CARTÃO DE CRÉDITO", "10"}, {2, "pix", "10"}}, "5", "7", "0",
         {"2:5.00", "1:7.00"}},
        {"kind mode: agency money never comes off the card", "Devolução",
         {{1, "Cartão de crédito", "100"}, {2, "Dinheiro", "20"}}, "50", "0", "0", {"2:20.00"}},
        {"kind mode: other kinds give nothing", "Devolução", {{1, "Cheque", "100"}}, "50", "50", "0", {}},
        {"request mode: any kind gives, cash-back still by kind", "Solicitação",
         {{1, "Cheque", "10"}, {2, "Cashback", "8"}}, "6", "6", "5", {"2:8.00", "1:4.00"}},
        {"setting other than the two texts is kind mode", "solicitação", {{1, "Cheque", "10"}}, "5", "0", "0", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Limpar();
        Configurar(caso.situacao);
        Passagem(kVenda, kPassagem);
        Pagamentos(caso.pagamentos);
        Ratear(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, caso.agencia, caso.fatura, caso.cashback);
        EXPECT_EQ(Parcelas(kDevolucao), caso.esperado);
    }
}

// V4 writes the refund item, V3 leaves it NULL; both write the fixed texts and no points.
TEST_F(Rateio, RowsOfEachMember)
{
    Configurar("Devolução");
    Passagem(kVenda, kPassagem);
    Pagamento(9580101, kVenda, "Dinheiro", "30");
    Ratear(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, "10", "0", "0");
    Ratear(devolucao::kRateioV3, kDevolucao + 1, kItem + 1, kPassagem, "10", "0", "0");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(DevolucaoPassagem_Id, '|', IFNULL(DevolucaoPassagemItem_Id, '-'), '|', Obs, '|',"
                        " Sistema, '|', ValorPontos, '|', IFNULL(ContaReembolso_Id, '-'))"
                        " FROM VendaPagamentoReembolso WHERE VendaPagamento_Id = 9580101 ORDER BY Id"),
              (V{"9580301|9580401|Devolução Korvane PDV|Korvane PDV|0.0000|-",
                 "9580302|-|Devolução Korvane PDV|Korvane PDV|0.0000|-"}));
}

// What live refunds took is no longer available; a reversed refund gives its share back; the ticket
// that a substitution replaced lends its sale's payments.
TEST_F(Rateio, AvailabilityFollowsLiveRefundsAndSubstitutions)
{
    Configurar("Devolução");
    Passagem(kVenda, kPassagem);
    Pagamento(9580101, kVenda, "Dinheiro", "50");
    ExecRaw("INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES"
            " (9580101, 9580390, 20), (9580101, 9580391, 25);"
            " INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id) VALUES (9580391)");
    Ratear(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, "100", "0", "0");
    EXPECT_EQ(Parcelas(kDevolucao), (V{"1:30.00"}));

    // Ticket 9580203 of sale 9580003 (no payments) replaced 9580202, which replaced the first ticket.
    Passagem(9580002, 9580202);
    Passagem(9580003, 9580203);
    Substituicao(kPassagem, 9580202);
    Substituicao(9580202, 9580203);
    Pagamento(9580102, 9580002, "Pix", "7");
    Ratear(devolucao::kRateioV4, kDevolucao + 1, kItem + 1, 9580203, "10", "0", "0");
    EXPECT_EQ(Parcelas(kDevolucao + 1), (V{"2:7.00"})) << "the first sale's cash went to the first refund";
    ExecRaw("INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id) VALUES (9580301)");
    Ratear(devolucao::kRateioV4, kDevolucao + 2, kItem + 2, 9580203, "10", "0", "0");
    EXPECT_EQ(Parcelas(kDevolucao + 2), (V{"1:10.00"})) << "newest payment first, the reversal freed the cash";
}

// A circular chain of substitution links ends instead of looping.
TEST_F(Rateio, CircularSubstitutionChainEnds)
{
    Configurar("Devolução");
    Passagem(kVenda, kPassagem);
    Passagem(9580002, 9580202);
    Substituicao(kPassagem, 9580202);
    Substituicao(9580202, kPassagem);
    Pagamento(9580101, kVenda, "Dinheiro", "5");
    Ratear(devolucao::kRateioV4, kDevolucao, kItem, 9580202, "10", "0", "0");
    EXPECT_EQ(Parcelas(kDevolucao), (V{"1:5.00"}));
}

// Two tickets of one sale in one refund: the second ticket's split sees what the first took in the
// same transaction and does not take the first one's cash again.
TEST_F(Rateio, SecondTicketOfASaleDoesNotRetakeTheFirstsMoney)
{
    Configurar("Devolução");
    Passagem(kVenda, kPassagem);
    Passagem(kVenda, 9580202);
    Pagamento(9580101, kVenda, "Dinheiro", "40");
    Pagamento(9580102, kVenda, "Pix", "30");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    RatearReembolsoPagamentos(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, C("35"), C("0"), C("0"), nullptr);
    RatearReembolsoPagamentos(devolucao::kRateioV4, kDevolucao, kItem + 1, 9580202, C("35"), C("0"), C("0"), nullptr);
    c->Commit();
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(DevolucaoPassagemItem_Id, '>', VendaPagamento_Id - 9580100, ':',"
                        " CAST(Valor AS DECIMAL(18,2))) FROM VendaPagamentoReembolso"
                        " WHERE DevolucaoPassagem_Id = 9580301 ORDER BY Id"),
              (V{"9580401>2:30.00", "9580401>1:5.00", "9580402>1:35.00"}));
}

// Request mode with refund accounts: every row goes to the account writer, which links the cash row
// and leaves the card row alone; without an account the split refuses before writing.
TEST_F(Rateio, RequestModeBooksTheRefundAccount)
{
    Configurar("Solicitação", "S");
    Passagem(kVenda, kPassagem);
    Pagamento(9580101, kVenda, "Dinheiro", "40");
    Pagamento(9580102, kVenda, "Cartão de crédito", "50");
    auto conta = std::make_shared<TContaReembolso>();
    conta->SetPessoa_Id(9580501);
    conta->SetTipoReembolso(0);
    conta->SetTipoChave(0);
    conta->SetChavePix("111.222.333-44");

    EXPECT_EQ(korvane::test::Mensagem([&] {
                  Ratear(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, "0", "70", "0");
              }),
              korvane::test::Mensagem([] { ParametroInformado(std::shared_ptr<TContaReembolso>(), "ContaReembolso"); }));
    EXPECT_EQ(Parcelas(kDevolucao), V{});

    Ratear(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, "0", "70", "0", conta);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(R.VendaPagamento_Id - 9580100, ':', CAST(R.Valor AS DECIMAL(18,2)), ':',"
                        " IFNULL(CR.ChavePix, '-')) FROM VendaPagamentoReembolso R"
                        " LEFT JOIN ContaReembolso CR ON CR.Id = R.ContaReembolso_Id"
                        " WHERE R.DevolucaoPassagem_Id = 9580301 ORDER BY R.Id"),
              (V{"2:50.00:-", "1:20.00:111.222.333-44"}));
    EXPECT_EQ(conta->VendaPagamentoReembolso_Id(),
              std::stoi(ScalarRaw("SELECT MAX(Id) FROM VendaPagamentoReembolso WHERE DevolucaoPassagem_Id = 9580301")));

    // The account writer's refusal reaches the caller, and the refund's rows go with the rollback.
    auto invalida = std::make_shared<TContaReembolso>(*conta);
    invalida->SetTipoChave(99);
    invalida->SetChavePix("outra-chave");
    EXPECT_EQ(korvane::test::Mensagem([&] {
                  Ratear(devolucao::kRateioV4, kDevolucao + 2, kItem + 2, kPassagem, "0", "10", "0", invalida);
              }),
              "Problemas ao gravar conta reembolso: Tipo de chave inválido: 99");
    EXPECT_EQ(Parcelas(kDevolucao + 2), V{});

    // V3 books nothing, with or without an account.
    Ratear(devolucao::kRateioV3, kDevolucao + 1, kItem + 1, kPassagem, "0", "20", "0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '/', COUNT(ContaReembolso_Id)) FROM VendaPagamentoReembolso"
                        " WHERE DevolucaoPassagem_Id = 9580302"),
              "1/0");
}

// Random payments and amounts: every row positive, no payment giving more than it had, and in kind
// mode each amount taken exactly up to what its kinds had.
TEST_F(Rateio, PropertyRandomPaymentsSplitExactly)
{
    std::mt19937 aleatorio(9580);
    const std::vector<std::string> tipos = {"Dinheiro", "Pix", "Cartão de débito", "Carteira digital",
                                            "Cartão de crédito", "Cashback", "Cheque"};
    auto centavos = [&](int max) { return std::uniform_int_distribution<int>(0, max)(aleatorio); };
    auto texto = [](long long c) { return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100); };
    for (int rodada = 0; rodada < 40; ++rodada) {
        SCOPED_TRACE("round " + std::to_string(rodada));
        Limpar();
        const bool solicitacao = rodada % 3 == 0;
        Configurar(solicitacao ? "Solicitação" : "Devolução");
        Passagem(kVenda, kPassagem);
        std::map<int, long long> valor;
        std::map<std::string, long long> porGrupo; // agency, credit, cashback, other
        const int n = 1 + centavos(5);
        for (int i = 1; i <= n; ++i) {
            const std::string tipo = tipos[static_cast<std::size_t>(centavos(static_cast<int>(tipos.size()) - 1))];
            valor[i] = 1 + centavos(9999);
            Pagamento(9580100 + i, kVenda, tipo, texto(valor[i]));
            const std::string grupo = devolucao::TipoPagamentoAgencia(tipo)   ? "A"
                                      : devolucao::TipoPagamentoCredito(tipo) ? "F"
                                      : devolucao::TipoPagamentoCashback(tipo) ? "C"
                                                                               : "O";
            porGrupo[grupo] += valor[i];
        }
        // An earlier live refund took part of the first payment.
        const long long tomado = centavos(static_cast<int>(valor[1]));
        if (tomado > 0)
            ExecRaw("INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES"
                    " (9580101, 9580399, " + texto(tomado) + ")");
        const long long a = centavos(15000), f = centavos(15000), cb = solicitacao ? 0 : centavos(5000);
        Ratear(devolucao::kRateioV4, kDevolucao, kItem, kPassagem, texto(a), texto(f), texto(cb));

        const V linhas = ColumnRaw("SELECT CONCAT(R.VendaPagamento_Id - 9580100, ' ', ROUND(R.Valor * 100), ' ', VP.Tipo)"
                                   " FROM VendaPagamentoReembolso R JOIN VendaPagamento VP ON VP.Id = R.VendaPagamento_Id"
                                   " WHERE R.DevolucaoPassagem_Id = 9580301");
        std::map<int, long long> dado;
        long long total = 0;
        for (const std::string& l : linhas) {
            const int id = std::stoi(l);
            const long long v = std::stoll(l.substr(l.find(' ') + 1));
            EXPECT_GT(v, 0) << l;
            dado[id] += v;
            total += v;
        }
        for (const auto& [id, v] : dado)
            EXPECT_LE(v, valor[id] - (id == 1 ? tomado : 0)) << "payment " << id;
        long long disponivel = 0;
        for (const auto& [id, v] : valor) disponivel += v;
        disponivel -= tomado;
        if (solicitacao) {
            EXPECT_EQ(total, std::min(a + f, disponivel));
        } else {
            // The first payment's earlier refund lowers its group's pool.
            std::map<std::string, long long> pool = porGrupo;
            const std::string tipo1 = ScalarRaw("SELECT Tipo FROM VendaPagamento WHERE Id = 9580101");
            pool[devolucao::TipoPagamentoAgencia(tipo1)   ? "A"
                 : devolucao::TipoPagamentoCredito(tipo1) ? "F"
                 : devolucao::TipoPagamentoCashback(tipo1) ? "C"
                                                          : "O"] -= tomado;
            EXPECT_EQ(total, std::min(a, pool["A"]) + std::min(f, pool["F"]) + std::min(cb, pool["C"]));
        }
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamento VP WHERE VP.Venda_Id = 9580001 AND VP.Valor <"
                            " (SELECT IFNULL(SUM(R.Valor), 0) FROM VendaPagamentoReembolso R WHERE R.VendaPagamento_Id = VP.Id)"),
                  "0");
    }
}

// Refunds of two tickets of one sale in many sessions at once: the payments' lock makes them take the
// sale's cash one after the other, so no payment gives more than it had.
TEST_F(Rateio, ConcurrentSplitsOfOneSaleNeverOvertake)
{
    Configurar("Devolução");
    Pagamento(9580101, kVenda, "Dinheiro", "100");
    constexpr int kSessoes = 8;
    for (int i = 0; i < kSessoes; ++i) Passagem(kVenda, kPassagem + i);
    const auto respostas = korvane::test::AoMesmoTempo<TSMDevolucao>(kSessoes, "rateio", [](TSMDevolucao&, int i) {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        c->StartTransaction();
        RatearReembolsoPagamentos(devolucao::kRateioV4, kDevolucao + i, kItem + i, kPassagem + i, C("30"), C("0"),
                                  C("0"), nullptr);
        c->Commit();
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CAST(SUM(Valor) AS DECIMAL(18,2)) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id = 9580101"),
              "100.00");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamentoReembolso WHERE VendaPagamento_Id = 9580101"), "4")
        << "three of 30 and one of 10";
}

} // namespace
