// The questions and clean-ups around a substitution or exchange, and the sale's ticket of the
// database function Func_Passagem_Id, against the test database.
#include "tests/db/substituicaovoucher/VoucherMundo.h"

using namespace voucher;

namespace {

const std::string kChave = "'" + std::string(44, '5') + "'";
const std::string kProtocolo = "'" + std::string(15, '1') + "'";

struct Emissao {
    bool Resposta = false;
    std::string Texto;
};

} // namespace

// The voucher 9850101 exchanged (link 10) for the BPe ticket 9850102: issued when its sale item has a
// 44-character key and a 15-character protocol or a contingency time. The voucher is named with
// blanks around its parts and unpadded, or by its id; the answer names the BPe ticket as stored.
TEST_F(VoucherDb, AVoucherExchangedForAnIssuedElectronicTicket)
{
    auto perguntar = [&](bool porId) {
        rpc::Out<std::string> e, m, s, b;
        rpc::Out<std::int32_t> id;
        e = "x";
        m = "x";
        s = "x";
        b = "x";
        Emissao r;
        r.Resposta = porId ? vendas.ExisteEmissaoVoucherId(kVoucher, e, m, s, b, id)
                           : vendas.ExisteEmissaoVoucher(" 98501 ", " VOUCHER ", " 1 ", " 9850101 ", e, m, s, b, id);
        r.Texto = *e + "|" + *m + "|" + *s + "|" + *b + (r.Resposta ? "|" + N(*id) : "");
        return r;
    };
    const std::string emitida = "98501|       BPE|    1|0009850102|9850102";
    struct Caso {
        const char* nome;
        std::string linhas;
        bool esperado;
    } casos[] = {
        {"key and protocol", "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES (9850001, 9850102, " +
                                 kChave + ", " + kProtocolo + ")", true},
        {"contingency", "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, DataHoraContingencia) VALUES"
                        " (9850001, 9850102, " + kChave + ", '2027-03-10 10:00:00')", true},
        {"40-character key", "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES (9850001, 9850102, '" +
                                 std::string(40, '5') + "', " + kProtocolo + ")", false},
        {"14-character protocol", "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES"
                                  " (9850001, 9850102, " + kChave + ", '" + std::string(14, '1') + "')", false},
        {"key alone", "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso) VALUES (9850001, 9850102, " + kChave + ")",
         false},
        {"no sale item", "DO 0", false},
        {"no link", "DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9850101;"
                    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id, ChaveAcesso, Protocolo) VALUES (9850001, 9850102, " +
                        kChave + ", " + kProtocolo + ")", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo() + ";" + Bilhete(9850102, "BPE", "01") +
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
                " (9850101, 9850102, 10);" + c.linhas);
        for (bool porId : {false, true}) {
            const Emissao r = perguntar(porId);
            EXPECT_EQ(r.Resposta, c.esperado) << porId;
            EXPECT_EQ(r.Texto, c.esperado ? emitida : "|||") << porId;
        }
    }
    rpc::Out<std::string> e, m, s, b;
    rpc::Out<std::int32_t> id;
    EXPECT_FALSE(vendas.ExisteEmissaoVoucher("98501", "VOUCHER", "1", "9850999", e, m, s, b, id)) << "no voucher";
    EXPECT_FALSE(vendas.ExisteEmissaoVoucherId(9850999, e, m, s, b, id));
}

// MaxAntRemarcarPassagem 120: ticket 9850111 leaves on 10 March at 10:00 and is substituted (link 3)
// by 9850112, which leaves two days later. The substitute's sale is measured from the old ticket's
// departure, or from its sale when it was sold after it left; an open ticket (no trip date) is not
// measured; without the setting or the ticket the answer is false. The last ticket of the chain is
// not measured against itself.
TEST_F(VoucherDb, ASubstitutionSoldCloseToTheDeparture)
{
    auto cadeia = [](const std::string& viagemAntiga, const std::string& vendaAntiga, const std::string& vendaNova) {
        ExecRaw(Mundo() + ";" + Bilhete(9850111, "BPE", "98") + Bilhete(9850112, "BPE", "98") +
                " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
                " (9850111, 9850112, 3);"
                " INSERT INTO Parametro (Nome, Valor) VALUES ('MaxAntRemarcarPassagem', '120');"
                " UPDATE MyOrb.MSGPA50 SET Viagem = " + viagemAntiga + ", HorPart = '10:00:00', Venda = DATE('" +
                vendaAntiga + "'), Hora = TIME('" + vendaAntiga + "') WHERE Id = 9850111;"
                " UPDATE MyOrb.MSGPA50 SET Viagem = '2027-03-12', HorPart = '10:00:00', Venda = DATE('" + vendaNova +
                "'), Hora = TIME('" + vendaNova + "') WHERE Id = 9850112");
    };
    struct Caso {
        const char* nome;
        const char* viagem;
        const char* vendaAntiga;
        const char* vendaNova;
        bool esperado;
    } casos[] = {
        {"90 minutes before the departure", "'2027-03-10'", "2027-03-09 09:00:00", "2027-03-10 08:30:00", true},
        {"180 minutes before the departure", "'2027-03-10'", "2027-03-09 09:00:00", "2027-03-10 07:00:00", false},
        {"120 minutes after the departure", "'2027-03-10'", "2027-03-09 09:00:00", "2027-03-10 12:00:00", true},
        {"sold after its departure: from its sale", "'2027-03-10'", "2027-03-10 11:00:00", "2027-03-10 12:30:00", true},
        {"sold after its departure: 150 minutes", "'2027-03-10'", "2027-03-10 11:00:00", "2027-03-10 13:30:00", false},
        {"open ticket", "NULL", "2027-03-09 09:00:00", "2027-03-10 08:30:00", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        cadeia(c.viagem, c.vendaAntiga, c.vendaNova);
        EXPECT_EQ(vendas.ExisteRemarcacao(9850111), c.esperado);
        EXPECT_EQ(vendas.ExisteRemarcacao(9850112), c.esperado) << "the same chain from its other end";
    }

    cadeia("'2027-03-10'", "2027-03-09 09:00:00", "2027-03-10 08:30:00");
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'MaxAntRemarcarPassagem'");
    EXPECT_FALSE(vendas.ExisteRemarcacao(9850111)) << "without the setting";
    EXPECT_FALSE(vendas.ExisteRemarcacao(9859999)) << "no such ticket";

    // The substitute, sold 5 days after the old ticket's departure, leaves 60 minutes after its own sale.
    cadeia("'2027-03-10'", "2027-03-09 09:00:00", "2027-03-15 09:00:00");
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Viagem = '2027-03-15' WHERE Id = 9850112");
    EXPECT_FALSE(vendas.ExisteRemarcacao(9850111));
}

// Boarding, alighting, direction and category compared exactly: a trailing blank or another case
// differs; a ticket that is not there is not similar.
TEST_F(VoucherDb, TheSameLegComparedExactly)
{
    ExecRaw("UPDATE MyOrb.MSGPA50 SET Categ = 'ab' WHERE Id = 9850101");
    struct Caso {
        const char* emb;
        const char* desemb;
        const char* sentido;
        const char* categ;
        bool esperado;
    } casos[] = {
        {"9851", "9852", "1", "ab", true},  {"9851", "9852", "1 ", "ab", false}, {"9851", "9852", "1", "AB", false},
        {"9851 ", "9852", "1", "ab", false}, {"9851", "9853", "1", "ab", false}, {"9851", "9852", "2", "ab", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(vendas.VerificarPassagemVinculoEhSimilar(kVoucher, c.emb, c.desemb, c.sentido, c.categ), c.esperado)
            << "[" << c.emb << "][" << c.desemb << "][" << c.sentido << "][" << c.categ << "]";
    EXPECT_FALSE(vendas.VerificarPassagemVinculoEhSimilar(9859999, "9851", "9852", "1", "ab"));
    EXPECT_FALSE(vendas.ExistePassagemEmAberto(kVoucher));
}

// Two insurance vouchers on the ticket (links 11; the second also by the type-3 link of a
// substitution): each clean-up removes the voucher of the latest link with its insurance row, every
// link to it and its sale items; one without its insurance row goes all the same; with no link left
// nothing changes.
TEST_F(VoucherDb, TheInsuranceVoucherOfTheLatestLinkIsRemoved)
{
    ExecRaw(Bilhete(9850121, "VOUCHER", "27") + Bilhete(9850122, "VOUCHER", "27") +
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9850101, 9850121, 11), (9850101, 9850122, 11), (9850101, 9850122, 3);"
            " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id, ValorReferencia) VALUES (9850001, 9850121, 5),"
            " (9850002, 9850122, 5);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9850001, 9850121), (9850001, 9850122)");
    auto resto = [] {
        return ScalarRaw("SELECT CONCAT_WS('|',"
                         " (SELECT GROUP_CONCAT(Id ORDER BY Id) FROM MyOrb.MSGPA50 WHERE Id IN (9850121, 9850122)),"
                         " (SELECT GROUP_CONCAT(CONCAT(Passagem_Id_Vinculada, ':', Tipo) ORDER BY Id) FROM MyOrb.PassagemVinculo"
                         "   WHERE Passagem_Id_Principal = 9850101),"
                         " (SELECT GROUP_CONCAT(Passagem_Id ORDER BY Id) FROM SeguroViagemPassagem WHERE Id" + kFaixa + "),"
                         " (SELECT GROUP_CONCAT(MSGPA50_Id ORDER BY Id) FROM VendaItemBPe WHERE Venda_Id = 9850001),"
                         " (SELECT SitBilh FROM MyOrb.MSGPA50 WHERE Id = 9850101))");
    };
    vendas.ExcluirSeguroViagemSubstituicao(kVoucher);
    EXPECT_EQ(resto(), "9850121|9850121:11|9850121|9850121|N");
    ExecRaw("DELETE FROM SeguroViagemPassagem WHERE Id = 9850001");
    vendas.ExcluirSeguroViagemSubstituicao(kVoucher);
    EXPECT_EQ(resto(), "N");
    vendas.ExcluirSeguroViagemSubstituicao(kVoucher);
    EXPECT_EQ(resto(), "N");
}

// The ticket of a sale: its lowest ticket that is the new ticket of a substitution or exchange (never
// an insurance or fee voucher linked beside it), else its lowest ticket, else 0.
TEST_F(VoucherDb, TheTicketOfASale)
{
    ExecRaw(Bilhete(9850131, "VOUCHER", "27") + Bilhete(9850132, "BPE", "01") + Bilhete(9850133, "VOUCHER", "25") +
            Bilhete(9850141, "BPE", "01") + Bilhete(9850142, "BPE", "01") +
            " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (9850002, 9850001, 'Venda', 1),"
            " (9850003, 9850001, 'Venda', 1), (9850004, 9850001, 'Venda', 0);"
            " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
            " (9850101, 9850131, 11), (9850101, 9850131, 3), (9850101, 9850132, 3), (9850101, 9850133, 9);"
            " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (9850002, 9850133), (9850002, 9850131),"
            " (9850002, 9850132), (9850003, 9850142), (9850003, 9850141)");
    EXPECT_EQ(ScalarRaw("SELECT Func_Passagem_Id(9850002) AS Passagem_Id"), "9850132");
    EXPECT_EQ(ScalarRaw("SELECT Func_Passagem_Id(9850003)"), "9850141");
    EXPECT_EQ(ScalarRaw("SELECT Func_Passagem_Id(9850004)"), "0");

    ExecRaw("DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9850101");
    const Troca t = Trocar(1, Impresso("BPE", 9850201));
    ASSERT_EQ(t.Erro, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT Func_Passagem_Id(9850001)"), N(t.Nova)) << "the exchange's new ticket";
}
