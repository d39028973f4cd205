// TSMVendas: ticket clones and the customer of a sale.
//
// A clone is a new legacy ticket row copied from an existing one under another identity (company,
// model, series, number). ClonarPassagem copies on the caller's connection inside the caller's
// transaction and folds the integrated toll into the fare; ClonarPassagemTipoBilhete copies a sold
// ticket as another ticket type (the quick child service) in a transaction of its own, with its link,
// complement, history note and the sale item of the sale's kind.
//
// Both read the source row and write its columns back by one column table: a NULL text is copied as
// an empty text and a NULL amount as 0, while a NULL date or time stays NULL (an open-date ticket
// has no trip date; a zero date would be a date in 1899). Every value is bound.
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uSMContainer.h"
#include "modules/vendas/ImpressoVendaItem.h"
#include "modules/vendas/PedagioPassagem.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/data/FieldTypes.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace {

enum class TTipoColuna { Texto, Valor, Data, DataHora, Hora, Inteiro };

struct TColuna {
    const char* Nome;
    TTipoColuna Tipo;
};

// The 54 columns of a ticket row that both clones write, in the writer's order.
const TColuna kColunas[] = {
    {"Codigo", TTipoColuna::Texto},    {"Empresa", TTipoColuna::Texto},    {"Modelo", TTipoColuna::Texto},
    {"Serie", TTipoColuna::Texto},     {"Bilhete", TTipoColuna::Texto},    {"Venda", TTipoColuna::DataHora},
    {"Saida", TTipoColuna::Data},      {"Viagem", TTipoColuna::Data},      {"CodLin", TTipoColuna::Texto},
    {"Linha", TTipoColuna::Texto},     {"Sentido", TTipoColuna::Texto},    {"HorInic", TTipoColuna::Hora},
    {"HorPart", TTipoColuna::Hora},    {"Categ", TTipoColuna::Texto},      {"Poltrona", TTipoColuna::Texto},
    {"CodOrig", TTipoColuna::Texto},   {"CodDes", TTipoColuna::Texto},     {"CodEmb", TTipoColuna::Texto},
    {"Desemb", TTipoColuna::Texto},    {"Tarifa", TTipoColuna::Valor},     {"Seguro", TTipoColuna::Valor},
    {"TaxaEmb", TTipoColuna::Valor},   {"Balsa", TTipoColuna::Valor},      {"Pedagio", TTipoColuna::Valor},
    {"ExcBag", TTipoColuna::Valor},    {"CodAgExt", TTipoColuna::Texto},   {"Agencia", TTipoColuna::Texto},
    {"TipoBilh", TTipoColuna::Texto},  {"SitBilh", TTipoColuna::Texto},    {"Tipo", TTipoColuna::Texto},
    {"TipLin", TTipoColuna::Texto},    {"NomePass", TTipoColuna::Texto},   {"NumDoc", TTipoColuna::Texto},
    {"OrgExp", TTipoColuna::Texto},    {"Desconto", TTipoColuna::Valor},   {"Class", TTipoColuna::Texto},
    {"TipoSI", TTipoColuna::Texto},    {"OpDigit", TTipoColuna::Texto},    {"DataDigit", TTipoColuna::DataHora},
    {"CodOAg", TTipoColuna::Texto},    {"Hora", TTipoColuna::Hora},        {"NumRmd", TTipoColuna::Texto},
    {"SerieRmd", TTipoColuna::Texto},  {"ModRmd", TTipoColuna::Texto},     {"Fone", TTipoColuna::Texto},
    {"NumReq", TTipoColuna::Texto},    {"OExpReq", TTipoColuna::Texto},    {"CidOri", TTipoColuna::Texto},
    {"Acres", TTipoColuna::Valor},     {"TipVenda", TTipoColuna::Texto},   {"OperConf", TTipoColuna::Texto},
    {"Operador", TTipoColuna::Texto},  {"CatViag", TTipoColuna::Texto},    {"MotViag", TTipoColuna::Inteiro},
};
// ClonarPassagem also copies the cash-up date.
const TColuna kDataCaixa = {"DataCaixa", TTipoColuna::Data};

std::string ListaColunas(bool comDataCaixa, const char* prefixo)
{
    std::string s;
    for (const TColuna& c : kColunas) s += (s.empty() ? "" : ", ") + std::string(prefixo) + c.Nome;
    if (comDataCaixa) s += ", " + std::string(prefixo) + kDataCaixa.Nome;
    return s;
}

std::string SqlInserir(bool comDataCaixa)
{
    return "INSERT INTO MyOrb.MSGPA50 (" + ListaColunas(comDataCaixa, "") + ") VALUES (" +
           ListaColunas(comDataCaixa, ":") + ")";
}

// The source by identity, the parts padded by the database, with the states of its origin and
// destination agencies; locked, so that the copy is taken from the row as it stands.
std::string SqlOrigemIdentidade()
{
    return "SELECT " + ListaColunas(true, "P.") +
           ", (SELECT UF.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id"
           "   JOIN UF ON UF.Id = L.UF_Id WHERE S.Codigo = P.CodOrig ORDER BY S.Id LIMIT 1) AS UF_Origem"
           ", (SELECT UF.Sigla FROM Seccionamento S JOIN Localidade L ON L.Id = S.Localidade_Id"
           "   JOIN UF ON UF.Id = L.UF_Id WHERE S.Codigo = P.CodDes ORDER BY S.Id LIMIT 1) AS UF_Destino"
           " FROM MyOrb.MSGPA50 P"
           " WHERE P.Codigo = LPAD(:Codigo, 5, '0') AND P.Modelo = LPAD(:Modelo, 10, ' ')"
           "   AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"
           " ORDER BY P.Id LIMIT 1 FOR UPDATE";
}

std::string SqlOrigemId()
{
    return "SELECT P.Id, " + ListaColunas(false, "P.") + " FROM MyOrb.MSGPA50 P WHERE P.Id = :Id FOR UPDATE";
}

// The copy's complement from the source's first complement row: ids and the friend code stay NULL
// when NULL, texts and amounts are copied as read (NULL as empty and 0).
const char* const kSqlCopiarComplemento =
    "INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, Viagem_Id, Pessoa_Id, Desconto_Id, IDAmigo, TarifaTipo,"
    " DescontoMsgPassagem, BPe_Protocolo, TarifaReal, TarifaPromocional, DescontoValor, DescontoBeneficio,"
    " DescontoPercentagem, ValorTotalPago, ICMSValor, ICMSPercentagem, OutrosTributosValor,"
    " OutrosTributosPercentagem, EmbarqueRealizado, DataHoraGravacao)"
    " SELECT :Copia_Id, C.Viagem_Id, C.Pessoa_Id, C.Desconto_Id, C.IDAmigo, IFNULL(C.TarifaTipo, ''),"
    " IFNULL(C.DescontoMsgPassagem, ''), IFNULL(C.BPe_Protocolo, ''), IFNULL(C.TarifaReal, 0),"
    " IFNULL(C.TarifaPromocional, 0), IFNULL(C.DescontoValor, 0), IFNULL(C.DescontoBeneficio, 0),"
    " IFNULL(C.DescontoPercentagem, 0), IFNULL(C.ValorTotalPago, 0), IFNULL(C.ICMSValor, 0),"
    " IFNULL(C.ICMSPercentagem, 0), IFNULL(C.OutrosTributosValor, 0), IFNULL(C.OutrosTributosPercentagem, 0),"
    " IF(C.EmbarqueRealizado, 1, 0), C.DataHoraGravacao"
    " FROM MyOrb.MSGPA50Complemento C WHERE C.MSGPA50_Id = :Origem_Id ORDER BY C.Id LIMIT 1";

const char* const kSqlVinculoCrianca =
    "INSERT INTO MyOrb.PassagemVinculo (Passagem_Id_Principal, Passagem_Id_Vinculada, Tipo)"
    " VALUES (:Principal, :Vinculada, 2)";

// The sale, locked before its items are looked at: the kind of item the copy gets is decided on them.
const char* const kSqlTravarVenda = "SELECT Id FROM Venda WHERE Id = :Venda_Id FOR UPDATE";
const char* const kSqlVendaTemItem = "SELECT 1 FROM VendaItem WHERE Venda_Id = :Venda_Id LIMIT 1";
const char* const kSqlVendaTemItemBPe = "SELECT 1 FROM VendaItemBPe WHERE Venda_Id = :Venda_Id LIMIT 1";
const char* const kSqlVendaTemItemECF = "SELECT 1 FROM VendaItemECF WHERE Venda_Id = :Venda_Id LIMIT 1";

// The printed form's sale item: the stock form of the destination, 0 when the stock has none.
const char* const kSqlItemImpresso =
    "INSERT INTO VendaItem (Venda_Id, ProdutoIndividual_Id, MSGPA50_Id) VALUES (:Venda_Id,"
    " IFNULL((" KORVANE_SQL_PRODUTO_INDIVIDUAL_IMPRESSO "), 0), :Copia_Id)";
const char* const kSqlItemBPe = "INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :Copia_Id)";
const char* const kSqlItemECF = "INSERT INTO VendaItemECF (Venda_Id, MSGPA50_Id) VALUES (:Venda_Id, :Copia_Id)";

const char* const kSqlClienteVenda = "SELECT IFNULL(Pessoa_Id_Cliente, 0) AS Cliente FROM Venda WHERE Id = :Id";

const char* const kPassagemNaoEncontrada = "Passagem não encontrada no sistema.";

// The value of a column as the source holds it, under the copy rule of the file's head.
void CopiarColuna(db::Query& destino, const db::Query& origem, const TColuna& c)
{
    const auto& campo = origem.FieldByName(c.Nome);
    db::TParam& p = destino.ParamByName(c.Nome);
    switch (c.Tipo) {
    case TTipoColuna::Texto:
        p.SetAsString(campo.AsString());
        return;
    case TTipoColuna::Valor:
        p.SetAsCurrency(campo.AsCurrency());
        return;
    case TTipoColuna::Inteiro:
        p.SetAsInteger(campo.AsInteger());
        return;
    case TTipoColuna::Data:
    case TTipoColuna::DataHora:
    case TTipoColuna::Hora:
        if (campo.IsNull()) {
            p.DataType = c.Tipo == TTipoColuna::Data       ? data::ftDate
                         : c.Tipo == TTipoColuna::DataHora ? data::ftDateTime
                                                           : data::ftTime;
            p.Clear();
        } else if (c.Tipo == TTipoColuna::Data) {
            p.SetAsDate(rtl::DateOf(campo.AsDateTime()));
        } else if (c.Tipo == TTipoColuna::Hora) {
            p.SetAsTime(rtl::TimeOf(campo.AsDateTime()));
        } else {
            p.SetAsDateTime(campo.AsDateTime());
        }
        return;
    }
}

// The new identity, trimmed and padded as the ticket table stores it.
void VincularIdentidade(db::Query& q, const std::string& Empresa, const std::string& Modelo,
                        const std::string& Serie, const std::string& Bilhete)
{
    q.ParamByName("Empresa").SetAsString(PadL(rtl::Trim(Empresa), 5, U'0'));
    q.ParamByName("Modelo").SetAsString(PadL(rtl::Trim(Modelo), 10, U' '));
    q.ParamByName("Serie").SetAsString(PadL(rtl::Trim(Serie), 5, U' '));
    q.ParamByName("Bilhete").SetAsString(PadL(rtl::Trim(Bilhete), 10, U'0'));
}

bool Vinculada(std::string_view nome)
{
    for (std::string_view n : {"Empresa", "Modelo", "Serie", "Bilhete"})
        if (n == nome) return true;
    return false;
}

// Every column of the copy that the clone does not bind itself, from the source.
void CopiarRestantes(db::Query& destino, const db::Query& origem, bool comDataCaixa,
                     const std::function<bool(std::string_view)>& propria)
{
    for (const TColuna& c : kColunas)
        if (!Vinculada(c.Nome) && !propria(c.Nome)) CopiarColuna(destino, origem, c);
    if (comDataCaixa && !propria(kDataCaixa.Nome)) CopiarColuna(destino, origem, kDataCaixa);
}

} // namespace

void TSMVendas::ClonarPassagem(const std::string& pEmpresaOrigem, const std::string& pSerieOrigem,
                               const std::string& pModeloOrigem, const std::string& pBilheteOrigem,
                               const std::string& pEmpresaDestino, const std::string& pSerieDestino,
                               const std::string& pModeloDestino, const std::string& pBilheteDestino,
                               db::Connection* pConexao)
{
    db::Connection* c = vendas::ConexaoDoChamador(pConexao);
    db::Query origem;
    origem.SetConnection(c);
    origem.SetSQL(SqlOrigemIdentidade());
    db::AssignParams(origem.Params(), {{"Codigo", rtl::Trim(pEmpresaOrigem)},
                                       {"Modelo", rtl::Trim(pModeloOrigem)},
                                       {"Serie", rtl::Trim(pSerieOrigem)},
                                       {"Bilhete", rtl::Trim(pBilheteOrigem)}});
    origem.Open();
    // Without a source the copy would be a blank ticket under the new identity.
    if (origem.IsEmpty()) GerarErro(kPassagemNaoEncontrada);

    rtl::Currency tarifa = origem.FieldByName("Tarifa").AsCurrency();
    rtl::Currency pedagio = origem.FieldByName("Pedagio").AsCurrency();
    const vendas::TPedagioIntegrado integrado = vendas::AplicarPedagioIntegrado(
        *this,
        {[&] {
             return std::pair(origem.FieldByName("UF_Origem").AsString(), origem.FieldByName("UF_Destino").AsString());
         },
         origem.FieldByName("CodLin").AsString(), origem.FieldByName("Categ").AsString(),
         origem.FieldByName("CodOrig").AsString(), origem.FieldByName("CodDes").AsString(),
         origem.FieldByName("Sentido").AsString(), rtl::Now()},
        tarifa, pedagio, vendas::TPedagioConsultado::SomarNaTarifa);

    db::Query q;
    q.SetConnection(c);
    q.SetSQL(SqlInserir(true));
    VincularIdentidade(q, pEmpresaDestino, pModeloDestino, pSerieDestino, pBilheteDestino);
    q.ParamByName("Venda").SetAsDateTime(KorvaneServidor->GetDataHoraServidor());
    q.ParamByName("Hora").SetAsTime(rtl::TimeOf(KorvaneServidor->GetDataHoraServidor()));
    q.ParamByName("Tarifa").SetAsCurrency(tarifa);
    q.ParamByName("Pedagio").SetAsCurrency(pedagio);
    CopiarRestantes(q, origem, true, [](std::string_view n) {
        return n == "Venda" || n == "Hora" || n == "Tarifa" || n == "Pedagio";
    });
    q.ExecSQL();
    const std::int32_t copia = KorvaneServidor->GetLastInsertId(c);
    if (integrado.Aplicado && integrado.Valor != rtl::Currency())
        GravarMSGPA50PedagioIntegrado(copia, integrado.Valor, c);
}

bool TSMVendas::ClonarPassagemTipoBilhete(std::int32_t pPassagem_Id, std::int32_t pVenda_Id,
                                          const std::string& pTipoBilhete, const std::string& pEmpresaDestino,
                                          const std::string& pModeloDestino, const std::string& pSerieDestino,
                                          const std::string& pBilheteDestino)
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        db::NivelTransacao transacao(c);
        // The sale first, then the ticket: the order in which a removal of the sale takes them.
        vendas::Existe(c, kSqlTravarVenda, {{"Venda_Id", pVenda_Id}});
        db::Query origem;
        origem.SetConnection(c);
        origem.SetSQL(SqlOrigemId());
        origem.ParamByName("Id").SetAsInteger(pPassagem_Id);
        origem.Open();
        if (origem.IsEmpty()) GerarErro(kPassagemNaoEncontrada);

        // A lap child pays nothing: its six amounts are 0; any other type keeps the source's.
        const bool crianca = pTipoBilhete == "08";
        const auto zerada = [](std::string_view n) {
            for (std::string_view v : {"Tarifa", "Pedagio", "Seguro", "TaxaEmb", "Balsa", "ExcBag"})
                if (v == n) return true;
            return false;
        };
        db::Query q;
        q.SetConnection(c);
        q.SetSQL(SqlInserir(false));
        VincularIdentidade(q, pEmpresaDestino, pModeloDestino, pSerieDestino, pBilheteDestino);
        q.ParamByName("TipoBilh").SetAsString(pTipoBilhete);
        if (crianca)
            for (const TColuna& col : kColunas)
                if (zerada(col.Nome)) q.ParamByName(col.Nome).SetAsCurrency(rtl::Currency());
        CopiarRestantes(q, origem, false,
                        [&](std::string_view n) { return n == "TipoBilh" || (crianca && zerada(n)); });
        // A recorded destination identity fails here on the identity key: no second child.
        q.ExecSQL();
        const std::int32_t copia = KorvaneServidor->GetLastInsertId(c);

        vendas::Executar(c, kSqlVinculoCrianca, {{"Principal", pPassagem_Id}, {"Vinculada", copia}});
        HistoricoPassagem(copia, "Operação.....: Atendimento Rápido de Criança\r\n"
                                 "Data e hora..: " +
                                     rtl::DateTimeToStr(DataHoraBanco()) + " ( Servidor ) \r\n" +
                                     "Passagem.....: " + origem.FieldByName("Codigo").AsString() + " " +
                                     origem.FieldByName("Modelo").AsString() + " " +
                                     origem.FieldByName("Serie").AsString() + " " +
                                     origem.FieldByName("Bilhete").AsString() + "\r\n");
        vendas::Executar(c, kSqlCopiarComplemento, {{"Copia_Id", copia}, {"Origem_Id", pPassagem_Id}});

        // The copy joins the sale the way its tickets were sold.
        const db::TParamValues venda = {{"Venda_Id", pVenda_Id}};
        if (vendas::Existe(c, kSqlVendaTemItem, venda)) {
            const std::string modelo = rtl::Trim(pModeloDestino);
            const std::string serie = rtl::Trim(pSerieDestino);
            const std::int32_t numero = rtl::StrToInt(pBilheteDestino);
            vendas::Executar(c, kSqlItemImpresso,
                             {{"Venda_Id", pVenda_Id},
                              {"Copia_Id", copia},
                              {"Empresa", pEmpresaDestino},
                              {"Modelo", modelo},
                              {"Serie", serie},
                              {"Numero", numero}});
            // The stock must follow the sale item: a form that cannot be marked undoes the copy.
            std::string erro;
            if (!MarcarImpressoUtilizado(pEmpresaDestino, modelo, serie, numero, c, true, &erro)) GerarErro(erro);
        } else if (vendas::Existe(c, kSqlVendaTemItemBPe, venda)) {
            vendas::Executar(c, kSqlItemBPe, {{"Venda_Id", pVenda_Id}, {"Copia_Id", copia}});
        } else if (vendas::Existe(c, kSqlVendaTemItemECF, venda)) {
            vendas::Executar(c, kSqlItemECF, {{"Venda_Id", pVenda_Id}, {"Copia_Id", copia}});
        }
        transacao.Confirmar();
        return true;
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro ao clonar passagem tipo bilhete: ") + e.what());
    }
}

std::int32_t TSMVendas::ClienteIdVenda(std::int32_t iVenda_Id)
{
    return vendas::Consultar<std::int32_t>(KorvaneServidor->ConexaoMysqlGravacao(), kSqlClienteVenda,
                                           {{"Id", iVenda_Id}}, "Cliente");
}
