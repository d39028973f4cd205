#pragma once
// The rows of the refund-eligibility tests (ids 9560000-9569999), shared by the database and
// end-to-end tests. Company 95601 ("Viação Elegível"), agency 9561 (no locality: its local time is
// the database clock), users 9560001 (no permission), 9560002 (every refund permission) and 9560003
// (actPermitirDevolucaoEmbarqueConfigurado only), all of profile 9560001. Every ticket is a BPe ticket 95601 / BPE / 1 / <number> whose sale has the
// ticket's id and one BPe item; its payments have ids ticket id * 10 + 1, 2, 3 (the routine lists the
// higher id first). Settings: no SCD, agency refunds paid now, regret 7 days, refunds close 60 minutes
// before departure.
#include <string>

namespace elegibilidadetest {

inline constexpr int kUsuarioSemPermissao = 9560001;
inline constexpr int kUsuarioPermitido = 9560002;
inline constexpr int kUsuarioEmbarqueConfigurado = 9560003; // that one permission only
inline constexpr const char* kEmpresa = "95601";
inline constexpr const char* kModelo = "BPE";
inline constexpr const char* kSerie = "1";

// The ticket number of a ticket id, as the point of sale sends it.
inline std::string Numero(int id) { return std::to_string(id - 9560000); }

inline const char* const kLimpeza = R"SQL(
DELETE FROM MyOrb.MSGPA50 WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM MyOrb.MSGPA50Complemento WHERE MSGPA50_Id BETWEEN 9560000 AND 9569999;
DELETE FROM MyOrb.PassagemVinculo WHERE Passagem_Id_Principal BETWEEN 9560000 AND 9569999
  OR Passagem_Id_Vinculada BETWEEN 9560000 AND 9569999;
DELETE FROM MyOrb.DescontoItem WHERE Empresa = '95601';
DELETE FROM Venda WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM VendaItemBPe WHERE Venda_Id BETWEEN 9560000 AND 9569999;
DELETE FROM VendaTrechoItem WHERE VendaTrecho_Id BETWEEN 9560000 AND 9569999;
DELETE FROM VendaPagamentoItem WHERE VendaPagamento_Id BETWEEN 95600000 AND 95699999;
DELETE FROM VendaPagamentoSituacao WHERE VendaPagamento_Id BETWEEN 95600000 AND 95699999;
DELETE FROM VendaPagamentoReembolso WHERE VendaPagamento_Id BETWEEN 95600000 AND 95699999;
DELETE FROM VendaPagamento WHERE Venda_Id BETWEEN 9560000 AND 9569999;
DELETE FROM Seccionamento WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM Pessoa WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM PessoaFisica WHERE Pessoa_Id BETWEEN 9560000 AND 9569999;
DELETE FROM PessoaEmpresa WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM Usuarios WHERE IdUser BETWEEN 9560000 AND 9569999;
DELETE FROM Permissoes WHERE IdUser BETWEEN 9560000 AND 9569999;
DELETE FROM Embarque WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM EmbarqueItem WHERE MSGPA50_Id BETWEEN 9560000 AND 9569999;
DELETE FROM VendaRemarcacao WHERE Msgpa50_Id BETWEEN 9560000 AND 9569999;
DELETE FROM TransacaoFidelidaDeResgate WHERE Referencia_Id BETWEEN 9560000 AND 9569999;
DELETE FROM ALP WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM ALPPassagem WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM ALPPassagemEmitida WHERE MSGPA50_Id BETWEEN 9560000 AND 9569999;
DELETE FROM PassagemTemp WHERE A50Codigo = '95601';
DELETE FROM Requisicao WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM RequisicaoFatura WHERE Fatura_Id BETWEEN 9560000 AND 9569999;
DELETE FROM FaturaReceber WHERE Fatura_Id BETWEEN 9560000 AND 9569999;
DELETE FROM Produto WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM ProdutoImpresso WHERE Produto_id BETWEEN 9560000 AND 9569999;
DELETE FROM ProdutoIndividual WHERE Produto_Id BETWEEN 9560000 AND 9569999;
DELETE FROM ModeloImpresso WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM SerieImpresso WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM DevolucaoPassagemCancel WHERE DevolucaoPassagem_Id BETWEEN 9560000 AND 9569999;
DELETE FROM DevolucaoPassagemItem WHERE DevolucaoPassagem_Id BETWEEN 9560000 AND 9569999;
DELETE FROM DevolucaoPassagem WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM PassagemVendaCasada WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM CupomDesconto WHERE Id BETWEEN 9560000 AND 9569999;
DELETE FROM Parametro WHERE Nome IN ('HabilitaDevolucaoSCD', 'TipoSituacaoDevolucaoDinheiro', 'PrazoDireitoDeArrependimento',
  'MaxAntDevolverPassagem');
)SQL";

inline const char* const kBase = R"SQL(
INSERT INTO Pessoa (Id, Nome, NomeUsual, Telefone1, Telefone2) VALUES (9560001, 'Viação Elegível Ltda', 'Viação Elegível', NULL, NULL),
  (9560002, 'Cliente Elegível', 'Cliente', '', '(69) 3333-0001');
INSERT INTO PessoaFisica (Pessoa_Id, CPF) VALUES (9560002, '111.222.333-44');
INSERT INTO PessoaEmpresa (Id, Codigo, Pessoa_Id) VALUES (9560001, '95601', 9560001);
INSERT INTO Seccionamento (Id, Codigo, Nome) VALUES (9560001, '9561', 'Rodoviária Elegível'), (9560002, '9562', 'Destino Elegível');
INSERT INTO Usuarios (IdUser, Login, Nome, Perfil) VALUES (9560001, 'eleg1', 'Sem Permissão', 9560001),
  (9560002, 'eleg2', 'Com Permissão', 9560001), (9560003, 'eleg3', 'Embarque Configurado', 9560001);
INSERT INTO Permissoes (IdUser, Modulo, ObjName, Bloqueio) VALUES
  (9560002, 'SISPDV', 'actPermitirDevolucaoDePassagemRemarcada', 0), (9560002, 'SISPDV', 'actPermitirDevolucaoRequisitada', 0),
  (9560002, 'SISPDV', 'actPermitirDevolucaoEmbarqueConfigurado', 0), (9560002, 'SISPDV', 'actPermitirDevolucaoDePassagemVencida', 0),
  (9560002, 'SISPDV', 'actPermitirDevolucaoPassagemForaDoPrazo', 0), (9560002, 'SISPDV', 'actPermitirDevolucaoPassagemNaoEmbarcada', 0),
  (9560002, 'SISPDV', 'actPermitirDevolucaoSCDBilheteInternet', 0),
  (9560003, 'SISPDV', 'actPermitirDevolucaoEmbarqueConfigurado', 0);
INSERT INTO Parametro (Nome, Valor) VALUES ('HabilitaDevolucaoSCD', 'N'), ('TipoSituacaoDevolucaoDinheiro', ''),
  ('TempoCancelarPassagem', '30'), ('PrazoDireitoDeArrependimento', '7'), ('MaxAntDevolverPassagem', '60')
  ON DUPLICATE KEY UPDATE Valor = VALUES(Valor);
)SQL";

// A ticket of the fixture with its sale: id, ticket type, situation, fare and boarding fee, the
// sale's system and how many days ago it was sold; travel date and time and seat as SQL expressions.
struct TPassagem {
    int id;
    double tarifa = 100;
    double taxa = 0;
    std::string tipo = "01";
    std::string sistema = "ZGV";
    int diasVenda = 0;
    std::string situacao = "N";
    std::string viagem = "NULL";
    std::string horPart = "NULL";
    std::string poltrona = "''";
    double intermediacao = 0;
};

inline std::string Sql(const TPassagem& p)
{
    const std::string id = std::to_string(p.id);
    const std::string venda = "CURRENT_DATE - INTERVAL " + std::to_string(p.diasVenda) + " DAY";
    return "INSERT INTO MyOrb.MSGPA50 (Id, Codigo, Empresa, Modelo, Serie, Bilhete, Venda, Hora, Viagem, HorPart, Poltrona,"
           " Tarifa, TaxaEmb, Seguro, Pedagio, Balsa, TipoBilh, SitBilh, CodAgExt, Sentido, CodOrig, CodDes, CodEmb, Desemb,"
           " NomePass, NumDoc, Categ) VALUES (" + id + ", '95601', '95601', '       BPE', '    1', LPAD(" + id +
           " - 9560000, 10, '0'), " + venda + ", '08:00:00', " + p.viagem + ", " + p.horPart + ", " + p.poltrona + ", " +
           std::to_string(p.tarifa) + ", " + std::to_string(p.taxa) + ", 0, 0, 0, '" + p.tipo + "', '" + p.situacao +
           "', '9561', '1', '9561', '9562', '9561', '9562', 'Passageiro " + id + "', '123', '01');"
           " INSERT INTO MyOrb.MSGPA50Complemento (MSGPA50_Id, IntermediacaoValor, TaxaServicoValor) VALUES (" + id + ", " +
           std::to_string(p.intermediacao) + ", 0);"
           " INSERT INTO Venda (Id, Seccionamento_Id, Tipo, Confirmada, Pessoa_Id_Cliente, Sistema, DataRegistro) VALUES (" +
           id + ", 9560001, 'Venda', 1, 9560002, '" + p.sistema + "', " + venda + ");"
           " INSERT INTO VendaItemBPe (Venda_Id, MSGPA50_Id) VALUES (" + id + ", " + id + ");";
}

// A payment of ticket id's sale (k = 1, 2, 3 ...: its id is id * 10 + k).
inline std::string Pagamento(int id, int k, const std::string& tipo, double valor)
{
    return "INSERT INTO VendaPagamento (Id, Venda_Id, Tipo, Valor) VALUES (" + std::to_string(id * 10 + k) + ", " +
           std::to_string(id) + ", '" + tipo + "', " + std::to_string(valor) + ");";
}

} // namespace elegibilidadetest
