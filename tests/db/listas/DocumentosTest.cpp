// The settlement lists of documents other than card payments, on the test database.
#include "tests/db/listas/ListasFixture.h"

using namespace listastest;

namespace {

// Exercises the lists of occurrences, vouchers, discounts, parcels and settlement plans, with rows
// that the tests insert on top of the agencies, agents and companies of ListasDb. A packet is
// flattened to strings joined by bars and compared in order, so the sequence of the rows is
// checked along with their values. The inserted rows include ones that must stay out, such as
// unconfirmed movements or a voucher without destination, and a filter that stops working shows up
// as an extra row. This struct is one line of the table that drives the occurrence filters.
struct CasoOcorrencia {
    const char* nome;
    const char* agencia;
    // The SAT code of the employee ("A901"), not the Codigo column, which holds "F901" for the
    // same person.
    const char* agente;
    const char* empresa;
    // Days of March 2026, turned into dates by Dia; both ends belong to the period.
    int inicio, fim;
    const char* tipo;
    V linhas;
};

} // namespace

// Runs one query per filter over the same five movements. Unconfirmed movement 90004 (-99.00,
// agency 9001, the 10th, a debit) fits the first case in everything else, so it would appear there
// if the confirmation were not looked at.
TEST_F(ListasDb, OcorrenciasDoAgenteFiltrosEValorSemSinal)
{
    ExecRaw(kOcorrencias);
    // Movement 90002 is stored as -30.00 and listed as 30: the list drops the sign.
    const std::string vale90002 = "902|10/03/2026|30|Vale|A902 - Beto Reis";
    const std::string vale90003 = "901|11/03/2026|20|Vale|A901 - Ana Lima";
    // Caio's SAT code is two blanks; it is trimmed to nothing and the separator stays, hence " -
    // Caio Dias".
    const std::string vale90005 = "901|09/03/2026|5|Vale| - Caio Dias";
    const std::vector<CasoOcorrencia> casos = {
        {"every agency, agent and company", "", "", "", 10, 11, "Débito", {vale90002, vale90003}},
        {"a blank agency code is no filter", "   ", "", "", 10, 11, "Débito", {vale90002, vale90003}},
        {"agency", "9001", "", "", 10, 11, "Débito", {vale90002}},
        {"a blank agent code is every agent", "", "  ", "", 10, 11, "Débito", {vale90002, vale90003}},
        {"agent", "", "A901", "", 10, 11, "Débito", {vale90003}},
        {"a blank company code is every company", "", "", "  ", 10, 11, "Débito", {vale90002, vale90003}},
        {"company", "", "", "902", 10, 11, "Débito", {vale90002}},
        {"both ends of the period count", "9001", "", "", 9, 10, "Débito", {vale90005, vale90002}},
        {"reversed period", "", "", "", 11, 10, "Débito", {}},
        {"the kind group", "", "", "", 10, 11, "Crédito", {"901|10/03/2026|15.5|Sobra de caixa|A901 - Ana Lima"}},
    };
    for (const auto& c : casos) {
        // Adds the case name to a failure message; the expectations do not stop the loop, so one
        // run reports all the failing cases.
        SCOPED_TRACE(c.nome);
        const rtl::Variant pacote = agencia.ListarOcorrenciaAgente(c.agencia, c.agente, c.empresa, Dia(c.inicio),
                                                                   Dia(c.fim), c.tipo);
        EXPECT_EQ(Linhas(pacote), c.linhas);
        // Checked for the reversed period too: a list without rows must still carry its columns.
        EXPECT_EQ(Nomes(pacote), (V{"Empresa", "Data", "Valor", "Descricao", "Agente"}));
    }
}

TEST_F(ListasDb, OcorrenciasFalhaDoBancoLevaOPrefixo)
{
    // The table is away until the end of the block, when the destructor renames it back. The next
    // SetUp deletes from OcorrenciaTipo and would fail if the name were not restored.
    TabelaFora fora("OcorrenciaTipo");
    const std::string m = Mensagem([&] { agencia.ListarOcorrenciaAgente("9001", "", "", Dia(10), Dia(10), "Débito"); });
    // rfind with position 0 can match only at the start, so this is a "begins with" test; what
    // follows the prefix is the database's own wording.
    EXPECT_EQ(m.rfind("Erro ao listar Ocorrência do agente: Erro ao transportar ResultOleVariant: ", 0), 0u) << m;
    EXPECT_NE(Minusculas(m).find("ocorrenciatipo"), std::string::npos) << m;
}

namespace {

// Vouchers of agency 90001 on the 10th, all with destination 90002 unless said: 90501 (number 7002)
// with card, cash and debit plans, two tickets of one line with extras and discounts, two card-operator
// sales and a refund on the 11th; 90502 (7001) without plans or tickets; 90503 computerised; 90504 an
// "Internet" voucher; 90505 without destination; 90506 unconfirmed.
const char* const kVouchers = R"SQL(
DELETE FROM ALP WHERE Id BETWEEN 90000 AND 90999; DELETE FROM ALPPlanoAcerto WHERE ALP_Id BETWEEN 90000 AND 90999;
DELETE FROM PlanoAcerto WHERE Id BETWEEN 90000 AND 90999; DELETE FROM ALPPassagem WHERE ALP_Id BETWEEN 90000 AND 90999;
DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id BETWEEN 90000 AND 90999;
DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id BETWEEN 90000 AND 90999;
DELETE FROM ALPDevolucao WHERE ALP_Id BETWEEN 90000 AND 90999; DELETE FROM ALPContraPartida WHERE ALP_Id BETWEEN 90000 AND 90999;
DELETE FROM VendaTransacaoCartao WHERE Id BETWEEN 90000 AND 90999;
INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Informatizada, DataOperacao, DataRegistro, ValorDespesa, ValorDinheiro,
  Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Seccionamento_Id_AgenciaDestino) VALUES
 (90501, 7002, 'Agência', 1, 0, '2026-03-10', '2026-03-10', 2.50, 40.00, 90001, 90001, 90002),
 (90502, 7001, 'Agência', 1, 0, '2026-03-10', '2026-03-10', 0, 25.00, 90001, 90002, 90002),
 (90503, 7003, 'Agência', 1, 1, '2026-03-10', '2026-03-10', 0, 0, 90001, 90001, 90002),
 (90504, 7004, 'Internet', 1, 0, '2026-03-10', '2026-03-10', 0, 0, 90001, 90001, 90002),
 (90505, 7005, 'Agência', 1, 0, '2026-03-10', '2026-03-10', 0, 0, 90001, 90001, NULL),
 (90506, 7006, 'Agência', 0, 0, '2026-03-10', '2026-03-10', 0, 0, 90001, 90001, 90002);
INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (90501, 14, 60.00), (90502, 10, 30.00), (90503, 15, 10.00);
INSERT INTO ALPPlanoAcerto (Id, ALP_Id, PlanoAcerto_Id) VALUES (90501, 90501, 90501), (90502, 90501, 90502), (90503, 90501, 90503);
INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, Seguro, TaxaEmbarque) VALUES (90501, 90501, 2, 50.00, 1.00, 4.00);
INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, Valor) VALUES (90501, 3.00);
INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Valor, TipoTarifa) VALUES (90501, 5.00, 'Líquida'), (90501, 7.00, 'Cheia');
INSERT INTO VendaTransacaoCartao (Id, Tipo, ALP_Id, Valor) VALUES (90502, 'Venda', 90501, 60.00), (90501, 'Venda', 90501, 60.00);
INSERT INTO ALPDevolucao (ALP_Id, DataOperacao) VALUES (90501, '2026-03-11');
INSERT INTO ALPContraPartida (ALP_Id, Seccionamento_Id_AgenciaEmitente, DataOperacao) VALUES
 (90501, 90001, '2026-03-10'), (90502, 90001, '2026-03-10');
)SQL";

} // namespace

// Three of the six vouchers are expected, in order of number: 7001, 7002, 7003. The "Internet"
// voucher, the one without destination and the unconfirmed one stay out, while the computerised
// 90503 is listed with zeros.
TEST_F(ListasDb, VouchersDoAgenteTotaisDevolucaoEOrdem)
{
    ExecRaw(kVouchers);
    const rtl::Variant pacote = agencia.ListarALPAgente("9001", "", "", Dia(10), Dia(10));
    EXPECT_EQ(Nomes(pacote), (V{"Id", "VendaTransacaoCartao_Id", "Numero", "TotalCartao", "TotalDinheiro",
                                "FormaDePagamento", "ValorTaxa", "TotalPass", "ValorDesconto", "Dinheiro", "AgDestino",
                                "Destino", "Situacao", "Cancel", "Emissao", "CodigoVenda"}));
    // For 90501, TotalCartao is plan 14 (60) and TotalDinheiro is plans 10 and 15 (30 + 10 = 40),
    // while Dinheiro is the voucher's own ValorDinheiro. TotalPass is 2 x (50 + 1 + 4 + 3 - 5) =
    // 106, where only the 'Líquida' discount is taken off; ValorDesconto is the 'Cheia' one, 2 x 7
    // = 14. Two card-operator sales still give one row, with the lower id 90501. The refund of the
    // 11th sets "D" and its date although the period ends on the 10th. 90502 has no plans, so its
    // totals are 0 beside a Dinheiro of 25.
    EXPECT_EQ(Linhas(pacote),
              (V{"90502|0|7001|0|0|0|0|0|0|25|9002|Agência Norte|N||10/03/2026|R",
                 "90501|90501|7002|60|40|14,10,15|2.5|106|14|40|9002|Agência Norte|D|11/03/2026|10/03/2026|R",
                 "90503|0|7003|0|0|0|0|0|0|0|9002|Agência Norte|N||10/03/2026|R"}));
    EXPECT_EQ(Campos(agencia.ListarALPAgente("9001", "A902", "902", Dia(10), Dia(10)), {"Id"}), V{"90502"});
    EXPECT_EQ(Campos(agencia.ListarALPAgente("9001", "", "", Dia(11), Dia(10)), {"Id"}), V{});

    // Counter-entries of refunded vouchers are no cash; without any, one row of 0.
    EXPECT_EQ(Linhas(agencia.ListarALPDinheiro("9001", "", "", Dia(10), Dia(10))), V{"25"});
    // Ana's one counter-entry is that of the refunded 90501, so the sum is empty and must come as
    // 0, not as an empty value or no row.
    EXPECT_EQ(Linhas(agencia.ListarALPDinheiro("9001", "A901", "", Dia(10), Dia(10))), V{"0"});
    EXPECT_EQ(Nomes(agencia.ListarALPDinheiro("9002", "", "", Dia(10), Dia(10))), V{"ValorTotalDinheiro"});
}

TEST_F(ListasDb, DescontosEncomendasEPlano)
{
    // Model and series are padded with blanks in MSGPA50 and plain in DescontoItem, so the list
    // has to match them regardless of the padding.
    ExecRaw("DELETE FROM MSGPA50 WHERE Id BETWEEN 90500 AND 90599; DELETE FROM Desconto WHERE Id BETWEEN 90000 AND 90999;"
            " DELETE FROM DescontoItem WHERE Desconto_Id BETWEEN 90000 AND 90999;"
            " INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh) VALUES"
            "  (90501, '901', '901', '       BPe', '    1', '0000090501', 'N'),"
            "  (90502, '901', '901', '       BPe', '    1', '0000090502', 'N'),"
            "  (90503, '901', '901', '       BPe', '    1', '0000090503', 'C');"
            " INSERT INTO Desconto (Id, Agencia, UsuarioSAT, DataGravacao) VALUES (90501, '9001', 'A901', '2026-03-10');"
            " INSERT INTO DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
            "  (90501, '901', 'BPe', '1', '0000090501', 'Promo', 5), (90501, '901', 'BPe', '1', '0000090502', 'Promo', 3),"
            "  (90501, '901', 'BPe', '1', '0000090503', 'Idoso', 10)",
            "MyOrb");
    // The two 'Promo' items add up to 5 + 3 = 8 in one row. The 'Idoso' item is left out, its
    // ticket being the one with SitBilh 'C'. The agent shows the usual name "Ana" here, where the
    // occurrence list shows "Ana Lima".
    EXPECT_EQ(Linhas(agencia.ListarDescontoAgente("9001", "", "", Dia(10), Dia(10))),
              V{"Promo|8|10/03/2026|9001 - Agência Centro|A901 - Ana"});
    EXPECT_EQ(Linhas(agencia.ListarDescontoAgente("9001", "A902", "", Dia(10), Dia(10))), V{});

    // Parcel 90501 leaves 9001 and comes back on its last leg and was returned; 90502 has no leg.
    ExecRaw("DELETE FROM Encomenda WHERE Id BETWEEN 90000 AND 90999;"
            " DELETE FROM EncomendaExpedicao WHERE Encomenda_Id BETWEEN 90000 AND 90999;"
            " DELETE FROM EncomendaDevolucao WHERE Encomenda_Id BETWEEN 90000 AND 90999;"
            " INSERT INTO Encomenda (Id, Confirmada, DataRegistro, HoraRegistro, ValorTarifa, Seccionamento_Id_AgenciaEmitente,"
            "  Pessoa_Id_AgenteEmitente) VALUES (90501, 1, '2026-03-10', '09:30:00', 15.00, 90001, 90001),"
            "  (90502, 1, '2026-03-10', '09:40:00', 16.00, 90001, 90001), (90503, 1, '2026-03-10', '09:50:00', 17.00, 90001, 90002);"
            " INSERT INTO EncomendaExpedicao (Id, Encomenda_Id, Viagem_ID, Seccionamento_Id_Inicial, Seccionamento_Id_Final) VALUES"
            "  (90501, 90501, 1, 90001, 90002), (90502, 90501, 2, 90002, 90001), (90503, 90503, 1, 90001, 90002);"
            " INSERT INTO EncomendaDevolucao (Encomenda_Id) VALUES (90501)");
    // Origin is the start of the first leg and destination the end of the last, so 90501 (9001 to
    // 9002 and back) shows 9001 twice. Parcel 90502 drops out for lack of a leg.
    EXPECT_EQ(Campos(agencia.ListarEncomendaAgente("9001", "", "", Dia(10), Dia(10)),
                     {"Id", "SeccOrigem", "SeccDestino", "ValorPostagem", "EstaDevolvida"}),
              (V{"90501|9001 - Agência Centro|9001 - Agência Centro|15|1",
                 "90503|9001 - Agência Centro|9002 - Agência Norte|17|0"}));
    EXPECT_EQ(Campos(agencia.ListarEncomendaAgente("9001", "A902", "", Dia(10), Dia(10)), {"Id"}), V{"90503"});

    ExecRaw("DELETE FROM PlanoAcerto WHERE Id BETWEEN 90000 AND 90999;"
            " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor, ValorPago) VALUES (90901, 14, 12.34, 12.34)");
    EXPECT_EQ(Campos(agencia.ListarPlanosDeAcerto(90901), {"Id", "Planopagto_Id", "Valor"}), V{"90901|14|12.34"});
    // An unknown plan id gives an empty list, not an error.
    EXPECT_EQ(Linhas(agencia.ListarPlanosDeAcerto(90902)), V{});
}
