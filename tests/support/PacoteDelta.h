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
        data::packet::PacketRow r;
        r.Status = status;
        r.Values.assign(campos.size(), status == data::packet::rsModified ? rtl::Unassigned : rtl::Null);
        for (const auto& [nome, valor] : valores) {
            std::size_t i = 0;
            while (i < campos.size() && campos[i].Name != nome) ++i;
            if (i == campos.size()) ADD_FAILURE() << "no field " << nome;
            else r.Values[i] = valor;
        }
        return r;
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
