// TSMAlp: the check-in issue of web and phone-sale ALPs (EmissaoWebChekin). The reserved tickets of the
// ALP become the check-in sale's issued tickets in place, each with its final identity; the ALP is then
// closed by its counterpart. Tables: ALP, ALPPassagem, AlpPassagemRecurso, ALPPassagemReserva,
// ALPPassagemEmitida, ALPContraPartida, Venda, VendaItem and the form tables, VendaItemBPe, VendaItemECF,
// ECFItem, MyOrb.MSGPA50, MyOrb.MSATA63; the sales writers through host/uVendasParaAlp.h.
//
// Locks: the ALP row first (FOR UPDATE), so two check-ins of one ALP take turns and the second finds
// the tickets issued (linked in ALPPassagemEmitida) or the reservations released, and writes nothing.
// The clerk's free form is read with a lock until the commit.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Passagem.h"
#include "host/uImpressoEstoque.h"
#include "host/uImpressoraFiscal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uUsuarioSessao.h"
#include "host/uVendasParaAlp.h"
#include "modules/alp/AlpAssentosSql.h"
#include "modules/alp/AlpCheckinImpressao.h"
#include "modules/alp/AlpContraPartida.h"
#include "modules/alp/AlpEmissaoCheckin.h"
#include "modules/alp/AlpSql.h"
#include "modules/alp/uSMAlp.h"
#include "modules/evento/uSMEvento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json/array.hpp>

#include <atomic>
#include <exception>
#include <memory>
#include <string>

namespace {

using alp::Abrir;
using alp::Executar;

std::atomic<alp::TEtapaImpressaoCheckin> gEtapaImpressao{nullptr};

const char* const kSqlTravarAlp = "SELECT Tipo, Idoso FROM ALP WHERE Id = :Alp_Id FOR UPDATE";

// The reserved tickets of the ALP still to issue: in force ("N"), not yet issued, and departing no
// earlier than now at the itinerary's boarding agency (the database clock without a boarding row). A
// ticket without travel date or time cannot be timed and is left as it is.
const char* const kSqlReservadas =
    "SELECT AP.Id AS AlpPassagem_Id, R.MSGPA50_Id, M.Codigo AS Empresa_Codigo, M.CodAgExt AS Agencia_Codigo,"
    " M.CodOrig, M.CodDes, M.CodEmb, M.NomePass, M.Fone"
    " FROM ALPPassagem AP"
    " JOIN ALPPassagemReserva R ON R.ALPPassagem_Id = AP.Id"
    " JOIN MyOrb.MSGPA50 M ON M.Id = R.MSGPA50_Id"
    " LEFT JOIN AlpPassagemRecurso RC ON RC.AlpPassagem_Id = AP.Id"
    " WHERE AP.ALP_Id = :Alp_Id AND M.SitBilh = 'N'"
    "   AND TIMESTAMP(M.Viagem, M.HorPart) >="
    "       IFNULL(Func_HoraLocalSecc(RC.Seccionamento_Id_Embarque, CURRENT_TIMESTAMP), CURRENT_TIMESTAMP)"
    "   AND NOT EXISTS (SELECT 1 FROM ALPPassagemEmitida E WHERE E.MSGPA50_Id = M.Id)"
    " ORDER BY R.Id";

const char* const kSqlAtualizarPassagem =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, Modelo = :Modelo, Serie = :Serie, Bilhete = :Bilhete,"
    " CodAgExt = :CodAgExt, Operador = :Operador, TipLin = :TipLin, TipoBilh = :TipoBilh, Venda = :Venda,"
    " DataCaixa = NULL, Tipo = :Tipo WHERE Id = :Id";

const char* const kSqlInserirEmitida =
    "INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, MSGPA50_Id) VALUES (:AlpPassagem_Id, :MSGPA50_Id)";

// The final identity of one ticket.
struct TIdentidade {
    std::string Empresa, Modelo, Serie;
    std::int32_t Numero{};
    bool Eletronica{};
};

bool ModeloECF(const std::string& modelo) { return rtl::SameText(modelo.substr(0, 3), "ECF"); }

// A text parameter, NULL when empty (the counters' columns are numbers).
rtl::Variant TextoOuNulo(const std::string& v) { return v.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(v); }

// The ticket's identity from the first source that applies; n its position from 1.
TIdentidade Identidade(db::Connection* c, host::TVendasParaAlp& vendas, const TSessao& sessao,
                       const TImpressoPersistent& impresso, const db::Query& r, int n)
{
    TIdentidade id;
    id.Empresa = r.FieldByName("Empresa_Codigo").AsString();
    if (ModeloECF(impresso.Modelo_Codigo)) {
        id.Empresa = impresso.Empresa_Codigo;
        id.Modelo = impresso.Modelo_Codigo;
        id.Serie = impresso.Serie_Codigo;
        id.Numero = impresso.Bilhete_Numero + n - 1;
        return id;
    }
    if (TParametro(c).AsBoolean("BPeHabilitado_Seccionamento", sessao.Seccionamento_Codigo)) {
        const std::string origem = r.FieldByName("CodOrig").AsString();
        const bool bpe = KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(id.Empresa, origem) ||
                         KorvaneServidor->BPeHabilitado_EmpresaSeccionamento(id.Empresa, r.FieldByName("CodEmb").AsString());
        const std::unique_ptr<TBPe_Bilhete> b = KorvaneServidor->BPe_CalcularSerieBilheteUF(
            sessao.Seccionamento_Codigo, id.Empresa, bpe ? "BPE" : "VOUCHER", KorvaneServidor->UF_Seccionamento(origem));
        id.Modelo = b->Modelo;
        id.Serie = b->Serie;
        id.Numero = rtl::StrToInt(b->Bilhete);
        id.Eletronica = true;
        return id;
    }
    TImpressoPersistent livre;
    if (vendas.ImpressoInformatizadoLivre(sessao, id.Empresa, impresso.SubTipo, livre)) {
        id.Empresa = livre.Empresa_Codigo;
        id.Modelo = livre.Modelo_Codigo;
        id.Serie = livre.Serie_Codigo;
        id.Numero = livre.Bilhete_Numero;
        return id;
    }
    id.Empresa = impresso.Empresa_Codigo;
    id.Modelo = impresso.Modelo_Codigo;
    id.Serie = impresso.Serie_Codigo;
    id.Numero = impresso.Bilhete_Numero + n - 1;
    return id;
}

// The fiscal printer's counters on the ticket's fiscal sale item (each the client's + n) and the
// printer unit's last number.
void DadosECF(db::Connection* c, host::TVendasParaAlp& vendas, TSMTarifa& tarifa, const TZuDadosECF& d,
              const TSessao& sessao, const db::Query& r, const TIdentidade& id, int n)
{
    const auto mais = [n](const std::string& v) { return rtl::IntToStr(rtl::StrToInt(v) + n); };
    Executar(c, host::kSqlContadoresECF,
             {{"NumeroECF", TextoOuNulo(d.NumeroFabricacaoECF())},
              {"CRZ", TextoOuNulo(d.CRZ())},
              {"CRO", TextoOuNulo(d.CRO())},
              {"CBP", TextoOuNulo(d.CBP())},
              {"MFAdicional", TextoOuNulo(d.MFDAdicional())},
              {"NumeroOrdemUsuario", TextoOuNulo(d.NumeroOrdemUsuario())},
              {"ECFItem_Id", vendas.BuscarECFItem_Id(d.NumeroFabricacaoECF(), sessao.Seccionamento_Codigo)},
              {"COO", mais(d.COO())},
              {"CCF", mais(d.CCF())},
              {"GRG", mais(d.GRG())},
              {"GNF", mais(d.GNF())},
              // The rate of the agency the reservation was sold at.
              {"Aliquota", tarifa.ICMSAgencia(r.FieldByName("Agencia_Codigo").AsString())},
              {"Totalizador", d.TotalizadorParcial()},
              {"NF", d.NF() != 0 ? rtl::Variant(rtl::IntToStr(d.NF())) : rtl::Variant(rtl::Null)},
              {"Passagem_Id", r.FieldByName("MSGPA50_Id").AsInteger()}});
    Executar(c, host::kSqlNumeroECFItem,
             {{"NumeroBilhete", id.Numero}, {"Serial", d.NumeroFabricacaoECF()}, {"Empresa", id.Empresa}, {"PDV", d.PDV()}});
}

// Steps inside the check-in's transaction.
void Emitir(TSMAlp& modulo, db::Connection* c, std::int32_t Alp_Id, std::int32_t Venda_Id, const TSessao& sessao,
            const TImpressoPersistent& impresso, bool TipoVoucherConfigurado, const TZuDadosECF& ecf)
{
    auto alpRow = Abrir(c, kSqlTravarAlp, {{"Alp_Id", Alp_Id}});
    auto pendentes = Abrir(c, alp::SqlPendentesDaVenda().c_str(), {{"Alp_Id", Alp_Id}, {"Venda_Id", Venda_Id}});
    if (pendentes->IsEmpty() || alpRow->IsEmpty()) return;
    KorvaneServidor->InserirLog("Quantidade pendente: " + pendentes->FieldByName("QtdPendente").AsString());

    auto r = Abrir(c, kSqlReservadas, {{"Alp_Id", Alp_Id}});
    if (r->IsEmpty()) return;
    const std::string tipo = alpRow->FieldByName("Tipo").AsString();
    const bool idoso = alpRow->FieldByName("Idoso").AsInteger() == 1; // NULL: not elderly
    const std::string tipoBilhete = alp::TipoBilheteAlp(idoso, tipo);
    if (tipoBilhete.empty()) GerarErro(alp::SemTipoBilhete(tipo));

    std::unique_ptr<host::TVendasParaAlp> vendas = host::CriarVendasParaAlp();
    std::unique_ptr<TSMTarifa> tarifa; // only for fiscal-printer tickets
    // The check-in sale's agency, seller and operation time, the same for every ticket (a NULL time: now).
    auto venda = Abrir(c, alp::kSqlVendaDaConversao, {{"Venda_Id", Venda_Id}});
    const std::string agenciaVenda = venda->IsEmpty() ? std::string() : venda->FieldByName("Agencia").AsString();
    const std::string operadorVenda = venda->IsEmpty() ? std::string() : venda->FieldByName("Operador").AsString();
    const bool semData = venda->IsEmpty() || venda->FieldByName("DataOperacao").IsNull();
    const rtl::TDateTime dataOperacao = semData ? rtl::TDateTime() : venda->FieldByName("DataOperacao").AsDateTime();
    int n = 0;
    for (r->First(); !r->Eof(); r->Next()) {
        ++n;
        const TIdentidade id = Identidade(c, *vendas, sessao, impresso, *r, n);
        const rtl::Variant dataVenda = semData ? rtl::Variant(rtl::Now()) : rtl::Variant(dataOperacao);

        const std::string modelo10 = PadL(id.Modelo, 10, U' '), serie5 = PadL(id.Serie, 5, U' ');
        const std::string bilhete10 = PadL(std::to_string(id.Numero), 10, U'0');
        const std::int32_t passagem = r->FieldByName("MSGPA50_Id").AsInteger();
        Executar(c, kSqlAtualizarPassagem,
                 {{"Codigo", id.Empresa},
                  {"Modelo", modelo10},
                  {"Serie", serie5},
                  {"Bilhete", bilhete10},
                  {"CodAgExt", sessao.Seccionamento_Codigo},
                  {"Operador", operadorVenda},
                  {"TipLin", vendas->CalcTipLin(r->FieldByName("CodOrig").AsString(), r->FieldByName("CodDes").AsString())},
                  {"TipoBilh", tipoBilhete},
                  {"Venda", dataVenda},
                  {"Tipo", TipoVoucherConfigurado ? rtl::Variant(std::string("8")) : rtl::Variant(rtl::Null)},
                  {"Id", passagem}});
        KorvaneServidor->InserirLog("Convertendo Checkin WEB: " + id.Empresa + " Modelo: " + id.Modelo + " Serie: " + id.Serie +
                                    " Numero: " + std::to_string(id.Numero));
        vendas->DescontoPassagem(id.Empresa, modelo10, serie5, bilhete10, agenciaVenda, operadorVenda,
                                 r->FieldByName("NomePass").AsString(), r->FieldByName("Fone").AsString(),
                                 modulo.SMEvento().Seccionamento_DataHora(agenciaVenda), true, 0, 0);

        const bool fiscal = ModeloECF(id.Modelo);
        if (fiscal) {
            vendas->GravarVendaItemECF(Venda_Id, id.Empresa, id.Modelo, id.Serie, bilhete10);
        } else if (id.Eletronica) {
            vendas->BPe_GravarVendaItem(Venda_Id, passagem, c);
        } else {
            vendas->GravarVendaItem(Venda_Id, id.Empresa, id.Modelo, id.Serie, bilhete10);
            std::string erro;
            if (!estoque::MarcarImpressoUtilizado(id.Empresa, id.Modelo, id.Serie, id.Numero, c, true, &erro))
                GerarErro("Erro ao marcar impresso como utilizado: " + erro);
        }
        Executar(c, kSqlInserirEmitida, {{"AlpPassagem_Id", r->FieldByName("AlpPassagem_Id").AsInteger()}, {"MSGPA50_Id", passagem}});
        if (fiscal && !ecf.ModoEmRede()) {
            if (!tarifa) tarifa = std::make_unique<TSMTarifa>();
            DadosECF(c, *vendas, *tarifa, ecf, sessao, *r, id, n);
        }
    }

    KorvaneServidor->InserirLog("***** GERANDO CONTRA PARTIDA *****");
    KorvaneServidor->InserirLog("  Gerando contra partida ALP: " + std::to_string(Alp_Id));
    modulo.VerificarPassagemPendente(Alp_Id);
    if (alp::ExisteContraPartida(c, Alp_Id)) return;
    alp::InserirContraPartida(c, Alp_Id, sessao.Funcionario_Id, sessao.Seccionamento_Id, true,
                              KorvaneServidor->DataHoraSeccionamento(sessao.Seccionamento_Id));
    // The logged-in user signs the history; the session's user only stands in for a call without a login.
    alp::HistoricoContraPartida(c, Alp_Id, true, host::UsuarioLogado() != 0 ? host::UsuarioLogado() : sessao.Usuario_Id);
    alp::DesvincularReservas(c, Alp_Id);
}

} // namespace

void alp::DefinirEtapaImpressaoCheckin(TEtapaImpressaoCheckin etapa) { gEtapaImpressao.store(etapa); }

bool TSMAlp::EmissaoWebChekin(std::int32_t Alp_Id, std::int32_t Venda_Id, const std::shared_ptr<TSessao>& pSessao,
                              const std::shared_ptr<TImpressoPersistent>& pImpresso, bool TipoVoucherConfigurado,
                              rpc::Out<rtl::Variant>& pDados, boost::json::array& Layout,
                              std::shared_ptr<TZuDadosECF>& ADadosECF, rpc::Out<std::int32_t>& Resultado)
{
    pDados = rtl::Variant(rtl::Null);
    Resultado = 0;
    try {
        if (!pImpresso) GerarErro("Dados do impresso não informado!");
        const TSessao sessao = pSessao ? *pSessao : TSessao();
        const TZuDadosECF ecf = ADadosECF ? *ADadosECF : TZuDadosECF();
        db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
        {
            db::NivelTransacao transacao(c);
            Emitir(*this, c, Alp_Id, Venda_Id, sessao, *pImpresso, TipoVoucherConfigurado, ecf);
            transacao.Confirmar();
        }
        const alp::TEtapaImpressaoCheckin etapa = gEtapaImpressao.load();
        (etapa ? etapa : &alp::DadosImpressaoCheckin)(*this, Venda_Id, Alp_Id, sessao, pDados.Value, Layout);
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao emitir check-in ") + e.what());
    }
    Resultado = 1000;
    return true;
}
