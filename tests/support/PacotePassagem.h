#pragma once
// The point of sale's priced-seat packet and the single-seat confirmation requests, as a point of
// sale builds them: the packet's full field list (the fields a confirmation writes and those it leaves
// alone), the empty packet ready to send in process or over REST/TCP, a reader of an answer packet
// for field-by-field checks, and the confirmation request objects with every nested object present.
#include "common/uTipo/Horario.h"
#include "platform/data/ClientDataSet.h"
#include "platform/json/Marshal.h"
#include "platform/rtl/Variant.h"

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::test {

struct CampoPassagem {
    std::string Nome;
    data::TFieldType Tipo;
    int Tamanho = 0; // characters of a text field, decimals of a BCD field
};

// Every field of the point of sale's packet, in the client's order: first those a confirmation
// writes or reads, then those no confirmation touches.
const std::vector<CampoPassagem>& CamposPassagem();
// The fields a confirmation writes only when the client's packet defines them.
const std::vector<std::string>& CamposOpcionaisPassagem();
// The fields no confirmation touches (they must come back Null from a confirmation of an empty packet).
const std::vector<std::string>& CamposIntocadosPassagem();

struct OpcoesPacotePassagem {
    std::vector<std::string> Sem;                       // fields left out of the definitions
    std::vector<std::string> Obrigatorios;              // fields defined as required
    std::map<std::string, data::TFieldType> Tipos;      // another type for a field (ftBCD, ftFMTBcd ...)
    std::map<std::string, data::TFieldType> Mais;       // fields added after the layout's (a client's own)
};

// The empty packet (field definitions, no rows).
rtl::TBytes PacotePassagemBytes(const OpcoesPacotePassagem& opcoes = {});
inline rtl::Variant PacotePassagem(const OpcoesPacotePassagem& opcoes = {}) { return rtl::Variant(PacotePassagemBytes(opcoes)); }

// A packet as REST and TCP carry it: an array of byte numbers; and back.
boost::json::array PacoteJson(const rtl::TBytes& bytes);
inline boost::json::array PacoteJson(const rtl::Variant& pacote) { return PacoteJson(pacote.AsBytes()); }
rtl::TBytes BytesDoJson(const boost::json::value& bytes);

// An answer packet opened for reading, on its first row.
class PacoteAberto {
public:
    explicit PacoteAberto(const rtl::TBytes& bytes);
    explicit PacoteAberto(const rtl::Variant& pacote) : PacoteAberto(pacote.AsBytes()) {}
    explicit PacoteAberto(const boost::json::value& bytes) : PacoteAberto(BytesDoJson(bytes)) {}

    int Linhas() const { return cds_.RecordCount(); }
    void Linha(int i);                                  // moves to row i (0-based)
    bool Definido(std::string_view nome) const { return cds_.FindField(nome) != nullptr; }
    // A field of the current row; a field the packet lacks raises "Field 'X' not found".
    data::TField& operator[](std::string_view nome) const { return cds_.FieldByName(nome); }
    bool Nulo(std::string_view nome) const { return cds_.FieldByName(nome).IsNull(); }
    data::TFieldType Tipo(std::string_view nome) const { return cds_.FieldByName(nome).DataType(); }
    // The fields of the current row that are not Null, among `nomes`.
    std::vector<std::string> NaoNulos(const std::vector<std::string>& nomes) const;
    data::TClientDataSet& Cds() { return cds_; }

private:
    mutable data::TClientDataSet cds_;
};

// A single-seat confirmation request (THorarioConfirmarFastPrecificacao, V2 or V3) with its session,
// schedule data, pass, printed form and contract objects created, as the point of sale always sends
// them; the caller fills in the values.
template <class T>
std::shared_ptr<T> PedidoConfirmacao()
{
    auto p = std::make_shared<T>();
    p->Sessao = std::make_shared<TSessao>();
    p->DadosHorario = std::make_shared<TDadosConsultaHorarioFastPrecificacao>();
    p->DadosPasseLivre = std::make_shared<TPasseLivre>();
    p->FImpresso = std::make_shared<TImpressoPersistent>();
    p->Contrato = std::make_shared<TContrato>();
    return p;
}

// The request in the middleware's object form ({"type":"uTipo.T...","id":1,"fields":{...}}).
template <class T>
boost::json::value PedidoJson(const std::shared_ptr<T>& pedido)
{
    return json::Marshal(pedido);
}

} // namespace korvane::test
