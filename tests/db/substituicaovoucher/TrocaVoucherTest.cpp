// The voucher exchange of both generations against the test database: the new row and what is
// copied to it, each kind of document, the integrated toll, the printer's counters, the links that
// block or are cleaned up, the refusals, and many sessions exchanging one voucher at once.
#include "tests/db/substituicaovoucher/VoucherMundo.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace voucher;

namespace {

std::string Linha(int nova, const std::string& colunas)
{
    return ScalarRaw("SELECT CONCAT_WS('|', " + colunas + ") FROM MyOrb.MSGPA50 WHERE Id = " + N(nova));
}

// The local date and time of agency 9851 at the test clock.
std::string Local(const char* parte)
{
    return ScalarRaw(std::string("SELECT ") + parte + "(Func_HoraLocalSecc(9850001, '" + kRelogio + "'))");
}

// The sale items of the new ticket, as text: "BPe", "ECF <printer and counters>", "ECF" (network mode),
// "Form <form found> <form used>".
std::string Item(int nova)
{
    const std::string n = N(nova);
    return ScalarRaw(
        "SELECT CONCAT_WS(',',"
        " (SELECT GROUP_CONCAT('BPe') FROM VendaItemBPe WHERE Venda_Id = 9850001 AND MSGPA50_Id = " + n + "),"
        " (SELECT GROUP_CONCAT(CONCAT_WS(' ', 'ECF', NumeroECF, CRZ, COO, CCF, MFAdicional, GRG, GNF, CBP, CRO, ECFItem_Id,"
        "   Totalizador)) FROM VendaItemECF WHERE Venda_Id = 9850001 AND MSGPA50_Id = " + n + "),"
        " (SELECT GROUP_CONCAT(CONCAT('Form ', IFNULL(I.ProdutoIndividual_Id = F.Id, 'NULL'), ' ', F.Utilizado))"
        "   FROM VendaItem I JOIN ProdutoIndividual F ON F.Produto_Id = 9850001 AND F.Numero = 9850505"
        "  WHERE I.Venda_Id = 9850001 AND I.MSGPA50_Id = " + n + "))");
}

// The new function body of the fares' toll look-up, until the file's version is loaded again.
class PedagioFixo {
public:
    explicit PedagioFixo(const std::string& valor)
    {
        ExecRaw("DROP FUNCTION IF EXISTS Func_ConsPedagio;"
                " CREATE FUNCTION Func_ConsPedagio(pLinha_Id INT, pTipoVeiculo_Id INT, pEmbarque_Codigo VARCHAR(10),"
                " pDesembarque_Codigo VARCHAR(10), pSentido VARCHAR(5), pDataOperacao DATE) RETURNS DECIMAL(18,4)"
                " DETERMINISTIC RETURN " + valor);
    }
    ~PedagioFixo() { korvane::test::RecarregarRotina("Func_ConsPedagio"); }
};

// A trigger that refuses every delete of the voucher's links with the error number given.
class ExclusaoRecusada {
public:
    explicit ExclusaoRecusada(int numero)
    {
        ExecRaw("CREATE TRIGGER TR_TrocaVoucherTeste BEFORE DELETE ON PassagemVinculo FOR EACH ROW"
                " BEGIN IF OLD.Passagem_Id_Principal = 9850101 THEN SIGNAL SQLSTATE '" +
                    std::string(numero == 1213 ? "40001" : "45000") + "' SET MESSAGE_TEXT = 'exclusão recusada',"
                    " MYSQL_ERRNO = " + N(numero) + "; END IF; END",
                "MyOrb");
    }
    ~ExclusaoRecusada() { ExecRaw("DROP TRIGGER IF EXISTS TR_TrocaVoucherTeste", "MyOrb"); }
};

std::string LerLog(const std::string& nome)
{
    std::ifstream f(korvane::test::HomeDeTeste() + nome);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

} // namespace

// The new row takes the document's identity, the agency's local date and time, the calling agency
// and agent and the type "01" for an ALP ticket ("03"); everything else, the situation too, comes
// from the voucher. Its complement and both discount items are copied (each under a receipt of its
// own, not yet in a cash closing); the voucher is "E", linked by type 10; the BPe is an item of the
// sale, which is confirmed.
TEST_F(VoucherDb, TheNewTicketIsACopyOfTheVoucherUnderTheDocumentsIdentity)
{
    const Troca t = Trocar(1, Impresso("BPE", 9850201));
    ASSERT_EQ(t.Erro, "(sem erro)");
    EXPECT_EQ(t.Nova, std::stoi(ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE Bilhete = '0009850201'")));
    EXPECT_EQ(Linha(t.Nova, "Codigo, Empresa, CONCAT('[', Modelo, ']'), CONCAT('[', Serie, ']'), Bilhete, Venda, Hora,"
                            " CodAgExt, Operador, TipoBilh, Tarifa, Pedagio, SitBilh"),
              "98501|98501|[       BPE]|[    1]|0009850201|" + Local("DATE") + " 00:00:00|" + Local("TIME") +
                  "|9851|S985|01|100.0000|12.5000|N");
    EXPECT_EQ(Linha(t.Nova, "Saida, Viagem, HorPart, CodLin, Sentido, Categ, Poltrona, CodOrig, CodDes, Seguro, TaxaEmb,"
                            " Agencia, NomePass, NumDoc"),
              "2027-03-20|2027-03-20|15:00:00|9851|1|01|12|9851|9852|1.2500|5.0000|9851|ANA|123");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TarifaReal, DescontoValor, ValorTotalPago, Pessoa_Id, IDAmigo,"
                        " TaxaServicoValor) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + N(t.Nova)),
              "100.0000|4.0000|108.5000|9850009|AMIGO1|0.7500");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', I.Empresa, I.Modelo, I.Serie, I.Bilhete, I.Tipo, I.ValorDesconto,"
                        " IFNULL(I.DataCaixa, 'NULL'), D.UsuarioSAT, D.Agencia, D.Nome, D.CPF, D.Telefone, D.ReciboManual,"
                        " D.DataImpressao, D.DataGravacao, D.Id <> 9850001)"
                        " FROM MyOrb.DescontoItem I JOIN MyOrb.Desconto D ON D.Id = I.Desconto_Id"
                        " WHERE I.Bilhete = '0009850201' ORDER BY I.Id"),
              (V{"98501|BPE|1|0009850201|Recurso|3.0000|NULL|S985|9851|Ana|985.000.000-01|11 5555-0000|1|2027-03-01|2027-03-10|1",
                 "98501|BPE|1|0009850201|Efetivo|1.0000|NULL|S985|9851|Ana|985.000.000-01|11 5555-0000|1|2027-03-01|2027-03-10|1"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(DISTINCT Desconto_Id) FROM MyOrb.DescontoItem WHERE Bilhete = '0009850201'"), "2");
    EXPECT_EQ(Estado(), (V{"antiga E", "passagens 2", "vinculos " + N(t.Nova) + ":10", "complementos 2", "descontos 4",
                           "itens 1", "confirmada 1", "substituicoes 0", "pedagios 0"}));
    EXPECT_EQ(Item(t.Nova), "BPe");
}

// Each kind of document in each generation: the new ticket's company code, the link, the voucher's
// situation, the sale item and whether the sale is confirmed. A voucher is numbered under the agency's
// voucher company; a fiscal-printer ticket carries the printer's counters one on, written without
// leading zeros (none in network mode); a printed form is marked used and found for the item (the
// voucher given up is the form's voucher: no second one is written). The second generation writes its
// VendaSubstituicao row, and with eBPe (or no model) no item and no confirmation.
TEST_F(VoucherDb, EachDocumentInEachGeneration)
{
    enum Ecf { Nenhum, Proprio, EmRede };
    struct Caso {
        int geracao;
        const char* modelo;
        Ecf ecf;
        bool eBPe;
        const char* serie;
        const char* codigo;
        const char* vinculo; // link type : voucher situation
        const char* item;
        const char* confirmada;
        const char* substituicoes;
    } casos[] = {
        {1, "BPE", Nenhum, false, "1", "98501", "10:E", "BPe", "1", "0"},
        {1, "BPE", Nenhum, true, "1", "98501", "10:E", "BPe", "1", "0"}, // the first generation ignores eBPe
        {1, "VOUCHER", Nenhum, false, "1", "98502", "10:E", "BPe", "1", "0"},
        {1, "ECF", Proprio, false, "1", "98501", "10:E", "ECF ECF985 42 124 100 A 8 1 3 2 9850001 12.3457", "1", "0"},
        {1, "ECF", EmRede, false, "1", "98501", "10:E", "ECF", "1", "0"},
        {1, "PF", Nenhum, false, "A", "98501", "10:E", "Form 1 1", "1", "0"},
        {2, "BPE", Nenhum, false, "1", "98501", "3:S", "BPe", "1", "1"},
        {2, "BPE", Nenhum, true, "1", "98501", "3:S", "", "0", "1"},
        {2, "ECF", Proprio, false, "1", "98501", "3:S", "ECF ECF985 42 124 100 A 8 1 3 2 9850001 12.3457", "1", "1"},
        {2, "PF", Nenhum, false, "A", "98501", "3:S", "Form 1 1", "1", "1"},
        {2, "", Nenhum, false, "1", "98501", "3:S", "", "0", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.geracao) + " " + c.modelo + (c.eBPe ? " eBPe" : ""));
        ExecRaw(Mundo());
        const Troca t = Trocar(c.geracao, Impresso(c.modelo, 9850505, "98501", c.serie),
                               c.ecf == Nenhum ? nullptr : DadosECF(c.ecf == EmRede), c.eBPe);
        ASSERT_EQ(t.Erro, "(sem erro)");
        EXPECT_EQ(Linha(t.Nova, "Codigo, Empresa, TRIM(Modelo), TRIM(Serie), Bilhete"),
                  std::string(c.codigo) + "|98501|" + c.modelo + "|" + c.serie + "|0009850505");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(V.Tipo, ':', P.SitBilh) FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P"
                            " ON P.Id = V.Passagem_Id_Principal WHERE V.Passagem_Id_Vinculada = " + N(t.Nova)),
                  c.vinculo);
        EXPECT_EQ(Item(t.Nova), c.item);
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9850001"), c.confirmada);
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', V.Id = S.PassagemVinculo_Id,"
                            " IFNULL(S.SubstituicaoIsencao_Id, 'NULL'), S.ValorDiferenca, S.ValorRestituirViaFatura,"
                            " S.ValorRestituirViaAgencia, S.ValorRecebido)), '0')"
                            " FROM VendaSubstituicao S JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Vinculada = " +
                            N(t.Nova) + " WHERE S.Venda_Id = 9850001"),
                  std::string(c.substituicoes) == "1" ? "1|NULL|0.0000|0.0000|0.0000|0.0000" : "0");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id IN " + kPassagens), "2")
            << "no computerised voucher beside the new ticket";
    }
}

// "03" and "12" become "01"; any other type stays.
TEST_F(VoucherDb, AnAlpOrTelesaleTicketBecomesANormalOne)
{
    for (const auto& [antigo, novo] : std::vector<std::pair<std::string, std::string>>{
             {"03", "01"}, {"12", "01"}, {"02", "02"}, {"01", "01"}}) {
        ExecRaw(Mundo() + "; UPDATE MyOrb.MSGPA50 SET TipoBilh = '" + antigo + "' WHERE Id = 9850101");
        for (int geracao : {1, 2}) {
            ExecRaw("DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9850101");
            const Troca t = Trocar(geracao, Impresso("BPE", 9850201 + geracao));
            ASSERT_EQ(t.Erro, "(sem erro)") << antigo;
            EXPECT_EQ(Linha(t.Nova, "TipoBilh"), novo) << antigo << " generation " << geracao;
        }
    }
}

// The integrated toll of the first generation, to the cent: only with the setting on and the states of
// origin and destination different. The voucher's own toll moves into the fare; without one the fares
// module's toll of the leg does, recorded beside the ticket only when it is not 0. The second
// generation copies fare and toll whatever the setting.
TEST_F(VoucherDb, TheIntegratedTollMovesIntoTheFareOnAnInterstateLeg)
{
    struct Caso {
        int geracao;
        const char* ligado;
        const char* destino;
        const char* pedagio;
        const char* consulta;
        const char* esperado; // Tarifa|Pedagio|integrated toll
    } casos[] = {
        {1, "S", "9852", "12.50", "0", "112.5000|0.0000|12.5000"},
        {1, "S", "9853", "12.50", "0", "100.0000|12.5000|-"},
        {1, "S", "9852", "0", "0", "100.0000|0.0000|-"},
        {1, "S", "9852", "0", "7.25", "107.2500|0.0000|7.2500"},
        {1, "N", "9852", "12.50", "7.25", "100.0000|12.5000|-"},
        {2, "S", "9852", "12.50", "7.25", "100.0000|12.5000|-"},
        {2, "S", "9852", "0", "7.25", "100.0000|0.0000|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.geracao) + " " + c.ligado + " " + c.destino + " " + c.pedagio + " " + c.consulta);
        ExecRaw(Mundo() + "; UPDATE Parametro SET Valor = '" + c.ligado + "' WHERE Nome = 'PedagioAdicionalIntegrado';"
                " UPDATE MyOrb.MSGPA50 SET CodDes = '" + c.destino + "', Pedagio = " + c.pedagio + " WHERE Id = 9850101");
        PedagioFixo consulta(c.consulta);
        const Troca t = Trocar(c.geracao, Impresso("BPE", 9850201));
        ASSERT_EQ(t.Erro, "(sem erro)");
        EXPECT_EQ(Linha(t.Nova, "Tarifa, Pedagio, IFNULL((SELECT Valor FROM MyOrb.MSGPA50PedagioIntegrado"
                                " WHERE MSGPA50_Id = " + N(t.Nova) + "), '-')"),
                  c.esperado);
        EXPECT_EQ(Linha(kVoucher, "Tarifa, Pedagio"), std::string("100.0000|") + (std::string(c.pedagio) == "0" ? "0.0000" : "12.5000"))
            << "the voucher keeps its own amounts";
    }
}

// A counter the printer sent that is not a number is refused before anything is stored.
TEST_F(VoucherDb, ABadPrinterCounterWritesNothing)
{
    const V antes = Estado();
    auto ecf = DadosECF();
    ecf->SetGNF("12a");
    const Troca t = Trocar(1, Impresso("ECF", 9850201), ecf);
    EXPECT_EQ(t.Erro, kPrefixo + "Contador GNF da impressora fiscal inválido: \"12a\"");
    EXPECT_EQ(t.Nova, -1);
    EXPECT_EQ(Estado(), antes);
}

// First generation: a type-10 link whose new ticket was deleted is removed and the exchange goes on;
// a link to a ticket that exists refuses, and the removal done before the refusal is undone with
// the rest. The second generation cleans nothing: any type-3 link refuses, a type-10 link does not.
TEST_F(VoucherDb, LinksThatBlockAndLinksThatAreCleanedUp)
{
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9850101, 9859999, 10), (9850101, 9859998, 3)");
    Troca t = Trocar(1, Impresso("BPE", 9850201));
    ASSERT_EQ(t.Erro, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Passagem_Id_Vinculada, ':', Tipo) ORDER BY Id)"
                        " FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9850101"),
              "9859998:3," + N(t.Nova) + ":10");

    ExecRaw(Mundo() + ";" + Bilhete(9850102, "BPE", "01") +
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9850101, 9859999, 10), (9850101, 9850102, 10)");
    const V antes = Estado();
    EXPECT_EQ(Trocar(1, Impresso("BPE", 9850201)).Erro, kJaVinculada);
    EXPECT_EQ(Estado(), antes) << "the orphan link is back";

    // A type-10 link does not stop the second generation; a type-3 link does, its ticket gone or not.
    t = Trocar(2, Impresso("BPE", 9850202));
    ASSERT_EQ(t.Erro, "(sem erro)");
    ExecRaw(Mundo() + "; INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
            " VALUES (9850101, 9859999, 3)");
    const V antes2 = Estado();
    EXPECT_EQ(Trocar(2, Impresso("BPE", 9850202)).Erro, kJaVinculada);
    EXPECT_EQ(Estado(), antes2);
}

// A failing removal of an orphan link is logged and the exchange goes on; a deadlock is not swallowed:
// the exchange fails with it and writes nothing.
TEST_F(VoucherDb, AFailedCleanUpIsLoggedUnlessItEndedTheTransaction)
{
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9850101, 9859999, 10)");
    const std::string antes = LerLog("ExcluirVinculo.log");
    {
        ExclusaoRecusada recusa(1644);
        const Troca t = Trocar(1, Impresso("BPE", 9850201));
        ASSERT_EQ(t.Erro, "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = 9859999"), "1");
    }
    const std::string log = LerLog("ExcluirVinculo.log");
    ASSERT_GT(log.size(), antes.size());
    EXPECT_NE(log.substr(antes.size()).find("Erro ao excluir vinculo de passagem: exclusão recusada"), std::string::npos)
        << log;

    ExecRaw(Mundo() + "; INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
            " VALUES (9850101, 9859999, 10)");
    const V estado = Estado();
    {
        ExclusaoRecusada recusa(1213);
        const Troca t = Trocar(1, Impresso("BPE", 9850201));
        EXPECT_EQ(t.Erro, kPrefixo + "exclusão recusada");
    }
    EXPECT_EQ(Estado(), estado);
    EXPECT_EQ(LerLog("ExcluirVinculo.log"), log) << "nothing logged for the deadlock";
}

// Refusals: an empty identity part, agency or agent, or no document, before anything is opened; a
// fiscal-printer document without the printer's data; a voucher that is not there, inside the
// transaction. None writes anything.
TEST_F(VoucherDb, RefusalsWriteNothing)
{
    const V antes = Estado();
    const std::string invalido = "Parâmetros inválido! tente novamente!";
    const std::string e = "98501", s = "1", m = "VOUCHER", b = "0009850101", a = "9851", sat = "S985";
    struct Caso {
        std::string empresa, serie, modelo, bilhete, agencia, agente;
    } vazios[] = {{"", s, m, b, a, sat}, {e, "", m, b, a, sat}, {e, s, "", b, a, sat},
                  {e, s, m, "", a, sat}, {e, s, m, b, "", sat}, {e, s, m, b, a, ""}};
    for (const Caso& c : vazios)
        for (int geracao : {1, 2}) {
            rpc::Out<std::int32_t> nova;
            EXPECT_EQ(Mensagem([&] {
                          if (geracao == 1)
                              vendas.ConfirmarSubstituicaoDePassagemVoucher(c.empresa, c.serie, c.modelo, c.bilhete,
                                                                            c.agencia, c.agente, Impresso("BPE", 9850201),
                                                                            kVenda, false, nullptr, nova);
                          else
                              vendas.ConfirmarSubstituicaoDePassagemVoucher_V2(c.empresa, c.serie, c.modelo, c.bilhete,
                                                                               c.agencia, c.agente, Impresso("BPE", 9850201),
                                                                               kVenda, false, nullptr, nova, nullptr);
                      }),
                      invalido);
        }
    EXPECT_EQ(Trocar(1, nullptr).Erro, invalido);
    EXPECT_EQ(Trocar(2, Impresso("ECF", 9850201)).Erro, "Dados do ECF não informados!");
    EXPECT_EQ(Trocar(vendas, 1, Impresso("BPE", 9850201), nullptr, false, "0009850999").Erro,
              kPrefixo + "Passagem a ser substituída não encontrada no sistema!");
    EXPECT_EQ(Trocar(vendas, 2, Impresso("BPE", 9850201), nullptr, false, "0009850999").Erro,
              kPrefixo + "Passagem a ser substituída não encontrada no sistema!");
    EXPECT_EQ(Estado(), antes);
}

// A sale paid by payment link: the first generation writes and commits everything but leaves the
// sale unconfirmed; the second confirms it anyway once the item is written.
TEST_F(VoucherDb, ASalePaidByLinkIsNotConfirmedByTheFirstGeneration)
{
    ExecRaw("INSERT INTO VendaPagamentoLink (Venda_Id) VALUES (9850001)");
    const Troca t = Trocar(1, Impresso("BPE", 9850201));
    ASSERT_EQ(t.Erro, "(sem erro)");
    EXPECT_EQ(Estado(), (V{"antiga E", "passagens 2", "vinculos " + N(t.Nova) + ":10", "complementos 2", "descontos 4",
                           "itens 1", "confirmada 0", "substituicoes 0", "pedagios 0"}));

    ExecRaw(Mundo() + "; INSERT INTO VendaPagamentoLink (Venda_Id) VALUES (9850001)");
    ASSERT_EQ(Trocar(2, Impresso("BPE", 9850201)).Erro, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = 9850001"), "1");
}

// Sixteen sessions exchange the one voucher for sixteen documents at once: the voucher's row is locked
// when found, so one exchange wins and every other is refused as already linked; one new ticket and
// one link are left.
TEST_F(VoucherDb, SixteenSessionsExchangingOneVoucher)
{
    for (int geracao : {1, 2}) {
        SCOPED_TRACE(geracao);
        ExecRaw(Mundo());
        const std::vector<std::string> respostas = korvane::test::AoMesmoTempo<TSMVendas>(
            16, "troca" + N(geracao) + "_", [geracao](TSMVendas& v, int i) {
                const Troca t = Trocar(v, geracao, Impresso("BPE", 9850300 + i));
                if (t.Erro != "(sem erro)") throw rtl::Exception(t.Erro);
            });
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
        EXPECT_EQ(std::count(respostas.begin(), respostas.end(), kJaVinculada), 15);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id IN " + kPassagens), "2");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9850101"), "1");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9850001"), "1");
    }
}
