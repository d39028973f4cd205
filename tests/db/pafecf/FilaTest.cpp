// The BlocoX queue and the Reducao Z queries: which rows are pending, marking one sent, the day's
// ticket values, the queries' periods and optional serial, and the Local methods from many threads
// at once on the one shared connection.
#include "tests/db/pafecf/PAFECFTeste.h"

#include <atomic>
#include <latch>
#include <thread>

#include "platform/rtl/FormatSettings.h"

namespace {

using namespace pafecfteste;

class Fila : public ComFixture {
protected:
    // Three Reducao Z of printer 9780041 (CRZ 41, 42, 43 on the 9th, 10th and 11th) and one of 9780042.
    void SetUp() override
    {
        ComFixture::SetUp();
        rpc::Out<std::string> msg;
        for (int dia : {9, 10, 11}) {
            auto d = Dados("BX978000001", 1, "00" + std::to_string(32 + dia));
            d->SetDataMovimento(rtl::EncodeDate(2026, 12, dia));
            d->SetDataEmissao(rtl::EncodeDate(2026, 12, dia + 1));
            d->SetHoraEmissao(rtl::EncodeTime(23, 50, 0, 0));
            ASSERT_TRUE(modulo.InserirReducaoZ_New(d, msg));
        }
        ASSERT_TRUE(modulo.InserirReducaoZ_New(Dados("BX978000002", 2, "0007"), msg));
    }
    std::int32_t Id(const std::string& crz)
    {
        return std::stoi(Sql("SELECT B.Id FROM ZGV.BlocoX B JOIN ECFItemReducaoZ Z ON Z.Id = B.ECFItemReducaoZ_Id"
                             " WHERE Z.CRZ = '" + crz + "' AND Z.ECFItem_Id = 9780041"));
    }
};

TEST_F(Fila, PendingRowsAndTheNaoGeradoReceipt)
{
    // 0041 stays pending; 0042 was sent with a real receipt; 0043 was "sent" with a "Não gerado" one.
    ExecRaw("UPDATE ZGV.BlocoX SET Enviado = 1, ReciboFisco = 'REC-9' WHERE Id = " + std::to_string(Id("0042")));
    ExecRaw("UPDATE ZGV.BlocoX SET Enviado = 1, ReciboFisco = 'Não gerado: erro' WHERE Id = " + std::to_string(Id("0043")));

    const auto pendentes = Linhas(modulo.BlocoX("BX978000001", 1));
    ASSERT_EQ(pendentes.size(), 1u);
    EXPECT_EQ(pendentes[0].at("CRZ"), "0041");
    EXPECT_EQ(pendentes[0].at("BlocoX_Id"), std::to_string(Id("0041")));
    // The BlocoX values keep the shared names; the printer's and the Reducao Z's come renamed.
    EXPECT_EQ(pendentes[0].at("Id"), pendentes[0].at("BlocoX_Id"));
    EXPECT_EQ(pendentes[0].at("Id_1"), "9780041");
    EXPECT_EQ(pendentes[0].at("DataEmissao"), pendentes[0].at("DataEmissao_1"));
    EXPECT_EQ(pendentes[0].at("Serial"), "BX978000001");
    EXPECT_EQ(pendentes[0].at("CertificadoSenha"), "");

    struct Caso {
        const char* crz;
        std::size_t linhas;
    } casos[] = {{"0041", 1}, {"0042", 0}, {"0043", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.crz);
        EXPECT_EQ(Linhas(modulo.BlocoXLocal("ignored", 99, Id(c.crz))).size(), c.linhas);
    }
    EXPECT_TRUE(Linhas(modulo.BlocoXLocal("", 0, 0)).empty());

    EXPECT_TRUE(modulo.BlocoXEnviadoLocal(Id("0041"), "REC-LOCAL"));
    EXPECT_EQ(Sql("SELECT CONCAT_WS('|', Enviado, ReciboFisco, DataHoraEnvioFisco IS NOT NULL) FROM ZGV.BlocoX WHERE Id = " +
                  std::to_string(Id("0041"))),
              "1|REC-LOCAL|1");
    EXPECT_TRUE(Linhas(modulo.BlocoX("BX978000001", 1)).empty());
    EXPECT_TRUE(modulo.BlocoXEnviado(0, "nada")); // no row: still true
}

TEST_F(Fila, TheDaysTicketValuesByState)
{
    const auto itens = Linhas(modulo.BlocoXItens(9780041, rtl::EncodeDateTime(2026, 12, 10, 15, 0, 0, 0)));
    ASSERT_EQ(itens.size(), 4u);
    std::vector<std::string> resumo;
    for (const auto& i : itens) resumo.push_back(i.at("Sigla") + " " + i.at("Tarifa") + " " + i.at("TotalIsento") + " " + i.at("Total"));
    EXPECT_EQ(resumo, (std::vector<std::string>{"RS 100,5 6,2500 106,7500", "RS 80 1,5000 81,5000", "SC 55,1 5,0000 60,1000", "SC 0 1,0000 1,0000"}));
    EXPECT_EQ(Linhas(modulo.BlocoXItensLocal(9780041, rtl::EncodeDate(2026, 12, 10))).size(), 4u);
    EXPECT_TRUE(Linhas(modulo.BlocoXItensLocal(9780041, rtl::EncodeDate(2026, 12, 11))).empty());
}

TEST_F(Fila, QueriesByAgencyStateAndPeriod)
{
    EXPECT_EQ(Linhas(modulo.DadosECF("97801")).size(), 2u);
    EXPECT_TRUE(Linhas(modulo.DadosECF("97802")).empty());

    // A period of whole days takes the last day's Reducao Z whatever its time of day.
    const auto periodo = Linhas(modulo.DadosECFReducaoZ("97801", rtl::EncodeDateTime(2026, 12, 10, 18, 0, 0, 0),
                                                        rtl::EncodeDate(2026, 12, 11)));
    std::vector<std::string> crz;
    for (const auto& l : periodo) crz.push_back(l.at("NumeroECF") + "/" + l.at("CRZ"));
    EXPECT_EQ(crz, (std::vector<std::string>{"BX978000001/0042", "BX978000001/0043", "BX978000002/0007"}));
    EXPECT_EQ(Linhas(modulo.RelatorioReducaoZ(9780041, rtl::EncodeDate(2026, 12, 9), rtl::EncodeDate(2026, 12, 9))).size(), 1u);
    EXPECT_EQ(Linhas(modulo.RelacaoReducaoZ("RS", rtl::EncodeDate(2026, 12, 1), rtl::EncodeDate(2026, 12, 31), "BX978000002")).size(), 1u);
    EXPECT_EQ(Linhas(modulo.RelacaoReducaoZ("RS", rtl::EncodeDate(2026, 12, 1), rtl::EncodeDate(2026, 12, 31), "")).size(), 4u);

    // Totals by printer: the gross sales summed, the latest CRZ.
    const auto detalhe = Linhas(modulo.DetalheReducaoZ("RS", rtl::EncodeDate(2026, 12, 1), rtl::EncodeDate(2026, 12, 31), ""));
    ASSERT_EQ(detalhe.size(), 2u);
    EXPECT_EQ(detalhe[0].at("NumeroECF") + " " + detalhe[0].at("CRZ") + " " + detalhe[0].at("ValorAcumulado") + " " +
                  detalhe[0].at("ICMS"),
              "BX978000001 0043 3702 12");

    // The last Reducao Z of the agency's point of sale; an empty serial takes any printer of it.
    const auto ultima = Linhas(modulo.DadosUltimaReducaoZ("97801", "", 1));
    ASSERT_EQ(ultima.size(), 1u);
    EXPECT_EQ(ultima[0].at("CRZ") + " " + ultima[0].at("NumeroECF") + " " + ultima[0].at("GTCrip"), "0043 BX978000001 GT1");
    EXPECT_TRUE(Linhas(modulo.DadosUltimaReducaoZ("97801", "BX978000002", 1)).empty());

    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", modulo.DataHoraUltimaReducaoZ("BX978000001")), "12/12/2026 23:50:00");
    EXPECT_EQ(static_cast<double>(modulo.DataHoraUltimaReducaoZ("BX-SEM-REDUCAO")), 0.0);
}

TEST_F(Fila, LocalMethodsFromSixteenThreadsNeverOverlap)
{
    const std::int32_t id = Id("0041");
    std::atomic<int> erros{0}, errados{0};
    std::latch largada(16);
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&, t] {
            SessaoDeTeste propria("pafecf_local" + std::to_string(t));
            TSMPAFECF m;
            largada.arrive_and_wait();
            for (int i = 0; i < 15; ++i) {
                try {
                    if (Linhas(m.BlocoXLocal("", 0, id)).size() != 1) ++errados;
                    if (Linhas(m.BlocoXItensLocal(9780041, rtl::EncodeDate(2026, 12, 10))).size() != 4) ++errados;
                    if (!m.BlocoXEnviadoLocal(0, "nada")) ++errados;
                } catch (const std::exception&) {
                    ++erros;
                }
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(erros.load(), 0);
    EXPECT_EQ(errados.load(), 0);
}

} // namespace
