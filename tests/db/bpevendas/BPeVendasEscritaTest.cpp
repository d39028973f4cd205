// The sales module's BPe helpers that write, against the database: the access key recorded on a
// ticket's BPe sale items with the ticket's data handed back, a voucher's BPe turned back (the ticket
// cancelled, the voucher in force again, the day's issue file), and open-date vouchers issued in
// quantity (numbers, the passengers of an ALP requisition, a failure or a missing number leaving
// nothing, eight sessions at once).
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using korvane::test::AoMesmoTempo;
using korvane::test::ExecRaw;
using korvane::test::FalhaDeTeste;
using korvane::test::Mensagem;
using korvane::test::Operacao;
using korvane::test::ScalarRaw;

namespace {

// Tickets 55601..55699 and every voucher of companies 00056 and 00057 (the ones issued here), with
// what hangs on them; agencies 5561 and 5562, line 5561 of company 00056 (person 55601), the voucher
// counter of 00056 at 5561 (both agencies in state Y6), the requisition passengers of ALP ticket 55601.
const char* const kLimpar =
    "DELETE FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 55601 AND 55699"
    "  OR MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo IN ('00056', '00057'));"
    " DELETE FROM VendaItem WHERE MSGPA50_Id BETWEEN 55601 AND 55699;"
    " DELETE FROM VendaItemECF WHERE MSGPA50_Id BETWEEN 55601 AND 55699;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN"
    "  (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo IN ('00056', '00057') OR Id BETWEEN 55601 AND 55699);"
    " DELETE FROM MyOrb.MSATA63 WHERE CCODIGO IN ('00056', '00057');"
    " DELETE FROM MyOrb.DescontoItem WHERE Empresa IN ('00056', '00057');"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 55601 AND 55699"
    "  OR Passagem_Id_Vinculada BETWEEN 55601 AND 55699;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 55601 AND 55699 OR Codigo IN ('00056', '00057');"
    " DELETE FROM BPeNumeracao WHERE Empresa = '00056';"
    " DELETE FROM AlpRequisitadaPassageiro WHERE AlpPassagem_Id = 55601;"
    " DELETE FROM Linha WHERE Id = 55601; DELETE FROM Seccionamento WHERE Id IN (55601, 55602);"
    " DELETE FROM Localidade WHERE Id = 55601; DELETE FROM UF WHERE Id = 55601;"
    " DELETE FROM PessoaEmpresa WHERE Id = 55601; DELETE FROM Pessoa WHERE Id = 55601";

class BPeVendasEscrita : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        ExecRaw(kLimpar);
        // The other taxes of a voucher's complement (each program sets its own value).
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('OutrosTributos', '4,5')");
        ExecRaw("INSERT INTO Pessoa (Id, NomeUsual) VALUES (55601, 'Viação Teste 56');"
                " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (55601, '00056', 55601);"
                " INSERT INTO UF (Id, Nome, Sigla, ICMSSaida) VALUES (55601, 'Estado 56', 'Y6', 12);"
                " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (55601, 'Cidade 56', 55601);"
                " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES"
                "  (55601, '5561', 'Origem 56', 55601), (55602, '5562', 'Destino 56', 55601);"
                " INSERT INTO Linha (Id, Codigo, Pessoa_Id, SeccionamentoOrigem_Id, SeccionamentoDestino_Id)"
                "  VALUES (55601, '5561', 55601, 55601, 55602);"
                " INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00056', '5561', 'VOUCHER', '7', 0)");
    }
    void TearDown() override
    {
        ExecRaw(kLimpar);
        ExecRaw("DELETE FROM Parametro WHERE Nome = 'OutrosTributos'");
    }

    // The open-date voucher template: no travel date, no seat, line 5561 from 5561 to 5562.
    static std::shared_ptr<TMSGPA50_v2> Modelo()
    {
        auto m = std::make_shared<TMSGPA50_v2>();
        m->Codigo = m->Empresa = "00056";
        m->Modelo = "VOUCHER";
        m->CodLin = m->Linha = "5561";
        m->Sentido = "1";
        m->Venda = m->Hora = rtl::EncodeDateTime(2027, 1, 5, 10, 0, 0, 0);
        m->CodOrig = m->CodEmb = m->CodAgExt = m->Agencia = "5561";
        m->CodDes = m->Desemb = "5562";
        m->Tarifa = 80;
        m->TipoBilh = "01";
        m->SitBilh = "N";
        m->NomePass = "MODELO";
        m->NumDoc = "100";
        m->OrgExp = "SSP";
        return m;
    }
    static std::shared_ptr<TSessao> Sessao(const std::string& agencia = "5561")
    {
        auto s = std::make_shared<TSessao>();
        s->Seccionamento_Codigo = agencia;
        s->Seccionamento_Nome = "Origem 56";
        s->Funcionario_CodigoSAT = "556";
        s->Funcionario_NomeUsual = "Operador 556";
        return s;
    }
    // The vouchers written, by number: company|model|series|number|passenger|document|issuer|seat;...
    static std::string Vouchers()
    {
        return ScalarRaw("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', Codigo, Modelo, Serie, Bilhete, NomePass, NumDoc, OrgExp,"
                         " IFNULL(Poltrona, 'NULL')) ORDER BY Bilhete SEPARATOR ';'), '-')"
                         " FROM MyOrb.MSGPA50 WHERE Codigo IN ('00056', '00057')");
    }
    // Notes, BPe sale items and complements of those vouchers, and the counter's last number.
    static std::string Satelites()
    {
        return ScalarRaw(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO IN ('00056', '00057')),"
            " (SELECT COUNT(*) FROM VendaItemBPe WHERE MSGPA50_Id IN (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo IN ('00056', '00057'))),"
            " (SELECT COUNT(*) FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id IN"
            "   (SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo IN ('00056', '00057'))),"
            " (SELECT UltimoBilhete FROM BPeNumeracao WHERE Empresa = '00056'))");
    }
    static std::string ArquivoEmissao()
    {
        return korvane::test::HomeDeTeste() + "EmissaoBPe/" + rtl::FormatDateTime("dd-mm-yy", rtl::Now()) + ".txt";
    }
    static std::string Ler(const std::string& caminho)
    {
        std::ifstream f(caminho);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    korvane::test::SessaoDeTeste sessao_;
};

// ---- The access key -----------------------------------------------------------------------------

// 55601: a seated ticket of company 00056 with two BPe sale items; 55602: an open-date ticket of a
// company without registry; 55603: a seat that is no number; 55699: no ticket, but a sale item.
TEST_F(BPeVendasEscrita, TheAccessKeyIsRecordedAndTheTicketsDataHandedBack)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodOrig, CodDes, Poltrona) VALUES"
            " (55601, '00056', '       BPE', '    3', '0000000041', '5561', '5562', '07'),"
            " (55602, '00058', '       BPE', '    3', '0000000042', '5561', '5562', NULL),"
            " (55603, '00058', '       BPE', '    3', '0000000043', '5561', '5562', 'AB');"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (556, 55601), (557, 55601), (556, 55603), (556, 55699)");
    struct Caso {
        std::int32_t passagem;
        bool semObjeto;
        const char* esperado; // the object's fields, or "-" for none
    } casos[] = {
        {55601, false, "00056|Viação Teste 56|       BPE|    3|0000000041|5561|5562|7|K55601"},
        {55601, true, "00056|Viação Teste 56|       BPE|    3|0000000041|5561|5562|7|K55601"},
        {55602, false, "00058||       BPE|    3|0000000042|5561|5562|0|K55602"},
        {55699, false, "antes|||||||0|antes"}, // no ticket: the object as it came
        {55699, true, "-"},
    };
    TSMVendas vendas;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.passagem) + (k.semObjeto ? " without object" : ""));
        std::shared_ptr<TDadosChaveAcesso> dados;
        if (!k.semObjeto) {
            dados = std::make_shared<TDadosChaveAcesso>();
            dados->SetBilheteEmpresa("antes");
            dados->SetChaveAcesso("antes");
        }
        const std::string chave = "K" + std::to_string(k.passagem);
        vendas.IncluirChaveAcesso(k.passagem, chave, dados);
        const std::string obtido =
            !dados ? "-"
                   : dados->BilheteEmpresa() + "|" + dados->EmpresaNomeUsual() + "|" + dados->BilheteModelo() + "|" +
                         dados->BilheteSerie() + "|" + dados->BilheteNumero() + "|" + dados->Origem_Codigo() + "|" +
                         dados->Destino_Codigo() + "|" + std::to_string(dados->Poltrona()) + "|" + dados->ChaveAcesso();
        EXPECT_EQ(obtido, k.esperado);
        // Every sale item of the ticket carries the key, also without a ticket.
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ':', IFNULL(GROUP_CONCAT(DISTINCT ChaveAcessoZGV), '-')) FROM VendaItemBPe"
                            " WHERE MSGPA50_Id = " + std::to_string(k.passagem)),
                  k.passagem == 55601 ? "2:K55601" : k.passagem == 55699 ? "1:K55699" : "0:-");
    }

    // A seat that is no number: the conversion error, after the key was recorded.
    auto dados = std::make_shared<TDadosChaveAcesso>();
    const std::string erro = Mensagem([&] { vendas.IncluirChaveAcesso(55603, "K55603", dados); });
    EXPECT_NE(erro.find("AB"), std::string::npos) << erro;
    EXPECT_EQ(dados->ChaveAcesso(), "");
    EXPECT_EQ(ScalarRaw("SELECT ChaveAcessoZGV FROM VendaItemBPe WHERE MSGPA50_Id = 55603"), "K55603");
}

// ---- A voucher's BPe turned back ----------------------------------------------------------------

// Voucher 55611 ("E", issued) with BPe ticket 55612 (link 10) and a substitution link of the BPe that
// stays; 55613 a BPe without a voucher; 55614 another voucher in "E" that nothing touches.
void TicketsDoVoucher()
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, SitBilh) VALUES"
            " (55611, '00056', '   VOUCHER', '    7', '0000000011', 'E'),"
            " (55612, '00056', '       BPE', '    3', '0000000012', 'N'),"
            " (55613, '00056', '       BPE', '    3', '0000000013', 'N'),"
            " (55614, '00056', '   VOUCHER', '    7', '0000000014', 'E');"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (55611, 55612, 10), (55614, 55612, 3);"
            " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (556, 55612), (556, 55613);"
            " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (556, 55612);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (556, 55611), (556, 55612), (556, 55613)");
}

// Each ticket as identity/situation; the links; the sale items by kind.
std::string EstadoDoVoucher()
{
    return ScalarRaw(
        "SELECT CONCAT_WS(' # ',"
        " (SELECT GROUP_CONCAT(CONCAT(Id, '=', Codigo, Modelo, Serie, Bilhete, '/', SitBilh) ORDER BY Id) FROM MyOrb.MSGPA50"
        "   WHERE Id BETWEEN 55611 AND 55614),"
        " (SELECT IFNULL(GROUP_CONCAT(CONCAT(Passagem_Id_Principal, '>', Passagem_Id_Vinculada, ':', Tipo) ORDER BY Id), '-')"
        "   FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada BETWEEN 55611 AND 55614),"
        " (SELECT IFNULL(GROUP_CONCAT(MSGPA50_Id ORDER BY MSGPA50_Id), '-') FROM VendaItem WHERE MSGPA50_Id BETWEEN 55611 AND 55614),"
        " (SELECT IFNULL(GROUP_CONCAT(MSGPA50_Id ORDER BY MSGPA50_Id), '-') FROM VendaItemECF WHERE MSGPA50_Id BETWEEN 55611 AND 55614),"
        " (SELECT IFNULL(GROUP_CONCAT(MSGPA50_Id ORDER BY MSGPA50_Id), '-') FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 55611 AND 55614))");
}

TEST_F(BPeVendasEscrita, AVouchersBPeIsTurnedBackInOneTransactionThenTheIssueFileGetsItsLine)
{
    TicketsDoVoucher();
    std::filesystem::remove(ArquivoEmissao());
    const std::string antes = EstadoDoVoucher();
    TSMVendas vendas;

    // A failing step leaves everything as it was, and writes no line.
    {
        FalhaDeTeste falha("VendaItemBPe", Operacao::Delete);
        falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
        EXPECT_EQ(Mensagem([&] { vendas.AtualizarPassagemVoucher("Rejeição 556", 55612, "56", "BPE", "3", "12"); }),
                  "Erro ao converter BP-e para voucher: " + falha.Texto());
    }
    EXPECT_EQ(EstadoDoVoucher(), antes);
    EXPECT_FALSE(std::filesystem::exists(ArquivoEmissao()));

    // The BPe renamed (padded by the database) and cancelled, its issue link and sale items gone, the
    // voucher in force; the substitution link and the other tickets untouched.
    EXPECT_TRUE(vendas.AtualizarPassagemVoucher("Rejeição 556", 55612, "00056", "BPE", "3", "912"));
    EXPECT_EQ(EstadoDoVoucher(),
              "55611=00056   VOUCHER    70000000011/N,55612=00056       BPE    30000000912/C,"
              "55613=00056       BPE    30000000013/N,55614=00056   VOUCHER    70000000014/E"
              " # 55614>55612:3 # 55613 # - # 55611,55613");
    const std::string arquivo = Ler(ArquivoEmissao());
    EXPECT_NE(arquivo.find(" às "), std::string::npos) << arquivo;
    EXPECT_NE(arquivo.find(" = Rejeição 556:55612|00056|BPE|3|912\n"), std::string::npos) << arquivo;

    // Without an issue link: cancelled and its items deleted; no voucher comes back (55614 stays "E").
    EXPECT_TRUE(vendas.AtualizarPassagemVoucher("sem vínculo\r\nsegunda linha", 55613, "00056", "BPE", "3", "913"));
    EXPECT_EQ(EstadoDoVoucher(),
              "55611=00056   VOUCHER    70000000011/N,55612=00056       BPE    30000000912/C,"
              "55613=00056       BPE    30000000913/C,55614=00056   VOUCHER    70000000014/E"
              " # 55614>55612:3 # - # - # 55611");
    // The caller's line breaks do not split the line.
    EXPECT_NE(Ler(ArquivoEmissao()).find(" = sem vínculo  segunda linha:55613|00056|BPE|3|913\n"), std::string::npos);
}

TEST_F(BPeVendasEscrita, AnIssueFileThatCannotBeWrittenDoesNotFailTheCommittedConversion)
{
    TicketsDoVoucher();
    // A plain file where the folder should be: the folder cannot be made.
    const std::string pasta = korvane::test::HomeDeTeste() + "EmissaoBPe";
    std::filesystem::remove_all(pasta);
    std::ofstream(pasta) << "not a folder";
    TSMVendas vendas;
    bool resposta = false;
    EXPECT_EQ(Mensagem([&] { resposta = vendas.AtualizarPassagemVoucher("x", 55612, "00056", "BPE", "3", "912"); }),
              "(sem erro)");
    EXPECT_TRUE(resposta);
    std::filesystem::remove(pasta);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(SitBilh, (SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 55611)) FROM MyOrb.MSGPA50"
                        " WHERE Id = 55612"),
              "CN");
}

// ---- Open-date vouchers in quantity ---------------------------------------------------------------

TEST_F(BPeVendasEscrita, OpenDateVouchersAreNumberedInTheAgencysSeriesWithTheRequisitionsPassengers)
{
    ExecRaw("INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, Nome, NumDoc, OrgExp) VALUES"
            " (55601, 'PRIMEIRO', '11', 'SSP/SP'), (55601, 'SEGUNDO', '22', 'SSP/MG')");
    TSMVendas vendas;
    auto m = Modelo();
    vendas.BPe_ConfirmarPassagemEmAberto_Voucher(m, Sessao(), 3, 55601);
    // Three tickets; the third keeps the second passenger (the template carries it on).
    EXPECT_EQ(Vouchers(), "00056|   VOUCHER|    7|0000000001|PRIMEIRO|11|SSP/SP|NULL;"
                          "00056|   VOUCHER|    7|0000000002|SEGUNDO|22|SSP/MG|NULL;"
                          "00056|   VOUCHER|    7|0000000003|SEGUNDO|22|SSP/MG|NULL");
    EXPECT_EQ(Satelites(), "3|3|3|3");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE CCODIGO = '00056'"
                        " AND MOP LIKE '%Venda de passagem em aberto (VOUCHER)%'"
                        " AND MOP LIKE '%Linha........: 5561\r\nDescrição....: Origem 56 x Destino 56%'"
                        " AND MOP LIKE '%Operador 556%'"),
              "3");
    // The template keeps the last ticket's identity and passenger.
    EXPECT_EQ(m->Codigo + "|" + m->Modelo + "|" + m->Serie + "|" + m->Bilhete + "|" + m->NomePass,
              "00056|VOUCHER|    7|0000000003|SEGUNDO");

    // Without a requisition the template's passenger; a requisitioned "02" keeps its issuing company;
    // a quantity of 0 writes nothing.
    auto requisitado = Modelo();
    requisitado->Codigo = "00057";
    requisitado->TipoBilh = "02";
    vendas.BPe_ConfirmarPassagemEmAberto_Voucher(requisitado, Sessao(), 1, 0);
    vendas.BPe_ConfirmarPassagemEmAberto_Voucher(Modelo(), Sessao(), 0, 0);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Codigo, Bilhete, NomePass, TipoBilh) FROM MyOrb.MSGPA50 WHERE Codigo = '00057'"),
              "00057|0000000004|MODELO|02");
    EXPECT_EQ(Satelites(), "4|4|4|4");
}

TEST_F(BPeVendasEscrita, AFailedOrUnnumberedBatchOfVouchersLeavesNothing)
{
    ExecRaw("INSERT INTO AlpRequisitadaPassageiro (AlpPassagem_Id, Nome) VALUES (55601, 'A'), (55601, 'B'), (55601, 'C')");
    TSMVendas vendas;
    const std::string prefixo = "SMVendas.ConfirmarPassagemEmAberto_Voucher - ";
    {
        // The third of three fails: the first two go with it, and their numbers come back.
        FalhaDeTeste falha("MyOrb.MSGPA50", Operacao::Insert, "NEW.NomePass = 'C'");
        falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
        const std::string erro = Mensagem([&] { vendas.BPe_ConfirmarPassagemEmAberto_Voucher(Modelo(), Sessao(), 3, 55601); });
        EXPECT_EQ(erro.rfind(prefixo, 0), 0u) << erro;
        EXPECT_NE(erro.find(falha.Texto()), std::string::npos) << erro;
    }
    EXPECT_EQ(Vouchers(), "-");
    EXPECT_EQ(Satelites(), "0|0|0|0");

    // An agency without a voucher series: refused before anything is written, rather than tickets of an
    // empty identity.
    const std::string erro = Mensagem([&] { vendas.BPe_ConfirmarPassagemEmAberto_Voucher(Modelo(), Sessao("5562"), 2, 0); });
    // The text is the message and the class, then where the error was raised.
    const std::string semSerie = prefixo + "Numeração de VOUCHER não configurada para a agência 5562 e a empresa 00056. Exception";
    EXPECT_EQ(erro.rfind(semSerie, 0), 0u) << erro;
    EXPECT_EQ(Vouchers(), "-");
    const std::string semModelo = Mensagem([&] { vendas.BPe_ConfirmarPassagemEmAberto_Voucher(nullptr, Sessao(), 1, 0); });
    EXPECT_EQ(semModelo.rfind(prefixo + "Passagem não informada. Exception", 0), 0u) << semModelo;

    // The same call then succeeds.
    vendas.BPe_ConfirmarPassagemEmAberto_Voucher(Modelo(), Sessao(), 3, 55601);
    EXPECT_EQ(Satelites(), "3|3|3|3");
}

TEST_F(BPeVendasEscrita, EightSessionsIssuingVouchersAtOnceGetDistinctNumbers)
{
    const auto respostas = AoMesmoTempo<TSMVendas>(8, "voucher56", [](TSMVendas& v, int i) {
        auto m = Modelo();
        m->NomePass = "SESSAO " + std::to_string(i);
        v.BPe_ConfirmarPassagemEmAberto_Voucher(m, Sessao(), 2, 0);
    });
    for (const std::string& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', COUNT(*), COUNT(DISTINCT Bilhete), MIN(Bilhete), MAX(Bilhete),"
                        " COUNT(DISTINCT NomePass)) FROM MyOrb.MSGPA50 WHERE Codigo = '00056'"),
              "16|16|0000000001|0000000016|8");
    EXPECT_EQ(Satelites(), "16|16|16|16");
}

} // namespace
