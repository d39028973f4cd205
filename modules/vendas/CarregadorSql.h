#pragma once
// Statement pieces the loaders share, over a ticket row aliased P (MyOrb.MSGPA50).

// The direction as the loaders print it: "1" is the outward one, anything else (NULL included) the return.
#define ZU_SENTIDO_TEXTO "IF(P.Sentido = '1', 'Ida', 'Volta')"

// Ferry plus toll, each NULL as 0.
#define ZU_ADICIONAL "(IFNULL(P.Balsa, 0) + IFNULL(P.Pedagio, 0))"

// The ticket's discount items (company as Codigo, model and series without their padding, number as
// stored): the sum of each type, 0 for none, and the id of one item, 0 for none.
#define ZU_DESCONTO_ITENS                                                                                 \
    " FROM MyOrb.DescontoItem DI WHERE DI.Empresa = P.Codigo AND DI.Modelo = TRIM(P.Modelo)"            \
    " AND DI.Serie = TRIM(P.Serie) AND DI.Bilhete = P.Bilhete"
#define ZU_DESCONTO_TIPO(tipo, nome)                                                                      \
    "CAST((SELECT IFNULL(SUM(DI.ValorDesconto), 0)" ZU_DESCONTO_ITENS " AND DI.Tipo = '" tipo "') AS DECIMAL(18,4)) AS " nome
#define ZU_DESCONTOS_PASSAGEM                                                                             \
    ZU_DESCONTO_TIPO("Recurso", "DescontoRecurso") ", " ZU_DESCONTO_TIPO("Efetivo", "DescontoEfetivo") ", " \
    ZU_DESCONTO_TIPO("Limite", "DescontoLimite") ", " ZU_DESCONTO_TIPO("Autorizado", "DescontoAutorizado")  \
    ", IFNULL((SELECT MIN(DI.Id)" ZU_DESCONTO_ITENS "), 0) AS DescontoItem_Id"

// The fiscal-printer identity: the company as Codigo (or a ticket without one); model, series and
// number padded to the stored widths (LPAD also cuts a longer value to the width).
#define ZU_PASSAGEM_ECF                                                                                   \
    " (P.Codigo IS NULL OR P.Codigo = LPAD(:Empresa, 5, '0')) AND P.Modelo = LPAD(:Modelo, 10, ' ')"    \
    " AND P.Serie = LPAD(:Serie, 5, ' ') AND P.Bilhete = LPAD(:Bilhete, 10, '0')"

// What the passenger pays for a ticket with its intermediation fee (complement aliased C), NULLs as 0.
#define ZU_VALOR_BRUTO                                                                                    \
    "IFNULL(P.Tarifa, 0) + IFNULL(P.Seguro, 0) + IFNULL(P.Pedagio, 0) + IFNULL(P.Balsa, 0)"             \
    " + IFNULL(P.TaxaEmb, 0) + IFNULL(C.IntermediacaoValor, 0)"
