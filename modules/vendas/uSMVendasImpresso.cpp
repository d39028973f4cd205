// TSMVendas: the stock flag of a printed form, on the connection the caller holds.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>

namespace {

// The stock form of a company code, model code, series code and number.
const char* const kSqlMarcarUtilizado =
    "UPDATE ProdutoIndividual"
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"
    " SET ProdutoIndividual.Utilizado = :Utilizado"
    " WHERE PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo"
    "   AND SerieImpresso.Codigo = :Serie AND ProdutoIndividual.Numero = :Numero";

} // namespace

bool TSMVendas::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                        const std::string& Serie, std::int32_t Numero, db::Connection* Conexao,
                                        bool Utilizado, std::string* Erro)
{
    try {
        db::Query q;
        q.SetConnection(Conexao);
        q.SetSQL(kSqlMarcarUtilizado);
        db::AssignParams(q.Params(), {{"Utilizado", Utilizado ? 1 : 0},
                                      {"Empresa", Empresa},
                                      {"Modelo", rtl::Trim(Modelo)},
                                      {"Serie", rtl::Trim(Serie)},
                                      {"Numero", Numero}});
        q.ExecSQL();
        KorvaneServidor->InserirLog("Marcando impresso como utilizado " + rtl::BoolToStr(Utilizado) + " Bilhete " +
                                    rtl::IntToStr(Numero));
        return true;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao marcar impresso como utilizado: ") + e.what());
        if (Erro) *Erro = e.what();
        return false;
    }
}
