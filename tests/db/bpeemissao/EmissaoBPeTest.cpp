// TSMBPe.GerarEmissaoBPe on a session against the database and the fake BPe service writing as the
// real one: the voucher roads (insurance, issued at boarding, "SC", grouped legs, the agent's queue),
// the BPe roads (first sending, refusal, contingency, issued, contingency reprint, retransmission),
// the flags, the requests, the service's rows, the queue and the emission log; the closing state
// after a failure at each step; one sending when many sessions emit one ticket at once.
#include "common/uTipo.h"
#include "modules/bpe/uClassBPe.h"
#include "modules/bpe/uSMBPe.h"
#include "tests/support/CertificadosTeste.h"
#include "tests/db/bpeemissao/MundoEmissao.h"
#include "tests/fakes/FakeBPe.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/FalhaDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;
using bpemapa::Valores;

namespace {

struct Resultado {
    bool retorno = false;
    std::string erro; // "" when the call ended well
    std::string flags; // seguro|recibo|primeira|segunda as 0/1
};

struct Chamada {
    bool eReimpressao = false, eRetransmitir = false, Imprimir = true;
    bool primeiraViaAntes = false;
};

class EmissaoBPe : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        fake_.GravarNoBanco(fakes::BancoBPe::DoAmbiente());
        bpeemissao::Preparar(fake_.UrlBase());
        std::filesystem::remove_all(std::filesystem::path(korvane::test::HomeDeTeste()) / "Logs");
        TSMBPe::DefinirTempoLeituraEmissao(90000);
        InstalarCertificado();
    }
    // The company's key file, which a contingency ticket's print signs with: the tests' own RSA key.
    static void InstalarCertificado()
    {
        const std::filesystem::path pasta = std::filesystem::path(korvane::test::HomeDeTeste()) / "certificados";
        std::filesystem::create_directories(pasta);
        std::filesystem::copy_file(korvane::test::Certificados().chave2048, pasta / "CERTIFICADO_00531.crt",
                                   std::filesystem::copy_options::skip_existing);
    }
    void TearDown() override
    {
        ExecRaw(bpeemissao::kLimpar);
        ExecRaw(bpemapa::kLimpar);
    }

    static std::shared_ptr<TSessao> Sessao(const std::string& login = "emissor553")
    {
        auto s = std::make_shared<TSessao>();
        s->Usuario_Id = 5531;
        s->Usuario_Login = login;
        s->Seccionamento_Id = 55210;
        s->Seccionamento_Codigo = "5521";
        return s;
    }

    Resultado Emitir(data::TClientDataSet& pacote, Chamada ch = {}, std::shared_ptr<TEmissaoBPe>* saida = nullptr)
    {
        auto emissao = std::make_shared<TEmissaoBPe>();
        emissao->Passagem_Codigo = "00531";
        emissao->Passagem_Modelo = "BPE";
        emissao->Passagem_Serie = "12";
        emissao->Passagem_Bilhete = "5310";
        emissao->ImprimePrimeiraVia = ch.primeiraViaAntes;
        auto dados = std::make_shared<TDadosPassagemSubstituicao>();
        auto dadosBPe = std::make_shared<TZuClassBPe>();
        auto pagamento = bpemapa::PacotePagamento({{1, "Dinheiro", 0, "", 100}});
        Resultado r;
        r.erro = korvane::test::Mensagem([&] {
            TSMBPe bpe;
            r.retorno = bpe.GerarEmissaoBPe(rtl::Variant(pacote.Data()), rtl::Variant(pagamento->Data()), emissao, dados,
                                            dadosBPe, Sessao(), ch.eReimpressao, ch.eRetransmitir, "", "", 0, ch.Imprimir);
        });
        if (r.erro == "(sem erro)") r.erro.clear();
        const auto b = [](bool v) { return v ? "1" : "0"; };
        r.flags = std::string(b(emissao->ImprimeSeguroViagem)) + b(emissao->ImprimeReciboDeCompra) +
                  b(emissao->ImprimePrimeiraVia) + b(emissao->ImprimeSegundaVia);
        if (saida) *saida = emissao;
        return r;
    }
    std::size_t Envios() const
    {
        std::size_t n = 0;
        for (const auto& p : fake_.Pedidos())
            if (p.Caminho() == "/bpe.v2/emitir") ++n;
        return n;
    }
    static std::string Item(int id)
    {
        // The key's emission type (its 35th digit), whether a protocol, an authorisation time and a
        // contingency time are set, the processed mark.
        return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(SUBSTRING(ChaveAcesso, 35, 1), '-'), Protocolo IS NOT NULL,"
                         " DataHoraAutorizacao IS NOT NULL, DataHoraContingencia IS NOT NULL, IFNULL(Processado, '-'))"
                         " FROM VendaItemBPe WHERE Id = " + std::to_string(id));
    }
    static std::string Fila(int id)
    {
        return ScalarRaw("SELECT COUNT(*) FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id = " + std::to_string(id));
    }
    static std::string Log()
    {
        std::string texto;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(korvane::test::HomeDeTeste()) / "Logs")) {
            std::ifstream f(e.path());
            std::stringstream ss;
            ss << f.rdbuf();
            texto += ss.str();
        }
        return texto;
    }
    static void Issued(int id, bool contingencia)
    {
        const std::string chave = fakes::FakeBPe::ChaveDoItem(id, contingencia ? 2 : 1);
        ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = '" + chave + "', " +
                (contingencia ? std::string("DataHoraContingencia = NOW()") : "Protocolo = '141100000', Processado = 1, DataHoraAutorizacao = NOW()") +
                " WHERE Id = " + std::to_string(id));
    }

    korvane::test::SessaoDeTeste sessao_;
    fakes::FakeBPe fake_;
};

// Insurance and an empty packet: nothing is sent, only the insurance flag.
TEST_F(EmissaoBPe, InsuranceTicketAndEmptyPacketSendNothing)
{
    auto seguro = bpeemissao::Pacote(55310, {{"TipoBilhete", "27"}});
    const Resultado r = Emitir(*seguro);
    EXPECT_EQ(r.erro, "");
    EXPECT_FALSE(r.retorno);
    EXPECT_EQ(r.flags, "1000");

    auto vazio = bpeemissao::Pacote(55310);
    vazio->Delete();
    const Resultado v = Emitir(*vazio);
    EXPECT_EQ(v.erro, "Não foi encontrado a passagem para transmitir ao fisco: 00531/BPE/12/5310");
    EXPECT_EQ(v.flags, "0000");
    EXPECT_EQ(Envios(), 0u);
    EXPECT_EQ(Item(55310), "-|0|0|0|-");
    EXPECT_NE(Log().find("emissor553: Tipo do bilhete: 27"), std::string::npos);
}

// The BPe roads: what is sent, the flags, the result, the service's rows and the log's road text.
TEST_F(EmissaoBPe, BPeRoads)
{
    const struct {
        const char* nome;
        fakes::RespostaBPe resposta;
        int emitida; // 0 not issued, 1 authorised, 2 contingency, before the call
        Chamada chamada;
        std::size_t envios;
        bool retorno;
        const char* flags;
        const char* erro;
        const char* item; // VendaItemBPe afterwards (Item)
        const char* linha; // a line the log holds
    } casos[] = {
        {"first sending", fakes::RespostaBPe::Autorizada, 0, {}, 1, true, "0111", "", "1|1|1|0|1",
         "Imprimir segunda via recido de compra"},
        {"refusal", fakes::RespostaBPe::RecusadaEm200, 0, {}, 1, false, "0000", "Rejeição: duplicidade de BP-e",
         "-|0|0|0|-", "Problema ao emitir BP-e: Rejeição: duplicidade de BP-e"},
        {"contingency without print", fakes::RespostaBPe::Contingencia, 0, {false, false, false}, 1, true, "0010", "",
         "2|0|0|1|-", "Contingência"},
        {"issued, not printed", fakes::RespostaBPe::Autorizada, 1, {false, false, false, true}, 0, true, "0010", "",
         "1|1|1|0|1", "Verificar e retransmitir"},
        {"issued, printed", fakes::RespostaBPe::Autorizada, 1, {}, 0, false, "0101", "", "1|1|1|0|1",
         "Imprimir segunda via do recido de compra"},
        {"contingency reprint", fakes::RespostaBPe::Autorizada, 2, {true, false, true}, 0, false, "0101", "",
         "2|0|0|1|-", "Tipo de emissão em contingência"},
        {"retransmission", fakes::RespostaBPe::Autorizada, 1, {false, true, true}, 1, true, "0111", "", "1|1|1|0|1",
         "Imprimir Segunda via"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = NULL, Protocolo = NULL, DataHoraAutorizacao = NULL,"
                " DataHoraContingencia = NULL, Processado = NULL WHERE Id = 55310");
        if (c.emitida) Issued(55310, c.emitida == 2);
        std::filesystem::remove_all(std::filesystem::path(korvane::test::HomeDeTeste()) / "Logs");
        fake_.Limpar();
        fake_.Responder(c.resposta);
        auto pacote = bpeemissao::Pacote(55310, {{"IntermediacaoValor", rtl::Currency(3)}});
        const Resultado r = Emitir(*pacote, c.chamada);
        EXPECT_EQ(r.erro, c.erro);
        EXPECT_EQ(r.retorno, c.retorno);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(Envios(), c.envios);
        EXPECT_EQ(Item(55310), c.item);
        const std::string log = Log();
        EXPECT_NE(log.find(std::string("emissor553: ") + c.linha), std::string::npos) << log;
        // The total time closes the main road; a call that raises ends before it.
        EXPECT_EQ(log.find("emissor553: Tempo Total: ") != std::string::npos, std::string(c.erro).empty()) << log;
    }
}

// The request of a first sending, field by field, and the service's own rows.
TEST_F(EmissaoBPe, FirstSendingRequestAndServiceRows)
{
    auto pacote = bpeemissao::Pacote(55310);
    ASSERT_EQ(Emitir(*pacote).erro, "");
    const auto pedidos = fake_.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const auto& p = pedidos[0];
    EXPECT_EQ(p.Metodo, "POST");
    EXPECT_EQ(p.Caminho(), "/bpe.v2/emitir");
    EXPECT_EQ(p.Cabecalho("x-log-id"), "5531");
    const boost::json::value corpo = boost::json::parse(p.Corpo);
    EXPECT_EQ(corpo.at("id").as_int64(), 55310);
    EXPECT_EQ(corpo.at("pessoa_id").as_int64(), 5531);
    const std::string chave = fakes::FakeBPe::ChaveDoItem(55310, 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPe.ChaveAcesso C JOIN BPe.BPe B ON B.ChaveAcesso_Id = C.Id"
                        " JOIN BPe.Transacao T ON T.ChaveAcesso_Id = C.Id WHERE C.Chave = '" + chave + "'"),
              "1");
    // The additional information is stored once for the ticket.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeComplemento WHERE Passagem_Id = 55310"), "1");
}

// The voucher roads: flags, result, the queue row, what is sent.
TEST_F(EmissaoBPe, VoucherRoads)
{
    const struct {
        const char* nome;
        bool embarque;       // the boarding rule holds
        bool agenciaNaoEmite; // AgenciaNaoEmiteVouher
        Valores valores;
        std::vector<Valores> outras;
        bool retorno;
        const char* flags;
        const char* fila;
        const char* linha;
    } casos[] = {
        {"issued at boarding", true, false, {}, {}, false, "0000", "0", "Modelo:    VOUCHER"},
        {"boarding in SC, other company", true, false, {{"Embarque_UF", "SC"}}, {}, false, "0001", "1", "Continua e imprime..."},
        {"type 13 at boarding", true, false, {{"TipoBilhete", "13"}}, {}, false, "0001", "1", "DM.BPeHabilitado_EmpresaSeccionamento: True"},
        {"plain voucher", false, false, {}, {}, false, "0001", "1", "Salvar JSON"},
        {"type 8", false, false, {{"Tipo", "8"}}, {}, true, "0010", "0", "Imprimir segunda via"},
        {"agency issues no voucher", false, true, {}, {}, false, "0000", "0", "Imprimir"},
        {"no seat", false, false, {{"Poltrona", rtl::Variant()}}, {}, false, "0000", "0", "Imprimir"},
        {"grouped connection", false, false, {{"VendaTrecho_Id", 7}, {"VendaTrecho_Agrupada", true}},
         {{{"VendaTrecho_Agrupada", false}}, {{"VendaTrecho_Agrupada", false}, {"VendaTrecho_Id", 8}}}, true, "0011", "0",
         "Impressão Voucher"},
        {"connection leg", false, false, {{"VendaTrecho_Id", 7}}, {}, false, "0000", "1", "Gerando e salvando JSON"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(std::string("UPDATE BPeRegraEmissao SET Ativo = ") + (c.embarque ? "1" : "0") + " WHERE Id = 55310;"
                " UPDATE Parametro SET Valor = '" + (c.agenciaNaoEmite ? "S" : "N") + "' WHERE Nome = 'AgenciaNaoEmiteVouher';"
                " DELETE FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id = 55312");
        std::filesystem::remove_all(std::filesystem::path(korvane::test::HomeDeTeste()) / "Logs");
        auto pacote = bpeemissao::Pacote(55312, c.valores, c.outras);
        const Resultado r = Emitir(*pacote);
        EXPECT_EQ(r.erro, "");
        EXPECT_EQ(r.retorno, c.retorno);
        EXPECT_EQ(r.flags, c.flags);
        EXPECT_EQ(Fila(55312), c.fila);
        EXPECT_EQ(Envios(), 0u);
        EXPECT_NE(Log().find(std::string("emissor553: ") + c.linha), std::string::npos) << Log();
    }
    // The queued body is the emission request of the ticket, as the agent sends it.
    const boost::json::value corpo = boost::json::parse(
        ScalarRaw("SELECT JSON FROM BPeAgenteEmissaoVoucher WHERE MSGPA50_Id = 55312"));
    EXPECT_EQ(corpo.at("id").as_int64(), 55312);
}

// The closing state after a failure at each step.
TEST_F(EmissaoBPe, NeverHalfIssued)
{
    // Before the send: the additional information cannot be written. Nothing sent, no flag.
    {
        korvane::test::FalhaDeTeste falha("BPeComplemento", korvane::test::Operacao::Insert);
        falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
        auto pacote = bpeemissao::Pacote(55311);
        const Resultado r = Emitir(*pacote);
        EXPECT_NE(r.erro.find(falha.Texto()), std::string::npos) << r.erro;
        EXPECT_EQ(r.flags, "0000");
        EXPECT_EQ(Envios(), 0u);
        EXPECT_EQ(Item(55311), "-|0|0|0|-");
    }
    // A lost answer: the service issues and does not answer in time. The call says so, no flag; the
    // next call finds the ticket issued, sends nothing and prints with the stored key.
    {
        TSMBPe::DefinirTempoLeituraEmissao(1500);
        fake_.Responder(fakes::RespostaBPe::AutorizadaSemResposta);
        auto pacote = bpeemissao::Pacote(55314);
        const Resultado r = Emitir(*pacote);
        EXPECT_NE(r.erro.find("não respondeu a tempo"), std::string::npos) << r.erro;
        EXPECT_EQ(r.flags, "0000");
        EXPECT_EQ(Envios(), 1u);
        TSMBPe::DefinirTempoLeituraEmissao(90000);
        fake_.Responder(fakes::RespostaBPe::Autorizada);
        const Resultado r2 = Emitir(*pacote);
        EXPECT_EQ(r2.erro, "");
        EXPECT_EQ(r2.flags, "0101");
        EXPECT_EQ(Envios(), 1u);
        EXPECT_NE(Log().find("emissor553: Chave de acesso: " + fakes::FakeBPe::ChaveDoItem(55314, 1)), std::string::npos)
            << Log().substr(Log().size() > 3000 ? Log().size() - 3000 : 0);
    }
    // A voucher whose queue row cannot be written: no flag; a new call queues it once.
    {
        korvane::test::FalhaDeTeste falha("BPeAgenteEmissaoVoucher", korvane::test::Operacao::Insert);
        falha.Armar(KorvaneServidor->ConexaoMysqlGravacao());
        auto pacote = bpeemissao::Pacote(55313);
        const Resultado r = Emitir(*pacote);
        EXPECT_EQ(r.erro, "Não foi possível gravar o JSON");
        EXPECT_EQ(r.flags, "0000");
        EXPECT_EQ(Fila(55313), "0");
        falha.Desarmar();
        EXPECT_EQ(Emitir(*pacote).flags, "0001");
        EXPECT_EQ(Emitir(*pacote).flags, "0001");
        EXPECT_EQ(Fila(55313), "1");
    }
}

// The print packet's columns reach the request as they came: the stops' names, the passenger, the
// trip and the payment of the packet, field by field.
TEST_F(EmissaoBPe, PrintPacketColumnsReachTheRequest)
{
    auto pacote = bpeemissao::Pacote(55310, {{"Embarque_Nome", "Vila Alfa"},
                                             {"Desembarque_Nome", "Vila Beta"},
                                             {"Passageiro_Nome", "JOANA SILVA"},
                                             {"Passageiro_CPF", "98765432100"},
                                             {"Passageiro_NumeroDocto", "55.444.333-2"},
                                             {"Linha_Prefixo", "77-0002-00"},
                                             {"Poltrona", 31},
                                             {"Viagem_SeccInicioIBGE", "3550309"},
                                             {"Viagem_SeccFimUF", "XU"}});
    ASSERT_EQ(Emitir(*pacote).erro, "");
    const auto pedidos = fake_.Pedidos();
    ASSERT_EQ(pedidos.size(), 1u);
    const boost::json::value corpo = boost::json::parse(pedidos[0].Corpo);
    const boost::json::value& info = corpo.at("informacoes");
    const struct {
        const char* campo;
        std::vector<const char*> caminho;
        const char* esperado;
    } casos[] = {
        {"Embarque_Nome", {"passagem", "descricao_origem"}, "Vila Alfa"},
        {"Desembarque_Nome", {"passagem", "descricao_destino"}, "Vila Beta"},
        {"Embarque_Codigo", {"passagem", "codigo_origem"}, "5521"},
        {"Desembarque_Codigo", {"passagem", "codigo_destino"}, "5522"},
        {"Passageiro_Nome", {"passagem", "passageiro", "nome"}, "JOANA SILVA"},
        {"Passageiro_CPF", {"passagem", "passageiro", "cpf"}, "98765432100"},
        {"Passageiro_NumeroDocto", {"passagem", "passageiro", "numero_documento"}, "554443332"},
        {"Linha_Prefixo", {"viagem", "prefixo_linha"}, "77-0002-00"},
        {"Poltrona", {"viagem", "poltrona"}, "31"},
        {"Viagem_SeccInicioIBGE", {"identificacao", "codigo_inicio_viagem"}, "3550309"},
        {"Viagem_SeccFimUF", {"identificacao", "uf_fim_viagem"}, "XU"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const boost::json::value* v = &info;
        for (const char* k : c.caminho) {
            ASSERT_TRUE(v->is_object() && v->as_object().contains(k)) << k << " in " << boost::json::serialize(*v);
            v = &v->at(k);
        }
        ASSERT_TRUE(v->is_string()) << boost::json::serialize(*v);
        EXPECT_EQ(v->as_string(), c.esperado);
    }
    // The payment packet's one row, 100.00 in cash.
    const auto& pagamentos = info.at("pagamento").as_array();
    ASSERT_EQ(pagamentos.size(), 1u);
    EXPECT_EQ(pagamentos[0].at("valor").to_number<double>(), 100.0);
}

// A grouped connection voucher lists the legs of its own connection only, each leg's fields from its
// own row: not the grouped rows, not another connection's legs.
TEST_F(EmissaoBPe, GroupedVoucherListsItsOwnLegs)
{
    std::vector<TZuBPe_Trecho> trechos;
    TSMBPe::DefinirInspecaoEmissao([&](const TZuBPE& c) { trechos = c.ListaTrecho; });
    struct Limpar {
        ~Limpar() { TSMBPe::DefinirInspecaoEmissao({}); }
    } limpar;
    const auto perna = [](int trecho, bool agrupada, const char* poltrona, const char* de, const char* para,
                          const char* codigo, const char* serie, const char* bilhete) {
        return Valores{{"VendaTrecho_Id", trecho}, {"VendaTrecho_Agrupada", agrupada}, {"Poltrona", poltrona},
                       {"Embarque_Nome", de},      {"Desembarque_Nome", para},         {"Codigo", codigo},
                       {"Serie", serie},           {"Bilhete", bilhete}};
    };
    auto pacote = bpeemissao::Pacote(
        55312, perna(7, true, "14", "Cidade X", "Cidade Z", "00531", "    9", "0000005312"),
        {perna(7, false, "21", "Cidade X", "Cidade Y", "00531", "    9", "0000005321"),
         perna(8, false, "5", "Cidade Q", "Cidade R", "00532", "    8", "0000005399"),
         perna(7, true, "30", "Cidade X", "Cidade Z", "00531", "    9", "0000005330"),
         perna(7, false, "22", "Cidade Y", "Cidade Z", "00533", "    7", "0000005322")});
    const Resultado r = Emitir(*pacote);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(r.flags, "0011");
    const auto texto = [](const TZuBPe_Trecho& t) {
        return t.Poltrona + "|" + t.Origen + "|" + t.Destino + "|" + t.CodigoEmpresa + "|" + t.Modelo + "|" + t.Serie +
               "|" + t.NumeroBilhete;
    };
    std::vector<std::string> vistos;
    for (const auto& t : trechos) vistos.push_back(texto(t));
    EXPECT_EQ(vistos, (std::vector<std::string>{"21|Cidade X|Cidade Y|00531|   VOUCHER|    9|0000005321",
                                                "22|Cidade Y|Cidade Z|00533|   VOUCHER|    7|0000005322"}));
    EXPECT_EQ(Envios(), 0u);
    EXPECT_EQ(Fila(55312), "0");
}

// A sending that fails at the service, however it fails, leaves the ticket not issued and no flag, and
// the next call sends it again and issues it; a log that cannot be written fails nothing.
TEST_F(EmissaoBPe, FailedSendingsLeaveTheTicketToSendAgain)
{
    const std::string logs = (std::filesystem::path(korvane::test::HomeDeTeste()) / "Logs").string();
    const struct {
        const char* nome;
        std::string url; // empty: the fake
        fakes::RespostaBPe resposta;
        bool logBloqueado; // the emission log's folder is a file
        const char* erro;  // a text the error holds; "": the call ends well
    } casos[] = {
        {"service unreachable", fakes::FakeBPe::UrlPortaFechada(), fakes::RespostaBPe::Autorizada, false, " "},
        {"service error 500", "", fakes::RespostaBPe::Erro500, false, " "},
        {"refusal", "", fakes::RespostaBPe::RecusadaEm200, false, "Rejeição: duplicidade de BP-e"},
        {"answer that is not JSON", "", fakes::RespostaBPe::NaoJson, false, " "},
        {"log that cannot be written", "", fakes::RespostaBPe::Autorizada, true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw("UPDATE VendaItemBPe SET ChaveAcesso = NULL, Protocolo = NULL, DataHoraAutorizacao = NULL,"
                " DataHoraContingencia = NULL, Processado = NULL WHERE Id = 55311;"
                " UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(c.url.empty() ? fake_.UrlBase() : c.url) +
                " WHERE Nome = 'ApiBPeHostHomologacao'");
        std::filesystem::remove_all(logs);
        if (c.logBloqueado) std::ofstream(logs) << "not a folder";
        fake_.Limpar();
        fake_.Responder(c.resposta);
        auto pacote = bpeemissao::Pacote(55311);
        const Resultado r = Emitir(*pacote);
        if (c.logBloqueado) std::filesystem::remove_all(logs);
        if (std::string(c.erro).empty()) {
            EXPECT_EQ(r.erro, "");
            EXPECT_EQ(r.flags, "0111");
            EXPECT_EQ(Item(55311), "1|1|1|0|1");
            continue;
        }
        EXPECT_NE(r.erro.find(c.erro), std::string::npos) << r.erro;
        EXPECT_FALSE(r.erro.empty());
        EXPECT_EQ(r.flags, "0000");
        EXPECT_EQ(Item(55311), "-|0|0|0|-");
        EXPECT_NE(Log().find("emissor553: Problema ao emitir BP-e: "), std::string::npos) << Log();
        // The service back: the next call sends once more and issues.
        ExecRaw("UPDATE Parametro SET Valor = " + korvane::test::QuotedRaw(fake_.UrlBase()) +
                " WHERE Nome = 'ApiBPeHostHomologacao'");
        fake_.Limpar();
        fake_.Responder(fakes::RespostaBPe::Autorizada);
        const Resultado de_novo = Emitir(*pacote);
        EXPECT_EQ(de_novo.erro, "");
        EXPECT_EQ(de_novo.flags, "0111");
        EXPECT_EQ(Envios(), 1u);
        EXPECT_EQ(Item(55311), "1|1|1|0|1");
    }
}

// Eight sessions emitting one ticket at once: the service is asked once (its answer held back, so
// that the others come while it is being sent), every call ends well, the one that sent is told to
// print both copies and the others find the ticket issued.
TEST_F(EmissaoBPe, ManySessionsEmittingOneTicketSendItOnce)
{
    fake_.Silenciar(400);
    std::vector<std::string> flags(8);
    const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(8, "emissao553_", [&](TSMBPe& bpe, int i) {
        auto pacote = bpeemissao::Pacote(55314);
        auto pagamento = bpemapa::PacotePagamento({{1, "Dinheiro", 0, "", 100}});
        auto emissao = std::make_shared<TEmissaoBPe>();
        auto dados = std::make_shared<TDadosPassagemSubstituicao>();
        auto dadosBPe = std::make_shared<TZuClassBPe>();
        bpe.GerarEmissaoBPe(rtl::Variant(pacote->Data()), rtl::Variant(pagamento->Data()), emissao, dados, dadosBPe,
                            Sessao("login" + std::to_string(i)), false, false, "", "", 0, true);
        const auto b = [](bool v) { return v ? "1" : "0"; };
        flags[static_cast<std::size_t>(i)] = std::string(b(emissao->ImprimeSeguroViagem)) +
                                             b(emissao->ImprimeReciboDeCompra) + b(emissao->ImprimePrimeiraVia) +
                                             b(emissao->ImprimeSegundaVia);
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(Envios(), 1u);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "0111"), 1);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "0101"), 7);
    EXPECT_EQ(Item(55314), "1|1|1|0|1");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPe.Transacao T JOIN BPe.ChaveAcesso C ON C.Id = T.ChaveAcesso_Id"
                        " WHERE C.Chave = '" + fakes::FakeBPe::ChaveDoItem(55314, 1) + "'"),
              "1");
    // The lock is let go: a later call of the ticket is not held up.
    EXPECT_EQ(ScalarRaw("SELECT IS_FREE_LOCK('korvane.bpe.emissao.55314')"), "1");
}

// Sessions emitting at once write whole lines of their own to the one daily log.
TEST_F(EmissaoBPe, ParallelEmissionsKeepTheirLogLinesWhole)
{
    const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(8, "emissao553_", [](TSMBPe& bpe, int i) {
        auto pacote = bpeemissao::Pacote(55310, {{"TipoBilhete", "27"}});
        auto emissao = std::make_shared<TEmissaoBPe>();
        std::shared_ptr<TDadosPassagemSubstituicao> dados;
        std::shared_ptr<TZuClassBPe> dadosBPe;
        bpe.GerarEmissaoBPe(rtl::Variant(pacote->Data()), rtl::Variant(), emissao, dados, dadosBPe,
                            Sessao("login" + std::to_string(i)), false, false, "", "", 0, true);
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    std::istringstream linhas(Log());
    std::string linha;
    int seguro = 0;
    while (std::getline(linhas, linha)) {
        ASSERT_GE(linha.size(), 22u) << linha;
        EXPECT_EQ(linha.substr(19, 3), " - ") << linha;
        EXPECT_EQ(linha.substr(22, 5), "login") << linha;
        if (linha.find(": Seguro viagem") != std::string::npos) ++seguro;
    }
    EXPECT_EQ(seguro, 8);
}

} // namespace
