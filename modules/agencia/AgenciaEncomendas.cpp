// The parcel list and the parcel statistics of a departing trip at an agency.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "modules/agencia/AgenciaCabecalho.h"
#include "modules/agencia/AgenciaRelatorios.h"
#include "modules/agencia/AgenciaViagemSql.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/FormatSettings.h"

#include <vector>

namespace agencia {

namespace {

// One row per confirmed parcel with a leg on the trip, with its first and last leg's agencies.
const char* const kEncomendas =
    "SELECT Encomenda.Id AS Encomenda, Remetente.Nome,"
    " IF(Remetente.Tipo = 'Fisica', PessoaFisica.CPF, PessoaJuridica.CNPJ) AS Doc,"
    " Encomenda.Pessoa_Nome_Destinatario AS Destinatario, MIN(Viagem.DataSaida) AS DataSaida,"
    " TIME_FORMAT(MIN(Viagem.HoraSaida), '%H:%i') AS Horario,"
    " (SELECT CONCAT(Seccionamento.Codigo, ' - ', Seccionamento.Nome) FROM EncomendaExpedicao AS Primeira"
    "   JOIN Seccionamento ON Seccionamento.Id = Primeira.Seccionamento_Id_Inicial"
    "   WHERE Primeira.Encomenda_Id = Encomenda.Id ORDER BY Primeira.Id LIMIT 1) AS Origem,"
    " (SELECT CONCAT(Seccionamento.Codigo, ' - ', Seccionamento.Nome) FROM EncomendaExpedicao AS Ultima"
    "   JOIN Seccionamento ON Seccionamento.Id = Ultima.Seccionamento_Id_Final"
    "   WHERE Ultima.Encomenda_Id = Encomenda.Id ORDER BY Ultima.Id DESC LIMIT 1) AS Destino,"
    " (SELECT Seccionamento.Codigo FROM EncomendaExpedicao AS Primeira"
    "   JOIN Seccionamento ON Seccionamento.Id = Primeira.Seccionamento_Id_Inicial"
    "   WHERE Primeira.Encomenda_Id = Encomenda.Id ORDER BY Primeira.Id LIMIT 1) AS CodOrigem,"
    " (SELECT Seccionamento.Codigo FROM EncomendaExpedicao AS Ultima"
    "   JOIN Seccionamento ON Seccionamento.Id = Ultima.Seccionamento_Id_Final"
    "   WHERE Ultima.Encomenda_Id = Encomenda.Id ORDER BY Ultima.Id DESC LIMIT 1) AS CodDestino"
    " FROM Encomenda"
    " JOIN EncomendaExpedicao ON EncomendaExpedicao.Encomenda_Id = Encomenda.Id"
    " JOIN Viagem ON Viagem.Id = EncomendaExpedicao.Viagem_ID"
    " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
    " JOIN Linha ON Linha.Id = Horario.Linha_Id"
    " JOIN Seccionamento AS Inicio ON Inicio.Id = EncomendaExpedicao.Seccionamento_Id_Inicial"
    " LEFT JOIN Pessoa AS Remetente ON Remetente.Id = Encomenda.Pessoa_Id_Remetente"
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Remetente.Id"
    " LEFT JOIN PessoaJuridica ON PessoaJuridica.Pessoa_Id = Remetente.Id"
    " WHERE Linha.Codigo = :Linha_Codigo AND Viagem.DataSaida = :DataSaida AND Horario.Sentido = :Sentido"
    " AND Viagem.HoraSaida = :Horario AND Encomenda.Confirmada = 1"
    " AND (:SomenteDestaAgencia = 0 OR Inicio.Codigo = :Agencia)"
    " GROUP BY Encomenda.Id"
    " ORDER BY Encomenda.Id";

// origem and destino hold "code - name" for print; codOrigem and codDestino hold the bare codes
// that PosicaoRota can match. The member order must follow the braced list in Selecionar, where
// nearly all are strings and a swap would compile unnoticed.
struct Encomenda {
    std::string id, nome, doc, destinatario, horario, origem, destino, codOrigem, codDestino;
};

// Values that are the same on each row of a report, read once before the rows are built.
// LerCabecalho fills it by position, so keep the member order.
struct Cabecalho {
    Empresa empresa;
    std::string agenciaNome, extremos, origemXDestino, dataHora;
};

// An empty selection raises an error, so callers receive at least one parcel and may use back()
// without a test. With somenteDestaAgencia the parcel's leg on this trip must start at the agency.
// That can differ from codOrigem, which comes from the parcel's first leg on whatever trip it was.
std::vector<Encomenda> Selecionar(const std::string& agencia, const std::string& linha, const std::string& sentido,
                                  const std::string& horario, rtl::TDateTime dataSaida, bool somenteDestaAgencia)
{
    // The date is passed as yyyy-mm-dd text and the flag as 1 or 0, because the statement switches
    // the agency test off with ":SomenteDestaAgencia = 0".
    auto q = AbrirLeitura(kEncomendas, {{"Linha_Codigo", linha},
                                        {"DataSaida", rtl::FormatDateTime("yyyy-mm-dd", dataSaida)},
                                        {"Sentido", sentido},
                                        {"Horario", horario},
                                        {"SomenteDestaAgencia", somenteDestaAgencia ? 1 : 0},
                                        {"Agencia", agencia}});
    if (q->IsEmpty()) GerarErro("A consulta não retornou dados.");
    std::vector<Encomenda> out;
    for (q->First(); !q->Eof(); q->Next()) {
        auto c = [&](const char* n) { return q->FieldByName(n).AsString(); };
        out.push_back({c("Encomenda"), c("Nome"), c("Doc"), c("Destinatario"), c("Horario"), c("Origem"), c("Destino"),
                       c("CodOrigem"), c("CodDestino")});
    }
    return out;
}

// extremos keeps the line's own order, while origemXDestino follows the direction: "Ida" gives 1,
// and any other text gives 2, which swaps the ends. dataHora receives just the date; the time
// travels in each row's Horario.
Cabecalho LerCabecalho(const std::string& agencia, const std::string& linha, const std::string& sentido,
                       rtl::TDateTime dataSaida)
{
    return {EmpresaLinha(linha), NomeSeccionamento(agencia), OrigemDestinoLinha(linha),
            OrigemDestinoLinhaTexto(linha, sentido == "Ida" ? 1 : 2), rtl::DateToStr(dataSaida)};
}

// Declares string fields alone, counts included, and creates the dataset once the definitions are
// in place. The widths given here are also the ones at which Texto cuts.
void Campos(data::TClientDataSet& cds, std::initializer_list<std::pair<const char*, int>> campos)
{
    for (const auto& [nome, largura] : campos) cds.FieldDefs().Add(nome, data::ftString, largura);
    cds.CreateDataSet();
}

// Needs a row open through Append or Edit and a field declared through Campos. The value is cut to
// the declared width, in characters: OrigemXDestino has 50, of which the two labels take 21,
// leaving 29 for both names together.
void Texto(data::TClientDataSet& cds, const char* campo, const std::string& valor)
{
    auto& f = cds.FieldByName(campo);
    f.SetAsString(Cortar(valor, f.Size()));
}

// Fills the fields that both reports share, so each of their Campos lists must declare every one
// of them. It neither opens nor posts the row; the caller does both, adding its own fields in
// between.
void Comuns(data::TClientDataSet& cds, const Cabecalho& cab, const Encomenda& e, const std::string& agencia,
            const std::string& linha)
{
    Texto(cds, "Encomenda", e.id);
    Texto(cds, "Qtd", "1");
    Texto(cds, "Agencia", agencia);
    Texto(cds, "Agencia_Nome", cab.agenciaNome);
    Texto(cds, "Empresa", cab.empresa.Codigo);
    Texto(cds, "Empresa_Nome", cab.empresa.Nome);
    Texto(cds, "Linha", linha);
    Texto(cds, "OrigemXDestino", cab.origemXDestino);
    Texto(cds, "DataHora", cab.dataHora);
    Texto(cds, "Horario", e.horario);
    Texto(cds, "Extremos", cab.extremos);
    // Holds both ends of the parcel's journey, for example "0001 - A X 0003 - C".
    Texto(cds, "DestinoEncomenda", e.origem + " X " + e.destino);
}

} // namespace

// Gives one row per selected parcel, in parcel id order. The selection comes first, so a trip
// without parcels fails before any header query runs.
rtl::Variant RelatorioListaEncomendas(const std::string& AgenciaEmitente_Codigo, const std::string& Linha_Codigo,
                                      const std::string& Sentido, const std::string& Horario, rtl::TDateTime DataSaida,
                                      bool SomenteDestaAgencia)
{
    const auto encomendas =
        Selecionar(AgenciaEmitente_Codigo, Linha_Codigo, Sentido, Horario, DataSaida, SomenteDestaAgencia);
    const Cabecalho cab = LerCabecalho(AgenciaEmitente_Codigo, Linha_Codigo, Sentido, DataSaida);
    data::TClientDataSet cds;
    Campos(cds, {{"Encomenda", 10}, {"Linha", 80}, {"Empresa", 100}, {"DataHora", 15}, {"RemetenteNome", 50},
                 {"RemetenteDoc", 15}, {"DestinatarioNome", 50}, {"OrigemXDestino", 50}, {"Qtd", 15}, {"Total", 15},
                 {"Horario", 5}, {"Agencia", 15}, {"Agencia_Nome", 50}, {"Empresa_Nome", 50}, {"Extremos", 50},
                 {"Sentido", 15}, {"DestinoEncomenda", 80}});
    int n = 0;
    for (const auto& e : encomendas) {
        cds.Append();
        Comuns(cds, cab, e, AgenciaEmitente_Codigo, Linha_Codigo);
        Texto(cds, "RemetenteNome", e.nome);
        Texto(cds, "RemetenteDoc", e.doc);
        Texto(cds, "DestinatarioNome", e.destinatario);
        // A running number, not the total on every row: three parcels carry 1, 2 and 3, and the
        // last row shows how many there are.
        Texto(cds, "Total", FormatarInteiro(++n));
        Texto(cds, "Sentido", Sentido);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Places each parcel's origin and destination on the line's route relative to the agency, and
// counts what boards, arrives, leaves and goes on. Rows are written for parcels whose journey
// includes the agency; the four counts appear on one row.
rtl::Variant RelatorioEstatisticaEncomendas(const std::string& AgenciaEmitente_Codigo, const std::string& Linha_Codigo,
                                            const std::string& Sentido, const std::string& Horario,
                                            rtl::TDateTime DataSaida, bool SomenteDestaAgencia)
{
    const auto encomendas =
        Selecionar(AgenciaEmitente_Codigo, Linha_Codigo, Sentido, Horario, DataSaida, SomenteDestaAgencia);
    const Cabecalho cab = LerCabecalho(AgenciaEmitente_Codigo, Linha_Codigo, Sentido, DataSaida);
    const std::string rota = AgenciasRotaLinha(Linha_Codigo, Sentido);
    const int a = PosicaoRota(rota, AgenciaEmitente_Codigo);

    data::TClientDataSet cds;
    Campos(cds, {{"Encomenda", 10}, {"Linha", 80}, {"Empresa", 100}, {"DataHora", 15}, {"OrigemXDestino", 50},
                 {"Qtd", 15}, {"Horario", 5}, {"Agencia", 15}, {"Agencia_Nome", 50}, {"Empresa_Nome", 50},
                 {"Extremos", 50}, {"DestinoEncomenda", 80}, {"Embarcaram", 10}, {"Desembarcaram", 10},
                 {"Seguem", 10}, {"Chega", 10}, {"Encomendas", 200}});
    int desembarcaram = 0, embarcaram = 0, chega = 0;
    for (const auto& e : encomendas) {
        // A code that is not on the route gives 0, which sorts before each stop: a parcel with
        // such an origin is taken as coming from before the agency, and one with such a
        // destination gets no row when the agency itself is on the route.
        const int o = PosicaoRota(rota, e.codOrigem), f = PosicaoRota(rota, e.codDestino);
        // The counts take every parcel of the trip.
        if (f == a) ++desembarcaram;
        if (o == a) ++embarcaram;
        // Arriving parcels include those that end here. On route "0001|0002|0003|" at agency 0002
        // (a = 6), 0001 to 0003 arrives, 0001 to 0002 arrives and leaves, and 0002 to 0003 boards:
        // chega 2, desembarcaram 1, embarcaram 1.
        if (o < a && f >= a) ++chega;
        // Skips parcels whose journey ends before the agency or starts after it. In the same
        // example a parcel with origin 0003 has o = 11, beyond 6.
        if (f < a || a < o) continue;
        cds.Append();
        Comuns(cds, cab, e, AgenciaEmitente_Codigo, Linha_Codigo);
        Texto(cds, "Encomendas", e.id);
        cds.Post();
    }
    // The counts need a row even when no parcel passes the agency, so one is appended without the
    // common fields.
    if (cds.IsEmpty()) {
        cds.Append();
        Texto(cds, "Encomendas", "," + encomendas.back().id);
    } else {
        // The counts go on the first row. Edit opens it, just as Append opens the new row in the
        // other branch, so the writes below and the single Post serve both.
        cds.First();
        cds.Edit();
        Texto(cds, "Encomendas", cds.FieldByName("Encomendas").AsString() + "," + encomendas.back().id);
    }
    // Parcels that end here are part of chega and are taken off again: 1 + 2 - 1 leaves 2 going on
    // in the example above.
    Texto(cds, "Seguem", std::to_string(embarcaram + chega - desembarcaram));
    Texto(cds, "Chega", std::to_string(chega));
    Texto(cds, "Embarcaram", std::to_string(embarcaram));
    Texto(cds, "Desembarcaram", std::to_string(desembarcaram));
    cds.Post();
    return rtl::Variant(cds.Data());
}

} // namespace agencia
