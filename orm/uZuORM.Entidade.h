#pragma once
// TZuEntidadeGenerica, the base of every entity class, and the static description of an entity class
// (table, key, properties in declaration order with their attributes and typed access to their
// fields) that TGenericDao builds its statements from.
//
// An entity class derives from TZuEntidadeGenerica, declares its fields for JSON like any transfer
// class, and describes its properties once, in its .cpp, with TEntidade:
//
//   class TCLExemplo : public TZuEntidadeGenerica {
//   public:
//       ORM_ENTIDADE(TCLExemplo)
//       JSON_PROPERTY(std::int32_t, Id)
//       ...
//   private:
//       std::int32_t FId{};
//       std::string FNome;
//       json::Owned<json::TObjectList<TCLExemploItem>> FItens;   // created with the entity, never null
//       JSON_TRANSFER_CLASS(TCLExemplo, "tbExemplo", (TZuEntidadeGenerica), (), (), (FId, FNome, FItens))
//   };
//
//   const orm::TDescricaoEntidade& TCLExemplo::DescricaoDaClasse()
//   {
//       using namespace orm;
//       static const TDescricaoEntidade d = TEntidade<TCLExemplo>(TableName("Exemplo"), KeyField("Id"))
//           .Campo("Id", &TCLExemplo::FId, {ffKey}, ftInteger, "Exemplo.Id", "Id", 8)
//           .Campo("Nome", &TCLExemplo::FNome, {ffInsert, ffModify, ffHistory}, ftString, "", "Nome", 30,
//                  Join("LEFT JOIN Outra ON Outra.Id = Exemplo.Outra_Id "))
//           .Lista("Itens", &TCLExemplo::FItens, "Exemplo_Id");
//       return d;
//   }
//
// `Campo` declares a mapped property whose FieldDefs Name is the property name; `Propriedade` takes
// any attributes (FieldDefs, Join, Lista) in the order they are attached, or none. Properties are
// taken in the order they are described. The description is built on first use and checked then: a
// class without exactly one ffKey integer property, a Tipo outside the ten, a written column whose
// field cannot give its Tipo, or a property named twice is refused with an exception.
// TRegistrarEntidade::Register<T>() builds it at start-up (RegistrarEntidades, orm/uZuORM.Registro.cpp).
#include "common/uBaseObject.h"
#include "platform/json/Owned.h"
#include "orm/uZuORM.Atributos.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace orm {
class TDescricaoEntidade;
class TGenericDao;
class TPropriedade;
template <class T> class TEntidade;

// What a load leaves on an entity beside its properties; not part of the JSON form.
struct TEstadoCarga {
    // The properties loaded from a NULL column: a save that finds them still at the value the NULL gave
    // writes NULL again.
    std::vector<const TPropriedade*> FNulos;
};
} // namespace orm

// Declares, inside an entity class, the description of the class and its virtual access.
#define ORM_ENTIDADE(C)                                                                                  \
public:                                                                                                  \
    static const ::orm::TDescricaoEntidade& DescricaoDaClasse();                                         \
    const ::orm::TDescricaoEntidade& Descricao() const override { return DescricaoDaClasse(); }

class TZuEntidadeGenerica : public TZuBaseObject, private orm::TEstadoCarga {
public:
    // The user on whose behalf the entity is written: the user of its change-history rows.
    JSON_PROPERTY(std::int32_t, UsuarioHistorico)
    // SAT code of the acting employee, carried for the calling modules.
    JSON_PROPERTY(std::string, Funcionario_CodigoSAT)

    // The description of the object's class (the base alone describes no table and no key).
    virtual const orm::TDescricaoEntidade& Descricao() const;

    // Whether the property was NULL in the row the entity was last loaded from (TGenericDao::SetarDados).
    bool CarregadoNulo(const orm::TPropriedade& p) const;

private:
    template <class T> friend class orm::TEntidade;
    friend class orm::TGenericDao;

    std::int32_t FUsuarioHistorico{};
    std::string FFuncionario_CodigoSAT;

    JSON_TRANSFER_CLASS(TZuEntidadeGenerica, "uZuORM.Entidade", (TZuBaseObject), (), (),
                        (FUsuarioHistorico, FFuncionario_CodigoSAT))
};

namespace orm {

// What a property holds, as the data-access object reads and sets it.
enum class TGenero : std::uint8_t {
    Inteiro,  // std::int32_t
    Texto,    // std::string
    Booleano, // bool
    Real,     // double
    Moeda,    // rtl::Currency (exact, four decimals)
    DataHora, // rtl::TDateTime (date, time or both)
    Entidade, // std::shared_ptr or json::Owned of an entity class
    Outro     // anything else (lists, 64-bit integers, ...): never read nor set
};

using TAtributo = std::variant<FieldDefs, Join, Lista>;

// One property of an entity class: its name, its kind, its attributes in order and its field.
class TPropriedade {
public:
    const std::string& Nome() const { return nome_; }
    TGenero Genero() const { return genero_; }
    const std::vector<TAtributo>& Atributos() const { return atributos_; }
    // The first FieldDefs of the property, or nullptr.
    const FieldDefs* Campo() const;

    // The field of `e` (an object of the described class), by kind; the kind must match.
    std::int32_t& Inteiro(TZuEntidadeGenerica& e) const { return Ref<std::int32_t>(e, TGenero::Inteiro); }
    std::string& Texto(TZuEntidadeGenerica& e) const { return Ref<std::string>(e, TGenero::Texto); }
    bool& Booleano(TZuEntidadeGenerica& e) const { return Ref<bool>(e, TGenero::Booleano); }
    double& Real(TZuEntidadeGenerica& e) const { return Ref<double>(e, TGenero::Real); }
    rtl::Currency& Moeda(TZuEntidadeGenerica& e) const { return Ref<rtl::Currency>(e, TGenero::Moeda); }
    rtl::TDateTime& DataHora(TZuEntidadeGenerica& e) const { return Ref<rtl::TDateTime>(e, TGenero::DataHora); }
    // The nested entity, or nullptr when the slot is empty.
    TZuEntidadeGenerica* Entidade(TZuEntidadeGenerica& e) const;

    // Reads of the value converted as a column of that Tipo takes it (a text holding a number read
    // as an integer, and so on); a conversion the kind has not raises.
    std::string LerTexto(const TZuEntidadeGenerica& e) const;
    std::int32_t LerInteiro(const TZuEntidadeGenerica& e) const;
    long double LerReal(const TZuEntidadeGenerica& e) const;
    rtl::Currency LerMoeda(const TZuEntidadeGenerica& e) const;
    bool LerBooleano(const TZuEntidadeGenerica& e) const;
    rtl::TDateTime LerDataHora(const TZuEntidadeGenerica& e) const;
    const TZuEntidadeGenerica* LerEntidade(const TZuEntidadeGenerica& e) const;

    // Whether a column of type `tipo` can be written from this property.
    bool Fornece(TFieldType tipo) const;

    // Built by TEntidade.
    struct TMembro {
        alignas(std::max_align_t) unsigned char bytes[2 * sizeof(std::ptrdiff_t)]{};
        void* (*endereco)(TZuEntidadeGenerica&, const TMembro&) = nullptr;
        TZuEntidadeGenerica* (*entidade)(void* campo) = nullptr;
    };
    TPropriedade(std::string nome, TGenero genero, TMembro membro, std::vector<TAtributo> atributos)
        : nome_(std::move(nome)), genero_(genero), membro_(membro), atributos_(std::move(atributos))
    {
    }

private:
    template <class V> V& Ref(TZuEntidadeGenerica& e, TGenero g) const
    {
        if (genero_ != g)
            KindError();
        return *static_cast<V*>(membro_.endereco(e, membro_));
    }
    void* Endereco(const TZuEntidadeGenerica& e) const
    {
        return membro_.endereco(const_cast<TZuEntidadeGenerica&>(e), membro_);
    }
    [[noreturn]] void KindError() const;

    std::string nome_;
    TGenero genero_;
    TMembro membro_;
    std::vector<TAtributo> atributos_;
};

// One mapped column: a FieldDefs and the property that carries it.
struct TColuna {
    const FieldDefs* campo;
    const TPropriedade* propriedade;
};

// The description of one entity class, with its statements built once.
class TDescricaoEntidade {
public:
    TDescricaoEntidade(std::string classe, std::vector<std::variant<TableName, KeyField>> atributos,
                       std::vector<TPropriedade> propriedades, bool exigeChave = true);
    TDescricaoEntidade(const TDescricaoEntidade&) = delete;
    TDescricaoEntidade& operator=(const TDescricaoEntidade&) = delete;
    TDescricaoEntidade(TDescricaoEntidade&&) noexcept;

    const std::string& Classe() const { return classe_; }
    // The Name of the first TableName, or empty.
    const std::string& Tabela() const { return tabela_; }
    // The Name of the first KeyField, or empty.
    const std::string& KeyFieldName() const { return keyField_; }
    const std::vector<TPropriedade>& Propriedades() const { return propriedades_; }
    // Every FieldDefs of every property, in order.
    const std::vector<TColuna>& Colunas() const { return colunas_; }
    // The ffKey column (nullptr only for the base class's empty description).
    const TColuna* Chave() const { return chave_ < 0 ? nullptr : &colunas_[static_cast<std::size_t>(chave_)]; }
    // The property of that name, ignoring case; nullptr when none.
    const TPropriedade* Procurar(std::string_view nome) const;

    // The SELECT without condition; the INSERT and UPDATE with one '?' per written value (and the key
    // last in the UPDATE); the columns they write, in order; the ffHistory columns.
    const std::string& Select() const { return select_; }
    const std::string& Insert() const { return insert_; }
    const std::string& Update() const { return update_; }
    const std::vector<const TColuna*>& Gravadas() const { return gravadas_; }
    const std::vector<const TColuna*>& ComHistorico() const { return historico_; }

private:
    struct SemCaixa {
        std::size_t operator()(std::string_view s) const;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    void Montar(bool exigeChave);

    std::string classe_;
    std::string tabela_;
    std::string keyField_;
    std::vector<TPropriedade> propriedades_;
    std::vector<TColuna> colunas_;
    int chave_ = -1;
    std::unordered_map<std::string_view, std::size_t, SemCaixa, SemCaixa> porNome_;
    std::string select_, insert_, update_;
    std::vector<const TColuna*> gravadas_, historico_;
};

namespace detail {

template <class V> struct EntidadeDe {
    using type = void;
};
template <class E> struct EntidadeDe<std::shared_ptr<E>> {
    using type = E;
};
template <class E> struct EntidadeDe<json::Owned<E>> {
    using type = E;
};
template <class V>
constexpr bool EhEntidade = std::is_base_of_v<TZuEntidadeGenerica, typename EntidadeDe<V>::type> &&
                            !std::is_void_v<typename EntidadeDe<V>::type>;

template <class V> constexpr TGenero GeneroDe()
{
    if constexpr (std::is_same_v<V, std::int32_t>)
        return TGenero::Inteiro;
    else if constexpr (std::is_same_v<V, std::string>)
        return TGenero::Texto;
    else if constexpr (std::is_same_v<V, bool>)
        return TGenero::Booleano;
    else if constexpr (std::is_same_v<V, double>)
        return TGenero::Real;
    else if constexpr (std::is_same_v<V, rtl::Currency>)
        return TGenero::Moeda;
    else if constexpr (std::is_same_v<V, rtl::TDateTime>)
        return TGenero::DataHora;
    else if constexpr (EhEntidade<V>)
        return TGenero::Entidade;
    else
        return TGenero::Outro;
}

template <class T, class C, class V> void* Endereco(TZuEntidadeGenerica& e, const TPropriedade::TMembro& m)
{
    V C::*membro;
    std::memcpy(&membro, m.bytes, sizeof membro);
    return &(static_cast<T&>(e).*membro);
}

template <class V> TZuEntidadeGenerica* EntidadeNoCampo(void* campo)
{
    return static_cast<V*>(campo)->get();
}

} // namespace detail

// The description of the entity class T, property by property.
template <class T>
class TEntidade {
public:
    // The class attributes, TableName and KeyField, in any order (only the first of a kind counts).
    template <class... A> explicit TEntidade(A... atributos) : classe_(T::JsonTypeName()), atributos_{std::move(atributos)...} {}

    // A property with its attributes in the order attached (none for a property no statement uses).
    template <class C, class V, class... A> TEntidade&& Propriedade(std::string nome, V C::*membro, A... atributos) &&
    {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the entity class or a base of it");
        static_assert(sizeof membro <= sizeof(TPropriedade::TMembro::bytes));
        TPropriedade::TMembro m;
        std::memcpy(m.bytes, &membro, sizeof membro);
        m.endereco = &detail::Endereco<T, C, V>;
        if constexpr (detail::EhEntidade<V>)
            m.entidade = &detail::EntidadeNoCampo<V>;
        propriedades_.emplace_back(std::move(nome), detail::GeneroDe<V>(), m,
                                   std::vector<TAtributo>{TAtributo(std::move(atributos))...});
        return std::move(*this);
    }

    // A mapped property whose FieldDefs Name is the property's name, with further attributes (Join)
    // after its FieldDefs.
    template <class C, class V, class... A>
    TEntidade&& Campo(std::string nome, V C::*membro, TFlags flags, TFieldType tipo, std::string origin,
                      std::string displayLabel, std::int32_t displayWidth, A... outros) &&
    {
        FieldDefs campo(flags, tipo, nome, std::move(origin), std::move(displayLabel), displayWidth);
        return std::move(*this).Propriedade(std::move(nome), membro, std::move(campo), std::move(outros)...);
    }

    // A child list or child entity with the child table's column that refers to the parent.
    template <class C, class V> TEntidade&& Lista(std::string nome, V C::*membro, std::string coluna) &&
    {
        return std::move(*this).Propriedade(std::move(nome), membro, orm::Lista(std::move(coluna)));
    }

    // Checks the description (see the top of this header) and builds its statements.
    operator TDescricaoEntidade() &&
    {
        // The base class's properties come after the class's own, as the runtime lists them.
        std::move(*this)
            .Propriedade("UsuarioHistorico", &T::FUsuarioHistorico)
            .Propriedade("Funcionario_CodigoSAT", &T::FFuncionario_CodigoSAT);
        return TDescricaoEntidade(std::move(classe_), std::move(atributos_), std::move(propriedades_));
    }

private:
    std::string classe_;
    std::vector<std::variant<TableName, KeyField>> atributos_;
    std::vector<TPropriedade> propriedades_;
};

// The start-up hook of the entity classes: builds and checks the description of T (refusing a class
// that does not fit), so that no entity fails later on its first save.
class TRegistrarEntidade {
public:
    template <class T> static void Register() { (void)T::DescricaoDaClasse(); }
};

// Registers every entity class of the program (called once at start-up).
void RegistrarEntidades();

} // namespace orm
