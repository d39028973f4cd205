#pragma once
// What the write-off methods share: the kinds and what each may write off, the locked state of a
// write-off and its guards, the item rules, the ranges and the flag updates, and the ticket updates of
// a cancellation (BaixaEstoquePassagens.cpp).
#include "modules/remessa/RemessaComum.h"

#include <cstdint>
#include <string>
#include <vector>

class TCLBaixaEstoque;

namespace baixaestoque {

using remessa::kEstornada;         // "Este registro já foi estornado."
using remessa::kIntervaloInvalido; // "Intervalo inválido."
using remessa::kNaoEncontrada;     // "Nenhum registro encontrado."
inline constexpr const char* kEmbalagem = "O intervalo informado não corresponde a embalagem ou bloco completo.";
inline constexpr const char* kDuplicado = "O intervalo informado está duplicado.";
inline constexpr const char* kJaConfirmada = "Esta baixa de estoque já foi confirmada.";
inline constexpr const char* kItensConfirmada = "Esta baixa de estoque já foi confirmada: seus itens não podem ser alterados.";
inline constexpr const char* kNaoConfirmada = "Esta baixa de estoque ainda não foi confirmada.";
// "%s" the kind's motive, then the product code and the range.
inline constexpr const char* kIndisponivel = "Há impressos indisponíveis para %s: produto %s, números %d a %d.";

// A kind of write-off: the argument text, the motive stored in BaixaEstoque.Motivo, the flag it sets on
// the forms and the condition (on ProdutoIndividual `pi` joined to its Produto `p`) of a form it may
// write off. Every flag is NOT NULL.
struct Tipo {
    const char* Argumento;
    const char* Motivo;
    const char* Flag;
    const char* Disponivel;
};
// By the argument text, compared without case; any other text raises "Tipo de baixa inválido: <texto>".
const Tipo& TipoDe(const std::string& argumento);
// By the stored motive; a motive of none of the kinds raises the same.
const Tipo& TipoDoMotivo(const std::string& motivo);

// A write-off's state read under the lock of its header row (FOR UPDATE on the write connection).
struct Estado {
    bool Existe = false;
    bool Confirmada = false;
    bool Estornada = false;
    std::string Motivo;
    std::int32_t Seccionamento_Id = 0;
};
Estado TravarBaixa(std::int32_t id);
// Unconfirmed and unreversed (saving, deleting items, confirming).
void ExigirNaoConfirmada(const Estado& e);
// Confirmed and unreversed (reversing).
void ExigirConfirmada(const Estado& e);

// The stored items of a write-off (write connection, by key), as ranges.
std::vector<remessa::Faixa> Faixas(std::int32_t baixa);

// The item rules: a range ending below its start raises "Intervalo inválido.", a range that does not
// cover whole indivisible packages raises the package message; then the answer is whether another
// item of the write-off (`item` excluded) for the product overlaps the range, on the given connection.
bool Sobrepoe(bool gravacao, std::int32_t baixa, std::int32_t item, std::int32_t produto, std::int32_t inicial,
              std::int32_t final_);
// The package size of an indivisible package, 0 otherwise.
std::int32_t EmbalagemIndivisivel(bool gravacao, std::int32_t produto);

// How many forms of the range cannot be written off with the kind at the agency.
std::int64_t Indisponiveis(bool gravacao, const Tipo& tipo, std::int32_t produto, std::int32_t inicial,
                           std::int32_t final_, std::int32_t agencia);
// Under the stock lock: every form of every range available for the kind at the agency, or
// kIndisponivel for the first range that is not.
void ExigirDisponiveis(const Tipo& tipo, const std::vector<remessa::Faixa>& faixas, std::int32_t agencia);
// Sets (1) or clears (0) the kind's flag on every range of write-off `baixa`. On setting, every form
// of the range must have had it clear (the matched count is checked, kIndisponivel otherwise); on
// clearing, a form another live write-off of the same motive covers keeps it.
void MarcarFaixas(const Tipo& tipo, std::int32_t baixa, const std::vector<remessa::Faixa>& faixas, bool valor);

// The stored header, loaded through the entity on the write connection (after its lock), with the
// confirmation's stamp: Confirmada 1, the motive, the user, and the date and time now unless the user
// may choose them (then the client's).
void CarimbarConfirmacao(const TCLBaixaEstoque& enviada, const Tipo& tipo, bool alterarData);

// ---- The tickets of a write-off (BaixaEstoquePassagens.cpp) ----
// The legacy tickets printed on the forms of the write-off's ranges of products of type "Passagem":
// company code as stored, model padded with blanks to 10, series to 5, number with zeros to 10. The
// joins and condition over BaixaEstoqueItem `bi`, Produto `p`, PessoaEmpresa `pe`, ModeloImpresso `mo`,
// SerieImpresso `se` and MyOrb.MSGPA50 `m`; parameter :Id, the write-off. `empresaPreenchida` pads
// the company code with "0" to 5.
std::string PassagensDaBaixa(bool empresaPreenchida = false);
// Sets the situation ("C" cancelled, "N" normal) of the write-off's tickets, their requisition rows
// and the first linked ticket of each; type "07" becomes "01". Cancelling records every real ticket
// with its situation in BaixaEstoquePassagem; "N" then gives a recorded ticket its situation back.
void AtualizarSituacaoPassagens(std::int32_t baixa, const std::string& situacao);
// Writes a cancelled "01" placeholder for every number of the ranges without a ticket and records it
// in BaixaEstoquePassagem.
void IncluirPassagensCanceladas(std::int32_t baixa, const std::string& agencia, const std::string& operador,
                                rtl::TDateTime data);
// Deletes the placeholders the write-off's cancellation recorded (those whose form is not used).
void ExcluirPassagensCanceladas(std::int32_t baixa);
// Appends the loss warning to the history of every ticket of the write-off.
void AnotarExtravio(std::int32_t baixa, std::int32_t agencia, std::int32_t usuario);

} // namespace baixaestoque
