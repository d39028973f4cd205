#pragma once
// What the leg-by-leg seat tests share: the seat-map tests' line network (tests/db/mapalugar) without
// its tickets, a three-stop trip beside its five-stop trip, a way to sell seats of either trip, and the
// reading of the plan packets.
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace trecho_teste {

// Trip 1 (tomorrow 08:00, schedule 1) runs 9001..9005 at km 0..40 with driver's bed 10 and the women's
// seat 13; trip 6 (tomorrow 10:00, schedule 2) runs only 9001, 9002, 9003. Both use map 1 (seats 1..20).
// Both schedules take 9001 as reference stop, so a stop's departure is the trip's time plus its
// running time from 9001 (30 minutes a stop).
inline const std::string kViagens = R"SQL(
UPDATE Horario SET Seccionamento_Id_Referencia = 901;
)SQL" + korvane::test::Cenario()
      .ViagemDoHorario(2, 6, korvane::test::DiasDeHoje{1}, "10:00").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
      .Sql() + R"SQL(
INSERT INTO ViagemItem (Id, Viagem_Id, ComplementoRota_Id, TempoTotal) VALUES (61, 6, 1, 30), (62, 6, 2, 60), (63, 6, 3, 90);
)SQL";

inline void CarregarRede()
{
    korvane::test::HomeDeTeste();
    korvane::test::ExecRaw(mapalugar_teste::kLimpar);
    korvane::test::ExecRaw(mapalugar_teste::kRede);
    korvane::test::ExecRaw(kViagens);
    korvane::test::ExecRaw(
        "INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitarBuscaTarifaConsultaDeHorario', 'N'),"
        " ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N')");
}

// One ticket: seat text as the table holds it, boarding and alighting codes; a reservation
// ("RESERVA") travels on the given day offset and time from its boarding stop.
struct TVenda {
    std::string Poltrona, Embarque, Desembarque;
    std::string Modelo = "BPE";
    int Dia = 1;
    std::string HorPart = "08:00";
    std::string Situacao = "N";
};

// Sells the given tickets on the trip departing at hora (trip 1 "08:00", trip 6 "10:00"), ids from
// primeiroId on; with limpar, every ticket and voucher tie goes first.
inline void Vender(const std::string& hora, const std::vector<TVenda>& vendas, int primeiroId = 73001,
                   bool limpar = true)
{
    if (limpar) korvane::test::ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM ALPPassagemReserva");
    std::string sql;
    int id = primeiroId;
    for (const auto& v : vendas) {
        sql += (sql.empty() ? "" : ", ");
        sql += "(" + std::to_string(id) + ", '00001', '00001', '" + v.Modelo + "', '    1', LPAD(" + std::to_string(id) +
               ", 10, '0'), CURRENT_DATE + INTERVAL 1 DAY, CURRENT_DATE + INTERVAL " + std::to_string(v.Dia) +
               " DAY, 'T01', '1', '" + hora + "', '" + v.HorPart + "', '" + v.Poltrona + "', '" + v.Embarque + "', '" +
               v.Desembarque + "', '" + v.Embarque + "', '" + v.Desembarque + "', '9102', '01', '1', 50, '" +
               v.Situacao + "')";
        ++id;
    }
    if (sql.empty()) return;
    korvane::test::ExecRaw("INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, CodLin,"
                           " Sentido, HorInic, HorPart, Poltrona, CodOrig, CodDes, CodEmb, Desemb, CodAgExt, TipoBilh,"
                           " Tipo, Tarifa, SitBilh) VALUES " +
                           sql);
}

// Every seat of map 1 but the ones given, sold from embarque to desembarque.
inline std::vector<TVenda> TodasMenos(const std::vector<int>& livres, const std::string& embarque,
                                      const std::string& desembarque)
{
    std::vector<TVenda> out;
    for (int p = 1; p <= 20; ++p)
        if (std::find(livres.begin(), livres.end(), p) == livres.end())
            out.push_back({(p < 10 ? "0" : "") + std::to_string(p), embarque, desembarque});
    return out;
}

using korvane::test::Abrir;

// The rows of a plan as "boarding-alighting seat", in packet order.
inline std::vector<std::string> Plano(const rtl::Variant& pacote)
{
    auto cds = Abrir(pacote);
    std::vector<std::string> out;
    for (cds->First(); !cds->Eof(); cds->Next())
        out.push_back(cds->FieldByName("Embarque_Codigo").AsString() + "-" +
                      cds->FieldByName("Desembarque_Codigo").AsString() + " " + cds->FieldByName("Poltrona").AsString());
    return out;
}

} // namespace trecho_teste
