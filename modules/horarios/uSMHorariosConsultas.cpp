// TSMHorarios: the look-ups of trips, schedules and fare classes.
#include "modules/horarios/uSMHorarios.h"

#include "common/ZuDialogs.h"
#include "platform/rpc/Convert.h"

namespace {
[[noreturn]] void NaoDisponivel() { GerarErro("Método não disponível."); }
} // namespace

std::string TSMHorarios::BuscasDadosHorario(const std::string& Linha, const std::string& Origem, const std::string& Destino,
                                   const std::string& Embarque, const std::string& Desembarque,
                                   const std::string& Metodo, rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual,
                                   rtl::TDateTime DataViagem, std::int32_t Poltrona, rpc::Out<std::string>& Sentido,
                                   rpc::Out<std::string>& Categoria_Codigo, rpc::Out<std::string>& Categoria_Descricao,
                                   rpc::Out<rtl::TDateTime>& DataSaida)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::LocalizarHorarioDlg(const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                     const std::string& Filtro, rtl::TDateTime Horario_HoraSaida)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::LocalizarViagem(rtl::TDateTime Viagem_DataInicial, rtl::TDateTime Viagem_DataFinal,
                                 const std::string& Linha_Codigo, const std::string& Horario_Sentido,
                                 rtl::TDateTime Horario_HoraSaida, rtl::TDateTime Viagem_HoraSaida,
                                 const std::string& Filtro)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::LocalizarViagemPorId(std::int32_t Viagem_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::BuscarDadosViagem(const std::string& Linha, const std::string& Sentido, rtl::TDateTime DataViagem,
                                   rtl::TDateTime HoraViagem)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::Viagem_Id(rtl::TDateTime pDataHoraSaida, const std::string& pLinha_Codigo)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

bool TSMHorarios::ConsultarClasseTarifaria(rtl::TDateTime pDataEmissao, std::int32_t pLinha_Id,
                                  const std::string& pOrigem_Codigo, const std::string& pDestino_Codigo,
                                  std::shared_ptr<TClasseTarifaria>& ClasseTarifaria)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::ConsultarTempoAtrasoETelemetria(std::int32_t pViagem_Id, std::int32_t pHorario_Id,
                                                 const std::string& pSeccionamento_Codigo, rtl::TDateTime pDataSaida)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

bool TSMHorarios::VendaPorDataViagemVigencia(rtl::TDateTime DataViagem)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}
