// TSMBPe: the queue of the outside BPe agent: voucher tickets to issue and events to send later, each
// row held once by its table's unique key, on the caller's transaction.
#include "common/ZuUtils.h"
#include "modules/bpe/uSMBPe.h"
#include "modules/bpe/uSMBPeSql.h"
#include "platform/rtl/Exceptions.h"

#include <boost/json.hpp>

#include <cstddef>
#include <string>

using bpe::sql::Abrir;
using bpe::sql::Executar;
namespace bj = boost::json;

namespace {

// The first body of a ticket is kept: a second insert of the same ticket changes nothing, and two
// sessions inserting at once end with one row (the second waits on the key, then finds it).
const char* const kSqlGravarVoucher =
    "INSERT INTO ZGV.BPeAgenteEmissaoVoucher (JSON, MSGPA50_Id) VALUES (:JSON, :MSGPA50_Id)"
    " ON DUPLICATE KEY UPDATE MSGPA50_Id = MSGPA50_Id";
const char* const kSqlGravarEvento =
    "INSERT INTO BPeAgenteEvento (Evento, ChaveAcesso, JSON, DataHoraRegistro, MSGPA50_Id)"
    " VALUES (:Evento, :ChaveAcesso, :JSON, CURRENT_TIMESTAMP, :MSGPA50_Id)"
    " ON DUPLICATE KEY UPDATE Id = Id";
const char* const kSqlPrimeiroEvento = "SELECT Id FROM BPeAgenteEvento WHERE MSGPA50_Id = :MSGPA50_Id ORDER BY Id LIMIT 1";
const char* const kSqlExcluirEventos = "DELETE FROM BPeAgenteEvento WHERE MSGPA50_Id = :MSGPA50_Id";

// The end of the string literal that opens at texto[inicio] (its closing quote), npos when unclosed.
std::size_t FimDoTexto(const std::string& texto, std::size_t inicio)
{
    for (std::size_t i = inicio + 1; i < texto.size(); ++i) {
        if (texto[i] == '\\') ++i;
        else if (texto[i] == '"') return i;
    }
    return std::string::npos;
}

} // namespace

std::string TSMBPe::RemoverAcentosJSON(const std::string& sJSON)
{
    bj::error_code erro;
    bj::parse(sJSON, erro);
    if (erro) return RemoverAcentos(sJSON); // not JSON: the text folded whole

    // Each string value decoded, folded and written back escaped; the keys, numbers and layout of the
    // body stay as they were (a number is never rewritten in another form).
    std::string saida;
    saida.reserve(sJSON.size());
    std::size_t i = 0;
    while (i < sJSON.size()) {
        if (sJSON[i] != '"') {
            saida += sJSON[i++];
            continue;
        }
        const std::size_t fim = FimDoTexto(sJSON, i);
        const std::string literal = sJSON.substr(i, fim - i + 1);
        std::size_t depois = sJSON.find_first_not_of(" \t\r\n", fim + 1);
        const bool chave = depois != std::string::npos && sJSON[depois] == ':';
        if (chave) {
            saida += literal;
        } else {
            const std::string valor(bj::parse(literal).as_string());
            saida += bj::serialize(bj::value(RemoverAcentos(valor)));
        }
        i = fim + 1;
    }
    return saida;
}

std::string TSMBPe::CorpoEventoNaoEmbarque(const std::string& ChaveAcesso, const std::string& Protocolo)
{
    // The key as a JSON string, the protocol bare as its digits: escaped, so that no stored text
    // changes the body's shape.
    const std::string protocolo = SomenteNumeros(Protocolo) ? Protocolo : bj::serialize(bj::value(Protocolo));
    return "{\"chave_acesso\":" + bj::serialize(bj::value(ChaveAcesso)) +
           ",\"justificativa\":\"Passageiro nao compareceu ao embarque.\",\"protocolo\":" + protocolo + "}";
}

bool TSMBPe::GravarBPeAgenteVoucher(std::int32_t pPassagem_Id, const std::string& sJSON)
{
    try {
        Executar(kSqlGravarVoucher, {{"JSON", RemoverAcentosJSON(sJSON)}, {"MSGPA50_Id", pPassagem_Id}});
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao gravar voucher no agente: ") + e.what());
    }
    return true;
}

void TSMBPe::GravarBPeAgenteEvento(std::int32_t MSGPA50_Id, const std::string& Evento, const std::string& ChaveAcesso,
                                   const std::string& JSON)
{
    Executar(kSqlGravarEvento, {{"Evento", Evento}, {"ChaveAcesso", ChaveAcesso}, {"JSON", JSON}, {"MSGPA50_Id", MSGPA50_Id}});
}

bool TSMBPe::ExisteBPeAgenteEventoNaoEmbarque(std::int32_t pPassagem_Id)
{
    auto q = Abrir(kSqlPrimeiroEvento, {{"MSGPA50_Id", pPassagem_Id}});
    return !q->IsEmpty() && q->FieldByName("Id").AsInteger() > 0;
}

void TSMBPe::ExcluirBPeAgenteEventoNaoEmbarque(std::int32_t pPassagem_Id)
{
    Executar(kSqlExcluirEventos, {{"MSGPA50_Id", pPassagem_Id}});
}
