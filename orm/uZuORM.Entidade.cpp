/*
 * Turns the attributes of an entity class into ready SQL texts and column lists, and reads field
 * values generically through TPropriedade. Constructing a TDescricaoEntidade runs Montar, which
 * checks the declaration and throws on a mistake, so a wrong entity class fails when its
 * description is built and not when a row is saved. The description holds pointers into its own
 * containers, so these must not change after Montar. Fornece and the Ler methods have to agree on
 * the conversions, because Montar relies on Fornece to accept only what can be read.
 */
#include "orm/uZuORM.Entidade.h"

#include "platform/json/MarshalImpl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cctype>

JSON_INSTANTIATE(TZuEntidadeGenerica)

const orm::TDescricaoEntidade& TZuEntidadeGenerica::Descricao() const
{
    // An empty description for entities that bring none of their own: no table, no columns. The
    // false lets it pass Montar, which would otherwise refuse it for having no key.
    static const orm::TDescricaoEntidade d(std::string(JsonTypeName()), {}, {}, false);
    return d;
}

// Compares addresses, not names, so p must be the property object from the class's shared
// description; a copy of it would not be found.
bool TZuEntidadeGenerica::CarregadoNulo(const orm::TPropriedade& p) const
{
    for (const orm::TPropriedade* n : FNulos)
        if (n == &p)
            return true;
    return false;
}

namespace orm {

namespace {

// Montar refuses a column of any other type. A type added here also needs a case in Fornece, or
// written columns of that type are still refused.
bool EhUmDosDez(TFieldType t)
{
    switch (t) {
    case ftString:
    case ftWideString:
    case ftInteger:
    case ftBoolean:
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftObject: return true;
    default: return false;
    }
}

// The text reads, for a class X without a key, "Entidade X inválida: nenhuma propriedade tem
// ffKey".
[[noreturn]] void Recusar(const std::string& classe, const std::string& motivo)
{
    throw rtl::Exception("Entidade " + classe + " inválida: " + motivo);
}

} // namespace

// Returns the first column definition, or null for a plain property such as a child list. The
// pointer is into this property and lives as long as it does.
const FieldDefs* TPropriedade::Campo() const
{
    for (const TAtributo& a : atributos_)
        if (const FieldDefs* f = std::get_if<FieldDefs>(&a))
            return f;
    return nullptr;
}

// The Ler methods have no return after calling this, so it must always leave by throwing.
void TPropriedade::KindError() const { throw json::EInvalidCast("Invalid class typecast"); }

// The kind is tested first because membro_.entidade is meant for entity members only.
TZuEntidadeGenerica* TPropriedade::Entidade(TZuEntidadeGenerica& e) const
{
    if (genero_ != TGenero::Entidade)
        KindError();
    return membro_.entidade(membro_.endereco(e, membro_));
}

const TZuEntidadeGenerica* TPropriedade::LerEntidade(const TZuEntidadeGenerica& e) const
{
    // The cast only lets both versions share one path; the result is const again.
    return Entidade(const_cast<TZuEntidadeGenerica&>(e));
}

std::string TPropriedade::LerTexto(const TZuEntidadeGenerica& e) const
{
    void* p = Endereco(e);
    switch (genero_) {
    case TGenero::Texto: return *static_cast<const std::string*>(p);
    case TGenero::Inteiro: return rtl::IntToStr(*static_cast<const std::int32_t*>(p));
    default: KindError();
    }
}

// A boolean gives 1 or 0, and text is trimmed before conversion, so " 42 " gives 42 and a text of
// blanks gives 0.
std::int32_t TPropriedade::LerInteiro(const TZuEntidadeGenerica& e) const
{
    void* p = Endereco(e);
    switch (genero_) {
    case TGenero::Inteiro: return *static_cast<const std::int32_t*>(p);
    case TGenero::Booleano: return *static_cast<const bool*>(p) ? 1 : 0;
    case TGenero::Texto: {
        // A key kept as text: empty stands for none (0).
        const std::string t = rtl::Trim(*static_cast<const std::string*>(p));
        return t.empty() ? 0 : rtl::StrToInt(t);
    }
    default: KindError();
    }
}

// Also reads a date as its underlying number, although Fornece does not accept a date property for
// a float column.
long double TPropriedade::LerReal(const TZuEntidadeGenerica& e) const
{
    void* p = Endereco(e);
    switch (genero_) {
    case TGenero::Real: return *static_cast<const double*>(p);
    case TGenero::Moeda: return static_cast<const rtl::Currency*>(p)->ToExtended();
    case TGenero::Inteiro: return *static_cast<const std::int32_t*>(p);
    case TGenero::DataHora: return static_cast<const rtl::TDateTime*>(p)->Value;
    default: KindError();
    }
}

rtl::Currency TPropriedade::LerMoeda(const TZuEntidadeGenerica& e) const
{
    void* p = Endereco(e);
    switch (genero_) {
    case TGenero::Moeda: return *static_cast<const rtl::Currency*>(p);
    case TGenero::Inteiro: return rtl::Currency(*static_cast<const std::int32_t*>(p));
    case TGenero::Real: return rtl::Currency(*static_cast<const double*>(p));
    default: KindError();
    }
}

// Any integer other than 0 counts as true, so 2 reads as true here while LerInteiro still returns
// 2.
bool TPropriedade::LerBooleano(const TZuEntidadeGenerica& e) const
{
    void* p = Endereco(e);
    switch (genero_) {
    case TGenero::Booleano: return *static_cast<const bool*>(p);
    case TGenero::Inteiro: return *static_cast<const std::int32_t*>(p) != 0;
    default: KindError();
    }
}

// A real property is taken as the date's underlying number, the reverse of what LerReal does with
// a date.
rtl::TDateTime TPropriedade::LerDataHora(const TZuEntidadeGenerica& e) const
{
    void* p = Endereco(e);
    switch (genero_) {
    case TGenero::DataHora: return *static_cast<const rtl::TDateTime*>(p);
    case TGenero::Real: return rtl::TDateTime(*static_cast<const double*>(p));
    default: KindError();
    }
}

// States which property kinds can feed a column type. Each kind accepted here has a case in the
// matching Ler method; accepting one more without adding that case would move the failure from
// Montar to the moment of reading.
bool TPropriedade::Fornece(TFieldType tipo) const
{
    switch (tipo) {
    case ftString:
    case ftWideString: return genero_ == TGenero::Texto || genero_ == TGenero::Inteiro;
    case ftInteger: return genero_ == TGenero::Inteiro || genero_ == TGenero::Texto || genero_ == TGenero::Booleano;
    case ftBoolean: return genero_ == TGenero::Booleano || genero_ == TGenero::Inteiro;
    case ftFloat:
    case ftCurrency: return genero_ == TGenero::Real || genero_ == TGenero::Moeda || genero_ == TGenero::Inteiro;
    case ftDate:
    case ftTime:
    case ftDateTime: return genero_ == TGenero::DataHora || genero_ == TGenero::Real;
    case ftObject: return genero_ == TGenero::Entidade;
    default: return false;
    }
}

// Lower-cases each byte before mixing it in, so "Id" and "ID" hash alike, as a hash must when the
// comparison below calls them equal. The bytes are taken as unsigned because tolower is undefined
// for negative values.
std::size_t TDescricaoEntidade::SemCaixa::operator()(std::string_view s) const
{
    std::size_t h = 1469598103934665603ull;
    for (unsigned char c : s)
        h = (h ^ static_cast<unsigned char>(std::tolower(c))) * 1099511628211ull;
    return h;
}

bool TDescricaoEntidade::SemCaixa::operator()(std::string_view a, std::string_view b) const
{
    return rtl::SameText(a, b);
}

// When an attribute is repeated, the first one counts. The KeyField name is merely stored: the key
// used in the statements is the column flagged ffKey.
TDescricaoEntidade::TDescricaoEntidade(std::string classe, std::vector<std::variant<TableName, KeyField>> atributos,
                                       std::vector<TPropriedade> propriedades, bool exigeChave)
    : classe_(std::move(classe)), propriedades_(std::move(propriedades))
{
    bool temTabela = false, temChave = false;
    for (const auto& a : atributos) {
        if (const TableName* t = std::get_if<TableName>(&a)) {
            if (!temTabela)
                tabela_ = t->Name();
            temTabela = true;
        } else if (const KeyField* k = std::get_if<KeyField>(&a)) {
            if (!temChave)
                keyField_ = k->Name();
            temChave = true;
        }
    }
    Montar(exigeChave);
}

// Moving a vector hands over its buffer, so the pointers that the columns hold into propriedades_
// stay valid in the new object. A member-by-member copy would leave them pointing into the old
// one.
TDescricaoEntidade::TDescricaoEntidade(TDescricaoEntidade&&) noexcept = default;

// Gives null for an unknown name; the map stores positions in propriedades_, not pointers.
const TPropriedade* TDescricaoEntidade::Procurar(std::string_view nome) const
{
    auto it = porNome_.find(nome);
    return it == porNome_.end() ? nullptr : &propriedades_[it->second];
}

// Works in three stages: index the names and collect the columns, build the SELECT, then sort the
// columns into key, written and history while building the INSERT and UPDATE.
void TDescricaoEntidade::Montar(bool exigeChave)
{
    for (std::size_t i = 0; i < propriedades_.size(); ++i) {
        const TPropriedade& p = propriedades_[i];
        // emplace does not replace an existing entry, so a false result reveals the repeated name.
        if (!porNome_.emplace(p.Nome(), i).second)
            Recusar(classe_, "a propriedade " + p.Nome() + " aparece duas vezes");
        for (const TAtributo& a : p.Atributos())
            if (const FieldDefs* f = std::get_if<FieldDefs>(&a))
                colunas_.push_back(TColuna{f, &p});
    }

    // The SELECT, exactly as every caller expects it (blanks included).
    std::string colunas, juncoes;
    // Columns and joins are gathered in one walk but kept apart. In TCLRemessaEstoque, Lote has no
    // origin and gives " RemessaEstoque.Lote AS Lote, ", while Origem_Codigo gives "Origem.Codigo
    // AS Origem_Codigo, ".
    for (const TPropriedade& p : propriedades_)
        for (const TAtributo& a : p.Atributos()) {
            if (const FieldDefs* f = std::get_if<FieldDefs>(&a)) {
                if (!f->Origin().empty())
                    colunas.append(f->Origin()).append(" AS ").append(f->Name()).append(", ");
                else
                    colunas.append(" ").append(tabela_).append(".").append(f->Name()).append(" AS ").append(f->Name()).append(", ");
            } else if (const Join* j = std::get_if<Join>(&a)) {
                juncoes.append(j->SQL()).append(" ");
            }
        }
    // Drops the last ", "; the test keeps the subtraction from wrapping round when there are no
    // columns.
    if (colunas.size() >= 2)
        colunas.resize(colunas.size() - 2);
    // The text has no WHERE and ends in a blank with or without joins.
    select_ = "SELECT " + colunas + " FROM " + tabela_ + "  " + juncoes;

    std::string lista, valores, atribuicoes, chave;
    // Runs only after colunas_ is complete, because gravadas_ and historico_ keep pointers to its
    // elements and further growth could move them.
    for (std::size_t i = 0; i < colunas_.size(); ++i) {
        const TColuna& c = colunas_[i];
        const TFlags flags = c.campo->Flags();
        if (!EhUmDosDez(c.campo->Tipo()))
            Recusar(classe_, "a coluna " + c.campo->Name() + " tem o tipo " + data::FieldTypeName(c.campo->Tipo()) +
                                 ", que não é gravado");
        // Tested before ffReadOnly, so a column with both flags is the key. The key is left out of
        // the INSERT and of the SET list.
        if (flags.Contains(ffKey)) {
            if (chave_ >= 0)
                Recusar(classe_, "mais de uma coluna ffKey");
            if (c.propriedade->Genero() != TGenero::Inteiro)
                Recusar(classe_, "a chave " + c.propriedade->Nome() + " não é um inteiro");
            chave_ = static_cast<int>(i);
            chave = c.campo->Name();
        } else if (!flags.Contains(ffReadOnly)) {
            // Checked for written columns only, since a read-only one never has to supply a
            // parameter, unless it goes to the history below.
            if (!c.propriedade->Fornece(c.campo->Tipo()))
                Recusar(classe_, "a propriedade " + c.propriedade->Nome() + " não dá um valor do tipo " +
                                     data::FieldTypeName(c.campo->Tipo()));
            // gravadas_ and the three texts grow together, so the nth question mark belongs to the
            // nth entry of gravadas_.
            gravadas_.push_back(&c);
            lista.append(c.campo->Name()).append(", ");
            valores.append("?, ");
            atribuicoes.append(c.campo->Name()).append(" = ?, ");
        }
    }
    // A separate pass, because the key and read-only columns may be flagged ffHistory too and the
    // pass above did not check them with Fornece.
    for (const TColuna& c : colunas_)
        if (c.campo->Flags().Contains(ffHistory)) {
            if (!c.propriedade->Fornece(c.campo->Tipo()))
                Recusar(classe_, "a propriedade " + c.propriedade->Nome() + " não dá um valor do tipo " +
                                     data::FieldTypeName(c.campo->Tipo()));
            historico_.push_back(&c);
        }
    if (chave_ < 0 && exigeChave)
        Recusar(classe_, "nenhuma propriedade tem ffKey");
    for (std::string* s : {&lista, &valores, &atribuicoes})
        if (s->size() >= 2)
            s->resize(s->size() - 2);
    // For TCLRemessaEstoqueItem this gives "INSERT INTO RemessaEstoqueItem ( RemessaEstoque_Id,
    // Produto_Id, NumeroInicial, NumeroFinal ) VALUES ( ?, ?, ?, ? )".
    insert_ = "INSERT INTO " + tabela_ + " ( " + lista + " ) VALUES ( " + valores + " )";
    // The key is the last parameter, after the written columns: the same item class has four
    // values in SET and the Id as the fifth.
    update_ = "UPDATE " + tabela_ + " SET " + atribuicoes + " WHERE " + chave + " = ?";
}

} // namespace orm
