// The ALP record through its provider dspAlp as a point of sale uses it over TCP: one call is the fetch
// of an ALP with three itineraries (AS_GetRecords, the ALP row with its nested details) and the apply
// of an insert delta of a new ALP with three itineraries (AS_ApplyUpdates), each itinerary with a
// "Limite" and a "Recurso" discount and its boarding and alighting agencies, which the provider's rules
// write. Beside it the statements of one such fetch and apply, captured once in process by the
// data-access layer's trace and replayed directly through Connector/C, the apply in one transaction,
// each new row's id taken from its insert. At 1 and 16 sessions, three
// rounds interleaved, medians, statements a call (bench/Rodadas.h). KORVANE_BENCH_SQL=1 lists the
// captured statements. Needs the test database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD); the
// agencies 9450001 and 9450002, the agent 9450001, the ALP 9450001 and every ALP the calls insert
// (issued by agency 9450001) are written and removed.
#include "bench/Carga.h"
#include "bench/ConectorDireto.h"
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"
#include "modules/alp/uSMAlp.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace bj = boost::json;
namespace pk = data::packet;

// The ALPs of agency 9450001 (the fixture's and those the calls insert) and what hangs on them.
const char* const kLimpar =
    "DELETE FROM ALPPassagemDesconto WHERE ALPPassagem_Id IN (SELECT P.Id FROM ALPPassagem P JOIN ALP A ON A.Id = P.ALP_Id"
    "  WHERE A.Seccionamento_Id_AgenciaEmitente = 9450001);"
    " DELETE FROM ALPPassagemAdicional WHERE ALPPassagem_Id IN (SELECT P.Id FROM ALPPassagem P JOIN ALP A ON A.Id = P.ALP_Id"
    "  WHERE A.Seccionamento_Id_AgenciaEmitente = 9450001);"
    " DELETE FROM AlpPassagemRecurso WHERE AlpPassagem_Id IN (SELECT P.Id FROM ALPPassagem P JOIN ALP A ON A.Id = P.ALP_Id"
    "  WHERE A.Seccionamento_Id_AgenciaEmitente = 9450001);"
    " DELETE FROM ALPPassagem WHERE ALP_Id IN (SELECT Id FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9450001);"
    " DELETE FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9450001 OR Id = 9450001;"
    " DELETE FROM Pessoa WHERE Id = 9450001;"
    " DELETE FROM Seccionamento WHERE Id IN (9450001, 9450002) OR Codigo IN ('9451', '9452')";

// ALP 9450001 with three itineraries (9450011..9450013), each with a toll, an "Efetivo" and a "Limite"
// discount and its boarding and alighting agencies.
const char* const kMundo =
    "INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9450001, '9451', 'Cadastro em carga'), (9450002, '9452', 'Destino em carga');"
    " INSERT INTO Pessoa (Id, Nome, Tipo) VALUES (9450001, 'Agente em carga', 'Fisica');"
    " INSERT INTO ALP (Id, Tipo, Informatizada, Idoso, DataOperacao, Confirmada, Seccionamento_Id_AgenciaEmitente,"
    "  Seccionamento_Id_AgenciaDestino, Pessoa_Id_AgenteEmitente, DataValidade, ValorDespesa, ValorDinheiro, ValorDesconto)"
    "  VALUES (9450001, 'Agência', 1, 0, '2027-01-05', 0, 9450001, 9450002, 9450001, '2027-02-05', 3, 20, 0);"
    " INSERT INTO ALPPassagem (Id, ALP_Id, Quantidade, Seccionamento_Id_Origem, Seccionamento_Id_Destino, Viagem_Id, Tarifa,"
    "  Seguro, TaxaEmbarque) VALUES (9450011, 9450001, 2, 9450001, 9450002, 0, 100, 1, 2),"
    "  (9450012, 9450001, 1, 9450002, 9450001, 0, 90, 1, 2), (9450013, 9450001, 3, 9450001, 9450002, 0, 80, 1, 2);"
    " INSERT INTO ALPPassagemAdicional (ALPPassagem_Id, TipoAdicionalTarifa_Id, Valor) VALUES (9450011, 4, 5), (9450012, 4, 5),"
    "  (9450013, 4, 5);"
    " INSERT INTO ALPPassagemDesconto (ALPPassagem_Id, Tipo, TipoTarifa, Valor) VALUES (9450011, 'Efetivo', 'Cheia', 10),"
    "  (9450011, 'Limite', 'Cheia', 3), (9450012, 'Efetivo', 'Cheia', 10), (9450012, 'Limite', 'Cheia', 3),"
    "  (9450013, 'Efetivo', 'Cheia', 10), (9450013, 'Limite', 'Cheia', 3);"
    " INSERT INTO AlpPassagemRecurso (AlpPassagem_Id, Seccionamento_Id_Embarque, Seccionamento_Id_Desembarque) VALUES"
    "  (9450011, 9450001, 9450002), (9450012, 9450002, 9450001), (9450013, 9450001, 9450002)";

std::vector<bench::Comando> gComandos;
// The ids the captured apply gave its ALP and its itineraries, in the order of their inserts.
std::vector<std::int64_t> gIdsCapturados;
pk::DataPacket gDelta;
std::string gDeltaJson; // the delta as AS_ApplyUpdates receives it, the same for every call

// A row of a packet level: the values named, the others Null; its nested lists empty.
pk::PacketRow Linha(const std::vector<pk::PacketField>& campos, const std::vector<std::pair<std::string, rtl::Variant>>& valores)
{
    pk::PacketRow r;
    r.Status = pk::rsInserted;
    r.Values.assign(campos.size(), rtl::Null);
    for (const auto& [nome, valor] : valores) {
        std::size_t i = 0;
        while (i < campos.size() && campos[i].Name != nome) ++i;
        if (i == campos.size()) throw std::runtime_error("no field " + nome);
        r.Values[i] = valor;
    }
    std::size_t aninhadas = 0;
    for (const auto& f : campos) aninhadas += f.DataType == data::ftDataSet ? 1 : 0;
    r.Details.resize(aninhadas);
    return r;
}

// The insert delta of a new ALP of agency 9450001 with three itineraries, on the fields of a fetch.
pk::DataPacket DeltaDeInsercao(pk::DataPacket p)
{
    p.Delta = true;
    p.Rows.clear();
    p.Rows.push_back(Linha(p.Fields, {{"Tipo", "Agência"}, {"Informatizada", 1}, {"Idoso", 0},
                                      {"DataOperacao", rtl::EncodeDate(2027, 1, 10)}, {"Confirmada", 0},
                                      {"AgenciaEmitente_Id", 9450001}, {"AgenciaDestino_Id", 9450002},
                                      {"AgenteEmitente_Id", 9450001}, {"DataValidade", rtl::EncodeDate(2027, 2, 10)},
                                      {"ValorDespesa", 3.0}, {"ValorDinheiro", 0.0}, {"Obs", "carga"}}));
    std::size_t k = 0;
    for (const auto& f : p.Fields) {
        if (f.DataType != data::ftDataSet) continue;
        if (f.Name == "ADQItinerario")
            for (int i = 0; i < 3; ++i)
                p.Rows[0].Details[k].push_back(
                    Linha(f.Fields, {{"Quantidade", 1 + i}, {"Seccionamento_Id_Origem", 9450001}, {"Seccionamento_Id_Destino", 9450002},
                                     {"Viagem_Id", 0}, {"Tarifa", 100.0 - 10 * i}, {"Seguro", 1.0}, {"TaxaEmbarque", 2.0},
                                     {"DescontoLimite", 3.0}, {"DescontoLimite_Tipo", "Cheia"}, {"DescontoRecurso", 2.0},
                                     {"Seccionamento_Id_Embarque", 9450001}, {"Seccionamento_Id_Desembarque", 9450002}}));
        ++k;
    }
    return p;
}

// One fetch and one apply in process; the new ALP must have its three itineraries.
void Buscar(TSMAlp& alp)
{
    alp.ADQALP.Close();
    alp.ADQALP.ParamByName("ID").SetValue(9450001);
    if (pk::ReadBinary(alp.dspAlp.GetRecords()).Rows.size() != 1) throw std::runtime_error("the ALP was not fetched");
}
void Aplicar(TSMAlp& alp)
{
    const db::TApplyResult r = alp.dspAlp.ApplyUpdates(gDelta, 0);
    if (r.ErrorCount != 0) throw std::runtime_error("apply: " + (r.Errors.empty() ? std::string() : r.Errors[0].Message));
}

void Capturar()
{
    korvane::test::SessaoDeTeste sessao("bench-alp-cadastro-captura");
    TSMAlp alp;
    alp.ADQALP.ParamByName("ID").SetValue(9450001);
    gDelta = DeltaDeInsercao(pk::ReadBinary(alp.dspAlp.GetRecords()));
    gDeltaJson = bj::serialize(rpc::BytesToJson(pk::WriteBinary(gDelta)));
    Buscar(alp); // opens the connections and prepares the statements
    Aplicar(alp);
    // The fetch, then the apply inside the one transaction it needs (the trace sees prepared statements
    // only: the server's own START TRANSACTION, its savepoint per record and its COMMIT are not in it).
    bench::Capturar(gComandos, [&] { Buscar(alp); });
    gComandos.push_back({"START TRANSACTION", {}});
    bench::Capturar(gComandos, [&] { Aplicar(alp); });
    gComandos.push_back({"COMMIT", {}});
    const std::string nova = korvane::test::ScalarRaw("SELECT MAX(Id) FROM ALP WHERE Seccionamento_Id_AgenciaEmitente = 9450001");
    gIdsCapturados.push_back(std::stoll(nova));
    for (const std::string& id : korvane::test::ColumnRaw("SELECT Id FROM ALPPassagem WHERE ALP_Id = " + nova + " ORDER BY Id"))
        gIdsCapturados.push_back(std::stoll(id));
    if (gIdsCapturados.size() != 4) throw std::runtime_error("the captured apply did not insert three itineraries");
    std::printf("one fetch and apply: %zu statements\n", gComandos.size());
    if (const char* listar = std::getenv("KORVANE_BENCH_SQL"); listar && *listar == '1')
        for (const bench::Comando& c : gComandos) std::printf("  %s\n", c.sql.substr(0, 160).c_str());
}

// The captured statements on a bare connection, as a direct implementation runs them: each insert's
// new id taken from the insert's own answer and put, in every later statement, where the captured one
// was (so that each call writes its own ALP and itineraries, as the server's calls do).
class Replay {
public:
    Replay() : m_(bench::Conectar()) {}
    ~Replay()
    {
        for (auto& [sql, st] : stmts_) mysql_stmt_close(st);
        mysql_close(m_);
    }
    void Executar()
    {
        std::map<std::int64_t, std::int64_t> troca;
        std::size_t novos = 0;
        for (const bench::Comando& c : gComandos) {
            MYSQL_STMT*& st = stmts_[c.sql];
            if (!st) st = bench::Preparar(m_, c.sql);
            std::vector<bench::Bind> binds = c.binds;
            std::vector<MYSQL_BIND> b(binds.size());
            for (std::size_t i = 0; i < binds.size(); ++i) {
                if (binds[i].tipo == MYSQL_TYPE_LONGLONG && binds[i].dados.size() == sizeof(std::int64_t)) {
                    std::int64_t v;
                    std::memcpy(&v, binds[i].dados.data(), sizeof v);
                    if (auto it = troca.find(v); it != troca.end()) std::memcpy(binds[i].dados.data(), &it->second, sizeof v);
                }
                std::memset(&b[i], 0, sizeof b[i]);
                b[i].buffer_type = binds[i].tipo;
                b[i].buffer = binds[i].dados.data();
                b[i].buffer_length = binds[i].tamanho;
                b[i].length = &binds[i].tamanho;
            }
            if (!b.empty() && mysql_stmt_bind_param(st, b.data())) throw std::runtime_error(mysql_stmt_error(st));
            if (mysql_stmt_execute(st)) throw std::runtime_error(mysql_stmt_error(st));
            bench::LerResultados(st, nullptr);
            if (c.sql.rfind("INSERT INTO `ALP", 0) == 0 && novos < gIdsCapturados.size())
                troca[gIdsCapturados[novos++]] = static_cast<std::int64_t>(mysql_stmt_insert_id(st));
        }
        if (novos != gIdsCapturados.size()) throw std::runtime_error("the replay did not insert every row");
    }

private:
    MYSQL* m_;
    std::map<std::string, MYSQL_STMT*> stmts_;
};

// A point of sale over TCP: its session opened, then the fetch and the apply of each call.
bench::Lado LadoTcp(const e2e::Servidor& servidor)
{
    const int porta = servidor.TcpPort;
    return {"server over TCP", [porta](int) {
                auto pdv = std::make_shared<e2e::TcpClient>(porta);
                if (!pdv->Connect(e2e::Pdv("GUICHE-01", "7")).as_object().contains("session"))
                    throw std::runtime_error("no session");
                return std::function<void()>([pdv] {
                    const bj::array params = {bj::array{"ID", 9450001}};
                    bj::value r = pdv->Execute("TSMAlp.AS_GetRecords", {"dspAlp", -1, 1, "", params, nullptr});
                    if (!r.as_object().contains("result")) throw std::runtime_error("fetch: " + bj::serialize(r).substr(0, 300));
                    r = pdv->Execute("TSMAlp.AS_ApplyUpdates", {"dspAlp", bj::parse(gDeltaJson), -1, nullptr});
                    if (!r.as_object().contains("result") || r.at("result").at(0).to_number<int>() != 0)
                        throw std::runtime_error("apply: " + bj::serialize(r).substr(0, 300));
                });
            },
            servidor.Process->Pid()};
}

} // namespace

int main()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
    Capturar();
    auto servidor = std::make_unique<e2e::Servidor>(KORVANE_SERVIDOR_PATH);
    bench::Lado direto{"statements directly", [](int) {
                           auto r = std::make_shared<Replay>();
                           return std::function<void()>([r] { r->Executar(); });
                       }};
    bench::Rodadas rodadas({direto, LadoTcp(*servidor)});
    rodadas.Executar();
    rodadas.Imprimir();
    for (int s : {1, 16})
        std::printf("server over TCP at %2d sessions: p50 %.2fx the statements directly\n", s,
                    rodadas.Mediana("server over TCP", s).p50 / std::max(1.0, rodadas.Mediana("statements directly", s).p50));
    servidor.reset();
    korvane::test::ExecRaw(kLimpar);
    return 0;
}
