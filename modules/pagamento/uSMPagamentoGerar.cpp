// TSMPagamento: the GerarPagamento family, a sale's payments sent by the point of sale at the end of
// the sale. One writer serves the three generations; a table of switches says where they differ.
#include "common/ZuDialogs.h"
#include "common/uTipo/Pagamento.h"
#include "host/uCreditoDisponivel.h"
#include "host/uSMContainer.h"
#include "modules/pagamento/TransacaoCartaoZuCard.h"
#include "modules/pagamento/uSMPagamento.h"
#include "platform/db/Connection.h"
#include "platform/db/NivelTransacao.h"
#include "platform/db/Query.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <boost/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// ---- Statements ----------------------------------------------------------------------------------

const char* const kAgenciaDaVenda =
    "SELECT Seccionamento.Codigo AS Seccionamento_Codigo, Seccionamento.Id AS Seccionamento_Id FROM Venda"
    "   JOIN Seccionamento ON Seccionamento.Id = Venda.Seccionamento_Id"
    "   WHERE Venda.Id = :Venda_Id ";

// The payment row of an element: same sale, type, value, agency and day (and company and wallet
// credit in the company generations).
const char* const kPagamentoEmpresa =
    "SELECT VendaPagamento.Id FROM VendaPagamento"
    "   JOIN Venda ON Venda.Id = VendaPagamento.Venda_Id"
    "   LEFT JOIN CarteiraDigitalItemVendaPagamento ON CarteiraDigitalItemVendaPagamento.VendaPagamento_Id = VendaPagamento.Id"
    "   WHERE VendaPagamento.Venda_Id = :Venda_Id"
    "     AND VendaPagamento.Tipo = :Tipo"
    "     AND VendaPagamento.PessoaEmpresa_Id = :PessoaEmpresa_Id"
    "     AND VendaPagamento.Valor = :Valor"
    "     AND Venda.Seccionamento_Id = (SELECT Id FROM Seccionamento WHERE Codigo = :Seccionamento_Codigo)"
    "     AND DATE(VendaPagamento.DataHoraRegistro) = :DataRegistro"
    "     AND (:CarteiraDigitalItem_Id IS NULL OR CarteiraDigitalItemVendaPagamento.CarteiraDigitalItem_Id = :CarteiraDigitalItem_Id) ";

const char* const kPagamento =
    "SELECT VendaPagamento.Id FROM VendaPagamento"
    "   JOIN Venda ON Venda.Id = VendaPagamento.Venda_Id"
    "   WHERE VendaPagamento.Venda_Id = :Venda_Id"
    "     AND VendaPagamento.Tipo = :Tipo"
    "     AND VendaPagamento.Valor = :Valor"
    "     AND Venda.Seccionamento_Id = (SELECT Id FROM Seccionamento WHERE Codigo = :Seccionamento_Codigo)"
    "     AND DATE(VendaPagamento.DataHoraRegistro) = :DataRegistro ";

const char* const kInserirPagamentoEmpresa =
    "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor, PessoaEmpresa_Id ) VALUES ( :Venda_Id, :Tipo, :Valor, :PessoaEmpresa_Id )";

const char* const kInserirPagamento = "INSERT INTO VendaPagamento (Venda_Id, Tipo, Valor ) VALUES ( :Venda_Id, :Tipo, :Valor )";

// The cash row of the company generations: no date condition, so a repeated call raises it.
const char* const kDinheiroEmpresa =
    "SELECT VendaPagamento.Id, VendaPagamento.Valor  FROM VendaPagamento"
    "   JOIN Venda ON Venda.Id = VendaPagamento.Venda_Id"
    "   WHERE VendaPagamento.Venda_Id = :Venda_Id"
    "     AND VendaPagamento.Tipo = :Tipo"
    "     AND VendaPagamento.Valor = :Valor"
    "     AND VendaPagamento.PessoaEmpresa_Id = :PessoaEmpresa_Id"
    "     AND Venda.Seccionamento_Id = (SELECT Id FROM Seccionamento WHERE Codigo = :Seccionamento_Codigo) ";

const char* const kElevarDinheiro = "UPDATE VendaPagamento SET Valor = :Valor WHERE Id = :Id ";

const char* const kItemDoDia =
    "SELECT Id FROM VendaPagamentoItem  WHERE DATE(DataHoraRegistro) = CURDATE()   AND ComprovanteNSU = :ComprovanteNSU ";

const char* const kInserirItem =
    "INSERT INTO VendaPagamentoItem (VendaPagamento_Id, Operacao, Operadora, QtdParcela, AutorizacaoCodigo, "
    " EstabelecimentoCodigo, Comprovante1Via, Comprovante2Via, ComprovanteNSU, CartaoNumero, CartaoBandeira ) VALUES "
    " (:VendaPagamento_Id, :Operacao, :Operadora, :QtdParcela, :AutorizacaoCodigo, "
    " :EstabelecimentoCodigo, :Comprovante1Via, :Comprovante2Via, :ComprovanteNSU, :CartaoNumero, :CartaoBandeira ) ";

// A credit is spent only while it is still available: the matched count says whether this call got it.
const char* const kGastarCredito =
    "UPDATE CarteiraDigitalItem SET Utilizado = 'Pagamento'"
    " WHERE Id = :CarteiraDigitalItem_Id AND Utilizado = 'Não'";

const char* const kVinculoCredito =
    "SELECT * FROM CarteiraDigitalItemVendaPagamento WHERE CarteiraDigitalItem_Id = :CarteiraDigitalItem_Id"
    "   AND VendaPagamento_Id = :VendaPagamento_Id ";

const char* const kInserirVinculoCredito =
    "INSERT INTO CarteiraDigitalItemVendaPagamento (CarteiraDigitalItem_Id, VendaPagamento_Id)"
    " VALUES (:CarteiraDigitalItem_Id, :VendaPagamento_Id)";

const char* const kInserirSaldo =
    "INSERT INTO CarteiraDigitalItem (CarteiraDigital_Id, Usuario_Id, Seccionamento_Id, Referencia_Id, Tipo, Valor,"
    " Utilizado, DataValidade, Observacao)"
    " VALUES (:CarteiraDigital_Id, :Usuario_Id, :Seccionamento_Id, :Referencia_Id, :Tipo, :Valor, 'NÃO',"
    " :DataValidade, :Observacao)";

const char* const kInserirCashbackDoSaldo =
    "INSERT INTO CarteiraDigitalItemCashback (CarteiraDigitalItem_Id, Cashback_Id, Passagem_Id, Percentual, Ativo, Sistema)"
    " VALUES (:CarteiraDigitalItem_Id, :Cashback_Id, :Passagem_Id, :Percentual, 1, 'ZGV')";

const char* const kRateio = "CALL Proc_RegistrarRateioPagamentoPassagem(:Venda_Id)";

// ---- Generations ---------------------------------------------------------------------------------

// Where the generations of the family differ.
struct Geracao {
    bool Empresa;        // company matched and written, "  Empresa: " in the TEF log, cash row raised
    bool CarteiraPropria; // the passenger's wallet spent in its order (else the credit the element names)
    bool Rateio;         // the payments spread over the tickets after the array
};
constexpr Geracao kGerarPagamento{false, false, false};
constexpr Geracao kGerarPagamentoEmpresa{true, false, false};
constexpr Geracao kGerarPagamentoEmpresaV2{true, true, true};

// One element of the array, whatever its class (TVendaPagamento has no company and no passenger).
struct Elemento {
    std::int32_t Venda_Id{};
    std::string Tipo;
    std::int32_t Agencia_Id{};
    std::string Agencia_Codigo;
    std::int32_t Usuario_Id{};
    TTipoPagamento TipoPagamento{};
    rtl::Currency Valor{};
    rtl::TDateTime DataHoraRegistro{};
    std::shared_ptr<TVendaPagamentoItem> Item;
    std::int32_t CarteiraDigital_Id{};
    std::int32_t CarteiraDigitalItem_Id{};
    rtl::Currency ValorRecebido{};
    std::int32_t Empresa_Id{};
    std::int32_t Passageiro_Id{};
};

template <class T>
Elemento LerElemento(const boost::json::value& valor, std::size_t posicao)
{
    std::shared_ptr<T> p = TZuBaseObject::JSONParaObjeto<T>(valor);
    if (!p) GerarErro("Pagamento não informado na posição " + std::to_string(posicao + 1) + " da lista");
    Elemento e;
    e.Venda_Id = p->Venda_Id;
    e.Tipo = p->Tipo;
    e.Agencia_Id = p->Agencia_Id;
    e.Agencia_Codigo = p->Agencia_Codigo;
    e.Usuario_Id = p->Usuario_Id;
    e.TipoPagamento = p->TipoPagamento;
    e.Valor = p->Valor;
    e.DataHoraRegistro = p->DataHoraRegistro;
    e.Item = p->VendaPagamentoItem;
    e.CarteiraDigital_Id = p->CarteiraDigital_Id;
    e.CarteiraDigitalItem_Id = p->CarteiraDigitalItem_Id;
    e.ValorRecebido = p->CarteiraDigital_ValorRecebido;
    if constexpr (requires { p->Empresa_Id; }) {
        e.Empresa_Id = p->Empresa_Id;
        e.Passageiro_Id = p->Passageiro_Id;
    }
    return e;
}

bool ECartao(TTipoPagamento t) { return t == tpDebito || t == tpCredito || t == tpPIX; }

std::string Valor(rtl::Currency v) { return rtl::FormatCurr("#,##0.00", v); }

// ---- The writer ----------------------------------------------------------------------------------

class Gerador {
public:
    Gerador(TSMPagamento& modulo, const Geracao& g) : modulo_(modulo), g_(g) {}

    template <class T>
    void Executar(const boost::json::value& pPagamento)
    {
        if (!pPagamento.is_array()) GerarErro("Lista de pagamentos não informada");
        const boost::json::array& lista = pPagamento.get_array();
        db::Connection* conexao = KorvaneServidor->ConexaoMysqlGravacao();
        db::NivelTransacao nivel(conexao);
        conexao_ = conexao;

        std::vector<Elemento> elementos;
        elementos.reserve(lista.size());
        for (std::size_t i = 0; i < lista.size(); ++i) {
            elementos.push_back(LerElemento<T>(lista[i], i));
            const Elemento& e = elementos.back();
            if (e.Valor == rtl::Currency()) GerarErro("Acerto TEF sem valor");
            if (e.TipoPagamento == tpDinheiro) totalDinheiro_ += e.Valor;
        }

        std::int32_t ultimaVenda = 0;
        for (Elemento& e : elementos) {
            CarregarAgenciaDaVenda(e);
            ultimaVenda = e.Venda_Id;
            if (ECartao(e.TipoPagamento)) CabecalhoTEF(e);
            std::int32_t pagamento = 0;
            if (e.TipoPagamento == tpCarteiraDigital) {
                if (g_.CarteiraPropria)
                    GastarCarteiraDoPassageiro(e);
                else
                    GastarCreditoDoElemento(e);
            } else if (e.TipoPagamento != tpDinheiro) {
                pagamento = LinhaPagamento(e, e.Valor, std::nullopt);
            } else if (!dinheiroGravado_) {
                LinhaDinheiro(e);
                dinheiroGravado_ = true;
            }
            if (ECartao(e.TipoPagamento)) DetalheDoCartao(e, pagamento);
            if (e.TipoPagamento == tpDinheiro) PostagemDaOperadora(e);
        }

        if (g_.Rateio) {
            auto q = KorvaneServidor->CriarADQueryGravacao(kRateio);
            q->ParamByName("Venda_Id").SetAsInteger(ultimaVenda);
            q->ExecSQL();
        }
        nivel.Confirmar();
    }

private:
    void LogTEF(const std::string& texto) { modulo_.GravarLogTEF(texto); }

    void CarregarAgenciaDaVenda(Elemento& e)
    {
        auto q = KorvaneServidor->CriarADQueryGravacao(kAgenciaDaVenda);
        q->ParamByName("Venda_Id").SetAsInteger(e.Venda_Id);
        q->Open();
        e.Agencia_Codigo = q->IsEmpty() ? std::string() : q->FieldByName("Seccionamento_Codigo").AsString();
        e.Agencia_Id = q->IsEmpty() ? 0 : q->FieldByName("Seccionamento_Id").AsInteger();
    }

    void CabecalhoTEF(const Elemento& e)
    {
        LogTEF("");
        LogTEF("** VALIDAR SE EXISTE TRANSAÇÃO **");
        LogTEF("VendaPagamento: " + std::to_string(e.Venda_Id) + " Valor: " + Valor(e.Valor));
        LogTEF("  Agência: " + e.Agencia_Codigo + " Data do registro: " + rtl::DateToStr(e.DataHoraRegistro));
        LogTEF("  Tipo de pagamento: " + e.Tipo);
        if (g_.Empresa) LogTEF("  Empresa: " + std::to_string(e.Empresa_Id));
    }

    // The element's payment row of this value, found or inserted; credito names the wallet credit that
    // pays it (the company generations look for a row linked to it).
    std::int32_t LinhaPagamento(Elemento& e, rtl::Currency valor, std::optional<std::int32_t> credito)
    {
        std::int32_t id = ProcurarPagamento(e, valor, credito);
        if (id != 0) {
            if (ECartao(e.TipoPagamento)) LogTEF("** Já existe uma VendaPagamento associada: " + std::to_string(id));
            return id;
        }
        id = InserirPagamento(e, valor);
        if (ECartao(e.TipoPagamento)) {
            LogTEF("** Não foi encontrado Venda pagamento");
            LogTEF("Incluindo VendaPagamento");
            LogTEF("Venda_Id: " + std::to_string(e.Venda_Id) + " Tipo de pagamento: " + e.Tipo + " Valor: " + Valor(valor));
        }
        return id;
    }

    // The first payment row of the sale equal to the element's (0 when none). "CC" and "CD" become the
    // full type texts, and a payment date of day zero becomes now, in the element too.
    std::int32_t ProcurarPagamento(Elemento& e, rtl::Currency valor, std::optional<std::int32_t> credito)
    {
        if (e.Tipo == "CC") e.Tipo = "Cartão de crédito";
        if (e.Tipo == "CD") e.Tipo = "Cartão de débito";
        if (rtl::DateOf(e.DataHoraRegistro).Value == 0) e.DataHoraRegistro = rtl::Now();

        auto q = KorvaneServidor->CriarADQueryGravacao(g_.Empresa ? kPagamentoEmpresa : kPagamento);
        q->ParamByName("Venda_Id").SetAsInteger(e.Venda_Id);
        q->ParamByName("Tipo").SetAsString(e.Tipo);
        q->ParamByName("Valor").SetAsCurrency(valor);
        q->ParamByName("Seccionamento_Codigo").SetAsString(e.Agencia_Codigo);
        q->ParamByName("DataRegistro").SetAsDate(rtl::DateOf(e.DataHoraRegistro));
        if (g_.Empresa) {
            q->ParamByName("PessoaEmpresa_Id").SetAsInteger(e.Empresa_Id);
            db::TParam& p = q->ParamByName("CarteiraDigitalItem_Id");
            p.DataType = data::ftInteger;
            if (credito)
                p.SetAsInteger(*credito);
            else
                p.Clear();
        }
        q->Open();
        return q->IsEmpty() ? 0 : q->Fields(0).AsInteger();
    }

    std::int32_t InserirPagamento(const Elemento& e, rtl::Currency valor)
    {
        auto q = KorvaneServidor->CriarADQueryGravacao(g_.Empresa ? kInserirPagamentoEmpresa : kInserirPagamento);
        q->ParamByName("Venda_Id").SetAsInteger(e.Venda_Id);
        q->ParamByName("Tipo").SetAsString(e.Tipo);
        q->ParamByName("Valor").SetAsCurrency(valor);
        if (g_.Empresa) q->ParamByName("PessoaEmpresa_Id").SetAsInteger(e.Empresa_Id);
        q->ExecSQL();
        return KorvaneServidor->GetLastInsertId(conexao_);
    }

    // The one cash row of the call, for the cash total of the array. The company generations raise an
    // equal row of the sale by the total (a repeated call doubles it); the first one reuses a row of
    // that value found for the day.
    void LinhaDinheiro(Elemento& e)
    {
        std::int32_t id = 0;
        if (g_.Empresa) {
            rtl::Currency atual;
            {
                auto q = KorvaneServidor->CriarADQueryGravacao(kDinheiroEmpresa);
                q->ParamByName("Venda_Id").SetAsInteger(e.Venda_Id);
                q->ParamByName("Tipo").SetAsString(e.Tipo);
                q->ParamByName("Valor").SetAsCurrency(totalDinheiro_);
                q->ParamByName("PessoaEmpresa_Id").SetAsInteger(e.Empresa_Id);
                q->ParamByName("Seccionamento_Codigo").SetAsString(e.Agencia_Codigo);
                q->Open();
                if (!q->IsEmpty()) {
                    id = q->FieldByName("Id").AsInteger();
                    atual = q->FieldByName("Valor").AsCurrency();
                }
            }
            if (id != 0) {
                auto q = KorvaneServidor->CriarADQueryGravacao(kElevarDinheiro);
                q->ParamByName("Valor").SetAsCurrency(atual + totalDinheiro_);
                q->ParamByName("Id").SetAsInteger(id);
                q->ExecSQL();
                dinheiroElevado_ = true;
            } else {
                if (rtl::DateOf(e.DataHoraRegistro).Value == 0) e.DataHoraRegistro = rtl::Now();
                id = InserirPagamento(e, totalDinheiro_);
            }
        } else {
            id = LinhaPagamento(e, totalDinheiro_, std::nullopt);
        }
        KorvaneServidor->InserirLog("VendaPagamento - " + std::to_string(id) + " valor: " + rtl::CurrToStr(e.Valor));
    }

    // The card or PIX detail of the payment row, written once per NSU and day.
    void DetalheDoCartao(const Elemento& e, std::int32_t pagamento)
    {
        if (!e.Item || e.Item->ComprovanteNSU.empty() || e.Item->AutorizacaoCodigo.empty()) return;
        const TVendaPagamentoItem& item = *e.Item;
        LogTEF("");
        LogTEF("** Cartão de crédito/Débito/PIX **");
        LogTEF("Comprovante NSU: " + item.ComprovanteNSU);
        LogTEF("Autorização Código: " + item.AutorizacaoCodigo);
        LogTEF("Validando se existe VendaPagamentoItem");
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kItemDoDia);
            q->ParamByName("ComprovanteNSU").SetAsString(item.ComprovanteNSU);
            q->Open();
            if (!q->IsEmpty()) {
                LogTEF("Já existe um registro VendaPagamentoItem: " + q->Fields(0).AsString());
                return;
            }
        }
        std::int32_t id = 0;
        try {
            auto q = KorvaneServidor->CriarADQueryGravacao(kInserirItem);
            q->ParamByName("VendaPagamento_Id").SetAsInteger(pagamento);
            q->ParamByName("Operacao").SetAsString(item.Operacao);
            q->ParamByName("Operadora").SetAsString(item.Operadora);
            q->ParamByName("QtdParcela").SetAsInteger(item.QtdParcela);
            q->ParamByName("AutorizacaoCodigo").SetAsString(item.AutorizacaoCodigo);
            q->ParamByName("EstabelecimentoCodigo").SetAsString(item.EstabelecimentoCodigo);
            q->ParamByName("Comprovante1Via").SetAsString(item.Comprovante1Via);
            q->ParamByName("Comprovante2Via").SetAsString(item.Comprovante2Via);
            q->ParamByName("ComprovanteNSU").SetAsString(item.ComprovanteNSU);
            q->ParamByName("CartaoNumero").SetAsString(item.CartaoNumero);
            q->ParamByName("CartaoBandeira").SetAsString(item.CartaoBandeira);
            q->ExecSQL();
            id = KorvaneServidor->GetLastInsertId(conexao_);
        } catch (const std::exception& erro) {
            LogTEF(std::string("Erro VendaPagamentoItem: ") + erro.what());
            GerarErro(erro.what());
        }
        LogTEF("VendaPagamentoItem Inserido");
        LogTEF("Operação: " + item.Operacao + " Operadora: " + item.Operadora);
        LogTEF("NSU: " + item.ComprovanteNSU);
        LogTEF("Autorização código: " + item.AutorizacaoCodigo);
        LogTEF("VendaPagamentoItem: " + std::to_string(id));
        LogTEF("** FIM TRANSAÇÃO **");
        LogTEF("");
    }

    // The cash of the call posted once to the agency's card operator, when the agency has a credential.
    // A raised cash row posts the amount this call added, so that the postings follow the cash row.
    void PostagemDaOperadora(const Elemento& e)
    {
        TSeccionamentoCartaoZucard cartao;
        if (!zucard::BuscarCartaoZucardAgencia(e.Agencia_Codigo, cartao) || postagemFeita_) return;
        if (dinheiroElevado_) {
            zucard::Lancamento l;
            l.Tipo = "Venda";
            l.SeccionamentoCartaoZuCard_Id = cartao.Id;
            l.Venda_Id = e.Venda_Id;
            l.Valor = totalDinheiro_;
            l.DataHoraRegistro = KorvaneServidor->DataHoraSeccionamento(cartao.Seccionamento_Id);
            zucard::Lancar(l);
        } else {
            zucard::LancarVendaDinheiro(e.Venda_Id, totalDinheiro_, cartao);
        }
        postagemFeita_ = true;
    }

    // ---- Wallet ----

    // The passenger's spendable cash-back credits, locked with the passenger's wallet (two sales of one
    // passenger spend one after the other, each seeing what the other committed), taken in the
    // wallet's order until the amount the sale takes from the wallet is reached.
    void GastarCarteiraDoPassageiro(Elemento& e)
    {
        if (e.Passageiro_Id == 0)
            GerarErro("Venda pagamento sem os dados do Passageiro ID para validar os créditos digitais!");
        std::vector<host::CreditoDisponivel> creditos;
        try {
            creditos = host::TravarCreditosDaPessoa(e.Passageiro_Id, true);
        } catch (const std::exception& erro) {
            GerarErro(std::string("Erro ao carregar créditos digitais do passageiro: ") + erro.what());
        }
        if (creditos.empty())
            GerarErro("Crédito digital não disponível para o passageiro: " + std::to_string(e.Passageiro_Id));

        const rtl::Currency recebido = e.ValorRecebido;
        rtl::Currency soma;
        for (const host::CreditoDisponivel& c : creditos) {
            Gastar(c.CarteiraDigitalItem_Id);
            soma += c.Valor;
            const rtl::Currency sobra = soma > recebido ? soma - recebido : rtl::Currency();
            const std::int32_t pagamento = LinhaPagamento(e, c.Valor - sobra, c.CarteiraDigitalItem_Id);
            Vincular(c.CarteiraDigitalItem_Id, pagamento);
            if (sobra > rtl::Currency()) DevolverSobra(e, c, c.CarteiraDigital_Id, sobra);
            if (soma >= recebido) break;
        }
    }

    // The credit the element names (older generations). The running sum of the call's wallet elements
    // sets the leftover; the credit must still be spendable and belong to the element's wallet, unless
    // the payment found already holds it.
    void GastarCreditoDoElemento(Elemento& e)
    {
        const std::optional<std::int32_t> credito =
            g_.Empresa ? std::optional<std::int32_t>(e.CarteiraDigitalItem_Id) : std::nullopt;
        std::int32_t pagamento = ProcurarPagamento(e, e.Valor, credito);
        if (pagamento != 0 && Vinculado(e.CarteiraDigitalItem_Id, pagamento)) return;

        const std::optional<host::CreditoDisponivel> c =
            host::TravarCreditoDaCarteira(e.CarteiraDigital_Id, e.CarteiraDigitalItem_Id);
        if (!c)
            GerarErro("Crédito digital não disponível na carteira " + std::to_string(e.CarteiraDigital_Id) + ": " +
                      std::to_string(e.CarteiraDigitalItem_Id));
        Gastar(e.CarteiraDigitalItem_Id);

        rtl::Currency sobra;
        if (pagamento == 0) {
            somaCarteira_ += e.Valor;
            if (somaCarteira_ > e.ValorRecebido) sobra = somaCarteira_ - e.ValorRecebido;
            pagamento = InserirPagamento(e, e.Valor - sobra);
        }
        Vincular(e.CarteiraDigitalItem_Id, pagamento);
        if (sobra > rtl::Currency()) DevolverSobra(e, *c, e.CarteiraDigital_Id, sobra);
    }

    // Marks a credit spent; it was read spendable under the lock this transaction holds.
    void Gastar(std::int32_t item)
    {
        auto q = KorvaneServidor->CriarADQueryGravacao(kGastarCredito);
        q->ParamByName("CarteiraDigitalItem_Id").SetAsInteger(item);
        q->ExecSQL();
        if (q->RowsAffected() != 1) GerarErro("Crédito digital não disponível: " + std::to_string(item));
    }

    bool Vinculado(std::int32_t item, std::int32_t pagamento)
    {
        auto q = KorvaneServidor->CriarADQueryGravacao(kVinculoCredito);
        q->ParamByName("CarteiraDigitalItem_Id").SetAsInteger(item);
        q->ParamByName("VendaPagamento_Id").SetAsInteger(pagamento);
        q->Open();
        return !q->IsEmpty();
    }

    void Vincular(std::int32_t item, std::int32_t pagamento)
    {
        if (Vinculado(item, pagamento)) return;
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirVinculoCredito);
        q->ParamByName("CarteiraDigitalItem_Id").SetAsInteger(item);
        q->ParamByName("VendaPagamento_Id").SetAsInteger(pagamento);
        q->ExecSQL();
    }

    // What a spent credit left over comes back as a new credit of the same kind, reference and
    // validity, with the spent credit's cash-back detail when it is a cash-back; all of it as the
    // locking read of the credit returned it.
    void DevolverSobra(const Elemento& e, const host::CreditoDisponivel& gasto, std::int32_t carteira, rtl::Currency sobra)
    {
        std::int32_t novo = 0;
        {
            auto q = KorvaneServidor->CriarADQueryGravacao(kInserirSaldo);
            q->ParamByName("CarteiraDigital_Id").SetAsInteger(carteira);
            q->ParamByName("Usuario_Id").SetAsInteger(e.Usuario_Id);
            q->ParamByName("Seccionamento_Id").SetAsInteger(e.Agencia_Id);
            q->ParamByName("Referencia_Id").SetValue(gasto.Referencia_Id);
            q->ParamByName("Tipo").SetAsString(gasto.Tipo);
            q->ParamByName("Valor").SetAsCurrency(sobra);
            q->ParamByName("DataValidade").SetValue(gasto.DataValidade);
            q->ParamByName("Observacao").SetAsString(gasto.Tipo + " saldo");
            q->ExecSQL();
            novo = KorvaneServidor->GetLastInsertId(conexao_);
        }
        if (gasto.Tipo != "Cashback" || gasto.Detalhe_Id == 0) return;
        auto q = KorvaneServidor->CriarADQueryGravacao(kInserirCashbackDoSaldo);
        q->ParamByName("CarteiraDigitalItem_Id").SetAsInteger(novo);
        q->ParamByName("Cashback_Id").SetValue(gasto.Cashback_Id);
        q->ParamByName("Passagem_Id").SetValue(gasto.Passagem_Id);
        q->ParamByName("Percentual").SetValue(gasto.Percentual);
        q->ExecSQL();
    }

    TSMPagamento& modulo_;
    const Geracao& g_;
    db::Connection* conexao_ = nullptr;
    rtl::Currency totalDinheiro_;
    rtl::Currency somaCarteira_;
    bool dinheiroGravado_ = false;
    bool dinheiroElevado_ = false;
    bool postagemFeita_ = false;
};

} // namespace

namespace {

template <class T>
bool Gerar(TSMPagamento& modulo, const Geracao& g, const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado)
{
    Resultado = 0;
    try {
        Gerador(modulo, g).Executar<T>(pPagamento);
    } catch (const std::exception& erro) {
        const std::string mensagem = std::string("Erro ao finalizar acerto: ") + erro.what();
        modulo.GravarLogTEF(mensagem);
        GerarErro(mensagem);
    }
    Resultado = 1000;
    return true;
}

} // namespace

bool TSMPagamento::GerarPagamento(const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado)
{
    return Gerar<TVendaPagamento>(*this, kGerarPagamento, pPagamento, Resultado);
}

bool TSMPagamento::GerarPagamento_Empresa(const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado)
{
    return Gerar<TVendaPagamentoEmpresa>(*this, kGerarPagamentoEmpresa, pPagamento, Resultado);
}

bool TSMPagamento::GerarPagamento_EmpresaV2(const boost::json::value& pPagamento, rpc::Out<std::int32_t>& Resultado)
{
    return Gerar<TVendaPagamentoEmpresa>(*this, kGerarPagamentoEmpresaV2, pPagamento, Resultado);
}
