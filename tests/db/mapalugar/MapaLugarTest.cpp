// The seat map of a trip or schedule loaded from the database: the situation of every seat for one
// agency and leg, the markings read from the legacy ticket table, the failures and their log lines,
// and the small queries of the object model.
#include "common/ZuMapaLugarMyOrb.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "tests/db/mapalugar/RedeDeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/HostFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

using namespace korvane::test;

namespace {

// Tests on one loaded network: a test sets the leg on mapa, runs Executar and reads the lists it
// filled. The rows are loaded once for the suite, so a test that changes them has to put them
// back, while the connection and the map object are new for each test.
class MapaLugar : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        HomeDeTeste();
        mapalugar_teste::CarregarRede();
    }

    void SetUp() override
    {
        conexao = OpenTestConnection();
        // The map gets a bare pointer; conexao stays the owner and must outlive the last use of
        // mapa.
        mapa.Connection = conexao.get();
        mapa.Agencia = "9101";
        // Dates count from the day of the run, so the trip lies one day ahead whenever the suite
        // is started.
        mapa.DataViagem = rtl::IncDay(rtl::Date(), 1);
    }

    // Loads trip 1 for the agency 9101 on a leg.
    void Viagem1(const std::string& embarque, const std::string& desembarque, std::int32_t passagem = 0)
    {
        mapa.Embarque = embarque;
        mapa.Desembarque = desembarque;
        // Written on every call, with 0 as default, so the ticket of one case does not carry over
        // when the same map is loaded again.
        mapa.Passagem_Id = passagem;
        mapa.SetViagem_Id(1);
        mapa.Executar();
    }

    // Seat number → situation; a seat missing from the map is absent.
    std::map<int, TZuMapaLugarPoltronaSituacao> Situacoes() const
    {
        // Reads the result of the last Executar, so a change in the database shows only after
        // another load. A seat that is absent makes at() throw in the tests that use it; find() is
        // for cases where absence is a valid answer.
        std::map<int, TZuMapaLugarPoltronaSituacao> s;
        for (int i = 0; i < mapa.MapaPoltrona->ItemLista->Count(); ++i)
            s[mapa.MapaPoltrona->ItemLista->GetItem(i)->Numero] = mapa.MapaPoltrona->ItemLista->GetItem(i)->Situacao;
        return s;
    }

    // The whole log as one string. With no file to open nothing is read and the result is empty,
    // which lets the tests remove the file before they start.
    static std::string Log()
    {
        std::ifstream f(HomeDeTeste() + "log_mapalugar.txt");
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Declared before mapa on purpose: members are destroyed in reverse order, so the connection
    // is still there while the map is being destroyed.
    std::unique_ptr<db::Connection> conexao;
    TZuMapaLugarMyOrb mapa;
};

// The expected situation is a plain int rather than the enum, so that -1 can stand beside the real
// values.
struct CasoSituacao {
    const char* caso;
    const char* embarque;
    const char* desembarque;
    std::int32_t passagem;
    int poltrona;
    int situacao; // -1: the seat is not on the map
};

// One map object goes through all the cases, so this also shows that each load replaces the seats,
// markings and vehicle choice of the load before it.
TEST_F(MapaLugar, SituacaoDeCadaPoltronaPorTrecho)
{
    // Legs that only touch do not overlap. Seat 1 is sold 9001-9003: a leg 9002-9004 shares the
    // stretch 9002-9003 and finds it sold, while 9003-9005 starts where that passenger leaves and
    // finds it open. The driver bed on seat 10 works alike: it ends at 9002, so it blocks
    // 9001-9003 but not 9002-9004.
    const CasoSituacao casos[] = {
        {"sold on an overlapping leg", "9002", "9004", 0, 1, mlVendida},
        {"sold up to a stop off the route counts up to the end", "9004", "9005", 0, 2, mlVendida},
        {"sold 9001-9003, asked from 9003: held on other legs, an exact fit", "9003", "9005", 0, 1, mlAprovOtimo},
        {"own reservation for exactly the leg", "9002", "9004", 0, 3, mlResDisp},
        {"own reservation asked for a longer leg", "9001", "9005", 0, 3, mlResNaoDisp},
        {"reservation of a digital agency", "9002", "9004", 0, 4, mlResDisp},
        {"reservation of another agency", "9002", "9004", 0, 5, mlResNaoDisp},
        {"youth pass", "9002", "9004", 0, 6, mlPassJovem},
        {"senior pass of a promotional action", "9002", "9004", 0, 7, mlPassAcoesPromocionais},
        {"disabled pass", "9002", "9004", 0, 8, mlPassDeficiente},
        {"reservation tied to an ALP voucher", "9002", "9004", 0, 9, mlALPReserva},
        {"driver bed on a stretch of the leg", "9001", "9003", 0, 10, mlCamaMotorista},
        {"driver bed on a stretch before the leg", "9002", "9004", 0, 10, mlAprovMinimo},
        {"special seat already sold", "9002", "9004", 0, 11, mlVendida},
        {"free special seat", "9002", "9004", 0, 12, mlReservaJovem},
        {"women's-space seat held on other legs", "9002", "9004", 0, 13, mlEspacoMulher},
        {"women's-space seat sold on the leg", "9001", "9003", 0, 13, mlVendida},
        {"quota seat already sold", "9002", "9004", 0, 14, mlVendida},
        {"quota seat of another agency", "9002", "9004", 0, 15, mlCota},
        {"quota seat the agency holds itself", "9002", "9004", 0, 16, mlLivre},
        {"own block quota never shows", "9002", "9004", 0, 17, mlLivre},
        {"the ticket being rebooked does not hold its seat", "9002", "9004", 1018, 18, mlAprovMinimo},
        {"without it the same ticket holds it", "9002", "9004", 0, 18, mlVendida},
        {"expired reservation and cancelled ticket", "9002", "9004", 0, 19, mlLivre},
        {"bus change at 9003: a leg across it loses seat 20", "9002", "9004", 0, 20, -1},
        {"bus change: a leg from 9003 takes the second bus", "9003", "9005", 0, 20, -1},
        {"bus change: a leg ending at 9003 keeps seat 20", "9001", "9003", 0, 20, mlVendida},
        {"alighting stop off the route: nothing overlaps", "9002", "9099", 0, 1, mlAprovMinimo},
        {"alighting stop off the route: passes too", "9002", "9099", 0, 6, mlAprovMinimo},
        {"alighting stop off the route: quotas still apply", "9002", "9099", 0, 15, mlCota},
        {"alighting stop off the route keeps the whole map", "9002", "9099", 0, 20, mlAprovMinimo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Viagem1(c.embarque, c.desembarque, c.passagem);
        const auto s = Situacoes();
        const auto it = s.find(c.poltrona);
        if (c.situacao < 0)
            EXPECT_EQ(it, s.end());
        else {
            // Has to be an ASSERT: the next line dereferences the iterator, which is not allowed
            // for end().
            ASSERT_NE(it, s.end());
            EXPECT_EQ(it->second, c.situacao);
        }
    }
}

TEST_F(MapaLugar, ViagemCarregaCabecalhoParadasOnibusEListas)
{
    // A schedule other than the trip's own is set first. The load must overwrite it with the
    // schedule of trip 1, which is why 1 and not 2 is expected below.
    mapa.SetHorario_Id(2);
    Viagem1("9002", "9004");
    EXPECT_EQ(mapa.Horario_Id(), 1);
    EXPECT_EQ(mapa.Linha, "T01");
    EXPECT_EQ(mapa.Empresa, "00001");
    EXPECT_EQ(mapa.Sentido, mlIda);
    EXPECT_EQ(mapa.VendaMultiplasTarifas, 1);
    EXPECT_TRUE(rtl::SameDate(mapa.DataSaida, rtl::IncDay(rtl::Date(), 1)));
    EXPECT_EQ(rtl::HourOf(mapa.HoraSaida), 8);
    EXPECT_EQ(mapa.TipoVeiculo->Id, 2);
    EXPECT_EQ(mapa.TipoVeiculo->CategoriaSAT, "04");

    std::string paradas;
    // Joining the codes checks the number of stops and their order along the route in one
    // comparison.
    for (int i = 0; i < mapa.SeccLista->Count(); ++i) paradas += mapa.SeccLista->GetItem(i)->Codigo + " ";
    EXPECT_EQ(paradas, "9001 9002 9003 9004 9005 ");

    // The cancelled assignment of B3 is left out; B2 runs from 9003 with its own seats.
    ASSERT_EQ(mapa.VeiculoLista->Count(), 2);
    EXPECT_EQ(mapa.VeiculoLista->GetItem(0)->Codigo, "B1");
    EXPECT_EQ(mapa.VeiculoLista->GetItem(1)->Secc_Codigo, "9003");
    EXPECT_EQ(mapa.VeiculoLista->BuscarId(2)->MapaPoltrona->Id, 1);
    // One seat fewer than the 20 of the full map: seat 20 is not on B2. This is why legs that
    // cross or start at 9003 have no seat 20 in the case table, while a leg ending there keeps it.
    EXPECT_EQ(mapa.VeiculoLista->BuscarId(2)->MapaPoltrona->ItemLista->Count(), 19);
    // An unknown vehicle id gives a null pointer, not an exception, so a caller must test the
    // result.
    EXPECT_EQ(mapa.VeiculoLista->BuscarId(9), nullptr);

    ASSERT_EQ(mapa.CotaLista->Count(), 2); // 14 and 15; 16 is the agency's own, 17 its block
    EXPECT_EQ(mapa.CotaLista->GetItem(1)->Poltrona, 15);
    EXPECT_EQ(mapa.CotaLista->GetItem(1)->Codigo, "9102");
    EXPECT_EQ(mapa.CotaLista->GetItem(1)->Nome, "Agência Outra");
    ASSERT_EQ(mapa.CamaMotoristaLista->Count(), 1);
    EXPECT_EQ(mapa.CamaMotoristaLista->GetItem(0)->ItinerarioLista->GetItem(0)->Desembarque, "9002");
    // The first quota row has quantity 0: the seat numbers are read all the same.
    EXPECT_EQ(mapa.PoltronaEspecialLista->Count(), 4);
    EXPECT_EQ(mapa.PoltronaEspecialLista->BuscarQuantidade("Jovem"), 1);
    EXPECT_EQ(mapa.PoltronaEspecialLista->GetItem(2)->Poltrona->Count(), 1); // seat 1 is for the internet only
    // Narrower than Disponivel(): seats 3 and 4 are mlResDisp on this leg, which Disponivel()
    // accepts, yet they are not counted here.
    EXPECT_EQ(mapa.QuantidadePoltronaLivre(), 4); // 10 (held elsewhere), 16, 17, 19; not the women's space 13

    // Markings appended for the quota seat, the special seats and nothing for the bed off the leg.
    std::map<int, std::string> nomes;
    for (int i = 0; i < mapa.MarcacaoLista->Count(); ++i) {
        const auto m = mapa.MarcacaoLista->GetItem(i);
        // An empty ticket number tells the markings added by the load from those read from the
        // ticket table. Special seats carry no agency, so their text ends in the slash.
        if (m->Bilhete->Numero.empty()) nomes[m->Poltrona] = m->Passageiro->Nome + "/" + m->Agencia;
    }
    EXPECT_EQ(nomes[12], "POLTRONA PARA JOVEM/");
    EXPECT_EQ(nomes[15], "Agência Outra/9102");
    EXPECT_EQ(nomes.count(10), 0u);
}

// The schedule path on an object that has just loaded a trip: anything left over from the trip
// would show up in the checks.
TEST_F(MapaLugar, CaminhoDoHorario)
{
    Viagem1("9002", "9004"); // a trip with several fares first
    // Setting the schedule drops the trip id to 0, and that sends Executar down the schedule path.
    mapa.SetHorario_Id(2);
    mapa.DataSaida = rtl::IncDay(rtl::Date(), 1);
    mapa.Embarque = "9001";
    mapa.Desembarque = "9005";
    mapa.Executar();
    EXPECT_EQ(mapa.Viagem_Id(), 0);
    EXPECT_EQ(mapa.VendaMultiplasTarifas, 0); // the schedule's own value, not the previous trip's
    EXPECT_EQ(mapa.SeccLista->Count(), 5);     // the stop of a cancelled period is left out
    EXPECT_EQ(mapa.VeiculoLista->Count(), 0);
    // With no vehicle assigned there is no bus change, so the full map is used and seat 20 is
    // there even for a leg across 9003.
    EXPECT_EQ(mapa.MapaPoltrona->ItemLista->Count(), 20);
    const auto s = Situacoes();
    EXPECT_EQ(s.at(19), mlCamaMotorista); // the schedule's bed, on the whole route
    EXPECT_EQ(s.at(2), mlReservaJovem);
    EXPECT_EQ(s.at(10), mlLivre); // the trip's bed does not apply
}

TEST_F(MapaLugar, CarregarMarcacaoFiltraETraduzAsPassagens)
{
    Viagem1("9002", "9004", 1018);
    // Borrowed pointers into MarcacaoLista, used here before any further load.
    std::map<int, const TZuMapaLugarMarcacao*> lidas;
    // Counted apart from the map, which keeps one marking per seat: a second ticket on the same
    // seat would overwrite the first there and go unnoticed.
    int lidasDaTabela = 0;
    for (int i = 0; i < mapa.MarcacaoLista->Count(); ++i) {
        const auto m = mapa.MarcacaoLista->GetItem(i);
        if (m->Bilhete->Numero.empty()) continue;
        ++lidasDaTabela;
        lidas[m->Poltrona] = m;
    }
    // Not read: expired reservation and cancelled ticket (19), other direction (12), "00" and "".
    EXPECT_EQ(lidasDaTabela, 14);
    EXPECT_EQ(lidas.count(19), 0u);
    EXPECT_EQ(lidas.count(12), 0u);
    EXPECT_EQ(lidas.count(0), 0u);

    // The ticket being rebooked is still read, but marked to be ignored. That is how seat 18 comes
    // out open in the case table when 1018 is passed and sold when it is not.
    EXPECT_EQ(lidas.at(18)->Tipo, mlIgnorar);
    EXPECT_EQ(lidas.at(5)->Tipo, mlReserva);
    EXPECT_EQ(lidas.at(9)->Bilhete->TipoALP, 1);
    EXPECT_EQ(lidas.at(5)->Bilhete->TipoALP, 0);
    const auto& m = *lidas.at(7);
    EXPECT_EQ(m.Tipo, mlVenda);
    EXPECT_EQ(m.Agencia, "9102");
    EXPECT_EQ(m.Embarque, "9001");
    EXPECT_EQ(m.Desembarque, "9005");
    EXPECT_EQ(m.Passageiro->Nome, "PASSAGEIRO 1007");
    EXPECT_EQ(m.Passageiro->NumDoc, "123");
    EXPECT_EQ(m.Bilhete->Codigo, "00001");
    // Model, series and number keep their fixed widths of 10, 5 and 10 characters, with leading
    // blanks or zeros. Code that compares them with trimmed text would find no match.
    EXPECT_EQ(m.Bilhete->Modelo, "       BPE");
    EXPECT_EQ(m.Bilhete->Serie, "    1");
    EXPECT_EQ(m.Bilhete->Numero, "0000001007");
    EXPECT_EQ(m.Bilhete->Tipo, "11");
    EXPECT_EQ(m.Bilhete->TipoExtra, "5");
    EXPECT_EQ(m.Bilhete->Tarifa, rtl::Currency::FromRaw(502500));
    EXPECT_TRUE(rtl::SameDate(m.DataViagem, rtl::IncDay(rtl::Date(), 1)));
    EXPECT_EQ(rtl::HourOf(m.HoraViagem), 8);
    // Seat 3 is reserved for 9002-9004. The marking contains the stop in between but not the one
    // where the passenger leaves, so the seat can be taken again from 9004.
    EXPECT_TRUE(lidas.at(3)->ContemCodigo("9003"));
    EXPECT_FALSE(lidas.at(3)->ContemCodigo("9004"));
    EXPECT_EQ(lidas.at(3)->MapaLugar(), &mapa);
}

// Changes rows that the other tests share, so each change is undone before the end. EXPECT rather
// than ASSERT lets a failed comparison still reach the statements that undo it.
TEST_F(MapaLugar, ReservaVencidaVoltaQuandoPresaAoALPOuComDataFutura)
{
    // The expired reservation on 19 holds again once tied to a voucher, and lets go when a vehicle
    // has been recorded for the trip at its boarding stop.
    ExecRaw("INSERT INTO ALPPassagemReserva (Id, MSGPA50_Id, Cancelada) VALUES (50, 1019, 0)");
    Viagem1("9002", "9004");
    EXPECT_EQ(Situacoes().at(19), mlALPReserva);
    ExecRaw("INSERT INTO CarroTransito (ViagemItem_Id) VALUES (11)");
    // Loaded again after each change, since the situations are those of the last Executar and do
    // not follow the database.
    Viagem1("9002", "9004");
    EXPECT_EQ(Situacoes().at(19), mlLivre);
    ExecRaw("DELETE FROM CarroTransito; DELETE FROM ALPPassagemReserva WHERE Id = 50");
    // A reservation in force whose voucher tie was cancelled no longer holds.
    ExecRaw("UPDATE ALPPassagemReserva SET Cancelada = 1 WHERE MSGPA50_Id = 1009");
    Viagem1("9002", "9004");
    EXPECT_EQ(Situacoes().at(9), mlLivre);
    ExecRaw("UPDATE ALPPassagemReserva SET Cancelada = 0 WHERE MSGPA50_Id = 1009");
}

// Calls the database routine directly, without the map. The class depends on how many ends of the
// leg meet a neighbouring passenger or the end of the route. For seat 1, free from 9003 on,
// 9003-9005 meets both ends and is mlAprovOtimo; 9004-9005 leaves 9003-9004 empty, meets only the
// end of the route and is mlAprovBom.
TEST_F(MapaLugar, ClassesDeAproveitamentoDaRotina)
{
    // Seat 1 is sold 9001-9003 and seat 13 9001-9002; seats held on the leg are not listed.
    struct {
        const char *embarque, *desembarque;
        int poltrona;
        const char* classe;
    } casos[] = {
        {"9003", "9005", 1, "mlAprovOtimo"},  // from where the passenger leaves to the end of the route
        {"9004", "9005", 1, "mlAprovBom"},    // only the end meets
        {"9002", "9004", 13, "mlAprovBom"},   // only the start meets
        {"9003", "9004", 13, "mlAprovMinimo"}, // neither, in a stretch three times the leg
        {"9002", "9004", 1, nullptr},
    };
    for (const auto& c : casos) {
        db::Query q;
        q.SetConnection(conexao.get());
        q.SetSQL("CALL Proc_ConsAproveitamentoPoltrona(:Viagem, :Origem, :Destino)");
        q.ParamByName("Viagem").SetAsInteger(1);
        q.ParamByName("Origem").SetAsString(c.embarque);
        q.ParamByName("Destino").SetAsString(c.desembarque);
        q.Open();
        // Stays empty when the routine does not list the seat, which is what a case with a null
        // class expects.
        std::string classe;
        for (; !q.Eof(); q.Next())
            if (q.FieldByName("Poltrona").AsInteger() == c.poltrona) classe = q.FieldByName("Classificacao").AsString();
        // The null class is turned into an empty text first, because comparing a std::string with
        // a null pointer is undefined.
        EXPECT_EQ(classe, c.classe ? c.classe : "") << c.embarque << "-" << c.desembarque << " " << c.poltrona;
    }
}

// A case fills either the trip or the schedule and leaves the other 0; passo is the step whose
// name must appear in the log line.
struct CasoRecusa {
    std::int32_t viagem;
    std::int32_t horario;
    const char* mensagem;
    const char* passo;
};

// Each refusal has to reach the caller with its text untouched, while the log line adds the path
// of the step in front of it.
TEST_F(MapaLugar, RecusasChegamInalteradasEFicamNoLog)
{
    const CasoRecusa casos[] = {
        {999, 0, "Viagem não encontrada: 999", "CarregarViagem"},
        {0, 999, "Horário não encontrado: 999", "CarregarHorario"},
        {3, 0, "Mapa de poltronas não cadastrado: 99", "CarregarMapaPoltrona"},
        {4, 0, "Mapa de poltronas sem poltronas: 3", "CarregarMapaPoltrona"},
        {5, 0, "Mapa de poltronas sem tipo de veículo: 4", "CarregarMapaPoltrona"},
        {2, 0, "O veículo B1 está sem mapa de poltronas.", "CarregarVeiculo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Removed before each case, so that a line written by an earlier case cannot satisfy the
        // search below.
        std::filesystem::remove(HomeDeTeste() + "log_mapalugar.txt");
        // The schedule goes first because setting it drops the trip id; in the other order the
        // trip of the case would be lost.
        mapa.SetHorario_Id(c.horario);
        mapa.SetViagem_Id(c.viagem);
        mapa.Embarque = "9001";
        mapa.Desembarque = "9005";
        try {
            mapa.Executar();
            // Reached only if Executar returns normally; without it a case that raised no error
            // would get past the message check.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
        }
        const std::string log = Log();
        // The searched text runs from the separator after the date to the line break, so anything
        // added after the message would fail too.
        EXPECT_NE(log.find(std::string(" | ZuMapaLugar->Executar->") + c.passo + ": " + c.mensagem + "\n"),
                  std::string::npos)
            << log;
    }
    // A map that fails inside the trip step is logged by both steps.
    std::filesystem::remove(HomeDeTeste() + "log_mapalugar.txt");
    mapa.SetViagem_Id(3);
    // The error passes through both steps on its way out and each appends its own line, so one
    // failure leaves two lines with the same message.
    EXPECT_THROW(mapa.Executar(), std::exception);
    EXPECT_NE(Log().find("CarregarMapaPoltrona: Mapa de poltronas não cadastrado: 99\n"), std::string::npos);
    EXPECT_NE(Log().find("CarregarViagem: Mapa de poltronas não cadastrado: 99\n"), std::string::npos);
}

TEST_F(MapaLugar, LogAcrescentaLinhasDatadas)
{
    std::filesystem::remove(HomeDeTeste() + "log_mapalugar.txt");
    mapa.GravarLog("primeira");
    mapa.GravarLog("segunda");
    const std::string log = Log();
    // Two lines, each with a 19-character date and time and the 3 characters of the separator.
    // ASSERT, because the positions used below mean nothing if the length is different.
    ASSERT_EQ(log.size(), 2 * (19 + 3) + std::string("primeira\nsegunda\n").size());
    EXPECT_EQ(log.substr(19, 11), " | primeira");
    EXPECT_EQ(log[2], '/');
    // From the first line break, 1 step reaches the second line and 19 more pass its date, hence
    // 20.
    EXPECT_EQ(log.substr(log.find('\n') + 20, 11), " | segunda\n");

    // Seat maps of several threads write the one file: every line arrives whole.
    std::filesystem::remove(HomeDeTeste() + "log_mapalugar.txt");
    // Each thread has a map object of its own, so a guard kept inside one object would not be
    // enough: what they share is the file.
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            TZuMapaLugarMyOrb m;
            for (int i = 0; i < 50; ++i) m.GravarLog("linha " + std::to_string(t * 100 + i));
        });
    // All writers must have finished before the file is read, or lines could still be missing.
    for (auto& t : threads) t.join();
    std::istringstream linhas(Log());
    std::set<std::string> vistas;
    for (std::string l; std::getline(linhas, l);) {
        // The fixed part sits at 19 to 27 and the number starts at 28. Two lines run together or
        // cut short would break this position or the count below.
        ASSERT_EQ(l.substr(19, 9), " | linha ") << l;
        vistas.insert(l.substr(28));
    }
    // Thread t writes t * 100 to t * 100 + 49, so no two threads share a number and 8 times 50
    // lines give 400 different ones. A lost line lowers the count.
    EXPECT_EQ(vistas.size(), 400u);
}

// ---- The object model without the database ---------------------------------------------------

TEST(MapaLugarModelo, SettersDeHorarioEViagem)
{
    // Setting a schedule clears the trip, but the reverse is not symmetrical: with no trip set,
    // giving 7 keeps schedule 3, whereas replacing trip 7 by 8 clears the schedule.
    TZuMapaLugarMyOrb m;
    m.SetViagem_Id(7);
    m.SetHorario_Id(3);
    EXPECT_EQ(m.Viagem_Id(), 0);
    EXPECT_EQ(m.Horario_Id(), 3);
    m.SetViagem_Id(7);
    EXPECT_EQ(m.Horario_Id(), 3);
    EXPECT_EQ(m.Viagem_Id(), 7);
    m.SetViagem_Id(8);
    EXPECT_EQ(m.Horario_Id(), 0);
    EXPECT_EQ(m.Viagem_Id(), 8);
}

// An ideal fit needs both ends of the leg to meet something: an end of the route, or another
// passenger of the same seat. For B-D, seat 1 has one passenger leaving at B and another boarding
// at D, so it fits; seat 2 has only the one leaving at B. For A-C on seat 1 the start meets the
// route, but nobody boards at C.
TEST(MapaLugarModelo, AprovIdeal)
{
    TZuMapaLugarMyOrb m;
    for (const char* c : {"A", "B", "C", "D", "E"}) m.SeccLista->Add()->Codigo = c;
    auto marcar = [&](int poltrona, const char* e, const char* d) {
        auto x = m.MarcacaoLista->Add();
        x->Poltrona = poltrona;
        x->Embarque = e;
        x->Desembarque = d;
    };
    marcar(1, "A", "B");
    marcar(1, "D", "E");
    marcar(2, "A", "B");
    struct {
        const char *e, *d;
        int poltrona;
        bool ideal;
    } casos[] = {
        {"A", "E", 9, true},  // the whole route, even without markings
        {"B", "D", 9, false}, // an inner leg without markings
        {"B", "D", 1, true},  // between two passengers of the seat
        {"B", "D", 2, false}, // one end only
        {"B", "E", 2, true},  // after a passenger up to the end of the route
        {"A", "C", 1, false},
    };
    for (const auto& c : casos) {
        m.Embarque = c.e;
        m.Desembarque = c.d;
        EXPECT_EQ(m.AprovIdeal(c.poltrona), c.ideal) << c.e << c.d << c.poltrona;
    }
}

// Each type holds from its initial seat up to the start of the next one. With starts 1 and 29,
// seat 28 belongs to type 10 and seat 29 to type 20; the last type has no upper limit, as seat 46
// shows.
TEST(MapaLugarModelo, BuscarCategoriaEmMapaMisto)
{
    TZuMapaLugarMapaPoltrona mapa;
    auto tipo = [&](int inicio, int id) {
        auto t = mapa.TipoVeiculoLista->Add();
        t->PoltronaInicial = inicio;
        t->TipoVeiculo->Id = id;
    };
    tipo(1, 10);
    tipo(29, 20);
    tipo(29, 30); // same start: the first wins
    EXPECT_EQ(mapa.TipoVeiculoLista->BuscarCategoria(28)->Id, 10);
    EXPECT_EQ(mapa.TipoVeiculoLista->BuscarCategoria(29)->Id, 20);
    EXPECT_EQ(mapa.TipoVeiculoLista->BuscarCategoria(46)->Id, 20);
    TZuMapaLugarMapaPoltrona zero;
    zero.TipoVeiculoLista->Add()->PoltronaInicial = 0;
    // A type with start 0 is not matched to any seat asked for here, so the result can be null
    // even though the list is not empty.
    EXPECT_EQ(zero.TipoVeiculoLista->BuscarCategoria(5), nullptr);
}

TEST(MapaLugarModelo, AssignCopiaPoltronasSemSituacao)
{
    TZuMapaLugarMapaPoltrona origem;
    origem.Id = 4;
    origem.Descricao = "Quatro";
    origem.TipoVeiculoMisto = true;
    auto p = origem.ItemLista->Add();
    p->Numero = 7;
    p->Linha = 2;
    p->Coluna = 3;
    p->Andar = 2;
    // Given values other than the defaults, so that the checks on the copy can tell a field left
    // out from a field copied.
    p->Situacao = mlVendida;
    p->TipoVendaBilhete = "28";
    auto t = origem.TipoVeiculoLista->Add();
    t->PoltronaInicial = 1;
    t->TipoVeiculo->CategoriaSAT = "06";

    TZuMapaLugarMapaPoltrona copia;
    // A seat already in the target shows that Assign replaces the list: were it to append, the
    // count below would be 2.
    copia.ItemLista->Add()->Numero = 99;
    copia.Assign(origem);
    EXPECT_EQ(copia.Id, 4);
    EXPECT_EQ(copia.Descricao, "Quatro");
    EXPECT_TRUE(copia.TipoVeiculoMisto);
    ASSERT_EQ(copia.ItemLista->Count(), 1);
    const auto c = copia.ItemLista->GetItem(0);
    // Packs four fields into one number, 7 * 1000 + 2 * 100 + 3 * 10 + 2 = 7232, so a missing
    // field or a swap of seat, row and column changes the result.
    EXPECT_EQ(c->Numero * 1000 + c->Linha * 100 + c->Coluna * 10 + c->Andar, 7232);
    EXPECT_EQ(c->Situacao, mlLivre);
    EXPECT_EQ(c->TipoVendaBilhete, "");
    EXPECT_EQ(copia.TipoVeiculoLista->GetItem(0)->TipoVeiculo->CategoriaSAT, "06");
    EXPECT_EQ(copia.ItemLista->MaiorNumero(), 7);
    copia.Clear();
    EXPECT_EQ(copia.ItemLista->Count() + copia.TipoVeiculoLista->Count() + copia.Id, 0);
    // An empty map answers 0 as its highest seat number instead of failing.
    EXPECT_EQ(copia.ItemLista->MaiorNumero(), 0);
}

// Disponivel() depends on the situation alone here: the seat is in a bare list, with no map, leg
// or agency around it.
TEST(MapaLugarModelo, DisponivelPorSituacao)
{
    const std::map<TZuMapaLugarPoltronaSituacao, bool> disponivel = {
        {mlLivre, true}, {mlAprovMinimo, true}, {mlResDisp, true}, {mlReservaIdoso, true},
        {mlPoltronaEspacoConfort, true}, {mlEspacoMulher, false}, {mlCota, false}, {mlVendida, false},
        {mlResNaoDisp, false}, {mlCamaMotorista, false}, {mlBloqueada, false}, {mlPassJovem, false},
    };
    TZuMapaLugarMapaPoltronaItemLista lista;
    auto p = lista.Add();
    for (const auto& [s, d] : disponivel) {
        p->Situacao = s;
        EXPECT_EQ(p->Disponivel(), d) << s;
    }
    // A women's-space seat counts as not available in general; this separate query is how a caller
    // recognises it.
    p->Situacao = mlEspacoMulher;
    EXPECT_TRUE(p->PoltronaEspacoMulher());
    // Pins the numeric values, so inserting or reordering enumerators ahead of these makes the
    // test fail.
    EXPECT_EQ(mlBloqueada, 23);
    EXPECT_EQ(mlIgnorar, 2);
}

} // namespace
