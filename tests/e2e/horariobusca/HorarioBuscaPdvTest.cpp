// The schedule search packet served by korvane-servidor, over TCP as the point of sale calls it and
// over REST with the request as a JSON object in the body: the 115 fields decoded by name, type and
// size, a direct and a connection row of the connection network (tests/db/horarioconexao/
// RedeConexao.h), and an invalid direction answering an empty result on both.
#include "common/uTipo/Horario.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "tests/db/horarioconexao/RedeConexao.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/e2e/horarioconexao/ConferirPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/RawClients.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

using e2e::Bytes;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;
using namespace std::chrono_literals;

namespace {

const char* const kVazio = "";

class HorarioBuscaPdv : public e2e::EventoNoServidor<kVazio> {
protected:
    static void SetUpTestSuite()
    {
        e2e::ResetTables();
        korvane::test::ExecRaw(korvane::test::kRedeConexao);
        servidor_ = new e2e::Servidor(KORVANE_SERVIDOR_PATH);
    }
    static void TearDownTestSuite()
    {
        e2e::EventoNoServidor<kVazio>::TearDownTestSuite();
        korvane::test::ExecRaw(korvane::test::kRedeConexaoFim);
    }
    static e2e::RawHttpReply Post(const std::string& corpo)
    {
        return e2e::HttpExchange(servidor_->HttpPort, "POST", "/datasnap/rest/TSMHorarios/%22CarregarHorariosParam%22/",
                                 Web(), corpo, 60s);
    }
};

using e2e::Campo;
using e2e::Valores;

using data::ftBoolean;
using data::ftCurrency;
using data::ftDateTime;
using data::ftInteger;
using data::ftString;

// The packet as the point of sale reads it.
std::vector<Campo> Layout115()
{
    std::vector<Campo> c = {
        {"Horario_Id", ftInteger, 0}, {"Viagem_Id", ftInteger, 0}, {"Conexao_Id", ftInteger, 0},
        {"DataHoraSaida", ftDateTime, 0}, {"DataHoraInicial", ftDateTime, 0}, {"DataHoraViagem", ftDateTime, 0},
        {"Tipo", ftString, 12}, {"Linha_Id", ftInteger, 0}, {"Linha_Codigo", ftString, 5},
        {"Linha_Descricao", ftString, 100}, {"Linha_Prefixo", ftString, 15}, {"Descricao", ftString, 100},
        {"Sentido", ftString, 5}, {"TarifaVisualizar", ftString, 35}, {"Tarifa", ftCurrency, 0},
        {"TarifaMax", ftCurrency, 0}, {"TarifaPromocional", ftInteger, 0},
        {"TarifaPromocionalMsgVigencia", ftString, 170}, {"ListaDescontoPoltrona", ftString, 2000},
        {"ListaTarifaPoltrona", ftString, 2000}, {"Empresa_Codigo", ftString, 5}, {"Empresa_Nome", ftString, 50},
        {"CategVisualizar", ftString, 100}, {"CategoriaSAT_Lista", ftString, 100},
        {"Categoria_DescricaoReduzida_Lista", ftString, 100}, {"Categoria_Codigo", ftString, 2},
        {"Categoria_Descricao", ftString, 15}, {"Categoria_DescricaoReduzida", ftString, 5},
        {"DataHoraChegada", ftDateTime, 0}, {"TempoViagem", ftInteger, 0}, {"ReceitaTotal", ftCurrency, 0},
        {"ReceitaEncomendas", ftCurrency, 0}, {"KmTotal", ftCurrency, 0}, {"ReceitaKm", ftCurrency, 0},
        {"TipoVeiculo_Id", ftInteger, 0}};
    for (const char* q : {"PoltronaEspecialJovem", "PoltronaEspecialIdoso", "PoltronaEspecialIdosoParcial",
                          "PoltronaEspecialDeficiente", "PoltronaEspecialAcaoPromo", "PoltronaEspecialEspacoMulher"})
        c.push_back({q, ftInteger, 0});
    for (const char* q : {"PoltronaEspecialJovemIdent", "PoltronaEspecialIdosoIdent", "PoltronaEspecialIdosoParcialIdent",
                          "PoltronaEspecialDeficienteIdent", "PoltronaEspecialAcaoPromoIdent",
                          "PoltronaEspecialEspacoMulherIdent"})
        c.push_back({q, ftString, 100});
    const std::vector<Campo> meio = {
        {"Viagem_Situacao", ftString, 10}, {"Viagem_TipoBloqueio", ftString, 10}, {"Viagem_Restricao", ftString, 60},
        {"Horario_Paralisado", ftBoolean, 0}};
    c.insert(c.end(), meio.begin(), meio.end());
    for (const char* d : {"DataViagem", "HoraViagem", "DataChegada", "HoraChegada", "DataSaidaRef", "HoraSaidaRef",
                          "DataSaidaInicial", "HoraSaidaInicial"})
        c.push_back({d, ftDateTime, 0});
    const std::vector<Campo> linha = {{"Linha_Recurso", ftInteger, 0}, {"Linha_Tipo", ftString, 20},
                                      {"TipoVeiculo_DescEmpresa", ftString, 65}, {"TarifaBase", ftCurrency, 0},
                                      {"TarifaPrecificada", ftCurrency, 0}, {"Adicionais", ftCurrency, 0}};
    c.insert(c.end(), linha.begin(), linha.end());
    for (const char* p : {"PrecoApOtimo", "PrecoApBom", "PrecoApMedio", "PrecoApMinimo", "PrecoApNenhum",
                          "PrecoEspacoPanoramico", "PrecoEspacoConfort", "PrecoEspacoEconomico", "PrecoEspacoMulher",
                          "PrecoEspacoNenhum"})
        c.push_back({p, ftCurrency, 0});
    c.push_back({"ListaAcrescimoDescontoPoltronaPrecificacao", ftString, 2000});
    c.push_back({"ListaTarifaCategoria", ftString, 50});
    c.push_back({"Precificacao_Id", ftInteger, 0});
    for (const char* l : {"ListaPrecoEspacoNenhum", "ListaPrecoEspacoPanoramico", "ListaPrecoEspacoConfort",
                          "ListaPrecoEspacoEconomico", "ListaPrecoEspacoMulher", "ListaPrecoApOtimo", "ListaPrecoApBom",
                          "ListaPrecoApMedio", "ListaPrecoApMinimo", "ListaPrecoApNenhum", "ListaTarifaPrecificada"})
        c.push_back({l, ftString, 2000});
    const std::vector<Campo> fim = {
        {"ListaIdPrecificacao", ftString, 100}, {"ListaAdicionaisCategoria", ftString, 100},
        {"ListaTarifaPrecificadaPorCategoria", ftString, 100}, {"ListaPoltrona", ftString, 2000},
        {"ListaPrecificacaoVedidIrir", ftString, 2000}, {"Fidelidade_Id", ftInteger, 0},
        {"Fidelidade_Descricao", ftString, 40}, {"Fidelidade_Percentual", ftCurrency, 0},
        {"Fidelidade_TarifaVisualizar", ftString, 30}, {"Fidelidade_VendaEmAberto", ftBoolean, 0},
        {"Fidelidade_VendaAntecipada", ftBoolean, 0}, {"Fidelidade_Ativo", ftBoolean, 0},
        {"DescontoForma_FidelidadeComPix", ftString, 30}, {"DescontoForma_Pix", ftString, 30},
        {"CashBack_Ativo", ftBoolean, 0}, {"CashBack_Id", ftInteger, 0}, {"CashBack_Tipo", ftString, 20},
        {"CashBack_Descricao", ftString, 50}, {"CashBack_Valor", ftCurrency, 0}, {"CashBack_VendaEmAberto", ftBoolean, 0},
        {"ClasseTarifaria_Id", ftInteger, 0}, {"ClasseTarifaria_Descricao", ftString, 50},
        {"ClasseTarifaria_PercentualLight", ftCurrency, 0}, {"ClasseTarifaria_PercentualStandard", ftCurrency, 0},
        {"ClasseTarifaria_PercentualPremium", ftCurrency, 0}, {"Horario_OperacaoSimultanea", ftBoolean, 0}};
    c.insert(c.end(), fim.begin(), fim.end());
    return c;
}

void Conferir(const bj::value& pacote, const Valores& valores)
{
    const std::vector<Campo> layout = Layout115();
    ASSERT_EQ(layout.size(), 115u);
    e2e::Conferir(pacote, layout, valores);
}

// The request of a point of sale at agency 0002 by user 7, in the platform's object form.
bj::value Pedido(const char* origem, const char* destino, const char* sentido = "")
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    s->Seccionamento_Id = 2;
    s->Seccionamento_Codigo = "0002";
    auto p = std::make_shared<TConsHorarioParam>();
    p->SetOrigem(origem);
    p->SetDestino(destino);
    p->SetEmbarque(origem);
    p->SetDesembarque(destino);
    p->SetDataViagem(rtl::EncodeDate(2027, 3, 1));
    p->SetHorario_Sentido(sentido);
    p->SetSessao(s);
    p->SetMostrarTarifa(true);
    return json::Marshal<TConsHorarioParam>(p);
}

const Valores kDiretos = {
    {{"Horario_Id", "21"}, {"Viagem_Id", "211"}, {"Conexao_Id", "0"}, {"Linha_Codigo", "6402"}, {"Sentido", "Ida"},
     {"Tarifa", "123,00"}, {"TarifaVisualizar", "123,00"}, {"ListaTarifaCategoria", "06=123,00;06=123,00"},
     {"CategVisualizar", "DD"}, {"DescontoForma_Pix", "116,85"}, {"CashBack_Ativo", "True"},
     {"Fidelidade_Ativo", "True"}, {"ClasseTarifaria_Descricao", "Classe Rio"}, {"KmTotal", "430,00"}},
    {{"Horario_Id", "22"}, {"TarifaVisualizar", "113,00 | 163,00"}, {"ListaTarifaCategoria", "02=113,00;04=163,00"}}};
const Valores kConexoes = {
    {{"Conexao_Id", "1"}, {"Tarifa", "0,00"}, {"TarifaVisualizar", "228,00"},
     {"ListaTarifaCategoria", "02=228,00;06=228,00;04=228,00"}},
    {{"Conexao_Id", "2"}, {"TarifaVisualizar", "268,00"}}};

TEST_F(HorarioBuscaPdv, DirectAndConnectionRowsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value diretos = pdv.Execute("TSMHorarios.CarregarHorariosParam", {Pedido("0002", "0004")});
    ASSERT_TRUE(diretos.as_object().contains("result")) << bj::serialize(diretos);
    Conferir(diretos.at("result").at(0), kDiretos);

    bj::value conexoes = pdv.Execute("TSMHorarios.CarregarHorariosParam", {Pedido("0003", "0004")});
    ASSERT_TRUE(conexoes.as_object().contains("result")) << bj::serialize(conexoes);
    Conferir(conexoes.at("result").at(0), kConexoes);

    // An invalid direction: no error, an empty result.
    bj::value vazio = pdv.Execute("TSMHorarios.CarregarHorariosParam", {Pedido("0002", "0004", "Subida")});
    ASSERT_TRUE(vazio.as_object().contains("result")) << bj::serialize(vazio);
    EXPECT_TRUE(vazio.at("result").at(0).is_null()) << bj::serialize(vazio);
}

TEST_F(HorarioBuscaPdv, TheRequestObjectOverRest)
{
    auto diretos = Post(bj::serialize(Pedido("0002", "0004")));
    ASSERT_EQ(diretos.Status, 200) << diretos.Body;
    Conferir(bj::parse(diretos.Body), kDiretos);

    auto conexoes = Post(bj::serialize(Pedido("0003", "0004")));
    ASSERT_EQ(conexoes.Status, 200) << conexoes.Body;
    Conferir(bj::parse(conexoes.Body), kConexoes);

    auto vazio = Post(bj::serialize(Pedido("0002", "0004", "Subida")));
    ASSERT_EQ(vazio.Status, 200) << vazio.Body;
    EXPECT_TRUE(bj::parse(vazio.Body).is_null()) << vazio.Body;
}

} // namespace
