// The ticket identity of the confirmed row: a printed form keeps the request's identity; a series
// model (BPE, VOUCHER, TURISMO after trimming, exact letter case) asks the series procedure twice and
// the row takes the second answer (the series as the ticket record stores it); the issuer test turns
// BPE into VOUCHER for a company without BPe.
// Also the trip, stop names and closing fields of every row.
#include "tests/db/motor/ConfirmacaoTeste.h"

#include <gtest/gtest.h>

using namespace motorconf;
using korvane::test::PacoteAberto;

namespace {

struct CasoIdentidade {
    const char* nome;
    const char* modelo;
    const char* empresa;
    // expected row identity
    const char* bilheteEmpresa;
    const char* bilheteModelo;
    const char* bilheteSerie;
    int bilheteNumero;
    // numbering rows expected to advance (company, model, numbers taken)
    const char* numeradaEmpresa;
    const char* numeradaModelo;
    int numerosTomados;
    const char* outraEmpresa = nullptr; // a second numbering row, one number taken (VOUCHER of a BPe issuer)
    const char* outroModelo = nullptr;
};

void PrintTo(const CasoIdentidade& c, std::ostream* os) { *os << c.nome; }

class Identidade : public ConfirmacaoTeste, public ::testing::WithParamInterface<CasoIdentidade> {};

TEST_P(Identidade, RowIdentityAndNumbersTaken)
{
    const CasoIdentidade& c = GetParam();
    auto p = PedidoPadrao();
    p->Modelo_Codigo = c.modelo;
    p->Empresa_Codigo = c.empresa;
    p->FImpresso->Empresa_Codigo = c.empresa;
    PacoteAberto r(Confirmar(p));
    ASSERT_EQ(r.Linhas(), 1);
    EXPECT_EQ(r["Bilhete_Empresa"].AsString(), c.bilheteEmpresa);
    EXPECT_EQ(r["Bilhete_Modelo"].AsString(), c.bilheteModelo);
    EXPECT_EQ(r["Bilhete_Serie"].AsString(), c.bilheteSerie);
    EXPECT_EQ(r["Bilhete_Numero"].AsInteger(), c.bilheteNumero);
    const int base[] = {1000, 2000, 3000, 4000};
    const char* const linhas[][2] = {{"00001", "BPE0002SP"}, {"00001", "VOUCHER"}, {"00053", "VOUCHER"}, {"00001", "TURISMO"}};
    for (int i = 0; i < 4; ++i) {
        int tomados = 0;
        if (c.numeradaEmpresa && std::string(linhas[i][0]) == c.numeradaEmpresa &&
            std::string(linhas[i][1]) == c.numeradaModelo)
            tomados += c.numerosTomados;
        if (c.outraEmpresa && std::string(linhas[i][0]) == c.outraEmpresa && std::string(linhas[i][1]) == c.outroModelo)
            tomados += 1;
        EXPECT_EQ(UltimoBilhete(linhas[i][0], linhas[i][1]), base[i] + tomados) << linhas[i][0] << " " << linhas[i][1];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modelos, Identidade,
    ::testing::Values(
        CasoIdentidade{"Impresso", "RODOV", "00001", "00001", "RODOV", "A", 4711, nullptr, nullptr, 0},
        // lower case is no BPe model: a printed form, no series asked
        CasoIdentidade{"MinusculoEhImpresso", "bpe", "00001", "00001", "bpe", "A", 4711, nullptr, nullptr, 0},
        CasoIdentidade{"BPe", "BPE", "00001", "00001", "BPE0002SP", "    1", 1002, "00001", "BPE0002SP", 2},
        CasoIdentidade{"BPeAparado", "  BPE ", "00001", "00001", "BPE0002SP", "    1", 1002, "00001", "BPE0002SP", 2},
        CasoIdentidade{"BPeComSufixo", "BPE63", "00001", "00001", "BPE0002SP", "    1", 1002, "00001", "BPE0002SP", 2},
        CasoIdentidade{"BPeSemEmissor", "BPE", "00053", "00053", "VOUCHER", "    8", 3002, "00053", "VOUCHER", 2},
        // the form object gets a BPe number, the row a VOUCHER one
        CasoIdentidade{"VoucherDeEmissor", "VOUCHER", "00001", "00001", "VOUCHER", "    7", 2001, "00001", "BPE0002SP", 1,
                       "00001", "VOUCHER"},
        CasoIdentidade{"VoucherSemEmissor", "VOUCHER", "00053", "00053", "VOUCHER", "    8", 3002, "00053", "VOUCHER", 2},
        CasoIdentidade{"Turismo", "TURISMO", "00001", "00001", "TURISMO", "    9", 4002, "00001", "TURISMO", 2}),
    [](const auto& info) { return std::string(info.param.nome); });

using Linha = ConfirmacaoTeste;

TEST_F(Linha, TripStopsAndClosingFieldsOfANewTicket)
{
    auto p = PedidoPadrao();
    p->eOperacaoSimultanea = true;
    p->Embarque_Codigo = "0003"; // boarding elsewhere than the origin
    PacoteAberto r(Confirmar(p));
    ASSERT_EQ(r.Linhas(), 1);
    EXPECT_EQ(r["Viagem_Id"].AsInteger(), 100);
    EXPECT_EQ(r["Empresa_Codigo"].AsString(), "00001");
    EXPECT_EQ(r["Linha_Codigo"].AsString(), "1001");
    EXPECT_EQ(r["Linha_Descricao"].AsString(), "São Paulo - Belo Horizonte");
    EXPECT_EQ(r["Prefixo"].AsString(), "SP-BH");
    EXPECT_EQ(r["Sentido"].AsString(), "Ida");
    EXPECT_EQ(r["Marcacao_Sentido"].AsString(), "Ida");
    EXPECT_EQ(r["Categoria_Codigo"].AsString(), "01");
    EXPECT_EQ(r["Origem_Nome"].AsString(), "0002 - São Paulo");
    EXPECT_EQ(r["Destino_Nome"].AsString(), "0005 - Belo Horizonte");
    EXPECT_EQ(r["Embarque_Nome"].AsString(), "0003 - Campinas");
    EXPECT_EQ(r["Desembarque_Nome"].AsString(), "0005 - Belo Horizonte");
    EXPECT_EQ(r["Poltrona"].AsInteger(), 4);
    EXPECT_EQ(r["MotivoViagem"].AsString(), "Lazer");
    EXPECT_TRUE(r["eOperacaoSimultanea"].AsBoolean());
    EXPECT_EQ(r["Semaforo_Id"].AsInteger(), 75555);
    EXPECT_FALSE(r["Registrada"].AsBoolean());
    EXPECT_EQ(r["DataVenda"].AsDateTime().Value, p->DataVenda.Value);
    EXPECT_EQ(r["DataHoraSaida"].AsDateTime().Value, p->DadosHorario->DataHoraSaida.Value);
    EXPECT_EQ(r["TarifaPadrao"].AsCurrency(), r["TarifaTela"].AsCurrency());
    EXPECT_TRUE(r.Nulo("Tipo"));
    EXPECT_TRUE(r.Nulo("TarifaGravar")); // only a partial-benefit seat gets it
    EXPECT_TRUE(r.Nulo("Passageiro_Nome"));
}

TEST_F(Linha, TravelReasonStaysEmptyWhenItIsMandatoryAndWomensSpaceGivesType3)
{
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = '1' WHERE Nome = 'MotivoViagemObrigatorio'");
    auto p = PedidoPadrao();
    p->Aproveitamento = "MLESPACOMULHER";
    PacoteAberto r(Confirmar(p));
    korvane::test::ExecRaw("UPDATE Parametro SET Valor = '0' WHERE Nome = 'MotivoViagemObrigatorio'");
    EXPECT_TRUE(r.Nulo("MotivoViagem"));
    EXPECT_EQ(r["Tipo"].AsString(), "3");
}

TEST_F(Linha, ASecondCallReturnsOnlyItsOwnRow)
{
    auto p = PedidoPadrao();
    rtl::Variant pacote = Confirmar(p);
    p->PoltronaSelecionada = 5;
    PacoteAberto r(Confirmar(p, pacote));
    ASSERT_EQ(r.Linhas(), 1);
    EXPECT_EQ(r["Poltrona"].AsInteger(), 5);
}

} // namespace
