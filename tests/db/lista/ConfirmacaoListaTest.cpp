// The list confirmations and the simultaneous-operation confirmations on a test session, on the fare
// engine's small network (trip 100, 0002 x 0005, fare 100.00, boarding fee 5.00): every "Nova"
// marking of the markings packet becomes one priced row, walked by direction and seat.
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/lista/ListaTeste.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/RastroComandos.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;

using namespace listatest;

namespace {

class ConfirmacaoLista : public motortest::MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        ExecRaw(kRedeVenda);
    }
    void SetUp() override
    {
        MotorTeste::SetUp();
        ReiniciarEstoque();
        ExecRaw("UPDATE Parametro SET Valor = '0' WHERE Nome = 'HabilitaPrecificacaoConexao'");
    }

    TSMVendas vendas;

    struct Resposta {
        rtl::Variant passagem, nova, conexao;
        std::string msg;
    };

    template <class P>
    Resposta Lista(const std::shared_ptr<P>& p, const std::vector<Marcacao>& nova,
                   const std::vector<Marcacao>& conexao = {}, bool idaEVolta = false, bool classeTarifaria = false)
    {
        Resposta r{korvane::test::PacotePassagem(), PacoteMarcacoes(nova), PacoteMarcacoes(conexao), {}};
        boost::json::value pedido = json::Marshal(p);
        rpc::Out<std::string> msg;
        bool ok;
        if constexpr (std::is_same_v<P, THorarioConfirmarFastPrecificacao>)
            ok = vendas.ConfirmarMarcacaoSubstituicaoOperacaoSimultanea(pedido, r.passagem, r.nova, r.conexao, msg, false,
                                                                        idaEVolta);
        else if (classeTarifaria)
            ok = vendas.ConfirmarMarcacaoPoltronaClasseTarifaria(pedido, r.passagem, r.nova, r.conexao, msg, false,
                                                                 idaEVolta);
        else
            ok = vendas.ConfirmarMarcacaoPoltrona(pedido, r.passagem, r.nova, r.conexao, msg, false, idaEVolta);
        EXPECT_TRUE(ok);
        return r;
    }

    // The refusal of a list call, and whether the packets stayed as sent.
    std::string Recusa(const std::shared_ptr<THorarioConfirmar>& p, const std::vector<Marcacao>& nova)
    {
        rtl::Variant passagem = korvane::test::PacotePassagem(), marcas = PacoteMarcacoes(nova), conexao;
        const rtl::TBytes enviado = passagem.AsBytes(), marcasEnviadas = marcas.AsBytes();
        boost::json::value pedido = json::Marshal(p);
        rpc::Out<std::string> msg;
        try {
            vendas.ConfirmarMarcacaoPoltrona(pedido, passagem, marcas, conexao, msg, false, false);
        } catch (const std::exception& e) {
            EXPECT_EQ(passagem.AsBytes(), enviado) << "the priced-seat packet changed on a refusal";
            EXPECT_EQ(marcas.AsBytes(), marcasEnviadas) << "the markings packet changed on a refusal";
            EXPECT_NE(msg.Value.find(e.what()), std::string::npos);
            return e.what();
        }
        return "(aceita)";
    }
};

const std::vector<Marcacao> kTres = {
    {"Nova", "Volta", 2}, {"Reservada", "Ida", 1}, {"Nova", "Ida", 10}, {"Nova", "Ida", 3},
};

} // namespace

TEST_F(ConfirmacaoLista, NumbersTheNewMarkingsInTheOrderOfDirectionAndSeat)
{
    Resposta r = Lista(Pedido(), kTres);
    EXPECT_EQ(Coluna(r.passagem, "Poltrona"), (std::vector<std::string>{"3", "10", "2"}));
    EXPECT_EQ(Coluna(r.passagem, "Marcacao_Sentido"), (std::vector<std::string>{"Ida", "Ida", "Volta"}));
    EXPECT_EQ(Coluna(r.passagem, "Bilhete_Numero"), (std::vector<std::string>{"1000", "1001", "1002"}));
    EXPECT_EQ(Coluna(r.passagem, "Bilhete_Modelo"), (std::vector<std::string>{"RODOV", "RODOV", "RODOV"}));
    EXPECT_EQ(Coluna(r.passagem, "Semaforo_Id"), (std::vector<std::string>{"76503", "76510", "76502"}));
    PacoteAberto a(r.passagem);
    for (int i = 0; i < a.Linhas(); ++i) {
        a.Linha(i);
        EXPECT_EQ(a["TarifaTela"].AsCurrency(), rtl::Currency(100));
        EXPECT_EQ(a["TarifaPadrao"].AsCurrency(), rtl::Currency(100));
        EXPECT_EQ(a["TaxaEmbarque"].AsCurrency(), rtl::Currency(5));
        EXPECT_EQ(a["Origem_Nome"].AsString(), "0002 - São Paulo");
        EXPECT_TRUE(a.Nulo("SeguroViagem"));       // not written by the list forms
        EXPECT_TRUE(a.Nulo("eOperacaoSimultanea"));
    }
    // The markings come back as they were sent, every row in its stored order.
    EXPECT_EQ(Coluna(r.nova, "Poltrona"), (std::vector<std::string>{"2", "1", "10", "3"}));

    // On a round trip every marking keeps its own printed form.
    std::vector<Marcacao> proprios = kTres;
    for (Marcacao& m : proprios) m.bilhete = 5000 + m.poltrona;
    r = Lista(Pedido(), proprios, {}, true);
    EXPECT_EQ(Coluna(r.passagem, "Bilhete_Numero"), (std::vector<std::string>{"5003", "5010", "5002"}));
}

TEST_F(ConfirmacaoLista, WithoutNewMarkingsAnswersAnEmptyPacket)
{
    Resposta r = Lista(Pedido(), {{"Reservada", "Ida", 1}, {"Antiga", "Ida", 2}});
    EXPECT_EQ(PacoteAberto(r.passagem).Linhas(), 0);
    EXPECT_EQ(PacoteAberto(r.nova).Linhas(), 2);
}

TEST_F(ConfirmacaoLista, AConnectionReadsTheConnectionMarkings)
{
    auto p = Pedido();
    p->DadosHorario->Conexao_Id = 75001;
    Resposta r = Lista(p, {{"Nova", "Ida", 1, 0}}, {{"Nova", "Ida", 4, 7004}, {"Nova", "Ida", 5, 7005}});
    EXPECT_EQ(Coluna(r.passagem, "Poltrona"), (std::vector<std::string>{"4", "5"}));
    EXPECT_EQ(Coluna(r.passagem, "Bilhete_Numero"), (std::vector<std::string>{"7004", "7005"}));
    EXPECT_EQ(Coluna(r.passagem, "Tipo"), (std::vector<std::string>{"9", "9"}));
    EXPECT_EQ(Coluna(r.nova, "Poltrona"), (std::vector<std::string>{"4", "5"}));
}

TEST_F(ConfirmacaoLista, CompanionRowsOfADisabledPassHolder)
{
    auto p = Pedido();
    p->PasseDeficiente = true;
    p->DadosPasseLivre->Id = 76001;
    p->DadosPasseLivre->Pessoa_Id = 76001;
    p->DadosPasseLivre->Pessoa_Nome = "Titular do Passe";
    p->DadosPasseLivre->Pessoa_RG = "12345";
    p->DadosPasseLivre->Pessoa_Telefone = "1199";
    p->DadosPasseLivre->Pessoa_Acompanhante = "Acompanhante do Titular";
    const std::vector<Marcacao> tres = {{"Nova", "Ida", 1}, {"Nova", "Ida", 2}, {"Nova", "Ida", 3}};
    Resposta r = Lista(p, tres);
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_Nome"),
              (std::vector<std::string>{"Titular do Passe", "Acompanhante do Titular", "Titular do Passe"}));
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_RG"), (std::vector<std::string>{"12345", "", "12345"}));
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_Telefone"), (std::vector<std::string>{"1199", "", "1199"}));
    EXPECT_EQ(Coluna(r.passagem, "MotivoViagem"), (std::vector<std::string>{"Lazer", "Acompanhante", "Lazer"}));
    EXPECT_EQ(Coluna(r.passagem, "DescontoMsgPassagem"),
              (std::vector<std::string>{"Gratuidade", "Gratuidade", "Gratuidade"}));
    // Free seats: nothing to pay, the benefit is the real fare less the engine's discount.
    PacoteAberto livre(r.passagem);
    for (int i = 0; i < livre.Linhas(); ++i) {
        livre.Linha(i);
        EXPECT_EQ(livre["TarifaTela"].AsCurrency(), rtl::Currency());
        EXPECT_EQ(livre["DescontoPercentagem"].AsCurrency(), rtl::Currency(100));
        EXPECT_EQ(livre["DescontoBeneficio"].AsCurrency(),
                  livre["TarifaReal"].AsCurrency() - livre["DescontoValor"].AsCurrency());
    }

    // On a connection the second and the third rows carry the companion.
    p->DadosHorario->Conexao_Id = 75001;
    std::vector<Marcacao> conexao = tres;
    for (Marcacao& m : conexao) m.bilhete = 7000 + m.poltrona;
    r = Lista(p, {}, conexao);
    EXPECT_EQ(Coluna(r.passagem, "Passageiro_Nome"),
              (std::vector<std::string>{"Titular do Passe", "Acompanhante do Titular", "Acompanhante do Titular"}));
}

TEST_F(ConfirmacaoLista, PartialBenefitsAreWrittenAsPartialSenior)
{
    auto p = Pedido();
    p->JovemParcial = true;
    Resposta r = Lista(p, {{"Nova", "Ida", 1}});
    PacoteAberto a(r.passagem);
    const rtl::Currency gravar = a["TarifaTela"].AsCurrency();
    ASSERT_GT(gravar, rtl::Currency());
    EXPECT_EQ(a["TarifaReal"].AsCurrency(), gravar * 2);
    EXPECT_EQ(a["DescontoValor"].AsCurrency(), gravar);
    EXPECT_EQ(a["DescontoBeneficio"].AsCurrency(), gravar);
    EXPECT_EQ(a["DescontoPercentagem"].AsCurrency(), rtl::Currency(50));
    EXPECT_EQ(a["DescontoMsgPassagem"].AsString(), "Idoso Parcial");
}

TEST_F(ConfirmacaoLista, TheContractBalanceCoversEveryNewMarking)
{
    // Per seat: itinerary 45.00 and boarding fee 5.00, three seats 150.00.
    auto p = Pedido();
    p->Contrato->Id = 76001;
    p->Contrato->Origem_Codigo = "0002";
    p->Contrato->Destino_Codigo = "0005";
    p->Contrato->Itinerario_Valor = rtl::Currency(45);
    const std::vector<Marcacao> tres = {{"Nova", "Ida", 1}, {"Nova", "Ida", 2}, {"Nova", "Ida", 3}, {"Reservada", "Ida", 4}};
    p->Contrato->Saldo = rtl::Currency::FromRaw(1499900);
    EXPECT_EQ(Recusa(p, tres), "Saldo insuficiente.");
    p->Contrato->Saldo = rtl::Currency(150);
    EXPECT_EQ(PacoteAberto(Lista(p, tres).passagem).Linhas(), 3);
}

TEST_F(ConfirmacaoLista, ChecksThePrintedFormOfEveryMarking)
{
    // The second number of the list is cancelled in the stock: the call fails and nothing comes back.
    ExecRaw("UPDATE Produto SET ControlaEstoque = 1 WHERE Id = 76000;"
            "INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero, Seccionamento_Id) VALUES"
            " (76000, 76000, 1000, 2), (76001, 76000, 1001, 2), (76002, 76000, 1002, 2);"
            "UPDATE ProdutoIndividual SET Cancelado = 1 WHERE Id = 76001");
    EXPECT_EQ(Recusa(Pedido(), kTres),
              "Operação não permitida porque o impresso está cancelado.\rEmpresa: 00001, Modelo: RODOV, Série: A, Número: 1001.");

    // An ECF model skips the check; so does a sale (tpVenda), numbered from the form it brings.
    auto ecf = Pedido();
    ecf->Modelo_Codigo = "ecf01";
    EXPECT_EQ(PacoteAberto(Lista(ecf, kTres).passagem).Linhas(), 3);
    auto venda = Pedido();
    venda->TipoConfirmacao = tpVenda;
    venda->FImpresso->Empresa_Codigo = "00001";
    venda->FImpresso->Modelo_Codigo = "RODOV";
    venda->FImpresso->Serie_Codigo = "A";
    venda->FImpresso->Bilhete_Numero = 1001;
    EXPECT_EQ(Coluna(Lista(venda, kTres).passagem, "Bilhete_Numero"), (std::vector<std::string>{"1001", "1002", "1003"}));
}

TEST_F(ConfirmacaoLista, SimultaneousOperationWritesItsFlagOnEveryRow)
{
    for (bool simultanea : {true, false}) {
        auto p = PedidoLista<THorarioConfirmarFastPrecificacao>();
        p->DadosHorario = std::make_shared<TDadosConsultaHorarioFastPrecificacao>();
        Horario(*p->DadosHorario);
        p->eOperacaoSimultanea = simultanea;
        p->Crianca = true; // not a free flag of the list form
        Resposta r = Lista(p, kTres);
        const std::string texto = simultanea ? "True" : "False";
        EXPECT_EQ(Coluna(r.passagem, "eOperacaoSimultanea"), (std::vector<std::string>{texto, texto, texto}));
        EXPECT_EQ(Coluna(r.passagem, "TarifaTela"), (std::vector<std::string>{"100,00", "100,00", "100,00"}));
    }
}

namespace {

// The outside pricing service of schedule 10 answers nothing usable: the first fare run leaves the
// leg at 0.
class SegundaTentativa : public ConfirmacaoLista {
protected:
    static void SetUpTestSuite()
    {
        ConfirmacaoLista::SetUpTestSuite();
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 1000);
    }
    static void TearDownTestSuite()
    {
        TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000);
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL'");
        ConfirmacaoLista::TearDownTestSuite();
    }
    void SetUp() override
    {
        ConfirmacaoLista::SetUp();
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('PrecificacaoVedidIrirURL', " +
                korvane::test::QuotedRaw(fake.UrlBase()) + ");"
                " INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id) VALUES"
                " (76090, 'Fora', 'VedidIrir', 'Acréscimo', 10)");
        fake.ResponderCorpo("indisponível", 503);
    }

    fakes::FakePrecificacao fake;
};

} // namespace

TEST_F(SegundaTentativa, OnlyThePlainListPricesAgainWithoutTheService)
{
    const std::vector<Marcacao> duas = {{"Nova", "Ida", 1}, {"Nova", "Ida", 2}};
    EXPECT_EQ(Coluna(Lista(Pedido(), duas).passagem, "TarifaTela"), (std::vector<std::string>{"100,00", "100,00"}));
    auto classe = PedidoLista<THorarioConfirmarClasseTarifaria>();
    classe->DadosHorario = std::make_shared<TDadosConsultaHorario>();
    Horario(*classe->DadosHorario);
    EXPECT_EQ(Coluna(Lista(classe, duas, {}, false, true).passagem, "TarifaTela"),
              (std::vector<std::string>{"0,00", "0,00"}));
}

// The single-seat method: the request object comes back, eOperacaoSimultanea is never written, and a
// connection seat gets the connection fare run whatever HabilitaPrecificacaoConexao says.
TEST_F(ConfirmacaoLista, TheSingleSeatSimultaneousOperationAlwaysRunsTheConnectionRule)
{
    ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'HabilitaPrecificacaoConexao'");
    auto p = korvane::test::PedidoConfirmacao<THorarioConfirmarFastPrecificacao>();
    Horario(*p->DadosHorario);
    p->DadosHorario->Linha_Id = 1;
    p->DadosHorario->Conexao_Id = 75001;
    p->Agencia_Codigo = "0002";
    p->DataVenda = rtl::TDateTime(rtl::EncodeDate(2027, 3, 1) + rtl::EncodeTime(9, 15, 0, 0));
    p->DataViagem = kViagem;
    p->Origem_Codigo = p->Embarque_Codigo = "0002";
    p->Destino_Codigo = p->Desembarque_Codigo = "0005";
    p->Empresa_Codigo = p->FImpresso->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "RODOV";
    p->Serie_Codigo = "A";
    p->Bilhete_Inicial = 1000;
    p->PoltronaSelecionada = 4;
    p->eOperacaoSimultanea = true;
    p->Sessao->Usuario_Id = 7;
    p->Sessao->Seccionamento_Id = 2;
    p->Sessao->Seccionamento_Codigo = "0002";
    rtl::Variant pacote = korvane::test::PacotePassagem();
    rpc::Out<std::string> msg;
    auto pedido = p;
    ASSERT_TRUE(vendas.ConfirmarMarcacaoPoltronaOperacaoSimultanea(pedido, pacote, msg));
    EXPECT_EQ(pedido, p);
    PacoteAberto a(pacote);
    ASSERT_EQ(a.Linhas(), 1);
    EXPECT_TRUE(a.Nulo("eOperacaoSimultanea"));
    EXPECT_EQ(a["Tipo"].AsString(), "9");
    // The rule searches of the fare runs, by their exclusive-connection argument: the connection run
    // and the seat's own.
    std::vector<std::string> exclusivo;
    for (const std::string& c : motortest::Chamadas()) {
        std::vector<std::string> partes;
        std::size_t de = 0;
        for (std::size_t ate; (ate = c.find('|', de)) != std::string::npos; de = ate + 1) partes.push_back(c.substr(de, ate - de));
        partes.push_back(c.substr(de));
        ASSERT_EQ(partes.size(), 20u) << c;
        exclusivo.push_back(partes[17]);
    }
    EXPECT_EQ(exclusivo, (std::vector<std::string>{"1", "0"}));
}

// The list forms post their rows without the passenger's name and the sale date, which the point of
// sale marks required; any other required field still fails the call.
TEST_F(ConfirmacaoLista, OnlyThePassengerNameAndTheSaleDateStopBeingRequired)
{
    korvane::test::OpcoesPacotePassagem opcoes;
    opcoes.Obrigatorios = {"DataVenda", "Passageiro_Nome"};
    Resposta r{korvane::test::PacotePassagem(opcoes), PacoteMarcacoes(kTres), PacoteMarcacoes({}), {}};
    boost::json::value pedido = json::Marshal(Pedido());
    rpc::Out<std::string> msg;
    ASSERT_TRUE(vendas.ConfirmarMarcacaoPoltrona(pedido, r.passagem, r.nova, r.conexao, msg, false, false));
    EXPECT_EQ(PacoteAberto(r.passagem).Linhas(), 3);

    opcoes.Obrigatorios.push_back("Passageiro_Celular");
    rtl::Variant passagem = korvane::test::PacotePassagem(opcoes);
    EXPECT_EQ(korvane::test::ErrorMessage([&] {
                  vendas.ConfirmarMarcacaoPoltrona(pedido, passagem, r.nova, r.conexao, msg, false, false);
              }),
              "Field 'Passageiro_Celular' must have a value");
}

// What a list costs in statements: the stops of every marking in one read, the line's id and the
// reference rows once; a further seat adds only what prices and checks that seat.
TEST_F(ConfirmacaoLista, AFurtherSeatAddsOnlyItsOwnStatements)
{
    using korvane::test::ComandosDe;
    using korvane::test::Quantos;
    Lista(Pedido(), {{"Nova", "Ida", 1}}); // the session's connections opened outside the count
    ReiniciarEstoque();
    const auto uma = ComandosDe([&] { Lista(Pedido(), {{"Nova", "Ida", 1}}); });
    ReiniciarEstoque();
    const auto tres = ComandosDe([&] { Lista(Pedido(), {{"Nova", "Ida", 1}, {"Nova", "Ida", 2}, {"Nova", "Ida", 3}}); });
    for (const auto* comandos : {&uma, &tres}) {
        EXPECT_EQ(Quantos(*comandos, "JOIN Seccionamento s ON s.Codigo = x.Codigo"), 1);
        EXPECT_EQ(Quantos(*comandos, "SELECT Nome FROM Seccionamento"), 0);
        EXPECT_EQ(Quantos(*comandos, "SELECT Id FROM Linha WHERE Codigo"), 1);
        EXPECT_EQ(Quantos(*comandos, "FROM ViagemMotivoTipo"), 1);
        EXPECT_EQ(Quantos(*comandos, "Func_ICMSEquivalencia"), 1);
    }
    const std::size_t porPoltrona = (tres.size() - uma.size()) / 2;
    std::printf("list confirmation: %zu statements for one seat, %zu for three (%zu a further seat)\n", uma.size(),
                tres.size(), porPoltrona);
    EXPECT_LE(porPoltrona, 6u) << korvane::test::Listar(tres);
}
