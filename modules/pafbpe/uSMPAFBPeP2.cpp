// TSMPAFBPe: the P2 register, the price table of the route segments of the listed lines, priced by the
// fares module at the moment of the call and saved as the fiscal product list.
#include "common/uTipo/Tarifa.h"
#include "host/uRegistroP2.h"
#include "host/uSMContainer.h"
#include "modules/pafbpe/PAFBPeSql.h"
#include "modules/pafbpe/uSMPAFBPe.h"
#include "modules/tarifa/uSMTarifa.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rpc/Out.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

using namespace pafbpe;

namespace {

// The segments of the itineraries of the listed road lines between two agencies, of the company (every
// company when :Empresa is NULL), in line and itinerary order; Categoria from one of the line's
// schedules.
const std::string kTrechos =
    "SELECT Linha.Codigo AS Linha, SeccInicial.Codigo AS Origem_Codigo, SeccInicial.Nome AS Origem_Nome,"
    " SeccFinal.Codigo AS Destino_Codigo, SeccFinal.Nome AS Destino_Nome, TipoVeiculo.CategoriaSAT AS Categoria"
    " FROM Linha"
    " JOIN ItinerarioLinha ON ItinerarioLinha.Linha_Id = Linha.Id"
    " LEFT JOIN Seccionamento SeccInicial ON SeccInicial.Id = ItinerarioLinha.SeccionamentoInicial_Id"
    " LEFT JOIN Seccionamento SeccFinal ON SeccFinal.Id = ItinerarioLinha.SeccionamentoFinal_Id"
    " LEFT JOIN Pessoa ON Pessoa.Id = Linha.Pessoa_Id"
    " LEFT JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Pessoa.Id"
    " LEFT JOIN Horario ON Horario.Linha_Id = Linha.Id"
    " LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = Horario.TipoVeiculo_Id"
    " WHERE (:Empresa IS NULL OR PessoaEmpresa.Codigo = :Empresa)"
    " AND Linha.Situacao = 'Normal' AND Linha.Tipo = 'Rodoviário'"
    " AND SeccInicial.Tipo IN ('Agência', 'Agência Terceirizada')"
    " AND SeccFinal.Tipo IN ('Agência', 'Agência Terceirizada')"
    " AND Linha.Codigo IN ('16037', '16213', '16228', '16150', '16196')"
    " GROUP BY ItinerarioLinha.Position, Linha.Codigo"
    " ORDER BY Linha.Codigo, ItinerarioLinha.Position";

// One column of the packet. A size of 0 goes with the currency and float columns, which have no
// length of their own.
struct Campo {
    const char* nome;
    data::TFieldType tipo;
    int tamanho;
};
// The order here is the column order the client receives, and the text sizes are also the limits
// to which Texto cuts each value.
constexpr Campo kCampos[] = {
    {"Linha", data::ftString, 10},         {"Codigo_Origem", data::ftString, 10}, {"Codigo_Destino", data::ftString, 10},
    {"Codigo_Produto", data::ftString, 14}, {"Descricao_Produto", data::ftString, 50}, {"Unidade", data::ftString, 6},
    {"Valor", data::ftCurrency, 0},         {"IAT", data::ftString, 2},             {"IPPT", data::ftString, 2},
    {"Cod_SitTrib", data::ftString, 2},     {"Aliquota", data::ftFloat, 0},         {"CNPJ", data::ftString, 14},
    {"CEST", data::ftString, 7},            {"NCM", data::ftString, 8},
};

// The fare of the segment now, state lines included; nullopt when none is found or the look-up fails.
std::optional<TTarifaClass> Tarifa(const db::Query& trecho)
{
    // An exception from the field reads or from the fares module ends as nullopt, so one segment
    // that cannot be priced is left out and the rest of the list goes on.
    try {
        auto pedido = std::make_shared<TTarifaClass>();
        pedido->FLinha = trecho.FieldByName("Linha").AsString();
        // Boarding and alighting are set to the two ends of the segment, so the fare asked for is
        // that of the whole stretch.
        pedido->FOrigem = pedido->FEmbarque = trecho.FieldByName("Origem_Codigo").AsString();
        pedido->FDestino = pedido->FDesembarque = trecho.FieldByName("Destino_Codigo").AsString();
        pedido->FCategoria = trecho.FieldByName("Categoria").AsString();
        // The clock is read anew for each segment, so the same table asked for at another time can
        // carry other prices.
        pedido->FDataOperacao = rtl::Now();
        pedido->FBuscarLinhaEstadual = true;
        TSMTarifa tarifas;
        rpc::Out<std::shared_ptr<TTarifaClass>> resposta;
        // The second test runs only after a successful answer; it covers a look-up that reports
        // success but hands back no fare.
        if (!tarifas.BuscarTarifa(pedido, resposta) || !*resposta) return std::nullopt;
        return **resposta;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Writes a text cut to the declared size of its column: a line code of 12 letters keeps its first
// 10 in Linha, and a long route description keeps its first 50.
void Texto(data::TClientDataSet& cds, const char* campo, const std::string& valor)
{
    const data::TField& f = cds.FieldByName(campo);
    cds.FieldByName(campo).SetAsString(rtl::LeftStr(valor, f.Size()));
}

} // namespace

// Each priced segment gives one heading row (route, unit, tax codes, rate) without Valor, followed
// by its product rows, which carry only description, code and Valor. Nothing but this order ties a
// product to its segment, so the rows must not be sorted or mixed. A fare with Tarifa 50.00,
// Pedagio 3.00, TaxaEmbarque 0 and Seguro 2.00 gives the heading and then the codes "01", "02" and
// "04".
rtl::Variant TSMPAFBPe::PAFBPe_P2(const std::string& pEmpresa, const std::string& pUF)
{
    data::TClientDataSet cds;
    // The columns have to be defined before CreateDataSet, which builds the in-memory table from
    // them.
    for (const Campo& c : kCampos) cds.FieldDefs().Add(c.nome, c.tipo, c.tamanho);
    cds.CreateDataSet();

    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(kTrechos);
    // An empty company stays empty so that it is bound as NULL and switches the company filter
    // off; padding it would turn it into a code of five zeros to search for.
    TextoOuNulo(q->ParamByName("Empresa"), pEmpresa.empty() ? pEmpresa : CodigoEmpresa(pEmpresa));
    q->Open();

    // One rate serves the whole list, because it depends only on pUF; it is written to the heading
    // rows and not to the product rows.
    const double aliquota = KorvaneServidor->AliquotaUF(pUF);
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string descricao =
            q->FieldByName("Origem_Nome").AsString() + " - " + q->FieldByName("Destino_Nome").AsString();
        // The fare is looked up before Append, so a skipped segment leaves no half-filled row
        // behind.
        const std::optional<TTarifaClass> tarifa = Tarifa(*q);
        if (!tarifa) continue; // the segment gives no row
        cds.Append();
        Texto(cds, "Linha", q->FieldByName("Linha").AsString());
        Texto(cds, "Codigo_Origem", q->FieldByName("Origem_Codigo").AsString());
        Texto(cds, "Codigo_Destino", q->FieldByName("Destino_Codigo").AsString());
        Texto(cds, "Descricao_Produto", descricao);
        Texto(cds, "Unidade", "UN");
        Texto(cds, "CEST", std::string(7, ' '));
        Texto(cds, "NCM", std::string(8, ' '));
        Texto(cds, "IAT", "T");
        Texto(cds, "IPPT", "P");
        Texto(cds, "Cod_SitTrib", "T");
        cds.FieldByName("Aliquota").SetAsFloat(aliquota);
        Texto(cds, "CNPJ", "");
        cds.Post();
        // The code belongs to the kind of charge and not to its position: insurance stays "04"
        // even when the toll before it is skipped.
        const struct {
            rtl::Currency valor;
            const char* sufixo;
            const char* codigo;
        } partes[] = {{tarifa->FTarifa, " Tarifa", "01"},
                      {tarifa->FPedagio, " Pedágio", "02"},
                      {tarifa->FTaxaEmbarque, " Taxa embarque", "03"},
                      {tarifa->FSeguro, " Seguro", "04"}};
        for (const auto& p : partes) {
            // A charge of zero gives no row; when all four are zero the segment keeps only its
            // heading row.
            if (p.valor == rtl::Currency()) continue;
            cds.Append();
            Texto(cds, "Descricao_Produto", descricao + p.sufixo);
            Texto(cds, "Codigo_Produto", p.codigo);
            cds.FieldByName("Valor").SetAsCurrency(p.valor);
            cds.Post();
        }
    }
    q->Close();

    // Saving comes before packing and outside the try block: an exception from here passes on
    // without the register prefix, and a packing failure below comes after the list was handed
    // over for saving. A list without rows is handed over too.
    host::GravarRegistroP2(cds.XMLData());
    try {
        cds.First();
        return rtl::Variant(cds.Data());
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao gerar PAFBPe_P2: ") + e.what());
    }
}
