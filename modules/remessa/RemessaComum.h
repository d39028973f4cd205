#pragma once
// What both remittance modules (TSMRemessaEstoqueOO and TSMRemessaEstoque) share: the tables of each
// kind of remittance, the locked state of a remittance and its guards, the ranged in-transit update
// and the inventory step.
//
// Every writer locks the remittance's header row on the write connection before it reads what decides
// its writes, so that two sessions never both confirm, receive or reverse one remittance; a
// confirmation also locks the stock rows of its ranges (in product and number order, the same for
// every writer) and counts their availability under that lock. Invariant kept by them all: a form is
// in at most one live (confirmed, unreceived, unreversed) remittance, and its EmTransito flag is set
// exactly while it is.
#include "platform/db/Params.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace db {
class Connection;
class Query;
} // namespace db

namespace remessa {

inline constexpr const char* kSemItens = "Remessa não possui itens...";
inline constexpr const char* kSemContrato = "Não existe contrato vigente em %s para o seccionamento %s.";
inline constexpr const char* kRecebida = "Esta remessa já foi recebida.";
inline constexpr const char* kEstornada = "Este registro já foi estornado.";
inline constexpr const char* kNaoConfirmada = "Esta remessa ainda não foi confirmada.";
inline constexpr const char* kJaConfirmada = "Esta remessa já foi confirmada.";
inline constexpr const char* kItensConfirmada = "Esta remessa já foi confirmada: seus itens não podem ser alterados.";
inline constexpr const char* kEmTransito = "Há impressos desta remessa em trânsito em outra remessa.";
inline constexpr const char* kNaoEncontrada = "Nenhum registro encontrado.";
inline constexpr const char* kIntervaloInvalido = "Intervalo inválido.";

enum class TipoRemessa { Agencia, Agente, Cobrador };

// The tables of one kind (the key columns name the header in the item, reversal tables, and the item
// in the received-range table).
struct Tabelas {
    const char* Cabecalho;     // RemessaEstoque
    const char* Item;          // RemessaEstoqueItem
    const char* ItemCabecalho; // RemessaEstoque_Id (in the item and the reversal tables)
    const char* Recebido;      // RemessaEstoqueItemRec
    const char* RecebidoItem;  // RemessaEstoqueItem_Id
    const char* Estorno;       // EstornoRemessaEstoque
};
const Tabelas& TabelasDe(TipoRemessa tipo);
// "ctAgencia", "ctAgente", "ctCobrador"; any other text raises "Tipo de remessa inválido: <texto>".
TipoRemessa TipoDe(const std::string& texto);

// A remittance's state as read under the lock of its header row.
struct Estado {
    bool Existe = false;
    bool Confirmada = false;
    bool Recebida = false;
    bool Estornada = false;
};
// Locks the header row (FOR UPDATE, on the write connection, inside the caller's transaction) and
// reads its state; a key that matches no row gives Existe false and locks nothing.
Estado TravarRemessa(TipoRemessa tipo, std::int32_t id);
// The guards: received first, then reversed, then unconfirmed (a live remittance passes).
void ExigirViva(const Estado& e);
// Unconfirmed and unreversed; an unknown key raises "Nenhum registro encontrado.".
void ExigirNaoConfirmada(const Estado& e);

// A transaction of the write connection at read-committed level (a read after a lock sees what the
// lock's holder committed), a savepoint when the caller has one open already.
class Transacao {
public:
    Transacao();
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void Confirmar();

private:
    db::Connection* c_;
    bool aberta_ = true;
};

std::unique_ptr<db::Query> Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params);
std::int64_t Executar(const std::string& sql, const db::TParamValues& params);

// One range of an item, as the writers handle it.
struct Faixa {
    std::int32_t Item_Id = 0;
    std::int32_t Produto_Id = 0;
    std::int32_t NumeroInicial = 0;
    std::int32_t NumeroFinal = 0;
    bool Numerado = false;
    std::int64_t Quantidade() const { return std::int64_t{NumeroFinal} - NumeroInicial + 1; }
};
// The item ranges of a remittance, read on the write connection, by item key.
std::vector<Faixa> Faixas(TipoRemessa tipo, std::int32_t id);
// The same over any item table with a product and a range (the stock write-offs' too): the rows of
// `item` whose column `cabecalho` is the id.
std::vector<Faixa> FaixasDaTabela(const char* item, const char* cabecalho, std::int32_t id);
// Locks the stock rows of every range, ranges in product and first-number order.
void TravarEstoque(std::vector<Faixa> faixas);
// Puts every range in transit ("EmTransito" clear before, set after), optionally handing the forms
// to an employee (Null: the agency's own stock). A range whose forms are not all free of transit
// raises kEmTransito: the whole call rolls back.
void PorEmTransito(const std::vector<Faixa>& faixas, bool trocarFuncionario, const rtl::Variant& funcionario);
// Clears the in-transit flag of every range.
void TirarDeTransito(const std::vector<Faixa>& faixas);

// The inventory step of an agency remittance: when the agency code occurs in the parameter
// SeccGeraInventarioEstoque, one Proc_ProdutoInventario call per range of a numbered product.
void GerarInventarioEstoque(const std::vector<Faixa>& faixas, const std::string& agenciaCodigo,
                            std::int32_t agencia_Id, const std::string& tipo);

// The printed-form codes of a product (alias `produto`): its company's code and the model and series of
// its first printed-form row, as correlated look-ups named as given (no company column when `empresa`
// is null).
std::string ColunasCodigos(const char* produto, const char* empresa, const char* modelo, const char* serie);
// The reversal row of a header (alias `cabecalho`) as the columns Estorno_Data, Estorno_Hora, Estorno_Obs
// and Estorno_Usuario (the user's name).
std::string ColunasEstorno(TipoRemessa tipo, const char* cabecalho);
// A user's name ("" for none).
std::string NomeUsuario(std::int32_t usuario);

// The package check's statement over the items of one kind (parameter :Id, the header's key).
std::string SqlEmbalagem(const char* item, const char* cabecalho);

// Reverses a confirmed, unreceived, unreversed collector remittance in one transaction: its reversal
// row ("Não foi possivel gerar estorno de remessa cobrador!" when none was written) and its forms out
// of transit.
void EstornarRemessaCobrador(std::int32_t id, std::int32_t usuario, const std::string& obs);

} // namespace remessa
