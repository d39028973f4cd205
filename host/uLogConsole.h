#pragma once
// The service log on the terminal: with it on, every line of the service log
// (TKorvaneServidor::LogServidor) is also written to standard output. korvane-servidor --console
// turns it on for a server run in a terminal (scripts/run).
namespace host {

void EcoarLogServidor(bool Ecoar);

} // namespace host
