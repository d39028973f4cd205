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

// The file's text (under the lock); nullopt when there is no file.
std::optional<std::string> LerRegistroP2();

} // namespace host
