// TSMVendas: the local steps of the fast ticket confirmation (uSMVendasConfirmacaoFast.cpp runs them),
// on the call's write connection inside its transaction; every failure reaches the engine.
//
// Rows written once: where a step looks for its row before it writes one (the leg record and its
// items, the pass, courtesy and prefix records, the lap-child and companion links), the table has a
// unique key on what the step looks for and the step writes through it, so a re-confirmed ticket or
// two confirmations meeting leave one row.
#include "common/ZuClientDataSet.h"
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/ConfirmacaoFast.h"
#include "modules/vendas/PoltronaEspecial.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <vector>

namespace vendas::fast {

// ---- Column readers ---------------------------------------------------------------------------------

bool TemColuna(const data::TDataSet& ds, const char* nome)
{
    const data::TField* f = ds.FindField(nome);
    return f && f->FieldName() == nome;
}

namespace {
const data::TField* Coluna(const data::TDataSet& ds, const char* nome)
{
    const data::TField* f = ds.FindField(nome);
    return f && !f->IsNull() ? f : nullptr;
}
} // namespace

std::string ColunaTexto(const data::TDataSet& ds, const char* nome)
{
    const auto* f = Coluna(ds, nome);
    return f ? f->AsString() : std::string();
}
std::int32_t ColunaInteiro(const data::TDataSet& ds, const char* nome)
{
    const auto* f = Coluna(ds, nome);
    return f ? f->AsInteger() : 0;
}
bool ColunaLogico(const data::TDataSet& ds, const char* nome)
{
    const auto* f = Coluna(ds, nome);
    return f && f->AsBoolean();
}
rtl::Currency ColunaValor(const data::TDataSet& ds, const char* nome)
{
    const auto* f = Coluna(ds, nome);
    return f ? f->AsCurrency() : rtl::Currency{};
}
rtl::TDateTime ColunaDataHora(const data::TDataSet& ds, const char* nome)
{
    const auto* f = Coluna(ds, nome);
    return f ? f->AsDateTime() : rtl::TDateTime{};
}

} // namespace vendas::fast

namespace {

using namespace vendas::fast;

// The record of a packet identity (company as issuer or as numbering company, the rest padded here),
// the first by id; each half reads its own identity key. NULL (no record) reads as 0.
#define ZU_IDENTIDADE_FAST(empresa)                                                                  \
    "SELECT Id FROM MyOrb.MSGPA50 WHERE " empresa " = :Empresa AND Modelo = LPAD(TRIM(:Modelo), 10, ' ')" \
    " AND Serie = LPAD(TRIM(:Serie), 5, ' ') AND Bilhete = LPAD(TRIM(:Bilhete), 10, '0')"
const char* const kSqlPassagemDaIdentidade =
    "SELECT MIN(Id) AS Id FROM (" ZU_IDENTIDADE_FAST("Codigo") " UNION ALL " ZU_IDENTIDADE_FAST("Empresa") ") I";
#undef ZU_IDENTIDADE_FAST
const char* const kSqlTravarPassagem = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";
const char* const kSqlTravarViagem = "SELECT Id FROM Viagem WHERE Id = :Id FOR UPDATE";

// The leg record: the existing one's id or the new one's, both through LAST_INSERT_ID.
const char* const kSqlGravarVendaTrecho =
    "INSERT INTO VendaTrecho (Venda_Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino)"
    " VALUES (:Venda_Id, :Origem, :Destino) ON DUPLICATE KEY UPDATE Id = LAST_INSERT_ID(Id)";
const char* const kSqlUltimoId = "SELECT LAST_INSERT_ID() AS VendaTrecho_Id";
const char* const kSqlGravarVendaTrechoItem =
    "INSERT INTO VendaTrechoItem (VendaTrecho_Id, Passagem_Id) VALUES (:VendaTrecho_Id, :Passagem_Id)"
    " ON DUPLICATE KEY UPDATE Id = Id";

const char* const kSqlPassagemPorCodigo =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Modelo = LPAD(TRIM(:Modelo), 10, ' ')"
    " AND Serie = LPAD(TRIM(:Serie), 5, ' ') AND Bilhete = LPAD(TRIM(:Bilhete), 10, '0') ORDER BY Id LIMIT 1";
const char* const kSqlGravarVendaCasada =
    "INSERT INTO PassagemVendaCasada (Passagem_Id_Ida, Passagem_Id_Volta) VALUES (:Ida, :Volta)";

const char* const kSqlGravarPessoaPasse =
    "INSERT INTO PessoaPassePassagem (PessoaPasse_Id, MSGPA50_Id) VALUES (:PessoaPasse_Id, :MSGPA50_Id)"
    " ON DUPLICATE KEY UPDATE Id = Id";

// The courtesy replaces the ticket's discount line.
const char* const kSqlExcluirDescontoItem =
    "DELETE FROM MyOrb.DescontoItem WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete ORDER BY Id LIMIT 1";
const char* const kSqlGravarCortesia =
    "INSERT INTO CortesiaAutorizacaoPassagem (CortesiaAutorizacao_Id, MSGPA50_Id)"
    " VALUES (:CortesiaAutorizacao_Id, :MSGPA50_Id) ON DUPLICATE KEY UPDATE Id = Id";

const char* const kSqlGravarReciboCortesia =
    "INSERT INTO MyOrb.Desconto (UsuarioSAT, Agencia, DataGravacao, HoraGravacao, DataImpressao, HoraImpressao, Nome,"
    " Telefone) VALUES (:UsuarioSAT, :Agencia, CURRENT_DATE, CURRENT_TIME, CURRENT_DATE, CURRENT_TIME, :Nome, :Telefone)";
const char* const kSqlUltimoRecibo = "SELECT LAST_INSERT_ID() AS Desconto_Id";
const char* const kSqlGravarItemCortesia =
    "INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto)"
    " VALUES (:Desconto_Id, :Empresa, :Modelo, :Serie, :Bilhete, 'Autorizado', :ValorDesconto)";

const char* const kSqlGravarLinhaPrefixo =
    "INSERT INTO PassagemLinhaPrefixo (Passagem_Id, Linha_Id, Prefixo) VALUES (:Passagem_Id, :Linha_Id, :Prefixo)"
    " ON DUPLICATE KEY UPDATE Id = Id";

const char* const kSqlTarifaPassagem = "UPDATE MyOrb.MSGPA50 SET Tarifa = :Tarifa WHERE Id = :Id";

// The lap child of a packet identity and the adult in force on its seat (any one; a record without a
// type is no adult: NULL <> '08' is not true).
const char* const kSqlCriancaEAdulto =
    "SELECT C.Id AS Crianca_Id, (SELECT A.Id FROM MyOrb.MSGPA50 A WHERE A.Poltrona = C.Poltrona AND A.Saida = C.Saida"
    "   AND A.CodLin = C.CodLin AND A.HorInic = C.HorInic AND A.Sentido = C.Sentido AND A.TipoBilh <> '08'"
    "   AND A.SitBilh = 'N' LIMIT 1) AS Adulto_Id"
    " FROM MyOrb.MSGPA50 C WHERE C.Empresa = :Empresa AND C.Modelo = LPAD(TRIM(:Modelo), 10, ' ')"
    " AND C.Serie = LPAD(TRIM(:Serie), 5, ' ') AND C.Bilhete = LPAD(TRIM(:Bilhete), 10, '0') AND C.TipoBilh = '08'"
    " ORDER BY C.Id LIMIT 1";
const char* const kSqlGravarVinculo =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, :Tipo) ON DUPLICATE KEY UPDATE Id = Id";

bool ModeloBPe(const std::string& modelo) { return rtl::UpperCase(modelo.substr(0, 3)) == "BPE"; }

bool TipoPasse(const std::string& tipo)
{
    return rtl::SameText(tipo, "05") || rtl::SameText(tipo, "09") || rtl::SameText(tipo, "06") ||
           rtl::SameText(tipo, "22");
}

std::unique_ptr<db::Query> Abrir(db::Connection* c, const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, c, params);
}

// Runs a writing statement; a failure is raised as the step's text followed by the database's message.
void ExecutarComTexto(db::Connection* c, const char* sql, const db::TParamValues& params, const char* texto)
{
    try {
        vendas::Executar(c, sql, params);
    } catch (const std::exception& ex) {
        GerarErro(std::string(texto) + ex.what());
    }
}

} // namespace

namespace vendas::fast {

std::vector<std::int32_t> PassagensExistentes(db::Connection* c, data::TDataSet& pacote)
{
    std::set<std::int32_t> ids;
    for (pacote.First(); !pacote.Eof(); pacote.Next()) {
        const std::int32_t id = vendas::Consultar<std::int32_t>(
            c, kSqlPassagemDaIdentidade,
            {{"Empresa", ColunaTexto(pacote, "Bilhete_Empresa")},
             {"Modelo", ColunaTexto(pacote, "Bilhete_Modelo")},
             {"Serie", ColunaTexto(pacote, "Bilhete_Serie")},
             {"Bilhete", ColunaTexto(pacote, "Bilhete_Numero")}},
            "Id");
        if (id > 0) ids.insert(id);
    }
    pacote.First();
    return {ids.begin(), ids.end()};
}

void TravarViagensEPassagens(TEstadoFast& e, data::TDataSet& pacote, const std::vector<std::int32_t>& existentes)
{
    std::set<std::int32_t> viagens;
    for (pacote.First(); !pacote.Eof(); pacote.Next()) {
        if (pacote.FieldByName("DataHoraViagem").IsNull()) continue;
        if (const std::int32_t v = ColunaInteiro(pacote, "Viagem_Id"); v > 0) viagens.insert(v);
    }
    pacote.First();
    for (std::int32_t v : viagens) Abrir(e.Conexao, kSqlTravarViagem, {{"Id", v}});
    for (std::int32_t p : existentes) Abrir(e.Conexao, kSqlTravarPassagem, {{"Id", p}});
}

// Holds the special seat of a new dated ticket on its trip's locked row (PoltronaEspecial.h). A trip
// without a quota of the kind holds nothing here: the marking checks decided on it.
void ReservarPoltronaEspecialFast(TEstadoFast& e, TLinhaFast& r)
{
    const std::string tipo = TipoPoltronaEspecial(r.TipoBilhete, ColunaValor(r.Linha, "TarifaGravar"));
    const std::int32_t viagem = ColunaInteiro(r.Linha, "Viagem_Id");
    if (tipo.empty() || viagem <= 0) return;
    ReservarPoltronaEspecial(e.Conexao, tipo, viagem, 0, r.Detalhe->CodLin, r.Detalhe->Sentido,
                             ColunaDataHora(r.Linha, "DataHoraSaida"), r.Detalhe->CodOrig, r.Detalhe->CodDes, false);
}

void GravarVendaTrecho(TEstadoFast& e, data::TDataSet& pacote)
{
    pacote.First();
    const std::int32_t origem = KorvaneServidor->Seccionamento_Id(ColunaTexto(pacote, "Origem_Codigo"));
    pacote.Last();
    const std::int32_t destino = KorvaneServidor->Seccionamento_Id(ColunaTexto(pacote, "Destino_Codigo"));
    pacote.First();
    vendas::Executar(e.Conexao, kSqlGravarVendaTrecho,
                     {{"Venda_Id", e.FVenda_Id}, {"Origem", origem}, {"Destino", destino}});
    e.VendaTrecho_Id = vendas::Consultar<std::int32_t>(e.Conexao, kSqlUltimoId, {}, "VendaTrecho_Id");
    if (e.VendaTrecho_Id == 0) e.VendaTrecho_Id = KorvaneServidor->GetLastInsertId(e.Conexao);
}

// The passenger type of the look-up: the fast generation's packet names it, the older ones give the
// forced ticket type, whose description it is.
void ConsultarPrefixosOperacaoSimultanea(TEstadoFast& e, TLinhaFast& r)
{
    if (!ColunaLogico(r.Linha, "eOperacaoSimultanea")) return;
    const std::string tipo = e.Param ? KorvaneServidor->TipoBilhete_Descricao(ColunaTexto(r.Linha, "ForcarTipoDeBilhete"))
                                     : ColunaTexto(r.Linha, "OperacaoSimultanea_TipoBilhete");
    const rtl::Variant prefixos = e.Vendas.ConsultarPrefixoLinhaTrecho(
        ColunaInteiro(r.Linha, "Viagem_Id"), e.Vendas.SeccionamentoId(ColunaTexto(r.Linha, "Origem_Codigo")),
        e.Vendas.SeccionamentoId(ColunaTexto(r.Linha, "Destino_Codigo")), ColunaTexto(r.Linha, "Categoria_Codigo"),
        tipo);
    r.Prefixos = std::make_unique<TZuClientDataSet>();
    r.Prefixos->SetData(prefixos.AsBytes());
}

// The fast generation records each line's prefix once for the ticket; the older ones one prefix row a
// ticket, the first line of the look-up.
void GravarPassagemLinhaPrefixo(TEstadoFast& e, TLinhaFast& r)
{
    if (!ColunaLogico(r.Linha, "eOperacaoSimultanea") || !r.Prefixos) return;
    const bool um = e.Param != nullptr;
    for (r.Prefixos->First(); !r.Prefixos->Eof() && (!um || r.Prefixos->RecNo() <= 1); r.Prefixos->Next())
        ExecutarComTexto(e.Conexao, kSqlGravarLinhaPrefixo,
                         {{"Passagem_Id", r.Passagem_Id()},
                          {"Linha_Id", r.Prefixos->FieldByName("Linha_Id").AsInteger()},
                          {"Prefixo", r.Prefixos->FieldByName("Linha_Prefixo").AsString()}},
                         "Problemas ao inserir passagem linha prefixo: ");
}

// The stock form of a ticket sold on a printed form, marked used in the call's transaction.
bool ComImpresso(const TEstadoFast&, const TLinhaFast& r) { return !ModeloBPe(r.Modelo); }
void MarcarImpresso(TEstadoFast& e, TLinhaFast& r)
{
    e.Vendas.MarcarImpressoComoUtilizado(ColunaTexto(r.Linha, "Bilhete_Empresa"), ColunaTexto(r.Linha, "Bilhete_Modelo"),
                                         ColunaTexto(r.Linha, "Bilhete_Serie"), ColunaInteiro(r.Linha, "Bilhete_Numero"),
                                         e.Conexao);
}

// The return ticket of a combined sale linked to its outward ticket, found by its identity among the
// records (never by its position: other sessions insert records at once): the fast generation's row
// names the outward identity, the older ones its record id (PassagemVendaCasada_Id) and find the
// return ticket by its own identity. An outward ticket not known (0) gets no link and no notes: a link
// to ticket 0 ties the return ticket to nothing.
bool ComVendaCasada(const TEstadoFast&, const TLinhaFast& r) { return ColunaLogico(r.Linha, "VendaCasada"); }
void GravarVendaCasada(TEstadoFast& e, TLinhaFast& r)
{
    const data::TDataSet& l = r.Linha;
    const auto identidade = [&](const char* empresa, const char* modelo, const char* serie, const char* bilhete) {
        return vendas::Consultar<std::int32_t>(e.Conexao, kSqlPassagemPorCodigo,
                                               {{"Codigo", ColunaTexto(l, empresa)},
                                                {"Modelo", ColunaTexto(l, modelo)},
                                                {"Serie", ColunaTexto(l, serie)},
                                                {"Bilhete", ColunaTexto(l, bilhete)}},
                                               "Id");
    };
    const std::int32_t volta = e.Param ? identidade("Empresa_Codigo", "Bilhete_Modelo", "Bilhete_Serie", "Bilhete_Numero")
                                       : r.Passagem_Id();
    const std::int32_t ida = e.Param ? ColunaInteiro(l, "PassagemVendaCasada_Id")
                                     : identidade("VendaCasada_Empresa", "VendaCasada_Modelo", "VendaCasada_Serie",
                                                  "VendaCasada_Bilhete");
    if (ida <= 0) {
        KorvaneServidor->InserirLog("Passagem venda casada sem passagem de ida: volta " + std::to_string(volta));
        return;
    }
    vendas::Executar(e.Conexao, kSqlGravarVendaCasada, {{"Ida", ida}, {"Volta", volta}});
    THistoricoPassagem nota(ida, "Passagem venda casada", e.Sessao.Seccionamento_Codigo, e.Sessao.Seccionamento_Nome,
                            e.Sessao.Funcionario_CodigoSAT, e.Sessao.Usuario_Login, e.Sessao.Funcionario_NomeUsual, "",
                            "Id Ida.......: " + std::to_string(ida) + "\r\nId Volta.....: " + std::to_string(volta));
    RegistrarHistoricoPassagem(e.Conexao, nota);
    nota.Passagem_Id = volta;
    RegistrarHistoricoPassagem(e.Conexao, nota);
}

// The pass links, for new and re-confirmed tickets alike: the pass record, and the holder and companion
// of a pass sold with companion.
void GravarVinculosPasse(TEstadoFast& e, TLinhaFast& r)
{
    if (!TipoPasse(r.TipoBilhete)) return;
    if (ColunaInteiro(r.Linha, "PasseLivre_Id") > 0)
        vendas::Executar(e.Conexao, kSqlGravarPessoaPasse,
                         {{"PessoaPasse_Id", ColunaInteiro(r.Linha, "PasseLivre_Id")}, {"MSGPA50_Id", r.Passagem_Id()}});
    if (TemColuna(r.Linha, "PasseLivre_Acompanhante")) {
        if (ColunaLogico(r.Linha, "PasseLivre_Acompanhante"))
            e.PasseAcompanhante_Id = r.Passagem_Id();
        else
            e.PasseTitular_Id = r.Passagem_Id();
    }
}

void GravarCortesiaPassagem(TEstadoFast& e, TLinhaFast& r)
{
    if (!TemColuna(r.Linha, "CortesiaAutorizacao_Id") || ColunaInteiro(r.Linha, "CortesiaAutorizacao_Id") == 0) return;
    vendas::Executar(e.Conexao, kSqlExcluirDescontoItem,
                     {{"Empresa", r.Passagem->Empresa},
                      {"Modelo", rtl::Trim(r.Passagem->Modelo)},
                      {"Serie", rtl::Trim(r.Passagem->Serie)},
                      {"Bilhete", r.Passagem->Bilhete}});
    vendas::Executar(e.Conexao, kSqlGravarCortesia,
                     {{"CortesiaAutorizacao_Id", ColunaInteiro(r.Linha, "CortesiaAutorizacao_Id")},
                      {"MSGPA50_Id", r.Passagem_Id()}});
    if (!e.Param) return;
    // The older generations replace the line by a discount receipt of the whole ticket value.
    const TMSGPA50& m = *r.Passagem;
    vendas::Executar(e.Conexao, kSqlGravarReciboCortesia,
                     {{"UsuarioSAT", e.Agente_CodigoSAT}, {"Agencia", e.Agencia_Codigo}, {"Nome", m.NomePass},
                      {"Telefone", m.Fone}});
    const std::int32_t recibo = vendas::Consultar<std::int32_t>(e.Conexao, kSqlUltimoRecibo, {}, "Desconto_Id");
    vendas::Executar(e.Conexao, kSqlGravarItemCortesia,
                     {{"Desconto_Id", recibo},
                      {"Empresa", m.Empresa},
                      {"Modelo", rtl::Trim(m.Modelo)},
                      {"Serie", rtl::Trim(m.Serie)},
                      {"Bilhete", m.Bilhete},
                      {"ValorDesconto", m.Tarifa + m.TaxaEmb + m.Seguro + m.Pedagio + m.Balsa}});
}

// Printed-form, fiscal-printer and tourism tickets get their computerised voucher copy.
bool ComVoucherCopia(const TEstadoFast&, const TLinhaFast& r) { return !ModeloBPe(r.Modelo) && r.Modelo != "VOUCHER"; }
void GravarVoucherCopia(TEstadoFast& e, TLinhaFast& r)
{
    if (!e.Vendas.GravarVOUCHERInformatizadoECF(r.Passagem_Id(), e.FVenda_Id))
        GerarErro("Não foi possível gerar o voucher informatizado/ecf");
}

bool ComVendaTrechoItem(const TEstadoFast& e, const TLinhaFast& r)
{
    return e.VendaTrecho_Id > 0 && r.Passagem_Id() > 0 && ColunaLogico(r.Linha, "eEmissaoTrechoATrecho");
}
void GravarVendaTrechoItem(TEstadoFast& e, TLinhaFast& r)
{
    vendas::Executar(e.Conexao, kSqlGravarVendaTrechoItem,
                     {{"VendaTrecho_Id", e.VendaTrecho_Id}, {"Passagem_Id", r.Passagem_Id()}});
}

// The cash discount: the agency's percentage booked off the stored fare, then the fare to record.
bool ComDescontoAVista(const TEstadoFast&, const TLinhaFast& r)
{
    return r.Passagem_Id() > 0 && ColunaValor(r.Linha, "DescontoAVistaValor") > rtl::Currency{} &&
           ColunaValor(r.Linha, "TarifaGravar") != r.TarifaCarregada;
}
void DescontoAVista(TEstadoFast& e, TLinhaFast& r)
{
    e.Vendas.ReduzirTarifaPassagem(r.Passagem_Id(),
                                   Parametro().AsCurrency("PercentualReducaoVendaDinheiroOuDebitoTEF"));
    vendas::Executar(e.Conexao, kSqlTarifaPassagem,
                     {{"Tarifa", ArredondarCentavosMetadePar(ColunaValor(r.Linha, "TarifaGravar"))},
                      {"Id", r.Passagem_Id()}});
}

void GravarVinculoCrianca(TEstadoFast& e, data::TDataSet& pacote)
{
    for (pacote.First(); !pacote.Eof(); pacote.Next()) {
        auto q = Abrir(e.Conexao, kSqlCriancaEAdulto,
                       {{"Empresa", ColunaTexto(pacote, "Bilhete_Empresa")},
                        {"Modelo", ColunaTexto(pacote, "Bilhete_Modelo")},
                        {"Serie", ColunaTexto(pacote, "Bilhete_Serie")},
                        {"Bilhete", ColunaTexto(pacote, "Bilhete_Numero")}});
        if (q->IsEmpty() || q->FieldByName("Adulto_Id").IsNull()) continue;
        const std::int32_t crianca = q->FieldByName("Crianca_Id").AsInteger();
        const std::int32_t adulto = q->FieldByName("Adulto_Id").AsInteger();
        if (crianca > 0 && adulto > 0)
            vendas::Executar(e.Conexao, kSqlGravarVinculo, {{"Principal", adulto}, {"Vinculada", crianca}, {"Tipo", 2}});
    }
}

void GravarVinculoAcompanhante(TEstadoFast& e)
{
    ExecutarComTexto(e.Conexao, kSqlGravarVinculo,
                     {{"Principal", e.PasseTitular_Id}, {"Vinculada", e.PasseAcompanhante_Id}, {"Tipo", 12}},
                     "Problemas ao inserir passagem vinculo do tipo passe acompanhante: ");
}

} // namespace vendas::fast
