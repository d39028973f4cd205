// The pending-ticket row of a requested ticket (see PassagemTemp.h).
#include "modules/vendas/PassagemTemp.h"

#include "common/ZuDialogs.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Passagem.h"
#include "host/uSMContainer.h"
#include "modules/vendas/uSMVendasFormas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <exception>
#include <string>

namespace vendas {

namespace {

// The four columns form the ticket's identity. The parameter names are the same as in kSqlInserir,
// so one set of values serves both statements.
const char* const kSqlExiste =
    "SELECT Id FROM PassagemTemp WHERE A50Codigo = :Codigo AND A50cModelo = :Modelo AND A50cSerie = :Serie"
    " AND A50cBilhete = :Bilhete";

const char* const kSqlInserir =
    "INSERT INTO PassagemTemp (Contrato_Id, Requisicao_Id, PassagemRequisitadaItinerario_Id, A50Codigo, A50cModelo,"
    " A50cSerie, A50cBilhete, A50cEmpresa, A50cCodOrig, A50cCodDes, A50cCodEmb, A50cCodDesemb, A50cCodLin,"
    " A50cCodAgExt, A50nTarifa, Seguro, Adicionais, TaxaEmbarque, ValorDesconto, ValorAcrescimo, DataVenda, Situacao)"
    " VALUES (:Contrato_Id, :Requisicao_Id, :Itinerario_Id, :Codigo, :Modelo, :Serie, :Bilhete, :Empresa, :CodOrig,"
    " :CodDes, :CodEmb, :Desemb, :CodLin, :CodAgExt, :Tarifa, :Seguro, :Adicionais, :TaxaEmbarque, :ValorDesconto,"
    " :ValorAcrescimo, :DataVenda, 'Normal')";

// An id of 7 stays 7, while 0 and negative ids mean "none" and are stored as NULL.
rtl::Variant IdOuNulo(std::int32_t id) { return id > 0 ? rtl::Variant(id) : rtl::Variant(rtl::Null); }

} // namespace

void GravarPassagemTemp(db::Connection* conexao, const TMSGPA50& p, const TContrato& contrato, bool umaPorIdentidade)
{
    // The look-up sits inside the try as well, so its failure is logged and reported in the same
    // way as that of the insert.
    try {
        const db::TParamValues identidade{
            {"Codigo", p.Codigo}, {"Modelo", p.Modelo}, {"Serie", p.Serie}, {"Bilhete", p.Bilhete}};
        // A repeat returns quietly and leaves the existing row with its old values.
        if (umaPorIdentidade && Existe(conexao, kSqlExiste, identidade)) return;
        db::TParamValues params = identidade;
        // The surcharge is split from the fare: a Tarifa of 50 with Acres 5 is stored as 45 plus a
        // ValorAcrescimo of 5, which add back to 50. Balsa 1 and Pedagio 4 become one Adicionais
        // of 5. DataVenda keeps the day and drops the time.
        params.insert(params.end(),
                      {{"Contrato_Id", IdOuNulo(contrato.Id)},
                       {"Requisicao_Id", IdOuNulo(contrato.Requisicao_Id)},
                       {"Itinerario_Id", IdOuNulo(contrato.Itinerario_Id)},
                       {"Empresa", p.Empresa.empty() ? rtl::Variant(rtl::Null) : rtl::Variant(p.Empresa)},
                       {"CodOrig", p.CodOrig},
                       {"CodDes", p.CodDes},
                       {"CodEmb", p.CodEmb},
                       {"Desemb", p.Desemb},
                       {"CodLin", p.CodLin},
                       {"CodAgExt", p.CodAgExt},
                       {"Tarifa", p.Acres != rtl::Currency() ? p.Tarifa - p.Acres : p.Tarifa},
                       {"Seguro", p.Seguro},
                       {"Adicionais", p.Balsa + p.Pedagio},
                       {"TaxaEmbarque", p.TaxaEmb},
                       {"ValorDesconto", p.Desconto},
                       {"ValorAcrescimo", p.Acres},
                       {"DataVenda", rtl::DateOf(p.Venda)}});
        Executar(conexao, kSqlInserir, params);
    } catch (const std::exception& e) {
        // Logged first, because GerarErro leaves the function by raising. Nothing is rolled back
        // here; that is left to the owner of the transaction.
        KorvaneServidor->InserirLog(std::string("Erro ao gravar passagem: ") + e.what());
        // The trace stays on the debug log; the caller hears the message and the error's class.
        GerarErro(std::string(e.what()) + " " + rtl::ExceptionClassName(e));
    }
}

} // namespace vendas
