#pragma once
// Transfer classes of the unit uTipo: the request and result objects of schedule search, seat
// marking and confirmation, fares, discounts, coupons and cash-back, tickets and electronic tickets,
// substitution and cancellation, payments and settlements, people and passes, fiscal printers,
// printed-form stock, boarding, vehicles in transit, and a few classes the service itself returns.
// They hold data only; the constructors (uTipo.cpp) create the nested objects listed with each class.
//
// Each family is a header of its own in common/uTipo/, which includes the families whose classes it
// nests: a file that needs one family includes that one; this header includes them all.
#include "common/uTipo/CarroTransito.h"
#include "common/uTipo/Comum.h"
#include "common/uTipo/Desconto.h"
#include "common/uTipo/Embarque.h"
#include "common/uTipo/Horario.h"
#include "common/uTipo/Impresso.h"
#include "common/uTipo/ImpressoraFiscal.h"
#include "common/uTipo/Pagamento.h"
#include "common/uTipo/Passagem.h"
#include "common/uTipo/Pessoa.h"
#include "common/uTipo/Servico.h"
#include "common/uTipo/Substituicao.h"
#include "common/uTipo/Tarifa.h"
