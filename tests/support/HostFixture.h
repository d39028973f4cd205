#pragma once
// The service object of a test program on the test database, for tests that call the host's
// routines and the modules' methods in process: a temporary home whose INI points at the test
// database, and the process formats of a started service. Calls run as a session (SessaoDeTeste),
// so they get that session's connections, as a point of sale's calls do.
#include "host/uSMContainer.h"
#include "platform/rpc/CallContext.h"

#include <string>

namespace korvane::test {

// Created on first use (once per test program), freed at exit.
TKorvaneServidor& ServicoDeTeste();

// The temporary home of the service object (ends with "/"), made the application folder.
const std::string& HomeDeTeste();

// Writes the INI of the temporary home: DataSnap port 1414, the write and read connections on the
// test database (schema ZGV; the read connection on its replica when the environment names one).
void EscreverIniDeTeste();

// For its lifetime, the calling thread's calls belong to one session; the session's database
// connections are closed at the end.
class SessaoDeTeste {
public:
    explicit SessaoDeTeste(std::string nome = {});
    ~SessaoDeTeste();
    SessaoDeTeste(const SessaoDeTeste&) = delete;
    SessaoDeTeste& operator=(const SessaoDeTeste&) = delete;
    const std::string& Nome() const { return nome_; }

private:
    std::string nome_;
    rpc::ScopedCallSession escopo_;
};

} // namespace korvane::test
