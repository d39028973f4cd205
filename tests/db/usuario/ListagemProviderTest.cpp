// The listings of permissions and of their history, and the module's three providers.
#include "host/uPoolConexoes.h"
#include "platform/data/DataPacket.h"
#include "platform/rpc/CallContext.h"
#include "tests/db/usuario/UsuarioTeste.h"
#include "tests/support/PacoteDelta.h"

#include <algorithm>

using namespace korvane::test;
using namespace usuariotest;

namespace {

using Linhas_ = std::vector<std::string>;

// The fixture adds the two halves of a provider round trip to the shared database setup: Buscar
// fetches a packet, and Aplicar sends back a delta built on such a packet. The listing tests call
// usuario directly and turn the returned packets into text lines, while the provider tests go
// through these helpers. Filters travel as text and are accepted only in a restricted form, which
// several tests probe with refused examples.
class ListagemProvider : public UsuarioDb {
protected:
    // The count of -1 asks for all records, so a listing comes back in one packet. The owner value
    // carries extra data to the provider; dspPermissoes takes its filter and user id from it.
    rtl::Variant Buscar(const std::string& provider, rtl::Variant params, rtl::Variant owner)
    {
        rpc::Out<std::int32_t> recs;
        return usuario.AS_GetRecords(provider, -1, recs, 0, "", params, owner);
    }
    // Returns how many rows were refused, 0 when the whole delta was written. The limit of -1
    // keeps errors from cutting the run short.
    std::int32_t Aplicar(const std::string& provider, const data::packet::DataPacket& delta)
    {
        rpc::Out<std::int32_t> erros;
        rtl::Variant dono;
        usuario.AS_ApplyUpdates(provider, rtl::Variant(data::packet::WriteBinary(delta)), -1, erros, dono);
        return erros.Value;
    }
};

// A NULL Bloqueio counts as a grant, so actA is listed with the extras and not with the blocks.
TEST_F(ListagemProvider, ExtrasAndBlocksOfAUser)
{
    // Two rows are there to be left out: actD belongs to module SISRET and actE to the profile,
    // not to the user.
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (101, 'SISPDV', 'actB', 0),"
            " (101, 'SISPDV', 'actA', NULL), (101, 'SISPDV', 'actC', 1), (101, 'SISRET', 'actD', 0), (10, 'SISPDV', 'actE', 0)");
    EXPECT_EQ(Linhas(usuario.PermissoesExtrasHabilitadas(101, "")), (Linhas_{"actA", "actB"}));
    EXPECT_EQ(Linhas(usuario.PermissoesExtrasHabilitadas(101, "actC")), (Linhas_{"actA", "actB"})); // ObjName ignored
    EXPECT_EQ(Linhas(usuario.PermissoesExtrasDesabilitadas(101, "")), (Linhas_{"actC"}));
    auto cds = Abrir(usuario.PermissoesExtrasHabilitadas(101, ""));
    // An assertion that stops the test, because the lines below read field 0.
    ASSERT_EQ(cds->FieldCount(), 1);
    EXPECT_EQ(cds->Fields(0).FieldName(), "ObjName");
    EXPECT_EQ(cds->Fields(0).Size(), 50);
}

// Each line joins eight columns with blanks, so an empty column shows as an extra blank: admin has
// no code and no name, hence the two leading blanks. Names starting with act are listed as Ação,
// those with mnu as Menu. Ana's own block of mnuCaixa takes away what profile 10 grants her, so
// only bia has that line.
TEST_F(ListagemProvider, WhoMayUseWhat)
{
    // The fixed ids are deleted before they are inserted, so rows left by an earlier run cannot
    // cause duplicate keys. Ana's region is reached in steps: her Seccionamento_Id 65001 leads
    // through PoloSeccionamento to Polo 65001 and from there to the CEEM 'Regional Norte'.
    ExecRaw("DELETE FROM Funcao WHERE Id = 65001; DELETE FROM CEEM WHERE Id = 65001; DELETE FROM Polo WHERE Id = 65001;"
            " DELETE FROM PoloSeccionamento WHERE Id = 65001; DELETE FROM Pessoa WHERE Id = 65101;"
            " DELETE FROM PessoaFuncionario WHERE Pessoa_Id = 65101;"
            " INSERT INTO Funcao (Id, Descricao) VALUES (65001, 'Bilheteira');"
            " INSERT INTO CEEM (Id, Descricao) VALUES (65001, 'Regional Norte');"
            " INSERT INTO Polo (Id, Descricao, CEEM_Id) VALUES (65001, 'Polo 1', 65001);"
            " INSERT INTO PoloSeccionamento (Id, Polo_Id, Seccionamento_Id) VALUES (65001, 65001, 65001);"
            " INSERT INTO Pessoa (Id, Nome) VALUES (65101, 'Ana Souza');"
            " INSERT INTO PessoaFuncionario (Pessoa_Id, CodigoSAT, Funcao_Id) VALUES (65101, '000101', 65001);"
            " UPDATE Usuarios SET Pessoa_Id_Funcionario = 65101, Seccionamento_Id = 65001 WHERE IdUser = 101;"
            " UPDATE Usuarios SET Ativo = 0 WHERE IdUser = 103;"
            " INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (10, 'SISPDV', 'actVender', 0),"
            " (10, 'SISPDV', 'mnuCaixa', 0), (101, 'SISPDV', 'mnuCaixa', 1), (101, 'SISPDV', 'actExtra', 0),"
            " (101, 'SISPDV', 'actVender', 0), (20, 'SISRET', 'actRel', 0)");
    // Every active user (103 is not); ana's profile grant of actVender and her own row give one line.
    EXPECT_EQ(Linhas(usuario.CarregarListagemPermissoes(0, 0, false, "", "")),
              (Linhas_{"  admin   actRel Ação ", "  bia   actVender Ação ", "  bia   mnuCaixa Menu ",
                       "000101 Ana Souza ana Bilheteira  actExtra Ação Regional Norte",
                       "000101 Ana Souza ana Bilheteira  actVender Ação Regional Norte"}));
    // The restrictions on user, region and action add up: of ana's two lines only actExtra is
    // left.
    EXPECT_EQ(Linhas(usuario.CarregarListagemPermissoes(101, 99, true, "Regional Norte", "actExtra")),
              (Linhas_{"000101 Ana Souza ana Bilheteira  actExtra Ação Regional Norte"}));
    // Bia was given no Seccionamento_Id here, so a region filter leaves none of her lines.
    EXPECT_TRUE(Linhas(usuario.CarregarListagemPermissoes(102, 0, false, "Regional Norte", "")).empty());
    // A user id of -1 restricts nothing, just as 0 does above.
    EXPECT_EQ(Linhas(usuario.CarregarListagemPermissoes(-1, 0, false, "", "mnuCaixa")),
              (Linhas_{"  bia   mnuCaixa Menu "}));
}

// Inclusão is listed as Habilitou and Exclusão as Desabilitou, with names in place of ids. The row
// written with 0 where single changes carry 11 must stay out of the list.
TEST_F(ListagemProvider, TheHistoryOfSingleChanges)
{
    usuario.InserePermissaoUsuario(101, 10, "actX", 900);
    // No row for actY is set up first, yet the withdrawal is recorded and must be listed.
    usuario.DesativarPermissao(102, "actY", 900);
    usuario.GravarHistoricoPermissao(900, "Permissoes", "ObjName", 103, "Inclusão", 0, "actZ"); // a clone's row
    // Today's date comes from the database, which also dates the history rows.
    const std::string hoje = ScalarRaw("SELECT CURRENT_DATE");
    // Only these four columns are compared, because the date and time differ from run to run.
    const auto semData = [](const rtl::Variant& pacote) {
        Linhas_ l = Linhas(pacote, {"AlteradoPor", "Operacao", "Menu", "UsuarioAlterado"});
        std::sort(l.begin(), l.end()); // the listing imposes no order
        return l;
    };
    // A user id of 0 and empty texts mean no restriction.
    EXPECT_EQ(semData(usuario.CarregarHistoricoPermissao(0, "", "")),
              (Linhas_{"Administrador Desabilitou actY Bia", "Administrador Habilitou actX Ana"}));
    EXPECT_EQ(semData(usuario.CarregarHistoricoPermissao(102, "", "")),
              (Linhas_{"Administrador Desabilitou actY Bia"}));
    EXPECT_EQ(semData(usuario.CarregarHistoricoPermissao(0, "actX", "")),
              (Linhas_{"Administrador Habilitou actX Ana"}));
    const rtl::Variant deHoje = usuario.CarregarHistoricoPermissao(0, "", "Historico.DataOperacao = '" + hoje + "'");
    EXPECT_EQ(Linhas(deHoje).size(), 2u);
    auto cds = Abrir(deHoje);
    // Date and time must arrive as two separate typed fields, not as text or one timestamp.
    EXPECT_EQ(cds->FieldByName("DataOperacao").DataType(), data::ftDate);
    EXPECT_EQ(cds->FieldByName("HoraOperacao").DataType(), data::ftTime);
    EXPECT_EQ(cds->FieldByName("Caption").AsString(), "");
    // The column is accepted without the table prefix too, and with an operator other than
    // equality.
    EXPECT_TRUE(Linhas(usuario.CarregarHistoricoPermissao(0, "", "DataOperacao < '2000-01-01'")).empty());
    // The date restriction is structured: other columns and statement text are refused.
    for (const char* filtro : {"Historico.Valor = 'actX'", "1 = 1) OR (1 = 1", "DataOperacao = CURRENT_DATE"}) {
        SCOPED_TRACE(filtro);
        // The three texts fail for different reasons: a foreign column, a closing bracket that
        // would widen the condition, and a right side that is no literal. The message repeats the
        // filter unchanged.
        EXPECT_EQ(Mensagem([&] { usuario.CarregarHistoricoPermissao(0, "", filtro); }),
                  std::string("Filtro não aceito: ") + filtro);
    }
}

// Bloqueio in the result is worked out for the user id in the owner data, not copied from the row.
// Profile 10's actB is stored as 0 but shown as 1 for user 101, who has a block on it. For user
// 102, who has none, even 101's stored 1 is shown as 0.
TEST_F(ListagemProvider, ThePermissionProviderTakesItsFilterStructured)
{
    ExecRaw("INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES (10, 'SISPDV', 'actA', 0),"
            " (10, 'SISPDV', 'actB', 0), (101, 'SISPDV', 'actB', 1), (10, 'SISRET', 'actC', 0)");
    // The order is fixed: filter text first, then the id of the user whose blocks are applied.
    const auto owner = [](const std::string& filtro, int idUser) {
        return rtl::VarArrayOf({rtl::Variant(filtro), rtl::Variant(idUser)});
    };
    EXPECT_EQ(Linhas(Buscar("dspPermissoes", rtl::Null, owner("Permissoes.IdUser = 10 AND Modulo = 'SISPDV'", 101))),
              (Linhas_{"10 actA SISPDV 0", "10 actB SISPDV 1"}));
    // Besides equality and AND, a list of literals after IN is accepted.
    EXPECT_EQ(Linhas(Buscar("dspPermissoes", rtl::Null, owner("IdUser IN (10, 101) AND ObjName = 'actB'", 102))),
              (Linhas_{"10 actB SISPDV 0", "101 actB SISPDV 0"}));
    for (const char* filtro : {"IdUser = 10 OR 1 = 1", "Usuarios.Senha IS NOT NULL", "IdUser = (SELECT 10)"}) {
        SCOPED_TRACE(filtro);
        EXPECT_EQ(Mensagem([&] { Buscar("dspPermissoes", rtl::Null, owner(filtro, 101)); }),
                  std::string("Filtro não aceito: ") + filtro);
        // The direct call must refuse the same texts with the same message as the provider.
        EXPECT_EQ(Mensagem([&] { usuario.CarregarPermissoes(filtro, 101); }), std::string("Filtro não aceito: ") + filtro);
    }
    // Mensagem answers "(sem erro)" when the call throws nothing.
    EXPECT_EQ(Mensagem([&] { usuario.CarregarPermissoes("Modulo = 'SISRET'", 101); }), "(sem erro)");
}

// Between two calls of a REST session the session's connections may go back to the pool and be
// closed there: the second call reads the permissions on the connection it has, not on the first's.
TEST_F(ListagemProvider, ALaterCallLoadsThePermissionsOnItsOwnConnection)
{
    EXPECT_EQ(Mensagem([&] { usuario.CarregarPermissoes("Modulo = 'SISRET'", 101); }), "(sem erro)");
    // This must come before FecharOciosas: only connections already back in the pool are idle and
    // can be closed there. Without both steps the second load might run on the first one's
    // connection and prove nothing.
    KorvaneServidor->FecharConexoesSessao(rpc::CurrentSessionName());
    KorvaneServidor->PoolConexoes().FecharOciosas();
    EXPECT_EQ(Mensagem([&] { usuario.CarregarPermissoes("Modulo = 'SISRET'", 101); }), "(sem erro)");
}

TEST_F(ListagemProvider, TheProfileProviderWritesOnlyItsOwnColumns)
{
    // Known values in Login and Senha make it visible if the update below touches either column.
    ExecRaw("UPDATE Usuarios SET Login = 'perfil10', Senha = 'x' WHERE IdUser = 10");
    // Parameters are an array of name and value pairs; this one limits the listing to rows of Tipo
    // P.
    const rtl::Variant tipo = rtl::VarArrayOf({rtl::VarArrayOf({rtl::Variant("Tipo"), rtl::Variant("P")})});
    const rtl::Variant pacote = Buscar("dspPerfil", tipo, rtl::Null);
    EXPECT_EQ(Linhas(pacote), (Linhas_{"10 Caixa P", "20 Supervisor P"}));

    // A client renames profile 10 and sends a column the provider does not have.
    data::packet::DataPacket p = data::packet::ReadBinary(pacote.AsBytes());
    data::packet::PacketField senha;
    senha.Name = "Senha";
    senha.DataType = data::ftString;
    senha.Size = 100;
    p.Fields.push_back(senha);
    // Every row needs one value per field, so the added Senha column gets a null in each.
    for (auto& r : p.Rows) r.Values.push_back(rtl::Null);
    // The delta is built after Senha was added, so that its rows can name that column.
    Delta d(p);
    // An update is a pair of rows: the original one identifies the record and holds the old
    // values, and the modified one that follows holds only what changed.
    d.Mestre(data::packet::rsOriginal, {{"IdUser", 10}, {"Nome", "Caixa"}, {"Tipo", "P"}});
    d.Mestre(data::packet::rsModified, {{"Nome", "Caixa Geral"}, {"Senha", "invadida"}});
    // The unknown column is not counted as an error. It is ignored, while the new name is still
    // written.
    EXPECT_EQ(Aplicar("dspPerfil", d.Pacote()), 0);
    EXPECT_EQ(ScalarRaw("SELECT CONCAT_WS('|', Nome, Login, Senha) FROM Usuarios WHERE IdUser = 10"),
              "Caixa Geral|perfil10|x");
}

TEST_F(ListagemProvider, TheUserProviderAnswersNoRowsAndRefusesUpdates)
{
    const rtl::Variant pacote = Buscar("dspUsuario", rtl::Null, rtl::Null);
    EXPECT_TRUE(Linhas(pacote).empty());
    // Even without rows the packet describes its fields, which is all the delta needs to build an
    // insert.
    Delta d(data::packet::ReadBinary(pacote.AsBytes()));
    d.Mestre(data::packet::rsInserted, {{"IdUser", 5000}, {"Nome", "Intruso"}});
    // The single inserted row is refused and counted, and the call itself does not throw.
    EXPECT_EQ(Aplicar("dspUsuario", d.Pacote()), 1);
    EXPECT_EQ(ScalarRaw("SELECT COUNT(*) FROM Usuarios WHERE IdUser = 5000"), "0");
}

} // namespace
