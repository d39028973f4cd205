// TSMRemessaEstoqueOO: confirmation of agency and collector remittances with their checks, and reversal.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/remessa/RemessaComum.h"
#include "modules/remessa/uSMRemessaEstoqueOO.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

using orm::TGenericDao;
using namespace remessa;

namespace {

// 1 when the destination agency may receive on the date: an outsourced or travel agency needs no
// contract row at all or an "Ativo" one in force on the date (both ends included); any other agency
// always may. No row: the code names no agency. The rows read are share-locked.
constexpr const char* kSqlContrato =
    "SELECT CASE WHEN s.Tipo IN ('Agência Terceirizada', 'Agência de Turismo') THEN"
    " CASE WHEN NOT EXISTS (SELECT 1 FROM SeccionamentoContrato c WHERE c.Seccionamento_Id = s.Id)"
    "   OR EXISTS (SELECT 1 FROM SeccionamentoContrato c WHERE c.Seccionamento_Id = s.Id AND c.Situacao = 'Ativo'"
    "              AND :DataOperacao BETWEEN c.DataInicial AND c.DataFinal) THEN 1 ELSE 0 END"
    " ELSE 1 END AS Vigente FROM Seccionamento s WHERE s.Codigo = :Secc_Codigo LOCK IN SHARE MODE";

void ChecarContrato(const std::string& destino, rtl::TDateTime dataRemessa)
{
    const rtl::TDateTime data = rtl::DateOf(dataRemessa);
    auto q = Abrir(true, kSqlContrato, {{"Secc_Codigo", destino}, {"DataOperacao", data}});
    if (q->IsEmpty() || q->FieldByName("Vigente").AsInteger() == 0)
        GerarErroFmt(kSemContrato, {rtl::DateToStr(data), destino});
}

// The product and printed-form columns of the availability and used-form packets.
std::string ColunasProduto()
{
    return "p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, " +
           ColunasCodigos("p", "Empresa_Codigo", "ModeloImpresso_Codigo", "SerieImpresso_Codigo") + ", ";
}

// Availability at the origin: the range's size against what the origin may send.
const std::string& SqlDisponivelAgencia()
{
    static const std::string sql =
        "SELECT " + ColunasProduto() +
        "d.NumeroInicial, d.NumeroFinal, d.QtdRemessa, d.QtdDisponivel FROM (SELECT i.Id, i.Produto_Id, i.NumeroInicial,"
        " i.NumeroFinal, i.NumeroFinal - i.NumeroInicial + 1 AS QtdRemessa, Func_QtdProdutoDisponivel_Agencia(i.Produto_Id,"
        " IFNULL(pr.Consumivel, 0), i.NumeroInicial, i.NumeroFinal, r.Seccionamento_Id_Origem) AS QtdDisponivel"
        " FROM RemessaEstoqueItem i JOIN RemessaEstoque r ON r.Id = i.RemessaEstoque_Id"
        " LEFT JOIN Produto pr ON pr.Id = i.Produto_Id WHERE i.RemessaEstoque_Id = :Id) d"
        " LEFT JOIN Produto p ON p.Id = d.Produto_Id WHERE d.QtdRemessa <> d.QtdDisponivel ORDER BY d.Id";
    return sql;
}

// Forms already used at the origin (its own stock), unless the destination is an administrative
// garage or department.
const std::string& SqlUtilizadosAgencia()
{
    static const std::string sql =
        "SELECT " + ColunasProduto() +
        "d.NumeroInicial, d.NumeroFinal, d.QtdRemessa, d.QtdIndisponivel FROM (SELECT i.Id, i.Produto_Id, i.NumeroInicial,"
        " i.NumeroFinal, i.NumeroFinal - i.NumeroInicial + 1 AS QtdRemessa,"
        " (SELECT COUNT(*) FROM ProdutoIndividual pi WHERE pi.Produto_Id = i.Produto_Id AND pi.Numero BETWEEN"
        "   i.NumeroInicial AND i.NumeroFinal AND pi.Seccionamento_Id = r.Seccionamento_Id_Origem"
        "   AND pi.Pessoa_Id_Funcionario IS NULL AND pi.Utilizado = 1) AS QtdIndisponivel"
        " FROM RemessaEstoqueItem i JOIN RemessaEstoque r ON r.Id = i.RemessaEstoque_Id"
        " JOIN Seccionamento dst ON dst.Id = r.Seccionamento_Id_Destino"
        " WHERE i.RemessaEstoque_Id = :Id AND NOT (dst.Administrativo = 1 AND dst.Tipo IN ('Garagem', 'Departamento'))) d"
        " LEFT JOIN Produto p ON p.Id = d.Produto_Id WHERE d.QtdIndisponivel > 0 ORDER BY d.Id";
    return sql;
}

const std::string& SqlDisponivelCobrador()
{
    static const std::string sql =
        "SELECT p.Codigo AS Produto_Codigo, p.Descricao AS Produto_Descricao, d.NumeroInicial, d.NumeroFinal, d.QtdRemessa,"
        " d.QtdDisponivel FROM (SELECT i.Id, i.Produto_Id, i.NumeroInicial, i.NumeroFinal,"
        " i.NumeroFinal - i.NumeroInicial + 1 AS QtdRemessa, Func_QtdProdutoDisponivel_Cobrador(i.Produto_Id,"
        " IFNULL(pr.Consumivel, 0), i.NumeroInicial, i.NumeroFinal, r.Seccionamento_Id_Origem) AS QtdDisponivel"
        " FROM RemessaEstoqueCobItem i JOIN RemessaEstoqueCob r ON r.Id = i.RemessaEstoqueCob_Id"
        " LEFT JOIN Produto pr ON pr.Id = i.Produto_Id WHERE i.RemessaEstoqueCob_Id = :Id) d"
        " LEFT JOIN Produto p ON p.Id = d.Produto_Id WHERE d.QtdRemessa <> d.QtdDisponivel ORDER BY d.Id";
    return sql;
}

// Runs one check on the write connection into its packet; true when it found rows.
bool Checar(const std::string& sql, std::int32_t id, rtl::Variant& pacote)
{
    auto q = Abrir(true, sql, {{"Id", id}});
    const bool falhou = !q->IsEmpty();
    pacote = KorvaneServidor->ResultOleVariantQuery(*q);
    return falhou;
}

// The common start of both confirmations, inside their transaction: the header locked and unconfirmed,
// its stored items (none: "Remessa não possui itens..."), the stored header as the checks and the stamp
// use it (the destination and origin are the stored ones; the contract's date is the one the client
// dates the remittance with), the destination's contract, and the stock rows of the ranges locked.
template <class Entidade> struct Preparada {
    std::vector<Faixa> faixas;
    std::shared_ptr<Entidade> guardada;
};
template <class Entidade>
Preparada<Entidade> Preparar(TipoRemessa tipo, orm::TCondicao condicao, const Entidade& enviada)
{
    Preparada<Entidade> p;
    const std::int32_t id = enviada.Id();
    ExigirNaoConfirmada(TravarRemessa(tipo, id));
    p.faixas = Faixas(tipo, id);
    if (p.faixas.empty()) GerarErro(kSemItens);
    p.guardada = std::make_shared<Entidade>();
    {
        auto q = KorvaneServidor->CriarADQueryGravacao();
        TGenericDao::AbrirSelect(*p.guardada, *q, condicao, {{"Id", id}});
        if (!q->IsEmpty()) TGenericDao::SetarDados(*p.guardada, *q);
    }
    ChecarContrato(p.guardada->Destino_Codigo(), enviada.DataRemessa());
    TravarEstoque(p.faixas);
    return p;
}

// Stamps the stored header confirmed and saves it alone (items are never added by a confirmation).
template <class Entidade>
void Carimbar(Entidade& guardada, rtl::TDateTime data, rtl::TDateTime hora, std::int32_t usuario)
{
    guardada.SetConfirmada(1);
    guardada.SetDataRemessa(data);
    guardada.SetHoraRemessa(hora);
    guardada.SetUsuarioHistorico(usuario);
    TGenericDao::Salvar(guardada, *KorvaneServidor->ConexaoMysqlGravacao());
}

} // namespace

bool TSMRemessaEstoqueOO::ConfirmarRemessaEstoque(const std::shared_ptr<TCLRemessaEstoque>& pRemessaEstoque,
                                                  rpc::Out<rtl::Variant>& pEmbalagem, rpc::Out<rtl::Variant>& pProduto,
                                                  rpc::Out<rtl::Variant>& pProdutoAgencia)
{
    const TCLRemessaEstoque& enviada = ParametroInformado(pRemessaEstoque, "pRemessaEstoque");
    pEmbalagem = rtl::Variant();
    pProduto = rtl::Variant();
    pProdutoAgencia = rtl::Variant();
    Transacao t;
    const auto p = Preparar(TipoRemessa::Agencia, "RemessaEstoque.Id = :Id", enviada);
    rtl::Variant embalagem, produto, produtoAgencia;
    bool falhou = Checar(SqlEmbalagem("RemessaEstoqueItem", "RemessaEstoque_Id"), enviada.Id(), embalagem);
    falhou = Checar(SqlDisponivelAgencia(), enviada.Id(), produto) || falhou;
    falhou = Checar(SqlUtilizadosAgencia(), enviada.Id(), produtoAgencia) || falhou;
    pEmbalagem = embalagem;
    pProduto = produto;
    pProdutoAgencia = produtoAgencia;
    if (falhou) return false;

    PorEmTransito(p.faixas, false, rtl::Null);
    const rtl::TDateTime agora = rtl::Now();
    Carimbar(*p.guardada, rtl::DateOf(agora), rtl::TimeOf(agora), enviada.UsuarioHistorico());
    GerarInventarioEstoque(p.faixas, p.guardada->Origem_Codigo(), p.guardada->Seccionamento_Id_Origem(), "Saída");
    t.Confirmar();
    return true;
}

bool TSMRemessaEstoqueOO::ConfirmarRemessaEstoqueCob(const std::shared_ptr<TCLRemessaEstoqueCob>& pRemessaEstoqueCob,
                                                     rpc::Out<rtl::Variant>& pEmbalagem, rpc::Out<rtl::Variant>& pProduto)
{
    const TCLRemessaEstoqueCob& enviada = ParametroInformado(pRemessaEstoqueCob, "pRemessaEstoqueCob");
    pEmbalagem = rtl::Variant();
    pProduto = rtl::Variant();
    Transacao t;
    const auto p = Preparar(TipoRemessa::Cobrador, "RemessaEstoqueCob.Id = :Id", enviada);
    rtl::Variant embalagem, produto;
    bool falhou = Checar(SqlEmbalagem("RemessaEstoqueCobItem", "RemessaEstoqueCob_Id"), enviada.Id(), embalagem);
    falhou = Checar(SqlDisponivelCobrador(), enviada.Id(), produto) || falhou;
    pEmbalagem = embalagem;
    pProduto = produto;
    if (falhou) return false;

    const std::int32_t cobrador = p.guardada->Pessoa_Id_Cobrador();
    PorEmTransito(p.faixas, true, cobrador == 0 ? rtl::Variant(rtl::Null) : rtl::Variant(cobrador));
    const rtl::TDateTime agora = rtl::Now();
    Carimbar(*p.guardada, agora, agora, enviada.UsuarioHistorico());
    t.Confirmar();
    return true;
}

bool TSMRemessaEstoqueOO::EstornarRemessaEstoque(const std::shared_ptr<TCLRemessaEstoque>& pRemessaEstoque, const std::string& pObs)
{
    const TCLRemessaEstoque& enviada = ParametroInformado(pRemessaEstoque, "pRemessaEstoque");
    Transacao t;
    const std::int32_t id = enviada.Id();
    ExigirViva(TravarRemessa(TipoRemessa::Agencia, id));
    Executar("INSERT INTO EstornoRemessaEstoque (RemessaEstoque_Id, Usuario_Id, DataEstorno, HoraEstorno, Obs)"
             " VALUES (:RemessaEstoque_Id, :Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Obs)",
             {{"RemessaEstoque_Id", id}, {"Usuario_Id", enviada.UsuarioHistorico()}, {"Obs", pObs}});
    const std::vector<Faixa> faixas = Faixas(TipoRemessa::Agencia, id);
    auto origem = Abrir(true, "SELECT s.Id, s.Codigo FROM RemessaEstoque r JOIN Seccionamento s ON s.Id = r.Seccionamento_Id_Origem"
                              " WHERE r.Id = :Id",
                        {{"Id", id}});
    if (!origem->IsEmpty())
        GerarInventarioEstoque(faixas, origem->FieldByName("Codigo").AsString(), origem->FieldByName("Id").AsInteger(), "Entrada");
    TirarDeTransito(faixas);
    t.Confirmar();
    return true;
}

bool TSMRemessaEstoqueOO::GerarEstornoRemessaEstoqueCobrador(std::int32_t RemessaEstoqueCob_Id, std::int32_t Usuario_Id,
                                                             const std::string& Obs)
{
    remessa::EstornarRemessaCobrador(RemessaEstoqueCob_Id, Usuario_Id, Obs);
    return true;
}
