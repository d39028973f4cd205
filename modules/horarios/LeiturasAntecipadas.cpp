#include "modules/horarios/LeiturasAntecipadas.h"

#include "common/ZuHorario.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/horarios/BuscaHorariosV3.h"
#include "modules/desconto/DescontoSql.h"
#include "modules/precificacao/MotorTarifa.h"
#include "modules/precificacao/PrecificacaoSql.h"
#include "platform/db/LeiturasDeReferencia.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <set>
#include <string>

namespace horarios {

namespace {

// [position, the read's values in the order of its parameters]: the rule check of each trip.
const char* const kPrecificacaoAtivaLote =
    "SELECT L.Ordem, Func_ConsPrecificacaoAtiva(L.VendaData, L.ViagemData, L.Origem_Id, L.Destino_Id,"
    " L.Embarque_Id, L.Desembarque_Id, L.Agencia_Id, L.Linha_Id, L.Horario_Id, L.Viagem_Id, L.Categoria_Id,"
    " L.CanalVenda) AS ExistePrecificacao"
    " FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]', VendaData DATE PATH '$[1]',"
    "   ViagemData DATE PATH '$[2]', Origem_Id INT PATH '$[3]', Destino_Id INT PATH '$[4]',"
    "   Embarque_Id INT PATH '$[5]', Desembarque_Id INT PATH '$[6]', Agencia_Id INT PATH '$[7]',"
    "   Linha_Id INT PATH '$[8]', Horario_Id INT PATH '$[9]', Viagem_Id INT PATH '$[10]',"
    "   Categoria_Id INT PATH '$[11]', CanalVenda VARCHAR(30) PATH '$[12]')) AS L";
const char* const kVendaMultiplasTarifasLote =
    "SELECT L.Ordem, IF(H.VendaMultiplasTarifas = 0, 0, 1) AS VendaMultiplasTarifas"
    " FROM JSON_TABLE(:Lote, '$[*]' COLUMNS (Ordem INT PATH '$[0]', Horario_Id INT PATH '$[1]')) AS L"
    " JOIN Horario H ON H.Id = L.Horario_Id";
// The routines' own result sets, one per read in order.
const char* const kPrecificacaoVedidIrirLote = "CALL Proc_ConsPrecificacaoVedidirir_Lote(:Lote)";
const char* const kDesconto1Lote = "CALL Proc_ConsDesconto1_Lote(:Lote)";
const char* const kDescontoPoltronaLote = "CALL Proc_ConsDescontoPoltrona_Lote(:Lote)";
const char* const kFidelidadeLote = "CALL Proc_ConsFidelidade_Lote(:Lote)";

// What the reads take of a row, copied so that the registrations do not depend on the rows' life.
struct Viagem {
    std::int32_t horario = 0, viagem = 0, linha = 0;
    std::string linhaCodigo, sentido;
    rtl::TDateTime dataSaidaRef, horaSaidaRef;

    // The departure as the fare steps of a row take it.
    rtl::TDateTime DataSaida() const
    {
        return rtl::TDateTime(rtl::DateOf(dataSaidaRef).Value + rtl::TimeOf(horaSaidaRef).Value);
    }
    rtl::TDateTime HoraSaida() const { return rtl::TimeOf(horaSaidaRef); }
};
using Viagens = std::shared_ptr<const std::vector<Viagem>>;
using Ligar = std::function<void(db::Query& irma, const Viagem& v)>;

// The read `lida` and its siblings, one per trip with the trip's values set by `ligar`, that the
// scope does not keep yet, each once, answered by the statement `lote`.
void Antecipar(const db::Query& lida, const Viagens& viagens, const Ligar& ligar, const char* lote, bool porResultado)
{
    std::vector<std::unique_ptr<db::Query>> irmas;
    std::set<std::string> chaves;
    auto juntar = [&](std::unique_ptr<db::Query> q) {
        if (!db::LeituraGuardada(*q) && chaves.insert(q->ChaveDeLeitura()).second)
            irmas.push_back(std::move(q));
    };
    juntar(db::CopiaDaLeitura(lida));
    for (const Viagem& v : *viagens) {
        auto q = db::CopiaDaLeitura(lida);
        ligar(*q, v);
        juntar(std::move(q));
    }
    std::string json = "[";
    std::vector<const db::Query*> leituras;
    for (std::size_t i = 0; i < irmas.size(); ++i) {
        json += (i == 0 ? "[" : ",[") + std::to_string(i);
        for (int k = 0; k < irmas[i]->Params().Count(); ++k)
            json += "," + db::ValorJson(irmas[i]->Params()[k]);
        json += "]";
        leituras.push_back(irmas[i].get());
    }
    json += "]";
    db::Query q;
    q.SetConnection(lida.GetConnection());
    q.SetSQL(lote);
    q.ParamByName("Lote").SetAsString(json);
    if (porResultado)
        db::GuardarPorResultado(q, leituras);
    else
        db::GuardarPorPosicao(q, leituras);
}

void Registrar(const char* sql, const Viagens& viagens, Ligar ligar, const char* lote, bool porResultado)
{
    db::DefinirAntecipador(sql, [viagens, ligar = std::move(ligar), lote, porResultado](const db::Query& lida) {
        Antecipar(lida, viagens, ligar, lote, porResultado);
    });
}

void Valor(db::Query& q, const char* nome, const rtl::Variant& v) { q.ParamByName(nome).SetValue(v); }

} // namespace

void AnteciparLeiturasDasLinhas(const std::vector<const TZuHorario*>& linhas)
{
    auto lista = std::make_shared<std::vector<Viagem>>();
    for (const TZuHorario* h : linhas)
        if (h)
            lista->push_back(Viagem{h->Id, h->Viagem_Id, h->Linha().Id, h->Linha().Codigo, h->Sentido(), h->DataSaidaRef,
                                    h->HoraSaidaRef});
    if (lista->empty())
        return;
    const Viagens viagens = lista;

    Registrar(kReceitaViagem, viagens, [](db::Query& q, const Viagem& v) {
        Valor(q, "Linha", rtl::Variant(v.linhaCodigo));
        Valor(q, "Sentido", rtl::Variant(std::string(IgualTexto(v.sentido, "Ida") ? "1" : "2")));
        q.ParamByName("DataSaida").SetAsDate(v.dataSaidaRef);
        q.ParamByName("HoraSaida").SetAsTime(v.horaSaidaRef);
    }, kReceitaViagemLote, false);

    Registrar(kVendaMultiplasTarifas, viagens,
              [](db::Query& q, const Viagem& v) { Valor(q, "Horario_Id", rtl::Variant(v.horario)); },
              kVendaMultiplasTarifasLote, false);

    Registrar(precificacao_sql::kFuncAtiva, viagens, [](db::Query& q, const Viagem& v) {
        precificacao_sql::LigarIdOuNulo(q, "Horario_Id", v.horario);
        precificacao_sql::LigarIdOuNulo(q, "Viagem_Id", v.viagem);
    }, kPrecificacaoAtivaLote, false);

    Registrar(precificacao_sql::kProcVedidIrir, viagens, [](db::Query& q, const Viagem& v) {
        precificacao_sql::LigarIdOuNulo(q, "Horario_Id", v.horario);
        q.ParamByName("Viagem_Id").SetAsInteger(v.viagem);
    }, kPrecificacaoVedidIrirLote, true);

    // The fare engine's texts, and the plain-argument search's, whose time of day is that of the
    // departure's date and time added up.
    Registrar(desconto_sql::kConsDesconto1, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaRegra(q, v.DataSaida(), v.HoraSaida(), v.sentido);
    }, kDesconto1Lote, true);
    Registrar(kDescontoV3, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaRegra(q, v.DataSaida(), rtl::TimeOf(v.DataSaida()), v.sentido);
    }, kDesconto1Lote, true);
    Registrar(desconto_sql::kConsDescontoPoltrona, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaPoltrona(q, v.DataSaida(), v.HoraSaida(), v.sentido);
    }, kDescontoPoltronaLote, true);
    Registrar(kDescontoPoltronaV3, viagens, [](db::Query& q, const Viagem& v) {
        precificacao::LigarSaidaPoltrona(q, v.DataSaida(), rtl::TimeOf(v.DataSaida()), v.sentido);
    }, kDescontoPoltronaLote, true);

    Registrar(host::kConsFidelidade, viagens, [](db::Query& q, const Viagem& v) {
        Valor(q, "pLinha_Id", rtl::Variant(v.linha));
        Valor(q, "pHorario_Id", rtl::Variant(v.horario));
        Valor(q, "pViagem_Id", rtl::Variant(v.viagem));
    }, kFidelidadeLote, true);
}

void AnteciparLeiturasDasLinhas(const std::vector<std::unique_ptr<TZuHorario>>& linhas)
{
    std::vector<const TZuHorario*> ponteiros;
    for (const auto& h : linhas)
        ponteiros.push_back(h.get());
    AnteciparLeiturasDasLinhas(ponteiros);
}

} // namespace horarios
