// korvane-servidor-teste: the server program with the test module TSMTeste beside the program's own
// modules. Built for the end-to-end tests and the load test only.
#include "app/Programa.h"
#include "tests/servidor_teste/uSMTeste.h"

int main(int argc, char** argv)
{
    return ExecutarServidor(argc, argv, {&RegistrarSMTeste});
}
