// TSMHorarios: trip, connection and seat checks, seat queries and marking.
#include "modules/horarios/uSMHorarios.h"

#include "common/ZuDialogs.h"
#include "platform/rpc/Convert.h"

namespace {
[[noreturn]] void NaoDisponivel() { GerarErro("Método não disponível."); }
} // namespace

std::string TSMHorarios::VerificarHorario(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                 const std::string& Destino_Codigo, const std::string& Embarque_Codigo,
                                 const std::string& Desembarque_Codigo, const std::string& Sentido,
                                 const std::string& Categoria_Codigo, const std::string& Metodo,
                                 rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual, std::int32_t Poltrona,
                                 bool PodeMarcarHorarioBloqueado, std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::VerificarHorarioRestricao(const std::string& Linha_Codigo, const std::string& Origem_Codigo,
                                          const std::string& Destino_Codigo, const std::string& Embarque_Codigo,
                                          const std::string& Desembarque_Codigo, const std::string& Sentido,
                                          const std::string& Categoria_Codigo, const std::string& Metodo,
                                          rtl::TDateTime DataHoraSaida, rtl::TDateTime DataAtual,
                                          std::int32_t Poltrona, bool PodeMarcarHorarioBloqueado,
                                          std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::VerificarHorario_NEW(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                     std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                     const std::string& Linha_Codigo, const std::string& Sentido,
                                     const std::string& Categoria_Codigo, const std::string& Metodo,
                                     rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                     bool ConsultaTarifa)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::VerificarHorario_NEW_V2(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                        std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                        const std::string& Linha_Codigo, const std::string& Sentido,
                                        std::string& Categoria_Codigo, const std::string& Metodo,
                                        rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                        bool ConsultaTarifa)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::VerificarHorario_SM(std::string& Origem_Codigo, std::string& Destino_Codigo,
                                    std::string& Embarque_Codigo, std::string& Desembarque_Codigo,
                                    const std::string& Linha_Codigo, const std::string& Sentido,
                                    std::string& Categoria_Codigo, const std::string& Metodo,
                                    rtl::TDateTime DataHoraSaida, std::int32_t Poltrona, bool VerificaRestricao,
                                    bool ConsultaTarifa, bool PodeMarcarHorarioBloqueado)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

bool TSMHorarios::VerificaHorarioConexao(std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::VerificaHorarioConexaoDesconto(std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::VerificaHorarioConexaoEmitiDescto(std::int32_t Conexao_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::VerificaDestinoDaViagemEmHorarioDeConexao(std::int32_t Conexao_Id, std::int32_t Viagem_Id)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

double TSMHorarios::VerificaKmPercurso(std::int32_t Viagem_Id, const std::string& Embarque, const std::string& Desembarque)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::VerificarAndarPoltrona(std::int32_t MapaPoltrona_Id, std::int32_t Poltrona_Numero)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::VerificarPoltronaCategoria(std::int32_t MapaPoltrona_Id, std::int32_t Viagem_Id,
                                           std::int32_t Poltrona_Numero)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

bool TSMHorarios::VerificarPoltronaDisponivel(std::shared_ptr<TPoltrona>& pPoltrona)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

rtl::Variant TSMHorarios::VerificarPoltronaMarcada(const std::string& FOrigem_Codigo, const std::string& FDestino_Codigo,
                                          const std::string& FEmbarque_Codigo, const std::string& FDesembarque_Codigo,
                                          const std::string& FLinha_Codigo, const std::string& FSentido,
                                          const std::string& FCategoria_Codigo, const std::string& FPoltrona,
                                          rtl::TDateTime FDataHoraSaida)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::string TSMHorarios::BuscarSituacaoPoltrona(std::int32_t Column)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

bool TSMHorarios::PoltronaDisponivel(std::int32_t Poltrona)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::QuantidadePoltronaLivre(std::int32_t pHorario_Id, std::int32_t pViagem_Id, rtl::TDateTime pDataSaida,
                                         const std::string& pEmbarque, const std::string& pDesembarque,
                                         const std::string& pAgencia)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::MarcacaoPoltrona(const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                                  rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Embarque,
                                  const std::string& Desembarque, std::int32_t Poltrona, bool PodeSobreporReserva,
                                  std::int32_t Passagem_Id, const std::string& Acao)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::MarcacaoPoltrona_V2(const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                                     rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Embarque,
                                     const std::string& Desembarque, std::int32_t Poltrona, bool PodeSobreporReserva,
                                     std::int32_t Passagem_Id, rtl::TDateTime DataHoraViagem, const std::string& Acao)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}

std::int32_t TSMHorarios::MarcacaoPoltrona_V3(const std::string& Agencia, const std::string& Agente, const std::string& Linha,
                                     rtl::TDateTime DataSaida, const std::string& Sentido, const std::string& Origen,
                                     const std::string& Destino, const std::string& Embarque,
                                     const std::string& Desembarque, std::int32_t TipoVeiculo_Id, std::int32_t Poltrona,
                                     bool PodeSobreporReserva, std::int32_t Passagem_Id, rtl::TDateTime DataHoraViagem,
                                     const std::string& Acao)
{
    auto trava = TravarChamada();
    NaoDisponivel();
}
