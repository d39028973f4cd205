// TSMImpressos.SerieECF against the database: the printer of an agency, company and point of sale.
#include "common/uTipo/ImpressoraFiscal.h"
#include "modules/impressos/uSMImpressos.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korvane::test::ExecRaw;
using korvane::test::Mensagem;

const std::string kMundo =
    "DELETE FROM ECFItem WHERE Id BETWEEN 87600 AND 87699; DELETE FROM ECF WHERE Id BETWEEN 87600 AND 87699;"
    " DELETE FROM PessoaEmpresa WHERE Pessoa_Id BETWEEN 87600 AND 87699; DELETE FROM Pessoa WHERE Id BETWEEN 87600 AND 87699;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 87600 AND 87699 OR Codigo IN ('8761', '8762');"
    + korvane::test::Cenario()
          .Agencia(87601, "8761", "Agência dos caixas")
          .Agencia(87602, "8762", "Outra agência")
          .Empresa(87650, "Viação Um", "00087")
          .Empresa(87651, "Viação Dois", "08762")
          .Sql() +
    " INSERT INTO ECF (Id, Seccionamento_Id) VALUES (87601, 87601), (87602, 87602);"
    " INSERT INTO ECFItem (Id, ECF_Id, Serial, Porta, Pessoa_Id, PDV, Sequencial, Serie, NumeroBilhete) VALUES"
    "  (87601, 87601, 'SER-A', 'COM1', 87650, 2, 3, 'A', 120),"
    "  (87602, 87601, 'SER-B', 'COM2', 87651, 2, 12, 'B', 7),"
    "  (87603, 87602, 'SER-C', 'COM1', 87650, 2, 1, 'C', 0)";

class SerieECFDb : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(kMundo); }
    korvane::test::SessaoDeTeste sessao;
    TSMImpressos impressos;
};

// A company code shorter than five digits finds the company padded with zeros; the sequence goes into
// the ticket model without leading zeros; PDV is not filled; each company at one point of sale has its
// own printer; another agency's or point of sale's printer is not found.
TEST_F(SerieECFDb, ThePrinterOfAnAgencyCompanyAndPointOfSale)
{
    auto ecf = impressos.SerieECF("8761", "87", 2);
    EXPECT_EQ(ecf->Empresa_Codigo, "00087");
    EXPECT_EQ(ecf->Serial, "SER-A");
    EXPECT_EQ(ecf->PortaSerial, "COM1");
    EXPECT_EQ(ecf->ModeloBilhete, "ECF87613");
    EXPECT_EQ(ecf->NumeroBilhete, 120);
    EXPECT_EQ(ecf->SerieBilhete, "A");
    EXPECT_EQ(ecf->PDV, 0);
    EXPECT_EQ(impressos.SerieECF("8761", "08762", 2)->ModeloBilhete, "ECF876112");
    EXPECT_EQ(impressos.SerieECF("8762", "00087", 2)->Serial, "SER-C");
    EXPECT_EQ(Mensagem([&] { impressos.SerieECF("8761", "00087", 5); }),
              "Impressora não cadastrada ou indisponível ECF no caixa 5");
    EXPECT_EQ(Mensagem([&] { impressos.SerieECF("8762", "08762", 2); }),
              "Impressora não cadastrada ou indisponível ECF no caixa 2");
}

} // namespace
