// The single-seat confirmation priced by the fare module, on the small fare network of the fare
// module's tests: line 1001, 0002 Tietê (SP) to 0005 Belo Horizonte (MG), fare 100.00 (reference
// 110.00), a line rule of the effective discount of 10 %, ICMS SP x MG 12 %, other taxes 5 %. The
// trip leaves at 08:00 on 2027-03-02; the schedule of 08:00 sells senior tickets under a rule by date.
#include "common/uTipo/Horario.h"
#include "common/uTipo/Tarifa.h"
#include "modules/vendas/ConfirmacaoTarifa.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/fast/FastTeste.h"
#include "tests/db/horarios/HorariosTeste.h"
#include "tests/db/tarifa/RedeTarifa.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace korvane::test;
using rtl::Currency;

namespace {

using fasttest::kConfirmacao;

rtl::TDateTime Partida() { return rtl::EncodeDateTime(2027, 3, 2, 8, 0, 0, 0); }

// A seat 12 of trip 77001 on 0002 x 0005, a printed form (no series asked) sold on 2027-03-01.
std::shared_ptr<THorarioConfirmarFast> Pedido()
{
    auto p = std::make_shared<THorarioConfirmarFast>();
    p->Sessao = std::make_shared<TSessao>();
    p->Sessao->Usuario_Id = 77001;
    p->Sessao->Seccionamento_Id = 2;
    p->Sessao->Seccionamento_Codigo = "0002";
    p->DadosHorario = std::make_shared<TDadosConsultaHorarioFast>();
    p->DadosHorario->DataHoraViagem = p->DadosHorario->DataHoraSaida = Partida();
    p->DadosHorario->Linha_Codigo = "1001";
    p->DadosHorario->Empresa_Codigo = "00001";
    p->DadosHorario->Sentido = "Ida";
    p->DadosHorario->Viagem_Id = 77001;
    p->DadosPasseLivre = std::make_shared<TPasseLivre>();
    p->FImpresso = std::make_shared<TImpressoPersistent>();
    p->Contrato = std::make_shared<TContrato>();
    p->Agencia_Codigo = "0002";
    p->DataVenda = rtl::EncodeDateTime(2027, 3, 1, 9, 0, 0, 0);
    p->DataViagem = Partida();
    p->Origem_Codigo = p->Embarque_Codigo = "0002";
    p->Destino_Codigo = p->Desembarque_Codigo = "0005";
    p->Empresa_Codigo = "00001";
    p->Modelo_Codigo = "A1";
    p->Serie_Codigo = "1";
    p->Bilhete_Inicial = 5001;
    p->PoltronaSelecionada = 12;
    p->TipoConfirmacao = tpVenda;
    return p;
}

class ConfirmacaoFast : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServicoDeTeste();
        ExecRaw(kRedeTarifa);
        ExecRaw(kConfirmacao);
        ExecRaw(kParametrosHorarios);
    }
    static void TearDownTestSuite() { ExecRaw(kRedeTarifaFim); }

    // The answer packet.
    rtl::Variant Confirmar(std::shared_ptr<THorarioConfirmarFast> pedido, const OpcoesPacotePassagem& opcoes = {})
    {
        rtl::Variant pacote = PacotePassagem(opcoes);
        rpc::Out<std::string> msg;
        EXPECT_TRUE(vendas.ConfirmarMarcacaoPoltronaFast(pedido, pacote, msg));
        return pacote;
    }
    std::string Falha(std::shared_ptr<THorarioConfirmarFast> pedido)
    {
        rtl::Variant pacote = PacotePassagem();
        rpc::Out<std::string> msg;
        return ErrorMessage([&] { vendas.ConfirmarMarcacaoPoltronaFast(pedido, pacote, msg); });
    }

    SessaoDeTeste sessao;
    TSMVendas vendas;
};

Currency M(const PacoteAberto& p, const char* campo) { return p[campo].AsCurrency(); }

Currency C(double v) { return Currency(v); }

// The expected money of a row, to the cent.
struct Valores {
    double tela, icms, outros, real, promocional, valor, percentagem;
};

void ConferirValores(const PacoteAberto& p, const Valores& v, const std::string& caso)
{
    EXPECT_EQ(M(p, "TarifaTela"), C(v.tela)) << caso;
    EXPECT_EQ(M(p, "TarifaPadrao"), C(v.tela)) << caso;
    EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), v.icms) << caso;
    EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), v.outros) << caso;
    EXPECT_EQ(M(p, "TarifaReal"), C(v.real)) << caso;
    EXPECT_EQ(M(p, "TarifaPromocional"), C(v.promocional)) << caso;
    EXPECT_EQ(M(p, "DescontoValor"), C(v.valor)) << caso;
    EXPECT_EQ(M(p, "DescontoPercentagem"), C(v.percentagem)) << caso;
}

} // namespace

// Fare 100.00, reference 110.00: the benefit fares computed from the fare module's answer. ICMS (12 %)
// and Outros (5 %) follow the working fare, which TarifaTela shows.
TEST_F(ConfirmacaoFast, BenefitFaresAreComputedFromTheFareModulesAnswer)
{
    struct Caso {
        const char* nome;
        std::function<void(THorarioConfirmarFast&)> marcar;
        Valores v;
        const char* msg;
        const char* tipo;
    } casos[] = {
        {"a full fare", [](THorarioConfirmarFast&) {}, {100, 12, 5, 100, 0, 0, 0}, "", ""},
        // Crianca is a free flag of this generation; the working fare still bears the taxes.
        {"a child rides free", [](THorarioConfirmarFast& p) { p.Crianca = true; }, {0, 12, 5, 100, 0, 0, 0}, "", ""},
        {"a partial senior: half the reference fare",
         [](THorarioConfirmarFast& p) { p.IdosoParcial = true; }, {55, 6.6, 2.75, 110, 55, 0, 0}, "", ""},
        // The partial youth flag clears the free one: half fare, not free.
        {"partial youth with the youth flag",
         [](THorarioConfirmarFast& p) { p.JovemParcial = p.Jovem = true; }, {55, 6.6, 2.75, 110, 55, 0, 0}, "", ""},
        {"a partial disabled pass", [](THorarioConfirmarFast& p) { p.PasseDeficienteParcial = true; },
         {55, 6.6, 2.75, 110, 55, 0, 0}, "", ""},
        // The senior rule: 40 % of the fare.
        {"a senior seat under the rule", [](THorarioConfirmarFast& p) { p.IdosoParcial = p.MelhorIdade = true; },
         {60, 7.2, 3, 100, 60, 40, 40}, "", "5"},
        {"the senior rule alone is no benefit here", [](THorarioConfirmarFast& p) { p.MelhorIdade = true; },
         {100, 12, 5, 100, 0, 0, 0}, "", ""},
        // The confirmed promotional sale: 20 % of the real fare.
        {"a promotional action", [](THorarioConfirmarFast& p) { p.AcaoPromocional = true; p.AcaoPromocional_Id = 77001; },
         {80, 9.6, 4, 100, 80, 20, 20}, "PROMO 20", ""},
        // An unconfirmed one writes nothing and leaves the working fare at 0.
        {"an unconfirmed promotional action",
         [](THorarioConfirmarFast& p) { p.AcaoPromocional = true; p.AcaoPromocional_Id = 77002; },
         {0, 0, 0, 100, 0, 0, 0}, "", ""},
    };
    for (const Caso& c : casos) {
        auto pedido = Pedido();
        c.marcar(*pedido);
        PacoteAberto p(Confirmar(pedido));
        ConferirValores(p, c.v, c.nome);
        EXPECT_EQ(p["DescontoMsgPassagem"].AsString(), c.msg) << c.nome;
        EXPECT_EQ(p["Tipo"].AsString(), c.tipo) << c.nome;
        EXPECT_EQ(M(p, "DescontoAutorizado"), Currency()) << c.nome;
        EXPECT_EQ(p["Bilhete_Numero"].AsInteger(), 5001) << c.nome;
        EXPECT_EQ(M(p, "Seguro"), C(3.6)) << c.nome;
        EXPECT_EQ(M(p, "TaxaEmbarque"), C(5.25)) << c.nome;
        EXPECT_EQ(M(p, "Adicional"), C(1.5)) << c.nome;
    }
}

TEST_F(ConfirmacaoFast, FreeSeatColumnsAndThePromotionalType)
{
    auto crianca = Pedido();
    crianca->Crianca = true;
    PacoteAberto c(Confirmar(crianca));
    EXPECT_EQ(M(c, "DescontoBeneficio"), C(100)); // the real fare less the fare's discount
    EXPECT_EQ(M(c, "DescontoRecurso"), Currency());
    EXPECT_EQ(M(c, "DescontoEfetivo"), Currency());

    auto promo = Pedido();
    promo->AcaoPromocional = true;
    promo->AcaoPromocional_Id = 77001;
    PacoteAberto a(Confirmar(promo));
    EXPECT_EQ(a["TarifaTipo"].AsString(), "Líquida");
    EXPECT_EQ(a["RecursoTipo"].AsString(), "Líquida");
}

// On 0042 x 0005 the fare module answers 70.00 with a line resource of 7.00 (10 %).
TEST_F(ConfirmacaoFast, TheSeniorRuleTakesTheResourceDiscountFirst)
{
    auto pedido = Pedido();
    pedido->Origem_Codigo = pedido->Embarque_Codigo = "0042";
    pedido->IdosoParcial = pedido->MelhorIdade = true;
    PacoteAberto p(Confirmar(pedido));
    // 70 - 7 = 63; 40 % of it is 25.20; the real fare 70 less 25.20.
    EXPECT_EQ(M(p, "TarifaTela"), C(44.8));
    EXPECT_EQ(M(p, "DescontoValor"), C(25.2));
    EXPECT_EQ(M(p, "DescontoRecurso"), C(7));
    EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), 2.24);
    EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), 0); // no equivalence within MG
}

// A line without a schedule that sells senior tickets at that time: the call fails with the rule's
// empty message; the client's packet is left as sent.
TEST_F(ConfirmacaoFast, ASeniorSeatOnAScheduleThatSellsNoneFailsWithAnEmptyMessage)
{
    auto pedido = Pedido();
    pedido->IdosoParcial = pedido->MelhorIdade = true;
    pedido->DadosHorario->DataHoraSaida = rtl::EncodeDateTime(2027, 3, 2, 9, 0, 0, 0);
    const rtl::Variant enviado = PacotePassagem();
    rtl::Variant pacote = enviado;
    rpc::Out<std::string> msg;
    EXPECT_EQ(ErrorMessage([&] { vendas.ConfirmarMarcacaoPoltronaFast(pedido, pacote, msg); }), "");
    EXPECT_EQ(pacote.AsBytes(), enviado.AsBytes());
}

// The contract works on the working fare: the surcharge raises TarifaTela and the taxes.
TEST_F(ConfirmacaoFast, TheContractChangesTheFareItself)
{
    struct Caso {
        const char* nome;
        double acrescimo, desconto, saldo;
        const char* erro; // "" for none
        double tela, icms, valorAcrescimo, valorDesconto;
    } casos[] = {
        // 12.345 % of 100.00: 12.35 to the cent, then 12.4 to one decimal.
        {"surcharge 12.345 %", 12.345, 0, 0, "", 112.4, 13.49, 12.4, 0},
        {"discount 100 %", 0, 100, 0, "", 0, 0, 0, 100},
        // The balance covers the fare and the fees: 100.00 + 5.25 + 3.60 + 1.50.
        {"balance exact", 0, 0, 110.35, "", 100, 12, 0, 0},
        {"balance a cent short", 0, 0, 110.34, "Saldo insuficiente.", 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        auto pedido = Pedido();
        pedido->Contrato->Id = 77001;
        pedido->Contrato->AssumeRegraDescto = true;
        pedido->Contrato->PercAcrescimo = C(c.acrescimo);
        pedido->Contrato->PercDesconto = C(c.desconto);
        pedido->Contrato->Saldo = C(c.saldo);
        if (*c.erro) {
            EXPECT_EQ(Falha(pedido), c.erro) << c.nome;
            continue;
        }
        PacoteAberto p(Confirmar(pedido));
        EXPECT_EQ(M(p, "TarifaTela"), C(c.tela)) << c.nome;
        EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), c.icms) << c.nome;
        EXPECT_EQ(M(p, "Contrato_ValorAcrescimo"), C(c.valorAcrescimo)) << c.nome;
        EXPECT_EQ(M(p, "Contrato_ValorDesconto"), C(c.valorDesconto)) << c.nome;
        // The contract values go back with the request object.
        EXPECT_EQ(pedido->Contrato->ValorAcrescimo, C(c.valorAcrescimo)) << c.nome;
    }
}

// Without AssumeRegraDescto the contract drops the resource discount of the row.
TEST_F(ConfirmacaoFast, AContractWithoutTheDiscountRuleDropsTheResourceDiscount)
{
    for (bool assume : {true, false}) {
        auto pedido = Pedido();
        pedido->Origem_Codigo = pedido->Embarque_Codigo = "0042";
        pedido->Contrato->Id = 77001;
        pedido->Contrato->AssumeRegraDescto = assume;
        PacoteAberto p(Confirmar(pedido));
        EXPECT_EQ(M(p, "DescontoRecurso"), assume ? C(7) : Currency()) << assume;
        EXPECT_EQ(M(p, "TarifaTela"), C(70)) << assume;
    }
}

TEST_F(ConfirmacaoFast, ANullRequestOrAMissingNestedObjectIsAPlainError)
{
    EXPECT_EQ(Falha(nullptr), "Requisição de confirmação não informada.");
    auto semHorario = Pedido();
    semHorario->DadosHorario.reset();
    EXPECT_EQ(Falha(semHorario), "Requisição de confirmação sem DadosHorario.");
}

// ---- Rules the fare module of this network does not answer --------------------------------------

namespace {

// The engine with the fare module's answer completed by a connection rule (the step-7 run) and an
// effective discount of a given type, to price the paths that depend on them.
class MotorComRegra : public confirmacao::TConfirmacaoTarifa {
public:
    using TConfirmacaoTarifa::TConfirmacaoTarifa;
    std::string ConexaoTipo;
    double ConexaoPercentual = 0;
    std::string EfetivoTipo;
    double EfetivoValor = 0, DescontoValorFare = 0;

    void CalcularTarifa(bool conexao, bool d) override
    {
        TConfirmacaoTarifa::CalcularTarifa(conexao, d);
        TTarifaDesconto_v2& t = *Tarifa2;
        if (conexao) {
            t.DescontoBusca->Efetivo->SetTipoTarifa(ConexaoTipo);
            t.DescontoBusca->Efetivo->SetPercentagem(Currency(ConexaoPercentual));
            return;
        }
        t.DescontoProgressivo->DesctoEfetivo = std::make_shared<TDesctoEfetivo>();
        t.DescontoProgressivo->DesctoEfetivo->TipoTarifa = EfetivoTipo;
        t.DescontoProgressivo->DescEfetivo = Currency(EfetivoValor);
        t.DescontoValor = Currency(DescontoValorFare);
    }
};

} // namespace

class ConfirmacaoFastRegras : public ConfirmacaoFast {
protected:
    rtl::Variant ConfirmarCom(std::shared_ptr<THorarioConfirmarFast> pedido, const std::function<void(MotorComRegra&)>& regra)
    {
        confirmacao::TPedidoConfirmacao normal = confirmacao::Normalizar(*pedido);
        MotorComRegra motor(vendas, confirmacao::GeracaoFast, normal);
        regra(motor);
        return motor.ConfirmarUmaPoltrona(PacotePassagem());
    }
};

// A connection of trip 77001: HorarioConexao 77001 grants its discount on this leg, 77002 on the other.
TEST_F(ConfirmacaoFastRegras, TheConnectionDiscountOfTheGrantingLegChangesTheWorkingFare)
{
    struct Caso {
        const char* nome;
        std::int32_t conexao;
        const char* tipo;
        double tela, efetivo, valor, icms;
        const char* tarifaTipo;
    } casos[] = {
        // 10 % of the real fare 100.00, taken off the rounded fare.
        {"this leg, a net rule", 77001, "Líquida", 90, 0, 10, 10.8, "Líquida"},
        // Another type keeps the fare and books the discount as effective.
        {"this leg, a full-fare rule", 77001, "Cheia", 100, 10, 10, 12, "Cheia"},
        // The other leg: the fare module's columns, the working fare untouched.
        {"the other leg", 77002, "Líquida", 100, 0, 0, 12, ""},
    };
    for (const Caso& c : casos) {
        auto pedido = Pedido();
        pedido->DadosHorario->Conexao_Id = c.conexao;
        pedido->ConexaoOrigem_Codigo = "0002";
        pedido->ConexaoDestino_Codigo = "0005";
        PacoteAberto p(ConfirmarCom(pedido, [&](MotorComRegra& m) {
            m.ConexaoTipo = c.tipo;
            m.ConexaoPercentual = 10;
        }));
        EXPECT_EQ(M(p, "TarifaTela"), C(c.tela)) << c.nome;
        EXPECT_EQ(M(p, "TarifaPadrao"), C(c.tela)) << c.nome;
        EXPECT_EQ(M(p, "DescontoEfetivo"), C(c.efetivo)) << c.nome;
        EXPECT_EQ(M(p, "DescontoValor"), C(c.valor)) << c.nome;
        EXPECT_EQ(M(p, "TarifaReal"), C(100)) << c.nome;
        EXPECT_EQ(p["TarifaTipo"].AsString(), c.tarifaTipo) << c.nome;
        EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), c.icms) << c.nome;
        EXPECT_EQ(p["Tipo"].AsString(), "9") << c.nome;
    }
}

// DescontoLiquido: the fare's discount value when the effective discount is of the type "Líquida".
TEST_F(ConfirmacaoFastRegras, TheNetDiscountValueOfANetEffectiveDiscount)
{
    struct Caso {
        const char* nome;
        bool senior;
        const char* tipo;
        bool liquido;
        double tela, efetivo;
    } casos[] = {
        {"a full fare, net discount", false, "Líquida", true, 100, 5},
        {"a full fare, other type", false, "Cheia", false, 100, 5},
        // The senior rule on 100.00 less 5.00: 40 % of 95.00 is 38.00; a net discount stays off.
        {"a senior seat, net discount", true, "Líquida", true, 57, 0},
        {"a senior seat, other type", true, "Cheia", false, 62, 5},
    };
    for (const Caso& c : casos) {
        auto pedido = Pedido();
        pedido->IdosoParcial = pedido->MelhorIdade = c.senior;
        PacoteAberto p(ConfirmarCom(pedido, [&](MotorComRegra& m) {
            m.EfetivoTipo = c.tipo;
            m.EfetivoValor = 5;
            m.DescontoValorFare = 12.34;
        }));
        EXPECT_EQ(p.Nulo("DescontoLiquido"), !c.liquido) << c.nome;
        if (c.liquido) EXPECT_EQ(M(p, "DescontoLiquido"), C(12.34)) << c.nome;
        EXPECT_EQ(M(p, "TarifaTela"), C(c.tela)) << c.nome;
        EXPECT_EQ(M(p, "DescontoEfetivo"), C(c.efetivo)) << c.nome;
    }
    // The field is required of a packet when the step writes it.
    auto pedido = Pedido();
    confirmacao::TPedidoConfirmacao normal = confirmacao::Normalizar(*pedido);
    MotorComRegra motor(vendas, confirmacao::GeracaoFast, normal);
    motor.EfetivoTipo = "Líquida";
    EXPECT_NE(ErrorMessage([&] { motor.ConfirmarUmaPoltrona(PacotePassagem({.Sem = {"DescontoLiquido"}})); }),
              "(no error)");
}

// ---- A ticket the legacy record already holds -----------------------------------------------------

namespace {

// Ticket 5001 of the printed form 00001 / A1 / 1, sold on 2027-02-20 without a seat, with its
// discount row (model and series trimmed, as the discount writer stores them); user 77001 without
// grants.
const char* const kRegistrada = R"SQL(
DELETE FROM Usuarios WHERE IdUser = 77001;
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (77001, 'fast', 'Fast', 100);
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 77000 AND 77999; DELETE FROM MyOrb.DescontoItem WHERE Desconto_Id = 77001;
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, Venda, Poltrona, TipoBilh, NomePass, Fone, NumDoc,
  OrgExp, CodEmb, Desemb, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, SitBilh) VALUES
 (77001, '00001', '        A1', '    1', '0000005001', '2027-02-20 10:00:00', NULL, '00', 'ANA', '1130000000',
  '12345678', 'cnh', '0002', '0005', 45.5, 1.2, 5.25, 2, 0.5, 'N');
INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES
 (77001, '00001', 'A1', '1', '0000005001', 'Recurso', 4.55);
)SQL";

} // namespace

TEST_F(ConfirmacaoFast, ARecordedTicketIsCopiedAfterItsRefusals)
{
    ExecRaw(kRegistrada);
    auto pedido = Pedido();
    pedido->TipoConfirmacao = tpConfirmacao;
    pedido->FImpresso->Utilizado = true;
    PacoteAberto p(Confirmar(pedido));
    EXPECT_TRUE(p["Registrada"].AsBoolean());
    EXPECT_EQ(M(p, "TarifaTela"), C(45.5));
    EXPECT_EQ(M(p, "TarifaPadrao"), C(45.5));
    EXPECT_EQ(M(p, "DescontoRecurso"), C(4.55));
    EXPECT_EQ(M(p, "Adicional"), C(2.5)); // toll and ferry
    EXPECT_EQ(p["Passageiro_Nome"].AsString(), "ANA");
    EXPECT_EQ(p["Passageiro_OrgaoExp"].AsString(), "cnh");

    // Not yet used: priced as a new ticket.
    pedido = Pedido();
    pedido->TipoConfirmacao = tpConfirmacao;
    PacoteAberto nova(Confirmar(pedido));
    EXPECT_FALSE(nova["Registrada"].AsBoolean());
    EXPECT_EQ(M(nova, "TarifaTela"), C(100));

    // A seat already marked, another boarding stop.
    const struct {
        const char* sql;
        const char* erro;
    } recusas[] = {
        {"UPDATE MyOrb.MSGPA50 SET Poltrona = '07' WHERE Id = 77001",
         "A passagem 5001 não pode ser confirmada porque já está marcada."},
        {"UPDATE MyOrb.MSGPA50 SET Poltrona = NULL, CodEmb = '0003' WHERE Id = 77001",
         "Não é permitido alterar o embarque da passagem 5001."},
    };
    for (const auto& r : recusas) {
        ExecRaw(r.sql);
        auto recusado = Pedido();
        recusado->TipoConfirmacao = tpConfirmacao;
        recusado->FImpresso->Utilizado = true;
        EXPECT_EQ(Falha(recusado), r.erro);
    }
    ExecRaw("DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 77000 AND 77999; DELETE FROM MyOrb.DescontoItem WHERE Desconto_Id = 77001");
}
