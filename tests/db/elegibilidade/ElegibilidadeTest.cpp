// Refund eligibility on the rows of ElegibilidadeDados.h: the fine and the split over the sale's
// payments as one table of cases, the refusal rules in their order (and the permissions that lift
// them), the multi-leg group, the second generation, and the situation check that the
// confirmation repeats under its locks.
#include "common/uTipo/Comum.h"
#include "modules/devolucao/SituacaoDevolucao.h"
#include "modules/devolucao/uSMDevolucao.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "tests/db/elegibilidade/ElegibilidadeDados.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using korvane::test::ErrorMessage;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using korvane::test::SessaoDeTeste;
using namespace elegibilidadetest;

namespace {

// An opened packet of one call (a dataset cannot be copied; this handle can).
class TPacote {
public:
    // Copies of this handle share one dataset and so one cursor: First or Next on a copy moves the
    // row that the other copies read too.
    TPacote() : cds_(std::make_shared<data::TClientDataSet>()) {}
    data::TClientDataSet& Cds() { return *cds_; }
    data::TField& FieldByName(const std::string& n) { return cds_->FieldByName(n); }
    int RecordCount() { return cds_->RecordCount(); }
    int FieldCount() { return cds_->FieldCount(); }
    void First() { cds_->First(); }
    void Next() { cds_->Next(); }

private:
    std::shared_ptr<data::TClientDataSet> cds_;
};

// The arguments of one eligibility call. The defaults charge the fine, keep the boarding fee,
// count nothing as already taken and ask the first generation as the user without permissions.
// Cases set fields by designated initializers, which C++ accepts only in declaration order, so
// moving a field here breaks the cases that name it out of turn.
struct TChamada {
    bool cobrarMulta = true;
    bool devolverTaxa = false;
    // What earlier tickets of the same refund took through the agency, the invoice and cash-back.
    // The routine subtracts these from the sale's payments before it splits this ticket's amount,
    // so a sale with cash 30 and jaAgencia 30 has no cash left.
    double jaAgencia = 0, jaFatura = 0, jaCashback = 0;
    int usuario = kUsuarioSemPermissao;
    bool v1 = false;
    // Reaches the routine only when v1 is true, because the first generation has no such
    // parameter.
    bool permitirGerarDevolucao = false;
};

class Elegibilidade : public ::testing::Test {
protected:
    // The cleanup runs before the inserts as well as in TearDown, so rows left by an interrupted
    // run cannot collide with the fixed ids of kBase.
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(kLimpeza);
        ExecRaw(kBase);
    }
    // GoogleTest runs this even when an ASSERT has left the test body. It also deletes four of the
    // settings that kBase writes, which the next SetUp inserts again.
    void TearDown() override { ExecRaw(kLimpeza); }

    // The packet of the ticket id, opened; an error leaves its message in erro.
    TPacote Verificar(int id, const TChamada& c, std::string* erro = nullptr)
    {
        TSMDevolucao dev;
        rpc::Out<bool> cartao, cupom;
        auto sessao = std::make_shared<TSessao>();
        sessao->Usuario_Id = c.usuario;
        rtl::Variant cashback;
        TPacote cds;
        // The call, the opening of its packet and the checks of its outputs all run inside the
        // lambda, so an exception from any of them becomes msg. After one, the remaining steps are
        // skipped and cds is returned without data.
        const std::string msg = ErrorMessage([&] {
            rtl::Variant p =
                c.v1 ? dev.VerificarPassagemV1(kEmpresa, kModelo, kSerie, Numero(id), cartao, cupom, c.cobrarMulta,
                                               c.devolverTaxa, rtl::Currency(c.jaAgencia), rtl::Currency(c.jaFatura),
                                               rtl::Currency(c.jaCashback), sessao, cashback, c.permitirGerarDevolucao)
                     : dev.VerificarPassagem(kEmpresa, kModelo, kSerie, Numero(id), cartao, cupom, c.cobrarMulta,
                                             c.devolverTaxa, rtl::Currency(c.jaAgencia), rtl::Currency(c.jaFatura),
                                             rtl::Currency(c.jaCashback), sessao, cashback);
            cds.Cds().SetData(p.AsBytes());
            // Both flags are expected false for each ticket that passes, even one with a discount
            // coupon or a card payment. Those show up in the packet's own fields,
            // TemPagtoCupomDesconto and TemPagtoCartaoCredito.
            EXPECT_FALSE(*cartao);
            EXPECT_FALSE(*cupom);
            // The cash-back output is a packet of its own with one column and no rows, also for
            // sales paid by cash-back, whose amount is read from TotalCashback in the main packet.
            data::TClientDataSet cb;
            cb.SetData(cashback.AsBytes());
            EXPECT_EQ(cb.FieldCount(), 1);
            EXPECT_EQ(cb.RecordCount(), 0);
        });
        // Without erro, a refusal fails the test here but does not stop it: the caller still
        // receives the unopened packet, so its field reads fail after this message.
        if (erro) *erro = msg;
        else EXPECT_EQ(msg, "(no error)") << "ticket " << id;
        return cds;
    }
    // Returns "(no error)" when the ticket passes, so one comparison covers refusals and successes
    // alike. The packet is dropped.
    std::string Erro(int id, const TChamada& c = {})
    {
        std::string e;
        Verificar(id, c, &e);
        return e;
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it outlives
    // the cleanup.
    SessaoDeTeste sessao_;
};

// A currency field as "95.00" (four decimals when the last two are not zero), "null" when empty.
std::string Moeda(const data::TField& f)
{
    // A null is kept apart from a zero: the cases expect "null" in TotalCashback when no payment
    // was cash-back, and "0.00" in the shares that got nothing.
    if (f.IsNull()) return "null";
    // Raw counts ten-thousandths, so 95.00 is 950000. The sign is taken off first because integer
    // division would lose it for small amounts: -1250 / 10000 is 0, and -0.125 would print without
    // its minus.
    const std::int64_t raw = f.AsCurrency().Raw();
    const std::int64_t mag = raw < 0 ? -raw : raw;
    // Adding 10000 keeps the leading zeros of the fraction: for 0.05 the remainder 500 becomes
    // 10500, and dropping the first digit leaves "0500".
    std::string frac = std::to_string(mag % 10000 + 10000).substr(1);
    // Just an exact "00" tail is cut. An amount left unrounded at 0.125 prints as "0.1250" and so
    // fails against an expected "0.12".
    if (frac.substr(2) == "00") frac = frac.substr(0, 2);
    return (raw < 0 ? "-" : "") + std::to_string(mag / 10000) + "." + frac;
}

// The portal voucher a BPe ticket was issued from (link type 10): its sale gives the online total;
// the ticket's own sale was paid by card.
std::string Voucher(int bpe, int voucher)
{
    // The payment belongs to the BPe's sale, the portal system to the voucher's. The BPe's own
    // ticket and sale are not inserted here, so the caller has to add them with Sql(). The voucher
    // has the default fare of 100, the same as the card payment.
    return Sql({.id = voucher, .sistema = "portais", .situacao = "E"}) + Pagamento(bpe, 1, "Cartão de crédito", 100) +
           "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" +
           std::to_string(voucher) + ", " + std::to_string(bpe) + ", 10);";
}

// The fine and the split, one case per row: the amounts of the packet row, and outside online sales
// agency + invoice + cash-back = TotalPago - Multa to the cent.
TEST_F(Elegibilidade, FineAndSplitOverThePayments)
{
    // One row of the table: the ticket and SQL that set up the sale, the call, and the expected
    // amounts written as Moeda prints them. Rows are filled by position, so a new field belongs at
    // the end with a default, like online.
    struct Caso {
        const char* nome;
        TPassagem passagem;
        std::string pagamentos; // SQL
        TChamada chamada;
        std::string parametros; // SQL run before the call
        // The fine is 5 % of fare plus intermediation, without the boarding fee: 90 + 10 gives
        // 5.00. 5 % of 2.50 is 0.125 and rounds to 0.12, 5 % of 7.50 is 0.375 and rounds to 0.38.
        // It stops at what was paid: with 2 paid on a fare of 100 after a discount of 98, the fine
        // is 2.00 and nothing is paid back.
        const char* multa;
        // Cash-back is used before the other payments, whatever their order. In the case of 15
        // paid with cash-back 10 and cash 10, the cash has the higher id and is listed first, yet
        // cash-back gives its whole 10 and cash the missing 5.
        const char* cashback;
        // This amount leaves out the cash-back part: a ticket of 15 covered by cash-back 20 has
        // 15.00 in TotalCashback and 0.00 here.
        const char* devolver;
        // Cash, debit card and PIX go back through the agency. Payments are walked from the higher
        // id down until the amount is met: three of 20 for a ticket of 50 give 20 + 20 + 10. A
        // type the walk does not know is passed over: PIX 10 and debit 20 make 30 while the "Vale"
        // of 50 between them gives nothing.
        const char* agencia;
        // Credit card money goes back by invoice: cash 30 and card 50 for a ticket of 60 give 30
        // and 30. With the setting "Solicitação" the agency's 30 moves here too and makes 60.00,
        // unless the second generation is called with permitirGerarDevolucao. A requisition ticket
        // paid in cash also ends up here in full.
        const char* fatura;
        // Compared with both Credito and TemPagtoCartaoCredito. It follows the invoice share, not
        // the payment type: the cash-paid requisition ticket expects 1, and the portal sale
        // refunded through SCD expects 0 although a card paid it.
        int credito;
        // Marks the portal cases, whose total comes from the voucher's sale. For them the sum over
        // the shares is not compared with TotalPago.
        bool online = false;
    };
    const int b = 9560100;
    // Rows of earlier cases stay in the database until TearDown, so each case needs its own ticket
    // id. The vouchers sit 50 above their tickets (b + 6 with b + 56) to keep clear of the other
    // cases. The three portal cases lie on both sides of the 7-day right of regret: sold 3 days
    // ago there is no fine, 8 days ago it is 5.00.
    const std::vector<Caso> casos = {
        {"fine on 100.00, boarding fee kept", {b + 1, 100, 5}, Pagamento(b + 1, 1, "Dinheiro", 105), {}, "",
         "5.00", "null", "95.00", "95.00", "0.00", 0},
        {"boarding fee returned", {b + 2, 100, 5}, Pagamento(b + 2, 1, "Dinheiro", 105), {.devolverTaxa = true}, "",
         "5.00", "null", "100.00", "100.00", "0.00", 0},
        {"2.50: half a cent to the even 0.12", {b + 3, 2.5}, Pagamento(b + 3, 1, "Dinheiro", 2.5), {}, "",
         "0.12", "null", "2.38", "2.38", "0.00", 0},
        {"7.50: half a cent to the even 0.38", {b + 4, 7.5}, Pagamento(b + 4, 1, "Dinheiro", 7.5), {}, "",
         "0.38", "null", "7.12", "7.12", "0.00", 0},
        {"fine on fare + intermediation", {.id = b + 5, .tarifa = 90, .intermediacao = 10},
         Pagamento(b + 5, 1, "Dinheiro", 100), {}, "", "5.00", "null", "95.00", "95.00", "0.00", 0},
        {"portal sale of 3 days ago: within the right of regret", {.id = b + 6, .sistema = "portais", .diasVenda = 3},
         Voucher(b + 6, b + 56), {}, "", "0.00", "null", "100.00", "0.00", "100.00", 1, true},
        {"portal sale of 8 days ago: fined", {.id = b + 7, .sistema = "portais", .diasVenda = 8}, Voucher(b + 7, b + 57),
         {}, "",
         "5.00", "null", "95.00", "0.00", "95.00", 1, true},
        {"portal sale with SCD refunds: via agency", {.id = b + 8, .sistema = "portais", .diasVenda = 8},
         Voucher(b + 8, b + 58), {},
         "UPDATE Parametro SET Valor = 'S' WHERE Nome = 'HabilitaDevolucaoSCD';", "5.00", "null", "95.00", "95.00",
         "0.00", 0, true},
        {"cash 30 then card 50 for 60", {b + 9, 60},
         Pagamento(b + 9, 1, "Cartão de crédito", 50) + Pagamento(b + 9, 2, "Dinheiro", 30), {.cobrarMulta = false}, "",
         "0.00", "null", "60.00", "30.00", "30.00", 1},
        {"three cash 20 for 50", {b + 10, 50},
         Pagamento(b + 10, 1, "Dinheiro", 20) + Pagamento(b + 10, 2, "Dinheiro", 20) + Pagamento(b + 10, 3, "Dinheiro", 20),
         {.cobrarMulta = false}, "", "0.00", "null", "50.00", "50.00", "0.00", 0},
        {"\"Solicitação\" moves the agency share to the invoice", {b + 11, 60},
         Pagamento(b + 11, 1, "Cartão de crédito", 50) + Pagamento(b + 11, 2, "Dinheiro", 30), {.cobrarMulta = false},
         "UPDATE Parametro SET Valor = 'Solicitação' WHERE Nome = 'TipoSituacaoDevolucaoDinheiro';", "0.00", "null",
         "60.00", "0.00", "60.00", 1},
        {"V1 asked to generate the refund keeps the agency share", {b + 12, 60},
         Pagamento(b + 12, 1, "Cartão de crédito", 50) + Pagamento(b + 12, 2, "Dinheiro", 30),
         {.cobrarMulta = false, .v1 = true, .permitirGerarDevolucao = true},
         "UPDATE Parametro SET Valor = 'Solicitação' WHERE Nome = 'TipoSituacaoDevolucaoDinheiro';", "0.00", "null",
         "60.00", "30.00", "30.00", 1},
        {"requisition ticket, permitted: all via invoice", {.id = b + 13, .tarifa = 40, .tipo = "02"},
         Pagamento(b + 13, 1, "Dinheiro", 40), {.cobrarMulta = false, .usuario = kUsuarioPermitido}, "", "0.00", "null",
         "40.00", "0.00", "40.00", 1},
        {"cash-back 20 against 15", {b + 14, 15}, Pagamento(b + 14, 1, "Cashback", 20), {.cobrarMulta = false}, "",
         "0.00", "15.00", "0.00", "0.00", "0.00", 0},
        {"cash-back 10 and cash for 15", {b + 15, 15},
         Pagamento(b + 15, 1, "Cashback", 10) + Pagamento(b + 15, 2, "Dinheiro", 10), {.cobrarMulta = false}, "",
         "0.00", "10.00", "5.00", "5.00", "0.00", 0},
        {"other tickets of the refund took the cash first", {b + 16, 40},
         Pagamento(b + 16, 1, "Cartão de crédito", 50) + Pagamento(b + 16, 2, "Dinheiro", 30),
         {.cobrarMulta = false, .jaAgencia = 30, .jaFatura = 10}, "", "0.00", "null", "40.00", "0.00", "40.00", 1},
        {"a type the walk does not know takes nothing", {b + 17, 30},
         Pagamento(b + 17, 1, "Cartão de débito", 20) + Pagamento(b + 17, 2, "Vale", 50) +
             Pagamento(b + 17, 3, "PIX", 10),
         {.cobrarMulta = false}, "", "0.00", "null", "30.00", "30.00", "0.00", 0},
        {"fine never above what is paid back", {b + 18, 100},
         Pagamento(b + 18, 1, "Dinheiro", 2) + "INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete,"
         " Tipo, ValorDesconto) VALUES (9560118, '95601', 'BPE', '1', '0000000118', 'Promoção', 98);",
         {}, "", "2.00", "null", "0.00", "0.00", "0.00", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case's settings run last in the same batch, so they are in force when Verificar
        // makes its call.
        ExecRaw(Sql(c.passagem) + c.pagamentos + c.parametros);
        TPacote r = Verificar(c.passagem.id, c.chamada);
        // Both settings return to the values of kBase before anything is checked, since the next
        // case in the loop relies on them.
        ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitaDevolucaoSCD';"
                " UPDATE Parametro SET Valor = '' WHERE Nome = 'TipoSituacaoDevolucaoDinheiro';");
        // An assertion rather than an expectation, because the field reads below need a current
        // row.
        ASSERT_EQ(r.RecordCount(), 1);
        EXPECT_EQ(Moeda(r.FieldByName("Multa")), c.multa);
        EXPECT_EQ(Moeda(r.FieldByName("TotalCashback")), c.cashback);
        EXPECT_EQ(Moeda(r.FieldByName("TotalDevolver")), c.devolver);
        EXPECT_EQ(Moeda(r.FieldByName("DevolverViaAgencia")), c.agencia);
        EXPECT_EQ(Moeda(r.FieldByName("DevolverViaFatura")), c.fatura);
        EXPECT_EQ(r.FieldByName("Credito").AsInteger(), c.credito);
        EXPECT_EQ(r.FieldByName("TemPagtoCartaoCredito").AsInteger(), c.credito);
        // The shares must add up without a lost cent. With the boarding fee kept, 95.00 + 0.00
        // equals TotalPago less 5.00, which puts TotalPago at 100 although 105 was paid. With the
        // fee returned, the same sum needs 105.
        if (!c.online) {
            const rtl::Currency cashback =
                r.FieldByName("TotalCashback").IsNull() ? rtl::Currency() : r.FieldByName("TotalCashback").AsCurrency();
            EXPECT_EQ(r.FieldByName("DevolverViaAgencia").AsCurrency() + r.FieldByName("DevolverViaFatura").AsCurrency() +
                          cashback,
                      r.FieldByName("TotalPago").AsCurrency() - r.FieldByName("Multa").AsCurrency());
        }
    }
}

// Two tickets of one sale paid cash 30 and card 50, asked one after the other as the point of sale
// does (the second with what the first took): together they take each payment once.
TEST_F(Elegibilidade, TwoTicketsOfOneSaleShareItsPayments)
{
    const int a = 9560201, b = 9560202;
    // Sql() gives each ticket a sale of its own, so b's item is moved to a's sale and b's sale is
    // deleted. Both tickets then draw on the one card payment of 50 and the one cash payment of
    // 30.
    ExecRaw(Sql({a, 40}) + Sql({b, 40}) + Pagamento(a, 1, "Cartão de crédito", 50) + Pagamento(a, 2, "Dinheiro", 30) +
            "UPDATE VendaItemBPe SET Venda_Id = " + std::to_string(a) + " WHERE MSGPA50_Id = " + std::to_string(b) +
            "; DELETE FROM Venda WHERE Id = " + std::to_string(b) + ";");
    // The first ticket needs 40: it uses up the cash of 30 and takes 10 from the card.
    TPacote r1 = Verificar(a, {.cobrarMulta = false});
    EXPECT_EQ(Moeda(r1.FieldByName("DevolverViaAgencia")), "30.00");
    EXPECT_EQ(Moeda(r1.FieldByName("DevolverViaFatura")), "10.00");
    // The shares of the first answer go back in as already taken. Without them the routine would
    // offer this ticket the same 30 of cash again.
    TPacote r2 = Verificar(b, {.cobrarMulta = false,
                                            .jaAgencia = r1.FieldByName("DevolverViaAgencia").AsCurrency().ToDouble(),
                                            .jaFatura = r1.FieldByName("DevolverViaFatura").AsCurrency().ToDouble()});
    // The cash is gone and 50 - 10 = 40 is left on the card, which covers this ticket exactly and
    // uses up the sale's 80.
    EXPECT_EQ(Moeda(r2.FieldByName("DevolverViaAgencia")), "0.00");
    EXPECT_EQ(Moeda(r2.FieldByName("DevolverViaFatura")), "40.00");
    // A third ticket of 40 finds only 0 + 10 left.
    const std::string erro = Erro(b, {.cobrarMulta = false, .jaAgencia = 30, .jaFatura = 50});
    EXPECT_EQ(erro, "Erro ao verificar total de pagamento a devolver disponível: O total de pagamentos disponíveis para "
                    "devolução não é suficiente para completar a transação.");
}

// Payments that cannot cover the ticket refuse it, and the refusal carries the prefix of the step
// that failed. Ticket a was never paid in full. Ticket b has just enough once its earlier refunds
// are counted, which makes it the exact limit.
TEST_F(Elegibilidade, ShortPoolsRefuseBehindThePrefix)
{
    const int a = 9560301, b = 9560302;
    // The refunds point at b's cash by its payment id, b * 10 + 1, the id that Pagamento gives for
    // k = 1.
    ExecRaw(Sql({a, 60}) + Pagamento(a, 1, "Dinheiro", 30) + Sql({b, 40}) + Pagamento(b, 1, "Dinheiro", 60) +
            // 20 of b's cash went to a live refund, 20 more to a reversed one (which gives it back).
            "INSERT INTO DevolucaoPassagem (Id, Situacao) VALUES (9560301, 'Devolução'), (9560302, 'Devolução');"
            "INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id) VALUES (9560302);"
            "INSERT INTO VendaPagamentoReembolso (VendaPagamento_Id, DevolucaoPassagem_Id, Valor) VALUES"
            " (" + std::to_string(b * 10 + 1) + ", 9560301, 20), (" + std::to_string(b * 10 + 1) + ", 9560302, 20);");
    const std::string msg = "Erro ao verificar total de pagamento a devolver disponível: O total de pagamentos "
                            "disponíveis para devolução não é suficiente para completar a transação.";
    EXPECT_EQ(Erro(a, {.cobrarMulta = false}), msg);
    EXPECT_EQ(Erro(a, {.cobrarMulta = true}), msg); // 57.00 against 30
    // b: 60 less the live refund's 20; the reversed refund gives its 20 back.
    TPacote r = Verificar(b, {.cobrarMulta = false});
    // The 60 paid less the live refund's 20 leaves 40, exactly the fare, so equality is enough to
    // pass.
    EXPECT_EQ(Moeda(r.FieldByName("DevolverViaAgencia")), "40.00");
    // One cent already taken leaves 39.99 for a ticket of 40, and the call is refused.
    EXPECT_EQ(Erro(b, {.cobrarMulta = false, .jaAgencia = 0.01}), msg);
}

// The refusals in their order: each case's ticket, the message a user without permissions hears,
// and what the permitted user gets (the same message for a rule no permission lifts).
TEST_F(Elegibilidade, RefusalsInOrderAndThePermissionsThatLiftThem)
{
    // The text for a ticket that passes. Cases that expect it bring payments covering their fare,
    // because after the rules the split must still succeed.
    const std::string pronto = "(no error)";
    // One refusal: the ticket, the rows that trigger the rule, and what each of the two users
    // gets.
    struct Caso {
        const char* nome;
        TPassagem passagem;
        std::string extra; // SQL; {id} is not expanded: the ids are written out
        std::string semPermissao;
        // Empty means the permitted user is refused with the same text as the other user.
        std::string permitido;
    };
    const int b = 9560400;
    // Writes a ticket id into the SQL of extra. Payment ids need the factor of ten as well, as
    // case m spells out.
    auto id = [&](int n) { return std::to_string(b + n); };
    const std::string pag = "Dinheiro";
    // The letters follow the order in which the rules are asked, so a ticket must not trip an
    // earlier rule by accident: the default NULL departure keeps the deadline and trip-taken rules
    // out. Case p adds just its form number and relies on the product and form rows that case o
    // inserted, so o has to run first. In case i the ticket itself was sold today; it expires
    // through the sale of 400 days ago at the start of its chain.
    const std::vector<Caso> casos = {
        {"refunded", {.id = b + 1, .situacao = "D"}, "", "A passagem informada já foi devolvida!",
         "A passagem informada já foi devolvida!"},
        {"cancelled", {.id = b + 2, .situacao = "C"}, "", "A passagem informada está cancelada!",
         "A passagem informada está cancelada!"},
        {"a: boarded voucher whose BPe was issued", {b + 3},
         "INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (9560403, 9560001, 1);"
         "INSERT INTO EmbarqueItem (Embarque_Id, MSGPA50_Id, DataHoraEmbarque) VALUES (9560403, " + id(3) +
             ", '2026-12-20 10:30:00');"
             "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" + id(3) +
             ", " + id(4) + ", 3);" + Sql({.id = b + 4, .situacao = "S"}),
         "BP-e já emitido para este VOUCHER\r\nBP-e 95601 / BPE / 1 / 0000000404.", ""},
        {"b: boarded", {b + 5},
         "INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (9560405, 9560001, 1);"
         "INSERT INTO EmbarqueItem (Embarque_Id, MSGPA50_Id, DataHoraEmbarque) VALUES (9560405, " + id(5) +
             ", '2026-12-20 10:30:00');",
         "Embarque já realizado!\r\nAgência: 9561 - Rodoviária Elegível \r\nData e hora do embarque: 20/12/2026 10:30:00",
         ""},
        {"c: bought with points", {b + 6},
         "INSERT INTO ALP (Id, Confirmada) VALUES (9560406, 1); INSERT INTO ALPPassagem (Id, ALP_Id) VALUES (9560406, 9560406);"
         "INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9560406, " + id(6) + ");"
         "INSERT INTO TransacaoFidelidaDeResgate (Referencia_Id, ReferenciaTipo) VALUES (9560406, 'Alp');",
         "A compra da passagem informada foi realizada através de troca de pontos. \r\nNão é possível realizar a devolução!",
         ""},
        {"d: re-marked", {b + 7}, "INSERT INTO VendaRemarcacao (Venda_Id, Msgpa50_Id) VALUES (" + id(7) + ", " + id(7) + ");",
         "A passagem informada está com viagem remarcada.", ""},
        {"e: made by re-marking with a fine voucher", {b + 8},
         "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" + id(9) + ", " +
             id(8) + ", 3), (" + id(8) + ", " + id(10) + ", 9);" + Sql({.id = b + 9, .situacao = "S"}) +
             Sql({.id = b + 10, .tipo = "25"}) + Pagamento(b + 8, 1, pag, 100),
         "A passagem informada foi realizada através de remarcação.\r\nNão é possível realizar a devolução!", pronto},
        {"f: travel-insurance voucher", {.id = b + 11, .tipo = "27"}, "",
         "A passagem informada não pode ser devolvida.\r\nSeguro viagem vinculado com VOUCHER!", ""},
        {"g: requisition", {.id = b + 12, .tipo = "02"}, Pagamento(b + 12, 1, pag, 100),
         "Devolução de passagem requisitada não disponível!\r\n\r\nUse a substituição de passagem para remarcar esta "
         "passagem\r\nou entre em contato com o comercial!",
         pronto},
        {"h: departure within MaxAntDevolverPassagem",
         {.id = b + 13, .viagem = "DATE(NOW() + INTERVAL 30 MINUTE)", .horPart = "TIME(NOW() + INTERVAL 30 MINUTE)"},
         Pagamento(b + 13, 1, pag, 100), "Passagem com o embarque configurado!", pronto},
        {"i: expired by the first sale of its substitution chain", {b + 14},
         "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (" + id(15) + ", " +
             id(14) + ", 3), (" + id(16) + ", " + id(15) + ", 3);" + Sql({.id = b + 15, .diasVenda = 200, .situacao = "S"}) +
             Sql({.id = b + 16, .diasVenda = 400, .situacao = "S"}) + Pagamento(b + 14, 1, pag, 100),
         "A passagem informada está vencida.\rNão é possível fazer a devolução sem permissão.", pronto},
        {"h then l: trip taken without the no-show event",
         {.id = b + 17, .viagem = "CURRENT_DATE - INTERVAL 1 DAY", .horPart = "'10:00:00'", .poltrona = "'05'"},
         Pagamento(b + 17, 1, pag, 100), "Passagem com o embarque configurado!", pronto},
        {"m: payment link never approved", {b + 18},
         Pagamento(b + 18, 1, "Pagamento por link", 100) + "INSERT INTO VendaPagamentoItem (VendaPagamento_Id) VALUES (" +
             std::to_string((b + 18) * 10 + 1) + ");",
         "A passagem informada está como \"Pendente de pagamento\".\rPagamento por link não identificado.\r\rNão é "
         "possível realizar a devolução dessa passagem.\rTente realizar o cancelamento de passagem.",
         ""},
        {"n: invoiced requisition", {b + 19},
         "INSERT INTO Requisicao (Id, Contrato_Id) VALUES (9560419, 1);"
         "INSERT INTO PassagemTemp (A50Codigo, A50cModelo, A50cSerie, A50cBilhete, Requisicao_Id) VALUES"
         " ('95601', '       BPE', '    1', '0000000419', 9560419);"
         "INSERT INTO RequisicaoFatura (Fatura_Id, Requisicao_Id) VALUES (9560419, 9560419);"
         "INSERT INTO FaturaReceber (Fatura_Id, Ativo, Recebido) VALUES (9560419, 1, 0);",
         "A passagem informada está faturada.", ""},
        {"o: printed form cancelled", {b + 21},
         "INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9560421, 'BPE95601', 'BPe', 9560001, 'Impresso');"
         "INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9560421, 'BPE'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9560421, '1');"
         "INSERT INTO ProdutoImpresso (Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES (9560421, 9560421, 9560421);"
         "INSERT INTO ProdutoIndividual (Produto_Id, Numero, Cancelado) VALUES (9560421, 421, 1);",
         "A passagem informada está cancelada.", ""},
        {"p: printed form lost", {b + 22}, "INSERT INTO ProdutoIndividual (Produto_Id, Numero, Extraviado) VALUES (9560421, 422, 1);",
         "A passagem informada está extraviada.", ""},
        {"q: free senior", {.id = b + 20, .tarifa = 0, .tipo = "11"}, "",
         "A passagem informada é idoso gratuita.\r\nNão é possível fazer a devolução: Realize o evento não embarque.", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Sql(c.passagem) + c.extra);
        // Asked first by the user without permissions. The trip of the previous day breaks rule l
        // too, but rule h comes earlier and gives the message.
        const std::string sem = Erro(c.passagem.id);
        // h's message ends with the limit, which moves with the clock: compare its fixed head.
        if (c.semPermissao == "Passagem com o embarque configurado!")
            EXPECT_EQ(sem.substr(0, c.semPermissao.size()), c.semPermissao) << sem;
        else
            EXPECT_EQ(sem, c.semPermissao);
        // The same rows are asked again, now by the user who holds the refund permissions, so the
        // answers differ through the permissions alone.
        const std::string com = Erro(c.passagem.id, {.usuario = kUsuarioPermitido});
        // This compares the whole text. The two cases that match just the head of rule h's message
        // pass here because their permitted result is written out, not left empty.
        EXPECT_EQ(com, c.permitido.empty() ? c.semPermissao : c.permitido);
    }
}

// A trip already taken: the boarding-deadline permission lifts rules h and k, and rule l still asks
// for the no-show event unless the out-of-time permission lifts it too.
TEST_F(Elegibilidade, TripTakenNeedsTheOutOfTimePermissionToo)
{
    const int id = 9560501;
    // Departure the previous day at 10:00 with a seat and no no-show event: past the boarding
    // deadline and already travelled, at any hour the test runs.
    ExecRaw(Sql({.id = id, .viagem = "CURRENT_DATE - INTERVAL 1 DAY", .horPart = "'10:00:00'", .poltrona = "'05'"}) +
            Pagamento(id, 1, "Dinheiro", 100));
    // This user holds a single permission, which takes the call past the deadline rules and leaves
    // rule l to answer.
    EXPECT_EQ(Erro(id, {.usuario = kUsuarioEmbarqueConfigurado}),
              "A passagem informada está com a viagem realizada\r\ne sem o evento de não embarque registrado.\r\n\r\n"
              "Não é possível fazer a devolução:\r\nUse a substtiuição/remarcação.");
    // This user also holds the out-of-time permission, and the cash of 100 covers the refund.
    EXPECT_EQ(Erro(id, {.usuario = kUsuarioPermitido}), "(no error)");
}

// Finding the ticket: one in a live refund (prepared or confirmed) is not found; one whose refund was
// reversed is found again; the legs of a multi-leg sale come all, whatever their refund state.
TEST_F(Elegibilidade, FindsTheTicketOrEveryLegOfItsGroup)
{
    const int vivo = 9560601, revertido = 9560602, perna1 = 9560603, perna2 = 9560604;
    // Refund 9560601 is prepared, 9560602 confirmed and then reversed, 9560603 confirmed and
    // holding the second leg only. The two legs belong together through the shared VendaTrecho_Id
    // 9560603, not through their sales, which stay separate.
    ExecRaw(Sql({vivo}) + Sql({revertido}) + Sql({perna1}) + Sql({perna2}) + Pagamento(revertido, 1, "Dinheiro", 100) +
            Pagamento(perna1, 1, "Dinheiro", 100) + Pagamento(perna2, 1, "Dinheiro", 100) +
            "INSERT INTO DevolucaoPassagem (Id, Situacao, Confirmada) VALUES (9560601, 'Devolução', 0),"
            " (9560602, 'Devolução', 1), (9560603, 'Devolução', 1);"
            "INSERT INTO DevolucaoPassagemCancel (DevolucaoPassagem_Id) VALUES (9560602);"
            "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9560601, 9560601),"
            " (9560602, 9560602), (9560603, 9560604);"
            "INSERT INTO VendaTrechoItem (VendaTrecho_Id, Passagem_Id) VALUES (9560603, 9560603), (9560603, 9560604);");
    // The ticket number was sent as "601" and the message shows it filled with zeros to ten
    // digits.
    EXPECT_EQ(Erro(vivo), "Passagem não encontrada ou indisponível no sistema.\r\rEmpresa: 95601\rModelo: BPE\r"
                          "Série: 1\rBilhete: 0000000601");
    EXPECT_EQ(Verificar(revertido, {}).RecordCount(), 1);
    // Asked by the first leg, which is in no refund. The second leg comes along although its
    // refund is confirmed.
    TPacote grupo = Verificar(perna1, {});
    ASSERT_EQ(grupo.RecordCount(), 2);
    grupo.First();
    EXPECT_EQ(grupo.FieldByName("Passagem_Id").AsInteger(), perna1);
    EXPECT_EQ(grupo.FieldByName("VendaTrecho_Id").AsInteger(), 9560603);
    grupo.Next();
    EXPECT_EQ(grupo.FieldByName("Passagem_Id").AsInteger(), perna2);
}

// The second generation: 58 fields, and the free youth and disability passes refused there only.
TEST_F(Elegibilidade, SecondGenerationRefusesTheOtherFreePasses)
{
    const int jovem = 9560701, deficiente = 9560702;
    // Both passes have a fare of zero, so they need no payment row: there is nothing to take back
    // from a sale.
    ExecRaw(Sql({.id = jovem, .tarifa = 0, .tipo = "10"}) + Sql({.id = deficiente, .tarifa = 0, .tipo = "06"}));
    // The first generation lets the free youth pass through and returns its 55 fields.
    EXPECT_EQ(Verificar(jovem, {}).FieldCount(), 55);
    EXPECT_EQ(Erro(jovem, {.v1 = true}),
              "A passagem informada é jovem gratuito.\r\nNão é possível fazer a devolução: Realize o evento não embarque.");
    EXPECT_EQ(Erro(deficiente, {.v1 = true}),
              "A passagem informada é passe deficiente.\r\nNão é possível fazer a devolução: Realize o evento não embarque.");
    // The second generation refuses this type while it is free. With a fare of 10 the same ticket
    // passes, and it now needs a payment for the split.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id = " + std::to_string(jovem) + ";" +
            Pagamento(jovem, 1, "Dinheiro", 10));
    TPacote v1 = Verificar(jovem, {.v1 = true});
    // The second generation has three fields more than the first; the two read below are absent
    // from neither the name nor the size check.
    ASSERT_EQ(v1.FieldCount(), 58);
    EXPECT_EQ(v1.FieldByName("CodAgExt").AsString(), "9561");
    EXPECT_EQ(v1.FieldByName("NomePass").Size(), 70);
}

// The check the confirmation repeats under its locks, with the eligibility texts.
TEST_F(Elegibilidade, SituationCheckUnderTheLock)
{
    // One ticket for each situation: normal, refunded, cancelled and substituted. Id 9560899 in
    // the list below is never inserted and stands for a ticket that does not exist.
    ExecRaw(Sql({9560801}) + Sql({.id = 9560802, .situacao = "D"}) + Sql({.id = 9560803, .situacao = "C"}) +
            Sql({.id = 9560804, .situacao = "S"}));
    struct Caso {
        int id;
        const char* esperado;
    };
    for (const Caso& c : {Caso{9560801, "(no error)"}, Caso{9560802, "A passagem informada já foi devolvida!"},
                          Caso{9560803, "A passagem informada está cancelada!"},
                          Caso{9560804, "A passagem informada está substituida."},
                          Caso{9560899, "Passagem não encontrada ou indisponível no sistema."}}) {
        // Calls the check directly on the write connection. Ticket 9560801 has no payment and
        // still passes, so the check does not look at what can be paid back.
        EXPECT_EQ(ErrorMessage([&] {
                      devolucao::ConferirPassagemDevolvivel(KorvaneServidor->ConexaoMysqlGravacao(), c.id);
                  }),
                  c.esperado)
            << c.id;
    }
}

// The stored refund's problem tickets and the round-trip partners.
TEST_F(Elegibilidade, StoredRefundTicketsAndRoundTripPairs)
{
    // All four tickets are in the stored refund 9560901. Printed forms are matched by the ticket
    // number, id - 9560000, so 901 to 903 get a form row and 904 gets none. Tickets 902 and 903
    // are the two ways of one round trip.
    ExecRaw(Sql({.id = 9560901, .situacao = "D"}) + Sql({9560902}) + Sql({9560903}) + Sql({9560904}) +
            "INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo) VALUES (9560901, 'BPE95601', 'BPe', 9560001, 'Impresso');"
            "INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9560901, 'BPE'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9560901, '1');"
            "INSERT INTO ProdutoImpresso (Produto_id, ModeloImpresso_id, SerieImpresso_id) VALUES (9560901, 9560901, 9560901);"
            "INSERT INTO ProdutoIndividual (Produto_Id, Numero, Extraviado) VALUES (9560901, 901, 0), (9560901, 902, 1), (9560901, 903, 0);"
            "INSERT INTO DevolucaoPassagem (Id, Situacao) VALUES (9560901, 'Solicitação');"
            "INSERT INTO DevolucaoPassagemItem (DevolucaoPassagem_Id, MSGPA50_Id) VALUES (9560901, 9560901),"
            " (9560901, 9560902), (9560901, 9560903), (9560901, 9560904);"
            "INSERT INTO PassagemVendaCasada (Id, Passagem_Id_Ida, Passagem_Id_Volta) VALUES (9560901, 9560902, 9560903);");
    TSMDevolucao dev;
    // 901 refunded, 902 with its form lost, 903 clean, 904 without a form row (left out).
    data::TClientDataSet itens;
    itens.SetData(dev.VerificarPassagens(9560901).AsBytes());
    std::vector<std::string> linhas;
    // Each row becomes one text, so the comparison below covers the values, the number of rows and
    // their order at once.
    for (itens.First(); !itens.Eof(); itens.Next())
        linhas.push_back(itens.FieldByName("Bilhete").AsString() + " " + itens.FieldByName("Situacao").AsString() + " " +
                         itens.FieldByName("Extraviado").AsString() + " " + Moeda(itens.FieldByName("Passagem_Total")));
    // A ticket is listed for either reason: 901 was refunded though its form is fine, 902 is
    // normal but its form is lost.
    EXPECT_EQ(linhas, (std::vector<std::string>{"0000000901 Devolvida Não 100.00", "0000000902 Normal Sim 100.00"}));

    data::TClientDataSet pares;
    // The ids arrive as a JSON array of strings. Asking for the return ticket alone yields both
    // ways of its pair, and 9560904, which has no partner, adds no row.
    pares.SetData(dev.VerificarVendaCasada(R"(["9560903", "9560904"])").AsBytes());
    ASSERT_EQ(pares.RecordCount(), 2);
    pares.First();
    // The outward ticket comes first although it was not among the ids asked for.
    EXPECT_EQ(pares.FieldByName("MSGPA50_Id").AsInteger(), 9560902);
    EXPECT_EQ(pares.FieldByName("Bilhete").AsString(), "0000000902");
    pares.Next();
    EXPECT_EQ(pares.FieldByName("MSGPA50_Id").AsInteger(), 9560903);
    // One id that is not a number ends the whole call, even after a valid one.
    EXPECT_EQ(ErrorMessage([&] { dev.VerificarVendaCasada(R"(["9560902", "abc"])"); }), "'abc' is not a valid integer value");
}

} // namespace

namespace {

// Sessions asking at once: each connection reads its own payment routine's table, so every ticket gets
// the split of its own sale (ticket i: fare 10 + i, paid i by card and the rest cash).
TEST_F(Elegibilidade, SessionsAskingAtOnceEachReadTheirOwnPayments)
{
    constexpr int n = 12;
    std::string sql;
    // Ticket 3, for example, has fare 13, card 3 and cash 10. The card part differs from ticket to
    // ticket, so a session that read another's payments would show a wrong invoice share.
    for (int i = 1; i <= n; ++i) {
        const int id = 9561100 + i;
        sql += Sql({id, 10.0 + i}) + Pagamento(id, 1, "Cartão de crédito", i) + Pagamento(id, 2, "Dinheiro", 10);
    }
    ExecRaw(sql);
    // Sized before the sessions start: each writes its own element, so they need no lock and the
    // vector never reallocates under them.
    std::vector<std::string> divisoes(n);
    const auto respostas = korvane::test::AoMesmoTempo<TSMDevolucao>(n, "elegibilidade-", [&](TSMDevolucao& dev, int i) {
        rpc::Out<bool> cartao, cupom;
        // Each session has its own TSessao and output variables; the sessions share no mutable
        // state here except their separate elements of divisoes.
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = kUsuarioSemPermissao;
        rtl::Variant cashback;
        // Five rounds make it more likely that the calls overlap. Each round overwrites the split,
        // so the last one is compared below, while an error in any round should show in respostas.
        for (int volta = 0; volta < 5; ++volta) {
            data::TClientDataSet cds;
            // The index starts at 0 and the tickets at 9561101. No fine is charged, so the two
            // shares add up to the full fare.
            cds.SetData(dev.VerificarPassagem(kEmpresa, kModelo, kSerie, Numero(9561101 + i), cartao, cupom, false, false,
                                              rtl::Currency(), rtl::Currency(), rtl::Currency(), s, cashback)
                            .AsBytes());
            divisoes[static_cast<std::size_t>(i)] =
                Moeda(cds.FieldByName("DevolverViaAgencia")) + "/" + Moeda(cds.FieldByName("DevolverViaFatura"));
        }
    });
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(respostas[static_cast<std::size_t>(i)], "(sem erro)") << i;
        // For i = 2 the ticket is 9561103 with fare 13: cash gives 10.00 and the card 3.00, so
        // "10.00/3.00" is expected.
        EXPECT_EQ(divisoes[static_cast<std::size_t>(i)], "10.00/" + std::to_string(i + 1) + ".00") << i;
    }
}

} // namespace

namespace {

// An internet ticket (type "15") refunded through SCD: the second generation asks for its permission,
// the first does not; a discount coupon of the ticket sets its flag.
TEST_F(Elegibilidade, SecondGenerationAsksForTheInternetTicketSCDPermission)
{
    const int id = 9561201;
    // Sold 8 days ago, the ticket is outside the 7-day right of regret and is fined 5.00, which
    // explains the 95.00 below. The coupon is tied to it through Passagem_Id.
    ExecRaw(Sql({.id = id, .tipo = "15", .sistema = "portais", .diasVenda = 8}) + Voucher(id, 9561202) +
            "UPDATE Parametro SET Valor = 'S' WHERE Nome = 'HabilitaDevolucaoSCD';"
            "INSERT INTO CupomDesconto (Id, Cupom, DataVigenciaInicial, DataVigenciaFinal, Passagem_Id) VALUES"
            " (9561201, 'ELEG', CURRENT_DATE, CURRENT_DATE, " + std::to_string(id) + ");");
    EXPECT_EQ(Erro(id, {.v1 = true}), "Não é possível fazer a devolução SCD sem permissão para bilhete internet.");
    TPacote v1 = Verificar(id, {.usuario = kUsuarioPermitido, .v1 = true});
    // The same user whom the second generation refused gets an answer from the first.
    TPacote v0 = Verificar(id, {});
    // The setting has to stay on until both calls are made, since it is what sends the refund
    // through the agency.
    ExecRaw("UPDATE Parametro SET Valor = 'N' WHERE Nome = 'HabilitaDevolucaoSCD'");
    // Both generations must give the same split. With SCD on, the whole 95.00 goes through the
    // agency although the sale was paid by card.
    for (TPacote* p : {&v1, &v0}) {
        EXPECT_EQ(Moeda(p->FieldByName("DevolverViaAgencia")), "95.00");
        EXPECT_EQ(Moeda(p->FieldByName("DevolverViaFatura")), "0.00");
        EXPECT_EQ(p->FieldByName("TemPagtoCupomDesconto").AsInteger(), 1);
    }
}

} // namespace

namespace {

// A setting the call needs and nobody configured ends it with the reader's message.
TEST_F(Elegibilidade, AMissingSettingEndsTheCall)
{
    const int id = 9561301;
    // A portal sale of 3 days ago is one whose fine depends on the regret period, so the call has
    // to read the deleted setting.
    ExecRaw(Sql({.id = id, .sistema = "portais", .diasVenda = 3}) + Voucher(id, 9561302) +
            "DELETE FROM Parametro WHERE Nome = 'PrazoDireitoDeArrependimento'");
    // The call ends with an error instead of falling back to a default number of days.
    EXPECT_EQ(Erro(id), "Parametro não configurado: PrazoDireitoDeArrependimento");
    ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('PrazoDireitoDeArrependimento', '7')");
}

} // namespace

namespace {

// The customer fields: the sale's customer; without a sale row the first generation leaves them
// empty and the second takes the ticket's buyer, else its passenger with a CPF only.
TEST_F(Elegibilidade, CustomerOfTheSaleElseOfTheTicket)
{
    const int comVenda = 9561401, comprador = 9561402, passageiro = 9561403;
    // The two tickets without a sale are free (nothing to take from payments they do not have).
    ExecRaw(Sql({comVenda}) + Sql({comprador}) + Sql({passageiro}) + Pagamento(comVenda, 1, "Dinheiro", 100) +
            "DELETE FROM Venda WHERE Id IN (9561402, 9561403); DELETE FROM VendaItemBPe WHERE Venda_Id IN (9561402, 9561403);"
            "INSERT INTO Pessoa (Id, Nome, Telefone3) VALUES (9561403, 'Passageira Sem Venda', '(69) 9999-0003');"
            "INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9561403, '999.888.777-66');"
            "UPDATE MyOrb.MSGPA50Complemento SET Pessoa_Id = 9560002 WHERE MSGPA50_Id = 9561402;"
            "UPDATE MyOrb.MSGPA50Complemento SET Passageiro_Id = 9561403 WHERE MSGPA50_Id = 9561403;"
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 0, TipoBilh = '05' WHERE Id IN (9561402, 9561403);");
    // Takes the handle by value because FieldByName is not const and the callers pass temporaries.
    // The last part tells a null id from an empty text, which AsString alone would not show.
    auto cliente = [](TPacote p) {
        return p.FieldByName("Cliente_Id").AsString() + "|" + p.FieldByName("Cliente_Nome").AsString() + "|" +
               p.FieldByName("Cliente_NumDocto").AsString() + "|" + p.FieldByName("Cliente_Telefone").AsString() + "|" +
               (p.FieldByName("Cliente_Id").IsNull() ? "null" : "set");
    };
    // The customer's first telephone is empty in kBase, so the second one is shown.
    EXPECT_EQ(cliente(Verificar(comVenda, {})), "9560002|Cliente Elegível|111.222.333-44|(69) 3333-0001|set");
    EXPECT_EQ(cliente(Verificar(comprador, {})), "||||null");
    // The same ticket as above: the second generation finds the buyer through Pessoa_Id of the
    // complement.
    EXPECT_EQ(cliente(Verificar(comprador, {.v1 = true})), "9560002|Cliente Elegível|111.222.333-44|(69) 3333-0001|set");
    // With no buyer, Passageiro_Id is used. This person has just the third telephone, so the
    // search for a number goes on to that one.
    EXPECT_EQ(cliente(Verificar(passageiro, {.v1 = true})), "9561403|Passageira Sem Venda|999.888.777-66|(69) 9999-0003|set");
}

} // namespace
