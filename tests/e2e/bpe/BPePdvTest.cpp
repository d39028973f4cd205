// The BPe module served by korvane-servidor: a web client over REST and a point of sale over TCP take
// the next number of a workstation's series, read a ticket's identity with its out values (all of them
// over TCP; REST answers the first value), ask whether a ticket becomes a BPe and the sales module's
// reprint check, and queue a voucher for the outside agent (one row, the first body kept).
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/e2e/bpe/ServidorBPe.h"

#include <string>

using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
namespace bj = boost::json;

namespace {

class BPePdv : public e2ebpe::SuiteBPe {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables(); // the web user "web" / "Senha", agency "001" (Id 3) with terminal 7
        ExecRaw(kParametrosBPe);
        ExecRaw("DELETE FROM bpecontroleserie; DELETE FROM bpecontroleserienumero; DELETE FROM bpehistorico;"
                " DELETE FROM BPeAgenteEmissaoVoucher; DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 54301 AND 54399;"
                " INSERT INTO bpecontroleserie (MAC, CNPJ) VALUES ('AA-01', '11111111000100');"
                " INSERT INTO bpehistorico (CNPJ, Serie, Numero) VALUES ('11111111000100', '1', 344);"
                " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete) VALUES"
                "  (54301, '00054', '00054', '       BPE', '  012', '0000000345');"
                " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, TipoBilh, CodOrig, Viagem) VALUES"
                "  (54302, '00054', '00054', '   VOUCHER', '    1', '0000000077', '01', '5431', '2027-01-10');"
                " DELETE FROM PessoaEmpresa WHERE Id = 54301 OR Codigo = '00054';"
                " DELETE FROM BPeEmpresaEmitente WHERE PessoaEmpresa_Id = 54301;"
                " DELETE FROM VendaItemBPe WHERE Id = 54301;"
                " INSERT INTO VendaItemBPe (Id, Venda_Id, MSGPA50_Id, Protocolo, Processado) VALUES (54301, 77, 54301, '1', 1);"
                " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (54301, '00054', 54301);"
                " INSERT INTO BPeEmpresaEmitente (PessoaEmpresa_Id, Seccionamento_Id, PessoaEmpresa_Id_Emitente)"
                "  VALUES (54301, NULL, 54301)");
        IniciarServidor();
    }
    static void TearDownTestSuite() { PararServidor(); }
};

TEST_F(BPePdv, NumberIdentityAndVoucherQueueOverRestAndTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    // The next number of the workstation's series (1, from its row), whatever series is asked.
    // REST answers the first value of the result (the server's result format), TCP the whole list.
    EXPECT_EQ(bj::serialize(Rest("BPe_GerarNumero/AA-01/11111111000100/9")), "345");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_GerarNumero", {"AA-09", "11111111000100", "1"})), R"({"result":[0]})");

    // The identity as stored: the four out values, then the result.
    const char* const dados = R"({"result":["00054","       BPE","  012","0000000345",true]})";
    EXPECT_EQ(bj::serialize(Rest("BPe_DadosPassagem/54301")), R"("00054")");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_DadosPassagem", {54301})), dados);
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.BPe_DadosPassagem", {54399})), R"({"result":["","","","",false]})");

    // Whether a ticket becomes a BPe, by its short identity; a ticket that does not exist is refused.
    EXPECT_EQ(bj::serialize(Rest("VerificaEmissaoBPePassagem/54/VOUCHER/1/77")), "true");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.VerificaEmissaoBPePassagem", {"00054", "VOUCHER", "1", "77"})),
              R"({"result":[true]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.VerificaEmissaoBPePassagem", {"54", "BPE", "012", "345"})),
              R"({"result":[false]})"); // a series of 3 characters
    const bj::value recusa = pdv.Execute("TSMBPe.VerificaEmissaoBPePassagem", {"54", "VOUCHER", "1", "78"});
    EXPECT_NE(bj::serialize(recusa).find("Não foi possível validar emissão do BP-e, passagem não encontrada!"),
              std::string::npos)
        << bj::serialize(recusa);

    // The sales module's reprint check: the sale as an out value before the result.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.BPe_VerificarEReimprimir", {"54", "BPE", "012", "345", false})),
              R"({"result":[77,true]})");
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMVendas.BPe_VerificarEReimprimir", {"54", "BPE", "012", "346", false})),
              R"({"result":[0,false]})");
    auto r = Get(servidor_->HttpPort, "/datasnap/rest/TSMVendas/BPe_VerificarEReimprimir/54/BPE/012/345/false", Web());
    EXPECT_EQ(r.Body, "77");

    // The voucher queued once: the body of the first call, folded.
    EXPECT_EQ(bj::serialize(pdv.Execute("TSMBPe.GravarBPeAgenteVoucher", {54301, R"({"nome":"João"})"})),
              R"({"result":[true]})");
    EXPECT_EQ(bj::serialize(Rest("GravarBPeAgenteVoucher/54301/" + e2e::Encode(R"({"nome":"outro"})"))), "true");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ' ', MAX(JSON)) FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id = 54301"),
              R"(1 {"nome":"Joao"})");
}

} // namespace
