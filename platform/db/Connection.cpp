#include "platform/db/Connection.h"

#include "platform/data/DataSet.h"
#include "platform/db/ResultData.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"

#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>

namespace db {

using data::TFieldType;
using rtl::Variant;

bool EMySQLNativeException::IsConnectionLost() const
{
    switch (errorCode_) {
    case CR_SERVER_GONE_ERROR:  // 2006
    case CR_SERVER_LOST:        // 2013
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:  // 1927
    case ER_SERVER_SHUTDOWN:    // 1053
    case 4031:                  // ER_CLIENT_INTERACTION_TIMEOUT (idle session closed by the server)
        return true;
    default:
        return false;
    }
}

namespace {

constexpr std::size_t kStatementCacheSize = 128;
constexpr std::size_t kTextoReservado = 16 * 1024; // bytes of a result's texts reserved up front
// A statement keeps its binding buffers between executions up to this size; a larger one (a document
// sent, a long text fetched) is given back after the execution, so the cache holds no large blocks.
constexpr std::size_t kBufferGuardado = 64 * 1024;

void LibraryInit()
{
    static std::once_flag once;
    std::call_once(once, [] { mysql_library_init(0, nullptr, nullptr); });
}

EMySQLNativeException MysqlError(MYSQL* m)
{
    return EMySQLNativeException(mysql_error(m), mysql_errno(m), mysql_sqlstate(m));
}

EMySQLNativeException StmtError(MYSQL_STMT* s)
{
    return EMySQLNativeException(mysql_stmt_error(s), mysql_stmt_errno(s), mysql_stmt_sqlstate(s));
}

const std::int64_t kEpoch = rtl::DaysFromCivil(1899, 12, 30); // day 0 of TDateTime

constexpr double kMsPerDay = 86400000.0;

// A fetched date, time or date-time as a day count; false for the zero date.
bool TimeToDays(const MYSQL_TIME& t, enum_field_types type, double& out)
{
    if (type == MYSQL_TYPE_TIME) {
        double ms = ((static_cast<double>(t.day) * 24 + t.hour) * 3600.0 + t.minute * 60.0 + t.second) * 1000.0 +
                    static_cast<double>((t.second_part + 500) / 1000);
        out = (t.neg ? -ms : ms) / kMsPerDay;
        return true;
    }
    if (t.year == 0 && t.month == 0 && t.day == 0)
        return false;
    std::int64_t days = rtl::DaysFromCivil(t.year, t.month ? t.month : 1, t.day ? t.day : 1) - kEpoch;
    double frac = 0;
    if (type != MYSQL_TYPE_DATE)
        frac = ((t.hour * 3600.0 + t.minute * 60.0 + t.second) * 1000.0 +
                static_cast<double>((t.second_part + 500) / 1000)) / kMsPerDay;
    // Days before the epoch count their time forward from midnight: -1.25 is 29/12/1899 06:00.
    out = days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
    return true;
}

// The day numbers of 0001-01-01 and 9999-12-31, the range of the database's dates.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

void DaysToTime(double v, enum_field_types type, MYSQL_TIME& t)
{
    // A value outside the dates the database holds is refused before any arithmetic on it.
    if (!std::isfinite(v) || v < kFirstDay || v >= kLastDay + 1)
        throw rtl::EConvertError("Invalid argument to date encode");
    std::memset(&t, 0, sizeof t);
    t.time_type = type == MYSQL_TYPE_DATE ? MYSQL_TIMESTAMP_DATE
                  : type == MYSQL_TYPE_TIME ? MYSQL_TIMESTAMP_TIME
                                            : MYSQL_TIMESTAMP_DATETIME;
    double whole = v < 0 ? -std::floor(-v) : std::floor(v); // toward zero
    double frac = v < 0 ? whole - v : v - whole;
    auto days = static_cast<std::int64_t>(whole);
    auto ms = static_cast<std::int64_t>(std::llround(frac * kMsPerDay));
    if (ms >= static_cast<std::int64_t>(kMsPerDay)) {
        ms -= static_cast<std::int64_t>(kMsPerDay);
        ++days;
    }
    if (type != MYSQL_TYPE_TIME) {
        int y, m, d;
        rtl::CivilFromDays(days + kEpoch, y, m, d);
        t.year = static_cast<unsigned>(y);
        t.month = static_cast<unsigned>(m);
        t.day = static_cast<unsigned>(d);
    } else {
        // A time parameter is the time of day of the value.
        if (v < 0 && whole == 0)
            t.neg = 1;
    }
    if (type != MYSQL_TYPE_DATE) {
        t.hour = static_cast<unsigned>(ms / 3600000);
        t.minute = static_cast<unsigned>(ms / 60000 % 60);
        t.second = static_cast<unsigned>(ms / 1000 % 60);
        t.second_part = static_cast<unsigned long>(ms % 1000) * 1000;
    }
}

// An exact DECIMAL text ("-12.5") as a currency raw value; false when it does not fit.
bool DecimalToRaw(const char* s, std::size_t n, std::int64_t& out)
{
    std::size_t i = 0;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+'))
        neg = s[i++] == '-';
    unsigned long long v = 0;
    int fracDigits = -1;
    bool roundUp = false;
    for (; i < n; ++i) {
        char c = s[i];
        if (c == '.') {
            fracDigits = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (fracDigits >= 4) {
            if (fracDigits == 4)
                roundUp = c >= '5';
            ++fracDigits;
            continue;
        }
        if (v > 92233720368547758ULL)
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
        if (fracDigits >= 0)
            ++fracDigits;
    }
    for (int k = fracDigits < 0 ? 0 : fracDigits; k < 4; ++k) {
        if (v > 922337203685477580ULL)
            return false;
        v *= 10;
    }
    if (roundUp)
        ++v;
    if (v > 9223372036854775807ULL)
        return false;
    out = neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

unsigned MaxBytesPerChar(unsigned charsetnr)
{
    if (charsetnr == kBinaryCharset)
        return 1;
    const MARIADB_CHARSET_INFO* cs = mariadb_get_charset_by_nr(charsetnr);
    return cs && cs->char_maxlen ? cs->char_maxlen : 1;
}

// ---- parameter binding ---------------------------------------------------------------------------

struct BoundParam {
    long long i = 0;
    double d = 0;
    signed char b = 0;
    MYSQL_TIME t{};
    std::string s;
    unsigned long length = 0;
    my_bool isNull = 0;
};

bool IsDecimalFamily(TFieldType t) { return t == data::ftCurrency || t == data::ftBCD || t == data::ftFMTBcd; }

std::string DecimalTextOf(const TParam& p)
{
    const Variant& v = p.Value();
    if (const auto* c = v.Get<rtl::Currency>())
        return data::CurrencyToDecimalText(*c, 4);
    if (const auto* i = v.Get<std::int32_t>())
        return std::to_string(*i);
    if (const auto* i = v.Get<std::int64_t>())
        return std::to_string(*i);
    if (const auto* s = v.Get<std::string>()) {
        std::string canon;
        if (data::NormalizeDecimalText(*s, rtl::FormatSettings().DecimalSeparator, canon))
            return canon;
        rtl::StrToFloat(*s); // raises the runtime's conversion error for a text that is no number
        return *s;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v.AsFloat());
    return buf;
}

// The type a value is bound by: the parameter's, else the kind of its value.
TFieldType TipoLigado(const TParam& p)
{
    if (p.DataType != data::ftUnknown)
        return p.DataType;
    switch (p.Value().VarType()) {
    case rtl::TVarType::varBoolean: return data::ftBoolean;
    case rtl::TVarType::varInteger:
    case rtl::TVarType::varInt64: return data::ftLargeint;
    case rtl::TVarType::varDouble: return data::ftFloat;
    case rtl::TVarType::varCurrency: return data::ftBCD;
    case rtl::TVarType::varDate: return data::ftDateTime;
    case rtl::TVarType::varBytes: return data::ftBlob;
    default: return data::ftString;
    }
}

void BindOne(const TParam& p, MYSQL_BIND& b, BoundParam& buf)
{
    std::memset(&b, 0, sizeof b);
    const Variant& v = p.Value();
    TFieldType t = p.DataType;
    if (t == data::ftUnknown && v.IsEmpty())
        throw rtl::EDatabaseError("Parameter '" + p.Name() + "' data type is unknown");
    if (v.IsEmptyOrNull()) {
        buf.isNull = 1;
        b.buffer_type = MYSQL_TYPE_NULL;
        b.is_null = &buf.isNull;
        return;
    }
    t = TipoLigado(p);
    if (data::IsIntegerType(t)) {
        buf.i = v.AsInt64();
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = &buf.i;
    } else if (t == data::ftBoolean) {
        buf.b = v.AsBoolean() ? 1 : 0;
        b.buffer_type = MYSQL_TYPE_TINY;
        b.buffer = &buf.b;
    } else if (data::IsFloatType(t)) {
        buf.d = v.AsFloat();
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = &buf.d;
    } else if (IsDecimalFamily(t)) {
        buf.s = DecimalTextOf(p);
        buf.length = static_cast<unsigned long>(buf.s.size());
        b.buffer_type = MYSQL_TYPE_NEWDECIMAL;
        b.buffer = buf.s.data();
        b.buffer_length = buf.length;
        b.length = &buf.length;
    } else if (data::IsDateTimeType(t)) {
        enum_field_types mt = t == data::ftDate ? MYSQL_TYPE_DATE : t == data::ftTime ? MYSQL_TYPE_TIME
                                                                                       : MYSQL_TYPE_DATETIME;
        DaysToTime(v.AsDateTime().Value, mt, buf.t);
        b.buffer_type = mt;
        b.buffer = &buf.t;
    } else if (data::IsBinaryType(t)) {
        if (const auto* bytes = v.Get<rtl::TBytes>())
            buf.s.assign(bytes->begin(), bytes->end());
        else
            buf.s = rtl::VarToStr(v);
        buf.length = static_cast<unsigned long>(buf.s.size());
        b.buffer_type = MYSQL_TYPE_BLOB;
        b.buffer = buf.s.data();
        b.buffer_length = buf.length;
        b.length = &buf.length;
    } else {
        const std::string* s = v.Get<std::string>();
        buf.s = s ? *s : rtl::VarToStr(v);
        buf.length = static_cast<unsigned long>(buf.s.size());
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = buf.s.data();
        b.buffer_length = buf.length;
        b.length = &buf.length;
    }
}

// ---- result reading ------------------------------------------------------------------------------

struct ColumnBuffer {
    enum_field_types bindType = MYSQL_TYPE_STRING;
    bool isUnsigned = false;
    enum_field_types fieldType = MYSQL_TYPE_NULL;
    std::size_t offset = 0; // into the row buffer
    unsigned long capacity = 0;
    unsigned long length = 0;
    my_bool isNull = 0;
    my_bool error = 0;
};

enum_field_types BindTypeOf(enum_field_types t)
{
    switch (t) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return t;
    case MYSQL_TYPE_YEAR: return MYSQL_TYPE_SHORT;
    case MYSQL_TYPE_INT24: return MYSQL_TYPE_LONG;
    case MYSQL_TYPE_NEWDATE: return MYSQL_TYPE_DATE;
    default: return MYSQL_TYPE_STRING;
    }
}

unsigned long FixedSize(enum_field_types t)
{
    switch (t) {
    case MYSQL_TYPE_TINY: return 1;
    case MYSQL_TYPE_SHORT: return 2;
    case MYSQL_TYPE_LONG: return 4;
    case MYSQL_TYPE_FLOAT: return 4;
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_DOUBLE: return 8;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_TIME:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return sizeof(MYSQL_TIME);
    default: return 0;
    }
}

// Both arms widened first: `unsigned ? uint32_t : int32_t` would make a negative INT unsigned.
std::int64_t IntOf(const char* p, const ColumnBuffer& c)
{
    switch (c.bindType) {
    case MYSQL_TYPE_TINY: {
        std::int8_t v;
        std::memcpy(&v, p, 1);
        return c.isUnsigned ? std::int64_t{static_cast<std::uint8_t>(v)} : std::int64_t{v};
    }
    case MYSQL_TYPE_SHORT: {
        std::int16_t v;
        std::memcpy(&v, p, 2);
        return c.isUnsigned ? std::int64_t{static_cast<std::uint16_t>(v)} : std::int64_t{v};
    }
    case MYSQL_TYPE_LONG: {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return c.isUnsigned ? std::int64_t{static_cast<std::uint32_t>(v)} : std::int64_t{v};
    }
    case MYSQL_TYPE_LONGLONG: {
        std::int64_t v;
        std::memcpy(&v, p, 8);
        return v;
    }
    default: return 0;
    }
}

// What a result's columns are mapped from; two executions with the same signature give the same columns.
struct ColumnSignature {
    enum_field_types type;
    unsigned flags;
    unsigned long length;
    unsigned decimals;
    unsigned charsetnr;
    bool hasTable;
    std::string name;

    bool Matches(const MYSQL_FIELD& f) const
    {
        return type == f.type && flags == f.flags && length == f.length && decimals == f.decimals &&
               charsetnr == f.charsetnr && hasTable == (f.org_table_length > 0) && name.size() == f.name_length &&
               std::memcmp(name.data(), f.name, f.name_length) == 0;
    }
};

// One result set's columns as a prepared statement last gave them, with the buffers its rows are
// fetched into, so that the next execution with the same columns maps and allocates nothing again.
struct ResultShape {
    std::vector<ColumnSignature> signature;
    bool wide = false;
    std::shared_ptr<const detail::Columns> columns;
    std::vector<ColumnBuffer> buffers;
    std::vector<MYSQL_BIND> binds;
    std::vector<char> row;

    bool Matches(const MYSQL_FIELD* fields, unsigned nf, bool w) const
    {
        if (!columns || signature.size() != nf || wide != w)
            return false;
        for (unsigned i = 0; i < nf; ++i)
            if (!signature[i].Matches(fields[i]))
                return false;
        return true;
    }

    void Build(const MYSQL_FIELD* fields, unsigned nf, bool w)
    {
        wide = w;
        signature.clear();
        auto cols = std::make_shared<detail::Columns>(nf);
        buffers.assign(nf, ColumnBuffer{});
        for (unsigned i = 0; i < nf; ++i) {
            const MYSQL_FIELD& f = fields[i];
            signature.push_back({f.type, f.flags, f.length, f.decimals, f.charsetnr, f.org_table_length > 0,
                                 std::string(f.name, f.name_length)});
            ColumnMeta cm;
            cm.type = static_cast<ColumnType>(f.type);
            cm.flags = f.flags;
            cm.length = f.length;
            cm.decimals = f.decimals;
            cm.charsetnr = f.charsetnr;
            cm.mbmaxlen = MaxBytesPerChar(f.charsetnr);
            cm.hasTable = f.org_table_length > 0;
            (*cols)[i].mapped = MapColumn(signature.back().name, cm, w);
            ColumnBuffer& c = buffers[i];
            c.fieldType = f.type;
            c.bindType = BindTypeOf(f.type);
            c.isUnsigned = (f.flags & UNSIGNED_FLAG) != 0;
        }
        columns = std::move(cols);
        binds.assign(nf, MYSQL_BIND{});
    }
};

// Reads the current result set of `st` (already stored) into a ResultData, through the statement's
// shape of that result (rebuilt when the columns differ from the last execution's).
std::unique_ptr<detail::ResultData> ReadResult(MYSQL_STMT* st, MYSQL_RES* meta, bool wide, ResultShape& shape)
{
    auto rd = std::make_unique<detail::ResultData>();
    const unsigned nf = mysql_num_fields(meta);
    const MYSQL_FIELD* fields = mysql_fetch_fields(meta);
    if (!shape.Matches(fields, nf, wide))
        shape.Build(fields, nf, wide);
    rd->layout = shape.columns;
    const detail::Columns& columns = *shape.columns;
    std::vector<ColumnBuffer>& cols = shape.buffers;

    // Text columns are as wide as this execution's longest value.
    std::size_t rowSize = 0;
    std::size_t textos = 0; // the longest texts of a row together
    for (unsigned i = 0; i < nf; ++i) {
        ColumnBuffer& c = cols[i];
        unsigned long size = FixedSize(c.bindType);
        if (size == 0) {
            size = fields[i].max_length + 1;
            textos += fields[i].max_length;
        }
        c.capacity = size;
        rowSize = (rowSize + 7) & ~static_cast<std::size_t>(7);
        c.offset = rowSize;
        rowSize += size;
    }
    if (shape.row.size() < rowSize + 8)
        shape.row.resize(rowSize + 8);
    std::vector<char>& row = shape.row;
    for (unsigned i = 0; i < nf; ++i) {
        ColumnBuffer& c = cols[i];
        MYSQL_BIND& b = shape.binds[i];
        std::memset(&b, 0, sizeof b);
        b.buffer_type = c.bindType;
        b.buffer = row.data() + c.offset;
        b.buffer_length = c.capacity;
        b.length = &c.length;
        b.is_null = &c.isNull;
        b.error = &c.error;
        b.is_unsigned = c.isUnsigned;
    }
    if (nf > 0 && mysql_stmt_bind_result(st, shape.binds.data()))
        throw StmtError(st);

    const auto count = static_cast<std::size_t>(mysql_stmt_num_rows(st));
    rd->cells.reserve(count * nf);
    // The texts in one block when the longest values bound them to a small one; a large result grows.
    if (textos * count <= kTextoReservado)
        rd->text.reserve(textos * count);
    for (;;) {
        int rc = mysql_stmt_fetch(st);
        if (rc == MYSQL_NO_DATA)
            break;
        if (rc == 1)
            throw StmtError(st);
        for (unsigned i = 0; i < nf; ++i) {
            const ColumnBuffer& c = cols[i];
            const MappedColumn& m = columns[i].mapped;
            detail::Cell cell;
            cell.i = 0;
            cell.len = 0;
            cell.null = c.isNull ? 1 : 0;
            const char* p = row.data() + c.offset;
            if (!c.isNull) {
                switch (m.storage) {
                case Storage::Boolean:
                case Storage::Integer:
                    if (c.bindType == MYSQL_TYPE_STRING) // BIT and the like come as text
                        cell.i = std::strtoll(std::string(p, c.length).c_str(), nullptr, 10);
                    else
                        cell.i = IntOf(p, c);
                    if (m.storage == Storage::Boolean)
                        cell.i = cell.i != 0;
                    break;
                case Storage::Float:
                    if (c.bindType == MYSQL_TYPE_FLOAT) {
                        float fv;
                        std::memcpy(&fv, p, 4);
                        cell.d = fv;
                    } else {
                        std::memcpy(&cell.d, p, 8);
                    }
                    break;
                case Storage::Money:
                    if (!DecimalToRaw(p, c.length, cell.i))
                        throw rtl::EOverflow("Value " + std::string(p, c.length) + " is out of the currency range");
                    break;
                case Storage::DateTime: {
                    MYSQL_TIME t;
                    std::memcpy(&t, p, sizeof t);
                    if (!TimeToDays(t, c.fieldType == MYSQL_TYPE_TIME ? MYSQL_TYPE_TIME
                                       : c.fieldType == MYSQL_TYPE_DATE || c.fieldType == MYSQL_TYPE_NEWDATE
                                           ? MYSQL_TYPE_DATE
                                           : MYSQL_TYPE_DATETIME,
                                    cell.d))
                        cell.null = 1;
                    break;
                }
                case Storage::Text:
                case Storage::Bytes: {
                    unsigned long len = c.length < c.capacity ? c.length : c.capacity;
                    if (m.trimBlanks)
                        while (len > 0 && p[len - 1] == ' ')
                            --len;
                    cell.i = static_cast<std::int64_t>(rd->text.size());
                    cell.len = static_cast<std::uint32_t>(len);
                    rd->text.append(p, len);
                    break;
                }
                }
            }
            rd->cells.push_back(cell);
        }
        ++rd->rows;
    }
    if (row.size() > kBufferGuardado)
        std::vector<char>().swap(row);
    return rd;
}

} // namespace

std::string ValorJson(const TParam& p)
{
    const Variant& v = p.Value();
    if (v.IsEmptyOrNull())
        return "null";
    const TFieldType t = TipoLigado(p);
    char buf[64];
    if (data::IsIntegerType(t))
        return std::to_string(v.AsInt64());
    if (t == data::ftBoolean)
        return v.AsBoolean() ? "1" : "0";
    if (data::IsFloatType(t)) {
        std::snprintf(buf, sizeof buf, "%.17g", v.AsFloat());
        return buf;
    }
    std::string texto;
    if (IsDecimalFamily(t)) {
        texto = DecimalTextOf(p);
    } else if (data::IsDateTimeType(t)) {
        const enum_field_types mt = t == data::ftDate ? MYSQL_TYPE_DATE : t == data::ftTime ? MYSQL_TYPE_TIME
                                                                                             : MYSQL_TYPE_DATETIME;
        MYSQL_TIME m;
        DaysToTime(v.AsDateTime().Value, mt, m);
        if (mt == MYSQL_TYPE_DATE)
            std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", m.year, m.month, m.day);
        else if (mt == MYSQL_TYPE_TIME)
            std::snprintf(buf, sizeof buf, "%s%02u:%02u:%02u.%06lu", m.neg ? "-" : "", m.hour, m.minute, m.second,
                          m.second_part);
        else
            std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%06lu", m.year, m.month, m.day, m.hour,
                          m.minute, m.second, m.second_part);
        texto = buf;
    } else if (data::IsBinaryType(t)) {
        throw rtl::EDatabaseError("Parameter '" + p.Name() + "': bytes are not sent in a batch of reads");
    } else {
        const std::string* s = v.Get<std::string>();
        texto = s ? *s : rtl::VarToStr(v);
    }
    std::string json = "\"";
    for (const char c : texto) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (u < 0x20) {
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            json += buf;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// ---- Connection ----------------------------------------------------------------------------------

namespace {

// What a prepared statement keeps between executions: its parameter binds and its results' shapes.
struct StmtState {
    std::vector<MYSQL_BIND> paramBinds;
    std::vector<BoundParam> paramBufs;
    std::vector<ResultShape> results; // by result set, in order
};

} // namespace

struct Connection::Impl {
    struct CachedStmt {
        MYSQL_STMT* stmt;
        std::list<std::string>::iterator lru;
        std::unique_ptr<StmtState> state = std::make_unique<StmtState>();
    };

    MYSQL* mysql = nullptr;
    std::unordered_map<std::string, CachedStmt> cache;
    std::list<std::string> lru; // most recently used first
    int txnDepth = 0;
    bool txnLost = false;
    std::string lostMessage;
    unsigned lostCode = 0;

    // The transaction of this connection ended on the server while it was open here: every later
    // statement of it raises this error, and so does its Commit.
    void MarkLost(const EMySQLNativeException& e)
    {
        txnLost = true;
        lostMessage = e.Message();
        lostCode = e.ErrorCode();
    }

    // Ends the innermost level of a lost transaction. The last one clears the mark; a connection still
    // open then says ROLLBACK, which changes nothing on the server but makes sure no transaction is left.
    void EndLostLevel()
    {
        if (--txnDepth > 0)
            return;
        txnDepth = 0;
        txnLost = false;
        if (mysql)
            mysql_real_query(mysql, "ROLLBACK", 8);
    }

    // Whether the error rolled back the whole transaction on the server: a deadlock always does; a
    // lock-wait time-out only with innodb_rollback_on_timeout, so the server is asked.
    bool ServerEndedTransaction(const EMySQLNativeException& e)
    {
        if (e.ErrorCode() == ER_LOCK_DEADLOCK)
            return true;
        if (e.ErrorCode() != ER_LOCK_WAIT_TIMEOUT || !mysql)
            return false;
        static const char kSql[] = "SELECT @@in_transaction";
        if (mysql_real_query(mysql, kSql, sizeof kSql - 1))
            return true; // unknown: take the safe side
        MYSQL_RES* r = mysql_store_result(mysql);
        if (!r)
            return true;
        MYSQL_ROW row = mysql_fetch_row(r);
        const bool ended = !row || !row[0] || std::strcmp(row[0], "0") == 0;
        mysql_free_result(r);
        return ended;
    }

    void ClearCache()
    {
        for (auto& [sql, c] : cache)
            mysql_stmt_close(c.stmt);
        cache.clear();
        lru.clear();
    }

    void Forget(const std::string& sql)
    {
        auto it = cache.find(sql);
        if (it == cache.end())
            return;
        mysql_stmt_close(it->second.stmt);
        lru.erase(it->second.lru);
        cache.erase(it);
    }

    void DropHandle()
    {
        ClearCache();
        if (mysql) {
            mysql_close(mysql);
            mysql = nullptr;
        }
    }

    MYSQL_STMT* PrepareNew(const std::string& sql)
    {
        MYSQL_STMT* st = mysql_stmt_init(mysql);
        if (!st)
            throw MysqlError(mysql);
        my_bool on = 1;
        mysql_stmt_attr_set(st, STMT_ATTR_UPDATE_MAX_LENGTH, &on);
        if (mysql_stmt_prepare(st, sql.data(), static_cast<unsigned long>(sql.size()))) {
            EMySQLNativeException e = StmtError(st);
            mysql_stmt_close(st);
            throw e;
        }
        return st;
    }

    MYSQL_STMT* Statement(const std::string& sql) { return Entry(sql).stmt; }

    // The statement's cache entry, prepared first when it has none. The entry stays where it is
    // until it is forgotten (the map's nodes do not move).
    CachedStmt& Entry(const std::string& sql)
    {
        auto it = cache.find(sql);
        if (it != cache.end()) {
            lru.splice(lru.begin(), lru, it->second.lru);
            return it->second;
        }
        MYSQL_STMT* st;
        try {
            st = PrepareNew(sql);
        } catch (const EMySQLNativeException& e) {
            // The server's limit of prepared statements: give ours back and try once more.
            if (e.ErrorCode() != ER_MAX_PREPARED_STMT_COUNT_REACHED || cache.empty())
                throw;
            ClearCache();
            st = PrepareNew(sql);
        }
        if (cache.size() >= kStatementCacheSize) {
            Forget(lru.back());
        }
        lru.push_front(sql);
        return cache.emplace(sql, CachedStmt{st, lru.begin()}).first->second;
    }
};

Connection::Connection() : impl_(std::make_unique<Impl>()) { LibraryInit(); }

Connection::Connection(ConnectionSettings settings) : Connection() { Settings = std::move(settings); }

Connection::~Connection()
{
    try {
        Close();
    } catch (...) {
    }
}

bool Connection::Connected() const { return impl_->mysql != nullptr; }

namespace {

// A new session with the settings; raises the driver's error.
MYSQL* Connect(const ConnectionSettings& settings)
{
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw EMySQLNativeException("Out of memory", CR_OUT_OF_MEMORY);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    unsigned protocol = MYSQL_PROTOCOL_TCP; // "localhost" too goes over TCP to the configured port
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    unsigned timeout = static_cast<unsigned>(settings.ConnectTimeoutSeconds);
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    my_bool reconnect = 0; // reconnection is ours: the driver's would drop the prepared statements silently
    mysql_options(m, MYSQL_OPT_RECONNECT, &reconnect);
    const char* dbName = settings.Database.empty() ? nullptr : settings.Database.c_str();
    if (!mysql_real_connect(m, settings.Server.c_str(), settings.UserName.c_str(), settings.Password.c_str(), dbName,
                            static_cast<unsigned>(settings.Port), nullptr,
                            CLIENT_FOUND_ROWS | CLIENT_MULTI_RESULTS | CLIENT_PS_MULTI_RESULTS)) {
        EMySQLNativeException e = MysqlError(m);
        mysql_close(m);
        throw e;
    }
    return m;
}

} // namespace

void Connection::Open()
{
    if (impl_->mysql)
        return;
    try {
        impl_->mysql = Connect(Settings);
    } catch (const EMySQLNativeException& e) {
        if (OnError)
            OnError("TFDConnection", e);
        throw;
    }
}

void Connection::Close()
{
    if (impl_->mysql && impl_->txnDepth > 0 && !impl_->txnLost)
        mysql_rollback(impl_->mysql);
    impl_->txnDepth = 0;
    impl_->txnLost = false;
    impl_->DropHandle();
}

bool Connection::InTransaction() const { return impl_->txnDepth > 0; }

bool Connection::ServerInTransaction() const
{
    if (impl_->txnDepth > 0)
        return true;
    if (!impl_->mysql)
        return false;
    unsigned int status = 0;
    if (mariadb_get_infov(impl_->mysql, MARIADB_CONNECTION_SERVER_STATUS, &status))
        return true; // unknown: take the safe side
    return (status & SERVER_STATUS_IN_TRANS) != 0;
}

bool Connection::Reset()
{
    if (!impl_->mysql)
        return false;
    impl_->ClearCache(); // the server forgets the prepared statements
    impl_->txnDepth = 0;
    impl_->txnLost = false;
    if (mysql_reset_connection(impl_->mysql) != 0) {
        impl_->DropHandle();
        return false;
    }
    return true;
}

int Connection::CachedStatementCount() const { return static_cast<int>(impl_->cache.size()); }

std::uint64_t Connection::ServerThreadId() const
{
    return impl_->mysql ? mysql_thread_id(impl_->mysql) : 0;
}

namespace {

// Whether a statement only reads (SELECT, SHOW, DESCRIBE, EXPLAIN): such a statement is safe to run
// again after the connection was lost in the middle of it.
bool IsReadStatement(const std::string& sql)
{
    std::size_t i = 0;
    for (;;) {
        while (i < sql.size() && (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == '('))
            ++i;
        if (sql.compare(i, 2, "--") == 0 || (i < sql.size() && sql[i] == '#')) {
            i = sql.find('\n', i);
            if (i == std::string::npos) return false;
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i);
            if (i == std::string::npos) return false;
            i += 2;
        } else {
            break;
        }
    }
    std::size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j])))
        ++j;
    const std::string word = rtl::UpperCase(sql.substr(i, j - i));
    return word == "SELECT" || word == "SHOW" || word == "DESCRIBE" || word == "DESC" || word == "EXPLAIN";
}

// Runs `body` with the reconnection rules: a lost connection outside a transaction is reopened and
// the body run once more (unless OnRecover says fail); inside one the transaction is marked lost and
// the error raised.
template <class Body>
void WithRecovery(Connection& c, Connection::Impl& impl, const char* initiator, Body body)
{
    if (impl.txnDepth > 0 && impl.txnLost) {
        EMySQLNativeException e(impl.lostMessage, impl.lostCode);
        if (c.OnError)
            c.OnError(initiator, e);
        throw e;
    }
    for (int attempt = 0;; ++attempt) {
        try {
            if (!impl.mysql)
                impl.mysql = Connect(c.Settings);
            body();
            return;
        } catch (const EMySQLNativeException& e) {
            if (e.IsConnectionLost()) {
                impl.DropHandle();
                if (impl.txnDepth > 0) {
                    impl.MarkLost(e);
                } else if (attempt == 0) {
                    if (c.OnLost)
                        c.OnLost();
                    if (!e.MayHaveRun() && (!c.OnRecover || c.OnRecover() == RecoverAction::Retry))
                        continue;
                }
            } else if (impl.txnDepth > 0 && impl.ServerEndedTransaction(e)) {
                // The server rolled the whole transaction back: what follows would run outside it.
                impl.MarkLost(e);
            }
            if (c.OnError)
                c.OnError(initiator, e);
            throw;
        }
    }
}

} // namespace

namespace {
std::atomic<TRastroSql> gRastroSql{nullptr};
std::atomic<TRastroResposta> gRastroResposta{nullptr};

// The first row of a result as texts, for the answer trace.
std::vector<std::string> PrimeiraLinha(const detail::ResultData& rd)
{
    std::vector<std::string> linha;
    if (rd.rows == 0) return linha;
    for (int col = 0; col < static_cast<int>(rd.columns().size()); ++col) {
        data::TField f(nullptr, rd.columns()[static_cast<std::size_t>(col)].mapped.def, col);
        linha.push_back(rtl::VarToStr(f.ValueOf(rd.Value(0, col))));
    }
    return linha;
}
} // namespace

void DefinirRastroSql(TRastroSql rastro) { gRastroSql.store(rastro); }
void DefinirRastroResposta(TRastroResposta rastro) { gRastroResposta.store(rastro); }

void Connection::Execute(const std::string& sql, const std::vector<const TParam*>& params, detail::Execution& out,
                         const char* initiator, bool wantRows)
{
    WithRecovery(*this, *impl_, initiator, [&] {
        out = detail::Execution();
        MYSQL_STMT* st = nullptr;
        StmtState* estado = nullptr;
        for (bool repetida = false;; repetida = true) {
            Impl::CachedStmt& entry = impl_->Entry(sql);
            st = entry.stmt;
            estado = entry.state.get();
            const unsigned count = mysql_stmt_param_count(st);
            if (count != params.size())
                throw rtl::EDatabaseError("The statement has " + std::to_string(count) + " placeholders for " +
                                          std::to_string(params.size()) + " parameters");
            std::vector<MYSQL_BIND>& binds = estado->paramBinds;
            std::vector<BoundParam>& bufs = estado->paramBufs;
            binds.resize(count);
            bufs.resize(count);
            for (unsigned i = 0; i < count; ++i)
                BindOne(*params[i], binds[i], bufs[i]);
            if (count > 0 && mysql_stmt_bind_param(st, binds.data()))
                throw StmtError(st);
            if (TRastroSql rastro = gRastroSql.load(std::memory_order_relaxed))
                rastro(sql, binds.data(), count);
            const bool falhou = mysql_stmt_execute(st) != 0;
            for (BoundParam& b : bufs) // sent: the next execution binds every value again
                if (b.s.capacity() > kBufferGuardado)
                    std::string().swap(b.s);
            if (!falhou)
                break;
            EMySQLNativeException e = StmtError(st);
            const unsigned code = e.ErrorCode();
            if (code == CR_NEW_STMT_METADATA) {
                // The result has other columns than when the statement was prepared (its table was
                // altered). The driver leaves that result unread, and the connection out of step, until
                // the statement is closed: it is dropped, and a read is prepared again and run once more.
                // Anything else has run on the server and is not repeated; its next run prepares anew.
                impl_->Forget(sql);
                if (!repetida && IsReadStatement(sql))
                    continue;
                throw e;
            }
            if ((code == CR_SERVER_LOST || code == CR_SERVER_LOST_EXTENDED) && !IsReadStatement(sql))
                e.SetMayHaveRun();
            throw e;
        }
        StmtState& state = *estado;
        TRastroResposta rastroResposta = gRastroResposta.load(std::memory_order_relaxed);
        std::vector<std::string> primeiraLinha;
        bool respondida = false;
        try {
            const bool wide = Settings.CharacterSetNamed;
            std::size_t resultado = 0;
            for (;;) {
                if (mysql_stmt_field_count(st) > 0) {
                    const bool outParams = (impl_->mysql->server_status & SERVER_PS_OUT_PARAMS) != 0;
                    if (mysql_stmt_store_result(st))
                        throw StmtError(st);
                    MYSQL_RES* meta = mysql_stmt_result_metadata(st);
                    if (meta && (wantRows || outParams)) {
                        std::unique_ptr<detail::ResultData> rd;
                        try {
                            if (state.results.size() <= resultado)
                                state.results.resize(resultado + 1);
                            rd = ReadResult(st, meta, wide, state.results[resultado]);
                        } catch (...) {
                            mysql_free_result(meta);
                            throw;
                        }
                        if (outParams) {
                            out.hasOutParams = true;
                            if (rd->rows > 0)
                                for (int col = 0; col < static_cast<int>(rd->columns().size()); ++col) {
                                    data::TField f(nullptr, rd->columns()[static_cast<std::size_t>(col)].mapped.def, col);
                                    out.outParams.push_back(f.ValueOf(rd->Value(0, col)));
                                }
                        } else {
                            if (rastroResposta && !respondida) {
                                primeiraLinha = PrimeiraLinha(*rd);
                                respondida = true;
                            }
                            out.rowsAffected = rd->rows;
                            out.results.push_back(std::move(rd));
                        }
                    }
                    if (meta)
                        mysql_free_result(meta);
                    mysql_stmt_free_result(st);
                    ++resultado;
                } else {
                    out.rowsAffected = static_cast<std::int64_t>(mysql_stmt_affected_rows(st));
                    out.lastInsertId = mysql_stmt_insert_id(st);
                }
                if (!mysql_stmt_more_results(st))
                    break;
                int rc = mysql_stmt_next_result(st);
                if (rc > 0)
                    throw StmtError(st);
                if (rc < 0)
                    break;
            }
        } catch (...) {
            // A statement left in the middle of its results is not reused.
            impl_->Forget(sql);
            throw;
        }
        if (rastroResposta) rastroResposta(primeiraLinha, out.lastInsertId);
    });
}

void Connection::Prepare(const std::string& sql, const char* initiator)
{
    WithRecovery(*this, *impl_, initiator, [&] { impl_->Statement(sql); });
}

void Connection::StartTransaction(bool leituraConfirmada)
{
    const int depth = impl_->txnDepth;
    std::string sql = depth == 0 ? "START TRANSACTION" : "SAVEPOINT korvane_sp" + std::to_string(depth);
    // SET TRANSACTION sets the next transaction's level alone; both go again after a reconnection.
    static const std::string nivel = "SET TRANSACTION ISOLATION LEVEL READ COMMITTED";
    const bool definirNivel = depth == 0 && leituraConfirmada;
    WithRecovery(*this, *impl_, "TFDConnection", [&] {
        if (definirNivel && mysql_real_query(impl_->mysql, nivel.data(), static_cast<unsigned long>(nivel.size())))
            throw MysqlError(impl_->mysql);
        if (mysql_real_query(impl_->mysql, sql.data(), static_cast<unsigned long>(sql.size())))
            throw MysqlError(impl_->mysql);
    });
    ++impl_->txnDepth;
}

void Connection::Commit()
{
    Impl& im = *impl_;
    if (im.txnDepth == 0)
        return;
    if (im.txnLost) {
        // The server rolled the work back (the connection died, or a deadlock ended the transaction):
        // the commit cannot succeed. The outermost level ends here; an inner one is left to the
        // caller's rollback, as after any failed release, and the outer levels stay lost.
        EMySQLNativeException e(im.lostMessage, im.lostCode);
        if (im.txnDepth == 1)
            im.EndLostLevel();
        if (OnError)
            OnError("TFDConnection", e);
        throw e;
    }
    std::string sql = im.txnDepth == 1 ? "COMMIT" : "RELEASE SAVEPOINT korvane_sp" + std::to_string(im.txnDepth - 1);
    try {
        WithRecovery(*this, im, "TFDConnection", [&] {
            if (mysql_real_query(im.mysql, sql.data(), static_cast<unsigned long>(sql.size())))
                throw MysqlError(im.mysql);
        });
    } catch (...) {
        if (im.txnDepth == 1) {
            if (im.txnLost)
                im.EndLostLevel();
            else
                im.txnDepth = 0;
        }
        throw;
    }
    --im.txnDepth;
}

void Connection::Rollback()
{
    Impl& im = *impl_;
    if (im.txnDepth == 0)
        return;
    if (im.txnLost) {
        im.EndLostLevel();
        return;
    }
    if (!im.mysql) {
        im.txnDepth = 0;
        return;
    }
    std::string sql =
        im.txnDepth == 1 ? "ROLLBACK" : "ROLLBACK TO SAVEPOINT korvane_sp" + std::to_string(im.txnDepth - 1);
    if (mysql_real_query(im.mysql, sql.data(), static_cast<unsigned long>(sql.size()))) {
        EMySQLNativeException e = MysqlError(im.mysql);
        if (e.IsConnectionLost()) {
            // The server rolls back a transaction whose connection it lost.
            im.DropHandle();
            im.txnDepth = 0;
            im.txnLost = false;
            return;
        }
        if (OnError)
            OnError("TFDConnection", e);
        throw e;
    }
    --im.txnDepth;
}

} // namespace db
