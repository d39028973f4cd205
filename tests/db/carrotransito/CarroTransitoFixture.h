#pragma once
// The vehicle-passage module on a test session, and the small trip its tests share. Each test starts
// from these rows alone (the tables the module reads are emptied first).
//
// Line 1001 (company Pessoa 1) from A to D; schedule 1, outbound 08:00, reference agency A.
// Stops (Seccionamento, ComplementoRota and ViagemItem of trip 10):
//   A 0001  item 101  minute   0, stop 0   town 1 (standard time)     must type
//   B 0002  item 102  minute  60, stop 10  town 2 (an hour behind)     must type
//   C 0003  item 103  minute 120, stop 5   town 1                      need not type
//   D 0004  item 104  minute 180           town 1                      must type
// Trip 10 leaves yesterday at 08:00, on trip map 500. Vehicle V1 from A, V2 from B; collector 300
// Cida from A; drivers 200 João from A to B and 210 Rui from B to D.
#include "common/uTipo.h"
#include "modules/carrotransito/uSMCarroTransito.h"
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace carrotest {

void ReiniciarTabelas();

class CarroTransitoDb : public ::testing::Test {
protected:
    void SetUp() override { ReiniciarTabelas(); }

    korvane::test::SessaoDeTeste sessao;
    TSMCarroTransito carro; // created inside the session, as the server creates it
};

// The message that the call raises, "(sem erro)" when it raises none.
std::string Mensagem(const std::function<void()>& chamada);

// The values of one column of every row of a packet, as text.
std::vector<std::string> Coluna(const rtl::Variant& pacote, const std::string& campo);

// Yesterday (or another day from today) at a time of day.
rtl::TDateTime Ontem(int hora, int minuto, int dias = -1);

// A record of the trip's stop, ready to save.
std::shared_ptr<TDigitacaoCarro> Registro(std::int32_t item, const std::string& codigo);

} // namespace carrotest
