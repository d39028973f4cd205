// TSMVendas: the stock flag of a printed form, on the connection the caller holds, and the check of a
// printed form before a seat on it is confirmed.
#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Exceptions.h"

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

bool TSMVendas::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                        const std::string& Serie, std::int32_t Numero, db::Connection* Conexao,
                                        bool Utilizado, std::string* Erro)
{
    return Marcar(Empresa, Modelo, Serie, Numero, Conexao, Utilizado, rtl::BoolToStr(Utilizado), Erro);
}

void TSMVendas::MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo,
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

// ---- the printed-form check before a confirmation ------------------------------------------------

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

// Validity dates of the confirmed, not reversed stock entries of the product whose range holds :Numero,
// the earliest entry first.
const char* const kSqlValidadeImpresso =
    "SELECT EntradaEstoqueItem.DataValidade"
    " FROM EntradaEstoqueItem"
    " JOIN EntradaEstoque ON EntradaEstoque.Id = EntradaEstoqueItem.EntradaEstoque_Id"
    " JOIN Produto ON Produto.Id = EntradaEstoqueItem.Produto_Id"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"
    " WHERE EntradaEstoque.Confirmada = 1"
    "   AND NOT EXISTS (SELECT 1 FROM EstornoEntradaEstoque WHERE EstornoEntradaEstoque.EntradaEstoque_Id = EntradaEstoque.Id)"
    "   AND Produto.Tipo = 'Impresso' AND PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo"
    "   AND SerieImpresso.Codigo = :Serie AND :Numero BETWEEN EntradaEstoqueItem.NumeroInicial AND EntradaEstoqueItem.NumeroFinal"
    " ORDER BY EntradaEstoque.Id, EntradaEstoqueItem.Id LIMIT 1";

std::unique_ptr<db::Query> AbrirLeitura(const char* sql, const db::TParamValues& valores)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlLeitura(), valores);
}

[[noreturn]] void Recusar(const std::string& texto) { throw rtl::Exception(texto); }

// "...\rEmpresa: %s, Modelo: %s, Série: %s, Número: %d." after the refusal's first line.
std::string ComIdentidade(const std::string& texto, const std::string& Empresa, const std::string& Modelo,
                          const std::string& Serie, std::int32_t Bilhete)
{
    return texto + "\rEmpresa: " + Empresa + ", Modelo: " + Modelo + ", Série: " + Serie +
           ", Número: " + std::to_string(Bilhete) + ".";
}

std::string SemPermissao(const char* acao) { return std::string("Usuário sem permissão para esta operação:\r") + acao; }

} // namespace

bool TSMVendas::ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                               std::int32_t Numero, TImpressoPersistent& Impresso)
{
    auto q = AbrirLeitura(kSqlExisteImpresso, {{"Numero", Numero}, {"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}});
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

bool TSMVendas::ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero)
{
    auto q = AbrirLeitura(kSqlValidadeImpresso, {{"Empresa", Empresa}, {"Modelo", Modelo}, {"Serie", Serie}, {"Numero", Numero}});
    if (q->IsEmpty() || q->Fields(0).IsNull()) return false;
    return rtl::Now().Value >= rtl::DateOf(q->Fields(0).AsDateTime()).Value;
}

// The checks in order; the first that fails raises. Texts compare without regard to case, except the
// holding agency's code, which must match exactly.
void TSMVendas::VerificarImpresso(const std::string& Agencia_Codigo, const std::string& Empresa,
                                  const std::string& Modelo, const std::string& Serie, std::int32_t Bilhete,
                                  bool BilheteIdoso, TImpressoPersistent& FImpresso, const TSessao& FSessao)
{
    const std::string naoCadastrado =
        ComIdentidade("Impresso não cadastrado ou indisponível.", Empresa, Modelo, Serie, Bilhete);
    if (!ExisteImpresso(Empresa, Modelo, Serie, Bilhete, FImpresso)) Recusar(naoCadastrado);
    if (!rtl::SameText(FImpresso.Tipo, "Passagem"))
        Recusar(ComIdentidade("Operação não permitida porque o impresso não é passagem.", Empresa, Modelo, Serie, Bilhete));
    if (rtl::SameText(Modelo, "CONEXAO") && !VerificarPermissao("actConfirmarPassagemConexao", FSessao.Usuario_Id))
        Recusar(SemPermissao("Confirmar passagem de conexão"));
    if (rtl::SameText(FImpresso.SubTipo, "Cortesia") && !VerificarPermissao("actMarcarPassagemCortesia", FSessao.Usuario_Id))
        Recusar(SemPermissao("Marcar passagem de cortesia"));
    if (rtl::SameText(FImpresso.SubTipo, "Deficiente")) Recusar("Não é possivel confirmar este tipo de impresso.");
    if (!BilheteIdoso && !FImpresso.Utilizado && FImpresso.Informatizado)
        Recusar("Operação não permitida com impresso informatizado.");
    if (!VerificarPermissao("actPermitirUsarImpressoVencido", FSessao.Usuario_Id) &&
        ValidadeImpresso(Empresa, Modelo, Serie, Bilhete))
        Recusar("Impresso vencido!\rEmpresa: " + Empresa + ", Modelo: " + Modelo + ", Série: " + Serie +
                ".\r\rEntre em contato com o departamento de impressos!");
    if (!FImpresso.ControlaEstoque && !FImpresso.ExisteEstoque) return;
    if (!FImpresso.ExisteEstoque) Recusar(naoCadastrado);
    if (FImpresso.Cancelado)
        Recusar(ComIdentidade("Operação não permitida porque o impresso está cancelado.", Empresa, Modelo, Serie, Bilhete));
    if (FImpresso.Extraviado || FImpresso.Destruido)
        Recusar(ComIdentidade("Impresso não disponível. Contate a conferência.", Empresa, Modelo, Serie, Bilhete));
    if (FImpresso.Utilizado) return; // a used form passes whatever its agency and transit state
    if (FImpresso.EmTransito)
        Recusar(ComIdentidade("Operação não permitida porque o impresso está em trânsito.", Empresa, Modelo, Serie, Bilhete));
    if (FImpresso.Seccionamento_Codigo != Agencia_Codigo)
        Recusar("O impresso número " + std::to_string(Bilhete) + " está disponível para o seccionamento " +
                FImpresso.Seccionamento_Codigo + ".");
}
