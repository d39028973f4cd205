// The ALP print packets against the database: the confirmation voucher with its ALP-wide totals and
// the card receipt lines P1 ... P51 (braces and the copy heading blanked, message lines as one blank,
// the first 51 lines of a longer receipt), an elderly ALP whose itinerary has two discount rows, the
// refund receipt, and the history sheet's Situacao ("Concluída", "Devolvida") and its three kinds of
// rows. Fixture ids 9981000-9981999; agencies "9991" and "9992".
#include "tests/db/alp/AlpFixture.h"

#include <memory>
#include <string>

namespace {

using namespace alptest;

// The deletes go by id range, not by single ids, so a row added to this world needs no new
// statement as long as its table is listed and its id lies in 9981000-9981999.
const std::string kLimpar =
    LimparAlp(9981000, 9981999, {"9991", "9992"}) +
    " DELETE FROM ALPContraPartida WHERE ALP_Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM ALPDevolucao WHERE ALP_Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM PlanoAcerto WHERE Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM PlanoAcertoTEF WHERE Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM AcertoTEF WHERE Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM PessoaFuncionario WHERE Pessoa_Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9981000 AND 9981999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9981000 AND 9981999;";

// 52 receipt lines "L1" ... "L52".
std::string Longo()
{
    std::string s;
    // The doubled backslash leaves a backslash and an n in the SQL text, which the server's string
    // literal turns into a line break. The separator precedes each line but the first, so there is
    // no empty 53rd line.
    for (int i = 1; i <= 52; ++i) s += (i > 1 ? "\\n" : "") + std::string("L") + std::to_string(i);
    return s;
}

// ALP 9981001: elderly agency ALP, cash 10, fee 2; itinerary 9981001 (2 seats at 50 + 1 + 4, discounts
// 2.00 "Cheia" and 1.00 "Líquida", additional 0.50) and 9981002 (1 seat at 20); one card settlement.
// ALP 9981002: the same client, not elderly, a 52-line receipt, with a counterpart; 9981003 refunded.
const std::string kMundo =
    korvane::test::Cenario().Agencia(9981001, "9991", "Centro Imp").Agencia(9981002, "9992", "Norte Imp").Sql() +
    " INSERT INTO Pessoa (Id, Nome, Telefone1) VALUES (9981001, 'Ana Cliente', '3133330000'), (9981002, 'Rui Agente', NULL);"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9981001, '52998224725');"
    " INSERT INTO PessoaFuncionario (Pessoa_Id, Codigo) VALUES (9981002, 'A9');"
    " INSERT INTO ALP (Id, Numero, Tipo, Idoso, Confirmada, ValorDinheiro, ValorDespesa, Seccionamento_Id_AgenciaEmitente,"
    "  Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, Pessoa_Id_Cliente, Pessoa_Nome_Destino, DataOperacao) VALUES"
    "  (9981001, 71, 'Agência', 1, 1, 10, 2, 9981001, 9981002, 9981002, 9981001, 'Rita Retira', '2026-02-01'),"
    "  (9981002, 72, 'Agência', 0, 1, 0, 0, 9981001, 9981002, 9981002, 9981001, NULL, '2026-02-01'),"
    "  (9981003, 73, 'Agência', 0, 1, 5, 3, 9981001, 9981002, 9981002, 9981001, NULL, '2026-02-01');"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, Seguro, TaxaEmbarque, Seccionamento_Id_Origem,"
    "  Seccionamento_Id_Destino) VALUES (9981001, 9981001, 2, 50, 1, 4, 9981001, 9981002),"
    "  (9981002, 9981001, 1, 20, 0, 0, 9981002, 9981001), (9981003, 9981002, 1, 30, 0, 0, 9981001, 9981002),"
    "  (9981004, 9981003, 1, 40, 0, 0, 9981001, 9981002);"
    " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Valor, TipoTarifa, Tipo) VALUES (9981001, 2, 'Cheia', 'Efetivo'),"
    "  (9981001, 1, 'Líquida', 'Recurso');"
    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, Valor) VALUES (9981001, 0.5);"
    " INSERT INTO PlanoAcerto (Id, Planopagto_Id, Valor) VALUES (9981001, 14, 125), (9981002, 14, 30);"
    " INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (9981001, 9981001), (9981002, 9981002);"
    " INSERT INTO AcertoTEF (Id, Comprovante2Via) VALUES"
    "  (9981001, 'Mensagem de\\nCARTAO {VISA}\\n\\n2a via-estabelecimento\\nFINAL DE CUPOM!'), (9981002, '" + Longo() + "');"
    " INSERT INTO PlanoAcertoTEF (Id, PlanoAcerto_Id, AcertoTEF_Id) VALUES (9981001, 9981001, 9981001), (9981002, 9981002, 9981002);"
    " INSERT INTO ALPContraPartida (ALP_Id, DataRegistro, HoraRegistro, Seccionamento_Id_AgenciaEmitente,"
    "  Pessoa_Id_AgenteEmitente) VALUES (9981002, '2026-02-03', '10:00:00', 9981002, 9981002),"
    "  (9981003, '2026-02-03', '10:00:00', 9981002, 9981002);"
    " INSERT INTO ALPDevolucao (ALP_Id, Situacao, CobrarValorDespesa, DataRegistro, HoraRegistro,"
    "  Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente) VALUES (9981003, '1', 1, '2026-02-04', '11:00:00', 9981002, 9981002)";

// Hands the cleanup and the world to AlpDbTeste. Tests call the service through the inherited alp
// and read each answer through Abrir().
class AlpImpressao : public AlpDbTeste {
protected:
    AlpImpressao() : AlpDbTeste(kLimpar, kMundo) {}
    // Loads the bytes of a returned packet into a new dataset. The caller owns it, so a test that
    // binds a reference to it must keep the pointer alive as long as the reference.
    static std::unique_ptr<data::TClientDataSet> Abrir(const rtl::Variant& pacote)
    {
        auto cds = std::make_unique<data::TClientDataSet>();
        cds->SetData(pacote.AsBytes());
        return cds;
    }
};

// Two rows are expected, one per itinerary: the two discount rows of itinerary 9981001 must be
// summed on this form and not repeat the itinerary.
TEST_F(AlpImpressao, ConfirmationOfAnElderlyAlpWithTwoDiscountRows)
{
    auto cdsP = Abrir(alp.ImprimirConfirmacaoAlp(9981001));
    data::TClientDataSet& cds = *cdsP;
    ASSERT_EQ(cds.RecordCount(), 2);
    const V campos = Campos(cds);
    EXPECT_EQ(campos.front(), "Idoso");
    EXPECT_EQ(campos.at(34), "Bilhete_Manual");
    EXPECT_EQ(campos.at(35), "P1");
    EXPECT_EQ(campos.back(), "P51");
    // 35 columns at positions 0 to 34, then the 51 receipt columns at 35 to 85, make 86. A column
    // added before P1 shifts all three position checks.
    EXPECT_EQ(campos.size(), 86u);

    cds.First();
    EXPECT_EQ(cds.FieldByName("Idoso").AsString(), "SIM");
    EXPECT_EQ(cds.FieldByName("Numero").AsString(), "0000000071");
    EXPECT_EQ(cds.FieldByName("AgenciaEmitente_Nome").AsString(), "9991 - Centro Imp");
    EXPECT_EQ(cds.FieldByName("AgenteEmitente_Nome").AsString(), "A9 - Rui Agente");
    EXPECT_EQ(cds.FieldByName("Cliente_CPFCNPJ").AsString(), "52998224725");
    EXPECT_EQ(cds.FieldByName("Passageiro_Nome").AsString(), "Rita Retira");
    EXPECT_EQ(cds.FieldByName("Origem_Destino").AsString(), "9991-Centro Imp X 9992-Norte Imp");
    // The "Líquida" discount is already taken off the fare, 50 - 1 = 49, while the "Cheia" 2
    // stands apart in Descontos. Both are amounts for one seat, not for the two.
    EXPECT_EQ(cds.FieldByName("Tarifas").AsCurrency(), rtl::Currency(49));
    EXPECT_EQ(cds.FieldByName("Descontos").AsCurrency(), rtl::Currency(2));
    EXPECT_EQ(cds.FieldByName("TotalAdicional").AsCurrency(), rtl::Currency(0.5));
    // The row total is for both seats: (49 - 2 + 1 + 4 + 0.5) x 2 = 105.
    EXPECT_EQ(cds.FieldByName("TotalPassagem").AsCurrency(), rtl::Currency(105));
    // The three overall totals belong to the ALP, so both rows must repeat them.
    for (cds.First(); !cds.Eof(); cds.Next()) {
        // ((50 - 3) + 1 + 4 + 0.5) x 2 + 20 = 125 (both discount rows summed), plus the "Cheia" 2 x 2.
        EXPECT_EQ(cds.FieldByName("TotalDescontoGeral").AsCurrency(), rtl::Currency(4));
        EXPECT_EQ(cds.FieldByName("TotalPassagemGeral").AsCurrency(), rtl::Currency(129));
        // 137 agrees with the net 125 plus the cash 10 and the fee 2; the 4 of "Cheia" discounts
        // that lifts the previous total to 129 does not raise this one.
        EXPECT_EQ(cds.FieldByName("TotalGeral").AsCurrency(), rtl::Currency(137));
    }
    cds.First();
    // The receipt has five lines: a message line, the card line whose braces become blanks, an
    // empty line, the copy heading and the closing message. The heading gives 17 blanks although
    // it is 22 characters long, and P6, past the end of the receipt, gives one blank.
    const V p = {" ", "CARTAO  VISA ", " ", std::string(17, ' '), " ", " "};
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(cds.FieldByName("P" + std::to_string(i + 1)).AsString(), p[i]) << i + 1;
    EXPECT_EQ(cds.FieldByName("P51").AsString(), " ");

    // The phone-sale and requisitioned forms of one ALP: no manual-form columns, one row per discount
    // row of the three kinds, the "Cheia" discounts not multiplied.
    auto tP = Abrir(alp.ImprimirConfirmacaoTelevenda(9981001));
    data::TClientDataSet& t = *tP;
    // Itinerary 9981001 appears once for each of its two discount rows and 9981002 once without
    // any, hence 3 rows where the first form has 2.
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(t.FieldByName("TotalDescontoGeral").AsCurrency(), rtl::Currency(2));
    EXPECT_EQ(Campos(t).size(), 82u);
    auto rP = Abrir(alp.ImprimirConfirmacaoAlpRequisitada(9981001));
    data::TClientDataSet& r = *rP;
    EXPECT_EQ(Campos(r).front(), "AlpPassagem_Id");
    EXPECT_EQ(Campos(r).back(), "TotalGeral");

    // An id without an ALP still gives a packet that opens, with no rows, so callers test the
    // record count.
    EXPECT_EQ(Abrir(alp.ImprimirConfirmacaoAlp(9981999))->RecordCount(), 0);
}

// The 52nd line is the first one without a column. Checking P50 and P51 shows that the cut falls
// at the end, with no line lost or shifted before it.
TEST_F(AlpImpressao, AReceiptOver51LinesKeepsTheFirst51)
{
    auto cdsP = Abrir(alp.ImprimirConfirmacaoAlp(9981002));
    data::TClientDataSet& cds = *cdsP;
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("P1").AsString(), "L1");
    EXPECT_EQ(cds.FieldByName("P50").AsString(), "L50");
    EXPECT_EQ(cds.FieldByName("P51").AsString(), "L51");
    EXPECT_EQ(cds.FieldByName("Idoso").AsString(), "NÃO");
    EXPECT_EQ(cds.FieldByName("TotalPassagemGeral").AsCurrency(), rtl::Currency(30));
}

TEST_F(AlpImpressao, RefundReceipt)
{
    // ALP 9981002 has a counterpart, which alone must not produce a refund receipt.
    EXPECT_EQ(Abrir(alp.ImprimirDevolucaoAlp(9981002))->RecordCount(), 0); // no refund
    // ALP 9981003 is refunded but its Tipo is 'Agência', so the phone-sale form has to leave it
    // out.
    EXPECT_EQ(Abrir(alp.ImprimirDevolucaoTelevenda(9981003))->RecordCount(), 0); // another kind
    auto cdsP = Abrir(alp.ImprimirDevolucaoAlp(9981003));
    data::TClientDataSet& cds = *cdsP;
    ASSERT_EQ(cds.RecordCount(), 1);
    // The text is made from the stored code '1' of ALPDevolucao.
    EXPECT_EQ(cds.FieldByName("Situacao").AsString(), "Devolução em dinheiro");
    // Agency 9992 comes from the refund's own row; the ALP itself was issued at 9991.
    EXPECT_EQ(cds.FieldByName("AgenciaDevolucao_Nome").AsString(), "9992-Norte Imp");
    EXPECT_EQ(cds.FieldByName("AgenteDevolucao_Nome").AsString(), "Rui Agente");
    // The fee is charged: 0, and out of the total.
    EXPECT_EQ(cds.FieldByName("ValorDespesa").AsCurrency(), rtl::Currency(0));
    // The itinerary's 40 plus the cash 5 give 45; the fee of 3 would make it 48.
    EXPECT_EQ(cds.FieldByName("Total").AsCurrency(), rtl::Currency(45));
    // Despite its name the column carries the amount as a number, equal to Total, and not the
    // amount in words.
    EXPECT_EQ(cds.FieldByName("TotalExtenso").AsCurrency(), rtl::Currency(45));
}

TEST_F(AlpImpressao, HistorySheet)
{
    // The ticket is added here, so only this test sees itinerary 9981003 with one issued. Its NULL
    // toll has to count as zero: 30 + 1 + 0.5 gives the 31,5 expected below, where a plain SQL sum
    // would give NULL.
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Empresa, Modelo, Serie, Bilhete, SitBilh, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa,"
            " ExcBag) VALUES (9981001, '01', 'BPE ', '1', '0000000009', 'N', 30, 1, 0.5, NULL, 0, 0);"
            " INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (9981003, 9981001)");
    struct Caso {
        std::int32_t alp;
        const char* situacao;
    };
    // ALP 9981001 has neither counterpart nor refund, 9981002 has a counterpart, and 9981003 has
    // both, which shows that the refund takes precedence.
    for (const Caso c : {Caso{9981001, "Confirmada"}, Caso{9981002, "Concluída"}, Caso{9981003, "Devolvida"}}) {
        auto cdsP = Abrir(alp.ImprimirHistoricoAlp(c.alp));
    data::TClientDataSet& cds = *cdsP;
        // At least the heading row and one itinerary row; stopping here keeps linhas.front() below
        // from reading an empty list.
        ASSERT_GE(cds.RecordCount(), 2) << c.alp;
        EXPECT_EQ(Campos(cds).size(), 32u);
        EXPECT_EQ(Campos(cds).back(), "SitBilh");
        // Each row is flattened to five fields joined by "|", so that one comparison checks the
        // rows, their order and which fields stay empty.
        V linhas;
        for (cds.First(); !cds.Eof(); cds.Next())
            linhas.push_back(cds.FieldByName("Situacao").AsString() + "|" + cds.FieldByName("Tipo").AsString() + "|" +
                             cds.FieldByName("Descricao").AsString() + "|" + cds.FieldByName("Tarifa").AsString() + "|" +
                             cds.FieldByName("SitBilh").AsString());
        EXPECT_EQ(linhas.front().substr(0, linhas.front().find('|')), c.situacao) << c.alp;
        if (c.alp == 9981002) {
            // The heading row fills only Situacao of these five fields. The itinerary row and then
            // the ticket row leave it empty and fill the others, SitBilh on the ticket alone.
            EXPECT_EQ(linhas, V({"Concluída||||", "|ITINERÁRIO ALP|9991-Centro Imp x 9992-Norte Imp|30|",
                                 "|PASSAGENS|[ 01 - BPE - 1 - 0000000009 ]|31,5|N"}));
            cds.First();
            // The counterpart was registered at 9992, not at the issuing agency. Its row stores no
            // number, and the one shown is the ALP's own 72 padded to ten digits.
            EXPECT_EQ(cds.FieldByName("AgenciaEmitenteCP_Nome").AsString(), "9992-Norte Imp");
            EXPECT_EQ(cds.FieldByName("CP_Numero").AsString(), "0000000072");
        }
    }
    // This form answers for an ALP of kind 'Agência' too, unlike the phone-sale refund receipt,
    // and only the wording of the itinerary row changes.
    auto tP = Abrir(alp.ImprimirHistoricoTelevenda(9981001));
    data::TClientDataSet& t = *tP;
    // Steps over the heading row to the first itinerary row.
    t.Next();
    EXPECT_EQ(t.FieldByName("Tipo").AsString(), "ITINERÁRIO TELEVENDA");
}

} // namespace
