#pragma once
// A change packet of a dataset provider written as a point of sale sends it: the fields of the
// provider's packet (from a fetch), with rows given by field name; fields not named are Null, or
// unchanged in a modified row. For tests of update rules whose client would edit nested lists.
#include "platform/data/DataPacket.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace korvane::test {

// The rows of a provider's change packet at any depth, built from the fields of a fetched packet as a
// point of sale sends them: values by field name; fields not named are Null, or unchanged (Unassigned)
// in a modified row; nested lists start empty.
namespace delta {

using Valores = std::vector<std::pair<std::string, rtl::Variant>>;
using Campos = std::vector<data::packet::PacketField>;

// The fields of the nested list `lista` of a level.
inline const Campos& Lista(const Campos& nivel, const std::string& lista)
{
    for (const auto& f : nivel)
        if (f.DataType == data::ftDataSet && f.Name == lista) return f.Fields;
    ADD_FAILURE() << "no nested list " << lista;
    static const Campos vazio;
    return vazio;
}

inline data::packet::PacketRow Linha(const Campos& nivel, std::uint8_t status, const Valores& valores)
{
    data::packet::PacketRow r;
    r.Status = status;
    r.Values.assign(nivel.size(), status == data::packet::rsModified ? rtl::Unassigned : rtl::Null);
    std::size_t listas = 0;
    for (const auto& f : nivel) listas += f.DataType == data::ftDataSet ? 1 : 0;
    r.Details.resize(listas);
    for (const auto& [nome, valor] : valores) {
        std::size_t i = 0;
        while (i < nivel.size() && nivel[i].Name != nome) ++i;
        if (i == nivel.size()) ADD_FAILURE() << "no field " << nome;
        else r.Values[i] = valor;
    }
    return r;
}

// Appends `filho` to the nested list `lista` of `pai` (a row of `nivel`); the list is marked changed.
inline void Aninhar(data::packet::PacketRow& pai, const Campos& nivel, const std::string& lista, data::packet::PacketRow filho)
{
    std::size_t k = 0;
    for (std::size_t i = 0; i < nivel.size(); ++i) {
        if (nivel[i].DataType != data::ftDataSet) continue;
        if (nivel[i].Name == lista) {
            pai.Details[k].push_back(std::move(filho));
            pai.Values[i] = rtl::Null;
            if (pai.Status == data::packet::rsUnmodified) pai.Status |= data::packet::rsDetailUpdates;
            return;
        }
        ++k;
    }
    ADD_FAILURE() << "no nested list " << lista;
}

// An empty change packet with the fields of `pacote`.
inline data::packet::DataPacket Vazio(data::packet::DataPacket pacote)
{
    pacote.Delta = true;
    pacote.Rows.clear();
    return pacote;
}

} // namespace delta

class Delta {
public:
    explicit Delta(data::packet::DataPacket p) : p_(std::move(p))
    {
        p_.Delta = true;
        p_.Rows.clear();
    }
    using Valores = std::vector<std::pair<std::string, rtl::Variant>>;

    // A master row; its nested lists start empty.
    data::packet::PacketRow& Mestre(std::uint8_t status, const Valores& valores)
    {
        p_.Rows.push_back(Linha(p_.Fields, status, valores));
        p_.Rows.back().Details.resize(Aninhadas());
        return p_.Rows.back();
    }
    // A row of a nested list of the last master row.
    void Detalhe(const std::string& lista, std::uint8_t status, const Valores& valores)
    {
        int k = 0;
        for (const auto& f : p_.Fields) {
            if (f.DataType != data::ftDataSet) continue;
            if (f.Name == lista) {
                p_.Rows.back().Details[k].push_back(Linha(f.Fields, status, valores));
                p_.Rows.back().Status |= p_.Rows.back().Status == data::packet::rsUnmodified ? data::packet::rsDetailUpdates : 0;
                return;
            }
            ++k;
        }
        ADD_FAILURE() << "no nested list " << lista;
    }
    const data::packet::DataPacket& Pacote() const { return p_; }

private:
    static data::packet::PacketRow Linha(const std::vector<data::packet::PacketField>& campos, std::uint8_t status,
                                         const Valores& valores)
    {
        return delta::Linha(campos, status, valores);
    }
    std::size_t Aninhadas() const
    {
        std::size_t n = 0;
        for (const auto& f : p_.Fields) n += f.DataType == data::ftDataSet ? 1 : 0;
        return n;
    }
    data::packet::DataPacket p_;
};

} // namespace korvane::test
