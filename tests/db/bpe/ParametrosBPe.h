#pragma once
// The parameters a TSMBPe needs to be created (environment 2 and the two hosts), as statements for the
// raw test helpers: the tests of the module's methods start from them.
inline const char* const kParametrosBPe =
    "DELETE FROM Parametro WHERE Nome IN ('BPeTipoAmbiente', 'ApiBPeHostProducao', 'ApiBPeHostHomologacao');"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('BPeTipoAmbiente', '2'),"
    "  ('ApiBPeHostProducao', 'https://127.0.0.1:9/'), ('ApiBPeHostHomologacao', 'http://127.0.0.1:9/')";
