// The fast ticket confirmation (TSMVendas::ConfirmarPassagemFast) on the small test network: what a
// call answers and what it leaves in the database.
#include "common/uClassDetalhePassagem.h"
#include "common/uTipo/Comum.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/confirmacaofast/ConfirmacaoFastDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace fastconf;

namespace {

struct Resposta {
    bool Resultado = false;
    std::string Msg;
    std::int32_t pVenda_Id = -1;
    std::int32_t pPassagem_Id = -1;
};

Resposta Confirmar(TSMVendas& vendas, const rtl::Variant& pacote, std::int32_t venda = 77,
                   std::int32_t passagemAntes = 0)
{
    rpc::Out<std::string> msg;
    rpc::Out<std::int32_t> pVenda;
    rpc::Out<std::int32_t> pPassagem;
    pVenda = 5;
    pPassagem = passagemAntes;
    Resposta r;
    r.Resultado = vendas.ConfirmarPassagemFast(pacote, Sessao(), venda, msg, pVenda, pPassagem, true);
    r.Msg = *msg;
    r.pVenda_Id = *pVenda;
    r.pPassagem_Id = *pPassagem;
    return r;
}

// What a call can leave behind: ticket records, seat locks, history notes, leg records and links.
std::string Estado()
{
    return ScalarRaw("SELECT CONCAT_WS(' | ',"
                     " (SELECT IFNULL(GROUP_CONCAT(TRIM(Modelo), ':', Bilhete, ':', TipoBilh ORDER BY Id), '')"
                     "   FROM MyOrb.MSGPA50),"
                     " (SELECT IFNULL(GROUP_CONCAT(Id ORDER BY Id), '') FROM MyOrb.MSGPA90),"
                     " (SELECT COUNT(*) FROM MyOrb.MSATA63),"
                     " (SELECT COUNT(*) FROM VendaTrecho), (SELECT COUNT(*) FROM MyOrb.PassagemVinculo))");
}

class ConfirmacaoFast : public FixtureFast {
protected:

    TSMVendas vendas;
};

} // namespace

TEST_F(ConfirmacaoFast, AnEmptyPacketCommitsNothingAndAnswersTrue)
{
    const Resposta r = Confirmar(vendas, Pacote({}), 77, 33);
    EXPECT_TRUE(r.Resultado);
    EXPECT_EQ(r.Msg, "");
    EXPECT_EQ(r.pVenda_Id, 0);
    EXPECT_EQ(r.pPassagem_Id, 33); // not set without a new record
    EXPECT_EQ(Estado(), " |  | 0 | 0 | 0");
}

// A refused trip puts its text first in Msg, then the silent abort; nothing of the call stays, also
// when an earlier row was written: the lock rows still hold their seats.
TEST_F(ConfirmacaoFast, ARefusedTripAnswersItsTextThenTheSilentAbortAndLeavesNothing)
{
    // 2027-03-05 is a holiday: the weekday schedule of 08:00 does not run.
    const Valores feriado = {{"DataHoraSaida", Saida(5)}, {"DataHoraViagem", Saida(5)}, {"Viagem_Id", 0}};
    Valores segundo = feriado;
    segundo.insert(segundo.end(), {{"Bilhete_Numero", 102}, {"Poltrona", 5}, {"Semaforo_Id", 42}});
    for (const auto& linhas : {std::vector<Valores>{Assento(feriado)}, std::vector<Valores>{Assento(), Assento(segundo)}}) {
        SCOPED_TRACE(linhas.size());
        passetest::Semaforo(41, 4);
        passetest::Semaforo(42, 5);
        const Resposta r = Confirmar(vendas, Pacote(linhas));
        EXPECT_FALSE(r.Resultado);
        EXPECT_EQ(r.Msg, "A data informada não está na frequência do horário.Operation aborted EAbort");
        EXPECT_EQ(r.pVenda_Id, 0);
        EXPECT_EQ(Estado(), " | 41,42 | 0 | 0 | 0");
        ExecRaw("DELETE FROM MyOrb.MSGPA90");
    }
}

TEST_F(ConfirmacaoFast, AFailureAnswersItsMessageAndClassWithoutATrace)
{
    // A packet that is no packet fails inside the handler like any other error.
    rpc::Out<std::string> msg;
    rpc::Out<std::int32_t> pVenda;
    rpc::Out<std::int32_t> pPassagem;
    EXPECT_FALSE(vendas.ConfirmarPassagemFast(rtl::Variant(std::string("x")), Sessao(), 77, msg, pVenda, pPassagem, false));
    EXPECT_NE(msg->find("EVariantTypeCastError"), std::string::npos) << *msg;
    EXPECT_EQ(msg->find('\n'), std::string::npos) << *msg;
    EXPECT_EQ(msg->find("0# "), std::string::npos) << *msg;
}

// ConfirmarPassagem works in the caller's transaction: the lock is released, then the trip, the seat
// and the reservations are checked; the first refusal reaches the caller, whose rollback keeps the lock.
TEST_F(ConfirmacaoFast, ConfirmarPassagemRunsItsFourStepsInTheCallersTransaction)
{
    TDetalhePassagem d;
    d.Codigo = d.Empresa = "00001";
    d.Modelo = "       BPE";
    d.Serie = "    1";
    d.Bilhete = "0000000101";
    d.CodLin = "1001";
    d.Sentido = "1";
    d.Saida = rtl::DateOf(Saida());
    d.HorInic = rtl::TimeOf(Saida());
    d.CodOrig = d.CodEmb = "0002";
    d.CodDes = d.Desemb = "0005";
    d.Categ = "06";
    d.Poltrona = "4";
    d.CodAgExt = d.Agencia = "0002";
    d.Operador = "1234";
    d.Semaforo_Id = 41;
    struct Caso {
        const char* nome;
        bool vendida; // seat 4 already sold to someone else
        const char* resposta;
        const char* travas;
    } casos[] = {
        {"a free seat", false, "(sem erro)", ""},
        {"a seat sold", true, "Poltrona 4 já vendida neste trecho.", "41"},
    };
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.MSGPA90");
        passetest::Semaforo(41, 4);
        if (caso.vendida)
            ExecRaw("INSERT INTO MyOrb.MSGPA50 (Codigo, Modelo, Serie, Bilhete, CodLin, Sentido, Saida, HorInic, CodEmb,"
                    " Desemb, Poltrona, SitBilh) VALUES ('00001', '       BPE', '    1', '0000000900', '1001', '1',"
                    " '2027-03-01', '08:00', '0002', '0005', '04', 'N')");
        c->StartTransaction();
        const std::string resposta = Mensagem([&] { vendas.ConfirmarPassagem(d, c); });
        if (resposta == "(sem erro)")
            c->Commit();
        else
            c->Rollback();
        EXPECT_EQ(resposta, caso.resposta);
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(GROUP_CONCAT(Id), '') FROM MyOrb.MSGPA90"), caso.travas);
    }
}
