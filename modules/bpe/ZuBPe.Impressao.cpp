// Printing of the electronic ticket's documents on the report engine: the DABPE, the boarding coupon
// or purchase receipt, and the A4 coupon or voucher. The data come from ZuBPe.Impressao.Dados.cpp.
//
// A server has no preview and no printer: a document that would be shown or printed is written as a
// PDF under its report name into PastaAplicacao() + "Impressao/". Warnings go through Aviso, which the
// server writes to its debug log.
#include "modules/bpe/ZuBPe.h"

#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/QRCode.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// ISO-8859-1 bytes of a UTF-8 text: a character above U+00FF, or a byte that is not UTF-8, becomes '?'.
std::string Iso88591(const std::string& utf8)
{
    // A two-byte character up to U+00FF is folded into one byte: "ê" is C3 AA, the low two bits of
    // C3 give C0, the low six of AA give 2A, and together they make EA.
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the sequence. A continuation byte without a lead
        // counts as one byte and ends up as '?'.
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end of the text is taken as a single byte, which keeps the
        // read of the second byte inside the string.
        if (i + n > utf8.size()) n = 1;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (n == 2 && c <= 0xC3)
            out += static_cast<char>(((c & 0x03u) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu));
        else
            out += '?';
        i += n;
    }
    return out;
}

// The closing slash is part of the result because callers append the file name directly.
std::string PastaReport() { return (fs::path(PastaAplicacao()) / "Report").string() + "/"; }

// The error_code overload makes an unreadable path count as absent instead of raising an
// exception. A folder of that name does not count either.
bool Existe(const std::string& arquivo)
{
    std::error_code ec;
    return fs::is_regular_file(arquivo, ec);
}

// Where a server puts what a desktop would preview or print. The report's name carries the access key;
// a ticket without one (a voucher) is named by its ticket id instead and a copy after the first by its
// number, so that one print never takes the file of another.
void GravarNaPastaImpressao(report::TReport& relatorio, const TZuBPE& c)
{
    // The extension comes off first so that the additions land before it. Ticket 123 without a
    // key, copy 2, turns "CUPOM_EMBARQUE_.pdf" into "CUPOM_EMBARQUE_123_via2.pdf".
    std::string nome = relatorio.Name;
    if (nome.size() >= 4 && nome.compare(nome.size() - 4, 4, ".pdf") == 0) nome.resize(nome.size() - 4);
    if (c.Resposta.ChaveAcesso.empty()) nome += std::to_string(c.Passagem.PassagemId);
    if (c.Identificacao.ViaImpressao > 0) nome += "_via" + std::to_string(c.Identificacao.ViaImpressao);
    report::TPDFExport destino =
        report::TPDFExport::ToFile((fs::path(PastaAplicacao()) / "Impressao").string(), nome + ".pdf");
    relatorio.Export(destino);
}

// A null PDFExport selects the print folder. The export object stays the caller's; it is used for
// this one call and not kept.
void Exportar(report::TReport& relatorio, report::TPDFExport* PDFExport, const TZuBPE& c)
{
    if (PDFExport)
        relatorio.Export(*PDFExport);
    else
        GravarNaPastaImpressao(relatorio, c);
}

// The objects of a print sold leg by leg: the leg bands bound to "VendaTrechoItem", the leg texts in
// place of the ticket's.
void AjustarTrechos(report::TReport& r, bool dabpe, bool temPlataforma)
{
    using namespace report;
    // Works on the objects of a loaded template, so LoadFromFile must come first and Prepare
    // afterwards. The names are used without a check, which makes them required in each template
    // that prints legs.
    r.Get<TBand>("DadosBilhete").DataSet = "VendaTrechoItem";
    r.Get<TBand>("DetalheTrecho").DataSet = "VendaTrechoItem";
    TMemo& bilhete = r.Get<TMemo>("memo11");
    bilhete.DataSet = "VendaTrechoItem";
    bilhete.DataField = "dadosBilhete";
    bilhete.Text = "[VendaTrechoItem.\"dadosBilhete\"]";
    bilhete.Font.Bold = true;
    bilhete.Frame.Bottom.Color = clWhite;
    TMemo& trecho = r.Get<TMemo>("mmTrecho");
    trecho.DataSet = "VendaTrechoItem";
    trecho.DataField = "Trecho";
    trecho.Text = "[VendaTrechoItem.\"Trecho\"]";
    // These objects give way to the leg texts; the seat, for one, is already part of "Trecho".
    for (const char* nome : {"memo12", "memo14", "memo22"}) r.ObjectByName(nome).Visible = false;
    if (dabpe)
        r.ObjectByName("mmPoltrona").Visible = false;
    else
        for (const char* nome : {"Memo28", "Memo29"}) r.ObjectByName(nome).Visible = false;
    r.ObjectByName("OrigemDestino").Height = 0.4;
    TMemo& titulo = r.Get<TMemo>("memo13");
    titulo.Text = "Origem x Destino";
    titulo.HAlign = THAlign::Center;
    titulo.VAlign = TVAlign::Center;
    titulo.Align = TAlign::Client;
    titulo.Font.Size = 9;
    titulo.Font.Bold = true;
    if (dabpe) {
        // Matters for the DABPE only: with a platform its memo is centred, without one the whole
        // object around it is hidden. The copies pass false for both flags and never get here.
        if (temPlataforma) {
            TMemo& plataforma = r.Get<TMemo>("mmPlataforma");
            plataforma.Align = TAlign::Width;
            plataforma.HAlign = THAlign::Center;
        } else {
            r.ObjectByName("dadosMarcacao").Visible = false;
        }
    }
}

// A template without this picture is accepted and simply prints no such code, which leaves a
// customised coupon free to omit it.
void AtribuirImagem(report::TReport& r, const char* nome, const report::TBitmap& imagem)
{
    if (auto* p = r.Find<report::TPicture>(nome)) p->Assign(imagem);
}

// The break goes between lines and not after the last; an empty list gives an empty text.
std::string Juntar(const std::vector<std::string>& linhas)
{
    std::string out;
    for (std::size_t i = 0; i < linhas.size(); ++i) out += (i ? "\r\n" : "") + linhas[i];
    return out;
}

} // namespace

// Encodes the text's bytes as they are, while the ISO-8859-1 variant below converts them first.
// The choice changes the code as soon as the text holds an accented character.
report::TBitmap TZuBPE::GerarImagemQRCodeUTF8(const std::string& texto) { return report::QRCodeBitmap(texto, 2); }

report::TBitmap TZuBPE::GerarImagemQRCodeISO88591(const std::string& texto)
{
    return report::QRCodeBitmap(Iso88591(texto), 2);
}

// Prints the DABPE. Nothing is caught here, so a failure reaches the caller, unlike in the two
// copy methods, which turn it into a warning.
void TZuBPE::Imprimir()
{
    ArquivoDABPe = PastaReport() + "DABPE.fr3";
    // Cleared at the start of each DABPE; ImprimirSegundaVia sets it again once a copy has been
    // written.
    ImprimiuSegundaVia = false;
    if (!Existe(ArquivoDABPe)) {
        DoOnErro(0, "Favor verificar se o arquivo existe: " + ArquivoDABPe);
        // Ends the print by an exception, after the error event has already told the user which
        // file is absent.
        rtl::Abort();
    }
    // Declared before the report, so they are destroyed after it; the report refers to them
    // through RegisterDataSet.
    data::TClientDataSet dados, trechos;
    CriarDadosDABPE(dados, TLayoutDABPE::DABPE);
    const std::string textoQR = TextoQRCodePrincipal(TLayoutDABPE::DABPE);
    PreencherDadosDABPE(dados, TLayoutDABPE::DABPE);
    const report::TBitmap imagem = GerarImagemQRCodeUTF8(textoQR);

    report::TReport relatorio;
    relatorio.Name = "DABPE_" + Resposta.ChaveAcesso + ".pdf";
    relatorio.RegisterDataSet("DABPE", dados);
    relatorio.SetMainDataSet("DABPE");
    relatorio.LoadFromFile(ArquivoDABPe);
    if (!ListaTrecho.empty()) {
        // Filled and registered before AjustarTrechos points the bands at "VendaTrechoItem".
        PreencherTrechos(trechos);
        relatorio.RegisterDataSet("VendaTrechoItem", trechos);
        AjustarTrechos(relatorio, true, !Viagem.Plataforma.empty());
    }
    relatorio.Get<report::TPicture>("ImgQrCode").Assign(imagem);
    // Builds the pages from data and objects as they stand now, so later changes to either would
    // not show.
    relatorio.Prepare();
    // Preview or silent print alike: the PDF in the print folder.
    GravarNaPastaImpressao(relatorio, *this);
}

// Prints the boarding coupon or the purchase receipt. Success shows only in ImprimiuSegundaVia: a
// failure ends in a warning or in the error event, and the flag then keeps its earlier value.
void TZuBPE::ImprimirSegundaVia(bool pImprimeReciboCompra, report::TPDFExport* PDFExport)
{
    try {
        // The receipt has one fixed template. For the coupon, a customised file in the report
        // folder takes precedence over the standard one by merely being there.
        if (pImprimeReciboCompra)
            ArquivoDABPe = PastaReport() + "RECIBO_COMPRA.fr3";
        else if (Existe(PastaReport() + "DABPE_CUPOM_CUSTOMIZADO.fr3"))
            ArquivoDABPe = PastaReport() + "DABPE_CUPOM_CUSTOMIZADO.fr3";
        else
            ArquivoDABPe = PastaReport() + "DABPE_CUPOM.fr3";
        if (!Existe(ArquivoDABPe)) {
            DoOnErro(0, "Favor verificar se o arquivo existe: " + ArquivoDABPe);
            return;
        }
        data::TClientDataSet dados, trechos;
        CriarDadosDABPE(dados, TLayoutDABPE::SegundaVia);
        const std::string textoQR = TextoQRCodePrincipal(TLayoutDABPE::SegundaVia);
        PreencherDadosDABPE(dados, TLayoutDABPE::SegundaVia);
        const report::TBitmap imagemMonitriip = GerarImagemQRCodeISO88591(CodigoMonitriip());
        const report::TBitmap imagem = GerarImagemQRCodeUTF8(textoQR);

        report::TReport relatorio;
        relatorio.Name = "CUPOM_EMBARQUE_" + Resposta.ChaveAcesso + ".pdf";
        relatorio.RegisterDataSet("DABPE", dados);
        relatorio.SetMainDataSet("DABPE");
        relatorio.LoadFromFile(ArquivoDABPe);
        // The receipt takes only the record; the codes, the legs and the hiding of objects concern
        // the coupon.
        if (!pImprimeReciboCompra) {
            if (ListaTrecho.empty()) {
                relatorio.ObjectByName("DadosViagem").Visible = true;
            } else {
                PreencherTrechos(trechos);
                relatorio.RegisterDataSet("VendaTrechoItem", trechos);
                AjustarTrechos(relatorio, false, false);
                relatorio.ObjectByName("DadosViagem").Visible = false;
            }
            AtribuirImagem(relatorio, "ImgQrCode", imagem);
            AtribuirImagem(relatorio, "ImgQRCodeMonitriip", imagemMonitriip);
            // Reads the field filled from the two states: a trip within one state prints no
            // Monitriip code.
            if (dados.FieldByName("LinhaEstadual").AsInteger() == 1)
                relatorio.ObjectByName("DadosQRCodeMonitriip").Visible = false;
        }
        relatorio.Prepare();
        Exportar(relatorio, PDFExport, *this);
        // Set only after the export has returned, so an exception on the way leaves it untouched.
        ImprimiuSegundaVia = true;
    } catch (const std::exception& e) {
        Aviso(std::string(pImprimeReciboCompra ? "Ocorreu um erro ao imprimir recibo de compra."
                                               : "Ocorreu um erro ao imprimir cupom de embarque.") +
              "\r\n" + e.what());
    }
}

void TZuBPE::GerarImpressaoVoucherBPe(report::TPDFExport* PDFExport)
{
    // A customised coupon replaces the A4 print altogether. ImprimirSegundaVia finds the same file
    // by itself and fills the SegundaVia layout, so the A4 texts below are not produced on this
    // path.
    if (Existe(PastaReport() + "DABPE_CUPOM_CUSTOMIZADO.fr3")) {
        ArquivoDABPe = PastaReport() + "DABPE_CUPOM_CUSTOMIZADO.fr3";
        ImprimirSegundaVia(false, PDFExport);
        return;
    }
    try {
        using namespace report;
        ArquivoDABPe = PastaReport() + "DABPE_A4.fr3";
        if (!Existe(ArquivoDABPe)) {
            DoOnErro(0, "Favor verificar se o arquivo existe: " + ArquivoDABPe);
            rtl::Abort();
        }
        data::TClientDataSet dados, trechos;
        TReport relatorio;
        relatorio.Name = "CUPOM_EMBARQUE_" + Resposta.ChaveAcesso + ".pdf";
        // Registered while still without columns; they are created and filled further down. This
        // works because the report reads the data only at Prepare.
        relatorio.RegisterDataSet("DABPE", dados);
        relatorio.SetMainDataSet("DABPE");
        relatorio.LoadFromFile(ArquivoDABPe);

        CriarDadosDABPE(dados, TLayoutDABPE::Voucher);
        relatorio.Get<TMemo>("memVoucher").Text = TextoVoucher();
        relatorio.Get<TMemo>("mmDadosBPe").Text = TextoDadosBPe();
        relatorio.Get<TMemo>("mmDadosBPeCupom").Text = TextoDadosBPe();
        // Both memos get one line per payment in the same order, so form and amount stand beside
        // each other.
        relatorio.Get<TMemo>("mmFormaPagamento").Text = Juntar(LinhasFormaPagamento());
        relatorio.Get<TMemo>("mmValorPagamento").Text = Juntar(LinhasValorPagamento());

        const std::string textoQR = TextoQRCodePrincipal(TLayoutDABPE::Voucher);
        const std::string textoApp = LinkAppEmbarque();
        const std::string textoMonitriip = CodigoMonitriip();
        const std::string textoGuia = URLQRCodeGuiaPassageiro;

        // A blank company name means that there is no separate boarding fee. The three objects are
        // then hidden together, and their texts are left as the template has them.
        const bool taxa = !rtl::Trim(TaxaEmbarqueVirtual.Empresa_Nome).empty();
        if (taxa) {
            relatorio.Get<TMemo>("mmMensagemTaxaEmbarque").Text = TextoTaxaEmbarque();
            relatorio.Get<TQRCodeObject>("QRCodeTaxaEmbarque").Text = TaxaEmbarqueVirtual.Numero;
        }
        for (const char* nome : {"mmTituloTaxaEmbarque", "mmMensagemTaxaEmbarque", "QRCodeTaxaEmbarque"})
            relatorio.ObjectByName(nome).Visible = taxa;

        PreencherDadosDABPE(dados, TLayoutDABPE::Voucher);

        TBitmap imagem, imagemApp, imagemMonitriip, imagemGuia;
        // An empty text leaves its bitmap empty instead of encoding nothing. In practice this
        // concerns the main code and the passenger guide, as the app link and the Monitriip code
        // always have content.
        if (!textoQR.empty()) imagem = GerarImagemQRCodeUTF8(textoQR);
        if (!textoApp.empty()) imagemApp = GerarImagemQRCodeUTF8(textoApp);
        if (!textoMonitriip.empty()) imagemMonitriip = GerarImagemQRCodeISO88591(textoMonitriip);
        if (!textoGuia.empty()) imagemGuia = GerarImagemQRCodeISO88591(textoGuia);

        if (!ListaTrecho.empty()) {
            PreencherTrechos(trechos);
            relatorio.RegisterDataSet("VendaTrechoItem", trechos);
            AjustarTrechos(relatorio, false, false);
            relatorio.ObjectByName("DadosViagem").Visible = false;
        }
        AtribuirImagem(relatorio, "ImgQrCode", imagem);
        AtribuirImagem(relatorio, "ImgQRCodeAppEmbarque", imagemApp);
        AtribuirImagem(relatorio, "ImgQRCodeMonitriip", imagemMonitriip);
        AtribuirImagem(relatorio, "ImgQrCodeGuiaPassageiro", imagemGuia);
        // Without a guide address the picture is hidden along with the text that accompanies it;
        // both may be absent from the template.
        if (relatorio.Find<TPicture>("ImgQrCodeGuiaPassageiro") && textoGuia.empty()) {
            relatorio.ObjectByName("ImgQrCodeGuiaPassageiro").Visible = false;
            if (auto* direitos = relatorio.FindObject("mmDireitoDeveres")) direitos->Visible = false;
        }
        if (dados.FieldByName("LinhaEstadual").AsInteger() == 1) {
            relatorio.ObjectByName("ImgQRCodeMonitriip").Visible = false;
            relatorio.ObjectByName("ImgQRCodeMonitriip_Descricao").Visible = false;
        }
        // The insurance message decides alone. With it the texts are set and Page(1) is shown;
        // without it the two objects are hidden and the page keeps the visibility given in the
        // template.
        if (!SeguroViagem.Mensagem.empty()) {
            relatorio.Get<TMemo>("mmSeguroViagem").Text = SeguroViagem.Mensagem;
            relatorio.Get<TQRCodeObject>("mmQrCodeSeguroViagem").Text = SeguroViagem.QRCode;
            relatorio.Page(1).Visible = true;
        } else {
            relatorio.ObjectByName("mmSeguroViagem").Visible = false;
            relatorio.ObjectByName("mmQrCodeSeguroViagem").Visible = false;
        }
        // Comes after the last text, picture and visibility change, since the export writes what
        // was prepared here.
        relatorio.Prepare();
        Exportar(relatorio, PDFExport, *this);
    } catch (const std::exception& e) {
        Aviso(std::string("Ocorreu um erro ao imprimir cupom de embarque.") + "\r\n" + e.what());
    }
}
