#pragma once
// What the pick lists of forms for a remittance and the collector remittance note share between the
// two remittance modules: the statements and their bound values.
//
// The pick lists read ProdutoIndividual through its agency index (FORCE INDEX (Seccionamento)); the
// period lists test the legacy ticket and the cancellation write-off with correlated existence tests per
// form. A form matches a legacy ticket (MyOrb.MSGPA50) when its company code equals Codigo, its model
// code left-padded with blanks to 10 equals Modelo, its series code padded to 5 equals Serie and its
// number left-padded with "0" to 10 equals Bilhete.
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"

#include <string>

namespace remessa {

struct Separacao {
    enum class Lista { Estoque, Periodo } Lista = Lista::Estoque;
    bool Todos = false;             // stock list: every form (else only used or cancelled ones)
    bool Requisitada = false;       // period list: the used branch keeps requisition tickets ("02") only
    bool ComFuncionario = false;    // only forms held by an employee, in transit or not; first column the name
    bool PorAgente = false;         // only forms held by the employee of code :Funcionario_Codigo
    bool SemFiltroProduto = false;  // no company and product filters
};
// The list's statement; parameters :Seccionamento_Codigo, :Empresa_Codigo and :Produto_Codigo (NULL:
// no filter), :Funcionario_Codigo (PorAgente), :DataInicial and :DataFinal (period list).
std::string SqlSeparacao(const Separacao& s);
// The period list's bounds as whole days: a sale on the last day counts whatever its time.
db::TParamValues PeriodoSeparacao(rtl::TDateTime inicio, rtl::TDateTime fim);
// "" binds NULL: no filter.
rtl::Variant TextoOuNulo(const std::string& s);

// The collector remittance note (parameter :Id): report lines ordered by Ordem; every Detalhe is a
// 160-wide fixed line.
std::string SqlNotaCobrador();

} // namespace remessa
