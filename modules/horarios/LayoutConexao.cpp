/*
 * Builds the field definitions of the connection packets out of one constant table of names, types
 * and sizes. The second-generation legs take the whole table in its own order; the first
 * generation and the list of legs name the fields they want, and a lookup by name fetches the type
 * and size. The order in which the names are written is thus the order of the fields in the
 * packet, while a type or size is changed once, in the table, for all three. The totals stand
 * apart: their fields are not in the table and are added directly.
 */
#include "modules/horarios/LayoutConexao.h"

#include "platform/data/CampoPacote.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Exceptions.h"

#include <initializer_list>
#include <string_view>

using namespace data;

namespace horarios {

namespace {

// Every field of the legs packets, in the order of the second generation.
constexpr TCampoPacote kCampos[] = {
    {"Ordem", ftAutoInc, 0},
    {"Horario_Id", ftInteger, 0},
    {"Viagem_Id", ftInteger, 0},
    {"Conexao_Id", ftInteger, 0},
    {"DataSaida", ftDate, 0},
    {"HoraSaida", ftTime, 0},
    {"DataHoraSaida", ftDateTime, 0},
    {"DataHoraInicial", ftDateTime, 0},
    {"DataHoraViagem", ftDateTime, 0},
    {"Tipo", ftString, 12},
    {"Linha_Id", ftInteger, 0},
    {"Linha_Codigo", ftString, 5},
    {"Linha_Descricao", ftString, 65},
    {"Linha_Prefixo", ftString, 15},
    {"Descricao", ftString, 65},
    {"Sentido", ftString, 5},
    {"Tarifa", ftCurrency, 0},
    {"TarifaVisualizar", ftString, 50},
    {"TarifaMax", ftCurrency, 0},
    {"TarifaPromocional", ftInteger, 0},
    {"TarifaPromocionalMsgVigencia", ftString, 170},
    {"ListaDescontoPoltrona", ftString, 2000},
    {"ListaTarifaPoltrona", ftString, 2000},
    {"Empresa_Codigo", ftString, 5},
    {"Empresa_Nome", ftString, 50},
    {"CategoriaSAT_Lista", ftString, 100},
    {"Categoria_DescricaoReduzida_Lista", ftString, 100},
    {"CategVisualizar", ftString, 100},
    {"Categoria_Codigo", ftString, 2},
    {"Categoria_Descricao", ftString, 15},
    {"Categoria_DescricaoReduzida", ftString, 5},
    {"Categoria_Id", ftInteger, 0},
    {"DataHoraChegada", ftDateTime, 0},
    {"TempoViagem", ftInteger, 0},
    {"TipoVeiculo_Id", ftInteger, 0},
    {"ReceitaTotal", ftCurrency, 0},
    {"KmTotal", ftCurrency, 0},
    {"ReceitaKm", ftCurrency, 0},
    {"Origem_Codigo", ftString, 4},
    {"Destino_Codigo", ftString, 4},
    {"Embarque_Codigo", ftString, 4},
    {"Desembarque_Codigo", ftString, 4},
    {"PoltronaEspecialJovem", ftInteger, 0},
    {"PoltronaEspecialIdoso", ftInteger, 0},
    {"PoltronaEspecialIdosoParcial", ftInteger, 0},
    {"PoltronaEspecialDeficiente", ftInteger, 0},
    {"PoltronaEspecialAcaoPromo", ftInteger, 0},
    {"PoltronaEspecialEspacoMulher", ftInteger, 0},
    {"PoltronaEspecialJovemIdent", ftString, 100},
    {"PoltronaEspecialIdosoIdent", ftString, 100},
    {"PoltronaEspecialIdosoParcialIdent", ftString, 100},
    {"PoltronaEspecialDeficienteIdent", ftString, 100},
    {"PoltronaEspecialEspacoMulherIdent", ftString, 100},
    {"PoltronaEspecialAcaoPromoIdent", ftString, 100},
    {"Poltronas", ftString, 1000},
    {"Viagem_Situacao", ftString, 10},
    {"Viagem_TipoBloqueio", ftString, 10},
    {"Viagem_Restricao", ftString, 60},
    {"Horario_Paralisado", ftBoolean, 0},
    {"DataViagem", ftDateTime, 0},
    {"HoraViagem", ftDateTime, 0},
    {"DataChegada", ftDateTime, 0},
    {"HoraChegada", ftDateTime, 0},
    {"DataSaidaRef", ftDateTime, 0},
    {"HoraSaidaRef", ftDateTime, 0},
    {"DataSaidaInicial", ftDateTime, 0},
    {"HoraSaidaInicial", ftDateTime, 0},
    {"Linha_Recurso", ftInteger, 0},
    {"Linha_Tipo", ftString, 20},
    {"TipoVeiculo_DescEmpresa", ftString, 65},
    {"TarifaBase", ftCurrency, 0},
    {"TarifaPrecificada", ftCurrency, 0},
    {"Adicionais", ftCurrency, 0},
    {"PrecoApOtimo", ftCurrency, 0},
    {"PrecoApBom", ftCurrency, 0},
    {"PrecoApMedio", ftCurrency, 0},
    {"PrecoApMinimo", ftCurrency, 0},
    {"PrecoApNenhum", ftCurrency, 0},
    {"PrecoEspacoPanoramico", ftCurrency, 0},
    {"PrecoEspacoConfort", ftCurrency, 0},
    {"PrecoEspacoEconomico", ftCurrency, 0},
    {"PrecoEspacoMulher", ftCurrency, 0},
    {"PrecoEspacoNenhum", ftCurrency, 0},
    {"ListaAcrescimoDescontoPoltronaPrecificacao", ftString, 2000},
    {"ListaTarifaCategoria", ftString, 50},
    {"Precificacao_Id", ftInteger, 0},
    {"ListaPrecoEspacoNenhum", ftString, 2000},
    {"ListaPrecoEspacoPanoramico", ftString, 2000},
    {"ListaPrecoEspacoConfort", ftString, 2000},
    {"ListaPrecoEspacoEconomico", ftString, 2000},
    {"ListaPrecoEspacoMulher", ftString, 2000},
    {"ListaPrecoApOtimo", ftString, 2000},
    {"ListaPrecoApBom", ftString, 2000},
    {"ListaPrecoApMedio", ftString, 2000},
    {"ListaPrecoApMinimo", ftString, 2000},
    {"ListaPrecoApNenhum", ftString, 2000},
    {"ListaTarifaPrecificada", ftString, 2000},
    {"ListaIdPrecificacao", ftString, 100},
    {"ListaAdicionaisCategoria", ftString, 100},
    {"ListaTarifaPrecificadaPorCategoria", ftString, 100},
    {"ListaPoltrona", ftString, 2000},
    {"ListaPrecificacaoVedidIrir", ftString, 2000},
    {"Fidelidade_Id", ftInteger, 0},
    {"Fidelidade_Descricao", ftString, 40},
    {"Fidelidade_Percentual", ftCurrency, 0},
    {"Fidelidade_TarifaVisualizar", ftString, 30},
    {"Fidelidade_VendaEmAberto", ftBoolean, 0},
    {"Fidelidade_VendaAntecipada", ftBoolean, 0},
    {"Fidelidade_Ativo", ftBoolean, 0},
    {"DescontoForma_FidelidadeComPix", ftString, 30},
    {"DescontoForma_Pix", ftString, 30},
    {"CashBack_Ativo", ftBoolean, 0},
    {"CashBack_Id", ftInteger, 0},
    {"CashBack_Tipo", ftString, 20},
    {"CashBack_Descricao", ftString, 50},
    {"CashBack_Valor", ftCurrency, 0},
    {"CashBack_VendaEmAberto", ftBoolean, 0},
    {"ClasseTarifaria_Id", ftInteger, 0},
    {"ClasseTarifaria_Descricao", ftString, 50},
    {"ClasseTarifaria_PercentualLight", ftCurrency, 0},
    {"ClasseTarifaria_PercentualStandard", ftCurrency, 0},
    {"ClasseTarifaria_PercentualPremium", ftCurrency, 0},
    {"Horario_OperacaoSimultanea", ftBoolean, 0},
};

// Finds a table entry by its exact name, letter case included. The reference returned points into
// the constant table, so it stays valid for the whole run and Definir may take its address.
const TCampoPacote& Buscar(std::string_view nome)
{
    // A linear scan, at most 123 comparisons per name. The first match wins, so names must stay
    // unique in the table: a second entry of the same name would not be reached from here, though
    // DefinirCamposConexaoV2 would still hand it over.
    for (const TCampoPacote& c : kCampos)
        if (nome == c.Nome)
            return c;
    // A misspelt name in one of the lists below, or a field taken out of kCampos while a list
    // still names it, ends here when the layout is built, not at compile time.
    throw rtl::Exception("Campo desconhecido no pacote de conexão: " + std::string(nome));
}

// Defines the named fields in the order given, which need not be the table's: "Tarifa",
// "TarifaPrecificada" gives two neighbouring currency fields, although many entries lie between
// them in kCampos.
void Definir(TFieldDefs& defs, std::initializer_list<const char*> nomes)
{
    // The address and the count 1 pass one table entry as a run of one, so a named field goes
    // through the same DefinirCampos as the whole table. If Buscar throws midway, the names before
    // it have already been handed to defs, and the caller is left with a partial layout.
    for (const char* nome : nomes) DefinirCampos(defs, {&Buscar(nome), 1});
}

} // namespace

// Passes the table itself: adding, removing or moving a row of kCampos changes this packet at
// once, whereas the two name lists below must be edited by hand to gain a field.
void DefinirCamposConexaoV2(TFieldDefs& defs) { DefinirCampos(defs, kCampos); }

// The first generation leaves out, among others, the Fidelidade, CashBack and ListaPreco groups of
// the table but keeps the five ClasseTarifaria fields, which close the packet.
void DefinirCamposConexao(TFieldDefs& defs)
{
    // The order is this packet's own: TarifaPrecificada comes right after Tarifa, and
    // ListaTarifaCategoria right before Categoria_Id. Sorting the list to match the table would
    // move fields under a reader that goes by position.
    Definir(defs, {"Ordem", "Horario_Id", "Viagem_Id", "Conexao_Id", "DataSaida", "HoraSaida", "DataHoraSaida",
                   "DataHoraInicial", "DataHoraViagem", "Tipo", "Linha_Id", "Linha_Codigo", "Linha_Descricao",
                   "Linha_Prefixo", "Descricao", "Sentido", "Tarifa", "TarifaPrecificada", "TarifaVisualizar",
                   "Empresa_Codigo", "Empresa_Nome", "CategoriaSAT_Lista", "Categoria_DescricaoReduzida_Lista",
                   "CategVisualizar", "Categoria_Codigo", "Categoria_Descricao", "Categoria_DescricaoReduzida",
                   "ListaTarifaCategoria", "Categoria_Id", "DataHoraChegada", "TempoViagem", "TipoVeiculo_Id",
                   "ReceitaTotal", "KmTotal", "ReceitaKm", "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo",
                   "Desembarque_Codigo", "PoltronaEspecialJovem", "PoltronaEspecialIdoso",
                   "PoltronaEspecialIdosoParcial", "PoltronaEspecialDeficiente", "PoltronaEspecialAcaoPromo",
                   "PoltronaEspecialEspacoMulher", "PoltronaEspecialJovemIdent", "PoltronaEspecialIdosoIdent",
                   "PoltronaEspecialIdosoParcialIdent", "PoltronaEspecialDeficienteIdent",
                   "PoltronaEspecialEspacoMulherIdent", "PoltronaEspecialAcaoPromoIdent", "Poltronas",
                   "ClasseTarifaria_Id", "ClasseTarifaria_Descricao", "ClasseTarifaria_PercentualLight",
                   "ClasseTarifaria_PercentualStandard", "ClasseTarifaria_PercentualPremium"});
}

// A shorter leg row: of the category fields it carries Categoria_Codigo alone, and it has no
// ClasseTarifaria fields.
void DefinirCamposListaConexao(TFieldDefs& defs)
{
    // Here too the order departs from the table: PoltronaEspecialEspacoMulher stands before
    // PoltronaEspecialDeficiente, and Tarifa and Poltronas come last. PoltronaEspecialEspacoMulher
    // has no Ident text beside it in this packet, unlike the other four special-seat numbers.
    Definir(defs, {"Ordem", "Horario_Id", "Viagem_Id", "Conexao_Id", "DataSaida", "HoraSaida", "DataHoraSaida",
                   "DataHoraInicial", "DataHoraViagem", "Tipo", "Linha_Id", "Linha_Codigo", "Linha_Descricao",
                   "Linha_Prefixo", "Descricao", "Sentido", "Empresa_Codigo", "Empresa_Nome", "Categoria_Codigo",
                   "DataHoraChegada", "TempoViagem", "TipoVeiculo_Id", "ReceitaTotal", "KmTotal", "ReceitaKm",
                   "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo",
                   "PoltronaEspecialJovem", "PoltronaEspecialIdoso", "PoltronaEspecialIdosoParcial",
                   "PoltronaEspecialEspacoMulher", "PoltronaEspecialDeficiente", "PoltronaEspecialJovemIdent",
                   "PoltronaEspecialIdosoIdent", "PoltronaEspecialIdosoParcialIdent",
                   "PoltronaEspecialDeficienteIdent", "Tarifa", "Poltronas"});
}

// These names do not exist in kCampos, so going through Definir would throw; a change of type in
// the table does not reach them either.
void DefinirCamposTotalizacao(TFieldDefs& defs)
{
    // The types are kept by hand in step with the leg fields of like name: ReceitaTotal, KmTotal,
    // ReceitaKm and Tarifa are currency in the table, the distance included.
    defs.Add("ReceitaTotalConexao", ftCurrency);
    defs.Add("KmTotalConexao", ftCurrency);
    defs.Add("ReceitaKmConexao", ftCurrency);
    defs.Add("TarifaConexao", ftCurrency);
    // An integer, as TempoViagem is for a leg.
    defs.Add("TempoTotalConexao", ftInteger);
}

} // namespace horarios
