// Baggage tags of boarded passengers, kept in step with the form stock: a tag and the stock flags
// it moves commit together or not at all.
#include "common/uTipo/Embarque.h"
#include "platform/rtl/DateTime.h"
#include "tests/db/agencia/AgenciaFixture.h"

#include <algorithm>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

using namespace korvane::test;
using namespace agenciatest;

namespace {

class Bagagem : public AgenciaDb {
protected:
    void SetUp() override
    {
        AgenciaDb::SetUp();
        Bilhete(1, "0002", "01");
        Bilhete(2, "0002", "02");
        ExecRaw("INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id) VALUES (40, 2, 1000);"
                " INSERT INTO EmbarqueItem (Id, Embarque_Id, Usuario_Id, MSGPA50_Id) VALUES (400, 40, 81, 1), (401, 40, 81, 2)");
    }
    // The tag form `numero` for the passenger of ticket `passagem` in boarding 40.
    static std::shared_ptr<TConsultaEmbarqueItemBagagem> Etiqueta(int passagem, int numero)
    {
        auto d = std::make_shared<TConsultaEmbarqueItemBagagem>();
        d->Embarque_Id = 40;
        d->Passagem_Id = passagem;
        d->Empresa = "00001";
        d->Modelo = "ETQ";
        d->Serie = "B";
        d->Numero = numero;
        d->EmbarqueUsuario_Id = 81;
        d->EmbarqueDataHora = rtl::Now();
        return d;
    }
    // Tag rows as "item:number", and the stock numbers marked used.
    static std::vector<std::string> Etiquetas()
    {
        return ColumnRaw("SELECT CONCAT(EmbarqueItem_Id, ':', Numero) FROM EmbarqueItemBagagem ORDER BY EmbarqueItem_Id, Numero");
    }
    static std::vector<std::string> Usados() { return ColumnRaw("SELECT Numero FROM ProdutoIndividual WHERE Utilizado = 1 ORDER BY Numero"); }
    // The replacement of tag row `tag` of passenger `passagem` by form `novo`, naming `antigo` as the
    // form it held.
    static std::shared_ptr<TConsultaEmbarqueItemBagagem> Troca(int passagem, std::int32_t tag, int antigo, int novo)
    {
        auto d = Etiqueta(passagem, novo);
        d->EmbarqueItemBagagem_Id = tag;
        d->DadosAntigo_Empresa = "00001";
        d->DadosAntigo_Modelo = "ETQ";
        d->DadosAntigo_Serie = "B";
        d->DadosAntigo_Numero = antigo;
        return d;
    }
    // Two sessions calling at once, each with a module of its own; their answers in order.
    static std::vector<std::string> DuasSessoes(const std::function<void(int, TSMAgencia&)>& chamada)
    {
        std::vector<std::string> respostas(2);
        std::latch largada(2);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                SessaoDeTeste propria("etiqueta" + std::to_string(i));
                TSMAgencia modulo;
                largada.arrive_and_wait();
                respostas[i] = Mensagem([&] { chamada(i, modulo); });
            });
        for (auto& t : threads) t.join();
        return respostas;
    }
};

using V = std::vector<std::string>;

} // namespace

TEST_F(Bagagem, TagReplaceAndDeleteMoveTheStockFlags)
{
    auto d = Etiqueta(1, 1);
    EXPECT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(d));
    EXPECT_EQ(d->EmbarqueItem_Id, 400);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(Empresa, Modelo, Serie, '|', EmbarqueUsuario_Id, '|', OffLine) FROM EmbarqueItemBagagem"),
              "00001ETQB|81|1");
    EXPECT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(2, 1))); // the same form under another passenger
    EXPECT_EQ(Etiquetas(), (V{"400:1", "401:1"}));
    EXPECT_EQ(Usados(), (V{"1"}));

    // The same identity twice for one passenger, also as a replacement by itself.
    EXPECT_EQ(Mensagem([&] { agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 1)); }), "Etiqueta já lançada!");
    const std::string tag = ScalarRaw("SELECT Id FROM EmbarqueItemBagagem WHERE EmbarqueItem_Id = 400");
    auto mesma = Etiqueta(1, 1);
    mesma->EmbarqueItemBagagem_Id = std::stoi(tag);
    EXPECT_EQ(Mensagem([&] { agencia.InformarEtiquetaEmbarqueAgencia(mesma); }), "Etiqueta já lançada!");

    // Replacing form 1 by form 3 frees 1 and uses 3.
    EXPECT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Troca(1, std::stoi(tag), 1, 3)));
    EXPECT_EQ(Etiquetas(), (V{"400:3", "401:1"}));
    EXPECT_EQ(Usados(), (V{"3"}));

    auto exclui = Etiqueta(1, 3);
    exclui->Id = std::stoi(tag);
    EXPECT_TRUE(agencia.ExcluirEtiquetaEmbarqueAgencia(exclui));
    EXPECT_EQ(Etiquetas(), (V{"401:1"}));
    EXPECT_EQ(Usados(), V{});

    // A passenger not boarded in the boarding: false, nothing written.
    EXPECT_FALSE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(7, 4)));
    EXPECT_EQ(Etiquetas(), (V{"401:1"}));
    auto semEmbarque = Etiqueta(1, 4);
    semEmbarque->Embarque_Id = 0;
    EXPECT_EQ(Mensagem([&] { agencia.InformarEtiquetaEmbarqueAgencia(semEmbarque); }),
              "Não existe um embarque associado ao passageiro.");
    EXPECT_EQ(Mensagem([&] { agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(0, 4)); }),
              "Passagem não informada corretamente.");
}

TEST_F(Bagagem, ReplaceAndDeleteActOnTheStoredTagOfThePassenger)
{
    ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 1)));
    ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(2, 2)));
    const std::int32_t deUm = std::stoi(ScalarRaw("SELECT Id FROM EmbarqueItemBagagem WHERE EmbarqueItem_Id = 400"));
    const std::int32_t deDois = std::stoi(ScalarRaw("SELECT Id FROM EmbarqueItemBagagem WHERE EmbarqueItem_Id = 401"));

    // Passenger 2's tag named in passenger 1's replacement: refused, nothing moves.
    EXPECT_EQ(Mensagem([&] { agencia.InformarEtiquetaEmbarqueAgencia(Troca(1, deDois, 2, 3)); }),
              "Etiqueta não encontrada para o passageiro!");
    EXPECT_EQ(Etiquetas(), (V{"400:1", "401:2"}));
    EXPECT_EQ(Usados(), (V{"1", "2"}));

    // The old form named wrongly (passenger 2's): the form the tag held is freed, form 2 stays used.
    EXPECT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Troca(1, deUm, 2, 3)));
    EXPECT_EQ(Etiquetas(), (V{"400:3", "401:2"}));
    EXPECT_EQ(Usados(), (V{"2", "3"}));

    // A deletion frees the form its tag held, whatever form it names; an unknown tag frees nothing.
    auto exclui = Etiqueta(2, 3);
    exclui->Id = deDois;
    EXPECT_TRUE(agencia.ExcluirEtiquetaEmbarqueAgencia(exclui));
    EXPECT_EQ(Etiquetas(), (V{"400:3"}));
    EXPECT_EQ(Usados(), (V{"3"}));
    EXPECT_TRUE(agencia.ExcluirEtiquetaEmbarqueAgencia(exclui));
    EXPECT_EQ(Etiquetas(), (V{"400:3"}));
    EXPECT_EQ(Usados(), (V{"3"}));
}

TEST_F(Bagagem, AFailingStepLeavesTagsAndStockAsTheyWere)
{
    // Passenger 1 carries form 1 (used); each case forces one statement to fail with a trigger.
    ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 1)));
    const std::int32_t tag = std::stoi(ScalarRaw("SELECT Id FROM EmbarqueItemBagagem"));
    auto nova = [] { return Etiqueta(1, 2); };
    auto troca = [&] { return Troca(1, tag, 1, 2); };
    struct Caso {
        const char* descricao;
        const char* gatilho; // the failing statement
        int operacao;        // 0 new tag, 1 replacement, 2 deletion
        const char* prefixo; // start of the message
    } casos[] = {
        {"tag insert", "BEFORE INSERT ON EmbarqueItemBagagem", 0, "falha de teste"},
        {"stock of a new tag", "BEFORE UPDATE ON ProdutoIndividual", 0, "Erro ao marcar impresso como utilizado: "},
        {"tag update", "BEFORE UPDATE ON EmbarqueItemBagagem", 1, "falha de teste"},
        {"stock of a replacement", "BEFORE UPDATE ON ProdutoIndividual", 1, "Erro ao marcar impresso como utilizado: "},
        {"tag delete", "BEFORE DELETE ON EmbarqueItemBagagem", 2, "falha de teste"},
        {"stock of a deletion", "BEFORE UPDATE ON ProdutoIndividual", 2, "Erro ao marcar impresso como utilizado: "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        ExecRaw(std::string("CREATE TRIGGER TesteFalha ") + c.gatilho +
                " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'");
        const std::string m = Mensagem([&] {
            if (c.operacao == 0) agencia.InformarEtiquetaEmbarqueAgencia(nova());
            if (c.operacao == 1) agencia.InformarEtiquetaEmbarqueAgencia(troca());
            if (c.operacao == 2) {
                auto d = Etiqueta(1, 1);
                d->Id = tag;
                agencia.ExcluirEtiquetaEmbarqueAgencia(d);
            }
        });
        ExecRaw("DROP TRIGGER TesteFalha");
        EXPECT_EQ(m.substr(0, std::string(c.prefixo).size()), c.prefixo) << m;
        EXPECT_NE(m.find("falha de teste"), std::string::npos) << m;
        EXPECT_EQ(Etiquetas(), (V{"400:1"}));
        EXPECT_EQ(Usados(), (V{"1"}));
    }
}

TEST_F(Bagagem, HandOutCountAndLookUps)
{
    ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 1)));
    ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 2)));
    ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(2, 3)));
    const std::int32_t tag = std::stoi(ScalarRaw("SELECT Id FROM EmbarqueItemBagagem WHERE Numero = 2"));
    const rtl::TDateTime entrega = rtl::Now();
    EXPECT_TRUE(agencia.InformarEtiquetaDesembarqueAgencia(tag, 80, entrega));
    EXPECT_EQ(ScalarRaw("SELECT DesembarqueUsuario_Id FROM EmbarqueItemBagagem WHERE Id = " + std::to_string(tag)), "80");

    auto viagem = Etiqueta(1, 0);
    viagem->Linha_Codigo = "2001";
    viagem->Linha_Sentido = "Ida";
    viagem->DataSaida = rtl::Date();
    viagem->HoraSaida = rtl::EncodeTime(10, 0, 0, 0);
    EXPECT_EQ(agencia.QuantidadeDeEtiquetasEmbarqueAgencia(viagem), 3);
    viagem->Linha_Sentido = "Volta";
    EXPECT_EQ(agencia.QuantidadeDeEtiquetasEmbarqueAgencia(viagem), 0);

    auto itens = Abrir(agencia.ConsultaEmbarqueAgenciaBagagemItem(40, 1));
    EXPECT_EQ(itens->RecordCount(), 2);
    for (itens->First(); !itens->Eof(); itens->Next()) {
        EXPECT_EQ(itens->FieldByName("EmbarqueUsuario_Nome").AsString(), "Tiago Agente");
        EXPECT_EQ(itens->FieldByName("DesembarqueUsuario_Nome").AsString(),
                  itens->FieldByName("Numero").AsInteger() == 2 ? "Sandra Supervisora" : "");
    }
    // Found only at the passenger's alighting agency (0008).
    auto achada = Abrir(agencia.ConsultarDesembarqueEtiquetaBagagem("0008", "00001", "ETQ", "B", 2));
    ASSERT_EQ(achada->RecordCount(), 1);
    EXPECT_EQ(achada->FieldByName("Passagem_Id").AsInteger(), 1);
    EXPECT_EQ(achada->FieldByName("SeccDesembarque_Nome").AsString(), "0008 - Rodoviária de Manaus");
    EXPECT_EQ(achada->FieldByName("DesembarqueUsuario").AsString(), "Sandra Supervisora");
    EXPECT_EQ(Abrir(agencia.ConsultarDesembarqueEtiquetaBagagem("0003", "00001", "ETQ", "B", 2))->RecordCount(), 0);
}

TEST_F(Bagagem, TwoSessionsEnteringOneTagLeaveOneRow)
{
    for (int rodada = 0; rodada < 5; ++rodada) {
        ExecRaw("DELETE FROM EmbarqueItemBagagem; UPDATE ProdutoIndividual SET Utilizado = 0");
        std::vector<std::string> respostas =
            DuasSessoes([](int, TSMAgencia& modulo) { modulo.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 4)); });
        std::sort(respostas.begin(), respostas.end());
        EXPECT_EQ(respostas, (V{"(sem erro)", "Etiqueta já lançada!"}));
        EXPECT_EQ(Etiquetas(), (V{"400:4"}));
        EXPECT_EQ(Usados(), (V{"4"}));
    }
}

TEST_F(Bagagem, ReplacementAndDeletionOfOneTagAtOnceLeaveNoFormUsed)
{
    // Whichever runs first, the tag ends deleted and no form stays marked used without a tag.
    for (int rodada = 0; rodada < 5; ++rodada) {
        ExecRaw("DELETE FROM EmbarqueItemBagagem; UPDATE ProdutoIndividual SET Utilizado = 0");
        ASSERT_TRUE(agencia.InformarEtiquetaEmbarqueAgencia(Etiqueta(1, 1)));
        const std::int32_t tag = std::stoi(ScalarRaw("SELECT Id FROM EmbarqueItemBagagem"));
        auto exclui = Etiqueta(1, 1);
        exclui->Id = tag;
        const auto troca = Troca(1, tag, 1, 3);
        const std::vector<std::string> respostas = DuasSessoes([&](int i, TSMAgencia& modulo) {
            if (i == 0)
                modulo.ExcluirEtiquetaEmbarqueAgencia(exclui);
            else
                modulo.InformarEtiquetaEmbarqueAgencia(troca);
        });
        EXPECT_EQ(respostas[0], "(sem erro)");
        EXPECT_TRUE(respostas[1] == "(sem erro)" || respostas[1] == "Etiqueta não encontrada para o passageiro!")
            << respostas[1];
        EXPECT_EQ(Etiquetas(), V{});
        EXPECT_EQ(Usados(), V{});
    }
}
