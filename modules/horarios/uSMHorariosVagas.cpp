// TSMHorarios: the quota seats still free on each leg of a trip, and the vehicle category of a seat.
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/horarios/uSMHorarios.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <map>
#include <string>
#include <vector>

namespace {

// The legs between the trip's active bus-station stops (each stop with the next one by km) and, per
// leg, the seats of the requested kind that board at its start or alight at its end. A ticket is of
// class 1 when it does both, 2 when it only boards there, 3 when it only alights there; the tickets of
// a leg are grouped by seat and by whether they board there, so that a seat counts once.
//
// The trip filter (%s) is one of the two fixed conditions below; the kind of ticket is bound:
// TodosOsTipos = 1 counts every ticket, else TipoBilh and, with SoGratuito = 1, a zero fare.
const char* const kSqlVagas = R"SQL(
WITH Paradas AS (
  SELECT V.Id AS Viagem_Id, V.DataSaida AS ViagemData, V.HoraSaida AS ViagemHora, H.HoraSaida AS HorarioHora,
         H.Sentido, L.Codigo AS LinhaCodigo, PessoaEmpresa.Codigo AS EmpresaCodigo,
         S.Id AS Seccionamento_Id, S.Codigo, S.Nome, K.KmPercurso
    FROM Viagem V
    JOIN Horario H ON H.Id = V.Horario_Id
    JOIN Linha L ON L.Id = H.Linha_Id
    JOIN Pessoa Empresa ON Empresa.Id = L.Pessoa_Id
    JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Empresa.Id
    JOIN ViagemItem VI ON VI.Viagem_Id = V.Id AND VI.Ativa = 1
    JOIN ComplementoRota CR ON CR.Id = VI.ComplementoRota_Id
    JOIN ItinerarioLinhaRota R ON R.Linha_Id = L.Id
    JOIN LinhaKmTempo K ON K.ItinerarioLinhaRota_Id = R.Id AND K.ComplementoRota_Id = CR.Id AND K.Sentido = H.Sentido
    JOIN Seccionamento S ON S.Id = CR.Seccionamento_Id
   WHERE %s AND S.eRodoviaria = 1 AND IFNULL(S.Tipo, '') <> 'Garagem'
), Trechos AS (
  SELECT P.*,
         LEAD(P.Codigo) OVER (PARTITION BY P.Viagem_Id ORDER BY P.KmPercurso) AS DesembarqueCodigo,
         LEAD(P.Nome) OVER (PARTITION BY P.Viagem_Id ORDER BY P.KmPercurso) AS DesembarqueNome,
         LEAD(P.KmPercurso) OVER (PARTITION BY P.Viagem_Id ORDER BY P.KmPercurso) AS DesembarqueKm
    FROM Paradas P
), Passagens AS (
  SELECT T.Viagem_Id, T.Codigo, Passagem.Poltrona,
         CASE WHEN Passagem.CodOrig = T.Codigo AND Passagem.CodDes = T.DesembarqueCodigo THEN 1
              WHEN Passagem.CodOrig = T.Codigo THEN 2 ELSE 3 END AS Classe
    FROM Trechos T
    JOIN MyOrb.MSGPA50 Passagem
      ON Passagem.Saida = T.ViagemData AND Passagem.HorInic = T.ViagemHora AND Passagem.CodLin = T.LinhaCodigo
     AND Passagem.Sentido = IF(T.Sentido = 'Ida', '1', '2') AND Passagem.Codigo = T.EmpresaCodigo
     AND (Passagem.CodOrig = T.Codigo OR Passagem.CodDes = T.DesembarqueCodigo)
   WHERE T.DesembarqueCodigo IS NOT NULL AND Passagem.Poltrona IS NOT NULL AND Passagem.SitBilh = 'N'
     AND (:TodosOsTipos = 1 OR (Passagem.TipoBilh = :TipoBilh AND (:SoGratuito = 0 OR Passagem.Tarifa = 0)))
), Assentos AS (
  SELECT Viagem_Id, Codigo, Poltrona, MAX(Classe IN (1, 2)) AS Embarca, MAX(Classe IN (1, 3)) AS Desembarca
    FROM Passagens
   GROUP BY Viagem_Id, Codigo, Poltrona, Classe IN (1, 2)
)
SELECT T.Viagem_Id, T.Codigo AS EmbarqueCodigo, T.Nome AS EmbarqueNome, T.DesembarqueCodigo, T.DesembarqueNome,
       T.LinhaCodigo, TIMESTAMP(T.ViagemData, T.HorarioHora) AS DataSaida,
       Func_ViagemSaidaLocal(T.Viagem_Id, T.Seccionamento_Id) AS DataViagem,
       IFNULL((SELECT SUM(A.Embarca) FROM Assentos A WHERE A.Viagem_Id = T.Viagem_Id AND A.Codigo = T.Codigo), 0)
         AS Embarques,
       IFNULL((SELECT SUM(A.Desembarca) FROM Assentos A WHERE A.Viagem_Id = T.Viagem_Id AND A.Codigo = T.Codigo), 0)
         AS Desembarques,
       IFNULL((SELECT E.Quantidade FROM ViagemPoltronaEspecial E
                WHERE E.Viagem_Id = T.Viagem_Id AND E.Tipo = :TipoCota ORDER BY E.Id LIMIT 1), 0) AS Cota
  FROM Trechos T
 WHERE T.DesembarqueCodigo IS NOT NULL
 ORDER BY T.LinhaCodigo, T.HorarioHora, T.Sentido, T.KmPercurso, T.DesembarqueKm, T.Viagem_Id
)SQL";

const char* const kFiltroViagem = "V.Id = :Viagem_Id";
const char* const kFiltroHoje = "V.DataSaida = CURRENT_DATE";

const char* const kSqlCategoria = "SELECT Func_ViagemMapaPoltrona_CategoriaDaPoltrona(:Viagem_Id, :Poltrona)";

const char* const kSemVaga = "No momento não foi possível determinar nenhuma vaga disponível.";

// The special kinds: their ticket type, whether only a zero fare counts, and their quota row.
struct TTipoEspecial {
    const char* TipoPassagem;
    const char* TipoBilh;
    bool SoGratuito;
    const char* Cota;
};
constexpr TTipoEspecial kEspeciais[] = {
    {"Idoso gratuito", "11", true, "Idoso"},
    {"Deficiente", "06", false, "Deficiente"},
    {"Jovem", "10", false, "Jovem"},
};

const TTipoEspecial* Especial(const std::string& TipoPassagem)
{
    // Exact comparison: another letter case is another kind.
    for (const auto& e : kEspeciais)
        if (TipoPassagem == e.TipoPassagem) return &e;
    return nullptr;
}

} // namespace

rtl::Variant TSMHorarios::ConsultarVagasDisponiveisNaViagem(std::int32_t Viagem_Id, const std::string& TipoPassagem)
{
    const TTipoEspecial* especial = Especial(TipoPassagem);

    std::string sql = kSqlVagas;
    sql.replace(sql.find("%s"), 2, Viagem_Id == 0 ? kFiltroHoje : kFiltroViagem);
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    // A negative id is bound as it is and selects no trip.
    if (Viagem_Id != 0) q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
    q->ParamByName("TodosOsTipos").SetAsInteger(especial ? 0 : 1);
    q->ParamByName("TipoBilh").SetAsString(especial ? especial->TipoBilh : "");
    q->ParamByName("SoGratuito").SetAsInteger(especial && especial->SoGratuito ? 1 : 0);
    q->ParamByName("TipoCota").SetAsString(especial ? especial->Cota : "");
    q->Open();

    // Per trip: its quota (read on its first row), its running count, and its last row.
    struct TViagemVagas {
        std::int32_t Cota = 0;
        std::int32_t Ocupadas = 0;
        int Ultima = -1;
    };
    std::map<std::int32_t, TViagemVagas> viagens;
    int linha = 0;
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        auto [it, nova] = viagens.try_emplace(q->FieldByName("Viagem_Id").AsInteger());
        if (nova) it->second.Cota = q->FieldByName("Cota").AsInteger();
        it->second.Ultima = linha;
    }
    if (especial) {
        // A trip without a quota of the kind has no vacancy to show; none at all is the refusal.
        std::erase_if(viagens, [](const auto& v) { return v.second.Cota == 0; });
        if (viagens.empty()) GerarErro(kSemVaga);
    }

    data::TClientDataSet cds;
    auto& defs = cds.FieldDefs();
    defs.Add("Viagem_Id", data::ftInteger);
    defs.Add("EmbarqueCodigo", data::ftString, 5);
    defs.Add("EmbarqueNome", data::ftString, 40);
    defs.Add("DesembarqueCodigo", data::ftString, 5);
    defs.Add("DesembarqueNome", data::ftString, 40);
    defs.Add("LinhaCodigo", data::ftString, 5);
    defs.Add("DataSaida", data::ftDateTime);
    defs.Add("DataViagem", data::ftDateTime);
    defs.Add("Tipo", data::ftString, 20);
    defs.Add("QtdDisponivel", data::ftInteger);
    cds.LogChanges = false;
    cds.CreateDataSet();

    linha = 0;
    for (q->First(); !q->Eof(); q->Next(), ++linha) {
        auto it = viagens.find(q->FieldByName("Viagem_Id").AsInteger());
        if (it == viagens.end()) continue;
        auto& v = it->second;
        // The boardings of a trip's last leg are never added: nobody boards there to go further.
        const std::int32_t embarques = q->FieldByName("Embarques").AsInteger();
        if (linha != v.Ultima && embarques > 0) v.Ocupadas += embarques;
        cds.Append();
        cds.FieldByName("Viagem_Id").SetAsInteger(it->first);
        for (const char* campo : {"EmbarqueCodigo", "EmbarqueNome", "DesembarqueCodigo", "DesembarqueNome", "LinhaCodigo"})
            cds.FieldByName(campo).SetAsString(q->FieldByName(campo).AsString());
        cds.FieldByName("DataSaida").SetValue(q->FieldByName("DataSaida").Value());
        cds.FieldByName("DataViagem").SetValue(q->FieldByName("DataViagem").Value());
        cds.FieldByName("Tipo").SetAsString(TipoPassagem);
        cds.FieldByName("QtdDisponivel").SetAsInteger(v.Cota - v.Ocupadas);
        cds.Post();
        const std::int32_t desembarques = q->FieldByName("Desembarques").AsInteger();
        if (desembarques > 0) v.Ocupadas -= desembarques;
    }
    return rtl::Variant(cds.Data());
}

std::string TSMHorarios::CarregarCategoriaPoltrona(std::int32_t Viagem_Id, std::int32_t Poltrona)
{
    auto q = KorvaneServidor->CriarADQueryGravacao(kSqlCategoria);
    q->ParamByName("Viagem_Id").SetAsInteger(Viagem_Id);
    q->ParamByName("Poltrona").SetAsInteger(Poltrona);
    q->Open();
    return q->IsEmpty() ? std::string() : q->Fields(0).AsString();
}
