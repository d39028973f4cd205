// TSMVendas: the stock flag of a printed form, on the connection the caller holds, and the check of a
// printed form before a seat on it is confirmed.
#include "common/ZuUtils.h"
#include "common/uTipo/Impresso.h"
#include "host/uImpressoEstoque.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include "platform/rtl/Exceptions.h"

#include <exception>
#include <memory>

bool TSMVendas::MarcarImpressoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                        const std::string& Serie, std::int32_t Numero, db::Connection* Conexao,
                                        bool Utilizado, std::string* Erro)
{
    return estoque::MarcarImpressoUtilizado(Empresa, Modelo, Serie, Numero, Conexao, Utilizado, Erro);
}

void TSMVendas::MarcarImpressoComoUtilizado(const std::string& Empresa, const std::string& Modelo,
                                            const std::string& Serie, std::int32_t Numero, db::Connection* Conexao)
{
    estoque::MarcarImpressoComoUtilizado(Empresa, Modelo, Serie, Numero, Conexao);
}

// ---- the printed-form check before a confirmation ------------------------------------------------

namespace {

[[noreturn]] void Recusar(const std::string& texto) { throw rtl::Exception(texto); }

using estoque::ComIdentidade;

std::string SemPermissao(const char* acao) { return std::string("Usuário sem permissão para esta operação:\r") + acao; }

} // namespace

bool TSMVendas::ExisteImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                               std::int32_t Numero, TImpressoPersistent& Impresso)
{
    return estoque::ExisteImpresso(Empresa, Modelo, Serie, Numero, Impresso);
}

bool TSMVendas::ValidadeImpresso(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 std::int32_t Numero)
{
    return estoque::ValidadeImpresso(Empresa, Modelo, Serie, Numero);
}

// The checks in order; the first that fails raises. Texts compare without regard to case, except the
// holding agency's code, which must match exactly. A user allowed to use expired forms costs no
// validity read; a form already used passes the stock checks whatever its agency and transit state.
void TSMVendas::VerificarImpresso(const std::string& Agencia_Codigo, const std::string& Empresa,
                                  const std::string& Modelo, const std::string& Serie, std::int32_t Bilhete,
                                  bool BilheteIdoso, TImpressoPersistent& FImpresso, const TSessao& FSessao)
{
    const std::string naoCadastrado =
        ComIdentidade("Impresso não cadastrado ou indisponível.", Empresa, Modelo, Serie, Bilhete);
    if (!ExisteImpresso(Empresa, Modelo, Serie, Bilhete, FImpresso)) {
        // A product entered before forms had a kind is not a printed form to the look-up: say so.
        if (estoque::ImpressoSemTipo(Empresa, Modelo, Serie))
            Recusar(ComIdentidade("Produto do impresso sem tipo cadastrado (o tipo deve ser \"Impresso\").", Empresa,
                                  Modelo, Serie, Bilhete));
        Recusar(naoCadastrado);
    }
    if (!rtl::SameText(FImpresso.Tipo, "Passagem"))
        Recusar(ComIdentidade("Operação não permitida porque o impresso não é passagem.", Empresa, Modelo, Serie, Bilhete));
    if (rtl::SameText(Modelo, "CONEXAO") && !VerificarPermissao("actConfirmarPassagemConexao", FSessao.Usuario_Id))
        Recusar(SemPermissao("Confirmar passagem de conexão"));
    if (rtl::SameText(FImpresso.SubTipo, "Cortesia") && !VerificarPermissao("actMarcarPassagemCortesia", FSessao.Usuario_Id))
        Recusar(SemPermissao("Marcar passagem de cortesia"));
    if (rtl::SameText(FImpresso.SubTipo, "Deficiente")) Recusar("Não é possivel confirmar este tipo de impresso.");
    if (!BilheteIdoso && !FImpresso.Utilizado && FImpresso.Informatizado)
        Recusar("Operação não permitida com impresso informatizado.");
    if (!VerificarPermissao("actPermitirUsarImpressoVencido", FSessao.Usuario_Id) &&
        ValidadeImpresso(Empresa, Modelo, Serie, Bilhete))
        Recusar("Impresso vencido!\rEmpresa: " + Empresa + ", Modelo: " + Modelo + ", Série: " + Serie +
                ".\r\rEntre em contato com o departamento de impressos!");
    if (!FImpresso.ControlaEstoque && !FImpresso.ExisteEstoque) return;
    if (!FImpresso.ExisteEstoque) Recusar(naoCadastrado);
    if (FImpresso.Cancelado)
        Recusar(ComIdentidade("Operação não permitida porque o impresso está cancelado.", Empresa, Modelo, Serie, Bilhete));
    if (FImpresso.Extraviado || FImpresso.Destruido)
        Recusar(ComIdentidade("Impresso não disponível. Contate a conferência.", Empresa, Modelo, Serie, Bilhete));
    if (FImpresso.Utilizado) return; // a used form passes whatever its agency and transit state
    if (FImpresso.EmTransito)
        Recusar(ComIdentidade("Operação não permitida porque o impresso está em trânsito.", Empresa, Modelo, Serie, Bilhete));
    if (FImpresso.Seccionamento_Codigo != Agencia_Codigo)
        Recusar("O impresso número " + std::to_string(Bilhete) + " está disponível para o seccionamento " +
                FImpresso.Seccionamento_Codigo + ".");
}
