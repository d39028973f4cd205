// TSMVendas: the sale header (Venda) and its items, one table per way a ticket is issued.
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/TipoVenda.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace {

using vendas::NomeTipoVenda;

const char* const kSqlVenda =
    "INSERT INTO Venda (Tipo, Confirmada, DataOperacao, DataRegistro, HoraRegistro, Seccionamento_Id,"
    " Pessoa_Id_Vendedor, Usuarios_Id, Seccionamento_Id_Solicitante, Pessoa_Id_Solicitante)"
    " VALUES (:Tipo, 0, :Data, :Data, :Hora, :Seccionamento_Id, :Pessoa_Id_Vendedor, :Usuarios_Id,"
    " :Seccionamento_Id_Solicitante, :Pessoa_Id_Solicitante)";

// A printed form's stock item joined to its company, model and series, and the filter of the four
// form keys (model and series codes trimmed, number as an integer).
#define ZU_FORMULARIO_JUNCAO                                                                            \
    " JOIN Produto ON Produto.Id = ProdutoIndividual.Produto_Id"                                        \
    " JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = Produto.Pessoa_Id_Empresa"                        \
    " JOIN ProdutoImpresso ON ProdutoImpresso.Produto_Id = Produto.Id"                                  \
    " JOIN ModeloImpresso ON ModeloImpresso.Id = ProdutoImpresso.ModeloImpresso_Id"                     \
    " JOIN SerieImpresso ON SerieImpresso.Id = ProdutoImpresso.SerieImpresso_Id"                        \
    " WHERE PessoaEmpresa.Codigo = :Empresa AND ModeloImpresso.Codigo = :Modelo"                        \
    "   AND SerieImpresso.Codigo = :Serie AND ProdutoIndividual.Numero = :Numero"

// Whether the sale already holds the form decides the insert: the sale's row is locked first, so
// that sessions adding items to one sale take turns, and the items are read as committed (a locking
// read), not from the caller's older snapshot.
const char* const kSqlTravarVenda = "SELECT Id FROM Venda WHERE Id = :Venda FOR UPDATE";
const char* const kSqlItemDoFormulario =
    "SELECT VendaItem.Id FROM VendaItem"
    " JOIN ProdutoIndividual ON ProdutoIndividual.Id = VendaItem.ProdutoIndividual_Id" ZU_FORMULARIO_JUNCAO
    "   AND VendaItem.Venda_Id = :Venda LIMIT 1 FOR UPDATE";

// The ticket is found by the line's company (Empresa), the other parts padded here to their stored
// forms; 0 when no record matches.
const char* const kSqlItem =
    "INSERT INTO VendaItem (Venda_Id, ProdutoIndividual_Id, MSGPA50_Id) VALUES (:Venda,"
    " (SELECT ProdutoIndividual.Id FROM ProdutoIndividual" ZU_FORMULARIO_JUNCAO
    "   ORDER BY ProdutoIndividual.Id LIMIT 1),"
    " IFNULL((SELECT P.Id FROM MyOrb.MSGPA50 P WHERE P.Empresa = :Empresa AND P.Modelo = LPAD(:Modelo, 10, ' ')"
    "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0') ORDER BY P.Id LIMIT 1), 0))";

// The record of an identity as stored (company code and number), model and series padded by the
// caller; NULL when there is none, which the item's NOT NULL column refuses.
#define ZU_PASSAGEM_POR_IDENTIDADE                                                                      \
    "(SELECT P.Id FROM MyOrb.MSGPA50 P WHERE P.Codigo = :Empresa AND P.Modelo = :Modelo"                \
    "   AND P.Serie = :Serie AND P.Bilhete = :Bilhete)"

struct TabelaItem {
    const char* porId;
    const char* porIdentidade;
    const char* rotulo; // of the debug lines
};

const TabelaItem kItemBPe = {"INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda, :MSGPA50_Id)",
                             "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda, "
                             ZU_PASSAGEM_POR_IDENTIDADE ")",
                             "Venda BPE / VOUCHER "};
const TabelaItem kItemECF = {"INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (:Venda, :MSGPA50_Id)",
                             "INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (:Venda, "
                             ZU_PASSAGEM_POR_IDENTIDADE ")",
                             "Venda ECF "};

const char* const kSqlItemReserva = "INSERT INTO VendaItemReserva (Venda_Id, MSGPA50_Id) VALUES (:Venda, :Reserva)";
const char* const kSqlItemReservaImpresso =
    "INSERT INTO VendaItemReserva (Venda_Id, MSGPA50_Id) VALUES (:Venda, " ZU_PASSAGEM_POR_IDENTIDADE ")";
const char* const kSqlItemTerceiro =
    "INSERT INTO VendaItemTerceiro (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :MSGPA50_Id)";

const char* const kSqlECFItem =
    "SELECT ECFItem.Id FROM ECFItem"
    " JOIN ECF ON ECF.Id = ECFItem.ECF_Id"
    " JOIN Seccionamento ON Seccionamento.Id = ECF.Seccionamento_Id"
    " WHERE ECFItem.Serial = :NumeroSerie AND Seccionamento.Codigo = :Seccionamento"
    " ORDER BY ECFItem.Id LIMIT 1";

// Inserts the BPe or ECF item of a ticket, by record id when it is given, else by its identity.
void GravarItemPassagem(const TabelaItem& tabela, std::int32_t venda, const std::string& empresa,
                        const std::string& modelo, const std::string& serie, const std::string& bilhete,
                        std::int32_t passagem_Id)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    const std::string rotulo = tabela.rotulo + std::to_string(venda);
    if (passagem_Id != 0) {
        vendas::Executar(c, tabela.porId, {{"Venda", venda}, {"MSGPA50_Id", passagem_Id}});
        KorvaneServidor->InserirLog(rotulo + " item gerada MSGPA50 Id " + std::to_string(passagem_Id));
        return;
    }
    vendas::Executar(c, tabela.porIdentidade,
                     {{"Venda", venda},
                      {"Empresa", empresa},
                      {"Modelo", PadL(modelo, 10, U' ')},
                      {"Serie", PadL(serie, 5, U' ')},
                      {"Bilhete", bilhete}});
    KorvaneServidor->InserirLog(rotulo + " item gerada bilhete " + bilhete);
}

} // namespace

std::int32_t TSMVendas::GravarVenda(std::int32_t TipoVenda, std::int32_t Agencia, std::int32_t Agente,
                                    std::int32_t Usuario)
{
    return GravarVendaOutraAgencia(TipoVenda, 0, Agencia, 0, Agente, Usuario);
}

std::int32_t TSMVendas::GravarVendaOutraAgencia(std::int32_t TipoVenda, std::int32_t Agencia_Solicitante,
                                                std::int32_t Agencia_Emitente, std::int32_t Agente_Solicitante,
                                                std::int32_t Agente_Emitente, std::int32_t Usuario)
{
    return vendas::TransacaoPropria("Erro ao gravar venda: ", [&](db::Connection* c) {
        const std::string tipo = NomeTipoVenda(TipoVenda);
        // The moment of the sale in the issuing agency's own time.
        const rtl::TDateTime agora = KorvaneServidor->DataHoraSeccionamento(Agencia_Emitente);
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(kSqlVenda);
        db::AssignParams(q.Params(), {{"Tipo", tipo},
                                      {"Seccionamento_Id", Agencia_Emitente},
                                      {"Pessoa_Id_Vendedor", Agente_Emitente},
                                      {"Usuarios_Id", Usuario}});
        // A sale of the agency itself has no requester (NULL, not 0).
        for (auto [nome, id] : {std::pair<const char*, std::int32_t>{"Seccionamento_Id_Solicitante", Agencia_Solicitante},
                                {"Pessoa_Id_Solicitante", Agente_Solicitante}}) {
            db::TParam& p = q.ParamByName(nome);
            p.DataType = data::ftInteger;
            if (id == 0)
                p.Clear();
            else
                p.SetAsInteger(id);
        }
        q.ParamByName("Data").SetAsDate(rtl::DateOf(agora));
        q.ParamByName("Hora").SetAsTime(rtl::TimeOf(agora));
        q.ExecSQL();
        return KorvaneServidor->GetLastInsertId(c);
    });
}

void TSMVendas::GravarVendaItem(std::int32_t Venda, const std::string& Empresa, const std::string& Modelo,
                                const std::string& Serie, const std::string& Bilhete)
{
    const std::string modelo = rtl::Trim(Modelo);
    const std::string serie = rtl::Trim(Serie);
    const std::string bilhete = rtl::Trim(Bilhete);
    const std::int32_t numero = rtl::StrToInt(bilhete); // a number that is not one raises before any write
    const db::TParamValues formulario = {
        {"Venda", Venda}, {"Empresa", Empresa}, {"Modelo", modelo}, {"Serie", serie}, {"Numero", numero}};
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    // A printed form is one item of its sale; a fiscal-printer model adds one per call.
    if (!IgualTexto(std::string_view(modelo).substr(0, 3), "ECF")) {
        vendas::Existe(c, kSqlTravarVenda, {{"Venda", Venda}});
        if (vendas::Existe(c, kSqlItemDoFormulario, formulario)) return;
    }
    db::TParamValues item = formulario;
    item.push_back({"Bilhete", bilhete});
    vendas::Executar(c, kSqlItem, item);
}

void TSMVendas::GravarVendaItemBPe(std::int32_t pVenda_Id, const std::string& pEmpresa, const std::string& pModelo,
                                   const std::string& pSerie, const std::string& pBilhete, std::int32_t pMSGPA50_Id)
{
    if (pMSGPA50_Id != 0) {
        GravarItemPassagem(kItemBPe, pVenda_Id, pEmpresa, pModelo, pSerie, pBilhete, pMSGPA50_Id);
        return;
    }
    try {
        GravarItemPassagem(kItemBPe, pVenda_Id, pEmpresa, pModelo, pSerie, pBilhete, 0);
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao vincular venda item BPE: ") + e.what());
    }
}

void TSMVendas::GravarVendaItemECF(std::int32_t pVenda_Id, const std::string& pEmpresa, const std::string& pModelo,
                                   const std::string& pSerie, const std::string& pBilhete, std::int32_t pMSGPA50_Id)
{
    GravarItemPassagem(kItemECF, pVenda_Id, pEmpresa, pModelo, pSerie, pBilhete, pMSGPA50_Id);
}

void TSMVendas::GravarVendaItemReserva(std::int32_t Venda, std::int32_t Reserva, db::Connection* pConexao)
{
    vendas::Executar(vendas::ConexaoDoChamador(pConexao), kSqlItemReserva, {{"Venda", Venda}, {"Reserva", Reserva}});
}

void TSMVendas::GravarVendaItemReservaPublic(std::int32_t Venda, std::int32_t Reserva)
{
    GravarVendaItemReserva(Venda, Reserva, KorvaneServidor->ConexaoMysqlGravacao());
}

void TSMVendas::GravarVendaItemReservaImpresso(std::int32_t Venda, const std::string& Empresa,
                                               const std::string& Modelo, const std::string& Serie,
                                               const std::string& Bilhete)
{
    const std::string bilhete = IntZero(rtl::StrToInt(rtl::Trim(Bilhete)), 10);
    vendas::Executar(KorvaneServidor->ConexaoMysqlGravacao(), kSqlItemReservaImpresso,
                     {{"Venda", Venda},
                      {"Empresa", Empresa},
                      {"Modelo", PadL(Modelo, 10, U' ')},
                      {"Serie", PadL(Serie, 5, U' ')},
                      {"Bilhete", bilhete}});
}

void TSMVendas::GravarVendaItemTerceiro(std::int32_t Venda_Id, std::int32_t MSGPA50_Id, db::Connection* pConexao)
{
    vendas::Executar(vendas::ConexaoDoChamador(pConexao), kSqlItemTerceiro,
                     {{"Venda_Id", Venda_Id}, {"MSGPA50_Id", MSGPA50_Id}});
}

std::int32_t TSMVendas::BuscarECFItem_Id(const std::string& NumeroSerie, const std::string& Seccionamento)
{
    return vendas::Consultar<std::int32_t>(KorvaneServidor->ConexaoMysqlGravacao(), kSqlECFItem,
                                           {{"NumeroSerie", NumeroSerie}, {"Seccionamento", Seccionamento}}, "Id");
}
