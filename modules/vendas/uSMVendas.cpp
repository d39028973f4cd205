// TSMVendas: life cycle and the modules it owns.
#include "modules/vendas/uSMVendas.h"

#include "modules/desconto/uSMDesconto.h"
#include "modules/evento/uSMEvento.h"
#include "modules/horarios/uSMHorarios.h"
#include "modules/principal/uSMPrincipal.h"
#include "modules/tarifa/uSMTarifa.h"

#include <memory>

namespace {

template <class M> M& Criado(std::unique_ptr<M>& campo)
{
    if (!campo) campo = std::make_unique<M>();
    return *campo;
}

template <class M> void Liberar(std::unique_ptr<M>& campo)
{
    std::unique_ptr<M> objeto = std::move(campo); // the field is empty before the object goes
    objeto.reset();
}

} // namespace

TSMVendas::TSMVendas() { DSServerModuleCreate(); }

TSMVendas::~TSMVendas() { DSServerModuleDestroy(); }

// The owned modules come on first use (see the header); nothing else is kept between calls.
void TSMVendas::DSServerModuleCreate() { FAtendimentoAlpManual = false; }

void TSMVendas::DSServerModuleDestroy()
{
    Liberar(FSMevento);
    Liberar(FSMDesconto);
    Liberar(FSMTarifa);
    Liberar(FSMHorario);
    Liberar(FSMPrincipal);
    // FContrato belongs to whoever set it.
}

TSMEvento& TSMVendas::SMEvento() { return Criado(FSMevento); }
TSMDesconto& TSMVendas::SMDesconto() { return Criado(FSMDesconto); }
TSMTarifa& TSMVendas::SMTarifa() { return Criado(FSMTarifa); }
TSMHorarios& TSMVendas::SMHorario() { return Criado(FSMHorario); }
TSMPrincipal& TSMVendas::SMPrincipal() { return Criado(FSMPrincipal); }

int TSMVendas::ModulosCriados() const
{
    return (FSMevento ? 1 : 0) + (FSMDesconto ? 1 : 0) + (FSMTarifa ? 1 : 0) + (FSMHorario ? 1 : 0) +
           (FSMPrincipal ? 1 : 0);
}
