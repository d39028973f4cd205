// Object marshalling: a schedule-search request (TConsHorarioParam with its session), a legacy ticket
// row (TMSGPA50, 109 fields) and a ticket record with its twelve nested objects (TPassagem), to the
// JSON value and back, and through the JSON text as the transport sends it. Reported as objects/s
// (every transfer object of the value counts).
#include "common/uCLPassagem.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Passagem.h"
#include "platform/json/Marshal.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

namespace {

// Builds the request by itself and hands it over filled. The session is not created here: Sessao()
// gives the one the request holds, so writing through the reference s is enough and nothing has to
// be assigned back.
std::shared_ptr<TConsHorarioParam> ScheduleSearch()
{
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem("0001");
    p->SetDestino("0457");
    p->SetEmbarque("0001");
    p->SetDesembarque("0457");
    p->SetDataViagem(rtl::TDateTime(45650));
    // A time of day is a fraction of a day: 0.3541666666666667 x 24 = 8.5 hours, so 08:30. The
    // dates are whole day numbers, with no time part.
    p->SetHorario_HorarioSaida(rtl::TDateTime(0.3541666666666667));
    p->SetMostrarTarifa(true);
    auto& s = *p->Sessao();
    s.Usuario_Id = 1042;
    s.Usuario_Login = "maria.souza";
    s.Usuario_Nome = "Maria de Souza";
    s.Usuario_Email = "maria.souza@example.com";
    s.Seccionamento_Id = 57;
    s.Seccionamento_Codigo = "0057";
    s.Seccionamento_Nome = "Rodoviária de Campinas";
    s.Seccionamento_UF = "SP";
    s.Seccionamento_eRodoviaria = 1;
    s.Perfil_Id = 3;
    s.Perfil_Nome = "Bilheteiro";
    s.Funcionario_Id = 880;
    s.Funcionario_Codigo = "000880";
    s.Funcionario_Nome = "Maria de Souza";
    s.Terminal_Id = 311;
    s.Terminal_Nome = "CPS-GUICHE-04";
    s.Terminal_MAC = "00:1A:2B:3C:4D:5E";
    return p;
}

// One flat row with no nested object, which is why it counts as 1 below. The fields not assigned
// here keep what the constructor gave them and still belong to the object being marshalled.
std::shared_ptr<TMSGPA50> TicketRow()
{
    auto t = std::make_shared<TMSGPA50>();
    t->Id = 9182731;
    t->Codigo = "00001";
    t->Modelo = "BPE       ";
    t->Empresa = "00001";
    t->Serie = "001  ";
    t->Bilhete = "0000123456";
    t->CodLin = "1001";
    t->Saida = rtl::TDateTime(45650);
    t->HorInic = rtl::TDateTime(0.3541666666666667);
    t->Viagem = rtl::TDateTime(45650);
    t->HorPart = rtl::TDateTime(0.375);
    t->Sentido = std::string("1"); // a one-letter literal trips a false -Wrestrict of GCC 12
    t->Poltrona = "23";
    t->CodOrig = "0001";
    t->CodDes = "0457";
    t->NomePass = "João da Silva";
    t->NumDoc = "123456789";
    // FromRaw takes ten-thousandths, so 1455000 is 145.50. The amounts agree with each other:
    // 145.50 + 5.50 + 1.23 + 2.40 = 154.63, the total paid, and 12 % of 145.50 is the 17.46 of
    // ICMSValor.
    t->Tarifa = rtl::Currency::FromRaw(1455000);
    t->TaxaEmb = rtl::Currency::FromRaw(55000);
    t->Seguro = rtl::Currency::FromRaw(12300);
    t->Pedagio = rtl::Currency::FromRaw(24000);
    t->TarifaReal = rtl::Currency::FromRaw(1520000);
    t->ValorTotalPago = rtl::Currency::FromRaw(1546300);
    t->ICMSValor = rtl::Currency::FromRaw(174600);
    // This constructor takes whole units, unlike FromRaw: 12 here means 12.0000.
    t->ICMSPercentagem = rtl::Currency(12);
    t->SitBilh = std::string("N");
    t->TipoBilh = "01";
    t->Operador = "MARIA";
    t->FormasDePagamento = "Dinheiro";
    return t;
}

// The nested objects are reached through the getters of the ticket and filled in place. Just four
// of the twelve get a value, but the rate counts them all: 1 + 12 = 13.
std::shared_ptr<TPassagem> TicketRecord()
{
    auto p = std::make_shared<TPassagem>();
    p->SetPassagem_Id(9182731);
    p->SetCodigo("00001");
    p->SetModelo("BPE");
    p->SetSerie("001");
    p->SetNumero("0000123456");
    p->SetTarifa(rtl::Currency::FromRaw(1455000));
    p->SetViagem_Sentido("Ida");
    p->Origem()->SetCodigo("0001");
    p->Origem()->SetNome("Campinas");
    p->Destino()->SetCodigo("0457");
    p->Destino()->SetNome("Ribeirão Preto");
    p->Passageiro()->SetNome("João da Silva");
    p->Operador_Emitiu()->SetNome("Maria de Souza");
    return p;
}

template <class T> void Marshal(benchmark::State& state, std::shared_ptr<T> obj, int objects)
{
    // The value is created and destroyed inside the loop, so freeing it is part of the time.
    // DoNotOptimize keeps the compiler from dropping a result nobody reads.
    for (auto _ : state) {
        boost::json::value v = json::Marshal(obj);
        benchmark::DoNotOptimize(v);
    }
    // kIsRate divides the total by the elapsed time: 1000 iterations of 13 objects in 10 ms give
    // 1.3 million objects/s.
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()) * objects, benchmark::Counter::kIsRate);
}

template <class T> void Unmarshal(benchmark::State& state, std::shared_ptr<T> obj, int objects)
{
    // Made once before the loop, so only the way back is timed; the iterations read the same value
    // and each builds a new object.
    boost::json::value v = json::Marshal(obj);
    for (auto _ : state) {
        auto back = json::Unmarshal<T>(v);
        benchmark::DoNotOptimize(back);
    }
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()) * objects, benchmark::Counter::kIsRate);
}

// As the transport does it: object -> value -> text, and text -> value -> object.
template <class T> void TextRoundTrip(benchmark::State& state, std::shared_ptr<T> obj, int objects)
{
    for (auto _ : state) {
        std::string text = json::Serialize(json::Marshal(obj));
        auto back = json::Unmarshal<T>(boost::json::parse(text));
        benchmark::DoNotOptimize(back);
    }
    // An object that goes out and comes back counts once, so this rate is round trips times
    // objects, not conversions.
    state.counters["objects/s"] = benchmark::Counter(double(state.iterations()) * objects, benchmark::Counter::kIsRate);
}

// The object expression is evaluated when the benchmark function is called, before its timed loop.
// The last argument must equal the number of objects in the value, here the request and its
// session; change it when the builder gains or loses a nested object, or the rate is wrong.
BENCHMARK_CAPTURE(Marshal, ScheduleSearch, ScheduleSearch(), 2);
BENCHMARK_CAPTURE(Unmarshal, ScheduleSearch, ScheduleSearch(), 2);
BENCHMARK_CAPTURE(TextRoundTrip, ScheduleSearch, ScheduleSearch(), 2);
BENCHMARK_CAPTURE(Marshal, TicketRow, TicketRow(), 1);
BENCHMARK_CAPTURE(Unmarshal, TicketRow, TicketRow(), 1);
BENCHMARK_CAPTURE(TextRoundTrip, TicketRow, TicketRow(), 1);
BENCHMARK_CAPTURE(Marshal, TicketRecord, TicketRecord(), 13);
BENCHMARK_CAPTURE(Unmarshal, TicketRecord, TicketRecord(), 13);
BENCHMARK_CAPTURE(TextRoundTrip, TicketRecord, TicketRecord(), 13);

} // namespace

BENCHMARK_MAIN();
