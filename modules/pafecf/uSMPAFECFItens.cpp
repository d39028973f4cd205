// TSMPAFECF: the fiscal printer's coupon data — a ticket's printed coupon stamped on its sale items,
// the general-report items and coupon confirmations, a sale back to unconfirmed and the check that a
// ticket's coupon was printed. Tables: VendaItemECF, ECFItem, ECFItem_RG, ECFItem_Confirmado, Venda,
// MyOrb.MSGPA50. No transaction: each statement stands on its own.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo.h"
#include "host/uSMContainer.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The counters the printer sends as they are; an empty one is NULL (the columns are numbers).
const char* const kSqlCarimbarItens =
    "UPDATE VendaItemECF SET NumeroECF = :NumeroECF, CRZ = :CRZ, CRO = :CRO, CBP = :CBP, COOVinculado = :COOVinculado,"
    " MFAdicional = :MFAdicional, NumeroOrdemUsuarioECF = :NumeroOrdemUsuario, GRG = :GRG, GNF = :GNF, CCF = :CCF,"
    " COO = :COO, ECFItem_Id = :ECFItem_Id, Totalizador = :Totalizador, DataImpressao = :DataImpressao,"
    " HoraImpressao = :HoraImpressao WHERE MSGPA50_Id = :Passagem_Id";

// The printer's item at the cashier's point of sale; an item without a point of sale (NULL) is not it.
const char* const kSqlUltimoBilhete =
    "UPDATE ECFItem JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    " SET ECFItem.NumeroBilhete = :NumeroBilhete"
    " WHERE ECFItem.Serial = :Serial AND PessoaEmpresa.Codigo = :Empresa AND ECFItem.PDV = :PDV";

// Touches a single sale item by its own Id, whereas kSqlCarimbarItens stamps all items of a
// ticket. These two columns are the ones kSqlItemDaPassagem tests to tell whether the coupon was
// printed.
const char* const kSqlDataImpressao =
    "UPDATE VendaItemECF SET DataImpressao = :Data, HoraImpressao = :Hora WHERE Id = :Id";

// Several sale items can carry the same coupon, since a ticket's items are stamped together; the
// lowest Id stands for them.
const char* const kSqlItemVinculado =
    "SELECT Id FROM VendaItemECF WHERE NumeroECF = :NumeroECF AND COO = :COO AND CCF = :CCF ORDER BY Id LIMIT 1";

// A plain insert, without the duplicate-key update of kSqlConfirmado. VendaItemECF_Id stays NULL
// when the document is not linked to a sale item.
const char* const kSqlInserirRG =
    "INSERT INTO ECFItem_RG (ECFItem_Id, Agencia, DataRegistro, HoraRegistro, COO, CRZ, CDC, GRG, GNF, TipoDoc, Valor,"
    " Totalizador, VendaItemECF_Id)"
    " VALUES (:ECFItem_Id, :Agencia, :DataRegistro, :HoraRegistro, :COO, :CRZ, :CDC, :GRG, :GNF, :TipoDoc, :Valor,"
    " :Totalizador, :VendaItemECF_Id)";

// One row per (printer, COO, CCF) under the table's unique key: a repeat updates the flag, and
// LAST_INSERT_ID(Id) hands the existing row's id to the SELECT after it, also when two calls meet.
const char* const kSqlConfirmado =
    "INSERT INTO ECFItem_Confirmado (ECFItem_Id, COO, CCF, Confirmado) VALUES (:ECFItem_Id, :COO, :CCF, :Confirmado)"
    " ON DUPLICATE KEY UPDATE Confirmado = VALUES(Confirmado), Id = LAST_INSERT_ID(Id)";

// Repeating it on a sale that is already unconfirmed changes nothing.
const char* const kSqlVendaPendente = "UPDATE Venda SET Confirmada = 0 WHERE Id = :Id";

// A ticket without a company code (NULL) matches any company.
const char* const kSqlItemDaPassagem =
    "SELECT VendaItemECF.Id, VendaItemECF.DataImpressao IS NOT NULL AND VendaItemECF.HoraImpressao IS NOT NULL"
    " AS Impresso FROM VendaItemECF JOIN MyOrb.MSGPA50 ON MyOrb.MSGPA50.Id = VendaItemECF.MSGPA50_Id"
    " WHERE (MyOrb.MSGPA50.Codigo IS NULL OR MyOrb.MSGPA50.Codigo = :Empresa) AND MyOrb.MSGPA50.Modelo = :Modelo"
    " AND MyOrb.MSGPA50.Serie = :Serie AND MyOrb.MSGPA50.Bilhete = :Bilhete ORDER BY VendaItemECF.Id LIMIT 1";

// In this format nn stands for minutes. Only the time of day is kept, so any date in the value is
// dropped: 5 March 18:05:09 becomes "18:05:09".
rtl::Variant Hora(rtl::TDateTime t) { return rtl::Variant(rtl::FormatDateTime("hh:nn:ss", t)); }

} // namespace

// Works in three stages: it finds the printer registered for the ticket's agency, company and
// point of sale, converts the numeric texts, and then writes twice. The first write stamps the
// coupon on the ticket's sale items, the second stores the ticket number on the printer. Calling
// it again with the same data writes the same values.
bool TSMPAFECF::InserirDadosVendaItemECF(const std::shared_ptr<TZuDadosECF>& ADadosECF,
                                         const std::shared_ptr<TMSGPA50>& Passagem)
{
    // Both pointers are dereferenced just below, so these checks have to stay ahead of the
    // references.
    if (!ADadosECF) GerarErro("Dados ECF não informados.");
    if (!Passagem) GerarErro("Passagem não informada.");
    const TZuDadosECF& d = *ADadosECF;
    const TMSGPA50& p = *Passagem;

    // Declared outside the block because it is still needed for the log and the last update, after
    // the TSMImpressos module has been destroyed.
    std::shared_ptr<TECF> ecf;
    {
        TSMImpressos impressos;
        // This printer comes from the ticket, while the stamp on the sale items uses the serial in
        // ADadosECF. The two serials are separate inputs and are not compared here.
        ecf = impressos.SerieECF(p.Agencia, p.Empresa, p.PDV);
    }
    KorvaneServidor->InserirLog("Carregar ECF - Confirmando vinculo Agencia: " + p.Agencia + " Empresa: " + p.Empresa +
                                " PDV: " + std::to_string(p.PDV));
    KorvaneServidor->InserirLog("Carregar ECF - Confirmando vinculo  Numero do Bilhete: " +
                                std::to_string(ecf->NumeroBilhete));

    // Every counter is converted before the first write, so that a bad one leaves nothing half done.
    const std::int32_t grg = rtl::StrToInt(d.GRG());
    const std::int32_t gnf = rtl::StrToInt(d.GNF());
    // An empty text is not a number either, so GRG, GNF, CCF and COO are mandatory, unlike the
    // counters bound through pafecf::Opcional below.
    const std::int32_t ccf = rtl::StrToInt(d.CCF());
    const std::int32_t coo = rtl::StrToInt(d.COO());
    // Leading zeros disappear in the conversion: ticket "0000000123" is stored on the printer as
    // 123.
    const std::int32_t bilhete = rtl::StrToInt(p.Bilhete);

    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::int32_t impressora = pafecf::ImpressoraPorSerial(c, d.NumeroFabricacaoECF());
    KorvaneServidor->InserirLog("Carregar ECF - ECFItem_Id Id =  " + std::to_string(impressora) +
                                " Numero ECF: " + d.NumeroFabricacaoECF());
    // The condition is the ticket, not one item, so all its sale items receive the same coupon
    // data.
    KorvaneServidor->ExecuteSQL(kSqlCarimbarItens, c,
                                {{"NumeroECF", d.NumeroFabricacaoECF()},
                                 {"CRZ", pafecf::Opcional(d.CRZ())},
                                 {"CRO", pafecf::Opcional(d.CRO())},
                                 {"CBP", pafecf::Opcional(d.CBP())},
                                 {"COOVinculado", pafecf::Opcional(d.COOVinculado())},
                                 {"MFAdicional", d.MFDAdicional()},
                                 {"NumeroOrdemUsuario", pafecf::Opcional(d.NumeroOrdemUsuario())},
                                 {"GRG", grg},
                                 {"GNF", gnf},
                                 {"CCF", ccf},
                                 {"COO", coo},
                                 // an unregistered serial references no printer
                                 {"ECFItem_Id", impressora == 0 ? rtl::Null : rtl::Variant(impressora)},
                                 {"Totalizador", d.TotalizadorParcial()},
                                 {"DataImpressao", pafecf::Dia(d.DataEmissao())},
                                 {"HoraImpressao", Hora(d.HoraEmissao())},
                                 {"Passagem_Id", p.Id}});

    // Serial and company come from the printer found through the ticket, the point of sale from
    // the ticket itself; all three must match for the number to be stored.
    KorvaneServidor->ExecuteSQL(
        kSqlUltimoBilhete, c,
        {{"NumeroBilhete", bilhete}, {"Serial", ecf->Serial}, {"Empresa", ecf->Empresa_Codigo}, {"PDV", p.PDV}});
    KorvaneServidor->InserirLog("Atualizando bilhetes Empresa: " + ecf->Empresa_Codigo + " PDV: " +
                                std::to_string(p.PDV) + " Numero Bilhete: " + p.Bilhete +
                                " Numero de Serie: " + ecf->Serial);
    // The changed-row counts are not examined: true means that both statements ran, not that a row
    // matched.
    return true;
}

// Sets only the print date and time and leaves the coupon's counters alone. An item that had
// neither counts as printed afterwards.
void TSMPAFECF::AtualizarVendaItemECF(std::int32_t pVendaItemECF_Id, rtl::TDateTime pData, rtl::TDateTime pHora)
{
    KorvaneServidor->ExecuteSQL(kSqlDataImpressao, KorvaneServidor->ConexaoMysqlGravacao(),
                                {{"Data", pafecf::Dia(pData)}, {"Hora", Hora(pHora)}, {"Id", pVendaItemECF_Id}});
}

// Records one general-report document. The link to a sale item is resolved first, because its id
// is one of the inserted values.
bool TSMPAFECF::InserirDadosECFItem_RG(const std::shared_ptr<TECFItem_RG>& ADados)
{
    if (!ADados) GerarErro("Dados ECF não informados.");
    const TECFItem_RG& d = *ADados;
    db::Connection* leitura = KorvaneServidor->ConexaoMysqlLeitura();
    rtl::Variant vinculo = rtl::Null;
    // The search runs only when the data carries a link. If no sale item has that serial, COO and
    // CCF, vinculo stays NULL and the document is inserted all the same.
    if (d.TemVinculo()) {
        auto q = pafecf::Abrir(leitura, kSqlItemVinculado,
                               {{"NumeroECF", d.NumeroFabricacaoECF()}, {"COO", d.COOVinculo()}, {"CCF", d.CCFVinculo()}});
        if (!q->IsEmpty()) vinculo = q->FieldByName("Id").AsInteger();
    }
    // The printer is looked up on the read connection, but the row goes in through the write
    // connection. An unregistered serial is bound as 0 here, not as NULL as in
    // InserirDadosVendaItemECF. Counters sent empty become NULL.
    KorvaneServidor->ExecuteSQL(kSqlInserirRG, KorvaneServidor->ConexaoMysqlGravacao(),
                                {{"ECFItem_Id", pafecf::ImpressoraPorSerial(leitura, d.NumeroFabricacaoECF())},
                                 {"Agencia", d.Agencia()},
                                 {"DataRegistro", pafecf::Dia(d.DataRegistro())},
                                 {"HoraRegistro", Hora(d.HoraRegistro())},
                                 {"COO", pafecf::Opcional(d.COO())},
                                 {"CRZ", pafecf::Opcional(d.CRZ())},
                                 {"CDC", pafecf::Opcional(d.CDC())},
                                 {"GRG", pafecf::Opcional(d.GRG())},
                                 {"GNF", pafecf::Opcional(d.GNF())},
                                 {"TipoDoc", d.TipoDocumento()},
                                 {"Valor", d.Valor()},
                                 {"Totalizador", d.Totalizador()},
                                 {"VendaItemECF_Id", vinculo}});
    return true;
}

// Returns the id of the confirmation row, whether it was created or updated. For printer 7, COO
// 120 and CCF 45, a first call with false inserts a row; a second with true sets its Confirmado to
// 1 and returns the same id.
std::int32_t TSMPAFECF::InserirECFConfirmado(const std::string& ANumeroECF, const std::string& ACOO,
                                             const std::string& ACCF, bool AConfirmado)
{
    // One connection must serve both the insert and GetLastInsertId, because MySQL keeps the last
    // insert id per connection.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // An unregistered serial files its confirmations under printer 0.
    const std::int32_t impressora = pafecf::ImpressoraPorSerial(KorvaneServidor->ConexaoMysqlLeitura(), ANumeroECF);
    KorvaneServidor->ExecuteSQL(
        kSqlConfirmado, c,
        {{"ECFItem_Id", impressora}, {"COO", ACOO}, {"CCF", ACCF}, {"Confirmado", AConfirmado ? 1 : 0}});
    // Has to follow the statement directly: another insert on the same connection would replace
    // the id.
    return KorvaneServidor->GetLastInsertId(c);
}

// An id that matches no sale goes unnoticed, since the changed-row count is not read.
void TSMPAFECF::VendaPendente(std::int32_t AVenda_Id)
{
    KorvaneServidor->ExecuteSQL(kSqlVendaPendente, KorvaneServidor->ConexaoMysqlGravacao(), {{"Id", AVenda_Id}});
}

// Has three outcomes: an error when no sale item belongs to the ticket, false when its first item
// lacks a print date or time, and true when it has both.
bool TSMPAFECF::VerificarPassagemEmitidaECF(const std::string& pEmpresa, const std::string& pSerie,
                                            const std::string& pModelo, const std::string& pBilhete,
                                            rpc::Out<std::int32_t>& oId)
{
    // Set before the query, so that the output holds a defined value even when the search ends in
    // an error.
    oId = 0;
    // The ticket's key columns hold fixed-width text, so each part is padded on the left to match:
    // company "12" becomes "00012", ticket "123" becomes "0000000123", while model and series are
    // filled with spaces. Without the padding the equality tests would miss the row.
    auto q = pafecf::Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlItemDaPassagem,
                           {{"Empresa", PadL(pEmpresa, 5, U'0')},
                            {"Modelo", PadL(pModelo, 10, U' ')},
                            {"Serie", PadL(pSerie, 5, U' ')},
                            {"Bilhete", PadL(pBilhete, 10, U'0')}});
    if (q->IsEmpty()) GerarErro("Passagem não encontrada!");
    // Assigned before the printed test, so the caller gets the item's id also when the answer is
    // false.
    oId = q->FieldByName("Id").AsInteger();
    // Impresso is built from IS NOT NULL tests, so it is 1 or 0 and never NULL.
    return q->FieldByName("Impresso").AsInteger() == 1;
}
