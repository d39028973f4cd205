// TSMVendas: the legacy settlement records of a sale, voucher or parcel. Each payment is a plan line
// (PlanoAcerto) linked to its sale, voucher or parcel, with the card transaction behind it in
// AcertoTEF and cheques and POS card payments in tables of their own; and the checks the point of sale
// runs against them before it treats a sale or voucher as paid. The writers run in one transaction on
// the session's write connection and roll back on any failure.
//
// Card numbers reach AcertoTEF only masked (the first four characters, a blank, the fifth and sixth,
// "** **** ****"), whichever writer stores them.
#include "common/ZuDialogs.h"
#include "common/ZuTarifa.h"
#include "common/uTipo/Pagamento.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/vendas/uSMVendas.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <boost/json.hpp>

#include <exception>
#include <memory>
#include <string>

namespace {

// ---- Statements -----------------------------------------------------------------------------------

// Networks, brands, groups and subgroups carry the terminal's code in Codigo.
const char* const kRedeTEF = "SELECT Id FROM RedeTEF WHERE Codigo = :Codigo LIMIT 1";
// The four terminal code tables are read through BuscarCodigo, which falls back to Id 1, so an
// unknown code still gives a card record a non-zero key.
const char* const kBandeiraTEF = "SELECT Id FROM BandeiraTEF WHERE Codigo = :Codigo LIMIT 1";
const char* const kGrupoTEF = "SELECT Id FROM GrupoTEF WHERE Codigo = :Codigo LIMIT 1";
const char* const kSubGrupoTEF = "SELECT Id FROM SubGrupoTEF WHERE Codigo = :Codigo LIMIT 1";
const char* const kEmpresa = "SELECT Id FROM PessoaEmpresa WHERE Codigo = :Codigo LIMIT 1";

// Finds a card record already stored for the same sale, amount, agency and receipt NSU, so
// GravarAcertoTEFAposConfirmarTransacao can link to it instead of inserting a second one.
// InserirCartao stores a sale id of 0 as NULL, and a search for 0 does not match such a row.
const char* const kCartaoDaVenda =
    "SELECT Id FROM AcertoTEF WHERE Venda_Id = :Venda_Id AND Valor = :Valor AND Agencia = :Agencia"
    " AND NSUComprovante = :NSUComprovante ORDER BY Id LIMIT 1";

// Takes the thirteen parameters of ParametrosDoCartao plus the nine that InserirCartao appends;
// the names must agree in all three places. Date and time come from the database clock, the same
// one kCartaoDoDia compares against.
const char* const kInserirCartao =
    "INSERT INTO AcertoTEF (RedeTEF_Id, BandeiraTEF_Id, GrupoTEF_Id, SubGrupoTEF_Id, DataRegistro, HoraRegistro,"
    " Comprovante1Via, Comprovante2Via, NSUComprovante, NSU, CodigoEstabelecimento, CodigoAutorizacao,"
    " CodigoAutenticacao, NumeroCartao, QtdParcela, Venda_Id, ALP_Id, Valor, Agencia, Estabelecimento, CodigoHASH,"
    " Descricao, TipoTransacao, TipoCartao)"
    " VALUES (:RedeTEF_Id, :BandeiraTEF_Id, :GrupoTEF_Id, :SubGrupoTEF_Id, CURRENT_DATE, CURRENT_TIME,"
    " :Comprovante1Via, :Comprovante2Via, :NSUComprovante, :NSU, :CodigoEstabelecimento, :CodigoAutorizacao,"
    " :CodigoAutenticacao, :NumeroCartao, :QtdParcela, :Venda_Id, :ALP_Id, :Valor, :Agencia, :Estabelecimento,"
    " :CodigoHASH, :Descricao, :TipoTransacao, :TipoCartao)";

const char* const kInserirPIX =
    "INSERT INTO AcertoTEFPIX (AcertoTEF_Id, CodigoAutorizacao, NSUComprovante)"
    " VALUES (:AcertoTEF_Id, :CodigoAutorizacao, :NSUComprovante)";

const char* const kInserirPlano =
    "INSERT INTO PlanoAcerto (PlanoPagto_Id, Valor, ValorPago, PessoaEmpresa_Id)"
    " VALUES (:PlanoPagto_Id, :Valor, :ValorPago, :PessoaEmpresa_Id)";

const char* const kInserirPlanoTEF =
    "INSERT INTO PlanoAcertoTEF (PlanoAcerto_Id, AcertoTEF_Id) VALUES (:PlanoAcerto_Id, :AcertoTEF_Id)";

// Looked up by VincularVenda before it inserts, so the same sale and plan line are not linked
// twice.
const char* const kExisteVendaPlano =
    "SELECT 1 FROM VendaPlanoAcerto WHERE Venda_Id = :Venda_Id AND PlanoAcerto_Id = :PlanoAcerto_Id LIMIT 1";
const char* const kInserirVendaPlano =
    "INSERT INTO VendaPlanoAcerto (Venda_Id, PlanoAcerto_Id) VALUES (:Venda_Id, :PlanoAcerto_Id)";
const char* const kExisteALPPlano =
    "SELECT 1 FROM ALPPlanoAcerto WHERE ALP_Id = :ALP_Id AND PlanoAcerto_Id = :PlanoAcerto_Id LIMIT 1";
const char* const kInserirALPPlano =
    "INSERT INTO ALPPlanoAcerto (ALP_Id, PlanoAcerto_Id) VALUES (:ALP_Id, :PlanoAcerto_Id)";
const char* const kInserirEncomendaPlano =
    "INSERT INTO EncomendaPlanoAcerto (Encomenda_Id, PlanoAcerto_Id) VALUES (:Encomenda_Id, :PlanoAcerto_Id)";

const char* const kInserirPOS =
    "INSERT INTO CartaoPOS (DataHoraRegistro, Valor, NumeroAutorizacao) VALUES (CURRENT_TIMESTAMP, :Valor, :Numero)";
const char* const kInserirCheque =
    "INSERT INTO Cheque (DataHoraRegistro, Valor, NumeroCheque) VALUES (CURRENT_TIMESTAMP, :Valor, :Numero)";
// This and the three statements after it use the same parameter names (Documento_Id,
// PlanoAcerto_Id, Dono_Id) whatever the table. That lets Acerto::Gravar pick one by kind of
// payment and pass the same set of values, so a renamed parameter has to change in all four.
const char* const kInserirVendaCheque =
    "INSERT INTO VendaCheque (Cheque_Id, PlanoAcerto_Id, Venda_Id) VALUES (:Documento_Id, :PlanoAcerto_Id, :Dono_Id)";
const char* const kInserirVendaPOS =
    "INSERT INTO VendaCartaoPOS (CartaoPOS_Id, PlanoAcerto_Id, Venda_Id) VALUES (:Documento_Id, :PlanoAcerto_Id, :Dono_Id)";
const char* const kInserirALPCheque =
    "INSERT INTO ALPCheque (Cheque_Id, PlanoAcerto_Id, ALP_Id) VALUES (:Documento_Id, :PlanoAcerto_Id, :Dono_Id)";
const char* const kInserirALPPOS =
    "INSERT INTO ALPCartaoPOS (CartaoPOS_Id, PlanoAcerto_Id, ALP_Id) VALUES (:Documento_Id, :PlanoAcerto_Id, :Dono_Id)";

// A card record of the day for the NSU and the sale or the voucher (records written by the settlement
// array itself carry neither, so only the confirmation methods' records are found).
const char* const kCartaoDoDia =
    "SELECT Id FROM AcertoTEF WHERE DataRegistro = CURRENT_DATE AND NSU = :NSU"
    " AND (Venda_Id = :Venda_Id OR ALP_Id = :ALP_Id) ORDER BY Id LIMIT 1";

// Exactly the columns ParametrosDoCartao supplies, plus date and time. No voucher id is written,
// so kCartoesDoALP does not pick these rows up, and a voucher settled only through the array is
// answered from its plan lines by kLinhasDoALP.
const char* const kInserirCartaoDoAcerto =
    "INSERT INTO AcertoTEF (RedeTEF_Id, BandeiraTEF_Id, GrupoTEF_Id, SubGrupoTEF_Id, DataRegistro, HoraRegistro,"
    " Comprovante1Via, Comprovante2Via, NSUComprovante, NSU, CodigoEstabelecimento, CodigoAutorizacao,"
    " CodigoAutenticacao, NumeroCartao, QtdParcela)"
    " VALUES (:RedeTEF_Id, :BandeiraTEF_Id, :GrupoTEF_Id, :SubGrupoTEF_Id, CURRENT_DATE, CURRENT_TIME,"
    " :Comprovante1Via, :Comprovante2Via, :NSUComprovante, :NSU, :CodigoEstabelecimento, :CodigoAutorizacao,"
    " :CodigoAutenticacao, :NumeroCartao, :QtdParcela)";

// Guards both sale checks: a sale that belongs to another agency is answered like one that does
// not exist.
const char* const kVendaDaAgencia = "SELECT 1 FROM Venda WHERE Id = :Venda_Id AND Seccionamento_Id = :Seccionamento_Id";
const char* const kLinhasDaVenda =
    "SELECT PA.Valor FROM VendaPlanoAcerto VPA JOIN PlanoAcerto PA ON PA.Id = VPA.PlanoAcerto_Id"
    " WHERE VPA.Venda_Id = :Venda_Id";
// The sum without GROUP BY gives one row even when the sale has no payments, with 0 through
// COALESCE, so the caller reads the field without testing for an empty result.
const char* const kPagamentosDaVenda =
    "SELECT COALESCE(SUM(Valor), 0) AS Valor FROM VendaPagamento WHERE Venda_Id = :Venda_Id";

// The left joins keep payments that have no company or no item detail; their columns come back
// NULL. A payment with several items gives one row per item, each repeating VP.Valor, so these
// rows must not be added up as the total paid.
const char* const kPagamentosComDetalhe =
    "SELECT VP.Tipo AS TipoPagamento, CONCAT(PE.Codigo, ' - ', P.NomeUsual) AS Empresa, PE.Codigo AS Empresa_Codigo,"
    " VP.Valor, VP.DataHoraRegistro AS DataRegistro, VP.DataHoraRegistro AS HoraRegistro, VPI.ComprovanteNSU AS NSU,"
    " VPI.Comprovante1Via, VPI.Comprovante2Via, VPI.QtdParcela, VPI.AutorizacaoCodigo AS CodigoAutorizacao,"
    " VPI.Operacao AS TipoCartao"
    " FROM VendaPagamento VP"
    " LEFT JOIN PessoaEmpresa PE ON PE.Id = VP.PessoaEmpresa_Id"
    " LEFT JOIN Pessoa P ON P.Id = PE.Pessoa_Id"
    " LEFT JOIN VendaPagamentoItem VPI ON VPI.VendaPagamento_Id = VP.Id"
    " WHERE VP.Venda_Id = :Venda_Id";

// Only whether a row exists matters to the caller; the two selected columns are not read.
const char* const kALPDaAgencia =
    "SELECT DataRegistro, HoraRegistro FROM ALP WHERE Id = :ALP_Id AND Seccionamento_Id_AgenciaEmitente = :Seccionamento_Id";

// One card record per NSU (the lowest id of each), with the company of a plan line of the voucher.
const char* const kCartoesDoALP =
    "SELECT (SELECT PE.Codigo FROM ALPPlanoAcerto AP JOIN PlanoAcerto PA ON PA.Id = AP.PlanoAcerto_Id"
    "         JOIN PessoaEmpresa PE ON PE.Id = PA.PessoaEmpresa_Id WHERE AP.ALP_Id = :ALP_Id ORDER BY AP.Id LIMIT 1)"
    " AS Empresa_Codigo, T.DataRegistro, T.HoraRegistro, T.NSU, T.Comprovante1Via, T.Comprovante2Via, T.QtdParcela,"
    " T.CodigoAutorizacao, T.Valor, T.TipoCartao"
    " FROM AcertoTEF T"
    " WHERE T.Id IN (SELECT MIN(Id) FROM AcertoTEF WHERE ALP_Id = :ALP_Id GROUP BY NSU)"
    " ORDER BY T.Id";

// Same column names in the same order as kCartoesDoALP, because either result goes out through the
// same pDados. What a plan line does not know is filled with fixed values: blank texts, one
// instalment, TipoCartao 0. Date and time are those of the voucher itself.
const char* const kLinhasDoALP =
    "SELECT PE.Codigo AS Empresa_Codigo, A.DataRegistro, A.HoraRegistro, '' AS NSU, '' AS Comprovante1Via,"
    " '' AS Comprovante2Via, 1 AS QtdParcela, '' AS CodigoAutorizacao, PA.Valor, 0 AS TipoCartao"
    " FROM ALPPlanoAcerto AP"
    " JOIN ALP A ON A.Id = AP.ALP_Id"
    " JOIN PlanoAcerto PA ON PA.Id = AP.PlanoAcerto_Id"
    " LEFT JOIN PessoaEmpresa PE ON PE.Id = PA.PessoaEmpresa_Id"
    " WHERE AP.ALP_Id = :ALP_Id ORDER BY AP.Id";

// ---- Helpers --------------------------------------------------------------------------------------

constexpr std::int32_t kPlanoCredito = 14;
// This pair is used by GravarAcertoTEFAposConfirmarTransacao, which chooses by eDebito. Elements
// of the settlement array bring their own PlanoPagto_Id.
constexpr std::int32_t kPlanoDebito = 15;

// The transfer objects use 0 for "no id", while the tables hold NULL. Used in a search, the NULL
// makes its equality match no row, which Acerto::Cartao relies on.
rtl::Variant IdOuNulo(std::int32_t id) { return id == 0 ? rtl::Variant(rtl::Null) : rtl::Variant(id); }

std::unique_ptr<db::Query> Ler(db::Connection* conexao, const char* sql, const db::TParamValues& params)
{
    return KorvaneServidor->GetDataSet(sql, conexao, params);
}

void Executar(db::Connection* conexao, const char* sql, const db::TParamValues& params)
{
    KorvaneServidor->ExecuteSQL(sql, conexao, params);
}

// The new id belongs to the connection's last insert, so it has to be read on the same connection
// before another statement inserts there.
std::int32_t Inserir(db::Connection* conexao, const char* sql, const db::TParamValues& params)
{
    Executar(conexao, sql, params);
    return KorvaneServidor->GetLastInsertId(conexao);
}

void Log(const std::string& texto) { KorvaneServidor->InserirLog(texto); }

// The Id of the code's row, 1 when the table lacks the code or its row has Id 0.
std::int32_t BuscarCodigo(db::Connection* conexao, const char* sql, const std::string& codigo)
{
    auto q = Ler(conexao, sql, {{"Codigo", codigo}});
    const std::int32_t id = q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
    // An empty result and a stored Id of 0 both end up as 1 here; BuscarEmpresa, by contrast,
    // reports 0 so its caller can tell that there is no company.
    return id == 0 ? 1 : id;
}

// The Id of the company with this code, 0 when none.
std::int32_t BuscarEmpresa(db::Connection* conexao, const std::string& codigo)
{
    auto q = Ler(conexao, kEmpresa, {{"Codigo", codigo}});
    return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
}

// The card number as a settlement record keeps it: characters 1 to 4, a blank, characters 5 and 6,
// then "** **** ****" (a 16-digit number keeps its first six digits).
std::string MascararCartaoAcerto(const std::string& numero)
{
    // For example "1234567890123456" becomes "1234 56** **** ****". The size test is needed
    // because substr throws when its start lies beyond the end, as it would for a number of fewer
    // than four characters. An empty number still yields the blank and the asterisks, so a caller
    // that wants it to stay empty must test first.
    return numero.substr(0, 4) + " " + (numero.size() > 4 ? numero.substr(4, 2) : std::string()) + "** **** ****";
}

// PIX ("CARDSE") and wallet transactions carry no card number and count as debit.
bool EPixOuCarteira(const std::string& descricao)
{
    // The whole description is compared, ignoring case; a text that merely contains one of these
    // words does not count.
    const std::string d = rtl::AnsiUpperCase(descricao);
    return d == "CARDSE" || d == "CARTEIRA DIGITAL";
}

// Network, brand, group and subgroup of a terminal transaction (group and subgroup from characters 1-2
// and 3-4 of the modality code), with their debug lines.
struct CodigosTEF {
    std::int32_t Rede = 1, Bandeira = 1, Grupo = 1, SubGrupo = 1;
};

CodigosTEF BuscarCodigos(db::Connection* conexao, const std::string& rede, const std::string& bandeira,
                         const std::string& modalidade)
{
    CodigosTEF c;
    c.Rede = BuscarCodigo(conexao, kRedeTEF, rede);
    c.Bandeira = BuscarCodigo(conexao, kBandeiraTEF, bandeira);
    c.Grupo = BuscarCodigo(conexao, kGrupoTEF, modalidade.substr(0, 2));
    // With modality "0112" the group code is "01" and the subgroup code "12". The size test keeps
    // substr from throwing on a code shorter than two characters; the subgroup is then looked up
    // with an empty code.
    c.SubGrupo = BuscarCodigo(conexao, kSubGrupoTEF, modalidade.size() > 2 ? modalidade.substr(2, 2) : std::string());
    Log("Bandeira: " + std::to_string(c.Bandeira));
    Log("Rede: " + std::to_string(c.Rede));
    Log("Grupo: " + std::to_string(c.Grupo));
    Log("SubGrupo: " + std::to_string(c.SubGrupo));
    return c;
}

// The columns every card record takes from the terminal's data (either transfer class).
template <class T>
db::TParamValues ParametrosDoCartao(const CodigosTEF& c, const T& tef, const rtl::Variant& numeroCartao)
{
    // A template because TAcertoTEFNew and TAcertoTEF are separate types that share these field
    // names. The card number is stored just as it is passed, so the caller must have masked it or
    // replaced it with NULL. An instalment count of 0 is stored as 1.
    return {{"RedeTEF_Id", c.Rede},
            {"BandeiraTEF_Id", c.Bandeira},
            {"GrupoTEF_Id", c.Grupo},
            {"SubGrupoTEF_Id", c.SubGrupo},
            {"Comprovante1Via", tef.Comprovante1Via},
            {"Comprovante2Via", tef.Comprovante2Via},
            {"NSUComprovante", tef.NSUComprovante},
            {"NSU", tef.NSU},
            {"CodigoEstabelecimento", tef.CodigoEstabelecimento},
            {"CodigoAutorizacao", tef.CodigoAutorizacao},
            {"CodigoAutenticacao", tef.CodigoAutenticacao},
            {"NumeroCartao", numeroCartao},
            {"QtdParcela", tef.QtdParcela == 0 ? 1 : tef.QtdParcela}};
}

// The card record of a confirmed terminal transaction; its Id. The look-ups use the read connection.
std::int32_t InserirCartao(db::Connection* conexao, const TAcertoTEFNew& tef, bool pixOuCarteira)
{
    const CodigosTEF c = BuscarCodigos(KorvaneServidor->ConexaoMysqlLeitura(), tef.Rede, tef.Bandeira, tef.Modalidade);
    // When both flags are set, cancellation wins over reprint; with neither set the transaction is
    // a sale.
    const std::string tipo = tef.eCancelamento ? "Cancelamento" : tef.eReimpressao ? "Reimpressao" : "Venda";
    // The card number is masked here, before it enters the parameter list, and is NULL for PIX and
    // wallet payments.
    db::TParamValues p = ParametrosDoCartao(c, tef, pixOuCarteira ? rtl::Variant(rtl::Null) : rtl::Variant(MascararCartaoAcerto(tef.NumeroCartao)));
    // These are the columns the settlement array's records lack. The sale and voucher ids are what
    // later let kCartaoDoDia and kCartoesDoALP find the record. TipoCartao is 0 for debit, PIX and
    // wallet, and 1 for the rest.
    p.insert(p.end(), {{"Venda_Id", IdOuNulo(tef.Venda_Id)},
                       {"ALP_Id", IdOuNulo(tef.ALP_Id)},
                       {"Valor", rtl::Currency(tef.Valor)},
                       {"Agencia", tef.Agencia},
                       {"Estabelecimento", tef.CodigoEstabelecimento},
                       {"CodigoHASH", tef.CodigoHASH},
                       {"Descricao", tef.Descricao},
                       {"TipoTransacao", tipo},
                       {"TipoCartao", (tef.eDebito || pixOuCarteira) ? 0 : 1}});
    return Inserir(conexao, kInserirCartao, p);
}

// The id returned is the key for the links to card, cheque, POS payment and owner, so the plan
// line has to be written before them.
std::int32_t InserirPlano(db::Connection* conexao, std::int32_t plano, rtl::Currency valor, rtl::Currency pago,
                          const rtl::Variant& empresa)
{
    const std::int32_t id = Inserir(conexao, kInserirPlano,
                                    {{"PlanoPagto_Id", plano}, {"Valor", valor}, {"ValorPago", pago}, {"PessoaEmpresa_Id", empresa}});
    Log("PlanoAcerto - " + std::to_string(id) + " valor: " + rtl::CurrToStr(valor));
    return id;
}

void VincularVenda(db::Connection* conexao, std::int32_t Venda_Id, std::int32_t PlanoAcerto_Id)
{
    const db::TParamValues p{{"Venda_Id", Venda_Id}, {"PlanoAcerto_Id", PlanoAcerto_Id}};
    // Look-up and insert share the connection, so a link written earlier in the same open
    // transaction is seen. The log line below is written whether or not a link was inserted.
    if (Ler(conexao, kExisteVendaPlano, p)->IsEmpty()) Executar(conexao, kInserirVendaPlano, p);
    Log("Venda -  VendaPlanoAcerto Venda nº " + std::to_string(Venda_Id));
}

// ---- The settlement array -------------------------------------------------------------------------

class Acerto {
public:
    // One object serves a whole array and keeps the current plan line between the steps of Gravar.
    // It neither owns the connection nor opens or commits a transaction; the caller must hold one
    // around all the Gravar calls. A company id of 0 is stored as NULL on the plan lines.
    Acerto(db::Connection* conexao, std::int32_t empresa) : conexao_(conexao), empresa_(empresa) {}

    // Writes one element in a fixed order: plan line, then the payment behind it, then the link to
    // its owner. Each step needs ids made by the one before. An exception at any step leaves
    // earlier rows for the caller's transaction to undo.
    void Gravar(const TAcerto& a)
    {
        const rtl::Currency valor(a.Valor);
        // Tested after conversion to Currency, so an amount too small for that type is refused as
        // zero too. No plan line exists yet for this element, so the id logged is that of the
        // previous one, or 0 for the first.
        if (valor == rtl::Currency()) {
            Log("PlanoAcerto - " + std::to_string(linha_) + " Valor zerado!");
            GerarErro("Acerto TEF sem valor");
        }
        // A paid amount of 0 means it was not given, and the full value is taken. With Valor 50, a
        // ValorPago of 0 records 50 as paid and a ValorPago of 30 records 30.
        const rtl::Currency pago = a.ValorPago != 0 ? rtl::Currency(a.ValorPago) : valor;
        linha_ = InserirPlano(conexao_, a.PlanoPagto_Id, valor, pago, IdOuNulo(empresa_));

        // Stays 0 for card, PIX and cash, which is harmless because the statements chosen below
        // are then null and the id is not used.
        std::int32_t documento = 0; // the POS payment or the cheque of the line
        switch (a.TipoAcerto) {
        case acPOS:
            documento = Inserir(conexao_, kInserirPOS, {{"Valor", valor}, {"Numero", a.NumeroAutorizacaoPOS}});
            break;
        case acCheque:
            documento = Inserir(conexao_, kInserirCheque, {{"Valor", valor}, {"Numero", a.NumeroCheque}});
            break;
        case acCartao:
        case acPIX:
            Cartao(a);
            break;
        case acDinheiro:
            Dinheiro(a, valor);
            break;
        case acTodos:
            break;
        }

        // Null for card, PIX and cash: cards and PIX are tied to the plan line through
        // PlanoAcertoTEF, and cash has no document row.
        const char* documentoVenda = a.TipoAcerto == acCheque ? kInserirVendaCheque : a.TipoAcerto == acPOS ? kInserirVendaPOS : nullptr;
        const char* documentoALP = a.TipoAcerto == acCheque ? kInserirALPCheque : a.TipoAcerto == acPOS ? kInserirALPPOS : nullptr;
        switch (a.TipoModulo) {
        case mdVenda:
            VincularVenda(conexao_, a.Venda_Id, linha_);
            if (documentoVenda)
                Executar(conexao_, documentoVenda, {{"Documento_Id", documento}, {"PlanoAcerto_Id", linha_}, {"Dono_Id", a.Venda_Id}});
            break;
        case mdAlp:
        // A telesale is linked through its voucher id, exactly like a voucher.
        case mdTelevenda: {
            const db::TParamValues p{{"ALP_Id", a.ALP_Id}, {"PlanoAcerto_Id", linha_}};
            if (Ler(conexao_, kExisteALPPlano, p)->IsEmpty()) Executar(conexao_, kInserirALPPlano, p);
            Log("Alp - AlpPlanoAcerto - " + std::to_string(a.ALP_Id));
            if (documentoALP)
                Executar(conexao_, documentoALP, {{"Documento_Id", documento}, {"PlanoAcerto_Id", linha_}, {"Dono_Id", a.ALP_Id}});
            break;
        }
        case mdEncomenda:
            Executar(conexao_, kInserirEncomendaPlano, {{"Encomenda_Id", a.Encomenda_Id}, {"PlanoAcerto_Id", linha_}});
            break;
        // These modules keep the plan line without a link to any owner.
        case mdMenu:
        case mdRequisitada:
        case mdCancelamento:
            break;
        }
    }

private:
    // The card record of a card or PIX line: the day's record of the NSU for the sale or voucher, or a
    // new one; the card number is masked like the confirmation methods' records, receipts kept.
    void Cartao(const TAcerto& a)
    {
        // Stands in when the element carries no terminal data, so the code below needs no null
        // tests. It is shared by all calls and must stay const.
        static const TAcertoTEF vazio;
        const TAcertoTEF& tef = a.TEF ? *a.TEF : vazio;
        Log("Cartão de crédito/Débito/PIX");
        Log("NSU: " + tef.NSU);
        // An id of 0 is sent as NULL and cannot match, so only the id that is present decides;
        // with both 0 nothing is found and a new record is written. Two elements with the same NSU
        // can share one confirmed record, which is how a single transaction covers several plan
        // lines. Records of an earlier day are not reused.
        auto q = Ler(conexao_, kCartaoDoDia, {{"NSU", tef.NSU}, {"Venda_Id", IdOuNulo(a.Venda_Id)}, {"ALP_Id", IdOuNulo(a.ALP_Id)}});
        std::int32_t cartao = q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
        if (cartao == 0) {
            try {
                const CodigosTEF c = BuscarCodigos(conexao_, tef.Rede, tef.Bandeira, tef.Modalidade);
                // An empty number is stored empty rather than as a blank followed by asterisks.
                // The code look-ups above run on the write connection here, unlike those in
                // InserirCartao.
                cartao = Inserir(conexao_, kInserirCartaoDoAcerto,
                                 ParametrosDoCartao(c, tef, tef.NumeroCartao.empty() ? std::string() : MascararCartaoAcerto(tef.NumeroCartao)));
            } catch (const std::exception& erro) {
                Log(std::string("Erro AcertoTEF: ") + erro.what());
                // Raised again after logging, so that the plan line already written is rolled back
                // and the link below does not run with a card id of 0.
                GerarErro(erro.what());
            }
        }
        Log("TEF AcertoTEF Cartão - " + std::to_string(cartao) + " Modalidade: " + tef.Modalidade);
        Executar(conexao_, kInserirPlanoTEF, {{"PlanoAcerto_Id", linha_}, {"AcertoTEF_Id", cartao}});
        Log("Gravação PlanoAcertoTEF");
    }

    // Cash taken at an agency with a card-operator credential is posted once, except for a voucher;
    // for a sale the posting must be of the same sale, for other modules any sale's posting counts.
    void Dinheiro(const TAcerto& a, rtl::Currency valor)
    {
        TSeccionamentoCartaoZucard cartao;
        // Without a card for the agency nothing is posted and the settlement goes on. Of the
        // modules only mdAlp is left out; a telesale line passes this test.
        if (!zucard::BuscarCartaoZucardAgencia(a.Agencia, cartao) || a.TipoModulo == mdAlp) return;
        // Sale id 0 is what tells the posting that the line does not come from a sale.
        zucard::LancarVendaDinheiro(a.TipoModulo == mdVenda ? a.Venda_Id : 0, valor, cartao);
    }

    db::Connection* conexao_;
    // 0 when the company code was not found.
    std::int32_t empresa_;
    std::int32_t linha_ = 0; // the plan line of the element being written (of the previous one before)
};

} // namespace

// Records a confirmed card sale completely: card record, plan line and the links between them and
// the sale. The card record is reused when kCartaoDaVenda finds it, while the plan line is new on
// each call. Failure is reported by exception, so the only value returned is true.
bool TSMVendas::GravarAcertoTEFAposConfirmarTransacao(std::shared_ptr<TAcertoTEFNew>& TEF, std::int32_t iVenda_Id,
                                                      const std::string& sEmpresa)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        // The next line dereferences TEF and so depends on GerarErro not returning. As it throws
        // inside the try, the message is also logged by the handler below.
        if (!TEF) GerarErro("Transação TEF não informada");
        const TAcertoTEFNew& t = *TEF;
        // Lives inside the try block, so on an exception it is destroyed, and the open work
        // undone, before the handler logs and raises the error again.
        db::NivelTransacao nivel(conexao);
        const rtl::Currency valor(t.Valor);
        auto q = Ler(conexao, kCartaoDaVenda,
                     {{"Venda_Id", t.Venda_Id}, {"Valor", valor}, {"Agencia", t.Agencia}, {"NSUComprovante", t.NSUComprovante}});
        // The card record is searched and stored under the sale id inside TEF, whereas the plan
        // line is linked to iVenda_Id. Passing false means PIX is not told apart here: the number
        // is masked and eDebito alone sets TipoCartao.
        const std::int32_t cartao = q->IsEmpty() ? InserirCartao(conexao, t, false) : q->Fields(0).AsInteger();

        rtl::Variant empresa = rtl::Null;
        if (!sEmpresa.empty()) empresa = BuscarEmpresa(KorvaneServidor->ConexaoMysqlLeitura(), sEmpresa);
        // Value and paid value are the same because the terminal has already confirmed the whole
        // amount.
        const std::int32_t linha = InserirPlano(conexao, t.eDebito ? kPlanoDebito : kPlanoCredito, valor, valor, empresa);
        Executar(conexao, kInserirPlanoTEF, {{"PlanoAcerto_Id", linha}, {"AcertoTEF_Id", cartao}});
        ::Log("Gravação PlanoAcertoTEF");
        // Inserted without the look-up of VincularVenda, since a plan line created just above
        // cannot have a link yet.
        Executar(conexao, kInserirVendaPlano, {{"Venda_Id", iVenda_Id}, {"PlanoAcerto_Id", linha}});
        ::Log("Venda -  VendaPlanoAcerto Venda nº " + std::to_string(iVenda_Id));
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        ::Log(std::string("Erro AcertoTEF: ") + erro.what());
        GerarErro(erro.what());
    }
    return true;
}

// Stores only the card record, with no plan line. AcertoTEF_PorEmpresa writes the plan line later
// and finds this record the same day by its NSU and its sale or voucher id. No earlier record is
// searched for, so each call inserts one; kCartoesDoALP shows just the lowest id of each NSU.
void TSMVendas::GravarAcertoTEFAposConfirmarTransacaoNew(std::shared_ptr<TAcertoTEFNew>& TEF)
{
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    try {
        if (!TEF) GerarErro("Transação TEF não informada");
        const TAcertoTEFNew& t = *TEF;
        db::NivelTransacao nivel(conexao);
        // Decides three things together: no card number, TipoCartao 0, and the extra AcertoTEFPIX
        // row.
        const bool pix = EPixOuCarteira(t.Descricao);
        const std::int32_t cartao = InserirCartao(conexao, t, pix);
        if (pix)
            Executar(conexao, kInserirPIX,
                     {{"AcertoTEF_Id", cartao}, {"CodigoAutorizacao", t.CodigoAutorizacao}, {"NSUComprovante", t.NSUComprovante}});
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(erro.what());
    }
}

// Settles a whole array for one company, all or nothing. The result code is 0 until the commit has
// gone through and 1000 after it; every failure leaves as an exception with a common prefix.
bool TSMVendas::AcertoTEF_PorEmpresa(const std::string& pEmpresa, const boost::json::value& pAcerto,
                                     rpc::Out<std::int32_t>& Resultado)
{
    Resultado = 0;
    try {
        // Refused before the connection is touched. An empty array passes this test, writes
        // nothing and still ends with 1000.
        if (!pAcerto.is_array()) GerarErro("Lista de acertos não informada");
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao nivel(conexao);
        // An unknown company code does not stop the settlement; its plan lines are stored with a
        // NULL company.
        Acerto acerto(conexao, BuscarEmpresa(conexao, pEmpresa));
        const boost::json::array& lista = pAcerto.get_array();
        for (std::size_t i = 0; i < lista.size(); ++i) {
            std::shared_ptr<TAcerto> a = TZuBaseObject::JSONParaObjeto<TAcerto>(lista[i]);
            // Positions count from 1 in the message, so index 0 is reported as position 1.
            // Elements already written are rolled back.
            if (!a) GerarErro("Acerto não informado na posição " + std::to_string(i + 1) + " da lista");
            acerto.Gravar(*a);
        }
        nivel.Confirmar();
    } catch (const std::exception& erro) {
        GerarErro(std::string("Erro ao finalizar acerto: ") + erro.what());
    }
    Resultado = 1000;
    return true;
}

bool TSMVendas::AcertoTEF(const boost::json::value& /*pAcerto*/, rpc::Out<std::int32_t>& /*Resultado*/)
{
    return false;
}

// Tells whether what was recorded for the sale equals its value. Plan lines are used when there
// are any; VendaPagamento is consulted only when there are none, and the two are not added
// together. It reads the write connection, so it does not depend on the read connection having
// caught up with a settlement just written.
bool TSMVendas::VendaConfirmadaPlanoAcerto(std::int32_t pVenda_Id, std::int32_t pSeccionamento_Id, double pValorVenda)
{
    ::Log("Verificando se existe acerto: " + std::to_string(pVenda_Id));
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    if (Ler(conexao, kVendaDaAgencia, {{"Venda_Id", pVenda_Id}, {"Seccionamento_Id", pSeccionamento_Id}})->IsEmpty())
        return false;
    // Summed exactly as Currency; both sides compared at cents.
    rtl::Currency total;
    auto linhas = Ler(conexao, kLinhasDaVenda, {{"Venda_Id", pVenda_Id}});
    if (!linhas->IsEmpty()) {
        for (linhas->First(); !linhas->Eof(); linhas->Next()) total += linhas->FieldByName("Valor").AsCurrency();
    } else {
        total = Ler(conexao, kPagamentosDaVenda, {{"Venda_Id", pVenda_Id}})->FieldByName("Valor").AsCurrency();
    }
    const rtl::Currency venda = ArredondarCentavosMetadePar(rtl::Currency(pValorVenda));
    // Equality is required in both directions: for a sale of 150.00, lines of 100.00 and 50.00
    // confirm it, while a total of 149.99 or 150.01 does not.
    if (ArredondarCentavosMetadePar(total) != venda) {
        ::Log("Valor diferente: " + rtl::CurrToStr(total));
        return false;
    }
    ::Log("Valor da Venda : " + rtl::FloatToStr(pValorVenda) + " Valor Acerto: " + rtl::CurrToStr(total));
    return true;
}

// Unlike VendaConfirmadaPlanoAcerto this compares no amounts: one payment row is enough for true,
// and plan lines are not consulted. The caller gets the rows and has to judge the total itself.
bool TSMVendas::VendaConfirmadaPlanoAcertoNEW(std::int32_t pVenda_Id, std::int32_t pSeccionamento_Id,
                                              double /*pValorVenda*/, rpc::Out<rtl::Variant>& pDados)
{
    ::Log("Verificando se existe acerto: " + std::to_string(pVenda_Id));
    // Cleared first so that each return of false leaves pDados empty rather than holding earlier
    // data.
    pDados = rtl::Variant();
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    if (Ler(conexao, kVendaDaAgencia, {{"Venda_Id", pVenda_Id}, {"Seccionamento_Id", pSeccionamento_Id}})->IsEmpty())
        return false;
    auto q = Ler(conexao, kPagamentosComDetalhe, {{"Venda_Id", pVenda_Id}});
    if (q->IsEmpty()) return false;
    pDados = KorvaneServidor->ResultOleVariantQuery(*q);
    return true;
}

// The voucher and telesale counterpart of VendaConfirmadaPlanoAcertoNEW; here too the amount is
// ignored and any row found counts as settled.
bool TSMVendas::ALPTelevendaConfirmadaPlanoAcerto(std::int32_t pALP_Id, std::int32_t pSeccionamento_Id,
                                                  double /*pValorVenda*/, rpc::Out<rtl::Variant>& pDados)
{
    ::Log("Verificando se existe acerto ALP/Televenda: " + std::to_string(pALP_Id));
    pDados = rtl::Variant();
    db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
    if (Ler(conexao, kALPDaAgencia, {{"ALP_Id", pALP_Id}, {"Seccionamento_Id", pSeccionamento_Id}})->IsEmpty())
        return false;
    // The order matters: card records come first because they carry NSU, receipts and
    // authorisation, and plain plan lines are the fallback. The first query with rows supplies the
    // whole answer, so a voucher paid partly by card and partly in cash returns just its card
    // records.
    for (const char* sql : {kCartoesDoALP, kLinhasDoALP}) {
        auto q = Ler(conexao, sql, {{"ALP_Id", pALP_Id}});
        if (q->IsEmpty()) continue;
        pDados = KorvaneServidor->ResultOleVariantQuery(*q);
        return true;
    }
    return false;
}
