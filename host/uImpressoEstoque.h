#pragma once
// The stock of pre-printed forms as the sale, printed-forms and voucher modules read and mark it: the
// state of a form (ExisteImpresso), its validity, its product's subtype and its used flag. The sale and
// printed-forms modules publish these under their own names; the voucher module calls them here.
#include <cstdint>
#include <string>

// The look-ups of a printed-form product by company, model and series codes: the joins after
// "FROM Produto" (or a join of it), each table under its own name, and the condition on the codes.
#define ZU_PRODUTO_IMPRESSO                                                                                      \
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"                                 \
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"                                           \
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"                              \
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"
#define ZU_CODIGOS_IMPRESSO                                                                                      \
    " PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo AND SerieImpresso.Codigo = :Serie"

class TImpressoPersistent;

namespace db {
class Connection;
}

namespace estoque {

// The printed-form product of company, model and series (Produto.Tipo "Impresso") with its stock
// record of that number when there is one (read connection); false, the object untouched, when there
// is no product. Otherwise the object gets the identity from the arguments and the product's and
// record's state (ExisteEstoque: the number has a stock record).
bool ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                    std::int32_t Numero, TImpressoPersistent& Impresso);

// Whether a product of company, model and series exists whose Produto.Tipo is NULL (a product entered
// before forms had a kind): ExisteImpresso does not find it, and the checks say why (read connection).
bool ImpressoSemTipo(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);

// Whether the form is expired: the validity date of the first confirmed, not reversed stock entry of
// the product whose range holds the number has come, counted from the first moment of that date. No
// such entry, or one without a date: not expired (read connection).
bool ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                      std::int32_t Numero);

// ProdutoImpresso.SubTipo of the product of company, model and series (first product by id); "" when
// no product matches or its subtype is NULL (read connection).
std::string SubTipoImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie);

// The one marking of a form: sets the used flag of the stock form of company, trimmed model, trimmed
// series and number, on the given connection (inside the caller's transaction) or, with none, on the
// session's write connection. Writes the debug line "Marcando impresso como utilizado -1|0 Bilhete n";
// a failure is logged, never raised, and answered false with its message in Erro. Setting a flag that
// is already set changes nothing.
bool MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                             std::int32_t Numero, db::Connection* Conexao, bool Utilizado, std::string* Erro = nullptr);
bool MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                             std::int32_t Numero, bool Utilizado, std::string* Erro = nullptr);

// Marks the form used only when a legacy ticket record of its identity exists on the connection
// (company "0"-padded to 5 or NULL, model and series blank-padded, number "0"-padded); never raises, a
// failure is logged.
void MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, db::Connection* Conexao);

// A refusal's first line followed by "\rEmpresa: %s, Modelo: %s, Série: %s, Número: %d.".
std::string ComIdentidade(const std::string& texto, const std::string& Empresa, const std::string& Modelo,
                          const std::string& Serie, std::int32_t Bilhete);

} // namespace estoque
