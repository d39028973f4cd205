// TSMAlp::AlpVendaItemReserva_V2 against the database: the open reservations of an ALP issued onto a
// form as tickets of a sale. On the seat world (AlpReservaFixture.h): sale 9620501 at 9622 by seller
// "S962"; each test's ALP gets itinerary <id> (one seat, 9621 to the ticket's destination, trip 9620001)
// holding reserved ticket <ticket> through reservation link <id>. Forms are BPe "BPE"/"1" numbers
// 62000n unless a test says otherwise.
#include "common/uTipo/Impresso.h"
#include "modules/vendas/VendasParaAlp.h"
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace alpreserva;

// An itinerary of the ALP with its stops, holding the reserved ticket through link `id`.
std::string Itinerario(int id, int alp, int ticket, int destino = 9620002, int quantidade = 1)
{
    const std::string i = std::to_string(id);
    return " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id)"
           " VALUES (" + i + ", " + std::to_string(alp) + ", " + std::to_string(quantidade) + ", 9620001, " +
           std::to_string(destino) + ", 9620001);"
           " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES (" +
           i + ", 9620001, " + std::to_string(destino) + ");"
           " INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (" + i + ", " + i + ", " +
           std::to_string(ticket) + ");";
}

std::shared_ptr<TImpressoPersistent> Forma(int numero, const std::string& modelo = "BPE", const std::string& serie = "1")
{
    auto f = std::make_shared<TImpressoPersistent>();
    f->Empresa_Codigo = "96209";
    f->Modelo_Codigo = modelo;
    f->Serie_Codigo = serie;
    f->Bilhete_Numero = numero;
    return f;
}

class AlpVendaReserva : public AlpDbTeste {
protected:
    AlpVendaReserva() : AlpDbTeste(kLimparVenda + Limpar(), kRede + kVenda) { InstalarVendasParaAlp(); }

    static std::string Converter(TSMAlp& m, int alp_Id, int reserva, std::shared_ptr<TImpressoPersistent> forma,
                                 const std::string& agencia = "9622")
    {
        return Mensagem([&] { m.AlpVendaItemReserva_V2(alp_Id, reserva, 9620501, agencia, "S962", "Caixa 9", forma, false); });
    }
    std::string Converter(int alp_Id, int reserva, int numero = 620001) { return Converter(alp, alp_Id, reserva, Forma(numero)); }
    // Columns of the ticket of form number `numero` joined by "|" (NULL as "-").
    static std::string Nova(const std::string& colunas, int numero = 620001)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', " + colunas + ") FROM MyOrb.MSGPA50 WHERE Empresa = '96209'"
                         " AND Bilhete = LPAD(" + std::to_string(numero) + ", 10, '0')");
    }
    static std::string Novas()
    {
        return ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '96209' AND Modelo <> '   RESERVA'");
    }
    static void Integrado(bool ligado)
    {
        ExecRaw(std::string("UPDATE Parametro SET Valor = '") + (ligado ? "1" : "0") + "' WHERE Nome = 'PedagioAdicionalIntegrado'");
    }
};

// The fare of the new ticket, money exact to the cent: a reserved fare is kept (its toll folded into
// the fare and recorded as integrated toll when the parameter is on and the states differ); a fare-less
// one takes the priced fare (all fees 0 for an elderly ALP, the priced parts for an agency ALP) or,
// for a requisition ALP, keeps its zeros.
TEST_F(AlpVendaReserva, TheFareOfTheNewTicket)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        bool idoso;
        double tarifa, pedagio;
        int destino;
        bool integrado;
        std::string esperado; // Tarifa|Pedagio|Seguro|TaxaEmb|Balsa|integrated toll
    };
    const std::vector<Caso> casos = {
        {"elderly, states differ, integrated toll on", "Agência", true, 80, 5, 9620002, true,
         "85.0000|0.0000|1.0000|2.0000|0.5000|5.0000"},
        {"elderly, integrated toll off", "Agência", true, 80, 5, 9620002, false, "80.0000|5.0000|1.0000|2.0000|0.5000|-"},
        {"agency, one state: no integrated toll", "Agência", false, 80, 5, 9620004, true, "80.0000|5.0000|1.0000|2.0000|0.5000|-"},
        {"elderly, fare-less: the priced real fare, no fees", "Agência", true, 0, 0, 9620002, false,
         "33.3300|0.0000|0.0000|0.0000|0.0000|-"},
        // The engine folds the integrated toll into the real fare itself, and the copy records it.
        {"elderly, fare-less, integrated toll on", "Agência", true, 0, 0, 9620002, true,
         "39.7300|0.0000|0.0000|0.0000|0.0000|6.4000"},
        {"agency, fare-less: the priced parts", "Agência", false, 0, 0, 9620004, false, "100.0000|6.4000|2.5000|4.0000|3.0000|-"},
        {"requisition, fare-less: keeps its zeros", "Requisitada", false, 0, 0, 9620002, false,
         "0.0000|0.0000|0.0000|0.0000|0.0000|-"},
        {"requisition, fare-less, integrated toll on: still no toll", "Requisitada", false, 0, 0, 9620002, true,
         "0.0000|0.0000|0.0000|0.0000|0.0000|-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(kLimparVenda + Limpar() + kRede + kVenda + Alp(9620011, c.tipo, c.idoso) +
                Reserva(9620111, c.destino == 9620002 ? "9622" : "9624") + Itinerario(9620211, 9620011, 9620111, c.destino));
        ExecRaw("UPDATE MyOrb.MSGPA50 SET Tarifa = " + std::to_string(c.tarifa) + ", Pedagio = " + std::to_string(c.pedagio) +
                ", Seguro = IF(Tarifa = 0, 0, 1), TaxaEmb = IF(Tarifa = 0, 0, 2), Balsa = IF(Tarifa = 0, 0, 0.5) WHERE Id = 9620111");
        Integrado(c.integrado);
        ASSERT_EQ(Converter(9620011, 0), "(sem erro)");
        EXPECT_EQ(Nova("Tarifa, Pedagio, Seguro, TaxaEmb, Balsa, IFNULL((SELECT P.Valor FROM MyOrb.MSGPA50PedagioIntegrado P"
                       " WHERE P.MSGPA50_Id = MyOrb.MSGPA50.Id), '-')"),
                  c.esperado);
    }
}

// The ticket type of the ALP's kind; a kind without one ("Remessa") is refused before any write.
TEST_F(AlpVendaReserva, TicketTypesAndAKindWithoutOne)
{
    const std::vector<std::tuple<const char*, bool, std::string>> casos = {
        {"Agência", true, "11"}, {"Agência", false, "03"}, {"Televenda", false, "12"},
        {"Internet", false, "15"}, {"Requisitada", false, "02"}};
    for (const auto& [tipo, idoso, esperado] : casos) {
        SCOPED_TRACE(tipo);
        ExecRaw(kLimparVenda + Limpar() + kRede + kVenda + Alp(9620011, tipo, idoso) + Reserva(9620111) +
                Itinerario(9620211, 9620011, 9620111) + "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id = 9620111;");
        ASSERT_EQ(Converter(9620011, 9620211), "(sem erro)");
        EXPECT_EQ(Nova("TipoBilh"), esperado);
    }
    ExecRaw(kLimparVenda + Limpar() + kRede + kVenda + Alp(9620011, "Remessa") + Reserva(9620111) +
            Itinerario(9620211, 9620011, 9620111));
    EXPECT_EQ(Converter(9620011, 9620211),
              "Erro ao converter reserva em passagem atendimento\r\nTipo de ALP sem tipo de bilhete definido: Remessa");
    EXPECT_EQ(Novas(), "0");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9620111"), "N");
}

// What a conversion writes besides the fare: the new ticket under the line's company and the form,
// the sale item, the complement, the reservation pointed at the new ticket, the link of type 7, the
// reserved ticket substituted, the ALP discount receipt.
TEST_F(AlpVendaReserva, TheNewTicketAndItsLinks)
{
    ExecRaw(Alp(9620011, "Agência") + Reserva(9620111) + Itinerario(9620211, 9620011, 9620111) +
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 33.33, TaxaEmb = 4 WHERE Id = 9620111;"
            " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (9620211, 'Efetivo', 'Cheia', 7.25);");
    ASSERT_EQ(Converter(9620011, 0), "(sem erro)");
    EXPECT_EQ(Nova("Codigo, Empresa, Modelo, Serie, CodAgExt, Operador, SitBilh, IFNULL(DataCaixa, '-'), NomePass"),
              "96209|96209|       BPE|    1|9622|S962|N|-|Rita Reserva");
    const std::string nova = Nova("Id");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9620501 AND MSGPA50_Id = " + nova), "1");
    EXPECT_EQ(ScalarRaw("SELECT MSGPA50_Id FROM ALPPassagemReserva WHERE Id = 9620211"), nova);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Passagem_Id_Principal, Tipo) FROM MyOrb.PassagemVinculo"
                        " WHERE Passagem_Id_Vinculada = " + nova),
              "9620111|7");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9620111"), "S");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', D.Nome, D.UsuarioSAT, D.Agencia, I.Modelo, I.Serie, I.Bilhete, I.Tipo, I.ValorDesconto)"
                        " FROM MyOrb.DescontoItem I JOIN MyOrb.Desconto D ON D.Id = I.Desconto_Id WHERE I.Empresa = '96209'"),
              "ALP/TELEVENDA|S962|9622|BPE|1|0000620001|Efetivo|7.2500");
    // A new complement: "Líquida", the priced leg, the total paid of the new ticket.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TarifaTipo, TarifaReal, ValorTotalPago, Viagem_Id) FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id = " + nova),
              "Líquida|33.3300|37.3300|9620001");
    // Converted: a second call finds nothing open and writes nothing.
    EXPECT_EQ(Converter(9620011, 0, 620002), "(sem erro)");
    EXPECT_EQ(Novas(), "1");
}

// The complement of the new ticket: a copy of a typed one, the reserved ticket's untyped row moved to
// the new ticket, or a new row.
TEST_F(AlpVendaReserva, TheComplementsThreeCases)
{
    ExecRaw(Alp(9620011, "Agência") + Reserva(9620111) + Reserva(9620112) + Itinerario(9620211, 9620011, 9620111) +
            Itinerario(9620212, 9620011, 9620112) +
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id IN (9620111, 9620112);"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaTipo, TarifaReal, ValorTotalPago) VALUES"
            " (9620111, 'Cheia', 99, 98), (9620112, '', 1, 1);");
    ASSERT_EQ(Converter(9620011, 9620211, 620001), "(sem erro)");
    ASSERT_EQ(Converter(9620011, 9620212, 620002), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TarifaTipo, TarifaReal, ValorTotalPago) FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id = " + Nova("Id", 620001)),
              "Cheia|99.0000|98.0000");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9620111"), "1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', TarifaTipo, TarifaReal, ValorTotalPago) FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id = " + Nova("Id", 620002)),
              "Líquida|33.3300|10.0000");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9620112"), "0");
}

// The seat stays only while the converting agency's local time (9622, UTC-3) is before the departure
// plus two hours.
TEST_F(AlpVendaReserva, TheSeatUntilTwoHoursAfterDeparture)
{
    for (const auto& [atras, poltrona] : std::vector<std::pair<const char*, std::string>>{{"01:59:00", "12"}, {"02:00:00", "-"}}) {
        SCOPED_TRACE(atras);
        ExecRaw(kLimparVenda + Limpar() + kRede + kVenda + Alp(9620011, "Agência") + Reserva(9620111) +
                Itinerario(9620211, 9620011, 9620111) +
                "UPDATE MyOrb.MSGPA50 SET Tarifa = 10, Viagem = DATE(Func_HoraLocalSecc(9620002, NOW()) - INTERVAL '" + atras +
                "' HOUR_SECOND), HorPart = TIME(Func_HoraLocalSecc(9620002, NOW()) - INTERVAL '" + atras +
                "' HOUR_SECOND) WHERE Id = 9620111;");
        ASSERT_EQ(Converter(9620011, 0), "(sem erro)");
        EXPECT_EQ(Nova("IFNULL(Poltrona, '-')"), poltrona);
    }
}

// A "VOUCHER" form carries the contract company of the ALP's requisition, else the agency's voucher
// company.
TEST_F(AlpVendaReserva, AVoucherFormCarriesTheVoucherCompany)
{
    const std::string mundo =
        " INSERT INTO Pessoa (Id, Nome) VALUES (9620602, 'Contratante'); INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id)"
        " VALUES (9620602, '96208', 9620602); UPDATE Seccionamento SET Pessoa_Id_Emitente = 9620001 WHERE Id = 9620002;"
        " INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, Pessoa_Id_Empresa) VALUES (9620701, 9620602,"
        " 'Passagem Requisitada', 9620602); INSERT INTO Requisicao (Id, Contrato_Id) VALUES (9620701, 9620701);";
    for (const auto& [requisicao, codigo] : std::vector<std::pair<bool, std::string>>{{true, "96208"}, {false, "96209"}}) {
        SCOPED_TRACE(codigo);
        ExecRaw(kLimparVenda + Limpar() + kRede + kVenda + mundo + Alp(9620011, "Requisitada") + Reserva(9620111) +
                Itinerario(9620211, 9620011, 9620111) + "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id = 9620111;" +
                (requisicao ? "UPDATE ALP SET Requisicao_Id = 9620701 WHERE Id = 9620011;" : ""));
        ASSERT_EQ(Converter(alp, 9620011, 0, Forma(620001, "VOUCHER", "1")), "(sem erro)");
        EXPECT_EQ(Nova("Codigo"), codigo);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9620501"), "1");
    }
}

// The agency's intermediation share: "FEDERAL" on an interstate leg, "ESTADUAL" only within one state,
// "AMBOS" always; fare 33.33 at 12.5 %: share 4.17, net fare 29.16.
TEST_F(AlpVendaReserva, TheIntermediationShareByLegKind)
{
    for (const auto& [trecho, esperado] : std::vector<std::pair<const char*, std::string>>{
             {"FEDERAL", "29.1600|4.1700"}, {"ESTADUAL", "33.3300|-"}, {"AMBOS", "29.1600|4.1700"}}) {
        SCOPED_TRACE(trecho);
        ExecRaw(kLimparVenda + Limpar() + kRede + kVenda + Alp(9620011, "Agência") + Reserva(9620111) +
                Itinerario(9620211, 9620011, 9620111) + "UPDATE MyOrb.MSGPA50 SET Tarifa = 33.33 WHERE Id = 9620111;"
                " UPDATE Seccionamento SET IntermediacaoAtiva = 1, IntermediacaoTipoTrecho = '" + trecho +
                "', IntermediacaoPercentagem = 12.5, Pessoa_Id_Emitente = 9620001 WHERE Id = 9620002;");
        ASSERT_EQ(Converter(9620011, 0), "(sem erro)");
        EXPECT_EQ(Nova("Tarifa, IFNULL((SELECT C.IntermediacaoValor FROM MyOrb.MSGPA50Complemento C"
                       " WHERE C.MSGPA50_Id = MyOrb.MSGPA50.Id), '-')"),
                  esperado);
    }
}

// Refusals and failures leave no new ticket, no moved receipt and the reservation as it was.
TEST_F(AlpVendaReserva, RefusalsAndFailuresLeaveNothing)
{
    ExecRaw(Alp(9620011, "Agência") + Reserva(9620111) + Reserva(9620112) + Itinerario(9620211, 9620011, 9620111) +
            Itinerario(9620212, 9620011, 9620112) +
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id IN (9620111, 9620112);"
            " INSERT INTO MyOrb.Desconto (Id, Agencia, UsuarioSAT, Nome) VALUES (9620801, '9621', 'R962', 'Recibo reserva');"
            " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
            " VALUES (9620801, '96209', 'RESERVA', '9', '0009620111', 'Efetivo', 1);");
    auto semEmpresa = Forma(620001);
    semEmpresa->Empresa_Codigo.clear();
    EXPECT_EQ(Converter(alp, 9620011, 0, semEmpresa),
              "Erro ao tentar converter reserva em passagem \"Empresa em branco\"! Tente novamente!");
    EXPECT_EQ(Converter(alp, 9620011, 0, nullptr),
              "Erro ao tentar converter reserva em passagem \"Empresa em branco\"! Tente novamente!");
    EXPECT_EQ(Converter(9620011, 0),
              "Erro ao converter reserva em passagem atendimento\r\n"
              "Esta ALP tem mais de uma reserva em aberto: informe a reserva a converter.");
    // A leg without fare fails the complement's pricing, after the copy was written.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET CodDes = '9699', Desemb = '9699' WHERE Id = 9620112");
    EXPECT_EQ(Converter(9620011, 9620212).rfind("Erro ao converter reserva em passagem atendimento\r\n"
                                                "Erro ao consultar tarifa desconto: ", 0),
              0u);
    EXPECT_EQ(Novas(), "0");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(MSGPA50_Id ORDER BY Id) FROM ALPPassagemReserva"
                        " WHERE Id IN (9620211, 9620212)), (SELECT GROUP_CONCAT(SitBilh) FROM MyOrb.MSGPA50 WHERE Id IN"
                        " (9620111, 9620112)), (SELECT Bilhete FROM MyOrb.DescontoItem WHERE Empresa = '96209'))"),
              "9620111,9620112|N,N|0009620111");
    // The one given converts alone; its receipt moves to the new ticket.
    EXPECT_EQ(Converter(9620011, 9620211), "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', I.Modelo, I.Serie, I.Bilhete, D.UsuarioSAT, D.Agencia) FROM MyOrb.DescontoItem I"
                        " JOIN MyOrb.Desconto D ON D.Id = I.Desconto_Id WHERE I.Empresa = '96209'"),
              "BPE|1|0000620001|S962|9622");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9620112"), "N");
}

// On a printed form: the form's sale item and the form spent; once the sale holds a printed ticket of
// the leg, the leg's seat is no longer pending for that sale and a second reservation of it is not issued.
TEST_F(AlpVendaReserva, APrintedFormIsASaleItemAndSpent)
{
    ExecRaw(Alp(9620011, "Agência") + Reserva(9620111) + Reserva(9620112) + Itinerario(9620211, 9620011, 9620111) +
            Itinerario(9620212, 9620011, 9620112) +
            "UPDATE ALPPassagem SET Quantidade = 0 WHERE Id = 9620212; UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id IN (9620111, 9620112);"
            " INSERT INTO ModeloImpresso (Id, Codigo) VALUES (9620001, 'M962'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (9620001, 'S962');"
            " INSERT INTO Produto (Id, Codigo, Descricao, Pessoa_Id_Empresa, Tipo, ControlaEstoque, Numerado)"
            "  VALUES (9620001, 'P962', 'Bilhete 962', 9620001, 'Impresso', 1, 1);"
            " INSERT INTO ProdutoImpresso (Id, Produto_Id, Tipo, ModeloImpresso_Id, SerieImpresso_Id, Informatizado)"
            "  VALUES (9620001, 9620001, 'Passagem', 9620001, 9620001, 0);"
            " INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id, Utilizado) VALUES (9620001, 9620001, 1, 9620002, 0),"
            "  (9620002, 9620001, 2, 9620002, 0);");
    ASSERT_EQ(Converter(alp, 9620011, 9620211, Forma(1, "M962", "S962")), "(sem erro)");
    EXPECT_EQ(Nova("Modelo, Serie, TipoBilh", 1), "      M962| S962|03");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', ProdutoIndividual_Id, MSGPA50_Id = (SELECT Id FROM MyOrb.MSGPA50 WHERE Modelo = '      M962'"
                        " AND Bilhete = '0000000001')) FROM VendaItem WHERE Venda_Id = 9620501"),
              "9620001|1");
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Utilizado ORDER BY Id) FROM ProdutoIndividual WHERE Id IN (9620001, 9620002)"), "1,0");
    // The leg's two seats (1 + 0) less the one the sale now holds: nothing pending for this sale.
    EXPECT_EQ(Converter(alp, 9620011, 9620212, Forma(2, "M962", "S962")), "(sem erro)");
    EXPECT_EQ(Novas(), "1");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9620112"), "N");
}

// Nothing pending for the sale: nothing written.
TEST_F(AlpVendaReserva, NothingPendingWritesNothing)
{
    ExecRaw(Alp(9620011, "Agência") + Reserva(9620111) + Itinerario(9620211, 9620011, 9620111, 9620002, 0));
    EXPECT_EQ(Converter(9620011, 0), "(sem erro)");
    EXPECT_EQ(Novas(), "0");
    EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9620111"), "N");
}

// Eight sessions converting one ALP at once, each on a form of its own: one ticket, the reservation
// converted once.
TEST_F(AlpVendaReserva, EightSessionsConvertingOneAlpIssueOneTicket)
{
    ExecRaw(Alp(9620011, "Agência") + Reserva(9620111) + Itinerario(9620211, 9620011, 9620111) +
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id = 9620111;");
    const std::vector<std::string> respostas = korvane::test::AoMesmoTempo<TSMAlp>(8, "alpconverte", [](TSMAlp& m, int i) {
        m.AlpVendaItemReserva_V2(9620011, 0, 9620501, "9622", "S962", "Caixa 9", Forma(620001 + i), false);
    });
    EXPECT_EQ(respostas, std::vector<std::string>(8, "(sem erro)"));
    EXPECT_EQ(Novas(), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9620111"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9620501"), "1");
}

// While a session holds one ALP's row, another ALP converts at once.
TEST_F(AlpVendaReserva, ConversionsOfTwoAlpsNeverWaitOnEachOther)
{
    ExecRaw(Alp(9620011, "Agência") + Alp(9620012, "Agência") + Reserva(9620111) + Reserva(9620112) +
            Itinerario(9620211, 9620011, 9620111) + Itinerario(9620212, 9620012, 9620112) +
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id IN (9620111, 9620112);");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    KorvaneServidor->GetDataSet("SELECT Id FROM ALP WHERE Id = 9620011 FOR UPDATE", c);
    auto outra = std::async(std::launch::async, [] {
        korvane::test::SessaoDeTeste s("alpoutra962");
        TSMAlp m;
        return Converter(m, 9620012, 0, Forma(620002));
    });
    auto mesma = std::async(std::launch::async, [] {
        korvane::test::SessaoDeTeste s("alpmesma962");
        TSMAlp m;
        return Converter(m, 9620011, 0, Forma(620001));
    });
    ASSERT_EQ(outra.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(outra.get(), "(sem erro)");
    EXPECT_EQ(mesma.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
    c->Rollback();
    EXPECT_EQ(mesma.get(), "(sem erro)");
    EXPECT_EQ(Novas(), "2");
}

} // namespace
