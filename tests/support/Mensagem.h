#pragma once
// What the database tests ask of a call and of a packet it answers: the message of the exception a
// call raises ("(sem erro)" when it raises none), and a packet opened for reading.
#include "platform/data/ClientDataSet.h"
#include "platform/rtl/Variant.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace korvane::test {

inline std::string Mensagem(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(sem erro)";
}

inline std::unique_ptr<data::TClientDataSet> Abrir(const rtl::Variant& pacote)
{
    auto cds = std::make_unique<data::TClientDataSet>();
    cds->SetData(pacote.AsBytes());
    return cds;
}

} // namespace korvane::test
