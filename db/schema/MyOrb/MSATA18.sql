-- RMD types of the legacy schema (the employee kinds of the cash reports): a four-digit code and its
-- description.
CREATE TABLE MSATA18 (
  cCodAg CHAR(4) NOT NULL PRIMARY KEY,
  cDescri VARCHAR(40) NULL
) ENGINE=InnoDB;
