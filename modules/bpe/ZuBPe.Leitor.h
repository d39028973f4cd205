#pragma once
// TZuBPeLeitor: the XML text reader of the local BPe file, on the fiscal framework's reader
// (fiscal/pcnLeitor.h): rExtrai takes a group out of the level above as a level of its own (and the
// current group), rCampo reads one field of the current group by kind, rAtributo an attribute after a
// tag.
#include "fiscal/pcnLeitor.h"
#include "modules/bpe/ZuBPe.Conversao.h"

#include <string>

class TZuBPeLeitor : public fiscal::TLeitor {
public:
    using fiscal::TLeitor::rCampo;
    rtl::Variant rCampo(TBPeTipoCampo Tipo, const std::string& TAG, const std::string& TAGparada = "");
};
