#pragma once
// The fiscal product list of the routes, "registroP2.cds" in the application folder (PastaAplicacao):
// the XML form of a client dataset that the PAF-BPe P2 register writes and the PAF-ECF product list
// reads back. Sessions read and write it on their own worker threads, so every access goes through
// these routines under one process-wide lock, and a write replaces the file whole (a temporary file
// renamed over it): a reader never sees half a list.
#include <mutex>
#include <optional>
#include <string>

namespace host {

// The file's path: PastaAplicacao() + "registroP2.cds".
std::string ArquivoRegistroP2();

// The lock every access to the file holds; a caller that reads and then rewrites it holds it across both.
std::recursive_mutex& LockRegistroP2();

// Replaces the file with the text (under the lock). A failure raises with the system's reason.
void GravarRegistroP2(const std::string& xml);

// The company and state a list was built for (the company empty: every company).
struct TChaveRegistroP2 {
    std::string Empresa;
    std::string UF;
};
// Replaces the file with the packet's XML text, recording the key as attributes of the packet's PARAMS
// element (which readers of the packet pass over). A text without that element raises.
void GravarRegistroP2(const std::string& xml, const TChaveRegistroP2& chave);
// The key recorded in a file's text; nullopt when it records none (a list written without one).
std::optional<TChaveRegistroP2> ChaveRegistroP2(const std::string& xml);

// The file's text (under the lock); nullopt when there is no file.
std::optional<std::string> LerRegistroP2();

} // namespace host
