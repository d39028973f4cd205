#pragma once
// Zip archives of one deflated entry (libzip), time-stamped with the current local time.
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace fiscal {

// Writes into zip an archive whose one entry, nomeEntrada, holds dados from its start; true.
bool CompactarEmStream(std::istream& dados, std::ostream& zip, const std::string& nomeEntrada);
std::string CompactarStream(std::istream& dados, const std::string& nomeEntrada);
std::string CompactarTexto(std::string_view bytes, const std::string& nomeEntrada);

} // namespace fiscal
