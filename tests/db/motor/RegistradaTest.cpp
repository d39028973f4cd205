// A printed form that the legacy ticket record already holds (and whose form is marked used): the
// refusals in their order, then the row copied from the ticket (passenger, document rule, money)
// instead of a priced one. An unused form, or a sale (tpVenda), is priced as new.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include <gtest/gtest.h>

using namespace motorconf;
using korvane::test::ExecRaw;
using korvane::test::PacoteAberto;
using rtl::Currency;

namespace {

Currency C(double v) { return Currency(v); }

// Ticket 00001 RODOV A 4711 as stored (model and series padded on the left, number to 10 digits), sold
// on 2027-02-20 10:00, with a resource discount of 3.00 (its row with model and series trimmed, as the
// discount writer stores them); `ajuste` changes it.
void Passagem(const std::string& ajuste = "")
{
    ExecRaw("DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.DescontoItem;"
            " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Saida, TipoBilh, CodOrig,"
            " CodDes, CodEmb, Desemb, NomePass, Fone, NumDoc, OrgExp, Tarifa, Seguro, TaxaEmb, Pedagio, Balsa, SitBilh)"
            " VALUES (75100, '00001', '00001', '     RODOV', '    A', '0000004711', '2027-02-20 10:00:00', '2027-03-10',"
            " '01', '0002', '0005', '0002', '0005', 'João Lima', '1133334444', '12345678', 'cnh', 90, 1, 5, 2, 0.5, 'N');"
            " INSERT INTO MyOrb.DescontoItem (Desconto_Id, Empresa, Modelo, Serie, Bilhete, Tipo, ValorDesconto) VALUES"
            " (1, '00001', 'RODOV', 'A', '0000004711', 'Recurso', 3);");
    if (!ajuste.empty()) ExecRaw("UPDATE MyOrb.MSGPA50 SET " + ajuste + " WHERE Id = 75100");
}

Pedido PedidoDaPassagem(int usuario = 7)
{
    auto p = PedidoPadrao();
    p->FImpresso->Utilizado = true;
    p->Sessao->Usuario_Id = usuario;
    return p;
}

using Registrada = ConfirmacaoTeste;

TEST_F(Registrada, RefusalsInTheirOrder)
{
    struct {
        const char* ajuste;
        int usuario;
        const char* esperado;
    } casos[] = {
        {"Poltrona = '05'", 7, "A passagem 4711 não pode ser confirmada porque já está marcada."},
        {"Poltrona = '05', TipoBilh = '13', CodEmb = '0003'", 7,
         "A passagem 4711 não pode ser confirmada porque já está marcada."},
        {"Viagem = '2027-03-10', HorPart = '08:00:00'", 7,
         "A passagem 4711 não pode ser confirmada porque é uma passagem não embarcada."},
        {"Viagem = '2027-03-10', HorPart = '08:00:00', TipoBilh = '13'", 7,
         "A passagem 4711 não pode ser confirmada porque é uma passagem não embarcada."},
        // a user with the grant passes that check and meets the next
        {"Viagem = '2027-03-10', HorPart = '08:00:00', TipoBilh = '13'", 8,
         "A passagem 4711 não pode ser confirmada porque é de excesso de bagagem."},
        {"TipoBilh = '13', CodEmb = '0003'", 7, "A passagem 4711 não pode ser confirmada porque é de excesso de bagagem."},
        {"CodEmb = '0003', Desemb = '0042'", 7, "Não é permitido alterar o embarque da passagem 4711."},
        {"Desemb = '0042'", 7, "Não é permitido alterar o desembarque da passagem 4711."},
        // an embarkation code compared exactly
        {"CodEmb = ' 0002'", 7, "Não é permitido alterar o embarque da passagem 4711."},
        // seat "0" is no seat; an unboarded ticket with a seat is not refused as unboarded
        {"Poltrona = '0'", 7, "(aceita)"},
        {"Viagem = '2027-03-10', HorPart = '08:00:00', Poltrona = '0'", 7, "(aceita)"},
    };
    for (const auto& c : casos) {
        Passagem(c.ajuste);
        EXPECT_EQ(Recusa(PedidoDaPassagem(c.usuario)), c.esperado) << c.ajuste;
    }
}

TEST_F(Registrada, TheRowCopiesTheRecordedTicket)
{
    Passagem();
    PacoteAberto r(Confirmar(PedidoDaPassagem()));
    ASSERT_EQ(r.Linhas(), 1);
    EXPECT_TRUE(r["Registrada"].AsBoolean());
    EXPECT_EQ(r["Bilhete_Numero"].AsInteger(), 4711);
    EXPECT_EQ(r["DataVenda"].AsDateTime().Value, (rtl::EncodeDate(2027, 2, 20) + rtl::EncodeTime(10, 0, 0, 0)));
    EXPECT_EQ(r["Passageiro_Nome"].AsString(), "João Lima");
    EXPECT_EQ(r["Passageiro_Telefone"].AsString(), "1133334444");
    EXPECT_EQ(r["Passageiro_CPF"].AsString(), "000.000.000-00");
    EXPECT_EQ(r["Passageiro_RG"].AsString(), "12345678");
    EXPECT_EQ(r["Passageiro_OrgaoExp"].AsString(), "cnh"); // a known kind in any case stays as stored
    EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(90));
    EXPECT_EQ(r["TarifaPadrao"].AsCurrency(), C(90));
    EXPECT_EQ(r["DescontoRecurso"].AsCurrency(), C(3));
    EXPECT_EQ(r["DescontoEfetivo"].AsCurrency(), C(0));
    EXPECT_EQ(r["Seguro"].AsCurrency(), C(1));
    EXPECT_EQ(r["SeguroTemp"].AsCurrency(), C(1));
    EXPECT_EQ(r["TaxaEmbarque"].AsCurrency(), C(5));
    EXPECT_EQ(r["Adicional"].AsCurrency(), C(2.5)); // toll + ferry
    EXPECT_EQ(r["AdicionalTemp"].AsCurrency(), C(2.5));
    EXPECT_EQ(r["Pedagio"].AsCurrency(), C(2));
    EXPECT_EQ(r["Balsa"].AsCurrency(), C(0.5));
    EXPECT_EQ(r["Semaforo_Id"].AsInteger(), 75555);
    // nothing of the pricing
    EXPECT_TRUE(r.Nulo("TarifaReal"));
    EXPECT_TRUE(r.Nulo("ICMS"));
}

TEST_F(Registrada, DocumentRule)
{
    struct {
        const char* ajuste;
        const char* cpf;
        const char* rg;
        const char* orgao;
    } casos[] = {
        // digits of a valid CPF: the document as stored goes to the CPF, the RG is emptied
        {"NumDoc = '529.982.247-25', OrgExp = 'CNH'", "529.982.247-25", "", "RG"},
        {"OrgExp = 'XYZ'", "000.000.000-00", "12345678", "RG"},
        {"OrgExp = 'PASSAP'", "000.000.000-00", "12345678", "PASSAP"},
    };
    for (const auto& c : casos) {
        Passagem(c.ajuste);
        PacoteAberto r(Confirmar(PedidoDaPassagem()));
        EXPECT_EQ(r["Passageiro_CPF"].AsString(), c.cpf) << c.ajuste;
        EXPECT_EQ(r["Passageiro_RG"].AsString(), c.rg) << c.ajuste;
        EXPECT_EQ(r["Passageiro_OrgaoExp"].AsString(), c.orgao) << c.ajuste;
    }
}

TEST_F(Registrada, AnUnusedFormOrASaleIsPricedAsNew)
{
    Passagem("Poltrona = '05'");
    auto naoUsado = PedidoDaPassagem();
    naoUsado->FImpresso->Utilizado = false;
    auto venda = PedidoDaPassagem();
    venda->TipoConfirmacao = tpVenda;
    for (const auto& p : {naoUsado, venda}) {
        PacoteAberto r(Confirmar(p));
        EXPECT_FALSE(r["Registrada"].AsBoolean());
        EXPECT_EQ(r["TarifaTela"].AsCurrency(), C(100));
    }
}

} // namespace
