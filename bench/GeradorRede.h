#pragma once
// A network of the size the schedule and connection benchmarks need, generated in the test database
// with a few multi-row INSERT ... SELECT statements over the database's number sequences (seconds,
// not minutes). It replaces the tables it writes (test databases only).
//
//   50 lines (Linha 1..50, codes "B001".."B050") of 20 stops each, outbound only; line n runs from
//   stop 19 * (n - 1) to stop 19 * n (Seccionamento 1000 + k, code "Bkkk"), so the last stop of a
//   line is the first of the next; 30 km and 30 minutes between stops.
//   Schedules per line: 80 on lines 17..24, 20 on lines 9..16, 5 on every other line; schedule j of a
//   line leaves at 05:00 + j * (1000 / count) minutes (Horario 100 * n + j), alternately on the
//   46-seat double deck (map 1, seats 1-12 below, 13-46 above, category 06) and the 46-seat executivo
//   (map 2, category 02).
//   Trips: every schedule on each of 30 days from DiaBase (Viagem 10000 * d + Horario_Id).
//   Fares: every stop pair of every line (8.00 + 0.19 per km), a boarding fee at every stop, a
//   discount rule of 5 % per line.
//   Tickets: 4000 normal tickets in MyOrb.MSGPA50 over the trips of day 1.
//   The seats of both maps and the tickets of day 1 are a size (Tamanho; KORVANE_BENCH_POLTRONAS and
//   KORVANE_BENCH_BILHETES_DIA for a benchmark, TamanhoDoAmbiente): with other sizes the maps have that
//   many seats (13 on up on the second floor of map 1) and the tickets fill the day's trips in
//   schedule order, at most 40 a trip (fewer on a smaller bus), up to every trip of the day.
//   Connections on day 1 (HorarioConexao 1..9): 2, 4 and 8 legs on consecutive lines of each group
//   (lines 1.. with 5 schedules, 9.. with 20, 17.. with 80); leg k rides line g + k from its stop 18
//   to its stop 19 on the line's first schedule. KConexao(legs, trips) gives the id.
//
// GerarViagemVinteParadas() adds the busy 20-stop trip: line 1's first schedule on day 1 (Viagem
// 10100, stops B000..B019, map 1) with its own stop rows, 276 tickets that change seat hands along
// the way and a per-seat discount on every seat.
#include "common/uTipo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

// The sizes of the generated network; the defaults are the rows the recorded packets were taken on.
struct Tamanho {
    int poltronas = 46;     // seats of each bus (both maps)
    int bilhetesDia = 4000; // tickets of day 1
};

namespace detail {
inline int InteiroDoAmbiente(const char* nome, int padrao, int minimo, int maximo)
{
    const char* v = std::getenv(nome);
    if (!v || !*v) return padrao;
    char* fim = nullptr;
    const long n = std::strtol(v, &fim, 10);
    if (*fim || n < minimo || n > maximo)
        throw std::invalid_argument(std::string(nome) + ": a number from " + std::to_string(minimo) + " to " +
                                    std::to_string(maximo) + " expected, not " + v);
    return static_cast<int>(n);
}
} // namespace detail

// The sizes a benchmark was asked for: KORVANE_BENCH_POLTRONAS (seats a bus, 8 to 400) and
// KORVANE_BENCH_BILHETES_DIA (tickets of day 1, 0 to 38,800: 40 on each of the day's 970 trips).
inline Tamanho TamanhoDoAmbiente()
{
    Tamanho t;
    t.poltronas = detail::InteiroDoAmbiente("KORVANE_BENCH_POLTRONAS", t.poltronas, 8, 400);
    t.bilhetesDia = detail::InteiroDoAmbiente("KORVANE_BENCH_BILHETES_DIA", t.bilhetesDia, 0, 38800);
    return t;
}

// The trips a day of the sized line a benchmark was asked for: KORVANE_BENCH_VIAGENS, a comma list
// (each 1 to 1,000), or `padrao`.
inline std::vector<int> ViagensDoAmbiente(std::vector<int> padrao)
{
    const char* v = std::getenv("KORVANE_BENCH_VIAGENS");
    if (!v || !*v) return padrao;
    std::vector<int> r;
    std::stringstream in(v);
    for (std::string item; std::getline(in, item, ',');) {
        char* fim = nullptr;
        const long n = std::strtol(item.c_str(), &fim, 10);
        if (item.empty() || *fim || n < 1 || n > 1000)
            throw std::invalid_argument("KORVANE_BENCH_VIAGENS: trips a day from 1 to 1000, comma separated, not " +
                                        std::string(v));
        r.push_back(static_cast<int>(n));
    }
    return r;
}

// A seat number as the tickets write it: two digits, more on a bus of 100 seats or more.
inline std::string TextoDaPoltrona(int poltronas)
{
    return poltronas < 100 ? "LPAD(s.seq, 2, '0')" : "IF(s.seq < 10, CONCAT('0', s.seq), CAST(s.seq AS CHAR))";
}

// The connection of `legs` legs (2, 4, 8) on lines of `viagens` trips a day (5, 20, 80).
inline int KConexao(int legs, int viagens)
{
    const int g = viagens == 5 ? 0 : viagens == 20 ? 1 : 2;
    const int l = legs == 2 ? 0 : legs == 4 ? 1 : 2;
    return 1 + 3 * g + l;
}

inline void GerarRede(const std::string& diaBase, const Tamanho& tamanho = {})
{
    using korvane::test::ExecRaw;
    const std::string d = "DATE('" + diaBase + "')";
    ExecRaw(R"SQL(
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM Linha;
DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo; DELETE FROM TipoVeiculo;
DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM Horario;
DELETE FROM HorarioItem; DELETE FROM Viagem; DELETE FROM ViagemItem; DELETE FROM HorarioSituacao;
DELETE FROM ViagemSituacao; DELETE FROM HorarioParalisacao; DELETE FROM Frequencia; DELETE FROM FrequenciaVigencia;
DELETE FROM HorarioFrequencia; DELETE FROM HorarioData; DELETE FROM Vigencia; DELETE FROM VigenciaCancel;
DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho; DELETE FROM ViagemPoltronaEspecial;
DELETE FROM ViagemPoltronaEspecialNumero; DELETE FROM HorarioPoltronaEspecial; DELETE FROM HorarioPoltronaEspecialNumero;
DELETE FROM Cashback; DELETE FROM LinhaRecurso; DELETE FROM Tarifa; DELETE FROM TarifaAdicional; DELETE FROM TarifaSeguro;
DELETE FROM Pedagio; DELETE FROM Balsa; DELETE FROM TaxaEmbarque; DELETE FROM DescontoRegra; DELETE FROM DescontoRegraLinha;
DELETE FROM DescontoRegraTrecho; DELETE FROM ViagemDescontoPoltrona; DELETE FROM ViagemRestricaoVenda; DELETE FROM HorarioVia;
DELETE FROM LinhaVia; DELETE FROM Fidelidade; DELETE FROM FormaPagamento; DELETE FROM FormaPagamentoDesconto;
DELETE FROM Precificacao.Precificacao; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA50Complemento;
INSERT INTO Pessoa (Id, NomeUsual) VALUES (1, 'Viação Korvane');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1);
INSERT INTO Seccionamento (Id, Codigo, Nome) SELECT 1000 + seq, CONCAT('B', LPAD(seq, 3, '0')), CONCAT('Parada ', seq)
  FROM seq_0_to_950;
INSERT INTO Linha (Id, Codigo, Descricao, Tipo, Pessoa_Id) SELECT seq, CONCAT('B', LPAD(seq, 3, '0')),
  CONCAT('Linha ', seq), 'Rodoviário', 1 FROM seq_1_to_50;
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) SELECT seq, seq FROM seq_1_to_50;
INSERT INTO ComplementoRota (Id, Seccionamento_Id) SELECT 100 * l.seq + k.seq, 1000 + 19 * (l.seq - 1) + k.seq
  FROM seq_1_to_50 l JOIN seq_0_to_19 k;
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso, TempoPercurso)
  SELECT 100 * l.seq + k.seq, l.seq, 100 * l.seq + k.seq, 'Ida', 30 * k.seq, 30 * k.seq FROM seq_1_to_50 l JOIN seq_0_to_19 k;
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT) VALUES
  (1, 'Double Deck', 'DD', '06'), (2, 'Executivo', 'EXE', '02');
INSERT INTO MapaPoltrona (Id, Descricao, TipoVeiculoMisto) VALUES (1, 'Double Deck 46', 0), (2, 'Executivo 46', 0);
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar)
  SELECT m.seq, n.seq, (n.seq - 1) DIV 4 + 1, (n.seq - 1) MOD 4 + 1, IF(m.seq = 1 AND n.seq > 12, 2, 1)
    FROM seq_1_to_2 m JOIN seq_1_to_)SQL" + std::to_string(tamanho.poltronas) + R"SQL( n;
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (1, 1, 1), (2, 2, 1);
INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id)
  SELECT 100 * l.seq + j.seq, l.seq,
         SEC_TO_TIME((300 + j.seq * (1000 DIV IF(l.seq BETWEEN 17 AND 24, 80, IF(l.seq BETWEEN 9 AND 16, 20, 5)))) * 60),
         'Ida', 'Normal', 1 + j.seq MOD 2, 1 + j.seq MOD 2
    FROM seq_1_to_50 l JOIN seq_0_to_79 j
   WHERE j.seq < IF(l.seq BETWEEN 17 AND 24, 80, IF(l.seq BETWEEN 9 AND 16, 20, 5));
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)
  SELECT 100 * h.Id + k.seq, h.Id, 100 * h.Linha_Id + k.seq, 30 * k.seq FROM Horario h JOIN seq_0_to_19 k;
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, '2026-01-01', NULL);
INSERT INTO Frequencia (Id, Descricao, Segunda, Terca, Quarta, Quinta, Sexta, Sabado, Domingo, Feriado) VALUES
  (1, 'Todos os dias', 1, 1, 1, 1, 1, 1, 1, 'Normal');
INSERT INTO FrequenciaVigencia (Frequencia_Id, Vigencia_Id) VALUES (1, 1);
INSERT INTO HorarioFrequencia (Horario_Id, Frequencia_Id) SELECT Id, 1 FROM Horario;
INSERT INTO Tarifa (Linha_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, TipoVeiculo_Id, Vigencia_Id, Valor)
  SELECT l.seq, 1000 + 19 * (l.seq - 1) + a.seq, 1000 + 19 * (l.seq - 1) + b.seq, NULL, 1, 8 + 0.19 * 30 * (b.seq - a.seq)
    FROM seq_1_to_50 l JOIN seq_0_to_19 a JOIN seq_0_to_19 b ON b.seq > a.seq;
INSERT INTO TaxaEmbarque (Seccionamento_id, Valor) SELECT Id, 2.50 FROM Seccionamento;
INSERT INTO DescontoRegra (Id, Tipo, Descricao, Percentagem, TipoTarifa, Canal)
  SELECT seq, 'Efetivo', CONCAT('Desconto linha ', seq), 5, 'Cheia', 'Todos' FROM seq_1_to_50;
INSERT INTO DescontoRegraLinha (DescontoRegra_Id, Linha_Id) SELECT seq, seq FROM seq_1_to_50;
)SQL");
    ExecRaw("INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id)"
            " SELECT 10000 * d.seq + h.Id, h.Id, " + d + " + INTERVAL d.seq DAY, h.HoraSaida, 'Normal', h.TipoVeiculo_Id,"
            " h.MapaPoltrona_Id FROM Horario h JOIN seq_0_to_29 d;");
    // 4000 tickets on day 1: seat s of the first trips of the lines, in turn.
    if (tamanho.bilhetesDia == 4000 && tamanho.poltronas >= 40)
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (CodLin, Sentido, Saida, HorInic, TipoBilh, Poltrona, SitBilh, Tarifa, TaxaEmb)"
                " SELECT L.Codigo, '1', V.DataSaida, V.HoraSaida, '01', s.seq, 'N', 50.00, 2.50"
                " FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
                " JOIN seq_1_to_40 s WHERE V.DataSaida = " + d + " + INTERVAL 1 DAY AND V.Id % 100 < 2;");
    else if (tamanho.bilhetesDia > 0) // another size: the day's trips in schedule order, up to 40 seats each
        ExecRaw("INSERT INTO MyOrb.MSGPA50 (CodLin, Sentido, Saida, HorInic, TipoBilh, Poltrona, SitBilh, Tarifa, TaxaEmb)"
                " SELECT L.Codigo, '1', V.DataSaida, V.HoraSaida, '01', s.seq, 'N', 50.00, 2.50"
                " FROM Viagem V JOIN Horario H ON H.Id = V.Horario_Id JOIN Linha L ON L.Id = H.Linha_Id"
                " JOIN seq_1_to_" + std::to_string(std::min(40, tamanho.poltronas)) + " s WHERE V.DataSaida = " + d +
                " + INTERVAL 1 DAY ORDER BY V.Id % 100, V.Id, s.seq LIMIT " + std::to_string(tamanho.bilhetesDia) + ";");
    // The connections: group g starts at line 1 + 8 * g; leg k on line g0 + k, stops 18 -> 19.
    ExecRaw("INSERT INTO HorarioConexao (Id, Descricao, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem)"
            " SELECT 1 + 3 * g.seq + n.seq, CONCAT('Conexão ', POW(2, n.seq + 1), ' trechos'),"
            "  1000 + 19 * (8 * g.seq) + 18, 1000 + 19 * (8 * g.seq + POW(2, n.seq + 1) - 1) + 19, " + d + " + INTERVAL 1 DAY"
            " FROM seq_0_to_2 g JOIN seq_0_to_2 n;"
            "INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,"
            "  Seccionamento_Id_Final)"
            " SELECT 1 + 3 * g.seq + n.seq, k.seq + 1, 100 * (1 + 8 * g.seq + k.seq), 10000 + 100 * (1 + 8 * g.seq + k.seq),"
            "  1000 + 19 * (8 * g.seq + k.seq) + 18, 1000 + 19 * (8 * g.seq + k.seq) + 19"
            " FROM seq_0_to_2 g JOIN seq_0_to_2 n JOIN seq_0_to_7 k WHERE k.seq < POW(2, n.seq + 1);");
}

// The sized line: line 50 (stops B931..B950, outside every connection) with `viagens` schedules a
// day instead of its 5, schedule j (Horario 500000 + j) leaving at 05:00 + j * 1000 / viagens minutes,
// each with its trip on day 1 (Viagem 600000 + j), so that a search's growth with the day's trips can
// be shown. Some trips carry what each row of a search looks up: five tickets on every third trip,
// special seats on every fifth, a sale restriction on every ninth, a block on every eleventh, two
// vias on every fourth schedule; and the line has a cash-back, a loyalty rule and a fare class.
// Call after GerarRede.
inline constexpr int kLinhaDimensionada = 50;

inline void GerarLinhaDimensionada(const std::string& diaBase, int viagens)
{
    const std::string n = std::to_string(viagens);
    // The line's rules carry an id of their size: 1 for 10 trips, 2 for 100, 3 for 1,000.
    const std::string regra = std::to_string(viagens >= 1000 ? 3 : viagens >= 100 ? 2 : 1);
    const std::string dia = "DATE('" + diaBase + "') + INTERVAL 1 DAY";
    korvane::test::ExecRaw(
        "DELETE FROM HorarioFrequencia WHERE Horario_Id IN (SELECT Id FROM Horario WHERE Linha_Id = 50);"
        "DELETE FROM HorarioItem WHERE Horario_Id IN (SELECT Id FROM Horario WHERE Linha_Id = 50);"
        "DELETE FROM Viagem WHERE Horario_Id IN (SELECT Id FROM Horario WHERE Linha_Id = 50);"
        "DELETE FROM Horario WHERE Linha_Id = 50; DELETE FROM MyOrb.MSGPA50 WHERE CodLin = 'B050';"
        "INSERT INTO Horario (Id, Linha_Id, HoraSaida, Sentido, Tipo, TipoVeiculo_Id, MapaPoltrona_Id)"
        " SELECT 500000 + j.seq, 50, SEC_TO_TIME(18000 + j.seq * 60000 DIV " + n + "), 'Ida', 'Normal',"
        "  1 + j.seq MOD 2, 1 + j.seq MOD 2 FROM seq_0_to_999 j WHERE j.seq < " + n + ";"
        "INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id, TempoTotal)"
        " SELECT 100 * h.Id + k.seq, h.Id, 5000 + k.seq, 30 * k.seq FROM Horario h JOIN seq_0_to_19 k WHERE h.Linha_Id = 50;"
        "INSERT INTO HorarioFrequencia (Horario_Id, Frequencia_Id) SELECT Id, 1 FROM Horario WHERE Linha_Id = 50;"
        "INSERT INTO Viagem (Id, Horario_Id, DataSaida, HoraSaida, Tipo, TipoVeiculo_Id, MapaPoltrona_Id)"
        " SELECT 100000 + h.Id, h.Id, " + dia + ", h.HoraSaida, 'Normal', h.TipoVeiculo_Id, h.MapaPoltrona_Id"
        "  FROM Horario h WHERE h.Linha_Id = 50;"
        "INSERT INTO MyOrb.MSGPA50 (CodLin, Sentido, Saida, HorInic, TipoBilh, Poltrona, SitBilh, Tarifa, TaxaEmb)"
        " SELECT 'B050', '1', V.DataSaida, V.HoraSaida, '01', s.seq, 'N', 40.00, 2.50"
        "  FROM Viagem V JOIN seq_1_to_5 s WHERE V.Id >= 600000 AND V.Id % 3 = 0;"
        "DELETE FROM ViagemPoltronaEspecialNumero WHERE ViagemPoltronaEspecial_Id >= 600000;"
        "DELETE FROM ViagemPoltronaEspecial WHERE Id >= 600000;"
        "INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade)"
        " SELECT 2 * Id + t.seq - 600000, Id, ELT(t.seq + 1, 'Idoso', 'Jovem'), 2 - t.seq"
        "  FROM Viagem JOIN seq_0_to_1 t WHERE Id >= 600000 AND Id % 5 = 0;"
        "INSERT INTO ViagemPoltronaEspecialNumero (ViagemPoltronaEspecial_Id, Poltrona)"
        " SELECT Id, 3 + (Id MOD 2) * 10 FROM ViagemPoltronaEspecial WHERE Id >= 600000;"
        "DELETE FROM ViagemRestricaoVenda WHERE Viagem_Id >= 600000;"
        "INSERT INTO ViagemRestricaoVenda (Viagem_Id, TipoVenda, TipoTrecho, BloquearAproveitamento, Mensagem)"
        " SELECT Id, 'Agência', 'Direto', 0, 'Atenção: venda com restrição.' FROM Viagem WHERE Id >= 600000 AND Id % 9 = 0;"
        "DELETE FROM ViagemSituacao WHERE Viagem_Id >= 600000;"
        "INSERT INTO ViagemSituacao (Viagem_Id, DataSituacao, Situacao, TipoBloqueio)"
        " SELECT Id, '2026-01-01', 'Bloqueada', 'Ambos' FROM Viagem WHERE Id >= 600000 AND Id % 11 = 0;"
        "DELETE FROM HorarioVia WHERE Horario_Id >= 500000;"
        "INSERT INTO HorarioVia (Horario_Id, Seccionamento_Id)"
        " SELECT h.Id, 1935 + 5 * k.seq FROM Horario h JOIN seq_0_to_1 k WHERE h.Linha_Id = 50 AND h.Id % 4 = 0;"
        "DELETE FROM Cashback WHERE Linha_Id = 50 OR Id <= 3;"
        "INSERT INTO Cashback (Id, Descricao, Emissor, Tipo, Valor, Precedencia, VendaEmAberto, Linha_Id)"
        " VALUES (" + regra + ", 'Cashback da linha 50', 'Agência', 'Percentual', 5, 1, 1, 50);"
        "DELETE FROM Fidelidade WHERE Linha_Id = 50 OR Id <= 3;"
        "INSERT INTO Fidelidade (Id, Descricao, Tipo, Valor, VendaEmAberto, VendaAntecipada, Linha_Id)"
        " VALUES (" + regra + ", 'Fidelidade linha 50', 'Percentual', 10, 1, 0, 50);"
        "DELETE FROM ClasseTarifariaLinha WHERE Linha_Id = 50;"
        "DELETE FROM ClasseTarifaria WHERE Descricao = 'Classe da linha 50' OR Id <= 3;"
        "INSERT INTO ClasseTarifaria (Id, Descricao, Confirmado, TipoTrecho, PercentualLight, PercentualStandard,"
        "  PercentualPremium) VALUES (" + regra + ", 'Classe da linha 50', 1, 'Ambos', 80, 100, 120);"
        "INSERT INTO ClasseTarifariaLinha (ClasseTarifaria_Id, Linha_Id) VALUES (" + regra + ", 50);");
}

// Line 1's first schedule on day 1: the 20-stop trip of GerarViagemVinteParadas.
inline constexpr int kViagemVinteParadas = 10100;

// The trip's 20 stop rows, and 276 tickets of company 00001 (ids 100001..100276, after the network's
// own): seat s holds six two-stop stretches from stop s mod 3 on, three stops apart, so that every seat
// changes hands along the way; and 5 % off every seat for the third-generation search's per-seat step.
// `poltronas` is the network's seats a bus (6 tickets a seat; the size asked for unless given). Call
// after GerarRede; answers the number of tickets.
inline int GerarViagemVinteParadas(int poltronas = TamanhoDoAmbiente().poltronas)
{
    const std::string v = std::to_string(kViagemVinteParadas);
    const std::string n = std::to_string(poltronas), ultimo = std::to_string(100000 + 6 * poltronas);
    korvane::test::ExecRaw(
        "DELETE FROM ViagemItem WHERE Viagem_Id = " + v + ";"
        "INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal, Ativa)"
        " SELECT 1000 + k.seq, " + v + ", 100 + k.seq, 30 * k.seq, 1 FROM seq_0_to_19 k;"
        "DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 100001 AND " + ultimo + ";"
        "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic,"
        "  HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, TipoBilh, Tipo, Tarifa, SitBilh)"
        " SELECT 100001 + 6 * (s.seq - 1) + k.seq, '00001', '00001', 'BPE', '    1', LPAD(100001 + 6 * (s.seq - 1) + k.seq, 10, '0'),"
        "  V.DataSaida, V.DataSaida, 'B001', '1', V.HoraSaida, V.HoraSaida, " + TextoDaPoltrona(poltronas) + ","
        "  CONCAT('B', LPAD(3 * k.seq + s.seq MOD 3, 3, '0')), CONCAT('B', LPAD(3 * k.seq + s.seq MOD 3 + 2, 3, '0')),"
        "  CONCAT('B', LPAD(3 * k.seq + s.seq MOD 3, 3, '0')), CONCAT('B', LPAD(3 * k.seq + s.seq MOD 3 + 2, 3, '0')),"
        "  '01', '1', 50, 'N'"
        " FROM Viagem V JOIN seq_1_to_" + n + " s JOIN seq_0_to_5 k WHERE V.Id = " + v + ";"
        "INSERT INTO ViagemDescontoPoltrona (Viagem_Id, Poltrona, Percentagem) SELECT " + v + ", seq, 5 FROM seq_1_to_" + n + ";");
    return 6 * poltronas;
}

// The schedule and connection searches' settings on the network (fares, cash-back, loyalty and
// connection pricing on) and the searching user 7 of profile 70.
inline void ConfigurarBusca()
{
    korvane::test::ExecRaw(
        "DELETE FROM Parametro WHERE Nome IN ('HabilitaCashback', 'HabilitarProgramaFidelidade',"
        " 'HabilitaPrecificacaoConexao', 'HabilitarBuscaTarifaConsultaDeHorario',"
        " 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO',"
        " 'PedagioAdicionalIntegrado');"
        "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaCashback', 'S'), ('HabilitarProgramaFidelidade', 'S'),"
        " ('HabilitaPrecificacaoConexao', 'S'), ('HabilitarBuscaTarifaConsultaDeHorario', 'S'),"
        " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N'),"
        " ('PedagioAdicionalIntegrado', 'N');"
        "DELETE FROM Usuarios WHERE IdUser IN (7, 70); DELETE FROM Permissoes WHERE IdUser IN (7, 70);"
        "INSERT INTO Usuarios (IdUser, Login, Perfil) VALUES (70, 'perfil', 0), (7, 'ana', 70);");
}

// The searching session: user 7 selling at agency B000 (Seccionamento 1000).
inline std::shared_ptr<TSessao> SessaoDaBusca()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    s->Seccionamento_Id = 1000;
    s->Seccionamento_Codigo = "B000";
    return s;
}

// What the search benchmarks set up before their run: the service, the REST user, the network from
// today (of the sizes asked for, TamanhoDoAmbiente) and the searches' settings. Answers today.
inline rtl::TDateTime PrepararBusca()
{
    korvane::test::ServicoDeTeste();
    e2e::ResetTables();
    const rtl::TDateTime hoje = rtl::Date();
    const Tamanho tamanho = TamanhoDoAmbiente();
    GerarRede(rtl::FormatDateTime("yyyy-mm-dd", hoje), tamanho);
    if (tamanho.poltronas != 46 || tamanho.bilhetesDia != 4000)
        std::printf("network of %d seats a bus, %d tickets on day 1\n", tamanho.poltronas, tamanho.bilhetesDia);
    ConfigurarBusca();
    return hoje;
}

} // namespace bench
