// The seat-confirmation demo as the seed files load it: the BPe numbering of agency 0002 for company
// 00001 and the voucher numbering of 00053, the issuer look-up, and the example request beside the
// README, which must name the seeded trip as the seed has it.
#include "common/uTipo/Horario.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/RedeDemo.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace korvane::test;

namespace {

// The rows of 180_Servico.sql and 281_ConfirmacaoPoltrona.sql, emptied before both load anew.
const char* const kLimpar = R"SQL(
DELETE FROM SeccionamentoCatracaEletronica WHERE Id IN (54001, 54002); DELETE FROM BPeEmpresaEmitente;
DELETE FROM BPeNumeracao; DELETE FROM Fidelidade WHERE Id = 54001; DELETE FROM ZuPassagem.Gateway WHERE Id = 54001;
DELETE FROM ZuPassagem.Gateway_Param WHERE Id = 54001; DELETE FROM ModeloImpresso WHERE Id = 79001;
DELETE FROM SerieImpresso WHERE Id = 79001; DELETE FROM Produto WHERE Id = 79001; DELETE FROM ProdutoImpresso WHERE Id = 79001;
DELETE FROM ProdutoIndividual WHERE Id BETWEEN 79000 AND 79009; DELETE FROM MyOrb.MSGPA50Complemento WHERE Id IN (79001, 79002);
)SQL";

// The suite setup loads the seeds once, so the tests share one database state. Drawing a ticket
// number changes that state: the numbering test expects to start at 0000000001, which holds as
// long as no other test of the suite draws from the same numbering first.
class DemoConfirmacao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // All the clearing runs before the first seed file. BPeNumeracao is emptied here too, so
        // numbers drawn by an earlier run do not shift those expected below.
        ExecRaw(kLimparRedeDemo);
        ExecRaw(kLimparTarifasDemo);
        ExecRaw(kLimpar);
        for (const char* f : {"db/seed/ZGV/010_Localidades.sql", "db/seed/ZGV/020_Agencias.sql", "db/seed/ZGV/040_Rede.sql",
                              "db/seed/ZGV/180_Servico.sql", "db/seed/ZGV/281_ConfirmacaoPoltrona.sql"})
            ExecRaw(ReadText(SourcePath(f)));
    }
    // Joins the four parts of a ticket's key without trimming, so padding counts in the
    // comparison: series 1 reads "    1", five characters wide.
    static std::string Texto(const TBPe_Bilhete& b) { return b.Codigo + "/" + b.Modelo + "/" + b.Serie + "/" + b.Bilhete; }

    // Members are built in the order declared, so the session exists before the service is asked
    // for. The service is held by reference and is not owned by the fixture.
    SessaoDeTeste sessao;
    TKorvaneServidor& s = ServicoDeTeste();
};

TEST_F(DemoConfirmacao, CompanyOneIssuesBPeAtSaoPauloAndCompanyFiftyThreeVouchers)
{
    // The origin 0002 lies in SP; each call hands out the next number.
    EXPECT_EQ(ScalarRaw("SELECT U.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id"
                        " JOIN UF U ON U.Id = L.UF_Id WHERE S.Codigo = '0002'"),
              "SP");
    // The same agency answers 1 for one company and 0 for the other, so the result depends on the
    // company and not on the agency alone.
    EXPECT_EQ(ScalarRaw("SELECT Func_EmpresaBpe('00001', '0002')"), "1");
    EXPECT_EQ(ScalarRaw("SELECT Func_EmpresaBpe('00053', '0002')"), "0");
    // The order of these calls matters: the same arguments give 1 and then 2, and an extra call
    // before them would shift both.
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilheteUF("0002", "00001", "BPE", "SP")), "00001/BPE0002SP/    1/0000000001");
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilheteUF("0002", "00001", "BPE", "SP")), "00001/BPE0002SP/    1/0000000002");
    // Still number 1 after two were drawn for 00001, so this numbering counts apart. The voucher
    // model also stays bare, where the BPE one carries agency and state.
    EXPECT_EQ(Texto(*s.BPe_CalcularSerieBilheteUF("0002", "00053", "VOUCHER", "SP")), "00053/VOUCHER/    1/0000000001");
}

TEST_F(DemoConfirmacao, TheRecordedFormTicketsLieOnTripOneElevenWithAndWithoutASeat)
{
    // The two used forms of the stock are the two recorded tickets, on the trip's day, line and time.
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(Numero ORDER BY Numero) FROM ProdutoIndividual WHERE Produto_Id = 79001"
                        " AND Utilizado = 1 AND Seccionamento_Id = 2"),
              "1001,1002");
    // The trip's day, time and line are join conditions, so a ticket that differs in one of them
    // drops out of the list instead of showing a wrong value. The ticket without a seat has seat
    // "00".
    EXPECT_EQ(ScalarRaw("SELECT GROUP_CONCAT(CONCAT(TRIM(M.Modelo), '/', TRIM(M.Serie), '/', M.Bilhete, '/', M.Poltrona)"
                        " ORDER BY M.Id) FROM MyOrb.MSGPA50 M JOIN Viagem V ON V.Id = 111 JOIN Horario H ON H.Id = V.Horario_Id"
                        " JOIN Linha L ON L.Id = H.Linha_Id WHERE M.Id IN (79001, 79002) AND M.Saida = V.DataSaida"
                        " AND M.HorPart = V.HoraSaida AND M.CodLin = L.Codigo"),
              "BP/1/0000001001/05,BP/1/0000001002/00");
}

TEST_F(DemoConfirmacao, TheExampleRequestNamesTheSeededTrip)
{
    const auto pedido = json::Unmarshal<THorarioConfirmarFastPrecificacao>(
        boost::json::parse(ReadText(SourcePath("exemplos/confirmacao-pdv.json"))));
    // Asserted, not merely expected, because the lines below dereference the request and its
    // nested objects.
    ASSERT_TRUE(pedido);
    // Every nested object the confirmation reads is present.
    ASSERT_TRUE(pedido->DadosHorario && pedido->Sessao && pedido->FImpresso && pedido->Contrato && pedido->DadosPasseLivre);
    EXPECT_EQ(pedido->TipoConfirmacao, tpVenda);
    EXPECT_EQ(pedido->Modelo_Codigo, "BPE");
    EXPECT_EQ(pedido->Sessao->Seccionamento_Codigo, "0002");
    const auto& h = *pedido->DadosHorario;
    // Both sides join the same seven values in the same order. The query fixes trip 111, so the
    // request must carry that id as well as the matching schedule, line and category.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(V.Id, '/', H.Id, '/', L.Id, '/', L.Codigo, '/', L.Descricao, '/', H.Sentido, '/', T.CategoriaSAT)"
                        " FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
                        " JOIN TipoVeiculo T ON T.Id = V.TipoVeiculo_Id WHERE V.Id = 111"),
              std::to_string(h.Viagem_Id) + "/" + std::to_string(h.Horario_Id) + "/" + std::to_string(h.Linha_Id) + "/" +
                  h.Linha_Codigo + "/" + h.Linha_Descricao + "/" + h.Sentido + "/" + h.Categoria);
}

TEST_F(DemoConfirmacao, TheExamplePacketCarriesThePointOfSalesFullFieldList)
{
    data::TClientDataSet cds;
    cds.SetXMLData(ReadText(SourcePath("exemplos/pacote-passagem-vazio.xml")));
    EXPECT_EQ(cds.RecordCount(), 0);
    const auto& campos = CamposPassagem();
    // Stops the test when the counts differ, which keeps campos[i] within bounds in the loop.
    ASSERT_EQ(cds.FieldDefs().Count(), static_cast<int>(campos.size()));
    for (int i = 0; i < cds.FieldDefs().Count(); ++i) {
        const data::TFieldDef& d = cds.FieldDefs()[i];
        // Fields are compared by position, so a field that is present but out of order fails too.
        EXPECT_EQ(d.Name, campos[i].Nome);
        EXPECT_EQ(d.DataType, campos[i].Tipo) << d.Name;
        EXPECT_EQ(d.Size, campos[i].Tamanho) << d.Name;
        EXPECT_FALSE(d.Required) << d.Name;
    }
}

} // namespace
