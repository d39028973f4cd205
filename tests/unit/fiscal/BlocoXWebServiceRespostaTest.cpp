// The BlocoX reply handling without a network: the result element cut out of a reply and decoded,
// the readers on odd shapes, and the download call's file extraction.
#include "fiscal/ZuBlocoX.WebServices.h"
#include "fiscal/ZuBlocoX.h"

#include "tests/support/CertificadosTeste.h"
#include "tests/unit/fiscal/FiscalTeste.h"

#include <gtest/gtest.h>

using namespace fiscal;
using korvane::test::LerArquivo;

namespace {

// The TransmitirArquivo call with its reply step reachable.
class Sonda : public TTransmitirArquivoBlocoX {
public:
    using TTransmitirArquivoBlocoX::TTransmitirArquivoBlocoX;
    bool Tratar(std::string resposta) {
        FPRetornoWS = std::move(resposta);
        return TratarResposta();
    }
};

TEST(BlocoXWebServiceResposta, ResultElementCutOutDecodedAndRead) {
    TZuBlocoX blocox;
    Sonda sonda(blocox);
    const std::string resposta = "&lt;Resposta&gt;&lt;Recibo&gt;R&amp;amp;1&lt;/Recibo&gt;"
                                 "&lt;SituacaoProcessamentoCodigo&gt;7&lt;/SituacaoProcessamentoCodigo&gt;"
                                 "&lt;Mensagem&gt;Recebido &amp;aacute; tarde&lt;/Mensagem&gt;&lt;/Resposta&gt;";
    struct Caso {
        const char* nome;
        std::string retorno;
        bool resultado;
        std::string recibo;
    } casos[] = {
        {"plain", "<x><TransmitirArquivoResult>" + resposta + "</TransmitirArquivoResult></x>", true, "R&1"},
        {"any case", "<transmitirarquivoresult>" + resposta + "</transmitirarquivoresult>", true, "R&1"},
        {"ns2 prefix", "<ns2:TransmitirArquivoResult>" + resposta + "</ns2:TransmitirArquivoResult>", true, "R&1"},
        {"blank around", "<TransmitirArquivoResult>\r\n  " + resposta + "  \r\n</TransmitirArquivoResult>", true, "R&1"},
        {"no result element", "<Outro>" + resposta + "</Outro>", false, ""},
        {"empty result", "<TransmitirArquivoResult>  </TransmitirArquivoResult>", false, ""},
        {"result without Resposta", "<TransmitirArquivoResult>texto</TransmitirArquivoResult>", true, ""},
        {"cut off", "<TransmitirArquivoResult>&lt;Resposta&gt;&lt;Reci", false, ""},
        {"empty", "", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sonda.Clear(); // as each run starts
        EXPECT_EQ(sonda.Tratar(c.retorno), c.resultado);
        EXPECT_EQ(sonda.Recibo, c.recibo);
        if (!c.recibo.empty()) {
            EXPECT_EQ(sonda.SituacaoProcCod, 7);
            EXPECT_EQ(sonda.Mensagem, "Recebido á tarde");
        }
    }
}

TEST(BlocoXWebServiceResposta, ReadersOnOddShapes) {
    struct Caso {
        const char* nome;
        std::string xml;
        bool lido;
    } casos[] = {
        {"whole", "<Resposta Versao=\"2\"><Recibo>A</Recibo><Tipo>T</Tipo><DataReferencia>D</DataReferencia></Resposta>",
         true},
        {"no Resposta", "<Outra><Recibo>A</Recibo></Outra>", false},
        {"unclosed: read up to the end", "<Resposta><Recibo>A</Recibo>", true},
        {"code too large", "<Resposta><SituacaoProcessamentoCodigo>99999999999999</SituacaoProcessamentoCodigo></Resposta>",
         false},
        {"empty", "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetEnvBlocoX env;
        env.Leitor().Arquivo = c.xml;
        EXPECT_EQ(env.LerXml(), c.lido);
        TRetTransmitirBlocoX tr;
        tr.Leitor().Arquivo = c.xml;
        EXPECT_EQ(tr.LerXml(), c.lido);
        if (std::string(c.nome) == "whole") {
            EXPECT_EQ(env.Versao(), "2");
            EXPECT_EQ(env.Recibo(), "A");
            EXPECT_EQ(env.Tipo(), "T");
            EXPECT_EQ(env.DataRef(), "D");
            EXPECT_EQ(tr.Recibo(), "A");
        }
    }
}

class BlocoXWebServiceDownload : public fiscalteste::ComPasta {};

TEST_F(BlocoXWebServiceDownload, ExtrairArquivo) {
    TZuBlocoX blocox;
    auto& d = blocox.WebServices().DownloadArquivoBlocoX();
    const std::string arquivo = (pasta / "baixado.zip").string();

    EXPECT_EQ(d.ExtrairArquivo(arquivo), ""); // nothing to extract: no file
    EXPECT_FALSE(std::filesystem::exists(arquivo));

    d.Arquivo = "UEsDBAo=";
    EXPECT_EQ(d.ExtrairArquivo(arquivo), "");
    EXPECT_EQ(LerArquivo(arquivo), std::string("PK\x03\x04\x0a", 5));

    d.Arquivo = "***";
    EXPECT_EQ(d.ExtrairArquivo(arquivo), "O seu compilador não tem suporte nativo a ZipFile.\r\n"
                                         "Não foi possível descompactar os dados retornados.");
    EXPECT_EQ(LerArquivo(arquivo), ""); // still written, empty

    d.Arquivo = "UEsDBAo=";
    EXPECT_EQ(d.ExtrairArquivo((pasta / "falta" / "x.zip").string()).rfind(
                  "Não foi possível extrair os dados retornados.\r\nErro: ", 0),
              0u);
}

} // namespace
