// The exchanges with the BPe service against its local stand-in: for each call and each answer kind,
// the request (method, path, headers, body), then Resposta, the result, the error events and the
// files.
#include "tests/unit/bpe/BPeTeste.h"

#include "common/ZuLogFile.h"
#include "host/uConfigLocal.h"
#include "platform/json/Transfer.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/Exceptions.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/support/CertificadosTeste.h"

#include <sys/stat.h>

#include <functional>
#include <optional>

using namespace bpetest;
using fakes::FakeBPe;
using fakes::RespostaBPe;

namespace {

const std::string kToken = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kMotivoAninhado =
    "erro.detalhes.bpe.informacoes.passagem.passageiro.numero_documento\r\n\"Documento inválido\"";
using ListaErros = std::vector<std::pair<int, std::string>>;

class TrocasBPe : public testing::Test {
protected:
    void SetUp() override
    {
        Preencher(c);
        c.URL = fake.UrlBase();
        c.SetToken(kToken);
        c.SetTempoLeituraMs(1500);
        erros.Ligar(c);
    }

    // The single request the fake received.
    fakes::PedidoHttp Unico()
    {
        const auto pedidos = fake.Pedidos();
        EXPECT_EQ(pedidos.size(), 1u);
        return pedidos.empty() ? fakes::PedidoHttp{} : pedidos.back();
    }

    int Contar(const fakes::PedidoHttp& p, const std::string& nome)
    {
        int n = 0;
        for (const auto& [k, v] : p.Cabecalhos) n += rtl::SameText(k, nome);
        return n;
    }

    HomeTemporaria home;
    FakeBPe fake;
    TZuBPE c;
    Erros erros;
};

enum class Falha { Nenhuma, Aborta, Conversao, TipoInvalido };

template <class F>
Falha Rodar(F&& f, bool& resultado)
{
    try {
        resultado = f();
        return Falha::Nenhuma;
    } catch (const rtl::EAbort&) {
        return Falha::Aborta;
    } catch (const rtl::EConvertError&) {
        return Falha::Conversao;
    } catch (const json::EInvalidCast& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
        return Falha::TipoInvalido;
    }
}

} // namespace

TEST_F(TrocasBPe, EmissionRequestOnTheWire)
{
    EXPECT_TRUE(c.Executar());
    const fakes::PedidoHttp p = Unico();
    EXPECT_EQ(p.Metodo, "POST");
    EXPECT_EQ(p.Caminho(), "/bpe.v2/emitir");
    EXPECT_EQ(p.Cabecalho("Authorization"), "TRVN zgv:" + kToken);
    EXPECT_EQ(Contar(p, "x-log-id"), 1);
    EXPECT_EQ(p.Cabecalho("x-log-id"), "77");
    EXPECT_EQ(p.Cabecalho("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(p.Cabecalho("User-Agent"), c.UserAgent());
    EXPECT_EQ(p.Corpo, c.JSONString);
    EXPECT_EQ(boost::json::parse(p.Corpo).as_object().at("id").as_int64(), 5001);

    // A second emission on the same instance carries the current user, once.
    fake.Limpar();
    c.Usuario_Id = 78;
    EXPECT_TRUE(c.Executar());
    EXPECT_EQ(Contar(Unico(), "x-log-id"), 1);
    EXPECT_EQ(Unico().Cabecalho("x-log-id"), "78");
}

TEST_F(TrocasBPe, EmissionByAnswerKind)
{
    struct Caso {
        const char* nome;
        std::function<void(FakeBPe&)> responder;
        bool salvarXml;
        Falha falha;
        bool resultado;
        int codigoStatus;
        std::string motivo;
        ListaErros erros;
        std::size_t contingencias, xmls;
    };
    const std::string chave = FakeBPe::ChaveAutorizada();
    const std::vector<Caso> casos = {
        {"authorised", [](FakeBPe& f) { f.Responder(RespostaBPe::Autorizada); }, true, Falha::Nenhuma, true, 100,
         "Autorizado o uso do BP-e", {}, 0, 1},
        {"refused in a 200", [](FakeBPe& f) { f.Responder(RespostaBPe::RecusadaEm200); }, true, Falha::Nenhuma, false, 539,
         "Rejeição: duplicidade de BP-e", {{539, "Rejeição: duplicidade de BP-e"}}, 0, 0},
        {"400 with a nested erro", [](FakeBPe& f) { f.Responder(RespostaBPe::Erro400Aninhado); }, true, Falha::Nenhuma, false, 1,
         kMotivoAninhado, {{1, kMotivoAninhado}, {1, kMotivoAninhado}}, 0, 0},
        {"400 empty", [](FakeBPe& f) { f.Responder(RespostaBPe::Erro400Vazio); }, true, Falha::Nenhuma, false, 400,
         "HTTP/1.1 400 Bad Request", {{400, "HTTP/1.1 400 Bad Request"}, {400, "HTTP/1.1 400 Bad Request"}}, 0, 0},
        {"500", [](FakeBPe& f) { f.Responder(RespostaBPe::Erro500); }, true, Falha::Nenhuma, false, 500,
         "HTTP/1.1 500 Internal Server Error",
         {{500, "HTTP/1.1 500 Internal Server Error"}, {500, "HTTP/1.1 500 Internal Server Error"}}, 0, 0},
        {"contingency", [](FakeBPe& f) { f.Responder(RespostaBPe::Contingencia); }, false, Falha::Nenhuma, true, 0, "", {}, 1, 0},
        {"not JSON", [](FakeBPe& f) { f.Responder(RespostaBPe::NaoJson); }, false, Falha::Nenhuma, false, 0, "", {{0, ""}}, 0, 0},
        {"a key that is not 44 digits is not a file name", [](FakeBPe& f) { f.Responder(RespostaBPe::ChaveInvalida); }, true,
         Falha::Nenhuma, true, 100, "", {}, 0, 0},
        {"a JSON array", [](FakeBPe& f) { f.Responder(RespostaBPe::ArrayJson); }, false, Falha::TipoInvalido, false, 0, "", {}, 0, 0},
        {"an integer key that is not an integer", [](FakeBPe& f) { f.Responder(RespostaBPe::InteiroInvalido); }, false,
         Falha::Conversao, false, 0, "", {}, 0, 0},
        {"silence", [](FakeBPe& f) { f.Silenciar(5000); }, false, Falha::Aborta, false, 0, "", {}, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TZuBPE e;
        Preencher(e);
        e.URL = fake.UrlBase();
        e.SetToken(kToken);
        e.SetTempoLeituraMs(1500);
        e.SalvarXML = k.salvarXml;
        Erros lista;
        lista.Ligar(e);
        e.Resposta.Protocolo = "de antes"; // cleared when the exchange starts
        FakeBPe local;
        e.URL = local.UrlBase();
        k.responder(local);
        bool resultado = false;
        EXPECT_EQ(Rodar([&] { return e.Executar(); }, resultado), k.falha);
        EXPECT_EQ(local.Pedidos().size(), 1u);
        if (k.falha == Falha::Nenhuma) {
            EXPECT_EQ(resultado, k.resultado);
            EXPECT_EQ(e.Resposta.CodigoStatus, k.codigoStatus);
            EXPECT_EQ(e.Resposta.Motivo, k.motivo);
        }
        EXPECT_EQ(lista.lista, k.erros);
        EXPECT_NE(e.Resposta.Protocolo, "de antes");
        const auto contingencias = home.Arquivos("logbpe_contingencia");
        EXPECT_EQ(contingencias.size(), k.contingencias);
        for (const std::string& a : contingencias) {
            EXPECT_EQ(a.rfind("logbpe_contingencia", 0), 0u);
            EXPECT_EQ(Ler(home.Pasta() + "/logbpe_contingencia/" + a), e.JSONResult + "\n");
        }
        EXPECT_EQ(home.Arquivos("xml bpe").size(), k.xmls);
        if (k.xmls) {
            EXPECT_EQ(home.Arquivos("xml bpe")[0], chave + "_bp-e.xml");
        }
        fs::remove_all(home.Pasta() + "/logbpe_contingencia");
        fs::remove_all(home.Pasta() + "/xml bpe");
    }
}

TEST_F(TrocasBPe, AuthorisedReplyFillsResposta)
{
    int respostas = 0;
    c.OnResposta = [&](const TZuBPe_Resposta& r) { respostas += r.Emitido; };
    EXPECT_TRUE(c.Executar());
    const TZuBPe_Resposta& r = c.Resposta;
    EXPECT_EQ(r.TipoAmbiente, 2);
    EXPECT_EQ(r.VersaoAplicacao, "BPe-1.00");
    EXPECT_EQ(r.Status, "autorizado");
    EXPECT_EQ(r.CodigoUF, 41);
    EXPECT_EQ(r.UF(), "Paraná/PR");
    EXPECT_EQ(r.Protocolo, FakeBPe::Protocolo());
    EXPECT_EQ(r.ChaveAcesso, FakeBPe::ChaveAutorizada());
    EXPECT_EQ(c.IDXML(), FakeBPe::ChaveAutorizada());
    EXPECT_EQ(r.DataHoraRecebimento.Value, rtl::EncodeDate(2019, 5, 3).Value);
    EXPECT_EQ(r.URLQRCode, "https://qr.example/bpe");
    EXPECT_EQ(r.URLConsulta, "https://consulta.example/bpe");
    EXPECT_EQ(r.Serie, 1);
    EXPECT_EQ(r.Numero, 17);
    EXPECT_TRUE(r.Emitido);
    EXPECT_FALSE(r.Contingencia);
    EXPECT_EQ(respostas, 1);
    EXPECT_FALSE(c.JSONResult.empty());
}

TEST_F(TrocasBPe, ReplyKeysAreReadInTheirOrder)
{
    // A date in ISO form stores the current date and time; a later key overwrites an earlier one.
    const rtl::TDateTime antes = rtl::Now();
    c.TratarResposta(nullptr);
    boost::json::object o = boost::json::parse(
        R"({"data_hora_recebimento":"03/05/2019","protocolo_data_hora_recebimento":"2019-05-03T14:20:00",)"
        R"("motivo":"primeiro","erro":{"campo":[1]},"data_hora_retorno":"04/05/2019","emitido":"true","contingencia":1,"desconhecida":3})")
                                .as_object();
    c.TratarResposta(&o);
    EXPECT_GE(c.Resposta.DataHoraRecebimento.Value, antes.Value);
    EXPECT_EQ(c.Resposta.DataHoraRetorno.Value, rtl::EncodeDate(2019, 5, 4).Value);
    EXPECT_EQ(c.Resposta.Motivo, "\r\n"); // the erro whose first member is an array
    EXPECT_FALSE(c.Resposta.Emitido);      // only JSON true counts
    EXPECT_FALSE(c.Resposta.Contingencia);

    struct {
        const char* erro;
        const char* identificacao;
        const char* mensagem;
    } casos[] = {
        {R"({"Detalhes":{"Campo":12}})", "erro.detalhes.campo", "12"},
        {R"({"a":"x\"y"})", "erro.a", R"("x\"y")"},
        {R"("direto")", "erro", R"("direto")"},
        {R"({"a":null})", "", ""},
        {R"({})", "", ""},
    };
    for (const auto& k : casos) {
        const TAPIErro e = TZuBPE::LerErro(k.erro);
        EXPECT_EQ(e.Identificacao, k.identificacao) << k.erro;
        EXPECT_EQ(e.Mensagem, k.mensagem) << k.erro;
    }
}

TEST_F(TrocasBPe, EventsByAnswerKind)
{
    c.Cancelado = {"K1", "Desistência \"total\"", "141190000000017"};
    c.NaoEmbarcou = {"K2", "Não compareceu", "0141190000000018"};
    c.TrocarPoltrona = {"K3", "", "141190000000019", 12};
    struct Chamada {
        const char* nome;
        std::function<bool(TZuBPE&)> chamar;
        const char* metodo;
        const char* caminho;
        const char* corpo;
    };
    const Chamada chamadas[] = {
        {"cancellation", [](TZuBPE& x) { return x.ExecutarCancelamento(); }, "POST", "/bpe.v2/cancelar",
         R"({"chave_acesso":"K1","justificativa":"Desistência \"total\"","protocolo":141190000000017})"},
        {"no-boarding", [](TZuBPE& x) { return x.ExecutarNaoEmbarcou(); }, "POST", "/bpe.v2/nao-embarcou",
         R"({"chave_acesso":"K2","justificativa":"Não compareceu","protocolo":141190000000018})"},
        {"seat change", [](TZuBPE& x) { return x.ExecutarTrocarDePoltrona(); }, "POST", "/bpe.v2/alterar-poltrona",
         R"({"chave_acesso":"K3","protocolo":141190000000019,"poltrona":12})"},
        {"status", [](TZuBPE& x) { return x.ConsultarStatus("41190512345678000190630010000000171000000171"); }, "GET",
         "/bpe.v2/consultar/situacao/41190512345678000190630010000000171000000171", ""},
        {"service invoice", [](TZuBPE& x) { return x.ExecutarNFse(88001); }, "POST", "/bpe.v2/nfse.v1/emitir/88001",
         R"({"chave_acesso":"K2","justificativa":"Não compareceu","protocolo":141190000000018})"},
    };
    // Per call, per answer: the result and the error events (code; "T" stands for the transport text).
    struct Resultado {
        bool resultado;
        std::vector<int> eventos;
    };
    struct Resposta {
        const char* nome;
        std::optional<RespostaBPe> resposta; // none: the closed port
        Resultado porChamada[5];
    };
    const Resposta respostas[] = {
        {"event registered", RespostaBPe::EventoRegistrado, {{true, {}}, {true, {}}, {true, {}}, {false, {}}, {true, {}}}},
        {"status 100 without protocol", RespostaBPe::Status100, {{false, {}}, {true, {}}, {true, {}}, {true, {}}, {true, {}}}},
        {"status 101", RespostaBPe::Status101, {{false, {}}, {true, {}}, {true, {}}, {false, {}}, {true, {}}}},
        {"status 102 as a text", RespostaBPe::Status102, {{false, {}}, {true, {}}, {true, {}}, {true, {}}, {true, {}}}},
        {"400 nested", RespostaBPe::Erro400Aninhado, {{false, {1}}, {false, {1}}, {false, {1}}, {false, {1}}, {false, {0}}}},
        {"500", RespostaBPe::Erro500, {{false, {0}}, {false, {0}}, {false, {0}}, {false, {0}}, {false, {0}}}},
        {"not JSON", RespostaBPe::NaoJson, {{false, {}}, {true, {}}, {true, {}}, {false, {}}, {true, {}}}},
        {"closed port", std::nullopt, {{false, {0}}, {false, {0}}, {false, {0}}, {false, {0}}, {false, {0}}}},
    };
    for (const Resposta& r : respostas) {
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(std::string(r.nome) + " / " + chamadas[i].nome);
            fake.Limpar();
            if (r.resposta) {
                fake.Responder(*r.resposta);
                c.URL = fake.UrlBase();
            } else {
                c.URL = FakeBPe::UrlPortaFechada();
            }
            erros.lista.clear();
            c.Resposta.Protocolo = "de antes";
            EXPECT_EQ(chamadas[i].chamar(c), r.porChamada[i].resultado);
            std::vector<int> codigos;
            for (const auto& [codigo, texto] : erros.lista) {
                codigos.push_back(codigo);
                if (!r.resposta) {
                    EXPECT_EQ(texto.rfind("Falha de comunicação com o serviço BPe (Socket 111", 0), 0u) << texto;
                }
            }
            EXPECT_EQ(codigos, r.porChamada[i].eventos);
            if (r.resposta) {
                const fakes::PedidoHttp p = Unico();
                EXPECT_EQ(p.Metodo, chamadas[i].metodo);
                EXPECT_EQ(p.Caminho(), chamadas[i].caminho);
                EXPECT_EQ(p.Corpo, chamadas[i].corpo);
                EXPECT_EQ(p.Cabecalho("x-log-id"), "77");
                EXPECT_EQ(p.Cabecalho("Authorization"), "TRVN zgv:" + kToken);
            }
        }
    }
}

TEST_F(TrocasBPe, ServiceInvoiceKeepsTheReplyTextAndTimeOutsAbortEveryCall)
{
    fake.ResponderCorpo("texto livre");
    EXPECT_TRUE(c.ExecutarNFse(1));
    EXPECT_EQ(c.Resposta.Motivo, "texto livre");

    fake.Silenciar(5000);
    const std::function<bool()> chamadas[] = {
        [&] { return c.ExecutarCancelamento(); }, [&] { return c.ExecutarNaoEmbarcou(); },
        [&] { return c.ConsultarStatus("K"); },
    };
    for (const auto& f : chamadas) {
        bool r = false;
        EXPECT_EQ(Rodar(f, r), Falha::Aborta);
    }
    EXPECT_TRUE(erros.lista.empty());
}

TEST_F(TrocasBPe, EventLogEntriesWhenLogIsSet)
{
    c.Log = true;
    c.Cancelado = {"K1", "J", "1"};
    fake.Responder(RespostaBPe::EventoRegistrado);
    EXPECT_TRUE(c.ExecutarCancelamento());
    EXPECT_TRUE(c.ExecutarNaoEmbarcou());
    EXPECT_TRUE(c.ConsultarStatus("K9") == false);
    std::vector<std::string> textos;
    for (const std::string& a : home.Arquivos("logbpe")) textos.push_back(Ler(home.Pasta() + "/logbpe/" + a));
    std::sort(textos.begin(), textos.end());
    EXPECT_EQ(textos, (std::vector<std::string>{
                          "Cancelamento: {\"chave_acesso\":\"K1\",\"justificativa\":\"J\",\"protocolo\":1}\n",
                          "Consultar situação chave acesso: K9\n",
                          "Não embarque: {\"chave_acesso\":\"\",\"justificativa\":\"\",\"protocolo\":0}\n"}));
    for (const std::string& t : textos) EXPECT_EQ(t.find(kToken), std::string::npos);
}

TEST_F(TrocasBPe, CertificatesAreWrittenUnderSafeNamesAndPrivate)
{
    fake.Certificados({{"7", "00053", "-----BEGIN PRIVATE KEY-----\nA\n-----END PRIVATE KEY-----\n"},
                       {"8", "ab\"/../c", "chave 8"},
                       {"9", "\"..\"", "chave 9"}});
    c.ConsultarCertificado();
    EXPECT_EQ(home.Arquivos("certificados"), (std::vector<std::string>{"CERTIFICADO_00053.crt", "CERTIFICADO_ab.crt"})); // at most 5 characters, letters and digits only
    EXPECT_EQ(Ler(home.Pasta() + "/certificados/CERTIFICADO_00053.crt"), "-----BEGIN PRIVATE KEY-----\nA\n-----END PRIVATE KEY-----\n");
    struct stat st{};
    ASSERT_EQ(::stat((home.Pasta() + "/certificados/CERTIFICADO_ab.crt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(c.HostCertificados, "certificados/9/private_key/download");
    const auto pedidos = fake.Pedidos();
    ASSERT_EQ(pedidos.size(), 4u);
    EXPECT_EQ(pedidos[0].Caminho(), "/bpe.v2/certificados");
    EXPECT_EQ(pedidos[1].Caminho(), "/bpe.v2/certificados/7/private_key/download");
    for (const auto& p : pedidos) EXPECT_FALSE(p.TemCabecalho("x-log-id"));
    EXPECT_TRUE(erros.lista.empty());

    // A file already there with other rights is replaced and made private.
    fs::permissions(home.Pasta() + "/certificados/CERTIFICADO_00053.crt", fs::perms::all);
    c.ConsultarCertificado();
    ASSERT_EQ(::stat((home.Pasta() + "/certificados/CERTIFICADO_00053.crt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // An id that is not an integer never reaches a path.
    fake.Limpar();
    fake.Certificados({{"\"../x\"", "00053", "k"}});
    bool r = false;
    EXPECT_EQ(Rodar([&] { c.ConsultarCertificado(); return true; }, r), Falha::Conversao);
    EXPECT_EQ(fake.Pedidos().size(), 1u);

    fake.Certificados({});
    fake.Responder(RespostaBPe::Erro500);
    c.ConsultarCertificado();
    EXPECT_EQ(erros.lista, (ListaErros{{500, "Internal failure"}}));
}

TEST_F(TrocasBPe, ThroughTheProxyWithItsCredentials)
{
    fakes::FakeHttp proxy;
    proxy.Responder([](const fakes::PedidoHttp&) {
        return fakes::RespostaHttp::Json(R"({"codigo_status":100,"emitido":true})");
    });
    c.URL = "http://bpe.invalid/bpe.v2/";
    c.Proxy = {true, "127.0.0.1", proxy.Porta(), "usuario", "s3nh@:secreta"};
    EXPECT_TRUE(c.Executar());
    const auto pedidos = proxy.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Alvo, "http://bpe.invalid/bpe.v2/emitir");
    EXPECT_EQ(pedidos[0].Cabecalho("Proxy-Authorization"), "Basic " + rtl::EncodeBase64("usuario:s3nh@:secreta"));

    // A proxy that refuses: the transport text names neither the password nor the token.
    c.Proxy.Porta = std::stoi(FakeBPe::UrlPortaFechada().substr(17));
    erros.lista.clear();
    EXPECT_FALSE(c.Executar());
    ASSERT_EQ(erros.lista.size(), 1u);
    EXPECT_EQ(erros.lista[0].second.find("s3nh@"), std::string::npos);
    EXPECT_EQ(erros.lista[0].second.find(kToken), std::string::npos);
    EXPECT_EQ(c.Resposta.Motivo, erros.lista[0].second);
    EXPECT_FALSE(c.Resposta.Motivo.empty());
}

TEST_F(TrocasBPe, TheTokenComesScrambledFromTheIni)
{
    ConfigLocal().SetBPeToken(kToken);
    const std::string ini = Ler(host::IniFilePath());
    EXPECT_EQ(ini.find(kToken), std::string::npos);
    EXPECT_NE(ini.find("Token="), std::string::npos);
    EXPECT_EQ(ConfigLocal().BPeToken(), kToken);
    TZuBPE d;
    d.URL = fake.UrlBase();
    Preencher(d);
    EXPECT_TRUE(d.Executar());
    EXPECT_EQ(Unico().Cabecalho("Authorization"), "TRVN zgv:" + kToken);
    ConfigLocal().SetBPeToken("");
}

TEST_F(TrocasBPe, LogNamesTakenInTheSameMillisecondGetASuffix)
{
    zulog::SetClock([] { return rtl::EncodeDateTime(2019, 5, 3, 14, 20, 5, 123); });
    c.SalvarJSON = true;
    for (int n = 0; n < 3; ++n) {
        c.DadosVenda.VendaItemBPe_Id = n;
        EXPECT_TRUE(c.Executar());
    }
    zulog::SetClock(nullptr);
    EXPECT_EQ(home.Arquivos("logbpe"), (std::vector<std::string>{"log_bpe_88001_030519_142005123.txt",
                                                                 "log_bpe_88001_030519_142005123_1.txt",
                                                                 "log_bpe_88001_030519_142005123_2.txt"}));
    for (int n = 0; n < 3; ++n) {
        const std::string nome = n == 0 ? "log_bpe_88001_030519_142005123.txt" : "log_bpe_88001_030519_142005123_" + std::to_string(n) + ".txt";
        EXPECT_EQ(boost::json::parse(Ler(home.Pasta() + "/logbpe/" + nome)).as_object().at("id").as_int64(), n);
    }
}

TEST_F(TrocasBPe, OverTlsThePeerIsAlwaysVerified)
{
    const auto& cert = korvane::test::Certificados();
    fakes::FakeHttp https(fakes::TlsHttp{cert.servidor.certificado, cert.servidor.chave});
    https.Responder([](const fakes::PedidoHttp&) { return fakes::RespostaHttp::Json(R"({"codigo_status":100,"emitido":true})"); });
    c.URL = https.Url("/bpe.v2/");
    c.SetCaFile(cert.ca);
    EXPECT_TRUE(c.Executar());
    EXPECT_EQ(https.Pedidos().size(), 1u);

    // A server whose chain the CA file does not hold: refused in the handshake, false with the TLS text.
    c.SetCaFile(cert.caEstranha);
    erros.lista.clear();
    EXPECT_FALSE(c.Executar());
    EXPECT_EQ(erros.lista, (ListaErros{{0, "Falha de comunicação com o serviço BPe (TLS)"}}));
    EXPECT_EQ(https.Pedidos().size(), 1u);
}
