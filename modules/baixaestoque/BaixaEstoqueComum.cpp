// The write-off kinds, the locked state and its guards, the item rules and the flag updates.
#include "modules/baixaestoque/BaixaEstoqueComum.h"

#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "orm/tbBaixaEstoque.h"
#include "orm/uZuORM.GenericDao.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"

#include <algorithm>
#include <cctype>

using remessa::Abrir;
using remessa::Executar;
using remessa::Faixa;

namespace baixaestoque {

namespace {

// Cancellation takes any form of a non-consumable product that is not already cancelled, lost,
// destroyed or in transit (a used form may be cancelled); consumption a consumable's unused form;
// a loss any form neither lost nor destroyed nor a used consumable (in transit too); destruction the
// same but not in transit.
const Tipo kTipos[] = {
    {"mtCancelamento", "Cancelamento", "Cancelado",
     "p.Consumivel = 0 AND pi.Cancelado = 0 AND pi.EmTransito = 0 AND pi.Extraviado = 0 AND pi.Destruido = 0"},
    {"mtConsumo", "Consumo", "Utilizado",
     "p.Consumivel = 1 AND pi.Extraviado = 0 AND pi.Utilizado = 0 AND pi.EmTransito = 0 AND pi.Destruido = 0"},
    {"mtExtravio", "Extravio", "Extraviado",
     "pi.Extraviado = 0 AND pi.Destruido = 0 AND NOT (p.Consumivel = 1 AND pi.Utilizado = 1)"},
    {"mtDestruicao", "Destruição", "Destruido",
     "pi.Destruido = 0 AND pi.EmTransito = 0 AND pi.Extraviado = 0 AND NOT (p.Consumivel = 1 AND pi.Utilizado = 1)"},
};

bool IguaisSemCaixa(const std::string& a, const char* b)
{
    const std::string bb = b;
    return a.size() == bb.size() && std::equal(a.begin(), a.end(), bb.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

const Tipo& TipoDe(const std::string& argumento)
{
    for (const Tipo& t : kTipos)
        if (IguaisSemCaixa(argumento, t.Argumento)) return t;
    GerarErro("Tipo de baixa inválido: " + argumento);
}

const Tipo& TipoDoMotivo(const std::string& motivo)
{
    for (const Tipo& t : kTipos)
        if (motivo == t.Motivo) return t;
    GerarErro("Tipo de baixa inválido: " + motivo);
}

Estado TravarBaixa(std::int32_t id)
{
    // The header first (the lock); every writer of a reversal holds it, so the reversal read after it
    // sees the latest committed state.
    auto q = Abrir(true, "SELECT Confirmada, Motivo, Seccionamento_Id FROM BaixaEstoque WHERE Id = :Id FOR UPDATE", {{"Id", id}});
    Estado e;
    if (q->IsEmpty()) return e;
    e.Existe = true;
    e.Confirmada = q->FieldByName("Confirmada").AsInteger() != 0; // NOT NULL
    e.Motivo = q->FieldByName("Motivo").AsString();
    e.Seccionamento_Id = q->FieldByName("Seccionamento_Id").AsInteger(); // NULL: no agency (0)
    e.Estornada = !Abrir(true, "SELECT 1 FROM EstornoBaixaEstoque WHERE BaixaEstoque_Id = :Id LIMIT 1", {{"Id", id}})->IsEmpty();
    return e;
}

void ExigirNaoConfirmada(const Estado& e)
{
    if (!e.Existe) GerarErro(kNaoEncontrada);
    if (e.Estornada) GerarErro(kEstornada);
    if (e.Confirmada) GerarErro(kJaConfirmada);
}

void ExigirConfirmada(const Estado& e)
{
    if (!e.Existe) GerarErro(kNaoEncontrada);
    if (e.Estornada) GerarErro(kEstornada);
    if (!e.Confirmada) GerarErro(kNaoConfirmada);
}

std::vector<Faixa> Faixas(std::int32_t baixa) { return remessa::FaixasDaTabela("BaixaEstoqueItem", "BaixaEstoque_Id", baixa); }

std::int32_t EmbalagemIndivisivel(bool gravacao, std::int32_t produto)
{
    auto q = Abrir(gravacao,
                   "SELECT e.Quantidade FROM Produto p JOIN Embalagem e ON e.Id = p.Embalagem_Id WHERE p.Id = :Id AND e.Divisivel = 0",
                   {{"Id", produto}});
    return q->IsEmpty() ? 0 : q->FieldByName("Quantidade").AsInteger();
}

bool Sobrepoe(bool gravacao, std::int32_t baixa, std::int32_t item, std::int32_t produto, std::int32_t inicial,
              std::int32_t final_)
{
    if (final_ < inicial) GerarErro(kIntervaloInvalido);
    // Whole packages numbered from 1: the first number is 1 modulo the size, the last 0 (a package of
    // one form takes any range).
    const std::int32_t q = EmbalagemIndivisivel(gravacao, produto);
    if (q > 0 && (inicial % q != 1 % q || final_ % q != 0)) GerarErro(kEmbalagem);
    return !Abrir(gravacao,
                  "SELECT 1 FROM BaixaEstoqueItem WHERE Id <> :Item_Id AND BaixaEstoque_Id = :BaixaEstoque_Id AND Produto_Id ="
                  " :Produto_Id AND NumeroInicial <= :NumeroFinal AND NumeroFinal >= :NumeroInicial LIMIT 1",
                  {{"Item_Id", item}, {"BaixaEstoque_Id", baixa}, {"Produto_Id", produto}, {"NumeroInicial", inicial},
                   {"NumeroFinal", final_}})
                ->IsEmpty();
}

std::int64_t Indisponiveis(bool gravacao, const Tipo& tipo, std::int32_t produto, std::int32_t inicial,
                           std::int32_t final_, std::int32_t agencia)
{
    auto q = Abrir(gravacao,
                   std::string("SELECT COUNT(*) AS Qtd FROM ProdutoIndividual pi JOIN Produto p ON p.Id = pi.Produto_Id"
                               " WHERE pi.Produto_Id = :Produto_Id AND pi.Seccionamento_Id = :Seccionamento_Id AND pi.Numero"
                               " BETWEEN :NumeroInicial AND :NumeroFinal AND ") +
                       tipo.Disponivel,
                   {{"Produto_Id", produto}, {"Seccionamento_Id", agencia}, {"NumeroInicial", inicial}, {"NumeroFinal", final_}});
    return std::int64_t{final_} + 1 - inicial - q->FieldByName("Qtd").AsInteger();
}

namespace {
std::string CodigoProduto(std::int32_t produto)
{
    auto q = Abrir(true, "SELECT Codigo FROM Produto WHERE Id = :Id", {{"Id", produto}});
    return q->IsEmpty() ? std::to_string(produto) : q->FieldByName("Codigo").AsString();
}
} // namespace

void ExigirDisponiveis(const Tipo& tipo, const std::vector<Faixa>& faixas, std::int32_t agencia)
{
    for (const Faixa& f : faixas)
        if (Indisponiveis(true, tipo, f.Produto_Id, f.NumeroInicial, f.NumeroFinal, agencia) != 0)
            GerarErroFmt(kIndisponivel, {std::string(tipo.Motivo), CodigoProduto(f.Produto_Id), f.NumeroInicial, f.NumeroFinal});
}

void MarcarFaixas(const Tipo& tipo, std::int32_t baixa, const std::vector<Faixa>& faixas, bool valor)
{
    const std::string flag = tipo.Flag;
    // Setting: only forms with the flag clear (the matched count tells). Clearing: not the forms that
    // another confirmed, unreversed write-off of the same motive still covers (the plain confirmation
    // flags nothing, so its reversal must not clear what another write-off set).
    const std::string sql =
        valor ? "UPDATE ProdutoIndividual SET " + flag + " = 1 WHERE Produto_Id = :Produto_Id AND Numero BETWEEN :NumeroInicial AND"
                " :NumeroFinal AND " + flag + " = 0"
              : "UPDATE ProdutoIndividual pi SET pi." + flag + " = 0 WHERE pi.Produto_Id = :Produto_Id AND pi.Numero BETWEEN"
                " :NumeroInicial AND :NumeroFinal AND NOT EXISTS (SELECT 1 FROM BaixaEstoqueItem oi JOIN BaixaEstoque ob ON ob.Id ="
                " oi.BaixaEstoque_Id WHERE ob.Id <> :Baixa AND ob.Confirmada = 1 AND ob.Motivo = :Motivo AND oi.Produto_Id ="
                " pi.Produto_Id AND pi.Numero BETWEEN oi.NumeroInicial AND oi.NumeroFinal AND NOT EXISTS (SELECT 1 FROM"
                " EstornoBaixaEstoque oe WHERE oe.BaixaEstoque_Id = ob.Id))";
    for (const Faixa& f : faixas) {
        db::TParamValues p{{"Produto_Id", f.Produto_Id}, {"NumeroInicial", f.NumeroInicial}, {"NumeroFinal", f.NumeroFinal}};
        if (!valor) {
            p.emplace_back("Baixa", baixa);
            p.emplace_back("Motivo", std::string(tipo.Motivo));
        }
        // Matched rows on setting: every form of the range existed and had the flag clear.
        if (Executar(sql, p) != f.Quantidade() && valor)
            GerarErroFmt(kIndisponivel, {std::string(tipo.Motivo), CodigoProduto(f.Produto_Id), f.NumeroInicial, f.NumeroFinal});
    }
}

void CarimbarConfirmacao(const TCLBaixaEstoque& enviada, const Tipo& tipo, bool alterarData)
{
    TCLBaixaEstoque guardada;
    {
        auto q = KorvaneServidor->CriarADQueryGravacao();
        orm::TGenericDao::AbrirSelect(guardada, *q, "BaixaEstoque.Id = :Id", {{"Id", enviada.Id()}});
        if (q->IsEmpty()) GerarErro(kNaoEncontrada);
        orm::TGenericDao::SetarDados(guardada, *q);
    }
    guardada.SetConfirmada(1);
    if (alterarData) {
        guardada.SetDataBaixa(enviada.DataBaixa());
        guardada.SetHoraBaixa(enviada.HoraBaixa());
    } else {
        const rtl::TDateTime agora = rtl::Now();
        guardada.SetDataBaixa(rtl::DateOf(agora));
        guardada.SetHoraBaixa(rtl::TimeOf(agora));
    }
    guardada.SetMotivo(tipo.Motivo);
    guardada.SetUsuarioHistorico(enviada.UsuarioHistorico());
    orm::TGenericDao::Salvar(guardada, *KorvaneServidor->ConexaoMysqlGravacao());
}

} // namespace baixaestoque
