// Seat-map packets built from a loaded TZuMapaLugar.
#include "modules/horarios/MapaPoltronaPacotes.h"

#include "common/ZuUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace horarios {

namespace {

// Indexed by the numeric value of the seat situation, so the order must be that of the
// enumeration. Value 0 has an empty name.
constexpr std::array<std::string_view, 24> kNomesSituacao = {
    "",
    "mlCota",
    "mlCamaMotorista",
    "mlAprovOtimo",
    "mlAprovBom",
    "mlAprovMedio",
    "mlAprovMinimo",
    "mlVendida",
    "mlPassIdoso",
    "mlPassDeficiente",
    "mlPassJovem",
    "mlPassAcoesPromocionais",
    "mlALPReserva",
    "mlResDisp",
    "mlResNaoDisp",
    "mlReservaJovem",
    "mlReservaIdoso",
    "mlReservaDeficiente",
    "mlReservaAcaoPromocional",
    "mlEspacoMulher",
    "mlPoltronaEspacoPanoramico",
    "mlPoltronaEspacoEconomico",
    "mlPoltronaEspacoConfort",
    "mlBloqueada",
};
// With 24 names, mlBloqueada must have the value 23. A situation inserted before it without a name
// here stops the build; two names swapped in the table, or a value added after mlBloqueada, would
// not be noticed.
static_assert(mlBloqueada + 1 == kNomesSituacao.size());

// Kept as strings rather than literals so that ContarMarcada can bind a reference to one or the
// other without making a copy.
const std::string kSim = "SIM";
const std::string kNao = "NÃO";

[[noreturn]] void ForaDaGrade(int indice)
{
    throw rtl::EListError("List index out of bounds (" + std::to_string(indice) + ")");
}

// Seat n of a floor at record Linha, field Coluna; lines up to it are added empty.
void Posicionar(data::TClientDataSet& andar, const TZuMapaLugarMapaPoltronaItem& p)
{
    // Lines count from 1, while the error reports the index from 0: Linha 0 raises "List index out
    // of bounds (-1)". The loop below would add nothing for such a line and leave no record to
    // position on.
    if (p.Linha < 1) ForaDaGrade(p.Linha - 1);
    while (andar.RecordCount() < p.Linha) {
        andar.Append();
        andar.Post();
    }
    andar.SetRecNo(p.Linha);
    andar.Edit();
    // Coluna also counts from 1, so column 2 is field 1, named Coluna2. Two seats with the same
    // line and column share one cell, and the later one in the list stays.
    andar.Fields(p.Coluna - 1).SetAsInteger(p.Numero);
    andar.Post();
}

std::string CategoriaDaPoltrona(const TZuMapaLugar& mapa, std::int32_t numero)
{
    // Both conditions are required before the category is looked up by seat number; otherwise
    // every seat takes the category of the trip's vehicle type.
    if (mapa.MapaPoltrona->TipoVeiculoMisto && mapa.VendaMultiplasTarifas == 1) {
        // A seat below the first vehicle type's first seat takes the trip's category.
        if (auto tipo = mapa.MapaPoltrona->TipoVeiculoLista->BuscarCategoria(numero)) return tipo->CategoriaSAT;
    }
    return mapa.TipoVeiculo->CategoriaSAT;
}

// The marking fields that the rows write, resolved once (nullptr where the generation lacks one).
struct TCamposMarcacao {
    // Build it after CreateDataSet, as MontarPacotes does, and use it only while that data set
    // lives: it keeps pointers to fields it does not own.
    explicit TCamposMarcacao(const data::TDataSet& ds)
        : Ordenacao(ds.FindField("Ordenacao")), Poltrona(ds.FindField("Poltrona")),
          TipoMarcacao(ds.FindField("TipoMarcacao")), TipoBilhete(ds.FindField("TipoBilhete")),
          TipoBilhete_Descricao(ds.FindField("TipoBilhete_Descricao")), Nome(ds.FindField("Passageiro_Nome")),
          RG(ds.FindField("Passageiro_RG")), OrgaoExpedidor(ds.FindField("Passageiro_OrgaoExpedidor")),
          Origem(ds.FindField("Origem_Codigo")), Destino(ds.FindField("Destino_Codigo")),
          Embarque(ds.FindField("Embarque_Codigo")), EmbarqueNome(ds.FindField("Embarque_Nome")),
          Desembarque(ds.FindField("Desembarque_Codigo")), DesembarqueNome(ds.FindField("Desembarque_Nome")),
          Agencia(ds.FindField("Agencia_Codigo")), AgenciaNome(ds.FindField("Agencia_Nome")),
          Codigo(ds.FindField("Codigo")), Modelo(ds.FindField("Modelo")), Serie(ds.FindField("Serie")),
          Bilhete(ds.FindField("Bilhete")), ExpiraReserva(ds.FindField("ExpiraReserva")),
          Tarifa(ds.FindField("Tarifa")), PoltronaTarifaDesconto(ds.FindField("PoltronaTarifaDesconto"))
    {
    }
    data::TField *Ordenacao, *Poltrona, *TipoMarcacao, *TipoBilhete, *TipoBilhete_Descricao, *Nome, *RG,
        *OrgaoExpedidor, *Origem, *Destino, *Embarque, *EmbarqueNome, *Desembarque, *DesembarqueNome, *Agencia,
        *AgenciaNome, *Codigo, *Modelo, *Serie, *Bilhete, *ExpiraReserva, *Tarifa, *PoltronaTarifaDesconto;
};

// Skips a field that the layout lacks, so the caller needs no test for the generation.
void Escrever(data::TField* campo, const std::string& valor)
{
    if (campo) campo->SetAsString(valor);
}

// The running gratuity counts of one call: per rule of the generation its field, count and list.
class TContagem {
public:
    // Keeps only the rules that apply to the generation and whose counter is in the packet. For
    // CarregarMapaPoltrona_V2 five of the seven remain, as ComParciais rejects JovemParcial and
    // EstudanteParcial.
    TContagem(const data::TDataSet& ds, TGeracaoMapa geracao)
    {
        for (const auto& r : RegrasGratuidade()) {
            if (!r.Aplica(geracao)) continue;
            data::TField* contador = ds.FindField(r.Contador);
            if (!contador) continue;
            regras_.push_back({&r, contador, r.Lista.empty() ? nullptr : ds.FindField(r.Lista), 0, {}});
        }
    }

    // Writes into the current record, so it must run between Append and Post of the marking's row.
    // Each matching row gets the total so far, not the final one: seats 5 and 7, both type "10"
    // with fare 0, give count 1 and list "5, " on the first row, then 2 and "5, 7, " on the
    // second. Rows that match no rule get no counter.
    void Contar(const TZuMapaLugarMarcacao& m)
    {
        // Currency() is zero, so this is an exact test: a fare of one cent already counts as
        // non-zero.
        const bool zero = m.Bilhete->Tarifa == rtl::Currency();
        for (auto& e : regras_) {
            if (m.Bilhete->Tipo != e.Regra->TipoBilhete) continue;
            if (e.Regra->Tarifa == TTarifaRegra::Zero && !zero) continue;
            if (e.Regra->Tarifa == TTarifaRegra::NaoZero && zero) continue;
            e.Contador->SetAsInteger(++e.Quantidade);
            if (e.Lista) {
                e.Texto += rtl::IntToStr(m.Poltrona) + ", ";
                e.Lista->SetAsString(e.Texto);
            }
        }
    }

private:
    // Regra points into the constant rule table and the two fields belong to the data set; only
    // the count and the text are the entry's own.
    struct Estado {
        const TRegraGratuidade* Regra;
        data::TField* Contador;
        data::TField* Lista;
        std::int32_t Quantidade;
        std::string Texto;
    };
    std::vector<Estado> regras_;
};

// Rows of the marked special seats, kept in order of their first appearance.
struct TLinhaMarcada {
    std::string TipoBilh;
    // Null on a row that Disponibilidade added for a special seat type with no marking, which
    // keeps it apart from a counted number.
    rtl::Variant QtdMarcada;
    // Stays null unless Disponibilidade finds a special seat entry with this row's description.
    rtl::Variant QtdDisponivel;
    // "SIM" for fare zero, "NÃO" for any other fare, and null on a row that came from availability
    // alone.
    rtl::Variant Gratuidade;
};

std::string CortarTipoBilh(const std::string& descricao) { return rtl::Copy(descricao, 1, 30); }

// Rows are keyed by description and gratuity together, so one ticket type sold both at zero and at
// a fare takes two rows, each with its own count. The description is cut first, so types that
// differ only after character 30 share a row.
void ContarMarcada(std::vector<TLinhaMarcada>& linhas, const TZuMapaLugarMarcacao& m, const TFontesMapa& fontes)
{
    const std::string descricao = CortarTipoBilh(fontes.TipoBilheteDescricao(m.Bilhete->Tipo));
    const std::string& gratuidade = m.Bilhete->Tarifa == rtl::Currency() ? kSim : kNao;
    for (auto& l : linhas) {
        if (l.TipoBilh == descricao && !l.Gratuidade.IsNull() && l.Gratuidade.AsString() == gratuidade) {
            l.QtdMarcada = rtl::Variant(l.QtdMarcada.IsNull() ? 1 : l.QtdMarcada.AsInteger() + 1);
            return;
        }
    }
    linhas.push_back({descricao, rtl::Variant(1), rtl::Null, rtl::Variant(gratuidade)});
}

// Turns the name of a special seat type into a ticket type code, so that its description comes
// from the same source as those of the markings and the two can be matched. An unlisted name gives
// an empty code, which the caller still looks up.
std::string TipoDoEspecial(const std::string& tipo)
{
    if (IgualTexto(tipo, "Ação promocional")) return "20";
    if (IgualTexto(tipo, "Idoso") || IgualTexto(tipo, "Idoso parcial")) return "11";
    if (IgualTexto(tipo, "Deficiente")) return "06";
    if (IgualTexto(tipo, "Jovem")) return "10";
    return {};
}

// Runs after all markings are counted, so that it can complete their rows. It matches by
// description alone and stops at the first hit: when a type has both a "SIM" and a "NÃO" row, the
// one that appeared first gets the quantity.
void Disponibilidade(std::vector<TLinhaMarcada>& linhas, const TZuMapaLugar& mapa, const TFontesMapa& fontes)
{
    for (int i = 0; i < mapa.PoltronaEspecialLista->Count(); ++i) {
        const auto* e = mapa.PoltronaEspecialLista->GetItem(i);
        const std::string descricao = CortarTipoBilh(fontes.TipoBilheteDescricao(TipoDoEspecial(e->Tipo)));
        TLinhaMarcada* linha = nullptr;
        for (auto& l : linhas)
            if (l.TipoBilh == descricao) {
                linha = &l;
                break;
            }
        // Growing the vector can move its rows, so the pointer is used only within this pass of
        // the loop and searched again for the next entry.
        if (!linha) linha = &linhas.emplace_back(TLinhaMarcada{descricao, rtl::Null, rtl::Null, rtl::Null});
        linha->QtdDisponivel = rtl::Variant(e->Quantidade);
    }
}

// The quantities and the gratuity go in as variants, so a null stays a null in the packet instead
// of becoming 0 or an empty text.
rtl::Variant PacoteMarcada(const std::vector<TLinhaMarcada>& linhas)
{
    data::TClientDataSet cds;
    DefinirMarcada(cds.FieldDefs());
    cds.CreateDataSet();
    for (const auto& l : linhas) {
        cds.Append();
        cds.FieldByName("TipoBilh").SetAsString(l.TipoBilh);
        cds.FieldByName("QtdMarcada").SetValue(l.QtdMarcada);
        cds.FieldByName("QtdDisponivel").SetValue(l.QtdDisponivel);
        cds.FieldByName("Gratuidade").SetValue(l.Gratuidade);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Discount rows: the list split at ";" by the delimited-text rules (a blank also ends an entry).
void LinhasDeDesconto(data::TClientDataSet& cds, const TCamposMarcacao& f, const TZuMapaLugar& mapa,
                      const std::string& lista, bool precificada)
{
    // Each entry is read as a two-character seat number, one character that is skipped, then up to
    // 15 characters of text: "05-A&B" gives seat 5 the text "A com B".
    rtl::TStringList entradas;
    entradas.Delimiter = ';';
    entradas.SetDelimitedText(lista);
    const auto& poltronas = *mapa.MapaPoltrona->ItemLista;
    for (int i = 0; i < poltronas.Count(); ++i) {
        const std::int32_t numero = poltronas[i]->Numero;
        // The number is padded to match the entry's prefix: seat 5 is looked up as "05". The first
        // entry with that prefix wins.
        const std::string codigo = StrZero(rtl::IntToStr(numero), 2);
        std::string texto;
        for (const auto& e : entradas)
            if (rtl::Copy(e, 1, 2) == codigo) {
                texto = SubstituirTodos(rtl::Copy(e, 4, 15), "&", " com ");
                break;
            }
        // A seat without an entry, or whose entry has nothing after its third character, gets no
        // discount row.
        if (texto.empty()) continue;
        cds.Append();
        // Marks the row as a discount; the rows of real markings have 1 here. A seat that is sold
        // and also discounted therefore appears in both kinds of row.
        f.Ordenacao->SetAsInteger(2);
        f.Poltrona->SetAsInteger(numero);
        f.PoltronaTarifaDesconto->SetAsString(texto);
        f.TipoMarcacao->SetAsString("Passagem");
        // Nothing prices a discounted seat here: its Tarifa is zero.
        if (precificada) f.Tarifa->SetAsCurrency(rtl::Currency());
        cds.Post();
    }
}

} // namespace

// A value past the table gives an empty text instead of reading outside it; a negative one becomes
// a very large index in the cast and ends the same way.
std::string NomeSituacao(TZuMapaLugarPoltronaSituacao s)
{
    const auto i = static_cast<std::size_t>(s);
    return i < kNomesSituacao.size() ? std::string(kNomesSituacao[i]) : std::string();
}

// Fills four data sets in memory, and a fifth for CarregarMapaPoltrona_V2, then hands them over
// together. Markings come before availability and discount rows, since availability completes rows
// that the markings created.
void MontarPacotes(const TZuMapaLugar& mapa, TGeracaoMapa geracao, const std::string& listaDescontoPoltrona,
                   const TFontesMapa& fontes, TPacotesMapa& pacotes)
{
    data::TClientDataSet andar1, andar2, situacao, marcacao;
    DefinirAndar(andar1.FieldDefs());
    DefinirAndar(andar2.FieldDefs());
    DefinirSituacao(situacao.FieldDefs(), geracao);
    DefinirMarcacao(marcacao.FieldDefs(), geracao);
    for (auto* cds : {&andar1, &andar2, &situacao, &marcacao}) {
        // The rows are new data and not edits to be sent back, so no change log is kept for them.
        cds->LogChanges = false;
        cds->CreateDataSet();
    }

    // Floors and situations, in the order of the map's seat list.
    const auto& poltronas = *mapa.MapaPoltrona->ItemLista;
    // Fields exist once the data set is created, so they are looked up here, once, instead of for
    // every seat.
    data::TField& sPoltrona = situacao.FieldByName("Poltrona");
    data::TField& sSituacao = situacao.FieldByName("Situacao");
    data::TField& sCategoria = situacao.FieldByName("Categoria");
    for (int i = 0; i < poltronas.Count(); ++i) {
        const auto& p = *poltronas[i];
        // A seat on a floor other than 1 or 2 is placed in no grid but still gets its situation
        // row.
        if (p.Andar == 1) Posicionar(andar1, p);
        if (p.Andar == 2) Posicionar(andar2, p);
        situacao.Append();
        sPoltrona.SetAsInteger(p.Numero);
        // The situation is that of the seat found by number, not of `p` itself, so list entries
        // that repeat a number show the same situation.
        const auto* achada = poltronas.Buscar(p.Numero);
        sSituacao.SetAsString(achada ? NomeSituacao(achada->Situacao) : std::string());
        sCategoria.SetAsString(CategoriaDaPoltrona(mapa, p.Numero));
        situacao.Post();
    }

    // Markings, with the running gratuity counts.
    const TCamposMarcacao f(marcacao);
    TContagem contagem(marcacao, geracao);
    std::vector<TLinhaMarcada> marcadas;
    // Decides whether the two ticket type fields are written; their pointers are null in the
    // generations that answer false.
    const bool comTipoBilhete = TemTipoBilhete(geracao);
    const bool v2 = geracao == TGeracaoMapa::CarregarMapaPoltrona_V2;
    const auto& marcacoes = *mapa.MarcacaoLista;
    for (int i = 0; i < marcacoes.Count(); ++i) {
        const auto& m = *marcacoes[i];
        const auto& b = *m.Bilhete;
        marcacao.Append();
        // Written without a null check, like Poltrona and the leg and ticket fields below, because
        // every generation's layout includes them. A new layout must do the same.
        f.Ordenacao->SetAsInteger(1);
        f.Poltrona->SetAsInteger(m.Poltrona);
        // The ticket being edited (mlIgnorar) shows as a sale.
        const bool reserva = m.Tipo == mlReserva;
        f.TipoMarcacao->SetAsString(reserva ? "Reserva" : "Passagem");
        Escrever(f.Nome, m.Passageiro->Nome);
        Escrever(f.RG, m.Passageiro->NumDoc);
        Escrever(f.OrgaoExpedidor, m.Passageiro->OrgExp);
        // A marking has one boarding and one landing point, so origin repeats the boarding code
        // and destination the landing code.
        f.Origem->SetAsString(m.Embarque);
        f.Embarque->SetAsString(m.Embarque);
        f.Destino->SetAsString(m.Desembarque);
        f.Desembarque->SetAsString(m.Desembarque);
        f.EmbarqueNome->SetAsString(fontes.SeccionamentoNome(m.Embarque));
        f.DesembarqueNome->SetAsString(fontes.SeccionamentoNome(m.Desembarque));
        f.Agencia->SetAsString(m.Agencia);
        f.AgenciaNome->SetAsString(fontes.SeccionamentoNome(m.Agencia));
        f.Codigo->SetAsString(rtl::Trim(b.Codigo));
        f.Modelo->SetAsString(rtl::Trim(b.Modelo));
        f.Serie->SetAsString(rtl::Trim(b.Serie));
        f.Bilhete->SetAsString(b.Numero);
        if (comTipoBilhete) {
            f.TipoBilhete->SetAsString(b.Tipo);
            f.TipoBilhete_Descricao->SetAsString(fontes.TipoBilheteDescricao(b.Tipo));
        }
        // The sum joins the whole days of one value to the day fraction of the other: day 45000
        // with a time of 0.75 gives 45000.75, which is 18:00 of that day. Sales leave the field
        // unwritten.
        if (reserva && !ContemTexto("99999", rtl::Trim(b.Serie)))
            f.ExpiraReserva->SetAsDateTime(rtl::TDateTime(rtl::DateOf(m.DataViagem).Value + rtl::TimeOf(m.HoraViagem).Value));
        if (v2) ContarMarcada(marcadas, m, fontes);
        // Must come before Post, while the marking's record is still open for the counters.
        contagem.Contar(m);
        marcacao.Post();
    }
    if (v2) Disponibilidade(marcadas, mapa, fontes);
    if (!listaDescontoPoltrona.empty())
        LinhasDeDesconto(marcacao, f, mapa, listaDescontoPoltrona, Precificada(geracao));

    // The result is built apart and assigned at the end, so an exception on the way leaves the
    // caller's `pacotes` as it was.
    TPacotesMapa novos;
    novos.Andar1 = rtl::Variant(andar1.Data());
    novos.Andar2 = rtl::Variant(andar2.Data());
    novos.Marcacao = rtl::Variant(marcacao.Data());
    novos.Situacao = rtl::Variant(situacao.Data());
    // In the other generations Marcada keeps its default value, and the assignment below also
    // replaces whatever `pacotes` held there before.
    if (v2) novos.Marcada = PacoteMarcada(marcadas);
    pacotes = std::move(novos);
}

} // namespace horarios
