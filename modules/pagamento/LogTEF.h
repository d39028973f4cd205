#pragma once
// The daily TEF log: LogTEF/dd-mm-yy.txt in the application folder, one entry per line,
// "hh:nn:ss | " + the calling session's name cut or filled with blanks to 25 characters + the text.
// Entries of every session of the process are written one at a time under one lock, each appended
// to the day file; a failure of the file system raises to the caller.
#include <string>

namespace pagamento {

void GravarLogTEF(const std::string& Texto);

} // namespace pagamento
