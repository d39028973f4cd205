// Filling an emission's BPe model from a sold ticket's print packet, everything but the money: the
// agency check, identification, issuer, ticket notices, passenger documents, substitution, trip, a
// reprint's stored answer and the additional information written once; against the database for the
// look-ups (agency time and zone, ANTT code, type description, parameters, coordinates, the stored
// texts).
#include "modules/bpe/uSMBPe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "tests/db/bpemapa/MundoMapa.h"
#include "tests/db/bpemapa/PacoteImpressao.h"
#include "tests/support/AoMesmoTempo.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace bpemapa;
using korvane::test::ExecRaw;
using korvane::test::ScalarRaw;

namespace {

class BPeMapeamento : public testing::Test {
protected:
    void SetUp() override
    {
        korvane::test::ServicoDeTeste();
        PrepararMundo();
    }
    void TearDown() override { ExecRaw(kLimpar); }

    // The filling of identification to trip, its log lines collected.
    void Carregar(TSMBPe& bpe, TZuBPE& c, data::TDataSet& p, TBPeMapeamento m = {})
    {
        m.Log = [this](const std::string& l) { log_.push_back(l); };
        bpe.CarregarDadosEmissaoBPe(c, p, m);
    }
    korvane::test::SessaoDeTeste sessao_;
    std::vector<std::string> log_;
};

// Every missing item is listed, in the fixed order, never stopping at the first; a complete agency
// logs nothing and is OK.
TEST_F(BPeMapeamento, AgencyCheckListsEveryMissingItemInOrder)
{
    const std::string inicio = "Atenção: Existem informações pendentes no cadastro dessa agência.\r\n\r\nErro(s): \r\n";
    const std::string fim = "\r\nEntre em contato com o suporte técnico ZER/IRUDE";
    const struct {
        const char* nome;
        Valores valores;
        std::string itens; // "" for a complete agency
    } casos[] = {
        {"complete", {}, ""},
        {"number 0 and empty district",
         {{"AgenciaEmitente_EnderecoNumero", 0}, {"AgenciaEmitente_EnderecoBairro", ""}},
         "Número da agência\r\nBairro da agência\r\n"},
        {"NULL number, NULL name, empty IBGE code",
         {{"AgenciaEmitente_EnderecoNumero", rtl::Variant(rtl::NullTag{})},
          {"AgenciaEmitente_RazaoSocial", rtl::Variant(rtl::NullTag{})},
          {"AgenciaEmitente_CodigoIBGE", ""}},
         "Razão social da agência\r\nNúmero da agência\r\nCódigo IBGE da agência\r\n"},
        {"everything missing",
         {{"AgenciaEmitente_RazaoSocial", ""}, {"AgenciaEmitente_CNPJ", ""}, {"AgenciaEmitente_Endereco", ""},
          {"AgenciaEmitente_EnderecoNumero", 0}, {"AgenciaEmitente_EnderecoBairro", ""},
          {"AgenciaEmitente_Localidade", ""}, {"AgenciaEmitente_UF", ""}, {"AgenciaEmitente_CodigoIBGE", ""}},
         "Razão social da agência\r\nCNPJ da agência\r\nEndereço da agência\r\nNúmero da agência\r\n"
         "Bairro da agência\r\nLocalidade da agência\r\nUF da agência\r\nCódigo IBGE da agência\r\n"},
    };
    TSMBPe bpe;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        auto p = PacotePassagem(k.valores);
        TZuBPE c;
        c.Agencia.OK = k.itens.empty() ? false : true; // the check sets it either way
        std::vector<std::string> log;
        bpe.ValidarDadosAgencia(c, *p, [&](const std::string& l) { log.push_back(l); });
        EXPECT_EQ(c.Agencia.OK, k.itens.empty());
        if (k.itens.empty()) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_EQ(log[0], inicio + k.itens + fim);
        }
    }
}

// The agency's local time follows its state's offset (XS is one hour behind XT); the zone is the
// state's TimeZone, 0 for an unknown agency.
TEST_F(BPeMapeamento, AgencyLocalTimeAndZone)
{
    TSMBPe bpe;
    EXPECT_EQ(bpe.FusoHorarioAgencia(55210), -240);
    EXPECT_EQ(bpe.FusoHorarioAgencia(55211), -180);
    EXPECT_EQ(bpe.FusoHorarioAgencia(55299), 0);
    const double xs = bpe.HoraLocalAgencia(55210).Value, xt = bpe.HoraLocalAgencia(55211).Value;
    EXPECT_NEAR((xt - xs) * 24 * 60, 60, 1);
    EXPECT_GT(bpe.HoraLocalAgencia(55299).Value, 40000); // a time, not day zero
}

// One complete row: each section's properties from their columns and look-ups.
TEST_F(BPeMapeamento, FullRowFillsEverySection)
{
    TSMBPe bpe;
    TZuBPE c;
    auto p = PacotePassagem();
    Carregar(bpe, c, *p);

    const TZuBPe_Identificacao& id = c.Identificacao;
    EXPECT_EQ(id.Serie, "https://consulta.xs/bpe"); // the consultation address until an answer replaces it
    EXPECT_EQ(id.CodigoUF, 35);
    EXPECT_EQ(id.TipoAmbiente, 2);
    EXPECT_EQ(id.Modelo, "63");
    EXPECT_EQ(id.ModalidadeTransporte, 1);
    EXPECT_EQ(id.TipoEmissao, 1);
    EXPECT_EQ(id.TipoBPe, 0);
    EXPECT_EQ(id.VersaoAplicativo, "1.00");
    EXPECT_EQ(id.PresencaComprador, 1);
    EXPECT_EQ(id.UFInicioViagem + id.CodigoInicioViagem + id.UFFimViagem + id.CodigoFimViagem, "XS3550308XT3106200");
    EXPECT_EQ(c.TimeZone, -240);
    EXPECT_NEAR(id.DataHoraEmissao.Value, bpe.HoraLocalAgencia(55210).Value, 2.0 / 24 / 60);

    EXPECT_EQ(c.Agencia.RazaoSocial, "Agência Central Ltda");
    EXPECT_EQ(c.Agencia.Endereco.Numero, 100);
    EXPECT_EQ(c.Agencia.Endereco.CodigoMunicipio, "3550308");
    EXPECT_EQ(c.Emitente.CNPJ, "61584223000138");
    EXPECT_EQ(c.Emitente.InscricaoMunicipal, "998877");
    EXPECT_EQ(c.Emitente.Endereco.Numero, 2000);
    EXPECT_EQ(c.Emitente.Endereco.CEP, "01001000");
    EXPECT_EQ(c.Emitente.CNAE, 4922101);
    EXPECT_EQ(c.Emitente.CRT, 3);
    EXPECT_EQ(c.Emitente.TAR, "TAR-1");

    const TZuBPe_Passagem& pa = c.Passagem;
    EXPECT_EQ(pa.PassagemId, 55211);
    EXPECT_EQ(pa.TipoBilhete, "01 - Promocional");
    EXPECT_EQ(pa.TipoBilh, "01");
    EXPECT_EQ(pa.AgenteEmissao, "AG1 - Agente Um");
    EXPECT_EQ(pa.BilheteCodigo + "|" + pa.BilheteModelo + "|" + pa.BilheteSerie + "|" + pa.BilheteNumero,
              "00001|BPE|012|0000000345");
    EXPECT_EQ(pa.OrigemCodigoInstalacaoANTT, "ANTT-5521");
    EXPECT_EQ(pa.DestinoCodigoInstalacaoANTT, ""); // NULL code
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", pa.DataHoraEmbarque), "2027-03-02 08:00");
    EXPECT_EQ(pa.InformacaoSAC, "SAC 0800 000 0000");
    EXPECT_EQ(pa.MensagemDireitosDeveres, "Mais informação sobre direitos e deveres dos passageiros podem ser "
                                          "consultados no Guia de Orientação aos Passageiros "
                                          "https://demo.example/guia-do-passageiro");
    EXPECT_EQ(c.Substituicao.eSubstituicao, false);

    const TZuBPe_Viagem& v = c.Viagem;
    EXPECT_EQ(v.CodigoLinha + "|" + v.PrefixoLinha + "|" + v.TipoViagem + "|" + v.Plataforma + "|" + v.Poltrona +
                  "|" + v.Sentido,
              "5521|12-0001-00|00|4|12|Ida");
    EXPECT_EQ(v.TipoServicoCategoria, 1);
    EXPECT_EQ(v.Acomodacao, 1);
    EXPECT_EQ(v.TipoTrecho, 1);
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", v.DataHoraViagem), "2027-03-02 08:00");

    // Each of the five sections opens and closes its lines in the emission log.
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.front(), "Carregando FZuBPe.Identificacao...");
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.rfind("Tempo: ", 0) == 0; }),
              5);

    // A voucher is issued as type 3.
    TZuBPE voucher;
    TBPeMapeamento m;
    m.eVoucher = true;
    Carregar(bpe, voucher, *p, m);
    EXPECT_EQ(voucher.Identificacao.TipoEmissao, 3);
}

// The printed notices and the passenger document, by the columns and parameters that decide them.
TEST_F(BPeMapeamento, NoticesDocumentsAndDelay)
{
    const std::string remarcacao10 =
        "A partir de 3 (três) horas antes do horário do início da viagem até a data de validade do bilhete, faculta-se "
        "à transportadora efetuar a cobrança de até 10% do valor da tarifa a título de remarcação";
    const std::string beneficio = "O passageiro deve comparecer ao ponto de embarque até 30 (trinta) minutos antes "
                                  "da hora do embarque, o não comparecimento acarretará na perda deste benefício";
    const std::string comum = "O horário de apresentação para embarque deverá ser de 30 (trinta) minutos antes do "
                              "horário de início da viagem do passageiro";
    const struct {
        const char* nome;
        Valores valores;
        const char* multa; // PercentMultaRemarcacao
        std::string procon, intransferivel, remarcacao, embarque;
        int tipoDocumento;
        std::string numeroDocumento;
        int atraso;
    } casos[] = {
        {"defaults: RG keeps digits, boards at the first stop", {}, "10", "", "", remarcacao10, comum, 1, "123456789", 0},
        {"passport keeps letters and signs; boards later; type 11",
         {{"Passageiro_OrgExpDocto", "PASSAP"}, {"Passageiro_NumeroDocto", "AB-12.345"},
          {"Embarque_ViagemHora", rtl::TDateTime(9.5 / 24)}, {"TipoBilhete", "11"}},
         "10", "", "", remarcacao10, beneficio, 3, "AB-12.345", 1},
        {"driving licence; MT boarding; non-transferable; no fee",
         {{"Passageiro_OrgExpDocto", "CNH"}, {"Embarque_UF", "mt"}, {"TipoBilheteIntransferivel", 1}},
         "0", "Procon MT 151", "Este bilhete é intransferível", "", comum, 4, "123456789", 0},
        {"empty kind: other document; a lower-case kind is not RG",
         {{"Passageiro_OrgExpDocto", ""}, {"TipoBilhete", "22"}}, "0", "", "", "", beneficio, 5, "123456789", 0},
        {"rg in lower case is another document", {{"Passageiro_OrgExpDocto", "rg"}}, "0", "", "", "", comum, 5,
         "123456789", 0},
    };
    TSMBPe bpe;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        ExecRaw(std::string("UPDATE Parametro SET Valor = '") + k.multa + "' WHERE Nome = 'PercentMultaRemarcacao'");
        auto p = PacotePassagem(k.valores);
        TZuBPE c;
        Carregar(bpe, c, *p);
        EXPECT_EQ(c.Passagem.MensagemProcon, k.procon);
        EXPECT_EQ(c.Passagem.MensagemIntransferivel, k.intransferivel);
        EXPECT_EQ(c.Passagem.MensagemRemarcacao, k.remarcacao);
        EXPECT_EQ(c.Passagem.MensagemEmbarque, k.embarque);
        EXPECT_EQ(c.Passagem.Passageiro.TipoDocumento, k.tipoDocumento);
        EXPECT_EQ(c.Passagem.Passageiro.NumeroDocumento, k.numeroDocumento);
        EXPECT_EQ(c.Viagem.SujeitoAtraso, k.atraso);
    }
    // Without a site the rights notice ends at the guide's name.
    ExecRaw("UPDATE Parametro SET Valor = '' WHERE Nome = 'SiteEmpresa'");
    auto p = PacotePassagem();
    TZuBPE c;
    Carregar(bpe, c, *p);
    EXPECT_EQ(c.Passagem.MensagemDireitosDeveres, "Mais informação sobre direitos e deveres dos passageiros podem ser "
                                                  "consultados no Guia de Orientação aos Passageiros ");
    // A parameter missing refuses the filling with the parameter's message.
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'InformacaoSAC'");
    TZuBPE sem;
    EXPECT_THROW(Carregar(bpe, sem, *p), rtl::Exception);
}

// The substitution of another BPe: a key with event and protocol substitutes (type 3); a key alone
// is only recorded.
TEST_F(BPeMapeamento, Substitution)
{
    const struct {
        const char *chave, *protocolo;
        int evento;
        bool substitui;
        int tipoBPe;
    } casos[] = {
        {"", "", 0, false, 0},
        {"K44", "P1", 2, true, 3},
        {"K44", "", 2, false, 0},
        {"K44", "P1", 0, false, 0},
    };
    TSMBPe bpe;
    auto p = PacotePassagem();
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.chave) + "/" + k.protocolo + "/" + std::to_string(k.evento));
        TZuBPE c;
        TBPeMapeamento m;
        m.AChaveAcesso = k.chave;
        m.AProtocolo = k.protocolo;
        m.ABPeTipoEvento = k.evento;
        Carregar(bpe, c, *p, m);
        EXPECT_EQ(c.Substituicao.eSubstituicao, k.substitui);
        EXPECT_EQ(c.Identificacao.TipoBPe, k.tipoBPe);
        EXPECT_EQ(c.Substituicao.ChaveBilheteSubstituicao, k.chave);
        EXPECT_EQ(c.Substituicao.Protocolo, k.protocolo);
        EXPECT_EQ(c.Substituicao.TipoSubstituicao, k.substitui ? k.evento : 0);
    }
}

// A reprint loads the stored answer; the key's 35th digit decides whether the identification takes
// the contingency number, series and entry time. A voucher loads nothing.
TEST_F(BPeMapeamento, ReprintByTheKeysEmissionDigit)
{
    const std::string base = "3527026158422300013863012000000345"; // 34 digits before the emission type
    const struct {
        const char* nome;
        std::string chave;
        bool voucher;
        int tipoEmissao;
        std::string serieIdentificacao;
        int numeroIdentificacao, via;
    } casos[] = {
        {"contingency key", base + "2" + "123456789", false, 2, "12", 345, 1},
        {"normal key", base + "1" + "123456789", false, 1, "https://consulta.xs/bpe", 0, 0},
        {"no key", "", false, 1, "https://consulta.xs/bpe", 0, 0},
        {"a voucher is not reloaded", base + "2" + "123456789", true, 3, "https://consulta.xs/bpe", 0, 0},
    };
    TSMBPe bpe;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        auto p = PacotePassagem({{"ChaveAcesso", k.chave}, {"Protocolo", "135270000000001"}});
        TZuBPE c;
        TBPeMapeamento m;
        m.eReimpressao = true;
        m.eVoucher = k.voucher;
        Carregar(bpe, c, *p, m);
        EXPECT_EQ(c.Identificacao.TipoEmissao, k.tipoEmissao);
        EXPECT_EQ(c.Identificacao.Serie, k.serieIdentificacao);
        EXPECT_EQ(c.Identificacao.Numero, k.numeroIdentificacao);
        EXPECT_EQ(c.Identificacao.ViaImpressao, k.via);
        if (k.voucher) {
            EXPECT_EQ(c.Resposta.ChaveAcesso, "");
            continue;
        }
        EXPECT_EQ(c.Resposta.ChaveAcesso, k.chave);
        EXPECT_EQ(c.Resposta.URLQRCode, "https://qr.xs/bpe?chBPe=" + k.chave + "&tpAmb=2");
        EXPECT_EQ(c.Resposta.Protocolo, "135270000000001");
        EXPECT_EQ(c.Resposta.Serie, 12);   // "  012"
        EXPECT_EQ(c.Resposta.Numero, 345); // "0000000345"
        if (k.tipoEmissao == 2) {
            // The entry time: the registration's date and its time column's time.
            EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", c.Identificacao.DataHoraEntradaContingencia),
                      "2027-02-01 09:30");
            EXPECT_EQ(c.Resposta.DataHoraRecebimento.Value, c.Identificacao.DataHoraEntradaContingencia.Value);
        } else {
            EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd hh:nn", c.Resposta.DataHoraRecebimento), "2027-02-01 10:00");
        }
    }
    // A stored key whose 35th character is no digit is a conversion error.
    auto p = PacotePassagem({{"ChaveAcesso", base + "X" + "123456789"}});
    TZuBPE c;
    TBPeMapeamento m;
    m.eReimpressao = true;
    EXPECT_THROW(Carregar(bpe, c, *p, m), rtl::EConvertError);
}

// The taxpayer's text is built once and stored; the fiscal-register markers only for a BPe boarding
// in a state of HabilitaPAFBPeUF; a second emission reads the stored texts and writes nothing.
TEST_F(BPeMapeamento, AdditionalInformationWrittenOnce)
{
    ExecRaw("INSERT INTO Pessoa (Id, Nome) VALUES (55230, 'JOSE');"
            " INSERT INTO PessoaFisica (Pessoa_Id, RG, CPF) VALUES (55230, '77', '98765432100');"
            " INSERT INTO PessoaIdoso (Pessoa_Id, NumeroDocumento) VALUES (55230, 'ID-9');"
            " INSERT INTO MyOrb.MSGPA50 (Id, TipoBilh, NomePass) VALUES (55230, '11', 'JOSE');"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (55230, 55230)");
    // The first line's own line break and the marker's make an empty line; no digest is configured in
    // the test INI: the marker alone.
    const std::string md5 = "#MD5";
    const struct {
        const char* nome;
        Valores valores;
        std::string contribuinte, dav;
    } casos[] = {
        {"BPE model, DAV 0: GPS and MD5, no DAV", {{"Id", 55221}},
         "Documento auxiliar\r\n\r\n#GPS-46.625,-23.5\r\n" + md5, ""},
        {"BPE model with a DAV", {{"Id", 55222}, {"NumeroDAV", 7}},
         "Documento auxiliar\r\n\r\n#DAV0000000007\r\n#GPS-46.625,-23.5\r\n" + md5, "0000000007"},
        {"a voucher gets no marker", {{"Id", 55223}, {"Modelo", "VOUCHER   "}, {"NumeroDAV", 7}}, "Documento auxiliar",
         "0000000007"},
        {"a state outside the list gets no marker",
         {{"Id", 55224}, {"Embarque_Codigo", "5522"}, {"Embarque_UF", "XT"}}, "Documento auxiliar", ""},
        {"a senior ticket carries the benefit", {{"Id", 55230}, {"TipoBilhete", "11"}, {"Embarque_UF", "XT"}},
         "Documento auxiliar\r\nPassageiro: JOSE RG: 77\r\n CPF: 98765432100 Benefício: ID-9", ""},
    };
    TSMBPe bpe;
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        auto p = PacotePassagem(k.valores);
        TZuBPE c;
        Carregar(bpe, c, *p);
        bpe.CarregarInformacoesAdicionaisBPe(c, *p, [](const std::string&) {});
        EXPECT_EQ(c.InformacoesAdicionais.Contribuinte, k.contribuinte);
        EXPECT_EQ(c.InformacoesAdicionais.Fisco, "");
        EXPECT_EQ(c.Passagem.NumeroDAV, k.dav);
        const std::string id = std::to_string(p->FieldByName("Id").AsInteger());
        EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', MAX(InformacoesAdicionaisContribuinte)) FROM BPeComplemento"
                            " WHERE Passagem_Id = " + id),
                  "1|" + k.contribuinte);
    }
    // The second emission reads the stored texts (trimmed) even when the settings changed since.
    ExecRaw("UPDATE BPeComplemento SET InformacoesAdicionaisFisco = ' F ', InformacoesAdicionaisContribuinte = ' C '"
            " WHERE Passagem_Id = 55221;"
            " UPDATE Parametro SET Valor = 'Outro texto' WHERE Nome = 'InformacoesAdicionaisVoucherBPe'");
    auto p = PacotePassagem({{"Id", 55221}});
    TZuBPE c;
    Carregar(bpe, c, *p);
    bpe.CarregarInformacoesAdicionaisBPe(c, *p, [](const std::string&) {});
    EXPECT_EQ(c.InformacoesAdicionais.Fisco, "F");
    EXPECT_EQ(c.InformacoesAdicionais.Contribuinte, "C");
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(InformacoesAdicionaisFisco, '|', InformacoesAdicionaisContribuinte)"
                        " FROM BPeComplemento WHERE Passagem_Id = 55221"),
              " F | C ");

    // Nothing to write: an empty first line and no marker leave no row.
    ExecRaw("UPDATE Parametro SET Valor = '  ' WHERE Nome = 'InformacoesAdicionaisVoucherBPe'");
    auto vazio = PacotePassagem({{"Id", 55225}, {"Embarque_UF", "XT"}});
    TZuBPE cv;
    Carregar(bpe, cv, *vazio);
    bpe.CarregarInformacoesAdicionaisBPe(cv, *vazio, [](const std::string&) {});
    EXPECT_EQ(cv.InformacoesAdicionais.Contribuinte, "");
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM BPeComplemento WHERE Passagem_Id = 55225"), "0");
}

// Eight sessions emitting the same ticket for the first time at once: each shows the same text and
// the ticket keeps one row of it.
TEST_F(BPeMapeamento, AdditionalInformationFromManySessionsAtOnce)
{
    std::vector<std::string> textos(8);
    const auto respostas = korvane::test::AoMesmoTempo<TSMBPe>(8, "bpe-mapa", [&](TSMBPe& bpe, int i) {
        auto p = PacotePassagem({{"Id", 55226}});
        TZuBPE c;
        TBPeMapeamento m;
        m.Log = [](const std::string&) {};
        bpe.CarregarDadosEmissaoBPe(c, *p, m);
        bpe.CarregarInformacoesAdicionaisBPe(c, *p, m.Log);
        textos[static_cast<std::size_t>(i)] = c.InformacoesAdicionais.Contribuinte;
    });
    const std::string esperado = "Documento auxiliar\r\n\r\n#GPS-46.625,-23.5\r\n#MD5";
    for (std::size_t i = 0; i < respostas.size(); ++i) {
        EXPECT_EQ(respostas[i], "(sem erro)") << i;
        EXPECT_EQ(textos[i], esperado) << i;
    }
    EXPECT_EQ(ScalarRaw("SELECT CONCAT(COUNT(*), '|', MAX(InformacoesAdicionaisContribuinte)) FROM BPeComplemento"
                        " WHERE Passagem_Id = 55226"),
              "1|" + esperado);
}

// The last ticket fields: the boarding sequence and the companion flag (a type "06" ticket whose
// holder is someone else).
TEST_F(BPeMapeamento, LastTicketFields)
{
    ExecRaw("INSERT INTO Pessoa (Id, Nome) VALUES (55231, 'ANA');"
            " INSERT INTO MyOrb.MSGPA50 (Id, TipoBilh, NomePass) VALUES (55231, '06', 'BIA');"
            " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) VALUES (55231, 55231)");
    TSMBPe bpe;
    for (const auto& [id, acompanhante] : {std::pair{55231, 1}, std::pair{55299, 0}}) {
        auto p = PacotePassagem({{"Id", id}, {"Sequencial", 9}});
        TZuBPE c;
        bpe.CarregarUltimosCamposBPe(c, *p);
        EXPECT_EQ(c.Passagem.SequencialEmbarque, 9);
        EXPECT_EQ(c.TipoBilheteAcompanhante, acompanhante);
    }
}

} // namespace
