-- The fast ticket confirmation on the demo: the printed form of 281_ConfirmacaoPoltrona.sql (Produto 79001,
-- model "BP" series "1" of company 00001) is a form product, so that the printed-form check finds its
-- stock (products seeded before their type was recorded have Produto.Tipo NULL).
-- Try it (after scripts/run): exemplos/vender-poltrona.sh sells seats of tomorrow's 08:00 trip 111 end to
-- end on the rows of the earlier files: a BPe of company 00001 (seat 7), the printed form 1003 of that
-- product (seat 8), an adult with a lap child (seat 11) and the disabled pass 70 of Helena Costa with her
-- registered companion (070_Pessoas.sql; seats 3 and 4). docs/demo.md, "Selling a seat", shows each sale.
UPDATE Produto SET Tipo = 'Impresso' WHERE Id = 79001 AND Tipo IS NULL;
