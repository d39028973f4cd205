-- The kinds of additional fare charges the ALP itineraries carry.
INSERT INTO TipoAdicionalTarifa (Id, Descricao) VALUES (3, 'Balsa'), (4, 'Pedagio'), (5, 'Pedagio'), (7, 'Pedagio');
