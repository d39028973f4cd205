// The kinds of packet row and what the confirmation of each writes: dated and open-date rows, new and
// re-confirmed tickets, BPe, printed-form and voucher models, lap children, pass holders and companions,
// combined round trips, courtesies and leg-by-leg sales.
#include "common/uTipo/Comum.h"
#include "modules/vendas/uSMVendas.h"
#include "tests/db/confirmacaofast/ConfirmacaoFastDados.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvane::test;
using namespace fastconf;

namespace {

// What a call leaves: tickets (model:number:type:seat), seat locks, used forms, links
// (type:principal>linked, by model and number), pass records, courtesies, combined sales (outward >
// return), leg records, leg items and the combined sale's notes.
std::string Escrito()
{
    return ScalarRaw(
        "SELECT CONCAT_WS(' | ',"
        " (SELECT IFNULL(GROUP_CONCAT(TRIM(Modelo), ':', Bilhete + 0, ':', TipoBilh, ':', IFNULL(Poltrona, '-')"
        "   ORDER BY Id), '') FROM MyOrb.MSGPA50),"
        " (SELECT IFNULL(GROUP_CONCAT(Id ORDER BY Id), '') FROM MyOrb.MSGPA90),"
        " (SELECT IFNULL(GROUP_CONCAT(Numero ORDER BY Numero), '') FROM ProdutoIndividual WHERE Utilizado = 1),"
        " (SELECT IFNULL(GROUP_CONCAT(V.Tipo, ':', TRIM(P.Modelo), P.Bilhete + 0, '>', TRIM(Q.Modelo), Q.Bilhete + 0"
        "   ORDER BY V.Tipo, P.Bilhete, Q.Bilhete), '') FROM MyOrb.PassagemVinculo V"
        "   JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal JOIN MyOrb.MSGPA50 Q ON Q.Id = V.Passagem_Id_Vinculada),"
        " (SELECT IFNULL(GROUP_CONCAT(S.PessoaPasse_Id, '>', P.Bilhete + 0 ORDER BY P.Bilhete), '') FROM PessoaPassePassagem S"
        "   JOIN MyOrb.MSGPA50 P ON P.Id = S.MSGPA50_Id),"
        " (SELECT IFNULL(GROUP_CONCAT(C.CortesiaAutorizacao_Id, '>', P.Bilhete + 0), '') FROM CortesiaAutorizacaoPassagem C"
        "   JOIN MyOrb.MSGPA50 P ON P.Id = C.MSGPA50_Id),"
        " (SELECT IFNULL(GROUP_CONCAT(IFNULL(I.Bilhete + 0, 0), '>', IFNULL(V.Bilhete + 0, 0)), '') FROM PassagemVendaCasada C"
        "   LEFT JOIN MyOrb.MSGPA50 I ON I.Id = C.Passagem_Id_Ida LEFT JOIN MyOrb.MSGPA50 V ON V.Id = C.Passagem_Id_Volta),"
        " (SELECT IFNULL(GROUP_CONCAT(Venda_Id, ':', Seccionamento_Id_Origem, '-', Seccionamento_Id_Destino), '')"
        "   FROM VendaTrecho),"
        " (SELECT COUNT(*) FROM VendaTrechoItem),"
        " (SELECT COUNT(*) FROM MyOrb.MSATA63 WHERE mOp LIKE '%Passagem venda casada%'))");
}

class LinhasFast : public FixtureFast {
protected:

    // The call's result and Msg as one text ("True" or "False: <Msg>").
    std::string Confirmar(const std::vector<Valores>& linhas)
    {
        rpc::Out<std::string> msg;
        rpc::Out<std::int32_t> pVenda;
        rpc::Out<std::int32_t> pPassagem;
        const bool ok = vendas.ConfirmarPassagemFast(Pacote(linhas), Sessao(), 77, msg, pVenda, pPassagem, false);
        ultimo = *pPassagem;
        return ok ? "True" : "False: " + *msg;
    }

    TSMVendas vendas;
    std::int32_t ultimo = 0;
};

// Seat locks 41 (seat 4) and 42 (seat 5) of agent 1234 on trip 11.
void Travas()
{
    passetest::Semaforo(41, 4);
    passetest::Semaforo(42, 5);
}

} // namespace

TEST_F(LinhasFast, EachKindOfRowWritesItsRecordAndItsLinks)
{
    const Valores aberta = {{"DataHoraViagem", rtl::Variant(rtl::NullTag{})}, {"Poltrona", 0}, {"Semaforo_Id", 0}};
    struct Caso {
        const char* nome;
        std::vector<Valores> linhas;
        const char* escrito;
    } casos[] = {
        {"a dated BPe ticket", {Assento()}, "BPE:101:01:04 | 42 |  |  |  |  |  |  | 0 | 0"},
        {"a printed-form ticket: its form used and its voucher copy",
         {Assento({{"Bilhete_Modelo", "PASSE"}, {"Bilhete_Numero", 501}})},
         "PASSE:501:01:04,VOUCHER:701:01:04 | 42 | 501 | 10:VOUCHER701>PASSE501 |  |  |  |  | 0 | 0"},
        {"a voucher-model ticket: no voucher copy", {Assento({{"Bilhete_Modelo", "VOUCHER"}})},
         "VOUCHER:101:01:04 | 42 |  |  |  |  |  |  | 0 | 0"},
        {"an open-date ticket: no trip check, no seat", {Assento(aberta)}, "BPE:101:01:- | 41,42 |  |  |  |  |  |  | 0 | 0"},
        {"a lap child on the adult's seat", {Assento(), Assento({{"Bilhete_Numero", 102}, {"TipoBilhete", "08"}})},
         "BPE:101:01:04,BPE:102:08:04 | 42 |  | 2:BPE101>BPE102 |  |  |  |  | 0 | 0"},
        {"a pass holder with companion",
         {Assento({{"TipoBilhete", "06"}, {"PasseLivre_Id", 70}, {"PasseLivre_Acompanhante", false}}),
          Assento({{"Bilhete_Numero", 102}, {"Poltrona", 5}, {"Semaforo_Id", 42}, {"TipoBilhete", "06"},
                   {"PasseLivre_Id", 70}, {"PasseLivre_Acompanhante", true}})},
         "BPE:101:06:04,BPE:102:06:05 |  |  | 12:BPE101>BPE102 | 70>101,70>102 |  |  |  | 0 | 0"},
        {"a pass holder alone: no companion link",
         {Assento({{"TipoBilhete", "05"}, {"PasseLivre_Id", 70}, {"PasseLivre_Acompanhante", false}})},
         "BPE:101:05:04 | 42 |  |  | 70>101 |  |  |  | 0 | 0"},
        {"a combined round trip",
         {Assento(), Assento({{"Bilhete_Numero", 102}, {"Poltrona", 5}, {"Semaforo_Id", 42}, {"VendaCasada", true},
                              {"VendaCasada_Empresa", "00001"}, {"VendaCasada_Modelo", "BPE"},
                              {"VendaCasada_Serie", "1"}, {"VendaCasada_Bilhete", "101"}})},
         "BPE:101:01:04,BPE:102:01:05 |  |  |  |  |  | 101>102 |  | 0 | 2"},
        {"a combined return whose outward ticket is not found: no link to ticket 0, no notes",
         {Assento({{"VendaCasada", true}, {"VendaCasada_Empresa", "00001"}, {"VendaCasada_Modelo", "BPE"},
                   {"VendaCasada_Serie", "1"}, {"VendaCasada_Bilhete", "999"}})},
         "BPE:101:01:04 | 42 |  |  |  |  |  |  | 0 | 0"},
        {"a courtesy", {Assento({{"CortesiaAutorizacao_Id", 5}})}, "BPE:101:01:04 | 42 |  |  |  | 5>101 |  |  | 0 | 0"},
        {"a sale leg by leg",
         {Assento({{"eEmissaoTrechoATrecho", true}, {"Destino_Codigo", "0003"}, {"Desembarque_Codigo", "0003"}}),
          Assento({{"Bilhete_Numero", 102}, {"eEmissaoTrechoATrecho", true}, {"Origem_Codigo", "0003"},
                   {"Embarque_Codigo", "0003"}})},
         "BPE:101:01:04,BPE:102:01:04 | 42 |  |  |  |  |  | 77:2-5 | 2 | 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(passetest::kPasse);
        ExecRaw(kLimpar);
        Travas();
        EXPECT_EQ(Confirmar(c.linhas), "True");
        EXPECT_EQ(Escrito(), c.escrito);
    }
}

// A ticket that already has its record is refreshed only: no seat check, lock release, form marking or
// voucher copy again; the cash discount of a fare that differs from the stored one is booked and the
// stored fare ends at the fare to record, to the even cent.
TEST_F(LinhasFast, AReconfirmedTicketIsRefreshedAndTakesItsCashDiscount)
{
    Travas();
    const Valores impresso = {{"Bilhete_Modelo", "PASSE"}, {"Bilhete_Numero", 501}};
    ASSERT_EQ(Confirmar({Assento(impresso)}), "True");
    const std::int32_t primeiro = ultimo;
    passetest::Semaforo(41, 4);
    Valores avista = impresso;
    avista.insert(avista.end(), {{"TarifaGravar", rtl::Currency::FromRaw(955550)},
                                 {"DescontoAVistaValor", rtl::Currency(5)}});
    ultimo = 0;
    EXPECT_EQ(Confirmar({Assento(avista)}), "True");
    EXPECT_EQ(ultimo, 0); // no new record
    EXPECT_EQ(Escrito(), "PASSE:501:01:04,VOUCHER:701:01:04 | 41,42 | 501 | 10:VOUCHER701>PASSE501 |  |  |  |  | 0 | 0");
    const std::string id = std::to_string(primeiro);
    EXPECT_EQ(ScalarRaw("SELECT Tarifa FROM MyOrb.MSGPA50 WHERE Id = " + id), "95.5600");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), ' ', IFNULL(MAX(Referencia), '-')) FROM MSGPA50Componente"
                        " WHERE Tipo = 'Desconto à vista' AND MSGPA50_Id = " + id),
              "1 5.0000");
}

// A ticket of a simultaneous operation records the line and prefix it is sold under, once: the
// re-confirmation writes no second row.
TEST_F(LinhasFast, ASimultaneousOperationRecordsTheTicketsLinePrefixOnce)
{
    ExecRaw("DELETE FROM PrefixoLinha; DELETE FROM LinhaPrefixoTrecho;"
            " INSERT INTO PrefixoLinha (Linha_Id, VeiculoPoderConcedente_Id, Prefixo) VALUES (1, 1, 'P-1001')");
    Travas();
    const Valores simultanea = {{"eOperacaoSimultanea", true}};
    ASSERT_EQ(Confirmar({Assento(simultanea)}), "True");
    const std::string id = std::to_string(ultimo);
    passetest::Semaforo(41, 4);
    ASSERT_EQ(Confirmar({Assento(simultanea)}), "True");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Passagem_Id = " + id + ", ':', Linha_Id, ':', Prefixo) FROM PassagemLinhaPrefixo"),
              std::vector<std::string>{"1:1:P-1001"});
}
