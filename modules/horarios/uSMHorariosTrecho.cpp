// TSMHorarios: free seats leg by leg on one trip, and a seat plan that reaches the destination by
// changing seat at middle stops (current and older generation).
#include "common/ZuDialogs.h"
#include "common/ZuReservaPoltronaSql.h"
#include "host/uSMContainer.h"
#include "modules/horarios/FusoParadaSql.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- SQL of the current generation ----------------------------------------------------------------

// The trip's bus-station stops by kilometre, with the local departure from each stop: the reference
// departure in standard time, back to the trip's start, on to the stop's arrival and stop time, then
// into the stop's local time. The time zones are parts of the statement (FusoParadaSql.h), so the
// stops cost no statement each.
const std::string kSqlParadas = R"SQL(
SELECT P.*, P.SaidaPadrao + INTERVAL )SQL" + fusoparada::FusoPadrao("P.Embarque_Id", "P.SaidaPadrao") + R"SQL( MINUTE AS SaidaLocal
  FROM (SELECT Viagem.DataSaida AS ViagemDataSaida, Viagem.HoraSaida AS ViagemHoraSaida,
               Horario.Sentido AS HorarioSentido, Seccionamento.Id AS Embarque_Id,
               Seccionamento.Codigo AS Embarque_Codigo, Seccionamento.Nome AS Embarque_Nome,
               LinhaKmTempo.KmPercurso AS KmEmbarque, Linha.Codigo AS LinhaCodigo,
               PessoaEmpresa.Codigo AS PessoaEmpresaCodigo,
               )SQL" + fusoparada::HoraPadrao("SeccRef.Id", "TIMESTAMP(Viagem.DataSaida, Viagem.HoraSaida)") + R"SQL(
                 - INTERVAL IFNULL((SELECT IFNULL(R.TempoTotal, 0) + IFNULL(R.TempoParada, 0)
                                      FROM ViagemItem R JOIN ComplementoRota RC ON RC.Id = R.ComplementoRota_Id
                                     WHERE R.Viagem_Id = Viagem.Id AND RC.Seccionamento_Id = SeccRef.Id
                                     ORDER BY R.TempoTotal LIMIT 1), 0) MINUTE
                 + INTERVAL IFNULL(ViagemItem.TempoTotal, 0) + IFNULL(ViagemItem.TempoParada, 0) MINUTE AS SaidaPadrao
          FROM Viagem
          JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id
          JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
          JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id
          JOIN Horario ON Horario.Id = Viagem.Horario_Id
          LEFT JOIN Seccionamento SeccRef ON SeccRef.Id = Horario.Seccionamento_Id_Referencia
          JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Horario.Linha_Id
          JOIN Linha ON Linha.Id = Horario.Linha_Id
          JOIN Pessoa Empresa ON Empresa.Id = Linha.Pessoa_Id
          JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Empresa.Id
          JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id
           AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido
         WHERE ViagemItem.Viagem_id = :Viagem_Id AND IFNULL(Seccionamento.Tipo, '') <> 'Garagem'
           AND Seccionamento.eRodoviaria) P
 ORDER BY P.KmEmbarque
)SQL";

const char* const kSqlCamasMotorista =
    "SELECT GROUP_CONCAT(ViagemCamaMotorista.Poltrona) AS Poltronas, COUNT(*) AS Quantidade"
    " FROM ViagemCamaMotorista WHERE ViagemCamaMotorista.Viagem_Id = :Viagem_Id";
const char* const kCallPoltronas = "CALL Proc_ConsPrecificacaoPoltronaTipo(:Viagem_Id, :Embarque_Id);";
const char* const kSqlPoltronasMulher =
    "SELECT ViagemPoltronaEspecialNumero.Poltrona FROM ViagemPoltronaEspecial"
    " JOIN ViagemPoltronaEspecialNumero"
    "   ON ViagemPoltronaEspecialNumero.ViagemPoltronaEspecial_Id = ViagemPoltronaEspecial.Id"
    " WHERE ViagemPoltronaEspecial.Viagem_Id = :Viagem_Id AND ViagemPoltronaEspecial.Tipo = 'Espaço mulher'";
const char* const kSqlDatas =
    "SELECT  Date(Func_ViagemChegadaLocal(:Viagem_Id, :Origem_Id)) as DataSaida, "
    " Date(Func_ViagemChegadaLocal(:Viagem_Id, :Destino_Id)) as DataChegada; ";

// The tickets in force on the trip with their boarding and alighting kilometres (Func_LinhaKmSecc's
// mark: the lowest of the stop on the line's route in the tickets' direction, NULL off the route):
// every sale, and the reservations that still hold their seat (the rule of the seat map and the seat
// lock).
const std::string kSqlPassagens = R"SQL(
WITH Rota AS (
  SELECT s.Codigo, MIN(k.KmPercurso) AS Km
    FROM Linha l
    JOIN ItinerarioLinhaRota r ON r.Linha_Id = l.Id
    JOIN LinhaKmTempo k ON k.ItinerarioLinhaRota_Id = r.Id AND k.Sentido = IF(:Sentido = '1', 'Ida', 'Volta')
    JOIN ComplementoRota c ON c.Id = k.ComplementoRota_Id
    JOIN Seccionamento s ON s.Id = c.Seccionamento_Id
   WHERE l.Codigo = :Linha
   GROUP BY s.Codigo)
SELECT T.* FROM (
SELECT Passagem.Id, TRIM(Passagem.Poltrona) AS Poltrona, Passagem.CodEmb, Passagem.Desemb,
       KmEmb.Km AS KmEmbarque, KmDes.Km AS KmDesembarque
  FROM MyOrb.MSGPA50 Passagem
  LEFT JOIN Rota KmEmb ON KmEmb.Codigo = Passagem.CodEmb
  LEFT JOIN Rota KmDes ON KmDes.Codigo = Passagem.Desemb
  JOIN Seccionamento Embarque ON Embarque.Codigo = Passagem.CodEmb
  JOIN Linha ON Linha.Codigo = Passagem.CodLin
  JOIN Horario ON Horario.Linha_Id = Linha.Id AND Horario.HoraSaida = Passagem.HorInic
   AND Horario.Sentido = IF(Passagem.Sentido = '1', 'Ida', 'Volta') AND Horario.Confirmado = 1
  JOIN Viagem ON Viagem.Horario_Id = Horario.Id AND Viagem.DataSaida = Passagem.Saida
   AND Viagem.HoraSaida = Passagem.HorInic AND Viagem.Confirmado = 1
 WHERE Viagem.Id = :Viagem_Id AND Passagem.Saida BETWEEN :DataSaida AND :DataChegada
   AND Passagem.CodLin = :Linha AND Passagem.Sentido = :Sentido AND Passagem.Empresa = :Empresa
   AND Passagem.Poltrona IS NOT NULL AND TRIM(Passagem.Poltrona) <> '0' AND Passagem.SitBilh = 'N'
   AND )SQL" + zureserva::MantemPoltrona("Passagem", "Viagem.Id", "") + R"SQL() T
 ORDER BY T.KmEmbarque, T.KmDesembarque, T.CodEmb, T.Desemb, T.Poltrona
)SQL";

const char* const kCallAproveitamento = "CALL zgv.Proc_ConsAproveitamentoPoltrona2(:Viagem_Id, :Origem, :Destino)";
const char* const kSqlAproveitamento = R"SQL(
SELECT Poltrona FROM Proc_ConsAproveitamentoPoltrona2
 ORDER BY CASE Classificacao WHEN 'mlAprovOtimo' THEN 1 WHEN 'mlAprovBom' THEN 2 WHEN 'mlAprovMedio' THEN 3
               WHEN 'mlAprovMinimo' THEN 4 WHEN 'mlLivre' THEN 5 ELSE 6 END, Poltrona
)SQL";

const char* const kUmTrecho =
    "Só é possível utilizar essa consulta onde o intervalo entre a origem e o destino possua mais de um trecho!";

// ---- SQL of the older generation ----------------------------------------------------------------

// The legs between the trip's active bus-station stops, each stop paired with the next one by km.
// The trip filter (%s) is one of the two fixed conditions below.
const char* const kSqlTrechos = R"SQL(
SELECT T.* FROM (
SELECT Viagem.DataSaida AS ViagemDataSaida, Viagem.HoraSaida AS ViagemHoraSaida, Horario.Sentido AS HorarioSentido,
       PessoaEmpresa.Codigo AS PessoaEmpresaCodigo, Linha.Codigo AS LinhaCodigo, Seccionamento.Id AS Embarque_Id,
       Seccionamento.Codigo AS Embarque_Codigo,
       LEAD(Seccionamento.Codigo) OVER (PARTITION BY Viagem.Id ORDER BY LinhaKmTempo.KmPercurso) AS Desembarque_Codigo,
       LinhaKmTempo.KmPercurso
  FROM Viagem
  JOIN Horario ON Horario.Id = Viagem.Horario_Id
  JOIN Linha ON Linha.Id = Horario.Linha_Id
  JOIN Pessoa Empresa ON Empresa.Id = Linha.Pessoa_Id
  JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Empresa.Id
  JOIN ViagemItem ON ViagemItem.Viagem_Id = Viagem.Id AND ViagemItem.Ativa
  JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id
  JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Linha.Id
  JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id
   AND LinhaKmTempo.ComplementoRota_Id = ComplementoRota.Id AND LinhaKmTempo.Sentido = Horario.Sentido
  JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id
 WHERE %s AND Seccionamento.eRodoviaria AND IFNULL(Seccionamento.Tipo, '') <> 'Garagem') T
 WHERE T.Desembarque_Codigo IS NOT NULL
 ORDER BY T.KmPercurso
)SQL";
const char* const kFiltroViagem = "Viagem.Id IN (:Viagem_Id)";
const char* const kFiltroHoje = "Viagem.DataSaida = CURRENT_DATE";

const char* const kSqlQtdPoltronas = "SELECT Func_ViagemQtdPoltronaTrecho(:Viagem_Id, :Seccionamento_Id)";
const char* const kSqlNome = "SELECT Nome FROM Seccionamento WHERE Codigo = :Codigo ";
const char* const kSqlPassagensTrecho = R"SQL(
SELECT Poltrona FROM MyOrb.MSGPA50
 WHERE Saida = :Saida AND HorInic = :HorInic AND CodLin = :CodLin AND Sentido = :Sentido AND Empresa = :Empresa
   AND Poltrona IS NOT NULL AND SitBilh = 'N' AND CodEmb = :CodEmb AND Desemb = :Desemb
)SQL";

// ---- Shared routines --------------------------------------------------------------------------------

std::string DoisDigitos(long n)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02ld", n);
    return buf;
}

std::string Aparado(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A seat text read as an integer, as the conversion routine reads it; false when it is not one.
bool Inteiro(const std::string& texto, long& valor)
{
    const std::string t = Aparado(texto);
    if (t.empty()) return false;
    std::size_t fim = 0;
    try {
        valor = std::stol(t, &fim);
    } catch (...) {
        return false;
    }
    return fim == t.size();
}

bool IgualSemCaixa(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The two-digit seat numbers of a comma-separated list ("10,12" -> "10", "12").
std::vector<std::string> ListaPoltronas(const std::string& lista)
{
    std::vector<std::string> out;
    std::stringstream ss(lista);
    for (std::string item; std::getline(ss, item, ',');) {
        long n = 0;
        if (Inteiro(item, n)) out.push_back(DoisDigitos(n));
    }
    return out;
}

// One text column of size 3 per seat.
void ColunasPoltronas(data::TClientDataSet& cds, const std::vector<std::string>& nomes)
{
    for (const auto& nome : nomes) cds.FieldDefs().Add(nome, data::ftString, 3);
}

// The boarding and alighting fields both packets open with.
void CamposParadas(data::TClientDataSet& cds)
{
    auto& defs = cds.FieldDefs();
    defs.Add("Embarque_Codigo", data::ftString, 4);
    defs.Add("Embarque_Nome", data::ftString, 50);
    defs.Add("Desembarque_Codigo", data::ftString, 4);
    defs.Add("Desembarque_Nome", data::ftString, 50);
}

// The driver's beds of a trip as two-digit seat numbers (read connection).
std::vector<std::string> CamasMotorista(std::int32_t Viagem_Id)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kSqlCamasMotorista);
    q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
    q->Open();
    if (q->IsEmpty() || q->FieldByName("Quantidade").AsInteger() == 0) return {};
    return ListaPoltronas(q->FieldByName("Poltronas").AsString());
}

// ---- The timing log ---------------------------------------------------------------------------------

// One file for the whole process, replaced by each call with its own lines.
std::mutex& TravaLogTempo()
{
    static std::mutex m;
    return m;
}

class TLogTempo {
public:
    TLogTempo() : inicio_(Relogio::now()), anterior_(inicio_) {}

    void Passo(const std::string& rotulo)
    {
        const auto agora = Relogio::now();
        linhas_.push_back(rotulo + Duracao(agora - anterior_));
        anterior_ = agora;
    }

    // Adds the total and replaces the file under the process-wide lock; a file that cannot be written
    // is left as it is (the timing log never fails the call).
    void Gravar()
    {
        linhas_.push_back("Tempo total: " + Duracao(Relogio::now() - inicio_));
        std::lock_guard<std::mutex> trava(TravaLogTempo());
        std::ofstream f(std::filesystem::current_path() / "TempoGastoTrechoATrecho.log",
                        std::ios::binary | std::ios::trunc);
        for (const auto& l : linhas_) f << l << "\r\n";
    }

private:
    using Relogio = std::chrono::steady_clock;
    static std::string Duracao(Relogio::duration d)
    {
        const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
        char buf[40];
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld:%03lld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60,
                      ms % 1000);
        return buf;
    }
    Relogio::time_point inicio_, anterior_;
    std::vector<std::string> linhas_;
};

// ---- Current generation: journeys, route and plan ------------------------------------------------

struct TParada {
    std::int32_t Id = 0;
    std::string Codigo, Nome;
    double Km = 0;
    rtl::TDateTime SaidaLocal{};
};

// A journey between two stops with one cell per seat of the seat list: ' ' free, 'X' occupied,
// 'M' chosen by the plan.
struct TItinerario {
    const TParada* Embarque = nullptr;
    const TParada* Desembarque = nullptr;
    std::int32_t Ordem = 0;
    std::vector<char> Celulas;
    bool PoltronaLivre = false;
};

struct TTrechoPlano {
    const TItinerario* Itinerario = nullptr;
    std::string Poltrona;
    std::int32_t Trecho = 0;
};

// The index of the first free cell in seat-list order; -1 when none.
int PrimeiraLivre(const TItinerario& it)
{
    for (std::size_t i = 0; i < it.Celulas.size(); ++i)
        if (it.Celulas[i] == ' ') return static_cast<int>(i);
    return -1;
}

} // namespace

rtl::Variant TSMHorarios::ConsultarVagasTrechoATrecho(std::int32_t Viagem_Id, bool IncPoltronaMulher,
                                                       const std::string& Origem_Codigo,
                                                       const std::string& Destino_Codigo,
                                                       std::int32_t iTipoAproveitamento)
{
    auto trava = TravarChamada();
    TLogTempo log;
    rtl::Variant resultado;
    try {
        // 1. The trip's stops.
        std::vector<TParada> paradas;
        std::string linha, sentido, empresa;
        rtl::TDateTime dataViagem{}, horaViagem{};
        {
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kSqlParadas);
            q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) {
                TParada p;
                p.Id = q->FieldByName("Embarque_Id").AsInteger();
                p.Codigo = q->FieldByName("Embarque_Codigo").AsString();
                p.Nome = q->FieldByName("Embarque_Nome").AsString();
                p.Km = q->FieldByName("KmEmbarque").AsFloat();
                p.SaidaLocal = q->FieldByName("SaidaLocal").AsDateTime();
                paradas.push_back(std::move(p));
            }
            if (!paradas.empty()) {
                q->First();
                // 3. Date, time, line, direction and company of the trip.
                dataViagem = rtl::DateOf(q->FieldByName("ViagemDataSaida").AsDateTime());
                horaViagem = rtl::TimeOf(q->FieldByName("ViagemHoraSaida").AsDateTime());
                linha = q->FieldByName("LinhaCodigo").AsString();
                sentido = IgualSemCaixa(q->FieldByName("HorarioSentido").AsString(), "Ida") ? "1" : "2";
                empresa = q->FieldByName("PessoaEmpresaCodigo").AsString();
            }
        }
        log.Passo("Consulta Viagem: ");
        if (paradas.empty()) {
            log.Gravar();
            return resultado;
        }

        // 2. Origin and destination must not be one leg apart.
        for (std::size_t i = 0; i < paradas.size(); ++i)
            if (paradas[i].Codigo == Origem_Codigo) {
                if (i + 1 < paradas.size() && paradas[i + 1].Codigo == Destino_Codigo) GerarErro(kUmTrecho);
                break;
            }

        // 4. Driver's beds, the seat list, women's seats and the travel dates.
        const std::vector<std::string> camas = CamasMotorista(Viagem_Id);
        std::vector<std::string> poltronas;
        {
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kCallPoltronas);
            q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
            q->ParamByName("Embarque_Id").SetAsInteger(paradas.front().Id);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) poltronas.push_back(DoisDigitos(q->FieldByName("Poltrona").AsInteger()));
        }
        std::map<std::string, std::size_t> coluna;
        for (std::size_t i = 0; i < poltronas.size(); ++i) coluna.emplace(poltronas[i], i);
        std::vector<std::string> mulheres;
        if (!IncPoltronaMulher) {
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kSqlPoltronasMulher);
            q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) mulheres.push_back(DoisDigitos(q->FieldByName("Poltrona").AsInteger()));
        }
        rtl::TDateTime dataSaida{}, dataChegada{};
        {
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kSqlDatas);
            q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
            q->ParamByName("Origem_Id").SetAsInteger(paradas.front().Id);
            q->ParamByName("Destino_Id").SetAsInteger(paradas.back().Id);
            q->Open();
            dataSaida = q->FieldByName("DataSaida").AsDateTime();
            dataChegada = q->FieldByName("DataChegada").AsDateTime();
        }
        log.Passo("Quantidade de poltronas da viagem: ");

        // 5. Every journey between two stops, the farther stop later.
        std::vector<TItinerario> itinerarios;
        for (std::size_t s = 0; s + 1 < paradas.size(); ++s)
            for (std::size_t d = s + 1; d < paradas.size(); ++d) {
                if (!(paradas[d].Km > paradas[s].Km)) continue;
                if (!itinerarios.empty() && itinerarios.back().Embarque->Codigo == paradas[s].Codigo &&
                    itinerarios.back().Desembarque->Codigo == paradas[d].Codigo)
                    continue;
                TItinerario it;
                it.Embarque = &paradas[s];
                it.Desembarque = &paradas[d];
                it.Ordem = static_cast<std::int32_t>(itinerarios.size()) + 1;
                it.Celulas.assign(poltronas.size(), ' ');
                itinerarios.push_back(std::move(it));
            }
        log.Passo("Lista de possibilidades de itinerários completa: ");

        // 6. Each ticket occupies its seat on every journey that overlaps its stretch. A ticket on a
        // seat the seat list lacks is skipped: that seat is never planned.
        {
            auto q = KorvaneServidor->CriarADQueryLeitura();
            q->SetSQL(kSqlPassagens);
            q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
            q->ParamByName("DataSaida").SetAsDate(dataSaida);
            q->ParamByName("DataChegada").SetAsDate(dataChegada);
            q->ParamByName("Linha").SetAsString(linha);
            q->ParamByName("Sentido").SetAsString(sentido);
            q->ParamByName("Empresa").SetAsString(empresa);
            q->Open();
            for (q->First(); !q->Eof(); q->Next()) {
                long numero = 0;
                if (!Inteiro(q->FieldByName("Poltrona").AsString(), numero)) continue;
                const auto c = coluna.find(DoisDigitos(numero));
                if (c == coluna.end()) continue;
                const bool semEmbarque = q->FieldByName("KmEmbarque").IsNull();
                const bool semDesembarque = q->FieldByName("KmDesembarque").IsNull();
                if (semEmbarque || semDesembarque) continue; // a stop off the line's route covers nothing
                const double kmEmb = q->FieldByName("KmEmbarque").AsFloat();
                const double kmDes = q->FieldByName("KmDesembarque").AsFloat();
                for (auto& it : itinerarios)
                    if (it.Desembarque->Km > kmEmb && it.Embarque->Km < kmDes) it.Celulas[c->second] = 'X';
            }
        }
        log.Passo("Verificando poltronas marcadas: ");

        // 7. The route from the origin to the destination, with driver's beds and women's seats taken.
        std::vector<TItinerario> rota;
        {
            bool naRota = false, kmDestinoDefinido = false;
            double kmDestino = 0;
            for (const auto& it : itinerarios) {
                if (!naRota && it.Embarque->Codigo == Origem_Codigo) naRota = true;
                if (!naRota) continue;
                if (it.Embarque->Codigo == Destino_Codigo) break;
                if (it.Desembarque->Codigo == Destino_Codigo) {
                    kmDestino = it.Desembarque->Km;
                    kmDestinoDefinido = true;
                }
                if (kmDestinoDefinido && it.Desembarque->Km > kmDestino) continue;
                TItinerario copia = it;
                for (const auto& cama : camas) {
                    const auto c = coluna.find(cama);
                    if (c != coluna.end() && copia.Celulas[c->second] == ' ') copia.Celulas[c->second] = 'X';
                }
                for (const auto& m : mulheres) {
                    const auto c = coluna.find(m);
                    if (c != coluna.end()) copia.Celulas[c->second] = 'X';
                }
                copia.PoltronaLivre = PrimeiraLivre(copia) >= 0;
                rota.push_back(std::move(copia));
            }
        }
        log.Passo("Gera trecho a trecho " + Origem_Codigo + " x " + Destino_Codigo + " (incluindo marcação): ");

        // 8. The plan, walking backwards so that the farthest alighting stop of a boarding stop comes
        // first: each stretch is the longest one a single seat still covers.
        std::vector<TItinerario*> livres;
        for (auto& it : rota)
            if (it.PoltronaLivre) livres.push_back(&it);
        std::vector<TTrechoPlano> plano;
        {
            std::string fimAtual;
            double kmReferencia = 0;
            int i = static_cast<int>(livres.size()) - 1;
            while (i >= 0) {
                TItinerario& it = *livres[i];
                int escolhida = -1;
                if (it.Embarque->Codigo == Origem_Codigo && plano.empty())
                    escolhida = PrimeiraLivre(it);
                else if (!fimAtual.empty() && it.Embarque->Codigo == fimAtual && fimAtual != Destino_Codigo &&
                         it.Embarque->Km > kmReferencia && it.Desembarque->Codigo != fimAtual)
                    escolhida = PrimeiraLivre(it);
                if (escolhida >= 0) {
                    plano.push_back({&it, poltronas[escolhida], i + 1});
                    it.Celulas[escolhida] = 'M';
                    kmReferencia = it.Embarque->Km;
                    fimAtual = it.Desembarque->Codigo;
                    if (fimAtual == Destino_Codigo) break;
                    i = static_cast<int>(livres.size()) - 1;
                    continue;
                }
                --i;
            }
        }
        log.Passo("Gera marcação final " + Origem_Codigo + " x " + Destino_Codigo + ": ");

        // 9. On request, each stretch's seat re-chosen by its reuse class.
        if (iTipoAproveitamento == 2) {
            for (auto& t : plano) {
                std::vector<long> candidatas;
                {
                    auto call = KorvaneServidor->CriarADQueryLeitura();
                    call->SetSQL(kCallAproveitamento);
                    call->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
                    call->ParamByName("Origem").SetAsString(t.Itinerario->Embarque->Codigo);
                    call->ParamByName("Destino").SetAsString(t.Itinerario->Desembarque->Codigo);
                    call->ExecSQL();
                    // The routine's table lives on the connection the call ran on.
                    db::Query q;
                    q.SetConnection(call->GetConnection());
                    q.SetSQL(kSqlAproveitamento);
                    q.Open();
                    for (q.First(); !q.Eof(); q.Next()) candidatas.push_back(q.FieldByName("Poltrona").AsInteger());
                }
                const TItinerario* alvo = nullptr;
                for (const auto& it : rota)
                    if (it.Embarque->Codigo == t.Itinerario->Embarque->Codigo &&
                        it.Desembarque->Codigo == t.Itinerario->Desembarque->Codigo) {
                        alvo = &it;
                        break;
                    }
                if (!alvo) continue;
                for (long n : candidatas) {
                    const auto c = coluna.find(DoisDigitos(n));
                    if (c == coluna.end()) continue;
                    const char cel = alvo->Celulas[c->second];
                    if (cel == ' ' || cel == 'M') {
                        t.Poltrona = c->first;
                        break;
                    }
                }
            }
            log.Passo("Ajusta para poltronas com melhor aproveitamento: ");
        }

        // 10. The plan packet, rows in ascending Ordem; the seat columns stay empty.
        data::TClientDataSet cds;
        CamposParadas(cds);
        auto& defs = cds.FieldDefs();
        defs.Add("KmEmbarque", data::ftFloat);
        defs.Add("KmDesembarque", data::ftFloat);
        defs.Add("Poltrona", data::ftString, 2);
        defs.Add("Ordem", data::ftInteger);
        defs.Add("Qtd", data::ftInteger);
        defs.Add("Trecho", data::ftInteger);
        defs.Add("DataHoraSaida", data::ftDateTime);
        ColunasPoltronas(cds, poltronas);
        cds.LogChanges = false;
        cds.CreateDataSet();
        std::int32_t ordem = 0;
        for (const auto& t : plano) {
            cds.Append();
            cds.FieldByName("Embarque_Codigo").SetAsString(t.Itinerario->Embarque->Codigo);
            cds.FieldByName("Embarque_Nome").SetAsString(t.Itinerario->Embarque->Nome);
            cds.FieldByName("Desembarque_Codigo").SetAsString(t.Itinerario->Desembarque->Codigo);
            cds.FieldByName("Desembarque_Nome").SetAsString(t.Itinerario->Desembarque->Nome);
            cds.FieldByName("KmEmbarque").SetAsFloat(t.Itinerario->Embarque->Km);
            cds.FieldByName("KmDesembarque").SetAsFloat(t.Itinerario->Desembarque->Km);
            cds.FieldByName("Poltrona").SetAsString(t.Poltrona);
            cds.FieldByName("Ordem").SetAsInteger(++ordem);
            cds.FieldByName("Qtd").SetAsInteger(static_cast<std::int32_t>(poltronas.size()));
            cds.FieldByName("Trecho").SetAsInteger(t.Trecho);
            cds.FieldByName("DataHoraSaida").SetAsDateTime(t.Itinerario->Embarque->SaidaLocal);
            cds.Post();
        }
        resultado = rtl::Variant(cds.Data());
        log.Passo("Preparando resultado: ");
    } catch (...) {
        log.Gravar();
        throw;
    }
    log.Gravar();
    return resultado;
}

rtl::Variant TSMHorarios::ConsultarVagasDisponiveisNaViagemTrechoATrecho(std::int32_t Viagem_Id,
                                                                        const std::string& Origem_Codigo,
                                                                        const std::string& Destino_Codigo)
{
    auto trava = TravarChamada();

    // 1. The legs of the trip.
    struct TTrecho {
        std::string Embarque, Desembarque;
        double Km = 0;
    };
    std::vector<TTrecho> trechos;
    std::string linha, sentido, empresa;
    rtl::TDateTime data{}, hora{};
    std::int32_t primeiroEmbarque = 0;
    {
        std::string sql = kSqlTrechos;
        sql.replace(sql.find("%s"), 2, Viagem_Id == 0 ? kFiltroHoje : kFiltroViagem);
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(sql);
        if (Viagem_Id != 0) {
            // Bound only when above 0; otherwise NULL, which selects no trip.
            if (Viagem_Id > 0)
                q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
            else
                q->ParamByName("Viagem_Id").Clear();
        }
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            trechos.push_back({q->FieldByName("Embarque_Codigo").AsString(), q->FieldByName("Desembarque_Codigo").AsString(),
                               q->FieldByName("KmPercurso").AsFloat()});
        // 2. No leg: no result.
        if (trechos.empty()) return rtl::Variant();
        // 3. Date, time, line, direction and company of the first leg.
        q->First();
        data = rtl::DateOf(q->FieldByName("ViagemDataSaida").AsDateTime());
        hora = rtl::TimeOf(q->FieldByName("ViagemHoraSaida").AsDateTime());
        linha = q->FieldByName("LinhaCodigo").AsString();
        sentido = IgualSemCaixa(q->FieldByName("HorarioSentido").AsString(), "Ida") ? "1" : "2";
        empresa = q->FieldByName("PessoaEmpresaCodigo").AsString();
        primeiroEmbarque = q->FieldByName("Embarque_Id").AsInteger();
    }
    std::int32_t n = 0;
    {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kSqlQtdPoltronas);
        q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
        q->ParamByName("Seccionamento_Id").SetAsInteger(primeiroEmbarque);
        q->Open();
        n = q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
        if (n < 0) n = 0;
    }
    const std::vector<std::string> camas = CamasMotorista(Viagem_Id);
    std::vector<std::string> colunas;
    for (std::int32_t j = 1; j <= n; ++j) colunas.push_back(DoisDigitos(j));

    // 4. The matrix: every journey from a leg's boarding stop to the end of that or a later leg.
    std::map<std::string, std::string> nomes;
    auto nome = [&](const std::string& codigo) -> const std::string& {
        auto it = nomes.find(codigo);
        if (it != nomes.end()) return it->second;
        auto q = KorvaneServidor->CriarADQueryGravacao(kSqlNome);
        q->ParamByName("Codigo").SetAsString(codigo);
        q->Open();
        return nomes.emplace(codigo, q->IsEmpty() ? std::string() : q->Fields(0).AsString()).first->second;
    };
    struct TJornada {
        std::size_t De = 0, Ate = 0; // leg indexes: boarding of De, alighting of Ate
        std::int32_t Ordem = 0;
        std::vector<bool> Marcada;
    };
    std::vector<TJornada> matriz;
    for (std::size_t s = 0; s < trechos.size(); ++s)
        for (std::size_t r = s; r < trechos.size(); ++r)
            matriz.push_back({s, r, static_cast<std::int32_t>(matriz.size()) + 1, std::vector<bool>(n, false)});

    // 6. Tickets of each journey, exactly from its boarding to its alighting stop; driver's beds on all.
    for (auto& j : matriz) {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kSqlPassagensTrecho);
        q->ParamByName("Saida").SetAsDate(data);
        q->ParamByName("HorInic").SetAsTime(hora);
        q->ParamByName("CodLin").SetAsString(linha);
        q->ParamByName("Sentido").SetAsString(sentido);
        q->ParamByName("Empresa").SetAsString(empresa);
        q->ParamByName("CodEmb").SetAsString(trechos[j.De].Embarque);
        q->ParamByName("Desemb").SetAsString(trechos[j.Ate].Desembarque);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            // A seat held as "5" or " 05" is seat 05 all the same: a sold seat never shows as free.
            std::string p = q->FieldByName("Poltrona").AsString();
            long numero = 0;
            if (Inteiro(p, numero)) p = DoisDigitos(numero);
            for (std::size_t c = 0; c < colunas.size(); ++c)
                if (IgualSemCaixa(colunas[c], p)) j.Marcada[c] = true;
        }
        for (const auto& cama : camas)
            for (std::size_t c = 0; c < colunas.size(); ++c)
                if (colunas[c] == cama) j.Marcada[c] = true;
    }
    // 7. A seat taken from a boarding stop to some stop is taken to every nearer stop.
    // 8. A seat taken up to an alighting stop is taken from every later boarding stop to it.
    auto acha = [&](std::size_t de, std::size_t ate) -> TJornada& {
        for (auto& j : matriz)
            if (j.De == de && j.Ate == ate) return j;
        return matriz.front(); // never reached: every pair de <= ate is in the matrix
    };
    for (std::size_t s = 0; s < trechos.size(); ++s)
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            bool marcada = false;
            for (std::size_t r = trechos.size(); r-- > s;) {
                auto& j = acha(s, r);
                if (j.Marcada[c]) marcada = true;
                else if (marcada) j.Marcada[c] = true;
            }
        }
    for (std::size_t r = 0; r < trechos.size(); ++r)
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            bool marcada = false;
            for (std::size_t s = 0; s <= r; ++s) {
                auto& j = acha(s, r);
                if (j.Marcada[c]) marcada = true;
                else if (marcada) j.Marcada[c] = true;
            }
        }

    // 9. The legs of the passenger's journey: from the one boarding at the origin to the one alighting
    // at the destination.
    std::vector<const TJornada*> pernas;
    {
        bool copiando = false;
        for (const auto& j : matriz) {
            if (j.De != j.Ate) continue;
            if (!copiando && trechos[j.De].Embarque == Origem_Codigo) copiando = true;
            if (!copiando) continue;
            pernas.push_back(&j);
            if (trechos[j.Ate].Desembarque == Destino_Codigo) break;
        }
    }

    // 10. Free cells, and the seats in order of their first free cell.
    struct TLivre {
        std::size_t Perna = 0;
        std::int32_t Poltrona = 0;
        std::int32_t Ordem = 0;
    };
    std::vector<TLivre> livres;
    std::vector<std::int32_t> lista;
    for (std::size_t t = 0; t < pernas.size(); ++t)
        for (std::int32_t c = 0; c < n; ++c)
            if (!pernas[t]->Marcada[c]) {
                livres.push_back({t, c + 1, static_cast<std::int32_t>(livres.size()) + 1});
                if (std::find(lista.begin(), lista.end(), c + 1) == lista.end()) lista.push_back(c + 1);
            }

    struct TLinha {
        std::string Embarque, Desembarque, Poltrona;
        std::int32_t Ordem = 0, Qtd = 0, Trecho = 0;
    };
    std::vector<TLinha> linhas;
    // 11. A seat free from the first leg on, k legs without a gap.
    std::string fimUltima;
    for (std::size_t i = 0; i < lista.size(); ++i) {
        std::vector<std::size_t> suas;
        for (const auto& l : livres)
            if (l.Poltrona == lista[i]) suas.push_back(l.Perna);
        bool seguidas = !suas.empty();
        for (std::size_t k = 0; k < suas.size() && seguidas; ++k) seguidas = suas[k] == k;
        if (!seguidas) continue;
        const std::size_t k = suas.size();
        linhas.push_back({trechos[pernas[0]->De].Embarque, trechos[pernas[k - 1]->Ate].Desembarque,
                          DoisDigitos(lista[i]), static_cast<std::int32_t>(i), static_cast<std::int32_t>(k),
                          static_cast<std::int32_t>(k - 1)});
        fimUltima = linhas.back().Desembarque;
    }
    auto porQtd = [](const TLinha& a, const TLinha& b) { return a.Qtd > b.Qtd; };
    std::stable_sort(linhas.begin(), linhas.end(), porQtd);
    // 12. The free seats of the leg where the last run appended ends.
    if (!fimUltima.empty())
        for (const auto& l : livres)
            if (trechos[pernas[l.Perna]->De].Embarque == fimUltima)
                linhas.push_back({fimUltima, trechos[pernas[l.Perna]->Ate].Desembarque, DoisDigitos(l.Poltrona),
                                  l.Ordem, 1, static_cast<std::int32_t>(l.Perna)});
    // 13. Ordered by Qtd, descending.
    std::stable_sort(linhas.begin(), linhas.end(), porQtd);

    data::TClientDataSet cds;
    CamposParadas(cds);
    auto& defs = cds.FieldDefs();
    defs.Add("KmPercurso", data::ftFloat);
    defs.Add("Poltrona", data::ftString, 2);
    defs.Add("Ordem", data::ftInteger);
    defs.Add("Qtd", data::ftInteger);
    defs.Add("Trecho", data::ftInteger);
    ColunasPoltronas(cds, colunas);
    cds.LogChanges = false;
    cds.CreateDataSet();
    for (const auto& l : linhas) {
        cds.Append();
        cds.FieldByName("Embarque_Codigo").SetAsString(l.Embarque);
        cds.FieldByName("Embarque_Nome").SetAsString(nome(l.Embarque));
        cds.FieldByName("Desembarque_Codigo").SetAsString(l.Desembarque);
        cds.FieldByName("Desembarque_Nome").SetAsString(nome(l.Desembarque));
        cds.FieldByName("Poltrona").SetAsString(l.Poltrona);
        cds.FieldByName("Ordem").SetAsInteger(l.Ordem);
        cds.FieldByName("Qtd").SetAsInteger(l.Qtd);
        cds.FieldByName("Trecho").SetAsInteger(l.Trecho);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}
