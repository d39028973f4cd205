#pragma once
// The system log row (LogSistema) that raises when it cannot be written: for an audit row that must
// stand or fall with the change it records, inside the caller's transaction. TKorvaneServidor::LogBanco
// writes the same row and swallows the failure.
#include <cstdint>
#include <string>

namespace host {

// One LogSistema row on the calling session's write connection, the database's date and time.
void GravarLogSistema(const std::string& Sistema, const std::string& Operacao, const std::string& Texto,
                      const std::string& Mensagem, std::int32_t Atualizado, std::int32_t Usuario_Id);

} // namespace host
