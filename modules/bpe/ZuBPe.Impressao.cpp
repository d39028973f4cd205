// Printing of the electronic ticket's documents. The report engine is not wired in yet: printing
// does nothing for now.
#include "modules/bpe/ZuBPe.h"

void TZuBPE::Imprimir() {}
