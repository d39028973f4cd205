-- The fast ticket confirmation on the demo: the printed form of 281_ConfirmacaoPoltrona.sql (Produto 79001,
-- model "BP" series "1" of company 00001) is a form product, so that the printed-form check finds its
-- stock (products seeded before their type was recorded have Produto.Tipo NULL).
UPDATE Produto SET Tipo = 'Impresso' WHERE Id = 79001 AND Tipo IS NULL;
