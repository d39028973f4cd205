// The passenger statistics of a departing trip at an agency.
#include "modules/agencia/AgenciaRelatorios.h"

#include "common/ZuDialogs.h"
#include "common/ZuFusoHorario.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AgenciaCabecalho.h"
#include "modules/agencia/AgenciaViagemSql.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace agencia {

namespace {

// Raised only when the query itself is empty. When the filters drop all the tickets, the report
// still returns a row with the counts.
const char* const kSemDados = "A consulta não retornou dados.";

// The header values of a trip report of the agency.
struct Cabecalho {
    std::string Agencia, Agencia_Nome, DataSaida, Empresa, Empresa_Nome, Linha, Extremos, OrigemDestino, Sentido,
        Horario;
    EmpresaCabecalho empresas;
    // The route text in which PosicaoRota looks up stops; the positions compared below come from
    // it.
    std::string rota;
};

// Gathers the texts once, before the tickets are read. The ticket query depends on the result, as
// it takes both company codes from empresas.
Cabecalho LerCabecalho(const std::string& agencia, const std::string& horario, const std::string& linha,
                       std::int32_t sentido, rtl::TDateTime dataSaida)
{
    Cabecalho c;
    c.empresas = EmpresaDoCabecalho(linha, dataSaida);
    c.Agencia = agencia;
    c.Agencia_Nome = NomeSeccionamento(agencia);
    c.DataSaida = rtl::DateToStr(dataSaida);
    c.Empresa = c.empresas.Cabecalho.Codigo;
    c.Empresa_Nome = c.empresas.Cabecalho.Nome;
    c.Linha = linha;
    c.Extremos = OrigemDestinoLinha(linha);
    c.OrigemDestino = OrigemDestinoLinhaTexto(linha, sentido);
    c.Sentido = std::to_string(sentido);
    c.Horario = horario;
    c.rota = AgenciasRotaLinha(linha, sentido == 1 ? "Ida" : "Volta");
    return c;
}

struct Destino {
    std::string Desemb;
    // Position of Desemb on the route; it orders the rows and so decides which one receives the
    // counts.
    int PosLinha = 0;
    int Qtd = 0;
    std::string Poltronas;
};

} // namespace

// One pass over the tickets does two jobs: it counts the movements at the agency from all tickets
// read, then groups those that pass the filters by alighting stop. The options therefore change
// the rows but not the counts. The groups become one row each, and the counts are written on the
// last.
rtl::Variant RelatorioEstatisticaPassageiros(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                             const std::string& Linha_Codigo, std::int32_t Sentido,
                                             rtl::TDateTime DataSaida, bool SomenteEmbarque, bool SomenteNoOnibus,
                                             bool MostrarPassagemEstadual, bool MostrarReservas)
{
    const Cabecalho cab = LerCabecalho(AgenciaEmitente_Codigo, Horario, Linha_Codigo, Sentido, DataSaida);
    const int a = PosicaoRota(cab.rota, AgenciaEmitente_Codigo);

    // Only tickets with a seat are read, and the types '04', '13' and '27' are excluded whatever
    // the options say. The order by seat carries over to the seat list of each stop.
    auto q = AbrirLeitura("SELECT MSGPA50.CodOrig, MSGPA50.CodDes, MSGPA50.CodEmb, MSGPA50.Desemb, MSGPA50.CodAgExt,"
                          " MSGPA50.Modelo, MSGPA50.Viagem, MSGPA50.HorPart, MSGPA50.Poltrona, MSGPA50.TipoBilh"
                          " FROM MyOrb.MSGPA50 JOIN Linha ON Linha.Codigo = MSGPA50.CodLin"
                          " WHERE MSGPA50.CodLin = :Linha_Codigo AND MSGPA50.Saida = :Saida"
                          " AND MSGPA50.Empresa IN (:Empresa1, :Empresa2) AND MSGPA50.Sentido = :Sentido"
                          " AND MSGPA50.HorInic = :HorInic AND MSGPA50.TipoBilh NOT IN ('04', '13', '27')"
                          " AND MSGPA50.SitBilh = 'N' AND MSGPA50.Poltrona IS NOT NULL AND TRIM(MSGPA50.Poltrona) <> ''"
                          " ORDER BY MSGPA50.Poltrona, MSGPA50.NomePass",
                          {{"Linha_Codigo", Linha_Codigo},
                           {"Saida", rtl::FormatDateTime("yyyy-mm-dd", DataSaida)},
                           {"Empresa1", cab.empresas.Bilhetes1},
                           {"Empresa2", cab.empresas.Bilhetes2},
                           {"Sentido", std::to_string(Sentido)},
                           {"HorInic", Horario}});
    if (q->IsEmpty()) GerarErro(kSemDados);

    // The agency's local time now, for reservations that have already left.
    TZuFusoHorarioSecc fuso;
    fuso.FConnection = KorvaneServidor->ConexaoMysqlLeitura();
    fuso.SetSecc_Codigo(AgenciaEmitente_Codigo);
    const rtl::TDateTime agora = fuso.HoraLocal(KorvaneServidor->GetDataHoraServidor());

    int chegaram = 0, embarcaram = 0, desembarc = 0, crianca = 0;
    std::vector<Destino> destinos;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string codEmb = q->FieldByName("CodEmb").AsString();
        const std::string desemb = q->FieldByName("Desemb").AsString();
        const int e = PosicaoRota(cab.rota, codEmb);
        const int d = PosicaoRota(cab.rota, desemb);
        // The counts come before every filter of the report.
        if (rtl::UpperCase(q->FieldByName("TipoBilh").AsString()) == "08") ++crianca;
        // With the agency at position 3, a ticket from 1 to 5 counts as arrived, from 1 to 3 as
        // arrived and alighted, and from 3 to 5 as boarded.
        if (e < a && d >= a) ++chegaram;
        if (e == a) ++embarcaram;
        if (d == a) ++desembarc;

        // Leaves only passengers who travel through, board at or alight at the agency.
        if (d < a || a < e) continue;
        // Compares CodAgExt and not the boarding stop CodEmb.
        if (SomenteEmbarque && q->FieldByName("CodAgExt").AsString() != AgenciaEmitente_Codigo) continue;
        if (SomenteNoOnibus && ((e < a && a >= d) || a < e)) continue;
        // With MostrarReservas off, a reservation drops out only once its departure lies before
        // agora; one that leaves later still counts towards its stop.
        if (!MostrarReservas && rtl::Pos("RESERVA", q->FieldByName("Modelo").AsString()) > 0) {
            double hora = 0;
            // Without HorPart the departure is taken as midnight of the day in Viagem. With it,
            // 45000.9 and 0.25 combine to 45000.25, the date of the first and the time of the
            // second.
            if (!q->FieldByName("HorPart").IsNull()) {
                const double v = q->FieldByName("HorPart").AsDateTime();
                hora = v - static_cast<long long>(v);
            }
            const double partida = std::floor(static_cast<double>(q->FieldByName("Viagem").AsDateTime())) + hora;
            if (partida < static_cast<double>(agora)) continue;
        }
        if (!MostrarPassagemEstadual && TrechoEstadual(q->FieldByName("CodOrig").AsString(), q->FieldByName("CodDes").AsString()))
            continue;
        // Passengers who alight here have been counted above but form no destination row.
        if (desemb == AgenciaEmitente_Codigo) continue;

        const std::string poltrona = StrZero(rtl::Trim(q->FieldByName("Poltrona").AsString()), 2);
        // Finds the group by stop code. Two tickets to one stop on seats 5 and 12 give Qtd 2 and
        // Poltronas "05,12".
        auto it = std::find_if(destinos.begin(), destinos.end(), [&](const Destino& x) { return x.Desemb == desemb; });
        if (it != destinos.end()) {
            ++it->Qtd;
            it->Poltronas += "," + poltrona;
        } else {
            destinos.push_back({desemb, d, 1, poltrona});
        }
    }
    // Nearest stop first, so that the last row is the farthest destination, which the code for the
    // counts relies on.
    std::stable_sort(destinos.begin(), destinos.end(),
                     [](const Destino& x, const Destino& y) { return x.PosLinha < y.PosLinha; });

    data::TClientDataSet cds;
    static constexpr data::TCampoPacote kCampos[] = {
        {"Agencia", data::ftString, 4},
        {"Agencia_Nome", data::ftString, 30},
        {"NumeroMapa", data::ftString, 10},
        {"Carro", data::ftString, 5},
        {"DataSaida", data::ftString, 10},
        {"Empresa", data::ftString, 5},
        {"Empresa_Nome", data::ftString, 55},
        {"Linha", data::ftString, 5},
        {"Extremos", data::ftString, 35},
        {"OrigemDestino", data::ftString, 50},
        {"Sentido", data::ftString, 10},
        {"Horario", data::ftString, 5},
        {"Categoria", data::ftString, 2},
        {"Desemb", data::ftString, 4},
        {"Desembarque", data::ftString, 30},
        {"Qtd", data::ftInteger},
        {"Poltronas", data::ftString, 80},
        {"PosLinha", data::ftInteger},
        {"SegViag", data::ftInteger},
        {"Chegaram", data::ftInteger},
        {"Embarcaram", data::ftInteger},
        {"Desembarc", data::ftInteger},
        {"Crianca", data::ftInteger},
    };
    data::DefinirCampos(cds.FieldDefs(), kCampos);
    cds.CreateDataSet();
    // The width passed in must match the field's width in kCampos, since the text is cut to it
    // before it is stored.
    auto texto = [&](const char* campo, const std::string& valor, std::size_t largura) {
        cds.FieldByName(campo).SetAsString(Cortar(valor, largura));
    };
    for (const auto& dst : destinos) {
        cds.Append();
        texto("Agencia", cab.Agencia, 4);
        texto("Agencia_Nome", cab.Agencia_Nome, 30);
        texto("DataSaida", cab.DataSaida, 10);
        texto("Empresa", cab.Empresa, 5);
        texto("Empresa_Nome", cab.Empresa_Nome, 55);
        texto("Linha", cab.Linha, 5);
        texto("Extremos", cab.Extremos, 35);
        texto("OrigemDestino", cab.OrigemDestino, 50);
        texto("Sentido", cab.Sentido, 10);
        texto("Horario", cab.Horario, 5);
        texto("Desemb", dst.Desemb, 4);
        texto("Desembarque", NomeSeccionamento(dst.Desemb), 30);
        cds.FieldByName("Qtd").SetAsInteger(dst.Qtd);
        // 80 characters hold 27 two-digit seats with their commas; a longer list is cut, while Qtd
        // keeps the full number.
        texto("Poltronas", dst.Poltronas, 80);
        cds.FieldByName("PosLinha").SetAsInteger(dst.PosLinha);
        cds.Post();
    }
    // The counts go on the farthest destination, or on a row of their own when none is on board.
    if (cds.IsEmpty()) {
        // This row holds the counts alone; its header fields stay unset.
        cds.Append();
    } else {
        // The rows are already posted, so the last one is reopened for editing; the Post below
        // closes either case.
        cds.Last();
        cds.Edit();
    }
    cds.FieldByName("Chegaram").SetAsInteger(chegaram);
    cds.FieldByName("Embarcaram").SetAsInteger(embarcaram);
    cds.FieldByName("Desembarc").SetAsInteger(desembarc);
    cds.FieldByName("Crianca").SetAsInteger(crianca);
    // Passengers on board when the bus leaves: 20 arrived, 5 boarded and 8 alighted give 17.
    cds.FieldByName("SegViag").SetAsInteger(chegaram + embarcaram - desembarc);
    cds.Post();
    return rtl::Variant(cds.Data());
}

} // namespace agencia
