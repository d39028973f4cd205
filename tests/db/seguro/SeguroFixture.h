/*
 * Puts a known insurance world in the database, clears the log folders and gives each test a
 * session with a sales module. A test then changes rows or settings, calls the module and compares
 * what it left: policies read by raw SQL, returned packets turned into text lines, or files below
 * the test home. Database and home are shared and the ids are fixed, so tests on the same database
 * and home must not run at the same time. Changes to the world belong after the base SetUp, which
 * would overwrite them.
 */
#pragma once
// The travel-insurance world the tests share: a trip 88001 (line "8801" of regulator 88001, schedule
// leaving agency "8801" at 22:00 and reaching "8802" five hours later, 386,5 km on), the travel ticket
// 88001 (company code "88001", company "88002") of passenger 88001 and its insurance ticket 88002 (fare
// 4,35) linked by type 11, sold in sale 88001; a second insurance ticket 88003 without trip; the
// certificate stock 88001..88003 of company "88001" and 88004 of "88002"; two templates of regulator
// 88001 for " 88001 " (the newer one holds "@QRCode"); the settings of both roads.
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/LinhasDoPacote.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace segurotest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Deletes precede inserts so the script can be run repeatedly. Policies are cleared by ticket and
// certificate as well as by id, since those written by the module get ids outside 88000 to 88999.
// Some rows are there to be passed over: link 88002 has type 10 and is no insurance link, and
// template 88003 has the highest id but another regulator. Ticket 88003 has no trip, which gives
// its policy 0 km. The service addresses are loopback ones, so a test without a fake reaches no
// outside service.
inline const std::string kMundo =
    "DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 88000 AND 88999 OR Passagem_Id BETWEEN 88000 AND 88999"
    "  OR SeguroViagemCertificado_Id BETWEEN 88000 AND 88999;"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE Id BETWEEN 88000 AND 88999;"
    " DELETE FROM SeguroViagemCertificado WHERE Id BETWEEN 88000 AND 88999 OR EmpresaCodigo IN ('88001', '88002');"
    " DELETE FROM SeguroViagemCertificadoModelo WHERE Id BETWEEN 88000 AND 88999 OR PoderConcedente_Id = 88001;"
    " DELETE FROM UF WHERE Id = 88001 OR Sigla = 'PR';"
    " DELETE FROM Localidade WHERE Id IN (88001, 88002);"
    " DELETE FROM Seccionamento WHERE Id IN (88001, 88002) OR Codigo IN ('8801', '8802');"
    " DELETE FROM Linha WHERE Id = 88001 OR Codigo = '8801';"
    " DELETE FROM Horario WHERE Id = 88001; DELETE FROM Viagem WHERE Id = 88001;"
    " DELETE FROM HorarioItem WHERE Horario_Id = 88001; DELETE FROM ComplementoRota WHERE Id IN (88001, 88002);"
    " DELETE FROM ItinerarioLinhaRota WHERE Id = 88001; DELETE FROM LinhaKmTempo WHERE ItinerarioLinhaRota_Id = 88001;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 88000 AND 88999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 88000 AND 88999;"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Id BETWEEN 88000 AND 88999 OR Passagem_Id_Principal BETWEEN 88000 AND 88999;"
    " DELETE FROM VendaItemBPe WHERE MSGPA50_Id BETWEEN 88000 AND 88999;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 88000 AND 88999; DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 88000 AND 88999;"
    " DELETE FROM PessoaEndereco WHERE Pessoa_Id BETWEEN 88000 AND 88999;"
    " DELETE FROM ZuPassagem.Gateway WHERE Id = 88001 OR Type = 'VaiSeguro';"
    " DELETE FROM ZuPassagem.Gateway_Param WHERE Gateway_Id = 88001;"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (88001, 'Paraná', 'PR');"
    " INSERT INTO Localidade (Id, Nome, UF_Id, FusoHorario) VALUES (88001, 'Curitiba', 88001, 0), (88002, 'Londrina', 88001, 0);"
    + korvane::test::Cenario()
          .Agencia(88001, "8801", "Seguro Centro").Com("Localidade_Id", 88001)
          .Agencia(88002, "8802", "Seguro Norte").Com("Localidade_Id", 88002)
          .Linha(88001, "8801", 1).Com("Descricao", "Curitiba - Londrina").Com("PoderConcedente_Id", 88001)
          .Horario(88001, "22:00").Com("Seccionamento_Id_Referencia", 88001)
          .Viagem(88001, "2026-12-20")
          .Sql() +
    " INSERT INTO ComplementoRota (Id, Seccionamento_Id) VALUES (88001, 88001), (88002, 88002);"
    " INSERT INTO HorarioItem (Horario_Id, ComplementoRota_Id, TempoTotal) VALUES (88001, 88001, 0), (88001, 88002, 300);"
    " INSERT INTO ItinerarioLinhaRota (Id, Linha_Id) VALUES (88001, 88001);"
    " INSERT INTO LinhaKmTempo (ItinerarioLinhaRota_Id, ComplementoRota_Id, Sentido, KmPercurso) VALUES"
    "  (88001, 88001, 'Ida', 0), (88001, 88002, 'Ida', 386.5);"
    " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Bilhete, CodLin, CodOrig, CodDes, CodEmb, Desemb, Tarifa,"
    "  NomePass, NumDoc, Saida, Viagem, HorPart) VALUES"
    "  (88001, '88001', '88002', 'BPE', '0088001', '8801', '8801', '8802', '8801', '8802', 120, 'MARIA DA SILVA',"
    "   '12.345.678-9', '2026-12-20', '2026-12-20', '22:00'),"
    "  (88002, '88001', '88002', 'VOUCHER', '0088002', '8801', '8801', '8802', '8801', '8802', 4.35, 'MARIA DA SILVA',"
    "   '12.345.678-9', '2026-12-20', '2026-12-20', '22:00'),"
    "  (88003, '88001', '88002', 'VOUCHER', '0088003', '8801', '8801', '8802', '8801', '8802', 3.9, 'JOÃO SOUZA',"
    "   '98.765.432-1', '2026-12-20', '2026-12-20', '22:00');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id, Passageiro_Id, Viagem_Id) VALUES"
    "  (88001, 88002, 88001, 88001), (88002, 88002, NULL, 88001), (88003, 88002, NULL, NULL);"
    " INSERT INTO MyOrb.PassagemVinculo (Id, Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
    "  (88001, 88001, 88002, 11), (88002, 88001, 88003, 10);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (88001, 88001), (88001, 88002);"
    " INSERT INTO Pessoa (Id, Nome, eMail, eMailWeb, Telefone1, Telefone2) VALUES"
    "  (88001, 'MARIA DA SILVA', 'maria@cliente.test', NULL, NULL, '41 99999-0001'),"
    "  (88002, 'JOSÉ COMPRADOR', ' ', NULL, NULL, NULL);"
    " INSERT INTO PessoaFisica (Pessoa_Id, CPF, Sexo, DataNascimento) VALUES"
    "  (88001, '529.982.247-25', 'Feminino', '1980-05-17'), (88002, '111.444.777-35', 'Masculino', '1975-01-02');"
    " INSERT INTO PessoaEndereco (Pessoa_Id, Tipo, Localidade_Id, Numero, Complemento, Logradouro, Bairro, CEP) VALUES"
    "  (88001, 'Residencial', 88001, 120, 'ap 3', 'Rua das Flores', 'Centro', '80010-000'),"
    "  (88001, 'Comercial', 88002, 9, NULL, 'Rua do Trabalho', 'Industrial', '86000-000');"
    " INSERT INTO SeguroViagemCertificado (Id, EmpresaCodigo, Serie, Certificado, NumeroSorte) VALUES"
    "  (88001, '88001', 'A1', 5001, '00012'), (88002, '88001', 'A1', 5002, '00013'), (88003, '88001', 'A1', 5003, '00014'),"
    "  (88004, '88002', 'B7', 7001, '00099');"
    " INSERT INTO SeguroViagemCertificadoModelo (Id, PoderConcedente_Id, EmpresaCodigo, Modelo) VALUES"
    "  (88001, 88001, ' 88001 ', 'Certificado antigo'), (88002, 88001, '88001', 'Certificado @Numero - @QRCode'),"
    "  (88003, 88002, '88001', 'Outro regulador');"
    " INSERT INTO ZuPassagem.Gateway (Id, Type, Category) VALUES (88001, 'VaiSeguro', 'insurance');"
    " INSERT INTO ZuPassagem.Gateway_Param (Gateway_Id, Index_Key, Index_Value) VALUES (88001, 'plan_id', '42'),"
    "  (88001, 'id', 'nacional-sul');"
    " DELETE FROM Parametro WHERE Nome IN ('TipoEmpresaSeguroViagem', 'HabilitaLogHeroSeguros', 'EmailPadraoHeroSeguros',"
    "  'TelefonePadraoHeroSeguros', 'EnderecoPadraoHeroSeguros', 'BPeTipoAmbiente', 'URLHeroSegurosProducao',"
    "  'URLHeroSegurosHomologacao', 'APIv4URL', 'APIv4URLHomologacao', 'APIv4Autorizacao');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoEmpresaSeguroViagem', '0'), ('HabilitaLogHeroSeguros', 'S'),"
    "  ('EmailPadraoHeroSeguros', 'seguro@empresa.test'), ('TelefonePadraoHeroSeguros', '41 3000-0000'),"
    "  ('EnderecoPadraoHeroSeguros', '{\"cep\":\"80000-000\",\"address\":\"Av. Padrão\",\"number\":\"1000\","
    "\"complement\":\"sala 1\",\"neighborhood\":\"Centro\",\"city\":\"Curitiba\",\"state\":\"PR\"}'),"
    "  ('BPeTipoAmbiente', '1'), ('URLHeroSegurosProducao', 'http://127.0.0.1:9/'), ('URLHeroSegurosHomologacao', ''),"
    "  ('APIv4URL', 'http://127.0.0.1:9/'), ('APIv4URLHomologacao', ''),"
    "  ('APIv4Autorizacao', '5d41402abc4b2a76b9719d911017c592ae1f7d3b8a2e4f6c0d9e8b7a6f5c4d3e')";

// The same text as APIv4Autorizacao in the script above; the two must change together, because
// tests compare this constant with the header that is sent.
inline const char* const kChaveApi = "5d41402abc4b2a76b9719d911017c592ae1f7d3b8a2e4f6c0d9e8b7a6f5c4d3e";

// Besides SetUp, tests with several cases call this between cases, so that a policy or setting of
// one case does not reach the next. It leaves the log folders alone.
inline void ReiniciarMundo() { ExecRaw(kMundo); }

// Sets a parameter for the current test. The world script restores just the names it lists, so any
// other name set here stays in the table for later tests until something deletes it.
inline void DefinirParametro(const std::string& nome, const std::string& valor)
{
    // Delete and insert work whether or not the setting exists, and leave one row for the name. An
    // empty value still leaves a row, which is a different case from a missing setting; for that a
    // test deletes the row itself.
    ExecRaw("DELETE FROM Parametro WHERE Nome = " + QuotedRaw(nome) + "; INSERT INTO Parametro (Nome, Valor) VALUES (" +
            QuotedRaw(nome) + ", " + QuotedRaw(valor) + ")");
}

// The policies as "ticket|certificate|insurer|value|km|operation|ticket value|pdf" in id order.
inline V Apolices()
{
    // CONCAT_WS skips null arguments, so a null certificate or link would shift the fields after
    // it; IFNULL holds the place with "-". A certificate policy reads
    // "88002|88001|Capemisa|4.3500|386.5000|-|-|-|Guiche", the last field being the sales channel.
    // The filter by ticket leaves out policies beyond the 88000 to 88999 range.
    return ColumnRaw("SELECT CONCAT_WS('|', Passagem_Id, IFNULL(SeguroViagemCertificado_Id, '-'), Seguradora, ValorReferencia,"
                     " IFNULL(KmReferencia, '-'), IFNULL(Operacao, '-'), IFNULL(Bilhete, '-'), IFNULL(LinkPDF, '-'),"
                     " CanalVenda) FROM SeguroViagemPassagem WHERE Passagem_Id BETWEEN 88000 AND 88999 ORDER BY Id");
}

using korvane::test::Mensagem;

// The rows of a packet, fields joined by "|".
inline V Linhas(const rtl::Variant& pacote) { return korvane::test::LinhasDoPacote(pacote.AsBytes()); }

// Every file below the test home but the INI, as (relative path, content).
inline std::vector<std::pair<std::string, std::string>> ArquivosDaHome()
{
    namespace fs = std::filesystem;
    // Filled in the order the directory gives, which is unspecified, so callers should look
    // entries up by path and not by position.
    std::vector<std::pair<std::string, std::string>> arquivos;
    std::error_code ec;
    const fs::path home = korvane::test::HomeDeTeste();
    // With the error code, a home that cannot be opened gives an empty list and not an exception.
    for (const auto& e : fs::recursive_directory_iterator(home, ec)) {
        // Directories are skipped as entries, though the iterator still goes down into them.
        if (!e.is_regular_file() || e.path().extension() == ".ini") continue;
        // Binary mode keeps the bytes as written, line ends included, so contents can be compared
        // exactly.
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        // Paths are stored relative to the home so that expectations do not depend on where it
        // lies.
        arquivos.emplace_back(fs::relative(e.path(), home).string(), out.str());
    }
    return arquivos;
}

// Returns the whole content, or an empty string when the file does not exist. A check that some
// text is absent therefore also passes on a missing file and needs a check beside it for text that
// must be present.
inline std::string LerArquivo(const std::string& relativo)
{
    // The two parts are joined as they are, so the home must end with a separator and the argument
    // must not start with one, as in "log/QRCode.txt".
    std::ifstream in(korvane::test::HomeDeTeste() + relativo, std::ios::binary);
    std::ostringstream out;
    // If nothing can be read, this sets the fail bit on the output stream, but str() still returns
    // an empty string.
    out << in.rdbuf();
    return out.str();
}

// Clears what earlier tests wrote, so that a line found in a log comes from the running test.
// Other files in the home stay.
inline void ApagarLogs()
{
    // A folder that does not exist is no error for remove_all; any real failure goes into ec and
    // is ignored, so the loop goes on with the next folder.
    std::error_code ec;
    for (const char* pasta : {"log", "logs", "heroseguros", "QRCode", "LogServidor"})
        std::filesystem::remove_all(korvane::test::HomeDeTeste() + pasta, ec);
}

// The module on a test session, on the shared world.
class SeguroDb : public ::testing::Test {
protected:
    // A derived fixture that overrides this has to call it first and then set its own parameters,
    // since the world script deletes and rewrites the settings it lists.
    void SetUp() override
    {
        ReiniciarMundo();
        ApagarLogs();
    }

    // Members are constructed in this order and destroyed in reverse, so the session is there for
    // the module's whole life. Both exist before SetUp writes the world.
    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace segurotest
