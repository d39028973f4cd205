-- The electronic fee-ticket stock of company 00001 ("01") in Curitiba (IBGE 4106902) under ANTT: a
-- 100 km band with three tickets and a 300 km band with two (one already used).
INSERT INTO tipo_tarifa (id, nome) VALUES (58001, 'Taxa de embarque até 100 km'), (58002, 'Taxa de embarque até 300 km');
INSERT INTO taxa (id, id_tipo_tarifa, empresa, localidade, km, orgao_regulador) VALUES
  (58001, 58001, '01', '4106902', 100, 'ANTT'), (58002, 58002, '01', '4106902', 300, 'ANTT');
INSERT INTO lote (id, id_taxa) VALUES (58001, 58001), (58002, 58002);
INSERT INTO bilhete (id, id_lote, numero, usado) VALUES
  (58001, 58001, 'CWB-100-0001', 0), (58002, 58001, 'CWB-100-0002', 0), (58003, 58001, 'CWB-100-0003', 0),
  (58004, 58002, 'CWB-300-0001', 1), (58005, 58002, 'CWB-300-0002', 0);
