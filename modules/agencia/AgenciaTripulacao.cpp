// The crew of a trip, its double crews, its summary and its vehicles.
#include "modules/agencia/AgenciaTripulacao.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AgenciaViagemSql.h"
#include "platform/data/CampoPacote.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <exception>

namespace agencia {

// Looks up the people and vehicles assigned to a trip and hands them back as data packets, all
// through the session's read connection. The crew list is put together in memory by Tripulacao,
// which runs up to three statements in turn (duties, previous duties, collectors), numbers the
// rows and sorts them; ConsMotorista then copies the result into a client dataset. The other
// look-ups leave the whole job to one SQL statement and return its rows as they come. A failed
// look-up passes through Consultar, which puts the routine's own text in front of the message. No
// state is kept between calls.
std::unique_ptr<db::Query> AbrirLeitura(const std::string& sql, const db::TParamValues& params)
{
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    // The values are bound after the text is set and before the statement is opened. The caller
    // receives an open query and owns it, so it is released when the caller's pointer goes out of
    // scope.
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

// The duties of the trip that are not cancelled, with the stops' agencies, ordered along the route.
const char* const kMotoristas =
    "SELECT ViagemMotorista.Id, ViagemMotorista.Pessoa_Id_Motorista, ViagemMotorista.Tipo,"
    " ViagemMotorista.Situacao, ViagemMotorista.Alternancia,"
    " ViagemMotorista.ViagemItem_Id_Origem, ViagemMotorista.ViagemItem_Id_Destino,"
    " SeccOrigem.Codigo AS SeccCodigoOrigem, SeccOrigem.Nome AS SeccOrigem,"
    " SeccDestino.Codigo AS SeccCodigoDestino, SeccDestino.Nome AS SeccDestino,"
    " PessoaFuncionario.Codigo, PessoaFuncionario.CodigoSAT, Pessoa.NomeUsual,"
    " CASE WHEN UPPER(ViagemMotorista.Tipo) = 'DESLOCAMENTO' THEN 0"
    "      WHEN UPPER(ViagemMotorista.Tipo) = 'PONTE' THEN 1"
    "      WHEN EXISTS(SELECT 1 FROM ViagemMotoristaDupla"
    "                   WHERE ViagemMotoristaDupla.ViagemMotorista1_Id = ViagemMotorista.Id) THEN 1"
    "      ELSE 2 END AS Ordem"
    " FROM ViagemMotorista"
    " JOIN ViagemItem AS ItemOrigem ON ItemOrigem.Id = ViagemMotorista.ViagemItem_Id_Origem"
    " JOIN ViagemItem AS ItemDestino ON ItemDestino.Id = ViagemMotorista.ViagemItem_Id_Destino"
    " JOIN ComplementoRota AS RotaOrigem ON RotaOrigem.Id = ItemOrigem.ComplementoRota_Id"
    " JOIN ComplementoRota AS RotaDestino ON RotaDestino.Id = ItemDestino.ComplementoRota_Id"
    " JOIN Seccionamento AS SeccOrigem ON SeccOrigem.Id = RotaOrigem.Seccionamento_Id"
    " JOIN Seccionamento AS SeccDestino ON SeccDestino.Id = RotaDestino.Seccionamento_Id"
    " JOIN Pessoa ON Pessoa.Id = ViagemMotorista.Pessoa_Id_Motorista"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
    " WHERE ItemOrigem.Viagem_Id = :Viagem_Id AND ItemDestino.Viagem_Id = :Viagem_Id"
    " AND NOT EXISTS(SELECT 1 FROM ViagemMotoristaCancel"
    "                 WHERE ViagemMotoristaCancel.ViagemMotorista_Id = ViagemMotorista.Id)"
    " ORDER BY ItemOrigem.TempoTotal, ItemDestino.TempoTotal, ViagemMotorista.Id";

// Per driver of the trip, the most recent duty on an earlier trip that has already left: both the
// local departure at its first stop and the local arrival at its last stop come from that one duty.
std::string JornadasAnteriores()
{
    // Only the stops where the trip's drivers began or ended a duty.
    return "WITH Paradas AS (" +
           ParadasPadrao("ViagemItem.Id IN (SELECT Duty.ViagemItem_Id_Origem FROM ViagemMotorista AS Duty"
                         " WHERE Duty.Pessoa_Id_Motorista IN (SELECT Crew.Pessoa_Id_Motorista FROM ViagemMotorista AS Crew"
                         "  JOIN ViagemItem AS CrewItem ON CrewItem.Id = Crew.ViagemItem_Id_Origem"
                         "  WHERE CrewItem.Viagem_Id = :Viagem_Id)"
                         " UNION SELECT Duty.ViagemItem_Id_Destino FROM ViagemMotorista AS Duty"
                         " WHERE Duty.Pessoa_Id_Motorista IN (SELECT Crew.Pessoa_Id_Motorista FROM ViagemMotorista AS Crew"
                         "  JOIN ViagemItem AS CrewItem ON CrewItem.Id = Crew.ViagemItem_Id_Origem"
                         "  WHERE CrewItem.Viagem_Id = :Viagem_Id))") +
           "), Jornadas AS ("
           " SELECT ViagemMotorista.Pessoa_Id_Motorista,"
           " Origem.SaidaPadrao + INTERVAL Func_FusoSeccPadrao(Origem.Seccionamento_Id, Origem.SaidaPadrao) MINUTE"
           "   AS dataHoraOrigem,"
           " Destino.ChegadaPadrao"
           "   + INTERVAL Func_FusoSeccPadrao(Destino.Seccionamento_Id, Destino.ChegadaPadrao) MINUTE AS dataHoraDestino,"
           " ROW_NUMBER() OVER (PARTITION BY ViagemMotorista.Pessoa_Id_Motorista"
           "                    ORDER BY Origem.SaidaPadrao DESC, ViagemMotorista.Id DESC) AS Posicao"
           " FROM ViagemMotorista"
           " JOIN Paradas AS Origem ON Origem.Id = ViagemMotorista.ViagemItem_Id_Origem"
           " JOIN Paradas AS Destino ON Destino.Id = ViagemMotorista.ViagemItem_Id_Destino"
           " JOIN Viagem ON Viagem.Id = Origem.Viagem_Id"
           " WHERE UPPER(ViagemMotorista.Tipo) IN ('DUPLA', 'PONTE', 'DESLOCAMENTO')"
           " AND Viagem.DataSaida < (SELECT DataSaida FROM Viagem WHERE Id = :Viagem_Id)"
           " AND TIMESTAMP(Viagem.DataSaida, Viagem.HoraSaida) < NOW()"
           " AND NOT EXISTS(SELECT 1 FROM ViagemMotoristaCancel"
           "                 WHERE ViagemMotoristaCancel.ViagemMotorista_Id = ViagemMotorista.Id)"
           " AND ViagemMotorista.Pessoa_Id_Motorista IN ("
           "   SELECT Duty.Pessoa_Id_Motorista FROM ViagemMotorista AS Duty"
           "   JOIN ViagemItem AS DutyItem ON DutyItem.Id = Duty.ViagemItem_Id_Origem"
           "   WHERE DutyItem.Viagem_Id = :Viagem_Id))"
           " SELECT Pessoa_Id_Motorista, dataHoraOrigem, dataHoraDestino FROM Jornadas WHERE Posicao = 1";
}

// The outer join on PessoaFuncionario keeps a collector who has no employee record; Codigo is then
// null, which Tripulacao tests before it fills in the row. The order by running time and id
// decides the numbers the collectors get there.
const char* const kCobradores =
    "SELECT Seccionamento.Nome AS Seccionamento, 'COBRADOR' AS Tipo, PessoaFuncionario.Codigo,"
    " PessoaFuncionario.CodigoSAT, Pessoa.NomeUsual"
    " FROM ViagemCobrador"
    " JOIN ViagemItem ON ViagemItem.Id = ViagemCobrador.ViagemItem_Id"
    " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
    " JOIN Pessoa ON Pessoa.Id = ViagemCobrador.Pessoa_Id_Cobrador"
    " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
    " WHERE ViagemItem.Viagem_Id = :Viagem_Id"
    " AND NOT EXISTS(SELECT 1 FROM ViagemCobradorCancel"
    "                 WHERE ViagemCobradorCancel.ViagemCobrador_Id = ViagemCobrador.Id)"
    " ORDER BY ViagemItem.TempoTotal, ViagemCobrador.Id";

namespace {

// Runs a look-up; a failure is raised again as the routine's fixed text followed by its message.
template <class F>
auto Consultar(const std::string& texto, F&& consulta)
{
    // The result type is deduced from this return, so GerarErroRemoto has to leave by raising: no
    // value is returned after it. Exceptions not derived from std::exception pass through without
    // the added text.
    try {
        return consulta();
    } catch (const std::exception& e) {
        GerarErroRemoto(texto + e.what());
    }
}

// The line as the screens title it: code, origin and destination.
const char* const kLinhaTitulo = "CONCAT(Linha.Codigo, ' - ', LinhaOrigem.Nome, ' x ', LinhaDestino.Nome)";

// Keeps a database null apart from an empty text, so that Valor can write the null back into the
// packet.
std::optional<std::string> TextoOuNulo(const data::TField& f)
{
    if (f.IsNull()) return std::nullopt;
    return f.AsString();
}

// The counterpart of TextoOuNulo on the way out: an empty optional becomes a null Variant, not a
// zero or an empty text. Both branches build a Variant so that the conditional has one type.
template <class T>
rtl::Variant Valor(const std::optional<T>& v)
{
    return v ? rtl::Variant(*v) : rtl::Variant(rtl::NullTag{});
}

std::string Maiusculas(const std::string& s) { return rtl::UpperCase(s); }

} // namespace

// Builds the list in a fixed sequence: read the duties, add the previous duties, renumber the
// travelling drivers, append the collectors, sort. The middle steps count on the list holding
// drivers only, so the collectors must not be added earlier. A failure in one look-up abandons the
// whole list.
std::vector<Tripulante> Tripulacao(std::int32_t Viagem_Id)
{
    std::vector<Tripulante> linhas;
    Consultar("Erro ao consultar Motorista!\rFunção: ConsMotorista()\r", [&] {
        // One bound value serves both places where the statement names :Viagem_Id, the origin stop
        // and the destination stop. A driver with two duties on the trip gives two rows here.
        auto q = AbrirLeitura(kMotoristas, {{"Viagem_Id", Viagem_Id}});
        for (q->First(); !q->Eof(); q->Next()) {
            Tripulante t;
            // The statement gives 0 for a DESLOCAMENTO duty, 1 for a PONTE or for a duty recorded
            // as the first of a double crew, and 2 for the rest. The 0 is only a marker, replaced
            // further down once the highest number is known.
            t.Ordem = q->FieldByName("Ordem").AsInteger();
            t.SeccCodigoOrigem = q->FieldByName("SeccCodigoOrigem").AsString();
            t.SeccOrigem = q->FieldByName("SeccOrigem").AsString();
            t.SeccCodigoDestino = q->FieldByName("SeccCodigoDestino").AsString();
            t.SeccDestino = q->FieldByName("SeccDestino").AsString();
            t.Pessoa_id_Motorista = q->FieldByName("Pessoa_Id_Motorista").AsInteger();
            // Employee data comes through an outer join, so a driver without an employee record
            // has a null code and a null CodigoSAT but is still listed.
            t.Codigo = TextoOuNulo(q->FieldByName("Codigo"));
            t.CodigoSAT = TextoOuNulo(q->FieldByName("CodigoSAT"));
            t.Motorista = TextoOuNulo(q->FieldByName("NomeUsual"));
            t.Tipo = q->FieldByName("Tipo").AsString();
            t.Situacao = q->FieldByName("Situacao").AsString();
            t.Alternancia = q->FieldByName("Alternancia").AsString();
            t.ViagemItem_id_Origem = q->FieldByName("ViagemItem_Id_Origem").AsInteger();
            t.ViagemItem_id_Destino = q->FieldByName("ViagemItem_Id_Destino").AsInteger();
            const std::string tipo = Maiusculas(t.Tipo);
            // The whole condition decides between 1 and 0, as && and || bind tighter than the
            // conditional operator. Case does not matter: "Dirigindo" with "Dupla" gives 1, while
            // "Dirigindo" with "Deslocamento" gives 0, and so does a PONTE in another situation.
            t.proximo = Maiusculas(t.Situacao) == "DIRIGINDO" && (tipo == "DUPLA" || tipo == "PONTE") ? 1 : 0;
            linhas.push_back(std::move(t));
        }
        return 0;
    });

    // A trip without drivers has no previous duties to look up.
    if (!linhas.empty()) {
        Consultar("Erro ao consultar jornada anterior do Motorista!\rFunção: getDataHoraJornadaAnterior()\r", [&] {
            // The statement returns at most one row per driver, so a single query serves the whole
            // crew. It compares departure dates strictly: a driver's other trip with the same
            // DataSaida as this one is not taken as the previous duty.
            auto q = AbrirLeitura(JornadasAnteriores(), {{"Viagem_Id", Viagem_Id}});
            for (auto& t : linhas) {
                // Each row in the list is still a driver's, with the id filled in above, so the
                // optional has a value to dereference. A driver without an earlier duty is skipped
                // and the three times stay empty, which reach the packet as nulls. Two rows of the
                // same driver find the same previous duty.
                if (!q->Locate("Pessoa_Id_Motorista", rtl::Variant(*t.Pessoa_id_Motorista))) continue;
                t.dtJornadaAnterior = q->FieldByName("dataHoraOrigem").AsDateTime();
                // The date and the entry time carry the same full timestamp, the local departure
                // at the first stop of that duty.
                t.hrEntradaJornadaAnterior = t.dtJornadaAnterior;
                t.hrSaidaJornadaAnterior = q->FieldByName("dataHoraDestino").AsDateTime();
            }
            return 0;
        });
    }

    // Drivers who only travel to take over come after all the others, in their order.
    std::int32_t maior = 0;
    // The highest number is taken before any marker is replaced. With duties numbered 1, 2, 0, 0
    // it is 2, and the two travelling drivers become 3 and 4 in route order. If the crew has only
    // travelling drivers, it is 0 and they are numbered from 1.
    for (const auto& t : linhas) maior = std::max(maior, t.Ordem);
    for (auto& t : linhas)
        if (t.Ordem == 0) t.Ordem = ++maior;

    // Runs even when the trip has no drivers, so the collector rows are there in either case.
    Consultar("Erro ao consultar Cobrador!\rFunção: getCobrador()\r", [&] {
        auto q = AbrirLeitura(kCobradores, {{"Viagem_Id", Viagem_Id}});
        std::int32_t n = 0;
        for (q->First(); !q->Eof(); q->Next()) {
            Tripulante t;
            // Collectors are counted from 1 on their own, apart from the drivers' numbers, so a
            // collector and a driver can share the same Ordem.
            t.Ordem = ++n;
            t.Tipo = "COBRADOR";
            // Without an employee code the row carries only its number and type, and looks the
            // same as the filler rows added below.
            if (!q->FieldByName("Codigo").IsNull()) {
                t.Codigo = q->FieldByName("Codigo").AsString();
                t.CodigoSAT = TextoOuNulo(q->FieldByName("CodigoSAT"));
                t.Motorista = TextoOuNulo(q->FieldByName("NomeUsual"));
            }
            linhas.push_back(std::move(t));
        }
        // Fills up to two collector rows; the counter goes on from the rows read and is advanced
        // in the body. No collector gives fillers 1 and 2, one collector gives filler 2, and two
        // or more give none.
        for (; n < 2; ) {
            Tripulante t;
            t.Ordem = ++n;
            t.Tipo = "COBRADOR";
            linhas.push_back(std::move(t));
        }
        return 0;
    });

    // Stability matters because numbers repeat. Drivers with equal Ordem stay in route order, and
    // a driver stays ahead of a collector with the same number because collectors were appended
    // later. Drivers 1 and 2 with collectors 1 and 2 come out as driver 1, collector 1, driver 2,
    // collector 2.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Tripulante& a, const Tripulante& b) { return a.Ordem < b.Ordem; });
    return linhas;
}

// Turns the crew list into a packet row by row, in the order Tripulacao sorted it. The crew is
// read in full first, so a failed look-up raises before a dataset is built.
rtl::Variant ConsMotorista(std::int32_t pViagem_id, std::int32_t, std::int32_t)
{
    const auto linhas = Tripulacao(pViagem_id);
    data::TClientDataSet cds;
    // Name, type and, for texts, width of each column. The loop below finds the fields by these
    // names, so a column renamed or removed here has to change there as well.
    static constexpr data::TCampoPacote kCampos[] = {
        {"Ordem", data::ftInteger},
        {"SeccCodigoOrigem", data::ftString, 10},
        {"SeccOrigem", data::ftString, 60},
        {"SeccCodigoDestino", data::ftString, 10},
        {"SeccDestino", data::ftString, 60},
        {"Pessoa_id_Motorista", data::ftInteger},
        {"Codigo", data::ftString, 10},
        {"CodigoSAT", data::ftString, 10},
        {"Motorista", data::ftString, 50},
        {"Tipo", data::ftString, 20},
        {"Situacao", data::ftString, 20},
        {"Alternancia", data::ftString, 20},
        {"ViagemItem_id_Origem", data::ftInteger},
        {"ViagemItem_id_Destino", data::ftInteger},
        {"dtJornadaAnterior", data::ftDateTime},
        {"hrEntradaJornadaAnterior", data::ftDateTime},
        {"hrSaidaJornadaAnterior", data::ftDateTime},
        {"proximo", data::ftInteger},
        {"tempoDirigindo", data::ftInteger},
    };
    // The definitions must be in place before CreateDataSet, which builds the empty in-memory
    // table from them.
    data::DefinirCampos(cds.FieldDefs(), kCampos);
    cds.CreateDataSet();
    for (const auto& t : linhas) {
        cds.Append();
        cds.FieldByName("Ordem").SetAsInteger(t.Ordem);
        // Collector rows have no stops: their stop codes and names go out as empty texts, while
        // their stop ids and driver id go out as nulls. A reader can tell a driver's row by its
        // Pessoa_id_Motorista.
        cds.FieldByName("SeccCodigoOrigem").SetAsString(t.SeccCodigoOrigem);
        cds.FieldByName("SeccOrigem").SetAsString(t.SeccOrigem);
        cds.FieldByName("SeccCodigoDestino").SetAsString(t.SeccCodigoDestino);
        cds.FieldByName("SeccDestino").SetAsString(t.SeccDestino);
        cds.FieldByName("Pessoa_id_Motorista").SetValue(Valor(t.Pessoa_id_Motorista));
        cds.FieldByName("Codigo").SetValue(Valor(t.Codigo));
        cds.FieldByName("CodigoSAT").SetValue(Valor(t.CodigoSAT));
        cds.FieldByName("Motorista").SetValue(Valor(t.Motorista));
        cds.FieldByName("Tipo").SetAsString(t.Tipo);
        cds.FieldByName("Situacao").SetAsString(t.Situacao);
        cds.FieldByName("Alternancia").SetAsString(t.Alternancia);
        cds.FieldByName("ViagemItem_id_Origem").SetValue(Valor(t.ViagemItem_id_Origem));
        cds.FieldByName("ViagemItem_id_Destino").SetValue(Valor(t.ViagemItem_id_Destino));
        cds.FieldByName("dtJornadaAnterior").SetValue(Valor(t.dtJornadaAnterior));
        cds.FieldByName("hrEntradaJornadaAnterior").SetValue(Valor(t.hrEntradaJornadaAnterior));
        cds.FieldByName("hrSaidaJornadaAnterior").SetValue(Valor(t.hrSaidaJornadaAnterior));
        cds.FieldByName("proximo").SetAsInteger(t.proximo);
        cds.FieldByName("tempoDirigindo").SetAsInteger(t.tempoDirigindo);
        // Closes the row begun by Append, so that it is part of the data read after the loop.
        cds.Post();
    }
    // Thanks to the collector fillers the packet holds at least two rows, even for a trip without
    // crew.
    return rtl::Variant(cds.Data());
}

// Gives one row per pair of stops covered by DUPLA or PONTE duties, with the drivers joined by
// commas: drivers 12 and 15 on the same leg give "12,15". Nothing requires two drivers, so a leg
// with a single such duty also gives a row.
rtl::Variant ConsMotoristaDupla(std::int32_t pViagem_id)
{
    // The three joined lists use the same order, the duty id, so ids, codes and names follow one
    // driver sequence. MIN picks one text where the duties of a leg differ: DUPLA and PONTE
    // together show DUPLA, the first alphabetically. Running times are not grouped columns, which
    // is why the sort wraps them in MIN.
    const std::string sql =
        std::string("SELECT CONCAT(SeccOrigem.Nome, ' X ', SeccDestino.Nome) AS itinerario, ") + kLinhaTitulo +
        " AS Linha, Horario.Sentido,"
        " GROUP_CONCAT(ViagemMotorista.Pessoa_Id_Motorista ORDER BY ViagemMotorista.Id) AS Pessoa_id_Motorista,"
        " GROUP_CONCAT(PessoaFuncionario.Codigo ORDER BY ViagemMotorista.Id) AS Codigo,"
        " GROUP_CONCAT(Pessoa.NomeUsual ORDER BY ViagemMotorista.Id) AS Motorista,"
        " MIN(ViagemMotorista.Tipo) AS Tipo, MIN(ViagemMotorista.Alternancia) AS Alternancia,"
        " ViagemMotorista.ViagemItem_Id_Origem AS ViagemItem_id_Origem,"
        " ViagemMotorista.ViagemItem_Id_Destino AS ViagemItem_id_Destino"
        " FROM ViagemMotorista"
        " JOIN ViagemItem AS ItemOrigem ON ItemOrigem.Id = ViagemMotorista.ViagemItem_Id_Origem"
        " JOIN ViagemItem AS ItemDestino ON ItemDestino.Id = ViagemMotorista.ViagemItem_Id_Destino"
        " JOIN ComplementoRota AS RotaOrigem ON RotaOrigem.Id = ItemOrigem.ComplementoRota_Id"
        " JOIN ComplementoRota AS RotaDestino ON RotaDestino.Id = ItemDestino.ComplementoRota_Id"
        " JOIN Seccionamento AS SeccOrigem ON SeccOrigem.Id = RotaOrigem.Seccionamento_Id"
        " JOIN Seccionamento AS SeccDestino ON SeccDestino.Id = RotaDestino.Seccionamento_Id"
        " JOIN Viagem ON Viagem.Id = ItemOrigem.Viagem_Id"
        " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
        " JOIN Linha ON Linha.Id = Horario.Linha_Id"
        " JOIN Seccionamento AS LinhaOrigem ON LinhaOrigem.Id = Linha.SeccionamentoOrigem_Id"
        " JOIN Seccionamento AS LinhaDestino ON LinhaDestino.Id = Linha.SeccionamentoDestino_Id"
        " JOIN Pessoa ON Pessoa.Id = ViagemMotorista.Pessoa_Id_Motorista"
        " LEFT JOIN PessoaFuncionario ON PessoaFuncionario.Pessoa_Id = Pessoa.Id"
        " WHERE ItemOrigem.Viagem_Id = :Viagem_Id AND ItemDestino.Viagem_Id = :Viagem_Id"
        " AND UPPER(ViagemMotorista.Tipo) IN ('DUPLA', 'PONTE')"
        " AND NOT EXISTS(SELECT 1 FROM ViagemMotoristaCancel"
        "                 WHERE ViagemMotoristaCancel.ViagemMotorista_Id = ViagemMotorista.Id)"
        " GROUP BY itinerario, ViagemMotorista.ViagemItem_Id_Origem, ViagemMotorista.ViagemItem_Id_Destino,"
        " Linha, Horario.Sentido"
        " ORDER BY MIN(ItemOrigem.TempoTotal), MIN(ItemDestino.TempoTotal)";
    return Consultar("Erro ao consultar motoristas!\rFunção: ConsMotoristaDupla()\r",
                     [&] { return KorvaneServidor->ResultOleVariant(sql, {{"Viagem_Id", pViagem_id}}); });
}

// The company shown is the one the line points to. The prefix depends on the line, the vehicle
// type and the granting authority together, and these are inner joins: a trip whose combination
// has no prefix gives an empty result, and one with several prefixes gives a row for each, lowest
// prefix id first.
rtl::Variant ConsResumoViagem(std::int32_t pViagem_id)
{
    // PrefixoANTT wins whenever it is not null, even if it is an empty text; Prefixo is used only
    // in its place when it is null.
    const std::string sql =
        std::string("SELECT ") + kLinhaTitulo +
        " AS Linha, Horario.Sentido, Pessoa.NomeUsual AS Empresa, Pessoa.Nome AS EmpresaRazao,"
        " PessoaEmpresa.Codigo AS empresaCodigo, PoderConcedente.Descricao AS PoderConcedente,"
        " TipoVeiculo.Descricao_Empresa AS TipoVeiculo,"
        " IFNULL(PrefixoLinha.PrefixoANTT, PrefixoLinha.Prefixo) AS Prefixo,"
        " Func_ViagemDescricao(Viagem.Id) AS Descricao,"
        " CONCAT(SeccRef.Codigo, ' - ', SeccRef.Nome) AS SeccRef,"
        " Viagem.Tipo, Viagem.DataSaida, Viagem.HoraSaida, Viagem.MapaViagem, Viagem.MapaEletronico,"
        " IF(Viagem.Intermediaria = 1, 'Sim', 'Não') AS Intermediaria"
        " FROM Viagem"
        " JOIN Horario ON Horario.Id = Viagem.Horario_Id"
        " JOIN Linha ON Linha.Id = Horario.Linha_Id"
        " JOIN Seccionamento AS LinhaOrigem ON LinhaOrigem.Id = Linha.SeccionamentoOrigem_Id"
        " JOIN Seccionamento AS LinhaDestino ON LinhaDestino.Id = Linha.SeccionamentoDestino_Id"
        " JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
        " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
        " JOIN TipoVeiculo ON TipoVeiculo.Id = Viagem.TipoVeiculo_Id"
        " JOIN PoderConcedente ON PoderConcedente.Id = Linha.PoderConcedente_Id"
        " JOIN VeiculoPoderConcedente ON VeiculoPoderConcedente.TipoVeiculo_Id = TipoVeiculo.Id"
        "  AND VeiculoPoderConcedente.PoderConcedente_Id = PoderConcedente.Id"
        " JOIN PrefixoLinha ON PrefixoLinha.Linha_Id = Linha.Id"
        "  AND PrefixoLinha.VeiculoPoderConcedente_Id = VeiculoPoderConcedente.Id"
        " JOIN Seccionamento AS SeccRef ON SeccRef.Id = Horario.Seccionamento_Id_Referencia"
        " WHERE Viagem.Id = :Viagem_Id"
        " ORDER BY PrefixoLinha.Id";
    return Consultar("Erro ao consultar viagem!\rFunção: ConsResumoViagem()\r",
                     [&] { return KorvaneServidor->ResultOleVariant(sql, {{"Viagem_Id", pViagem_id}}); });
}

// Gives one row per vehicle assignment that is not cancelled, in route order by the stop where it
// is recorded. A trip that changes bus on the way therefore shows both vehicles, each with the
// name of its stop.
rtl::Variant ConsVeiculo(std::int32_t pViagem_id)
{
    // Seats are counted in a subquery, so the number of seats does not multiply the rows. A
    // vehicle without a seat map matches no seat and shows 0, not null.
    const char* const sql =
        "SELECT Seccionamento.Nome AS Seccionamento, Veiculo.Codigo AS Veiculo_Codigo,"
        " Veiculo.Placa AS Veiculo_Placa,"
        " (SELECT COUNT(*) FROM MapaPoltronaItem WHERE MapaPoltronaItem.MapaPoltrona_Id = Veiculo.MapaPoltrona_Id)"
        "   AS Veiculo_Poltronas,"
        " Veiculo.ArCondicionado AS Veiculo_ArCondicionado, Veiculo.Frigobar AS Veiculo_Frigobar,"
        " Veiculo.Sanitario AS Veiculo_Sanitario, Veiculo.Som AS Veiculo_Som, Veiculo.Video AS Veiculo_Video"
        " FROM ViagemVeiculo"
        " JOIN ViagemItem ON ViagemItem.Id = ViagemVeiculo.ViagemItem_Id"
        " JOIN ComplementoRota ON ComplementoRota.Id = ViagemItem.ComplementoRota_Id"
        " JOIN Seccionamento ON Seccionamento.Id = ComplementoRota.Seccionamento_Id"
        " JOIN Veiculo ON Veiculo.Id = ViagemVeiculo.Veiculo_Id"
        " WHERE ViagemItem.Viagem_Id = :Viagem_Id"
        " AND NOT EXISTS(SELECT 1 FROM ViagemVeiculoCancel"
        "                 WHERE ViagemVeiculoCancel.ViagemVeiculo_Id = ViagemVeiculo.Id)"
        " ORDER BY ViagemItem.TempoTotal, ViagemVeiculo.Id";
    return Consultar("Erro ao consultar veiculo!\rFunção: ConsVeiculo()\r",
                     [&] { return KorvaneServidor->ResultOleVariant(sql, {{"Viagem_Id", pViagem_id}}); });
}

} // namespace agencia
