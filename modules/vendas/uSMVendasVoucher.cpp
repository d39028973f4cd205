// TSMVendas: vouchers beside a ticket. A voucher is a "VOUCHER" row of MyOrb.MSGPA50 that copies the
// ticket's trip, tied to it by a PassagemVinculo (9 other revenue, 10 issue, 11 travel insurance, 3
// substitution), with its complement, history notes and, but for the other-revenue voucher, a BPe
// sale item. Every writer runs on the session's write connection inside the caller's transaction and
// locks the ticket's row before it looks for the voucher, so that two callers for one ticket wait for
// each other and the second finds the first's voucher. Also the removal of a re-marking fee voucher.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "host/uParametro.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <string>

namespace {

// The ticket row, locked for the caller's transaction, with its complement's trip (0 when none).
const char* const kSqlTravarPassagem =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Empresa, P.CodAgExt, P.CodOrig,"
    " IFNULL((SELECT C.Viagem_Id FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = P.Id LIMIT 1), 0) AS Viagem_Id"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id FOR UPDATE";

// Read once the ticket's row is locked, which every writer of a voucher link of the ticket holds. A
// plain read: a locking one would hold the index gap and make writers of neighbouring tickets' links
// wait on each other. It sees the previous holder's link when the caller's transaction has read
// nothing before the lock (the published call; the ticket flows write their own tickets' vouchers).
const char* const kSqlVoucherDoTipo =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Passagem_Id AND Tipo = :Tipo ORDER BY Id LIMIT 1";

// The other-revenue voucher: the ticket's trip and passenger, no seat, the amount as the fare.
const char* const kSqlInserirOutrasReceitas =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, HorInic, HorPart,"
    " CodLin, Linha, Sentido, Categ, CodOrig, CodDes, CodEmb, Desemb, Tipo, TipLin, NomePass, NumDoc, OrgExp, Fone,"
    " Poltrona, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt, Agencia, TipoBilh, SitBilh, Operador)"
    " SELECT :Codigo, P.Empresa, :Modelo, :Serie, :Bilhete, CURRENT_DATE, CURRENT_TIME, P.Saida, P.Viagem, P.HorInic,"
    " P.HorPart, P.CodLin, P.Linha, P.Sentido, P.Categ, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb, P.Tipo, P.TipLin,"
    " P.NomePass, P.NumDoc, P.OrgExp, P.Fone, NULL, :Tarifa, 0, 0, 0, 0, 0, :Agencia, :Agencia, :TipoBilh, 'N',"
    " :Operador FROM MyOrb.MSGPA50 P WHERE P.Id = :Passagem_Id";

const char* const kSqlInserirVinculo =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, :Tipo)";

const char* const kSqlComplementoOutrasReceitas =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaReal, ValorTotalPago)"
    " VALUES (:Id, :Viagem_Id, :Valor, :Valor)";

// The computerised voucher: a copy of the ticket row in situation "E". Times and dates of zero are
// stored as NULL; the sale date loses its time.
const char* const kSqlInserirInformatizado =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, Viagem, HorInic, HorPart, Hora,"
    " DataDigit, DataCaixa, SitBilh, Poltrona, Agencia, Tipo, NumAlp, Class, TipoSI, OpDigit, CodOAg, AutDesc, NumRmd,"
    " SerieRmd, ModRmd, NumReq, OExpReq, CidOri, Acres, OperConf, OperResv, Operador, CatViag, CodLin, Linha, Sentido,"
    " Categ, CodOrig, CodDes, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Balsa, Pedagio, ExcBag, CodAgExt, TipoBilh,"
    " TipLin, NomePass, NumDoc, OrgExp, Desconto, Fone, TipVenda, MotViag)"
    " SELECT :Codigo, :Empresa, :Modelo, :Serie, :Bilhete, DATE(P.Venda), P.Saida, P.Viagem,"
    " NULLIF(P.HorInic, TIME '00:00:00'), NULLIF(P.HorPart, TIME '00:00:00'), NULLIF(P.Hora, TIME '00:00:00'),"
    " DATE(P.DataDigit), P.DataCaixa, 'E', P.Poltrona, P.Agencia, P.Tipo, P.NumAlp, P.Class, P.TipoSI, P.OpDigit,"
    " P.CodOAg, P.AutDesc, P.NumRmd, P.SerieRmd, P.ModRmd, P.NumReq, P.OExpReq, P.CidOri, P.Acres, P.OperConf,"
    " P.OperResv, P.Operador, P.CatViag, P.CodLin, P.Linha, P.Sentido, P.Categ, P.CodOrig, P.CodDes, P.CodEmb,"
    " P.Desemb, P.Tarifa, P.Seguro, P.TaxaEmb, P.Balsa, P.Pedagio, P.ExcBag, P.CodAgExt, P.TipoBilh, P.TipLin,"
    " P.NomePass, P.NumDoc, P.OrgExp, P.Desconto, P.Fone, P.TipVenda, P.MotViag"
    " FROM MyOrb.MSGPA50 P WHERE P.Id = :Passagem_Id";

// The ticket's complement copied to the voucher. Ids of 0 are stored as NULL; the referral code is a
// text (it may hold letters): NULL, empty and "0" are stored as NULL, any other code as it is.
const char* const kSqlCopiarComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, Pessoa_Id, IDAmigo, Desconto_Id, TarifaTipo,"
    " DescontoMsgPassagem, BPe_Protocolo, EmbarqueRealizado, TarifaReal, TarifaPromocional, DescontoValor,"
    " DescontoBeneficio, DescontoPercentagem, ValorTotalPago, ICMSValor, ICMSPercentagem, OutrosTributosValor,"
    " OutrosTributosPercentagem, DataHoraGravacao, IntermediacaoValor, IntermediacaoPercentagem, TaxaServicoValor,"
    " TaxaServicoPercentagem)"
    " SELECT :Voucher_Id, NULLIF(C.Viagem_Id, 0), NULLIF(C.Pessoa_Id, 0),"
    " CASE WHEN TRIM(C.IDAmigo) IN ('', '0') THEN NULL ELSE C.IDAmigo END, NULLIF(C.Desconto_Id, 0), C.TarifaTipo,"
    " C.DescontoMsgPassagem, C.BPe_Protocolo, IFNULL(C.EmbarqueRealizado, 0), C.TarifaReal, C.TarifaPromocional,"
    " C.DescontoValor, C.DescontoBeneficio, C.DescontoPercentagem, C.ValorTotalPago, C.ICMSValor, C.ICMSPercentagem,"
    " C.OutrosTributosValor, C.OutrosTributosPercentagem, C.DataHoraGravacao, C.IntermediacaoValor,"
    " C.IntermediacaoPercentagem, C.TaxaServicoValor, C.TaxaServicoPercentagem"
    " FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = :Passagem_Id ORDER BY C.Id";

const char* const kSqlVoucherEmitido =
    "SELECT 1 FROM MyOrb.PassagemVinculo WHERE Tipo = 10 AND Passagem_Id_Vinculada = :Passagem_Id LIMIT 1";

const char* const kSqlInserirVendaItemBPe = "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :Id)";

// The first fee voucher of a ticket, its link row locked.
const char* const kSqlTaxaRemarcacao =
    "SELECT Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo"
    " WHERE Passagem_Id_Principal = :Passagem_Id AND Tipo = 9 ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlExcluirVinculosDoVoucher = "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id";
const char* const kSqlExcluirVoucher = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id";
const char* const kSqlExcluirVendaItemBPe = "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id";

const char* const kMsgSeguro = "Erro ao gravar o VOUCHER Outras Receitas de seguro viagem!";
const char* const kMsgMulta = "Erro ao gravar o VOUCHER Outras Receitas de multa de remarcação!";

std::unique_ptr<db::Query> Abrir(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// The ticket's identity as stored, its parts joined by single blanks.
std::string Identidade(const db::Query& p)
{
    return p.FieldByName("Codigo").AsString() + " " + p.FieldByName("Modelo").AsString() + " " +
           p.FieldByName("Serie").AsString() + " " + p.FieldByName("Bilhete").AsString();
}

// Runs the body; any failure is raised again as prefix + its message.
template <class F> void ComPrefixo(const std::string& prefixo, F&& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixo + e.what());
    }
}

} // namespace

bool TSMVendas::GravarVOUCHEROutrasReceitas(std::int32_t pPassagem_Id, const std::string& /*pPassagem_Empresa*/,
                                            const std::string& pPassagem_Modelo, const std::string& pPassagem_Serie,
                                            const std::string& pPassagem_Bilhete, const std::string& pTipoBilhete,
                                            rtl::Currency pValorTarifa, rpc::Out<std::int32_t>& pVoucher_Id,
                                            const std::string& pAgencia_Codigo,
                                            const std::string& pFuncionario_CodigoSAT,
                                            std::int32_t pTipoPassagemVinculo)
{
    // Callers read 0 as "no voucher": never hand back what the variable held before.
    pVoucher_Id = 0;
    ComPrefixo("Erro ao gravar o VOUCHER Outras Receitas: ", [&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        auto passagem = Abrir(c, kSqlTravarPassagem, {{"Id", pPassagem_Id}});
        auto existente = Abrir(c, kSqlVoucherDoTipo, {{"Passagem_Id", pPassagem_Id}, {"Tipo", pTipoPassagemVinculo}});
        if (!existente->IsEmpty()) {
            pVoucher_Id = existente->FieldByName("Passagem_Id_Vinculada").AsInteger();
            return;
        }
        if (passagem->IsEmpty()) return;
        const std::string empresa = KorvaneServidor->Empresa_CodigoVoucher(passagem->FieldByName("CodAgExt").AsString());
        std::int32_t voucher = 0;
        ComPrefixo("Erro ao gerar voucher outras receitas: ", [&] {
            vendas::Executar(c, kSqlInserirOutrasReceitas,
                             {{"Codigo", PadL(rtl::Trim(empresa), 5, U'0')},
                              {"Modelo", PadL(rtl::Trim(pPassagem_Modelo), 10, U' ')},
                              {"Serie", PadL(rtl::Trim(pPassagem_Serie), 5, U' ')},
                              {"Bilhete", PadL(rtl::Trim(pPassagem_Bilhete), 10, U'0')},
                              {"Tarifa", pValorTarifa},
                              {"Agencia", pAgencia_Codigo},
                              {"TipoBilh", pTipoBilhete},
                              {"Operador", pFuncionario_CodigoSAT},
                              {"Passagem_Id", pPassagem_Id}});
            voucher = KorvaneServidor->GetLastInsertId(c);
        });
        pVoucher_Id = voucher;
        ComPrefixo("Erro ao gerar passagem vinculo voucher outras receitas: ", [&] {
            vendas::Executar(c, kSqlInserirVinculo,
                             {{"Principal", pPassagem_Id}, {"Vinculada", voucher}, {"Tipo", pTipoPassagemVinculo}});
        });
        HistoricoPassagem(voucher, "Operação.......: VOUCHER Outras Receitas\r\nTipo...........: " +
                                       std::to_string(pTipoPassagemVinculo) + "\r\nData e hora....: " +
                                       rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) \r\nPassagem origem: " +
                                       Identidade(*passagem) + "\r\n");
        vendas::Executar(c, kSqlComplementoOutrasReceitas,
                         {{"Id", voucher},
                          {"Viagem_Id", passagem->FieldByName("Viagem_Id").AsInteger()},
                          {"Valor", pValorTarifa}});
    });
    return true;
}

namespace {

// What the three wrappers share: the voucher number of the agency's "VOUCHER" counter (none: nothing
// is written), the other-revenue voucher, the wrapper's own record, the BPe sale item and, for a
// substitution, the substitution link. Any failure is raised as "Erro! " CR CR + its message.
struct TVoucherAvulso {
    std::string Agencia;
    std::string Funcionario;
    std::string TipoBilhete;
    std::int32_t TipoVinculo;
    const char* MsgFalha;
};

template <class F>
void GravarVoucherAvulso(TSMVendas& v, const TVoucherAvulso& a, const std::string& pEmpresaCodigo,
                         std::int32_t pPassagem_Id, std::int32_t pVenda_Id, rtl::Currency pValor,
                         bool eSubstituicao, F&& registro)
{
    try {
        auto bilhete = v.BPe_CalcularSerieBilheteUF(a.Agencia, pEmpresaCodigo, "VOUCHER", "");
        if (!bilhete || bilhete->Bilhete.empty()) return;
        rpc::Out<std::int32_t> voucher;
        const bool gravou = v.GravarVOUCHEROutrasReceitas(pPassagem_Id, pEmpresaCodigo, bilhete->Modelo, bilhete->Serie,
                                                          bilhete->Bilhete, a.TipoBilhete, pValor, voucher, a.Agencia,
                                                          a.Funcionario, a.TipoVinculo);
        if (!gravou || voucher.Value <= 0) GerarErro(a.MsgFalha);
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        if (!registro(voucher.Value, c)) GerarErro(a.MsgFalha);
        v.BPe_GravarVendaItem(pVenda_Id, voucher.Value, c);
        if (eSubstituicao)
            vendas::Executar(c, kSqlInserirVinculo, {{"Principal", pPassagem_Id}, {"Vinculada", voucher.Value}, {"Tipo", 3}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro! \r\r") + e.what());
    }
}

} // namespace

void TSMVendas::GravarVoucherSeguroViagem(const std::shared_ptr<TSessao>& pSessao, const std::string& pEmpresaCodigo,
                                          std::int32_t pPassagem_Id, std::int32_t pVenda_Id,
                                          rtl::Currency pValorSeguro, bool eSubstituicao)
{
    if (!pSessao) GerarErro("Sessão não informada.");
    GravarVoucherAvulso(*this, {pSessao->Seccionamento_Codigo, pSessao->Funcionario_CodigoSAT, "27", 11, kMsgSeguro},
                        pEmpresaCodigo, pPassagem_Id, pVenda_Id, pValorSeguro, eSubstituicao,
                        [&](std::int32_t voucher, db::Connection* c) { return GravarSeguroViagemCertificado(voucher, c); });
}

void TSMVendas::GravarVoucherSeguroViagemSubstituicao(const std::string& pSeccionamento_Codigo,
                                                      const std::string& pFuncionarioCodigoSAT,
                                                      const std::string& pEmpresaCodigo, std::int32_t pPessoa_Id,
                                                      std::int32_t pPassagem_Id, std::int32_t pVenda_Id,
                                                      rtl::Currency pValorSeguro, bool eSubstituicao)
{
    const std::int32_t fornecedor = Parametro().AsInteger("FornecedorSeguroViagem");
    GravarVoucherAvulso(*this, {pSeccionamento_Codigo, pFuncionarioCodigoSAT, "27", 11, kMsgSeguro}, pEmpresaCodigo,
                        pPassagem_Id, pVenda_Id, pValorSeguro, eSubstituicao,
                        [&](std::int32_t voucher, db::Connection* c) {
                            return fornecedor == 1 ? GravarSeguroViagemCertificado(voucher, c)
                                                   : GravarSeguroViagemVaiSeguro(voucher, pPessoa_Id, pValorSeguro, c);
                        });
}

void TSMVendas::GravarVoucherTaxaRemarcacao(const std::shared_ptr<TSessao>& pSessao, const std::string& pEmpresaCodigo,
                                            std::int32_t pPassagem_Id, std::int32_t pVenda_Id, rtl::Currency pValor)
{
    if (!pSessao) GerarErro("Sessão não informada.");
    ExcluirTaxaRemarcacao(pPassagem_Id);
    GravarVoucherAvulso(*this, {pSessao->Seccionamento_Codigo, pSessao->Funcionario_CodigoSAT, "25", 9, kMsgMulta},
                        pEmpresaCodigo, pPassagem_Id, pVenda_Id, pValor, false,
                        [](std::int32_t, db::Connection*) { return true; });
}

bool TSMVendas::GravarVOUCHERInformatizadoECF(std::int32_t pPassagem_Id, std::int32_t pVenda_Id)
{
    ComPrefixo("Erro ao gerar VOUCHER informatizado / ecf: ", [&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        auto passagem = Abrir(c, kSqlTravarPassagem, {{"Id", pPassagem_Id}});
        if (vendas::Existe(c, kSqlVoucherEmitido, {{"Passagem_Id", pPassagem_Id}}) || passagem->IsEmpty()) return;
        const std::string agencia = passagem->FieldByName("CodAgExt").AsString();
        const std::string empresaPassagem = passagem->FieldByName("Empresa").AsString();
        const std::string uf = SiglaUFSeccionamento(passagem->FieldByName("CodOrig").AsString());
        auto bilhete = BPe_CalcularSerieBilheteUF(agencia, empresaPassagem, "VOUCHER", uf);
        // Without a number every such voucher would take the same empty identity: refuse it.
        if (!bilhete || rtl::Trim(bilhete->Bilhete).empty())
            GerarErro("Numeração de VOUCHER não configurada para a agência " + agencia + " e a empresa " +
                      empresaPassagem + ".");
        const std::string codigo = KorvaneServidor->Empresa_CodigoVoucher(agencia);
        const std::string modelo = PadL(bilhete->Modelo, 10, U' ');
        vendas::Executar(c, kSqlInserirInformatizado,
                         {{"Codigo", codigo},
                          {"Empresa", bilhete->Codigo},
                          {"Modelo", modelo},
                          {"Serie", bilhete->Serie},
                          {"Bilhete", bilhete->Bilhete},
                          {"Passagem_Id", pPassagem_Id}});
        const std::int32_t voucher = KorvaneServidor->GetLastInsertId(c);
        vendas::Executar(c, kSqlInserirVinculo, {{"Principal", voucher}, {"Vinculada", pPassagem_Id}, {"Tipo", 10}});
        const std::string agora = rtl::DateTimeToStr(DataHoraBanco());
        HistoricoPassagem(pPassagem_Id, "Operação.......: Vínculo VOUCHER Emitido\r\nData e hora....: " + agora +
                                            " ( Servidor ) \r\nVOUCHER Emidido: " + codigo + " " + modelo + " " +
                                            bilhete->Serie + " " + bilhete->Bilhete);
        HistoricoPassagem(voucher, "Operação.......: VOUCHER Emissão\r\nData e hora....: " + agora +
                                       " ( Servidor ) \r\nPassagem origem: " + Identidade(*passagem) + "\r\n");
        vendas::Executar(c, kSqlCopiarComplemento, {{"Voucher_Id", voucher}, {"Passagem_Id", pPassagem_Id}});
        vendas::Executar(c, kSqlInserirVendaItemBPe, {{"Venda_Id", pVenda_Id}, {"Id", voucher}});
    });
    return true;
}

void TSMVendas::ExcluirTaxaRemarcacao(std::int32_t pPassagem_Id_Principal)
{
    ComPrefixo("Erro ao excluir taxa de remarcação: ", [&] {
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        const std::int32_t voucher = vendas::Consultar<std::int32_t>(
            c, kSqlTaxaRemarcacao, {{"Passagem_Id", pPassagem_Id_Principal}}, "Passagem_Id_Vinculada");
        if (voucher == 0) return;
        for (const char* sql : {kSqlExcluirVinculosDoVoucher, kSqlExcluirVoucher, kSqlExcluirVendaItemBPe})
            vendas::Executar(c, sql, {{"Id", voucher}});
    });
}
