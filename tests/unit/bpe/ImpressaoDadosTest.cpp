// The data the BPe documents print: the "DABPE" record in its three layouts (VOUCHER test, the
// intermediation rule, value components, payments, contingency), the legs, the codes drawn on the
// documents and the texts of the voucher print.
#include "tests/unit/bpe/ImpressaoTeste.h"

#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

using namespace bpetest;
using L = TZuBPE::TLayoutDABPE;

namespace {

// Checks what the ticket documents print by filling a TZuBPE and reading back the record, texts
// and codes it produces. Registro pairs the two calls a record needs, first declaring the fields
// of a layout and then filling them from the component, and offers short readers by field name. It
// is a snapshot: later changes to the component show only in a new Registro, which is why the
// tests build one after changing a value. The contingency test also needs a key file in the
// temporary home, because its QR address is signed.
struct Registro {
    data::TClientDataSet ds;
    Registro(TZuBPE& c, L layout)
    {
        TZuBPE::CriarDadosDABPE(ds, layout);
        c.PreencherDadosDABPE(ds, layout);
    }
    std::string Texto(const char* campo) const { return ds.FieldByName(campo).AsString(); }
    double Valor(const char* campo) const { return ds.FieldByName(campo).AsCurrency().ToDouble(); }
    // Separates a field left unset from one holding zero or empty text, which Valor and Texto
    // alone would not show.
    bool Nulo(const char* campo) const { return ds.FieldByName(campo).IsNull(); }
    bool Tem(const char* campo) const { return ds.FindField(campo) != nullptr; }
};

} // namespace

TEST(DadosDABPe, LayoutsDeclareTheirFieldsInTheirOrder)
{
    data::TClientDataSet i, s, v;
    TZuBPE::CriarDadosDABPE(i, L::DABPE);
    TZuBPE::CriarDadosDABPE(s, L::SegundaVia);
    TZuBPE::CriarDadosDABPE(v, L::Voucher);
    // S puts Seguro after Tarifa; V adds its two payment texts after Troco; S and V end differently.
    auto nomes = [](const data::TClientDataSet& ds, int de, int n) {
        std::string out;
        for (int k = de; k < de + n; ++k) out += ds.Fields(k).FieldName() + " ";
        return out;
    };
    EXPECT_EQ(nomes(i, 38, 4), "Tarifa Pedagio Balsa Seguro ");
    EXPECT_EQ(nomes(s, 38, 4), "Tarifa Seguro Pedagio Balsa ");
    EXPECT_EQ(nomes(v, 45, 3), "Troco FormaPagamento PagamentoValor ");
    EXPECT_EQ(s.Fields(s.FieldCount() - 1).FieldName(), "TipoBilhete");
    EXPECT_EQ(v.Fields(v.FieldCount() - 1).FieldName(), "MensagemEmbarque");
    for (const char* campo : {"AgenciaUtilizarDados", "LinhaCodigo", "Tipo", "TipoBilhete"}) {
        EXPECT_NE(s.FindField(campo), nullptr) << campo;
        EXPECT_EQ(v.FindField(campo), nullptr) << campo;
    }
    for (const char* campo : {"Passageiro_CPF", "ViaImpressao", "ValorTotalPago", "AgenteEmissao"})
        EXPECT_EQ(s.FindField(campo), nullptr) << campo;
    EXPECT_EQ(i.FindField("CodigoBarra"), nullptr);
    // The same field has a different width in different layouts, so a longer value can fit one
    // document and not another.
    EXPECT_EQ(i.FieldByName("PassagemSubstituidaSerie").Size(), 5);
    EXPECT_EQ(s.FieldByName("PassagemSubstituidaSerie").Size(), 3);
    EXPECT_EQ(v.FieldByName("PassagemSubstituidaBilhete").Size(), 9);
}

TEST(DadosDABPe, RecordOfAnAuthorisedTicket)
{
    TZuBPE c;
    PreencherImpressao(c);
    c.Viagem.Plataforma = "Plataforma 12";
    c.PassagemSubstituida.BilheteNumero = "0000000099";
    c.PassagemSubstituida.BilheteSerie = "001";
    c.Passagem.Passageiro.Nome = std::string(60, 'x'); // cut to its 50 characters
    // The substituted ticket and the long name have to be set before this line, since the record
    // is filled in the constructor.
    Registro r(c, L::DABPE);
    EXPECT_EQ(r.Texto("AgenciaRazaoSocial"), "Agência Central de Curitiba");
    EXPECT_EQ(r.Texto("Serie"), "001");
    // The number appears in two forms: plain "17" here, and padded to nine digits in BPe_Numero.
    EXPECT_EQ(r.Texto("Bilhete"), "17");
    EXPECT_EQ(r.Texto("Origem"), "Curitiba (PR)");
    EXPECT_EQ(r.Texto("OrigemDestino"), "Origem: <b>Curitiba (PR)</b>\r Destino: <b>Londrina (SP)</b>");
    EXPECT_EQ(r.Texto("DataViagem"), "03/05/2019");
    EXPECT_EQ(r.Texto("HoraViagem"), "22:00");
    EXPECT_EQ(r.Texto("HoraVenda"), "14:20");
    EXPECT_EQ(r.Texto("LinhaEstadual"), "0");
    // The 44 digits become eleven groups of four, the last one also followed by a space.
    EXPECT_EQ(r.Texto("Chave"), "4119 0512 3456 7800 0190 6300 1000 0000 1710 0000 0171 ");
    EXPECT_EQ(r.Texto("BPe_Numero"), "000000017");
    EXPECT_EQ(r.Texto("TipoPagamento1"), "Dinheiro");
    EXPECT_EQ(r.Texto("Passageiro_Nome"), std::string(50, 'x'));
    EXPECT_EQ(r.Texto("DataAutorizacao"), "03/05/2019");
    EXPECT_EQ(r.Texto("HoraAutorizacao"), "14:20:31");
    EXPECT_EQ(r.Texto("PassagemSubstituidaBilhete"), "0000000099");
    EXPECT_DOUBLE_EQ(r.Valor("Tarifa"), 93.8);
    EXPECT_DOUBLE_EQ(r.Valor("Pedagio"), 5);
    // The total is the sum of the printed components, 93.8 + 5 = 98.8.
    EXPECT_DOUBLE_EQ(r.Valor("ValorTotalPago"), 98.8);
    EXPECT_DOUBLE_EQ(r.Valor("Troco"), 0);
    EXPECT_TRUE(r.Nulo("Outros"));
    EXPECT_TRUE(r.Nulo("ViaImpressao")); // contingency only
    EXPECT_TRUE(r.Nulo("TipoPagamento2"));

    // The DABPE falls back on the ticket's own number while the reply has none; the coupon does not.
    c.Resposta.Numero = 0;
    EXPECT_EQ(Registro(c, L::DABPE).Texto("Bilhete"), "17");
    EXPECT_EQ(Registro(c, L::SegundaVia).Texto("Bilhete"), "0");
}

TEST(DadosDABPe, VoucherTestIsLooseAndTheIntermediationRuleExact)
{
    // With an intermediation of 2.5 and a fare of 50, the fare column can only be 47.5 (taken
    // off), 50 (left alone) or 52.5 (added). Where the rule applies to a coupon with payments, 2.5
    // is added to each of the two payments as well as to the totals: 30 becomes 32.5, 22.5 becomes
    // 25, 100 becomes 102.5 and 97.5 becomes 100.
    struct {
        const char* modelo;
        bool flag;
        L layout;
        double tarifa, pag1, pag2, total, aPagar;
        const char* serie;
        const char* bilhete;
    } casos[] = {
        // A VOUCHER DABPE shows the fare without the intermediation; its coupon shows the fare as is.
        {"VOUCHER", true, L::DABPE, 47.5, 30, 22.5, 100, 97.5, "001", "17"},
        {"VOUCHER", true, L::SegundaVia, 50, 30, 22.5, 100, 97.5, "001", "17"},
        // " voucher " is a VOUCHER ticket for the identity, yet not "VOUCHER" for the rule.
        {" voucher ", true, L::SegundaVia, 52.5, 32.5, 25, 102.5, 100, "001", "17"},
        {" voucher ", true, L::DABPE, 47.5, 30, 22.5, 100, 97.5, "001", "17"},
        // A BPe coupon under the rule carries the intermediation in the fare, payments and totals.
        {"BPE", true, L::SegundaVia, 52.5, 32.5, 25, 102.5, 100, "001", "17"},
        {"BPE", true, L::Voucher, 52.5, 0, 0, 102.5, 100, "001", "17"},
        {"BPE", false, L::SegundaVia, 50, 30, 22.5, 100, 97.5, "001", "17"},
        {"BPE", true, L::DABPE, 50, 30, 22.5, 100, 97.5, "001", "17"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string("'") + k.modelo + "' " + std::to_string(static_cast<int>(k.layout)));
        TZuBPE c;
        PreencherImpressao(c);
        c.Passagem.BilheteModelo = k.modelo;
        c.ImprimeIntermediacaoCupomEmbarque = k.flag;
        c.Valor.Intermediacao = rtl::Currency(2.5);
        c.Valor.Componentes = {{"01", 50, "Tarifa"}};
        c.Valor.Total = 100;
        c.Valor.Pago = 97.5;
        c.Pagamento = {{"01", 30, {}}, {"03", 22.5, {}}};
        // The reply gets a number and series unlike the ticket's own, so the checks below can tell
        // which source was printed.
        c.Resposta.Numero = 555;
        c.Resposta.Serie = 9;
        Registro r(c, k.layout);
        EXPECT_DOUBLE_EQ(r.Valor("Tarifa"), k.tarifa);
        EXPECT_DOUBLE_EQ(r.Valor("ValorPagamento1"), k.pag1);
        EXPECT_DOUBLE_EQ(r.Valor("ValorPagamento2"), k.pag2);
        EXPECT_DOUBLE_EQ(r.Valor("ValorTotal"), k.total);
        EXPECT_DOUBLE_EQ(r.Valor("ValorAPagar"), k.aPagar);
        EXPECT_DOUBLE_EQ(r.Valor("Intermediacao"), 2.5);
        // The shortcut holds because the table has just "BPE" and two spellings of voucher. A
        // voucher prints its own series and number, 001 and 17; a BPE ticket prints those of the
        // reply, with 9 padded to "009".
        const bool voucher = std::string(k.modelo) != "BPE";
        EXPECT_EQ(r.Texto("Serie"), voucher ? "001" : "009");
        EXPECT_EQ(r.Texto("Bilhete"), voucher ? "17" : "555");
        if (k.layout == L::Voucher) {
            // This layout leaves the name of the first payment null, and the table expects both
            // payment values to read as 0.
            EXPECT_TRUE(r.Nulo("TipoPagamento1"));
        }
    }
}

TEST(DadosDABPe, ComponentsAndPayments)
{
    TZuBPE c;
    PreencherImpressao(c);
    // Components are placed by code and not by position or description, which is empty here. A
    // repeated code replaces the earlier value instead of adding to it, so the two "02" entries
    // give 4.25 and not 7.25.
    c.Valor.Componentes = {{"01", 40, ""}, {"02", 3, ""}, {"02", 4.25, ""}, {"03", 6, ""},
                           {"04", 1.5, ""}, {"99", 2, ""}, {"05", 9, ""}};
    // An unknown code still takes its place in the print: "7" fills the second slot with an empty
    // name, and "04" stays in the third.
    c.Pagamento = {{"01", 10, {}}, {"7", 20, {}}, {"04", 30, {}}, {"02", 40, {}}};
    for (L layout : {L::DABPE, L::SegundaVia}) {
        Registro r(c, layout);
        EXPECT_DOUBLE_EQ(r.Valor("Tarifa"), 40);
        EXPECT_DOUBLE_EQ(r.Valor("Pedagio"), 4.25); // the later "02"
        EXPECT_DOUBLE_EQ(r.Valor("TaxaEmbarque"), 6);
        EXPECT_DOUBLE_EQ(r.Valor("Seguro"), 1.5);
        EXPECT_DOUBLE_EQ(r.Valor("Balsa"), 2);
        EXPECT_TRUE(r.Nulo("Outros")); // "05" is printed nowhere
        EXPECT_EQ(r.Texto("TipoPagamento1"), "Dinheiro");
        EXPECT_EQ(r.Texto("TipoPagamento2"), ""); // code 7 has no name
        EXPECT_EQ(r.Texto("TipoPagamento3"), "Cartão de Débito");
        EXPECT_DOUBLE_EQ(r.Valor("ValorPagamento3"), 30); // the fourth payment is not printed
    }
    // The sum is 53.75. It leaves out the replaced 3 of the first "02" and the 9 of code "05", so
    // it follows what is printed and not the full component list.
    EXPECT_DOUBLE_EQ(Registro(c, L::DABPE).Valor("ValorTotalPago"), 40 + 6 + 4.25 + 1.5 + 2);

    // Payment codes are converted to numbers, so text that is not a number raises instead of
    // printing a blank name. The fields are created outside the EXPECT_THROW so that only the
    // filling can satisfy it.
    c.Pagamento = {{"1x", 10, {}}};
    data::TClientDataSet ds;
    TZuBPE::CriarDadosDABPE(ds, L::DABPE);
    EXPECT_THROW(c.PreencherDadosDABPE(ds, L::DABPE), rtl::EConvertError);
}

TEST(DadosDABPe, ContingencyTakesTheIdentificationAndSignsTheQrCode)
{
    HomeTemporaria home;
    // The key must be in place before the QR address is requested, as signing reads it from the
    // home folder by company code.
    InstalarCertificado(home, "00007");
    TZuBPE c;
    PreencherImpressao(c);
    c.Identificacao.TipoEmissao = 2;
    // Key, number and series are set in the identification with values of their own, so a record
    // that still took them from the reply would fail below.
    c.Identificacao.ChaveAcesso = "41190512345678000190630010000000189000000182";
    c.Identificacao.Numero = 18;
    c.Identificacao.Serie = "1";
    c.Identificacao.ViaImpressao = 2;
    c.Identificacao.URLConsulta = "https://contingencia.example/consulta";
    c.Identificacao.URLQRCode = "https://contingencia.example/qr";
    for (L layout : {L::DABPE, L::SegundaVia, L::Voucher}) {
        Registro r(c, layout);
        EXPECT_EQ(r.Texto("Chave"), TZuBPE::FormatarChaveAcesso(c.Identificacao.ChaveAcesso));
        EXPECT_EQ(r.Texto("BPe_Numero"), "000000018");
        // The series "1" is padded to three digits, as the number is to nine.
        EXPECT_EQ(r.Texto("BPe_Serie"), "001");
        EXPECT_EQ(r.Texto("TipoEmissao"), "2");
        // Only the DABPE shows the contingency's consultation address and print copy.
        EXPECT_EQ(r.Texto("URLConsulta"),
                  layout == L::DABPE ? "https://contingencia.example/consulta" : "https://bpe.example/consulta");
        if (layout == L::DABPE) {
            EXPECT_EQ(r.Texto("ViaImpressao"), "2");
        }
    }
    // The part of the address before the signature is fixed; the signature itself is verified with
    // the public key and not compared as text.
    const std::string assinada = "https://contingencia.example/qr?chBPe=" + c.Identificacao.ChaveAcesso + "&tpAmb=2&sign=";
    struct {
        int status;
        L layout;
        bool assina;
    } casos[] = {{100, L::DABPE, true},       {107, L::DABPE, false},  {108, L::DABPE, false},
                 {107, L::SegundaVia, true},  {108, L::Voucher, true}, {100, L::SegundaVia, true}};
    for (const auto& k : casos) {
        SCOPED_TRACE(std::to_string(k.status) + " " + std::to_string(static_cast<int>(k.layout)));
        c.Resposta.CodigoStatus = k.status;
        const std::string qr = c.TextoQRCodePrincipal(k.layout);
        if (k.assina) {
            // The prefix is asserted first because the next line cuts the text at that length, and
            // substr throws when the text is shorter.
            ASSERT_EQ(qr.substr(0, assinada.size()), assinada);
            EXPECT_TRUE(AssinaturaConfere(c.Identificacao.ChaveAcesso, qr.substr(assinada.size())));
        } else {
            EXPECT_EQ(qr, c.Resposta.URLQRCode);
        }
    }
}

TEST(DadosDABPe, MainQrTextOutsideContingency)
{
    TZuBPE c;
    PreencherImpressao(c);
    c.URLQRCodeVoucher = "https://voucher.example/v?id=";
    // Outside contingency the two larger documents repeat the address of the reply, while the
    // coupon carries the boarding link instead.
    EXPECT_EQ(c.TextoQRCodePrincipal(L::DABPE), c.Resposta.URLQRCode);
    EXPECT_EQ(c.TextoQRCodePrincipal(L::Voucher), c.Resposta.URLQRCode);
    EXPECT_EQ(c.TextoQRCodePrincipal(L::SegundaVia), c.LinkAppEmbarque());
    c.Passagem.BilheteModelo = " voucher ";
    // For a voucher the text is the configured base with the passage id, 88001, appended directly,
    // so the base has to end where the id begins. The model is recognised here despite its blanks
    // and lower case.
    EXPECT_EQ(c.TextoQRCodePrincipal(L::DABPE), "https://voucher.example/v?id=88001");
    EXPECT_EQ(c.TextoQRCodePrincipal(L::Voucher), "https://voucher.example/v?id=88001");
}

TEST(DadosDABPe, CodesDrawnOnTheDocuments)
{
    EXPECT_EQ(TZuBPE::FormatarChaveAcesso(""), "");
    const std::string chave(44, '9');
    const std::string grupos = TZuBPE::FormatarChaveAcesso(chave);
    // 44 digits plus eleven separators. A space follows only a complete group, so "12345" below
    // ends without one.
    EXPECT_EQ(grupos.size(), 55u);
    EXPECT_EQ(grupos.back(), ' ');
    EXPECT_EQ(TZuBPE::FormatarChaveAcesso("12345"), "1234 5");

    struct {
        const char* digitos;
        int dv;
    } ean[] = {{"005300001234", 4}, {"400638133393", 1}, {"000000000000", 0}, {"978020137962", 4}};
    for (const auto& k : ean) EXPECT_EQ(TZuBPE::DigitoVerificadorEAN13(k.digitos), k.dv) << k.digitos;

    TZuBPE c;
    PreencherImpressao(c);
    EXPECT_EQ(c.CodigoBarra(), "0053000012344");
    EXPECT_EQ(Registro(c, L::SegundaVia).Texto("CodigoBarra"), "0053000012344");
    // Without a boarding sequence the field stays null, so no barcode built from a zero is stored.
    c.Passagem.SequencialEmbarque = 0;
    EXPECT_TRUE(Registro(c, L::Voucher).Nulo("CodigoBarra"));

    // Date-times in the short date and long time formats; a midnight time is left out.
    c.Passagem.DataHoraEmbarque = rtl::EncodeDateTime(2019, 5, 4, 0, 0, 0, 0);
    EXPECT_EQ(c.LinkAppEmbarque(), "vuzorirazavur/boarding?type=manual&identification=88001&code=8801&line=8801"
                                   "&departure_travel=03/05/2019 22:00:00&departure=04/05/2019&direction=Ida");
}

TEST(DadosDABPe, MonitriipCodeInItsTwoForms)
{
    TZuBPE c;
    PreencherImpressao(c);
    // Both forms begin with the 44-digit key and the number padded to nine digits, 53 characters
    // in total.
    const std::string comum = c.Resposta.ChaveAcesso + "000000017";
    // The adjacent literals join into one text of 45 characters: the 14 of the departure date and
    // time, then fixed zeros.
    const std::string quando = "20190503220000" "00" "0000000000" "00000" "00000000000000";
    c.Viagem.MonitriipDIS30 = true;
    // The fields have fixed widths, so the total length is part of the check: 53 + 12 + 45 + 28 =
    // 138 here, and 53 + 8 + 45 + 12 = 118 in the other form.
    EXPECT_EQ(c.CodigoMonitriip(), comum + "12345678    " + quando + "4106902000012341137000000456");
    EXPECT_EQ(c.CodigoMonitriip().size(), 138u);
    c.Viagem.MonitriipDIS30 = false;
    EXPECT_EQ(c.CodigoMonitriip(), comum + "0000AB12" + quando + "000000000000");
    EXPECT_EQ(c.CodigoMonitriip().size(), 118u);
    // The line prefix loses its separators and is cut to eight characters, while a shorter one is
    // filled with zeros on the left, as in "0000AB12". A short key is likewise filled on the left
    // to 44, which keeps the later fields at their positions: 44 + 9 + 8 = 61.
    c.Viagem.PrefixoLinhaSGP = "123-456-789/0";
    c.Resposta.ChaveAcesso = "123";
    EXPECT_EQ(c.CodigoMonitriip().substr(0, 61), std::string(41, '0') + "123" + "000000017" + "12345678");
}

TEST(DadosDABPe, LegsDataSet)
{
    TZuBPE c;
    c.ListaTrecho = {{"05", "Curitiba", "Ponta Grossa", "00007", "BPE", "001", "0000000017"},
                     {"12", std::string(40, 'a'), "Londrina", "00007", "BPE", "001", "0000000018"}};
    data::TClientDataSet ds;
    // The call prepares the fields of the data set itself and leaves it on the first leg, so the
    // reads below need no First.
    c.PreencherTrechos(ds);
    ASSERT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(ds.FieldByName("Trecho").AsString(), "Curitiba x Ponta Grossa - Poltrona 05");
    EXPECT_EQ(ds.FieldByName("dadosBilhete").AsString(), "00007 / BPE / 001 / 0000000017");
    ds.Next();
    // The place name alone is cut to 30 characters; the destination and seat after it remain
    // complete.
    EXPECT_EQ(ds.FieldByName("Trecho").AsString(), std::string(30, 'a') + " x Londrina - Poltrona 12");
}

TEST(DadosDABPe, VoucherPrintTexts)
{
    TZuBPE c;
    PreencherImpressao(c);
    EXPECT_EQ(c.TextoVoucher(), "BILHETE DE PASSAGEM ELETRÔNICO");
    EXPECT_EQ(c.TextoDadosBPe(), "BP-e N° 17 | N° Série 001 | Data Autorização 03/05/2019 | Hora autorização: 14:20:31");
    c.Passagem.BilheteModelo = "Voucher";
    EXPECT_EQ(c.TextoVoucher(), "VOUCHER");
    // The model is recognised without regard to case but printed as it was given, hence "Voucher"
    // in the middle of the line.
    EXPECT_EQ(c.TextoDadosBPe(), "VOUCHER | 00007 | Voucher | 001 | 0000000017");

    c.Passagem.BilheteModelo = "BPE";
    c.Valor.Intermediacao = rtl::Currency(2.5);
    c.Pagamento = {{"03", 50, {}}, {"99", 1234.5, {}}};
    c.ImprimeIntermediacaoCupomEmbarque = true;
    // The intermediation is added to each payment line, not spread over them: 50 + 2.5 gives 52,50
    // and 1234.5 + 2.5 gives 1.237,00.
    EXPECT_EQ(c.LinhasValorPagamento(), (std::vector<std::string>{"52,50", "1.237,00"}));
    c.ImprimeIntermediacaoCupomEmbarque = false;
    EXPECT_EQ(c.LinhasValorPagamento(), (std::vector<std::string>{"50,00", "1.234,50"}));
    EXPECT_EQ(c.LinhasFormaPagamento(), (std::vector<std::string>{"Cartão de Crédito", "Outros"}));

    PreencherTaxaEmbarque(c, "TX-0001", rtl::Currency(7.35));
    auto& t = c.TaxaEmbarqueVirtual;
    // The shared part stops at the number, since what follows depends on the description and the
    // value.
    const std::string corpo = "Empresa: Rodoviária de Curitiba 03/05/2019 14:21:05\r\nOrigem: Curitiba\r\n"
                              "Destino: Londrina\r\n\r\nData/Hora embarque: 03/05/2019 22:00:00\r\nNumero: TX-0001";
    EXPECT_EQ(c.TextoTaxaEmbarque(), corpo + "\r\n\r\nValor: R$ 7,35");
    t.Tarifa_Descricao = "Embarque";
    t.Valor = rtl::Currency();
    // The description continues the number's line. A zero value drops the "Valor" text, but the
    // two line breaks before it remain.
    EXPECT_EQ(c.TextoTaxaEmbarque(), corpo + " / Tarifa: Embarque\r\n\r\n");
}
