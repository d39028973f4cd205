// TSMPassagem: the passenger summaries of a line, direction and period. The three share one ticket
// selection (a common table expression over MyOrb.MSGPA50, alias Passagem): the line, the direction
// ("1" for "Ida", "2" otherwise), departure dates within the period (both included), the departure time
// when one is given (an empty time is NULL: any time), tickets in force with a travel date, of the
// wider ticket-type list, and the client's extra condition. Each summary then keeps the types it
// counts. The extra condition is read as a structured filter on the ticket's own columns, with its
// values bound; any other text is refused.
#include "host/uFiltroEstruturado.h"
#include "host/uSMContainer.h"
#include "common/ZuDialogs.h"
#include "modules/passagem/uSMPassagem.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <set>

namespace {

// Ticket types counted as passengers (list A) and as boardings too (list B).
#define KORVANE_TIPOS_A "'01','02','03','07','11','12','13','14','15','16','17','18'"
#define KORVANE_TIPOS_B \
    "'01','02','03','06','07','08','10','11','12','13','14','15','16','17','18','20','21','22','23','28','29','30'"

// The columns of the ticket table a client's condition may name (as Passagem.<column>).
const std::set<std::string>& ColunasPassagem()
{
    static const std::set<std::string> colunas = {
        "id", "codigo", "empresa", "modelo", "serie", "bilhete", "venda", "saida", "viagem", "codlin", "linha",
        "sentido", "horinic", "horpart", "categ", "poltrona", "codorig", "coddes", "codemb", "desemb", "tarifa",
        "seguro", "taxaemb", "balsa", "pedagio", "excbag", "codagext", "agencia", "tipobilh", "sitbilh", "tipo",
        "tiplin", "nomepass", "numdoc", "orgexp", "desconto", "class", "tiposi", "opdigit", "datadigit", "codoag",
        "hora", "numrmd", "seriermd", "modrmd", "fone", "numreq", "oexpreq", "cidori", "acres", "tipvenda",
        "operconf", "operador", "catviag", "motviag", "numalp", "autdesc", "operresv", "datacaixa"};
    return colunas;
}

// The selection; `filtro` is the structured condition's text (" AND (...)" or empty).
std::string Selecao(const std::string& filtro)
{
    return "WITH Selecao AS (SELECT Passagem.* FROM MyOrb.MSGPA50 Passagem"
           " WHERE Passagem.CodLin = :Linha AND Passagem.Sentido = :SentidoCodigo"
           "  AND Passagem.Saida BETWEEN DATE(:DataInicial) AND DATE(:DataFinal)"
           "  AND Passagem.HorInic = IFNULL(:HoraSaida, Passagem.HorInic)"
           "  AND Passagem.SitBilh = 'N' AND Passagem.Viagem IS NOT NULL"
           "  AND Passagem.TipoBilh IN (" KORVANE_TIPOS_B ")" +
           filtro + ")";
}

// The line's description: code, origin agency and destination agency.
const char* const kLinhaDescricao =
    "(SELECT CONCAT(L.Codigo, ' - ', IFNULL(O.Nome, ''), ' x ', IFNULL(D.Nome, '')) FROM Linha L"
    " LEFT JOIN Seccionamento O ON O.Id = L.SeccionamentoOrigem_Id"
    " LEFT JOIN Seccionamento D ON D.Id = L.SeccionamentoDestino_Id WHERE L.Codigo = :Linha LIMIT 1)";

} // namespace

const char* const kSqlResumoItinerario =
    " SELECT CONCAT(Emb.Codigo, ' - ', Emb.Nome) AS SeccEmbarque, CONCAT(Des.Codigo, ' - ', Des.Nome) AS SeccDesembarque,"
    " Func_LinhaKmPercurso(:Linha, Des.Codigo, :Sentido) - Func_LinhaKmPercurso(:Linha, Emb.Codigo, :Sentido) AS KmPercurso,"
    " COUNT(*) AS QtdPassagem, LINHA_DESCRICAO AS Linha_Descricao, :Sentido AS Sentido, :Periodo AS Periodo"
    " FROM Selecao Passagem"
    " JOIN Seccionamento Emb ON Emb.Codigo = Passagem.CodEmb"
    " JOIN Seccionamento Des ON Des.Codigo = Passagem.Desemb"
    " WHERE Passagem.TipoBilh IN (" KORVANE_TIPOS_A ")"
    " GROUP BY Emb.Id, Emb.Codigo, Emb.Nome, Des.Id, Des.Codigo, Des.Nome"
    " ORDER BY Func_LinhaKmPercurso(:Linha, Emb.Codigo, :Sentido), Func_LinhaKmPercurso(:Linha, Des.Codigo, :Sentido)";

const char* const kSqlResumoTipo =
    " SELECT Tipos.TipoPassagem, COUNT(*) AS QtdPassagem FROM ("
    "  SELECT CASE WHEN MAX(ProdutoImpresso.SubTipo = 'Cortesia') = 1 THEN 'Cortesia'"
    "   WHEN Passagem.TipoBilh IN ('01', '07') THEN 'Normal' WHEN Passagem.TipoBilh = '02' THEN 'Requisitada'"
    "   WHEN Passagem.TipoBilh = '03' THEN 'ALP'"
    "   WHEN Passagem.TipoBilh = '11' THEN IF(Passagem.Tarifa > 0, 'Idoso parcial', 'Idoso gratuita')"
    "   WHEN Passagem.TipoBilh = '12' THEN 'Televenda' WHEN Passagem.TipoBilh = '13' THEN 'Excesso de bagagem'"
    "   WHEN Passagem.TipoBilh = '15' THEN 'Internet' WHEN Passagem.TipoBilh = '16' THEN 'Militar'"
    "   WHEN Passagem.TipoBilh = '17' THEN 'Cortesia' WHEN Passagem.TipoBilh = '18' THEN 'Estudante parcial'"
    "   ELSE 'Desconhecido' END AS TipoPassagem"
    "  FROM Selecao Passagem"
    "  JOIN PessoaEmpresa ON PessoaEmpresa.Codigo = Passagem.Codigo"
    "  JOIN ModeloImpresso ON ModeloImpresso.Codigo = TRIM(Passagem.Modelo)"
    "  JOIN SerieImpresso ON SerieImpresso.Codigo = TRIM(Passagem.Serie)"
    "  JOIN ProdutoImpresso ON ProdutoImpresso.ModeloImpresso_id = ModeloImpresso.Id"
    "   AND ProdutoImpresso.SerieImpresso_id = SerieImpresso.Id"
    "  JOIN Produto ON Produto.Id = ProdutoImpresso.Produto_id AND Produto.Pessoa_Id_Empresa = PessoaEmpresa.Pessoa_Id"
    "  WHERE Passagem.TipoBilh IN (" KORVANE_TIPOS_A ")"
    "  GROUP BY Passagem.Id, Passagem.TipoBilh, Passagem.Tarifa) Tipos"
    " GROUP BY Tipos.TipoPassagem ORDER BY Tipos.TipoPassagem";

// The stops of the line's itinerary with a km mark in the direction, their boardings (list B) and
// alightings (list A), and the first confirmed trip of the departure time on the first day.
const char* const kSqlResumoTrecho =
    " SELECT Paradas.Secc_Codigo, Paradas.Secc_Nome, Paradas.Secc_Tipo, Paradas.Secc_KmPercurso,"
    "  (SELECT COUNT(*) FROM Selecao Passagem WHERE Passagem.CodEmb = Paradas.Secc_Codigo) AS QtdEmbarque,"
    "  (SELECT COUNT(*) FROM Selecao Passagem WHERE Passagem.Desemb = Paradas.Secc_Codigo"
    "    AND Passagem.TipoBilh IN (" KORVANE_TIPOS_A ")) AS QtdDesembarque,"
    "  LINHA_DESCRICAO AS Linha_Descricao, :Sentido AS Sentido, :Periodo AS Periodo,"
    "  Paradas.Viagem_id, Func_ViagemItemPlataforma(Paradas.Viagem_id, Paradas.Secc_Id) AS Plataforma,"
    "  Func_ViagemItem_TempoTotal(Paradas.Viagem_id, Paradas.Secc_Id) AS Tempo"
    " FROM (SELECT Linha.Codigo AS Linha_Codigo, Seccionamento.Id AS Secc_Id, Seccionamento.Codigo AS Secc_Codigo,"
    "   Seccionamento.Nome AS Secc_Nome, Seccionamento.Tipo AS Secc_Tipo, MIN(LinhaKmTempo.KmPercurso) AS Secc_KmPercurso,"
    "   (SELECT Viagem.Id FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    "     WHERE Horario.Linha_Id = Linha.Id AND Horario.Sentido = :Sentido AND Viagem.Confirmado = 1"
    "      AND Viagem.DataSaida = DATE(:DataInicial) AND Viagem.HoraSaida = :HoraSaida"
    "     ORDER BY Viagem.Id LIMIT 1) AS Viagem_id"
    "  FROM Linha"
    "  JOIN ItinerarioLinhaRota ON ItinerarioLinhaRota.Linha_Id = Linha.Id"
    "  JOIN LinhaKmTempo ON LinhaKmTempo.ItinerarioLinhaRota_Id = ItinerarioLinhaRota.Id"
    "   AND LinhaKmTempo.Sentido = :Sentido"
    "  JOIN ComplementoRota ON ComplementoRota.Id = LinhaKmTempo.ComplementoRota_Id"
    "  JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    "  WHERE Linha.Codigo = :Linha"
    "  GROUP BY Linha.Id, Linha.Codigo, Seccionamento.Id, Seccionamento.Codigo, Seccionamento.Nome, Seccionamento.Tipo"
    " ) Paradas"
    " ORDER BY Paradas.Secc_KmPercurso, Paradas.Secc_Codigo";

rtl::Variant TSMPassagem::Resumo(const char* sql, const std::string& pLinha_Codigo, const std::string& pSentido,
                                 const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                 rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    DSServerModuleCreate();
    host::TFiltroEstruturado filtro = host::LerFiltro(pFiltroRMD);
    for (const std::string& coluna : filtro.Colunas) {
        const std::string c = rtl::LowerCase(coluna);
        const bool daPassagem = c.rfind("passagem.", 0) == 0 && ColunasPassagem().count(c.substr(9)) == 1;
        if (!daPassagem) GerarErro("Filtro não aceito: " + host::TextoParaMensagem(pFiltroRMD));
    }
    std::string texto = Selecao(filtro.Sql) + sql;
    const std::string marca = "LINHA_DESCRICAO";
    for (std::size_t p; (p = texto.find(marca)) != std::string::npos;) texto.replace(p, marca.size(), kLinhaDescricao);

    const std::string hora = rtl::Trim(pHoraSaida);
    db::TParamValues params = {
        {"Linha", pLinha_Codigo},
        {"SentidoCodigo", pSentido == "Ida" ? "1" : "2"},
        {"Sentido", pSentido},
        {"DataInicial", pDataInicial},
        {"DataFinal", pDataFinal},
        {"HoraSaida", hora.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(hora)},
        {"Periodo", rtl::FormatDateTime("dd/mm/yyyy", pDataInicial) + " até " + rtl::FormatDateTime("dd/mm/yyyy", pDataFinal)},
    };
    params.insert(params.end(), filtro.Parametros.begin(), filtro.Parametros.end());
    db::Query q;
    q.SetConnection(FConexaoLeitura);
    q.SetSQL(texto);
    // Each summary uses its own subset of the parameters.
    for (const db::TParamValue& v : params)
        if (db::TParam* p = q.Params().FindParam(v.Name)) p->SetValue(v.Value);
    q.Open();
    return KorvaneServidor->ResultOleVariantQuery(q);
}

rtl::Variant TSMPassagem::ResumoPassagensItinerario(const std::string& pLinha_Codigo, const std::string& pSentido,
                                                    const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                                    rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    return Resumo(kSqlResumoItinerario, pLinha_Codigo, pSentido, pFiltroRMD, pHoraSaida, pDataInicial, pDataFinal);
}

rtl::Variant TSMPassagem::ResumoPassagensTipo(const std::string& pLinha_Codigo, const std::string& pSentido,
                                              const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                              rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    return Resumo(kSqlResumoTipo, pLinha_Codigo, pSentido, pFiltroRMD, pHoraSaida, pDataInicial, pDataFinal);
}

rtl::Variant TSMPassagem::ResumoPassagensTrecho(const std::string& pLinha_Codigo, const std::string& pSentido,
                                                const std::string& pFiltroRMD, const std::string& pHoraSaida,
                                                rtl::TDateTime pDataInicial, rtl::TDateTime pDataFinal)
{
    return Resumo(kSqlResumoTrecho, pLinha_Codigo, pSentido, pFiltroRMD, pHoraSaida, pDataInicial, pDataFinal);
}
