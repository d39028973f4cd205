#pragma once
// The rows the BPe filling looks up, for the tests of tests/db/bpemapa: states XS (UTC-4, ICMS base
// of fare and boarding fee), XT (UTC-3, no reduction) and XR (reduction 40: 40 % of the fare forms
// the base); agencies 55210 "5521" in XS (ANTT code, coordinates -46.625/-23.5), 55211 "5522" in XT,
// 55212 "5523" in XR; ticket types "01" and "11"; the parameters of the filling.
#include "tests/db/bpe/ParametrosBPe.h"
#include "tests/support/TestEnv.h"

namespace bpemapa {

inline const char* const kLimpar =
    "DELETE FROM Seccionamento WHERE Id BETWEEN 55210 AND 55212;"
    " DELETE FROM Localidade WHERE Id BETWEEN 55210 AND 55212;"
    " DELETE FROM UFBaseICMS WHERE UF_Id BETWEEN 55210 AND 55212;"
    " DELETE FROM UF WHERE Id BETWEEN 55210 AND 55212 OR Sigla IN ('XS', 'XT', 'XR');"
    " DELETE FROM BPeComplemento WHERE Passagem_Id BETWEEN 55210 AND 55299;"
    " DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 55210 AND 55299;"
    " DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 55210 AND 55299;"
    " DELETE FROM Pessoa WHERE Id BETWEEN 55210 AND 55299;"
    " DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 55210 AND 55299;"
    " DELETE FROM PessoaIdoso WHERE Pessoa_Id BETWEEN 55210 AND 55299;"
    " DELETE FROM TipoBilhete WHERE Codigo IN ('01', '11') AND Descricao IN ('Promocional', 'Idoso');"
    " DELETE FROM Parametro WHERE Nome IN ('DadosContatoProconMT', 'InformacaoSAC', 'PercentMultaRemarcacao',"
    "  'SiteEmpresa', 'InformacoesAdicionaisVoucherBPe', 'HabilitaPAFBPeUF')";

inline const char* const kMundo =
    "INSERT INTO UF (Id, Nome, Sigla, TimeZone, AliquotaReducaoBaseCalculo) VALUES"
    "  (55210, 'Estado S', 'XS', -240, NULL), (55211, 'Estado T', 'XT', -180, 0), (55212, 'Estado R', 'XR', -180, 40);"
    " INSERT INTO UFBaseICMS (UF_Id, eTarifa, eTaxaEmbarque) VALUES (55210, 1, 1);"
    " INSERT INTO Localidade (Id, Nome, UF_Id, GeoLocalizacao) VALUES"
    "  (55210, 'Cidade X', 55210, ST_GeomFromText('POINT(-46.625 -23.5)')), (55211, 'Cidade Y', 55211, NULL),"
    "  (55212, 'Cidade R', 55212, NULL);"
    " INSERT INTO Seccionamento (Id, Codigo, Nome, Localidade_Id, CodigoInstalacaoANTT) VALUES"
    "  (55210, '5521', 'Cidade X', 55210, 'ANTT-5521'), (55211, '5522', 'Cidade Y', 55211, NULL),"
    "  (55212, '5523', 'Cidade R', 55212, NULL);"
    " INSERT INTO TipoBilhete (Codigo, Descricao) VALUES ('01', 'Promocional'), ('11', 'Idoso')"
    "  ON DUPLICATE KEY UPDATE Descricao = VALUES(Descricao);"
    " INSERT INTO Parametro (Nome, Valor) VALUES ('DadosContatoProconMT', 'Procon MT 151'),"
    "  ('InformacaoSAC', 'SAC 0800 000 0000'), ('PercentMultaRemarcacao', '10'), ('SiteEmpresa', 'https://demo.example'),"
    "  ('InformacoesAdicionaisVoucherBPe', 'Documento auxiliar'), ('HabilitaPAFBPeUF', 'XS,PR')";

inline void PrepararMundo()
{
    korvane::test::ExecRaw(kParametrosBPe);
    korvane::test::ExecRaw(kLimpar);
    korvane::test::ExecRaw(kMundo);
}

} // namespace bpemapa
