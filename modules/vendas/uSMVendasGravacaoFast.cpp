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
#include "modules/vendas/ImpressoVendaItem.h"
#include "modules/vendas/PedagioPassagem.h"

#include "common/ZuClientDataSet.h"
#include "common/ZuDesconto.h"
#include "common/ZuDescontoPassagem.h"
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uCLPassagem.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Tarifa.h"
#include "host/uHistoricoPassagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/desconto/uSMDesconto.h"
#include "modules/evento/uSMEvento.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/TipoVenda.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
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

// The ticket type of a confirmed promotional sale rule.
const char* const kSqlTipoBilhetePromocional =
    "SELECT TipoBilhete.Codigo AS TipoBilhete_Codigo FROM VendaBilhete"
    " JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE VendaBilhete.Confirmado AND VendaBilhete.Id = :Id";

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

const char* const kSqlVendaConfirmacao =
    "INSERT INTO Venda (Tipo, Confirmada, DataOperacao, DataRegistro, HoraRegistro, Seccionamento_Id,"
    " Pessoa_Id_Vendedor, Usuarios_Id) VALUES (:Tipo, 0, DATE(:DataHora), DATE(:DataHora), TIME(:DataHora),"
    " :Agencia_Id, :Vendedor_Id, :Usuario_Id)";
const char* const kSqlUltimaVenda = "SELECT LAST_INSERT_ID() AS Venda_Id";

const char* const kSqlItemECF = "INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :MSGPA50_Id)";
// The stock form of the ticket's company, model and series codes and number; NULL when there is none.
const char* const kSqlItemImpresso = "INSERT INTO VendaItem (Venda_Id, MSGPA50_Id, ProdutoIndividual_Id)"
                                     " VALUES (:Venda_Id, :MSGPA50_Id, (" KORVANE_SQL_PRODUTO_INDIVIDUAL_IMPRESSO "))";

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

// The ticket type of the older generations, by mode and kind of service (the parameters), then the
// ticket-kind flags; a kind no rule names keeps what the object holds.
void TipoBilheteAtendimento(TEstadoFast& e, const data::TDataSet& l, TMSGPA50& m)
{
    const TConfirmacaoParam& p = *e.Param;
    const bool v3 = e.Geracao->TipoBilhete == TRegraTipoBilhete::Atendimento;
    const TTipoAtendimento k = p.TipoAtendimento;
    auto contrato = [&](const char* tipo) {
        m.TipoBilh = tipo;
        m.Acres = C(l, "Contrato_ValorAcrescimo");
        m.Desconto = C(l, "Contrato_ValorDesconto");
        if (const std::int32_t itinerario = I(l, "Contrato_ItinerarioID"); itinerario >= 1)
            m.NumReq = std::to_string(itinerario);
    };
    if (e.Confirmacao()) {
        m.TipoBilh = "07";
    } else if (k == ctNormal || (v3 && k == ctSubistituicao)) {
        m.TipoBilh = "01";
        const std::string forcado = S(l, "ForcarTipoDeBilhete");
        if (v3 && !forcado.empty()) m.TipoBilh = forcado;
    } else if (k == ctRequisitada) {
        contrato("02");
    } else if (k == ctClienteDesconto) {
        contrato("14");
    } else if (k == ctPasseDeficiente) {
        m.TipoBilh = "06";
    } else if (k == ctPasseLivre) {
        m.TipoBilh = "05";
    } else if (k == ctPasseAuditor) {
        m.TipoBilh = "09";
    } else if (k == ctJovem) {
        m.TipoBilh = "10";
    } else if (k == ctMilitar) {
        m.TipoBilh = "16";
    } else if (v3 && k == ctPasseDeficienteParcial) {
        m.TipoBilh = "22";
    } else if (v3 && k == ctCortesia) {
        m.TipoBilh = "17";
    } else if (v3 && k == ctEstudanteParcial) {
        m.TipoBilh = "18";
    } else if (v3 && k == ctAcaoPromocional) {
        m.TipoBilh = vendas::Consultar<std::string>(e.Conexao, kSqlTipoBilhetePromocional,
                                                    {{"Id", p.AcaoPromocional_VendaBilhete_Id}}, "TipoBilhete_Codigo");
    }
    if (k == ctIdosoGratuito || p.TipoBilheteIdoso || k == ctIdosoParcial || p.TipoBilheteIdosoParcial)
        m.TipoBilh = "11";
    else if (k == ctJovem || p.TipoBilheteJovem)
        m.TipoBilh = "10";
    else if (k == ctMilitar || p.TipoBilheteMilitar)
        m.TipoBilh = "16";
    else if (k == ctAlp)
        m.TipoBilh = "03";
    else if (k == ctTelevenda)
        m.TipoBilh = "12";
    else if (k == ctWeb)
        m.TipoBilh = "15";
    else if (v3 && k == ctEstudanteParcial)
        m.TipoBilh = "18";
    else if (v3 && k == ctCortesia)
        m.TipoBilh = "17";
    else if (v3 && k == ctPasseDeficiente)
        m.TipoBilh = "06";
    else if (v3 && k == ctPasseDeficienteParcial)
        m.TipoBilh = "22";
    else if (v3 && k == ctViagemDeTurismo)
        m.TipoBilh = "19";
}

// Legacy Codigo of a new ticket (the generation's rule).
std::string CodigoPassagem(TEstadoFast& e, const data::TDataSet& l)
{
    const TRegraCodigo regra = e.Geracao->Codigo;
    if (regra == TRegraCodigo::EmpresaBilhete) return S(l, "Bilhete_Empresa");
    const bool voucher = ModeloVoucher(S(l, "Bilhete_Modelo"));
    if (regra == TRegraCodigo::Contrato && IgualTexto(rtl::Trim(S(l, "ForcarTipoDeBilhete")), "02")) {
        const std::string codigo = voucher ? ColunaTexto(l, "Contrato_EmpresaCodigo") : S(l, "Empresa_Codigo");
        if (!rtl::Trim(codigo).empty()) return codigo;
    }
    return voucher ? KorvaneServidor->Empresa_CodigoVoucher(e.Agencia_Codigo) : S(l, "Empresa_Codigo");
}

// The ticket record of a new ticket from the row, by the generation's row. The fast generation's
// object comes in empty; an older generation's may hold the record of an identity whose printed form
// is not flagged used, and the fields not set here keep what it holds.
void PreencherPassagem(TEstadoFast& e, const data::TDataSet& l, TMSGPA50& m)
{
    const TGeracaoConfirmacao& g = *e.Geracao;
    const TConfirmacaoParam* p = e.Param;
    const bool aberto = !p && B(l, "VendaEmAberto");
    m.Id = 0;
    m.Codigo = CodigoPassagem(e, l);
    m.Empresa = S(l, g.EmpresaDaLinha ? "Empresa_Codigo" : "Bilhete_Empresa");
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
    if (g.DescontoId) m.Desconto_Id = I(l, "Desconto_Id");
    m.Tarifa = g.ArredondarTarifa ? Par(C(l, "TarifaGravar")) : C(l, "TarifaGravar");
    if (g.ComponenteAVista) {
        if (const data::TField* f = Opcional(l, "DescontoAVistaValor")) m.DescontoAVistaValor = Par(f->AsCurrency());
        if (const data::TField* f = Opcional(l, "DescontoAVistaPercentual")) m.DescontoAVistaPercentual = f->AsCurrency();
    }
    m.Seguro = C(l, "Seguro");
    m.TaxaEmb = C(l, "TaxaEmbarque");
    m.Pedagio = g.Pedagio == TRegraPedagio::ColunaOuAdicional ? Pedagio(l)
                : g.Pedagio == TRegraPedagio::Coluna          ? C(l, "Pedagio")
                                                              : C(l, "Adicional");
    const data::TField* balsa = g.Balsa ? Opcional(l, "Balsa") : nullptr;
    m.Balsa = balsa ? balsa->AsCurrency() : rtl::Currency();
    m.ExcBag = rtl::Currency();
    m.TipVenda = "1";
    if (g.Tipo == TRegraTipo::Pacote) {
        if (B(l, "MelhorIdade"))
            m.Tipo = "5";
        else
            m.Tipo = S(l, "Tipo") == "6" ? std::string() : S(l, "Tipo");
        if (const data::TField* f = Opcional(l, "VoucherConfigurado"); f && f->AsBoolean()) m.Tipo = "8";
    } else if (p->TipoBilheteMelhorIdade) {
        m.Tipo = "5";
    } else {
        m.Tipo = g.Tipo == TRegraTipo::Parametros && p->TipoVoucherConfigurado ? "8" : S(l, "Tipo");
    }
    m.MotViag = e.Vendas.BuscarViagemMotivoTipo_Id(S(l, "MotivoViagem"));
    m.CodAgExt = e.Agencia_Codigo;
    if (g.OrigemAgencia) {
        m.OpDigit.clear();
        m.CodOAg = e.Agencia_Codigo;
    }
    m.Operador = e.Agente_CodigoSAT;
    if (g.OpConfirSempre || e.Confirmacao()) m.OpConfir = e.Agente_CodigoSAT;
    if (g.Agencia == TRegraAgencia::Sempre || (g.Agencia == TRegraAgencia::Confirmacao && e.Confirmacao()))
        m.Agencia = e.Sessao.Seccionamento_Codigo;
    if (g.TipoBilhete == TRegraTipoBilhete::Pacote)
        m.TipoBilh = S(l, "TipoBilhete");
    else
        TipoBilheteAtendimento(e, l, m);
    if (g.ContratoDoPacote) m.NumReq = S(l, "Contrato_ItinerarioID");
    if (g.Historico == TRegraHistorico::Atendimento && !p->TrocaTitularidade_Usuario.empty())
        m.TrocaTitularidade_Usuario = p->TrocaTitularidade_Usuario;
    m.SitBilh = "N";
    m.NomePass = S(l, "Passageiro_Nome");
    m.OrgExp = S(l, "Passageiro_OrgaoExp");
    m.NumDoc = S(l, "Passageiro_RG");
    m.Fone = Fone(l);
    m.Classe = "02";
    m.TipoSI = "00";
    m.TipLin = e.Vendas.CalcTipLin(m.CodOrig, m.CodDes);
}

// The operation of a new ticket's history note, by the generation's rule.
std::string OperacaoHistorico(const TEstadoFast& e)
{
    const TRegraHistorico regra = e.Geracao->Historico;
    if (regra == TRegraHistorico::Fast) return "Venda de Passagem FAST ( ZGV XE )";
    const TConfirmacaoParam& p = *e.Param;
    const TTipoAtendimento k = p.TipoAtendimento;
    if (regra == TRegraHistorico::AtendimentoV2) {
        switch (k) {
        case ctIdosoGratuito: return "Confirmação de passagem idoso gratuito";
        case ctJovem: return "Confirmação de passagem jovem";
        case ctMilitar: return "Confirmação de passagem militar";
        case ctPasseDeficiente: return "Confirmação de passe deficiente";
        default: return "Confirmação de passagem";
        }
    }
    if (!p.TrocaTitularidade_Usuario.empty()) return "Confirmação de troca de titularidade ( ZGV XE )";
    switch (k) {
    case ctIdosoGratuito: return "Confirmação de passagem idoso gratuito ( ZGV XE )";
    case ctPasseDeficiente: return "Confirmação de passe deficiente ( ZGV XE )";
    case ctJovem: return "Confirmação de passagem jovem ( ZGV XE )";
    case ctMilitar: return "Confirmação de passagem militar ( ZGV XE )";
    case ctCortesia: return "Confirmação de cortesia autorizada ( ZGV XE )";
    case ctEstudanteParcial: return "Confirmação de estudante parcial ( ZGV XE )";
    case ctViagemDeTurismo: return "Confirmação de viagem de turismo ( ZGV XE )";
    case ctPasseDeficienteParcial: return "Confirmação de passe deficiente parcial ( ZGV XE )";
    default: return "Confirmação de passagem ( ZGV XE )";
    }
}

// A history note of the session's agency and agent: the line and departure of the row.
THistoricoPassagem HistoricoLinha(TEstadoFast& e, const data::TDataSet& l, const std::string& operacao)
{
    const std::string linha = S(l, "Linha_Codigo");
    const rtl::TDateTime saida = l.FieldByName("DataHoraSaida").AsDateTime();
    THistoricoPassagem h;
    h.Operacao = operacao;
    h.Seccionamento_Codigo = e.Sessao.Seccionamento_Codigo;
    h.Seccionamento_Nome = e.Sessao.Seccionamento_Nome;
    h.Usuario_CodigoSAT = e.Sessao.Funcionario_CodigoSAT;
    h.Usuario_Nome = e.Sessao.Funcionario_NomeUsual;
    h.Texto = "Linha........: " + linha + "\r\n" + "Descrição....: " + e.Vendas.SMPrincipal().Linha_Descricao(linha) +
              "\r\n" + "Data saída...: " + rtl::DateToStr(saida) + "\r\n" + "Hora saída...: " +
              rtl::FormatDateTime("hh:nn", saida);
    return h;
}

THistoricoPassagem HistoricoVenda(TEstadoFast& e, const data::TDataSet& l)
{
    THistoricoPassagem h = HistoricoLinha(e, l, OperacaoHistorico(e));
    if (e.Param && e.Geracao->Historico == TRegraHistorico::Atendimento) h.Autorizacao = e.Param->TrocaTitularidade_Usuario;
    return h;
}

void GravarVendaItemImpresso(TEstadoFast& e, const data::TDataSet& l, std::int32_t venda_Id, std::int32_t passagem_Id)
{
    vendas::Executar(e.Conexao, kSqlItemImpresso,
                     {{"Venda_Id", venda_Id},
                      {"MSGPA50_Id", passagem_Id},
                      {"Empresa", S(l, "Bilhete_Empresa")},
                      {"Modelo", rtl::Trim(S(l, "Bilhete_Modelo"))},
                      {"Serie", rtl::Trim(S(l, "Bilhete_Serie"))},
                      {"Numero", I(l, "Bilhete_Numero")}});
    KorvaneServidor->InserirLog("Venda " + std::to_string(venda_Id) + " item gerada bilhete " + S(l, "Bilhete_Numero"));
}

// A sale header of the confirmation mode (not confirmed, at the agency's time); its id.
std::int32_t GravarVendaConfirmacao(TEstadoFast& e, std::int32_t tipo, std::int32_t agencia_Id)
{
    const TConfirmacaoParam& p = *e.Param;
    vendas::Executar(e.Conexao, kSqlVendaConfirmacao,
                     {{"Tipo", vendas::NomeTipoVenda(tipo)},
                      {"DataHora", KorvaneServidor->DataHoraSeccionamento(agencia_Id)},
                      {"Agencia_Id", agencia_Id},
                      {"Vendedor_Id", p.Funcionario_Id},
                      {"Usuario_Id", p.Usuario_Id}});
    std::int32_t id = vendas::Consultar<std::int32_t>(e.Conexao, kSqlUltimaVenda, {}, "Venda_Id");
    if (id == 0) id = KorvaneServidor->GetLastInsertId(e.Conexao);
    KorvaneServidor->InserirLog("Venda gerada: " + std::to_string(id));
    return id;
}

// Confirmation mode: the sale the ticket joins (the parameters', else the agent's open sale, else a new
// header unless the ticket is free) and its printed-form item; the sale id becomes the call's.
void GravarVendaConfirmacaoItem(TEstadoFast& e, const data::TDataSet& l, std::int32_t passagem_Id)
{
    const TConfirmacaoParam& p = *e.Param;
    std::int32_t venda = e.FVenda_Id;
    if (venda == 0) venda = e.Vendas.VerificarVendaEmAberto(5, e.Agencia_Codigo, p.Funcionario_Id, p.Usuario_Id);
    if (venda == 0 && !p.TipoBilheteGratuito)
        venda = GravarVendaConfirmacao(e, 5, e.Vendas.SeccionamentoId(e.Agencia_Codigo));
    if (venda != 0 && !(p.Impresso && p.Impresso->Utilizado)) GravarVendaItemImpresso(e, l, venda, passagem_Id);
    e.FVenda_Id = e.pVenda_Id = e.VendaConfirmacao_Id = venda;
}

// The sale item of the ticket's model, for the ticket just inserted (it has none yet).
void GravarVendaItemFast(TEstadoFast& e, const data::TDataSet& l, std::int32_t passagem_Id)
{
    const std::string modelo = S(l, "Bilhete_Modelo");
    const std::string numero = S(l, "Bilhete_Numero");
    if (e.Confirmacao()) {
        if (rtl::Trim(modelo) != "CONEXAO") GravarVendaConfirmacaoItem(e, l, passagem_Id);
        return;
    }
    const bool todos = e.Geracao->ItemBPeTurismo;
    if (ComecaCom(modelo, "ECF")) {
        vendas::Executar(e.Conexao, kSqlItemECF, {{"Venda_Id", e.FVenda_Id}, {"MSGPA50_Id", passagem_Id}});
        KorvaneServidor->InserirLog("Venda ECF " + std::to_string(e.FVenda_Id) + " item gerada bilhete " + numero);
    } else if (todos && (ComecaCom(modelo, "BPE") || rtl::Trim(modelo) == "VOUCHER")) {
        e.Vendas.BPe_GravarVendaItemNovo(e.FVenda_Id, passagem_Id, e.Conexao);
    } else if (todos && e.FVenda_Id > 0 && IgualTexto(modelo, "TURISMO")) {
        e.Vendas.GravarVendaItemTerceiro(e.FVenda_Id, passagem_Id, e.Conexao);
    } else if (e.FVenda_Id > 0) {
        GravarVendaItemImpresso(e, l, e.FVenda_Id, passagem_Id);
    }
}

void GravarReciboDescontoFast(TEstadoFast& e, const data::TDataSet& l)
{
    const std::string modelo = S(l, "Bilhete_Modelo");
    const bool voucher = e.Geracao->ReciboVoucher;
    const std::string empresa = voucher && ModeloVoucher(modelo) ? KorvaneServidor->Empresa_CodigoVoucher(e.Agencia_Codigo)
                                                                  : S(l, "Bilhete_Empresa");
    e.Vendas.DescontoPassagem(empresa, modelo, S(l, "Bilhete_Serie"), S(l, "Bilhete_Numero"), e.Agencia_Codigo,
                              e.Agente_CodigoSAT, S(l, "Passageiro_Nome"), S(l, "Passageiro_Telefone"),
                              e.Vendas.SMEvento().Seccionamento_DataHora(e.Agencia_Codigo), true,
                              C(l, "DescontoRecurso").ToDouble(), C(l, "DescontoEfetivo").ToDouble(),
                              C(l, "DescontoAutorizado").ToDouble(), C(l, "DescontoLimite").ToDouble(),
                              C(l, "DescontoCupomDescontoValor").ToDouble(),
                              voucher ? S(l, "CupomDesconto") : std::string());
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

// ICMS of the ticket: the intra-state rule of Rondônia's state lines, else the general rule (the fast
// generation) or the row's ICMS (the older ones).
rtl::Currency ICMS(TEstadoFast& e, const data::TDataSet& l, bool geral)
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
    if (!geral) return C(l, "ICMS");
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
    const TGeracaoConfirmacao& g = *e.Geracao;
    PreencherPassagem(e, linha, Passagem);
    // The confirmation records a looked-up toll beside the fare; only the packet's own toll is folded.
    TPedagioIntegrado pedagio;
    if (g.PedagioIntegrado)
        pedagio = AplicarPedagioIntegrado(
            e.Vendas,
            {[&] { return std::pair(SiglaUFAgencia(e, Passagem.CodOrig), SiglaUFAgencia(e, Passagem.CodDes)); },
             Passagem.CodLin, Passagem.Categ, Passagem.CodEmb, Passagem.Desemb, Passagem.Sentido, Passagem.Venda},
            Passagem.Tarifa, Passagem.Pedagio, TPedagioConsultado::SoRegistrar);
    THistoricoPassagem historico = HistoricoVenda(e, linha);
    std::int32_t id = 0;
    e.Vendas.GravarMSGP50(Passagem, historico, id, e.Conexao);
    e.PassagensNovas.insert(id);
    if (pedagio.Valor != rtl::Currency()) e.Vendas.GravarMSGPA50PedagioIntegrado(id, pedagio.Valor, e.Conexao);
    if (g.ComponenteAVista)
        e.Vendas.GravarMSGPA50Componente(id, Passagem.DescontoAVistaValor, "Desconto à vista",
                                         Passagem.DescontoAVistaPercentual);
    GravarComplementoFast(e, linha, Passagem, id);
    if (g.EmbarqueAlternativo && e.Param) GravarEmbarqueAlternativo(e, linha, id);
    if (g.MemoriaCalculo && e.Param) GravarMemoriaCalculoFast(linha, id);
    GravarVendaItemFast(e, linha, id);
    if (g.PassagemIdConfirmacao || !e.Confirmacao()) e.pPassagem_Id = id;
    // The new record's id in both modes: the steps after the writer (intermediation, fare class, prefixes,
    // cash item) act on it.
    Passagem.Id = id;
    GravarReciboDescontoFast(e, linha);
    if (g.MemoriaCalculo && !e.Param) GravarMemoriaCalculoFast(linha, id);
    if (g.EmbarqueAlternativo && !e.Param) GravarEmbarqueAlternativo(e, linha, id);
    const rtl::Currency liquido = C(linha, "DescontoLiquido");
    if (liquido > rtl::Currency())
        GravarDescontoLiquido(e, id, g.CupomNoLiquido ? S(linha, "CupomDesconto") : std::string(), liquido);
    KorvaneServidor->InserirLog("Confirmando passagem - " + ModeloPadrao(linha) + " " + SeriePadrao(linha) + " " +
                                NumeroPadrao(linha) + " venda = " + std::to_string(e.VendaConfirmacao_Id));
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

// The complement by the packet's columns (the older generations).
void ComplementoColunas(TEstadoFast& e, const data::TDataSet& l, TMSGPA50Complemento& c)
{
    const bool v3 = e.Geracao->Complemento == TRegraComplemento::Colunas;
    c.TarifaReal = C(l, "TarifaReal");
    c.TarifaPromocional = C(l, "TarifaPromocional");
    c.TarifaTipo = S(l, "TarifaTipo");
    c.ValorTotalPago = C(l, "Total");
    c.DescontoValor = C(l, "DescontoValor");
    c.DescontoPercentagem = C(l, "DescontoPercentagem");
    c.DescontoMsgPassagem = S(l, "DescontoMsgPassagem");
    c.DescontoBeneficio = C(l, "DescontoBeneficio");
    c.OutrosTributosValor = C(l, "Outros");
    if (v3) {
        // Columns a generation-3 point of sale adds to the seat confirmation's packet: 0 without them.
        const auto valor = [&](const char* nome) {
            const data::TField* f = Opcional(l, nome);
            return f ? f->AsCurrency() : rtl::Currency();
        };
        c.IntermediacaoValor = valor("IntermediacaoValor");
        c.IntermediacaoPercentagem = valor("IntermediacaoPercentagem");
        c.TaxaServicoValor = valor("TaxaServicoValor");
        c.TaxaServicoPercentagem = valor("TaxaServicoPercentagem");
        c.Desconto_Id = I(l, "Desconto_Id");
        if (const data::TField* f = Opcional(l, "Passageiro_DataNascimento"))
            c.PassageiroDataNascimento = rtl::DateOf(f->AsDateTime());
    }
    c.ICMSValor = v3 ? ICMS(e, l, false) : C(l, "ICMS");
    if (const data::TField* f = Opcional(l, "Pessoa_Id")) c.Pessoa_Id = f->AsInteger();
    if (const data::TField* f = Opcional(l, "Passageiro_Id")) c.Passageiro_Id = f->AsInteger();
    if (const data::TField* f = Opcional(l, "IDAmigo")) c.IDAmigo = f->AsString();
}

void GravarComplementoFast(TEstadoFast& e, const data::TDataSet& linha, const TMSGPA50& Passagem,
                           std::int32_t Passagem_Id)
{
    TMSGPA50Complemento c;
    c.MSGPA50_Id = Passagem_Id;
    c.Viagem_Id = I(linha, "Viagem_Id");
    if (e.Geracao->Complemento == TRegraComplemento::Beneficio) {
        Beneficio(e, linha, Passagem, c);
        c.ICMSValor = ICMS(e, linha, true);
        c.OutrosTributosValor =
            PercentualCentavos(Parametro().AsCurrency("OutrosTributos"), C(linha, "TarifaGravar"), false);
        c.Pessoa_Id = I(linha, "Pessoa_Id");
        c.IDAmigo = S(linha, "IDAmigo");
        c.Passageiro_Id = I(linha, "Passageiro_Id");
        if (const data::TField* f = Opcional(linha, "Passageiro_DataNascimento"))
            c.PassageiroDataNascimento = rtl::DateOf(f->AsDateTime());
    } else {
        ComplementoColunas(e, linha, c);
    }
    c.Seccionamento_UF_ICMS = SiglaUFAgencia(e, S(linha, "Embarque_Codigo"));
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

// ---- Completion of an existing ticket (the older generations) -----------------------------------

namespace {

// A refusal text with the row's ticket number for its %d (and the noun for its %s).
std::string ComNumero(std::string texto, std::int32_t numero, const std::string& oque = std::string())
{
    if (const auto s = texto.find("%s"); s != std::string::npos) texto.replace(s, 2, oque);
    if (const auto d = texto.find("%d"); d != std::string::npos) texto.replace(d, 2, std::to_string(numero));
    return texto;
}

// The record's seat as a number; 0 when it is none.
std::int32_t PoltronaNumero(const std::string& poltrona)
{
    const std::string t = rtl::Trim(poltrona);
    if (t.empty()) return 0;
    std::int32_t n = 0;
    for (char ch : t) {
        if (ch < '0' || ch > '9') return 0;
        n = n * 10 + (ch - '0');
        if (n > 100000) return n;
    }
    return n;
}

bool NaLista(const std::string& v, std::initializer_list<const char*> lista)
{
    for (const char* x : lista)
        if (IgualTexto(v, x)) return true;
    return false;
}

// The comma-separated list of ModeloPassagemCortesia holds the model (exact match of an item).
bool ModeloCortesia(const std::string& modelo)
{
    const std::string lista = Parametro().AsString("ModeloPassagemCortesia");
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        const std::size_t fim = std::min(lista.find(',', inicio), lista.size());
        if (lista.substr(inicio, fim - inicio) == modelo) return true;
        inicio = fim + 1;
    }
    return false;
}

// The trip fields of a completed ticket from the row (the record, its ECF copy and its linked ticket).
void PreencherViagem(TEstadoFast& e, const data::TDataSet& l, TMSGPA50& m, const std::string& empresa)
{
    char poltrona[16];
    std::snprintf(poltrona, sizeof poltrona, "%02d", I(l, "Poltrona"));
    m.Sentido = IgualTexto(S(l, "Sentido"), "Ida") ? "1" : "2";
    m.Poltrona = poltrona;
    m.Empresa = empresa;
    m.CodLin = m.Linha = S(l, "Linha_Codigo");
    m.Categ = S(l, "Categoria_Codigo");
    m.Saida = m.HorInic = l.FieldByName("DataHoraSaida").AsDateTime();
    m.Viagem = l.FieldByName("DataHoraViagem").AsDateTime();
    m.HorPart = rtl::TimeOf(m.Viagem);
    m.CodOrig = S(l, "Origem_Codigo");
    m.CodDes = S(l, "Destino_Codigo");
    m.OpConfir = e.Agente_CodigoSAT;
    m.MotViag = e.Param->Motivo_Codigo;
}

std::string Identidade(const TMSGPA50& m) { return m.Modelo + " " + m.Serie + " " + m.Bilhete; }

} // namespace

rtl::Currency PercentualDe(rtl::Currency percentual, rtl::Currency valor, bool par)
{
    return PercentualCentavos(percentual, valor, par);
}

void Recusar(TEstadoFast& e, const std::string& texto)
{
    e.Msg += texto;
    e.Resultado = false;
    rtl::Abort();
}

void RecusarPoltronaDeOutraVenda(TEstadoFast& e, const TLinhaFast& r)
{
    const data::TDataSet& l = r.Linha;
    const TMSGPA50& m = *r.Passagem;
    const std::int32_t poltrona = PoltronaNumero(m.Poltrona);
    if (poltrona <= 0) return;
    const data::TField& dataHora = l.FieldByName("DataHoraSaida");
    const rtl::TDateTime saida = dataHora.IsNull() ? rtl::TDateTime{} : dataHora.AsDateTime();
    const bool mesma = !dataHora.IsNull() && poltrona == I(l, "Poltrona") &&
                       rtl::Trim(m.CodLin) == rtl::Trim(S(l, "Linha_Codigo")) &&
                       m.Sentido == (IgualTexto(S(l, "Sentido"), "Ida") ? "1" : "2") &&
                       rtl::FormatDateTime("yyyy-mm-dd", m.Saida) == rtl::FormatDateTime("yyyy-mm-dd", saida) &&
                       rtl::FormatDateTime("hh:nn", m.HorInic) == rtl::FormatDateTime("hh:nn", saida);
    if (!mesma)
        Recusar(e, ComNumero("A passagem %d não pode ser confirmada porque já está marcada.", I(l, "Bilhete_Numero")));
}

void VerificarTarifaMinima(TEstadoFast& e, TLinhaFast& r)
{
    const TConfirmacaoParam& p = *e.Param;
    if (p.MarcarTarifaMaior) return;
    const data::TDataSet& l = r.Linha;
    const TMSGPA50& m = *r.Passagem;
    const rtl::TDateTime operacao =
        p.DataViagem != rtl::TDateTime{} && e.Vendas.VendaPorDataViagemVigencia(p.DataViagem) ? p.DataViagem : p.DataVenda;
    const std::int32_t tipoVeiculo = e.Vendas.SMEvento().TipoVeiculo_Id(S(l, "Categoria_Codigo"));
    auto pedido = std::make_shared<TTarifaClass>();
    pedido->FLinha = S(l, "Linha_Codigo");
    pedido->FOrigem = S(l, "Origem_Codigo");
    pedido->FDestino = S(l, "Destino_Codigo");
    pedido->FEmbarque = S(l, "Embarque_Codigo");
    pedido->FDesembarque = S(l, "Desembarque_Codigo");
    pedido->FCategoria = S(l, "Categoria_Codigo");
    pedido->FTipoVeiculo = tipoVeiculo;
    pedido->FDataOperacao = operacao;
    pedido->FBuscarLinhaEstadual = true;
    rpc::Out<std::shared_ptr<TTarifaClass>> resposta;
    if (!e.Vendas.SMTarifa().BuscarTarifa(pedido, resposta))
        Recusar(e, *resposta && !(*resposta)->FMsgErro.empty() ? (*resposta)->FMsgErro : pedido->FMsgErro);
    const TTarifaClass& tarifa = **resposta;
    const rtl::Currency base = tarifa.FTarifa - tarifa.FDescontoRecurso;
    auto busca = std::make_shared<TDescontoBusca>();
    busca->Tipos = "dtEfetivo,dtLimite";
    busca->DataViagem = p.DataViagem;
    busca->DataVenda = operacao;
    busca->Linha_Codigo = pedido->FLinha;
    busca->DataSaida = rtl::DateOf(l.FieldByName("DataHoraSaida").AsDateTime());
    busca->HoraSaida = rtl::TimeOf(l.FieldByName("DataHoraSaida").AsDateTime());
    busca->Horario_Sentido = S(l, "Sentido");
    busca->Origem_Codigo = pedido->FOrigem;
    busca->Destino_Codigo = pedido->FDestino;
    busca->Embarque_Codigo = pedido->FEmbarque;
    busca->Desembarque_Codigo = pedido->FDesembarque;
    busca->Agencia_Codigo = m.CodAgExt;
    busca->Funcionario_Id = p.Funcionario_Id;
    busca->TipoVeiculo_Id = tipoVeiculo;
    busca->Poltrona = I(l, "Poltrona");
    busca->Tarifa = base;
    if (!busca->Bilhete) busca->Bilhete = std::make_shared<TZuDescontoBilhete>();
    busca->Bilhete->SetEmpresa(S(l, "Bilhete_Empresa"));
    busca->Bilhete->SetModelo(S(l, "Bilhete_Modelo"));
    busca->Bilhete->SetSerie(S(l, "Bilhete_Serie"));
    busca->Bilhete->SetNumero(I(l, "Bilhete_Numero"));
    e.Vendas.SMDesconto().Buscar(busca);
    // The effective discount, then the limit under it; these round half away from zero.
    const auto centavos = [](rtl::Currency v) { return ArredondarCentavosMetadeLongeDoZero(v); };
    const rtl::Currency zero{};
    const rtl::Currency valorEfetivo = busca->Efetivo ? busca->Efetivo->ValorTarifa() : zero;
    const rtl::Currency efetivo =
        valorEfetivo > zero ? centavos(base - valorEfetivo)
                            : base - PercentualCentavos(busca->Efetivo ? busca->Efetivo->Percentagem() : zero, base, false);
    rtl::Currency minimo;
    if (p.TipoBilheteIdosoParcial)
        minimo = PercentualCentavos(rtl::Currency(50), efetivo, false);
    else if (busca->Autorizado > zero)
        minimo = efetivo - busca->Autorizado;
    else
        minimo = efetivo - PercentualCentavos(busca->Limite ? busca->Limite->Percentagem() : zero, efetivo, false);
    const rtl::Currency aplicado = e.Vendas.TotalDescontoAplicadoPassagem(
        S(l, "Bilhete_Empresa"), S(l, "Bilhete_Modelo"), S(l, "Bilhete_Serie"), NumeroPadrao(l));
    if (minimo > m.Tarifa - aplicado)
        Recusar(e, ComNumero("A tarifa da passagem %d está menor que o mínimo permitido para este horário.",
                             I(l, "Bilhete_Numero")));
}

void AtualizarPassagemConfirmacao(TEstadoFast& e, TLinhaFast& r)
{
    const data::TDataSet& l = r.Linha;
    const TConfirmacaoParam& p = *e.Param;
    TMSGPA50& m = *r.Passagem;
    const std::int32_t numero = I(l, "Bilhete_Numero");
    if (m.SitBilh == "C" || m.SitBilh == "D") Recusar(e, "Passagem cancelada ou devolvida.");
    if (m.TipoBilh == "13")
        Recusar(e, ComNumero("A passagem %d não pode ser confirmada porque é de excesso de bagagem.", numero));
    if (PoltronaNumero(m.Poltrona) > 0)
        Recusar(e, ComNumero("A passagem %d não pode ser confirmada porque já está marcada.", numero));
    if (!l.FieldByName("DataHoraViagem").IsNull() && l.FieldByName("Poltrona").IsNull() &&
        !e.Vendas.VerificarPermissao("actMarcarPassagemNaoEmbarcada", e.Sessao.Usuario_Id))
        Recusar(e, ComNumero("A passagem %d não pode ser confirmada porque é uma passagem não embarcada.", numero));
    if (m.CodEmb != S(l, "Embarque_Codigo"))
        Recusar(e, ComNumero("Não é permitido alterar %s da passagem %d.", numero, "o embarque"));
    if (m.Desemb != S(l, "Desembarque_Codigo"))
        Recusar(e, ComNumero("Não é permitido alterar %s da passagem %d.", numero, "o desembarque"));
    const std::string tipo = m.TipoBilh;
    const std::string modelo = rtl::Trim(m.Modelo);
    const std::string categoria = S(l, "Categoria_Codigo");
    const bool estadual = e.Vendas.VerificarTrechoEstadual(S(l, "Embarque_Codigo"), S(l, "Desembarque_Codigo"));
    if (!(tipo == "11" && m.Tarifa == rtl::Currency()) && !NaLista(tipo, {"05", "06", "08", "09", "10", "13", "14"}) &&
        !IgualTexto(modelo, "CONEXAO") && !ModeloCortesia(modelo) &&
        (!estadual || ((tipo == "01" || tipo == "02") && (categoria == "07" || categoria == "03")) ||
         (tipo == "07" && categoria == "03")))
        VerificarTarifaMinima(e, r);
    // The record rewritten with the trip and seat it now receives.
    m.Agencia = e.Agencia_Codigo;
    PreencherViagem(e, l, m, S(l, "Empresa_Codigo"));
    m.NomePass = S(l, "Passageiro_Nome");
    m.OrgExp = S(l, "Passageiro_OrgaoExp");
    m.NumDoc = S(l, "Passageiro_RG");
    m.Fone = S(l, "Passageiro_Telefone");
    m.NumRMD = p.NumeroRMD;
    THistoricoPassagem historico = HistoricoLinha(e, l, "Confirmação de passagem");
    std::int32_t id = 0;
    e.Vendas.GravarMSGP50(m, historico, id, e.Conexao);
    KorvaneServidor->InserirLog("Atualizando passagem - " + Identidade(m) +
                                " Venda = " + std::to_string(e.VendaConfirmacao_Id));
    // The fiscal-printer copy of the completed ticket, with the same trip, and its form marked used.
    if (p.VinculoECF_Aberto && p.ImpressoClone) {
        const TImpressoPersistent& clone = *p.ImpressoClone;
        const std::string bilheteClone = std::to_string(clone.Bilhete_Numero);
        e.Vendas.ClonarPassagem(m.Empresa, m.Serie, m.Modelo, m.Bilhete, clone.Empresa_Codigo, clone.Serie_Codigo,
                                clone.Modelo_Codigo, bilheteClone, e.Conexao);
        auto copia = e.Vendas.CarregarPassagemConfirmacao(clone.Empresa_Codigo, clone.Modelo_Codigo,
                                                          clone.Serie_Codigo, bilheteClone, e.Conexao);
        if (!copia || copia->Id == 0) GerarErro("Passagem não encontrada no sistema.");
        PreencherViagem(e, l, *copia, clone.Empresa_Codigo);
        THistoricoPassagem h = HistoricoLinha(e, l, "Confirmação de passagem em aberto modelo ECF");
        std::int32_t idCopia = 0;
        e.Vendas.GravarMSGP50(*copia, h, idCopia, e.Conexao);
        KorvaneServidor->InserirLog("Atualizando passagem modelo ECF - " + Identidade(*copia) +
                                    " Venda = " + std::to_string(e.VendaConfirmacao_Id));
        e.Vendas.MarcarImpressoComoUtilizado(clone.Empresa_Codigo, clone.Modelo_Codigo, clone.Serie_Codigo,
                                             clone.Bilhete_Numero, e.Conexao);
    }
    const std::int32_t vinculada = m.PassagemVinculada_Id;
    // The linked ticket of the completed one gets the same trip.
    if (vinculada > 0 && p.PassagemVinculada_Gravar) {
        TZuClientDataSet achada;
        achada.SetData(e.Vendas.BuscarPassagemConfirmacaoPorID(std::to_string(vinculada)).AsBytes());
        const auto campo = [&](const char* nome) {
            return achada.Active() && !achada.IsEmpty() ? achada.FieldByName(nome).AsString() : std::string();
        };
        const std::string codigo = campo("Codigo"), mod = campo("Modelo"), serie = campo("Serie"), bilhete = campo("Bilhete");
        if (!codigo.empty() && !mod.empty() && !serie.empty() && !bilhete.empty()) {
            auto ligada = e.Vendas.CarregarPassagemConfirmacao(codigo, mod, serie, bilhete, e.Conexao);
            if (!ligada || ligada->Id == 0) GerarErro("Passagem não encontrada no sistema.");
            PreencherViagem(e, l, *ligada, S(l, "Empresa_Codigo"));
            ligada->Agencia = e.Sessao.Seccionamento_Codigo;
            THistoricoPassagem h = HistoricoLinha(e, l, "Confirmação de passagem");
            std::int32_t idLigada = 0;
            e.Vendas.GravarMSGP50(*ligada, h, idLigada, e.Conexao);
            KorvaneServidor->InserirLog("Atualizando passagem - " + Identidade(*ligada));
        }
    }
}

} // namespace vendas::fast
