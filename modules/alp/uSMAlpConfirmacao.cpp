// TSMAlp: numbering, confirmation, validity and fee of an ALP, the log of its return to pending, the
// spending of a manual ALP's form and the link of a manually issued ticket. Tables: ALP, AlpNumeracao,
// ALPPassagem, ALPPlanoAcerto, PlanoAcerto, SeccionamentoCartaoZucard, VendaTransacaoCartao,
// ALPDespesa, Requisicao, PassagemRequisitadaItinerario, AlpManual, ProdutoIndividual (and the form's
// product tables), ALPPassagemEmitida, Historico.Historico.
#include "common/ZuDialogs.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Pagamento.h"
#include "host/uImpressoEstoque.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>

namespace {

// ---- numbering -------------------------------------------------------------------------------------

const std::array<const char*, 4> kTiposComSerie = {"Agência", "Televenda", "Requisitada", "Remessa"};

bool TemSerie(const std::string& Tipo)
{
    return std::any_of(kTiposComSerie.begin(), kTiposComSerie.end(),
                       [&](const char* t) { return rtl::SameText(Tipo, t); });
}

// Before the transaction, one plain read: the ALP's kind, whether the kind has its counter row, and the
// kind's highest number (read here, without locks, so that the counter's lock is held only for the
// counter's own update and the ALP's).
const char* const kSqlTipoDaAlp =
    "SELECT A.Tipo, N.Tipo IS NOT NULL AS TemContador,"
    " (SELECT IFNULL(MAX(M.NumeroSerie), 0) FROM ALP M WHERE M.Tipo = A.Tipo) AS Maior"
    " FROM ALP A LEFT JOIN AlpNumeracao N ON N.Tipo = A.Tipo WHERE A.Id = :Id";
const char* const kSqlTravarAlp = "SELECT Tipo, Numero, Confirmada FROM ALP WHERE Id = :Id FOR UPDATE";

// The counter row of a kind: a plain look-up, and the lock a numbering holds until its commit.
const char* const kSqlContador = "SELECT Numero FROM AlpNumeracao WHERE Tipo = :Tipo";
const char* const kSqlTravarContador = "SELECT Numero FROM AlpNumeracao WHERE Tipo = :Tipo FOR UPDATE";
// A missing counter row starts at the kind's highest number, read apart with a plain read: an
// INSERT … SELECT would hold shared locks on the kind's ALP numbers while it waits for the counter
// row, and deadlock with a numbering that holds the counter and writes its ALP's number. A stale
// start is harmless: a numbering takes the higher of the counter and the kind's highest number.
const char* const kSqlSemearContador = "INSERT IGNORE INTO AlpNumeracao (Tipo, Numero) VALUES (:Tipo, :Numero)";
const char* const kSqlGravarContador = "UPDATE AlpNumeracao SET Numero = :Numero WHERE Tipo = :Tipo";
// The kind's highest number (a number written without the counter, by an import or an older program,
// still moves the series on).
const char* const kSqlMaiorNumero = "SELECT IFNULL(MAX(NumeroSerie), 0) FROM ALP WHERE Tipo = :Tipo";
const char* const kSqlExisteTipo = "SELECT 1 FROM ALP WHERE Tipo = :Tipo LIMIT 1";

const char* const kSqlConfirmar =
    "UPDATE ALP SET Numero = :Numero, DataRegistro = :DataRegistro, HoraRegistro = :HoraRegistro, Confirmada = 1"
    " WHERE Id = :Id";

// ---- card-operator sale ------------------------------------------------------------------------------

// A cash plan (PlanoPagto 10) among the ALP's settlement plans.
const char* const kSqlPlanoDinheiro =
    "SELECT 1 FROM ALPPlanoAcerto AP JOIN PlanoAcerto P ON P.Id = AP.PlanoAcerto_Id"
    " WHERE AP.ALP_Id = :ALP_Id AND P.Planopagto_Id = 10 LIMIT 1";
const char* const kSqlExisteVendaCartao =
    "SELECT 1 FROM VendaTransacaoCartao WHERE ALP_Id = :ALP_Id AND Valor = :Valor AND Tipo = 'Venda'"
    " AND SeccionamentoCartaoZuCard_Id = :SeccionamentoCartaoZuCard_Id LIMIT 1";

// ---- validity, fee, contract price --------------------------------------------------------------------

// The latest local departure date of the ALP's itineraries; NULL without itineraries or departures.
const char* const kSqlUltimaSaida =
    "SELECT MAX(DATE(Func_ViagemSaidaLocal(AP.Viagem_Id, AP.Seccionamento_Id_Origem))) AS Saida"
    " FROM ALPPassagem AP WHERE AP.ALP_Id = :Alp_Id";
const char* const kSqlGravarValidade = "UPDATE ALP SET DataValidade = :DataValidade WHERE Id = :Id";

const char* const kSqlDespesa = "SELECT IFNULL(MAX(ValorTaxa), 0) AS Taxa FROM ALPDespesa WHERE ValorTeto <= :Total";

const char* const kSqlValorContrato =
    "SELECT PRI.Valor FROM ALPPassagem AP"
    " JOIN ALP A ON A.Id = AP.ALP_Id"
    " JOIN Requisicao R ON R.Id = A.Requisicao_Id"
    " JOIN PassagemRequisitadaItinerario PRI ON PRI.Contrato_Id = R.Contrato_Id"
    "  AND PRI.Seccionamento_id_Origem = AP.Seccionamento_Id_Origem"
    "  AND PRI.Seccionamento_id_Destino = AP.Seccionamento_Id_Destino"
    " WHERE AP.Id = :AlpPassagem_Id ORDER BY PRI.Id LIMIT 1";

// ---- manual ALP form and manual ticket -------------------------------------------------------------

// The form of the manual ALP (its stock row, company, model, series, number) and the issuing agency.
const char* const kSqlFormaManual =
    "SELECT AM.ProdutoIndividual_Id, PE.Codigo AS Empresa, MI.Codigo AS Modelo, SI.Codigo AS Serie,"
    "       PI.Numero, S.Codigo AS Agencia"
    " FROM AlpManual AM"
    " JOIN ALP A ON A.Id = AM.Alp_Id"
    " JOIN ProdutoIndividual PI ON PI.Id = AM.ProdutoIndividual_Id"
    " JOIN Produto P ON P.Id = PI.Produto_Id"
    " JOIN PessoaEmpresa PE ON PE.Pessoa_Id = P.Pessoa_Id_Empresa"
    " JOIN ProdutoImpresso PIm ON PIm.Produto_Id = P.Id"
    " JOIN ModeloImpresso MI ON MI.Id = PIm.ModeloImpresso_Id"
    " JOIN SerieImpresso SI ON SI.Id = PIm.SerieImpresso_Id"
    " LEFT JOIN Seccionamento S ON S.Id = A.Seccionamento_Id_AgenciaEmitente"
    " WHERE AM.Alp_Id = :Alp_Id ORDER BY AM.Id LIMIT 1";
// The form's stock row, locked until the commit: two sessions spending one form take turns, and the
// second reads the first one's mark.
const char* const kSqlTravarForma = "SELECT Utilizado FROM ProdutoIndividual WHERE Id = :Id FOR UPDATE";

const char* const kSqlInserirEmitida =
    "INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, ALPPassagemItinerario_Id, MSGPA50_Id)"
    " VALUES (:AlpPassagem_Id, :AlpPassagem_Id, :MSGPA50_Id)";

constexpr unsigned kChaveDuplicada = 1062;

using alp::Abrir;
using alp::Executar;

// Creates the kind's counter row when it has none (a second session's seeding leaves it as it is).
void SemearContador(db::Connection* c, const std::string& Tipo, std::int32_t maior)
{
    Executar(c, kSqlSemearContador, {{"Tipo", Tipo}, {"Numero", maior}});
}

std::int32_t MaiorNumero(db::Connection* c, const std::string& Tipo)
{
    return Abrir(c, kSqlMaiorNumero, {{"Tipo", Tipo}})->Fields(0).AsInteger();
}

// The next number of the kind, taken under its counter row's lock, which lasts until the commit: the
// higher of the counter and `maior`, the kind's highest number read before the lock (every number given
// under the counter is at most the counter, so a read that misses the latest ones is still right).
std::int32_t TomarNumero(db::Connection* c, const std::string& Tipo, std::int32_t maior)
{
    auto contador = Abrir(c, kSqlTravarContador, {{"Tipo", Tipo}});
    if (contador->IsEmpty()) {
        // No row yet (the caller's transaction was open before the seeding could run): seed it here.
        SemearContador(c, Tipo, maior);
        contador = Abrir(c, kSqlTravarContador, {{"Tipo", Tipo}});
    }
    const std::int32_t ultimo = contador->Fields(0).AsInteger();
    const std::int32_t numero = std::max(ultimo, maior) + 1;
    Executar(c, kSqlGravarContador, {{"Numero", numero}, {"Tipo", Tipo}});
    return numero;
}

// The "Venda" posting of a cash ALP at an agency with an active card-operator terminal, once per ALP,
// value and terminal.
void LancarVendaCartao(db::Connection* c, std::int32_t ALP_Id, std::int32_t Seccionamento_Id,
                       const std::string& Seccionamento_Codigo, rtl::Currency Valor)
{
    if (Seccionamento_Codigo.empty()) return;
    TSeccionamentoCartaoZucard cartao;
    if (!zucard::BuscarCartaoZucardAgencia(Seccionamento_Codigo, cartao)) return;
    if (Abrir(c, kSqlPlanoDinheiro, {{"ALP_Id", ALP_Id}})->IsEmpty()) return;
    if (!Abrir(c, kSqlExisteVendaCartao,
               {{"ALP_Id", ALP_Id}, {"Valor", Valor}, {"SeccionamentoCartaoZuCard_Id", cartao.Id}})
             ->IsEmpty())
        return;
    zucard::Lancamento l;
    l.Tipo = "Venda";
    l.SeccionamentoCartaoZuCard_Id = cartao.Id;
    l.ALP_Id = ALP_Id;
    l.Valor = Valor;
    l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(Seccionamento_Id);
    zucard::Lancar(l);
}

[[noreturn]] void Recusar(const std::string& texto) { throw rtl::Exception(texto); }

} // namespace

std::int32_t TSMAlp::GerarNumero(const std::string& AlpTipo)
{
    if (!TemSerie(AlpTipo)) return 0;
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    if (Abrir(c, kSqlExisteTipo, {{"Tipo", AlpTipo}})->IsEmpty()) return 0;
    auto contador = Abrir(c, kSqlContador, {{"Tipo", AlpTipo}});
    const std::int32_t ultimo = contador->IsEmpty() ? 0 : contador->Fields(0).AsInteger();
    const std::int32_t maior = Abrir(c, kSqlMaiorNumero, {{"Tipo", AlpTipo}})->Fields(0).AsInteger();
    return std::max(ultimo, maior) + 1;
}

bool TSMAlp::GerarNumeroEConfirmarALP(std::int32_t iALP_Id, std::int32_t Seccionamento_Id,
                                      const std::string& sALP_Tipo, const std::string& Seccionamento_Codigo,
                                      rtl::Currency cValor)
{
    (void)sALP_Tipo; // the kind numbered is the ALP's own, read under its lock
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        // Before the transaction, when none is open: the kind's highest number, and a kind's counter row
        // created at most once, by an autocommitted statement whose locks end with it.
        std::int32_t maior = -1;
        std::string tipoLido;
        if (!c->InTransaction()) {
            auto tipo = Abrir(c, kSqlTipoDaAlp, {{"Id", iALP_Id}});
            if (!tipo->IsEmpty() && TemSerie(tipo->Fields(0).AsString())) {
                tipoLido = tipo->Fields(0).AsString();
                maior = tipo->FieldByName("Maior").AsInteger();
                if (tipo->FieldByName("TemContador").AsInteger() == 0) SemearContador(c, tipo->Fields(0).AsString(), maior);
            }
        }
        c->StartTransaction();
        try {
            auto alp = Abrir(c, kSqlTravarAlp, {{"Id", iALP_Id}});
            if (alp->IsEmpty()) GerarErro("ALP não encontrada.");
            const std::string tipo = alp->FieldByName("Tipo").AsString();
            const bool serie = TemSerie(tipo);
            // NULL number: not numbered; NULL confirmation: pending.
            const std::int32_t atual = alp->FieldByName("Numero").IsNull() ? 0 : alp->FieldByName("Numero").AsInteger();
            const bool confirmada =
                !alp->FieldByName("Confirmada").IsNull() && alp->FieldByName("Confirmada").AsInteger() == 1;
            if (confirmada && (atual > 0 || !serie)) {
                // Confirmed before (a retried call whose answer was lost): number, date and posting stay.
                c->Commit();
                return true;
            }
            // The number last: what needs no number runs before the kind's counter is locked, and the lock
            // then lasts for the counter's update and the ALP's alone.
            LancarVendaCartao(c, iALP_Id, Seccionamento_Id, Seccionamento_Codigo, cValor);
            const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(Seccionamento_Id);
            if (atual == 0 && serie && (maior < 0 || tipo != tipoLido)) maior = MaiorNumero(c, tipo);
            const std::int32_t numero = atual > 0 ? atual : (serie ? TomarNumero(c, tipo, maior) : 0);
            Executar(c, kSqlConfirmar,
                     {{"Numero", numero},
                      {"DataRegistro", rtl::Variant(rtl::DateOf(agora))},
                      {"HoraRegistro", rtl::Variant(rtl::TimeOf(agora))},
                      {"Id", iALP_Id}});
            c->Commit();
            return true;
        } catch (...) {
            c->Rollback();
            throw;
        }
    } catch (const std::exception& e) {
        Recusar("Erro ao confirmar e gerar número da ALP: " + std::to_string(iALP_Id) + "\r\n" + e.what());
    }
}

void TSMAlp::CriarDataValidadeDaALP(std::int32_t Alp_Id)
{
    // On the write connection: the itineraries were usually written a moment ago, and the read
    // connection may be a replica that has not seen them yet.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto q = Abrir(c, kSqlUltimaSaida, {{"Alp_Id", Alp_Id}});
    if (q->IsEmpty() || q->Fields(0).IsNull()) return;
    const rtl::TDateTime saida = rtl::DateOf(q->Fields(0).AsDateTime());
    const std::int32_t prazo = Parametro().AsInteger("PrazoValidadeALP");
    // Days from now, the time of day counted: a departure exactly the window's days ahead is not past it.
    if (saida.Value - rtl::Now().Value > prazo)
        Executar(c, kSqlGravarValidade, {{"DataValidade", rtl::Variant(rtl::IncDay(saida, 1))}, {"Id", Alp_Id}});
}

rtl::Currency TSMAlp::CalculaDespesa(rtl::Currency Total)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlLeitura(), kSqlDespesa, {{"Total", Total}});
    return q->Fields(0).AsCurrency();
}

rtl::Currency TSMAlp::ValorDefinidoContrato(std::int32_t AlpPassagem_Id)
{
    auto q = Abrir(KorvaneServidor->ConexaoMysqlLeitura(), kSqlValorContrato, {{"AlpPassagem_Id", AlpPassagem_Id}});
    // No row, or a row without a price: 0.
    if (q->IsEmpty() || q->Fields(0).IsNull()) return rtl::Currency();
    return q->Fields(0).AsCurrency();
}

bool TSMAlp::ALPConfirmarVoltarPendente(bool pConfirmar, std::int32_t pALP_Id, const std::shared_ptr<TSessao>& pSessao)
{
    KorvaneServidor->LogHistorico(pSessao ? pSessao->Usuario_Id : 0, "ALP", "Confirmada", pALP_Id, opAlteracao,
                                  pConfirmar ? "1" : "0");
    return true;
}

void TSMAlp::VerificarImpresso(std::shared_ptr<TImpressoPersistent>& FImpresso, const std::string& Agencia_Codigo)
{
    if (!FImpresso) FImpresso = std::make_shared<TImpressoPersistent>();
    const TImpressoPersistent& f = *FImpresso;
    auto comIdentidade = [&](const char* texto) {
        return estoque::ComIdentidade(texto, f.Empresa_Codigo, f.Modelo_Codigo, f.Serie_Codigo, f.Bilhete_Numero);
    };
    if (!rtl::SameText(f.Tipo, "Alp")) Recusar(comIdentidade("Operação não permitida porque o impresso não é passagem."));
    if (f.Utilizado) Recusar("Atenção: Impresso já utilizado \rVerifique a sua remessa com a empresa e modelo!");
    if (!f.ControlaEstoque && !f.ExisteEstoque) return;
    if (!f.ExisteEstoque) Recusar(comIdentidade("Impresso não cadastrado ou indisponível."));
    if (f.Cancelado) Recusar(comIdentidade("Operação não permitida porque o impresso está cancelado."));
    if (f.Extraviado || f.Destruido) Recusar(comIdentidade("Impresso não disponível. Contate a conferência."));
    if (f.EmTransito) Recusar(comIdentidade("Operação não permitida porque o impresso está em trânsito."));
    if (f.Seccionamento_Codigo != Agencia_Codigo)
        Recusar("O impresso número " + std::to_string(f.Bilhete_Numero) + " está disponível para o seccionamento " +
                f.Seccionamento_Codigo + ".");
}

void TSMAlp::ConcluiAlpManual(std::int32_t Alp_Id)
{
    KorvaneServidor->InserirLog("Concluindo ALP MANUAL: " + std::to_string(Alp_Id));
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    std::string empresa, modelo, serie, agencia;
    std::int32_t numero = 0;
    c->StartTransaction();
    try {
        auto forma = Abrir(c, kSqlFormaManual, {{"Alp_Id", Alp_Id}});
        std::int32_t produtoIndividual = 0;
        if (!forma->IsEmpty()) {
            produtoIndividual = forma->FieldByName("ProdutoIndividual_Id").AsInteger();
            empresa = forma->FieldByName("Empresa").AsString();
            modelo = forma->FieldByName("Modelo").AsString();
            serie = forma->FieldByName("Serie").AsString();
            numero = forma->FieldByName("Numero").AsInteger();
            agencia = forma->FieldByName("Agencia").AsString();
        }
        auto impresso = std::make_shared<TImpressoPersistent>();
        if (produtoIndividual > 0) {
            auto travada = Abrir(c, kSqlTravarForma, {{"Id", produtoIndividual}});
            estoque::ExisteImpresso(empresa, modelo, serie, numero, *impresso);
            // The mark read under the lock decides, not the read connection's copy.
            impresso->Utilizado = !travada->IsEmpty() && travada->Fields(0).AsInteger() == 1;
        }
        VerificarImpresso(impresso, agencia);
        // The form's own stock row is marked (a voucher form has no ticket record of its identity, which
        // the sale's marking asks for), and the mark is read back.
        std::string erro;
        if (!estoque::MarcarImpressoUtilizado(empresa, modelo, serie, numero, c, true, &erro))
            GerarErro("Erro ao marcar impresso como utilizado: " + erro);
        auto marcada = Abrir(c, kSqlTravarForma, {{"Id", produtoIndividual}});
        if (marcada->IsEmpty() || marcada->Fields(0).AsInteger() != 1)
            GerarErro(estoque::ComIdentidade("Erro ao marcar impresso como utilizado: o impresso não foi marcado.",
                                             empresa, modelo, serie, numero));
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
    KorvaneServidor->InserirLog("ALP MANUAL: " + std::to_string(Alp_Id) + " Empresa: " + empresa + " Modelo: " + modelo +
                                " Série: " + serie + " Bilhete: " + std::to_string(numero));
}

void TSMAlp::InserirPassagemManual(std::int32_t AlpPassagem_Id, std::int32_t Passagem_Id)
{
    try {
        Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlInserirEmitida,
                 {{"AlpPassagem_Id", AlpPassagem_Id}, {"MSGPA50_Id", Passagem_Id}});
    } catch (const db::EMySQLNativeException& e) {
        // The ticket is linked already (one row per ticket: the unique key on MSGPA50_Id).
        if (e.ErrorCode() != kChaveDuplicada) throw;
    }
}
