// The sale header and item writers of the sales module on the session's write connection: the
// stamp in the issuing agency's own time, the type's name, the failure that leaves no sale, the
// printed-form item written once per form (a fiscal-printer model each time), the padding of the
// identity parts, and many sessions opening sales at once.
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/NivelTransacao.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace korvane::test;

namespace {

// Agency 8 in Manaus (UTC-4), agency 3 in São Paulo (UTC-3); company 00001 with the printed-form
// model "BPA" series "1" numbers 123 and 124 and the fiscal-printer model "ECF1" series "1" number
// 200; printer serial "BE0001" at agency 8. Tickets: 901 of line company 00001 issued by 00009 and 904
// of line company 00002 issued by 00001, both BPA/1/0000000123 (a form's item finds the first by the
// line's company, a reservation by its printed form the second by the issuer); 902 ECF1/1/0000000200;
// 903 BPE/001/0000000042.
const char* const kDados = R"SQL(
DELETE FROM UF; DELETE FROM Localidade; DELETE FROM Seccionamento; DELETE FROM Venda; DELETE FROM VendaItem;
DELETE FROM VendaItemECF; DELETE FROM VendaItemBPe; DELETE FROM VendaItemReserva; DELETE FROM VendaItemTerceiro;
DELETE FROM ProdutoIndividual; DELETE FROM Produto; DELETE FROM PessoaEmpresa; DELETE FROM ProdutoImpresso;
DELETE FROM ModeloImpresso; DELETE FROM SerieImpresso; DELETE FROM ECF; DELETE FROM ECFItem;
DELETE FROM MyOrb.MSGPA50;
INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (1, 'São Paulo', 'SP', -180), (2, 'Amazonas', 'AM', -240);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Manaus', 2);
INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id) VALUES (3, '0003', 'Rodoviária do Tietê', 1),
  (8, '0008', 'Rodoviária de Manaus', 2);
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 101);
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (1, 'BPA'), (2, 'ECF1');
INSERT INTO SerieImpresso (Id, Codigo) VALUES (1, '1');
INSERT INTO Produto (Id, Codigo, Descricao, Tipo, Pessoa_Id_Empresa) VALUES (1, 'BPA', 'Bilhete impresso', 'Impresso', 101),
  (2, 'ECF1', 'Bilhete ECF', 'Impresso', 101);
INSERT INTO ProdutoImpresso (Id, Produto_Id, ModeloImpresso_Id, SerieImpresso_Id) VALUES (1, 1, 1, 1), (2, 2, 2, 1);
INSERT INTO ProdutoIndividual (Id, Produto_Id, Numero) VALUES (51, 1, 123), (52, 1, 124), (53, 2, 200);
INSERT INTO ECF (Id, Seccionamento_Id) VALUES (1, 8);
INSERT INTO ECFItem (Id, ECF_Id, Serial) VALUES (71, 1, 'BE0001');
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete) VALUES
  (901, '00009', '00001', '       BPA', '    1', '0000000123'),
  (902, '00001', '00001', '      ECF1', '    1', '0000000200'),
  (903, '00001', '00001', '       BPE', '  001', '0000000042'),
  (904, '00001', '00002', '       BPA', '    1', '0000000123');
)SQL";

class Venda : public ::testing::Test {
protected:
    void SetUp() override { ExecRaw(kDados); }

    // Minutes between the sale's stamp and UTC now, and whether its three columns agree.
    static std::string Fuso(std::int32_t id)
    {
        return ScalarRaw("SELECT CONCAT(ROUND(TIMESTAMPDIFF(SECOND, UTC_TIMESTAMP(), TIMESTAMP(DataRegistro, HoraRegistro)) / 60),"
                         " '|', DataOperacao = DataRegistro) FROM Venda WHERE Id = " + std::to_string(id));
    }
    static std::string Itens(const char* tabela)
    {
        return ScalarRaw(std::string("SELECT IFNULL(GROUP_CONCAT(CONCAT(Venda_Id, '>', MSGPA50_Id") +
                         (std::string(tabela) == "VendaItem" ? ", '/', IFNULL(ProdutoIndividual_Id, 'NULL')" : "") +
                         ") ORDER BY Id), '') FROM " + tabela);
    }

    SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace

TEST_F(Venda, ASaleIsStampedInTheIssuingAgencysTimeWithTheTypesName)
{
    const std::int32_t manaus = vendas.GravarVenda(1, 8, 501, 601);
    EXPECT_EQ(Fuso(manaus), "-240|1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Confirmada, Seccionamento_Id, Pessoa_Id_Vendedor, Usuarios_Id,"
                        " IFNULL(Seccionamento_Id_Solicitante, 'NULL'), IFNULL(Pessoa_Id_Solicitante, 'NULL'), Sistema)"
                        " FROM Venda WHERE Id = " + std::to_string(manaus)),
              "Venda|0|8|501|601|NULL|NULL|ZGV");

    // Asked by São Paulo, issued by Manaus: Manaus' time.
    const std::int32_t outra = vendas.GravarVendaOutraAgencia(4, 3, 8, 502, 501, 601);
    EXPECT_EQ(Fuso(outra), "-240|1");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Seccionamento_Id, Pessoa_Id_Vendedor, Seccionamento_Id_Solicitante,"
                        " Pessoa_Id_Solicitante) FROM Venda WHERE Id = " + std::to_string(outra)),
              "Televenda|8|501|3|502");
    EXPECT_EQ(Fuso(vendas.GravarVenda(2, 3, 501, 601)), "-180|1");
    EXPECT_GT(outra, manaus);
}

TEST_F(Venda, AFailingSaleLeavesNoRowAndNamesTheCause)
{
    // The database refuses the row after it was inserted: nothing of the sale stays.
    ExecRaw("DROP TRIGGER IF EXISTS RecusaVendaTeste;"
            " CREATE TRIGGER RecusaVendaTeste AFTER INSERT ON Venda FOR EACH ROW"
            " BEGIN IF NEW.Usuarios_Id = 666 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'venda recusada'; END IF; END");
    const std::string msg = Mensagem([&] { vendas.GravarVenda(1, 8, 501, 666); });
    ExecRaw("DROP TRIGGER IF EXISTS RecusaVendaTeste");
    EXPECT_EQ(msg, "Erro ao gravar venda: venda recusada");
    EXPECT_EQ(Mensagem([&] { vendas.GravarVendaOutraAgencia(9, 3, 8, 1, 1, 1); }),
              "Erro ao gravar venda: Tipo de venda desconhecido: 9");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda"), "0");

    // Inside a caller's transaction the sale is a level of it: its failure keeps the caller's rows.
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    {
        db::NivelTransacao chamador(c);
        const std::int32_t primeira = vendas.GravarVenda(1, 8, 501, 601);
        EXPECT_NE(Mensagem([&] { vendas.GravarVenda(0, 8, 501, 601); }), "(sem erro)");
        vendas.GravarVendaItemTerceiro(primeira, 903, c);
        chamador.Confirmar();
    }
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Venda"), "1");
    EXPECT_EQ(Itens("VendaItemTerceiro").substr(Itens("VendaItemTerceiro").find('>')), ">903");
}

TEST_F(Venda, ManySessionsOpeningSalesAtOnceGetDistinctIds)
{
    constexpr int n = 12;
    std::vector<std::int32_t> ids(n);
    const auto respostas = AoMesmoTempo<TSMVendas>(n, "venda", [&](TSMVendas& v, int i) {
        ids[static_cast<std::size_t>(i)] = v.GravarVenda(1, 8, 500 + i, 600 + i);
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), static_cast<std::size_t>(n));
    // Each id is the row its own session wrote.
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(ScalarRaw("SELECT Usuarios_Id FROM Venda WHERE Id = " + std::to_string(ids[static_cast<std::size_t>(i)])),
                  std::to_string(600 + i));
}

TEST_F(Venda, APrintedFormIsOneItemOfItsSaleButAFiscalPrinterModelAddsOneEachTime)
{
    const std::int32_t v = vendas.GravarVenda(1, 8, 501, 601);
    const std::string s = std::to_string(v);
    struct Caso {
        const char* nome;
        const char* modelo;
        const char* serie;
        const char* bilhete;
        const char* itens; // after the call
    } casos[] = {
        {"a padded number", "BPA", "1", "0000000123", ">901/51"},
        {"the same form again, short and with blanks", " BPA ", " 1", " 123 ", ">901/51"},
        {"another number: no ticket, still the form", "BPA", "1", "124", ">901/51,>0/52"},
        {"a fiscal-printer model", "ECF1", "1", "200", ">901/51,>0/52,>902/53"},
        {"the same, in another case, once more", "ecf1", "1", "200", ">901/51,>0/52,>902/53,>902/53"},
        {"a form that is not in stock", "XYZ", "9", "1", ">901/51,>0/52,>902/53,>902/53,>0/NULL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        vendas.GravarVendaItem(v, "00001", c.modelo, c.serie, c.bilhete);
        std::string esperado = c.itens;
        for (std::size_t p = 0; (p = esperado.find('>', p)) != std::string::npos; p += s.size() + 1)
            esperado.insert(p, s);
        EXPECT_EQ(Itens("VendaItem"), esperado);
    }
    // A number that is not one is refused before anything is written.
    EXPECT_EQ(Mensagem([&] { vendas.GravarVendaItem(v, "00001", "BPA", "1", "12A"); }), "'12A' is not a valid integer value");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem"), "5");
}

TEST_F(Venda, TheTicketItemsFindTheirRecordByIdOrByTheIdentityAsStored)
{
    const std::int32_t v = vendas.GravarVenda(1, 8, 501, 601);
    const std::string s = std::to_string(v);
    vendas.GravarVendaItemBPe(v, "", "", "", "", 903);
    vendas.GravarVendaItemBPe(v, "00001", "BPE", "001", "0000000042", 0); // model and series padded here
    EXPECT_EQ(Itens("VendaItemBPe"), s + ">903," + s + ">903");
    // A short number finds no record, and the item's column refuses the row.
    const std::string curto = Mensagem([&] { vendas.GravarVendaItemBPe(v, "00001", "BPE", "001", "42", 0); });
    EXPECT_EQ(curto.rfind("Erro ao vincular venda item BPE: ", 0), 0u) << curto;
    EXPECT_NE(curto.find("MSGPA50_Id"), std::string::npos) << curto;

    vendas.GravarVendaItemECF(v, "00001", "ECF1", "1", "0000000200", 0);
    vendas.GravarVendaItemECF(v, "", "", "", "", 902);
    EXPECT_EQ(Itens("VendaItemECF"), s + ">902," + s + ">902");
    const std::string ecf = Mensagem([&] { vendas.GravarVendaItemECF(v, "00001", "ECF1", "1", "200", 0); });
    EXPECT_EQ(ecf.rfind("Erro ao vincular", 0), std::string::npos) << ecf; // unchanged: the database's text

    vendas.GravarVendaItemReservaImpresso(v, "00001", "BPA", "1", " 123");
    vendas.GravarVendaItemReserva(v, 903, nullptr);
    vendas.GravarVendaItemReservaPublic(v, 902);
    EXPECT_EQ(Itens("VendaItemReserva"), s + ">904," + s + ">903," + s + ">902");

    EXPECT_EQ(vendas.BuscarECFItem_Id("BE0001", "0008"), 71);
    EXPECT_EQ(vendas.BuscarECFItem_Id("BE0001", "0003"), 0);
    EXPECT_EQ(vendas.BuscarECFItem_Id("BE0002", "0008"), 0);
}

TEST_F(Venda, ManySessionsAddingOneFormToOneSaleAtOnceWriteOneItem)
{
    const std::int32_t v = vendas.GravarVenda(1, 8, 501, 601);
    constexpr int n = 12;
    const auto respostas = AoMesmoTempo<TSMVendas>(n, "item", [v](TSMVendas& outra, int) {
        db::NivelTransacao t(KorvaneServidor->ConexaoMysqlGravacao());
        // A read of the caller's own first: its snapshot is taken before the others commit.
        outra.BuscarECFItem_Id("BE0001", "0008");
        outra.GravarVendaItem(v, "00001", "BPA", "1", "123");
        t.Confirmar();
    });
    for (const auto& r : respostas) EXPECT_EQ(r, "(sem erro)");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItem"), "1");
}
