// The three dynamic-pricing single-seat confirmations on a test session, on the fare engine's small
// network (trip 100, 0002 x 0005, fare 100.00, boarding fee 5.00) with the outside pricing service
// faked: where the generations differ (the second fare attempt, the columns each writes, the fare
// class, the packet fields each needs, the log line) and what they share (the request back, the
// failure that leaves the packet as sent).
#include "host/uConfigLocal.h"
#include "modules/precificacao/uSMPrecificacaoVedidIrir.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/dinamica/DinamicaDados.h"
#include "tests/db/motortarifa/MotorTarifaTeste.h"
#include "tests/fakes/FakePrecificacao.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using korvane::test::ExecRaw;
using korvane::test::OpcoesPacotePassagem;
using korvane::test::PacoteAberto;
using rtl::Currency;
using dinamicatest::kRedeVenda;
using dinamicatest::Pedido;

namespace {

Currency C(double v) { return Currency(v); }

enum Geracao { G1, G2, G3 };
const char* Nome(Geracao g) { return g == G1 ? "first" : g == G2 ? "second" : "third"; }

// The request fields a test sets, applied to the request class of any generation (a field the class
// lacks is left out).
struct Ajustes {
    std::int32_t Conexao_Id = 0;
    bool Crianca = false;
    bool IdosoParcial = false;
    bool eOperacaoSimultanea = false;
    std::int32_t ClasseTarifaria_Id = 0;
    Currency ClasseTarifaria_Percentual{};
};

template <class P> void Aplicar(P& p, const Ajustes& a)
{
    if (a.Conexao_Id != 0) {
        p.DadosHorario->Conexao_Id = a.Conexao_Id;
        p.ConexaoOrigem_Codigo = p.ConexaoEmbarque_Codigo = "0002";
        p.ConexaoDestino_Codigo = p.ConexaoDesembarque_Codigo = "0005";
    }
    p.Crianca = a.Crianca;
    p.IdosoParcial = a.IdosoParcial;
    if constexpr (requires { p.eOperacaoSimultanea; }) p.eOperacaoSimultanea = a.eOperacaoSimultanea;
    if constexpr (requires { p.ClasseTarifaria_Id; }) {
        p.ClasseTarifaria_Id = a.ClasseTarifaria_Id;
        p.ClasseTarifaria_Descricao = "Janela";
        p.ClasseTarifaria_Tipo = "Acréscimo";
        p.ClasseTarifaria_Percentual = a.ClasseTarifaria_Percentual;
        p.ClasseTarifaria_ValorAcrescimo = C(99); // never read: the surcharge comes from the percentage
    }
}

// The answer of one call: the packet and the request as they came back, or the failure.
struct Resposta {
    bool ok = false;
    rtl::Variant pacote;
    std::string erro;
    std::string msg;
    std::shared_ptr<TImpressoPersistent> impresso;
};

class ConfirmacaoPrecificacao : public motortest::MotorTeste {
protected:
    static void SetUpTestSuite()
    {
        MotorTeste::SetUpTestSuite();
        ExecRaw(kRedeVenda);
        TSMPrecificacaoVedidIrir::DefinirTempos(2000, 1000);
    }
    static void TearDownTestSuite()
    {
        TSMPrecificacaoVedidIrir::DefinirTempos(60000, 60000);
        ConfigLocal().SetSModoDebug(false);
        MotorTeste::TearDownTestSuite();
    }
    void SetUp() override
    {
        MotorTeste::SetUp();
        ExecRaw("DELETE FROM Precificacao.Precificacao; DELETE FROM Parametro WHERE Nome = 'PrecificacaoVedidIrirURL';"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('PrecificacaoVedidIrirURL', " +
                korvane::test::QuotedRaw(fake.UrlBase()) + ")");
    }
    // A rule of the outside service for schedule 10: the engine asks the service for the seat.
    static void RegraVedidIrir()
    {
        ExecRaw("INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id) VALUES"
                " (78001, 'Fora', 'VedidIrir', 'Acréscimo', 10)");
    }

    template <class P>
    Resposta Chamar(std::shared_ptr<P> p, const rtl::Variant& pacote,
                    bool (TSMVendas::*metodo)(std::shared_ptr<P>&, rtl::Variant&, rpc::Out<std::string>&))
    {
        Resposta r;
        r.pacote = pacote;
        rpc::Out<std::string> msg;
        try {
            r.ok = (vendas.*metodo)(p, r.pacote, msg);
        } catch (const std::exception& e) {
            r.erro = e.what();
        }
        r.msg = msg.Value;
        if (p) r.impresso = p->FImpresso;
        return r;
    }

    Resposta Confirmar(Geracao g, const Ajustes& a = {}, const OpcoesPacotePassagem& opcoes = {})
    {
        const rtl::Variant pacote = korvane::test::PacotePassagem(opcoes);
        switch (g) {
        case G1: {
            auto p = Pedido<THorarioConfirmarFastPrecificacao>();
            Aplicar(*p, a);
            return Chamar(p, pacote, &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacao);
        }
        case G2: {
            auto p = Pedido<THorarioConfirmarFastPrecificacaoV2>();
            Aplicar(*p, a);
            return Chamar(p, pacote, &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV2);
        }
        case G3: {
            auto p = Pedido<THorarioConfirmarFastPrecificacaoV3>();
            Aplicar(*p, a);
            return Chamar(p, pacote, &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV3);
        }
        }
        return {};
    }

    // A successful call with its one row.
    static bool Aceita(const Resposta& r)
    {
        EXPECT_TRUE(r.ok) << r.erro;
        if (!r.ok) return false;
        EXPECT_EQ(PacoteAberto(r.pacote).Linhas(), 1);
        return true;
    }

    fakes::FakePrecificacao fake;
    TSMVendas vendas;
};

// The outside service fails or suggests no price, so the first fare run leaves no leg fare: the
// first two generations price the seat again without the service (the fare of the fare table);
// the third writes the row from its one run. The service is asked once per call in every case.
TEST_F(ConfirmacaoPrecificacao, TheSecondFareAttemptWithoutTheOutsideService)
{
    RegraVedidIrir();
    struct Servico {
        const char* nome;
        int status;
        const char* corpo;
    };
    const Servico servicos[] = {{"service failing", 503, "indisponível"}, {"no price suggested", 200, "[]"}};
    struct Caso {
        Geracao g;
        double tela, real;
    };
    const Caso casos[] = {{G1, 100, 100}, {G2, 100, 100}, {G3, 0, 0}};
    for (const Servico& s : servicos)
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(s.nome) + ", " + Nome(c.g) + " generation");
            fake.ResponderCorpo(s.corpo, s.status);
            const std::size_t antes = fake.Pedidos().size();
            const Resposta r = Confirmar(c.g);
            if (!Aceita(r)) continue;
            PacoteAberto p(r.pacote);
            EXPECT_EQ(fake.Pedidos().size() - antes, 1u);
            EXPECT_EQ(p["TarifaTela"].AsCurrency(), C(c.tela));
            EXPECT_EQ(p["TarifaPadrao"].AsCurrency(), C(c.tela));
            EXPECT_EQ(p["TarifaReal"].AsCurrency(), C(c.real));
            EXPECT_EQ(p["TaxaEmbarque"].AsCurrency(), C(5));
            // The second call clears the dynamic-pricing flag, so the second generation writes no
            // pricing column; the third keeps the flag of its one outside run and writes all four;
            // the first writes the rule id alone, whatever the fare object holds.
            for (const char* campo : {"TarifaPraticada", "TarifaPrecificada", "MemoriaDeCalculo"})
                EXPECT_EQ(p.Nulo(campo), c.g != G3) << campo;
            EXPECT_EQ(p.Nulo("Precificacao_Id"), c.g == G2);
        }
}

// A seat priced at once, by the service or by an own rule of the schedule (78002, 90.00): no second
// attempt. The dynamic-pricing columns: the first generation writes the rule id alone; the second and
// third the four of a priced fare.
TEST_F(ConfirmacaoPrecificacao, APricedSeatAndTheDynamicPricingColumns)
{
    struct Regra {
        const char* nome;
        bool servico;
    };
    for (const Regra& regra : {Regra{"outside service", true}, Regra{"own rule", false}}) {
        ExecRaw("DELETE FROM Precificacao.Precificacao");
        if (regra.servico) {
            RegraVedidIrir();
            fake.ResponderPrecos({{"Convencional", "77,00"}});
        } else {
            ExecRaw("INSERT INTO Precificacao.Precificacao (Id, Descricao, Tipo, Forma, Horario_Id, Preco, PrecoApNenhum,"
                    " PrecoEspacoNenhum) VALUES (78002, 'Manhã', 'Própria', 'Acréscimo', 10, 90, 0, 0)");
        }
        std::optional<Currency> tela;
        std::optional<std::int32_t> id;
        for (Geracao g : {G1, G2, G3}) {
            SCOPED_TRACE(std::string(regra.nome) + ", " + Nome(g) + " generation");
            const std::size_t antes = fake.Pedidos().size();
            const Resposta r = Confirmar(g);
            if (!Aceita(r)) continue;
            PacoteAberto p(r.pacote);
            EXPECT_EQ(fake.Pedidos().size() - antes, regra.servico ? 1u : 0u);
            EXPECT_GT(p["TarifaTela"].AsCurrency(), Currency());
            if (!tela) tela = p["TarifaTela"].AsCurrency();
            EXPECT_EQ(p["TarifaTela"].AsCurrency(), *tela); // one fare engine: the same price
            ASSERT_FALSE(p.Nulo("Precificacao_Id"));
            if (!id) id = p["Precificacao_Id"].AsInteger();
            EXPECT_EQ(p["Precificacao_Id"].AsInteger(), *id);
            if (!regra.servico) EXPECT_EQ(*id, 78002);
            for (const char* campo : {"TarifaPraticada", "TarifaPrecificada"}) EXPECT_EQ(p.Nulo(campo), g == G1) << campo;
        }
    }
}

// The columns each generation writes on a seat priced from the fare table.
TEST_F(ConfirmacaoPrecificacao, TheColumnsOfEachGeneration)
{
    struct Caso {
        const char* nome;
        Geracao g;
        Ajustes a;
        double tela, gravar; // gravar < 0: TarifaGravar left empty
        bool seguroViagem, classe;
        const char* msg;
    };
    // Fare class 3.3333 % on 100.00: a surcharge of 3.3333 kept at four decimals.
    const Ajustes classe{.ClasseTarifaria_Id = 7, .ClasseTarifaria_Percentual = C(3.3333)};
    const Ajustes crianca{.Crianca = true};
    const Ajustes simultanea{.eOperacaoSimultanea = true};
    const Caso casos[] = {
        {"fare class ignored by the first", G1, classe, 100, -1, false, false, ""},
        {"no fare class in the second", G2, classe, 100, -1, true, false, ""},
        {"fare class of the third", G3, classe, 103.3333, -1, true, true, ""},
        {"a child pays in the first", G1, crianca, 100, -1, false, false, ""},
        {"a child is free in the second", G2, crianca, 0, -1, true, false, "Gratuidade"},
        {"a child is free in the third", G3, crianca, 0, -1, true, false, "Gratuidade"},
        {"simultaneous operation not written", G1, simultanea, 100, -1, false, false, ""},
        {"simultaneous operation not written", G3, simultanea, 100, -1, true, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + ", " + Nome(c.g) + " generation");
        const Resposta r = Confirmar(c.g, c.a);
        if (!Aceita(r)) continue;
        PacoteAberto p(r.pacote);
        EXPECT_EQ(p["TarifaTela"].AsCurrency(), C(c.tela));
        EXPECT_EQ(p["TarifaPadrao"].AsCurrency(), C(c.tela));
        EXPECT_EQ(p["DescontoMsgPassagem"].AsString(), c.msg);
        EXPECT_TRUE(p.Nulo("TarifaGravar"));
        EXPECT_TRUE(p.Nulo("eOperacaoSimultanea"));
        EXPECT_EQ(p.Nulo("SeguroViagem"), !c.seguroViagem);
        if (c.seguroViagem) EXPECT_EQ(p["SeguroViagem"].AsFloat(), 0.0);
        for (const char* campo : {"ClasseTarifaria_Id", "ClasseTarifaria_Descricao", "ClasseTarifaria_Tipo",
                                  "ClasseTarifaria_Percentual", "ClasseTarifaria_ValorAcrescimo"})
            EXPECT_EQ(p.Nulo(campo), !c.classe) << campo;
        if (c.classe) {
            EXPECT_EQ(p["ClasseTarifaria_Id"].AsInteger(), 7);
            EXPECT_EQ(p["ClasseTarifaria_ValorAcrescimo"].AsCurrency(), C(3.3333));
            // The taxes see the raised fare: 12 % and 4.5 % of 103.3333, to cents.
            EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), 12.40);
            EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), 4.65);
        } else if (c.tela == 100) {
            EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), 12.00);
            EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), 4.50);
        }
    }
}

// A connection seat on the leg that grants the connection discount: the connection rule ("Líquida"
// 10 %) comes from the fare run of the exclusive connection; the seat's own run finds no rule, and the
// call's fare object keeps that rule and its fare to charge of 90.00. Both sides "Líquida": D = 9.00,
// F = 81.00 and the fare to charge stays 90.00 (TarifaTela, taxes). The first generation writes the
// engine's 90.00 as TarifaReal, the others F; TarifaPromocional is F in all three.
TEST_F(ConfirmacaoPrecificacao, TheConnectionDiscountOfEachGeneration)
{
    // The rule search answers only the run of the exclusive connection.
    ExecRaw("ALTER TABLE MotorEco.Resposta ADD COLUMN Exclusivo TINYINT NULL;"
            " INSERT INTO MotorEco.Resposta (Falha, Desconto_Id, Desconto_Descricao, Desconto_Percentagem,"
            " Desconto_TipoTarifa, Desconto_MsgPassagem, Desconto_MsgVigencia, Desconto_ValorLiquido, Desconto_ValorCheio,"
            " Desconto_ValorTarifa, Desconto_Progressivo, Exclusivo) VALUES"
            " (0, 78010, 'Conexão', 10, 'Líquida', 'Conexão', 'Conexão', 0, 0, 0, 0, 1);"
            " DROP PROCEDURE IF EXISTS Proc_ConsDesconto1;"
            " CREATE PROCEDURE Proc_ConsDesconto1(pDesconto_Tipo VARCHAR(20), pDataVenda DATE, pDataViagem DATE,"
            "  pLinha_Codigo VARCHAR(10), pDataSaida DATE, pHoraSaida TIME, pHorario_Sentido VARCHAR(5),"
            "  pOrigem_Codigo VARCHAR(10), pDestino_Codigo VARCHAR(10), pEmbarque_Codigo VARCHAR(10),"
            "  pDesembarque_Codigo VARCHAR(10), pAgencia_Codigo VARCHAR(10), pTipoVeiculo_Id INT, pFuncionario_Id INT,"
            "  pPoltrona INT, pTarifa DECIMAL(18,4), pExclusivoWEB INT, pExclusivoConexao TINYINT, pVendaCasada TINYINT,"
            "  pTipoAproveitamento VARCHAR(10))"
            " SELECT Desconto_Id, Desconto_Descricao, Desconto_Percentagem, Desconto_TipoTarifa, Desconto_MsgPassagem,"
            "  Desconto_MsgVigencia, Desconto_ValorLiquido, Desconto_ValorCheio, Desconto_ValorTarifa, Desconto_Progressivo"
            "  FROM MotorEco.Resposta WHERE Falha = 0 AND Exclusivo = pExclusivoConexao;"
            " DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho;"
            " INSERT INTO HorarioConexao (Id, Seccionamento_Id_Origem, Seccionamento_Id_Destino, DataViagem)"
            "  VALUES (78001, 2, 5, '2027-03-10');"
            " INSERT INTO HorarioConexaoTrecho (HorarioConexao_Id, Ordem, Horario_Id, Viagem_Id, Seccionamento_Id_Inicial,"
            "  Seccionamento_Id_Final, EmitirDescto) VALUES (78001, 1, 10, 100, 2, 5, 1)");
    struct Caso {
        Geracao g;
        double real, promocional, tela, icms, outros;
    };
    const Caso casos[] = {{G1, 90, 81, 90, 10.80, 4.05}, {G2, 81, 81, 90, 10.80, 4.05}, {G3, 81, 81, 90, 10.80, 4.05}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(Nome(c.g));
        const Resposta r = Confirmar(c.g, {.Conexao_Id = 78001});
        if (!Aceita(r)) continue;
        PacoteAberto p(r.pacote);
        EXPECT_EQ(p["TarifaReal"].AsCurrency(), C(c.real));
        EXPECT_EQ(p["TarifaPromocional"].AsCurrency(), C(c.promocional));
        EXPECT_EQ(p["TarifaTela"].AsCurrency(), C(c.tela));
        EXPECT_EQ(p["DescontoValor"].AsCurrency(), C(9));
        EXPECT_EQ(p["DescontoPercentagem"].AsFloat(), 10.0);
        EXPECT_EQ(p["TarifaTipo"].AsString(), "Líquida");
        EXPECT_EQ(p["Tipo"].AsString(), "9");
        EXPECT_DOUBLE_EQ(p["ICMS"].AsFloat(), c.icms);
        EXPECT_DOUBLE_EQ(p["Outros"].AsFloat(), c.outros);
    }
    ExecRaw("DELETE FROM HorarioConexao; DELETE FROM HorarioConexaoTrecho;"
            " ALTER TABLE MotorEco.Resposta DROP COLUMN Exclusivo");
    ExecRaw(motortest::kSubstitutoRegra);
}

// A partial-benefit seat records its fare in TarifaGravar in every generation; it is the fare shown.
TEST_F(ConfirmacaoPrecificacao, APartialBenefitWritesTarifaGravar)
{
    for (Geracao g : {G1, G2, G3}) {
        SCOPED_TRACE(Nome(g));
        const Resposta r = Confirmar(g, {.IdosoParcial = true});
        if (!Aceita(r)) continue;
        PacoteAberto p(r.pacote);
        ASSERT_FALSE(p.Nulo("TarifaGravar"));
        EXPECT_EQ(p["TarifaGravar"].AsCurrency(), p["TarifaTela"].AsCurrency());
        EXPECT_EQ(p["TarifaPromocional"].AsCurrency(), p["TarifaGravar"].AsCurrency());
        EXPECT_EQ(p["DescontoValor"].AsCurrency(), p["TarifaReal"].AsCurrency() - p["TarifaGravar"].AsCurrency());
        EXPECT_EQ(p["DescontoPercentagem"].AsFloat(), 50.0);
        EXPECT_EQ(p["DescontoMsgPassagem"].AsString(), "");
    }
}

// Every written field must be defined, the optional ones excepted: SeguroViagem only from the second
// generation on, the fare-class fields only for a seat with a fare class, eOperacaoSimultanea never.
// A failure answers the message alone, fills fMsg, and leaves the packet as sent.
TEST_F(ConfirmacaoPrecificacao, ThePacketFieldsEachGenerationNeeds)
{
    const std::vector<std::string> classe{"ClasseTarifaria_Id", "ClasseTarifaria_Descricao", "ClasseTarifaria_Tipo",
                                          "ClasseTarifaria_Percentual", "ClasseTarifaria_ValorAcrescimo"};
    struct Caso {
        const char* nome;
        Geracao g;
        std::vector<std::string> sem;
        Ajustes a;
        const char* erro; // "" when accepted
    };
    const Caso casos[] = {
        {"no SeguroViagem", G1, {"SeguroViagem"}, {}, ""},
        {"no SeguroViagem", G2, {"SeguroViagem"}, {}, "Field 'SeguroViagem' not found"},
        {"no SeguroViagem", G3, {"SeguroViagem"}, {}, "Field 'SeguroViagem' not found"},
        {"no eOperacaoSimultanea", G1, {"eOperacaoSimultanea"}, {.eOperacaoSimultanea = true}, ""},
        {"no eOperacaoSimultanea", G2, {"eOperacaoSimultanea"}, {}, ""},
        {"no eOperacaoSimultanea", G3, {"eOperacaoSimultanea"}, {}, ""},
        {"no fare-class fields, no fare class", G3, classe, {}, ""},
        {"no fare-class fields, a fare class", G3, classe, {.ClasseTarifaria_Id = 7, .ClasseTarifaria_Percentual = C(10)},
         "Field 'ClasseTarifaria_Id' not found"},
        {"no fare-class fields, a fare class ignored", G1, classe,
         {.ClasseTarifaria_Id = 7, .ClasseTarifaria_Percentual = C(10)}, ""},
        {"no optional fields", G2, korvane::test::CamposOpcionaisPassagem(), {}, ""},
        {"no TarifaTela", G1, {"TarifaTela"}, {}, "Field 'TarifaTela' not found"},
        {"no TarifaTela", G2, {"TarifaTela"}, {}, "Field 'TarifaTela' not found"},
        {"no TarifaTela", G3, {"TarifaTela"}, {}, "Field 'TarifaTela' not found"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nome) + ", " + Nome(c.g) + " generation");
        OpcoesPacotePassagem o;
        o.Sem = c.sem;
        const rtl::Variant enviado = korvane::test::PacotePassagem(o);
        const Resposta r = Confirmar(c.g, c.a, o);
        if (*c.erro == '\0') {
            EXPECT_TRUE(r.ok) << r.erro;
            EXPECT_EQ(PacoteAberto(r.pacote).Linhas(), 1);
            EXPECT_EQ(r.msg, "");
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.erro, c.erro);
            EXPECT_EQ(r.msg.rfind(std::string(c.erro) + " ", 0), 0u) << r.msg; // message, blank, class, trace
            EXPECT_EQ(r.pacote.AsBytes(), enviado.AsBytes());
        }
    }
}

// The request comes back with the printed-form identity of step 5 in FImpresso; a request without an
// object, or without a nested object the steps read, fails with a plain message.
TEST_F(ConfirmacaoPrecificacao, TheRequestBackAndMissingObjects)
{
    for (Geracao g : {G1, G2, G3}) {
        SCOPED_TRACE(Nome(g));
        const Resposta r = Confirmar(g);
        ASSERT_TRUE(Aceita(r));
        PacoteAberto p(r.pacote);
        ASSERT_TRUE(r.impresso);
        EXPECT_EQ(r.impresso->Empresa_Codigo, "00001");
        EXPECT_EQ(r.impresso->Modelo_Codigo, "RODOV");
        EXPECT_EQ(r.impresso->Serie_Codigo, "A");
        EXPECT_EQ(r.impresso->Bilhete_Numero, 78100);
        EXPECT_EQ(p["Bilhete_Numero"].AsInteger(), 78100);
        EXPECT_EQ(p["Origem_Nome"].AsString(), "0002 - São Paulo");
        EXPECT_EQ(p["Desembarque_Nome"].AsString(), "0005 - Belo Horizonte");
    }

    const rtl::Variant pacote = korvane::test::PacotePassagem();
    std::shared_ptr<THorarioConfirmarFastPrecificacaoV3> nenhum;
    EXPECT_EQ(Chamar(nenhum, pacote, &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV3).erro,
              "Requisição de confirmação não informada.");
    auto semHorario = Pedido<THorarioConfirmarFastPrecificacao>();
    semHorario->DadosHorario.reset();
    EXPECT_EQ(Chamar(semHorario, pacote, &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacao).erro,
              "Requisição de confirmação sem DadosHorario.");
    auto semSessao = Pedido<THorarioConfirmarFastPrecificacaoV2>();
    semSessao->Sessao.reset();
    EXPECT_EQ(Chamar(semSessao, pacote, &TSMVendas::ConfirmarMarcacaoPoltronaFastPrecificacaoV2).erro,
              "Requisição de confirmação sem Sessao.");
}

// Each generation writes its own debug-log line; the first the fare-rule confirmation's text.
TEST_F(ConfirmacaoPrecificacao, TheDebugLogLineOfEachGeneration)
{
    const std::string pasta = korvane::test::HomeDeTeste() + "LogServidor";
    ConfigLocal().SetSModoDebug(true);
    struct Caso {
        Geracao g;
        const char* linha;
    };
    const Caso casos[] = {{G1, "ConfirmarMarcacaoPoltronaFast - Utilizado"},
                          {G2, "ConfirmarMarcacaoPoltronaFastPrecificacaoV2 - Utilizado"},
                          {G3, "ConfirmarMarcacaoPoltronaFastPrecificacaoV3 - Utilizado"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(Nome(c.g));
        std::filesystem::remove_all(pasta);
        Confirmar(c.g);
        std::string log;
        if (std::filesystem::is_directory(pasta))
            for (const auto& e : std::filesystem::directory_iterator(pasta)) {
                std::ifstream in(e.path());
                std::stringstream ss;
                ss << in.rdbuf();
                log += ss.str();
            }
        // Lines end with the text after the time and the session name.
        std::vector<std::string> linhas;
        std::istringstream in(log);
        for (std::string l; std::getline(in, l);)
            if (l.find("Utilizado") != std::string::npos) linhas.push_back(l);
        ASSERT_EQ(linhas.size(), 1u) << log;
        EXPECT_TRUE(linhas[0].ends_with(std::string(" ") + c.linha)) << linhas[0];
    }
    ConfigLocal().SetSModoDebug(false);
    std::filesystem::remove_all(pasta);
}

// Sessions at once, each on its own connections, with the service failing: every one gets the fare of
// its own second attempt, and the service is asked once per call.
TEST_F(ConfirmacaoPrecificacao, SessionsAtOnceEachPriceTheirSeatAgain)
{
    RegraVedidIrir();
    fake.ResponderCorpo("indisponível", 503);
    const std::size_t antes = fake.Pedidos().size();
    constexpr int kSessoes = 8;
    std::atomic<int> certas{0};
    std::vector<std::string> erros(kSessoes);
    std::vector<std::thread> sessoes;
    for (int s = 0; s < kSessoes; ++s)
        sessoes.emplace_back([&, s] {
            korvane::test::SessaoDeTeste propria("dinamica-" + std::to_string(s));
            TSMVendas modulo;
            auto p = Pedido<THorarioConfirmarFastPrecificacaoV2>();
            p->PoltronaSelecionada = 1 + s % 6;
            rtl::Variant pacote = korvane::test::PacotePassagem();
            rpc::Out<std::string> msg;
            try {
                modulo.ConfirmarMarcacaoPoltronaFastPrecificacaoV2(p, pacote, msg);
                PacoteAberto linha(pacote);
                if (linha.Linhas() == 1 && linha["TarifaTela"].AsCurrency() == C(100) &&
                    linha["Poltrona"].AsInteger() == 1 + s % 6)
                    ++certas;
            } catch (const std::exception& e) {
                erros[static_cast<std::size_t>(s)] = e.what();
            }
        });
    for (auto& t : sessoes) t.join();
    for (const auto& e : erros) EXPECT_EQ(e, "");
    EXPECT_EQ(certas.load(), kSessoes);
    EXPECT_EQ(fake.Pedidos().size() - antes, static_cast<std::size_t>(kSessoes));
}

} // namespace
