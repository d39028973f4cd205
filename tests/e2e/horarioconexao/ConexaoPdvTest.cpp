// The connection search served by korvane-servidor, over TCP as the point of sale calls it and over
// REST as a web client does (which gets the first output alone): the legs packets of both generations and of the list, and the totals,
// decoded field by field against the layouts (name, type, size) and the values of the connection
// network of the database tests (tests/db/horarioconexao/RedeConexao.h).
#include "common/uTipo/Comum.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Transfer.h"
#include "tests/db/horarioconexao/RedeConexao.h"
#include "tests/e2e/evento/EventoNoServidor.h"
#include "tests/e2e/horarioconexao/ConferirPacote.h"
#include "tests/support/PdvClientes.h"
#include "tests/support/TestEnv.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using e2e::Bytes;
using e2e::Get;
using e2e::Pdv;
using e2e::TcpClient;
namespace bj = boost::json;

namespace {

const char* const kVazio = "";

class ConexaoPdv : public e2e::EventoNoServidor<kVazio> {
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
};

using e2e::Campo;
using e2e::Conferir;
using e2e::Valores;

// The layouts as the point of sale reads them. Types: the auto-increment order, integers, dates,
// times, date-times, texts with their sizes, money, flags.
using data::ftAutoInc;
using data::ftBoolean;
using data::ftCurrency;
using data::ftDate;
using data::ftDateTime;
using data::ftInteger;
using data::ftString;
using data::ftTime;

const std::vector<Campo> kComuns = {
    {"Ordem", ftAutoInc, 0}, {"Horario_Id", ftInteger, 0}, {"Viagem_Id", ftInteger, 0}, {"Conexao_Id", ftInteger, 0},
    {"DataSaida", ftDate, 0}, {"HoraSaida", ftTime, 0}, {"DataHoraSaida", ftDateTime, 0},
    {"DataHoraInicial", ftDateTime, 0}, {"DataHoraViagem", ftDateTime, 0}, {"Tipo", ftString, 12},
    {"Linha_Id", ftInteger, 0}, {"Linha_Codigo", ftString, 5}, {"Linha_Descricao", ftString, 65},
    {"Linha_Prefixo", ftString, 15}, {"Descricao", ftString, 65}, {"Sentido", ftString, 5}};

std::vector<Campo> Layout57()
{
    std::vector<Campo> c = kComuns;
    const std::vector<Campo> resto = {
        {"Tarifa", ftCurrency, 0}, {"TarifaPrecificada", ftCurrency, 0}, {"TarifaVisualizar", ftString, 50},
        {"Empresa_Codigo", ftString, 5}, {"Empresa_Nome", ftString, 50}, {"CategoriaSAT_Lista", ftString, 100},
        {"Categoria_DescricaoReduzida_Lista", ftString, 100}, {"CategVisualizar", ftString, 100},
        {"Categoria_Codigo", ftString, 2}, {"Categoria_Descricao", ftString, 15},
        {"Categoria_DescricaoReduzida", ftString, 5}, {"ListaTarifaCategoria", ftString, 50},
        {"Categoria_Id", ftInteger, 0}, {"DataHoraChegada", ftDateTime, 0}, {"TempoViagem", ftInteger, 0},
        {"TipoVeiculo_Id", ftInteger, 0}, {"ReceitaTotal", ftCurrency, 0}, {"KmTotal", ftCurrency, 0},
        {"ReceitaKm", ftCurrency, 0}, {"Origem_Codigo", ftString, 4}, {"Destino_Codigo", ftString, 4},
        {"Embarque_Codigo", ftString, 4}, {"Desembarque_Codigo", ftString, 4},
        {"PoltronaEspecialJovem", ftInteger, 0}, {"PoltronaEspecialIdoso", ftInteger, 0},
        {"PoltronaEspecialIdosoParcial", ftInteger, 0}, {"PoltronaEspecialDeficiente", ftInteger, 0},
        {"PoltronaEspecialAcaoPromo", ftInteger, 0}, {"PoltronaEspecialEspacoMulher", ftInteger, 0},
        {"PoltronaEspecialJovemIdent", ftString, 100}, {"PoltronaEspecialIdosoIdent", ftString, 100},
        {"PoltronaEspecialIdosoParcialIdent", ftString, 100}, {"PoltronaEspecialDeficienteIdent", ftString, 100},
        {"PoltronaEspecialEspacoMulherIdent", ftString, 100}, {"PoltronaEspecialAcaoPromoIdent", ftString, 100},
        {"Poltronas", ftString, 1000}, {"ClasseTarifaria_Id", ftInteger, 0},
        {"ClasseTarifaria_Descricao", ftString, 50}, {"ClasseTarifaria_PercentualLight", ftCurrency, 0},
        {"ClasseTarifaria_PercentualStandard", ftCurrency, 0}, {"ClasseTarifaria_PercentualPremium", ftCurrency, 0}};
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

std::vector<Campo> Layout40()
{
    std::vector<Campo> c = kComuns;
    const std::vector<Campo> resto = {
        {"Empresa_Codigo", ftString, 5}, {"Empresa_Nome", ftString, 50}, {"Categoria_Codigo", ftString, 2},
        {"DataHoraChegada", ftDateTime, 0}, {"TempoViagem", ftInteger, 0}, {"TipoVeiculo_Id", ftInteger, 0},
        {"ReceitaTotal", ftCurrency, 0}, {"KmTotal", ftCurrency, 0}, {"ReceitaKm", ftCurrency, 0},
        {"Origem_Codigo", ftString, 4}, {"Destino_Codigo", ftString, 4}, {"Embarque_Codigo", ftString, 4},
        {"Desembarque_Codigo", ftString, 4}, {"PoltronaEspecialJovem", ftInteger, 0},
        {"PoltronaEspecialIdoso", ftInteger, 0}, {"PoltronaEspecialIdosoParcial", ftInteger, 0},
        {"PoltronaEspecialEspacoMulher", ftInteger, 0}, {"PoltronaEspecialDeficiente", ftInteger, 0},
        {"PoltronaEspecialJovemIdent", ftString, 100}, {"PoltronaEspecialIdosoIdent", ftString, 100},
        {"PoltronaEspecialIdosoParcialIdent", ftString, 100}, {"PoltronaEspecialDeficienteIdent", ftString, 100},
        {"Tarifa", ftCurrency, 0}, {"Poltronas", ftString, 1000}};
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// The 123 fields of the second generation: the 40 fields' common head, then the rest in order.
std::vector<Campo> Layout123()
{
    std::vector<Campo> c = kComuns;
    const std::vector<Campo> resto = {
        {"Tarifa", ftCurrency, 0}, {"TarifaVisualizar", ftString, 50}, {"TarifaMax", ftCurrency, 0},
        {"TarifaPromocional", ftInteger, 0}, {"TarifaPromocionalMsgVigencia", ftString, 170},
        {"ListaDescontoPoltrona", ftString, 2000}, {"ListaTarifaPoltrona", ftString, 2000},
        {"Empresa_Codigo", ftString, 5}, {"Empresa_Nome", ftString, 50}, {"CategoriaSAT_Lista", ftString, 100},
        {"Categoria_DescricaoReduzida_Lista", ftString, 100}, {"CategVisualizar", ftString, 100},
        {"Categoria_Codigo", ftString, 2}, {"Categoria_Descricao", ftString, 15},
        {"Categoria_DescricaoReduzida", ftString, 5}, {"Categoria_Id", ftInteger, 0},
        {"DataHoraChegada", ftDateTime, 0}, {"TempoViagem", ftInteger, 0}, {"TipoVeiculo_Id", ftInteger, 0},
        {"ReceitaTotal", ftCurrency, 0}, {"KmTotal", ftCurrency, 0}, {"ReceitaKm", ftCurrency, 0},
        {"Origem_Codigo", ftString, 4}, {"Destino_Codigo", ftString, 4}, {"Embarque_Codigo", ftString, 4},
        {"Desembarque_Codigo", ftString, 4}, {"PoltronaEspecialJovem", ftInteger, 0},
        {"PoltronaEspecialIdoso", ftInteger, 0}, {"PoltronaEspecialIdosoParcial", ftInteger, 0},
        {"PoltronaEspecialDeficiente", ftInteger, 0}, {"PoltronaEspecialAcaoPromo", ftInteger, 0},
        {"PoltronaEspecialEspacoMulher", ftInteger, 0}, {"PoltronaEspecialJovemIdent", ftString, 100},
        {"PoltronaEspecialIdosoIdent", ftString, 100}, {"PoltronaEspecialIdosoParcialIdent", ftString, 100},
        {"PoltronaEspecialDeficienteIdent", ftString, 100}, {"PoltronaEspecialEspacoMulherIdent", ftString, 100},
        {"PoltronaEspecialAcaoPromoIdent", ftString, 100}, {"Poltronas", ftString, 1000},
        {"Viagem_Situacao", ftString, 10}, {"Viagem_TipoBloqueio", ftString, 10}, {"Viagem_Restricao", ftString, 60},
        {"Horario_Paralisado", ftBoolean, 0}, {"DataViagem", ftDateTime, 0}, {"HoraViagem", ftDateTime, 0},
        {"DataChegada", ftDateTime, 0}, {"HoraChegada", ftDateTime, 0}, {"DataSaidaRef", ftDateTime, 0},
        {"HoraSaidaRef", ftDateTime, 0}, {"DataSaidaInicial", ftDateTime, 0}, {"HoraSaidaInicial", ftDateTime, 0},
        {"Linha_Recurso", ftInteger, 0}, {"Linha_Tipo", ftString, 20}, {"TipoVeiculo_DescEmpresa", ftString, 65},
        {"TarifaBase", ftCurrency, 0}, {"TarifaPrecificada", ftCurrency, 0}, {"Adicionais", ftCurrency, 0}};
    c.insert(c.end(), resto.begin(), resto.end());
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

const std::vector<Campo> kTotais = {{"ReceitaTotalConexao", ftCurrency, 0}, {"KmTotalConexao", ftCurrency, 0},
                                    {"ReceitaKmConexao", ftCurrency, 0}, {"TarifaConexao", ftCurrency, 0},
                                    {"TempoTotalConexao", ftInteger, 0}};

bj::value SessaoPdv()
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = 7;
    s->Seccionamento_Id = 2;
    s->Seccionamento_Codigo = "0002";
    return json::Marshal<TSessao>(s);
}

const Valores kV1 = {{{"Ordem", "1"}, {"Viagem_Id", "111"}, {"Tarifa", "95,00"}, {"ListaTarifaCategoria", "02=95,00"}},
                     {{"Ordem", "2"}, {"Viagem_Id", "211"}, {"Tarifa", "123,00"}, {"ListaTarifaCategoria", "06=123,00"}}};
const Valores kV1Totais = {{{"TarifaConexao", "218,00"}, {"TempoTotalConexao", "450"}, {"KmTotalConexao", "525,00"}}};
const Valores kV2 = {{{"Horario_Id", "11"}, {"Tarifa", "105,00"}, {"TarifaVisualizar", "105,00"}},
                     {{"Horario_Id", "21"}, {"Tarifa", "123,00"}, {"ListaTarifaCategoria", "06=123,00;06=123,00"},
                      {"DescontoForma_Pix", "116,85"}, {"CashBack_Ativo", "True"}},
                     {{"Horario_Id", "22"}, {"TarifaVisualizar", "113,00 | 163,00"}}};
const Valores kV2Totais = {{{"TarifaConexao", "228,00"}, {"TempoTotalConexao", "450"}}};
const Valores kLista = {{{"Ordem", "1"}, {"Embarque_Codigo", "0003"}, {"Tarifa", "0,00"}},
                        {{"Ordem", "2"}, {"Desembarque_Codigo", "0004"}, {"Categoria_Codigo", "06"}}};

TEST_F(ConexaoPdv, LegsAndTotalsOverTcp)
{
    TcpClient pdv(servidor_->TcpPort);
    ASSERT_TRUE(pdv.Connect(Pdv("GUICHE-01", "7")).as_object().contains("session"));

    bj::value v1 = pdv.Execute("TSMHorarios.CarregarHorariosConexao", {"1", "0003", "0004", "0003", "0004", "0002", nullptr});
    ASSERT_TRUE(v1.as_object().contains("result")) << bj::serialize(v1);
    // The var argument (the totals), then the result.
    Conferir(v1.at("result").at(0), kTotais, kV1Totais);
    Conferir(v1.at("result").at(1), Layout57(), kV1);

    bj::value v2 =
        pdv.Execute("TSMHorarios.CarregarHorariosConexao_V2", {"1", "0003", "0004", "0003", "0004", SessaoPdv(), nullptr});
    ASSERT_TRUE(v2.as_object().contains("result")) << bj::serialize(v2);
    Conferir(v2.at("result").at(0), kTotais, kV2Totais);
    Conferir(v2.at("result").at(1), Layout123(), kV2);

    bj::value lista = pdv.Execute("TSMHorarios.CarregarListaHorariosConexao", {"1", "0003", "0004", "0003", "0004"});
    ASSERT_TRUE(lista.as_object().contains("result")) << bj::serialize(lista);
    Conferir(lista.at("result").at(0), Layout40(), kLista);

    // A connection id that is not a number fails each call with the conversion error.
    for (const auto& [metodo, argumentos] : std::vector<std::pair<const char*, bj::array>>{
             {"TSMHorarios.CarregarHorariosConexao", {"1a", "0003", "0004", "", "", "0002", nullptr}},
             {"TSMHorarios.CarregarHorariosConexao_V2", {"1a", "0003", "0004", "", "", SessaoPdv(), nullptr}},
             {"TSMHorarios.CarregarListaHorariosConexao", {"1a", "0003", "0004", "", ""}}}) {
        bj::value erro = pdv.Execute(metodo, argumentos);
        ASSERT_TRUE(erro.as_object().contains("error")) << metodo << " " << bj::serialize(erro);
        EXPECT_NE(bj::serialize(erro).find("'1a' is not a valid integer value"), std::string::npos) << bj::serialize(erro);
    }
}

// A web client gets the first output of a call alone: the totals of both generations, the legs of
// the list.
TEST_F(ConexaoPdv, LegsAndTotalsOverRest)
{
    const std::string base = "/datasnap/rest/TSMHorarios/";
    auto v1 = Get(servidor_->HttpPort, base + "CarregarHorariosConexao/1/0003/0004/0003/0004/0002/null", Web());
    ASSERT_EQ(v1.Status, 200) << v1.Body;
    Conferir(v1.Json(), kTotais, kV1Totais);

    auto v2 = Get(servidor_->HttpPort,
                  base + "CarregarHorariosConexao_V2/1/0003/0004/0003/0004/" + e2e::Encode(bj::serialize(SessaoPdv())) + "/null",
                  Web());
    ASSERT_EQ(v2.Status, 200) << v2.Body;
    Conferir(v2.Json(), kTotais, kV2Totais);

    auto lista = Get(servidor_->HttpPort, base + "CarregarListaHorariosConexao/1/0003/0004/0003/0004", Web());
    ASSERT_EQ(lista.Status, 200) << lista.Body;
    Conferir(lista.Json(), Layout40(), kLista);

    for (const std::string alvo : {base + "CarregarHorariosConexao/abc/0003/0004/0003/0004/0002/null",
                                   base + "CarregarHorariosConexao_V2/abc/0003/0004/0003/0004/" +
                                       e2e::Encode(bj::serialize(SessaoPdv())) + "/null",
                                   base + "CarregarListaHorariosConexao/abc/0003/0004/0003/0004"}) {
        auto erro = Get(servidor_->HttpPort, alvo, Web());
        EXPECT_NE(erro.Status, 200) << alvo;
        EXPECT_NE(erro.Body.find("'abc' is not a valid integer value"), std::string::npos) << erro.Body;
    }
}

} // namespace
