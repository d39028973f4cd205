#pragma once
// The enumerations of the BPe client: the environment, the field kinds of the local XML writer and
// reader, and the file forms the writer saves.

enum class TBPeEmissao { tpProducao, tpHomologacao };

enum class TBPeTipoCampo {
    tcStr,
    tcInt,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe6,
    tcDe10,
    tcHor,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBoolStr,
    tcStrOrig
};

enum class TBPeFormatoGravacao { fgXML, fgTXT };
