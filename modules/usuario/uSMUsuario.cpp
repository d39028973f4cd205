// TSMUsuario: creation, the design-time queries and their providers, and the module's query helpers.
#include "modules/usuario/uSMUsuario.h"

#include "host/uSMContainer.h"
#include "platform/data/FieldTypes.h"

namespace {

// The profiles (or users) of one Tipo, by name; the provider writes these three columns only.
const char* const kSqlPerfil = "SELECT IdUser, Nome, Tipo FROM Usuarios WHERE Tipo = :Tipo ORDER BY Nome";

// The user provider serves no rows: its query has no statement of its own in the client's design, so
// the provider answers a packet without records and writes nothing back.
const char* const kSqlUsuario = "SELECT IdUser, Nome FROM Usuarios WHERE 1 = 0";

} // namespace

TSMUsuario::TSMUsuario()
{
    MontarProviders();
    RegisterProvider("dspPerfil", &dspPerfil);
    RegisterProvider("dspUsuario", &dspUsuario);
    RegisterProvider("dspPermissoes", &dspPermissoes);
    DSServerModuleCreate();
}

TSMUsuario::~TSMUsuario() { DSServerModuleDestroy(); }

void TSMUsuario::DSServerModuleCreate()
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (db::Query* q : {&QPerfil, &QUsuario, &QPermissoes})
        if (q->GetConnection() != c) {
            q->Close();
            q->SetConnection(c);
        }
}

void TSMUsuario::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

void TSMUsuario::DSServerModuleDestroy()
{
    for (db::Query* q : {&QPerfil, &QUsuario, &QPermissoes})
        try {
            q->Close();
        } catch (...) {
        }
}

void TSMUsuario::MontarProviders()
{
    QPerfil.SetSQL(kSqlPerfil);
    QPerfil.Params().ParamByName("Tipo").DataType = data::ftFixedChar;
    dspPerfil.DataSet = &QPerfil;
    dspPerfil.TableName = "Usuarios";
    dspPerfil.KeyFields = "IdUser";

    QUsuario.SetSQL(kSqlUsuario);
    dspUsuario.DataSet = &QUsuario; // no TableName: a change is refused as a record error

    PrepararPermissoes("", 0);
    dspPermissoes.DataSet = &QPermissoes; // read only: permissions change through the module's methods
    dspPermissoes.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant& owner) {
        DSServerModuleCreate();
        dspPermissoesBeforeGetRecords(owner);
    };
}

std::unique_ptr<db::Query> TSMUsuario::Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

std::int64_t TSMUsuario::Executar(const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}
