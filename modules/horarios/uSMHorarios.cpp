// TSMHorarios: life cycle, the call lock and the private routines of the searches.
#include "modules/horarios/uSMHorarios.h"

#include "common/ZuMapaLugarMyOrb.h"
#include "common/ZuDialogs.h"
#include "host/uParametro.h"

TSMHorarios::TSMHorarios() { DSServerModuleCreate(); }

TSMHorarios::~TSMHorarios() { DSServerModuleDestroy(); }

void TSMHorarios::DSServerModuleCreate()
{
    FMapaLugar = std::make_unique<TZuMapaLugarMyOrb>();
    // A missing parameter raises "Parametro não configurado: <name>" and the instance is not created.
    FpHabilitarBuscaTarifaConsultaDeHorario = Parametro().AsString("HabilitarBuscaTarifaConsultaDeHorario") == "S";
    FpDesabilitarHorarioDeLinhaSemRecursoCadastrado =
        Parametro().AsString("DesabilitarHorarioDeLinhaSemRecursoCadastrado") == "S";
    FDesabilitarBuscaTarifaConsultaDeHorarioEstadualRO =
        Parametro().AsString("DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO") == "S";
}

// Every query of the module belongs to one call and is freed by it; only the seat map remains.
void TSMHorarios::DSServerModuleDestroy() { FMapaLugar.reset(); }

std::unique_lock<std::recursive_mutex> TSMHorarios::TravarChamada()
{
    return std::unique_lock<std::recursive_mutex>(FTravaChamada);
}

std::string TSMHorarios::SeccionamentoNome(const std::string& Codigo)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

rtl::Currency TSMHorarios::ReceitaViagem(const TZuHorario& Horario)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

rtl::Currency TSMHorarios::ViagemKmTotal(const TZuHorario& Horario)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

std::int32_t TSMHorarios::SeccionamentoId(const std::string& Codigo)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

std::int32_t TSMHorarios::TipoVeiculoId(const std::string& CategoriaSAT)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

bool TSMHorarios::VerificarPermissaoAcao(const std::string& Permissao, std::int32_t User_Id)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

bool TSMHorarios::HorarioVendaMultiplasTarifas(std::int32_t Horario_Id)
{
    auto trava = TravarChamada();
    GerarErro("Método não disponível.");
}

rtl::Currency CombinarPercentuais(rtl::Currency, rtl::Currency) { GerarErro("Método não disponível."); }
