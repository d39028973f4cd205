#pragma once
// The program of the server process. main() (app/main.cpp) runs it with the modules of the
// program (app/Modulos.cpp); a test build runs the same program with server classes of its own.
#include "host/ServerClasses.h"

#include <vector>

// The registrations of every module the program serves.
std::vector<host::TModuleRegistration> ModulosDoServidor();

// Parses the command line and installs, uninstalls, writes the configuration or serves; the exit
// status. `extras` are registered after the program's modules.
int ExecutarServidor(int argc, char** argv, const std::vector<host::TModuleRegistration>& extras = {});
