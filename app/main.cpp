// korvane-servidor: the server process (see app/Programa.cpp for its command line).
#include "app/Programa.h"

int main(int argc, char** argv)
{
    return ExecutarServidor(argc, argv);
}
