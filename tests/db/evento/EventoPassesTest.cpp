// The look-up module's special passes: which passes are current, the three look-up shapes, the
// companions, the categories and the boarding-assistance flags, called in process on a session.
#include "modules/evento/uSMEvento.h"
#include "platform/data/ClientDataSet.h"
#include "tests/db/evento/EventoTeste.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace korvane::test;

namespace {

// Two beneficiaries (Caio with every datum, Bia without RG, birth date or address) and an
// institution; passes whose number tells what makes them current or not:
//   100 two current periods, categories 06 and 02       101 its only period cancelled
//   102 period ended yesterday                           103 not confirmed
//   104 current, newest situation "Suspenso"             105 open period (no start, no end), Bia
//   200 auditors, Bia                                    300 disability, companions, never asked about mobility
//   301 disability, digital, period ended                302 disability, no period at all
//   303 disability, period ended                         304 disability, current and cancelled periods
//   305 disability, its only period cancelled            310 disability, for the boarding-assistance update
const char* const kDados = R"SQL(
DELETE FROM Pessoa; DELETE FROM PessoaFisica; DELETE FROM PessoaEndereco; DELETE FROM Localidade;
DELETE FROM TipoVeiculo; DELETE FROM PessoaPasse; DELETE FROM PessoaPasseSituacao; DELETE FROM PessoaPasseVigencia;
DELETE FROM Vigencia; DELETE FROM VigenciaCancel; DELETE FROM PessoaPasseCategoria; DELETE FROM PessoaPasseAcompanhante;
INSERT INTO Localidade (Id, Nome) VALUES (1, 'Curitiba');
INSERT INTO TipoVeiculo (Id, Descricao_Empresa, CategoriaSAT) VALUES (1, 'Double Deck', '06'), (2, 'Executivo', '02');
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone3, eMail, Tipo) VALUES
  (20, 'Bia Ramos', 'Bia', NULL, '(41) 98888-0000', NULL, 'Fisica'),
  (21, 'Caio Prado', 'Caio', '(41) 3333-2222', '(41) 97777-0000', 'caio@example.com', 'Fisica'),
  (30, 'Secretaria de Transportes', 'SETRAN', NULL, NULL, NULL, 'Juridica');
INSERT INTO PessoaFisica (Pessoa_Id, CPF, RG, DataNascimento) VALUES
  (20, '123.456.789-09', NULL, NULL), (21, '111.444.777-35', 'PR-21', '1970-03-09');
INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id) VALUES (21, 'Residencial', 1);
INSERT INTO PessoaPasse (Id, DataEmissao, Numero, Tipo, Pessoa_Id_Instituicao, Pessoa_Id_Beneficiario, Confirmado,
  NecessidadeDeAuxilioNoEmbarque, TipoDeAuxilioNoEmbarque, ObrigatorioAcompanhante, PasseLivreDigital) VALUES
  (1, '2024-01-01', '100', 'Normal', 30, 21, 1, NULL, NULL, 0, 0),
  (2, '2024-01-01', '101', 'Normal', 30, 21, 1, NULL, NULL, 0, 0),
  (3, '2024-01-01', '102', 'Normal', 30, 21, 1, NULL, NULL, 0, 0),
  (4, '2024-01-01', '103', 'Normal', 30, 21, 0, NULL, NULL, 0, 0),
  (5, '2024-01-01', '104', 'Normal', 30, 21, 1, NULL, NULL, 0, 0),
  (6, '2024-01-01', '105', 'Normal', 30, 20, 1, NULL, NULL, 0, 0),
  (7, '2024-01-01', '200', 'Auditores e agentes', 30, 20, 1, NULL, NULL, 0, 0),
  (8, '2024-01-01', '300', 'Deficiente', 30, 21, 1, NULL, 2, 1, 0),
  (9, '2024-01-01', '301', 'Deficiente', 30, 21, 1, 1, 1, 0, 1),
  (10, '2024-01-01', '302', 'Deficiente', 30, 21, 1, 0, NULL, 0, 0),
  (11, '2024-01-01', '303', 'Deficiente', 30, 21, 1, NULL, NULL, 0, 0),
  (12, '2024-01-01', '304', 'Deficiente', 30, 20, 1, NULL, NULL, 0, 0),
  (13, '2024-01-01', '310', 'Deficiente', 30, 20, 1, NULL, NULL, 0, 0),
  (14, '2024-01-01', '305', 'Deficiente', 30, 20, 1, NULL, NULL, 0, 0);
INSERT INTO Vigencia (Id, DataInicial, DataFinal) VALUES
  (1, CURRENT_DATE - INTERVAL 30 DAY, NULL), (2, CURRENT_DATE - INTERVAL 1 DAY, CURRENT_DATE + INTERVAL 1 DAY),
  (3, CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 30 DAY),
  (4, CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE - INTERVAL 1 DAY),
  (5, CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 30 DAY),
  (6, CURRENT_DATE - INTERVAL 30 DAY, CURRENT_DATE + INTERVAL 30 DAY),
  (7, NULL, NULL), (8, CURRENT_DATE, CURRENT_DATE), (9, NULL, CURRENT_DATE + INTERVAL 30 DAY),
  (10, CURRENT_DATE - INTERVAL 60 DAY, CURRENT_DATE - INTERVAL 30 DAY),
  (11, CURRENT_DATE - INTERVAL 60 DAY, CURRENT_DATE - INTERVAL 1 DAY),
  (12, CURRENT_DATE - INTERVAL 5 DAY, CURRENT_DATE + INTERVAL 5 DAY),
  (13, CURRENT_DATE - INTERVAL 5 DAY, CURRENT_DATE + INTERVAL 5 DAY), (14, NULL, NULL), (15, NULL, NULL);
INSERT INTO VigenciaCancel (Vigencia_Id) VALUES (3), (13), (15);
INSERT INTO PessoaPasseVigencia (PessoaPasse_Id, Vigencia_Id) VALUES
  (1, 1), (1, 2), (2, 3), (3, 4), (4, 5), (5, 6), (6, 7), (7, 8), (8, 9), (9, 10), (11, 11), (12, 12), (12, 13), (13, 14), (14, 15);
INSERT INTO PessoaPasseSituacao (Id, PessoaPasse_Id, Situacao) VALUES
  (1, 1, 'Normal'), (2, 2, 'Normal'), (3, 3, 'Normal'), (4, 4, 'Normal'), (5, 5, 'Normal'), (6, 5, 'Suspenso'),
  (7, 6, 'Suspenso'), (8, 6, 'Normal'), (9, 7, 'Normal'), (10, 8, 'Normal'), (11, 9, 'Normal'), (12, 10, 'Normal'),
  (13, 11, 'Normal'), (14, 12, 'Normal'), (15, 13, 'Normal'), (16, 14, 'Normal');
INSERT INTO PessoaPasseCategoria (Id, PessoaPasse_Id, TipoVeiculo_Id) VALUES (1, 1, 1), (2, 1, 2), (3, 8, 2);
INSERT INTO PessoaPasseAcompanhante (Id, PessoaPasse_Id, Nome) VALUES (1, 8, 'Zélia Prado'), (2, 8, 'André Prado');
)SQL";

using EventoPasses = EventoComDados<kDados>;

// The pass numbers of a packet's rows, joined with blanks.
std::string Numeros(const rtl::Variant& pacote)
{
    std::string out;
    for (const std::string& n : Coluna(pacote, "Numero")) out += (out.empty() ? "" : " ") + n;
    return out;
}

TEST_F(EventoPasses, WhichPassesAreCurrent)
{
    // By number, one row per current period (no situation condition); free passes: one row per pass
    // whose newest situation is "Normal"; disability passes by number: one row per current period.
    struct Caso {
        const char* numero;
        const char* porNumero;
        const char* passeLivre;
    };
    const Caso casos[] = {
        {"100", "100 100", "100"}, // two current periods
        {"101", "", ""},           // its period was cancelled
        {"102", "", ""},           // ended yesterday
        {"103", "", ""},           // not confirmed
        {"104", "104", ""},        // newest situation "Suspenso"
        {"105", "105", "105"},     // open at both ends; an older "Suspenso" does not count
        {"200", "", ""},           // an auditors' pass is not a free pass
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Numeros(evento.NumeroPessoaPasseSetText(c.numero)), c.porNumero) << c.numero;
        EXPECT_EQ(Numeros(evento.VerificarPasseLivreSetText(c.numero)), c.passeLivre) << c.numero;
    }
    EXPECT_EQ(Numeros(evento.VerificarPasseAuditoresSetText("200")), "200"); // valid on its only day

    struct CasoDeficiente {
        const char* numero;
        const char* porNumero;
        const char* porDocumento;
    };
    const CasoDeficiente deficientes[] = {
        {"300", "300", "300"},
        {"301", "", "301"},     // digital: valid whatever its periods
        {"302", "", "302"},     // no period that can be joined
        {"303", "", ""},        // its only period ended
        {"304", "304", "304"},  // the cancelled period is not joined
        {"305", "", "305"},     // nor is it here, which leaves no period: valid for the document look-up
    };
    for (const CasoDeficiente& c : deficientes) {
        EXPECT_EQ(Numeros(evento.VerificarPasseDeficienteSetText(c.numero)), c.porNumero) << c.numero;
        EXPECT_EQ(Numeros(evento.VerificarPasseDeficienteDocumentoSetText("", c.numero)), c.porDocumento) << c.numero;
    }
}

TEST_F(EventoPasses, NumberAndDocumentArgumentsAreEachOptional)
{
    struct Caso {
        const char* numero;
        const char* cpf;
        const char* livres;
        const char* auditores;
    };
    const Caso casos[] = {
        {"", "  ", "100 105", "200"}, // both blank: every current pass of the type
        {"", "123.456.789-09", "105", "200"},
        {"100", "", "100", ""},
        {"100", "123.456.789-09", "", ""}, // both conditions apply
        {" ", "12345678909", "", ""},      // the CPF is compared as it is passed
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Numeros(evento.VerificarPasseLivreNumeroCPFSetText(c.numero, c.cpf)), c.livres) << c.numero << "/" << c.cpf;
        EXPECT_EQ(Numeros(evento.VerificarPasseAuditoresNumeroCPFSetText(c.numero, c.cpf)), c.auditores)
            << c.numero << "/" << c.cpf;
    }
    EXPECT_EQ(Numeros(evento.VerificarPasseDeficienteDocumentoSetText("123.456.789-09", "")), "304 310 305");
    // The beneficiary's newest disability pass that passes.
    EXPECT_EQ(Numeros(evento.VerificarPasseDeficientePessoaId(21)), "302");
    EXPECT_EQ(Numeros(evento.VerificarPasseDeficientePessoaId(99)), "");
}

TEST_F(EventoPasses, FreePassRowsCarryTheBeneficiaryAndCategories)
{
    auto caio = Abrir(evento.VerificarPasseLivreSetText("100"));
    ASSERT_EQ(caio->RecordCount(), 1);
    EXPECT_EQ(caio->FieldByName("Pessoa_Id").AsInteger(), 21);
    EXPECT_EQ(caio->FieldByName("RG").AsString(), "PR-21");
    EXPECT_EQ(caio->FieldByName("DataNascimento").AsString(), "09/03/1970");
    EXPECT_EQ(caio->FieldByName("Localidade_Id").AsInteger(), 1);
    EXPECT_EQ(caio->FieldByName("LocalidadeDescricao").AsString(), "Curitiba");
    EXPECT_EQ(caio->FieldByName("Instituicao_NomeUsual").AsString(), "SETRAN");
    EXPECT_EQ(caio->FieldByName("Email").AsString(), "caio@example.com");
    EXPECT_EQ(caio->FieldByName("Situacao").AsString(), "Normal");
    EXPECT_EQ(caio->FieldByName("Categoria").AsString(), "06,02");

    // What a beneficiary lacks reads as 0 on a free pass, and the birth date as NULL on an auditors' one.
    auto bia = Abrir(evento.VerificarPasseLivreSetText("105"));
    EXPECT_EQ(bia->FieldByName("RG").AsString(), "0");
    EXPECT_EQ(bia->FieldByName("DataNascimento").AsString(), "0");
    EXPECT_EQ(bia->FieldByName("Localidade_Id").AsInteger(), 0);
    EXPECT_TRUE(bia->FieldByName("Categoria").IsNull());
    auto auditora = Abrir(evento.VerificarPasseAuditoresSetText("200"));
    EXPECT_TRUE(auditora->FieldByName("DataNascimento").IsNull());

    // By number: the first telephone or, when there is none, the mobile.
    EXPECT_EQ(Coluna(evento.NumeroPessoaPasseSetText("105"), "Telefone"), std::vector<std::string>{"(41) 98888-0000"});
}

TEST_F(EventoPasses, DisabilityPassFlagsAndTheirUpdate)
{
    auto cds = Abrir(evento.VerificarPasseDeficienteSetText("300"));
    ASSERT_EQ(cds->RecordCount(), 1);
    EXPECT_EQ(cds->FieldByName("ObrigatorioAcompanhante").AsInteger(), 1);
    EXPECT_EQ(cds->FieldByName("InformarMobilidade").AsInteger(), 99); // never recorded
    EXPECT_EQ(cds->FieldByName("NecessidadeDeAuxilioNoEmbarque").AsInteger(), 0);
    EXPECT_EQ(cds->FieldByName("TipoDeAuxilioNoEmbarque").AsInteger(), 1); // stored 2
    EXPECT_EQ(cds->FieldByName("Categoria").AsString(), "02");
    EXPECT_EQ(cds->FindField("ePasseLivreDigital"), nullptr);
    auto digital = Abrir(evento.VerificarPasseDeficienteDocumentoSetText("", "301"));
    EXPECT_EQ(digital->FieldByName("ePasseLivreDigital").AsString(), "SIM");
    EXPECT_EQ(Coluna(evento.VerificarPasseDeficienteDocumentoSetText("", "300"), "ePasseLivreDigital"),
              std::vector<std::string>{"NÃO"});

    EXPECT_EQ(Coluna(evento.VerificarPasseAcompanhanteSetText("8"), "Nome"),
              (std::vector<std::string>{"André Prado", "Zélia Prado"}));
    EXPECT_EQ(Coluna(evento.PessoaPasseCategoria(1), "Descricao_Empresa"),
              (std::vector<std::string>{"Double Deck", "Executivo"}));

    // Flag on stores 1, the second flag off stores 2; the look-ups read any non-zero type as 1.
    struct Caso {
        bool necessita, tipo;
        const char* armazenado;
        int informar, necessidade, tipoLido;
    };
    const Caso casos[] = {{true, false, "1 2", 1, 1, 1}, {false, true, "0 1", 0, 0, 1}, {false, false, "0 2", 0, 0, 1}};
    for (const Caso& c : casos) {
        evento.AtualizarPessoaPasseDeficiente(13, c.necessita, c.tipo);
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(NecessidadeDeAuxilioNoEmbarque, ' ', TipoDeAuxilioNoEmbarque) FROM PessoaPasse WHERE Id = 13"),
                  c.armazenado);
        auto lido = Abrir(evento.VerificarPasseDeficienteSetText("310"));
        EXPECT_EQ(lido->FieldByName("InformarMobilidade").AsInteger(), c.informar);
        EXPECT_EQ(lido->FieldByName("NecessidadeDeAuxilioNoEmbarque").AsInteger(), c.necessidade);
        EXPECT_EQ(lido->FieldByName("TipoDeAuxilioNoEmbarque").AsInteger(), c.tipoLido);
    }
}

} // namespace
