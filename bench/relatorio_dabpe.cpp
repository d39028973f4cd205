// One DABPE as the ticket print pays for it through the report engine (a one-record data set of 60
// fields filled, the template loaded, the QR of the key's URL assigned, prepared, exported to PDF in
// memory) beside bare cairo and pango code drawing the same page (same texts, fonts, boxes and QR
// bitmap, one PDF surface writing to memory). The sides take turns in every round, at 1 and at 8
// threads; the medians of the rounds are printed with the engine's ratio to the bare code. Target:
// the engine at most 1.5x the bare drawing.
//
// Both sides write the same bytes (but for the creation time); the program checks that first.
// KORVANE_BENCH_PDF=<folder> also writes one PDF of each side there; an argument `engine` or `bare` runs
// that side alone (for a profiler).
#include "bench/Contagem.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/QRCode.h"
#include "platform/report/Report.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// The roll's page: 8 cm wide, margins of 0.3 cm; one title band holding every object.
constexpr double kLargura = 8, kAltura = 29.7, kMargem = 0.3;
// Sizes in cm. Lines start 0.42 apart and are 0.4 high, so neighbouring boxes never touch. The 60
// lines take 25.2 cm and the 2.5 cm picture ends at 27.7, inside the template's band of 28. The
// 7.4 width is the page's 8 less both margins of 0.3.
constexpr double kLinha = 0.42, kAlturaMemo = 0.4, kLarguraMemo = 7.4;
constexpr double kPontosPorCm = 72.0 / 2.54;
constexpr double kFolga = 1.5; // points between a box's edge and its text, as the engine draws it

const std::string kChave = "35261211222333000181630010000012341123456780";
// Built from kChave during start-up, in order of definition, so it must stay below it. The last
// row of Linhas holds the same 44 digits by hand in groups of four; change both together.
const std::string kUrlQr = "https://dfe-portal.svrs.rs.gov.br/bpe/qrCode?chBPe=" + kChave + "&tpAmb=2";

// A DABPE-like line: a label, the field it shows and the field's value in this ticket.
struct Linha {
    // Goes unescaped into the template's XML and into Pango markup, so a label must hold no bare &
    // or <.
    const char* rotulo;
    const char* campo;
    // Bare puts this text into Pango markup, so the same limit on & and < applies. Engine stores
    // it in the field, except for "Tarifa", whose number is set separately and must format to this
    // same text.
    const char* valor;
};

// 58 text fields, plus "Tarifa" (currency, shown as "52,50") and "Chave" (the access key in groups).
const std::vector<Linha>& Linhas()
{
    // Built once, on the first call, and only read afterwards by all the drawing threads. A row's
    // position matters: it decides the line's height on the page and whether it is bold or
    // centred.
    static const std::vector<Linha> l = {
        {"Empresa", "Empresa_RazaoSocial", "Viação Korvane Intermunicipal Ltda"},
        {"CNPJ", "Empresa_CNPJ", "11.222.333/0001-81"},
        {"IE", "Empresa_IE", "123.456.789.110"},
        {"Endereço", "Empresa_Endereco", "Rua das Palmeiras, 1200 - Centro"},
        {"Cidade", "Empresa_Cidade", "Curitiba - PR"},
        {"Documento", "Documento_Titulo", "DABPE - Documento Auxiliar do Bilhete de Passagem Eletrônico"},
        {"Agência", "Agencia_Nome", "Rodoviária de Curitiba - Guichê 4"},
        {"Emissão", "Emissao_DataHora", "29/12/2026 04:55:10"},
        {"Número", "BPe_Numero", "000001234"},
        {"Série", "BPe_Serie", "001"},
        {"Protocolo", "BPe_Protocolo", "141260000012345"},
        {"Autorização", "BPe_DataAutorizacao", "29/12/2026 04:55:12"},
        {"Ambiente", "BPe_Ambiente", "Homologação - sem valor fiscal"},
        {"Origem", "Origem_Nome", "Curitiba"},
        {"Destino", "Destino_Nome", "Joinville"},
        {"Linha", "Linha_Descricao", "Curitiba x Joinville via BR-376"},
        {"Partida", "Viagem_DataHora", "30/12/2026 07:30"},
        {"Poltrona", "Poltrona", "12"},
        {"Plataforma", "Plataforma", "7"},
        {"Tipo", "Servico_Tipo", "Convencional com sanitário"},
        {"Prefixo", "Prefixo", "PR-1234-01"},
        {"Passageiro", "Passageiro_Nome", "Maria da Silva Pereira"},
        {"Documento", "Passageiro_Documento", "RG 12.345.678-9"},
        {"CPF", "Passageiro_CPF", "123.456.789-09"},
        {"Telefone", "Passageiro_Telefone", "(41) 99999-1234"},
        {"Desconto", "Desconto_Tipo", "Tarifa normal"},
        {"Pedágio", "Valor_Pedagio", "3,20"},
        {"Taxa de embarque", "Valor_TaxaEmbarque", "4,15"},
        {"Seguro", "Valor_Seguro", "1,05"},
        {"Outros", "Valor_Outros", "0,00"},
        {"Total", "Valor_Total", "60,90"},
        {"Desconto", "Valor_Desconto", "0,00"},
        {"A pagar", "Valor_Pagar", "60,90"},
        {"Forma de pagamento", "Pagamento_Forma", "Cartão de crédito"},
        {"Troco", "Valor_Troco", "0,00"},
        {"Tributos", "Tributos_Texto", "Tributos totais incidentes (Lei 12.741/2012): R$ 8,12"},
        {"ICMS", "ICMS_Valor", "7,31"},
        {"Alíquota", "ICMS_Aliquota", "12,00%"},
        {"Consulta", "Consulta_Url", "https://dfe-portal.svrs.rs.gov.br/bpe/consulta"},
        {"Bilhete", "Bilhete_Numero", "0053000012345"},
        {"Localizador", "Localizador", "KRV7Q2"},
        {"Operador", "Operador_Login", "caixa04"},
        {"Terminal", "Terminal", "PDV-CWB-04"},
        {"Embarque", "Embarque_Local", "Plataforma 7 - Portão B"},
        {"Chegada prevista", "Chegada_DataHora", "30/12/2026 09:40"},
        {"Distância", "Distancia", "130 km"},
        {"Classe", "Classe", "Executivo"},
        {"Observação", "Observacao", "Apresente-se 30 minutos antes do embarque com documento com foto."},
        {"Bagagem", "Bagagem", "1 volume de até 30 kg no bagageiro"},
        {"Via", "Via", "Via do passageiro"},
        {"Monitriip", "Monitriip_Texto", "Viagem monitorada pela ANTT"},
        {"Ouvidoria", "Ouvidoria", "0800 000 1234 - ouvidoria@korvane.example"},
        {"Agência reguladora", "Agencia_Reguladora", "AGEPAR - 0800 41 2220"},
        {"Contingência", "Contingencia_Texto", "Emitido em contingência - pendente de autorização"},
        {"Cliente", "Cliente_Codigo", "000987"},
        {"Convênio", "Convenio", "Nenhum"},
        {"Cupom", "Cupom", "CUP-2026-000321"},
        {"Mensagem", "Mensagem", "Boa viagem!"},
        {"Tarifa", "Tarifa", "52,50"},
        {"Chave de acesso", "Chave", "3526 1211 2223 3300 0181 6300 1000 0012 3411 2345 6780"},
    };
    return l;
}

bool Negrito(std::size_t i) { return i % 5 == 0; }
bool Centrado(std::size_t i) { return i % 7 == 3; }

// The template: one memo a line ("<b>Label:</b>" every fifth), the QR picture under them.
const std::string& Modelo()
{
    // The text is put together once and kept, so a measured document pays for loading the template
    // but not for writing it.
    static const std::string xml = [] {
        std::string x = "<report version=\"1\">\n<page name=\"Pagina1\" width=\"8\" height=\"29.7\" margin-left=\"0.3\" "
                        "margin-top=\"0.3\" margin-right=\"0.3\" margin-bottom=\"0.3\">\n"
                        "<band name=\"Titulo\" kind=\"title\" height=\"28\">\n";
        // snprintf cuts what does not fit, closing tag included, so one memo's markup must stay
        // under 512 bytes.
        char buf[512];
        for (std::size_t i = 0; i < Linhas().size(); ++i) {
            const Linha& l = Linhas()[i];
            const std::string rotulo = Negrito(i) ? std::string("<b>") + l.rotulo + ":</b>" : std::string(l.rotulo) + ":";
            const bool tarifa = std::string(l.campo) == "Tarifa";
            std::snprintf(buf, sizeof buf,
                          "<memo name=\"m%02zu\" left=\"0\" top=\"%.2f\" width=\"%.1f\" height=\"%.1f\" size=\"7\"%s%s>"
                          "%s [DABPE.\"%s\"]</memo>\n",
                          i, static_cast<double>(i) * kLinha, kLarguraMemo, kAlturaMemo, Centrado(i) ? " halign=\"center\"" : "",
                          tarifa ? " format=\"#,##0.00\"" : "", rotulo.c_str(), l.campo);
            x += buf;
        }
        std::snprintf(buf, sizeof buf, "<picture name=\"ImgQrCode\" left=\"0\" top=\"%.2f\" width=\"%.1f\" height=\"2.5\"/>\n",
                      static_cast<double>(Linhas().size()) * kLinha, kLarguraMemo);
        x += buf;
        x += "</band>\n</page>\n</report>\n";
        return x;
    }();
    return xml;
}

// Each call builds its own data set and report, so threads share only the constant tables and the
// URL. Creating and filling the data set is part of the measured time.
std::string Engine()
{
    data::TClientDataSet ds;
    for (const Linha& l : Linhas()) {
        // The definitions must all be added before CreateDataSet, which makes the fields from
        // them. The longest text in the table has 65 characters, well within 120.
        if (std::string(l.campo) == "Tarifa") ds.FieldDefs().Add(l.campo, data::ftCurrency);
        else ds.FieldDefs().Add(l.campo, data::ftString, 120);
    }
    ds.CreateDataSet();
    ds.Append();
    for (const Linha& l : Linhas()) {
        // The raw value counts ten-thousandths: 525000 is 52.5, which the memo's format shows as
        // "52,50", the text Bare draws.
        if (std::string(l.campo) == "Tarifa") ds.FieldByName(l.campo).SetAsCurrency(rtl::Currency::FromRaw(525000));
        else ds.FieldByName(l.campo).SetAsString(l.valor);
    }
    ds.Post();
    report::TReport r;
    // This name is the one the memos use in [DABPE."field"], so it must match the template.
    r.RegisterDataSet("DABPE", ds);
    r.SetMainDataSet("DABPE");
    r.LoadFromString(Modelo(), "DABPE");
    // The picture is looked up by its name in the template, so this comes after the load; it comes
    // before Prepare so that the prepared page has the image.
    r.Get<report::TPicture>("ImgQrCode").Assign(report::QRCodeBitmap(kUrlQr));
    r.Prepare();
    auto pdf = report::TPDFExport::InMemory();
    r.Export(pdf);
    return pdf.Stream();
}

double Pt(double cm) { return cm * kPontosPorCm; }

// Cairo calls this many times, with a piece of the PDF each time, so it appends. The string behind
// `destino` must live until the surface is finished.
cairo_status_t Acrescentar(void* destino, const unsigned char* dados, unsigned int n)
{
    static_cast<std::string*>(destino)->append(reinterpret_cast<const char*>(dados), n);
    return CAIRO_STATUS_SUCCESS;
}

// The same page drawn by hand: one layout for every text, the QR bitmap scaled without smoothing.
std::string Bare()
{
    std::string pdf;
    cairo_surface_t* sup = cairo_pdf_surface_create_for_stream(&Acrescentar, &pdf, Pt(kLargura), Pt(kAltura));
    cairo_t* cr = cairo_create(sup);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // A PDF surface's unit is the point, 1/72 inch. At Pango's default of 96 dpi the 7-point font
    // would come out 9.33 units high. The layout already exists, so it must then be told that its
    // context changed.
    pango_cairo_context_set_resolution(pango_layout_get_context(layout), 72);
    pango_layout_context_changed(layout);
    PangoFontDescription* fd = pango_font_description_from_string("DejaVu Sans 7");
    pango_layout_set_font_description(layout, fd);
    // Pango counts 1024 units to the point: 209.76 points less 1.5 on each side gives 211726.
    // Without a width, centring would have no box to centre in and nothing would wrap.
    pango_layout_set_width(layout, static_cast<int>((Pt(kLarguraMemo) - 2 * kFolga) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    for (std::size_t i = 0; i < Linhas().size(); ++i) {
        const Linha& l = Linhas()[i];
        const std::string texto = Negrito(i) ? std::string("<b>") + l.rotulo + ":</b> " + l.valor
                                             : std::string(l.rotulo) + ": " + l.valor;
        // The layout is reused, so the alignment is set on every line; otherwise the lines after a
        // centred one would be centred too.
        pango_layout_set_alignment(layout, Centrado(i) ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
        pango_layout_set_markup(layout, texto.c_str(), -1);
        const double x = Pt(kMargem), y = Pt(kMargem + static_cast<double>(i) * kLinha);
        // A clip can only shrink, so without the save and restore the second box would be
        // intersected with the first and nothing more would show. The clip also cuts wrapped text
        // that runs below its box.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, Pt(kLarguraMemo), Pt(kAlturaMemo));
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x + kFolga, y + kFolga);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
    }
    // Made anew in each call, as Engine does, so both sides pay for the encoding.
    const report::TBitmap qr = report::QRCodeBitmap(kUrlQr);
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, qr.Width, qr.Height);
    // Cairo requires a flush before the pixels are touched directly and a mark_dirty afterwards,
    // or it may use stale contents.
    cairo_surface_flush(img);
    unsigned char* dados = cairo_image_surface_get_data(img);
    const int passo = cairo_image_surface_get_stride(img);
    for (int yy = 0; yy < qr.Height; ++yy) {
        // The stride is in bytes and may exceed the width times four, so the row is found on the
        // byte pointer before the cast to 32-bit pixels.
        auto* linha = reinterpret_cast<std::uint32_t*>(dados + static_cast<std::ptrdiff_t>(yy) * passo);
        for (int xx = 0; xx < qr.Width; ++xx) {
            const std::uint32_t v = qr.At(xx, yy);
            // The grey level is repeated in red, green and blue: 255 becomes 0xFFFFFF.
            linha[xx] = v << 16 | v << 8 | v;
        }
    }
    cairo_surface_mark_dirty(img);
    const double w = Pt(kLarguraMemo), h = Pt(2.5);
    // The smaller ratio keeps the proportions and fits the box. A square bitmap is bound by the
    // height: 100 pixels in 70.87 points give 0.7087, and centring leaves 69.45 points on each
    // side.
    const double escala = std::min(w / qr.Width, h / qr.Height);
    cairo_save(cr);
    // The move comes before the scaling so that its offsets are in points, not in bitmap pixels.
    cairo_translate(cr, Pt(kMargem) + (w - qr.Width * escala) / 2,
                    Pt(kMargem + static_cast<double>(Linhas().size()) * kLinha) + (h - qr.Height * escala) / 2);
    cairo_scale(cr, escala, escala);
    cairo_set_source_surface(cr, img, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source is
    // chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, qr.Width, qr.Height);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_show_page(cr);
    cairo_surface_destroy(img);
    pango_font_description_free(fd);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Finishing sends the rest of the PDF through Acrescentar; `pdf` is complete only after this,
    // so it must come before the return.
    cairo_surface_finish(sup);
    cairo_surface_destroy(sup);
    return pdf;
}

// The document without its creation time: the two sides write the same bytes otherwise.
std::string SemData(std::string pdf)
{
    // Only the text between the parentheses goes, leaving "/CreationDate ()". A document without
    // the mark comes back unchanged.
    const std::string marca = "/CreationDate (";
    if (const std::size_t a = pdf.find(marca); a != std::string::npos)
        if (const std::size_t f = pdf.find(')', a); f != std::string::npos) pdf.erase(a + marca.size(), f - a - marca.size());
    return pdf;
}

struct Lado {
    const char* nome;
    // Returns the whole PDF, so that Correr can check its size and main can compare the bytes.
    std::string (*desenhar)();
};

struct Corrida {
    double p50 = 0, p99 = 0, porSegundo = 0;
};

// `threads` threads drawing for `segundos`, after one unmeasured document each.
Corrida Correr(const Lado& lado, int threads, double segundos)
{
    bench::Latencias lat;
    // The first latch holds everyone, the main thread included, until each thread has drawn its
    // warm-up document; the second keeps the threads waiting while the clock is started.
    std::latch pronto(threads + 1), largar(1);
    std::atomic<bool> parar{false}, falhou{false};
    std::vector<std::thread> ts;
    for (int t = 0; t < threads; ++t)
        ts.emplace_back([&] {
            // A failure is caught here so that the thread still arrives at the latch; otherwise
            // the main thread would wait for ever. The flag then keeps the threads out of the
            // measured loop.
            try {
                if (lado.desenhar().size() < 1000) falhou = true;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s: %s\n", lado.nome, e.what());
                falhou = true;
            }
            pronto.arrive_and_wait();
            largar.wait();
            // One recorder per thread, merged only after its loop, so the threads share no record
            // while measuring.
            bench::Latencias::Gravador g;
            std::size_t bytes = 0;
            while (!falhou.load() && !parar.load(std::memory_order_relaxed))
                g.Medir([&] { bytes += lado.desenhar().size(); });
            if (bytes == 0 && g.Chamadas() > 0) falhou = true;
            lat.Juntar(g);
        });
    pronto.arrive_and_wait();
    lat.Iniciar();
    largar.count_down();
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
    parar = true;
    // Documents under way when `parar` is set are still finished and recorded, so the clock stops
    // only after the joins. The throw below must also wait for them, as the threads use these
    // locals by reference.
    for (auto& t : ts) t.join();
    lat.Terminar();
    if (falhou) throw std::runtime_error(std::string(lado.nome) + " failed");
    return {lat.Percentil(0.50), lat.Percentil(0.99), lat.PorSegundo()};
}

} // namespace

int main(int argc, char** argv)
{
    // The order matters: below, index 0 is the engine and index 1 the bare side that everything is
    // divided by. The names also serve as the command-line arguments; one that matches neither
    // falls through to the full comparison.
    const Lado lados[] = {{"engine", &Engine}, {"bare", &Bare}};
    // `engine` or `bare`: that side alone for 5 s on one thread, to profile it.
    if (argc > 1)
        for (const Lado& l : lados)
            if (std::string(argv[1]) == l.nome) {
                const Corrida c = Correr(l, 1, 5);
                std::printf("%s: p50 %.0f µs, p99 %.0f µs, %.0f documents/s\n", l.nome, c.p50, c.p99, c.porSegundo);
                return 0;
            }
    // These first calls also build the line table and the template before any timing.
    const std::string motor = Engine(), bruto = Bare();
    // Both sides must draw the very same page, or the ratio compares different work.
    if (motor.rfind("%PDF", 0) != 0 || SemData(motor) != SemData(bruto)) {
        std::fprintf(stderr, "the engine's PDF (%zu bytes) differs from the bare drawing's (%zu bytes)\n", motor.size(),
                     bruto.size());
        return 1;
    }
    // Unset or empty writes nothing. The folder must already exist, as ofstream does not create
    // it.
    if (const char* pasta = std::getenv("KORVANE_BENCH_PDF"); pasta && *pasta) {
        std::ofstream(std::string(pasta) + "/dabpe_engine.pdf", std::ios::binary) << motor;
        std::ofstream(std::string(pasta) + "/dabpe_bare.pdf", std::ios::binary) << bruto;
    }
    constexpr int kRodadas = 5;
    constexpr double kSegundos = 1.0;
    std::printf("DABPE (60 fields, template, QR, PDF in memory): engine against bare cairo/pango\n"
                "%d rounds of %.1f s per side and level, the sides in turn; medians of the rounds.\n\n",
                kRodadas, kSegundos);
    std::printf("| side | threads | p50 µs | p99 µs | documents/s | p50 vs bare | documents/s vs bare |\n"
                "|---|---:|---:|---:|---:|---:|---:|\n");
    bool dentro = true;
    for (const int threads : {1, 8}) {
        std::vector<double> p50[2], p99[2], rps[2];
        // The sides alternate inside each round, so a slow spell of the machine weighs on both
        // rather than on one.
        for (int r = 0; r < kRodadas; ++r)
            for (int i = 0; i < 2; ++i) {
                const Corrida c = Correr(lados[i], threads, kSegundos);
                p50[i].push_back(c.p50);
                p99[i].push_back(c.p99);
                rps[i].push_back(c.porSegundo);
            }
        // Takes a copy, so sorting leaves the rounds' order alone. With five rounds it picks v[2],
        // the third smallest; the list must not be empty.
        auto mediana = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const double p50b = mediana(p50[1]), rpsb = mediana(rps[1]);
        for (int i = 0; i < 2; ++i) {
            const double a = mediana(p50[i]), q = mediana(rps[i]);
            std::printf("| %s | %d | %.0f | %.0f | %.0f | %.2f× | %.0f%% |\n", lados[i].nome, threads, a, mediana(p99[i]), q,
                        p50b > 0 ? a / p50b : 0, rpsb > 0 ? 100 * q / rpsb : 0);
        }
        const double razao = p50b > 0 ? mediana(p50[0]) / p50b : 0;
        // The engine's share of the bare throughput; its inverse is the time per document. A share
        // of 0.8 means 1.25 times the time.
        const double parte = rpsb > 0 ? mediana(rps[0]) / rpsb : 0;
        std::printf("| ratio at %d thread%s | | p50 %.2f× | | throughput %.2f× of bare (%.2f× the time) | | |\n", threads,
                    threads == 1 ? "" : "s", razao, parte, parte > 0 ? 1 / parte : 0);
        // Both measures must hold at both levels: the median latency within 1.5x, and a throughput
        // of at least two thirds of the bare one. Testing `parte > 0` first avoids dividing by
        // zero.
        dentro = dentro && razao <= 1.5 && parte > 0 && 1 / parte <= 1.5;
        std::fflush(stdout);
    }
    // A missed target is only printed and the exit code stays 0; differing PDFs are what return 1.
    std::printf("\ntarget: engine <= 1.5x bare at 1 and 8 threads: %s\n", dentro ? "met" : "NOT met");
    return 0;
}
