/*
 * Copies a trip's schedule, fares, cash back, loyalty rule and fare class into the fields of a
 * result record, and supplies the text and money arithmetic those fields need. The fillers reach
 * the record through small setters that look a field up by name and skip it when the record lacks
 * it, so records with different field sets can share them. PreencherCamposHorario has to run
 * before AplicarCategoriaVisualizar, which reads back category fields the former wrote and
 * replaces its CategVisualizar. List texts are cut to whole entries in characters, not bytes, and
 * percentages are computed on raw integers to avoid floating-point error.
 */
#include "modules/horarios/LinhaHorario.h"

#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Tarifa.h"
#include "platform/data/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/StrUtils.h"

namespace horarios {

namespace {

// Characters (code points) of a UTF-8 text, as a text field counts its size.
int Caracteres(const std::string& s)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so only the byte that
    // starts each character counts: "São" is 4 bytes but 3 characters.
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

// Byte offset where the text's `n`-th character starts (the size when it has fewer).
std::size_t InicioDoCaractere(const std::string& s, int n)
{
    // k advances only on bytes that start a character, because the && stops before k++ on
    // continuation bytes. For "São" and n = 2 the result is 3, the offset of "o".
    int k = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && k++ == n)
            return i;
    return s.size();
}

// Null when the record has no such field; callers test for it. A misspelt name is therefore
// skipped silently rather than reported.
data::TField* Campo(data::TDataSet& r, const char* nome) { return r.FindField(nome); }

void Texto(data::TDataSet& r, const char* nome, const std::string& v)
{
    if (auto* f = Campo(r, nome))
        f->SetAsString(v);
}
void Inteiro(data::TDataSet& r, const char* nome, std::int32_t v)
{
    if (auto* f = Campo(r, nome))
        f->SetAsInteger(v);
}
void Logico(data::TDataSet& r, const char* nome, bool v)
{
    if (auto* f = Campo(r, nome))
        f->SetAsBoolean(v);
}
void DataHora(data::TDataSet& r, const char* nome, rtl::TDateTime v)
{
    if (auto* f = Campo(r, nome))
        f->SetAsDateTime(v);
}

// Takes the day from one value and the time of day from the other, so a stray time in `data` or a
// stray date in `hora` doesn't shift the sum.
rtl::TDateTime Juntar(rtl::TDateTime data, rtl::TDateTime hora)
{
    return rtl::TDateTime(rtl::DateOf(data).Value + rtl::TimeOf(hora).Value);
}

} // namespace

// Shortens a ';' list to at most `tamanho` characters without leaving a partial entry. "12;34;56"
// gives "12;34" at 5 and "12" at 4, where the cut "12;3" falls inside an entry.
std::string CortarLista(const std::string& lista, int tamanho)
{
    // A size of zero or less means no limit.
    if (tamanho <= 0 || Caracteres(lista) <= tamanho)
        return lista;
    // The first `tamanho` characters, then back to the last separator inside them.
    const std::string inicio = lista.substr(0, InicioDoCaractere(lista, tamanho));
    // When the first dropped character is a separator, the cut ends exactly on an entry; going
    // back to the previous ';' would lose a complete one.
    const bool separadorLogoApos = InicioDoCaractere(lista, tamanho) < lista.size() &&
                                   lista[InicioDoCaractere(lista, tamanho)] == ';';
    if (separadorLogoApos)
        return inicio;
    // With no separator inside the cut, even the first entry doesn't fit, so the list becomes
    // empty instead of holding a fragment.
    const auto p = inicio.rfind(';');
    return p == std::string::npos ? std::string() : inicio.substr(0, p);
}

// The cut is made on every append with the field's own declared size, so the stored list keeps
// whole entries at each step.
void AcrescentarLista(data::TDataSet& registro, const char* campo, const std::string& entrada)
{
    data::TField* f = Campo(registro, campo);
    if (!f)
        return;
    const std::string lista = Concatenar(f->AsString(), ";", entrada);
    f->SetAsString(CortarLista(lista, f->Size()));
}

void DefinirTexto(data::TDataSet& registro, const char* campo, const std::string& texto, bool acrescentar)
{
    data::TField* f = Campo(registro, campo);
    if (!f)
        return;
    f->SetAsString(acrescentar ? f->AsString() + " | " + texto : texto);
}

// Splits by CommaText rules rather than at every comma: in that format, double quotes keep a comma
// inside one item.
std::vector<std::string> DividirCategorias(const std::string& lista)
{
    rtl::TStringList l;
    l.SetCommaText(lista);
    std::vector<std::string> itens;
    for (int i = 0; i < l.Count(); ++i)
        itens.push_back(l[i]);
    return itens;
}

// Chooses the category text to display from fields already in the record: the short description
// first, and the code only when that is empty or its field is absent. `varias` switches both
// choices to their list versions.
void AplicarCategoriaVisualizar(data::TDataSet& registro, bool varias)
{
    auto valor = [&](const char* nome) {
        data::TField* f = Campo(registro, nome);
        return f ? f->AsString() : std::string();
    };
    std::string texto = varias ? valor("Categoria_DescricaoReduzida_Lista") : valor("Categoria_DescricaoReduzida");
    if (texto.empty())
        texto = varias ? valor("CategoriaSAT_Lista") : valor("Categoria_Codigo");
    Texto(registro, "CategVisualizar", texto);
}

std::string TextoMoeda(rtl::Currency valor, const rtl::TFormatSettings& formato)
{
    return rtl::FormatFloat(MascaraMoeda, valor.ToExtended(), formato);
}

std::string TextoMoeda(long double valor, const rtl::TFormatSettings& formato)
{
    return rtl::FormatFloat(MascaraMoeda, valor, formato);
}

namespace {

// a_raw x b_raw / divisor, rounded to the nearest integer, a tie to the even one.
std::int64_t DividirParaPar(__int128 produto, __int128 divisor)
{
    // Division truncates toward zero and the remainder takes the dividend's sign, hence the
    // absolute value below; the divisor must be positive. 25/10 is a tie on an even 2 and stays 2,
    // 35/10 goes to 4, and -35/10 to -4.
    __int128 q = produto / divisor;
    __int128 resto = produto % divisor;
    if (resto < 0)
        resto = -resto;
    const __int128 dobro = resto * 2;
    // The sign comes from the product because q may be 0: -7/10 truncates to 0 and must still move
    // to -1.
    const int sinal = produto < 0 ? -1 : 1;
    if (dobro > divisor || (dobro == divisor && (q % 2) != 0))
        q += sinal;
    return static_cast<std::int64_t>(q);
}

} // namespace

// Keeps four decimals: 12.5% of 10.00 is 100000 x 125000 / 1000000 = 12500 raw, or 1.25. The
// product is formed in 128 bits because two 64-bit raw values can overflow 64.
rtl::Currency ValorPercentualExato(rtl::Currency valor, rtl::Currency percentual)
{
    // raw/1e4 x raw/1e4 / 100 in ten-thousandths: raw x raw / 1e6.
    return rtl::Currency::FromRaw(DividirParaPar(static_cast<__int128>(valor.Raw()) * percentual.Raw(), 1000000));
}

// Rounds once, straight to cents: 50% of 0.45 is 22.5 cents and gives 0.22. Rounding the result of
// ValorPercentualExato again could differ: 22.504 cents gives 23 here, but would first become
// 0.2250 and then 22.
rtl::Currency PercentualEmCentavos(rtl::Currency valor, rtl::Currency percentual)
{
    // In cents: raw x raw / 1e8.
    const std::int64_t centavos =
        DividirParaPar(static_cast<__int128>(valor.Raw()) * percentual.Raw(), 100000000);
    // One cent is 100 raw units, as Currency counts ten-thousandths.
    return rtl::Currency::FromRaw(centavos * 100);
}

// Writes zeros and empty texts rather than nulls. Cash back, loyalty and fare class fields are
// left alone.
void LimparTarifas(data::TDataSet& r)
{
    if (auto* f = Campo(r, "Tarifa"))
        f->SetAsCurrency(rtl::Currency());
    if (auto* f = Campo(r, "TarifaMax"))
        f->SetAsCurrency(rtl::Currency());
    Inteiro(r, "TarifaPromocional", 0);
    for (const char* nome : {"TarifaPromocionalMsgVigencia", "ListaDescontoPoltrona", "ListaAdicionaisCategoria",
                             "ListaTarifaCategoria", "ListaPoltrona"})
        Texto(r, nome, "");
}

// When disabled, every cash back field is overwritten with a neutral value, so nothing from an
// earlier fill remains. When enabled, the details are copied even if the trip's own cash back is
// inactive; CashBack_Ativo tells the two apart.
void PreencherCashBack(data::TDataSet& r, const TZuHorario& h, bool habilitado)
{
    Logico(r, "CashBack_Ativo", habilitado && h.CashBack_Ativo);
    Inteiro(r, "CashBack_Id", habilitado ? h.CashBack_Id : 0);
    Texto(r, "CashBack_Tipo", habilitado ? h.CashBack_Tipo : std::string());
    Texto(r, "CashBack_Descricao", habilitado ? h.CashBack_Descricao : std::string());
    if (auto* f = Campo(r, "CashBack_Valor"))
        f->SetAsCurrency(habilitado ? h.CashBack_Valor : rtl::Currency());
    Logico(r, "CashBack_VendaEmAberto", habilitado && h.CashBack_VendaEmAberto);
}

// An Id below 1 means no rule: only the flag is written and the other loyalty fields keep what
// they held, so read them only when Fidelidade_Ativo is true.
void PreencherFidelidade(data::TDataSet& r, const TFidelidade& regra)
{
    Logico(r, "Fidelidade_Ativo", regra.Id >= 1);
    if (regra.Id < 1)
        return;
    Inteiro(r, "Fidelidade_Id", regra.Id);
    Texto(r, "Fidelidade_Descricao", regra.Descricao);
    if (auto* f = Campo(r, "Fidelidade_Percentual"))
        f->SetAsCurrency(regra.Valor);
    Logico(r, "Fidelidade_VendaEmAberto", regra.VendaEmAberto);
    Logico(r, "Fidelidade_VendaAntecipada", regra.VendaAntecipada);
}

// The class counts only if it was found and the pointer is set; otherwise the Id and percentages
// become zero and the description empty. Testing `tem` before each access also keeps a null
// pointer from being dereferenced.
void PreencherClasseTarifaria(data::TDataSet& r, const std::shared_ptr<TClasseTarifaria>& classe, bool achou)
{
    const bool tem = achou && classe;
    Inteiro(r, "ClasseTarifaria_Id", tem ? classe->Id() : 0);
    Texto(r, "ClasseTarifaria_Descricao", tem ? classe->Descricao() : std::string());
    const std::pair<const char*, rtl::Currency> percentuais[] = {
        {"ClasseTarifaria_PercentualLight", tem ? classe->PercentualLight() : rtl::Currency()},
        {"ClasseTarifaria_PercentualStandard", tem ? classe->PercentualStandard() : rtl::Currency()},
        {"ClasseTarifaria_PercentualPremium", tem ? classe->PercentualPremium() : rtl::Currency()}};
    for (const auto& [nome, valor] : percentuais)
        if (auto* f = Campo(r, nome))
            f->SetAsCurrency(valor);
}

// The travel date comes from the caller, not from `h`, and feeds both DataHoraViagem and
// DataViagem. Departure, arrival and travel moments are stored twice, joined and as separate date
// and time, so a change to one form must be made to the other.
void PreencherCamposHorario(data::TDataSet& r, const TZuHorario& h, rtl::TDateTime dataViagem)
{
    Inteiro(r, "Horario_Id", h.Id);
    Inteiro(r, "Viagem_Id", h.Viagem_Id);
    DataHora(r, "DataHoraSaida", Juntar(h.DataSaidaRef, h.HoraSaidaRef));
    DataHora(r, "DataHoraInicial", Juntar(h.DataSaidaInicial, h.HoraSaidaInicial));
    DataHora(r, "DataHoraViagem", Juntar(dataViagem, h.HoraViagem));
    Texto(r, "Tipo", h.Tipo);
    Inteiro(r, "Linha_Id", h.Linha().Id);
    Texto(r, "Linha_Codigo", h.Linha().Codigo);
    Texto(r, "Linha_Descricao", h.Linha().Descricao);
    Texto(r, "Linha_Prefixo", h.Linha().Prefixo);
    Texto(r, "Descricao", h.Descricao);
    Texto(r, "Sentido", h.Sentido());
    Texto(r, "TarifaVisualizar", h.TarifaVisualizar);
    Texto(r, "Empresa_Codigo", h.Empresa().Codigo);
    Texto(r, "Empresa_Nome", h.Empresa().Nome);
    Texto(r, "CategoriaSAT_Lista", h.TipoVeiculo().CategoriaSAT_Lista);
    Texto(r, "Categoria_DescricaoReduzida_Lista", h.TipoVeiculo().Categoria_DescricaoReduzida_Lista);
    Texto(r, "CategVisualizar", h.CategVisualizar);
    // The names don't match one to one: Categoria_Codigo holds CategoriaSAT, and
    // Categoria_Descricao holds the vehicle type's DescricaoReduzida, not the category's.
    Texto(r, "Categoria_Codigo", h.TipoVeiculo().CategoriaSAT);
    Texto(r, "Categoria_Descricao", h.TipoVeiculo().DescricaoReduzida);
    Texto(r, "Categoria_DescricaoReduzida", h.TipoVeiculo().Categoria_DescricaoReduzida);
    DataHora(r, "DataHoraChegada", Juntar(h.DataChegada, h.HoraChegada));
    Inteiro(r, "TempoViagem", h.TempoViagem);
    Inteiro(r, "TipoVeiculo_Id", h.TipoVeiculo().Id);
    // Each special seat group gets a count here and its seat identifiers as text in the matching
    // Ident field below; the promotional count uses a lookup of its own.
    Inteiro(r, "PoltronaEspecialJovem", h.BuscarQuantidade("Jovem"));
    Inteiro(r, "PoltronaEspecialIdoso", h.BuscarQuantidade("Idoso"));
    Inteiro(r, "PoltronaEspecialIdosoParcial", h.BuscarQuantidade("Idoso parcial"));
    Inteiro(r, "PoltronaEspecialDeficiente", h.BuscarQuantidade("Deficiente"));
    Inteiro(r, "PoltronaEspecialEspacoMulher", h.BuscarQuantidade("Espaço mulher"));
    Inteiro(r, "PoltronaEspecialAcaoPromo", h.BuscarQuantidadeAcaoPromo("Ação promocional"));
    Texto(r, "PoltronaEspecialJovemIdent", h.PoltronaEspecialJovem().Text());
    Texto(r, "PoltronaEspecialIdosoIdent", h.PoltronaEspecialIdoso().Text());
    Texto(r, "PoltronaEspecialIdosoParcialIdent", h.PoltronaEspecialIdosoParcial().Text());
    Texto(r, "PoltronaEspecialDeficienteIdent", h.PoltronaEspecialDeficiente().Text());
    Texto(r, "PoltronaEspecialEspacoMulherIdent", h.PoltronaEspecialEspacoMulher().Text());
    Texto(r, "PoltronaEspecialAcaoPromoIdent", h.PoltronaEspecialAcaoPromocional().Text());
    Texto(r, "Viagem_Situacao", h.Viagem_Situacao);
    Texto(r, "Viagem_TipoBloqueio", h.Viagem_TipoBloqueio);
    Texto(r, "Viagem_Restricao", h.Viagem_Restrita);
    Logico(r, "Horario_Paralisado", h.Horario_Paralisado);
    DataHora(r, "DataViagem", rtl::DateOf(dataViagem));
    DataHora(r, "HoraViagem", h.HoraViagem);
    DataHora(r, "DataChegada", h.DataChegada);
    DataHora(r, "HoraChegada", h.HoraChegada);
    DataHora(r, "DataSaidaRef", h.DataSaidaRef);
    DataHora(r, "HoraSaidaRef", h.HoraSaidaRef);
    DataHora(r, "DataSaidaInicial", h.DataSaidaInicial);
    DataHora(r, "HoraSaidaInicial", h.HoraSaidaInicial);
    Inteiro(r, "Linha_Recurso", h.Linha().Recurso);
    Texto(r, "Linha_Tipo", h.Linha_Tipo);
    Texto(r, "TipoVeiculo_DescEmpresa", h.TipoVeiculo().DescricaoEmpresa);
    Logico(r, "Horario_OperacaoSimultanea", h.Horario_OperacaoSimultanea);
}

} // namespace horarios
