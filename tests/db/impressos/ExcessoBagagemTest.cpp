// TSMImpressos excess-baggage tickets against the database: the kind of number read from the model,
// what the excess ticket copies, the refusals that leave nothing, the fiscal printer's counter, the
// list, the deletion and the baggage-label check.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Passagem.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/rpc/Out.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Everything of company 96020 (base tickets 9602001 and 9602002, the excess tickets and the vouchers
// of the fiscal-printer kind).
const char* const kApagar =
    "DELETE C FROM MyOrb.MSGPA50Complemento C JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id WHERE P.Codigo = '96020';"
    " DELETE V FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada WHERE P.Codigo = '96020';"
    " DELETE E FROM ExcessoBagagem E JOIN MyOrb.MSGPA50 P ON P.Id = E.Passagem_Id_Excesso WHERE P.Codigo = '96020';"
    " DELETE FROM ExcessoBagagem WHERE Passagem_Id_Bilhete BETWEEN 9602000 AND 9602099;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '96020';"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = '96020';"
    " DELETE FROM VendaItemBPe WHERE Venda_Id = 9602001; DELETE FROM VendaItemECF WHERE Venda_Id = 9602001;"
    " DELETE FROM VendaItem WHERE Venda_Id = 9602001;"
    " DELETE FROM Venda WHERE Id = 9602001;"
    " DELETE FROM BPeNumeracao WHERE Agencia = 'E962';"
    " DELETE FROM ECFItem WHERE Id BETWEEN 9602000 AND 9602099; DELETE FROM ECF WHERE Id BETWEEN 9602000 AND 9602099;"
    " DELETE FROM EmbarqueItemBagagem WHERE Empresa = '96020';"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9602000 AND 9602099; DELETE FROM Pessoa WHERE Id BETWEEN 9602000 AND 9602099;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9602000 AND 9602099;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9602000 AND 9602099; DELETE FROM UF WHERE Id BETWEEN 9602000 AND 9602099;";

// Agency E962 issues vouchers as company 96020 and numbers them; agency E961 has no voucher company.
const std::string kMundo = std::string(kApagar) +
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (9602001, 'Estado Excesso', 'ZE');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9602001, 'Cidade Excesso', 9602001);"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9602001, 'Viação Excesso', 'Excesso');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9602001, '96020', 9602001);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, Pessoa_Id_Emitente) VALUES"
    "  (9602001, 'E961', 'Agência sem voucher', 9602001, NULL), (9602002, 'E962', 'Agência Excesso', 9602001, 9602001);"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('96020', 'E962', 'VOUCHER', '1', 700);"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (9602001, 9602002, 'Venda');"
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9602001, 9602002);"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete) VALUES"
    "  (9602001, 9602001, 'SER-EXC', 9602001, 2, 1, '1', 5);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, HorInic, HorPart, CodLin,"
    "  Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, NomePass, NumDoc, OrgExp, Tarifa, Seguro, TaxaEmb,"
    "  CodAgExt, TipoBilh, SitBilh) VALUES"
    "  (9602001, '96020', '96020', '       EXC', '    1', '0000000001', '2026-05-01', '2026-05-03', '2026-05-03', '07:00:00',"
    "   '07:20:00', '77', '1', '01', '12', 'E962', 'E961', 'E962', 'E961', 'Rui Bagagem', '55', 'cnh', 90, 2, 4, 'E962', '01', 'N'),"
    "  (9602002, '96020', '96020', '       EXC', '    1', '0000000002', '2026-05-01', '2026-05-03', '2026-05-03', '07:00:00',"
    "   '07:20:00', '77', '1', '01', '13', 'E962', 'E961', 'E962', 'E961', 'Eva Bagagem', '56', 'Título', 90, 2, 4, 'E962', '01', 'N');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, Pessoa_Id, IDAmigo, IntermediacaoValor,"
    "  DescontoValor) VALUES (9602001, 4242, 'Normal', 9602001, 'AMIGO', 3, 5);";

// Rows are seeded once for the suite and stay between tests, so each confirmation meant to succeed
// uses a form number of its own (31, 32, 43, 51, 52, 61, 62, 71), and the refusal test compares
// counts taken before and after instead of fixed totals.
class ExcessoBagagemDb : public ::testing::Test {
protected:
    // kMundo begins with kApagar, so rows left by an interrupted run go first; the fixed ids would
    // otherwise collide with them.
    static void SetUpTestSuite() { ExecRaw(kMundo); }
    static void TearDownTestSuite() { ExecRaw(kApagar); }

    // The request names the base ticket by company, model, series and number. Model and series are
    // padded on the left to ten and five characters, exactly as in the seeded rows. The fare 35.5
    // is the excess charge and differs from the base's 90, so a stored row shows which of the two
    // was used.
    std::shared_ptr<TMSGPA50> Base(const std::string& bilhete)
    {
        auto p = std::make_shared<TMSGPA50>();
        p->Empresa = "96020";
        p->Modelo = "       EXC";
        p->Serie = "    1";
        p->Bilhete = bilhete;
        p->Tarifa = rtl::Currency(35.5);
        p->CodAgExt = "E962";
        p->CodOAg = "0101";
        p->Operador = "OP1";
        p->OpConfir = "OP2";
        p->NumRMD = "9";
        p->PDV = 2;
        return p;
    }
    // The new number goes in without padding. The stored row shows the service's work: "bpe77"
    // becomes "     bpe77", series "1" becomes "    1" and 31 becomes "0000000031".
    std::shared_ptr<TImpresso> Numero(const std::string& modelo, int numero)
    {
        auto i = std::make_shared<TImpresso>();
        i->Empresa_Codigo = "96020";
        i->Modelo_Codigo = modelo;
        i->Serie_Codigo = "1";
        i->Bilhete_Numero = numero;
        return i;
    }
    // Only the agency code varies. The name, the employee code 88 and "Bagageiro" are fixed
    // because the expected note text repeats them.
    std::shared_ptr<TSessao> Sessao(const std::string& agencia)
    {
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = agencia;
        s->Seccionamento_Nome = "Agência Excesso";
        s->Funcionario_CodigoSAT = "88";
        s->Funcionario_NomeUsual = "Bagageiro";
        return s;
    }
    // The current generation; the new ticket's id, the layout in `layout`.
    std::int32_t Confirmar(const std::string& bilheteBase, std::int32_t baseId, const std::string& modelo, int numero,
                           const std::string& agencia = "E962", bool observer = false, std::string* layout = nullptr)
    {
        auto p = Base(bilheteBase);
        auto i = Numero(modelo, numero);
        auto s = Sessao(agencia);
        rpc::Out<std::string> l, imp, lpp;
        rpc::Out<std::int32_t> alt, larg, id;
        // EXPECT_TRUE and not ASSERT_TRUE, because gtest's fatal assertions cannot be used in a
        // function that returns a value. Callers check the returned id themselves. The serial is
        // that of the seeded printer and is sent for every kind of number.
        EXPECT_TRUE(impressos.ConfirmarExcessoBagagem_v3(p, i, baseId, l, imp, lpp, alt, larg, s, observer, "SER-EXC",
                                                         true, 9602001, id));
        // The three texts and the height are joined by bars, so "|||0" means no layout at all. The
        // width is not reported.
        if (layout) *layout = *l + "|" + *imp + "|" + *lpp + "|" + std::to_string(*alt);
        return *id;
    }
    // The brackets make the padding of model and series visible. CONCAT_WS leaves out a NULL
    // argument together with its separator, which would shift the later fields, so the seat is
    // reported as the 0 or 1 of IS NULL and not by its value.
    static std::string Linha(std::int32_t id)
    {
        return ScalarRaw("SELECT CONCAT_WS('|', Codigo, Empresa, CONCAT('[', Modelo, ']'), CONCAT('[', Serie, ']'), Bilhete,"
                         " Tarifa, Seguro, TaxaEmb, TipoBilh, SitBilh, TipVenda, OrgExp, Agencia, CodOAg, Operador, OperConf,"
                         " NumRmd, NomePass, Poltrona IS NULL, Saida) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }
    // Tickets, excess links and BPe sale items as "a/b/c"; straight after seeding this is "2/0/0".
    // Notes and complements are not counted.
    static std::string Contagem()
    {
        return ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Codigo = '96020'), '/',"
                         " (SELECT COUNT(*) FROM ExcessoBagagem WHERE Passagem_Id_Bilhete BETWEEN 9602000 AND 9602099), '/',"
                         " (SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9602001))");
    }
    // Members are built in declaration order and destroyed in reverse, so the test session exists
    // before the module and outlives it. Keep this order.
    korvane::test::SessaoDeTeste sessao;
    TSMImpressos impressos;
};

// A BPe number: the excess ticket copies the trip and passenger, keeps a listed document kind as
// stored ("cnh") and writes any other as "OUTROS"; its complement copies the base's (fees zeroed),
// and none is written for a base without one; the link, the BPe sale item and the note follow; no
// layout for an electronic number.
TEST_F(ExcessoBagagemDb, AnExcessTicketOnABPeNumber)
{
    std::string layout;
    // The model is sent in lower case on purpose: it must still be taken as a BPe and be stored in
    // the case it was typed.
    const std::int32_t id = Confirmar("0000000001", 9602001, "bpe77", 31, "E962", false, &layout);
    // Fatal, because every later query is built from this id.
    ASSERT_GT(id, 0);
    // Fare 35.5 comes from the request, while insurance and boarding fee are 0 although the base
    // has 2 and 4. The 1 after the passenger's name says the seat is NULL: the base's seat 12 is
    // not carried over. The name, "cnh" and the departure date come from the base row.
    EXPECT_EQ(Linha(id), "96020|96020|[     bpe77]|[    1]|0000000031|35.5000|0.0000|0.0000|13|N|8|cnh|E962|0101|OP1|OP2|9|"
                         "Rui Bagagem|1|2026-05-03");
    EXPECT_EQ(layout, "|||0");
    // TarifaReal and ValorTotalPago both take the excess fare 35.5, while the base's 3 and 5 in
    // the last two columns become 0. The trip, fare type, person and friend id are the base's own.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Viagem_Id, TarifaTipo, Pessoa_Id, IDAmigo, TarifaReal, ValorTotalPago,"
                        " IntermediacaoValor, DescontoValor) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " +
                        std::to_string(id)),
              "4242|Normal|9602001|AMIGO|35.5000|35.5000|0.0000|0.0000");
    EXPECT_EQ(ScalarRaw("SELECT Passagem_Id_Bilhete FROM ExcessoBagagem WHERE Passagem_Id_Excesso = " + std::to_string(id)),
              "9602001");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9602001 AND MSGPA50_Id = " + std::to_string(id)), "1");
    // The note is filed under the new number 31, while its text names the base ticket 0000000001.
    // A search by the base's number would not find it.
    const std::string nota = ScalarRaw("SELECT MOP FROM MyOrb.MSATA63 WHERE CCODIGO = '96020' AND CBILHET = '0000000031'");
    // rfind with position 0 is a prefix test. The text is checked in two pieces because the date
    // and time between them change with each run.
    EXPECT_EQ(nota.rfind("Operação.....: Confirmação de excesso\r\nData e hora..: ", 0), 0u) << nota;
    // The ticket line is built from the padded key, which is why eight blanks stand before EXC:
    // one separator and seven of padding.
    EXPECT_NE(nota.find(" ( Servidor ) \r\nSeccionamento: E962 - Agência Excesso\r\nUsuário......: 88 - Bagageiro\r\n"
                        "Passagem.....: 96020        EXC     1 0000000001"),
              std::string::npos)
        << nota;

    // Ticket 9602002 differs from the first in the two points under test: it has no complement,
    // and its document kind is "Título".
    const std::int32_t semComplemento = Confirmar("0000000002", 9602002, "BPE77", 32);
    EXPECT_EQ(Linha(semComplemento).rfind("96020|96020|[     BPE77]|[    1]|0000000032|35.5000|0.0000|0.0000|13|", 0), 0u)
        << Linha(semComplemento);
    // "Título" is not among the kinds kept as stored, so the new ticket carries OUTROS, whereas
    // "cnh" above passed unchanged.
    EXPECT_NE(Linha(semComplemento).find("|OUTROS|"), std::string::npos);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(semComplemento)), "0");
}

// Refusals leave nothing: a base ticket that does not exist, a voucher number at an agency without a
// voucher company ("VOUCHER" with blanks around is a voucher), the same form number twice. A voucher
// takes the agency's voucher company as its issuer.
TEST_F(ExcessoBagagemDb, RefusalsLeaveNothing)
{
    // Earlier tests leave their tickets in place, so the reference is the count at this moment.
    const std::string antes = Contagem();
    auto p = Base("0000000999");
    auto i = Numero("bpe77", 41);
    auto s = Sessao("E962");
    rpc::Out<std::string> l, imp, lpp;
    rpc::Out<std::int32_t> alt, larg, id;
    // The id sent, 9602001, belongs to a real ticket, but number 0000000999 does not exist. The
    // refusal shows that the base is looked up by the key in the request and not by the id alone.
    EXPECT_EQ(Mensagem([&] { impressos.ConfirmarExcessoBagagem_v3(p, i, 9602001, l, imp, lpp, alt, larg, s, false, "",
                                                                  false, 9602001, id); }),
              "1250 ConfirmarExcessoBagagem - Passagem não encontrada.");
    EXPECT_EQ(Contagem(), antes);

    p = Base("0000000001");
    i = Numero(" VOUCHER ", 42);
    // E961 is seeded with a NULL Pessoa_Id_Emitente, which is what makes it an agency without a
    // voucher company.
    s = Sessao("E961");
    // The lambda captures by reference, so the call sees the p, i and s assigned just above. The
    // line breaks inside the message are bare \r characters and part of the exact text.
    EXPECT_EQ(Mensagem([&] { impressos.ConfirmarExcessoBagagem_v3(p, i, 9602001, l, imp, lpp, alt, larg, s, false, "",
                                                                  false, 9602001, id); }),
              "1250 ConfirmarExcessoBagagem - \r\rA configuração da empresa emitente do voucher ainda\rnão foi feita para "
              "esta agência.\r\rInforme o comercial sobre este problema!");
    EXPECT_EQ(Contagem(), antes);

    // The blanks around the model are dropped before it is padded again, so " VOUCHER " is stored
    // as "   VOUCHER".
    const std::int32_t voucher = Confirmar("0000000001", 9602001, " VOUCHER ", 43);
    // Forty characters end after seven of the ten digits of the number, so the last three are not
    // compared.
    EXPECT_EQ(Linha(voucher).substr(0, 40), "96020|96020|[   VOUCHER]|[    1]|0000000");
    // Taken after voucher 43 was stored, so that the repeated attempt is measured against a state
    // that already holds it.
    const std::string depois = Contagem();
    const std::string repetida = Mensagem([&] {
        p = Base("0000000001");
        i = Numero(" VOUCHER ", 43);
        s = Sessao("E962");
        impressos.ConfirmarExcessoBagagem_v3(p, i, 9602001, l, imp, lpp, alt, larg, s, false, "", false, 9602001, id);
    });
    // The message names the base ticket's number, 0000000001, and not the repeated form number 43.
    // What follows the first \r is left out of the comparison.
    EXPECT_EQ(repetida.rfind("1250 ConfirmarExcessoBagagem - Erro ao gravar a passagem número 0000000001.\r", 0), 0u)
        << repetida;
    // The refused attempt adds no ticket, no excess link and no BPe sale item.
    EXPECT_EQ(Contagem(), depois);
}

// A fiscal-printer number moves the printer's counter unless the observer prints it.
TEST_F(ExcessoBagagemDb, TheFiscalPrinterCounter)
{
    // A lambda and not a stored value, because the counter has to be read again after each
    // confirmation.
    auto contador = [] { return ScalarRaw("SELECT NumeroBilhete FROM ECFItem WHERE Id = 9602001"); };
    // The start value is set here, so the result does not depend on what ran before.
    ExecRaw("UPDATE ECFItem SET NumeroBilhete = 5 WHERE Id = 9602001");
    // With the observer flag the ticket is still created, as the positive id shows; only the
    // counter stays at 5. The model is ECF followed by the agency code E962 and the printer's
    // Sequencial, 1.
    ASSERT_GT(Confirmar("0000000001", 9602001, "ECFE9621", 51, "E962", true), 0);
    EXPECT_EQ(contador(), "5");
    // The lower-case prefix is recognised as well. The counter takes the ticket's number, going
    // from 5 to 52, and is not merely raised by one.
    const std::int32_t id = Confirmar("0000000001", 9602001, "ecfE9621", 52, "E962", false);
    EXPECT_EQ(contador(), "52");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = 9602001 AND MSGPA50_Id = " + std::to_string(id)), "1");
}

// The list shows live excess tickets only; the deletion removes the ticket, its link, complement, BPe
// sale item and notes, and refuses an unknown id.
TEST_F(ExcessoBagagemDb, ListAndDeletion)
{
    const std::int32_t vivo = Confirmar("0000000002", 9602002, "BPE77", 61);
    const std::int32_t cancelado = Confirmar("0000000002", 9602002, "BPE77", 62);
    // The cancellation is written straight into the row; SitBilh 'C' alone must keep number 62 out
    // of the list.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET SitBilh = 'C' WHERE Id = " + std::to_string(cancelado));
    V lista = korvane::test::LinhasDoPacote(impressos.VerificarExcessoBagagem(9602002).AsBytes());
    V esperado;
    // The first test may have left number 32 on the same base ticket, so only numbers 60 to 69 are
    // kept. The text up to the first bar is cut off and does not take part in the comparison.
    for (const std::string& l : lista)
        if (l.find("|96020|     BPE77|    1|000000006") != std::string::npos) esperado.push_back(l.substr(l.find('|') + 1));
    EXPECT_EQ(esperado, V({"96020|     BPE77|    1|0000000061"}));

    EXPECT_TRUE(impressos.ExcluirExcessoBagagem(vivo));
    const std::string v = std::to_string(vivo);
    // Four counts joined without a separator, so "0000" means that each is zero. The note is found
    // by company and number because it has no ticket id in this query. The base has no complement,
    // so none is counted.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT((SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Id = " + v + "), (SELECT COUNT(*) FROM"
                        " ExcessoBagagem WHERE Passagem_Id_Excesso = " + v + "), (SELECT COUNT(*) FROM VendaItemBPe WHERE"
                        " MSGPA50_Id = " + v + "), (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '96020' AND"
                        " CBILHET = '0000000061'))"),
              "0000");
    // The second deletion of the same id throws instead of returning false, and its message has no
    // numeric prefix, unlike those of the confirmation.
    EXPECT_EQ(Mensagem([&] { impressos.ExcluirExcessoBagagem(vivo); }),
              "Erro ao realizar exclusão de passagem: Passagem não encontrada.");
}

// "voucher" in lower case is no voucher: a printed form, recorded as the sale's form item under the
// form's company, with the computerised voucher beside it.
TEST_F(ExcessoBagagemDb, ALowerCaseVoucherIsAPrintedForm)
{
    // The kind test for vouchers is case-sensitive, unlike those for BPe and ECF numbers above.
    // The model is stored as typed, padded to ten.
    const std::int32_t id = Confirmar("0000000001", 9602001, "voucher", 71);
    EXPECT_EQ(Linha(id).rfind("96020|96020|[   voucher]|[    1]|0000000071|", 0), 0u) << Linha(id);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem WHERE Venda_Id = 9602001 AND MSGPA50_Id = " + std::to_string(id)), "1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = 9602001 AND MSGPA50_Id = " + std::to_string(id)), "0");
    // In this link of type 10 the excess ticket stands on the linked side, Passagem_Id_Vinculada,
    // so the query starts from the new id.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Vinculada = " +
                        std::to_string(id)),
              "1");
}

// A label counts as used when a stored row matches. The two negative calls each differ from the
// stored label in one value, number 16 or model ETX, so both number and model must take part in
// the match. The row is removed by the suite's clean-up, which deletes by company.
TEST_F(ExcessoBagagemDb, TheBaggageLabelCheck)
{
    ExecRaw("INSERT INTO EmbarqueItemBagagem (EmbarqueItem_Id, Empresa, Modelo, Serie, Numero) VALUES (9602001, '96020', 'ETQ', '1', 15)");
    EXPECT_TRUE(impressos.ImpressoEtiquetaDeBagagemJaInformado("96020", "ETQ", "1", 15));
    EXPECT_FALSE(impressos.ImpressoEtiquetaDeBagagemJaInformado("96020", "ETQ", "1", 16));
    EXPECT_FALSE(impressos.ImpressoEtiquetaDeBagagemJaInformado("96020", "ETX", "1", 15));
}

} // namespace
