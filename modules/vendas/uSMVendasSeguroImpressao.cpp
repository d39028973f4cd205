// TSMVendas: the print data of an insurance ticket's active policies, with the QR-code link of the sale
// that a certificate template may ask for, and the module's QR-code day log with the HTTP client
// event handlers that write to it.
#include "common/ZuDialogs.h"
#include "common/ZuLogFile.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/vendas/SeguroViagem.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <filesystem>
#include <string>

namespace {

// The active policies of the insurance ticket with its travel ticket (by its latest "Seguro viagem"
// link), the travel passenger's CPF, the sale of the insurance ticket and the certificate template.
const char* const kImpressao =
    "SELECT S.Passagem_Id, I.NomePass, F.CPF, I.NumDoc, IFNULL(("
    "    SELECT B.Venda_Id FROM VendaItemBPe B WHERE B.MSGPA50_Id = I.Id ORDER BY B.Id DESC LIMIT 1), 0) AS Venda_Id,"
    "  S.SeguroViagemCertificado_Id, C.EmpresaCodigo, C.Serie, C.Certificado, C.NumeroSorte,"
    "  P.Bilhete AS NumeroBilhete, S.KmReferencia, S.ValorReferencia, S.CanalVenda, S.DataHoraRegistro,"
    "  (SELECT M.Modelo FROM SeguroViagemCertificadoModelo M"
    "    WHERE M.PoderConcedente_Id = L.PoderConcedente_Id AND TRIM(M.EmpresaCodigo) = TRIM(C.EmpresaCodigo)"
    "    ORDER BY M.Id DESC LIMIT 1) AS Modelo,"
    "  I.Viagem, I.HorPart, S.Seguradora, S.Operacao, S.Bilhete, S.LinkPDF, V.Passagem_Id_Principal"
    " FROM SeguroViagemPassagem S"
    " JOIN MyOrb.MSGPA50 I ON I.Id = S.Passagem_Id"
    " JOIN MyOrb.PassagemVinculo V ON V.Id = (SELECT MAX(X.Id) FROM MyOrb.PassagemVinculo X"
    "                                         WHERE X.Passagem_Id_Vinculada = I.Id AND X.Tipo = 11)"
    " JOIN MyOrb.MSGPA50 P ON P.Id = V.Passagem_Id_Principal"
    " LEFT JOIN MyOrb.MSGPA50Complemento PC ON PC.MSGPA50_Id = P.Id"
    " LEFT JOIN PessoaFisica F ON F.Pessoa_Id = IFNULL(PC.Passageiro_Id, PC.Pessoa_Id)"
    " LEFT JOIN SeguroViagemCertificado C ON C.Id = S.SeguroViagemCertificado_Id"
    " LEFT JOIN Linha L ON L.Codigo = I.CodLin"
    " WHERE S.Passagem_Id = :Passagem_Id"
    "   AND NOT EXISTS (SELECT 1 FROM SeguroViagemPassagemCancelamento X WHERE X.SeguroViagemPassagem_Id = S.Id)"
    " ORDER BY S.Id";

// The same text GravarSeguroViagemCertificado stores as Seguradora for policies taken from the
// certificate stock. The comparison is exact, so a different spelling or case would print the
// policy as one without a certificate.
const char* const kCapemisa = "Capemisa";

// Fixes the layout of the packet returned to the caller. The string sizes are also limits: the
// Texto helper cuts each value to the size declared here, so a size that is too small shortens the
// printed text without an error.
void DefinirCamposImpressaoSeguro(data::TClientDataSet& cds)
{
    auto& d = cds.FieldDefs();
    d.Add("Passagem_Id", data::ftInteger);
    d.Add("NomePassageiro", data::ftString, 50);
    d.Add("Passageiro_CPF", data::ftString, 14);
    d.Add("NumDoc", data::ftString, 20);
    d.Add("Venda_Id", data::ftInteger);
    d.Add("SeguroViagemCertificado_Id", data::ftInteger);
    d.Add("EmpresaCodigo", data::ftString, 5);
    d.Add("Serie", data::ftString, 10);
    d.Add("Certificado", data::ftInteger);
    d.Add("NumeroSorte", data::ftString, 20);
    d.Add("NumeroBilhete", data::ftString, 10);
    d.Add("KmReferencia", data::ftCurrency);
    d.Add("ValorReferencia", data::ftCurrency);
    d.Add("CanalVenda", data::ftString, 10);
    d.Add("DataHoraRegistro", data::ftDateTime);
    d.Add("ModeloImpressao", data::ftString, 20000);
    d.Add("DataViagem", data::ftDate);
    d.Add("HoraViagem", data::ftTime);
    d.Add("QRCode", data::ftString, 2000);
    d.Add("Seguradora", data::ftString, 20);
    d.Add("Operacao", data::ftString, 50);
    d.Add("Bilhete_VaiSeguros", data::ftString, 50);
    d.Add("LinkPDF", data::ftString, 20000);
    // Must follow the last Add, since the dataset is created from the definitions present at this
    // moment.
    cds.CreateDataSet();
}

// A text cut to the field's size, in characters.
void Texto(data::TClientDataSet& cds, const char* campo, const std::string& valor)
{
    data::TField& f = cds.FieldByName(campo);
    // rtl::Copy counts from 1 and returns a shorter text whole. For Serie, declared with size 10,
    // a text of 12 characters keeps its first 10.
    f.SetAsString(rtl::Copy(valor, 1, f.Size()));
}

// The QR-code link of the sale; "" when the request fails (logged to log/QRCode.txt).
std::string BuscarLinkQRCodeSeguro(std::int32_t Venda_Id, std::int32_t Passagem_Id)
{
    TArrayParamRequest query;
    AdicionarParametroRequisicao(query, "sale_id", std::to_string(Venda_Id), true, rpGETorPOST);
    AdicionarParametroRequisicao(query, "ticked_id", std::to_string(Passagem_Id), true, rpGETorPOST);
    return seguro::ConsultarApiVendas("sales/zgv/download_insurance_link_qrcode", query, "link_qrcode");
}

const char* PalavraStatus(seguro::TIdStatus s)
{
    using seguro::TIdStatus;
    // There is no default branch, so a compiler with switch warnings enabled can point out an
    // enumerator added later without a word here.
    switch (s) {
    case TIdStatus::hsResolving: return "Resolvendo...";
    case TIdStatus::hsConnecting: return "Conectando...";
    case TIdStatus::hsConnected: return "Conetado...";
    case TIdStatus::hsDisconnecting: return "Desconectando...";
    case TIdStatus::hsDisconnected: return "Desconectado...";
    case TIdStatus::hsStatusText: return "Status...";
    case TIdStatus::ftpTransfer: return "Tranferencia...";
    case TIdStatus::ftpReady: return "Pronto...";
    case TIdStatus::ftpAborted: return "Abortado...";
    }
    // Reached only by a value outside the enumerators above. The result is an empty text and not a
    // null pointer because OnIdHTTPStatus appends it to a std::string.
    return "";
}

} // namespace

// Builds one record per active policy of the insurance ticket, in the order of the policy ids.
// Policies from the certificate stock fill the certificate fields and perhaps the QR code; the
// others fill the operation, policy number and PDF link instead. Each record may cost one request
// to the sales API, so the time taken grows with the number of policies.
rtl::Variant TSMVendas::CarregarSeguroViagemImpressao(std::int32_t iPassagem_Id)
{
    auto q = KorvaneServidor->GetDataSet(kImpressao, KorvaneServidor->ConexaoMysqlGravacao(),
                                         {{"Passagem_Id", iPassagem_Id}});
    // The caller receives a Null variant, not a packet with zero records, when the ticket has no
    // active policy or no link to a travel ticket.
    if (q->IsEmpty()) return rtl::Variant(rtl::NullTag{});

    data::TClientDataSet cds;
    DefinirCamposImpressaoSeguro(cds);
    for (q->First(); !q->Eof(); q->Next()) {
        // Decides for the whole record which group of fields is filled.
        const bool certificado = q->FieldByName("Seguradora").AsString() == kCapemisa;
        cds.Append();
        cds.FieldByName("Passagem_Id").SetAsInteger(iPassagem_Id);
        Texto(cds, "NomePassageiro", q->FieldByName("NomePass").AsString());
        Texto(cds, "Passageiro_CPF", q->FieldByName("CPF").AsString());
        Texto(cds, "NumDoc", q->FieldByName("NumDoc").AsString());
        cds.FieldByName("Venda_Id").SetAsInteger(q->FieldByName("Venda_Id").AsInteger());
        // A policy of another insurer has no stock certificate, so its id, its number and the
        // lucky number below go out as 0 or empty text.
        cds.FieldByName("SeguroViagemCertificado_Id")
            .SetAsInteger(certificado ? q->FieldByName("SeguroViagemCertificado_Id").AsInteger() : 0);
        Texto(cds, "EmpresaCodigo", q->FieldByName("EmpresaCodigo").AsString());
        Texto(cds, "Serie", q->FieldByName("Serie").AsString());
        cds.FieldByName("Certificado").SetAsInteger(certificado ? q->FieldByName("Certificado").AsInteger() : 0);
        Texto(cds, "NumeroSorte", certificado ? q->FieldByName("NumeroSorte").AsString() : std::string());
        Texto(cds, "NumeroBilhete", q->FieldByName("NumeroBilhete").AsString());
        cds.FieldByName("KmReferencia").SetAsCurrency(q->FieldByName("KmReferencia").AsCurrency());
        cds.FieldByName("ValorReferencia").SetAsCurrency(q->FieldByName("ValorReferencia").AsCurrency());
        Texto(cds, "CanalVenda", q->FieldByName("CanalVenda").AsString());
        cds.FieldByName("DataHoraRegistro").SetAsDateTime(q->FieldByName("DataHoraRegistro").AsDateTime());
        // Kept whole in a local because the packet's copy may be cut to the field size; the search
        // for the QR-code marker below must see the full template.
        const std::string modelo = q->FieldByName("Modelo").AsString();
        Texto(cds, "ModeloImpressao", modelo);
        // A missing travel date or departure time leaves the field unset, where converting it
        // would produce a zero date or midnight that looks like real data. DateOf and TimeOf keep
        // only the half that each field is meant to carry.
        if (!q->FieldByName("Viagem").IsNull())
            cds.FieldByName("DataViagem").SetAsDateTime(rtl::DateOf(q->FieldByName("Viagem").AsDateTime()));
        if (!q->FieldByName("HorPart").IsNull())
            cds.FieldByName("HoraViagem").SetAsDateTime(rtl::TimeOf(q->FieldByName("HorPart").AsDateTime()));
        Texto(cds, "Seguradora", q->FieldByName("Seguradora").AsString());
        // The API is asked only when the template contains "@QRCode"; otherwise the link is empty
        // and no request is made. A failed request also gives an empty link, so the record is
        // still printed, just without its code.
        if (certificado) {
            // The sales API names the travel ticket, while the packet carries the insurance ticket.
            Texto(cds, "QRCode", modelo.find("@QRCode") != std::string::npos
                                     ? BuscarLinkQRCodeSeguro(q->FieldByName("Venda_Id").AsInteger(),
                                                              q->FieldByName("Passagem_Id_Principal").AsInteger())
                                     : std::string());
        } else {
            // The three fields after this one are set only in this branch and stay unset for
            // certificate policies.
            Texto(cds, "QRCode", "");
            Texto(cds, "Operacao", q->FieldByName("Operacao").AsString());
            Texto(cds, "Bilhete_VaiSeguros", q->FieldByName("Bilhete").AsString());
            Texto(cds, "LinkPDF", q->FieldByName("LinkPDF").AsString());
        }
        cds.Post();
    }
    return rtl::Variant(cds.Data());
}

// Appends one stamped line to the file of the current day in the QRCode folder, creating the
// folder when needed. The HTTP event handlers below write through it.
void TSMVendas::GravarLog(const std::string& sMsg)
{
    // Read once and used for the file name and the stamp, so a message written around midnight
    // cannot land in one day's file with the next day's date.
    const rtl::TDateTime agora = zulog::Now();
    // The folder name is joined without a separator, so PastaAplicacao must return a path that
    // already ends in one.
    const std::string pasta = PastaAplicacao() + "QRCode/";
    // Does nothing when the folder already exists, so it can run on every message.
    std::filesystem::create_directories(pasta);
    // In these format strings "mm" is the month and "nn" the minutes. A message written at
    // 14:07:09 reads "14:07:09 = " after the date, followed by the text and a line break.
    zulog::Append(pasta + rtl::FormatDateTime("dd-mm-yy", agora) + ".txt",
                  rtl::FormatDateTime("dd/mm/yyyy", agora) + " às " + rtl::FormatDateTime("hh:nn:ss", agora) +
                      " = " + sMsg + "\n");
}

// Writes one line for every status change and adds the request's details only on hsConnected, so
// they are not repeated for the other states of the same request.
void TSMVendas::OnIdHTTPStatus(const seguro::TClienteHttp& ASender, seguro::TIdStatus AStatus,
                               const std::string& AStatusText)
{
    GravarLog(std::string("Status: ") + PalavraStatus(AStatus) + " - " + AStatusText);
    if (AStatus != seguro::TIdStatus::hsConnected) return;
    GravarLog("Request URL: " + ASender.RequestURL);
    GravarLog("Request Method: " + ASender.RequestMethod);
    GravarLog("Request Destination: " + ASender.RequestDestination);
    GravarLog("Request Host: " + ASender.RequestHost);
    GravarLog("Request From: " + ASender.RequestFrom);
    GravarLog("Response Text: " + ASender.ResponseText);
}

void TSMVendas::OnIdHTTPWork(const seguro::TClienteHttp& /*ASender*/, seguro::TWorkMode AWorkMode,
                             std::int64_t AWorkCount)
{
    // The parentheses around the conditional are needed: without them the count would be joined to
    // the write label only, and a read would be logged without its number. A read with a count of
    // 2048 gives "Work Read: 2048".
    GravarLog((AWorkMode == seguro::TWorkMode::wmRead ? "Work Read: " : "Work Write: ") + std::to_string(AWorkCount));
}

// The reference parameters are left as received, so this handler changes neither the destination
// nor the method.
void TSMVendas::OnIdHTTPRedirect(const seguro::TClienteHttp& /*ASender*/, std::string& /*dest*/,
                                 std::int32_t& /*NumRedirect*/, bool& /*Handled*/, std::string& /*VMethod*/)
{
    // Nothing to log: the redirect goes ahead as the client decides.
}
