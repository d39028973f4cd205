#pragma once
// The fiscal printer (ECF) of an agency, company and point of sale: the printed-forms module publishes
// it and the sale confirmation asks it in process, so the look-up lives here once.
#include <cstdint>
#include <memory>
#include <string>

class TECF;
namespace db {
class Connection;
}

namespace host {

// The first ECFItem of the agency of that code (through its ECF), of the company whose code is
// pEmpresa left-padded with "0" to 5, and of that point of sale, read on the connection given:
// Empresa_Codigo (the padded code), Serial, PortaSerial, ModeloBilhete ("ECF" + agency code + the
// sequence without leading zeros), NumeroBilhete and SerieBilhete; PDV is left 0. None raises
// "Impressora não cadastrada ou indisponível ECF no caixa %d" with the point of sale.
std::unique_ptr<TECF> SerieECF(db::Connection* conexao, const std::string& pSeccionamento_Codigo,
                               const std::string& pEmpresa, std::int32_t pPDV);

} // namespace host
