// The seat-map packet layouts: field groups of the marking packet and the order in which each
// generation lays them out.
#include "modules/horarios/MapaPoltronaLayout.h"

#include "platform/data/DataSet.h"

#include <initializer_list>
#include <string>

namespace horarios {

namespace {

using data::ftBoolean;
using data::ftCurrency;
using data::ftDate;
using data::ftDateTime;
using data::ftInteger;
using data::ftString;

using G = TGeracaoMapa;

// ---- The marking fields, by group ---------------------------------------------------------------

constexpr TCampoPacote kTipoBilhete[] = {
    {"TipoBilhete", ftString, 2},
    {"TipoBilhete_Descricao", ftString, 50},
};

// The short passenger group goes to four generations; CarregarMapaPoltronaPrecificacao_v2 and
// CarregarMapaPoltronaOperacaoSimultanea take kPassageiroLongo instead. Both groups hold
// Passageiro_Nome, Passageiro_RG and Passageiro_OrgaoExpedidor, so the row writer can fill these
// in either layout.
constexpr TCampoPacote kPassageiroCurto[] = {
    {"Passageiro_Nome", ftString, 100},
    {"Passageiro_Telefone", ftString, 12},
    {"Passageiro_Identidade", ftString, 15},
    {"Passageiro_OrgaoExpedidor", ftString, 6},
    {"Passageiro_RG", ftString, 20},
};

// Passageiro_OrgaoExpedidor and Passageiro_OrgaoExp are two separate fields here, and
// Passageiro_Telefone is wider than in the short group (15 against 12), so the two groups cannot
// be exchanged without changing the packet.
constexpr TCampoPacote kPassageiroLongo[] = {
    {"Passageiro_Identidade", ftString, 15},
    {"Passageiro_OrgaoExpedidor", ftString, 6},
    {"Passageiro_Reserva", ftBoolean},
    {"Passageiro_CPF", ftString, 14},
    {"Passageiro_Nome", ftString, 100},
    {"Passageiro_OrgaoExp", ftString, 6},
    {"Passageiro_RG", ftString, 20},
    {"Passageiro_Celular", ftString, 15},
    {"Passageiro_Telefone", ftString, 15},
    {"Passageiro_Email", ftString, 50},
    {"Passageiro_DataNascimento", ftDate},
};

constexpr TCampoPacote kViagem[] = {
    {"Empresa_Codigo", ftString, 5},
    {"Linha_Codigo", ftString, 5},
    {"Linha_Descricao", ftString, 65},
    {"Linha_Prefixo", ftString, 15},
    {"Categoria_Codigo", ftString, 2},
    {"Categoria_Id", ftInteger},
    {"Sentido", ftString, 5},
    {"Viagem_Id", ftInteger},
    {"DataHoraSaida", ftDateTime},
    {"DataHoraViagem", ftDateTime},
    {"Poltrona", ftInteger},
    {"Poltrona_Situacao", ftString, 20},
};

constexpr TCampoPacote kTrechoBilhete[] = {
    {"Origem_Codigo", ftString, 4},
    {"Destino_Codigo", ftString, 4},
    {"Embarque_Codigo", ftString, 4},
    {"Embarque_Nome", ftString, 30},
    {"Desembarque_Codigo", ftString, 4},
    {"Desembarque_Nome", ftString, 30},
    {"Agencia_Codigo", ftString, 4},
    {"Agencia_Nome", ftString, 30},
    {"Codigo", ftString, 5},
    {"Modelo", ftString, 10},
    {"Serie", ftString, 5},
    {"Bilhete", ftString, 10},
    {"ExpiraReserva", ftDateTime},
    {"Semaforo_Id", ftInteger},
    {"Marcacao_Sentido", ftString, 5},
};

constexpr TCampoPacote kListas[] = {
    {"PoltronaEspecialJovem", ftString, 15},
    {"PoltronaEspecialIdoso", ftString, 15},
    {"PoltronaEspecialIdosoParcial", ftString, 15},
    {"PoltronaEspecialMilitar", ftString, 15},
    {"PoltronaEspecialDeficiente", ftString, 15},
    {"PoltronaEspecialEspacoMulher", ftString, 15},
    {"PoltronaEspecialAcaoPromo", ftString, 15},
};
// A view of the first six entries, positions 0 to 5, which leaves out PoltronaEspecialAcaoPromo at
// position 6. It depends on that entry staying last: a list inserted before it would push another
// field out of the view.
constexpr std::span<const TCampoPacote> kListasSemAcaoPromo{kListas, 6};

constexpr TCampoPacote kOrdenacao[] = {{"Ordenacao", ftInteger}};
constexpr TCampoPacote kTipoMarcacao[] = {{"TipoMarcacao", ftString, 8}};
constexpr TCampoPacote kTarifa[] = {{"Tarifa", ftCurrency}};
constexpr TCampoPacote kPoltronaTarifaDesconto[] = {{"PoltronaTarifaDesconto", ftString, 16}};

// The counters, by the last word of their name, in the order of each generation.
constexpr TCampoPacote kContadores[] = {
    {"QtdPoltronaMarcadaJovem", ftInteger},
    {"QtdPoltronaMarcadaJovemParcial", ftInteger},
    {"QtdPoltronaMarcadaEstudanteParcial", ftInteger},
    {"QtdPoltronaMarcadaIdoso", ftInteger},
    {"QtdPoltronaMarcadaMilitar", ftInteger},
    {"QtdPoltronaMarcadaDeficiente", ftInteger},
    {"QtdPoltronaMarcadaEspacoMulher", ftInteger},
    {"QtdPoltronaMarcadaIdosoParcial", ftInteger},
    {"QtdPoltronaMarcadaAcaoPromo", ftInteger},
};
// The generations that lack some counters name theirs by position in kContadores.
constexpr int kOrdemContadoresNew[] = {0, 3, 4, 5, 6, 7, 2};
// Unlike kOrdemContadoresNew, this order ends with position 8 (QtdPoltronaMarcadaAcaoPromo) and
// has no position 2 (QtdPoltronaMarcadaEstudanteParcial). Inserting or moving an entry of
// kContadores changes what both arrays select, so they must be changed together.
constexpr int kOrdemContadoresV2[] = {0, 3, 4, 5, 6, 7, 8};

using Grupos = std::initializer_list<std::span<const TCampoPacote>>;

// Lays the groups end to end in the order given, then adds the counters picked by position. A
// generation with all nine counters passes kContadores as an ordinary group and leaves
// `contadores` empty.
std::vector<TCampoPacote> Juntar(Grupos grupos, std::span<const int> contadores = {})
{
    std::vector<TCampoPacote> campos;
    for (auto g : grupos) campos.insert(campos.end(), g.begin(), g.end());
    // Each position must be within 0 to 8, the range of kContadores. Position 3, for example, adds
    // QtdPoltronaMarcadaIdoso.
    for (int i : contadores) campos.push_back(kContadores[i]);
    return campos;
}

// ---- Gratuity rules -------------------------------------------------------------------------------

bool Todas(G) { return true; }
// Needed beside the check that the counter field exists: CarregarMapaPoltronaNew has
// QtdPoltronaMarcadaEstudanteParcial in its layout, but this answers false for it, so that rule
// does not run there.
bool ComParciais(G g) { return g == G::CarregarMapaPoltrona || Precificada(g); }

// Ticket types are compared as text, so the leading zero of "06" counts. No marking meets two
// rules: type "10" with fare 0 counts as Jovem, with any other fare as JovemParcial, while type
// "16" with a non-zero fare counts nowhere. An empty Lista means the rule only counts.
constexpr TRegraGratuidade kRegras[] = {
    {"QtdPoltronaMarcadaJovem", "PoltronaEspecialJovem", "10", TTarifaRegra::Zero, &Todas},
    {"QtdPoltronaMarcadaJovemParcial", "", "10", TTarifaRegra::NaoZero, &ComParciais},
    {"QtdPoltronaMarcadaIdoso", "PoltronaEspecialIdoso", "11", TTarifaRegra::Zero, &Todas},
    {"QtdPoltronaMarcadaIdosoParcial", "PoltronaEspecialIdosoParcial", "11", TTarifaRegra::NaoZero, &Todas},
    {"QtdPoltronaMarcadaMilitar", "PoltronaEspecialMilitar", "16", TTarifaRegra::Zero, &Todas},
    {"QtdPoltronaMarcadaDeficiente", "PoltronaEspecialDeficiente", "06", TTarifaRegra::Zero, &Todas},
    {"QtdPoltronaMarcadaEstudanteParcial", "", "18", TTarifaRegra::Qualquer, &ComParciais},
};

} // namespace

// The columns must be created in ascending order, because the seat writer addresses them by
// position: Coluna1 is field 0 and Coluna4 is field 3.
void DefinirAndar(data::TFieldDefs& defs)
{
    for (int i = 1; i <= kColunasAndar; ++i) defs.Add("Coluna" + std::to_string(i), ftInteger);
}

// Situacao receives the names given by NomeSituacao; the longest, mlPoltronaEspacoPanoramico, has
// 26 characters and fits in the 30.
void DefinirSituacao(data::TFieldDefs& defs, TGeracaoMapa geracao)
{
    defs.Add("Poltrona", ftInteger);
    defs.Add("Situacao", ftString, 30);
    defs.Add("Categoria", ftString, 2);
    if (geracao != G::CarregarMapaPoltronaNew) defs.Add("Categoria_Id", ftInteger);
}

// TipoBilh has the same 30 characters to which CortarTipoBilh cuts a description, so the text used
// to match rows is the text stored. Change both sizes together.
void DefinirMarcada(data::TFieldDefs& defs)
{
    defs.Add("TipoBilh", ftString, 30);
    defs.Add("QtdMarcada", ftInteger);
    defs.Add("QtdDisponivel", ftInteger);
    defs.Add("Gratuidade", ftString, 5);
}

// The order of the groups sets only the field order of the packet; the row writers find fields by
// name. Removing a group is different, since several of its fields are written without a null
// check.
std::vector<TCampoPacote> CamposMarcacao(TGeracaoMapa geracao)
{
    switch (geracao) {
    case G::CarregarMapaPoltrona:
        return Juntar({kOrdenacao, kTipoMarcacao, kTipoBilhete, kPassageiroCurto, kViagem, kTrechoBilhete,
                       kPoltronaTarifaDesconto, kListas, kContadores});
    case G::CarregarMapaPoltronaPrecificacao:
        return Juntar({kOrdenacao, kTipoMarcacao, kTipoBilhete, kPassageiroCurto, kViagem, kTrechoBilhete, kTarifa,
                       kPoltronaTarifaDesconto, kListas, kContadores});
    case G::CarregarMapaPoltronaPrecificacao_v2:
    case G::CarregarMapaPoltronaOperacaoSimultanea:
        return Juntar({kTipoMarcacao, kTipoBilhete, kOrdenacao, kPassageiroLongo, kViagem, kTrechoBilhete, kTarifa,
                       kPoltronaTarifaDesconto, kListas, kContadores});
    case G::CarregarMapaPoltronaNew:
        return Juntar({kOrdenacao, kTipoMarcacao, kPassageiroCurto, kViagem, kTrechoBilhete, kPoltronaTarifaDesconto,
                       kListasSemAcaoPromo},
                      kOrdemContadoresNew);
    case G::CarregarMapaPoltrona_V2:
        return Juntar({kOrdenacao, kViagem, kTipoMarcacao, kPassageiroCurto, kTrechoBilhete, kPoltronaTarifaDesconto,
                       kListas},
                      kOrdemContadoresV2);
    }
    // Reached only with a value outside the six enumerators; the marking packet then gets no
    // fields from here.
    return {};
}

void DefinirMarcacao(data::TFieldDefs& defs, TGeracaoMapa geracao) { data::DefinirCampos(defs, CamposMarcacao(geracao)); }

// Must stay in step with the layouts that include kTipoBilhete: MontarPacotes writes both ticket
// type fields through unchecked pointers when this is true.
bool TemTipoBilhete(TGeracaoMapa geracao) { return geracao == G::CarregarMapaPoltrona || Precificada(geracao); }

// Must match the layouts that include kTarifa, because the discount rows write Tarifa unchecked
// when this is true. It also decides, through ComParciais and TemTipoBilhete, which rules and
// ticket type fields apply.
bool Precificada(TGeracaoMapa geracao)
{
    return geracao == G::CarregarMapaPoltronaPrecificacao || geracao == G::CarregarMapaPoltronaPrecificacao_v2 ||
           geracao == G::CarregarMapaPoltronaOperacaoSimultanea;
}

bool TemDataViagemFiltro(TGeracaoMapa geracao)
{
    return geracao == G::CarregarMapaPoltronaPrecificacao_v2 || geracao == G::CarregarMapaPoltronaOperacaoSimultanea;
}

// The span views a constant table that lives as long as the program, so callers may keep pointers
// to its rules, as TContagem does.
std::span<const TRegraGratuidade> RegrasGratuidade() { return kRegras; }

} // namespace horarios
