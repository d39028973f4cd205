// Each saved entity inserted and then updated through TGenericDao::Salvar, with its change-history rows;
// and the voucher loaded and saved again, as the voucher module does.
#include "orm/tbAlp.h"
#include "orm/tbBaixaEstoque.h"
#include "orm/tbDevolucao.h"
#include "orm/tbEncomenda.h"
#include "orm/tbRemessaEstoque.h"
#include "orm/tbRemessaEstoqueCob.h"
#include "tests/db/orm/EntidadesFixture.h"

#include "platform/rtl/DateTime.h"

#include <functional>

using namespace entidadestest;
using korvane::test::ScalarRaw;
using orm::TGenericDao;
using rtl::Currency;

namespace {

// A whole number of days, so a fraction added to it is a time of the same day: kDia + 0.75 is
// 18:00 on 24/12/2026, and kDia + 1 is the 25th.
const rtl::TDateTime kDia = rtl::EncodeDate(2026, 12, 24);
const rtl::TDateTime kHora = rtl::EncodeTime(14, 5, 9, 0);

// One saved entity: filled, inserted, changed, updated; the stored columns after each save.
struct Caso {
    std::string tabela;
    // CONCAT_WS skips NULL arguments, so a nullable column needs IFNULL(x, 'NULL') here. Without
    // it the value would vanish and the later ones would move one place to the left in the
    // compared text.
    std::string colunas; // a CONCAT_WS('|', ...) of the stored row
    // Builds a fresh entity at each call, so a case carries no state from one run to the next.
    std::function<std::shared_ptr<TZuEntidadeGenerica>()> novo;
    // Has to be given the entity that this same case's novo made, because it casts down to that
    // type without a check.
    std::function<void(TZuEntidadeGenerica&)> mudar;
    std::string aposInsercao;
    // The complete row after the update, not just what mudar touched: columns left alone can still
    // change, as an amount rounded to two decimals does.
    std::string aposAlteracao;
};

// Hides the concrete entity type T behind the base class, so that different entities fit in one
// vector. T is named at the call because it can't be deduced from the lambdas passed in.
template <class T>
Caso Fazer(std::string tabela, std::string colunas, std::function<void(T&)> preencher, std::function<void(T&)> mudar,
           std::string aposInsercao, std::string aposAlteracao)
{
    return Caso{std::move(tabela), std::move(colunas),
                [preencher] {
                    auto e = std::make_shared<T>();
                    // The history rows take their user from here. The test expects 97001 as both
                    // the lowest and the highest user of those rows, so this must be set before
                    // the first save.
                    e->SetUsuarioHistorico(97001);
                    preencher(*e);
                    return std::shared_ptr<TZuEntidadeGenerica>(e);
                },
                [mudar](TZuEntidadeGenerica& e) { mudar(static_cast<T&>(e)); }, std::move(aposInsercao),
                std::move(aposAlteracao)};
}

// Rows of other tables are referred to by fixed ids such as 97001, not by the keys of entities
// inserted earlier in the list. The cases can therefore be reordered or removed one by one. To add
// an entity, keep the order of colunas and of the two expected texts the same.
std::vector<Caso> Casos()
{
    return {
        Fazer<TCLDevolucao>(
            "DevolucaoPassagem",
            "Numero, DataOperacao, HoraRegistro, Confirmada, ValorMulta, Pessoa_Id_AgenteEmitente, DevolverTaxaEmb, "
            "CobrarComissao, IFNULL(Obs, 'NULL'), Protocolo",
            [](TCLDevolucao& d) {
                d.SetNumero("601");
                d.SetDataOperacao(rtl::TDateTime(kDia + 0.75)); // the time of day is dropped
                d.SetDataRegistro(kDia);
                d.SetHoraRegistro(kHora);
                d.SetSituacao("Aberta");
                // Raw units are ten-thousandths, so 123456 is 12.3456. The insert stores the four
                // decimals; the update stores 12.3500, although mudar never touches the amount.
                d.SetValorMulta(Currency::FromRaw(123456));
                d.SetSeccionamento_Id_AgenciaEmitente(97001);
                d.SetPessoa_Id_AgenteEmitente(97003);
                d.SetPessoa_Id_Cliente(97001);
                d.SetDevolverTaxaEmb(1);
                d.SetDevolucaoPassagemTipo_Id(97001);
                // Blanks around real text are kept on both sides. The expected row shows two
                // spaces before and one after.
                d.SetObs("  com brancos ");
                d.SetDataCaixa(kDia);
                d.SetUsuario_Id(97001);
                d.SetProtocolo("P-601");
            },
            [](TCLDevolucao& d) {
                d.SetConfirmada(1);
                d.SetCobrarComissao(1);
                // Text made of nothing but blanks and line breaks is stored as NULL, which also
                // shows that an update can clear a text stored earlier.
                d.SetObs(" \r\n ");
            },
            "601|2026-12-24|14:05:09|0|12.3456|97003|1|0|  com brancos |P-601",
            "601|2026-12-24|14:05:09|1|12.3500|97003|1|1|NULL|P-601"),
        Fazer<TCLRemessaEstoque>(
            "RemessaEstoque",
            "Lote, DataRemessa, HoraRemessa, Confirmada, IFNULL(DataRecebimento, 'NULL'), HoraRecebimento, "
            "Seccionamento_Id_Origem, Seccionamento_Id_Destino",
            [](TCLRemessaEstoque& r) {
                // The receipt is left unset for the insert, and the two columns differ:
                // DataRecebimento is stored as NULL, while HoraRecebimento is stored as 00:00:00.
                r.SetLote("L9");
                r.SetDataRemessa(kDia);
                r.SetHoraRemessa(kHora);
                r.SetSeccionamento_Id_Origem(97001);
                r.SetSeccionamento_Id_Destino(97002);
            },
            [](TCLRemessaEstoque& r) {
                r.SetConfirmada(1);
                // Adding 1 moves to the next day, hence 2026-12-25 in the expected row.
                r.SetDataRecebimento(rtl::TDateTime(kDia + 1));
                r.SetHoraRecebimento(rtl::EncodeTime(18, 0, 0, 0));
            },
            "L9|2026-12-24|14:05:09|0|NULL|00:00:00|97001|97002",
            "L9|2026-12-24|14:05:09|1|2026-12-25|18:00:00|97001|97002"),
        Fazer<TCLRemessaEstoqueItem>(
            "RemessaEstoqueItem", "RemessaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal",
            [](TCLRemessaEstoqueItem& i) {
                i.SetRemessaEstoque_Id(97001);
                i.SetProduto_Id(97001);
                i.SetNumeroInicial(1001);
                i.SetNumeroFinal(1100);
            },
            [](TCLRemessaEstoqueItem& i) { i.SetNumeroFinal(1050); }, "97001|97001|1001|1100", "97001|97001|1001|1050"),
        Fazer<TCLRemessaEstoqueCob>(
            "RemessaEstoqueCob",
            "Seccionamento_Id_Origem, Seccionamento_Id_Destino, Pessoa_Id_Cobrador, DataRemessa, Confirmada",
            [](TCLRemessaEstoqueCob& r) {
                // HoraRemessa is filled below but isn't among the compared columns, so this case
                // says nothing about how it is stored.
                r.SetSeccionamento_Id_Origem(97001);
                r.SetSeccionamento_Id_Destino(97002);
                r.SetPessoa_Id_Cobrador(97003);
                r.SetDataRemessa(kDia);
                r.SetHoraRemessa(kHora);
            },
            [](TCLRemessaEstoqueCob& r) { r.SetConfirmada(1); }, "97001|97002|97003|2026-12-24|0",
            "97001|97002|97003|2026-12-24|1"),
        Fazer<TCLRemessaEstoqueCobItem>(
            "RemessaEstoqueCobItem", "RemessaEstoqueCob_Id, Produto_Id, NumeroInicial, NumeroFinal",
            [](TCLRemessaEstoqueCobItem& i) {
                i.SetRemessaEstoqueCob_Id(97001);
                i.SetProduto_Id(97001);
                i.SetNumeroInicial(2001);
                i.SetNumeroFinal(2100);
            },
            [](TCLRemessaEstoqueCobItem& i) { i.SetProduto_Id(97002); }, "97001|97001|2001|2100",
            "97001|97002|2001|2100"),
        Fazer<TCLRemessaEstoqueCobViagem>(
            "RemessaEstoqueCobViagem", "RemessaEstoqueCob_Id, Viagem_Id",
            [](TCLRemessaEstoqueCobViagem& v) {
                // The entity has its own Id besides these two references, so changing Viagem_Id
                // from 97001 to 97003 updates the same row instead of making a second one.
                v.SetRemessaEstoqueCob_Id(97001);
                v.SetViagem_Id(97001);
            },
            [](TCLRemessaEstoqueCobViagem& v) { v.SetViagem_Id(97003); }, "97001|97001", "97001|97003"),
        Fazer<TCLBaixaEstoque>(
            "BaixaEstoque", "Seccionamento_Id, DataBaixa, HoraBaixa, Confirmada, Obs, Motivo",
            [](TCLBaixaEstoque& b) {
                b.SetSeccionamento_Id(97001);
                b.SetDataBaixa(kDia);
                b.SetHoraBaixa(kHora);
                b.SetObs("Rasgado");
                b.SetMotivo("Extravio");
            },
            [](TCLBaixaEstoque& b) {
                b.SetConfirmada(1);
                b.SetMotivo("Cancelamento"); // written on UPDATE too, though only flagged ffInsert
            },
            "97001|2026-12-24|14:05:09|0|Rasgado|Extravio", "97001|2026-12-24|14:05:09|1|Rasgado|Cancelamento"),
        Fazer<TCLBaixaEstoqueItem>(
            "BaixaEstoqueItem", "BaixaEstoque_Id, Produto_Id, NumeroInicial, NumeroFinal",
            [](TCLBaixaEstoqueItem& i) {
                i.SetBaixaEstoque_Id(97001);
                i.SetProduto_Id(97001);
                // First and last number are equal, a range of a single number; the update then
                // widens it to 3001 to 3005.
                i.SetNumeroInicial(3001);
                i.SetNumeroFinal(3001);
            },
            [](TCLBaixaEstoqueItem& i) { i.SetNumeroFinal(3005); }, "97001|97001|3001|3001", "97001|97001|3001|3005"),
        Fazer<TCLAlp>(
            "ALP",
            "Tipo, Informatizada, Numero, IFNULL(Idoso, 'NULL'), DataOperacao, HoraRegistro, Confirmada, "
            "Seccionamento_Id_AgenciaEmitente, IFNULL(Pessoa_Id_Destino, 'NULL'), Pessoa_Nome_Destino, DataValidade, "
            "ValorDinheiro, DataHoraRegistro",
            [](TCLAlp& a) {
                // Idoso and Pessoa_Id_Destino stay unset and are stored as NULL, whereas
                // Informatizada and Confirmada, unset too, are stored as 0. DataHoraRegistro has
                // no setter call here, yet the row is expected to hold the day and the time
                // together.
                a.SetTipo("Aberta");
                a.SetNumero(801);
                a.SetDataOperacao(kDia);
                a.SetDataRegistro(kDia);
                a.SetHoraRegistro(kHora);
                a.SetSeccionamento_Id_AgenciaEmitente(97001);
                a.SetSeccionamento_Id_AgenciaDestino(97002);
                a.SetPessoa_Id_AgenteEmitente(97003);
                a.SetPessoa_Id_Cliente(97001);
                a.SetPessoa_Nome_Destino("Ana");
                a.SetDataValidade(rtl::EncodeDate(2027, 12, 24));
                // 189.9050 lies exactly halfway between two cents, so this amount also pins the
                // direction of the rounding on update: up, to 189.9100.
                a.SetValorDinheiro(Currency::FromRaw(1899050));
            },
            [](TCLAlp& a) {
                a.SetTipo("Fechada"); // written on UPDATE too, though only flagged ffInsert
                a.SetIdoso(1);
                a.SetPessoa_Id_Destino(97001);
            },
            "Aberta|0|801|NULL|2026-12-24|14:05:09|0|97001|NULL|Ana|2027-12-24|189.9050|2026-12-24 14:05:09",
            "Fechada|0|801|1|2026-12-24|14:05:09|0|97001|97001|Ana|2027-12-24|189.9100|2026-12-24 14:05:09"),
        Fazer<TCLEncomenda>(
            "Encomenda",
            "Seccionamento_Id_AgenciaEmitente, Pessoa_Id_AgenteEmitente, Pessoa_Id_Remetente, "
            "IFNULL(Pessoa_Id_Destinatario, 'NULL'), Pessoa_Docto_Destinatario, DataRegistro, HoraRegistro, Cortesia, "
            "ValorTarifa, Confirmada, IFNULL(DataCaixa, 'NULL'), Objeto, IFNULL(CaixaTipo, 'NULL')",
            [](TCLEncomenda& e) {
                e.SetSeccionamento_Id_AgenciaEmitente(97001);
                e.SetPessoa_Id_AgenteEmitente(97003);
                e.SetPessoa_Id_Remetente(97001);
                e.SetPessoa_Docto_Destinatario("998877");
                e.SetPessoa_Nome_Destinatario("Paulo");
                e.SetDataRegistro(kDia);
                e.SetHoraRegistro(rtl::TDateTime(kDia + kHora)); // the date part is dropped
                // A plain double, not a Currency. 45.6 reads the same after both saves.
                e.SetValorTarifa(45.6);
                e.SetObjeto("Livros");
            },
            [](TCLEncomenda& e) {
                e.SetCortesia(1);
                e.SetDataCaixa(kDia);
                e.SetCaixaTipo(3);
            },
            "97001|97003|97001|NULL|998877|2026-12-24|14:05:09|0|45.6|0|NULL|Livros|NULL",
            "97001|97003|97001|NULL|998877|2026-12-24|14:05:09|1|45.6|0|2026-12-24|Livros|3"),
    };
}

// Takes the open connection conn from EntidadesDb and adds the summary of history rows that the
// save test compares.
class EntidadesGravacao : public EntidadesDb {
protected:
    // Sums up the history of one key and one operation as "count|lowest user|highest user". Equal
    // users at both ends mean that no row carries a different one. Filtering by operation keeps
    // the insert's rows out of the count made after the update.
    std::string Historico(const std::string& entidade, std::int32_t chave, const char* operacao)
    {
        // An aggregate without GROUP BY returns one row even when nothing matches, giving
        // "0|NULL|NULL". The IFNULLs are needed because CONCAT turns the whole text into NULL if
        // one argument is NULL.
        return ScalarRaw("SELECT CONCAT(COUNT(*), '|', IFNULL(MIN(Usuario), 'NULL'), '|', IFNULL(MAX(Usuario), 'NULL'))"
                         " FROM Historico.Historico WHERE Entidade = '" +
                         entidade + "' AND Chave = " + std::to_string(chave) + " AND Operacao = '" + operacao + "'");
    }
};

// Runs every case through the same path: build, save, compare row and history, change, save again,
// compare again. Both saves use the same object, so the key written back by the first is what
// makes the second an update.
TEST_F(EntidadesGravacao, InsereEDepoisAlteraComHistorico)
{
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.tabela);
        auto e = c.novo();
        const orm::TDescricaoEntidade& d = e->Descricao();
        const auto* chave = d.Chave();
        // The key description is dereferenced below, so a missing one has to stop here. ASSERT
        // leaves the whole test, and the cases after this one don't run.
        ASSERT_NE(chave, nullptr);
        TGenericDao::Salvar(*e, *conn);
        const std::int32_t id = chave->propriedade->LerInteiro(*e);
        // The entity must have received the key the database gave the new row. This holds as long
        // as nobody else inserts into the table between the save and this query.
        EXPECT_EQ(std::to_string(id), ScalarRaw("SELECT MAX(Id) FROM " + c.tabela));
        const std::string linha = "SELECT CONCAT_WS('|', " + c.colunas + ") FROM " + c.tabela + " WHERE Id = " +
                                  std::to_string(id);
        EXPECT_EQ(ScalarRaw(linha), c.aposInsercao);
        // One history row is expected for each column marked for history, whether its value
        // changed or not. That is why the same text serves for the insert and for the update.
        const std::string n = std::to_string(d.ComHistorico().size());
        const std::string esperado = d.ComHistorico().empty() ? "0|NULL|NULL" : n + "|97001|97001";
        EXPECT_EQ(Historico(d.Tabela(), id, "Inclusão"), esperado);

        c.mudar(*e);
        TGenericDao::Salvar(*e, *conn);
        // An unchanged key rules out a second insert; the row text is then read again by that same
        // Id.
        EXPECT_EQ(chave->propriedade->LerInteiro(*e), id);
        EXPECT_EQ(ScalarRaw(linha), c.aposAlteracao);
        EXPECT_EQ(Historico(d.Tabela(), id, "Alteração"), esperado);
    }
}

// The history texts of a refund's columns, as the refund module's screens show them.
TEST_F(EntidadesGravacao, HistoricoDaDevolucaoComOsTextosDosValores)
{
    TCLDevolucao d;
    d.SetUsuarioHistorico(97001);
    d.SetNumero("602");
    d.SetPessoa_Id_Cliente(97001);
    d.SetDataCaixa(kDia);
    // Set to 0 on purpose, to compare with the agent id that is never set: both give "2:0" in the
    // history, but in the table the flag stays 0 and the id becomes NULL.
    d.SetCobrarMulta(0);
    TGenericDao::Salvar(d, *conn);
    // There is a single save, so no filter by operation is needed. Ids and flags left unset are
    // written as 0, texts left unset as an empty string and not NULL, and the date as
    // day/month/year.
    EXPECT_EQ(korvane::test::ColumnRaw("SELECT CONCAT(Atributo, '=', Tipo, ':', IFNULL(Valor, 'NULL')) FROM "
                                       "Historico.Historico WHERE Entidade = 'DevolucaoPassagem' AND Chave = " +
                                       std::to_string(d.Id()) + " ORDER BY Id"),
              (std::vector<std::string>{"Numero=1:602", "Pessoa_Id_AgenteEmitente=2:0", "Pessoa_Id_Cliente=2:97001",
                                        "DevolverTaxaEmb=2:0", "CobrarMulta=2:0", "CobrarComissao=2:0",
                                        "DevolucaoPassagemTipo_Id=2:0", "Obs=1:", "DataCaixa=5:24/12/2026",
                                        "Usuario_Id=2:0", "Protocolo=1:"}));
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Pessoa_Id_AgenteEmitente, 'NULL'), CobrarMulta) FROM "
                        "DevolucaoPassagem WHERE Id = " + std::to_string(d.Id())),
              "NULL|0");
}

// A voucher never refunded loads, and saving it again updates it: no second voucher.
TEST_F(EntidadesGravacao, VoucherCarregadoESalvoDeNovo)
{
    // As the voucher module loads it: one SetarDados on the query, whatever it returned.
    const std::string antes = ScalarRaw("SELECT COUNT(*) FROM ALP");
    // Row 97001 must exist before this test, since nothing here inserts it. The query has to be
    // open when SetarDados copies from it.
    db::Query q;
    q.SetConnection(conn.get());
    q.SetSQL(TGenericDao::MontarSelect<TCLAlp>("Alp.Id = :Id"));
    q.ParamByName("Id").SetAsInteger(97001);
    q.Open();
    auto a = std::make_shared<TCLAlp>();
    TGenericDao::SetarDados(*a, q);
    a->SetObs("Revisto");
    // The key came in with the loaded row, so this save updates. The count taken beforehand would
    // differ by one if it had inserted.
    TGenericDao::Salvar(*a, *conn);
    EXPECT_EQ(a->Id(), 97001);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM ALP"), antes);
    // No column is wrapped in IFNULL, so one lost in the load and save would shorten the text and
    // fail the comparison. Apart from Obs, these values were not set here and must survive the
    // round trip.
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Tipo, Numero, Obs, Pessoa_Id_Cliente, DataValidade, ValorDinheiro, "
                        "Pessoa_Nome_Destino) FROM ALP WHERE Id = 97001"),
              "Aberta|701|Revisto|97001|2027-12-20|189.9000|Ana Digitada");
}

} // namespace
