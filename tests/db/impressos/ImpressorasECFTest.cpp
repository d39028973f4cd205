// TSMImpressos fiscal printers against the database: the printers of a point of sale with their next
// numbers, the fiscal data of a ticket, and the provider dspECF's update flags and new key.
#include "common/uTipo/ImpressoraFiscal.h"
#include "modules/impressos/uSMImpressos.h"
#include "platform/data/DataPacket.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/PacoteDelta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

const char* const kApagar =
    "DELETE FROM VendaItemECF WHERE MSGPA50_Id BETWEEN 9604000 AND 9604099;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9604000 AND 9604099;"
    " DELETE FROM ECFItem WHERE ECF_Id IN (SELECT Id FROM ECF WHERE Seccionamento_Id = 9604001);"
    " DELETE FROM ECF WHERE Seccionamento_Id = 9604001;"
    " DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9604000 AND 9604099; DELETE FROM Pessoa WHERE Id BETWEEN 9604000 AND 9604099;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9604000 AND 9604099;";

// Point of sale 4 of agency G961 has a printer of company 96040 (sequence 7, tickets numbered 40,
// 80 and then 60) and one of 96041 (sequence 10, no ticket yet); point of sale 5 another of 96040.
const std::string kMundo = std::string(kApagar) +
    " INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9604001, 'G961', 'Agência Fiscal');"
    " INSERT INTO Pessoa (Id, Nome, NomeUsual) VALUES (9604001, 'Viação Um', 'Um'), (9604002, 'Viação Dois', 'Dois');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9604001, '96040', 9604001), (9604002, '96041', 9604002);"
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (9604001, 9604001);"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete, NumeroOrdemUsuarioECF)"
    "  VALUES (9604001, 9604001, 'FIS-1', 'COM1', 9604001, 4, 7, 'S', 30, 1),"
    "  (9604002, 9604001, 'FIS-2', 'COM2', 9604002, 4, 10, 'T', 99, 2),"
    "  (9604003, 9604001, 'FIS-3', 'COM3', 9604001, 5, 8, 'U', 1, 3);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, SitBilh) VALUES"
    "  (9604001, '96040', '96040', ' ECFG96107', '    S', '0000000040', 'N'),"
    "  (9604002, '96040', '96040', ' ECFG96107', '    S', '0000000080', 'N'),"
    "  (9604003, '96040', '96040', ' ECFG96107', '    S', '0000000060', 'N');"
    " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id, NumeroECF, COO, CCF) VALUES (9604001, 9604001, 'BE-1', 123, 45);";

class ImpressorasECFDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ExecRaw(kMundo); }
    static void TearDownTestSuite() { ExecRaw(kApagar); }
    korvane::test::SessaoDeTeste sessao;
    TSMImpressos impressos;
};

// The model suffix has two digits here; the next number is the highest at or above the newest
// ticket's (80, though 60 came last), or the printer's own when the model has no ticket.
TEST_F(ImpressorasECFDb, ThePrintersOfAPointOfSale)
{
    EXPECT_EQ(korvane::test::LinhasDoPacote(impressos.ImpressorasECF("G961", 4).AsBytes()),
              V({"96040|G961|FIS-1|S|ECFG96107|7|COM1|80|", "96041|G961|FIS-2|T|ECFG96110|10|COM2|99|"}));
    EXPECT_EQ(korvane::test::LinhasDoPacote(impressos.ImpressorasECF("G961", 6).AsBytes()), V{});

    auto dados = impressos.CarregarDadosEmissaoECF(9604001);
    EXPECT_EQ(dados->NumeroFabricacaoECF() + "|" + dados->CCF() + "|" + dados->COO(), "BE-1|45|123");
    auto nenhum = impressos.CarregarDadosEmissaoECF(9604002);
    EXPECT_EQ(nenhum->NumeroFabricacaoECF() + "|" + nenhum->CCF() + "|" + nenhum->COO(), "||");
}

// The looked-up columns travel but are never written (a change to them is not an error, and changes
// nothing); a new group gets its key in pId and its printers take it.
TEST_F(ImpressorasECFDb, TheProviderFlagsAndTheNewKey)
{
    impressos.DSServerModuleCreate();
    impressos.QECF.Close();
    impressos.QECF.Params().ParamByName("Id").SetAsInteger(9604001);
    rtl::Variant owner;
    const data::packet::DataPacket pacote = impressos.dspECF.GetPacket(owner);
    ASSERT_EQ(pacote.Rows.size(), 1u);

    korvane::test::Delta d(pacote);
    d.Mestre(data::packet::rsUnmodified, {{"Id", 9604001}, {"Seccionamento_Id", 9604001}});
    d.Detalhe("QECFItem", data::packet::rsOriginal, {{"Id", 9604003}, {"ECF_Id", 9604001}, {"Serial", "FIS-3"},
                                                     {"Empresa_Codigo", "96040"}, {"NumeroOrdemUsuarioECF", 3}});
    d.Detalhe("QECFItem", data::packet::rsModified, {{"Serial", "FIS-3B"}, {"Empresa_Codigo", "XXXXX"},
                                                     {"Empresa_NomeUsual", "Outra"}, {"NumeroOrdemUsuarioECF", 9}});
    db::TApplyResult r = impressos.dspECF.ApplyUpdates(d.Pacote(), -1);
    ASSERT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Serial, '/', Pessoa_Id, '/', NumeroOrdemUsuarioECF) FROM ECFItem WHERE Id = 9604003"),
              "FIS-3B/9604001/9");

    korvane::test::Delta novo(pacote);
    novo.Mestre(data::packet::rsInserted, {{"Seccionamento_Id", 9604001}, {"Seccionamento_Nome", "não gravado"}});
    novo.Detalhe("QECFItem", data::packet::rsInserted, {{"Serial", "FIS-NOVA"}, {"Pessoa_Id", 9604002}, {"PDV", 6}});
    r = impressos.dspECF.ApplyUpdates(novo.Pacote(), -1);
    ASSERT_EQ(r.ErrorCount, 0) << (r.Errors.empty() ? "" : r.Errors[0].Message);
    const std::string id = ScalarRaw("SELECT MAX(Id) FROM ECF WHERE Seccionamento_Id = 9604001");
    EXPECT_NE(id, "9604001");
    ASSERT_EQ(r.Delta.Rows.size(), 1u);
    int pId = -1;
    for (std::size_t i = 0; i < r.Delta.Fields.size(); ++i)
        if (r.Delta.Fields[i].Name == "pId") pId = static_cast<int>(i);
    ASSERT_GE(pId, 0);
    EXPECT_EQ(r.Delta.Rows[0].Values[pId].AsString(), id);
    EXPECT_EQ(ScalarRaw("SELECT ECF_Id FROM ECFItem WHERE Serial = 'FIS-NOVA'"), id);
}

} // namespace
