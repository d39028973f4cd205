#pragma once
// What the families of TSMPAFECF share: the shared local connection under its lock, packets of a
// statement, whole-day arguments and the BlocoX queue's selection.
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace db {
class Connection;
class Query;
} // namespace db

namespace pafecf {

// The service's shared local write connection, held for the lifetime of this object: every use of
// it by the …Local methods goes through one, so uses from several threads never overlap.
class TUsoConexaoLocal {
public:
    TUsoConexaoLocal();
    db::Connection* operator->() const { return conexao_; }
    db::Connection* Conexao() const { return conexao_; }

private:
    std::unique_lock<std::recursive_mutex> trava_;
    db::Connection* conexao_ = nullptr;
};

// The rows of the statement on the connection as a data packet (field names: the column names).
rtl::Variant Pacote(db::Connection* conexao, const std::string& sql, const db::TParamValues& params);
// The statement opened on the connection (all rows fetched).
std::unique_ptr<db::Query> Abrir(db::Connection* conexao, const std::string& sql, const db::TParamValues& params);

// A caller's date as a whole day.
inline rtl::Variant Dia(rtl::TDateTime d) { return rtl::Variant(rtl::DateOf(d)); }
// An optional text: NULL when empty.
inline rtl::Variant Opcional(const std::string& s) { return s.empty() ? rtl::Null : rtl::Variant(s); }

// The printer of a serial and point of sale (0 when none matches; a printer without a point of
// sale never matches).
std::int32_t ImpressoraId(db::Connection* conexao, const std::string& serial, std::int32_t pdv);
// The printer of a serial, whatever its point of sale (0 when none matches).
std::int32_t ImpressoraPorSerial(db::Connection* conexao, const std::string& serial);

// The BlocoX queue's selection: BlocoX.Id AS BlocoX_Id, then every column of BlocoX, ECFItem and
// ECFItemReducaoZ; a column whose name an earlier table has already taken comes with "_1" (the
// second) or "_2" (the third). Followed by the caller's WHERE.
extern const char* const kSqlSelecaoBlocoX;
// The pending condition of one row (:Id, :NaoGerado = kPrefixoNaoGerado + "%"), after kSqlSelecaoBlocoX.
extern const char* const kSqlCondicaoPendente;
// A receipt that begins so is no receipt: the authority generated none.
inline constexpr const char* kPrefixoNaoGerado = "Não gerado";
// The day's printed tickets of a printer (:ECFItem_Id, :Data) with their values, by state.
extern const char* const kSqlItensBlocoX;
// Marks a row sent with the receipt (:Id, :Recibo).
extern const char* const kSqlMarcarEnviado;

} // namespace pafecf
