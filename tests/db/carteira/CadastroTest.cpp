// Wallet registration, the wallet states, the refund credit of the sale module and the cash-back of
// sold tickets, against the test database.
#include "tests/db/carteira/CarteiraFixture.h"

#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <latch>
#include <thread>

using namespace carteiratest;

namespace {

using Cadastro = CarteiraDb;

// The wallets of a person as "id:state rows" ("Normal,Bloqueado"), and the notes of the state rows.
V Carteiras(int pessoa)
{
    return ColumnRaw("SELECT CONCAT(CD.Id, ':', COALESCE((SELECT GROUP_CONCAT(S.Situacao ORDER BY S.Id)"
                     " FROM CarteiraDigitalSituacao S WHERE S.CarteiraDigital_Id = CD.Id), ''))"
                     " FROM CarteiraDigital CD WHERE CD.Pessoa_Id = " + std::to_string(pessoa) + " ORDER BY CD.Id");
}

} // namespace

TEST_F(Cadastro, WalletStatesDecideWhoMayTakeCredits)
{
    struct Caso {
        const char* nome;
        bool temCarteira;
        V situacoes;
        bool possui;        // ClientePossueCarteiraDigital
        bool idDoCadastro;  // CadastrarClienteCarteiraDigitalUsuario answers the wallet (else 0)
        bool creditado;     // GravarCreditoCarteiraDigital writes the credit
    };
    const Caso casos[] = {
        {"sem carteira", false, {}, false, true, true},
        {"sem situação", true, {}, false, true, false},
        {"Normal", true, {"Normal"}, true, true, true},
        {"Bloqueado", true, {"Bloqueado"}, false, false, false},
        {"bloqueada depois de normal", true, {"Normal", "Bloqueado"}, false, false, false},
        {"desbloqueada", true, {"Bloqueado", "Normal"}, true, true, true},
        {"Suspenso", true, {"Suspenso"}, false, true, false},
        {"NORMAL em maiúsculas", true, {"NORMAL"}, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarTabelas();
        if (c.temCarteira) Carteira(82101, 82001, c.situacoes);

        rpc::Out<std::int32_t> id;
        EXPECT_EQ(carteira.ClientePossueCarteiraDigital(82001, id), c.possui);
        EXPECT_EQ(*id, c.possui ? 82101 : 0);

        const V antes = Carteiras(82001);
        rpc::Out<std::int32_t> cadastrada;
        EXPECT_TRUE(carteira.CadastrarClienteCarteiraDigitalUsuario(82001, 9, cadastrada));
        if (c.temCarteira) {
            EXPECT_EQ(*cadastrada, c.idDoCadastro ? 82101 : 0);
            EXPECT_EQ(Carteiras(82001), antes); // an existing wallet is never written
        } else {
            ASSERT_NE(*cadastrada, 0);
            EXPECT_EQ(Carteiras(82001), V{std::to_string(*cadastrada) + ":Normal"});
            EXPECT_EQ(ScalarRaw("SELECT CONCAT(Usuario_Id, '|', Observacao) FROM CarteiraDigitalSituacao"),
                      "9|Inclusão automática Korvane PDV");
        }

        // A refund credit on a person of the same wallet state.
        ReiniciarTabelas();
        if (c.temCarteira) Carteira(82101, 82001, c.situacoes);
        const std::string estados = ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalSituacao");
        EXPECT_EQ(Mensagem([&] {
                      vendas.GravarCreditoCarteiraDigital(82001, 9, 82001, 82700, "Devolução", rtl::Currency(12.34L),
                                                          rtl::EncodeDate(2031, 5, 6));
                  }),
                  "(sem erro)");
        if (c.creditado) {
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalSituacao"), std::to_string(std::stoi(estados) + 1));
            EXPECT_EQ(ColumnRaw("SELECT CONCAT(Usuario_Id, '|', Seccionamento_Id, '|', Referencia_Id, '|', Tipo, '|', Valor,"
                                " '|', Utilizado, '|', DataValidade, '|', DataHoraRegistro IS NOT NULL) FROM CarteiraDigitalItem"),
                      V{"9|82001|82700|Devolução|12.3400|NÃO|2031-05-06|1"});
        } else {
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalSituacao"), estados);
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "0");
        }
    }
}

TEST_F(Cadastro, PlainRegistrationKeepsOneWalletPerPerson)
{
    rpc::Out<std::int32_t> a, b;
    EXPECT_TRUE(carteira.CadastrarClienteCarteiraDigital(82002, a));
    EXPECT_TRUE(carteira.CadastrarClienteCarteiraDigital(82002, b));
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(Carteiras(82002), V{std::to_string(*a) + ":"});
    // A wallet without a state takes no refund credit.
    vendas.GravarCreditoCarteiraDigital(82002, 9, 82001, 82700, "Devolução", rtl::Currency(5), rtl::EncodeDate(2031, 1, 1));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "0");
    // The database holds one wallet per person.
    EXPECT_NE(Mensagem([] { ExecRaw("INSERT INTO CarteiraDigital (Pessoa_Id) VALUES (82002)"); }), "(sem erro)");
}

TEST_F(Cadastro, RefundCreditsGrowTheStateHistoryAndRollBackWithTheCaller)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    // Two credits for a customer without a wallet: one wallet, two "Normal" rows, two credits.
    conexao->StartTransaction();
    vendas.GravarCreditoCarteiraDigital(82003, 9, 82001, 82701, "Devolução", rtl::Currency(10), rtl::EncodeDate(2031, 1, 1));
    vendas.GravarCreditoCarteiraDigital(82003, 9, 82001, 82702, "Devolução", rtl::Currency(2.5L), rtl::EncodeDate(2031, 1, 2));
    // Nothing is committed by the method: another connection does not see it yet.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigital WHERE Pessoa_Id = 82003"), "0");
    conexao->Commit();
    const V carteiras = Carteiras(82003);
    ASSERT_EQ(carteiras.size(), 1u);
    EXPECT_EQ(carteiras[0].substr(carteiras[0].find(':')), ":Normal,Normal");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Referencia_Id, '=', Valor) FROM CarteiraDigitalItem ORDER BY Id"),
              (V{"82701=10.0000", "82702=2.5000"}));

    // The caller rolls back: its credit goes with it.
    conexao->StartTransaction();
    vendas.GravarCreditoCarteiraDigital(82003, 9, 82001, 82703, "Devolução", rtl::Currency(1), rtl::EncodeDate(2031, 1, 3));
    conexao->Rollback();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "2");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalSituacao"), "2");

    // A failure reaches the caller with the database's own text, nothing prefixed.
    const std::string m = Mensagem([&] {
        vendas.GravarCreditoCarteiraDigital(82003, 9, 82001, 82704, std::string(40, 'X'), rtl::Currency(1),
                                            rtl::EncodeDate(2031, 1, 3));
    });
    EXPECT_NE(m, "(sem erro)");
    EXPECT_EQ(m.find("Erro ao gravar"), std::string::npos) << m;
}

namespace {

// A packet of sold tickets as the substitution confirmation sends it.
struct Bilhete {
    int cashback;
    const char* cpf;
    const char* numero;
    long double valor = 3.5L;
};
rtl::Variant PacoteCashback(const std::vector<Bilhete>& bilhetes)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Cashback_Id", data::ftInteger);
    cds.FieldDefs().Add("Cashback_Valor", data::ftCurrency);
    cds.FieldDefs().Add("Cashback_Percentagem", data::ftCurrency);
    cds.FieldDefs().Add("Passageiro_CPF", data::ftString, 14);
    cds.FieldDefs().Add("Empresa_Codigo", data::ftString, 5);
    cds.FieldDefs().Add("Bilhete_Modelo", data::ftString, 10);
    cds.FieldDefs().Add("Bilhete_Serie", data::ftString, 5);
    cds.FieldDefs().Add("Bilhete_Numero", data::ftString, 10);
    cds.CreateDataSet();
    for (const Bilhete& b : bilhetes) {
        cds.Append();
        cds.FieldByName("Cashback_Id").SetAsInteger(b.cashback);
        cds.FieldByName("Cashback_Valor").SetAsCurrency(rtl::Currency(b.valor));
        cds.FieldByName("Cashback_Percentagem").SetAsCurrency(rtl::Currency(5));
        cds.FieldByName("Passageiro_CPF").SetAsString(b.cpf);
        cds.FieldByName("Empresa_Codigo").SetAsString("001");
        cds.FieldByName("Bilhete_Modelo").SetAsString("BPe");
        cds.FieldByName("Bilhete_Serie").SetAsString("1");
        cds.FieldByName("Bilhete_Numero").SetAsString(b.numero);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Ticket 82000 + n of company 001, model "BPe", series "1", number n, stored padded.
void Passagem(int n)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete) VALUES (" + std::to_string(82000 + n) +
                ", '001', LPAD('BPe', 10, ' '), LPAD('1', 5, ' '), LPAD('" + std::to_string(n) + "', 10, '0'))",
            "MyOrb");
}

TSessao SessaoPdv()
{
    TSessao s;
    s.Usuario_Id = 9;
    s.Seccionamento_Id = 82001;
    return s;
}

// Credits as "wallet|ticket|value|used|validity|detail active|rule".
V CreditosCashback()
{
    return ColumnRaw("SELECT CONCAT(I.CarteiraDigital_Id, '|', I.Referencia_Id, '|', I.Valor, '|', I.Utilizado, '|',"
                     " I.DataValidade, '|', L.Ativo, '|', L.Cashback_Id) FROM CarteiraDigitalItem I"
                     " JOIN CarteiraDigitalItemCashback L ON L.CarteiraDigitalItem_Id = I.Id ORDER BY I.Id");
}

// The database clock of the session's write connection set to a moment (empty: back to the real one).
void Relogio(const std::string& momento)
{
    auto q = KorvaneServidor->CriarADQueryGravacao();
    if (momento.empty())
        q->ExecSQL("SET @@timestamp = DEFAULT");
    else
        q->ExecSQL("SET @@timestamp = UNIX_TIMESTAMP('" + momento + "')");
}

} // namespace

TEST_F(Cadastro, CashbackOfSoldTicketsReachesTheCustomersThatMayHaveIt)
{
    for (int n = 1; n <= 7; ++n) Passagem(n);
    // Ticket 1: the complement names passenger 82002 (and buyer 82003); ticket 2: only the buyer 82003;
    // ticket 3: nothing but the CPF of 82001; ticket 4: the sale's customer 82004 (blocked wallet);
    // ticket 6: no person at all.
    ExecRaw("INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Passageiro_Id, Pessoa_Id) VALUES (82001, 82002, 82003),"
            " (82002, NULL, 82003)", "MyOrb");
    ExecRaw("INSERT INTO Venda (Id, Seccionamento_Id, Pessoa_Id_Cliente) VALUES (82004, 82001, 82004);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (82004, 82004)");
    Carteira(82104, 82004, {"Normal", "Bloqueado"});
    Carteira(82103, 82003, {"Suspenso"}); // not blocked: it takes cash-back
    const std::vector<Bilhete> bilhetes = {
        {5, "821.002.002-02", "1"},
        {5, "821.002.002-02", "2", 1.005L},
        {5, "821.001.001-01", "3"},
        {5, "821.009.009-09", "4"},
        {0, "821.001.001-01", "5"}, // no cash-back
        {5, "", "7"},               // no CPF
        {5, "821.009.009-09", "6"}, // no person
        {5, "821.001.001-01", "99"}, // no such ticket
    };
    EXPECT_TRUE(vendas.VerificarEIncluirCashbackVenda(0, PacoteCashback(bilhetes), SessaoPdv()));

    const std::string carteira82002 = ScalarRaw("SELECT Id FROM CarteiraDigital WHERE Pessoa_Id = 82002");
    const std::string carteira82001 = ScalarRaw("SELECT Id FROM CarteiraDigital WHERE Pessoa_Id = 82001");
    const std::string validade = ScalarRaw("SELECT DATE(Func_HoraLocalSecc(82001, NOW())) + INTERVAL 12 MONTH");
    EXPECT_EQ(CreditosCashback(), (V{carteira82002 + "|82001|3.5000|NÃO|" + validade + "|0|5",
                                     "82103|82002|1.0000|NÃO|" + validade + "|0|5", // rounded to the even cent
                                     carteira82001 + "|82003|3.5000|NÃO|" + validade + "|0|5"}));
    // New wallets are "Normal"; the existing ones keep their history.
    EXPECT_EQ(Carteiras(82002), V{carteira82002 + ":Normal"});
    EXPECT_EQ(Carteiras(82003), V{"82103:Suspenso"});
    EXPECT_EQ(Carteiras(82004), V{"82104:Normal,Bloqueado"});
}

TEST_F(Cadastro, CashbackValidityAddsTwelveCalendarMonths)
{
    struct Caso {
        const char* agora;
        const char* validade;
    };
    const Caso casos[] = {
        {"2027-01-31 12:00:00", "2028-01-31"},
        {"2028-02-29 12:00:00", "2029-02-28"}, // no 29 February next year: the month's last day
        {"2027-02-28 12:00:00", "2028-02-28"},
        {"2027-12-31 12:00:00", "2028-12-31"},
    };
    Passagem(1);
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.agora);
        ExecRaw("DELETE FROM CarteiraDigitalItem; DELETE FROM CarteiraDigitalItemCashback");
        Relogio(c.agora);
        // A value of its own each time, so that the cash-back module writes a new credit.
        vendas.VerificarEIncluirCashbackVenda(0, PacoteCashback({{5, "821.001.001-01", "1", static_cast<long double>(++n)}}),
                                              SessaoPdv());
        Relogio("");
        EXPECT_EQ(ScalarRaw("SELECT DataValidade FROM CarteiraDigitalItem"), c.validade);
    }
}

TEST_F(Cadastro, CashbackRefusedByTheCashbackModuleStopsTheWalk)
{
    Passagem(3);
    // The cash-back module's failure reaches the caller with its own message.
    Carteira(82101, 82001);
    ExecRaw("CREATE TRIGGER CarteiraTesteRecusa BEFORE INSERT ON CarteiraDigitalItem FOR EACH ROW"
            " SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado'");
    const std::string m = Mensagem([&] {
        vendas.VerificarEIncluirCashbackVenda(0, PacoteCashback({{5, "821.001.001-01", "3"}}), SessaoPdv());
    });
    ExecRaw("DROP TRIGGER CarteiraTesteRecusa");
    EXPECT_EQ(m.rfind("Erro ao gerar crédito digital no cash back: ", 0), 0u) << m;
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), "0");

    // A null packet is a plain error.
    EXPECT_NE(Mensagem([&] { vendas.VerificarEIncluirCashbackVenda(0, rtl::Null, SessaoPdv()); }),
              "(sem erro)");
}

TEST_F(Cadastro, FirstCashbacksOfOnePersonAtOnceShareOneWallet)
{
    // Person 82001 has no wallet; eight sessions at once: four credit the cash-back of a ticket of
    // hers, four register her wallet.
    const int n = 8;
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE(rodada);
        ReiniciarTabelas();
        for (int b = 1; b <= n / 2; ++b) Passagem(b);
        V respostas(n);
        std::vector<std::int32_t> cadastradas(n);
        std::latch largada(n);
        std::vector<std::thread> sessoes;
        for (int i = 0; i < n; ++i)
            sessoes.emplace_back([&, i] {
                korvane::test::SessaoDeTeste propria("cadastro" + std::to_string(i));
                TSMVendas vendasDaSessao;
                TSMCarteiraDigital carteiraDaSessao;
                const rtl::Variant pacote = PacoteCashback({{5, "821.001.001-01", std::to_string(i / 2 + 1).c_str()}});
                largada.arrive_and_wait();
                respostas[i] = Mensagem([&] {
                    if (i % 2 == 0) {
                        vendasDaSessao.VerificarEIncluirCashbackVenda(0, pacote, SessaoPdv());
                    } else {
                        rpc::Out<std::int32_t> id;
                        carteiraDaSessao.CadastrarClienteCarteiraDigitalUsuario(82001, 9, id);
                        cadastradas[i] = *id;
                    }
                });
            });
        for (auto& t : sessoes) t.join();
        EXPECT_EQ(respostas, V(n, "(sem erro)"));
        const V carteiras = Carteiras(82001);
        ASSERT_EQ(carteiras.size(), 1u);
        const std::string id = carteiras[0].substr(0, carteiras[0].find(':'));
        EXPECT_EQ(carteiras[0], id + ":Normal");
        for (int i = 1; i < n; i += 2) EXPECT_EQ(std::to_string(cadastradas[i]), id);
        EXPECT_EQ(ColumnRaw("SELECT DISTINCT CarteiraDigital_Id FROM CarteiraDigitalItem"), V{id});
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CarteiraDigitalItem"), std::to_string(n / 2));
    }
}
