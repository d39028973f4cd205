#pragma once
// The stock of pre-printed forms as the sale and the voucher modules read and mark it: the state of a
// form (ExisteImpresso) and its used flag. The sale module publishes these under its own names; the
// voucher module calls them here.
#include <cstdint>
#include <string>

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

// Sets the used flag of the stock form of company, trimmed model, trimmed series and number on the
// given connection. A failure is logged and answered false, its message in Erro.
bool MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                             std::int32_t Numero, db::Connection* Conexao, bool Utilizado, std::string* Erro = nullptr);

// Marks the form used only when a legacy ticket record of its identity exists on the connection
// (company "0"-padded to 5 or NULL, model and series blank-padded, number "0"-padded); never raises, a
// failure is logged.
void MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero, db::Connection* Conexao);

// A refusal's first line followed by "\rEmpresa: %s, Modelo: %s, Série: %s, Número: %d.".
std::string ComIdentidade(const std::string& texto, const std::string& Empresa, const std::string& Modelo,
                          const std::string& Serie, std::int32_t Bilhete);

} // namespace estoque
