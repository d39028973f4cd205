#pragma once
// The token routine of the sales module, shared by the print layouts and the other readers of texts
// of the form "a;b;c;": the text before the first separator is moved, upper-cased, into the target
// and removed from the source together with the separator. A source without the separator is taken
// whole. An empty source leaves the target unchanged (so a caller that reads past the end keeps what
// it had).
#include <string>

namespace vendas {

void ExtrairTokenMaiusculo(std::string& Origem, char Separador, std::string& Destino);

} // namespace vendas
