// TSMPessoa: life cycle, the design-time queries and the settings of the two providers.
#include "modules/pessoa/uSMPessoa.h"

#include "host/uPasse.h"
#include "host/uSMContainer.h"

namespace {

// One free pass by its id; pId carries a new pass's id back after an insert. It is a 64-bit zero: the
// database gives a plain (or cast) 0 the 32-bit type, a product with a 64-bit literal the 64-bit one.
const std::string kSqlPessoaPasse = std::string("SELECT ") + host::kColunasPasse + ", 0 * 9223372036854775807 AS pId" +
                                    host::kOrigemPasse + " WHERE PessoaPasse.Id = :Id";

const char* const kSqlPessoaPasseUF =
    "SELECT PessoaPasseUF.Id, PessoaPasseUF.PessoaPasse_Id, PessoaPasseUF.UF_Id,"
    " UF.Sigla AS UF_Sigla, UF.Nome AS UF_Nome"
    " FROM PessoaPasseUF LEFT JOIN UF ON UF.Id = PessoaPasseUF.UF_Id"
    " WHERE PessoaPasseUF.PessoaPasse_Id = :PessoaPasse_Id ORDER BY PessoaPasseUF.Id";

const char* const kSqlPessoaPasseSeccionamento =
    "SELECT PessoaPasseSeccionamento.Id, PessoaPasseSeccionamento.PessoaPasse_Id,"
    " PessoaPasseSeccionamento.Seccionamento_Id, Seccionamento.Codigo AS Seccionamento_Codigo,"
    " Seccionamento.Nome AS Seccionamento_Nome, UF.Sigla AS Seccionamento_UFSigla"
    " FROM PessoaPasseSeccionamento"
    " LEFT JOIN Seccionamento ON Seccionamento.Id = PessoaPasseSeccionamento.Seccionamento_Id"
    " LEFT JOIN Localidade ON Localidade.Id = Seccionamento.Localidade_Id"
    " LEFT JOIN UF ON UF.Id = Localidade.UF_Id"
    " WHERE PessoaPasseSeccionamento.PessoaPasse_Id = :PessoaPasse_Id ORDER BY PessoaPasseSeccionamento.Id";

// The looked-up columns come from correlated look-ups of the link row, so the statement reads one
// table: sorted over a join, the rows would pass through a temporary table, whose columns lose the
// auto-increment mark of the key (and the client would then require a value for it).
const char* const kSqlPessoaPasseVigencia =
    "SELECT PessoaPasseVigencia.Id, PessoaPasseVigencia.PessoaPasse_Id, PessoaPasseVigencia.Vigencia_Id,"
    " (SELECT DataInicial FROM Vigencia WHERE Vigencia.Id = PessoaPasseVigencia.Vigencia_Id) AS DataInicial,"
    " (SELECT ObsInicial FROM Vigencia WHERE Vigencia.Id = PessoaPasseVigencia.Vigencia_Id) AS ObsInicial,"
    " (SELECT DataFinal FROM Vigencia WHERE Vigencia.Id = PessoaPasseVigencia.Vigencia_Id) AS DataFinal,"
    " (SELECT ObsFinal FROM Vigencia WHERE Vigencia.Id = PessoaPasseVigencia.Vigencia_Id) AS ObsFinal,"
    " (SELECT DataCancel FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = PessoaPasseVigencia.Vigencia_Id) AS DataCancel,"
    " (SELECT HoraCancel FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = PessoaPasseVigencia.Vigencia_Id) AS HoraCancel,"
    " (SELECT Usuarios.Nome FROM VigenciaCancel JOIN Usuarios ON Usuarios.IdUser = VigenciaCancel.Usuario_Id"
    "   WHERE VigenciaCancel.Vigencia_Id = PessoaPasseVigencia.Vigencia_Id) AS Nome,"
    " (SELECT Obs FROM VigenciaCancel WHERE VigenciaCancel.Vigencia_Id = PessoaPasseVigencia.Vigencia_Id) AS Obs"
    " FROM PessoaPasseVigencia WHERE PessoaPasseVigencia.PessoaPasse_Id = :PessoaPasse_Id ORDER BY DataInicial";

const char* const kSqlPessoaPasseSituacao =
    "SELECT PessoaPasseSituacao.Situacao, PessoaPasseSituacao.DataOperacao, PessoaPasseSituacao.HoraOperacao,"
    " Usuarios.Nome AS Usuario, PessoaPasseSituacao.Obs"
    " FROM PessoaPasseSituacao JOIN Usuarios ON Usuarios.IdUser = PessoaPasseSituacao.Usuario_Id"
    " WHERE PessoaPasseSituacao.PessoaPasse_Id = :PessoaPasse_Id"
    " ORDER BY PessoaPasseSituacao.Id DESC LIMIT 15";

// Linked through the master query's parameter Id (the master has no field of that name).
const char* const kSqlPessoaPasseAcompanhante =
    "SELECT Id, PessoaPasse_Id, Nome, Documento FROM PessoaPasseAcompanhante WHERE PessoaPasse_Id = :Id ORDER BY Id";

const char* const kSqlPessoaPasseCategoria =
    "SELECT PessoaPasseCategoria.Id, PessoaPasseCategoria.PessoaPasse_Id, PessoaPasseCategoria.TipoVeiculo_Id,"
    " TipoVeiculo.CategoriaSAT, TipoVeiculo.Descricao_Empresa"
    " FROM PessoaPasseCategoria LEFT JOIN TipoVeiculo ON TipoVeiculo.Id = PessoaPasseCategoria.TipoVeiculo_Id"
    " WHERE PessoaPasseCategoria.PessoaPasse_Id = :PessoaPasse_Id ORDER BY PessoaPasseCategoria.Id";

// Before the provider sends records the filter by holder is put in place (dspDependenteBeforeGetRecords);
// until then the query shows no row.
const char* const kSqlDependente = "SELECT * FROM PessoaDependente WHERE 1 = 0";

} // namespace

TSMPessoa::TSMPessoa()
{
    MontarProviders();
    RegisterProvider("dspDependente", &dspDependente);
    RegisterProvider("dspPessoaPasse", &dspPessoaPasse);
    DSServerModuleCreate();
}

TSMPessoa::~TSMPessoa() { DSServerModuleDestroy(); }

void TSMPessoa::DSServerModuleCreate()
{
    db::Connection* c = KorvaneServidor->ConexaoMysqlGravacao();
    for (db::Query* q : {&QPessoaPasse, &QDependente, &QPessoaPasseUF, &QPessoaPasseSeccionamento,
                         &QPessoaPasseVigencia, &QPessoaPasseSituacao, &QPessoaPasseAcompanhante,
                         &QPessoaPasseCategoria})
        if (q->GetConnection() != c) {
            q->Close();
            q->SetConnection(c);
        }
}

void TSMPessoa::BeforeProviderCall(db::TDataSetProvider&) { DSServerModuleCreate(); }

void TSMPessoa::DSServerModuleDestroy()
{
    for (db::Query* q : {&QPessoaPasse, &QDependente, &QPessoaPasseUF, &QPessoaPasseSeccionamento,
                         &QPessoaPasseVigencia, &QPessoaPasseSituacao, &QPessoaPasseAcompanhante,
                         &QPessoaPasseCategoria})
        try {
            q->Close();
        } catch (...) {
        }
}

void TSMPessoa::MontarProviders()
{
    QDependente.SetSQL(kSqlDependente);
    dspDependente.DataSet = &QDependente;
    dspDependente.TableName = "PessoaDependente";
    dspDependente.KeyFields = "Id";

    QPessoaPasse.SetSQL(kSqlPessoaPasse);
    QPessoaPasseUF.SetSQL(kSqlPessoaPasseUF);
    QPessoaPasseSeccionamento.SetSQL(kSqlPessoaPasseSeccionamento);
    QPessoaPasseVigencia.SetSQL(kSqlPessoaPasseVigencia);
    QPessoaPasseSituacao.SetSQL(kSqlPessoaPasseSituacao);
    QPessoaPasseAcompanhante.SetSQL(kSqlPessoaPasseAcompanhante);
    QPessoaPasseCategoria.SetSQL(kSqlPessoaPasseCategoria);

    db::TDataSetProvider& p = dspPessoaPasse;
    p.DataSet = &QPessoaPasse;
    p.TableName = "PessoaPasse";
    p.KeyFields = "PessoaPasse_Id";
    p.NoUpdateFields = "Instituicao_Nome;Instituicao_NomeUsual;Beneficiario_CPF;Beneficiario_Nome;"
                       "Beneficiario_NomeUsual;Situacao;pId";
    p.SetOrigin("PessoaPasse_Id", "Id");
    p.SetOrigin("Instituicao_Id", "Pessoa_Id_Instituicao");
    p.SetOrigin("Beneficiario_Id", "Pessoa_Id_Beneficiario");
    p.SetOrigin("Observacao", "Obs");

    auto detalhe = [&](const char* nome, db::Query& q, const char* tabela, const char* naoGravados) {
        db::TProviderDataSet& d = p.AddDetail(nome, &q);
        d.TableName = tabela;
        d.KeyFields = "Id";
        d.NoUpdateFields = naoGravados;
    };
    detalhe("QPessoaPasseUF", QPessoaPasseUF, "PessoaPasseUF", "UF_Sigla;UF_Nome");
    detalhe("QPessoaPasseSeccionamento", QPessoaPasseSeccionamento, "PessoaPasseSeccionamento",
            "Seccionamento_Codigo;Seccionamento_Nome;Seccionamento_UFSigla");
    // The period's own columns are written by the update rules, the link row by the provider.
    detalhe("QPessoaPasseVigencia", QPessoaPasseVigencia, "PessoaPasseVigencia",
            "DataInicial;ObsInicial;DataFinal;ObsFinal;DataCancel;HoraCancel;Nome;Obs");
    detalhe("QPessoaPasseSituacao", QPessoaPasseSituacao, "", ""); // read only: situations change by IncluirSituacao
    detalhe("QPessoaPasseAcompanhante", QPessoaPasseAcompanhante, "PessoaPasseAcompanhante", "");
    detalhe("QPessoaPasseCategoria", QPessoaPasseCategoria, "PessoaPasseCategoria", "CategoriaSAT;Descricao_Empresa");

    // In process a fetch binds the queries too (the provider calls do it in BeforeProviderCall).
    p.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant&) { DSServerModuleCreate(); };
    p.BeforeUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind, bool& applied) {
        dspPessoaPasseBeforeUpdateRecord(rec, kind, applied);
    };
    p.AfterUpdateRecord = [this](db::TDataSetProvider&, db::TDeltaRecord& rec, db::TUpdateKind kind) {
        dspPessoaPasseAfterUpdateRecord(rec, kind);
    };
    dspDependente.BeforeGetRecords = [this](db::TDataSetProvider&, rtl::Variant& owner) {
        dspDependenteBeforeGetRecords(owner);
    };
}

std::unique_ptr<db::Query> TSMPessoa::Abrir(bool gravacao, const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = gravacao ? KorvaneServidor->CriarADQueryGravacao() : KorvaneServidor->CriarADQueryLeitura();
    q->SetSQL(sql);
    db::AssignParams(q->Params(), params);
    q->Open();
    return q;
}

std::int64_t TSMPessoa::Executar(const std::string& sql, const db::TParamValues& params)
{
    std::unique_ptr<db::Query> q = KorvaneServidor->CriarADQueryGravacao(sql);
    db::AssignParams(q->Params(), params);
    q->ExecSQL();
    return q->RowsAffected();
}

std::int32_t TSMPessoa::UltimoIdInserido()
{
    return KorvaneServidor->GetLastInsertId(KorvaneServidor->ConexaoMysqlGravacao());
}
