// The result routines and the database logs of the service object, on the test database, through
// a service object with a calling session.
#include "common/ZuClientDataSet.h"
#include "common/ZuDialogs.h"
#include "common/ZuUtils.h"
#include "host/uConfigLocal.h"
#include "host/uSMContainer.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataPacket.h"
#include "platform/db/Query.h"
#include "platform/rpc/CallContext.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrUtils.h"
#include "tests/support/HostFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace korvane::test;
using namespace data;

namespace {

// Set by Ambiente::SetUp before any test runs. Folder names are appended to it directly, so it
// must end with a path separator.
std::string gHome;

// Everything the debug log holds (the file of each day, in name order).
std::string DebugLog()
{
    // Returns an empty text when the folder does not exist, which is the state right after
    // Resultados::SetUp. The folder is read anew on each call, so a test sees what was logged up
    // to that moment.
    std::string out;
    const std::filesystem::path pasta = gHome + "LogServidor";
    if (!std::filesystem::is_directory(pasta)) return out;
    std::vector<std::filesystem::path> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(pasta)) arquivos.push_back(e.path());
    // directory_iterator promises no order, so the names are sorted before the files are joined.
    std::sort(arquivos.begin(), arquivos.end());
    for (const auto& a : arquivos) {
        std::ifstream in(a);
        std::stringstream ss;
        ss << in.rdbuf();
        out += ss.str();
    }
    return out;
}

// The packet opened as the point of sale opens it.
void Abrir(const rtl::Variant& pacote, TClientDataSet& cds)
{
    // A failed ASSERT leaves only this helper, not the calling test, and cds then keeps its former
    // content. The helper returns void because ASSERT macros require it.
    ASSERT_TRUE(pacote.IsArray());
    cds.SetData(pacote.AsBytes());
}

std::string ErroDe(const std::function<void()>& f)
{
    // Expects f to throw an rtl::Exception whose class is plainly "Exception", not a derived one,
    // and hands back its message. An exception of another family is not caught here and fails the
    // test through the framework.
    try {
        f();
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.ClassName(), "Exception");
        return e.Message();
    }
    // ADD_FAILURE rather than FAIL, since FAIL returns without a value and cannot be used in a
    // function that returns a string.
    ADD_FAILURE() << "no error";
    return "";
}

// The order by Id makes the first row the one with values and the second the one with NULLs. The
// star yields the columns in table order, the order kMapeamento relies on.
const char* const kSelect = "SELECT * FROM TesteResultado ORDER BY Id";

// Shared by all tests: created in Ambiente::SetUp and deleted in TearDown. A test that leaves
// something on one of its connections, such as a temporary table or an open transaction, passes it
// on to the next test.
TKorvaneServidor* servidor = nullptr;

// One service object on the test database for the whole program, with debugging on, created as
// the service creates it (process formats with the decimal comma, the dialog sink).
class Ambiente : public ::testing::Environment {
public:
    // The order counts: the test ini is written before ConfigLocal() is used here, and debugging
    // is switched on before the service object is created, since many tests read their evidence
    // from the debug log.
    void SetUp() override
    {
        gHome = HomeDeTeste();
        EscreverIniDeTeste();
        TConfigLocal& c = ConfigLocal();
        c.SetSModoDebug(true);
        servidor = new TKorvaneServidor();
        servidor->ServiceCreate();
        // The DROP clears a table left by a run that ended early. A new column needs a line at the
        // same position in kMapeamento, because fields are compared by index, and a value in both
        // rows of Resultados::SetUp.
        ExecRaw("DROP TABLE IF EXISTS TesteResultado;"
                "CREATE TABLE TesteResultado (Id INT AUTO_INCREMENT PRIMARY KEY, Inteiro INT, SemSinal INT UNSIGNED,"
                " Byte TINYINT UNSIGNED, Curto TINYINT, Pequeno SMALLINT, Grande BIGINT, Flag TINYINT(1),"
                " Simples FLOAT, Duplo DOUBLE, Dinheiro DECIMAL(18,2), Decimal20 DECIMAL(20,2), Dia DATE,"
                " Hora TIME, Momento DATETIME, Carimbo TIMESTAMP NULL, Nome VARCHAR(30), Memo TEXT, Fixo CHAR(5))");
    }
    void TearDown() override
    {
        delete servidor;
        servidor = nullptr;
        ExecRaw("DROP TABLE IF EXISTS TesteResultado");
    }
};

// Registered while the program's globals are initialised, before the tests are run. The framework
// takes ownership of the Ambiente and deletes it; the variable exists so that the call has an
// initialiser to stand in.
const auto* const kAmbiente = ::testing::AddGlobalTestEnvironment(new Ambiente);

class Resultados : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DELETE does not reset the auto-increment counter, so it is set back to 1 for the rows to
        // be Id 1 and 2 again. The values probe the edges of types: 200 does not fit a signed
        // byte, 9000000000 does not fit 32 bits, and the memo has 26 characters where one mapping
        // gives it size 10.
        ExecRaw("DELETE FROM TesteResultado; ALTER TABLE TesteResultado AUTO_INCREMENT = 1;"
                "INSERT INTO TesteResultado (Inteiro, SemSinal, Byte, Curto, Pequeno, Grande, Flag, Simples, Duplo,"
                " Dinheiro, Decimal20, Dia, Hora, Momento, Carimbo, Nome, Memo, Fixo) VALUES"
                " (-5, 7, 200, -100, 30000, 9000000000, 1, 1.25, 2.5, 1234.56, 12.5, '2024-01-15', '18:30:05',"
                "  '2024-01-15 18:30:05', '2024-01-15 18:30:05', 'São Paulo', 'um texto bem maior que dez', 'AB'),"
                " (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
                "  NULL, NULL)");
        // Starts each test with no log, so whatever DebugLog finds was written by that test.
        std::filesystem::remove_all(gHome + "LogServidor");
    }

    // The calling session for the length of one test. Its name turns up in the log lines, where
    // the test of SQL errors looks for it.
    rpc::ScopedCallSession sessao{nullptr, "resultados"};
};

// A field type with the Size the packet's field must report; 0 where the type carries none.
struct Tipo {
    TFieldType tipo;
    int tamanho;
};

// Each column of TesteResultado as the packet of each routine carries it.
struct Linha {
    const char* campo;
    Tipo leitura, master, query; // ResultOleVariant; ResultOleVariantMaster; ResultOleVariantQuery
    // ResultOleVariantBool and ResultOleVariantConexao: as Master, except that FMTBcd stays FMTBcd.
};

// Must have the columns of TesteResultado in their table order, since both the field count and the
// index are checked against it. The routines differ most on Decimal20: a FMTBcd with 2 decimals, a
// text of 255 or a text of 50, while Dinheiro, with 18 digits, is BCD in all of them.
const Linha kMapeamento[] = {
    {"Id", {ftInteger, 0}, {ftInteger, 0}, {ftInteger, 0}},
    {"Inteiro", {ftInteger, 0}, {ftInteger, 0}, {ftInteger, 0}},
    {"SemSinal", {ftLongWord, 0}, {ftLongWord, 0}, {ftInteger, 0}},
    {"Byte", {ftByte, 0}, {ftByte, 0}, {ftInteger, 0}},
    {"Curto", {ftShortint, 0}, {ftShortint, 0}, {ftShortint, 0}},
    {"Pequeno", {ftSmallint, 0}, {ftSmallint, 0}, {ftSmallint, 0}}, // its size 10 has no place in the packet
    {"Grande", {ftLargeint, 0}, {ftLargeint, 0}, {ftLargeint, 0}},
    {"Flag", {ftBoolean, 0}, {ftBoolean, 0}, {ftBoolean, 0}},
    {"Simples", {ftFloat, 0}, {ftFloat, 0}, {ftCurrency, 0}}, // ftSingle travels as an 8-byte float
    {"Duplo", {ftFloat, 0}, {ftFloat, 0}, {ftFloat, 0}},
    {"Dinheiro", {ftBCD, 2}, {ftBCD, 2}, {ftBCD, 2}},
    {"Decimal20", {ftFMTBcd, 2}, {ftString, 255}, {ftString, 50}},
    {"Dia", {ftDate, 0}, {ftDate, 0}, {ftDate, 0}},
    {"Hora", {ftTime, 0}, {ftTime, 0}, {ftTime, 0}},
    {"Momento", {ftDateTime, 0}, {ftDateTime, 0}, {ftDateTime, 0}},
    {"Carimbo", {ftTimeStamp, 0}, {ftTimeStamp, 0}, {ftTimeStamp, 0}},
    {"Nome", {ftString, 30}, {ftString, 30}, {ftString, 30}},
    {"Memo", {ftMemo, 0}, {ftMemo, 0}, {ftMemo, 10}},
    {"Fixo", {ftFixedChar, 5}, {ftFixedChar, 5}, {ftFixedChar, 5}},
};

// Failure traces show the routine as a number in this order, so "routine 3" is rMaster.
enum Rotina { rLeitura, rBool, rConexao, rMaster, rQuery };

Tipo Esperado(const Linha& l, Rotina r)
{
    switch (r) {
    case rLeitura: return l.leitura;
    case rQuery: return l.query;
    case rMaster: return l.master;
    // Serves rBool and rConexao. Decimal20 is a string for Master and FMTBcd for reading, so the
    // reading entry {ftFMTBcd, 2} is taken. Nome is a string in both, so the Master entry
    // {ftString, 30} stands.
    default: return l.master.tipo == ftString && l.leitura.tipo == ftFMTBcd ? l.leitura : l.master;
    }
}

// The values of the first row that every routine carries alike, and the NULLs of the second.
void ConferirValores(TClientDataSet& cds)
{
    ASSERT_EQ(cds.RecordCount(), 2);
    cds.First();
    EXPECT_EQ(cds.FieldByName("Id").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("Inteiro").AsInteger(), -5);
    EXPECT_EQ(cds.FieldByName("SemSinal").AsInteger(), 7);
    EXPECT_EQ(cds.FieldByName("Byte").AsInteger(), 200);
    EXPECT_EQ(cds.FieldByName("Curto").AsInteger(), -100);
    EXPECT_EQ(cds.FieldByName("Pequeno").AsInteger(), 30000);
    EXPECT_EQ(cds.FieldByName("Grande").AsLargeInt(), 9000000000LL);
    EXPECT_TRUE(cds.FieldByName("Flag").AsBoolean());
    // A raw Currency counts ten-thousandths: 12500 is 1.25, and the 12345600 below is 1234.56.
    // Comparing raw values avoids rounding through a double.
    EXPECT_EQ(cds.FieldByName("Simples").AsCurrency(), rtl::Currency::FromRaw(12500));
    EXPECT_EQ(cds.FieldByName("Duplo").AsFloat(), 2.5);
    EXPECT_EQ(cds.FieldByName("Dinheiro").AsCurrency(), rtl::Currency::FromRaw(12345600));
    // Read as text because this column is FMTBcd in some packets and a string in others; both must
    // give the same digits, with the decimal comma of the process formats.
    EXPECT_EQ(cds.FieldByName("Decimal20").AsString(), "12,50");
    EXPECT_EQ(cds.FieldByName("Dia").AsDateTime().Value, rtl::EncodeDate(2024, 1, 15).Value);
    EXPECT_EQ(cds.FieldByName("Hora").AsDateTime().Value, rtl::EncodeTime(18, 30, 5, 0).Value);
    const double momento = rtl::EncodeDateTime(2024, 1, 15, 18, 30, 5, 0).Value;
    // A date with a time is a double counting days, so the last bits may differ with the way it
    // was computed. The tolerance of 1e-9 day is less than a tenth of a millisecond.
    EXPECT_NEAR(cds.FieldByName("Momento").AsDateTime().Value, momento, 1e-9);
    EXPECT_NEAR(cds.FieldByName("Carimbo").AsDateTime().Value, momento, 1e-9);
    EXPECT_EQ(cds.FieldByName("Nome").AsString(), "São Paulo");
    EXPECT_EQ(cds.FieldByName("Memo").AsString(), "um texto bem maior que dez"); // a memo's size cuts nothing
    EXPECT_EQ(cds.FieldByName("Fixo").AsString(), "AB");
    cds.Next();
    // Starts at field 1 because field 0 is Id, the key, which has a value in both rows.
    for (int i = 1; i < cds.FieldCount(); ++i) EXPECT_TRUE(cds.Fields(i).IsNull()) << cds.Fields(i).FieldName();
}

TEST_F(Resultados, EachRoutineCarriesItsOwnMappingOfFieldTypes)
{
    for (Rotina r : {rLeitura, rBool, rConexao, rMaster, rQuery}) {
        SCOPED_TRACE(r);
        rtl::Variant pacote;
        switch (r) {
        case rLeitura: pacote = servidor->ResultOleVariant(kSelect); break;
        // This routine reports through its result whether there are rows and hands the packet back
        // in its argument, unlike the others, which return the packet.
        case rBool: EXPECT_TRUE(servidor->ResultOleVariantBool(kSelect, pacote)); break;
        case rConexao: pacote = servidor->ResultOleVariantConexao(kSelect, servidor->ConexaoMysqlGravacao()); break;
        case rMaster: pacote = servidor->ResultOleVariantMaster(kSelect); break;
        case rQuery: {
            auto q = servidor->CriarADQueryLeitura();
            q->Open(kSelect);
            pacote = servidor->ResultOleVariantQuery(*q);
            EXPECT_FALSE(q->Active()); // closed, not freed: the caller may open it again
            // Open without a text runs the statement the query already holds, which shows that the
            // copy left the query usable.
            q->Open();
            EXPECT_EQ(q->RecordCount(), 2);
            break;
        }
        }
        TClientDataSet cds;
        Abrir(pacote, cds);
        // Has to stop the test on a mismatch: the loop below indexes kMapeamento by field number
        // and would run past its end if the packet had more fields.
        ASSERT_EQ(cds.FieldCount(), static_cast<int>(std::size(kMapeamento)));
        for (int i = 0; i < cds.FieldCount(); ++i) {
            const Linha& l = kMapeamento[i];
            const Tipo t = Esperado(l, r);
            const TField& f = cds.Fields(i);
            EXPECT_EQ(f.FieldName(), l.campo);
            EXPECT_EQ(f.DataType(), t.tipo) << l.campo << " is " << FieldTypeName(f.DataType());
            EXPECT_EQ(f.Size(), t.tamanho) << l.campo;
            EXPECT_FALSE(f.Required) << l.campo;
            EXPECT_FALSE(f.ReadOnly) << l.campo; // the auto-increment key's flags stay behind
        }
        ConferirValores(cds);
    }
}

TEST_F(Resultados, AnAliasNamesThePacketField)
{
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariant("SELECT Nome AS Cidade, Dinheiro * 2 AS Dobro FROM TesteResultado WHERE Id = 1"),
          cds);
    EXPECT_EQ(cds.Fields(0).FieldName(), "Cidade");
    // 1234.56 times 2 is 2469.12, or 24691200 in raw ten-thousandths. The expression has no column
    // name of its own, so the field can be found by the alias alone.
    EXPECT_EQ(cds.FieldByName("Dobro").AsCurrency(), rtl::Currency::FromRaw(24691200));
}

TEST_F(Resultados, ALargeResultKeepsEveryRowInOrder)
{
    // The recursion makes 700 rows without a table, below MySQL's default limit of 1000 steps.
    // Every third Texto is NULL, so a value or NULL mark that slips by one row is noticed.
    const std::string sql = "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 700)"
                            " SELECT n AS Numero, IF(n % 3 = 0, NULL, CONCAT('linha ', n)) AS Texto FROM s";
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariant(sql), cds);
    ASSERT_EQ(cds.RecordCount(), 700);
    int n = 0;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        ++n;
        // ASSERT rather than EXPECT here, so that one shifted row ends the test instead of
        // reporting hundreds of failures.
        ASSERT_EQ(cds.FieldByName("Numero").AsInteger(), n);
        ASSERT_EQ(cds.FieldByName("Texto").IsNull(), n % 3 == 0) << n;
        if (n % 3) {
            ASSERT_EQ(cds.FieldByName("Texto").AsString(), "linha " + std::to_string(n));
        }
    }
}

TEST_F(Resultados, AnUnsignedValueBeyondTheIntegerFieldFailsTheQueryCopy)
{
    // 3000000000 fits an unsigned INT but exceeds 2147483647, the top of a signed one. The reading
    // routine maps SemSinal to ftLongWord and can carry it; the query copy maps it to ftInteger
    // and must refuse it rather than wrap around.
    ExecRaw("UPDATE TesteResultado SET SemSinal = 3000000000 WHERE Id = 1");
    // ResultOleVariant keeps the unsigned type and the value.
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariant(kSelect), cds);
    EXPECT_EQ(cds.FieldByName("SemSinal").AsLargeInt(), 3000000000LL);

    auto q = servidor->CriarADQueryLeitura();
    q->Open(kSelect);
    const std::string erro = ErroDe([&] { servidor->ResultOleVariantQuery(*q); });
    EXPECT_EQ(erro, "Erro ao transportar ResultOleVariantAdQuery: 3000000000 is not a valid value for field "
                    "'SemSinal'. The allowed range is -2147483648 to 2147483647");
    // The caller's query must come back closed and with its controls enabled even when the copy
    // breaks off in the middle of the rows.
    EXPECT_FALSE(q->Active());
    EXPECT_FALSE(q->ControlsDisabled());
    EXPECT_NE(DebugLog().find(erro), std::string::npos);
}

TEST_F(Resultados, AnEmptyResultHasTheFieldsAndNoRowsOrNoPacket)
{
    const std::string vazio = "SELECT * FROM TesteResultado WHERE Id = :Id";
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariant(vazio, {{"Id", 99}}), cds);
    EXPECT_EQ(cds.FieldCount(), static_cast<int>(std::size(kMapeamento)));
    EXPECT_EQ(cds.RecordCount(), 0);

    // Starts with a value so that the check for an empty Variant proves that the routine cleared
    // it, not that it was left untouched.
    rtl::Variant pacote = 5;
    EXPECT_FALSE(servidor->ResultOleVariantBool(vazio, pacote, {{"Id", 99}}));
    EXPECT_TRUE(pacote.IsEmpty());
    EXPECT_TRUE(servidor->ResultOleVariantBool(vazio, pacote, {{"Id", 1}}));
    Abrir(pacote, cds);
    EXPECT_EQ(cds.RecordCount(), 1);
}

// The packet as a copy through Variants writes it: each value read as its source field reads it,
// converted as the packet's field converts it (a text that fits, a memo's text, bytes into a binary
// field and an FMTBcd value into an FMTBcd field as they are), then all rows given to the packet
// writer at once. The packet's fields are those of `formato`.
rtl::TBytes PacoteViaVariants(TDataSet& origem, const rtl::TBytes& formato)
{
    TClientDataSet destino;
    for (const auto& f : packet::ReadBinary(formato).Fields) destino.FieldDefs().Add(f.Name, f.DataType, f.Size, false);
    // No row is ever added to destino: it lends its fields to Normalize and its schema to
    // WriteBinary, while the rows gather in linhas.
    destino.CreateDataSet();
    packet::PacketRows linhas;
    for (origem.First(); !origem.Eof(); origem.Next()) {
        auto& valores = linhas.emplace_back().Values;
        for (int i = 0; i < origem.FieldCount(); ++i) {
            const TField& de = origem.Fields(i);
            const TField& para = destino.Fields(i);
            rtl::Variant v = de.Value();
            // Null when the value holds no text; the conditions below test t before they use it.
            const std::string* t = v.Get<std::string>();
            const TFieldType tipo = para.DataType();
            // Values that bypass Normalize. A text fits its field when either its byte count or
            // its rtl::Length is within Size, and a Size of 0 or less sets no limit. An FMTBcd
            // value is kept as text only if source and target are both FMTBcd; going into a string
            // field it must pass the same length test as other texts.
            const bool comoEsta =
                v.IsEmptyOrNull() || (v.IsArray() && IsBinaryType(tipo)) ||
                (t && (IsMemoType(tipo) || (tipo == ftFMTBcd && de.DataType() == ftFMTBcd) ||
                       (IsStringType(tipo) && (para.Size() <= 0 || static_cast<int>(t->size()) <= para.Size() ||
                                               rtl::Length(*t) <= para.Size()))));
            // An empty Variant and a NULL are both written as NULL, so this is tested first; what
            // is left either goes in unchanged or is converted by the target field.
            valores.push_back(v.IsEmptyOrNull() ? rtl::Variant(rtl::Null) : comoEsta ? v : para.Normalize(v));
        }
    }
    rtl::TBytes bytes;
    packet::WriteBinary(destino.Schema(), linhas, false, bytes);
    return bytes;
}

// Every routine's packet, byte for byte, against the copy through Variants of the same statement on
// the same connection: every column type of the mapping, NULLs, empty texts and bytes, blobs, memos,
// an empty result and a result of many rows.
TEST_F(Resultados, EachPacketEqualsTheCopyThroughVariantsByteForByte)
{
    // Row 1 has values, row 2 is NULL apart from its key, and row 3 has empty texts and bytes, so
    // that NULL and empty cannot be confused. Medio reverses this, empty in row 1 and a single
    // zero byte in row 3. Fixo is BINARY(4), which MySQL fills up with zero bytes.
    ExecRaw("DROP TABLE IF EXISTS TesteResultadoBytes;"
            "CREATE TABLE TesteResultadoBytes (Id INT PRIMARY KEY, Bloco BLOB, Binario VARBINARY(8), Fixo BINARY(4),"
            " Longo LONGTEXT, Largo VARCHAR(10) CHARACTER SET utf8mb4, Medio MEDIUMBLOB, Sim BIT(1));"
            "INSERT INTO TesteResultadoBytes VALUES"
            " (1, x'00FF10', x'0102', x'AABB', 'texto longo ção', 'ação€', x'', b'1'),"
            " (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            " (3, x'', x'', x'', '', '', x'00', b'0')");
    const std::string consultas[] = {
        kSelect,
        "SELECT * FROM TesteResultado WHERE Id = 99",
        "SELECT * FROM TesteResultadoBytes ORDER BY Id",
        "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 700)"
        " SELECT n AS Numero, IF(n % 3 = 0, NULL, CONCAT('linha ', n)) AS Texto, n * 1.5 AS Meio,"
        " IF(n % 2 = 0, 'São', '') AS Curto FROM s",
    };
    for (const std::string& sql : consultas) {
        for (Rotina r : {rLeitura, rBool, rConexao, rMaster, rQuery}) {
            SCOPED_TRACE(sql + " / routine " + std::to_string(r));
            // The comparison must read through the connection the routine itself uses: the writing
            // one for Master and Conexao, the reading one for the rest.
            db::Connection* conexao =
                r == rMaster || r == rConexao ? servidor->ConexaoMysqlGravacao() : servidor->ConexaoMysqlLeitura();
            rtl::Variant pacote;
            switch (r) {
            case rLeitura: pacote = servidor->ResultOleVariant(sql); break;
            case rBool:
                // Inside the switch, continue belongs to the loop over the routines, so the
                // comparison below is skipped. This happens for the statement with Id = 99.
                if (!servidor->ResultOleVariantBool(sql, pacote)) continue; // an empty result gives no packet
                break;
            case rConexao: pacote = servidor->ResultOleVariantConexao(sql, conexao); break;
            case rMaster: pacote = servidor->ResultOleVariantMaster(sql); break;
            case rQuery: {
                auto q = servidor->CriarADQueryLeitura();
                q->Open(sql);
                pacote = servidor->ResultOleVariantQuery(*q);
                break;
            }
            }
            ASSERT_TRUE(pacote.IsArray());
            db::Query q;
            q.SetConnection(conexao);
            q.Open(sql);
            // The statement has run a second time, so its rows must come in the same order both
            // times. The field types are taken from the packet under test: this comparison covers
            // values and encoding, while the types themselves are checked against kMapeamento in
            // another test.
            const rtl::TBytes esperado = PacoteViaVariants(q, pacote.AsBytes());
            EXPECT_EQ(pacote.AsBytes(), esperado);
        }
    }
    // A failed ASSERT above skips this line; the DROP at the start of the test then clears the
    // table on the next run.
    ExecRaw("DROP TABLE TesteResultadoBytes");
}

TEST_F(Resultados, ASqlErrorCarriesTheDriversMessageAndIsLogged)
{
    const std::string sql = "SELECT Inexistente FROM TesteResultado";
    // The same faulty statement is run directly on a query to learn the driver's wording, so the
    // expected text does not depend on a server's version or language.
    std::string driver;
    try {
        db::Query q;
        q.SetConnection(servidor->ConexaoMysqlLeitura());
        q.Open(sql);
    } catch (const std::exception& e) {
        driver = e.what();
    }
    // An empty text would reduce the expected message to its prefix, and the comparisons would no
    // longer show that the driver's message is carried.
    ASSERT_FALSE(driver.empty());
    const std::string esperado = "Erro ao transportar ResultOleVariant: " + driver;
    EXPECT_EQ(ErroDe([&] { servidor->ResultOleVariant(sql); }), esperado);
    EXPECT_NE(DebugLog().find("| resultados               " + esperado), std::string::npos) << DebugLog();

    rtl::Variant pacote;
    // Bool, Master and Conexao report under the name ResultOleVariant too, so one expected text
    // serves all four; the query copy alone uses ResultOleVariantAdQuery.
    EXPECT_EQ(ErroDe([&] { servidor->ResultOleVariantBool(sql, pacote); }), esperado);
    EXPECT_TRUE(pacote.IsEmpty());
    EXPECT_EQ(ErroDe([&] { servidor->ResultOleVariantMaster(sql); }), esperado);
    EXPECT_EQ(ErroDe([&] { servidor->ResultOleVariantConexao(sql, servidor->ConexaoMysqlLeitura()); }), esperado);
    // A caller's query that is not open has no fields to carry.
    db::Query fechada;
    EXPECT_EQ(ErroDe([&] { servidor->ResultOleVariantQuery(fechada); }).rfind(
                  "Erro ao transportar ResultOleVariantAdQuery: ", 0),
              0u);
}

TEST_F(Resultados, MasterAndConexaoRunOnTheirConnections)
{
    // A temporary table lives on the one connection that created it.
    db::Connection* gravacao = servidor->ConexaoMysqlGravacao();
    // Finding the table through Master and Conexao proves that they run on the writing connection.
    // The error from ResultOleVariant further down proves that reading goes through a different
    // one.
    servidor->ExecuteSQL("CREATE TEMPORARY TABLE TmpResultado (Valor INT)", gravacao);
    servidor->ExecuteSQL("INSERT INTO TmpResultado VALUES (3)", gravacao);
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariantMaster("SELECT Valor FROM TmpResultado"), cds);
    EXPECT_EQ(cds.Fields(0).AsInteger(), 3);
    Abrir(servidor->ResultOleVariantConexao("SELECT Valor FROM TmpResultado", gravacao), cds);
    EXPECT_EQ(cds.Fields(0).AsInteger(), 3);
    EXPECT_NE(rtl::LowerCase(ErroDe([&] { servidor->ResultOleVariant("SELECT Valor FROM TmpResultado"); }))
                  .find("tmpresultado' doesn't exist"),
              std::string::npos);
    // The connection belongs to the shared service object and outlives this test, so the temporary
    // table has to be dropped by hand.
    servidor->ExecuteSQL("DROP TEMPORARY TABLE TmpResultado", gravacao);
}

TEST_F(Resultados, AParameterHoldingSqlStaysAValue)
{
    const std::string sql = "SELECT Id FROM TesteResultado WHERE Nome = :Nome";
    // Pasted into the statement, this would read WHERE Nome = 'x' OR '1'='1' and match both rows.
    // Bound as a parameter it is compared as a plain name, so no row matches until row 2 is given
    // exactly this text.
    const std::string ataque = "x' OR '1'='1";
    rtl::Variant pacote;
    EXPECT_FALSE(servidor->ResultOleVariantBool(sql, pacote, {{"Nome", ataque}}));
    servidor->ExecuteSQL("UPDATE TesteResultado SET Nome = :Nome WHERE Id = 2", servidor->ConexaoMysqlGravacao(),
                         {{"Nome", ataque}});
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariant(sql, {{"Nome", ataque}}), cds);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.Fields(0).AsInteger(), 2);
}

TEST_F(Resultados, ExecutarDlgDataSetWritesTheTableToTheDebugLog)
{
    TClientDataSet cds;
    Abrir(servidor->ResultOleVariant("SELECT Id, Nome FROM TesteResultado ORDER BY Id"), cds);
    servidor->ExecutarDlgDataSet(cds);
    const std::string log = DebugLog();
    // Three separate marks are looked for, the dialog's tag, a cell's text and the row count, so
    // the layout of the table in the log can change without breaking the test.
    EXPECT_NE(log.find("Dlg"), std::string::npos) << log;
    EXPECT_NE(log.find("São Paulo"), std::string::npos) << log;
    EXPECT_NE(log.find("2 registro(s)"), std::string::npos) << log;
}

TEST_F(Resultados, TheFrameworkDialogsWriteToTheDebugLog)
{
    // Aviso is a free function called without the service object; its text reaches the log through
    // the dialog sink put in place when the service was created.
    Aviso("Atenção: aviso de teste");
    EXPECT_NE(DebugLog().find("Atenção: aviso de teste"), std::string::npos) << DebugLog();
}

class LogsBanco : public Resultados {
protected:
    void SetUp() override
    {
        // The override hides the base version, so it has to be called for the table and log folder
        // to be reset. Emptying both log tables afterwards lets the tests compare whole contents
        // and absolute counts.
        Resultados::SetUp();
        ExecRaw("DELETE FROM LogSistema; DELETE FROM Historico.Historico");
    }
};

TEST_F(LogsBanco, LogBancoWritesOneRowAndSwallowsARefusal)
{
    servidor->LogBanco("PDV", "Venda", "texto 'com' aspas", "mensagem", 1, 42);
    // The last two parts are comparisons that yield 1 when true, which checks date and time
    // without knowing their values. The quotes in Texto must arrive unchanged.
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Usuario_Id, Sistema, Operacao, Texto, Mensagem, Atualizado,"
                        " DataOperacao = CURRENT_DATE, HoraOperacao IS NOT NULL) FROM LogSistema"),
              std::vector<std::string>{"42|PDV|Venda|texto 'com' aspas|mensagem|1|1|1"});

    // Sistema holds 60 characters: the database refuses the row, the caller goes on.
    EXPECT_NO_THROW(servidor->LogBanco(std::string(61, 'S'), "Venda", "", "", 0, 42));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM LogSistema"), "1");
}

TEST_F(LogsBanco, TheHistoryWritersStoreTheirValuesAndLetErrorsThrough)
{
    // LogHistorico is not given a type and stores 25, and opExclusao is stored as 2.
    // LogHistoricoNew takes operation, entity, attribute, value, type, key and user in that order,
    // so 11, 9, 8 become Tipo 11, Chave 9 and Usuario 8; the last two are easy to swap.
    servidor->LogHistorico(7, "Pessoa", "Nome", 42, opExclusao, "Fulano");
    servidor->LogHistoricoNew("Alteração", "Usuario", "Permissao", "SISPDV", 11, 9, 8);
    EXPECT_EQ(ColumnRaw("SELECT CONCAT_WS('|', Usuario, Entidade, Atributo, Chave, Operacao, Tipo, Valor,"
                        " DataOperacao = CURRENT_DATE, HoraOperacao IS NOT NULL) FROM Historico.Historico ORDER BY Id",
                        "Historico"),
              (std::vector<std::string>{"7|Pessoa|Nome|42|2|25|Fulano|1|1", "8|Usuario|Permissao|9|Alteração|11|SISPDV|1|1"}));

    // Unlike LogBanco, these two pass the database's refusal of an overlong text on to the caller.
    // The count of 2 afterwards shows that neither refused row was kept.
    EXPECT_ANY_THROW(servidor->LogHistoricoNew(std::string(21, 'O'), "Pessoa", "Nome", "", 25, 1, 1));
    EXPECT_ANY_THROW(servidor->LogHistorico(1, std::string(101, 'E'), "Nome", 1, opInclusao, ""));
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Historico", "Historico"), "2");
}

TEST_F(LogsBanco, AHistoryRowFollowsTheCallersTransaction)
{
    db::Connection* gravacao = servidor->ConexaoMysqlGravacao();
    // The history row is written on this same connection, so it shares the fate of the caller's
    // transaction. Key 1 disappears with the rollback and key 2 stays with the commit, leaving
    // "2:0", where 0 is the stored form of opInclusao.
    gravacao->StartTransaction();
    servidor->LogHistorico(7, "Pessoa", "Nome", 1, opAlteracao, "x");
    gravacao->Rollback();
    gravacao->StartTransaction();
    servidor->LogHistorico(7, "Pessoa", "Nome", 2, opInclusao, "y");
    gravacao->Commit();
    EXPECT_EQ(ColumnRaw("SELECT CONCAT(Chave, ':', Operacao) FROM Historico", "Historico"),
              std::vector<std::string>{"2:0"});
}

} // namespace
