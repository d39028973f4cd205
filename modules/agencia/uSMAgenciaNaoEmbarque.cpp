// TSMAgencia: closed and processed boardings that still show at least the configured number of
// non-boarded passengers. One statement on the write connection; the thresholds, the waiting minutes
// and the dates are bound values.
#include "host/uParametro.h"
#include "host/uSMContainer.h"
#include "modules/agencia/uSMAgencia.h"

namespace {

// Departure of the trip at the boarding agency in standard time: the schedule's reference stop
// departs at the trip's departure; the agency's stop lies TempoTotal minutes after the start and
// waits TempoParada minutes. Each time that is NULL, or of a stop the trip lacks, reads as 0 on its
// own, so an unknown running time does not drop the stop's waiting time.
const char* const kPartidaPadrao =
    "(Func_HoraPadraoSecc(H.Seccionamento_Id_Referencia, TIMESTAMP(V.DataSaida, V.HoraSaida))"
    " - INTERVAL COALESCE((SELECT COALESCE(VR.TempoTotal, 0) + COALESCE(VR.TempoParada, 0) FROM ViagemItem VR"
    "     JOIN ComplementoRota CRR ON CRR.Id = VR.ComplementoRota_Id"
    "     WHERE VR.Viagem_Id = V.Id AND CRR.Seccionamento_Id = H.Seccionamento_Id_Referencia LIMIT 1), 0) MINUTE"
    " + INTERVAL (COALESCE(VI.TempoTotal, 0) + COALESCE(VI.TempoParada, 0)) MINUTE)";

// Candidates, their counted tickets and the threshold by boarding type. A ticket counts once,
// however many boarding items or sale items it has elsewhere.
const char* const kSqlNaoEmbarques =
    "SELECT SA.Codigo AS AgenciaEmbarque_Codigo, SA.Nome AS AgenciaEmbarque_Nome,"
    " {PARTIDA} + INTERVAL Func_FusoSeccPadrao(E.Agencia_Id, {PARTIDA}) MINUTE AS HoraEmbarqueViagem,"
    " E.DataHoraAbertura, E.DataHoraFechamento, L.Codigo AS Linha_Codigo,"
    " Func_LinhaDescricao(L.Codigo) AS Linha_Descricao, MIN(P.Viagem) AS Viagem_Data,"
    " V.DataSaida AS Viagem_DataSaida, V.HoraSaida AS Viagem_HoraSaida, H.Sentido AS Viagem_Sentido,"
    " V.Id AS Viagem_Id, E.Tipo, COUNT(DISTINCT P.Id) AS QtdNaoEmbarque, E.Id AS Embarque_Id,"
    " CONCAT(PF.CodigoSAT, ' - ', U.Nome) AS Usuario"
    " FROM Embarque E"
    " JOIN Seccionamento SA ON SA.Id = E.Agencia_Id"
    " JOIN Viagem V ON V.Id = E.Viagem_Id"
    " JOIN ViagemItem VI ON VI.Viagem_Id = V.Id"
    " JOIN ComplementoRota CR ON CR.Id = VI.ComplementoRota_Id AND CR.Seccionamento_Id = E.Agencia_Id"
    " JOIN Horario H ON H.Id = V.Horario_Id"
    " JOIN Linha L ON L.Id = H.Linha_Id"
    " JOIN Usuarios U ON U.IdUser = E.UsuarioAbertura_Id"
    " JOIN PessoaFuncionario PF ON PF.Pessoa_Id = U.Pessoa_Id_Funcionario"
    " JOIN MyOrb.MSGPA50 P ON P.CodLin = L.Codigo AND P.Saida = V.DataSaida AND P.HorInic = V.HoraSaida"
    "   AND P.CodEmb = SA.Codigo AND IF(H.Sentido = 'Ida', P.Sentido = '1', P.Sentido <> '1')"
    " JOIN Seccionamento PE ON PE.Codigo = P.CodEmb"
    " JOIN Seccionamento PD ON PD.Codigo = P.Desemb"
    " WHERE E.ProcessadoNaoEmbarque = 1 AND {JANELA}"
    "   AND NOT EXISTS(SELECT 1 FROM EmbarqueSituacao C WHERE C.Embarque_Id = E.Id AND C.Situacao = 'Concluído')"
    "   AND (SELECT S.Situacao FROM EmbarqueSituacao S WHERE S.Embarque_Id = E.Id ORDER BY S.Id DESC LIMIT 1)"
    "       = 'Processado não embarque'"
    "   AND P.SitBilh = 'N' AND P.Viagem IS NOT NULL"
    "   AND LOCATE(P.TipoBilh, (SELECT valor FROM parametro WHERE nome = 'ListaExcecaoNaoEmbarque' LIMIT 1)) = 0"
    "   AND NOT EXISTS(SELECT 1 FROM EmbarqueItem EP WHERE EP.MSGPA50_Id ="
    "       (SELECT PV.Passagem_Id_Principal FROM MyOrb.PassagemVinculo PV"
    "        WHERE PV.Passagem_Id_Vinculada = P.Id ORDER BY PV.Id DESC LIMIT 1))"
    "   AND NOT EXISTS(SELECT 1 FROM EmbarqueItem EI WHERE EI.MSGPA50_Id = P.Id AND EI.Embarque_Id = E.Id)"
    "   AND NOT EXISTS(SELECT 1 FROM MyOrb.MSGPA50EmbarqueAlternativo EA WHERE EA.MSGPA50_Id = P.Id)"
    "   AND NOT EXISTS(SELECT 1 FROM VendaItemBPe VB JOIN Venda VD ON VD.Id = VB.Venda_Id"
    "       WHERE VB.MSGPA50_Id = P.Id AND VD.Tipo = 'Cobrador')"
    "   AND (P.Poltrona IS NULL OR P.Poltrona = '')"
    " GROUP BY E.Id"
    " HAVING QtdNaoEmbarque >= IF(E.Tipo = 'Agência', :QtdEmbarquesPendentesZGV, :QtdEmbarquesPendentesAPP)"
    " ORDER BY E.DataHoraFechamento, AgenciaEmbarque_Codigo, Viagem_Id";

const char* const kJanelaRecente =
    "CURRENT_TIMESTAMP > E.DataHoraFechamento + INTERVAL :MinutosParaProcessarNaoEmbarque MINUTE"
    " AND DATE(E.DataHoraFechamento) IN (CURRENT_DATE, CURRENT_DATE - INTERVAL 1 DAY)";

const char* const kJanelaPeriodo = "DATE(E.DataHoraFechamento) BETWEEN :DataInicial AND :DataFinal";

std::string Substituir(std::string s, const std::string& marca, const std::string& texto)
{
    for (std::size_t p = s.find(marca); p != std::string::npos; p = s.find(marca, p + texto.size()))
        s.replace(p, marca.size(), texto);
    return s;
}

} // namespace

rtl::Variant TSMAgencia::VerificarNaoEmbarques() { return NaoEmbarques(false, {}, {}); }

rtl::Variant TSMAgencia::VerificarNaoEmbarquesFiltro(rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    return NaoEmbarques(true, pDataInicial, pDataFinal);
}

rtl::Variant TSMAgencia::NaoEmbarques(bool filtro, rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    const std::int32_t qtdZgv = Parametro().AsInteger("QtdEmbarquesPendentesZGV");
    const std::int32_t qtdApp = Parametro().AsInteger("QtdEmbarquesPendentesAPP");
    const std::int32_t minutos = Parametro().AsInteger("MinutosParaProcessarNaoEmbarque");
    static const std::string sqlRecente =
        Substituir(Substituir(kSqlNaoEmbarques, "{PARTIDA}", kPartidaPadrao), "{JANELA}", kJanelaRecente);
    static const std::string sqlPeriodo =
        Substituir(Substituir(kSqlNaoEmbarques, "{PARTIDA}", kPartidaPadrao), "{JANELA}", kJanelaPeriodo);
    db::TParamValues params{{"QtdEmbarquesPendentesZGV", qtdZgv}, {"QtdEmbarquesPendentesAPP", qtdApp}};
    if (filtro) {
        params.emplace_back("DataInicial", rtl::DateOf(pDataInicial));
        params.emplace_back("DataFinal", rtl::DateOf(pDataFinal));
    } else {
        params.emplace_back("MinutosParaProcessarNaoEmbarque", minutos);
    }
    return KorvaneServidor->ResultOleVariantMaster(filtro ? sqlPeriodo : sqlRecente, params);
}
