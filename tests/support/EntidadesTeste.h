#pragma once
// Small entity classes for the tests of the persistence layer: a header with the column kinds the
// layer writes, an owned item list and an owned child, over the test tables OrmExemplo and
// OrmExemploItem (created by the database tests themselves, see CriarTabelasExemplo).
#include "orm/uZuORM.Entidade.h"

#include <cstdint>
#include <string>

namespace db {
class Connection;
}

class TCLExemploItem : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLExemploItem)
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Exemplo_Id)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(double, Comissao)

private:
    std::int32_t FId{};
    std::string FExemplo_Id; // kept as text, written as an integer column
    rtl::Currency FValor;
    double FComissao{};

    JSON_TRANSFER_CLASS(TCLExemploItem, "tbExemplo.Item", (TZuEntidadeGenerica), (), (),
                        (FId, FExemplo_Id, FValor, FComissao))
};

class TCLExemplo : public TZuEntidadeGenerica {
    ORM_ENTIDADE(TCLExemplo)
public:
    JSON_PROPERTY(std::int32_t, Id)
    JSON_PROPERTY(std::string, Nome)
    JSON_PROPERTY(std::int32_t, Confirmada)
    JSON_PROPERTY(std::int32_t, Seccionamento_Id)
    JSON_PROPERTY(std::string, Agencia_Nome)
    JSON_PROPERTY(rtl::Currency, Valor)
    JSON_PROPERTY(double, Peso)
    JSON_PROPERTY(rtl::TDateTime, Data)
    JSON_PROPERTY(rtl::TDateTime, Hora)
    JSON_PROPERTY(bool, Marcado)
    JSON_PROPERTY(std::string, Obs)
    JSON_PROPERTY(std::int32_t, TemItem)
    JSON_PROPERTY(rtl::Currency, Total)
    const json::Owned<json::TObjectList<TCLExemploItem>>& Itens() const { return FItens; }
    const json::Owned<TCLExemploItem>& Principal() const { return FPrincipal; }
    void SetPrincipal(std::shared_ptr<TCLExemploItem> p) { FPrincipal = std::move(p); }

private:
    std::int32_t FId{};
    std::string FNome;
    std::int32_t FConfirmada{};
    std::int32_t FSeccionamento_Id{};
    std::string FAgencia_Nome;
    rtl::Currency FValor;
    double FPeso{};
    rtl::TDateTime FData;
    rtl::TDateTime FHora;
    bool FMarcado{};
    std::string FObs;
    std::int32_t FTemItem{};
    rtl::Currency FTotal; // not mapped
    std::int32_t FAgenteEmitente_Id{}; // a field without a property
    json::Owned<json::TObjectList<TCLExemploItem>> FItens;
    json::Owned<TCLExemploItem> FPrincipal;

    JSON_TRANSFER_CLASS(TCLExemplo, "tbExemplo", (TZuEntidadeGenerica), (), (),
                        (FId, FNome, FConfirmada, FSeccionamento_Id, FAgencia_Nome, FValor, FPeso, FData, FHora,
                         FMarcado, FObs, FTemItem, FTotal, FAgenteEmitente_Id, FItens, FPrincipal))
};

namespace korvane::test {
// (Re)creates the tables of the example entities on the connection's schema.
void CriarTabelasExemplo(db::Connection& c);
} // namespace korvane::test
