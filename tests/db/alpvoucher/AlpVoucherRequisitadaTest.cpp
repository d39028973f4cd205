// TSMAlp::GerarVoucherRequisitada against the database: vouchers of a requisition itinerary numbered
// after the form, with the list's passengers, the issuing code, the sale items by the form's kind,
// the complement, a second call, eight sessions on one itinerary, and a failure rolled back whole.
// On the ALP seat world (tests/db/alpreserva/AlpReservaFixture.h: agencies 9621 and 9622, line 96201,
// trip 9620001, fare 9621 x 9622 33.33); this file's own rows have ids 9990100-9990299: requisition
// ALP 9990101 of contract company code "7" with itinerary 9990101 (3 seats, fare 50.00 less discount
// 5.00, insurance 1.00, boarding fee 2.00, tolls 1.50, ferry 0.50; four passengers) and itinerary
// 9990102 (3 seats, one passenger); ALP 9990102 without requisition, itinerary 9990103 (1 seat, no
// passenger); sale 9990101 by seller "S999". Forms are of company "99909".
#include "common/uTipo/Impresso.h"
#include "modules/vendas/VendasParaAlp.h"
#include "tests/db/alpreserva/AlpReservaFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace alpreserva;
using korvane::test::AoMesmoTempo;

const std::string kLimparProprio =
    "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '99909');"
    " DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '99909');"
    " DELETE FROM VendaItemBPe WHERE Venda_Id = 9990101; DELETE FROM VendaItemECF WHERE Venda_Id = 9990101;"
    " DELETE FROM VendaItem WHERE Venda_Id = 9990101;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Empresa = '99909';"
    " DELETE FROM Venda WHERE Id = 9990101; DELETE FROM PessoaFuncionario WHERE Id = 9990101;"
    " DELETE FROM Requisicao WHERE Id = 9990101; DELETE FROM Contrato WHERE Id = 9990101;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9990100 AND 9990299;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 9990100 AND 9990299;" +
    LimparAlp(9990100, 9990299, {});

const std::string kMundoProprio =
    " UPDATE Viagem SET TipoVeiculo_Id = 9620001 WHERE Id = 9620001;"
    " INSERT INTO Pessoa (Id, Nome) VALUES (9990101, 'Contratante'), (9990102, 'Silvio Vendedor');"
    " INSERT INTO PessoaEmpresa (Id, Pessoa_Id, Codigo) VALUES (9990101, 9990101, '7');"
    " INSERT INTO Contrato (Id, Pessoa_Id_Cliente, TipoContrato, Pessoa_Id_Empresa)"
    "  VALUES (9990101, 9990101, 'Passagem Requisitada', 9990101);"
    " INSERT INTO Requisicao (Id, Contrato_Id) VALUES (9990101, 9990101);"
    " INSERT INTO PessoaFuncionario (Id, Pessoa_Id, CodigoSAT) VALUES (9990101, 9990102, 'S999');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Pessoa_Id_Vendedor, DataOperacao)"
    "  VALUES (9990101, 9620002, 'Venda', 9990102, CURRENT_DATE);"
    " INSERT INTO ALP (Id, Numero, Tipo, Confirmada, Requisicao_Id) VALUES (9990101, 9990101, 'Requisitada', 1, 9990101),"
    "  (9990102, 9990102, 'Requisitada', 1, NULL);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Tarifa, Seguro, TaxaEmbarque, Seccionamento_Id_Origem,"
    "  Seccionamento_Id_Destino, Viagem_Id) VALUES (9990101, 9990101, 3, 50, 1, 2, 9620001, 9620002, 9620001),"
    "  (9990102, 9990101, 3, 50, 1, 2, 9620001, 9620002, 9620001), (9990103, 9990102, 1, 50, 1, 2, 9620001, 9620002, 9620001);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES"
    "  (9990101, 9620001, 9620002), (9990102, 9620001, 9620002), (9990103, 9620001, 9620002);"
    " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (9990101, 'Limite', 'Líquida', 5);"
    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (9990101, 4, 1), (9990101, 7, 0.5),"
    "  (9990101, 3, 0.5), (9990101, 1, 9);"
    " INSERT INTO AlpRequisitadaPassageiro (Id, AlpPassagem_Id, Nome, NumDoc, DataNascimento) VALUES"
    "  (9990104, 9990101, 'Davi Quarto', 'D4', '1980-04-04'), (9990101, 9990101, 'Ana Primeira', 'A1', '1990-01-01'),"
    "  (9990102, 9990101, 'Bia Segunda', 'B2', NULL), (9990103, 9990101, 'Caio Terceiro', 'C3', '1970-03-03'),"
    "  (9990111, 9990102, 'Unico Passageiro', 'U1', '2000-01-01');";

std::shared_ptr<TImpressoPersistent> Forma(const std::string& modelo, int numero = 100)
{
    auto f = std::make_shared<TImpressoPersistent>();
    f->Empresa_Codigo = "99909";
    f->Modelo_Codigo = modelo;
    f->Serie_Codigo = "1";
    f->Bilhete_Numero = numero;
    return f;
}

class AlpVoucher : public AlpDbTeste {
protected:
    AlpVoucher() : AlpDbTeste(kLimparProprio + kLimparVenda + Limpar(), kRede + kMundoProprio) { InstalarVendasParaAlp(); }

    static std::string Gerar(TSMAlp& m, int itinerario, const std::string& modelo = "BPE", int numero = 100)
    {
        return Mensagem([&] { m.GerarVoucherRequisitada(itinerario, 9990101, "9621", "S999", "Caixa", Forma(modelo, numero), false); });
    }
    // The vouchers' columns, one line each by number.
    static V Vouchers(const std::string& colunas)
    {
        return ColumnRaw("SELECT CONCAT_WS('|', " + colunas + ") FROM MyOrb.MSGPA50 M"
                         " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
                         " WHERE M.Empresa = '99909' ORDER BY M.Bilhete");
    }
    static std::string Contar(const std::string& sql) { return ScalarRaw(sql); }
};

// Quantity 3 after form 100: 101-103 with the first three passengers in Id order, the issuing code of
// the requisition's company, the itinerary's amounts, BPe sale items, the complement priced once.
TEST_F(AlpVoucher, ThreeVouchersNumberedAfterTheFormWithTheListsPassengers)
{
    ASSERT_EQ(Gerar(alp, 9990101, "VOUCHER"), "(sem erro)");
    EXPECT_EQ(Vouchers("M.Empresa, M.Codigo, M.Modelo, M.Serie, M.Bilhete, M.NomePass, M.NumDoc,"
                       " IFNULL(C.PassageiroDataNascimento, '-')"),
              V({"99909|00007|   VOUCHER|    1|0000000101|Ana Primeira|A1|1990-01-01",
                 "99909|00007|   VOUCHER|    1|0000000102|Bia Segunda|B2|-",
                 "99909|00007|   VOUCHER|    1|0000000103|Caio Terceiro|C3|1970-03-03"}));
    EXPECT_EQ(Vouchers("M.Tarifa, M.Seguro, M.TaxaEmb, M.Pedagio, M.Balsa, M.TipoBilh, M.SitBilh, M.Sentido, M.Categ,"
                       " M.CodOrig, M.CodDes, M.CodEmb, M.Desemb, M.CodLin, M.CodAgExt, M.Agencia, M.CodOAg, M.Operador,"
                       " M.OrgExp, M.Class, M.TipoSI, M.TipVenda, M.MotViag, M.ExcBag, M.Saida = CURRENT_DATE + INTERVAL 10 DAY,"
                       " M.HorInic, M.Poltrona IS NULL, M.Viagem IS NULL, M.DataDigit = CURRENT_DATE")[0],
              "45.0000|1.0000|2.0000|1.5000|0.5000|02|N|1|01|9621|9622|9621|9622|96201|9621|9621|9621|S999|RG|02|00|1|6|0.0000|1|"
              "08:00:00|1|1|1");
    // Every complement carries the same priced values; the total paid is the itinerary's.
    const V complementos = Vouchers("C.TarifaTipo, C.ValorTotalPago, C.TarifaReal, C.TarifaPromocional, C.Viagem_Id");
    ASSERT_EQ(complementos.size(), 3u);
    EXPECT_EQ(complementos[0], "Líquida|50.0000|33.3300|33.3300|9620001");
    EXPECT_EQ(complementos[0], complementos[1]);
    EXPECT_EQ(complementos[1], complementos[2]);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItemBPe I JOIN MyOrb.MSGPA50 M ON M.Id = I.MSGPA50_Id"
                     " WHERE I.Venda_Id = 9990101 AND M.Empresa = '99909'"),
              "3");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ALPPassagemEmitida WHERE ALPPassagem_Id = 9990101"), "3");
}

// The issuing code and the sale item by the form's kind: a "VOUCHER" form without requisition takes
// the agency's voucher company; "ECF…" forms give fiscal-printer items, BPe forms BPe items, other
// forms printed-form items; forms other than "VOUCHER" carry the form's company.
TEST_F(AlpVoucher, IssuingCodeAndSaleItemsByTheFormsKind)
{
    ExecRaw("UPDATE ALP SET Requisicao_Id = NULL WHERE Id = 9990101;"
            " INSERT INTO PessoaEmpresa (Id, Pessoa_Id, Codigo) VALUES (9990102, 9990102, '321');"
            " UPDATE Seccionamento SET Pessoa_Id_Emitente = 9990102 WHERE Id = 9620001");
    ASSERT_EQ(Gerar(alp, 9990103, "VOUCHER", 500), "(sem erro)");
    EXPECT_EQ(Vouchers("M.Codigo, M.Bilhete"), V({"00321|0000000501"}));

    ExecRaw(kLimparProprio + kMundoProprio);
    ASSERT_EQ(Gerar(alp, 9990101, "ECF1"), "(sem erro)");
    EXPECT_EQ(Vouchers("M.Codigo, M.Modelo"), V(3, "99909|      ECF1"));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 9990101"), "3");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9990101"), "0");

    ExecRaw(kLimparProprio + kMundoProprio);
    ASSERT_EQ(Gerar(alp, 9990101, "BPE"), "(sem erro)");
    EXPECT_EQ(Vouchers("M.Codigo"), V(3, "99909"));
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9990101"), "3");

    // Any other form: printed-form sale items.
    ExecRaw(kLimparProprio + kMundoProprio);
    ASSERT_EQ(Gerar(alp, 9990101, "PAPEL"), "(sem erro)");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9990101"), "3");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9990101"), "0");
}

// The fare engine refuses the complement of an itinerary whose trip is unknown: nothing of the set
// stays, though the first voucher and its sale item were written before.
TEST_F(AlpVoucher, AFailureRollsTheWholeSetBack)
{
    ExecRaw("UPDATE ALPPassagem SET Viagem_Id = 9620999 WHERE Id = 9990101");
    const std::string erro = Gerar(alp, 9990101);
    EXPECT_EQ(erro.rfind("Erro ao emitir voucher no atendimento\r\n", 0), 0u) << erro;
    EXPECT_EQ(Vouchers("M.Id"), V());
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9990101"), "0");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ALPPassagemEmitida WHERE ALPPassagem_Id = 9990101"), "0");
    // An unknown itinerary writes nothing and passes.
    EXPECT_EQ(Gerar(alp, 9990299), "(sem erro)");
}

// A second call issues nothing more; a cancelled voucher frees its seat for the next call, which takes
// the next passenger.
TEST_F(AlpVoucher, ASecondCallIssuesNoSecondSet)
{
    ASSERT_EQ(Gerar(alp, 9990101), "(sem erro)");
    EXPECT_EQ(Gerar(alp, 9990101, "BPE", 200),
              "Erro ao emitir voucher no atendimento\r\nAs passagens desta ALP já foram emitidas.");
    EXPECT_EQ(Vouchers("M.Bilhete").size(), 3u);

    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Empresa = '99909' AND Bilhete = '0000000102'");
    ASSERT_EQ(Gerar(alp, 9990101, "BPE", 200), "(sem erro)");
    EXPECT_EQ(Vouchers("M.Bilhete, M.NomePass").back(), "0000000201|Caio Terceiro");
}

// Vouchers beyond the passenger list get an empty name and document and no birth date.
TEST_F(AlpVoucher, VouchersBeyondTheListHaveNoPassenger)
{
    ASSERT_EQ(Gerar(alp, 9990102), "(sem erro)");
    EXPECT_EQ(Vouchers("M.Bilhete, M.NomePass, M.NumDoc, IFNULL(C.PassageiroDataNascimento, '-')"),
              V({"0000000101|Unico Passageiro|U1|2000-01-01", "0000000102|||-", "0000000103|||-"}));
}

// Eight sessions on one itinerary at once: one set of three, no number twice, the others refused.
TEST_F(AlpVoucher, EightSessionsOnOneItineraryIssueOneSet)
{
    const auto respostas = AoMesmoTempo<TSMAlp>(8, "alpvou", [](TSMAlp& m, int i) {
        m.GerarVoucherRequisitada(9990101, 9990101, "9621", "S999", "Caixa", Forma("BPE", 100 + 10 * i), false);
    });
    int certos = 0;
    for (const std::string& r : respostas) {
        if (r == "(sem erro)") ++certos;
        else EXPECT_EQ(r, "Erro ao emitir voucher no atendimento\r\nAs passagens desta ALP já foram emitidas.");
    }
    EXPECT_EQ(certos, 1);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Empresa = '99909'"), "3");
    EXPECT_EQ(Contar("SELECT COUNT(DISTINCT Bilhete) FROM MyOrb.MSGPA50 WHERE Empresa = '99909'"), "3");
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM ALPPassagemEmitida WHERE ALPPassagem_Id = 9990101"), "3");
}

} // namespace
