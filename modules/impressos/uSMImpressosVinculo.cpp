// TSMImpressos: the linked-ticket confirmation — a ticket that hangs on a base ticket (a child on an
// adult's ticket, the substitution of a contingency ticket, the substitution of a ticket of the second
// client company), copied from the base's trip, numbered on a printed form, a fiscal printer, a BPe
// or a voucher number, tied to the principal ticket by PassagemVinculo, in one transaction. Tables:
// MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.PassagemVinculo, MyOrb.DescontoItem, VendaItemECF,
// ECFItem, Venda and, through the sales module, the sale items, history and vouchers.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Tarifa.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/precificacao/uSMPrecificacao.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <optional>
#include <string>

namespace {

const char* const kPrefixo = "1701 ConfirmarPassagemVinculo - ";
// The cases, matched exactly for the new ticket's values and the link type.
const char* const kSegundaEmpresa = "Subistituição de bilhete TARNELO";
const char* const kContingencia = "Substituição de contingência";

// Link types of PassagemVinculo.
constexpr std::int32_t kVinculoCrianca = 2;
constexpr std::int32_t kVinculoContingencia = 4;
constexpr std::int32_t kVinculoSegundaEmpresa = 5;

// The base ticket (matched on its Empresa column) with its first complement, locked: it is copied,
// marked and, for a contingency, zeroed. No complement reads as NULL columns: no real fare.
const char* const kSqlBase =
    "SELECT P.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.Venda, P.Saida, P.HorPart, P.Viagem, P.Linha, P.Sentido,"
    " P.Categ, P.CodOrig, P.CodAgExt, P.CodDes, P.CodEmb, P.Desemb, P.Tarifa, C.Id AS Complemento_Id, C.Viagem_Id, C.TarifaReal,"
    " C.TarifaPromocional, C.TarifaTipo, C.Pessoa_Id, C.IDAmigo"
    " FROM MyOrb.MSGPA50 P LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " WHERE P.Empresa = :Codigo AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id, C.Id LIMIT 1 FOR UPDATE";

// The new ticket: the base's trip, the request's passenger and values; the case flags pick the base's
// fees, ticket type and operators where the case takes them.
const char* const kSqlInserir =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, HorInic, HorPart,"
    " Poltrona, CodLin, Linha, Sentido, Categ, CodOrig, CodDes, CodEmb, Desemb, TipLin, Class, TipoSI, MotViag, Tarifa,"
    " Seguro, TaxaEmb, Pedagio, Balsa, TipoBilh, ExcBag, CodAgExt, Agencia, CodOAg, NumRmd, NomePass, NumDoc, OrgExp,"
    " Fone, Operador, OperConf, SitBilh, TipVenda)"
    " SELECT :Codigo, :Empresa, :Modelo, :Serie, :Bilhete, CURRENT_DATE, CURRENT_TIME, B.Saida, B.Viagem, B.HorInic,"
    "  B.HorPart, B.Poltrona, B.CodLin, B.Linha, B.Sentido, B.Categ, B.CodOrig, B.CodDes, B.CodEmb, B.Desemb, B.TipLin,"
    "  B.Class, B.TipoSI, B.MotViag, :Tarifa,"
    "  IF(:TaxasDaBase = 1, B.Seguro, :Seguro), IF(:TaxasDaBase = 1, B.TaxaEmb, :TaxaEmb),"
    "  IF(:TaxasDaBase = 1, B.Pedagio, :Pedagio), IF(:TaxasDaBase = 1, B.Balsa, :Balsa),"
    "  IF(:TipoDaBase = 1, B.TipoBilh, :TipoBilh), 0, :CodAgExt, :Agencia, :CodOAg, :NumRMD, :NomePass, :NumDoc,"
    "  :OrgExp, :Fone, IF(:OperadoresDaBase = 1, B.Operador, :Operador), IF(:OperadoresDaBase = 1, B.OperConf, :OperConf),"
    "  'N', '1'"
    " FROM MyOrb.MSGPA50 B WHERE B.Id = :Base";

const char* const kSqlVinculo =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, :Tipo)";

// The live child ticket ("08") linked to the base, locked before it moves; a NULL situation or type
// is no live child.
const char* const kSqlCrianca =
    "SELECT F.Id FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 F ON F.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Base AND F.SitBilh = 'N' AND F.TipoBilh = '08'"
    " ORDER BY V.Id LIMIT 1 FOR UPDATE";

const char* const kSqlMarcarBase = "UPDATE MyOrb.MSGPA50 SET SitBilh = 'S' WHERE Id = :Id";
const char* const kSqlZerarBase =
    "UPDATE MyOrb.MSGPA50 SET SitBilh = 'S', Tarifa = 0, Seguro = 0, TaxaEmb = 0, Balsa = 0, Pedagio = 0, ExcBag = 0"
    " WHERE Id = :Id";
const char* const kSqlMoverDescontos =
    "UPDATE MyOrb.DescontoItem SET Empresa = :NovaEmpresa, Modelo = :NovoModelo, Serie = :NovaSerie,"
    " Bilhete = :NovoBilhete WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete";

const char* const kSqlContadoresECF =
    "UPDATE VendaItemECF SET NumeroECF = :NumeroECF, CRZ = :CRZ, CRO = :CRO, CBP = :CBP, MFAdicional = :MFAdicional,"
    " NumeroOrdemUsuarioECF = :NumeroOrdemUsuario, COOVinculado = :COOVinculado, COO = :COO, CCF = :CCF, GRG = :GRG,"
    " GNF = :GNF, Totalizador = :Totalizador, Aliquota = :Aliquota, ECFItem_Id = :ECFItem_Id WHERE MSGPA50_Id = :Id";
const char* const kSqlItemECF = "SELECT Id FROM ECFItem WHERE Serial = :Serial ORDER BY Id LIMIT 1";
// The printer's item at the point of sale; an item without a point of sale (NULL) is not it.
const char* const kSqlNumeroECF =
    "UPDATE ECFItem E JOIN PessoaEmpresa PE ON PE.Pessoa_Id = E.Pessoa_Id SET E.NumeroBilhete = :Numero"
    " WHERE E.Serial = :Serial AND PE.Codigo = :Empresa AND E.PDV = :PDV";

const char* const kSqlConfirmarVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Id";

// A statement on the session's write connection (the transaction's).
void Executar(const char* sql, const db::TParamValues& v)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), v);
    q->ExecSQL();
}

// A fiscal-printer counter: a decimal whole number (blanks around allowed); anything else raises
// the platform's conversion text.
std::int64_t Contador(const std::string& texto)
{
    const std::string t = rtl::Trim(texto);
    bool ok = !t.empty() && t.size() <= 18;
    for (char ch : t) ok = ok && ch >= '0' && ch <= '9';
    if (!ok) throw rtl::Exception("'" + texto + "' is not a valid integer value");
    return std::stoll(t);
}

// A counter the printer sends to be stored as is: empty stays NULL.
rtl::Variant ContadorComoEnviado(const std::string& texto)
{
    if (rtl::Trim(texto).empty()) return rtl::Variant(rtl::Null);
    return rtl::Variant(Contador(texto));
}

bool ModeloBPe(const std::string& modelo) { return rtl::SameText(rtl::Trim(modelo).substr(0, 3), "BPE"); }
bool ModeloVoucher(const std::string& modelo) { return rtl::SameText(rtl::Trim(modelo), "VOUCHER"); }

// The real fare the fare engine gives the base ticket's trip, for the gratuity of a free base ticket.
rtl::Currency TarifaPrecificada(db::Query& base)
{
    auto t = std::make_shared<TTarifaV1>();
    t->SetLinha_Codigo(base.FieldByName("Linha").AsString());
    t->SetDataViagem(base.FieldByName("Viagem").AsDateTime());
    t->SetDataVenda(base.FieldByName("Venda").AsDateTime());
    t->SetDataSaida(base.FieldByName("Saida").AsDateTime());
    t->SetHoraSaida(base.FieldByName("HorPart").AsDateTime());
    // The fare in force on the day of the operation (the request carries no date of its own).
    t->SetDataOperacao(rtl::DateOf(KorvaneServidor->GetDataHoraServidor()));
    t->SetCategoria_Codigo(base.FieldByName("Categ").AsString());
    t->SetOrigem_Codigo(base.FieldByName("CodOrig").AsString());
    t->SetDestino_Codigo(base.FieldByName("CodDes").AsString());
    t->SetEmbarque_Codigo(base.FieldByName("CodEmb").AsString());
    t->SetDesembarque_Codigo(base.FieldByName("Desemb").AsString());
    t->DescontoAutorizado()->Empresa_Codigo = base.FieldByName("Codigo").AsString();
    t->DescontoAutorizado()->Modelo_Codigo = base.FieldByName("Modelo").AsString();
    t->DescontoAutorizado()->Serie_Codigo = base.FieldByName("Serie").AsString();
    t->DescontoAutorizado()->Bilhete_Codigo = base.FieldByName("Bilhete").AsString();
    t->SetHorario_Sentido(base.FieldByName("Sentido").AsString() == "1" ? "Ida" : "Volta1");
    t->SetBuscarLinhaEstadual(true);
    t->SeteMostrarMsgErro(true);
    t->SetePrecificacaoVedidIrir(true);
    TSMPrecificacao precificacao;
    if (!precificacao.BuscarTarifaDescontoV1(t, true))
        throw rtl::Exception("Erro ao buscar tarifa precificação: " + t->MsgErro());
    // The outside service answering without a usable price leaves the leg at 0 with true: price it
    // again on our own rules, as the engine's other callers do, rather than record a gratuity of 0.
    if (!(t->TarifaCalculada()->TarifaReal() > rtl::Currency())) {
        t->SetePrecificacaoVedidIrir(false);
        t->SetePrecificacao(false);
        if (!precificacao.BuscarTarifaDescontoV1(t, false))
            throw rtl::Exception("Erro ao buscar tarifa precificação: " + t->MsgErro());
    }
    return t->TarifaCalculada()->TarifaReal();
}

// The new ticket's 100 % gratuity complement: of the base's real fare, or of the priced fare for a
// free base ticket; none for a paying base ticket without a real fare.
void GravarComplemento(TSMVendas& vendas, db::Query& base, std::int32_t novoId, db::Connection* c)
{
    const bool temComplemento = !base.FieldByName("Complemento_Id").IsNull();
    // A NULL real fare (or no complement) is no real fare.
    const rtl::Currency tarifaReal =
        base.FieldByName("TarifaReal").IsNull() ? rtl::Currency() : base.FieldByName("TarifaReal").AsCurrency();
    // A NULL fare on the base is no fare: a free ticket.
    const bool baseGratuita = base.FieldByName("Tarifa").IsNull() || base.FieldByName("Tarifa").AsCurrency() == rtl::Currency();
    if (!(tarifaReal > rtl::Currency()) && !baseGratuita) return;

    TMSGPA50Complemento comp;
    comp.MSGPA50_Id = novoId;
    comp.Viagem_Id = base.FieldByName("Viagem_Id").IsNull() ? 0 : base.FieldByName("Viagem_Id").AsInteger();
    comp.DescontoPercentagem = rtl::Currency(100);
    comp.DescontoMsgPassagem = "Gratuidade";
    comp.Seccionamento_UF_ICMS = base.FieldByName("CodOrig").AsString();
    if (tarifaReal > rtl::Currency()) {
        comp.TarifaReal = tarifaReal;
        comp.TarifaPromocional = base.FieldByName("TarifaPromocional").IsNull()
                                     ? rtl::Currency()
                                     : base.FieldByName("TarifaPromocional").AsCurrency();
        comp.TarifaTipo = "Líquido";
        comp.DescontoBeneficio = tarifaReal;
    } else {
        const rtl::Currency precificada = TarifaPrecificada(base);
        comp.TarifaReal = precificada;
        comp.TarifaPromocional = precificada;
        comp.TarifaTipo = temComplemento ? base.FieldByName("TarifaTipo").AsString() : std::string();
        comp.DescontoValor = precificada;
        comp.DescontoBeneficio = precificada;
    }
    if (!base.FieldByName("Pessoa_Id").IsNull()) comp.Pessoa_Id = base.FieldByName("Pessoa_Id").AsInteger();
    if (!base.FieldByName("IDAmigo").IsNull()) comp.IDAmigo = base.FieldByName("IDAmigo").AsString();
    vendas.GravarMSGP50Complemento(comp, c);
}

} // namespace

bool TSMImpressos::ConfirmarPassagemVinculo(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                            std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                            rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                            rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                            std::shared_ptr<TSessao>& Sessao, std::shared_ptr<TZuDadosECF>& ADadosECF,
                                            bool ECFHabilitada)
{
    Layout = std::string();
    Impressora = std::string();
    LPP = std::string();
    Altura = 0;
    Largura = 0;
    if (!Passagem) Passagem = std::make_shared<TMSGPA50>();
    if (!Impresso) Impresso = std::make_shared<TImpresso>();
    if (!Sessao) Sessao = std::make_shared<TSessao>();
    if (!ADadosECF) ADadosECF = std::make_shared<TZuDadosECF>();
    TMSGPA50& p = *Passagem;
    const TImpresso& imp = *Impresso;
    const TSessao& s = *Sessao;

    const bool segundaEmpresa = p.TipoDescricao == kSegundaEmpresa;
    const bool contingencia = p.TipoDescricao == kContingencia;
    const std::string modelo = rtl::Trim(imp.Modelo_Codigo);
    const std::string serie = rtl::Trim(imp.Serie_Codigo);
    const std::string numero = std::to_string(imp.Bilhete_Numero);
    const std::string numero10 = PadL(numero, 10, U'0');
    const bool eletronico = ModeloBPe(modelo) || ModeloVoucher(modelo);

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    c->StartTransaction();
    try {
        TSMVendas vendas;
        bool encontrada = false;
        auto base = KorvaneServidor->GetDataSet(
            kSqlBase, c, {{"Codigo", p.Codigo}, {"Modelo", p.Modelo}, {"Serie", p.Serie}, {"Bilhete", p.Bilhete}});
        if (!base->IsEmpty()) {
            encontrada = true;
            const std::int32_t baseId = base->FieldByName("Id").AsInteger();
            const std::string codigo =
                ModeloVoucher(modelo) ? KorvaneServidor->Empresa_CodigoVoucher(p.Agencia) : imp.Empresa_Codigo;

            Executar(kSqlInserir,
                     {{"Codigo", codigo},
                      {"Empresa", p.Empresa},
                      {"Modelo", PadL(modelo, 10, U' ')},
                      {"Serie", PadL(serie, 5, U' ')},
                      {"Bilhete", numero10},
                      {"Tarifa", p.Tarifa},
                      {"TaxasDaBase", segundaEmpresa ? 1 : 0},
                      {"Seguro", p.Seguro},
                      {"TaxaEmb", p.TaxaEmb},
                      {"Pedagio", p.Pedagio},
                      {"Balsa", p.Balsa},
                      {"TipoDaBase", segundaEmpresa || p.TipoBilh.empty() ? 1 : 0},
                      {"TipoBilh", p.TipoBilh},
                      {"CodAgExt", p.CodAgExt},
                      {"Agencia", p.Agencia},
                      {"CodOAg", p.CodOAg},
                      {"NumRMD", p.NumRMD},
                      {"NomePass", p.NomePass},
                      {"NumDoc", p.NumDoc},
                      {"OrgExp", p.OrgExp},
                      {"Fone", p.Fone},
                      {"OperadoresDaBase", contingencia ? 1 : 0},
                      {"Operador", p.Operador},
                      {"OperConf", p.OpConfir},
                      {"Base", baseId}});
            const std::int32_t novoId = KorvaneServidor->GetLastInsertId(c);
            p.Id = novoId;

            GravarComplemento(vendas, *base, novoId, c);
            Executar(kSqlVinculo,
                     {{"Principal", Passagem_Marcada_Id},
                      {"Vinculada", novoId},
                      {"Tipo", segundaEmpresa ? kVinculoSegundaEmpresa
                                              : contingencia ? kVinculoContingencia : kVinculoCrianca}});

            vendas.HistoricoPassagem(novoId, "Operação.....: Atendimento ( " + p.TipoDescricao +
                                                 " )\r\nData e hora..: " +
                                                 rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) +
                                                 " ( Servidor ) \r\nSeccionamento: " + s.Seccionamento_Codigo + " - " +
                                                 s.Seccionamento_Nome + "\r\nUsuário......: " +
                                                 s.Funcionario_CodigoSAT + " - " + s.Funcionario_NomeUsual +
                                                 "\r\nPassagem.....: " + p.Codigo + " " + p.Modelo + " " + p.Serie +
                                                 " " + p.Bilhete + "\r\n");
            if (p.TipoBilh == "08")
                KorvaneServidor->InserirLog("Gravação de passagem criança - Agência emitente: " + p.CodAgExt +
                                            " / Bilhete: " + p.Bilhete);

            // The substituted ticket is marked whatever the case of the text.
            if (rtl::SameText(p.TipoDescricao, kSegundaEmpresa)) {
                Executar(kSqlMarcarBase, {{"Id", baseId}});
            } else if (rtl::SameText(p.TipoDescricao, kContingencia)) {
                Executar(kSqlZerarBase, {{"Id", baseId}});
                auto crianca = KorvaneServidor->GetDataSet(kSqlCrianca, c, {{"Base", baseId}});
                if (!crianca->IsEmpty())
                    Executar(kSqlVinculo,
                             {{"Principal", novoId},
                              {"Vinculada", crianca->FieldByName("Id").AsInteger()},
                              {"Tipo", kVinculoCrianca}});
                Executar(kSqlMoverDescontos,
                         {{"NovaEmpresa", imp.Empresa_Codigo},
                          {"NovoModelo", modelo},
                          {"NovaSerie", serie},
                          {"NovoBilhete", numero10},
                          {"Empresa", p.Codigo},
                          {"Modelo", rtl::Trim(p.Modelo)},
                          {"Serie", rtl::Trim(p.Serie)},
                          {"Bilhete", PadL(p.Bilhete, 10, U'0')}});
            }

            if (ECFHabilitada) {
                const TZuDadosECF& ecf = *ADadosECF;
                vendas.GravarVendaItemECF(p.Venda_Id, imp.Empresa_Codigo, modelo, serie, numero, novoId);
                if (!ecf.ModoEmRede()) {
                    KorvaneServidor->InserirLog("Carregar ECF - Confirmando vinculo Agencia: " + p.Agencia +
                                                " Empresa: " + p.Empresa + " PDV: " + std::to_string(p.PDV));
                    std::shared_ptr<TECF> impressora = SerieECF(p.Agencia, p.Empresa, p.PDV);
                    KorvaneServidor->InserirLog("Carregar ECF - Confirmando vinculo  Numero do Bilhete: " +
                                                std::to_string(impressora->NumeroBilhete));
                    auto item = KorvaneServidor->GetDataSet(kSqlItemECF, c, {{"Serial", ecf.NumeroFabricacaoECF()}});
                    const std::int32_t itemId = item->IsEmpty() ? 0 : item->FieldByName("Id").AsInteger();
                    KorvaneServidor->InserirLog("Carregar ECF - ECFItem_Id Id =  " + std::to_string(itemId) +
                                                " Numero ECF: " + ecf.NumeroFabricacaoECF());
                    TSMTarifa tarifa;
                    Executar(kSqlContadoresECF,
                             {{"NumeroECF", ecf.NumeroFabricacaoECF()},
                              {"CRZ", ContadorComoEnviado(ecf.CRZ())},
                              {"CRO", ContadorComoEnviado(ecf.CRO())},
                              {"CBP", ContadorComoEnviado(ecf.CBP())},
                              {"MFAdicional", ecf.MFDAdicional()},
                              {"NumeroOrdemUsuario", ContadorComoEnviado(ecf.NumeroOrdemUsuario())},
                              {"COOVinculado", ContadorComoEnviado(ecf.COOVinculado())},
                              {"COO", Contador(ecf.COO()) + 1},
                              {"CCF", Contador(ecf.CCF()) + 1},
                              {"GRG", Contador(ecf.GRG()) + 1},
                              {"GNF", Contador(ecf.GNF()) + 1},
                              {"Totalizador", rtl::FloatToStr(ecf.TotalizadorParcial())},
                              {"Aliquota", rtl::FloatToStr(tarifa.ICMSAgencia(base->FieldByName("CodAgExt").AsString()))},
                              {"ECFItem_Id", itemId},
                              {"Id", novoId}});
                    Executar(kSqlNumeroECF,
                             {{"Numero", imp.Bilhete_Numero},
                              {"Serial", impressora->Serial},
                              {"Empresa", impressora->Empresa_Codigo},
                              {"PDV", p.PDV}});
                    KorvaneServidor->InserirLog("Atualizando bilhetes Empresa: " + impressora->Empresa_Codigo +
                                                " PDV: " + std::to_string(p.PDV) + " Numero Bilhete: " + numero +
                                                " Numero de Serie: " + impressora->Serial);
                }
            } else if (eletronico) {
                if (p.Venda_Id > 0) vendas.BPe_GravarVendaItem(p.Venda_Id, novoId, c);
            } else {
                vendas.MarcarImpressoComoUtilizado(imp.Empresa_Codigo, modelo, serie, imp.Bilhete_Numero, c);
                if (p.Venda_Id > 0) vendas.GravarVendaItem(p.Venda_Id, imp.Empresa_Codigo, modelo, serie, numero);
            }

            if (!eletronico && !ECFHabilitada && p.Informatizado == 1 && (p.TipoBilh == "08" || segundaEmpresa))
                vendas.GerarLayoutImpressao(imp.Empresa_Codigo, modelo, serie, numero, s.Terminal_Id, Layout, Impressora,
                                            LPP, Altura, Largura, p.TipoDescricao, "", "");

            // The travel-insurance voucher of the sales module ("27", link 11, its certificate and BPe
            // item, "Erro! " CR CR before any failure; nothing without a voucher number).
            if (p.SeguroViagem > rtl::Currency())
                vendas.GravarVoucherSeguroViagem(Sessao, base->FieldByName("Codigo").AsString(), novoId, p.Venda_Id,
                                                 p.SeguroViagem, false);
        }
        Executar(kSqlConfirmarVenda, {{"Id", p.Venda_Id}});
        c->Commit();
        return encontrada;
    } catch (const std::exception& e) {
        c->Rollback();
        throw rtl::Exception(std::string(kPrefixo) + e.what());
    }
}
