// TSMVendas: the date-time helpers of the sales module (an agency's local time, the database clock)
// and the writer of a ticket's discount receipt.
#include "common/ZuDescontoPassagem.h"
#include "common/ZuDialogs.h"
#include "host/uSMContainer.h"
#include "host/uUtil.h"
#include "modules/vendas/uSMVendas.h"

#include <exception>
#include <string>

rtl::TDateTime TSMVendas::DataHoraSeccionamento(std::int32_t Agencia)
{
    return KorvaneServidor->DataHoraSeccionamento(Agencia);
}

rtl::TDateTime TSMVendas::DataHoraBanco() { return DataHoraServidor(); }

// The three lines go through the receipt writer on the write connection inside whatever transaction
// the caller holds; the coupon fields are not part of these lines.
void TSMVendas::DescontoPassagem(const std::string& Empresa, const std::string& Modelo, const std::string& Serie,
                                 const std::string& Bilhete, const std::string& Agencia, const std::string& UsuarioSAT,
                                 const std::string& Nome, const std::string& Telefone, rtl::TDateTime DataHora,
                                 bool ReciboManual, double Recurso, double Efetivo, double /*Autorizado*/,
                                 double limite, double /*CupomDesconto*/, const std::string& /*Cupom*/)
{
    try {
        TZuDescontoPassagem recibo;
        recibo.SetConnection(KorvaneServidor->ConexaoMysqlGravacao());
        recibo.Empresa = Empresa;
        recibo.Modelo = Modelo;
        recibo.Serie = Serie;
        recibo.Bilhete = Bilhete;
        recibo.Agencia = Agencia;
        recibo.UsuarioSAT = UsuarioSAT;
        recibo.Nome = Nome;
        recibo.Telefone = Telefone;
        recibo.DataHoraGravacao = DataHora;
        recibo.ReciboManual = ReciboManual;
        recibo.Gravar("Recurso", rtl::Currency(Recurso), "");
        recibo.Gravar("Efetivo", rtl::Currency(Efetivo), "");
        recibo.Gravar("Limite", rtl::Currency(limite), "");
    } catch (const std::exception& e) {
        KorvaneServidor->InserirLog(std::string("Erro ao buscar desconto passagem: ") + e.what());
        GerarErro(e.what());
    }
}
