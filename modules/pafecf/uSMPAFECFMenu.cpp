// TSMPAFECF: the reports and forms of the fiscal menu of passenger transport (trip manifests, boarding
// coupons, daily movement, payment forms, general reports, sales by buyer document, states served)
// and the P2 list of products and services, priced by the fares module and kept in "registroP2.cds".
//
// Where the settlement tables only filter, a sale counts once (EXISTS); the reports by payment form
// join them and count a sale once per settlement row. An empty printer serial drops its condition.
#include "common/uTipo/Tarifa.h"
#include "host/uRegistroP2.h"
#include "host/uSMContainer.h"
#include "modules/pafecf/PAFECFComum.h"
#include "modules/pafecf/PAFECFRegistrosSql.h"
#include "modules/pafecf/uSMPAFECF.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace {

// The trip type of the ticket: that of the first confirmed trip of the ticket's line, direction ("1"
// outbound; any other, or none, the way back), day and time; NULL when none matches.
#define KORVANE_PAFECF_TIPO_VIAGEM                                                                               \
    "(SELECT Viagem.Tipo FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id"                              \
    " JOIN Linha LinhaViagem ON LinhaViagem.Id = Horario.Linha_Id"                                                \
    " JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"                                                 \
    " WHERE LinhaViagem.Codigo = Passagem.CodLin"                                                                 \
    " AND Horario.Sentido = IF(Passagem.Sentido = '1', 'Ida', 'Volta')"                                           \
    " AND Viagem.DataSaida = Passagem.Saida AND Viagem.HoraSaida = Passagem.HorInic AND Viagem.Confirmado = 1"    \
    " ORDER BY Viagem.Id LIMIT 1)"

// The items of the agency's tickets (by the ticket's issuing agency) printed in the period.
#define KORVANE_PAFECF_PASSAGENS_IMPRESSAS                                                                       \
    " FROM MyOrb.MSGPA50 Passagem JOIN VendaItemECF ON VendaItemECF.MSGPA50_Id = Passagem.Id"

// Opens the WHERE clause, so it must follow the last JOIN, and whatever a query adds after it has
// to start with " AND" or be a GROUP BY or ORDER BY. The period is that of the printed item, not
// of the sale or the trip, and BETWEEN includes both ends.
#define KORVANE_PAFECF_AGENCIA_PASSAGEM                                                                          \
    " WHERE Passagem.CodAgExt = :Agencia AND VendaItemECF.DataImpressao BETWEEN :DataInicial AND :DataFinal"      \
    KORVANE_PAFECF_SERIAL_ITEM

// The agency's printers.
#define KORVANE_PAFECF_IMPRESSORAS_DA_AGENCIA                                                                    \
    " FROM ECFItem JOIN ECF ON ECF.Id = ECFItem.ECF_Id JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"

// One row per item; a ticket counts once however many settlement rows its sale has.
const char* const kSqlBilhetesDoManifesto =
    "SELECT VendaItemECF.NumeroECF, VendaItemECF.MFAdicional, ECFItem.ModeloECF, ECFItem.NumeroOrdemUsuarioECF,"
    " VendaItemECF.CCF, VendaItemECF.COO, SeccEmbarque.Codigo AS Codigo_Origem,"
    " SeccDesembarque.Codigo AS Codigo_Desembarque, Passagem.CodDes AS Codigo_Destino, Passagem.Poltrona,"
    " Passagem.Categ, CAST(" KORVANE_PAFECF_V5 " AS DECIMAL(18,4)) AS ValorTotal"
    " FROM VendaItemECF JOIN Venda ON Venda.Id = VendaItemECF.Venda_Id"
    " JOIN MyOrb.MSGPA50 Passagem ON Passagem.Id = VendaItemECF.MSGPA50_Id"
    " JOIN ECFItem ON ECFItem.Id = VendaItemECF.ECFItem_Id"
    " JOIN Seccionamento SeccEmbarque ON SeccEmbarque.Codigo = Passagem.CodEmb"
    " JOIN Seccionamento SeccDesembarque ON SeccDesembarque.Codigo = Passagem.Desemb"
    KORVANE_PAFECF_AGENCIA_PASSAGEM KORVANE_PAFECF_P " ORDER BY Passagem.Categ, VendaItemECF.Id";

// The cashier's printer and its company.
const char* const kSqlImpressoraDoCaixa =
    "SELECT PessoaEmpresa.Codigo AS Empresa_Codigo, ECFItem.Serial, ECFItem.Serie, ECFItem.Sequencial, ECFItem.Porta,"
    " ECFItem.NumeroBilhete, Seccionamento.Codigo AS Agencia" KORVANE_PAFECF_IMPRESSORAS_DA_AGENCIA
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    " WHERE Seccionamento.Codigo = :Agencia AND ECFItem.PDV = :PDV ORDER BY ECFItem.Id LIMIT 1";

// One row per line; a ticket without a company code belongs to every company.
const char* const kSqlManifesto =
    "SELECT Passagem.Id, Passagem.Codigo, Passagem.Empresa, Passagem.Modelo, Passagem.Serie,"
    " CONCAT(SeccEmbarque.Nome, ' x ', SeccDesembarque.Nome) AS Descricao,"
    " CONCAT(Passagem.CodEmb, '-', SeccEmbarque.Nome) AS Embarque,"
    " CONCAT(Passagem.Desemb, '-', SeccDesembarque.Nome) AS Desembarque, Passagem.Bilhete, Passagem.CodAgExt,"
    " Passagem.Operador, Passagem.Venda, Passagem.DataCaixa, Passagem.Saida, Passagem.HorInic, Passagem.Viagem,"
    " Passagem.HorPart, Passagem.CodLin, IF(Passagem.Sentido = '1', 'Ida', 'Volta') AS Sentido, Passagem.Categ,"
    " Passagem.Poltrona, Passagem.CodOrig, Passagem.CodDes, Passagem.CodEmb, Passagem.Desemb, Passagem.Tarifa,"
    " UF.Sigla AS Desembarque_UF, UF.Id AS UFDesemb_Id, UFEmb.Id AS UFEmb_Id, UFEmb.Sigla AS Embarque_UF,"
    " Passagem.Seguro, Passagem.TaxaEmb, " KORVANE_PAFECF_TIPO_VIAGEM " AS Viagem_Tipo, Passagem.TipoBilh,"
    " Passagem.SitBilh, Passagem.NomePass, Passagem.NumDoc, Passagem.OrgExp, Passagem.Fone"
    KORVANE_PAFECF_PASSAGENS_IMPRESSAS
    " JOIN Seccionamento SeccEmbarque ON SeccEmbarque.Codigo = Passagem.CodEmb"
    " JOIN Seccionamento SeccDesembarque ON SeccDesembarque.Codigo = Passagem.Desemb"
    " LEFT JOIN Localidade LocEmbarque ON LocEmbarque.Id = SeccEmbarque.Localidade_Id"
    " LEFT JOIN UF UFEmb ON UFEmb.Id = LocEmbarque.UF_Id"
    " LEFT JOIN Localidade LocDesembarque ON LocDesembarque.Id = SeccDesembarque.Localidade_Id"
    " LEFT JOIN UF ON UF.Id = LocDesembarque.UF_Id"
    KORVANE_PAFECF_AGENCIA_PASSAGEM " AND (Passagem.Codigo IS NULL OR Passagem.Codigo = :Empresa)"
    " GROUP BY Passagem.CodLin ORDER BY Passagem.CodLin";

// One row per line, departure day and departure time. The LEFT JOINs keep tickets whose line code
// is not in Linha or whose line lacks an end stop; CONCAT with a NULL gives NULL, so such a row
// has a NULL Linha_Descricao but still shows its code and times.
const char* const kSqlManifestoPorViagem =
    "SELECT Passagem.CodLin AS Linha_Codigo, CONCAT(LinhaOrigem.Nome, '=', LinhaDestino.Nome) AS Linha_Descricao,"
    " Passagem.Saida AS Data_Partida, Passagem.HorInic AS Hora_Partida, " KORVANE_PAFECF_TIPO_VIAGEM " AS Tipo_Viagem"
    KORVANE_PAFECF_PASSAGENS_IMPRESSAS
    " LEFT JOIN Linha ON Linha.Codigo = Passagem.CodLin"
    " LEFT JOIN Seccionamento LinhaOrigem ON LinhaOrigem.Id = Linha.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento LinhaDestino ON LinhaDestino.Id = Linha.SeccionamentoDestino_Id"
    KORVANE_PAFECF_AGENCIA_PASSAGEM
    " GROUP BY Passagem.CodLin, Passagem.Saida, Passagem.HorInic ORDER BY Passagem.CodLin, Passagem.Saida, Passagem.HorInic";

// CALL passes its arguments by position, so the order of these placeholders must stay that of the
// procedure's parameters; their names only tie them to the values bound in CupomDeEmbarque.
const char* const kSqlCupomDeEmbarque =
    "CALL Proc_CupomEmbarqueECF(:Agencia, :DataInicial, :DataFinal, :NumeroECF, :Gratuidade, :PDV)";

// By printer and payment form: a sale counts once per settlement row.
const char* const kSqlCupomEmbarquePorECF =
    "SELECT VendaItemECF.NumeroECF, VendaItemECF.MFAdicional, ECFItem.TipoECF, ECFItem.MarcaECF, ECFItem.ModeloECF,"
    " ECFItem.NumeroOrdemUsuarioECF, VendaItemECF.CCF, VendaItemECF.COO, VendaItemECF.GRG, VendaItemECF.GNF,"
    " PlanoPagto.Descricao, " KORVANE_PAFECF_SOMA_V " AS Valor"
    KORVANE_PAFECF_S KORVANE_PAFECF_P_JOIN " LEFT JOIN ECFItem ON ECFItem.Serial = VendaItemECF.NumeroECF"
    KORVANE_PAFECF_O KORVANE_PAFECF_DESTINO KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_SERIAL_ITEM
    " GROUP BY VendaItemECF.NumeroECF ORDER BY VendaItemECF.NumeroECF";

// One row per print date and sale type. There is no printer serial condition here, so the ticket
// range and the sum of a row span all the agency's printers: tickets 101 to 140 on one and 300 to
// 310 on another, of the same day and type, show as 101 to 310.
const char* const kSqlMovimentoDiario =
    "SELECT VendaItemECF.DataImpressao AS DataMovimento, Venda.Tipo AS TipoDocumento, Passagem.Serie,"
    " MIN(Passagem.Bilhete) AS Bilhete_Inicial, MAX(Passagem.Bilhete) AS Bilhete_Final,"
    " MAX(VendaItemECF.NumeroECF) AS NumeroECF, MAX(VendaItemECF.CRZ) AS CRZ, MIN(VendaItemECF.Aliquota) AS Aliquota,"
    " " KORVANE_PAFECF_SOMA_V " AS ValorContabil"
    KORVANE_PAFECF_S KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A
    " GROUP BY VendaItemECF.DataImpressao, Venda.Tipo ORDER BY VendaItemECF.DataImpressao, Venda.Tipo";

// A settlement of no payment plan, or of one other than cash, is a card.
const char* const kSqlFormasDePagamento =
    "SELECT VendaItemECF.DataImpressao AS Data,"
    " CASE WHEN PlanoPagto.Descricao = 'Dinheiro' THEN 'Dinheiro' ELSE 'Cartao' END AS Descricao,"
    " " KORVANE_PAFECF_SOMA_V " AS Valor, CAST(SUM(IFNULL(PlanoAcerto.ValorPago, 0)) AS DECIMAL(18,4)) AS ValorPago"
    KORVANE_PAFECF_S KORVANE_PAFECF_P_JOIN KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_SERIAL_ITEM
    " AND VendaItemECF.CCFCancelado IS NULL"
    " GROUP BY VendaItemECF.DataImpressao, PlanoPagto.Id ORDER BY VendaItemECF.DataImpressao, PlanoPagto.Id";

// The settlements of the confirmed manual sales: each settlement once, whatever the number of the
// sale's items (a sale without items is left out).
const char* const kSqlVendaManualConfirmacao =
    "SELECT Venda.DataRegistro AS Data, PlanoPagto.Descricao,"
    " CAST(SUM(IFNULL(PlanoAcerto.Valor, 0)) AS DECIMAL(18,4)) AS Valor"
    " FROM Venda" KORVANE_PAFECF_P_JOIN " JOIN Seccionamento Agencia ON Agencia.Id = Venda.Seccionamento_Id"
    " WHERE" KORVANE_PAFECF_VENDA_VALIDA KORVANE_PAFECF_A
    " AND EXISTS (SELECT 1 FROM VendaItem WHERE VendaItem.Venda_Id = Venda.Id)"
    " AND Venda.DataRegistro BETWEEN :DataInicial AND :DataFinal AND Venda.Tipo = 'Confirmação'"
    " GROUP BY Venda.DataRegistro, PlanoPagto.Id ORDER BY Venda.DataRegistro, PlanoPagto.Id";

// The rows counted are printed items, so a ticket with two items printed in the period adds 2 to
// its category. COUNT of a column skips NULL: tickets without a category form a group of their own
// with the quantity 0.
const char* const kSqlTipoDeServico =
    "SELECT Passagem.Categ AS Categoria, COUNT(Passagem.Categ) AS Quantidade" KORVANE_PAFECF_PASSAGENS_IMPRESSAS
    KORVANE_PAFECF_AGENCIA_PASSAGEM " GROUP BY Passagem.Categ ORDER BY Passagem.Categ";

// The agency is the one stored on the report record itself, not the one its printer belongs to. A
// NULL :ECF makes the first arm of the OR true for each row, which is how an omitted serial lets
// every printer through.
const char* const kSqlRelatorioGerenciais =
    "SELECT ECFItem_RG.*, ECFItem.Serial, ECFItem.MFAdicional, ECFItem.TipoECF, ECFItem.MarcaECF, ECFItem.ModeloECF,"
    " ECFItem.NumeroOrdemUsuarioECF FROM ECFItem_RG JOIN ECFItem ON ECFItem.Id = ECFItem_RG.ECFItem_Id"
    " WHERE ECFItem_RG.DataRegistro BETWEEN :DataInicial AND :DataFinal AND ECFItem_RG.Agencia = :Agencia"
    " AND (:ECF IS NULL OR ECFItem.Serial = :ECF) ORDER BY ECFItem_RG.Id";

// The month's CPF buyers (of one document when :Documento is not NULL), by registration day.
const char* const kSqlVendasIdentificadas =
    "SELECT Passagem.NumDoc AS Documento, MIN(Passagem.Venda) AS DataInicial, MAX(Passagem.Venda) AS DataFinal,"
    " " KORVANE_PAFECF_SOMA_V " AS ValorTotal"
    KORVANE_PAFECF_S " WHERE" KORVANE_PAFECF_VENDA_VALIDA KORVANE_PAFECF_A KORVANE_PAFECF_P
    " AND Venda.DataRegistro BETWEEN :DataInicial AND :DataFinal AND Passagem.OrgExp = 'CPF'"
    " AND (:Documento IS NULL OR Passagem.NumDoc = :Documento)"
    " GROUP BY Passagem.NumDoc ORDER BY Passagem.NumDoc";

// The boarding states other than the agency's.
const char* const kSqlIdaeVolta =
    "SELECT UFOrigem.ICMSSaida AS Aliquota, UFOrigem.Sigla"
    KORVANE_PAFECF_S " JOIN Localidade LocAgencia ON LocAgencia.Id = Agencia.Localidade_Id"
    " JOIN UF UFAgencia ON UFAgencia.Id = LocAgencia.UF_Id"
    KORVANE_PAFECF_O KORVANE_PAFECF_DESTINO KORVANE_PAFECF_S_WHERE KORVANE_PAFECF_A KORVANE_PAFECF_P
    " AND UFOrigem.Id <> UFAgencia.Id GROUP BY UFOrigem.Id ORDER BY UFOrigem.Sigla";

// Only the rate is returned, without the state, so a reader can tell the rows apart by position
// alone: AC, AM, DF, ES, GO, MG, MS, MT, PR, RO, RR, RS, SC, SP. Adding or removing a state shifts
// the rows after it.
const char* const kSqlICMSUFs =
    "SELECT ICMSSaida AS ICMS FROM UF WHERE Sigla IN ('RS', 'SC', 'PR', 'SP', 'GO', 'MG', 'ES', 'DF', 'MS', 'MT',"
    " 'RO', 'AC', 'AM', 'RR') AND Pais_Id = 1 ORDER BY Sigla";

// The packet carries every column of ECFItem, so a column added to that table reaches the clients
// without a change here.
const char* const kSqlDadosECFPorSeccionamento =
    "SELECT ECFItem.*" KORVANE_PAFECF_IMPRESSORAS_DA_AGENCIA
    " WHERE Seccionamento.Codigo = :Agencia AND (:ECF IS NULL OR ECFItem.Serial = :ECF) ORDER BY ECFItem.Id";

const char* const kSqlECFItemDescricao = "SELECT * FROM ECFItemDescricao ORDER BY ID";

// The upper bound is the day after :DataFinal, exclusive, so a movement with a time of day still
// counts: with a final day of the 31st, one at 23:59 on the 31st is in and one at 00:00 on the 1st
// is out. Of several reductions the one with the lowest Id decides. The condition on
// Seccionamento.Codigo drops rows the LEFT JOINs left without an agency.
const char* const kSqlRegistroP2 =
    "SELECT ECFItemReducaoZ.RegistroP2 FROM ECFItemReducaoZ"
    " LEFT JOIN ECFItem ON ECFItem.Id = ECFItemReducaoZ.ECFItem_Id LEFT JOIN ECF ON ECF.Id = ECFItem.ECF_Id"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"
    " WHERE ECFItemReducaoZ.DataMovimento >= :DataInicial AND ECFItemReducaoZ.DataMovimento < :DataFinal + INTERVAL 1 DAY"
    " AND Seccionamento.Codigo = :Agencia ORDER BY ECFItemReducaoZ.Id LIMIT 1";

// The lines of the company (every company when :Empresa is NULL) with their itineraries' first and
// last stops, in line and itinerary order.
const char* const kSqlLinhasP2 =
    "SELECT Linha.Codigo AS Linha, SeccInicial.Codigo AS Origem_Codigo, SeccInicial.Nome AS Origem_Nome,"
    " SeccFinal.Codigo AS Destino_Codigo, SeccFinal.Nome AS Destino_Nome"
    " FROM Linha JOIN ItinerarioLinha ON ItinerarioLinha.Linha_Id = Linha.Id"
    " LEFT JOIN Seccionamento SeccInicial ON SeccInicial.Id = ItinerarioLinha.SeccionamentoInicial_Id"
    " LEFT JOIN Seccionamento SeccFinal ON SeccFinal.Id = ItinerarioLinha.SeccionamentoFinal_Id"
    " JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
    " WHERE (:Empresa IS NULL OR PessoaEmpresa.Codigo = :Empresa)"
    " ORDER BY Linha.Codigo, ItinerarioLinha.Position LIMIT 30000";

// Differs from Gravacao in the connection alone. Moving a report from one to the other changes
// where it reads, not what it selects.
rtl::Variant Leitura(const char* sql, const db::TParamValues& params)
{
    return pafecf::Pacote(KorvaneServidor->ConexaoMysqlLeitura(), sql, params);
}

// The name tells which connection is used, not that something is written: most of the statements
// sent through it are plain SELECTs.
rtl::Variant Gravacao(const char* sql, const db::TParamValues& params)
{
    return pafecf::Pacote(KorvaneServidor->ConexaoMysqlGravacao(), sql, params);
}

// The agency, the period and the optional printer serial.
db::TParamValues AgenciaPeriodoSerial(const std::string& agencia, rtl::TDateTime inicial, rtl::TDateTime final,
                                      const std::string& serial)
{
    // The names are those of the placeholders without the colon. It suits queries that take
    // exactly these four; ManifestoFiscalDeViagem appends one more to the list, and a query
    // without :ECF, or with another name for the serial, builds its own.
    return {{"Agencia", agencia},
            {"DataInicial", pafecf::Dia(inicial)},
            {"DataFinal", pafecf::Dia(final)},
            {"ECF", pafecf::Opcional(serial)}};
}

// A company code as the tickets hold it: left-padded with "0" to five characters.
std::string CodigoEmpresaPassagem(const std::string& codigo)
{
    // "12" becomes "00012", an empty code becomes "00000", and a code of five or more characters
    // is returned uncut. The length test has to come first: the subtraction is unsigned, and for a
    // longer code it would wrap to a huge count.
    return codigo.size() >= 5 ? codigo : std::string(5 - codigo.size(), '0') + codigo;
}

// ---- The P2 list ----------------------------------------------------------------------------------

struct CampoP2 {
    const char* nome;
    data::TFieldType tipo;
    // For text fields, the length to which Texto cuts a value; 0 for the currency and float
    // fields, which have no length to declare.
    int tamanho;
};
// The order here is the column order of a newly built list and of the file saved from it. A list
// loaded from an existing file brings its own fields, so a change to this table shows only once
// the list is built again. The names must match those used in LinhaP2 and MontarListaP2.
constexpr CampoP2 kCamposP2[] = {
    {"Linha", data::ftString, 10},          {"Codigo_Origem", data::ftString, 10},
    {"Codigo_Destino", data::ftString, 10}, {"Codigo_Produto", data::ftString, 14},
    {"Descricao_Produto", data::ftString, 50}, {"Unidade", data::ftString, 6},
    {"Valor", data::ftCurrency, 0},         {"IAT", data::ftString, 2},
    {"IPPT", data::ftString, 2},            {"Cod_SitTrib", data::ftString, 2},
    {"Aliquota", data::ftFloat, 0},         {"CNPJ", data::ftString, 14},
};

// The line's fare from its origin to its destination now, in category "06", state lines included;
// nullopt when the fares module finds none or fails.
std::optional<TTarifaClass> TarifaDaLinha(const db::Query& linha)
{
    // A failure in the fare search of one line must not end the whole list, so it is turned into
    // the same answer as "no fare". MontarListaP2 then leaves the line out and goes on with the
    // next, and the caller sees no error.
    try {
        auto pedido = std::make_shared<TTarifaClass>();
        pedido->FLinha = linha.FieldByName("Linha").AsString();
        pedido->FOrigem = linha.FieldByName("Origem_Codigo").AsString();
        // Boarding and landing are set to the ends of the itinerary, so the fare is that of the
        // full run and not of a section of it.
        pedido->FEmbarque = pedido->FOrigem;
        pedido->FDestino = linha.FieldByName("Destino_Codigo").AsString();
        pedido->FDesembarque = pedido->FDestino;
        pedido->FCategoria = "06";
        // The fare is that of the moment the list is built. Once saved in the file, it stays at
        // that value until the list is rebuilt.
        pedido->FDataOperacao = rtl::Now();
        pedido->FBuscarLinhaEstadual = true;
        TSMTarifa modulo;
        rpc::Out<std::shared_ptr<TTarifaClass>> resposta;
        // Success needs both a true result and an object in the answer; the second test keeps the
        // double dereference below from following a null pointer.
        if (!modulo.BuscarTarifa(pedido, resposta) || !*resposta) return std::nullopt;
        // Returns a copy of the fare object, so the result does not depend on the shared pointer,
        // which goes away with this function.
        return **resposta;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A text cut to the field's size.
void Texto(data::TClientDataSet& cds, const char* campo, const std::string& valor)
{
    data::TField& f = cds.FieldByName(campo);
    // The limit is read from the field itself, so a new size in kCamposP2 takes effect here
    // without further change.
    f.SetAsString(rtl::LeftStr(valor, f.Size()));
}

// Appends a row with the line's common fields.
void LinhaP2(data::TClientDataSet& cds, const db::Query& linha, double aliquota, const std::string& descricao)
{
    // The row stays in edit when this returns: the caller fills in what is particular to it, such
    // as product code and value, and must then call Post.
    cds.Append();
    Texto(cds, "Linha", linha.FieldByName("Linha").AsString());
    Texto(cds, "Codigo_Origem", linha.FieldByName("Origem_Codigo").AsString());
    Texto(cds, "Codigo_Destino", linha.FieldByName("Destino_Codigo").AsString());
    Texto(cds, "Descricao_Produto", descricao);
    Texto(cds, "Unidade", "UN");
    Texto(cds, "IAT", "T");
    Texto(cds, "IPPT", "P");
    Texto(cds, "Cod_SitTrib", "T");
    // The rate is the same in each row of a list, since MontarListaP2 looks it up once and passes
    // it in.
    cds.FieldByName("Aliquota").SetAsFloat(aliquota);
    Texto(cds, "CNPJ", "");
}

// Fills a dataset whose fields already exist. It walks the itineraries in query order, asks the
// fares module for each one's price and appends one row per non-zero part of the price. An
// itinerary therefore yields from one to four rows, or none when no fare was found.
void MontarListaP2(data::TClientDataSet& cds, const std::string& pEmpresa, const std::string& pUF)
{
    // An empty company code goes in as NULL, which the query takes as every company.
    auto linhas = pafecf::Abrir(KorvaneServidor->ConexaoMysqlLeitura(), kSqlLinhasP2,
                                {{"Empresa", pafecf::Opcional(pEmpresa)}});
    // Looked up once, before the loop, from the state asked for; the states a line runs through do
    // not alter it.
    const double aliquota = KorvaneServidor->AliquotaUF(pUF);
    // Each pass makes a full fare search, so the time taken grows with the number of itineraries.
    // RegistrosP2_ListaDeProdutos holds its lock all the while, and other users of the file wait.
    for (linhas->First(); !linhas->Eof(); linhas->Next()) {
        const std::optional<TTarifaClass> tarifa = TarifaDaLinha(*linhas);
        if (!tarifa) continue;
        const std::string descricao =
            linhas->FieldByName("Origem_Nome").AsString() + " - " + linhas->FieldByName("Destino_Nome").AsString();
        // The order of this array is the order of the rows within an itinerary. Each amount is
        // tied to its product code and suffix here, and the codes do not follow the array order:
        // insurance, the second entry, has 125 and the boarding fee, the third, 124.
        const struct {
            rtl::Currency valor;
            const char* codigo;
            const char* sufixo;
        } partes[] = {{tarifa->FTarifa, "123", " Tarifa"},
                      {tarifa->FSeguro, "125", " Seguro"},
                      {tarifa->FTaxaEmbarque, "124", " Taxa emb."},
                      {tarifa->FAdicional, "126", " Adicional"}};
        bool algumValor = false;
        for (const auto& p : partes) {
            // A part worth zero gets no row. With a fare of 50.00, no insurance, a boarding fee of
            // 3.50 and no additional, the itinerary gives two rows: 123 with 50.00 and 124 with
            // 3.50.
            if (p.valor == rtl::Currency()) continue;
            algumValor = true;
            // The suffix comes last, so the cut to the 50 characters of Descricao_Produto falls on
            // it first: a 45-character route with " Taxa emb." makes 55 and is stored ending in "
            // Taxa". Codigo_Produto still tells the rows of a route apart.
            LinhaP2(cds, *linhas, aliquota, descricao + p.sufixo);
            Texto(cds, "Codigo_Produto", p.codigo);
            cds.FieldByName("Valor").SetAsCurrency(p.valor);
            cds.Post();
        }
        // A fare was found but all its parts are zero. The itinerary still appears, as one row
        // with the bare route as description and with product code and value not set, unlike an
        // itinerary without a fare, which is skipped above.
        if (!algumValor) {
            LinhaP2(cds, *linhas, aliquota, descricao);
            cds.Post();
        }
    }
}

} // namespace

// The result is narrowed by agency, period and serial, not by cash desk; the unnamed integer does
// not enter the query.
rtl::Variant TSMPAFECF::BilhetesDePassagemDoManifesto(const std::string& FAgencia, std::int32_t,
                                                      rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                                      const std::string& ANumeroECF)
{
    return Gravacao(kSqlBilhetesDoManifesto, AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF));
}

// Works in two steps: the agency and cash desk lead to a printer and its company, and that
// company's code then limits the tickets of the manifest. The cash desk serves only this lookup,
// so the manifest covers tickets of the whole agency, whichever desk sold them.
rtl::Variant TSMPAFECF::ManifestoFiscalDeViagem(const std::string& FAgencia, std::int32_t FPDV,
                                                rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                                const std::string& ANumeroECF)
{
    db::Connection* leitura = KorvaneServidor->ConexaoMysqlLeitura();
    auto impressora = pafecf::Abrir(leitura, kSqlImpressoraDoCaixa, {{"Agencia", FAgencia}, {"PDV", FPDV}});
    // When the desk has no printer the code is empty and is padded to "00000" below. The manifest
    // is then not refused: it still lists the tickets that carry no company code, along with those
    // that hold "00000".
    const std::string empresa = impressora->IsEmpty() ? "" : impressora->FieldByName("Empresa_Codigo").AsString();
    db::TParamValues params = AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF);
    params.push_back({"Empresa", CodigoEmpresaPassagem(empresa)});
    return pafecf::Pacote(leitura, kSqlManifesto, params);
}

rtl::Variant TSMPAFECF::ManifestoFiscalDeViagemPorViagem(const std::string& FAgencia, std::int32_t,
                                                         rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                                         const std::string& ANumeroECF)
{
    return Gravacao(kSqlManifestoPorViagem, AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF));
}

rtl::Variant TSMPAFECF::CupomDeEmbarque(const std::string& FAgencia, std::int32_t FPDV, rtl::TDateTime FDataInicial,
                                        rtl::TDateTime FDataFinal, bool AGratuito, const std::string&,
                                        const std::string& ANumeroECF)
{
    // The list is built by hand because the procedure call names the serial :NumeroECF, not :ECF,
    // and takes two further values. The flag for free tickets is sent as 1 or 0.
    return Gravacao(kSqlCupomDeEmbarque, {{"Agencia", FAgencia},
                                          {"DataInicial", pafecf::Dia(FDataInicial)},
                                          {"DataFinal", pafecf::Dia(FDataFinal)},
                                          {"NumeroECF", pafecf::Opcional(ANumeroECF)},
                                          {"Gratuidade", AGratuito ? 1 : 0},
                                          {"PDV", FPDV}});
}

rtl::Variant TSMPAFECF::CupomEmbarquePorECF(const std::string& FAgencia, rtl::TDateTime FDataInicial,
                                            rtl::TDateTime FDataFinal, const std::string& ANumeroECF)
{
    return Gravacao(kSqlCupomEmbarquePorECF, AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF));
}

// The serial handed in does not enter the query, so the movement is that of the agency as a whole.
rtl::Variant TSMPAFECF::MovimentoDiarioTransportePassageiro(const std::string& FAgencia, std::int32_t,
                                                            rtl::TDateTime FDataInicial, rtl::TDateTime FDataFinal,
                                                            const std::string&)
{
    return Gravacao(kSqlMovimentoDiario, {{"Agencia", FAgencia},
                                          {"DataInicial", pafecf::Dia(FDataInicial)},
                                          {"DataFinal", pafecf::Dia(FDataFinal)}});
}

// Rows are grouped by payment plan, not by the label shown. A day with settlements in cash and in
// two other plans gives three rows, one "Dinheiro" and two "Cartao"; a caller that wants a single
// card figure per day has to add them up. Items with a cancelled coupon are left out.
rtl::Variant TSMPAFECF::RetornarFormasDePagamento(const std::string& FAgencia, std::int32_t, rtl::TDateTime FDataInicial,
                                                  rtl::TDateTime FDataFinal, const std::string& ANumeroECF)
{
    return Leitura(kSqlFormasDePagamento, AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF));
}

// The period is compared with the day the sale was registered, not with a print date. The sale
// type is matched against an accented literal, so the encoding of this source has to agree with
// that of the connection.
rtl::Variant TSMPAFECF::RetornarU2_VendaManual_Confirmacao(const std::string& FAgencia, rtl::TDateTime FDataInicial,
                                                           rtl::TDateTime FDataFinal)
{
    return Leitura(kSqlVendaManualConfirmacao, {{"Agencia", FAgencia},
                                                {"DataInicial", pafecf::Dia(FDataInicial)},
                                                {"DataFinal", pafecf::Dia(FDataFinal)}});
}

rtl::Variant TSMPAFECF::TipoDeServico(const std::string& FAgencia, std::int32_t, rtl::TDateTime FDataInicial,
                                      rtl::TDateTime FDataFinal, const std::string& ANumeroECF)
{
    return Gravacao(kSqlTipoDeServico, AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF));
}

rtl::Variant TSMPAFECF::RelatorioGerenciais(const std::string& FAgencia, std::int32_t, rtl::TDateTime FDataInicial,
                                            rtl::TDateTime FDataFinal, const std::string& ANumeroECF)
{
    return Leitura(kSqlRelatorioGerenciais, AgenciaPeriodoSerial(FAgencia, FDataInicial, FDataFinal, ANumeroECF));
}

// The document is compared as it is stored on the ticket, punctuation included; an empty one gives
// all the CPF buyers of the month. The month selects by the sale's registration day, while the two
// dates in each row come from the ticket's sale date, so they need not be the ends of the month.
rtl::Variant TSMPAFECF::VendasIdentificadasPorCNPJ_CPF(const std::string& FAgencia, const std::string& FDocumento,
                                                       std::int32_t FMes, std::int32_t FAno)
{
    const pafecf::TMes mes = pafecf::Mes(FMes, FAno);
    return Gravacao(kSqlVendasIdentificadas, {{"Agencia", FAgencia},
                                              {"DataInicial", pafecf::Dia(mes.inicial)},
                                              {"DataFinal", pafecf::Dia(mes.final)},
                                              {"Documento", pafecf::Opcional(FDocumento)}});
}

// The agency's own state is reached through inner joins on its locality, so an agency without a
// locality, or whose locality has no state, gets an empty result. Each remaining state appears
// once, with its outgoing ICMS rate.
rtl::Variant TSMPAFECF::ImprimirIdaeVoltaPorSeccionamento(const std::string& FAgencia, rtl::TDateTime FDataInicial,
                                                          rtl::TDateTime FDataFinal)
{
    return Gravacao(kSqlIdaeVolta, {{"Agencia", FAgencia},
                                    {"DataInicial", pafecf::Dia(FDataInicial)},
                                    {"DataFinal", pafecf::Dia(FDataFinal)}});
}

rtl::Variant TSMPAFECF::ICMS_UFsAtendidas() { return Gravacao(kSqlICMSUFs, {}); }

rtl::Variant TSMPAFECF::BuscarDadosECFPorSeccionamento(const std::string& FAgencia, std::int32_t,
                                                       const std::string& ANumeroECF)
{
    return Leitura(kSqlDadosECFPorSeccionamento, {{"Agencia", FAgencia}, {"ECF", pafecf::Opcional(ANumeroECF)}});
}

rtl::Variant TSMPAFECF::ECFItemDescricao() { return Leitura(kSqlECFItemDescricao, {}); }

// Builds nothing: it reads the P2 flag of the first Z reduction of the agency in the period and
// returns it.
bool TSMPAFECF::GerarRegistroP2(rtl::TDateTime ADataIni, rtl::TDateTime ADataFinal, const std::string& AAgencia)
{
    auto q = pafecf::Abrir(KorvaneServidor->ConexaoMysqlGravacao(), kSqlRegistroP2,
                           {{"DataInicial", pafecf::Dia(ADataIni)},
                            {"DataFinal", pafecf::Dia(ADataFinal)},
                            {"Agencia", AAgencia}});
    // Without a reduction in the period the answer is false, and the emptiness test first keeps
    // the field from being read on an empty result.
    return !q->IsEmpty() && q->FieldByName("RegistroP2").AsBoolean();
}

// The file holds one list at a time, keyed by company and state. A request for the same pair is
// answered from it without pricing; another pair rebuilds the list and replaces it. Asking for
// "12"/"SP", then "12"/"PR", then "12"/"SP" again prices the lines three times if the file starts
// out with another key.
rtl::Variant TSMPAFECF::RegistrosP2_ListaDeProdutos(const std::string& pEmpresa, const std::string& pUF)
{
    // One lock over the read and the rewrite, shared with every other writer of the file.
    std::lock_guard<std::recursive_mutex> trava(host::LockRegistroP2());
    data::TClientDataSet cds;
    if (const std::optional<std::string> arquivo = host::LerRegistroP2()) {
        const std::optional<host::TChaveRegistroP2> chave = host::ChaveRegistroP2(*arquivo);
        // A file without a readable key is accepted for whatever company and state are asked for;
        // only a key that is present and different leads to a rebuild. The age of the file is not
        // looked at, so the prices in it are those of the day it was built.
        if (!chave || (chave->Empresa == pEmpresa && chave->UF == pUF)) {
            cds.SetXMLData(*arquivo);
            return rtl::Variant(cds.Data());
        }
    }
    // The definitions must all be in place before CreateDataSet, which makes the empty dataset
    // from them.
    for (const CampoP2& c : kCamposP2) cds.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    cds.CreateDataSet();
    MontarListaP2(cds, pEmpresa, pUF);
    // Saved only after the list is complete. If the query of the lines or the rate lookup throws,
    // control never gets here and the previous file stays as it was. The key must be the pair just
    // used, since the next request is judged by it.
    host::GravarRegistroP2(cds.XMLData(), host::TChaveRegistroP2{pEmpresa, pUF});
    cds.First();
    return rtl::Variant(cds.Data());
}
