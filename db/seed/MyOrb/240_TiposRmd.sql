-- RMD types of the legacy schema: the employee kinds of the cash reports (db/seed/ZGV/240_PessoasPasses.sql).
INSERT INTO MSATA18 (cCodAg, cDescri) VALUES ('0001', 'Motorista'), ('0002', 'Cobrador'), ('0003', 'Fiscal');
