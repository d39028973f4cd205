// Record writers of the fast ticket confirmation: one row of the priced-seat packet becomes a legacy
// ticket record with its satellites (history, integrated toll, cash-discount component, complement,
// sale item by model, discount receipt, pricing audit, alternative boarding, net discount), or the
// refresh of a record that exists; and the steps every row runs (insurance voucher, loyalty, fare
// class). Everything runs on the call's write connection inside its transaction; a failure raises and
// the confirmation rolls the whole call back.
//
// Rows that a retried or repeated confirmation meets again are written once: net discount and loyalty
// by an upsert on their unique keys; the coupon use, the fare class and the insurance voucher of a
// ticket that existed before the call are looked for under the ticket's row lock, so that two calls
// for one ticket take turns and the second finds the first's row. A ticket the call inserted has no
// such rows yet and gets them without a look.
#include "modules/vendas/ConfirmacaoFast.h"
#include "modules/vendas/PedagioPassagem.h"

#include "common/ZuDescontoPassagem.h"
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/evento/uSMEvento.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace vendas::fast {

namespace {

// ---- The packet row ---------------------------------------------------------------------------------

// An optional column: only when the packet has a column of exactly that name.
const data::TField* Opcional(const data::TDataSet& l, const char* nome)
{
    return TemColuna(l, nome) ? l.FindField(nome) : nullptr;
}

std::string S(const data::TDataSet& l, std::string_view nome) { return l.FieldByName(nome).AsString(); }
rtl::Currency C(const data::TDataSet& l, std::string_view nome) { return l.FieldByName(nome).AsCurrency(); }
std::int32_t I(const data::TDataSet& l, std::string_view nome) { return l.FieldByName(nome).AsInteger(); }
bool B(const data::TDataSet& l, std::string_view nome) { return l.FieldByName(nome).AsBoolean(); }

bool ModeloVoucher(const std::string& modelo) { return IgualTexto(rtl::Trim(modelo), "VOUCHER"); }
bool ComecaCom(const std::string& modelo, std::string_view prefixo)
{
    return IgualTexto(std::string_view(modelo).substr(0, prefixo.size()), prefixo);
}

std::string ModeloPadrao(const data::TDataSet& l) { return PadL(rtl::Trim(S(l, "Bilhete_Modelo")), 10, U' '); }
std::string SeriePadrao(const data::TDataSet& l) { return PadL(rtl::Trim(S(l, "Bilhete_Serie")), 5, U' '); }
std::string NumeroPadrao(const data::TDataSet& l) { return PadL(rtl::Trim(S(l, "Bilhete_Numero")), 10, U'0'); }

// Passageiro_Celular when the packet has it, else (or when it is empty) Passageiro_Telefone.
std::string Fone(const data::TDataSet& l)
{
    const data::TField* celular = Opcional(l, "Passageiro_Celular");
    std::string fone = celular ? celular->AsString() : std::string();
    return fone.empty() ? S(l, "Passageiro_Telefone") : fone;
}

// Pedagio when the packet has it, else Adicional.
rtl::Currency Pedagio(const data::TDataSet& l)
{
    const data::TField* f = Opcional(l, "Pedagio");
    return f ? f->AsCurrency() : C(l, "Adicional");
}

// ---- Exact money ----------------------------------------------------------------------------------

// n / d to the nearest integer; an exact half goes to the even neighbour (par) or away from zero.
__int128 Dividir(__int128 n, __int128 d, bool par)
{
    const bool negativo = (n < 0) != (d < 0);
    if (n < 0) n = -n;
    if (d < 0) d = -d;
    __int128 q = n / d;
    const __int128 r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && (!par || (q % 2) != 0))) ++q;
    return negativo ? -q : q;
}

// percentual % of valor to the cent, computed from the exact ten-thousandths of both.
rtl::Currency PercentualCentavos(rtl::Currency percentual, rtl::Currency valor, bool par)
{
    // raw(p) * raw(v) is the amount in units of 10^-10 (two scales of 10^4 and the division by 100).
    const __int128 produto = static_cast<__int128>(percentual.Raw()) * valor.Raw();
    return rtl::Currency::FromRaw(static_cast<std::int64_t>(Dividir(produto, 100000000, par) * 100));
}

rtl::Currency Par(rtl::Currency v) { return ArredondarCentavosMetadePar(v); }

// ---- Look-ups on the write connection -------------------------------------------------------------

const char* const kSqlTipoDescontoBPe =
    "SELECT TipoDescontoBPe FROM TipoBilhete WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";

// The state's base-reduction rate and outgoing ICMS rate, 0 for NULL (first row of the abbreviation).
const char* const kSqlUFICMS =
    "SELECT IFNULL(AliquotaReducaoBaseCalculo, 0) AS Aliquota, IFNULL(ICMSSaida, 0) AS ICMSSaida"
    " FROM UF WHERE Sigla = :Sigla ORDER BY Id LIMIT 1";

// The ticket's row, locked for the caller's transaction: every look below that decides an insert for
// the ticket runs after it, so two calls for one ticket take turns and see each other's rows.
const char* const kSqlTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

const char* const kSqlICMSComplemento =
    "UPDATE MyOrb.MSGPA50Complemento SET ICMSValor = :ICMSValor, OutrosTributosValor = :OutrosTributosValor"
    " WHERE MSGPA50_Id = :Id";

const char* const kSqlItemECF = "INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :MSGPA50_Id)";
// The stock form of the ticket's company, model and series codes and number; NULL when there is none.
const char* const kSqlItemImpresso =
    "INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id) VALUES (:Venda_Id, :MSGPA50_Id,"
    " (SELECT PI.Id FROM ProdutoIndividual PI"
    "   JOIN Produto PR ON PR.Id = PI.Produto_Id"
    "   JOIN PessoaEmpresa PE ON PE.Pessoa_Id = PR.Pessoa_Id_Empresa"
    "   JOIN ProdutoImpresso PIM ON PIM.Produto_Id = PR.Id"
    "   JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_Id"
    "   JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_Id"
    "  WHERE PE.Codigo = :Empresa AND MI.Codigo = :Modelo AND SI.Codigo = :Serie AND PI.Numero = :Numero"
    "  ORDER BY PI.Id LIMIT 1))";

// Written for the ticket just inserted, so without a look for an earlier row (see GravarVendaItemFast).
const char* const kSqlEmbarqueInserir =
    "INSERT INTO MyOrb.MSGPA50EmbarqueAlternativo (MSGPA50_Id, Embarque_Codigo, Seccionamento_Id) VALUES (:Id,"
    " :Codigo, (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = :Codigo LIMIT 1))";

// One row per ticket (unique key on MSGPA50_Id): the insert becomes the update of the ticket's row.
// No look first: a locking read of a missing row would hold the index gap that the inserts of other
// sessions' tickets need.
const char* const kSqlDescontoLiquido =
    "INSERT INTO MyOrb.DescontoLiquido (ValorDesconto, MSGPA50_Id) VALUES (:Valor, :Id)"
    " ON DUPLICATE KEY UPDATE ValorDesconto = VALUES(ValorDesconto)";

const char* const kSqlUsoCupom =
    "SELECT Id FROM CupomDescontoItem WHERE CupomDesconto_Id = :Cupom_Id AND MSGPA50_Id = :Id"
    " ORDER BY Id LIMIT 1 FOR UPDATE";
const char* const kSqlUsoCupomAtualizar = "UPDATE CupomDescontoItem SET Valor = :Valor WHERE Id = :Id";
const char* const kSqlUsoCupomInserir =
    "INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id, DataHoraRegistro, Valor)"
    " VALUES (:Cupom_Id, :Id, CURRENT_TIMESTAMP, :Valor)";
// The ticket's selling agency and buyer, which the coupon's limits count by.
const char* const kSqlPassagemCupom =
    "SELECT P.CodAgExt, IFNULL(C.Pessoa_Id, 0) AS Pessoa_Id FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id WHERE P.Id = :Id";

// The ticket's insurance voucher (link type 11), read once the ticket's row is locked.
const char* const kSqlVoucherSeguro =
    "SELECT V.Passagem_Id_Vinculada FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada AND P.TipoBilh = '27'"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 11 ORDER BY V.Id LIMIT 1";
const char* const kSqlOperacaoSeguro =
    "SELECT Operacao FROM SeguroViagemPassagem WHERE Passagem_Id = :Id ORDER BY Id LIMIT 1";

// One row per ticket and programme (unique key): a repeated confirmation refreshes its amounts.
const char* const kSqlFidelidade =
    "INSERT INTO FidelidadePassagem (Fidelidade_Id, MSGPA50_Id, Porcentagem, ValorDesconto)"
    " VALUES (:Fidelidade_Id, :Id, :Porcentagem, :ValorDesconto)"
    " ON DUPLICATE KEY UPDATE Porcentagem = VALUES(Porcentagem), ValorDesconto = VALUES(ValorDesconto)";
const char* const kSqlFidelidadeComplemento =
    "UPDATE MyOrb.MSGPA50Complemento SET DescontoValor = :ValorDesconto, DescontoPercentagem = :Porcentagem,"
    " DescontoMsgPassagem = :Descricao WHERE MSGPA50_Id = :Id";

const char* const kSqlClasseTarifaria = "SELECT Id FROM ClasseTarifariaPassagem WHERE Passagem_Id = :Id LIMIT 1 FOR UPDATE";
const char* const kSqlClasseTarifariaInserir =
    "INSERT INTO ClasseTarifariaPassagem (ClasseTarifaria_Id, Passagem_Id, Tipo, Percentual, ValorAcrescimo)"
    " VALUES (:ClasseTarifaria_Id, :Id, :Tipo, :Percentual, :ValorAcrescimo)";

const char* const kSqlAtualizarPassagem =
    "UPDATE MyOrb.MSGPA50 SET Tarifa = :Tarifa, Seguro = :Seguro, TaxaEmb = :TaxaEmb, Pedagio = :Pedagio,"
    " NomePass = :NomePass, NumDoc = :NumDoc, OrgExp = :OrgExp, Fone = :Fone, Venda = :Venda, Hora = :Hora"
    " WHERE Id = :Id";

void Travar(TEstadoFast& e, std::int32_t passagem_Id)
{
    vendas::Existe(e.Conexao, kSqlTravarPassagem, {{"Id", passagem_Id}});
}

// Runs the statement; a failure is raised as prefixo + the database's message.
void ExecutarOuFalhar(TEstadoFast& e, const char* sql, const db::TParamValues& params, const char* prefixo)
{
    try {
        vendas::Executar(e.Conexao, sql, params);
    } catch (const std::exception& x) {
        GerarErro(std::string(prefixo) + x.what());
    }
}

// ---- Steps of GravarPassagemFast ------------------------------------------------------------------

// The ticket record of a new ticket from the row (the object comes in empty).
void PreencherPassagem(TEstadoFast& e, const data::TDataSet& l, TMSGPA50& m)
{
    const bool aberto = B(l, "VendaEmAberto");
    const std::string modelo = S(l, "Bilhete_Modelo");
    m.Id = 0;
    m.Codigo = ModeloVoucher(modelo) ? KorvaneServidor->Empresa_CodigoVoucher(e.Sessao.Seccionamento_Codigo)
                                     : S(l, "Empresa_Codigo");
    m.Empresa = S(l, "Bilhete_Empresa");
    m.Modelo = ModeloPadrao(l);
    m.Serie = SeriePadrao(l);
    m.Bilhete = NumeroPadrao(l);
    m.CodLin = m.Linha = S(l, "Linha_Codigo");
    m.Categ = S(l, "Categoria_Codigo");
    m.Sentido = IgualTexto(S(l, "Sentido"), "Ida") ? "1" : "2";
    if (aberto) {
        m.Poltrona.clear();
        m.Saida = m.HorInic = m.Viagem = m.HorPart = rtl::TDateTime{};
    } else {
        char poltrona[16];
        std::snprintf(poltrona, sizeof poltrona, "%02d", I(l, "Poltrona"));
        m.Poltrona = poltrona;
        m.Saida = m.HorInic = l.FieldByName("DataHoraSaida").AsDateTime();
        m.Viagem = l.FieldByName("DataHoraViagem").AsDateTime();
        m.HorPart = rtl::TimeOf(m.Viagem);
    }
    m.Venda = e.DataHoraAgencia;
    m.Hora = rtl::TimeOf(e.DataHoraAgencia);
    m.CodOrig = S(l, "Origem_Codigo");
    m.CodDes = S(l, "Destino_Codigo");
    m.CodEmb = S(l, "Embarque_Codigo");
    m.Desemb = S(l, "Desembarque_Codigo");
    m.Desconto_Id = I(l, "Desconto_Id");
    m.Tarifa = Par(C(l, "TarifaGravar"));
    if (const data::TField* f = Opcional(l, "DescontoAVistaValor")) m.DescontoAVistaValor = Par(f->AsCurrency());
    if (const data::TField* f = Opcional(l, "DescontoAVistaPercentual")) m.DescontoAVistaPercentual = f->AsCurrency();
    m.Seguro = C(l, "Seguro");
    m.TaxaEmb = C(l, "TaxaEmbarque");
    m.Pedagio = Pedagio(l);
    const data::TField* balsa = Opcional(l, "Balsa");
    m.Balsa = balsa ? balsa->AsCurrency() : rtl::Currency();
    m.ExcBag = rtl::Currency();
    m.TipVenda = "1";
    if (B(l, "MelhorIdade"))
        m.Tipo = "5";
    else
        m.Tipo = S(l, "Tipo") == "6" ? std::string() : S(l, "Tipo");
    if (const data::TField* f = Opcional(l, "VoucherConfigurado"); f && f->AsBoolean()) m.Tipo = "8";
    m.MotViag = e.Vendas.BuscarViagemMotivoTipo_Id(S(l, "MotivoViagem"));
    m.OpDigit.clear();
    m.CodAgExt = m.CodOAg = e.Sessao.Seccionamento_Codigo;
    m.OpConfir = m.Operador = e.Sessao.Funcionario_CodigoSAT;
    m.TipoBilh = S(l, "TipoBilhete");
    m.NumReq = S(l, "Contrato_ItinerarioID");
    m.SitBilh = "N";
    m.NomePass = S(l, "Passageiro_Nome");
    m.OrgExp = S(l, "Passageiro_OrgaoExp");
    m.NumDoc = S(l, "Passageiro_RG");
    m.Fone = Fone(l);
    m.Classe = "02";
    m.TipoSI = "00";
    m.TipLin = e.Vendas.CalcTipLin(m.CodOrig, m.CodDes);
}

THistoricoPassagem HistoricoVenda(TEstadoFast& e, const data::TDataSet& l)
{
    const std::string linha = S(l, "Linha_Codigo");
    const rtl::TDateTime saida = l.FieldByName("DataHoraSaida").AsDateTime();
    THistoricoPassagem h;
    h.Operacao = "Venda de Passagem FAST ( ZGV XE )";
    h.Seccionamento_Codigo = e.Sessao.Seccionamento_Codigo;
    h.Seccionamento_Nome = e.Sessao.Seccionamento_Nome;
    h.Usuario_CodigoSAT = e.Sessao.Funcionario_CodigoSAT;
    h.Usuario_Nome = e.Sessao.Funcionario_NomeUsual;
    h.Texto = "Linha........: " + linha + "\r\n" + "Descrição....: " + e.Vendas.SMPrincipal().Linha_Descricao(linha) +
              "\r\n" + "Data saída...: " + rtl::DateToStr(saida) + "\r\n" + "Hora saída...: " +
              rtl::FormatDateTime("hh:nn", saida);
    return h;
}

// The sale item of the ticket's model, for the ticket just inserted (it has none yet).
void GravarVendaItemFast(TEstadoFast& e, const data::TDataSet& l, std::int32_t passagem_Id)
{
    const std::string modelo = S(l, "Bilhete_Modelo");
    const std::string numero = S(l, "Bilhete_Numero");
    if (ComecaCom(modelo, "ECF")) {
        vendas::Executar(e.Conexao, kSqlItemECF, {{"Venda_Id", e.FVenda_Id}, {"MSGPA50_Id", passagem_Id}});
        KorvaneServidor->InserirLog("Venda ECF " + std::to_string(e.FVenda_Id) + " item gerada bilhete " + numero);
    } else if (ComecaCom(modelo, "BPE") || rtl::Trim(modelo) == "VOUCHER") {
        e.Vendas.BPe_GravarVendaItemNovo(e.FVenda_Id, passagem_Id, e.Conexao);
    } else if (e.FVenda_Id > 0 && IgualTexto(modelo, "TURISMO")) {
        e.Vendas.GravarVendaItemTerceiro(e.FVenda_Id, passagem_Id, e.Conexao);
    } else if (e.FVenda_Id > 0) {
        vendas::Executar(e.Conexao, kSqlItemImpresso,
                         {{"Venda_Id", e.FVenda_Id},
                          {"MSGPA50_Id", passagem_Id},
                          {"Empresa", S(l, "Bilhete_Empresa")},
                          {"Modelo", rtl::Trim(modelo)},
                          {"Serie", rtl::Trim(S(l, "Bilhete_Serie"))},
                          {"Numero", I(l, "Bilhete_Numero")}});
        KorvaneServidor->InserirLog("Venda " + std::to_string(e.FVenda_Id) + " item gerada bilhete " + numero);
    }
}

void GravarReciboDescontoFast(TEstadoFast& e, const data::TDataSet& l)
{
    const std::string modelo = S(l, "Bilhete_Modelo");
    const std::string empresa = ModeloVoucher(modelo)
                                    ? KorvaneServidor->Empresa_CodigoVoucher(e.Sessao.Seccionamento_Codigo)
                                    : S(l, "Bilhete_Empresa");
    e.Vendas.DescontoPassagem(empresa, modelo, S(l, "Bilhete_Serie"), S(l, "Bilhete_Numero"),
                              e.Sessao.Seccionamento_Codigo, e.Sessao.Funcionario_CodigoSAT, S(l, "Passageiro_Nome"),
                              S(l, "Passageiro_Telefone"),
                              e.Vendas.SMEvento().Seccionamento_DataHora(e.Sessao.Seccionamento_Codigo), true,
                              C(l, "DescontoRecurso").ToDouble(), C(l, "DescontoEfetivo").ToDouble(),
                              C(l, "DescontoAutorizado").ToDouble(), C(l, "DescontoLimite").ToDouble(),
                              C(l, "DescontoCupomDescontoValor").ToDouble(), S(l, "CupomDesconto"));
    KorvaneServidor->InserirLog("Verificando desconto no bilhete " + S(l, "Bilhete_Numero"));
}

void GravarMemoriaCalculoFast(const data::TDataSet& l, std::int32_t passagem_Id)
{
    const data::TField* memoria = Opcional(l, "MemoriaDeCalculo");
    if (!memoria || memoria->IsNull() || I(l, "Precificacao_Id") == 0) return;
    TSMPrecificacao precificacao;
    precificacao.GravarMemoriaDeCalculo(passagem_Id, I(l, "Precificacao_Id"), C(l, "TarifaPraticada"),
                                        C(l, "TarifaGravar"), memoria->AsString());
}

void GravarEmbarqueAlternativo(TEstadoFast& e, const data::TDataSet& l, std::int32_t passagem_Id)
{
    const data::TField* embarque = Opcional(l, "Embarque_Alternativo");
    if (!embarque || embarque->IsNull()) return;
    try {
        vendas::Executar(e.Conexao, kSqlEmbarqueInserir, {{"Id", passagem_Id}, {"Codigo", embarque->AsString()}});
    } catch (const std::exception&) {
        GerarErro("Erro ao gravar Embarque Auxiliar");
    }
}

// ---- Benefit and ICMS rules of the complement -------------------------------------------------------

bool Um(const std::string& v, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (v == x) return true;
    return false;
}

// Fare, discount and paid amounts of the complement by the benefit rules: exactly one applies.
void Beneficio(TEstadoFast& e, const data::TDataSet& l, const TMSGPA50& m, TMSGPA50Complemento& c)
{
    const rtl::Currency t = C(l, "TarifaGravar");
    const std::string tipo = m.TipoBilh;
    const std::string tipoBPe =
        vendas::Consultar<std::string>(e.Conexao, kSqlTipoDescontoBPe, {{"Codigo", tipo}}, "TipoDescontoBPe");
    const bool descontoBPe = Um(tipoBPe, {"04", "05", "10", "02"});
    const std::string tarifaTipo = S(l, "TarifaTipo");
    c.ValorTotalPago = C(l, "Total");
    c.Desconto_Id = I(l, "Desconto_Id");
    if ((Um(tipo, {"11", "10", "18", "22"}) || descontoBPe) && t != rtl::Currency()) {
        // Partial benefit: the stored fare is the paid half (or the senior share) of twice it.
        c.TarifaReal = Par(t * 2);
        c.TarifaPromocional = c.DescontoValor = c.DescontoBeneficio = Par(t);
        c.TarifaTipo = tarifaTipo.empty() ? "Líquida" : tarifaTipo;
        const bool idoso = m.Tipo == "5";
        c.DescontoMsgPassagem = idoso ? "Melhor idade" : "Parcial";
        c.DescontoPercentagem = idoso ? 40 : 50;
    } else if ((Um(tipo, {"11", "10", "16", "26", "06", "08", "09", "05", "17"}) || descontoBPe) &&
               t == rtl::Currency()) {
        c.TarifaReal = c.TarifaPromocional = c.DescontoValor = c.DescontoBeneficio = C(l, "TarifaReal");
        c.TarifaTipo = tarifaTipo.empty() ? "Líquida" : tarifaTipo;
        c.DescontoMsgPassagem = "Gratuidade";
        c.DescontoPercentagem = 100;
    } else {
        const rtl::Currency real = C(l, "TarifaReal");
        c.TarifaReal = real != rtl::Currency() ? real : C(l, "TarifaPromocional") + C(l, "DescontoValor");
        c.TarifaPromocional = C(l, "TarifaPromocional");
        c.TarifaTipo = tarifaTipo;
        if (c.TarifaPromocional != c.TarifaReal) {
            c.DescontoValor = C(l, "DescontoValor");
            c.DescontoPercentagem = C(l, "DescontoPercentagem");
            c.DescontoMsgPassagem = S(l, "DescontoMsgPassagem");
            c.DescontoBeneficio = C(l, "DescontoBeneficio");
        }
    }
}

// ICMS of the ticket: the intra-state rule of Rondônia's state lines, else the general rule.
rtl::Currency ICMS(TEstadoFast& e, const data::TDataSet& l)
{
    const rtl::Currency t = C(l, "TarifaGravar");
    const std::string embarque = S(l, "Embarque_Codigo");
    const std::string ufEmbarque = SiglaUFAgencia(e, embarque);
    if (e.Vendas.SMEvento().VerificarSeLinhaEstadualRondonia(S(l, "Linha_Codigo")) &&
        ufEmbarque == SiglaUFAgencia(e, S(l, "Desembarque_Codigo"))) {
        db::Query q;
        q.SetConnection(e.Conexao);
        q.SetSQL(kSqlUFICMS);
        q.ParamByName("Sigla").SetAsString(ufEmbarque);
        q.Open();
        const rtl::Currency aliquota = q.IsEmpty() ? rtl::Currency() : q.FieldByName("Aliquota").AsCurrency();
        if (aliquota <= rtl::Currency()) return rtl::Currency();
        const rtl::Currency saida = q.FieldByName("ICMSSaida").AsCurrency();
        // ICMSSaida × T × rate / 10000, kept to the currency's four decimals (ties to even).
        const __int128 n = static_cast<__int128>(saida.Raw()) * t.Raw() * aliquota.Raw();
        return rtl::Currency::FromRaw(static_cast<std::int64_t>(Dividir(n, static_cast<__int128>(1000000000000), true)));
    }
    // The states of origin and destination as this call read them, passed to the look-ups by state.
    const std::string origem = SiglaUFAgencia(e, S(l, "Origem_Codigo"));
    const std::string destino = SiglaUFAgencia(e, S(l, "Destino_Codigo"));
    const rtl::Currency base = e.Vendas.SMEvento().ValorReducaoBaseDeCalculoSiglas(origem, destino, t);
    const rtl::Currency aliquota(e.Vendas.SMEvento().ICMSUFEquivalencia_UF(origem, destino));
    return PercentualCentavos(aliquota, base, false);
}

} // namespace

const std::string& SiglaUFAgencia(TEstadoFast& e, const std::string& Seccionamento_Codigo)
{
    auto it = e.UFAgencia.find(Seccionamento_Codigo);
    if (it == e.UFAgencia.end())
        it = e.UFAgencia.emplace(Seccionamento_Codigo, e.Vendas.SiglaUFSeccionamento(Seccionamento_Codigo)).first;
    return it->second;
}

void GravarPassagemFast(TEstadoFast& e, const data::TDataSet& linha, TMSGPA50& Passagem)
{
    PreencherPassagem(e, linha, Passagem);
    // The confirmation records a looked-up toll beside the fare; only the packet's own toll is folded.
    const TPedagioIntegrado pedagio = AplicarPedagioIntegrado(
        e.Vendas,
        {[&] { return std::pair(SiglaUFAgencia(e, Passagem.CodOrig), SiglaUFAgencia(e, Passagem.CodDes)); },
         Passagem.CodLin, Passagem.Categ, Passagem.CodEmb, Passagem.Desemb, Passagem.Sentido, Passagem.Venda},
        Passagem.Tarifa, Passagem.Pedagio, TPedagioConsultado::SoRegistrar);
    THistoricoPassagem historico = HistoricoVenda(e, linha);
    std::int32_t id = 0;
    e.Vendas.GravarMSGP50(Passagem, historico, id, e.Conexao);
    e.PassagensNovas.insert(id);
    if (pedagio.Valor != rtl::Currency()) e.Vendas.GravarMSGPA50PedagioIntegrado(id, pedagio.Valor, e.Conexao);
    e.Vendas.GravarMSGPA50Componente(id, Passagem.DescontoAVistaValor, "Desconto à vista",
                                     Passagem.DescontoAVistaPercentual);
    GravarComplementoFast(e, linha, Passagem, id);
    GravarVendaItemFast(e, linha, id);
    e.pPassagem_Id = id;
    if (Passagem.Id == 0) Passagem.Id = id;
    GravarReciboDescontoFast(e, linha);
    GravarMemoriaCalculoFast(linha, id);
    GravarEmbarqueAlternativo(e, linha, id);
    const rtl::Currency liquido = C(linha, "DescontoLiquido");
    if (liquido > rtl::Currency()) GravarDescontoLiquido(e, id, S(linha, "CupomDesconto"), liquido);
    KorvaneServidor->InserirLog("Confirmando passagem - " + ModeloPadrao(linha) + " " + SeriePadrao(linha) + " " +
                                NumeroPadrao(linha) + " venda = " + std::to_string(e.pVenda_Id));
}

void AtualizarPassagemFast(TEstadoFast& e, const data::TDataSet& linha, TMSGPA50& Passagem)
{
    const std::int32_t id = Passagem.Id;
    vendas::Executar(e.Conexao, kSqlAtualizarPassagem,
                     {{"Tarifa", C(linha, "TarifaGravar")},
                      {"Seguro", C(linha, "Seguro")},
                      {"TaxaEmb", C(linha, "TaxaEmbarque")},
                      {"Pedagio", Pedagio(linha)},
                      {"NomePass", S(linha, "Passageiro_Nome")},
                      {"NumDoc", S(linha, "Passageiro_RG")},
                      {"OrgExp", S(linha, "Passageiro_OrgaoExp")},
                      {"Fone", Fone(linha)},
                      {"Venda", rtl::DateOf(e.DataHoraAgencia)},
                      {"Hora", rtl::TimeOf(e.DataHoraAgencia)},
                      {"Id", id}});
    GravarComplementoFast(e, linha, Passagem, id);
    // As for a new ticket, only while the agency's intermediation is in force: without the test the
    // refresh would charge the share of a percentage that no longer applies.
    if (e.Vendas.SMEvento().VerificarIntermediacaoAtiva(e.Sessao.Seccionamento_Codigo))
        GravarIntermediacao(e, linha, id, false);
    const rtl::Currency liquido = C(linha, "DescontoLiquido");
    if (liquido > rtl::Currency()) GravarDescontoLiquido(e, id, S(linha, "CupomDesconto"), liquido);
}

void GravarComplementoFast(TEstadoFast& e, const data::TDataSet& linha, const TMSGPA50& Passagem,
                           std::int32_t Passagem_Id)
{
    TMSGPA50Complemento c;
    c.MSGPA50_Id = Passagem_Id;
    c.Viagem_Id = I(linha, "Viagem_Id");
    Beneficio(e, linha, Passagem, c);
    c.ICMSValor = ICMS(e, linha);
    c.OutrosTributosValor = PercentualCentavos(Parametro().AsCurrency("OutrosTributos"), C(linha, "TarifaGravar"), false);
    c.Pessoa_Id = I(linha, "Pessoa_Id");
    c.IDAmigo = S(linha, "IDAmigo");
    c.Passageiro_Id = I(linha, "Passageiro_Id");
    c.Seccionamento_UF_ICMS = SiglaUFAgencia(e, S(linha, "Embarque_Codigo"));
    if (const data::TField* f = Opcional(linha, "Passageiro_DataNascimento"))
        c.PassageiroDataNascimento = rtl::DateOf(f->AsDateTime());
    e.Vendas.GravarMSGP50Complemento(c, e.Conexao);
    // The complement writer computes its own taxes on the ticket row's base; this ticket's ICMS and
    // other taxes are the ones of its own rules above.
    vendas::Executar(e.Conexao, kSqlICMSComplemento,
                     {{"ICMSValor", c.ICMSValor}, {"OutrosTributosValor", c.OutrosTributosValor}, {"Id", Passagem_Id}});
}

void GravarIntermediacao(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id, bool bArredondarTela)
{
    const std::string agencia = e.Sessao.Seccionamento_Codigo;
    const std::string escopo = rtl::UpperCase(e.Vendas.SMEvento().VerificarIntermediacaoTipoTrecho(agencia));
    const bool interestadual =
        !rtl::SameText(SiglaUFAgencia(e, S(linha, "Origem_Codigo")), SiglaUFAgencia(e, S(linha, "Destino_Codigo")));
    if ((escopo == "FEDERAL" && !interestadual) || (escopo == "ESTADUAL" && interestadual)) return;
    const rtl::Currency tela = C(linha, "TarifaTela");
    if (tela <= rtl::Currency()) {
        if (S(linha, "TipoBilhete") == "01")
            KorvaneServidor->LogTXT("Bilhete do tipo normal com TarifaTela = 0 (" + std::to_string(Passagem_Id) + ")",
                                    "LogIntermediacao/" + rtl::FormatDateTime("dd-mm-yy", zulog::Now()) + ".txt");
        return;
    }
    const rtl::Currency percentual = KorvaneServidor->EmpresaSeccionamentoPercentualIntermediacao(
        e.Vendas.CodigoEmpresaVoucher(agencia), agencia);
    if (percentual == rtl::Currency()) return;
    const rtl::Currency base = bArredondarTela ? Par(tela) : tela;
    const rtl::Currency intermediacao = PercentualCentavos(percentual, base, true);
    const rtl::Currency tarifa = Par(base - intermediacao);
    if (!KorvaneServidor->AtualizarIntermediacaoPassagem(Passagem_Id, tarifa, intermediacao, percentual))
        GerarErro("Erro ao emitir intermediação...");
}

void GravarDescontoLiquido(TEstadoFast& e, std::int32_t Passagem_Id, const std::string& CupomDesconto,
                           rtl::Currency Valor)
{
    // An insert counts one row, an update of the ticket's row two (one when the value stays).
    if (vendas::Executar(e.Conexao, kSqlDescontoLiquido, {{"Valor", Valor}, {"Id", Passagem_Id}}) == 1)
        KorvaneServidor->InserirLog("Desconto limite adicionado ao bilhete id " + std::to_string(Passagem_Id));
    if (CupomDesconto.empty()) return;
    // The coupon's row is locked before its uses are looked at and counted, so the last use of a
    // coupon goes to one sale only; the ticket's own use is kept and only its value changes.
    const TCupomBloqueado cupom = TravarCupomDesconto(e.Conexao, CupomDesconto);
    const std::int32_t uso =
        e.PassagensNovas.count(Passagem_Id)
            ? 0
            : vendas::Consultar<std::int32_t>(e.Conexao, kSqlUsoCupom, {{"Cupom_Id", cupom.Id}, {"Id", Passagem_Id}},
                                              "Id");
    if (uso != 0) {
        vendas::Executar(e.Conexao, kSqlUsoCupomAtualizar, {{"Valor", Valor}, {"Id", uso}});
        return;
    }
    db::Query p;
    p.SetConnection(e.Conexao);
    p.SetSQL(kSqlPassagemCupom);
    p.ParamByName("Id").SetAsInteger(Passagem_Id);
    p.Open();
    const std::string agencia = p.IsEmpty() ? std::string() : p.FieldByName("CodAgExt").AsString();
    const std::int32_t pessoa = p.IsEmpty() ? 0 : p.FieldByName("Pessoa_Id").AsInteger();
    VerificarLimitesCupomDesconto(e.Conexao, cupom, agencia, pessoa);
    vendas::Executar(e.Conexao, kSqlUsoCupomInserir, {{"Cupom_Id", cupom.Id}, {"Id", Passagem_Id}, {"Valor", Valor}});
}

void GravarSeguroViagemFast(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id)
{
    static const char* const kFalha = "Erro ao gravar o VOUCHER Outras Receitas de seguro viagem!";
    try {
        const rtl::Currency valor = C(linha, "SeguroViagem");
        const std::string agencia = e.Sessao.Seccionamento_Codigo;
        // A confirmation retried after a lost answer finds the voucher it wrote: no number is drawn
        // twice and the passenger is not insured twice.
        std::int32_t voucher = 0;
        if (!e.PassagensNovas.count(Passagem_Id)) {
            Travar(e, Passagem_Id);
            voucher = vendas::Consultar<std::int32_t>(e.Conexao, kSqlVoucherSeguro, {{"Id", Passagem_Id}},
                                                      "Passagem_Id_Vinculada");
        }
        if (voucher == 0) {
            auto bilhete = e.Vendas.BPe_CalcularSerieBilheteUF(agencia, S(linha, "Empresa_Codigo"), "VOUCHER", "");
            if (!bilhete || bilhete->Bilhete.empty()) return;
            rpc::Out<std::int32_t> novo;
            const bool gravou = e.Vendas.GravarVOUCHEROutrasReceitas(
                Passagem_Id, bilhete->Codigo, bilhete->Modelo, bilhete->Serie, bilhete->Bilhete, "27", valor, novo,
                agencia, e.Sessao.Funcionario_CodigoSAT, 11);
            if (!gravou || novo.Value < 1) GerarErro(kFalha);
            voucher = novo.Value;
        }
        bool registrou;
        if (e.FornecedorSeguroViagem == 1) {
            registrou = e.Vendas.GravarSeguroViagemCertificado(voucher, e.Conexao);
        } else {
            const bool tinhaApolice = !vendas::Consultar<std::string>(e.Conexao, kSqlOperacaoSeguro, {{"Id", voucher}},
                                                                      "Operacao")
                                           .empty();
            registrou = e.Vendas.GravarSeguroViagemVaiSeguro(voucher, I(linha, "Pessoa_Id"), valor, e.Conexao);
            const std::string operacao =
                vendas::Consultar<std::string>(e.Conexao, kSqlOperacaoSeguro, {{"Id", voucher}}, "Operacao");
            if (registrou && !tinhaApolice && !operacao.empty())
                e.SegurosRegistrados.push_back({Passagem_Id, voucher, operacao});
        }
        if (!registrou) GerarErro(kFalha);
        e.Vendas.BPe_GravarVendaItem(e.FVenda_Id, voucher, e.Conexao);
    } catch (const std::exception& x) {
        throw rtl::Exception(std::string("Erro! \r\r") + x.what());
    }
}

void AnotarSegurosDesfeitos(const TEstadoFast& e)
{
    for (const TSeguroRegistrado& s : e.SegurosRegistrados)
        KorvaneServidor->LogTXT("Seguro registrado na seguradora e desfeito pela venda: passagem " +
                                    std::to_string(s.Passagem_Id) + ", voucher " + std::to_string(s.Voucher_Id) +
                                    ", operação " + s.Operacao,
                                "LogSeguroViagem/" + rtl::FormatDateTime("dd-mm-yy", zulog::Now()) + ".txt");
}

void GravarFidelidadePassagem(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id)
{
    const std::int32_t fidelidade = I(linha, "Fidelidade_Id");
    const db::TParamValues valores = {{"Porcentagem", C(linha, "Fidelidade_Percentual")},
                                      {"ValorDesconto", C(linha, "Fidelidade_ValorDesconto")}};
    db::TParamValues p = valores;
    p.emplace_back("Fidelidade_Id", fidelidade);
    p.emplace_back("Id", Passagem_Id);
    ExecutarOuFalhar(e, kSqlFidelidade, p, "Problemas ao inserir dados do Fidelidade passagem: ");
    p = valores;
    p.emplace_back("Descricao", S(linha, "Fidelidade_Descricao"));
    p.emplace_back("Id", Passagem_Id);
    ExecutarOuFalhar(e, kSqlFidelidadeComplemento, p, "Problemas ao atualizar o complemento fidelidade: ");
}

void GravarClasseTarifariaPassagem(TEstadoFast& e, const data::TDataSet& linha, std::int32_t Passagem_Id)
{
    try {
        if (!e.PassagensNovas.count(Passagem_Id)) {
            Travar(e, Passagem_Id);
            if (vendas::Existe(e.Conexao, kSqlClasseTarifaria, {{"Id", Passagem_Id}})) return;
        }
        vendas::Executar(e.Conexao, kSqlClasseTarifariaInserir,
                         {{"ClasseTarifaria_Id", I(linha, "ClasseTarifaria_Id")},
                          {"Id", Passagem_Id},
                          {"Tipo", S(linha, "ClasseTarifaria_Tipo")},
                          {"Percentual", C(linha, "ClasseTarifaria_Percentual")},
                          {"ValorAcrescimo", C(linha, "ClasseTarifaria_ValorAcrescimo")}});
    } catch (const std::exception& x) {
        GerarErro(std::string("Problemas ao adicionar classe tarifária passagem: ") + x.what());
    }
}

} // namespace vendas::fast
