// The server class DSCHorarios and the published methods of TSMHorarios, with their parameter names
// (the wire contract with the point of sale). The private routines of the searches are not published.
#include "host/ServerClasses.h"
#include "platform/rpc/Server.h"
#include "modules/horarios/uSMHorarios.h"

#include "common/uCLPassagem.h"
#include "common/uTipo.h"

// Publishes the remote methods of TSMHorarios by tying each wire name to a member pointer and to
// the list of its parameter names. The class is created on the server first, and every later block
// fetches it again by the text "TSMHorarios" and uses the result at once, so creation has to stay
// ahead of those blocks and the text has to match the registered name. The static_cast is not
// checked at run time, so the class found must be the one registered for TSMHorarios. A new method
// needs its own entry here before a client can call it by name.
void RegistrarSMHorarios(rpc::TDSServer& server)
{
    // Parameter names are matched by position, so a list must follow its method's signature:
    // VerificarHorarioProximaVaga takes Horario_Id, DataSaida, Embarque_Codigo,
    // Desembarque_Codigo, Agencia_Codigo, TipoPesquisa, and its list has those six in that order.
    // Do not copy a list between similar methods: VerificarHorario puts Linha_Codigo first, while
    // VerificarHorario_NEW puts it fifth, and the codes around it are strings that could be
    // swapped unnoticed. Prefixes also differ from method to method (Origem_Codigo,
    // pOrigem_Codigo, FOrigem_Codigo) and are part of what the caller sees, so renaming one for
    // uniformity changes the contract.
    host::CreateServerClass<TSMHorarios>(server)
        // Look-ups
        .Method("BuscasDadosHorario", &TSMHorarios::BuscasDadosHorario,
                {"Linha", "Origem", "Destino", "Embarque", "Desembarque", "Metodo", "DataHoraSaida", "DataAtual",
                 "DataViagem", "Poltrona", "Sentido", "Categoria_Codigo", "Categoria_Descricao", "DataSaida"})
        .Method("LocalizarHorarioDlg", &TSMHorarios::LocalizarHorarioDlg,
                {"Linha_Codigo", "Horario_Sentido", "Filtro", "Horario_HoraSaida"})
        .Method("LocalizarViagem", &TSMHorarios::LocalizarViagem,
                {"Viagem_DataInicial", "Viagem_DataFinal", "Linha_Codigo", "Horario_Sentido", "Horario_HoraSaida",
                 "Viagem_HoraSaida", "Filtro"})
        .Method("LocalizarViagemPorId", &TSMHorarios::LocalizarViagemPorId, {"Viagem_Id"})
        .Method("BuscarDadosViagem", &TSMHorarios::BuscarDadosViagem, {"Linha", "Sentido", "DataViagem", "HoraViagem"})
        .Method("Viagem_Id", &TSMHorarios::Viagem_Id, {"pDataHoraSaida", "pLinha_Codigo"})
        .Method("ConsultarClasseTarifaria", &TSMHorarios::ConsultarClasseTarifaria,
                {"pDataEmissao", "pLinha_Id", "pOrigem_Codigo", "pDestino_Codigo", "ClasseTarifaria"})
        .Method("ConsultarTempoAtrasoETelemetria", &TSMHorarios::ConsultarTempoAtrasoETelemetria,
                {"pViagem_Id", "pHorario_Id", "pSeccionamento_Codigo", "pDataSaida"})
        .Method("VendaPorDataViagemVigencia", &TSMHorarios::VendaPorDataViagemVigencia, {"DataViagem"})
        // Trip checks
        .Method("VerificarHorario", &TSMHorarios::VerificarHorario,
                {"Linha_Codigo", "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo", "Sentido",
                 "Categoria_Codigo", "Metodo", "DataHoraSaida", "DataAtual", "Poltrona", "PodeMarcarHorarioBloqueado",
                 "Conexao_Id"})
        .Method("VerificarHorarioRestricao", &TSMHorarios::VerificarHorarioRestricao,
                {"Linha_Codigo", "Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo", "Sentido",
                 "Categoria_Codigo", "Metodo", "DataHoraSaida", "DataAtual", "Poltrona", "PodeMarcarHorarioBloqueado",
                 "Conexao_Id"})
        .Method("VerificarHorario_NEW", &TSMHorarios::VerificarHorario_NEW,
                {"Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo", "Linha_Codigo", "Sentido",
                 "Categoria_Codigo", "Metodo", "DataHoraSaida", "Poltrona", "VerificaRestricao", "ConsultaTarifa"})
        .Method("VerificarHorario_NEW_V2", &TSMHorarios::VerificarHorario_NEW_V2,
                {"Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo", "Linha_Codigo", "Sentido",
                 "Categoria_Codigo", "Metodo", "DataHoraSaida", "Poltrona", "VerificaRestricao", "ConsultaTarifa"})
        .Method("VerificarHorario_SM", &TSMHorarios::VerificarHorario_SM,
                {"Origem_Codigo", "Destino_Codigo", "Embarque_Codigo", "Desembarque_Codigo", "Linha_Codigo", "Sentido",
                 "Categoria_Codigo", "Metodo", "DataHoraSaida", "Poltrona", "VerificaRestricao", "ConsultaTarifa",
                 "PodeMarcarHorarioBloqueado"})
        // Connection checks
        .Method("VerificaHorarioConexao", &TSMHorarios::VerificaHorarioConexao, {"Conexao_Id"})
        .Method("VerificaHorarioConexaoDesconto", &TSMHorarios::VerificaHorarioConexaoDesconto, {"Conexao_Id"})
        .Method("VerificaHorarioConexaoEmitiDescto", &TSMHorarios::VerificaHorarioConexaoEmitiDescto, {"Conexao_Id"})
        .Method("VerificaDestinoDaViagemEmHorarioDeConexao", &TSMHorarios::VerificaDestinoDaViagemEmHorarioDeConexao,
                {"Conexao_Id", "Viagem_Id"})
        // Legs and seats
        .Method("VerificaKmPercurso", &TSMHorarios::VerificaKmPercurso, {"Viagem_Id", "Embarque", "Desembarque"})
        .Method("VerificarAndarPoltrona", &TSMHorarios::VerificarAndarPoltrona, {"MapaPoltrona_Id", "Poltrona_Numero"})
        .Method("VerificarPoltronaCategoria", &TSMHorarios::VerificarPoltronaCategoria,
                {"MapaPoltrona_Id", "Viagem_Id", "Poltrona_Numero"})
        .Method("VerificarPoltronaDisponivel", &TSMHorarios::VerificarPoltronaDisponivel, {"pPoltrona"})
        .Method("VerificarPoltronaMarcada", &TSMHorarios::VerificarPoltronaMarcada,
                {"FOrigem_Codigo", "FDestino_Codigo", "FEmbarque_Codigo", "FDesembarque_Codigo", "FLinha_Codigo",
                 "FSentido", "FCategoria_Codigo", "FPoltrona", "FDataHoraSaida"})
        // Seat queries on the loaded seat map
        .Method("BuscarSituacaoPoltrona", &TSMHorarios::BuscarSituacaoPoltrona, {"Column"})
        .Method("PoltronaDisponivel", &TSMHorarios::PoltronaDisponivel, {"Poltrona"})
        .Method("QuantidadePoltronaLivre", &TSMHorarios::QuantidadePoltronaLivre,
                {"pHorario_Id", "pViagem_Id", "pDataSaida", "pEmbarque", "pDesembarque", "pAgencia"})
        // Marking
        .Method("MarcacaoPoltrona", &TSMHorarios::MarcacaoPoltrona,
                {"Agencia", "Agente", "Linha", "DataSaida", "Sentido", "Embarque", "Desembarque", "Poltrona",
                 "PodeSobreporReserva", "Passagem_Id", "Acao"})
        .Method("MarcacaoPoltrona_V2", &TSMHorarios::MarcacaoPoltrona_V2,
                {"Agencia", "Agente", "Linha", "DataSaida", "Sentido", "Embarque", "Desembarque", "Poltrona",
                 "PodeSobreporReserva", "Passagem_Id", "DataHoraViagem", "Acao"})
        .Method("MarcacaoPoltrona_V3", &TSMHorarios::MarcacaoPoltrona_V3,
                {"Agencia", "Agente", "Linha", "DataSaida", "Sentido", "Origen", "Destino", "Embarque", "Desembarque",
                 "TipoVeiculo_Id", "Poltrona", "PodeSobreporReserva", "Passagem_Id", "DataHoraViagem", "Acao"});

    // Seat-map packets, special-seat vacancies and seat category
    static_cast<rpc::TDSServerClassOf<TSMHorarios>&>(*server.FindServerClass("TSMHorarios"))
        .Method("CarregarMapaPoltrona", &TSMHorarios::CarregarMapaPoltrona,
                {"pcds1", "pcds2", "pcdsMarcacao", "pcdsSituacao", "pHorario_Id", "pViagem_Id", "pDataSaida",
                 "pEmbarque", "pDesembarque", "pAgencia", "pPassagem_Id", "pMapaPoltrona_Id", "pListaDescontoPoltrona"})
        .Method("CarregarMapaPoltronaNew", &TSMHorarios::CarregarMapaPoltronaNew,
                {"pcds1", "pcds2", "pcdsMarcacao", "pcdsSituacao", "pHorario_Id", "pViagem_Id", "pDataSaida",
                 "pEmbarque", "pDesembarque", "pAgencia", "pPassagem_Id", "pMapaPoltrona_Id", "pListaDescontoPoltrona"})
        .Method("CarregarMapaPoltrona_V2", &TSMHorarios::CarregarMapaPoltrona_V2,
                {"pcds1", "pcds2", "pcdsMarcacao", "pcdsSituacao", "pHorario_Id", "pViagem_Id", "pDataSaida",
                 "pEmbarque", "pDesembarque", "pAgencia", "pPassagem_Id", "pMapaPoltrona_Id", "pListaDescontoPoltrona",
                 "pcdsMarcada"})
        .Method("CarregarMapaPoltronaPrecificacao", &TSMHorarios::CarregarMapaPoltronaPrecificacao,
                {"pcds1", "pcds2", "pcdsMarcacao", "pcdsSituacao", "pcdsEspaco", "pHorario_Id", "pViagem_Id",
                 "pDataSaida", "pEmbarque", "pDesembarque", "pAgencia", "pPassagem_Id", "pMapaPoltrona_Id",
                 "pListaDescontoPoltrona"})
        .Method("CarregarMapaPoltronaPrecificacao_v2", &TSMHorarios::CarregarMapaPoltronaPrecificacao_v2,
                {"pcds1", "pcds2", "pcdsMarcacao", "pcdsSituacao", "pcdsEspaco", "pHorario_Id", "pViagem_Id",
                 "pDataSaida", "pDataViagemFiltro", "pEmbarque", "pDesembarque", "pAgencia", "pPassagem_Id",
                 "pMapaPoltrona_Id", "pListaDescontoPoltrona"})
        .Method("CarregarMapaPoltronaOperacaoSimultanea", &TSMHorarios::CarregarMapaPoltronaOperacaoSimultanea,
                {"pcds1", "pcds2", "pcdsMarcacao", "pcdsSituacao", "pcdsEspaco", "pHorario_Id", "pViagem_Id",
                 "pDataSaida", "pDataViagemFiltro", "pEmbarque", "pDesembarque", "pAgencia", "eOperacaoSimultanea",
                 "pPassagem_Id", "pMapaPoltrona_Id", "pListaDescontoPoltrona", "iMultiplicadorBeneficioHorario"})
        .Method("CarregarPoltronasEspeciais", &TSMHorarios::CarregarPoltronasEspeciais, {"pHorario_id"})
        .Method("ConsultarVagasDisponiveisNaViagem", &TSMHorarios::ConsultarVagasDisponiveisNaViagem,
                {"Viagem_Id", "TipoPassagem"})
        .Method("CarregarCategoriaPoltrona", &TSMHorarios::CarregarCategoriaPoltrona, {"Viagem_Id", "Poltrona"});

    // Connection search
    static_cast<rpc::TDSServerClassOf<TSMHorarios>&>(*server.FindServerClass("TSMHorarios"))
        .Method("CarregarHorariosConexao", &TSMHorarios::CarregarHorariosConexao,
                {"Conexao_Id", "OrigemCodigo", "DestinoCodigo", "EmbarqueCodigo", "DesembarqueCodigo", "AgenciaCodigo",
                 "Totalizacao"})
        .Method("CarregarHorariosConexao_V2", &TSMHorarios::CarregarHorariosConexao_V2,
                {"Conexao_Id", "OrigemCodigo", "DestinoCodigo", "EmbarqueCodigo", "DesembarqueCodigo", "pSessao",
                 "Totalizacao"})
        .Method("CarregarListaHorariosConexao", &TSMHorarios::CarregarListaHorariosConexao,
                {"Conexao_Id", "OrigemCodigo", "DestinoCodigo", "EmbarqueCodigo", "DesembarqueCodigo"})
        .Method("CarregarHorarios", &TSMHorarios::CarregarHorarios,
                {"Origem", "Destino", "Embarque", "Desembarque", "DataViagem", "IncluirCarroDigitado"});

    // Free seats leg by leg
    static_cast<rpc::TDSServerClassOf<TSMHorarios>&>(*server.FindServerClass("TSMHorarios"))
        .Method("ConsultarVagasTrechoATrecho", &TSMHorarios::ConsultarVagasTrechoATrecho,
                {"Viagem_Id", "IncPoltronaMulher", "Origem_Codigo", "Destino_Codigo", "iTipoAproveitamento"})
        .Method("ConsultarVagasDisponiveisNaViagemTrechoATrecho",
                &TSMHorarios::ConsultarVagasDisponiveisNaViagemTrechoATrecho,
                {"Viagem_Id", "Origem_Codigo", "Destino_Codigo"});

    // Schedule search packet
    static_cast<rpc::TDSServerClassOf<TSMHorarios>&>(*server.FindServerClass("TSMHorarios"))
        .Method("CarregarHorariosParam", &TSMHorarios::CarregarHorariosParam, {"vConsHorario"});

    // Schedule search with plain arguments
    static_cast<rpc::TDSServerClassOf<TSMHorarios>&>(*server.FindServerClass("TSMHorarios"))
        .Method("CarregarHorariosParam_v3", &TSMHorarios::CarregarHorariosParam_v3,
                {"Origem", "Destino", "Embarque", "Desembarque", "DataViagem", "Sessao_AgenciaCodigo",
                 "Sessao_FuncionarioId", "Sessao_UsuarioId", "MostrarTarifa", "MostrarSomenteHorarioFretamento",
                 "Linha_Codigo", "Horario_Sentido", "Horario_HoraSaida"});

    // Next trip with a free special-pass place
    static_cast<rpc::TDSServerClassOf<TSMHorarios>&>(*server.FindServerClass("TSMHorarios"))
        .Method("VerificarHorarioProximaVaga", &TSMHorarios::VerificarHorarioProximaVaga,
                {"Horario_Id", "DataSaida", "Embarque_Codigo", "Desembarque_Codigo", "Agencia_Codigo", "TipoPesquisa"})
        .Method("VerificarHorarioProximaVaga_NEW", &TSMHorarios::VerificarHorarioProximaVaga_NEW,
                {"DataSaida", "Embarque_Codigo", "Desembarque_Codigo", "Agencia_Codigo", "TipoPesquisa"});
}
