#pragma once
// The agency module on a test session, and the small trip its tests share: line 2001 outbound at
// 10:00 today (trip 1000) through 0002 (São Paulo), 0003 and 0008 (Manaus, an hour behind), users
// with and without the boarding permission, and tag forms 1..5 of company 00001, model "ETQ",
// series "B". Each test starts from these rows alone (the module's tables are emptied first).
#include "modules/agencia/uSMAgencia.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/HostFixture.h"
#include "tests/support/Mensagem.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TConsultaEmbarqueAgencia;

namespace agenciatest {

// Empties the module's tables and writes the shared rows.
void ReiniciarTabelas();

// A ticket of trip 1000 boarding at `embarque` (seat "" for a released one) and alighting at 0008;
// `mudancas` set further columns or override these, with SQL expressions.
void Bilhete(int id, const std::string& embarque, const std::string& poltrona,
             const std::vector<std::pair<std::string, std::string>>& mudancas = {});

// The request of the passenger list of trip 1000 at the agency, for the user.
std::shared_ptr<TConsultaEmbarqueAgencia> Pedido(const std::string& agencia, int usuario);

class AgenciaDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMAgencia agencia; // created inside the session, as the server creates it
};

using korvane::test::Mensagem;
using korvane::test::Abrir;

} // namespace agenciatest
