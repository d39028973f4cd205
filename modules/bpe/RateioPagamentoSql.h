#pragma once
// The payments of a sale apportioned per voucher passenger, one row per payment form (parameter
// :Venda_Id). Read by the BPe payment packet and by the voucher-to-BPe filling, so that both give a
// passenger the same share.
//
// The passengers are the sale's tickets of model "VOUCHER" (blanks ignored) that are not travel
// insurance (type "27"; a NULL type counts as a passenger); the insurance total is the sum of the
// fares of its type "27" tickets. Per payment: ValorRateadoPorPassagem = Valor / passengers (0
// without passengers), TotalSeguroViagem = insurance total / passengers (0 without insurance or
// passengers). The rows of one form are summed (Valor, ValorPago, TotalSeguroViagem,
// ValorRateadoPorPassagem, forms compared without regard to case); the card and wallet columns are
// those of the form's first payment (lowest id, PlanoPagamento_Id) and of its first detail row, so a
// payment with two detail rows is never counted twice. Amounts come with four decimals or more; the
// readers round to the cent. Wallet columns are 0 or empty without a wallet.
//
// BandeiraTEF_Id is the card brand's code: "Visa", "Visa Electron" 1; "Mastercard" 2; "American
// Express" 3; "Sorocred" 4; "Elo Debito" 5; "Diners" 6; anything else (no card too) 99.
// Rows come in the order of each form's first payment.

namespace bpe {

inline constexpr const char* kSqlRateioPagamento = R"SQL(
SELECT A.Id, V.DataOperacao, A.PlanoPagamento_Id, A.FormaDePagamento, A.Valor, A.ValorPago,
       A.TotalSeguroViagem, A.ValorRateadoPorPassagem, A.TotalPassagens,
       VPI.QtdParcela AS QtdParcelaTEF, VPI.CartaoBandeira AS Bandeira, VPI.AutorizacaoCodigo AS CodigoAutorizacao,
       CASE WHEN VPI.CartaoBandeira IN ('Visa', 'Visa Electron') THEN '1'
            WHEN VPI.CartaoBandeira = 'Mastercard' THEN '2'
            WHEN VPI.CartaoBandeira = 'American Express' THEN '3'
            WHEN VPI.CartaoBandeira = 'Sorocred' THEN '4'
            WHEN VPI.CartaoBandeira = 'Elo Debito' THEN '5'
            WHEN VPI.CartaoBandeira = 'Diners' THEN '6'
            ELSE '99' END AS BandeiraTEF_Id,
       VPI.Comprovante1Via, VPI.Comprovante2Via, VPI.ComprovanteNSU AS NSU,
       COALESCE(CD.Id, 0) AS CarteiraDigital_Id, COALESCE(CDI.Id, 0) AS CarteiraDigitalItem_Id,
       COALESCE(PC.NomeUsual, '') AS CarteiraDigital_Nome
FROM (
  SELECT VP.Venda_Id AS Id, MIN(VP.Id) AS PlanoPagamento_Id, MIN(VP.Tipo) AS FormaDePagamento,
         SUM(VP.Valor) AS Valor, SUM(VP.Valor) AS ValorPago,
         SUM(CASE WHEN Q.Seguro > 0 AND Q.Passagens > 0 THEN Q.Seguro / Q.Passagens ELSE 0 END) AS TotalSeguroViagem,
         SUM(CASE WHEN Q.Passagens > 0 THEN VP.Valor / Q.Passagens ELSE 0 END) AS ValorRateadoPorPassagem,
         MIN(Q.Passagens) AS TotalPassagens
  FROM VendaPagamento VP
  CROSS JOIN (
    SELECT COALESCE(SUM(CASE WHEN COALESCE(P.TipoBilh, '') <> '27' THEN 1 ELSE 0 END), 0) AS Passagens,
           COALESCE(SUM(CASE WHEN P.TipoBilh = '27' THEN COALESCE(P.Tarifa, 0) ELSE 0 END), 0) AS Seguro
    FROM VendaItemBPe VIB
    JOIN MyOrb.MSGPA50 P ON P.Id = VIB.MSGPA50_Id
    WHERE VIB.Venda_Id = :Venda_Id AND TRIM(P.Modelo) = 'VOUCHER'
  ) Q
  WHERE VP.Venda_Id = :Venda_Id
  GROUP BY VP.Venda_Id, VP.Tipo
) A
JOIN Venda V ON V.Id = A.Id
LEFT JOIN VendaPagamentoItem VPI
  ON VPI.Id = (SELECT MIN(I.Id) FROM VendaPagamentoItem I WHERE I.VendaPagamento_Id = A.PlanoPagamento_Id)
LEFT JOIN CarteiraDigitalItemVendaPagamento CIV
  ON CIV.Id = (SELECT MIN(W.Id) FROM CarteiraDigitalItemVendaPagamento W WHERE W.VendaPagamento_Id = A.PlanoPagamento_Id)
LEFT JOIN CarteiraDigitalItem CDI ON CDI.Id = CIV.CarteiraDigitalItem_Id
LEFT JOIN CarteiraDigital CD ON CD.Id = CDI.CarteiraDigital_Id
LEFT JOIN Pessoa PC ON PC.Id = CD.Pessoa_Id
ORDER BY A.PlanoPagamento_Id
)SQL";

} // namespace bpe
