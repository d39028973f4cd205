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
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/DbConnection.h"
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
#include <tuple>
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

// What a connection's legs look up beside their trips, on two 8-leg connections (lines of 5 and of 20
// trips a day): line resources (active on some legs' lines, inactive on one), special seats of every
// kind with seat numbers on two legs' trips, a fare class on the first line of each, a leg that issues
// the connection discount with a journey rule of 10 %, and a leg whose trip runs on a mixed seat map
// (two categories). The list of legs of every connection is recorded first, on the plain network.
// The rows are removed at the end.
const char* const kExtrasConexao = R"SQL(
INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Ativo) VALUES
  (59001, 1, 1000, 1019, 1), (59002, 3, 1038, 1057, 1), (59003, 5, 1076, 1095, 0), (59004, 9, 1152, 1171, 1),
  (59005, 11, 1190, 1209, 1), (59006, 12, 1209, 1227, 1);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES
  (590001, 10200, 'Jovem', 2), (590002, 10200, 'Idoso', 1), (590003, 10200, 'Ação promocional', 3),
  (590004, 10200, 'Espaço mulher', 2), (590005, 10200, 'Deficiente', 1), (590006, 10200, 'Idoso parcial', 1),
  (590007, 11000, 'idoso', 2), (590008, 11000, 'Jovem', 1), (590009, 11000, 'Jovem', 4);
INSERT INTO ViagemPoltronaEspecialNumero (Id, ViagemPoltronaEspecial_Id, Poltrona) VALUES
  (590001, 590001, 4), (590002, 590001, 1), (590003, 590002, 7), (590004, 590003, 12), (590005, 590004, 20),
  (590006, 590004, 21), (590007, 590005, 30), (590008, 590007, 9), (590009, 590007, 10), (590010, 590008, 2),
  (590011, 590009, 44);
INSERT INTO ClasseTarifaria (Id, Descricao, Confirmado, DataVigenciaInicial, DataVigenciaFinal, TipoTrecho,
  PercentualLight, PercentualStandard, PercentualPremium)
  VALUES (59, 'Classe das conexões', 1, '2026-01-01', '2040-12-31', 'Ambos', 70, 100, 130);
INSERT INTO ClasseTarifariaLinha (Id, ClasseTarifaria_Id, Linha_Id) VALUES (59001, 59, 1), (59002, 59, 9);
UPDATE HorarioConexaoTrecho SET EmitirDescto = 1 WHERE (HorarioConexao_Id = 3 AND Ordem = 1)
  OR (HorarioConexao_Id = 6 AND Ordem = 2);
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, Canal, ExclusivoConexao) VALUES
  (59, 'Efetivo', 'Desconto das conexões', 10, 'Cheia', 'Todos', 1);
INSERT INTO DescontoRegraTrecho (Id, DescontoRegra_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES
  (59001, 59, 1018, 1152), (59002, 59, 1170, 1304);
INSERT INTO MapaPoltrona (Id, Descricao, TipoVeiculoMisto) VALUES (59, 'Misto 4', 1);
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES
  (59, 1, 1, 1, 1), (59, 2, 1, 2, 1), (59, 3, 2, 1, 1), (59, 4, 2, 2, 1);
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (59, 1, 1), (59, 2, 3);
UPDATE Viagem SET MapaPoltrona_Id = 59 WHERE Id IN (10300, 11100);
)SQL";
const char* const kSemExtrasConexao = R"SQL(
DELETE FROM LinhaRecurso WHERE Id BETWEEN 59001 AND 59006;
DELETE FROM ViagemPoltronaEspecialNumero WHERE Id BETWEEN 590001 AND 590011;
DELETE FROM ViagemPoltronaEspecial WHERE Id BETWEEN 590001 AND 590009;
DELETE FROM ClasseTarifariaLinha WHERE Id IN (59001, 59002); DELETE FROM ClasseTarifaria WHERE Id = 59;
UPDATE HorarioConexaoTrecho SET EmitirDescto = 0 WHERE HorarioConexao_Id IN (3, 6);
DELETE FROM DescontoRegraTrecho WHERE Id IN (59001, 59002); DELETE FROM DescontoRegra WHERE Id = 59;
DELETE FROM MapaPoltronaTipoVeiculo WHERE MapaPoltrona_Id = 59; DELETE FROM MapaPoltronaItem WHERE MapaPoltrona_Id = 59;
DELETE FROM MapaPoltrona WHERE Id = 59;
UPDATE Viagem V JOIN Horario H ON H.Id = V.Horario_Id SET V.MapaPoltrona_Id = H.MapaPoltrona_Id
 WHERE V.Id IN (10300, 11100);
)SQL";

TEST_F(PacotesBusca, ConexoesComRecursosPoltronasEDescontos)
{
    SessaoDeTeste sessao("pacotes-conexao-extras");
    TSMHorarios horarios;
    auto ponta = [](int legs, int viagens) {
        const int g = viagens == 5 ? 0 : viagens == 20 ? 1 : 2;
        return std::make_pair(Parada(19 * (8 * g) + 18), Parada(19 * (8 * g + legs - 1) + 19));
    };
    for (const int viagens : {5, 20, 80})
        for (const int legs : {2, 4, 8}) {
            const auto [origem, destino] = ponta(legs, viagens);
            const std::string nome = std::to_string(legs) + "_" + std::to_string(viagens);
            SCOPED_TRACE(nome);
            Conferir("conexao_lista_" + nome,
                     horarios.CarregarListaHorariosConexao(std::to_string(bench::KConexao(legs, viagens)), origem, destino,
                                                           origem, destino));
        }
    struct Limpeza {
        ~Limpeza() { ExecRaw(kSemExtrasConexao); }
    } limpeza;
    ExecRaw(kSemExtrasConexao);
    ExecRaw(kExtrasConexao);
    for (const int viagens : {5, 20}) {
        const auto [origem, destino] = ponta(8, viagens);
        const std::string conexao = std::to_string(bench::KConexao(8, viagens));
        const std::string nome = "8_" + std::to_string(viagens);
        SCOPED_TRACE(nome);
        rtl::Variant totais;
        Conferir("extras_v2_" + nome,
                 horarios.CarregarHorariosConexao_V2(conexao, origem, destino, origem, destino, Sessao(), totais),
                 viagens == 5);
        Conferir("extras_v2_totais_" + nome, totais);
        rtl::Variant totais1;
        Conferir("extras_v1_" + nome,
                 horarios.CarregarHorariosConexao(conexao, origem, destino, origem, destino, "B000", totais1),
                 viagens == 5);
        Conferir("extras_v1_totais_" + nome, totais1);
        Conferir("extras_lista_" + nome,
                 horarios.CarregarListaHorariosConexao(conexao, origem, destino, origem, destino));
    }
}

// The connection searches where a connection gives nothing and where a leg gives nothing: an id no
// connection has and a connection asked between stops that are not its ends (empty answers, the
// totals left as they came); the 2- and 8-leg connections of the lines of 5 and of 80 trips a day
// with one leg's line taken out of service, so that the second generation's search of that leg finds
// no schedule while the routine still lists the leg.
TEST_F(PacotesBusca, ConexoesSemTrechosOuComTrechoSemViagem)
{
    SessaoDeTeste sessao("pacotes-conexao-vazia");
    TSMHorarios horarios;
    const std::string origem = Parada(18), destino = Parada(19 * 1 + 19);
    for (const auto& [nome, conexao, de, para] :
         std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
             {"sem_conexao", "99", origem, destino}, {"sem_trechos", "1", destino, origem}}) {
        SCOPED_TRACE(nome);
        rtl::Variant totais(std::string("como veio"));
        const rtl::Variant v2 = horarios.CarregarHorariosConexao_V2(conexao, de, para, de, para, Sessao(), totais);
        EXPECT_TRUE(v2.IsEmpty());
        EXPECT_EQ(totais.AsString(), "como veio");
        const rtl::Variant v1 = horarios.CarregarHorariosConexao(conexao, de, para, de, para, "B000", totais);
        EXPECT_TRUE(v1.IsEmpty());
        EXPECT_EQ(totais.AsString(), "como veio");
        EXPECT_TRUE(horarios.CarregarListaHorariosConexao(conexao, de, para, de, para).IsEmpty());
    }

    struct Limpeza {
        ~Limpeza() { ExecRaw("UPDATE Linha SET Ativa = 1 WHERE Id IN (2, 18);"); }
    } limpeza;
    // The second leg's line of each connection: line 2 (lines of 5 trips) and line 18 (of 80).
    ExecRaw("UPDATE Linha SET Ativa = 0 WHERE Id IN (2, 18);");
    for (const int viagens : {5, 80})
        for (const int legs : {2, 8}) {
            const int g = viagens == 5 ? 0 : 2;
            const std::string de = Parada(19 * (8 * g) + 18);
            const std::string para = Parada(19 * (8 * g + legs - 1) + 19);
            const std::string conexao = std::to_string(bench::KConexao(legs, viagens));
            const std::string nome = std::to_string(legs) + "_" + std::to_string(viagens);
            SCOPED_TRACE(nome);
            rtl::Variant totais;
            Conferir("sem_viagem_v2_" + nome,
                     horarios.CarregarHorariosConexao_V2(conexao, de, para, de, para, Sessao(), totais), legs == 2);
            Conferir("sem_viagem_v2_totais_" + nome, totais);
            rtl::Variant totais1;
            Conferir("sem_viagem_v1_" + nome, horarios.CarregarHorariosConexao(conexao, de, para, de, para, "B000", totais1));
            Conferir("sem_viagem_v1_totais_" + nome, totais1);
            Conferir("sem_viagem_lista_" + nome, horarios.CarregarListaHorariosConexao(conexao, de, para, de, para));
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

// The rows the schedule search routine reads grow with the trips it answers, not with every trip of
// the day: each schedule's trip of the day is found by its schedule. Right after the network's bulk
// load the statistics made the day's index look cheaper, and the routine read all the day's trips
// for each schedule (over a thousand rows a trip). The server's own handler counters, at 100 trips.
TEST_F(PacotesBusca, RotinaDaBuscaLeLinhasPorViagem)
{
    const int viagens = 100;
    bench::GerarLinhaDimensionada(kDiaBase, viagens);
    db::Connection conn(TestConnectionSettings());
    auto lidas = [&] {
        db::Query q;
        q.SetConnection(&conn);
        q.Open("SELECT CAST(SUM(VARIABLE_VALUE) AS INT) FROM information_schema.SESSION_STATUS"
               " WHERE VARIABLE_NAME LIKE 'HANDLER\\_READ\\_%'");
        return q.Fields(0).AsInteger();
    };
    const std::string origem = Parada(19 * (bench::kLinhaDimensionada - 1));
    const std::string destino = Parada(19 * bench::kLinhaDimensionada);
    db::Query chamada;
    chamada.SetConnection(&conn);
    chamada.SetSQL("CALL Proc_ConsHorarios(:Dia, :Origem, :Destino, :Origem, :Destino, 1, 1, 0, 1, 0, :Linha, NULL, NULL)");
    chamada.ParamByName("Dia").SetAsDate(Dia());
    chamada.ParamByName("Origem").SetAsString(origem);
    chamada.ParamByName("Destino").SetAsString(destino);
    chamada.ParamByName("Linha").SetAsString(Parada(bench::kLinhaDimensionada));
    const int antes = lidas();
    chamada.ExecSQL();
    const int lidasNaChamada = lidas() - antes;
    db::Query contagem;
    contagem.SetConnection(&conn);
    contagem.Open("SELECT COUNT(*) FROM Proc_ConsHorarios");
    ASSERT_EQ(contagem.Fields(0).AsInteger(), viagens);
    EXPECT_LE(lidasNaChamada, 200 * viagens) << lidasNaChamada << " rows read for " << viagens << " trips";
}

// The statements a connection search sends grow by at most three a leg for the second generation
// (the leg's fare, its additional fares and its discount rule; its schedule search and every other
// look-up are made for all the legs at once), by at most two a priced category of a leg for the first
// generation (its fare and its discount rule) and not at all for the list of legs. The 2- and 8-leg
// connections of the lines of 5 and of 80 trips a day, with and without the legs' extras, whose mixed
// seat map gives the 8-leg connection one more priced category (and its vehicle type, two reads of a
// category new to the call).
TEST_F(PacotesBusca, InstrucoesPorTrecho)
{
    SessaoDeTeste sessao("pacotes-instrucoes-trecho");
    TSMHorarios horarios;
    struct Limpeza {
        ~Limpeza() { ExecRaw(kSemExtrasConexao); }
    } limpeza;
    for (const bool extras : {false, true}) {
        ExecRaw(kSemExtrasConexao);
        if (extras)
            ExecRaw(kExtrasConexao);
        for (const int viagens : {5, 80}) {
            const int g = viagens == 5 ? 0 : 2;
            std::map<int, std::tuple<int, int, int>> enviadas;
            for (const int legs : {2, 8}) {
                const std::string origem = Parada(19 * (8 * g) + 18);
                const std::string destino = Parada(19 * (8 * g + legs - 1) + 19);
                const std::string conexao = std::to_string(bench::KConexao(legs, viagens));
                rtl::Variant totais;
                auto primeira = [&] {
                    horarios.CarregarHorariosConexao(conexao, origem, destino, origem, destino, "B000", totais);
                };
                auto segunda = [&] {
                    horarios.CarregarHorariosConexao_V2(conexao, origem, destino, origem, destino, Sessao(), totais);
                };
                auto lista = [&] { horarios.CarregarListaHorariosConexao(conexao, origem, destino, origem, destino); };
                primeira(); // opens the connections
                segunda();
                db::DefinirRastroSql(&ContarEnviada);
                gEnviadas = 0;
                primeira();
                const int v1 = gEnviadas;
                gEnviadas = 0;
                segunda();
                const int v2 = gEnviadas;
                gEnviadas = 0;
                lista();
                db::DefinirRastroSql(nullptr);
                enviadas[legs] = {v1, v2, gEnviadas};
            }
            SCOPED_TRACE(std::string(extras ? "with" : "without") + " the legs' extras, " + std::to_string(viagens) +
                         " trips a day");
            const int categorias = 6 + (extras && viagens == 5 ? 1 : 0);
            const int novas = extras && viagens == 5 ? 2 : 0;
            const auto [v1de2, v2de2, listaDe2] = enviadas[2];
            const auto [v1de8, v2de8, listaDe8] = enviadas[8];
            EXPECT_LE(v1de8 - v1de2, 2 * categorias + novas)
                << "first generation: " << v1de2 << " statements at 2 legs, " << v1de8 << " at 8";
            EXPECT_LE(v2de8 - v2de2, 3 * 6) << "second generation: " << v2de2 << " statements at 2 legs, " << v2de8 << " at 8";
            EXPECT_EQ(listaDe8, listaDe2) << "list: " << listaDe2 << " statements at 2 legs, " << listaDe8 << " at 8";
        }
    }
}

// The legs' line resources, read for all the legs of a call in one statement, are the routine's own
// answer for each leg (Proc_VerificarRecurso_DS, called here leg by leg): on the legs of every
// connection of the network, with the extras' resources (active, inactive, one ending a stop short)
// and more on the 80-trip lines: two on one line, the first by id not covering the leg; one whose
// ends are given the other way round; one covering only the leg's first stop; one whose ends are
// stops of another line.
TEST_F(PacotesBusca, RecursosDosTrechosComoARotina)
{
    SessaoDeTeste sessao("pacotes-recursos");
    TSMHorarios horarios;
    struct Limpeza {
        ~Limpeza() { ExecRaw(kSemExtrasConexao + std::string("DELETE FROM LinhaRecurso WHERE Id BETWEEN 59101 AND 59110;")); }
    } limpeza;
    ExecRaw(kSemExtrasConexao);
    ExecRaw(kExtrasConexao);
    // Line 17: stops 1304..1323; 18: 1323..1342; 19: 1342..1361; 20: 1361..1380; 21: 1380..1399.
    ExecRaw("DELETE FROM LinhaRecurso WHERE Id BETWEEN 59101 AND 59110;"
            "INSERT INTO LinhaRecurso (Id, Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Ativo) VALUES"
            " (59101, 17, 1304, 1320, 1), (59102, 17, 1305, 1323, 1), (59103, 18, 1342, 1323, 1),"
            " (59104, 19, 1342, 1360, 1), (59105, 20, 1000, 1019, 1), (59106, 21, 1380, 1399, 1);");
    int legs = 0, comRecurso = 0;
    for (int conexao = 1; conexao <= 9; ++conexao) {
        const std::string origem =
            ScalarRaw("SELECT S.Codigo FROM HorarioConexao C JOIN Seccionamento S ON S.Id = C.Seccionamento_Id_Origem"
                      " WHERE C.Id = " + std::to_string(conexao));
        const std::string destino =
            ScalarRaw("SELECT S.Codigo FROM HorarioConexao C JOIN Seccionamento S ON S.Id = C.Seccionamento_Id_Destino"
                      " WHERE C.Id = " + std::to_string(conexao));
        data::TClientDataSet cds;
        cds.SetData(horarios.CarregarListaHorariosConexao(std::to_string(conexao), origem, destino, origem, destino).AsBytes());
        for (cds.First(); !cds.Eof(); cds.Next(), ++legs) {
            const std::string linha = cds.FieldByName("Linha_Codigo").AsString();
            const std::string embarque = cds.FieldByName("Embarque_Codigo").AsString();
            const std::string desembarque = cds.FieldByName("Desembarque_Codigo").AsString();
            SCOPED_TRACE("connection " + std::to_string(conexao) + ", line " + linha);
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL("CALL Proc_VerificarRecurso_DS(:Linha_Codigo, :Embarque_Codigo, :Desembarque_Codigo)");
            q->ParamByName("Linha_Codigo").SetAsString(linha);
            q->ParamByName("Embarque_Codigo").SetAsString(embarque);
            q->ParamByName("Desembarque_Codigo").SetAsString(desembarque);
            q->Open();
            const bool achou = !q->IsEmpty();
            comRecurso += achou;
            EXPECT_EQ(cds.FieldByName("Origem_Codigo").AsString(), achou ? q->FieldByName("Origem").AsString() : embarque);
            EXPECT_EQ(cds.FieldByName("Destino_Codigo").AsString(),
                      achou ? q->FieldByName("Destino").AsString() : desembarque);
        }
    }
    EXPECT_EQ(legs, 42);
    // The legs of lines 1, 9 and 17 (three each: in the 2-, 4- and 8-leg connections), of 3 and 11 (two)
    // and of 21 (one) have a resource; line 17's by its second.
    EXPECT_EQ(comRecurso, 3 + 3 + 3 + 2 + 2 + 1) << "legs with a resource";
}

} // namespace
