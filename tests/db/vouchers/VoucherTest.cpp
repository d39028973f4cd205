// The vouchers beside a ticket and the removal of a re-marking fee voucher. The world: agency "4801"
// (state "XV") whose voucher company is "48" (its issuing person), the "VOUCHER" counter of company
// 00048 at 4801 (series 1, next number 123), sale 48001, and three tickets of company 00048 at 4801:
// 48001 (BPe, complement with trip 77 and the referral code "AB12"), 48002 (sold on a fiscal printer:
// no seat, departure time 00:00, a complement full of NULLs) and 48003 (no complement).
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/rpc/Out.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

namespace {

// The deletes come first, so the world is rebuilt whatever the last test or run left. MSGPA50,
// PassagemVinculo, VendaItemBPe, MSATA63 and SeguroViagemPassagem are emptied whole, because tests
// count or list their rows without a filter: a count of 3 in MSGPA50 means that no voucher was
// written. The counter stores the last number used, 122, so the first draw gives 123. Agency 4802
// gets no counter.
const std::string kMundo =
    "DELETE FROM UF WHERE Id = 48001 OR Sigla = 'XV'; DELETE FROM Localidade WHERE Id = 48001;"
    " DELETE FROM Seccionamento WHERE Id = 48001 OR Codigo IN ('4801', '4802');"
    " DELETE FROM SeccionamentoAgenciadora WHERE Seccionamento_Id IN (48001, 48002);"
    " DELETE FROM Pessoa WHERE Id = 48009; DELETE FROM PessoaEmpresa WHERE Id = 48009 OR Codigo = '48';"
    " DELETE FROM BPeNumeracao WHERE Agencia IN ('4801', '4802');"
    " DELETE FROM Parametro WHERE Nome IN ('TipoEmpresaSeguroViagem', 'FornecedorSeguroViagem');"
    " DELETE FROM SeguroViagemCertificado WHERE EmpresaCodigo = '00048'; DELETE FROM SeguroViagemPassagem;"
    " DELETE FROM Venda WHERE Id = 48001; DELETE FROM VendaItemBPe;"
    " DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSATA63; DELETE FROM MyOrb.MSGPA50Complemento;"
    " DELETE FROM MyOrb.PassagemVinculo;"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (48001, 'Estado V', 'XV');"
    " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (48001, 'Cidade V', 48001);"
    " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00048', '4801', 'VOUCHER', '1', 122);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoEmpresaSeguroViagem', '0'), ('FornecedorSeguroViagem', '1');"
    " INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES"
    "  (48001, '00048', 'V1', 9001, '00001'), (48002, '00048', 'V1', 9002, '00002');"
    " INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (48001, 48001, 'Venda');"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, HorInic, HorPart,"
    "  CodLin, Linha, Sentido, Categ, Poltrona, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio,"
    "  ExcBag, CodAgExt, Agencia, TipoBilh, SitBilh, Tipo, TipLin, NomePass, NumDoc, OrgExp, Fone, Desconto, TipVenda,"
    "  Operador, MotViag, DataDigit) VALUES"
    "  (48001, '00048', '00048', '       BPE', '    1', '0000000555', '2027-03-01 09:40:00', '09:40:00', '2027-03-10',"
    "   '2027-03-10', '08:00:00', '08:00:00', '4801', '4801', '1', '01', '07', '4801', '4802', '4801', '4802', 100, 2, 5,"
    "   1, 3, 0, '4801', '4801', '01', 'N', NULL, '2', 'ANA VIAJANTE', '123', 'SSP', '11 9999-0000', 0, '1', 'S48', 1, NULL),"
    "  (48002, '00048', '00048', '       ECF', '    2', '0000000777', '2027-03-01 10:05:00', '10:05:00', '2027-03-10',"
    "   '2027-03-10', '08:00:00', '00:00:00', '4801', '4801', '1', '01', NULL, '4801', '4802', '4801', '4802', 80, 0, 5,"
    "   0, 0, 0, '4801', NULL, '01', 'N', NULL, '2', 'BRUNO', '456', NULL, NULL, 0, '1', 'S48', 1, '2027-03-01 10:06:00'),"
    "  (48003, '00048', '00048', '       BPE', '    1', '0000000556', '2027-03-01 11:00:00', '11:00:00', '2027-03-10',"
    "   '2027-03-10', '08:00:00', '08:00:00', '4801', '4801', '1', '01', '08', '4801', '4802', '4801', '4802', 100, 0, 5,"
    "   0, 0, 0, '4801', '4801', '01', 'N', NULL, '2', 'CAIO', '789', NULL, NULL, 0, '1', 'S48', 1, NULL);"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, Pessoa_Id, IDAmigo, Desconto_Id, TarifaReal,"
    "  ValorTotalPago, TarifaTipo, EmbarqueRealizado) VALUES"
    "  (48001, 77, 5, 'AB12', 0, 100, 111, 'Normal', 1),"
    "  (48002, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0);" +
    korvane::test::Cenario()
        .Agencia(48001, "4801", "Agência V").Com("Localidade_Id", 48001).Com("Pessoa_Id_Emitente", 48009)
        .Empresa(48009, "Viação Voucher", "48")
        .Sql();

std::shared_ptr<TSessao> Sessao(const std::string& agencia = "4801")
{
    auto s = std::make_shared<TSessao>();
    s->Seccionamento_Codigo = agencia;
    s->Funcionario_CodigoSAT = "S48";
    return s;
}

class Vouchers : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(kMundo); }

    // The other-revenue voucher of ticket 48001 with link type `tipo`; its id.
    std::int32_t OutrasReceitas(std::int32_t passagem, std::int32_t tipo, const char* bilhete = "123",
                                const char* serie = "1")
    {
        rpc::Out<std::int32_t> id;
        // The caller gives the number and series here; they are not drawn from the counter. An
        // exception passes through this helper, which lets the failure tests wrap it in Mensagem.
        EXPECT_TRUE(vendas.GravarVOUCHEROutrasReceitas(passagem, "", "VOUCHER", serie, bilhete, "25",
                                                       rtl::Currency(12.5), id, "4801", "S48", tipo));
        return id.Value;
    }
    static std::string Voucher(std::int32_t id)
    {
        // The brackets make the padding visible. CONCAT_WS leaves out NULL parts without a trace,
        // so the seat gets an IFNULL. The last part adds up the charges, which come to 11 on
        // ticket 48001 (2 + 5 + 1 + 3 + 0), so 0.0000 shows that they were not copied.
        return ScalarRaw("SELECT CONCAT_WS('|', Codigo, Empresa, CONCAT('[', Modelo, ']'), CONCAT('[', Serie, ']'), Bilhete,"
                         " IFNULL(Poltrona, 'NULL'), Tarifa, TipoBilh, SitBilh, CodAgExt, Agencia, Operador, NomePass,"
                         " Seguro + TaxaEmb + Balsa + Pedagio + ExcBag) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(id));
    }
    static V Vinculos()
    {
        // Each entry reads principal>linked>type. The rows come in order of Id, so the expected
        // lists follow the order of writing.
        return ColumnRaw("SELECT CONCAT_WS('>', Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) FROM MyOrb.PassagemVinculo"
                         " ORDER BY Id");
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(Vouchers, AnOtherRevenueVoucherCopiesTheTicketPadsItsIdentityAndIsWrittenOncePerLinkType)
{
    const std::int32_t multa = OutrasReceitas(48001, 9);
    ASSERT_GT(multa, 0);
    // The model is filled with blanks to ten characters, the series to five, and the number with
    // zeros to ten. The ticket's seat 07 and fare 100 are not taken over: the voucher has no seat
    // and bears its own 12.5.
    EXPECT_EQ(Voucher(multa), "00048|00048|[   VOUCHER]|[    1]|0000000123|NULL|12.5000|25|N|4801|4801|S48|ANA VIAJANTE|0.0000");
    // The trip and its times come from the ticket, while the sale date is the current one and not
    // the ticket's.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Saida, Viagem, HorInic, HorPart, CodLin, Linha, CodOrig, CodDes,"
                        " DATE(Venda) = CURRENT_DATE) FROM MyOrb.MSGPA50 WHERE Id = " + std::to_string(multa)),
              "2027-03-10|2027-03-10|08:00:00|08:00:00|4801|4801|4801|4802|1");
    // Trip 77 comes from the ticket's complement; both amounts are the voucher's own fare, not the
    // 100 and 111 stored there.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Viagem_Id, TarifaReal, ValorTotalPago) FROM MyOrb.MSGPA50Complemento"
                        " WHERE MSGPA50_Id = " + std::to_string(multa)),
              "77|12.5000|12.5000");
    const std::string nota = ScalarRaw("SELECT mOp FROM MyOrb.MSATA63 WHERE cBilhet = '0000000123'");
    // With position 0, rfind tests only the start of the text. The date and time follow at that
    // point and change from run to run, so the rest of the note is sought separately.
    EXPECT_EQ(nota.rfind("Operação.......: VOUCHER Outras Receitas\r\nTipo...........: 9\r\nData e hora....: ", 0), 0u) << nota;
    EXPECT_NE(nota.find(" ( Servidor ) \r\nPassagem origem: 00048        BPE     1 0000000555\r\n"), std::string::npos) << nota;

    // The second call for the same ticket and link type answers the first voucher and writes nothing.
    EXPECT_EQ(OutrasReceitas(48001, 9, "124"), multa);
    // Another link type gets a voucher of its own beside it.
    const std::int32_t seguro = OutrasReceitas(48001, 11, "125");
    EXPECT_NE(seguro, multa);
    EXPECT_EQ(Vinculos(), (V{"48001>" + std::to_string(multa) + ">9", "48001>" + std::to_string(seguro) + ">11"}));
    // The number 124 of the repeated call was not stored: the two vouchers are those numbered 123
    // and 125.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER'"), "2");

    // A ticket without a complement gives the voucher's complement trip 0.
    const std::int32_t semComplemento = OutrasReceitas(48003, 9, "126");
    EXPECT_EQ(ScalarRaw("SELECT Viagem_Id FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " + std::to_string(semComplemento)), "0");
}

TEST_F(Vouchers, TheOutIdStartsAtZeroAndAFailureCarriesThePrefix)
{
    // A caller's variable that held another id: an unknown ticket leaves 0 in it, and writes nothing.
    rpc::Out<std::int32_t> id;
    id.Value = 777;
    // An unknown ticket is no error here: the call still answers true, so a caller has to look at
    // the id, where 0 means that there is no voucher.
    EXPECT_TRUE(vendas.GravarVOUCHEROutrasReceitas(49999, "", "VOUCHER", "1", "1", "25", rtl::Currency(1), id, "4801",
                                                   "S48", 9));
    EXPECT_EQ(id.Value, 0);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "3");

    // An agency without a voucher company.
    ExecRaw("UPDATE MyOrb.MSGPA50 SET CodAgExt = '4899' WHERE Id = 48003");
    // This world holds no agency 4899, so no voucher company is found for it. The refusal has its
    // own text and gets the writer's prefix in front.
    const std::string semEmpresa = Mensagem([&] { OutrasReceitas(48003, 9); });
    EXPECT_EQ(semEmpresa, "Erro ao gravar o VOUCHER Outras Receitas: \r\rA configuração da empresa emitente do voucher "
                          "ainda\rnão foi feita para esta agência.\r\rInforme o comercial sobre este problema!");
    // A voucher identity already stored: the insert's own prefix inside the writer's.
    OutrasReceitas(48001, 9, "130");
    // Link type 11 differs from the stored 9, so the once-per-type answer does not step in and the
    // insert meets the identity already used. Only the start is compared, as the server's text
    // goes on with the key.
    const std::string repetida = Mensagem([&] { OutrasReceitas(48001, 11, "130"); });
    EXPECT_EQ(repetida.rfind("Erro ao gravar o VOUCHER Outras Receitas: Erro ao gerar voucher outras receitas: Duplicate entry", 0), 0u)
        << repetida;
}

TEST_F(Vouchers, TheInsuranceAndFeeVouchersDrawTheAgencysNumberAndCoexist)
{
    vendas.GravarVoucherSeguroViagem(Sessao(), "00048", 48001, 48001, rtl::Currency(3.5), false);
    vendas.GravarVoucherTaxaRemarcacao(Sessao(), "00048", 48001, 48001, rtl::Currency(20));
    const V ids = ColumnRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER' ORDER BY Id");
    ASSERT_EQ(ids.size(), 2u);
    // Both wrappers draw from the same counter: 122 is stored, so the insurance gets 123 and the
    // fee 124. They differ in ticket type, 27 for the insurance and 25 for the fee, and in link
    // type, 11 and 9.
    EXPECT_EQ(Voucher(std::stoi(ids[0])), "00048|00048|[   VOUCHER]|[    1]|0000000123|NULL|3.5000|27|N|4801|4801|S48|ANA VIAJANTE|0.0000");
    EXPECT_EQ(Voucher(std::stoi(ids[1])), "00048|00048|[   VOUCHER]|[    1]|0000000124|NULL|20.0000|25|N|4801|4801|S48|ANA VIAJANTE|0.0000");
    EXPECT_EQ(Vinculos(), (V{"48001>" + ids[0] + ">11", "48001>" + ids[1] + ">9"}));
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Venda_Id, '>', MSGPA50_Id) FROM VendaItemBPe ORDER BY Id"),
              (V{"48001>" + ids[0], "48001>" + ids[1]}));
    // There is one row only: the insurance voucher takes certificate 48001 of the two in store,
    // and the fee voucher takes none.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(Passagem_Id, ':', SeguroViagemCertificado_Id)) FROM SeguroViagemPassagem"),
              ids[0] + ":48001");

    // A new fee voucher replaces the old one: its links, row and sale item go first.
    vendas.GravarVoucherTaxaRemarcacao(Sessao(), "00048", 48001, 48001, rtl::Currency(25));
    // The replaced fee voucher's 124 is not given out again: the new one draws 125. The insurance
    // voucher of the same ticket and sale keeps its row, link and sale item, so the removal must
    // pick out the fee voucher alone.
    const V depois = ColumnRaw("SELECT CONCAT(Id, '|', Bilhete) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER' ORDER BY Id");
    ASSERT_EQ(depois.size(), 2u);
    EXPECT_EQ(depois[0], ids[0] + "|0000000123");
    const std::string novo = depois[1].substr(0, depois[1].find('|'));
    EXPECT_EQ(depois[1], novo + "|0000000125");
    EXPECT_EQ(Vinculos(), (V{"48001>" + ids[0] + ">11", "48001>" + novo + ">9"}));
    EXPECT_EQ(ColumnRaw("SELECT MSGPA50_Id FROM VendaItemBPe ORDER BY Id"), (V{ids[0], novo}));
}

TEST_F(Vouchers, TheSubstitutionsInsuranceVoucherAddsTheSubstitutionLink)
{
    vendas.GravarVoucherSeguroViagemSubstituicao("4801", "S48", "00048", 0, 48001, 48001, rtl::Currency(3.5), true);
    const std::string voucher = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER'");
    // One voucher has two links to the same ticket: 11 for the insurance and then 3 for the
    // substitution. The insurance row is still written once.
    EXPECT_EQ(Vinculos(), (V{"48001>" + voucher + ">11", "48001>" + voucher + ">3"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM SeguroViagemPassagem WHERE Passagem_Id = " + voucher), "1");
}

// The wrappers treat a missing number and a missing ticket differently: the first passes in
// silence, so a caller is not told that no voucher exists, and the second raises an error.
// GravarVOUCHEROutrasReceitas, in contrast, answers an unknown ticket with id 0 and no error.
TEST_F(Vouchers, WithoutAVoucherNumberTheWrappersWriteNothingAndAFailureReadsErroCrCr)
{
    // No counter at agency 4802: nothing written, nothing said.
    vendas.GravarVoucherSeguroViagem(Sessao("4802"), "00048", 48001, 48001, rtl::Currency(3.5), true);
    vendas.GravarVoucherTaxaRemarcacao(Sessao("4802"), "00048", 48001, 48001, rtl::Currency(20));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "3");
    EXPECT_TRUE(Vinculos().empty());

    // A ticket that does not exist gets no voucher: the wrapper's own message behind "Erro! " CR CR.
    EXPECT_EQ(Mensagem([&] { vendas.GravarVoucherSeguroViagem(Sessao(), "00048", 49999, 48001, rtl::Currency(1), false); }),
              "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas de seguro viagem!");
    EXPECT_EQ(Mensagem([&] { vendas.GravarVoucherTaxaRemarcacao(Sessao(), "00048", 49999, 48001, rtl::Currency(1)); }),
              "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas de multa de remarcação!");
    // The insurer's failure (no certificate left) is wrapped the same way.
    ExecRaw("DELETE FROM SeguroViagemCertificado WHERE EmpresaCodigo = '00048'");
    const std::string semCertificado =
        Mensagem([&] { vendas.GravarVoucherSeguroViagem(Sessao(), "00048", 48001, 48001, rtl::Currency(1), false); });
    EXPECT_EQ(semCertificado.rfind("Erro! \r\rErro ao inserir dados do seguro viagem certificado/passagem: ", 0), 0u)
        << semCertificado;
}

TEST_F(Vouchers, TheComputerisedVoucherCopiesTheTicketAsExchangedWithItsComplement)
{
    // The complement of ticket 48001 holds discount 0, which becomes NULL in the voucher's
    // complement; the other values compared below are copied as they are.
    EXPECT_TRUE(vendas.GravarVOUCHERInformatizadoECF(48001, 48001));
    const std::string voucher = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER'");
    // This voucher is close to a full copy: seat 07, fare 100 and the charges are kept, where the
    // other-revenue voucher drops them. What changes is the identity, with Codigo "48" beside
    // Empresa "00048", the situation, now E, and the sale date, which loses its time while Hora
    // keeps 09:40:00.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Codigo, Empresa, CONCAT('[', Modelo, ']'), CONCAT('[', Serie, ']'), Bilhete,"
                        " Venda, HorInic, HorPart, Hora, IFNULL(DataDigit, 'NULL'), SitBilh, TipoBilh, Poltrona, Tarifa,"
                        " Seguro, TaxaEmb, Balsa, Pedagio, NomePass, Fone, Operador, MotViag, TipLin)"
                        " FROM MyOrb.MSGPA50 WHERE Id = " + voucher),
              "48|00048|[   VOUCHER]|[    1]|0000000123|2027-03-01 00:00:00|08:00:00|08:00:00|09:40:00|NULL|E|01|07|"
              "100.0000|2.0000|5.0000|1.0000|3.0000|ANA VIAJANTE|11 9999-0000|S48|1|2");
    // This link runs the other way from the fee and insurance ones: the voucher is the principal
    // and the ticket the linked side, with type 10.
    EXPECT_EQ(Vinculos(), (V{voucher + ">48001>10"}));
    // The referral code is copied as text, letters and all.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Viagem_Id, Pessoa_Id, IDAmigo, IFNULL(Desconto_Id, 'NULL'), TarifaReal,"
                        " ValorTotalPago, TarifaTipo, EmbarqueRealizado) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " +
                        voucher),
              "77|5|AB12|NULL|100.0000|111.0000|Normal|1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Venda_Id, '>', MSGPA50_Id) FROM VendaItemBPe"), "48001>" + voucher);
    // Two notes are written, in this order: one under the ticket's number that names the voucher,
    // and one under the voucher's number that names the ticket, so either leads to the other.
    const V notas = ColumnRaw("SELECT CONCAT(cBilhet, '|', mOp) FROM MyOrb.MSATA63 ORDER BY Id");
    ASSERT_EQ(notas.size(), 2u);
    EXPECT_EQ(notas[0].rfind("0000000555|Operação.......: Vínculo VOUCHER Emitido\r\nData e hora....: ", 0), 0u) << notas[0];
    EXPECT_NE(notas[0].find(" ( Servidor ) \r\nVOUCHER Emidido: 48    VOUCHER     1 0000000123"), std::string::npos) << notas[0];
    EXPECT_EQ(notas[1].rfind("0000000123|Operação.......: VOUCHER Emissão\r\n", 0), 0u) << notas[1];
    EXPECT_NE(notas[1].find("Passagem origem: 00048        BPE     1 0000000555\r\n"), std::string::npos) << notas[1];

    // The ticket has its voucher: a second call writes nothing.
    EXPECT_TRUE(vendas.GravarVOUCHERInformatizadoECF(48001, 48001));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER'"), "1");
}

TEST_F(Vouchers, TheComputerisedVoucherOfAFiscalPrinterTicketStoresItsEmptyPartsAsNull)
{
    EXPECT_TRUE(vendas.GravarVOUCHERInformatizadoECF(48002, 48001));
    const std::string voucher = ScalarRaw("SELECT Id FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER'");
    // A HorPart of 00:00:00 counts as no time and turns into NULL; the NULL seat, Agencia and
    // OrgExp stay NULL and do not become blanks. DataDigit loses its 10:06:00 and keeps the date.
    // Each part that may be NULL needs its own IFNULL, or CONCAT_WS would drop it and move the
    // later ones forward.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Poltrona, 'NULL'), IFNULL(HorPart, 'NULL'), HorInic,"
                        " IFNULL(Agencia, 'NULL'), IFNULL(OrgExp, 'NULL'), DataDigit, SitBilh, TipoBilh)"
                        " FROM MyOrb.MSGPA50 WHERE Id = " + voucher),
              "NULL|NULL|08:00:00|NULL|NULL|2027-03-01 00:00:00|E|01");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Viagem_Id, 'NULL'), IFNULL(Pessoa_Id, 'NULL'), IFNULL(IDAmigo, 'NULL'),"
                        " IFNULL(TarifaTipo, 'NULL'), EmbarqueRealizado) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = " +
                        voucher),
              "NULL|NULL|NULL|NULL|0");
}

TEST_F(Vouchers, TheComputerisedVoucherRefusesAnAgencyWithoutAVoucherNumber)
{
    // Without the counter row there is no number to draw. The insurance and fee wrappers pass over
    // that in silence, but this voucher raises an error that names the agency and the company.
    ExecRaw("DELETE FROM BPeNumeracao WHERE Agencia = '4801'");
    db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
    EXPECT_EQ(Mensagem([&] { vendas.GravarVOUCHERInformatizadoECF(48001, 48001); }),
              "Erro ao gerar VOUCHER informatizado / ecf: Numeração de VOUCHER não configurada para a agência 4801 e a"
              " empresa 00048.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50"), "3");
}

TEST_F(Vouchers, SessionsAtOnceGiveATicketOneVoucherOfEachKind)
{
    constexpr int n = 8;
    // Even sessions write the other-revenue voucher and odd ones the computerised, four of each,
    // all for ticket 48001.
    const auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(n, "voucher", [](TSMVendas& v, int i) {
        db::NivelTransacao venda(KorvaneServidor->ConexaoMysqlGravacao());
        if (i % 2) {
            v.GravarVOUCHERInformatizadoECF(48001, 48001);
        } else {
            rpc::Out<std::int32_t> id;
            // Numbers 500, 502, 504 and 506 in series 7 differ from each other and from the
            // counter's series 1, so no clash of identities would stop a second voucher; the rule
            // of one per ticket and link type has to do it.
            v.GravarVOUCHEROutrasReceitas(48001, "", "VOUCHER", "7", std::to_string(500 + i), "25", rtl::Currency(1), id,
                                          "4801", "S48", 9);
        }
        venda.Confirmar();
    });
    // All eight calls end without an error yet leave two vouchers: the six that came late wrote
    // nothing and raised nothing.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), std::string("(sem erro)")), n);
    EXPECT_EQ(ColumnRaw("SELECT Tipo FROM MyOrb.PassagemVinculo ORDER BY Tipo"), (V{"9", "10"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TRIM(Modelo) = 'VOUCHER'"), "2");
}

TEST_F(Vouchers, TheFeeVoucherCleanUpRemovesTheFirstFeeVoucherAlone)
{
    // Ticket 48003 plays the fee voucher of 48001 (type 9) and is also linked to 48002 with type
    // 3, while 48002 plays an insurance voucher (type 11). The removal therefore has to clear both
    // links to 48003, not just the one it was found by, and leave 48002 with its link and sale
    // item.
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (48001, 48003, 9), (48002, 48003, 3), (48001, 48002, 11);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (48001, 48003), (48001, 48002);");
    vendas.ExcluirTaxaRemarcacao(48001);
    EXPECT_EQ(ColumnRaw("SELECT Id FROM MyOrb.MSGPA50 ORDER BY Id"), (V{"48001", "48002"}));
    EXPECT_EQ(Vinculos(), (V{"48001>48002>11"}));
    EXPECT_EQ(ColumnRaw("SELECT MSGPA50_Id FROM VendaItemBPe"), (V{"48002"}));
    // No fee link: nothing happens.
    vendas.ExcluirTaxaRemarcacao(48001);
    // Ticket 48001 still has its link of type 11, and 48002 is no longer the principal of any:
    // neither has a fee link, so both calls leave the rows as they are.
    vendas.ExcluirTaxaRemarcacao(48002);
    EXPECT_EQ(Vinculos(), (V{"48001>48002>11"}));
}
