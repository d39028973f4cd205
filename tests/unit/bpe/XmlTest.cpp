// The local XML of a ticket: field kinds and their treatment, written and read back.
#include "tests/unit/bpe/BPeTeste.h"

#include "modules/bpe/ZuBPe.Gerador.h"
#include "modules/bpe/ZuBPe.Leitor.h"
#include "platform/rtl/Exceptions.h"

using namespace bpetest;
using T = TBPeTipoCampo;

// Each row drives one wCampo call on the tag "c" and compares the generator's complete output, so
// an extra tag or blank fails as surely as a wrong value.
TEST(XmlBPe, FieldKindsAndValueTreatment)
{
    struct Caso {
        const char* nome;
        T tipo;
        // A min of 3 pads 7 to 007. With ocorrencias 0, an empty or zero value drops the whole
        // tag. With 1 the tag stays: empty text and a zero date become a self-closing tag, while
        // zero numbers are written out as 0 or 0.00.
        int min, ocorrencias;
        rtl::Variant valor;
        std::string esperado;
    };
    // In the blank-run row the ends are trimmed, inner runs shrink to one blank, and CRLF and a
    // lone LF each become a single semicolon. In the non-ASCII row the tab and the multi-byte euro
    // sign each give exactly one blank, whereas é folds to e.
    const Caso casos[] = {
        {"text folded and escaped", T::tcStr, 0, 0, std::string("Ana & Zé"), "<c>Ana &amp; Ze</c>"},
        {"quotes, angle brackets", T::tcStr, 0, 0, std::string("<a \"b\" 'c'>"), "<c>&lt;a &quot;b&quot; &#39;c&#39;&gt;</c>"},
        {"blank runs and lines", T::tcStr, 0, 0, std::string("  linha   um\r\nlinha dois\nfim  "), "<c>linha um;linha dois;fim</c>"},
        {"outside printable ASCII", T::tcStr, 0, 0, std::string("a\tb€c"), "<c>a b c</c>"},
        {"optional empty text left out", T::tcStr, 0, 0, std::string("   "), ""},
        {"mandatory empty text self-closing", T::tcStr, 0, 1, std::string(""), "<c/>"},
        {"integer padded", T::tcInt, 3, 1, 7, "<c>007</c>"},
        {"optional zero integer left out", T::tcInt, 0, 0, 0, ""},
        {"mandatory zero integer", T::tcInt, 0, 1, 0, "<c>0</c>"},
        {"not an integer is 0", T::tcInt, 0, 1, std::string("x"), "<c>0</c>"},
        {"optional zero amount left out", T::tcDe2, 0, 0, 0.0, ""},
        {"mandatory zero amount", T::tcDe2, 0, 1, 0.0, "<c>0.00</c>"},
        {"amount", T::tcDe2, 0, 1, 12.5, "<c>12.50</c>"},
        {"four decimals", T::tcDe4, 0, 1, 1.23456, "<c>1.2346</c>"},
        {"date", T::tcDat, 0, 1, rtl::EncodeDate(2019, 5, 3), "<c>2019-05-03</c>"},
        {"zero date mandatory", T::tcDat, 0, 1, rtl::TDateTime(), "<c/>"},
        {"date-time", T::tcDatHor, 0, 1, rtl::EncodeDateTime(2019, 5, 3, 14, 20, 0, 0), "<c>2019-05-03T14:20:00</c>"},
        {"zero date-time optional", T::tcDatHor, 0, 0, rtl::TDateTime(), ""},
        {"time", T::tcHor, 0, 1, rtl::EncodeTime(9, 5, 7, 0), "<c>09:05:07</c>"},
        {"due date", T::tcDatVcto, 0, 1, rtl::EncodeDate(2019, 5, 3), "<c>03/05/2019</c>"},
        {"boolean", T::tcBoolStr, 0, 0, true, "<c>true</c>"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // ArquivoFormatoXML is compared whole, so each row needs its own generator to see only its
        // own field.
        TZuBPeGerador g;
        g.wCampo(k.tipo, "", "c", k.min, 0, k.ocorrencias, k.valor);
        EXPECT_EQ(g.ArquivoFormatoXML, k.esperado);
    }
}

// Writes a filled ticket to disk, checks the raw text, then loads it into a second ticket and
// compares the fields. The values expected after reading are the written ones, already folded, not
// always those first assigned.
TEST(XmlBPe, TicketWrittenAndReadBack)
{
    HomeTemporaria home;
    TZuBPE c;
    // Preencher comes first, so that the assignments after it replace its sample values. Values
    // asserted below but not set here, such as the issuer and the trip, depend on that shared
    // helper.
    Preencher(c);
    // The 44 digits agree with the sample ticket: 41 is the state code, 12345678000190 the
    // issuer's CNPJ, 001 the series and 17 the number. The Id attribute is this key prefixed with
    // BPe.
    c.Resposta.ChaveAcesso = "41190512345678000190630010000000171000000171";
    c.Comprador.Nome = "Ana & Zé";
    c.Identificacao.TipoEmissao = 2;
    // The CRLF turns into a semicolon and ê into e, so this text comes back as "Sem rede;na
    // agencia".
    c.Identificacao.JustificativaContingencia = "Sem rede\r\nna agência";
    c.Identificacao.DataHoraEntradaContingencia = rtl::EncodeDateTime(2019, 5, 3, 14, 0, 0, 0);
    c.Valor.Desconto = 0;
    // The first payment carries card data and must give a card group. The second has an empty card
    // and must close right after its valor.
    c.Pagamento = {TZuBPe_Pagamento{"03", 12.5, {1, 12.5, "99", 4, "77"}}, TZuBPe_Pagamento{"01", 86.3, {}}};
    const std::string arquivo = home.Pasta() + "/t_bp-e.xml";
    c.SaveToFile(arquivo, true);
    const std::string xml = Ler(arquivo);
    // Searching backwards from position 0 can match only at the start, so a result of 0 proves
    // that the file begins with exactly this text, with no line break between the declaration and
    // the root.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><BPe xmlns=\"http://www.portalfiscal.inf.br/bpe\">"
                        "<infBPe Id=\"BPe41190512345678000190630010000000171000000171\" versao=\"1.0\"><identificacao>",
                        0),
              0u);
    EXPECT_EQ(xml.substr(xml.size() - 2), "\r\n");
    // Whole fragments are searched, not single values, so the nesting and order of the tags are
    // checked too. In the tax group, 12 % of 98.80 is 11.856, which matches the 11.86 expected at
    // two decimals.
    for (const char* trecho : {"<xNome>Ana &amp; Ze</xNome>", "<justificativa_contigencia>Sem rede;na agencia</justificativa_contigencia>",
                               "<pagamento><forma>03</forma><valor>12.50</valor><card><tpIntegra>1</tpIntegra><CNPJ>99</CNPJ>"
                               "<tBand>4</tBand><cAut>77</cAut></card></pagamento>",
                               "<pagamento><forma>01</forma><valor>86.30</valor></pagamento>",
                               "<tipo><cst>00</cst><base_de_calculo>98.80</base_de_calculo><aliquota>12.00</aliquota><valor>11.86</valor></tipo>",
                               "<inscricao_municipal/>", "<total>98.80</total>"})
        EXPECT_NE(xml.find(trecho), std::string::npos) << trecho;
    EXPECT_EQ(xml.find("<desconto>"), std::string::npos); // an optional zero amount is left out
    EXPECT_EQ(xml.find("Signature"), std::string::npos);

    // A separate ticket receives the file, so nothing can be left over from c. Its Protocolo is
    // filled before the read because the last check needs a reply value that was there beforehand.
    TZuBPE l;
    l.Resposta.Protocolo = "P";
    // Stops the test if loading fails, since the comparisons that follow would then only report an
    // unread model.
    ASSERT_TRUE(l.LerXml(arquivo));
    EXPECT_EQ(l.IdBPe, "BPe41190512345678000190630010000000171000000171");
    EXPECT_EQ(l.Versao, "1.0");
    EXPECT_EQ(l.Identificacao.CodigoUF, 41);
    EXPECT_EQ(l.Identificacao.Serie, "001");
    EXPECT_EQ(l.Identificacao.Numero, 17);
    EXPECT_EQ(l.Identificacao.TipoEmissao, 2);
    // The written form ends at whole seconds, so exact equality requires a sample time without a
    // fraction of a second.
    EXPECT_EQ(l.Identificacao.DataHoraEmissao.Value, c.Identificacao.DataHoraEmissao.Value);
    EXPECT_EQ(l.Identificacao.JustificativaContingencia, "Sem rede;na agencia");
    EXPECT_EQ(l.Emitente.CNPJ, "12345678000190");
    EXPECT_EQ(l.Emitente.RazaoSocial, "Viacao Horizonte Ltda");
    EXPECT_EQ(l.Emitente.Endereco.Numero, 1500);
    EXPECT_EQ(l.Emitente.Endereco.Bairro, "Reboucas");
    EXPECT_EQ(l.Passagem.OrigemDescricao, "Curitiba");
    EXPECT_EQ(l.Passagem.DataHoraEmbarque.Value, c.Passagem.DataHoraEmbarque.Value);
    EXPECT_EQ(l.Passagem.Passageiro.Nome, "Maria da Silva");
    EXPECT_EQ(l.Passagem.Passageiro.TipoDocumento, 1);
    EXPECT_EQ(l.Viagem.CodigoLinha, "8801");
    EXPECT_EQ(l.Viagem.Poltrona, "5");
    EXPECT_EQ(l.Viagem.DataHoraViagem.Value, c.Viagem.DataHoraViagem.Value);
    EXPECT_DOUBLE_EQ(l.Valor.Total, 98.8);
    EXPECT_DOUBLE_EQ(l.Valor.Pago, 100);
    // The size is asserted, not just expected, because the indexed accesses below would run past
    // the end of a shorter list.
    ASSERT_EQ(l.Valor.Componentes.size(), 2u);
    EXPECT_EQ(l.Valor.Componentes[1].Descricao, "TAXA EMBARQUE");
    EXPECT_DOUBLE_EQ(l.Valor.Componentes[0].Valor, 93.8);
    EXPECT_EQ(l.Impostos.CST, "00");
    EXPECT_DOUBLE_EQ(l.Impostos.ICMS.Valor, 11.86);
    ASSERT_EQ(l.Pagamento.size(), 2u);
    EXPECT_EQ(l.Pagamento[0].Forma, "03");
    // The card group in the file holds no amount, so this 12.5 has to come from the valor of the
    // payment around it.
    EXPECT_DOUBLE_EQ(l.Pagamento[0].Cartao.Valor, 12.5);
    EXPECT_EQ(l.Pagamento[0].Cartao.TipoIntegracao, 2);
    EXPECT_EQ(l.Pagamento[0].Cartao.Bandeira, 99);
    EXPECT_EQ(l.Resposta.Protocolo, "P"); // the reading clears the model, not the reply
}

// Five kinds report through the error event and the sixth gives no event, yet all six produce the
// same empty icms group. The event does not stop the generation.
TEST(XmlBPe, ICMSKindsNotWrittenRaiseTheirEvent)
{
    struct {
        TTipoICMS_BPe tipo;
        const char* texto;
    } casos[] = {{TTipoICMS_BPe::tpICMS20, "Tipo ICMS20 não desenvolvida!"},
                 {TTipoICMS_BPe::tpICMS45, "Tipo ICMS45 não desenvolvida!"},
                 {TTipoICMS_BPe::tpICMS90, "Tipo ICMS90 não desenvolvida!"},
                 {TTipoICMS_BPe::tpICMSOutraUF, "Tipo ICMSOutraUF não desenvolvida!"},
                 {TTipoICMS_BPe::tpICMSUFFim, "Tipo ICMSUFFim não desenvolvida!"},
                 {TTipoICMS_BPe::tpICMS, nullptr}};
    for (const auto& k : casos) {
        TZuBPE c;
        Preencher(c);
        Erros erros;
        // The collector must be attached before GerarXML, or the events raised during generation
        // would not reach the list.
        erros.Ligar(c);
        c.Impostos.Tipo = k.tipo;
        c.GerarXML(false);
        EXPECT_NE(c.XmlGerado().find("<impostos><icms></icms></impostos>"), std::string::npos);
        if (k.texto) {
            // Comparing the whole list also proves that the event came exactly once, with code
            // 100.
            EXPECT_EQ(erros.lista, (std::vector<std::pair<int, std::string>>{{100, k.texto}}));
        } else {
            EXPECT_TRUE(erros.lista.empty());
        }
        // Silent in contingency.
        erros.lista.clear();
        // Only the emission type changes between the two runs, so the silence is due to it alone.
        // The entry from the first run had to be cleared beforehand.
        c.Identificacao.TipoEmissao = 2;
        c.GerarXML(false);
        EXPECT_TRUE(erros.lista.empty());
    }
}

// Covers refusals at two levels: LerXml on whole files, then rCampo on a small text. A call that
// returns normally where a refusal is due is recorded by ADD_FAILURE.
TEST(XmlBPe, ReaderRefusals)
{
    HomeTemporaria home;
    struct {
        const char* xml;
        const char* mensagem;
    } casos[] = {
        {"<BPe><infBPe Id=\"BPe1\"><identificacao/></infBPe></BPe>", "Não encontrei o atributo: versao"},
        {"<BPe><infBPe Id=\"BPe1\" versao=\"x\"></infBPe></BPe>", "Não encontrei o atributo: versao"},
    };
    for (const auto& k : casos) {
        const std::string arquivo = home.Pasta() + "/r.xml";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // LerXml opens the file. Opening it again in the next round truncates the previous case. A
        // versao of "x" gets the same message as a missing one.
        std::ofstream(arquivo) << k.xml;
        TZuBPE c;
        try {
            c.LerXml(arquivo);
            ADD_FAILURE() << k.xml;
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), k.mensagem);
        }
    }
    TZuBPeLeitor l;
    std::istringstream texto("<a><b>x</b><c>&#x41;&amp;&lt;</c></a>");
    l.CarregarArquivo(texto);
    l.Grupo = l.Arquivo;
    // The tag is found whatever its case. The hexadecimal reference &#x41; decodes to A, and the
    // two named entities to & and <.
    EXPECT_EQ(l.rCampo(T::tcStr, "C").AsString(), "A&<");
    EXPECT_EQ(l.rCampo(T::tcStr, "b", "a").AsString(), ""); // the stop tag opens before the field
    for (T tipo : {T::tcBoolStr, T::tcStrOrig}) {
        try {
            l.rCampo(tipo, "b");
            ADD_FAILURE();
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), "Tag <B> com conteúdo inválido. x"); // the shared reader names the tag in capitals
        }
    }
}
