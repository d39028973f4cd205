#pragma once
// What the ALP database tests share: a test session with its TSMAlp, the file's world written before
// each test (after its clean-up) and cleaned up after it, and the clean-up of every ALP table over the
// file's own id range. Each file keeps to its range: 87500-87599 and 9410000-9439999 hold other
// files' fixtures (payment links; the e2e ALP tests use 9420700-9420799 and 9435000-9435999).
#include "host/uSMContainer.h"
#include "modules/alp/uSMAlp.h"
#include "platform/data/ClientDataSet.h"
#include "tests/support/Cenario.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace alptest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::Mensagem;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Deletes the rows a test file wrote in the ALP tables: ALPs, itineraries, tickets and agencies with
// ids in [de, ate], the ALPs issued by those agencies (those a test inserted under new ids), what hangs
// on them, and the agencies with the file's codes.
inline std::string LimparAlp(int de, int ate, const std::vector<std::string>& codigos)
{
    const std::string faixa = " BETWEEN " + std::to_string(de) + " AND " + std::to_string(ate);
    const std::string alps = "Id" + faixa + " OR Seccionamento_Id_AgenciaEmitente" + faixa;
    const std::string itinerarios = "Id" + faixa + " OR ALP_Id IN (SELECT Id FROM ALP WHERE " + alps + ")";
    const std::string dosItinerarios = " WHERE ALPPassagem_Id IN (SELECT Id FROM ALPPassagem WHERE " + itinerarios + ")";
    std::string s;
    for (const char* t : {"ALPPassagemDesconto", "ALPPassagemAdicional", "AlpPassagemRecurso", "AlpPassagemPassageiro",
                          "AlpRequisitadaPassageiro", "ALPPassagemViarota"})
        s += std::string("DELETE FROM ") + t + dosItinerarios + " OR ALPPassagem_Id" + faixa + ";";
    s += "DELETE FROM ALPPassagemReserva" + dosItinerarios + " OR MSGPA50_Id" + faixa + ";";
    s += "DELETE FROM ALPPassagemEmitida" + dosItinerarios + " OR MSGPA50_Id" + faixa + ";";
    s += "DELETE FROM AlpPassagemCheckin" + dosItinerarios + " OR ALPPassagemItinerario_Id" + faixa + ";";
    for (const char* t : {"VendaTransacaoCartao", "ALPPlanoAcerto", "AlpManual"})
        s += std::string("DELETE FROM ") + t + " WHERE ALP_Id" + faixa + ";";
    s += "DELETE FROM ALPPassagem WHERE " + itinerarios + ";";
    s += "DELETE FROM ALP WHERE " + alps + ";";
    s += "DELETE FROM Historico.Historico WHERE Entidade = 'ALP' AND Chave" + faixa + ";";
    s += "DELETE FROM MyOrb.MSGPA50 WHERE Id" + faixa + ";";
    s += "DELETE FROM SeccionamentoViarota WHERE Seccionamento_Id" + faixa + ";";
    s += "DELETE FROM Seccionamento WHERE Id" + faixa;
    for (std::size_t i = 0; i < codigos.size(); ++i) s += (i ? ", '" : " OR Codigo IN ('") + codigos[i] + "'";
    return s + (codigos.empty() ? ";" : ");");
}

// A TSMAlp on its own test session; `limpar` runs before `mundo` ahead of each test and again after it.
class AlpDbTeste : public ::testing::Test {
protected:
    AlpDbTeste(std::string limpar, std::string mundo) : limpar_(std::move(limpar)), mundo_(std::move(mundo)) {}
    void SetUp() override { ExecRaw(limpar_ + mundo_); }
    void TearDown() override { ExecRaw(limpar_); }

    korvane::test::SessaoDeTeste sessao;
    TSMAlp alp;

private:
    std::string limpar_, mundo_;
};

// The field names of a packet, in order.
inline V Campos(const data::TClientDataSet& cds)
{
    V campos;
    for (int i = 0; i < cds.FieldCount(); ++i) campos.push_back(cds.Fields(i).FieldName());
    return campos;
}

} // namespace alptest
