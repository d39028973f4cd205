#pragma once
// The token routine of the sales module, shared by the print layouts and the other readers of texts
// of the form "a;b;c;": the text before the first separator is moved, upper-cased, into the target
// and removed from the source together with the separator. A source without the separator is taken
// whole. An empty source leaves the target's text as it was, upper-cased (so a caller that reads past
// the end keeps what it had). Texts are UTF-8: accented letters are upper-cased, and a separator of
// 128..255 is matched as that whole character, never inside another one.
#include <string>

namespace vendas {

void ExtrairTokenMaiusculo(std::string& Origem, char Separador, std::string& Destino);

} // namespace vendas
