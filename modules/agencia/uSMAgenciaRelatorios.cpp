// TSMAgencia: the trip reports and the trip-operation look-ups, published from their builders.
#include "modules/agencia/AgenciaRelatorios.h"
#include "modules/agencia/AgenciaTripulacao.h"
#include "modules/agencia/uSMAgencia.h"

// Forwards the trip reports and trip look-ups of TSMAgencia to functions of the same names in
// namespace agencia, which do the work. Each method passes its arguments on unchanged and in its
// own order, and returns the resulting Variant as it comes. No member state is read or written and
// no exception is caught, so a failure raised by a builder reaches the caller of the method. The
// methods do not depend on one another and can be called in any order.
rtl::Variant TSMAgencia::RelatorioEstatisticaPassageiros(const std::string& AgenciaEmitente_Codigo,
                                                         const std::string& Horario, const std::string& Linha_Codigo,
                                                         std::int32_t Sentido, rtl::TDateTime DataSaida,
                                                         bool SomenteEmbarque, bool SomenteNoOnibus,
                                                         bool MostrarPassagemEstadual, bool MostrarReservas)
{
    // The agencia:: prefix is essential in all these bodies: without it the name would resolve to
    // the member itself, which would call itself without end. Here MostrarPassagemEstadual comes
    // before MostrarReservas, the reverse of the passenger lists; both are bool, so a swap
    // compiles unnoticed.
    return agencia::RelatorioEstatisticaPassageiros(AgenciaEmitente_Codigo, Horario, Linha_Codigo, Sentido, DataSaida,
                                                    SomenteEmbarque, SomenteNoOnibus, MostrarPassagemEstadual,
                                                    MostrarReservas);
}

rtl::Variant TSMAgencia::ConsMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem,
                                       std::int32_t pViagemItemID_Destino)
{
    // Origin and destination are trip item ids of the same integer type as the trip id, so only
    // their position tells the three apart.
    return agencia::ConsMotorista(pViagem_id, pViagemItemID_Origem, pViagemItemID_Destino);
}

rtl::Variant TSMAgencia::ConsMotoristaDupla(std::int32_t pViagem_id) { return agencia::ConsMotoristaDupla(pViagem_id); }

rtl::Variant TSMAgencia::ConsResumoViagem(std::int32_t pViagem_id) { return agencia::ConsResumoViagem(pViagem_id); }

rtl::Variant TSMAgencia::ConsVeiculo(std::int32_t pViagem_id) { return agencia::ConsVeiculo(pViagem_id); }

rtl::Variant TSMAgencia::ConsEscalaViagemMotorista(std::int32_t pViagem_id, std::int32_t pViagemItemID_Origem,
                                                   std::int32_t pViagemItemID_Destino)
{
    // Takes the same three ids in the same order as ConsMotorista, but goes to a separate builder,
    // so a change to one look-up does not carry over to the other.
    return agencia::ConsEscalaViagemMotorista(pViagem_id, pViagemItemID_Origem, pViagemItemID_Destino);
}

rtl::Variant TSMAgencia::RelatorioListaPassageirosNew(
    const std::string& AgenciaEmitente_Codigo, const std::string& Horario, rtl::TDateTime DataSaida,
    const std::string& Linha_Codigo, std::int32_t Sentido, const std::string& NumeroMapa, const std::string& Carro,
    const std::string& Motorista_Codigo, const std::string& Motorista_Nome, bool SomenteEmbarque, bool SomenteNoOnibus,
    bool MostrarReservas, bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa, bool ImprimeTelefone,
    bool CodigoEmbarqueDestino, bool MostrarOrigemDestino, bool MostrarTiposDePassagens,
    std::int32_t UsuarioSeccionamento_Id)
{
    // Ten bool flags stand in this call, and bool and integer convert to each other silently, so
    // the compiler catches a missing argument but not two flags exchanged, nor a flag exchanged
    // with UsuarioSeccionamento_Id.
    return agencia::RelatorioListaPassageirosNew(
        AgenciaEmitente_Codigo, Horario, DataSaida, Linha_Codigo, Sentido, NumeroMapa, Carro, Motorista_Codigo,
        Motorista_Nome, SomenteEmbarque, SomenteNoOnibus, MostrarReservas, MostrarPassagemEstadual, AgenciaEmitente,
        ImprimeTarifa, ImprimeTelefone, CodigoEmbarqueDestino, MostrarOrigemDestino, MostrarTiposDePassagens,
        UsuarioSeccionamento_Id);
}

rtl::Variant TSMAgencia::RelatorioListaPassageiros(
    const std::string& AgenciaEmitente_Codigo, const std::string& Horario, rtl::TDateTime DataSaida,
    const std::string& Linha_Codigo, std::int32_t Sentido, const std::string& NumeroMapa, const std::string& Carro,
    const std::string& Motorista_Codigo, const std::string& Motorista_Nome, bool SomenteEmbarque, bool SomenteNoOnibus,
    bool MostrarReservas, bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa,
    bool CodigoEmbarqueDestino, std::int32_t UsuarioSeccionamento_Id)
{
    // Lacks ImprimeTelefone, MostrarOrigemDestino and MostrarTiposDePassagens, so after
    // ImprimeTarifa the positions no longer match the New variant and its argument list cannot be
    // copied here.
    return agencia::RelatorioListaPassageiros(AgenciaEmitente_Codigo, Horario, DataSaida, Linha_Codigo, Sentido,
                                              NumeroMapa, Carro, Motorista_Codigo, Motorista_Nome, SomenteEmbarque,
                                              SomenteNoOnibus, MostrarReservas, MostrarPassagemEstadual,
                                              AgenciaEmitente, ImprimeTarifa, CodigoEmbarqueDestino,
                                              UsuarioSeccionamento_Id);
}

rtl::Variant TSMAgencia::RelatorioListaEncomendas(const std::string& AgenciaEmitente_Codigo,
                                                  const std::string& Linha_Codigo, const std::string& Sentido,
                                                  const std::string& Horario, rtl::TDateTime DataSaida,
                                                  bool SomenteDestaAgencia)
{
    // Sentido is text in the parcel reports but an integer in the passenger ones. Line, direction
    // and time are three adjacent strings, so their order is not checked by type.
    return agencia::RelatorioListaEncomendas(AgenciaEmitente_Codigo, Linha_Codigo, Sentido, Horario, DataSaida,
                                             SomenteDestaAgencia);
}

rtl::Variant TSMAgencia::RelatorioEstatisticaEncomendas(const std::string& AgenciaEmitente_Codigo,
                                                        const std::string& Linha_Codigo, const std::string& Sentido,
                                                        const std::string& Horario, rtl::TDateTime DataSaida,
                                                        bool SomenteDestaAgencia)
{
    // Has the same parameters in the same order as RelatorioListaEncomendas, so one set of filters
    // serves both the parcel list and its statistics.
    return agencia::RelatorioEstatisticaEncomendas(AgenciaEmitente_Codigo, Linha_Codigo, Sentido, Horario, DataSaida,
                                                   SomenteDestaAgencia);
}
