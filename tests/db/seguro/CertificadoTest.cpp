// Policies from the certificate stock: the oldest free certificate of the company, the kilometres of
// the insured trip, one policy per insurance ticket, the caller's transaction, the refusals with their
// prefix, and sessions taking certificates at once; then the policies of a travel ticket.
#include "host/uSMContainer.h"
#include "platform/db/Connection.h"
#include "tests/db/seguro/SeguroFixture.h"

#include <chrono>
#include <latch>
#include <set>
#include <thread>

using namespace segurotest;

namespace {

const std::string kPrefixo = "Erro ao inserir dados do seguro viagem certificado/passagem: ";

class Certificado : public SeguroDb {
protected:
    bool Gravar(int passagem) { return vendas.GravarSeguroViagemCertificado(passagem, KorvaneServidor->ConexaoMysqlGravacao()); }
    std::string Livres(const std::string& empresa)
    {
        return ScalarRaw("SELECT GROUP_CONCAT(C.Id ORDER BY C.Id) FROM SeguroViagemCertificado C WHERE C.EmpresaCodigo = " +
                         QuotedRaw(empresa) +
                         " AND NOT EXISTS (SELECT 1 FROM SeguroViagemPassagem S WHERE S.SeguroViagemCertificado_Id = C.Id)");
    }
};

} // namespace

TEST_F(Certificado, OldestFreeCertificateWithTheTripKilometres)
{
    EXPECT_TRUE(Gravar(88002));
    // The insurance ticket without trip gets 0 km; the stock is taken in ascending Id.
    EXPECT_TRUE(Gravar(88003));
    EXPECT_EQ(Apolices(), (V{"88002|88001|Capemisa|4.3500|386.5000|-|-|-|Guiche", "88003|88002|Capemisa|3.9000|0.0000|-|-|-|Guiche"}));
    EXPECT_EQ(ScalarRaw("SELECT DataHoraRegistro IS NOT NULL FROM SeguroViagemPassagem WHERE Passagem_Id = 88002"), "1");

    // A second call writes nothing and consumes no certificate.
    EXPECT_TRUE(Gravar(88002));
    EXPECT_EQ(Apolices().size(), 2u);
    EXPECT_EQ(Livres("88001"), "88003");
}

TEST_F(Certificado, CompanyKeyOfTheStock)
{
    struct Caso {
        const char* tipo;
        const char* esperado;
    };
    for (const Caso& c : {Caso{"0", "88002|88001|Capemisa"}, Caso{"1", "88002|88004|Capemisa"}, Caso{"2", "88002|88004|Capemisa"}}) {
        SCOPED_TRACE(c.tipo);
        ReiniciarMundo();
        DefinirParametro("TipoEmpresaSeguroViagem", c.tipo);
        EXPECT_TRUE(Gravar(88002));
        ASSERT_EQ(Apolices().size(), 1u);
        EXPECT_EQ(Apolices()[0].substr(0, std::string(c.esperado).size()), c.esperado);
    }
}

TEST_F(Certificado, CancelledPolicyKeepsItsCertificate)
{
    EXPECT_TRUE(Gravar(88002));
    ExecRaw("INSERT INTO SeguroViagemPassagemCancelamento (Id, SeguroViagemPassagem_Id) SELECT 88001, Id FROM SeguroViagemPassagem"
            " WHERE Passagem_Id = 88002");
    EXPECT_TRUE(Gravar(88003));
    EXPECT_EQ(Apolices()[1].substr(0, 11), "88003|88002");
    // A cancelled policy is still the ticket's policy: nothing is written for it again.
    EXPECT_TRUE(Gravar(88002));
    EXPECT_EQ(Apolices().size(), 2u);
}

TEST_F(Certificado, RefusalsCarryThePrefixAndWriteNothing)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        int passagem;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"unknown ticket", "", 88999, kPrefixo + "Passagem não encontrada para gravar seguro viagem!"},
        {"empty stock", "DELETE FROM SeguroViagemCertificado WHERE EmpresaCodigo = '88001'", 88002,
         kPrefixo + "Não há certificado de seguro viagem disponível para a empresa 88001."},
        {"stock all taken", "INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, SeguroViagemCertificado_Id) VALUES"
                            " (88901, 88901, 88001), (88902, 88902, 88002), (88903, 88903, 88003)",
         88002, kPrefixo + "Não há certificado de seguro viagem disponível para a empresa 88001."},
        {"setting missing", "DELETE FROM Parametro WHERE Nome = 'TipoEmpresaSeguroViagem'", 88002,
         kPrefixo + "Parametro não configurado: TipoEmpresaSeguroViagem"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ReiniciarMundo();
        if (*c.preparo) ExecRaw(c.preparo);
        const V antes = Apolices();
        EXPECT_EQ(Mensagem([&] { Gravar(c.passagem); }), c.mensagem);
        EXPECT_EQ(Apolices(), antes);
    }
}

TEST_F(Certificado, RunsInTheCallersTransaction)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    EXPECT_TRUE(vendas.GravarSeguroViagemCertificado(88002, conexao));
    conexao->Rollback();
    EXPECT_TRUE(Apolices().empty());
    EXPECT_EQ(Livres("88001"), "88001,88002,88003");
}

// A transaction whose view of the policies is older than another session's policy: the certificate
// it takes from that view is taken already, and the next free one is given instead.
TEST_F(Certificado, ACertificateTakenAfterTheTransactionsViewIsNotGivenAgain)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    conexao->StartTransaction();
    EXPECT_TRUE(Linhas(vendas.CarregarSeguroViagemPorPassagem(88001)).empty()); // the transaction's view starts here
    ExecRaw("INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, SeguroViagemCertificado_Id) VALUES (88901, 88901, 88001)");
    EXPECT_TRUE(vendas.GravarSeguroViagemCertificado(88002, conexao));
    conexao->Commit();
    EXPECT_EQ(ScalarRaw("SELECT SeguroViagemCertificado_Id FROM SeguroViagemPassagem WHERE Passagem_Id = 88002"), "88002");
}

// Sessions selling at once, each in its own transaction that stays open a little after the policy,
// get distinct certificates: the lowest ones of the stock, one each.
TEST_F(Certificado, SessionsAtOnceGetDistinctCertificates)
{
    const int n = 8;
    std::string bilhetes, certificados;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(88100 + i);
        bilhetes += std::string(i ? "," : "") + "(" + id + ", '88001', '88002', 'VOUCHER', '8801', '8801', '8802', 5)";
        certificados += std::string(i ? "," : "") + "(" + std::to_string(88010 + i) + ", '88001')";
    }
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, CodLin, CodEmb, Desemb, Tarifa) VALUES " + bilhetes +
            "; INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo) VALUES " + certificados);
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ExecRaw("DELETE FROM SeguroViagemPassagem WHERE Passagem_Id BETWEEN 88000 AND 88999");
        V respostas(n);
        std::latch largada(n);
        std::vector<std::thread> sessoes;
        for (int i = 0; i < n; ++i)
            sessoes.emplace_back([&, i] {
                korvane::test::SessaoDeTeste propria("seguro" + std::to_string(i));
                TSMVendas modulo;
                db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
                largada.arrive_and_wait();
                respostas[i] = Mensagem([&] {
                    conexao->StartTransaction();
                    try {
                        modulo.GravarSeguroViagemCertificado(88100 + i, conexao);
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                        conexao->Commit();
                    } catch (...) {
                        conexao->Rollback();
                        throw;
                    }
                });
            });
        for (auto& t : sessoes) t.join();
        for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
        const V dados = ColumnRaw("SELECT SeguroViagemCertificado_Id FROM SeguroViagemPassagem WHERE Passagem_Id BETWEEN 88100"
                                  " AND 88199 ORDER BY SeguroViagemCertificado_Id");
        EXPECT_EQ(dados, (V{"88001", "88002", "88003", "88010", "88011", "88012", "88013", "88014"}));
    }
}

// ---- The policies of a travel ticket --------------------------------------------------------------

TEST_F(Certificado, PoliciesOfTheLatestInsuranceLink)
{
    // No link, no policy: an empty packet.
    EXPECT_TRUE(Linhas(vendas.CarregarSeguroViagemPorPassagem(88001)).empty());

    EXPECT_TRUE(Gravar(88002));
    ExecRaw("UPDATE SeguroViagemPassagem SET DataHoraRegistro = '2026-12-20 10:00:00' WHERE Passagem_Id = 88002");
    EXPECT_EQ(Linhas(vendas.CarregarSeguroViagemPorPassagem(88001)),
              V{"88002|88001|Capemisa|||88001|A1|5001|00012|386,5|4,35|Guiche|20/12/2026 10:00:00||Certificado @Numero - @QRCode"});

    // A newer link of type 11 wins: its insurance ticket holds an insurer policy (no certificate, no
    // template), cancelled twice (the later cancellation counts).
    ExecRaw("INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (88003, 88001, 88003, 11);"
            " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia, CanalVenda, Seguradora, Operacao, Bilhete, LinkPDF,"
            "  DataHoraRegistro) VALUES (88500, 88003, 7.5, 'Guiche', 'Vai Seguros', 'op-1', 'BIL-1', 'https://s.test/1.pdf',"
            "  '2026-12-20 11:00:00');"
            " INSERT INTO SeguroViagemPassagemCancelamento (Id, SeguroViagemPassagem_Id, DataHoraRegistro) VALUES"
            "  (88001, 88500, '2026-12-20 12:00:00'), (88002, 88500, '2026-12-20 13:30:00')");
    EXPECT_EQ(Linhas(vendas.CarregarSeguroViagemPorPassagem(88001)),
              V{"88003||Vai Seguros|BIL-1|https://s.test/1.pdf||||||7,5|Guiche|20/12/2026 11:00:00|20/12/2026 13:30:00|"});
    // The insurance ticket itself has no link of its own.
    EXPECT_TRUE(Linhas(vendas.CarregarSeguroViagemPorPassagem(88002)).empty());
}
