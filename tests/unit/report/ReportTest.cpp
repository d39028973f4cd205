// The report engine end to end: templates rendered to PDF and read back with poppler's tools and
// zbarimg; the encoders; bad templates.
#include "platform/data/ClientDataSet.h"
#include "platform/report/EAN13.h"
#include "platform/report/QRCode.h"
#include "platform/report/Report.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace report;

// Asks the shell with `command -v` whether the tool is on the PATH; exit status 0 means it is. The
// name goes into the command unquoted, so callers pass plain literals.
bool Ferramenta(const char* nome) { return std::system((std::string("command -v ") + nome + " >/dev/null 2>&1").c_str()) == 0; }

// Gives back what the command writes to its standard output. The exit status from pclose is
// dropped, so a command that fails, or a pipe that can't be opened, shows up as empty or partial
// text, and it is the caller's search in that text that fails.
std::string Saida(const std::string& cmd)
{
    std::string r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // The loop ends when fread returns 0. Appending by the count n keeps zero bytes and a last
    // block shorter than 4096.
    std::array<char, 4096> buf{};
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.append(buf.data(), n);
    pclose(p);
    return r;
}

// A scratch directory tied to the object's life: made in the constructor, removed with all its
// contents in the destructor. The process id in its name keeps test processes running side by side
// apart, and the counter does the same for several objects in one process.
class Pasta {
public:
    Pasta() : dir_(fs::temp_directory_path() / ("korvane-report-" + std::to_string(::getpid()) + "-" + std::to_string(++n_))) { fs::create_directories(dir_); }
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the whole test program.
    ~Pasta() { std::error_code ec; fs::remove_all(dir_, ec); }
    const fs::path& Path() const { return dir_; }
    std::string Gravar(const std::string& nome, const std::string& bytes) const
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is returned and an outside tool opens the file. Binary mode leaves the
        // PDF's bytes as they are.
        std::ofstream(dir_ / nome, std::ios::binary) << bytes;
        return (dir_ / nome).string();
    }

private:
    static inline std::atomic<int> n_{0};
    fs::path dir_;
};

// The template shared by most tests here. Its second page is switched off by visible="false", so a
// plain render gives one sheet. Tests look objects up by these names and change them after
// loading, so renaming an object or a page breaks the tests that use it. mmLongo is narrow on
// purpose: its text must not fit on one line.
const char* kModelo = R"(<report version="1">
  <page name="Pagina1" width="10" height="14" margin-left="0.5" margin-top="0.5" margin-right="0.5" margin-bottom="0.5">
    <band name="Titulo" kind="title" height="4">
      <memo name="mmTitulo" left="0" top="0" width="9" height="0.6" size="10">Passageiro: <b>[DABPE."Passageiro_Nome"]</b></memo>
      <memo name="mmTarifa" left="0" top="0.6" width="9" height="0.5" format="#,##0.00">Tarifa [DABPE."Tarifa"]</memo>
      <memo name="mmLongo" left="0" top="1.1" width="3" height="2.5" size="8">alfa beta gama delta epsilon zeta eta theta iota kappa</memo>
      <memo name="mmOculto" left="5" top="1.1" width="4" height="0.5">texto oculto</memo>
    </band>
    <band name="Itens" kind="data" dataset="Itens" height="0.5">
      <memo name="mmItem" left="0" top="0" width="9" height="0.5" dataset="Itens" field="Trecho"/>
    </band>
    <band name="Codigos" kind="summary" height="5">
      <picture name="ImgQrCode" left="0" top="0" width="4" height="4"/>
      <ean13 name="Barras" left="4.5" top="0" width="4.5" height="2">[DABPE."CodigoBarra"]</ean13>
    </band>
  </page>
  <page name="Seguro" width="10" height="14" visible="false">
    <band name="SeguroTitulo" kind="title" height="1">
      <memo name="mmSeguro" width="8" height="1">pagina do seguro</memo>
      <qrcode name="QRSeguro" left="0" top="0" width="0" height="0"></qrcode>
    </band>
  </page>
</report>)";

// The data behind kModelo's expressions: one DABPE record and two Itens rows. Tests declare it
// before the TReport, so it is destroyed after the report that was linked to it.
struct Dados {
    data::TClientDataSet dabpe, itens;
    explicit Dados(const std::string& nome = "Maria da Silva")
    {
        dabpe.FieldDefs().Add("Passageiro_Nome", data::ftString, 50);
        dabpe.FieldDefs().Add("Tarifa", data::ftCurrency);
        dabpe.FieldDefs().Add("CodigoBarra", data::ftString, 13);
        dabpe.CreateDataSet();
        dabpe.Append();
        dabpe.FieldByName("Passageiro_Nome").SetAsString(nome);
        // The raw value counts ten-thousandths: 525000 / 10000 = 52.50, which the memo's format
        // prints as "52,50".
        dabpe.FieldByName("Tarifa").SetAsCurrency(rtl::Currency::FromRaw(525000));
        // Twelve digits, without the check digit. The weights 1 and 3 alternate from the left: 5*1
        // + 3*3 + 1*1 + 2*3 + 3*1 + 4*3 = 36, and 4 more reach 40, so the printed code ends in 4.
        dabpe.FieldByName("CodigoBarra").SetAsString("005300001234");
        dabpe.Post();
        itens.FieldDefs().Add("Trecho", data::ftString, 120);
        itens.CreateDataSet();
        // Two rows, so that a data band printing just one record would fail the text test.
        for (const char* t : {"Curitiba x Joinville - Poltrona 12", "Joinville x Itajai - Poltrona 07"}) {
            itens.Append();
            itens.FieldByName("Trecho").SetAsString(t);
            itens.Post();
        }
    }
    // The names must match those written in the template; without this step Prepare fails with "is
    // not registered", as the error cases show.
    void Ligar(TReport& r)
    {
        r.RegisterDataSet("DABPE", dabpe);
        r.RegisterDataSet("Itens", itens);
        r.SetMainDataSet("DABPE");
    }
};

// "-" sends the text to standard output, where Saida picks it up. The path stands in single
// quotes, so it may hold spaces but no single quote.
std::string Texto(const std::string& pdf) { return Saida("pdftotext -layout '" + pdf + "' -"); }

TEST(Report, PdfHoldsFieldValuesBoldRunWrappedTextAndDataRows)
{
    // A machine without the tools skips the test; otherwise Saida would return empty text and the
    // checks would fail for the wrong reason.
    if (!Ferramenta("pdftotext") || !Ferramenta("pdffonts")) GTEST_SKIP() << "poppler-utils missing (scripts/setup installs it)";
    Pasta pasta;
    Dados d;
    TReport r;
    d.Ligar(r);
    // Set before loading, and expected to survive it: the file name checked below is built from
    // this value.
    r.Name = "DABPE_teste";
    r.LoadFromString(kModelo);
    // Comes after loading, because the object is looked up in the loaded template, and before
    // Export, which renders it.
    r.ObjectByName("mmOculto").Visible = false;
    // The test doesn't create the "Impressao" folder, so the export has to make it for the file to
    // be readable below.
    auto f = TPDFExport::ToFile((pasta.Path() / "Impressao").string());
    r.Export(f);
    EXPECT_EQ(f.WrittenPath(), (pasta.Path() / "Impressao" / "DABPE_teste.pdf").string());
    const std::string t = Texto(f.WrittenPath());
    EXPECT_NE(t.find("Passageiro: Maria da Silva"), std::string::npos) << t;
    EXPECT_NE(t.find("Tarifa 52,50"), std::string::npos) << t;
    EXPECT_NE(t.find("Curitiba x Joinville - Poltrona 12"), std::string::npos) << t;
    EXPECT_NE(t.find("Joinville x Itajai - Poltrona 07"), std::string::npos) << t;
    // An absence check would also pass on empty text; the finds above have already shown that the
    // text was extracted.
    EXPECT_EQ(t.find("texto oculto"), std::string::npos) << t;
    // The long text is broken inside its 3 cm box: its first and last words are on different lines.
    const auto alfa = t.find("alfa"), kappa = t.find("kappa");
    // Must stop the test here: substr below throws when its start is npos.
    ASSERT_NE(alfa, std::string::npos);
    ASSERT_NE(kappa, std::string::npos);
    EXPECT_NE(t.substr(alfa, kappa - alfa).find('\n'), std::string::npos) << t;
    // The bold run is set in the bold face.
    EXPECT_NE(Saida("pdffonts '" + f.WrittenPath() + "'").find("Bold"), std::string::npos);
}

// Renders the template with its second page off and then on, and compares the engine's own count
// of prepared pages with the count pdfinfo reads from the finished PDF.
TEST(Report, HiddenPageGivesNoSheetAndVisibleOneDoes)
{
    if (!Ferramenta("pdfinfo")) GTEST_SKIP() << "poppler-utils missing (scripts/setup installs it)";
    Pasta pasta;
    for (bool visivel : {false, true}) {
        Dados d;
        TReport r;
        d.Ligar(r);
        r.LoadFromString(kModelo);
        // Page indexes start at 0, so this is the page the template hides. The assignment follows
        // loading, so it replaces the template's setting.
        r.Page(1).Visible = visivel;
        // Called by hand so that the count can be checked before exporting. The Export that
        // follows must not add the pages a second time; the pdfinfo check would show it.
        r.Prepare();
        EXPECT_EQ(r.PreparedPageCount(), visivel ? 2 : 1);
        auto f = TPDFExport::InMemory();
        r.Export(f);
        const std::string arq = pasta.Gravar(visivel ? "com.pdf" : "sem.pdf", f.Stream());
        // The run of spaces is pdfinfo's own column padding and has to match exactly.
        EXPECT_NE(Saida("pdfinfo '" + arq + "'").find(visivel ? "Pages:           2" : "Pages:           1"),
                  std::string::npos);
    }
}

// Draws both codes on the page, turns the page into an image and has zbarimg read them back, so
// position, size and module pattern are tested together.
TEST(Report, QrAndEan13DecodeFromTheRenderedPage)
{
    if (!Ferramenta("pdftoppm") || !Ferramenta("zbarimg")) GTEST_SKIP() << "poppler-utils or zbar-tools missing (scripts/setup installs them)";
    Pasta pasta;
    Dados d;
    TReport r;
    d.Ligar(r);
    r.LoadFromString(kModelo);
    const std::string url = "https://dfe-portal.svrs.rs.gov.br/bpe/qrCode?chBPe=43170100000000000000630010000000011000000014&tpAmb=2";
    // The picture is empty in the template and gets its bitmap here, after loading and before
    // Export.
    r.Get<TPicture>("ImgQrCode").Assign(QRCodeBitmap(url));
    auto f = TPDFExport::InMemory();
    r.Export(f);
    const std::string arq = pasta.Gravar("codigos.pdf", f.Stream());
    const std::string png = (pasta.Path() / "pagina").string();
    // With -singlefile the image is named from the prefix plus ".png", with no page number, which
    // is the name the next command opens. An ASSERT, since without the image there is nothing to
    // decode.
    ASSERT_EQ(std::system(("pdftoppm -r 200 -png -f 1 -l 1 -singlefile '" + arq + "' '" + png + "'").c_str()), 0);
    const std::string lido = Saida("zbarimg --quiet '" + png + ".png'");
    EXPECT_NE(lido.find("QR-Code:" + url), std::string::npos) << lido;
    // The data set holds 005300001234; the final 4 is the check digit added by the engine.
    EXPECT_NE(lido.find("EAN-13:0053000012344"), std::string::npos) << lido;
}

// Eight threads each build their own data, report and export, three times over. What this guards
// against is state shared between reports that would mix texts or raise errors.
TEST(Report, EightThreadsRenderTheirOwnDocuments)
{
    if (!Ferramenta("pdftotext")) GTEST_SKIP() << "poppler-utils missing (scripts/setup installs it)";
    Pasta pasta;
    constexpr int kThreads = 8;
    // One slot per thread, sized before the threads start, so each writes its own string without a
    // lock.
    std::vector<std::string> erros(kThreads);
    std::vector<std::thread> ts;
    // i is captured by value because the loop goes on changing it; the other captures are
    // references to locals that live until after the join.
    for (int i = 0; i < kThreads; ++i)
        ts.emplace_back([&, i] {
            // An exception that leaves a thread's function ends the process, so its text is kept
            // for the main thread to report.
            try {
                for (int volta = 0; volta < 3; ++volta) {
                    // The name differs by thread and round, for example "Passageiro 3-1", so a
                    // document holding another thread's data is noticed.
                    Dados d("Passageiro " + std::to_string(i) + "-" + std::to_string(volta));
                    TReport r;
                    d.Ligar(r);
                    r.LoadFromString(kModelo);
                    r.Get<TPicture>("ImgQrCode").Assign(QRCodeBitmap("thread " + std::to_string(i)));
                    // All threads write into one folder; the names, such as "t3_1", keep the files
                    // apart.
                    auto f = TPDFExport::ToFile(pasta.Path().string(), "t" + std::to_string(i) + "_" + std::to_string(volta));
                    r.Export(f);
                }
            } catch (const std::exception& e) {
                erros[static_cast<std::size_t>(i)] = e.what();
            }
        });
    // Joining comes first: the error slots and the files may be read once the writers have
    // finished.
    for (auto& t : ts) t.join();
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(erros[static_cast<std::size_t>(i)], "");
        for (int volta = 0; volta < 3; ++volta) {
            const std::string t = Texto((pasta.Path() / ("t" + std::to_string(i) + "_" + std::to_string(volta) + ".pdf")).string());
            EXPECT_NE(t.find("Passageiro: Passageiro " + std::to_string(i) + "-" + std::to_string(volta)), std::string::npos) << t;
        }
    }
}

TEST(Report, BadTemplatesAndLookUpsRaiseClearErrors)
{
    Pasta pasta;
    // One failing step and a part of the message it must give. Matching a part leaves room for a
    // path or position in the full text.
    struct Caso {
        const char* nome;
        std::function<void(TReport&)> passo;
        const char* mensagem;
    };
    const std::string ausente = (pasta.Path() / "nao_existe.fr3").string();
    // "Duplicated name" uses "a" for a page and "A" for a band, so names clash without regard to
    // case and across kinds of object. kModelo has pages 0 and 1, which makes Page(2) the first
    // index out of range.
    const Caso casos[] = {
        {"missing file", [&](TReport& r) { r.LoadFromFile(ausente); }, "Report template not found: "},
        {"malformed XML", [](TReport& r) { r.LoadFromString("<report><page></report>"); }, "is not valid XML"},
        {"unknown element", [](TReport& r) { r.LoadFromString("<report><page><band kind=\"title\"><tabela/></band></page></report>"); },
         "unknown element <tabela>"},
        {"unknown attribute", [](TReport& r) { r.LoadFromString("<report><page cor=\"x\"/></report>"); }, "unknown attribute 'cor'"},
        {"bad number", [](TReport& r) { r.LoadFromString("<report><page width=\"abc\"/></report>"); }, "'width' is not a number"},
        {"duplicated name", [](TReport& r) { r.LoadFromString("<report><page name=\"a\"><band name=\"A\" kind=\"title\"/></page></report>"); },
         "used twice"},
        {"unknown object", [](TReport& r) { r.LoadFromString(kModelo); r.ObjectByName("ImgNada"); }, "Report object 'ImgNada' not found"},
        {"wrong kind", [](TReport& r) { r.LoadFromString(kModelo); r.Get<TPicture>("mmTitulo"); }, "is not of the kind"},
        {"page out of range", [](TReport& r) { r.LoadFromString(kModelo); r.Page(2); }, "page index out of range"},
        {"unregistered data set", [](TReport& r) { r.LoadFromString(kModelo); r.Prepare(); }, "Report data set 'DABPE' is not registered"},
        {"unknown field", [](TReport& r) {
             r.LoadFromString(kModelo);
             // Static because r belongs to the loop below and outlives this step; a local would be
             // destroyed while still registered in it.
             static Dados d;
             d.Ligar(r);
             r.Get<TMemo>("mmTitulo").Text = "[DABPE.\"Nada\"]";
             r.Prepare();
         }, "field 'Nada' not found"},
        {"bad bar code", [](TReport& r) {
             r.LoadFromString(kModelo);
             static Dados d;
             d.Ligar(r);
             r.Get<TEAN13Object>("Barras").Text = "12345";
             r.Prepare();
         }, "EAN-13 code must be 12 or 13 digits"},
        {"path in file name", [](TReport& r) {
             r.LoadFromString(kModelo);
             static Dados d;
             d.Ligar(r);
             // The file name climbs out of the folder with "..". The case passes whether ToFile or
             // Export refuses it.
             auto f = TPDFExport::ToFile("/tmp", "../fora");
             r.Export(f);
         }, "plain file name"},
    };
    for (const auto& c : casos) {
        // A new report for each case, so nothing loaded or registered earlier can change the
        // outcome.
        TReport r;
        try {
            c.passo(r);
            // Records a failure and goes on, so one case that doesn't throw doesn't hide the rest.
            ADD_FAILURE() << c.nome << ": no exception";
        } catch (const EReportError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << c.nome << ": " << e.what();
        }
    }
}

TEST(Report, Ean13EncodingAndQrBitmap)
{
    EXPECT_EQ(EAN13CheckDigit("005300001234"), 4);
    EXPECT_EQ(EAN13CheckDigit("400638133393"), 1);
    // The sum is already a multiple of ten, so the digit must be 0 and not 10.
    EXPECT_EQ(EAN13CheckDigit("000000000000"), 0);
    // A thirteen-digit code is accepted as it stands when its last digit is right; with 2 in place
    // of 1 the next line expects a refusal.
    EXPECT_EQ(EAN13Text("4006381333931"), "4006381333931");
    EXPECT_THROW(EAN13Text("4006381333932"), EReportError);
    const std::string m = EAN13Modules("400638133393");
    // 3 guard + 6*7 left + 5 centre + 6*7 right + 3 guard = 95 modules. That puts the centre guard
    // at 3 + 42 = 45 and the end guard at 95 - 3 = 92.
    ASSERT_EQ(m.size(), 95u);
    EXPECT_EQ(m.substr(0, 3), "101");
    EXPECT_EQ(m.substr(45, 5), "01010");
    EXPECT_EQ(m.substr(92), "101");
    // First digit 4: the left half's sets are L G L L G G; its second digit (0) is then in L.
    EXPECT_EQ(m.substr(3, 7), "0001101");
    EXPECT_EQ(m.substr(10, 7), "0100111"); // 0 in G

    const TBitmap b = QRCodeBitmap("hello");
    EXPECT_EQ(b.Width, 21 + 4); // version 1 and a quiet zone of 2 on each side
    EXPECT_EQ(b.Height, b.Width);
    // Light is 255 and dark is 0. With one pixel per module, the two-module border puts the
    // symbol's first module at (2, 2).
    EXPECT_EQ(b.At(0, 0), 255);
    EXPECT_EQ(b.At(2, 2), 0); // the finder pattern's corner
    // Empty text gives an empty bitmap and no exception.
    EXPECT_TRUE(QRCodeBitmap("").Empty());
    // Lowercase letters need byte mode, where the largest QR symbol holds 2953 bytes, so 3000
    // can't fit.
    EXPECT_THROW(QRCodeMatrix(std::string(3000, 'x')), EReportError);
}

} // namespace

// fontconfig keeps the fonts it found in caches held until the process ends (pango's per-thread font
// maps own them); they are not leaks of the engine.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
