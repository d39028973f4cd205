// The substitution type: decided only past the old ticket's departure less MaxAntDesmarcarPassagem
// (180) minutes, at the local time of its boarding agency, then by name, document, trip date and time.
#include "tests/db/substituicao/SubstituicaoTestMundo.h"

namespace {

struct Caso {
    const char* nome;
    int embarque;  // the boarding agency of the old ticket
    int segundos;  // the local time less the limit
    const char* novoNome;
    const char* novoDoc;
    int dias;      // the new ticket's trip date less the old one's
    int minutos;   // its departure time less the old one's
    int tipo;
};

class SubstituicaoTipo : public SubstituicaoDb {};

} // namespace

TEST_F(SubstituicaoTipo, TheTypeTable)
{
    const Caso casos[] = {
        {"a second before the limit", kAgencia, -1, "ANA", "123", 1, 0, 0},
        {"at the limit", kAgencia, 0, "ANA", "123", 1, 0, 0},
        {"a second past the limit, other day", kAgencia, 1, "ANA", "123", 1, 0, 1},
        {"same passenger, same day, other time", kAgencia, 1, "ANA", "123", 0, 60, 1},
        {"same passenger, same trip", kAgencia, 1, "ANA", "123", 0, 0, 0},
        {"other passenger, same trip", kAgencia, 1, "BEA", "456", 0, 0, 2},
        {"other passenger, other day", kAgencia, 1, "BEA", "456", 1, 0, 3},
        {"other passenger, other day and time", kAgencia, 1, "BEA", "456", -1, 30, 3},
        {"other passenger, same day, other time", kAgencia, 1, "BEA", "456", 0, 60, 0},
        {"other name, same document", kAgencia, 1, "BEA", "123", 1, 0, 0},
        {"same name, other document", kAgencia, 1, "ANA", "456", 0, 0, 0},
        {"a name that differs only in case", kAgencia, 1, "Ana", "123", 1, 0, 0},
        {"a name that differs only by a blank", kAgencia, 1, "ANA ", "456", 0, 0, 2},
        // Manaus is an hour behind the session's agency: at the session's clock the limit would be
        // past already.
        {"Manaus, a second before its limit", kAgenciaManaus, -1, "ANA", "123", 1, 0, 0},
        {"Manaus, a second past its limit", kAgenciaManaus, 1, "ANA", "123", 1, 0, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ExecRaw(Mundo());
        // Departure = local time + 180 minutes - segundos: the limit is the local time less segundos.
        const std::string partida = HoraLocal(c.embarque, 180, -c.segundos);
        const std::string codigo = c.embarque == kAgencia ? "9741" : "9742";
        ExecRaw("UPDATE MyOrb.MSGPA50 SET CodEmb = '" + codigo + "', Viagem = DATE('" + partida + "'), HorPart = TIME('" +
                partida + "') WHERE Id = 9740201;"
                " UPDATE MyOrb.MSGPA50 SET NomePass = '" + c.novoNome + "', NumDoc = '" + c.novoDoc + "', Viagem = DATE('" +
                partida + "') + INTERVAL " + N(c.dias) + " DAY, HorPart = ADDTIME(TIME('" + partida + "'), SEC_TO_TIME(" +
                N(c.minutos * 60) + ")) WHERE Id = 9740202");
        const Resposta r = V5(Pedido());
        EXPECT_TRUE(r.Resultado);
        EXPECT_EQ(r.Tipo, c.tipo);
        EXPECT_EQ(ScalarRaw("SELECT IFNULL(TipoSubstituicao, 'NULL') FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal = 9740201"
                            " AND Tipo = 3"),
                  c.tipo == 0 ? "NULL" : N(c.tipo));
    }
}

// The limit's parameter is read inside the transaction: missing, the substitution is undone with the
// prefix and the parameter's message.
TEST_F(SubstituicaoTipo, WithoutTheLimitParameterNothingIsWritten)
{
    ExecRaw("DELETE FROM Parametro WHERE Nome = 'MaxAntDesmarcarPassagem'");
    const V antes = Estado();
    EXPECT_EQ(Mensagem([&] { V5(Pedido()); }), kPrefixo + "Parametro não configurado: MaxAntDesmarcarPassagem");
    EXPECT_EQ(Estado(), antes);
}
