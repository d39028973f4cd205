-- States as the electronic-ticket settings know them, and their web services.
INSERT INTO UF (Id, Sigla, CodigoIBGE) VALUES (1, 'SP', 35), (2, 'RJ', 33), (3, 'MG', 31), (4, 'PR', 41), (5, 'AM', 13), (6, 'MS', 50);
INSERT INTO WebService (Id, UF_CodigoIBGE, ContingenciaManual) VALUES (1, 35, 0), (2, 33, 1), (3, 31, 0), (4, 41, 0), (5, 13, 1);
