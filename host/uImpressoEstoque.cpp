// The stock of pre-printed forms: a form's state and its used flag (see uImpressoEstoque.h).
#include "host/uImpressoEstoque.h"

#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "host/uSMContainer.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>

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

// A legacy ticket row of the form's identity: company as stored or NULL, the rest padded.
const char* const kSqlPassagemDoImpresso =
    "SELECT 1 FROM MyOrb.MSGPA50"
    " WHERE (Codigo IS NULL OR Codigo = :Codigo) AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " LIMIT 1";

// The marking itself; FlagTexto is how the debug line shows the flag.
bool Marcar(const std::string& Empresa, const std::string& Modelo, const std::string& Serie, std::int32_t Numero,
            db::Connection* Conexao, bool Utilizado, const std::string& FlagTexto, std::string* Erro)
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
        KorvaneServidor->InserirLog("Marcando impresso como utilizado " + FlagTexto + " Bilhete " +
                                    rtl::IntToStr(Numero));
        return true;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao marcar impresso como utilizado: ") + e.what());
        if (Erro) *Erro = e.what();
        return false;
    }
}

} // namespace

bool estoque::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                       const std::string& Serie, std::int32_t Numero, db::Connection* Conexao,
                                       bool Utilizado, std::string* Erro)
{
    return Marcar(Empresa, Modelo, Serie, Numero, Conexao, Utilizado, rtl::BoolToStr(Utilizado), Erro);
}

void estoque::MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                           const std::string& Serie, std::int32_t Numero, db::Connection* Conexao)
{
    try {
        db::Query q;
        q.SetConnection(Conexao);
        q.SetSQL(kSqlPassagemDoImpresso);
        db::AssignParams(q.Params(), {{"Codigo", StrZero(rtl::Trim(Empresa), 5)},
                                      {"Modelo", PadL(rtl::Trim(Modelo), 10, U' ')},
                                      {"Serie", PadL(rtl::Trim(Serie), 5, U' ')},
                                      {"Bilhete", IntZero(Numero, 10)}});
        q.Open();
        if (q.IsEmpty()) return;
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao marcar impresso como utilizado: ") + e.what());
        return;
    }
    Marcar(Empresa, Modelo, Serie, Numero, Conexao, true, "1", nullptr);
}

namespace {

// The printed-form product of company, model and series, joined to its stock record of :Numero (read
// connection); the record's columns are NULL when the number has none.
const char* const kSqlExisteImpresso =
    "SELECT Produto.ControlaEstoque, ProdutoImpresso.Tipo, ProdutoImpresso.SubTipo, ProdutoImpresso.Informatizado,"
    "       ProdutoIndividual.Id AS ProdutoIndividual_Id, ProdutoIndividual.Cancelado, ProdutoIndividual.Utilizado,"
    "       ProdutoIndividual.Destruido, ProdutoIndividual.EmTransito, ProdutoIndividual.Extraviado,"
    "       Seccionamento.Codigo AS Seccionamento_Codigo, PessoaFuncionario.CodigoSAT AS Funcionario_CodigoSAT"
    " FROM Produto"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"
    " LEFT JOIN ProdutoIndividual ON ProdutoIndividual.Produto_Id = Produto.Id AND ProdutoIndividual.Numero = :Numero"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = ProdutoIndividual.Seccionamento_Id"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = ProdutoIndividual.Pessoa_Id_Funcionario"
    " WHERE Produto.Tipo = 'Impresso' AND PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo"
    "   AND SerieImpresso.Codigo = :Serie"
    " ORDER BY Produto.Id LIMIT 1";

} // namespace

bool estoque::ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                             std::int32_t Numero, TImpressoPersistent& Impresso)
{
    auto q = KorvaneServidor->GetDataSet(kSqlExisteImpresso, KorvaneServidor->ConexaoMysqlLeitura(), {{"Numero", Numero}, {"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}});
    if (q->IsEmpty()) return false;
    auto flag = [&](const char* campo) { return q->FieldByName(campo).AsBoolean(); };
    Impresso.Empresa_Codigo = Empresa;
    Impresso.Modelo_Codigo = Modelo;
    Impresso.Serie_Codigo = Serie;
    Impresso.Bilhete_Numero = Numero;
    Impresso.ProdutoIndividual_Id = q->FieldByName("ProdutoIndividual_Id").AsInteger();
    Impresso.ExisteEstoque = !q->FieldByName("ProdutoIndividual_Id").IsNull();
    Impresso.ControlaEstoque = flag("ControlaEstoque");
    Impresso.Seccionamento_Codigo = q->FieldByName("Seccionamento_Codigo").AsString();
    Impresso.Funcionario_CodigoSAT = q->FieldByName("Funcionario_CodigoSAT").AsString();
    Impresso.Tipo = q->FieldByName("Tipo").AsString();
    Impresso.SubTipo = q->FieldByName("SubTipo").AsString();
    Impresso.Informatizado = flag("Informatizado");
    Impresso.Cancelado = flag("Cancelado");
    Impresso.Utilizado = flag("Utilizado");
    Impresso.Destruido = flag("Destruido");
    Impresso.EmTransito = flag("EmTransito");
    Impresso.Extraviado = flag("Extraviado");
    return true;
}

std::string estoque::ComIdentidade(const std::string& texto, const std::string& Empresa, const std::string& Modelo,
                                   const std::string& Serie, std::int32_t Bilhete)
{
    return texto + "\rEmpresa: " + Empresa + ", Modelo: " + Modelo + ", Série: " + Serie +
           ", Número: " + std::to_string(Bilhete) + ".";
}
