#pragma once
// The payment module on a test session with the payment-link and anti-fraud services faked locally,
// and the small world the analyses read: agencies 87501..87503 ("8751".."8753"); sale 87501 with
// ticket 87501 in two of its item tables (BPe and plain) and ticket 87502 through the ECF table; sale
// 87502 without tickets; sale 87503 with ticket 87503 alone. Ticket 87501 totals 90.00 (fare, boarding
// fee, toll and the complement's intermediation and service fees; its insurance is NULL), 87502 60.00.
// The service dates are read in a fixed time zone three hours behind UTC.
#include "common/uTipo/Pagamento.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/data/ClientDataSet.h"
#include "tests/fakes/FakeAntiFraude.h"
#include "tests/fakes/FakeLinkPagamento.h"
#include "tests/support/Cenario.h"
#include "tests/support/ErrorMessage.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace linktest {

using korvane::test::ColumnRaw;
using korvane::test::ExecRaw;
using korvane::test::QuotedRaw;
using korvane::test::ScalarRaw;
using V = std::vector<std::string>;

// Secrets of the settings and of the card: no log, answer or message may hold them.
inline const char* const kTokenProducao = "TRVN zgv:zgv-3f2b8c1e-9a4d-4e7f-b2c6-5d8e9f0a1b2c";
inline const char* const kTokenHomologacao = "TRVN zgv:h7Q2xZk";
inline const char* const kCartao = "4111222233334444";
inline const char* const kCvv = "739";

inline const std::string kMundo =
    "DELETE FROM VendaTransacaoAntiFraude; DELETE FROM VendaPagamentoLink;"
    " DELETE FROM Seccionamento WHERE Id IN (87501, 87502, 87503) OR Codigo IN ('8751', '8752', '8753');"
    " DELETE FROM Venda WHERE Id BETWEEN 87501 AND 87509;"
    " DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 87501 AND 87509;"
    " DELETE FROM VendaItemECF WHERE Venda_Id BETWEEN 87501 AND 87509;"
    " DELETE FROM VendaItem WHERE Venda_Id BETWEEN 87501 AND 87509;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 87501 AND 87509;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 87501 AND 87509;"
    + korvane::test::Cenario()
          .Agencia(87501, "8751", "Terminal Centro")
          .Agencia(87502, "8752", "Rodoviária Norte")
          .Agencia(87503, "8753", "Praia Sul")
          .Sql() +
    " INSERT INTO Venda (Id, Seccionamento_Id) VALUES (87501, 87501), (87502, 87501), (87503, 87501);"
    " INSERT INTO MyOrb.MSGPA50 (Id, CodOrig, CodDes, Tarifa, TaxaEmb, Seguro, Pedagio, Balsa, Viagem, HorPart,"
    "  NomePass, NumDoc, OrgExp) VALUES"
    "  (87501, '8751', '8752', 80, 5.5, NULL, 2.4, 0, '2026-04-10', '22:30:05', 'Ana Souza', 'MG123', 'SSP'),"
    "  (87502, '8751', '8753', 60, 0, 0, 0, NULL, '2026-04-11', '07:00:00', 'Rui Souza', 'RJ456', 'DETRAN'),"
    "  (87503, '8752', '8751', 45, 0, 0, 0, 0, '2026-04-12', '09:15:00', 'Lia Reis', 'SP789', 'SSP');"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES"
    "  (87501, 1.6, 0.5);"
    " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (87501, 87501);"
    " INSERT INTO VendaItem (Venda_Id, MSGPA50_Id) VALUES (87501, 87501);"
    " INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (87501, 87502), (87503, 87503)";

// The demo tele-sale of the seed (db/seed/*/304_LinkAntiFraude.sql) on its agencies 0002 and 0005, with
// the seed's own settings of both services (a dead local port).
inline void CarregarDemo()
{
    ExecRaw("DELETE FROM Pessoa WHERE Id IN (87000, 87001); DELETE FROM PessoaFisica WHERE Pessoa_Id IN (87000, 87001);"
            " DELETE FROM Venda WHERE Id IN (87000, 87001); DELETE FROM VendaItemBPe WHERE Venda_Id IN (87000, 87001);"
            " DELETE FROM MyOrb.PassagemVinculo WHERE Id = 87000; DELETE FROM VendaSubstituicao WHERE Venda_Id = 87000;"
            " DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id IN (87000, 87001);"
            " DELETE FROM VendaPagamento WHERE Id IN (87000, 87001);"
            " DELETE FROM VendaPagamentoLink WHERE Id = 87000 OR Venda_Id = 87000;"
            " DELETE FROM VendaTransacaoAntiFraude WHERE Id IN (87000, 87001) OR Venda_Id = 87000;"
            " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 87000 AND 87002;"
            " DELETE FROM Seccionamento WHERE Id IN (2, 5) OR Codigo IN ('0002', '0005');"
            + korvane::test::Cenario().Agencia(2, "0002", "Rodoviária do Tietê").Agencia(5, "0005", "Campinas").Sql() +
            " DELETE FROM Parametro WHERE Nome IN ('PagamentoPorLinkURL', 'TokenLinkPagamentoKorvanePDV',"
            "  'TempoExpiracaoLinkPagamento', 'ValorParcelaMinimaTEF', 'QtdParcelaMaximaTEF', 'AntifraudeTelevendaURL',"
            "  'AntifraudeTelevendaToken', 'AntifraudeTelevendaTokenHomologacao', 'AntifraudeTelevendaDominioEmail')");
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/MyOrb/304_LinkAntiFraude.sql")), "MyOrb");
    ExecRaw(korvane::test::ReadText(korvane::test::SourcePath("db/seed/ZGV/304_LinkAntiFraude.sql")));
}

inline void DefinirParametro(const std::string& nome, const std::string& valor)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = " + QuotedRaw(nome) + "; INSERT INTO Parametro (Nome, Valor) VALUES (" +
            QuotedRaw(nome) + ", " + QuotedRaw(valor) + ")");
}
inline void ApagarParametro(const std::string& nome) { ExecRaw("DELETE FROM Parametro WHERE Nome = " + QuotedRaw(nome)); }

using korvane::test::Mensagem;

// Every file below a folder (the in-process service's home unless named), as (relative path, content).
inline std::vector<std::pair<std::string, std::string>> Arquivos(const std::string& pasta = {})
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> arquivos;
    std::error_code ec;
    const fs::path home = pasta.empty() ? fs::path(korvane::test::HomeDeTeste()) : fs::path(pasta);
    for (const auto& e : fs::recursive_directory_iterator(home, ec)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        arquivos.emplace_back(fs::relative(e.path(), home).string(), s.str());
    }
    return arquivos;
}
inline std::string Arquivo(const std::string& relativo)
{
    for (const auto& [nome, texto] : Arquivos())
        if (nome == relativo) return texto;
    return {};
}
inline void ApagarLogs()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const char* pasta : {"LinkPagamento", "log", "LogServidor"})
        fs::remove_all(fs::path(korvane::test::HomeDeTeste()) / pasta, ec);
}

// Whether the text holds the secret; a secret of digits counts only where no digit touches it, so that
// a port or a time that happens to contain it is no hit.
inline bool ContemSegredo(const std::string& texto, const std::string& segredo)
{
    auto digito = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t p = texto.find(segredo); p != std::string::npos; p = texto.find(segredo, p + 1)) {
        const bool antes = p > 0 && digito(texto[p - 1]) && digito(segredo.front());
        const bool depois = p + segredo.size() < texto.size() && digito(texto[p + segredo.size()]) && digito(segredo.back());
        if (!antes && !depois) return true;
    }
    return false;
}

// The secrets of these tests.
inline std::vector<std::string> Segredos()
{
    return {kCartao, "22223333", kCvv, kTokenProducao, "3f2b8c1e", kTokenHomologacao, "h7Q2xZk",
            "lk:9c1e-77ab-secreto"};
}

// The analyses as "sale|status|recommendation|card" in id order.
inline V Analises()
{
    return ColumnRaw("SELECT CONCAT(Venda_Id, '|', eStatus, '|', eMensagem, '|', IFNULL(CartaoNumero, '-'))"
                     " FROM VendaTransacaoAntiFraude ORDER BY Id");
}

// The analysis request of a buyer of sale `venda`, with the whole card number and its security code.
inline std::shared_ptr<TAnaliseAntiFraude> Analise(int venda = 87501)
{
    auto d = std::make_shared<TAnaliseAntiFraude>();
    d->SetVenda_Id(venda);
    d->SetCliente_Id(87010);
    d->SetNumeroCartao(kCartao);
    d->SetCVV(kCvv);
    d->SetDataVencimento("12/29");
    d->SetValor(rtl::Currency(150));
    d->SetParcelas(1);
    d->SetNome("Ana Souza");
    d->SetCPF("529.982.247-25");
    d->SetDocumento("MG-12.345.678");
    d->SetTelefone("3133334444");
    d->SetCelular("31999998888");
    d->SetLogradouro("Rua das Flores");
    d->SetNumero(120);
    d->SetBairro("Centro");
    d->SetCidade("Belo Horizonte");
    d->SetUF_Sigla("MG");
    d->SetCEP("30110-000");
    d->SetPais("brasil");
    return d;
}

// The service time-out the tests use; the late answers come after it.
inline constexpr long kTempoMs = 700;

class LinkDb : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("TZ", "<-03>3", 1);
        tzset();
        TSMPagamento::DefinirServicosExternos(kTempoMs);
    }
    static void TearDownTestSuite() { TSMPagamento::DefinirServicosExternos(60000); }

    void SetUp() override
    {
        ExecRaw(kMundo);
        DefinirParametro("PagamentoPorLinkURL", link.UrlBase());
        DefinirParametro("TokenLinkPagamentoKorvanePDV",
                         std::string(fakes::FakeLinkPagamento::kCabecalho) + "|" + fakes::FakeLinkPagamento::kValor);
        DefinirParametro("TempoExpiracaoLinkPagamento", "30");
        DefinirParametro("ValorParcelaMinimaTEF", "30");
        DefinirParametro("QtdParcelaMaximaTEF", "12");
        DefinirParametro("AntifraudeTelevendaURL", antifraude.Url());
        DefinirParametro("AntifraudeTelevendaToken", kTokenProducao);
        DefinirParametro("AntifraudeTelevendaTokenHomologacao", kTokenHomologacao);
        DefinirParametro("AntifraudeTelevendaDominioEmail", "televenda.empresa.test");
        DefinirParametro("BPeTipoAmbiente", "1");
        ApagarLogs();
    }

    // The packet's rows, fields joined by "|".
    static V Linhas(const rtl::Variant& pacote)
    {
        data::TClientDataSet cds;
        cds.SetData(pacote.AsBytes());
        V linhas;
        for (cds.First(); !cds.Eof(); cds.Next()) {
            std::string linha;
            for (int i = 0; i < cds.FieldCount(); ++i) linha += (i ? "|" : "") + cds.Fields(i).AsString();
            linhas.push_back(linha);
        }
        return linhas;
    }

    fakes::FakeLinkPagamento link;
    fakes::FakeAntiFraude antifraude;
    korvane::test::SessaoDeTeste sessao;
    TSMPagamento pagamento; // created inside the session, as the server creates it
};

} // namespace linktest
