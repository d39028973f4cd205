#pragma once
// The world of the boarding confirmations (ids 9820001…): agency "98201" in a state four hours behind
// UTC, its open boarding session 9820001 and a second session 9820002, and the tickets of company
// "98209" (every ticket row carries that Codigo, so the clean-up finds them):
//   9820001 BPe, no seat, with the lap child 9820003 ("08", no seat; link of type 2);
//   9820002 BPe, seat "05", with the travel-insurance voucher 9820006 (link of type 11; insurance
//           9820006 in force);
//   9820004 a voucher with cash-back (blocked) from which the BPe 9820005 (no seat, no cash-back) was
//           issued (link of type 10);
//   9820007 BPe, no seat, with cash-back of its own (blocked).
// The seat check runs on a stand-in that refuses seat "13" and gives any other seat.
#include "common/uTipo/Comum.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Variant.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace embarqueconfirmacao {

using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

constexpr std::int32_t kEmbarque = 9820001;
constexpr std::int32_t kOutroEmbarque = 9820002;
constexpr std::int32_t kAgente = 9820001;
constexpr std::int32_t kOutroAgente = 9820002;

inline const std::string kLimpar =
    "DELETE FROM MyOrb.MSATA63 WHERE cCodigo = '98209';"
    " DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9820000 AND 9829999;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Codigo = '98209';"
    " DELETE FROM EmbarqueItem WHERE Embarque_Id BETWEEN 9820000 AND 9829999 OR MSGPA50_Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM EmbarqueSituacao WHERE Embarque_Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM Embarque WHERE Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM CarteiraDigitalItemCashback WHERE Passagem_Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM SeguroViagemPassagemCancelamento WHERE SeguroViagemPassagem_Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM SeguroViagemPassagem WHERE Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM Seccionamento WHERE Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM Localidade WHERE Id BETWEEN 9820000 AND 9829999;"
    " DELETE FROM UF WHERE Id BETWEEN 9820000 AND 9829999;";

// A ticket of the trip of line 9821 on 2027-02-10 at 08:00, boarding at 98201.
inline std::string Passagem(int id, const char* modelo, const char* poltrona, const char* tipo, const char* nome)
{
    const std::string assento = poltrona ? std::string("'") + poltrona + "'" : "NULL";
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Saida, Viagem, HorInic, CodLin,"
           " Linha, Sentido, Poltrona, CodOrig, CodDes, CodEmb, Desemb, TipoBilh, SitBilh, NomePass) VALUES (" +
           std::to_string(id) + ", '98209', '98209', LPAD('" + modelo + "', 10, ' '), '    1', LPAD('" +
           std::to_string(id) + "', 10, '0'), '2027-02-10', '2027-02-10', '08:00:00', '9821', '9821', '1', " +
           assento + ", '98201', '98202', '98201', '98202', '" + tipo + "', 'N', '" + nome + "');";
}

inline std::string Mundo()
{
    return kLimpar +
           " INSERT INTO UF (Id, Nome, Sigla, TimeZone) VALUES (9820001, 'Estado WK', 'WK', -240);"
           " INSERT INTO Localidade (Id, Nome, UF_Id) VALUES (9820001, 'Cidade WK', 9820001);" +
           korvane::test::Cenario().Agencia(9820001, "98201", "Agência Embarque").Com("Localidade_Id", 9820001).Sql() +
           " INSERT INTO Embarque (Id, Agencia_Id, Viagem_Id, UsuarioAbertura_Id, DataHoraAbertura) VALUES"
           "  (9820001, 9820001, 9820001, 9820001, '2027-02-10 07:00:00'),"
           "  (9820002, 9820001, 9820001, 9820002, '2027-02-10 07:10:00');" +
           Passagem(9820001, "BPE", nullptr, "01", "ANA ADULTA") + Passagem(9820002, "BPE", "05", "01", "BETO SENTADO") +
           Passagem(9820003, "BPE", nullptr, "08", "CAUA COLO") + Passagem(9820004, "VOUCHER", nullptr, "01", "DORA VOUCHER") +
           Passagem(9820005, "BPE", nullptr, "01", "DORA EMITIDA") + Passagem(9820006, "VOUCHER", nullptr, "01", "BETO SEGURO") +
           Passagem(9820007, "BPE", nullptr, "01", "EVA CASHBACK") +
           " INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo) VALUES"
           "  (9820001, 9820003, 2), (9820002, 9820006, 11), (9820004, 9820005, 10);"
           " INSERT INTO CarteiraDigitalItemCashback (Id, CarteiraDigitalItem_Id, Passagem_Id, Ativo) VALUES"
           "  (9820004, 9820004, 9820004, 0), (9820007, 9820007, 9820007, 0);"
           " INSERT INTO SeguroViagemPassagem (Id, Passagem_Id) VALUES (9820006, 9820006);";
}

// The seat check's stand-in, and the routine put back afterwards (when its file is there).
inline void InstalarVerificacaoPoltrona()
{
    ExecRaw("DROP FUNCTION IF EXISTS Func_VerificaDublePoltrona;"
            " CREATE FUNCTION Func_VerificaDublePoltrona(pPassagem_Id INT, pPoltrona VARCHAR(10)) RETURNS VARCHAR(255)"
            " DETERMINISTIC RETURN IF(pPoltrona = '13', CONCAT('Poltrona ', pPoltrona, ' ocupada.'), NULL)");
}
inline void RestaurarVerificacaoPoltrona()
{
    if (std::filesystem::exists(korvane::test::SourcePath("db/routines/ZGV/Func_VerificaDublePoltrona.sql")))
        korvane::test::RecarregarRotina("Func_VerificaDublePoltrona");
    else
        ExecRaw("DROP FUNCTION IF EXISTS Func_VerificaDublePoltrona");
}

// One request row of a boarding confirmation.
struct Linha {
    std::int32_t Passagem_Id;
    bool ConfirmarEmbarque;
    std::string Poltrona;
    std::string Modelo = "BPE";
    std::int32_t Usuario_Id = kAgente;
};

// The request packet, field by field as the point of sale defines it.
inline rtl::Variant Pacote(const std::vector<Linha>& linhas)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Passagem_Id", data::ftInteger, 0);
    cds.FieldDefs().Add("ConfirmarEmbarque", data::ftBoolean, 0);
    cds.FieldDefs().Add("Poltrona", data::ftString, 3);
    cds.FieldDefs().Add("Modelo", data::ftString, 10);
    cds.FieldDefs().Add("Usuario_Id", data::ftInteger, 0);
    cds.CreateDataSet();
    for (const Linha& l : linhas) {
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(l.Passagem_Id);
        cds.FieldByName("ConfirmarEmbarque").SetAsBoolean(l.ConfirmarEmbarque);
        cds.FieldByName("Poltrona").SetAsString(l.Poltrona);
        cds.FieldByName("Modelo").SetAsString(l.Modelo);
        cds.FieldByName("Usuario_Id").SetAsInteger(l.Usuario_Id);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// The agency's request packet: (Passagem_Id, EmbarqueRealizado) rows.
inline rtl::Variant PacoteAgencia(const std::vector<std::pair<std::int32_t, std::int32_t>>& linhas)
{
    data::TClientDataSet cds;
    cds.FieldDefs().Add("Passagem_Id", data::ftInteger, 0);
    cds.FieldDefs().Add("EmbarqueRealizado", data::ftInteger, 0);
    cds.CreateDataSet();
    for (const auto& [passagem, realizado] : linhas) {
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(passagem);
        cds.FieldByName("EmbarqueRealizado").SetAsInteger(realizado);
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

inline std::shared_ptr<TSessao> Sessao(std::int32_t usuario = kAgente)
{
    auto s = std::make_shared<TSessao>();
    s->Usuario_Id = usuario;
    s->Seccionamento_Codigo = "98201";
    s->Seccionamento_Nome = "Agência Embarque";
    s->Funcionario_CodigoSAT = "9821";
    s->Funcionario_NomeUsual = "AGENTE EMBARQUE";
    return s;
}

// Ticket state as "seat|items|situation" (NULL seat "-").
inline std::string Estado(std::int32_t passagem)
{
    const std::string id = std::to_string(passagem);
    return ScalarRaw("SELECT CONCAT_WS('|', IFNULL(Poltrona, '-'), (SELECT COUNT(*) FROM EmbarqueItem WHERE MSGPA50_Id = " +
                     id + "), SitBilh) FROM MyOrb.MSGPA50 WHERE Id = " + id);
}

inline std::string Cashback(std::int32_t passagem)
{
    return ScalarRaw("SELECT Ativo FROM CarteiraDigitalItemCashback WHERE Passagem_Id = " + std::to_string(passagem));
}

// The ticket's history lines, oldest first, with the date-time written as "<data>".
inline std::vector<std::string> Historico(std::int32_t passagem)
{
    return korvane::test::ColumnRaw(
        "SELECT REGEXP_REPLACE(H.mOp, 'Data e hora\\\\.\\\\.: [^(]* \\\\( Servidor \\\\)', 'Data e hora..: <data> ( Servidor )')"
        " FROM MyOrb.MSATA63 H JOIN MyOrb.MSGPA50 P ON P.Codigo = H.cCodigo AND P.Modelo = H.cMod AND P.Serie = H.cSerie"
        " AND P.Bilhete = H.cBilhet WHERE P.Id = " + std::to_string(passagem) + " ORDER BY H.Id");
}

inline const std::string kRodape =
    " ( Servidor ) \r\nSeccionamento: 98201 - Agência Embarque\r\nUsuário......: 9821 - AGENTE EMBARQUE\r\n";

inline std::string LinhaPoltrona(bool dada, const std::string& poltrona)
{
    return std::string("Operação.....: Ajuste para embarque ") + (dada ? "realizado" : "não realizado") +
           "\r\nData e hora..: <data>" + kRodape + "Poltrona.....: " + poltrona + "\r\n";
}

class EmbarqueConfirmacao : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstalarVerificacaoPoltrona(); }
    static void TearDownTestSuite() { RestaurarVerificacaoPoltrona(); }
    void SetUp() override { ExecRaw(Mundo()); }
    void TearDown() override { ExecRaw(kLimpar); }

    void Confirmar(const std::vector<Linha>& linhas, std::int32_t embarque = kEmbarque, std::int32_t usuario = kAgente)
    {
        vendas.ConfirmarEmbarquePassagens(Pacote(linhas), embarque, Sessao(usuario));
    }

    korvane::test::SessaoDeTeste sessao;
    TSMVendas vendas;
};

} // namespace embarqueconfirmacao
