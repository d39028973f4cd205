// The parcel tariff through the module on a session: the tariff cases as one table, each priced by
// CalcularTarifa (whole kilometres) and by the loader (fractions kept), and by ConsultarTarifa where no
// sender discount applies; the rounding of whole kilometres; the authorized discount's checks and
// values; one authorization spent by many sessions at once.
#include "common/uBaseObject.h"
#include "common/uCLEncomenda.h"
#include "modules/encomendas/uSMEncomendas.h"
#include "platform/rpc/Out.h"
#include "tests/db/encomendas/EncomendasMundo.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"

#include <boost/json/array.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace encomendastest;

namespace {

// Prices parcels through the module and checks the amounts against worked values. A parcel stored
// by Parcela without a tariff is priced by roads that must agree on the first band above the
// distance, on promotional prices and on the sender's discount. Authorized discounts go another
// way: Nova and Legs build their objects in memory, and VerificarCortesia checks them, then either
// lowers the tariff and stores the parcel or refuses and stores nothing. The last test makes that
// same call from eight sessions at once.
constexpr int A = 98001, B = 98002, C = 98003;

class EncomendasTarifa : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ServicoDeTeste(); }
    void SetUp() override { Mundo(); }
    static void TearDownTestSuite() { Limpar(); }

    // A stored parcel of sender 98001 with one leg per distance, each on a line of its own, from A
    // through B (to C when there are two legs).
    int Parcela(const std::vector<std::string>& kms)
    {
        ExecRaw("INSERT INTO Encomenda (Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente,"
                " DataRegistro, HoraRegistro) VALUES (98001, 98003, 98001, '2027-01-09', '10:00:00')");
        const int id = std::stoi(ScalarRaw("SELECT MAX(Id) FROM Encomenda"));
        // Three stops allow two legs at the most, so kms must not hold more than two distances.
        const int paradas[] = {A, B, C};
        for (std::size_t i = 0; i < kms.size(); ++i) {
            // Trecho derives its ids from this number, so it must be new for each leg of a test,
            // also across parcels; a repeated one would clash with rows already stored.
            const int viagem = Trecho(++linha_, paradas[i], paradas[i + 1], kms[i]);
            ExecRaw("INSERT INTO EncomendaExpedicao (Encomenda_Id, Viagem_Id, Seccionamento_Id_Inicial,"
                    " Seccionamento_Id_Final) VALUES (" + std::to_string(id) + ", " + std::to_string(viagem) + ", " +
                    std::to_string(paradas[i]) + ", " + std::to_string(paradas[i + 1]) + ")");
        }
        return id;
    }
    SessaoDeTeste sessao;
    int linha_ = 0;
};

TEST_F(EncomendasTarifa, TariffCases)
{
    // 40 km falls in the 50 band at 12.25; 0.5% of it is 0.06125, rounded to 0.0612, leaving
    // 12.1888. 60 km falls in the 100 band at 12.34; 7.5% is 0.9255, leaving 11.4145. At exactly
    // 50 or 200 km the next band counts, and at 300 there is no next one, so the price is 0 even
    // with a discount.
    const struct {
        std::vector<std::string> kms;
        const char* promocional; // rows of EncomendaTarifaPromocional, or ""
        const char* percentual;  // the sender's discount, or nullptr
        double esperado;
        const char* nota;
    } casos[] = {
        {{"40"}, "", "0.5", 12.1888, "discount 0.06125 -> 0.0612, halves to even"},
        {{"60"}, "", "7.5", 11.4145, "discount 0.9255"},
        {{"50"}, "", nullptr, 12.34, "the band strictly greater"},
        {{"100", "50"}, "", nullptr, 15.00, "two legs"},
        {{"200"}, "", nullptr, 20.00, "exactly a band"},
        {{"300"}, "", "10", 0, "above every band"},
        {{"100", "50"}, "(98001, 98003, 9.90, 1)", "7.5", 9.90, "promotional, no discount"},
        {{"100", "50"}, "(98003, 98001, 8.00, 1)", nullptr, 8.00, "promotional stored backward"},
        {{"100", "50"}, "(98001, 98003, 9.90, 0)", nullptr, 15.00, "inactive forward"},
        {{"100", "50"}, "(98003, 98001, 8.00, 0)", nullptr, 15.00, "inactive backward"},
    };
    TSMEncomendas m;
    for (const auto& c : casos) {
        // Promotions and the sender's discount would carry over to the next case, as the cases
        // share their agencies and sender 98001. Earlier parcels may stay, since each is priced by
        // its own id.
        ExecRaw("DELETE FROM EncomendaTarifaPromocional; DELETE FROM EncomendaClienteDesconto");
        if (*c.promocional)
            ExecRaw(std::string("INSERT INTO EncomendaTarifaPromocional (Seccionamento_Id_Inicial, Seccionamento_Id_Final,"
                                " Valor, Ativo) VALUES ") + c.promocional);
        if (c.percentual)
            ExecRaw(std::string("INSERT INTO EncomendaClienteDesconto (Pessoa_Id, Percentual) VALUES (98001, ") + c.percentual + ")");
        const int id = Parcela(c.kms);
        EXPECT_DOUBLE_EQ(m.CalcularTarifa(id), c.esperado) << c.nota;
        EXPECT_DOUBLE_EQ(m.CarregarEncomenda(id)->ValorTarifa, c.esperado) << c.nota << " (loader)";
        // ConsultarTarifa is given no parcel and no sender, so cases with a sender's discount
        // cannot be compared with it.
        if (!c.percentual) {
            int km = 0;
            for (const auto& k : c.kms) km += std::stoi(k);
            rpc::Out<std::string> promo;
            const int fim = c.kms.size() == 1 ? B : C;
            EXPECT_DOUBLE_EQ(m.ConsultarTarifa(A, fim, km, promo), c.esperado) << c.nota << " (ConsultarTarifa)";
            // No band costs 8.00 or 9.90, so these prices mark the promotional cases. A promotion
            // stored from C to A also serves A to C, while an inactive one falls back to the band,
            // here 15.00 for 150 km.
            EXPECT_EQ(promo.Value, c.esperado == 8.00 || c.esperado == 9.90 ? "SIM" : "NÃO") << c.nota;
        }
    }
}

// A leg with two transfer rows counts once in both tariff roads and is listed once: 40 + 40 km is the
// 100 band; the first leg counted twice would make 120 km, the 200 band.
TEST_F(EncomendasTarifa, LegWithTwoTransfersCountsOnce)
{
    TSMEncomendas m;
    const int id = Parcela({"40", "40"});
    const std::string leg = ScalarRaw("SELECT MIN(Id) FROM EncomendaExpedicao WHERE Encomenda_Id = " + std::to_string(id));
    ExecRaw("INSERT INTO EncomendaTransferencia (EncomendaExpedicao_Id, Viagem_ID) VALUES (" + leg + ", 98001), (" + leg +
            ", 98002)");
    EXPECT_DOUBLE_EQ(m.CalcularTarifa(id), 12.34);
    EXPECT_DOUBLE_EQ(m.CarregarEncomenda(id)->ValorTarifa, 12.34);
    auto legs = m.CarregarExpedicao(id).as_array();
    ASSERT_EQ(legs.size(), 2u);
    EXPECT_EQ(legs[0].at("fields").at("Transferido"), "SIM");
    EXPECT_EQ(legs[1].at("fields").at("Transferido"), "NÃO");
}

// CalcularTarifa adds each leg's kilometres as the field's whole number (rounded): 24.6 + 25.6 counts
// 25 + 26 = 51, over the 50 band; the loader keeps fractions: 10.4 + 20.3 compares 30.7.
TEST_F(EncomendasTarifa, WholeAndFractionalKilometres)
{
    TSMEncomendas m;
    const int arredondada = Parcela({"24.6", "25.6"});
    EXPECT_DOUBLE_EQ(m.CalcularTarifa(arredondada), 12.34);
    EXPECT_DOUBLE_EQ(m.CarregarEncomenda(arredondada)->ValorTarifa, 12.34); // 50.2 km
    // This pair shows that the total is not rounded: 49.8 would become 50 and cost 12.34, whereas
    // rounding each leg gives 49 and keeping fractions gives 49.8, both 12.25. In the parcel
    // above, cutting the fractions off would give 24 + 25 = 49 and the lower price.
    const int fracionada = Parcela({"24.4", "25.4"});
    EXPECT_DOUBLE_EQ(m.CalcularTarifa(fracionada), 12.25); // 24 + 25 = 49
    EXPECT_DOUBLE_EQ(m.CarregarEncomenda(fracionada)->ValorTarifa, 12.25); // 49.8
    const int curta = Parcela({"10.4", "20.3"});
    EXPECT_DOUBLE_EQ(m.CarregarEncomenda(curta)->ValorTarifa, 12.25);
}

// One leg stands for the whole route, being both first and last. Ini and Fim differ from the
// agency names in the database, so a message shows which name came from the legs and which from
// the authorization.
boost::json::value Legs(int inicial, const char* codIni, int final, const char* codFim)
{
    auto x = std::make_shared<TExpedicao>();
    x->Seccionamento_Inicial->_Id = inicial;
    x->Seccionamento_Inicial->_Codigo = codIni;
    x->Seccionamento_Inicial->_Descricao = "Ini";
    x->Seccionamento_Final->_Id = final;
    x->Seccionamento_Final->_Codigo = codFim;
    x->Seccionamento_Final->_Descricao = "Fim";
    boost::json::array a;
    a.push_back(TZuBaseObject::ObjetoParaJSON(x));
    return a;
}

std::shared_ptr<TEncomenda> Nova(int remetente, double tarifa)
{
    auto e = std::make_shared<TEncomenda>();
    e->AgenciaEmitente->_Id = A;
    e->AgenteEmitente->Id = 98003;
    e->Remetente->Id = remetente;
    e->Destinatario_Nome = "Fulana";
    e->ValorTarifa = tarifa;
    return e;
}

TEST_F(EncomendasTarifa, AuthorizedDiscountChecksAndValues)
{
    // All three are for sender 98001 from A to C; the third has Confirmada 0 and is refused with
    // the same text as an id that does not exist.
    ExecRaw("INSERT INTO EncomendaDescontoAutorizado (Id, Percentual, Pessoa_Id_Cliente, Seccionamento_Id_Inicial,"
            " Seccionamento_Id_Final, Confirmada) VALUES (98001, 15, 98001, 98001, 98003, 1), (98002, 0.5, 98001, 98001,"
            " 98003, 1), (98003, 10, 98001, 98001, 98003, 0)");
    TSMEncomendas m;
    const auto certo = Legs(A, "9801", C, "9803");
    // The first five cases break one condition each, so the message can come from that check
    // alone. Without legs there is no start agency to show, and the text ends after the colon.
    const struct {
        const char* codigo;
        int remetente;
        boost::json::value legs;
        std::string mensagem;
    } falhas[] = {
        {"98003", 98001, certo, "Desconto autorizado 98003 não cadastrado ou indisponível."},
        {"98999", 98001, certo, "Desconto autorizado 98999 não cadastrado ou indisponível."},
        {"98001", 98002, certo, "Desconto autorizado para outro cliente!"},
        {"98001", 98001, Legs(B, "9802", C, "9803"),
         "Desconto autorizado com itinerário inicial diferente\r\rDesconto Autorizado inicial: 9801 - Agência A\r"
         "         Itinerário Inicial: 9802 - Ini"},
        {"98001", 98001, Legs(A, "9801", B, "9802"),
         "Desconto autorizado com itinerário final diferente\r\rDesconto autorizado final: 9803 - Agência C\r"
         "         Itinerário final: 9802 - Fim"},
        {"98001", 98001, boost::json::array(),
         "Desconto autorizado com itinerário inicial diferente\r\rDesconto Autorizado inicial: 9801 - Agência A\r"
         "         Itinerário Inicial: "},
    };
    for (const auto& f : falhas) {
        auto e = Nova(f.remetente, 20.00);
        EXPECT_EQ(Mensagem([&] { m.VerificarCortesia(f.codigo, e, f.legs); }), f.mensagem);
        // A refusal must leave the parcel's tariff as it was, and the count after the loop shows
        // that nothing was stored.
        EXPECT_EQ(e->ValorTarifa, 20.00);
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "0");

    // 15% of 20.00 is 3.00, leaving 17.00. 0.5% of 12.35 is 0.06175, rounded to 0.0618, leaving
    // 12.2882; the tie goes up here, since 8 is the even digit.
    const struct {
        const char* codigo;
        double tarifa, esperado;
    } valores[] = {{"98001", 20.00, 17.00}, {"98002", 12.35, 12.2882}};
    for (const auto& v : valores) {
        m.VerificarCortesia(v.codigo, Nova(98001, v.tarifa), certo);
        EXPECT_EQ(std::stod(ScalarRaw(std::string("SELECT ValorTarifa FROM Encomenda WHERE EncomendaDescontoAutorizado_Id = ") +
                                      v.codigo)),
                  v.esperado)
            << v.codigo;
    }
    // Used already: also when the stored parcel is the one being checked.
    auto usada = m.CarregarEncomenda(std::stoi(ScalarRaw("SELECT Id FROM Encomenda WHERE EncomendaDescontoAutorizado_Id = 98001")));
    EXPECT_EQ(Mensagem([&] { m.VerificarCortesia("98001", usada, certo); }), "Desconto autorizado já utilizado.");
    EXPECT_EQ(Mensagem([&] { m.VerificarCortesia("98001", Nova(98001, 20), certo); }), "Desconto autorizado já utilizado.");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "2");
}

// Eight sessions apply one authorization to eight new parcels at once: one stores its parcel, the
// others are refused by the unique index and store nothing.
TEST_F(EncomendasTarifa, OneAuthorizationManySessions)
{
    ExecRaw("INSERT INTO EncomendaDescontoAutorizado (Id, Percentual, Pessoa_Id_Cliente, Seccionamento_Id_Inicial,"
            " Seccionamento_Id_Final, Confirmada) VALUES (98001, 15, 98001, 98001, 98003, 1)");
    const auto legs = Legs(A, "9801", C, "9803");
    // Each call builds its own parcel, so the sessions compete for the authorization and not for a
    // shared object; the legs are const and shared.
    auto respostas = AoMesmoTempo<TSMEncomendas>(8, "cortesia", [&](TSMEncomendas& m, int) {
        m.VerificarCortesia("98001", Nova(98001, 20.00), legs);
    });
    // One success and seven refusals make up all eight answers, so no other error can hide among
    // them.
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "(sem erro)"), 1);
    EXPECT_EQ(std::count(respostas.begin(), respostas.end(), "Desconto autorizado já utilizado."), 7);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Encomenda"), "1");
}

} // namespace
