// TSMEmbarqueVirtual: the data packet of a ticket's boarding-fee form.
#include "common/ZuUtils.h"
#include "common/uTipo/Embarque.h"
#include "modules/embarque/EmbarqueGravacao.h"
#include "modules/embarque/uSMEmbarqueVirtual.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/DateTime.h"

#include <cmath>
#include <string>

using embarque::Abrir;

namespace {

// The ticket by its padded identity, with its stops, line, schedule and trip; the company is optional.
const char* const kPassagem =
    "SELECT P.Id, P.TipoBilh, P.Empresa, P.Tarifa, P.TaxaEmb, P.CodEmb, P.CodAgExt, P.Viagem, P.HorPart,"
    "  PE.NomeUsual AS EmpresaEmitente_NomeUsual, E.Nome AS Embarque_Nome, D.Nome AS Desembarque_Nome,"
    "  Func_ConsOrgaoReguladorPassagem(P.Id) AS OrgaoRegulador,"
    "  Func_ViagemKmPercurso(V.Id, P.CodOrig, P.CodDes) AS KMPercurso"
    " FROM MyOrb.MSGPA50 P"
    " JOIN Seccionamento O ON O.Codigo = P.CodOrig"
    " JOIN Seccionamento D ON D.Codigo = P.CodDes"
    " JOIN Seccionamento E ON E.Codigo = P.CodEmb"
    " JOIN Linha L ON L.Codigo = P.CodLin"
    " JOIN Horario H ON H.Linha_Id = L.Id AND H.Sentido = IF(P.Sentido = '1', 'Ida', 'Volta')"
    " JOIN Viagem V ON V.Horario_Id = H.Id AND V.DataSaida = P.Saida AND V.HoraSaida = P.HorInic"
    " LEFT JOIN PessoaEmpresa EM ON EM.Codigo = P.Empresa"
    " LEFT JOIN Pessoa PE ON PE.Id = EM.Pessoa_Id"
    " WHERE P.Codigo = :Codigo AND P.Modelo = :Modelo AND P.Serie = :Serie AND P.Bilhete = :Bilhete"
    " ORDER BY P.Id LIMIT 1";

// Ticket types that carry an electronic fee ticket.
const std::initializer_list<std::string_view> kTiposComTaxa = {"01", "02", "03", "07", "10", "11",
                                                               "12", "13", "14", "15", "18", "22"};

// Attempts at tying a stocked ticket when other sales take the one found first.
constexpr int kTentativasEstoque = 6;

} // namespace

// Builds a packet of one row or none. The sources are tried in order: the Curitiba turnstile code,
// a stocked ticket, then an electronic fee ticket. The first that applies appends the row, and the
// shared trip fields are filled in once at the end.
rtl::Variant TSMEmbarqueVirtual::ImprimirTaxaVirtual(const std::string& pCodigo, const std::string& pModelo,
                                                     const std::string& pSerie, const std::string& pBilhete)
{
    // The key columns are compared in their padded form, so the values must be widened the same
    // way: ticket "1234" is looked up as "0000001234". pCodigo is bound as it comes.
    auto p = Abrir(kPassagem, {{"Codigo", pCodigo},
                               {"Modelo", PadL(pModelo, 10, U' ')},
                               {"Serie", PadL(pSerie, 5, U' ')},
                               {"Bilhete", PadL(pBilhete, 10, U'0')}});

    // The columns are defined and the dataset created before the first return, so an unknown
    // ticket still yields a packet with its full structure and no rows.
    data::TClientDataSet cds;
    auto& defs = cds.FieldDefs();
    defs.Add("QRCode_TaxaVirtual", data::ftString, 50);
    defs.Add("QRCode_Erro", data::ftString, 1000);
    defs.Add("QRCode_DescricaoTaxa", data::ftString, 50);
    defs.Add("EmpresaEmitente_NomeUsual", data::ftString, 50);
    defs.Add("Embarque_Nome", data::ftString, 50);
    defs.Add("Desembarque_Nome", data::ftString, 50);
    defs.Add("DataViagem", data::ftDate);
    defs.Add("HoraViagem", data::ftTime);
    defs.Add("TaxaEmbarque", data::ftCurrency);
    defs.Add("eQRCode", data::ftBoolean);
    cds.CreateDataSet();
    if (p->IsEmpty()) return rtl::Variant(cds.Data());

    const std::int32_t id = p->FieldByName("Id").AsInteger();
    const std::string empresa = p->FieldByName("Empresa").AsString();
    const std::string tipoBilh = p->FieldByName("TipoBilh").AsString();
    const std::string embarqueCodigo = p->FieldByName("CodEmb").AsString();
    auto campo = [&](const char* nome) -> data::TField& { return cds.FieldByName(nome); };

    // True once the packet has its row or is certain to get one; it also ends the retry loop and
    // decides whether the closing fields are written.
    bool registro = false;
    if (ValidarEmbarqueCatracaCuritiba(id)) {
        cds.Append();
        registro = true;
        // A failure to generate the code goes into QRCode_Erro instead of leaving the method, so
        // the form still comes back with its trip data and the reason.
        try {
            campo("QRCode_TaxaVirtual").SetAsString(GerarQRCodeCuritiba(empresa, tipoBilh));
        } catch (const std::exception& e) {
            campo("QRCode_Erro").SetAsString(e.what());
        }
        campo("QRCode_DescricaoTaxa").SetAsString("");
        campo("eQRCode").SetAsBoolean(true);
    } else {
        rpc::Out<std::string> ticket;
        rpc::Out<bool> eQRCode;
        rpc::Out<std::int32_t> estoque;
        // Keeps an empty stock apart from lost races. After the loop, false means that no stocked
        // ticket was found, which alone opens the way to an electronic one; true without registro
        // means that each attempt found a ticket but could not tie it, and the packet stays
        // without a row.
        bool achou = false;
        // Searches again on each pass, since a row lost to another sale no longer matches
        // kEstoque. On a reprint the first pass finds the row the ticket already holds, and
        // VincularEstoque accepts it without an update.
        for (int tentativa = 0; tentativa < kTentativasEstoque && !registro; ++tentativa) {
            achou = ValidarTicketEmbarque(embarqueCodigo, id, ticket, eQRCode, estoque);
            if (!achou) break;
            // Another sale may tie the one found first; the next free one is looked for then.
            registro = VincularEstoque(*estoque, id);
        }
        if (registro) {
            // The row is appended only after the tie succeeded, so a stocked number is not printed
            // for a ticket that does not hold it.
            cds.Append();
            campo("QRCode_TaxaVirtual").SetAsString(*ticket);
            campo("QRCode_DescricaoTaxa").SetAsString("");
            campo("eQRCode").SetAsBoolean(*eQRCode);
        } else if (!achou && TextoNaLista(tipoBilh, kTiposComTaxa) &&
                   p->FieldByName("Tarifa").AsCurrency() != rtl::Currency() &&
                   KorvaneServidor->VerificarEmissaoTaxaVirtual(empresa, embarqueCodigo,
                                                                p->FieldByName("CodAgExt").AsString())) {
            // Appended before the request, so that a refusal also produces a row, carrying its
            // message in QRCode_Erro.
            cds.Append();
            registro = true;
            rpc::Out<std::shared_ptr<TRespostaEmbarqueVirtual>> resposta;
            // Drops the fraction without rounding: 12.9 km is sent as 12.
            const double km = std::trunc(p->FieldByName("KMPercurso").AsFloat());
            // Both outcomes read the response object, so QRCode has to fill it in when it answers
            // false as well.
            if (QRCode(empresa, embarqueCodigo, p->FieldByName("OrgaoRegulador").AsString(), km, id, resposta)) {
                campo("QRCode_TaxaVirtual").SetAsString((*resposta)->Bilhete);
                campo("QRCode_DescricaoTaxa").SetAsString((*resposta)->TarifaDescricao);
            } else {
                campo("QRCode_Erro").SetAsString((*resposta)->Erro);
            }
            campo("eQRCode").SetAsBoolean(true);
        }
    }
    // Without an appended row there is nothing for the assignments below to write to, so the empty
    // packet goes back here.
    if (!registro) return rtl::Variant(cds.Data());

    campo("EmpresaEmitente_NomeUsual").SetAsString(p->FieldByName("EmpresaEmitente_NomeUsual").AsString());
    campo("Embarque_Nome").SetAsString(p->FieldByName("Embarque_Nome").AsString());
    campo("Desembarque_Nome").SetAsString(p->FieldByName("Desembarque_Nome").AsString());
    // The trip date and the departure time come from two columns, each cut to the part its field
    // holds.
    campo("DataViagem").SetAsDateTime(rtl::DateOf(p->FieldByName("Viagem").AsDateTime()));
    campo("HoraViagem").SetAsDateTime(rtl::TimeOf(p->FieldByName("HorPart").AsDateTime()));
    campo("TaxaEmbarque").SetAsCurrency(p->FieldByName("TaxaEmb").AsCurrency());
    // Completes the row begun by Append; it has to come before Data is read for the return.
    cds.Post();
    return rtl::Variant(cds.Data());
}
