#pragma once
// Tickets and coupons for the discount receipt and the coupon checks.
//   Agencies 2 "0002", 3 "0003", 5 "0005".
//   Tickets (MyOrb.MSGPA50) 00001 / "        MP" / "    A" / 0000000101..0000000130, sold at 0002
//     (101..120) or 0003 (121..130); the passenger of 101..130 is person 900 + number mod 2
//     (MSGPA50Complemento); ticket 0000000131 has no passenger.
//   Coupons: 1 "LIMITE3" 3 uses; 2 "AGENCIA2" 2 uses at 0002 (0 at 0003); 3 "UNICO" one use per
//     person; 4 and 5 share "DUPLO" (5 is the newer one); none of them has a use.
#include "tests/support/Cenario.h"
#include "tests/support/TestEnv.h"

namespace korvane::test {

inline const char* const kReciboMyOrb = R"SQL(
DELETE FROM Desconto; DELETE FROM DescontoItem; DELETE FROM MSGPA50; DELETE FROM MSGPA50Complemento;
INSERT INTO MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, CodAgExt, NomePass, NumDoc)
SELECT seq, '00001', '00001', '        MP', '    A', LPAD(seq, 10, '0'), IF(seq <= 120, '0002', '0003'),
       CONCAT('PASSAGEIRO ', seq), LPAD(seq, 9, '0')
  FROM seq_101_to_131;
INSERT INTO MSGPA50Complemento (MSGPA50_Id, Pessoa_Id) SELECT seq, 900 + seq MOD 2 FROM seq_101_to_130;
)SQL";

inline const std::string kReciboZGV = R"SQL(
DELETE FROM Seccionamento; DELETE FROM CupomDesconto; DELETE FROM CupomDescontoItem; DELETE FROM CupomDescontoAgencia;
DELETE FROM CupomDescontoCancelado;
)SQL" + korvane::test::Cenario()
      .Agencia(2, "0002", "Tietê")
      .Agencia(3, "0003", "Campinas")
      .Agencia(5, "0005", "BH")
      .Sql() + R"SQL(
INSERT INTO CupomDesconto (Id, Cupom, Confirmado, Percentagem, DescontoMaximoPermitido, QuantidadeMaxima,
  QuantidadeMaximaLimite, SomenteUnicaCompra, DataVigenciaInicial, DataVigenciaFinal) VALUES
  (1, 'LIMITE3', 1, 10, 20, 3, 1, 0, CURRENT_DATE, CURRENT_DATE),
  (2, 'AGENCIA2', 1, 10, 20, 0, 1, 0, CURRENT_DATE, CURRENT_DATE),
  (3, 'UNICO', 1, 10, 20, 0, 0, 1, CURRENT_DATE, CURRENT_DATE),
  (4, 'DUPLO', 1, 10, 20, 0, 0, 0, CURRENT_DATE, CURRENT_DATE),
  (5, 'DUPLO', 1, 10, 20, 0, 0, 0, CURRENT_DATE, CURRENT_DATE);
INSERT INTO CupomDescontoAgencia (CupomDesconto_Id, Seccionamento_Id, QuantidadeMaxima) VALUES (2, 2, 2), (2, 3, 0);
)SQL";

inline void CarregarRecibo()
{
    ExecRaw(kReciboMyOrb, "MyOrb");
    ExecRaw(kReciboZGV);
}

} // namespace korvane::test
