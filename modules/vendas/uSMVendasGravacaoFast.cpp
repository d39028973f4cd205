// Record writers of the fast ticket confirmation.
#include "modules/vendas/ConfirmacaoFast.h"

#include "common/uTipo/Passagem.h"

#include <stdexcept>

namespace vendas::fast {

namespace {
[[noreturn]] void Pendente(const char* nome) {
    throw std::logic_error(std::string(nome) + ": ainda não escrito");
}
} // namespace

const std::string& SiglaUFAgencia(TEstadoFast&, const std::string&) { Pendente("SiglaUFAgencia"); }
void GravarPassagemFast(TEstadoFast&, const data::TDataSet&, TMSGPA50&) { Pendente("GravarPassagemFast"); }
void AtualizarPassagemFast(TEstadoFast&, const data::TDataSet&, TMSGPA50&) { Pendente("AtualizarPassagemFast"); }
void GravarComplementoFast(TEstadoFast&, const data::TDataSet&, const TMSGPA50&, std::int32_t) {
    Pendente("GravarComplementoFast");
}
void GravarIntermediacao(TEstadoFast&, const data::TDataSet&, std::int32_t, bool) { Pendente("GravarIntermediacao"); }
void GravarDescontoLiquido(TEstadoFast&, std::int32_t, const std::string&, rtl::Currency) {
    Pendente("GravarDescontoLiquido");
}
void GravarSeguroViagemFast(TEstadoFast&, const data::TDataSet&, std::int32_t) { Pendente("GravarSeguroViagemFast"); }
void GravarFidelidadePassagem(TEstadoFast&, const data::TDataSet&, std::int32_t) {
    Pendente("GravarFidelidadePassagem");
}
void GravarClasseTarifariaPassagem(TEstadoFast&, const data::TDataSet&, std::int32_t) {
    Pendente("GravarClasseTarifariaPassagem");
}

} // namespace vendas::fast
