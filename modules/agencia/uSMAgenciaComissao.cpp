// TSMAgencia: the commissions of partner agencies. Proc_ProcessarComissao prices each ticket sold at a
// partner agency by its commission rule; the point of sale reviews the result, sends it back to be
// recorded as commission movements in processing runs, and the partner closings pay them, a movement
// being consolidated once its payments sum to its commission exactly.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <exception>
#include <set>
#include <string>

namespace {

// Run with ExecSQL, as its rows are not taken from the call itself: kProcessado reads them from
// the table that bears the procedure's name.
const char* const kProcessar = "CALL Proc_ProcessarComissao(:Seccionamento_Id, :DataFechamentoInicial, :DataFechamentoFinal)";

// The procedure's rows with what the point of sale shows of them; a row whose company, agency, ticket,
// ticket type or rule is missing is left out.
const char* const kProcessado =
    "SELECT P.Empresa_Id, IFNULL(NULLIF(E.NomeUsual, ''), E.Nome) AS Empresa_Nome, P.Seccionamento_Id,"
    " S.Codigo AS Seccionamento_Codigo, S.Nome AS Seccionamento_Nome, P.TipoOperacao, P.DataOperacao, P.Passagem_Id,"
    " M.Codigo AS Passagem_Codigo, TRIM(M.Modelo) AS Passagem_Modelo, TRIM(M.Serie) AS Passagem_Serie,"
    " M.Bilhete AS Passagem_Bilhete, M.TipoBilh AS Passagem_Tipo, T.Descricao AS Passagem_Descricao, P.Comissao_Id,"
    " C.Descricao AS Comissao_Descricao, P.DeduzirIcms, P.TipoCalculo, P.TipoRegra, P.ValorRegra, P.ValorTarifa,"
    " P.ValorAdicionais, P.ValorTaxas, P.ValorIcms, P.ValorBaseCalculo, P.ValorComissao"
    " FROM Proc_ProcessarComissao P"
    " JOIN Pessoa E ON E.Id = P.Empresa_Id"
    " JOIN Seccionamento S ON S.Id = P.Seccionamento_Id"
    " JOIN MyOrb.MSGPA50 M ON M.Id = P.Passagem_Id"
    " JOIN TipoBilhete T ON T.Codigo = M.TipoBilh"
    " JOIN Comissao C ON C.Id = P.Comissao_Id"
    " ORDER BY P.Empresa_Id, P.Seccionamento_Id, P.DataOperacao, P.Passagem_Id";

// Shared by the two ends of the round trip: ProcessarComissaoMovimento sends its rows in this
// order, and RegistrarComissaoMovimento walks them in it. The order also decides how rows are
// grouped into runs, so changing it changes the number of runs written.
const char* const kIndicePacote = "Empresa_Id;Seccionamento_Nome;DataOperacao;Passagem_Id";

const char* const kInserirProcessamento =
    "INSERT INTO ComissaoProcessamento (Usuario_Id, DataMovimento) VALUES (:Usuario_Id, :DataMovimento)";

// A movement starts open (Consolidado 0) and holds no run id; the run is tied to the agency by
// kInserirProcessamentoSeccionamento and shares its DataMovimento with the movement.
const char* const kInserirMovimento =
    "INSERT INTO ComissaoMovimento (Usuario_Id, Empresa_Id, Seccionamento_Id, Passagem_Id, Comissao_Id, Tipo, DeduzirICMS,"
    " TipoCalculo, ValorBaseCalculo, TipoRegra, ValorRegra, ValorComissao, Consolidado, DataMovimento) VALUES"
    " (:Usuario_Id, :Empresa_Id, :Seccionamento_Id, :Passagem_Id, :Comissao_Id, :Tipo, :DeduzirICMS, :TipoCalculo,"
    " :ValorBaseCalculo, :TipoRegra, :ValorRegra, :ValorComissao, 0, :DataMovimento)";

const char* const kInserirProcessamentoSeccionamento =
    "INSERT INTO ComissaoProcessamentoSeccionamento (ComissaoProcessamento_Id, Seccionamento_Id)"
    " VALUES (:ComissaoProcessamento_Id, :Seccionamento_Id)";

// The partner agencies (all, or the one asked for), and the days of a period on which each of them has
// a processing run: two statements however long the period.
const char* const kParceiras =
    "SELECT COUNT(*) FROM Seccionamento S WHERE S.GlobusCodigoParceiro IS NOT NULL"
    " AND (:Seccionamento_Id = 0 OR S.Id = :Seccionamento_Id)";

// A day is returned only when the partner agencies with a run on it number exactly :Parceiras, the
// count from kParceiras. With 3 partners and runs for 2 of them the group counts 2, so the day is
// left out. The agency and partner tests must stay the same in both statements, or the counts stop
// being comparable.
const char* const kDiasProcessados =
    "SELECT P.DataMovimento FROM ComissaoProcessamento P"
    " JOIN ComissaoProcessamentoSeccionamento PS ON PS.ComissaoProcessamento_Id = P.Id"
    " JOIN Seccionamento S ON S.Id = PS.Seccionamento_Id AND S.GlobusCodigoParceiro IS NOT NULL"
    " WHERE P.DataMovimento BETWEEN :DataInicial AND :DataFinal AND (:Seccionamento_Id = 0 OR S.Id = :Seccionamento_Id)"
    " GROUP BY P.DataMovimento HAVING COUNT(DISTINCT S.Id) = :Parceiras";

// A fragment, not a statement: it refers to the alias CM of the query it is placed in, and gives 0
// instead of null for a movement without payments.
const char* const kPago = "IFNULL((SELECT SUM(P.Valor) FROM ComissaoMovimentoPagamento P WHERE P.ComissaoMovimento_Id = CM.Id), 0)";

// Ends inside an open CAST(, so it is complete only as kExtrato + kPago + kExtratoDe, in that
// order.
const char* const kExtrato =
    "SELECT CM.Empresa_Id, IFNULL(NULLIF(E.NomeUsual, ''), E.Nome) AS Empresa_Nome,"
    " CONCAT((SELECT PE.Codigo FROM PessoaEmpresa PE WHERE PE.Pessoa_Id = CM.Empresa_Id ORDER BY PE.Id LIMIT 1), ' - ',"
    "   IFNULL(NULLIF(E.NomeUsual, ''), E.Nome)) AS Empresa,"
    " CM.Seccionamento_Id, S.Codigo AS Seccionamento_Codigo, S.Nome AS Seccionamento_Nome,"
    " CONCAT(S.Codigo, ' - ', S.Nome) AS Emissor, CM.Passagem_Id, M.Codigo AS Passagem_Codigo,"
    " TRIM(M.Modelo) AS Passagem_Modelo, TRIM(M.Serie) AS Passagem_Serie, M.Bilhete AS Passagem_Bilhete,"
    " M.TipoBilh AS Passagem_Tipo, T.Descricao AS Passagem_Descricao, CM.Comissao_Id, C.Descricao AS Comissao_Descricao,"
    " CM.Tipo AS TipoOperacao, DATE(CM.DataHoraRegistro) AS DataOperacao, CM.DataMovimento,"
    " IF(CM.DeduzirICMS = 1, 'Sim', 'Não') AS DeduzirIcms, CM.TipoCalculo, CM.ValorBaseCalculo, CM.TipoRegra,"
    " CM.ValorRegra, CM.ValorComissao, CAST(";

// Closes the cast opened by kExtrato. The left joins keep a movement listed even when its company,
// agency, ticket, ticket type or rule is not found, unlike the inner joins of kProcessado. The
// text ends in the WHERE clause so that callers can append further AND tests.
const char* const kExtratoDe =
    " AS DECIMAL(18,4)) AS ValorComissaoPago"
    " FROM ComissaoMovimento CM"
    " LEFT JOIN Pessoa E ON E.Id = CM.Empresa_Id"
    " LEFT JOIN Seccionamento S ON S.Id = CM.Seccionamento_Id"
    " LEFT JOIN MyOrb.MSGPA50 M ON M.Id = CM.Passagem_Id"
    " LEFT JOIN TipoBilhete T ON T.Codigo = M.TipoBilh"
    " LEFT JOIN Comissao C ON C.Id = CM.Comissao_Id"
    " WHERE CM.DataMovimento BETWEEN :DataFechamentoInicial AND :DataFechamentoFinal";

const char* const kEmAberto = "SELECT CM.Id, CM.Consolidado, CM.ValorComissao, CAST(";

// The date has no lower bound: a movement left unpaid or partly paid in earlier closings comes
// back until it is consolidated.
const char* const kEmAbertoDe =
    " AS DECIMAL(18,4)) AS ValorPago FROM ComissaoMovimento CM WHERE CM.Consolidado = 0 AND CM.DataMovimento <= :DataFechamento";

// The movement's row, held until the payment ends: payments of one commission follow each other.
const char* const kTravarMovimento = "SELECT Id FROM ComissaoMovimento WHERE Id = :Id FOR UPDATE";

// A movement may collect several of these rows; its paid amount is their sum and is not stored on
// the movement.
const char* const kInserirPagamento =
    "INSERT INTO ComissaoMovimentoPagamento (ComissaoMovimento_Id, FechamentoParceiroItem_Id, Usuario_Id, Valor)"
    " VALUES (:ComissaoMovimento_Id, :FechamentoParceiroItem_Id, :Usuario_Id, :Valor)";

// An open movement's commission and payments, read as committed (a locking read); a consolidated one
// counts as nothing paid of nothing.
const char* const kSaldoMovimento =
    "SELECT IFNULL(MAX(CM.ValorComissao), 0) AS ValorComissao, IFNULL(SUM(P.Valor), 0) AS ValorPago"
    " FROM ComissaoMovimento CM LEFT JOIN ComissaoMovimentoPagamento P ON P.ComissaoMovimento_Id = CM.Id"
    " WHERE CM.Id = :Id AND CM.Consolidado = 0 FOR UPDATE";

// From here on the movement drops out of kEmAbertoDe, so later closings no longer see it.
const char* const kConsolidar = "UPDATE ComissaoMovimento SET Consolidado = 1 WHERE Id = :Id";

const char* const kPagoNoItem =
    "SELECT IFNULL(SUM(Valor), 0) FROM ComissaoMovimentoPagamento WHERE FechamentoParceiroItem_Id = :FechamentoParceiroItem_Id";

// The commission packet: its fields, in order, with their types and sizes.
void DefinirPacote(data::TClientDataSet& cds)
{
    // The names are also the lookup keys of CopiarLinha, so a field added here needs a column of
    // the same name in kProcessado. The string sizes are counted in characters and are the limits
    // at which Cortar cuts.
    static constexpr data::TCampoPacote kCampos[] = {
        {"Empresa_Id", data::ftInteger},
        {"Empresa_Nome", data::ftString, 50},
        {"Seccionamento_Id", data::ftInteger},
        {"Seccionamento_Codigo", data::ftString, 4},
        {"Seccionamento_Nome", data::ftString, 50},
        {"TipoOperacao", data::ftString, 20},
        {"DataOperacao", data::ftDateTime},
        {"Passagem_Id", data::ftInteger},
        {"Passagem_Codigo", data::ftString, 5},
        {"Passagem_Modelo", data::ftString, 10},
        {"Passagem_Serie", data::ftString, 5},
        {"Passagem_Bilhete", data::ftString, 10},
        {"Passagem_Tipo", data::ftString, 2},
        {"Passagem_Descricao", data::ftString, 30},
        {"Comissao_Id", data::ftInteger},
        {"Comissao_Descricao", data::ftString, 50},
        {"DeduzirIcms", data::ftString, 10},
        {"TipoCalculo", data::ftString, 20},
        {"TipoRegra", data::ftString, 20},
        {"ValorRegra", data::ftCurrency},
        {"ValorTarifa", data::ftCurrency},
        {"ValorAdicionais", data::ftCurrency},
        {"ValorTaxas", data::ftCurrency},
        {"ValorIcms", data::ftCurrency},
        {"ValorBaseCalculo", data::ftCurrency},
        {"ValorComissao", data::ftCurrency},
    };
    data::DefinirCampos(cds.FieldDefs(), kCampos);
    cds.CreateDataSet();
}

// The first `tamanho` characters of a UTF-8 text.
std::string Cortar(const std::string& texto, int tamanho)
{
    // Here i counts bytes and n counts characters. For "São" cut to 2, 'S' takes one byte and 'ã'
    // two, so i ends at 3 and the result is "Sã"; cutting at byte 2 would split the 'ã'.
    std::size_t i = 0;
    for (int n = 0; i < texto.size() && n < tamanho; ++n) {
        // The lead byte is taken unconditionally, so the loop advances even on malformed text; the
        // continuation bytes (bit pattern 10xxxxxx) are then taken along with it.
        ++i;
        while (i < texto.size() && (static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) ++i;
    }
    return texto.substr(0, i);
}

// The destination's fields drive the copy, so extra source columns are ignored and a missing one
// has to be resolved by FieldByName. daProcedure is true for the query's rows, where DeduzirIcms
// is a number; between two packets it must be false, since the field already holds "Sim" or "Não"
// and would be read as an integer.
void CopiarLinha(const data::TDataSet& origem, data::TClientDataSet& destino, bool daProcedure)
{
    destino.Append();
    for (int i = 0; i < destino.FieldCount(); ++i) {
        data::TField& campo = destino.Fields(i);
        const data::TField& valor = origem.FieldByName(campo.FieldName());
        // Null is tested before any conversion, so an absent value stays null in the packet
        // instead of turning into 0 or an empty text.
        if (valor.IsNull())
            campo.Clear();
        else if (daProcedure && campo.FieldName() == "DeduzirIcms")
            campo.SetAsString(valor.AsInteger() == 1 ? "Sim" : "Não");
        else if (campo.DataType() == data::ftString)
            campo.SetAsString(Cortar(valor.AsString(), campo.Size()));
        else if (campo.DataType() == data::ftCurrency)
            campo.SetAsCurrency(valor.AsCurrency());
        else if (campo.DataType() == data::ftDateTime)
            campo.SetAsDateTime(valor.AsDateTime());
        else
            campo.SetAsInteger(valor.AsInteger());
    }
    destino.Post();
}

// Adds the exception's class name to its text, for the method that reports failure through an
// output message instead of raising.
std::string Mensagem(const std::exception& e) { return std::string(e.what()) + " " + rtl::ExceptionClassName(e); }

} // namespace

// Prices the tickets of one day and returns them as a packet; no movement is recorded here. The
// rows pass through two data sets: the first gives them their sorted order, the second is the one
// sent.
rtl::Variant TSMAgencia::ProcessarComissaoMovimento(std::int32_t pSeccionamento_Id, rtl::TDateTime DataFechamento)
{
    try {
        // The procedure leaves its rows in a table of the read connection, read next on that connection.
        auto q = KorvaneServidor->CriarADQueryLeitura();
        q->SetSQL(kProcessar);
        // Agency 0 reaches the procedure as null. Both period bounds receive the same date without
        // its time, so a call covers a single day.
        db::AssignParams(q->Params(), {{"Seccionamento_Id", pSeccionamento_Id == 0 ? rtl::Null : rtl::Variant(pSeccionamento_Id)},
                                       {"DataFechamentoInicial", rtl::DateOf(DataFechamento)},
                                       {"DataFechamentoFinal", rtl::DateOf(DataFechamento)}});
        q->ExecSQL();
        // The same query object goes on to the SELECT, which has no parameters, so those of the
        // CALL are cleared first.
        q->Close();
        q->Params().Clear();
        q->SetSQL(kProcessado);
        q->Open();

        data::TClientDataSet lidos;
        DefinirPacote(lidos);
        for (q->First(); !q->Eof(); q->Next()) CopiarLinha(*q, lidos, true);
        // The packet carries its rows in the order of its index.
        lidos.SetIndexFieldNames(kIndicePacote);
        // An index changes the order in which lidos is walked, not the order of its stored
        // records. Appending to a second data set during that walk makes the sorted order the
        // stored one.
        data::TClientDataSet pacote;
        DefinirPacote(pacote);
        for (lidos.First(); !lidos.Eof(); lidos.Next()) CopiarLinha(lidos, pacote, false);
        // Without this the appended rows would travel as pending inserts in the change log;
        // merged, they are the packet's plain data.
        pacote.MergeChangeLog();
        return rtl::Variant(pacote.Data());
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao processar e gerar as comissões: ") + e.what());
    }
}

// Records the whole packet or reports false with the error text in MsgRetorno; errors inside the
// try are not passed on to the caller. The rows must have the fields of DefinirPacote, whose names
// are read below.
bool TSMAgencia::RegistrarComissaoMovimento(const rtl::Variant& ComissaoMovimento, const std::shared_ptr<TSessao>& Sessao,
                                            rpc::Out<std::string>& MsgRetorno)
{
    try {
        const TSessao& sessao = Objeto(Sessao);
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        data::TClientDataSet cds;
        if (!ComissaoMovimento.IsEmptyOrNull()) cds.SetData(ComissaoMovimento.AsBytes());
        // Active is tested first because a null packet skips SetData and leaves the data set
        // closed.
        if (!cds.Active() || cds.IsEmpty()) GerarErro("Nenhum registro encontrado.");
        cds.SetIndexFieldNames(kIndicePacote);

        std::int32_t processamento = 0;
        rtl::TDateTime dataProcessamento{};
        for (cds.First(); !cds.Eof(); cds.Next()) {
            const rtl::TDateTime dia = rtl::DateOf(cds.FieldByName("DataOperacao").AsDateTime());
            // A run is opened whenever the day changes during the walk, and agencies come before
            // dates in the index. Agency A with days 1 and 2 followed by agency B with day 1 gives
            // three runs: day 1, day 2, day 1. If A had only day 1, A and B would share one run.
            // The test for 0 covers the first row, when there is no previous day.
            if (processamento == 0 || dia != dataProcessamento) {
                Executar(kInserirProcessamento, {{"Usuario_Id", sessao.Usuario_Id}, {"DataMovimento", dia}});
                // Taken before the movement is inserted, since that insert would replace the
                // connection's last id.
                processamento = KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
                dataProcessamento = dia;
            }
            const std::int32_t agencia = cds.FieldByName("Seccionamento_Id").AsInteger();
            // DeduzirIcms returns from the packet as text and is stored as 1 for "Sim" and 0 for
            // anything else. The movement's date is the operation day without its time, the same
            // value as its run's.
            Executar(kInserirMovimento,
                     {{"Usuario_Id", sessao.Usuario_Id},
                      {"Empresa_Id", cds.FieldByName("Empresa_Id").AsInteger()},
                      {"Seccionamento_Id", agencia},
                      {"Passagem_Id", cds.FieldByName("Passagem_Id").AsInteger()},
                      {"Comissao_Id", cds.FieldByName("Comissao_Id").AsInteger()},
                      {"Tipo", cds.FieldByName("TipoOperacao").AsString()},
                      {"DeduzirICMS", IgualTexto(cds.FieldByName("DeduzirIcms").AsString(), "Sim") ? 1 : 0},
                      {"TipoCalculo", cds.FieldByName("TipoCalculo").AsString()},
                      {"ValorBaseCalculo", cds.FieldByName("ValorBaseCalculo").AsCurrency()},
                      {"TipoRegra", cds.FieldByName("TipoRegra").AsString()},
                      {"ValorRegra", cds.FieldByName("ValorRegra").AsCurrency()},
                      {"ValorComissao", cds.FieldByName("ValorComissao").AsCurrency()},
                      {"DataMovimento", dia}});
            // Executed for each packet row, so ten tickets of one agency write the pair ten times;
            // kDiasProcessados counts distinct agencies and is not affected.
            Executar(kInserirProcessamentoSeccionamento, {{"ComissaoProcessamento_Id", processamento}, {"Seccionamento_Id", agencia}});
        }
        // Reached after the last row; an error in any earlier one jumps to the catch and leaves
        // the level unconfirmed.
        nivel.Confirmar();
        MsgRetorno = std::string();
        return true;
    } catch (const std::exception& e) {
        MsgRetorno = Mensagem(e);
        return false;
    }
}

// Despite its name, true means that no day is missing. For days 1 to 3 with runs complete on 1 and
// 3, the result is false and pMsg lists day 2. pMsg is written just in that case.
bool TSMAgencia::ExisteProcessamentoComissao(std::int32_t pSeccionamento_Id, rtl::TDateTime pDataInicial,
                                             rtl::TDateTime pDataFinal, rpc::Out<std::string>& pMsg)
{
    const rtl::TDateTime inicio = rtl::DateOf(pDataInicial), fim = rtl::DateOf(pDataFinal);
    // COUNT without GROUP BY yields exactly one row, so the field is read without testing for an
    // empty result.
    const std::int32_t parceiras = Abrir(false, kParceiras, {{"Seccionamento_Id", pSeccionamento_Id}})->Fields(0).AsInteger();
    // An agency that is not a partner gives 0 here, and a reversed period has no days; both count
    // as nothing missing.
    if (parceiras == 0 || fim < inicio) return true;
    // Keyed by the numeric date. DateOf is applied to the stored days and to both bounds, so the
    // keys are whole numbers and compare exactly.
    std::set<double> processados;
    auto q = Abrir(false, kDiasProcessados, {{"DataInicial", inicio}, {"DataFinal", fim}, {"Seccionamento_Id", pSeccionamento_Id},
                                             {"Parceiras", parceiras}});
    for (q->First(); !q->Eof(); q->Next()) processados.insert(rtl::DateOf(q->Fields(0).AsDateTime()).Value);
    std::string dias;
    // Adding 1 to a TDateTime moves one day ahead; the last day of the period is included.
    for (rtl::TDateTime dia = inicio; dia <= fim; dia = rtl::TDateTime(dia.Value + 1)) {
        if (processados.count(dia.Value)) continue;
        if (!dias.empty()) dias += "\r\n";
        dias += rtl::FormatDateTime("dd/mm/yyyy", dia);
    }
    if (dias.empty()) return true;
    pMsg = "O processamento de comissão automático não foi realizado para as datas abaixo: \r\n\r\n" + dias + "\r\n" + "\r\n" +
           "Entre em contato com o suporte técnico.";
    return false;
}

// The statement of movements in a period, open and consolidated alike, with the amount paid so far
// on each. Company 0 or agency 0 lifts that filter.
rtl::Variant TSMAgencia::ConsultarComissaoMovimento(std::int32_t pEmpresa_Id, std::int32_t pSeccionamento_Id,
                                                    rtl::TDateTime DataFechamentoInicial, rtl::TDateTime DataFechamentoFinal)
{
    try {
        std::string sql = std::string(kExtrato) + kPago + kExtratoDe;
        db::TParamValues params{{"DataFechamentoInicial", rtl::DateOf(DataFechamentoInicial)},
                                {"DataFechamentoFinal", rtl::DateOf(DataFechamentoFinal)}};
        // The clause and its parameter are added together, so the statement holds no parameter
        // without a value and none is bound without a place.
        if (pEmpresa_Id != 0) {
            sql += " AND CM.Empresa_Id = :Empresa_Id";
            params.emplace_back("Empresa_Id", pEmpresa_Id);
        }
        if (pSeccionamento_Id != 0) {
            sql += " AND CM.Seccionamento_Id = :Seccionamento_Id";
            params.emplace_back("Seccionamento_Id", pSeccionamento_Id);
        }
        auto q = Abrir(true, sql + " ORDER BY CM.Empresa_Id, CM.Seccionamento_Id, CM.DataHoraRegistro, CM.Passagem_Id, CM.Id", params);
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao consultar o extrato do fechamento de comissão: ") + e.what());
    }
}

// Lists what a closing may still pay: open movements up to the closing day, smallest commission
// first. One of 12.50 with 5.00 already paid appears with ValorPago 5.00, and the remainder is
// left for the caller to work out.
rtl::Variant TSMAgencia::VerificarComissaoMovimento(std::int32_t pEmpresa_Id, std::int32_t pSeccionamento_Id,
                                                    rtl::TDateTime DataFechamento)
{
    try {
        std::string sql = std::string(kEmAberto) + kPago + kEmAbertoDe;
        db::TParamValues params{{"DataFechamento", rtl::DateOf(DataFechamento)}};
        if (pEmpresa_Id > 0) {
            sql += " AND CM.Empresa_Id = :Empresa_Id";
            params.emplace_back("Empresa_Id", pEmpresa_Id);
        }
        if (pSeccionamento_Id > 0) {
            sql += " AND CM.Seccionamento_Id = :Seccionamento_Id";
            params.emplace_back("Seccionamento_Id", pSeccionamento_Id);
        }
        auto q = Abrir(true, sql + " ORDER BY CM.ValorComissao, CM.Id", params);
        return KorvaneServidor->ResultOleVariantQuery(*q);
    } catch (const std::exception& e) {
        GerarErro(std::string("Erro ao consultar a comissão: ") + e.what());
    }
}

// Adds one payment and consolidates the movement when its payments reach the commission. With a
// commission of 30.00 and 10.00 already paid, a payment of 20.00 closes it; one of 19.99 gives
// 29.99 and leaves it open.
void TSMAgencia::ComissaoMovimentoRegistrarValorPago(std::int32_t pComissaoMovimento_Id, std::int32_t pFechamentoParceiroItem_Id,
                                                     std::int32_t pUsuario_Id, rtl::Currency pComissaoValorAPagar)
{
    try {
        db::NivelTransacao nivel(KorvaneServidor->ConexaoMysqlGravacao());
        // The lock has to precede the insert. Otherwise two payments made at once could each sum
        // without the other's row, and neither would see the commission fully paid.
        Abrir(true, kTravarMovimento, {{"Id", pComissaoMovimento_Id}});
        Executar(kInserirPagamento, {{"ComissaoMovimento_Id", pComissaoMovimento_Id},
                                     {"FechamentoParceiroItem_Id", pFechamentoParceiroItem_Id},
                                     {"Usuario_Id", pUsuario_Id},
                                     {"Valor", pComissaoValorAPagar}});
        // Read after the insert so that the sum includes the payment just written. For a movement
        // already consolidated both values are 0 and equal, and the update sets the same 1 again.
        auto saldo = Abrir(true, kSaldoMovimento, {{"Id", pComissaoMovimento_Id}});
        // Exact, in ten-thousandths: an overpaid movement stays open.
        if (saldo->FieldByName("ValorPago").AsCurrency() == saldo->FieldByName("ValorComissao").AsCurrency())
            Executar(kConsolidar, {{"Id", pComissaoMovimento_Id}});
        nivel.Confirmar();
    } catch (const std::exception& e) {
        // Names both ids, because the text goes to the log file as well as to the caller.
        const std::string msg = "Erro ao consolidar comissão (Fechamento Parceiro Item ID: " + std::to_string(pFechamentoParceiroItem_Id) +
                                " Comissão Id: " + std::to_string(pComissaoMovimento_Id) + "): " + e.what();
        try {
            KorvaneServidor->LogTXT(msg, "Comissao.log");
        } catch (const std::exception&) {
            // The caller hears about the payment's error, not the log's.
        }
        GerarErro(msg);
    }
}

// Sums the payments that one closing item made across its movements, 0 when it made none. Currency
// keeps four decimals and the result is rounded to two: 10.1270 is returned as 10.13.
rtl::Currency TSMAgencia::RetornaComissaoPagaFechamentoParceiroItem(std::int32_t pFechamentoParceiroItem_Id)
{
    auto q = Abrir(true, kPagoNoItem, {{"FechamentoParceiroItem_Id", pFechamentoParceiroItem_Id}});
    return rtl::Currency(Arredondar(q->Fields(0).AsCurrency().ToExtended(), 2));
}
