// The electronic-ticket series of a workstation per centralising CNPJ of its state, with the
// series given by the database on insert, also when many sessions register at once.
#include "tests/db/usuario/UsuarioTeste.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/DbConnection.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

using namespace korvane::test;
using namespace usuariotest;

namespace {

using Linhas_ = std::vector<std::string>;

// São Paulo (UF 65001) has two centralising companies: 00001 with CNPJ 11.222.333/0001-81 (stored
// with punctuation) and 00002 with 44555666000199; Paraná (65002) has none. The legal persons' own
// numbers (65101, 65102) differ from their person ids.
const char* const kEmpresas =
    "DELETE FROM bpecontroleserie; DELETE FROM bpecontroleserienumero; DELETE FROM cnpjcentralizador;"
    " DELETE FROM UF WHERE Id IN (65001, 65002) OR Sigla IN ('SP', 'PR'); DELETE FROM Pessoa WHERE Id IN (65001, 65002);"
    " DELETE FROM PessoaJuridica WHERE Pessoa_Id IN (65001, 65002) OR Id IN (65101, 65102);"
    " DELETE FROM PessoaEmpresa WHERE Id IN (65001, 65002);"
    " INSERT INTO UF (Id, Nome, Sigla) VALUES (65001, 'São Paulo', 'SP'), (65002, 'Paraná', 'PR');"
    " INSERT INTO Pessoa (Id, Nome, Tipo) VALUES (65001, 'Viação Um', 'Jurídica'), (65002, 'Viação Dois', 'Jurídica');"
    " INSERT INTO PessoaJuridica (Id, Pessoa_Id, CNPJ) VALUES (65101, 65001, '11.222.333/0001-81'),"
    " (65102, 65002, '44555666000199');"
    " INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (65001, '00001', 65001), (65002, '00002', 65002);"
    " INSERT INTO cnpjcentralizador (Id, PessoaEmpresa_Id, PessoaJuridica_Id, UF_Id) VALUES"
    " (1, 65001, 65101, 65001), (2, 65002, 65102, 65001)";

class SerieBPe : public UsuarioDb {
protected:
    void SetUp() override
    {
        UsuarioDb::SetUp();
        ExecRaw(kEmpresas);
    }
    static Linhas_ Series()
    {
        return ColumnRaw("SELECT CONCAT_WS(' ', MAC, CNPJ, Serie, TipoAmbiente) FROM bpecontroleserie ORDER BY MAC, CNPJ");
    }
};

TEST_F(SerieBPe, AWorkstationGetsOneSeriesPerCentralisingCnpjOfItsState)
{
    // Another workstation holds series 1 and 2 of the first CNPJ already; ours holds series 7 of the
    // second.
    ExecRaw("INSERT INTO bpecontroleserie (MAC, CNPJ, TipoAmbiente) VALUES ('AA-00', '11222333000181', '2'),"
            " ('AA-01', '11222333000181', '2')");
    ExecRaw("INSERT INTO bpecontroleserienumero (CNPJ, UltimaSerie) VALUES ('44555666000199', 6)");
    ExecRaw("INSERT INTO bpecontroleserie (MAC, CNPJ, TipoAmbiente) VALUES ('BB-02', '44555666000199', '1')");

    rpc::Out<rtl::Variant> dados;
    EXPECT_TRUE(usuario.BPe_VerificarSerie("SP", "BB-02", dados));
    // The company list as the state orders it; the new row by the CNPJ's digits.
    EXPECT_EQ(Linhas(*dados), (Linhas_{"00001 3 11222333000181", "00002 7 44555666000199"}));
    EXPECT_EQ(Series(), (Linhas_{"AA-00 11222333000181 1 2", "AA-01 11222333000181 2 2", "BB-02 11222333000181 3 2",
                                 "BB-02 44555666000199 7 1"}));

    // A second call finds both rows and adds none.
    rpc::Out<rtl::Variant> outra;
    EXPECT_TRUE(usuario.BPe_VerificarSerie("SP", "BB-02", outra));
    EXPECT_EQ(Linhas(*outra), Linhas(*dados));
    EXPECT_EQ(Series().size(), 4u);

    // The packet's fields.
    auto cds = Abrir(*dados);
    ASSERT_EQ(cds->FieldCount(), 3);
    EXPECT_EQ(cds->Fields(0).FieldName(), "Empresa");
    EXPECT_EQ(cds->Fields(0).Size(), 5);
    EXPECT_EQ(cds->Fields(1).FieldName(), "Serie");
    EXPECT_EQ(cds->Fields(1).Size(), 3);
    EXPECT_EQ(cds->Fields(2).FieldName(), "CNPJ");
    EXPECT_EQ(cds->Fields(2).Size(), 14);
}

TEST_F(SerieBPe, AStateWithoutACentralisingCompanyAbortsSilentlyAndWritesNothing)
{
    rpc::Out<rtl::Variant> dados;
    EXPECT_THROW(usuario.BPe_VerificarSerie("PR", "CC-03", dados), rtl::EAbort);
    EXPECT_THROW(usuario.BPe_VerificarSerie("XX", "CC-03", dados), rtl::EAbort);
    EXPECT_TRUE(dados->IsEmpty());
    EXPECT_TRUE(Series().empty());
    // The session's write connection is left without a transaction.
    EXPECT_TRUE(usuario.BPe_VerificarSerie("SP", "CC-03", dados));
    EXPECT_EQ(Series().size(), 2u);
}

TEST_F(SerieBPe, ManyWorkstationsRegisteringAtOnceGetDistinctSeries)
{
    constexpr int kEstacoes = 12;
    std::atomic<int> falhas{0};
    std::vector<Linhas_> respostas(kEstacoes);
    std::vector<std::thread> sessoes;
    for (int s = 0; s < kEstacoes; ++s)
        sessoes.emplace_back([&, s] {
            try {
                SessaoDeTeste propria("serie-" + std::to_string(s));
                TSMUsuario u;
                rpc::Out<rtl::Variant> dados;
                if (!u.BPe_VerificarSerie("SP", "MAC-" + std::to_string(s), dados)) ++falhas;
                respostas[s] = Linhas(*dados);
            } catch (...) {
                ++falhas;
            }
        });
    for (auto& t : sessoes) t.join();
    EXPECT_EQ(falhas.load(), 0);
    for (const char* cnpj : {"11222333000181", "44555666000199"}) {
        SCOPED_TRACE(cnpj);
        const Linhas_ series = ColumnRaw(std::string("SELECT Serie FROM bpecontroleserie WHERE CNPJ = '") + cnpj +
                                         "' ORDER BY CAST(Serie AS UNSIGNED)");
        Linhas_ esperadas;
        for (int i = 1; i <= kEstacoes; ++i) esperadas.push_back(std::to_string(i));
        EXPECT_EQ(series, esperadas);
    }
    // Each workstation was told the series that it holds.
    for (int s = 0; s < kEstacoes; ++s)
        for (const std::string& linha : respostas[s]) {
            const std::string serie = linha.substr(6, linha.rfind(' ') - 6);
            EXPECT_EQ(ScalarRaw("SELECT MAC FROM bpecontroleserie WHERE Serie = " + QuotedRaw(serie) +
                                " AND CNPJ = " + QuotedRaw(linha.substr(linha.rfind(' ') + 1))),
                      "MAC-" + std::to_string(s));
        }
}

TEST_F(SerieBPe, OneWorkstationCallingTwiceAtOnceGetsOneRowInBothAnswers)
{
    for (int rodada = 0; rodada < 5; ++rodada) {
        SCOPED_TRACE(rodada);
        ExecRaw("DELETE FROM bpecontroleserie; DELETE FROM bpecontroleserienumero");
        std::atomic<int> falhas{0};
        Linhas_ respostas[2];
        std::thread chamadas[2];
        for (int s = 0; s < 2; ++s)
            chamadas[s] = std::thread([&, s] {
                try {
                    SessaoDeTeste propria("mesma-" + std::to_string(s));
                    TSMUsuario u;
                    rpc::Out<rtl::Variant> dados;
                    if (!u.BPe_VerificarSerie("SP", "DD-04", dados)) ++falhas;
                    respostas[s] = Linhas(*dados);
                } catch (...) {
                    ++falhas;
                }
            });
        for (auto& t : chamadas) t.join();
        EXPECT_EQ(falhas.load(), 0);
        EXPECT_EQ(Series(), (Linhas_{"DD-04 11222333000181 1 2", "DD-04 44555666000199 1 2"}));
        EXPECT_EQ(respostas[0], (Linhas_{"00001 1 11222333000181", "00002 1 44555666000199"}));
        EXPECT_EQ(respostas[1], respostas[0]);
    }
}

// The race made certain: another session registers the workstation for the first CNPJ after the call
// read no row and before it inserts; the call's insert waits for that session, runs into the row it
// committed, and reads it.
TEST_F(SerieBPe, ARowCommittedMeanwhileByAnotherSessionIsTheOneAnswered)
{
    auto outra = OpenTestConnection();
    outra->StartTransaction();
    {
        db::Query q;
        q.SetConnection(outra.get());
        q.SetSQL("INSERT INTO bpecontroleserie (MAC, CNPJ, TipoAmbiente) VALUES ('EE-05', '11222333000181', '2')");
        q.ExecSQL();
    }
    Linhas_ resposta;
    std::atomic<bool> terminou{false};
    std::thread chamada([&] {
        SessaoDeTeste propria("corrida");
        TSMUsuario u;
        rpc::Out<rtl::Variant> dados;
        // The first CNPJ's read sees no committed row; its insert waits for the counter row.
        if (u.BPe_VerificarSerie("SP", "EE-05", dados)) resposta = Linhas(*dados);
        terminou = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(terminou.load()); // still waiting for the other session
    outra->Commit();
    chamada.join();
    EXPECT_EQ(resposta, (Linhas_{"00001 1 11222333000181", "00002 1 44555666000199"}));
    EXPECT_EQ(Series(), (Linhas_{"EE-05 11222333000181 1 2", "EE-05 44555666000199 1 2"}));
    // The number the failed insert drew went back with it: the next workstation gets series 2.
    rpc::Out<rtl::Variant> dados;
    EXPECT_TRUE(usuario.BPe_VerificarSerie("SP", "EE-06", dados));
    EXPECT_EQ(Linhas(*dados), (Linhas_{"00001 2 11222333000181", "00002 2 44555666000199"}));
}

} // namespace
