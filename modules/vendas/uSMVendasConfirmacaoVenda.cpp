// TSMVendas: the confirmation of a sale whose tickets are recorded. ConfirmarValidarVenda walks the
// sale's packet in one transaction on the session's write connection: each ticket reloaded, refused
// when cancelled or substituted, its requisition and pending-ticket rows, its record rewritten with a
// history note, its ALP link and its fiscal-printer counters; then the sale header (unless paid by
// link), the PIX renumbering, the ALP's pending check and the loyalty transaction. The other entry
// points lead into it or only mark a header confirmed.
//
// Confirmations of one sale take turns: the first statement locks the sale's row (and, for an ALP
// sale, the ALP's row: sales issuing against one ALP take turns too), before any plain read, so the
// transaction's snapshot comes after those locks and its reads see what every earlier confirmation of
// the sale (or of the ALP) committed. The rows these reads decide on (the sale's pending-ticket rows,
// ALP links, PIX tickets and loyalty header) are written only by such confirmations, so plain reads
// decide them without locking gaps of their indexes (two sales confirmed at once would otherwise
// deadlock on the gaps they both lock before they insert); the unique keys back them. A repeat thus
// renumbers no PIX ticket twice (it finds them under the PIX company, through their sale items) and
// records the loyalty transaction once per sale.
//
// Tables: Venda, VendaItemECF, VendaItemBPe, ECFItem, PessoaEmpresa, Requisicao, PassagemTemp,
// ALPPassagemEmitida, TransacaoFidelidade, CartaoPOS, MyOrb.MSGPA50, MyOrb.MSGPA50EmbarqueAlternativo,
// MyOrb.MSATA63, MyOrb.PassagemVinculo; through the ALP module ALP and its itineraries.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Pagamento.h"
#include "common/uTipo/Passagem.h"
#include "host/uHistoricoPassagem.h"
#include "host/uImpressoraFiscal.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/PassagemTemp.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

const char* const kCRLF = "\r\n";

// The sale's row and the ALP's, locked for the transaction.
const char* const kSqlTravarVenda = "SELECT Id FROM Venda WHERE Id = :Venda_Id FOR UPDATE";
const char* const kSqlTravarAlp = "SELECT Id FROM ALP WHERE Id = :Alp_Id FOR UPDATE";
// The ticket's row, locked, and its situation as last committed: the loader's plain read sees the
// transaction's snapshot, and a cancellation or substitution committed since must not be written back.
const char* const kSqlSituacaoTravada = "SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

const char* const kSqlItemECF = "SELECT Id FROM VendaItemECF WHERE Venda_Id = :Venda_Id AND Id = :VendaItem_Id";

// The ticket of the row's electronic sale item, for a ticket whose identity changed since the packet
// was made (the PIX renumbering of an earlier confirmation).
const char* const kSqlPassagemDoItem =
    "SELECT M.Codigo, M.Modelo, M.Serie, M.Bilhete FROM VendaItemBPe I JOIN MyOrb.MSGPA50 M ON M.Id = I.MSGPA50_Id"
    " WHERE I.Id = :VendaItem_Id AND I.Venda_Id = :Venda_Id";

const char* const kSqlInserirRequisicao =
    "INSERT INTO Requisicao (Seccionamento_Id_Agencia, Pessoa_Id_Agente, Contrato_Id, NumeroManual, DataEmissao,"
    " Situacao, Confirmada, QtdMaxPassagem)"
    " VALUES (:Seccionamento_Id, :Pessoa_Id, :Contrato_Id, :NumeroManual, CURRENT_DATE, 'Normal', 1, :QtdMaxPassagem)";

const char* const kSqlInserirEmbarqueAlternativo =
    "INSERT INTO MyOrb.MSGPA50EmbarqueAlternativo (MSGPA50_Id, Embarque_Codigo, Seccionamento_Id)"
    " SELECT :Passagem_Id, :Embarque_Codigo, (SELECT S.Id FROM Seccionamento S WHERE S.Codigo = :Embarque_Codigo LIMIT 1)"
    " FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM MyOrb.MSGPA50EmbarqueAlternativo E WHERE E.MSGPA50_Id = :Passagem_Id)";

const char* const kSqlAlpEmitida = "SELECT Id FROM ALPPassagemEmitida WHERE MSGPA50_Id = :Passagem_Id";

const char* const kSqlInserirAlpEmitida =
    "INSERT INTO ALPPassagemEmitida (ALPPassagem_Id, ALPPassagemItinerario_Id, MSGPA50_Id)"
    " VALUES (:AlpPassagem_Id, :AlpPassagem_Id, :Passagem_Id)";

const char* const kSqlPrincipal =
    "SELECT P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM MyOrb.PassagemVinculo V"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " WHERE V.Passagem_Id_Vinculada = :Passagem_Id ORDER BY V.Id LIMIT 1";

const char* const kSqlConfirmarVendaNaAgencia =
    "UPDATE Venda SET Confirmada = 1, DataOperacao = :Data, DataRegistro = :Data, HoraRegistro = :Hora"
    " WHERE Id = :Venda_Id";

const char* const kSqlConfirmarVenda = "UPDATE Venda SET Confirmada = 1 WHERE Id = :Venda_Id";

// The sale's tickets with an electronic sale item not yet under the PIX company (a NULL company is
// not under it).
const char* const kSqlPassagensPIX =
    "SELECT M.Id, M.Codigo, M.Modelo, M.Serie, M.Bilhete, M.CodAgExt, M.CodOrig FROM MyOrb.MSGPA50 M"
    " WHERE M.Id IN (SELECT I.MSGPA50_Id FROM VendaItemBPe I WHERE I.Venda_Id = :Venda_Id)"
    "   AND (M.Codigo IS NULL OR M.Codigo <> :EmpresaPix)"
    " ORDER BY M.Id";

const char* const kSqlRenumerarPIX =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, Modelo = :Modelo, Serie = :Serie, Bilhete = :Bilhete WHERE Id = :Id";

const char* const kSqlCopiarHistorico =
    "INSERT INTO MyOrb.MSATA63 (CCODIGO, CMOD, CSERIE, CBILHET, cOrdem, MOP)"
    " SELECT :NovoCodigo, :NovoModelo, :NovaSerie, :NovoBilhete, H.cOrdem, H.MOP FROM MyOrb.MSATA63 H"
    " WHERE H.CCODIGO = :Codigo AND H.CMOD = :Modelo AND H.CSERIE = :Serie AND H.CBILHET = :Bilhete"
    " ORDER BY H.Id";

// The sale's loyalty header.
const char* const kSqlFidelidadeDaVenda =
    "SELECT Id FROM TransacaoFidelidade WHERE Referencia_Id = :Venda_Id AND ReferenciaTipo = 'Venda' LIMIT 1";

const char* const kSqlConfirmarPOS =
    "UPDATE CartaoPOS SET Empresa_Id = :Empresa_Id, RedeTEF_Id = :RedeTEF_Id, BandeiraTEF_Id = :BandeiraTEF_Id,"
    " Tipo = :Tipo, NumeroDocumento = :NumeroDocumento WHERE Id = :Id";

// A field of the row, or nullptr when the packet lacks the column or the value is NULL.
const data::TField* Valor(const data::TDataSet& linha, const char* nome)
{
    const data::TField* f = linha.FindField(nome);
    return f && !f->IsNull() ? f : nullptr;
}
std::string Texto(const data::TDataSet& linha, const char* nome)
{
    const data::TField* f = Valor(linha, nome);
    return f ? f->AsString() : std::string();
}
std::int32_t Inteiro(const data::TDataSet& linha, const char* nome)
{
    const data::TField* f = Valor(linha, nome);
    return f ? f->AsInteger() : 0;
}
rtl::Currency Moeda(const data::TDataSet& linha, const char* nome)
{
    const data::TField* f = Valor(linha, nome);
    return f ? f->AsCurrency() : rtl::Currency();
}

// An empty counter text is stored as NULL.
void TextoOuNulo(db::TParam& p, const std::string& v)
{
    if (v.empty()) {
        p.DataType = data::ftString;
        p.Clear();
    } else {
        p.SetAsString(v);
    }
}

std::unique_ptr<db::Query> Comando(db::Connection* c, const char* sql)
{
    auto q = std::make_unique<db::Query>();
    q->SetConnection(c);
    q->SetSQL(sql);
    return q;
}

// The sale header confirmed at the agency's local date and time.
void ConfirmarNaAgencia(db::Connection* c, std::int32_t Venda_Id, rtl::TDateTime agora)
{
    auto q = Comando(c, kSqlConfirmarVendaNaAgencia);
    q->ParamByName("Data").SetAsDate(rtl::DateOf(agora));
    q->ParamByName("Hora").SetAsTime(rtl::TimeOf(agora));
    q->ParamByName("Venda_Id").SetAsInteger(Venda_Id);
    q->ExecSQL();
}

// One call of ConfirmarValidarVenda.
struct Confirmacao {
    TSMVendas& Vendas;
    db::Connection* Conexao;
    std::int32_t Venda_Id;
    const std::string& Linha_Descricao;
    const TSessao& Sessao;
    std::int32_t AlpId;
    TZuDadosECF& DadosECF;
    TContrato* Contrato; // the requisitioned sale's, for this call only; nullptr otherwise

    // The loaded ticket with its row locked and its situation read under the lock (NULL reads as "").
    std::unique_ptr<TMSGPA50> Travada(std::unique_ptr<TMSGPA50> passagem)
    {
        passagem->SitBilh = vendas::Consultar<std::string>(Conexao, kSqlSituacaoTravada, {{"Id", passagem->Id}}, "SitBilh");
        return passagem;
    }

    // The ticket of the row: by the packet's identity, else by its electronic sale item.
    std::unique_ptr<TMSGPA50> CarregarPassagem(const data::TDataSet& linha)
    {
        const std::string empresa = Texto(linha, "Bilhete_Empresa");
        auto passagem = Vendas.CarregarPassagemConfirmacao(empresa, PadL(Texto(linha, "Bilhete_Modelo"), 10, U' '),
                                                           PadL(Texto(linha, "Bilhete_Serie"), 5, U' '),
                                                           StrZero(Texto(linha, "Bilhete_Numero"), 10), Conexao);
        if (passagem && passagem->Id != 0) return Travada(std::move(passagem));
        auto item = Comando(Conexao, kSqlPassagemDoItem);
        db::AssignParams(item->Params(), {{"VendaItem_Id", Inteiro(linha, "VendaItem_Id")}, {"Venda_Id", Venda_Id}});
        item->Open();
        if (!item->IsEmpty()) {
            passagem = Vendas.CarregarPassagemConfirmacao(
                item->FieldByName("Codigo").AsString(), item->FieldByName("Modelo").AsString(),
                item->FieldByName("Serie").AsString(), item->FieldByName("Bilhete").AsString(), Conexao);
            if (passagem && passagem->Id != 0) return Travada(std::move(passagem));
        }
        // Never a blank record in its place.
        GerarErro("Passagem da venda não encontrada: " + empresa + " " + rtl::Trim(Texto(linha, "Bilhete_Modelo")) +
                  " " + rtl::Trim(Texto(linha, "Bilhete_Serie")) + " " + Texto(linha, "Bilhete_Numero"));
    }

    bool ItemECF(const data::TDataSet& linha)
    {
        return vendas::Existe(Conexao, kSqlItemECF, {{"Venda_Id", Venda_Id}, {"VendaItem_Id", Inteiro(linha, "VendaItem_Id")}});
    }

    TContrato& ContratoRequisitado()
    {
        if (!Contrato) GerarErro("Venda requisitada sem contrato: a passagem requisitada não pode ser confirmada.");
        return *Contrato;
    }

    void PassosRequisicao(const data::TDataSet& linha, TMSGPA50& passagem)
    {
        TContrato& contrato = ContratoRequisitado();
        contrato.Itinerario_Id = Inteiro(linha, "Contrato_ItinerarioID");
        if (contrato.Requisicao_Id == 0) {
            auto q = Comando(Conexao, kSqlInserirRequisicao);
            db::AssignParams(q->Params(), {{"Seccionamento_Id", Sessao.Seccionamento_Id},
                                           {"Pessoa_Id", Sessao.Funcionario_Id},
                                           {"Contrato_Id", contrato.Id},
                                           {"NumeroManual", contrato.NumeroManual},
                                           {"QtdMaxPassagem", contrato.Qtd_PassagemEmitir}});
            q->ExecSQL();
            contrato.Requisicao_Id = KorvaneServidor->GetLastInsertId(Conexao);
        }
        const rtl::Currency acrescimo = Moeda(linha, "Contrato_ValorAcrescimo");
        const rtl::Currency desconto = Moeda(linha, "Contrato_ValorDesconto");
        if (acrescimo > rtl::Currency()) passagem.Acres = acrescimo;
        if (desconto > rtl::Currency()) {
            passagem.Tarifa += desconto;
            passagem.Desconto = desconto;
        }
        PassagemTemp(passagem);
        // The record keeps the net fare without the contract's terms; the pending row has them.
        passagem.NumReq.clear();
        passagem.Acres = rtl::Currency();
        passagem.Desconto = rtl::Currency();
        if (desconto > rtl::Currency()) passagem.Tarifa -= desconto;
    }

    // The pending-ticket row of the ticket, once per identity. Without a contract (an ALP ticket of a
    // sale that is no requisition) its contract columns are NULL.
    void PassagemTemp(const TMSGPA50& p)
    {
        const TContrato vazio;
        vendas::GravarPassagemTemp(Conexao, p, Contrato ? *Contrato : vazio, true);
    }

    THistoricoPassagem Historico(const data::TDataSet& linha, const TMSGPA50& p, bool emAberto)
    {
        THistoricoPassagem h;
        h.Passagem_Id = p.Id;
        h.Seccionamento_Codigo = Sessao.Seccionamento_Codigo;
        h.Seccionamento_Nome = Sessao.Seccionamento_Nome;
        h.Usuario_CodigoSAT = Sessao.Funcionario_CodigoSAT;
        h.Usuario_Nome = Sessao.Funcionario_NomeUsual;
        if (emAberto) {
            h.Operacao = "Confirmação de venda - Passagem em aberto";
            return h;
        }
        h.Operacao = AlpId < 1 ? "Confirmação de venda - Confirmação" : "Confirmação de venda - ALP/Televenda/Web";
        if (p.TipoBilh == "02") h.Operacao = "Confirmação de venda - Passagem requisitada";
        else if (p.TipoBilh == "14") h.Operacao = "Confirmação de venda - Cliente com desconto";
        else if (p.TipoBilh == "06") h.Operacao = "Confirmação de venda - Passe deficiente";
        const data::TField* saida = Valor(linha, "DataHoraSaida");
        const rtl::TDateTime dataHora = saida ? saida->AsDateTime() : rtl::TDateTime();
        h.Texto = "Linha........: " + p.Linha + kCRLF + "Descrição....: " + Linha_Descricao + kCRLF +
                  "Data saída...: " + rtl::DateToStr(dataHora) + kCRLF +
                  "Hora saída...: " + rtl::FormatDateTime("hh:nn", dataHora);
        if (AlpId > 0) h.Texto += std::string(kCRLF) + "ALP ID.......: " + rtl::IntToStr(AlpId);
        return h;
    }

    void EmbarqueAlternativo(const data::TDataSet& linha, std::int32_t passagem_Id)
    {
        if (!Valor(linha, "Embarque_Alternativo")) return;
        try {
            vendas::Executar(Conexao, kSqlInserirEmbarqueAlternativo,
                             {{"Passagem_Id", passagem_Id}, {"Embarque_Codigo", Texto(linha, "Embarque_Alternativo")}});
        } catch (const std::exception& e) {
            KorvaneServidor->InserirLog(std::string("Erro ao gravar Embarque Auxiliar: ") + e.what());
            GerarErro("Erro ao gravar Embarque Auxiliar");
        }
    }

    // The ticket's link to its ALP itinerary. A failure is only logged and the confirmation goes on;
    // the step runs in a level of its own, so a failed step leaves nothing of itself, and a deadlock
    // (which ends the transaction on the server) still fails the confirmation at its next statement.
    void VinculoAlp(const TMSGPA50& p)
    {
        try {
            db::NivelTransacao nivel(Conexao);
            std::int32_t alpPassagem_Id = 0;
            std::int32_t passagem_Id = 0;
            rtl::TDateTime venda;
            std::string situacao;
            {
                TSMAlp alp;
                alp.BuscarPassagemAtend(AlpId, p.Codigo, rtl::Trim(p.Modelo), rtl::Trim(p.Serie), p.Bilhete, Conexao,
                                        alpPassagem_Id, passagem_Id, venda, situacao);
            }
            if (!vendas::Existe(Conexao, kSqlAlpEmitida, {{"Passagem_Id", passagem_Id}})) {
                vendas::Executar(Conexao, kSqlInserirAlpEmitida,
                                 {{"AlpPassagem_Id", alpPassagem_Id}, {"Passagem_Id", passagem_Id}});
                KorvaneServidor->InserirLog("ALP Nº " + rtl::IntToStr(alpPassagem_Id) + " MSGPA50_Id = " +
                                            rtl::IntToStr(passagem_Id));
                auto principal = Comando(Conexao, kSqlPrincipal);
                principal->ParamByName("Passagem_Id").SetAsInteger(passagem_Id);
                principal->Open();
                if (!principal->IsEmpty()) {
                    const std::string texto =
                        std::string("Operação.....: Vinculo ALP Reserva / Passagem ") + kCRLF +
                        principal->FieldByName("Codigo").AsString() + " / " +
                        rtl::Trim(principal->FieldByName("Modelo").AsString()) + " / " +
                        rtl::Trim(principal->FieldByName("Serie").AsString()) + " / " +
                        principal->FieldByName("Bilhete").AsString() + kCRLF + "ALP Id.......: " + rtl::IntToStr(AlpId) +
                        kCRLF + "Usuário......: " + Sessao.Funcionario_CodigoSAT + " - " + Sessao.Funcionario_Nome +
                        kCRLF + "Data e hora..: " + rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) +
                        " ( Servidor ) ";
                    KorvaneServidor->GravarHistoricoPassagem(passagem_Id, texto, Conexao);
                }
            }
            nivel.Confirmar();
        } catch (const std::exception& e) {
            KorvaneServidor->InserirLog(std::string("Erro ao incluir ALP Passagem: ") + e.what());
        }
    }

    // The printer's counters on the ticket's fiscal item, n the row's position from 1.
    void ContadoresECF(const TMSGPA50& p, const TECF& impressora, int n)
    {
        const TZuDadosECF& d = DadosECF;
        const rtl::Currency parcial(d.TotalizadorParcial());
        const rtl::Currency totalizador =
            n == 1 ? parcial : ArredondarCentavosMetadePar(p.Tarifa + p.Seguro + p.TaxaEmb + p.Pedagio) + parcial;
        auto q = Comando(Conexao, host::kSqlContadoresECF);
        db::TParams& pr = q->Params();
        TextoOuNulo(pr.ParamByName("NumeroECF"), d.NumeroFabricacaoECF());
        TextoOuNulo(pr.ParamByName("CRZ"), d.CRZ());
        TextoOuNulo(pr.ParamByName("CRO"), d.CRO());
        TextoOuNulo(pr.ParamByName("CBP"), d.CBP());
        TextoOuNulo(pr.ParamByName("MFAdicional"), d.MFDAdicional());
        TextoOuNulo(pr.ParamByName("NumeroOrdemUsuario"), d.NumeroOrdemUsuario());
        db::AssignParams(pr, {{"ECFItem_Id", Vendas.BuscarECFItem_Id(d.NumeroFabricacaoECF(), Sessao.Seccionamento_Codigo)},
                              {"GRG", rtl::IntToStr(rtl::StrToInt(d.GRG()) + n)},
                              {"GNF", rtl::IntToStr(rtl::StrToInt(d.GNF()) + n)},
                              {"CCF", rtl::IntToStr(rtl::StrToInt(d.CCF()) + n)},
                              {"COO", rtl::IntToStr(rtl::StrToInt(d.COO()) + 2 * n - 1)},
                              {"Totalizador", totalizador.ToDouble()},
                              {"Aliquota", Vendas.SMTarifa().ICMSAgencia(p.CodAgExt)},
                              {"Passagem_Id", p.Id}});
        if (d.NF() != 0) pr.ParamByName("NF").SetAsString(rtl::IntToStr(d.NF()));
        else TextoOuNulo(pr.ParamByName("NF"), "");
        q->ExecSQL();
        vendas::Executar(Conexao, host::kSqlNumeroECFItem,
                         {{"NumeroBilhete", rtl::StrToInt(p.Bilhete)},
                          {"Serial", impressora.Serial},
                          {"Empresa", impressora.Empresa_Codigo},
                          {"PDV", impressora.PDV}});
        KorvaneServidor->InserirLog("Atualizando bilhetes " + p.Bilhete + " Serial " + impressora.Serial);
    }

    void Linha(const data::TDataSet& linha, int n)
    {
        std::unique_ptr<TMSGPA50> passagem = CarregarPassagem(linha);
        const bool ecf = ItemECF(linha) && !DadosECF.ModoEmRede();
        std::unique_ptr<TECF> impressora;
        if (ecf) {
            impressora = host::SerieECF(Conexao, Texto(linha, "Seccionamento_Origem"), Texto(linha, "Bilhete_Empresa"),
                                        Inteiro(linha, "PDV"));
            impressora->PDV = Inteiro(linha, "PDV");
        }
        if (passagem->SitBilh == "C" || passagem->SitBilh == "S") GerarErro("Item da venda cancelado ou substituído.");
        const bool emAberto = passagem->Viagem == rtl::TDateTime();
        if (passagem->TipoBilh == "14" || (passagem->TipoBilh == "02" && AlpId == 0)) PassosRequisicao(linha, *passagem);
        if (passagem->TipoBilh != "02" && AlpId > 0) PassagemTemp(*passagem);
        THistoricoPassagem historico = Historico(linha, *passagem, emAberto);
        std::int32_t passagem_Id = 0;
        Vendas.GravarMSGP50(*passagem, historico, passagem_Id, Conexao);
        passagem->Id = passagem_Id;
        EmbarqueAlternativo(linha, passagem_Id);
        KorvaneServidor->InserirLog("Confirmando venda de passagem - " + passagem->Modelo + " " + passagem->Serie + " " +
                                    passagem->Bilhete);
        if (AlpId > 0) VinculoAlp(*passagem);
        if (ecf) ContadoresECF(*passagem, *impressora, n);
    }

    // The tickets of a PIX sale under the PIX voucher company, with new voucher numbers and a copy of
    // their history. Tickets under that company already keep theirs.
    void RenumerarPIX()
    {
        const std::string pix = TParametro().AsString("EmpresaVoucherPix");
        auto q = Comando(Conexao, kSqlPassagensPIX);
        db::AssignParams(q->Params(), {{"Venda_Id", Venda_Id}, {"EmpresaPix", pix}});
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            const std::string codigo = q->FieldByName("Codigo").AsString();
            const std::string modelo = q->FieldByName("Modelo").AsString();
            const std::string serie = q->FieldByName("Serie").AsString();
            const std::string bilhete = q->FieldByName("Bilhete").AsString();
            const std::string uf = Vendas.SiglaUFSeccionamento(q->FieldByName("CodOrig").AsString());
            std::unique_ptr<TBPe_Bilhete> novo =
                KorvaneServidor->BPe_CalcularSerieBilheteUF(q->FieldByName("CodAgExt").AsString(), pix, "VOUCHER", uf);
            if (!novo || novo->Bilhete.empty())
                GerarErro("Numeração de VOUCHER não encontrada para a empresa " + pix + " na agência " +
                          q->FieldByName("CodAgExt").AsString());
            const std::string novoModelo = PadL(rtl::Trim(novo->Modelo), 10, U' ');
            vendas::Executar(Conexao, kSqlRenumerarPIX,
                             {{"Codigo", pix},
                              {"Modelo", novoModelo},
                              {"Serie", novo->Serie},
                              {"Bilhete", novo->Bilhete},
                              {"Id", q->FieldByName("Id").AsInteger()}});
            vendas::Executar(Conexao, kSqlCopiarHistorico,
                             {{"NovoCodigo", pix},
                              {"NovoModelo", novoModelo},
                              {"NovaSerie", novo->Serie},
                              {"NovoBilhete", novo->Bilhete},
                              {"Codigo", codigo},
                              {"Modelo", modelo},
                              {"Serie", serie},
                              {"Bilhete", bilhete}});
        }
    }

    void Executar(const rtl::Variant& pacote)
    {
        // A sale removed meanwhile (its deletion took the lock first) is not confirmed: rewriting its
        // tickets and answering True would tell the point of sale of a sale that no longer exists.
        if (!vendas::Existe(Conexao, kSqlTravarVenda, {{"Venda_Id", Venda_Id}}) && Venda_Id > 0)
            GerarErro("Venda não encontrada: " + rtl::IntToStr(Venda_Id));
        if (AlpId > 0) vendas::Existe(Conexao, kSqlTravarAlp, {{"Alp_Id", AlpId}});
        data::TClientDataSet linhas;
        linhas.SetData(pacote.AsBytes());
        int n = 0;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) Linha(linhas, ++n);

        TSMPagamento pagamento;
        if (!pagamento.VendaLinkDePagamento(Venda_Id)) {
            ConfirmarNaAgencia(Conexao, Venda_Id, Vendas.DataHoraSeccionamento(Sessao.Seccionamento_Id));
            KorvaneServidor->InserirLog("Confimação da venda nº " + rtl::IntToStr(Venda_Id));
        }
        if (pagamento.VendaPIX(Venda_Id)) RenumerarPIX();
        if (AlpId > 0) {
            TSMAlp alp;
            alp.VerificarPassagemPendenteCX(AlpId, Conexao);
        }
        if (!vendas::Existe(Conexao, kSqlFidelidadeDaVenda, {{"Venda_Id", Venda_Id}}))
            Vendas.GravarTransacaoFidelidade(Venda_Id);
    }
};

// Sets the out value when the scope ends, whichever way.
struct AoSair {
    rpc::Out<std::int32_t>& Id;
    ~AoSair() { *Id = 1000; }
};

} // namespace

bool TSMVendas::ConfirmarValidarVenda(const rtl::Variant& Passagem, std::int32_t FVenda_Id,
                                      const std::string& Linha_Descricao, const std::shared_ptr<TSessao>& Sessao,
                                      std::int32_t AlpId, rpc::Out<double>& /*FTotalDesconto: never written*/,
                                      rpc::Out<std::int32_t>& Id, std::shared_ptr<TZuDadosECF>& ADadosECF)
{
    KorvaneServidor->InserirLog("ConfirmarValidarVenda");
    *Id = 0;
    AoSair fim{Id};
    try {
        if (!Sessao) GerarErro("Sessão não informada.");
        if (!ADadosECF) ADadosECF = std::make_shared<TZuDadosECF>();
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao nivel(conexao);
        Confirmacao c{*this, conexao, FVenda_Id, Linha_Descricao, *Sessao, AlpId, *ADadosECF, FContrato};
        c.Executar(Passagem);
        nivel.Confirmar();
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao confirmar venda: ") + e.what());
        throw rtl::Exception(e.what());
    }
    return true;
}

void TSMVendas::ConfirmarVendaAtendimento(const rtl::Variant& Passagem, std::int32_t FVenda_Id,
                                          const std::string& Linha_Descricao, const std::shared_ptr<TSessao>& Sessao,
                                          std::int32_t AlpId, rpc::Out<double>& FTotalDesconto)
{
    KorvaneServidor->InserirLog("ConfirmarVendaAtendimento");
    auto dados = std::make_shared<TZuDadosECF>();
    rpc::Out<std::int32_t> id;
    ConfirmarValidarVenda(Passagem, FVenda_Id, Linha_Descricao, Sessao, AlpId, FTotalDesconto, id, dados);
}

void TSMVendas::ConfirmarVendaRequisitada(const rtl::Variant& Passagem, std::int32_t FVenda_Id,
                                          const std::string& Linha_Descricao, const std::shared_ptr<TSessao>& Sessao,
                                          std::int32_t AlpId, const std::shared_ptr<TContrato>& Contrato,
                                          double& /*TotalDesconto: stays as given*/,
                                          std::shared_ptr<TZuDadosECF>& ADadosECF)
{
    KorvaneServidor->InserirLog("ConfirmarVendaRequisitada Venda: " + rtl::IntToStr(FVenda_Id));
    // The contract lives for this call only, also when it fails.
    struct Limpar {
        TContrato*& c;
        ~Limpar() { c = nullptr; }
    } limpar{FContrato};
    FContrato = Contrato.get();
    rpc::Out<double> desconto;
    rpc::Out<std::int32_t> id;
    // A requisition header written by a call that fails is rolled back with it: the contract must not
    // keep its id, or a retry with the same contract would skip the header and write pending rows
    // that name a requisition that does not exist.
    const std::int32_t requisicao = Contrato ? Contrato->Requisicao_Id : 0;
    try {
        ConfirmarValidarVenda(Passagem, FVenda_Id, Linha_Descricao, Sessao, AlpId, desconto, id, ADadosECF);
    } catch (...) {
        if (Contrato) Contrato->Requisicao_Id = requisicao;
        throw;
    }
}

void TSMVendas::ConfirmarVendaSeccionamento(std::int32_t pVenda_Id, std::int32_t pAgencia_Id)
{
    KorvaneServidor->InserirLog("ConfirmarVendaSeccionamento Venda: " + rtl::IntToStr(pVenda_Id) +
                                " Seccionamento Id: " + rtl::IntToStr(pAgencia_Id));
    try {
        ConfirmarNaAgencia(KorvaneServidor->ConexaoMysqlGravacao(), pVenda_Id, DataHoraSeccionamento(pAgencia_Id));
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao atualizar venda: ") + e.what());
    }
}

void TSMVendas::ConfirmarVenda_Id(std::int32_t pVenda_Id)
{
    KorvaneServidor->InserirLog("ConfirmarVenda_Id Venda: " + rtl::IntToStr(pVenda_Id));
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlConfirmarVenda, {{"Venda_Id", pVenda_Id}});
}

bool TSMVendas::ConfirmarPOSPendente(const std::shared_ptr<TCartaoPOS>& Dados)
{
    if (!Dados) GerarErro("Dados do cartão POS não informados.");
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlConfirmarPOS,
                     {{"Empresa_Id", Dados->Empresa_Id},
                      {"RedeTEF_Id", Dados->RedeTEF_Id},
                      {"BandeiraTEF_Id", Dados->BandeiraTEF_Id},
                      {"Tipo", Dados->Tipo},
                      {"NumeroDocumento", Dados->NumeroDocumento},
                      {"Id", Dados->Id}});
    return true;
}
