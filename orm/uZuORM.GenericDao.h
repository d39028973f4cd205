#pragma once
// TGenericDao: loads and stores entities from their descriptions alone. It builds the SELECT that
// loads an entity with its looked-up columns, the INSERT or UPDATE that stores it (every value bound,
// every name from the description), writes the generated key back and one change-history row per
// ffHistory column on the same connection, and copies a loaded row into an entity. There is no
// DELETE. It opens, commits and rolls back nothing: the caller runs the save inside its own
// transaction and rolls back the entity's row and its history together on an error.
#include "orm/uZuORM.Entidade.h"
#include "platform/db/Params.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace data {
class TDataSet;
}
namespace db {
class Connection;
class Query;
} // namespace db

namespace orm {

// The condition of a SELECT: SQL written in the caller's code (a string literal, checked by the
// compiler), whose values come only as ":Nome" parameters of the caller's query.
class TCondicao {
public:
    constexpr TCondicao() = default;
    template <std::size_t N> consteval TCondicao(const char (&texto)[N]) : texto_(texto, N - 1) {}
    constexpr std::string_view Texto() const { return texto_; }

private:
    std::string_view texto_;
};

// The value a column is written with, as the statement binds it (unset for NULL), and its history
// text and type code.
struct TValorColuna {
    db::TParam valor{""};
    std::string texto;
    std::int32_t tipo = 0;
};

class TGenericDao {
public:
    static constexpr const char* ErroCadastrar = "Erro ao cadastrar!";
    static constexpr const char* ErroAlterar = "Erro ao alterar!";

    // The SELECT of the entity's class, with the condition as its WHERE when it is not empty.
    static std::string MontarSelect(const TZuEntidadeGenerica& entidade, TCondicao condicao = {});
    template <class T> static std::string MontarSelect(TCondicao condicao = {})
    {
        return Montar(T::DescricaoDaClasse(), condicao);
    }
    // Opens the SELECT of the entity's class with the condition on the query, its parameters taking
    // the values given (the query's connection is the caller's).
    static void AbrirSelect(const TZuEntidadeGenerica& entidade, db::Query& query, TCondicao condicao,
                            const db::TParamValues& valores = {});

    // Update when the key is not 0 ("Erro ao alterar!" unless exactly one row matched), insert when it
    // is 0 ("Erro ao cadastrar!" unless exactly one row was inserted; the key then holds the new key).
    static void Salvar(TZuEntidadeGenerica& entidade, db::Connection& conexao);
    static bool Inserir(TZuEntidadeGenerica& entidade, db::Connection& conexao);
    static bool Alterar(TZuEntidadeGenerica& entidade, db::Connection& conexao);

    // Copies the dataset's current row into the entity's properties by column display name, ignoring
    // case (NULL gives 0 or an empty text; a Boolean is true only for 1), and notes the NULLs so that a
    // later save writes them back as NULL (see Valor). The dataset is not moved.
    static void SetarDados(TZuEntidadeGenerica& entidade, const data::TDataSet& dataset);

    static std::string NomeTabela(const TZuEntidadeGenerica& entidade);
    static std::int32_t ObterUsuarioHistorico(const TZuEntidadeGenerica& entidade);
    static void GravarHistorico(std::int32_t usuario, const FieldDefs& campo, const std::string& operacao,
                                const std::string& tabela, const std::string& valor, std::int32_t tipo,
                                std::int32_t chave, db::Connection& conexao);
    // The nested entity's key in decimal.
    static std::string ValorChaveObjeto(const TZuEntidadeGenerica& entidade);

    // The value of one column as an INSERT (`insercao`) or an UPDATE writes it.
    static TValorColuna Valor(const TZuEntidadeGenerica& entidade, const TColuna& coluna, bool insercao);

private:
    static std::string Montar(const TDescricaoEntidade& d, TCondicao condicao);
};

} // namespace orm
