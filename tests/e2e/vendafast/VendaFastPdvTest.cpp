// A seat of the demo trip sold end to end at korvane-servidor, as a point of sale sells it over TCP and
// a web client over REST: the schedule search, the seat map, the marking, the seat confirmation, the
// sale header, the fast ticket confirmation, the payment and the sale confirmation; then the map shows
// the seat sold and the sale's ticket loader the ticket. Tomorrow's 08:00 trip 111 of line 1001 (0002
// São Paulo to 0005 Belo Horizonte) on the demo seed files below, cashier caixa.tiete (60001) at 0002,
// company 00001 issuing its own BPe (model BPE0002SP, series 1). REST answers a call with its first
// output alone, so the web client's priced-seat packet is the one the same confirmation answers over
// TCP. One schedule refusal per transport, in Msg's layout.
#include "common/uTipo/Comum.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/support/Cenario.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"
#include "tests/support/VendaDemo.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bj = boost::json;
using namespace std::chrono_literals;
using e2e::Basic;
using e2e::Pdv;
using e2e::TcpClient;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using korvane::test::ReadText;
using korvane::test::ScalarRaw;
using korvane::test::SourcePath;
using rtl::Currency;

namespace {

// A money value as a DECIMAL(18,4) column reads.
std::string Decimal4(Currency c)
{
    // Splits the scaled integer into whole and fractional parts and pads the fraction to four
    // digits: 172.77 gives 172 and 7700, so "172.7700", and 5.05 gives 5 and 500, so "5.0500".
    // Expects an amount of zero or more, since the remainder of a negative number would carry its
    // own minus sign.
    const std::int64_t r = c.Raw();
    std::string frac = std::to_string(r % Currency::Scale);
    return std::to_string(r / Currency::Scale) + "." + std::string(4 - frac.size(), '0') + frac;
}

// Midnight at the start of tomorrow, as Date() has no time part; Recusar adds hours to it.
rtl::TDateTime Amanha() { return rtl::IncDay(rtl::Date(), 1); }
rtl::TDateTime Partida() { return korvane::test::PartidaVendaDemo(); }
// The date layout of the call arguments. Minutes are nn, because mm stands for the month in this
// format.
std::string Texto(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", d); }

TSessao Sessao() { return korvane::test::SessaoVendaDemo(); }

// A transport: the outputs of one call (REST: the first alone), or the error's text.
struct Resposta {
    // Var and out parameters in order, then the function's result. Over REST there is one element,
    // so code that reads past index 0 must look at the size first or use TCP.
    bj::array Saidas;
    // Empty when the call succeeded. When it is set, Saidas is empty, so callers check Erro before
    // they read an output.
    std::string Erro;
};
using Transporte = std::function<Resposta(const std::string& classe, const std::string& metodo, bj::array entradas)>;

// Both tests share one server and one loaded database, and what the first sells stays sold for the
// second. That is why each test takes a seat of its own.
class VendaFastPdv : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The demo data and the extra rows are written before the server process starts, so they
        // are in place from its first read.
        korvane::test::CarregarVendaDemo();
        ExecRaw("DELETE FROM Seccionamentopdv WHERE Id = 7;"
                " INSERT INTO Seccionamentopdv (Id, Seccionamento_Id, Descricao) VALUES (7, 2, 'Caixa 1');"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaPrecificacaoConexao', 'N'), ('FornecedorSeguroViagem', '1')");
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        delete servidor_;
        servidor_ = nullptr;
    }

    static Transporte PorTcp(TcpClient& pdv)
    {
        // The client is captured by reference, so it must outlive the transport made from it.
        return [&pdv](const std::string& classe, const std::string& metodo, bj::array entradas) {
            bj::value r = pdv.Execute(classe + "." + metodo, entradas);
            if (r.as_object().contains("error")) return Resposta{{}, std::string(r.at("error").as_string())};
            return Resposta{r.at("result").as_array(), ""};
        };
    }
    static Transporte PorRest()
    {
        // Nothing is captured: the server is static and the credentials go with each request, so
        // no session has to be opened first.
        return [](const std::string& classe, const std::string& metodo, bj::array entradas) {
            bj::object corpo;
            corpo["_parameters"] = std::move(entradas);
            // The method name stands between %22, the URL form of a double quote, and the
            // arguments travel in the body under _parameters.
            auto r = e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/" + classe + "/%22" + metodo + "%22/",
                                       {{"Authorization", Basic("pdvweb", "demo-senha")}}, bj::serialize(corpo), 30s);
            // With an error code, a body that is not JSON is reported through ec instead of
            // thrown, and becomes an ordinary error text below.
            boost::system::error_code ec;
            const bj::value v = bj::parse(r.Body, ec);
            // The whole body is the single output. Wrapping it in an array lets callers read at(0)
            // on either transport.
            if (r.Status == 200 && !ec) return Resposta{bj::array{v}, ""};
            // An answer without a usable error member still has to give a non-empty Erro, or it
            // would pass for success; the status and the first 300 characters of the body serve
            // instead.
            if (ec || !v.is_object() || !v.as_object().contains("error"))
                return Resposta{{}, "HTTP " + std::to_string(r.Status) + ": " + r.Body.substr(0, 300)};
            return Resposta{{}, std::string(v.at("error").as_string())};
        };
    }

    // The seat confirmation's request for seat `poltrona` under lock `trava`.
    static bj::value PedidoConfirmacao(int poltrona, int trava)
    {
        // The trip is fixed at 111, the one the schedule search in Vender looks for.
        return korvane::test::PedidoJson(korvane::test::PedidoConfirmacaoVendaDemo(Partida(), 111, poltrona, trava));
    }

    static bj::value SessaoJson() { return json::Marshal(std::make_shared<TSessao>(Sessao())); }

    // The payment of the sale: the ticket's total in cash.
    static bj::value Pagamento(int venda, double valor)
    {
        bj::object campos{{"Venda_Id", venda}, {"Tipo", "Dinheiro"}, {"Usuario_Id", 60001},
                          {"TipoPagamento", "tpDinheiro"}, {"Valor", valor}, {"DataHoraRegistro", 0},
                          {"Empresa_Id", 1}, {"Passageiro_Id", 0}};
        // Built by hand in the marshalled form of an object list: the type name, an id and the
        // fields by name.
        return bj::array{bj::object{{"type", "uTipo.TVendaPagamentoEmpresa"}, {"id", 1}, {"fields", campos}}};
    }

    // The situation of a seat in the seat map's situation packet (the map's fourth packet, which only
    // a TCP client receives): "" for a free seat.
    static std::string SituacaoNoMapa(const Transporte& tcp, const bj::array& mapaArgs, int poltrona)
    {
        // Needs a transport that returns all the outputs, because the situations are at index 3.
        // An error or a seat that is not in the packet comes back as text, so neither can be
        // mistaken for the "" of a free seat.
        Resposta mapa = tcp("TSMHorarios", "CarregarMapaPoltronaOperacaoSimultanea", mapaArgs);
        if (!mapa.Erro.empty()) return mapa.Erro;
        PacoteAberto m(mapa.Saidas.at(3));
        for (int i = 0; i < m.Linhas(); ++i) {
            m.Linha(i);
            if (m["Poltrona"].AsInteger() == poltrona) return m["Situacao"].AsString();
        }
        return "(sem poltrona)";
    }

    // The whole road of seat `poltrona` on one transport; the priced packet comes from `precificar`
    // (the transport itself over TCP).
    void Vender(const Transporte& t, int poltrona, const Transporte& precificar)
    {
        // A failed ASSERT leaves this function but not the test that called it, so Recusar still
        // runs afterwards and therefore opens its own sale.
        const std::string dia = Texto(Amanha());
        // 1. The schedule search: trip 111 at 08:00 with its fare.
        Resposta busca = t("TSMHorarios", "CarregarHorariosParam_v3",
                           {"0002", "0005", "0002", "0005", dia.c_str(), "0002", 60001, 60001, true, false, "1001", "Ida",
                            Texto(rtl::EncodeTime(8, 0, 0, 0)).c_str()});
        ASSERT_EQ(busca.Erro, "");
        {
            PacoteAberto h(busca.Saidas.at(0));
            ASSERT_GE(h.Linhas(), 1);
            // The search may return other trips, which are skipped. Without this flag a result
            // lacking trip 111 would pass with nothing compared.
            bool achou = false;
            for (int i = 0; i < h.Linhas(); ++i) {
                h.Linha(i);
                if (h["Viagem_Id"].AsInteger() != 111) continue;
                achou = true;
                const std::string d = rtl::FormatDateTime("dd/mm/yyyy", Amanha());
                // Values are compared as display text, with a decimal comma. TempoViagem is in
                // minutes: 08:00 to 17:00 is 9 x 60 = 540. In the seat lists each number ends with
                // CR LF, the last one included, and their lengths agree with the counts 2, 2 and
                // 4.
                const std::vector<std::pair<const char*, std::string>> esperado = {
                    {"Horario_Id", "1"}, {"Conexao_Id", "0"}, {"DataHoraSaida", d + " 08:00:00"},
                    {"DataHoraViagem", d + " 08:00:00"}, {"Tipo", "Normal"}, {"Linha_Id", "1"}, {"Linha_Codigo", "1001"},
                    {"Linha_Descricao", "São Paulo x Belo Horizonte"}, {"Linha_Prefixo", "1001"}, {"Sentido", "Ida"},
                    {"Empresa_Codigo", "00001"}, {"Empresa_Nome", "Viação Korvane"}, {"Tarifa", "159,20"},
                    {"TarifaMax", "167,84"}, {"TarifaVisualizar", "159,20"},
                    {"ListaDescontoPoltrona", "01=159,20&15,00;02=167,84&10,00;40=176,48&5,00"},
                    {"Categoria_Codigo", "06"}, {"Categoria_Descricao", "DD"}, {"DataHoraChegada", d + " 17:00:00"},
                    {"TempoViagem", "540"}, {"KmTotal", "585,00"}, {"TipoVeiculo_Id", "1"},
                    {"PoltronaEspecialJovem", "2"}, {"PoltronaEspecialIdoso", "2"}, {"PoltronaEspecialEspacoMulher", "4"},
                    {"PoltronaEspecialJovemIdent", "05\r\n06\r\n"}, {"PoltronaEspecialIdosoIdent", "03\r\n04\r\n"},
                    {"PoltronaEspecialEspacoMulherIdent", "13\r\n14\r\n15\r\n16\r\n"}, {"Viagem_Situacao", ""}, {"Horario_Paralisado", "False"},
                    {"DataViagem", d}, {"Linha_Tipo", "Rodoviário"}, {"TipoVeiculo_DescEmpresa", "Double Deck"}};
                for (const auto& [campo, valor] : esperado) EXPECT_EQ(h[campo].AsString(), valor) << campo;
            }
            EXPECT_TRUE(achou);
        }
        // 2. The seat map: the seat is free.
        const bj::array mapaArgs = {nullptr, nullptr, nullptr, nullptr, nullptr, 1, 111, dia.c_str(), dia.c_str(),
                                    "0002", "0005", "0002", false, 0, 0, ""};
        // The same arguments are used for four calls, before and after the sale, so the change of
        // the seat's situation comes from the sale alone.
        Resposta mapa = t("TSMHorarios", "CarregarMapaPoltronaOperacaoSimultanea", mapaArgs);
        ASSERT_EQ(mapa.Erro, "");
        {
            PacoteAberto andar1(mapa.Saidas.at(0));
            EXPECT_EQ(andar1.Linhas(), 4); // seats 1..12, three to a line
        }
        // Goes through the TCP transport in both tests, as the situation packet is out of reach
        // over REST.
        EXPECT_EQ(SituacaoNoMapa(precificar, mapaArgs, poltrona), "");
        // 3. The marking: a lock of caixa.tiete.
        const std::string partida = Texto(Partida());
        Resposta marca = t("TSMHorarios", "MarcacaoPoltrona_V3",
                           {"0002", "caixa.tiete", "1001", partida.c_str(), "1", "0002", "0005", "0002", "0005", 1,
                            poltrona, false, 0, partida.c_str(), "Marcar"});
        ASSERT_EQ(marca.Erro, "");
        // The lock's number ties the next steps together: it goes into the confirmation request,
        // comes back as Semaforo_Id, and its row must be gone after step 6.
        const int trava = marca.Saidas.at(0).to_number<int>();
        EXPECT_GT(trava, 0);
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id = " + std::to_string(trava)), "1");
        // 4. The seat confirmation: one priced BPe row.
        Resposta conf = precificar("TSMVendas", "ConfirmarMarcacaoPoltronaPDV",
                                   {PedidoConfirmacao(poltrona, trava), korvane::test::PacoteJson(korvane::test::PacotePassagem())});
        // Also sent over TCP in the web client's test, because the priced packet is the second
        // output.
        ASSERT_EQ(conf.Erro, "");
        ASSERT_EQ(conf.Saidas.size(), 4u); // the request, the packet, fMsg, the result
        EXPECT_EQ(conf.Saidas[2], bj::value(""));
        EXPECT_EQ(conf.Saidas[3], bj::value(true));
        // The point of sale fills in what is its own: the passenger, the ticket type, the fare to record
        // and the total.
        bj::value pacote;
        // Declared outside the block because steps 6 and 8 find the ticket by this model and
        // number, while the opened packet ends with the block.
        std::string modelo;
        int numero = 0;
        Currency tarifa;
        {
            PacoteAberto p(conf.Saidas[1]);
            ASSERT_EQ(p.Linhas(), 1);
            EXPECT_EQ(p["Viagem_Id"].AsInteger(), 111);
            EXPECT_EQ(p["Linha_Codigo"].AsString(), "1001");
            EXPECT_EQ(p["Origem_Codigo"].AsString(), "0002");
            EXPECT_EQ(p["Destino_Codigo"].AsString(), "0005");
            EXPECT_EQ(p["Sentido"].AsString(), "Ida");
            EXPECT_EQ(p["Categoria_Codigo"].AsString(), "06");
            EXPECT_EQ(p["DataHoraViagem"].AsDateTime(), Partida());
            EXPECT_EQ(p["Poltrona"].AsInteger(), poltrona);
            EXPECT_EQ(p["Semaforo_Id"].AsInteger(), trava);
            EXPECT_EQ(p["Bilhete_Empresa"].AsString(), "00001");
            // The series is right-aligned to five characters, so series 1 has four spaces in
            // front.
            EXPECT_EQ(p["Bilhete_Serie"].AsString(), "    1");
            modelo = p["Bilhete_Modelo"].AsString();
            numero = p["Bilhete_Numero"].AsInteger();
            EXPECT_EQ(modelo, "BPE0002SP");
            EXPECT_GT(numero, 0);
            tarifa = p["TarifaTela"].AsCurrency();
            // The fare of this very seat, above the 159,20 the search shows for the trip. The same
            // amount must turn up in the recorded ticket as 172.7700 and in the sale's loader as
            // 172,77.
            EXPECT_EQ(tarifa, Currency(172.77));
            EXPECT_EQ(p["TarifaReal"].AsCurrency(), tarifa);
            EXPECT_EQ(p["TaxaEmbarque"].AsCurrency(), Currency(5.25));
            // A reference to the dataset inside p, so the fields are filled in place and the
            // packet is serialised again before p goes away. Steps 6 and 8 both send this edited
            // packet.
            data::TClientDataSet& cds = p.Cds();
            korvane::test::PreencherComoPdv(cds, tarifa, Currency(5.25));
            pacote = korvane::test::PacoteJson(cds.Data());
        }
        // 5. The sale header.
        Resposta venda = t("TSMVendas", "GravarVenda", {1, 2, 60001, 60001});
        ASSERT_EQ(venda.Erro, "");
        // The later steps attach the ticket, the payment and the confirmation to this sale; for
        // now it must be stored unconfirmed, with Confirmada 0.
        const int vendaId = venda.Saidas.at(0).to_number<int>();
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Confirmada, Seccionamento_Id) FROM Venda WHERE Id = " +
                            std::to_string(vendaId)),
                  "Venda|0|2");
        // 6. The fast ticket confirmation: the ticket recorded, the lock gone.
        Resposta fast = t("TSMVendas", "ConfirmarPassagemFast", {pacote, SessaoJson(), vendaId, false});
        ASSERT_EQ(fast.Erro, "");
        EXPECT_EQ(fast.Saidas.at(0), bj::value("")); // Msg
        // The ticket's id is read from the table because REST returns Msg alone. The number is
        // stored padded to ten digits, and the model is trimmed because its column holds a leading
        // space.
        const std::string passagem = ScalarRaw(
            "SELECT Id FROM MyOrb.MSGPA50 WHERE Empresa = '00001' AND TRIM(Modelo) = 'BPE0002SP' AND Bilhete = LPAD(" +
            std::to_string(numero) + ", 10, '0')");
        // Only TCP hands back the remaining outputs, and there the id reported must be the one
        // found in the table.
        if (fast.Saidas.size() > 1) { // over TCP: pVenda_Id, pPassagem_Id, the result
            ASSERT_EQ(fast.Saidas.size(), 4u);
            EXPECT_EQ(fast.Saidas[1], bj::value(0));
            EXPECT_EQ(std::to_string(fast.Saidas[2].to_number<int>()), passagem);
            EXPECT_EQ(fast.Saidas[3], bj::value(true));
        }
        EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Poltrona, SitBilh, TipoBilh, CodOrig, CodDes, CodLin, Tarifa)"
                            " FROM MyOrb.MSGPA50 WHERE Id = " + passagem),
                  std::to_string(poltrona) + "|N|01|0002|0005|1001|" + Decimal4(tarifa));
        // Exactly one link between the sale and the ticket; a second would mean the item was
        // recorded twice.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe WHERE Venda_Id = " + std::to_string(vendaId) +
                            " AND MSGPA50_Id = " + passagem),
                  "1");
        // The recorded ticket takes over from the lock, whose row was counted as 1 after the
        // marking.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA90 WHERE Id = " + std::to_string(trava)), "0");
        // 7. The payment.
        const double total = std::stod(ScalarRaw("SELECT Tarifa + TaxaEmb + Seguro + Pedagio FROM MyOrb.MSGPA50 WHERE Id = " +
                                                 passagem));
        // The amount is the sum of fare, boarding tax, insurance and toll as the server stored
        // them, not as the client's packet has them, so the payment covers the ticket on record.
        Resposta paga = t("TSMPagamento", "GerarPagamento_EmpresaV2", {Pagamento(vendaId, total)});
        ASSERT_EQ(paga.Erro, "");
        EXPECT_EQ(paga.Saidas.at(0), bj::value(1000));
        // 8. The sale confirmation.
        bj::value ecf = json::Marshal(std::make_shared<TZuDadosECF>());
        // Sends the packet of step 6 again, together with the sale's id.
        Resposta valida = t("TSMVendas", "ConfirmarValidarVenda",
                            {pacote, vendaId, "São Paulo x Belo Horizonte", SessaoJson(), 0, ecf});
        ASSERT_EQ(valida.Erro, "");
        if (valida.Saidas.size() > 1) { // over TCP: FTotalDesconto, Id, ADadosECF, the result
            ASSERT_EQ(valida.Saidas.size(), 4u);
            EXPECT_EQ(valida.Saidas[1], bj::value(1000));
            EXPECT_EQ(valida.Saidas[3], bj::value(true));
        }
        // The counterpart of the check after the header: the flag goes from 0 to 1 in this step.
        EXPECT_EQ(ScalarRaw("SELECT Confirmada FROM Venda WHERE Id = " + std::to_string(vendaId)), "1");
        // The confirmation must also leave exactly one log row for this ticket. The operation text
        // may have anything around it, hence the wildcards.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE cBilhet = LPAD(" + std::to_string(numero) +
                            ", 10, '0') AND mOp LIKE '%Confirmação de venda - Confirmação%'"),
                  "1");
        // The map shows the seat sold; the sale's loader shows the ticket.
        Resposta depois = t("TSMHorarios", "CarregarMapaPoltronaOperacaoSimultanea", mapaArgs);
        // On the transport under test the map need only load again; the seat's situation is read
        // over TCP on the next line.
        ASSERT_EQ(depois.Erro, "");
        EXPECT_EQ(SituacaoNoMapa(precificar, mapaArgs, poltrona), "mlVendida");
        Resposta carregada = t("TSMVendas", "CarregarPassagensDaVenda", {vendaId});
        ASSERT_EQ(carregada.Erro, "");
        PacoteAberto c(carregada.Saidas.at(0));
        // One seat was sold under this sale, so one row; the assertion also guards the field reads
        // below.
        ASSERT_EQ(c.Linhas(), 1);
        // Text as the loader shows it: the model padded to ten characters with a leading space,
        // the amounts with a decimal comma. The passenger's data are those put into the packet
        // after the seat confirmation, so they must have survived the recording.
        const std::vector<std::pair<const char*, std::string>> ticket = {
            {"Id", passagem}, {"Codigo", "00001"}, {"Empresa", "00001"}, {"Modelo", " BPE0002SP"}, {"Serie", "    1"},
            {"Bilhete", ScalarRaw("SELECT LPAD(" + std::to_string(numero) + ", 10, '0')")}, {"CodAgExt", "0002"},
            {"Operador", "SAT601"}, {"Saida", rtl::FormatDateTime("dd/mm/yyyy", Amanha())}, {"HorInic", "08:00:00"},
            {"CodLin", "1001"}, {"Sentido", "Ida"}, {"Categ", "06"}, {"Poltrona", std::to_string(poltrona)},
            {"CodOrig", "0002"}, {"CodDes", "0005"}, {"CodEmb", "0002"}, {"Desemb", "0005"}, {"Tarifa", "172,77"},
            {"TaxaEmb", "5,25"}, {"TipoBilh", "01"}, {"TipoBilhete_Descricao", "Normal"}, {"SitBilh", "N"},
            {"NomePass", "MARINA ALVES"}, {"NumDoc", "66.015.432-8"}, {"OrgExp", "SSP"}, {"Fone", "11 98888-1234"},
            {"Agencia_Emitente", "0002 - Rodoviária do Tietê"}, {"Agente_Login", "caixa.tiete"},
            {"Venda_Id", std::to_string(vendaId)}, {"Viagem_Id", "111"}};
        for (const auto& [campo, valor] : ticket) EXPECT_EQ(c[campo].AsString(), valor) << campo;
    }

    // A row at a time line 1001 has no schedule: the schedule's refusal, then the silent abort.
    void Recusar(const Transporte& t)
    {
        // A sale of its own, so the refused ticket has nothing to do with the one sold by Vender.
        Resposta venda = t("TSMVendas", "GravarVenda", {1, 2, 60001, 60001});
        ASSERT_EQ(venda.Erro, "");
        korvane::test::OpcoesPacotePassagem opcoes;
        data::TClientDataSet cds;
        cds.SetData(korvane::test::PacotePassagemBytes(opcoes));
        cds.Append();
        // 03:00 tomorrow, midnight plus three hours. Both the trip's and the departure's time are
        // set to it.
        const rtl::TDateTime semHorario = rtl::IncHour(Amanha(), 3);
        for (auto [nome, valor] : std::vector<std::pair<const char*, rtl::Variant>>{
                 {"Sentido", "Ida"}, {"Poltrona", 30}, {"DataHoraViagem", semHorario}, {"DataHoraSaida", semHorario},
                 {"Empresa_Codigo", "00001"}, {"Bilhete_Empresa", "00001"}, {"Bilhete_Modelo", "BPE0002SP"},
                 {"Bilhete_Serie", "1"}, {"Bilhete_Numero", 99}, {"Linha_Codigo", "1001"}, {"Origem_Codigo", "0002"},
                 {"Destino_Codigo", "0005"}, {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"},
                 {"Categoria_Codigo", "06"}, {"TipoBilhete", "01"}, {"Viagem_Id", 0}, {"Conexao_Id", 0},
                 {"TarifaGravar", Currency(100)}})
            cds.FieldByName(nome).SetValue(valor);
        // The appended row is posted before cds.Data() is turned into the request.
        cds.Post();
        // The expected refusal is asked of the server itself, with the same route, category, time
        // and seat, so the test does not repeat its wording.
        const std::string recusa = std::string(
            t("TSMHorarios", "VerificarHorario",
              {"1001", "0002", "0005", "0002", "0005", "Ida", "06", "hvDataSaida", Texto(semHorario).c_str(),
               Texto(rtl::Now()).c_str(), 30, false, 0})
                .Saidas.at(0)
                .as_string());
        // With an empty refusal the comparison below would accept the abort's text alone.
        ASSERT_NE(recusa, "");
        const int vendaId = venda.Saidas.at(0).to_number<int>();
        Resposta r = t("TSMVendas", "ConfirmarPassagemFast",
                       {korvane::test::PacoteJson(cds.Data()), SessaoJson(), vendaId, false});
        // A refusal is a normal answer: the call itself succeeds, and the reason is in Msg.
        ASSERT_EQ(r.Erro, "");
        // The two texts follow each other with no separator.
        EXPECT_EQ(r.Saidas.at(0), bj::value(recusa + "Operation aborted EAbort"));
        // Over TCP the last output is the function's result, which must be false; over REST Msg is
        // the single output.
        if (r.Saidas.size() > 1) EXPECT_EQ(r.Saidas.back(), bj::value(false));
        // Ticket number 99, padded to ten digits as the table stores it, must not have been
        // recorded.
        EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE Bilhete = '0000000099'"), "0");
    }

    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite. It is static so
    // that PorRest can reach it without a fixture object.
    static inline e2e::Servidor* servidor_ = nullptr;
};

} // namespace

TEST_F(VendaFastPdv, APointOfSaleSellsASeatOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // One TCP client plays both parts, since it receives every output.
    Vender(PorTcp(pdv), 20, PorTcp(pdv));
    Recusar(PorTcp(pdv));
}

TEST_F(VendaFastPdv, AWebClientSellsASeatOverRest)
{
    TcpClient pdv(servidor_->TcpPort);
    // The web client's run still needs a TCP session, for the priced packet and the seat
    // situations.
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));
    // Seat 21, because seat 20 is sold by the TCP test on the same trip.
    Vender(PorRest(), 21, PorTcp(pdv));
    // The refusal needs no priced packet, so it runs over REST from end to end.
    Recusar(PorRest());
}
