// TSMVendas: two older print operations of a sale. ImprimirPassagem_NEW answers one record per ticket
// sold on a pre-printed form, with the sale's payment description and card receipts and, for a
// computerised form, its flat layout string and printer settings; it knows no BPe or fiscal-printer
// ticket. ImprimirReciboDesconto answers the rows of the sale's discount receipt. Both only read, on
// the session's write connection, and run no transaction.
//
// Tables read: Venda, VendaItem, VendaItemBPe, VendaItemECF, ProdutoIndividual, Produto,
// ProdutoImpresso, ModeloImpresso, SerieImpresso, PessoaEmpresa, Pessoa, PessoaFisica, PessoaJuridica,
// PessoaFuncionario, Usuarios, Seccionamento, Localidade, UF, PassagemVendaCasada, ALPPassagemEmitida,
// ALPPassagem, MyOrb.MSGPA50, MyOrb.MSGPA50Complemento, MyOrb.DescontoItem, MyOrb.Desconto.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/uSMPagamento.h"
#include "modules/tarifa/uSMTarifa.h"
#include "modules/vendas/CarregadorPacote.h"
#include "modules/vendas/CarregadorSql.h"
#include "modules/vendas/ImpressaoPassagemCampos.h"
#include "modules/vendas/TributosLayout.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace vendas;

// ---- ImprimirPassagem_NEW ---------------------------------------------------------------------------

// A sale item's form (I): its individual number (PI), product (PR), printed-form product (PIM), model
// (MI) and series (SI) codes, and the product's company (EE, its lowest PessoaEmpresa row).
#define ZU_FORMULARIO_ITEM                                                                                  \
    " JOIN ProdutoIndividual PI ON PI.Id = I.ProdutoIndividual_Id"                                         \
    " JOIN Produto PR ON PR.Id = PI.Produto_Id"                                                            \
    " JOIN ProdutoImpresso PIM ON PIM.Produto_id = PR.Id"                                                  \
    " JOIN ModeloImpresso MI ON MI.Id = PIM.ModeloImpresso_id"                                             \
    " JOIN SerieImpresso SI ON SI.Id = PIM.SerieImpresso_id"                                               \
    " LEFT JOIN PessoaEmpresa EE ON EE.Id = (SELECT MIN(X.Id) FROM PessoaEmpresa X WHERE X.Pessoa_Id = PR.Pessoa_Id_Empresa)"

// The sale's form items (S): the form's identity, whether it is computerised, and the sale, agency,
// seller, user and client columns of the record. The company is the product's company.
const char* const kSqlItensFormulario =
    "SELECT V.Id AS Venda_Id, I.Id AS VendaItem_Id, EP.NomeUsual AS Empresa_NomeUsual, EE.Codigo,"
    " MI.Codigo AS Modelo, SI.Codigo AS Serie, PI.Numero, PIM.Informatizado,"
    " CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia_Emitente, VD.Nome AS Agente_Nome, U.Login AS Agente_Login,"
    " V.DataRegistro, V.HoraRegistro, CL.Nome AS Cliente_Nome, IFNULL(CLF.CPF, CLJ.CNPJ) AS Cliente_Documento"
    " FROM VendaItem I"
    " JOIN Venda V ON V.Id = I.Venda_Id"
    ZU_FORMULARIO_ITEM
    " LEFT JOIN Pessoa EP ON EP.Id = PR.Pessoa_Id_Empresa"
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"
    " LEFT JOIN Pessoa VD ON VD.Id = V.Pessoa_Id_Vendedor"
    " LEFT JOIN Usuarios U ON U.IdUser = V.Usuarios_Id"
    " LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente"
    " LEFT JOIN PessoaFisica CLF ON CLF.Pessoa_Id = CL.Id"
    " LEFT JOIN PessoaJuridica CLJ ON CLJ.Pessoa_Id = CL.Id"
    " WHERE I.Venda_Id = :Venda_Id ORDER BY I.Id";

// The legacy ticket of a form item (T), by the padded identity.
const char* const kSqlPassagemFormulario =
    "SELECT P.Id, P.Codigo, P.Empresa, P.Modelo, P.Serie, P.Bilhete, CONCAT(SE.Nome, ' x ', SD.Nome) AS Descricao,"
    " P.CodAgExt, P.Operador, P.Venda, P.DataCaixa, P.Saida, P.HorInic, P.Viagem, P.HorPart, P.CodLin,"
    " " ZU_SENTIDO_TEXTO " AS Sentido, P.Categ, P.Poltrona, P.CodOrig, P.CodDes, P.CodEmb, P.Desemb,"
    " CAST(IFNULL(P.Tarifa, 0) AS DECIMAL(18,4)) AS Tarifa, P.Seguro, P.TaxaEmb,"
    " CAST(" ZU_ADICIONAL " AS DECIMAL(18,4)) AS Adicional, " ZU_DESCONTOS_PASSAGEM ","
    " P.TipoBilh, P.SitBilh, P.NomePass, P.NumDoc, P.OrgExp, P.Fone, C.Pessoa_Id AS Passageiro_Id,"
    " IFNULL((SELECT MIN(X.Id) FROM PassagemVendaCasada X WHERE X.Passagem_Id_Ida = P.Id),"
    "   IFNULL((SELECT MIN(X.Id) FROM PassagemVendaCasada X WHERE X.Passagem_Id_Volta = P.Id), 0)) AS PassagemVendaCasada,"
    " (SELECT AP.ALP_Id FROM ALPPassagemEmitida E JOIN ALPPassagem AP ON AP.Id = E.ALPPassagem_Id"
    "   WHERE E.MSGPA50_Id = P.Id ORDER BY E.Id LIMIT 1) AS ALP_Id"
    " FROM MyOrb.MSGPA50 P"
    " LEFT JOIN MyOrb.MSGPA50Complemento C ON C.MSGPA50_Id = P.Id"
    " LEFT JOIN Seccionamento SE ON SE.Codigo = P.CodEmb"
    " LEFT JOIN Seccionamento SD ON SD.Codigo = P.Desemb"
    " WHERE P.Codigo = LPAD(:Empresa, 5, '0') AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
    " ORDER BY P.Id";

// One row of a copy table: the value of query column Coluna goes to record field Campo. Both are
// names looked up at run time, so the compiler does not catch a misspelling; a renamed select
// alias must be changed here too.
struct Copia {
    const char* Campo;
    const char* Coluna;
};

// Columns of kSqlPassagemFormulario. CodAgExt feeds two fields, AgenciaEmitente_Codigo and
// CodAgExt. The Desconto columns are not spelled out in the select and have to come from
// ZU_DESCONTOS_PASSAGEM. ALP_Id is NULL for a ticket with no ALP row, while PassagemVendaCasada
// falls back to 0.
const Copia kCopiasPassagem[] = {
    {"Id", "Id"}, {"Codigo", "Codigo"}, {"Empresa", "Empresa"}, {"Modelo", "Modelo"}, {"Serie", "Serie"},
    {"Bilhete", "Bilhete"}, {"Descricao", "Descricao"}, {"AgenciaEmitente_Codigo", "CodAgExt"},
    {"AgenteEmitente_CodigoSAT", "Operador"}, {"DataVenda", "Venda"}, {"DataCaixa", "DataCaixa"},
    {"DataSaida", "Saida"}, {"HoraSaida", "HorInic"}, {"DataViagem", "Viagem"}, {"HoraViagem", "HorPart"},
    {"Linha_Codigo", "CodLin"}, {"CodAgExt", "CodAgExt"}, {"Sentido", "Sentido"}, {"Categoria", "Categ"},
    {"Poltrona", "Poltrona"}, {"Origem_Codigo", "CodOrig"}, {"Destino_Codigo", "CodDes"},
    {"Embarque_Codigo", "CodEmb"}, {"Desembarque_Codigo", "Desemb"}, {"Tarifa", "Tarifa"}, {"Seguro", "Seguro"},
    {"TaxaEmbarque", "TaxaEmb"}, {"Adicional", "Adicional"}, {"DescontoRecurso", "DescontoRecurso"},
    {"DescontoEfetivo", "DescontoEfetivo"}, {"DescontoLimite", "DescontoLimite"},
    {"DescontoAutorizado", "DescontoAutorizado"}, {"DescontoItem_Id", "DescontoItem_Id"},
    {"TipoBilhete", "TipoBilh"}, {"Situacao", "SitBilh"}, {"Passageiro_Id", "Passageiro_Id"},
    {"Passageiro_Nome", "NomePass"}, {"Passageiro_NumeroDocto", "NumDoc"}, {"Passageiro_OrgExpDocto", "OrgExp"},
    {"Passageiro_Telefone", "Fone"}, {"ALP_Id", "ALP_Id"}, {"PassagemVendaCasada", "PassagemVendaCasada"},
};

// Columns of kSqlItensFormulario. The item's Codigo, Modelo, Serie and Numero are left out because
// the record takes its identity from the ticket, in padded form. No field name appears in both
// tables, so the two copies can run in either order.
const Copia kCopiasItem[] = {
    {"Empresa_NomeUsual", "Empresa_NomeUsual"}, {"Agencia_Emitente", "Agencia_Emitente"},
    {"Agente_Nome", "Agente_Nome"}, {"Agente_Login", "Agente_Login"}, {"Venda_Id", "Venda_Id"},
    {"Cliente_Nome", "Cliente_Nome"}, {"Cliente_Documento", "Cliente_Documento"}, {"VendaItem_Id", "VendaItem_Id"},
    {"Informatizado", "Informatizado"}, {"DataRegistro", "DataRegistro"}, {"HoraRegistro", "HoraRegistro"},
};

// A column into a record field: NULL stays NULL, a date field takes the date part and a time field
// the time part of a date-time column; the rest as the loaders copy it.
void Copiar(data::TField& campo, const data::TField& coluna)
{
    // The field is left untouched rather than cleared, which gives NULL only because the record
    // has just been appended. On a record already filled, the old value would remain.
    if (coluna.IsNull()) return;
    if (campo.DataType() == data::ftDate || campo.DataType() == data::ftTime) {
        const double v = coluna.AsDateTime().Value;
        // A date-time counts days, with the time of day as the fraction. For 45000.75 a date field
        // receives 45000 and a time field 0.75, which is 18:00.
        campo.SetAsDateTime(rtl::TDateTime(campo.DataType() == data::ftDate ? std::floor(v) : v - std::floor(v)));
        return;
    }
    GravarCampo(campo, coluna);
}

// Taking the table by array reference lets N be deduced, so a row added to a table is copied with
// no count to update. The destination must have a record open for writing and the query must stand
// on the row to copy.
template <std::size_t N>
void CopiarCampos(data::TClientDataSet& destino, const db::Query& origem, const Copia (&copias)[N])
{
    for (const Copia& c : copias) Copiar(destino.FieldByName(c.Campo), origem.FieldByName(c.Coluna));
}

// Runs a read and hands the query to the caller, who owns it: fields taken from it are valid only
// while the returned pointer lives.
std::unique_ptr<db::Query> Abrir(db::Connection* c, const std::string& sql, const db::TParamValues& p)
{
    return KorvaneServidor->GetDataSet(sql, c, p);
}

// ---- ImprimirReciboDesconto -------------------------------------------------------------------------

const char* const kSqlTiposItem =
    "SELECT (SELECT COUNT(*) FROM VendaItemECF WHERE Venda_Id = :Venda_Id) AS ECF,"
    " (SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = :Venda_Id) AS BPe";

// The receipt columns, the tickets' source (aliases TK: Empresa, Modelo, Serie, Numero and the
// discount-item keys) and the sale's client, seller and agency.
#define ZU_RECIBO_COLUNAS                                                                                  \
    "SELECT V.Id AS Venda_Id, UPPER(CL.Nome) AS Cliente_Nome, IFNULL(CLF.CPF, CLJ.CNPJ) AS Cliente_Documento," \
    " CONCAT(S.Codigo, ' - ', S.Nome) AS Agencia_Emitente, CONCAT(F.Codigo, ' - ', VD.Nome) AS Agente_Emitente," \
    " TK.Empresa, TK.Modelo, TK.Serie, LPAD(TK.Numero, 10, '0') AS Bilhete, D.Id AS Desconto_Id,"            \
    " DI.Id AS DescontoItem_Id, DI.Tipo, DI.ValorDesconto," ZU_MES_EXTENSO " AS MesExtenso,"                \
    " CONCAT(L.Nome, '/', UF.Sigla, ', ', DAY(D.DataGravacao), ' de '," ZU_MES_EXTENSO ", ' de ',"          \
    "  YEAR(D.DataGravacao)) AS DataRecibo"
// ZU_RECIBO_COLUNAS uses this name above its definition, which works because a macro is expanded
// where it is used, not where it is written. ELT counts from 1, so month 3 gives 'Março', and the
// names do not depend on the server's locale setting.
#define ZU_MES_EXTENSO                                                                                     \
    " ELT(MONTH(D.DataGravacao), 'Janeiro', 'Fevereiro', 'Março', 'Abril', 'Maio', 'Junho', 'Julho',"      \
    " 'Agosto', 'Setembro', 'Outubro', 'Novembro', 'Dezembro')"
#define ZU_RECIBO_JUNCOES                                                                                  \
    " JOIN Venda V ON V.Id = TK.Venda_Id"                                                                  \
    " JOIN MyOrb.DescontoItem DI ON DI.Empresa = TK.EmpresaDesconto AND DI.Modelo = TK.ModeloDesconto"     \
    "  AND DI.Serie = TK.SerieDesconto AND DI.Bilhete = TK.BilheteDesconto"                                \
    " JOIN MyOrb.Desconto D ON D.Id = DI.Desconto_Id"                                                      \
    " LEFT JOIN Pessoa CL ON CL.Id = V.Pessoa_Id_Cliente"                                                  \
    " LEFT JOIN PessoaFisica CLF ON CLF.Pessoa_Id = CL.Id"                                                 \
    " LEFT JOIN PessoaJuridica CLJ ON CLJ.Pessoa_Id = CL.Id"                                               \
    " LEFT JOIN Pessoa VD ON VD.Id = V.Pessoa_Id_Vendedor"                                                 \
    " LEFT JOIN PessoaFuncionario F ON F.Pessoa_Id = VD.Id"                                                \
    " LEFT JOIN Seccionamento S ON S.Id = V.Seccionamento_Id"                                              \
    " LEFT JOIN Localidade L ON L.Id = S.Localidade_Id"                                                    \
    " LEFT JOIN UF ON UF.Id = L.UF_Id"                                                                     \
    " ORDER BY TK.Ordem, DI.Id"

// BPe and fiscal-printer tickets: the legacy record of each item; the discounts by trimmed model and
// series.
#define ZU_RECIBO_LEGADO(tabela)                                                                           \
    ZU_RECIBO_COLUNAS " FROM (SELECT I.Venda_Id, I.Id AS Ordem, P.Codigo AS Empresa, P.Modelo, P.Serie,"   \
    " P.Bilhete AS Numero, P.Codigo AS EmpresaDesconto, TRIM(P.Modelo) AS ModeloDesconto,"                 \
    " TRIM(P.Serie) AS SerieDesconto, P.Bilhete AS BilheteDesconto"                                        \
    " FROM " tabela " I JOIN MyOrb.MSGPA50 P ON P.Id = I.MSGPA50_Id WHERE I.Venda_Id = :Venda_Id) TK"      \
    ZU_RECIBO_JUNCOES

// The table name must be passed as a string literal, since it is pasted between the neighbouring
// literals at compile time. Ordem is the item's Id, so the receipt follows the order of the sale's
// items.
const char* const kSqlReciboBPe = ZU_RECIBO_LEGADO("VendaItemBPe");
const char* const kSqlReciboECF = ZU_RECIBO_LEGADO("VendaItemECF");

// Form tickets: the form's identity; the discounts by the codes as stored and the padded number.
const char* const kSqlReciboFormulario = ZU_RECIBO_COLUNAS
    " FROM (SELECT I.Venda_Id, I.Id AS Ordem, EE.Codigo AS Empresa, MI.Codigo AS Modelo, SI.Codigo AS Serie,"
    " PI.Numero, LPAD(EE.Codigo, 5, '0') AS EmpresaDesconto, MI.Codigo AS ModeloDesconto,"
    " SI.Codigo AS SerieDesconto, LPAD(PI.Numero, 10, '0') AS BilheteDesconto"
    " FROM VendaItem I"
    ZU_FORMULARIO_ITEM
    " WHERE I.Venda_Id = :Venda_Id) TK" ZU_RECIBO_JUNCOES;

} // namespace

// Walks the sale's form items, finds the legacy ticket of each and builds one record from both.
// Terminal_Id matters only for computerised forms, where it goes to the layout. A sale with no
// form items skips the loop and answers a set without records.
rtl::Variant TSMVendas::ImprimirPassagem_NEW(std::int32_t Venda_Id, std::int32_t Terminal_Id)
{
    // Reads on this connection also see rows the session has written in a transaction it has not
    // yet committed.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    auto log = [](const std::string& texto) { KorvaneServidor->InserirLog(texto); };
    data::TClientDataSet dados;
    // The fields must exist before F or the copy tables look them up, so a new Campo in those
    // tables also needs its entry in kCamposImpressaoPassagemNEW.
    DefinirCampos(dados, kCamposImpressaoPassagemNEW);
    auto F = [&](const char* nome) -> data::TField& { return dados.FieldByName(nome); };

    // The description of the last paying ticket of this call: a free ticket prints it.
    std::string tipoPagamento;
    // The form joins are inner, so an item with no printed-form product is not listed. The order
    // by item Id also decides which payment description a free ticket inherits.
    auto s = Abrir(c, kSqlItensFormulario, {{"Venda_Id", Venda_Id}});
    for (s->First(); !s->Eof(); s->Next()) {
        const std::string modelo = s->FieldByName("Modelo").AsString();
        const std::string serie = s->FieldByName("Serie").AsString();
        const std::string numero = s->FieldByName("Numero").AsString();
        // The query pads the parameters and compares the columns as stored: company 12 becomes
        // '00012' and number 1234 becomes '0000001234', while model and series are padded with
        // spaces. If several tickets match, the one with the lowest Id is used.
        auto t = Abrir(c, kSqlPassagemFormulario,
                       {{"Empresa", s->FieldByName("Codigo").AsString()}, {"Modelo", modelo}, {"Serie", serie},
                        {"Bilhete", numero}});
        log("**** QItem open");
        log("**** Quantidade -> " + std::to_string(t->RecordCount()));
        // Checked before Append, so no record is begun for an item whose legacy ticket is not
        // found.
        if (t->IsEmpty()) {
            log("**** QItem quantidade zerada! Erro");
            GerarErro("Erro ao gerar layout de impressão! Quantidade de itens...");
        }
        log("Gerando layout de impressão Bilhete Nº " + numero);
        dados.Append();
        CopiarCampos(dados, *t, kCopiasPassagem);
        CopiarCampos(dados, *s, kCopiasItem);

        // Declared inside the loop, unlike tipoPagamento, so a free ticket goes to the layout with
        // empty tax texts and not those of the ticket before it.
        std::string icms, outros;
        // The query turns a NULL fare into 0, so such a ticket takes the free path. Its cast to
        // four decimals matches the precision of Currency.
        const rtl::Currency tarifa = t->FieldByName("Tarifa").AsCurrency();
        // With fares of 50.00 and then 0, the second ticket prints the first one's payment
        // description. With the free ticket first, the description is still empty when its layout
        // is made.
        if (tarifa > rtl::Currency()) {
            // Every payment line joins the description; the last line's receipts stay in the record.
            tipoPagamento.clear();
            TSMPagamento pagamento;
            data::TClientDataSet formas;
            // The payment lines are looked up by sale, not by ticket, so the paying tickets of one
            // sale carry the same description.
            formas.SetData(pagamento.RetornarFormasDePagamento(s->FieldByName("Venda_Id").AsInteger()).AsBytes());
            bool primeira = true;
            for (formas.First(); !formas.Eof(); formas.Next()) {
                // Two lines typed Dinheiro and Cartão give "Dinheiro | Cartão". The flag, rather
                // than a test for empty text, keeps the separator even when the first line's type
                // is blank.
                if (!primeira) tipoPagamento += " | ";
                primeira = false;
                tipoPagamento += formas.FieldByName("TipoPagamento").AsString();
                // Both receipts are cleared on each pass so that nothing of an earlier line
                // survives: a card line followed by a line without receipts leaves both fields
                // empty.
                F("Comprovante1Via").Clear();
                F("Comprovante2Via").Clear();
                GravarCampo(F("Comprovante1Via"), formas.FieldByName("Comprovante1Via"));
                GravarCampo(F("Comprovante2Via"), formas.FieldByName("Comprovante2Via"));
            }
            TSMTarifa tarifas;
            // The ICMS lookup uses the ticket's origin code, not the agency that sold it.
            icms = TextoTributoLayout(tarifa, tarifas.ICMSAgencia(t->FieldByName("CodOrig").AsString()));
            outros = TextoTributoLayout(tarifa, tarifas.OutrosTributos("OutrosTributos"));
        }

        // For other forms the layout, printer, size and title fields stay unset in the record.
        if (s->FieldByName("Informatizado").AsInteger() == 1) {
            rpc::Out<std::string> layout, impressora, lpp;
            rpc::Out<std::int32_t> altura, largura;
            // The company code comes from the ticket, already padded, while model, series and
            // number are the item's own, unpadded values. The tax texts and payment description
            // must be complete by this point.
            GerarLayoutImpressao(t->FieldByName("Codigo").AsString(), modelo, serie, numero, Terminal_Id, layout,
                                 impressora, lpp, altura, largura, tipoPagamento, icms, outros);
            F("Layout").SetAsString(*layout);
            F("Impressora").SetAsString(*impressora);
            F("LPP").SetAsString(*lpp);
            F("Altura").SetAsInteger(*altura);
            F("Largura").SetAsInteger(*largura);
            // Model 01, series A and number 1234 give "01-A|1234".
            F("TituloImpressao").SetAsString(modelo + "-" + serie + "|" + numero);
        }
        // Closes the record opened by Append; it must come after the layout fields, which are
        // written to the same record.
        dados.Post();
    }
    dados.First();
    return rtl::Variant(dados.Data());
}

// Picks one of three queries by the kind of ticket the sale holds. They share their columns and
// joins and differ in how they reach the ticket and its discount keys. A sale without discounts
// answers no rows.
rtl::Variant TSMVendas::ImprimirReciboDesconto(std::int32_t Venda_Id)
{
    KorvaneServidor->InserirLog("Gerando e Imprimir Recibo de Desconto");
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // Two counts without a FROM always give exactly one row, even for an unknown sale, so the
    // fields are read with no check for an empty result.
    auto tipos = Abrir(c, kSqlTiposItem, {{"Venda_Id", Venda_Id}});
    // The choice holds for the whole sale, BPe first: counts of BPe 1 and ECF 3 select the BPe
    // query. The form query is used only when both counts are 0.
    const char* sql = tipos->FieldByName("BPe").AsInteger() > 0   ? kSqlReciboBPe
                      : tipos->FieldByName("ECF").AsInteger() > 0 ? kSqlReciboECF
                                                                  : kSqlReciboFormulario;
    return KorvaneServidor->ResultOleVariantMaster(sql, {{"Venda_Id", Venda_Id}});
}
