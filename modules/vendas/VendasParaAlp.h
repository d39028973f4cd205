#pragma once
// Installs the sales calls the ALP module makes (host/uVendasParaAlp.h) on this sales module.
void InstalarVendasParaAlp();
