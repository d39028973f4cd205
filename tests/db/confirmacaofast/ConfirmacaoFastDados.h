#pragma once
// What the fast ticket confirmation tests stand on, over the small test network of the trip check
// (tests/db/horario/RedeTeste.h) and the pass rows (tests/db/passe/PasseRede.h): agent 1234 of agency
// 0002, trip 11 (line 1001 outbound, 2027-03-01 08:00, 0002 x 0005, category 06), trip 111 the blocked
// one of the next day. A packet row is the point of sale's full priced-seat row; by default a dated
// normal BPe ticket of seat 4 held by lock 41.
#include "common/uTipo/Comum.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "tests/db/passe/PasseRede.h"
#include "tests/support/HostFixture.h"
#include "tests/support/PacotePassagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fastconf {

// The tables a confirmation writes, emptied before each test; agencies 0002, 0003 and 0005 in São Paulo,
// 0002 issuing vouchers through company 00001 (its "VOUCHER" numbering, series 9, from 701); sale 77.
inline const char* const kLimpar = R"SQL(
DELETE FROM VendaTrecho; DELETE FROM VendaTrechoItem; DELETE FROM PassagemVendaCasada; DELETE FROM CortesiaAutorizacaoPassagem;
DELETE FROM PassagemLinhaPrefixo; DELETE FROM FidelidadePassagem; DELETE FROM ClasseTarifariaPassagem;
DELETE FROM MyOrb.MSGPA50Complemento; DELETE FROM MyOrb.Desconto; DELETE FROM MyOrb.DescontoItem;
DELETE FROM MyOrb.DescontoLiquido; DELETE FROM VendaItem; DELETE FROM VendaItemBPe; DELETE FROM VendaItemECF;
DELETE FROM VendaItemTerceiro; DELETE FROM MSGPA50Componente; DELETE FROM MyOrb.MSGPA50PedagioIntegrado;
DELETE FROM Localidade WHERE Id = 52; INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (52, 'São Paulo', 1);
UPDATE Seccionamento SET Localidade_Id = 52, Pessoa_Id_Emitente = 1 WHERE Id IN (2, 3, 5);
DELETE FROM BPeNumeracao WHERE Agencia = '0002';
INSERT INTO BPeNumeracao (Empresa, Agencia, Modelo, Serie, UltimoBilhete) VALUES ('00001', '0002', 'VOUCHER', '9', 700);
DELETE FROM Venda WHERE Id = 77; INSERT INTO Venda (Id, Seccionamento_Id, Tipo) VALUES (77, 2, 'Venda');
DELETE FROM Parametro WHERE Nome IN ('FornecedorSeguroViagem', 'PercentualReducaoVendaDinheiroOuDebitoTEF',
  'HabilitarBuscaTarifaConsultaDeHorario', 'DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO',
  'DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'OutrosTributos', 'PedagioAdicionalIntegrado');
INSERT INTO Parametro (Nome, Valor) VALUES ('FornecedorSeguroViagem', '1'), ('PercentualReducaoVendaDinheiroOuDebitoTEF', '5'),
  ('HabilitarBuscaTarifaConsultaDeHorario', 'N'), ('DesabilitarBuscaTarifaConsultaDeHorarioEstadualRO', 'N'),
  ('DesabilitarHorarioDeLinhaSemRecursoCadastrado', 'N'), ('OutrosTributos', '0'), ('PedagioAdicionalIntegrado', 'N');
)SQL";

using Valores = std::vector<std::pair<std::string, rtl::Variant>>;

inline rtl::TDateTime Saida(int dia = 1) { return rtl::TDateTime(rtl::EncodeDate(2027, 3, dia) + rtl::EncodeTime(8, 0, 0, 0)); }

// A dated normal BPe ticket of trip 11, seat 4, lock 41, number 101; `mais` changes or adds fields.
inline Valores Assento(Valores mais = {})
{
    Valores v = {
        {"Empresa_Codigo", "00001"}, {"Bilhete_Empresa", "00001"}, {"Bilhete_Modelo", "BPE"},
        {"Bilhete_Serie", "1"}, {"Bilhete_Numero", 101}, {"TipoBilhete", "01"}, {"Linha_Codigo", "1001"},
        {"Viagem_Id", 11}, {"Sentido", "Ida"}, {"Poltrona", 4}, {"DataHoraSaida", Saida()},
        {"DataHoraViagem", Saida()}, {"Origem_Codigo", "0002"}, {"Destino_Codigo", "0005"},
        {"Embarque_Codigo", "0002"}, {"Desembarque_Codigo", "0005"}, {"Categoria_Codigo", "06"},
        {"Semaforo_Id", 41}, {"TarifaGravar", rtl::Currency(100)}, {"TarifaTela", rtl::Currency(100)},
        {"Passageiro_Nome", "Helena Costa"},
    };
    for (auto& [nome, valor] : mais) {
        bool trocado = false;
        for (auto& [n, x] : v)
            if (n == nome) {
                x = valor;
                trocado = true;
            }
        if (!trocado) v.emplace_back(nome, valor);
    }
    return v;
}

// The packet of the rows (every field of the point of sale's layout, unset ones NULL).
inline rtl::Variant Pacote(const std::vector<Valores>& linhas, const korvane::test::OpcoesPacotePassagem& opcoes = {})
{
    data::TClientDataSet cds;
    cds.SetData(korvane::test::PacotePassagemBytes(opcoes));
    for (const Valores& linha : linhas) {
        cds.Append();
        for (const auto& [nome, valor] : linha) cds.FieldByName(nome).SetValue(valor);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// The calls' session: agent 1234 (Ana) of agency 0002.
inline std::shared_ptr<TSessao> Sessao()
{
    auto s = std::make_shared<TSessao>();
    s->Seccionamento_Codigo = "0002";
    s->Seccionamento_Nome = "Tietê";
    s->Funcionario_CodigoSAT = "1234";
    s->Funcionario_NomeUsual = "Ana";
    return s;
}

// The network once per suite, the pass rows and the confirmation's tables before each test.
class FixtureFast : public ::testing::Test {
protected:
    static void SetUpTestSuite() { korvane::test::ExecRaw(korvane::test::kRede); }
    void SetUp() override
    {
        korvane::test::ExecRaw(passetest::kPasse);
        korvane::test::ExecRaw(kLimpar);
    }
    korvane::test::SessaoDeTeste sessao;
};

} // namespace fastconf
