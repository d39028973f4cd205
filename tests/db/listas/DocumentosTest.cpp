// The settlement lists of documents other than card payments, on the test database.
#include "tests/db/listas/ListasFixture.h"

using namespace listastest;

namespace {

struct CasoOcorrencia {
    const char* nome;
    const char* agencia;
    const char* agente;
    const char* empresa;
    int inicio, fim;
    const char* tipo;
    V linhas;
};

} // namespace

TEST_F(ListasDb, OcorrenciasDoAgenteFiltrosEValorSemSinal)
{
    ExecRaw(kOcorrencias);
    const std::string vale90002 = "902|10/03/2026|30|Vale|A902 - Beto Reis";
    const std::string vale90003 = "901|11/03/2026|20|Vale|A901 - Ana Lima";
    const std::string vale90005 = "901|09/03/2026|5|Vale| - Caio Dias";
    const std::vector<CasoOcorrencia> casos = {
        {"every agency, agent and company", "", "", "", 10, 11, "Débito", {vale90002, vale90003}},
        {"a blank agency code is no filter", "   ", "", "", 10, 11, "Débito", {vale90002, vale90003}},
        {"agency", "9001", "", "", 10, 11, "Débito", {vale90002}},
        {"a blank agent code is every agent", "", "  ", "", 10, 11, "Débito", {vale90002, vale90003}},
        {"agent", "", "A901", "", 10, 11, "Débito", {vale90003}},
        {"a blank company code is every company", "", "", "  ", 10, 11, "Débito", {vale90002, vale90003}},
        {"company", "", "", "902", 10, 11, "Débito", {vale90002}},
        {"both ends of the period count", "9001", "", "", 9, 10, "Débito", {vale90005, vale90002}},
        {"reversed period", "", "", "", 11, 10, "Débito", {}},
        {"the kind group", "", "", "", 10, 11, "Crédito", {"901|10/03/2026|15.5|Sobra de caixa|A901 - Ana Lima"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const rtl::Variant pacote = agencia.ListarOcorrenciaAgente(c.agencia, c.agente, c.empresa, Dia(c.inicio),
                                                                   Dia(c.fim), c.tipo);
        EXPECT_EQ(Linhas(pacote), c.linhas);
        EXPECT_EQ(Nomes(pacote), (V{"Empresa", "Data", "Valor", "Descricao", "Agente"}));
    }
}

TEST_F(ListasDb, OcorrenciasFalhaDoBancoLevaOPrefixo)
{
    TabelaFora fora("OcorrenciaTipo");
    const std::string m = Mensagem([&] { agencia.ListarOcorrenciaAgente("9001", "", "", Dia(10), Dia(10), "Débito"); });
    EXPECT_EQ(m.rfind("Erro ao listar Ocorrência do agente: Erro ao transportar ResultOleVariant: ", 0), 0u) << m;
    EXPECT_NE(Minusculas(m).find("ocorrenciatipo"), std::string::npos) << m;
}
