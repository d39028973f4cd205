// The schedule and connection searches answer the same packets, byte for byte, as the recorded ones:
// the searches of a line with 10, 100 and 1,000 trips a day (each trip priced, with tickets, special
// seats, restrictions, blocks, vias, cash-back, loyalty and a fare class on some), the connection
// searches of both generations and the searches over a connection's journey, on the generated network
// of the benchmarks on a fixed day. A packet is compared by its SHA-256 digest and size; the
// 10-trip packets are also kept whole, so that a difference can be shown field by field.
//
// KORVANE_GRAVAR_PACOTES=1 records the packets again (into the source tree) instead of comparing.
#include "bench/GeradorRede.h"
#include "common/uTipo.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

const std::string kDiaBase = "2031-03-03";
const std::string kPasta = std::string(KORVANE_SOURCE_DIR) + "/tests/db/buscapacotes/pacotes/";
const std::string kResumos = kPasta + "resumos.txt";

bool Gravando()
{
    const char* v = std::getenv("KORVANE_GRAVAR_PACOTES");
    return v && std::string(v) == "1";
}

std::string Sha256(const std::vector<std::uint8_t>& dados)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    std::string hex;
    char b[3];
    for (unsigned i = 0; i < n; ++i) {
        std::snprintf(b, sizeof b, "%02x", md[i]);
        hex += b;
    }
    return hex;
}

std::string Parada(int k)
{
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "B%03d", k);
    return codigo;
}

std::shared_ptr<TSessao> Sessao() { return bench::SessaoDaBusca(); }

std::shared_ptr<TConsHorarioParam> Pedido(const std::string& origem, const std::string& destino, const std::string& linha,
                                          rtl::TDateTime dia)
{
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem(origem);
    p->SetDestino(destino);
    p->SetEmbarque(origem);
    p->SetDesembarque(destino);
    p->SetLinha_Codigo(linha);
    p->SetDataViagem(dia);
    p->SetSessao(Sessao());
    p->SetMostrarTarifa(true);
    return p;
}

std::vector<std::uint8_t> Bytes(const rtl::Variant& v)
{
    if (v.IsEmpty() || v.IsNull())
        return {};
    const auto& b = v.AsBytes();
    return std::vector<std::uint8_t>(b.begin(), b.end());
}

// The recorded digests: one line "name size sha256" per packet.
std::map<std::string, std::pair<std::size_t, std::string>> LerResumos()
{
    std::map<std::string, std::pair<std::size_t, std::string>> r;
    std::ifstream in(kResumos);
    std::string nome, hash;
    std::size_t tamanho = 0;
    while (in >> nome >> tamanho >> hash)
        r[nome] = {tamanho, hash};
    return r;
}

// The first field that differs between two packets of the same layout, as text.
std::string PrimeiraDiferenca(const std::vector<std::uint8_t>& esperado, const std::vector<std::uint8_t>& obtido)
{
    data::TClientDataSet a, b;
    a.SetData(rtl::TBytes(esperado.begin(), esperado.end()));
    b.SetData(rtl::TBytes(obtido.begin(), obtido.end()));
    if (a.RecordCount() != b.RecordCount())
        return "records: " + std::to_string(a.RecordCount()) + " recorded, " + std::to_string(b.RecordCount()) + " now";
    if (a.FieldCount() != b.FieldCount())
        return "fields differ in number";
    int registro = 0;
    for (a.First(), b.First(); !a.Eof(); a.Next(), b.Next(), ++registro)
        for (int i = 0; i < a.FieldCount(); ++i) {
            const std::string x = a.Fields(i).IsNull() ? "<null>" : a.Fields(i).AsString();
            const std::string y = b.Fields(i).IsNull() ? "<null>" : b.Fields(i).AsString();
            if (x != y)
                return "record " + std::to_string(registro) + " field " + a.Fields(i).FieldName() + ": recorded '" + x +
                       "', now '" + y + "'";
        }
    return "same fields, other bytes (layout or metadata)";
}

class PacotesBusca : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        e2e::ResetTables();
        bench::GerarRede(kDiaBase);
        bench::ConfigurarBusca();
        resumos_ = LerResumos();
    }
    static void TearDownTestSuite()
    {
        if (Gravando()) {
            std::ofstream out(kResumos);
            for (const auto& [nome, r] : resumos_)
                out << nome << ' ' << r.first << ' ' << r.second << '\n';
        }
    }

    static rtl::TDateTime Dia()
    {
        return rtl::IncDay(rtl::EncodeDate(2031, 3, 3), 1);
    }

    // Compares (or records) one packet; `inteiro` keeps the whole packet beside its digest.
    void Conferir(const std::string& nome, const rtl::Variant& pacote, bool inteiro = false)
    {
        const std::vector<std::uint8_t> bytes = Bytes(pacote);
        // An unassigned answer is recorded as zero bytes.
        const std::string arquivo = kPasta + nome + ".bin";
        if (Gravando()) {
            resumos_[nome] = {bytes.size(), Sha256(bytes)};
            int registros = -1;
            if (!bytes.empty()) {
                data::TClientDataSet cds;
                cds.SetData(rtl::TBytes(bytes.begin(), bytes.end()));
                registros = cds.RecordCount();
            }
            std::printf("recorded %s: %d records\n", nome.c_str(), registros);
            if (inteiro) {
                std::ofstream out(arquivo, std::ios::binary);
                out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
            return;
        }
        const auto it = resumos_.find(nome);
        ASSERT_NE(it, resumos_.end()) << nome << ": no recorded packet";
        if (bytes.size() == it->second.first && Sha256(bytes) == it->second.second)
            return;
        std::string detalhe;
        std::ifstream in(arquivo, std::ios::binary);
        if (in) {
            const std::vector<std::uint8_t> gravado((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            detalhe = PrimeiraDiferenca(gravado, bytes);
        }
        ADD_FAILURE() << nome << ": " << bytes.size() << " bytes against " << it->second.first << " recorded. "
                      << detalhe;
    }

    static inline std::map<std::string, std::pair<std::size_t, std::string>> resumos_;
};

// The sized line from its first to its last stop: the third generation beside the packet search up
// to 100 trips; the 1,000-trip day once, by the packet search alone.
TEST_F(PacotesBusca, LinhaDeDezCemEMilViagens)
{
    const std::string origem = Parada(19 * (bench::kLinhaDimensionada - 1));
    const std::string destino = Parada(19 * bench::kLinhaDimensionada);
    const std::string linha = Parada(bench::kLinhaDimensionada);
    SessaoDeTeste sessao("pacotes-linha");
    for (const int viagens : {10, 100, 1000}) {
        SCOPED_TRACE(std::to_string(viagens) + " trips");
        bench::GerarLinhaDimensionada(kDiaBase, viagens);
        TSMHorarios horarios;
        const std::string n = std::to_string(viagens);
        Conferir("param_" + n, horarios.CarregarHorariosParam(Pedido(origem, destino, linha, Dia())), viagens == 10);
        if (viagens <= 100)
            Conferir("v3_" + n,
                     horarios.CarregarHorariosParam_v3(origem, destino, origem, destino, Dia(), "B000", 0, 7, true, false,
                                                       linha, "", rtl::TDateTime(0)),
                     viagens == 10);
    }
}

// Each connection of the network by both generations of the connection search (legs and totals),
// and the searches over the journeys of the 2-leg connections, whose rows are the connections.
TEST_F(PacotesBusca, Conexoes)
{
    SessaoDeTeste sessao("pacotes-conexao");
    TSMHorarios horarios;
    for (const int viagens : {5, 20, 80})
        for (const int legs : {2, 4, 8}) {
            const int g = viagens == 5 ? 0 : viagens == 20 ? 1 : 2;
            const std::string origem = Parada(19 * (8 * g) + 18);
            const std::string destino = Parada(19 * (8 * g + legs - 1) + 19);
            const std::string conexao = std::to_string(bench::KConexao(legs, viagens));
            const std::string nome = std::to_string(legs) + "_" + std::to_string(viagens);
            SCOPED_TRACE(nome);
            rtl::Variant totais;
            Conferir("conexao_v2_" + nome,
                     horarios.CarregarHorariosConexao_V2(conexao, origem, destino, origem, destino, Sessao(), totais));
            Conferir("conexao_v2_totais_" + nome, totais);
            rtl::Variant totais1;
            Conferir("conexao_v1_" + nome,
                     horarios.CarregarHorariosConexao(conexao, origem, destino, origem, destino, "B000", totais1));
            Conferir("conexao_v1_totais_" + nome, totais1);
            if (legs == 2) {
                Conferir("param_conexao_" + nome, horarios.CarregarHorariosParam(Pedido(origem, destino, "", Dia())));
                Conferir("v3_conexao_" + nome,
                         horarios.CarregarHorariosParam_v3(origem, destino, origem, destino, Dia(), "B000", 0, 7, true,
                                                           false, "", "", rtl::TDateTime(0)));
            }
        }
}

std::atomic<int> gEnviadas{0};
void ContarEnviada(const std::string&, const void*, unsigned) { ++gEnviadas; }

// The statements a search sends grow by at most three a trip: its rows' look-ups are read for all
// the trips of the call at once. Both searches of the sized line, at 10 and at 100 trips a day.
TEST_F(PacotesBusca, InstrucoesPorViagem)
{
    const std::string origem = Parada(19 * (bench::kLinhaDimensionada - 1));
    const std::string destino = Parada(19 * bench::kLinhaDimensionada);
    const std::string linha = Parada(bench::kLinhaDimensionada);
    SessaoDeTeste sessao("pacotes-instrucoes");
    std::map<int, std::pair<int, int>> enviadas;
    for (const int viagens : {10, 100}) {
        bench::GerarLinhaDimensionada(kDiaBase, viagens);
        TSMHorarios horarios;
        horarios.CarregarHorariosParam(Pedido(origem, destino, linha, Dia())); // opens the connections
        db::DefinirRastroSql(&ContarEnviada);
        gEnviadas = 0;
        horarios.CarregarHorariosParam(Pedido(origem, destino, linha, Dia()));
        const int param = gEnviadas;
        gEnviadas = 0;
        horarios.CarregarHorariosParam_v3(origem, destino, origem, destino, Dia(), "B000", 0, 7, true, false, linha, "",
                                          rtl::TDateTime(0));
        db::DefinirRastroSql(nullptr);
        enviadas[viagens] = {param, gEnviadas};
    }
    const auto porViagem = [&](int a, int b) { return static_cast<double>(b - a) / 90; };
    EXPECT_LE(porViagem(enviadas[10].first, enviadas[100].first), 3.0)
        << "packet search: " << enviadas[10].first << " statements at 10 trips, " << enviadas[100].first << " at 100";
    EXPECT_LE(porViagem(enviadas[10].second, enviadas[100].second), 3.0)
        << "plain-argument search: " << enviadas[10].second << " statements at 10 trips, " << enviadas[100].second
        << " at 100";
}

} // namespace
