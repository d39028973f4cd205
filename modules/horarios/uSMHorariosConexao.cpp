// TSMHorarios: the connection search. A connection's legs come from the database routine in the
// order it gives them; each becomes a row of the legs packet with its own times, stops and fares, and
// the totals packet sums the legs. The first generation prices each leg with the leg-fare engine and
// its discount rules, the second looks each leg up again by a schedule search and prices it by the
// category fares of a schedule row; the list gives the legs without prices.
#include "common/ZuDBMisc.h"
#include "common/ZuDesconto.h"
#include "common/ZuHorario.h"
#include "common/ZuTarifa.h"
#include "common/ZuUtils.h"
#include "common/uTipo/Tarifa.h"
#include "host/uParametro.h"
#include "host/uParametroSql.h"
#include "host/uSMContainer.h"
#include "modules/horarios/HorariosConsulta.h"
#include "modules/horarios/LayoutConexao.h"
#include "modules/horarios/LeiturasAntecipadas.h"
#include "modules/horarios/LinhaHorario.h"
#include "modules/horarios/ViagensDaBusca.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Params.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using rtl::Currency;

namespace {

const char* const kSeccionamentoId = "SELECT Id FROM Seccionamento WHERE Codigo = :Codigo";
// The routine takes section ids, which is why AbrirTrechos translates the two codes first.
const char* const kTrechos = "CALL Proc_ConsHorariosConexoesViagens_DS(:Conexao_Id, :Origem_Id, :Destino_Id);";
// The leg stop resolution of every leg of a call in one statement ([position, line, boarding stop,
// alighting stop] each): a leg's line resource is the first active one of its line, by id, whose ends
// enclose both of the leg's stops on the line's outbound route, the choice of the routine
// Proc_VerificarRecurso_DS; a leg without one has no row.
const char* const kRecursosLote = R"SQL(SELECT X.Ordem, O.Codigo AS Origem, D.Codigo AS Destino
  FROM (SELECT L.Ordem,
               (SELECT R.Id FROM LinhaRecurso R
                  JOIN Linha Li ON Li.Id = R.Linha_Id
                  JOIN Seccionamento RO ON RO.Id = R.Seccionamento_Id_Origem
                  JOIN Seccionamento RD ON RD.Id = R.Seccionamento_Id_Destino
                 WHERE Li.Codigo = L.Linha_Codigo AND R.Ativo = 1
                   AND Func_LinhaKmSecc(Li.Codigo, 'Ida', RO.Codigo) <= LEAST(L.KmEmbarque, L.KmDesembarque)
                   AND Func_LinhaKmSecc(Li.Codigo, 'Ida', RD.Codigo) >= GREATEST(L.KmEmbarque, L.KmDesembarque)
                 ORDER BY R.Id LIMIT 1) AS Recurso_Id
          FROM (SELECT J.Ordem, J.Linha_Codigo,
                       Func_LinhaKmSecc(J.Linha_Codigo, 'Ida', J.Embarque_Codigo) AS KmEmbarque,
                       Func_LinhaKmSecc(J.Linha_Codigo, 'Ida', J.Desembarque_Codigo) AS KmDesembarque
                  FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Linha_Codigo VARCHAR(10) PATH '$[1]',
                         Embarque_Codigo VARCHAR(10) PATH '$[2]', Desembarque_Codigo VARCHAR(10) PATH '$[3]')) AS J) AS L) AS X
  JOIN LinhaRecurso R ON R.Id = X.Recurso_Id
  JOIN Seccionamento O ON O.Id = R.Seccionamento_Id_Origem
  JOIN Seccionamento D ON D.Id = R.Seccionamento_Id_Destino)SQL";
// The special-seat quotas of the legs' trips ([position, trip] each): per kind, the Quantidade of the
// trip's first row of that kind by id (NULL: none).
const char* const kCotasLote = R"SQL(SELECT L.Ordem,
       (SELECT E.Quantidade FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = L.Viagem_Id AND E.Tipo = 'Jovem'
         ORDER BY E.Id LIMIT 1) AS Jovem,
       (SELECT E.Quantidade FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = L.Viagem_Id AND E.Tipo = 'Idoso'
         ORDER BY E.Id LIMIT 1) AS Idoso,
       (SELECT E.Quantidade FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = L.Viagem_Id AND E.Tipo = 'Idoso parcial'
         ORDER BY E.Id LIMIT 1) AS IdosoParcial,
       (SELECT E.Quantidade FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = L.Viagem_Id AND E.Tipo = 'Deficiente'
         ORDER BY E.Id LIMIT 1) AS Deficiente,
       (SELECT E.Quantidade FROM ViagemPoltronaEspecial E WHERE E.Viagem_Id = L.Viagem_Id AND E.Tipo = 'Ação promocional'
         ORDER BY E.Id LIMIT 1) AS AcaoPromo
  FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Viagem_Id INT PATH '$[1]')) AS L)SQL";
// The special seat numbers of the legs' trips (a JSON array of trip ids), by trip, then kind and seat
// as each trip's own list is ordered.
const char* const kPoltronasEspeciaisLote =
    "SELECT   ViagemPoltronaEspecial.Viagem_Id,   ViagemPoltronaEspecial.Tipo,   ViagemPoltronaEspecialNumero.Poltrona,"
    "   TipoBilhete.Codigo AS TipoBilhete_Codigo,   TipoBilhete.Descricao AS TipoBilhete_Descricao"
    " FROM ViagemPoltronaEspecialNumero"
    " JOIN ViagemPoltronaEspecial ON ViagemPoltronaEspecial.Id = ViagemPoltronaEspecialNumero.ViagemPoltronaEspecial_Id"
    " LEFT JOIN VendaBilhete ON VendaBilhete.Id = ViagemPoltronaEspecial.VendaBilhete_Id"
    " LEFT JOIN TipoBilhete ON TipoBilhete.Id = VendaBilhete.TipoBilhete_Id"
    " WHERE ViagemPoltronaEspecial.Viagem_Id IN (SELECT V.Viagem_Id FROM JSON_TABLE(:Lote, '$[*]' COLUMNS ("
    "   Viagem_Id INT PATH '$')) AS V)"
    " ORDER BY ViagemPoltronaEspecial.Viagem_Id, ViagemPoltronaEspecial.Tipo, ViagemPoltronaEspecialNumero.Poltrona";

// The sums of the totals packet.
struct Totais {
    // Every sum starts at zero and grows by one leg at a time.
    Currency Receita;
    Currency Km;
    Currency Tarifa;
    std::int32_t Tempo = 0;
};

// Builds a dataset with a single row, so a client reads the totals the same way as it reads the
// legs.
rtl::Variant PacoteTotais(const Totais& t)
{
    data::TClientDataSet cds;
    horarios::DefinirCamposTotalizacao(cds.FieldDefs());
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName("ReceitaTotalConexao").SetAsCurrency(t.Receita);
    cds.FieldByName("KmTotalConexao").SetAsCurrency(t.Km);
    // Revenue per kilometre is the ratio of the sums, not the mean of the legs' ratios: 1000 over
    // 500 km and 300 over 100 km give 1300 / 600 = 2.1667, where the mean would be 2.5. Without
    // kilometres the result is zero.
    cds.FieldByName("ReceitaKmConexao")
        .SetAsCurrency(t.Km > Currency() ? Currency(t.Receita.ToExtended() / t.Km.ToExtended()) : Currency());
    cds.FieldByName("TarifaConexao").SetAsCurrency(t.Tarifa);
    cds.FieldByName("TempoTotalConexao").SetAsInteger(t.Tempo);
    cds.Post();
    return rtl::Variant(cds.Data());
}

// The section id of a code on the session's read connection; 0 when no section has it.
std::int32_t SeccionamentoDoCodigo(const std::string& codigo)
{
    TZuDBMisc misc;
    misc.SetConnection(KorvaneServidor->ConexaoMysqlLeitura());
    return misc.AsInteger(kSeccionamentoId, {{"Codigo", codigo}});
}

// The fare engine's stop id of a code (TSMPrecificacao::SeccionamentoId's read, which the call keeps).
std::int32_t IdDaParada(const std::string& codigo)
{
    // Uses the same statement and parameter name that CarregarHorariosConexao_V2 reads ahead for
    // all the stops, and is marked as a reference read so that repeated codes need not be asked
    // again. A code without a row gives 0.
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(horarios::kSeccionamentoIdPrecificacao);
    q->SetLeituraDeReferencia(true);
    q->ParamByName("Codigo").SetAsString(codigo);
    q->Open();
    return q->IsEmpty() ? 0 : q->FieldByName("Id").AsInteger();
}

// The legs of the connection between the two codes, opened; the connection id converted first.
std::unique_ptr<db::Query> AbrirTrechos(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                        const std::string& DestinoCodigo, std::int32_t& conexao)
{
    // Text that is not a number raises an exception before anything is read. The callers in these
    // searches do not catch it, so it reaches whoever called them.
    conexao = rtl::StrToInt(Conexao_Id);
    const std::int32_t origem = SeccionamentoDoCodigo(OrigemCodigo);
    const std::int32_t destino = SeccionamentoDoCodigo(DestinoCodigo);
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kTrechos);
    q->ParamByName("Conexao_Id").SetAsInteger(conexao);
    q->ParamByName("Origem_Id").SetAsInteger(origem);
    q->ParamByName("Destino_Id").SetAsInteger(destino);
    // The result is handed over open and may be empty. Each caller tests for that first and
    // returns an empty Variant.
    q->Open();
    return q;
}

std::string Texto(const db::Query& q, const char* nome) { return q.FieldByName(nome).AsString(); }

// A text as one value of a batch's JSON text.
std::string Json(const std::string& texto)
{
    // Goes through a parameter so that the database layer does the quoting and escaping; a code
    // containing a quote would otherwise break the batch text.
    db::TParam p("Valor");
    p.SetAsString(texto);
    return db::ValorJson(p);
}

// What the rows of a call take of each leg of the routine beside its own columns, read for all the
// legs at once: the ends of the line resource that covers the leg, when one does.
struct Trecho {
    // One entry per leg, in the order of the routine's rows; the searches pair entry n with row n.
    // In recurso the first text is the resource's origin and the second its destination, both as
    // stored for the outbound direction.
    std::string linha, origem, destino, sentido;
    std::int32_t viagem = 0;
    std::optional<std::pair<std::string, std::string>> recurso;
};

// Walks the legs once, sends them as one JSON batch and hangs each resource found on its leg. The
// walk leaves the cursor at the end, so a caller has to call First before reading the legs again.
std::vector<Trecho> LerTrechos(db::Query& trechos)
{
    std::vector<Trecho> lidos;
    std::string lote = "[";
    for (trechos.First(); !trechos.Eof(); trechos.Next()) {
        Trecho t{Texto(trechos, "Linha_Codigo"), Texto(trechos, "Origem_Codigo"), Texto(trechos, "Destino_Codigo"),
                 Texto(trechos, "Horario_Sentido"), trechos.FieldByName("Viagem_Id").AsInteger(), std::nullopt};
        // Two legs become a text like [[0,"L1","A","B"],[1,"L2","B","C"]]. The leading number is
        // the leg's position in the vector and comes back as Ordem, so the answer may arrive in
        // any order and may lack legs.
        lote += (lidos.empty() ? "[" : ",[") + std::to_string(lidos.size()) + "," + Json(t.linha) + "," + Json(t.origem) +
                "," + Json(t.destino) + "]";
        lidos.push_back(std::move(t));
    }
    lote += "]";
    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kRecursosLote);
    q->ParamByName("Lote").SetAsString(lote);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const std::size_t i = static_cast<std::size_t>(q->FieldByName("Ordem").AsInteger());
        // The position indexes the vector, so it is checked first; a negative one turns into a
        // huge unsigned value and fails the same test. Legs without an answer keep an empty
        // recurso.
        if (i < lidos.size())
            lidos[i].recurso.emplace(q->FieldByName("Origem").AsString(), q->FieldByName("Destino").AsString());
    }
    q->Close();
    return lidos;
}

// Leg stop resolution: the ends of the line resource that covers the leg (by direction) become the
// row's origin and destination; the leg's own stops are where the passenger boards and alights.
void PreencherCodigosTrecho(const Trecho& t, data::TDataSet& r)
{
    if (t.recurso) {
        // For a leg from M to N inside a resource with the ends X and Y, the row gets origin X and
        // destination Y on "Ida", and Y and X in the other direction. Boarding and alighting are M
        // and N in both cases.
        const bool ida = IgualTexto(t.sentido, "Ida");
        r.FieldByName("Origem_Codigo").SetAsString(ida ? t.recurso->first : t.recurso->second);
        r.FieldByName("Destino_Codigo").SetAsString(ida ? t.recurso->second : t.recurso->first);
    } else {
        r.FieldByName("Origem_Codigo").SetAsString(t.origem);
        r.FieldByName("Destino_Codigo").SetAsString(t.destino);
    }
    r.FieldByName("Embarque_Codigo").SetAsString(t.origem);
    r.FieldByName("Desembarque_Codigo").SetAsString(t.destino);
}

// The columns the first generation and the list copy from a leg of the routine.
void CopiarTrecho(const db::Query& t, data::TDataSet& r)
{
    // The names in these lists exist both in the routine's result and in the packet, so a column
    // added here has to be present on both sides, in the layout of the first generation and in
    // that of the list.
    for (const char* nome : {"Horario_Id", "Viagem_Id", "Conexao_Id", "Linha_Id", "TipoVeiculo_Id"})
        r.FieldByName(nome).SetAsInteger(t.FieldByName(nome).AsInteger());
    for (const char* nome : {"Linha_Codigo", "Linha_Descricao", "Linha_Prefixo", "Empresa_Codigo", "Empresa_Nome"})
        r.FieldByName(nome).SetAsString(t.FieldByName(nome).AsString());
    // The departure columns are those of the whole trip, while DataHoraViagem and DataHoraChegada
    // belong to the leg: the times at its origin stop and at its destination stop. For a passenger
    // who boards midway the two sets differ.
    r.FieldByName("DataSaida").SetAsDateTime(t.FieldByName("Viagem_DataSaida").AsDateTime());
    r.FieldByName("HoraSaida").SetAsDateTime(t.FieldByName("Viagem_HoraSaida").AsDateTime());
    r.FieldByName("DataHoraSaida").SetAsDateTime(t.FieldByName("Viagem_DataHoraSaidaRef").AsDateTime());
    r.FieldByName("DataHoraInicial").SetAsDateTime(t.FieldByName("Viagem_DataHoraSaidaRef").AsDateTime());
    r.FieldByName("DataHoraViagem").SetAsDateTime(t.FieldByName("Origem_DataHoraSaida").AsDateTime());
    r.FieldByName("Tipo").SetAsString(Texto(t, "Viagem_Tipo"));
    r.FieldByName("Descricao").SetAsString(Texto(t, "Conexao_Descricao"));
    r.FieldByName("DataHoraChegada").SetAsDateTime(t.FieldByName("Destino_DataHoraSaida").AsDateTime());
    r.FieldByName("Sentido").SetAsString(Texto(t, "Horario_Sentido"));
    r.FieldByName("Categoria_Codigo").SetAsString(Texto(t, "TipoVeiculo_Categoria"));
    r.FieldByName("TempoViagem").SetAsInteger(t.FieldByName("Viagem_Tempo").AsInteger());
}

// The special-seat quotas and seat-number texts of a leg's trip (first generation), in the order of
// the packet's columns below.
struct PoltronasEspeciais {
    // The two arrays do not share their kinds at every index. Position 2 is "Idoso parcial" in the
    // quotas and "Espaço mulher" in the texts; the other four positions mean the same kind in
    // both. The column tables below follow the same orders.
    std::int32_t cotas[5] = {0, 0, 0, 0, 0};
    std::string textos[5];
};
// Packet columns of the quotas, parallel to kColunasCota: entry k of one is filled from entry k of
// the other, so both must be reordered together.
const char* const kCamposCota[5] = {"PoltronaEspecialJovem", "PoltronaEspecialIdoso", "PoltronaEspecialIdosoParcial",
                                    "PoltronaEspecialDeficiente", "PoltronaEspecialAcaoPromo"};
const char* const kColunasCota[5] = {"Jovem", "Idoso", "IdosoParcial", "Deficiente", "AcaoPromo"};
// The kinds whose seat numbers are listed, compared ignoring case, with their columns.
const std::pair<const char*, const char*> kListasPoltrona[5] = {{"Jovem", "PoltronaEspecialJovemIdent"},
                                                                {"Idoso", "PoltronaEspecialIdosoIdent"},
                                                                {"Espaço mulher", "PoltronaEspecialEspacoMulherIdent"},
                                                                {"Deficiente", "PoltronaEspecialDeficienteIdent"},
                                                                {"Ação promocional", "PoltronaEspecialAcaoPromoIdent"}};

// The special seats of every leg's trip, in two statements: the quotas, then the seat numbers (each
// number left-padded to two digits, one a line ended by CR LF).
std::vector<PoltronasEspeciais> LerPoltronasEspeciais(const std::vector<Trecho>& trechos)
{
    // One entry per leg at the leg's own index, with zero quotas and empty texts to begin with, so
    // trips without special seats need no further handling.
    std::vector<PoltronasEspeciais> lidas(trechos.size());
    std::string cotas = "[", viagens = "[";
    for (std::size_t i = 0; i < trechos.size(); ++i) {
        // Trips 501 and 502 give [[0,501],[1,502]] for the quotas and [501,502] for the seat
        // numbers. The quotas come back by position, the seats by trip id.
        cotas += (i == 0 ? "[" : ",[") + std::to_string(i) + "," + std::to_string(trechos[i].viagem) + "]";
        viagens += (i == 0 ? "" : ",") + std::to_string(trechos[i].viagem);
    }
    cotas += "]";
    viagens += "]";

    auto q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kCotasLote);
    q->ParamByName("Lote").SetAsString(cotas);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        const std::size_t i = static_cast<std::size_t>(q->FieldByName("Ordem").AsInteger());
        if (i >= lidas.size())
            continue;
        for (int k = 0; k < 5; ++k) {
            const auto& f = q->FieldByName(kColunasCota[k]);
            // A kind the trip does not have comes back as NULL and counts as a quota of zero.
            lidas[i].cotas[k] = f.IsNull() ? 0 : f.AsInteger();
        }
    }
    q->Close();

    // Collected by trip rather than by leg, so that two legs on the same trip both receive the
    // texts at the end.
    std::map<std::int32_t, std::array<std::string, 5>> textos;
    // The same query object is used again with another statement, which is why the quota result is
    // closed first.
    q->SetSQL(kPoltronasEspeciaisLote);
    q->ParamByName("Lote").SetAsString(viagens);
    q->Open();
    for (; !q->Eof(); q->Next()) {
        // Fields are read by position here: 0 is the trip, 1 the kind and 2 the seat, as the
        // statement selects them. Changing the order of its columns changes the meaning of these
        // lines.
        const std::string tipo = q->Fields(1).AsString();
        for (int k = 0; k < 5; ++k)
            if (IgualTexto(tipo, kListasPoltrona[k].first)) {
                // The entry for a trip is created empty on first use. Seats 3 and 12 of one kind
                // become "03" and "12", each followed by CR LF; the order by seat comes from the
                // statement. A kind missing from the table matches nothing and is passed over.
                textos[q->Fields(0).AsInteger()][k] += StrZero(q->Fields(2).AsString(), 2) + "\r\n";
                break;
            }
    }
    q->Close();
    for (std::size_t i = 0; i < trechos.size(); ++i)
        if (const auto it = textos.find(trechos[i].viagem); it != textos.end())
            for (int k = 0; k < 5; ++k)
                lidas[i].textos[k] = it->second[k];
    return lidas;
}

void PreencherPoltronasEspeciais(const PoltronasEspeciais& p, data::TDataSet& r)
{
    for (int k = 0; k < 5; ++k) {
        // The quota goes to the column of kCamposCota and the text to the column of
        // kListasPoltrona at the same index, although at index 2 the two are different kinds.
        r.FieldByName(kCamposCota[k]).SetAsInteger(p.cotas[k]);
        r.FieldByName(kListasPoltrona[k].second).SetAsString(p.textos[k]);
    }
}

std::shared_ptr<TZuDescontoRegra> Efetivo(const TTarifaDesconto& p)
{
    // Null both when no discount search was attached and when that search found no effective rule,
    // so callers need a single test.
    return p.DescontoBusca ? p.DescontoBusca->Efetivo : nullptr;
}

// The fare class reads of a call's legs (line, stops and day each), read for all of them when the
// first leg asks for its own.
struct ClasseDoTrecho {
    // These four values are bound to the fare-class statement. They have to match what the row
    // loop later passes to ConsultarClasseTarifaria, or the rows read ahead would answer a
    // different question.
    std::int32_t linha = 0;
    std::string origem, destino;
    rtl::TDateTime dia;
};

void AnteciparClasses(const std::vector<ClasseDoTrecho>& classes)
{
    // With a single leg there is nothing to combine; its own read does the work.
    if (classes.size() < 2)
        return;
    std::vector<std::function<void(db::Query&)>> ligacoes;
    for (const ClasseDoTrecho& c : classes)
        ligacoes.push_back([c](db::Query& q) {
            q.ParamByName("Linha_Id").SetValue(rtl::Variant(c.linha));
            q.ParamByName("Origem_Codigo").SetValue(rtl::Variant(c.origem));
            q.ParamByName("Destino_Codigo").SetValue(rtl::Variant(c.destino));
            q.ParamByName("Data").SetAsDate(c.dia);
        });
    horarios::AnteciparComLigacoes(horarios::kSqlClasseTarifaria, std::move(ligacoes));
}

} // namespace

// ---- First generation ------------------------------------------------------------------------------

std::shared_ptr<TTarifaDesconto> TSMHorarios::BuscarTarifaDescontoConexao(const db::Query& Trecho, const std::string& Categoria,
                                                                          bool Conexao, const std::string& OrigemCodigo,
                                                                          const std::string& DestinoCodigo,
                                                                          const std::string& AgenciaCodigo,
                                                                          const data::TDataSet* Registro)
{
    // Builds the request for one category of one leg, or of the whole journey, and lets the fare
    // engine fill in the same object, which is returned. Registro is read when Conexao is false
    // and may be null otherwise.
    auto p = std::make_shared<TTarifaDesconto>();
    p->Linha_Codigo = Texto(Trecho, "Linha_Codigo");
    // The travel day is the day the bus passes the leg's origin stop, while DataSaida is the day
    // the trip started. For a trip leaving at 23:00 on the 10th that reaches the stop at 01:00 on
    // the 11th, these are the 11th and the 10th.
    p->DataViagem = rtl::DateOf(Trecho.FieldByName("Origem_DataHoraSaida").AsDateTime());
    p->DataVenda = rtl::Date();
    p->DataSaida = Trecho.FieldByName("Viagem_DataSaida").AsDateTime();
    p->HoraSaida = Trecho.FieldByName("Viagem_HoraSaida").AsDateTime();
    p->Categoria_Codigo = Categoria;
    p->TipoVeiculo_Id = TipoVeiculoId(Categoria);
    p->BuscarLinhaEstadual = true;
    p->BuscarAdicionalLista = false;
    p->MostrarMsgErro = false;
    // A request for the whole journey carries the ends of the connection in its own fields and
    // leaves the leg's stops unset; the flags tell the engine which of the two it is.
    if (Conexao) {
        p->TemConexao = true;
        p->Conexao_Origem = p->Conexao_Embarque = OrigemCodigo;
        p->Conexao_Destino = p->Conexao_Desembarque = DestinoCodigo;
        p->Conexao_Exclusivo = true;
    } else {
        p->TemConexao = false;
        // The stops come from the record being built, so PreencherCodigosTrecho must already have
        // run on it; it may have replaced origin and destination by the ends of a line resource.
        p->Origem_Codigo = Registro->FieldByName("Origem_Codigo").AsString();
        p->Destino_Codigo = Registro->FieldByName("Destino_Codigo").AsString();
        p->Embarque_Codigo = Registro->FieldByName("Embarque_Codigo").AsString();
        p->Desembarque_Codigo = Registro->FieldByName("Desembarque_Codigo").AsString();
    }
    p->DescontoBusca = std::make_shared<TDescontoBusca>();
    p->DescontoBusca->Tipos = "dtEfetivo";
    p->DescontoBusca->Horario_Sentido = Texto(Trecho, "Horario_Sentido");
    p->DescontoBusca->Agencia_Codigo = AgenciaCodigo;
    p->DescontoBusca->TipoVeiculo_Id = p->TipoVeiculo_Id;
    // The engine's answer comes back in the object passed in: the amounts, the rule found and the
    // progressive discount that the caller reads afterwards.
    TSMTarifa tarifa;
    tarifa.BuscarTarifaDesconto(p);
    return p;
}

// Prices each leg with the fare engine and returns the legs as one packet, with the sums in
// Totalizacao. When the routine gives no leg the result is an empty Variant and Totalizacao is
// left as the caller passed it. There is no handler here, so exceptions go on to the caller.
rtl::Variant TSMHorarios::CarregarHorariosConexao(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                                  const std::string& DestinoCodigo, const std::string& /*EmbarqueCodigo*/,
                                                  const std::string& /*DesembarqueCodigo*/, const std::string& AgenciaCodigo,
                                                  rtl::Variant& Totalizacao)
{
    auto trava = TravarChamada();
    // The reference rows (stops, vehicle types, parameters, fares of a leg) are read once per call.
    db::TEscopoLeiturasReferencia leituras;
    std::int32_t conexao = 0;
    auto trechos = AbrirTrechos(Conexao_Id, OrigemCodigo, DestinoCodigo, conexao);
    if (trechos->IsEmpty())
        return rtl::Variant();

    // The connection discount: the trip that issues it and the percentage of the whole journey.
    std::int32_t viagemDesconto = 0;
    Currency percentualConexao;
    // Without a real connection id the percentage stays zero, and each leg is priced by its own
    // rules.
    if (conexao > 0) {
        viagemDesconto = VerificaHorarioConexaoDesconto(conexao);
        trechos->First();
        const std::vector<std::string> cats = horarios::DividirCategorias(Texto(*trechos, "CategoriaSAT_Lista"));
        // The whole journey is priced with the categories of the first leg; when its list has
        // fewer than two, the vehicle's own category is used.
        const std::vector<std::string> precificar =
            cats.size() < 2 ? std::vector<std::string>{Texto(*trechos, "TipoVeiculo_Categoria")} : cats;
        for (const std::string& cat : precificar) {
            auto p = BuscarTarifaDescontoConexao(*trechos, cat, true, OrigemCodigo, DestinoCodigo, AgenciaCodigo, nullptr);
            // A category without an effective percentage leaves the value alone, so the last
            // positive one found is kept for the row loop.
            if (auto e = Efetivo(*p); e && e->Percentagem() > Currency())
                percentualConexao = e->Percentagem();
        }
    }

    // These reads walk or use all the legs at once, so they are done before the row loop; their
    // results are aligned with the legs by position.
    const std::vector<Trecho> lidos = LerTrechos(*trechos);
    const std::vector<PoltronasEspeciais> poltronas = LerPoltronasEspeciais(lidos);
    {
        std::vector<ClasseDoTrecho> classes;
        for (trechos->First(); !trechos->Eof(); trechos->Next())
            classes.push_back({trechos->FieldByName("Linha_Id").AsInteger(), OrigemCodigo, DestinoCodigo,
                               rtl::DateOf(trechos->FieldByName("Origem_DataHoraSaida").AsDateTime())});
        AnteciparClasses(classes);
    }
    data::TClientDataSet cds;
    horarios::DefinirCamposConexao(cds.FieldDefs());
    cds.CreateDataSet();
    Totais totais;
    std::int32_t ordem = 0;
    std::size_t n = 0;
    // The cursor and n advance together, which is what keeps lidos[n] and poltronas[n] on the
    // current leg. Ordem counts from 1, n from 0.
    for (trechos->First(); !trechos->Eof(); trechos->Next(), ++n) {
        const db::Query& t = *trechos;
        cds.Append();
        cds.FieldByName("Ordem").SetAsInteger(++ordem);
        CopiarTrecho(t, cds);
        for (const char* nome : {"CategoriaSAT_Lista", "Categoria_DescricaoReduzida_Lista", "Poltronas"})
            cds.FieldByName(nome).SetAsString(Texto(t, nome));
        cds.FieldByName("Categoria_DescricaoReduzida").SetAsString(Texto(t, "TipoVeiculo_Categoria_DescricaoReduzida"));

        std::shared_ptr<TClasseTarifaria> classe = std::make_shared<TClasseTarifaria>();
        const bool achou = ConsultarClasseTarifaria(rtl::DateOf(t.FieldByName("Origem_DataHoraSaida").AsDateTime()),
                                                    t.FieldByName("Linha_Id").AsInteger(), OrigemCodigo, DestinoCodigo,
                                                    classe);
        horarios::PreencherClasseTarifaria(cds, classe, achou);
        // Has to come before the pricing loop, because BuscarTarifaDescontoConexao takes the four
        // stops from this record.
        PreencherCodigosTrecho(lidos[n], cds);

        const std::vector<std::string> cats = horarios::DividirCategorias(Texto(t, "CategoriaSAT_Lista"));
        const bool varias = cats.size() >= 2;
        horarios::AplicarCategoriaVisualizar(cds, varias);
        const std::vector<std::string> precificar =
            varias ? cats : std::vector<std::string>{Texto(t, "TipoVeiculo_Categoria")};
        Currency tarifa;
        for (const std::string& cat : precificar) {
            auto p = BuscarTarifaDescontoConexao(t, cat, false, OrigemCodigo, DestinoCodigo, AgenciaCodigo, &cds);
            Currency valor(ArredondarCentavosMetadeLongeDoZero(p->Tarifa));
            const Currency recurso(ArredondarCentavosMetadeLongeDoZero(p->DescontoRecurso));
            Currency desconto;
            // The trip that issues the connection discount takes the percentage of the whole
            // journey in place of its own rule: 10 percent on a fare of 80 takes off 8.00. The
            // other legs go through the rules in the branch below.
            if (t.FieldByName("Viagem_Id").AsInteger() == viagemDesconto && percentualConexao > Currency()) {
                desconto = Currency(Arredondar((percentualConexao * valor).ToExtended() / 100, 2));
            } else {
                const TDesctoEfetivo vazio;
                const TDesctoEfetivo& e = p->DescontoProgressivo && p->DescontoProgressivo->DesctoEfetivo
                                              ? *p->DescontoProgressivo->DesctoEfetivo
                                              : vazio;
                // The percentage applies when the rule sets no fare of its own, and it is taken on
                // the fare after the resource's discount: fare 100, resource 20 and 10 percent
                // give 8.00, not 10.00.
                if (e.ValorTarifa == Currency())
                    desconto = Currency(Arredondar((e.Percentagem * (valor - recurso)).ToExtended() / 100, 2));
                if (IgualTexto(e.TipoTarifa, "Líquida")) {
                    // A net amount comes off the fare directly, and a full amount, when there is
                    // one, replaces the percentage discount that is still to be subtracted.
                    if (e.ValorLiquido > Currency()) {
                        valor -= e.ValorLiquido;
                        if (e.ValorCheio > Currency())
                            desconto = e.ValorCheio;
                    } else {
                        // The percentage discount is moved into the fare here and then zeroed;
                        // otherwise the common subtraction below would take it off twice.
                        valor -= desconto;
                        desconto = Currency();
                    }
                } else if (e.ValorCheio > Currency()) {
                    // For the other fare types a fixed amount takes precedence over the percentage
                    // worked out above.
                    desconto = e.ValorCheio;
                }
            }
            valor -= desconto;
            // Charges go on after the discount and the resource's share comes off last. Fare 100,
            // discount 8, charges 2 + 5 + 0 + 3 and resource 20 give 100 - 8 + 10 - 20 = 82.
            valor = valor + p->Seguro + p->TaxaEmbarque + p->Balsa + p->Pedagio - recurso;
            // One "category=price" entry is added per category, next to the display text, which
            // joins the prices alone with " | ".
            horarios::AcrescentarLista(cds, "ListaTarifaCategoria", cat + "=" + FormatarMoeda(valor));
            cds.FieldByName("TarifaVisualizar")
                .SetAsString(Concatenar(cds.FieldByName("TarifaVisualizar").AsString(), " | ", FormatarMoeda(valor)));
            // Overwritten on each pass, so the leg's fare, and with it the total, is that of the
            // last category in the list.
            tarifa = valor;
        }
        const Currency tarifaTrecho(ArredondarCentavosMetadeLongeDoZero(tarifa));
        cds.FieldByName("Tarifa").SetAsCurrency(tarifaTrecho);
        // Adds the rounded fare, so the total equals the sum of the fares shown on the rows.
        totais.Tarifa += tarifaTrecho;
        cds.FieldByName("ReceitaTotal").SetAsCurrency(t.FieldByName("Viagem_ReceitaTotal").AsCurrency());
        cds.FieldByName("KmTotal").SetAsCurrency(t.FieldByName("Viagem_KmPercursoTotal").AsCurrency());
        cds.FieldByName("ReceitaKm").SetAsCurrency(t.FieldByName("Viagem_ReceitaPorKm").AsCurrency());
        totais.Receita += t.FieldByName("Viagem_ReceitaTotal").AsCurrency();
        totais.Km += t.FieldByName("Viagem_KmPercursoTotal").AsCurrency();
        totais.Tempo += t.FieldByName("Viagem_Tempo").AsInteger();

        PreencherPoltronasEspeciais(poltronas[n], cds);
        cds.Post();
    }
    // Written after every leg has been added and posted.
    Totalizacao = PacoteTotais(totais);
    return rtl::Variant(cds.Data());
}

// ---- Second generation -----------------------------------------------------------------------------

namespace {

// A leg's schedule search, set up but not run.
std::unique_ptr<TZuHorarioBusca> BuscaDoTrecho(const std::string& Origem, const std::string& Destino,
                                               rtl::TDateTime DataViagem, const std::string& Linha,
                                               const std::string& Sentido, rtl::TDateTime HoraSaida,
                                               const std::string& AgenciaEmitente)
{
    auto busca = std::make_unique<TZuHorarioBusca>();
    busca->Connection = KorvaneServidor->ConexaoMysqlLeituraLocal();
    // Origin and boarding are the same stop, as are destination and alighting: a leg is searched
    // by its own two ends.
    busca->Origem = busca->Embarque = Origem;
    busca->Destino = busca->Desembarque = Destino;
    busca->DataViagem = DataViagem;
    // Line, direction and departure time narrow the search to the schedule the leg came from; more
    // than one result is still possible, and the caller handles that.
    busca->Linha = Linha;
    busca->SetSentido(Sentido);
    busca->HoraSaida = HoraSaida;
    busca->IncluirCarroDigitado = true;
    busca->MostrarSomenteHorarioFretamento = false;
    busca->ConsultarCashBack = true;
    busca->AgenciaEmitente = AgenciaEmitente;
    return busca;
}

} // namespace

std::unique_ptr<TZuHorarioBusca> TSMHorarios::BuscarHorariosTrecho(const std::string& Origem, const std::string& Destino,
                                                                    rtl::TDateTime DataViagem, const std::string& Linha,
                                                                    const std::string& Sentido, rtl::TDateTime HoraSaida,
                                                                    const std::string& AgenciaEmitente)
{
    // Looks up one leg at a time. CarregarHorariosConexao_V2 uses the same set-up but runs the
    // searches of all its legs together.
    auto busca = BuscaDoTrecho(Origem, Destino, DataViagem, Linha, Sentido, HoraSaida, AgenciaEmitente);
    busca->Executar();
    return busca;
}

// Works in three passes over the legs: it sets up and runs their schedule searches, gathers the
// rows found so that later reads can be combined, then prices and writes a row per schedule.
// Buscas, lidos and the routine's rows stay aligned by position throughout. Without legs it
// returns an empty Variant and leaves Totalizacao untouched.
rtl::Variant TSMHorarios::CarregarHorariosConexao_V2(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                                     const std::string& DestinoCodigo, const std::string& /*EmbarqueCodigo*/,
                                                     const std::string& /*DesembarqueCodigo*/,
                                                     const std::shared_ptr<TSessao>& pSessao, rtl::Variant& Totalizacao)
{
    auto trava = TravarChamada();
    // The reference rows (stops, vehicle types, parameters, fares of a leg) are read once per call.
    db::TEscopoLeiturasReferencia leituras;
    std::int32_t conexao = 0;
    auto trechos = AbrirTrechos(Conexao_Id, OrigemCodigo, DestinoCodigo, conexao);
    if (trechos->IsEmpty())
        return rtl::Variant();

    // A call without a session object prices as an empty session (no agency, no user).
    const std::shared_ptr<TSessao> sessaoPdv = pSessao ? pSessao : std::make_shared<TSessao>();
    const TSessao& sessao = *sessaoPdv;
    // The call's settings in one statement.
    horarios::AnteciparComValores(parametrosql::kSqlParametro, "Nome",
                                  {"HabilitaCashback", "HabilitarProgramaFidelidade", "HabilitaPrecificacaoConexao",
                                   "PedagioAdicionalIntegrado", "HabilitaLogErrorFormatacao"});
    TParametro parametro;
    const bool cashback = parametro.AsBoolean("HabilitaCashback");
    const bool fidelidade = parametro.AsBoolean("HabilitarProgramaFidelidade");
    // Needs the module's fare search as well as the parameter; the pricing context below receives
    // the negated value.
    const bool precificacaoConexao = FpHabilitarBuscaTarifaConsultaDeHorario && parametro.AsBoolean("HabilitaPrecificacaoConexao");
    // The agency's PIX percentage of a leg date, asked once a date: the legs of a connection mostly
    // share their day.
    std::map<double, Currency> pixDoDia;
    // The key is the numeric value of the date. DateOf leaves a whole number of days, so equal
    // days give equal keys despite the floating-point type.
    auto pix = [&](rtl::TDateTime dia) {
        auto it = pixDoDia.find(dia.Value);
        if (it == pixDoDia.end())
            it = pixDoDia.emplace(dia.Value, PercentualDescontoPix(sessao.Seccionamento_Id, dia)).first;
        return it->second;
    };
    // Asked once, when the first row is priced.
    std::optional<bool> bloqueada;
    // The optional tells "not asked yet" from the answer false, so a user without the permission
    // is not asked about again for each row.
    auto bloquearTarifa = [&] {
        if (!bloqueada)
            bloqueada = VerificarPermissaoAcao("actBloquearVisualizarTarifa", sessao.Usuario_Id);
        return *bloqueada;
    };

    const std::vector<Trecho> lidos = LerTrechos(*trechos);
    // The fare engine's stop ids of every leg in one statement.
    std::vector<std::string> paradas;
    for (const Trecho& t : lidos) {
        paradas.push_back(t.origem);
        paradas.push_back(t.destino);
    }
    // Has to run before the IdDaParada calls further down, which then find their codes already
    // read.
    horarios::AnteciparComValores(horarios::kSeccionamentoIdPrecificacao, "Codigo", std::move(paradas));
    // Every leg's schedule search first, run together so that their rows' look-ups are made for all
    // the legs at once, and so that the reads of the schedules' own trips (revenue, several fares)
    // are too when the first row is priced.
    std::vector<std::unique_ptr<TZuHorarioBusca>> buscas;
    // Plain pointers into buscas, which keeps ownership. They stay valid while that vector grows,
    // because it moves the owning pointers and not the searches themselves.
    std::vector<TZuHorarioBusca*> juntas;
    for (trechos->First(); !trechos->Eof(); trechos->Next()) {
        const db::Query& t = *trechos;
        buscas.push_back(BuscaDoTrecho(Texto(t, "Origem_Codigo"), Texto(t, "Destino_Codigo"),
                                       rtl::DateOf(t.FieldByName("Origem_DataHoraSaida").AsDateTime()),
                                       Texto(t, "Linha_Codigo"), Texto(t, "Horario_Sentido"),
                                       rtl::TimeOf(t.FieldByName("Viagem_HoraSaida").AsDateTime()),
                                       sessao.Seccionamento_Codigo));
        juntas.push_back(buscas.back().get());
    }
    // Each search keeps its own results, so buscas[k] still belongs to leg k afterwards. A leg
    // whose search finds nothing yields no row.
    TZuHorarioBusca::ExecutarJuntas(juntas);
    // Each row with its leg's stops and day, for the reads of its fare steps: the trips' kilometres at
    // once; the legs' fare classes, and the fare engine's rule checks, per-seat discounts and loyalty
    // rules, each read for all the rows when the first row makes it.
    std::vector<const TZuHorario*> linhas;
    std::vector<horarios::TLinhaDoTrecho> linhasDosTrechos;
    std::vector<ClasseDoTrecho> classes;
    {
        std::size_t k = 0;
        for (trechos->First(); !trechos->Eof(); trechos->Next(), ++k) {
            const db::Query& t = *trechos;
            const std::string origem = Texto(t, "Origem_Codigo"), destino = Texto(t, "Destino_Codigo");
            const rtl::TDateTime dia = rtl::DateOf(t.FieldByName("Origem_DataHoraSaida").AsDateTime());
            // Null entries are skipped here and again in the row loop. The pointers gathered stay
            // valid because buscas lives until the method returns.
            for (const auto& h : buscas[k]->Horarios()) {
                if (!h)
                    continue;
                linhas.push_back(h.get());
                linhasDosTrechos.push_back({h.get(), origem, destino, IdDaParada(origem), IdDaParada(destino), dia});
                // The same line, stops and day that ConsultarClasseTarifaria receives in the row
                // loop. Unlike in the first generation, the stops are the leg's own.
                classes.push_back({h->Linha().Id, origem, destino, dia});
            }
        }
    }
    horarios::AnteciparLeiturasDosTrechos(linhasDosTrechos);
    AnteciparClasses(classes);
    // The stops are left empty because this object is asked for kilometres alone, not for sale
    // restrictions.
    const horarios::TViagensDaBusca viagens(linhas, "", "", "", "");

    data::TClientDataSet cds;
    horarios::DefinirCamposConexaoV2(cds.FieldDefs());
    cds.CreateDataSet();
    Totais totais;
    std::int32_t ordem = 0;
    std::size_t n = 0;
    for (trechos->First(); !trechos->Eof(); trechos->Next(), ++n) {
        const db::Query& t = *trechos;
        const rtl::TDateTime dataTrecho = rtl::DateOf(t.FieldByName("Origem_DataHoraSaida").AsDateTime());
        const std::string origem = Texto(t, "Origem_Codigo");
        const std::string destino = Texto(t, "Destino_Codigo");
        const TZuHorarioLista& horarios = buscas[n]->Horarios();

        // A leg counts once in the totals, by the schedule the leg names, else the first one found.
        std::size_t contado = 0;
        // If the leg names schedule 41 and the search found 40 and 41, index 1 is counted. Without
        // a match it stays at index 0.
        for (std::size_t i = 0; i < horarios.size(); ++i)
            if (horarios[i] && horarios[i]->Id == t.FieldByName("Horario_Id").AsInteger()) {
                contado = i;
                break;
            }

        for (std::size_t i = 0; i < horarios.size(); ++i) {
            if (!horarios[i])
                continue;
            const TZuHorario& h = *horarios[i];
            cds.Append();
            // Runs on across the legs: a first leg with two schedules takes 1 and 2, and the
            // second leg starts at 3. It numbers rows, not legs.
            cds.FieldByName("Ordem").SetAsInteger(++ordem);
            horarios::PreencherCamposHorario(cds, h, dataTrecho);
            cds.FieldByName("Conexao_Id").SetAsInteger(conexao);
            // Kilometres and revenue of the schedule's trip. With the fare search on they are
            // replaced further down by the figures the connection routine gave for the leg.
            const Currency km = viagens.KmTotal(*this, h);
            const Currency receita = ReceitaViagem(h);
            cds.FieldByName("KmTotal").SetAsCurrency(km);
            cds.FieldByName("ReceitaTotal").SetAsCurrency(receita);
            if (km > Currency())
                cds.FieldByName("ReceitaKm").SetAsCurrency(receita / km);
            // All the schedules found for one leg share its resource, so the same entry serves
            // each of these rows.
            PreencherCodigosTrecho(lidos[n], cds);

            // Clears the fare columns before anything is priced, so a row that skips the pricing
            // below does not depend on what the record started with.
            horarios::LimparTarifas(cds);
            horarios::PreencherCashBack(cds, h, cashback);

            auto classe = std::make_shared<TClasseTarifaria>();
            const bool achou = ConsultarClasseTarifaria(dataTrecho, h.Linha().Id, origem, destino, classe);
            horarios::PreencherClasseTarifaria(cds, classe, achou);

            const bool variasCategorias = horarios::DividirCategorias(h.TipoVeiculo().CategoriaSAT_Lista).size() >= 2;
            if (!FpHabilitarBuscaTarifaConsultaDeHorario) {
                cds.FieldByName("TarifaVisualizar").SetAsString("0.00");
                horarios::AplicarCategoriaVisualizar(cds, variasCategorias);
            }

            // The default for calls without the loyalty setting; with it on, the rule found fills
            // the columns.
            cds.FieldByName("Fidelidade_Ativo").SetAsBoolean(false);
            if (fidelidade) {
                TFidelidade regra;
                KorvaneServidor->ConsRegraFidalidade(KorvaneServidor->DataHoraSeccionamento(sessao.Seccionamento_Id),
                                                     dataTrecho, h.Linha().Id, h.Id, h.Viagem_Id, sessao.Seccionamento_Id,
                                                     origem, destino, origem, destino, regra);
                horarios::PreencherFidelidade(cds, regra);
            }

            if (FpHabilitarBuscaTarifaConsultaDeHorario) {
                // A fresh context per row, so nothing carries over between schedules. Both stop
                // pairs are the leg's own, and the PIX percentage comes from the per-day cache
                // above.
                horarios::TContextoTarifa contexto;
                contexto.Sessao = sessaoPdv;
                contexto.Origem_Codigo = contexto.Embarque_Codigo = origem;
                contexto.Destino_Codigo = contexto.Desembarque_Codigo = destino;
                contexto.DataViagem = dataTrecho;
                contexto.PercentualPix = pix(dataTrecho);
                contexto.eDescontoConexao = !precificacaoConexao;
                auto tarifa = std::make_shared<TTarifaV1>();
                horarios::TValoresCategoria valores;
                // Prices the categories of the schedule into the record and returns the fare that
                // stands for the row, which is rounded before it is stored and added up.
                const Currency f = PrecificarCategorias(h, contexto, tarifa, cds, valores);
                if (bloquearTarifa())
                    cds.FieldByName("TarifaVisualizar").SetAsString(FormatarMoeda(Currency()));
                const Currency tarifaTrecho(ArredondarCentavosMetadeLongeDoZero(f));
                cds.FieldByName("Tarifa").SetAsCurrency(tarifaTrecho);
                cds.FieldByName("ReceitaTotal").SetAsCurrency(t.FieldByName("Viagem_ReceitaTotal").AsCurrency());
                cds.FieldByName("KmTotal").SetAsCurrency(t.FieldByName("Viagem_KmPercursoTotal").AsCurrency());
                cds.FieldByName("ReceitaKm").SetAsCurrency(t.FieldByName("Viagem_ReceitaPorKm").AsCurrency());
                // Other schedules of the same leg are alternatives, not further legs: with fares
                // of 80 and 95 and the second one named by the leg, the total grows by 95. The
                // sums are kept inside the fare branch, so with the fare search off the totals
                // packet holds zeros.
                if (i == contado) {
                    totais.Tarifa += tarifaTrecho;
                    totais.Tempo += t.FieldByName("Viagem_Tempo").AsInteger();
                    totais.Receita += t.FieldByName("Viagem_ReceitaTotal").AsCurrency();
                    totais.Km += t.FieldByName("Viagem_KmPercursoTotal").AsCurrency();
                }
            }
            cds.Post();
        }
    }
    Totalizacao = PacoteTotais(totais);
    return rtl::Variant(cds.Data());
}

// ---- List of legs ----------------------------------------------------------------------------------

rtl::Variant TSMHorarios::CarregarListaHorariosConexao(const std::string& Conexao_Id, const std::string& OrigemCodigo,
                                                       const std::string& DestinoCodigo, const std::string& /*EmbarqueCodigo*/,
                                                       const std::string& /*DesembarqueCodigo*/)
{
    auto trava = TravarChamada();
    std::int32_t conexao = 0;
    auto trechos = AbrirTrechos(Conexao_Id, OrigemCodigo, DestinoCodigo, conexao);
    if (trechos->IsEmpty())
        return rtl::Variant();
    const std::vector<Trecho> lidos = LerTrechos(*trechos);
    data::TClientDataSet cds;
    horarios::DefinirCamposListaConexao(cds.FieldDefs());
    cds.CreateDataSet();
    std::int32_t ordem = 0;
    std::size_t n = 0;
    for (trechos->First(); !trechos->Eof(); trechos->Next(), ++n) {
        cds.Append();
        cds.FieldByName("Ordem").SetAsInteger(++ordem);
        CopiarTrecho(*trechos, cds);
        // LerTrechos has moved the cursor to the end, which is why the loop starts with First; n
        // then pairs each leg with its resource.
        PreencherCodigosTrecho(lidos[n], cds);
        // The price and revenue columns exist in this packet too, so they are set to zero instead
        // of being left unset.
        for (const char* nome : {"Tarifa", "ReceitaTotal", "KmTotal", "ReceitaKm"})
            cds.FieldByName(nome).SetAsCurrency(Currency());
        // This layout has a column for "EspacoMulher" among the quotas, so the list is written out
        // here instead of using kCamposCota, which names a different fifth column.
        for (const char* nome : {"PoltronaEspecialJovem", "PoltronaEspecialIdoso", "PoltronaEspecialIdosoParcial",
                                 "PoltronaEspecialDeficiente", "PoltronaEspecialEspacoMulher"})
            cds.FieldByName(nome).SetAsInteger(0);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

rtl::Variant TSMHorarios::CarregarHorarios(const std::string& /*Origem*/, const std::string& /*Destino*/,
                                           const std::string& /*Embarque*/, const std::string& /*Desembarque*/,
                                           rtl::TDateTime /*DataViagem*/, bool /*IncluirCarroDigitado*/)
{
    auto trava = TravarChamada();
    return rtl::Variant();
}
