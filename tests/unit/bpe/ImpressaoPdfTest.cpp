// The ticket's documents rendered end to end from the repository's templates: the texts read back with
// pdftotext, the pages counted with pdfinfo, the QR and EAN-13 codes decoded by zbarimg from the page
// drawn by pdftoppm, the contingency signature checked with the company's public key; threads at once,
// the site's own coupon and a missing template.
#include "tests/unit/bpe/ImpressaoTeste.h"

#include "common/ZuDialogs.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <thread>

using namespace bpetest;

namespace {

// The shell joins the four probes with &&, so the status is 0 only when every tool is found; one
// absent tool is enough to make this false.
bool Ferramentas()
{
    return std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && "
                       "command -v pdftoppm >/dev/null && command -v zbarimg >/dev/null") == 0;
}
// A macro rather than a function because GTEST_SKIP returns from the function it stands in: inside
// a helper it would leave only the helper, and the test would go on to run the absent tools.
#define EXIGIR_FERRAMENTAS()                                                                                    \
    if (!Ferramentas()) GTEST_SKIP() << "poppler-utils or zbar-tools missing (scripts/setup installs them)"

// What a tool writes about a file, kept beside it.
std::string Saida(const std::string& cmd, const std::string& arquivo)
{
    // There is one output file per document, overwritten by each tool run on it. The text is read
    // back and returned at once, so the next tool may reuse the name, but two threads must not
    // inspect the same document together.
    const std::string saida = arquivo + ".saida";
    // A failing tool gives an empty text, the same as one that wrote nothing. zbarimg also exits
    // non-zero when it finds no code, so a page without codes reads as empty and the searches on
    // it simply fail to match.
    if (std::system((cmd + " > '" + saida + "' 2>/dev/null").c_str()) != 0) return {};
    return Ler(saida);
}

// The text of the document with every run of blanks and line breaks made one blank: a text that the
// layout wrapped reads as one line.
std::string Texto(const std::string& pdf)
{
    std::string out;
    // Works byte by byte and treats only ASCII blanks as separators, so the bytes of accented
    // UTF-8 letters pass through unchanged. The form feed is what pdftotext writes at the end of a
    // page. Leading blanks are dropped but one trailing blank may stay: "Maria  da\nSilva\n\f"
    // becomes "Maria da Silva ".
    for (char ch : Saida("pdftotext '" + pdf + "' -", pdf)) {
        const bool branco = ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t' || ch == '\f';
        if (!branco)
            out += ch;
        else if (!out.empty() && out.back() != ' ')
            out += ' ';
    }
    return out;
}

// The page count of the document, or -1 when pdfinfo fails or prints no count, a value that no
// test expects, so a broken PDF fails the comparison.
int Paginas(const std::string& pdf)
{
    const std::string info = Saida("pdfinfo '" + pdf + "'", pdf);
    const auto p = info.find("Pages:");
    // The 6 is the length of "Pages:"; atoi then skips the padding blanks, so "Pages:           2"
    // gives 2.
    return p == std::string::npos ? -1 : std::atoi(info.c_str() + p + 6);
}

// The codes zbarimg finds on the first page, one "<symbology>:<text>" per line.
std::string Codigos(const std::string& pdf)
{
    const std::string png = pdf + ".pagina";
    // With -singlefile pdftoppm adds just ".png" to the name given, without a page number, which
    // is why the next step can name the image. Codes on a second page are not seen, because -f 1
    // -l 1 draws only the first.
    if (std::system(("pdftoppm -r 200 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + png + "'").c_str()) != 0) return {};
    // Each code ends with a line break, and the tests include it in what they search for: without
    // it, an expected address would also match a longer one that merely starts the same way.
    return Saida("zbarimg --quiet '" + png + ".png'", pdf);
}

// The tools read files, so a PDF exported to memory is first written into the home. Gravar
// truncates, so a test that loops over cases may reuse one name as long as it inspects each
// document before the next is written.
std::string Gravado(const HomeTemporaria& home, const report::TPDFExport& pdf, const std::string& nome)
{
    const std::string arq = (fs::path(home.Pasta()) / nome).string();
    Gravar(arq, pdf.Stream());
    return arq;
}

bool Contem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// The fixture's ticket with its values set so that 52,50 is printed: a fare of 50.00, 2.50 of
// intermediation, one payment of 50.00.
void PreencherValores(TZuBPE& c)
{
    // The fixture has to come first: it fills the whole ticket, and the lines below then replace
    // its amounts.
    PreencherImpressao(c);
    c.Valor.Componentes = {{"01", 50, "Tarifa"}};
    // A raw Currency unit is one ten-thousandth: 25000 / 10000 = 2.50.
    c.Valor.Intermediacao = rtl::Currency::FromRaw(25000);
    c.Valor.Total = 52.5;
    c.Valor.Pago = 52.5;
    // The payment stays at 50 although the total is 52.50, so a printed payment of 52,50 shows
    // that the print itself added the intermediation.
    c.Pagamento = {TZuBPe_Pagamento{"1", 50, {}}};
}

// The 44 digits of the fixture's access key as the documents print them, in eleven groups of four.
const std::string kChaveEmGrupos = "4119 0512 3456 7800 0190 6300 1000 0000 1710 0000 0171";

// Where Imprimir leaves the document of a ticket that has a key. Only Resposta.ChaveAcesso is
// read, so a blank ticket carrying just the key is enough to find the file again.
std::string DABPE(const HomeTemporaria& home, const TZuBPE& c)
{
    return (fs::path(home.Pasta()) / "Impressao" / ("DABPE_" + c.Resposta.ChaveAcesso + ".pdf")).string();
}

// Aviso's texts while it lives.
struct Avisos {
    std::vector<std::string> lista;
    // Guards the list while messages arrive. The tests read the list without it, which holds
    // because they do so after the print call has returned.
    std::mutex m;
    Avisos()
    {
        // The callback keeps a pointer to this object, so the object must stay where it was built
        // and must outlive every print that may raise a message.
        SetZuDialogLog([this](const std::string& s) {
            std::lock_guard<std::mutex> t(m);
            lista.push_back(s);
        });
    }
    // Takes the callback away before the list and the mutex are destroyed; otherwise a later
    // dialog would write into a dead object. An earlier callback is not put back.
    ~Avisos() { SetZuDialogLog({}); }
};

} // namespace

TEST(ImpressaoPdf, DabpeHoldsTheTicketAndItsQrCode)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    TZuBPE c;
    PreencherValores(c);
    c.Imprimir();
    const std::string arq = DABPE(home, c);
    ASSERT_TRUE(fs::exists(arq)) << arq;
    const std::string t = Texto(arq);
    // "Londrina (SP)" follows from the fixture, which sets the destination's state to SP to make
    // the trip interstate.
    for (const std::string& parte :
         {std::string("Maria da Silva"), kChaveEmGrupos, std::string("52,50"), std::string("Agência Central de Curitiba"),
          std::string("Viação Horizonte Ltda"), std::string("141190000012345"), std::string("Curitiba (PR)"),
          std::string("Londrina (SP)"), std::string("Dinheiro")})
        EXPECT_TRUE(Contem(t, parte)) << parte << "\n" << t;
    EXPECT_EQ(Paginas(arq), 1);
    EXPECT_TRUE(Contem(Codigos(arq), "QR-Code:" + c.Resposta.URLQRCode + "\n")) << Codigos(arq);
}

TEST(ImpressaoPdf, CouponAndReceiptUnderTheIntermediationRule)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    for (bool recibo : {false, true}) {
        SCOPED_TRACE(recibo ? "receipt" : "coupon");
        TZuBPE c;
        PreencherValores(c);
        c.ImprimeIntermediacaoCupomEmbarque = true;
        // Total and payment are brought down to the bare fare, so none of the amounts in the
        // ticket is already 52.50: each 52,50 on paper has to come from adding the 2.50 under the
        // flag set above.
        c.Valor.Total = 50;
        c.Valor.Pago = 50;
        auto pdf = report::TPDFExport::InMemory();
        c.ImprimirSegundaVia(recibo, &pdf);
        // ImprimirSegundaVia does not throw when its template is absent, so this flag is what
        // tells a print from a failure. Stopping here avoids examining an empty PDF.
        ASSERT_TRUE(c.ImprimiuSegundaVia);
        const std::string arq = Gravado(home, pdf, recibo ? "recibo.pdf" : "cupom.pdf");
        const std::string t = Texto(arq);
        EXPECT_TRUE(Contem(t, recibo ? "RECIBO DE COMPRA" : "CUPOM DE EMBARQUE")) << t;
        EXPECT_TRUE(Contem(t, "Maria da Silva")) << t;
        // Fare, total and payment all carry the 2.50: 52,50 three times, no 50,00 left.
        std::size_t vezes = 0;
        for (auto p = t.find("52,50"); p != std::string::npos; p = t.find("52,50", p + 1)) ++vezes;
        EXPECT_EQ(vezes, 3u) << t;
        EXPECT_FALSE(Contem(t, "50,00")) << t;
        // The barcode, the QR codes and the grouped key are expected on the coupon only.
        if (recibo) continue;
        EXPECT_TRUE(Contem(t, kChaveEmGrupos)) << t;
        const std::string codigos = Codigos(arq);
        // The last digit is the EAN check digit: weighting the first twelve 1, 3, 1, 3... gives 5
        // + 9 + 1 + 6 + 3 + 12 = 36, and 4 more reach 40.
        EXPECT_TRUE(Contem(codigos, "EAN-13:0053000012344\n")) << codigos;
        EXPECT_TRUE(Contem(codigos, "QR-Code:" + c.LinkAppEmbarque() + "\n")) << codigos;
        EXPECT_TRUE(Contem(codigos, "QR-Code:" + c.CodigoMonitriip() + "\n")) << codigos;
    }
}

TEST(ImpressaoPdf, ContingencyQrCarriesASignatureThatVerifies)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    // AssinaturaConfere accepts only signatures made with this private key, so it must be in the
    // home before the first contingency print.
    InstalarCertificado(home, "00007");
    // For the DABPE the reply's status decides: 100 puts a freshly signed address in the QR code,
    // 107 and 108 keep the address of the reply. The coupon case uses 107 as well, to show that
    // there the status makes no difference.
    struct {
        const char* nome;
        int status;
        bool cupom, assinado;
    } casos[] = {
        {"DABPE, status 100", 100, false, true},
        {"DABPE keeps the reply's QR for 107", 107, false, false},
        {"DABPE keeps the reply's QR for 108", 108, false, false},
        {"coupon signs whatever the status", 107, true, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        TZuBPE c;
        PreencherValores(c);
        c.Identificacao.TipoEmissao = 2;
        // Host and key both differ from those in the reply, so the decoded text shows which of the
        // two sources the print took.
        c.Identificacao.URLQRCode = "https://own.example/qr";
        c.Identificacao.ChaveAcesso = "41190512345678000190630010000000179000000179";
        c.Resposta.CodigoStatus = k.status;
        std::string arq;
        if (k.cupom) {
            auto pdf = report::TPDFExport::InMemory();
            c.ImprimirSegundaVia(false, &pdf);
            ASSERT_TRUE(c.ImprimiuSegundaVia);
            arq = Gravado(home, pdf, "contingencia.pdf");
        } else {
            c.Imprimir();
            arq = DABPE(home, c);
        }
        // The key printed is the contingency one.
        EXPECT_TRUE(Contem(Texto(arq), "4119 0512 3456 7800 0190 6300 1000 0000 1790 0000 0179")) << Texto(arq);
        const std::string codigos = Codigos(arq);
        const std::string inicio = "QR-Code:https://own.example/qr?chBPe=" + c.Identificacao.ChaveAcesso + "&tpAmb=2&sign=";
        // The signature is not known beforehand, so the search covers only the fixed part of the
        // address, up to "sign=".
        const auto p = codigos.find(inicio);
        if (!k.assinado) {
            EXPECT_EQ(p, std::string::npos) << codigos;
            EXPECT_TRUE(Contem(codigos, "QR-Code:" + c.Resposta.URLQRCode + "\n")) << codigos;
            continue;
        }
        // Fatal, because the cutting below counts from p and would be meaningless with npos.
        ASSERT_NE(p, std::string::npos) << codigos;
        // The signature runs from the end of the fixed part to the line break that closes the
        // code.
        const auto fim = codigos.find('\n', p);
        const std::string assinatura = codigos.substr(p + inicio.size(), fim - p - inicio.size());
        // A 2048-bit RSA signature has 256 bytes; Base64 writes every 3 bytes, or the rest, as 4
        // characters: 86 groups, 344 characters.
        EXPECT_EQ(assinatura.size(), 344u) << assinatura;
        // What is signed is the contingency key alone, not the address around it.
        EXPECT_TRUE(AssinaturaConfere(c.Identificacao.ChaveAcesso, assinatura)) << assinatura;
    }
}

TEST(ImpressaoPdf, A4VoucherPagesFeeBlockAndPayments)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    // Each row switches the optional blocks on or off and gives the outcome: insurance, fee and
    // guide together need a second page, and without the intermediation flag the payment prints as
    // the bare 50,00.
    struct {
        const char* nome;
        bool seguro, taxa, intermediacao, voucher, estadual, guia;
        int paginas;
        const char* pagamento;
    } casos[] = {
        {"insurance, boarding fee, interstate, guide", true, true, true, false, false, true, 2, "52,50"},
        {"no insurance or fee, intrastate, no guide", false, false, true, false, true, false, 1, "52,50"},
        {"voucher without the intermediation flag", false, true, false, true, false, true, 1, "50,00"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        Avisos avisos;
        TZuBPE c;
        PreencherValores(c);
        c.ImprimeIntermediacaoCupomEmbarque = k.intermediacao;
        if (k.voucher) c.Passagem.BilheteModelo = "VOUCHER";
        // The same state as the origin, Curitiba (PR), which makes the trip intrastate; the
        // Monitriip text and its QR code must then be absent.
        if (k.estadual) c.Passagem.DestinoUF = "PR";
        if (k.guia) c.URLQRCodeGuiaPassageiro = "https://guia.example/passageiro";
        c.URLQRCodeVoucher = "https://voucher.example/v/";
        if (k.seguro) c.SeguroViagem = {"Seguro viagem contratado: apólice 123", "https://seguro.example/apolice/123"};
        // 61000 raw units are 6.10, looked for below as "R$ 6,10".
        if (k.taxa) PreencherTaxaEmbarque(c, "TX-998877", rtl::Currency::FromRaw(61000));
        auto pdf = report::TPDFExport::InMemory();
        c.GerarImpressaoVoucherBPe(&pdf);
        // The A4 print reports a failure through a dialog instead of an exception, so an empty
        // list is the sign of success. front() is evaluated only when the assertion fails, that
        // is, when the list has an element.
        ASSERT_TRUE(avisos.lista.empty()) << avisos.lista.front();
        const std::string arq = Gravado(home, pdf, "a4.pdf");
        EXPECT_EQ(Paginas(arq), k.paginas);
        const std::string t = Texto(arq);
        if (k.voucher) {
            EXPECT_FALSE(Contem(t, "BILHETE DE PASSAGEM ELETRÔNICO")) << t;
            EXPECT_TRUE(Contem(t, "VOUCHER | 00007 | VOUCHER | 001 | 0000000017")) << t;
        } else {
            EXPECT_TRUE(Contem(t, "BILHETE DE PASSAGEM ELETRÔNICO")) << t;
            // Date and hour are those of Resposta.DataHoraRecebimento in the fixture, 2019-05-03
            // 14:20:31.
            EXPECT_TRUE(Contem(t, "BP-e N° 17 | N° Série 001 | Data Autorização 03/05/2019 | Hora autorização: 14:20:31")) << t;
        }
        EXPECT_TRUE(Contem(t, "Maria da Silva")) << t;
        EXPECT_TRUE(Contem(t, kChaveEmGrupos)) << t;
        EXPECT_TRUE(Contem(t, std::string("Dinheiro ") + k.pagamento)) << t;
        // Comparing with the flag tests both directions: the block must be there when asked for
        // and must be gone when not. The checks below do the same with their own flags.
        EXPECT_EQ(Contem(t, "Bilhete virtual da taxa de embarque"), k.taxa) << t;
        EXPECT_EQ(Contem(t, "Empresa: Rodoviária de Curitiba"), k.taxa) << t;
        EXPECT_EQ(Contem(t, "Valor: R$ 6,10"), k.taxa) << t;
        EXPECT_EQ(Contem(t, "SEGURO VIAGEM"), k.seguro) << t;
        EXPECT_EQ(Contem(t, "apólice 123"), k.seguro) << t;
        EXPECT_EQ(Contem(t, "Monitriip"), !k.estadual) << t;
        EXPECT_EQ(Contem(t, "Direitos e deveres"), k.guia) << t;
        const std::string codigos = Codigos(arq);
        // A voucher's main QR code is the base address set above with 88001 appended; any other
        // ticket shows the address from the reply.
        const std::string principal = k.voucher ? "https://voucher.example/v/88001" : c.Resposta.URLQRCode;
        EXPECT_TRUE(Contem(codigos, "QR-Code:" + principal + "\n")) << codigos;
        EXPECT_TRUE(Contem(codigos, "QR-Code:" + c.LinkAppEmbarque() + "\n")) << codigos;
        EXPECT_EQ(Contem(codigos, "QR-Code:" + c.CodigoMonitriip() + "\n"), !k.estadual) << codigos;
        EXPECT_EQ(Contem(codigos, "QR-Code:https://guia.example/passageiro\n"), k.guia) << codigos;
        EXPECT_TRUE(Contem(codigos, "EAN-13:0053000012344\n")) << codigos;
        EXPECT_EQ(Contem(codigos, "QR-Code:TX-998877\n"), k.taxa) << codigos;
    }
}

TEST(ImpressaoPdf, TicketsSoldLegByLegPrintTheirLegs)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    struct {
        const char* nome;
        // Each case prints in its own way and returns the path of the PDF, so that the checks in
        // the loop are the same for the three documents.
        std::function<std::string(TZuBPE&)> imprimir;
        // The default lets the cases without a platform leave the field out; it is an empty
        // string, not null, because the loop dereferences it.
        const char* plataforma = "";
    } casos[] = {
        {"DABPE", [&](TZuBPE& c) { c.Imprimir(); return DABPE(home, c); }},
        {"DABPE with a platform", [&](TZuBPE& c) { c.Imprimir(); return DABPE(home, c); }, "Box 7"},
        {"coupon", [&](TZuBPE& c) {
             auto pdf = report::TPDFExport::InMemory();
             c.ImprimirSegundaVia(false, &pdf);
             return Gravado(home, pdf, "trechos_cupom.pdf");
         }},
        {"A4", [&](TZuBPE& c) {
             auto pdf = report::TPDFExport::InMemory();
             c.GerarImpressaoVoucherBPe(&pdf);
             return Gravado(home, pdf, "trechos_a4.pdf");
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        Avisos avisos;
        TZuBPE c;
        PreencherValores(c);
        // The second leg carries number 0000000018 while the ticket itself is 0000000017, so
        // finding 18 on paper proves that the legs' own data was printed.
        c.ListaTrecho = {{"12", "Curitiba", "Ponta Grossa", "00007", "BPE", "001", "0000000017"},
                         {"07", "Ponta Grossa", "Londrina", "00007", "BPE", "001", "0000000018"}};
        c.Viagem.Plataforma = k.plataforma;
        const std::string arq = k.imprimir(c);
        ASSERT_TRUE(avisos.lista.empty()) << avisos.lista.front();
        const std::string t = Texto(arq);
        EXPECT_TRUE(Contem(t, "Origem x Destino")) << t;
        EXPECT_TRUE(Contem(t, "Curitiba x Ponta Grossa - Poltrona 12")) << t;
        EXPECT_TRUE(Contem(t, "Ponta Grossa x Londrina - Poltrona 07")) << t;
        EXPECT_TRUE(Contem(t, "00007 / BPE / 001 / 0000000018")) << t;
        // The DABPE's marking line stays only with a platform (the other templates have none).
        EXPECT_EQ(Contem(t, "Marcação"), *k.plataforma != '\0') << t;
        if (*k.plataforma) {
            EXPECT_TRUE(Contem(t, "Plataforma: Box 7")) << t;
        }
    }
}

TEST(ImpressaoPdf, EightThreadsPrintTheirOwnTickets)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    constexpr int kThreads = 8;
    // Sized before the threads start: each thread writes only the element of its own index and
    // nothing reallocates, so no lock is needed.
    std::vector<std::string> erros(kThreads), cupons(kThreads), chaves(kThreads);
    std::vector<std::thread> ts;
    for (int i = 0; i < kThreads; ++i)
        ts.emplace_back([&, i] {
            // An exception that left the thread's function would end the whole program, so it is
            // kept as text and checked after the join.
            try {
                TZuBPE c;
                PreencherValores(c);
                c.Passagem.Passageiro.Nome = "Passageiro Numero " + std::to_string(i);
                // Forty fixed digits plus 1000 + i make a 44-digit key, different for each thread;
                // the DABPE's file name comes from it, so the eight prints go to eight files.
                c.Resposta.ChaveAcesso = "4119051234567800019063001000000017100000" + std::to_string(1000 + i);
                chaves[static_cast<std::size_t>(i)] = c.Resposta.ChaveAcesso;
                c.Imprimir();
                auto pdf = report::TPDFExport::InMemory();
                c.ImprimirSegundaVia(false, &pdf);
                // Turns a silent failure into an entry in erros, since the coupon print does not
                // throw for an absent template.
                if (!c.ImprimiuSegundaVia) throw std::runtime_error("coupon not printed");
                cupons[static_cast<std::size_t>(i)] = pdf.Stream();
            } catch (const std::exception& e) {
                erros[static_cast<std::size_t>(i)] = e.what();
            }
        });
    // The joins come before any reading of the vectors, and they keep home and the templates alive
    // until the last print is done.
    for (auto& t : ts) t.join();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        const auto n = static_cast<std::size_t>(i);
        ASSERT_EQ(erros[n], "");
        const std::string nome = "Passageiro Numero " + std::to_string(i);
        // Only the key is needed here, to rebuild the path of the file that the thread printed.
        TZuBPE c;
        c.Resposta.ChaveAcesso = chaves[n];
        EXPECT_TRUE(Contem(Texto(DABPE(home, c)), nome));
        const std::string cupom = (fs::path(home.Pasta()) / ("cupom" + std::to_string(i) + ".pdf")).string();
        Gravar(cupom, cupons[n]);
        const std::string t = Texto(cupom);
        EXPECT_TRUE(Contem(t, nome)) << t;
        EXPECT_TRUE(Contem(Codigos(cupom), "EAN-13:0053000012344\n"));
    }
}

// The print folder stands in for a printer: no print may take another's file. Vouchers have no key
// and are named by their ticket; a contingency reprint's first copy by its number.
TEST(ImpressaoPdf, EachPrintKeepsItsOwnFileInThePrintFolder)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    struct Caso {
        std::string chave;
        int passagem, via;
        std::string passageiro, arquivo;
    };
    const std::string chave = "41190512345678000190630010000000171000001710";
    // Without a key the file takes the ticket's id. With a key it takes the key, and ViaImpressao
    // 1 adds "_via1" while 0 adds nothing, so the last two rows, which share both key and id,
    // still get separate files.
    const std::vector<Caso> casos = {
        {"", 55302, 0, "Voucher Um", "DABPE_55302.pdf"},
        {"", 55303, 0, "Voucher Dois", "DABPE_55303.pdf"},
        {chave, 88001, 1, "Primeira Via", "DABPE_" + chave + "_via1.pdf"},
        {chave, 88001, 0, "Segunda Via", "DABPE_" + chave + ".pdf"},
    };
    // Everything is printed before anything is checked, so a print that overwrote an earlier one
    // shows up as a missing file or as the wrong passenger.
    for (const auto& k : casos) {
        TZuBPE c;
        PreencherValores(c);
        c.Resposta.ChaveAcesso = k.chave;
        c.Passagem.PassagemId = k.passagem;
        c.Identificacao.ViaImpressao = k.via;
        c.Passagem.Passageiro.Nome = k.passageiro;
        c.Imprimir();
    }
    // Counts the folder as well, which catches a print that leaves an extra file under a name not
    // in the table.
    EXPECT_EQ(home.Arquivos("Impressao").size(), casos.size());
    for (const auto& k : casos) {
        const std::string arq = (fs::path(home.Pasta()) / "Impressao" / k.arquivo).string();
        ASSERT_TRUE(fs::exists(arq)) << arq;
        EXPECT_TRUE(Contem(Texto(arq), k.passageiro)) << k.arquivo;
    }
}

TEST(ImpressaoPdf, SitesOwnCouponReplacesTheCouponAndTheA4)
{
    EXIGIR_FERRAMENTAS();
    HomeTemporaria home;
    InstalarTemplates(home);
    // The standard templates stay in place beside it: the presence of this file in the Report
    // folder is what makes both prints choose it.
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "tests" / "unit" / "bpe" / "DABPE_CUPOM_CUSTOMIZADO.fr3",
                  fs::path(home.Pasta()) / "Report" / "DABPE_CUPOM_CUSTOMIZADO.fr3");
    for (bool a4 : {false, true}) {
        SCOPED_TRACE(a4 ? "A4" : "coupon");
        TZuBPE c;
        PreencherValores(c);
        // Insurance and boarding-fee data are filled in on purpose; the checks that neither is
        // printed would prove nothing on a ticket without them.
        c.SeguroViagem = {"Seguro viagem contratado", "https://seguro.example/1"};
        c.TaxaEmbarqueVirtual.Empresa_Nome = "Rodoviária de Curitiba";
        auto pdf = report::TPDFExport::InMemory();
        if (a4)
            c.GerarImpressaoVoucherBPe(&pdf);
        else
            c.ImprimirSegundaVia(false, &pdf);
        EXPECT_EQ(c.ArquivoDABPe, home.Pasta() + "/Report/DABPE_CUPOM_CUSTOMIZADO.fr3");
        // Holds for the A4 call too: with the site's own coupon in place, that route also marks
        // the second copy as printed.
        EXPECT_TRUE(c.ImprimiuSegundaVia);
        const std::string arq = Gravado(home, pdf, "customizado.pdf");
        EXPECT_EQ(Paginas(arq), 1);
        const std::string t = Texto(arq);
        EXPECT_TRUE(Contem(t, "CUPOM PERSONALIZADO DA AGENCIA Passageiro: Maria da Silva")) << t;
        EXPECT_FALSE(Contem(t, "taxa de embarque")) << t;
        EXPECT_FALSE(Contem(t, "Seguro")) << t;
    }
}

TEST(ImpressaoPdf, MissingTemplateIsReported)
{
    // No templates are installed in this home, which is the condition under test. Nothing gets
    // rendered, so the PDF tools are not required either.
    HomeTemporaria home;
    const std::string pasta = home.Pasta() + "/Report/";
    // The same absence surfaces in three ways: the DABPE aborts with EAbort, coupon and receipt
    // return quietly, and the A4 returns quietly but shows a dialog. The error event is raised in
    // all of them.
    struct {
        const char* nome;
        std::function<void(TZuBPE&)> imprimir;
        const char* arquivo;
        const char* aviso;
    } casos[] = {
        {"DABPE", [](TZuBPE& c) { EXPECT_THROW(c.Imprimir(), rtl::EAbort); }, "DABPE.fr3", nullptr},
        {"coupon", [](TZuBPE& c) { EXPECT_NO_THROW(c.ImprimirSegundaVia(false, nullptr)); }, "DABPE_CUPOM.fr3", nullptr},
        {"receipt", [](TZuBPE& c) { EXPECT_NO_THROW(c.ImprimirSegundaVia(true, nullptr)); }, "RECIBO_COMPRA.fr3", nullptr},
        {"A4", [](TZuBPE& c) {
             auto pdf = report::TPDFExport::InMemory();
             EXPECT_NO_THROW(c.GerarImpressaoVoucherBPe(&pdf));
             EXPECT_TRUE(pdf.Stream().empty());
         }, "DABPE_A4.fr3", "Ocorreu um erro ao imprimir cupom de embarque.\r\n"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        Avisos avisos;
        Erros erros;
        TZuBPE c;
        PreencherValores(c);
        // Connected after the ticket is filled and before the print, so that the list holds just
        // what the print reports.
        erros.Ligar(c);
        k.imprimir(c);
        // Exactly one report per print; fatal because the next lines read the first element.
        ASSERT_EQ(erros.lista.size(), 1u);
        EXPECT_EQ(erros.lista[0].first, 0);
        EXPECT_EQ(erros.lista[0].second, "Favor verificar se o arquivo existe: " + pasta + k.arquivo);
        // The path that was tried stays in the ticket even though the print failed.
        EXPECT_EQ(c.ArquivoDABPe, pasta + k.arquivo);
        if (k.aviso) {
            ASSERT_EQ(avisos.lista.size(), 1u);
            EXPECT_TRUE(Contem(avisos.lista[0], k.aviso)) << avisos.lista[0];
        } else {
            EXPECT_TRUE(avisos.lista.empty());
        }
        // A failed print must not leave a file, not even an empty one, in the print folder.
        EXPECT_TRUE(home.Arquivos("Impressao").empty());
    }
}

// fontconfig keeps the fonts it found in caches held until the process ends (pango's per-thread font
// maps own them); they are not leaks of the print.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
