// The loading of a trip's seat map through TZuMapaLugarMyOrb::Executar (the object model every seat-map
// call builds), beside the statements one Executar issues, captured once by the data-access layer's
// trace and replayed directly through Connector/C prepared statements with the same binds: at 1 and
// 16 sessions (a connection each), three rounds interleaved, medians, with the statements a call
// costs from the database's counters (bench/Rodadas.h).
//
// The trip is generated here (tests/db/mapapoltrona/OnibusGerado.h, ids 63000..63999) with
// --assentos=N seats (46 unless said), loaded for the whole route at agency M001. Needs the test
// database (KORVANE_TEST_DB_HOST, _PORT, _USER, _PASSWORD).
#include "bench/RastroSql.h"
#include "bench/Rodadas.h"
#include "common/ZuMapaLugarMyOrb.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/mapapoltrona/OnibusGerado.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<bench::Comando> gComandos;

struct Carregador {
    db::Connection c{korvane::test::TestConnectionSettings()};
    TZuMapaLugarMyOrb mapa;
    Carregador()
    {
        c.Open();
        mapa.Connection = &c;
        mapa.Agencia = "M001";
        mapa.Embarque = "M001";
        mapa.Desembarque = "M008";
        mapa.DataSaida = mapa.DataViagem = rtl::IncDay(rtl::Date(), 1);
        mapa.SetViagem_Id(63000);
    }
};

} // namespace

int main(int argc, char** argv)
{
    int assentos = 46;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--assentos=", 11) == 0) assentos = std::atoi(argv[i] + 11);
    if (assentos < 8 || assentos > 800) {
        std::fprintf(stderr, "--assentos: 8 to 800\n");
        return 2;
    }
    korvane::test::ExecRaw(onibus_gerado::kApagar);
    korvane::test::ExecRaw(onibus_gerado::Gerar(assentos, "CURRENT_DATE + INTERVAL 1 DAY"));
    {
        Carregador um;
        um.mapa.Executar(); // prepares the statements
        gComandos = bench::Capturar([&] { um.mapa.Executar(); });
        std::printf("bus of %d seats: Executar gives %d seats and %d markings in %zu statements sent\n", assentos,
                    um.mapa.MapaPoltrona->ItemLista->Count(), um.mapa.MarcacaoLista->Count(), gComandos.size());
    }
    bench::Rodadas rodadas({bench::LadoDireto(gComandos),
                            {"Executar", [](int) {
                                 auto c = std::make_shared<Carregador>();
                                 return std::function<void()>([c] { c->mapa.Executar(); });
                             }}});
    rodadas.Executar();
    rodadas.Imprimir();
    korvane::test::ExecRaw(onibus_gerado::kApagar);
    return 0;
}
