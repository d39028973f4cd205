// The payment forms of a sale. A sale's payment forms come from its legacy settlement lines when it has
// any, otherwise from its sale payments, never both. Every statement runs on the session's write
// connection, outside any transaction of its own, so that a caller inside one sees its own rows.
// Packets built field by field cut a longer text to the field's size.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <exception>
#include <memory>
#include <string>

namespace {

const char* const kVendaPIX = "SELECT 1 FROM VendaPagamento WHERE Venda_Id = :Venda_Id AND Tipo = 'PIX' LIMIT 1";

const char* const kVendaLink =
    "SELECT 1 FROM VendaPagamentoLink WHERE Venda_Id = :Venda_Id"
    " UNION ALL SELECT 1 FROM VendaPagamento WHERE Venda_Id = :Venda_Id AND Tipo = 'Pagamento por link'"
    " LIMIT 1";

const char* const kLinhasDeAcerto =
    "SELECT VPA.Id AS VendaPlanoAcerto_Id, VPA.PlanoAcerto_Id, PA.PlanoPagto_Id, PA.Valor, T.QtdParcela,"
    " T.CodigoAutorizacao, T.NSUComprovante, T.Comprovante1Via, T.Comprovante2Via, T.DataRegistro, T.HoraRegistro"
    " FROM VendaPlanoAcerto VPA"
    " LEFT JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    " LEFT JOIN PlanoAcertoTEF PAT ON PAT.PlanoAcerto_Id = PA.Id"
    " LEFT JOIN AcertoTEF T ON T.Id = PAT.AcertoTEF_Id"
    " WHERE VPA.Venda_Id = :Venda_Id ORDER BY VPA.Id, PAT.Id";

const char* const kPagamentos =
    "SELECT VP.Id AS VendaPagamento_Id, VPI.Id AS VendaPagamentoItem_Id, VP.Tipo, VPI.Operacao, VPI.Operadora,"
    " VPI.QtdParcela, VPI.AutorizacaoCodigo, VPI.ComprovanteNSU, VPI.Comprovante1Via, VPI.Comprovante2Via, VP.Valor,"
    " VP.DataHoraRegistro"
    " FROM VendaPagamento VP LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " WHERE VP.Venda_Id = :Venda_Id ORDER BY VP.Id, VPI.Id";

const char* const kSituacoes =
    "SELECT DataHoraRegistro, Situacao, Mensagem, SituacaoAntifraude, RecomendacaoAntifraude"
    " FROM VendaPagamentoSituacao WHERE VendaPagamento_Id = :VendaPagamento_Id";

const char* const kPagamentosDaVenda =
    "SELECT VP.Id AS VendaPagamento_Id, PE.Codigo AS Empresa_Codigo, VP.Tipo AS VendaPagamento_Tipo,"
    " VP.Valor AS VendaPagamento_Valor, VPI.Id AS VendaPagamentoItem_Id,"
    " Func_MascararCartao(VPI.CartaoNumero) AS VendaPagamentoItem_CartaoNumero,"
    " VPI.Operacao AS VendaPagamentoItem_Operacao, VPI.QtdParcela AS VendaPagamentoItem_QtdParcela,"
    " VPI.ComprovanteNSU AS VendaPagamentoItem_NSU, VPI.DataHoraRegistro AS VendaPagamentoItem_DataHoraRegistro,"
    " S.Codigo AS Agencia_Codigo,"
    " IF(VP.Tipo = 'Carteira digital',"
    "    (SELECT CDI.Tipo FROM CarteiraDigitalItemVendaPagamento L"
    "       JOIN CarteiraDigitalItem CDI ON CDI.Id = L.CarteiraDigitalItem_Id WHERE L.VendaPagamento_Id = VP.Id),"
    "    NULL) AS CarteiraDigital_Tipo"
    " FROM VendaPagamento VP"
    " LEFT JOIN Venda V ON V.Id = VP.Venda_Id"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id"
    " WHERE VP.Venda_Id = :Venda_Id";

// A ticket without complement row, or with a value missing, makes its sum NULL and is skipped.
const char* const kValorDaVenda =
    "SELECT COALESCE(SUM(M.Tarifa + M.Seguro + M.Pedagio + M.TaxaEmb + M.Balsa + C.IntermediacaoValor"
    " + C.TaxaServicoValor), 0) AS Valor"
    " FROM VendaItemBPe VI"
    " JOIN MyOrb.MSGPA50 M ON M.Id = VI.MSGPA50_Id AND M.SitBilh = 'N'"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = M.Id"
    " WHERE VI.Venda_Id = :Venda_Id";

const char* const kValorDasFormas = "SELECT COALESCE(SUM(Valor), 0) AS Valor FROM VendaPagamento WHERE Venda_Id = :Venda_Id";

std::unique_ptr<db::Query> Ler(const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, KorvaneServidor->ConexaoMysqlGravacao(), params);
}

void DefinirFormas(data::TClientDataSet& cds)
{
    auto& d = cds.FieldDefs();
    d.Add("VendaPlanoAcerto_Id", data::ftInteger);
    d.Add("PlanoAcerto_Id", data::ftInteger);
    d.Add("PlanoPagto_Id", data::ftInteger);
    d.Add("VendaPagamento_Id", data::ftInteger);
    d.Add("VendaPagamentoItem_Id", data::ftInteger);
    d.Add("TipoPagamento", data::ftString, 50);
    d.Add("Operacao", data::ftString, 30);
    d.Add("Operadora", data::ftString, 30);
    d.Add("QtdParcelas", data::ftInteger);
    d.Add("CodigoAutorizacao", data::ftString, 20);
    d.Add("NSUComprovante", data::ftString, 50);
    d.Add("Comprovante1Via", data::ftMemo);
    d.Add("Comprovante2Via", data::ftMemo);
    d.Add("Valor", data::ftCurrency);
    d.Add("DataHoraRegistro", data::ftDateTime);
    cds.CreateDataSet();
}

void Copiar(data::TClientDataSet& cds, db::Query& q, const char* campo, const char* coluna)
{
    cds.FieldByName(campo).SetValue(q.FieldByName(coluna).Value());
}

// One packet row per settlement line; plan texts for cash, credit, debit and PIX only.
void FormasDeAcerto(data::TClientDataSet& cds, db::Query& q)
{
    for (q.First(); !q.Eof(); q.Next()) {
        const std::int32_t plano = q.FieldByName("PlanoPagto_Id").AsInteger();
        const std::int32_t parcelas = q.FieldByName("QtdParcela").AsInteger();
        cds.Append();
        cds.FieldByName("VendaPlanoAcerto_Id").SetAsInteger(q.FieldByName("VendaPlanoAcerto_Id").AsInteger());
        cds.FieldByName("PlanoAcerto_Id").SetAsInteger(q.FieldByName("PlanoAcerto_Id").AsInteger());
        cds.FieldByName("PlanoPagto_Id").SetAsInteger(plano);
        cds.FieldByName("VendaPagamento_Id").SetAsInteger(0);
        cds.FieldByName("VendaPagamentoItem_Id").SetAsInteger(0);
        cds.FieldByName("QtdParcelas").SetAsInteger(parcelas);
        const char* tipo = nullptr;
        const char* operacao = nullptr;
        std::string credito;
        switch (plano) {
        case 10: tipo = "Dinheiro"; operacao = "Debito"; break;
        case 14:
            credito = "Cartão crédito " + std::to_string(parcelas) + "x ";
            tipo = credito.c_str();
            operacao = "Crédito";
            break;
        case 15: tipo = "Cartão débito"; operacao = "Débito"; break;
        case 39: tipo = "PIX"; operacao = "Débito"; break;
        default: break;
        }
        if (tipo) {
            cds.FieldByName("TipoPagamento").SetAsString(tipo);
            cds.FieldByName("Operacao").SetAsString(operacao);
        }
        cds.FieldByName("Operadora").SetAsString("");
        Copiar(cds, q, "CodigoAutorizacao", "CodigoAutorizacao");
        Copiar(cds, q, "NSUComprovante", "NSUComprovante");
        Copiar(cds, q, "Comprovante1Via", "Comprovante1Via");
        Copiar(cds, q, "Comprovante2Via", "Comprovante2Via");
        cds.FieldByName("Valor").SetAsCurrency(q.FieldByName("Valor").AsCurrency());
        cds.FieldByName("DataHoraRegistro")
            .SetAsDateTime(rtl::TDateTime(rtl::DateOf(q.FieldByName("DataRegistro").AsDateTime()) +
                                          rtl::TimeOf(q.FieldByName("HoraRegistro").AsDateTime())));
        cds.Post();
    }
}

// One packet row per sale payment (and card detail).
void FormasDePagamento(data::TClientDataSet& cds, db::Query& q)
{
    for (q.First(); !q.Eof(); q.Next()) {
        cds.Append();
        for (const char* campo : {"VendaPlanoAcerto_Id", "PlanoAcerto_Id", "PlanoPagto_Id"}) cds.FieldByName(campo).SetAsInteger(0);
        cds.FieldByName("VendaPagamento_Id").SetAsInteger(q.FieldByName("VendaPagamento_Id").AsInteger());
        cds.FieldByName("VendaPagamentoItem_Id").SetAsInteger(q.FieldByName("VendaPagamentoItem_Id").AsInteger());
        Copiar(cds, q, "TipoPagamento", "Tipo");
        Copiar(cds, q, "Operacao", "Operacao");
        Copiar(cds, q, "Operadora", "Operadora");
        cds.FieldByName("QtdParcelas").SetAsInteger(q.FieldByName("QtdParcela").AsInteger());
        Copiar(cds, q, "CodigoAutorizacao", "AutorizacaoCodigo");
        Copiar(cds, q, "NSUComprovante", "ComprovanteNSU");
        Copiar(cds, q, "Comprovante1Via", "Comprovante1Via");
        Copiar(cds, q, "Comprovante2Via", "Comprovante2Via");
        cds.FieldByName("Valor").SetAsCurrency(q.FieldByName("Valor").AsCurrency());
        Copiar(cds, q, "DataHoraRegistro", "DataHoraRegistro");
        cds.Post();
    }
}

} // namespace

// ---- TSMPagamento ---------------------------------------------------------------------------------

rtl::Variant TSMPagamento::RetornarFormasDePagamento(std::int32_t pVenda_Id)
{
    data::TClientDataSet cds;
    DefinirFormas(cds);
    auto linhas = Ler(kLinhasDeAcerto, {{"Venda_Id", pVenda_Id}});
    if (!linhas->IsEmpty()) {
        FormasDeAcerto(cds, *linhas);
    } else {
        auto pagamentos = Ler(kPagamentos, {{"Venda_Id", pVenda_Id}});
        FormasDePagamento(cds, *pagamentos);
    }
    cds.First();
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMPagamento::SituacaoPagamento(std::int32_t iVendaPagamento_Id)
{
    data::TClientDataSet cds;
    auto& d = cds.FieldDefs();
    d.Add("DataHora", data::ftDateTime);
    d.Add("Situacao", data::ftString, 20);
    d.Add("SituacaoMensagem", data::ftString, 100);
    d.Add("AntiFraudeSituacao", data::ftString, 20);
    d.Add("AntiFraudeMensagem", data::ftString, 200);
    cds.CreateDataSet();
    auto q = Ler(kSituacoes, {{"VendaPagamento_Id", iVendaPagamento_Id}});
    for (q->First(); !q->Eof(); q->Next()) {
        cds.Append();
        Copiar(cds, *q, "DataHora", "DataHoraRegistro");
        Copiar(cds, *q, "Situacao", "Situacao");
        Copiar(cds, *q, "SituacaoMensagem", "Mensagem");
        Copiar(cds, *q, "AntiFraudeSituacao", "SituacaoAntifraude");
        Copiar(cds, *q, "AntiFraudeMensagem", "RecomendacaoAntifraude");
        cds.Post();
    }
    cds.First();
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMPagamento::VendaPagamento(std::int32_t pVenda_Id)
{
    auto q = Ler(kPagamentosDaVenda, {{"Venda_Id", pVenda_Id}});
    return KorvaneServidor->ResultOleVariantQuery(*q);
}

bool TSMPagamento::VendaPIX(std::int32_t iVenda_Id)
{
    return !Ler(kVendaPIX, {{"Venda_Id", iVenda_Id}})->IsEmpty();
}

bool TSMPagamento::VendaLinkDePagamento(std::int32_t iVenda_Id)
{
    return !Ler(kVendaLink, {{"Venda_Id", iVenda_Id}})->IsEmpty();
}

bool TSMPagamento::ValidarFormasDePagamentoDaVenda(std::int32_t iVenda_Id, rpc::Out<rtl::Currency>& cValorVenda,
                                                   rpc::Out<rtl::Currency>& cValorFormas, rpc::Out<rtl::Currency>& cDiferenca)
{
    try {
        cValorVenda = Ler(kValorDaVenda, {{"Venda_Id", iVenda_Id}})->FieldByName("Valor").AsCurrency();
        cValorFormas = Ler(kValorDasFormas, {{"Venda_Id", iVenda_Id}})->FieldByName("Valor").AsCurrency();
        cDiferenca = *cValorVenda - *cValorFormas;
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao validar valores da venda e formas de pagamento: ") + erro.what());
    }
    return true;
}
