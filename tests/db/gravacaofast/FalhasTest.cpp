// The messages of the writers' own failures, each forced by a trigger that refuses the writer's
// statement, and the insurance voucher that could not be written.
#include "tests/db/gravacaofast/GravacaoFastFixture.h"

#include <functional>

using namespace gravacaofast;

namespace {

// A ticket of agency 5101 with its complement, committed: 51901.
const char* const kPassagem =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodAgExt, TipoBilh, SitBilh, Tarifa)"
    " VALUES (51901, '51009', '51009', '       BPE', '    1', '0000051901', '5101', '01', 'N', 100);"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id) VALUES (51901)";

} // namespace

// Each case puts a trigger on one table, calls the writer that reaches that table and compares the
// text of the exception. Three of the messages end with the trigger's own text; the one for the
// alternative boarding is fixed and leaves it out.
TEST_F(GravacaoFast, EachWritersFailureCarriesItsOwnText)
{
    using vendas::fast::TEstadoFast;
    struct Caso {
        const char* tabela; // schema.table whose statement a trigger refuses
        const char* evento; // INSERT or UPDATE
        std::function<void(TEstadoFast&, const data::TDataSet&)> chamada;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"MyOrb.MSGPA50EmbarqueAlternativo", "INSERT",
         [](TEstadoFast& e, const data::TDataSet& l) { TMSGPA50 p; vendas::fast::GravarPassagemFast(e, l, p); },
         "Erro ao gravar Embarque Auxiliar"},
        {"ZGV.ClasseTarifariaPassagem", "INSERT",
         [](TEstadoFast& e, const data::TDataSet& l) { vendas::fast::GravarClasseTarifariaPassagem(e, l, 51901); },
         "Problemas ao adicionar classe tarifária passagem: falha forçada"},
        {"ZGV.FidelidadePassagem", "INSERT",
         [](TEstadoFast& e, const data::TDataSet& l) { vendas::fast::GravarFidelidadePassagem(e, l, 51901); },
         "Problemas ao inserir dados do Fidelidade passagem: falha forçada"},
        {"MyOrb.MSGPA50Complemento", "UPDATE",
         [](TEstadoFast& e, const data::TDataSet& l) { vendas::fast::GravarFidelidadePassagem(e, l, 51901); },
         "Problemas ao atualizar o complemento fidelidade: falha forçada"},
    };
    // Ends the transaction that SetUp opened, as each case below starts and rolls back its own.
    conexao->Rollback();
    // The complement row matters to the last case: a row trigger fires once per matched row, so an
    // UPDATE that found no complement would not be refused.
    ExecRaw(kPassagem);
    Pacote pacote;
    const data::TDataSet& linha = pacote.Linha({{"Embarque_Alternativo", "5105"},
                                                {"ClasseTarifaria_Id", 51001},
                                                {"ClasseTarifaria_Percentual", rtl::Currency(5)},
                                                {"Fidelidade_Id", 51001},
                                                {"Fidelidade_ValorDesconto", rtl::Currency(2)}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const std::string tabela = c.tabela;
        // MySQL wants a trigger in the schema of its table: "MyOrb.MSGPA50Complemento" is cut at
        // the dot to "MyOrb", which gives "MyOrb.FalhaForcada".
        const std::string esquema = tabela.substr(0, tabela.find('.'));
        const std::string gatilho = esquema + ".FalhaForcada";
        ExecRaw("CREATE TRIGGER " + gatilho + " BEFORE " + c.evento + " ON " + tabela +
                " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha forçada'");
        conexao->StartTransaction();
        auto e = Estado();
        // Mensagem catches the exception, so the trigger is still dropped below and the next case
        // can create one of the same name.
        const std::string mensagem = Mensagem([&] { c.chamada(*e, linha); });
        // Comes before DROP TRIGGER, which has to wait while a transaction open in another session
        // holds the metadata lock of the table.
        conexao->Rollback();
        ExecRaw("DROP TRIGGER " + gatilho);
        EXPECT_EQ(mensagem, c.mensagem);
    }
}

TEST_F(GravacaoFast, AnInsuranceVoucherThatIsNotWrittenFailsTheStep)
{
    // A ticket that is not there gets no voucher: the voucher writer hands back no id.
    Pacote pacote;
    auto e = Estado();
    e->FornecedorSeguroViagem = 1;
    // Ticket 59999 does not exist: kMundo empties MSGPA50 and this test inserts none. The missing
    // id becomes an exception with the same "Erro! \r\r" prefix that the insurer's failures carry
    // in SeguradoraTest.cpp.
    EXPECT_EQ(Mensagem([&] { vendas::fast::GravarSeguroViagemFast(*e, pacote.Linha({{"SeguroViagem", 4.35}}), 59999); }),
              "Erro! \r\rErro ao gravar o VOUCHER Outras Receitas de seguro viagem!");
}
