// The terminal's card and PIX transactions recorded as sale payments: the four writers, their
// duplicates, cancellations and hand-typed transactions, the TEF log and the duplicate-payment log.
#include "tests/db/tef/TefFixture.h"

using namespace teftest;

namespace {

// Sends requests through the four payment writers and compares the database rows and log files
// they leave. Item, Pedido, Empresa and Simples build complete requests that a test then alters in
// one or two fields; Pagamentos, Itens, Situacoes and Contagens turn the tables into text. The
// writers differ in how they treat repeats: the plain terminal writer inserts again, the company
// one reuses the payment it finds, and the hand-typed ones refuse. Tests that loop over cases
// reset the world on each pass, because SetUp runs once per test. The duplicate-payment file is
// not cleared by the fixture, so a test that reads it deletes it first.
const char* const kArquivoDuplicado = "PagamentoDuplicado/06-03-27.txt";

// A fixed moment, so that two requests built separately describe the same terminal transaction and
// meet as duplicates.
rtl::TDateTime Transacao() { return rtl::EncodeDateTime(2027, 3, 6, 10, 15, 30, 0); }

// Each call returns a new item, so altering one request never changes another. The values are
// chosen to show what the writers do to them: zero instalments, a full card number with spaces,
// and receipts that repeat the number without spaces.
std::shared_ptr<TVendaPagamentoItem> Item()
{
    auto i = std::make_shared<TVendaPagamentoItem>();
    i->Operacao = "Crédito";
    i->Operadora = "REDE";
    i->QtdParcela = 0;
    i->AutorizacaoCodigo = "A1B2C3";
    i->EstabelecimentoCodigo = "EST-81";
    i->Comprovante1Via = "VIA CLIENTE 4111111111111111";
    i->Comprovante2Via = "VIA LOJA 4111111111111111";
    i->ComprovanteNSU = "81000123";
    i->CartaoNumero = "4111 1111 1111 1111";
    i->CartaoBandeira = "VISA";
    i->DataHoraTransacao = Transacao();
    i->Gateway = "TEF";
    return i;
}

// Serves both request types, which share all fields set here except the company. Agency 8101 is
// sent whatever the sale, so passing a sale of another agency gives a request whose agency and
// sale disagree.
template <class T>
std::shared_ptr<T> Pedido(const std::string& tipo, rtl::Currency valor, int venda = 81001)
{
    auto p = std::make_shared<T>();
    p->Venda_Id = venda;
    p->Tipo = tipo;
    p->Agencia_Id = 81001;
    p->Agencia_Codigo = "8101";
    p->Usuario_Id = 81001;
    p->Valor = valor;
    p->DataHoraRegistro = rtl::Now();
    p->VendaPagamentoItem = Item();
    // Compiled in only for a request type that has Empresa_Id; the plain TVendaPagamento has none,
    // and its payments read back with "-" as company.
    if constexpr (requires { p->Empresa_Id; }) p->Empresa_Id = 81050;
    return p;
}

auto Empresa(const std::string& tipo = "CC", rtl::Currency valor = rtl::Currency(1234.56L))
{
    return Pedido<TVendaPagamentoEmpresa>(tipo, valor);
}
auto Simples(const std::string& tipo = "CC", rtl::Currency valor = rtl::Currency(1234.56L))
{
    return Pedido<TVendaPagamento>(tipo, valor);
}

// Payments as "sale|type|value|company", items as "payment|operation|operator|instalments|number|brand",
// situations as "payment|situation", in id order.
V Pagamentos()
{
    // CONCAT_WS leaves NULLs out together with their separator, so a nullable column needs IFNULL
    // to keep its place in the text.
    return ColumnRaw("SELECT CONCAT_WS('|', Venda_Id, Tipo, Valor, IFNULL(PessoaEmpresa_Id, '-')) FROM VendaPagamento ORDER BY Id");
}
V Itens()
{
    return ColumnRaw("SELECT CONCAT_WS('|', VendaPagamento_Id, Operacao, Operadora, QtdParcela, IFNULL(CartaoNumero, '-'),"
                     " CartaoBandeira) FROM VendaPagamentoItem ORDER BY Id");
}
V Situacoes()
{
    return ColumnRaw("SELECT CONCAT_WS('|', VendaPagamento_Id, Situacao) FROM VendaPagamentoSituacao ORDER BY Id");
}
// Counts in the order payments, items, situations, item cancellations, card-operator postings,
// system log rows, e-mails. For example "1 1 2 1 0 0 0" is one payment with one item, two
// situations and one cancellation.
std::string Contagens()
{
    return ScalarRaw("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM VendaPagamento), (SELECT COUNT(*) FROM VendaPagamentoItem),"
                     " (SELECT COUNT(*) FROM VendaPagamentoSituacao), (SELECT COUNT(*) FROM VendaPagamentoItemCancelamento),"
                     " (SELECT COUNT(*) FROM VendaTransacaoCartao), (SELECT COUNT(*) FROM LogSistema),"
                     " (SELECT COUNT(*) FROM EnviarEmail))");
}
std::string Id(int id) { return std::to_string(id); }

// The texts of the TEF log, without the time and the session.
V TextosTEF()
{
    V textos;
    // The prefix is 8 characters of time, 3 of separator and 25 of session: 36. The fixture's
    // session name is plain ASCII, so bytes and characters agree. An entry without text is exactly
    // 36 long and gives an empty string; a shorter line would make substr throw.
    for (const std::string& l : Linhas(LerArquivo(kArquivoTEF))) textos.push_back(l.substr(36));
    return textos;
}

using TransacaoTEF = TefDb;

// Zero alone is refused, not everything below one cent: -10 passes through all four writers. The
// company terminal writer has its own wording for the refusal, and the other three share one.
TEST_F(TransacaoTEF, ZeroIsRefusedBeforeAnythingIsWrittenANegativeAmountIsRecorded)
{
    struct Caso {
        const char* metodo;
        std::function<void(rtl::Currency)> chamar;
        std::string recusa;
    };
    const std::string tef = "Erro ao gravar transação TEF: Valor da transação R$ 0,00";
    const std::vector<Caso> casos = {
        {"GravarTransacaoTEF", [&](rtl::Currency v) { auto p = Simples("CD", v); pagamento.GravarTransacaoTEF(p); }, tef},
        {"GravarTransacaoTEF_Empresa", [&](rtl::Currency v) { auto p = Empresa("CD", v); pagamento.GravarTransacaoTEF_Empresa(p); },
         "Erro ao gravar transação TEF Empresa: Valor da transação R$ 0,00"},
        {"GravarTransacaoTEFManual", [&](rtl::Currency v) { auto p = Simples("PIX", v); pagamento.GravarTransacaoTEFManual(p); }, tef},
        {"GravarTransacaoTEFManual_Empresa",
         [&](rtl::Currency v) { auto p = Empresa("PIX", v); pagamento.GravarTransacaoTEFManual_Empresa(p); }, tef},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        // Clears the -10 payment of the previous writer, which would otherwise spoil the zero
        // counts.
        ReiniciarMundo();
        ApagarArquivo(kArquivoTEF);
        EXPECT_EQ(Mensagem([&] { c.chamar(rtl::Currency()); }), c.recusa);
        EXPECT_EQ(Contagens(), "0 0 0 0 0 0 0");
        // This refusal reaches the caller but is not written to the TEF log, unlike the refusal of
        // a repeated hand-typed transaction.
        for (const std::string& t : TextosTEF()) EXPECT_EQ(t.find("Erro"), std::string::npos) << t;
        // Mensagem gives "(sem erro)" when the call raises nothing.
        EXPECT_EQ(Mensagem([&] { c.chamar(rtl::Currency(-10)); }), "(sem erro)");
        // GROUP_CONCAT would list a second value if the refused zero had left a payment behind.
        EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Valor) FROM VendaPagamento"), "-10.0000");
    }
}

// The translation matches the exact capitals: "cc" is stored as sent. The hand-typed writers
// translate nothing, so "CC" stays "CC" there.
TEST_F(TransacaoTEF, OnlyTheTerminalMethodsStoreCcAndCdAsTheirTexts)
{
    struct Caso {
        std::string metodo, enviado, guardado;
    };
    const std::vector<Caso> casos = {
        {"GravarTransacaoTEF", "CC", "Cartão de crédito"},          {"GravarTransacaoTEF", "CD", "Cartão de débito"},
        {"GravarTransacaoTEF", "cc", "cc"},                         {"GravarTransacaoTEF_Empresa", "CC", "Cartão de crédito"},
        {"GravarTransacaoTEF_Empresa", "CD", "Cartão de débito"},   {"GravarTransacaoTEF_Empresa", "cc", "cc"},
        {"GravarTransacaoTEFManual", "CC", "CC"},                   {"GravarTransacaoTEFManual_Empresa", "CD", "CD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo + " " + c.enviado);
        ReiniciarMundo();
        std::string devolvido;
        if (c.metodo == "GravarTransacaoTEF" || c.metodo == "GravarTransacaoTEFManual") {
            auto p = Simples(c.enviado);
            if (c.metodo == "GravarTransacaoTEF") pagamento.GravarTransacaoTEF(p);
            else pagamento.GravarTransacaoTEFManual(p);
            devolvido = p->Tipo;
        } else {
            auto p = Empresa(c.enviado);
            if (c.metodo == "GravarTransacaoTEF_Empresa") pagamento.GravarTransacaoTEF_Empresa(p);
            else pagamento.GravarTransacaoTEFManual_Empresa(p);
            devolvido = p->Tipo;
        }
        // The writer also changes the request object, so the caller sees the translated type after
        // the call.
        EXPECT_EQ(devolvido, c.guardado);
        EXPECT_EQ(ScalarRaw("SELECT CAST(Tipo AS BINARY) FROM VendaPagamento"), c.guardado);
    }
}

// GravarTransacaoTEF looks for no earlier payment, not even for a cancellation that names a
// recorded item. The cancellation becomes a second payment of the same amount, told apart only by
// its situation.
TEST_F(TransacaoTEF, TheTerminalMethodWritesANewPaymentEveryTime)
{
    auto p = Simples("CC");
    pagamento.GravarTransacaoTEF(p);
    auto cancelada = Simples("CC");
    cancelada->VendaPagamentoItem->eCancelamento = true;
    // The id sent here has no effect on what is written; the writer overwrites it with that of the
    // item it inserts.
    cancelada->VendaPagamentoItem->Id = p->VendaPagamentoItem->Id;
    pagamento.GravarTransacaoTEF(cancelada);
    EXPECT_NE(cancelada->Id, p->Id);
    const std::string a = Id(p->Id), b = Id(cancelada->Id);
    EXPECT_EQ(Pagamentos(), (V{"81001|Cartão de crédito|1234.5600|-", "81001|Cartão de crédito|1234.5600|-"}));
    // Instalments as sent, the full card number masked by the table.
    EXPECT_EQ(Itens(), (V{a + "|Crédito|REDE|0|411111******1111|VISA", b + "|Crédito|REDE|0|411111******1111|VISA"}));
    EXPECT_EQ(Situacoes(), (V{a + "|Confirmado", b + "|Cancelado"}));
    EXPECT_EQ(cancelada->VendaPagamentoItem->Id, std::stoi(ScalarRaw("SELECT MAX(Id) FROM VendaPagamentoItem")));
}

// The company writer treats the second report as the same transaction, although type, instalments
// and card number arrive in their raw form again. It must therefore compare them in the form in
// which they were stored, or not at all.
TEST_F(TransacaoTEF, TheSameTransactionTwiceIsOnePaymentAndTheDuplicateIsLoggedWithoutCardData)
{
    ApagarArquivo(kArquivoDuplicado);
    auto primeira = Empresa();
    pagamento.GravarTransacaoTEF_Empresa(primeira);
    const std::string id = Id(primeira->Id);
    EXPECT_EQ(primeira->Tipo, "Cartão de crédito");
    EXPECT_EQ(primeira->VendaPagamentoItem->QtdParcela, 1); // 0 becomes 1, in the request too
    // The whole sequence of entries is pinned, empty ones included, so adding, dropping or
    // reordering a log call in the writer fails here.
    EXPECT_EQ(TextosTEF(), (V{"", "** INSERINDO INFORMAÇÕES TEF **", "Cartão de crédito/Débito/Pix", "",
                              "Validando a existência de um pagamento com os mesmos dados de transação..",
                              "Nenhuma transação com os mesmos dados encontrada.", "Inserindo VendaPagamento",
                              "Tipo de pagamento: Cartão de crédito", "VendaPagamento: " + id + " Valor: 1.234,56",
                              "Inserindo VendaPagamento Item",
                              "VendaPagamento_Id: " + id + " VendaPagamentoItem_Id: " + Id(primeira->VendaPagamentoItem->Id),
                              "Autorização: A1B2C3 NSU: 81000123", "VendaPagamentoSituacao: " + id + " Confirmado",
                              "** FINALIZANDO INFORMAÇÕES TEF **", ""}));
    EXPECT_EQ(LerArquivo(kArquivoDuplicado), "");

    // Leaves only the second call's entries to compare.
    ApagarArquivo(kArquivoTEF);
    auto segunda = Empresa(); // "CC" again, QtdParcela 0 again, the full card number again
    pagamento.GravarTransacaoTEF_Empresa(segunda);
    // The caller gets the id of the payment already recorded. The item id stays 0, so it cannot be
    // relied on after a repeat.
    EXPECT_EQ(segunda->Id, primeira->Id);
    EXPECT_EQ(segunda->VendaPagamentoItem->Id, 0);
    EXPECT_EQ(Pagamentos(), V{"81001|Cartão de crédito|1234.5600|81050"});
    EXPECT_EQ(Itens(), V{id + "|Crédito|REDE|1|411111******1111|VISA"});
    EXPECT_EQ(Situacoes(), V{id + "|Confirmado"});
    EXPECT_EQ(TextosTEF(), (V{"", "** INSERINDO INFORMAÇÕES TEF **", "Cartão de crédito/Débito/Pix", "",
                              "Validando a existência de um pagamento com os mesmos dados de transação..",
                              "Já existe um pagamento com os mesmo dados (VendaPagamento_Id: " + id + ")",
                              "Pagamento com situação: Confirmado", "** FINALIZANDO INFORMAÇÕES TEF **", ""}));

    // Five entries, each under the date and time of writing; the number keeps six and four digits,
    // the receipts stay out and the amount has two decimals.
    const std::string d = "06/03/2027 11:00:00 ";
    // The logged statements describe the refused report and not the stored row: instalments appear
    // as 0, although the stored item has 1, while the type is already translated. Breaks inside a
    // statement are CR LF, but an entry ends in a plain LF.
    EXPECT_EQ(LerArquivo(kArquivoDuplicado),
              d + "Pagamento de duplicado\n" + d + "----------------------\n" + d +
                  "INSERT INTO VendaPagamento \r\n(Venda_Id, Tipo, Valor) \r\nVALUES \r\n"
                  "(81001, \"Cartão de crédito\", 1234.56);\n" +
                  d + "----------------------\n" + d +
                  "INSERT INTO VendaPagamentoItem \r\n(VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo, \r\n"
                  " EstabelecimentoCodigo, Comprovante1Via, Comprovante2Via, ComprovanteNSU, \r\n"
                  " CartaoNumero, CartaoBandeira, DataHoraTransacao, Gateway ) \r\nVALUES \r\n"
                  " (" + id + ", \"Crédito\", \"REDE\", 0, \"A1B2C3\", \r\n"
                  " \"EST-81\", \"\", \"\", \"81000123\", \r\n"
                  " \"411111******1111\", \"VISA\", \"2027-03-06 10:15:30\", \"TEF\" ) \n");
    // Without spaces, this is the number as the receipts carry it, so the check would catch a
    // receipt reaching the log.
    EXPECT_EQ(LerArquivo(kArquivoDuplicado).find("4111111111111111"), std::string::npos);
}

// The second call finds the payment and adds "Cancelado" beside "Confirmado"; the third finds that
// situation present and adds nothing. No row goes to the item cancellation table on this path,
// hence the fourth count of 0.
TEST_F(TransacaoTEF, ARepeatedReportAsACancellationAddsTheMissingSituation)
{
    auto p = Empresa("CD");
    pagamento.GravarTransacaoTEF_Empresa(p);
    auto cancelada = Empresa("CD");
    cancelada->VendaPagamentoItem->eCancelamento = true; // item id 0: the duplicate search
    pagamento.GravarTransacaoTEF_Empresa(cancelada);
    pagamento.GravarTransacaoTEF_Empresa(cancelada);
    EXPECT_EQ(cancelada->Id, p->Id);
    EXPECT_EQ(Situacoes(), (V{Id(p->Id) + "|Confirmado", Id(p->Id) + "|Cancelado"}));
    EXPECT_EQ(Contagens(), "1 1 2 0 0 0 0");
}

// With an item id in the request, the cancellation goes to that item instead of through the
// duplicate search. It adds one situation and one cancellation row, and repeating the call changes
// nothing.
TEST_F(TransacaoTEF, ACancellationOfAKnownItemIsRecordedOnceAndInsertsNoPayment)
{
    auto p = Empresa();
    pagamento.GravarTransacaoTEF_Empresa(p);
    // Type and amount differ from the recorded payment on purpose: neither is used to find it, and
    // neither is stored.
    auto cancelamento = Empresa("Outro tipo", rtl::Currency(1));
    cancelamento->Id = p->Id;
    cancelamento->VendaPagamentoItem->Id = p->VendaPagamentoItem->Id;
    cancelamento->VendaPagamentoItem->eCancelamento = true;
    cancelamento->VendaPagamentoItem->ComprovanteNSU = "81000999";
    cancelamento->VendaPagamentoItem->AutorizacaoCodigo = "CANC01";
    // This transaction time becomes the cancellation row's DataHoraRegistro, as the comparison
    // below shows.
    cancelamento->VendaPagamentoItem->DataHoraTransacao = rtl::EncodeDateTime(2027, 3, 6, 10, 40, 0, 0);
    for (int i = 0; i < 3; ++i) pagamento.GravarTransacaoTEF_Empresa(cancelamento);
    // Three calls leave one payment, one item, two situations and one cancellation.
    EXPECT_EQ(Contagens(), "1 1 2 1 0 0 0");
    EXPECT_EQ(Situacoes(), (V{Id(p->Id) + "|Confirmado", Id(p->Id) + "|Cancelado"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', VendaPagamentoItem_Id, AutorizacaoCodigo, ComprovanteNSU, DataHoraRegistro)"
                        " FROM VendaPagamentoItemCancelamento"),
              Id(p->VendaPagamentoItem->Id) + "|CANC01|81000999|2027-03-06 10:40:00");
    EXPECT_EQ(cancelamento->Tipo, "Outro tipo");
}

// With nothing to cancel, the report is still kept as a payment, and its only situation is
// "Cancelado"; no "Confirmado" is written before it.
TEST_F(TransacaoTEF, ACancellationWithoutItemIdAndNoMatchIsANewCancelledPayment)
{
    auto p = Empresa("CD", rtl::Currency(45));
    p->VendaPagamentoItem->eCancelamento = true;
    pagamento.GravarTransacaoTEF_Empresa(p);
    EXPECT_EQ(Pagamentos(), V{"81001|Cartão de débito|45.0000|81050"});
    EXPECT_EQ(Situacoes(), V{Id(p->Id) + "|Cancelado"});
}

// A null request and a null item each raise an error naming the absent parameter, before any row
// is written.
TEST_F(TransacaoTEF, AMissingRequestOrItemIsAPlainError)
{
    std::shared_ptr<TVendaPagamentoEmpresa> nenhum;
    EXPECT_EQ(Mensagem([&] { pagamento.GravarTransacaoTEF_Empresa(nenhum); }), "Parâmetro não informado: pVendaPagamento");
    std::shared_ptr<TVendaPagamento> nada;
    EXPECT_EQ(Mensagem([&] { pagamento.GravarTransacaoTEFManual(nada); }), "Parâmetro não informado: pVendaPagamento");
    auto semItem = Simples();
    semItem->VendaPagamentoItem.reset();
    EXPECT_EQ(Mensagem([&] { pagamento.GravarTransacaoTEF(semItem); }), "Parâmetro não informado: VendaPagamentoItem");
    EXPECT_EQ(Contagens(), "0 0 0 0 0 0 0");
}

// ---- Hand-typed transactions ----------------------------------------------------------------------

TEST_F(TransacaoTEF, AHandTypedPixIsADebitOfTheDigitalWalletWhateverTheRequestCarried)
{
    struct Caso {
        bool empresa;
        std::string tipo, item;
    };
    // For PIX in either casing the writer sets operation, operator and brand itself and stores no
    // card number, ignoring the request's REDE, VISA and number. For a debit card the two writers
    // part: the plain one keeps the request's "Crédito", while the company one derives "Débito"
    // from the type, again regardless of case. Zero instalments stay 0 in both, where the company
    // terminal writer makes them 1.
    const std::vector<Caso> casos = {
        {false, "PIX", "Débito|PIX|0|-|Carteira digital"},
        {true, "pix", "Débito|PIX|0|-|Carteira digital"},
        {false, "Cartão de débito", "Crédito|REDE|0|411111******1111|VISA"}, // the request's operation
        {true, "CARTÃO DE DÉBITO", "Débito|REDE|0|411111******1111|VISA"},   // by the type, per company
        {true, "Cartão de crédito", "Crédito|REDE|0|411111******1111|VISA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        ReiniciarMundo();
        int id = 0;
        if (c.empresa) {
            auto p = Empresa(c.tipo, rtl::Currency(50));
            p->VendaPagamentoItem->Operacao = "Crédito";
            pagamento.GravarTransacaoTEFManual_Empresa(p);
            id = p->Id;
        } else {
            auto p = Simples(c.tipo, rtl::Currency(50));
            pagamento.GravarTransacaoTEFManual(p);
            id = p->Id;
        }
        EXPECT_EQ(Itens(), V{Id(id) + "|" + c.item});
        EXPECT_EQ(Situacoes(), V{Id(id) + "|Confirmado"});
    }
}

TEST_F(TransacaoTEF, AHandTypedTransactionAlreadyRecordedThatDayIsRefusedAndLeavesNothing)
{
    auto p = Simples("Cartão de crédito", rtl::Currency(50));
    pagamento.GravarTransacaoTEFManual(p);
    // Drops the first payment's entries, so that the refusal can be shown to be the only one.
    ApagarArquivo(kArquivoTEF);
    // Another sale, another amount, another hour of the same day: the terminal data decide.
    auto outra = Pedido<TVendaPagamentoEmpresa>("Cartão de crédito", rtl::Currency(70), 81002);
    outra->VendaPagamentoItem->DataHoraTransacao = rtl::EncodeDateTime(2027, 3, 6, 23, 59, 59, 0);
    EXPECT_EQ(Mensagem([&] { pagamento.GravarTransacaoTEFManual_Empresa(outra); }),
              "Erro ao gravar transação TEF Manual: Já existe uma transação informada!");
    // The single entry is the error itself. The usual opening lines are absent, so the repeat is
    // detected before they are written.
    EXPECT_EQ(TextosTEF(), V{"Erro ao gravar transação TEF Manual: Já existe uma transação informada!"});
    // The counts are those of the first payment alone, with its log row and e-mail; the refused
    // one adds neither.
    EXPECT_EQ(Contagens(), "1 1 1 0 0 1 1");
    // The next day it is another transaction.
    outra->VendaPagamentoItem->DataHoraTransacao = rtl::EncodeDateTime(2027, 3, 7, 0, 0, 0, 0);
    pagamento.GravarTransacaoTEFManual_Empresa(outra);
    EXPECT_EQ(Contagens(), "2 2 2 0 0 2 2");
}

// A sale paid with two cards of equal amount shares one payment row: the second request receives
// the first one's id and adds its own item, situation, log row and e-mail.
TEST_F(TransacaoTEF, AHandTypedPaymentOfTheSameDayTypeAndAmountGetsASecondItem)
{
    auto p = Empresa("Cartão de crédito", rtl::Currency(50));
    pagamento.GravarTransacaoTEFManual_Empresa(p);
    auto segunda = Empresa("Cartão de crédito", rtl::Currency(50));
    // A different receipt number is needed to get this far; with the same terminal data the
    // request would be refused as already recorded.
    segunda->VendaPagamentoItem->ComprovanteNSU = "81000456";
    pagamento.GravarTransacaoTEFManual_Empresa(segunda);
    EXPECT_EQ(segunda->Id, p->Id);
    EXPECT_NE(segunda->VendaPagamentoItem->Id, p->VendaPagamentoItem->Id);
    // One payment, two items, two situations, then two log rows and two e-mails.
    EXPECT_EQ(Contagens(), "1 2 2 0 0 2 2");
    // Of another company, or registered another day, it is a payment of its own.
    auto outraEmpresa = Empresa("Cartão de crédito", rtl::Currency(50));
    // Only the company and the receipt number differ from the first request, so the company alone
    // accounts for the separate payment.
    outraEmpresa->Empresa_Id = 81051;
    outraEmpresa->VendaPagamentoItem->ComprovanteNSU = "81000457";
    pagamento.GravarTransacaoTEFManual_Empresa(outraEmpresa);
    auto outroDia = Empresa("Cartão de crédito", rtl::Currency(50));
    // A TDateTime counts in days, so subtracting 1 gives the same time yesterday.
    outroDia->DataHoraRegistro = rtl::TDateTime(rtl::Now().Value - 1);
    outroDia->VendaPagamentoItem->ComprovanteNSU = "81000458";
    pagamento.GravarTransacaoTEFManual_Empresa(outroDia);
    // Four requests leave three payments: the second went into the first, and the last one stands
    // alone although it has the first one's company, type and amount.
    EXPECT_EQ(Pagamentos(), (V{"81001|Cartão de crédito|50.0000|81050", "81001|Cartão de crédito|50.0000|81051",
                               "81001|Cartão de crédito|50.0000|81050"}));
}

// Two effects with separate conditions: the cash payment goes when sale and agency agree, and the
// refund is posted only when the sale's posting was made with the agency's newest credential.
TEST_F(TransacaoTEF, AHandTypedCardPaymentReplacesTheDaysCashPaymentAndRefundsItsPosting)
{
    struct Caso {
        const char* nome;
        int credencialDaVenda; // the credential of the sale's "Venda" posting of 50, 0 for none
        std::string agenciaDaVenda;
        V lancamentos;
        std::string dinheiroRestante;
    };
    // Credential 81006 is the newest of agency 8101, so its posting gets a "Devolução" of the same
    // positive 50. A posting with 81003 is left without a refund, and so is a sale without
    // posting, but the cash is removed in both. In the last case the request names 8101 while the
    // sale belongs to 8102, and both cash and posting stay untouched.
    const std::vector<Caso> casos = {
        // The newest credential of the agency, inactive as it is.
        {"posting with the newest credential", 81006, "8101", {"Venda|81006|50.0000", "Devolução|81006|50.0000"}, "0"},
        {"posting with another credential", 81003, "8101", {"Venda|81003|50.0000"}, "0"},
        {"no posting", 0, "8101", {}, "0"},
        {"a sale of another agency", 81006, "8102", {"Venda|81006|50.0000"}, "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        const int venda = c.agenciaDaVenda == "8101" ? 81001 : 81003;
        // Two cash rows on the same sale: 50 matches the card payment, and 40 is there to show
        // that cash of another amount survives.
        ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor, PessoaEmpresa_Id) VALUES (" + Id(venda) +
                ", 'Dinheiro', 50, 81050), (" + Id(venda) + ", 'Dinheiro', 40, 81050)");
        if (c.credencialDaVenda != 0) Lancamento("Venda", c.credencialDaVenda, venda, "50");
        auto p = Pedido<TVendaPagamentoEmpresa>("Cartão de débito", rtl::Currency(50), venda);
        pagamento.GravarTransacaoTEFManual_Empresa(p);
        EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Tipo, SeccionamentoCartaoZuCard_Id, Valor) FROM VendaTransacaoCartao ORDER BY Id"),
                  c.lancamentos);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamento WHERE Tipo = 'Dinheiro' AND Valor = 50"), c.dinheiroRestante);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaPagamento WHERE Tipo = 'Dinheiro' AND Valor = 40"), "1");
    }
}

// Pins the exact texts, since the log row and the e-mail are built separately and differ in
// labels, padding and line breaks. Both show 1234.5 as 1.234,50, and only the e-mail carries the
// user's name.
TEST_F(TransacaoTEF, AHandTypedPaymentLeavesASystemLogRowAndAnEmail)
{
    auto p = Simples("Cartão de crédito", rtl::Currency(1234.5L));
    pagamento.GravarTransacaoTEFManual(p);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Usuario_Id, Sistema, Operacao, Texto, IFNULL(Mensagem, '-'), Atualizado)"
                        " FROM LogSistema"),
              "81001|Korvane|Inclusão manual de forma de pagamento TEF|Inclusão de pagamento: \r\n"
              "Número da Venda......: 81001\r\nTipo de pagamento....: Cartão de crédito\r\n"
              "Valor do pagamento...: 1.234,50||0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Remetente, Destinatario, Assunto, Mensagem) FROM EnviarEmail"),
              "vendas@korvane.example|financeiro@korvane.example|Inclusão Pagto Venda N° ( 81001)|"
              "Inclusão manual de forma de pagamento TEF\r\n\r\nVenda N°.............: 81001\r\n"
              "Tipo de pagamento....: Cartão de crédito\r\nValor do pagamento...: 1.234,50\r\n"
              "Usuário..............: 81001 - Caixa do Cartão\r\n\r\n\r\n"
              "E-mail gerado automaticamente pelo \"Korvane\"");
    // The hand-typed writer's log stops at the receipt number; it has no closing line such as the
    // terminal writer's.
    EXPECT_EQ(TextosTEF(), (V{"", "** INSERINDO INFORMAÇÕES TEF MANUAL **", "Cartão de crédito/Débito/Pix",
                              "Cartão de crédito", "Comprovante NSU: 81000123"}));

    auto semUsuario = Empresa("PIX", rtl::Currency(5));
    // No user has this id. The payment is recorded all the same, and the e-mail carries a fixed
    // text in place of the name.
    semUsuario->Usuario_Id = 81999;
    semUsuario->VendaPagamentoItem->ComprovanteNSU = "81000124";
    pagamento.GravarTransacaoTEFManual_Empresa(semUsuario);
    // The first payment already left an e-mail, so the newest one is picked by descending id.
    EXPECT_NE(ScalarRaw("SELECT Mensagem FROM EnviarEmail ORDER BY Id DESC LIMIT 1")
                  .find("Usuário..............: 81999 - Usuário não encontrado\r\n"),
              std::string::npos);
}

// The e-mail is part of the payment's transaction: when its recipient is not configured, the error
// undoes the payment, the removal of the cash, the refund and the log row together.
TEST_F(TransacaoTEF, AMissingSettingUndoesTheWholeHandTypedPayment)
{
    ExecRaw("INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor) VALUES (81001, 'Dinheiro', 50);"
            " DELETE FROM Parametro WHERE Nome = 'Pagamento_EnviarEmail_Destinatario'");
    // Uses the newest credential, so a successful payment would have posted a refund and removed
    // the cash; their absence below shows the rollback covers those steps too.
    Lancamento("Venda", 81006, 81001, "50");
    auto p = Simples("Cartão de crédito", rtl::Currency(50));
    EXPECT_EQ(Mensagem([&] { pagamento.GravarTransacaoTEFManual(p); }),
              "Erro ao gravar transação TEF Manual: Parametro não configurado: Pagamento_EnviarEmail_Destinatario");
    EXPECT_EQ(Pagamentos(), V{"81001|Dinheiro|50.0000|-"});
    // The one payment is the original cash and the one posting is the "Venda" inserted above.
    EXPECT_EQ(Contagens(), "1 0 0 0 1 0 0");
}

} // namespace
