// TSMImpressos: the fiscal printers (ECF) of a point of sale — the printers with their next ticket
// numbers, the fiscal data recorded for a ticket, and the maintenance set of an agency's printers that
// the provider dspECF serves. Tables: ECF, ECFItem, Seccionamento, PessoaEmpresa, Pessoa, MyOrb.MSGPA50,
// VendaItemECF.
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/impressos/NumeroBilhete.h"
#include "modules/impressos/uSMImpressos.h"
#include "modules/vendas/CarregadorPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"

#include <array>
#include <string>

namespace {

// One agency's printer group; pId carries a new group's id back after an insert (a 64-bit zero, as
// the database types a product with a 64-bit literal).
const char* const kSqlECF =
    "SELECT ECF.Id, ECF.Seccionamento_Id, Seccionamento.Codigo AS Seccionamento_Codigo,"
    " Seccionamento.Nome AS Seccionamento_Nome, 0 * 9223372036854775807 AS pId"
    " FROM ECF JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id WHERE ECF.Id = :Id";

// The printers of the group (linked through the master field Id). The company's columns are
// correlated look-ups so that the statement reads one table and its key keeps its auto-increment mark.
const char* const kSqlECFItem =
    "SELECT ECFItem.Id, ECFItem.ECF_Id, ECFItem.Pessoa_Id,"
    " (SELECT PessoaEmpresa.Codigo FROM PessoaEmpresa WHERE PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    "   ORDER BY PessoaEmpresa.Id LIMIT 1) AS Empresa_Codigo,"
    " (SELECT Pessoa.NomeUsual FROM Pessoa WHERE Pessoa.Id = ECFItem.Pessoa_Id) AS Empresa_NomeUsual,"
    " ECFItem.Serial, ECFItem.Porta, ECFItem.PDV, ECFItem.Sequencial, ECFItem.Serie, ECFItem.NumeroBilhete,"
    " ECFItem.TipoECF, ECFItem.ModeloECF, ECFItem.MarcaECF, ECFItem.NumeroOrdemUsuarioECF, ECFItem.MFAdicional,"
    " ECFItem.NSerieCrip, ECFItem.GTCrip, ECFItem.ICMS"
    " FROM ECFItem WHERE ECFItem.ECF_Id = :Id ORDER BY ECFItem.PDV";

const char* const kSqlImpressoras =
    "SELECT PessoaEmpresa.Codigo AS Empresa_Codigo, Seccionamento.Codigo AS Seccionamento_Codigo, ECFItem.Serial,"
    " ECFItem.Serie, CONCAT('ECF', Seccionamento.Codigo, LPAD(IFNULL(ECFItem.Sequencial, 0), 2, '0')) AS Modelo,"
    " ECFItem.Sequencial, ECFItem.Porta, ECFItem.NumeroBilhete"
    " FROM ECFItem JOIN ECF ON ECF.Id = ECFItem.ECF_Id JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"
    " LEFT JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    " WHERE Seccionamento.Codigo = :Seccionamento AND ECFItem.PDV = :PDV ORDER BY ECFItem.Id";

const char* const kSqlDadosEmissao =
    "SELECT COO, CCF, NumeroECF FROM VendaItemECF WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1";

const std::array<vendas::CampoCarga, 9> kCamposImpressoras = {
    vendas::CampoTexto("Empresa_Codigo", 5), vendas::CampoTexto("Seccionamento_Codigo", 4),
    vendas::CampoTexto("Serial", 20),        vendas::CampoTexto("Serie", 5),
    vendas::CampoTexto("Modelo", 10),        vendas::CampoInteiro("Sequencial"),
    vendas::CampoTexto("Porta", 5),          vendas::CampoInteiro("NumeroBilhete"),
    vendas::CampoInteiro("Bilhete")};

std::string Texto(const data::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

} // namespace

rtl::Variant TSMImpressos::ImpressorasECF(const std::string& pSeccionamento_Codigo, std::int32_t pPDV)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlLeitura();
    data::TClientDataSet cds;
    vendas::DefinirCampos(cds, kCamposImpressoras);
    auto q = KorvaneServidor->GetDataSet(kSqlImpressoras, c, {{"Seccionamento", pSeccionamento_Codigo}, {"PDV", pPDV}});
    vendas::CopiarLinhas(cds, *q, [&](data::TClientDataSet& d, db::Query& item) {
        // The next number: the highest at or above the newest ticket's of the model, else the printer's own.
        const auto numero = impressos::MaiorBilheteDesdeUltimo(c, Texto(item.FieldByName("Empresa_Codigo")),
                                                               PadL(Texto(item.FieldByName("Modelo")), 10, U' '),
                                                               PadL(Texto(item.FieldByName("Serie")), 5, U' '));
        if (numero) d.FieldByName("NumeroBilhete").SetAsInteger(*numero);
    });
    return rtl::Variant(cds.Data());
}

std::shared_ptr<TZuDadosECF> TSMImpressos::CarregarDadosEmissaoECF(std::int32_t pPassagem_Id)
{
    auto dados = std::make_shared<TZuDadosECF>();
    auto q = KorvaneServidor->GetDataSet(kSqlDadosEmissao, KorvaneServidor->ConexaoMysqlLeitura(), {{"Id", pPassagem_Id}});
    if (!q->IsEmpty()) {
        dados->SetNumeroFabricacaoECF(Texto(q->FieldByName("NumeroECF")));
        dados->SetCCF(Texto(q->FieldByName("CCF")));
        dados->SetCOO(Texto(q->FieldByName("COO")));
    }
    return dados;
}

void TSMImpressos::DSServerModuleCreate()
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (db::Query* q : {&QECF, &QECFItem})
        if (q->GetConnection() != c) {
            q->Close();
            q->SetConnection(c);
        }
}

void TSMImpressos::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

void TSMImpressos::MontarProviderECF()
{
    QECF.SetSQL(kSqlECF);
    QECFItem.SetSQL(kSqlECFItem);
    dspECF.DataSet = &QECF;
    dspECF.TableName = "ECF";
    dspECF.KeyFields = "Id";
    dspECF.NoUpdateFields = "pId;Seccionamento_Codigo;Seccionamento_Nome";
    db::TProviderDataSet& itens = dspECF.AddDetail("QECFItem", &QECFItem);
    itens.TableName = "ECFItem";
    itens.KeyFields = "Id";
    itens.NoUpdateFields = "Empresa_Codigo;Empresa_NomeUsual";
    dspECF.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
    dspECF.BeforeUpdateRecord = [](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool&) {
        if (kind == db::ukInsert && rec.Master() && rec.Master()->UpdateKind() == db::ukInsert)
            rec.SetNewValue("ECF_Id", rec.Master()->Value("pId"));
    };
    dspECF.AfterUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        dspECFAfterUpdateRecord(rec, kind);
    };
}

// A new printer group's id goes back to the client in pId, and to the printers inserted under it in
// the same packet through their ECF_Id.
void TSMImpressos::dspECFAfterUpdateRecord(db::TDeltaRecord& rec, db::TUpdateKind kind)
{
    if (!rec.DataSetName().empty() || kind != db::ukInsert) return;
    const std::int32_t id = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
    rec.SetNewValue("pId", static_cast<std::int64_t>(id));
}
