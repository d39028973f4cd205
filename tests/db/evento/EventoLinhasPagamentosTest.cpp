// The look-up module's lines, schedules, trips, vehicles, trip reasons, payments, taxes, sold tickets,
// products and rules by date, called in process on a session as the other modules call them.
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rpc/Convert.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/db/evento/EventoTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Four states (SP with per-company store codes and a reduced tax base of 40 %, MG without a rate, RO,
// PR with a rate of 0), two agencies in each, two lines with marks, schedules, a trip, vehicle types,
// trip reasons, store codes, sold tickets with their re-markings and substitutions, the promotional
// menu, products and rules by date.
const std::string kDados = R"SQL(
DELETE FROM Pais; DELETE FROM PaisRegiao; DELETE FROM Regiao; DELETE FROM UF; DELETE FROM Localidade;
DELETE FROM Seccionamento; DELETE FROM Pessoa; DELETE FROM PessoaEmpresa; DELETE FROM PessoaJuridica;
DELETE FROM Linha; DELETE FROM ItinerarioLinhaRota; DELETE FROM ComplementoRota; DELETE FROM LinhaKmTempo;
DELETE FROM EstaduaisLinha; DELETE FROM VeiculoPoderConcedente; DELETE FROM PrefixoLinha; DELETE FROM TipoVeiculo;
DELETE FROM Veiculo; DELETE FROM MapaPoltrona; DELETE FROM MapaPoltronaItem; DELETE FROM MapaPoltronaTipoVeiculo; DELETE FROM Horario;
DELETE FROM HorarioItem; DELETE FROM HorarioItemEmbarqueAlternativo; DELETE FROM Viagem;
DELETE FROM ViagemMotivoTipo; DELETE FROM UFTEF; DELETE FROM BandeiraTEF; DELETE FROM RedeTEF; DELETE FROM Banco;
DELETE FROM ICMSUFEquivalencia; DELETE FROM Venda; DELETE FROM VendaRemarcacao; DELETE FROM VendaCancelamento;
DELETE FROM VendaSubstituicao; DELETE FROM TipoBilhete; DELETE FROM VendaBilhete; DELETE FROM VendaBilheteSeccionamento;
DELETE FROM Produto; DELETE FROM ProdutoImpresso; DELETE FROM Embalagem; DELETE FROM ModeloImpresso;
DELETE FROM SerieImpresso; DELETE FROM RegrasPorData; DELETE FROM RegrasPorDataVigencia; DELETE FROM Vigencia;
DELETE FROM VigenciaCancel; DELETE FROM MyOrb.MSGPA50; DELETE FROM MyOrb.PassagemVinculo;
INSERT INTO Pais VALUES (1, 'Brasil'); INSERT INTO PaisRegiao VALUES (1, 1, 'Brasil');
INSERT INTO Regiao VALUES (1, 'Norte'), (2, 'Sul'), (3, 'Sudeste');
INSERT INTO UF (Id, Nome, Sigla, Pais_Id, PaisRegiao_Id, Regiao_Id, LojaTEF_MultiEmpresa, AliquotaReducaoBaseCalculo) VALUES
  (1, 'São Paulo', 'SP', 1, 1, 3, 1, 40), (2, 'Minas Gerais', 'MG', 1, 1, 3, 0, NULL),
  (3, 'Rondônia', 'RO', 1, 1, 1, 0, 12.5), (4, 'Paraná', 'PR', 1, 1, 2, 0, 0);
INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (1, 'São Paulo', 1), (2, 'Campinas', 1), (3, 'Belo Horizonte', 2), (4, 'Uberaba', 2),
  (5, 'Porto Velho', 3), (6, 'Ji-Paraná', 3), (7, 'Curitiba', 4), (8, 'Londrina', 4);
)SQL" + korvane::test::Cenario()
      .Agencia(1, "0001", "Rodoviária do Tietê").Com("Localidade_Id", 1).Com("Seccionamento_Id_Administracao", 1)
      .Agencia(2, "0002", "Rodoviária de Campinas").Com("Localidade_Id", 2).Com("eRodoviaria", 0)
          .Com("Seccionamento_Id_Administracao", 1)
      .Agencia(3, "0003", "Rodoviária de BH").Com("Localidade_Id", 3).Com("Seccionamento_Id_Administracao", 1)
      .Agencia(4, "0004", "Uberaba").Com("Localidade_Id", 4).Com("Seccionamento_Id_Administracao", 1)
      .Agencia(5, "0005", "Porto Velho").Com("Localidade_Id", 5).Com("Seccionamento_Id_Administracao", 5)
      .Agencia(6, "0006", "Ji-Paraná").Com("Localidade_Id", 6).Com("Seccionamento_Id_Administracao", 5)
      .Agencia(7, "0007", "Curitiba").Com("Localidade_Id", 7).Com("Seccionamento_Id_Administracao", 7)
      .Agencia(8, "0008", "Londrina").Com("Localidade_Id", 8).Com("Seccionamento_Id_Administracao", 7)
      .Agencia(9, "0009", "Sem cidade")
      .Sql() + R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual, eEmpresa, eAgencia) VALUES (1, 'Viação Korvane Ltda', 'Viação Korvane', 1, 0),
  (2, 'Agência Centro ME', 'Agência Centro', 0, 1), (3, 'Cliente da Silva', 'Cliente', 0, 0);
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (1, '00001', 1), (2, '00002', 2), (3, '00003', 3);
INSERT INTO PessoaJuridica (Pessoa_Id, CNPJ) VALUES (1, '12.345.678/0001-90');
)SQL" + korvane::test::Cenario()
      .Linha(1, "1001", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 3)
      .Linha(2, "2001", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 5).Com("SeccionamentoDestino_Id", 6)
      .Linha(3, "2002", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 5).Com("SeccionamentoDestino_Id", 6)
      .Linha(4, "2003", 1).Com("Tipo", "Urbano").Com("SeccionamentoOrigem_Id", 5).Com("SeccionamentoDestino_Id", 6)
      .Linha(5, "3001", 2).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 1).Com("SeccionamentoDestino_Id", 2)
      .Linha(6, "9999", 1).Com("Tipo", "Rodoviário").Com("SeccionamentoOrigem_Id", 1)
      .Sql() + R"SQL(
INSERT INTO EstaduaisLinha (Id, Linha_Id, Linha_Id_Estadual) VALUES (1, 3, 2);
INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (1, 1);
INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 7);
INSERT INTO LinhaKmTempo (Id, ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES
  (1, 1, 1, 'Ida', 0), (2, 1, 2, 'Ida', 120), (3, 1, 2, 'Ida', 95), (4, 1, 3, 'Ida', 585), (5, 1, 4, 'Ida', 585),
  (11, 1, 1, 'Volta', 700), (12, 1, 5, 'Volta', 10);
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, Descricao_Reduzida, CategoriaSAT, Convencional) VALUES
  (1, 'Double Deck', 'DD', '06', 0), (2, 'Executivo', 'EXE', '02', 0), (3, 'Convencional', 'CONV', '01', 1),
  (4, 'Convencional antigo', 'CV1', '1', 1);
INSERT INTO VeiculoPoderConcedente (Id, TipoVeiculo_Id) VALUES (1, 1), (2, 2);
INSERT INTO PrefixoLinha (Id, Linha_Id, VeiculoPoderConcedente_Id, Prefixo, PrefixoANTT) VALUES
  (1, 1, 1, 'P-06', 'ANTT-06'), (2, 1, 2, 'P-02', NULL);
INSERT INTO Veiculo (Id, Codigo, Placa) VALUES (1, 'V1', 'ABC1D23');
INSERT INTO MapaPoltrona (Id, Descricao) VALUES (1, 'Double Deck 4'), (2, 'Vazio');
INSERT INTO MapaPoltronaItem (MapaPoltrona_Id, Numero, Linha, Coluna, Andar) VALUES (1, 1, 1, 1, 1), (1, 2, 1, 2, 1),
  (1, 3, 1, 1, 2), (1, 4, 1, 2, 2);
INSERT INTO MapaPoltronaTipoVeiculo (Id, MapaPoltrona_Id, TipoVeiculo_Id, PoltronaInicial) VALUES (1, 1, 1, 3), (2, 1, 2, 1);
)SQL" + korvane::test::Cenario()
      .HorarioDaLinha(1, 1, "08:00", "Ida").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
          .Com("Seccionamento_Id_Referencia", 1).Nulo("VendaMultiplasTarifas")
      .HorarioDaLinha(1, 2, "06:30", "Volta").Com("TipoVeiculo_Id", 2).Com("MapaPoltrona_Id", 2)
          .Com("Intermediario", 1).Com("Seccionamento_Id_Referencia", 3)
      .HorarioDaLinha(1, 3, "07:00", "Ida").Com("TipoVeiculo_Id", 1).Com("MapaPoltrona_Id", 1)
          .Com("Seccionamento_Id_Referencia", 1).Com("Confirmado", 0).Com("VendaMultiplasTarifas", 1)
      .Sql() + R"SQL(
INSERT INTO HorarioItem (Id, Horario_Id, ComplementoRota_Id) VALUES (11, 1, 1), (12, 1, 2);
INSERT INTO HorarioItemEmbarqueAlternativo (Id, HorarioItem_Id, Seccionamento_Id) VALUES (1, 11, 2), (2, 11, 4), (3, 12, 3);
)SQL" + korvane::test::Cenario().ViagemDoHorario(1, 100, korvane::test::DiasDeHoje{}, "08:00").Com("MapaPoltrona_Id", 1).Sql() + R"SQL(
INSERT INTO ViagemMotivoTipo (Id, Codigo, Descricao) VALUES (5, 'T', 'Trabalho'), (7, 'AI', 'Acompanhante de idoso'),
  (9, 'AP', 'Acompanhante de PNE');
INSERT INTO UFTEF (Id, UF_Id, Empresa_Id, CodigoLojaTEF, CodigoLojaPIX) VALUES
  (10, 1, 1, 'TEF-SP-1', 'PIX-SP-1'), (11, 1, 1, 'TEF-SP-1b', 'PIX-SP-1b'), (12, 4, 1, 'TEF-PR', 'PIX-PR');
INSERT INTO BandeiraTEF (Id, Descricao, Codigo) VALUES (2, 'Mastercard', '00002'), (1, 'Visa', '00001');
INSERT INTO RedeTEF (Id, Descricao, Codigo) VALUES (1, 'Cielo', '125');
INSERT INTO Banco (Id, Codigo, Nome) VALUES (3, '104', 'Caixa Econômica Federal'), (5, '341', 'Itaú Unibanco S.A.');
INSERT INTO ICMSUFEquivalencia (UF_Origem, UF_Destino, Equivalencia) VALUES ('SP', 'MG', 0.6);
INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete) VALUES
  (1, '00001', '        BP', '    1', '0000001234'), (2, '00001', '        BP', '    1', '0000000002'),
  (3, '00001', '        BP', '    1', '0000000003'), (4, '00001', '        BP', '    1', '0000000004'),
  (5, '00001', '        BP', '    1', '0000000005'), (6, '00001', '        BP', '    1', '0000000006'),
  (7, '00001', '        BP', '    1', '0000000007'), (8, '00001', '        BP', '    1', '0000000008');
INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada) VALUES (1, 1, 'Venda', 1), (2, 2, 'Venda', 1),
  (3, 1, 'Venda', 1), (4, 1, 'Remarcação', 1), (5, 1, 'Venda', 0);
INSERT INTO VendaRemarcacao (Id, Venda_Id, Msgpa50_Id, Valor) VALUES (1, 1, 1, 12.5), (2, 1, 1, 30.25), (3, 2, 2, 9),
  (4, 3, 3, 9), (5, 4, 4, 9), (6, 5, 5, 9);
INSERT INTO VendaCancelamento (Id, Venda_Id) VALUES (1, 3);
INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES
  (1, 1, 6, 2), (2, 1, 7, 2), (3, 1, 8, 2);
INSERT INTO VendaSubstituicao (PassagemVinculo_Id, ValorDiferenca, ValorRecebido, ValorRestituirViaAgencia) VALUES
  (1, 3, 10, -5), (2, 3, 10, 0), (3, 3, 0, 0);
INSERT INTO TipoBilhete (Id, Codigo, Descricao) VALUES (1, '28', 'Aniversariante'), (2, '10', 'Jovem'), (3, '05', 'Estudante');
INSERT INTO VendaBilhete (Id, TipoBilhete_Id, MenuVendaTipo, Confirmado, ValidarIdadeMinima, ValidarIdadeMaxima) VALUES
  (1, 1, 'Menu como Ação Promocional', 1, 0, 0), (2, 2, 'Menu como Ação Promocional', 1, 15, 29),
  (3, 3, 'Menu como Ação Promocional', 0, 0, 0), (4, 3, 'Menu normal', 1, 0, 0),
  (5, 3, 'Menu como Ação Promocional', 1, 0, 0);
INSERT INTO VendaBilheteSeccionamento (VendaBilhete_Id, Seccionamento_Id) VALUES (5, 2);
INSERT INTO Embalagem VALUES (1, 'Unidade');
INSERT INTO ModeloImpresso (Id, Codigo) VALUES (1, 'P1'); INSERT INTO SerieImpresso (Id, Codigo) VALUES (1, 'U');
INSERT INTO Produto (Id, Codigo, Descricao, Embalagem_Id, Pessoa_Id_Empresa) VALUES
  (1, 'AGUA', 'Água 500 ml', 1, 1), (2, 'AVULSO', 'Sem impresso', 1, 1);
INSERT INTO ProdutoImpresso (Id, Produto_id, Tipo, ModeloImpresso_id, SerieImpresso_id) VALUES (1, 1, 'Cupom', 1, 1);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES (1, CURRENT_DATE + INTERVAL 7 DAY, CURRENT_DATE + INTERVAL 10 DAY),
  (2, NULL, NULL), (3, NULL, NULL), (4, NULL, CURRENT_DATE + INTERVAL 1 DAY);
INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (3);
INSERT INTO RegrasPorData (Id, Tipo, TipoBloqueio) VALUES (1, 2, 3), (2, 5, 1), (3, 6, 2), (4, 7, 2);
INSERT INTO RegrasPorDataVigencia (RegrasPorData_Id, Vigencia_Id) VALUES (1, 1), (2, 2), (3, 3), (4, 4);
)SQL";

using EventoLinhas = EventoComDados<kDados>;


using Textos = std::vector<std::string>;

TEST_F(EventoLinhas, KilometreMarksAndTheDirectionOfTravel)
{
    EXPECT_DOUBLE_EQ(evento.BuscarSeccKm("0002", "1001"), 95.0); // the lowest of its outbound marks
    // 0001 is marked 0 outbound and 700 on the return.
    EXPECT_DOUBLE_EQ(evento.BuscarSeccKm("0001", "1001"), 0.0);  // its return mark does not count
    for (const char* semMarca : {"0007", "9999"})                 // only a return mark / not on the line
        EXPECT_EQ(ErrorMessage([&] { evento.BuscarSeccKm(semMarca, "1001"); }),
                  std::string("Seccionamento não disponível na linha: ") + semMarca);

    // Both pairs must run the same way. Origin 0001 (0) to destination 0003 (585) rises, so the
    // direction is 1, and boarding at 0002 (95) to alight at 0003 (585) rises too. Swapping the
    // ends falls from 585 to 0 and gives 2. A pair with equal marks has no direction and is
    // refused.
    const struct {
        const char *origem, *destino, *embarque, *desembarque;
        double sentido; // 0: refused
    } casos[] = {
        {"0001", "0003", "0002", "0003", 1.0}, // outbound
        {"0003", "0001", "0003", "0002", 2.0}, // return
        {"0001", "0003", "0003", "0002", 0.0}, // boarding after alighting
        {"0003", "0004", "0001", "0002", 0.0}, // origin and destination on the same mark
        {"0001", "0003", "0002", "0002", 0.0}, // boarding and alighting on the same mark
    };
    for (const auto& c : casos) {
        if (c.sentido != 0.0) {
            // The direction is a double holding exactly 1 or 2, so comparing without a tolerance
            // is sound.
            EXPECT_EQ(evento.BuscarSentido(c.origem, c.destino, c.embarque, c.desembarque, "1001"), c.sentido)
                << c.origem << c.destino << c.embarque << c.desembarque;
        } else {
            // The agencies in these rows all have outbound marks, so the refusal comes from the
            // comparison and not from a missing mark.
            EXPECT_EQ(ErrorMessage([&] { evento.BuscarSentido(c.origem, c.destino, c.embarque, c.desembarque, "1001"); }),
                      "Itinerário inválido.")
                << c.origem << c.destino << c.embarque << c.desembarque;
        }
    }
    // 0007 has only a return mark, so the call ends with the missing-mark message, the same one
    // BuscarSeccKm gives, and not with the itinerary message.
    EXPECT_EQ(ErrorMessage([&] { evento.BuscarSentido("0001", "0007", "0001", "0002", "1001"); }),
              "Seccionamento não disponível na linha: 0007");
}

TEST_F(EventoLinhas, LinesTheirCompaniesAndStates)
{
    // A line is intra-state when its origin and destination agencies lie in the same state: 1001
    // runs from SP to MG, 3001 stays in SP. The Rondônia answer asks for more than that. 2001,
    // 2002 and 2003 all join the same two agencies in RO, but 2002 has a row in EstaduaisLinha and
    // 2003 is of type Urbano, so only 2001 is true.
    const struct {
        const char* linha;
        const char *empresa, *codigo, *descricao;
        bool estadual, rondonia;
    } casos[] = {
        {"1001", "Viação Korvane", "00001", "Rodoviária do Tietê x Rodoviária de BH", false, false},
        {"2001", "Viação Korvane", "00001", "Porto Velho x Ji-Paraná", true, true},
        {"2002", "Viação Korvane", "00001", "Porto Velho x Ji-Paraná", true, false}, // has intra-state lines
        {"2003", "Viação Korvane", "00001", "Porto Velho x Ji-Paraná", true, false}, // not a road line
        {"3001", "Agência Centro", "00002", "Rodoviária do Tietê x Rodoviária de Campinas", true, false},
        {"9999", "Viação Korvane", "00001", "", false, false}, // no destination agency
        {"0000", "", "", "", false, false},                    // no such line
    };
    for (const auto& c : casos) {
        EXPECT_EQ(evento.EmpresaLinha(c.linha), c.empresa) << c.linha;
        EXPECT_EQ(evento.CodigoEmpresaLInha(c.linha), c.codigo) << c.linha;
        EXPECT_EQ(evento.LinhaSetText(c.linha), c.descricao) << c.linha;
        EXPECT_EQ(evento.VerificarLinhaEstadual(c.linha), c.estadual) << c.linha;
        EXPECT_EQ(evento.VerificarSeLinhaEstadualRondonia(c.linha), c.rondonia) << c.linha;
    }
    // The category leads to the vehicle type, then to its VeiculoPoderConcedente row, then to the
    // prefix. Category 06 has both P-06 and ANTT-06 stored, and the federal one wins.
    EXPECT_EQ(evento.PrefixoLinha("1001", "06"), "ANTT-06");
    EXPECT_EQ(evento.PrefixoLinha("1001", "02"), "P-02"); // no federal prefix
    // The type with category 01 has no VeiculoPoderConcedente row, so the chain breaks off and the
    // prefix is empty.
    EXPECT_EQ(evento.PrefixoLinha("1001", "01"), "");
    EXPECT_TRUE(evento.VerificaTrechoEstadual("0001", "0002"));
    EXPECT_FALSE(evento.VerificaTrechoEstadual("0001", "0003"));
    // Comparing an agency with itself still gives false when it has no state: two missing states
    // do not count as equal.
    EXPECT_FALSE(evento.VerificaTrechoEstadual("0009", "0009")); // no town: no state
}

// The code belongs to PessoaEmpresa, while the two flags that decide whether it is accepted belong
// to Pessoa.
TEST_F(EventoLinhas, CompaniesByCode)
{
    // 00003 and 77777 give the same empty answer for different reasons: the first has a
    // PessoaEmpresa row whose person has both flags at 0, the second has no row at all.
    const struct {
        const char* codigo;
        std::int32_t id;
        const char *nome, *nomeUsual, *cnpj;
    } casos[] = {
        {"00001", 1, "Viação Korvane Ltda", "Viação Korvane", "12.345.678/0001-90"},
        {"00002", 2, "Agência Centro ME", "Agência Centro", ""}, // an agency counts
        {"00003", 0, "", "", ""},                                // neither company nor agency
        {"77777", 0, "", "", ""},
    };
    for (const auto& c : casos) {
        rpc::Out<std::int32_t> id;
        rpc::Out<std::string> nome, nomeUsual;
        // Junk values go in first, so the 0 and the empty name expected for an unknown code prove
        // that the call overwrites its outputs and does not just leave them alone.
        id = 99;
        nome = "x";
        evento.EmpresaSetText(c.codigo, id, nome, nomeUsual);
        EXPECT_EQ(*id, c.id) << c.codigo;
        EXPECT_EQ(*nome, c.nome) << c.codigo;
        EXPECT_EQ(*nomeUsual, c.nomeUsual) << c.codigo;
        // Person 2 is found by name but has no PessoaJuridica row, so its CNPJ is empty. An empty
        // CNPJ therefore does not mean that the code is unknown.
        EXPECT_EQ(evento.CNPJPessoaEmpresa(c.codigo), c.cnpj) << c.codigo;
    }
}

TEST_F(EventoLinhas, ConfirmedSchedulesByDepartureWithAFilter)
{
    auto pacote = Abrir(evento.Horario(""));
    // cds refers to the data set that pacote holds, so pacote has to stay in scope for as long as
    // cds is used.
    data::TClientDataSet& cds = *pacote;
    // ASSERT rather than EXPECT, because the reads below depend on both records being there.
    ASSERT_EQ(cds.RecordCount(), 2); // the unconfirmed one is left out
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 2); // 06:30 first
    // From here on the cursor stands on schedule 1, and the field checks below describe that
    // record.
    cds.Next();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("Linha_Id").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("Linha_Codigo").AsString(), "1001");
    EXPECT_EQ(cds.FieldByName("Linha_Descricao").AsString(), "Rodoviária do Tietê x Rodoviária de BH");
    EXPECT_EQ(cds.FieldByName("Sentido").AsString(), "Ida");
    EXPECT_EQ(cds.FieldByName("Descricao").AsString(), "08:00 Ida 1001");
    EXPECT_EQ(cds.FieldByName("TipoVeiculo_Id").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("TipoVeiculo_Descricao").AsString(), "Double Deck");
    EXPECT_EQ(cds.FieldByName("TipoVeiculo_CategoriaSAT").AsString(), "06");
    EXPECT_EQ(cds.FieldByName("MapaPoltrona_Descricao").AsString(), "Double Deck 4");
    // The seat count is not a stored column: it comes from the four MapaPoltronaItem rows of map
    // 1, two on each deck.
    EXPECT_EQ(cds.FieldByName("MapaPoltrona_Poltronas").AsInteger(), 4);
    EXPECT_EQ(cds.FieldByName("SeccRef_Codigo").AsString(), "0001");
    EXPECT_EQ(cds.FieldByName("SeccRef_Nome").AsString(), "Rodoviária do Tietê");

    // The filter may start with AND or leave it out, as the next call does.
    EXPECT_EQ(Coluna(evento.Horario("AND Horario.Sentido = 'Volta'"), "Id"), Textos{"2"});
    // Schedule 3 is named in the filter and still does not come back: the caller's condition is
    // added to the one on Confirmado and can only narrow the result.
    EXPECT_EQ(Coluna(evento.Horario("Horario.Id IN (1, 3)"), "Id"), Textos{"1"});
    // rfind with position 0 matches only at the start of the text, so this checks the prefix of
    // the message and leaves its remainder open.
    EXPECT_EQ(ErrorMessage([&] { evento.Horario("1=1; DROP TABLE Horario"); }).rfind("Filtro não aceito: ", 0), 0u);
}

// Trip 100 runs on schedule 1, whose stops are items 11 at agency 0001 and 12 at agency 0002. The
// alternative boarding places hang on those items.
TEST_F(EventoLinhas, TripsStopsAndAlternativeBoarding)
{
    EXPECT_EQ(evento.MapaPoltronaId_Viagem(100), 1);
    // There is no trip 101: an unknown trip gives 0 and no error.
    EXPECT_EQ(evento.MapaPoltronaId_Viagem(101), 0);

    // Item 11 has alternatives at agencies 2 and 4, item 12 only at agency 3, so the answer
    // depends on the boarding agency as well as on the trip.
    rtl::Variant pacote = evento.CarregarListaSeccionamentoEmbarqueAlternativo(100, "0001");
    EXPECT_EQ(Coluna(pacote, "Codigo"), (Textos{"0002", "0004"}));
    EXPECT_EQ(Coluna(pacote, "NomeSemAcento"), (Textos{"Rodoviaria de Campinas", "Uberaba"}));
    // Agency 2 was stored with eRodoviaria at 0. Agency 4 does not set it and takes the value the
    // scenario gives by default.
    EXPECT_EQ(Coluna(pacote, "eRodoviaria"), (Textos{"False", "True"})); // a flag column is a boolean field
    EXPECT_EQ(Coluna(evento.CarregarListaSeccionamentoEmbarqueAlternativo(100, "0002"), "Codigo"), Textos{"0003"});
    // 0003 is an alternative place but not a stop of the schedule itself, so the packet opens
    // normally with no records.
    EXPECT_EQ(Abrir(evento.CarregarListaSeccionamentoEmbarqueAlternativo(100, "0003"))->RecordCount(), 0);

    EXPECT_TRUE(evento.VerificarVendaMultiplasTarifas(1));  // NULL counts as true
    // Schedule 2 does not set the flag in the test data, and the expected answer is false.
    EXPECT_FALSE(evento.VerificarVendaMultiplasTarifas(2));
    // Schedule 3 is unconfirmed and is still answered, so unlike Horario this look-up does not
    // filter on Confirmado.
    EXPECT_TRUE(evento.VerificarVendaMultiplasTarifas(3));
    // A schedule that does not exist gives false, while an existing one with NULL gives true. The
    // two cases must not be merged when the NULL handling changes.
    EXPECT_FALSE(evento.VerificarVendaMultiplasTarifas(99));
}

// CategoriaSAT is stored both as 01 and as 1, on two different types. This is why the same input
// can lead the look-ups by category to different vehicles.
TEST_F(EventoLinhas, VehicleTypesByCategory)
{
    // Tracing "1": CategoriaSetText pads it to 01 and finds type 3, CONV; the other two search for
    // 1 as given and find type 4, CV1. For " 2 " only CategoriaSetText reaches 02, so the others
    // come back empty and 0.
    const struct {
        const char* categoria;
        const char *setText, *reduzida;
        std::int32_t id;
    } casos[] = {
        {"06", "DD", "DD", 1},
        {"1", "CONV", "CV1", 4},  // CategoriaSetText pads to 01; the others take 1 unchanged
        {" 2 ", "EXE", "", 0},    // trimmed and padded only by CategoriaSetText
        {"", "", "", 0},          // no query at all for the last two
        {"99", "", "", 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(evento.CategoriaSetText(c.categoria), c.setText) << '"' << c.categoria << '"';
        EXPECT_EQ(evento.TipoVeiculo_DescricaoReduzida(c.categoria), c.reduzida) << '"' << c.categoria << '"';
        EXPECT_EQ(evento.TipoVeiculo_Id(c.categoria), c.id) << '"' << c.categoria << '"';
    }
    // Both conventional types are listed, each with its category as stored: nothing is padded and
    // 01 and 1 are not merged into one entry.
    EXPECT_EQ(evento.CategoriaSATConvencional(), "01,1");
    // On map 1 category 06 starts at seat 3 and category 02 at seat 1, so 02 comes first. The
    // order in which the rows were inserted would give 06,02.
    EXPECT_EQ(evento.CategoriaSAT_Lista(1), "02,06"); // a mixed map, by its first seats
    EXPECT_EQ(evento.CategoriaSAT_Lista(2), "");      // a map without categories
    // This look-up takes the type's Id, not its category, and returns a data packet that has to be
    // opened.
    auto tipo = Abrir(evento.TipoVeiculoSetText(2));
    EXPECT_EQ(tipo->FieldByName("Descricao_Empresa").AsString(), "Executivo");
    EXPECT_EQ(tipo->FieldByName("CategoriaSAT").AsString(), "02");
    // An unknown Id is an error here, while the look-ups by category above answer with an empty
    // string or 0.
    EXPECT_EQ(ErrorMessage([&] { evento.TipoVeiculoSetText(42); }), "Tipo de veículo não cadastrado ou indisponível: 42");
    EXPECT_EQ(evento.VeiculoPlaca("V1"), "ABC1D23");
    EXPECT_EQ(evento.VeiculoPlaca("V2"), "");
}

// The stored Ids are 5, 7 and 9, so none of them can be confused with the fallback of 1.
TEST_F(EventoLinhas, TripReasons)
{
    // The list follows the Ids. Sorting by code or by description would put T, Trabalho, last.
    EXPECT_EQ(Coluna(evento.ViagemMotivoTipo(), "Codigo"), (Textos{"T", "AI", "AP"}));
    EXPECT_EQ(evento.ViagemMotivoTipo_Id("Acompanhante de PNE"), 9);
    // A caller cannot recognise a missing reason by testing for 0, and in this data the 1 it gets
    // does not belong to any row.
    EXPECT_EQ(evento.ViagemMotivoTipo_Id("Turismo"), 1); // no such reason: 1, not 0
    EXPECT_EQ(evento.ViagemMotivoTipo_Descricao(7), "Acompanhante de idoso");
    // Searching by Id is strict where searching by description is not: a missing Id raises an
    // error.
    EXPECT_EQ(ErrorMessage([&] { evento.ViagemMotivoTipo_Descricao(8); }),
              "Motivo da viagem não cadastrado ou indisponível: 8");
    // The default reason is 5, not the 1 given for an unknown description, so the two fallbacks
    // are separate.
    EXPECT_EQ(evento.ViagemMotivoTipo_Id_Default(), 5);
    EXPECT_EQ(evento.ViagemMotivoTipo_Descricao_Default(), "Trabalho");
    // Two reasons describe a companion, AI and AP. The answer is AI, the companion of an elderly
    // person.
    EXPECT_EQ(evento.ViagemMotivoTipo_Acompanhante_Id(), 7);
    EXPECT_EQ(evento.ViagemMotivoTipo_Acompanhante_Descricao(), "Acompanhante de idoso");
}

// Store codes answer with an empty string when nothing applies, whereas the look-ups by Id and by
// bank code further down raise an error.
TEST_F(EventoLinhas, StoreCodesCardBrandsNetworksAndBanks)
{
    // A store code needs both the state's switch, UF.LojaTEF_MultiEmpresa, and a UFTEF row for
    // that state and company. PR has the row but not the switch; SP with company 00002 has the
    // switch but no row. TEF and PIX codes come from the same row, 10 and not 11.
    const struct {
        const char *uf, *empresa, *tef, *pix;
    } lojas[] = {
        {"SP", "00001", "TEF-SP-1", "PIX-SP-1"}, // the first of two rows
        {"PR", "00001", "", ""},                 // codes stored, the state not switched on
        {"SP", "00002", "", ""},
        {"XX", "00001", "", ""},
    };
    for (const auto& l : lojas) {
        EXPECT_EQ(evento.LojaTEF_MultiEmpresa(l.uf, l.empresa), l.tef) << l.uf << l.empresa;
        EXPECT_EQ(evento.LojaPIX_MultiEmpresa(l.uf, l.empresa), l.pix) << l.uf << l.empresa;
    }
    EXPECT_TRUE(evento.UFHabilitado_MultiEmpresa("SP"));
    // The answer is taken from the switch on the state alone: PR has store codes and is still not
    // enabled.
    EXPECT_FALSE(evento.UFHabilitado_MultiEmpresa("PR"));
    EXPECT_FALSE(evento.UFHabilitado_MultiEmpresa("XX"));

    EXPECT_EQ(Abrir(evento.ListaBandeiraTEF())->FieldCount(), 3); // every column
    // Mastercard was inserted first and also comes first alphabetically, so Visa in front shows
    // that the order follows Id and Codigo.
    EXPECT_EQ(Coluna(evento.ListaBandeiraTEF(), "Descricao"), (Textos{"Visa", "Mastercard"}));
    EXPECT_EQ(Coluna(evento.ListaRedeTEF(), "Codigo"), Textos{"125"});
    EXPECT_EQ(evento.BandeiraTEF_Descricao(2), "Mastercard");
    // The card brand and network messages do not carry the Id asked for, unlike those for vehicle
    // types and trip reasons.
    EXPECT_EQ(ErrorMessage([&] { evento.BandeiraTEF_Descricao(3); }), "BandeiraTEF não cadastrada ou não encontrada");
    EXPECT_EQ(evento.RedeTEF_Descricao(1), "Cielo");
    EXPECT_EQ(ErrorMessage([&] { evento.RedeTEF_Descricao(2); }), "RedeTEF não cadastrada ou não encontrada");

    rpc::Out<std::int32_t> id;
    rpc::Out<std::string> nome;
    // On success the call returns true and fills both outputs; the Id is the table's own key, 5,
    // not the bank code 341.
    EXPECT_TRUE(evento.BancoSetText("341", id, nome));
    EXPECT_EQ(*id, 5);
    EXPECT_EQ(*nome, "Itaú Unibanco S.A.");
    // A missing bank raises an error, so callers do not learn of it through a false result.
    EXPECT_EQ(ErrorMessage([&] { evento.BancoSetText("999", id, nome); }), "Banco não cadastrado ou não encontrado");
}

// Two rules depend on the states of the two ends: the equivalence factor between different states,
// and the reduction of the tax base inside a single state.
TEST_F(EventoLinhas, IcmsEquivalenceAndReducedTaxBase)
{
    EXPECT_DOUBLE_EQ(evento.ICMSUFEquivalencia_UF("SP", "MG"), 0.6);
    // The pair is ordered. Only SP to MG is stored, and the reverse does not borrow its 0.6.
    EXPECT_DOUBLE_EQ(evento.ICMSUFEquivalencia_UF("MG", "SP"), 0.0); // NULL gives 0
    // The agency version turns 0001 into SP and 0003 into MG and then gives the same factor.
    EXPECT_DOUBLE_EQ(evento.ICMSUFEquivalencia_Seccionamento("0001", "0003"), 0.6);
    // Agency 0009 has no town and so no state. The message names the agency code, since there is
    // no state to name.
    EXPECT_EQ(ErrorMessage([&] { evento.ICMSUFEquivalencia_Seccionamento("0001", "0009"); }),
              "UF não cadastrada ou indisponivel: 0009");

    // The rate is the share of the fare that remains as the base, not the share taken off. In raw
    // units 12 at 12.5 % is 1.5 and 20 is 2.5, and both become 2, because a tie goes to the even
    // neighbour; rounding halves up would turn 2.5 into 3. A NULL or zero rate means no reduction,
    // so the full fare is kept and not a base of 0.
    const struct {
        const char *origem, *destino;
        std::int64_t tarifa, base; // ten-thousandths
    } casos[] = {
        {"0001", "0002", 1000000, 400000}, // SP inside SP at 40 %: 100.0000 gives 40.0000
        {"0001", "0002", 3, 1},            // 0.00012 to the nearest ten-thousandth: 0.0001
        {"0005", "0006", 4, 0},            // RO at 12.5 %: 0.00005, a tie, to the even 0.0000
        {"0005", "0006", 12, 2},           // 0.00015 → 0.0002
        {"0005", "0006", 20, 2},           // 0.00025 → 0.0002
        {"0005", "0006", 1234567, 154321}, // 123.4567 → 15.4320875 → 15.4321
        {"0001", "0003", 1000000, 1000000}, // different states: unchanged
        {"0003", "0004", 1000000, 1000000}, // MG has no rate (NULL)
        {"0007", "0008", 1000000, 1000000}, // PR's rate is 0
    };
    // Fares go in and come out as raw integers, so the rounding is compared exactly, without a
    // detour through double.
    for (const auto& c : casos)
        EXPECT_EQ(evento.ValorReducaoBaseDeCalculoUF(c.origem, c.destino, rtl::Currency::FromRaw(c.tarifa)).Raw(), c.base)
            << c.origem << " " << c.destino << " " << c.tarifa;
    // The missing state is an error here as well, even though the destination 0001 has one.
    EXPECT_EQ(ErrorMessage([&] { evento.ValorReducaoBaseDeCalculoUF("0009", "0001", 100); }),
              "UF não cadastrada ou indisponivel: 0009");
}

// Reading the value also writes: the row that supplied it gets PassReimpressa = 1. A second read
// still returns 30.25, so the mark does not block later reads.
TEST_F(EventoLinhas, ReMarkingValueIsReadAndMarkedTaken)
{
    // The newest re-marking of the ticket, padded as the record stores it; read twice, the same value.
    for (int vez = 0; vez < 2; ++vez) EXPECT_DOUBLE_EQ(evento.ValorRemarcacao("0001", "00001", "1", "BP", "1234"), 30.25);
    // Ticket 1234 has re-markings 1 (12.50) and 2 (30.25). Only the newer one, which was read, is
    // marked; the older one and those of other tickets stay at 0.
    EXPECT_EQ(ColumnRaw("SELECT PassReimpressa FROM VendaRemarcacao ORDER BY Id"), (Textos{"0", "1", "0", "0", "0", "0"}));

    // Ticket 2 belongs to a sale made at agency 0002, so asking for it from 0001 is an error and
    // not a value of 0.
    EXPECT_EQ(ErrorMessage([&] { evento.ValorRemarcacao("0001", "00001", "1", "BP", "2"); }),
              "Remarcação diferente do seccionamento da venda!");
    EXPECT_EQ(ScalarRaw("SELECT PassReimpressa FROM VendaRemarcacao WHERE Id = 3"), "0"); // not set
    // Each of these tickets except 99 has a re-marking of 9 stored, so the 0 comes from the state
    // of its sale and not from a missing amount.
    for (const char* bilhete : {"3", "4", "5", "99"}) // cancelled, not a plain sale, unconfirmed, none
        EXPECT_DOUBLE_EQ(evento.ValorRemarcacao("0001", "00001", "1", "BP", bilhete), 0.0) << bilhete;
    // Ticket 1234 was read successfully above, so only the short company code can explain the 0.
    // Model, series and number are padded; the company must arrive as 00001.
    EXPECT_DOUBLE_EQ(evento.ValorRemarcacao("0001", "1", "1", "BP", "1234"), 0.0); // the company code is not padded
}

// The value is the first one that is not zero among ValorRestituirViaAgencia, ValorRecebido and
// ValorDiferenca, in that order.
TEST_F(EventoLinhas, SubstitutionValueFallsBackOnlyOnZero)
{
    // Ticket 6 holds -5, 10 and 3 and gives -5. The fallback tests for zero and not for a positive
    // amount, so a negative value is kept. The company code may be short here, unlike in
    // ValorRemarcacao.
    EXPECT_DOUBLE_EQ(evento.ValorSubstituicao("1", "1", "BP", "6"), -5.0); // padded by the database
    // Ticket 7 has 0 to give back and 10 received, so the second amount is used. Keys that are
    // already padded find their row as well.
    EXPECT_DOUBLE_EQ(evento.ValorSubstituicao("00001", "    1", "        BP", "0000000007"), 10.0);
    // For ticket 8 the first two amounts are 0, which leaves the difference of 3.
    EXPECT_DOUBLE_EQ(evento.ValorSubstituicao("1", "1", "BP", "8"), 3.0);
    // Ticket 1234 is the principal one in these links. The search goes by the linked ticket, so it
    // finds nothing and gives 0.
    EXPECT_DOUBLE_EQ(evento.ValorSubstituicao("1", "1", "BP", "1234"), 0.0);
}

// Of the five menu entries, 3 is unconfirmed and 4 belongs to the normal menu, so neither is
// listed for either agency.
TEST_F(EventoLinhas, TicketTypesThePromotionalMenuAndProducts)
{
    EXPECT_EQ(evento.TipoBilhete_Descricao("10"), "Jovem");
    EXPECT_EQ(evento.TipoBilhete_Descricao("99"), "");

    // An entry without VendaBilheteSeccionamento rows is open to both agencies asked here. Entry 5
    // is tied to agency 2, so 0001 does not get it.
    rtl::Variant menu = evento.CarregarAcaoDeVendaNoMenu("0001");
    EXPECT_EQ(Coluna(menu, "TipoBilhete_Codigo"), (Textos{"10", "28"}));
    // The entries are sorted by ticket type code, 10 before 28, which puts entry 2 ahead of entry
    // 1.
    EXPECT_EQ(Coluna(menu, "VendaBilhete_Id"), (Textos{"2", "1"}));
    EXPECT_EQ(Coluna(menu, "TipoBilhete_Descricao"), (Textos{"Jovem", "Aniversariante"}));
    // The ages come back as display text: 15 becomes "15 anos", and 0, which means no limit,
    // becomes an empty string.
    EXPECT_EQ(Coluna(menu, "ValidarIdadeMinima"), (Textos{"15 anos", ""}));
    EXPECT_EQ(Coluna(menu, "ValidarIdadeMaxima"), (Textos{"29 anos", ""}));
    // Agency 0002 gets the open entries plus its own, code 05, sorted in with the others.
    EXPECT_EQ(Coluna(evento.CarregarAcaoDeVendaNoMenu("0002"), "TipoBilhete_Codigo"), (Textos{"05", "10", "28"}));

    // As with cds above, produto refers into pacoteProduto, which must outlive it.
    auto pacoteProduto = Abrir(evento.ProdutoSetText("AGUA"));
    data::TClientDataSet& produto = *pacoteProduto;
    ASSERT_EQ(produto.RecordCount(), 1);
    EXPECT_EQ(produto.FieldByName("Id").AsInteger(), 1);
    EXPECT_EQ(produto.FieldByName("Descricao").AsString(), "Água 500 ml");
    EXPECT_EQ(produto.FieldByName("Empresa_Codigo").AsString(), "00001");
    EXPECT_EQ(produto.FieldByName("Modelo_Codigo").AsString(), "P1");
    EXPECT_EQ(produto.FieldByName("Serie_Codigo").AsString(), "U");
    EXPECT_EQ(produto.FieldByName("ProdutoImpresso_Tipo").AsString(), "Cupom");
    // The product exists, but without a ProdutoImpresso row ProdutoSetText returns no record. An
    // empty packet therefore does not prove that the code is unknown.
    EXPECT_EQ(Abrir(evento.ProdutoSetText("AVULSO"))->RecordCount(), 0); // no printed form
    // The description is looked up without the printed form, so the same product is found here.
    EXPECT_EQ(evento.ProdutoDescricaoSetText("AVULSO"), "Sem impresso");
    EXPECT_EQ(evento.ProdutoDescricaoSetText("NADA"), "");
}

// A date is blocked when a rule of the given type has a period that covers it, that period is not
// cancelled, and the rule's TipoBloqueio fits the agency's region: 1 is North, 2 is South and 3 is
// every region.
TEST_F(EventoLinhas, RulesByDateBlockByRegion)
{
    // The stored periods count from the database's CURRENT_DATE and the cases from this date, so
    // both clocks must be on the same day for the offsets to meet.
    const rtl::TDateTime hoje = rtl::Date();
    // dias counts from today. The type 2 rule runs from day 7 to day 10, so 7 and 10 are blocked
    // while 6 and 11 are not. A NULL start or end leaves that side open: type 7 has no start and
    // ends on day 1. Type 6 is open on both sides but cancelled, so it never blocks here.
    const struct {
        std::int32_t agencia, tipo, dias;
        bool bloqueia;
        const char* caso;
    } casos[] = {
        {1, 2, 7, true, "every region, first day"},
        {5, 2, 10, true, "every region, last day"},
        {1, 2, 6, false, "the day before the period"},
        {1, 2, 11, false, "the day after the period"},
        {5, 5, 0, true, "North rule, North agency, open period"},
        {1, 5, 0, false, "North rule, South-East agency"},
        {7, 5, 0, false, "North rule, South agency"},
        {7, 6, 0, false, "South rule over a cancelled period"},
        {7, 7, 1, true, "South rule, open start, last day"},
        {8, 7, 2, false, "South rule after its end"},
        {9, 2, 7, true, "an agency without administration counts as 3"},
        {9, 7, 0, false, "... which no South rule blocks"},
        {1, 99, 0, false, "no rule of the type"},
    };
    // Every moment tested is at 23:00, so the cases on the last day show that the final date
    // counts to its end: day 10 at 23:00 is still blocked although it lies after that day's
    // midnight.
    for (const auto& c : casos)
        EXPECT_EQ(evento.VerificaRegraPorDataVigente(c.agencia, c.tipo, rtl::IncHour(rtl::IncDay(hoje, c.dias), 23)),
                  c.bloqueia)
            << c.caso;
}

} // namespace
