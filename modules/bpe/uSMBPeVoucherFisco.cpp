// TSMBPe.BPe_GerarEmissaoFisco: a voucher turned into an electronic bus ticket. The voucher's ticket
// record is cloned under a BPe series and number with its discounts, complement, simultaneous-use
// line, link and sale item, the voucher marked exchanged; the component is filled from the new
// ticket's row of Proc_ConsDadosVendaBPe_Passagem and sent; the taxes and two history notes follow.
//
// Everything before the sending is one transaction on the session's write connection, with the
// voucher's row locked, so that a failure leaves nothing of the conversion. The whole call holds a
// named lock of the voucher ("korvane.bpe.voucher.<Id>") until the sending is over: a second call
// for the voucher waits and then finds the BPe issued (nothing cloned or sent again), or finds the
// unsent attempt and removes it before starting again, never a ticket that is being sent.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "common/uTipo.h"
#include "common/uTipo/Embarque.h"
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/bpe/LogEmissaoBPe.h"
#include "modules/bpe/RateioPagamentoSql.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "modules/bpe/uSMBPeTrava.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "modules/evento/uSMEvento.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

using bpe::Relogio;
using bpe::sql::Abrir;
using bpe::sql::Executar;
using rtl::Currency;

namespace {

// ---- Statements ------------------------------------------------------------------------------------

const char* const kSqlTravarVoucher = "SELECT Id FROM MyOrb.MSGPA50 WHERE Id = :Id FOR UPDATE";

// Issued: a key and a protocol or a contingency time (an empty text counts as none).
#define KORVANE_SQL_EMITIDO(alvo)                                                                              \
    "EXISTS (SELECT 1 FROM VendaItemBPe E WHERE E.MSGPA50_Id = " alvo                                          \
    " AND NULLIF(TRIM(E.ChaveAcesso), '') IS NOT NULL"                                                         \
    " AND (NULLIF(TRIM(E.Protocolo), '') IS NOT NULL OR E.DataHoraContingencia IS NOT NULL))"

// EXISTS gives one row holding 1 or 0 for whatever id is passed, so Emitido can read the first
// field without testing for an empty result.
const char* const kSqlEmitido = "SELECT " KORVANE_SQL_EMITIDO(":Id") " AS Emitido";

// The LEFT JOIN keeps a link whose ticket row is gone and reports it with Existe = 0, so that the
// caller can tell it from an unsent attempt. The order by link id decides which issued ticket is
// reported when there are several: the caller overwrites its result, so the highest link id wins.
const char* const kSqlVinculosEmissao =
    "SELECT V.Id, V.Passagem_Id_Vinculada, P.Id IS NOT NULL AS Existe, " KORVANE_SQL_EMITIDO("V.Passagem_Id_Vinculada")
    " AS Emitido FROM MyOrb.PassagemVinculo V LEFT JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
    " WHERE V.Passagem_Id_Principal = :Id AND V.Tipo = 10 ORDER BY V.Id";

// The unsent attempt's rows, each by the attempt's ticket id.
const char* const kSqlExcluirVinculo = "DELETE FROM MyOrb.PassagemVinculo WHERE Id = :Id";
// These run before kSqlExcluirPassagem because the discount statement finds its items through the
// ticket's own row: with the ticket gone it would match nothing and leave the copies behind. It
// compares I.Empresa with P.Codigo because kSqlCopiarDescontoItem writes the new ticket's Codigo
// into Empresa; the two statements must change together. The LEFT JOIN lets an item without a
// header be deleted too.
const char* const kSqlExcluirTentativa[] = {
    "DELETE FROM VendaItemBPe WHERE MSGPA50_Id = :Id",
    "DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = :Id",
    "DELETE I, D FROM MyOrb.DescontoItem I JOIN MyOrb.MSGPA50 P ON P.Id = :Id"
    " LEFT JOIN MyOrb.Desconto D ON D.Id = I.Desconto_Id"
    " WHERE I.Empresa = P.Codigo AND I.Modelo = TRIM(P.Modelo) AND I.Serie = TRIM(P.Serie) AND I.Bilhete = P.Bilhete",
    "DELETE FROM PassagemLinhaPrefixo WHERE Passagem_Id = :Id",
    "DELETE FROM BPeComplemento WHERE Passagem_Id = :Id",
    "DELETE FROM MyOrb.MSGPA50PedagioIntegrado WHERE MSGPA50_Id = :Id",
};
// Kept out of kSqlExcluirTentativa so that the ticket's row goes last, after the statements that
// depend on it.
const char* const kSqlExcluirPassagem = "DELETE FROM MyOrb.MSGPA50 WHERE Id = :Id";
// Used in both directions: "E" when a clone takes the voucher's place, and "N" again when an
// unsent clone is removed, so that step 4 accepts the voucher for a new attempt.
const char* const kSqlSituacao = "UPDATE MyOrb.MSGPA50 SET SitBilh = :SitBilh WHERE Id = :Id";

// The voucher with its sale item and, through the type 3 link that names it, the ticket it substitutes.
const char* const kSqlVoucher =
    "SELECT P.Id, P.TipoBilh, P.Empresa, P.Codigo, P.Modelo, P.Serie, P.Bilhete, P.CodLin, P.CodOrig, P.SitBilh,"
    " VI.Venda_Id, IFNULL(V3.TipoSubstituicao, 0) AS TipoSubstituicao, PA.Id AS Anterior_Id,"
    " IFNULL(PA.Empresa, '') AS Anterior_Empresa, IFNULL(VA.ChaveAcesso, '') AS Anterior_Chave,"
    " IFNULL(VA.Protocolo, '') AS Anterior_Protocolo"
    " FROM MyOrb.MSGPA50 P"
    " JOIN VendaItemBPe VI ON VI.Id = (SELECT MIN(X.Id) FROM VendaItemBPe X WHERE X.MSGPA50_Id = P.Id)"
    " LEFT JOIN MyOrb.PassagemVinculo V3"
    "   ON V3.Id = (SELECT MAX(X.Id) FROM MyOrb.PassagemVinculo X WHERE X.Passagem_Id_Vinculada = P.Id AND X.Tipo = 3)"
    " LEFT JOIN MyOrb.MSGPA50 PA ON PA.Id = V3.Passagem_Id_Principal"
    " LEFT JOIN VendaItemBPe VA ON VA.Id = (SELECT MIN(X.Id) FROM VendaItemBPe X WHERE X.MSGPA50_Id = PA.Id)"
    " WHERE P.Id = :Id";
// The fallback for a voucher with a blank Empresa: the company of the person that owns the line,
// the lowest PessoaEmpresa id if that person has several.
const char* const kSqlEmpresaLinha =
    "SELECT PE.Codigo FROM Linha L JOIN PessoaEmpresa PE ON PE.Pessoa_Id = L.Pessoa_Id WHERE L.Codigo = :CodLin"
    " ORDER BY PE.Id LIMIT 1";
const char* const kSqlUFAgencia =
    "SELECT U.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id JOIN UF U ON U.Id = L.UF_Id"
    " WHERE S.Codigo = :Codigo ORDER BY S.Id LIMIT 1";

// Finds a ticket that already carries the series and number just calculated, with the same type,
// sale day, agency and operator. The texts are compared as they are stored, so the parameters must
// be in the padded form used for the clone.
const char* const kSqlPassagemExistente =
    "SELECT Id FROM MyOrb.MSGPA50 WHERE Codigo = :Codigo AND Empresa = :Empresa AND Modelo = :Modelo"
    " AND Serie = :Serie AND Bilhete = :Bilhete AND TipoBilh = :TipoBilh AND DATE(Venda) = :Venda"
    " AND CodAgExt = :Agencia AND Operador = :Operador ORDER BY Id LIMIT 1";
// The clone's id is read back through its identity; MAX takes the newest row if more than one
// ticket carries the same company, model, series and number.
const char* const kSqlClone =
    "SELECT MAX(Id) FROM MyOrb.MSGPA50 WHERE Empresa = :Empresa AND Modelo = :Modelo AND Serie = :Serie"
    " AND Bilhete = :Bilhete";
const char* const kSqlAjustarClone =
    "UPDATE MyOrb.MSGPA50 SET Codigo = :Codigo, TipoBilh = :TipoBilh, Venda = :Venda, Hora = :Hora WHERE Id = :Id";

// The voucher's Modelo and Serie are passed as the ticket stores them, possibly padded, while the
// discount items hold them trimmed; hence the TRIM on the parameters. Bilhete is compared as it
// stands.
const char* const kSqlDescontosVoucher =
    "SELECT I.Id, I.Desconto_Id FROM MyOrb.DescontoItem I WHERE I.Empresa = :Empresa AND I.Modelo = TRIM(:Modelo)"
    " AND I.Serie = TRIM(:Serie) AND I.Bilhete = :Bilhete ORDER BY I.Id";
// The copied header names the session's user and agency but keeps the original dates, name, CPF
// and receipt. Being an INSERT from a SELECT, it inserts no row when the header id does not exist,
// which the caller detects by the affected rows.
const char* const kSqlCopiarDesconto =
    "INSERT INTO MyOrb.Desconto (UsuarioSAT, Agencia, DataGravacao, HoraGravacao, DataImpressao, HoraImpressao, Nome,"
    " CPF, Telefone, ReciboManual) SELECT :UsuarioSAT, :Agencia, DataGravacao, HoraGravacao, DataImpressao,"
    " HoraImpressao, Nome, CPF, Telefone, ReciboManual FROM MyOrb.Desconto WHERE Id = :Id";
// Kind and amount come from the voucher's item, but the identity comes from the new ticket's row,
// so the ticket must exist with its final Codigo before this runs. The number is filled with zeros
// to ten places ("123" becomes "0000000123"), and DataCaixa starts as NULL instead of being
// copied.
const char* const kSqlCopiarDescontoItem =
    "INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto, DataCaixa)"
    " SELECT :Desconto_Id, P.Codigo, TRIM(P.Modelo), TRIM(P.Serie), LPAD(TRIM(P.Bilhete), 10, '0'), I.Tipo,"
    " I.ValorDesconto, NULL FROM MyOrb.MSGPA50 P JOIN MyOrb.DescontoItem I ON I.Id = :Item_Id WHERE P.Id = :Passagem_Id";

// One list serves both the INSERT and the SELECT of kSqlCopiarComplemento, so the columns cannot
// get out of step. A column added here is copied from the voucher to the new ticket.
#define KORVANE_COLUNAS_COMPLEMENTO                                                                            \
    "Viagem_Id, TarifaTipo, TarifaReal, TarifaPromocional, DescontoValor, DescontoBeneficio, DescontoPercentagem," \
    " DescontoMsgPassagem, ValorTotalPago, ICMSValor, ICMSPercentagem, OutrosTributosValor,"                   \
    " OutrosTributosPercentagem, BPe_Protocolo, EmbarqueRealizado, Pessoa_Id, IDAmigo, IntermediacaoValor,"     \
    " IntermediacaoPercentagem, TaxaServicoValor, TaxaServicoPercentagem, Desconto_Id"
// The NOT EXISTS makes the copy repeatable: a ticket that already has a complement keeps it and
// gets no second one. If the voucher has several complements, the lowest id is copied.
const char* const kSqlCopiarComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, " KORVANE_COLUNAS_COMPLEMENTO ")"
    " SELECT :Novo, " KORVANE_COLUNAS_COMPLEMENTO " FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = :Voucher"
    " AND NOT EXISTS (SELECT 1 FROM MyOrb.MSGPA50Complemento X WHERE X.MSGPA50_Id = :Novo) ORDER BY C.Id LIMIT 1";

const char* const kSqlVinculo =
    "SELECT Id FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = :Principal AND Passagem_Id_Vinculada = :Vinculada"
    " AND Tipo = 10 ORDER BY Id LIMIT 1";
const char* const kSqlGravarVinculo =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES (:Principal, :Vinculada, 10)";
const char* const kSqlItemBPe = "SELECT Id FROM VendaItemBPe WHERE MSGPA50_Id = :Id ORDER BY Id LIMIT 1";
// The new row names just the sale and the ticket. With no access key in it, kSqlEmitido does not
// count the ticket as issued, which is how a later call recognises an unsent attempt.
const char* const kSqlGravarItemBPe = "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :Id)";
// Takes the voucher's newest prefix row, and copies nothing if the new ticket already has one or
// the voucher has none.
const char* const kSqlCopiarLinhaPrefixo =
    "INSERT INTO PassagemLinhaPrefixo (Passagem_Id, Linha_Id, Prefixo) SELECT :Novo, Linha_Id, Prefixo"
    " FROM PassagemLinhaPrefixo WHERE Passagem_Id = :Voucher"
    " AND NOT EXISTS (SELECT 1 FROM PassagemLinhaPrefixo X WHERE X.Passagem_Id = :Novo) ORDER BY Id DESC LIMIT 1";
const char* const kSqlProcessado =
    "UPDATE VendaItemBPe SET Processado = NULL WHERE MSGPA50_Id = :Id AND Processado IS NOT NULL";

const char* const kSqlDadosPassagem = "CALL Proc_ConsDadosVendaBPe_Passagem(:Id)";
const char* const kSqlIdentidade = "SELECT Codigo, Modelo, Serie, Bilhete FROM MyOrb.MSGPA50 WHERE Id = :Id";
// Replaces the tax figures that kSqlCopiarComplemento brought over from the voucher with those
// calculated for the document that was sent.
const char* const kSqlImpostos =
    "UPDATE MyOrb.MSGPA50Complemento SET ICMSValor = :ICMSValor, ICMSPercentagem = :ICMSPercentagem,"
    " OutrosTributosValor = :OutrosTributosValor, OutrosTributosPercentagem = :OutrosTributosPercentagem"
    " WHERE MSGPA50_Id = :Id";
// ---- Helpers ---------------------------------------------------------------------------------------

std::string Texto(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsString(); }
std::int32_t Inteiro(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsInteger(); }
Currency Moeda(data::TDataSet& d, const char* campo) { return d.FieldByName(campo).AsCurrency(); }

// A statement whose failure carries the step's own prefix.
template <class F>
auto Passo(const std::string& prefixo, F&& f) -> decltype(f())
{
    // An error derived from std::exception leaves here as a plain rtl::Exception: its text is kept
    // behind the prefix but its type is lost, so an outer handler cannot select on it. Prefixes
    // pile up as the error travels, for example "Problemas ao gerar emissão: Problemas ao copiar
    // desconto: ..." followed by the cause.
    try {
        return f();
    } catch (const std::exception& e) {
        throw rtl::Exception(prefixo + e.what());
    }
}

// The value belongs to the write connection's latest insert, so this must be called straight after
// the INSERT it refers to and on that same connection, before another one can replace the value.
std::int32_t UltimoId() { return KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao()); }

bool Emitido(std::int32_t id) { return Abrir(kSqlEmitido, {{"Id", id}})->Fields(0).AsInteger() == 1; }

std::string TextoTempo(Relogio::time_point desde)
{
    // Whole milliseconds are counted first and then divided as a floating-point value, so the
    // fraction survives: 1534 ms becomes 1.534 and is shown with one decimal.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - desde).count();
    return "Tempo: " + rtl::FormatFloat("0.0", static_cast<long double>(ms) / 1000) + "s";
}

// The payment-form code of the service for a payment-form text (exact).
std::string CodigoForma(const std::string& forma)
{
    // Case and accents count: "dinheiro" in lower case is not "Dinheiro" and falls to "99", as
    // does an empty text or a form not named here.
    return forma == "Dinheiro"            ? "01"
           : forma == "Cartão de débito"  ? "04"
           : forma == "Cartão de crédito" ? "03"
                                          : "99";
}

// What step 4 found of the ticket the voucher substitutes.
struct TSubstituicaoVoucher {
    // Zero, with the empty texts beside it, means that there is no substitution. The fields are
    // filled together or not at all, and Tipo, Chave and Protocolo are handed to the component
    // loading in step 8.
    std::int32_t Tipo = 0;
    std::string Chave, Protocolo;
    std::int32_t Passagem_Id = 0;
};

struct TIdentidade {
    std::string Codigo, Modelo, Serie, Bilhete;
};

// Model and series are trimmed because tickets store them padded; the company code and the number
// are returned as stored. An unknown id gives four empty texts and no error, so the history note
// is still written, with blanks.
TIdentidade Identidade(std::int32_t id)
{
    auto q = Abrir(kSqlIdentidade, {{"Id", id}});
    if (q->IsEmpty()) return {};
    return {Texto(*q, "Codigo"), rtl::Trim(Texto(*q, "Modelo")), rtl::Trim(Texto(*q, "Serie")), Texto(*q, "Bilhete")};
}

} // namespace

// Must run after the service has answered, because it copies the answer's key, series and number
// over the ones the component was loaded with. The identification and the ticket data both get
// them, so that a later print shows the document that was really issued. The series comes back as
// a number and is written without padding: 7 becomes "7". The contingency and reception times are
// taken from this server's clock, not from the database.
void bpe::AplicarContingencia(TZuBPE& c)
{
    c.Identificacao.TipoEmissao = 2;
    c.Identificacao.DataHoraEntradaContingencia = rtl::Now();
    c.Identificacao.JustificativaContingencia = c.Resposta.Motivo;
    c.Identificacao.ChaveAcesso = c.Resposta.ChaveAcesso;
    c.Identificacao.Serie = std::to_string(c.Resposta.Serie);
    c.Identificacao.Numero = static_cast<std::int32_t>(c.Resposta.Numero);
    c.Resposta.DataHoraRecebimento = rtl::Now();
    c.Passagem.BilheteSerie = std::to_string(c.Resposta.Serie);
    c.Passagem.BilheteNumero = std::to_string(c.Resposta.Numero);
}

// Returns true when the voucher was already issued, when it is linked to an issued ticket, when
// its type is not on the BPe list, and when a sending succeeded; iBPe_Id then names the ticket to
// use, which may be the voucher itself. Errors do not leave the method as exceptions: they end in
// the outer catch, which puts the text in sMsgRetorno and returns false. iBPe_Id can already be
// set by then, so the caller must look at the result first. A true result can still carry a
// message about missing agency data.
bool TSMBPe::BPe_GerarEmissaoFisco(std::int32_t iVoucher_Id, const std::shared_ptr<TSessao>& Sessao,
                                   rpc::Out<std::int32_t>& iBPe_Id, rpc::Out<std::string>& sMsgRetorno)
{
    const Relogio::time_point inicio = Relogio::now();
    // Working on a copy gives a null session default values in place of a crash, and gives
    // mapa.Sessao an address that stays valid for the whole call.
    const TSessao sessao = Sessao ? *Sessao : TSessao{};
    const bpe::LogEmissao registrar(sessao.Usuario_Login);
    // Writes the log out on every way out of the method, including the false return. It is
    // declared after registrar and so is destroyed before it, while the log it refers to still
    // exists.
    struct AoSair {
        const bpe::LogEmissao& log;
        ~AoSair() { log.Descarregar(); }
    } descarregar{registrar};
    const auto etapa = [&](const std::string& nome, Relogio::time_point desde) {
        registrar(nome);
        registrar(TextoTempo(desde));
    };
    *sMsgRetorno = std::string();
    *iBPe_Id = 0;
    try {
        // Tested before the lock is taken, so a call without a voucher does not hold up others.
        if (iVoucher_Id == 0) GerarErro("Problemas ao gerar emissão ao fisco Voucher Id = 0");
        registrar("");
        registrar("Inicializando emissão de BP-e ao fisco");
        registrar("Ident: " + std::to_string(iVoucher_Id));
        // One conversion of a voucher at a time, held across the sending.
        const bpe::TravaPassagem trava("voucher", iVoucher_Id,
                                       "Outra emissão BP-e do voucher " + std::to_string(iVoucher_Id) +
                                           " está em andamento. Tente novamente.");
        // Becomes true after the commit of a loaded ticket. The paths that find the work already
        // done, or the type not on the list, leave it false and skip the sending block.
        bool enviar = false;
        try {
            db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
            // Held in an optional so that it can be ended in the middle of the block. When an
            // exception leaves the block first, the object is destroyed without Confirmar, and the
            // changes made so far are not kept.
            std::optional<db::NivelTransacao> transacao(std::in_place, conexao);
            // To be called once on each path: it empties the optional, and a second call would use
            // a transaction that no longer exists. The four places that call it exclude one
            // another: voucher issued, issued link found, type not on the list, and component
            // loaded.
            const auto confirmar = [&] {
                transacao->Confirmar();
                transacao.reset();
            };
            // Run for its row lock; the result is not looked at. An id without a ticket gets past
            // this line and is reported in step 4.
            Abrir(kSqlTravarVoucher, {{"Id", iVoucher_Id}});

            // 2. The voucher itself issued.
            Relogio::time_point t = Relogio::now();
            const bool emitido =
                Passo("Problemas ao consultar BP-e emitido: ", [&] { return Emitido(iVoucher_Id); });
            etapa("Verificar se existe vínculo de emissão com BP-e", t);
            if (emitido) {
                confirmar();
                registrar("Ja existe um BP-e emitido: " + std::to_string(iVoucher_Id));
                *iBPe_Id = iVoucher_Id;
            }

            // 3. An emission link: an issued BPe ends the call; an unsent attempt is removed whole.
            std::int32_t vinculado = 0;
            if (!emitido) {
                t = Relogio::now();
                auto vinculos = Abrir(kSqlVinculosEmissao, {{"Id", iVoucher_Id}});
                // The loop goes on after finding an issued ticket, so unsent attempts linked
                // beside it are removed in the same pass, and the last issued one is the one
                // returned. Links whose ticket no longer exists are skipped and stay in the table.
                for (vinculos->First(); !vinculos->Eof(); vinculos->Next()) {
                    if (Inteiro(*vinculos, "Existe") != 1) continue;
                    const std::int32_t vinculoId = Inteiro(*vinculos, "Id");
                    const std::int32_t passagem = Inteiro(*vinculos, "Passagem_Id_Vinculada");
                    if (Inteiro(*vinculos, "Emitido") == 1) {
                        vinculado = passagem;
                        registrar("Existe vinculo: " + std::to_string(iVoucher_Id));
                        continue;
                    }
                    registrar("Excluindo vinculo com passagem BP-e inválido");
                    registrar("Excluindo passagem vinculo: " + std::to_string(vinculoId));
                    // The link is deleted by its own id, whereas the statements that follow use
                    // the id of the linked ticket; the two must not be swapped.
                    Passo("Problemas ao excluir vínculo da passagem: " + std::to_string(vinculoId) + ": ",
                          [&] { Executar(kSqlExcluirVinculo, {{"Id", vinculoId}}); });
                    registrar("Excluindo passagem 50: " + std::to_string(passagem));
                    Passo("Problemas ao excluir passagem vinculada: " + std::to_string(passagem) + ": ", [&] {
                        // The dependent rows go first and the ticket last, as the discount
                        // deletion still needs the ticket's row.
                        for (const char* sql : kSqlExcluirTentativa) Executar(sql, {{"Id", passagem}});
                        Executar(kSqlExcluirPassagem, {{"Id", passagem}});
                    });
                    registrar("Atualizando situação do bilehete da passagem principal para \"N\": " +
                              std::to_string(iVoucher_Id));
                    // The removed attempt had left the voucher as "E". Without this reset, step 4
                    // would refuse it and a failed sending could not be repeated.
                    Passo("Problemas ao atualizar passagem principal: " + std::to_string(iVoucher_Id) + ": ",
                          [&] { Executar(kSqlSituacao, {{"SitBilh", "N"}, {"Id", iVoucher_Id}}); });
                }
                etapa("Verificar se existe vínculo de emissão com BP-e", t);
                if (vinculado != 0) {
                    confirmar();
                    registrar("Ja existe uma vinculo de passagem do voucher e BP-e: " + std::to_string(vinculado));
                    *iBPe_Id = vinculado;
                }
            }

            if (!emitido && vinculado == 0) {
                // 4. The voucher.
                t = Relogio::now();
                auto v = Abrir(kSqlVoucher, {{"Id", iVoucher_Id}});
                // The sale item is an inner join in kSqlVoucher, so this message also comes up for
                // a ticket that exists but has no VendaItemBPe row.
                if (v->IsEmpty()) GerarErro("Passagem não encontrada Ident: " + std::to_string(iVoucher_Id));
                if (Texto(*v, "SitBilh") != "N") GerarErro("A Passagem informada deve estar com situação \"N\".");
                const std::int32_t vendaId = Inteiro(*v, "Venda_Id");
                const std::string tipoBilh = rtl::Trim(Texto(*v, "TipoBilh"));
                // This resolved company is used from here on for the substitution test, the series
                // calculation, the clone's company code and the discount look-up. When Empresa is
                // blank it comes from the line, and it stays empty if the line has no company
                // either.
                std::string empresa = Texto(*v, "Empresa");
                if (rtl::Trim(empresa).empty()) {
                    auto e = Abrir(kSqlEmpresaLinha, {{"CodLin", Texto(*v, "CodLin")}});
                    empresa = e->IsEmpty() ? std::string() : Texto(*e, "Codigo");
                }
                // Kept exactly as stored, padding included, because they are the key by which
                // ClonarPassagem and the discount query find the voucher.
                const std::string codigo = Texto(*v, "Codigo"), modelo = Texto(*v, "Modelo"),
                                  serie = Texto(*v, "Serie"), bilhete = Texto(*v, "Bilhete");
                TSubstituicaoVoucher sub;
                const std::string chaveAnterior = Texto(*v, "Anterior_Chave");
                const std::string protocoloAnterior = Texto(*v, "Anterior_Protocolo");
                // All conditions must hold, or sub keeps its zeros and the ticket goes out as an
                // ordinary one. A previous ticket with a 44-character key but an empty protocol,
                // for example, is not declared as substituted, and neither is one from another
                // company.
                if (chaveAnterior.size() == 44 && protocoloAnterior.size() == 15 &&
                    Texto(*v, "Anterior_Empresa") == empresa && Inteiro(*v, "TipoSubstituicao") > 0) {
                    sub = {Inteiro(*v, "TipoSubstituicao"), chaveAnterior, protocoloAnterior, Inteiro(*v, "Anterior_Id")};
                }
                etapa("Carregar dados do voucher", t);

                // 5. Ticket types that become a BPe.
                const std::string lista = rtl::UpperCase(Parametro().AsString("ListaTipoBilheteBPe"));
                // A plain substring search on upper-cased texts: the list may use any separator,
                // but it needs one. In "01;12" only the codes themselves are found, while in
                // "0112" the type "11" would be found as well.
                if (lista.find(rtl::UpperCase(tipoBilh)) == std::string::npos) {
                    confirmar();
                    registrar("Tipo do bilhete não esta na lista de emissão BP-e: " + tipoBilh);
                    *iBPe_Id = iVoucher_Id;
                } else {
                    std::int32_t bpeId = iVoucher_Id;
                    // The model decides between two ways: a voucher is cloned under a new series
                    // and number, while a ticket with another model keeps its identity and is sent
                    // under its own id.
                    if (IgualTexto(rtl::Trim(modelo), "VOUCHER")) {
                        // 6.1 The BPe series and number of the session's agency in the voucher's state.
                        t = Relogio::now();
                        std::string novoModelo, novaSerie;
                        std::int32_t novoNumero = 0;
                        // The results are written to variables outside the lambda because Passo
                        // carries a single return value. The company is the one resolved in step
                        // 4, while the agency is the session's and not the voucher's.
                        Passo("Problemas ao cálcular Série bilhete UF: ", [&] {
                            const std::string codOrig = Texto(*v, "CodOrig");
                            auto uf = Abrir(kSqlUFAgencia, {{"Codigo", codOrig}});
                            if (uf->IsEmpty() || rtl::Trim(Texto(*uf, "Sigla")).empty())
                                GerarErro("UF não cadastrada ou indisponivel: " + codOrig);
                            auto b = KorvaneServidor->BPe_CalcularSerieBilheteUF(sessao.Seccionamento_Codigo, empresa,
                                                                                 "BPE", Texto(*uf, "Sigla"));
                            novoModelo = b->Modelo;
                            novaSerie = b->Serie;
                            novoNumero = rtl::StrToInt(rtl::Trim(b->Bilhete));
                        });
                        etapa("Carregar dados e gerar série BP-e", t);

                        // 6.2 The clone.
                        t = Relogio::now();
                        Passo("Problemas ao gerar passagem BP-e: ", [&] {
                            // Read once and used for both the search for an existing ticket and
                            // the stored sale date and time. Two readings around midnight could
                            // search on one day and store another.
                            const rtl::TDateTime venda = HoraLocalAgencia(sessao.Seccionamento_Id);
                            // The four padded texts are the ticket's stored key, and the same
                            // values go to the search, to ClonarPassagem and to kSqlClone; padding
                            // one of them differently would make the new row impossible to find.
                            // Company "12" becomes "00012", and number 123 becomes "0000000123".
                            const std::string novoCodigo = PadL(rtl::Trim(empresa), 5, U'0');
                            const std::string modeloPad = PadL(novoModelo, 10, U' ');
                            const std::string seriePad = PadL(rtl::Trim(novaSerie), 5, U' ');
                            const std::string bilhetePad = IntZero(novoNumero, 10);
                            // Types "12" and "03" are issued as "01"; any other type is carried
                            // over unchanged. The converted type is also the one searched for,
                            // since that is what an earlier clone was given.
                            const std::string novoTipo =
                                IgualTexto(tipoBilh, "12") || IgualTexto(tipoBilh, "03") ? "01" : Texto(*v, "TipoBilh");
                            auto existente = Abrir(kSqlPassagemExistente,
                                                   {{"Codigo", novoCodigo},
                                                    {"Empresa", novoCodigo},
                                                    {"Modelo", modeloPad},
                                                    {"Serie", seriePad},
                                                    {"Bilhete", bilhetePad},
                                                    {"TipoBilh", novoTipo},
                                                    {"Venda", rtl::DateOf(venda)},
                                                    {"Agencia", sessao.Seccionamento_Codigo},
                                                    {"Operador", sessao.Funcionario_CodigoSAT}});
                            // The return leaves just this lambda: ClonarPassagem and the
                            // adjustment are skipped, but the steps from 6.3 on still run for the
                            // ticket that was found.
                            if (!existente->IsEmpty()) {
                                bpeId = existente->Fields(0).AsInteger();
                                return;
                            }
                            TSMVendas vendas;
                            // ClonarPassagem takes the series before the model, both for the
                            // source and for the target, unlike the SQL of this module, which puts
                            // the model first. They are all texts, so the compiler would not
                            // notice a swap. The write connection is passed so that the clone
                            // belongs to the open transaction.
                            vendas.ClonarPassagem(codigo, serie, modelo, bilhete, novoCodigo, seriePad, modeloPad,
                                                  bilhetePad, KorvaneServidor->ConexaoMysqlGravacao());
                            bpeId = Abrir(kSqlClone, {{"Empresa", novoCodigo},
                                                      {"Modelo", modeloPad},
                                                      {"Serie", seriePad},
                                                      {"Bilhete", bilhetePad}})
                                        ->Fields(0)
                                        .AsInteger();
                            Executar(kSqlAjustarClone, {{"Codigo", novoCodigo},
                                                        {"TipoBilh", novoTipo},
                                                        {"Venda", rtl::DateOf(venda)},
                                                        {"Hora", rtl::TimeOf(venda)},
                                                        {"Id", bpeId}});
                        });
                        etapa("Gerar clone do MSGPA50", t);

                        // The copies, the "E" mark and the link make sense between two different
                        // tickets. Applied to a single id, they would link the ticket to itself
                        // and mark it as exchanged.
                        if (bpeId != iVoucher_Id) {
                            // 6.3.1 Discounts.
                            t = Relogio::now();
                            auto descontos = Abrir(kSqlDescontosVoucher,
                                                   {{"Empresa", empresa}, {"Modelo", modelo}, {"Serie", serie}, {"Bilhete", bilhete}});
                            for (descontos->First(); !descontos->Eof(); descontos->Next()) {
                                const std::int32_t item = Inteiro(*descontos, "Id");
                                std::int32_t cabecalho = 0;
                                Passo("Problemas ao copiar desconto: ", [&] {
                                    // Prepared by hand instead of through Executar because the
                                    // number of affected rows is needed. Without that test, a
                                    // header that does not exist would leave UltimoId returning
                                    // the id of an earlier insert, and the item would be attached
                                    // to it.
                                    auto q = bpe::sql::Preparar(kSqlCopiarDesconto,
                                                                {{"UsuarioSAT", sessao.Funcionario_CodigoSAT},
                                                                 {"Agencia", sessao.Seccionamento_Codigo},
                                                                 {"Id", Inteiro(*descontos, "Desconto_Id")}},
                                                                bpe::sql::Conexao::Gravacao);
                                    q->ExecSQL();
                                    // A discount item without its header has nothing to copy.
                                    if (q->RowsAffected() > 0) cabecalho = UltimoId();
                                });
                                if (cabecalho == 0) continue;
                                Passo("Problemas ao gerar desconto item: ", [&] {
                                    Executar(kSqlCopiarDescontoItem,
                                             {{"Desconto_Id", cabecalho}, {"Item_Id", item}, {"Passagem_Id", bpeId}});
                                });
                            }
                            etapa("Gerar clone do desconto", t);

                            t = Relogio::now();
                            Passo("Problemas ao gerar Complemento: ", [&] {
                                Executar(kSqlCopiarComplemento, {{"Novo", bpeId}, {"Voucher", iVoucher_Id}});
                            });
                            etapa("Gerar clone do MSGPA50 Complemento", t);

                            t = Relogio::now();
                            // Done in the same transaction as the clone, so the voucher is not
                            // marked as exchanged without a ticket in its place. While it is "E",
                            // step 4 refuses it; step 3 sets it back if the sending failed.
                            Executar(kSqlSituacao, {{"SitBilh", "E"}, {"Id", iVoucher_Id}});
                            etapa("Atualizando voucher emitido", t);

                            // Link and sale item only when missing: a clone found again keeps its own.
                            t = Relogio::now();
                            Passo("Problemas ao gravar passagem vinculo: ", [&] {
                                if (Abrir(kSqlVinculo, {{"Principal", iVoucher_Id}, {"Vinculada", bpeId}})->IsEmpty())
                                    Executar(kSqlGravarVinculo, {{"Principal", iVoucher_Id}, {"Vinculada", bpeId}});
                            });
                            etapa("Gerar passagem vínculo", t);

                            t = Relogio::now();
                            // The new ticket's sale item takes the voucher's Venda_Id, so that
                            // both belong to the same sale; the payments in step 8 are looked up
                            // by that same id.
                            Passo("Problemas ao gerar venda item bpe: ", [&] {
                                if (Abrir(kSqlItemBPe, {{"Id", bpeId}})->IsEmpty())
                                    Executar(kSqlGravarItemBPe, {{"Venda_Id", vendaId}, {"Id", bpeId}});
                            });
                            etapa("Gerar dados da venda item bpe", t);

                            t = Relogio::now();
                            Passo("Erro ao clonar passagem linha prefixo: ", [&] {
                                Executar(kSqlCopiarLinhaPrefixo, {{"Novo", bpeId}, {"Voucher", iVoucher_Id}});
                            });
                            etapa("Gerar clone da operação simultânea", t);
                        }
                    } else {
                        // 7. A BPe ticket is sent again as it is.
                        if (rtl::Trim(serie).size() > 3)
                            Passo("Problemas ao atualizar venda item bp-e processado: ",
                                  [&] { Executar(kSqlProcessado, {{"Id", iVoucher_Id}}); });
                        // With the voucher's own id kept here, the history step after the sending
                        // is skipped, since no exchange took place.
                        bpeId = iVoucher_Id;
                    }
                    *iBPe_Id = bpeId;

                    // 8. The component.
                    t = Relogio::now();
                    // A copy of the session's address and of the substitution data; the session
                    // copy outlives the loading, which is the time the pointer is needed. When sub
                    // was not filled, the key and protocol are empty and the event type is 0.
                    TBPeMapeamento mapa;
                    mapa.eVoucherFisco = true;
                    mapa.AChaveAcesso = sub.Chave;
                    mapa.AProtocolo = sub.Protocolo;
                    mapa.ABPeTipoEvento = sub.Tipo;
                    mapa.Sessao = &sessao;
                    mapa.Log = registrar;
                    std::string mensagem;
                    // Loaded before the commit on purpose: an error here, such as an empty row
                    // from the procedure, still undoes the clone, the link and the "E" mark.
                    CarregarComponenteVoucherBPe(ZuBPE(), bpeId, vendaId, mapa, mensagem);
                    *sMsgRetorno = mensagem;
                    etapa("Carregar dados para componente ZuBPe", t);

                    t = Relogio::now();
                    // The commit comes before the sending so that no transaction and no row lock
                    // stay open while the service is awaited. The price is that a failed sending
                    // leaves the new ticket in the database; step 3 of the next call finds it
                    // through the link and removes it.
                    confirmar();
                    etapa("Commit", t);
                    enviar = true;
                }
            }
        } catch (const std::exception& e) {
            registrar("Exception");
            registrar(std::string("Problemas ao gerar emissão: ") + e.what());
            // The outer catch logs the text again, so the same error shows up twice in the log,
            // the second time as it is returned to the caller.
            throw rtl::Exception(std::string("Problemas ao gerar emissão: ") + e.what());
        }

        if (enviar) {
            try {
                TZuBPE& c = ZuBPE();
                const std::int32_t bpeId = *iBPe_Id;
                // 10. The sending.
                registrar.Descarregar();
                c.SetTempoLeituraMs(TempoLeituraEmissao());
                bool emitido = false;
                // An abort while waiting is not passed on as it is. emitido stays false and Motivo
                // gets a readable reason, so a timeout takes the same failure path as a refusal by
                // the service.
                try {
                    emitido = c.Executar();
                } catch (const rtl::EAbort&) {
                    c.Resposta.Motivo = "O serviço do BP-e não respondeu a tempo: a emissão não foi confirmada.";
                }
                if (!emitido) {
                    registrar("Problemas ao emitir BP-e ao fisco");
                    registrar(c.Resposta.Motivo);
                    // Nothing is undone here, because the transaction was confirmed before. The
                    // voucher stays "E" with its link until another call clears the attempt.
                    GerarErro("Problemas ao emitir BP-e ao fisco: " + c.Resposta.Motivo);
                }
                registrar("Emissão realizada com sucesso");

                // 11. For a later print with the same component.
                TSMVendas vendas;
                const std::int32_t cce = vendas.RetornaNumeroCCE(bpeId);
                const std::int32_t dav = vendas.RetornaNumeroDAV(bpeId);
                // A zero or negative number means none and gives an empty text rather than a row
                // of zeros; 42 becomes "000042" for the CCE and "0000000042" for the DAV.
                c.Passagem.NumeroCCE = cce > 0 ? IntZero(cce, 6) : std::string();
                c.Passagem.NumeroDAV = dav > 0 ? IntZero(dav, 10) : std::string();
                c.Identificacao.URLConsulta = c.Resposta.URLConsulta;

                // 12. Contingency.
                if (c.Resposta.Contingencia) bpe::AplicarContingencia(c);

                // 13. The taxes in the new ticket's complement.
                Passo("Problemas ao atualizar Complemento: ", [&] {
                    // The values come from the component, where CarregarComponenteVoucherBPe
                    // calculated them, so the stored taxes match the document sent. For a ticket
                    // sent again under its own id, this updates its own complement.
                    Executar(kSqlImpostos, {{"ICMSValor", Currency(c.Impostos.ICMS.Valor)},
                                            {"ICMSPercentagem", Currency(c.Impostos.ICMS.Aliquota)},
                                            {"OutrosTributosValor", Currency(c.Impostos.ICMS.ValorOutrosTributos)},
                                            {"OutrosTributosPercentagem", Currency(c.Impostos.ICMS.PercentualOutrosTributos)},
                                            {"Id", bpeId}});
                });

                // 14. The exchange in both tickets' history.
                const Relogio::time_point t = Relogio::now();
                if (bpeId != iVoucher_Id) {
                    const std::string agora = rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", DataHoraBanco());
                    // The identity passed in is that of the other ticket, not of the ticket that
                    // receives the note.
                    const auto historico = [&](const TIdentidade& id, const char* marcador) {
                        return "Operação.....: Geração e Impressão do BP-e ( Emissão BP-e ) \r\nData e hora..: " + agora +
                               " ( Servidor ) \r\nSeccionamento: " + sessao.Seccionamento_Codigo + " - " +
                               sessao.Seccionamento_Nome + "\r\nUsuário......: " + sessao.Funcionario_CodigoSAT + " - " +
                               sessao.Funcionario_NomeUsual +
                               "\r\nDados da passagem: Geração e Impressão do BP-e ( Emissão BP-e ) " + marcador +
                               "\r\n  Empresa....: " + id.Codigo + "\r\n  Modelo.....: " + id.Modelo +
                               "\r\n  Série......: " + id.Serie + "\r\n  Número.....: " + id.Bilhete;
                    };
                    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
                    const TIdentidade voucher = Identidade(iVoucher_Id), novo = Identidade(bpeId);
                    // The notes cross over: the new ticket's history describes the voucher as
                    // "Antiga", and the voucher's history describes the new ticket as "Nova".
                    // Either ticket therefore leads to the other.
                    KorvaneServidor->GravarHistoricoPassagem(bpeId, historico(voucher, " ( Antiga ) "), conexao);
                    KorvaneServidor->GravarHistoricoPassagem(iVoucher_Id, historico(novo, " ( Nova ) "), conexao);
                }
                etapa("Gravar histórico de emissão Voucher / BP-e", t);
                InspecionarEmissao(c);
            } catch (const std::exception& e) {
                registrar("Exception");
                registrar(std::string("Problemas ao gerar emissão: ") + e.what());
                throw rtl::Exception(std::string("Problemas ao gerar emissão: ") + e.what());
            }
        }
        registrar("Processo finalizado");
        registrar(TextoTempo(inicio));
        registrar("");
        return true;
    } catch (const std::exception& e) {
        *sMsgRetorno = e.what();
        registrar("Exception");
        registrar(e.what());
        return false;
    }
}

// Fills the component from a single row of the procedure, for a new clone as well as for a ticket
// sent again. The order matters: the agency check comes before the clearing, the clearing before
// anything that must stay, and the ticket's states and the issuer before the discount texts and
// the card data that read them. Amounts are calculated as Currency and turned into double when
// stored in the component. Missing agency data only produce a message; a missing ticket is an
// error.
void TSMBPe::CarregarComponenteVoucherBPe(TZuBPE& c, std::int32_t iBPe_Id, std::int32_t Venda_Id,
                                          const TBPeMapeamento& Mapa, std::string& sMsgRetorno)
{
    const auto registrar = [&](const std::string& texto) { bpe::RegistrarEmissao(Mapa.Log, texto); };

    // 1. The ticket's row.
    Relogio::time_point t = Relogio::now();
    auto q = Abrir(kSqlDadosPassagem, {{"Id", std::to_string(iBPe_Id)}});
    registrar("Proc_ConsDadosVendaBPe_Passagem");
    registrar(TextoTempo(t));
    if (q->IsEmpty()) GerarErro("Passagem não encontrada: " + std::to_string(iBPe_Id));
    // A reference into q, so q must stay alive until the end of the method.
    data::TDataSet& P = *q;

    // 2.-3.
    const Currency aliqOutros = Parametro().AsCurrency("OutrosTributos");
    Currency aliqICMS;
    {
        TSMEvento evento;
        aliqICMS = Currency(evento.ICMSUFEquivalencia_Seccionamento(Texto(P, "CodOrig"), Texto(P, "CodDes")));
    }
    c.Identificacao.TipoAmbiente = Parametro().AsInteger("BPeTipoAmbiente");
    // Any environment value other than 1 leads to the homologation host, so an unset or odd
    // parameter does not reach production.
    c.URL = c.Identificacao.TipoAmbiente == 1 ? Parametro().AsString("ApiBPeHostProducao")
                                              : Parametro().AsString("ApiBPeHostHomologacao");

    // 4. The agency's missing data go back to the point of sale; the emission goes on.
    std::string faltas;
    // The check reports through this callback, and the loading continues. Only the latest text is
    // kept for the caller, while the log gets each one.
    ValidarDadosAgencia(c, P, [&](const std::string& texto) {
        faltas = texto;
        registrar(texto);
    });
    if (!faltas.empty()) sMsgRetorno = faltas;
    // LimparDadosClasse resets the component's data, so the outcome of the agency check is saved
    // here and put back right after it. Values set on the component before the clearing and needed
    // later have to be treated the same way.
    const bool agenciaOK = c.Agencia.OK;

    // 5.
    c.LimparDadosClasse();
    c.Agencia.OK = agenciaOK;
    c.DadosVenda.VendaItemBPe_Id = Inteiro(P, "VendaItem_Id");
    // Taken from the loaded ticket's model, and separate from Mapa.eVoucherFisco, which tells how
    // the call came about. It also decides whether the intermediation amount enters the totals.
    const bool eVoucher = IgualTexto(rtl::Trim(Texto(P, "Modelo")), "VOUCHER");

    // 6. ICMS codes and the state's base reduction.
    const TBPeTributacao tr = ReducaoBaseICMSBPe(c, P, eVoucher);

    // 7.-14. Identification, agency, issuer, stored answer, ticket, passenger, substitution, trip.
    TBPeMapeamento mapa = Mapa;
    mapa.eVoucher = eVoucher;
    CarregarDadosEmissaoBPe(c, P, mapa);
    c.Agencia.UtilizarDados = Parametro().AsBoolean("InformarAgenciaVoucherBpe");

    // 15. Discount type and its texts.
    TZuBPe_Valor& v = c.Valor;
    const std::string tipo = Texto(P, "TipoBilhete");
    const std::string codigo = Texto(P, "BPeTipoDesconto_Codigo");
    const std::string cortesia = Texto(P, "TipoCortesia");
    const bool liquida = bpe::TarifaLiquida(Texto(P, "TarifaTipo"));
    const bool funcionario = tipo == "17" && IgualTexto(cortesia, "Funcionário");
    // A child is recognised by the ticket type or by the discount code, and this flag also steers
    // the amounts: a ticket with code "03" is totalled as a gratuity whatever its type, except
    // type "15", which is tested first.
    const bool crianca = tipo == "08" || codigo == "03";
    v.TipoDesconto = 0;
    if (!tipo.empty()) {
        const auto definir = [&](std::int32_t td, const char* msg, const char* tipoMsg) {
            v.TipoDesconto = td;
            v.Msg = msg;
            v.TipoMsg = tipoMsg;
        };
        // The fixed list is tried first, and ClonarPassagem's class is asked only about the types
        // not on it. The promotional branch comes before the discount codes: a type "01" ticket
        // with code "02" ends here and gets no elderly text.
        bool promocional = TextoNaLista(tipo, {"01", "02", "03", "07", "12", "15"});
        if (!promocional) {
            TSMVendas vendas;
            promocional = vendas.TipoBilheteAcaoPromocional(tipo);
        }
        if (promocional) {
            if (liquida) v.TipoDesconto = 1;
        } else if (tipo == "11" || codigo == "02") {
            // The two states must already be loaded. A trip between two states gets the federal
            // text, and one inside a single state gets the state text; with Tipo "5" the legal
            // text is left empty.
            const bool acao = Texto(P, "Tipo") == "5";
            definir(2, acao ? "AÇÃO MELHOR IDADE" : "Bilhete de viagem do idoso",
                    acao                                          ? ""
                    : c.Passagem.OrigemUF != c.Passagem.DestinoUF ? "FED-Idoso Lei 10.741"
                                                                  : "EST-Idoso Lei 1307");
        } else if (crianca) {
            definir(3, "Gratuidade de criança", "Criança Lei 2521");
        } else if (tipo == "23") {
            definir(3, "Gratuidade de criança", "Criança Lei 3006.2005");
        } else if (tipo == "06" || codigo == "04") {
            definir(4, "Autorização de viagem - Passe livre", "Passe Lei 8.899");
        } else if (tipo == "18" || codigo == "05") {
            definir(5, "Bilhete de viagem do estudante", "Lei 3948");
        } else if (tipo == "16" || tipo == "26") {
            definir(8, "Transporte militar gratuito", "");
        } else if (tipo == "09" || codigo == "08") {
            definir(8, "Passe livre auditores e Agente de trabalho", "Passe DEC. 4.552");
        } else if (tipo == "05" || codigo == "09") {
            definir(9, "Passe livre empresarial", "Passe Lei 8.899");
        } else if (tipo == "10" || codigo == "10") {
            definir(10, "Bilhete de viagem do jovem", "Lei 12.852");
        } else if (funcionario) {
            definir(8, "Passe livre auditores e Agente de trabalho", "Passe DEC. 4.552");
        } else {
            // No known type or code matched, so the discount is identified by its own id. Step 18
            // takes the 99 back to 0 if it turns out that nothing was discounted.
            v.TipoDesconto = 99;
            v.CodigoDesconto = Texto(P, "Desconto_Id");
        }
    }

    // 16. Amounts. A child gratuity keeps TarifaReal as its original fare: no fare look-up.
    const Currency intermediacao = eVoucher ? Moeda(P, "IntermediacaoValor") : Currency();
    // All start at zero. Type "17" sets just the fare, the discount and the original fare, so its
    // insurance, fees, toll and ferry stay out of the components, the totals and the tax base.
    Currency tarifa, seguro, taxa, pedagio, balsa, adicional, desconto, tarifaOriginal;
    if (tipo == "17") {
        // Fare and discount are the same amount, so a fare of 100 gives a total of 100, a discount
        // of 100 and nothing paid, apart from any intermediation.
        tarifaOriginal = desconto = tarifa = Moeda(P, "TarifaReal");
    } else {
        tarifaOriginal = Moeda(P, "TarifaReal");
        desconto = Moeda(P, "DescontoValor");
        // A negative discount would lower the gross fare, which is built by adding the discount
        // back to the fare charged.
        if (desconto < Currency()) desconto = Currency();
        tarifa = Moeda(P, "Tarifa");
        seguro = Moeda(P, "Seguro");
        taxa = Moeda(P, "TaxaEmbarque");
        pedagio = Moeda(P, "Pedagio");
        balsa = Moeda(P, "Balsa");
        adicional = Moeda(P, "Adicional");
    }
    v.TarifaOriginal = tarifaOriginal;

    // 17. Components.
    const auto componente = [&](const char* t, const char* descricao, Currency valor) {
        // Zero amounts produce no component, so the document has no empty lines.
        if (valor != Currency())
            v.Componentes.push_back(TZuBPe_ValorComponente{t, bpe::Centavos(valor).ToDouble(), descricao});
    };
    // Tarifa is what was charged after the discount, and the component shows the gross fare: 80
    // charged with a discount of 20 gives 100. For type "17" the discount equals the fare and
    // adding it would double the amount; for a child the original fare stands alone.
    componente("01", "Tarifa",
               tipo == "17" ? tarifa + intermediacao : crianca ? tarifaOriginal : tarifa + desconto + intermediacao);
    componente("02", "Pedágio", pedagio);
    componente("99", "Outros", balsa);
    componente("03", "TaxaEmbarque", taxa);
    componente("04", "Seguro", seguro);

    // 18. Totals.
    const Currency soma = tarifa + seguro + taxa + adicional + intermediacao;
    Currency total, pago, descontoTotal;
    // Same amounts as the general case at the end; the type has its own branch because it also
    // changes PresencaComprador.
    if (tipo == "15") {
        total = soma + desconto;
        pago = soma;
        descontoTotal = total - pago;
        c.Identificacao.PresencaComprador = 2;
    } else if (crianca) {
        // Nothing is assigned to pago, which stays zero: the whole original fare counts as
        // discount.
        total = tarifaOriginal;
        descontoTotal = total;
    } else if (tipo == "03") {
        total = pago = soma;
    } else if (tipo == "17") {
        total = soma;
        pago = total - desconto;
        descontoTotal = desconto;
        // Must come after total was formed. Clearing the fare here changes the ICMS base below but
        // not the total or the discount already calculated.
        if (funcionario) tarifa = Currency(); // the employee's courtesy is taxed on no fare
    } else {
        // With a fare of 80, a boarding fee of 5 and a discount of 20, soma is 85, the total 105,
        // the amount paid 85 and the discount 20.
        total = soma + desconto;
        pago = soma;
        descontoTotal = total - pago;
    }
    if (tipo == "03" || tipo == "14") descontoTotal = Currency();
    if (tipo == "22") descontoTotal = total - pago;
    total = bpe::Centavos(total);
    pago = bpe::Centavos(pago);
    descontoTotal = bpe::Centavos(descontoTotal);
    v.Total = total.ToDouble();
    v.Pago = pago.ToDouble();
    v.Desconto = descontoTotal.ToDouble();
    v.Troco = 0;
    // Kinds 1 and 99 need an amount behind them; a net fare without a discount, for example, goes
    // back to 0. The other kinds stay even with a zero discount, because they name a legal
    // benefit.
    if ((v.TipoDesconto == 1 || v.TipoDesconto == 99) && descontoTotal == Currency()) v.TipoDesconto = 0;

    // 19. ICMS.
    TZuBPe_ICMS& im = c.Impostos;
    im.Tipo = TTipoICMS_BPe::tpICMS;
    Currency base = BaseCalculoICMS(Texto(P, "Embarque_UF"), tarifa, taxa, seguro, pedagio, balsa);
    im.ICMS.ValorBaseDeCalculo = base.ToDouble();
    im.ICMS.Valor = bpe::ImpostoSobre(aliqICMS, base).ToDouble();
    im.ICMS.ValorOutrosTributos = bpe::ImpostoSobre(aliqOutros, base).ToDouble();
    im.ICMS.Aliquota = aliqICMS.ToDouble();
    im.ICMS.PercentualOutrosTributos = aliqOutros.ToDouble();
    // A first choice that the next test may replace. With nothing to tax, or no code for the
    // state, it is "00".
    im.CST = tr.CST.empty() || base <= Currency() ? "00" : tr.CST;
    const std::int32_t td = v.TipoDesconto;
    // Applies to the elderly, student and youth kinds when part of the fare was still charged; a
    // completely free ticket keeps the code chosen above.
    if ((td == 2 || td == 5 || td == 10) && tarifa != Currency()) {
        im.CST = tr.CSTParcial.empty() ? "00" : tr.CSTParcial;
        im.ICMS.PercentualReducaoBaseCalculo = 50;
    }
    // Runs last so that the state's percentage replaces the 50 set just above. The base is rebuilt
    // from the fare alone, without fees, insurance, toll or ferry, and the ICMS amount must then
    // be calculated again from it.
    if (tr.Reducao && base > Currency()) {
        // The reduced base is the state's share of the fare charged, whatever the fare's kind.
        im.ICMS.PercentualReducaoBaseCalculo = tr.Restante.ToDouble();
        base = bpe::BaseReduzidaICMS(tarifa, tr.AliquotaReducao);
        im.ICMS.ValorBaseDeCalculo = base.ToDouble();
        im.ICMS.Valor = bpe::ImpostoSobre(aliqICMS, base).ToDouble();
    }

    // 20.
    v.Intermediacao = Moeda(P, "IntermediacaoValor");

    // 21. Payments, from the sale's payments apportioned per voucher passenger.
    t = Relogio::now();
    auto pagamentos = Abrir(bpe::kSqlRateioPagamento, {{"Venda_Id", Venda_Id}});
    registrar("Carregar forma de pagamento");
    registrar(TextoTempo(t));
    const auto pagar = [&](const std::string& forma, Currency valor) {
        TZuBPe_Pagamento p;
        p.Forma = forma;
        p.Valor = bpe::Centavos(valor).ToDouble();
        c.Pagamento.push_back(p);
    };
    const Currency pagoComIntermediacao = pago + Currency(v.Intermediacao);
    // The cases are tried in order of precedence: a substituted ticket, then a ticket with an
    // ALP_Id, then a sale without payments, and last the apportioned payments. The first two send
    // a single payment of form "99" and ignore the payments that were read.
    if (!rtl::Trim(Texto(P, "PassagemSubstituida_Codigo")).empty()) {
        pagar("99", pagoComIntermediacao);
        TZuBPe_Passagem& s = c.PassagemSubstituida;
        s.BilheteCodigo = Texto(P, "PassagemSubstituida_Codigo");
        s.BilheteModelo = Texto(P, "PassagemSubstituida_Modelo");
        s.BilheteSerie = Texto(P, "PassagemSubstituida_Serie");
        s.BilheteNumero = Texto(P, "PassagemSubstituida_Bilhete");
        // Date and time are stored in separate columns. The whole days of one are added to the day
        // fraction of the other: 45000 and 0.5 give noon of day 45000.
        s.DataHoraVenda = rtl::TDateTime(rtl::DateOf(P.FieldByName("PassagemSubstituida_DataVenda").AsDateTime()).Value +
                                         rtl::TimeOf(P.FieldByName("PassagemSubstituida_HoraVenda").AsDateTime()).Value);
    } else if (Inteiro(P, "ALP_Id") >= 1) {
        pagar("99", pagoComIntermediacao);
    } else if (pagamentos->IsEmpty()) {
        // A sale without payment rows still sends one payment, as form "99" for a substitution and
        // "01" otherwise.
        pagar(c.Substituicao.eSubstituicao ? "99" : "01", pago);
    } else {
        // With shares of 30 and 70 and an insurance of 30, the first form is left alone because
        // the share must be larger than the insurance, and the second becomes 40. The flag keeps
        // later forms whole; if no share is large enough, nothing is taken off.
        bool seguroDescontado = false;
        for (pagamentos->First(); !pagamentos->Eof(); pagamentos->Next()) {
            const std::string forma = Texto(*pagamentos, "FormaDePagamento");
            const Currency rateado = Moeda(*pagamentos, "ValorRateadoPorPassagem");
            const Currency seguroViagem = Moeda(*pagamentos, "TotalSeguroViagem");
            Currency valor = rateado;
            // The travel insurance is paid once, out of the first form that covers it.
            if (!seguroDescontado && seguroViagem != Currency() && seguroViagem < rateado) {
                valor = rateado - seguroViagem;
                seguroDescontado = true;
            }
            TZuBPe_Pagamento p;
            p.Forma = CodigoForma(forma);
            p.Valor = bpe::Centavos(valor).ToDouble();
            // Everything that is not exactly "Dinheiro" gets card data, including forms coded
            // "99". The issuer's CNPJ must be loaded by now, and p.Valor must be set before it is
            // copied to the card.
            if (forma != "Dinheiro") {
                p.Cartao.TipoIntegracao = 1;
                p.Cartao.CNPJ = c.Emitente.CNPJ;
                p.Cartao.Bandeira = Inteiro(*pagamentos, "BandeiraTEF_Id");
                p.Cartao.Autorizacao = Texto(*pagamentos, "CodigoAutorizacao");
                p.Cartao.Valor = p.Valor;
            }
            c.Pagamento.push_back(p);
        }
    }

    // 22. The boarding fee's QR code.
    t = Relogio::now();
    // The cheap tests on the row come first, so the server is asked only for a ticket of a
    // suitable type that has a boarding fee.
    if (!TextoNaLista(tipo, {"04", "13", "24", "25", "27"}) && Moeda(P, "TaxaEmb") != Currency() &&
        KorvaneServidor->VerificarEmissaoTaxaVirtual(Texto(P, "Empresa"), Texto(P, "CodEmb"), Texto(P, "CodAgExt"))) {
        TSMEmbarqueVirtual embarque;
        // The answer object is created before the call, so QRCode is handed an object and not an
        // empty pointer.
        rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> resposta;
        *resposta = std::make_shared<TRespostaEmbarqueVirtual>();
        const std::int32_t passagem = Inteiro(P, "Id");
        // The distance is cut to whole kilometres before it is passed: 123.9 becomes 123.
        const bool ok = embarque.QRCode(Texto(P, "Empresa"), Texto(P, "CodEmb"),
                                        KorvaneServidor->RetornaOrgaoReguladorPassagem(passagem),
                                        static_cast<double>(static_cast<std::int64_t>(P.FieldByName("KMPercurso").AsFloat())),
                                        passagem, resposta);
        // A failure does not stop the emission: the component keeps the error text in place of the
        // code, or an empty text if no answer came back.
        if (ok && *resposta) {
            c.TaxaVirtual.QRCode_TaxaVirtual = (*resposta)->Bilhete;
            c.TaxaVirtual.QRCode_TaxaDescricao = (*resposta)->TarifaDescricao;
        } else {
            c.TaxaVirtual.QRCode_Erro = *resposta ? (*resposta)->Erro : std::string();
        }
    }
    registrar("Taxa virtual");
    registrar(TextoTempo(t));

    // 23.
    c.TipoBilheteAcompanhante = VerificaTipoBilheteAcompanhante(iBPe_Id);
    // The session is optional in the mapping; without one the user is recorded as 0.
    c.Usuario_Id = Mapa.Sessao ? Mapa.Sessao->Usuario_Id : 0;
    c.SalvarXML = true;
    c.SalvarJSON = true;
    // Emptied first because the text is set again only for trips that start in RO; otherwise a
    // message from an earlier ticket could stay on the component.
    c.VOUCHERMsgQRCodeEmbarqueRO.clear();
    if (c.Passagem.OrigemUF == "RO") c.VOUCHERMsgQRCodeEmbarqueRO = Parametro().AsString("VOUCHERMsgQRCODEEmbarqueRO");

    // 24. The taxpayer's additional information, stored once for the ticket.
    CarregarInformacoesAdicionaisBPe(c, P, Mapa.Log);
}
