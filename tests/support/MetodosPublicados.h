#pragma once
// The published methods of a server class as signature texts, for the registration tests that
// compare a module's wire contract with a golden list.
#include <functional>
#include <string>
#include <vector>

namespace rpc {
class TDSServer;
}

namespace korvane::test {

// The sorted signatures ("Nome(var A: int32, out B: string): bool") of the class that `registrar`
// registers for `moduleClass`, with its server class name in `serverClass`.
std::vector<std::string> MetodosPublicados(const std::function<void(rpc::TDSServer&)>& registrar,
                                           const std::string& moduleClass, std::string& serverClass);

// The golden list of a module: its own methods plus the provider calls every module publishes, sorted.
std::vector<std::string> ComChamadasDoProvider(std::vector<std::string> metodos);

} // namespace korvane::test
