/*
 * Turns the many single reads that a schedule search makes per trip into a few statements. Before
 * the rows are worked on, the entry points register, per statement text, a function that db calls
 * with a read of that text; it copies the read once per trip, puts in the trip's own values and
 * answers the copies together. Texts with a hand-written batch go through LerEmLote, which sends
 * the values as one JSON parameter; other texts go through a UNION ALL of the read itself. Both
 * ways number the reads and leave it to db::GuardarPorPosicao to match rows to reads by that
 * number. The registrations hold copies of the rows' values, so the rows may go away first.
 */
#include "modules/horarios/LeiturasAntecipadas.h"

#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/horarios/BuscaHorariosV3.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/precificacao/MotorTarifa.h"
#include "modules/precificacao/PrecificacaoSql.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace horarios {

namespace {

// Func_PrecificacaoRegra_Id's rule as a subquery over a row R of the reads (columns Tipo, ViagemData,
// Origem_Id, Destino_Id, Embarque_Id, Desembarque_Id, Agencia_Id, Viagem, Horario, Linha, Categoria_Id,
// Canal: the trip, schedule and line completed and the channel folded as the function does), for no
// fare kind: the id of the most specific applying rule, the newest first; NULL when none applies.
#define KORVANE_REGRA_PRECIFICACAO                                                                                  \
    "(SELECT P.Id FROM Precificacao.Precificacao P"                                                                 \
    "   WHERE P.Tipo = R.Tipo AND P.Ativo = 1"                                                                      \
    "     AND (P.DataInicial IS NULL OR P.DataInicial <= R.ViagemData)"                                             \
    "     AND (P.DataFinal IS NULL OR P.DataFinal >= R.ViagemData)"                                                 \
    "     AND (P.CanalVenda IS NULL OR P.CanalVenda = R.Canal)"                                                     \
    "     AND (P.Viagem_Id IS NULL OR P.Viagem_Id = R.Viagem)"                                                      \
    "     AND (P.Horario_Id IS NULL OR P.Horario_Id = R.Horario)"                                                   \
    "     AND (P.Linha_Id IS NULL OR P.Linha_Id = R.Linha)"                                                         \
    "     AND (P.Categoria_Id IS NULL OR P.Categoria_Id = NULLIF(R.Categoria_Id, 0))"                               \
    "     AND (P.Origem_Id IS NULL OR P.Origem_Id = NULLIF(R.Origem_Id, 0))"                                        \
    "     AND (P.Destino_Id IS NULL OR P.Destino_Id = NULLIF(R.Destino_Id, 0))"                                     \
    "     AND (P.Embarque_Id IS NULL OR P.Embarque_Id = NULLIF(R.Embarque_Id, 0))"                                  \
    "     AND (P.Desembarque_Id IS NULL OR P.Desembarque_Id = NULLIF(R.Desembarque_Id, 0))"                         \
    "     AND (P.Agencia_Id IS NULL OR P.Agencia_Id = NULLIF(R.Agencia_Id, 0))"                                     \
    "   ORDER BY (P.Viagem_Id IS NOT NULL) DESC, (P.Horario_Id IS NOT NULL) DESC, (P.Linha_Id IS NOT NULL) DESC,"   \
    "            (P.Embarque_Id IS NOT NULL) + (P.Desembarque_Id IS NOT NULL) + (P.Origem_Id IS NOT NULL)"          \
    "              + (P.Destino_Id IS NOT NULL) DESC,"                                                              \
    "            (P.Agencia_Id IS NOT NULL) DESC, (P.Categoria_Id IS NOT NULL) DESC, (P.CanalVenda IS NOT NULL) DESC," \
    "            (P.TarifaTipo IS NOT NULL) DESC, P.Id DESC"                                                        \
    "   LIMIT 1)"
// The rows of the reads completed as the function does: a schedule not given is the trip's, a line
// not given the schedule's (`tipo` the kind of rule, `canal` the channel column or text).
#define KORVANE_REGRA_LEITURAS(tipo, canal, colunas)                                                               \
    "(SELECT Y.*, COALESCE(NULLIF(Y.Linha_Id, 0), (SELECT Linha_Id FROM Horario WHERE Id = Y.Horario)) AS Linha"  \
    "   FROM (SELECT X.*, " tipo " AS Tipo, NULLIF(X.Viagem_Id, 0) AS Viagem,"                                     \
    "           COALESCE(NULLIF(X.Horario_Id, 0), (SELECT Horario_Id FROM Viagem WHERE Id = NULLIF(X.Viagem_Id, 0)))" \
    "             AS Horario,"                                                                                      \
    "           IF(" canal " IN ('Agências próprias', 'Agência'), 'Agência', " canal ") AS Canal"                  \
    "           FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (" colunas ")) AS X) AS Y) AS R"

// [position, the read's values in the order of its parameters]: the rule check of each trip
// (Func_ConsPrecificacaoAtiva: an own rule applies), a TINYINT(1) as the function answers it: the
// flag is picked from a two-row table of that type.
const char* const kPrecificacaoAtivaLote =
    "SELECT R.Ordem, B.ExistePrecificacao"
    " FROM " KORVANE_REGRA_LEITURAS("'Própria'", "X.CanalVenda",
        "Ordem INT PATH '$[0]', VendaData DATE PATH '$[1]',"
        " ViagemData DATE PATH '$[2]', Origem_Id INT PATH '$[3]', Destino_Id INT PATH '$[4]',"
        " Embarque_Id INT PATH '$[5]', Desembarque_Id INT PATH '$[6]', Agencia_Id INT PATH '$[7]',"
        " Linha_Id INT PATH '$[8]', Horario_Id INT PATH '$[9]', Viagem_Id INT PATH '$[10]',"
        " Categoria_Id INT PATH '$[11]', CanalVenda VARCHAR(30) PATH '$[12]'")
    " JOIN JSON_TABLE('[0, 1]', '$[*]' COLUMNS (ExistePrecificacao TINYINT(1) PATH '$')) AS B"
    "   ON B.ExistePrecificacao = (" KORVANE_REGRA_PRECIFICACAO " IS NOT NULL)";
// A null VendaMultiplasTarifas answers 1, because the comparison with 0 is then null and IF takes
// its last argument; a stored 0 is what gives 0. A schedule id without a Horario row yields no row
// for its position.
const char* const kVendaMultiplasTarifasLote =
    "SELECT L.Ordem, IF(H.VendaMultiplasTarifas = 0, 0, 1) AS VendaMultiplasTarifas"
    " FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Horario_Id INT PATH '$[1]')) AS L"
    " JOIN Horario H ON H.Id = L.Horario_Id";
// The rule routines' own selects over the set of reads (JSON_TABLE columns of the routines' argument
// types, in argument order after the position), each read's answer its rows of the position: the
// winning rule (the routine's ORDER BY ... LIMIT 1 as the first of its position), the trip's per-seat
// list (the rows the routine leaves in its table), the outside pricing rule's flags.
const char* const kDesconto1Lote = R"SQL(SELECT Y.Ordem, Y.Desconto_Id, Y.Desconto_Descricao, Y.Desconto_Percentagem,
       Y.Desconto_TipoTarifa, Y.Desconto_MsgPassagem, Y.Desconto_MsgVigencia, Y.Desconto_ValorLiquido,
       Y.Desconto_ValorCheio, Y.Desconto_ValorTarifa, Y.Desconto_Progressivo
  FROM (SELECT X.Ordem, R.Id AS Desconto_Id, R.Descricao AS Desconto_Descricao,
               IFNULL((SELECT P.Percentagem FROM DescontoRegraProgressivo P
                        WHERE P.DescontoRegra_Id = R.Id AND P.DiasAntecedencia <= X.Dias
                        ORDER BY P.DiasAntecedencia DESC LIMIT 1), R.Percentagem) AS Desconto_Percentagem,
               R.TipoTarifa AS Desconto_TipoTarifa, IFNULL(R.MsgPassagem, '') AS Desconto_MsgPassagem,
               IFNULL(R.MsgVigencia, '') AS Desconto_MsgVigencia, R.ValorLiquido AS Desconto_ValorLiquido,
               R.ValorCheio AS Desconto_ValorCheio, R.ValorTarifa AS Desconto_ValorTarifa,
               EXISTS (SELECT 1 FROM DescontoRegraProgressivo P WHERE P.DescontoRegra_Id = R.Id) AS Desconto_Progressivo,
               ROW_NUMBER() OVER (PARTITION BY X.Ordem ORDER BY R.Prioridade DESC, R.Percentagem DESC, R.Id DESC) AS Posto
          FROM (SELECT DISTINCT L.*, IFNULL(L.DataVenda, CURRENT_DATE) AS Venda,
                       IFNULL(L.DataViagem, IFNULL(L.DataSaida, CURRENT_DATE)) AS Viagem,
                       DATEDIFF(IFNULL(L.DataViagem, IFNULL(L.DataSaida, CURRENT_DATE)),
                                IFNULL(L.DataVenda, CURRENT_DATE)) AS Dias,
                       (SELECT Id FROM Linha WHERE Codigo = L.Linha_Codigo LIMIT 1) AS Linha_Id,
                       (SELECT Id FROM Seccionamento WHERE Codigo = L.Embarque_Codigo LIMIT 1) AS Embarque_Id,
                       (SELECT Id FROM Seccionamento WHERE Codigo = L.Desembarque_Codigo LIMIT 1) AS Desembarque_Id,
                       (SELECT Id FROM Seccionamento WHERE Codigo = L.Agencia_Codigo LIMIT 1) AS Agencia_Id
                  FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (
                         Ordem INT PATH '$[0]', Desconto_Tipo VARCHAR(20) PATH '$[1]', DataVenda DATE PATH '$[2]',
                         DataViagem DATE PATH '$[3]', Linha_Codigo VARCHAR(10) PATH '$[4]',
                         DataSaida DATE PATH '$[5]', HoraSaida TIME PATH '$[6]',
                         Horario_Sentido VARCHAR(5) PATH '$[7]', Origem_Codigo VARCHAR(10) PATH '$[8]',
                         Destino_Codigo VARCHAR(10) PATH '$[9]', Embarque_Codigo VARCHAR(10) PATH '$[10]',
                         Desembarque_Codigo VARCHAR(10) PATH '$[11]', Agencia_Codigo VARCHAR(10) PATH '$[12]',
                         TipoVeiculo_Id INT PATH '$[13]', Funcionario_Id INT PATH '$[14]', Poltrona INT PATH '$[15]',
                         Tarifa DECIMAL(18,4) PATH '$[16]', ExclusivoWEB INT PATH '$[17]',
                         ExclusivoConexao TINYINT PATH '$[18]', VendaCasada TINYINT PATH '$[19]',
                         TipoAproveitamento VARCHAR(10) PATH '$[20]')) AS L) AS X
          JOIN DescontoRegra R
            ON R.Tipo = X.Desconto_Tipo AND R.Ativo = 1
           AND (R.VendaInicial IS NULL OR R.VendaInicial <= X.Venda) AND (R.VendaFinal IS NULL OR R.VendaFinal >= X.Venda)
           AND (R.ViagemInicial IS NULL OR R.ViagemInicial <= X.Viagem)
           AND (R.ViagemFinal IS NULL OR R.ViagemFinal >= X.Viagem)
           AND (R.Canal = 'Todos' OR (R.Canal = 'WEB' AND IFNULL(X.ExclusivoWEB, 0) = 1)
                OR (R.Canal = 'Agência' AND IFNULL(X.ExclusivoWEB, 0) = 0))
           AND (R.ExclusivoConexao IS NULL OR R.ExclusivoConexao = IFNULL(X.ExclusivoConexao, 0))
           AND (R.VendaCasada IS NULL OR R.VendaCasada = IFNULL(X.VendaCasada, 0))
           AND (R.TipoAproveitamento IS NULL OR R.TipoAproveitamento = IFNULL(X.TipoAproveitamento, ''))
           AND (X.Tarifa IS NULL OR ((R.TarifaMinima IS NULL OR X.Tarifa >= R.TarifaMinima)
                                     AND (R.TarifaMaxima IS NULL OR X.Tarifa <= R.TarifaMaxima)))
           AND (NOT EXISTS (SELECT 1 FROM DescontoRegraLinha L WHERE L.DescontoRegra_Id = R.Id)
                OR EXISTS (SELECT 1 FROM DescontoRegraLinha L
                            WHERE L.DescontoRegra_Id = R.Id AND L.Linha_Id = X.Linha_Id
                              AND (L.Sentido IS NULL OR L.Sentido = X.Horario_Sentido)
                              AND (L.HoraSaida IS NULL OR L.HoraSaida = X.HoraSaida)))
           AND (NOT EXISTS (SELECT 1 FROM DescontoRegraTrecho T WHERE T.DescontoRegra_Id = R.Id)
                OR EXISTS (SELECT 1 FROM DescontoRegraTrecho T
                            WHERE T.DescontoRegra_Id = R.Id
                              AND (T.Seccionamento_Id_Embarque IS NULL OR T.Seccionamento_Id_Embarque = X.Embarque_Id)
                              AND (T.Seccionamento_Id_Desembarque IS NULL
                                   OR T.Seccionamento_Id_Desembarque = X.Desembarque_Id)))
           AND (NOT EXISTS (SELECT 1 FROM DescontoRegraAgencia A WHERE A.DescontoRegra_Id = R.Id)
                OR EXISTS (SELECT 1 FROM DescontoRegraAgencia A
                            WHERE A.DescontoRegra_Id = R.Id AND A.Seccionamento_Id = X.Agencia_Id))
           AND (NOT EXISTS (SELECT 1 FROM DescontoRegraCategoria C WHERE C.DescontoRegra_Id = R.Id)
                OR EXISTS (SELECT 1 FROM DescontoRegraCategoria C
                            WHERE C.DescontoRegra_Id = R.Id AND C.TipoVeiculo_Id = X.TipoVeiculo_Id))
           AND (NOT EXISTS (SELECT 1 FROM DescontoRegraPoltrona S WHERE S.DescontoRegra_Id = R.Id)
                OR EXISTS (SELECT 1 FROM DescontoRegraPoltrona S
                            WHERE S.DescontoRegra_Id = R.Id AND S.Poltrona = X.Poltrona))) AS Y
 WHERE Y.Posto = 1)SQL";

// Positions as kDesconto1Lote's first 15 (the routine's argument order); the exclusive-web flag is 0.
const char* const kDescontoPoltronaLote = R"SQL(SELECT L.Ordem, V.Id AS Viagem_Id,
       CAST(IFNULL(L.Desconto_Tipo, '') AS CHAR(20)) AS Desconto_Tipo, CAST(COUNT(*) AS INT) AS Quantidade,
       CAST(GROUP_CONCAT(CONCAT(LPAD(D.Poltrona, 2, '0'), '=', FORMAT(D.Percentagem, 2, 'pt_BR'))
                         ORDER BY D.Poltrona SEPARATOR ';') AS CHAR(2000)) AS Desconto_Poltrona
  FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (
         Ordem INT PATH '$[0]', Desconto_Tipo VARCHAR(20) PATH '$[1]', Linha_Codigo VARCHAR(10) PATH '$[4]',
         DataSaida DATE PATH '$[5]', HoraSaida TIME PATH '$[6]', Horario_Sentido VARCHAR(5) PATH '$[7]')) AS L
  JOIN Linha Li ON Li.Codigo = L.Linha_Codigo
  JOIN Horario H ON H.Linha_Id = Li.Id AND H.Sentido = L.Horario_Sentido
  JOIN Viagem V ON V.Horario_Id = H.Id AND V.DataSaida = L.DataSaida AND V.HoraSaida = L.HoraSaida
  JOIN ViagemDescontoPoltrona D ON D.Viagem_Id = V.Id
 GROUP BY L.Ordem, V.Id
 ORDER BY L.Ordem, V.Id)SQL";

// The rule is chosen first, in X, and the outer join then drops the positions where none applied
// (Regra_Id null), so such a read gets no rows, unlike kPrecificacaoAtivaLote, which answers 0.
// The paths follow this routine's own argument order: $[3] is the line here, but the origin in
// kPrecificacaoAtivaLote. The channel is fixed to 'Agência', so a rule restricted to another
// channel does not apply.
const char* const kPrecificacaoVedidIrirLote =
    "SELECT X.Ordem,"
    " EXISTS(SELECT 1 FROM Precificacao.PrecificacaoPoltrona PP"
    "   WHERE PP.Precificacao_Id = P.Id AND PP.Ativo = 1) AS ExisteRegraDePoltrona,"
    " EXISTS(SELECT 1 FROM Precificacao.PrecificacaoAproveitamento PA"
    "   WHERE PA.Precificacao_Id = P.Id) AS ExisteRegraDeAproveitamento,"
    " P.Id"
    " FROM (SELECT DISTINCT R.Ordem, " KORVANE_REGRA_PRECIFICACAO " AS Regra_Id"
    "   FROM " KORVANE_REGRA_LEITURAS("'VedidIrir'", "'Agência'",
        "Ordem INT PATH '$[0]', VendaData DATE PATH '$[1]', ViagemData DATE PATH '$[2]', Linha_Id INT PATH '$[3]',"
        " Horario_Id INT PATH '$[4]', Viagem_Id INT PATH '$[5]', Origem_Id INT PATH '$[6]',"
        " Destino_Id INT PATH '$[7]', Embarque_Id INT PATH '$[8]', Desembarque_Id INT PATH '$[9]',"
        " Categoria_Id INT PATH '$[10]', Agencia_Id INT PATH '$[11]', Funcionario_Id INT PATH '$[12]'") ") AS X"
    " JOIN Precificacao.Precificacao P ON P.Id = X.Regra_Id";

#undef KORVANE_REGRA_PRECIFICACAO
#undef KORVANE_REGRA_LEITURAS

// The loyalty rule as the sale asks it (client 'Korvane PDV', which no rule reads).
const char* const kFidelidadeLote = R"SQL(SELECT Y.Ordem, Y.Id, Y.Descricao, Y.Tipo, Y.Valor, Y.VendaEmAberto, Y.VendaAntecipada
  FROM (SELECT L.Ordem, F.Id, F.Descricao, F.Tipo, F.Valor, F.VendaEmAberto, F.VendaAntecipada,
               ROW_NUMBER() OVER (PARTITION BY L.Ordem
                                  ORDER BY (F.Linha_Id IS NOT NULL) + (F.Seccionamento_Id IS NOT NULL) DESC, F.Id DESC) AS Posto
          FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (
                 Ordem INT PATH '$[0]', VendaData DATETIME PATH '$[1]', ViagemData DATETIME PATH '$[2]',
                 Linha_Id INT PATH '$[3]', Horario_Id INT PATH '$[4]', Viagem_Id INT PATH '$[5]',
                 Agencia_Id INT PATH '$[10]')) AS L
          JOIN Fidelidade F
            ON F.Ativo = 1
           AND (F.DataInicial IS NULL OR F.DataInicial <= DATE(L.VendaData))
           AND (F.DataFinal IS NULL OR F.DataFinal >= DATE(L.VendaData))
           AND (F.Linha_Id IS NULL OR F.Linha_Id = L.Linha_Id)
           AND (F.Seccionamento_Id IS NULL OR F.Seccionamento_Id = L.Agencia_Id)
           AND (F.VendaAntecipada = 0 OR DATE(L.ViagemData) > DATE(L.VendaData))) AS Y
 WHERE Y.Posto = 1)SQL";

// What the reads take of a row, copied so that the registrations do not depend on the rows' life.
struct Viagem {
    // Zero means not known or not made yet. Antecipar relies on it for tipoVeiculo: a trip with
    // type 0 is not filtered out of a batch by type.
    std::int32_t horario = 0, viagem = 0, linha = 0, tipoVeiculo = 0;
    std::string linhaCodigo, sentido;
    // Both are kept as the row holds them, since the revenue read binds them separately;
    // DataSaida() and HoraSaida() derive the forms that the discount reads take.
    rtl::TDateTime dataSaidaRef, horaSaidaRef;
    // A connection's leg: its own stops and day.
    std::string origem, destino;
    // These, like the two codes above and the day below, keep their defaults for plain search
    // rows. AnteciparLeiturasDosTrechos fills them, and the functions it registers are the ones
    // that read them.
    std::int32_t origemId = 0, destinoId = 0;
    rtl::TDateTime dia;

    // The departure as the fare steps of a row take it.
    rtl::TDateTime DataSaida() const
    {
        // A TDateTime counts days, with the time of day as the fraction. Taking the day of one
        // value and the fraction of the other drops whatever else they carry: day 45000 and a time
        // of 0.75 (18:00) give 45000.75, even if the time came with a date of its own.
        return rtl::TDateTime(rtl::DateOf(dataSaidaRef).Value + rtl::TimeOf(horaSaidaRef).Value);
    }
    // Taken straight from the row's time, not from the sum in DataSaida(), where adding a large
    // day number can round the last bits of the fraction. The two registrations for the
    // plain-argument search use the time out of the sum instead.
    rtl::TDateTime HoraSaida() const { return rtl::TimeOf(horaSaidaRef); }
};
using Viagens = std::shared_ptr<const std::vector<Viagem>>;

// Copies what the registered functions need out of a row. They run later, when a read is made, and
// by then the row may have changed or been freed. The leg fields are left at their defaults for
// the caller to fill.
Viagem ViagemDaLinha(const TZuHorario& h)
{
    Viagem v;
    v.horario = h.Id;
    v.viagem = h.Viagem_Id;
    v.linha = h.Linha().Id;
    v.tipoVeiculo = h.TipoVeiculo().Id;
    v.linhaCodigo = h.Linha().Codigo;
    v.sentido = h.Sentido();
    v.dataSaidaRef = h.DataSaidaRef;
    v.horaSaidaRef = h.HoraSaidaRef;
    return v;
}
using Ligar = std::function<void(db::Query& irma, const Viagem& v)>;

// The batch statement of each text read ahead.
const char* LoteDoTexto(const std::string& sql)
{
    // Built on the first call and looked up by the full text, not by pointer. Every text passed to
    // Registrar needs an entry here, or the first batch of it throws in LerEmLote. Two texts may
    // share a batch only while their parameters stand in the same order, because the batch reads
    // them by position: kDescontoV3 has twenty, which fill $[1] to $[20] of kDesconto1Lote.
    // Changing the order of arguments in one of these texts means changing the batch's paths with
    // it.
    static const std::map<std::string, const char*> lotes = {
        {kReceitaViagem, kReceitaViagemLote},
        {kVendaMultiplasTarifas, kVendaMultiplasTarifasLote},
        {precificacao_sql::kFuncAtiva, kPrecificacaoAtivaLote},
        {precificacao_sql::kProcVedidIrir, kPrecificacaoVedidIrirLote},
        {desconto_sql::kConsDesconto1, kDesconto1Lote},
        {kDescontoV3, kDesconto1Lote},
        {desconto_sql::kConsDescontoPoltrona, kDescontoPoltronaLote},
        {kDescontoPoltronaV3, kDescontoPoltronaLote},
        {host::kConsFidelidade, kFidelidadeLote},
    };
    // A null result means that no batch was written for the text; LerEmLote turns it into an
    // exception.
    const auto it = lotes.find(sql);
    return it == lotes.end() ? nullptr : it->second;
}

// The read `lida` and its siblings, one per trip with the trip's values set by `ligar`, that the
// scope does not keep yet, each once, answered in one statement. A read of a vehicle type (the
// parameter `categoria`) has siblings only on the trips of that type: the fare and the type it binds
// are the category's, so that a trip of another type asks with other values, and is read with them
// in a batch of its own type the first time one of them asks.
void Antecipar(const db::Query& lida, const Viagens& viagens, const Ligar& ligar, const char* categoria)
{
    // Zero switches the filter by type off. That is the case when the registration names no
    // category parameter, when the read lacks it, and when its value is null, empty or 0; the
    // copies then cover all trips.
    std::int32_t tipo = 0;
    if (categoria) {
        const db::TParam* p = lida.Params().FindParam(categoria);
        if (p && !p->Value().IsEmptyOrNull())
            tipo = p->Value().AsInteger();
    }
    // Owns the copies until the batch has been read; the pointers passed on below point into it.
    std::vector<std::unique_ptr<db::Query>> irmas;
    std::set<std::string> chaves;
    // Takes a read only if its answer is not kept yet and no equal read is already in the batch.
    // Trips of schedules 7, 7 and 9 thus ask for the several-fares flag twice, not three times.
    auto juntar = [&](std::unique_ptr<db::Query> q) {
        if (!db::LeituraGuardada(*q) && chaves.insert(q->ChaveDeLeitura()).second)
            irmas.push_back(std::move(q));
    };
    // The asked read goes in first, so that it is answered by the same statement as its siblings.
    // The copy made for its own trip then has the same key and is dropped.
    juntar(db::CopiaDaLeitura(lida));
    for (const Viagem& v : *viagens) {
        // For an asked type of 3, trips of type 3 and of type 0 get a copy and a trip of type 5
        // does not. Without this the batch would pair the type 5 trip with the fare and category
        // of type 3, values that nobody asks for.
        if (tipo != 0 && v.tipoVeiculo != 0 && v.tipoVeiculo != tipo)
            continue;
        // The copy starts with all values of the asked read, and `ligar` overwrites only those
        // that differ by trip. What it leaves alone, such as the sale date or the agency, is
        // therefore shared by the whole batch.
        auto q = db::CopiaDaLeitura(lida);
        ligar(*q, v);
        juntar(std::move(q));
    }
    // No sibling to read with it: the read goes to the database on its own, as outside a search.
    if (irmas.size() < 2)
        return;
    // Plain pointers in the order of irmas: the index in this list becomes the position by which
    // the answers are handed out.
    std::vector<const db::Query*> leituras;
    for (const auto& q : irmas)
        leituras.push_back(q.get());
    // The siblings are copies of one read, which meets LerEmLote's demand for a single statement
    // text.
    LerEmLote(leituras);
}

// Ties a text to the trips and to the function that binds one trip's values. `categoria` names the
// vehicle-type parameter for reads that depend on it; it is kept as a bare pointer, so pass a
// string literal.
void Registrar(const char* sql, const Viagens& viagens, Ligar ligar, const char* categoria = nullptr)
{
    // The list of trips is captured as a shared pointer, so the registrations of one search share
    // it and it lives as long as the last of them.
    db::DefinirAntecipador(sql, [viagens, ligar = std::move(ligar), categoria](const db::Query& lida) {
        Antecipar(lida, viagens, ligar, categoria);
    });
}

void Valor(db::Query& q, const char* nome, const rtl::Variant& v) { q.ParamByName(nome).SetValue(v); }

} // namespace

// Answers several reads of one statement text with that text's batch. The parameter Lote is an
// array with one inner array per read: its position, then its parameters in order. Two reads of
// the several-fares flag for schedules 7 and 9 give the rows (0, 7) and (1, 9), which the batch's
// JSON_TABLE takes apart as Ordem and Horario_Id.
void LerEmLote(const std::vector<const db::Query*>& leituras)
{
    // Nothing to read is not an error, and the code below takes the first element without asking.
    if (leituras.empty())
        return;
    // The first read decides the batch; the loop below holds the others to the same text.
    const char* lote = LoteDoTexto(leituras.front()->SQL());
    if (!lote)
        throw rtl::EDatabaseError("No batch reads the statement " + leituras.front()->SQL());
    std::string json = "[";
    for (std::size_t i = 0; i < leituras.size(); ++i) {
        // The batch finds values by position alone, so a read with another text would have its
        // values land in the wrong columns without any error from the database. The check comes
        // before anything is sent.
        if (leituras[i]->SQL() != leituras.front()->SQL())
            throw rtl::EDatabaseError("A batch reads one statement text");
        json += (i == 0 ? "[" : ",[") + std::to_string(i);
        // Parameter k ends up at path $[k + 1], since the position occupies $[0]: in kDescontoV3
        // Desconto_Tipo is parameter 0 and is read at $[1], TipoAproveitamento is parameter 19 and
        // is read at $[20].
        for (int k = 0; k < leituras[i]->Params().Count(); ++k)
            json += "," + db::ValorJson(leituras[i]->Params()[k]);
        json += "]";
    }
    json += "]";
    db::Query q;
    // The whole batch runs on the first read's connection, so the reads passed in should share
    // one. Copies of a single read do.
    q.SetConnection(leituras.front()->GetConnection());
    q.SetSQL(lote);
    q.ParamByName("Lote").SetAsString(json);
    // The batch's first column, Ordem, is the index in `leituras`, so this must be the same list,
    // in the same order, that the JSON was built from.
    db::GuardarPorPosicao(q, leituras);
}

namespace {

// The rows' trips; none when fewer than two (a search of one trip makes each read once anyway: a
// batch of one costs more than the read).
Viagens ViagensDasLinhas(const std::vector<const TZuHorario*>& linhas)
{
    // Null entries are skipped before the count is taken. Rows are counted, not distinct trips:
    // two rows with equal values still pass here, and Antecipar then finds a single read and
    // leaves it alone.
    auto lista = std::make_shared<std::vector<Viagem>>();
    for (const TZuHorario* h : linhas)
        if (h)
            lista->push_back(ViagemDaLinha(*h));
    // A null pointer tells the callers to register nothing.
    return lista->size() < 2 ? nullptr : Viagens(lista);
}

// The reads whose values are the trip's alone: the revenue and the several-fares flag.
void GuardarLeiturasDaViagem(const Viagens& viagens)
{
    // The values must be bound as the row's own read binds them, in type as well as in content, or
    // the answer kept for a sibling would not be found when its turn comes. The line goes in by
    // its code, not by its id.
    Registrar(kReceitaViagem, viagens, [](db::Query& q, const Viagem& v) {
        Valor(q, "Linha", rtl::Variant(v.linhaCodigo));
        // The direction is sent as a digit in text: "Ida" gives "1", and whatever else the row
        // holds, an empty direction included, gives "2".
        Valor(q, "Sentido", rtl::Variant(std::string(IgualTexto(v.sentido, "Ida") ? "1" : "2")));
        // Bound as a pure date and a pure time from the two separate values, not from the joined
        // departure that the discount reads use.
        q.ParamByName("DataSaida").SetAsDate(v.dataSaidaRef);
        q.ParamByName("HoraSaida").SetAsTime(v.horaSaidaRef);
    });

    // The schedule is the sole value set, so trips of the same schedule collapse into one read.
    Registrar(kVendaMultiplasTarifas, viagens,
              [](db::Query& q, const Viagem& v) { Valor(q, "Horario_Id", rtl::Variant(v.horario)); });
}

} // namespace

// The small set, for a caller that needs neither fare rules nor discounts read ahead. It must run
// before the rows make their reads, since a registration helps only the reads that come after it.
void AnteciparLeiturasDasViagens(const std::vector<const TZuHorario*>& linhas)
{
    if (const Viagens viagens = ViagensDasLinhas(linhas))
        GuardarLeiturasDaViagem(viagens);
}

// The full set for the rows of one search. The functions registered here change the schedule,
// trip, departure, direction and, for loyalty, the line; stops and the other dates stay as in the
// asked read. The rows must therefore all belong to the same origin and destination; for legs with
// stops of their own there is AnteciparLeiturasDosTrechos.
void AnteciparLeiturasDasLinhas(const std::vector<const TZuHorario*>& linhas)
{
    const Viagens viagens = ViagensDasLinhas(linhas);
    if (!viagens)
        return;
    GuardarLeiturasDaViagem(viagens);

    // A Linha_Id of null or 0 in the asked read is completed in the batch from the schedule, so
    // with such a read the schedule set here also brings the right line.
    Registrar(precificacao_sql::kFuncAtiva, viagens, [](db::Query& q, const Viagem& v) {
        precificacao_sql::LigarIdOuNulo(q, "Horario_Id", v.horario);
        precificacao_sql::LigarIdOuNulo(q, "Viagem_Id", v.viagem);
    }, "Categoria_Id");

    // The trip is bound as a plain integer here, even when it is 0, but through LigarIdOuNulo in
    // the read above. To the rule the two mean the same, as the batch turns 0 into null; the
    // difference lies in the read's values, by which a kept answer is found again.
    Registrar(precificacao_sql::kProcVedidIrir, viagens, [](db::Query& q, const Viagem& v) {
        precificacao_sql::LigarIdOuNulo(q, "Horario_Id", v.horario);
        q.ParamByName("Viagem_Id").SetAsInteger(v.viagem);
    }, "Categoria_Id");

    // The fare engine's texts, and the plain-argument search's, whose time of day is that of the
    // departure's date and time added up.
    Registrar(desconto_sql::kConsDesconto1, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaRegra(q, v.DataSaida(), v.HoraSaida(), v.sentido);
    }, "TipoVeiculo_Id");
    // The time is taken back out of the joined date and time, unlike in the registration above.
    // The two can differ in the last bits of the fraction, so using HoraSaida() here could bind a
    // value other than the one this search binds itself.
    Registrar(kDescontoV3, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaRegra(q, v.DataSaida(), rtl::TimeOf(v.DataSaida()), v.sentido);
    }, "TipoVeiculo_Id");
    // The per-seat read has its own binding helper. Its batch finds the trip by line code,
    // direction, date and time of departure, not by trip id.
    Registrar(desconto_sql::kConsDescontoPoltrona, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaPoltrona(q, v.DataSaida(), v.HoraSaida(), v.sentido);
    }, "TipoVeiculo_Id");
    Registrar(kDescontoPoltronaV3, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaPoltrona(q, v.DataSaida(), rtl::TimeOf(v.DataSaida()), v.sentido);
    }, "TipoVeiculo_Id");

    // No category parameter is named, so the first loyalty read is answered together with those of
    // all the trips, whatever their vehicle type.
    Registrar(host::kConsFidelidade, viagens, [](db::Query& q, const Viagem& v) {
        Valor(q, "pLinha_Id", rtl::Variant(v.linha));
        Valor(q, "pHorario_Id", rtl::Variant(v.horario));
        Valor(q, "pViagem_Id", rtl::Variant(v.viagem));
    });
}

namespace {

// The leg's stops and day as the fare engine's rule checks bind them (boarding and alighting are the
// leg's ends).
void LigarTrechoDaRegra(db::Query& q, const Viagem& v)
{
    // The leg's own day without its time of day. The legs of one connection may fall on different
    // days, so the day cannot be left as the asked read has it.
    q.ParamByName("ViagemData").SetAsDate(rtl::DateOf(v.dia));
    q.ParamByName("Origem_Id").SetAsInteger(v.origemId);
    q.ParamByName("Destino_Id").SetAsInteger(v.destinoId);
    q.ParamByName("Embarque_Id").SetAsInteger(v.origemId);
    q.ParamByName("Desembarque_Id").SetAsInteger(v.destinoId);
    // The legs may run on different lines, so the line is set per leg here, while the search-row
    // registrations of the same two texts leave it untouched.
    q.ParamByName("Linha_Id").SetAsInteger(v.linha);
}

void Texto(db::Query& q, const char* nome, const std::string& v)
{
    // Sets the type to string before the value, whatever type the copied parameter carried.
    db::TParam& p = q.ParamByName(nome);
    p.DataType = data::ftString;
    p.SetAsString(v);
}

} // namespace

// The same idea for the legs of connections, where stops, day and line also vary from one read to
// the next and so are bound per leg. Four further kinds of text from AnteciparLeiturasDasLinhas
// come along besides the trip's own reads, less the winning-discount reads and those of the
// plain-argument search, which are not registered here.
void AnteciparLeiturasDosTrechos(const std::vector<TLinhaDoTrecho>& trechos)
{
    auto lista = std::make_shared<std::vector<Viagem>>();
    for (const TLinhaDoTrecho& t : trechos) {
        // A leg without a row has nothing to copy and is left out of the count below.
        if (!t.linha)
            continue;
        // The row supplies schedule, trip, line, vehicle type and departure; the leg supplies the
        // stops, as codes and as ids, and the day. Codes and ids are both needed: the pricing
        // rules bind ids, the seat discounts and loyalty bind codes.
        Viagem v = ViagemDaLinha(*t.linha);
        v.origem = t.origem;
        v.destino = t.destino;
        v.origemId = t.origemId;
        v.destinoId = t.destinoId;
        v.dia = t.dia;
        lista->push_back(std::move(v));
    }
    // The same threshold as in ViagensDasLinhas, applied after the legs without a row have been
    // dropped.
    if (lista->size() < 2)
        return;
    const Viagens viagens(lista);
    GuardarLeiturasDaViagem(viagens);

    // The trip and schedule go in after the leg's stops, day and line; together they replace what
    // tells one leg's rule check from another's, and the agency, channel and category stay those
    // of the asked read.
    Registrar(precificacao_sql::kFuncAtiva, viagens, [](db::Query& q, const Viagem& v) {
        LigarTrechoDaRegra(q, v);
        precificacao_sql::LigarIdOuNulo(q, "Horario_Id", v.horario);
        precificacao_sql::LigarIdOuNulo(q, "Viagem_Id", v.viagem);
    }, "Categoria_Id");

    Registrar(precificacao_sql::kProcVedidIrir, viagens, [](db::Query& q, const Viagem& v) {
        LigarTrechoDaRegra(q, v);
        precificacao_sql::LigarIdOuNulo(q, "Horario_Id", v.horario);
        q.ParamByName("Viagem_Id").SetAsInteger(v.viagem);
    }, "Categoria_Id");

    // The travel date comes from the leg's day and the departure from the row's reference date and
    // time, so the two may differ. Boarding and alighting repeat the leg's ends, as in
    // LigarTrechoDaRegra.
    Registrar(desconto_sql::kConsDescontoPoltrona, viagens, [](db::Query& q, const Viagem& v) {
        q.ParamByName("DataViagem").SetAsDate(rtl::DateOf(v.dia));
        Texto(q, "Linha_Codigo", v.linhaCodigo);
        precificacao::LigarSaidaPoltrona(q, v.DataSaida(), v.HoraSaida(), v.sentido);
        Texto(q, "Origem_Codigo", v.origem);
        Texto(q, "Destino_Codigo", v.destino);
        Texto(q, "Embarque_Codigo", v.origem);
        Texto(q, "Desembarque_Codigo", v.destino);
    }, "TipoVeiculo_Id");

    // Loyalty asks for the travel date as well, because a rule with VendaAntecipada applies only
    // when the day of travel is later than the day of sale.
    Registrar(host::kConsFidelidade, viagens, [](db::Query& q, const Viagem& v) {
        Valor(q, "pViagemData", rtl::Variant(rtl::DateOf(v.dia)));
        Valor(q, "pLinha_Id", rtl::Variant(v.linha));
        Valor(q, "pHorario_Id", rtl::Variant(v.horario));
        Valor(q, "pViagem_Id", rtl::Variant(v.viagem));
        Valor(q, "pOrigemCodigo", rtl::Variant(v.origem));
        Valor(q, "pDestinoCodigo", rtl::Variant(v.destino));
        Valor(q, "pEmbarqueCodigo", rtl::Variant(v.origem));
        Valor(q, "pDesembarqueCodigo", rtl::Variant(v.destino));
    });
}

// For callers that own their rows. The pointers are used during this call alone, since the
// registrations copy the values, and a null entry is skipped further down.
void AnteciparLeiturasDasLinhas(const std::vector<std::unique_ptr<TZuHorario>>& linhas)
{
    std::vector<const TZuHorario*> ponteiros;
    for (const auto& h : linhas)
        ponteiros.push_back(h.get());
    AnteciparLeiturasDasLinhas(ponteiros);
}

namespace {

// The cast matters: std::isalnum is undefined for negative values, which a plain char takes for
// the bytes of accented letters on many platforms.
bool CaractereDeNome(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// `sql` with every ":name" parameter renamed ":name_<sufixo>".
std::string Renomear(const std::string& sql, const std::string& sufixo)
{
    // Gives each branch of a union parameters of its own. With the suffix 2, "A = :Id OR B = :Id"
    // becomes "A = :Id_2 OR B = :Id_2": a name used twice stays one parameter. Quoted text is not
    // told apart, so a statement passed here must have no colon directly before a letter, digit or
    // underscore other than at a parameter.
    std::string out;
    out.reserve(sql.size() + 32);
    for (std::size_t i = 0; i < sql.size(); ++i) {
        out += sql[i];
        // The colon itself has just been copied. If no name follows, as at the end of the text or
        // before a space, there is nothing to rename.
        if (sql[i] != ':' || i + 1 >= sql.size() || !CaractereDeNome(sql[i + 1])) continue;
        // From here `fim` runs to one past the name's last character.
        std::size_t fim = i + 1;
        while (fim < sql.size() && CaractereDeNome(sql[fim])) ++fim;
        out.append(sql, i + 1, fim - i - 1);
        out += "_" + sufixo;
        // Leaves the index on the name's last character, so that the loop's own step lands on the
        // one after it. For ":Id)" fim is 3, i becomes 2, and the next character copied is the
        // bracket.
        i = fim - 1;
    }
    return out;
}

// Reads `leituras` (copies of one read, each with its own values) in one statement: each read as a
// branch of a UNION ALL, its position first, its statement unchanged but for the parameter names.
void LerJuntas(const std::vector<std::unique_ptr<db::Query>>& leituras)
{
    // The list must not be empty; the caller comes here with two reads or more. Text and
    // connection are taken from the first, as all are copies of one read.
    const db::Query& primeira = *leituras.front();
    std::string sql;
    // Wrapping the read as a derived table lets a statement with its own ORDER BY or LIMIT stand
    // as a branch. It also sets the terms for the text: it must be a SELECT, since a CALL cannot
    // stand there, and its columns must have distinct names. Two reads give "SELECT 0 AS Ordem,
    // X.* FROM (...) X UNION ALL SELECT 1 AS Ordem, X.* FROM (...) X".
    for (std::size_t i = 0; i < leituras.size(); ++i)
        sql += std::string(i == 0 ? "" : " UNION ALL ") + "SELECT " + std::to_string(i) + " AS Ordem, X.* FROM (" +
               Renomear(primeira.SQL(), std::to_string(i)) + ") X";
    db::Query lote;
    lote.SetConnection(primeira.GetConnection());
    lote.SetSQL(sql);
    std::vector<const db::Query*> ponteiros;
    for (std::size_t i = 0; i < leituras.size(); ++i) {
        const db::Query& q = *leituras[i];
        for (int k = 0; k < q.Params().Count(); ++k) {
            const db::TParam& de = q.Params()[k];
            // The name must be put together just as Renomear does it, name, underscore, position,
            // or the parameter is not found in the joined text.
            db::TParam& para = lote.ParamByName(de.Name() + "_" + std::to_string(i));
            // Type and size are carried over besides the value, so that a date, a time or a null
            // reaches the database typed as in the single read.
            para.DataType = de.DataType;
            para.Size = de.Size;
            para.SetValue(de.Value());
        }
        // Pushed in the order of the branches, so that index and Ordem agree.
        ponteiros.push_back(&q);
    }
    db::GuardarPorPosicao(lote, ponteiros);
}

} // namespace

// Reads ahead any SELECT text without a hand-written batch. Each function in `ligacoes` describes
// one expected read by setting, on a copy of the asked one, the values that differ. The functions
// are kept with the registration and run later, so whatever they capture must live that long.
void AnteciparComLigacoes(const std::string& sql, std::vector<std::function<void(db::Query&)>> ligacoes)
{
    db::DefinirAntecipador(sql, [ligacoes = std::move(ligacoes)](const db::Query& lida) {
        std::vector<std::unique_ptr<db::Query>> leituras;
        std::set<std::string> chaves;
        auto juntar = [&](std::unique_ptr<db::Query> q) {
            if (!db::LeituraGuardada(*q) && chaves.insert(q->ChaveDeLeitura()).second) leituras.push_back(std::move(q));
        };
        // As in Antecipar, the asked read comes first, and reads already kept or equal to one in
        // the list are left out.
        juntar(db::CopiaDaLeitura(lida));
        for (const auto& ligar : ligacoes) {
            auto q = db::CopiaDaLeitura(lida);
            ligar(*q);
            juntar(std::move(q));
        }
        // With a single read left there is nothing to join, and it goes to the database on its
        // own.
        if (leituras.size() >= 2) LerJuntas(leituras);
    });
}

// The common case of one text parameter taking several known values. For the values "A" and "B",
// an asked read with "A" also brings the answer for "B". An empty list still registers, but the
// function then finds no sibling and does nothing.
void AnteciparComValores(const std::string& sql, const std::string& nome, std::vector<std::string> valores)
{
    std::vector<std::function<void(db::Query&)>> ligacoes;
    // Name and value are captured by copy and by move, so the function does not depend on the
    // arguments of this call.
    for (std::string& v : valores)
        ligacoes.push_back([nome, v = std::move(v)](db::Query& q) { q.ParamByName(nome).SetAsString(v); });
    AnteciparComLigacoes(sql, std::move(ligacoes));
}

} // namespace horarios
