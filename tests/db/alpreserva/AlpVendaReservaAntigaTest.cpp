// TSMAlp::AlpVendaItemReserva, the older generation of the reservation conversion, against the
// database, beside AlpVendaItemReserva_V2 on the same cases. On the seat world (AlpReservaFixture.h):
// sale 9620501 at 9622 by seller "S962"; each test's ALP 963001n gets itinerary 963021n (one seat,
// 9621 to the ticket's destination, trip 9620001) holding reserved ticket 963011n through link 963021n.
// Forms are BPe "BPE"/"1" numbers 63000n; company "96308" is a form company other than the line's.
#include "common/uTipo/Impresso.h"
#include "modules/vendas/VendasParaAlp.h"
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace alpreserva;

const std::string kLimparProprio =
    "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '96308');"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '96308')"
    "  OR MSGPA50_Id BETWEEN 9630000 AND 9639999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9630000 AND 9639999;"
    " DELETE FROM MyOrb.Desconto WHERE Id IN (SELECT Desconto_Id FROM MyOrb.DescontoItem WHERE Empresa = '96308');"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa = '96308'; DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '96308';" +
    LimparAlp(9630000, 9639999, {});

std::string Itinerario(int id, int alp, int ticket, int destino)
{
    const std::string i = std::to_string(id);
    return " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id)"
           " VALUES (" + i + ", " + std::to_string(alp) + ", 1, 9620001, " + std::to_string(destino) + ", 9620001);"
           " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES (" +
           i + ", 9620001, " + std::to_string(destino) + ");"
           " INSERT INTO ALPPassagemReserva (Id, ALPPassagem_Id, MSGPA50_Id) VALUES (" + i + ", " + i + ", " +
           std::to_string(ticket) + ");";
}

std::shared_ptr<TImpressoPersistent> Forma(int numero, const std::string& empresa = "96209")
{
    auto f = std::make_shared<TImpressoPersistent>();
    f->Empresa_Codigo = empresa;
    f->Modelo_Codigo = "BPE";
    f->Serie_Codigo = "1";
    f->Bilhete_Numero = numero;
    return f;
}

class AlpVendaReservaAntiga : public AlpDbTeste {
protected:
    AlpVendaReservaAntiga() : AlpDbTeste(kLimparProprio + kLimparVenda + Limpar(), kRede + kVenda) { InstalarVendasParaAlp(); }

    static std::string Converter(TSMAlp& m, bool antiga, int alp_Id, int reserva, std::shared_ptr<TImpressoPersistent> forma,
                                 bool voucherConfigurado = false)
    {
        return Mensagem([&] {
            if (antiga)
                m.AlpVendaItemReserva(alp_Id, reserva, 9620501, "9622", "S962", "Caixa 9", forma, voucherConfigurado);
            else
                m.AlpVendaItemReserva_V2(alp_Id, reserva, 9620501, "9622", "S962", "Caixa 9", forma, voucherConfigurado);
        });
    }
    static std::string Novas()
    {
        return ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa IN ('96209', '96308') AND Modelo <> '   RESERVA'");
    }
};

// What the older generation does differently, case by case beside the latest: the company of the new
// ticket, its Tipo, the fare (no integrated toll, an elderly ALP's priced fare halved to the cent, the
// fare service's parts), the intermediation (none) and the complement (no total, no trip). Money exact
// to the cent.
TEST_F(AlpVendaReservaAntiga, TheDifferencesFromTheLatestGeneration)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        bool idoso;
        const char* tarifa; // reserved fare; the toll is 5.00 and the fees 1.00, 2.00, 0.50 when it is not 0
        int destino;
        std::string extra; // SQL after the world
        std::string empresaForma;
        bool voucherConfigurado;
        // Empresa|Codigo|Tipo|Tarifa|Pedagio|Seguro|TaxaEmb|Balsa|integrated toll|intermediation|
        // complement ValorTotalPago|complement Viagem_Id|ALP discount receipt's company and value ("-" NULL;
        // the latest keeps the copy's empty Tipo)
        std::string antiga, v2;
    };
    const std::vector<Caso> casos = {
        {"a form company other than the line's", "Agência", false, "10", 9620002,
         "UPDATE MyOrb.MSGPA50 SET Codigo = '96308' WHERE Id = 9630111; INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo,"
         " TipoTarifa, Valor) VALUES (9630211, 'Efetivo', 'Cheia', 7.25);",
         "96308", false,
         "96308|96308|-|10.0000|5.0000|1.0000|2.0000|0.5000|-|-|-|-|96308:7.2500",
         "96209|96209||10.0000|5.0000|1.0000|2.0000|0.5000|-|-|18.5000|9620001|96209:7.2500"},
        {"a configured voucher type", "Agência", false, "10", 9620002, "", "96209", true,
         "96209|96209|8|10.0000|5.0000|1.0000|2.0000|0.5000|-|-|-|-|-",
         "96209|96209||10.0000|5.0000|1.0000|2.0000|0.5000|-|-|18.5000|9620001|-"},
        {"elderly, states differ, integrated toll on", "Agência", true, "80", 9620002,
         "UPDATE Parametro SET Valor = '1' WHERE Nome = 'PedagioAdicionalIntegrado';", "96209", false,
         "96209|96209|-|80.0000|5.0000|1.0000|2.0000|0.5000|-|-|-|-|-",
         "96209|96209||85.0000|0.0000|1.0000|2.0000|0.5000|5.0000|-|88.5000|9620001|-"},
        {"elderly, fare-less: half the priced fare, to the cent", "Agência", true, "0", 9620002, "", "96209", false,
         "96209|96209|-|16.6700|0.0000|0.0000|0.0000|0.0000|-|-|-|-|-",
         "96209|96209||33.3300|0.0000|0.0000|0.0000|0.0000|-|-|33.3300|9620001|-"},
        {"agency, fare-less: the fare service's parts", "Agência", false, "0", 9620004, "", "96209", false,
         "96209|96209|-|100.0000|6.4000|2.5000|4.0000|3.0000|-|-|-|-|-",
         "96209|96209||100.0000|6.4000|2.5000|4.0000|3.0000|-|-|115.9000|9620001|-"},
        {"agency at an \"AMBOS\" agency, 12.5 %: no share", "Agência", false, "33.33", 9620002,
         "UPDATE Seccionamento SET IntermediacaoAtiva = 1, IntermediacaoTipoTrecho = 'AMBOS', IntermediacaoPercentagem = 12.5,"
         " Pessoa_Id_Emitente = 9620001 WHERE Id = 9620002;",
         "96209", false, "96209|96209|-|33.3300|5.0000|1.0000|2.0000|0.5000|-|-|-|-|-",
         "96209|96209||29.1600|5.0000|1.0000|2.0000|0.5000|-|4.1700|41.8300|9620001|-"},
    };
    for (const Caso& c : casos) {
        for (const bool antiga : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (antiga ? " (older)" : " (latest)"));
            ExecRaw(kLimparProprio + kLimparVenda + Limpar() + kRede + kVenda + Alp(9630011, c.tipo, c.idoso) +
                    Reserva(9630111, c.destino == 9620002 ? "9622" : "9624") + Itinerario(9630211, 9630011, 9630111, c.destino) +
                    "UPDATE MyOrb.MSGPA50 SET Tarifa = " + c.tarifa + ", Pedagio = IF(Tarifa = 0, 0, 5), Seguro = IF(Tarifa = 0, 0, 1),"
                    " TaxaEmb = IF(Tarifa = 0, 0, 2), Balsa = IF(Tarifa = 0, 0, 0.5) WHERE Id = 9630111;" + c.extra);
            ASSERT_EQ(Converter(alp, antiga, 9630011, 0, Forma(630001, c.empresaForma), c.voucherConfigurado), "(sem erro)");
            EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', M.Empresa, M.Codigo, IFNULL(M.Tipo, '-'), M.Tarifa, M.Pedagio, M.Seguro,"
                                " M.TaxaEmb, M.Balsa, IFNULL((SELECT P.Valor FROM MyOrb.MSGPA50PedagioIntegrado P WHERE P.MSGPA50_Id = M.Id), '-'),"
                                " IFNULL(C.IntermediacaoValor, '-'), IFNULL(C.ValorTotalPago, '-'), IFNULL(C.Viagem_Id, '-'),"
                                " IFNULL((SELECT CONCAT(I.Empresa, ':', I.ValorDesconto) FROM MyOrb.DescontoItem I"
                                " WHERE I.Modelo = 'BPE' AND I.Bilhete = M.Bilhete), '-'))"
                                " FROM MyOrb.MSGPA50 M LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
                                " WHERE M.Empresa IN ('96209', '96308') AND M.Modelo = '       BPE' AND M.Bilhete = '0000630001'"),
                      antiga ? c.antiga : c.v2);
            // Both: the sale item under the new ticket's company, the reservation pointed at it.
            EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe V JOIN ALPPassagemReserva R ON R.MSGPA50_Id = V.MSGPA50_Id"
                                " WHERE V.Venda_Id = 9620501 AND R.Id = 9630211"),
                      "1");
            EXPECT_EQ(ScalarRaw("SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9630111"), "S");
        }
    }
}

// The older complement of a fare-less agency leg: a new row holds the fare and discount columns only;
// the reserved ticket's untyped row moves to the new ticket with the trip.
TEST_F(AlpVendaReservaAntiga, TheOlderComplementColumns)
{
    for (const bool semTipo : {false, true}) {
        SCOPED_TRACE(semTipo ? "untyped row moved" : "new row");
        ExecRaw(kLimparProprio + kLimparVenda + Limpar() + kRede + kVenda + Alp(9630011, "Agência") + Reserva(9630111) +
                Itinerario(9630211, 9630011, 9630111, 9620002) +
                (semTipo ? " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, TarifaTipo, TarifaReal, ValorTotalPago, ICMSValor)"
                           " VALUES (9630111, '', 1, 7, 0.5);"
                         : ""));
        ASSERT_EQ(Converter(alp, true, 9630011, 0, Forma(630001)), "(sem erro)");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', C.TarifaTipo, C.TarifaReal, C.TarifaPromocional, C.DescontoValor,"
                            " C.DescontoPercentagem, IFNULL(C.Viagem_Id, '-'), IFNULL(C.ValorTotalPago, '-'), IFNULL(C.ICMSValor, '-'))"
                            " FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 M ON M.Id = C.MSGPA50_Id"
                            " WHERE M.Empresa = '96209' AND M.Bilhete = '0000630001'"),
                  semTipo ? "Líquida|33.3300|33.3300|0.0000|0.0000|9620001|7.0000|0.5000"
                          : "Líquida|33.3300|33.3300|0.0000|0.0000|-|-|-");
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 9630111"), "0");
    }
}

// The refusals shared with the latest generation, before any write: id 0 with two open reservations
// (one form identity cannot hold both) and an ALP kind without a ticket type.
TEST_F(AlpVendaReservaAntiga, TheSharedRefusalsWriteNothing)
{
    struct Caso {
        const char* tipo;
        bool duas;
        std::string mensagem;
    };
    for (const Caso& c : std::vector<Caso>{
             {"Agência", true, "Esta ALP tem mais de uma reserva em aberto: informe a reserva a converter."},
             {"Remessa", false, "Tipo de ALP sem tipo de bilhete definido: Remessa"}}) {
        SCOPED_TRACE(c.tipo);
        ExecRaw(kLimparProprio + kLimparVenda + Limpar() + kRede + kVenda + Alp(9630011, c.tipo) + Reserva(9630111) +
                Itinerario(9630211, 9630011, 9630111, 9620002) +
                (c.duas ? Reserva(9630112) + Itinerario(9630212, 9630011, 9630112, 9620002) : std::string()) +
                "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id BETWEEN 9630111 AND 9630112;");
        EXPECT_EQ(Converter(alp, true, 9630011, 0, Forma(630001)),
                  "Erro ao converter reserva em passagem atendimento\r\n" + c.mensagem);
        EXPECT_EQ(Novas(), "0");
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(MSGPA50_Id ORDER BY Id) FROM ALPPassagemReserva"
                            " WHERE Id BETWEEN 9630211 AND 9630212), (SELECT GROUP_CONCAT(SitBilh ORDER BY Id) FROM MyOrb.MSGPA50"
                            " WHERE Id BETWEEN 9630111 AND 9630112))"),
                  c.duas ? "9630111,9630112|N,N" : "9630111|N");
    }
}

// Eight sessions converting one ALP at once through the older generation: one ticket.
TEST_F(AlpVendaReservaAntiga, EightSessionsConvertingOneAlpIssueOneTicket)
{
    ExecRaw(Alp(9630011, "Agência") + Reserva(9630111) + Itinerario(9630211, 9630011, 9630111, 9620002) +
            "UPDATE MyOrb.MSGPA50 SET Tarifa = 10 WHERE Id = 9630111;");
    const std::vector<std::string> respostas = korvane::test::AoMesmoTempo<TSMAlp>(8, "alpantiga", [](TSMAlp& m, int i) {
        m.AlpVendaItemReserva(9630011, 0, 9620501, "9622", "S962", "Caixa 9", Forma(630001 + i), false);
    });
    EXPECT_EQ(respostas, std::vector<std::string>(8, "(sem erro)"));
    EXPECT_EQ(Novas(), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9630111 AND Tipo = 7"), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9620501"), "1");
}

} // namespace
