// The transmission of a queued Reducao Z against a local stand-in of the authority's BlocoX service:
// the file built from the queue row and the day's tickets, signed and saved; the receipt stored only
// for an accepted reply; refusals, failures and time-outs storing nothing; one send when many
// sessions ask at once; a state without a totalizer refused before anything is sent.
#include "tests/db/pafecf/PAFECFTeste.h"
#include "tests/fakes/FakeBlocoX.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/CertificadosTeste.h"

#include "common/ZuUtils.h"
#include "fiscal/ZuBlocoX.DFeWebService.h"
#include "fiscal/ZuBlocoX.WebServices.h"
#include "host/uConfigLocal.h"
#include "modules/evento/uSMEvento.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using namespace pafecfteste;
using fakes::FakeBlocoX;
namespace fs = std::filesystem;

fakes::FakeHttpsCliente::Opcoes Servidor()
{
    const auto& c = Certificados();
    return {c.servidor.certificado, c.servidor.chave, c.ca, true};
}

int Ocorrencias(const std::string& texto, const std::string& trecho)
{
    int n = 0;
    for (auto p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

class Transmissao : public ComFixture {
protected:
    void SetUp() override
    {
        ComFixture::SetUp();
        fs::copy_file(Certificados().empresaPfx, HomeDeTeste() + "tarnelo.pfx", fs::copy_options::overwrite_existing);
        ExecRaw("INSERT INTO Parametro (Nome, Valor) VALUES ('SenhaCertificadoTarnelo', " + QuotedRaw(Certificados().senhaPfx) + ")");
        fiscal::DefinirEnderecosBlocoX({fake.Host(), fake.Host(), FakeBlocoX::kNameSpace});
        Ini("BlocoXArquivoCA", Certificados().ca);
        Ini("BlocoXSituacoesAceitas", "");
        fs::remove_all(PastaReducaoZ());
        fs::remove(fiscal::ArquivoLogReducaoZ());
        auto d = Dados();
        d->SetCOO("1234567890"); // ten digits: the file takes the first nine
        rpc::Out<std::string> msg;
        ASSERT_TRUE(modulo.InserirReducaoZ_New(d, msg));
        id = std::stoi(Sql("SELECT Id FROM ZGV.BlocoX WHERE ECFItem_Id = 9780041"));
    }
    void TearDown() override
    {
        fiscal::DefinirEnderecosBlocoX({});
        Ini("BlocoXArquivoCA", "");
        Ini("BlocoXSituacoesAceitas", "");
    }
    static void Ini(const std::string& chave, const std::string& valor)
    {
        rtl::TIniFile(host::IniFilePath()).WriteString("ConfigPadrao", chave, valor);
    }
    static fs::path PastaReducaoZ() { return fs::path(HomeDeTeste()) / "Redução Z"; }
    std::string Enviar() { return modulo.GerarEEnviarAoFiscoReducaoZ_BlocoXLocal("BX978000001", 1, id); }
    std::string Situacao()
    {
        return Sql("SELECT CONCAT_WS('|', Enviado, IFNULL(ReciboFisco, 'NULL'), DataHoraEnvioFisco IS NOT NULL)"
                   " FROM ZGV.BlocoX WHERE Id = " + std::to_string(id));
    }
    // The file the fake received: the zipped entry of the last request.
    std::string XmlRecebido()
    {
        const auto pedidos = fake.Pedidos();
        if (pedidos.empty()) return "";
        const std::string corpo = FakeBlocoX::ConteudoDoCorpo(pedidos.back().Corpo, "TransmitirArquivo");
        const std::string b64 = corpo.substr(16, corpo.size() - 16 - 17);
        std::string nome, conteudo, erro;
        EXPECT_TRUE(FakeBlocoX::AbrirZipBase64(b64, nome, conteudo, erro)) << erro;
        return conteudo;
    }
    std::vector<fs::path> Arquivos()
    {
        std::vector<fs::path> r;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(PastaReducaoZ(), ec)) r.push_back(e.path());
        std::sort(r.begin(), r.end());
        return r;
    }

    FakeBlocoX fake{Servidor()};
    std::int32_t id = 0;
};

TEST_F(Transmissao, AnAcceptedReplyStoresTheReceiptOnce)
{
    EXPECT_EQ(Enviar(), TSMPAFECF::kMsgTransmitido);
    EXPECT_EQ(Situacao(), std::string("1|") + FakeBlocoX::kReciboSucesso + "|1");
    ASSERT_EQ(fake.Pedidos().size(), 1u);
    EXPECT_EQ(FakeBlocoX::Conferir(fake.Pedidos()[0], "TransmitirArquivo", false, false), std::vector<std::string>{});

    const std::string xml = XmlRecebido();
    // Two tickets boarding in RS give two fare totalizers, SC one; the ticket without a fare none.
    EXPECT_EQ(Ocorrencias(xml, "<Nome>01T1200</Nome>"), 2);
    EXPECT_EQ(Ocorrencias(xml, "<Nome>02T1200</Nome>"), 1);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoProprio>123</CodigoProprio>"), 3);
    // The exempt totalizer: boarding fees 4 + 3, insurance 2.25 + 1, toll 1.5, and their sum.
    EXPECT_NE(xml.find("<Nome>I1</Nome><Valor>11,75</Valor>"), std::string::npos) << xml;
    EXPECT_EQ(Ocorrencias(xml, "<CodigoProprio>124</CodigoProprio>"), 2);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoProprio>125</CodigoProprio>"), 2);
    EXPECT_EQ(Ocorrencias(xml, "<CodigoProprio>126</CodigoProprio>"), 1);
    // Counters: the COO cut to nine digits, the 64-bit grand total whole.
    EXPECT_NE(xml.find("<COO>123456789</COO>"), std::string::npos);
    EXPECT_NE(xml.find("<CRZ>0042</CRZ>"), std::string::npos);
    EXPECT_NE(xml.find("<VendaBrutaDiaria>00000000001234</VendaBrutaDiaria>"), std::string::npos);
    EXPECT_NE(xml.find("<GT>000000005000000000</GT>"), std::string::npos);
    EXPECT_NE(xml.find("<NumeroFabricacao>BX978000001</NumeroFabricacao>"), std::string::npos);
    std::string erro;
    EXPECT_TRUE(FakeBlocoX::CertificadoDaAssinaturaConfere(xml, Certificados().ca, erro)) << erro;

    // The signed file saved under "Redução Z", in the Windows code page: read back, it is the text sent.
    const auto arquivos = Arquivos();
    ASSERT_EQ(arquivos.size(), 1u);
    EXPECT_EQ(arquivos[0].filename().string().rfind("reducaoz_", 0), 0u);
    const std::string salvo = rtl::Win1252ToUtf8(LerArquivo(arquivos[0].string()));
    // The toll's description, the file's one accented text: the generator writes it without its
    // accent, and the saved file carries it so.
    const auto pedagio = xml.find("<Descricao>PED");
    ASSERT_NE(pedagio, std::string::npos) << xml;
    const std::string descricao = xml.substr(pedagio, xml.find("</Descricao>", pedagio) - pedagio);
    EXPECT_EQ(descricao, "<Descricao>PEDAGIO");
    EXPECT_NE(salvo.find(descricao), std::string::npos) << descricao;

    // The certificate's password is in no file the call wrote (kept requests and replies, the file,
    // the logs), and a client cannot read its parameter.
    for (const auto& e : fs::recursive_directory_iterator(HomeDeTeste()))
        if (e.is_regular_file() && e.path().filename() != "tarnelo.pfx")
            EXPECT_EQ(LerArquivo(e.path().string()).find(Certificados().senhaPfx), std::string::npos) << e.path();
    TSMEvento evento;
    EXPECT_EQ(Mensagem([&] { evento.ParametroCliente("SenhaCertificadoTarnelo", ""); }),
              "Parametro reservado ao servidor: SenhaCertificadoTarnelo");

    // Sent: no longer pending, a second call answers nothing and sends nothing.
    EXPECT_TRUE(Linhas(modulo.BlocoXLocal("", 0, id)).empty());
    EXPECT_EQ(Enviar(), "");
    EXPECT_EQ(fake.Pedidos().size(), 1u);
}

TEST_F(Transmissao, RefusalsFailuresAndTimeOutsStoreNothing)
{
    const std::string pendente = TSMPAFECF::MsgPendentes(1);
    struct Caso {
        const char* nome;
        FakeBlocoX::Roteiro roteiro;
        int atrasoMs;
        const char* aceitas;
        std::string resposta;
        int linhasDeLog;
    } casos[] = {
        {"refused with a receipt, codes listed", FakeBlocoX::Roteiro::Recusa, 0, "0",
         pendente + "\r\nRetorno do fisco: 2 - Rejeitado - Assinatura inválida", 1},
        {"no result element", FakeBlocoX::Roteiro::SemResultado, 0, "", pendente, 0},
        {"HTTP 500", FakeBlocoX::Roteiro::FalhaSoap, 0, "", pendente, 1},
        {"time-out", FakeBlocoX::Roteiro::Demora, 6500, "", pendente, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        fs::remove(fiscal::ArquivoLogReducaoZ());
        fake.Limpar();
        fake.Responder(c.roteiro, c.atrasoMs);
        Ini("BlocoXSituacoesAceitas", c.aceitas);
        const std::string resposta = Enviar();
        EXPECT_EQ(resposta, c.resposta);
        EXPECT_EQ(resposta.find("sucesso"), std::string::npos);
        EXPECT_EQ(Situacao(), "0|NULL|0");
        EXPECT_EQ(fake.Pedidos().size(), 1u);
        std::error_code ec;
        const std::string log = fs::exists(fiscal::ArquivoLogReducaoZ(), ec) ? LerArquivo(fiscal::ArquivoLogReducaoZ()) : "";
        EXPECT_EQ(Ocorrencias(log, " às "), c.linhasDeLog) << log; // each entry begins with its date and time
        EXPECT_EQ(log.find(Certificados().senhaPfx), std::string::npos);
    }
    // Without a list of codes, a reply with a receipt is what accepts the file.
    fake.Responder(FakeBlocoX::Roteiro::Recusa);
    Ini("BlocoXSituacoesAceitas", "");
    EXPECT_EQ(Enviar(), TSMPAFECF::kMsgTransmitido);
    EXPECT_EQ(Situacao(), std::string("1|") + FakeBlocoX::kReciboRecusa + "|1");
}

TEST_F(Transmissao, ASecondFileOfTheSameSecondTakesTheRowsId)
{
    fake.Responder(FakeBlocoX::Roteiro::SemResultado);
    fs::create_directories(PastaReducaoZ());
    // The names of this second and the next two are taken already.
    for (int s = 0; s < 3; ++s)
        std::ofstream(PastaReducaoZ() / ("reducaoz_" +
                                         rtl::FormatDateTime("ddmmyyyy_hhnnss", rtl::TDateTime(rtl::Now() + s / rtl::SecsPerDay)) +
                                         ".xml"))
            << "x";
    EXPECT_EQ(Enviar(), TSMPAFECF::MsgPendentes(1));
    const auto arquivos = Arquivos();
    ASSERT_EQ(arquivos.size(), 4u);
    const std::string sufixo = "_" + std::to_string(id) + ".xml";
    const auto comId = std::count_if(arquivos.begin(), arquivos.end(), [&](const fs::path& p) {
        const std::string n = p.filename().string();
        return n.size() > sufixo.size() && n.compare(n.size() - sufixo.size(), sufixo.size(), sufixo) == 0;
    });
    EXPECT_EQ(comId, 1);
}

TEST_F(Transmissao, EightSessionsTransmittingOneRowSendOnce)
{
    fake.Responder(FakeBlocoX::Roteiro::Demora, 400);
    std::vector<std::string> textos(8);
    const auto erros = AoMesmoTempo<TSMPAFECF>(8, "pafecf_envio", [&](TSMPAFECF& m, int i) {
        textos[static_cast<std::size_t>(i)] = m.GerarEEnviarAoFiscoReducaoZ_BlocoXLocal("BX978000001", 1, id);
    });
    EXPECT_EQ(std::count(erros.begin(), erros.end(), "(sem erro)"), 8);
    EXPECT_EQ(fake.Pedidos().size(), 1u);
    EXPECT_EQ(std::count(textos.begin(), textos.end(), TSMPAFECF::kMsgTransmitido), 1);
    for (const std::string& t : textos)
        EXPECT_TRUE(t == TSMPAFECF::kMsgTransmitido || t == TSMPAFECF::MsgPendentes(1) || t.empty()) << t;
    EXPECT_EQ(Situacao(), std::string("1|") + FakeBlocoX::kReciboSucesso + "|1");
}

TEST_F(Transmissao, AStateWithoutATotalizerIsRefusedBeforeSending)
{
    ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, CodEmb, Tarifa) VALUES (9780105, '97803', 10);"
            "INSERT INTO VendaItemECF (Id, Venda_Id, MSGPA50_Id, ECFItem_Id, DataImpressao)"
            " VALUES (9780205, 9780304, 9780105, 9780041, '2026-12-10')");
    EXPECT_EQ(Mensagem([&] { Enviar(); }), "UF sem totalizador parcial na Redução Z: BA");
    EXPECT_TRUE(fake.Pedidos().empty());
    EXPECT_EQ(Situacao(), "0|NULL|0");
    EXPECT_TRUE(Arquivos().empty());
}

} // namespace
