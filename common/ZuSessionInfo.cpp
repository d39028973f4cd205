/*
 * Keeps the application's single session, a set of named text values, and expands placeholders
 * that refer to them. Typed getters and setters convert to and from text and go through AsString
 * and SetAsString, where the optional handlers may change the text. One global lock guards both
 * the instance and its values. It is recursive because ZuSession creates the object while holding
 * it, ReplaceValues calls AsString, and handlers run under it and may call the session again.
 */
#include "common/ZuSessionInfo.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string_view>

namespace {

// Declared in this order so that the instance owned here is destroyed before the lock.
std::recursive_mutex gMutex;
// The registered session, whoever created it; gPropria owns one only when ZuSession had to create
// it.
TZuSession* gInstancia = nullptr;
std::unique_ptr<TZuSession> gPropria;

constexpr std::string_view kPrefixo = "{ZuSession.";
// Expansions allowed per placeholder of the text (and one more), so that values holding further
// placeholders expand in full while a value that reproduces its own placeholder ends the
// expansion instead of looping forever.
constexpr std::size_t kExpansoesPorMarca = 100;

char Maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The prefix is ASCII, so an ASCII case-insensitive byte search finds exactly its occurrences.
std::size_t AcharPrefixo(std::string_view s, std::size_t desde)
{
    // The bound keeps the comparison inside the text; a text shorter than the prefix is never
    // entered.
    for (std::size_t i = desde; i + kPrefixo.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < kPrefixo.size() && Maiuscula(s[i + k]) == Maiuscula(kPrefixo[k]))
            ++k;
        if (k == kPrefixo.size())
            return i;
    }
    return std::string_view::npos;
}

} // namespace

TZuSession::TZuSession()
{
    std::lock_guard lock(gMutex);
    // A second session raises while another is registered, including one that ZuSession created on
    // demand. A program that wants its own must construct it before the first call of ZuSession.
    if (gInstancia != nullptr)
        throw rtl::Exception(rtl::Format("Não é permitido mais que um %s por aplicação.", {ClassName()}));
    gInstancia = this;
}

TZuSession::~TZuSession()
{
    std::lock_guard lock(gMutex);
    if (gInstancia == this)
        gInstancia = nullptr;
}

TZuSession& ZuSession()
{
    std::lock_guard lock(gMutex);
    // The constructor sets gInstancia, so it is valid at the return below. The lock covers the
    // lookup alone; the reference lasts as long as the instance.
    if (gInstancia == nullptr)
        gPropria = std::make_unique<TZuSession>();
    return *gInstancia;
}

std::vector<std::string> TZuSession::Items() const
{
    std::lock_guard lock(gMutex);
    return std::vector<std::string>(FItems.begin(), FItems.end());
}

void TZuSession::SetOnGetText(TZuSessionTextEvent handler)
{
    std::lock_guard lock(gMutex);
    FOnGetText = std::move(handler);
}

void TZuSession::SetOnSetText(TZuSessionTextEvent handler)
{
    std::lock_guard lock(gMutex);
    FOnSetText = std::move(handler);
}

void TZuSession::SetOnChange(TZuSessionChangeEvent handler)
{
    std::lock_guard lock(gMutex);
    FOnChange = std::move(handler);
}

// The stored text passes through the OnGetText handler, which can replace it for this reading
// without changing what is stored.
std::string TZuSession::AsString(const std::string& name) const
{
    std::lock_guard lock(gMutex);
    std::string texto = FItems.Values(name);
    if (FOnGetText) {
        const TZuSessionTextEvent handler = FOnGetText; // the handler may replace itself
        handler(const_cast<TZuSession&>(*this), name, texto);
    }
    return texto;
}

void TZuSession::SetAsString(const std::string& name, const std::string& value)
{
    std::lock_guard lock(gMutex);
    std::string texto = value;
    if (FOnSetText) {
        const TZuSessionTextEvent handler = FOnSetText;
        handler(*this, name, texto);
    }
    FItems.SetValues(name, texto); // an empty text removes the line
    // Runs after the value is stored, so a handler that reads the name sees the new one; it runs
    // even when the text did not change.
    if (FOnChange) {
        const TZuSessionChangeEvent handler = FOnChange;
        handler(*this, name);
    }
}

// Text that is not an integer gives 0 instead of raising; the float, currency and date getters
// fall back in the same way.
std::int32_t TZuSession::AsInteger(const std::string& name) const { return rtl::StrToIntDef(AsString(name), 0); }

double TZuSession::AsFloat(const std::string& name) const
{
    return static_cast<double>(rtl::StrToFloatDef(AsString(name), 0.0L));
}

rtl::Currency TZuSession::AsCurrency(const std::string& name) const
{
    return rtl::StrToCurrDef(AsString(name), rtl::Currency());
}

rtl::TDateTime TZuSession::AsDateTime(const std::string& name) const
{
    return rtl::StrToDateTimeDef(AsString(name), rtl::TDateTime());
}

rtl::TDateTime TZuSession::AsDate(const std::string& name) const
{
    // The whole part of a date-time is the day and the fraction the time: 45000.75 is day 45000
    // here and 0.75, or 18:00, in AsTime.
    return rtl::TDateTime(std::trunc(AsDateTime(name).Value));
}

rtl::TDateTime TZuSession::AsTime(const std::string& name) const
{
    const double v = AsDateTime(name).Value;
    return rtl::TDateTime(v - std::trunc(v));
}

// Just "True", in any letter case, counts as true; "1" gives false.
bool TZuSession::AsBoolean(const std::string& name) const { return rtl::SameText(AsString(name), "True"); }

void TZuSession::SetAsInteger(const std::string& name, std::int32_t value) { SetAsString(name, rtl::IntToStr(value)); }

void TZuSession::SetAsFloat(const std::string& name, double value) { SetAsString(name, rtl::FloatToStr(value)); }

void TZuSession::SetAsCurrency(const std::string& name, rtl::Currency value)
{
    SetAsString(name, rtl::CurrToStr(value));
}

void TZuSession::SetAsDateTime(const std::string& name, rtl::TDateTime value)
{
    SetAsString(name, rtl::DateTimeToStr(value));
}

void TZuSession::SetAsDate(const std::string& name, rtl::TDateTime value)
{
    SetAsDateTime(name, rtl::TDateTime(std::trunc(value.Value)));
}

void TZuSession::SetAsTime(const std::string& name, rtl::TDateTime value)
{
    SetAsDateTime(name, rtl::TDateTime(value.Value - std::trunc(value.Value)));
}

void TZuSession::SetAsBoolean(const std::string& name, bool value) { SetAsString(name, value ? "True" : "False"); }

// Removes the line without calling any handler, unlike SetAsString with an empty text; an unknown
// name is ignored.
void TZuSession::DeleteValue(const std::string& valueName)
{
    std::lock_guard lock(gMutex);
    const int i = FItems.IndexOfName(valueName);
    if (i >= 0)
        FItems.Delete(i);
}

// Expands from left to right and searches each inserted value again, so a value may itself hold
// placeholders.
std::string TZuSession::ReplaceValues(const std::string& s) const
{
    std::lock_guard lock(gMutex);
    std::string texto = s;
    // Starting at 1 gives the extra share of the limit: two placeholders make 3, so at most 300
    // expansions.
    std::size_t marcas = 1;
    for (std::size_t p = AcharPrefixo(texto, 0); p != std::string::npos; p = AcharPrefixo(texto, p + 1))
        ++marcas;
    const std::size_t limite = marcas * kExpansoesPorMarca;

    std::size_t desde = 0;
    for (std::size_t expansoes = 0; expansoes < limite; ++expansoes) {
        const std::size_t inicio = AcharPrefixo(texto, desde);
        if (inicio == std::string::npos)
            break;
        // The name ends at the first closing brace. In "{ZuSession.User}" the prefix takes 11
        // characters and the brace is at 15, which leaves the 4 of "User".
        const std::size_t fim = texto.find('}', inicio + kPrefixo.size());
        if (fim == std::string::npos)
            break; // unclosed placeholder: the rest stays as it is
        const std::string nome = texto.substr(inicio + kPrefixo.size(), fim - inicio - kPrefixo.size());
        // Read through AsString, so the OnGetText handler applies to expanded values too.
        texto.replace(inicio, fim - inicio + 1, AsString(nome));
        // Nothing before `inicio` held the prefix; only one straddling the splice can be new.
        desde = inicio >= kPrefixo.size() - 1 ? inicio - (kPrefixo.size() - 1) : 0;
    }
    return texto;
}
