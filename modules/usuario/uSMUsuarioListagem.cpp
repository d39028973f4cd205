// TSMUsuario: the listings of permissions and of their history, and the statement of the permission
// provider.
#include "common/ZuDialogs.h"
#include "host/uFiltroEstruturado.h"
#include "host/uSMContainer.h"
#include "modules/usuario/uSMUsuario.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/StrUtils.h"

#include <initializer_list>
#include <utility>

namespace {

// The permission rows that the client's restriction selects, each with the blocking flag of :IdUser.
const char* const kSqlPermissoes =
    "SELECT Permissoes.IdUser, Permissoes.ObjName, Permissoes.Modulo,"
    " EXISTS(SELECT 1 FROM Permissoes Bloqueio WHERE Bloqueio.IdUser = :IdUser"
    "   AND Bloqueio.ObjName = Permissoes.ObjName AND Bloqueio.Modulo = Permissoes.Modulo"
    "   AND Bloqueio.Bloqueio = 1) AS UsuarioBloqueado"
    " FROM Permissoes WHERE 1 = 1";

// A restriction names the columns it may read, with or without the table's name.
void ExigirColunas(const host::TFiltroEstruturado& f, const std::string& filtro, const std::string& tabela,
                   std::initializer_list<const char*> colunas)
{
    for (const std::string& c : f.Colunas) {
        bool aceita = false;
        for (const char* nome : colunas)
            aceita = aceita || rtl::SameText(c, nome) || rtl::SameText(c, tabela + "." + nome);
        if (!aceita) GerarErro("Filtro não aceito: " + host::TextoParaMensagem(filtro));
    }
}

// A user's own rows in the point of sale with Bloqueio 0 (extras) or 1 (blocks).
const char* const kSqlExtras =
    "SELECT CAST(Permissao.ObjName AS CHAR(50)) AS ObjName FROM Permissoes Permissao"
    " WHERE Permissao.IdUser = :IdUser AND Permissao.Modulo = 'SISPDV' AND COALESCE(Permissao.Bloqueio,0) = :Bloqueio"
    " ORDER BY Permissao.ObjName";

// Who may use what, in every module: the rows active users hold themselves (when the first of their
// rows for the action grants), and the rows of active profiles once for each active user of the
// profile who does not block them; one row per user and action.
const char* const kSqlListagem =
    "SELECT LEFT(MAX(PessoaFuncionario.CodigoSAT), 10) AS Usuario_Codigo, LEFT(MAX(Pessoa.Nome), 35) AS Usuario_Nome,"
    " LEFT(MAX(Usuarios.Login), 35) AS Usuario_Login, LEFT(MAX(Funcao.Descricao), 25) AS Funcao,"
    " LEFT(Linha.ObjName, 40) AS ObjName, IF(Linha.ObjName LIKE 'act%', 'Ação', 'Menu') AS Tipo,"
    " LEFT(MAX(CEEM.Descricao), 50) AS CEEM_Descricao"
    " FROM ("
    "   SELECT Usuario.IdUser, Propria.ObjName FROM Usuarios Usuario"
    "   JOIN Permissoes Propria ON Propria.IdUser = Usuario.IdUser"
    "   WHERE Usuario.Tipo = 'U' AND Usuario.Ativo = 1"
    "     AND COALESCE((SELECT Primeira.Bloqueio FROM Permissoes Primeira WHERE Primeira.IdUser = Usuario.IdUser"
    "       AND Primeira.ObjName = Propria.ObjName ORDER BY Primeira.Id LIMIT 1), 0) = 0"
    "   UNION ALL"
    "   SELECT Usuario.IdUser, DoPerfil.ObjName FROM Usuarios Perfil"
    "   JOIN Permissoes DoPerfil ON DoPerfil.IdUser = Perfil.IdUser"
    "   JOIN Usuarios Usuario ON Usuario.Perfil = Perfil.IdUser AND Usuario.Tipo = 'U' AND Usuario.Ativo = 1"
    "   WHERE Perfil.Tipo = 'P' AND Perfil.Ativo = 1"
    "     AND NOT EXISTS(SELECT 1 FROM Permissoes Bloqueio WHERE Bloqueio.IdUser = Usuario.IdUser"
    "       AND Bloqueio.ObjName = DoPerfil.ObjName AND Bloqueio.Bloqueio = 1)"
    " ) Linha"
    " JOIN Usuarios ON Usuarios.IdUser = Linha.IdUser"
    " LEFT JOIN Pessoa ON Pessoa.Id = Usuarios.Pessoa_Id_Funcionario"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Usuarios.Pessoa_Id_Funcionario"
    " LEFT JOIN Funcao ON Funcao.Id = PessoaFuncionario.Funcao_Id"
    " LEFT JOIN PoloSeccionamento ON PoloSeccionamento.Seccionamento_Id = Usuarios.Seccionamento_Id"
    " LEFT JOIN Polo ON Polo.Id = PoloSeccionamento.Polo_Id"
    " LEFT JOIN CEEM ON CEEM.Id = Polo.CEEM_Id"
    " WHERE (:Usuario_Id <= 0 OR Usuarios.IdUser = :Usuario_Id)"
    "   AND (:CEEM_Descricao = '' OR CEEM.Descricao = :CEEM_Descricao)"
    "   AND (:MenuAcoes = '' OR Linha.ObjName = :MenuAcoes)"
    " GROUP BY Linha.ObjName, Usuarios.IdUser"
    " ORDER BY Usuario_Nome, ObjName";

// The history of single permission changes (a clone's rows have Tipo 0 and are not listed).
const char* const kSqlHistorico =
    "SELECT LEFT(Alterador.Nome, 35) AS AlteradoPor,"
    " IF(Historico.Operacao = 'Inclusão', 'Habilitou', 'Desabilitou') AS Operacao,"
    " LEFT(Historico.Valor, 45) AS Menu, Historico.DataOperacao, Historico.HoraOperacao,"
    " LEFT(Alterado.Nome, 35) AS UsuarioAlterado"
    " FROM Historico.Historico Historico"
    " JOIN ZGV.Usuarios Alterador ON Alterador.IdUser = Historico.Usuario"
    " JOIN ZGV.Usuarios Alterado ON Alterado.IdUser = Historico.Chave"
    " WHERE Historico.Entidade = 'Permissoes' AND Historico.Tipo = 11"
    "   AND (:User <= 0 OR Historico.Chave = :User)"
    "   AND (:FiltroPermissao = '' OR Historico.Valor = :FiltroPermissao)";

data::TClientDataSet& Campos(data::TClientDataSet& cds, std::initializer_list<std::pair<const char*, int>> campos)
{
    for (const auto& [nome, largura] : campos)
        cds.FieldDefs().Add(nome, largura < 0 ? (largura == -1 ? data::ftDate : data::ftTime) : data::ftString,
                            largura < 0 ? 0 : largura);
    cds.CreateDataSet();
    return cds;
}

// Copies every row of the query into the client dataset, field by field of the same name.
rtl::Variant Copiar(db::Query& q, data::TClientDataSet& cds)
{
    for (q.First(); !q.Eof(); q.Next()) {
        cds.Append();
        for (int i = 0; i < cds.FieldCount(); ++i) {
            data::TField& f = cds.Fields(i);
            const data::TField* origem = q.FindField(f.FieldName());
            if (origem && !origem->IsNull()) f.SetValue(origem->Value());
        }
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

} // namespace

rtl::Variant TSMUsuario::PermissoesExtrasHabilitadas(std::int32_t IdUser, const std::string&)
{
    return KorvaneServidor->ResultOleVariant(kSqlExtras, {{"IdUser", IdUser}, {"Bloqueio", 0}});
}

rtl::Variant TSMUsuario::PermissoesExtrasDesabilitadas(std::int32_t IdUser, const std::string&)
{
    return KorvaneServidor->ResultOleVariant(kSqlExtras, {{"IdUser", IdUser}, {"Bloqueio", 1}});
}

rtl::Variant TSMUsuario::CarregarListagemPermissoes(std::int32_t Usuario_Id, std::int32_t, bool,
                                                    const std::string& CEEM_Descricao, const std::string& MenuAcoes)
{
    data::TClientDataSet cds;
    Campos(cds, {{"Usuario_Codigo", 10}, {"Usuario_Nome", 35}, {"Usuario_Login", 35}, {"Funcao", 25},
                 {"Permissao", 60}, {"ObjName", 40}, {"Tipo", 8}, {"CEEM_Descricao", 50}});
    auto q = Abrir(R, kSqlListagem,
                   {{"Usuario_Id", Usuario_Id}, {"CEEM_Descricao", CEEM_Descricao}, {"MenuAcoes", MenuAcoes}});
    return Copiar(*q, cds);
}

rtl::Variant TSMUsuario::CarregarHistoricoPermissao(std::int32_t User, const std::string& FiltroPermissao,
                                                    const std::string& FiltroData)
{
    const host::TFiltroEstruturado data = host::LerFiltro(FiltroData);
    ExigirColunas(data, FiltroData, "Historico", {"DataOperacao"});
    data::TClientDataSet cds;
    Campos(cds, {{"AlteradoPor", 35}, {"Operacao", 15}, {"Menu", 45}, {"DataOperacao", -1}, {"HoraOperacao", -2},
                 {"Caption", 60}, {"UsuarioAlterado", 35}});
    db::TParamValues valores = data.Parametros;
    valores.push_back({"User", User});
    valores.push_back({"FiltroPermissao", FiltroPermissao});
    auto q = Abrir(W, std::string(kSqlHistorico) + data.Sql, valores);
    return Copiar(*q, cds);
}

void TSMUsuario::PrepararPermissoes(const std::string& Filtro, std::int32_t IdUser)
{
    const host::TFiltroEstruturado f = host::LerFiltro(Filtro);
    ExigirColunas(f, Filtro, "Permissoes", {"IdUser", "Modulo", "ObjName", "Bloqueio"});
    // The restriction's values are typed anew on every statement (a parameter keeps its type otherwise).
    QPermissoes.Params().Clear();
    QPermissoes.SetSQL(std::string(kSqlPermissoes) + f.Sql);
    db::TParamValues valores = f.Parametros;
    valores.push_back({"IdUser", IdUser});
    db::AssignParams(QPermissoes.Params(), valores);
}

void TSMUsuario::CarregarPermissoes(const std::string& Filtro, std::int32_t IdUser)
{
    // The module outlives its calls; the connection its queries were given may have gone back to the
    // pool since (a REST session keeps its connections only while it comes back).
    DSServerModuleCreate();
    QPermissoes.Close();
    PrepararPermissoes(Filtro, IdUser);
    QPermissoes.Open();
    QPermissoes.Close();
}

void TSMUsuario::dspPermissoesBeforeGetRecords(rtl::Variant& OwnerData)
{
    std::string filtro;
    std::int32_t idUser = 0;
    if (OwnerData.IsVarArray()) {
        const auto& e = OwnerData.Elements();
        if (!e.empty() && !e[0].IsNull()) filtro = e[0].AsString();
        if (e.size() > 1 && !e[1].IsNull()) idUser = e[1].AsInteger();
    }
    QPermissoes.Close();
    CarregarPermissoes(filtro, idUser);
    QPermissoes.Open();
}
