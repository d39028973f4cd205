// Sixteen components on sixteen threads against the stand-in: each request keeps its own body and
// "x-log-id", and every log file of every exchange is there, whole and its own.
#include "tests/unit/bpe/BPeTeste.h"

#include "tests/fakes/FakeBPe.h"

#include <latch>
#include <map>
#include <set>
#include <thread>

using namespace bpetest;

TEST(ConcorrenciaBPe, SixteenComponentsOnSixteenThreads)
{
    HomeTemporaria home;
    fakes::FakeBPe fake;
    constexpr int kThreads = 16, kVezes = 6;
    std::latch largada(kThreads);
    std::vector<std::thread> threads;
    std::vector<int> falhas(kThreads, 0);
    std::map<int, std::vector<std::string>> corpos; // by user, filled after the join
    std::vector<std::vector<std::string>> enviados(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            TZuBPE c;
            Preencher(c);
            c.URL = fake.UrlBase();
            c.Usuario_Id = 1000 + t;
            c.Passagem.PassagemId = 2000 + t;
            c.SalvarJSON = true;
            c.Log = true;
            largada.arrive_and_wait();
            for (int n = 0; n < kVezes; ++n) {
                c.DadosVenda.VendaItemBPe_Id = t * 100 + n;
                c.Passagem.Passageiro.Nome = "Passageiro " + std::to_string(t) + "-" + std::to_string(n);
                if (!c.Executar()) ++falhas[t];
                enviados[t].push_back(c.JSONString);
                c.NaoEmbarcou.ChaveAcesso = "K" + std::to_string(t) + "-" + std::to_string(n);
                if (!c.ExecutarNaoEmbarcou()) ++falhas[t];
                enviados[t].push_back("Não embarque: " + c.JSONString);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(falhas, std::vector<int>(kThreads, 0));

    // Each request: its body belongs to the user its one x-log-id names.
    const auto pedidos = fake.Pedidos();
    ASSERT_EQ(pedidos.size(), static_cast<std::size_t>(kThreads * kVezes * 2));
    std::map<int, std::multiset<std::string>> recebidos;
    for (const auto& p : pedidos) {
        int n = 0;
        for (const auto& [k, v] : p.Cabecalhos) n += rtl::SameText(k, "x-log-id");
        ASSERT_EQ(n, 1);
        const int usuario = std::stoi(p.Cabecalho("x-log-id"));
        ASSERT_GE(usuario, 1000);
        ASSERT_LT(usuario, 1000 + kThreads);
        if (p.Caminho() == "/bpe.v2/emitir") {
            const auto v = boost::json::parse(p.Corpo);
            EXPECT_EQ(v.as_object().at("pessoa_id").as_int64(), usuario);
            recebidos[usuario - 1000].insert(p.Corpo);
        } else {
            recebidos[usuario - 1000].insert("Não embarque: " + p.Corpo);
        }
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(recebidos[t], std::multiset<std::string>(enviados[t].begin(), enviados[t].end())) << t;

    // Every log entry is a file of its own holding one whole entry of its own thread.
    const auto arquivos = home.Arquivos("logbpe");
    EXPECT_EQ(arquivos.size(), static_cast<std::size_t>(kThreads * kVezes * 2));
    std::map<int, std::multiset<std::string>> logados;
    for (const std::string& a : arquivos) {
        const int passagem = std::stoi(a.substr(std::string("log_bpe_").size(), 4));
        std::string texto = Ler(home.Pasta() + "/logbpe/" + a);
        ASSERT_FALSE(texto.empty());
        ASSERT_EQ(texto.back(), '\n');
        texto.pop_back();
        logados[passagem - 2000].insert(texto);
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(logados[t], std::multiset<std::string>(enviados[t].begin(), enviados[t].end())) << t;
}
