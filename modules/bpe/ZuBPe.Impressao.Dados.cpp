// The data the BPe documents print: the one-record data set "DABPE" in its three layouts, the leg data
// set "VendaTrechoItem", the codes drawn on the documents (key in groups, boarding bar code, boarding-app
// link, Monitriip code) and the texts of the voucher print.
#include "modules/bpe/ZuBPe.h"

#include "common/ZuUtils.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/EAN13.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <string_view>
#include <vector>

namespace {

using data::TClientDataSet;
using data::TFieldType;
using TLayout = TZuBPE::TLayoutDABPE;

// One bit for each layout, so that Layouts can name several at once: I | S is 3 and covers the
// DABPE and the second copy. An & with the mask from Bit() then tells whether a layout declares
// the field.
enum : unsigned { I = 1, S = 2, V = 4 };

// One column of the data set. Types other than text carry a width of 0. A new field needs a row in
// kCampos and, for S or V, its exact name in kOrdemS as well; without that name CriarDadosDABPE
// never creates it in those layouts, and the Registro setters then skip it without an error.
struct Campo {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;       // characters of a text field
    unsigned Layouts;  // I, S, V
    // Zero means that there is no other width, and S and V then use Tamanho too.
    int TamanhoSV = 0; // another width in S and V
};

// Every field, in the order in which layout I declares them.
constexpr Campo kCampos[] = {
    {"AgenciaRazaoSocial", data::ftString, 60, I | S | V},
    {"AgenciaCNPJ", data::ftString, 20, I | S | V},
    {"AgenciaLogradouro", data::ftString, 60, I | S | V},
    {"AgenciaNumero", data::ftInteger, 0, I | S | V},
    {"AgenciaBairro", data::ftString, 60, I | S | V},
    {"AgenciaMunicipio", data::ftString, 60, I | S | V},
    {"AgenciaUF", data::ftString, 2, I | S | V},
    {"AgenciaUtilizarDados", data::ftBoolean, 0, I | S},
    {"EmitenteRazaoSocial", data::ftString, 60, I | S | V},
    {"EmitenteCNPJ", data::ftString, 20, I | S | V},
    {"EmitenteIE", data::ftString, 14, I | S | V},
    {"EmitenteLogradouro", data::ftString, 60, I | S | V},
    {"EmitenteNumero", data::ftInteger, 0, I | S | V},
    {"EmitenteBairro", data::ftString, 60, I | S | V},
    {"EmitenteMunicipio", data::ftString, 60, I | S | V},
    {"EmitenteUF", data::ftString, 2, I | S | V},
    {"Codigo", data::ftString, 5, I | S | V},
    {"Modelo", data::ftString, 10, I | S | V},
    {"Serie", data::ftString, 5, I | S | V},
    {"Bilhete", data::ftString, 10, I | S | V},
    {"Origem", data::ftString, 50, I | S | V},
    {"Destino", data::ftString, 50, I | S | V},
    {"OrigemDestino", data::ftString, 150, I | S | V},
    {"DataViagem", data::ftString, 10, I | S | V},
    {"HoraViagem", data::ftString, 5, I | S | V},
    {"DataSaida", data::ftString, 10, I | S | V},
    {"HoraSaida", data::ftString, 5, I | S | V},
    {"DataVenda", data::ftString, 10, I | S | V},
    {"HoraVenda", data::ftString, 5, I | S | V},
    {"Poltrona", data::ftString, 2, I | S | V},
    {"Plataforma", data::ftString, 25, I | S | V},
    {"LinhaPrefixo", data::ftString, 15, I | S | V},
    {"LinhaCodigo", data::ftString, 5, I | S},
    {"LinhaDescricao", data::ftString, 50, I | S | V},
    {"LinhaPassagemDescricao", data::ftString, 50, I | S | V},
    {"LinhaPassagemCodigo", data::ftString, 5, I | S | V},
    {"LinhaEstadual", data::ftInteger, 0, I | S | V},
    {"TipoServico", data::ftString, 35, I | S | V},
    {"Tarifa", data::ftCurrency, 0, I | S | V},
    {"Pedagio", data::ftCurrency, 0, I | S | V},
    {"Balsa", data::ftCurrency, 0, I | S | V},
    {"Seguro", data::ftCurrency, 0, I | S | V},
    {"Outros", data::ftCurrency, 0, I | S | V},
    {"TaxaEmbarque", data::ftCurrency, 0, I | S | V},
    {"ValorDesconto", data::ftCurrency, 0, I | S | V},
    {"ValorTotal", data::ftCurrency, 0, I | S | V},
    {"ValorAPagar", data::ftCurrency, 0, I | S | V},
    {"Troco", data::ftCurrency, 0, I | S | V},
    {"FormaPagamento", data::ftString, 80, V},
    {"PagamentoValor", data::ftString, 80, V},
    {"TipoPagamento1", data::ftString, 20, I | S | V},
    {"TipoPagamento2", data::ftString, 20, I | S | V},
    {"TipoPagamento3", data::ftString, 20, I | S | V},
    {"ValorPagamento1", data::ftCurrency, 0, I | S | V},
    {"ValorPagamento2", data::ftCurrency, 0, I | S | V},
    {"ValorPagamento3", data::ftCurrency, 0, I | S | V},
    {"ValorTributos", data::ftCurrency, 0, I | S | V},
    {"PercentualICMS", data::ftCurrency, 0, I | S | V},
    {"OutrosTributosPerc", data::ftCurrency, 0, I | S | V},
    {"OutrosTributosValor", data::ftCurrency, 0, I | S | V},
    {"TipoDesconto", data::ftString, 30, I | S | V},
    {"URLConsulta", data::ftString, 75, I | S | V},
    {"Chave", data::ftString, 55, I | S | V},
    {"Passageiro_Nome", data::ftString, 50, I | S | V},
    {"Passageiro_NumDoc", data::ftString, 14, I | S | V},
    {"Passageiro_CPF", data::ftString, 14, I},
    {"BPe_Numero", data::ftString, 9, I | S | V},
    {"BPe_Serie", data::ftString, 3, I | S | V},
    {"TipoEmissao", data::ftInteger, 0, I | S | V},
    {"DataEmissao", data::ftDate, 0, I | S | V},
    {"HoraEmissao", data::ftTime, 0, I | S | V},
    {"Protocolo", data::ftString, 20, I | S | V},
    {"DataAutorizacao", data::ftDate, 0, I | S | V},
    {"HoraAutorizacao", data::ftTime, 0, I | S | V},
    {"ViaImpressao", data::ftInteger, 0, I},
    {"ReducaoICMSRO", data::ftInteger, 0, I},
    {"ReducaoICMSInformacaoAdicional", data::ftString, 100, I},
    {"PassagemSubstituidaCodigo", data::ftString, 5, I | S | V},
    {"PassagemSubstituidaModelo", data::ftString, 7, I | S | V},
    {"PassagemSubstituidaSerie", data::ftString, 5, I | S | V, 3},
    {"PassagemSubstituidaBilhete", data::ftString, 10, I | S | V, 9},
    {"PassagemSubstituidaDataVenda", data::ftDateTime, 0, I | S | V},
    {"PassagemSubstituidaFormaPagamento", data::ftString, 25, I | S | V},
    {"Msg", data::ftString, 70, I | S | V},
    {"TipoMsg", data::ftString, 35, I | S | V},
    {"TipoViagem", data::ftString, 2, I | S | V},
    {"TarifaOriginal", data::ftCurrency, 0, I | S | V},
    {"ValorTotalPago", data::ftCurrency, 0, I},
    {"SujeitoAtraso", data::ftInteger, 0, I},
    {"TipoBilhete", data::ftString, 50, I | S},
    {"Tipo", data::ftString, 2, I | S},
    {"AgenteEmissao", data::ftString, 55, I},
    {"TipoBilh", data::ftString, 2, I | S | V},
    {"Intermediacao", data::ftCurrency, 0, I | S | V},
    {"VendaBilheteMensagem", data::ftString, 45, I | S | V},
    {"InformacaoAdicionalContribuinte", data::ftString, 5000, I},
    {"InformacaoSAC", data::ftString, 1000, I | S | V},
    {"ImprimirTituloExcessoBagagem", data::ftBoolean, 0, I},
    {"TipoBilheteAcompanhante", data::ftInteger, 0, I | S | V},
    {"MensagemProcon", data::ftString, 1000, I | S | V},
    {"MensagemIntransferivel", data::ftString, 100, I | S | V},
    {"MensagemRemarcacao", data::ftString, 300, I | S | V},
    {"MensagemDireitosDeveres", data::ftString, 300, I | S | V},
    {"MensagemEmbarque", data::ftString, 300, I | S | V},
    {"CodigoBarra", data::ftString, 13, S | V},
    {"NumeroCCE", data::ftString, 20, S | V},
    {"NumeroDAV", data::ftString, 20, S | V},
};

// The order of layout S; layout V keeps it, without the fields it does not declare and with its two
// payment texts after Troco.
constexpr std::string_view kOrdemS[] = {
    "AgenciaRazaoSocial", "AgenciaCNPJ", "AgenciaLogradouro", "AgenciaNumero", "AgenciaBairro", "AgenciaMunicipio",
    "AgenciaUF", "AgenciaUtilizarDados", "EmitenteRazaoSocial", "EmitenteCNPJ", "EmitenteIE", "EmitenteLogradouro",
    "EmitenteNumero", "EmitenteBairro", "EmitenteMunicipio", "EmitenteUF", "Codigo", "Modelo", "Serie", "Bilhete",
    "Origem", "Destino", "OrigemDestino", "DataViagem", "HoraViagem", "DataSaida", "HoraSaida", "DataVenda",
    "HoraVenda", "Poltrona", "Plataforma", "LinhaPrefixo", "LinhaCodigo", "LinhaDescricao", "LinhaPassagemDescricao",
    "LinhaPassagemCodigo", "LinhaEstadual", "TipoServico", "Tarifa", "Seguro", "Pedagio", "Balsa", "Outros",
    "TaxaEmbarque", "ValorDesconto", "ValorTotal", "ValorAPagar", "Troco", "FormaPagamento", "PagamentoValor",
    "TipoPagamento1", "TipoPagamento2", "TipoPagamento3", "ValorPagamento1", "ValorPagamento2", "ValorPagamento3",
    "ValorTributos", "PercentualICMS", "OutrosTributosValor", "OutrosTributosPerc", "TipoDesconto", "URLConsulta",
    "Chave", "Passageiro_Nome", "Passageiro_NumDoc", "BPe_Numero", "BPe_Serie", "TipoEmissao", "DataEmissao",
    "HoraEmissao", "Protocolo", "DataAutorizacao", "HoraAutorizacao", "PassagemSubstituidaCodigo",
    "PassagemSubstituidaModelo", "PassagemSubstituidaSerie", "PassagemSubstituidaBilhete",
    "PassagemSubstituidaDataVenda", "PassagemSubstituidaFormaPagamento", "Msg", "TipoMsg", "TipoViagem",
    "TarifaOriginal", "CodigoBarra", "TipoBilh", "Tipo", "Intermediacao", "VendaBilheteMensagem", "NumeroCCE",
    "NumeroDAV", "InformacaoSAC", "TipoBilheteAcompanhante", "MensagemProcon", "MensagemIntransferivel",
    "MensagemRemarcacao", "MensagemDireitosDeveres", "MensagemEmbarque", "TipoBilhete",
};

// Turns the layout into its mask for Campo::Layouts. A layout added to the enumeration needs its
// own case here, because a value without one falls through to the last return and is treated as
// the DABPE.
unsigned Bit(TLayout layout)
{
    switch (layout) {
    case TLayout::DABPE: return I;
    case TLayout::SegundaVia: return S;
    case TLayout::Voucher: return V;
    }
    return I;
}

// Adds one column with the width that the layout calls for. PassagemSubstituidaSerie, for example,
// gets 5 characters in the DABPE and 3 in the other two, while a field whose TamanhoSV is 0 gets
// the same width everywhere.
void Definir(data::TFieldDefs& defs, const Campo& c, TLayout layout)
{
    const int tamanho = layout != TLayout::DABPE && c.TamanhoSV ? c.TamanhoSV : c.Tamanho;
    defs.Add(c.Nome, c.Tipo, tamanho);
}

// Setters that leave alone a field the layout does not declare.
struct Registro {
    // Borrowed, not owned: the data set must outlive the Registro. The setters write to its
    // current record, so Append has to come before the first of them.
    TClientDataSet& ds;
    // FindField gives null for an unknown name, which lets PreencherDadosDABPE run a single list
    // of assignments for all three layouts. The price is that a misspelt name is skipped as
    // silently as a field the layout leaves out.
    void Texto(std::string_view nome, const std::string& v)
    {
        if (auto* f = ds.FindField(nome)) f->SetAsString(v);
    }
    void Inteiro(std::string_view nome, std::int64_t v)
    {
        if (auto* f = ds.FindField(nome)) f->SetAsLargeInt(v);
    }
    void Logico(std::string_view nome, bool v)
    {
        if (auto* f = ds.FindField(nome)) f->SetAsBoolean(v);
    }
    void Moeda(std::string_view nome, rtl::Currency v)
    {
        if (auto* f = ds.FindField(nome)) f->SetAsCurrency(v);
    }
    void DataHora(std::string_view nome, rtl::TDateTime v)
    {
        if (auto* f = ds.FindField(nome)) f->SetAsDateTime(v);
    }
    // Reads back what a setter stored in the current record, or zero if the layout has no such
    // field. Anything computed from it depends on the fields having been set earlier.
    rtl::Currency Valor(std::string_view nome) const
    {
        auto* f = ds.FindField(nome);
        return f ? f->AsCurrency() : rtl::Currency();
    }
    // A field that the layout does not declare counts as null, so a caller needs just this one
    // test before it adjusts a stored value.
    bool Nulo(std::string_view nome) const
    {
        auto* f = ds.FindField(nome);
        return !f || f->IsNull();
    }
};

// The time of a date-time cut to whole seconds, as its "hh:nn:ss" text reads back.
rtl::TDateTime HoraSegundos(rtl::TDateTime d) { return rtl::StrToTime(rtl::FormatDateTime("hh:nn:ss", d)); }

} // namespace

// Decides by the ticket's model alone, ignoring case and surrounding blanks, so " Voucher "
// counts. The answer selects the series and number fields, the QR code text and the headings of
// the voucher print.
bool TZuBPE::BilheteVoucher() const { return rtl::SameText(rtl::Trim(Passagem.BilheteModelo), "VOUCHER"); }

// Tells whether the intermediation is added to the printed amounts. PreencherDadosDABPE and
// LinhasValorPagamento both ask here, which keeps the amounts in the data set and those in the
// payment memo on the same rule.
bool TZuBPE::RegraIntermediacao() const
{
    return ImprimeIntermediacaoCupomEmbarque && Passagem.BilheteModelo != "VOUCHER";
}

// Puts a blank after every fourth character, the last group included: "12345678" becomes "1234
// 5678 ". A key of 44 characters therefore grows by 11 blanks to 55, which is exactly the width of
// the field "Chave"; a wider grouping text would no longer fit.
std::string TZuBPE::FormatarChaveAcesso(const std::string& chave)
{
    std::string out;
    for (std::size_t i = 0; i < chave.size(); ++i) {
        out += chave[i];
        if (i % 4 == 3) out += ' ';
    }
    return out;
}

// Expects the twelve leading digits, without the check digit. EAN-13 weights them 1 and 3 in turn
// from the left, and the check digit brings the sum up to a multiple of ten.
std::int32_t TZuBPE::DigitoVerificadorEAN13(const std::string& digitos12)
{
    return report::EAN13CheckDigit(digitos12);
}

// Four fixed digits, eight of the boarding sequence and one check digit make the 13 characters of
// the field "CodigoBarra". For sequence 12 the base is "005300000012"; its weighted sum is 6 + 3 *
// 5 = 21, so the check digit is 9 and the code reads "0053000000129".
std::string TZuBPE::CodigoBarra() const
{
    const std::string base = "0053" + IntZero(Passagem.SequencialEmbarque, 8);
    return base + std::to_string(DigitoVerificadorEAN13(base));
}

// Carries two different times: departure_travel is that of the trip, departure that of the
// passenger's boarding. Because of the fixed beginning the result is never empty, even for a
// ticket with blank fields.
std::string TZuBPE::LinkAppEmbarque() const
{
    return "vuzorirazavur/boarding?type=manual&identification=" + std::to_string(Passagem.PassagemId) +
           "&code=" + Passagem.OrigemCodigo + "&line=" + Viagem.CodigoLinha +
           "&departure_travel=" + rtl::DateTimeToStr(Viagem.DataHoraViagem) +
           "&departure=" + rtl::DateTimeToStr(Passagem.DataHoraEmbarque) + "&direction=" + Viagem.Sentido;
}

// Drops hyphens and both kinds of slash and keeps everything else, blanks included: "12-3456/78"
// becomes "12345678". CodigoMonitriip calls it before padding, so that the separators do not use
// up places of the fixed-width field.
std::string TZuBPE::RemoverSeparadores(const std::string& texto)
{
    std::string out;
    for (char c : texto)
        if (c != '-' && c != '/' && c != '\\') out += c;
    return out;
}

// Builds a text of fixed-width parts without separators, so a reader can find each part only by
// its position; a change in the width or order of one part shifts all that follow. With each part
// at its stated width the text has 138 characters when MonitriipDIS30 is set and 118 otherwise.
std::string TZuBPE::CodigoMonitriip() const
{
    // The key and the number come from the service's reply, also in contingency, where the printed
    // key is taken from Identificacao instead. Together they fill the first 53 positions.
    std::string codigo = StrZero(Resposta.ChaveAcesso, 44) + Int64Zero(Resposta.Numero, 9);
    // The two variants differ in the source, the width and the padding of the line prefix:
    // PrefixoLinha filled with blanks on the right to 12, or PrefixoLinhaSGP filled with zeros to
    // 8.
    if (Viagem.MonitriipDIS30)
        codigo += PadR(RemoverSeparadores(Viagem.PrefixoLinha), 12, U' ');
    else
        codigo += StrZero(RemoverSeparadores(Viagem.PrefixoLinhaSGP), 8);
    // Fourteen digits of the trip's date and time, not of the boarding. In these format strings
    // "nn" stands for the minutes, because "mm" is the month.
    codigo += rtl::FormatDateTime("yyyymmdd", Viagem.DataHoraViagem) + rtl::FormatDateTime("hhnnss", Viagem.DataHoraViagem);
    // Adjacent literals join into one run of 31 zeros (2 + 10 + 5 + 14); they are kept apart to
    // show the width of each part.
    codigo += "00" "0000000000" "00000" "00000000000000";
    // The ending is 28 characters, four codes of 7 for origin and destination, or 12 zeros in the
    // other variant.
    if (Viagem.MonitriipDIS30)
        codigo += StrZero(Passagem.OrigemCodigoIBGE, 7) + StrZero(Passagem.OrigemCodigoInstalacaoANTT, 7) +
                  StrZero(Passagem.DestinoCodigoIBGE, 7) + StrZero(Passagem.DestinoCodigoInstalacaoANTT, 7);
    else
        codigo += "000000" "000000";
    return codigo;
}

// Chooses the text in two steps: first by layout and ticket model, then, under emission type 2, by
// replacing that choice with the signed key. The replacement applies to vouchers and copies as
// well. The print methods call this before PreencherDadosDABPE; the method is not const, so keep
// that order unless AssinarChaveQRCode is known to leave alone the fields printed later.
std::string TZuBPE::TextoQRCodePrincipal(TLayoutDABPE layout)
{
    std::string texto;
    if (layout == TLayoutDABPE::SegundaVia)
        texto = LinkAppEmbarque();
    else if (BilheteVoucher())
        texto = URLQRCodeVoucher + std::to_string(Passagem.PassagemId);
    else
        texto = Resposta.URLQRCode;
    if (Identificacao.TipoEmissao == 2) {
        // The DABPE keeps the reply's code when the service answered 107 or 108; the copies always sign.
        const bool manter =
            layout == TLayoutDABPE::DABPE && (Resposta.CodigoStatus == 107 || Resposta.CodigoStatus == 108);
        if (!manter) texto = AssinarChaveQRCode();
    }
    return texto;
}

// Leaves the data set open and empty, with the columns of the layout. Whatever it held before is
// lost, so it has to run before PreencherDadosDABPE and not between two records.
void TZuBPE::CriarDadosDABPE(data::TClientDataSet& ds, TLayoutDABPE layout)
{
    // The definitions can be replaced only while the data set is closed.
    ds.Close();
    ds.FieldDefs().Clear();
    const unsigned bit = Bit(layout);
    if (layout == TLayoutDABPE::DABPE) {
        // The table itself gives the column order of the DABPE, so moving a row in kCampos moves
        // the column.
        for (const Campo& c : kCampos)
            if (c.Layouts & I) Definir(ds.FieldDefs(), c, layout);
    } else {
        // Here kOrdemS gives the order and kCampos the type, width and membership. TipoBilhete,
        // the last name in the list, is marked I | S, so the second copy gets it and the voucher
        // passes over it.
        for (std::string_view nome : kOrdemS)
            for (const Campo& c : kCampos)
                if (nome == c.Nome && (c.Layouts & bit)) Definir(ds.FieldDefs(), c, layout);
    }
    ds.CreateDataSet();
}

// Appends and posts one record from the ticket's members. The data set must have been created with
// the same layout: the setters would skip missing columns, but the branches on the layout would
// fill the wrong set of values. Several steps read back fields written earlier in the same record,
// so the order of the assignments matters.
void TZuBPE::PreencherDadosDABPE(data::TClientDataSet& ds, TLayoutDABPE layout)
{
    const bool dabpe = layout == TLayoutDABPE::DABPE;
    const bool voucher = BilheteVoucher();
    const bool contingencia = Identificacao.TipoEmissao == 2;
    // The coupon and the voucher print carry the intermediation inside the fare, payments and totals.
    const rtl::Currency extra = !dabpe && RegraIntermediacao() ? Valor.Intermediacao : rtl::Currency();
    Registro r{ds};

    ds.Append();
    r.Texto("AgenciaRazaoSocial", Agencia.RazaoSocial);
    r.Texto("AgenciaCNPJ", Agencia.CNPJ);
    r.Texto("AgenciaLogradouro", Agencia.Endereco.Logradouro);
    r.Inteiro("AgenciaNumero", Agencia.Endereco.Numero);
    r.Texto("AgenciaBairro", Agencia.Endereco.Bairro);
    r.Texto("AgenciaMunicipio", Agencia.Endereco.NomeMunicipio);
    r.Texto("AgenciaUF", Agencia.Endereco.UF);
    r.Logico("AgenciaUtilizarDados", Agencia.UtilizarDados);
    r.Texto("EmitenteRazaoSocial", Emitente.RazaoSocial);
    r.Texto("EmitenteCNPJ", Emitente.CNPJ);
    r.Texto("EmitenteIE", Emitente.InscricaoEstadual);
    r.Texto("EmitenteLogradouro", Emitente.Endereco.Logradouro);
    r.Inteiro("EmitenteNumero", Emitente.Endereco.Numero);
    r.Texto("EmitenteBairro", Emitente.Endereco.Bairro);
    r.Texto("EmitenteMunicipio", Emitente.Endereco.NomeMunicipio);
    r.Texto("EmitenteUF", Emitente.Endereco.UF);

    r.Texto("Codigo", Passagem.BilheteCodigo);
    r.Texto("Modelo", Passagem.BilheteModelo);
    // Parsed once for both branches below. When the text is no number, bilheteNumerico is false
    // and numeroBilhete is not used.
    std::int64_t numeroBilhete = 0;
    const bool bilheteNumerico = rtl::TryStrToInt64(rtl::Trim(Passagem.BilheteNumero), numeroBilhete);
    // A voucher is identified by the ticket's own series and number, other tickets by those of the
    // service's reply. Going through the integer strips leading zeros, so "000123" prints as
    // "123"; a number with letters is printed as it stands.
    if (voucher) {
        r.Texto("Serie", Passagem.BilheteSerie);
        r.Texto("Bilhete", bilheteNumerico ? std::to_string(numeroBilhete) : Passagem.BilheteNumero);
    } else {
        r.Texto("Serie", Int64Zero(Resposta.Serie, 3));
        // Only the DABPE falls back on the ticket's own number when the reply has none; the copies
        // print the reply's number even when it is 0.
        const std::int64_t numero = dabpe && Resposta.Numero == 0 && bilheteNumerico ? numeroBilhete : Resposta.Numero;
        r.Texto("Bilhete", std::to_string(numero));
    }
    r.Texto("Origem", Passagem.OrigemDescricao + " (" + Passagem.OrigemUF + ")");
    r.Texto("Destino", Passagem.DestinoDescricao + " (" + Passagem.DestinoUF + ")");
    // Uses the two fields just stored, hence already cut to 50 characters each. The markup adds at
    // most 33, so the longest text has 133 characters and fits the 150 of the column. The voucher
    // layout keeps both places on one line; the others break after the origin.
    r.Texto("OrigemDestino", "Origem: <b>" + ds.FieldByName("Origem").AsString() + "</b>" +
                                 (layout == TLayoutDABPE::Voucher ? "" : "\r") + " Destino: <b>" +
                                 ds.FieldByName("Destino").AsString() + "</b>");
    // Despite their names, DataViagem and HoraViagem hold the passenger's boarding time, and
    // DataSaida and HoraSaida below hold the time of the trip.
    r.Texto("DataViagem", rtl::FormatDateTime("dd/mm/yyyy", Passagem.DataHoraEmbarque));
    r.Texto("HoraViagem", rtl::FormatDateTime("hh:nn", Passagem.DataHoraEmbarque));
    r.Texto("DataSaida", rtl::FormatDateTime("dd/mm/yyyy", Viagem.DataHoraViagem));
    r.Texto("HoraSaida", rtl::FormatDateTime("hh:nn", Viagem.DataHoraViagem));
    // The sale is dated by the ticket's own emission time, whereas DataEmissao further down uses
    // the time at which the service received it.
    r.Texto("DataVenda", rtl::FormatDateTime("dd/mm/yyyy", Identificacao.DataHoraEmissao));
    r.Texto("HoraVenda", rtl::FormatDateTime("hh:nn:ss", Identificacao.DataHoraEmissao));
    r.Texto("Poltrona", Viagem.Poltrona);
    r.Texto("Plataforma", Viagem.Plataforma);
    r.Texto("LinhaPrefixo", Viagem.PrefixoLinha);
    r.Texto("LinhaCodigo", Viagem.CodigoLinha);
    r.Texto("LinhaDescricao", Viagem.DescricaoLinha);
    r.Texto("LinhaPassagemDescricao", Viagem.DescricaoLinhaPassagem);
    r.Texto("LinhaPassagemCodigo", Viagem.CodigoLinhaPassagem);
    // 1 when origin and destination lie in the same state, for example "SP" and "SP". The coupon
    // and the voucher print read this field back to hide the Monitriip code.
    r.Inteiro("LinhaEstadual", Passagem.OrigemUF == Passagem.DestinoUF ? 1 : 0);
    r.Texto("TipoServico", Viagem.TipoServicoDescricao);

    // Value components: the last one of each type is printed; other types are not.
    for (const TZuBPe_ValorComponente& c : Valor.Componentes) {
        // A component type that does not occur leaves its field null instead of zero, which the
        // check on "Tarifa" after the loop relies on.
        const rtl::Currency valor(c.Valor);
        if (c.Tipo == "01")
            r.Moeda("Tarifa", valor + extra);
        else if (c.Tipo == "02")
            r.Moeda("Pedagio", valor);
        else if (c.Tipo == "99")
            r.Moeda("Balsa", valor);
        else if (c.Tipo == "03")
            r.Moeda("TaxaEmbarque", valor);
        else if (c.Tipo == "04")
            r.Moeda("Seguro", valor);
    }
    // The DABPE of a voucher shows the fare without the intermediation it carries.
    if (dabpe && voucher && Valor.Intermediacao > rtl::Currency() && !r.Nulo("Tarifa"))
        r.Moeda("Tarifa", r.Valor("Tarifa") - Valor.Intermediacao);
    r.Moeda("ValorDesconto", rtl::Currency(Valor.Desconto));
    // With a fare of 100, a total of 100 and an intermediation of 5 under RegraIntermediacao, the
    // copies show 105 for both, while the DABPE keeps 100 because extra is zero there.
    r.Moeda("ValorTotal", rtl::Currency(Valor.Total) + extra);
    r.Moeda("ValorAPagar", rtl::Currency(Valor.Pago) + extra);
    r.Moeda("Troco", rtl::Currency());

    // The voucher print writes its payments into memos through LinhasFormaPagamento and
    // LinhasValorPagamento, so its payment columns stay null.
    if (layout != TLayoutDABPE::Voucher) {
        // The data set has columns for three payments; a fourth one is not printed. The index is
        // raised by one because the column names end in 1 to 3.
        for (std::size_t i = 0; i < Pagamento.size() && i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            // StrToInt raises an exception if the form of payment is not numeric, and the record
            // is then never posted.
            r.Texto("TipoPagamento" + n, DescricaoFormaPagamento(rtl::StrToInt(Pagamento[i].Forma)));
            r.Moeda("ValorPagamento" + n, rtl::Currency(Pagamento[i].Valor) + extra);
        }
    }
    r.Moeda("ValorTributos", rtl::Currency(Impostos.ICMS.Valor));
    r.Moeda("PercentualICMS", rtl::Currency(Impostos.ICMS.Aliquota));
    r.Moeda("OutrosTributosPerc", rtl::Currency(Impostos.ICMS.PercentualOutrosTributos));
    r.Moeda("OutrosTributosValor", rtl::Currency(Impostos.ICMS.ValorOutrosTributos));
    r.Texto("TipoDesconto", DescricaoTipoDesconto(Valor.TipoDesconto));

    // In contingency the DABPE takes the address from Identificacao, whereas the copies keep the
    // one from the reply. The key on the next line follows contingency alone, in every layout.
    r.Texto("URLConsulta", dabpe && contingencia ? Identificacao.URLConsulta : Resposta.URLConsulta);
    r.Texto("Chave", FormatarChaveAcesso(contingencia ? Identificacao.ChaveAcesso : Resposta.ChaveAcesso));
    r.Texto("Passageiro_Nome", Passagem.Passageiro.Nome);
    r.Texto("Passageiro_NumDoc", Passagem.Passageiro.NumeroDocumento);
    r.Texto("Passageiro_CPF", Passagem.Passageiro.CPF);
    // Number and series follow the same source as the key, so the three belong together: all from
    // Identificacao in contingency, all from the reply otherwise. Number 123 prints as
    // "000000123".
    r.Texto("BPe_Numero", contingencia ? IntZero(Identificacao.Numero, 9) : Int64Zero(Resposta.Numero, 9));
    r.Texto("BPe_Serie", contingencia ? StrZero(Identificacao.Serie, 3) : Int64Zero(Resposta.Serie, 3));
    r.Inteiro("TipoEmissao", Identificacao.TipoEmissao);
    // The single time of the reply feeds both pairs of fields, so emission and authorization show
    // the same moment. It is split into a pure date and a time in whole seconds to match the
    // ftDate and ftTime columns.
    const rtl::TDateTime recebimento = Resposta.DataHoraRecebimento;
    r.DataHora("DataEmissao", rtl::DateOf(recebimento));
    r.DataHora("HoraEmissao", HoraSegundos(recebimento));
    r.Texto("Protocolo", Resposta.Protocolo);
    r.DataHora("DataAutorizacao", rtl::DateOf(recebimento));
    r.DataHora("HoraAutorizacao", HoraSegundos(recebimento));
    // Outside contingency the copy number stays null. Only the DABPE declares this column, so the
    // copies ignore the call in either case.
    if (contingencia) r.Inteiro("ViaImpressao", Identificacao.ViaImpressao);
    r.Inteiro("ReducaoICMSRO", ReducaoICMSRO ? 1 : 0);
    r.Texto("ReducaoICMSInformacaoAdicional", ReducaoICMSRO ? ReducaoICMSInformacaoAdicional : std::string());

    // The number decides whether a ticket was replaced; without one the whole group stays null,
    // even if other members of PassagemSubstituida are filled.
    if (!PassagemSubstituida.BilheteNumero.empty()) {
        r.Texto("PassagemSubstituidaCodigo", PassagemSubstituida.BilheteCodigo);
        r.Texto("PassagemSubstituidaModelo", PassagemSubstituida.BilheteModelo);
        r.Texto("PassagemSubstituidaSerie", PassagemSubstituida.BilheteSerie);
        r.Texto("PassagemSubstituidaBilhete", PassagemSubstituida.BilheteNumero);
        r.DataHora("PassagemSubstituidaDataVenda", PassagemSubstituida.DataHoraVenda);
        r.Texto("PassagemSubstituidaFormaPagamento", PassagemSubstituida.FormaPagamento);
    }
    r.Texto("Msg", Valor.Msg);
    r.Texto("TipoMsg", Valor.TipoMsg);
    r.Texto("TipoViagem", Viagem.TipoViagem);
    r.Moeda("TarifaOriginal", Valor.TarifaOriginal);
    r.Inteiro("SujeitoAtraso", Viagem.SujeitoAtraso);
    r.Texto("TipoBilhete", Passagem.TipoBilhete);
    r.Texto("Tipo", Passagem.Tipo);
    r.Texto("AgenteEmissao", Passagem.AgenteEmissao);
    r.Texto("TipoBilh", Passagem.TipoBilh);
    r.Moeda("Intermediacao", Valor.Intermediacao);
    r.Texto("VendaBilheteMensagem", Passagem.VendaBilheteMensagem);
    r.Texto("InformacaoAdicionalContribuinte", InformacoesAdicionais.Contribuinte);
    r.Texto("InformacaoSAC", Passagem.InformacaoSAC);
    r.Logico("ImprimirTituloExcessoBagagem", Passagem.ImprimirTituloExcessoBagagem);
    r.Inteiro("TipoBilheteAcompanhante", TipoBilheteAcompanhante);
    r.Texto("MensagemProcon", Passagem.MensagemProcon);
    r.Texto("MensagemIntransferivel", Passagem.MensagemIntransferivel);
    r.Texto("MensagemRemarcacao", Passagem.MensagemRemarcacao);
    r.Texto("MensagemDireitosDeveres", Passagem.MensagemDireitosDeveres);
    r.Texto("MensagemEmbarque", Passagem.MensagemEmbarque);
    if (dabpe) {
        // Computed from the stored fields, so it must come after the components, the discount and
        // the intermediation. For a voucher whose fare component of 103 contains an intermediation
        // of 3, "Tarifa" was lowered to 100 above, and adding the 3 here gives 103 again instead
        // of 106.
        r.Moeda("ValorTotalPago", r.Valor("Tarifa") - r.Valor("ValorDesconto") + r.Valor("TaxaEmbarque") +
                                      r.Valor("Intermediacao") + r.Valor("Pedagio") + r.Valor("Seguro") +
                                      r.Valor("Balsa"));
    } else {
        // Sequence 0 means that no boarding number is present; the field then stays null and no
        // code is formed from zeros.
        if (Passagem.SequencialEmbarque != 0) r.Texto("CodigoBarra", CodigoBarra());
        r.Texto("NumeroCCE", Passagem.NumeroCCE);
        r.Texto("NumeroDAV", Passagem.NumeroDAV);
    }
    ds.Post();
}

// Rebuilds the data set from ListaTrecho, one record per leg in list order, and discards any
// earlier content. An empty list gives an open data set without records, but the print methods
// call this only when there are legs.
void TZuBPE::PreencherTrechos(data::TClientDataSet& ds) const
{
    ds.Close();
    auto& defs = ds.FieldDefs();
    defs.Clear();
    defs.Add("Poltrona", data::ftString, 2);
    // The spelling "Origen" has to match the names used in the loop below, since FieldByName is
    // used there without a check.
    defs.Add("Origen", data::ftString, 30);
    defs.Add("Destino", data::ftString, 30);
    defs.Add("CodigoEmpresa", data::ftString, 5);
    defs.Add("Modelo", data::ftString, 10);
    defs.Add("Serie", data::ftString, 5);
    defs.Add("NumeroBilhete", data::ftString, 10);
    // The two composed texts are what AjustarTrechos binds to the report's memos. Wide enough for
    // their longest content: 30 + 3 + 30 + 12 + 2 = 77 characters for "Trecho" and 39 for
    // "dadosBilhete".
    defs.Add("Trecho", data::ftString, 120);
    defs.Add("dadosBilhete", data::ftString, 120);
    ds.CreateDataSet();
    for (const TZuBPe_Trecho& t : ListaTrecho) {
        ds.Append();
        ds.FieldByName("Poltrona").SetAsString(t.Poltrona);
        ds.FieldByName("Origen").SetAsString(t.Origen);
        ds.FieldByName("Destino").SetAsString(t.Destino);
        ds.FieldByName("CodigoEmpresa").SetAsString(t.CodigoEmpresa);
        ds.FieldByName("Modelo").SetAsString(t.Modelo);
        ds.FieldByName("Serie").SetAsString(t.Serie);
        ds.FieldByName("NumeroBilhete").SetAsString(t.NumeroBilhete);
        // Built from the values as stored (cut to their widths).
        auto v = [&](const char* nome) { return ds.FieldByName(nome).AsString(); };
        ds.FieldByName("Trecho").SetAsString(v("Origen") + " x " + v("Destino") + " - Poltrona " + v("Poltrona"));
        ds.FieldByName("dadosBilhete")
            .SetAsString(v("CodigoEmpresa") + " / " + v("Modelo") + " / " + v("Serie") + " / " + v("NumeroBilhete"));
        ds.Post();
    }
    // Appending leaves the cursor on the last leg; this puts it back on the first.
    ds.First();
}

// ---- Texts of the voucher print ----------------------------------------------------------------

std::string TZuBPE::TextoVoucher() const { return BilheteVoucher() ? "VOUCHER" : "BILHETE DE PASSAGEM ELETRÔNICO"; }

// A voucher is described with the ticket's own code, model, series and number, any other ticket
// with the data of the service's reply. The series is padded there, so series 1 reads "001".
std::string TZuBPE::TextoDadosBPe() const
{
    if (BilheteVoucher())
        return "VOUCHER | " + Passagem.BilheteCodigo + " | " + Passagem.BilheteModelo + " | " + Passagem.BilheteSerie +
               " | " + Passagem.BilheteNumero;
    return "BP-e N° " + std::to_string(Resposta.Numero) + " | " + "N° Série " + Int64Zero(Resposta.Serie, 3) +
           " | Data Autorização " + rtl::FormatDateTime("dd/mm/yyyy", Resposta.DataHoraRecebimento) +
           " | Hora autorização: " + rtl::FormatDateTime("hh:nn:ss", Resposta.DataHoraRecebimento);
}

// One line for each payment, in list order and without the limit of three that the data set has.
// LinhasValorPagamento walks the same list, and the print sets the two results side by side, so a
// payment skipped in one must be skipped in the other.
std::vector<std::string> TZuBPE::LinhasFormaPagamento() const
{
    std::vector<std::string> linhas;
    for (const TZuBPe_Pagamento& p : Pagamento) linhas.push_back(DescricaoFormaPagamento(rtl::StrToInt(p.Forma)));
    return linhas;
}

std::vector<std::string> TZuBPE::LinhasValorPagamento() const
{
    // No check of the layout is needed, as this text serves the voucher print alone;
    // PreencherDadosDABPE has to exclude the DABPE itself.
    const rtl::Currency extra = RegraIntermediacao() ? Valor.Intermediacao : rtl::Currency();
    std::vector<std::string> linhas;
    for (const TZuBPe_Pagamento& p : Pagamento) linhas.push_back(FormatarMoeda(rtl::Currency(p.Valor) + extra));
    return linhas;
}

// Meant to be called when the boarding-fee company is filled; GerarImpressaoVoucherBPe checks that
// first. The tariff appears only with a description and the value only above zero, while the line
// breaks between them are written in either case.
std::string TZuBPE::TextoTaxaEmbarque() const
{
    const TZuBPe_TaxaEmbarqueVirtual& t = TaxaEmbarqueVirtual;
    const std::string crlf = "\r\n";
    auto dataHora = [](rtl::TDateTime d) { return rtl::FormatDateTime("dd/mm/yyyy hh:nn:ss", d); };
    std::string texto = "Empresa: " + t.Empresa_Nome + " " + dataHora(t.DataHoraImpressao) + crlf + "Origem: " +
                        t.Origem_Nome + crlf + "Destino: " + t.Destino_Nome + crlf + crlf +
                        "Data/Hora embarque: " + dataHora(t.DataHoraEmbarque) + crlf + "Numero: " + t.Numero;
    if (!t.Tarifa_Descricao.empty()) texto += " / Tarifa: " + t.Tarifa_Descricao;
    texto += crlf + crlf;
    if (t.Valor > rtl::Currency()) texto += "Valor: R$ " + FormatarMoeda(t.Valor);
    return texto;
}
