// What a repeated or concurrent confirmation must write once: the last use of a coupon goes to one
// sale; loyalty and fare class are one row per ticket; the insurance voucher of a retried ticket is
// found again, with no number drawn twice.
#include "tests/db/gravacaofast/GravacaoFastFixture.h"
#include "tests/support/AoMesmoTempo.h"

#include <algorithm>
#include <functional>

using namespace gravacaofast;

namespace {

// Two tickets of agency 5101 with their complements, committed: 51901 and 51902.
const char* const kDuasPassagens =
    "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodAgExt, TipoBilh, SitBilh, Tarifa)"
    " VALUES (51901, '51009', '51009', '       BPE', '    1', '0000051901', '5101', '01', 'N', 100),"
    "  (51902, '51009', '51009', '       BPE', '    1', '0000051902', '5101', '01', 'N', 100);"
    " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (51901, 51001), (51902, 51002)";

// One call of a writer in a transaction of the calling session's own.
void NaTransacao(TSMVendas& modulo, const std::function<void(vendas::fast::TEstadoFast&)>& corpo)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const TSessao sessao = SessaoAgencia();
    std::int32_t passagem = 0;
    vendas::fast::TEstadoFast e{modulo, c, sessao, 51001, rtl::EncodeDateTime(2027, 3, 9, 14, 30, 0, 0), passagem};
    c->StartTransaction();
    try {
        corpo(e);
        c->Commit();
    } catch (...) {
        c->Rollback();
        throw;
    }
}

// The certificate road of insurance for company "51008" (the voucher company), with `certificados`
// ("" for none) as its stock.
void CertificadosDoVoucher(const std::string& certificados)
{
    ExecRaw("DELETE FROM SeguroViagemPassagem; DELETE FROM SeguroViagemCertificado WHERE EmpresaCodigo = '51008';"
            " DELETE FROM Parametro WHERE Nome = 'TipoEmpresaSeguroViagem';"
            " INSERT INTO Parametro (Nome, Valor) VALUES ('TipoEmpresaSeguroViagem', '0')" +
            (certificados.empty() ? std::string()
                                  : "; INSERT INTO SeguroViagemCertificado (EmpresaCodigo, Serie, Certificado,"
                                    " NumeroSorte) VALUES " + certificados));
}

} // namespace

TEST_F(GravacaoFast, TheLastUseOfACouponGoesToOneOfTwoSessions)
{
    conexao->Rollback();
    ExecRaw(kDuasPassagens);
    ExecRaw("INSERT INTO CupomDesconto (Id, Cupom, QuantidadeMaxima, QuantidadeMaximaLimite, DataVigenciaInicial,"
            " DataVigenciaFinal) VALUES (51003, 'GF2', 2, 1, '2020-01-01', '2030-12-31');"
            " INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Modelo, Serie, Bilhete, CodAgExt) VALUES"
            "  (51900, '51009', '       BPE', '    1', '0000051900', '5101');"
            " INSERT INTO CupomDescontoItem (CupomDesconto_Id, MSGPA50_Id, Valor) VALUES (51003, 51900, 5)");
    auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(2, "cupom", [](TSMVendas& m, int i) {
        NaTransacao(m, [&](vendas::fast::TEstadoFast& e) {
            vendas::fast::GravarDescontoLiquido(e, 51901 + i, "GF2", rtl::Currency(5));
        });
    });
    std::sort(respostas.begin(), respostas.end());
    EXPECT_EQ(respostas, (V{"(sem erro)", "Quantidade máxima de cupons já emitido: Emitidos 2 Quantidade máxima 2"}));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM CupomDescontoItem WHERE CupomDesconto_Id = 51003"), "2");
    // The loser's net discount went with its transaction.
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.DescontoLiquido"), "1");
}

TEST_F(GravacaoFast, LoyaltyAndFareClassAreOneRowPerTicketHoweverOftenConfirmed)
{
    conexao->Rollback();
    ExecRaw(kDuasPassagens);
    Pacote pacote;
    const data::TDataSet& linha = pacote.Linha({{"Fidelidade_Id", 51001},
                                                {"Fidelidade_Percentual", 5.0},
                                                {"Fidelidade_ValorDesconto", rtl::Currency(4.75)},
                                                {"Fidelidade_Descricao", "Fidelidade 5%"},
                                                {"ClasseTarifaria_Id", 51001},
                                                {"ClasseTarifaria_Tipo", "Acréscimo"},
                                                {"ClasseTarifaria_Percentual", rtl::Currency(3.333)},
                                                {"ClasseTarifaria_ValorAcrescimo", rtl::Currency(3.333)}});
    // Four sessions confirm ticket 51901 at once, then one confirms it again.
    auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(4, "fidelidade", [&](TSMVendas& m, int) {
        NaTransacao(m, [&](vendas::fast::TEstadoFast& e) {
            vendas::fast::GravarFidelidadePassagem(e, linha, 51901);
            vendas::fast::GravarClasseTarifariaPassagem(e, linha, 51901);
        });
    });
    EXPECT_EQ(respostas, V(4, "(sem erro)"));
    NaTransacao(vendas, [&](vendas::fast::TEstadoFast& e) {
        vendas::fast::GravarFidelidadePassagem(e, linha, 51901);
        vendas::fast::GravarClasseTarifariaPassagem(e, linha, 51901);
    });
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Fidelidade_Id, MSGPA50_Id, Porcentagem, ValorDesconto) FROM FidelidadePassagem"),
              V{"51001|51901|5.0000|4.7500"});
    EXPECT_EQ(Linha("DescontoValor, DescontoPercentagem, DescontoMsgPassagem", "MyOrb.MSGPA50Complemento WHERE MSGPA50_Id = 51901"),
              "4.7500|5.0000|Fidelidade 5%");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', ClasseTarifaria_Id, Passagem_Id, Tipo, Percentual, ValorAcrescimo)"
                        " FROM ClasseTarifariaPassagem"),
              V{"51001|51901|Acréscimo|3.3330|3.3330"});
    // The key holds even against a writer that does not look first.
    EXPECT_NE(Mensagem([] {
                  ExecRaw("INSERT INTO FidelidadePassagem (Fidelidade_Id, MSGPA50_Id) VALUES (51001, 51901)");
              }).find("Duplicate"),
              std::string::npos);
}

TEST_F(GravacaoFast, SessionsWritingTheirOwnTicketsAllCommit)
{
    // Eight sessions at once, each a new ticket with net discount, loyalty and fare class: none waits
    // on another's index gap, none is chosen as a deadlock victim. (Uses of one coupon take turns on
    // the coupon's lock by design.)
    conexao->Rollback();
    auto respostas = korvane::test::AoMesmoTempo<TSMVendas>(8, "propria", [](TSMVendas& m, int i) {
        Pacote pacote;
        const data::TDataSet& linha = pacote.Linha({{"Bilhete_Numero", 51200 + i},
                                                    {"DescontoLiquido", rtl::Currency(3)},
                                                    {"Fidelidade_Id", 51001},
                                                    {"Fidelidade_ValorDesconto", rtl::Currency(2)},
                                                    {"ClasseTarifaria_Id", 51001},
                                                    {"ClasseTarifaria_Percentual", rtl::Currency(5)}});
        NaTransacao(m, [&](vendas::fast::TEstadoFast& e) {
            TMSGPA50 passagem;
            vendas::fast::GravarPassagemFast(e, linha, passagem);
            vendas::fast::GravarFidelidadePassagem(e, linha, passagem.Id);
            vendas::fast::GravarClasseTarifariaPassagem(e, linha, passagem.Id);
        });
    });
    EXPECT_EQ(respostas, V(8, "(sem erro)"));
    for (const char* tabela : {"MyOrb.MSGPA50", "MyOrb.DescontoLiquido", "FidelidadePassagem", "ClasseTarifariaPassagem"})
        EXPECT_EQ(ScalarRaw(std::string("SELECT COUNT(*) FROM ") + tabela), "8") << tabela;
}

TEST_F(GravacaoFast, InsuranceVoucherOfARetriedTicketIsFoundAgain)
{
    CertificadosDoVoucher("('51008', 'S1', 9001, '001'), ('51008', 'S1', 9002, '002')");
    Pacote pacote;
    auto e = Estado();
    e->FornecedorSeguroViagem = 1;
    const data::TDataSet& linha = pacote.Linha({{"SeguroViagem", 4.35}});
    const int id = Gravar(*e, linha);
    vendas::fast::GravarSeguroViagemFast(*e, linha, id);
    Confirmar();
    // The answer was lost and the point of sale confirms again: the ticket now exists.
    conexao->StartTransaction();
    auto outra = Estado();
    outra->FornecedorSeguroViagem = 1;
    vendas::fast::GravarSeguroViagemFast(*outra, linha, id);
    Confirmar();
    const std::string i = std::to_string(id);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', P.Codigo, TRIM(P.Modelo), TRIM(P.Serie), P.Bilhete, P.TipoBilh, P.Tarifa)"
                        " FROM MyOrb.PassagemVinculo V JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Vinculada"
                        " WHERE V.Passagem_Id_Principal = " + i + " AND V.Tipo = 11"),
              V{"51008|VOUCHER|9|0000000701|27|4.3500"});
    EXPECT_EQ(ScalarRaw("SELECT UltimoBilhete FROM BPeNumeracao WHERE Agencia = '5101'"), "701");
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(S.Passagem_Id = V.Passagem_Id_Vinculada, '|', C.Certificado)"
                        " FROM SeguroViagemPassagem S JOIN SeguroViagemCertificado C ON C.Id = S.SeguroViagemCertificado_Id"
                        " JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Principal = " + i + " AND V.Tipo = 11"),
              V{"1|9001"});
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM VendaItemBPe I JOIN MyOrb.PassagemVinculo V ON V.Passagem_Id_Vinculada ="
                        " I.MSGPA50_Id WHERE V.Passagem_Id_Principal = " + i + " AND I.Venda_Id = 51001"),
              "1");
}

TEST_F(GravacaoFast, InsuranceWithoutVoucherNumberingOrCertificate)
{
    CertificadosDoVoucher("");
    Pacote pacote;
    auto e = Estado();
    e->FornecedorSeguroViagem = 1;
    const data::TDataSet& linha = pacote.Linha({{"SeguroViagem", 4.35}});
    const int id = Gravar(*e, linha);
    // No certificate in stock: the insurance step's failure, behind its prefix.
    EXPECT_EQ(Mensagem([&] { vendas::fast::GravarSeguroViagemFast(*e, linha, id); }),
              "Erro! \r\rErro ao inserir dados do seguro viagem certificado/passagem: Não há certificado de seguro"
              " viagem disponível para a empresa 51008.");
    conexao->Rollback();
    // No voucher numbering for the agency: no voucher, no error.
    ExecRaw("DELETE FROM BPeNumeracao WHERE Agencia = '5101'");
    conexao->StartTransaction();
    auto outra = Estado();
    outra->FornecedorSeguroViagem = 1;
    const int segundo = Gravar(*outra, pacote.Linha({{"SeguroViagem", 4.35}}));
    vendas::fast::GravarSeguroViagemFast(*outra, pacote.DataSet(), segundo);
    Confirmar();
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.PassagemVinculo WHERE Tipo = 11"), "0");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM MyOrb.MSGPA50 WHERE TipoBilh = '27'"), "0");
}
