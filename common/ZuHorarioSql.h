#pragma once
// Statement texts of the schedule search and the trip check (internal to common/; the benchmark of the
// search runs the same texts directly, and the schedule module's look-ups over a search's trips share
// the restriction rule ZU_RESTRICAO_DA_VIAGEM).

#include <string>

namespace zuhorario {

// The newest situation row (highest Id) dated on or before :DataRef of a schedule and of a trip.
#define ZU_HORARIO_SITUACOES                                                                                        \
    "SELECT"                                                                                                        \
    " (SELECT Situacao FROM HorarioSituacao WHERE Horario_Id = :Horario_Id AND DataSituacao <= :DataRef"             \
    "   ORDER BY Id DESC LIMIT 1) AS Horario_Situacao,"                                                             \
    " (SELECT TipoBloqueio FROM HorarioSituacao WHERE Horario_Id = :Horario_Id AND DataSituacao <= :DataRef"         \
    "   ORDER BY Id DESC LIMIT 1) AS Horario_TipoBloqueio,"                                                         \
    " (SELECT Situacao FROM ViagemSituacao WHERE Viagem_Id = :Viagem_Id AND DataSituacao <= :DataRef"                \
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_Situacao,"                                                              \
    " (SELECT TipoBloqueio FROM ViagemSituacao WHERE Viagem_Id = :Viagem_Id AND DataSituacao <= :DataRef"            \
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_TipoBloqueio"

inline constexpr const char* kSituacoes = ZU_HORARIO_SITUACOES;

// The same with whether the schedule is paralysed on :DataSaida.
inline constexpr const char* kSituacoesParalisacao =
    ZU_HORARIO_SITUACOES ","
    " EXISTS(SELECT 1 FROM HorarioParalisacao WHERE Horario_Id = :Horario_Id"
    "   AND :DataSaida BETWEEN DataInicial AND DataFinal) AS Horario_Paralisado";

#undef ZU_HORARIO_SITUACOES

// The statements of the schedule search, in the order its steps run them.
inline constexpr const char* kProcConsHorarios =
    "CALL Proc_ConsHorarios(   :DataViagem,   :Origem,   :Destino,   :Embarque,   :Desembarque,"
    "   :IncluirParalisado,   :IncluirBloqueado,   :IncluirCancelado,   :IncluirConcluido,   :IncluirSemFreq,"
    "   :Linha,   :HoraSaida,   :Sentido);";

// One column of the vehicle types of the trip's seat map, comma-separated in the order of their first
// seats, NULL for no map: Func_ViagemMapaPoltrona_Categoria (CategoriaSAT) and
// Func_ViagemMapaPoltrona_Categoria_DescricaoReduzida (Descricao_Reduzida) as a subquery of the rows'
// select, so that no function runs per row.
#define ZU_HORARIO_CATEGORIAS_DO_MAPA(coluna)                                                                       \
    "SELECT GROUP_CONCAT(" coluna " ORDER BY MT.PoltronaInicial, MT.Id SEPARATOR ',')"                             \
    " FROM MapaPoltronaTipoVeiculo MT JOIN TipoVeiculo TV ON TV.Id = MT.TipoVeiculo_Id"                             \
    " WHERE MT.MapaPoltrona_Id = V.MapaPoltrona_Id"

#define ZU_HORARIO_COLUNAS                                                                                          \
    " P.Horario_Id, P.Viagem_Id, P.Conexao_Id, P.Descricao, P.DataSaidaRef, P.HoraSaidaRef,"                       \
    " P.DataSaidaInicial, P.HoraSaidaInicial, P.Sentido, P.Tipo, P.Linha_Id, P.Linha_Codigo, P.Linha_Descricao,"   \
    " P.Linha_Prefixo, P.Linha_Tipo, P.Linha_Recurso, P.Empresa_Codigo, P.Empresa_Nome, P.TipoVeiculo_Id,"         \
    " P.TipoVeiculo_DescEmpresa, P.TipoVeiculo_DescReduzida, P.TipoVeiculo_Categoria_DescricaoReduzida,"           \
    " P.TipoVeiculo_CategoriaSAT, P.HoraViagem, P.DataChegada, P.HoraChegada, P.TempoViagem,"                      \
    " P.Horario_AproveitamentoSimultaneo,"                                                                          \
    " IFNULL(V.MapaPoltrona_Id, 0) AS MapaPoltrona_Id,"                                                             \
    " CAST((" ZU_HORARIO_CATEGORIAS_DO_MAPA("TV.CategoriaSAT") ") AS CHAR(200)) AS CategoriaSAT_Lista,"            \
    " CAST((" ZU_HORARIO_CATEGORIAS_DO_MAPA("TV.Descricao_Reduzida") ") AS CHAR(200))"                             \
    "   AS Categoria_DescricaoReduzida_Lista"

inline constexpr const char* kHorarios =
    "SELECT" ZU_HORARIO_COLUNAS
    " FROM Proc_ConsHorarios P"
    " LEFT JOIN Viagem V ON V.Id = P.Viagem_Id"
    " WHERE P.DataSaidaRef IS NOT NULL AND P.Linha_Tipo = :Linha_Tipo"
    " ORDER BY P.HoraViagem, P.Conexao_Id, P.Viagem_Id";

// Several searches at once: each search's routine arguments (a JSON array of arrays, in the routine's
// order) run by Proc_ConsHorariosTrechos, which leaves every search's rows with its position in Trecho;
// then the rows of each search as kHorarios gives them, search by search, each with the line kind of
// its search (:Tipos, a JSON array of texts in the searches' order).
inline constexpr const char* kProcConsHorariosTrechos = "CALL Proc_ConsHorariosTrechos(:Trechos);";
inline constexpr const char* kHorariosTrechos =
    "SELECT" ZU_HORARIO_COLUNAS ", P.Trecho"
    " FROM Proc_ConsHorariosTrechos P"
    " JOIN JSON_TABLE(:Tipos, '$[*]' COLUMNS (Posicao FOR ORDINALITY, Linha_Tipo VARCHAR(50) PATH '$')) AS T"
    "   ON T.Posicao = P.Trecho + 1 AND P.Linha_Tipo = T.Linha_Tipo"
    " LEFT JOIN Viagem V ON V.Id = P.Viagem_Id"
    " WHERE P.DataSaidaRef IS NOT NULL"
    " ORDER BY P.Trecho, P.HoraViagem, P.Conexao_Id, P.Viagem_Id";

#undef ZU_HORARIO_COLUNAS
#undef ZU_HORARIO_CATEGORIAS_DO_MAPA

inline constexpr const char* kProcConsCashback =
    "CALL Proc_ConsCashback(   :DataVenda,   :DataViagem,   :Linha_Codigo,   :DataSaida,   :HoraSaida,"
    "   :Horario_Sentido,   :Origem_Codigo,   :Destino_Codigo,   :Embarque_Codigo,   :Desembarque_Codigo,"
    "   :Agencia_Codigo,   :TipoVeiculo_Id)";
inline constexpr const char* kCashback = "SELECT * FROM Proc_ConsCashback ";

inline constexpr const char* kRestricao =
    "SELECT Func_VerificarViagemRestricaoVenda(:Viagem_Id, :Origem_Codigo,  :Destino_Codigo, :Embarque_Codigo,"
    " :Desembarque_Codigo, :Poltrona, :Tipo, :TipoRestricao); ";

inline constexpr const char* kTrechos =
    "SELECT T.Viagem_Id, O.Codigo AS Codigo_Origem, D.Codigo AS Codigo_Destino"
    " FROM HorarioConexaoTrecho T"
    " JOIN Seccionamento O ON O.Id = T.Seccionamento_Id_Inicial"
    " JOIN Seccionamento D ON D.Id = T.Seccionamento_Id_Final"
    " WHERE T.HorarioConexao_Id = :Conexao_Id"
    " ORDER BY T.Ordem, T.Id";

inline constexpr const char* kProcConexaoTrecho = "CALL Proc_ConsHorarioConexaoTrecho(:Conexao_Id, :Origem, :Destino);";

// [seat map]: the seats of each map by number.
inline constexpr const char* kPoltronasMapas =
    "SELECT I.MapaPoltrona_Id, I.Andar, I.Numero FROM JSON_TABLE(:Mapas, '$[*]' COLUMNS (Id INT PATH '$')) AS M"
    " JOIN MapaPoltronaItem I ON I.MapaPoltrona_Id = M.Id ORDER BY I.MapaPoltrona_Id, I.Numero";

inline constexpr const char* kViagemCotas =
    "SELECT Tipo, Quantidade FROM ViagemPoltronaEspecial WHERE Viagem_Id = :Viagem_Id ORDER BY Tipo";
inline constexpr const char* kViagemNumeros =
    "SELECT E.Tipo, N.Poltrona FROM ViagemPoltronaEspecialNumero N"
    " JOIN ViagemPoltronaEspecial E ON E.Id = N.ViagemPoltronaEspecial_Id"
    " WHERE E.Viagem_Id = :Viagem_Id ORDER BY E.Tipo, N.Poltrona";
inline constexpr const char* kHorarioCotas =
    "SELECT Tipo, Quantidade FROM HorarioPoltronaEspecial WHERE Horario_Id = :Horario_Id ORDER BY Tipo";
inline constexpr const char* kHorarioNumeros =
    "SELECT E.Tipo, N.Poltrona FROM HorarioPoltronaEspecialNumero N"
    " JOIN HorarioPoltronaEspecial E ON E.Id = N.HorarioPoltronaEspecial_Id"
    " WHERE E.Horario_Id = :Horario_Id ORDER BY E.Tipo, N.Poltrona";

inline constexpr const char* kHorarioVia =
    "SELECT S.Nome FROM HorarioVia HV JOIN Seccionamento S ON S.Id = HV.Seccionamento_Id"
    " WHERE HV.Horario_Id = :Horario_Id ORDER BY HV.Id LIMIT 5";

// The per-row look-ups of the search over all its rows at once. Each takes the rows as one bound JSON
// text (an array of arrays, the row's position first) and answers rows tagged with that position.

// [group, travel day, selling agency]: the cash-back rules that the sale day, the group's travel day
// and agency allow, each group's best first (lowest Precedencia, then Id); a row takes the first of
// its group whose line and vehicle type match or are open.
inline constexpr const char* kCashbackRegras =
    "SELECT G.Grupo, C.Emissor AS Cashback_Emissor, C.Id AS CashBack_Id, C.Descricao AS CashBack_Descricao,"
    " C.Tipo AS Cashback_Tipo, C.Valor AS CashBack_Valor, C.VendaEmAberto AS CashBack_VendaEmAberto,"
    " C.Linha_Id, C.TipoVeiculo_Id"
    " FROM JSON_TABLE(:Grupos, '$[*]' COLUMNS (Grupo INT PATH '$[0]', DataViagem DATE PATH '$[1]',"
    "   Agencia_Codigo VARCHAR(50) PATH '$[2]')) AS G"
    " JOIN Cashback C ON C.Ativo = 1"
    "   AND (C.Seccionamento_Id IS NULL OR C.Seccionamento_Id = (SELECT Id FROM Seccionamento WHERE Codigo = G.Agencia_Codigo))"
    "   AND (C.DataVendaInicial IS NULL OR C.DataVendaInicial <= :DataVenda)"
    "   AND (C.DataVendaFinal IS NULL OR C.DataVendaFinal >= :DataVenda)"
    "   AND (C.DataViagemInicial IS NULL OR C.DataViagemInicial <= G.DataViagem)"
    "   AND (C.DataViagemFinal IS NULL OR C.DataViagemFinal >= G.DataViagem)"
    " ORDER BY G.Grupo, C.Precedencia, C.Id";

// Func_ViagemRestricaoVenda_Id's rule for any seat as a subquery giving `coluna` of the restriction:
// the first active restriction of the trip `viagem` on the stops (parameter names given; boarding and
// alighting fall back to the journey's ends when empty), the channel :Tipo and the kind of journey
// :TipoRestricao, blocking ones first; no row when none applies.
#define ZU_RESTRICAO_DA_VIAGEM(coluna, viagem, origem, destino, embarque, desembarque)                              \
    "(SELECT " coluna " FROM ViagemRestricaoVenda R"                                                                \
    "   WHERE R.Viagem_Id = " viagem " AND R.Ativo = 1"                                                             \
    "     AND (R.Seccionamento_Id_Embarque IS NULL OR R.Seccionamento_Id_Embarque ="                                \
    "          (SELECT Id FROM Seccionamento WHERE Codigo = COALESCE(NULLIF(" embarque ", ''), " origem ")))"         \
    "     AND (R.Seccionamento_Id_Desembarque IS NULL OR R.Seccionamento_Id_Desembarque ="                          \
    "          (SELECT Id FROM Seccionamento WHERE Codigo = COALESCE(NULLIF(" desembarque ", ''), " destino ")))"     \
    "     AND (R.TipoVenda = 'Ambos' OR R.TipoVenda = :Tipo)"                                                       \
    "     AND (R.TipoTrecho = 'Ambos' OR R.TipoTrecho = IF(:TipoRestricao = 'Conexão', 'Conexão', 'Direto'))"       \
    "   ORDER BY R.BloquearAproveitamento DESC, R.Id LIMIT 1)"

// [position, trip, origin, destination, boarding, alighting]: the restriction text of each direct trip
// on its search's leg, for any seat (Func_VerificarViagemRestricaoVenda: the message, '' when none).
inline constexpr const char* kRestricoes =
    "SELECT L.Ordem, IFNULL("
    ZU_RESTRICAO_DA_VIAGEM("R.Mensagem", "L.Viagem_Id", "L.Origem", "L.Destino", "L.Embarque", "L.Desembarque")
    ", '') AS Restricao"
    " FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Viagem_Id INT PATH '$[1]',"
    "   Origem VARCHAR(50) PATH '$[2]', Destino VARCHAR(50) PATH '$[3]', Embarque VARCHAR(50) PATH '$[4]',"
    "   Desembarque VARCHAR(50) PATH '$[5]')) AS L";

// [position, schedule, trip, departure date, the search's travel day]: the situations as
// kSituacoesParalisacao gives them, dated on or before the travel day.
inline constexpr const char* kSituacoesLinhas =
    "SELECT L.Ordem,"
    " (SELECT Situacao FROM HorarioSituacao WHERE Horario_Id = L.Horario_Id AND DataSituacao <= L.DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Horario_Situacao,"
    " (SELECT TipoBloqueio FROM HorarioSituacao WHERE Horario_Id = L.Horario_Id AND DataSituacao <= L.DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Horario_TipoBloqueio,"
    " (SELECT Situacao FROM ViagemSituacao WHERE Viagem_Id = L.Viagem_Id AND DataSituacao <= L.DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_Situacao,"
    " (SELECT TipoBloqueio FROM ViagemSituacao WHERE Viagem_Id = L.Viagem_Id AND DataSituacao <= L.DataRef"
    "   ORDER BY Id DESC LIMIT 1) AS Viagem_TipoBloqueio,"
    " EXISTS(SELECT 1 FROM HorarioParalisacao WHERE Horario_Id = L.Horario_Id"
    "   AND L.DataSaida BETWEEN DataInicial AND DataFinal) AS Horario_Paralisado"
    " FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Horario_Id INT PATH '$[1]',"
    "   Viagem_Id INT PATH '$[2]', DataSaida DATE PATH '$[3]', DataRef DATE PATH '$[4]')) AS L";

// [position, id]: the special-seat quotas and seat numbers of trips, and of schedules.
inline constexpr const char* kViagemCotasLinhas =
    "SELECT L.Ordem, E.Tipo, E.Quantidade FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]',"
    "   Id INT PATH '$[1]')) AS L JOIN ViagemPoltronaEspecial E ON E.Viagem_Id = L.Id ORDER BY L.Ordem, E.Tipo, E.Id";
inline constexpr const char* kViagemNumerosLinhas =
    "SELECT L.Ordem, E.Tipo, N.Poltrona FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]',"
    "   Id INT PATH '$[1]')) AS L JOIN ViagemPoltronaEspecial E ON E.Viagem_Id = L.Id"
    " JOIN ViagemPoltronaEspecialNumero N ON N.ViagemPoltronaEspecial_Id = E.Id ORDER BY L.Ordem, E.Tipo, N.Poltrona, N.Id";
inline constexpr const char* kHorarioCotasLinhas =
    "SELECT L.Ordem, E.Tipo, E.Quantidade FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]',"
    "   Id INT PATH '$[1]')) AS L JOIN HorarioPoltronaEspecial E ON E.Horario_Id = L.Id ORDER BY L.Ordem, E.Tipo, E.Id";
inline constexpr const char* kHorarioNumerosLinhas =
    "SELECT L.Ordem, E.Tipo, N.Poltrona FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]',"
    "   Id INT PATH '$[1]')) AS L JOIN HorarioPoltronaEspecial E ON E.Horario_Id = L.Id"
    " JOIN HorarioPoltronaEspecialNumero N ON N.HorarioPoltronaEspecial_Id = E.Id ORDER BY L.Ordem, E.Tipo, N.Poltrona, N.Id";

// [position, schedule]: the schedules' vias in their order (a row keeps the first five).
inline constexpr const char* kHorarioViaLinhas =
    "SELECT L.Ordem, S.Nome FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Id INT PATH '$[1]')) AS L"
    " JOIN HorarioVia HV ON HV.Horario_Id = L.Id JOIN Seccionamento S ON S.Id = HV.Seccionamento_Id"
    " ORDER BY L.Ordem, HV.Id";

// [position, line]: the lines' vias in their order, for the rows whose schedule has none.
inline constexpr const char* kLinhaViaLinhas =
    "SELECT L.Ordem, S.Nome FROM JSON_TABLE(:Linhas, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Id INT PATH '$[1]')) AS L"
    " JOIN LinhaVia LV ON LV.Linha_Id = L.Id JOIN Seccionamento S ON S.Id = LV.Seccionamento_Id"
    " ORDER BY L.Ordem, LV.Id";

// A trip or schedule kind that is run outside the timetable: it skips the schedule's own checks.
bool TipoExtra(const std::string& tipo);

} // namespace zuhorario
