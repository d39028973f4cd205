// The component's model: creation defaults, what LimparDadosClasse clears and what it keeps, the
// environment switch, the error event in contingency, the address shortcut and the look-ups.
#include "tests/unit/bpe/BPeTeste.h"

#include "host/uConfigLocal.h"
#include "modules/bpe/Logs.Register.Client.h"
#include "modules/bpe/uClassBPe.h"
#include "platform/rtl/Classes.h"

#include <regex>
#include <set>
#include <thread>

using namespace bpetest;

TEST(ModeloBPe, CreationDefaults)
{
    TZuBPE c;
    EXPECT_EQ(c.Identificacao.VersaoAplicativo, "1.00");
    EXPECT_EQ(c.Identificacao.TipoAmbiente, 2);
    EXPECT_EQ(c.Identificacao.Modelo, "63");
    EXPECT_EQ(c.Identificacao.CodigoVerificador, 9);
    EXPECT_EQ(c.Identificacao.TipoEmissao, 1);
    EXPECT_EQ(c.Identificacao.PresencaComprador, 2);
    EXPECT_EQ(c.Host, "emitir");
    EXPECT_EQ(c.HostNaoEmbarcou, "nao-embarcou");
    EXPECT_EQ(c.HostAlterarPoltrona, "alterar-poltrona");
    EXPECT_EQ(c.HostCancelar, "cancelar");
    EXPECT_EQ(c.HostCertificados, "certificados");
    EXPECT_TRUE(c.VisualizarImpressao);
    EXPECT_FALSE(c.Log);
    EXPECT_EQ(c.TipoEmissao(), TBPeEmissao::tpHomologacao);
    EXPECT_EQ(c.UserAgent().rfind("Mozilla/4.0 (compatible; IndyLibrary) ZGV/", 0), 0u);
}

TEST(ModeloBPe, LimparDadosClasseClearsItsListAndKeepsTheRest)
{
    TZuBPE c;
    Preencher(c);
    c.Id = 9;
    c.IdBPe = "BPe1";
    c.Versao = "1.0";
    c.Comprador.Nome = "Ana";
    c.Comprador.Endereco.CodigoPais = 1058;
    c.Agencia.OK = true;
    c.Agencia.UtilizarDados = true;
    c.Agencia.RazaoSocial = "Agência";
    c.Passagem.TipoBilh = "N";
    c.Passagem.MensagemProcon = "Procon";
    c.PassagemSubstituida.OrigemUF = "SP";
    c.PassagemSubstituida.PassagemId = 4;
    c.Valor.TarifaOriginal = rtl::Currency(120);
    c.Valor.Intermediacao = rtl::Currency(5);
    c.Valor.Msg = "m";
    c.ListaTrecho = {TZuBPe_Trecho{"1", "A", "B", "1", "BPE", "1", "2"}};
    c.NaoEmbarcou = {"K", "J", "P"};
    c.Cancelado = {"K", "J", "P"};
    c.TrocarPoltrona = {"K", "J", "P", 12};
    c.Resposta.ChaveAcesso = "K44";
    c.Resposta.Protocolo = "P15";
    c.InformacoesAdicionais.Fisco = "F";
    c.Substituicao.eSubstituicao = true;
    c.URL = "http://x/";
    c.NomeImpressora = "pr";

    c.LimparDadosClasse();

    // Cleared.
    EXPECT_EQ(c.Id, 0);
    EXPECT_TRUE(c.IdBPe.empty());
    EXPECT_TRUE(c.Versao.empty());
    EXPECT_EQ(c.Identificacao.CodigoUF, 0);
    EXPECT_EQ(c.Identificacao.TipoAmbiente, 0);
    EXPECT_TRUE(c.Identificacao.Modelo.empty());
    EXPECT_TRUE(c.Identificacao.Serie.empty());
    EXPECT_EQ(c.Identificacao.Numero, 0);
    EXPECT_TRUE(c.Identificacao.ChaveAcesso.empty());
    EXPECT_EQ(c.Identificacao.CodigoVerificador, 0);
    EXPECT_EQ(c.Identificacao.TipoEmissao, 0);
    EXPECT_TRUE(c.Identificacao.VersaoAplicativo.empty());
    EXPECT_EQ(c.Identificacao.PresencaComprador, 0);
    EXPECT_EQ(c.Identificacao.DataHoraEmissao.Value, 0);
    EXPECT_TRUE(c.Identificacao.UFInicioViagem.empty());
    EXPECT_TRUE(c.Emitente.CNPJ.empty());
    EXPECT_TRUE(c.Emitente.Endereco.Logradouro.empty());
    EXPECT_EQ(c.Emitente.Endereco.Numero, 0);
    EXPECT_EQ(c.Emitente.CNAE, 0);
    EXPECT_TRUE(c.Comprador.Nome.empty());
    EXPECT_EQ(c.Comprador.Endereco.CodigoPais, 0);
    EXPECT_TRUE(c.Agencia.RazaoSocial.empty());
    EXPECT_TRUE(c.Passagem.OrigemCodigo.empty());
    EXPECT_EQ(c.Passagem.DataHoraEmbarque.Value, 0);
    EXPECT_TRUE(c.Passagem.Passageiro.Nome.empty());
    EXPECT_EQ(c.Passagem.Passageiro.TipoDocumento, 0);
    EXPECT_TRUE(c.Viagem.CodigoLinha.empty());
    EXPECT_TRUE(c.Viagem.Poltrona.empty());
    EXPECT_EQ(c.Valor.Total, 0);
    EXPECT_EQ(c.Valor.Pago, 0);
    EXPECT_TRUE(c.Valor.Msg.empty());
    EXPECT_TRUE(c.Valor.Componentes.empty());
    EXPECT_TRUE(c.PassagemSubstituida.OrigemUF.empty());
    EXPECT_TRUE(c.Pagamento.empty());
    EXPECT_TRUE(c.ListaTrecho.empty());
    EXPECT_TRUE(c.NaoEmbarcou.ChaveAcesso.empty());
    EXPECT_TRUE(c.Cancelado.Protocolo.empty());
    EXPECT_EQ(c.TrocarPoltrona.Poltrona, 0);
    EXPECT_EQ(c.TipoEmissao(), TBPeEmissao::tpHomologacao); // TipoAmbiente 0 is not 1

    // Kept.
    EXPECT_EQ(c.Resposta.ChaveAcesso, "K44");
    EXPECT_EQ(c.Resposta.Protocolo, "P15");
    EXPECT_EQ(c.Impostos.CST, "00");
    EXPECT_EQ(c.InformacoesAdicionais.Fisco, "F");
    EXPECT_TRUE(c.Substituicao.eSubstituicao);
    EXPECT_EQ(c.DadosVenda.VendaItemBPe_Id, 5001);
    EXPECT_EQ(c.Valor.TarifaOriginal, rtl::Currency(120));
    EXPECT_EQ(c.Valor.Intermediacao, rtl::Currency(5));
    EXPECT_EQ(c.Usuario_Id, 77);
    EXPECT_EQ(c.TimeZone, -180);
    EXPECT_TRUE(c.Agencia.OK);
    EXPECT_TRUE(c.Agencia.UtilizarDados);
    EXPECT_EQ(c.Passagem.PassagemId, 88001);
    EXPECT_EQ(c.Passagem.OrigemUF, "PR");
    EXPECT_EQ(c.Passagem.TipoBilh, "N");
    EXPECT_EQ(c.Passagem.MensagemProcon, "Procon");
    EXPECT_EQ(c.PassagemSubstituida.PassagemId, 4);
    EXPECT_EQ(c.URL, "http://x/");
    EXPECT_EQ(c.Host, "emitir");
    EXPECT_EQ(c.NomeImpressora, "pr");
}

TEST(ModeloBPe, EnvironmentSwitchAndErrorEventInContingency)
{
    TZuBPE c;
    c.SetTipoEmissao(TBPeEmissao::tpProducao);
    EXPECT_EQ(c.Identificacao.TipoAmbiente, 1);
    EXPECT_EQ(c.TipoEmissao(), TBPeEmissao::tpProducao);
    c.SetTipoEmissao(TBPeEmissao::tpHomologacao);
    EXPECT_EQ(c.Identificacao.TipoAmbiente, 2);
    c.Identificacao.TipoAmbiente = 3;
    EXPECT_EQ(c.TipoEmissao(), TBPeEmissao::tpHomologacao);

    Erros erros;
    c.DoOnErro(1, "sem manipulador"); // no handler: nothing
    erros.Ligar(c);
    c.Identificacao.TipoEmissao = 2;
    c.DoOnErro(500, "em contingência");
    EXPECT_TRUE(erros.lista.empty());
    c.Identificacao.TipoEmissao = 1;
    c.DoOnErro(500, "normal");
    EXPECT_EQ(erros.lista, (std::vector<std::pair<int, std::string>>{{500, "normal"}}));

    c.Resposta.TipoAmbiente = 1;
    EXPECT_EQ(c.TipoAmbienteResposta(), "Produção");
    c.Resposta.TipoAmbiente = 2;
    EXPECT_EQ(c.TipoAmbienteResposta(), "Homologação");
}

TEST(ModeloBPe, AddressShortcutReadsTheConfiguredBases)
{
    HomeTemporaria home;
    {
        std::ofstream ini(host::IniFilePath());
        ini << "[BPe]\nURLApiService=https://api.example/bpe.v2/\nURLIpFixo=http://10.0.0.1/bpe.v2/\n";
    }
    TZuBPE c;
    c.SetURLS(TZuURLs::ApiService);
    EXPECT_EQ(c.URL, "https://api.example/bpe.v2/");
    EXPECT_EQ(c.URLS(), TZuURLs::ApiService);
    c.SetURLS(TZuURLs::IpFixo);
    EXPECT_EQ(c.URL, "http://10.0.0.1/bpe.v2/");
    EXPECT_EQ(c.URLS(), TZuURLs::IpFixo);
    c.URL = "https://api.example/bpe.v2";
    EXPECT_EQ(c.URLS(), TZuURLs::IpFixo);
}

TEST(ModeloBPe, Lookups)
{
    struct {
        int codigo;
        const char* desconto;
        const char* forma;
    } casos[] = {{1, "Tarifa promocional", "Dinheiro"}, {3, "Criança", "Cartão de Crédito"}, {4, "Deficiente", "Cartão de Débito"},
                 {5, "Estudante", "Vale Transporte"}, {10, "Jovem", ""}, {99, "Outros", "Outros"}, {0, "", ""}, {11, "", ""}};
    for (const auto& k : casos) {
        EXPECT_EQ(TZuBPE::DescricaoTipoDesconto(k.codigo), k.desconto) << k.codigo;
        EXPECT_EQ(TZuBPE::DescricaoFormaPagamento(k.codigo), k.forma) << k.codigo;
    }
    TZuBPe_Resposta r;
    for (auto [codigo, uf] : std::vector<std::pair<int, std::string>>{{50, "Mato Grosso do Sul/MS"}, {35, "São Paulo/SP"}, {53, "Distrito Federal/DF"}, {0, ""}, {34, ""}}) {
        r.CodigoUF = codigo;
        EXPECT_EQ(r.UF(), uf) << codigo;
    }
    TZuBPe_ICMS icms;
    icms.Tipo = TTipoICMS_BPe::tpICMSOutraUF;
    EXPECT_EQ(icms.TipoDescricao(), "ICMSOutraUF");
}

TEST(ModeloBPe, TransferPropertiesNotMeantToBeReadRaise)
{
    TZuClassBPe_ICMS icms;
    TZuClassBPe_Resposta resposta;
    try {
        (void)icms.TipoDescricao();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Função não criada.");
    }
    try {
        (void)resposta.UF();
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Não incrementado...");
    }
}

TEST(ModeloBPe, ClientLogIsItsOwnInstanceOverTheSharedWriter)
{
    HomeTemporaria home;
    using Cliente = LogsRegisterClient::TLog;
    EXPECT_NE(static_cast<::TLog*>(Cliente::Instance()), ::TLog::Instance());
    EXPECT_EQ(Cliente::Instance(), Cliente::Instance());
    const std::string arquivo = home.Pasta() + "/LogBPeEmissao/trace.txt";
    EXPECT_FALSE(Cliente::Instance()->WriteLog(arquivo, "x", false, false, true));
    EXPECT_FALSE(fs::exists(fs::path(arquivo).parent_path()));
    // Sixteen threads append to the same file: every line arrives whole.
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 50; ++n)
                Cliente::Instance()->WriteLog(arquivo, "linha " + std::to_string(t) + "-" + std::to_string(n) + std::string(200, 'x'),
                                              true, false, true);
        });
    for (auto& t : threads) t.join();
    std::istringstream in(Ler(arquivo));
    std::set<std::string> vistas;
    for (std::string linha; std::getline(in, linha);) {
        static const std::regex forma(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d - linha \d+-\d+x{200})");
        ASSERT_TRUE(std::regex_match(linha, forma)) << linha.substr(0, 40);
        vistas.insert(linha.substr(22, linha.find('x') - 22));
    }
    EXPECT_EQ(vistas.size(), 16u * 50u);
}

TEST(ModeloBPe, AvailabilityCheckGivesTheFallbackWhenTheHostCannotBeReached)
{
    HomeTemporaria home;
    auto ini = [](const std::string& host) {
        std::ofstream(host::IniFilePath()) << "[BPe]\nHostVerificacaoIP=" << host << "\nIPFallback=10.1.2.3\n";
    };
    TZuBPE c;
    ini("");
    EXPECT_EQ(c.VerificaERetornaIPAtivo("ignorado"), "10.1.2.3");
    ini("host.invalid");
    EXPECT_EQ(c.VerificaERetornaIPAtivo(""), "10.1.2.3");
    // The loopback answers where the system allows unprivileged ICMP sockets; elsewhere the fallback.
    ini("127.0.0.1");
    const std::string ip = c.VerificaERetornaIPAtivo("");
    EXPECT_TRUE(ip == "127.0.0.1" || ip == "10.1.2.3") << ip;
}
