#pragma once
// TSMHorarios: the module of schedules, trips, connections, seat maps and seat marking. One instance
// per client session (created on the session's first call of DSCHorarios); other modules create
// instances of their own and call its methods in process.
//
// What one instance holds:
//   - FMapaLugar, the session's seat map: every seat-map call and QuantidadePoltronaLivre reload it,
//     and the seat queries (BuscarSituacaoPoltrona, PoltronaDisponivel, SeccionamentoNome) read the
//     trip it last loaded;
//   - three switches read from Parametro when the instance is created (true exactly when the value
//     is "S"); a missing parameter refuses the instance with "Parametro não configurado: <name>".
//     A parameter changed later reaches only instances created after the change.
//
// Conventions of every method:
//   - one call at a time per instance: each method takes the instance's call lock (recursive, so a
//     method may call another of the same instance), since an instance held by another module may
//     be reached from several threads and the seat-map calls overwrite FMapaLugar;
//   - each call makes its own query or check object on the calling session's read or write
//     connection and frees it;
//   - every value from the caller is bound as a statement parameter, never pasted into the text; a
//     `Filtro` is read as a structured restriction with bound values, never run as text;
//   - messages are raised through the framework's error routines and reach the client unchanged.
//
// Families, one source file each: life cycle and private routines (uSMHorarios.cpp), look-ups
// (uSMHorariosConsultas.cpp), trip, connection and seat checks and marking
// (uSMHorariosVerificacao.cpp), seat-map packets (uSMHorariosMapaPoltrona.cpp, layouts in
// MapaPoltronaLayout.h), special-seat vacancies and seat category (uSMHorariosVagas.cpp), the
// category fares of a schedule row (uSMHorariosTarifaCategoria.cpp), the connection search
// (uSMHorariosConexao.cpp), the free seats leg by leg (uSMHorariosTrecho.cpp) and the next trip with a
// free special-pass place (uSMHorariosProximaVaga.cpp). The server class and its published methods are
// registered in uSMHorariosRegistro.cpp.
#include "platform/rpc/Session.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class TZuMapaLugar;
class TZuMapaLugarMyOrb;
class TZuHorario;
class TClasseTarifaria;
class TConsHorarioParam;
class TPoltrona;
class TSessao;
class TTarifaDesconto;
class TTarifaV1;
class TZuHorarioBusca;
namespace data {
class TDataSet;
}
namespace db {
class Query;
}
namespace horarios {
struct TContextoTarifa;
struct TValoresCategoria;
}
namespace rpc {
template <class T>
class Out; // platform/rpc/Convert.h
}
namespace horarios {
struct TPedidoMapa;    // modules/horarios/MapaPoltronaPacotes.h
struct TResultadoMapa; // modules/horarios/MapaPoltronaPacotes.h
}

// The combined percentage of two successive reductions a and b, cut to two decimals.
rtl::Currency CombinarPercentuais(rtl::Currency a, rtl::Currency b);

class TSMHorarios : public rpc::TDSServerModule {
public:
    // The module class name the point of sale addresses (host::CreateServerClass reads it).
    static constexpr std::string_view ClassName = "TSMHorarios";

    // Creates the seat map and reads the three switches (DSServerModuleCreate).
    TSMHorarios();
    ~TSMHorarios() override;

    void DSServerModuleCreate();
    // Closes the module's own datasets (it owns none between calls) and releases FMapaLugar.
    void DSServerModuleDestroy();

    // The instance's call lock; every method holds it for the whole call.
    std::unique_lock<std::recursive_mutex> TravarChamada();

    // ---- State of the instance -------------------------------------------------------------------
    std::unique_ptr<TZuMapaLugarMyOrb> FMapaLugar;
    bool FpHabilitarBuscaTarifaConsultaDeHorario = false;
    bool FpDesabilitarHorarioDeLinhaSemRecursoCadastrado = false;
    bool FDesabilitarBuscaTarifaConsultaDeHorarioEstadualRO = false;

    // ---- Private routines of the searches (in process) --------------------------------------------
    std::string SeccionamentoNome(const std::string& Codigo);
    rtl::Currency ReceitaViagem(const TZuHorario& Horario);
    rtl::Currency ViagemKmTotal(const TZuHorario& Horario);
    std::int32_t SeccionamentoId(const std::string& Codigo);
    std::int32_t TipoVeiculoId(const std::string& CategoriaSAT);
    bool VerificarPermissaoAcao(const std::string& Permissao, std::int32_t User_Id);
    bool HorarioVendaMultiplasTarifas(std::int32_t Horario_Id);

    // ---- Look-ups ----------------------------------------------------------------------------------
    std::string BuscasDadosHorario(const std::string& Linha, const std::string& Origem, const std::string& Destino,
                                   const std::string& Embarque, const std::string& Desembarque,
                                   const std::string& Metodo, rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual,
                                   rtl::TDateTime DataViagem, std::int32_t Poltrona, rpc::Out<std::string>& Sentido,
                                   rpc::Out<std::string>& Categoria_Codigo, rpc::Out<std::string>& Categoria_Descricao,
                                   rpc::Out<rtl::TDateTime>& DataSaida);
    rtl::Variant LocalizarHorarioDlg(const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                     const std::string& Filtro, rtl::TDateTime Horario_HoraSaida);
    rtl::Variant LocalizarViagem(rtl::TDateTime Viagem_DataInicial, rtl::TDateTime Viagem_DataFinal,
                                 const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                 rtl::TDateTime Horario_HoraSaida, rtl::TDateTime Viagem_HoraSaida,
                                 const std::string& Filtro);
    rtl::Variant LocalizarViagemPorId(std::int32_t Viagem_Id);
    rtl::Variant BuscarDadosViagem(const std::string& Linha, const std::string& Sentido, rtl::TDateTime DataViagem,
                                   rtl::TDateTime HoraViagem);
    std::int32_t Viagem_Id(rtl::TDateTime pDataHoraSaida, const std::string& pLinha_Codigo);
    bool ConsultarClasseTarifaria(rtl::TDateTime pDataEmissao, std::int32_t pLinha_Id,
                                  const std::string& pOrigem_Codigo, const std::string& pDestino_Codigo,
                                  std::shared_ptr<TClasseTarifaria>& ClasseTarifaria);
    rtl::Variant ConsultarTempoAtrasoETelemetria(std::int32_t pViagem_Id, std::int32_t pHorario_Id,
                                                 const std::string& pSeccionamento_Codigo, rtl::TDateTime pDataSaida);
    bool VendaPorDataViagemVigencia(rtl::TDateTime DataViagem);

    // ---- Trip checks ------------------------------------------------------------------------------
    std::string VerificarHorario(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                 const std::string& Destino_Codigo, const std::string& Embarque_Codigo,
                                 const std::string& Desembarque_Codigo, const std::string& Sentido,
                                 const std::string& Categoria_Codigo, const std::string& Metodo,
                                 rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual, std::int32_t Poltrona,
                                 bool PodeMarcarHorarioBloqueado, std::int32_t Conexao_Id);
    std::string VerificarHorarioRestricao(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                          const std::string& Destino_Codigo, const std::string& Embarque_Codigo,
                                          const std::string& Desembarque_Codigo, const std::string& Sentido,
                                          const std::string& Categoria_Codigo, const std::string& Metodo,
                                          rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual,
                                          std::int32_t Poltrona, bool PodeMarcarHorarioBloqueado,
                                          std::int32_t Conexao_Id);
    std::string VerificarHorario_NEW(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                     std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                     const std::string& Linha_Codigo, const std::string& Sentido,
                                     const std::string& Categoria_Codigo, const std::string& Metodo,
                                     rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                     bool ConsultaTarifa);
    std::string VerificarHorario_NEW_V2(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                        std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                        const std::string& Linha_Codigo, const std::string& Sentido,
                                        std::string& Categoria_Codigo, const std::string& Metodo,
                                        rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                        bool ConsultaTarifa);
    std::string VerificarHorario_SM(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                    std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                    const std::string& Linha_Codigo, const std::string& Sentido,
                                    std::string& Categoria_Codigo, const std::string& Metodo,
                                    rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                    bool ConsultaTarifa, bool PodeMarcarHorarioBloqueado);

    // ---- Connection checks (read connection) -------------------------------------------------------
    bool VerificaHorarioConexao(std::int32_t Conexao_Id);
    std::int32_t VerificaHorarioConexaoDesconto(std::int32_t Conexao_Id);
    rtl::Variant VerificaHorarioConexaoEmitiDescto(std::int32_t Conexao_Id);
    std::string VerificaDestinoDaViagemEmHorarioDeConexao(std::int32_t Conexao_Id, std::int32_t Viagem_Id);

    // ---- Legs and seats ------------------------------------------------------------------------------
    double VerificaKmPercurso(std::int32_t Viagem_Id, const std::string& Embarque, const std::string& Desembarque);
    std::int32_t VerificarAndarPoltrona(std::int32_t MapaPoltrona_Id, std::int32_t Poltrona_Numero);
    std::string VerificarPoltronaCategoria(std::int32_t MapaPoltrona_Id, std::int32_t Viagem_Id,
                                           std::int32_t Poltrona_Numero);
    bool VerificarPoltronaDisponivel(std::shared_ptr<TPoltrona>& pPoltrona);
    rtl::Variant VerificarPoltronaMarcada(const std::string& FOrigem_Codigo, const std::string& FDestino_Codigo,
                                          const std::string& FEmbarque_Codigo, const std::string& FDesembarque_Codigo,
                                          const std::string& FLinha_Codigo, const std::string& FSentido,
                                          const std::string& FCategoria_Codigo, const std::string& FPoltrona,
                                          rtl::TDateTime FDataHoraSaida);

    // ---- Seat queries on the loaded seat map ---------------------------------------------------------
    std::string BuscarSituacaoPoltrona(std::int32_t Column);
    bool PoltronaDisponivel(std::int32_t Poltrona);
    std::int32_t QuantidadePoltronaLivre(std::int32_t pHorario_Id, std::int32_t pViagem_Id, rtl::TDateTime pDataSaida,
                                         const std::string& pEmbarque, const std::string& pDesembarque,
                                         const std::string& pAgencia);

    // ---- Marking -----------------------------------------------------------------------------------
    // "Marcar" places a seat lock and answers its id, "Desmarcar" removes it and answers 0; any other
    // text (the comparison is exact) does nothing and answers 0.
    std::int32_t MarcacaoPoltrona(const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                                  rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Embarque,
                                  const std::string& Desembarque, std::int32_t Poltrona, bool PodeSobreporReserva,
                                  std::int32_t Passagem_Id, const std::string& Acao);
    std::int32_t MarcacaoPoltrona_V2(const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                                     rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Embarque,
                                     const std::string& Desembarque, std::int32_t Poltrona, bool PodeSobreporReserva,
                                     std::int32_t Passagem_Id, rtl::TDateTime DataHoraViagem, const std::string& Acao);
    std::int32_t MarcacaoPoltrona_V3(const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                                     rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Origen,
                                     const std::string& Destino, const std::string& Embarque,
                                     const std::string& Desembarque, std::int32_t TipoVeiculo_Id, std::int32_t Poltrona,
                                     bool PodeSobreporReserva, std::int32_t Passagem_Id, rtl::TDateTime DataHoraViagem,
                                     const std::string& Acao);

    // ---- Seat-map packets (uSMHorariosMapaPoltrona.cpp) ------------------------------------------
    // Six generations of one call: the trip's floor grids, seat situations and markings (and the
    // space packet, or the marked special seats) built from the session's seat map. The trip wins
    // over the schedule; with both 0, or when the call fails, no packet is assigned and
    // pMapaPoltrona_Id is 0. Every seat-map input is set on every call.
    void CarregarMapaPoltrona(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                              rtl::Variant& pcdsSituacao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                              rtl::TDateTime pDataSaida, const std::string& pEmbarque, const std::string& pDesembarque,
                              const std::string& pAgencia, std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                              const std::string& pListaDescontoPoltrona);
    void CarregarMapaPoltronaNew(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                 rtl::Variant& pcdsSituacao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                 rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                 const std::string& pDesembarque, const std::string& pAgencia,
                                 std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                 const std::string& pListaDescontoPoltrona);
    void CarregarMapaPoltrona_V2(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                 rtl::Variant& pcdsSituacao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                 rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                 const std::string& pDesembarque, const std::string& pAgencia,
                                 std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                 const std::string& pListaDescontoPoltrona, rtl::Variant& pcdsMarcada);
    void CarregarMapaPoltronaPrecificacao(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                          rtl::Variant& pcdsSituacao, rtl::Variant& pcdsEspaco,
                                          std::int32_t pHorario_Id, std::int32_t pViagem_Id, rtl::TDateTime pDataSaida,
                                          const std::string& pEmbarque, const std::string& pDesembarque,
                                          const std::string& pAgencia, std::int32_t pPassagem_Id,
                                          std::int32_t& pMapaPoltrona_Id, const std::string& pListaDescontoPoltrona);
    void CarregarMapaPoltronaPrecificacao_v2(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                             rtl::Variant& pcdsSituacao, rtl::Variant& pcdsEspaco,
                                             std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                             rtl::TDateTime pDataSaida, rtl::TDateTime pDataViagemFiltro,
                                             const std::string& pEmbarque, const std::string& pDesembarque,
                                             const std::string& pAgencia, std::int32_t pPassagem_Id,
                                             std::int32_t& pMapaPoltrona_Id,
                                             const std::string& pListaDescontoPoltrona);
    void CarregarMapaPoltronaOperacaoSimultanea(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                                rtl::Variant& pcdsSituacao, rtl::Variant& pcdsEspaco,
                                                std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                                rtl::TDateTime pDataSaida, rtl::TDateTime pDataViagemFiltro,
                                                const std::string& pEmbarque, const std::string& pDesembarque,
                                                const std::string& pAgencia, bool eOperacaoSimultanea,
                                                std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                                const std::string& pListaDescontoPoltrona,
                                                rpc::Out<std::int32_t>& iMultiplicadorBeneficioHorario);
    // The confirmed special-seat rules of a schedule with their lists (read connection).
    rtl::Variant CarregarPoltronasEspeciais(std::int32_t pHorario_id);

    // ---- Special-seat vacancies and seat category (uSMHorariosVagas.cpp) ----------------------------
    // One row per leg between the trip's bus-station stops with the quota seats of the kind still
    // free (read connection); Viagem_Id 0: today's trips, each counted against its own quota.
    rtl::Variant ConsultarVagasDisponiveisNaViagem(std::int32_t Viagem_Id, const std::string& TipoPassagem);
    // The vehicle category of a seat of the trip's map; empty when none (write connection).
    std::string CarregarCategoriaPoltrona(std::int32_t Viagem_Id, std::int32_t Poltrona);
    // ---- Category fares of a schedule row (uSMHorariosTarifaCategoria.cpp) ------------------------
    // Both schedule packets share these: the row is the packet's current record (in edit or insert
    // state), its fields addressed by name. One TSMPrecificacao is made for each category priced and
    // the row's one fare object is reused from category to category (what the engine leaves alone
    // keeps the value the category before put there).
    //
    // Prices one category into the row and the working values: the engine with the outside pricing,
    // again without it when the fare is not above 0; an engine failure stays inside the category,
    // whose fare components are then cleared.
    void BuscarTarifaCategoria(std::int32_t Index, const std::string& Categoria, rtl::TDateTime DataHoraViagem,
                               const TZuHorario& Horario, const horarios::TContextoTarifa& Contexto,
                               std::shared_ptr<TTarifaV1>& Tarifa, data::TDataSet& Registro,
                               horarios::TValoresCategoria& Valores);
    // The display texts of the category just priced: written as first, or appended after " | ".
    void TextosTarifaCategoria(data::TDataSet& Registro, const horarios::TValoresCategoria& Valores,
                               const horarios::TContextoTarifa& Contexto, bool Acrescentar);
    // Which categories of the row are priced (several fares by index and floor, else floor 1 then
    // floor 2) with their texts; the fare of the last category priced, 0 when none is.
    rtl::Currency PrecificarCategorias(const TZuHorario& Horario, horarios::TContextoTarifa& Contexto,
                                       std::shared_ptr<TTarifaV1>& Tarifa, data::TDataSet& Registro,
                                       horarios::TValoresCategoria& Valores);
    // The agency's PIX discount percentage on a day (Proc_ConsFormaPagamento on the write
    // connection); 0 without a "PIX" form.
    rtl::Currency PercentualDescontoPix(std::int32_t Agencia_Id, rtl::TDateTime Data);
    // Valor x Percentual / 100 to four decimals, a tie to the even digit.
    static rtl::Currency ValorPercentual(rtl::Currency Valor, rtl::Currency Percentual);

    // ---- Connection search (uSMHorariosConexao.cpp) -------------------------------------------------
    // The legs of a connection between two section codes, in the order the database gives them.
    // Conexao_Id is decimal text (anything else raises the conversion error); a connection without
    // legs between those codes answers an empty variant and leaves Totalizacao as it came. Embarque
    // and Desembarque codes are accepted and not used.
    //
    // First generation (57 fields): each leg priced per category by the leg-fare engine with its
    // discount rules; the leg that issues the connection discount gets the journey's percentage.
    rtl::Variant CarregarHorariosConexao(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                         const std::string& DestinoCodigo, const std::string& EmbarqueCodigo,
                                         const std::string& DesembarqueCodigo, const std::string& AgenciaCodigo,
                                         rtl::Variant& Totalizacao);
    // Second generation (123 fields): each leg looked up again by a schedule search on the session's
    // local read connection, every schedule found a row priced by the category fares; a leg counts
    // once in the totals (the schedule the leg names, else the first found).
    rtl::Variant CarregarHorariosConexao_V2(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                            const std::string& DestinoCodigo, const std::string& EmbarqueCodigo,
                                            const std::string& DesembarqueCodigo,
                                            const std::shared_ptr<TSessao>& pSessao, rtl::Variant& Totalizacao);
    // The legs without prices (40 fields), no totals.
    rtl::Variant CarregarListaHorariosConexao(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                              const std::string& DestinoCodigo, const std::string& EmbarqueCodigo,
                                              const std::string& DesembarqueCodigo);
    // Published with a schedule-search signature; answers an empty variant whatever it is given.
    rtl::Variant CarregarHorarios(const std::string& Origem, const std::string& Destino, const std::string& Embarque,
                                  const std::string& Desembarque, rtl::TDateTime DataViagem, bool IncluirCarroDigitado);
    // One schedule search of a leg on the session's local read connection (the leg's line, direction
    // and departure time, trips typed in by hand included, cash-back asked for the selling agency).
    std::unique_ptr<TZuHorarioBusca> BuscarHorariosTrecho(const std::string& Origem, const std::string& Destino,
                                                         rtl::TDateTime DataViagem, const std::string& Linha,
                                                         const std::string& Sentido, rtl::TDateTime HoraSaida,
                                                         const std::string& AgenciaEmitente);
    // The leg-fare request of one category of a leg, priced by a TSMTarifa made for it: with the
    // connection flag for the whole journey's discount rule, else for the leg's stops as the row holds
    // them. The engine's errors reach the caller.
    std::shared_ptr<TTarifaDesconto> BuscarTarifaDescontoConexao(const db::Query& Trecho, const std::string& Categoria,
                                                                bool Conexao, const std::string& OrigemCodigo,
                                                                const std::string& DestinoCodigo,
                                                                const std::string& AgenciaCodigo,
                                                                const data::TDataSet* Registro);

    // ---- Free seats leg by leg (uSMHorariosTrecho.cpp) ----------------------------------------------
    // The seat plan from Origem_Codigo to Destino_Codigo on one trip (read connection): every journey
    // between two stops marked by the tickets in force that overlap it by kilometre, driver's beds and,
    // unless IncPoltronaMulher, the women's seats taken; then, from the origin on, the longest journey a
    // single seat still covers, its first free seat, and so on to the destination; with
    // iTipoAproveitamento 2 each stretch's seat re-chosen by its reuse class. Origin and destination one
    // leg apart are refused; no stop gives an empty variant. Each call replaces the timing log
    // "TempoGastoTrechoATrecho.log" in the working directory (also when it fails).
    rtl::Variant ConsultarVagasTrechoATrecho(std::int32_t Viagem_Id, bool IncPoltronaMulher,
                                             const std::string& Origem_Codigo, const std::string& Destino_Codigo,
                                             std::int32_t iTipoAproveitamento);
    // The older generation: for each seat free on the first leg from the origin, how many legs in a
    // row it stays free, then the free seats of the leg where the last such run ends. No leg gives an
    // empty variant; Viagem_Id 0 reads today's trips.
    rtl::Variant ConsultarVagasDisponiveisNaViagemTrechoATrecho(std::int32_t Viagem_Id, const std::string& Origem_Codigo,
                                                                const std::string& Destino_Codigo);

private:
    // Loads the seat map for the request and builds its packets; false (nothing built) when the
    // request names neither schedule nor trip.
    bool MontarMapaPoltrona(const horarios::TPedidoMapa& pedido, horarios::TResultadoMapa& resultado);
    // The name of each boarding, alighting and agency code of the map's markings, in one statement.
    std::map<std::string, std::string> NomesDasMarcacoes(const TZuMapaLugar& mapa);
    // One call under the module's call lock: loads, builds and hands back the common packets.
    bool CarregarMapa(const horarios::TPedidoMapa& pedido, horarios::TResultadoMapa& r, rtl::Variant& pcds1, rtl::Variant& pcds2,
                      rtl::Variant& pcdsMarcacao, rtl::Variant& pcdsSituacao, std::int32_t& pMapaPoltrona_Id);

private:
    // The two newer trip checks with the seat's category: a trip whose schedule category is not its
    // seat map's passes in the category of the seat.
    std::string VerificarComCategoria(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                      std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                      const std::string& Linha_Codigo, const std::string& Sentido,
                                      std::string& Categoria_Codigo, const std::string& Metodo,
                                      rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                      bool ConsultaTarifa, bool PodeMarcarHorarioBloqueado);
    std::recursive_mutex FTravaChamada;

public:
    // ---- Schedule search packet (uSMHorariosBusca.cpp) ----------------------------------------------
    // One record per schedule of the request's day and leg (115 fields), priced by the category fares
    // or, for a connection, by the connection search. The request is not changed. Any failure (a
    // missing parameter, an invalid direction, a database error, a user without profile) answers an
    // unassigned variant.
    rtl::Variant CarregarHorariosParam(const std::shared_ptr<TConsHorarioParam>& vConsHorario);

    // ---- Schedule search with plain arguments (uSMHorariosBuscaV3.cpp) -----------------------------
    // One row per schedule of the day (59 fields), each category priced by the database's fare,
    // discount-rule, discounted-fare and per-seat routines on the session's write connection; the
    // travel date keeps its time of day. A connection whose first trip is also offered directly is
    // not offered. Any failure answers an empty (unassigned) result.
    rtl::Variant CarregarHorariosParam_v3(const std::string& Origem, const std::string& Destino,
                                          const std::string& Embarque, const std::string& Desembarque,
                                          rtl::TDateTime DataViagem, const std::string& Sessao_AgenciaCodigo,
                                          std::int32_t Sessao_FuncionarioId, std::int32_t Sessao_UsuarioId,
                                          bool MostrarTarifa, bool MostrarSomenteHorarioFretamento,
                                          const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                          rtl::TDateTime Horario_HoraSaida);

    // ---- Next trip with a free special-pass place (uSMHorariosProximaVaga.cpp) ----------------------
    // TipoPesquisa names the kind, letter case ignored: "Idoso gratuito", "Deficiente" or (newer call
    // only) "Jovem"; any other text selects none, and then no trip has a place and no map is loaded.
    // Each trip examined is loaded into FMapaLugar (which keeps the last one) and its passes on every
    // leg are counted. A database error or a seat-map refusal ends the call.
    //
    // When the first later normal trip of the schedule with a place reaches the boarding stop; the
    // zero date-time when none has a place or that trip's arrival is unknown (write connection).
    rtl::TDateTime VerificarHorarioProximaVaga(std::int32_t Horario_Id, rtl::TDateTime DataSaida,
                                               const std::string& Embarque_Codigo,
                                               const std::string& Desembarque_Codigo,
                                               const std::string& Agencia_Codigo, const std::string& TipoPesquisa);
    // The trips of the 60 days from DataSaida of every line whose itinerary runs between the two stops,
    // with a place and a known arrival, in arrival order (read connection): Viagem_Id, Horario_Id,
    // DataHoraSaida, Viagem_PrevisaoChegada, Horario_Descricao, Linha_Codigo, Qtd_Disponivel.
    rtl::Variant VerificarHorarioProximaVaga_NEW(rtl::TDateTime DataSaida, const std::string& Embarque_Codigo,
                                                 const std::string& Desembarque_Codigo,
                                                 const std::string& Agencia_Codigo, const std::string& TipoPesquisa);
};

// Registers the server class DSCHorarios (module TSMHorarios) and its published methods.
namespace rpc {
class TDSServer;
}
void RegistrarSMHorarios(rpc::TDSServer& server);
