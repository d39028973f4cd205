// The passenger list that an agency prints for a departing bus: one row per seat, occupied seats with
// the ticket's passenger, free seats as blank rows, and the header repeated on every row. Two
// generations side by side; the older one lists fewer fields and reads no parameter.
#include "common/ZuDialogs.h"
#include "common/ZuFusoHorario.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/agencia/AgenciaCabecalho.h"
#include "modules/agencia/AgenciaRelatorios.h"
#include "modules/agencia/AgenciaViagemSql.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace agencia {

namespace {

// Raised at two points of the list: when the ticket query returns no row, and when the filters
// have dropped all the rows it returned.
const char* const kSemDados = "A consulta não retornou dados.";
// Last seat number up to which blank rows are added after the tickets. A ticket on a higher seat
// still gets its row.
constexpr int kUltimaPoltrona = 44;

struct Campo {
    const char* nome;
    std::size_t largura;
    bool nova; // only in the newer generation
};

// The names must match the keys that ListaPassageiros puts in a Linha, since rows are copied into
// the dataset by name and a key without a field is dropped silently. In the older generation the
// width of Prefixo is overridden with 15.
const Campo kCampos[] = {
    {"Agencia", 4, false},       {"Agencia_Nome", 30, false}, {"NumeroMapa", 10, false}, {"Carro", 5, false},
    {"DataSaida", 10, false},    {"Empresa", 5, false},       {"Empresa_Nome", 55, false}, {"Linha", 5, false},
    {"Extremos", 35, false},     {"OrigemDestino", 50, false}, {"Sentido", 10, false},   {"Horario", 5, false},
    {"HorarioPart", 5, true},    {"Plataforma", 5, true},     {"Ocupacao", 5, true},     {"Categoria", 2, false},
    {"Serie", 5, false},         {"Bilhete", 10, false},      {"Poltrona", 2, false},    {"Passageiro", 35, false},
    {"Emitente", 15, false},     {"CodEmb", 4, false},        {"Embarque", 15, false},   {"Destino", 15, false},
    {"CodDes", 4, false},        {"Documento", 15, false},    {"Obs", 20, false},        {"Total", 15, false},
    {"Motorista", 10, false},    {"Motorista_Nome", 30, false}, {"Prefixo", 100, false},
};

using Linha = std::map<std::string, std::string>;

// Both public functions fill this positionally with a braced list, so the member order matters:
// swapping two of the adjacent flags would still compile and would silently exchange their
// meaning.
struct Opcoes {
    bool nova;
    std::string agencia, horario, linha, numeroMapa, carro, motorista, motoristaNome;
    rtl::TDateTime dataSaida;
    // 1 stands for "Ida" and any other value for "Volta". The ticket query gets the number itself
    // as text, the trip and route lookups get the word.
    std::int32_t sentido;
    bool somenteEmbarque, somenteNoOnibus, mostrarReservas, mostrarPassagemEstadual, agenciaEmitente, imprimeTarifa,
        imprimeTelefone, codigoEmbarqueDestino, mostrarOrigemDestino, mostrarTiposDePassagens;
    std::int32_t usuarioSeccionamento_Id;
};

// The confirmed trip of the line, direction, date and time, and its seat map's first seat.
const char* const kViagem = "SELECT Viagem.Id, Viagem.TipoVeiculo_Id, Viagem.MapaPoltrona_Id, Horario.VendaMultiplasTarifas,"
                            " Linha.PoderConcedente_Id,"
                            " (SELECT MIN(MapaPoltronaItem.Numero) FROM MapaPoltronaItem"
                            "   WHERE MapaPoltronaItem.MapaPoltrona_Id = Viagem.MapaPoltrona_Id) AS PrimeiraPoltrona,"
                            " (SELECT MapaPoltronaTipoVeiculo.TipoVeiculo_Id FROM MapaPoltronaTipoVeiculo"
                            "   WHERE MapaPoltronaTipoVeiculo.MapaPoltrona_Id = Viagem.MapaPoltrona_Id"
                            "   ORDER BY MapaPoltronaTipoVeiculo.Id LIMIT 1) AS TipoVeiculoMapa"
                            " FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id"
                            " JOIN Linha ON Linha.Id = Horario.Linha_Id"
                            " WHERE Viagem.DataSaida = :DataSaida AND Linha.Codigo = :Linha_Codigo"
                            " AND Horario.HoraSaida = :Horario AND Horario.Sentido = :Sentido"
                            " ORDER BY Viagem.Confirmado DESC, Viagem.Id LIMIT 1";

// The older generation takes the line's first prefix by Id and never touches viagem. The newer one
// collects the prefixes registered for the trip's vehicle type under the line's granting
// authority, so its result depends on the trip row read with kViagem.
std::string Prefixo(const Opcoes& o, db::Query& viagem)
{
    if (!o.nova) {
        auto q = AbrirLeitura("SELECT IFNULL(PrefixoLinha.PrefixoANTT, PrefixoLinha.Prefixo) AS Prefixo FROM PrefixoLinha"
                              " JOIN Linha ON Linha.Id = PrefixoLinha.Linha_Id WHERE Linha.Codigo = :Linha_Codigo"
                              " ORDER BY PrefixoLinha.Id LIMIT 1",
                              {{"Linha_Codigo", o.linha}});
        return q->IsEmpty() ? std::string() : q->FieldByName("Prefixo").AsString();
    }
    if (viagem.IsEmpty()) return {};
    const bool multiplas = viagem.FieldByName("VendaMultiplasTarifas").AsInteger() == 1;
    // When the timetable sells multiple fares, the vehicle type comes from the seat map's first
    // MapaPoltronaTipoVeiculo row instead of from the trip itself.
    const rtl::Variant tipo = multiplas ? viagem.FieldByName("TipoVeiculoMapa").Value()
                                        : viagem.FieldByName("TipoVeiculo_Id").Value();
    auto q = AbrirLeitura("SELECT IFNULL(PrefixoLinha.PrefixoANTT, PrefixoLinha.Prefixo) AS Prefixo FROM PrefixoLinha"
                          " JOIN Linha ON Linha.Id = PrefixoLinha.Linha_Id"
                          " JOIN VeiculoPoderConcedente ON VeiculoPoderConcedente.Id = PrefixoLinha.VeiculoPoderConcedente_Id"
                          " WHERE Linha.Codigo = :Linha_Codigo AND VeiculoPoderConcedente.TipoVeiculo_Id = :TipoVeiculo_Id"
                          " AND VeiculoPoderConcedente.PoderConcedente_Id = Linha.PoderConcedente_Id"
                          " ORDER BY PrefixoLinha.Id",
                          {{"Linha_Codigo", o.linha}, {"TipoVeiculo_Id", tipo}});
    std::string texto;
    for (q->First(); !q->Eof(); q->Next()) texto += (texto.empty() ? "" : ",") + q->FieldByName("Prefixo").AsString();
    return texto;
}

// Tickets need a confirmed sale unless Modelo is 'BLOQUEIOTB', and the alternative boarding stop
// with the highest Id replaces the ticket's CodEmb. Type '27' is left out in any case, '04' and
// '13' only when mostrarReservas is false. Both ticket queries use the same parameter names, so
// the caller can bind one list to either.
std::string SelecaoNova(bool mostrarReservas)
{
    // The outer SELECT is needed because Plataforma is computed from Viagem_Id and CodEmb, which
    // are themselves computed in the inner one. Each added piece starts with a space so that the
    // optional condition does not fuse with its neighbours.
    return std::string(
               "SELECT Bilhetes.*, Func_ViagemItemPlataforma(Bilhetes.Viagem_Id,"
               "  (SELECT Seccionamento.Id FROM Seccionamento WHERE Seccionamento.Codigo = Bilhetes.CodEmb LIMIT 1))"
               "  AS Plataforma FROM ("
               " SELECT MSGPA50.Id,"
               " IFNULL((SELECT AlpPassagemCheckin.Id FROM ALPPassagemEmitida JOIN AlpPassagemCheckin"
               "   ON AlpPassagemCheckin.ALPPassagemItinerario_Id = ALPPassagemEmitida.ALPPassagemItinerario_Id"
               "   WHERE ALPPassagemEmitida.MSGPA50_Id = MSGPA50.Id LIMIT 1), 0) AS TemCheckin,"
               " MSGPA50.Poltrona, MSGPA50.CodAgExt, MSGPA50.CodOrig, MSGPA50.CodDes,"
               " IFNULL((SELECT Seccionamento.Codigo FROM MyOrb.MSGPA50EmbarqueAlternativo AS Alternativo"
               "   JOIN Seccionamento ON Seccionamento.Id = Alternativo.Seccionamento_Id"
               "   WHERE Alternativo.MSGPA50_Id = MSGPA50.Id ORDER BY Alternativo.Id DESC LIMIT 1), MSGPA50.CodEmb) AS CodEmb,"
               " MSGPA50.Desemb, MSGPA50.Modelo, MSGPA50.Viagem, MSGPA50.HorPart,"
               " TIME_FORMAT(MSGPA50.HorPart, '%H:%i') AS HorarioPart,"
               " (SELECT Viagem.Id FROM Viagem JOIN Horario ON Horario.Id = Viagem.Horario_Id"
               "   JOIN Linha ON Linha.Id = Horario.Linha_Id"
               "   WHERE Viagem.Confirmado = 1 AND Linha.Codigo = MSGPA50.CodLin"
               "   AND Horario.Sentido = IF(MSGPA50.Sentido = '1', 'Ida', 'Volta')"
               "   AND Viagem.DataSaida = MSGPA50.Saida AND Viagem.HoraSaida = MSGPA50.HorInic LIMIT 1) AS Viagem_Id,"
               " MSGPA50.Bilhete, MSGPA50.Serie, MSGPA50.TipoBilh, MSGPA50.NomePass, MSGPA50.NumDoc, MSGPA50.OrgExp,"
               " MSGPA50.Tarifa, MSGPA50.Seguro, MSGPA50.Fone, MSGPA50.MotViag,"
               " TipoBilhete.Descricao AS TipoBilhete_Descricao,"
               " IF(MSGPA50.Linha IS NOT NULL AND MSGPA50.Viagem IS NOT NULL AND MSGPA50.Poltrona IS NULL, 1, 0)"
               "   AS Passagem_NaoEmbarcada"
               " FROM MyOrb.MSGPA50"
               " LEFT JOIN VendaItemBPe ON VendaItemBPe.MSGPA50_Id = MSGPA50.Id"
               " LEFT JOIN Venda ON Venda.Id = VendaItemBPe.Venda_Id"
               " LEFT JOIN TipoBilhete ON TipoBilhete.Codigo = MSGPA50.TipoBilh"
               " WHERE (Venda.Confirmada = 1 OR MSGPA50.Modelo = 'BLOQUEIOTB')"
               " AND MSGPA50.CodLin = :Linha_Codigo AND MSGPA50.Saida = :Saida"
               " AND MSGPA50.Empresa IN (:Empresa1, :Empresa2) AND MSGPA50.Sentido = :Sentido"
               " AND MSGPA50.HorInic = :HorInic AND MSGPA50.SitBilh = 'N' AND MSGPA50.TipoBilh <> '27'") +
           (mostrarReservas ? "" : " AND MSGPA50.TipoBilh NOT IN ('04', '13')") +
           " AND NOT (IFNULL(MSGPA50.CodOAg, '') = '0007' AND IFNULL(TRIM(MSGPA50.Poltrona), '') = '')"
           " AND MSGPA50.Linha IS NOT NULL"
           " ORDER BY MSGPA50.Poltrona, MSGPA50.NomePass) AS Bilhetes"
           " ORDER BY Bilhetes.Poltrona, Bilhetes.NomePass";
}

// Reads the tickets without looking at their sale or at alternative boarding stops. TemCheckin is
// a constant 0 so that the shared row code can read that field; Plataforma, HorarioPart and
// TipoBilhete_Descricao are not selected and may be read only when nova is set.
std::string SelecaoAnterior(bool mostrarReservas)
{
    return std::string("SELECT MSGPA50.Id, 0 AS TemCheckin, MSGPA50.Poltrona, MSGPA50.CodAgExt, MSGPA50.CodOrig,"
                       " MSGPA50.CodDes, MSGPA50.CodEmb, MSGPA50.Desemb, MSGPA50.Modelo, MSGPA50.Viagem, MSGPA50.HorPart,"
                       " MSGPA50.Bilhete, MSGPA50.Serie, MSGPA50.TipoBilh, MSGPA50.NomePass, MSGPA50.NumDoc,"
                       " MSGPA50.OrgExp, MSGPA50.Tarifa, MSGPA50.Seguro, MSGPA50.Fone, MSGPA50.MotViag,"
                       " IF(MSGPA50.Linha IS NOT NULL AND MSGPA50.Viagem IS NOT NULL AND MSGPA50.Poltrona IS NULL, 1, 0)"
                       "   AS Passagem_NaoEmbarcada"
                       " FROM MyOrb.MSGPA50"
                       " WHERE MSGPA50.CodLin = :Linha_Codigo AND MSGPA50.Saida = :Saida"
                       " AND MSGPA50.Empresa IN (:Empresa1, :Empresa2) AND MSGPA50.Sentido = :Sentido"
                       " AND MSGPA50.HorInic = :HorInic AND MSGPA50.SitBilh = 'N' AND MSGPA50.TipoBilh <> '13'") +
           (mostrarReservas ? "" : " AND MSGPA50.TipoBilh <> '04'") +
           " AND NOT (IFNULL(MSGPA50.CodOAg, '') = '0007' AND IFNULL(TRIM(MSGPA50.Poltrona), '') = '')"
           " AND MSGPA50.Linha IS NOT NULL"
           " ORDER BY MSGPA50.Poltrona, MSGPA50.NomePass";
}

// The companion trip reason of disabled passes.
struct MotivoAcompanhante {
    // Tells a missing reason from a real one; without it, a ticket with MotViag 0 would match the
    // default id.
    bool existe = false;
    std::int32_t id = 0;
    std::string descricao;
};

MotivoAcompanhante LerMotivoAcompanhante()
{
    auto q = AbrirLeitura("SELECT Id, Descricao FROM ViagemMotivoTipo WHERE Codigo = :Codigo ORDER BY Id LIMIT 1",
                          {{"Codigo", "ACOMP"}});
    if (q->IsEmpty()) return {};
    return {true, q->FieldByName("Id").AsInteger(), q->FieldByName("Descricao").AsString()};
}

// Reads header, trip and route first, then walks the tickets in seat order, dropping those the
// options exclude and inserting blank rows for the seat numbers in between. Afterwards it fills up
// to kUltimaPoltrona, sorts, writes the total and copies the rows into a dataset. A numbered seat
// whose ticket was dropped can appear as free, because only kept tickets advance the seat counter
// s.
rtl::Variant ListaPassageiros(const Opcoes& o)
{
    const std::string sentidoTexto = o.sentido == 1 ? "Ida" : "Volta";
    EmpresaCabecalho empresas;
    if (o.nova) {
        empresas = EmpresaDoCabecalho(o.linha, o.dataSaida);
    } else {
        empresas.Cabecalho = EmpresaLinha(o.linha);
        // The query filters on two company codes; with a single company both parameters get the
        // same code.
        empresas.Bilhetes1 = empresas.Bilhetes2 = empresas.Cabecalho.Codigo;
    }

    // kViagem sorts confirmed trips first but does not demand one, so an unconfirmed trip is used
    // when there is no other. The result may also be empty, which the code below allows for.
    auto viagem = AbrirLeitura(kViagem, {{"DataSaida", rtl::FormatDateTime("yyyy-mm-dd", o.dataSaida)},
                                         {"Linha_Codigo", o.linha},
                                         {"Horario", o.horario},
                                         {"Sentido", sentidoTexto}});
    int primeira = 1;
    // The minimum is NULL when the seat map has no seats, and the count then starts at 1. With a
    // map whose lowest seat is 3, no blank rows are made for seats 1 and 2.
    if (o.nova && !viagem->IsEmpty() && !viagem->FieldByName("PrimeiraPoltrona").IsNull())
        primeira = viagem->FieldByName("PrimeiraPoltrona").AsInteger();

    Linha cabecalho{{"Agencia", o.agencia},
                    {"Agencia_Nome", NomeSeccionamento(o.agencia)},
                    {"Empresa", empresas.Cabecalho.Codigo},
                    {"Empresa_Nome", empresas.Cabecalho.Nome},
                    {"Linha", o.linha},
                    {"Extremos", OrigemDestinoLinha(o.linha)},
                    {"OrigemDestino", OrigemDestinoLinhaTexto(o.linha, o.sentido)},
                    {"Categoria", ""},
                    {"Horario", o.horario},
                    {"Sentido", std::to_string(o.sentido)},
                    {"DataSaida", rtl::DateToStr(o.dataSaida)},
                    {"NumeroMapa", o.numeroMapa},
                    {"Carro", o.carro}};
    const std::string rota = AgenciasRotaLinha(o.linha, sentidoTexto);
    const int a = PosicaoRota(rota, o.agencia);

    auto q = AbrirLeitura(o.nova ? SelecaoNova(o.mostrarReservas) : SelecaoAnterior(o.mostrarReservas),
                          {{"Linha_Codigo", o.linha},
                           {"Saida", rtl::FormatDateTime("yyyy-mm-dd", o.dataSaida)},
                           {"Empresa1", empresas.Bilhetes1},
                           {"Empresa2", empresas.Bilhetes2},
                           {"Sentido", std::to_string(o.sentido)},
                           {"HorInic", o.horario}});
    if (q->IsEmpty()) GerarErro(kSemDados);

    const std::string prefixo = Prefixo(o, *viagem);
    const MotivoAcompanhante acompanhante = LerMotivoAcompanhante();

    TZuFusoHorarioSecc fuso;
    fuso.FConnection = KorvaneServidor->ConexaoMysqlLeitura();
    fuso.SetSecc_Id(o.usuarioSeccionamento_Id);
    // Only the newer generation tests reservations against the clock, so the older one does not
    // ask for the server time.
    const double agoraPadrao = o.nova ? static_cast<double>(fuso.HoraPadrao(KorvaneServidor->GetDataHoraServidor())) : 0;

    std::vector<Linha> linhas;
    rtl::Currency total;
    // The next seat number without a row. It only moves forward: with s at 1 and a ticket on seat
    // 4, seats 1 to 3 get blank rows, the ticket gets its own, and s becomes 5.
    int s = primeira;
    auto branca = [&](int poltrona) {
        Linha l = cabecalho;
        // Two digits, so 7 becomes "07"; the final sort compares this text, and the padding makes
        // text order equal numeric order up to 99.
        l["Poltrona"] = StrZero(std::to_string(poltrona), 2);
        return l;
    };

    // The gap filling relies on the query's order by Poltrona, since a seat number below s no
    // longer gets blank rows before it.
    for (q->First(); !q->Eof(); q->Next()) {
        auto campo = [&](const char* nome) { return q->FieldByName(nome).AsString(); };
        const std::string codEmb = campo("CodEmb");
        const std::string desemb = campo("Desemb");
        const std::string poltronaTexto = rtl::Trim(campo("Poltrona"));
        // An empty, non-numeric or negative seat becomes 0. Such tickets print as "00", sort to
        // the top and cause no blank rows.
        const int p = std::max(0, rtl::StrToIntDef(poltronaTexto, 0));

        // The newer generation compares the boarding stop; the older one compares CodAgExt, the
        // code from which Emitente is named.
        if (o.somenteEmbarque && (o.nova ? codEmb : campo("CodAgExt")) != o.agencia) continue;
        if (o.somenteNoOnibus) {
            const int e = PosicaoRota(rota, codEmb), d = PosicaoRota(rota, desemb);
            // Keeps whoever is on the bus when it leaves the agency. With the agency at position
            // 3, a trip from 1 to 5 stays, from 1 to 3 is dropped as already alighted, and from 4
            // to 6 as not yet boarded; boarding at 3 stays.
            if ((e < a && a >= d) || a < e) continue;
        }
        // Even when reservations are wanted, those whose departure has passed are dropped.
        if (o.nova && o.mostrarReservas && rtl::Pos("RESERVA", campo("Modelo")) > 0) {
            double hora = 0;
            // A TDateTime holds the day in its whole part and the time in its fraction. A NULL
            // HorPart leaves the time at midnight.
            if (!q->FieldByName("HorPart").IsNull()) {
                const double v = q->FieldByName("HorPart").AsDateTime();
                hora = v - std::floor(v);
            }
            // Takes the day from Viagem and the time from HorPart: 45000.9 and 0.25 give 45000.25,
            // which is 06:00 of that day.
            const double partida = std::floor(static_cast<double>(q->FieldByName("Viagem").AsDateTime())) + hora;
            if (!(static_cast<double>(fuso.HoraLocal(rtl::TDateTime(partida))) > agoraPadrao)) continue;
        }
        if (!o.mostrarPassagemEstadual && TrechoEstadual(campo("CodOrig"), campo("CodDes"))) continue;

        // Must run after the filters: if all tickets were dropped, blank rows pushed earlier would
        // keep linhas from being empty and hide the no-data error.
        for (; s < p; ++s) linhas.push_back(branca(s));

        Linha l = cabecalho;
        l["Prefixo"] = prefixo;
        l["Motorista"] = o.motorista;
        l["Motorista_Nome"] = o.motoristaNome;
        l["Poltrona"] = StrZero(std::to_string(p), 2);
        l["Bilhete"] = campo("Bilhete");
        l["Serie"] = campo("Serie");
        if (o.nova) {
            l["Ocupacao"] = "0";
            l["Plataforma"] = campo("Plataforma");
            l["HorarioPart"] = campo("HorarioPart");
        }
        const std::string tipo = campo("TipoBilh");
        const std::string nome = campo("NomePass");
        // For type "08" the child note takes the place of the check-in mark; for the others a
        // leading "* " shows that a check-in record exists.
        if (tipo == "08")
            l["Passageiro"] = nome + " / CRIANÇA LEI 2521";
        else
            l["Passageiro"] = q->FieldByName("TemCheckin").AsInteger() != 0 ? "* " + nome : nome;
        l["Emitente"] = o.agenciaEmitente ? NomeSeccionamento(campo("CodAgExt")) : std::string(15, ' ');
        const bool origemDestino = o.nova && o.mostrarOrigemDestino;
        l["Embarque"] = NomeSeccionamento(origemDestino ? campo("CodOrig") : codEmb);
        // The older generation names the destination from CodDes in any case, although it names
        // the boarding from CodEmb.
        l["Destino"] = NomeSeccionamento(origemDestino ? campo("CodDes") : (o.nova ? desemb : campo("CodDes")));
        l["Documento"] = campo("NumDoc") + "- " + campo("OrgExp");

        const rtl::Currency valor = q->FieldByName("Tarifa").AsCurrency() + q->FieldByName("Seguro").AsCurrency();
        // Tests the text rather than p, because p is also 0 for a seat that is present but not
        // numeric.
        const bool semPoltrona = poltronaTexto.empty();
        std::string obs;
        // Obs has one source, in this order: the fare, then the ticket type in the newer
        // generation, then the boarding, phone and pass notes. The total grows only in the first
        // case, so it stays zero when fares are not printed.
        if (o.imprimeTarifa) {
            obs = FormatarMoeda(valor, 12);
            total = total + valor;
        } else if (o.nova && o.mostrarTiposDePassagens) {
            obs = campo("TipoBilhete_Descricao");
            const std::string t = rtl::UpperCase(tipo);
            if (q->FieldByName("Tarifa").AsCurrency() == rtl::Currency() && (t == "10" || t == "11")) obs += " GRATUITO";
        } else {
            // Passagem_NaoEmbarcada covers a NULL seat on any type, while the first test also
            // takes a seat of blanks on type "11". Otherwise the phone is printed, in the older
            // generation without asking imprimeTelefone.
            if ((tipo == "11" && semPoltrona) || q->FieldByName("Passagem_NaoEmbarcada").AsInteger() == 1)
                obs = "Não embarcou";
            else if (!o.nova || o.imprimeTelefone)
                obs = campo("Fone");
            // With no trip reason on type "06", an empty Obs becomes "Passe deficiente" and "Não
            // embarcou" becomes "Não embarcou Def.". The companion reason instead replaces
            // whatever was there, and another reason leaves Obs as it is.
            if (tipo == "06") {
                if (q->FieldByName("MotViag").IsNull())
                    obs = obs.empty() ? "Passe deficiente" : obs + " Def.";
                else if (acompanhante.existe && q->FieldByName("MotViag").AsInteger() == acompanhante.id)
                    obs = acompanhante.descricao + " do Def.";
            }
        }
        l["Obs"] = obs;
        if (o.codigoEmbarqueDestino) {
            l["CodEmb"] = codEmb;
            // CodDes takes the alighting stop here, not the ticket's own CodDes column.
            l["CodDes"] = desemb;
        } else {
            l["CodEmb"] = l["CodDes"] = std::string(15, ' ');
        }
        linhas.push_back(std::move(l));
        // A second ticket on the same seat gets its own row but leaves s alone.
        if (s <= p) s = p + 1;
    }

    // The filters may have dropped all tickets, and front() and back() below need at least one
    // row.
    if (linhas.empty()) GerarErro(kSemDados);
    // If s is still 1, no numbered seat was met and the list is not filled up. After a last ticket
    // on seat 40, seats 41 to 44 are added.
    if (s <= kUltimaPoltrona && s != 1) {
        for (; s <= kUltimaPoltrona; ++s) {
            Linha l = branca(s);
            l["Motorista"] = o.motorista;
            l["Motorista_Nome"] = o.motoristaNome;
            linhas.push_back(std::move(l));
        }
    }
    // Being stable, the sort keeps the query's order by name within one seat. at() needs a
    // Poltrona in each row, which both ways of building a row provide.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha& x, const Linha& y) { return x.at("Poltrona") < y.at("Poltrona"); });
    const std::string totalTexto = FormatarMoeda(total, 12);
    // Has to follow the sort, which decides which rows are first and last. With one row, both
    // assignments hit the same row.
    linhas.front()["Total"] = totalTexto;
    linhas.back()["Total"] = totalTexto;

    data::TClientDataSet cds;
    for (const auto& c : kCampos) {
        if (c.nova && !o.nova) continue;
        cds.FieldDefs().Add(c.nome, data::ftString, std::string(c.nome) == "Prefixo" && !o.nova ? 15 : c.largura);
    }
    cds.CreateDataSet();
    for (const auto& l : linhas) {
        cds.Append();
        for (const auto& [nome, valor] : l) {
            // A field whose key is not in the row, such as Bilhete on a blank row, is left unset.
            auto* f = cds.FindField(nome);
            if (f) f->SetAsString(Cortar(valor, f->Size()));
        }
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

} // namespace

rtl::Variant RelatorioListaPassageirosNew(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                          rtl::TDateTime DataSaida, const std::string& Linha_Codigo, std::int32_t Sentido,
                                          const std::string& NumeroMapa, const std::string& Carro,
                                          const std::string& Motorista_Codigo, const std::string& Motorista_Nome,
                                          bool SomenteEmbarque, bool SomenteNoOnibus, bool MostrarReservas,
                                          bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa,
                                          bool ImprimeTelefone, bool CodigoEmbarqueDestino, bool MostrarOrigemDestino,
                                          bool MostrarTiposDePassagens, std::int32_t UsuarioSeccionamento_Id)
{
    return ListaPassageiros({true, AgenciaEmitente_Codigo, Horario, Linha_Codigo, NumeroMapa, Carro, Motorista_Codigo,
                             Motorista_Nome, DataSaida, Sentido, SomenteEmbarque, SomenteNoOnibus, MostrarReservas,
                             MostrarPassagemEstadual, AgenciaEmitente, ImprimeTarifa, ImprimeTelefone,
                             CodigoEmbarqueDestino, MostrarOrigemDestino, MostrarTiposDePassagens,
                             UsuarioSeccionamento_Id});
}

rtl::Variant RelatorioListaPassageiros(const std::string& AgenciaEmitente_Codigo, const std::string& Horario,
                                       rtl::TDateTime DataSaida, const std::string& Linha_Codigo, std::int32_t Sentido,
                                       const std::string& NumeroMapa, const std::string& Carro,
                                       const std::string& Motorista_Codigo, const std::string& Motorista_Nome,
                                       bool SomenteEmbarque, bool SomenteNoOnibus, bool MostrarReservas,
                                       bool MostrarPassagemEstadual, bool AgenciaEmitente, bool ImprimeTarifa,
                                       bool CodigoEmbarqueDestino, std::int32_t UsuarioSeccionamento_Id)
{
    // The three flags that this signature lacks are passed as false. For imprimeTelefone that
    // changes nothing, as the older generation prints the phone without consulting it.
    return ListaPassageiros({false, AgenciaEmitente_Codigo, Horario, Linha_Codigo, NumeroMapa, Carro, Motorista_Codigo,
                             Motorista_Nome, DataSaida, Sentido, SomenteEmbarque, SomenteNoOnibus, MostrarReservas,
                             MostrarPassagemEstadual, AgenciaEmitente, ImprimeTarifa, false, CodigoEmbarqueDestino,
                             false, false, UsuarioSeccionamento_Id});
}

} // namespace agencia
