// TSMEmbarqueVirtual: the QR text of the terminal turnstile.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uParametro.h"
#include "modules/embarque/EmbarqueGravacao.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <string>

using embarque::Abrir;

namespace {

// Decides whether a ticket boards at a terminal turnstile and builds the text that turnstile
// reads. The check goes from the ticket to its boarding stop and compares the stop's installation
// code with a parameter list; the builder goes from company code to company id to turnstile code.
// Neither calls the other: QRCode runs the check first and asks for the text only when it is true.
const char* const kInstalacaoEmbarque =
    "SELECT S.CodigoInstalacaoANTT FROM MyOrb.MSGPA50 P JOIN Seccionamento S ON S.Codigo = P.CodEmb"
    " WHERE P.Id = :Id LIMIT 1";

const char* const kEmpresa = "SELECT Id FROM PessoaEmpresa WHERE Codigo = :Codigo ORDER BY Id LIMIT 1";

const char* const kCatraca =
    "SELECT LPAD(CatracaEmpresaCodigo, 4, '0') as CatracaEmpresaCodigo FROM PessoaEmpresaCatracaCuritiba"
    " WHERE Ativo = 1 AND PessoaEmpresa_Id = :PessoaEmpresa_Id";

// Ticket types that pass the turnstile without paying its fee.
const char* const kTiposSemTaxa[] = {"08", "11", "06", "05", "09", "16", "26", "17"};

} // namespace

TSMEmbarqueVirtual::TSMEmbarqueVirtual() = default;

TSMEmbarqueVirtual::~TSMEmbarqueVirtual() = default;

bool TSMEmbarqueVirtual::ValidarEmbarqueCatracaCuritiba(std::int32_t pPassagem_id)
{
    // With the parameter off, the answer comes before any database read.
    if (!Parametro().AsBoolean("HabilitarQRCodeCatracaCuritiba")) return false;
    auto q = Abrir(kInstalacaoEmbarque, {{"Id", pPassagem_id}});
    if (q->IsEmpty()) return false;
    const std::string codigo = q->FieldByName("CodigoInstalacaoANTT").AsString();
    // A stop without an installation code is no terminal turnstile, whatever empty items the list has.
    if (rtl::Trim(codigo).empty()) return false;
    std::string lista = Parametro().AsString("ListaCodigoInstalacaoANTTCatracaCuritiba");
    std::string item;
    while (ExtrairToken(lista, item, U',')) {
        // Items keep the blank that follows a comma, so the list "123, 456" yields " 456", which
        // matches stop code "456" only once trimmed on the left.
        if (rtl::SameText(rtl::TrimLeft(item), codigo)) return true;
    }
    return false;
}

std::string TSMEmbarqueVirtual::GerarQRCodeCuritiba(const std::string& pEmpresa, const std::string& pTipoBilh)
{
    std::int32_t empresa = 0;
    bool achou = false;
    try {
        auto q = Abrir(kEmpresa, {{"Codigo", pEmpresa}});
        achou = !q->IsEmpty();
        if (achou) empresa = q->FieldByName("Id").AsInteger();
    } catch (const std::exception& e) {
        GerarErro(std::string("Falha ao consultar codigo da empresa.\r") + e.what());
    }
    // Raised outside the try, so this message does not pick up the query-failure prefix.
    if (!achou)
        GerarErro("Não existe código cadastrado para catraca, para a empresa:  " + pEmpresa +
                  "\rTabela: PessoaEmpresaCatracaCuritiba");

    std::string codigo;
    bool ativa = false;
    try {
        auto q = Abrir(kCatraca, {{"PessoaEmpresa_Id", empresa}});
        ativa = !q->IsEmpty();
        if (ativa) codigo = q->FieldByName("CatracaEmpresaCodigo").AsString();
    } catch (const std::exception& e) {
        GerarErro(std::string("Falha ao consultar codigo da catraca.\r") + e.what());
    }
    // A company without an active turnstile code gets an empty text, not an error.
    if (!ativa) return {};
    bool semTaxa = false;
    for (const char* tipo : kTiposSemTaxa) semTaxa = semTaxa || rtl::SameText(pTipoBilh, tipo);
    // Turnstile code 42 is padded to "0042" by the query: type "08" gives "99900420", type "01"
    // gives "99900421".
    return "999" + codigo + (semTaxa ? "0" : "1");
}
