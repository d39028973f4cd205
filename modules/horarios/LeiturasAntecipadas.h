#pragma once
// The per-trip reads of a search's rows (the trip's revenue, whether its schedule sells several
// fares, and the fare engine's rule checks, discount rules, per-seat discounts and loyalty rule)
// read ahead for all the rows of the call: the first time a row makes one of them, the same read for
// every other row is made in the same statement, and each row's own read is then answered from it
// (platform/db/LeiturasDeReferencia.h). A row whose values were not guessed is read on its own.
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TZuHorario;
namespace db {
class Query;
}

namespace horarios {

// The trip's revenue: its sold tickets with their charges, less their discounts.
#define KORVANE_RECEITA_SOMA                                                                                        \
    "SUM(IFNULL(Passagem.Tarifa, 0) + IFNULL(MSGPA50Complemento.IntermediacaoValor, 0)"                            \
    " + IFNULL(MSGPA50Complemento.TaxaServicoValor, 0) + IFNULL(Passagem.Seguro, 0)"                              \
    " + IFNULL(Passagem.Pedagio, 0) + IFNULL(Passagem.Balsa, 0) + IFNULL(Passagem.TaxaEmb, 0)"                     \
    " - IFNULL((SELECT SUM(IFNULL(DescontoItem.ValorDesconto, 0)) FROM MyOrb.DescontoItem"                         \
    "   WHERE DescontoItem.Empresa = Passagem.Codigo AND DescontoItem.Modelo = TRIM(Passagem.Modelo)"              \
    "     AND DescontoItem.Serie = TRIM(Passagem.Serie) AND DescontoItem.Bilhete = Passagem.Bilhete), 0))"         \
    " AS Receita"                                                                                                   \
    " FROM MyOrb.MSGPA50 AS Passagem"                                                                               \
    " LEFT JOIN MyOrb.MSGPA50Complemento ON MSGPA50Complemento.MSGPA50_Id = Passagem.Id"
#define KORVANE_RECEITA_BILHETES                                                                                    \
    " AND NOT Passagem.TipoBilh IN ('13', '24', '25') AND NOT Passagem.Poltrona IS NULL AND Passagem.SitBilh = 'N'"

inline constexpr const char* kReceitaViagem =
    "SELECT " KORVANE_RECEITA_SOMA
    " WHERE Passagem.CodLin = :Linha AND Passagem.Sentido = :Sentido AND Passagem.Saida = :DataSaida"
    "   AND Passagem.HorInic = :HoraSaida" KORVANE_RECEITA_BILHETES;

// [position, line, direction, date, time]: the same for each trip.
inline constexpr const char* kReceitaViagemLote =
    "SELECT L.Ordem, (SELECT " KORVANE_RECEITA_SOMA
    " WHERE Passagem.CodLin = L.Linha AND Passagem.Sentido = L.Sentido AND Passagem.Saida = L.DataSaida"
    "   AND Passagem.HorInic = L.HoraSaida" KORVANE_RECEITA_BILHETES ") AS Receita"
    " FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Linha VARCHAR(10) PATH '$[1]',"
    "   Sentido VARCHAR(1) PATH '$[2]', DataSaida DATE PATH '$[3]', HoraSaida TIME PATH '$[4]')) AS L";

#undef KORVANE_RECEITA_SOMA
#undef KORVANE_RECEITA_BILHETES

inline constexpr const char* kVendaMultiplasTarifas =
    "SELECT IF(VendaMultiplasTarifas = 0, 0, 1) AS VendaMultiplasTarifas FROM Horario WHERE Id = :Horario_Id";

// Registers the reads ahead of the rows' steps in the call's reference-read scope. The rows must
// outlive the scope.
void AnteciparLeiturasDasLinhas(const std::vector<std::unique_ptr<TZuHorario>>& linhas);
void AnteciparLeiturasDasLinhas(const std::vector<const TZuHorario*>& linhas);
// When the first reference read of `sql` is opened in the scope: it and the same read with each of
// `valores` as its text parameter `nome` (the other values the first read's), in one statement, each as
// a branch of a UNION ALL that is the read itself; the ones the scope keeps already are left out, and a
// lone read goes to the database by itself.
void AnteciparComValores(const std::string& sql, const std::string& nome, std::vector<std::string> valores);
// The same with each sibling's values set by one of `ligacoes` on a copy of the first read.
void AnteciparComLigacoes(const std::string& sql, std::vector<std::function<void(db::Query&)>> ligacoes);

// The fare engine's stop-id read (TSMPrecificacao::SeccionamentoId).
inline constexpr const char* kSeccionamentoIdPrecificacao = "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo LIMIT 1";

// Only the reads whose values are the trip's alone (its revenue, whether its schedule sells several
// fares), for rows that are not of one search: the connection's legs, each found by a search of its own.
void AnteciparLeiturasDasViagens(const std::vector<const TZuHorario*>& linhas);

// A row of a connection's leg: the leg's own stops (and their ids) and day, which the fare steps of
// the row bind beside the trip's values.
struct TLinhaDoTrecho {
    const TZuHorario* linha = nullptr;
    std::string origem, destino;
    std::int32_t origemId = 0, destinoId = 0;
    rtl::TDateTime dia;
};

// The reads of the trip alone, and the fare engine's rule checks, per-seat discounts and loyalty
// rule, of rows each on a leg of its own: each sibling bound with its row's leg as well.
void AnteciparLeiturasDosTrechos(const std::vector<TLinhaDoTrecho>& trechos);

// Answers `leituras`, reads of one of the texts above (or of the fare engine's rule, per-seat discount,
// pricing rule or loyalty calls), each bound with its own values, in one statement over the set of
// them, and keeps each one's answer in the call's reference-read scope, as the read on its own would
// answer it. Outside a scope nothing is kept.
void LerEmLote(const std::vector<const db::Query*>& leituras);

} // namespace horarios
