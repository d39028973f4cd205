// TSMHorarios: the seat-map packets of a trip (six generations of one call) and the special-seat rules
// of a schedule.
#include "common/ZuMapaLugarMyOrb.h"
#include "host/uSMContainer.h"
#include "modules/horarios/MapaPoltronaPacotes.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"

#include <map>
#include <string>
#include <vector>

using horarios::TGeracaoMapa;

namespace {

// The benefit multiplier of the schedule for the seat map's leg, the stops looked up by code.
const char* const kSqlMultiplicador =
    "SELECT Func_ConsMultiplicadorBeneficioHorario(:Horario_Id,"
    " (SELECT Id FROM Seccionamento WHERE Codigo = :Origem_Codigo),"
    " (SELECT Id FROM Seccionamento WHERE Codigo = :Destino_Codigo)) AS Multiplicador";

// The confirmed special-seat rules of a schedule with their sale rule's age bands, frequencies,
// vehicle categories and seat numbers per platform, each list joined with GROUP_CONCAT (in the order
// of its rows, seats by number).
const char* const kSqlPoltronasEspeciais = R"SQL(
SELECT HPE.Quantidade, HPE.Tipo, HPE.VendaBilhete_Id,
       TipoBilhete.Codigo AS TipoBilhete_Codigo, TipoBilhete.Descricao AS TipoBilhete_Descricao,
       VendaBilhete.descontoTipo, VendaBilhete.descontoValor, VendaBilhete.validarIdadeMinima,
       VendaBilhete.validarIdadeMaxima, VendaBilhete.permitirAplicarDesconto, VendaBilhete.permitirDescontoFaixaEtaria,
       (SELECT GROUP_CONCAT(CONCAT(F.IdadeInicial, '|', F.IdadeFinal, '|', ROUND(F.Percentagem, 2)) ORDER BY F.Id)
          FROM zgv.vendabilhetedescontofaixaetaria F
         WHERE F.VendaBilhete_Id = VendaBilhete.Id) AS FaixaEtaria_lista,
       (SELECT GROUP_CONCAT(CONCAT(Fr.Domingo, Fr.Segunda, Fr.Terca, Fr.Quarta, Fr.Quinta, Fr.Sexta, Fr.Sabado, '|',
                                   Fr.Feriado, '|', IFNULL(Vi.DataInicial, '0'), '|', IFNULL(Vi.DataFinal, '0')) ORDER BY VF.Id, Vi.Id)
          FROM zgv.vendabilhetefrequencia VF
          JOIN zgv.Frequencia Fr ON Fr.Id = VF.Frequencia_Id
          JOIN zgv.frequenciavigencia FV ON FV.Frequencia_Id = Fr.Id
          JOIN zgv.Vigencia Vi ON Vi.Id = FV.Vigencia_Id
         WHERE VF.VendaBilhete_Id = VendaBilhete.Id
           AND NOT EXISTS (SELECT 1 FROM zgv.vigenciaCancel VC WHERE VC.Vigencia_Id = Vi.Id)) AS Frequencia_lista,
       (SELECT GROUP_CONCAT(TV.CategoriaSAT ORDER BY VC.Id)
          FROM zgv.vendabilhetecategoria VC
          JOIN zgv.TipoVeiculo TV ON TV.Id = VC.TipoVeiculo_Id
         WHERE VC.VendaBilhete_Id = VendaBilhete.Id) AS Categoria_lista,
       VendaBilhete.tipoTrecho,
       (SELECT GROUP_CONCAT(N.Poltrona ORDER BY N.Poltrona) FROM zgv.horariopoltronaespecialnumero N
         WHERE N.HorarioPoltronaEspecial_Id = HPE.Id AND N.Plataforma IN ('Agência', 'Ambos')) AS Poltrona_Agencia,
       (SELECT GROUP_CONCAT(N.Poltrona ORDER BY N.Poltrona) FROM zgv.horariopoltronaespecialnumero N
         WHERE N.HorarioPoltronaEspecial_Id = HPE.Id AND N.Plataforma = 'Internet') AS Poltrona_Internet
  FROM zgv.horariopoltronaespecial HPE
  LEFT JOIN zgv.VendaBilhete ON VendaBilhete.Id = HPE.VendaBilhete_Id
  LEFT JOIN zgv.TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id
 WHERE HPE.horario_id = :Horario_Id AND VendaBilhete.confirmado = 1
)SQL";

// The names of a list of stop or agency codes (a JSON array of texts), each by its place in the list;
// a code without a stop has no row.
const char* const kSqlNomesSeccionamento =
    "SELECT Pedido.Ordem, Seccionamento.Nome FROM JSON_TABLE(:Codigos, '$[*]'"
    " COLUMNS (Ordem FOR ORDINALITY, Codigo VARCHAR(100) PATH '$')) Pedido"
    " JOIN Seccionamento ON Seccionamento.Codigo = Pedido.Codigo";

// Every ticket type (a small reference table), read once per call.
const char* const kSqlTiposBilhete = "SELECT Codigo, Descricao FROM TipoBilhete";

// A JSON array of texts.
std::string ArrayJson(const std::vector<std::string>& textos)
{
    // Lower-case digits indexed by a value from 0 to 15, used for the escapes of control
    // characters below.
    static const char* const kHex = "0123456789abcdef";
    std::string j = "[";
    for (const auto& t : textos) {
        // A length above 1 means that an element already follows the opening bracket, as even an
        // empty text adds its two quotes. So the comma stands only between elements, and an empty
        // list gives "[]".
        if (j.size() > 1) j += ',';
        j += '"';
        // The loop variable has to be unsigned: bytes of accented letters in UTF-8 are 0x80 or
        // more and would be negative in a signed char, so they would pass the test for control
        // characters. As unsigned values they are copied unchanged.
        for (unsigned char ch : t) {
            if (ch == '"' || ch == '\\') {
                j += '\\';
                j += static_cast<char>(ch);
            } else if (ch < 0x20) {
                j += "\\u00";
                j += kHex[ch >> 4];
                j += kHex[ch & 15];
            } else {
                j += static_cast<char>(ch);
            }
        }
        j += '"';
    }
    return j + "]";
}

} // namespace

// The names the marking rows show (boarding, alighting and agency of each marking): a stop of the
// route by its loaded name, any other code from one statement for all, the code itself when it has
// no name (SeccionamentoNome's rule).
std::map<std::string, std::string> TSMHorarios::NomesDasMarcacoes(const TZuMapaLugar& mapa)
{
    // nomes receives an entry for every code asked for, and fora collects the ones the route
    // doesn't know, in the order in which the statement will number them.
    std::map<std::string, std::string> nomes;
    std::vector<std::string> fora;
    auto pedir = [&](const std::string& codigo) {
        // A code already in the map is finished, whatever its source. This keeps each code in fora
        // once, however many markings repeat it.
        if (nomes.count(codigo)) return;
        if (const TZuMapaLugarSecc* secc = mapa.SeccLista->BuscarCodigo(codigo)) {
            nomes.emplace(codigo, secc->Nome);
            return;
        }
        // The code is entered as its own name before anything is read. If the statement returns no
        // row for it, or an empty name, this entry simply stays.
        nomes.emplace(codigo, codigo);
        fora.push_back(codigo);
    };
    const auto& marcacoes = *mapa.MarcacaoLista;
    for (int i = 0; i < marcacoes.Count(); ++i) {
        pedir(marcacoes[i]->Embarque);
        pedir(marcacoes[i]->Desembarque);
        pedir(marcacoes[i]->Agencia);
    }
    // When every stop and agency code belongs to the route, or there are no markings, no statement
    // is run.
    if (fora.empty()) return nomes;
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kSqlNomesSeccionamento);
    // All codes travel as one bound parameter, so the statement text stays the same for any number
    // of codes.
    q->ParamByName("Codigos").SetAsString(ArrayJson(fora));
    q->Open();
    for (; !q->Eof(); q->Next()) {
        // The position counts from 1, the vector from 0: with fora holding X and Y, a row with
        // Ordem 2 names fora[1], which is Y. Going by position keeps the key spelled as the
        // marking has it, even if the database matches the code without regard to case.
        const auto ordem = static_cast<std::size_t>(q->FieldByName("Ordem").AsInteger());
        const std::string nome = q->FieldByName("Nome").AsString();
        // The range test protects the index: 0 fails the first part, and a negative number, turned
        // into a huge unsigned one by the cast, fails the second.
        if (ordem >= 1 && ordem <= fora.size() && !nome.empty()) nomes[fora[ordem - 1]] = nome;
    }
    return nomes;
}

// Loads the map object of the session, then derives the price data, multiplier, names and packets
// from it. It returns false when neither schedule nor trip is given. FMapaLugar is shared by the
// calls of a session, so the caller has to hold the call lock, as CarregarMapa does.
bool TSMHorarios::MontarMapaPoltrona(const horarios::TPedidoMapa& pedido, horarios::TResultadoMapa& resultado)
{
    auto& mapa = *FMapaLugar;
    mapa.Connection = KorvaneServidor->ConexaoMysqlGravacao();
    mapa.SetHorario_Id(pedido.Horario_Id);
    mapa.SetViagem_Id(pedido.Viagem_Id);
    // The test comes after both setters, because each may be 0 alone: a schedule without a trip,
    // or a trip without a schedule, is enough to go on. Only with both at 0 is there nothing to
    // load.
    if (mapa.Horario_Id() == 0 && mapa.Viagem_Id() == 0) return false;

    // Every input is set on every call, so that nothing of an earlier call of the session filters
    // this one: the travel date is the departure date, and the quota filter date is the caller's or none.
    const rtl::TDateTime data = rtl::DateOf(pedido.DataSaida);
    mapa.DataSaida = data;
    mapa.Embarque = pedido.Embarque;
    mapa.Desembarque = pedido.Desembarque;
    mapa.Agencia = pedido.Agencia;
    mapa.Passagem_Id = pedido.Passagem_Id;
    mapa.DataViagem = data;
    // For a generation without this filter, the default date-time is written on purpose. Skipping
    // the assignment would leave the filter date of an earlier call in the shared object.
    mapa.DataViagemFiltro =
        horarios::TemDataViagemFiltro(pedido.Geracao) ? rtl::DateOf(pedido.DataViagemFiltro) : rtl::TDateTime();
    // Everything below reads the loaded state of the map (its markings, stops and map id), so this
    // has to come after all the inputs and before the names and packets.
    mapa.Executar();

    // The result is built in a local object and moved to the caller at the end. If a query or the
    // packet building throws halfway, resultado still holds what it held before.
    horarios::TResultadoMapa novo;
    // The price data is read only for generations that return it, which spares the others the
    // look-up. It depends on the trip and on the agency, whose code is first turned into the id of
    // its stop.
    if (horarios::Precificada(pedido.Geracao)) {
        TSMPrecificacao precificacao;
        novo.Espaco = precificacao.PrecificacaoPoltronaTipo(pedido.Viagem_Id,
                                                            KorvaneServidor->Seccionamento_Id(pedido.Agencia));
    }
    // Both conditions are needed: the newest generation and the caller's flag. In all other cases
    // novo.Multiplicador keeps its initial value, and no statement is run.
    if (pedido.Geracao == TGeracaoMapa::CarregarMapaPoltronaOperacaoSimultanea && pedido.OperacaoSimultanea) {
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kSqlMultiplicador);
        // The id is taken from the map object and not from the request, since a request may name
        // only the trip and carry 0 here.
        q->ParamByName("Horario_Id").SetAsInteger(mapa.Horario_Id());
        q->ParamByName("Origem_Codigo").SetAsString(mapa.Embarque);
        q->ParamByName("Destino_Codigo").SetAsString(mapa.Desembarque);
        q->Open();
        // No value from the function keeps the neutral multiplier.
        if (!q->IsEmpty() && !q->Fields(0).IsNull()) novo.Multiplicador = q->Fields(0).AsInteger();
    }
    novo.MapaPoltrona_Id = mapa.MapaPoltrona->Id;

    // Names and descriptions repeat across the markings: the names of all markings are read at once,
    // the ticket types once per call; a code not found there is asked as the host asks it, once.
    std::map<std::string, std::string> nomes = NomesDasMarcacoes(mapa), descricoes;
    {
        auto q = KorvaneServidor->CriarADQueryGravacao(kSqlTiposBilhete);
        q->Open();
        // emplace doesn't overwrite, so if a code came twice its first description would stay.
        for (; !q->Eof(); q->Next())
            descricoes.emplace(q->FieldByName("Codigo").AsString(), q->FieldByName("Descricao").AsString());
    }
    horarios::TFontesMapa fontes;
    // The two look-ups capture local maps by reference, so fontes is valid only inside this
    // method. MontarPacotes has to finish with them before it returns and must not keep them.
    fontes.SeccionamentoNome = [&](const std::string& codigo) {
        auto it = nomes.find(codigo);
        // A miss is asked once and stored; emplace returns the position of the new entry, so the
        // line below reads hits and misses alike. The next request for the same code is answered
        // from the map.
        if (it == nomes.end()) it = nomes.emplace(codigo, SeccionamentoNome(codigo)).first;
        return it->second;
    };
    fontes.TipoBilheteDescricao = [&](const std::string& codigo) {
        auto it = descricoes.find(codigo);
        // Same pattern as for the names. As the table was read in full above, this is reached only
        // by a code with no entry of exactly that spelling.
        if (it == descricoes.end()) it = descricoes.emplace(codigo, KorvaneServidor->TipoBilhete_Descricao(codigo)).first;
        return it->second;
    };
    horarios::MontarPacotes(mapa, pedido.Geracao, pedido.ListaDescontoPoltrona, fontes, novo.Pacotes);
    // The last step, with no failing look-up after it: true and a complete result always go
    // together.
    resultado = std::move(novo);
    return true;
}

namespace {

// Gathers the parameters common to all generations. The filter date and the simultaneous-operation
// flag aren't among them and keep their defaults, so the entry points that have them must set them
// on the returned object.
horarios::TPedidoMapa Pedido(TGeracaoMapa geracao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                const std::string& pDesembarque, const std::string& pAgencia,
                                std::int32_t pPassagem_Id, const std::string& pListaDescontoPoltrona)
{
    horarios::TPedidoMapa p;
    p.Geracao = geracao;
    p.Horario_Id = pHorario_Id;
    p.Viagem_Id = pViagem_Id;
    p.DataSaida = pDataSaida;
    p.Embarque = pEmbarque;
    p.Desembarque = pDesembarque;
    p.Agencia = pAgencia;
    p.Passagem_Id = pPassagem_Id;
    p.ListaDescontoPoltrona = pListaDescontoPoltrona;
    return p;
}

} // namespace

// One call of any generation: the packets common to all are assigned only by a call that loaded a
// map; a call that fails or names no trip leaves them as they were, with pMapaPoltrona_Id 0.
bool TSMHorarios::CarregarMapa(const horarios::TPedidoMapa& pedido, horarios::TResultadoMapa& r, rtl::Variant& pcds1, rtl::Variant& pcds2,
                               rtl::Variant& pcdsMarcacao, rtl::Variant& pcdsSituacao, std::int32_t& pMapaPoltrona_Id)
{
    // Taken before MontarMapaPoltrona and held until the packets are handed over, because the map
    // object is shared by the whole session. The public methods below rely on this lock and take
    // none of their own.
    auto trava = TravarChamada();
    // Set before any work, so 0 also stands when the loading throws.
    pMapaPoltrona_Id = 0;
    // r is filled only on success, so on this exit the entry points must not read their extra
    // packets from it.
    if (!MontarMapaPoltrona(pedido, r)) return false;
    pcds1 = r.Pacotes.Andar1;
    pcds2 = r.Pacotes.Andar2;
    pcdsMarcacao = r.Pacotes.Marcacao;
    pcdsSituacao = r.Pacotes.Situacao;
    pMapaPoltrona_Id = r.MapaPoltrona_Id;
    return true;
}

// The entry points differ in the generation they put in the request, which steers filter, prices
// and packet form, and in the extra packets they return. This one returns only the common packets,
// so the result of CarregarMapa isn't needed: the caller sees a failed load by pMapaPoltrona_Id
// being 0.
void TSMHorarios::CarregarMapaPoltrona(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                       rtl::Variant& pcdsSituacao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                       rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                       const std::string& pDesembarque, const std::string& pAgencia,
                                       std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                       const std::string& pListaDescontoPoltrona)
{
    horarios::TResultadoMapa r;
    CarregarMapa(Pedido(TGeracaoMapa::CarregarMapaPoltrona, pHorario_Id, pViagem_Id, pDataSaida, pEmbarque, pDesembarque,
                        pAgencia, pPassagem_Id, pListaDescontoPoltrona),
                 r, pcds1, pcds2, pcdsMarcacao, pcdsSituacao, pMapaPoltrona_Id);
}

// Same parameters and outputs as CarregarMapaPoltrona. Only the generation differs, and
// MontarPacotes receives it when it builds the packets.
void TSMHorarios::CarregarMapaPoltronaNew(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                          rtl::Variant& pcdsSituacao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                          rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                          const std::string& pDesembarque, const std::string& pAgencia,
                                          std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                          const std::string& pListaDescontoPoltrona)
{
    horarios::TResultadoMapa r;
    CarregarMapa(Pedido(TGeracaoMapa::CarregarMapaPoltronaNew, pHorario_Id, pViagem_Id, pDataSaida, pEmbarque,
                        pDesembarque, pAgencia, pPassagem_Id, pListaDescontoPoltrona),
                 r, pcds1, pcds2, pcdsMarcacao, pcdsSituacao, pMapaPoltrona_Id);
}

void TSMHorarios::CarregarMapaPoltrona_V2(rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao,
                                          rtl::Variant& pcdsSituacao, std::int32_t pHorario_Id, std::int32_t pViagem_Id,
                                          rtl::TDateTime pDataSaida, const std::string& pEmbarque,
                                          const std::string& pDesembarque, const std::string& pAgencia,
                                          std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                          const std::string& pListaDescontoPoltrona, rtl::Variant& pcdsMarcada)
{
    horarios::TResultadoMapa r;
    // pcdsMarcada follows the rule of the common packets: it is assigned after a successful load
    // and otherwise keeps the caller's value. Without the test, an empty packet from the unused r
    // would replace it.
    if (CarregarMapa(Pedido(TGeracaoMapa::CarregarMapaPoltrona_V2, pHorario_Id, pViagem_Id, pDataSaida, pEmbarque,
                            pDesembarque, pAgencia, pPassagem_Id, pListaDescontoPoltrona),
                     r, pcds1, pcds2, pcdsMarcacao, pcdsSituacao, pMapaPoltrona_Id))
        pcdsMarcada = r.Pacotes.Marcada;
}

void TSMHorarios::CarregarMapaPoltronaPrecificacao(rtl::Variant& pcds1, rtl::Variant& pcds2,
                                                   rtl::Variant& pcdsMarcacao, rtl::Variant& pcdsSituacao,
                                                   rtl::Variant& pcdsEspaco, std::int32_t pHorario_Id,
                                                   std::int32_t pViagem_Id, rtl::TDateTime pDataSaida,
                                                   const std::string& pEmbarque, const std::string& pDesembarque,
                                                   const std::string& pAgencia, std::int32_t pPassagem_Id,
                                                   std::int32_t& pMapaPoltrona_Id,
                                                   const std::string& pListaDescontoPoltrona)
{
    horarios::TResultadoMapa r;
    // The price packet is copied only when the load succeeded. It comes from the pricing module
    // and not from the map, so it travels beside Pacotes in the result.
    if (CarregarMapa(Pedido(TGeracaoMapa::CarregarMapaPoltronaPrecificacao, pHorario_Id, pViagem_Id, pDataSaida,
                            pEmbarque, pDesembarque, pAgencia, pPassagem_Id, pListaDescontoPoltrona),
                     r, pcds1, pcds2, pcdsMarcacao, pcdsSituacao, pMapaPoltrona_Id))
        pcdsEspaco = r.Espaco;
}

void TSMHorarios::CarregarMapaPoltronaPrecificacao_v2(rtl::Variant& pcds1, rtl::Variant& pcds2,
                                                      rtl::Variant& pcdsMarcacao, rtl::Variant& pcdsSituacao,
                                                      rtl::Variant& pcdsEspaco, std::int32_t pHorario_Id,
                                                      std::int32_t pViagem_Id, rtl::TDateTime pDataSaida,
                                                      rtl::TDateTime pDataViagemFiltro, const std::string& pEmbarque,
                                                      const std::string& pDesembarque, const std::string& pAgencia,
                                                      std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
                                                      const std::string& pListaDescontoPoltrona)
{
    auto pedido = Pedido(TGeracaoMapa::CarregarMapaPoltronaPrecificacao_v2, pHorario_Id, pViagem_Id, pDataSaida,
                         pEmbarque, pDesembarque, pAgencia, pPassagem_Id, pListaDescontoPoltrona);
    // Has to be set after Pedido, which doesn't take it, and before CarregarMapa.
    // MontarMapaPoltrona cuts it to the day and uses it only if the generation supports the
    // filter.
    pedido.DataViagemFiltro = pDataViagemFiltro;
    horarios::TResultadoMapa r;
    if (CarregarMapa(pedido, r, pcds1, pcds2, pcdsMarcacao, pcdsSituacao, pMapaPoltrona_Id)) pcdsEspaco = r.Espaco;
}

void TSMHorarios::CarregarMapaPoltronaOperacaoSimultanea(
    rtl::Variant& pcds1, rtl::Variant& pcds2, rtl::Variant& pcdsMarcacao, rtl::Variant& pcdsSituacao,
    rtl::Variant& pcdsEspaco, std::int32_t pHorario_Id, std::int32_t pViagem_Id, rtl::TDateTime pDataSaida,
    rtl::TDateTime pDataViagemFiltro, const std::string& pEmbarque, const std::string& pDesembarque,
    const std::string& pAgencia, bool eOperacaoSimultanea, std::int32_t pPassagem_Id, std::int32_t& pMapaPoltrona_Id,
    const std::string& pListaDescontoPoltrona, rpc::Out<std::int32_t>& iMultiplicadorBeneficioHorario)
{
    // The neutral value is set first, so that a call that loads no map, or fails, still hands back
    // a multiplier that changes nothing.
    iMultiplicadorBeneficioHorario = 1;
    auto pedido = Pedido(TGeracaoMapa::CarregarMapaPoltronaOperacaoSimultanea, pHorario_Id, pViagem_Id, pDataSaida,
                         pEmbarque, pDesembarque, pAgencia, pPassagem_Id, pListaDescontoPoltrona);
    pedido.DataViagemFiltro = pDataViagemFiltro;
    // Without this flag the call still returns prices and packets as usual, but the statement for
    // the multiplier isn't run.
    pedido.OperacaoSimultanea = eOperacaoSimultanea;
    horarios::TResultadoMapa r;
    if (CarregarMapa(pedido, r, pcds1, pcds2, pcdsMarcacao, pcdsSituacao, pMapaPoltrona_Id)) {
        pcdsEspaco = r.Espaco;
        // Overwrites the neutral 1 only after a successful load, with the value of the database
        // function or the initial one of the result.
        iMultiplicadorBeneficioHorario = r.Multiplicador;
    }
}

// One row per special-seat rule, its lists packed as text: commas separate entries and bars the
// fields inside one. Two age bands may read "0|12|50.00,60|120|30.00". A frequency starts with the
// seven weekdays from Sunday, then the holiday mark and the two dates, where '0' stands for a
// missing date; a NULL there would make CONCAT drop the whole entry. Cancelled validity periods
// are left out, and a list without entries is NULL, not an empty text.
rtl::Variant TSMHorarios::CarregarPoltronasEspeciais(std::int32_t pHorario_id)
{
    return KorvaneServidor->ResultOleVariant(kSqlPoltronasEspeciais, {{"Horario_Id", pHorario_id}});
}
