#pragma once
// Files, folders and system routines of the fiscal framework. Paths use "/", and the program's
// folder is the home folder that stands for the executable's folder.
#include <string>
#include <string_view>

namespace fiscal {

std::string PastaDoAplicativo(); // ends in "/"
// Trimmed, with "/" appended when not empty and not ending in one.
std::string ComBarraFinal(std::string_view caminho);

// Writes the bytes at the end of the file (appending when asked and the file exists, else into a
// new empty file), CR LF after them when asked. An empty name does nothing; neither do empty bytes
// on a file that exists. With criarPasta a missing folder chain of a new file is created.
void GravarTextoEmArquivo(const std::string& arquivo, std::string_view bytes, bool adicionar,
                          bool quebraDeLinha, bool criarPasta);
// Our helper under both: the bytes (and CR LF) at the end of the file, or into a new one; raises
// the system's reason when the file cannot be written.
void EscreverNoArquivo(const std::string& arquivo, std::string_view bytes, bool noFim, bool quebraDeLinha);
void GravarArquivo(const std::string& arquivo, std::string_view bytes, bool criarPasta);
// Appends the line and CR LF (control characters named when asked); never raises.
void GravarLinhaDeLog(const std::string& arquivo, std::string_view bytes, bool nomearNaoImprimiveis);
// "[STX]A[CR][LF][ETX]": control characters by name, other bytes outside 32-126 by number.
std::string NomearNaoImprimiveis(std::string_view bytes);
// The error code (0: the last system error, errno) as 8 uppercase hexadecimal digits.
std::string CodigoUltimoErroHex(int codigo);
// Files carry no version resource here: always empty.
std::string VersaoDoArquivo(const std::string& arquivo);

} // namespace fiscal
