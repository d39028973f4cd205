/*
 * Describes two example entities to the persistence layer and creates the tables they map to. Each
 * description ties a field name to a class member, its flags, a column type and the SQL expression
 * it is read from, with joins given beside the entry that brings them in. The header entity also
 * carries a list of items linked by their Exemplo_Id and a single child reached through a join.
 * Column names in the descriptions and in the CREATE TABLE texts are matched only by spelling, so
 * a change to one needs the same change in the other.
 */
#include "tests/support/EntidadesTeste.h"

#include "platform/db/Query.h"
#include "platform/json/MarshalImpl.h"

JSON_INSTANTIATE(TCLExemploItem)
JSON_INSTANTIATE(TCLExemplo)

const orm::TDescricaoEntidade& TCLExemploItem::DescricaoDaClasse()
{
    using namespace orm;
    using T = TCLExemploItem;
    // Built on the first call and shared by every later one. Comissao is the one writable field
    // here without ffHistory.
    static const TDescricaoEntidade d = TEntidade<T>(TableName("OrmExemploItem"), KeyField("Id"))
        .Campo("Id", &T::FId, {ffKey}, ftInteger, "OrmExemploItem.Id", "Id", 8)
        .Campo("Exemplo_Id", &T::FExemplo_Id, {ffInsert, ffModify, ffHistory}, ftInteger, "OrmExemploItem.Exemplo_Id",
               "Exemplo", 12)
        .Campo("Valor", &T::FValor, {ffInsert, ffModify, ffHistory}, ftCurrency, "OrmExemploItem.Valor", "Valor", 12)
        .Campo("Comissao", &T::FComissao, {ffInsert, ffModify}, ftCurrency, "OrmExemploItem.Comissao", "Comissão", 12);
    return d;
}

const orm::TDescricaoEntidade& TCLExemplo::DescricaoDaClasse()
{
    using namespace orm;
    using T = TCLExemplo;
    // Some entries read an expression instead of a plain column: Confirmada gives 0 for both NULL
    // and 0, and 1 for a stored 5. Agencia_Nome depends on the alias Agencia, which the join in
    // the Seccionamento_Id entry defines; drop that join and the name no longer resolves.
    // Principal joins on the item's own Id, so header 3 pairs with item 3, whatever that item's
    // Exemplo_Id says.
    static const TDescricaoEntidade d = TEntidade<T>(TableName("OrmExemplo"), KeyField("Id"))
        .Campo("Id", &T::FId, {ffKey}, ftInteger, "OrmExemplo.Id", "Id", 8)
        .Campo("Nome", &T::FNome, {ffInsert, ffModify, ffHistory}, ftString, "OrmExemplo.Nome", "Nome", 30)
        .Campo("Confirmada", &T::FConfirmada, {ffInsert, ffModify, ffHistory}, ftInteger,
               "IF(OrmExemplo.Confirmada,1,0)", "Confirmada", 10)
        .Campo("Seccionamento_Id", &T::FSeccionamento_Id, {ffInsert, ffModify, ffRequired, ffHistory}, ftInteger,
               "OrmExemplo.Seccionamento_Id", "Agência", 10,
               Join("LEFT JOIN Seccionamento AS Agencia ON Agencia.Id = OrmExemplo.Seccionamento_Id"))
        .Campo("Agencia_Nome", &T::FAgencia_Nome, {ffReadOnly}, ftString, "Agencia.Nome", "Agência nome", 25)
        .Campo("Valor", &T::FValor, {ffInsert, ffModify, ffHistory}, ftCurrency, "OrmExemplo.Valor", "Valor", 14)
        .Campo("Peso", &T::FPeso, {ffInsert, ffModify, ffHistory}, ftFloat, "OrmExemplo.Peso", "Peso", 10)
        .Campo("Data", &T::FData, {ffInsert, ffModify, ffHistory}, ftDateTime, "OrmExemplo.Data", "Data", 14)
        .Campo("Hora", &T::FHora, {ffInsert, ffModify, ffHistory}, ftTime, "OrmExemplo.Hora", "Hora", 14)
        .Campo("Marcado", &T::FMarcado, {ffInsert, ffModify, ffHistory}, ftBoolean, "", "Marcado", 5)
        .Campo("Obs", &T::FObs, {ffInsert}, ftString, "", "Observação", 50)
        .Campo("TemItem", &T::FTemItem, {ffReadOnly}, ftInteger,
               "IF((SELECT EXISTS (SELECT * FROM OrmExemploItem WHERE OrmExemploItem.Exemplo_Id = OrmExemplo.Id)),1,0)",
               "Tem item?", 5)
        .Propriedade("Total", &T::FTotal)
        .Lista("Itens", &T::FItens, "Exemplo_Id")
        .Propriedade("Principal", &T::FPrincipal,
                     Join("LEFT JOIN OrmExemploItem AS Principal ON Principal.Id = OrmExemplo.Id"));
    return d;
}

namespace korvane::test {

// Destroys whatever rows the two tables held, so a test that calls it starts empty, with generated
// Ids from 1 again.
void CriarTabelasExemplo(db::Connection& c)
{
    db::Query q;
    q.SetConnection(&c);
    // IF EXISTS lets the first run on a fresh schema pass. No foreign key links the tables, so
    // neither drop depends on the other.
    q.ExecSQL("DROP TABLE IF EXISTS OrmExemploItem");
    q.ExecSQL("DROP TABLE IF EXISTS OrmExemplo");
    q.ExecSQL("CREATE TABLE OrmExemplo (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Nome VARCHAR(60) NULL, "
              "Confirmada TINYINT NULL, Seccionamento_Id INT NULL, Valor DECIMAL(15,4) NULL, Peso DOUBLE NULL, "
              "Data DATETIME NULL, Hora TIME NULL, Marcado INT NULL, Obs VARCHAR(100) NULL) ENGINE=InnoDB");
    // Exemplo_Id has no constraint, so an item may be stored without a header. Comissao is a
    // double in memory but keeps four decimals here: 1.23456 is stored as 1.2346.
    q.ExecSQL("CREATE TABLE OrmExemploItem (Id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, Exemplo_Id INT NULL, "
              "Valor DECIMAL(15,4) NULL, Comissao DECIMAL(15,4) NULL) ENGINE=InnoDB");
}

} // namespace korvane::test
