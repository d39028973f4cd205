/*
 * Builds one fixed database state, runs a chosen seat-map call against it and turns the returned
 * packets into text that a test can compare. CarregarDados has to run before the first call; a
 * test then fills a TEntrada, hands it to Chamar with its own TSMHorarios and gets a TSaida back,
 * whose packets it reads through Linhas or, field by field, through Abrir. The database rows
 * outlive a call, so a test that alters them has to put them back for the tests after it. The list
 * of generations and their names let one test body loop over the calls and label its failures.
 */
#pragma once
// What the seat-map packet tests share: the seat-map tests' line network (tests/db/mapalugar) with
// the schedules module's parameters, ticket types, an upper floor and a mixed map, a small set of
// tickets on trip 1, one call of any generation with the packets it hands back, and the reading of
// a packet.
#include "modules/horarios/MapaPoltronaLayout.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mapapoltrona_teste {

// On the network of RedeDeTeste.h: map 1 keeps seats 1..16 on floor 1 (lines 1..4), puts 17..20 on
// line 2 of floor 2 (its line 1 empty) and seat 105 on a third floor; it mixes vehicle types
// (executivo "02" from seat 1, leito "04" from seat 11). Trip 1 also offers "Idoso parcial" seats.
inline const char* const kAjustes = R"SQL(
INSERT INTO Parametro (Id, Nome, Valor) VALUES (3, 'HabilitarBuscaTarifaConsultaDeHorario', 'S'),
  (4, 'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), (5, 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N');
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '01', 'Normal'), (4, '04', 'Reserva'), (6, '06', 'Deficiente'),
  (10, '10', 'Jovem'), (11, '11', 'Idoso'), (16, '16', 'Militar'), (18, '18', 'Estudante parcial'),
  (20, '20', 'Ação promocional');
UPDATE MapaPoltronaItem SET Andar = 2, Linha = 2 WHERE MapaPoltrona_Id = 1 AND Numero >= 17;
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES (1, 105, 1, 1, 3);
INSERT INTO MapaPoltronaTipoVeiculo (MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (1, 2, 11);
INSERT INTO ViagemPoltronaEspecial (Id, Viagem_Id, Tipo, Quantidade) VALUES (5, 1, 'Idoso parcial', 3);
)SQL";

// Tickets of trip 1 (agency 9102, 9001-9005 unless said), by seat:
//   01, 02 sold (type 01); 03 reservation of 9101 on 9002-9004 travelling at 08:30; 04 reservation of
//   series 99999; 05 and 12 youth free (10, fare 0); 06 youth partial (10, fare 20); 07, 08 senior free
//   (11); 09 senior partial (11, fare 30); 11 military free (16); 13 disabled free (06); 14 student (18).
inline const char* const kPassagens = R"SQL(
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin, Sentido, HorInic, HorPart,
  Poltrona, CodEmb, Desemb, CodAgExt, TipoBilh, Tipo, Tarifa, NomePass, NumDoc, OrgExp, SitBilh)
SELECT t.Id, '00001', '00001', t.Modelo, t.Serie, LPAD(t.Id, 10, '0'), CURRENT_DATE + INTERVAL 1 DAY,
       CURRENT_DATE + INTERVAL 1 DAY, 'T01', '1', '08:00', t.HorPart, t.Poltrona, t.Emb, t.Des, t.Ag, t.TipoBilh, '1',
       t.Tarifa, CONCAT('PASSAGEIRO ', t.Poltrona), CONCAT('RG', t.Poltrona), 'SSP', 'N'
  FROM (SELECT 2001 AS Id, '01' AS Poltrona, '       BPE' AS Modelo, '    1' AS Serie, '08:00' AS HorPart, '9001' AS Emb,
               '9005' AS Des, '9102' AS Ag, '01' AS TipoBilh, 50 AS Tarifa
        UNION ALL SELECT 2002, '02', '       BPE', '    1', '08:00', '9001', '9005', '9102', '01', 50
        UNION ALL SELECT 2003, '03', '   RESERVA', '    1', '08:30', '9002', '9004', '9101', '04', 50
        UNION ALL SELECT 2004, '04', '   RESERVA', '99999', '08:00', '9001', '9005', '9102', '04', 50
        UNION ALL SELECT 2005, '05', '       BPE', '    1', '08:00', '9001', '9005', '9102', '10', 0
        UNION ALL SELECT 2006, '06', '       BPE', '    1', '08:00', '9001', '9005', '9102', '10', 20
        UNION ALL SELECT 2007, '07', '       BPE', '    1', '08:00', '9001', '9005', '9102', '11', 0
        UNION ALL SELECT 2008, '08', '       BPE', '    1', '08:00', '9001', '9005', '9102', '11', 0
        UNION ALL SELECT 2009, '09', '       BPE', '    1', '08:00', '9001', '9005', '9102', '11', 30
        UNION ALL SELECT 2011, '11', '       BPE', '    1', '08:00', '9001', '9005', '9102', '16', 0
        UNION ALL SELECT 2012, '12', '       BPE', '    1', '08:00', '9001', '9005', '9102', '10', 0
        UNION ALL SELECT 2013, '13', '       BPE', '    1', '08:00', '9001', '9005', '9102', '06', 0
        UNION ALL SELECT 2014, '14', '       BPE', '    1', '08:00', '9001', '9005', '9102', '18', 25) t;
)SQL";

// The fixture calls this once per suite, not per test. The scripts insert rows under fixed ids, so
// the reset and the network come first and the two local scripts build on them.
inline void CarregarDados()
{
    korvane::test::HomeDeTeste();
    korvane::test::ExecRaw(mapalugar_teste::kLimpar);
    korvane::test::ExecRaw(mapalugar_teste::kRede);
    // Needs the rows of kRede: its UPDATE moves seats 17 and up of map 1 to floor 2, and would
    // match nothing if the map were not loaded yet.
    korvane::test::ExecRaw(kAjustes);
    // Ticket ids are 2000 plus the seat, and Bilhete is the id padded to ten digits, so seat 2
    // gives 2002 and "0000002002". Seat 10 gets no ticket because the driver bed takes it. The
    // travel date is the database's current date plus one day, fixed at load.
    korvane::test::ExecRaw(kPassagens);
}

// The inputs of one seat-map call, common to the generations.
struct TEntrada {
    // Zero leaves the choice to the trip. To ask for a schedule without a trip, set this and zero
    // Viagem_Id; with both at zero the calls hand back no packets and a map id of 0.
    std::int32_t Horario_Id = 0;
    std::int32_t Viagem_Id = 1;
    // Tomorrow, to match the date that kPassagens gives the tickets.
    rtl::TDateTime DataSaida = rtl::IncDay(rtl::Date(), 1);
    // The quota date. Chamar passes it only to CarregarMapaPoltronaPrecificacao_v2 and
    // CarregarMapaPoltronaOperacaoSimultanea; setting it for another generation has no effect.
    rtl::TDateTime DataViagemFiltro{};
    std::string Embarque = "9001";
    std::string Desembarque = "9003";
    // Seat 15 shows as a quota seat and seat 16 as free because of this agency: the first quota
    // belongs to another agency, the second to this one.
    std::string Agencia = "9101";
    // Reaches only CarregarMapaPoltronaOperacaoSimultanea; when false, that call is expected to
    // give a multiplier of 1.
    bool OperacaoSimultanea = false;
    std::int32_t Passagem_Id = 0;
    // Entries of the form seat code=text separated by semicolons, with two-digit codes, as in
    // "05=10%;07=R$ 5".
    std::string ListaDesconto;
};

// What a call hands back; the packets start as a marker so that a call that assigns nothing shows.
inline const rtl::Variant kNada = rtl::Variant("nada");
struct TSaida {
    // An unassigned packet still holds the marker string, which is not dataset bytes, so check for
    // the marker before opening a packet that the generation may not fill.
    rtl::Variant Andar1 = kNada, Andar2 = kNada, Marcacao = kNada, Situacao = kNada, Espaco = kNada, Marcada = kNada;
    // Starts at -1 because 0 is a real answer: a call that finds no trip writes 0, and the two
    // must stay distinct.
    std::int32_t MapaPoltrona_Id = -1;
    // Stays -1 for the five generations that have no multiplier.
    std::int32_t Multiplicador = -1;
};

// The module comes in by reference, so successive calls can share one instance and show whether
// inputs of an earlier call linger. An exception passes straight through and the local TSaida is
// lost with it; a test of what a failed call leaves in the caller's variables has to call the
// module directly.
inline TSaida Chamar(TSMHorarios& h, horarios::TGeracaoMapa g, const TEntrada& e = {})
{
    using G = horarios::TGeracaoMapa;
    TSaida s;
    rpc::Out<std::int32_t> multiplicador;
    // There is no default branch: a generation without a case here would return the untouched
    // markers. The parameter orders differ between generations, and neighbouring arguments often
    // share a type, so a swapped pair such as Embarque and Desembarque would still compile.
    switch (g) {
    case G::CarregarMapaPoltrona:
        h.CarregarMapaPoltrona(s.Andar1, s.Andar2, s.Marcacao, s.Situacao, e.Horario_Id, e.Viagem_Id, e.DataSaida,
                               e.Embarque, e.Desembarque, e.Agencia, e.Passagem_Id, s.MapaPoltrona_Id, e.ListaDesconto);
        break;
    case G::CarregarMapaPoltronaNew:
        h.CarregarMapaPoltronaNew(s.Andar1, s.Andar2, s.Marcacao, s.Situacao, e.Horario_Id, e.Viagem_Id, e.DataSaida,
                                  e.Embarque, e.Desembarque, e.Agencia, e.Passagem_Id, s.MapaPoltrona_Id,
                                  e.ListaDesconto);
        break;
    case G::CarregarMapaPoltrona_V2:
        // The marked-seat packet goes last here, after the discount list, while the space packet
        // of the pricing generations sits right after Situacao.
        h.CarregarMapaPoltrona_V2(s.Andar1, s.Andar2, s.Marcacao, s.Situacao, e.Horario_Id, e.Viagem_Id, e.DataSaida,
                                  e.Embarque, e.Desembarque, e.Agencia, e.Passagem_Id, s.MapaPoltrona_Id,
                                  e.ListaDesconto, s.Marcada);
        break;
    case G::CarregarMapaPoltronaPrecificacao:
        h.CarregarMapaPoltronaPrecificacao(s.Andar1, s.Andar2, s.Marcacao, s.Situacao, s.Espaco, e.Horario_Id,
                                           e.Viagem_Id, e.DataSaida, e.Embarque, e.Desembarque, e.Agencia,
                                           e.Passagem_Id, s.MapaPoltrona_Id, e.ListaDesconto);
        break;
    case G::CarregarMapaPoltronaPrecificacao_v2:
        h.CarregarMapaPoltronaPrecificacao_v2(s.Andar1, s.Andar2, s.Marcacao, s.Situacao, s.Espaco, e.Horario_Id,
                                              e.Viagem_Id, e.DataSaida, e.DataViagemFiltro, e.Embarque,
                                              e.Desembarque, e.Agencia, e.Passagem_Id, s.MapaPoltrona_Id,
                                              e.ListaDesconto);
        break;
    case G::CarregarMapaPoltronaOperacaoSimultanea:
        h.CarregarMapaPoltronaOperacaoSimultanea(s.Andar1, s.Andar2, s.Marcacao, s.Situacao, s.Espaco, e.Horario_Id,
                                                 e.Viagem_Id, e.DataSaida, e.DataViagemFiltro, e.Embarque,
                                                 e.Desembarque, e.Agencia, e.OperacaoSimultanea, e.Passagem_Id,
                                                 s.MapaPoltrona_Id, e.ListaDesconto, multiplicador);
        // Read only after the call has returned, since the holder gets its value there.
        s.Multiplicador = *multiplicador;
        break;
    }
    return s;
}

// Loops over this list cover just the generations named in it, so a new one must be added here as
// well as to Chamar and Nome.
inline constexpr horarios::TGeracaoMapa kGeracoes[] = {
    horarios::TGeracaoMapa::CarregarMapaPoltrona,
    horarios::TGeracaoMapa::CarregarMapaPoltronaNew,
    horarios::TGeracaoMapa::CarregarMapaPoltrona_V2,
    horarios::TGeracaoMapa::CarregarMapaPoltronaPrecificacao,
    horarios::TGeracaoMapa::CarregarMapaPoltronaPrecificacao_v2,
    horarios::TGeracaoMapa::CarregarMapaPoltronaOperacaoSimultanea,
};

inline const char* Nome(horarios::TGeracaoMapa g)
{
    // Indexed by the enumerator's numeric value, so the names must stand in the enum's order,
    // starting at value 0.
    static const char* const nomes[] = {"CarregarMapaPoltrona", "CarregarMapaPoltronaNew", "CarregarMapaPoltrona_V2",
                                        "CarregarMapaPoltronaPrecificacao", "CarregarMapaPoltronaPrecificacao_v2",
                                        "CarregarMapaPoltronaOperacaoSimultanea"};
    return nomes[static_cast<int>(g)];
}

// The caller owns the dataset. References to its fields are valid only while it lives, so keep the
// pointer in a variable while reading.
inline std::unique_ptr<data::TClientDataSet> Abrir(const rtl::Variant& pacote)
{
    auto cds = std::make_unique<data::TClientDataSet>();
    cds->SetData(pacote.AsBytes());
    return cds;
}

// Every row of a packet as "Campo=valor" pairs of its non-null fields, joined by "; ".
inline std::vector<std::string> Linhas(const rtl::Variant& pacote, const std::vector<std::string>& campos = {})
{
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (cds->First(); !cds->Eof(); cds->Next()) {
        std::string linha;
        for (int i = 0; i < cds->FieldCount(); ++i) {
            const auto& f = cds->Fields(i);
            if (f.IsNull()) continue;
            // The list selects fields but does not order them: pairs come out in packet order
            // whatever the order of campos. An empty list takes every field, and a name the packet
            // lacks is ignored, so one list can serve generations with different layouts, as with
            // Tarifa.
            if (!campos.empty() && std::find(campos.begin(), campos.end(), f.FieldName()) == campos.end()) continue;
            // Tests the text built so far rather than the index, so skipped fields leave no stray
            // separator.
            if (!linha.empty()) linha += "; ";
            // An empty but non-null string still prints, as "TipoBilh=", which keeps it distinct
            // from a null field.
            linha += f.FieldName() + "=" + f.AsString();
        }
        out.push_back(linha);
    }
    return out;
}

} // namespace mapapoltrona_teste
