-- The lock row of refund numbers: every draw of a refund number takes row 1 FOR UPDATE, and the next
-- number is one above both Ultimo and the highest number any refund holds (the first one is 0).
-- Ultimo NULL: no number drawn through the row yet. The row is created by its first draw.
CREATE TABLE DevolucaoNumeracao (
  Id INT NOT NULL PRIMARY KEY,
  Ultimo INT NULL
) ENGINE=InnoDB;
