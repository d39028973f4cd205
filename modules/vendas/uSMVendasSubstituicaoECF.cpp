// TSMVendas: the fiscal-printer counters of a substitution's new ticket, for a sale registered on a
// cashier's own printer (not one in network mode). The new ticket's fiscal item takes the printer's
// identification and its counters one step on, and the printer's last ticket number moves one on.
//
// The counters COO, CCF, GRG and GNF come from the client as text holding a decimal integer; each is
// read as such (blanks around it allowed, nothing else) and written back one higher as decimal text.
// A counter that is not a number is refused with its name rather than stored wrong.
//
// The printer's number is raised by the update itself (the row's own value plus one, under the row
// lock the update takes), so two substitutions on one printer at once each count their ticket.
//
// Tables: VendaItemECF, ECFItem, PessoaEmpresa; through host::SerieECF ECF and Seccionamento.
#include "common/ZuDialogs.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Substituicao.h"
#include "host/uImpressoraFiscal.h"
#include "modules/vendas/ContadorECF.h"
#include "modules/vendas/Substituicao.h"
#include "modules/vendas/uSMVendas.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>

namespace {

const char* const kSqlItemECF =
    "UPDATE VendaItemECF SET NumeroECF = :NumeroECF, CRZ = :CRZ, CRO = :CRO, CBP = :CBP, MFAdicional = :MFAdicional,"
    " NumeroOrdemUsuarioECF = :NumeroOrdemUsuario, COO = :COO, CCF = :CCF, GRG = :GRG, GNF = :GNF,"
    " Totalizador = :Totalizador, ECFItem_Id = :ECFItem_Id, NF = :NF"
    " WHERE MSGPA50_Id = :Passagem_Id";

// The printer's last ticket number (NULL: none yet) one on.
const char* const kSqlNumeroImpressora =
    "UPDATE ECFItem JOIN PessoaEmpresa ON PessoaEmpresa.Pessoa_Id = ECFItem.Pessoa_Id"
    " SET ECFItem.NumeroBilhete = COALESCE(ECFItem.NumeroBilhete, 0) + 1"
    " WHERE ECFItem.Serial = :Serial AND PessoaEmpresa.Codigo = :Empresa AND ECFItem.PDV = :PDV";

// The company whose printer registers the substitutions' tickets.
const char* const kEmpresaImpressora = "00053";

} // namespace

void TSMVendas::SubstituicaoContadoresECF(vendas::substituicao::TContexto& c, TZuDadosECF& ADadosECF)
{
    const TVendaSubstituicaoV3& pedido = c.Pedido;
    const TZuDadosECF& d = ADadosECF;
    // Counters first: a bad one writes nothing.
    const std::string coo = vendas::ContadorECFSeguinte("COO", d.COO());
    const std::string ccf = vendas::ContadorECFSeguinte("CCF", d.CCF());
    const std::string grg = vendas::ContadorECFSeguinte("GRG", d.GRG());
    const std::string gnf = vendas::ContadorECFSeguinte("GNF", d.GNF());
    // The partial totalizer rounded as currency (four places), stored in the text column in the
    // shortest form, as the sale confirmation stores it.
    const double totalizador = rtl::Currency(d.TotalizadorParcial()).ToDouble();
    vendas::Executar(c.Conexao, kSqlItemECF,
                     {{"NumeroECF", vendas::TextoOuNulo(d.NumeroFabricacaoECF())},
                      {"CRZ", vendas::TextoOuNulo(d.CRZ())},
                      {"CRO", vendas::TextoOuNulo(d.CRO())},
                      {"CBP", vendas::TextoOuNulo(d.CBP())},
                      {"MFAdicional", vendas::TextoOuNulo(d.MFDAdicional())},
                      {"NumeroOrdemUsuario", vendas::TextoOuNulo(d.NumeroOrdemUsuario())},
                      {"COO", coo},
                      {"CCF", ccf},
                      {"GRG", grg},
                      {"GNF", gnf},
                      {"Totalizador", totalizador},
                      {"ECFItem_Id", BuscarECFItem_Id(d.NumeroFabricacaoECF(), pedido.SessaoSeccionamento_Codigo)},
                      {"NF", d.NF() == 0 ? rtl::Null : rtl::Variant(std::to_string(d.NF()))},
                      {"Passagem_Id", pedido.PassagemVinculo_Vinculada}});

    const std::unique_ptr<TECF> impressora =
        host::SerieECF(c.Conexao, pedido.SessaoSeccionamento_Codigo, kEmpresaImpressora, d.PDV());
    impressora->PDV = d.PDV();
    vendas::Executar(c.Conexao, kSqlNumeroImpressora,
                     {{"Serial", impressora->Serial}, {"Empresa", impressora->Empresa_Codigo}, {"PDV", impressora->PDV}});
}
