#include "host/ServerClasses.h"

#include "platform/rpc/Server.h"
#include "platform/rtl/StrUtils.h"

#include <stdexcept>
#include <string>

namespace host {

namespace {

constexpr std::array<TServerClassInfo, 37> kServerClasses = {{
    {"DSCPrincipal", "TSMPrincipal"},
    {"DSCAgencia", "TSMAgencia"},
    {"DSCBusca", "TSMBusca"},
    {"DSCDesconto", "TSMDesconto"},
    {"DSCEvento", "TSMEvento"},
    {"DSCAlp", "TSMAlp"},
    {"DSCCarroTransito", "TSMCarroTransito"},
    {"DSCUsuario", "TSMUsuario"},
    {"DSCImpressos", "TSMImpressos"},
    {"DSCPessoa", "TSMPessoa"},
    {"DSCTarifa", "TSMTarifa"},
    {"DSCVendas", "TSMVendas"},
    {"DSCHorarios", "TSMHorarios"},
    {"DSCRemessaEstoque", "TSMRemessaEstoque"},
    {"DSCEncomendas", "TSMEncomendas"},
    {"DSReportsGenerator", "TSMReportsGenerator"},
    {"DSCPassagem", "TSMPassagem"},
    {"DSCDevolucao", "TSMDevolucao"},
    {"DSManutencaoSuporte", "TSMManutencaoSuporte"},
    {"DSCEmbarqueVirtual", "TSMEmbarqueVirtual"},
    {"DSPrecificacao", "TSMPrecificacao"},
    {"DSMovimentoFinanceiro", "TSMMovimentoFinanceiro"},
    {"DSNFSe", "TSMNFSe"},
    {"DSVendaBilhete", "TSMVendaBilhete"},
    {"DSPagamento", "TSMPagamento"},
    {"DSCarteiraDigital", "TSMCarteiraDigital"},
    {"DSPrecificacaoVedidirir", "TSMPrecificacaoVedidIrir"},
    {"DSCashBack", "TSMCashBack"},
    {"DSPAFBPe", "TSMPAFBPe"},
    {"DSCMonitor", "TSMMonitor"},
    {"DSAtualizacao", "TSMAtualizacao"},
    {"DSEncomendaOO", "TSMEncomendaOO"},
    {"DSBaixaEstoqueOO", "TSMBaixaEstoqueOO"},
    {"DSCAlpOO", "TSMAlpOO"},
    {"DSRemessaEstoqueOO", "TSMRemessaEstoqueOO"},
    {"DSCPAFECF", "TSMPAFECF"},
    {"DSCBPe", "TSMBPe"},
}};

std::vector<TModuleRegistration>& Registrations()
{
    static std::vector<TModuleRegistration> registrations;
    return registrations;
}

} // namespace

const std::array<TServerClassInfo, 37>& ServerClassTable() { return kServerClasses; }

const TServerClassInfo* FindServerClassInfo(std::string_view moduleClass)
{
    for (const auto& c : kServerClasses)
        if (rtl::SameText(c.ModuleClass, moduleClass)) return &c;
    return nullptr;
}

std::string_view ServerClassName(std::string_view moduleClass)
{
    const TServerClassInfo* info = FindServerClassInfo(moduleClass);
    return info ? info->ServerClass : std::string_view();
}

void SetModuleRegistrations(std::vector<TModuleRegistration> registrations)
{
    Registrations() = std::move(registrations);
}

const std::vector<TModuleRegistration>& ModuleRegistrations() { return Registrations(); }

void ThrowUnknownModuleClass(std::string_view moduleClass)
{
    throw std::logic_error("host: " + std::string(moduleClass) + " is not one of the server's module classes");
}

std::vector<std::string_view> ServedServerClasses(const rpc::TDSServer& server)
{
    std::vector<std::string_view> out;
    for (const auto& c : kServerClasses)
        if (server.FindServerClass(c.ModuleClass)) out.push_back(c.ServerClass);
    return out;
}

std::string ServedClassesLine(const rpc::TDSServer& server)
{
    const std::vector<std::string_view> servidas = ServedServerClasses(server);
    std::string linha = "Classes servidas: ";
    for (std::size_t i = 0; i < servidas.size(); ++i) (linha += i ? ", " : "") += servidas[i];
    if (servidas.empty()) linha += "nenhuma";
    return linha + " (" + std::to_string(servidas.size()) + " de " + std::to_string(kServerClasses.size()) + ")";
}

} // namespace host
