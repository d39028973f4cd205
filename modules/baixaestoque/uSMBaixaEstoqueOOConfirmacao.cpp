// TSMBaixaEstoqueOO: the confirmations of a write-off (any kind, the plain one, and the cancellation
// with its five blocking look-ups), the cash-closing look-up and the reversal.
#include "common/ZuDialogs.h"
#include "common/ZuFusoHorario.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/baixaestoque/BaixaEstoqueComum.h"
#include "modules/baixaestoque/uSMBaixaEstoqueOO.h"
#include "orm/tbBaixaEstoque.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

using remessa::Abrir;
using remessa::Executar;
using namespace baixaestoque;

namespace {

// The product and identity columns of the ticket packets.
constexpr const char* kColunasBilhete =
    "CAST(p.Codigo AS CHAR(6)) AS Produto_Codigo, CAST(p.Descricao AS CHAR(45)) AS Produto_Descricao,"
    " CAST(pe.Codigo AS CHAR(5)) AS Empresa_Codigo, CAST(TRIM(m.Modelo) AS CHAR(10)) AS Modelo_Codigo,"
    " CAST(TRIM(m.Serie) AS CHAR(5)) AS Serie_Codigo";

// Tickets of the write-off already in a cash closing; requisition tickets ("02") pass when the user
// may cancel them (a NULL type is no requisition).
std::string SqlPassagensEmCaixa()
{
    return std::string("SELECT DISTINCT ") + kColunasBilhete +
           ", CAST(TRIM(LEADING '0' FROM m.Bilhete) AS CHAR(10)) AS Produto_Numero, CAST(m.DataCaixa AS DATETIME) AS DataCaixa,"
           " CAST(m.TipoBilh AS CHAR(2)) AS TipoBilh" +
           PassagensDaBaixa() + " AND m.DataCaixa IS NOT NULL AND NOT (:Permitir = 1 AND IFNULL(m.TipoBilh, '') = '02') ORDER BY m.Bilhete";
}

// Forms of the write-off with a till discount already in a cash closing. The discount row may carry
// the model and series padded like the ticket or as their codes; either matches.
const std::string kSqlDescontoCaixa =
    "SELECT DISTINCT CAST(p.Codigo AS CHAR(6)) AS Produto_Codigo, CAST(p.Descricao AS CHAR(45)) AS Produto_Descricao,"
    " CAST(pe.Codigo AS CHAR(5)) AS Empresa_Codigo, CAST(mo.Codigo AS CHAR(10)) AS Modelo_Codigo,"
    " CAST(se.Codigo AS CHAR(5)) AS Serie_Codigo, CAST(d.Bilhete AS SIGNED) AS Produto_Numero,"
    " CAST(d.DataCaixa AS DATETIME) AS DataCaixa"
    " FROM BaixaEstoqueItem bi JOIN Produto p ON p.Id = bi.Produto_Id JOIN PessoaEmpresa pe ON pe.Pessoa_Id = p.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso pim ON pim.Produto_Id = p.Id AND pim.Tipo = 'Passagem'"
    " JOIN ModeloImpresso mo ON mo.Id = pim.ModeloImpresso_Id JOIN SerieImpresso se ON se.Id = pim.SerieImpresso_Id"
    " JOIN MyOrb.DescontoAgencia d ON d.Empresa = pe.Codigo AND d.Modelo IN (mo.Codigo, LPAD(mo.Codigo, 10, ' '))"
    " AND d.Serie IN (se.Codigo, LPAD(se.Codigo, 5, ' '))"
    " AND d.Bilhete BETWEEN LPAD(bi.NumeroInicial, 10, '0') AND LPAD(bi.NumeroFinal, 10, '0')"
    " WHERE bi.BaixaEstoque_Id = :Id AND d.DataCaixa IS NOT NULL ORDER BY d.Bilhete";

// Tickets of the write-off with a seat, each with the moment until which it may be cancelled (its
// recording time, or its sale date at its sale time, plus TempoCancelarPassagem minutes), earliest
// first.
std::string SqlPassagensMarcadas()
{
    return "SELECT DISTINCT m.Poltrona, m.CodEmb, TIMESTAMPADD(MINUTE, :Minutos, IFNULL((SELECT c.DataHoraGravacao"
           " FROM MyOrb.MSGPA50Complemento c WHERE c.MSGPA50_Id = m.Id), TIMESTAMP(DATE(m.Venda), IFNULL(m.Hora, '00:00:00'))))"
           " AS DataHoraEmissaoLimite, " +
           std::string(kColunasBilhete) + ", CAST(TRIM(LEADING '0' FROM m.Bilhete) AS CHAR(10)) AS Produto_Numero" + PassagensDaBaixa() +
           " AND m.Poltrona IS NOT NULL ORDER BY DataHoraEmissaoLimite, m.Bilhete";
}

// Tickets issued from a telesales or internet voucher, re-marked, or of type "08" without fare (a NULL
// fare counts as none).
std::string SqlOutrasValidacoes()
{
    return std::string("SELECT * FROM (SELECT DISTINCT ") + kColunasBilhete +
           ", CAST(TRIM(LEADING '0' FROM m.Bilhete) AS CHAR(10)) AS Produto_Numero, m.Id AS Passagem_Id, m.Poltrona, m.Tarifa,"
           " m.TipoBilh, (SELECT a.Tipo FROM ALPPassagemEmitida ape JOIN ALPPassagem ap ON ap.Id = ape.ALPPassagem_Id"
           "  JOIN ALP a ON a.Id = ap.ALP_Id WHERE ape.MSGPA50_Id = m.Id LIMIT 1) AS ALP_Tipo,"
           " IF(EXISTS (SELECT 1 FROM VendaRemarcacao vr WHERE vr.Msgpa50_Id = m.Id), 1, 0) AS JaRemarcada" +
           PassagensDaBaixa() +
           ") x WHERE x.ALP_Tipo IN ('Televenda', 'Internet') OR x.JaRemarcada = 1 OR (x.TipoBilh = '08' AND IFNULL(x.Tarifa, 0) = 0)"
           " ORDER BY x.Passagem_Id";
}

// Tickets of the write-off with a confirmed refund that was not cancelled.
std::string SqlPassagensDevolvidas()
{
    return std::string("SELECT DISTINCT ") + kColunasBilhete + ", CAST(m.Bilhete AS SIGNED) AS Produto_Numero" + PassagensDaBaixa(true) +
           " AND EXISTS (SELECT 1 FROM DevolucaoPassagemItem dpi JOIN DevolucaoPassagem dp ON dp.Id = dpi.DevolucaoPassagem_Id"
           "  WHERE dpi.MSGPA50_Id = m.Id AND dp.Confirmada = 1"
           "  AND NOT EXISTS (SELECT 1 FROM DevolucaoPassagemCancel dc WHERE dc.DevolucaoPassagem_Id = dp.Id))"
           " ORDER BY m.Bilhete";
}

std::unique_ptr<db::Query> Consultar(const std::string& sql, const db::TParamValues& params)
{
    // Every look-up that decides a confirmation reads on the write connection, after the header's lock.
    return Abrir(true, sql, params);
}

// Fills the packet when the look-up found rows (else Null) and answers whether it did.
bool Bloqueia(const std::string& sql, const db::TParamValues& params, rtl::Variant& pacote)
{
    auto q = Consultar(sql, params);
    if (q->IsEmpty()) {
        pacote = rtl::Variant(rtl::Null);
        return false;
    }
    pacote = KorvaneServidor->ResultOleVariantQuery(*q);
    return true;
}

void Log(const std::string& texto) { KorvaneServidor->InserirLog(texto); }

std::int32_t MinutosCancelamento()
{
    // A setting that is not a number counts as no extra time.
    return rtl::StrToIntDef(TParametro(KorvaneServidor->ConexaoMysqlGravacao()).AsString("TempoCancelarPassagem"), 0);
}

// The seat look-up blocks only once the agency's local time has reached the earliest limit (shifted by
// the agency's time-zone offset).
bool PrazoVencido(std::int32_t agencia, rtl::TDateTime limite)
{
    const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(agencia);
    TZuFusoHorarioSecc fuso;
    fuso.FConnection = KorvaneServidor->ConexaoMysqlGravacao();
    fuso.SetSecc_Id(agencia);
    const std::int32_t minutos = fuso.FusoHoraLocal(agora);
    return agora >= limite + minutos * 60.0 / 86400.0;
}

// The agency's code and the stored header's date, under the header's lock.
struct Cabecalho {
    std::string Agencia;
    rtl::TDateTime Data{};
};
Cabecalho LerCabecalho(std::int32_t id)
{
    auto q = Abrir(true, "SELECT s.Codigo, b.DataBaixa FROM BaixaEstoque b LEFT JOIN Seccionamento s ON s.Id = b.Seccionamento_Id"
                         " WHERE b.Id = :Id",
                   {{"Id", id}});
    return {q->FieldByName("Codigo").AsString(), q->FieldByName("DataBaixa").AsDateTime()};
}

// The steps every confirmation shares, under the header's lock: the stored items validated, their stock
// rows locked (the remittances' order) and every form available for the kind, the header stamped.
std::vector<remessa::Faixa> ValidarEConfirmar(const TCLBaixaEstoque& enviada, const Tipo& tipo, const Estado& estado,
                                              bool alterarData, bool verificarEstoque, bool log)
{
    const std::vector<remessa::Faixa> faixas = Faixas(enviada.Id());
    for (const remessa::Faixa& f : faixas) {
        if (Sobrepoe(true, enviada.Id(), f.Item_Id, f.Produto_Id, f.NumeroInicial, f.NumeroFinal)) GerarErro(kDuplicado);
        if (log) Log("Validou itens");
    }
    if (verificarEstoque) {
        remessa::TravarEstoque(faixas);
        ExigirDisponiveis(tipo, faixas, estado.Seccionamento_Id);
    }
    CarimbarConfirmacao(enviada, tipo, alterarData);
    return faixas;
}

} // namespace

bool TSMBaixaEstoqueOO::BaseConfirmarBaixaEstoque(const std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque, const std::string& pTipo,
                                                  bool actAlterarDataBaixaEstoque, rpc::Out<rtl::Variant>& pPassagemDevolvida)
{
    const TCLBaixaEstoque& enviada = ParametroInformado(pBaixaEstoque, "pBaixaEstoque");
    const Tipo& tipo = TipoDe(pTipo);
    const std::int32_t id = enviada.Id();
    pPassagemDevolvida = rtl::Variant(rtl::Null);
    remessa::Transacao t;
    const Estado estado = TravarBaixa(id);
    ExigirNaoConfirmada(estado);
    try {
        if (std::string(tipo.Motivo) == "Extravio") {
            rtl::Variant devolvidas;
            if (Bloqueia(SqlPassagensDevolvidas(), {{"Id", id}}, devolvidas)) {
                pPassagemDevolvida = devolvidas;
                return false;
            }
        }
        const auto faixas = ValidarEConfirmar(enviada, tipo, estado, actAlterarDataBaixaEstoque, true, false);
        MarcarFaixas(tipo, id, faixas, true);
        if (std::string(tipo.Motivo) == "Cancelamento")
            AtualizarSituacaoPassagens(id, "C");
        else if (std::string(tipo.Motivo) == "Extravio")
            AnotarExtravio(id, estado.Seccionamento_Id, enviada.UsuarioHistorico());
        t.Confirmar();
        return true;
    } catch (const std::exception& ex) {
        Log(ex.what());
        return false;
    }
}

void TSMBaixaEstoqueOO::ConfirmarBaixaEstoque(const std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque, bool actAlterarDataBaixaEstoque)
{
    const TCLBaixaEstoque& enviada = ParametroInformado(pBaixaEstoque, "pBaixaEstoque");
    remessa::Transacao t;
    const Estado estado = TravarBaixa(enviada.Id());
    ExigirNaoConfirmada(estado);
    ValidarEConfirmar(enviada, TipoDoMotivo("Cancelamento"), estado, actAlterarDataBaixaEstoque, false, false);
    t.Confirmar();
}

bool TSMBaixaEstoqueOO::ConfirmarBaixaEstoqueCancelamento(
    const std::shared_ptr<TCLBaixaEstoque>& pBaixaEstoque, bool actAlterarDataBaixaEstoque, rpc::Out<rtl::Variant>& pPassagemCaixa,
    rpc::Out<rtl::Variant>& pDescontoCaixa, rpc::Out<rtl::Variant>& pPassagemMarcada,
    rpc::Out<rtl::Variant>& pPassagensOutrasValidacoes, rpc::Out<rtl::Variant>& pPassagemDevolvida,
    bool actPermitirCancelamentoRequisitadaDataCaixa)
{
    const TCLBaixaEstoque& enviada = ParametroInformado(pBaixaEstoque, "pBaixaEstoque");
    const Tipo& tipo = TipoDoMotivo("Cancelamento");
    const std::int32_t id = enviada.Id();
    pPassagemCaixa = rtl::Variant(rtl::Null);
    pDescontoCaixa = rtl::Variant(rtl::Null);
    pPassagemMarcada = rtl::Variant(rtl::Null);
    pPassagensOutrasValidacoes = rtl::Variant(rtl::Null);
    pPassagemDevolvida = rtl::Variant(rtl::Null);
    remessa::Transacao t;
    const Estado estado = TravarBaixa(id);
    ExigirNaoConfirmada(estado);
    try {
        // The first look-up always answers a packet and blocks when it has rows; the others answer one
        // only when they find rows, and then block.
        auto caixa = Consultar(SqlPassagensEmCaixa(), {{"Id", id}, {"Permitir", actPermitirCancelamentoRequisitadaDataCaixa ? 1 : 0}});
        const bool bCaixa = !caixa->IsEmpty();
        pPassagemCaixa = KorvaneServidor->ResultOleVariantQuery(*caixa);
        rtl::Variant v;
        const bool bDesconto = Bloqueia(kSqlDescontoCaixa, {{"Id", id}}, v);
        pDescontoCaixa = v;
        bool bMarcada = false;
        {
            auto q = Consultar(SqlPassagensMarcadas(), {{"Id", id}, {"Minutos", MinutosCancelamento()}});
            if (!q->IsEmpty() && PrazoVencido(estado.Seccionamento_Id, q->FieldByName("DataHoraEmissaoLimite").AsDateTime())) {
                pPassagemMarcada = KorvaneServidor->ResultOleVariantQuery(*q);
                bMarcada = true;
            }
        }
        const bool bOutras = Bloqueia(SqlOutrasValidacoes(), {{"Id", id}}, v);
        pPassagensOutrasValidacoes = v;
        const bool bDevolvida = Bloqueia(SqlPassagensDevolvidas(), {{"Id", id}}, v);
        pPassagemDevolvida = v;
        for (bool b : {bCaixa, bDesconto, bMarcada, bOutras, bDevolvida}) Log(b ? "-1" : "0");
        if (bCaixa || bDesconto || bMarcada || bOutras || bDevolvida) {
            Log("Resultado false");
            return false;
        }

        const auto faixas = ValidarEConfirmar(enviada, tipo, estado, actAlterarDataBaixaEstoque, true, true);
        Log("Executou generico");
        const Cabecalho c = LerCabecalho(id);
        IncluirPassagensCanceladas(id, c.Agencia, enviada.Funcionario_CodigoSAT(), c.Data);
        Log("Incluiu bilhetes");
        MarcarFaixas(tipo, id, faixas, true);
        Log("Cencelou itens");
        AtualizarSituacaoPassagens(id, "C");
        Log("Cancelou passagem");
        t.Confirmar();
        Log("Resultado true");
        return true;
    } catch (const std::exception& ex) {
        Log(ex.what());
        return false;
    }
}

rtl::Variant TSMBaixaEstoqueOO::VerificarBaixaPassagemCaixa(std::int32_t pBaixaEstoque_Id, bool pPermissaoRequisitadaDataCaixa)
{
    auto q = Consultar(std::string("SELECT DISTINCT ") + kColunasBilhete +
                           ", CAST(TRIM(LEADING '0' FROM m.Bilhete) AS CHAR(10)) AS Produto_Numero,"
                           " CAST(m.DataCaixa AS DATETIME) AS DataCaixa, CAST(m.TipoBilh AS CHAR(2)) AS TipoBilh" +
                           PassagensDaBaixa() + " AND m.DataCaixa IS NOT NULL AND m.TipoBilh = '02' AND :Permissao = 0 ORDER BY m.Bilhete",
                       {{"Id", pBaixaEstoque_Id}, {"Permissao", pPermissaoRequisitadaDataCaixa ? 1 : 0}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

void TSMBaixaEstoqueOO::EstornarBaixa(const std::shared_ptr<TCLEstornoBaixaEstoque>& pEstorno, const std::string& /*pTipo*/)
{
    const TCLEstornoBaixaEstoque& estorno = ParametroInformado(pEstorno, "pEstorno");
    const std::int32_t id = estorno.BaixaEstoque_Id;
    remessa::Transacao t;
    const Estado estado = TravarBaixa(id);
    ExigirConfirmada(estado);
    // The flag to clear is the one the confirmation set: the stored motive, not the client's kind.
    const Tipo& tipo = TipoDoMotivo(estado.Motivo);
    Executar("INSERT INTO EstornoBaixaEstoque (BaixaEstoque_Id, Usuario_Id, DataEstorno, HoraEstorno, Obs)"
             " VALUES (:BaixaEstoque_Id, :Usuario_Id, CURRENT_DATE, CURRENT_TIME, :Obs)",
             {{"BaixaEstoque_Id", id}, {"Usuario_Id", estorno.Usuario_Id}, {"Obs", estorno.Obs}});
    MarcarFaixas(tipo, id, Faixas(id), false);
    if (std::string(tipo.Motivo) == "Cancelamento") {
        AtualizarSituacaoPassagens(id, "N");
        ExcluirPassagensCanceladas(id);
    }
    t.Confirmar();
}
