// Schedule searches run together (TZuHorarioBusca::ExecutarJuntas) give each search the rows it
// gives on its own, field by field: searches that differ in every argument the routine and the rows'
// look-ups take (stops, boarding further on, day, line, direction, time, line kind, validations,
// cash-back and its agency), some finding nothing, in one run on the small test network.
#include "common/ZuHorario.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/horario/RedeTeste.h"
#include "tests/support/DbConnection.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

const rtl::TDateTime kDia = rtl::EncodeDate(2027, 3, 1);

// Date and time are both written out, so a field meant as a bare time also shows a wrong date
// part.
std::string Data(rtl::TDateTime d) { return rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", d); }

// Every field a search fills, as one text a row.
std::vector<std::string> Linhas(const TZuHorarioBusca& b)
{
    // Rows keep the order of the search, so comparing two results checks the order as well as the
    // contents. A field that is not added to this text is not compared by the test.
    std::vector<std::string> r;
    for (const auto& p : b.Horarios()) {
        const TZuHorario& h = *p;
        // The bars and blanks keep neighbouring values apart; without them, values such as 1 and
        // 12 could not be told from 11 and 2.
        std::string t = std::to_string(h.Id) + "/" + std::to_string(h.Viagem_Id) + "/" + std::to_string(h.Conexao_Id) +
                        "|" + h.Tipo + "|" + h.Sentido() + "|" + h.Descricao + "|" + std::to_string(h.Linha().Id) + " " +
                        h.Linha().Codigo + " " + h.Linha().Descricao + " " + h.Linha().Prefixo + " " +
                        std::to_string(h.Linha().Recurso) + "|" + h.Empresa().Codigo + " " + h.Empresa().Nome + "|" +
                        std::to_string(h.TipoVeiculo().Id) + " " + h.TipoVeiculo().CategoriaSAT + " " +
                        h.TipoVeiculo().CategoriaSAT_Lista + " " + h.TipoVeiculo().Categoria_DescricaoReduzida_Lista +
                        "|" + Data(h.DataSaidaRef) + " " + Data(h.HoraSaidaRef) + " " + Data(h.DataSaidaInicial) + " " +
                        Data(h.HoraSaidaInicial) + " " + Data(h.HoraViagem) + " " + Data(h.DataChegada) + " " +
                        Data(h.HoraChegada) + " " + std::to_string(h.TempoViagem) + "|" + h.Viagem_Situacao + " " +
                        h.Viagem_TipoBloqueio + " " + std::to_string(h.Horario_Paralisado) + "|" + h.Viagem_Restrita +
                        "|" + h.Linha_Tipo + " " + std::to_string(h.Horario_OperacaoSimultanea) + "|" +
                        h.ListaPoltronasAndar1 + "/" + h.ListaPoltronasAndar2 + "|" + std::to_string(h.CashBack_Ativo) +
                        " " + std::to_string(h.CashBack_Id) + " " + h.CashBack_Descricao + " " + h.CashBack_Tipo + " " +
                        rtl::CurrToStr(h.CashBack_Valor) + " " + std::to_string(h.CashBack_VendaEmAberto) + "|" +
                        h.Via().Text() + "|";
        for (const auto& e : h.PoltronaEspecialLista())
            t += e->Tipo + "=" + std::to_string(e->Quantidade) + ";";
        // Goes over pointers to the lists, which spares a copy of each one.
        for (const rtl::TStringList* l :
             {&h.PoltronaEspecialJovem(), &h.PoltronaEspecialIdoso(), &h.PoltronaEspecialDeficiente(),
              &h.PoltronaEspecialEspacoMulher(), &h.PoltronaEspecialIdosoParcial(), &h.PoltronaEspecialAcaoPromocional()})
            t += "|" + l->Text();
        r.push_back(std::move(t));
    }
    return r;
}

// Each search is first run alone to obtain the expected rows, then fresh searches with the same
// arguments are run in one call and compared one by one.
TEST(BuscasJuntas, CadaBuscaComoSozinha)
{
    ExecRaw(kRede);
    // All searches, alone or together, use this one connection through a plain pointer. It is
    // declared before them and so outlives them.
    auto conexao = OpenTestConnection();
    using Ajuste = std::function<void(TZuHorarioBusca&)>;
    // The neighbouring cases differ in as little as one argument, such as the cash-back agency
    // 0002 or 0003. Rows or look-ups handed to the wrong search would therefore show as a
    // difference.
    const std::vector<std::pair<const char*, Ajuste>> casos = {
        {"plain", [](TZuHorarioBusca&) {}},
        {"cash-back of agency 0002", [](TZuHorarioBusca& b) { b.ConsultarCashBack = true; b.AgenciaEmitente = "0002"; }},
        {"cash-back of agency 0003", [](TZuHorarioBusca& b) { b.ConsultarCashBack = true; b.AgenciaEmitente = "0003"; }},
        {"the next day, cash-back", [](TZuHorarioBusca& b) {
             b.DataViagem = rtl::IncDay(kDia, 1);
             b.ConsultarCashBack = true;
             b.AgenciaEmitente = "0002";
         }},
        {"no validation", [](TZuHorarioBusca& b) { b.Validacao = {}; }},
        {"paralysed and blocked out", [](TZuHorarioBusca& b) { b.Validacao = {hvParalisacao, hvBloqueio}; }},
        {"the line at noon", [](TZuHorarioBusca& b) {
             b.Linha = "1001";
             b.HoraSaida = rtl::EncodeTime(12, 0, 0, 0);
         }},
        {"return direction", [](TZuHorarioBusca& b) { b.SetSentido("Volta"); }},
        {"charter only", [](TZuHorarioBusca& b) { b.MostrarSomenteHorarioFretamento = true; }},
        {"the return journey", [](TZuHorarioBusca& b) { std::swap(b.Origem, b.Destino); }},
        {"boarding further on", [](TZuHorarioBusca& b) { b.Embarque = "0041"; }},
        {"other line", [](TZuHorarioBusca& b) { b.Linha = "2001"; }},
    };
    // Both rounds build their searches here, so their arguments cannot drift apart. The adjustment
    // comes last and can override any of the defaults.
    auto nova = [&](const Ajuste& ajuste) {
        auto b = std::make_unique<TZuHorarioBusca>();
        b->Connection = conexao.get();
        b->Origem = "0002";
        b->Destino = "0005";
        b->DataViagem = kDia;
        ajuste(*b);
        return b;
    };
    // Results are kept as text and not as searches, because each search object is gone at the end
    // of its pass.
    std::vector<std::vector<std::string>> sozinhas;
    std::size_t linhas = 0;
    for (const auto& [nome, ajuste] : casos) {
        auto b = nova(ajuste);
        b->Executar();
        sozinhas.push_back(Linhas(*b));
        linhas += sozinhas.back().size();
    }
    // Two empty results are equal too, so the comparison would prove nothing if the network gave
    // no rows. More than twenty rows over all cases are required before going on.
    ASSERT_GT(linhas, 20u);
    // This vector owns the searches and the next one only points at them. When it grows it moves
    // the owners, not the objects, so the pointers already stored stay valid.
    std::vector<std::unique_ptr<TZuHorarioBusca>> buscas;
    std::vector<TZuHorarioBusca*> juntas;
    for (const auto& [nome, ajuste] : casos) {
        buscas.push_back(nova(ajuste));
        juntas.push_back(buscas.back().get());
    }
    // The call returns nothing here: each search keeps its own rows, to be read from the object
    // afterwards.
    TZuHorarioBusca::ExecutarJuntas(juntas);
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].first);
        // The same index reaches the case, its joint search and its expected rows, as all three
        // were filled in the order of the cases.
        EXPECT_EQ(Linhas(*buscas[i]), sozinhas[i]);
    }
}

} // namespace
