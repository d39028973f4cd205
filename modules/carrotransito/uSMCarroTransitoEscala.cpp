// TSMCarroTransito: the next stop, the vehicle and the crew of the trip around a stop. The vehicle and
// the collector of the arrival are those assigned at the last item before the stop; those of the
// departure, at the last item at or before it. The drivers are those whose leg reaches the stop.
#include "modules/carrotransito/uSMCarroTransito.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"

namespace {

// Finds what surrounds a stop by comparing each item's TempoTotal with the stop's. Callers pass
// the trip and that TempoTotal, as CarregarViagemItem returns them. Arrival and departure share
// the same SQL and differ only in the comparison operators, which Com writes into the text before
// Abrir opens it with the values bound as parameters. When nothing matches, the results are empty
// texts, not errors.
const char* const kProximaParada =
    "SELECT Seccionamento.Nome FROM ViagemItem"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id AND ViagemItem.Ativa = 1 AND ViagemItem.TempoTotal > :TempoTotal"
    " ORDER BY ViagemItem.TempoTotal, ViagemItem.Id LIMIT 1";

// %s: the comparison of the item's TempoTotal with the stop's ("<" for the arrival, "<=" for the
// departure); a fixed text of this file, never the caller's.
const char* const kVeiculo =
    "SELECT Veiculo.Codigo, Veiculo.Placa FROM ViagemItem"
    " JOIN ViagemVeiculo ON ViagemVeiculo.ViagemItem_Id = ViagemItem.Id"
    " JOIN Veiculo ON Veiculo.Id = ViagemVeiculo.Veiculo_Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id AND ViagemItem.Ativa = 1 AND ViagemItem.TempoTotal %s :TempoTotal"
    " ORDER BY ViagemItem.TempoTotal DESC, ViagemVeiculo.Id DESC LIMIT 1";

// Items without a collector drop out in the join, so the search goes back to the last one that has
// an assignment. With collectors assigned at TempoTotal 0 and 120 and the stop at 120, "<" finds
// the first and "<=" the second. If one item has several, the highest assignment Id wins.
const char* const kCobrador =
    "SELECT CONCAT(IFNULL(PessoaFuncionario.Codigo, ''), ' - ', IFNULL(Pessoa.NomeUsual, '')) AS Tripulante"
    " FROM ViagemItem"
    " JOIN ViagemCobrador ON ViagemCobrador.ViagemItem_Id = ViagemItem.Id"
    " JOIN Pessoa ON Pessoa.Id = ViagemCobrador.Pessoa_Id_Cobrador"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id AND ViagemItem.Ativa = 1 AND ViagemItem.TempoTotal %s :TempoTotal"
    " ORDER BY ViagemItem.TempoTotal DESC, ViagemCobrador.Id DESC LIMIT 1";

// %s: the two comparisons of the leg's origin and destination with the stop.
const char* const kMotoristas =
    "SELECT CONCAT(IFNULL(PessoaFuncionario.Codigo, ''), ' - ', IFNULL(Pessoa.NomeUsual, '')) AS Tripulante,"
    " PessoaFisica.CPF"
    " FROM ViagemMotorista"
    " JOIN ViagemItem AS Origem ON Origem.Id = ViagemMotorista.ViagemItem_Id_Origem"
    " JOIN ViagemItem AS Destino ON Destino.Id = ViagemMotorista.ViagemItem_Id_Destino"
    " JOIN Pessoa ON Pessoa.Id = ViagemMotorista.Pessoa_Id_Motorista"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN PessoaFisica ON PessoaFisica.Pessoa_Id = Pessoa.Id"
    " WHERE Origem.Viagem_Id = :Viagem_Id AND Origem.Ativa = 1 AND Destino.Ativa = 1"
    "  AND Origem.TempoTotal %s :TempoTotal AND Destino.TempoTotal %s :TempoTotal"
    " ORDER BY Origem.TempoTotal, Destino.TempoTotal, ViagemMotorista.Id";

// Puts the operators in place of the "%s" marks, from left to right. The template needs one mark
// for each operator given: with too few, find returns npos and replace throws std::out_of_range;
// with too many, a "%s" stays in the SQL.
std::string Com(const char* sql, const char* a, const char* b = nullptr)
{
    std::string s = sql;
    s.replace(s.find("%s"), 2, a);
    // The first mark is already gone, so the same search now finds the second. With "<" and ">=",
    // kMotoristas asks for an origin before the stop and a destination at or after it.
    if (b) s.replace(s.find("%s"), 2, b);
    return s;
}

} // namespace

// The comparison is strict, so the stop itself is never its own next stop; after the last active
// item the result is empty.
std::string TSMCarroTransito::CarregarProximaParada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal)
{
    auto q = Abrir(false, kProximaParada, {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Nome").AsString();
}

// At the trip's earliest item nothing comes before, so both texts come back empty.
void TSMCarroTransito::CarregarVeiculoChegada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                              rpc::Out<std::string>& pVeiculoCodio,
                                              rpc::Out<std::string>& pVeiculoPlaca)
{
    auto q = Abrir(false, Com(kVeiculo, "<"), {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    // Both outputs are set even when no row is found.
    pVeiculoCodio = q->IsEmpty() ? std::string() : q->FieldByName("Codigo").AsString();
    pVeiculoPlaca = q->IsEmpty() ? std::string() : q->FieldByName("Placa").AsString();
}

// Counts a vehicle assigned at the stop itself, so after a change there this gives the new vehicle
// and CarregarVeiculoChegada the old one.
void TSMCarroTransito::CarregarVeiculoSaida(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                            rpc::Out<std::string>& pVeiculoCodigo, rpc::Out<std::string>& pVeiculoPlaca)
{
    auto q = Abrir(false, Com(kVeiculo, "<="), {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    pVeiculoCodigo = q->IsEmpty() ? std::string() : q->FieldByName("Codigo").AsString();
    pVeiculoPlaca = q->IsEmpty() ? std::string() : q->FieldByName("Placa").AsString();
}

// Gives "code - name"; a collector without an employee row keeps the separator, as " - name".
std::string TSMCarroTransito::CarregarCobradorChegada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal)
{
    auto q = Abrir(false, Com(kCobrador, "<"), {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Tripulante").AsString();
}

// At the first stop this can find a collector where the arrival finds none, since "<=" takes in
// the stop's own item.
std::string TSMCarroTransito::CarregarCobradorSaida(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal)
{
    auto q = Abrir(false, Com(kCobrador, "<="), {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    return q->IsEmpty() ? std::string() : q->FieldByName("Tripulante").AsString();
}

namespace {

// The crew texts of the rows joined with ", "; cpf receives the CPF of the last row.
std::string Juntar(db::Query& q, std::string* cpf = nullptr)
{
    std::string texto;
    for (q.First(); !q.Eof(); q.Next()) {
        const std::string t = q.FieldByName("Tripulante").AsString();
        // The separator goes in only once there is text before it, so two drivers give "A, B".
        if (!t.empty()) texto += (texto.empty() ? "" : ", ") + t;
        // Overwritten on each row and left untouched when there are none, so the caller must start
        // it empty.
        if (cpf) *cpf = q.FieldByName("CPF").AsString();
    }
    return texto;
}

} // namespace

// A leg from 0 to 120 counts as arriving at a stop at 120, but one from 120 to 300 does not;
// CarregarMotoristaSaida takes them the other way round.
std::string TSMCarroTransito::CarregarMotoristaChegada(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal)
{
    auto q = Abrir(false, Com(kMotoristas, "<", ">="), {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    return Juntar(*q);
}

std::string TSMCarroTransito::CarregarMotoristaSaida(std::int32_t pViagem_Id, std::int32_t pViagemItem_TempoTotal,
                                                     rpc::Out<std::string>& MotoristaSaidaCPF)
{
    auto q = Abrir(false, Com(kMotoristas, "<=", ">"), {{"Viagem_Id", pViagem_Id}, {"TempoTotal", pViagemItem_TempoTotal}});
    std::string cpf;
    // The text may name several drivers, but the CPF is that of the last row alone, the leg with
    // the latest origin.
    std::string texto = Juntar(*q, &cpf);
    MotoristaSaidaCPF = cpf;
    return texto;
}
