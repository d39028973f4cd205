// TSMImpressos: excess-baggage tickets — the confirmation in its three generations (a ticket of type
// "13" copying the passenger's ticket's trip, numbered on a printed form, a fiscal printer, a BPe or a
// voucher number, tied to it by ExcessoBagagem), its deletion, the list of a ticket's excess tickets
// and the check of a baggage-label number. Tables: MyOrb.MSGPA50, MyOrb.MSGPA50Complemento,
// ExcessoBagagem, ECFItem, EmbarqueItemBagagem and, through the sales module, the sale items.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/Passagem.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

namespace {

// Put before the text of whatever error ends a confirmation, by the catch at the foot of
// ConfirmarExcesso. A ticket that isn't found therefore reaches the caller as "1250
// ConfirmarExcessoBagagem - Passagem não encontrada."
const char* const kPrefixoConfirmacao = "1250 ConfirmarExcessoBagagem - ";
// Thrown when kSqlEmpresaEmitente yields no row for the agency. The \r marks break the message
// into lines for display.
const char* const kSemEmpresaVoucher =
    "\r\rA configuração da empresa emitente do voucher ainda\rnão foi feita para esta agência.\r\r"
    "Informe o comercial sobre este problema!";

// Chosen once per confirmation; it decides where the issuing company comes from, which sale
// records are written, whether the ECF counter moves and whether a print layout is built.
enum class Especie { ECF, VOUCHER, BPE, Impresso };

// The kind of number, read from the form's model.
Especie EspecieDoModelo(const std::string& modelo)
{
    // ECF and BPE are matched as prefixes without regard to case, so "bpe 01" gives BPE. VOUCHER
    // must be the whole trimmed text in capitals, so "VOUCHER 2" falls through to Impresso, as
    // does an empty model. substr(0, 3) accepts texts shorter than three characters.
    if (rtl::SameText(modelo.substr(0, 3), "ECF")) return Especie::ECF;
    const std::string aparado = rtl::Trim(modelo);
    if (aparado == "VOUCHER") return Especie::VOUCHER;
    if (rtl::SameText(aparado.substr(0, 3), "BPE")) return Especie::BPE;
    return Especie::Impresso;
}

// The request's Empresa is compared with the column Codigo, not with the column Empresa. The four
// values are compared as they arrive, with no trimming or padding here, and when several rows
// match, the lowest Id wins.
const char* const kSqlBase =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Empresa AND Modelo = :Modelo AND Serie = :Serie AND Bilhete = :Bilhete"
    " ORDER BY Id LIMIT 1";

// Both joins are inner: an agency with no Pessoa_Id_Emitente, or whose issuer has no
// PessoaEmpresa, gives no row. When the issuer has several companies, the one with the lowest
// PessoaEmpresa.Id is taken.
const char* const kSqlEmpresaEmitente =
    "SELECT PessoaEmpresa.Codigo FROM Seccionamento"
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Seccionamento.Pessoa_Id_Emitente"
    " WHERE Seccionamento.Codigo = :Agencia ORDER BY PessoaEmpresa.Id LIMIT 1";

// The excess ticket: the base ticket's trip and passenger, the request's value and operators. A
// document kind outside the list (NULL included) is written as "OUTROS".
const char* const kSqlInserirExcesso =
    "INSERT INTO MyOrb.MSGPA50 (Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Saida, Viagem, HorInic, HorPart,"
    " CodLin, Linha, Sentido, Categ, CodOrig, CodDes, CodEmb, Desemb, NomePass, NumDoc, Fone, TipLin, Class, TipoSI,"
    " OrgExp, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, ExcBag, CodAgExt, CodOAg, Operador, NumRmd, OperConf, Agencia,"
    " TipoBilh, SitBilh, TipVenda)"
    " SELECT :Codigo, B.Empresa, :Modelo, :Serie, :Bilhete, CURRENT_DATE, CURRENT_TIME, B.Saida, B.Viagem, B.HorInic,"
    "  B.HorPart, B.CodLin, B.Linha, B.Sentido, B.Categ, B.CodOrig, B.CodDes, B.CodEmb, B.Desemb, B.NomePass, B.NumDoc,"
    "  B.Fone, B.TipLin, B.Class, B.TipoSI,"
    "  IF(UPPER(B.OrgExp) IN ('RG', 'CNH', 'CTPS', 'PASSAP', 'OUTROS'), B.OrgExp, 'OUTROS'),"
    "  :Tarifa, 0, 0, 0, 0, 0, :CodAgExt, :CodOAg, :Operador, :NumRMD, :OperConf, :Agencia, '13', 'N', '8'"
    " FROM MyOrb.MSGPA50 B WHERE B.Id = :Base";

// The trip and passenger references come from the base ticket's first complement row, while the
// three amounts all take the excess fare and the discount, tax and fee columns are blanked. If the
// base ticket has no complement row, the SELECT is empty: nothing is inserted and no error is
// raised.
const char* const kSqlInserirComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, TarifaTipo, BPe_Protocolo, EmbarqueRealizado,"
    " Pessoa_Id, IDAmigo, TarifaReal, TarifaPromocional, ValorTotalPago, DescontoMsgPassagem, DescontoValor,"
    " DescontoBeneficio, DescontoPercentagem, ICMSValor, ICMSPercentagem, OutrosTributosValor,"
    " OutrosTributosPercentagem, IntermediacaoValor, IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem)"
    " SELECT :Novo, C.Viagem_Id, C.TarifaTipo, C.BPe_Protocolo, C.EmbarqueRealizado, C.Pessoa_Id, C.IDAmigo,"
    "  :Tarifa, :Tarifa, :Tarifa, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0"
    " FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = :Base ORDER BY C.Id LIMIT 1";

// A fiscal printer is identified by serial, PDV and the agency that owns it, so the same serial
// and PDV registered under another agency doesn't match.
const char* const kSqlItemECF =
    "SELECT ECFItem.Id FROM ECFItem JOIN ECF ON ECF.Id = ECFItem.ECF_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"
    " WHERE ECFItem.Serial = :Serial AND ECFItem.PDV = :PDV AND Seccionamento.Codigo = :Agencia"
    " ORDER BY ECFItem.Id LIMIT 1";

// Starts from the passenger's ticket and follows its links to the excess tickets. One whose
// SitBilh is no longer 'N' drops out of the list although its link row remains.
const char* const kSqlExcessos =
    "SELECT E.Id, P.Codigo, P.Modelo, P.Serie, P.Bilhete FROM ExcessoBagagem E"
    " JOIN MyOrb.MSGPA50 P ON P.Id = E.Passagem_Id_Excesso"
    " WHERE E.Passagem_Id_Bilhete = :Id AND P.SitBilh = 'N' ORDER BY E.Id";

// Runs one writing statement with named parameters; a name used several times in the SQL, such as
// :Tarifa, is given once. The number of rows touched isn't returned, so a statement that matches
// nothing passes silently and callers that care must check beforehand.
void Executar(const char* sql, const db::TParamValues& v)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), v);
    q->ExecSQL();
}

// What a generation does of its own (the table of generations).
struct Geracao {
    // Matters for vouchers alone; when false, the company comes from kSqlEmpresaEmitente and a
    // missing one raises an error.
    bool EmpresaVoucherDoHost; // the first: the host's voucher company of the agency
    bool CopiaComplemento;     // the current one
    // When false, the confirmation adds its items to pVenda_Id without calling FinalizarVenda.
    bool FinalizaVenda;        // the two older ones
};

} // namespace

// One frame for the three generations; the generation's own steps are flagged in `g`.
static bool ConfirmarExcesso(const Geracao& g, TMSGPA50& Passagem, TImpresso& Impresso, std::int32_t Passagem_Marcada_Id,
                             rpc::Out<std::string>& Layout, rpc::Out<std::string>& Impressora,
                             rpc::Out<std::string>& LPP, rpc::Out<std::int32_t>& Altura,
                             rpc::Out<std::int32_t>& Largura, const TSessao& Sessao, bool pObserver,
                             const std::string& pECF, std::int32_t pVenda_Id, std::int32_t& novoId,
                             std::string& codigo)
{
    // Cleared first because just one path fills them, the computerised printed form at the end; on
    // the others the caller gets empty texts and zero sizes.
    Layout = std::string();
    Impressora = std::string();
    LPP = std::string();
    Altura = 0;
    Largura = 0;
    const Especie especie = EspecieDoModelo(Impresso.Modelo_Codigo);
    const std::string modelo = rtl::Trim(Impresso.Modelo_Codigo);
    const std::string serie = rtl::Trim(Impresso.Serie_Codigo);
    // Kept without padding, since the uses differ: the ticket row and the ECF sale item take ten
    // digits, so 1234 becomes "0000001234", while the BPe and printed-form items receive "1234".
    const std::string numero = std::to_string(Impresso.Bilhete_Numero);
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // From here to Commit, any standard exception leads to Rollback, including those thrown by the
    // checks below.
    c->StartTransaction();
    try {
        // The passenger's ticket; without it there is nothing to copy, so nothing is written.
        auto base = KorvaneServidor->GetDataSet(kSqlBase, c,
                                                {{"Empresa", Passagem.Empresa},
                                                 {"Modelo", Passagem.Modelo},
                                                 {"Serie", Passagem.Serie},
                                                 {"Bilhete", Passagem.Bilhete}});
        if (base->IsEmpty()) throw rtl::Exception("Passagem não encontrada.");
        const std::int32_t baseId = base->FieldByName("Id").AsInteger();

        // The company found here goes into the ticket's Codigo, into the BPe or voucher sale item
        // and back to the caller. For the other kinds it is the form's own company.
        if (especie == Especie::VOUCHER) {
            if (g.EmpresaVoucherDoHost) {
                codigo = KorvaneServidor->Empresa_CodigoVoucher(Sessao.Seccionamento_Codigo);
            } else {
                auto e = KorvaneServidor->GetDataSet(kSqlEmpresaEmitente, c, {{"Agencia", Sessao.Seccionamento_Codigo}});
                if (e->IsEmpty()) throw rtl::Exception(kSemEmpresaVoucher);
                codigo = e->FieldByName("Codigo").AsString();
            }
        } else {
            codigo = Impresso.Empresa_Codigo;
        }

        // This inner catch adds context and throws again; the outer one then rolls back and puts
        // its prefix in front.
        try {
            Executar(kSqlInserirExcesso, {{"Codigo", codigo},
                                          {"Modelo", PadL(modelo, 10, U' ')},
                                          {"Serie", PadL(serie, 5, U' ')},
                                          {"Bilhete", PadL(numero, 10, U'0')},
                                          {"Tarifa", Passagem.Tarifa},
                                          {"CodAgExt", Passagem.CodAgExt},
                                          {"CodOAg", Passagem.CodOAg},
                                          {"Operador", Passagem.Operador},
                                          {"NumRMD", Passagem.NumRMD},
                                          {"OperConf", Passagem.OpConfir},
                                          {"Agencia", Sessao.Seccionamento_Codigo},
                                          {"Base", baseId}});
        } catch (const std::exception& e) {
            throw rtl::Exception("Erro ao gravar a passagem número " + Passagem.Bilhete + ".\r" + e.what());
        }
        // Must be read before the next INSERT on this connection, which could replace the value.
        // Everything below refers to the new ticket by this id.
        novoId = KorvaneServidor->GetLastInsertId(c);

        // The try block is the body of the if, so the older generations skip both the copy and its
        // error handling.
        if (g.CopiaComplemento) try {
                Executar(kSqlInserirComplemento, {{"Novo", novoId}, {"Tarifa", Passagem.Tarifa}, {"Base", baseId}});
            } catch (const std::exception& e) {
                throw rtl::Exception(std::string("Problemas ao gerar clone complemento excesso de bagagem: ") + e.what());
            }
        // The link is filed under the id the caller sent, not under baseId, and that is the id
        // VerificarExcessoBagagem searches by. ExcluirExcessoBagagem finds the same row from the
        // other side, by Passagem_Id_Excesso.
        Executar("INSERT INTO ExcessoBagagem (Passagem_Id_Bilhete, Passagem_Id_Excesso) VALUES (:Bilhete, :Excesso)",
                 {{"Bilhete", Passagem_Marcada_Id}, {"Excesso", novoId}});

        TSMVendas vendas;
        // Vouchers and BPe share one kind of sale item, with the company resolved above. ECF and
        // printed forms use the form's company and also call GravarVOUCHERInformatizadoECF; a
        // printed form is first marked as used, on the connection that holds the open transaction.
        switch (especie) {
        case Especie::ECF:
            vendas.GravarVendaItemECF(pVenda_Id, Impresso.Empresa_Codigo, modelo, serie, PadL(numero, 10, U'0'), novoId);
            vendas.GravarVOUCHERInformatizadoECF(novoId, pVenda_Id);
            break;
        case Especie::VOUCHER:
        case Especie::BPE:
            vendas.GravarVendaItemBPe(pVenda_Id, codigo, modelo, serie, numero, novoId);
            break;
        case Especie::Impresso:
            vendas.MarcarImpressoComoUtilizado(Impresso.Empresa_Codigo, modelo, serie, Impresso.Bilhete_Numero, c);
            vendas.GravarVendaItem(pVenda_Id, Impresso.Empresa_Codigo, modelo, serie, numero);
            vendas.GravarVOUCHERInformatizadoECF(novoId, pVenda_Id);
            break;
        }

        // The history is filed under the new ticket, and its last line names the passenger's
        // ticket, so the origin can be read from the text alone.
        vendas.HistoricoPassagem(novoId, "Operação.....: Confirmação de excesso\r\nData e hora..: " +
                                             rtl::DateTimeToStr(KorvaneServidor->GetDataHoraServidor()) +
                                             " ( Servidor ) \r\nSeccionamento: " + Sessao.Seccionamento_Codigo +
                                             " - " + Sessao.Seccionamento_Nome + "\r\nUsuário......: " +
                                             Sessao.Funcionario_CodigoSAT + " - " + Sessao.Funcionario_NomeUsual +
                                             "\r\nPassagem.....: " + Passagem.Empresa + " " + Passagem.Modelo + " " +
                                             Passagem.Serie + " " + Passagem.Bilhete + "\r\n");

        // Stores the number just issued on the printer's item, unless the caller is an observer.
        // When no item matches, itemId is 0, and the log line showing Id = 0 is the sign of it.
        if (especie == Especie::ECF && !pObserver) {
            auto item = KorvaneServidor->GetDataSet(
                kSqlItemECF, c, {{"Serial", pECF}, {"PDV", Passagem.PDV}, {"Agencia", Sessao.Seccionamento_Codigo}});
            const std::int32_t itemId = item->IsEmpty() ? 0 : item->FieldByName("Id").AsInteger();
            KorvaneServidor->InserirLog("Carregar ECF - ECFItem_Id Id =  " + std::to_string(itemId) +
                                        " Numero ECF: " + pECF);
            Executar("UPDATE ECFItem SET NumeroBilhete = :Numero WHERE Id = :Id",
                     {{"Numero", Impresso.Bilhete_Numero}, {"Id", itemId}});
            KorvaneServidor->InserirLog("Atualizando bilhetes " + numero + " PDV " + std::to_string(Passagem.PDV));
        }
        // Comes after the sale items and the history are written, and still before Commit, so a
        // failure here ends in the catch below.
        if (g.FinalizaVenda) vendas.FinalizarVenda(pVenda_Id);

        // The computerised printed form's layout; electronic numbers print elsewhere.
        if (especie == Especie::Impresso && Impresso.Informatizado &&
            !TParametro(c).AsBoolean("BPeHabilitado_Seccionamento", Passagem.CodAgExt))
            vendas.GerarLayoutImpressao(Impresso.Empresa_Codigo, modelo, serie, numero, Sessao.Terminal_Id, Layout,
                                        Impressora, LPP, Altura, Largura, "", "", "");
        // Committed after the layout is built: if the layout fails, the ticket isn't confirmed.
        c->Commit();
        return true;
    } catch (const std::exception& e) {
        // Rollback comes before the new exception is thrown, so the connection isn't left inside
        // an open transaction.
        c->Rollback();
        throw rtl::Exception(std::string(kPrefixoConfirmacao) + e.what());
    }
}

// The current generation: copies the complement, leaves the sale unfinalised and returns the new
// ticket's id.
bool TSMImpressos::ConfirmarExcessoBagagem_v3(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                              std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                              rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                              rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                              std::shared_ptr<TSessao>& Sessao, bool pObserver, const std::string& pECF,
                                              bool /*ECFHabilitada*/, std::int32_t pVenda_Id,
                                              rpc::Out<std::int32_t>& pPassagem_Id)
{
    // Zeroed before the work, so a confirmation that throws leaves 0 here instead of an old id.
    pPassagem_Id = 0;
    std::int32_t id = 0;
    std::string codigo;
    // The shared frame takes references, so null pointers must be replaced first. The parameters
    // are themselves references, so the caller's pointer receives the new object too; a null
    // Sessao is replaced by a temporary for the call alone.
    if (!Passagem) Passagem = std::make_shared<TMSGPA50>();
    if (!Impresso) Impresso = std::make_shared<TImpresso>();
    const bool ok = ConfirmarExcesso({false, true, false}, *Passagem, *Impresso, Passagem_Marcada_Id, Layout, Impressora,
                                     LPP, Altura, Largura, Sessao ? *Sessao : TSessao{}, pObserver, pECF, pVenda_Id, id,
                                     codigo);
    pPassagem_Id = id;
    return ok;
}

// Finalises the sale and doesn't copy the complement. The caller gets the new ticket's identity as
// four texts instead of its id.
bool TSMImpressos::ConfirmarExcessoBagagem_v2(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                              std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                              rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                              rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                              std::shared_ptr<TSessao>& Sessao, bool pObserver, const std::string& pECF,
                                              bool /*ECFHabilitada*/, std::int32_t pVenda_Id,
                                              rpc::Out<std::string>& pEmpresa, rpc::Out<std::string>& pModelo,
                                              rpc::Out<std::string>& pSerie, rpc::Out<std::string>& pBilhete)
{
    std::int32_t id = 0;
    std::string codigo;
    if (!Passagem) Passagem = std::make_shared<TMSGPA50>();
    if (!Impresso) Impresso = std::make_shared<TImpresso>();
    const bool ok = ConfirmarExcesso({false, false, true}, *Passagem, *Impresso, Passagem_Marcada_Id, Layout, Impressora,
                                     LPP, Altura, Largura, Sessao ? *Sessao : TSessao{}, pObserver, pECF, pVenda_Id, id,
                                     codigo);
    // Set after success, since a failure leaves by exception. For a voucher this is the issuing
    // company that was looked up, which may differ from Impresso->Empresa_Codigo.
    pEmpresa = codigo;
    pModelo = rtl::Trim(Impresso->Modelo_Codigo);
    pSerie = rtl::Trim(Impresso->Serie_Codigo);
    // Without the leading zeros stored in the ticket row: 1234 is returned as "1234", while
    // Bilhete holds "0000001234".
    pBilhete = std::to_string(Impresso->Bilhete_Numero);
    return ok;
}

// Takes the voucher company from the host and finalises the sale. The new id and company stay in
// local variables, so the caller learns no more than success or an exception.
bool TSMImpressos::ConfirmarExcessoBagagem(std::shared_ptr<TMSGPA50>& Passagem, std::shared_ptr<TImpresso>& Impresso,
                                           std::int32_t Passagem_Marcada_Id, rpc::Out<std::string>& Layout,
                                           rpc::Out<std::string>& Impressora, rpc::Out<std::string>& LPP,
                                           rpc::Out<std::int32_t>& Altura, rpc::Out<std::int32_t>& Largura,
                                           std::shared_ptr<TSessao>& Sessao, bool pObserver, const std::string& pECF,
                                           bool /*ECFHabilitada*/, std::int32_t pVenda_Id)
{
    std::int32_t id = 0;
    std::string codigo;
    if (!Passagem) Passagem = std::make_shared<TMSGPA50>();
    if (!Impresso) Impresso = std::make_shared<TImpresso>();
    return ConfirmarExcesso({true, false, true}, *Passagem, *Impresso, Passagem_Marcada_Id, Layout, Impressora, LPP,
                            Altura, Largura, Sessao ? *Sessao : TSessao{}, pObserver, pECF, pVenda_Id, id, codigo);
}

// The excess ticket and what was written for it here, in one transaction (the sale items, the form's
// used mark and the printer's counter stay).
bool TSMImpressos::ExcluirExcessoBagagem(std::int32_t pPassagem_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        auto p = KorvaneServidor->GetDataSet("SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id", c,
                                             {{"Id", pPassagem_Id}});
        // Checked before StartTransaction, so an unknown id opens no transaction.
        if (p->IsEmpty()) throw rtl::Exception("Passagem não encontrada.");
        // Read while the ticket row still exists, because MSATA63 is deleted by company, model,
        // series and number rather than by id. Each part is trimmed and padded again to a fixed
        // width: company "12" becomes "00012" and number "1234" becomes "0000001234".
        const db::TParamValues identidade{
            {"Codigo", PadL(rtl::Trim(p->FieldByName("Codigo").AsString()), 5, U'0')},
            {"Modelo", PadL(rtl::Trim(p->FieldByName("Modelo").AsString()), 10, U' ')},
            {"Serie", PadL(rtl::Trim(p->FieldByName("Serie").AsString()), 5, U' ')},
            {"Bilhete", PadL(rtl::Trim(p->FieldByName("Bilhete").AsString()), 10, U'0')}};
        const db::TParamValues id{{"Id", pPassagem_Id}};
        c->StartTransaction();
        try {
            // Rows that point to the ticket go first and the ticket row after them. A table
            // without a matching row is no error, so the same sequence serves every kind of
            // number.
            Executar("DELETE FROM ExcessoBagagem WHERE Passagem_Id_Excesso = :Id", id);
            Executar("DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Vinculada = :Id", id);
            Executar("DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id", id);
            Executar("DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id", id);
            Executar("DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id", id);
            Executar("DELETE FROM MyOrb.MSATA63 WHERE CCODIGO = :Codigo AND CMOD = :Modelo AND CSERIE = :Serie"
                     " AND CBILHET = :Bilhete",
                     identidade);
            c->Commit();
        } catch (...) {
            // Undoes the deletions and passes the same exception on; the outer catch adds the
            // message prefix.
            c->Rollback();
            throw;
        }
        return true;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao realizar exclusão de passagem: ") + e.what());
    }
}

// Expects the passenger's ticket id and returns the rows of kSqlExcessos as a variant, in the
// order the links were created by Id.
rtl::Variant TSMImpressos::VerificarExcessoBagagem(std::int32_t pPassagem_Id)
{
    return KorvaneServidor->ResultOleVariantMaster(kSqlExcessos, {{"Id", pPassagem_Id}});
}

bool TSMImpressos::ImpressoEtiquetaDeBagagemJaInformado(const std::string& sEmpresa, const std::string& sModelo,
                                                        const std::string& sSerie, std::int32_t iNumero)
{
    // SELECT EXISTS always returns one row, with 0 or 1, so the field can be read without testing
    // IsEmpty. The values are compared as given, without the trimming or padding used for tickets,
    // and the query runs on the read connection.
    auto q = KorvaneServidor->GetDataSet(
        "SELECT EXISTS(SELECT 1 FROM EmbarqueItemBagagem WHERE Empresa = :Empresa AND Modelo = :Modelo"
        " AND Serie = :Serie AND Numero = :Numero) AS Existe",
        KorvaneServidor->ConexaoMysqlLeitura(),
        {{"Empresa", sEmpresa}, {"Modelo", sModelo}, {"Serie", sSerie}, {"Numero", iNumero}});
    return q->FieldByName("Existe").AsInteger() != 0;
}
