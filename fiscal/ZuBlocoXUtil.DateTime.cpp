#include "fiscal/ZuBlocoXUtil.DateTime.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <string>

namespace fiscal {

rtl::TDateTime LerDataHoraCompacta(std::string_view texto) {
    const std::string t = rtl::Trim(texto);
    auto campo = [&](int inicio, int tamanho) {
        std::int32_t v = 0;
        return rtl::TryStrToInt(rtl::Copy(t, inicio, tamanho), v) ? v : 0;
    };
    rtl::TDateTime r;
    if (!rtl::TryEncodeDateTime(campo(1, 4), campo(5, 2), campo(7, 2), campo(9, 2), campo(11, 2), campo(13, 2), 0, r))
        return rtl::TDateTime(0);
    return r;
}

} // namespace fiscal
